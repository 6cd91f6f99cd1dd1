#include "toolkit/bars/windows/dx_bar_item_drag.h"

#include "toolkit/bars/painters/dx_bar_drawing.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"
#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/forms/application.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/gdi/drawing.h"
#include "platform/win/cursors.h"
#include "platform/win/hooks.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "testsupport/temp_folder.h"

#include <functional>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
using toolkit::base::testing_support::TestSurface;

constexpr pg::COLORREF White = 0xFFFFFF;

// The pixels of a 20 x 20 surface as rows of '#' (inverted) and '.'.
std::vector<std::string> Rows(const TestSurface& S) {
    std::vector<std::string> Result;
    for (int Y = 0; Y < 20; ++Y) {
        std::string Row;
        for (int X = 0; X < 20; ++X)
            Row += S.At(X, Y) == White ? '.' : '#';
        Result.push_back(Row);
    }
    return Result;
}

TEST(BarInsertMarkTest, TheMarkIsAStemWithSixPixelCapsAndGoesWhenDrawnAgain) {
    struct Case {
        bool horizontal;
        pg::TRect rect;
        int stemFrom, stemTo; // along the stem, exclusive end
    };
    // Horizontal: a gap 6 wide centred on x = 8 from y = 2 to 18; vertical: the same turned.
    for (const Case& C : {Case{true, {5, 2, 11, 18}, 4, 16}, Case{false, {2, 5, 18, 11}, 4, 16}}) {
        SCOPED_TRACE(C.horizontal ? "horizontal" : "vertical");
        TestSurface S(20, 20, White);
        DrawDragInsertMark(S.DC(), C.rect, C.horizontal);
        std::vector<std::string> Expected(20, std::string(20, '.'));
        auto Set = [&](int Along, int Across) {
            // Along the stem, across it: rows and columns swap for a vertical bar.
            if (C.horizontal)
                Expected[Along][Across] = '#';
            else
                Expected[Across][Along] = '#';
        };
        for (const int Cap : {2, 3, 16, 17})
            for (int Across = 5; Across < 11; ++Across)
                Set(Cap, Across);
        for (int Along = C.stemFrom; Along < C.stemTo; ++Along) {
            Set(Along, 7);
            Set(Along, 8);
        }
        EXPECT_EQ(Rows(S), Expected);
        DrawDragInsertMark(S.DC(), C.rect, C.horizontal);
        EXPECT_EQ(Rows(S), std::vector<std::string>(20, std::string(20, '.')));
    }
}

// A toolbar of four buttons in row 1 under the menu bar, customizing on.
class ItemDragTest : public MenuFormFixture {
protected:
    ItemDragTest() {
        MakeMainMenu();
        File = &Sub(Bar->ItemLinks(), "&File");
        MakeToolbar();
        for (const char* Caption : {"B1", "B2", "B3", "B4"})
            Button(Tools->ItemLinks(), Caption);
        ShowBars();
        Manager->Customizing(true);
        testsupport::PumpUntilIdle();
    }
    ~ItemDragTest() override {
        if (Ctrl) Input.KeyUp(Qt::Key_Control);
    }

    TdxBarItemLinks& Links() { return Tools->ItemLinks(); }
    pw::HWND ToolbarWnd() { return Links().BarControl()->Handle(); }
    // The screen point a fraction of the way across a link.
    pg::TPoint Across(int Index, int Percent) {
        const pg::TRect R = Links().VisibleItems(Index)->ItemRect;
        return Links().BarControl()->ClientToScreen(
            {R.Left + (R.Right - R.Left) * Percent / 100, (R.Top + R.Bottom) / 2});
    }
    // Starts dragging link From and moves to To, the button still down.
    void DragTo(int From, pg::TPoint To) {
        const pg::TPoint Start = CentreOf(Links(), From);
        Input.Press(Start);
        Input.MoveTo({Start.X + 6, Start.Y});
        Input.MoveTo(To);
        testsupport::PumpUntilIdle();
    }
    void HoldCtrl() {
        Input.KeyDown(Qt::Key_Control);
        Ctrl = true;
        testsupport::PumpUntilIdle();
    }
    void Cancel() {
        Input.Key(Qt::Key_Escape);
        Input.Release(Across(0, 50));
        testsupport::PumpUntilIdle();
    }
    // The toolbar's pixels on the stem of a mark before link Index (a column two pixels wide
    // centred on its left edge, leaving the caps out).
    std::vector<pg::COLORREF> StemBefore(int Index) {
        const pg::TRect R = Links().VisibleItems(Index)->ItemRect;
        const pg::HDC DC = pw::GetDC(ToolbarWnd());
        std::vector<pg::COLORREF> Result;
        for (int Y = R.Top + 3; Y < R.Bottom - 3; ++Y)
            for (const int X : {R.Left - 1, R.Left})
                Result.push_back(pg::GetPixel(DC, X, Y) & 0xFFFFFF);
        pw::ReleaseDC(ToolbarWnd(), DC);
        return Result;
    }
    static std::vector<pg::COLORREF> Inverted(std::vector<pg::COLORREF> Pixels) {
        for (pg::COLORREF& P : Pixels)
            P = ~P & 0xFFFFFF;
        return Pixels;
    }

