// The Standard and Enhanced painters on our own surfaces with the classic system colours: the
// mark's size and place, the chevrons, grips and edges they draw, and the drop-down part.

#include "toolkit/bars/painters/dx_bar_painter_standard.h"

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/painters/tests/dx_bar_painter_fixture.h"

#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/component.h"
#include "platform/core/window_handle.h"
#include "platform/forms/forms.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/win/edit_class.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
namespace pc = platform::core;
using testing_support::Sys;
using toolkit::base::testing_support::ClassicColors;
using toolkit::base::testing_support::TestSurface;

// Hands back the object that Instance() returns, so case tables can take its address with
// &Standard() and store it as a base-painter pointer.
const TdxBarItemControlStandardPainter& Standard() {
    return TdxBarItemControlStandardPainter::Instance();
}
// Same for the Enhanced painter; the tables below mix both painters through the
// TdxBarItemControlPainter base.
const TdxBarItemControlEnhancedPainter& Enhanced() {
    return TdxBarItemControlEnhancedPainter::Instance();
}

// Builds a bar state whose client area starts at the origin. Docked across, pass a wide width and
// a short height; docked along, swap them. The mark window rectangle is the same for every bar,
// and the floating cases in the mark test expect {4, 3, 17, 17} from it: its left, top and bottom.
TdxBarControlState Toolbar(TdxBarDockingStyle Docking, int Width, int Height) {
    TdxBarControlState Bar;
    Bar.DockingStyle = Docking;
    Bar.ClientRect = {0, 0, Width, Height};
    Bar.MarkWindowRect = {4, 3, 40, 17};
    return Bar;
}

// With a 100 x 26 client docked across, the Standard mark is the last 11 columns (89 to 100) and
// only 9 rows high. The Enhanced mark takes the full height of 26. Docked along at 26 x 100, the
// axes swap: the Standard mark is 9 wide at the far side (17 to 26) and the Enhanced one is the
// full width.
TEST(BarStandardPainterTest, TheMarkHasItsSizeAndPlaceByDocking) {
    struct Case {
        const TdxBarItemControlPainter* Painter;
        TdxBarDockingStyle Docking;
        pg::TRect Mark;
    };
    // Toolbars of client 100 x 26 docked across, 26 x 100 docked along.
    const Case Cases[] = {
        {&Standard(), dsTop, {89, 0, 100, 9}},    {&Standard(), dsBottom, {89, 0, 100, 9}},
        {&Standard(), dsLeft, {17, 89, 26, 100}}, {&Standard(), dsNone, {4, 3, 17, 17}},
        {&Enhanced(), dsTop, {89, 0, 100, 26}},   {&Enhanced(), dsRight, {0, 89, 26, 100}},
        {&Enhanced(), dsNone, {4, 3, 17, 17}},
    };
    for (const Case& C : Cases) {
        // Left and right docking run the bar vertically, so width and height trade places: a 26 x
        // 100 client instead of 100 x 26.
        const bool Along = C.Docking == dsLeft || C.Docking == dsRight;
        const TdxBarControlState Bar = Toolbar(C.Docking, Along ? 26 : 100, Along ? 100 : 26);
        // CalcMarkRect and GetMarkRect must agree for every case; the painter's class name and the
        // docking value label a failure.
        EXPECT_EQ(C.Painter->CalcMarkRect(Bar), C.Mark)
            << C.Painter->ClassType().ClassName() << " docking " << int(C.Docking);
        EXPECT_EQ(C.Painter->GetMarkRect(Bar), C.Mark);
    }
    // Neither painter has a small mark, whatever its height.
    EXPECT_FALSE(Standard().IsSmallMark(Toolbar(dsTop, 100, 26), {0, 0, 11, 9}));
    EXPECT_FALSE(Enhanced().IsSmallMark(Toolbar(dsTop, 100, 26), {0, 0, 11, 9}));
}

// Records where the arrow of a drop-down part goes.
class TArrowRecorder : public TdxBarItemControlStandardPainter {
public:
    // Records the rectangle and direction instead of drawing, so the test can check where
    // DrawDropDownButton places its arrow.
    void DrawItemArrowInRect(HDC, const TRect& R, bool Down, bool, bool, bool) const override {
        Rects.push_back(R);
        Downward.push_back(Down);
    }
    // This override records false for the direction, so a false in Downward can come from either
    // method.
    void DrawItemArrow(HDC, const TRect& R, int, bool, bool, bool, bool) const override {
        Rects.push_back(R);
        Downward.push_back(false);
    }
    // Mutable because both overrides are const and the recorder is declared const in the test.
    mutable std::vector<pg::TRect> Rects;
    mutable std::vector<bool> Downward;
};

// The cases give the rule: pressed on a toolbar, widths 7 and 9 keep the arrow in place while
// width 10 shifts it by 1. An unpressed part (width 12) never shifts. In a menu a pressed width of
// 9 still shifts, so the nine-pixel limit holds only outside menus.
TEST(BarStandardPainterTest, APressedArrowPartOfNinePixelsOrLessDoesNotMove) {
    ClassicColors Colors;
    struct Case {
        int Width;
        bool Pressed;
        bool InMenu;
        int Shift;
    };
    const Case Cases[] = {
        {7, true, false, 0},   {9, true, false, 0}, {10, true, false, 1},
        {12, false, false, 0}, {9, true, true, 1},  {9, false, true, 0},
    };
    for (const Case& C : Cases) {
        TestSurface S(20, 22);
        TdxBarControlState Bar = Toolbar(dsTop, 100, 22);
        TdxBarItemControlState Item;
        Item.Parent = &Bar;
        TdxBarItemStates St;
        St.Pressed = C.Pressed;
        St.Selected = C.Pressed;
        const TArrowRecorder Painter;
        // The part starts at x 2 and spans the full 22-pixel height, so its first column is x 2
        // and its last is 1 + Width.
        const pg::TRect Part{2, 0, 2 + C.Width, 22};
        Painter.DrawDropDownButton(Item, S.DC(), Part, St, C.InMenu);
        // Exactly one arrow call per drop-down part; a second call would mean a second arrow was
        // drawn.
        ASSERT_EQ(Painter.Rects.size(), 1u);
        pg::TRect Moved = Part;
        // The arrow rectangle is the part moved diagonally by Shift. For width 10 pressed, {2, 0,
        // 12, 22} becomes {3, 1, 13, 23}.
        pg::OffsetRect(Moved, C.Shift, C.Shift);
        EXPECT_EQ(Painter.Rects[0], Moved) << C.Width << (C.InMenu ? " in a menu" : "");
        // The arrow points down on a toolbar; in a menu it is recorded as not downward.
        EXPECT_EQ(Painter.Downward[0], !C.InMenu);
        // The sunken edge of a pressed part is drawn whatever its width; in a menu the part is
        // edged pressed or not.
        if (C.Pressed) {
            // Pressed, the part's top-left pixel (2, 0) is the shadow of a sunken edge, whether or
            // not the arrow moved.
            EXPECT_EQ(S.At(2, 0), Sys(pg::COLOR_BTNSHADOW)) << C.Width;
        } else if (C.InMenu) {
            // In a menu an unpressed part is raised: highlight at the top-left corner.
            EXPECT_EQ(S.At(2, 0), Sys(pg::COLOR_BTNHIGHLIGHT)) << C.Width;
            // For width 9 the bottom-right corner is (10, 21): the last column 2 + 9 - 1 and the
            // last row of 22.
            EXPECT_EQ(S.At(1 + C.Width, 21), Sys(pg::COLOR_BTNSHADOW)) << C.Width;
        }
    }
}

