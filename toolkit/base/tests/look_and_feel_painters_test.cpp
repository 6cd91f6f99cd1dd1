/*
 * Exercises the look-and-feel painters unit with gtest. It covers the shared radio-button image
 * list (its 128-entry combination index, bullet detection, lazy build, rebuild on colour changes,
 * and each style's ring, face and dot colours), the unit's install and shut-down of the painter
 * lookup, the extended-style registry, the halftone bitmaps behind scroll-bar tracks, and the
 * native painter's fallback to the standard one when no theme opens. Radio glyphs are drawn at (1,
 * 1) on a 15 x 15 surface filled with RGB(1, 2, 3), and single pixels are compared with system
 * colours or palette entries.
 */
#include "toolkit/base/cx_graphics.h"
#include "toolkit/base/cx_lf_kind_painters.h"
#include "toolkit/base/cx_lf_painter_native.h"
#include "toolkit/base/cx_lf_painter_standard.h"
#include "toolkit/base/cx_look_and_feel_painters.h"
#include "toolkit/base/cx_radio_button_images.h"
#include "toolkit/base/look_and_feel.h"
#include "toolkit/base/office11.h"

#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/message_loop.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace toolkit::base {
namespace {

using testing_support::ClassicColors;
using testing_support::TestSurface;
namespace pg = platform::gdi;

// Fixture for tests that need a live unit; each test gets its own, so state such as the radio
// image list starts unbuilt in every test.
class LookAndFeelPainters : public ::testing::Test {
protected:
    // Declared before FUnit, so it is constructed before the unit starts and destroyed only after
    // the unit has shut down.
    ClassicColors FColors;
    // The unit under test; tests reach its halftone bitmaps and indicator images directly through
    // this member.
    TcxLookAndFeelPaintersUnit FUnit;
};

// ---- Radio-button images ----

TEST(RadioButtonCombination, IndexesEveryStyleStateAndFlag) {
    struct Case {
        TcxLookAndFeelStyle Style;
        TcxButtonState State;
        bool Checked, Focused, Highlighted;
        int Index;
    };
    // Read from the sums: state adds 0 for normal or default, 1 for hot, 2 for pressed and 3 for
    // disabled; checked adds 4; style adds 0 for flat, 8 for standard or native, 16 for ultra-flat
    // and 24 for Office 11; highlighted adds 32 and focused 64. So the Office 11 disabled case
    // with every flag set is 3 + 4 + 24 + 32 + 64 = 127, the last of 128.
    const Case Cases[] = {
        {lfsFlat, cxbsNormal, false, false, false, 0},
        {lfsFlat, cxbsDefault, false, false, false, 0}, // the default button counts as normal
        {lfsStandard, cxbsDisabled, true, false, false, 3 + 4 + 8},
        {lfsNative, cxbsDisabled, true, false, false, 3 + 4 + 8}, // native draws standard images
        {lfsUltraFlat, cxbsHot, false, false, true, 1 + 16 + 32},
        {lfsOffice11, cxbsPressed, true, true, true, 2 + 4 + 24 + 32 + 64},
        {lfsOffice11, cxbsDisabled, true, true, true, 127},
    };
    // The streamed style and state name the failing row.
    for (const Case& C : Cases)
        EXPECT_EQ(
            cxRadioButtonCombinationIndex(C.Style, C.State, C.Checked, C.Focused, C.Highlighted),
            C.Index)
            << C.Style << "/" << int(C.State);
    // A state value the mapping does not cover yields -1 instead of an index.
    EXPECT_EQ(cxRadioButtonCombinationIndex(lfsOffice11, static_cast<TcxButtonState>(5), true, true,
                                            true),
              -1);
}

TEST(RadioButtonBullet, ScansStayInsideTheCellAndMissingBulletIsCentred) {
    // A 13 x 13 cell with a glyph filling it; each predicate below answers whether pixel (X, Y)
    // belongs to the bullet.
    const TSize Cell{13, 13};
    const TRect Glyph{0, 0, 13, 13};
    // A 4 x 4 bullet at (4, 4).
    EXPECT_EQ(cxRadioButtonBulletBounds(
                  [](int X, int Y) { return X >= 4 && X < 8 && Y >= 4 && Y < 8; }, Cell, Glyph),
              (TRect{4, 4, 8, 8}));
    // Everything looks like the bullet: the scans stop at the cell's edges.
    std::vector<std::pair<int, int>> Asked;
    // A predicate that is true everywhere records every pixel it is asked about, so the test can
    // check that the scans never step outside the cell.
    const TRect All = cxRadioButtonBulletBounds(
        [&](int X, int Y) {
            Asked.emplace_back(X, Y);
            return true;
        },
        Cell, Glyph);
    // When every pixel matches, the bounds grow to the whole cell.
    EXPECT_EQ(All, (TRect{0, 0, 13, 13}));
    for (const auto& [X, Y] : Asked) {
        EXPECT_TRUE(X >= 0 && X < 13 && Y >= 0 && Y < 13) << X << "," << Y;
    }
    // No bullet pixel: a centred bullet a third of the glyph's size.
    EXPECT_EQ(cxRadioButtonBulletBounds([](int, int) { return false; }, Cell, Glyph),
              (TRect{4, 4, 8, 8}));
    // With a 9-pixel glyph at (2, 2) the fallback bullet is 9 / 3 = 3 wide and starts at 2 + (9 -
    // 3) / 2 = 5, giving {5, 5, 8, 8}. The 13-pixel glyph above gives 13 / 3 = 4, starting at (13
    // - 4) / 2 = 4.
    EXPECT_EQ(cxRadioButtonBulletBounds([](int, int) { return false; }, Cell, {2, 2, 11, 11}),
              (TRect{5, 5, 8, 8}));
}

// The image list is built lazily: no images exist when the fixture's unit starts, and the first
// radio-size query creates all of them.
TEST_F(LookAndFeelPainters, FirstRadioButtonSizeBuildsAllImages) {
    EXPECT_FALSE(cxRadioButtonImageListExists());
    const TSize Size = cxStandardLookAndFeelPainter()->RadioButtonSize();
    ASSERT_TRUE(cxRadioButtonImageListExists());
    // The platform's radio glyph is 12 x 12 at the top-left of its 13 x 13 cell.
    EXPECT_EQ(Size.cx, 12);
    EXPECT_EQ(Size.cy, 12);
    const TcxRadioButtonImageList& List = cxRadioButtonImageList();
    // There is one image per combination index from 0 to 127, and every index maps to a stored
    // image.
    EXPECT_EQ(List.Images().Count(), 128);
    for (int I = 0; I < 128; ++I)
        EXPECT_NE(List.ImageIndex(I), -1) << I;
    // The bullet found in the platform glyph is the same 4 x 4 square used in the bullet-bounds
    // test.
    EXPECT_EQ(List.BulletBounds(), (TRect{4, 4, 8, 8}));
}

// The glyph of one combination drawn at (1, 1) on a surface of a colour no class has.
struct RadioPicture {
    // Draws one combination through the shared image list onto a 15 x 15 surface of ground RGB(1,
    // 2, 3). The one-pixel margin round the 12 x 12 glyph lets a test see anything drawn outside
    // the glyph. With the default brush, the corners of the square keep the ground colour.
    explicit RadioPicture(TcxLookAndFeelStyle Style, TcxButtonState State, bool Checked,
                          bool Focused = false, bool Highlighted = false,
                          TColor Brush = pg::clDefault)
        : Surface(15, 15, pg::RGB(1, 2, 3)) {
        TcxCanvas Canvas(&Surface.Canvas());
        cxRadioButtonImageList().Draw(Canvas, 1, 1, Style, State, Checked, Focused, Brush,
                                      Highlighted);
    }
    // Glyph-relative probes: (6, 6) is the dot, (6, 2) lies on the face in the centre column, (6,
    // 0) lies on the outer ring, and (0, 0) lies outside the circle.
    pg::COLORREF Centre() const { return Surface.At(1 + 6, 1 + 6); }
    pg::COLORREF Face() const { return Surface.At(1 + 6, 1 + 2); }
    pg::COLORREF OuterRing() const { return Surface.At(1 + 6, 1 + 0); }
    pg::COLORREF Corner() const { return Surface.At(1, 1); }
    // Public, so tests can read any pixel, the margin included.
    TestSurface Surface;
};

TEST_F(LookAndFeelPainters, CheckedDisabledOfficeRadioHasItsBulletInEntry53) {
    // The Office palette is recomputed before entry 53 is read, so the image and the expectation
    // come from the same palette.
    dxOffice11RefreshColors();
    const RadioPicture Checked(lfsOffice11, cxbsDisabled, true);
    EXPECT_EQ(Checked.Centre(), pg::ColorToRGB(dxOffice11Palette(53)));
    EXPECT_EQ(Checked.OuterRing(), pg::ColorToRGB(dxOffice11Palette(53)));
    EXPECT_EQ(Checked.Corner(), pg::RGB(1, 2, 3)); // the mask keeps the background
    const RadioPicture Unchecked(lfsOffice11, cxbsDisabled, false);
    EXPECT_EQ(Unchecked.Centre(), Unchecked.Face()); // no visible dot
    const RadioPicture Standard(lfsStandard, cxbsDisabled, true);
    // The standard style draws a disabled dot in the button-shadow colour on a button-face face.
    EXPECT_EQ(Standard.Centre(), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(Standard.Face(), pg::GetSysColor(pg::COLOR_BTNFACE));
}

TEST_F(LookAndFeelPainters, HotUltraFlatRadioHasHighlightRingAndHotFace) {
    // A hot ultra-flat button lights its ring in the highlight colour, and its face differs from
    // the plain window colour used when it is normal.
    const RadioPicture Hot(lfsUltraFlat, cxbsHot, false);
    EXPECT_EQ(Hot.OuterRing(), pg::GetSysColor(pg::COLOR_HIGHLIGHT));
    EXPECT_NE(Hot.Face(), pg::GetSysColor(pg::COLOR_WINDOW));
    const RadioPicture Normal(lfsUltraFlat, cxbsNormal, false);
    EXPECT_EQ(Normal.OuterRing(), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(Normal.Face(), pg::GetSysColor(pg::COLOR_WINDOW));
}

TEST_F(LookAndFeelPainters, RadioOnABrushColourFillsItsSquare) {
    // A brush colour fills the glyph's square, so the corner inside it turns red while the margin
    // at (0, 0) keeps the ground.
    const RadioPicture OnRed(lfsStandard, cxbsNormal, true, false, false, pg::clRed);
    EXPECT_EQ(OnRed.Corner(), pg::RGB(255, 0, 0));
    EXPECT_EQ(OnRed.Centre(), pg::GetSysColor(pg::COLOR_WINDOWTEXT));
    EXPECT_EQ(OnRed.Surface.At(0, 0), pg::RGB(1, 2, 3));
}

TEST_F(LookAndFeelPainters, RefusedStateDrawsNothing) {
    // State 7 is not a mapped state, so drawing it must leave all 225 pixels at the ground colour.
    const RadioPicture Refused(lfsStandard, static_cast<TcxButtonState>(7), true);
    for (int Y = 0; Y < 15; ++Y)
        for (int X = 0; X < 15; ++X)
            ASSERT_EQ(Refused.Surface.At(X, Y), pg::RGB(1, 2, 3));
}

TEST_F(LookAndFeelPainters, PaletteChangeRebuildsTheImagesInTheNewColours) {
    // A notifier created by the test; DoChanged fires the change directly, with no system message.
    TSystemPaletteChangedNotifier Notifier;
    Notifier.DoChanged(); // nothing drawn yet: nothing made
    // A change while the list is unbuilt must not build it.
    EXPECT_FALSE(cxRadioButtonImageListExists());
    // This draw builds the list in the current window colour.
    const pg::COLORREF Before = RadioPicture(lfsStandard, cxbsNormal, false).Face();
    const int Index = pg::COLOR_WINDOW;
    const pg::COLORREF Green = pg::RGB(10, 200, 30);
    // Only the window colour changes, and that is the colour a normal standard face is filled
    // with.
    pg::SetSysColors(1, &Index, &Green);
    // After this call the next draw shows the green face, and the list still holds all 128 images.
    Notifier.DoChanged();
    const pg::COLORREF After = RadioPicture(lfsStandard, cxbsNormal, false).Face();
    EXPECT_NE(Before, After);
    EXPECT_EQ(After, pg::RGB(10, 200, 30));
    EXPECT_EQ(cxRadioButtonImageList().Images().Count(), 128);
}

// Distinct system colours for every ring, face and dot class, so that each pixel tells which
// colour it took; the images are rebuilt in them.
void DistinctRadioColours() {
    // Nine system colours, each given a value shared by no other class and not by the ground. A
    // pixel that matches one of them therefore names its class. The Office palette is then
    // recomputed from these values, and the images are rebuilt so they use them.
    const int Indices[] = {pg::COLOR_BTNSHADOW,  pg::COLOR_BTNHIGHLIGHT, pg::COLOR_3DDKSHADOW,
                           pg::COLOR_3DLIGHT,    pg::COLOR_BTNFACE,      pg::COLOR_WINDOW,
                           pg::COLOR_WINDOWTEXT, pg::COLOR_HIGHLIGHT,    pg::COLOR_BTNTEXT};
    const pg::COLORREF Values[] = {
        pg::RGB(100, 0, 0),   pg::RGB(0, 100, 0),   pg::RGB(0, 0, 100),
        pg::RGB(100, 100, 0), pg::RGB(0, 100, 100), pg::RGB(100, 0, 100),
        pg::RGB(50, 60, 70),  pg::RGB(200, 10, 10), pg::RGB(10, 200, 10)};
    pg::SetSysColors(9, Indices, Values);
    dxOffice11RefreshColors();
    cxRadioButtonImageList().Rebuild();
}

// The four rings through the glyph's centre column, outer and inner, upper-left and lower-right:
// the first two and the last two pixels that are neither the ground nor black.
struct RadioRings {
    // Walks the column through the glyph's centre from top to bottom, keeping only pixels that are
    // neither the ground nor black. If fewer than four such pixels are found, all four rings stay
    // 0.
    explicit RadioRings(const RadioPicture& P) {
        std::vector<pg::COLORREF> Column;
        for (int Y = 0; Y < 15; ++Y) {
            const pg::COLORREF C = P.Surface.At(1 + 6, Y);
            if (C != pg::RGB(1, 2, 3) && C != pg::RGB(0, 0, 0)) Column.push_back(C);
        }
        if (Column.size() < 4) return;
        // The first two kept pixels are the upper outer and inner rings, and the last two are the
        // lower inner and outer rings.
        OuterUpper = Column[0], InnerUpper = Column[1];
        InnerLower = Column[Column.size() - 2], OuterLower = Column.back();
    }
    pg::COLORREF OuterUpper = 0, InnerUpper = 0, InnerLower = 0, OuterLower = 0;
};

TEST_F(LookAndFeelPainters, FlatAndStandardRadioRingsAreTheirBevelColours) {
    DistinctRadioColours();
    // Flat style: the outer ring is shadow above and highlight below, and the inner ring is 3D
    // light on both halves. The standard style differs only in its dark-shadow upper inner ring.
    const RadioRings Flat(RadioPicture(lfsFlat, cxbsNormal, false));
    EXPECT_EQ(Flat.OuterUpper, pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(Flat.OuterLower, pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Flat.InnerUpper, pg::GetSysColor(pg::COLOR_3DLIGHT));
    EXPECT_EQ(Flat.InnerLower, pg::GetSysColor(pg::COLOR_3DLIGHT));
    const RadioRings Standard(RadioPicture(lfsStandard, cxbsNormal, false));
    EXPECT_EQ(Standard.OuterUpper, pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(Standard.OuterLower, pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Standard.InnerUpper, pg::GetSysColor(pg::COLOR_3DDKSHADOW));
    EXPECT_EQ(Standard.InnerLower, pg::GetSysColor(pg::COLOR_3DLIGHT));
}

// The inner ring runs all the way round just inside the outer one: no pixel of the face touches
// the outer ring, and the second and last but one rows and columns hold no face at all.
TEST_F(LookAndFeelPainters, TheInnerRadioRingSeparatesTheFaceFromTheOuterRing) {
    // With distinct colours, an outer-ring pixel is exactly the shadow or the highlight value.
    DistinctRadioColours();
    const RadioPicture P(lfsStandard, cxbsNormal, false);
    const TSize Size = cxRadioButtonImageList().Size();
    // Reads glyph coordinates, offset by the one-pixel margin.
    const auto At = [&](int X, int Y) { return P.Surface.At(1 + X, 1 + Y); };
    const pg::COLORREF Face = pg::GetSysColor(pg::COLOR_WINDOW);
    // True only for pixels inside the glyph that carry an outer-ring colour; a position outside
    // the glyph counts as not outer.
    const auto Outer = [&](int X, int Y) {
        if (X < 0 || Y < 0 || X >= Size.cx || Y >= Size.cy) return false;
        const pg::COLORREF C = At(X, Y);
        return C == pg::GetSysColor(pg::COLOR_BTNSHADOW) ||
               C == pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT);
    };
    int FacePixels = 0;
    for (int Y = 0; Y < Size.cy; ++Y)
        for (int X = 0; X < Size.cx; ++X) {
            if (At(X, Y) != Face) continue;
            ++FacePixels;
            SCOPED_TRACE(testing::Message() << X << ", " << Y);
            // No face pixel may have an outer-ring pixel as one of its four neighbours.
            EXPECT_FALSE(Outer(X - 1, Y) || Outer(X + 1, Y) || Outer(X, Y - 1) || Outer(X, Y + 1));
            // Rows and columns 1 and size - 2 are where the inner ring lies, so face there would
            // mean a gap in that ring.
            EXPECT_TRUE(Y != 1 && Y != Size.cy - 2 && X != 1 && X != Size.cx - 2);
        }
    // Stops the test passing without checking anything when no pixel has the face colour.
    EXPECT_GT(FacePixels, 0);
}

TEST_F(LookAndFeelPainters, FlatAndStandardRadioFacesAreTheWindowButPressedAndDisabledTheFace) {
    DistinctRadioColours();
    // Flat and standard follow the same face rules: the window colour for normal and hot, and
    // button face for pressed and disabled.
    for (const TcxLookAndFeelStyle Style : {lfsFlat, lfsStandard}) {
        EXPECT_EQ(RadioPicture(Style, cxbsNormal, false).Face(), pg::GetSysColor(pg::COLOR_WINDOW))
            << Style;
        EXPECT_EQ(RadioPicture(Style, cxbsHot, false).Face(), pg::GetSysColor(pg::COLOR_WINDOW))
            << Style;
        EXPECT_EQ(RadioPicture(Style, cxbsPressed, false).Face(),
                  pg::GetSysColor(pg::COLOR_BTNFACE))
            << Style;
        EXPECT_EQ(RadioPicture(Style, cxbsDisabled, false).Face(),
                  pg::GetSysColor(pg::COLOR_BTNFACE))
            << Style;
        // A checked button that is not disabled has its dot in the window-text colour.
        EXPECT_EQ(RadioPicture(Style, cxbsPressed, true).Centre(),
                  pg::GetSysColor(pg::COLOR_WINDOWTEXT))
            << Style;
    }
}

TEST_F(LookAndFeelPainters, UltraFlatRadioRingLightsWhenFocusedHotPressedOrHighlightedAndEnabled) {
    DistinctRadioColours();
    const pg::COLORREF Highlight = pg::GetSysColor(pg::COLOR_HIGHLIGHT);
    const pg::COLORREF Shadow = pg::GetSysColor(pg::COLOR_BTNSHADOW);
    struct Case {
        TcxButtonState State;
        bool Focused, Highlighted;
        pg::COLORREF Ring;
    };
    // The outer ring is the highlight colour when the button is focused, highlighted or pressed.
    // Highlighted alone does not light a disabled button, but focused does.
    for (const Case& C :
         {Case{cxbsNormal, false, false, Shadow}, Case{cxbsNormal, true, false, Highlight},
          Case{cxbsNormal, false, true, Highlight}, Case{cxbsPressed, false, false, Highlight},
          Case{cxbsDisabled, false, true, Shadow}, Case{cxbsDisabled, true, false, Highlight}}) {
        const RadioPicture P(lfsUltraFlat, C.State, false, C.Focused, C.Highlighted);
        const RadioRings Rings(P);
        EXPECT_EQ(Rings.OuterUpper, C.Ring) << int(C.State) << C.Focused << C.Highlighted;
        EXPECT_EQ(Rings.OuterLower, C.Ring) << int(C.State) << C.Focused << C.Highlighted;
        // The inner ring is not drawn: it takes the face.
        EXPECT_EQ(Rings.InnerUpper, P.Face()) << int(C.State) << C.Focused << C.Highlighted;
        EXPECT_EQ(Rings.InnerLower, P.Face()) << int(C.State) << C.Focused << C.Highlighted;
    }
    // A pressed ultra-flat face uses the pressed light colour. A disabled face uses button face,
    // and a disabled dot uses button shadow.
    EXPECT_EQ(RadioPicture(lfsUltraFlat, cxbsPressed, false).Face(),
              pg::ColorToRGB(cxGetPressedLightColor()));
    EXPECT_EQ(RadioPicture(lfsUltraFlat, cxbsDisabled, false).Face(),
              pg::GetSysColor(pg::COLOR_BTNFACE));
    EXPECT_EQ(RadioPicture(lfsUltraFlat, cxbsDisabled, true).Centre(),
              pg::GetSysColor(pg::COLOR_BTNSHADOW));
}

TEST_F(LookAndFeelPainters, OfficeRadioTakesItsFaceAndRingFromThePalette) {
    DistinctRadioColours();
    // Palette entries converted to RGB, so they can be compared with surface pixels.
    const auto Entry = [](int N) { return pg::ColorToRGB(dxOffice11Palette(N)); };
    const auto Painter = cxOffice11LookAndFeelPainter();
    // The normal face is the window colour; the other states take the painter's own button colour
    // for that state.
    EXPECT_EQ(RadioPicture(lfsOffice11, cxbsNormal, false).Face(),
              pg::GetSysColor(pg::COLOR_WINDOW));
    for (const TcxButtonState State : {cxbsHot, cxbsPressed, cxbsDisabled})
        EXPECT_EQ(RadioPicture(lfsOffice11, State, false).Face(),
                  pg::ColorToRGB(Painter->ButtonColor(State)))
            << int(State);
    struct Case {
        TcxButtonState State;
        bool Focused, Highlighted;
        pg::COLORREF Ring;
    };
    // The ring is button text when nothing is active, entry 42 when focused, highlighted, hot or
    // pressed, and entry 53 when disabled even with both flags set.
    for (const Case& C :
         {Case{cxbsNormal, false, false, pg::GetSysColor(pg::COLOR_BTNTEXT)},
          Case{cxbsNormal, true, false, Entry(42)}, Case{cxbsNormal, false, true, Entry(42)},
          Case{cxbsHot, false, false, Entry(42)}, Case{cxbsPressed, false, false, Entry(42)},
          Case{cxbsDisabled, true, true, Entry(53)}}) {
        const RadioPicture P(lfsOffice11, C.State, true, C.Focused, C.Highlighted);
        const RadioRings Rings(P);
        EXPECT_EQ(Rings.OuterUpper, C.Ring) << int(C.State) << C.Focused << C.Highlighted;
        EXPECT_EQ(Rings.OuterLower, C.Ring) << int(C.State) << C.Focused << C.Highlighted;
        EXPECT_EQ(Rings.InnerUpper, P.Face()) << int(C.State) << C.Focused << C.Highlighted;
        // A disabled dot is drawn in another colour, so only enabled states check for window text.
        if (C.State != cxbsDisabled) {
            EXPECT_EQ(P.Centre(), pg::GetSysColor(pg::COLOR_WINDOWTEXT)) << int(C.State);
        }
    }
}

TEST_F(LookAndFeelPainters, EachPainterDrawsTheRadioImagesOfItsStyle) {
    DistinctRadioColours();
    struct Case {
        // Images names the style whose images the painter must reproduce; the native painter is
        // paired with the standard ones.
        TcxLookAndFeelPainterClass Painter;
        TcxLookAndFeelStyle Images;
    };
    for (const Case& C : {Case{cxFlatLookAndFeelPainter(), lfsFlat},
                          Case{cxStandardLookAndFeelPainter(), lfsStandard},
                          Case{cxUltraFlatLookAndFeelPainter(), lfsUltraFlat},
                          Case{cxOffice11LookAndFeelPainter(), lfsOffice11},
                          Case{&TcxWinXPLookAndFeelPainter::Instance(), lfsStandard}}) {
        // Every pixel of the 15 x 15 surface is compared, margin included, so a painter that drew
        // outside the glyph would fail.
        for (const TcxButtonState State : {cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled}) {
            TestSurface Drawn(15, 15, pg::RGB(1, 2, 3));
            TcxCanvas Canvas(&Drawn.Canvas());
            C.Painter->DrawRadioButton(Canvas, 1, 1, State, true, false, pg::clDefault);
            const RadioPicture Want(C.Images, State, true);
            for (int Y = 0; Y < 15; ++Y)
                for (int X = 0; X < 15; ++X)
                    ASSERT_EQ(Drawn.At(X, Y), Want.Surface.At(X, Y))
                        << C.Painter->LookAndFeelStyle() << " state " << int(State) << " at " << X
                        << "," << Y;
        }
    }
}

// Pixels outside the ring are black in the images and only the mask keeps them off the screen:
// none shows, in any style or state.
TEST_F(LookAndFeelPainters, NoBlackPixelOfTheImagesShowsAroundARadioButton) {
    DistinctRadioColours();
    for (const TcxLookAndFeelStyle Style : {lfsFlat, lfsStandard, lfsUltraFlat, lfsOffice11})
        for (const TcxButtonState State : {cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled}) {
            const RadioPicture P(Style, State, true);
            std::string Black;
            for (int Y = 0; Y < 15; ++Y)
                for (int X = 0; X < 15; ++X)
                    if (P.Surface.At(X, Y) == pg::RGB(0, 0, 0))
                        Black += " (" + std::to_string(X - 1) + "," + std::to_string(Y - 1) + ")";
            EXPECT_EQ(Black, "") << "style " << int(Style) << " state " << int(State);
        }
}

TEST_F(LookAndFeelPainters, RadioOnASystemBrushColourFillsItsSquareInThatColour) {
    // A system-colour brush is drawn as that system colour's RGB value.
    const RadioPicture OnFace(lfsFlat, cxbsNormal, false, false, false, pg::clBtnFace);
    EXPECT_EQ(OnFace.Corner(), pg::GetSysColor(pg::COLOR_BTNFACE));
    EXPECT_EQ(OnFace.Surface.At(0, 0), pg::RGB(1, 2, 3));
    // (13, 7) lies just right of the 12-wide glyph, which shows the fill covers the glyph's square
    // and not the margin.
    EXPECT_EQ(OnFace.Surface.At(1 + 12, 1 + 6), pg::RGB(1, 2, 3));
}

// The notifier the unit made hears a change of the system colours after the Office-style palette
// has been worked out again, so an Office-style radio button is drawn in the new palette.
TEST_F(LookAndFeelPainters, AColourChangeReachesTheRadioImagesThroughTheUnitsNotifier) {
    // The visual style scheme is saved, switched off for the test, and put back at the end with
    // the palette recomputed.
    const pg::VisualStyleScheme Scheme = pg::GetVisualStyleScheme();
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::None);
    dxOffice11RefreshColors();
    const pg::COLORREF WindowBefore = RadioPicture(lfsStandard, cxbsNormal, false).Face();
    const TColor HotBefore = dxOffice11Palette(43), FocusedBefore = dxOffice11Palette(42);
    const int Indices[] = {pg::COLOR_WINDOW, pg::COLOR_HIGHLIGHT, pg::COLOR_BTNFACE};
    const pg::COLORREF Values[] = {pg::RGB(10, 200, 30), pg::RGB(30, 90, 220),
                                   pg::RGB(150, 60, 60)};
    pg::SetSysColors(3, Indices, Values);
    // The message goes to the unit's listener window, just as a system colour change would.
    platform::core::SendMessage(cxSystemPaletteChangedListenerHandle(),
                                platform::win::WM_SYSCOLORCHANGE, 0, 0);
    // At least one of the two palette entries must move, which shows the palette was recomputed
    // from the new colours.
    EXPECT_TRUE(dxOffice11Palette(43) != HotBefore || dxOffice11Palette(42) != FocusedBefore);
    const pg::COLORREF WindowAfter = RadioPicture(lfsStandard, cxbsNormal, false).Face();
    EXPECT_NE(WindowAfter, WindowBefore);
    EXPECT_EQ(WindowAfter, pg::RGB(10, 200, 30));
    EXPECT_EQ(RadioPicture(lfsOffice11, cxbsHot, false).Face(),
              pg::ColorToRGB(dxOffice11Palette(43)));
    EXPECT_EQ(RadioPicture(lfsOffice11, cxbsNormal, false, true).OuterRing(),
              pg::ColorToRGB(dxOffice11Palette(42)));
    pg::SetVisualStyleScheme(Scheme);
    dxOffice11RefreshColors();
}

// A control hears of a colour change after the shared images: what it repaints in answer is
// drawn in the new colours.
TEST_F(LookAndFeelPainters, AControlRepaintingOnAColourChangeDrawsTheNewRadioImages) {
    // Taken before the notifier exists, so it holds the old window colour.
    const pg::COLORREF Before = RadioPicture(lfsStandard, cxbsNormal, false).Face();
    TcxSystemPaletteChangedNotifier Control(false);
    pg::COLORREF Repainted = Before;
    // The callback draws as a control repainting would. It sees green only if the shared images
    // were rebuilt before it ran.
    Control.OnSystemPaletteChanged = [&] {
        Repainted = RadioPicture(lfsStandard, cxbsNormal, false).Face();
    };
    const int Index = pg::COLOR_WINDOW;
    const pg::COLORREF Green = pg::RGB(20, 180, 40);
    pg::SetSysColors(1, &Index, &Green);
    platform::core::SendMessage(cxSystemPaletteChangedListenerHandle(),
                                platform::win::WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_NE(Repainted, Before);
    EXPECT_EQ(Repainted, pg::RGB(20, 180, 40));
}

// ---- The unit ----

TEST_F(LookAndFeelPainters, InstallsTheLookupOfTheFourKindsAndTheNativePainter) {
    // Every kind maps to its own painter, the native painter is the XP one, and the lookup finds
    // no painter by name.
    const auto& Lookup = cxLookAndFeelPainterLookup();
    ASSERT_TRUE(Lookup.PainterByKind);
    EXPECT_EQ(Lookup.PainterByKind(lfFlat), cxFlatLookAndFeelPainter());
    EXPECT_EQ(Lookup.PainterByKind(lfStandard), cxStandardLookAndFeelPainter());
    EXPECT_EQ(Lookup.PainterByKind(lfUltraFlat), cxUltraFlatLookAndFeelPainter());
    EXPECT_EQ(Lookup.PainterByKind(lfOffice11), cxOffice11LookAndFeelPainter());
    EXPECT_EQ(Lookup.NativePainter(), &TcxWinXPLookAndFeelPainter::Instance());
    TcxLookAndFeelPainterClass Found = nullptr;
    EXPECT_FALSE(Lookup.PainterByName("Anything", Found));
    // The image table points at the fixture unit's own indicator list.
    EXPECT_EQ(cxLookAndFeelPainterImages().IndicatorImages, &FUnit.IndicatorImages());
    EXPECT_EQ(FUnit.IndicatorImages().Count(), 6);
    EXPECT_EQ(cxLookAndFeelPainterImages().CheckButtonSize.cx, 13);
    EXPECT_EQ(cxLookAndFeelPainterImages().CheckButtonSize.cy, 13);
}

TEST(LookAndFeelPaintersUnit, ShutDownPutsBackWhatWasInForceAndFreesTheRadioImages) {
    ClassicColors Colors;
    // Records whether a lookup was in force before the unit, so the test can check it comes back
    // once the unit is gone.
    const bool HadLookup = static_cast<bool>(cxLookAndFeelPainterLookup().PainterByKind);
    {
        // While it is alive, this unit is the one that cxLookAndFeelPaintersUnit returns.
        TcxLookAndFeelPaintersUnit Unit;
        EXPECT_EQ(&cxLookAndFeelPaintersUnit(), &Unit);
        cxStandardLookAndFeelPainter()->RadioButtonSize();
        EXPECT_TRUE(cxRadioButtonImageListExists());
    }
    // Leaving the scope destroys the unit, which must free the images that were built while it was
    // alive.
    EXPECT_FALSE(cxRadioButtonImageListExists());
    EXPECT_EQ(static_cast<bool>(cxLookAndFeelPainterLookup().PainterByKind), HadLookup);
}

// In a fresh process, so that the unit's start-up is what first reads the visual style, with a
// palette listener already alive: the reading must not pass for a change of colours that
// reaches the theme manager while it is being built.
TEST(LookAndFeelPaintersUnit, StartsWhileAPaletteListenerIsAliveAndTheStyleIsUnread) {
    // The threadsafe style runs the test binary again in the child process, so the child starts
    // with statics that no earlier test has touched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ClassicColors Colors;
            TSystemPaletteChangedNotifier Listener;
            { TcxLookAndFeelPaintersUnit Unit; }
            // Straight out: the process's statics are not ours to tear down here.
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ExtendedStylePainters, FindsByNameIgnoringCaseAndListsListenersOnce) {
    // Names are matched without regard to case, and a second registration under the same name does
    // not replace the first.
    TcxExtendedStylePainters Painters;
    Painters.Register("Lilac", cxFlatLookAndFeelPainter());
    Painters.Register("lilac", cxStandardLookAndFeelPainter());
    TcxLookAndFeelPainterClass Painter = nullptr;
    ASSERT_TRUE(Painters.GetPainterByName("LILAC", Painter));
    EXPECT_EQ(Painter, cxFlatLookAndFeelPainter()); // the first of that name
    // A prefix of a registered name is not a match.
    EXPECT_FALSE(Painters.GetPainterByName("Lila", Painter));
    // Distinct pointer values that tell the listeners apart.
    auto* A = reinterpret_cast<TcxLookAndFeel*>(0x10);
    auto* B = reinterpret_cast<TcxLookAndFeel*>(0x20);
    Painters.AddListener(A);
    // Adding A twice leaves one entry, and removing a pointer that was never added changes
    // nothing.
    Painters.AddListener(A);
    Painters.AddListener(B);
    Painters.RemoveListener(reinterpret_cast<TcxLookAndFeel*>(0x30));
    EXPECT_EQ(Painters.Listeners(), (std::vector<TcxLookAndFeel*>{A, B}));
    Painters.RemoveListener(A);
    EXPECT_EQ(Painters.Listeners(), (std::vector<TcxLookAndFeel*>{B}));
}

TEST_F(LookAndFeelPainters, HalftoneBitmapsAreCheckersOfTheirTwoColours) {
    // BitmapSurface gives the pixels behind each of the unit's two halftone bitmaps.
    const pg::Surface& First = *pg::BitmapSurface(FUnit.HalftoneBitmap(0));
    const pg::Surface& Second = *pg::BitmapSurface(FUnit.HalftoneBitmap(1));
    const auto At = [](const pg::Surface& S, int X, int Y) {
        // The top byte is masked off before the pixel is read as a colour.
        return pg::PixelToColor(S.Pixel(X, Y) & 0xFFFFFF);
    };
    // Bitmap 0 holds button face where X + Y is even and button highlight where it is odd. Bitmap
    // 1 holds black and 3D dark shadow on the same pattern: (7, 7) sums to 14 and (6, 7) to 13.
    EXPECT_EQ(At(First, 0, 0), pg::GetSysColor(pg::COLOR_BTNFACE));
    EXPECT_EQ(At(First, 3, 5), pg::GetSysColor(pg::COLOR_BTNFACE));
    EXPECT_EQ(At(First, 1, 0), pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(Second, 7, 7), 0u);
    EXPECT_EQ(At(Second, 6, 7), pg::GetSysColor(pg::COLOR_3DDKSHADOW));
}

TEST_F(LookAndFeelPainters, ScrollBarTracksAreFilledWithTheUnitsHalftoneBitmaps) {
    const auto& Painter = TcxStandardLookAndFeelPainter::Instance();
    // A 4 x 2 surface; only its left 2 x 2 pixels are sampled, which is enough to see the checker.
    TestSurface S(4, 2);
    TcxCanvas Canvas(&S.Canvas());
    const auto Track = [&](TcxButtonState State) {
        // Page-down is a track part, so it is filled from a halftone bitmap.
        Painter.DrawScrollBarPart(Canvas, false, {0, 0, 4, 2}, sbpPageDown, State);
        return std::vector<pg::COLORREF>{S.At(0, 0), S.At(1, 0), S.At(0, 1), S.At(1, 1)};
    };
    const pg::COLORREF Face = pg::GetSysColor(pg::COLOR_BTNFACE);
    const pg::COLORREF Light = pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT);
    const pg::COLORREF Dark = pg::GetSysColor(pg::COLOR_3DDKSHADOW);
    // Normal uses bitmap 0 and pressed uses bitmap 1, with the same parities as the halftone test.
    EXPECT_EQ(Track(cxbsNormal), (std::vector<pg::COLORREF>{Face, Light, Light, Face}));
    EXPECT_EQ(Track(cxbsPressed), (std::vector<pg::COLORREF>{0, Dark, Dark, 0}));
    // A new face colour shows once the bitmaps are rebuilt (the scroll bar asks for that).
    const int Index = pg::COLOR_BTNFACE;
    const pg::COLORREF Red = pg::RGB(255, 0, 0);
    pg::SetSysColors(1, &Index, &Red);
    // The bitmaps keep the colours they were built with, so the old face stays until they are
    // rebuilt.
    EXPECT_EQ(Track(cxbsNormal)[0], Face);
    FUnit.RebuildHalftoneBitmaps();
    EXPECT_EQ(Track(cxbsNormal)[0], Red);
}

// ---- The native painter without a visual style ----

TEST(NativePainter, NoThemeClassOpensWithOurVisualStyles) {
    // No theme class opens with these visual styles, so the tests below run the native painter
    // with no theme.
    EXPECT_EQ(OpenTheme(tcButton), NullTheme);
    EXPECT_EQ(OpenTheme(tcComboBox), NullTheme);
}

TEST_F(LookAndFeelPainters, NativeColourQueriesAnswerTheStandardColours) {
    const TcxCustomLookAndFeelPainter& Native = TcxWinXPLookAndFeelPainter::Instance();
    const TcxCustomLookAndFeelPainter& Standard = *cxStandardLookAndFeelPainter();
    EXPECT_EQ(Native.DefaultEditorBorderColor(), Standard.DefaultEditorBorderColor());
    // Each query is made for every state from default to disabled by counting through the
    // enumerators, which assumes they are consecutive.
    for (int S = cxbsDefault; S <= cxbsDisabled; ++S) {
        const auto State = static_cast<TcxButtonState>(S);
        EXPECT_EQ(Native.ButtonColor(State), Standard.ButtonColor(State)) << S;
        EXPECT_EQ(Native.ButtonSymbolColor(State), Standard.ButtonSymbolColor(State)) << S;
        EXPECT_EQ(Native.ButtonSymbolColor(State, pg::clRed),
                  Standard.ButtonSymbolColor(State, pg::clRed))
            << S;
    }
    // The native painter still reports its own style, and its info colour is a fixed value.
    EXPECT_EQ(Native.LookAndFeelStyle(), lfsNative);
    EXPECT_EQ(Native.DefaultInfoColor(), static_cast<TColor>(0xD5FFFF));
}

TEST_F(LookAndFeelPainters, NativeMetricsFallBackToTheStandardOnes) {
    const TcxCustomLookAndFeelPainter& Native = TcxWinXPLookAndFeelPainter::Instance();
    const TcxCustomLookAndFeelPainter& Standard = *cxStandardLookAndFeelPainter();
    EXPECT_EQ(Native.BorderSize(), Standard.BorderSize());
    EXPECT_EQ(Native.ButtonBorderSize(), Standard.ButtonBorderSize());
    EXPECT_EQ(Native.ButtonBorderSizes(3, 1), Standard.ButtonBorderSizes(3, 1));
    EXPECT_EQ(Native.AdjustButtonRect({0, 0, 60, 20}, 3, 1),
              Standard.AdjustButtonRect({0, 0, 60, 20}, 3, 1));
    EXPECT_EQ(Native.CheckBorderSize(), Standard.CheckBorderSize());
    EXPECT_EQ(Native.CheckButtonSize(), Standard.CheckButtonSize());
    EXPECT_EQ(Native.RadioButtonSize(), Standard.RadioButtonSize());
    EXPECT_EQ(Native.ExpandButtonSize(), Standard.ExpandButtonSize());
    EXPECT_EQ(Native.SmallExpandButtonSize(), Standard.SmallExpandButtonSize());
    EXPECT_EQ(Native.GroupExpandButtonSize(), Standard.GroupExpandButtonSize());
    EXPECT_EQ(Native.HeaderBorderSize(), Standard.HeaderBorderSize());
    EXPECT_EQ(Native.BandBorderSize(), Standard.BandBorderSize());
    EXPECT_EQ(Native.BandCellBorderSize(), Standard.BandCellBorderSize());
    EXPECT_EQ(Native.BandCellOffset(), Standard.BandCellOffset());
    EXPECT_EQ(Native.PanelCheckButtonSize(), Standard.PanelCheckButtonSize());
    EXPECT_EQ(Native.PanelCloseButtonSize(), Standard.PanelCloseButtonSize());
    EXPECT_EQ(Native.TabBorderSize(true), Standard.TabBorderSize(true));
    EXPECT_EQ(Native.TabOffset(), Standard.TabOffset());
    EXPECT_EQ(Native.PopupBorderSizes(), Standard.PopupBorderSizes());
    // The minimal thumb size is checked against the literal 8 and not against the standard
    // painter.
    EXPECT_EQ(Native.ScrollBarMinimalThumbSize(true), 8);
}

using TPaint = std::function<void(const TcxCustomLookAndFeelPainter& P, TcxCanvas& C)>;

// A named drawing operation that the comparison test runs once on each painter.
struct PaintCase {
    std::string Name;
    TPaint Paint;
};

// Builds one case for each drawing call and each button state, enumerating arrow directions and
// scroll-bar parts as well. S % 2 switches boolean arguments from one state to the next.
std::vector<PaintCase> FallbackOperations() {
    std::vector<PaintCase> Cases;
    // Every drawing fits the 34 x 26 surfaces the cases run on.
    const TRect R{2, 3, 32, 23};
    // Static, so that it outlives this function: the lambdas refer to it directly, since a static
    // is not captured by [=].
    static const TFont Font;
    for (int S = cxbsDefault; S <= cxbsDisabled; ++S) {
        const auto State = static_cast<TcxButtonState>(S);
        const std::string N = std::to_string(S);
        Cases.push_back(
            {"DrawButton" + N, [=](auto& P, auto& C) { P.DrawButton(C, R, "&Ok", State); }});
        for (int D = adUp; D <= adRight; ++D)
            Cases.push_back(
                {"DrawButtonArrow" + N + "_" + std::to_string(D), [=](auto& P, auto& C) {
                     P.DrawButtonArrow(C, R, true, static_cast<TcxArrowDirection>(D), State);
                 }});
        Cases.push_back(
            {"DrawArrowBorder" + N, [=](auto& P, auto& C) { P.DrawArrowBorder(C, R, State); }});
        Cases.push_back({"DrawCheck" + N, [=](auto& P, auto& C) {
                             P.DrawCheck(C, {4, 4, 17, 17}, State, true, pg::clWindow);
                             P.DrawCheckBorder(C, {3, 3, 18, 18}, State);
                         }});
        Cases.push_back({"DrawRadioButton" + N, [=](auto& P, auto& C) {
                             P.DrawRadioButton(C, 4, 4, State, true, false, pg::clDefault);
                         }});
        Cases.push_back({"DrawGroupExpandButton" + N, [=](auto& P, auto& C) {
                             P.DrawGroupExpandButton(C, R, S % 2 == 0, State);
                         }});
        Cases.push_back({"DrawHeader" + N, [=](auto& P, auto& C) {
                             P.DrawHeader(C, R, R, 0, cxBordersAll, State,
                                          platform::forms::taLeftJustify, vaCenter, false, false,
                                          "Name", Font, pg::clBtnText, pg::clBtnFace, nullptr);
                         }});
        Cases.push_back({"DrawHeaderControlSection" + N, [=](auto& P, auto& C) {
                             P.DrawHeaderControlSection(C, R, R, State, platform::forms::taCenter,
                                                        vaCenter, false, false, "Name", Font,
                                                        pg::clBtnText, pg::clBtnFace, nullptr);
                         }});
        Cases.push_back({"DrawPanelCloseButton" + N,
                         [=](auto& P, auto& C) { P.DrawPanelCloseButton(C, R, State); }});
        Cases.push_back({"DrawPanelDropDownButton" + N,
                         [=](auto& P, auto& C) { P.DrawPanelDropDownButton(C, R, State, true); }});
        Cases.push_back({"DrawTab" + N, [=](auto& P, auto& C) {
                             P.DrawTab(C, R, cxBordersAll, "Tab", State, false, Font, pg::clBtnText,
                                       pg::clBtnFace);
                             P.DrawTabBorder(C, R, 0, cxBordersAll, State);
                             P.DrawTabButton(C, R, {26, 3, 32, 23}, 0, State);
                         }});
        Cases.push_back(
            {"DrawToolButton" + N, [=](auto& P, auto& C) { P.DrawToolButton(C, R, State); }});
        for (int Part = sbpLineUp; Part <= sbpPageDown; ++Part)
            Cases.push_back(
                {"DrawScrollBarPart" + N + "_" + std::to_string(Part), [=](auto& P, auto& C) {
                     P.DrawScrollBarPart(C, S % 2 == 0, R, static_cast<TcxScrollBarPart>(Part),
                                         State);
                 }});
    }
    Cases.push_back({"DrawBorder", [=](auto& P, auto& C) { P.DrawBorder(C, R); }});
    Cases.push_back({"DrawExpandButton", [=](auto& P, auto& C) {
                         P.DrawExpandButton(C, {4, 4, 13, 13}, true);
                         P.DrawExpandButton(C, {16, 4, 25, 13}, false);
                     }});
    Cases.push_back({"DrawSmallExpandButton", [=](auto& P, auto& C) {
                         P.DrawSmallExpandButton(C, {4, 4, 13, 13}, false, pg::clBtnShadow);
                     }});
    Cases.push_back({"DrawBandCell", [=](auto& P, auto& C) {
                         P.DrawBandCell(C, R, platform::forms::taLeftJustify, vaTop, true,
                                        "Band cell", Font, pg::clBtnText, pg::clWindow, nullptr);
                         P.DrawBandBorder(C, {0, 0, 34, 26});
                     }});
    Cases.push_back(
        {"DrawTabsBody", [=](auto& P, auto& C) { P.DrawTabsBody(C, R, 0, cxBordersAll); }});
    Cases.push_back({"DrawSizeGrip", [=](auto& P, auto& C) { P.DrawSizeGrip(C, R, pg::clRed); }});
    Cases.push_back({"DrawIndicatorMarkCell", [=](auto& P, auto& C) {
                         P.DrawIndicatorMarkCell(C, R, 0, pg::clBtnFace, nullptr, false, 3);
                     }});
    Cases.push_back({"DrawProgressChunk", [=](auto& P, auto& C) {
                         P.DrawProgressChunk(C, R, true, {}, {4, 5, 15, 21});
                     }});
    Cases.push_back({"DrawPopupBorder",
                     [=](auto& P, auto& C) { P.DrawPopupBorder(C, R, true, pg::clWindow); }});
    return Cases;
}

TEST_F(LookAndFeelPainters, NativeDrawsLikeStandardPixelForPixelWithoutATheme) {
    for (const PaintCase& Case : FallbackOperations()) {
        // Fresh surfaces for each case, so no earlier drawing carries over.
        TestSurface Native(34, 26), Standard(34, 26);
        {
            TcxCanvas C(&Native.Canvas());
            Case.Paint(TcxWinXPLookAndFeelPainter::Instance(), C);
        }
        {
            TcxCanvas C(&Standard.Canvas());
            Case.Paint(*cxStandardLookAndFeelPainter(), C);
        }
        // Counts the differing pixels, so a failure reports the case name and how many pixels
        // differed.
        int Differences = 0;
        for (int Y = 0; Y < 26; ++Y)
            for (int X = 0; X < 34; ++X)
                Differences += Native.At(X, Y) != Standard.At(X, Y);
        EXPECT_EQ(Differences, 0) << Case.Name;
    }
}

} // namespace
} // namespace toolkit::base
