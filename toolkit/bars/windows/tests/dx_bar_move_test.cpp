#include "toolkit/bars/windows/dx_bar_move.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_designer.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/base/office11.h"

#include "platform/core/clock.h"
#include "platform/core/message_loop.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/forms.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/cursors.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/monitors.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"
#include "testsupport/win/quit_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// A form with the main window's two bars: the menu bar in row 0 of the top site and a toolbar
// of eight buttons in row 1, on a 1024 x 768 screen whose work area ends 40 pixels early.
class BarMoveTest : public MenuFormFixture {
protected:
    BarMoveTest() {
        pw::SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 728}}});
        MakeOffice11MainMenu();
        for (const char* Caption : {"&File", "&Help"})
            Sub(Bar->ItemLinks(), Caption);
        MakeToolbar();
        Tools->SetDockedTop(40);
        for (int I = 0; I < 8; ++I)
            Button(Tools->ItemLinks(), "B" + std::to_string(I + 1));
        Form->Show();
        Bar->SetVisible(true);
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
    }

    TdxBarControl& Window(TdxBar& Bar) { return *dynamic_cast<TdxBarControl*>(Bar.Control()); }
    TdxDockControl& Top() { return *Manager->Bars()->DockControls(dsTop); }
    int RowOf(TdxBar& Bar) {
        const TdxDockCol* Col = Top().FindCol(Bar.Control());
        return Col ? Top().IndexOfRow(Col->Row) : -1;
    }
    pw::TRect ScreenRect(TdxBar& Bar) {
        pw::TRect R;
        pw::GetWindowRect(Window(Bar).Handle(), &R);
        return R;
    }
    // The docked toolbar's drag handle, in the frame left of its client area.
    pg::TPoint Handle() { return Window(*Tools).WindowToScreen({3, Window(*Tools).Height() / 2}); }
    // A point on the floating toolbar's caption, left of its close button.
    pg::TPoint Caption(TdxBar* Of = nullptr) {
        TdxBarControl& W = Window(Of ? *Of : *Tools);
        const pg::TRect C = W.GetCaptionRect();
        return W.WindowToScreen({C.Left + 8, (C.Top + C.Bottom) / 2});
    }
    pg::TPoint TopSiteBottomLeft() { return Top().ClientToScreen({0, Top().ClientHeight()}); }
    // Drags the toolbar by its handle 100 pixels below the top site, a third into the form.
    void FloatByDrag() {
        const pg::TPoint From = Handle();
        const pg::TPoint To{From.X + 200, TopSiteBottomLeft().Y + 100};
        Input.Press(From);
        Input.MoveTo({From.X + 100, From.Y + 50});
        Input.MoveTo(To);
        Input.Release(To);
        testsupport::PumpUntilIdle();
    }
    void Wait(int Ms) { pc::RunFor(Clock, pc::Millis(Ms)); }
    // What the user does Ms later, while a loop of the program holds the mouse.
    void After(int Ms, std::function<void()> Action) {
        Clock.Schedule(Clock.Now() + Ms, std::move(Action));
    }
    // The floating toolbar's close button, on the screen.
    pg::TPoint CloseButtonCentre() {
        TdxBarControl& W = Window(*Tools);
        const pg::TRect Close = W.GetCloseButtonRect();
        return W.WindowToScreen({(Close.Left + Close.Right) / 2, (Close.Top + Close.Bottom) / 2});
    }
    // Drags the floating toolbar by its caption by (DX, DY), resting at the end longer than the
    // docking wait before letting go.
    void DragCaptionBy(int DX, int DY) {
        const pg::TPoint From = Caption();
        const pg::TPoint To{From.X + DX, From.Y + DY};
        Input.Press(From);
        Input.MoveTo({From.X + DX / 2, From.Y + DY / 2});
        Input.MoveTo(To);
        Wait(100);
        Input.Release(To);
        testsupport::PumpUntilIdle();
    }
};

TEST_F(BarMoveTest, DraggedBelowTheTopSiteTheToolbarFloatsAsACaptionedToolWindow) {
    ASSERT_EQ(RowOf(*Tools), 1);
    const int MenuRow = Window(*Bar).Height();
    FloatByDrag();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    TdxBarControl& W = Window(*Tools);
    EXPECT_EQ(pw::GetWindowLong(W.Handle(), pw::GWL_STYLE) & pw::WS_CHILD, 0);
    const auto Framed = pw::WS_POPUP | pw::WS_BORDER | pw::WS_SYSMENU | pw::WS_THICKFRAME;
    EXPECT_EQ(pw::GetWindowLong(W.Handle(), pw::GWL_STYLE) & Framed, Framed);
    EXPECT_EQ(pw::GetWindow(W.Handle(), pw::GW_OWNER), Form->Handle());
    EXPECT_NE(pw::GetWindowLong(W.Handle(), pw::GWL_EXSTYLE) & pw::WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(pw::GetWindowText(W.Handle()), "ToolBar");
    EXPECT_TRUE(pw::IsWindowVisible(W.Handle()));
    // Where the bar keeps it, and where the cursor let go of it.
    const pw::TRect R = ScreenRect(*Tools);
    EXPECT_EQ(R.Left, Tools->FloatLeft());
    EXPECT_EQ(R.Top, Tools->FloatTop());
    EXPECT_TRUE(pg::PtInRect(R, {Handle().X + 200, TopSiteBottomLeft().Y + 100}) ||
                R.Top > TopSiteBottomLeft().Y);
    // The top site holds the menu row alone.
    EXPECT_EQ(Top().RowCount(), 1);
    EXPECT_EQ(Top().ClientHeight(), MenuRow);
    EXPECT_FALSE(Manager->IsDragging());
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);

    testsupport::TempFolder Folder("bar_move");
    testsupport::SaveWindowPng(W.Handle(), Folder.PathOf("floating_toolbar.png"));
}

// Outside customizing, the manager's form holds the mouse while the user drags the toolbar.
TEST_F(BarMoveTest, TheFormHoldsTheMouseWhileTheToolbarIsDragged) {
    const pg::TPoint From = Handle();
    const pg::TPoint To{From.X + 200, TopSiteBottomLeft().Y + 100};
    Input.Press(From);
    Input.MoveTo({From.X + 100, From.Y + 50});
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->Bars()->Moving(), nullptr);
    EXPECT_EQ(pw::GetCapture(), Form->Handle());
    Input.MoveTo(To);
    Input.Release(To);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    EXPECT_EQ(Tools->DockingStyle(), dsNone);
}

// While customizing the toolbar still moves: by its drag handle, and floating by its caption.
TEST_F(BarMoveTest, WhileCustomizingTheToolbarMovesByItsHandleAndItsCaption) {
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    FloatByDrag();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    const pw::TRect Before = ScreenRect(*Tools);
    DragCaptionBy(60, 40);
    const pw::TRect After = ScreenRect(*Tools);
    EXPECT_EQ(After.Left, Before.Left + 60);
    EXPECT_EQ(After.Top, Before.Top + 40);
    EXPECT_TRUE(Manager->IsCustomizing());
    EndCustomizing();
}

// A bar that may dock on no side still moves by its caption, and floats wherever it is let go,
// over a dock site too.
TEST_F(BarMoveTest, ABarThatMayDockOnNoSideStillMovesByItsCaption) {
    FloatByDrag();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    Tools->SetNotDocking(dxDockingStyleBit(dsLeft) | dxDockingStyleBit(dsTop) |
                         dxDockingStyleBit(dsRight) | dxDockingStyleBit(dsBottom));
    const pw::TRect Before = ScreenRect(*Tools);
    const pg::TPoint Over = Top().ClientToScreen({300, Top().ClientHeight() / 2});
    const pg::TPoint By{Over.X - Caption().X, Over.Y - Caption().Y};
    DragCaptionBy(By.X, By.Y);
    EXPECT_EQ(Tools->DockingStyle(), dsNone);
    const pw::TRect After = ScreenRect(*Tools);
    EXPECT_EQ(After.Left, Before.Left + By.X);
    EXPECT_EQ(After.Top, Before.Top + By.Y);
}

TEST_F(BarMoveTest, AFloatingBarDraggedBackDocksOnlyAfterTheDockingWait) {
    FloatByDrag();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    const pg::TPoint Over = Window(*Bar).ClientToScreen({300, Window(*Bar).ClientHeight() / 2});
    Input.Press(Caption());
    Input.MoveTo({Over.X, Over.Y + 40});
    Input.MoveTo(Over);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), dsNone) << "docked before the wait";
    Wait(Manager->WaitForDockingTime() + 1);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), dsTop);
    Input.Release(Over);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), dsTop);
    EXPECT_NE(RowOf(*Tools), -1);
    EXPECT_EQ(Tools->Control()->Dragging(), false);
}

struct DockPointCase {
    const char* Name;
    // A panel fills the form below the top site.
    bool Panel;
    TdxBarDockingStyle Expected;
};

class BarDockPointTest : public BarMoveTest, public ::testing::WithParamInterface<DockPointCase> {};