    // What the toolbar window (or Wnd) shows now, row by row, its size first.
    std::vector<pg::COLORREF> Picture(pw::HWND Wnd = pw::NullHWnd) {
        const auto Surface = pw::WindowSurface(Wnd == pw::NullHWnd ? ToolbarWnd() : Wnd);
        std::vector<pg::COLORREF> Result{static_cast<pg::COLORREF>(Surface->Width()),
                                         static_cast<pg::COLORREF>(Surface->Height())};
        for (int Y = 0; Y < Surface->Height(); ++Y)
            for (int X = 0; X < Surface->Width(); ++X)
                Result.push_back(Surface->Pixel(X, Y) & 0xFFFFFF);
        return Result;
    }
    // The points where one picture of the toolbar shows the inverse of the other: what a mark
    // left behind looks like against the toolbar painted again.
    static std::vector<pg::TPoint> InvertedPixels(const std::vector<pg::COLORREF>& Shown,
                                                  const std::vector<pg::COLORREF>& Painted) {
        std::vector<pg::TPoint> Result;
        const int Width = static_cast<int>(Shown[0]);
        for (std::size_t I = 2; I < Shown.size() && I < Painted.size(); ++I)
            if (Shown[I] == (~Painted[I] & 0xFFFFFF))
                Result.push_back(
                    {static_cast<int>(I - 2) % Width, static_cast<int>(I - 2) / Width});
        return Result;
    }
    // What the toolbar shows once it has painted itself again, as it stands.
    std::vector<pg::COLORREF> RepaintedPicture() {
        pw::RedrawWindow(ToolbarWnd(), nullptr, pg::NullObject,
                         pw::RDW_INVALIDATE | pw::RDW_UPDATENOW);
        testsupport::PumpUntilIdle();
        return Picture();
    }
    // What the toolbar shows once it is laid out and painted from scratch.
    std::vector<pg::COLORREF> FreshPicture() {
        Links().BarControl()->RefreshLayout();
        pw::RedrawWindow(ToolbarWnd(), nullptr, pg::NullObject,
                         pw::RDW_FRAME | pw::RDW_INVALIDATE | pw::RDW_UPDATENOW);
        testsupport::PumpUntilIdle();
        return Picture();
    }

    bool Ctrl = false;
    TdxBarSubItem* File = nullptr;
};

TEST_F(ItemDragTest, TheCursorTellsWhatADropWouldDo) {
    struct Case {
        const char* name;
        bool ctrl;
        bool overToolbar;
        int cursor;
    };
    const Case Cases[] = {
        {"over a bar", false, true, crdxBarDrag},
        {"over a bar with Ctrl", true, true, crdxBarDragCopy},
        {"over nothing", false, false, crdxBarDragNoDrop},
        {"over nothing with Ctrl", true, false, crdxBarDragNoDrop},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.name);
        DragTo(0, C.overToolbar ? Across(2, 80) : Form->ClientToScreen({300, 250}));
        if (C.ctrl) HoldCtrl();
        ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
        EXPECT_EQ(pf::Screen().Cursor(), C.cursor);
        EXPECT_EQ(pw::GetCursor(), pf::Screen().Cursors(C.cursor));
        EXPECT_NE(pw::GetCursor(), pw::NullCursor);
        Cancel();
        if (C.ctrl) {
            Input.KeyUp(Qt::Key_Control);
            Ctrl = false;
            testsupport::PumpUntilIdle();
        }
        EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
        EXPECT_EQ(pf::Screen().Cursor(), pf::crDefault);
    }
}

