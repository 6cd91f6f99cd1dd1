#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/windows/dx_bar_edit_control.h"
#include "toolkit/bars/windows/dx_bar_item_drag.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "platform/gdi/drawing.h"
#include "platform/win/cursors.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
namespace pw = platform::win;

// A toolbar under the menu bar holding an edit item 100 wide and a button, customizing on.
class ToolbarItemSizingTest : public MenuFormFixture {
protected:
    ToolbarItemSizingTest() {
        MakeMainMenu();
        Sub(Bar->ItemLinks(), "&File");
        MakeToolbar();
        Edit = &Form->Own<TdxBarEdit>();
        Edit->SetCaption("Name");
        Tools->ItemLinks().Add(Edit);
        Button(Tools->ItemLinks(), "B1");
        ShowBars();
        Manager->Customizing(true);
        testsupport::PumpUntilIdle();
    }
    ~ToolbarItemSizingTest() override { EndCustomizing(); }

    TdxBarItemLink& EditLink() { return *Tools->ItemLinks().VisibleItems(0); }
    TdxBarControl& Window() {
        return *dynamic_cast<TdxBarControl*>(Tools->ItemLinks().BarControl());
    }
    pg::TRect EditRect() { return EditLink().ItemRect; }
    // A screen point on the edit link's row, X in the window's client coordinates.
    pg::TPoint At(int X) {
        const pg::TRect R = EditRect();
        return Window().ClientToScreen({X, (R.Top + R.Bottom) / 2});
    }
    // Customizing again with the toolbar floating, all its links shown.
    void CustomizeFloating() {
        EndCustomizing();
        Tools->SetUseRecentItems(false);
        FloatTools();
        testsupport::PumpUntilIdle();
        Manager->Customizing(true);
        testsupport::PumpUntilIdle();
    }
    void SelectEdit() {
        Input.Click(At((EditRect().Left + EditRect().Right) / 2));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Manager->SelectedItem(), EditLink().Control());
    }
    bool SizingCursorShown() { return pw::GetCursor() == pw::ScreenCursor(crdxBarEditSizing); }
    pg::COLORREF Pixel(int X, int Y) {
        const pg::HDC DC = pw::GetDC(Window().Handle());
        const pg::COLORREF C = pg::GetPixel(DC, X, Y);
        pw::ReleaseDC(Window().Handle(), DC);
        return C;
    }

    TdxBarEdit* Edit = nullptr;
};

TEST_F(ToolbarItemSizingTest, TheCursorOffersSizingOnlyAtTheEndsOfTheSelectedEditItem) {
    const pg::TRect R = EditRect();
    ASSERT_EQ(R.Width(), 100);
    // Not selected: no offer.
    Input.MoveTo(At(R.Right - 2));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Window().ResizingItem());
    SelectEdit();
    struct Case {
        int x;
        bool offered;
        bool fromLeft;
    };
    for (const Case& C : {Case{R.Left, true, true}, Case{R.Left + 6, true, true},
                          Case{R.Left + 7, false, false}, Case{R.Right - 8, false, false},
                          Case{R.Right - 7, true, false}, Case{R.Right - 1, true, false}}) {
        SCOPED_TRACE(C.x - R.Left);
        Input.MoveTo(At(C.x));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Window().ResizingItem(), C.offered);
        EXPECT_EQ(SizingCursorShown(), C.offered);
        if (C.offered) {
            EXPECT_EQ(Window().ResizeFromLeft(), C.fromLeft);
        }
    }
}

TEST_F(ToolbarItemSizingTest, DraggingTheRightEndShowsTheFrameAndGivesTheLinkItsWidth) {
    SelectEdit();
    const pg::TRect R = EditRect();
    const int Y = (R.Top + R.Bottom) / 2;
    // The frame's right edge will stand at R.Left + 110 - 1, over the button.
    const pg::COLORREF Before = Pixel(R.Left + 109, Y);
    Input.MoveTo(At(R.Right - 3));
    Input.Press(At(R.Right - 3));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetCapture(), Window().Handle());
    Input.MoveTo(At(R.Left + 110));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Window().ResizingItem());
    EXPECT_EQ(Window().NewItemWidth(), 110);
    EXPECT_EQ(Pixel(R.Left + 109, Y), Before ^ 0xFFFFFFu);
    testsupport::TempFolder Folder("toolbar_item_sizing");
    ASSERT_TRUE(
        testsupport::SaveWindowPng(Window().Handle(), Folder.Path() + "/edit_sizing_frame.png"));
    Input.Release(At(R.Left + 110));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Window().ResizingItem());
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    EXPECT_NE(EditLink().UserDefine() & dxUserDefineBit(udWidth), 0);
    EXPECT_EQ(EditLink().UserWidth(), 110);
    EXPECT_EQ(EditRect().Width(), 110);
    // Narrower than 20 is not taken.
    SelectEdit();
    const pg::TRect Wide = EditRect();
    Input.MoveTo(At(Wide.Right - 2));
    Input.Press(At(Wide.Right - 2));
    Input.MoveTo(At(Wide.Left + 5));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Window().NewItemWidth(), 20);
    Input.Release(At(Wide.Left + 5));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(EditLink().UserWidth(), 20);
}

