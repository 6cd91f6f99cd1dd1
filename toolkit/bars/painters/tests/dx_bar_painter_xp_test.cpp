// The XP painter with our visual-style stand-in, whose theme classes never open: the style
// draws as Enhanced, and what the XP painter draws without a theme part holds.

#include "toolkit/bars/painters/dx_bar_painter_xp.h"

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_frame_painter.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_painter_classes.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/painters/dx_bar_painter_flat.h"
#include "toolkit/bars/painters/dx_bar_painter_standard.h"
#include "toolkit/bars/painters/dx_bar_theme_parts.h"
#include "toolkit/bars/painters/tests/dx_bar_painter_fixture.h"

#include "toolkit/base/tests/cx_test_surface.h"
#include "toolkit/base/theme_manager.h"
#include "toolkit/base/ux_theme.h"

#include "platform/core/component.h"
#include "platform/forms/forms.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text_out.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
using testing_support::FindInk;
using testing_support::InkColumns;
using testing_support::Sys;
using toolkit::base::testing_support::TestSurface;

const TdxBarItemControlXPPainter& XP() {
    return TdxBarItemControlXPPainter::Instance();
}

class BarXPPainterTest : public testing_support::BarPainterFixture {};

// While it lives every theme class opens, so that the manager may choose the XP look.
class EveryThemeOpens {
public:
    EveryThemeOpens() : Saved(toolkit::base::dxUxThemeEntryPoints()) {
        namespace tb = toolkit::base;
        tb::TdxUxThemeEntryPoints& Cells = tb::dxUxThemeEntryPoints();
        Cells.OpenThemeData = [](platform::core::HWND, const wchar_t*) -> tb::HTHEME {
            return tb::HTHEME{7};
        };
        Cells.CloseThemeData = [](tb::HTHEME) -> tb::HRESULT { return pg::S_OK; };
        // The table remembers names across tests: start from the default ones.
        for (int Kind = 0; Kind < tb::dxThemeClassKindCount; ++Kind) {
            const auto K = static_cast<tb::TdxThemeClassKind>(Kind);
            tb::OpenTheme(K, tb::dxThemeClassName(K));
        }
        tb::CloseAllThemes();
    }
    ~EveryThemeOpens() {
        toolkit::base::CloseAllThemes();
        toolkit::base::dxUxThemeEntryPoints() = Saved;
    }
    EveryThemeOpens(const EveryThemeOpens&) = delete;
    EveryThemeOpens& operator=(const EveryThemeOpens&) = delete;

private:
    toolkit::base::TdxUxThemeEntryPoints Saved;
};

TEST_F(BarXPPainterTest, EachStyleIsDrawnByItsOwnPainterAndXPWithoutThemesByEnhanced) {
    EXPECT_EQ(&dxBarPainterOfStyle(0, true), &TdxBarItemControlStandardPainter::Instance());
    EXPECT_EQ(&dxBarPainterOfStyle(1, true), &TdxBarItemControlEnhancedPainter::Instance());
    EXPECT_EQ(&dxBarPainterOfStyle(3, true), &XP());
    EXPECT_EQ(&dxBarPainterOfStyle(3, false), &TdxBarItemControlEnhancedPainter::Instance());
    EXPECT_EQ(&dxBarPainterOfStyle(7, true), &TdxBarItemControlStandardPainter::Instance());
    // The manager's own choice: no theme class opens with our stand-in.
    Manager->SetStyle(bmsXP);
    ASSERT_FALSE(Manager->ThemesAvailable());
    EXPECT_EQ(&Manager->Painter(), &TdxBarItemControlEnhancedPainter::Instance());
}

// Where every theme class opens, the manager chooses the XP painter and keeps the button size
// and the drop-down arrow width that painter gives: glyph size plus its paddings, and its arrow
// width.
TEST_F(BarXPPainterTest, TheManagerKeepsTheXPPaintersButtonMetrics) {
    const EveryThemeOpens Themes;

    // The looks without themes: the flat ones take one pixel less of the arrow.
    for (const auto& [Style, Arrow] : {std::pair{bmsStandard, 11}, std::pair{bmsEnhanced, 11},
                                       std::pair{bmsFlat, 10}, std::pair{bmsOffice11, 10}}) {
        Manager->SetStyle(Style);
        EXPECT_EQ(Manager->ArrowWidth(), Arrow) << "look " << int(Style);
        EXPECT_EQ(Manager->ButtonWidth(), Manager->ImageSize() + 7) << "look " << int(Style);
        EXPECT_EQ(Manager->ButtonHeight(), Manager->ImageSize() + 6) << "look " << int(Style);
    }
    Manager->SetStyle(bmsXP);
    const bool Available = Manager->ThemesAvailable();
    const bool ChoseXP = &Manager->Painter() == &XP();
    const int Horz = XP().GetButtonHorzPadding(), Vert = XP().GetButtonVertPadding();
    const int Arrow = XP().GetButtonArrowWidth(*Manager);
    const int Width = Manager->ButtonWidth(), Height = Manager->ButtonHeight();
    const int Kept = Manager->ArrowWidth(), Glyph = Manager->ImageSize();

    ASSERT_TRUE(Available);
    ASSERT_TRUE(ChoseXP);
    EXPECT_EQ(Width, Glyph + Horz);
    EXPECT_EQ(Height, Glyph + Vert);
    EXPECT_EQ(Kept, Arrow);
}

// The one theme class that will not open while every other does.
const wchar_t* GRefusedThemeClass = nullptr;

// The XP look needs every theme class the bars draw with: with any one of the nine refused the
// manager draws with the Enhanced painter; a class the bars do not draw with may be refused.
TEST_F(BarXPPainterTest, AnXPManagerWithOneOfItsThemeClassesRefusedDrawsEnhanced) {
    namespace tb = toolkit::base;
    const EveryThemeOpens Themes;
    tb::dxUxThemeEntryPoints().OpenThemeData = [](platform::core::HWND,
                                                  const wchar_t* Name) -> tb::HTHEME {
        if (GRefusedThemeClass != nullptr && std::wstring(Name) == GRefusedThemeClass)
            return tb::HTHEME{};
        return tb::HTHEME{7};
    };
    struct Case {
        tb::TdxThemeClassKind Refused;
        bool XPDrawn;
    };
    const Case Cases[] = {
        {tb::tcComboBox, false}, {tb::tcEdit, false},      {tb::tcProgress, false},
        {tb::tcRebar, false},    {tb::tcScrollBar, false}, {tb::tcSpin, false},
        {tb::tcStatus, false},   {tb::tcToolBar, false},   {tb::tcWindow, false},
        {tb::tcButton, true},    {tb::tcHeader, true},     {tb::tcTreeView, true},
    };
    for (const Case& C : Cases) {
        const std::wstring Name = tb::dxThemeClassName(C.Refused);
        SCOPED_TRACE(std::string(Name.begin(), Name.end()));
        GRefusedThemeClass = Name.c_str();
        tb::CloseAllThemes();
        Manager->SetStyle(bmsStandard);
        Manager->SetStyle(bmsXP);
        EXPECT_EQ(&Manager->Painter() == &XP(), C.XPDrawn);
        if (!C.XPDrawn) {
            EXPECT_EQ(&Manager->Painter(), &TdxBarItemControlEnhancedPainter::Instance());
        }
        GRefusedThemeClass = nullptr;
        tb::CloseAllThemes();
    }
}

