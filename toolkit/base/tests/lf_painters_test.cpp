// The standard, flat, ultra-flat and Office-style painters drawn on our own surfaces: buttons in
// every state, and what each style overrides.

#include "toolkit/base/tests/cx_test_surface.h"

#include "toolkit/base/cx_canvas.h"
#include "toolkit/base/cx_graphics.h"
#include "toolkit/base/cx_lf_painter_flat.h"
#include "toolkit/base/cx_lf_painter_office11.h"
#include "toolkit/base/cx_lf_painter_standard.h"
#include "toolkit/base/office11.h"

#include "platform/forms/controls.h"
#include "platform/gdi/visual_styles.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::base {
namespace {

namespace pg = platform::gdi;
using pg::COLORREF;
using pg::RGB;
using testing_support::ClassicColors;
using testing_support::TestSurface;

// The states in the order the picture test at the end draws them, one column each.
constexpr TcxButtonState AllStates[] = {cxbsDefault, cxbsNormal, cxbsHot, cxbsPressed,
                                        cxbsDisabled};

// The Office-style painter draws with the blue scheme's palette.
class BlueScheme {
public:
    // The scheme is set before the palette is refreshed and initialised, so the palette entries
    // come from the blue scheme. The destructor releases them when the test ends.
    BlueScheme() {
        pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
        dxOffice11RefreshColors();
        dxOffice11InitColors();
    }
    ~BlueScheme() { dxOffice11ReleaseColors(); }
};

// Turns a TColor, including system colours, into the RGB value a surface pixel holds, so
// expectations compare like with like.
COLORREF Resolved(TColor Color) {
    return pg::ColorToRGB(Color);
}

// Pixels sampled from the outside in: the corner, the next two rings, the face's middle and
// the far corner.
struct ButtonSample {
    // The state drawn, then the colours expected at the six points SampleButton reads, in the same
    // order.
    TcxButtonState State;
    COLORREF Corner, Ring1, Ring2, Middle, FarCorner, FarRing1;
};

// Draws a 30 x 20 button with no caption. It reads the three outer rings from the top-left corner
// ((0, 0), (1, 1), (2, 2)), the middle of the face, the bottom-right corner and the pixel just
// inside it.
std::vector<COLORREF> SampleButton(TcxLookAndFeelPainterClass Painter, TcxButtonState State) {
    TestSurface S(30, 20);
    TcxCanvas Canvas(&S.Canvas());
    Painter->DrawButton(Canvas, {0, 0, 30, 20}, "", State);
    return {S.At(0, 0), S.At(1, 1), S.At(2, 2), S.At(15, 10), S.At(29, 19), S.At(28, 18)};
}

// Each row gets a fresh surface, and a failure names the state by its number.
void ExpectButtons(TcxLookAndFeelPainterClass Painter, const std::vector<ButtonSample>& Table) {
    for (const ButtonSample& Row : Table) {
        std::vector<COLORREF> Want = {Row.Corner, Row.Ring1,     Row.Ring2,
                                      Row.Middle, Row.FarCorner, Row.FarRing1};
        EXPECT_EQ(SampleButton(Painter, Row.State), Want) << "state " << int(Row.State);
    }
}

// The resolved colours the classic painters are expected to use while ClassicColors is held.
constexpr COLORREF Black = RGB(0, 0, 0), White = RGB(255, 255, 255), Face = RGB(212, 208, 200),
                   Shadow = RGB(128, 128, 128), DkShadow = RGB(64, 64, 64),
                   Highlight = RGB(10, 36, 106);

TEST(StandardPainter, ButtonsInEveryState) {
    // ClassicColors is held for the whole test, as in the other classic painter tests, so the
    // system colours resolve to the constants above.
    ClassicColors Classic;
    ExpectButtons(&TcxStandardLookAndFeelPainter::Instance(),
                  {
                      // Default: a black frame, then the raised rings.
                      {cxbsDefault, Black, White, Face, Face, Black, DkShadow},
                      {cxbsNormal, White, Face, Face, Face, DkShadow, Shadow},
                      // Hot is drawn as normal.
                      {cxbsHot, White, Face, Face, Face, DkShadow, Shadow},
                      // Pressed: black, then one shadow ring.
                      {cxbsPressed, Black, Shadow, Face, Face, Black, Shadow},
                      {cxbsDisabled, White, Face, Face, Face, DkShadow, Shadow},
                  });
}

TEST(FlatPainter, ButtonsInEveryState) {
    ClassicColors Classic;
    ExpectButtons(&TcxFlatLookAndFeelPainter::Instance(),
                  {
                      // Default: a black frame and a single raised ring.
                      {cxbsDefault, Black, White, Face, Face, Black, Shadow},
                      {cxbsNormal, White, Face, Face, Face, Shadow, Face},
                      {cxbsHot, White, Face, Face, Face, Shadow, Face},
                      // Pressed: the ring sunken.
                      {cxbsPressed, Shadow, Face, Face, Face, White, Face},
                      {cxbsDisabled, White, Face, Face, Face, Shadow, Face},
                  });
}

TEST(UltraFlatPainter, ButtonsInEveryState) {
    ClassicColors Classic;
    const COLORREF Hot = Resolved(cxGetHotLightColor());
    const COLORREF Pressed = Resolved(cxGetPressedLightColor());
    // The blends of the classic highlight and window colours.
    EXPECT_EQ(Hot, RGB(183, 191, 212));
    EXPECT_EQ(Pressed, RGB(136, 147, 177));
    // Hot and pressed frame the button in the highlight colour and fill every inner sample with
    // their blend; disabled frames it in shadow.
    ExpectButtons(&TcxUltraFlatLookAndFeelPainter::Instance(),
                  {
                      // Default: two frames in the window-frame colour.
                      {cxbsDefault, Black, Black, Face, Face, Black, Black},
                      {cxbsNormal, Black, Face, Face, Face, Black, Face},
                      {cxbsHot, Highlight, Hot, Hot, Hot, Highlight, Hot},
                      {cxbsPressed, Highlight, Pressed, Pressed, Pressed, Highlight, Pressed},
                      {cxbsDisabled, Shadow, Face, Face, Face, Shadow, Face},
                  });
}

TEST(Office11Painter, ButtonsInEveryStateInTheBlueScheme) {
    BlueScheme Blue;
    // Entries 1, 42, 43, 45 and 53 of the blue palette; disabled is clBtnFace of the desktop.
    const COLORREF Entry1 = RGB(158, 190, 245), Entry42 = RGB(0, 0, 128),
                   Entry43 = RGB(255, 244, 204), Entry45 = RGB(255, 211, 142),
                   Entry53 = RGB(141, 141, 141), XPFace = RGB(236, 233, 216);
    // The palette is checked first, so that a wrong scheme stops the test before the table reports
    // a mismatch on every row.
    ASSERT_EQ(Resolved(dxOffice11Palette(1)), Entry1);
    ExpectButtons(&TcxOffice11LookAndFeelPainter::Instance(),
                  {
                      {cxbsDefault, Black, Black, Entry1, Entry1, Black, Black},
                      {cxbsNormal, Black, Entry1, Entry1, Entry1, Black, Entry1},
                      {cxbsHot, Entry42, Entry43, Entry43, Entry43, Entry42, Entry43},
                      {cxbsPressed, Entry42, Entry45, Entry45, Entry45, Entry42, Entry45},
                      {cxbsDisabled, Entry53, XPFace, XPFace, XPFace, Entry53, XPFace},
                  });
}

// Every pixel of a surface, for comparing two drawings.
std::vector<COLORREF> AllPixels(const TestSurface& S) {
    // Row by row, top to bottom and each row left to right, so two surfaces of the same size
    // compare pixel for pixel.
    std::vector<COLORREF> Pixels;
    for (int Y = 0; Y < S.Pixels().Height(); ++Y)
        for (int X = 0; X < S.Pixels().Width(); ++X)
            Pixels.push_back(S.At(X, Y));
    return Pixels;
}

// Each call gets a fresh surface, so two drawings compared this way start from the same
// background.
template <typename Draw> std::vector<COLORREF> Drawn(int Width, int Height, Draw&& DrawIt) {
    TestSurface S(Width, Height);
    TcxCanvas Canvas(&S.Canvas());
    DrawIt(Canvas);
    return AllPixels(S);
}

TEST(StandardPainter, BorderIsTwoPixelsSunken) {
    ClassicColors Classic;
    TestSurface S(10, 10);
    TcxCanvas Canvas(&S.Canvas());
    TcxStandardLookAndFeelPainter::Instance().DrawBorder(Canvas, {0, 0, 10, 10});
    // The outer ring is shadow at the top-left and white at the bottom-right, and the inner ring
    // is dark shadow and face.
    EXPECT_EQ(S.At(0, 0), Shadow);
    EXPECT_EQ(S.At(9, 9), White);
    EXPECT_EQ(S.At(1, 1), DkShadow);
    EXPECT_EQ(S.At(8, 8), Face);
    // The pixel inside both rings is left as it was, which matches the border size of 2. RGB(1, 2,
    // 3) is the colour these tests read for a pixel nothing drew.
    EXPECT_EQ(S.At(2, 2), RGB(1, 2, 3));
    EXPECT_EQ(TcxStandardLookAndFeelPainter::Instance().BorderSize(), 2);
}

// A popup border closes two sides only: what it leaves is framed and filled on past the open
// sides (one pixel per line pair), so that no frame shows inside the rectangle there.
TEST(PopupBorder, TheRestRunsPastTheOpenSides) {
    ClassicColors Classic;
    const COLORREF Fill = Resolved(pg::clYellow);
    const struct {
        const char* Name;
        const TcxCustomLookAndFeelPainter* Painter;
        // Pairs is how many line pairs each painter's border has, and so how far past an open side
        // the rest reaches.
        int Pairs;
    } Painters[] = {{"Standard", &TcxStandardLookAndFeelPainter::Instance(), 2},
                    {"Flat", &TcxFlatLookAndFeelPainter::Instance(), 1},
                    {"UltraFlat", &TcxUltraFlatLookAndFeelPainter::Instance(), 1}};
    for (const auto& P : Painters)
        for (const bool SideFlag : {true, false}) {
            // A black ground, so any pixel the painter touched shows.
            TestSurface S(30, 30, RGB(0, 0, 0));
            TcxCanvas Canvas(&S.Canvas());
            P.Painter->DrawPopupBorder(Canvas, {5, 5, 25, 25}, SideFlag, pg::clYellow);
            // Across the open side, in the middle of the lined sides' span: the rest's frame
            // lies outside, the fill starts right inside.
            const auto At = [&](int Across) {
                // With SideFlag the open side is sampled along row 15 across x; otherwise along
                // column 15 across y.
                return SideFlag ? S.At(Across, 15) : S.At(15, Across);
            };
            // Trace for Standard with 2 pairs: Frame is 3, so pixel 2 is still black ground, pixel
            // 3 is the rest's frame and pixel 4 is already yellow fill, all outside the rectangle
            // that starts at 5.
            const int Frame = 5 - P.Pairs;
            EXPECT_EQ(At(Frame - 1), RGB(0, 0, 0)) << P.Name << " " << SideFlag;
            EXPECT_NE(At(Frame), RGB(0, 0, 0)) << P.Name << " " << SideFlag;
            EXPECT_EQ(At(Frame + 1), Fill) << P.Name << " " << SideFlag;
            // The lined side itself is no fill.
            EXPECT_NE(SideFlag ? S.At(15, 5) : S.At(5, 15), Fill) << P.Name << " " << SideFlag;
        }
}

// A header cell is a raised edge whose corners blend into the cells beside it: by its left
// neighbour the left column's second and last-but-one pixels are face, by its right neighbour
// the right column's top pixel is highlight and the two below and above the ends are face.
TEST(StandardPainter, AHeaderBorderBlendsItsCornersIntoItsNeighbours) {
    ClassicColors Classic;
    const auto& Painter = TcxStandardLookAndFeelPainter::Instance();
    const struct {
        // Neighbors is the mask of adjacent cells, and the two strings are the expected colours of
        // columns 0 and 9, top to bottom.
        TcxNeighbors Neighbors;
        const char* LeftColumn;
        const char* RightColumn;
    } Cases[] = {
        {0, "hhhhhhhs", "ssssssss"},
        {cxNeighbor(nLeft), "hfhhhhfs", "ssssssss"},
        {cxNeighbor(nRight), "hhhhhhhs", "hfssssfs"},
        {cxNeighbor(nLeft) | cxNeighbor(nRight), "hfhhhhfs", "hfssssfs"},
    };
    for (const auto& C : Cases) {
        TestSurface S(10, 8);
        TcxCanvas Canvas(&S.Canvas());
        // A 10 x 8 cell, so column 9 is the right side and there are 8 rows per string.
        Painter.DrawHeaderBorder(Canvas, {0, 0, 10, 8}, C.Neighbors, cxBordersAll);
        std::string Left, Right;
        for (int Y = 0; Y < 8; ++Y) {
            const auto Letter = [](COLORREF Color) {
                // Any colour other than these three shows as '?', so a stray colour fails the
                // comparison.
                return Color == White ? 'h' : Color == Shadow ? 's' : Color == Face ? 'f' : '?';
            };
            Left += Letter(S.At(0, Y));
            Right += Letter(S.At(9, Y));
        }
        EXPECT_EQ(Left, C.LeftColumn) << int(C.Neighbors);
        EXPECT_EQ(Right, C.RightColumn) << int(C.Neighbors);
    }
    // HeaderHeight(13) gives 19.
    EXPECT_EQ(Painter.HeaderHeight(13), 19);
}

TEST(StandardPainter, ScrollBarHotIsNormalAndADisabledThumbIsNotDrawn) {
    ClassicColors Classic;
    const auto& Painter = TcxStandardLookAndFeelPainter::Instance();
    const TRect R{0, 0, 17, 17};
    // For each of these four parts, hot is pixel-identical to normal; the failure message names
    // the part.
    for (TcxScrollBarPart Part : {sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageUp})
        EXPECT_EQ(
            Drawn(17, 17,
                  [&](TcxCanvas& C) { Painter.DrawScrollBarPart(C, false, R, Part, cxbsHot); }),
            Drawn(17, 17,
                  [&](TcxCanvas& C) { Painter.DrawScrollBarPart(C, false, R, Part, cxbsNormal); }))
            << "part " << Part;
    TestSurface S(17, 17);
    TcxCanvas Canvas(&S.Canvas());
    Painter.DrawScrollBarPart(Canvas, false, R, sbpThumbnail, cxbsDisabled);
    // A disabled thumb leaves all 17 x 17 = 289 pixels untouched.
    EXPECT_EQ(AllPixels(S), std::vector<COLORREF>(17 * 17, RGB(1, 2, 3)));
    // A track is the checker: face and highlight, or black and dark shadow when pressed.
    Painter.DrawScrollBarPart(Canvas, false, R, sbpPageDown, cxbsNormal);
    // Sampled on the same surface: the page-down track alternates face and highlight along the top
    // row, and turns black and dark shadow when pressed.
    EXPECT_EQ(S.At(0, 0), Face);
    EXPECT_EQ(S.At(1, 0), White);
    Painter.DrawScrollBarPart(Canvas, false, R, sbpPageDown, cxbsPressed);
    EXPECT_EQ(S.At(0, 0), Black);
    EXPECT_EQ(S.At(1, 0), DkShadow);
}

TEST(StandardPainter, ExpandButtonIsTakenOutOfTheClipRegion) {
    ClassicColors Classic;
    TestSurface S(20, 20);
    TcxCanvas Canvas(&S.Canvas());
    TcxStandardLookAndFeelPainter::Instance().DrawExpandButton(Canvas, {2, 2, 14, 14}, false);
    // The fill after the button reaches (0, 0) but not the button, which shows that the button was
    // taken out of the clip region.
    Canvas.FillRect({0, 0, 20, 20}, pg::clRed);
    EXPECT_EQ(S.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(S.At(2, 2), White);
    // The plus in button text over the face: its centre and the end of its bars.
    EXPECT_EQ(S.At(7, 7), Black);
    EXPECT_EQ(S.At(5, 7), Black);
    EXPECT_EQ(S.At(7, 5), Black);
    EXPECT_EQ(S.At(4, 7), Face);
    EXPECT_EQ(S.At(5, 5), Face);
}

TEST(StandardPainter, GroupExpandButtonIsTheFlatOne) {
    ClassicColors Classic;
    // The standard painter's group expand button matches the flat painter's pixel for pixel,
    // collapsed and expanded.
    for (bool Expanded : {false, true})
        EXPECT_EQ(Drawn(20, 20,
                        [&](TcxCanvas& C) {
                            TcxStandardLookAndFeelPainter::Instance().DrawGroupExpandButton(
                                C, {0, 0, 20, 20}, Expanded, cxbsNormal);
                        }),
                  Drawn(20, 20, [&](TcxCanvas& C) {
                      TcxFlatLookAndFeelPainter::Instance().DrawGroupExpandButton(
                          C, {0, 0, 20, 20}, Expanded, cxbsNormal);
                  }));
}

TEST(FlatPainter, CheckBoxBorderIsOneSunkenEdgeAndAFrameInTheBoxColour) {
    ClassicColors Classic;
    TestSurface S(13, 13);
    TcxCanvas Canvas(&S.Canvas());
    const auto& Painter = TcxFlatLookAndFeelPainter::Instance();
    // The outer ring is a single sunken edge: shadow top-left, white bottom-right.
    Painter.DrawCheckButton(Canvas, {0, 0, 13, 13}, cxbsPressed, false);
    EXPECT_EQ(S.At(0, 0), Shadow);
    EXPECT_EQ(S.At(12, 12), White);
    // Pressed boxes are button face, frame and inside.
    EXPECT_EQ(S.At(1, 1), Face);
    EXPECT_EQ(S.At(6, 6), Face);
    // Normal and checked, drawn over the pressed box on the same surface: the frame turns white.
    Painter.DrawCheckButton(Canvas, {0, 0, 13, 13}, cxbsNormal, true);
    EXPECT_EQ(S.At(1, 1), White);
    int Marks = 0;
    // Counts black pixels in the 9 x 9 inside; more than 10 shows a check mark was drawn and not a
    // dot or nothing.
    for (int Y = 2; Y < 11; ++Y)
        for (int X = 2; X < 11; ++X)
            Marks += S.At(X, Y) == Black;
    EXPECT_GT(Marks, 10);
}

TEST(FlatPainter, ScrollBarArrowSitsInsideTheButtonBorder) {
    ClassicColors Classic;
    TestSurface S(16, 16);
    TcxCanvas Canvas(&S.Canvas());
    TcxFlatLookAndFeelPainter::Instance().DrawScrollBarPart(Canvas, false, {0, 0, 16, 16},
                                                            sbpLineDown, cxbsNormal);
    // The button border is raised: white top-left, shadow bottom-right.
    EXPECT_EQ(S.At(0, 0), White);
    EXPECT_EQ(S.At(15, 15), Shadow);
    // The arrow of the 14 x 14 inside: 4 high, 7 wide, apex on column 7.
    EXPECT_EQ(S.Row(6, {{'#', Black}}), "....#######.....");
    EXPECT_EQ(S.Row(9, {{'#', Black}}), ".......#........");
}

TEST(UltraFlatPainter, ButtonMetricsAndSymbolColours) {
    ClassicColors Classic;
    const auto& Painter = TcxUltraFlatLookAndFeelPainter::Instance();
    // The two calls give borders that differ only in their left and right widths, 2 and 1 swapped.
    const TRect Single = Painter.ButtonBorderSizes(1, 0);
    EXPECT_EQ((std::vector<int>{Single.Left, Single.Top, Single.Right, Single.Bottom}),
              (std::vector<int>{2, 2, 1, 2}));
    const TRect Last = Painter.ButtonBorderSizes(3, 2);
    EXPECT_EQ((std::vector<int>{Last.Left, Last.Top, Last.Right, Last.Bottom}),
              (std::vector<int>{1, 2, 2, 2}));
    // A pressed button's symbol takes the highlight text colour whatever colour is passed; hot
    // keeps the colour passed.
    EXPECT_EQ(Painter.ButtonSymbolColor(cxbsPressed, pg::clRed), pg::clHighlightText);
    EXPECT_EQ(Painter.ButtonSymbolColor(cxbsHot, pg::clRed), pg::clRed);
    EXPECT_EQ(Painter.ButtonColor(cxbsNormal), pg::clBtnFace);
    EXPECT_EQ(Painter.ButtonColor(cxbsDisabled), pg::clBtnFace);
    // A pressed symbol is drawn in its normal state.
    EXPECT_EQ(Painter.ButtonSymbolState(cxbsPressed), cxbsNormal);
}

TEST(UltraFlatPainter, HotButtonInTheMiddleOfAGroup) {
    ClassicColors Classic;
    TestSurface S(10, 10);
    TcxCanvas Canvas(&S.Canvas());
    // Button 1 of 3, a middle button with neighbours on both sides.
    TcxUltraFlatLookAndFeelPainter::Instance().DrawButtonInGroup(Canvas, {0, 0, 10, 10}, 1, 3,
                                                                 cxbsHot, pg::clRed);
    const COLORREF Hot = Resolved(cxGetHotLightColor());
    // One row off at top and bottom; highlight columns toward both neighbours.
    EXPECT_EQ(S.At(5, 0), RGB(1, 2, 3));
    EXPECT_EQ(S.At(0, 5), Highlight);
    EXPECT_EQ(S.At(9, 5), Highlight);
    EXPECT_EQ(S.At(1, 5), Hot);
    EXPECT_EQ(S.At(5, 1), Hot);
}

// A grouped button at rest is framed in the colour its group gives; the first and the last of a
// row step in one pixel on their outer side, and the default state has a face without a frame.
TEST(UltraFlatPainter, TheEndsOfAButtonGroupStepInOnTheirOuterSide) {
    ClassicColors Classic;
    constexpr COLORREF None = RGB(1, 2, 3), Red = RGB(255, 0, 0);
    const struct {
        const char* Name;
        int Index, Count;
        TcxButtonState State;
        std::vector<COLORREF> Want; // columns 0, 1, 2, 8 and 9 across the middle row; row 1
    } Cases[] = {
        {"first, normal", 0, 2, cxbsNormal, {None, Red, Face, Face, Red, Red}},
        {"last, normal", 1, 2, cxbsNormal, {Red, Face, Face, Red, None, Red}},
        {"single, disabled", 0, 1, cxbsDisabled, {None, Red, Face, Red, None, Red}},
        {"first, default", 0, 2, cxbsDefault, {None, Face, Face, Face, Face, Face}},
    };
    for (const auto& C : Cases) {
        TestSurface S(10, 10);
        TcxCanvas Canvas(&S.Canvas());
        TcxUltraFlatLookAndFeelPainter::Instance().DrawButtonInGroup(
            Canvas, {0, 0, 10, 10}, C.Index, C.Count, C.State, pg::clRed);
        EXPECT_EQ((std::vector<COLORREF>{S.At(0, 5), S.At(1, 5), S.At(2, 5), S.At(8, 5), S.At(9, 5),
                                         S.At(5, 1)}),
                  C.Want)
            << C.Name;
        // One row off at the top and the bottom.
        EXPECT_EQ(S.At(5, 0), None) << C.Name;
        EXPECT_EQ(S.At(5, 9), None) << C.Name;
    }
}

// The flat painters' expand buttons are taken out of the clip region whole, frame included, so
// that what the caller draws next leaves them as they are.
TEST(FlatPainters, ExpandButtonsAreTakenOutOfTheClipRegionWhole) {
    ClassicColors Classic;
    const struct {
        const char* Name;
        const TcxCustomLookAndFeelPainter* Painter;
        COLORREF NearCorner, FarCorner;
    } Cases[] = {{"Flat", &TcxFlatLookAndFeelPainter::Instance(), White, Shadow},
                 {"UltraFlat", &TcxUltraFlatLookAndFeelPainter::Instance(), Shadow, Shadow}};
    for (const auto& C : Cases) {
        TestSurface S(20, 20);
        TcxCanvas Canvas(&S.Canvas());
        // The rectangle is 2 to 13, so (1, 1) and (13, 13) lie just outside it and (2, 2) and (12,
        // 12) are its inner corners.
        C.Painter->DrawExpandButton(Canvas, {2, 2, 13, 13}, false);
        Canvas.FillRect({0, 0, 20, 20}, pg::clRed);
        // The red fill after the button reaches the pixels beside its frame but not the frame: the
        // whole button, frame included, was taken out of the clip region.
        EXPECT_EQ(S.At(1, 1), RGB(255, 0, 0)) << C.Name;
        EXPECT_EQ(S.At(13, 13), RGB(255, 0, 0)) << C.Name;
        EXPECT_EQ(S.At(2, 2), C.NearCorner) << C.Name;
        EXPECT_EQ(S.At(12, 12), C.FarCorner) << C.Name;
        // The middle of the button is black.
        EXPECT_EQ(S.At(7, 7), Black) << C.Name;
    }
}

// The flat painter's edges are single three-dimensional lines; the ultra-flat painter's are
// plain one-pixel lines, each on the sides its element has. Sampled on a 10 x 10 cell: the
// top-left corner, the middle of the left, right and bottom sides, and the pixel inside the
// top-left corner.
TEST(FlatPainters, EdgesAreSinglePixelLinesOnTheirSides) {
    ClassicColors Classic;
    // Window has the same value as White and is the colour inside a check box.
    constexpr COLORREF None = RGB(1, 2, 3), Window = RGB(255, 255, 255);
    const auto& Flat = TcxFlatLookAndFeelPainter::Instance();
    const auto& UltraFlat = TcxUltraFlatLookAndFeelPainter::Instance();
    const TRect R{0, 0, 10, 10};
    struct Case {
        const char* Element;
        std::function<void(TcxCanvas&)> Draw;
        std::vector<COLORREF> Want; // corner, left, right, bottom, inside
    };
    const Case Cases[] = {
        {"flat border",
         [&](TcxCanvas& C) { Flat.DrawBorder(C, R); },
         {Shadow, Shadow, White, White, None}},
        {"flat band border",
         [&](TcxCanvas& C) { Flat.DrawBandBorder(C, R); },
         {White, White, Shadow, Shadow, None}},
        {"flat band cell border",
         [&](TcxCanvas& C) { Flat.DrawBandCellBorder(C, R); },
         {Shadow, Shadow, White, White, None}},
        {"flat check border",
         [&](TcxCanvas& C) { Flat.DrawCheckBorder(C, R, cxbsNormal); },
         {Shadow, Shadow, White, White, Window}},
        {"ultra-flat border",
         [&](TcxCanvas& C) { UltraFlat.DrawBorder(C, R); },
         {Shadow, Shadow, Shadow, Shadow, None}},
        {"ultra-flat band border",
         [&](TcxCanvas& C) { UltraFlat.DrawBandBorder(C, R); },
         {None, None, Shadow, Shadow, None}},
        {"ultra-flat band cell border",
         [&](TcxCanvas& C) { UltraFlat.DrawBandCellBorder(C, R); },
         {Shadow, Shadow, Shadow, Shadow, None}},
        {"ultra-flat header border, no sides asked",
         [&](TcxCanvas& C) { UltraFlat.DrawHeaderBorder(C, R, 0, 0); },
         {None, None, Black, Black, None}},
        {"ultra-flat header border, left and top asked",
         [&](TcxCanvas& C) {
             // With left and top asked for, the corner and the left side are drawn black as well.
             // The right side and the bottom are black in both header cases, asked or not.
             UltraFlat.DrawHeaderBorder(C, R, 0, cxBorder(bLeft) | cxBorder(bTop));
         },
         {Black, Black, Black, Black, None}},
        {"ultra-flat check border",
         [&](TcxCanvas& C) { UltraFlat.DrawCheckBorder(C, R, cxbsNormal); },
         {Black, Black, Black, Black, Window}},
        {"ultra-flat pressed check border",
         [&](TcxCanvas& C) { UltraFlat.DrawCheckBorder(C, R, cxbsPressed); },
         {Black, Black, Black, Black, Face}},
        {"ultra-flat expand button",
         [&](TcxCanvas& C) { UltraFlat.DrawExpandButton(C, R, true); },
         {Shadow, Shadow, Shadow, Shadow, Face}},
        {"ultra-flat panel drop-down, normal",
         [&](TcxCanvas& C) { UltraFlat.DrawPanelDropDownButton(C, R, cxbsNormal, false); },
         {Shadow, Shadow, Shadow, Shadow, Face}},
        {"ultra-flat panel drop-down, disabled",
         [&](TcxCanvas& C) { UltraFlat.DrawPanelDropDownButton(C, R, cxbsDisabled, false); },
         {Highlight, Highlight, Highlight, Highlight, Face}},
        {"ultra-flat tabs body",
         [&](TcxCanvas& C) { UltraFlat.DrawTabsBody(C, R, 0, cxBordersAll); },
         {Shadow, Shadow, Shadow, Shadow, None}},
    };
    // A fresh surface for each element, so each row shows only what that element draws.
    for (const Case& C : Cases) {
        TestSurface S(10, 10);
        TcxCanvas Canvas(&S.Canvas());
        C.Draw(Canvas);
        EXPECT_EQ(
            (std::vector<COLORREF>{S.At(0, 0), S.At(0, 5), S.At(9, 5), S.At(5, 9), S.At(1, 1)}),
            C.Want)
            << C.Element;
    }
}

// The raised and sunken rings of the classic painters' cells and small buttons, and the frames
// the ultra-flat painter gives its tool and grouped buttons, each in its system colours. Drawn
// in the desktop's own colours, where the light 3-D colour is not the face's. Sampled on a
// 10 x 10 cell: the top-left corner, the middle of the left, right and bottom sides, the pixel
// inside the top-left corner and the one inside the bottom-right corner.
TEST(StylePainters, CellAndSmallButtonEdgesTakeTheirSystemColours) {
    // The desktop profile is set before any colour is resolved, so every system colour below takes
    // its value from it.
    pg::SetSystemProfile(pg::SystemProfile::XP);
    const auto& Standard = TcxStandardLookAndFeelPainter::Instance();
    const auto& Flat = TcxFlatLookAndFeelPainter::Instance();
    const auto& UltraFlat = TcxUltraFlatLookAndFeelPainter::Instance();
    const TRect R{0, 0, 10, 10};
    // Kept as a TColor so every entry of Want goes through Resolved in the same way.
    const TColor None = static_cast<TColor>(RGB(1, 2, 3));
    // The blends the ultra-flat painter fills hot and pressed tool buttons with.
    const TColor Hot = cxGetHotLightColor(), Pressed = cxGetPressedLightColor();
    using namespace pg;
    struct Case {
        const char* Element;
        std::function<void(TcxCanvas&)> Draw;
        std::vector<TColor> Want; // corner, left, right, bottom, inside, far inside
    };
    const Case Cases[] = {
        {"standard check border",
         [&](TcxCanvas& C) { Standard.DrawCheckBorder(C, R, cxbsNormal); },
         {cl3DDkShadow, cl3DDkShadow, cl3DLight, cl3DLight, clBtnShadow, clBtnHighlight}},
        {"standard band border",
         [&](TcxCanvas& C) { Standard.DrawBandBorder(C, R); },
         {clBtnHighlight, clBtnHighlight, clBtnShadow, clBtnShadow, None, None}},
        {"standard band cell border",
         [&](TcxCanvas& C) { Standard.DrawBandCellBorder(C, R); },
         {clBtnShadow, clBtnShadow, clBtnHighlight, clBtnHighlight, None, None}},
        {"standard tabs body",
         [&](TcxCanvas& C) { Standard.DrawTabsBody(C, R, 0, cxBordersAll); },
         {clBtnHighlight, clBtnHighlight, clBtnShadow, clBtnShadow, None, None}},
        {"standard header section border",
         [&](TcxCanvas& C) { Standard.DrawHeaderControlSectionBorder(C, R, cxbsNormal); },
         {clBtnHighlight, clBtnHighlight, cl3DDkShadow, cl3DDkShadow, cl3DLight, clBtnShadow}},
        {"standard pressed header section border",
         [&](TcxCanvas& C) { Standard.DrawHeaderControlSectionBorder(C, R, cxbsPressed); },
         {clBtnShadow, clBtnShadow, clBtnShadow, clBtnShadow, None, None}},
        {"standard panel drop-down",
         [&](TcxCanvas& C) { Standard.DrawPanelDropDownButton(C, R, cxbsNormal, false); },
         {clBtnHighlight, clBtnHighlight, clBtnShadow, clBtnShadow, clBtnFace, clBtnFace}},
        {"standard pressed panel drop-down",
         [&](TcxCanvas& C) { Standard.DrawPanelDropDownButton(C, R, cxbsPressed, false); },
         {clBtnShadow, clBtnShadow, clBtnHighlight, clBtnHighlight, clBtnFace, clBtnFace}},
        {"standard indicator cell alone",
         [&](TcxCanvas& C) { Standard.DrawIndicatorMarkCell(C, R, 0, clWindow, {}, false, 0); },
         {clBlack, clBlack, clBlack, clBlack, clWindow, clWindow}},
        {"standard indicator cell between two",
         [&](TcxCanvas& C) {
             // With neighbours on both sides the left and right edges take the cell colour; the
             // corner and the bottom stay black.
             Standard.DrawIndicatorMarkCell(C, R, cxNeighbor(nLeft) | cxNeighbor(nRight), clWindow,
                                            {}, false, 0);
         },
         {clBlack, clWindow, clWindow, clBlack, clWindow, clWindow}},
        {"flat expand button",
         [&](TcxCanvas& C) { Flat.DrawExpandButton(C, R, true); },
         {clBtnHighlight, clBtnHighlight, clBtnShadow, clBtnShadow, clBtnFace, clBtnFace}},
        {"flat header section border",
         [&](TcxCanvas& C) { Flat.DrawHeaderControlSectionBorder(C, R, cxbsNormal); },
         {clBtnHighlight, clBtnHighlight, clBtnShadow, clBtnShadow, None, None}},
        {"flat pressed header section border",
         [&](TcxCanvas& C) { Flat.DrawHeaderControlSectionBorder(C, R, cxbsPressed); },
         {clBtnShadow, clBtnShadow, clBtnHighlight, clBtnHighlight, None, None}},
        {"flat pressed panel drop-down",
         [&](TcxCanvas& C) { Flat.DrawPanelDropDownButton(C, R, cxbsPressed, false); },
         {clBtnShadow, clBtnShadow, clBtnHighlight, clBtnHighlight, clBtnFace, clBtnFace}},
        {"ultra-flat tool button",
         [&](TcxCanvas& C) { UltraFlat.DrawToolButton(C, R, cxbsNormal); },
         {clBtnFace, clBtnFace, clBtnFace, clBtnFace, clBtnFace, clBtnFace}},
        {"ultra-flat hot tool button",
         [&](TcxCanvas& C) { UltraFlat.DrawToolButton(C, R, cxbsHot); },
         {clHighlight, clHighlight, clHighlight, clHighlight, Hot, Hot}},
        {"ultra-flat pressed tool button",
         [&](TcxCanvas& C) { UltraFlat.DrawToolButton(C, R, cxbsPressed); },
         {clHighlight, clHighlight, clHighlight, clHighlight, Pressed, Pressed}},
        {"ultra-flat grouped button border",
         [&](TcxCanvas& C) { UltraFlat.DrawButtonInGroupBorder(C, R, false, false); },
         {clBtnShadow, clBtnShadow, clBtnShadow, clBtnShadow, None, None}},
        {"ultra-flat highlighted grouped button border",
         [&](TcxCanvas& C) { UltraFlat.DrawButtonInGroupBorder(C, R, true, false); },
         {clHighlight, clHighlight, clHighlight, clHighlight, None, None}},
        {"ultra-flat focused grouped button border",
         [&](TcxCanvas& C) { UltraFlat.DrawButtonInGroupBorder(C, R, true, true); },
         {clBtnText, clBtnText, clBtnText, clBtnText, None, None}},
        {"ultra-flat header section border",
         [&](TcxCanvas& C) { UltraFlat.DrawHeaderControlSectionBorder(C, R, cxbsHot); },
         {clBlack, clBlack, clBlack, clBlack, None, None}},
        {"ultra-flat disabled header section border",
         [&](TcxCanvas& C) { UltraFlat.DrawHeaderControlSectionBorder(C, R, cxbsDisabled); },
         {clBtnShadow, clBtnShadow, clBtnShadow, clBtnShadow, None, None}},
    };
    // If the light 3-D colour equalled the face, rows expecting cl3DLight could not tell it from a
    // face fill.
    ASSERT_NE(Resolved(cl3DLight), Resolved(clBtnFace));
    for (const Case& C : Cases) {
        TestSurface S(10, 10);
        TcxCanvas Canvas(&S.Canvas());
        C.Draw(Canvas);
        // Want is resolved only here, after the profile is set, because the system colours depend
        // on it.
        std::vector<COLORREF> Want;
        for (TColor Color : C.Want)
            Want.push_back(Resolved(Color));
        EXPECT_EQ((std::vector<COLORREF>{S.At(0, 0), S.At(0, 5), S.At(9, 5), S.At(5, 9), S.At(1, 1),
                                         S.At(8, 8)}),
                  Want)
            << C.Element;
    }
}

// The active panel drop-down button's mark is blue; an inactive one's is in the symbol colour
// of the state.
TEST(UltraFlatPainter, PanelDropDownMarkIsBlueWhenActive) {
    ClassicColors Classic;
    // Counts blue and black pixels inside the one-pixel frame, in the 14 x 14 middle of a 16 x 16
    // button.
    const auto Marks = [](bool Active) {
        TestSurface S(16, 16);
        TcxCanvas Canvas(&S.Canvas());
        TcxUltraFlatLookAndFeelPainter::Instance().DrawPanelDropDownButton(Canvas, {0, 0, 16, 16},
                                                                           cxbsNormal, Active);
        int Blue = 0, Ink = 0;
        for (int Y = 1; Y < 15; ++Y)
            for (int X = 1; X < 15; ++X) {
                Blue += S.At(X, Y) == RGB(0, 0, 255);
                Ink += S.At(X, Y) == Black;
            }
        return std::pair{Blue, Ink};
    };
    const auto [ActiveBlue, ActiveInk] = Marks(true);
    const auto [InactiveBlue, InactiveInk] = Marks(false);
    // Active: a blue mark and no black at all. Inactive: no blue, and the same number of black
    // pixels as the active mark had blue, so the mark has the same shape in another colour.
    EXPECT_GT(ActiveBlue, 0);
    EXPECT_EQ(ActiveInk, 0);
    EXPECT_EQ(InactiveBlue, 0);
    EXPECT_EQ(InactiveInk, ActiveBlue);
}

TEST(Office11Painter, SymbolColourOfAPressedButtonFollowsTheScheme) {
    BlueScheme Blue;
    const auto& Painter = TcxOffice11LookAndFeelPainter::Instance();
    // In the blue scheme the pressed symbol is palette entry 52 whatever colour is passed, and the
    // disabled one is entry 53.
    EXPECT_EQ(Painter.ButtonSymbolColor(cxbsPressed, pg::clRed), dxOffice11Palette(52));
    EXPECT_EQ(Painter.ButtonSymbolColor(cxbsDisabled), dxOffice11Palette(53));
    EXPECT_EQ(Painter.ButtonColor(cxbsDisabled), pg::clBtnFace);
    // Without a visual style, after a refresh, a pressed symbol falls back to the highlight text
    // colour, while a normal button's face is still entry 1 of the refreshed palette.
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::None);
    dxOffice11RefreshColors();
    EXPECT_EQ(Painter.ButtonSymbolColor(cxbsPressed), pg::clHighlightText);
    EXPECT_EQ(Painter.ButtonColor(cxbsDisabled), pg::clBtnFace);
    EXPECT_EQ(Painter.ButtonColor(cxbsNormal), dxOffice11Palette(1));
    // The blue scheme and its palette are restored before the guard releases them.
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
    dxOffice11RefreshColors();
}

TEST(Office11Painter, ExpandButtonsBlendTheirCornersIntoEachBackground) {
    BlueScheme Blue;
    // The left half stays black and the right half is filled white, so one button lies on each
    // ground.
    TestSurface S(40, 20, RGB(0, 0, 0));
    TcxCanvas Canvas(&S.Canvas());
    Canvas.FillRect({20, 0, 40, 20}, pg::clWhite);
    const auto& Painter = TcxOffice11LookAndFeelPainter::Instance();
    Painter.DrawExpandButton(Canvas, {2, 2, 13, 13}, false);
    Painter.DrawExpandButton(Canvas, {22, 2, 33, 13}, true);
    // A 25 mix of the button colour with the ground: the two corners differ, so the blend is taken
    // from what is under each button.
    const COLORREF OnBlack = Resolved(dxOffice11MixColors(dxOffice11ExpandButtonColor1, 0, 25));
    const COLORREF OnWhite =
        Resolved(dxOffice11MixColors(dxOffice11ExpandButtonColor1, pg::clWhite, 25));
    EXPECT_EQ(S.At(2, 2), OnBlack);
    EXPECT_EQ(S.At(22, 2), OnWhite);
    EXPECT_NE(OnBlack, OnWhite);
    // The buttons are 11 pixels square: their far corners, too, are blended into the ground.
    const COLORREF FarOnBlack = Resolved(dxOffice11MixColors(dxOffice11ExpandButtonColor2, 0, 25));
    const COLORREF FarOnWhite =
        Resolved(dxOffice11MixColors(dxOffice11ExpandButtonColor2, pg::clWhite, 25));
    // On the black ground the bottom-right, bottom-left and top-right corners all take the second
    // colour's blend; only the top-left takes the first colour's.
    for (const auto& [X, Y] : {std::pair{12, 12}, std::pair{2, 12}, std::pair{12, 2}})
        EXPECT_EQ(S.At(X, Y), FarOnBlack) << X << ", " << Y;
    EXPECT_EQ(S.At(32, 12), FarOnWhite);
    // The 11-pixel button on 2 to 13 ends at column 12.
    EXPECT_EQ(S.At(13, 7), RGB(0, 0, 0)) << "nothing right of the button";
    // The plus and the minus of the shared bitmaps, through the middle.
    const COLORREF Sign = static_cast<COLORREF>(dxOffice11ExpandButtonColor2);
    // The collapsed button on the left shows a plus, with both strokes through its middle; the
    // expanded one on the right has the horizontal stroke at (25, 7) but none at (27, 5), a minus.
    EXPECT_EQ(S.At(7, 5), Sign);
    EXPECT_EQ(S.At(5, 7), Sign);
    EXPECT_NE(S.At(27, 5), Sign);
    EXPECT_EQ(S.At(25, 7), Sign);
    EXPECT_FALSE(Painter.ExpandButtonDrawnFirst());
    // The small expand button is as large as the 11-pixel box drawn here.
    EXPECT_EQ(Painter.SmallExpandButtonSize(), 11);
}

// The expand images come from the colour scheme, whose recolouring is mended for images whose
// shades do not spread (it takes the light colour instead of dividing by zero): with the face
// and window colours equal, entries 3 and 4 are equal and the painter still draws its buttons.
TEST(Office11Painter, DrawsWithTheSchemesImagesWhenTheGradientColoursAreEqual) {
    BlueScheme Blue;
    ClassicColors Classic;
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::None);
    const int Indices[] = {pg::COLOR_BTNFACE};
    const COLORREF Values[] = {RGB(255, 255, 255)};
    // With no visual style, the face colour is set to white, the same as the window colour, before
    // the palette is refreshed.
    pg::SetSysColors(1, Indices, Values);
    dxOffice11RefreshColors();
    EXPECT_EQ(dxOffice11Palette(3), dxOffice11Palette(4));
    const HBITMAP SubMenu = dxOffice11SubMenuExpandBitmap();
    ASSERT_NE(SubMenu, HBITMAP{});
    // The mask keeps the colour's low three bytes and drops the top byte before conversion, so the
    // bitmap pixel compares with the resolved entry 3.
    EXPECT_EQ(pg::PixelToColor(pg::BitmapSurface(SubMenu)->Pixel(7, 1) & 0xFFFFFF),
              Resolved(dxOffice11Palette(3)));
    TestSurface S(11, 11);
    TcxCanvas Canvas(&S.Canvas());
    TcxOffice11LookAndFeelPainter::Instance().DrawExpandButton(Canvas, {0, 0, 11, 11}, false);
    // The plus's upright stroke, through the middle of the 11-pixel box.
    EXPECT_EQ(S.At(5, 3), static_cast<COLORREF>(dxOffice11ExpandButtonColor2));
    // The blue scheme, the classic profile and a refreshed palette are restored for the tests that
    // follow.
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
    pg::SetSystemProfile(pg::SystemProfile::Classic);
    dxOffice11RefreshColors();
}