TEST_F(ToolbarItemSizingTest, LosingTheCaptureEndsTheSizingWithoutAWidthAndErasesTheFrame) {
    SelectEdit();
    const pg::TRect R = EditRect();
    const int Y = (R.Top + R.Bottom) / 2;
    // From the left end the right edge stays: 30 to the right makes it 70 wide.
    const pg::COLORREF Before = Pixel(R.Right - 70, Y);
    Input.MoveTo(At(R.Left + 2));
    Input.Press(At(R.Left + 2));
    Input.MoveTo(At(R.Left + 30));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Window().ResizeFromLeft());
    EXPECT_EQ(Window().NewItemWidth(), 70);
    EXPECT_EQ(Pixel(R.Right - 70, Y), Before ^ 0xFFFFFFu);
    pw::ReleaseCapture();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Window().ResizingItem());
    EXPECT_EQ(EditLink().UserDefine() & dxUserDefineBit(udWidth), 0);
    EXPECT_EQ(EditRect().Width(), 100);
    pw::UpdateWindow(Window().Handle());
    EXPECT_EQ(Pixel(R.Right - 70, Y), Before);
}

// The toolbar painting while the edge is dragged (a window moved away from over it, its selection
// repainted) leaves the frame standing whole where the edge is, and no trace of it where the
// edge was once the mouse moves on.
TEST_F(ToolbarItemSizingTest, APaintOfTheToolbarWhileSizingLeavesTheFrameWholeAndNoTraceBehind) {
    SelectEdit();
    const pg::TRect R = EditRect();
    const int Y = (R.Top + R.Bottom) / 2;
    // The frame's right edge stands first at R.Left + 109, then at R.Left + 114.
    const pg::COLORREF First = Pixel(R.Left + 109, Y);
    const pg::COLORREF Second = Pixel(R.Left + 114, Y);
    Input.MoveTo(At(R.Right - 3));
    Input.Press(At(R.Right - 3));
    Input.MoveTo(At(R.Left + 110));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Pixel(R.Left + 109, Y), First ^ 0xFFFFFFu);
    for (const pw::UINT Flags :
         {pw::UINT{pw::RDW_INVALIDATE}, pw::UINT{pw::RDW_INVALIDATE | pw::RDW_UPDATENOW}}) {
        SCOPED_TRACE(Flags);
        pw::RedrawWindow(Window().Handle(), nullptr, pg::NullObject, Flags);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Pixel(R.Left + 109, Y), First ^ 0xFFFFFFu) << "the frame stands after the paint";
    }
    Input.MoveTo(At(R.Left + 115));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Window().NewItemWidth(), 115);
    EXPECT_EQ(Pixel(R.Left + 109, Y), First) << "where the edge was";
    EXPECT_EQ(Pixel(R.Left + 114, Y), Second ^ 0xFFFFFFu);
    Input.Release(At(R.Left + 115));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Window().ResizingItem());
    EXPECT_EQ(EditLink().UserWidth(), 115);
}