// The top site's docking zone reaches 23 pixels below it; the bar rests 20 pixels below.
TEST_P(BarDockPointTest, ABarDocksInTheZoneBelowASiteOnlyWhereNoOtherChildWindowLies) {
    const DockPointCase& C = GetParam();
    if (C.Panel) {
        auto& Panel = Form->Own<pf::TPanel>();
        Panel.SetParent(Form);
        Panel.SetAlign(pf::alClient);
        testsupport::PumpUntilIdle();
    }
    FloatByDrag();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    const pg::TPoint Start = Caption();
    ASSERT_LT(Start.Y - ScreenRect(*Tools).Top, 20) << "the grab offset stays below the site";
    const pg::TPoint Below{TopSiteBottomLeft().X + 300, TopSiteBottomLeft().Y + 20};
    Input.Press(Start);
    Input.MoveTo({Below.X, Below.Y + 40});
    Input.MoveTo(Below);
    Wait(Manager->WaitForDockingTime() + 1);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), C.Expected);
    Input.Release(Below);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(Below, BarDockPointTest,
                         ::testing::Values(DockPointCase{"OverTheFormItself", false, dsTop},
                                           DockPointCase{"OverAPanel", true, dsNone}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct FrameStyleCase {
    const char* Name;
    TdxBarManagerStyle Style;
};

class BarFloatingFrameStyleTest : public BarMoveTest,
                                  public ::testing::WithParamInterface<FrameStyleCase> {};

// The hot close button of the floating frame in each painter style, as a PNG to look at.
TEST_P(BarFloatingFrameStyleTest, TheHotCloseButtonShowsItsGlyphInTheCaption) {
    Manager->SetStyle(GetParam().Style);
    testsupport::PumpUntilIdle();
    FloatByDrag();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    TdxBarControl& W = Window(*Tools);
    const pg::TRect Close = W.GetCloseButtonRect();
    Input.MoveTo(
        W.WindowToScreen({(Close.Left + Close.Right) / 2, (Close.Top + Close.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(W.CloseButtonState(), 1);
    const auto Surface = pw::WindowSurface(W.Handle());
    auto At = [&](int X, int Y) { return pg::PixelToColor(Surface->Pixel(X, Y) & 0xFFFFFF); };
    // The cross's ink: a dark pixel inside the button.
    bool Ink = false;
    for (int Y = Close.Top; Y < Close.Bottom && !Ink; ++Y)
        for (int X = Close.Left; X < Close.Right && !Ink; ++X)
            Ink = pg::GetRValue(At(X, Y)) < 80 && pg::GetGValue(At(X, Y)) < 80 &&
                  pg::GetBValue(At(X, Y)) < 80;
    EXPECT_TRUE(Ink);
    if (GetParam().Style == bmsStandard) {
        // The system's caption button inside a ring of the caption colour: hot, it stays raised,
        // its highlight just inside the ring's top left.
        EXPECT_EQ(At(Close.Left + 1, Close.Top + 1), pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(At(Close.Right - 2, Close.Bottom - 2), pg::GetSysColor(pg::COLOR_3DDKSHADOW));
    }
    testsupport::TempFolder Folder("floating_frame_style");
    EXPECT_TRUE(testsupport::SaveWindowPng(W.Handle(),
                                           Folder.PathOf(std::string(GetParam().Name) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Styles, BarFloatingFrameStyleTest,
                         ::testing::Values(FrameStyleCase{"Standard", bmsStandard},
                                           FrameStyleCase{"Enhanced", bmsEnhanced},
                                           FrameStyleCase{"Flat", bmsFlat},
                                           FrameStyleCase{"XP", bmsXP},
                                           FrameStyleCase{"Office11", bmsOffice11}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(BarMoveTest, CtrlHeldKeepsTheBarFloatingOverADockSite) {
    FloatByDrag();
    const pg::TPoint Over = Window(*Bar).ClientToScreen({300, Window(*Bar).ClientHeight() / 2});
    Input.Press(Caption());
    Input.KeyDown(Qt::Key_Control);
    Input.MoveTo({Over.X, Over.Y + 40});
    Input.MoveTo(Over);
    Wait(200);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), dsNone);
    // Ctrl let go docks it once the cursor has rested there.
    Input.KeyUp(Qt::Key_Control);
    Wait(Manager->WaitForDockingTime() + 1);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), dsTop);
    Input.Release(Over);
}

// Ctrl pressed while a docked bar is dragged along its site floats it at once, the mouse still.
TEST_F(BarMoveTest, CtrlPressedWhileDraggingADockedBarFloatsItWithoutAMove) {
    const pg::TPoint From = Handle();
    const pg::TPoint Along{From.X + 30, From.Y};
    Input.Press(From);
    Input.MoveTo({From.X + 15, From.Y});
    Input.MoveTo(Along);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->DockingStyle(), dsTop);
    Input.KeyDown(Qt::Key_Control);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), dsNone);
    EXPECT_TRUE(pg::PtInRect(ScreenRect(*Tools), Along));
    Input.KeyUp(Qt::Key_Control);
    Input.Release(Along);
    testsupport::PumpUntilIdle();
}

// The room of a docked bar that no entry takes is its drag area as much as its handle.
TEST_F(BarMoveTest, TheEmptyRoomOfADockedBarDragsItOff) {
    TdxBarControl& Menu = Window(*Bar);
    const pg::TRect Last = Bar->ItemLinks().Items(Bar->ItemLinks().Count() - 1)->ItemRect;
    ASSERT_LT(Last.Right + 40, Menu.ClientWidth() - 30);
    const pg::TPoint From = Menu.ClientToScreen({Last.Right + 40, Menu.ClientHeight() / 2});
    const pg::TPoint To{From.X + 200, TopSiteBottomLeft().Y + 150};
    Input.Press(From);
    Input.MoveTo({From.X + 100, From.Y + 60});
    Input.MoveTo(To);
    Input.Release(To);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(static_cast<int>(Bar->DockingStyle()), static_cast<int>(dsNone));
    EXPECT_TRUE(pg::PtInRect(ScreenRect(*Bar), To));
}

// While the user drags it along its site a docked bar stays opaque; dragged off, the floating
// window shows through by the bar's alpha value; let go on its site again, it is opaque.
TEST_F(BarMoveTest, ADraggedBarShowsThroughByItsAlphaValueOnlyWhileFloating) {
    Tools->SetAlphaBlendValue(128);
    auto Alpha = [this] {
        const pw::HWND Wnd = Window(*Tools).Handle();
        if ((pw::GetWindowLong(Wnd, pw::GWL_EXSTYLE) & pw::WS_EX_LAYERED) == 0) return 255;
        std::uint8_t Value = 255;
        pw::GetLayeredWindowAttributes(Wnd, nullptr, &Value, nullptr);
        return int(Value);
    };
    ASSERT_EQ(Alpha(), 255);
    const pg::TPoint From = Handle();
    Input.Press(From);
    Input.MoveTo({From.X + 10, From.Y});
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->Bars()->Moving(), nullptr);
    ASSERT_EQ(Tools->DockingStyle(), dsTop);
    EXPECT_EQ(Alpha(), 255);
    const pg::TPoint Off{From.X + 200, TopSiteBottomLeft().Y + 100};
    Input.MoveTo({From.X + 100, From.Y + 50});
    Input.MoveTo(Off);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    EXPECT_EQ(Alpha(), 128);
    // Back over the menu bar's row until it docks.
    const pg::TPoint Over = Window(*Bar).ClientToScreen({300, Window(*Bar).ClientHeight() / 2});
    Input.MoveTo({Over.X, Over.Y + 40});
    Input.MoveTo(Over);
    Wait(Manager->WaitForDockingTime() + 1);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->DockingStyle(), dsTop);
    EXPECT_EQ(Alpha(), 255);
    Input.Release(Over);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Manager->Bars()->Moving(), nullptr);
    EXPECT_EQ(Tools->DockingStyle(), dsTop);
    EXPECT_EQ(Alpha(), 255);
}

TEST_F(BarMoveTest, EscEndsTheDragWhereTheBarIs) {
    FloatByDrag();
    const pg::TPoint Start = Caption();
    Input.Press(Start);
    Input.MoveTo({Start.X + 30, Start.Y + 20});
    testsupport::PumpUntilIdle();
    const pw::TRect There = ScreenRect(*Tools);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    Input.MoveTo({Start.X + 90, Start.Y + 80});
    Input.Release({Start.X + 90, Start.Y + 80});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ScreenRect(*Tools), There);
    EXPECT_EQ(Tools->FloatLeft(), There.Left);
}

// A docking check that lets the program take its input meanwhile may see the drag end there:
// Esc typed then ends it, and the step that asked must not reach into the ended drag.
TEST_F(BarMoveTest, EscTakenWhileTheDockingCheckRunsEndsTheDragSafely) {
    FloatByDrag();
    bool Typed = false;
    Manager->OnDocking = [&](TdxBar*, TdxBarDockingStyle, TdxDockControl*, bool&) {
        if (Typed || Manager->Bars()->Moving() == nullptr) return;
        Typed = true;
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
    };
    const pg::TPoint Start = Caption();
    Input.Press(Start);
    Input.MoveTo({Start.X + 30, Start.Y + 20});
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Typed);
    EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
    Input.Release({Start.X + 30, Start.Y + 20});
    testsupport::PumpUntilIdle();
}

// Esc going up ends the drag too: Esc held since before the press, let go while dragging.
TEST_F(BarMoveTest, EscReleasedWhileDraggingEndsTheDragWhereTheBarIs) {
    FloatByDrag();
    const pg::TPoint Start = Caption();
    Input.KeyDown(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    Input.Press(Start);
    Input.MoveTo({Start.X + 30, Start.Y + 20});
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->Bars()->Moving(), nullptr);
    const pw::TRect There = ScreenRect(*Tools);
    Input.KeyUp(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
    Input.MoveTo({Start.X + 90, Start.Y + 80});
    Input.Release({Start.X + 90, Start.Y + 80});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ScreenRect(*Tools), There);
}