TEST(Office11Painter, ScrollBarsAreTheStandardOnesWhileStylesAreOff) {
    ClassicColors Classic;
    BlueScheme Blue;
    // The styles are turned off after the guard has set the blue scheme, so the office painter
    // falls back to the standard painter's scroll bars; three parts are compared pressed.
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::None);
    const TRect R{0, 0, 17, 17};
    for (TcxScrollBarPart Part : {sbpLineUp, sbpThumbnail, sbpPageDown})
        EXPECT_EQ(Drawn(17, 17,
                        [&](TcxCanvas& C) {
                            TcxOffice11LookAndFeelPainter::Instance().DrawScrollBarPart(
                                C, true, R, Part, cxbsPressed);
                        }),
                  Drawn(17, 17, [&](TcxCanvas& C) {
                      TcxStandardLookAndFeelPainter::Instance().DrawScrollBarPart(C, true, R, Part,
                                                                                  cxbsPressed);
                  }));
    // The scheme is set back before the guard's release.
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
}

TEST(Office11Painter, HeaderContentIsAGradientAndHotAddsABottomBand) {
    BlueScheme Blue;
    TestSurface S(20, 20);
    TcxCanvas Canvas(&S.Canvas());
    const auto& Painter = TcxOffice11LookAndFeelPainter::Instance();
    Painter.DrawContent(Canvas, {0, 0, 20, 20}, {0, 0, 20, 20}, cxbsNormal,
                        platform::forms::taLeftJustify, vaTop, false, false, "", Canvas.Font(),
                        pg::clBlack, pg::clRed, nullptr);
    // Normal: a vertical gradient whose first rows are the start colour and whose last row is the
    // end colour.
    EXPECT_EQ(S.At(5, 5), Resolved(Painter.HeaderGradientStartColor()));
    EXPECT_EQ(S.At(5, 19), Resolved(Painter.HeaderGradientEndColor()));
    Painter.DrawContent(Canvas, {0, 0, 20, 20}, {0, 0, 20, 20}, cxbsHot,
                        platform::forms::taLeftJustify, vaTop, false, false, "", Canvas.Font(),
                        pg::clBlack, pg::clRed, nullptr);
    // Hot: the body is entry 3, and row 18 starts a band of entry 43.
    EXPECT_EQ(S.At(5, 5), Resolved(dxOffice11Palette(3)));
    EXPECT_EQ(S.At(5, 18), Resolved(dxOffice11Palette(43)));
    // The last row is checked against the same gradient helper over the band's rectangle from
    // entry 43 to entry 44.
    EXPECT_EQ(S.At(5, 19),
              Resolved(GetGradientColorAtPos({-1, 18, 20, 21}, 19, dxOffice11Palette(43),
                                             dxOffice11Palette(44), false)));
}

