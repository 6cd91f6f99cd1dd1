/*
 * Draws on small in-memory test surfaces through TcxCanvas and compares the resulting pixels with
 * expected rows, single points or whole sets of ink. The cases cover frames, edges, fills with
 * colours and tiled bitmaps under moved origins, enabled, disabled and aligned text, and text
 * measurement. They also cover flag conversion to DrawText formats, clip regions with their save
 * and restore stacks, focus and inverted rectangles, region algebra and the shared screen canvas.
 * Expected rows name each checked colour by a letter, and every other pixel shows as '.'. Text
 * checks compare ink with a reference drawing rather than fixed pixels, so they do not depend on
 * glyph shapes.
 */
#include "toolkit/base/cx_canvas.h"
#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/region_handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace toolkit::base {
namespace {

namespace pg = platform::gdi;
using pg::RGB;
using testing_support::ClassicColors;
using testing_support::TestSurface;

// Back is the colour an untouched surface pixel is expected to have, as the edge test checks
// inside its frame.
constexpr pg::COLORREF Back = RGB(1, 2, 3);
constexpr pg::COLORREF Red = RGB(255, 0, 0);
constexpr pg::COLORREF Blue = RGB(0, 0, 255);
constexpr pg::COLORREF Green = RGB(0, 255, 0);

class CxCanvas : public testing::Test {
protected:
    ClassicColors Colors;
};

TEST_F(CxCanvas, TwoWideFrameOnThreeWideRectangleFillsItAndNothingOutside) {
    TestSurface S(7, 7);
    TcxCanvas C(&S.Canvas());
    // A frame two wide on each side of a three-wide square covers all nine pixels, because the
    // left and right strips overlap in the middle column; nothing spills outside.
    C.FrameRect({2, 2, 5, 5}, Red, 2);
    const std::string Outside = ".......";
    for (int Y : {0, 1, 5, 6})
        EXPECT_EQ(S.Row(Y, {{'R', Red}}), Outside) << "row " << Y;
    for (int Y : {2, 3, 4})
        EXPECT_EQ(S.Row(Y, {{'R', Red}}), "..RRR..") << "row " << Y;
}

TEST_F(CxCanvas, FrameRectDrawsOnlyTheChosenSidesAndNothingForAnEmptyRectangle) {
    TestSurface S(6, 5);
    TcxCanvas C(&S.Canvas());
    // Only the left strip at column 1 and the bottom strip at row 3 are drawn, both inside the
    // exclusive right and bottom edges. The zero-width rectangle at x 3 draws nothing at all.
    C.FrameRect({1, 1, 5, 4}, Red, 1, cxBorder(bLeft) | cxBorder(bBottom));
    C.FrameRect({3, 3, 3, 5}, Blue, 1);
    EXPECT_EQ(S.Row(0, {{'R', Red}, {'B', Blue}}), "......");
    EXPECT_EQ(S.Row(1, {{'R', Red}, {'B', Blue}}), ".R....");
    EXPECT_EQ(S.Row(2, {{'R', Red}, {'B', Blue}}), ".R....");
    EXPECT_EQ(S.Row(3, {{'R', Red}, {'B', Blue}}), ".RRRR.");
    EXPECT_EQ(S.Row(4, {{'R', Red}, {'B', Blue}}), "......");
}

TEST_F(CxCanvas, ComplexFrameGivesSharedCornersToTheRightAndBottomSides) {
    TestSurface S(6, 5);
    TcxCanvas C(&S.Canvas());
    // Top and left take the first colour and right and bottom the second. The top-right corner at
    // (5, 0) and the whole bottom row, including the bottom-left corner, come out blue.
    C.DrawComplexFrame({0, 0, 6, 5}, Red, Blue);
    EXPECT_EQ(S.Row(0, {{'R', Red}, {'B', Blue}}), "RRRRRB");
    EXPECT_EQ(S.Row(1, {{'R', Red}, {'B', Blue}}), "R....B");
    EXPECT_EQ(S.Row(3, {{'R', Red}, {'B', Blue}}), "R....B");
    EXPECT_EQ(S.Row(4, {{'R', Red}, {'B', Blue}}), "BBBBBB");
}

TEST_F(CxCanvas, EdgesUseTheSystemColoursOfTheirKind) {
    struct Case {
        bool Sunken, Outer;
        pg::TColor LeftTop, RightBottom;
    };
    // Sunken inner uses the raised outer pair of colours swapped, and sunken outer uses the raised
    // inner pair swapped.
    const Case Cases[] = {{false, false, pg::clBtnHighlight, pg::clBtnShadow},
                          {false, true, pg::cl3DLight, pg::cl3DDkShadow},
                          {true, false, pg::cl3DDkShadow, pg::cl3DLight},
                          {true, true, pg::clBtnShadow, pg::clBtnHighlight}};
    for (const Case& K : Cases) {
        TestSurface S(4, 4);
        TcxCanvas C(&S.Canvas());
        // The edge is one pixel wide: rim points are checked away from the corners, and (1, 1)
        // inside must stay untouched.
        C.DrawEdge({0, 0, 4, 4}, K.Sunken, K.Outer);
        EXPECT_EQ(S.At(0, 1), pg::ColorToRGB(K.LeftTop)) << K.Sunken << K.Outer;
        EXPECT_EQ(S.At(1, 0), pg::ColorToRGB(K.LeftTop)) << K.Sunken << K.Outer;
        EXPECT_EQ(S.At(3, 1), pg::ColorToRGB(K.RightBottom)) << K.Sunken << K.Outer;
        EXPECT_EQ(S.At(1, 3), pg::ColorToRGB(K.RightBottom)) << K.Sunken << K.Outer;
        EXPECT_EQ(S.At(1, 1), Back);
    }
}

TEST_F(CxCanvas, FillRectWithNoneDrawsNothingAndWithDefaultUsesTheSelectedBrush) {
    TestSurface S(3, 1);
    TcxCanvas C(&S.Canvas());
    C.Brush().SetColor(Green);
    // clNone skips the fill and clDefault fills with the brush already selected. A real colour
    // both fills and becomes the brush colour, as the last check shows.
    C.FillRect({0, 0, 1, 1}, pg::clNone);
    C.FillRect({1, 0, 2, 1}, pg::clDefault);
    C.FillRect({2, 0, 3, 1}, Red);
    EXPECT_EQ(S.Row(0, {{'G', Green}, {'R', Red}}), ".GR");
    EXPECT_EQ(C.Brush().Color(), Red);
}

// The fill colour of a framed fill follows the same rules as the frame's: clNone paints nothing
// (it used to become the brush colour 0x1FFFFFFF), clDefault keeps the brush, which the frame
// has just set to its own colour.
TEST_F(CxCanvas, FrameAndFillRectAppliesTheColourRulesToItsFill) {
    struct Case {
        const char* Name;
        pg::TColor Fill;
        const char* Middle;
    };
    const Case Cases[] = {
        {"none", pg::clNone, "R.R"}, {"default", pg::clDefault, "RRR"}, {"colour", Blue, "RBR"}};
    for (const Case& K : Cases) {
        TestSurface S(3, 3);
        TcxCanvas C(&S.Canvas());
        C.Brush().SetColor(Green);
        C.FrameAndFillRect({0, 0, 3, 3}, {pg::NullObject, K.Fill}, cxBordersAll, Red);
        EXPECT_EQ(S.Row(1, {{'R', Red}, {'G', Green}, {'B', Blue}}), K.Middle) << K.Name;
    }
}

// The fill's colour becomes the brush even when its bitmap paints the inside, so drawing that
// follows with the selected brush goes on in that colour.
TEST_F(CxCanvas, FrameAndFillRectWithABitmapLeavesTheFillColourAsTheBrush) {
    constexpr pg::COLORREF Tile = RGB(7, 8, 9);
    TestSurface Pattern(1, 1);
    pg::SetPixel(Pattern.DC(), 0, 0, Tile);
    TestSurface S(4, 3);
    TcxCanvas C(&S.Canvas());
    C.Brush().SetColor(Green);
    // Because the fill colour is left in the brush, the colourless fill of column 3 comes out blue
    // rather than the green set before.
    C.FrameAndFillRect({0, 0, 3, 3}, {Pattern.Bitmap(), Blue}, cxBordersAll, Red);
    C.FillRect({3, 0, 4, 3});
    EXPECT_EQ(S.Row(1, {{'R', Red}, {'T', Tile}, {'B', Blue}, {'G', Green}}), "RTRB");
}

// A 3 x 2 pattern of six colours: column X, row Y is RGB(10 + X, 20 + Y, 30).
void PaintSixColours(TestSurface& Pattern) {
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X)
            pg::SetPixel(Pattern.DC(), X, Y, RGB(10 + X, 20 + Y, 30));
}