// A chevron drawn along a top-docked bar at x 3. In rows 1 to 3 the highlight sits left of the
// shadow, in rows 4 to 6 the order flips, and row 7 ends with a lone highlight pixel.
TEST(BarStandardPainterTest, AStandardChevronIsEmbossedAlongTheBar) {
    ClassicColors Colors;
    TestSurface S(8, 9);
    Standard().DrawMarkChevron(Toolbar(dsTop, 100, 26), S.DC(), 3, {0, 0, 8, 9});
    // Each pair maps a colour to the letter Row writes for it; pixels of any other colour read as
    // '.' in the expected strings.
    const std::pair<char, pg::COLORREF> H{'H', Sys(pg::COLOR_BTNHIGHLIGHT)};
    // Named D, but it writes 'S' for the shadow colour.
    const std::pair<char, pg::COLORREF> D{'S', Sys(pg::COLOR_BTNSHADOW)};
    const std::vector<std::string> Expected{"........", "..HS....", "...HS...",
                                            "....HS..", ".....SH.", "....SH..",
                                            "...SH...", "...H....", "........"};
    // The whole 8 x 9 surface is compared row by row, so stray ink anywhere fails a row.
    for (int Y = 0; Y < 9; ++Y)
        EXPECT_EQ(S.Row(Y, {H, D}), Expected[Y]) << "row " << Y;
}

// On a 40-wide top-docked bar the Enhanced mark is the last 11 columns at full height. Its
// customise arrow is a downward triangle 5, 3 and 1 pixels wide, with its tip at row 21, four rows
// above the mark's last row 25.
TEST(BarStandardPainterTest, TheEnhancedMarkShowsItsCustomiseArrowAboveTheBottom) {
    ClassicColors Colors;
    TestSurface S(40, 26);
    const TdxBarControlState Bar = Toolbar(dsTop, 40, 26);
    const pg::TRect Mark = Enhanced().CalcMarkRect(Bar);
    // The mark's placement is checked first, because the glyph rows below are read relative to
    // column 29.
    ASSERT_EQ(Mark, (pg::TRect{29, 0, 40, 26}));
    Enhanced().DrawMarkGlyphs(Bar, S.DC(), Mark);
    // Corners (32, 19), (36, 19), (34, 21) in button text.
    const std::pair<char, pg::COLORREF> T{'T', Sys(pg::COLOR_BTNTEXT)};
    // substr(29) keeps just the mark's 11 columns. Row 18 above the arrow and row 22 below it must
    // stay clear.
    EXPECT_EQ(S.Row(18, {T}).substr(29), "...........");
    EXPECT_EQ(S.Row(19, {T}).substr(29), "...TTTTT...");
    EXPECT_EQ(S.Row(20, {T}).substr(29), "....TTT....");
    EXPECT_EQ(S.Row(21, {T}).substr(29), ".....T.....");
    EXPECT_EQ(S.Row(22, {T}).substr(29), "...........");
}

// MarkState picks the Enhanced mark's edge. At 0 the corners show the brush, so there is no edge.
// At 1 the mark is raised: highlight top-left, shadow bottom-right. At 2 it is sunken, with the
// colours swapped.
TEST(BarStandardPainterTest, TheEnhancedMarkFaceFollowsTheMarkState) {
    ClassicColors Colors;
    // A green brush makes the flat state's corners distinct from every system colour; it is
    // deleted after the loop.
    const pg::HBRUSH Brush = pg::CreateSolidBrush(pg::RGB(0, 200, 0));
    struct Case {
        int MarkState;
        pg::COLORREF TopLeft, BottomRight;
    };
    const Case Cases[] = {
        {0, pg::RGB(0, 200, 0), pg::RGB(0, 200, 0)},
        {1, Sys(pg::COLOR_BTNHIGHLIGHT), Sys(pg::COLOR_BTNSHADOW)},
        {2, Sys(pg::COLOR_BTNSHADOW), Sys(pg::COLOR_BTNHIGHLIGHT)},
    };
    for (const Case& C : Cases) {
        TestSurface S(11, 26);
        TdxBarControlState Bar = Toolbar(dsTop, 11, 26);
        Bar.MarkState = C.MarkState;
        Enhanced().DrawMarkBackground(Bar, S.DC(), Brush, {0, 0, 11, 26});
        EXPECT_EQ(S.At(0, 0), C.TopLeft) << C.MarkState;
        EXPECT_EQ(S.At(10, 25), C.BottomRight) << C.MarkState;
    }
    pg::DeleteObject(Brush);
}

// Standard draws two grip bars side by side, at columns 4 to 6 and 7 to 9: highlight, face,
// shadow. Column 10 is left untouched. Enhanced draws a single bar at columns 3 and 4 with no face
// column between. The bars run from row 2 to row 17, the last row inside the raised edge of a
// 20-high bar.
TEST(BarStandardPainterTest, StandardHasTwoGripBarsEnhancedOneNarrower) {
    ClassicColors Colors;
    const pg::COLORREF Hi = Sys(pg::COLOR_BTNHIGHLIGHT), Sh = Sys(pg::COLOR_BTNSHADOW),
                       Face = Sys(pg::COLOR_BTNFACE);
    // A bar of 30 x 20: inside its raised edge from (2, 2); each grip bar a raised-inner edge
    // with button face inside.
    {
        TestSurface S(30, 20);
        Standard().DrawBarBorder(Toolbar(dsTop, 30, 20), S.DC(), {0, 0, 30, 20});
        EXPECT_EQ(S.At(4, 2), Hi);
        EXPECT_EQ(S.At(5, 10), Face);
        EXPECT_EQ(S.At(6, 10), Sh);
        // Row 17 is 20 - 2 - 1, so the grip reaches the last row inside the bar's raised edge.
        EXPECT_EQ(S.At(4, 17), Hi) << "the far end's corner";
        EXPECT_EQ(S.At(7, 2), Hi);
        EXPECT_EQ(S.At(9, 10), Sh);
        // RGB(1, 2, 3) is what the tests read where nothing was painted; here it shows the second
        // bar ends at column 9.
        EXPECT_EQ(S.At(10, 10), pg::RGB(1, 2, 3));
    }
    {
        // Enhanced grip: one raised-inner bar, highlight at column 3 and shadow at 4, with column
        // 5 untouched.
        TestSurface S(30, 20);
        Enhanced().DrawBarBorder(Toolbar(dsTop, 30, 20), S.DC(), {0, 0, 30, 20});
        EXPECT_EQ(S.At(3, 2), Hi);
        EXPECT_EQ(S.At(4, 10), Sh);
        EXPECT_EQ(S.At(5, 10), pg::RGB(1, 2, 3));
    }
    {
        // A bar that cannot dock has no grip.
        TestSurface S(30, 20);
        TdxBarControlState Bar = Toolbar(dsTop, 30, 20);
        // With CanDock cleared, column 4 stays unpainted, so no grip is drawn at all.
        Bar.Bar.CanDock = false;
        Standard().DrawBarBorder(Bar, S.DC(), {0, 0, 30, 20});
        EXPECT_EQ(S.At(4, 2), pg::RGB(1, 2, 3));
    }
    // The drag grip area is 9 for Standard and 8 for Enhanced, as the painters report it.
    EXPECT_EQ(Standard().GetDragGripAreaSize(), 9);
    EXPECT_EQ(Enhanced().GetDragGripAreaSize(), 8);
}

// The grip bars are taken out of the clip region: what the items paint afterwards leaves them
// as they are.
TEST(BarStandardPainterTest, ItemsPaintedAfterTheBorderNeverCoverTheGrip) {
    // GripLeft and GripRight restate the columns found in the grip test: 4 to 10 for Standard, 3
    // to 5 for Enhanced.
    ClassicColors Colors;
    const pg::COLORREF Hi = Sys(pg::COLOR_BTNHIGHLIGHT), Sh = Sys(pg::COLOR_BTNSHADOW);
    const pg::COLORREF Green = pg::RGB(0, 200, 0);
    const pg::HBRUSH GreenBrush = pg::CreateSolidBrush(Green);
    struct Case {
        const TdxBarItemControlPainter* Painter;
        int GripLeft, GripRight; // the grip's first column and the first one past it
    };
    for (const Case& C : {Case{&Standard(), 4, 10}, Case{&Enhanced(), 3, 5}}) {
        TestSurface S(30, 20);
        C.Painter->DrawBarBorder(Toolbar(dsTop, 30, 20), S.DC(), {0, 0, 30, 20});
        const pg::TRect All{0, 0, 30, 20};
        // The green fill goes through the same DC right after DrawBarBorder, so it runs under
        // whatever clip region the border left selected.
        pg::FillRect(S.DC(), &All, GreenBrush);
        const std::string Name(C.Painter->ClassType().ClassName());
        EXPECT_EQ(S.At(C.GripLeft, 2), Hi) << Name;
        EXPECT_EQ(S.At(C.GripRight - 1, 10), Sh) << Name;
        // The columns just outside the grip on either side turn green, so only the grip itself was
        // taken out of the clip.
        EXPECT_EQ(S.At(C.GripRight, 10), Green) << Name;
        EXPECT_EQ(S.At(C.GripLeft - 1, 10), Green) << Name;
    }
    pg::DeleteObject(GreenBrush);
}