// A keyboard hook installed before the drag still sees the keys the drag swallows, as it sees
// every other key of the thread.
TEST_F(BarMoveTest, AHookInstalledBeforeTheDragStillSeesTheKeysTheDragSwallows) {
    std::vector<pw::WPARAM> Seen;
    const pw::HHOOK Hook =
        pw::SetWindowsHookEx(pw::WH_KEYBOARD, [&](int Code, pw::WPARAM W, pw::LPARAM) {
            if (Code == pw::HC_ACTION) Seen.push_back(W);
            return pw::LRESULT{0};
        });
    FloatByDrag();
    Input.Key(Qt::Key_B, "b");
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Seen, (std::vector<pw::WPARAM>{'B', 'B'}));
    Seen.clear();
    const pg::TPoint Start = Caption();
    Input.Press(Start);
    Input.MoveTo({Start.X + 30, Start.Y + 20});
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->Bars()->Moving(), nullptr);
    Input.Key(Qt::Key_A, "a");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen, (std::vector<pw::WPARAM>{'A', 'A'}));
    Input.Release({Start.X + 30, Start.Y + 20});
    testsupport::PumpUntilIdle();
    pw::UnhookWindowsHookEx(Hook);
}

// A mouse hook set before the drag still sees the moves and the release the drag takes, while
// the bar goes where they take it.
TEST_F(BarMoveTest, AMouseHookSetBeforeTheDragStillSeesTheMouseTheDragTakes) {
    std::vector<pw::WPARAM> Seen;
    const pw::HHOOK Hook =
        pw::SetWindowsHookEx(pw::WH_MOUSE, [&](int Code, pw::WPARAM W, pw::LPARAM) {
            if (Code == pw::HC_ACTION && (W == pw::WM_MOUSEMOVE || W == pw::WM_LBUTTONUP))
                Seen.push_back(W);
            return pw::LRESULT{0};
        });
    FloatByDrag();
    const pw::TRect Before = ScreenRect(*Tools);
    const pg::TPoint Start = Caption();
    Input.MoveTo(Start);
    Input.Press(Start);
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->Bars()->Moving(), nullptr);
    Seen.clear();
    Input.MoveTo({Start.X + 30, Start.Y + 20});
    Input.Release({Start.X + 30, Start.Y + 20});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen, (std::vector<pw::WPARAM>{pw::WM_MOUSEMOVE, pw::WM_LBUTTONUP}));
    EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
    EXPECT_EQ(ScreenRect(*Tools).Left, Before.Left + 30);
    EXPECT_EQ(ScreenRect(*Tools).Top, Before.Top + 20);
    pw::UnhookWindowsHookEx(Hook);
}

// The program told to end (WM_QUIT) ends the drag where the bar is, whether it was dragged off
// its site or moved floating, and the message, with its exit code, goes on to the loop that ends
// the program.
TEST_F(BarMoveTest, TheProgramEndingEndsTheDragAndTheQuitGoesOn) {
    for (const bool Floating : {false, true}) {
        SCOPED_TRACE(Floating ? "floating" : "docked");
        if (Floating) FloatByDrag();
        testsupport::QuitRecorder Quits;
        const pg::TPoint From = Floating ? Caption() : Handle();
        const pg::TPoint To{From.X + 60, From.Y + (Floating ? 30 : 150)};
        Input.MoveTo(From);
        Input.Press(From);
        Input.MoveTo({From.X + 30, From.Y + 15});
        Input.MoveTo(To);
        testsupport::PumpUntilIdle();
        ASSERT_NE(Manager->Bars()->Moving(), nullptr);
        ASSERT_EQ(Tools->DockingStyle(), dsNone);
        const pw::TRect Where = ScreenRect(*Tools);
        pc::PostMessage(Form->Handle(), pw::WM_QUIT, 7, 0);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
        EXPECT_FALSE(Manager->IsDragging());
        EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
        EXPECT_EQ(Quits.ExitCodes(), std::vector<pw::WPARAM>{7});
        // The mouse moving on afterwards no longer carries the bar.
        Input.MoveTo({To.X + 40, To.Y + 40});
        Input.Release({To.X + 40, To.Y + 40});
        testsupport::PumpUntilIdle();
        EXPECT_EQ(ScreenRect(*Tools).Left, Where.Left);
        EXPECT_EQ(ScreenRect(*Tools).Top, Where.Top);
    }
}

// Another window taking the mouse ends the drag at once: the bar held over the menu bar's site
// does not dock when the docking wait runs out, and the keys reach the focused edit again.
TEST_F(BarMoveTest, AnotherWindowTakingTheMouseEndsTheDragAtOnce) {
    auto& Edit = Form->Own<pf::TEdit>();
    Edit.SetParent(Form);
    Edit.SetBounds(10, 200, 100, 20);
    std::vector<std::uint16_t> Downs;
    Edit.OnKeyDown = [&](pc::TObject*, std::uint16_t& Key, pf::TShiftState) {
        Downs.push_back(Key);
    };
    FloatByDrag();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    pw::SetFocus(Edit.Handle());
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_B, "b");
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Downs, (std::vector<std::uint16_t>{'B'}));
    const pg::TPoint Over = Window(*Bar).ClientToScreen({300, Window(*Bar).ClientHeight() / 2});
    Input.Press(Caption());
    Input.MoveTo({Over.X, Over.Y + 40});
    Input.MoveTo(Over);
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->Bars()->Moving(), nullptr);
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    ASSERT_EQ(pw::GetFocus(), Edit.Handle());

    pw::SetCapture(Edit.Handle());
    EXPECT_EQ(Manager->Bars()->Moving(), nullptr) << "the drag outlived its capture";
    testsupport::PumpUntilIdle();
    Wait(Manager->WaitForDockingTime() + 1);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), dsNone) << "docked after the drag lost the mouse";
    Input.Key(Qt::Key_A, "a");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Downs, (std::vector<std::uint16_t>{'B', 'A'})) << "the key went to the lost drag";
    pw::ReleaseCapture();
    Input.Release(Over);
    testsupport::PumpUntilIdle();
}

// Something a toolbar drag holds freed during the drag: docked or floating, by the program's
// docking check or by a timer.
struct GoingCase {
    const char* Name;
    bool Floating;
    bool ByTimer;
};
constexpr GoingCase GoingCases[] = {{"docked, by the docking check", false, false},
                                    {"floating, by the docking check", true, false},
                                    {"docked, by a timer", false, true},
                                    {"floating, by a timer", true, true}};

// The dragged toolbar deleted during the drag, by the program's docking check or by a timer,
// docked or floating, takes the drag with it: the mouse, the hooks and the manager's dragging
// flag are given back, and the moves and the release that follow reach no drag.
TEST_F(BarMoveTest, TheDraggedToolbarGoingEndsTheDrag) {
    for (const GoingCase& C : GoingCases) {
        SCOPED_TRACE(C.Name);
        if (!Tools) {
            MakeToolbar();
            for (int I = 0; I < 3; ++I)
                Button(Tools->ItemLinks(), "B" + std::to_string(I + 1));
            Tools->SetVisible(true);
            testsupport::PumpUntilIdle();
        }
        if (C.Floating) FloatByDrag();
        ASSERT_EQ(Tools->DockingStyle(), C.Floating ? dsNone : dsTop);
        const auto DeleteTools = [this] {
            TdxBar* Going = Tools;
            Tools = nullptr;
            Manager->Bars()->Delete(Going->Index());
        };
        bool Deleted = false;
        Manager->OnDocking = [&](TdxBar*, TdxBarDockingStyle, TdxDockControl*, bool&) {
            if (C.ByTimer || Deleted || Manager->Bars()->Moving() == nullptr) return;
            Deleted = true;
            DeleteTools();
        };
        const pg::TPoint From = C.Floating ? Caption() : Handle();
        Input.MoveTo(From);
        Input.Press(From);
        if (C.ByTimer) {
            Input.MoveTo({From.X + 30, From.Y + 15});
            testsupport::PumpUntilIdle();
            ASSERT_NE(Manager->Bars()->Moving(), nullptr);
            After(10, [&] {
                Deleted = true;
                DeleteTools();
            });
            Wait(20);
        }
        Input.MoveTo({From.X + 60, From.Y + 120});
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Deleted);
        EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
        EXPECT_FALSE(Manager->IsDragging());
        EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
        Input.MoveTo({From.X + 90, From.Y + 150});
        Wait(Manager->WaitForDockingTime() + 1);
        Input.Release({From.X + 90, From.Y + 150});
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
        Manager->OnDocking = nullptr;
    }
}

// A hook set before the drag may free the dragged toolbar as the drag passes it a move or a key:
// the drag ends and goes inside its own hook, touching nothing of itself afterwards, and gives
// back the mouse and the dragging flag; what follows reaches no drag.
TEST_F(BarMoveTest, AnEarlierHookFreeingTheToolbarEndsTheDragInsideItsHook) {
    for (const int Kind : {pw::WH_MOUSE, pw::WH_KEYBOARD}) {
        SCOPED_TRACE(Kind == pw::WH_MOUSE ? "a move" : "a key");
        if (!Tools) {
            MakeToolbar();
            for (int I = 0; I < 3; ++I)
                Button(Tools->ItemLinks(), "B" + std::to_string(I + 1));
            Tools->SetVisible(true);
            testsupport::PumpUntilIdle();
        }
        ASSERT_EQ(Tools->DockingStyle(), dsTop);
        bool Deleted = false;
        const pw::HHOOK Hook = pw::SetWindowsHookEx(Kind, [&](int Code, pw::WPARAM, pw::LPARAM) {
            if (Code == pw::HC_ACTION && !Deleted && Tools && Manager->Bars()->Moving()) {
                Deleted = true;
                TdxBar* Going = Tools;
                Tools = nullptr;
                Manager->Bars()->Delete(Going->Index());
            }
            return pw::LRESULT{0};
        });
        const pg::TPoint From = Handle();
        Input.MoveTo(From);
        Input.Press(From);
        testsupport::PumpUntilIdle();
        ASSERT_NE(Manager->Bars()->Moving(), nullptr);
        ASSERT_FALSE(Deleted);
        if (Kind == pw::WH_MOUSE)
            Input.MoveTo({From.X + 30, From.Y + 15});
        else
            Input.Key(Qt::Key_A, "a");
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Deleted);
        EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
        EXPECT_FALSE(Manager->IsDragging());
        EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
        Input.MoveTo({From.X + 60, From.Y + 120});
        Input.Release({From.X + 60, From.Y + 120});
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
        pw::UnhookWindowsHookEx(Hook);
    }
}