// A menu opened under the dragged item may run a handler that lets the program take its
// input meanwhile: Esc typed there ends the drag, and the drag's feedback for that move stays
// away: the cursor is the one from before the drag.
TEST_F(ItemDragTest, EscTakenWhileAMenuOpensUnderTheItemLeavesTheCursorAsItWas) {
    bool Typed = false;
    File->OnPopup = [&](platform::core::TObject*) {
        if (Typed || TdxBarItemDragging::Current() == nullptr) return;
        Typed = true;
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
    };
    DragTo(0, CentreOf(Bar->ItemLinks(), 0));
    EXPECT_TRUE(Typed);
    EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
    EXPECT_EQ(pf::Screen().Cursor(), pf::crDefault);
    Input.Release(CentreOf(Bar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pf::Screen().Cursor(), pf::crDefault);
}

// A form freed while an item is being dragged over its bars (by a handler, a timer) takes the
// drag with it: the mouse and the cursor are given back, and no drag is left behind.
TEST_F(ItemDragTest, TheManagerGoingEndsTheItemDrag) {
    const pg::TPoint At = Across(2, 80);
    DragTo(0, At);
    ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
    EXPECT_EQ(pf::Screen().Cursor(), crdxBarDrag);
    Form->FreeComponent(*Manager);
    Manager = nullptr;
    EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
    EXPECT_EQ(pf::Screen().Cursor(), pf::crDefault);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    Input.Release(At);
    testsupport::PumpUntilIdle();
}

// The drag takes the mouse after the hooks set before it have seen it: they still see the moves
// and the release it keeps from the windows.
TEST_F(ItemDragTest, AMouseHookSetBeforeTheDragStillSeesTheMouseTheDragTakes) {
    std::vector<pw::WPARAM> Seen;
    const pw::HHOOK Hook =
        pw::SetWindowsHookEx(pw::WH_MOUSE, [&](int Code, pw::WPARAM W, pw::LPARAM) {
            if (Code == pw::HC_ACTION && (W == pw::WM_MOUSEMOVE || W == pw::WM_LBUTTONUP))
                Seen.push_back(W);
            return pw::LRESULT{0};
        });
    DragTo(0, Across(2, 80));
    ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
    Seen.clear();
    Input.MoveTo(Across(3, 80));
    Input.Release(Across(3, 80));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen, (std::vector<pw::WPARAM>{pw::WM_MOUSEMOVE, pw::WM_LBUTTONUP}));
    EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
    EXPECT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B2", "B3", "B4", "B1"}));
    pw::UnhookWindowsHookEx(Hook);
}

// Another window taking the mouse ends the drag at the next move: the mark and the drag cursor
// go, nothing is dropped, and the mouse stays with the window that took it.
TEST_F(ItemDragTest, AnotherWindowTakingTheMouseEndsTheDrag) {
    auto& Other = Form->Own<pf::TPanel>();
    Other.SetParent(Form);
    Other.SetBounds(10, 200, 100, 40);
    testsupport::PumpUntilIdle();
    const std::vector<pg::COLORREF> Plain = StemBefore(3);
    DragTo(0, Across(2, 80));
    ASSERT_EQ(StemBefore(3), Inverted(Plain));
    pw::SetCapture(Other.Handle());
    Input.MoveTo(Across(1, 80));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
    EXPECT_FALSE(Manager->IsDragging());
    EXPECT_EQ(pf::Screen().Cursor(), pf::crDefault);
    EXPECT_EQ(StemBefore(3), Plain);
    EXPECT_EQ(pw::GetCapture(), Other.Handle());
    pw::ReleaseCapture();
    Input.Release(Across(1, 80));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B1", "B2", "B3", "B4"}));
}

