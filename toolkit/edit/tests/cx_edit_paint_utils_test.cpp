/*
 * Tests the edit painting helpers: arrow sizes and shapes, border edges, polylines, strip fills,
 * the edit frame and background, default button widths, painter choice, border widths, text-flag
 * conversion and glyph drawing. Most tests draw on a small TestSurface through a TcxCanvas and
 * read the pixels back. They come back either as strings with a marker letter for each colour of
 * interest and '.' for any other colour, or as single colours. The fixture starts the solid brush
 * cache before each test and ends it after.
 */
#include "toolkit/edit/cx_edit_paint_utils.h"
#include "toolkit/edit/cx_edit_view_info.h"
#include "toolkit/edit/solid_brush_cache.h"

#include "toolkit/base/cx_image_list.h"
#include "toolkit/base/cx_lf_painter.h"
#include "toolkit/base/cx_lf_painter_flat.h"
#include "toolkit/base/cx_lf_painter_native.h"
#include "toolkit/base/cx_lf_painter_office11.h"
#include "toolkit/base/cx_lf_painter_standard.h"
#include "toolkit/base/tests/cx_test_surface.h"
#include "toolkit/base/theme_manager.h"

#include "platform/forms/graphics.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pg = platform::gdi;
namespace tb = toolkit::base;
using tb::testing_support::TestSurface;

// Ink marks pixels a call draws. Untouched is the starting fill of a surface, used to show pixels
// that no call reached.
constexpr pg::COLORREF Ink = pg::RGB(200, 10, 10);
constexpr pg::COLORREF Untouched = pg::RGB(1, 2, 3);

// The brush cache's unit runs for each test, so that its brushes go with it.
class EditPaintUtilsTest : public ::testing::Test {
protected:
    // Starting and ending the cache in every test means no brush it creates outlives the test.
    void SetUp() override { InitializeSolidBrushCache(); }
    void TearDown() override { FinalizeSolidBrushCache(); }
};

struct ArrowSizeCase {
    const char* Name;
    TSize Box;
    TcxArrowDirection Direction;
    TSize Expected;
};

class ArrowSizeTest : public EditPaintUtilsTest,
                      public ::testing::WithParamInterface<ArrowSizeCase> {};