// The dragged toolbar's window destroyed during the drag (the bar is hidden then) ends the drag.
TEST_F(BarMoveTest, TheDraggedToolbarsWindowGoingEndsTheDrag) {
    for (const bool Floating : {false, true}) {
        SCOPED_TRACE(Floating ? "floating" : "docked");
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        if (Floating) FloatByDrag();
        ASSERT_EQ(Tools->DockingStyle(), Floating ? dsNone : dsTop);
        const pg::TPoint From = Floating ? Caption() : Handle();
        Input.MoveTo(From);
        Input.Press(From);
        Input.MoveTo({From.X + 30, From.Y + 15});
        testsupport::PumpUntilIdle();
        ASSERT_NE(Manager->Bars()->Moving(), nullptr);
        pw::DestroyWindow(Window(*Tools).Handle());
        testsupport::PumpUntilIdle();
        Input.MoveTo({From.X + 60, From.Y + 120});
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
        EXPECT_FALSE(Manager->IsDragging());
        EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
        Wait(Manager->WaitForDockingTime() + 1);
        Input.Release({From.X + 60, From.Y + 120});
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Tools->Visible());
        Tools->SetDockingStyle(dsTop);
    }
}

// The manager freed during a toolbar drag (by the docking check, a timer) takes the drag with
// it: the mouse is given back, and the moves and the release that follow reach nothing freed.
TEST_F(BarMoveTest, TheManagerGoingEndsTheToolbarDrag) {
    for (const GoingCase& C : GoingCases) {
        SCOPED_TRACE(C.Name);
        if (!Manager) {
            MakeOffice11MainMenu();
            MakeToolbar();
            for (int I = 0; I < 3; ++I)
                Button(Tools->ItemLinks(), "B" + std::to_string(I + 1));
            Bar->SetVisible(true);
            Tools->SetVisible(true);
            testsupport::PumpUntilIdle();
        }
        if (C.Floating) FloatByDrag();
        ASSERT_EQ(Tools->DockingStyle(), C.Floating ? dsNone : dsTop);
        const auto FreeManager = [this] {
            Form->FreeComponent(*Manager);
            Manager = nullptr;
            Bar = nullptr;
            Tools = nullptr;
        };
        // The handler goes with the manager it frees: what it calls lives outside it.
        Manager->OnDocking = [&](TdxBar*, TdxBarDockingStyle, TdxDockControl*, bool&) {
            if (!C.ByTimer && Manager && Manager->Bars()->Moving()) FreeManager();
        };
        const pg::TPoint From = C.Floating ? Caption() : Handle();
        Input.MoveTo(From);
        Input.Press(From);
        if (C.ByTimer) {
            Input.MoveTo({From.X + 30, From.Y + 15});
            testsupport::PumpUntilIdle();
            ASSERT_NE(Manager->Bars()->Moving(), nullptr);
            After(10, FreeManager);
            Wait(20);
        }
        Input.MoveTo({From.X + 60, From.Y + 120});
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Manager, nullptr);
        EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
        Input.MoveTo({From.X + 90, From.Y + 150});
        Wait(200);
        Input.Release({From.X + 90, From.Y + 150});
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    }
}

TEST_F(BarMoveTest, DoubleClicksFloatTheDockedBarAndDockItAgainInItsRow) {
    // The docked handle floats it where it floated last.
    Tools->SetFloatLeft(200);
    Tools->SetFloatTop(400);
    Input.Click(Handle());
    Input.Click(Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    EXPECT_EQ(ScreenRect(*Tools).Left, 200);
    EXPECT_EQ(ScreenRect(*Tools).Top, 400);
    EXPECT_EQ(Top().RowCount(), 1);
    // The caption docks it in the row it left.
    Input.Click(Caption());
    Input.Click(Caption());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->DockingStyle(), dsTop);
    EXPECT_EQ(RowOf(*Tools), 1);
    EXPECT_EQ(RowOf(*Bar), 0);
}

// Customizing moves bars as the user likes: the drag area's double click still floats and docks.
TEST_F(BarMoveTest, DoubleClicksOnTheDragAreaWorkWhileCustomizing) {
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Manager->IsCustomizing());
    Input.Click(Handle());
    Input.Click(Handle());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), dsNone);
    Manager->Customizing(false);
    testsupport::PumpUntilIdle();
}

// A double click moves the bar only where its manager lets it go: a docked bar that may not
// float stays in its row, a floating one that may not go back to its side stays floating.
TEST_F(BarMoveTest, ADoubleClickLeavesTheBarWhereTheManagerRefusesTheMove) {
    struct Case {
        const char* Name;
        bool Floating;
        TdxBarDockingStyle Refused;
    };
    for (const Case& C : {Case{"docked, may not float", false, dsNone},
                          Case{"floating, may not dock on top", true, dsTop}}) {
        SCOPED_TRACE(C.Name);
        Tools->SetNotDocking(0);
        if (C.Floating) FloatByDrag();
        ASSERT_EQ(Tools->DockingStyle(), C.Floating ? dsNone : dsTop);
        Tools->SetNotDocking(dxDockingStyleBit(C.Refused));
        const pg::TPoint At = C.Floating ? Caption() : Handle();
        Input.Click(At);
        Input.Click(At);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Tools->DockingStyle(), C.Floating ? dsNone : dsTop);
        EXPECT_TRUE(Tools->Visible());
    }
}

// A bar floated from a site placed on the form goes back to that site, not to the form's own
// site of that side.
TEST_F(BarMoveTest, DoubleClicksDockTheBarBackOnThePlacedSiteItLeft) {
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    Site.SetAlign(pf::alBottom);
    Tools->SetDockControl(&Site);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Window(*Tools).DockSite(), &Site);
    Input.Click(Handle());
    Input.Click(Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    Input.Click(Caption());
    Input.Click(Caption());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockControl(), &Site);
    EXPECT_EQ(Window(*Tools).DockSite(), &Site);
}

// A bar that has only ever floated has no row to go back to: its caption docks it in a row of
// its own under the others, not above the main menu.
TEST_F(BarMoveTest, ADoubleClickDocksANeverDockedBarInANewRowUnderTheOthers) {
    TdxBar& Palette = *Manager->Bars()->Add();
    Palette.SetCaption("Palette");
    Palette.SetDockingStyle(dsNone);
    Palette.SetFloatLeft(300);
    Palette.SetFloatTop(400);
    Palette.SetFloatClientWidth(200);
    for (const char* Caption : {"P1", "P2"})
        Button(Palette.ItemLinks(), Caption);
    Palette.SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Palette.DockingStyle(), dsNone);
    ASSERT_EQ(Top().RowCount(), 2);
    const int ToolsBottom = ScreenRect(*Tools).Bottom;
    Input.Click(Caption(&Palette));
    Input.Click(Caption(&Palette));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Palette.DockingStyle(), dsTop);
    EXPECT_EQ(Top().RowCount(), 3);
    EXPECT_EQ(RowOf(*Bar), 0);
    EXPECT_EQ(RowOf(*Tools), 1);
    EXPECT_EQ(RowOf(Palette), 2);
    EXPECT_EQ(ScreenRect(*Tools).Bottom, ToolsBottom);
    EXPECT_GE(ScreenRect(Palette).Top, ToolsBottom);
    EXPECT_EQ(ScreenRect(Palette).Left, TopSiteBottomLeft().X);
}

// On a bar of two buttons the caption's quick-customise mark stands before the close button
// and reaches to 7 pixels from the caption's left: a point 8 pixels in is on the mark and takes
// the mark's clicks; a double click on the caption left of it docks the bar.
TEST_F(BarMoveTest, ANarrowFloatingBarDocksByTheCaptionLeftOfItsMark) {
    for (int I = 7; I > 1; --I)
        Tools->ItemLinks().Delete(I);
    Tools->SetFloatLeft(200);
    Tools->SetFloatTop(400);
    Input.Click(Handle());
    Input.Click(Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    TdxBarControl& W = Window(*Tools);
    const pg::TRect C = W.GetCaptionRect();
    ASSERT_TRUE(W.HasCaptionMark());
    EXPECT_TRUE(pg::PtInRect(W.GetMarkWindowRect(), {C.Left + 8, (C.Top + C.Bottom) / 2}));
    Input.MoveTo(Caption());
    EXPECT_EQ(W.HitTestCode(), pw::HTCLIENT);
    const pg::TPoint Free = W.WindowToScreen({C.Left + 3, (C.Top + C.Bottom) / 2});
    Input.MoveTo(Free);
    EXPECT_EQ(W.HitTestCode(), 2);
    Input.Click(Free);
    Input.Click(Free);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), dsTop);
}