TEST_F(CxCanvas, BitmapFillIsAnchoredAtLogicalOrigin) {
    // A 3 x 2 pattern of six colours, tiled over a rectangle that starts inside a tile.
    TestSurface Pattern(3, 2);
    PaintSixColours(Pattern);
    TestSurface S(12, 8);
    TcxCanvas C(&S.Canvas());
    // With window origin -1, logical x = device x - 1, so logical columns 4 to 9 occupy device
    // columns 5 to 10.
    C.SetWindowOrg({-1, 0});
    C.FillRectWithBitmap({4, 1, 10, 6}, Pattern.Bitmap());
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 12; ++X) {
            const int LX = X - 1; // logical x of device column X
            const bool Inside = LX >= 4 && LX < 10 && Y >= 1 && Y < 6;
            // The tile index comes from logical coordinates, so the pattern starts at logical 0
            // rather than at the rectangle's corner. Device column 5 is logical 4, tile column 4 %
            // 3 = 1, giving red 11.
            const pg::COLORREF Want = Inside ? RGB(10 + LX % 3, 20 + Y % 2, 30) : Back;
            EXPECT_EQ(S.At(X, Y), Want) << X << "," << Y;
        }
}

TEST_F(CxCanvas, BitmapFillCoversARectangleLeftOfAndAboveLogicalOrigin) {
    TestSurface Pattern(3, 2);
    PaintSixColours(Pattern);
    TestSurface S(10, 6);
    TcxCanvas C(&S.Canvas());
    C.SetWindowOrg({-5, -3}); // logical = device - (5, 3)
    C.FillRectWithBitmap({-4, -2, 3, 2}, Pattern.Bitmap());
    // C++ % keeps the sign of a negative dividend, so Mod wraps the result into 0 to M - 1:
    // logical x -4 gives ((-4 % 3) + 3) % 3 = 2.
    const auto Mod = [](int V, int M) { return ((V % M) + M) % M; };
    for (int Y = 0; Y < 6; ++Y)
        for (int X = 0; X < 10; ++X) {
            const int LX = X - 5, LY = Y - 3;
            const bool Inside = LX >= -4 && LX < 3 && LY >= -2 && LY < 2;
            const pg::COLORREF Want = Inside ? RGB(10 + Mod(LX, 3), 20 + Mod(LY, 2), 30) : Back;
            EXPECT_EQ(S.At(X, Y), Want) << X << "," << Y;
        }
}