// Where every theme class opens, a manager following a look-and-feel of the native style draws
// with the XP painter; the desktop's visual styles turned off while the program runs, it draws
// with its look's own painter and an XP-style manager with the enhanced one, and both take the
// XP painter again when the styles come back.
TEST_F(BarXPPainterTest, TheXPLookComesAndGoesWithTheDesktopsVisualStyles) {
    const EveryThemeOpens Themes;
    struct TSchemeKept {
        pg::VisualStyleScheme Scheme = pg::GetVisualStyleScheme();
        ~TSchemeKept() {
            pg::SetVisualStyleScheme(Scheme);
            platform::core::ProcessMessages();
        }
    } Kept;
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
    platform::core::ProcessMessages();
    Manager->SetStyle(bmsXP);
    TdxBarManager& Native = FRoot->Own<platform::forms::TForm>().Own<TdxBarManager>();
    Native.LookAndFeel().SetKind(toolkit::base::lfUltraFlat);
    Native.LookAndFeel().SetNativeStyle(true);
    Native.SetStyle(bmsUseLookAndFeel);
    ASSERT_TRUE(Native.ThemesAvailable());
    EXPECT_EQ(Native.GetPaintStyle(), 3);
    EXPECT_EQ(&Native.Painter(), &XP());
    EXPECT_EQ(&Manager->Painter(), &XP());

    pg::SetVisualStyleScheme(pg::VisualStyleScheme::None);
    platform::core::ProcessMessages();
    EXPECT_FALSE(Native.ThemesAvailable());
    EXPECT_EQ(Native.GetPaintStyle(), 2);
    EXPECT_EQ(Native.PainterClass()->ClassName(), "TdxBarItemControlFlatPainter");
    EXPECT_EQ(&Manager->Painter(), &TdxBarItemControlEnhancedPainter::Instance());

    pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
    platform::core::ProcessMessages();
    EXPECT_EQ(&Native.Painter(), &XP());
    EXPECT_EQ(&Manager->Painter(), &XP());
}

// Where every theme class opens, each look's drop-down arrow width and button size follow
// LargeIcons both ways: doubled and made odd by the base painter, one less in the flat looks,
// three more in the XP look; the glyph grows to 32 and the paddings stay the look's own.
TEST_F(BarXPPainterTest, EachLooksArrowAndButtonSizeFollowLargeIconsBothWays) {
    const EveryThemeOpens Themes;

    struct Look {
        TdxBarManagerStyle Style;
        int Small, Large;
    };
    struct Seen {
        TdxBarManagerStyle Style;
        bool Large;
        int Arrow, Glyph, Width, Height, Asked, Horz, Vert;
    };
    std::vector<Seen> Seens;
    for (const Look L : {Look{bmsStandard, 11, 23}, Look{bmsEnhanced, 11, 23},
                         Look{bmsFlat, 10, 22}, Look{bmsOffice11, 10, 22}, Look{bmsXP, 14, 26}}) {
        Manager->SetStyle(L.Style);
        for (const bool Large : {true, false, true}) {
            Manager->SetLargeIcons(Large);
            const TdxBarFramePainter& P = Manager->FramePainter();
            Seens.push_back({L.Style, Large, Manager->ArrowWidth(), Manager->ImageSize(),
                             Manager->ButtonWidth(), Manager->ButtonHeight(),
                             P.GetButtonArrowWidth(*Manager), P.GetButtonHorzPadding(),
                             P.GetButtonVertPadding()});
        }
        Manager->SetLargeIcons(false);
    }
    const bool ChoseXP = &Manager->Painter() == &XP();
    ASSERT_TRUE(ChoseXP);
    const auto Expected = [](TdxBarManagerStyle Style, bool Large) {
        switch (Style) {
        case bmsFlat:
        case bmsOffice11:
            return Large ? 22 : 10;
        case bmsXP:
            return Large ? 26 : 14;
        default:
            return Large ? 23 : 11;
        }
    };
    for (const Seen& S : Seens) {
        SCOPED_TRACE(testing::Message() << "look " << int(S.Style) << (S.Large ? " large" : ""));
        EXPECT_EQ(S.Arrow, Expected(S.Style, S.Large));
        EXPECT_EQ(S.Arrow, S.Asked);
        EXPECT_EQ(S.Glyph, S.Large ? 32 : 16);
        EXPECT_EQ(S.Width, S.Glyph + S.Horz);
        EXPECT_EQ(S.Height, S.Glyph + S.Vert);
    }
}

TEST_F(BarXPPainterTest, ADownButtonThatIsAlsoPressedMovesByOnePixel) {
    const TdxBarItemControlState Item;
    struct Case {
        bool Down, Pressed;
        int Shift;
    };
    const Case Cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 1}};
    for (const Case& C : Cases) {
        const int Shift = (C.Down ? XP().GetDownGlyphOffset(Item) : 0) +
                          (C.Pressed ? XP().GetPressedGlyphOffset(Item, C.Down) : 0);
        EXPECT_EQ(Shift, C.Shift) << C.Down << C.Pressed;
    }
}

