#include "toolkit/bars/customizing/dx_bar_customizing_form_painters.h"

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_combo.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_list_item.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/base/office11.h"
#include "toolkit/base/tests/cx_test_surface.h"
#include "toolkit/base/theme_manager.h"
#include "toolkit/base/ux_theme.h"

#include "platform/forms/forms.h"
#include "platform/forms/img_list.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/visual_styles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
using toolkit::base::testing_support::ClassicColors;
using toolkit::base::testing_support::TestSurface;

constexpr pg::COLORREF Red = pg::RGB(255, 0, 0);
constexpr pg::COLORREF Green = pg::RGB(0, 255, 0);
constexpr int W = 200;
constexpr int H = 22;

pg::COLORREF Rgb(pg::TColor Color) {
    return pg::ColorToRGB(Color);
}

// Items of one form drawn by the painters in the classic colours on a 200 x 22 row.
class CustomizingFormPainterTest : public ::testing::Test {
protected:
    CustomizingFormPainterTest() : FRoot(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &FRoot->Own<pf::TForm>();
        Manager = &Form->Own<TdxBarManager>();
    }
    TdxBarButton& Button(TdxBarButtonStyle Style = bsDefault, bool Glyph = false) {
        auto& B = Form->Own<TdxBarButton>();
        B.SetButtonStyle(Style);
        if (Glyph) {
            // Red, with the bottom-left pixel (the transparent colour) green.
            B.Glyph().SetSize(16, 16);
            B.Glyph().Canvas().Brush().SetColor(Red);
            B.Glyph().Canvas().FillRect({0, 0, 16, 16});
            B.Glyph().Canvas().SetPixel(0, 15, Green);
        }
        return B;
    }
    void DrawRow(const TdxBarCustomizingFormPainter& Painter, TdxBarItem& Item, bool Selected) {
        Painter.DrawCommandRow(Surface.Canvas(), {0, 0, W, H}, Selected, "Cmd", &Item);
    }

    ClassicColors Classic;
    TdxBarUnit Unit;
    std::unique_ptr<pc::TComponent> FRoot;
    pf::TForm* Form = nullptr;
    TdxBarManager* Manager = nullptr;
    TestSurface Surface{W, H};
    const TdxBarCustomizingFormPainter& Standard = TdxBarCustomizingFormStandardPainter::Instance();
};

TEST_F(CustomizingFormPainterTest, ASelectedRowWithoutAGlyphIsHighlightedAcrossTheGlyphColumn) {
    DrawRow(Standard, Button(), true);
    const pg::COLORREF Highlight = Rgb(pg::clHighlight);
    for (const int X : {0, 5, 11, 22, 23, 24, 100, W - 1})
        EXPECT_EQ(Surface.At(X, 3), Highlight) << "x " << X;
}

TEST_F(CustomizingFormPainterTest, ASelectedRowWithAGlyphKeepsTheColumnFaceColouredAndRaisesIt) {
    DrawRow(Standard, Button(bsDefault, true), true);
    // The raised inner edge: light at the top and left, shadow at the bottom and right.
    EXPECT_EQ(Surface.At(0, 10), Rgb(pg::clBtnHighlight));
    EXPECT_EQ(Surface.At(10, 0), Rgb(pg::clBtnHighlight));
    EXPECT_EQ(Surface.At(22, 10), Rgb(pg::clBtnShadow));
    EXPECT_EQ(Surface.At(10, H - 1), Rgb(pg::clBtnShadow));
    // Inside the edge the face colour around the centred 16 x 16 glyph (3..19, 3..19).
    EXPECT_EQ(Surface.At(2, 2), Rgb(pg::clBtnFace));
    EXPECT_EQ(Surface.At(11, 11), Red);
    EXPECT_EQ(Surface.At(3, 3), Red);
    EXPECT_EQ(Surface.At(20, 11), Rgb(pg::clBtnFace));
    // The caption's part is highlighted.
    EXPECT_EQ(Surface.At(100, 3), Rgb(pg::clHighlight));
}

TEST_F(CustomizingFormPainterTest, AnUnselectedRowIsFaceColouredWithItsGlyphFlat) {
    DrawRow(Standard, Button(bsDefault, true), false);
    EXPECT_EQ(Surface.At(0, 10), Rgb(pg::clBtnFace));
    EXPECT_EQ(Surface.At(22, 10), Rgb(pg::clBtnFace));
    EXPECT_EQ(Surface.At(11, 11), Red);
    EXPECT_EQ(Surface.At(100, 3), Rgb(pg::clBtnFace));
}

