#include "toolkit/bars/painters/dx_bar_painter_office11.h"

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_painter_classes.h"
#include "toolkit/bars/painters/dx_bar_painter_xp.h"
#include "toolkit/bars/painters/tests/dx_bar_painter_fixture.h"

#include "toolkit/base/office11.h"

#include "platform/core/component.h"
#include "platform/core/message_loop.h"
#include "platform/forms/forms.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/visual_styles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
using namespace toolkit::base;
using pg::COLORREF;
using pg::RGB;

// The blue palette's colours these tests look for.
constexpr COLORREF BarLight = RGB(221, 236, 254);
constexpr COLORREF BarBorder = RGB(59, 97, 156);
constexpr COLORREF BarCorner = RGB(123, 164, 224);
constexpr COLORREF DockStart = RGB(158, 190, 245);
constexpr COLORREF MenuFace = RGB(246, 246, 246);
constexpr COLORREF MenuBorder = RGB(0, 45, 150);
constexpr COLORREF SelectedBorder = RGB(0, 0, 128);
constexpr COLORREF HotLight = RGB(255, 244, 204);
constexpr COLORREF HotDark = RGB(255, 208, 145);
constexpr COLORREF DownLight = RGB(255, 211, 142);
constexpr COLORREF DownDark = RGB(254, 145, 78);
constexpr COLORREF Paper = RGB(1, 2, 3);

// A 32-bit bitmap in a memory context.
class Surface32 {
public:
    Surface32(int Width, int Height) {
        FBitmap = pg::CreateBitmap(Width, Height, 1, 32, nullptr);
        FDC = pg::CreateCompatibleDC(pg::NullDC);
        pg::SelectObject(FDC, FBitmap);
        pg::BitmapSurface(FBitmap)->Fill(pg::ColorToPixel(Paper));
    }
    ~Surface32() {
        pg::DeleteDC(FDC);
        pg::DeleteObject(FBitmap);
    }
    Surface32(const Surface32&) = delete;
    Surface32& operator=(const Surface32&) = delete;

    pg::HDC DC() const { return FDC; }
    COLORREF At(int X, int Y) const {
        return pg::PixelToColor(pg::BitmapSurface(FBitmap)->Pixel(X, Y) & 0xFFFFFF);
    }

private:
    pg::HBITMAP FBitmap{};
    pg::HDC FDC{};
};

// Within Tolerance on every channel: a gradient's second line lies one step from its end.
testing::AssertionResult Near(COLORREF Actual, COLORREF Expected, int Tolerance) {
    for (int Shift : {0, 8, 16}) {
        const int A = static_cast<int>((Actual >> Shift) & 0xFF);
        const int E = static_cast<int>((Expected >> Shift) & 0xFF);
        if (std::abs(A - E) > Tolerance)
            return testing::AssertionFailure() << std::hex << Actual << " is not near " << Expected;
    }
    return testing::AssertionSuccess();
}

COLORREF Rgb(pg::TColor C) {
    return pg::ColorToRGB(C);
}

class Office11BarPainter : public testing::Test {
protected:
    void SetUp() override {
        pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
        dxOffice11RefreshColors();
        dxOffice11InitColors();
    }
    void TearDown() override { dxOffice11ReleaseColors(); }

    const TdxBarItemControlOffice11Painter& Painter = TdxBarItemControlOffice11Painter::Instance();
};

TEST_F(Office11BarPainter, TheOffice2003StyleDrawsWithThisPainter) {
    EXPECT_EQ(&dxBarPainterOfStyle(4, false), &Painter);
    // Flat's offset and the button border: 1 + 2.
    EXPECT_EQ(Painter.GetDragGripOffset(),
              TdxBarItemControlFlatPainter::Instance().GetDragGripOffset() + 2);
    EXPECT_EQ(Painter.GetDragGripOffset(), 3);
}

// A 40 x 22 toolbar button; row 1 and row 20 lie inside the frame, one gradient step from
// the ends.
TEST_F(Office11BarPainter, ButtonFacesFollowTheState) {
    struct Case {
        const char* Name;
        bool Selected, Pressed, Down, Checked;
        COLORREF Top, Bottom, Frame;
    };
    const Case Cases[] = {
        {"hot", true, false, false, false, HotLight, HotDark, SelectedBorder},
        {"pressed while hot", true, true, false, false, DownDark, DownLight, SelectedBorder},
        {"checked, not hot", false, false, true, true, DownLight, DownDark, SelectedBorder},
        {"down, not checked", false, false, true, false, DownLight, DownDark, MenuBorder},
    };
    TdxBarControlState Bar;
    for (const Case& C : Cases) {
        Surface32 S(40, 22);
        TdxBarItemControlState Item;
        Item.Parent = &Bar;
        Item.CheckStyle = C.Checked;
        Item.Checked = C.Checked;
        TdxBarItemStates States;
        States.Selected = C.Selected;
        States.Pressed = C.Pressed;
        States.Down = C.Down;
        Painter.DrawGlyphFrame(Item, S.DC(), States, {0, 0, 40, 22}, true, dxOffice11MenuBrush());
        EXPECT_TRUE(Near(S.At(20, 1), C.Top, 4)) << C.Name;
        EXPECT_TRUE(Near(S.At(20, 20), C.Bottom, 4)) << C.Name;
        EXPECT_EQ(S.At(0, 10), C.Frame) << C.Name;
        EXPECT_EQ(S.At(39, 21), C.Frame) << C.Name;
    }
}

// Text is light only where the base painter uses the highlight-text colour (selected and not
// highlighted); a hot or open item, which the callers draw highlighted, keeps the normal text
// colour on the light selection faces. Text and its shadow are one colour: no embossing.
TEST_F(Office11BarPainter, TextIsLightOnlyWhereTheBaseUsesTheHighlightTextColour) {
    struct Case {
        bool Enabled, Selected, Highlight;
        pg::TColor Base, Office11;
    };
    const Case Cases[] = {
        {true, false, false, pg::clBtnText, dxOffice11TextColor()},
        {true, true, true, pg::clBtnText, dxOffice11TextColor()},
        {true, false, true, pg::clBtnText, dxOffice11TextColor()},
        {true, true, false, pg::clHighlightText, pg::clWhite},
        {false, true, true, pg::clGrayText, dxOffice11DisabledTextColor()},
        {false, false, false, pg::clBtnShadow, dxOffice11DisabledTextColor()},
    };
    // Flat keeps the base painter's colours.
    const TdxBarItemControlPainter& Base = TdxBarItemControlFlatPainter::Instance();
    TdxBarItemControlState Item;
    for (const Case& C : Cases) {
        const std::string Name = std::string(C.Enabled ? "enabled" : "disabled") +
                                 (C.Selected ? ", selected" : "") +
                                 (C.Highlight ? ", highlighted" : "");
        pg::TColor Emboss{}, Text{};
        Base.GetTextColors(Item, C.Enabled, C.Selected, C.Highlight, Emboss, Text);
        EXPECT_EQ(Text, C.Base) << Name;
        Painter.GetTextColors(Item, C.Enabled, C.Selected, C.Highlight, Emboss, Text);
        EXPECT_EQ(Rgb(Text), Rgb(C.Office11)) << Name;
        EXPECT_EQ(Emboss, Text) << Name;
    }
}

// Inside a menu the text starts at the menu's text area (side strip 0, glyph column 20 + 2,
// widened by 2, then 2 more: 26), except for a customising placeholder, whose caption starts at
// its own left edge; an edit's caption area keeps the text area's offset either way.
// The text area starts where the menu window measures it (23 here), whatever the glyph size the
// painter might work it out from.
TEST_F(Office11BarPainter, TheMenuTextIndentAndAPlaceholder) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.ReferenceGlyphSize = 20;
    Menu.TextAreaLeft = 23;
    TdxBarItemControlState Item;
    Item.Parent = &Menu;
    struct {
        bool Placeholder;
        int Indent;
    } const Cases[] = {{false, 23}, {true, 0}};
    for (const auto& C : Cases) {
        Item.Placeholder = C.Placeholder;
        EXPECT_EQ(Painter.GetMenuItemTextIndent(Item), C.Indent) << C.Placeholder;
        EXPECT_EQ(Painter.GetEditCaptionAreaWidth(Item, 30), 30 + 11 + 23 + 1) << C.Placeholder;
    }
    // The glyph band ends there too.
    Surface32 S(60, 10);
    Painter.DrawSubMenuBackground(Menu, S.DC(), {0, 0, 60, 10}, dxOffice11MenuBrush());
    EXPECT_NE(S.At(22, 5), MenuFace);
    EXPECT_EQ(S.At(23, 5), MenuFace);
    // Toolbars, the quick-customise bar among them, have no text area to indent to.
    for (const TdxBarControlKind Kind : {bckToolbar, bckQuickCustomize}) {
        TdxBarControlState Toolbar;
        Toolbar.Kind = Kind;
        Toolbar.TextAreaLeft = 23;
        Item.Parent = &Toolbar;
        Item.Placeholder = false;
        EXPECT_EQ(Painter.GetMenuItemTextIndent(Item), 0) << Kind;
        EXPECT_EQ(Painter.GetEditCaptionAreaWidth(Item, 30), 41) << Kind;
    }
}

// The check square of a quick-customise entry gets its frame in the menu's face only while the
// entry is not selected (a selected entry is framed whole afterwards); either way the square
// handed back is the row's height less the frame, and the edge after it one further.
TEST_F(Office11BarPainter, AQuickCustomiseSquareIsFramedOnlyWhenNotSelected) {
    for (const bool Selected : {false, true}) {
        Surface32 S(60, 22);
        pg::TCanvas Canvas;
        Canvas.SetHandle(S.DC());
        TdxBarControlState Menu;
        Menu.Kind = bckSubMenu;
        Menu.Canvas = &Canvas;
        TdxBarItemControlState Item;
        Item.Parent = &Menu;
        Item.Selected = Selected;
        pg::TRect R{0, 0, 60, 22};
        EXPECT_EQ(Painter.CalcQuickCustItemRect(Item, R), 22) << Selected;
        EXPECT_EQ(R.Right, 21) << Selected;
        EXPECT_EQ(S.At(21, 10), Selected ? Paper : MenuFace) << Selected;
        EXPECT_EQ(S.At(0, 10), Selected ? Paper : MenuFace) << Selected;
        Canvas.SetHandle(pg::HDC{});
    }
}

TEST_F(Office11BarPainter, AnUnstyledButtonInAMenuGetsNoFace) {
    Surface32 S(40, 22);
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    TdxBarItemControlState Item;
    Item.Parent = &Menu;
    TdxBarItemStates States;
    States.PaintType = ptMenu;
    States.Selected = true;
    States.PlainMenuSelection = true;
    Painter.DrawGlyphFrame(Item, S.DC(), States, {0, 0, 40, 22}, true, dxOffice11SelectedBrush());
    EXPECT_EQ(S.At(0, 0), RGB(255, 238, 194));
    EXPECT_EQ(S.At(20, 10), RGB(255, 238, 194));
}