TEST_F(CxCanvas, BitmapFillWithoutBitmapFillsWithTheBrushAndCanExcludeTheRectangle) {
    TestSurface S(4, 1);
    TcxCanvas C(&S.Canvas());
    C.Brush().SetColor(Green);
    // With no bitmap, the rectangle is filled with the brush. The last argument then excludes it
    // from the clip, so the red fill over the whole row reaches only columns 2 and 3.
    C.FillRectWithBitmap({0, 0, 2, 1}, pg::NullObject, true);
    C.FillRect({0, 0, 4, 1}, Red);
    EXPECT_EQ(S.Row(0, {{'G', Green}, {'R', Red}}), "GGRR");
}

// Collects every pixel of exactly the given colour, so ink in different places or colours can be
// compared as point sets.
std::set<std::pair<int, int>> Ink(const TestSurface& S, pg::COLORREF Color) {
    std::set<std::pair<int, int>> Out;
    for (int Y = 0; Y < S.Pixels().Height(); ++Y)
        for (int X = 0; X < S.Pixels().Width(); ++X)
            if (S.At(X, Y) == Color) Out.insert({X, Y});
    return Out;
}

std::set<std::pair<int, int>> Shifted(const std::set<std::pair<int, int>>& Points, int DX, int DY) {
    std::set<std::pair<int, int>> Out;
    for (const auto& [X, Y] : Points)
        Out.insert({X + DX, Y + DY});
    return Out;
}