// Another window taking the mouse, or the mouse let go to no window (as a modal dialog coming
// up does), has ended the drag for the user: a key typed before the mouse next moves ends it as
// well and goes on to the program, not kept back for a drop.
TEST_F(ItemDragTest, AKeyTypedOnceAnotherWindowTookTheMouseEndsTheDragAndGoesOn) {
    auto& Other = Form->Own<pf::TPanel>();
    Other.SetParent(Form);
    Other.SetBounds(10, 200, 100, 40);
    testsupport::PumpUntilIdle();
    std::vector<pw::WPARAM> KeysDown;
    pf::Application().OnMessage = [&](platform::core::MSG& Msg, bool&) {
        if (Msg.message == pw::WM_KEYDOWN) KeysDown.push_back(Msg.wParam);
    };
    const std::vector<pg::COLORREF> Plain = StemBefore(3);
    for (const bool ToNoWindow : {false, true}) {
        SCOPED_TRACE(ToNoWindow ? "to no window" : "to another window");
        KeysDown.clear();
        DragTo(0, Across(2, 80));
        ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
        if (ToNoWindow)
            pw::ReleaseCapture();
        else
            pw::SetCapture(Other.Handle());
        Input.Key(Qt::Key_C, "c");
        testsupport::PumpUntilIdle();
        EXPECT_EQ(KeysDown, (std::vector<pw::WPARAM>{'C'}));
        EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
        EXPECT_FALSE(Manager->IsDragging());
        EXPECT_EQ(pf::Screen().Cursor(), pf::crDefault);
        EXPECT_EQ(StemBefore(3), Plain);
        EXPECT_EQ(pw::GetCapture(), ToNoWindow ? pw::NullHWnd : Other.Handle());
        if (pw::GetCapture() != pw::NullHWnd) pw::ReleaseCapture();
        Input.Release(Across(1, 80));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B1", "B2", "B3", "B4"}));
    }
    pf::Application().OnMessage = nullptr;
}

// A dialog that comes up during the drag and takes the focus leaves no trace of the mark on the
// toolbar, however the drag then ends: the toolbar shows what it shows when painted afresh.
TEST_F(ItemDragTest, ADialogComingUpDuringTheDragLeavesNoMarkBehind) {
    struct Way {
        const char* Name;
        bool TakesMouse; // the dialog's field takes the mouse as well
        std::function<void()> End;
    };
    const Way Ways[] = {
        {"a key once the dialog took the mouse", true, [this] { Input.Key(Qt::Key_C, "c"); }},
        {"a move once the dialog took the mouse", true, [this] { Input.MoveTo(Across(1, 80)); }},
        {"Esc", false, [this] { Input.Key(Qt::Key_Escape); }},
    };
    for (const Way& W : Ways) {
        SCOPED_TRACE(W.Name);
        auto& Dialog = Form->Own<pf::TForm>();
        Dialog.SetBounds(400, 300, 200, 100);
        auto& Field = Dialog.Own<pf::TEdit>();
        Field.SetParent(&Dialog);
        Field.SetBounds(10, 10, 150, 21);
        DragTo(0, Across(2, 80));
        ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
        Dialog.Show();
        Field.SetFocus();
        if (W.TakesMouse) pw::SetCapture(Field.Handle());
        testsupport::PumpUntilIdle();
        W.End();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
        const std::vector<pg::COLORREF> Shown = Picture();
        EXPECT_EQ(InvertedPixels(Shown, RepaintedPicture()), std::vector<pg::TPoint>{});
        if (pw::GetCapture() != pw::NullHWnd) pw::ReleaseCapture();
        Input.Release(Across(1, 80));
        testsupport::PumpUntilIdle();
        Form->FreeComponent(Dialog);
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        EXPECT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B1", "B2", "B3", "B4"}));
    }
}

// A hook set before the drag may, as the drag passes it a move, take the dragged link away and
// start dragging another: the first drag goes without touching anything of its own, and the
// second holds the mouse until Esc.
TEST_F(ItemDragTest, ADragStartedByAnEarlierHookTakesOverTheMouse) {
    TdxBarItemLink* Second = Links().Items(1);
    bool Started = false;
    const pw::HHOOK Hook =
        pw::SetWindowsHookEx(pw::WH_MOUSE, [&](int Code, pw::WPARAM W, pw::LPARAM) {
            if (Code != pw::HC_ACTION || W != pw::WM_MOUSEMOVE || Started ||
                TdxBarItemDragging::Current() == nullptr)
                return pw::LRESULT{0};
            Started = true;
            Links().Delete(0);
            Manager->DragItem(Second->Item(), Second);
            return pw::LRESULT{0};
        });
    DragTo(0, Across(2, 80));
    ASSERT_TRUE(Started);
    ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
    EXPECT_EQ(TdxBarItemDragging::Current()->Link(), Second);
    EXPECT_TRUE(Manager->IsDragging());
    EXPECT_EQ(pw::GetCapture(), Manager->GetCaptureWindow());
    Cancel();
    EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
    EXPECT_FALSE(Manager->IsDragging());
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    EXPECT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B2", "B3", "B4"}));
    pw::UnhookWindowsHookEx(Hook);
}