// An item with an image in the manager's 16-pixel list and an 8-pixel bitmap glyph of its own:
// the glyph takes the list's size, centred in the column (3..19), as the rows of items that
// have only the list's image do.
TEST_F(CustomizingFormPainterTest, TheGlyphTakesTheImageListsSizeWhenTheItemHasAnImageThere) {
    auto& Images = Form->Own<pf::TImageList>();
    Images.SetSize(16, 16);
    pf::TBitmap Blue;
    Blue.SetSize(16, 16);
    Blue.Canvas().Brush().SetColor(pg::clBlue);
    Blue.Canvas().FillRect({0, 0, 16, 16});
    Images.Add(Blue);
    Manager->SetImages(&Images);
    TdxBarButton& B = Button();
    B.SetImageIndex(0);
    B.Glyph().SetSize(8, 8);
    B.Glyph().Canvas().Brush().SetColor(Red);
    B.Glyph().Canvas().FillRect({0, 0, 8, 8});
    B.Glyph().Canvas().SetPixel(0, 7, Green);
    DrawRow(Standard, B, false);
    EXPECT_EQ(Surface.At(4, 4), Red);
    EXPECT_EQ(Surface.At(18, 18), Red);
    EXPECT_EQ(Surface.At(2, 2), Rgb(pg::clBtnFace));
    EXPECT_EQ(Surface.At(20, 20), Rgb(pg::clBtnFace));
}

TEST_F(CustomizingFormPainterTest, ADropDownButtonShowsAThirteenPixelArrowPart) {
    struct Case {
        bool selected;
        pg::TColor textPart;   // just left of the arrow part
        pg::TColor partEdge;   // the part's left column
        pg::TColor partInside; // inside the part, away from the arrow
    };
    for (const Case& C : {Case{false, pg::clBtnFace, pg::clBtnShadow, pg::clBtnFace},
                          Case{true, pg::clHighlight, pg::clBtnHighlight, pg::clBtnFace}}) {
        SCOPED_TRACE(C.selected ? "selected" : "not selected");
        Surface.Pixels().Fill(pg::ColorToPixel(pg::RGB(1, 2, 3)));
        DrawRow(Standard, Button(bsDropDown), C.selected);
        EXPECT_EQ(Surface.At(W - 14, 3), Rgb(C.textPart));
        EXPECT_EQ(Surface.At(W - 13, 10), Rgb(C.partEdge));
        EXPECT_EQ(Surface.At(W - 4, 3), Rgb(C.partInside));
        // The arrow: a triangle from (right - 9, top + 7) pointing right, in the button text.
        const pg::COLORREF Text = Rgb(pg::clBtnText);
        EXPECT_EQ(Surface.At(W - 9, 7), Text);
        EXPECT_EQ(Surface.At(W - 9, 13), Text);
        EXPECT_EQ(Surface.At(W - 6, 10), Text);
        EXPECT_EQ(Surface.At(W - 10, 10), Rgb(C.partInside));
    }
}

TEST_F(CustomizingFormPainterTest, ASubItemGetsTheArrowWithoutAPart) {
    auto& Sub = Form->Own<TdxBarSubItem>();
    DrawRow(Standard, Sub, false);
    EXPECT_EQ(Surface.At(W - 13, 10), Rgb(pg::clBtnFace));
    EXPECT_EQ(Surface.At(W - 9, 10), Rgb(pg::clBtnText));
}

TEST_F(CustomizingFormPainterTest, AnEditRowShowsItsCaptionThenAWhiteBoxAndAComboItsButton) {
    auto& Edit = Form->Own<TdxBarEdit>();
    auto& Combo = Form->Own<TdxBarCombo>();
    for (TdxBarItem* Item : std::vector<TdxBarItem*>{&Edit, &Combo}) {
        Surface.Pixels().Fill(pg::ColorToPixel(pg::RGB(1, 2, 3)));
        Standard.DrawEditRow(Surface.Canvas(), {0, 0, W, H}, false, "Cmd", Item);
        EXPECT_EQ(Surface.At(1, 1), Rgb(pg::clBtnFace));
        EXPECT_EQ(Surface.At(W / 2, H / 2), Rgb(pg::clWindow));
        // The combo's button is face-coloured with a dark arrow; the edit's box goes on.
        const bool IsCombo = Item == &Combo;
        EXPECT_EQ(Surface.At(W - 4, 3), Rgb(IsCombo ? pg::clBtnFace : pg::clWindow));
    }
}