// In a row thicker than the edit (a large button beside it) and in a vertical column wider than
// it (a long caption under it), what customizing shows and offers keeps to the edit as drawn:
// the selection frame's two rings lie on its edges, the sizing cursor shows at its ends, and a
// drag from its right end gives the link its new width while the toolbar stays where it was.
TEST_F(ToolbarItemSizingTest, InAThickRowTheFrameAndTheSizingKeepToTheEditAsDrawn) {
    EndCustomizing();
    struct Case {
        TdxBarDockingStyle Side;
    };
    for (const Case& C : {Case{dsTop}, Case{dsLeft}}) {
        SCOPED_TRACE(int(C.Side));
        EndCustomizing();
        if (C.Side == dsTop) {
            Manager->SetLargeIcons(true);
            Button(Tools->ItemLinks(), "Large");
        } else {
            Manager->SetLargeIcons(false);
            Tools->SetRotateWhenVertical(false);
            Button(Tools->ItemLinks(), "A caption a good deal wider than the edit")
                .SetPaintStyle(psCaption);
            Tools->SetDockingStyle(dsLeft);
        }
        testsupport::PumpUntilIdle();
        Manager->Customizing(true);
        testsupport::PumpUntilIdle();
        TdxBarItemControl* Control = EditLink().Control();
        ASSERT_NE(Control, nullptr);
        const pg::TRect R = Window().GetDrawnItemRect(Control);
        const pg::TRect Row = Window().GetItemRect(Control);
        ASSERT_EQ(R, EditRect());
        if (C.Side == dsTop)
            ASSERT_GT(Row.Height(), R.Height() + 4) << "the row is thicker than the edit";
        else
            ASSERT_GT(Row.Width(), R.Width() + 4) << "the column is wider than the edit";
        const pg::TRect Bounds = Window().BoundsRect();
        SelectEdit();
        const int MidX = (R.Left + R.Right) / 2, MidY = (R.Top + R.Bottom) / 2;
        const pg::COLORREF Ink = pg::GetSysColor(pg::COLOR_WINDOWTEXT);
        // The two rings on the edit's edges, nothing of them beyond.
        for (const pg::TPoint P :
             {pg::TPoint{R.Left, MidY}, pg::TPoint{R.Left + 1, MidY}, pg::TPoint{R.Right - 1, MidY},
              pg::TPoint{R.Right - 2, MidY}, pg::TPoint{MidX, R.Top}, pg::TPoint{MidX, R.Top + 1},
              pg::TPoint{MidX, R.Bottom - 1}, pg::TPoint{MidX, R.Bottom - 2}})
            EXPECT_EQ(Pixel(P.X, P.Y), Ink)
                << "the frame at " << P.X - R.Left << "," << P.Y - R.Top;
        if (C.Side == dsTop) {
            EXPECT_NE(Pixel(MidX, R.Top - 1), Ink) << "nothing above the edit";
            EXPECT_NE(Pixel(MidX, R.Bottom), Ink) << "nothing below the edit";
        } else {
            EXPECT_NE(Pixel(R.Left - 1, MidY), Ink) << "nothing left of the edit";
            EXPECT_NE(Pixel(R.Right, MidY), Ink) << "nothing right of the edit";
        }
        // The strip at the right end offers sizing; a drag from it widens the edit.
        Input.MoveTo(At(R.Right - 3));
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(SizingCursorShown());
        Input.Press(At(R.Right - 3));
        testsupport::PumpUntilIdle();
        Input.MoveTo(At(R.Left + R.Width() + 20));
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Window().ResizingItem());
        Input.Release(At(R.Left + R.Width() + 20));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(EditLink().UserWidth(), R.Width() + 20);
        EXPECT_EQ(EditRect().Width(), R.Width() + 20);
        EXPECT_EQ(Tools->DockingStyle(), C.Side);
        const pg::TRect After = Window().BoundsRect();
        EXPECT_EQ(After.Left, Bounds.Left) << "the toolbar did not move";
        EXPECT_EQ(After.Top, Bounds.Top) << "the toolbar did not move";
        EditLink().SetUserWidth(100);
        testsupport::PumpUntilIdle();
    }
}

// On a floating toolbar the drag from the edit's right end gives the link its width and the
// window grows round it where it stands: the edit is not cut off at the right, the button after
// it is still inside, and the frame is the floating frame of the look.
TEST_F(ToolbarItemSizingTest, OnAFloatingToolbarTheWidenedEditStaysWhollyInside) {
    CustomizeFloating();
    const pg::TRect Bounds = Window().BoundsRect();
    SelectEdit();
    const pg::TRect R = EditRect();
    Input.MoveTo(At(R.Right - 3));
    Input.Press(At(R.Right - 3));
    testsupport::PumpUntilIdle();
    Input.MoveTo(At(R.Left + R.Width() + 40));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Window().ResizingItem());
    Input.Release(At(R.Left + R.Width() + 40));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(EditLink().UserWidth(), R.Width() + 40);
    EXPECT_EQ(EditRect().Width(), R.Width() + 40);
    TdxBarControl& W = Window();
    EXPECT_EQ(Tools->ItemLinks().VisibleItemCount(), 2) << "the button still shown";
    EXPECT_EQ(W.Left(), Bounds.Left) << "the toolbar did not move";
    EXPECT_EQ(W.Top(), Bounds.Top) << "the toolbar did not move";
    for (int I = 0; I < Tools->ItemLinks().VisibleItemCount(); ++I) {
        const pg::TRect Item = Tools->ItemLinks().VisibleItems(I)->ItemRect;
        EXPECT_LE(Item.Right, W.ClientWidth()) << "item " << I;
        EXPECT_LE(Item.Bottom, W.ClientHeight()) << "item " << I;
    }
    EXPECT_EQ(W.Width() - W.ClientWidth(), Tools->GetNonClientWidth(dsNone));
    EXPECT_EQ(W.Height() - W.ClientHeight(), Tools->GetNonClientHeight(dsNone));
}