TEST(Office11Painter, ColourAndMetricQueriesAreTheirPaletteEntries) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    const auto Entry = [](int N) { return dxOffice11Palette(N); };
    EXPECT_EQ(P.LookAndFeelStyle(), lfsOffice11);
    // Pins the style's numeric value as well as its name.
    EXPECT_EQ(static_cast<int>(P.LookAndFeelStyle()), 4);
    EXPECT_EQ(P.DefaultColor7(), Entry(25));
    EXPECT_EQ(P.DefaultColor8(), Entry(29));
    // The default colours are read from palette entries or from other queries; each line fixes one
    // mapping.
    EXPECT_EQ(P.DefaultColor10(), Entry(1));
    EXPECT_EQ(P.DefaultColor11(), P.DefaultColor21());
    EXPECT_EQ(P.DefaultColor14(), Entry(56));
    EXPECT_EQ(P.DefaultColor15(), Entry(3));
    EXPECT_EQ(P.DefaultColor16(), Entry(59));
    EXPECT_EQ(P.DefaultColor18(), Entry(56));
    EXPECT_EQ(P.DefaultColor20(), P.HeaderGradientStartColor());
    EXPECT_EQ(P.DefaultColor27(), P.HeaderGradientStartColor());
    EXPECT_EQ(P.DefaultColor31(), Entry(1));
    EXPECT_EQ(P.DefaultColor32(), Entry(60));
    EXPECT_EQ(P.DefaultColor33(), pg::clWindowText);
    EXPECT_EQ(P.DefaultEditorBorderColor(), Entry(61));
    EXPECT_EQ(P.DefaultColor36(), Entry(62));
    EXPECT_EQ(P.DefaultColor43(), Entry(2));
    EXPECT_EQ(P.DefaultColor45(), Entry(2));
    EXPECT_EQ(P.DefaultColor48(), Entry(1));
    EXPECT_EQ(P.DefaultColor50(), Entry(62));
    EXPECT_EQ(P.HeaderGradientEndColor(), Entry(4));
    EXPECT_EQ(P.HeaderShadowColor(), Entry(21));
    EXPECT_EQ(P.HeaderLightColor(), Entry(22));
    EXPECT_EQ(P.HeaderGradientStartColor(), dxOffice11MixColors(Entry(3), Entry(4), 50));
    EXPECT_EQ(P.BandSeparatorColor(), Entry(21));
    // A normal button's frame is entry 21, and every other state, default included, is entry 42.
    EXPECT_EQ(P.ButtonFrameColor(cxbsNormal), Entry(21));
    for (const TcxButtonState State : {cxbsDefault, cxbsHot, cxbsPressed, cxbsDisabled})
        EXPECT_EQ(P.ButtonFrameColor(State), Entry(42)) << int(State);
    EXPECT_EQ(P.TabButtonHotFrameColor(), Entry(21));
    EXPECT_EQ(P.TabButtonFrameColor(), pg::clBtnText);
    EXPECT_EQ(P.HotButtonBorderColor(), Entry(42));
    EXPECT_EQ(P.ButtonColor(cxbsHot), Entry(43));
    EXPECT_EQ(P.ButtonColor(cxbsPressed), Entry(45));
    EXPECT_EQ(P.ButtonColor(cxbsDefault), Entry(1));
    EXPECT_EQ(P.ButtonSymbolColor(cxbsNormal), Entry(52));
    EXPECT_EQ(P.CheckButtonColor(cxbsHot), Entry(43));
    EXPECT_EQ(P.CheckButtonColor(cxbsPressed), Entry(45));
    // A check box is faced like a button when hot or pressed, in the button face when disabled,
    // and in the window colour otherwise.
    EXPECT_EQ(P.CheckButtonColor(cxbsDisabled), pg::clBtnFace);
    EXPECT_EQ(P.CheckButtonColor(cxbsNormal), pg::clWindow);
    EXPECT_EQ(P.CheckButtonColor(cxbsDefault), pg::clWindow);
    EXPECT_EQ(P.ExpandButtonSize(), 11);
    // Header borders are all four sides whatever the neighbours.
    EXPECT_EQ(P.HeaderBorders(0), cxBordersAll);
    EXPECT_EQ(P.HeaderBorders(cxNeighbor(nLeft) | cxNeighbor(nRight)), cxBordersAll);
    EXPECT_EQ(P.HeaderBorderSize(), 1);
    EXPECT_TRUE(P.IsHeaderHotTrack());
}