// Single-line text goes out by ExtTextOut, multi-line text by DrawText: on both paths the shadow
// copy stands one pixel in from the right (and from the bottom where the rows are aligned there),
// so that its highlight copy fits.
TEST_F(CxCanvas, DisabledRightAlignedTextEndsOnePixelFurtherLeftWithItsEmbossDownRight) {
    struct Case {
        const char* Text;
        int Flags;
        int DY;
    } Cases[] = {{"Hi", cxAlignRight | cxSingleLine, 0},
                 {"one\ntwo", cxAlignRight | cxAlignBottom, -1}};
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Text);
        const TRect R{0, 0, 60, 40};
        TestSurface Enabled(60, 40), Disabled(60, 40);
        TcxCanvas E(&Enabled.Canvas()), D(&Disabled.Canvas());
        for (TcxCanvas* C : {&E, &D}) {
            C->Brush().SetStyle(pg::TBrushStyle::bsClear);
            C->Font().SetColor(pg::clBlack);
        }
        E.DrawText(Each.Text, R, Each.Flags);
        // The trailing false draws disabled text: a shadow-coloured copy plus a highlight copy,
        // both compared below against the enabled ink.
        D.DrawText(Each.Text, R, Each.Flags, false);

        const auto Text = Ink(Enabled, RGB(0, 0, 0));
        ASSERT_FALSE(Text.empty());
        const auto Shadow = Ink(Disabled, pg::ColorToRGB(pg::clBtnShadow));
        EXPECT_EQ(Shadow, Shifted(Text, -1, Each.DY));
        std::set<std::pair<int, int>> Emboss;
        // Highlight shows only where the shadow, moved one pixel right and down, does not land on
        // the shadow itself.
        for (const auto& P : Shifted(Shadow, 1, 1))
            if (!Shadow.contains(P)) Emboss.insert(P);
        EXPECT_EQ(Ink(Disabled, pg::ColorToRGB(pg::clBtnHighlight)), Emboss);
        // The font colour and brush style are back.
        EXPECT_EQ(D.Font().Color(), pg::clBlack);
        EXPECT_EQ(D.Brush().Style(), pg::TBrushStyle::bsClear);
    }
}

TEST_F(CxCanvas, EmptyTextDrawsNothingAndChangesNothing) {
    TestSurface S(10, 10);
    TcxCanvas C(&S.Canvas());
    C.Brush().SetColor(Green);
    C.Font().SetColor(Red);
    C.DrawText("", {0, 0, 10, 10}, cxAlignLeft, false);
    // All 100 pixels of the 10 x 10 surface keep the starting colour, and the brush is still solid
    // green.
    EXPECT_EQ(Ink(S, Back).size(), 100u);
    EXPECT_EQ(C.Brush().Color(), Green);
    EXPECT_EQ(C.Brush().Style(), pg::TBrushStyle::bsSolid);
    EXPECT_EQ(C.Font().Color(), Red);
}

TEST_F(CxCanvas, MultiLineTextIsAlignedAtTheBottomByItsMeasuredHeight) {
    TestSurface S(80, 60);
    TcxCanvas C(&S.Canvas());
    // The height of the sample text serves as the height of one line.
    const int LineHeight = C.TextHeight("Qq");
    TRect Measured{0, 0, 80, 60};
    // TextExtent replaces the rectangle with the measured block, so two lines give twice the line
    // height.
    C.TextExtent("one\ntwo", Measured, cxAlignLeft);
    EXPECT_EQ(Measured.Height(), 2 * LineHeight);
    TRect R{0, 0, 80, 60};
    C.AlignMultiLineTextRectVertically(R, "one\ntwo", vaBottom, false, false);
    // Bottom alignment moves the top to 60 minus the block height, and centring halves the spare
    // room with integer division. For example, with a line height of 13, centring gives (60 - 26)
    // / 2 = 17.
    EXPECT_EQ(R.Top, 60 - 2 * LineHeight);
    TRect Centred{0, 0, 80, 60};
    C.AlignMultiLineTextRectVertically(Centred, "one\ntwo", vaCenter, false, false);
    EXPECT_EQ(Centred.Top, (60 - 2 * LineHeight) / 2);
}