TEST_F(CustomizingFormPainterTest, FocusRectanglesOfTheStandardAndXPPainters) {
    auto& B = Button();
    auto& Edit = Form->Own<TdxBarEdit>();
    struct Case {
        const TdxBarCustomizingFormPainter* painter;
        TdxBarItem* item;
        int left, top; // the focus rectangle's first dotted pixel
    };
    const auto& XP = TdxBarCustomizingFormXPPainter::Instance();
    for (const Case& C :
         {Case{&Standard, &B, 2, 2}, Case{&XP, &B, 24, 0}, Case{&XP, &Edit, 0, 0}}) {
        Surface.Pixels().Fill(pg::ColorToPixel(pg::clWhite));
        C.painter->DrawFocus(Surface.Canvas(), {0, 0, W, H}, C.item);
        EXPECT_NE(Surface.At(C.left, C.top), pg::clWhite);
        if (C.left > 0) {
            EXPECT_EQ(Surface.At(C.left - 1, C.top + 2), pg::clWhite);
        }
    }
}

TEST_F(CustomizingFormPainterTest, ThePainterMatchesTheManagersStyle) {
    struct Case {
        TdxBarManagerStyle style;
        const TdxBarCustomizingFormPainter* painter;
    };
    for (const Case& C : {Case{bmsStandard, &Standard}, Case{bmsEnhanced, &Standard},
                          Case{bmsFlat, &TdxBarCustomizingFormFlatPainter::Instance()},
                          Case{bmsOffice11, &TdxBarCustomizingFormOffice11Painter::Instance()}}) {
        Manager->SetStyle(C.style);
        EXPECT_EQ(dxBarCustomizingFormPainter(*Manager), C.painter) << C.style;
    }
}

TEST_F(CustomizingFormPainterTest, TheFlatStylesTakeTheirRowColours) {
    auto& B = Button();
    const auto& Flat = TdxBarCustomizingFormFlatPainter::Instance();
    EXPECT_EQ(Flat.GetRowColor(false, &B), pg::clWindow);
    EXPECT_EQ(Flat.GetRowColor(true, &B), Manager->GetFlatSelectedColor());
    DrawRow(Flat, B, true);
    EXPECT_EQ(Surface.At(5, 10), Rgb(Manager->GetFlatSelectedColor()));
    const auto& Office11 = TdxBarCustomizingFormOffice11Painter::Instance();
    EXPECT_EQ(Office11.GetRowColor(false, &B), toolkit::base::dxOffice11MenuColor());
    EXPECT_EQ(Office11.GetRowColor(true, &B), toolkit::base::dxOffice11SelectedColor());
}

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

// The XP look needs themes; without them the manager draws Enhanced, and the list the standard
// way.
TEST_F(CustomizingFormPainterTest, TheXPStyleTakesTheXPPainterWhereThemesOpen) {
    Manager->SetStyle(bmsXP);
    if (!Manager->ThemesAvailable()) {
        EXPECT_EQ(dxBarCustomizingFormPainter(*Manager), &Standard);
    }
    const EveryThemeOpens Themes;
    Manager->SetStyle(bmsStandard);
    Manager->SetStyle(bmsXP);
    ASSERT_TRUE(Manager->ThemesAvailable());
    EXPECT_EQ(dxBarCustomizingFormPainter(*Manager), &TdxBarCustomizingFormXPPainter::Instance());
    Manager->SetStyle(bmsStandard);
}

// Where themes are active the XP painter draws its rows with the visual style's parts.
int ThemePartsDrawn = 0;
toolkit::base::HRESULT CountingThemeBackground(toolkit::base::HTHEME, pg::HDC, int, int,
                                               const pg::TRect*, const pg::TRect*) {
    ++ThemePartsDrawn;
    return pg::S_OK;
}

TEST_F(CustomizingFormPainterTest, TheXPPainterDrawsItsRowsWithTheVisualStyleWhereThemesOpen) {
    const EveryThemeOpens Themes;
    const auto SavedBackground = toolkit::base::dxUxThemeEntryPoints().DrawThemeBackground;
    toolkit::base::dxUxThemeEntryPoints().DrawThemeBackground = CountingThemeBackground;
    const auto& XP = TdxBarCustomizingFormXPPainter::Instance();
    auto& Combo = Form->Own<TdxBarCombo>();
    for (const bool Selected : {false, true}) {
        SCOPED_TRACE(Selected ? "selected" : "not selected");
        ThemePartsDrawn = 0;
        DrawRow(XP, Button(bsDropDown, true), Selected);
        EXPECT_GT(ThemePartsDrawn, 0) << "a command row";
        ThemePartsDrawn = 0;
        XP.DrawEditRow(Surface.Canvas(), {0, 0, W, H}, Selected, "Cmd", &Combo);
        EXPECT_GT(ThemePartsDrawn, 0) << "an edit row";
    }
    toolkit::base::dxUxThemeEntryPoints().DrawThemeBackground = SavedBackground;
}