TEST_F(BarMoveTest, TheCloseButtonHidesTheFloatingBar) {
    FloatByDrag();
    TdxBarControl& W = Window(*Tools);
    const pg::TPoint At = CloseButtonCentre();
    Input.MoveTo(At);
    EXPECT_EQ(W.CloseButtonState(), 1);
    // The press holds the button until it goes up: what the user does meanwhile comes in
    // while it is held.
    std::vector<int> States;
    After(10, [&] {
        States.push_back(W.CloseButtonState());
        // Off the button it comes up again; back on it, it is held.
        Input.MoveTo({At.X + 40, At.Y + 40});
    });
    After(20, [&] {
        States.push_back(W.CloseButtonState());
        Input.MoveTo(At);
    });
    After(30, [&] {
        States.push_back(W.CloseButtonState());
        Input.Release(At);
    });
    Input.Press(At);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(States, (std::vector<int>{2, 1, 2}));
    EXPECT_FALSE(Tools->Visible());
    EXPECT_EQ(Tools->Control(), nullptr);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

// The press on the close button is held by its own loop until the button goes up: another
// window taking the mouse meanwhile does not end it, and the release alone decides. The
// application's end ends it with the bar kept.
TEST_F(BarMoveTest, TheCloseButtonsPressLastsUntilTheButtonGoesUp) {
    struct Case {
        const char* Name;
        bool CaptureTaken;
        bool Quit;
        bool ReleasedOver;
        bool Closes;
    };
    const Case Cases[] = {{"released over it", false, false, true, true},
                          {"released off it", false, false, false, false},
                          {"the mouse taken meanwhile", true, false, true, true},
                          {"the application ending", false, true, true, false}};
    // Floating bars stay while another window is active.
    Manager->SetHideFloatingBarsWhenInactive(false);
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(700, 600, 200, 100);
    Other.Show();
    FloatByDrag();
    testsupport::QuitRecorder Quits;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Quits.Clear();
        Tools->SetVisible(true);
        // Each press its own, not a double click.
        Wait(static_cast<int>(pw::GetDoubleClickTime()) + 1);
        TdxBarControl& W = Window(*Tools);
        const pg::TPoint At = CloseButtonCentre();
        const pg::TPoint Off{At.X + 40, At.Y + 40};
        After(10, [&] {
            if (C.CaptureTaken) pw::SetCapture(Other.Handle());
            if (C.Quit) {
                pc::PostMessage(Form->Handle(), pw::WM_QUIT, 7, 0);
                return;
            }
            Input.MoveTo(C.ReleasedOver ? At : Off);
            Input.Release(C.ReleasedOver ? At : Off);
        });
        Input.MoveTo(At);
        Input.Press(At);
        if (C.Quit) {
            EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
            Input.MoveTo(Off);
            Input.Release(Off);
        }
        if (pw::GetCapture() != pw::NullHWnd) pw::ReleaseCapture();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Tools->Visible(), !C.Closes);
        if (!C.Closes) {
            EXPECT_EQ(W.CloseButtonState(), 0);
        }
        // The button's loop ended on the quit, which went on to the loop outside.
        EXPECT_EQ(Quits.ExitCodes(),
                  (C.Quit ? std::vector<pw::WPARAM>{7, 7} : std::vector<pw::WPARAM>{}));
    }
}

// Where floating bars stay while the user works elsewhere, a press on the close button brings
// the form back first; the closing is the manager's OnBarClose.
TEST_F(BarMoveTest, TheCloseButtonActivatesTheFormAndTellsTheManager) {
    Manager->SetHideFloatingBarsWhenInactive(false);
    FloatByDrag();
    std::vector<TdxBar*> Closed;
    Manager->OnBarClose = [&](TdxBarManager*, TdxBar* B) { Closed.push_back(B); };
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(700, 600, 200, 100);
    Other.Show();
    Input.ActivateWindow(Other.Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetActiveWindow(), Other.Handle());
    const pg::TPoint At = CloseButtonCentre();
    Input.MoveTo(At);
    pw::HWND ActiveWhileHeld = pw::NullHWnd;
    std::size_t ClosedWhileHeld = 99;
    After(10, [&] {
        ActiveWhileHeld = pw::GetActiveWindow();
        ClosedWhileHeld = Closed.size();
        Input.Release(At);
    });
    Input.Press(At);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ActiveWhileHeld, Form->Handle());
    EXPECT_EQ(ClosedWhileHeld, 0u);
    EXPECT_FALSE(Tools->Visible());
    EXPECT_EQ(Closed, std::vector<TdxBar*>{Tools});
}

// A form the designer edits, and a designer that counts the changes it hears of.
class TDesignedForm : public pf::TForm {
public:
    using pc::TComponent::SetDesigning;
    using pf::TForm::TForm;
};

class TCountingDesigner : public TdxBarDesigner {
public:
    void SelectComponent(TdxBarManager&, pc::TPersistent*) override {}
    pc::TPersistent* SelectedComponent(TdxBarManager&) override { return nullptr; }
    bool CanAddComponent(TdxBarManager&) override { return true; }
    bool CanDeleteComponent(TdxBarManager&, pc::TPersistent*) override { return true; }
    bool DeleteComponent(TdxBarManager&, pc::TComponent*) override { return false; }
    void Modified(TdxBarManager&) override { ++Changes; }
    int Changes = 0;
};

// While a form is designed, closing one of its floating bars with the close button changes the
// design: the designer hears of it, so that the form is saved with the bar hidden.
TEST_F(BarMoveTest, ClosingAFloatingBarOfADesignedFormTellsTheDesigner) {
    TCountingDesigner Designer;
    struct Installed {
        TdxBarDesigner* Previous;
        ~Installed() { SetdxBarDesigner(Previous); }
    } Guard{SetdxBarDesigner(&Designer)};
    auto& Design = FRoot->Own<TDesignedForm>();
    Design.SetDesigning(true);
    Design.SetBounds(100, 350, 300, 200);
    auto& DesignManager = Design.Own<TdxBarManager>();
    ASSERT_TRUE(DesignManager.IsDesigning());
    TdxBar& Floating = *DesignManager.Bars()->Add();
    Floating.SetCaption("Floating");
    Floating.SetFloatLeft(600);
    Floating.SetFloatTop(400);
    Floating.SetDockingStyle(dsNone);
    auto& Command = Design.Own<TdxBarButton>();
    Command.SetCaption("Command");
    Floating.ItemLinks().Add(&Command);
    Design.Show();
    Floating.SetVisible(true);
    testsupport::PumpUntilIdle();
    TdxBarControl& W = Window(Floating);
    ASSERT_EQ(W.DockingStyle(), dsNone);
    const pg::TRect Close = W.GetCloseButtonRect();
    const pg::TPoint At =
        W.WindowToScreen({(Close.Left + Close.Right) / 2, (Close.Top + Close.Bottom) / 2});
    const int Before = Designer.Changes;
    Input.MoveTo(At);
    After(10, [&] { Input.Release(At); });
    Input.Press(At);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Floating.Visible());
    EXPECT_GT(Designer.Changes, Before);
}

// While a form is designed, a dock site that is hidden still takes a bar dragged over it.
TEST_F(BarMoveTest, WhileAFormIsDesignedAHiddenDockSiteStillTakesADraggedBar) {
    auto& Design = FRoot->Own<TDesignedForm>();
    Design.SetDesigning(true);
    Design.SetBounds(100, 100, 400, 300);
    auto& DesignManager = Design.Own<TdxBarManager>();
    ASSERT_TRUE(DesignManager.IsDesigning());
    TdxBar& Docked = *DesignManager.Bars()->Add();
    Docked.SetCaption("Docked");
    Docked.SetDockingStyle(dsTop);
    for (const char* Caption : {"First", "Second"}) {
        auto& Command = Design.Own<TdxBarButton>();
        Command.SetCaption(Caption);
        Docked.ItemLinks().Add(&Command);
    }
    // A site placed across the middle of the form, hidden.
    auto& Site = Design.Own<TdxBarDockControl>();
    Site.SetBarManager(&DesignManager);
    Site.SetParent(&Design);
    Site.SetAlign(pf::alNone);
    Site.SetBounds(0, 150, 300, 30);
    Site.SetVisible(false);
    Design.Show();
    Docked.SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_FALSE(Site.Visible());
    ASSERT_EQ(Docked.DockingStyle(), dsTop);
    TdxBarControl& W = Window(Docked);
    const pg::TPoint From = W.WindowToScreen({3, W.Height() / 2});
    const pg::TPoint Over = Site.ClientToScreen({Site.ClientWidth() / 2, 1});
    Input.MoveTo(From);
    Input.Press(From);
    ASSERT_NE(DesignManager.Bars()->Moving(), nullptr);
    Input.MoveTo({Over.X, Over.Y + 60});
    Input.MoveTo(Over);
    Wait(DesignManager.WaitForDockingTime() + 1);
    Input.Release(Over);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Docked.DockControl(), &Site);
}

// An open menu closes when the row under it goes: it would hang where its entry no longer is.
TEST_F(BarMoveTest, AnOpenMenuClosesWhenTheTopSiteChangesItsSize) {
    TdxBarSubItem& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    Button(File.ItemLinks(), "&Open");
    ClickEntry(Bar->ItemLinks(), 0);
    ASSERT_NE(MenuOf(File), nullptr);
    const int Height = Top().Height();
    // The program hides the toolbar while the menu is open (a command's timer, say).
    Tools->SetVisible(false);
    testsupport::PumpUntilIdle();
    ASSERT_LT(Top().Height(), Height);
    EXPECT_EQ(MenuOf(File), nullptr);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// A pop-up menu closes too: the form's layout changed under it.
TEST_F(BarMoveTest, AnOpenPopupMenuClosesWhenTheTopSiteChangesItsSize) {
    auto& Popup = Form->Own<TdxBarPopupMenu>();
    Button(Popup.ItemLinks(), "&Open");
    Popup.ReturnAtOnce = true;
    Popup.Popup(300, 200);
    testsupport::PumpUntilIdle();
    ASSERT_NE(Popup.GetSubMenuControl(), nullptr);
    const int Height = Top().Height();
    Tools->SetVisible(false);
    testsupport::PumpUntilIdle();
    ASSERT_LT(Top().Height(), Height);
    EXPECT_EQ(Popup.GetSubMenuControl(), nullptr);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// A placed site that changes its size leaves open the menu of a bar on the form's own sites;
// the form's own top site changing its size closes the menu of a bar on the placed site.
TEST_F(BarMoveTest, APlacedSiteChangingItsSizeLeavesTheMenuOfABarOnTheFormsSitesOpen) {
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    Site.SetAlign(pf::alBottom);
    TdxBar& Placed = *Manager->Bars()->Add();
    Placed.SetCaption("Placed");
    TdxBarSubItem& Tools2 = Sub(Placed.ItemLinks(), "&Tools");
    Button(Tools2.ItemLinks(), "&Options");
    Placed.SetDockControl(&Site);
    Placed.SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_GT(Site.Height(), 0);

    TdxBarSubItem& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    Button(File.ItemLinks(), "&Open");
    ClickEntry(Bar->ItemLinks(), 0);
    ASSERT_NE(MenuOf(File), nullptr);
    // The program hides the placed site's bar while the menu is open.
    Placed.SetVisible(false);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Site.Height(), 0);
    EXPECT_NE(MenuOf(File), nullptr) << "the menu bar stands on the form's own top site";
    if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl()) Active->HideAll();
    testsupport::PumpUntilIdle();

    Placed.SetVisible(true);
    testsupport::PumpUntilIdle();
    ClickEntry(Placed.ItemLinks(), 0);
    ASSERT_NE(MenuOf(Tools2), nullptr);
    const int Height = Top().Height();
    Tools->SetVisible(false);
    testsupport::PumpUntilIdle();
    ASSERT_LT(Top().Height(), Height);
    EXPECT_EQ(MenuOf(Tools2), nullptr);
}