// Each alignment places the same ink as a top-left drawing, moved by where the text's measured
// block sits in the rectangle; the moves are worked out from the text's extent.
TEST_F(CxCanvas, DrawnTextSitsWhereItsAlignmentPutsIt) {
    constexpr int W = 60, H = 40;
    struct Case {
        const char* Text;
        int Flags;
        bool Right, HCentre, Bottom, VCentre;
    } Cases[] = {
        {"Hi", cxSingleLine | cxAlignHCenter | cxAlignVCenter, false, true, false, true},
        {"Hi", cxSingleLine | cxAlignRight | cxAlignBottom, true, false, true, false},
        // The prefix takes the text through the other drawing path; it must land alike.
        {"Hi", cxSingleLine | cxShowPrefix | cxAlignRight | cxAlignBottom, true, false, true,
         false},
        {"Hi", cxSingleLine | cxShowPrefix | cxAlignHCenter | cxAlignVCenter, false, true, false,
         true},
        {"one\ntwo", cxAlignBottom, false, false, true, false},
        {"one\ntwo", cxAlignVCenter, false, false, false, true},
    };
    for (const Case& Each : Cases) {
        SCOPED_TRACE(testing::Message() << Each.Text << " flags " << Each.Flags);
        TestSurface Reference(W, H), Aligned(W, H);
        TcxCanvas Ref(&Reference.Canvas()), Al(&Aligned.Canvas());
        for (TcxCanvas* C : {&Ref, &Al}) {
            C->Brush().SetStyle(pg::TBrushStyle::bsClear);
            C->Font().SetColor(pg::clBlack);
        }
        // A newline means two lines, and the block height is the line count times one line's
        // height.
        const int Lines = std::string(Each.Text).find('\n') == std::string::npos ? 1 : 2;
        const int TextW = Al.TextWidth(Each.Text), TextH = Lines * Al.TextHeight("Qq");
        // The reference keeps only the flags that choose the drawing path and draws at the top
        // left, so any difference from it is the alignment's move.
        Ref.DrawText(Each.Text, {0, 0, W, H},
                     (Each.Flags & (cxSingleLine | cxShowPrefix)) | cxAlignLeft | cxAlignTop);
        Al.DrawText(Each.Text, {0, 0, W, H}, Each.Flags);
        // For example, with W 60 and text 20 wide, right alignment moves the ink by 40 and
        // centring moves it by (60 - 20) / 2 = 20.
        const int DX = Each.Right ? W - TextW : Each.HCentre ? (W - TextW) / 2 : 0;
        const int DY = Each.Bottom ? H - TextH : Each.VCentre ? (H - TextH) / 2 : 0;
        const auto Ink0 = Ink(Reference, RGB(0, 0, 0));
        ASSERT_FALSE(Ink0.empty());
        EXPECT_EQ(Ink(Aligned, RGB(0, 0, 0)), Shifted(Ink0, DX, DY));
    }
}

TEST_F(CxCanvas, SingleLineTextLargerThanItsRectangleIsClippedToIt) {
    TestSurface S(60, 20);
    TcxCanvas C(&S.Canvas());
    C.Brush().SetStyle(pg::TBrushStyle::bsClear);
    C.Font().SetColor(pg::clBlack);
    // The text must be wider than the four-pixel rectangle, or the clipping check below would
    // prove nothing.
    ASSERT_GT(C.TextWidth("WWWW"), 6);
    C.DrawText("WWWW", {2, 0, 6, 20}, cxSingleLine | cxAlignLeft | cxAlignTop);
    const auto Drawn = Ink(S, RGB(0, 0, 0));
    ASSERT_FALSE(Drawn.empty());
    // Every black pixel must lie in columns 2 to 5, the rectangle's own span.
    for (const auto& [X, Y] : Drawn) {
        EXPECT_GE(X, 2);
        EXPECT_LT(X, 6);
    }
}

TEST_F(CxCanvas, MeasuredTextRectangleIsAlignedInTheRectangleItWasMeasuredIn) {
    TestSurface S(10, 10);
    TcxCanvas C(&S.Canvas());
    const int TextW = C.TextWidth("Hi"), TextH = C.TextHeight("Hi");
    struct Case {
        int Flags;
        TRect Expected;
    } Cases[] = {
        {cxSingleLine | cxAlignLeft | cxAlignTop, {10, 5, 10 + TextW, 5 + TextH}},
        {cxSingleLine | cxAlignRight | cxAlignBottom, {110 - TextW, 45 - TextH, 110, 45}},
        {cxSingleLine | cxAlignHCenter | cxAlignVCenter,
         {10 + (100 - TextW) / 2, 5 + (40 - TextH) / 2, 10 + (100 - TextW) / 2 + TextW,
          5 + (40 - TextH) / 2 + TextH}},
    };
    // R is 100 x 40 at (10, 5). Left-top keeps the corner, right-bottom puts the block's right at
    // 110 and its bottom at 45, and centring offsets by half the spare room, rounded down.
    for (const Case& Each : Cases) {
        TRect R{10, 5, 110, 45};
        C.TextExtent("Hi", R, Each.Flags);
        EXPECT_EQ(R, Each.Expected) << "flags " << Each.Flags;
    }
    // A rectangle without width still breaks the words, one a row.
    TRect Narrow{3, 4, 3, 4};
    // A rectangle with no width still breaks the text. cxDontBreakChars keeps each word whole, one
    // per row, and the width becomes that of the wider word.
    C.TextExtent("ab cd", Narrow, cxWordBreak | cxDontBreakChars);
    EXPECT_EQ(Narrow.Left, 3);
    EXPECT_EQ(Narrow.Top, 4);
    EXPECT_EQ(Narrow.Height(), 2 * C.TextHeight("Qq"));
    EXPECT_EQ(Narrow.Width(), std::max(C.TextWidth("ab"), C.TextWidth("cd")));
}

