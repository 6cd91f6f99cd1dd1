// The bar unit's shared drawing routines on our own surfaces, with the classic system colours.

#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/painters/dx_bar_drawing.h"

#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/region_handles.h"

#include <gtest/gtest.h>

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
namespace pf = platform::forms;
using toolkit::base::testing_support::ClassicColors;
using toolkit::base::testing_support::TestSurface;

constexpr pg::COLORREF Magenta = 0xFF00FF;
constexpr pg::COLORREF Red = 0x0000FF;
constexpr pg::COLORREF Green = 0x00FF00;

int CountColor(const TestSurface& S, pg::COLORREF Color, int W, int H) {
    int N = 0;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            N += S.At(X, Y) == Color;
    return N;
}

TEST(BarDrawingTest, AnArrowInATinyRectangleIsStillOfSizeThree) {
    ClassicColors Colors;
    for (const bool Down : {true, false}) {
        TestSurface S(20, 20);
        DrawArrowInRect(S.DC(), {5, 5, 8, 8}, Down, true, false, false);
        // A triangle of size 3: rows (or columns) of 5, 3 and 1 pixels.
        EXPECT_EQ(CountColor(S, pg::GetSysColor(pg::COLOR_BTNTEXT), 20, 20), 9) << Down;
    }
}

TEST(BarDrawingTest, ArrowSizeFollowsTheRectangle) {
    ClassicColors Colors;
    // Down: v = width - 8 = 9, size 4 + 1 = 5: 9 + 7 + 5 + 3 + 1 pixels.
    TestSurface S(30, 30);
    DrawArrowInRect(S.DC(), {0, 0, 17, 20}, true, true, false, false);
    EXPECT_EQ(CountColor(S, pg::GetSysColor(pg::COLOR_BTNTEXT), 30, 30), 25);
}

// An arrow is drawn in button text, a selected one in highlight text, a disabled one in button
// shadow; a disabled arrow that is not flat has a highlight edge along its lower right side.
TEST(BarDrawingTest, AnArrowsColourFollowsItsStateAndADisabledOneIsEmbossed) {
    ClassicColors Colors;
    const pg::COLORREF Text = pg::GetSysColor(pg::COLOR_BTNTEXT);
    const pg::COLORREF Selected = pg::GetSysColor(pg::COLOR_HIGHLIGHTTEXT);
    const pg::COLORREF Shadow = pg::GetSysColor(pg::COLOR_BTNSHADOW);
    const pg::COLORREF Highlight = pg::GetSysColor(pg::COLOR_3DHILIGHT);
    {
        TestSurface S(20, 20);
        DrawArrowInRect(S.DC(), {5, 5, 8, 8}, true, true, true, false);
        EXPECT_EQ(CountColor(S, Selected, 20, 20), 9);
        EXPECT_EQ(CountColor(S, Text, 20, 20), 0);
    }
    {
        TestSurface S(20, 20);
        DrawArrowInRect(S.DC(), {5, 5, 8, 8}, true, false, true, true);
        EXPECT_EQ(CountColor(S, Shadow, 20, 20), 9);
        EXPECT_EQ(CountColor(S, Highlight, 20, 20), 0) << "flat: no highlight edge";
    }
    // Down, size 3, in (5, 5, 8, 8): the triangle's corners are (4, 5), (8, 5) and (6, 7); the
    // edge runs from (7, 7) and (7, 8) up to the right.
    TestSurface S(20, 20);
    DrawArrowInRect(S.DC(), {5, 5, 8, 8}, true, false, false, false);
    EXPECT_EQ(CountColor(S, Shadow, 20, 20), 9);
    EXPECT_EQ(S.At(6, 7), Shadow);
    EXPECT_EQ(S.At(7, 7), Highlight);
    EXPECT_EQ(S.At(8, 6), Highlight);
    EXPECT_EQ(S.At(7, 8), Highlight);
    EXPECT_EQ(S.At(9, 6), Highlight);
    EXPECT_EQ(S.At(5, 7), pg::RGB(1, 2, 3)) << "nothing on the upper left side";
}