// In a submenu painted as a menu: Down gives a sunken frame; Selected gives a raised one; Selected
// with Pressed gives sunken again. PlainMenuSelection, or no state at all, leaves both corners
// unpainted.
TEST(BarStandardPainterTest, TheGlyphFrameEdgeFollowsTheState) {
    ClassicColors Colors;
    const pg::COLORREF Hi = Sys(pg::COLOR_BTNHIGHLIGHT), Sh = Sys(pg::COLOR_BTNSHADOW),
                       None = pg::RGB(1, 2, 3);
    struct Case {
        bool Down, Selected, Pressed, PlainMenu;
        pg::COLORREF TopLeft, BottomRight;
    };
    const Case Cases[] = {
        {true, false, false, false, Sh, Hi},      {false, true, false, false, Hi, Sh},
        {false, true, true, false, Sh, Hi},       {false, true, false, true, None, None},
        {false, false, false, false, None, None},
    };
    for (const Case& C : Cases) {
        TestSurface S(16, 16);
        TdxBarControlState Bar = Toolbar(dsNone, 100, 100);
        // The bar is a submenu and the paint type is ptMenu, so these cases cover the menu path
        // only.
        Bar.Kind = bckSubMenu;
        TdxBarItemControlState Item;
        Item.Parent = &Bar;
        TdxBarItemStates St;
        St.Down = C.Down;
        St.Selected = C.Selected;
        St.Pressed = C.Pressed;
        St.PlainMenuSelection = C.PlainMenu;
        St.PaintType = ptMenu;
        Standard().DrawGlyphFrame(Item, S.DC(), St, {0, 0, 16, 16}, false, {});
        // Corners (0, 0) and (15, 15) are the 16 x 16 frame's outermost pixels, so they show its
        // edge colours.
        EXPECT_EQ(S.At(0, 0), C.TopLeft) << C.Down << C.Selected << C.Pressed << C.PlainMenu;
        EXPECT_EQ(S.At(15, 15), C.BottomRight) << C.Down << C.Selected << C.Pressed;
    }
}

// A floating caption's close button is the system's raised caption button inside a ring of the
// caption colour; held, it is pushed (its edges flat shadow, its cross one pixel further on);
// under the mouse it keeps the raised look.
TEST(BarStandardPainterTest, TheFloatingCloseButtonIsTheSystemButtonPushedWhileHeld) {
    // Active is set, so the one-pixel ring is expected in the active caption colour.
    ClassicColors Colors;
    TdxBarControlState Bar;
    Bar.Active = true;
    const pg::COLORREF Caption = Sys(pg::COLOR_ACTIVECAPTION);
    struct Case {
        int State;
        pg::COLORREF TopLeft, BottomRight;
    };
    // States 0 and 1 look the same: raised, with the dark shadow outside at the bottom-right.
    // State 2 is pushed: shadow on both sides.
    const Case Cases[] = {{0, Sys(pg::COLOR_BTNHIGHLIGHT), Sys(pg::COLOR_3DDKSHADOW)},
                          {1, Sys(pg::COLOR_BTNHIGHLIGHT), Sys(pg::COLOR_3DDKSHADOW)},
                          {2, Sys(pg::COLOR_BTNSHADOW), Sys(pg::COLOR_BTNSHADOW)}};
    for (const Case& C : Cases) {
        TestSurface S(20, 20);
        Standard().DrawCloseButton(Bar, S.DC(), {2, 2, 18, 18}, C.State);
        // The ring takes the outermost pixels of {2, 2, 18, 18}, so (2, 2) and (17, 17); the
        // button proper starts at (3, 3) and ends at (16, 16).
        EXPECT_EQ(S.At(2, 2), Caption) << C.State;
        EXPECT_EQ(S.At(17, 17), Caption) << C.State;
        EXPECT_EQ(S.At(3, 3), C.TopLeft) << C.State;
        EXPECT_EQ(S.At(16, 16), C.BottomRight) << C.State;
        // (5, 16) lies on the button's bottom row, so the bottom edge must carry the same colour
        // as the corner.
        EXPECT_EQ(S.At(5, 16), C.BottomRight) << C.State;
        // The cross's ink lies inside the face.
        int Ink = 0;
        // More than four button-text pixels in the central 10 x 10 area count as the cross being
        // drawn inside the face.
        for (int Y = 5; Y < 15; ++Y)
            for (int X = 5; X < 15; ++X)
                Ink += S.At(X, Y) == Sys(pg::COLOR_BTNTEXT);
        EXPECT_GT(Ink, 4) << C.State;
    }
}

// The line rectangle {0, 1, 6, 2} is one row tall. The shadow fills row 1, columns 0 to 5; the
// highlight copy fills row 2, columns 1 to 6.
TEST(BarStandardPainterTest, TheEtchedLineHasItsHighlightOneRightAndDown) {
    ClassicColors Colors;
    TestSurface S(8, 4);
    Standard().DrawEtchedLine(S.DC(), {0, 1, 6, 2});
    const std::pair<char, pg::COLORREF> H{'H', Sys(pg::COLOR_BTNHIGHLIGHT)};
    const std::pair<char, pg::COLORREF> D{'S', Sys(pg::COLOR_BTNSHADOW)};
    EXPECT_EQ(S.Row(1, {H, D}), "SSSSSS..");
    EXPECT_EQ(S.Row(2, {H, D}), ".HHHHHH.");
}

TEST(BarStandardPainterTest, TheCheckMarkIsEmbossedWhenDisabled) {
    ClassicColors Colors;
    // A default item state serves both calls; nothing in it is set.
    const TdxBarItemControlState Item;
    {
        TestSurface S(12, 12);
        // A black pen is selected before the call and restored and deleted afterwards. With the
        // last argument true, the stroke comes out in this pen.
        const pg::HPEN Pen = pg::CreatePen(pg::PS_SOLID, 1, pg::RGB(0, 0, 0));
        const pg::HGDIOBJ Old = pg::SelectObject(S.DC(), Pen);
        Standard().DrawCheckMark(Item, S.DC(), 1, 1, 1, true);
        pg::SelectObject(S.DC(), Old);
        pg::DeleteObject(Pen);
        // The stroke's bottom at (4, 5), button face under it.
        EXPECT_EQ(S.At(2, 3), pg::RGB(0, 0, 0));
        EXPECT_EQ(S.At(4, 5), pg::RGB(0, 0, 0));
        // Directly under the black stroke is button face, and the row below that, (4, 7), is
        // untouched.
        EXPECT_EQ(S.At(4, 6), Sys(pg::COLOR_BTNFACE));
        EXPECT_EQ(S.At(4, 7), pg::RGB(1, 2, 3));
    }
    {
        TestSurface S(12, 12);
        // With the last argument false, the stroke is embossed: shadow at (4, 5) and (4, 6),
        // highlight one right and down at (5, 7).
        Standard().DrawCheckMark(Item, S.DC(), 1, 1, 1, false);
        EXPECT_EQ(S.At(4, 5), Sys(pg::COLOR_BTNSHADOW));
        EXPECT_EQ(S.At(4, 6), Sys(pg::COLOR_BTNSHADOW));
        EXPECT_EQ(S.At(5, 7), Sys(pg::COLOR_BTNHIGHLIGHT));
    }
}