TEST(Office11Painter, AHeaderDrawsItsOwnBackgroundWhateverTheCallerOffers) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    int Asked = 0;
    // A callback that would paint red and claim the background as drawn.
    const TcxDrawBackgroundEvent Callers = [&](TcxCanvas& C, const TRect& R) {
        ++Asked;
        C.FillRect(R, pg::clRed);
        return true;
    };
    TestSurface S(30, 20);
    TcxCanvas Canvas(&S.Canvas());
    P.DrawHeader(Canvas, {0, 0, 30, 20}, {2, 2, 28, 18}, 0, cxBordersAll, cxbsNormal,
                 platform::forms::taLeftJustify, vaTop, false, false, "", Canvas.Font(),
                 pg::clBlack, pg::clWhite, Callers);
    // DrawHeader never asked the callback, and the header's own start colour is under the text
    // area.
    EXPECT_EQ(Asked, 0);
    EXPECT_EQ(S.At(15, 8), Resolved(P.HeaderGradientStartColor()));
}

TEST(Office11Painter, HeaderBorderSidesTakeTheirFourColours) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    TestSurface S(30, 20);
    TcxCanvas Canvas(&S.Canvas());
    // Each side in its own colour: top start colour, left light, right and bottom shadow; the
    // inside is left untouched.
    P.DrawHeaderBorder(Canvas, {0, 0, 30, 20}, 0, cxBordersAll);
    EXPECT_EQ(S.At(15, 0), Resolved(P.HeaderGradientStartColor())) << "top";
    EXPECT_EQ(S.At(15, 19), Resolved(P.HeaderShadowColor())) << "bottom";
    EXPECT_EQ(S.At(0, 10), Resolved(P.HeaderLightColor())) << "left";
    EXPECT_EQ(S.At(29, 10), Resolved(P.HeaderShadowColor())) << "right";
    EXPECT_EQ(S.At(15, 10), RGB(1, 2, 3)) << "inside";
    // Only the borders asked for.
    TestSurface T(30, 20);
    TcxCanvas TC(&T.Canvas());
    // With only the bottom asked for, the other three sides stay untouched.
    P.DrawHeaderBorder(TC, {0, 0, 30, 20}, 0, cxBorder(bBottom));
    EXPECT_EQ(T.At(15, 19), Resolved(P.HeaderShadowColor()));
    EXPECT_EQ(T.At(15, 0), RGB(1, 2, 3));
    EXPECT_EQ(T.At(0, 10), RGB(1, 2, 3));
    EXPECT_EQ(T.At(29, 10), RGB(1, 2, 3));
}