TEST(BarDrawingTest, AFillWithAnEmptyBitmapAndNoBrushPaintsTheSystemColour) {
    ClassicColors Colors;
    TestSurface S(10, 10);
    pf::TBitmap Empty;
    FillBackground(S.DC(), {2, 2, 8, 8}, {0, 0, 6, 6}, &Empty, pg::COLOR_HIGHLIGHT, {});
    EXPECT_EQ(S.At(2, 2), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    EXPECT_EQ(S.At(7, 7), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    EXPECT_EQ(S.At(8, 8), pg::RGB(1, 2, 3));
    FillBackground(S.DC(), {0, 0, 1, 1}, {0, 0, 1, 1}, nullptr, pg::COLOR_HIGHLIGHT,
                   pg::GetSysColorBrush(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(S.At(0, 0), pg::GetSysColor(pg::COLOR_BTNSHADOW));
}

TEST(BarDrawingTest, TilesAnchorAtTheSourceRectangle) {
    TestSurface S(12, 4);
    pf::TBitmap Tile;
    Tile.SetSize(4, 4);
    Tile.Canvas().Brush().SetColor(Red);
    Tile.Canvas().FillRect({0, 0, 4, 4});
    Tile.Canvas().Brush().SetColor(Green);
    Tile.Canvas().FillRect({0, 0, 1, 4});
    // Source x 2..10 falls on dest 0..8: tile columns start at source 0, 4, 8 = dest -2, 2, 6.
    FillBackground(S.DC(), {0, 0, 8, 4}, {2, 0, 10, 4}, &Tile, pg::COLOR_BTNFACE, {});
    EXPECT_EQ(S.Row(0, {{'g', Green}, {'r', Red}}), "rrgrrrgr....");
}

// Tiles of a source rectangle that starts left of and above the origin lie at the multiples
// below it, both ways; they stay inside the destination and the clip the context had, which is
// its clip again afterwards. An empty source rectangle draws nothing.
TEST(BarDrawingTest, TilesKeepToTheDestinationAndTheClipBeforeIt) {
    ClassicColors Colors;
    TestSurface S(10, 10);
    pf::TBitmap Tile;
    Tile.SetSize(4, 4);
    Tile.Canvas().Brush().SetColor(Red);
    Tile.Canvas().FillRect({0, 0, 4, 4});
    Tile.Canvas().Brush().SetColor(Green);
    Tile.Canvas().FillRect({0, 0, 1, 1});
    FillBackground(S.DC(), {1, 1, 9, 9}, {3, 3, 3, 7}, &Tile, pg::COLOR_BTNFACE, {});
    EXPECT_EQ(CountColor(S, Red, 10, 10), 0);
    pg::IntersectClipRect(S.DC(), 0, 0, 6, 8);
    // Source -3, -1 falls on 1, 1: tiles start at source -4 and 0 across, -4, 0 and 4 down.
    FillBackground(S.DC(), {1, 1, 9, 9}, {-3, -1, 5, 7}, &Tile, pg::COLOR_BTNFACE, {});
    const std::initializer_list<std::pair<char, pg::COLORREF>> Key{{'g', Green}, {'r', Red}};
    const char* Rows[] = {"..........", ".rrrrr....", ".rrrgr....", ".rrrrr....", ".rrrrr....",
                          ".rrrrr....", ".rrrgr....", ".rrrrr....", "..........", ".........."};
    for (int Y = 0; Y < 10; ++Y)
        EXPECT_EQ(S.Row(Y, Key), Rows[Y]) << "row " << Y;
    const pg::TRect All{0, 0, 10, 10};
    pg::FillRect(S.DC(), &All, pg::GetSysColorBrush(pg::COLOR_HIGHLIGHT));
    EXPECT_EQ(S.At(0, 0), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    EXPECT_EQ(S.At(5, 7), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    EXPECT_EQ(S.At(6, 0), pg::RGB(1, 2, 3));
    EXPECT_EQ(S.At(0, 8), pg::RGB(1, 2, 3));
}

TEST(BarDrawingTest, RestoringAClipWhenThereWasNoneLeavesNone) {
    TestSurface S(10, 10);
    TdxClipRgnSave Saved = SaveClipRgn(S.DC());
    EXPECT_FALSE(Saved.HadRegion);
    pg::IntersectClipRect(S.DC(), 0, 0, 2, 2);
    RestoreClipRgn(S.DC(), Saved);
    const pg::HRGN Probe = pg::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(pg::GetClipRgn(S.DC(), Probe), 0);
    pg::DeleteObject(Probe);

    pg::IntersectClipRect(S.DC(), 0, 0, 3, 3);
    Saved = SaveClipRgn(S.DC());
    EXPECT_TRUE(Saved.HadRegion);
    pg::SelectClipRgn(S.DC(), {});
    RestoreClipRgn(S.DC(), Saved);
    const pg::TRect All{0, 0, 10, 10};
    pg::FillRect(S.DC(), &All, pg::GetSysColorBrush(pg::COLOR_HIGHLIGHT));
    EXPECT_EQ(S.At(2, 2), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    EXPECT_EQ(S.At(3, 3), pg::RGB(1, 2, 3));
}

// The size grip drawn over a background leaves the background where the grip has its face: only
// its shadow and highlight lines are drawn.
TEST(BarDrawingTest, ASizeGripDrawnTransparentlyLeavesTheBackgroundUnderItsFace) {
    ClassicColors Colors;
    TestSurface S(20, 20, Green);
    DrawSizeGripTransparent(S.DC(), {2, 2, 18, 18});
    EXPECT_EQ(CountColor(S, pg::GetSysColor(pg::COLOR_BTNFACE), 20, 20), 0);
    EXPECT_GT(CountColor(S, pg::GetSysColor(pg::COLOR_BTNSHADOW), 20, 20), 0);
    EXPECT_EQ(S.At(3, 3), Green);
    EXPECT_EQ(S.At(1, 17), Green);
    EXPECT_EQ(S.At(18, 18), Green);
}

// A rectangle added to the clip region widens it; a rectangle taken out of a region leaves a hole.
TEST(BarDrawingTest, ClipRectanglesAddAndRegionsLoseRectangles) {
    ClassicColors Colors;
    TestSurface S(10, 10);
    pg::IntersectClipRect(S.DC(), 0, 0, 2, 2);
    AddClipRect(S.DC(), {6, 6, 8, 8});
    const pg::TRect All{0, 0, 10, 10};
    pg::FillRect(S.DC(), &All, pg::GetSysColorBrush(pg::COLOR_HIGHLIGHT));
    const pg::COLORREF Highlight = pg::GetSysColor(pg::COLOR_HIGHLIGHT);
    EXPECT_EQ(S.At(1, 1), Highlight);
    EXPECT_EQ(S.At(7, 7), Highlight);
    EXPECT_EQ(S.At(4, 4), pg::RGB(1, 2, 3));
    EXPECT_EQ(CountColor(S, Highlight, 10, 10), 8);

    const pg::HRGN Region = pg::CreateRectRgn(0, 0, 10, 10);
    ExcludeRectFromRgn(Region, {2, 2, 5, 5});
    EXPECT_FALSE(pg::PtInRegion(Region, 3, 3));
    EXPECT_TRUE(pg::PtInRegion(Region, 5, 5));
    EXPECT_TRUE(pg::PtInRegion(Region, 1, 1));
    pg::DeleteObject(Region);
}

// A 4 x 4 glyph on magenta with one red pixel at (1, 1).
void MakeGlyph(pf::TBitmap& Glyph) {
    Glyph.SetSize(4, 4);
    Glyph.Canvas().Brush().SetColor(Magenta);
    Glyph.Canvas().FillRect({0, 0, 4, 4});
    Glyph.Canvas().Brush().SetColor(Red);
    Glyph.Canvas().FillRect({1, 1, 2, 2});
}

TEST(BarDrawingTest, AGlyphShowsTheBackgroundThroughItsTransparentColour) {
    ClassicColors Colors;
    TdxBarUnit Unit;
    TestSurface S(10, 10);
    pf::TBitmap Glyph;
    MakeGlyph(Glyph);
    const pg::HBRUSH Brush = pg::CreateSolidBrush(Green);
    TdxBarGlyphParams P;
    P.Brush = Brush;
    P.ItemRect = {0, 0, 10, 10};
    P.GlyphRect = {3, 3, 7, 7};
    P.Glyph = &Glyph;
    DrawBarItemGlyph(S.DC(), P);
    pg::DeleteObject(Brush);
    EXPECT_EQ(S.At(4, 4), Red);
    EXPECT_EQ(S.At(3, 3), Green);
    EXPECT_EQ(S.At(6, 6), Green);
    EXPECT_EQ(S.At(0, 0), Green);
}

// Glyph at (3, 3) in a 10 x 10 item on the button face.
TdxBarGlyphParams GlyphOnFace(pf::TBitmap& Glyph) {
    TdxBarGlyphParams P;
    P.Brush = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
    P.ItemRect = {0, 0, 10, 10};
    P.GlyphRect = {3, 3, 7, 7};
    P.Glyph = &Glyph;
    return P;
}

TEST(BarDrawingTest, ADisabledGlyphIsEmbossedWithHighlightOneRightAndDown) {
    ClassicColors Colors;
    TdxBarUnit Unit;
    pf::TBitmap Glyph;
    MakeGlyph(Glyph);
    for (const bool Flat : {false, true}) {
        TestSurface S(10, 10);
        TdxBarGlyphParams P = GlyphOnFace(Glyph);
        P.Enabled = false;
        P.Flat = Flat;
        DrawBarItemGlyph(S.DC(), P);
        EXPECT_EQ(S.At(4, 4), pg::GetSysColor(pg::COLOR_BTNSHADOW)) << Flat;
        EXPECT_EQ(S.At(5, 5), pg::GetSysColor(Flat ? pg::COLOR_BTNFACE : pg::COLOR_3DHILIGHT))
            << Flat;
        EXPECT_EQ(S.At(3, 3), pg::GetSysColor(pg::COLOR_BTNFACE)) << Flat;
    }
}

// A selected flat glyph that may cast a shadow moves one pixel left and up, its shape repeated
// two pixels right and down of it in button shadow on the brush's colour.
TEST(BarDrawingTest, AShadowedGlyphMovesUpLeftOverItsShadow) {
    ClassicColors Colors;
    TdxBarUnit Unit;
    pf::TBitmap Glyph;
    MakeGlyph(Glyph);
    TestSurface S(10, 10);
    const pg::HBRUSH Brush = pg::CreateSolidBrush(Green);
    TdxBarGlyphParams P;
    P.Brush = Brush;
    P.ItemRect = {0, 0, 10, 10};
    P.GlyphRect = {3, 3, 7, 7};
    P.Glyph = &Glyph;
    P.Flat = P.Selected = P.ShadowAllowed = true;
    DrawBarItemGlyph(S.DC(), P);
    pg::DeleteObject(Brush);
    EXPECT_EQ(S.At(3, 3), Red);
    EXPECT_EQ(S.At(5, 5), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(S.At(4, 4), Green);
    EXPECT_EQ(S.At(6, 6), Green);
    EXPECT_EQ(CountColor(S, pg::GetSysColor(pg::COLOR_BTNSHADOW), 10, 10), 1);
}

// A disabled glyph with a tint colour is not embossed but tinted: its red pixel's luminance 76 is
// lightened to 120, and each channel is a quarter of that and three quarters of the tint's.
TEST(BarDrawingTest, ADisabledTintedGlyphTakesTheTintOverItsLightenedLuminance) {
    ClassicColors Colors;
    TdxBarUnit Unit;
    pf::TBitmap Glyph;
    MakeGlyph(Glyph);
    TestSurface S(10, 10);
    TdxBarGlyphParams P = GlyphOnFace(Glyph);
    P.Enabled = false;
    P.TintColor = static_cast<pg::TColor>(Green);
    DrawBarItemGlyph(S.DC(), P);
    EXPECT_EQ(S.At(4, 4), pg::RGB(30, 221, 30));
    EXPECT_EQ(S.At(3, 3), pg::GetSysColor(pg::COLOR_BTNFACE)) << "its ground stays transparent";
    EXPECT_EQ(CountColor(S, pg::GetSysColor(pg::COLOR_BTNSHADOW), 10, 10), 0);
}

// A greyed glyph's pixels become the average of their channels, flat or not: a greyed glyph is
// never lightened.
TEST(BarDrawingTest, AGreyedGlyphTakesTheAverageOfItsChannelsAndIsNotLightened) {
    ClassicColors Colors;
    TdxBarUnit Unit;
    pf::TBitmap Glyph;
    MakeGlyph(Glyph);
    for (const bool Flat : {false, true}) {
        TestSurface S(10, 10);
        TdxBarGlyphParams P = GlyphOnFace(Glyph);
        P.Grayed = true;
        P.Flat = Flat;
        DrawBarItemGlyph(S.DC(), P);
        EXPECT_EQ(S.At(4, 4), pg::RGB(85, 85, 85)) << Flat;
        EXPECT_EQ(S.At(3, 3), pg::GetSysColor(pg::COLOR_BTNFACE)) << Flat;
    }
}

// On a black button face a glyph is shown inverted (its red pixel in cyan), unless it is greyed or
// flat and selected.
TEST(BarDrawingTest, OnABlackFaceAGlyphShowsInvertedUnlessGreyedOrFlatAndSelected) {
    ClassicColors Colors;
    const int Index = pg::COLOR_BTNFACE;
    const pg::COLORREF Black = 0;
    pg::SetSysColors(1, &Index, &Black);
    TdxBarUnit Unit;
    pf::TBitmap Glyph;
    MakeGlyph(Glyph);
    const pg::HBRUSH Brush = pg::CreateSolidBrush(Black);
    struct {
        const char* Name;
        bool Grayed, Flat, Selected;
        pg::COLORREF Expected;
    } const Cases[] = {{"plain", false, false, false, pg::RGB(0, 255, 255)},
                       {"greyed", true, false, false, pg::RGB(85, 85, 85)},
                       {"flat and selected", false, true, true, Red}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TestSurface S(10, 10);
        TdxBarGlyphParams P = GlyphOnFace(Glyph);
        P.Brush = Brush;
        P.Grayed = C.Grayed;
        P.Flat = C.Flat;
        P.Selected = C.Selected;
        DrawBarItemGlyph(S.DC(), P);
        EXPECT_EQ(S.At(4, 4), C.Expected);
        EXPECT_EQ(S.At(3, 3), Black);
    }
    pg::DeleteObject(Brush);
}

// With a white button face (the white high-contrast scheme) a selected arrow is drawn in the
// button face, not in the highlight text colour.
TEST(BarDrawingTest, ASelectedArrowOnAWhiteFaceIsDrawnInTheFace) {
    ClassicColors Colors;
    const int Indices[] = {pg::COLOR_BTNFACE, pg::COLOR_HIGHLIGHTTEXT};
    const pg::COLORREF Values[] = {0xFFFFFF, 0x00FFFF};
    pg::SetSysColors(2, Indices, Values);
    TestSurface S(20, 20);
    DrawArrowInRect(S.DC(), {5, 5, 8, 8}, true, true, true, false);
    EXPECT_EQ(CountColor(S, 0xFFFFFF, 20, 20), 9);
    EXPECT_EQ(CountColor(S, 0x00FFFF, 20, 20), 0);
}

// A flat glyph at rest is lightened three tenths of the way to white, rounded: its pure red
// pixel's green and blue go from 0 to 77 (76.5 rounded), not 76.
TEST(BarDrawingTest, AFlatGlyphAtRestIsLightenedRoundingToTheNearest) {
    ClassicColors Colors;
    TdxBarUnit Unit;
    pf::TBitmap Glyph;
    MakeGlyph(Glyph);
    TestSurface S(10, 10);
    TdxBarGlyphParams P = GlyphOnFace(Glyph);
    P.Flat = true;
    DrawBarItemGlyph(S.DC(), P);
    EXPECT_EQ(S.At(4, 4), pg::RGB(255, 77, 77));
}

// The 256 bands of a vertical gradient fall on the rows their rounded bounds give: in a
// 3-pixel-high rectangle from black to white the rows take bands 42, 127 and 213 (truncating
// would give 85, 170 and 255).
TEST(BarDrawingTest, TheGradientsBandsFallOnRoundedRows) {
    TestSurface S(4, 3);
    FillGradientRect(S.DC(), {0, 0, 4, 3}, pg::clBlack, pg::clWhite);
    EXPECT_EQ(S.At(1, 0), pg::RGB(42, 42, 42));
    EXPECT_EQ(S.At(1, 1), pg::RGB(127, 127, 127));
    EXPECT_EQ(S.At(1, 2), pg::RGB(213, 213, 213));
}

TEST(BarDrawingTest, TheThemeStateOfAnItemControl) {
    struct {
        bool Enabled, Selected;
        int State;
    } const Cases[] = {{true, false, 1}, {true, true, 6}, {false, false, 4}, {false, true, 4}};
    for (const auto& C : Cases)
        EXPECT_EQ(GetItemControlThemeState(C.Enabled, C.Selected), C.State)
            << C.Enabled << C.Selected;
}

// No theme class opens with our visual-style stand-in: the colours fall back to the system's,
// and the themed parts leave only their button-face ground.
TEST(BarDrawingTest, WithoutAThemeTheThemedPartsFallBack) {
    ClassicColors Colors;
    const pg::HTHEME None{};
    EXPECT_EQ(pg::ColorToRGB(GetThemedFillColor(None, 1, 1)), pg::GetSysColor(pg::COLOR_WINDOW));
    EXPECT_EQ(pg::ColorToRGB(GetThemedTextColor(None, 1, 1)),
              pg::GetSysColor(pg::COLOR_WINDOWTEXT));
    EXPECT_EQ(pg::ColorToRGB(GetXPThemeFillColor()), pg::GetSysColor(pg::COLOR_BTNFACE));
    EXPECT_EQ(GetThemedCloseButtonSize().cx, 0);
    EXPECT_EQ(GetThemedSizeGripSize().cx, 2);
    EXPECT_EQ(GetThemedSizeGripSize().cy, 2);

    const pg::COLORREF Face = pg::GetSysColor(pg::COLOR_BTNFACE);
    TestSurface Close(12, 8);
    DrawThemedCloseButton(Close.DC(), {2, 1, 10, 7}, true, 1, false);
    EXPECT_EQ(CountColor(Close, Face, 12, 8), 8 * 6);
    EXPECT_EQ(Close.At(2, 1), Face);
    EXPECT_EQ(Close.At(1, 1), pg::RGB(1, 2, 3));

    struct {
        TdxSizeGripCorner Corner;
        int X, Y;
    } const Corners[] = {
        {sgcBottomRight, 8, 8}, {sgcBottomLeft, 0, 8}, {sgcTopLeft, 0, 0}, {sgcTopRight, 8, 0}};
    for (const auto& C : Corners) {
        TestSurface Grip(10, 10);
        DrawThemedSizeGrip(Grip.DC(), {0, 0, 10, 10}, C.Corner);
        EXPECT_EQ(CountColor(Grip, Face, 10, 10), 4) << C.Corner;
        EXPECT_EQ(Grip.At(C.X, C.Y), Face) << C.Corner;
        EXPECT_EQ(Grip.At(C.X + 1, C.Y + 1), Face) << C.Corner;
    }
}

} // namespace
} // namespace toolkit::bars