// The glyph lands where DrawGlyph put it: scaled to a menu cell by the reference glyph size;
// on a toolbar moved by one pixel when down, pressed or both.
TEST_F(BarXPPainterTest, TheGlyphIsDrawnWhereDrawGlyphPutsIt) {
    platform::forms::TBitmap Glyph;
    testing_support::MakeMarkedGlyph(Glyph);
    TdxBarButton& Button = Form->Own<TdxBarButton>();
    Button.SetGlyph(Glyph);
    TdxBarControlState Window;
    Window.Manager = Manager;
    Window.BkBrush = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
    Window.ReferenceGlyphSize = 10;
    TdxBarItemControlState Item;
    Item.Parent = &Window;
    Item.Item = &Button;
    // The mark's place unmoved: a 20 x 20 menu cell, or a toolbar cell of the manager's button
    // width in a 30-pixel row.
    const int ToolbarLeft = (Manager->ButtonWidth() - 4) / 2 + 1, ToolbarTop = 14;
    struct {
        bool InMenu, Scale, Down, Pressed;
        int Left, Top, Size;
    } const Cases[] = {
        {true, false, false, false, 9, 9, 1},
        {true, true, false, false, 8, 8, 2},
        {false, false, false, false, ToolbarLeft, ToolbarTop, 1},
        {false, false, true, false, ToolbarLeft + 1, ToolbarTop + 1, 1},
        {false, false, false, true, ToolbarLeft + 1, ToolbarTop + 1, 1},
        {false, false, true, true, ToolbarLeft + 1, ToolbarTop + 1, 1},
    };
    for (const auto& C : Cases) {
        TestSurface S(30, 30);
        Window.Kind = C.InMenu ? bckSubMenu : bckToolbar;
        Window.Canvas = &S.Canvas();
        Window.ScaleMenuGlyphs = C.Scale;
        TdxBarItemStates St;
        St.PaintType = C.InMenu ? ptMenu : ptHorz;
        St.Down = C.Down;
        St.Pressed = C.Pressed;
        XP().DrawGlyph(Item, C.InMenu ? pg::TRect{0, 0, 20, 20} : pg::TRect{0, 0, 30, 30}, St);
        const testing_support::GlyphMarkSpot Spot = testing_support::FindGlyphMark(S);
        const int Case = static_cast<int>(&C - Cases);
        EXPECT_EQ(Spot.Count, C.Size * C.Size) << Case;
        EXPECT_EQ(Spot.Left, C.Left) << Case;
        EXPECT_EQ(Spot.Top, C.Top) << Case;
    }
}