TEST(Office11Painter, AFooterIsFilledWithTheStartColourToItsBottom) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    TestSurface S(20, 20);
    TcxCanvas Canvas(&S.Canvas());
    // The last argument draws a footer: every sampled row, down to 19 where a normal header ends
    // in the gradient's end colour, is the start colour.
    P.DrawContent(Canvas, {0, 0, 20, 20}, {0, 0, 20, 20}, cxbsNormal,
                  platform::forms::taLeftJustify, vaTop, false, false, "", Canvas.Font(),
                  pg::clBlack, pg::clRed, nullptr, true);
    for (const int Y : {0, 10, 16, 17, 18, 19})
        EXPECT_EQ(S.At(5, Y), Resolved(P.HeaderGradientStartColor())) << Y;
    // A callback that draws the background itself leaves it to it.
    TestSurface T(20, 20);
    TcxCanvas TC(&T.Canvas());
    // The callback returns true without drawing, and the painter draws no background of its own
    // there.
    P.DrawContent(TC, {0, 0, 20, 20}, {0, 0, 20, 20}, cxbsNormal, platform::forms::taLeftJustify,
                  vaTop, false, false, "", TC.Font(), pg::clBlack, pg::clRed,
                  [](TcxCanvas&, const TRect&) { return true; });
    EXPECT_EQ(T.At(5, 5), RGB(1, 2, 3));
}