// A 100 x 26 toolbar docked at the top, without its mark: the near end rounds into the dock,
// the far edge carries the shadow line and the far corner rounds too.
TEST_F(Office11BarPainter, TheToolbarsEndsAndFarEdge) {
    Surface32 S(100, 26);
    TdxBarControlState Bar;
    Bar.Bar.ShowMark = false;
    Bar.Bar.CanDock = false;
    Painter.DrawDockedBarBackground(Bar, S.DC(), {0, 0, 100, 26});
    Painter.DrawBarBorder(Bar, S.DC(), {0, 0, 100, 26});
    const COLORREF CornerOnDock = Rgb(dxOffice11MixColors(RGB(158, 190, 245), BarCorner, 50));
    EXPECT_EQ(S.At(3, 23), BarCorner);
    EXPECT_EQ(S.At(2, 23), CornerOnDock);
    EXPECT_EQ(S.At(3, 24), CornerOnDock);
    EXPECT_EQ(S.At(98, 24), BarCorner);
    EXPECT_EQ(S.At(98, 25), CornerOnDock);
    EXPECT_EQ(S.At(99, 24), CornerOnDock);
    for (int X : {2, 50, 97})
        EXPECT_EQ(S.At(X, 25), BarBorder) << X;
    // The body keeps its gradient up to the line.
    EXPECT_NE(S.At(50, 24), BarBorder);
    EXPECT_EQ(CornerOnDock, Rgb(dxOffice11MixColors(DockStart, BarCorner, 50)));
}

TEST_F(Office11BarPainter, TheBorderLineStopsBeforeTheMark) {
    Surface32 S(100, 26);
    TdxBarControlState Bar;
    Bar.MarkShown = true;
    Bar.Bar.CanDock = false;
    Painter.DrawBarBorder(Bar, S.DC(), {0, 0, 100, 26});
    EXPECT_EQ(S.At(86, 25), BarBorder);
    EXPECT_NE(S.At(87, 25), BarBorder);
    // The mark's first column on the body side starts with the mark mid colour.
    EXPECT_EQ(S.At(88, 1), Rgb(dxOffice11MarkMidColors(0)));
}

TEST_F(Office11BarPainter, TheTwoStageGradientsMiddleColour) {
    // 26 rows less one at each side: 24 lines, the middle colour on the 13th (row 13), 41 % / 2
    // of the way from the light to the dark colour.
    Surface32 S(30, 26);
    TdxBarControlState Bar;
    Painter.DrawDockedBarBackground(Bar, S.DC(), {0, 0, 30, 26});
    EXPECT_EQ(S.At(10, 13), RGB(202, 222, 248));
    EXPECT_EQ(S.At(10, 1), BarLight);
    EXPECT_EQ(S.At(10, 0), Paper);
}

TEST_F(Office11BarPainter, TheOpenTopLevelItemJoinsItsMenu) {
    // The menu bar and its open item at (10, 0, 50, 22); the menu hangs below, its join strip
    // along its top under the item.
    TdxBarControlState MenuBar;
    MenuBar.Bar.IsMainMenu = true;
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.Position = {10, 21};
    Menu.OwnerJoinRect = {1, 0, 39, 1};
    TdxBarItemControlState Item;
    Item.Parent = &MenuBar;
    Item.OpenMenu = &Menu;
    TdxBarItemStates States;
    States.Down = true;
    States.OpensMenu = true;

    Surface32 S(60, 22);
    const pg::TRect Cell{10, 0, 50, 22};
    Painter.DrawGlyphFrame(Item, S.DC(), States, Cell, true, dxOffice11MenuBrush());
    Painter.DrawOpenMenuButtonFrame(MenuBar, S.DC(), &Menu, &Item, Cell);
    // The face is the toolbar gradient, framed in the menu border colour.
    EXPECT_TRUE(Near(S.At(30, 1), BarLight, 4));
    EXPECT_EQ(S.At(10, 10), MenuBorder);
    EXPECT_EQ(S.At(30, 0), MenuBorder);
    EXPECT_EQ(S.At(10, 21), MenuBorder);
    // Where the menu joins the bottom edge there is no frame: the bar's dark end continues.
    EXPECT_EQ(S.At(30, 21), Rgb(dxOffice11BarGradientDark()));

    // The menu: its owner join strip in the menu face, and its left edge the light band colour.
    Surface32 M(80, 60);
    Painter.DrawSubMenuBorder(Menu, M.DC(), dxOffice11MenuBrush(), {0, 0, 80, 60});
    Painter.DrawOwnerJoin(Menu, M.DC());
    EXPECT_EQ(M.At(0, 30), BarLight);
    EXPECT_EQ(M.At(79, 30), MenuFace);
    EXPECT_EQ(M.At(60, 0), MenuFace);
    EXPECT_EQ(M.At(20, 0), MenuFace);
}

TEST_F(Office11BarPainter, TheMenuBandIsTheLightBarGradient) {
    Surface32 S(120, 22);
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.TextAreaLeft = 23;
    Painter.DrawSubMenuBackground(Menu, S.DC(), {0, 0, 120, 22}, dxOffice11MenuBrush());
    EXPECT_EQ(S.At(0, 5), BarLight);
    EXPECT_EQ(S.At(100, 5), MenuFace);
    Menu.NonRecent = true;
    Painter.DrawSubMenuBackground(Menu, S.DC(), {0, 0, 120, 22}, dxOffice11MenuBrush());
    EXPECT_EQ(S.At(0, 5), Rgb(dxOffice11NonRecentBandLight()));
}

TEST_F(Office11BarPainter, SeparatorsAreEmbossed) {
    Surface32 S(6, 26);
    TdxBarControlState Bar;
    Painter.DrawToolbarSeparator(Bar, S.DC(), {0, 0, 6, 26}, false, dxOffice11MenuBrush());
    const int L = Painter.GetToolbarSeparatorOffset();
    EXPECT_EQ(S.At(L, 3), RGB(106, 140, 203));
    EXPECT_EQ(S.At(L, 2), Paper);
    EXPECT_EQ(S.At(L + 1, 4), RGB(241, 249, 255));
    EXPECT_EQ(S.At(L + 1, 3), Paper);
}

TEST_F(Office11BarPainter, TheFloatingBorderHasRoundedInnerCorners) {
    Surface32 S(30, 30);
    TdxBarControlState Bar;
    Bar.DockingStyle = dsNone;
    Painter.DrawFloatingBarBorder(Bar, S.DC(), {0, 0, 30, 30}, dxOffice11MenuBrush());
    EXPECT_EQ(S.At(0, 15), RGB(42, 102, 201));
    EXPECT_EQ(S.At(1, 15), RGB(42, 102, 201));
    EXPECT_EQ(S.At(2, 15), RGB(196, 219, 249));
    EXPECT_EQ(S.At(2, 2), RGB(42, 102, 201));
}

TEST_F(Office11BarPainter, AJoinStripIsTheToolbarGradientOnlyUnderAnOpenControl) {
    // The open item's own glyph frame leaves the join strip in the bar's dark end; a menu that no
    // control opened (a mark's) gets Flat's light face there instead.
    TdxBarControlState Toolbar;
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.Position = {10, 21};
    Menu.OwnerJoinRect = {1, 0, 39, 1};
    TdxBarItemControlState Item;
    Item.Parent = &Toolbar;
    Item.OpenMenu = &Menu;
    TdxBarItemStates States;
    States.Down = true;
    States.OpensMenu = true;
    const pg::TRect Cell{10, 0, 50, 22};

    Surface32 Open(60, 22);
    Painter.DrawGlyphFrame(Item, Open.DC(), States, Cell, true, dxOffice11MenuBrush());
    EXPECT_EQ(Open.At(10, 21), MenuBorder);
    EXPECT_EQ(Open.At(30, 21), Rgb(dxOffice11BarGradientDark()));

    auto Root = std::make_unique<platform::core::TComponent>(nullptr);
    Toolbar.Manager = &Root->Own<platform::forms::TForm>().Own<TdxBarManager>();
    Surface32 Mark(60, 22);
    Painter.DrawEditButtonBackground(Toolbar, Mark.DC(), &Menu, Cell);
    EXPECT_EQ(Mark.At(10, 21), MenuBorder);
    EXPECT_EQ(Mark.At(30, 21), Rgb(dxOffice11ControlFillColor()));
    EXPECT_EQ(Mark.At(30, 10), Rgb(dxOffice11ControlFillColor()));
    Root.reset();
    platform::core::ProcessMessages();
}

TEST_F(Office11BarPainter, WhatOffice2003LeavesToFlatIsFlats) {
    const TdxBarItemControlFlatPainter& Flat = TdxBarItemControlFlatPainter::Instance();
    EXPECT_EQ(Painter.GetMenuSeparatorIndent(), 8);
    EXPECT_EQ(Painter.GetToolbarSeparatorSize(), 5);
    EXPECT_EQ(Painter.GetToolbarSeparatorOffset(), 2);
    EXPECT_EQ(Painter.GetDragGripAreaSize(), 3 + Painter.GetDragGripBarSize() + 2);
    EXPECT_EQ(Painter.GetDetachCaptionHeight(), Flat.GetDetachCaptionHeight());
    EXPECT_TRUE(Painter.IsHotTrackStyle());
    EXPECT_TRUE(Painter.HasSplitDropDownButton());
    int Width = 20;
    Painter.AdjustGlyphAreaWidth(Width);
    EXPECT_EQ(Width, 22);
    // Its own answers to Flat's operations.
    EXPECT_EQ(Painter.GetSeparatorBrush(), dxOffice11SeparatorBrush());
    EXPECT_EQ(Painter.GetBorderBrush(), dxOffice11MenuBorderBrush());
}

// With our stand-in no theme class opens, so the manager's visual-styles flag stays off and the
// operations Office-style hands to XP while it is on stay Flat's.
TEST_F(Office11BarPainter, CheckBoxesAndSizeGripsAreFlatsWhileTheManagerDrawsNoVisualStyles) {
    auto Root = std::make_unique<platform::core::TComponent>(nullptr);
    TdxBarManager& Manager = Root->Own<platform::forms::TForm>().Own<TdxBarManager>();
    ASSERT_FALSE(Manager.ThemesAvailable());
    const TdxBarItemControlFlatPainter& Flat = TdxBarItemControlFlatPainter::Instance();
    const TdxBarItemControlXPPainter& XP = TdxBarItemControlXPPainter::Instance();
    TdxBarControlState WithManager;
    WithManager.Manager = &Manager;
    TdxBarControlState WithoutManager;
    for (TdxBarControlState* Bar : {&WithManager, &WithoutManager}) {
        TdxBarItemControlState Box;
        Box.Parent = Bar;
        // Flat's check box is framed in button shadow; XP's is filled with button face.
        Surface32 Drawn(30, 20), AsXP(30, 20);
        pg::TRect R{0, 0, 30, 20};
        Painter.DrawPushButton(Box, Drawn.DC(), R, "OK", false);
        EXPECT_EQ(Drawn.At(0, 0), pg::GetSysColor(pg::COLOR_BTNSHADOW));
        EXPECT_EQ(Drawn.At(1, 1), pg::GetSysColor(pg::COLOR_BTNFACE));
        pg::TRect X{0, 0, 30, 20};
        XP.DrawPushButton(Box, AsXP.DC(), X, "OK", false);
        EXPECT_NE(AsXP.At(0, 0), Drawn.At(0, 0));
        EXPECT_EQ(Painter.GetSizeGripSize(*Bar), Flat.GetSizeGripSize(*Bar));
        EXPECT_EQ(Painter.GetSizeGripIndent(*Bar), Flat.GetSizeGripIndent(*Bar));
    }
    Root.reset();
    platform::core::ProcessMessages();
}