// The column's closing line at left + 23 takes the column's colour, the caption's part begins
// after it.
TEST_F(CustomizingFormPainterTest, TheGlyphColumnIsClosedByALineInItsOwnColour) {
    DrawRow(Standard, Button(bsDefault, true), true);
    EXPECT_EQ(Surface.At(23, 3), Rgb(pg::clBtnFace));
    EXPECT_EQ(Surface.At(23, 18), Rgb(pg::clBtnFace));
    EXPECT_EQ(Surface.At(24, 3), Rgb(pg::clHighlight));
}

TEST_F(CustomizingFormPainterTest, ADisabledItemsGlyphIsDrawnDisabled) {
    TdxBarButton& B = Button(bsDefault, true);
    B.SetEnabled(false);
    DrawRow(Standard, B, false);
    int Reds = 0;
    for (int Y = 3; Y < 19; ++Y)
        for (int X = 3; X < 19; ++X)
            if (Surface.At(X, Y) == Red) ++Reds;
    EXPECT_EQ(Reds, 0);
    EXPECT_NE(Surface.At(11, 11), Rgb(pg::clBtnFace));
}

// The caption's pixels: those of the given colour within the row from x = 24 on.
struct TCaptionPixels {
    int Left = -1, Right = -1, Top = -1, Bottom = -1, Count = 0;
};
TCaptionPixels CaptionPixels(const TestSurface& Surface, pg::COLORREF Color, int From = 24,
                             int To = W) {
    TCaptionPixels P;
    for (int Y = 0; Y < H; ++Y)
        for (int X = From; X < To; ++X)
            if (Surface.At(X, Y) == Color) {
                if (P.Count++ == 0) P.Left = P.Right = X, P.Top = P.Bottom = Y;
                P.Left = std::min(P.Left, X);
                P.Right = std::max(P.Right, X);
                P.Top = std::min(P.Top, Y);
                P.Bottom = std::max(P.Bottom, Y);
            }
    return P;
}

TEST_F(CustomizingFormPainterTest, TheCaptionBeginsAtLeftPlus26CentredInTheTextColour) {
    for (const bool Selected : {false, true}) {
        SCOPED_TRACE(Selected ? "selected" : "not selected");
        DrawRow(Standard, Button(), Selected);
        const TCaptionPixels P =
            CaptionPixels(Surface, Rgb(Selected ? pg::clHighlightText : pg::clBtnText));
        ASSERT_GT(P.Count, 0);
        EXPECT_GE(P.Left, 26);
        EXPECT_LE(P.Left, 28);
        EXPECT_LE(std::abs((P.Top + P.Bottom) - (H - 1)), 3) << P.Top << ".." << P.Bottom;
    }
}

TEST_F(CustomizingFormPainterTest, AnAmpersandInTheCaptionIsDrawnAsItIs) {
    TdxBarButton& B = Button();
    Standard.DrawCommandRow(Surface.Canvas(), {0, 0, W, H}, false, "&", &B);
    EXPECT_GT(CaptionPixels(Surface, Rgb(pg::clBtnText)).Count, 0);
}

// A container that shows its entries in place of itself reads "(Cmd)", as a button so named.
TEST_F(CustomizingFormPainterTest, AContainerExpandingInPlaceShowsItsCaptionInBrackets) {
    auto& Container = Form->Own<TdxBarContainerItem>();
    DrawRow(Standard, Container, false);
    const TCaptionPixels Shown = CaptionPixels(Surface, Rgb(pg::clBtnText));
    TestSurface Expected{W, H};
    Standard.DrawCommandRow(Expected.Canvas(), {0, 0, W, H}, false, "(Cmd)", &Button());
    const TCaptionPixels Named = CaptionPixels(Expected, Rgb(pg::clBtnText));
    EXPECT_EQ(Shown.Count, Named.Count);
    EXPECT_EQ(Shown.Left, Named.Left);
    EXPECT_EQ(Shown.Right, Named.Right);
    // No arrow: its entries open no menu of their own.
    EXPECT_EQ(Surface.At(W - 9, 10), Rgb(pg::clBtnFace));
}