TEST(BarStandardPainterTest, ADisabledCheckedCellShowsTheEmbossedMark) {
    ClassicColors Colors;
    TdxBarItemControlState Item;
    Item.CheckStyle = Item.Checked = true;
    // A 16-pixel cell puts the mark at (3, 4): the second row of its stroke at (4, 7), the
    // highlight stroke of the disabled mark through (7, 10).
    struct Case {
        bool Enabled;
        pg::COLORREF SecondRow, Under;
    };
    // Enabled, the mark's second row shows button face and (7, 10) shows the window brush passed
    // as the cell background. Disabled, the same pixels hold the embossed shadow and highlight.
    const Case Cases[] = {{true, Sys(pg::COLOR_BTNFACE), Sys(pg::COLOR_WINDOW)},
                          {false, Sys(pg::COLOR_BTNSHADOW), Sys(pg::COLOR_BTNHIGHLIGHT)}};
    for (const Case& C : Cases) {
        TdxBarItemStates S;
        S.Enabled = C.Enabled;
        TestSurface Surface(16, 16);
        Standard().DrawCheckCell(Item, Surface.DC(), {0, 0, 16, 16}, S,
                                 pg::GetSysColorBrush(pg::COLOR_WINDOW), false);
        EXPECT_EQ(Surface.At(4, 7), C.SecondRow) << C.Enabled;
        EXPECT_EQ(Surface.At(7, 10), C.Under) << C.Enabled;
    }
}

TEST(BarStandardPainterTest, TheGlyphCellBrushFollowsTheState) {
    // Only brush handles are compared here, so no system colours are set up.
    TdxBarControlState Bar = Toolbar(dsNone, 100, 100);
    Bar.BkBrush = pg::GetSysColorBrush(pg::COLOR_WINDOW);
    TdxBarItemControlState Item;
    Item.Parent = &Bar;
    struct Case {
        bool Down, Selected, PlainMenu;
        pg::HBRUSH Brush;
    };
    // Down and Selected give the down brush. Down alone gives the checked brush. Selected with
    // PlainMenuSelection gives the hot brush. Selected without it, or no state at all, falls back
    // to the bar's background brush.
    const Case Cases[] = {
        {true, true, false, Standard().GetDownBrush(Bar)},
        {true, false, false, Standard().GetCheckedBrush(Bar)},
        {false, true, true, Standard().GetHotBrush(Bar)},
        {false, true, false, Bar.BkBrush},
        {false, false, false, Bar.BkBrush},
    };
    for (const Case& C : Cases) {
        TdxBarItemStates St;
        St.PaintType = ptMenu;
        St.Down = C.Down;
        St.Selected = C.Selected;
        St.PlainMenuSelection = C.PlainMenu;
        EXPECT_EQ(Standard().GetGlyphCellBrush(Item, St), C.Brush)
            << C.Down << C.Selected << C.PlainMenu;
    }
}

// A menu's separator line keeps clear of the menu's edges: by 2 pixels in the Standard style, by
// 12 in the Enhanced one, at either end; the line is etched, its shadow above its highlight.
TEST(BarStandardPainterTest, TheMenuSeparatorLineKeepsItsIndentFromBothEdges) {
    // Matches GetMenuSeparatorIndent: 2 for Standard and 12 for Enhanced, so on a 30-wide line
    // Standard inks columns 2 to 27 and Enhanced columns 12 to 17.
    ClassicColors Colors;
    const std::pair<char, pg::COLORREF> H{'H', Sys(pg::COLOR_BTNHIGHLIGHT)};
    const std::pair<char, pg::COLORREF> D{'S', Sys(pg::COLOR_BTNSHADOW)};
    const struct {
        const TdxBarItemControlPainter* Painter;
        const char *Shadow, *Highlight;
    } Cases[] = {
        {&Standard(), "..SSSSSSSSSSSSSSSSSSSSSSSSSS..", "..HHHHHHHHHHHHHHHHHHHHHHHHHH.."},
        {&Enhanced(), "............SSSSSS............", "............HHHHHH............"},
    };
    for (const auto& C : Cases) {
        TestSurface S(30, 4);
        // The separator rectangle {0, 1, 30, 3} is two rows tall: shadow on row 1, highlight on
        // row 2.
        C.Painter->DrawSubMenuSeparatorLine(S.DC(), {0, 1, 30, 3});
        EXPECT_EQ(S.Row(1, {H, D}), C.Shadow) << C.Painter->ClassType().ClassName();
        EXPECT_EQ(S.Row(2, {H, D}), C.Highlight) << C.Painter->ClassType().ClassName();
    }
}

TEST(BarStandardPainterTest, MetricsOfTheTwoPainters) {
    // Only the Enhanced painter reports a hot mark, which fits its mark face changing with
    // MarkState.
    EXPECT_FALSE(Standard().HasHotMark());
    EXPECT_TRUE(Enhanced().HasHotMark());
    EXPECT_EQ(Enhanced().GetSubMenuSeparatorHeight(Toolbar(dsNone, 1, 1)), 2);
    // A pressed glyph moves by 1 pixel in the Enhanced painter.
    EXPECT_EQ(Enhanced().GetPressedGlyphOffset({}, true), 1);
    EXPECT_EQ(Enhanced().GetDropDownListBorder(), 2);
}

// The caption's shift is the count of the two flags that are set, PartPressed and Pressed. Both
// set gives 2: {10, 10, 30, 20} becomes {12, 12, 32, 22}.
TEST(BarStandardPainterTest, APressedDropDownPartMovesTheCaptionOnceMoreThanThePressedFlag) {
    struct Case {
        bool PartPressed, Pressed;
        int Shift;
    };
    const Case Cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
    for (const Case& C : Cases) {
        TdxBarItemControlState Item;
        Item.DropDownPartPressed = C.PartPressed;
        pg::TRect R{10, 10, 30, 20};
        Enhanced().OffsetPressedCaption(Item, C.Pressed, R);
        EXPECT_EQ(R, (pg::TRect{10 + C.Shift, 10 + C.Shift, 30 + C.Shift, 20 + C.Shift}))
            << C.PartPressed << C.Pressed;
        // The plain rectangle offset knows no drop-down part.
        pg::TRect Plain{10, 10, 30, 20};
        // OffsetPressedRect reads only the Pressed argument, so a pressed drop-down part alone
        // leaves Left at 10.
        Enhanced().OffsetPressedRect(Item, C.Pressed, Plain);
        EXPECT_EQ(Plain.Left, C.Pressed ? 11 : 10);
    }
}

TEST(BarStandardPainterTest, TheComboButtonIsStoredAndDrawnByState) {
    ClassicColors Colors;
    // The arrow rows 8 to 10 span columns 32 to 36, 33 to 35, and 34.
    const pg::COLORREF Hi = Sys(pg::COLOR_BTNHIGHLIGHT), Sh = Sys(pg::COLOR_BTNSHADOW),
                       Face = Sys(pg::COLOR_BTNFACE), Text = Sys(pg::COLOR_BTNTEXT);
    // A combo 40 x 20 whose button is the last 11 pixels: (29, 0, 40, 20); the arrow 5 wide
    // (half of 11, odd), 3 high, centred in the inside (30, 1, 39, 19): rows 8 to 10 from x 32.
    struct Case {
        bool Selected, Enabled, DroppedDown;
        pg::COLORREF TopLeft, BottomRight, Inside, ArrowTop, BelowArrow;
    };
    // Unselected: highlight at both corners. Selected: raised. Dropped down: sunken, with the
    // arrow one down and right, so (34, 8) turns face and the tip lands at (35, 11). Disabled:
    // face corners and a shadow arrow with a highlight copy.
    const Case Cases[] = {
        {false, true, false, Hi, Hi, Face, Text, Face},
        {true, true, false, Hi, Sh, Face, Text, Face},
        {true, true, true, Sh, Hi, Face, Face, Text},
        {false, false, false, Face, Face, Face, Sh, Hi},
    };
    for (const Case& C : Cases) {
        TestSurface S(40, 20);
        TdxBarControlState Bar = Toolbar(dsTop, 100, 20);
        Bar.BkBrush = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
        TdxBarItemControlState Item;
        Item.Parent = &Bar;
        TdxBarItemStates St;
        St.Enabled = C.Enabled;
        St.DroppedDown = C.DroppedDown;
        // Item is passed non-const; DrawComboButton stores the button rectangle into
        // Item.ComboButtonRect.
        Standard().DrawComboButton(Item, S.DC(), C.Selected, {0, 0, 40, 20}, St);
        const std::string Label =
            std::to_string(C.Selected) + std::to_string(C.Enabled) + std::to_string(C.DroppedDown);
        // The stored rectangle is the last 11 of 40 columns at full height, whatever the state.
        EXPECT_EQ(Item.ComboButtonRect, (pg::TRect{29, 0, 40, 20})) << Label;
        EXPECT_EQ(S.At(29, 0), C.TopLeft) << Label;
        EXPECT_EQ(S.At(39, 19), C.BottomRight) << Label;
        EXPECT_EQ(S.At(31, 2), C.Inside) << Label;
        // Dropped down the arrow sits one right and lower: its tip at (35, 11).
        EXPECT_EQ(S.At(34, 8), C.ArrowTop) << Label;
        EXPECT_EQ(S.At(35, 11), C.BelowArrow) << Label;
        // Column 28 stays unpainted, so the button draws nothing left of its own 11 columns.
        EXPECT_EQ(S.At(28, 10), pg::RGB(1, 2, 3)) << "left of the button " << Label;
        if (!C.Enabled) {
            // (37, 9) is the arrow's top-right pixel (36, 8) moved one right and down.
            EXPECT_EQ(S.At(37, 9), Hi) << "the disabled arrow's highlight copy";
        }
    }
}