// A site's background is the dock gradient left to right; a side site shows one end of it, the
// end of the top site it meets.
TEST_F(Office11BarPainter, DockSitesRunTheDockGradientOrMatchItsEnds) {
    const COLORREF Start = Rgb(dxOffice11DockGradientStart());
    const COLORREF End = Rgb(dxOffice11DockGradientEnd());
    ASSERT_NE(Start, End);
    struct Case {
        const char* Name;
        TdxBarDockingStyle Style;
        COLORREF Left, Right;
    };
    const Case Cases[] = {{"top", dsTop, Start, End},
                          {"bottom", dsBottom, Start, End},
                          {"left", dsLeft, Start, Start},
                          {"right", dsRight, End, End}};
    for (const Case& C : Cases) {
        platform::forms::TBitmap Buffer;
        TdxDockControlState Site;
        Site.DockingStyle = C.Style;
        Site.ClientRect = {0, 0, 200, 30};
        Site.BackgroundBuffer = &Buffer;
        Surface32 S(200, 30);
        Painter.DrawDockControlBackground(Site, S.DC(), {0, 0, 200, 30}, pg::HBRUSH{});
        EXPECT_EQ(S.At(0, 10), C.Left) << C.Name;
        EXPECT_EQ(S.At(199, 10), C.Right) << C.Name;
    }
}

// The site draws its gradient once into the buffer it keeps and copies the part asked for to
// where that part lies; an emptied buffer is drawn again.
TEST_F(Office11BarPainter, ADockSiteCopiesItsPartOfTheGradientItKeeps) {
    platform::forms::TBitmap Buffer;
    TdxDockControlState Site;
    Site.ClientRect = {0, 0, 200, 30};
    Site.BackgroundBuffer = &Buffer;
    Surface32 Whole(200, 30);
    Painter.DrawDockControlBackground(Site, Whole.DC(), {0, 0, 200, 30}, pg::HBRUSH{});
    ASSERT_EQ(Buffer.Width(), 200);
    ASSERT_EQ(Buffer.Height(), 30);

    Surface32 Part(200, 30);
    Painter.DrawDockControlBackground(Site, Part.DC(), {120, 5, 140, 25}, pg::HBRUSH{});
    EXPECT_EQ(Part.At(130, 10), Whole.At(130, 10));
    EXPECT_NE(Part.At(130, 10), Whole.At(10, 10));
    EXPECT_EQ(Part.At(119, 10), Paper);

    const COLORREF Kept = RGB(9, 99, 199);
    Buffer.Canvas().Brush().SetColor(Kept);
    Buffer.Canvas().FillRect({0, 0, 200, 30});
    Painter.DrawDockControlBackground(Site, Part.DC(), {0, 0, 200, 30}, pg::HBRUSH{});
    EXPECT_EQ(Part.At(50, 10), Kept);

    Buffer.SetSize(0, 0);
    Painter.DrawDockControlBackground(Site, Part.DC(), {0, 0, 200, 30}, pg::HBRUSH{});
    EXPECT_EQ(Part.At(50, 10), Whole.At(50, 10));
}

// A 100-pixel toolbar at x = 300 on a 400-pixel top site: the dock showing through its ends is
// the site's gradient where they lie, and the rounded corners mix with that colour.
TEST_F(Office11BarPainter, AToolbarsEndsShowTheSiteWhereTheyLie) {
    platform::forms::TBitmap Buffer;
    TdxDockControlState Site;
    Site.ClientRect = {0, 0, 400, 26};
    Site.BackgroundBuffer = &Buffer;
    TdxBarControlState Bar;
    Bar.DockSite = &Site;
    Bar.Position = {300, 0};
    Bar.Bar.CanDock = false;
    Surface32 S(100, 26);
    Painter.DrawDockedBarBackground(Bar, S.DC(), {0, 0, 100, 26});
    Painter.DrawBarBorder(Bar, S.DC(), {0, 0, 100, 26});
    auto DockAt = [&](int X) {
        return GetGradientColorAtPos(Site.ClientRect, X, dxOffice11DockGradientStart(),
                                     dxOffice11DockGradientEnd(), true);
    };
    const pg::TColor Corner = dxOffice11BarCornerColor();
    ASSERT_NE(Rgb(DockAt(302)), Rgb(dxOffice11DockGradientStart()));
    EXPECT_EQ(S.At(0, 10), Rgb(DockAt(300)));
    EXPECT_EQ(S.At(1, 10), Rgb(DockAt(301)));
    EXPECT_EQ(S.At(99, 0), Rgb(DockAt(399)));
    EXPECT_EQ(S.At(2, 23), Rgb(dxOffice11MixColors(DockAt(302), Corner, 50)));
    EXPECT_EQ(S.At(98, 25), Rgb(dxOffice11MixColors(Corner, DockAt(398), 50)));
}

// The column that rounds the near end is a cell of the bar's one gradient, also when the window
// gives no rectangle of its own.
TEST_F(Office11BarPainter, TheNearEndsColumnContinuesTheBodysGradient) {
    TdxBarControlState Bar;
    Bar.Bar.CanDock = false;
    Surface32 S(100, 26);
    Painter.DrawDockedBarBackground(Bar, S.DC(), {0, 0, 100, 26});
    Painter.DrawBarBorder(Bar, S.DC(), {0, 0, 100, 26});
    for (int Y : {4, 12, 20})
        EXPECT_EQ(S.At(2, Y), S.At(50, Y)) << Y;
}

// The far end follows whether the window shows its mark, not whether the bar would like one.
TEST_F(Office11BarPainter, TheFarEndFollowsTheWindowsMark) {
    struct Case {
        bool ShowMark, MarkShown, LineToTheEnd;
    };
    for (const Case& C : {Case{true, false, true}, Case{false, true, false}}) {
        TdxBarControlState Bar;
        Bar.Bar.CanDock = false;
        Bar.Bar.ShowMark = C.ShowMark;
        Bar.MarkShown = C.MarkShown;
        Surface32 S(100, 26);
        Painter.DrawBarBorder(Bar, S.DC(), {0, 0, 100, 26});
        EXPECT_EQ(S.At(90, 25) == BarBorder, C.LineToTheEnd) << C.ShowMark << C.MarkShown;
    }
}

// The two pixels at the mark's start are the toolbar's own background, even on a dock site.
TEST_F(Office11BarPainter, TheMarksStartShowsTheToolbarsOwnBackground) {
    TdxDockControlState Site;
    Site.ClientRect = {0, 0, 400, 26};
    TdxBarControlState Bar;
    Bar.DockSite = &Site;
    const COLORREF Own = RGB(12, 34, 56);
    Bar.OnFillBackground = [&](pg::HDC DC, const pg::TRect& R) { FillRectByColor(DC, R, Own); };
    Surface32 S(30, 26);
    Painter.DrawMarkBackground(Bar, S.DC(), dxOffice11MenuBrush(), {10, 2, 22, 24});
    EXPECT_EQ(S.At(10, 12), Own);
    EXPECT_EQ(S.At(11, 12), Own);
    EXPECT_NE(S.At(12, 12), Own);
}

// A bar without border and the main menu give their mark no rounded end: the mark's gradient,
// by its state, fills the rectangle as it stands, light at the side the bar's gradient starts.
TEST_F(Office11BarPainter, AMarkWithoutTheBarsBorderIsTheMarksGradientOverItsRectangle) {
    struct Case {
        const char* Name;
        bool MainMenu;
        TdxBarDockingStyle Docking;
        int MarkState;
    };
    for (const Case& C :
         {Case{"no border, top", false, dsTop, 0}, Case{"no border, left, hot", false, dsLeft, 1},
          Case{"main menu, top, pressed", true, dsTop, 2}}) {
        TdxBarControlState Bar;
        Bar.DockingStyle = C.Docking;
        Bar.Bar.BorderStyle = C.MainMenu ? 1 : 0;
        Bar.Bar.IsMainMenu = C.MainMenu;
        Bar.MarkState = C.MarkState;
        const bool Across = C.Docking == dsLeft;
        const pg::TRect R = Across ? pg::TRect{5, 5, 25, 17} : pg::TRect{5, 5, 17, 25};
        Surface32 S(30, 30);
        Painter.DrawMarkBackground(Bar, S.DC(), dxOffice11MenuBrush(), R);
        Surface32 Expected(30, 30);
        FillTwoStageGradientRect(Expected.DC(), R, dxOffice11MarkLightColors(C.MarkState),
                                 dxOffice11MarkDarkColors(C.MarkState), Across);
        for (int Y = 0; Y < 30; ++Y)
            for (int X = 0; X < 30; ++X)
                ASSERT_EQ(S.At(X, Y), Expected.At(X, Y)) << C.Name << " at " << X << ", " << Y;
        EXPECT_EQ(S.At(R.Left, R.Top), Rgb(dxOffice11MarkLightColors(C.MarkState))) << C.Name;
        EXPECT_EQ(S.At(R.Left - 1, R.Top), Paper) << C.Name;
    }
}

// A hot combo button stands one pixel inside its place: the selection frame there, the hot
// face inside it, the ring round it left to what lies under the item.
TEST_F(Office11BarPainter, AHotComboButtonIsFramedOnePixelInside) {
    TdxBarControlState Bar;
    Bar.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Combo;
    Combo.Parent = &Bar;
    TdxBarItemStates States;
    States.Selected = true;
    Surface32 S(40, 20);
    Painter.DrawComboButton(Combo, S.DC(), true, {20, 0, 33, 20}, States);
    for (const pg::TPoint P :
         {pg::TPoint{20, 10}, pg::TPoint{32, 10}, pg::TPoint{26, 0}, pg::TPoint{26, 19}})
        EXPECT_EQ(S.At(P.X, P.Y), Paper) << P.X << ", " << P.Y;
    for (const pg::TPoint P :
         {pg::TPoint{21, 10}, pg::TPoint{31, 10}, pg::TPoint{26, 1}, pg::TPoint{26, 18}})
        EXPECT_EQ(S.At(P.X, P.Y), SelectedBorder) << P.X << ", " << P.Y;
    EXPECT_EQ(S.At(22, 2), HotLight);
}

// A floating bar's gradient runs over its client area: light at the client's top, dark at its
// bottom, however tall the caption and frame above it.
TEST_F(Office11BarPainter, AFloatingBarsGradientSpansItsClientArea) {
    TdxBarControlState Bar;
    Bar.DockingStyle = dsNone;
    Bar.ClientRect = {0, 0, 50, 30};
    Bar.WindowRect = {-3, -20, 53, 33};
    Surface32 S(50, 30);
    Painter.FillBarBackground(Bar, S.DC(), {0, 0, 50, 30}, dxOffice11MenuBrush());
    EXPECT_EQ(S.At(10, 0), BarLight);
    EXPECT_EQ(S.At(10, 29), Rgb(dxOffice11BarGradientDark()));
}