TEST_F(CustomizingFormPainterTest, ASelectedEditRowHighlightsItsCaptionAndSinksItsBox) {
    auto& Edit = Form->Own<TdxBarEdit>();
    Standard.DrawEditRow(Surface.Canvas(), {0, 0, W, H}, true, "Cmd", &Edit);
    Surface.Canvas().Font().SetColor(pg::clBtnText);
    const int TextWidth = Surface.Canvas().TextWidth("Cmd");
    // The caption's box, highlighted, with the caption in the highlight text from left + 2.
    EXPECT_EQ(Surface.At(0, 1), Rgb(pg::clHighlight));
    EXPECT_EQ(Surface.At(TextWidth + 2, 1), Rgb(pg::clHighlight));
    const TCaptionPixels Caption =
        CaptionPixels(Surface, Rgb(pg::clHighlightText), 0, TextWidth + 3);
    ASSERT_GT(Caption.Count, 0);
    EXPECT_GE(Caption.Left, 2);
    // The four-pixel gap in the unselected row colour.
    for (int X = TextWidth + 3; X < TextWidth + 7; ++X)
        EXPECT_EQ(Surface.At(X, 1), Rgb(pg::clBtnFace)) << "x " << X;
    // The box: a sunken outer edge, shadow above and left, light below and right.
    const int BoxLeft = TextWidth + 7;
    EXPECT_EQ(Surface.At(BoxLeft, H / 2), Rgb(pg::clBtnShadow));
    EXPECT_EQ(Surface.At(W / 2, 0), Rgb(pg::clBtnShadow));
    EXPECT_EQ(Surface.At(W - 1, H / 2), Rgb(pg::clBtnHighlight));
    EXPECT_EQ(Surface.At(W / 2, H - 1), Rgb(pg::clBtnHighlight));
    EXPECT_EQ(Surface.At(W / 2, H / 2), Rgb(pg::clWindow));
}

// Inside the box's two frames (2 pixels) the combo's 12-pixel button: framed in the 3-D light
// colour, with a down arrow in the button text.
TEST_F(CustomizingFormPainterTest, AnUnselectedCombosButtonIsFramedInTheLightColourWithADownArrow) {
    // A light colour of its own, so that the frame stands out from the face.
    const int Light = pg::COLOR_3DLIGHT;
    const pg::COLORREF Pink = pg::RGB(250, 200, 220);
    pg::SetSysColors(1, &Light, &Pink);
    auto& Combo = Form->Own<TdxBarCombo>();
    Standard.DrawEditRow(Surface.Canvas(), {0, 0, W, H}, false, "Cmd", &Combo);
    const int Right = W - 2;
    EXPECT_EQ(Surface.At(Right - 1, H / 2), Rgb(pg::cl3DLight));
    EXPECT_EQ(Surface.At(Right - 6, 2), Rgb(pg::cl3DLight));
    EXPECT_EQ(Surface.At(Right - 6, H - 3), Rgb(pg::cl3DLight));
    const TCaptionPixels Arrow = CaptionPixels(Surface, Rgb(pg::clBtnText), Right - 12, Right);
    ASSERT_GT(Arrow.Count, 0);
    // Wider at the top than at the bottom: it points down.
    int TopRow = 0, BottomRow = 0;
    for (int X = Right - 12; X < Right; ++X) {
        if (Surface.At(X, Arrow.Top) == Rgb(pg::clBtnText)) ++TopRow;
        if (Surface.At(X, Arrow.Bottom) == Rgb(pg::clBtnText)) ++BottomRow;
    }
    EXPECT_GT(TopRow, BottomRow);
    // The box goes on left of the button.
    EXPECT_EQ(Surface.At(Right - 13, H / 2), Rgb(pg::clWindow));
    pg::SetSystemProfile(pg::GetSystemProfile());
}

// Selected, the combo's button is raised: light above, shadow at the right and below.
TEST_F(CustomizingFormPainterTest, ASelectedCombosButtonIsRaisedWithItsDownArrow) {
    auto& Combo = Form->Own<TdxBarCombo>();
    Standard.DrawEditRow(Surface.Canvas(), {0, 0, W, H}, true, "Cmd", &Combo);
    const int Right = W - 2;
    EXPECT_EQ(Surface.At(Right - 6, 2), Rgb(pg::clBtnHighlight));
    EXPECT_EQ(Surface.At(Right - 1, H / 2), Rgb(pg::clBtnShadow));
    EXPECT_EQ(Surface.At(Right - 6, H - 3), Rgb(pg::clBtnShadow));
    EXPECT_GT(CaptionPixels(Surface, Rgb(pg::clBtnText), Right - 12, Right).Count, 0);
    EXPECT_EQ(Surface.At(Right - 13, H / 2), Rgb(pg::clWindow));
}