// While customizing, a floating toolbar whose look changes keeps the edit the user selected,
// framed on its edges, takes the new look's frame round its items, and the edit's right end
// still offers the width drag.
TEST_F(ToolbarItemSizingTest, ALookChangedWhileCustomizingKeepsAFloatingToolbarsSelection) {
    CustomizeFloating();
    SelectEdit();
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsFlat, bmsXP, bmsOffice11}) {
        SCOPED_TRACE(int(Style));
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        TdxBarControl& W = Window();
        EXPECT_EQ(Manager->SelectedItem(), EditLink().Control());
        EXPECT_EQ(W.Width() - W.ClientWidth(), Tools->GetNonClientWidth(dsNone));
        EXPECT_EQ(W.Height() - W.ClientHeight(), Tools->GetNonClientHeight(dsNone));
        const pg::TRect R = EditRect();
        const pg::COLORREF Ink = pg::GetSysColor(pg::COLOR_WINDOWTEXT);
        EXPECT_EQ(Pixel(R.Left, (R.Top + R.Bottom) / 2), Ink) << "the selection frame";
        EXPECT_EQ(Pixel((R.Left + R.Right) / 2, R.Bottom - 1), Ink) << "the selection frame";
        Input.MoveTo(At(R.Right - 3));
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(SizingCursorShown());
        Input.MoveTo(Form->ClientToScreen({600, 250}));
        testsupport::PumpUntilIdle();
    }
}

// An edit on the second line of a floating toolbar: its right end offers the width drag, the
// drag's frame is drawn along that line's edit, and the release gives the link the width
// while the edit stays on its line, wholly inside the window.
TEST_F(ToolbarItemSizingTest, OnTheSecondLineOfAFloatingToolbarTheEditsWidthIsDragged) {
    EndCustomizing();
    auto& Second = Form->Own<TdxBarEdit>();
    Second.SetCaption("Second");
    Tools->ItemLinks().Add(&Second);
    Tools->SetUseRecentItems(false);
    Tools->SetFloatClientWidth(EditRect().Width() + Tools->ItemLinks().Items(1)->ItemRect.Width() +
                               4);
    Tools->SetFloatLeft(Form->ClientToScreen({60, 120}).X);
    Tools->SetFloatTop(Form->ClientToScreen({60, 120}).Y);
    Tools->SetDockingStyle(dsNone);
    testsupport::PumpUntilIdle();
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    TdxBarItemLink& Link = *Tools->ItemLinks().VisibleItems(2);
    const pg::TRect R = Link.ItemRect;
    ASSERT_GE(R.Top, EditRect().Bottom) << "the second edit on the second line";
    const int Y = (R.Top + R.Bottom) / 2;
    auto On = [&](int X) { return Window().ClientToScreen({X, Y}); };
    Input.Click(On((R.Left + R.Right) / 2));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Manager->SelectedItem(), Link.Control());
    Input.MoveTo(On(R.Right - 3));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(SizingCursorShown());
    const pg::COLORREF Before = Pixel(R.Left + 10, R.Top);
    Input.Press(On(R.Right - 3));
    testsupport::PumpUntilIdle();
    Input.MoveTo(On(R.Left + R.Width() + 30));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Window().ResizingItem());
    EXPECT_EQ(Window().NewItemWidth(), R.Width() + 30);
    // The frame runs along the top of this line's edit (its far end lies past the window).
    EXPECT_EQ(Pixel(R.Left + 10, R.Top), Before ^ 0xFFFFFFu) << "the frame on this line";
    Input.Release(On(R.Left + R.Width() + 30));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Link.UserWidth(), R.Width() + 30);
    EXPECT_EQ(Link.ItemRect.Width(), R.Width() + 30);
    EXPECT_EQ(Link.ItemRect.Top, R.Top) << "on its line still";
    EXPECT_LE(Link.ItemRect.Right, Window().ClientWidth());
}

} // namespace
} // namespace toolkit::bars