// A combo's button at rest: framed in the window colour with the column before it, the text's
// side; in a menu the control-fill frame lies inside that frame.
TEST_F(Office11BarPainter, AComboButtonAtRestIsFramedInTheWindowColour) {
    const COLORREF Window = pg::GetSysColor(pg::COLOR_WINDOW);
    const COLORREF Fill = Rgb(dxOffice11ControlFillColor());
    ASSERT_NE(Window, Fill);
    struct Case {
        const char* Name;
        TdxBarControlKind Kind;
        TdxBarPaintType PaintType;
        COLORREF Second;
    };
    for (const Case& C :
         {Case{"toolbar", bckToolbar, ptHorz, Paper}, Case{"menu", bckSubMenu, ptMenu, Fill}}) {
        TdxBarControlState Bar;
        Bar.Kind = C.Kind;
        Bar.BkBrush = dxOffice11MenuBrush();
        TdxBarItemControlState Combo;
        Combo.Parent = &Bar;
        TdxBarItemStates States;
        States.PaintType = C.PaintType;
        Surface32 S(40, 20);
        Painter.DrawComboButton(Combo, S.DC(), false, {20, 0, 33, 20}, States);
        EXPECT_EQ(S.At(19, 10), Window) << C.Name;
        EXPECT_EQ(S.At(20, 10), Window) << C.Name;
        EXPECT_EQ(S.At(21, 10) == Fill, C.Second == Fill) << C.Name;
        EXPECT_EQ(S.At(18, 10), Paper) << C.Name;
    }
}

TEST_F(Office11BarPainter, ComboTextIsInTheSchemesTextColours) {
    TdxBarControlState Bar;
    Bar.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Combo;
    Combo.Parent = &Bar;
    for (const bool Enabled : {false, true}) {
        TdxBarItemStates States;
        States.Enabled = Enabled;
        pg::TColor Text = pg::clNone;
        pg::HBRUSH Brush{};
        Painter.GetComboColors(Combo, States, Text, Brush);
        EXPECT_EQ(Text, Enabled ? dxOffice11TextColor() : dxOffice11DisabledTextColor());
        EXPECT_EQ(Brush, Enabled ? Bar.BkBrush : pg::GetSysColorBrush(pg::COLOR_BTNFACE));
    }
}

// A docked bar's mark has its rounded end in the window's frame: the frame repaints with it. A
// floating bar's mark, in its caption, is drawn there at once instead.
TEST_F(Office11BarPainter, ADockedMarkRepaintsTheFrameItsEndLiesIn) {
    for (const TdxBarDockingStyle Style : {dsTop, dsLeft, dsNone}) {
        TdxBarControlState Bar;
        Bar.DockingStyle = Style;
        Bar.ClientRect = {0, 0, 100, 22};
        Bar.CaptionShowsMark = Style == dsNone;
        int Areas = 0, Frames = 0, DrawnNow = 0;
        Bar.OnInvalidate = [&](const pg::TRect&) { ++Areas; };
        Bar.OnInvalidateFrame = [&] { ++Frames; };
        Bar.OnDrawInWindow = [&](const std::function<void(pg::HDC)>&) { ++DrawnNow; };
        Painter.InvalidateMark(Bar);
        EXPECT_EQ(Areas, Style == dsNone ? 0 : 1) << Style;
        EXPECT_EQ(Frames, Style == dsNone ? 0 : 1) << Style;
        EXPECT_EQ(DrawnNow, Style == dsNone ? 1 : 0) << Style;
    }
}

// The colour a brush paints.
COLORREF BrushPaints(pg::HBRUSH Brush) {
    Surface32 S(1, 1);
    const pg::TRect R{0, 0, 1, 1};
    pg::FillRect(S.DC(), &R, Brush);
    return S.At(0, 0);
}

// An edit's border: the selection frame while focused, the control-fill frame while only
// selected, the bar's own ground at rest, the disabled text colour when disabled; the rectangle
// handed back lies one pixel inside.
TEST_F(Office11BarPainter, AnEditsBorderFollowsFocusSelectionAndEnabling) {
    auto Root = std::make_unique<platform::core::TComponent>(nullptr);
    auto& Form = Root->Own<platform::forms::TForm>();
    Form.Own<TdxBarManager>();
    auto& Disabled = Form.Own<TdxBarButton>();
    Disabled.SetEnabled(false);
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.BkBrush = dxOffice11MenuBrush();
    struct Case {
        const char* Name;
        bool Enabled, Focused, Active;
        COLORREF Frame;
    };
    const Case Cases[] = {
        {"focused", true, true, false, SelectedBorder},
        {"focused and selected", true, true, true, SelectedBorder},
        {"selected", true, false, true, Rgb(dxOffice11ControlFillColor())},
        {"at rest", true, false, false, MenuFace},
        {"disabled", false, false, false, Rgb(dxOffice11DisabledTextColor())},
    };
    for (const Case& C : Cases) {
        TdxBarItemControlState Edit;
        Edit.Parent = &Menu;
        if (!C.Enabled) Edit.Item = &Disabled;
        Surface32 S(40, 20);
        pg::TRect R{0, 0, 40, 20};
        Painter.DrawEditBorder(Edit, S.DC(), R, C.Focused, C.Active);
        EXPECT_EQ(R, (pg::TRect{1, 1, 39, 19})) << C.Name;
        EXPECT_EQ(S.At(0, 10), C.Frame) << C.Name;
        EXPECT_EQ(S.At(20, 19), C.Frame) << C.Name;
        EXPECT_EQ(S.At(20, 10), Paper) << C.Name;
    }
    Root.reset();
    platform::core::ProcessMessages();
}

// The small button of an edit item: framed as selected with the checked-selected or selected
// face, framed in the bar's ground over the control fill at rest, and framed in the disabled
// text colour over the button face when disabled.
TEST_F(Office11BarPainter, AnEditsSmallButtonFollowsItsState) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Edit;
    Edit.Parent = &Menu;
    struct Case {
        const char* Name;
        bool Enabled, Selected, Pressed;
        COLORREF Frame, Face;
    };
    const Case Cases[] = {
        {"selected", true, true, false, SelectedBorder, Rgb(dxOffice11SelectedColor())},
        {"pressed", true, true, true, SelectedBorder, Rgb(dxOffice11CheckedSelectedColor())},
        {"at rest", true, false, false, MenuFace, Rgb(dxOffice11ControlFillColor())},
        {"disabled", false, false, false, Rgb(dxOffice11DisabledTextColor()),
         pg::GetSysColor(pg::COLOR_BTNFACE)},
    };
    for (const Case& C : Cases) {
        TdxBarItemStates States;
        States.Enabled = C.Enabled;
        States.Selected = C.Selected;
        States.Pressed = C.Pressed;
        Surface32 S(13, 20);
        pg::TRect R{0, 0, 13, 20};
        Painter.DrawEditButtonFrame(Edit, S.DC(), R, States);
        EXPECT_EQ(S.At(0, 10), C.Frame) << C.Name;
        EXPECT_EQ(S.At(12, 19), C.Frame) << C.Name;
        EXPECT_EQ(S.At(6, 10), C.Face) << C.Name;
    }
}

// A hot combo button pressed takes the darker face, reversed: dark at the top.
TEST_F(Office11BarPainter, APressedHotComboButtonIsDarkAtTheTop) {
    TdxBarControlState Bar;
    Bar.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Combo;
    Combo.Parent = &Bar;
    TdxBarItemStates States;
    States.Selected = true;
    States.Pressed = true;
    Surface32 S(40, 20);
    Painter.DrawComboButton(Combo, S.DC(), true, {20, 0, 33, 20}, States);
    EXPECT_EQ(S.At(21, 10), SelectedBorder);
    EXPECT_TRUE(Near(S.At(22, 2), DownDark, 4));
    EXPECT_TRUE(Near(S.At(22, 17), DownLight, 8));
}

// The drop-down arrow: a filled triangle of the given width pointing down from (x, y).
TEST_F(Office11BarPainter, TheDropDownArrowIsAFilledTriangle) {
    Surface32 S(30, 20);
    Painter.DrawDropDownArrow(S.DC(), pg::COLOR_BTNTEXT, 7, 5, 10);
    const COLORREF Arrow = pg::GetSysColor(pg::COLOR_BTNTEXT);
    ASSERT_NE(Arrow, Paper);
    for (const pg::TPoint P : {pg::TPoint{10, 5}, pg::TPoint{16, 5}, pg::TPoint{13, 5},
                               pg::TPoint{12, 6}, pg::TPoint{13, 8}})
        EXPECT_EQ(S.At(P.X, P.Y), Arrow) << P.X << ", " << P.Y;
    for (const pg::TPoint P :
         {pg::TPoint{9, 5}, pg::TPoint{17, 5}, pg::TPoint{13, 4}, pg::TPoint{13, 9}})
        EXPECT_EQ(S.At(P.X, P.Y), Paper) << P.X << ", " << P.Y;
}

// The quick-customise menu's second glyph column is the band's dark colour, solid; a menu with
// a background bitmap shows no band at all.
TEST_F(Office11BarPainter, TheSecondGlyphColumnAndABackgroundBitmap) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.TextAreaLeft = 23;
    Menu.GlyphAreaWidth = 20;
    Surface32 S(120, 22);
    Painter.DrawSubMenuBackground(Menu, S.DC(), {0, 0, 120, 22}, dxOffice11MenuBrush());
    const COLORREF Dark = Rgb(dxOffice11BarGradientDark());
    EXPECT_EQ(S.At(0, 5), BarLight);
    EXPECT_EQ(S.At(23, 5), Dark);
    EXPECT_EQ(S.At(42, 20), Dark);
    EXPECT_EQ(S.At(43, 5), MenuFace);

    platform::forms::TBitmap Background;
    Background.SetSize(8, 8);
    Background.Canvas().Brush().SetColor(RGB(9, 99, 199));
    Background.Canvas().FillRect({0, 0, 8, 8});
    TdxBarControlState Pictured;
    Pictured.Kind = bckSubMenu;
    Pictured.TextAreaLeft = 23;
    Pictured.BackgroundBitmap = &Background;
    Surface32 P(120, 22);
    Painter.DrawSubMenuBackground(Pictured, P.DC(), {0, 0, 120, 22}, dxOffice11MenuBrush());
    EXPECT_NE(P.At(2, 5), BarLight);
    EXPECT_EQ(P.At(2, 5), P.At(100, 5));
}

// A menu with a side strip is framed all round in the menu face: the band does not reach the
// frame there.
TEST_F(Office11BarPainter, AMenuWithASideStripIsFramedInTheMenuFace) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.BarSize = 10;
    Surface32 S(80, 60);
    Painter.DrawSubMenuBorder(Menu, S.DC(), dxOffice11MenuBrush(), {0, 0, 80, 60});
    for (const pg::TPoint P :
         {pg::TPoint{0, 30}, pg::TPoint{79, 30}, pg::TPoint{40, 0}, pg::TPoint{40, 59}})
        EXPECT_EQ(S.At(P.X, P.Y), MenuFace) << P.X << ", " << P.Y;
    EXPECT_EQ(S.At(1, 30), Paper);
}