TEST_F(BarXPPainterTest, ASelectedMainMenuSubItemIsFilledWithTheHighlightColour) {
    TdxBarSubItem& File = Form->Own<TdxBarSubItem>();
    TdxBarControlState Bar;
    Bar.Manager = Manager;
    Bar.Bar.IsMainMenu = true;
    TdxBarItemControlState Item;
    Item.Parent = &Bar;
    Item.Item = &File;
    ASSERT_TRUE(XP().IsMainMenuItem(Item));
    TdxBarItemStates St;
    St.Selected = true;
    {
        TestSurface S(20, 20);
        XP().DrawGlyphFrame(Item, S.DC(), St, {0, 0, 20, 20}, true, {});
        EXPECT_EQ(S.At(0, 0), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
        EXPECT_EQ(S.At(19, 19), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    }
    // Not on the main menu, the same sub-item is a toolbar button part over the bar window's
    // background; no theme draws the part, so the background (the cell brush standing in for
    // the bar's fill) is what shows, never the highlight.
    Bar.Bar.IsMainMenu = false;
    EXPECT_FALSE(XP().IsMainMenuItem(Item));
    const pg::HBRUSH Green = pg::CreateSolidBrush(pg::RGB(0, 200, 0));
    TestSurface S(20, 20);
    XP().DrawGlyphFrame(Item, S.DC(), St, {0, 0, 20, 20}, true, Green);
    EXPECT_EQ(S.At(10, 10), pg::RGB(0, 200, 0));
    EXPECT_NE(S.At(10, 10), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    pg::DeleteObject(Green);
}

TEST_F(BarXPPainterTest, ASelectedMenuEntrysCellIsFilledPlainlyWithTheCellBrush) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.BkBrush = pg::GetSysColorBrush(pg::COLOR_MENU);
    TdxBarItemControlState Item;
    Item.Parent = &Menu;
    TdxBarItemStates St;
    St.PaintType = ptMenu;
    St.Selected = true;
    const pg::HBRUSH Cell = XP().GetGlyphCellBrush(Item, St);
    EXPECT_EQ(Cell, XP().GetHotBrush(Menu));
    TestSurface S(20, 20);
    XP().DrawGlyphFrame(Item, S.DC(), St, {0, 0, 20, 20}, true, Cell);
    EXPECT_EQ(S.At(5, 5), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    // A checked entry keeps the menu's brush.
    St.Down = true;
    EXPECT_EQ(XP().GetGlyphCellBrush(Item, St), Menu.BkBrush);
}

TEST_F(BarXPPainterTest, TheMenuBorderAndDetachStripUseTheMenuColour) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.Detachable = true;
    Menu.DetachCaptionSize = 7;
    TestSurface S(30, 30);
    XP().DrawDetachCaption(Menu, S.DC(), {0, 0, 30, 30});
    EXPECT_EQ(S.At(0, 0), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(S.At(1, 1), pg::GetSysColor(pg::COLOR_MENU));
    EXPECT_EQ(S.At(1, 8), pg::GetSysColor(pg::COLOR_MENU));
    EXPECT_EQ(S.At(5, 5), pg::GetSysColor(pg::COLOR_INACTIVECAPTION));
    EXPECT_EQ(S.At(5, 9), pg::RGB(1, 2, 3));
    TestSurface B(10, 10);
    XP().DrawSubMenuBorder(Menu, B.DC(), {}, {0, 0, 10, 10});
    EXPECT_EQ(B.At(9, 9), pg::GetSysColor(pg::COLOR_MENU));
}

TEST_F(BarXPPainterTest, TheUpperSpinHalfReachesOnePixelPastTheMiddleWhereTheLowerStarts) {
    const pg::HBRUSH Green = pg::CreateSolidBrush(pg::RGB(0, 200, 0));
    TdxBarControlState Bar;
    Bar.Manager = Manager;
    Bar.BkBrush = Green;
    TdxBarItemControlState Item;
    Item.Parent = &Bar;
    TdxBarItemStates St;
    // A spin pair 12 x 20: the middle is row 10.
    {
        TestSurface S(12, 20);
        XP().DrawSpinButton(Item, S.DC(), {0, 0, 12, 20}, 1, St, 5);
        EXPECT_EQ(S.At(6, 0), pg::RGB(0, 200, 0));
        EXPECT_EQ(S.At(6, 10), pg::RGB(0, 200, 0)) << "one pixel past the middle";
        EXPECT_EQ(S.At(6, 11), pg::RGB(1, 2, 3));
    }
    {
        TestSurface S(12, 20);
        XP().DrawSpinButton(Item, S.DC(), {0, 0, 12, 20}, 2, St, 5);
        EXPECT_EQ(S.At(6, 9), pg::RGB(1, 2, 3));
        EXPECT_EQ(S.At(6, 10), pg::RGB(0, 200, 0)) << "the lower half starts at the middle";
        EXPECT_EQ(S.At(6, 19), pg::RGB(0, 200, 0));
    }
    pg::DeleteObject(Green);
}

TEST_F(BarXPPainterTest, TheSeparatorOfANonRecentEntryStartingAGroupShowsTheNonRecentBand) {
    const pg::HBRUSH Menu = pg::CreateSolidBrush(pg::RGB(0, 200, 0));
    const pg::HBRUSH NonRecent = pg::CreateSolidBrush(pg::RGB(0, 0, 200));
    TdxBarItemLinks Links(Manager, nullptr);
    TdxBarControlState Bar;
    Bar.Kind = bckSubMenu;
    Bar.Manager = Manager;
    Bar.BkBrush = Menu;
    Bar.NonRecentBrush = NonRecent;
    // The entry follows another: the first entry of a menu starts no group.
    TdxBarItemControlState First;
    First.Parent = &Bar;
    First.Item = &Form->Own<TdxBarButton>();
    First.Link = Links.Add(First.Item);
    Bar.VisibleEntries.push_back(&First);
    TdxBarItemControlState Entry;
    Entry.Parent = &Bar;
    Entry.Item = &Form->Own<TdxBarButton>();
    Entry.Link = Links.Add(Entry.Item);
    Entry.Link->SetBeginGroup(true);
    ASSERT_TRUE(Entry.Link->BeginGroup());
    Bar.VisibleEntries.push_back(&Entry);
    {
        TestSurface S(40, 6);
        XP().DrawSubMenuSeparator(Bar, S.DC(), {0, 0, 40, 6}, Entry);
        EXPECT_EQ(S.At(20, 3), pg::RGB(0, 200, 0)) << "a recent entry's strip: the menu's colour";
    }
    // Only a non-recent entry that does not start a group has its strip filled plainly; this
    // one's goes through the menu's background, which shows the non-recent band.
    Entry.NonRecent = true;
    {
        TestSurface S(40, 6);
        XP().DrawSubMenuSeparator(Bar, S.DC(), {0, 0, 40, 6}, Entry);
        EXPECT_EQ(S.At(20, 3), pg::RGB(0, 0, 200));
    }
    pg::DeleteObject(NonRecent);
    pg::DeleteObject(Menu);
}

TEST_F(BarXPPainterTest, MetricsWithoutThemePartsKeepTheBaseAnswers) {
    EXPECT_EQ(XP().GetButtonArrowWidth(*Manager),
              TdxBarItemControlPainter::Instance().GetButtonArrowWidth(*Manager) + 3);
    EXPECT_EQ(XP().GetDragGripBarSize(), 3);
    EXPECT_EQ(XP().GetDragGripAreaSize(), 7);
    EXPECT_EQ(XP().GetToolbarSeparatorOffset(), 2);
    EXPECT_EQ(XP().GetEditCaptionAreaWidth({}, 30), 41);
    EXPECT_EQ(XP().GetSubMenuBorderSize(), 1);
    pg::TRect R{0, 0, 10, 10};
    XP().AdjustEditTextRect(R);
    EXPECT_EQ(R.Top, 2);
    int Width = 19;
    XP().AdjustGlyphAreaWidth(Width);
    EXPECT_EQ(Width, 20);
}

TEST_F(BarXPPainterTest, WithoutThemeClassesTheBackgroundsAreTheBasePaintersFills) {
    TdxBarControlState Bar;
    Bar.Manager = Manager;
    // The XP brush falls back to the button face's small value, which toolbars share.
    EXPECT_EQ(XP().GetBkBrush(Bar), static_cast<pg::HBRUSH>(pg::COLOR_BTNFACE + 1));
    EXPECT_EQ(XP().GetToolbarBrush(Bar), XP().GetBkBrush(Bar));
    const pg::HBRUSH Green = pg::CreateSolidBrush(pg::RGB(0, 200, 0));
    {
        TestSurface S(20, 10);
        XP().DrawToolbarBackground(Bar, S.DC(), {0, 0, 20, 10}, Green);
        EXPECT_EQ(S.At(10, 5), pg::RGB(0, 200, 0));
    }
    {
        TdxDockControlState Dock;
        TestSurface S(20, 10);
        XP().DrawDockControlBackground(Dock, S.DC(), {0, 0, 20, 10}, Green);
        EXPECT_EQ(S.At(19, 9), pg::RGB(0, 200, 0));
        // Without a brush the dock shows the button face.
        XP().DrawDockControlBackground(Dock, S.DC(), {0, 0, 20, 10}, {});
        EXPECT_EQ(S.At(19, 9), pg::GetSysColor(pg::COLOR_BTNFACE));
    }
    pg::DeleteObject(Green);
}

TEST_F(BarXPPainterTest, TheProgressBarFallsBackToTheBaseBar) {
    EXPECT_EQ(XP().GetProgressBarHeight(), 12);
    EXPECT_EQ(XP().GetProgressBarColor(), pg::clHighlight);
    TdxBarControlState Bar;
    Bar.BkBrush = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
    TdxBarItemControlState Item;
    Item.Parent = &Bar;
    TestSurface S(40, 12);
    XP().DrawProgressBar(Item, S.DC(), {0, 0, 40, 12}, 0, 4, 1, false, true, pg::clHighlight);
    EXPECT_EQ(S.At(9, 6), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    EXPECT_EQ(S.At(10, 6), pg::GetSysColor(pg::COLOR_BTNFACE));
    // An empty range draws an empty bar.
    XP().DrawProgressBar(Item, S.DC(), {0, 0, 40, 12}, 3, 3, 3, false, true, pg::clHighlight);
    EXPECT_EQ(S.At(0, 6), pg::GetSysColor(pg::COLOR_BTNFACE));
}

TEST_F(BarXPPainterTest, TheEditCaptionTakesItsWidthPlusElevenAndHighlightsInAMenu) {
    TdxBarButton& Find = Form->Own<TdxBarButton>();
    Find.SetCaption("&Find");
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.Manager = Manager;
    Menu.BkBrush = pg::GetSysColorBrush(pg::COLOR_MENU);
    TdxBarItemControlState Item;
    Item.Parent = &Menu;
    Item.Item = &Find;
    TestSurface S(120, 20);
    pg::TSize Extent{};
    pg::GetTextExtentPoint32(S.DC(), "Find", 4, &Extent);
    TdxBarItemStates St;
    St.PaintType = ptMenu;
    St.Selected = true;
    pg::TRect R{5, 0, 120, 20};
    XP().DrawEditCaption(Item, S.DC(), R, St);
    EXPECT_EQ(R.Left, 5 + Extent.cx + 11);
    EXPECT_EQ(S.At(5, 0), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    EXPECT_EQ(S.At(R.Left - 1, 19), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    EXPECT_EQ(S.At(R.Left, 19), pg::RGB(1, 2, 3)) << "nothing past the caption area";
    // Not selected: the menu's own background.
    pg::TRect Plain{5, 0, 120, 20};
    St.Selected = false;
    XP().DrawEditCaption(Item, S.DC(), Plain, St);
    EXPECT_EQ(S.At(5, 0), pg::GetSysColor(pg::COLOR_MENU));
}

// A doubled "&" in an edit's caption is a literal one: "&&x" is measured as "&x" and shows as
// "&x", so its ink runs the width of both, not of the "x" alone.
TEST_F(BarXPPainterTest, AnEditCaptionShowsADoubledAmpersandAsOne) {
    TdxBarButton& Amp = Form->Own<TdxBarButton>();
    Amp.SetCaption("&&x");
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    Menu.Manager = Manager;
    Menu.BkBrush = pg::GetSysColorBrush(pg::COLOR_MENU);
    TdxBarItemControlState Item;
    Item.Parent = &Menu;
    Item.Item = &Amp;
    TestSurface S(80, 20);
    pg::TSize Both{}, Letter{};
    pg::GetTextExtentPoint32(S.DC(), "&x", 2, &Both);
    pg::GetTextExtentPoint32(S.DC(), "x", 1, &Letter);
    TdxBarItemStates St;
    St.PaintType = ptMenu;
    pg::TRect R{0, 0, 80, 20};
    XP().DrawEditCaption(Item, S.DC(), R, St);
    EXPECT_EQ(R.Left, Both.cx + 11);
    const InkColumns Ink = FindInk(S, R.Left, Sys(pg::COLOR_MENU));
    ASSERT_GE(Ink.First, 0);
    EXPECT_GT(Ink.Last - Ink.First + 1, Letter.cx + 1) << "the \"&\" shows before the x";
}

// A dock site's rows are set off by etched lines: shadow on the last pixel of the row before,
// highlight on the next row's first, across the whole site; a docked bar painting the site's
// background under itself shows them where they lie on the site.
TEST_F(BarXPPainterTest, TheDockBackgroundSetsOffEachRowWithAnEtchedLine) {
    const pg::HBRUSH Face = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
    struct Case {
        bool Vertical;
        // Where the site's client origin lies on the device context: a docked bar paints the
        // site's background under itself with the site's coordinates moved to its own.
        pg::TPoint Offset;
        int Shadow, Highlight;
    };
    const Case Cases[] = {{false, {0, 0}, 9, 10}, {false, {3, 4}, 5, 6}, {true, {0, 0}, 9, 10}};
    for (const Case& C : Cases) {
        TdxDockControlState Site;
        Site.Manager = Manager;
        Site.Vertical = C.Vertical;
        Site.RowStarts = {10};
        TestSurface S(24, 24);
        pg::OffsetWindowOrgEx(S.DC(), C.Offset.X, C.Offset.Y, nullptr);
        XP().DrawDockControlBackground(
            Site, S.DC(), {C.Offset.X, C.Offset.Y, C.Offset.X + 24, C.Offset.Y + 24}, Face);
        pg::SetWindowOrgEx(S.DC(), 0, 0, nullptr);
        const auto At = [&](int Across, int Along) {
            return C.Vertical ? S.At(Across, Along) : S.At(Along, Across);
        };
        const int Case = static_cast<int>(&C - Cases);
        for (const int Along : {0, 12, 23}) {
            EXPECT_EQ(At(C.Shadow, Along), Sys(pg::COLOR_BTNSHADOW)) << Case << " " << Along;
            EXPECT_EQ(At(C.Highlight, Along), Sys(pg::COLOR_BTNHIGHLIGHT)) << Case << " " << Along;
            EXPECT_EQ(At(C.Shadow - 1, Along), Sys(pg::COLOR_BTNFACE)) << Case << " " << Along;
            EXPECT_EQ(At(C.Highlight + 1, Along), Sys(pg::COLOR_BTNFACE)) << Case << " " << Along;
        }
    }
}

// The combo's drop-down button is the last combo-button width of its rectangle, kept in the
// control where the combo hit-tests its button, in every state.
TEST_F(BarXPPainterTest, TheComboButtonRectangleIsStoredInTheControl) {
    TdxBarControlState Window;
    Window.Manager = Manager;
    Window.ComboButtonWidth = 13;
    TdxBarItemControlState Item;
    Item.Parent = &Window;
    const bool Selected[] = {false, true};
    for (const bool S : Selected) {
        TestSurface Surface(60, 24);
        Item.ComboButtonRect = {};
        TdxBarItemStates St;
        St.DroppedDown = S;
        XP().DrawComboButton(Item, Surface.DC(), S, {5, 2, 55, 22}, St);
        EXPECT_EQ(Item.ComboButtonRect, (pg::TRect{42, 2, 55, 22})) << S;
    }
}

TEST_F(BarXPPainterTest, TheEditContentUsesTheBaseColoursWithoutTheEditTheme) {
    TestSurface S(60, 20);
    TdxBarControlState Bar;
    Bar.Manager = Manager;
    Bar.Canvas = &S.Canvas();
    Bar.BkBrush = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
    TdxBarItemControlState Item;
    Item.Parent = &Bar;
    Item.Text = "abc";
    XP().DrawEditContent(Item, S.DC(), {10, 2, 50, 18});
    EXPECT_EQ(S.At(10, 2), pg::GetSysColor(pg::COLOR_WINDOW));
    EXPECT_EQ(S.At(49, 17), pg::GetSysColor(pg::COLOR_WINDOW));
    EXPECT_EQ(S.At(50, 10), pg::RGB(1, 2, 3)) << "clipped to the rectangle";
    bool Text = false;
    for (int X = 10; X < 50; ++X)
        for (int Y = 2; Y < 18; ++Y)
            Text = Text || S.At(X, Y) == pg::GetSysColor(pg::COLOR_WINDOWTEXT);
    EXPECT_TRUE(Text);
}

TEST_F(BarXPPainterTest, TheEllipsisButtonShowsThreeDotsOfASeventhOfItsWidth) {
    TdxBarControlState Bar;
    Bar.BkBrush = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
    TdxBarItemControlState Item;
    Item.Parent = &Bar;
    // 21 wide: dots of 3 from x 3 (3, 9, 15), rows 8 to 10 of the inside (0, 1, 21, 19).
    const pg::COLORREF Text = pg::GetSysColor(pg::COLOR_BTNTEXT),
                       Face = pg::GetSysColor(pg::COLOR_BTNFACE);
    struct Case {
        bool Pressed;
        int Shift;
    };
    for (const Case& C : {Case{false, 0}, Case{true, 1}}) {
        TestSurface S(21, 20);
        TdxBarItemStates St;
        St.Pressed = C.Pressed;
        pg::TRect R{0, 0, 21, 20};
        XP().DrawEllipsisButton(Item, S.DC(), R, St);
        EXPECT_EQ(R, (pg::TRect{0, 1, 21, 19}));
        const std::pair<char, pg::COLORREF> T{'T', Text}, F{'F', Face};
        const std::string Dots = C.Pressed ? "FFFFTTTFFFTTTFFFTTTFF" : "FFFTTTFFFTTTFFFTTTFFF";
        EXPECT_EQ(S.Row(8 + C.Shift, {T, F}), Dots) << C.Pressed;
    }
    // Disabled dots are the painter's etched lines, which XP keeps as the base's plain shadow.
    TestSurface S(21, 20);
    TdxBarItemStates St;
    St.Enabled = false;
    pg::TRect R{0, 0, 21, 20};
    XP().DrawEllipsisButton(Item, S.DC(), R, St);
    EXPECT_EQ(S.At(3, 8), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(S.At(5, 10), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(S.At(6, 11), Face);
}

TEST_F(BarXPPainterTest, TheFloatingCaptionIsActiveWhileTheManagersFormIs) {
    TdxBarControlState WithManager;
    WithManager.Manager = Manager;
    TdxBarControlState WithoutManager;
    struct Case {
        TdxBarControlState* Bar;
        bool FormActive, BarActive;
        int Color;
    };
    // The manager's flag decides; a bar without a manager answers with its own.
    const Case Cases[] = {{&WithManager, true, false, pg::COLOR_ACTIVECAPTION},
                          {&WithManager, false, true, pg::COLOR_INACTIVECAPTION},
                          {&WithoutManager, false, true, pg::COLOR_ACTIVECAPTION},
                          {&WithoutManager, true, false, pg::COLOR_INACTIVECAPTION}};
    const pg::HBRUSH Given = pg::GetSysColorBrush(pg::COLOR_WINDOW);
    for (const Case& C : Cases) {
        Manager->HandleFormMessage(platform::win::WM_ACTIVATE, C.FormActive ? 1 : 0, 0);
        C.Bar->Active = C.BarActive;
        TestSurface S(40, 16);
        XP().DrawFloatingCaptionBackground(*C.Bar, S.DC(), {0, 0, 40, 15}, Given);
        EXPECT_EQ(S.At(20, 7), pg::GetSysColor(C.Color)) << &C - Cases;
        EXPECT_EQ(S.At(20, 15), pg::RGB(1, 2, 3)) << &C - Cases;
        // The caption drawer of the base body asks for it: the strip's far end shows it.
        C.Bar->Bar.CanClose = false;
        TestSurface Caption(40, 16);
        XP().DrawFloatingCaption(*C.Bar, Caption.DC(), {0, 0, 40, 15}, Given);
        EXPECT_EQ(Caption.At(39, 7), pg::GetSysColor(C.Color)) << &C - Cases;
    }
}

// The window theme's small close button (13 x 13) and the scroll-bar theme's size box (15 x 15),
// each drawn as a block of its own colour, so that the pixels tell which part went where; no
// other class opens.
constexpr pg::COLORREF ClosePartColor = pg::RGB(200, 0, 0);
constexpr pg::COLORREF SizeBoxColor = pg::RGB(0, 0, 200);
const toolkit::base::HTHEME WindowTheme{25};
const toolkit::base::HTHEME ScrollBarTheme{13};

class CaptionPartsThemed {
public:
    CaptionPartsThemed() : Saved(toolkit::base::dxUxThemeEntryPoints()) {
        namespace tb = toolkit::base;
        tb::TdxUxThemeEntryPoints& Cells = tb::dxUxThemeEntryPoints();
        Cells.OpenThemeData = [](platform::core::HWND, const wchar_t* Name) -> tb::HTHEME {
            const std::wstring Class = Name;
            return Class == L"Window"      ? WindowTheme
                   : Class == L"ScrollBar" ? ScrollBarTheme
                                           : tb::HTHEME{};
        };
        Cells.CloseThemeData = [](tb::HTHEME) -> tb::HRESULT { return pg::S_OK; };
        Cells.GetThemePartSize = [](tb::HTHEME Theme, pg::HDC, int Part, int, const pg::TRect*, int,
                                    pg::TSize* Size) -> tb::HRESULT {
            if (Theme == WindowTheme && Part == 19)
                *Size = {13, 13};
            else if (Theme == ScrollBarTheme && Part == 10)
                *Size = {15, 15};
            else
                return pg::E_FAIL;
            return pg::S_OK;
        };
        Cells.DrawThemeBackground = [](tb::HTHEME Theme, pg::HDC DC, int, int, const pg::TRect* R,
                                       const pg::TRect*) -> tb::HRESULT {
            const pg::HBRUSH Brush =
                pg::CreateSolidBrush(Theme == WindowTheme ? ClosePartColor : SizeBoxColor);
            pg::FillRect(DC, R, Brush);
            pg::DeleteObject(Brush);
            return pg::S_OK;
        };
        for (int Kind = 0; Kind < tb::dxThemeClassKindCount; ++Kind) {
            const auto K = static_cast<tb::TdxThemeClassKind>(Kind);
            tb::OpenTheme(K, tb::dxThemeClassName(K));
        }
        tb::CloseAllThemes();
        pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
    }
    ~CaptionPartsThemed() {
        toolkit::base::CloseAllThemes();
        toolkit::base::dxUxThemeEntryPoints() = Saved;
        pg::SetVisualStyleScheme(Scheme);
    }
    CaptionPartsThemed(const CaptionPartsThemed&) = delete;
    CaptionPartsThemed& operator=(const CaptionPartsThemed&) = delete;

private:
    toolkit::base::TdxUxThemeEntryPoints Saved;
    pg::VisualStyleScheme Scheme = pg::GetVisualStyleScheme();
};

int CountIn(const TestSurface& S, const pg::TRect& R, pg::COLORREF Color) {
    int Count = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            Count += S.At(X, Y) == Color ? 1 : 0;
    return Count;
}

// A captioned frame in the XP look: its strip is as high as the larger of the themed close
// button and the themed size grip (the box and 2 round it), and shows both themed parts, the
// close button at the strip's right end and the grip at its left, whichever side the strip is on.
TEST_F(BarXPPainterTest, TheCaptionedFrameShowsTheThemedCloseButtonAndSizeGrip) {
    const CaptionPartsThemed Themes;
    EXPECT_EQ(XP().GetCaptionedFrameCaptionSize(), 17);
    for (const bool OnTop : {false, true}) {
        TestSurface S(100, 40);
        XP().DrawCaptionedFrame(S.DC(), {0, 0, 100, 40}, "", OnTop);
        const pg::TRect Strip = OnTop ? pg::TRect{0, 0, 100, 17} : pg::TRect{0, 23, 100, 40};
        const pg::TRect Rest = OnTop ? pg::TRect{0, 17, 100, 40} : pg::TRect{0, 0, 100, 23};
        const pg::TRect Right{50, Strip.Top, 100, Strip.Bottom};
        const pg::TRect Left{0, Strip.Top, 50, Strip.Bottom};
        EXPECT_EQ(CountIn(S, Right, ClosePartColor), 13 * 13) << OnTop;
        EXPECT_EQ(CountIn(S, Left, SizeBoxColor), 17 * 17) << OnTop;
        EXPECT_EQ(CountIn(S, Rest, ClosePartColor) + CountIn(S, Rest, SizeBoxColor), 0) << OnTop;
        EXPECT_EQ(CountIn(S, Rest, pg::RGB(1, 2, 3)), 100 * 23) << OnTop;
    }
}

// A captioned frame narrower than its themed close button and grip draws nothing outside its
// own rectangle.
TEST_F(BarXPPainterTest, ANarrowCaptionedFrameDrawsNothingOutsideItself) {
    const CaptionPartsThemed Themes;
    for (const bool OnTop : {false, true}) {
        TestSurface S(100, 40);
        const pg::TRect R{40, 5, 50, 35};
        XP().DrawCaptionedFrame(S.DC(), R, "A long caption", OnTop);
        int Outside = 0;
        for (int Y = 0; Y < 40; ++Y)
            for (int X = 0; X < 100; ++X)
                if (!pg::PtInRect(R, {X, Y}) && S.At(X, Y) != pg::RGB(1, 2, 3)) ++Outside;
        EXPECT_EQ(Outside, 0) << OnTop;
    }
}

// A captioned frame lower than its themed strip draws nothing outside its own rectangle either.
TEST_F(BarXPPainterTest, ALowCaptionedFrameDrawsNothingOutsideItself) {
    const CaptionPartsThemed Themes;
    ASSERT_GT(XP().GetCaptionedFrameCaptionSize(), 6);
    for (const bool OnTop : {false, true}) {
        TestSurface S(200, 80);
        const pg::TRect R{40, 37, 160, 43};
        XP().DrawCaptionedFrame(S.DC(), R, "A long caption", OnTop);
        int Outside = 0;
        for (int Y = 0; Y < 80; ++Y)
            for (int X = 0; X < 200; ++X)
                if (!pg::PtInRect(R, {X, Y}) && S.At(X, Y) != pg::RGB(1, 2, 3)) ++Outside;
        EXPECT_EQ(Outside, 0) << OnTop;
    }
}

// Drawing a captioned frame leaves the caller's clip region as it found it, a region or none, in
// every style and where the themed parts cannot be read.
TEST_F(BarXPPainterTest, ACaptionedFrameLeavesTheCallersClipRegion) {
    const pg::COLORREF Mark = pg::RGB(200, 10, 20);
    const auto ClipIsKept = [&](const TdxBarItemControlPainter& Painter) {
        for (const bool Clipped : {false, true}) {
            for (const bool OnTop : {false, true}) {
                SCOPED_TRACE(std::string(Clipped ? "clipped" : "unclipped") +
                             (OnTop ? ", on top" : ", at the bottom"));
                TestSurface S(200, 80);
                const pg::TRect Clip{10, 5, 90, 75};
                if (Clipped)
                    pg::IntersectClipRect(S.DC(), Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
                Painter.DrawCaptionedFrame(S.DC(), {0, 0, 200, 80}, "Frame", OnTop);
                const pg::HBRUSH Brush = pg::CreateSolidBrush(Mark);
                const pg::TRect All{0, 0, 200, 80};
                pg::FillRect(S.DC(), &All, Brush);
                pg::DeleteObject(Brush);
                const pg::TRect Expected = Clipped ? Clip : All;
                EXPECT_EQ(CountIn(S, All, Mark), Expected.Width() * Expected.Height());
                EXPECT_EQ(CountIn(S, Expected, Mark), Expected.Width() * Expected.Height());
            }
        }
    };
    {
        SCOPED_TRACE("standard");
        ClipIsKept(TdxBarItemControlStandardPainter::Instance());
    }
    {
        SCOPED_TRACE("flat");
        ClipIsKept(TdxBarItemControlFlatPainter::Instance());
    }
    {
        SCOPED_TRACE("themed parts");
        const CaptionPartsThemed Themes;
        ClipIsKept(XP());
    }
    {
        SCOPED_TRACE("parts that cannot be read or drawn");
        const EveryThemeOpens Themes;
        ClipIsKept(XP());
    }
}

// Where the theme classes open but neither the close button's nor the size box's size can be
// read, the strip keeps the base height, so the caption drawn in it can still be read.
TEST_F(BarXPPainterTest, ACaptionedFrameWhosePartSizesCannotBeReadKeepsTheBaseStrip) {
    const EveryThemeOpens Themes;
    const int Base = TdxBarItemControlPainter::Instance().GetCaptionedFrameCaptionSize();
    EXPECT_EQ(XP().GetCaptionedFrameCaptionSize(), Base);
    for (const bool OnTop : {false, true}) {
        pg::TRect Client;
        XP().CalcCaptionedClientRect({0, 0, 200, 80}, OnTop, Client);
        EXPECT_EQ(Client.Height(), 80 - Base) << OnTop;
        TestSurface S(200, 80);
        XP().DrawCaptionedFrame(S.DC(), {0, 0, 200, 80}, "Frame", OnTop);
        const pg::TRect Strip =
            OnTop ? pg::TRect{0, 0, 200, Base} : pg::TRect{0, 80 - Base, 200, 80};
        const pg::TRect Edge{0, Strip.Top, 2, Strip.Bottom};
        EXPECT_EQ(CountIn(S, Edge, pg::GetSysColor(pg::COLOR_BTNFACE)), 2 * Base)
            << "the strip is filled over its height, " << OnTop;
        EXPECT_GT(CountIn(S, Strip, pg::GetSysColor(pg::COLOR_BTNTEXT)), 0)
            << "the caption is seen in the strip, " << OnTop;
    }
}

// A theme may read a part's size without fault yet answer an empty one; such a close button and
// size box have no more height than unread ones, and the strip keeps the base height, filled
// over it, with its caption seen.
TEST_F(BarXPPainterTest, ACaptionedFrameWhosePartSizesReadEmptyKeepsTheBaseStrip) {
    namespace tb = toolkit::base;
    const EveryThemeOpens Themes;
    tb::dxUxThemeEntryPoints().GetThemePartSize =
        [](tb::HTHEME, pg::HDC, int, int, const pg::TRect*, int, pg::TSize* Size) -> tb::HRESULT {
        *Size = {0, 0};
        return pg::S_OK;
    };
    const int Base = TdxBarItemControlPainter::Instance().GetCaptionedFrameCaptionSize();
    EXPECT_EQ(XP().GetCaptionedFrameCaptionSize(), Base);
    TestSurface S(200, 80);
    XP().DrawCaptionedFrame(S.DC(), {0, 0, 200, 80}, "Frame", true);
    EXPECT_EQ(CountIn(S, {0, 0, 2, Base}, pg::GetSysColor(pg::COLOR_BTNFACE)), 2 * Base)
        << "the strip is filled over its height";
    EXPECT_GT(CountIn(S, {0, 0, 200, Base}, pg::GetSysColor(pg::COLOR_BTNTEXT)), 0)
        << "the caption is seen in the strip";
}

// A theme may answer a part's size only for the context it is asked with. The strip's height is
// judged by the same reading the parts are drawn by: no strip of a bare margin where the drawing
// shows no parts, and none lower than the parts it shows.
TEST_F(BarXPPainterTest, ACaptionedFrameStripAgreesWithThePartsItDraws) {
    namespace tb = toolkit::base;
    const EveryThemeOpens Themes;
    const int Base = TdxBarItemControlPainter::Instance().GetCaptionedFrameCaptionSize();
    for (const bool WithContext : {true, false}) {
        SCOPED_TRACE(WithContext ? "sizes answered only with a context"
                                 : "sizes answered only without one");
        if (WithContext)
            tb::dxUxThemeEntryPoints().GetThemePartSize = [](tb::HTHEME, pg::HDC DC, int, int,
                                                             const pg::TRect*, int,
                                                             pg::TSize* Size) -> tb::HRESULT {
                if (DC == pg::NullDC) return pg::E_FAIL;
                *Size = {30, 30};
                return pg::S_OK;
            };
        else
            tb::dxUxThemeEntryPoints().GetThemePartSize = [](tb::HTHEME, pg::HDC DC, int, int,
                                                             const pg::TRect*, int,
                                                             pg::TSize* Size) -> tb::HRESULT {
                if (DC != pg::NullDC) return pg::E_FAIL;
                *Size = {30, 30};
                return pg::S_OK;
            };
        // Drawn, the parts are read without a context; the grip is the box and a pixel round it.
        const int Expected = WithContext ? Base : 32;
        EXPECT_EQ(XP().GetCaptionedFrameCaptionSize(), Expected);
        TestSurface S(200, 80);
        XP().DrawCaptionedFrame(S.DC(), {0, 0, 200, 80}, "Frame", true);
        EXPECT_GT(CountIn(S, {0, 0, 200, Expected}, pg::GetSysColor(pg::COLOR_BTNTEXT)), 0)
            << "the caption is seen in the strip";
    }
}

// What the Rebar class is asked for, every other class refusing: its parts are drawn and
// measured in their one state, 1.
struct TRebarCall {
    int Part, State;
    bool operator==(const TRebarCall&) const = default;
};
std::vector<TRebarCall> RebarDrawn, RebarMeasured;
const toolkit::base::HTHEME RebarTheme{11};

class RebarThemed {
public:
    RebarThemed() : Saved(toolkit::base::dxUxThemeEntryPoints()) {
        namespace tb = toolkit::base;
        RebarDrawn.clear();
        RebarMeasured.clear();
        tb::TdxUxThemeEntryPoints& Cells = tb::dxUxThemeEntryPoints();
        Cells.OpenThemeData = [](platform::core::HWND, const wchar_t* Name) -> tb::HTHEME {
            return std::wstring(Name) == L"Rebar" ? RebarTheme : tb::HTHEME{};
        };
        Cells.CloseThemeData = [](tb::HTHEME) -> tb::HRESULT { return pg::S_OK; };
        Cells.GetThemePartSize = [](tb::HTHEME Theme, pg::HDC, int Part, int State,
                                    const pg::TRect*, int, pg::TSize* Size) -> tb::HRESULT {
            if (Theme != RebarTheme) return pg::E_FAIL;
            RebarMeasured.push_back({Part, State});
            *Size = {4, 4};
            return pg::S_OK;
        };
        Cells.DrawThemeBackground = [](tb::HTHEME Theme, pg::HDC, int Part, int State,
                                       const pg::TRect*, const pg::TRect*) -> tb::HRESULT {
            if (Theme == RebarTheme) RebarDrawn.push_back({Part, State});
            return pg::S_OK;
        };
        for (int Kind = 0; Kind < tb::dxThemeClassKindCount; ++Kind) {
            const auto K = static_cast<tb::TdxThemeClassKind>(Kind);
            tb::OpenTheme(K, tb::dxThemeClassName(K));
        }
        tb::CloseAllThemes();
    }
    ~RebarThemed() {
        toolkit::base::CloseAllThemes();
        toolkit::base::dxUxThemeEntryPoints() = Saved;
    }
    RebarThemed(const RebarThemed&) = delete;
    RebarThemed& operator=(const RebarThemed&) = delete;

private:
    toolkit::base::TdxUxThemeEntryPoints Saved;
};

// The dock's background, the grip's width and the grip itself all come from the Rebar class in
// its only state.
TEST_F(BarXPPainterTest, TheRebarPartsAreDrawnAndMeasuredInTheirOneState) {
    const RebarThemed Themes;
    TdxDockControlState Site;
    Site.Manager = Manager;
    TestSurface S(24, 24);
    XP().DrawDockControlBackground(Site, S.DC(), {0, 0, 24, 24},
                                   pg::GetSysColorBrush(pg::COLOR_BTNFACE));
    EXPECT_EQ(XP().GetDragGripBarSize(), 4);
    TdxBarControlState Bar;
    Bar.Manager = Manager;
    Bar.Bar.CanDock = true;
    Bar.DockingStyle = dsTop;
    XP().DrawBarBorder(Bar, S.DC(), {0, 0, 24, 24});
    EXPECT_EQ(RebarDrawn, (std::vector<TRebarCall>{{RP_BACKGROUND, 1}, {RP_GRIPPER, 1}}));
    ASSERT_FALSE(RebarMeasured.empty());
    for (const TRebarCall& Call : RebarMeasured)
        EXPECT_EQ(Call, (TRebarCall{RP_GRIPPER, 1}));
}

} // namespace
} // namespace toolkit::bars