// The placed site a toolbar is being dragged from is freed by a timer during the drag: the bar
// stays shown, the drag ends or goes on safely, and the bar lands on a site of its form or floats.
TEST_F(BarMoveTest, ThePlacedSiteADraggedBarCameFromGoingDuringTheDrag) {
    auto* Site = &Form->Own<TdxBarDockControl>();
    Site->SetBarManager(Manager);
    Site->SetParent(Form);
    Site->SetAlign(pf::alBottom);
    Tools->SetDockControl(Site);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Window(*Tools).DockSite(), Site);
    const pg::TPoint From = Handle();
    Input.MoveTo(From);
    Input.Press(From);
    Input.MoveTo({From.X + 30, From.Y - 15});
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->Bars()->Moving(), nullptr);
    After(10, [&] {
        Form->FreeComponent(*Site);
        Site = nullptr;
    });
    Wait(20);
    Input.MoveTo({From.X + 60, From.Y - 60});
    Wait(Manager->WaitForDockingTime() + 1);
    Input.Release({From.X + 60, From.Y - 60});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Site, nullptr);
    EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
    EXPECT_FALSE(Manager->IsDragging());
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    ASSERT_NE(Tools->Control(), nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(Window(*Tools).Handle()));
    EXPECT_EQ(Tools->DockControl(), nullptr);
}

// A floating toolbar dragged by its caption to the form's left edge docks on the left site,
// upright, once the docking wait is over.
TEST_F(BarMoveTest, AFloatingBarDraggedToTheLeftEdgeDocksOnTheLeftSite) {
    FloatByDrag();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    const pg::TPoint Start = Caption();
    const pg::TPoint Edge = Form->ClientToScreen({10, 150});
    Input.Press(Start);
    Input.MoveTo({(Start.X + Edge.X) / 2, (Start.Y + Edge.Y) / 2});
    Input.MoveTo(Edge);
    Wait(Manager->WaitForDockingTime() + 1);
    Input.Release(Edge);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), dsLeft);
    ASSERT_NE(Tools->Control(), nullptr);
    EXPECT_GT(Window(*Tools).Height(), Window(*Tools).Width());
    TdxDockControl& Left = *Manager->Bars()->DockControls(dsLeft);
    EXPECT_EQ(Window(*Tools).DockSite(), &Left);
    EXPECT_EQ(Left.Width(), Window(*Tools).Width());
}

// A placed site that does not allow docking takes no bar: a floating toolbar dragged over it
// stays floating; allowed again, the site takes it.
TEST_F(BarMoveTest, APlacedSiteThatDoesNotAllowDockingTakesNoBar) {
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    Site.SetAlign(pf::alNone);
    Site.SetBounds(100, 150, 400, 40);
    TdxBar& Placed = *Manager->Bars()->Add();
    Placed.SetCaption("Placed");
    Button(Placed.ItemLinks(), "P1");
    Placed.SetDockControl(&Site);
    Placed.SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_GT(Site.Height(), 0);
    FloatByDrag();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    for (const bool Allowed : {false, true}) {
        SCOPED_TRACE(Allowed ? "allowed" : "not allowed");
        Site.AllowDocking = Allowed;
        // Off the form first, away from the site.
        if (Allowed) DragCaptionBy(300, 0);
        ASSERT_EQ(Tools->DockingStyle(), dsNone);
        const pg::TPoint Start = Caption();
        const pg::TPoint Over = Site.ClientToScreen({300, Site.ClientHeight() / 2});
        Input.Press(Start);
        Input.MoveTo({(Start.X + Over.X) / 2, (Start.Y + Over.Y) / 2});
        Input.MoveTo(Over);
        Wait(Manager->WaitForDockingTime() + 1);
        Input.Release(Over);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Tools->DockControl(), Allowed ? &Site : nullptr);
        if (!Allowed) {
            EXPECT_EQ(Tools->DockingStyle(), dsNone);
        }
    }
}

// A toolbar hidden while it stood on a placed site that is freed afterwards forgets the site:
// shown again, it comes back on its form, not on the site that went.
TEST_F(BarMoveTest, ABarHiddenOnAPlacedSiteThatWentComesBackOnItsForm) {
    auto* Site = &Form->Own<TdxBarDockControl>();
    Site->SetBarManager(Manager);
    Site->SetParent(Form);
    Site->SetAlign(pf::alBottom);
    Tools->SetDockControl(Site);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Window(*Tools).DockSite(), Site);
    Tools->SetVisible(false);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->DockedDockControl(), Site);
    Form->FreeComponent(*Site);
    Site = nullptr;
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockedDockControl(), nullptr);
    EXPECT_EQ(Tools->DockControl(), nullptr);
    EXPECT_FALSE(Tools->Visible());
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_NE(Tools->Control(), nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(Window(*Tools).Handle()));
    TdxDockControl* Now = Window(*Tools).DockSite();
    bool OnAnAutomaticSite = false;
    for (TdxBarDockingStyle Side : {dsLeft, dsTop, dsRight, dsBottom})
        OnAnAutomaticSite |= Now == Manager->Bars()->DockControls(Side);
    EXPECT_TRUE(Now == nullptr || OnAnAutomaticSite);
}

// The placed site of a bar whose menu is open is freed by a timer: the menu closes, the bar
// comes back on its form's own site, and its menu opens and runs again.
TEST_F(BarMoveTest, APlacedSiteFreedWhileItsBarsMenuIsOpenLeavesTheBarWorking) {
    auto* Site = &Form->Own<TdxBarDockControl>();
    Site->SetBarManager(Manager);
    Site->SetParent(Form);
    Site->SetAlign(pf::alBottom);
    TdxBar& Placed = *Manager->Bars()->Add();
    Placed.SetCaption("Placed");
    TdxBarSubItem& Extra = Sub(Placed.ItemLinks(), "&Extra");
    int Runs = 0;
    Button(Extra.ItemLinks(), "&Run").OnClick = [&](pc::TObject*) { ++Runs; };
    Placed.SetDockControl(Site);
    Placed.SetVisible(true);
    testsupport::PumpUntilIdle();
    ClickEntry(Placed.ItemLinks(), 0);
    ASSERT_NE(MenuOf(Extra), nullptr);
    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
        Form->FreeComponent(*Site);
        Site = nullptr;
    }));
    EXPECT_EQ(MenuOf(Extra), nullptr);
    ASSERT_NE(Placed.Control(), nullptr);
    EXPECT_EQ(Placed.DockControl(), nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(Window(Placed).Handle()));
    ClickEntry(Placed.ItemLinks(), 0);
    ASSERT_NE(MenuOf(Extra), nullptr);
    ClickEntry(Extra.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// The user holds a toolbar button down when a timer hides another toolbar of the site, which
// changes the site's size: the held button still clicks when the user lets go over it.
TEST_F(BarMoveTest, AButtonHeldWhileTheSiteChangesItsSizeStillClicks) {
    TdxBar& Extra = *Manager->Bars()->Add();
    Extra.SetCaption("Extra");
    Extra.SetDockingStyle(dsTop);
    Extra.SetRow(2);
    Button(Extra.ItemLinks(), "E1");
    Extra.SetDockedTop(200);
    Extra.SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(RowOf(Extra), 2);
    int Runs = 0;
    Tools->ItemLinks().Items(0)->Item()->OnClick = [&](pc::TObject*) { ++Runs; };
    const pg::TPoint At = CentreOf(Tools->ItemLinks(), 0);
    Input.MoveTo(At);
    Input.Press(At);
    testsupport::PumpUntilIdle();
    const int Height = Top().Height();
    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Extra.SetVisible(false); }));
    ASSERT_LT(Top().Height(), Height);
    const pg::TPoint Now = CentreOf(Tools->ItemLinks(), 0);
    ASSERT_EQ(Now, At) << "the held button stays where it was";
    Input.Release(At);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
}