// The detach strip: framed in the menu border, its area framed in the menu face with a band at
// its top and a row at its bottom, the strip between them; hot, the strip is framed as selected
// on the selected face.
TEST_F(Office11BarPainter, TheDetachStrip) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.DetachCaptionSize = 7;
    Surface32 Fixed(80, 60);
    Painter.DrawDetachCaption(Menu, Fixed.DC(), {0, 0, 80, 60});
    EXPECT_EQ(Fixed.At(0, 30), MenuBorder);
    EXPECT_EQ(Fixed.At(1, 5), Paper);

    Menu.Detachable = true;
    Surface32 S(80, 60);
    Painter.DrawDetachCaption(Menu, S.DC(), {0, 0, 80, 60});
    EXPECT_EQ(S.At(0, 30), MenuBorder);
    // The area inside the frame: rows 1 to 12 (7 + 5 high).
    EXPECT_EQ(S.At(1, 5), MenuFace);
    EXPECT_EQ(S.At(78, 5), MenuFace);
    EXPECT_EQ(S.At(40, 1), MenuFace);
    EXPECT_EQ(S.At(40, 12), MenuFace);
    EXPECT_EQ(S.At(3, 2), MenuFace);
    EXPECT_EQ(S.At(3, 3), MenuFace);
    EXPECT_EQ(S.At(3, 11), MenuFace);
    EXPECT_EQ(S.At(3, 7), Rgb(dxOffice11DetachStripColor()));
    EXPECT_EQ(S.At(40, 20), Paper);

    Surface32 Hot(60, 9);
    Menu.DetachSelected = true;
    Painter.FillDetachCaption(Menu, Hot.DC(), {0, 0, 60, 9});
    EXPECT_EQ(Hot.At(0, 4), SelectedBorder);
    EXPECT_EQ(Hot.At(59, 4), SelectedBorder);
    EXPECT_EQ(Hot.At(2, 4), Rgb(dxOffice11SelectedColor()));
    Surface32 Cold(60, 9);
    Menu.DetachSelected = false;
    Painter.FillDetachCaption(Menu, Cold.DC(), {0, 0, 60, 9});
    EXPECT_EQ(Cold.At(0, 4), Rgb(dxOffice11DetachStripColor()));
}

// An edit's caption area: as wide as the edit caption width for its text, handed back as where
// the edit starts; selected in a menu, framed as selected on the selected face, else the bar's
// ground.
TEST_F(Office11BarPainter, AnEditsCaptionArea) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.TextAreaLeft = 23;
    Menu.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Edit;
    Edit.Parent = &Menu;
    const int Width = Painter.GetEditCaptionAreaWidth(Edit, 0);
    ASSERT_EQ(Width, 11 + 23 + 1);
    struct Case {
        const char* Name;
        bool Selected;
        TdxBarPaintType Kind;
        COLORREF Edge, Inside;
    };
    const Case Cases[] = {
        {"selected in a menu", true, ptMenu, SelectedBorder, Rgb(dxOffice11SelectedColor())},
        {"in a menu", false, ptMenu, MenuFace, MenuFace},
        {"selected in a bar", true, ptHorz, MenuFace, MenuFace},
    };
    for (const Case& C : Cases) {
        TdxBarItemStates States;
        States.Selected = C.Selected;
        States.PaintType = C.Kind;
        Surface32 S(100, 20);
        pg::TRect R{0, 0, 100, 20};
        Painter.DrawEditCaption(Edit, S.DC(), R, States);
        EXPECT_EQ(R.Left, Width) << C.Name;
        EXPECT_EQ(S.At(0, 10), C.Edge) << C.Name;
        EXPECT_EQ(S.At(Width - 1, 10), C.Edge) << C.Name;
        EXPECT_EQ(S.At(5, 10), C.Inside) << C.Name;
        EXPECT_EQ(S.At(Width, 10), Paper) << C.Name;
    }
}

// A menu row's glyph cell at rest is the menu's own ground.
TEST_F(Office11BarPainter, AGlyphCellInAMenuIsTheMenusGround) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    TdxBarItemControlState Item;
    Item.Parent = &Menu;
    TdxBarItemStates States;
    States.PaintType = ptMenu;
    EXPECT_EQ(BrushPaints(Painter.GetGlyphCellBrush(Item, States)), MenuFace);
}

// The menu's and edits' measures and colours of their own.
TEST_F(Office11BarPainter, MenuMeasuresAndEditColours) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.DetachCaptionSize = 7;
    EXPECT_EQ(Painter.GetDetachCaptionAreaSize(Menu), 12);
    pg::TRect R{0, 0, 50, 20};
    Painter.AdjustDetachCaptionRect(R);
    EXPECT_EQ(R, (pg::TRect{2, 4, 48, 16}));
    EXPECT_EQ(Painter.GetSubMenuBrush(Menu), dxOffice11MenuBrush());
    EXPECT_TRUE(Painter.HandlesNonRecentItems());
    EXPECT_EQ(Rgb(Painter.GetFadedImageColor(Menu)), Rgb(dxOffice11MarkLightColors(0)));
    EXPECT_FALSE(Painter.CanHotTrackDisabled());

    Surface32 S(10, 10);
    int ItemHeight = 0, GlyphSize = 0, ExpandHeight = 0, WidthMetric = 0;
    Painter.CalcSubMenuItemSize(Menu, S.DC(), ItemHeight, GlyphSize, ExpandHeight, WidthMetric);
    pg::BITMAP Expand{};
    ASSERT_NE(pg::GetObject(dxOffice11SubMenuExpandBitmap(), sizeof(Expand), &Expand), 0);
    EXPECT_EQ(ExpandHeight, Expand.bmHeight + 2);

    TdxBarItemControlState Edit;
    Edit.Parent = &Menu;
    pg::TColor Text = pg::clNone, Back = pg::clNone;
    Painter.GetEditColors(Edit, Text, Back);
    EXPECT_EQ(Rgb(Text), Rgb(dxOffice11TextColor()));
    EXPECT_EQ(Rgb(Back), Rgb(pg::clWindow));
}

// A drop-down list is framed in the menu border with a ring of the menu face inside.
TEST_F(Office11BarPainter, ADropDownListsBorder) {
    Surface32 S(40, 40);
    Painter.DrawDropDownListBorder(nullptr, S.DC(), {0, 0, 40, 40});
    EXPECT_EQ(S.At(0, 20), MenuBorder);
    EXPECT_EQ(S.At(1, 20), MenuFace);
    EXPECT_EQ(S.At(2, 20), Paper);
}

// The expand row's chevron: the bitmap centred across the row inside its 1-pixel margin, at the
// margin's top.
TEST_F(Office11BarPainter, TheExpandChevronIsCentredAcrossItsRow) {
    pg::BITMAP Expand{};
    ASSERT_NE(pg::GetObject(dxOffice11SubMenuExpandBitmap(), sizeof(Expand), &Expand), 0);
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Surface32 S(40, 20);
    Painter.DrawSubMenuChevron(Menu, S.DC(), false, {0, 0, 40, 20});
    const int Left = 20 - Expand.bmWidth / 2;
    int Drawn = 0;
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 40; ++X) {
            if (S.At(X, Y) == Paper) continue;
            ++Drawn;
            EXPECT_TRUE(X >= Left && X < Left + Expand.bmWidth && Y >= 1 && Y < 1 + Expand.bmHeight)
                << X << ", " << Y;
        }
    EXPECT_GT(Drawn, 0);
}

// A drop-down part in a menu: a separator-coloured frame at rest, the selection frame when
// selected; on a toolbar the part reaches one pixel left, over its button.
TEST_F(Office11BarPainter, ADropDownPartsFrame) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Button;
    Button.Parent = &Menu;
    for (const bool Selected : {false, true}) {
        TdxBarItemStates States;
        States.PaintType = ptMenu;
        States.Selected = Selected;
        Surface32 S(40, 22);
        Painter.DrawDropDownButton(Button, S.DC(), {20, 0, 33, 22}, States, true);
        EXPECT_EQ(S.At(20, 11), Selected ? SelectedBorder : Rgb(dxOffice11SeparatorColor()))
            << Selected;
        EXPECT_EQ(S.At(19, 11), Paper) << Selected;
    }
    TdxBarControlState Bar;
    Bar.BkBrush = dxOffice11MenuBrush();
    Button.Parent = &Bar;
    TdxBarItemStates States;
    States.Selected = true;
    Surface32 S(40, 22);
    Painter.DrawDropDownButton(Button, S.DC(), {20, 0, 33, 22}, States, false);
    EXPECT_EQ(S.At(19, 11), SelectedBorder);
    EXPECT_EQ(S.At(18, 11), Paper);
}

// A quick-customise entry's finish: a selected entry is framed as selected with a 2-pixel strip
// of the selected face right of its check square, the row's full height; an entry that is not
// selected gets nothing.
TEST_F(Office11BarPainter, AQuickCustomiseEntryIsFinishedOnlyWhenSelected) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.QuickCustomizeMenu = true;
    for (const bool Selected : {true, false}) {
        TdxBarItemControlState Entry;
        Entry.Parent = &Menu;
        Entry.Selected = Selected;
        Surface32 S(60, 22);
        Painter.DrawQuickCustItemCheck(Entry, S.DC(), {0, 0, 60, 22}, {1, 1, 21, 21});
        EXPECT_EQ(S.At(0, 10), Selected ? SelectedBorder : Paper) << Selected;
        EXPECT_EQ(S.At(59, 10), Selected ? SelectedBorder : Paper) << Selected;
        const COLORREF Strip = Selected ? Rgb(dxOffice11SelectedColor()) : Paper;
        EXPECT_EQ(S.At(21, 10), Strip) << Selected;
        EXPECT_EQ(S.At(22, 10), Strip) << Selected;
        EXPECT_EQ(S.At(23, 10), Paper) << Selected;
    }
}

// On a vertical toolbar the faces run across the bar: left to right.
TEST_F(Office11BarPainter, AVerticalBarsHotFaceRunsLeftToRight) {
    TdxBarControlState Bar;
    TdxBarItemControlState Item;
    Item.Parent = &Bar;
    TdxBarItemStates States;
    States.Selected = true;
    States.PaintType = ptVert;
    Surface32 S(22, 40);
    Painter.DrawGlyphFrame(Item, S.DC(), States, {0, 0, 22, 40}, true, dxOffice11MenuBrush());
    EXPECT_TRUE(Near(S.At(1, 20), HotLight, 4));
    EXPECT_TRUE(Near(S.At(20, 20), HotDark, 4));
    EXPECT_EQ(S.At(1, 1), S.At(1, 38));
    EXPECT_EQ(S.At(0, 20), SelectedBorder);
}

// A toolbar docked on a side whose captions do not turn still runs its gradient across the bar,
// left to right: a hot face, and the face of a control whose menu is open, follow it.
TEST_F(Office11BarPainter, ASideDockedBarsFacesRunAcrossItEvenUnrotated) {
    for (const TdxBarDockingStyle Side : {dsLeft, dsRight})
        for (const bool Open : {false, true}) {
            SCOPED_TRACE(std::string(Side == dsLeft ? "left" : "right") +
                         (Open ? ", menu open" : ", hot"));
            TdxBarControlState Bar;
            Bar.DockingStyle = Side;
            TdxBarItemControlState Item;
            Item.Parent = &Bar;
            TdxBarItemStates States;
            States.Selected = !Open;
            States.Down = Open;
            States.OpensMenu = Open;
            Surface32 S(22, 40);
            Painter.DrawGlyphFrame(Item, S.DC(), States, {0, 0, 22, 40}, true,
                                   dxOffice11MenuBrush());
            const COLORREF Light = Open ? BarLight : HotLight;
            const COLORREF Dark = Open ? Rgb(dxOffice11BarGradientDark()) : HotDark;
            EXPECT_TRUE(Near(S.At(1, 20), Light, 4));
            EXPECT_TRUE(Near(S.At(20, 20), Dark, 4));
            EXPECT_EQ(S.At(10, 1), S.At(10, 38));
        }
}