// Once Esc has ended the drag inside such a handler, the user may start dragging another link
// before the handler returns; the move that opened the menu must not reach into the first drag.
TEST_F(ItemDragTest, AnotherDragStartedWhileAMenuOpensUnderTheItemLeavesTheFirstAlone) {
    bool Typed = false;
    File->OnPopup = [&](platform::core::TObject*) {
        if (Typed || TdxBarItemDragging::Current() == nullptr) return;
        Typed = true;
        Input.Key(Qt::Key_Escape);
        Input.Release(CentreOf(Bar->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        const pg::TPoint Start = CentreOf(Links(), 1);
        Input.Press(Start);
        Input.MoveTo({Start.X + 6, Start.Y});
        testsupport::PumpUntilIdle();
    };
    DragTo(0, CentreOf(Bar->ItemLinks(), 0));
    EXPECT_TRUE(Typed);
    ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
    EXPECT_EQ(TdxBarItemDragging::Current()->Link(), Links().Items(1));
    Cancel();
    EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
}

// A menu opened under the dragged item may run a handler that takes the dragged link out of
// its bar; the drag goes on without it, and neither its feedback nor its drop reach for it.
TEST_F(ItemDragTest, TheDraggedLinkDeletedWhileAMenuOpensUnderItIsNotTouched) {
    bool Deleted = false;
    File->OnPopup = [&](platform::core::TObject*) {
        if (Deleted || TdxBarItemDragging::Current() == nullptr) return;
        Deleted = true;
        Links().Delete(0);
    };
    DragTo(0, CentreOf(Bar->ItemLinks(), 0));
    EXPECT_TRUE(Deleted);
    Input.MoveTo(Across(1, 80));
    testsupport::PumpUntilIdle();
    Input.Release(Across(1, 80));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
}

TEST_F(ItemDragTest, CtrlPressedDuringTheDragTurnsTheCursorToCopyAndBack) {
    DragTo(0, Across(2, 80));
    EXPECT_EQ(pf::Screen().Cursor(), crdxBarDrag);
    HoldCtrl();
    EXPECT_EQ(pf::Screen().Cursor(), crdxBarDragCopy);
    Input.KeyUp(Qt::Key_Control);
    Ctrl = false;
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pf::Screen().Cursor(), crdxBarDrag);
    Cancel();
}

TEST_F(ItemDragTest, AMarkStandsWhereTheItemWouldGoAndLeavesWithTheDrag) {
    const std::vector<pg::COLORREF> Plain = StemBefore(3);
    DragTo(0, Across(2, 80));
    testsupport::TempFolder Folder("item_drag");
    EXPECT_TRUE(testsupport::SaveWindowPng(ToolbarWnd(), Folder.PathOf("insert_mark.png")));
    EXPECT_EQ(StemBefore(3), Inverted(Plain));
    // Moving on takes the mark along.
    const std::vector<pg::COLORREF> PlainAt2 = StemBefore(2);
    Input.MoveTo(Across(1, 80));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(StemBefore(3), Plain);
    EXPECT_EQ(StemBefore(2), Inverted(PlainAt2));
    Cancel();
    EXPECT_EQ(StemBefore(2), PlainAt2);
}

// The toolbar painting again while the mouse stands still (its selection repainted, a window
// moved away from over it) leaves the mark where the item would go, and nothing once the drag
// is over.
TEST_F(ItemDragTest, TheMarkStandsAgainOnceTheWindowUnderItHasPainted) {
    struct Way {
        const char* Name;
        pw::UINT Flags;
    };
    const Way Ways[] = {
        {"a paint taken from the queue", pw::RDW_INVALIDATE},
        {"a paint sent at once", pw::RDW_INVALIDATE | pw::RDW_UPDATENOW},
    };
    for (const Way& W : Ways) {
        SCOPED_TRACE(W.Name);
        DragTo(0, Across(2, 80));
        const std::vector<pg::COLORREF> Marked = StemBefore(3);
        pw::RedrawWindow(ToolbarWnd(), nullptr, pg::NullObject, W.Flags);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(StemBefore(3), Marked);
        Cancel();
        EXPECT_EQ(StemBefore(3), Inverted(Marked));
        const std::vector<pg::COLORREF> Shown = Picture();
        EXPECT_EQ(InvertedPixels(Shown, RepaintedPicture()), std::vector<pg::TPoint>{});
    }
}

// Docked at the side, the toolbar marks the gap across it; a paint of it while the mouse stands
// still leaves that mark as it was, and the drag's end takes it away whole. So does a paint of
// another window.
TEST_F(ItemDragTest, AMarkAcrossAVerticalToolbarOutlastsAPaintAndLeavesNothing) {
    Tools->SetDockingStyle(dsLeft);
    testsupport::PumpUntilIdle();
    ASSERT_GT(Links().VisibleItems(2)->ItemRect.Top, Links().VisibleItems(1)->ItemRect.Top);
    const std::vector<pg::COLORREF> Plain = FreshPicture();
    const pg::TRect R = Links().VisibleItems(2)->ItemRect;
    DragTo(0, Links().BarControl()->ClientToScreen(
                  {(R.Left + R.Right) / 2, R.Top + (R.Bottom - R.Top) * 80 / 100}));
    ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
    const std::vector<pg::COLORREF> Marked = Picture();
    EXPECT_NE(InvertedPixels(Marked, Plain), std::vector<pg::TPoint>{});
    for (const pw::HWND Painted : {ToolbarWnd(), Bar->ItemLinks().BarControl()->Handle()}) {
        pw::RedrawWindow(Painted, nullptr, pg::NullObject, pw::RDW_INVALIDATE);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Picture(), Marked);
    }
    Cancel();
    const std::vector<pg::COLORREF> Shown = Picture();
    EXPECT_EQ(InvertedPixels(Shown, RepaintedPicture()), std::vector<pg::TPoint>{});
}