// The menu's Canvas points at the surface's canvas, and its background is button face, so
// unhighlighted areas read as face.
TEST(BarStandardPainterTest, ASelectedMenuRowHighlightsItsTextAreaButNotItsGlyphCell) {
    ClassicColors Colors;
    const pg::COLORREF Highlight = Sys(pg::COLOR_HIGHLIGHT), Face = Sys(pg::COLOR_BTNFACE);
    struct Case {
        bool Selected, Enabled;
        pg::COLORREF Gap, Text;
    };
    const Case Cases[] = {
        {true, true, Highlight, Highlight},
        {false, true, Face, Face},
        // A disabled entry keeps the menu's colour even while selected.
        {true, false, Face, Face},
    };
    for (const Case& C : Cases) {
        TestSurface S(100, 20);
        TdxBarControlState Menu;
        Menu.Kind = bckSubMenu;
        Menu.Canvas = &S.Canvas();
        Menu.BkBrush = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
        TdxBarItemControlState Item;
        Item.Parent = &Menu;
        TdxBarItemStates St;
        St.PaintType = ptMenu;
        St.Selected = C.Selected;
        St.Enabled = C.Enabled;
        Standard().DrawMenuButton(Item, S.DC(), {0, 0, 100, 20}, St);
        // The glyph cell (0, 0, 20, 20), the gap column at x 20, the text area from 21.
        EXPECT_NE(S.At(10, 10), Highlight) << C.Selected << C.Enabled;
        // The gap column at x 20 highlights along with the text area, but only when the entry is
        // both selected and enabled.
        EXPECT_EQ(S.At(20, 10), C.Gap) << C.Selected << C.Enabled;
        EXPECT_EQ(S.At(90, 1), C.Text) << C.Selected << C.Enabled;
    }
}

// For every MarkState from 0 to 2, the inside of both marks is the brush passed in. The Standard
// mark's corners also stay green, so it draws no edge in any of these states.
TEST(BarStandardPainterTest, TheMarkInteriorIsTheBarBackground) {
    ClassicColors Colors;
    const pg::HBRUSH Brush = pg::CreateSolidBrush(pg::RGB(0, 200, 0));
    for (int State = 0; State <= 2; ++State) {
        TdxBarControlState Bar = Toolbar(dsTop, 11, 26);
        Bar.MarkState = State;
        TestSurface E(11, 26);
        Enhanced().DrawMarkBackground(Bar, E.DC(), Brush, {0, 0, 11, 26});
        // (5, 12) is the Enhanced mark's centre and (1, 1) is just inside its corner; the corners
        // themselves are the edge tested earlier.
        EXPECT_EQ(E.At(5, 12), pg::RGB(0, 200, 0)) << State;
        EXPECT_EQ(E.At(1, 1), pg::RGB(0, 200, 0)) << State;
        TestSurface S(11, 9);
        Standard().DrawMarkBackground(Bar, S.DC(), Brush, {0, 0, 11, 9});
        EXPECT_EQ(S.At(0, 0), pg::RGB(0, 200, 0)) << State;
        EXPECT_EQ(S.At(10, 8), pg::RGB(0, 200, 0)) << State;
    }
    pg::DeleteObject(Brush);
}

TEST(BarStandardPainterTest, AStandardChevronDownTheBarIsEmbossed) {
    ClassicColors Colors;
    // Docked along the left edge, 26 wide: the chevron's left column is 26 - 8 = 18, at y 5.
    TestSurface S(26, 11);
    // Docked left, the chevron points down the bar. Its rectangle {17, 0, 26, 11} starts one
    // column left of the column 18 that the strokes start from.
    Standard().DrawMarkChevron(Toolbar(dsLeft, 26, 100), S.DC(), 5, {17, 0, 26, 11});
    const std::pair<char, pg::COLORREF> H{'H', Sys(pg::COLOR_BTNHIGHLIGHT)};
    const std::pair<char, pg::COLORREF> D{'S', Sys(pg::COLOR_BTNSHADOW)};
    // Each arm pairs shadow then highlight, and the two arms meet in a single shadow pixel at row
    // 8.
    const std::vector<std::string> Expected{".........", ".SH...SH.", "..SH.SH..",
                                            "...SHH...", "....S....", "........."};
    // Rows 4 to 9 are compared from column 17 on, the chevron rectangle's width of 9.
    for (int Y = 4; Y < 10; ++Y)
        EXPECT_EQ(S.Row(Y, {H, D}).substr(17), Expected[static_cast<std::size_t>(Y - 4)])
            << "row " << Y;
}

TEST(BarStandardPainterTest, AnEnhancedChevronIsBoldInButtonTextBothWays) {
    ClassicColors Colors;
    const std::pair<char, pg::COLORREF> T{'T', Sys(pg::COLOR_BTNTEXT)};
    {
        // Along the bar at x 3, from y 4.
        TestSurface S(8, 11);
        // At x 3 across the bar, the Enhanced chevron is two-pixel strokes in button text: three
        // rows going right, then three coming back.
        Enhanced().DrawMarkChevron(Toolbar(dsTop, 100, 26), S.DC(), 3, {0, 0, 8, 11});
        const std::vector<std::string> Expected{"........", "...TT...", "....TT..", ".....TT.",
                                                "....TT..", "...TT...", "........"};
        for (int Y = 3; Y < 10; ++Y)
            EXPECT_EQ(S.Row(Y, {T}), Expected[static_cast<std::size_t>(Y - 3)]) << "row " << Y;
    }
    {
        // Down the bar at y 5, from the column 26 - 8 = 18.
        TestSurface S(26, 11);
        // Down the bar, the arms close in on a single tip pixel at row 8, column 20. substr(17, 8)
        // reads columns 17 to 24.
        Enhanced().DrawMarkChevron(Toolbar(dsLeft, 26, 100), S.DC(), 5, {17, 0, 26, 11});
        const std::vector<std::string> Expected{"........", ".T...T..", ".TT.TT..",
                                                "..TTT...", "...T....", "........"};
        for (int Y = 4; Y < 10; ++Y)
            EXPECT_EQ(S.Row(Y, {T}).substr(17, 8), Expected[static_cast<std::size_t>(Y - 4)])
                << "row " << Y;
    }
}