TEST(CxFlags, LibraryTextFlagsBecomeDrawTextFormats) {
    // Without cxShowPrefix, DT_NOPREFIX is added, and setting cxShowPrefix removes it.
    EXPECT_EQ(cxFlagsToDTFlags(0), pg::DT_NOPREFIX);
    EXPECT_EQ(cxFlagsToDTFlags(cxShowPrefix | cxAlignRight), pg::DT_RIGHT);
    // Word breaking adds DT_EDITCONTROL unless cxDontBreakChars is also set.
    EXPECT_EQ(cxFlagsToDTFlags(cxWordBreak),
              pg::DT_NOPREFIX | pg::DT_WORDBREAK | pg::DT_EDITCONTROL);
    EXPECT_EQ(cxFlagsToDTFlags(cxWordBreak | cxDontBreakChars), pg::DT_NOPREFIX | pg::DT_WORDBREAK);
    // cxDontPrint maps to DT_CALCRECT, which measures without drawing; the other flags map one to
    // one.
    EXPECT_EQ(cxFlagsToDTFlags(cxAlignHCenter | cxAlignVCenter | cxSingleLine | cxDontClip |
                               cxExpandTabs | cxShowEndEllipsis | cxDontPrint | cxShowPathEllipsis |
                               cxAlignBottom),
              pg::DT_NOPREFIX | pg::DT_CENTER | pg::DT_VCENTER | pg::DT_SINGLELINE | pg::DT_NOCLIP |
                  pg::DT_EXPANDTABS | pg::DT_END_ELLIPSIS | pg::DT_CALCRECT | pg::DT_PATH_ELLIPSIS |
                  pg::DT_BOTTOM);
}

TEST_F(CxCanvas, ClipRegionWithoutClippingIsTheLargeRectangleInLogicalCoordinates) {
    TestSurface S(10, 10);
    TcxCanvas C(&S.Canvas());
    // With no clip set, the region is 30000 x 30000 from the device origin. Read in logical
    // coordinates, it is shifted by the window origin (5, 7).
    C.SetWindowOrg({5, 7});
    auto Logical = C.GetClipRegion();
    TRect Box;
    pg::GetRgnBox(Logical->Handle(), &Box);
    EXPECT_EQ(Box, (TRect{5, 7, 30005, 30007}));
    auto Device = C.GetClipRegion(false);
    pg::GetRgnBox(Device->Handle(), &Box);
    EXPECT_EQ(Box, (TRect{0, 0, 30000, 30000}));
}

TEST_F(CxCanvas, ClipRegionOperationsAndTheirStack) {
    TestSurface S(6, 1);
    TcxCanvas C(&S.Canvas());
    C.SetWindowOrg({1, 0}); // logical x = device x + 1
    // The current, unclipped state is pushed here, so the RestoreClipRegion call below brings it
    // back and the blue fill covers the whole row.
    C.SaveClipRegion();
    // Logical 2 to 5 is device 1 to 4, and subtracting logical 3 removes device 2, so the fill
    // paints device columns 1, 3 and 4.
    C.SetClipRegion(TcxRegion::CreateBounds(2, 0, 6, 1), rgnSet);
    TcxRegion Kept(3, 0, 4, 1);
    C.SetClipRegion(Kept, rgnSubtract);
    C.FillRect({0, 0, 10, 1}, Red);
    EXPECT_EQ(S.Row(0, {{'R', Red}}), ".R.RR.");
    TRect Box;
    pg::GetRgnBox(Kept.Handle(), &Box);
    EXPECT_EQ(Box, (TRect{3, 0, 4, 1})) << "a region that is not destroyed is left as it was";
    C.RestoreClipRegion();
    C.FillRect({0, 0, 10, 1}, Blue);
    EXPECT_EQ(S.Row(0, {{'B', Blue}}), "BBBBBB");
}