// Dragged along its row by the handle, a docked bar takes its neighbour's place only once the
// cursor is its own length past the neighbour's start.
TEST_F(BarMoveTest, ABarDraggedAlongItsRowPassesItsNeighbourAfterItsOwnLength) {
    TdxBar& More = *Manager->Bars()->Add();
    More.SetCaption("More");
    More.SetDockingStyle(dsTop);
    More.SetRow(1);
    More.SetDockedLeft(400);
    More.SetDockedTop(Window(*Tools).Top());
    for (const char* Caption : {"M1", "M2"})
        Button(More.ItemLinks(), Caption);
    More.SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(RowOf(More), 1);
    auto Order = [&] {
        const TdxDockRow& Row = *Top().Rows(1);
        std::vector<std::string> Result;
        for (int I = 0; I < Row.ColCount(); ++I)
            Result.push_back(Row.Col(I)->BarControl->Bar()->Caption());
        return Result;
    };
    ASSERT_EQ(Order(), (std::vector<std::string>{"ToolBar", "More"}));
    const int Length = Window(*Tools).Width();
    // High on the handle: the row's upper band joins the row (lower down the cursor would
    // open a new row, or join the next).
    const pg::TPoint From = Window(*Tools).WindowToScreen({3, 4});
    const int MoreLeft = ScreenRect(More).Left;
    Input.Press(From);
    Input.MoveTo({MoreLeft + 5, From.Y});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Order(), (std::vector<std::string>{"ToolBar", "More"})) << "just past its start";
    Input.MoveTo({MoreLeft + Length + 5, From.Y});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Order(), (std::vector<std::string>{"More", "ToolBar"}));
    Input.Release({MoreLeft + Length + 5, From.Y});
    testsupport::PumpUntilIdle();
    EXPECT_LT(ScreenRect(More).Left, ScreenRect(*Tools).Left);
}

// Dropped further along its row, a docked bar lands where the cursor held it, and its place in
// the row is the window's own.
TEST_F(BarMoveTest, ABarDroppedAlongItsRowLandsWhereTheCursorHeldIt) {
    const pw::TRect Before = ScreenRect(*Tools);
    const pg::TPoint From = Window(*Tools).WindowToScreen({3, 4});
    const pg::TPoint To{From.X + 100, From.Y};
    Input.Press(From);
    Input.MoveTo({From.X + 50, From.Y});
    Input.MoveTo(To);
    Input.Release(To);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(RowOf(*Tools), 1);
    EXPECT_EQ(ScreenRect(*Tools).Left, Before.Left + 100);
    EXPECT_EQ(ScreenRect(*Tools).Top, Before.Top);
    const TdxDockCol* Col = Top().FindCol(Tools->Control());
    ASSERT_NE(Col, nullptr);
    EXPECT_EQ(Col->Pos, Top().ScreenToClient({ScreenRect(*Tools).Left, ScreenRect(*Tools).Top}));
}

// Outside a drag a bar is held where the last drag held it, in the same proportion of its size
// in each style; before any drag, at its corner.
TEST_F(BarMoveTest, OutsideADragTheGrabOffsetKeepsTheLastDragsProportion) {
    TdxBarControl& W = Window(*Tools);
    EXPECT_EQ(W.GetGrabOffset(dsNone), (pg::TPoint{0, 0}));
    const pw::TRect R = ScreenRect(*Tools);
    const pg::TPoint From = Handle();
    Input.Press(From);
    Input.Release(From);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->Control(), &W);
    ASSERT_FALSE(W.Dragging());
    for (const TdxBarDockingStyle Style : {dsTop, dsNone, dsLeft}) {
        const pg::TSize Size = W.GetSizeForDockingStyle(Style, -1);
        EXPECT_EQ(W.GetGrabOffset(Style), (pg::TPoint{Size.cx * (From.X - R.Left) / R.Width(),
                                                      Size.cy * (From.Y - R.Top) / R.Height()}))
            << int(Style);
    }
}

// A floating bar placed off every monitor comes back to the edge of the work area under the
// cursor, on each axis it was off; a change of its size alone, after the monitors changed
// under it, brings it back as well.
TEST_F(BarMoveTest, AFloatingBarOffEveryMonitorComesBackToTheWorkAreasEdge) {
    FloatByDrag();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    TdxBarControl& W = Window(*Tools);
    Input.MoveTo({500, 400});
    testsupport::PumpUntilIdle();
    const int Width = W.Width(), Height = W.Height();
    struct Case {
        const char* Name;
        pg::TPoint To;
        pg::TPoint Expected;
    };
    const Case Cases[] = {
        {"left", {-2000, 300}, {0, 300}},
        {"right", {3000, 300}, {1024 - Width, 300}},
        {"below", {300, 2000}, {300, 728 - Height}},
        {"above and left", {-2000, -2000}, {0, 0}},
        {"on the screen", {300, 300}, {300, 300}},
    };
    const auto Flags = pw::SWP_NOSIZE | pw::SWP_NOZORDER | pw::SWP_NOACTIVATE;
    for (const Case& C : Cases) {
        pw::SetWindowPos(W.Handle(), pw::NullHWnd, C.To.X, C.To.Y, 0, 0, Flags);
        EXPECT_EQ(ScreenRect(*Tools).TopLeft(), C.Expected) << C.Name;
    }
    pw::SetMonitors({{{1024, 0, 2048, 768}, {1024, 0, 2048, 728}}});
    Input.MoveTo({1500, 400});
    testsupport::PumpUntilIdle();
    pw::SetWindowPos(W.Handle(), pw::NullHWnd, 0, 0, Width + 10, Height,
                     pw::SWP_NOMOVE | pw::SWP_NOZORDER | pw::SWP_NOACTIVATE);
    EXPECT_EQ(ScreenRect(*Tools).TopLeft(), (pg::TPoint{1024, 300}));
    EXPECT_EQ(ScreenRect(*Tools).Width(), Width + 10);
}

// A bar's window destroyed by someone else (the platform, a user closing it) hides the bar
// once the destruction is over; its neighbours stay.
TEST_F(BarMoveTest, ABarWhoseWindowIsDestroyedFromOutsideIsHidden) {
    for (const bool Floating : {true, false}) {
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        if (Floating) FloatByDrag();
        ASSERT_EQ(Tools->DockingStyle(), Floating ? dsNone : dsTop);
        pw::DestroyWindow(Window(*Tools).Handle());
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Tools->Visible()) << Floating;
        EXPECT_EQ(Tools->Control(), nullptr) << Floating;
        EXPECT_TRUE(Bar->Visible()) << Floating;
        EXPECT_NE(Bar->Control(), nullptr) << Floating;
        Tools->SetDockingStyle(dsTop);
    }
}

TEST_F(BarMoveTest, ReleasedOffTheCloseButtonTheBarStays) {
    FloatByDrag();
    TdxBarControl& W = Window(*Tools);
    const pg::TPoint At = CloseButtonCentre();
    After(10, [&] {
        Input.MoveTo({At.X + 40, At.Y + 40});
        Input.Release({At.X + 40, At.Y + 40});
    });
    Input.Press(At);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Tools->Visible());
    EXPECT_EQ(W.CloseButtonState(), 0);
}

TEST_F(BarMoveTest, SizingByTheLeftEdgeChangesTheWidthAndTheHeightFollows) {
    // A bar that does not personalise keeps every button and wraps them.
    Tools->SetUseRecentItems(false);
    FloatByDrag();
    TdxBarControl& W = Window(*Tools);
    const pw::TRect Before = ScreenRect(*Tools);
    const pg::TPoint Edge{Before.Left, (Before.Top + Before.Bottom) / 2};
    Input.Press(Edge);
    Input.MoveTo({Edge.X + Before.Width() / 2, Edge.Y});
    Input.Release({Edge.X + Before.Width() / 2, Edge.Y});
    testsupport::PumpUntilIdle();
    const pw::TRect After = ScreenRect(*Tools);
    EXPECT_EQ(After.Right, Before.Right);
    EXPECT_EQ(After.Top, Before.Top);
    EXPECT_LT(After.Width(), Before.Width());
    EXPECT_GT(After.Height(), Before.Height()) << "the items wrap into more lines";
    // The height is what the items need at that width.
    const pg::TSize Client = W.CalcSizeForLimit(dsNone, W.ClientWidth());
    EXPECT_EQ(W.ClientHeight(), Client.cy);
    EXPECT_EQ(Tools->FloatClientWidth(), W.ClientWidth());
}

// Sized by its bottom edge, the height decides: the bar narrows to the width whose lines fill
// it, its top and left edges staying.
TEST_F(BarMoveTest, SizingByTheBottomEdgeChangesTheHeightAndTheWidthFollows) {
    Tools->SetUseRecentItems(false);
    FloatByDrag();
    TdxBarControl& W = Window(*Tools);
    const pw::TRect Before = ScreenRect(*Tools);
    const int Line = W.ClientHeight();
    const pg::TPoint Edge{(Before.Left + Before.Right) / 2, Before.Bottom - 1};
    const pg::TPoint To{Edge.X, Edge.Y + 2 * Line + Line / 2};
    Input.Press(Edge);
    Input.MoveTo({Edge.X, Edge.Y + Line});
    Input.MoveTo(To);
    Input.Release(To);
    testsupport::PumpUntilIdle();
    const pw::TRect After = ScreenRect(*Tools);
    EXPECT_EQ(After.Top, Before.Top);
    EXPECT_EQ(After.Left, Before.Left);
    EXPECT_LT(After.Width(), Before.Width());
    EXPECT_GT(After.Height(), Before.Height()) << "the items wrap into more lines";
    EXPECT_LE(After.Bottom, To.Y + 1);
    const pg::TSize Client = W.CalcSizeForLimit(dsNone, W.ClientWidth());
    EXPECT_EQ(W.ClientHeight(), Client.cy);
    // One pixel narrower would need another line.
    EXPECT_GT(W.CalcSizeForLimit(dsNone, W.ClientWidth() - 1).cy, Client.cy);
}

// Sized by its top edge far above the screen, a floating bar's top stops at -15: the
// rectangle moves down instead.
TEST_F(BarMoveTest, SizingByTheTopEdgeAboveTheScreenStopsTheTopAt15Above) {
    Tools->SetUseRecentItems(false);
    FloatByDrag();
    TdxBarControl& W = Window(*Tools);
    pw::SetWindowPos(W.Handle(), pw::NullHWnd, 300, 0, 0, 0,
                     pw::SWP_NOSIZE | pw::SWP_NOZORDER | pw::SWP_NOACTIVATE);
    const pw::TRect Before = ScreenRect(*Tools);
    ASSERT_EQ(Before.Top, 0);
    const pg::TPoint Edge{(Before.Left + Before.Right) / 2, Before.Top};
    Input.Press(Edge);
    Input.MoveTo({Edge.X, Edge.Y - 150});
    Input.MoveTo({Edge.X, Edge.Y - 300});
    Input.Release({Edge.X, Edge.Y - 300});
    testsupport::PumpUntilIdle();
    const pw::TRect After = ScreenRect(*Tools);
    EXPECT_GT(After.Height(), Before.Height());
    EXPECT_EQ(After.Top, -15);
}