// The expected sizes show the rule: the width is odd (20 becomes 9) and the height is (width + 1)
// / 2. For left and right arrows the two are swapped, so 10 x 7 gives 3 x 2 down but 2 x 3 left. A
// 3 x 3 box gives 1 x 1.
TEST_P(ArrowSizeTest, IsOddAndSwappedAcross) {
    EXPECT_EQ(GetArrowSize(GetParam().Box, GetParam().Direction), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrowSizeTest,
                         ::testing::Values(ArrowSizeCase{"Down10x7", {10, 7}, tb::adDown, {3, 2}},
                                           ArrowSizeCase{"Left10x7", {10, 7}, tb::adLeft, {2, 3}},
                                           ArrowSizeCase{"EvenMadeOdd", {20, 20}, tb::adUp, {9, 5}},
                                           ArrowSizeCase{"Tiny", {3, 3}, tb::adRight, {1, 1}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// In the case data, Extra 1 draws a second arrow three columns after the first.
struct ArrowCase {
    const char* Name;
    TcxArrowDirection Direction;
    int Extra;
    bool Pressed;
    std::vector<std::string> Rows;
};

class ArrowDrawingTest : public EditPaintUtilsTest,
                         public ::testing::WithParamInterface<ArrowCase> {};

// Arrows of size 3 in a 9 x 9 box: 'x' is the arrow's colour.
TEST_P(ArrowDrawingTest, DrawsRowsCentredInTheBox) {
    TestSurface Surface(9, 9);
    tb::TcxCanvas Canvas(&Surface.Canvas());
    cxDrawArrow(Canvas, 3, {0, 0, 9, 9}, Ink, GetParam().Pressed, GetParam().Extra,
                GetParam().Direction);
    std::vector<std::string> Rows;
    for (int Y = 0; Y < 9; ++Y)
        Rows.push_back(Surface.Row(Y, {{'x', Ink}}));
    EXPECT_EQ(Rows, GetParam().Rows);
}

// The up arrow fills rows 3 to 5, widening from one pixel to five around column 4. The pressed
// down arrow is the same shape flipped, one pixel right and one pixel down, in rows 4 to 6 and
// columns 3 to 7. The right arrows run down columns 1 and 4 over rows 2 to 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowDrawingTest,
    ::testing::Values(ArrowCase{"Up",
                                tb::adUp,
                                0,
                                false,
                                {".........", ".........", ".........", "....x....", "...xxx...",
                                 "..xxxxx..", ".........", ".........", "........."}},
                      ArrowCase{"DownPressed",
                                tb::adDown,
                                0,
                                true,
                                {".........", ".........", ".........", ".........", "...xxxxx.",
                                 "....xxx..", ".....x...", ".........", "........."}},
                      ArrowCase{"RightTwice",
                                tb::adRight,
                                1,
                                false,
                                {".........", ".........", ".x..x....", ".xx.xx...", ".xxxxxx..",
                                 ".xx.xx...", ".x..x....", ".........", "........."}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// All four sides on a 6 x 5 rectangle draw a one-pixel ring and shrink it to {1,1,5,4}. Left plus
// bottom moves only the left edge in by one and the bottom edge up by one.
TEST_F(EditPaintUtilsTest, DrawBorderEdgesDrawsTheNamedSidesAndShrinksTheRectangleByThem) {
    TestSurface Surface(6, 5);
    tb::TcxCanvas Canvas(&Surface.Canvas());
    TRect R{0, 0, 6, 5};
    DrawBorderEdges(Canvas, R, tb::cxBordersAll, Ink);
    EXPECT_EQ(R, (TRect{1, 1, 5, 4}));
    EXPECT_EQ(Surface.Row(0, {{'x', Ink}}), "xxxxxx");
    EXPECT_EQ(Surface.Row(2, {{'x', Ink}}), "x....x");
    EXPECT_EQ(Surface.Row(4, {{'x', Ink}}), "xxxxxx");

    TRect Left{0, 0, 6, 5};
    DrawBorderEdges(Canvas, Left, tb::cxBorder(tb::bLeft) | tb::cxBorder(tb::bBottom), Ink);
    EXPECT_EQ(Left, (TRect{1, 0, 6, 4}));
}

// The path (1,1)-(4,1)-(4,4) fills x 1 to 4 in row 1 and ends with the pixel at (4,4) itself, in
// both drawing modes.
TEST_F(EditPaintUtilsTest, InternalPolyLineIncludesTheEndPixelWithPenAndWithBrush) {
    for (bool UseBrush : {false, true}) {
        TestSurface Surface(6, 6);
        tb::TcxCanvas Canvas(&Surface.Canvas());
        InternalPolyLine(Canvas, {{1, 1}, {4, 1}, {4, 4}}, 2, UseBrush, Ink);
        EXPECT_EQ(Surface.Row(1, {{'x', Ink}}), ".xxxx.") << UseBrush;
        EXPECT_EQ(Surface.Row(4, {{'x', Ink}}), "....x.") << UseBrush;
    }
}

// The brush is made and deleted here, so the caller owns it. Outer {0,0,6,5} minus inner {2,1,5,3}
// leaves columns 2 to 4 of row 1 unfilled. Row 3 is full because the inner bottom edge, 3, is
// exclusive.
TEST_F(EditPaintUtilsTest, FillRectBetweenByBrushFillsOnlyTheFourStrips) {
    TestSurface Surface(6, 5);
    tb::TcxCanvas Canvas(&Surface.Canvas());
    const pg::HBRUSH Brush = pg::CreateSolidBrush(Ink);
    FillRectBetweenByBrush(Canvas, {0, 0, 6, 5}, {2, 1, 5, 3}, Brush);
    pg::DeleteObject(Brush);
    EXPECT_EQ(Surface.Row(0, {{'x', Ink}}), "xxxxxx");
    EXPECT_EQ(Surface.Row(1, {{'x', Ink}}), "xx...x");
    EXPECT_EQ(Surface.Row(3, {{'x', Ink}}), "xxxxxx");
}

// A skin frames a thick editor two pixels wide from just outside the client area, so that its
// one visible ring is the border colour.
TEST_F(EditPaintUtilsTest, UnderASkinAThickEditorFrameIsTwoPixelsWide) {
    // With an 8 x 6 bounds and a client area {1,1,7,5}, rows 0 and 5 and both end columns are all
    // Ink, while the client row between them stays white.
    TestSurface Surface(8, 6);
    tb::TcxCanvas Canvas(&Surface.Canvas());
    TcxCustomEditViewInfo V;
    V.Bounds = {0, 0, 8, 6};
    V.ClientRect = V.BorderRect = V.BackgroundRect = {1, 1, 7, 5};
    V.BorderStyle = cbsThick;
    V.Painter = &tb::TcxCustomLookAndFeelPainter::Instance();
    V.BorderWidth = 1;
    V.BorderColor = Ink;
    V.BackgroundColor = pg::clWhite;
    V.HasBorderExtent = true;
    DrawCustomEdit(Canvas, V, true, false);
    EXPECT_EQ(Surface.Row(0, {{'x', Ink}}), "xxxxxxxx");
    EXPECT_EQ(Surface.Row(2, {{'x', Ink}, {'w', pg::RGB(255, 255, 255)}}), "xwwwwwwx");
    EXPECT_EQ(Surface.Row(5, {{'x', Ink}}), "xxxxxxxx");
}

// Without the background flag an editor with an inner edit still fills the strips between its
// client area and the inner edit, which paints only its own rectangle; an editor without one
// leaves its client area to whoever fills it, and a transparent editor fills nothing.
TEST_F(EditPaintUtilsTest, WithoutTheBackgroundFlagOnlyTheStripsAroundAnInnerEditAreFilled) {
    // The client area {1,1,5,4} minus the inner edit {2,2,4,3} gives white rows 1 and 3 and white
    // ends on row 2. Pixels outside the client area keep the Untouched fill.
    struct Case {
        const char* Name;
        bool HasInnerEdit;
        bool Transparent;
        std::vector<std::string> Rows;
    };
    const Case Cases[] = {
        {"inner edit", true, false, {"......", ".wwww.", ".w..w.", ".wwww.", "......"}},
        {"transparent", true, true, {"......", "......", "......", "......", "......"}},
        {"no inner edit", false, false, {"......", "......", "......", "......", "......"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TestSurface Surface(6, 5, Untouched);
        tb::TcxCanvas Canvas(&Surface.Canvas());
        TcxCustomEditViewInfo V;
        V.Bounds = {0, 0, 6, 5};
        V.ClientRect = V.BorderRect = V.BackgroundRect = {1, 1, 5, 4};
        V.InnerEditRect = {2, 2, 4, 3};
        V.HasInnerEdit = C.HasInnerEdit;
        V.TransparentBackground = C.Transparent;
        V.BackgroundColor = pg::clWhite;
        DrawCustomEdit(Canvas, V, false, false);
        std::vector<std::string> Rows;
        for (int Y = 0; Y < 5; ++Y)
            Rows.push_back(Surface.Row(Y, {{'w', pg::RGB(255, 255, 255)}}));
        EXPECT_EQ(Rows, C.Rows);
    }
}

// The plain margin is 4 without visual styles; a button is never narrower than a scroll bar.
TEST_F(EditPaintUtilsTest, DefaultButtonWidthByKindAndRequestedWidth) {
    // A requested width is used as given but never below the margin of 4, even for text that would
    // need more. A glyph adds the margin to its width. Text needs 4 plus its width plus 3. A glyph
    // kind without a glyph, empty text, and the drop-down arrow all fall back to the scroll-bar
    // width.
    TestSurface Surface(4, 4);
    tb::TcxCanvas Canvas(&Surface.Canvas());
    const int ScrollWidth = pg::GetSystemMetrics(pg::SM_CXVSCROLL);
    platform::forms::TBitmap WideGlyph;
    WideGlyph.SetSize(ScrollWidth + 10, 4);
    const std::string LongCaption(30, 'W');
    struct Case {
        const char* Name;
        TcxEditButtonKind Kind;
        int RequestedWidth;
        const platform::forms::TBitmap* Glyph;
        std::string Caption;
        int Expected;
    };
    const Case Cases[] = {
        {"requested width wins", bkDown, 30, nullptr, "", 30},
        {"requested width at least the margin", bkDown, 2, nullptr, "", 4},
        {"a requested width skips the scroll-bar minimum", bkText, 1, nullptr, LongCaption, 4},
        {"glyph", bkGlyph, 0, &WideGlyph, "", ScrollWidth + 10 + 4},
        {"glyph kind without a glyph", bkGlyph, 0, nullptr, "", ScrollWidth},
        {"text", bkText, 0, nullptr, LongCaption, 4 + Canvas.TextWidth(LongCaption) + 3},
        {"empty text", bkText, 0, nullptr, "", ScrollWidth},
        {"drop-down arrow", bkDown, 0, nullptr, "", ScrollWidth},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TcxEditButtonViewInfo Button;
        Button.Kind = C.Kind;
        Button.RequestedWidth = C.RequestedWidth;
        Button.Glyph = C.Glyph;
        Button.Caption = C.Caption;
        EXPECT_EQ(CalculateEditDefaultButtonWidth(Canvas, Button), C.Expected);
    }
}

// A native request gets the visual-styles painter only when visual styles are available; otherwise
// every kind keeps its own painter.
TEST_F(EditPaintUtilsTest, PainterClassByKindUnlessNativeWithVisualStyles) {
    const std::pair<TcxLookAndFeelKind, TcxLookAndFeelPainterClass> Kinds[] = {
        {tb::lfFlat, &tb::TcxFlatLookAndFeelPainter::Instance()},
        {tb::lfStandard, &tb::TcxStandardLookAndFeelPainter::Instance()},
        {tb::lfUltraFlat, &tb::TcxUltraFlatLookAndFeelPainter::Instance()},
        {tb::lfOffice11, &tb::TcxOffice11LookAndFeelPainter::Instance()}};
    const TcxLookAndFeelPainterClass Native = &tb::TcxWinXPLookAndFeelPainter::Instance();
    for (const auto& [Kind, Painter] : Kinds) {
        SCOPED_TRACE(Kind);
        EXPECT_EQ(GetPainterClass(false, Kind), Painter);
        EXPECT_EQ(GetPainterClass(true, Kind), tb::AreVisualStylesAvailable() ? Native : Painter);
    }
}

// Beside a button a skin's frame is one pixel, two for a thick border; without a skin it is the
// container's border width.
TEST_F(EditPaintUtilsTest, ButtonBorderWidthBySkinAndBorderStyle) {
    // Without a skin the width comes from this table, indexed from cbsNone to cbsOffice11. With a
    // skin it is 2 for cbsThick and 1 for every other style.
    const int WithoutSkin[] = {0, 1, 2, 2, 2, 1, 1};
    for (int Style = cbsNone; Style <= cbsOffice11; ++Style) {
        SCOPED_TRACE(Style);
        EXPECT_EQ(GetEditButtonBorderWidth(Style, false), WithoutSkin[Style]);
        EXPECT_EQ(GetEditButtonBorderWidth(Style, true), Style == cbsThick ? 2 : 1);
    }
}

// The same flag set must come back unchanged after converting one way and then the other. The
// second set is checked in one direction only.
TEST_F(EditPaintUtilsTest, TextFlagsConvertBothWaysByTheirPairs) {
    const unsigned DrawText = pg::DT_CENTER | pg::DT_WORDBREAK | pg::DT_NOCLIP;
    EXPECT_EQ(DrawTextFlagsToCxTextFlags(DrawText), 0x4u | 0x20u | 0x400u);
    EXPECT_EQ(CxTextFlagsToDrawTextFlags(0x4u | 0x20u | 0x400u), DrawText);
    EXPECT_EQ(DrawTextFlagsToCxTextFlags(pg::DT_RIGHT | pg::DT_SINGLELINE | pg::DT_EXTERNALLEADING),
              0x2u | 0x10u | 0x40u);
}

// Both values of the last argument must give the same width from the same seven-entry table.
TEST_F(EditPaintUtilsTest, EditPopupBorderWidthFollowsTheTableWithoutVisualStyles) {
    TestSurface Surface(2, 2);
    tb::TcxCanvas Canvas(&Surface.Canvas());
    const std::vector<int> Expected{0, 4, 2, 2, 2, 2, 2};
    for (int Style = 0; Style < 7; ++Style) {
        EXPECT_EQ(GetEditPopupBorderWidth(Canvas, Style, false), Expected[Style]) << Style;
        EXPECT_EQ(GetEditPopupBorderWidth(Canvas, Style, true), Expected[Style]) << Style;
    }
}

TEST_F(EditPaintUtilsTest, IsNumericCharOnlyDigits) {
    EXPECT_TRUE(IsNumericChar('0'));
    EXPECT_TRUE(IsNumericChar('9'));
    EXPECT_FALSE(IsNumericChar('a'));
    EXPECT_FALSE(IsNumericChar('/'));
}

struct GlyphCase {
    const char* Name;
    TcxGlyphTransparentMethod Method;
    TColor Background;
    bool OnABitmap;
    // What shows at the glyph's transparent corner, and past the glyph inside the bitmap.
    pg::COLORREF Corner;
};

class DrawGlyphTest : public EditPaintUtilsTest, public ::testing::WithParamInterface<GlyphCase> {};

// The glyph is drawn at (4,2), so its red centre lands on (5,3) and its lime corner on (4,2). The
// 5 x 5 bitmap covers (4,2) to (8,6), so (8,6) lies past the glyph but inside the bitmap. (3,2)
// lies left of both and must stay untouched. Both canvases must have their brush style back to
// solid afterwards.
TEST_P(DrawGlyphTest, LeavesOutTheTransparentColourOnTheBackgroundAskedFor) {
    const GlyphCase& C = GetParam();
    // A 3 x 3 glyph of its transparent colour (lime) around one red pixel.
    platform::forms::TBitmap Glyph;
    Glyph.SetSize(3, 3);
    Glyph.Canvas().Brush().SetColor(pg::clLime);
    Glyph.Canvas().FillRect({0, 0, 3, 3});
    Glyph.Canvas().SetPixel(1, 1, pg::clRed);
    platform::forms::TBitmap Bitmap;
    Bitmap.SetSize(5, 5);
    Bitmap.Canvas().Brush().SetColor(pg::clWhite);
    Bitmap.Canvas().FillRect({0, 0, 5, 5});
    TestSurface S(20, 10, Untouched);
    tb::TcxCanvas Canvas(&S.Canvas());
    Canvas.Canvas().Brush().SetColor(pg::clNavy);
    DrawGlyph(Canvas, 4, 2, Glyph, true, C.Background, C.OnABitmap ? &Bitmap : nullptr, C.Method);
    EXPECT_EQ(S.At(5, 3), pg::RGB(255, 0, 0));
    EXPECT_EQ(S.At(4, 2), C.Corner);
    EXPECT_EQ(S.At(8, 6), C.OnABitmap ? pg::RGB(255, 255, 255) : Untouched);
    EXPECT_EQ(S.At(3, 2), Untouched);
    EXPECT_EQ(Canvas.Canvas().Brush().Style(), pg::TBrushStyle::bsSolid) << "the style is back";
    EXPECT_EQ(Bitmap.Canvas().Brush().Style(), pg::TBrushStyle::bsSolid);
}

// When a bitmap is given, the corner shows its white, even over a yellow background colour.
// Without a bitmap or a colour, the corner is left untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawGlyphTest,
    ::testing::Values(
        GlyphCase{"BrushCopyOnNothing", gtmBrushCopy, pg::clNone, false, Untouched},
        GlyphCase{"BrushCopyOnAColour", gtmBrushCopy, pg::clYellow, false, pg::RGB(255, 255, 0)},
        GlyphCase{"BrushCopyOntoABitmap", gtmBrushCopy, pg::clYellow, true, pg::RGB(255, 255, 255)},
        GlyphCase{"ImageOnNothing", gtmImageList, pg::clNone, false, Untouched},
        GlyphCase{"ImageOnAColour", gtmImageList, pg::clYellow, false, pg::RGB(255, 255, 0)},
        GlyphCase{"ImageOntoABitmap", gtmImageList, pg::clNone, true, pg::RGB(255, 255, 255)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// By the image method a glyph, enabled or not, looks as the toolkit's image list draws it.
TEST_F(EditPaintUtilsTest, ByTheImageMethodAGlyphLooksAsAnImageListDrawsIt) {
    // The reference draws the same glyph the same way: a lime glyph with a red block {1,1,3,4},
    // added masked by its transparent colour to a 5 x 5 image list, then drawn at the same spot.
    // Every one of the 100 pixels must match.
    platform::forms::TBitmap Glyph;
    Glyph.SetSize(5, 5);
    Glyph.Canvas().Brush().SetColor(pg::clLime);
    Glyph.Canvas().FillRect({0, 0, 5, 5});
    Glyph.Canvas().Brush().SetColor(pg::clRed);
    Glyph.Canvas().FillRect({1, 1, 3, 4});
    for (const bool Enabled : {true, false}) {
        SCOPED_TRACE(Enabled);
        TestSurface Drawn(10, 10, Untouched), Expected(10, 10, Untouched);
        tb::TcxCanvas DrawnCanvas(&Drawn.Canvas()), ExpectedCanvas(&Expected.Canvas());
        DrawGlyph(DrawnCanvas, 2, 2, Glyph, Enabled, pg::clNone, nullptr, gtmImageList);
        tb::TcxImageList List(nullptr, 5, 5);
        List.AddMasked(Glyph, Glyph.TransparentColor());
        List.DoDraw(0, ExpectedCanvas, 2, 2, Enabled);
        for (int Y = 0; Y < 10; ++Y)
            for (int X = 0; X < 10; ++X)
                EXPECT_EQ(Drawn.At(X, Y), Expected.At(X, Y)) << X << "," << Y;
    }
}

// By the image method a 32-bit glyph with alpha shows by its alpha: its opaque pixels as they
// are, its clear ones not at all, enabled or not; disabled, none of its own colour is left.
TEST_F(EditPaintUtilsTest, ByTheImageMethodAGlyphWithAlphaShowsByItsAlpha) {
    // The pixels are written straight into the bitmap: opaque red in the 3 x 3 middle and zero,
    // fully clear, everywhere else. Drawn at (2,2), surface points (2,2) and (6,6) are clear glyph
    // corners, and (4,4) is the glyph's centre.
    platform::forms::TBitmap Glyph;
    Glyph.SetSize(5, 5);
    pg::Surface& Pixels = *pg::BitmapSurface(Glyph.Handle());
    for (int Y = 0; Y < 5; ++Y)
        for (int X = 0; X < 5; ++X) {
            const bool Inside = X >= 1 && X < 4 && Y >= 1 && Y < 4;
            Pixels.SetPixel(X, Y, Inside ? 0xFFFF0000u : 0u);
        }
    for (const bool Enabled : {true, false}) {
        SCOPED_TRACE(Enabled);
        TestSurface S(10, 10, Untouched);
        tb::TcxCanvas Canvas(&S.Canvas());
        DrawGlyph(Canvas, 2, 2, Glyph, Enabled, pg::clNone, nullptr, gtmImageList);
        EXPECT_EQ(S.At(2, 2), Untouched) << "a clear pixel";
        EXPECT_EQ(S.At(6, 6), Untouched) << "a clear pixel";
        if (Enabled)
            EXPECT_EQ(S.At(4, 4), pg::RGB(255, 0, 0));
        else
            EXPECT_NE(S.At(4, 4), pg::RGB(255, 0, 0));
        // Disabled, the opaque centre is still drawn, but in a colour other than its red.
        EXPECT_NE(S.At(4, 4), Untouched);
    }
}

// A null handle counts as no glyph. A 3 x 2, 32-bit bitmap counts as assigned and is deleted after
// the check.
TEST_F(EditPaintUtilsTest, IsGlyphAssignedNeedsABitmapWithPixels) {
    EXPECT_FALSE(IsGlyphAssigned(pg::HBITMAP{}));
    const pg::HBITMAP Bitmap = pg::CreateBitmap(3, 2, 1, 32, nullptr);
    EXPECT_TRUE(IsGlyphAssigned(Bitmap));
    pg::DeleteObject(Bitmap);
}

} // namespace
} // namespace toolkit::edit