// The window under the mark going while the mark stands (its bar hidden by a handler), a paint
// of it waiting or not, the drag goes on without it and ends leaving the menu bar as it was.
TEST_F(ItemDragTest, TheMarksWindowGoingLeavesTheDragToGoOnWithoutIt) {
    for (const bool PaintWaits : {false, true}) {
        SCOPED_TRACE(PaintWaits ? "a paint of it waiting" : "marked");
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        const pw::HWND MenuWnd = Bar->ItemLinks().BarControl()->Handle();
        DragTo(0, Across(2, 80));
        ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
        if (PaintWaits) pw::RedrawWindow(ToolbarWnd(), nullptr, pg::NullObject, pw::RDW_INVALIDATE);
        Tools->SetVisible(false);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Links().BarControl(), nullptr);
        Input.MoveTo(Bar->ItemLinks().BarControl()->ClientToScreen({200, 8}));
        testsupport::PumpUntilIdle();
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
        const std::vector<pg::COLORREF> Shown = Picture(MenuWnd);
        pw::RedrawWindow(MenuWnd, nullptr, pg::NullObject, pw::RDW_INVALIDATE | pw::RDW_UPDATENOW);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Picture(MenuWnd), Shown);
        Input.Release(Bar->ItemLinks().BarControl()->ClientToScreen({200, 8}));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B1", "B2", "B3", "B4"}));
    }
}