TEST(Office11Painter, TabButtonsAreFacedByStateAndFramedOnTheirSidesBorders) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    // Entry 61 frames the tab buttons in every state.
    const COLORREF Frame = Resolved(dxOffice11Palette(61));
    struct Case {
        TcxButtonState State;
        int Entry;
    };
    for (const Case& C :
         {Case{cxbsNormal, 1}, Case{cxbsHot, 43}, Case{cxbsPressed, 45}, Case{cxbsDisabled, 1}}) {
        // Side 0: framed at the top, right and bottom; the left stays open.
        TestSurface S(30, 20);
        TcxCanvas Canvas(&S.Canvas());
        // The empty second rectangle leaves no slanted edge to draw.
        P.DrawTabButton(Canvas, {0, 0, 30, 20}, {0, 0, 0, 0}, 0, C.State);
        const COLORREF Face = Resolved(dxOffice11Palette(C.Entry));
        EXPECT_EQ(S.At(15, 10), Face) << int(C.State);
        EXPECT_EQ(S.At(15, 0), Frame) << int(C.State);
        EXPECT_EQ(S.At(29, 10), Frame) << int(C.State);
        EXPECT_EQ(S.At(15, 19), Frame) << int(C.State);
        EXPECT_EQ(S.At(0, 10), Face) << int(C.State);
        // Side 1: the right stays open.
        TestSurface T(30, 20);
        TcxCanvas TC(&T.Canvas());
        // Side 1 frames the left instead and leaves the right open.
        P.DrawTabButton(TC, {0, 0, 30, 20}, {0, 0, 0, 0}, 1, C.State);
        EXPECT_EQ(T.At(0, 10), Frame) << int(C.State);
        EXPECT_EQ(T.At(29, 10), Face) << int(C.State);
    }
}