// The quick-customise bar's buttons take solid faces: the light hot colour when hot, the
// control fill when pressed.
TEST_F(Office11BarPainter, TheQuickCustomiseBarsFacesAreSolid) {
    TdxBarControlState Bar;
    Bar.QuickCustomizeMenu = true;
    TdxBarItemControlState Item;
    Item.Parent = &Bar;
    for (const bool Pressed : {false, true}) {
        TdxBarItemStates States;
        States.Selected = true;
        States.Pressed = Pressed;
        Surface32 S(40, 22);
        Painter.DrawGlyphFrame(Item, S.DC(), States, {0, 0, 40, 22}, true, dxOffice11MenuBrush());
        const COLORREF Face = Pressed ? Rgb(dxOffice11ControlFillColor()) : HotLight;
        EXPECT_EQ(S.At(20, 1), Face) << Pressed;
        EXPECT_EQ(S.At(20, 20), Face) << Pressed;
        EXPECT_EQ(S.At(0, 10), SelectedBorder) << Pressed;
    }
}

// In a menu a button gets no gradient: a selected row's cell is its brush alone, unframed; a
// checked button is framed as selected, a down one that is not checked in the menu border.
TEST_F(Office11BarPainter, InAMenuAButtonsCellIsItsBrushWithAFrameOnlyWhenDown) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    struct Case {
        const char* Name;
        bool Selected, Down, Checked;
        COLORREF Frame;
    };
    const COLORREF Selected = Rgb(dxOffice11SelectedColor());
    const Case Cases[] = {
        {"selected", true, false, false, Selected},
        {"checked", false, true, true, SelectedBorder},
        {"down", false, true, false, MenuBorder},
    };
    for (const Case& C : Cases) {
        TdxBarItemControlState Item;
        Item.Parent = &Menu;
        Item.CheckStyle = C.Checked;
        Item.Checked = C.Checked;
        TdxBarItemStates States;
        States.PaintType = ptMenu;
        States.Selected = C.Selected;
        States.Down = C.Down;
        Surface32 S(22, 22);
        Painter.DrawGlyphFrame(Item, S.DC(), States, {0, 0, 22, 22}, true,
                               dxOffice11SelectedBrush());
        EXPECT_EQ(S.At(11, 11), Selected) << C.Name;
        EXPECT_EQ(S.At(11, 1), Selected) << C.Name;
        EXPECT_EQ(S.At(0, 11), C.Frame) << C.Name;
        EXPECT_EQ(S.At(21, 21), C.Frame) << C.Name;
    }
}

// The strip where an open menu joins its button continues the toolbar's gradient at that side
// of the button: the dark end below or right of its middle, the light end above or left.
TEST_F(Office11BarPainter, AJoinStripTakesTheGradientsEndAtItsSide) {
    TdxBarControlState Bar;
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    TdxBarItemControlState Item;
    Item.Parent = &Bar;
    Item.OpenMenu = &Menu;
    const pg::TRect Button{10, 10, 50, 32};
    struct Case {
        const char* Name;
        pg::TRect Strip;
        COLORREF Color;
    };
    const Case Cases[] = {
        {"below", {11, 31, 49, 32}, Rgb(dxOffice11BarGradientDark())},
        {"above", {11, 10, 49, 11}, BarLight},
        {"right", {49, 11, 50, 31}, Rgb(dxOffice11BarGradientDark())},
        {"left", {10, 11, 11, 31}, BarLight},
    };
    for (const Case& C : Cases) {
        Surface32 S(60, 40);
        Painter.FillDropDownPart(Bar, S.DC(), &Item, C.Strip, Button);
        EXPECT_EQ(S.At(C.Strip.Left, C.Strip.Top), C.Color) << C.Name;
        EXPECT_EQ(S.At(C.Strip.Right - 1, C.Strip.Bottom - 1), C.Color) << C.Name;
        EXPECT_EQ(S.At(30, 20), Paper) << C.Name;
    }
}

// A menu row with glyph and caption: selected, framed as selected with the selected face right
// of the glyph square; at rest, its ring is the menu's own ground, the glyph band under the
// square's part.
TEST_F(Office11BarPainter, AMenuRowsFrameAndFace) {
    auto Root = std::make_unique<platform::core::TComponent>(nullptr);
    TdxBarManager& Manager = Root->Own<platform::forms::TForm>().Own<TdxBarManager>();
    TdxBarControlState Menu;
    Menu.Manager = &Manager;
    Menu.Kind = bckSubMenu;
    Menu.TextAreaLeft = 23;
    Menu.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Row;
    Row.Parent = &Menu;
    for (const bool Selected : {true, false}) {
        TdxBarItemStates States;
        States.PaintType = ptMenu;
        States.Selected = Selected;
        Surface32 S(100, 22);
        Painter.DrawMenuButton(Row, S.DC(), {0, 0, 100, 22}, States);
        EXPECT_EQ(S.At(99, 11), Selected ? SelectedBorder : MenuFace) << Selected;
        EXPECT_EQ(S.At(50, 0), Selected ? SelectedBorder : MenuFace) << Selected;
        EXPECT_EQ(S.At(0, 11), Selected ? SelectedBorder : BarLight) << Selected;
        EXPECT_EQ(S.At(60, 11), Selected ? Rgb(dxOffice11SelectedColor()) : MenuFace) << Selected;
    }
    Root.reset();
    platform::core::ProcessMessages();
}

// A group separator in a menu: the band runs on through its row, and a line of the separator
// colour runs from 8 pixels after the glyph column across the row's middle.
TEST_F(Office11BarPainter, AMenuSeparatorKeepsTheBandAndDrawsItsLine) {
    auto Root = std::make_unique<platform::core::TComponent>(nullptr);
    TdxBarManager& Manager = Root->Own<platform::forms::TForm>().Own<TdxBarManager>();
    TdxBarControlState Menu;
    Menu.Manager = &Manager;
    Menu.Kind = bckSubMenu;
    Menu.TextAreaLeft = 23;
    Menu.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Entry;
    Entry.Parent = &Menu;
    Entry.GlyphColumnWidth = 23;
    Surface32 S(100, 9);
    Painter.DrawSubMenuSeparator(Menu, S.DC(), {0, 0, 90, 9}, Entry);
    const COLORREF Line = Rgb(dxOffice11SeparatorColor());
    EXPECT_EQ(S.At(0, 4), BarLight);
    EXPECT_NE(S.At(22, 4), Line);
    EXPECT_EQ(S.At(23 + 7, 4), MenuFace);
    EXPECT_EQ(S.At(23 + 8, 4), Line);
    EXPECT_EQ(S.At(89, 4), Line);
    EXPECT_EQ(S.At(50, 3), MenuFace);
    EXPECT_EQ(S.At(50, 5), MenuFace);
    Root.reset();
    platform::core::ProcessMessages();
}

// A glyph is drawn straight onto the face its cell already shows: unlike Flat, the painter does
// not fill the cell first.
TEST_F(Office11BarPainter, AGlyphIsDrawnOverTheFaceAlreadyThere) {
    platform::forms::TBitmap Glyph;
    testing_support::MakeMarkedGlyph(Glyph);
    TdxBarControlState Bar;
    Bar.BkBrush = dxOffice11MenuBrush();
    Bar.OnFillBackground = [](pg::HDC DC, const pg::TRect& R) {
        FillRectByColor(DC, R, RGB(12, 34, 56));
    };
    TdxBarItemControlState Item;
    Item.Parent = &Bar;
    TdxBarGlyphSource Source;
    Source.Glyph = &Glyph;
    TdxBarItemStates States;
    const TdxBarItemControlPainter& Flat = TdxBarItemControlFlatPainter::Instance();
    for (const TdxBarItemControlPainter* P :
         {static_cast<const TdxBarItemControlPainter*>(&Painter), &Flat}) {
        const bool Office = P == &Painter;
        Surface32 S(22, 22);
        P->DrawGlyphImage(Item, S.DC(), {0, 0, 22, 22}, States, Source, false);
        int Marks = 0;
        for (int Y = 0; Y < 22; ++Y)
            for (int X = 0; X < 22; ++X)
                Marks += S.At(X, Y) == testing_support::GlyphMark;
        EXPECT_GT(Marks, 0) << Office;
        EXPECT_EQ(S.At(1, 1) == Paper, Office) << Office;
    }
}

// A combo's text and ground by its state: selected, the selected face; selected and pressed,
// the checked-selected face, with the highlight-text colour only when no known visual-style
// scheme is active.
TEST_F(Office11BarPainter, ComboColoursFollowSelectionAndPressing) {
    TdxBarControlState Bar;
    Bar.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Combo;
    Combo.Parent = &Bar;
    struct Case {
        const char* Name;
        bool Selected, Pressed;
        pg::HBRUSH Brush;
    };
    const Case Cases[] = {
        {"at rest", false, false, Bar.BkBrush},
        {"selected", true, false, dxOffice11SelectedBrush()},
        {"selected and pressed", true, true, dxOffice11CheckedSelectedBrush()},
    };
    for (const Case& C : Cases) {
        TdxBarItemStates States;
        States.Selected = C.Selected;
        States.Pressed = C.Pressed;
        pg::TColor Text = pg::clNone;
        pg::HBRUSH Brush{};
        Painter.GetComboColors(Combo, States, Text, Brush);
        EXPECT_EQ(Brush, C.Brush) << C.Name;
        EXPECT_EQ(Rgb(Text), Rgb(dxOffice11TextColor())) << C.Name;
    }
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::None);
    dxOffice11RefreshColors();
    TdxBarItemStates States;
    States.Selected = true;
    States.Pressed = true;
    pg::TColor Text = pg::clNone;
    pg::HBRUSH Brush{};
    Painter.GetComboColors(Combo, States, Text, Brush);
    EXPECT_EQ(Rgb(Text), Rgb(pg::clHighlightText));
    // Disabled items may be hot-tracked again once no known scheme is active.
    EXPECT_TRUE(Painter.CanHotTrackDisabled());
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
    dxOffice11RefreshColors();
}

// On a toolbar, a drop-down part whose menu is shown keeps the face drawn for the whole button:
// only its arrow is drawn.
TEST_F(Office11BarPainter, AnOpenDropDownPartKeepsTheButtonsFace) {
    TdxBarControlState Bar;
    Bar.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Button;
    Button.Parent = &Bar;
    TdxBarItemStates States;
    States.Selected = true;
    States.DroppedDown = true;
    Surface32 S(40, 22);
    Painter.DrawDropDownButton(Button, S.DC(), {20, 0, 33, 22}, States, false);
    for (const pg::TPoint P : {pg::TPoint{19, 11}, pg::TPoint{20, 11}, pg::TPoint{26, 0},
                               pg::TPoint{26, 2}, pg::TPoint{26, 21}, pg::TPoint{32, 11}})
        EXPECT_EQ(S.At(P.X, P.Y), Paper) << P.X << ", " << P.Y;
    int Arrow = 0;
    for (int Y = 0; Y < 22; ++Y)
        for (int X = 20; X < 33; ++X)
            Arrow += S.At(X, Y) != Paper;
    EXPECT_GT(Arrow, 0);
}