// Docked left, the Enhanced mark is the bottom 11 rows at full width: {0, 89, 26, 100}. Its arrow
// points left, with its tip at (3, 94) and its base on column 5 from row 92 to 96.
TEST(BarStandardPainterTest, TheEnhancedMarkOfAVerticalBarShowsItsArrowPointingLeft) {
    ClassicColors Colors;
    TestSurface S(26, 100);
    const TdxBarControlState Bar = Toolbar(dsLeft, 26, 100);
    const pg::TRect Mark = Enhanced().CalcMarkRect(Bar);
    ASSERT_EQ(Mark, (pg::TRect{0, 89, 26, 100}));
    Enhanced().DrawMarkGlyphs(Bar, S.DC(), Mark);
    // Corners (5, 92), (5, 96), (3, 94) in button text.
    const std::pair<char, pg::COLORREF> T{'T', Sys(pg::COLOR_BTNTEXT)};
    const std::vector<std::string> Expected{"........", ".....T..", "....TT..", "...TTT..",
                                            "....TT..", ".....T..", "........"};
    // Only the first 8 columns are compared; rows 91 and 97 are the clear rows around the 5-row
    // arrow.
    for (int Y = 91; Y < 98; ++Y)
        EXPECT_EQ(S.Row(Y, {T}).substr(0, 8), Expected[static_cast<std::size_t>(Y - 91)])
            << "row " << Y;
}

TEST(BarStandardPainterTest, AFloatingBarsBorderIsARaisedEdgeAndTwoRingsOfButtonFace) {
    ClassicColors Colors;
    TestSurface S(20, 20);
    // The bar's own rectangle {0, 0, 20, 20} is passed together with an empty last argument.
    Standard().DrawFloatingBarBorder(Toolbar(dsNone, 20, 20), S.DC(), {0, 0, 20, 20}, {});
    const pg::COLORREF Face = Sys(pg::COLOR_BTNFACE);
    EXPECT_EQ(S.At(1, 10), Sys(pg::COLOR_BTNHIGHLIGHT)) << "the raised edge's inner light";
    EXPECT_EQ(S.At(18, 10), Sys(pg::COLOR_BTNSHADOW)) << "the raised edge's inner shadow";
    // Columns 2 and 3, 16 and 17, and the matching rows make two rings of button face inside the
    // raised edge's inner pixels at 1 and 18.
    for (const pg::TPoint P :
         {pg::TPoint{2, 10}, pg::TPoint{3, 10}, pg::TPoint{10, 2}, pg::TPoint{10, 3},
          pg::TPoint{17, 10}, pg::TPoint{16, 10}, pg::TPoint{10, 17}, pg::TPoint{10, 16}})
        EXPECT_EQ(S.At(P.X, P.Y), Face) << P.X << "," << P.Y;
    EXPECT_EQ(S.At(4, 10), pg::RGB(1, 2, 3)) << "the inside is left alone";
}