// In a menu opened under the drag, the mark between two entries outlasts a paint of the menu as
// the mouse stands still, and the drag's end takes it away whole.
TEST_F(ItemDragTest, AMarkInAMenuOutlastsAPaintOfIt) {
    for (const char* Caption : {"New", "Open", "Save"})
        Button(File->ItemLinks(), Caption);
    DragTo(0, CentreOf(Bar->ItemLinks(), 0));
    ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
    TCustomdxBarControl* Menu = File->ItemLinks().BarControl();
    ASSERT_NE(Menu, nullptr);
    const pg::TRect R = File->ItemLinks().VisibleItems(1)->ItemRect;
    const std::vector<pg::COLORREF> Unmarked = Picture(Menu->Handle());
    Input.MoveTo(Menu->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 + 1}));
    Input.MoveTo(
        Menu->ClientToScreen({(R.Left + R.Right) / 2, R.Top + (R.Bottom - R.Top) * 80 / 100}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(File->ItemLinks().BarControl(), Menu);
    const pw::HWND MenuWnd = Menu->Handle();
    const std::vector<pg::COLORREF> Marked = Picture(MenuWnd);
    EXPECT_NE(InvertedPixels(Marked, Unmarked), std::vector<pg::TPoint>{});
    pw::RedrawWindow(MenuWnd, nullptr, pg::NullObject, pw::RDW_INVALIDATE);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Picture(MenuWnd), Marked);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(TdxBarItemDragging::Current(), nullptr);
    if (File->ItemLinks().BarControl() == Menu) {
        const std::vector<pg::COLORREF> Shown = Picture(MenuWnd);
        pw::RedrawWindow(MenuWnd, nullptr, pg::NullObject, pw::RDW_INVALIDATE | pw::RDW_UPDATENOW);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(InvertedPixels(Shown, Picture(MenuWnd)), std::vector<pg::TPoint>{});
    }
    Input.Release(CentreOf(Bar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
}

TEST_F(ItemDragTest, NoMarkWhereADropWouldChangeNothing) {
    struct Case {
        const char* name;
        int percent; // across the dragged link itself, B2
        int gap;     // the link the gap lies before
        bool ctrl;
        bool marked;
    };
    const Case Cases[] = {
        {"its own place, left half", 20, 1, false, false},
        {"its own place, right half", 80, 2, false, false},
        {"its own place with Ctrl: a copy", 80, 2, true, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.name);
        // The dragged link wears its selection frame: the plain pixels are taken during the
        // drag, with the mark at the end of the bar.
        DragTo(1, Across(3, 80));
        const std::vector<pg::COLORREF> Plain = StemBefore(C.gap);
        Input.MoveTo(Across(1, C.percent));
        testsupport::PumpUntilIdle();
        if (C.ctrl) HoldCtrl();
        EXPECT_EQ(StemBefore(C.gap), C.marked ? Inverted(Plain) : Plain);
        Cancel();
        if (C.ctrl) {
            Input.KeyUp(Qt::Key_Control);
            Ctrl = false;
            testsupport::PumpUntilIdle();
        }
    }
}

// Ctrl held as a link is dropped copies it: the link stays where it was and a new link to the
// same command stands where it was dropped. Dropped over nothing with Ctrl, the link stays.
TEST_F(ItemDragTest, ALinkDroppedWithCtrlIsCopiedAndOverNothingStays) {
    TdxBarItemLink* First = Links().Items(0);
    DragTo(0, Across(3, 80));
    HoldCtrl();
    Input.Release(Across(3, 80));
    testsupport::PumpUntilIdle();
    Input.KeyUp(Qt::Key_Control);
    Ctrl = false;
    testsupport::PumpUntilIdle();
    ASSERT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B1", "B2", "B3", "B4", "B1"}));
    EXPECT_EQ(Links().Items(0), First);
    EXPECT_NE(Links().Items(4), First);

    const pg::TPoint Nowhere = Form->ClientToScreen({300, 250});
    DragTo(1, Nowhere);
    HoldCtrl();
    Input.Release(Nowhere);
    testsupport::PumpUntilIdle();
    Input.KeyUp(Qt::Key_Control);
    Ctrl = false;
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B1", "B2", "B3", "B4", "B1"}));
}

// A link dropped over nothing goes, and the toolbar shows its links closed up at once: what it
// draws then is what it draws when laid out and painted from scratch.
TEST_F(ItemDragTest, ALinkDraggedOffLeavesNoGap) {
    const pg::TRect B2 = Links().VisibleItems(1)->ItemRect;
    const pg::TPoint Nowhere = Form->ClientToScreen({300, 250});
    DragTo(1, Nowhere);
    Input.Release(Nowhere);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B1", "B3", "B4"}));
    EXPECT_EQ(Links().VisibleItems(1)->ItemRect.Left, B2.Left);
    const std::vector<pg::COLORREF> Shown = Picture();
    EXPECT_EQ(Shown, FreshPicture());
}

// The first link dragged off takes the separator of the link after it along: a link dropped in
// front of that one later shows no separator between them.
TEST_F(ItemDragTest, TheFirstLinkDraggedOffTakesTheNextLinksSeparatorAlong) {
    const int Gap = Links().Items(1)->ItemRect.Left - Links().Items(0)->ItemRect.Right;
    TdxBarItemLink& B2 = *Links().Items(1);
    B2.SetBeginGroup(true);
    testsupport::PumpUntilIdle();
    ASSERT_GT(B2.ItemRect.Left - Links().Items(0)->ItemRect.Right, Gap);

    const pg::TPoint Nowhere = Form->ClientToScreen({300, 250});
    DragTo(0, Nowhere);
    Input.Release(Nowhere);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B2", "B3", "B4"}));

    DragTo(1, Across(0, 10));
    Input.Release(Across(0, 10));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B3", "B2", "B4"}));
    EXPECT_FALSE(B2.BeginGroup());
    EXPECT_EQ(B2.ItemRect.Left - Links().Items(0)->ItemRect.Right, Gap);
}

// A link in the middle of a group dragged off hands its separator on to the link after it.
TEST_F(ItemDragTest, ALinkDraggedOffHandsItsSeparatorOn) {
    Links().Items(1)->SetBeginGroup(true);
    testsupport::PumpUntilIdle();
    const pg::TPoint Nowhere = Form->ClientToScreen({300, 250});
    DragTo(1, Nowhere);
    Input.Release(Nowhere);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"B1", "B3", "B4"}));
    EXPECT_TRUE(Links().Items(1)->BeginGroup());
    EXPECT_FALSE(Links().Items(2)->BeginGroup());
}