// A button whose drop-down part is switched off shows its arrow disabled.
TEST_F(Office11BarPainter, ADropDownPartSwitchedOffShowsADisabledArrow) {
    auto Root = std::make_unique<platform::core::TComponent>(nullptr);
    auto& Form = Root->Own<platform::forms::TForm>();
    Form.Own<TdxBarManager>();
    auto& Item = Form.Own<TdxBarButton>();
    Item.SetButtonStyle(bsDropDown);
    TdxBarControlState Bar;
    Bar.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Button;
    Button.Parent = &Bar;
    Button.Item = &Item;
    const auto Arrow = [&] {
        Surface32 S(40, 22);
        Painter.DrawDropDownButton(Button, S.DC(), {20, 0, 33, 22}, TdxBarItemStates{}, false);
        std::string Pixels;
        for (int Y = 2; Y < 20; ++Y)
            for (int X = 22; X < 31; ++X)
                Pixels += std::to_string(S.At(X, Y)) + " ";
        return Pixels;
    };
    const std::string Enabled = Arrow();
    Item.SetDropDownEnabled(false);
    const std::string SwitchedOff = Arrow();
    EXPECT_NE(SwitchedOff, Enabled);
    Item.SetDropDownEnabled(true);
    Item.SetEnabled(false);
    EXPECT_EQ(Arrow(), SwitchedOff);
    Root.reset();
    platform::core::ProcessMessages();
}

// A combo's button takes the selected face when the combo is selected and the checked-selected
// face when it is only pressed.
TEST_F(Office11BarPainter, AComboButtonsGroundFollowsSelectionAndPressing) {
    TdxBarControlState Bar;
    Bar.BkBrush = dxOffice11MenuBrush();
    TdxBarItemControlState Combo;
    Combo.Parent = &Bar;
    struct Case {
        const char* Name;
        bool Selected, Pressed;
        pg::HBRUSH Brush;
    };
    const Case Cases[] = {
        {"selected", true, false, dxOffice11SelectedBrush()},
        {"selected and pressed", true, true, dxOffice11SelectedBrush()},
        {"pressed", false, true, dxOffice11CheckedSelectedBrush()},
    };
    for (const Case& C : Cases) {
        TdxBarItemStates States;
        States.Selected = C.Selected;
        States.Pressed = C.Pressed;
        int Arrow = 0;
        pg::HBRUSH Brush{};
        Painter.GetComboButtonColors(Combo, States, Arrow, Brush);
        EXPECT_EQ(Brush, C.Brush) << C.Name;
    }
}

// A menu's background stays inside the rectangle asked for, the band's part of it included,
// and leaves the device context's clipping as it found it.
TEST_F(Office11BarPainter, AMenuBackgroundStaysInItsRectangle) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.TextAreaLeft = 23;
    Surface32 S(120, 22);
    Painter.DrawSubMenuBackground(Menu, S.DC(), {10, 5, 60, 15}, dxOffice11MenuBrush());
    EXPECT_NE(S.At(10, 5), Paper);
    EXPECT_EQ(S.At(59, 14), MenuFace);
    for (const pg::TPoint P : {pg::TPoint{9, 10}, pg::TPoint{0, 10}, pg::TPoint{15, 4},
                               pg::TPoint{15, 15}, pg::TPoint{60, 10}})
        EXPECT_EQ(S.At(P.X, P.Y), Paper) << P.X << ", " << P.Y;
    FillRectByColor(S.DC(), {0, 0, 120, 22}, RGB(7, 8, 9));
    EXPECT_EQ(S.At(0, 0), RGB(7, 8, 9));
    EXPECT_EQ(S.At(119, 21), RGB(7, 8, 9));
}

// The detach strip's frame leaves the strip where the menu joins its opener in the menu face.
TEST_F(Office11BarPainter, TheDetachFrameOpensWhereTheMenuJoinsItsOpener) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.OwnerJoinRect = {1, 0, 39, 1};
    Surface32 S(80, 60);
    Painter.DrawDetachCaption(Menu, S.DC(), {0, 0, 80, 60});
    EXPECT_EQ(S.At(20, 0), MenuFace);
    EXPECT_EQ(S.At(60, 0), MenuBorder);
    EXPECT_EQ(S.At(0, 30), MenuBorder);
}

// The drag grip comes with docking, not with the frame: a bar without border still gets it
// when it can dock, a bar that cannot dock gets none. Its dots run along the grip, in a column
// on a bar docked at the top and in a row on one docked at the side, 3 pixels in from the
// border's 2.
TEST_F(Office11BarPainter, TheDragGripComesWithDockingNotWithTheBorder) {
    struct Case {
        const char* Name;
        TdxBarDockingStyle Docking;
        bool CanDock;
        pg::TRect Grip;
    };
    const COLORREF Dark = Rgb(dxOffice11GripDarkColor());
    for (const Case& C :
         {Case{"top", dsTop, true, {5, 5, 8, 21}}, Case{"left", dsLeft, true, {5, 5, 21, 8}},
          Case{"top, fixed", dsTop, false, {}}, Case{"left, fixed", dsLeft, false, {}}}) {
        const bool Horz = C.Docking == dsTop;
        const pg::TRect W = Horz ? pg::TRect{0, 0, 60, 26} : pg::TRect{0, 0, 26, 60};
        Surface32 S(W.Right, W.Bottom);
        TdxBarControlState Bar;
        Bar.DockingStyle = C.Docking;
        Bar.Bar.BorderStyle = 0;
        Bar.Bar.CanDock = C.CanDock;
        Painter.DrawBarBorder(Bar, S.DC(), W);
        int Inside = 0;
        std::set<int> Along;
        for (int Y = 0; Y < W.Bottom; ++Y)
            for (int X = 0; X < W.Right; ++X) {
                if (S.At(X, Y) == Paper) continue;
                ASSERT_TRUE(pg::PtInRect(C.Grip, {X, Y})) << C.Name << " at " << X << ", " << Y;
                if (S.At(X, Y) != Dark) continue;
                ++Inside;
                Along.insert(Horz ? Y : X);
            }
        if (!C.CanDock) continue;
        EXPECT_GT(Inside, 0) << C.Name;
        EXPECT_GT(Along.size(), 2u) << C.Name;
    }
}

// The mark's glyphs, each embossed (the shadow one pixel right and down, then the glyph): the
// customise arrow always, the double chevron only while links are cut off. A bar without border
// moves them by its margins.
TEST_F(Office11BarPainter, TheMarksChevronShowsOnlyWhileLinksAreCutOff) {
    const COLORREF Glyph = Rgb(dxOffice11MarkGlyphColor());
    const COLORREF Shadow = Rgb(dxOffice11MarkGlyphShadowColor());
    ASSERT_NE(Glyph, Shadow);
    struct Case {
        const char* Name;
        TdxBarDockingStyle Docking;
        int BorderStyle;
        pg::TRect Mark;
        pg::TPoint Bar, BarShadow, Chevron, SecondChevron;
    };
    // Top, bordered: arrow bar at (52 - 6, 26 - 8), chevron at (52 - 7, 0 + 3). Left, no border
    // (margins 2 and 1): arrow bar at (26 - 8 - 1, 52 - 6 - 2), chevron at (0 + 3 - 2, 52 - 7 - 1).
    for (const Case& C :
         {Case{"top", dsTop, 1, {40, 0, 52, 26}, {46, 18}, {51, 19}, {45, 3}, {49, 3}},
          Case{"left, no border",
               dsLeft,
               0,
               {0, 40, 26, 52},
               {17, 44},
               {18, 49},
               {1, 44},
               {1, 48}}}) {
        for (bool CutOff : {false, true}) {
            Surface32 S(60, 60);
            TdxBarControlState Bar;
            Bar.DockingStyle = C.Docking;
            Bar.Bar.BorderStyle = C.BorderStyle;
            Bar.LinksCutOff = CutOff;
            Painter.DrawMarkGlyphs(Bar, S.DC(), C.Mark);
            EXPECT_EQ(S.At(C.Bar.X, C.Bar.Y), Glyph) << C.Name;
            EXPECT_EQ(S.At(C.BarShadow.X, C.BarShadow.Y), Shadow) << C.Name;
            EXPECT_EQ(S.At(C.Chevron.X, C.Chevron.Y), CutOff ? Glyph : Paper) << C.Name;
            EXPECT_EQ(S.At(C.SecondChevron.X, C.SecondChevron.Y), CutOff ? Glyph : Paper) << C.Name;
        }
    }
}

// A bordered toolbar's mark reaches into its rounded end: one pixel out across the bar, two
// along it; the main menu's and a borderless bar's stay Flat's, as does a floating bar's.
TEST_F(Office11BarPainter, TheMarkRectangleReachesIntoTheBorderOfABorderedBar) {
    const TdxBarItemControlFlatPainter& Flat = TdxBarItemControlFlatPainter::Instance();
    struct Case {
        const char* Name;
        TdxBarDockingStyle Docking;
        int BorderStyle;
        bool MainMenu;
        pg::TRect Delta;
    };
    for (const Case& C :
         {Case{"top", dsTop, 1, false, {0, -1, 2, 1}},
          Case{"bottom", dsBottom, 1, false, {0, -1, 2, 1}},
          Case{"left", dsLeft, 1, false, {-1, 0, 1, 2}},
          Case{"right", dsRight, 1, false, {-1, 0, 1, 2}}, Case{"floating", dsNone, 1, false, {}},
          Case{"no border", dsTop, 0, false, {}}, Case{"main menu", dsTop, 1, true, {}}}) {
        TdxBarControlState Bar;
        Bar.DockingStyle = C.Docking;
        Bar.Bar.BorderStyle = C.BorderStyle;
        Bar.Bar.IsMainMenu = C.MainMenu;
        Bar.ClientRect = {0, 0, 120, 26};
        const pg::TRect F = Flat.GetMarkRect(Bar);
        const pg::TRect O = Painter.GetMarkRect(Bar);
        EXPECT_EQ(O.Left - F.Left, C.Delta.Left) << C.Name;
        EXPECT_EQ(O.Top - F.Top, C.Delta.Top) << C.Name;
        EXPECT_EQ(O.Right - F.Right, C.Delta.Right) << C.Name;
        EXPECT_EQ(O.Bottom - F.Bottom, C.Delta.Bottom) << C.Name;
    }
}