// The flat styles draw frames where the standard one draws 3-D edges: one colour all round.
TEST_F(CustomizingFormPainterTest, TheFlatPaintersFrameTheSelectedGlyphInOneColour) {
    const auto& Flat = TdxBarCustomizingFormFlatPainter::Instance();
    DrawRow(Flat, Button(bsDefault, true), true);
    const pg::COLORREF Frame = Surface.At(0, 10);
    EXPECT_EQ(Surface.At(22, 10), Frame);
    EXPECT_EQ(Surface.At(10, 0), Frame);
    EXPECT_EQ(Surface.At(10, H - 1), Frame);
    EXPECT_NE(Frame, Surface.At(1, 10));
    EXPECT_NE(Surface.At(11, 11), Surface.At(1, 10)) << "the glyph";
}

// A high-contrast desktop (white text on black) for the painters that change their colours there.
class CustomizingFormPainterHighContrastTest : public CustomizingFormPainterTest {
protected:
    CustomizingFormPainterHighContrastTest() : SavedScheme(pg::GetVisualStyleScheme()) {
        const std::vector<std::pair<int, pg::COLORREF>> Colours{
            {pg::COLOR_BTNFACE, 0},
            {pg::COLOR_BTNTEXT, 0xFFFFFF},
            {pg::COLOR_WINDOW, 0},
            {pg::COLOR_WINDOWTEXT, 0xFFFFFF},
            {pg::COLOR_MENU, 0},
            {pg::COLOR_MENUTEXT, 0xFFFFFF},
            {pg::COLOR_HIGHLIGHT, pg::RGB(0, 128, 255)},
            {pg::COLOR_HIGHLIGHTTEXT, pg::RGB(255, 255, 0)},
            {pg::COLOR_BTNSHADOW, 0x808080},
            {pg::COLOR_BTNHIGHLIGHT, 0xFFFFFF},
            {pg::COLOR_3DDKSHADOW, 0x808080},
            {pg::COLOR_3DLIGHT, 0xFFFFFF},
            {pg::COLOR_GRAYTEXT, pg::RGB(63, 242, 0)}};
        pg::SetVisualStyleScheme(pg::VisualStyleScheme::None);
        for (const auto& [Index, Value] : Colours)
            pg::SetSysColors(1, &Index, &Value);
        toolkit::base::dxOffice11RefreshColors();
    }
    ~CustomizingFormPainterHighContrastTest() override {
        pg::SetVisualStyleScheme(SavedScheme);
        pg::SetSystemProfile(pg::GetSystemProfile());
        toolkit::base::dxOffice11RefreshColors();
    }
    pg::VisualStyleScheme SavedScheme;
};

// The selected sub-item's arrow is white, whatever the highlight text colour is.
TEST_F(CustomizingFormPainterHighContrastTest, ASelectedSubItemsArrowIsWhite) {
    ASSERT_TRUE(toolkit::base::IsHighContrastBlack());
    auto& Sub = Form->Own<TdxBarSubItem>();
    DrawRow(Standard, Sub, true);
    EXPECT_EQ(Surface.At(W - 9, 10), pg::RGB(255, 255, 255));
    EXPECT_EQ(Surface.At(W - 6, 10), pg::RGB(255, 255, 255));
}

TEST_F(CustomizingFormPainterHighContrastTest, TheFlatStylesWriteASelectedRowInTheButtonFace) {
    ASSERT_TRUE(toolkit::base::IsHighContrastBlack());
    for (const TdxBarCustomizingFormPainter* Painter :
         {static_cast<const TdxBarCustomizingFormPainter*>(
              &TdxBarCustomizingFormFlatPainter::Instance()),
          static_cast<const TdxBarCustomizingFormPainter*>(
              &TdxBarCustomizingFormOffice11Painter::Instance())}) {
        EXPECT_EQ(Painter->GetTextColor(true), pg::clBtnFace);
        EXPECT_EQ(Painter->GetTextColor(false),
                  Painter == &TdxBarCustomizingFormFlatPainter::Instance()
                      ? pg::clBtnText
                      : toolkit::base::dxOffice11TextColor());
    }
}

} // namespace
} // namespace toolkit::bars