TEST(Office11Painter, BorderAndCaptionFramesAreOnePixelInTheirEntries) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    TestSurface S(20, 20);
    TcxCanvas Canvas(&S.Canvas());
    // A one-pixel frame in entry 58; (1, 1) inside it is untouched.
    P.DrawBorder(Canvas, {0, 0, 20, 20});
    EXPECT_EQ(S.At(0, 0), Resolved(dxOffice11Palette(58)));
    EXPECT_EQ(S.At(19, 10), Resolved(dxOffice11Palette(58)));
    EXPECT_EQ(S.At(1, 1), RGB(1, 2, 3));
    TestSurface T(20, 20);
    TcxCanvas TC(&T.Canvas());
    // The caption frame is one pixel in entry 61.
    P.DrawCaptionFrame(TC, {0, 0, 20, 20});
    EXPECT_EQ(T.At(10, 19), Resolved(dxOffice11Palette(61)));
    EXPECT_EQ(T.At(0, 10), Resolved(dxOffice11Palette(61)));
    EXPECT_EQ(T.At(1, 1), RGB(1, 2, 3));
}

TEST(Office11Painter, ControlBackgroundIsAPlainFillOrATopToBottomGradient) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    TestSurface S(20, 20);
    TcxCanvas Canvas(&S.Canvas());
    // A second colour of clDefault gives a plain fill of the rectangle and nothing outside it.
    P.DrawControlBackground(Canvas, nullptr, {2, 2, 18, 18}, pg::clRed, pg::clDefault);
    EXPECT_EQ(S.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(S.At(17, 17), RGB(255, 0, 0));
    EXPECT_EQ(S.At(1, 1), RGB(1, 2, 3));
    // With two colours the fill is a vertical gradient: the top row is the first colour, the
    // bottom row the gradient's value at 19, and each row is one colour across.
    P.DrawControlBackground(Canvas, nullptr, {0, 0, 20, 20}, pg::clRed, pg::clBlue);
    EXPECT_EQ(S.At(5, 0), RGB(255, 0, 0));
    EXPECT_EQ(S.At(15, 0), RGB(255, 0, 0));
    EXPECT_EQ(S.At(5, 19),
              Resolved(GetGradientColorAtPos({0, 0, 20, 20}, 19, pg::clRed, pg::clBlue, false)));
    EXPECT_NE(S.At(5, 19), RGB(255, 0, 0));
    EXPECT_EQ(S.At(5, 10), S.At(15, 10));
}

TEST(Office11Painter, SizeGripIsDrawnOnAFillOfTheGivenColour) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    TestSurface S(20, 20);
    TcxCanvas Canvas(&S.Canvas());
    P.DrawSizeGrip(Canvas, {0, 0, 20, 20}, pg::clRed);
    // The dots lie toward the bottom-right corner; the top-left is the fill.
    EXPECT_EQ(S.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(S.At(3, 3), RGB(255, 0, 0));
    // Counts pixels that differ from the fill anywhere on the surface; at least one must be a dot.
    int NotFill = 0;
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 20; ++X)
            NotFill += S.At(X, Y) != RGB(255, 0, 0);
    EXPECT_GT(NotFill, 0) << "the grip's dots";
}

TEST(Office11Painter, PanelDropDownButtonIsFramedAndFacedInTheSchemeColours) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    struct Case {
        TcxButtonState State;
        TColor Frame, Face;
    };
    // The frame and face colours expected per state: normal takes the header shadow and entry 1,
    // hot and pressed share entry 42 for the frame.
    for (const Case& C : {Case{cxbsNormal, P.HeaderShadowColor(), dxOffice11Palette(1)},
                          Case{cxbsHot, dxOffice11Palette(42), dxOffice11Palette(43)},
                          Case{cxbsPressed, dxOffice11Palette(42), dxOffice11Palette(45)}}) {
        TestSurface S(20, 20);
        TcxCanvas Canvas(&S.Canvas());
        P.DrawPanelDropDownButton(Canvas, {0, 0, 20, 20}, C.State, false);
        // Both corners are frame, and (2, 2) is already face.
        EXPECT_EQ(S.At(0, 0), Resolved(C.Frame)) << int(C.State);
        EXPECT_EQ(S.At(19, 19), Resolved(C.Frame)) << int(C.State);
        EXPECT_EQ(S.At(2, 2), Resolved(C.Face)) << int(C.State);
    }
}

TEST(Office11Painter, ToolButtonsAndSmallExpandButtonsAreTheirBorrowedDrawings) {
    ClassicColors Classic;
    BlueScheme Blue;
    // With no visual style the office tool buttons are the standard ones, pixel for pixel, in all
    // four states.
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::None);
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    const TRect R{0, 0, 24, 22};
    for (const TcxButtonState State : {cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled})
        EXPECT_EQ(Drawn(24, 22, [&](TcxCanvas& C) { P.DrawToolButton(C, R, State); }),
                  Drawn(24, 22,
                        [&](TcxCanvas& C) {
                            TcxStandardLookAndFeelPainter::Instance().DrawToolButton(C, R, State);
                        }))
            << int(State);
    // The blue scheme and palette are back before the small expand buttons are compared.
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
    dxOffice11RefreshColors();
    for (const bool Expanded : {false, true})
        EXPECT_EQ(Drawn(15, 15,
                        [&](TcxCanvas& C) {
                            // The small expand button ignores the red passed to it and draws just
                            // as DrawExpandButton does on the same rectangle.
                            P.DrawSmallExpandButton(C, {2, 2, 13, 13}, Expanded, pg::clRed);
                        }),
                  Drawn(15, 15,
                        [&](TcxCanvas& C) {
                            P.DrawExpandButton(C, {2, 2, 13, 13}, Expanded);
                        }))
            << Expanded;
}

TEST(Office11Painter, IndicatorMarkCellIsFramedInsideItsBoundsUnlessTheCallerPaints) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    TestSurface S(20, 20);
    TcxCanvas Canvas(&S.Canvas());
    // Without a callback, the frame sits one pixel inside the bounds: row and column 0 and column
    // 19 stay untouched, columns 1 and 18 are header shadow, and the inside is filled with the
    // white passed.
    P.DrawIndicatorMarkCell(Canvas, {0, 0, 20, 20}, 0, pg::clWhite, nullptr, false, 0);
    EXPECT_EQ(S.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(S.At(19, 10), RGB(1, 2, 3));
    EXPECT_EQ(S.At(1, 10), Resolved(P.HeaderShadowColor()));
    EXPECT_EQ(S.At(18, 10), Resolved(P.HeaderShadowColor()));
    EXPECT_EQ(S.At(3, 3), RGB(255, 255, 255));
    TestSurface T(20, 20);
    TcxCanvas TC(&T.Canvas());
    int Asked = 0;
    // A callback that returns true is asked once, and then neither frame nor fill is drawn.
    P.DrawIndicatorMarkCell(
        TC, {0, 0, 20, 20}, 0, pg::clWhite,
        [&](TcxCanvas&, const TRect&) {
            ++Asked;
            return true;
        },
        false, 0);
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(T.At(1, 10), RGB(1, 2, 3));
    EXPECT_EQ(T.At(3, 3), RGB(1, 2, 3));
}