// The close button on a floating caption: at rest the caption's colour, hot and pressed the
// selection frame round the light or the dark hot colour. The caption's mark arrow follows the
// mark's state; the main menu and a status bar stand on button face, other bars on the menu
// face.
TEST_F(Office11BarPainter, TheCloseButtonMarkArrowAndPlainBarAnswers) {
    TdxBarControlState Bar;
    Bar.DockingStyle = dsNone;
    const COLORREF Caption = Rgb(dxOffice11FloatingBarColor());
    for (int State : {0, 1, 2}) {
        Surface32 S(20, 20);
        Painter.DrawCloseButtonBackground(Bar, S.DC(), {2, 2, 16, 16}, State);
        EXPECT_EQ(S.At(1, 1), Paper) << State;
        if (State == 0) {
            EXPECT_EQ(S.At(2, 2), Caption);
            EXPECT_EQ(S.At(8, 8), Caption);
            continue;
        }
        EXPECT_EQ(S.At(2, 2), SelectedBorder) << State;
        EXPECT_EQ(S.At(8, 8), State == 1 ? HotLight : HotDark) << State;
    }
    EXPECT_EQ(Painter.GetMarkArrowColor(Bar, 0), dxOffice11CaptionTextColor());
    EXPECT_EQ(Painter.GetMarkArrowColor(Bar, 1), dxOffice11MarkArrowHotColor());
    EXPECT_EQ(Painter.GetMarkArrowColor(Bar, 2), dxOffice11MarkArrowPressedColor());
    EXPECT_EQ(Painter.GetCaptionColor(true), dxOffice11FloatingBarColor());
    EXPECT_EQ(Painter.GetCaptionTextColor(), dxOffice11CaptionTextColor());

    const pg::HBRUSH Face = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
    TdxBarControlState Menu, Status, Tools;
    Menu.Bar.IsMainMenu = true;
    Status.Bar.IsStatusBar = true;
    EXPECT_EQ(Painter.GetToolbarBrush(Menu), Face);
    EXPECT_EQ(Painter.GetToolbarBrush(Status), Face);
    // Any other bar: Flat's answer, which is this painter's background brush.
    EXPECT_EQ(Painter.GetToolbarBrush(Tools), dxOffice11MenuBrush());
}

// Only a bordered toolbar of its own look takes the bar gradient: a borderless toolbar, the main
// menu and a toolbar with a background bitmap show what the base paints, the site beneath. The
// main menu's frame is no frame: its 2-pixel strips across the bar show the site too, with no
// shadow line and no rounded corner.
TEST_F(Office11BarPainter, OnlyABorderedPlainToolbarTakesTheBarGradient) {
    platform::forms::TBitmap Buffer, Picture;
    TdxDockControlState Site;
    Site.ClientRect = {0, 0, 400, 26};
    Site.BackgroundBuffer = &Buffer;
    auto DockAt = [&](int X) {
        return Rgb(GetGradientColorAtPos(Site.ClientRect, X, dxOffice11DockGradientStart(),
                                         dxOffice11DockGradientEnd(), true));
    };
    struct Case {
        const char* Name;
        int BorderStyle;
        bool MainMenu;
        bool Bitmap;
        bool Gradient;
    };
    for (const Case& C :
         {Case{"bordered", 1, false, false, true}, Case{"no border", 0, false, false, false},
          Case{"main menu", 1, true, false, false},
          Case{"background bitmap", 1, false, true, false}}) {
        TdxBarControlState Bar;
        Bar.DockSite = &Site;
        Bar.Position = {300, 0};
        Bar.Bar.BorderStyle = C.BorderStyle;
        Bar.Bar.IsMainMenu = C.MainMenu;
        Bar.BackgroundBitmap = C.Bitmap ? &Picture : nullptr;
        Surface32 S(100, 26);
        Painter.DrawDockedBarBackground(Bar, S.DC(), {0, 0, 100, 26});
        if (C.Gradient) {
            EXPECT_EQ(S.At(10, 1), BarLight) << C.Name;
            EXPECT_NE(S.At(10, 1), DockAt(310)) << C.Name;
        } else {
            for (int Y : {0, 1, 13, 25})
                EXPECT_EQ(S.At(10, Y), DockAt(310)) << C.Name << " row " << Y;
        }
    }

    TdxBarControlState Menu;
    Menu.DockSite = &Site;
    Menu.Position = {300, 0};
    Menu.Bar.IsMainMenu = true;
    Menu.Bar.CanDock = false;
    Surface32 S(100, 26);
    Painter.DrawBarBorder(Menu, S.DC(), {0, 0, 100, 26});
    for (int X : {0, 3, 50, 98, 99})
        for (int Y : {0, 1, 24, 25})
            EXPECT_EQ(S.At(X, Y), DockAt(300 + X)) << X << ", " << Y;
    for (int Y = 2; Y < 24; ++Y)
        for (int X : {0, 1, 2, 3, 97, 98, 99})
            ASSERT_EQ(S.At(X, Y), Paper) << X << ", " << Y;
}

// A floating toolbar's caption band is this look's caption colour, the colour its close button
// stands on and its frame is drawn in, with the caption text in this look's text colour; the line
// under the band is the bar's light gradient colour.
TEST_F(Office11BarPainter, AFloatingCaptionIsTheFloatingBarsColour) {
    const COLORREF Band = Rgb(dxOffice11FloatingBarColor());
    ASSERT_NE(Band, pg::GetSysColor(pg::COLOR_INACTIVECAPTION));
    TdxBarControlState Bar;
    Bar.DockingStyle = dsNone;
    Bar.Bar.Caption = "Tools";
    Bar.Bar.CanClose = false;
    Surface32 S(80, 20);
    Painter.DrawFloatingCaption(Bar, S.DC(), {0, 0, 80, 16}, dxOffice11MenuBrush());
    EXPECT_EQ(S.At(1, 1), Band);
    EXPECT_EQ(S.At(78, 14), Band);
    EXPECT_EQ(S.At(40, 16), BarLight);
    EXPECT_EQ(S.At(40, 17), Paper);
    const COLORREF Text = Rgb(dxOffice11CaptionTextColor());
    int TextPixels = 0;
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 80; ++X) {
            const COLORREF C = S.At(X, Y);
            if (C == Text) ++TextPixels;
        }
    EXPECT_GT(TextPixels, 0);
}

// The bar-window answers this look gives of its own: a 3-pixel floating frame offset by 2, the
// scheme's brushes for the bar, its buttons and its controls, a 13-pixel combo button, and a
// main menu whose border runs only across the bar.
TEST_F(Office11BarPainter, TheBarWindowAnswersOfThisLook) {
    const TdxBarItemControlFlatPainter& Flat = TdxBarItemControlFlatPainter::Instance();
    EXPECT_EQ(Painter.GetFloatingBorderWidth(), 3);
    EXPECT_EQ(Painter.GetFloatingBorderHeight(), 3);
    EXPECT_EQ(Painter.GetFloatingBorderOffset(), 2);
    EXPECT_TRUE(Painter.DrawsGlyphFrameFirst());
    EXPECT_EQ(Painter.GetButtonBorderExtra(), 2);

    TdxBarControlState Bar;
    EXPECT_EQ(Painter.GetBkBrush(Bar), dxOffice11MenuBrush());
    EXPECT_EQ(Painter.GetQuickControlBrush(Bar), dxOffice11MenuBrush());
    EXPECT_EQ(Painter.GetCheckedBrush(Bar), dxOffice11PressedBrush());
    EXPECT_EQ(Painter.GetDownBrush(Bar), dxOffice11CheckedSelectedBrush());
    EXPECT_EQ(Painter.GetHotBrush(Bar), dxOffice11SelectedBrush());
    EXPECT_EQ(Painter.GetArrowItemBrush(), dxOffice11MarkShadeBrush());
    EXPECT_EQ(Painter.GetPushButtonColor(), dxOffice11DockGradientStart());
    EXPECT_EQ(Painter.GetComboButtonWidth(Bar, pg::NullDC, 7), 13);
    {
        auto Root = std::make_unique<platform::core::TComponent>(nullptr);
        TdxBarManager& Manager = Root->Own<platform::forms::TForm>().Own<TdxBarManager>();
        EXPECT_EQ(Painter.GetLightBkBrush(Manager), dxOffice11ControlFillBrush());
        Root.reset();
        platform::core::ProcessMessages();
    }

    // A floating toolbar has a flat frame; the quick-customise popup keeps Flat's answer.
    TdxBarControlState Floating, Quick;
    Floating.DockingStyle = dsNone;
    Quick.DockingStyle = dsNone;
    Quick.Kind = bckQuickCustomize;
    EXPECT_FALSE(Painter.HasRaisedFloatingBorder(Floating));
    EXPECT_EQ(Painter.HasRaisedFloatingBorder(Quick), Flat.HasRaisedFloatingBorder(Quick));

    struct Case {
        const char* Name;
        TdxBarDockingStyle Docking;
        bool MainMenu;
        pg::TRect Border;
    };
    for (const Case& C : {Case{"menu, top", dsTop, true, {0, 2, 0, 2}},
                          Case{"menu, bottom", dsBottom, true, {0, 2, 0, 2}},
                          Case{"menu, left", dsLeft, true, {2, 0, 2, 0}},
                          Case{"menu, floating", dsNone, true, {2, 0, 2, 0}},
                          Case{"toolbar", dsTop, false, Flat.GetDockedBarBorderRect(Bar)}}) {
        TdxBarControlState B;
        B.DockingStyle = C.Docking;
        B.Bar.IsMainMenu = C.MainMenu;
        EXPECT_EQ(Painter.GetDockedBarBorderRect(B), C.Border) << C.Name;
    }

    // A control's frame is the menu border's colour.
    Surface32 S(20, 20);
    Painter.FrameControlRect(Bar, S.DC(), {2, 2, 18, 18});
    EXPECT_EQ(S.At(2, 2), MenuBorder);
    EXPECT_EQ(S.At(17, 10), MenuBorder);
    EXPECT_EQ(S.At(3, 3), Paper);
}

// A separator lying across a vertical bar is the same embossed pair turned: the dark line along
// the top of the shrunk space, the light one a pixel lower and further in.
TEST_F(Office11BarPainter, ASeparatorAcrossAVerticalBarIsEmbossedToo) {
    Surface32 S(26, 6);
    TdxBarControlState Bar;
    Bar.DockingStyle = dsLeft;
    Painter.DrawToolbarSeparator(Bar, S.DC(), {0, 0, 26, 6}, true, dxOffice11MenuBrush());
    const int T = Painter.GetToolbarSeparatorOffset();
    EXPECT_EQ(S.At(3, T), RGB(106, 140, 203));
    EXPECT_EQ(S.At(21, T), RGB(106, 140, 203));
    EXPECT_EQ(S.At(2, T), Paper);
    EXPECT_EQ(S.At(22, T), Paper);
    EXPECT_EQ(S.At(4, T + 1), RGB(241, 249, 255));
    EXPECT_EQ(S.At(22, T + 1), RGB(241, 249, 255));
    EXPECT_EQ(S.At(3, T + 1), Paper);
    EXPECT_EQ(S.At(10, T - 1), Paper);
}

// The quick-customise popup's floating frame: one line of the menu border, then the rest of the
// frame's width in the brush it is given.
TEST_F(Office11BarPainter, TheQuickCustomisePopupsFrameIsTheMenuBorderThenItsBrush) {
    Surface32 S(30, 30);
    TdxBarControlState Bar;
    Bar.DockingStyle = dsNone;
    Bar.Kind = bckQuickCustomize;
    Painter.DrawFloatingBarBorder(Bar, S.DC(), {0, 0, 30, 30}, dxOffice11MenuBrush());
    EXPECT_EQ(S.At(0, 15), MenuBorder);
    EXPECT_EQ(S.At(1, 15), MenuFace);
    EXPECT_EQ(S.At(2, 15), MenuFace);
    EXPECT_EQ(S.At(3, 15), Paper);
    EXPECT_EQ(S.At(2, 2), MenuFace);
}

} // namespace
} // namespace toolkit::bars