// A button dropped in a row of the menu bar but on no entry lands after the row's first entry,
// or before it when dropped on its near side; when that first entry is the aligned one alone
// on its line, the bar's second entry answers instead. An entry set to align that is not the
// bar's last aligns nothing, and answers for its line itself.
TEST_F(ItemDragTest, ADropOnARowsEmptyPartLandsByTheRowsFirstEntry) {
    struct Case {
        const char* name;
        bool wrapped;  // "&Help" aligned right, first on a second line
        bool trailing; // "&Window" after it, on the same line
    };
    for (const Case& C : {Case{"one line, past the last entry", false, false},
                          Case{"aligned entry first on its line", true, false},
                          Case{"aligned entry first on its line, not the last", true, true}}) {
        SCOPED_TRACE(C.name);
        TdxBarItemLinks& Menu = Bar->ItemLinks();
        while (Menu.Count() > 1)
            Menu.Delete(Menu.Count() - 1);
        // Wide enough that Help wraps in a multi-line bar.
        const std::string EditCaption = C.wrapped ? "&Edit " + std::string(170, 'e') : "&Edit";
        Sub(Menu, EditCaption);
        TdxBarSubItem& Help = Sub(Menu, "&Help");
        if (C.trailing) Sub(Menu, "&Window");
        if (C.wrapped) {
            Help.SetAlign(iaRight);
            Bar->SetMultiLine(true);
            // The bar keeps its one-line length: the form shows it whole.
            Form->SetBounds(0, 0, 1100, 300);
        }
        Links().BarControl()->RefreshLayout();
        BarWindow().RefreshLayout();
        testsupport::PumpUntilIdle();
        if (C.wrapped) {
            ASSERT_GT(Menu.VisibleItems(2)->ItemRect.Top, Menu.VisibleItems(0)->ItemRect.Top);
        }
        if (C.trailing) {
            ASSERT_EQ(Menu.VisibleItems(3)->ItemRect.Top, Menu.VisibleItems(2)->ItemRect.Top);
        }
        // Left of Help on its own line when wrapped, past Window when it follows Help on that
        // line, else at the bar's far end.
        const pg::TRect Last = Menu.VisibleItems(Menu.VisibleItemCount() - 1)->ItemRect;
        const int Middle = (Last.Top + Last.Bottom) / 2;
        const pg::TPoint Client = C.trailing  ? pg::TPoint{Last.Right + 20, Middle}
                                  : C.wrapped ? pg::TPoint{Last.Left - 20, Middle}
                                              : pg::TPoint{BarWindow().ClientWidth() - 4, Middle};
        ASSERT_LT(Client.X, BarWindow().ClientWidth());
        const pg::TPoint To = BarWindow().ClientToScreen(Client);
        DragTo(3, To);
        Input.Release(To);
        testsupport::PumpUntilIdle();
        const std::vector<std::string> Expected =
            C.trailing ? std::vector<std::string>{"&File", EditCaption, "&Help", "B4", "&Window"}
                       : std::vector<std::string>{"&File", "B4", EditCaption, "&Help"};
        EXPECT_EQ(ItemCaptions(Menu), Expected);
        // B4 goes back to the toolbar for the next case.
        for (int I = 0; I < Menu.Count(); ++I)
            if (Menu.Items(I)->Item()->Caption() == "B4") {
                Menu.Delete(I);
                break;
            }
        Button(Links(), "B4");
        Bar->SetMultiLine(false);
    }
}

} // namespace
} // namespace toolkit::bars