TEST(Office11Painter, ControlBackgroundOfTheDefaultColourIsWhatLiesBeneath) {
    namespace pf = platform::forms;
    BlueScheme Blue;
    pf::TWinControl Parent(nullptr);
    // A red parent 20 x 12, a lime child at (0, 0) sized 8 x 5, and the control at (6, 3) sized 8
    // x 6.
    Parent.SetBounds(0, 0, 20, 12);
    Parent.SetColor(pg::clRed);
    pf::TWinControl Beneath(nullptr);
    Beneath.SetBounds(0, 0, 8, 5);
    Beneath.SetColor(pg::clLime);
    Beneath.SetParent(&Parent);
    pf::TWinControl Control(nullptr);
    Control.SetBounds(6, 3, 8, 6);
    Control.SetParent(&Parent);
    // Row maps these colours to letters for the expected strings.
    const std::initializer_list<std::pair<char, COLORREF>> Key = {
        {'R', RGB(255, 0, 0)}, {'G', RGB(0, 255, 0)}, {'B', RGB(0, 0, 255)}};
    TestSurface S(8, 6);
    TcxCanvas Canvas(&S.Canvas());
    // With the default colour the painter draws what lies beneath the control. Trace: the control
    // covers parent x 6 to 13 and y 3 to 8, and the lime child covers x 0 to 7 and y 0 to 4. They
    // overlap at x 6 to 7 and y 3 to 4, which are surface columns 0 to 1 in rows 0 to 1;
    // everything else is parent red. The blue passed is not drawn.
    TcxOffice11LookAndFeelPainter::Instance().DrawControlBackground(Canvas, &Control, {0, 0, 8, 6},
                                                                    pg::clDefault, pg::clBlue);
    EXPECT_EQ(S.Row(0, Key), "GGRRRRRR");
    EXPECT_EQ(S.Row(1, Key), "GGRRRRRR");
    EXPECT_EQ(S.Row(2, Key), "RRRRRRRR");
    EXPECT_EQ(S.Row(5, Key), "RRRRRRRR");
}

TEST(Office11Painter, ATabButtonsSlantedEdgeIsInTheSymbolColourOfItsState) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    for (const TcxButtonState State : {cxbsNormal, cxbsHot, cxbsDisabled}) {
        TestSurface S(30, 20);
        TcxCanvas Canvas(&S.Canvas());
        // The slanted edge is given as the right third, x 20 to 29.
        P.DrawTabButton(Canvas, {0, 0, 30, 20}, {20, 0, 30, 20}, 0, State);
        const COLORREF Symbol = Resolved(P.ButtonSymbolColor(State));
        int Edge = 0, Elsewhere = 0;
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 30; ++X)
                (X >= 20 ? Edge : Elsewhere) += S.At(X, Y) == Symbol;
        // The symbol colour appears in the edge area and nowhere else, for each of the three
        // states.
        EXPECT_GT(Edge, 0) << int(State);
        EXPECT_EQ(Elsewhere, 0) << int(State);
    }
}

TEST(Office11Painter, TheSortingMarkIsAnOutlineInTheHeaderShadowAndLightColours) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    for (const bool Ascending : {true, false}) {
        TestSurface S(20, 20);
        TcxCanvas Canvas(&S.Canvas());
        P.DrawSortingMark(Canvas, {0, 0, 20, 20}, Ascending);
        const COLORREF Shadow = Resolved(P.HeaderShadowColor()),
                       Light = Resolved(P.HeaderLightColor());
        int Shadows = 0, Lights = 0, Others = 0;
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 20; ++X) {
                const COLORREF C = S.At(X, Y);
                // Each pixel must be header shadow, header light or untouched; any other colour
                // counts as a fault in Others.
                if (C == Shadow)
                    ++Shadows;
                else if (C == Light)
                    ++Lights;
                else if (C != RGB(1, 2, 3))
                    ++Others;
            }
        EXPECT_GT(Shadows, 0) << Ascending;
        EXPECT_GT(Lights, 0) << Ascending;
        EXPECT_EQ(Others, 0) << Ascending;
    }
}

TEST(Office11Painter, AHeaderControlSectionIsAHeaderWithoutNeighboursPressedWhenPressed) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    const TRect R{0, 0, 30, 20}, Text{3, 3, 27, 17};
    for (const TcxButtonState State : {cxbsNormal, cxbsHot, cxbsPressed}) {
        // A header control section must draw as a header with no neighbours and all borders, with
        // the pressed overlay added when pressed.
        const auto Section = Drawn(30, 20, [&](TcxCanvas& C) {
            P.DrawHeaderControlSection(C, R, Text, State, platform::forms::taLeftJustify, vaTop,
                                       false, false, "", C.Font(), pg::clBlack, pg::clWhite,
                                       nullptr);
        });
        const auto Header = Drawn(30, 20, [&](TcxCanvas& C) {
            P.DrawHeader(C, R, Text, 0, cxBordersAll, State, platform::forms::taLeftJustify, vaTop,
                         false, false, "", C.Font(), pg::clBlack, pg::clWhite, nullptr);
            if (State == cxbsPressed) P.DrawHeaderPressed(C, R);
        });
        EXPECT_EQ(Section, Header) << int(State);
    }
}

TEST(Office11Painter, AnIndicatorCellDrawsItsMarkInsideTheFrame) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    TestSurface S(20, 20);
    TcxCanvas Canvas(&S.Canvas());
    // The last argument is 1, which asks for a mark; window-text pixels inside the frame, from 2
    // to 17, show that one was drawn.
    P.DrawIndicatorMarkCell(Canvas, {0, 0, 20, 20}, 0, pg::clWhite, nullptr, false, 1);
    int Mark = 0;
    for (int Y = 2; Y < 18; ++Y)
        for (int X = 2; X < 18; ++X)
            Mark += S.At(X, Y) == Resolved(pg::clWindowText);
    EXPECT_GT(Mark, 0);
}

TEST(Office11Painter, HeaderTextIsDrawnInItsColourInsideTheTextArea) {
    BlueScheme Blue;
    const auto& P = TcxOffice11LookAndFeelPainter::Instance();
    for (const TcxButtonState State : {cxbsNormal, cxbsHot}) {
        TestSurface S(60, 24);
        TcxCanvas Canvas(&S.Canvas());
        const TRect Text{6, 4, 54, 20};
        // Red caption text centred in the text area, with white passed as the background colour.
        P.DrawContent(Canvas, {0, 0, 60, 24}, Text, State, platform::forms::taCenter, vaCenter,
                      false, false, "WM", Canvas.Font(), pg::clRed, pg::clWhite, nullptr);
        int Inside = 0, Outside = 0;
        // Every red pixel is counted as inside or outside the text rectangle; the text must not
        // spill past it.
        for (int Y = 0; Y < 24; ++Y)
            for (int X = 0; X < 60; ++X)
                if (S.At(X, Y) == RGB(255, 0, 0))
                    (X >= Text.Left && X < Text.Right && Y >= Text.Top && Y < Text.Bottom
                         ? Inside
                         : Outside)++;
        EXPECT_GT(Inside, 0) << int(State);
        EXPECT_EQ(Outside, 0) << int(State);
        // The background around the text is the header's, not the caller's colour.
        EXPECT_EQ(S.At(2, 2),
                  Resolved(State == cxbsHot ? dxOffice11Palette(3) : P.HeaderGradientStartColor()))
            << int(State);
    }
}

TEST(StylePainters, ButtonStatesSideBySideAsAPicture) {
    // The picture is written to a temporary folder; an empty path stops the test.
    testsupport::TempFolder Folder("lf_painters_");
    ASSERT_FALSE(Folder.Path().empty());
    // Both guards are held, so the classic painters resolve classic colours and the office painter
    // the blue palette.
    ClassicColors Classic;
    BlueScheme Blue;
    const TcxLookAndFeelPainterClass Painters[] = {
        &TcxStandardLookAndFeelPainter::Instance(), &TcxFlatLookAndFeelPainter::Instance(),
        &TcxUltraFlatLookAndFeelPainter::Instance(), &TcxOffice11LookAndFeelPainter::Instance()};
    // One row per painter, one column per state, 4 pixels apart on white.
    TestSurface S(5 * 34 + 4, 4 * 24 + 4, RGB(255, 255, 255));
    TcxCanvas Canvas(&S.Canvas());
    // One row per painter and one column per state: each button is 30 x 20 at 4 + column * 34 and
    // 4 + row * 24, leaving 4 pixels between buttons. That gives 5 * 34 + 4 = 174 by 4 * 24 + 4 =
    // 100 for the surface.
    for (int Row = 0; Row < 4; ++Row)
        for (int Column = 0; Column < 5; ++Column) {
            const int X = 4 + Column * 34, Y = 4 + Row * 24;
            Painters[Row]->DrawButton(Canvas, {X, Y, X + 30, Y + 20}, "Ok", AllStates[Column]);
        }
    const std::string Path = Folder.PathOf("button_states.png");
    // The PNG must save and then open for reading; its pixels are not checked.
    ASSERT_TRUE(S.Pixels().SavePng(Path));
    std::FILE* File = std::fopen(Path.c_str(), "rb");
    ASSERT_NE(File, nullptr);
    std::fclose(File);
}

} // namespace
} // namespace toolkit::base