// Over the drag handle of a bar that may dock the pointer is the size-all cursor; over its
// buttons, or when the bar may dock nowhere, it is not.
TEST_F(BarMoveTest, TheDragHandleShowsTheSizeAllCursorOnlyWhereTheBarMayDock) {
    const pw::HCURSOR SizeAll = pw::ScreenCursor(pf::crSizeAll);
    Input.MoveTo(Handle());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetCursor(), SizeAll);
    Input.MoveTo(CentreOf(Tools->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    EXPECT_NE(pw::GetCursor(), SizeAll);
    Tools->SetNotDocking(dxDockingStyleBit(dsNone) | dxDockingStyleBit(dsLeft) |
                         dxDockingStyleBit(dsTop) | dxDockingStyleBit(dsRight) |
                         dxDockingStyleBit(dsBottom));
    ASSERT_FALSE(Tools->CanDock());
    testsupport::PumpUntilIdle();
    Input.MoveTo(Handle());
    testsupport::PumpUntilIdle();
    EXPECT_NE(pw::GetCursor(), SizeAll);
}

// A floating bar has no diagonal sizing: each corner answers the nearer edge, the top or
// bottom within the border's height of it.
TEST_F(BarMoveTest, AFloatingBarsCornersAnswerTheNearerEdge) {
    FloatByDrag();
    TdxBarControl& W = Window(*Tools);
    const int Right = W.Width() - 1, Bottom = W.Height() - 1;
    const struct {
        const char* Name;
        pg::TPoint At;
        int Code;
    } Cases[] = {
        {"top-left", {0, 0}, pw::HTTOP},
        {"top-right", {Right, 0}, pw::HTTOP},
        {"bottom-left", {0, Bottom}, pw::HTBOTTOM},
        {"bottom-right", {Right, Bottom}, pw::HTBOTTOM},
        {"left below the top", {0, W.Height() / 2}, pw::HTLEFT},
        {"right below the top", {Right, W.Height() / 2}, pw::HTRIGHT},
    };
    for (const auto& C : Cases) {
        const pg::TPoint Screen = W.WindowToScreen(C.At);
        EXPECT_EQ(static_cast<int>(
                      pc::SendMessage(W.Handle(), pw::WM_NCHITTEST, 0, pw::PointToLParam(Screen))),
                  C.Code)
            << C.Name;
    }
}

// A personalised floating bar (the Office11 style) keeps to one row: narrowed, it shows the
// most recently used buttons that fit, in their order on the bar. The buttons were added last
// to first in the recent order; B1 is then used.
TEST_F(BarMoveTest, ANarrowedPersonalisedFloatingBarShowsTheRecentButtonsThatFitInOneRow) {
    FloatByDrag();
    TdxBarControl& W = Window(*Tools);
    ASSERT_EQ(Tools->ItemLinks().VisibleItemCount(), 8);
    const pg::TPoint B1 = CentreOf(Tools->ItemLinks(), 0);
    Input.MoveTo(B1);
    Input.Click(B1);
    testsupport::PumpUntilIdle();
    const pw::TRect Before = ScreenRect(*Tools);
    const pg::TPoint Edge{Before.Left, (Before.Top + Before.Bottom) / 2};
    Input.Press(Edge);
    Input.MoveTo({Edge.X + Before.Width() / 2, Edge.Y});
    Input.Release({Edge.X + Before.Width() / 2, Edge.Y});
    testsupport::PumpUntilIdle();
    EXPECT_LT(ScreenRect(*Tools).Width(), Before.Width());
    EXPECT_EQ(ScreenRect(*Tools).Height(), Before.Height()) << "one row still";
    const std::vector<std::string> Shown = ShownCaptions(Tools->ItemLinks());
    ASSERT_GE(Shown.size(), 3u);
    ASSERT_LT(Shown.size(), 8u);
    EXPECT_EQ(Shown[0], "B1");
    EXPECT_EQ(Shown[1], "B" + std::to_string(8 - Shown.size() + 2)) << "B2 on are left out";
    EXPECT_EQ(Shown.back(), "B8");
    const int Row = Tools->ItemLinks().VisibleItems(0)->ItemRect.Top;
    for (int I = 0; I < Tools->ItemLinks().VisibleItemCount(); ++I) {
        const pg::TRect R = Tools->ItemLinks().VisibleItems(I)->ItemRect;
        EXPECT_EQ(R.Top, Row) << I;
        EXPECT_LE(R.Right, W.ClientWidth()) << I;
    }
}

struct OffScreenCase {
    const char* Name;
    pg::TPoint To;
    // -1: the left or top of the work area; -2: its right or bottom less the bar's size; else
    // the coordinate as given.
    int Left;
    int Top;
};

class BarOffScreenTest : public BarMoveTest, public ::testing::WithParamInterface<OffScreenCase> {};

TEST_P(BarOffScreenTest, ABarOffEveryScreenComesBackToTheWorkArea) {
    FloatByDrag();
    TdxBarControl& W = Window(*Tools);
    const OffScreenCase& C = GetParam();
    Input.MoveTo({500, 300});
    W.SetBounds(C.To.X, C.To.Y, W.Width(), W.Height());
    const pw::TRect R = ScreenRect(*Tools);
    const int Left = C.Left == -1 ? 0 : C.Left == -2 ? 1024 - R.Width() : C.Left;
    const int Top = C.Top == -1 ? 0 : C.Top == -2 ? 728 - R.Height() : C.Top;
    EXPECT_EQ(R.Left, Left);
    EXPECT_EQ(R.Top, Top);
}

INSTANTIATE_TEST_SUITE_P(Sides, BarOffScreenTest,
                         ::testing::Values(OffScreenCase{"Left", {-900, 200}, -1, 200},
                                           OffScreenCase{"Above", {300, -600}, 300, -1},
                                           OffScreenCase{"Right", {1100, 200}, -2, 200},
                                           OffScreenCase{"Below", {300, 800}, 300, -2},
                                           OffScreenCase{"RightAndBelow", {3000, 3000}, -2, -2},
                                           OffScreenCase{
                                               "PartlyOnScreenStays", {1000, 700}, 1000, 700}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(BarMoveTest, AFloatingBarHidesAndShowsWithoutTakingActivation) {
    FloatByDrag();
    TdxBarControl& W = Window(*Tools);
    const pw::HWND Active = pw::GetActiveWindow();
    W.SetFloatingShown(false);
    EXPECT_FALSE(pw::IsWindowVisible(W.Handle()));
    W.SetFloatingShown(true);
    EXPECT_TRUE(pw::IsWindowVisible(W.Handle()));
    EXPECT_EQ(pw::GetActiveWindow(), Active);
}

// A press on a floating bar that lies under another brings it above that one, and the form
// stays the active window.
TEST_F(BarMoveTest, APressedFloatingBarComesToTheTopWithoutTakingActivation) {
    FloatByDrag();
    const pw::TRect Lower = ScreenRect(*Tools);
    TdxBar& Extra = *Manager->Bars()->Add();
    Extra.SetCaption("Extra");
    for (const char* Caption : {"X1", "X2", "X3"})
        Button(Extra.ItemLinks(), Caption);
    Extra.SetDockingStyle(dsNone);
    Extra.SetFloatLeft(Lower.Left + Lower.Width() / 2);
    Extra.SetFloatTop(Lower.Top + 4);
    Extra.SetVisible(true);
    testsupport::PumpUntilIdle();
    // Which of the two bars the desktop stacks higher (owned windows stay above their form).
    auto ToolsAbove = [&] {
        for (const pw::HWND W : pw::TopLevelWindows()) {
            if (W == Window(*Tools).Handle()) return true;
            if (W == Window(Extra).Handle()) return false;
        }
        return false;
    };
    ASSERT_FALSE(ToolsAbove());
    const pw::HWND Active = pw::GetActiveWindow();
    Input.Click(CentreOf(Tools->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(ToolsAbove());
    EXPECT_EQ(pw::GetActiveWindow(), Active);
}

// The size a bar takes in a docking style, borders and all, is the size its window has there:
// the menu bar as long as its row, the toolbar as its buttons, floating as wide as it floated.
TEST_F(BarMoveTest, TheSizeForADockingStyleIsTheWindowsSizeThere) {
    auto Outer = [this](TdxBar& Of) {
        const pw::TRect R = ScreenRect(Of);
        return pg::TSize{R.Width(), R.Height()};
    };
    ASSERT_TRUE(Bar->WholeRow());
    EXPECT_EQ(Window(*Bar).GetSizeForDockingStyle(dsTop, -1), Outer(*Bar)) << "menu bar";
    EXPECT_EQ(Window(*Tools).GetSizeForDockingStyle(dsTop, -1), Outer(*Tools)) << "toolbar";
    FloatByDrag();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    EXPECT_EQ(Window(*Tools).GetSizeForDockingStyle(dsNone, -1), Outer(*Tools)) << "floating";
    // Narrowed to two lines, it keeps to the width it floats at.
    const pw::TRect R = ScreenRect(*Tools);
    Window(*Tools).SetBounds(R.Left, R.Top, R.Width() / 2, R.Height());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Window(*Tools).GetSizeForDockingStyle(dsNone, -1), Outer(*Tools)) << "narrowed";
}

} // namespace
} // namespace toolkit::bars