TEST_F(CxCanvas, SavedStateBringsBackFontBrushAndPen) {
    TestSurface S(4, 4);
    TcxCanvas C(&S.Canvas());
    C.Brush().SetColor(Green);
    C.Font().SetColor(Blue);
    C.Pen().SetWidth(3);
    C.SaveState();
    C.Brush().SetColor(Red);
    C.Font().SetColor(Red);
    C.Pen().SetWidth(1);
    // The clip narrowed after SaveState is undone by RestoreState as well, so the later fill
    // reaches (3, 3).
    C.IntersectClipRect({0, 0, 1, 1});
    C.RestoreState();
    EXPECT_EQ(C.Brush().Color(), Green);
    EXPECT_EQ(C.Font().Color(), Blue);
    EXPECT_EQ(C.Pen().Width(), 3);
    C.FillRect({0, 0, 4, 4});
    EXPECT_EQ(S.At(3, 3), Green) << "the clip of the saved context is back too";
}

TEST_F(CxCanvas, RestoresWithNothingSavedDoNothing) {
    TestSurface S(2, 1);
    TcxCanvas C(&S.Canvas());
    C.IntersectClipRect({0, 0, 1, 1});
    // With nothing saved, each restore leaves the clip at column 0, so the fill paints only that
    // column.
    C.RestoreState();
    C.RestoreDC();
    C.RestoreClipRegion();
    C.FillRect({0, 0, 2, 1}, Red);
    EXPECT_EQ(S.Row(0, {{'R', Red}}), "R.");
}

// A clip region is given and read in logical coordinates whatever moved the device origin: the
// viewport's origin as much as the window's.
TEST_F(CxCanvas, ClipRegionFollowsTheViewportOrigin) {
    TestSurface S(8, 1);
    TcxCanvas C(&S.Canvas());
    // Viewport origin 3 and window origin 1 put logical 0 at device 3 - 1 = 2, so the logical clip
    // from 1 to 2 covers device columns 3 and 4.
    pg::SetViewportOrgEx(C.Handle(), 3, 0, nullptr);
    C.SetWindowOrg({1, 0});
    EXPECT_EQ(C.GetDCOrigin(), (TPoint{2, 0}));
    C.SetClipRegion(TcxRegion::CreateBounds(1, 0, 3, 1), rgnSet);
    C.FillRect({-10, 0, 20, 1}, Red);
    EXPECT_EQ(S.Row(0, {{'R', Red}}), "...RR...");
    auto Clip = C.GetClipRegion();
    TRect Box;
    pg::GetRgnBox(Clip->Handle(), &Box);
    EXPECT_EQ(Box, (TRect{1, 0, 3, 1}));
}

// Excluding a frame keeps only its strips out of later drawing; excluding a framed fill keeps
// the whole rectangle out.
TEST_F(CxCanvas, ExcludedFrameAndFramedFillKeepLaterDrawingOut) {
    TestSurface Framed(6, 6), Filled(6, 6);
    TcxCanvas F(&Framed.Canvas()), G(&Filled.Canvas());
    // The final true keeps what was drawn out of later painting: only the frame's four strips for
    // the frame, but the whole rectangle for the framed fill. Blue therefore reaches only the
    // remaining pixels.
    F.FrameRect({1, 1, 5, 5}, Red, 1, cxBordersAll, true);
    F.FillRect({0, 0, 6, 6}, Blue);
    G.FrameAndFillRect({1, 1, 5, 5}, {pg::NullObject, Green}, cxBordersAll, Red, 1, true);
    G.FillRect({0, 0, 6, 6}, Blue);
    const char* FramedRows[] = {"BBBBBB", "BRRRRB", "BRBBRB", "BRBBRB", "BRRRRB", "BBBBBB"};
    const char* FilledRows[] = {"BBBBBB", "BRRRRB", "BRGGRB", "BRGGRB", "BRRRRB", "BBBBBB"};
    for (int Y = 0; Y < 6; ++Y) {
        EXPECT_EQ(Framed.Row(Y, {{'R', Red}, {'B', Blue}}), FramedRows[Y]) << "row " << Y;
        EXPECT_EQ(Filled.Row(Y, {{'R', Red}, {'B', Blue}, {'G', Green}}), FilledRows[Y])
            << "row " << Y;
    }
}