// DrawControlBorder draws a one-pixel sunken edge and shrinks R by 1 on every side, so the caller
// gets {1, 1, 19, 11} to paint in.
TEST(BarStandardPainterTest, TheControlBorderIsSunkenAndHandsBackTheInside) {
    ClassicColors Colors;
    TestSurface S(20, 12);
    pg::TRect R{0, 0, 20, 12};
    TdxBarItemControlState Item;
    Standard().DrawControlBorder(Item, S.DC(), R);
    EXPECT_EQ(R, (pg::TRect{1, 1, 19, 11}));
    // Sunken: shadow at the top-left and highlight at the bottom-right.
    EXPECT_EQ(S.At(0, 0), Sys(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(S.At(19, 11), Sys(pg::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(S.At(1, 1), pg::RGB(1, 2, 3));
}

// The frame fills with the bar's background brush. Unselected, its corner stays that green, so no
// edge shows. Selected, it is raised; pressed, sunken. R shrinks by 1 on each side in every state.
TEST(BarStandardPainterTest, TheEditButtonFrameHandsBackTheRectangleItFilled) {
    ClassicColors Colors;
    const pg::HBRUSH Green = pg::CreateSolidBrush(pg::RGB(0, 200, 0));
    struct Case {
        bool Selected, Pressed;
        pg::COLORREF TopLeft;
    };
    const Case Cases[] = {{false, false, pg::RGB(0, 200, 0)},
                          {true, false, Sys(pg::COLOR_BTNHIGHLIGHT)},
                          {true, true, Sys(pg::COLOR_BTNSHADOW)}};
    for (const Case& C : Cases) {
        TestSurface S(16, 16);
        TdxBarControlState Bar = Toolbar(dsTop, 100, 26);
        Bar.BkBrush = Green;
        TdxBarItemControlState Item;
        Item.Parent = &Bar;
        TdxBarItemStates St;
        St.Selected = C.Selected;
        St.Pressed = C.Pressed;
        pg::TRect R{0, 0, 16, 16};
        Standard().DrawEditButtonFrame(Item, S.DC(), R, St);
        EXPECT_EQ(S.At(0, 0), C.TopLeft) << C.Selected << C.Pressed;
        // The centre pixel (8, 8) is the bar brush in every state, so the frame fills its inside
        // before edging it.
        EXPECT_EQ(S.At(8, 8), pg::RGB(0, 200, 0)) << C.Selected << C.Pressed;
        // The caller (an ellipsis or spin button) goes on inside the frame.
        EXPECT_EQ(R, (pg::TRect{1, 1, 15, 15})) << C.Selected << C.Pressed;
    }
    pg::DeleteObject(Green);
}

TEST(BarStandardPainterTest, TheClassicMetricsAndTheDropDownListsRaisedEdge) {
    ClassicColors Colors;
    // Both painters are read through the base pointer here, so these answers hold for each of
    // them.
    for (const TdxBarItemControlPainter* P :
         {static_cast<const TdxBarItemControlPainter*>(&Standard()),
          static_cast<const TdxBarItemControlPainter*>(&Enhanced())}) {
        const std::string Name(P->ClassType().ClassName());
        EXPECT_TRUE(P->IsGlyphBackgroundTransparent({}, {0, 0, 16, 16})) << Name;
        EXPECT_EQ(P->GetDownGlyphOffset({}), 1) << Name;
        EXPECT_TRUE(P->ShowsCaptionBesideGlyph()) << Name;
        EXPECT_EQ(P->GetFloatingCaptionIndent(), 4) << Name;
        EXPECT_EQ(P->GetFloatingTopMargin(), 2) << Name;
        EXPECT_EQ(P->GetFloatingBottomMargin(), 1) << Name;
        EXPECT_TRUE(P->HasNCHitTestBorder()) << Name;
        EXPECT_TRUE(P->HasSystemBorder()) << Name;
        EXPECT_TRUE(P->HasSubMenuSideBar()) << Name;
    }
    // Separator indents of 2 and 12 match the pixel columns in the separator test.
    EXPECT_EQ(Standard().GetMenuSeparatorIndent(), 2);
    EXPECT_EQ(Enhanced().GetMenuSeparatorIndent(), 12);
    EXPECT_EQ(Standard().GetSubMenuSeparatorHeight(Toolbar(dsNone, 1, 1)), 2);
    TestSurface S(20, 20);
    // The first argument is null; the drop-down list's raised edge lies one pixel in, with the
    // inside from x 2 left unpainted.
    Standard().DrawDropDownListBorder(nullptr, S.DC(), {0, 0, 20, 20});
    EXPECT_EQ(S.At(1, 10), Sys(pg::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(S.At(18, 10), Sys(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(S.At(2, 10), pg::RGB(1, 2, 3));
}

// An edit item's inner edit keeps two pixels from each side of its box in both painters.
TEST(BarStandardPainterTest, AnEditsMarginsAreTwoPixelsEachSide) {
    namespace pw = platform::win;
    // A real edit window is created for each painter; its margins are first set to zero, so any
    // margin read back must come from SetEditMargins.
    for (const TdxBarItemControlPainter* P :
         {static_cast<const TdxBarItemControlPainter*>(&Standard()),
          static_cast<const TdxBarItemControlPainter*>(&Enhanced())}) {
        const pw::HWND Edit = pw::CreateWindowEx(0, pw::EditClassName, "text", pw::WS_POPUP, 0, 0,
                                                 80, 20, pw::NullHWnd);
        ASSERT_NE(Edit, pw::NullHWnd);
        pc::SendMessage(Edit, pw::EM_SETMARGINS, pw::EC_LEFTMARGIN | pw::EC_RIGHTMARGIN, 0);
        P->SetEditMargins(Edit);
        // EM_GETMARGINS packs the left margin into the low word and the right margin into the high
        // word.
        const auto Margins =
            static_cast<std::uintptr_t>(pc::SendMessage(Edit, pw::EM_GETMARGINS, 0, 0));
        EXPECT_EQ(Margins & 0xFFFF, 2u) << P->ClassType().ClassName() << " left";
        EXPECT_EQ(Margins >> 16 & 0xFFFF, 2u) << P->ClassType().ClassName() << " right";
        // The window is destroyed at the end of each pass, so the two painters each get a fresh
        // edit.
        pw::DestroyWindow(Edit);
    }
}

// The Standard ellipsis button goes on inside its button frame: the rectangle comes back inside
// it (21 x 20 less a row top and bottom, less the frame: 19 x 16), the dots are a seventh of that
// width (2), centred there, and a press moves them one pixel right and down.
TEST(BarStandardPainterTest, TheEllipsisDotsLieInsideTheButtonFrame) {
    // The derived numbers: {0, 0, 21, 20} loses rows 0 and 19, giving {0, 1, 21, 19}; the frame
    // takes 1 more, giving {1, 2, 20, 18}, which is 19 x 16. 19 / 7 is 2, so each dot is 2 wide.
    ClassicColors Colors;
    const pg::COLORREF Green = pg::RGB(0, 200, 0);
    const pg::HBRUSH GreenBrush = pg::CreateSolidBrush(Green);
    const std::pair<char, pg::COLORREF> T{'T', Sys(pg::COLOR_BTNTEXT)};
    struct Case {
        bool Selected, Pressed;
        pg::COLORREF TopLeft, BottomRight;
        int DotRow;
        const char* Dots;
    };
    // Dots at columns 5 to 6, 9 to 10 and 13 to 14. Pressed, they move to row 10 and columns 6 to
    // 15.
    const Case Cases[] = {
        {false, false, Green, Green, 9, ".....TT..TT..TT......"},
        {true, false, Sys(pg::COLOR_BTNHIGHLIGHT), Sys(pg::COLOR_BTNSHADOW), 9,
         ".....TT..TT..TT......"},
        {true, true, Sys(pg::COLOR_BTNSHADOW), Sys(pg::COLOR_BTNHIGHLIGHT), 10,
         "......TT..TT..TT....."},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Selected << C.Pressed);
        TestSurface S(21, 20);
        TdxBarControlState Bar = Toolbar(dsTop, 100, 26);
        Bar.BkBrush = GreenBrush;
        TdxBarItemControlState Item;
        Item.Parent = &Bar;
        TdxBarItemStates St;
        St.Selected = C.Selected;
        St.Pressed = C.Pressed;
        St.Enabled = true;
        pg::TRect R{0, 0, 21, 20};
        Standard().DrawEllipsisButton(Item, S.DC(), R, St);
        // The rectangle comes back inside the frame, the same in every state.
        EXPECT_EQ(R, (pg::TRect{1, 2, 20, 18}));
        // Row 0 keeps the bar brush, because the frame starts a row lower, at y 1.
        EXPECT_EQ(S.At(0, 0), Green) << "the row above the button";
        EXPECT_EQ(S.At(0, 1), C.TopLeft) << "the button frame's corner";
        EXPECT_EQ(S.At(20, 18), C.BottomRight);
        EXPECT_EQ(S.At(3, 4), Green) << "the face inside the frame";
        EXPECT_EQ(S.Row(C.DotRow, {T}), C.Dots);
        // The rows just above and two below the dot row are clear, so the dots are at most two
        // rows tall.
        EXPECT_EQ(S.Row(C.DotRow - 1, {T}), std::string(21, '.'));
        EXPECT_EQ(S.Row(C.DotRow + 2, {T}), std::string(21, '.'));
    }
    pg::DeleteObject(GreenBrush);
}

// A Standard spin pair 11 x 20 splits at row 10: each half is framed on its own, its arrow of the
// given size centred inside it; the two halves' pixels do not overlap.
TEST(BarStandardPainterTest, TheSpinHalvesAreFramedEachInItsOwnHalf) {
    // Both surfaces start filled with Blank, so every pixel a half leaves alone reads as Blank.
    ClassicColors Colors;
    const pg::COLORREF Green = pg::RGB(0, 200, 0);
    const pg::COLORREF Blank = pg::RGB(1, 2, 3);
    const pg::HBRUSH GreenBrush = pg::CreateSolidBrush(Green);
    TdxBarControlState Bar = Toolbar(dsTop, 100, 26);
    Bar.BkBrush = GreenBrush;
    TdxBarItemControlState Item;
    Item.Parent = &Bar;
    TdxBarItemStates St;
    St.Selected = true;
    St.Enabled = true;
    const pg::TRect Pair{0, 0, 11, 20};
    TestSurface Upper(11, 20, Blank), Lower(11, 20, Blank);
    // Part 1 draws the upper half, rows 0 to 9; part 2 draws the lower half, rows 10 to 19, from
    // the same pair rectangle.
    Standard().DrawSpinButton(Item, Upper.DC(), Pair, 1, St, 5);
    Standard().DrawSpinButton(Item, Lower.DC(), Pair, 2, St, 5);
    EXPECT_EQ(Upper.At(0, 0), Sys(pg::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Upper.At(10, 9), Sys(pg::COLOR_BTNSHADOW)) << "the upper half's bottom edge";
    // Row 10 is untouched on the upper surface and row 9 on the lower, so neither half paints into
    // the other.
    EXPECT_EQ(Upper.At(0, 10), Blank);
    EXPECT_EQ(Lower.At(0, 10), Sys(pg::COLOR_BTNHIGHLIGHT)) << "the lower half's top edge";
    EXPECT_EQ(Lower.At(0, 9), Blank);
    EXPECT_EQ(Lower.At(10, 19), Sys(pg::COLOR_BTNSHADOW));
    // Counts the button-text pixels in rows Top to Bottom - 1 and tracks their smallest and
    // largest x. Starting values of 99 and -1 lose to any real column.
    auto Ink = [](TestSurface& S, int Top, int Bottom) {
        int Count = 0, MinX = 99, MaxX = -1;
        for (int Y = Top; Y < Bottom; ++Y)
            for (int X = 0; X < 11; ++X)
                if (S.At(X, Y) == Sys(pg::COLOR_BTNTEXT)) {
                    ++Count;
                    MinX = std::min(MinX, X);
                    MaxX = std::max(MaxX, X);
                }
        return std::tuple<int, int, int>{Count, MinX, MaxX};
    };
    const auto [UpCount, UpMin, UpMax] = Ink(Upper, 1, 9);
    const auto [DownCount, DownMin, DownMax] = Ink(Lower, 11, 19);
    EXPECT_GT(UpCount, 0);
    EXPECT_EQ(UpCount, DownCount) << "the two arrows are alike";
    EXPECT_EQ(UpMin, DownMin);
    EXPECT_EQ(UpMax, DownMax);
    // The minimum and maximum x summing to 10 means the ink is symmetric about x 5, the middle of
    // columns 0 to 10.
    EXPECT_EQ(UpMin + UpMax, 10) << "centred across the button";
    pg::DeleteObject(GreenBrush);
}

// The fixture provides Manager and Form, which these tests use for items and manager settings.
class BarStandardManagerTest : public testing_support::BarPainterFixture {};

// The close button comes flat only when four things hold: the bar is a main menu, the MDI child
// has a system menu, not all MDI buttons are shown, and the manager asks for a flat close button.
// Flat, it is a one-pixel edge at the 16 x 14 rectangle's corners, raised in state 0 and sunken in
// state 2.
TEST_F(BarStandardManagerTest, AMainMenuCloseButtonIsFlatInsideItsOwnEdgeWhenAskedFor) {
    const pg::COLORREF Hi = Sys(pg::COLOR_BTNHIGHLIGHT), Sh = Sys(pg::COLOR_BTNSHADOW);
    TdxBarControlState Bar = Toolbar(dsTop, 200, 20);
    Bar.Manager = Manager;
    Bar.Bar.IsMainMenu = true;
    Bar.MDIChildHasSystemMenu = true;
    Bar.ShowsAllMDIButtons = false;
    Manager->SetFlatCloseButton(true);
    struct Case {
        int State;
        pg::COLORREF TopLeft, BottomRight;
    };
    for (const Case& C : {Case{0, Hi, Sh}, Case{2, Sh, Hi}}) {
        TestSurface S(16, 14);
        Standard().DrawMDIButton(Bar, 2, S.DC(), {0, 0, 16, 14}, C.State);
        EXPECT_EQ(S.At(0, 0), C.TopLeft) << C.State;
        EXPECT_EQ(S.At(15, 13), C.BottomRight) << C.State;
    }
    // Any of the conditions missing: the system's three-dimensional caption button, whose
    // outer bottom-right is the dark shadow.
    auto SystemButton = [&](TdxBarControlState B) {
        TestSurface S(16, 14);
        Standard().DrawMDIButton(B, 2, S.DC(), {0, 0, 16, 14}, 0);
        return S.At(15, 13) == Sys(pg::COLOR_3DDKSHADOW);
    };
    // Each variant drops one condition from Bar; any one of them missing brings back the system
    // button.
    TdxBarControlState AllShown = Bar;
    AllShown.ShowsAllMDIButtons = true;
    EXPECT_TRUE(SystemButton(AllShown));
    TdxBarControlState NoSystemMenu = Bar;
    NoSystemMenu.MDIChildHasSystemMenu = false;
    EXPECT_TRUE(SystemButton(NoSystemMenu));
    // Turning the manager setting off brings the system button back for the unchanged Bar.
    Manager->SetFlatCloseButton(false);
    EXPECT_TRUE(SystemButton(Bar));
}

TEST_F(BarStandardManagerTest, TheNonRecentBandFramesItsRunOfEntries) {
    const pg::COLORREF Hi = Sys(pg::COLOR_BTNHIGHLIGHT), Sh = Sys(pg::COLOR_BTNSHADOW);
    const pg::HBRUSH Menu = pg::CreateSolidBrush(pg::RGB(0, 200, 0));
    // Links belongs to the fixture's Manager. Each entry's link is added to it, so SetBeginGroup
    // and BeginGroup can be called on the links.
    TdxBarItemLinks Links(Manager, nullptr);
    std::vector<TdxBarItemControlState> Entries(4);
    TdxBarControlState Bar;
    Bar.Kind = bckSubMenu;
    Bar.Manager = Manager;
    Bar.BkBrush = Menu;
    for (std::size_t I = 0; I < Entries.size(); ++I) {
        Entries[I].Parent = &Bar;
        Entries[I].Item = &Form->Own<TdxBarButton>();
        Entries[I].Link = Links.Add(Entries[I].Item);
        // Entries 0 and 1 are recent and entries 2 and 3 are non-recent, so the band runs over the
        // last two rows.
        Entries[I].NonRecent = I >= 2;
        // VisibleEntries lists all four entries in order; DrawNonRecentBand is called with an
        // index into this list.
        Bar.VisibleEntries.push_back(&Entries[I]);
    }
    // Rows 20 high from y 0; the second and third entries start groups.
    Entries[1].Link->SetBeginGroup(true);
    Entries[2].Link->SetBeginGroup(true);
    ASSERT_TRUE(Entries[1].Link->BeginGroup());
    TestSurface S(50, 80);
    for (int I = 0; I < 4; ++I)
        Standard().DrawNonRecentBand(Bar, S.DC(), I, {0, I * 20, 50, I * 20 + 20});
    const pg::COLORREF None = pg::RGB(1, 2, 3), Green = pg::RGB(0, 200, 0);
    // Entry 0 is recent, so its middle stays unpainted. (25, 19), the row above entry 1's top,
    // takes a highlight group line.
    EXPECT_EQ(S.At(25, 5), None) << "a recent entry draws no band";
    EXPECT_EQ(S.At(25, 19), Hi) << "the group line above a recent entry";
    // Above the non-recent entry 2 the group line at y 39 is shadow, and entry 2's first row y 40
    // is the band's highlight top.
    EXPECT_EQ(S.At(25, 39), Sh) << "the group line above a non-recent entry";
    EXPECT_EQ(S.At(25, 40), Hi) << "the band's first entry";
    // At y 50, inside entry 2, both side columns carry the menu brush while the middle stays
    // unpainted.
    EXPECT_EQ(S.At(0, 50), Green);
    EXPECT_EQ(S.At(49, 50), Green);
    EXPECT_EQ(S.At(25, 50), None);
    EXPECT_EQ(S.At(25, 60), None) << "the second entry of the run has no top line";
    // Entry 3's last row y 79 gets the menu brush across, with a highlight at column 0. Entry 2
    // draws no bottom line at y 59.
    EXPECT_EQ(S.At(25, 79), Green) << "the last entry closes the band";
    EXPECT_EQ(S.At(0, 79), Hi) << "and marks its corner";
    EXPECT_EQ(S.At(25, 59), None) << "no bottom line before the last entry";
    // A detachable menu's band starts without the top line.
    Bar.Detachable = true;
    TestSurface D(50, 20);
    Standard().DrawNonRecentBand(Bar, D.DC(), 2, {0, 0, 50, 20});
    EXPECT_EQ(D.At(25, 0), None);
    pg::DeleteObject(Menu);
}

// A disabled menu entry's caption is embossed, its highlight copy one pixel right and down of its
// shadow, whether or not the entry is selected; the row keeps the menu's colour.
TEST_F(BarStandardManagerTest, ADisabledMenuEntryShowsEmbossedTextEvenWhenSelected) {
    const pg::COLORREF Hi = Sys(pg::COLOR_BTNHIGHLIGHT), Sh = Sys(pg::COLOR_BTNSHADOW);
    auto& Button = Form->Own<TdxBarButton>();
    // The caption gives the row enough ink to measure a bounding box in each colour.
    Button.SetCaption("HHHH");
    for (const bool Selected : {false, true}) {
        SCOPED_TRACE(Selected);
        TestSurface S(100, 20);
        TdxBarControlState Menu;
        Menu.Kind = bckSubMenu;
        Menu.Canvas = &S.Canvas();
        Menu.BkBrush = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
        TdxBarItemControlState Item;
        Item.Parent = &Menu;
        Item.Item = &Button;
        TdxBarItemStates St;
        St.PaintType = ptMenu;
        St.Selected = Selected;
        St.Enabled = false;
        Standard().DrawMenuButton(Item, S.DC(), {0, 0, 100, 20}, St);
        // The ink's extent in each colour, over the text area from x 21.
        pg::TRect Light{100, 20, -1, -1}, Dark{100, 20, -1, -1};
        auto Grow = [](pg::TRect& Box, int X, int Y) {
            Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X),
                   std::max(Box.Bottom, Y)};
        };
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 21; X < 100; ++X) {
                if (S.At(X, Y) == Hi) Grow(Light, X, Y);
                if (S.At(X, Y) == Sh) Grow(Dark, X, Y);
            }
        // A Right still below 0 means no pixel of that colour turned up, so the comparisons below
        // would be meaningless.
        ASSERT_GE(Dark.Right, 0) << "the caption's shadow";
        ASSERT_GE(Light.Right, 0) << "the caption's highlight";
        // Every side of the highlight box sits exactly one past the shadow box, so the whole
        // caption is copied one right and down.
        EXPECT_EQ(Light.Left, Dark.Left + 1);
        EXPECT_EQ(Light.Top, Dark.Top + 1);
        EXPECT_EQ(Light.Right, Dark.Right + 1);
        EXPECT_EQ(Light.Bottom, Dark.Bottom + 1);
        // (90, 1) stays button face even when Selected, because a disabled entry gets no
        // highlight.
        EXPECT_EQ(S.At(90, 1), Sys(pg::COLOR_BTNFACE));
    }
}

} // namespace
} // namespace toolkit::bars