// The focus frame inverts every other pixel of the rectangle's rim, and leaves a white brush and
// a black font behind whatever was selected.
TEST_F(CxCanvas, FocusRectInvertsEveryOtherPixelOfTheRimWithAWhiteBrushAndBlackFont) {
    // On black, the rim pixels whose x + y is even turn white, for example (1, 1), (3, 1) and (4,
    // 2), while odd ones such as (1, 2) stay black.
    TestSurface S(6, 5, RGB(0, 0, 0));
    TcxCanvas C(&S.Canvas());
    C.Brush().SetColor(Red);
    C.Font().SetColor(Red);
    C.DrawFocusRect({1, 1, 5, 4});
    const char* Rows[] = {"......", ".W.W..", "....W.", ".W.W..", "......"};
    for (int Y = 0; Y < 5; ++Y)
        EXPECT_EQ(S.Row(Y, {{'W', RGB(255, 255, 255)}}), Rows[Y]) << "row " << Y;
    EXPECT_EQ(C.Brush().Color(), pg::clWhite);
    EXPECT_EQ(C.Font().Color(), pg::clBlack);
}

TEST_F(CxCanvas, InvertRectInvertsOnlyTheRectangle) {
    TestSurface S(3, 1, RGB(0, 0, 0));
    TcxCanvas C(&S.Canvas());
    // Black becomes white only inside the rectangle, at column 1.
    C.InvertRect({1, 0, 2, 1});
    EXPECT_EQ(S.Row(0, {{'W', RGB(255, 255, 255)}}), ".W.");
}

TEST(CxRegion, EmptyRegionsAreEqualWhateverTheirHandles) {
    // B is zero wide, so both regions are empty and compare equal, while comparison with null is
    // false.
    TcxRegion A, B(5, 5, 5, 9);
    EXPECT_TRUE(A.IsEmpty());
    EXPECT_TRUE(A.IsEqual(&B));
    EXPECT_FALSE(A.IsEqual(nullptr));
    // Regions made from the same rectangle by the two factories compare equal.
    auto R1 = TcxRegion::CreateFromRect({0, 0, 2, 2});
    auto R2 = TcxRegion::CreateRect({0, 0, 2, 2});
    EXPECT_TRUE(R1->IsEqual(R2.get()));
    EXPECT_FALSE(R1->IsEqual(&A));
}

TEST(CxRegion, CombineOperations) {
    struct Case {
        TcxRegionOperation Operation;
        TRect Box;
    };
    // Region 0 to 4 combined with 2 to 6: set replaces it with 2 to 6, add gives 0 to 6, subtract
    // gives 0 to 2 and intersect gives 2 to 4.
    const Case Cases[] = {{rgnSet, {2, 0, 6, 1}},
                          {rgnAdd, {0, 0, 6, 1}},
                          {rgnSubtract, {0, 0, 2, 1}},
                          {rgnIntersect, {2, 0, 4, 1}}};
    for (const Case& K : Cases) {
        TcxRegion R(0, 0, 4, 1);
        R.Combine(TcxRegion::CreateBounds(2, 0, 6, 1), K.Operation);
        TRect Box;
        pg::GetRgnBox(R.Handle(), &Box);
        EXPECT_EQ(Box, K.Box) << int(K.Operation);
    }
    TcxRegion R(0, 0, 4, 1);
    // Offset moves the box from 0, 0, 4, 1 to 3, 2, 7, 3.
    R.Offset(3, 2);
    TRect Box;
    pg::GetRgnBox(R.Handle(), &Box);
    EXPECT_EQ(Box, (TRect{3, 2, 7, 3}));
    // After DestroyHandle, the handle reads as the empty HRGN value.
    R.DestroyHandle();
    EXPECT_EQ(R.Handle(), pg::HRGN{});
}

TEST(CxScreenCanvas, MeasuresTextOnTheScreen) {
    // cxScreenCanvas returns the same object on every call and can measure text without a test
    // surface.
    EXPECT_GT(cxScreenCanvas().TextWidth("Qq"), 0);
    EXPECT_EQ(&cxScreenCanvas(), &cxScreenCanvas());
}

} // namespace
} // namespace toolkit::base
