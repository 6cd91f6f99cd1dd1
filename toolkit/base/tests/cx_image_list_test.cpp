/*
 * Checks, pixel by pixel on small test surfaces, how TcxImageList cuts an added picture into
 * images and keeps a stored copy of each one (picture, mask, mask colour) in step with the
 * platform images through add, delete, update, assign, comparison and streaming. It also checks
 * how cxPaintImage draws a glyph or a list image in each draw mode, with a brush, transparent
 * colours, smoothing, the hook and clipping. Small helpers build the pictures (StripPixel,
 * OnePixelGlyph, Framed, LeftHalfOut, Numbered), fill plain lists the way the class library does
 * (FillThrough), and read results back (Shown, Colours, Find, Text). Each test builds its own list
 * and surface, so the tests share no state except cxPaintImageHook, which is reset at the end of
 * its test.
 */
#include "toolkit/base/cx_image_list.h"
#include "toolkit/base/cx_paint_image.h"
#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/filer.h"
#include "platform/forms/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace toolkit::base {
namespace {

using namespace std::string_literals;
namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
using pg::RGB;
using testing_support::ClassicColors;
using testing_support::TestSurface;

// The colour the tests compare against wherever nothing should have been drawn. The surfaces made
// without a colour argument are checked against it in untouched places.
constexpr pg::COLORREF Back = RGB(1, 2, 3);

// Pixel (x, y) of a strip: its image number in red, its place in green and blue.
Pixel32 StripPixel(int X, int Y) {
    // Red holds the image number (X / 16) as 10, 50, 90 or 130, so it never reaches 256. For
    // example, X = 20 and Y = 3 give red 1 * 40 + 10 = 50, green 20 % 16 = 4 and blue 3. Every
    // pixel of a 64 x 16 strip therefore differs, and no alpha bits are set.
    return static_cast<Pixel32>((X / 16) * 40 + 10) << 16 | static_cast<Pixel32>(X % 16) << 8 |
           static_cast<Pixel32>(Y);
}

// A 64 x 16 strip must become four 16 x 16 images, left to right, with every colour kept.
TEST(CxImageList, StripOfFourBecomesFourImagesPixelExact) {
    // The list's image size is 16, so the width of 64 holds exactly four images.
    TcxCustomBitmap Strip(64, 16);
    // The pixels are filled row by row, so the pixel at (X, Y) lands at Y * 64 + X.
    std::vector<Pixel32> Pixels;
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 64; ++X)
            Pixels.push_back(StripPixel(X, Y));
    Strip.SetPixels(Pixels);
    TcxImageList List(nullptr);
    // Add returns the index of the first image it creates, which is 0 in an empty list, even
    // though it creates four.
    EXPECT_EQ(List.Add(Strip), 0);
    ASSERT_EQ(List.Count(), 4);
    for (int Index = 0; Index < 4; ++Index) {
        TcxCustomBitmap Image;
        // The null last argument asks for the picture only and leaves out the mask.
        List.GetImageInfo(Index, &Image, nullptr);
        ASSERT_EQ(Image.Width(), 16);
        ASSERT_EQ(Image.Height(), 16);
        // The alpha byte is masked off below, so only the colour is compared. Image Index must
        // hold the strip's columns Index * 16 to Index * 16 + 15.
        const std::vector<Pixel32> Got = Image.GetPixels();
        for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X)
                ASSERT_EQ(Got[static_cast<std::size_t>(Y * 16 + X)] & 0xFFFFFF,
                          StripPixel(Index * 16 + X, Y))
                    << Index << ": " << X << "," << Y;
    }
    // An index of -1 deletes every image.
    List.Delete(-1);
    EXPECT_EQ(List.Count(), 0);
}

// The trailing flags of Draw switch it to the disabled look. White turns grey by luminance and is
// blended with the button shadow colour of ClassicColors, which is why Colors must be alive during
// the draw.
TEST(CxImageList, DisabledDrawingUsesTheDisabledFilter) {
    ClassicColors Colors;
    TcxCustomBitmap White(16, 16);
    // 256 pixels fill the 16 x 16 picture, all white and with no alpha.
    White.SetPixels(std::vector<Pixel32>(256, 0xFFFFFF));
    TcxImageList List(nullptr);
    List.Add(White);
    TestSurface S(20, 20);
    TcxCanvas C(&S.Canvas());
    // The 20 x 20 rectangle is larger than the image, so the image is centred: (20 - 16) / 2 = 2
    // gives columns and rows 2 to 17.
    List.Draw(0, C, {0, 0, 20, 20}, false, false, false);
    // Centred at (2, 2); white made grey by luminance and blended with the shadow colour.
    EXPECT_EQ(S.At(2, 2), RGB(0xC3, 0xC3, 0xC3));
    // (17, 17) is the image's last pixel, and (1, 1) and (18, 18) are the first pixels outside it
    // on each side.
    EXPECT_EQ(S.At(17, 17), RGB(0xC3, 0xC3, 0xC3));
    EXPECT_EQ(S.At(1, 1), Back);
    EXPECT_EQ(S.At(18, 18), Back);
    // With its defaults, Draw shows the image in its normal look, so the white comes through
    // unchanged.
    List.Draw(0, C, {0, 0, 20, 20});
    EXPECT_EQ(S.At(2, 2), RGB(255, 255, 255));
}

// A TcxImageInfo with a picture but no mask is added through AddImageInfo, and its MaskColor alone
// decides which pixels are transparent.
TEST(CxImageList, InfoWithoutMaskAddsByItsMaskColour) {
    TcxImageInfo Info;
    // The info owns its picture through a unique_ptr, so the picture lives as long as Info does.
    Info.Image = std::make_unique<TcxCustomBitmap>(16, 16);
    std::vector<Pixel32> Pixels(256, 0x00FF00);
    Pixels[0] = 0xFF0000; // red: the mask colour
    Info.Image->SetPixels(Pixels);
    // The red top-left pixel matches this colour and should be left out when drawn.
    Info.MaskColor = pg::clRed;
    TcxImageList List(nullptr);
    // The result must be one image whose red pixel is hidden and whose green pixels are drawn.
    List.AddImageInfo(Info);
    ASSERT_EQ(List.Count(), 1);
    TestSurface S(16, 16);
    TcxCanvas C(&S.Canvas());
    // DoDraw draws at (0, 0) without scaling, so pixel (0, 0) of the surface is pixel (0, 0) of
    // the image.
    List.DoDraw(0, C, 0, 0);
    EXPECT_EQ(S.At(0, 0), Back);
    EXPECT_EQ(S.At(1, 0), RGB(0, 255, 0));
}

// If the list has no image at the given index and there is no glyph, cxPaintImage must leave every
// pixel of the background rectangle alone.
TEST(CxPaintImage, InvalidIndexWithoutGlyphChangesNoPixel) {
    TcxImageList List(nullptr);
    TcxCustomBitmap Image(16, 16);
    List.Add(Image);
    TestSurface S(20, 20);
    // The list holds one image, so -1 is before the start, 1 is just past the end and 7 is far
    // past it.
    for (int Index : {-1, 1, 7}) {
        cxPaintImage(S.DC(), {0, 0, 16, 16}, {0, 0, 20, 20}, nullptr, &List, Index, idmNormal);
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 20; ++X)
                ASSERT_EQ(S.At(X, Y), Back) << Index;
    }
    // With neither a glyph nor a list there is nothing to draw.
    cxPaintImage(S.DC(), {0, 0, 16, 16}, {0, 0, 20, 20}, nullptr, nullptr, 0, idmNormal);
    EXPECT_EQ(S.At(0, 0), Back);
}

// A glyph that is not 32-bit takes its bottom-left pixel's colour as transparent.
TEST(CxPaintImage, GlyphKeepsItsTransparentColourInvisibleAndOtherPixelsOpaque) {
    TcxCustomBitmap Glyph(3, 2);
    // The bottom-left pixel's colour is the glyph's transparent colour.
    Glyph.SetPixels({0x0000FF, 0x00FF00, 0x0000FF, 0x0000FF, 0xFF0000, 0x00FF00});
    TestSurface S(5, 4);
    // Row-major pixels of the 3 x 2 glyph: row 0 is blue, green, blue and row 1 is blue, red,
    // green. The bottom-left pixel is blue, so every blue pixel is left out. Glyph pixel (x, y)
    // lands at (1 + x, 1 + y).
    cxPaintImage(S.DC(), {1, 1, 4, 3}, {0, 0, 5, 4}, &Glyph, nullptr, -1, idmNormal);
    // Glyph (0, 0) is blue, so it is transparent and the surface keeps its own colour.
    EXPECT_EQ(S.At(1, 1), Back);
    EXPECT_EQ(S.At(2, 1), RGB(0, 255, 0));
    // Glyph (1, 1) is red.
    EXPECT_EQ(S.At(2, 2), RGB(255, 0, 0));
    // (0, 0) is inside the background rectangle but outside the glyph. No brush is given, so it is
    // not painted.
    EXPECT_EQ(S.At(0, 0), Back);
}

// A 2 x 1 glyph is drawn over 8 x 1, which is four times wider, so the two pixels must spread over
// eight.
TEST(CxPaintImage, SmoothResamplesAStretchedImageElseEachPixelTakesTheNearest) {
    // Black beside white, stretched over eight pixels; smooth gives the Lanczos-3 ramp (worked
    // by hand from the filter's weights: 0, 8, 32, 69, 115, 165, 214, 255 in 256ths).
    TcxCustomBitmap Glyph(2, 1);
    // Black on the left and white on the right. The bottom-left pixel is black, but the trailing
    // arguments below (clNone, false) keep it from being treated as transparent.
    Glyph.SetPixels({0x000000, 0xFFFFFF});
    struct Case {
        bool Smooth;
        std::array<int, 8> Reds;
    };
    // Without smoothing each output pixel takes the nearest source pixel: X = 0 to 3 map to black
    // and 4 to 7 map to white.
    for (const Case& K : {Case{false, {0, 0, 0, 0, 255, 255, 255, 255}},
                          Case{true, {0, 8, 32, 69, 115, 165, 214, 255}}}) {
        TestSurface S(8, 1);
        // The trailing arguments give no brush, no transparent colour and false for hiding the
        // glyph's own corner colour, so every pixel is drawn opaque.
        cxPaintImage(S.DC(), {0, 0, 8, 1}, {0, 0, 8, 1}, &Glyph, nullptr, -1, idmNormal, K.Smooth,
                     pg::HBRUSH{}, pg::clNone, false);
        for (int X = 0; X < 8; ++X) {
            const int Red = K.Reds[static_cast<std::size_t>(X)];
            EXPECT_EQ(S.At(X, 0), RGB(Red, Red, Red)) << "smooth " << K.Smooth << " at " << X;
        }
    }
}

// A 3 x 3 glyph: Color at the top left, the rest in the bottom-left pixel's colour, blue.
TcxCustomBitmap& OnePixelGlyph(TcxCustomBitmap& Glyph, Pixel32 Color) {
    // 9 pixels in a 3 x 3 grid, all blue. Index 0 is (0, 0), and index 6 is the bottom-left pixel
    // that makes blue transparent.
    std::vector<Pixel32> Pixels(9, 0x0000FF);
    Pixels[0] = Color;
    Glyph.SetPixels(Pixels);
    return Glyph;
}

// A brush fills the whole background rectangle, and the glyph is drawn over it. Pixels hidden in
// the glyph show the brush, and pixels outside the background stay as they were.
TEST(CxPaintImage, ABrushGivesTheBackgroundOverTheWholeBackgroundRectangle) {
    TcxCustomBitmap Glyph(3, 3);
    OnePixelGlyph(Glyph, 0xFF0000);
    TestSurface S(8, 8);
    const pg::HBRUSH Brush = pg::CreateSolidBrush(RGB(0, 128, 0));
    // Glyph pixel (x, y) lands at (2 + x, 2 + y). The brush covers (1, 1) to (6, 6), because the
    // right and bottom edges are exclusive.
    cxPaintImage(S.DC(), {2, 2, 5, 5}, {1, 1, 7, 7}, &Glyph, nullptr, -1, idmNormal, false, Brush);
    pg::DeleteObject(Brush);
    EXPECT_EQ(S.At(2, 2), RGB(255, 0, 0));
    // Glyph (1, 1) is blue, the glyph's transparent colour.
    EXPECT_EQ(S.At(3, 3), RGB(0, 128, 0)) << "the glyph's transparent colour shows the brush";
    EXPECT_EQ(S.At(1, 1), RGB(0, 128, 0));
    EXPECT_EQ(S.At(6, 6), RGB(0, 128, 0));
    // (0, 0) and (7, 7) lie just outside the background rectangle, so the brush must not reach
    // them.
    EXPECT_EQ(S.At(0, 0), Back);
    EXPECT_EQ(S.At(7, 7), Back);
}

// Glyph pixels: (0, 0) is red, (1, 0) is lime, and the rest are blue, the bottom-left colour.
TEST(CxPaintImage, AGivenTransparentColourIsHiddenAndTheGlyphsOwnOnlyWhenAsked) {
    TcxCustomBitmap Glyph(3, 3);
    std::vector<Pixel32> Pixels(9, 0x0000FF);
    Pixels[0] = 0xFF0000;
    Pixels[1] = 0x00FF00;
    Glyph.SetPixels(Pixels);
    TestSurface S(3, 3);
    // clLime is hidden as the colour given. The last argument true also hides the glyph's own
    // bottom-left blue.
    cxPaintImage(S.DC(), {0, 0, 3, 3}, {0, 0, 3, 3}, &Glyph, nullptr, -1, idmNormal, false,
                 pg::HBRUSH{}, pg::clLime, true);
    EXPECT_EQ(S.At(0, 0), RGB(255, 0, 0));
    // Glyph (1, 0) is lime.
    EXPECT_EQ(S.At(1, 0), Back) << "the colour given";
    EXPECT_EQ(S.At(2, 2), Back) << "the glyph's own";
    TestSurface Own(3, 3);
    // With clNone and false nothing is transparent, so the lime and the blue both appear.
    cxPaintImage(Own.DC(), {0, 0, 3, 3}, {0, 0, 3, 3}, &Glyph, nullptr, -1, idmNormal, false,
                 pg::HBRUSH{}, pg::clNone, false);
    EXPECT_EQ(Own.At(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(Own.At(2, 2), RGB(0, 0, 255)) << "the glyph's own colour is drawn when not asked";
}

// The hook is offered each call first. If it returns true, cxPaintImage draws nothing more. If it
// returns false, the normal drawing follows.
TEST(CxPaintImage, TheHookDrawsInsteadWhenItTakesTheCall) {
    // The destructor clears the global hook when the test ends, even after a failed expectation,
    // so that later tests draw normally.
    struct TUnhook {
        ~TUnhook() { cxPaintImageHook = nullptr; }
    } Unhook;
    TcxCustomBitmap Glyph(3, 3);
    OnePixelGlyph(Glyph, 0xFF0000);
    int Offered = 0;
    bool Take = true;
    // The lambda captures Offered, Take and Glyph by reference. It counts its calls and checks
    // that the same glyph pointer and mode were passed on.
    cxPaintImageHook = [&](HDC, const TRect&, const TRect&, TcxCustomBitmap* G, const TcxImageList*,
                           int, TcxImageDrawMode Mode) {
        ++Offered;
        EXPECT_EQ(G, &Glyph);
        EXPECT_EQ(Mode, idmDingy);
        // Take decides the outcome, and the test changes it between the two calls.
        return Take;
    };
    TestSurface S(3, 3);
    // The hook takes this call, so the surface must stay untouched.
    cxPaintImage(S.DC(), {0, 0, 3, 3}, {0, 0, 3, 3}, &Glyph, nullptr, -1, idmDingy);
    EXPECT_EQ(Offered, 1);
    // Only (0, 0) is checked, because it is the glyph's only visible pixel.
    EXPECT_EQ(S.At(0, 0), Back);
    Take = false;
    // The hook is still offered this call, and declines it.
    cxPaintImage(S.DC(), {0, 0, 3, 3}, {0, 0, 3, 3}, &Glyph, nullptr, -1, idmDingy);
    EXPECT_EQ(Offered, 2);
    EXPECT_NE(S.At(0, 0), Back) << "declined: drawn as ever";
}

// Pixel (0, 0) is (30, 60, 90) and the rest is transparent blue. Each mode may change only that
// visible pixel.
TEST(CxPaintImage, EachLookChangesTheVisiblePixelsOnly) {
    ClassicColors Colors;
    TcxCustomBitmap Glyph(3, 3);
    OnePixelGlyph(Glyph, 0x1E3C5A); // red 30, green 60, blue 90
    struct Case {
        TcxImageDrawMode Mode;
        pg::COLORREF Expected;
    };
    // Grey by the average; dingy lightens each colour by 3/10 of what it lacks (rounded).
    for (const Case& K : {Case{idmNormal, RGB(30, 60, 90)}, Case{idmGrayScale, RGB(60, 60, 60)},
                          Case{idmDingy, RGB(30 + 68, 60 + 59, 90 + 50)}}) {
        TestSurface S(3, 3);
        // A worked example for dingy: red lacks 255 - 30 = 225, 3/10 of that is 67.5, which rounds
        // to 68. Green lacks 195, giving 58.5, which rounds to 59. Blue lacks 165, giving 49.5,
        // which rounds to 50. The grey mode uses (30 + 60 + 90) / 3 = 60.
        cxPaintImage(S.DC(), {0, 0, 3, 3}, {0, 0, 3, 3}, &Glyph, nullptr, -1, K.Mode);
        EXPECT_EQ(S.At(0, 0), K.Expected) << K.Mode;
        EXPECT_EQ(S.At(1, 1), Back) << K.Mode;
        EXPECT_EQ(S.At(2, 2), Back) << K.Mode;
    }
}

// Faded draws the grey of the glyph at alpha 64 out of 255.
TEST(CxPaintImage, FadedIsTheGreyAtAQuarterOverTheBackground) {
    TcxCustomBitmap Glyph(3, 3);
    OnePixelGlyph(Glyph, 0xFFFFFF);
    TestSurface S(3, 3, RGB(0, 0, 0));
    cxPaintImage(S.DC(), {0, 0, 3, 3}, {0, 0, 3, 3}, &Glyph, nullptr, -1, idmFaded);
    // White at constant alpha 64 over black.
    EXPECT_EQ(S.At(0, 0), RGB(64, 64, 64));
    EXPECT_EQ(S.At(1, 1), RGB(0, 0, 0));
}

// Without alpha, the disabled look draws the grey glyph and a highlight copy shifted by one pixel
// right and down, for the visible pixels only. Colors supplies the system colours.
TEST(CxPaintImage, DisabledWithoutAlphaIsGreyWithAHighlightOnePixelDownAndRight) {
    ClassicColors Colors;
    TcxCustomBitmap Glyph(3, 3);
    OnePixelGlyph(Glyph, 0xFFFFFF);
    TestSurface S(3, 3);
    cxPaintImage(S.DC(), {0, 0, 3, 3}, {0, 0, 3, 3}, &Glyph, nullptr, -1, idmDisabled);
    // 0xC3 is the same grey as the disabled list drawing above.
    EXPECT_EQ(S.At(0, 0), RGB(0xC3, 0xC3, 0xC3));
    // (1, 1) is a transparent glyph pixel. The highlight copy of pixel (0, 0) lands there.
    EXPECT_EQ(S.At(1, 1), pg::ColorToRGB(pg::clBtnHighlight));
    EXPECT_EQ(S.At(1, 0), Back);
    EXPECT_EQ(S.At(0, 1), Back);
    EXPECT_EQ(S.At(2, 2), Back);
}

// The shadowed look draws the image one pixel up and left of its rectangle, and the shadow two
// pixels right and down of that.
TEST(CxPaintImage, ShadowedGrowsTheImageByItsShadowAndMovesItUpAndLeft) {
    ClassicColors Colors;
    // Red, green / transparent blue, red.
    TcxCustomBitmap Glyph(2, 2);
    Glyph.SetPixels({0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000});
    TestSurface S(8, 8);
    // The rectangle starts at (2, 2), so the image is drawn from (1, 1). Its visible pixels are
    // red at (1, 1), green at (2, 1) and red at (2, 2).
    cxPaintImage(S.DC(), {2, 2, 4, 4}, {0, 0, 8, 8}, &Glyph, nullptr, -1, idmShadowed);
    const pg::COLORREF Shadow = pg::ColorToRGB(pg::clBtnShadow);
    // The shadows of those three pixels fall at (3, 3), (4, 3) and (4, 4). Blue glyph (0, 1) has
    // no shadow.
    const std::vector<std::string> Expected = {"........", ".rg.....", "..r.....", "...ss...",
                                               "....s...", "........", "........", "........"};
    for (int Y = 0; Y < 8; ++Y)
        EXPECT_EQ(S.Row(Y, {{'r', RGB(255, 0, 0)}, {'g', RGB(0, 255, 0)}, {'s', Shadow}}),
                  Expected[static_cast<std::size_t>(Y)])
            << "row " << Y;
    // (1, 2) is where blue glyph (0, 1) would be drawn.
    EXPECT_EQ(S.At(1, 2), Back) << "the glyph's transparent pixel";
}

// A 32-bit glyph with alpha is blended by that alpha and has no transparent colour. A 32-bit glyph
// whose alpha is zero everywhere is drawn opaque, with its bottom-left colour transparent.
TEST(CxPaintImage, AThirtyTwoBitGlyphWithAlphaBlendsAndKeepsItsCornerColour) {
    TcxCustomBitmap Glyph(2, 1, pf32bit);
    // Opaque green (the bottom-left pixel), and red at half, premultiplied.
    Glyph.SetPixels({0xFF00FF00, 0x80800000});
    TestSurface S(2, 1, RGB(0, 0, 0));
    cxPaintImage(S.DC(), {0, 0, 2, 1}, {0, 0, 2, 1}, &Glyph, nullptr, -1, idmNormal);
    EXPECT_EQ(S.At(0, 0), RGB(0, 255, 0)) << "no transparent colour for an image with alpha";
    EXPECT_EQ(S.At(1, 0), RGB(128, 0, 0));

    // Thirty-two bits without any alpha: opaque, and its corner colour is transparent.
    TcxCustomBitmap Flat(2, 1, pf32bit);
    // Both alpha bytes are zero. In a 1-pixel-high picture the bottom-left pixel is (0, 0), so
    // green becomes transparent.
    Flat.SetPixels({0x0000FF00, 0x00800000});
    TestSurface F(2, 1, RGB(0, 0, 0));
    cxPaintImage(F.DC(), {0, 0, 2, 1}, {0, 0, 2, 1}, &Flat, nullptr, -1, idmNormal);
    // The green pixel is hidden, so the black background shows.
    EXPECT_EQ(F.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(F.At(1, 0), RGB(128, 0, 0));
}

// When a glyph is given, it is drawn instead of the list image. An empty glyph counts as no glyph,
// and the list's image 0 is drawn.
TEST(CxPaintImage, AGlyphIsDrawnBeforeTheListsImageAndAnEmptyOneGivesWayToIt) {
    TcxCustomBitmap Green(16, 16);
    Green.SetPixels(std::vector<Pixel32>(256, 0x00FF00));
    TcxImageList List(nullptr);
    List.Add(Green);
    TcxCustomBitmap Glyph(3, 3);
    OnePixelGlyph(Glyph, 0xFF0000);
    TestSurface S(16, 16);
    // Only the glyph's red (0, 0) is visible. The transparent glyph pixel at (1, 1) shows the
    // surface, not the green of the list image.
    cxPaintImage(S.DC(), {0, 0, 3, 3}, {0, 0, 16, 16}, &Glyph, &List, 0, idmNormal);
    EXPECT_EQ(S.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(S.At(1, 1), Back);
    TcxCustomBitmap Empty;
    TestSurface E(16, 16);
    // The glyph has no pixels, so the list's 16 x 16 green image fills the rectangle from (0, 0)
    // to (15, 15).
    cxPaintImage(E.DC(), {0, 0, 16, 16}, {0, 0, 16, 16}, &Empty, &List, 0, idmNormal);
    EXPECT_EQ(E.At(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(E.At(15, 15), RGB(0, 255, 0));
}

// A transparent colour given to cxPaintImage also applies to a list image, and hides its red
// top-left pixel.
TEST(CxPaintImage, AGivenTransparentColourHidesItInAListsImageToo) {
    TcxCustomBitmap Image(16, 16);
    std::vector<Pixel32> Pixels(256, 0x00FF00);
    Pixels[0] = 0xFF0000;
    Image.SetPixels(Pixels);
    TcxImageList List(nullptr);
    List.Add(Image);
    TestSurface S(16, 16);
    // The list image was added without a mask, so only the clRed argument can hide that pixel.
    cxPaintImage(S.DC(), {0, 0, 16, 16}, {0, 0, 16, 16}, nullptr, &List, 0, idmNormal, false,
                 pg::HBRUSH{}, pg::clRed);
    // The red top-left pixel is hidden, so the background shows.
    EXPECT_EQ(S.At(0, 0), Back);
    EXPECT_EQ(S.At(1, 0), RGB(0, 255, 0));
}

// Disabled with alpha: grey weighted toward green, then drawn at a constant alpha of 151 instead
// of using the image's own alpha.
TEST(CxPaintImage, DisabledWithAlphaIsTheGreenWeightedGreyAtConstantAlpha151) {
    TcxCustomBitmap Glyph(2, 1, pf32bit);
    Glyph.SetPixels({0xFF00FF00, 0xFF00FF00});
    TestSurface S(2, 1, RGB(0, 0, 0));
    cxPaintImage(S.DC(), {0, 0, 2, 1}, {0, 0, 2, 1}, &Glyph, nullptr, -1, idmDisabled);
    // Green alone weighs 0.7146: 182, and 151/255 of it over black is 108.
    EXPECT_EQ(S.At(0, 0), RGB(108, 108, 108));
    // The second pixel is also opaque green, so the same result shows that the effect covers the
    // whole width.
    EXPECT_EQ(S.At(1, 0), RGB(108, 108, 108));
}

// Clipping to the device context and to the background rectangle must not shift or distort what
// remains visible.
TEST(CxPaintImage, RectanglesReachingPastTheContextOrTheBackgroundAreClipped) {
    TcxCustomBitmap Glyph(3, 3);
    OnePixelGlyph(Glyph, 0xFF0000);
    TestSurface S(6, 6);
    // The glyph hangs over the background's right and bottom edges.
    cxPaintImage(S.DC(), {4, 4, 7, 7}, {2, 2, 6, 6}, &Glyph, nullptr, -1, idmNormal);
    // The glyph rectangle spans (4, 4) to (6, 6) but the background ends at 5. Glyph (0, 0) still
    // shows.
    EXPECT_EQ(S.At(4, 4), RGB(255, 0, 0));
    // (5, 5) is glyph (1, 1), a transparent blue pixel.
    EXPECT_EQ(S.At(5, 5), Back);
    // The background reaches off the context on every side.
    cxPaintImage(S.DC(), {-1, -1, 2, 2}, {-3, -3, 9, 9}, &Glyph, nullptr, -1, idmShadowed);
    // Moved up and left off the context: only its shadow's corner shows.
    EXPECT_EQ(S.At(0, 0), pg::ColorToRGB(pg::clBtnShadow));
    // (1, 1) would hold the shadow of glyph (1, 1), which is transparent.
    EXPECT_EQ(S.At(1, 1), Back);
    // An empty background draws nothing.
    TestSurface E(4, 4);
    // The background rectangle {1, 1, 1, 1} has zero width and height.
    cxPaintImage(E.DC(), {0, 0, 3, 3}, {1, 1, 1, 1}, &Glyph, nullptr, -1, idmNormal);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 4; ++X)
            EXPECT_EQ(E.At(X, Y), Back) << X << "," << Y;
}

// ---- As a class-library image list, copied and streamed ----

// Image Index of a list drawn the way the bars draw one: through the plain list's Draw.
std::vector<pg::COLORREF> Shown(const pf::TImageList& List, int Index) {
    // The surface has the list's image size, so the returned vector holds Width * Height pixels.
    TestSurface S(List.Width(), List.Height());
    // The plain class-library interface is used, as the bars use it, so both list types are read
    // the same way.
    List.Draw(S.Canvas(), 0, 0, Index);
    // Row-major order, so element Y * Width + X is pixel (X, Y). In a 16-wide list [17] is (1, 1),
    // [23] is (7, 1) and [24] is (8, 1).
    std::vector<pg::COLORREF> Pixels;
    for (int Y = 0; Y < List.Height(); ++Y)
        for (int X = 0; X < List.Width(); ++X)
            Pixels.push_back(S.At(X, Y));
    return Pixels;
}

// A 16 x 16 picture: a square of Color inside a one-pixel frame of fuchsia.
void Framed(pf::TBitmap& Bitmap, pg::TColor Color) {
    // The frame is the border of 16 x 16: rows 0 and 15 and columns 0 and 15. The inner fill
    // covers 1 to 14.
    Bitmap.SetSize(16, 16);
    // Fuchsia is the colour FillThrough later passes to AddMasked, so the frame of the red picture
    // becomes transparent.
    Bitmap.Canvas().Brush().SetColor(pg::clFuchsia);
    Bitmap.Canvas().FillRect({0, 0, 16, 16});
    Bitmap.Canvas().Brush().SetColor(Color);
    Bitmap.Canvas().FillRect({1, 1, 15, 15});
}

// A mask leaving out the left half.
void LeftHalfOut(pf::TBitmap& Mask) {
    // In this mask white marks the pixels left out and black marks the pixels kept.
    Mask.SetSize(16, 16);
    Mask.Canvas().Brush().SetColor(pg::clBlack);
    Mask.Canvas().FillRect({0, 0, 16, 16});
    Mask.Canvas().Brush().SetColor(pg::clWhite);
    // Columns 0 to 7 are left out.
    Mask.Canvas().FillRect({0, 0, 8, 16});
}

// Images added through the class library's interface: one by its mask colour, one by a mask.
void FillThrough(pf::TImageList& List) {
    // Red and Blue are framed 16 x 16 pictures. Mask is the left-half mask.
    pf::TBitmap Red, Blue, Mask;
    Framed(Red, pg::clRed);
    Framed(Blue, pg::clBlue);
    LeftHalfOut(Mask);
    // Image 0 is red, with its fuchsia frame hidden by colour.
    List.AddMasked(Red, pg::clFuchsia);
    // Image 1 is blue, with its left half hidden by the mask. Its fuchsia frame stays visible on
    // the right.
    List.Add(Blue, &Mask);
}

// A TcxImageList assigned from a plain list must draw each image the same way, and so must a list
// assigned from that copy.
TEST(CxImageList, ACopyOfAPlainListDrawsItsImagesWithTheirMasksTransparency) {
    pf::TImageList Plain(nullptr);
    FillThrough(Plain);
    // The copy starts with 8 x 8 images. Assign must take the source's 16 x 16 size.
    TcxImageList Copy(nullptr, 8, 8);
    // Copy has no stored images for a plain list, so they must be built from the platform images
    // and their masks.
    Copy.Assign(&Plain);
    ASSERT_EQ(Copy.Count(), 2);
    ASSERT_EQ(Copy.Width(), 16);
    // And a copy of the copy, from its stored images.
    TcxImageList Again(nullptr);
    // Assigning from a TcxImageList goes through its stored images rather than the plain list's.
    Again.Assign(&Copy);
    ASSERT_EQ(Again.Count(), 2);
    for (int Index = 0; Index < 2; ++Index) {
        const std::vector<pg::COLORREF> Original = Shown(Plain, Index);
        EXPECT_EQ(Shown(Copy, Index), Original) << Index;
        EXPECT_EQ(Shown(Again, Index), Original) << Index;
    }
    // What the masks leave out shows the ground.
    EXPECT_EQ(Shown(Copy, 0)[0], Back);
    // Pixel [17] is (1, 1), inside the frame of image 0.
    EXPECT_EQ(Shown(Copy, 0)[17], RGB(255, 0, 0));
    // Pixel [23] is (7, 1) in image 1, the last left-out column.
    EXPECT_EQ(Shown(Copy, 1)[7 + 16], Back);
    // Pixel [24] is (8, 1), the first kept column, inside the frame, so it is blue.
    EXPECT_EQ(Shown(Copy, 1)[8 + 16], RGB(0, 0, 255));
}

// cxImageListsEqual compares the images, masks and count, whether the second list is a
// TcxImageList or a plain one.
TEST(CxImageList, ListsAreEqualWhenTheirPlatformImagesAreTheSame) {
    using Filler = std::function<void(pf::TImageList&)>;
    // Each Filler fills any list through the plain interface, so the same contents can go into
    // TcxImageList and pf::TImageList alike.
    const Filler Nothing = [](pf::TImageList&) {};
    const Filler Both = [](pf::TImageList& L) { FillThrough(L); };
    const Filler RedOnly = [](pf::TImageList& L) {
        pf::TBitmap Red;
        Framed(Red, pg::clRed);
        L.AddMasked(Red, pg::clFuchsia);
    };
    // Captures RedOnly by reference. It stays valid because RedOnly lives until the end of the
    // test.
    const Filler RedTwice = [&](pf::TImageList& L) {
        RedOnly(L);
        RedOnly(L);
    };
    // Add without a mask makes the frame opaque, so only the transparency differs from RedOnly.
    const Filler RedOpaque = [](pf::TImageList& L) {
        pf::TBitmap Red;
        Framed(Red, pg::clRed);
        L.Add(Red);
    };
    // One inner pixel changes to maroon, and everything else matches RedOnly.
    const Filler OnePixelOff = [](pf::TImageList& L) {
        pf::TBitmap Red;
        Framed(Red, pg::clRed);
        Red.Canvas().SetPixel(5, 5, pg::clMaroon);
        L.AddMasked(Red, pg::clFuchsia);
    };
    struct Case {
        const char* What;
        Filler A, B;
        bool Equal;
    };
    // The last case has two images on each side with different contents, so an equal count alone
    // must not make the lists equal.
    for (const Case& C : {
             Case{"both empty", Nothing, Nothing, true},
             Case{"the same images", Both, Both, true},
             Case{"one image more", RedOnly, RedTwice, false},
             Case{"another mask", RedOnly, RedOpaque, false},
             Case{"another pixel", RedOnly, OnePixelOff, false},
             Case{"other images, as many", Both, RedTwice, false},
         }) {
        // Fresh lists are built for each case, so no case sees another's images.
        TcxImageList A(nullptr);
        TcxImageList B(nullptr);
        pf::TImageList Plain(nullptr);
        C.A(A);
        C.B(B);
        // The plain list gets B's contents, so both comparisons expect the same answer.
        C.B(Plain);
        // Two TcxImageLists are compared here, then a TcxImageList with a plain list.
        EXPECT_EQ(cxImageListsEqual(A, B), C.Equal) << C.What;
        // The result must not depend on the second list's type.
        EXPECT_EQ(cxImageListsEqual(A, Plain), C.Equal) << C.What << " (a plain list)";
    }
}

// Returns the offset of the first occurrence of Text at or after From. If there is none, it
// returns Bytes.size(), so callers test for presence with "< size". From must not exceed
// Bytes.size().
std::size_t Find(const std::vector<std::uint8_t>& Bytes, const std::string& Text,
                 std::size_t From = 0) {
    // std::search finds the first occurrence as a whole sequence, so embedded zero bytes in Text
    // are matched too.
    const auto Found = std::search(Bytes.begin() + static_cast<std::ptrdiff_t>(From), Bytes.end(),
                                   Text.begin(), Text.end());
    // A failed search gives the end iterator, which turns into Bytes.size().
    return static_cast<std::size_t>(Found - Bytes.begin());
}

// Copies Count bytes from From into a string. From + Count must not pass the end of Bytes.
std::string Text(const std::vector<std::uint8_t>& Bytes, std::size_t From, std::size_t Count) {
    return {Bytes.begin() + static_cast<std::ptrdiff_t>(From),
            Bytes.begin() + static_cast<std::ptrdiff_t>(From + Count)};
}

// Streaming writes the stored images as an ImageInfo collection, with and without compression, and
// reading the stream back must give equal images.
TEST(CxImageList, ItsStoredImagesStreamAsACollectionAndComeBackTheSame) {
    // Each value gets a new list and stream, so the two runs share nothing.
    for (const bool Compress : {false, true}) {
        TcxImageList List(nullptr);
        List.Name = "Images1";
        // Set before any image is added, so every stored item takes it.
        List.SetCompressData(Compress);
        FillThrough(List);
        pc::TMemoryStream Stream;
        // Bytes is a reference into the stream's buffer. Nothing is written to Stream later, so
        // the reference stays valid.
        Stream.WriteComponent(List);
        const std::vector<std::uint8_t>& Bytes = Stream.Bytes();

        // The literals are concatenated as std::string values, so embedded zero bytes survive. The
        // compressed form adds one property before FormatVersion.
        const std::string Head = "TPF0\x0CTcxImageList\x07Images1"s +
                                 (Compress ? "\x0C"
                                             "CompressData\x09"s
                                           : ""s) +
                                 "\x0D"
                                 "FormatVersion\x02\x01"
                                 "\x0A"
                                 "DesignInfo\x02\x00"
                                 "\x09ImageInfo\x0E\x01\x0AImage.Data\x0A"s;
        // The start of the stream must match Head byte for byte.
        EXPECT_EQ(Text(Bytes, 0, Head.size()), Head) << Compress;
        // The first item: its image's data, no mask, its mask colour (fuchsia, 32 bits); the
        // second item: image and mask; then the ends of the collection, the properties and the
        // children.
        const std::size_t MaskColor = Find(Bytes, "\x09MaskColor");
        // "\x09MaskColor" is 10 bytes long, so MaskColor + 10 is the first byte of the first
        // item's value.
        EXPECT_EQ(Text(Bytes, MaskColor + 10, 7), std::string("\x04\xFF\x00\xFF\x00\x00\x01", 7));
        // The search starts after the first MaskColor, so it finds the second item's mask.
        EXPECT_LT(Find(Bytes, "\x09Mask.Data\x0A", MaskColor), Bytes.size());
        // The final four bytes are all zero.
        EXPECT_EQ(Text(Bytes, Bytes.size() - 4, 4), std::string(4, '\0'));
        // This sequence must appear only in the compressed form.
        EXPECT_EQ(Find(Bytes, "XDBM") < Bytes.size(), Compress);

        // The copy is read from the start of the same stream.
        TcxImageList Copy(nullptr);
        // The position is left at the end after writing, so it must go back to 0 before reading.
        Stream.SetPosition(0);
        Stream.ReadComponent(Copy);
        // The setting itself is read back as well.
        EXPECT_EQ(Copy.CompressData(), Compress);
        ASSERT_EQ(Copy.Count(), 2);
        ASSERT_EQ(Copy.ImageInfo().Count(), 2);
        for (int Index = 0; Index < 2; ++Index)
            EXPECT_EQ(Shown(Copy, Index), Shown(List, Index)) << Index << " " << Compress;
    }
}

// A stream written by a plain list stores its images in a Bitmap property. A TcxImageList must
// read it, rebuild its stored images from it, and never write that property itself.
TEST(CxImageList, AFormStoredByAPlainListLoadsAndKeepsItsImages) {
    pf::TImageList Plain(nullptr);
    FillThrough(Plain);
    pc::TMemoryStream Stream;
    // Find returns Size when the property is absent, so "< Size" requires that it was written.
    Stream.WriteComponent(Plain);
    ASSERT_LT(Find(Stream.Bytes(), "\x06"
                                   "Bitmap\x0A"),
              Stream.Size());
    // List is a different class from the one that wrote the stream, and it must still read the
    // data.
    TcxImageList List(nullptr);
    Stream.SetPosition(0);
    Stream.ReadComponent(List);
    // Two images means both were read.
    ASSERT_EQ(List.Count(), 2);
    // The collection was rebuilt from them: a copy from it, and the list written again and read
    // into a third, draw what the plain list draws.
    TcxImageList Copy(nullptr);
    // CopyImages goes through List's stored images, so it fails unless the collection was rebuilt
    // while reading.
    Copy.CopyImages(List);
    pc::TMemoryStream Again;
    Again.WriteComponent(List);
    // Find returns Size here, so the Bitmap property must be absent from what List writes.
    EXPECT_EQ(Find(Again.Bytes(), "Bitmap"), Again.Size());
    TcxImageList Third(nullptr);
    Again.SetPosition(0);
    // Third reads only what List wrote, so its images show that the collection was complete.
    Again.ReadComponent(Third);
    // All three must draw exactly what the plain list draws.
    for (int Index = 0; Index < 2; ++Index) {
        EXPECT_EQ(Shown(List, Index), Shown(Plain, Index)) << Index;
        EXPECT_EQ(Shown(Copy, Index), Shown(Plain, Index)) << Index;
        EXPECT_EQ(Shown(Third, Index), Shown(Plain, Index)) << Index;
    }
}

// Writing with an ancestor stores ImageInfo only when the images differ. FormatVersion is not
// written in either case.
TEST(CxImageList, ADescendantStoresItsImagesOnlyWhereTheyDifferFromItsAncestors) {
    TcxImageList Ancestor(nullptr);
    FillThrough(Ancestor);
    struct Case {
        const char* What;
        bool AddOne;
        bool Stored;
    };
    // The first case matches the ancestor's images. The second adds a third image.
    for (const Case& C : {Case{"the same images", false, false}, Case{"one more", true, true}}) {
        TcxImageList List(nullptr);
        FillThrough(List);
        // A blank 16 x 16 picture is enough to make the lists differ.
        if (C.AddOne) List.Add(TcxCustomBitmap(16, 16));
        pc::TMemoryStream Stream;
        // The writer is used directly, since WriteComponent takes no ancestor.
        pc::TWriter Writer(Stream);
        // List and Ancestor are separate objects filled the same way, so only their contents can
        // make them equal.
        Writer.WriteDescendent(List, &Ancestor);
        // "< Size" means found. ImageInfo must be written only in the case that adds one.
        EXPECT_EQ(Find(Stream.Bytes(), "ImageInfo") < Stream.Size(), C.Stored) << C.What;
        // Find returning Size means FormatVersion is absent in both cases.
        EXPECT_EQ(Find(Stream.Bytes(), "FormatVersion"), Stream.Size()) << C.What;
    }
}

// Deleting through the plain base interface must delete the matching stored item too. Otherwise
// Assign, which copies stored items, would bring back the deleted image.
TEST(CxImageList, DeletingThroughThePlainInterfaceDeletesTheStoredImageToo) {
    TcxImageList List(nullptr);
    FillThrough(List);
    // A reference to the base, so the calls below go through pf::TImageList.
    pf::TImageList& Plain = List;
    // Removes the red image and leaves the blue one at index 0.
    Plain.Delete(0);
    ASSERT_EQ(List.Count(), 1);
    TcxImageList Copy(nullptr);
    // Assign copies the stored items, so Copy's count shows what was stored.
    Copy.Assign(&List);
    ASSERT_EQ(Copy.Count(), 1);
    // (8, 1) is in the blue image's kept half, so image 0 is now the blue one.
    EXPECT_EQ(Shown(Copy, 0)[8 + 16], RGB(0, 0, 255));
    // After Clear through the base, an assigned copy must be empty.
    Plain.Clear();
    Copy.Assign(&List);
    EXPECT_EQ(Copy.Count(), 0);
}

// ---- What the stored copy keeps in step with the platform images ----

// A W x H 32-bit picture without alpha whose every pixel is different: x in green, y in blue,
// and Tag in red.
std::unique_ptr<TcxCustomBitmap> Numbered(int W, int H, int Tag = 0) {
    // Alpha bytes stay zero, so the picture counts as 32-bit without alpha. X and Y must be below
    // 256 to fit their bytes.
    auto Bitmap = std::make_unique<TcxCustomBitmap>(W, H, pf32bit);
    std::vector<Pixel32> Pixels;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Pixels.push_back(static_cast<Pixel32>(Tag) << 16 | static_cast<Pixel32>(X) << 8 |
                             static_cast<Pixel32>(Y));
    // Example: Numbered(16, 16, 200) gives pixel (8, 3) the value 0xC80803.
    Bitmap->SetPixels(Pixels);
    return Bitmap;
}

// Returns the pixels with alpha cleared, so pictures are compared by colour only.
std::vector<Pixel32> Colours(const TcxCustomBitmap& Bitmap) {
    // Row-major, as GetPixels returns them.
    std::vector<Pixel32> Pixels = Bitmap.GetPixels();
    for (Pixel32& P : Pixels)
        P &= 0xFFFFFF;
    return Pixels;
}

// A 32 x 32 picture must give four 16 x 16 images in row order: top-left, top-right, bottom-left,
// bottom-right. The stored copies and the platform images must agree.
TEST(CxImageList, ASquareOfFourImagesIsCutRowByRowInTheSameOrderAsThePlatformImages) {
    TcxImageList List(nullptr);
    // Add returns the first new index, 0.
    EXPECT_EQ(List.Add(*Numbered(32, 32)), 0);
    ASSERT_EQ(List.Count(), 4);
    ASSERT_EQ(List.ImageInfo().Count(), 4);
    // A second picture with the same contents supplies the expected colours.
    const std::vector<Pixel32> All = Colours(*Numbered(32, 32));
    for (int Index = 0; Index < 4; ++Index) {
        // Top-left, top-right, bottom-left, bottom-right.
        const int Left = (Index % 2) * 16, Top = (Index / 2) * 16;
        // Example: index 1 takes Left = 16 and Top = 0, so it gets columns 16 to 31 of rows 0 to
        // 15.
        std::vector<Pixel32> Want;
        for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X)
                Want.push_back(All[static_cast<std::size_t>((Top + Y) * 32 + Left + X)]);
        // This is the stored copy, read through the collection.
        EXPECT_EQ(Colours(List.ImageInfo().Items(Index)->Image()), Want) << Index;
        TcxCustomBitmap Platform;
        // This is the platform image, read through cxGetImageInfo.
        cxGetImageInfo(List, Index, &Platform, nullptr);
        EXPECT_EQ(Colours(Platform), Want) << Index;
    }
}

// A 32 x 16 mask goes with a 32 x 16 strip. Each stored item must keep its own 16 x 16 piece of
// the mask, with no mask colour.
TEST(CxImageList, AStripWithAMaskKeepsEachImagesPieceOfTheMask) {
    // Two images; the mask leaves out the left half of each.
    TcxCustomBitmap Mask(32, 16, pf1bit);
    // In the mask, white (0xFFFFFF) leaves a pixel out and 0 keeps it.
    std::vector<Pixel32> Bits;
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 32; ++X)
            Bits.push_back(X % 16 < 8 ? 0xFFFFFF : 0);
    // X % 16 < 8 leaves out columns 0 to 7 of each image, which is 0 to 7 and 16 to 23 in the
    // strip.
    Mask.SetPixels(Bits);
    TcxImageList List(nullptr);
    // Red is the tag 200. Green is the strip column, and blue is the row.
    EXPECT_EQ(List.Add(*Numbered(32, 16, 200), &Mask), 0);
    ASSERT_EQ(List.Count(), 2);
    ASSERT_EQ(List.ImageInfo().Count(), 2);
    for (int Index = 0; Index < 2; ++Index) {
        const TcxImageInfoItem& Item = *List.ImageInfo().Items(Index);
        // Each item keeps a 16 x 16 mask, not the whole 32 x 16 one.
        EXPECT_EQ(Item.Mask().Width(), 16) << Index;
        EXPECT_EQ(Item.Mask().Height(), 16) << Index;
        // clNone means transparency comes from the mask alone.
        EXPECT_EQ(Item.MaskColor(), pg::clNone) << Index;
        TestSurface S(16, 16);
        TcxCanvas C(&S.Canvas());
        List.DoDraw(Index, C, 0, 0);
        // Column 7 is the last left-out column in each image.
        EXPECT_EQ(S.At(7, 3), Back) << Index;
        // Image 1's column 8 is strip column 24, so green is Index * 16 + 8.
        EXPECT_EQ(S.At(8, 3), RGB(200, Index * 16 + 8, 3)) << Index;
        EXPECT_EQ(S.At(15, 3), RGB(200, Index * 16 + 15, 3)) << Index;
    }
}

// The mask colour given to AddMasked is kept with every image cut from the strip. Each image then
// hides its own fuchsia pixels when drawn.
TEST(CxImageList, AStripAddedByItsMaskColourStoresThatColourWithEveryImage) {
    TcxCustomBitmap Strip(32, 16, pf24bit);
    std::vector<Pixel32> Pixels(32 * 16, 0x00FF00);
    Pixels[0] = 0xFF00FF;       // image 0, top-left
    // Row 1 starts at element 32, and image 1 starts at column 16, giving element 48.
    Pixels[16 + 32] = 0xFF00FF; // image 1, (0, 1)
    Strip.SetPixels(Pixels);
    TcxImageList List(nullptr);
    // Returns 0, the first new index, even though two images are made.
    EXPECT_EQ(List.AddMasked(Strip, pg::clFuchsia), 0);
    ASSERT_EQ(List.Count(), 2);
    ASSERT_EQ(List.ImageInfo().Count(), 2);
    // Both items must hold fuchsia, not only the first.
    for (int Index = 0; Index < 2; ++Index)
        EXPECT_EQ(List.ImageInfo().Items(Index)->MaskColor(), pg::clFuchsia) << Index;
    TestSurface S(16, 16);
    TcxCanvas C(&S.Canvas());
    // Image 1 is drawn alone at (0, 0).
    List.DoDraw(1, C, 0, 0);
    // (0, 1) is image 1's fuchsia pixel.
    EXPECT_EQ(S.At(0, 1), Back);
    EXPECT_EQ(S.At(0, 0), RGB(0, 255, 0));
}

// AddMasked with clNone must hide nothing: the fuchsia pixel is drawn, and no mask colour is
// stored.
TEST(CxImageList, AddMaskedWithoutAMaskColourAddsAnOpaqueImage) {
    TcxCustomBitmap Picture(16, 16, pf24bit);
    std::vector<Pixel32> Pixels(256, 0x0000FF);
    Pixels[0] = 0xFF00FF;
    Picture.SetPixels(Pixels);
    TcxImageList List(nullptr);
    // The result is index 0, as with any first image.
    EXPECT_EQ(List.AddMasked(Picture, pg::clNone), 0);
    ASSERT_EQ(List.ImageInfo().Count(), 1);
    EXPECT_EQ(List.ImageInfo().Items(0)->MaskColor(), pg::clNone);
    TestSurface S(16, 16);
    TcxCanvas C(&S.Canvas());
    List.DoDraw(0, C, 0, 0);
    // The fuchsia top-left pixel shows as drawn.
    EXPECT_EQ(S.At(0, 0), RGB(255, 0, 255));
    EXPECT_EQ(S.At(15, 15), RGB(0, 0, 255));
}

// Delete with one index removes that image and shifts later ones down, in the platform images and
// the stored items alike. Delete(-1) removes them all.
TEST(CxImageList, DeletingAnImageOrAllOfThemDeletesTheStoredCopiesAlike) {
    TcxImageList List(nullptr);
    List.Add(*Numbered(16, 16, 10));
    List.Add(*Numbered(16, 16, 20));
    List.Add(*Numbered(16, 16, 30));
    ASSERT_EQ(List.ImageInfo().Count(), 3);
    // Removes the image tagged 10, so tag 20 becomes index 0.
    List.Delete(0);
    ASSERT_EQ(List.Count(), 2);
    ASSERT_EQ(List.ImageInfo().Count(), 2);
    // This is the stored copy at the new index 0.
    EXPECT_EQ(Colours(List.ImageInfo().Items(0)->Image()), Colours(*Numbered(16, 16, 20)));
    TcxCustomBitmap First;
    // This is the platform image at the same index, which must match.
    List.GetImageInfo(0, &First, nullptr);
    EXPECT_EQ(Colours(First), Colours(*Numbered(16, 16, 20)));
    // -1 means all images.
    List.Delete(-1);
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(List.ImageInfo().Count(), 0);
}

// OnChange must fire once for each Add, AddMasked, Delete and Clear, and never while an update is
// held.
TEST(CxImageList, ChangesAreToldOnceAndHeldBackWhileUpdating) {
    TcxImageList List(nullptr);
    int Told = 0;
    // The handler only counts the calls.
    List.OnChange = [&] { ++Told; };
    List.Add(*Numbered(16, 16));
    EXPECT_EQ(Told, 1) << "Add";
    List.AddMasked(*Numbered(16, 16), pg::clNone);
    EXPECT_EQ(Told, 2) << "AddMasked without a colour";
    List.AddMasked(*Numbered(16, 16), pg::clBlack);
    EXPECT_EQ(Told, 3) << "AddMasked";
    List.Delete(0);
    EXPECT_EQ(Told, 4) << "Delete";
    // A held update suppresses notices for the changes made inside it.
    List.BeginUpdate();
    List.Add(*Numbered(16, 16));
    List.Delete(0);
    EXPECT_EQ(Told, 4) << "while held";
    // With false the held changes are not announced, so the count stays at 4.
    List.EndUpdate(false);
    EXPECT_EQ(Told, 4) << "ended without force";
    // An update with no changes inside it.
    List.BeginUpdate();
    // With true one notice is sent even though nothing changed.
    List.EndUpdate(true);
    EXPECT_EQ(Told, 5) << "ended with force";
    // Clear sends one notice of its own.
    List.Clear();
    EXPECT_EQ(Told, 6) << "Clear";
}

// New stored items copy the list's CompressData. Setting it on the list changes every stored item,
// old and new.
TEST(CxImageList, NewStoredImagesTakeTheListsCompressDataAndASettingReachesThemAll) {
    TcxImageList List(nullptr);
    List.Add(*Numbered(16, 16));
    EXPECT_FALSE(List.ImageInfo().Items(0)->CompressData());
    // The single existing item must follow.
    List.SetCompressData(true);
    EXPECT_TRUE(List.CompressData());
    // This is the item stored before the change.
    EXPECT_TRUE(List.ImageInfo().Items(0)->CompressData());
    // 32 x 16 gives two more items, three in all.
    List.Add(*Numbered(32, 16));
    ASSERT_EQ(List.ImageInfo().Count(), 3);
    for (int Index = 0; Index < 3; ++Index)
        EXPECT_TRUE(List.ImageInfo().Items(Index)->CompressData()) << Index;
    // Switching back must reach all three items.
    List.SetCompressData(false);
    for (int Index = 0; Index < 3; ++Index)
        EXPECT_FALSE(List.ImageInfo().Items(Index)->CompressData()) << Index;
}

// GetImageInfo into a TcxImageInfo copies the picture and mask colour. For an index out of range
// it empties the picture and mask and resets the colour to clNone.
TEST(CxImageList, AnImagesInfoOutOfRangeIsEmptyAndWithoutAMaskColour) {
    TcxImageList List(nullptr);
    TcxCustomBitmap Picture(16, 16, pf24bit);
    Picture.SetPixels(std::vector<Pixel32>(256, 0x123456));
    // clRed is the stored mask colour. No pixel is red, so nothing is hidden.
    List.AddMasked(Picture, pg::clRed);
    TcxImageInfo Info;
    // Index 0 is in range.
    List.GetImageInfo(0, Info);
    EXPECT_EQ(Info.MaskColor, pg::clRed);
    EXPECT_EQ(Info.Image->Width(), 16);
    EXPECT_EQ(Colours(*Info.Image), std::vector<Pixel32>(256, 0x123456));
    // -1 is before the first image. 1 and 5 are past the only image.
    for (const int Index : {-1, 1, 5}) {
        TcxImageInfo Out;
        // Out starts as a copy of a valid info, so the checks prove the out-of-range call clears
        // it instead of leaving it alone.
        Out.Assign(Info);
        List.GetImageInfo(Index, Out);
        EXPECT_TRUE(Out.Image->Empty()) << Index;
        EXPECT_TRUE(Out.Mask->Empty()) << Index;
        // The colour is reset too, not only the pictures.
        EXPECT_EQ(Out.MaskColor, pg::clNone) << Index;
    }
}

// DoDraw's last argument picks between the normal and the disabled look for an opaque white 32-bit
// image.
TEST(CxImageList, ADisabledImageWithAlphaIsDrawnInTheDisabledLook) {
    TcxCustomBitmap White(16, 16, pf32bit);
    White.SetPixels(std::vector<Pixel32>(256, 0xFFFFFFFF));
    TcxImageList List(nullptr);
    List.Add(White);
    TestSurface S(16, 16);
    TcxCanvas C(&S.Canvas());
    // With true the image is drawn normally, so it stays white.
    List.DoDraw(0, C, 0, 0, true);
    EXPECT_EQ(S.At(8, 8), RGB(255, 255, 255));
    TestSurface D(16, 16);
    TcxCanvas DC(&D.Canvas());
    // With false it is drawn in the disabled look.
    List.DoDraw(0, DC, 0, 0, false);
    // The pixel is drawn, so it is not Back, but it is not white.
    EXPECT_NE(D.At(8, 8), RGB(255, 255, 255));
    EXPECT_NE(D.At(8, 8), Back);
}

// Draw with the stretch flag fills the whole rectangle. Without it, the 16 x 16 image is centred
// in the rectangle.
TEST(CxImageList, AStretchedImageFillsTheWholeRectangle) {
    TcxCustomBitmap Red(16, 16, pf24bit);
    Red.SetPixels(std::vector<Pixel32>(256, 0xFF0000));
    TcxImageList List(nullptr);
    List.Add(Red);
    TestSurface S(40, 30);
    TcxCanvas C(&S.Canvas());
    // The rectangle spans (2, 3) to (37, 26), because the right and bottom edges are exclusive.
    List.Draw(0, C, {2, 3, 38, 27}, true);
    EXPECT_EQ(S.At(2, 3), RGB(255, 0, 0));
    // (37, 26) is the last pixel inside the rectangle.
    EXPECT_EQ(S.At(37, 26), RGB(255, 0, 0));
    // (1, 3) and (38, 26) lie just outside it.
    EXPECT_EQ(S.At(1, 3), Back);
    EXPECT_EQ(S.At(38, 26), Back);
    // Not stretched it stays 16 x 16 in the middle: (20 + 20 - 16) div 2 = 12 across, 7 down.
    TestSurface M(40, 30);
    TcxCanvas MC(&M.Canvas());
    List.Draw(0, MC, {2, 3, 38, 27});
    // From 12 to 27 across and from 7 to 22 down, 16 pixels each.
    EXPECT_EQ(M.At(12, 7), RGB(255, 0, 0));
    EXPECT_EQ(M.At(27, 22), RGB(255, 0, 0));
    // One pixel outside the centred image on each side.
    EXPECT_EQ(M.At(11, 7), Back);
    EXPECT_EQ(M.At(28, 22), Back);
}

// Add returns the index of the first image it makes. The list's bit count is 0 while empty and 32
// after the first image.
TEST(CxImageList, AddGivesTheNewIndexAndTheImagesAreThirtyTwoBitsOnceThereAreAny) {
    TcxImageList List(nullptr);
    // No images yet, so the bit count is 0.
    EXPECT_EQ(cxGetImageListBitCount(List), 0);
    EXPECT_EQ(List.Add(*Numbered(16, 16)), 0);
    EXPECT_EQ(List.Add(*Numbered(16, 16)), 1);
    // 48 x 16 makes three images at indexes 2 to 4, so Add returns 2.
    EXPECT_EQ(List.Add(*Numbered(48, 16)), 2);
    // 1 + 1 + 3 = 5 images.
    EXPECT_EQ(List.Count(), 5);
    // The 32-bit count holds even though some source pictures came in without alpha.
    EXPECT_EQ(cxGetImageListBitCount(List), 32);
}

// Assign from an object that is not an image list must leave the images, the stored items and the
// size unchanged.
TEST(CxImageList, AssigningWhatIsNotAnImageListChangesNothing) {
    TcxImageList List(nullptr);
    List.Add(*Numbered(16, 16));
    // TcxImageInfo is an object but not an image list.
    TcxImageInfo NotAList;
    // The call must not throw or clear the list.
    List.Assign(&NotAList);
    EXPECT_EQ(List.Count(), 1);
    EXPECT_EQ(List.ImageInfo().Count(), 1);
    EXPECT_EQ(List.Width(), 16);
}

// Assign and ReadComponent replace the images already in the list rather than append to them.
TEST(CxImageList, AssigningOrReadingIntoAListWithImagesReplacesThem) {
    TcxImageList Source(nullptr);
    Source.Add(*Numbered(16, 16, 7));
    TcxImageList List(nullptr);
    List.Add(*Numbered(48, 16, 3));
    ASSERT_EQ(List.ImageInfo().Count(), 3);
    // The three images tagged 3 must go, leaving only Source's one.
    List.Assign(&Source);
    ASSERT_EQ(List.Count(), 1);
    ASSERT_EQ(List.ImageInfo().Count(), 1);
    EXPECT_EQ(Colours(List.ImageInfo().Items(0)->Image()), Colours(*Numbered(16, 16, 7)));

    // Read starts with three images that the stream must replace.
    TcxImageList Read(nullptr);
    Read.Add(*Numbered(48, 16, 3));
    pc::TMemoryStream Stream;
    Stream.WriteComponent(Source);
    Stream.SetPosition(0);
    // The stream starts with Source's single image.
    Stream.ReadComponent(Read);
    ASSERT_EQ(Read.Count(), 1);
    ASSERT_EQ(Read.ImageInfo().Count(), 1);
    TcxCustomBitmap Image;
    Read.GetImageInfo(0, &Image, nullptr);
    EXPECT_EQ(Colours(Image), Colours(*Numbered(16, 16, 7)));
}

// Assign on TcxImageInfo copies the picture, mask and mask colour into new bitmaps, so changing
// the source afterwards leaves the copy alone.
TEST(CxImageList, AnImageInfoCopiesItsPicturesAndMaskColour) {
    TcxImageInfo Info;
    // The unique_ptr returned by Numbered is destroyed at the end of this statement, so Info must
    // keep a picture of its own.
    Info.SetImage(Numbered(16, 16, 9).get());
    Info.SetMask(Numbered(16, 16, 1).get());
    Info.MaskColor = pg::clLime;
    TcxImageInfo Copy;
    // Takes a pointer here, unlike the reference overload used in the out-of-range test above.
    Copy.Assign(&Info);
    EXPECT_EQ(Copy.MaskColor, pg::clLime);
    EXPECT_EQ(Colours(*Copy.Image), Colours(*Numbered(16, 16, 9)));
    EXPECT_EQ(Copy.Mask->Width(), 16);
    // A copy, not the same pictures.
    EXPECT_NE(Copy.Image.get(), Info.Image.get());
    // Dropping the source's picture must leave the copy's.
    Info.SetImage(nullptr);
    EXPECT_EQ(Copy.Image->Width(), 16);
}

// Assign between two stored items copies the mask colour and picture into the target's own bitmap.
TEST(CxImageList, AStoredImageItemCopiesAnotherItemsInfo) {
    TcxImageList List(nullptr);
    TcxCustomBitmap Picture(16, 16, pf24bit);
    Picture.SetPixels(std::vector<Pixel32>(256, 0x345678));
    List.AddMasked(Picture, pg::clAqua);
    List.Add(*Numbered(16, 16, 4));
    const auto& Collection = List.ImageInfo();
    // Items(0) is the aqua-masked flat picture. Items(1) is the numbered one being overwritten.
    Collection.Items(1)->Assign(Collection.Items(0));
    EXPECT_EQ(Collection.Items(1)->MaskColor(), pg::clAqua);
    EXPECT_EQ(Colours(Collection.Items(1)->Image()), std::vector<Pixel32>(256, 0x345678));
    // The bitmaps are separate objects, so later changes to one do not reach the other.
    EXPECT_NE(&Collection.Items(1)->Image(), &Collection.Items(0)->Image());
}

// A mask smaller than the strip it comes with covers what it covers; the images beyond it are
// opaque, and nothing is read beyond the mask.
TEST(CxImageList, AStripWithAMaskOfOneImageAddsEveryImage) {
    // The mask covers only the first of the strip's two images.
    TcxCustomBitmap Mask(16, 16, pf1bit);
    std::vector<Pixel32> Bits(256, 0);
    for (int Y = 0; Y < 16; ++Y)
        Bits[static_cast<std::size_t>(Y * 16)] = 0xFFFFFF; // the left column left out
    // White marks the left column (x = 0) of every row as left out.
    Mask.SetPixels(Bits);
    TcxImageList List(nullptr);
    // A 32-wide strip gives two images. The mask's single width reaches only image 0.
    EXPECT_EQ(List.Add(*Numbered(32, 16, 50), &Mask), 0);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.ImageInfo().Count(), 2);
    TestSurface S(16, 16);
    TcxCanvas C(&S.Canvas());
    List.DoDraw(0, C, 0, 0);
    // Column 0 of image 0 is left out.
    EXPECT_EQ(S.At(0, 5), Back);
    // Column 1 keeps tag 50 in red, x = 1 in green and y = 5 in blue.
    EXPECT_EQ(S.At(1, 5), RGB(50, 1, 5));
}

// A picture that is not a whole number of images is stored as it was added, and its 32-bit copy
// is what the list hands back.
TEST(CxImageList, AThirtyTwoBitPictureOfNoWholeNumberOfImagesComesBackAsItWasAdded) {
    // A 24-wide picture is one and a half images, so it is stored whole as one item.
    TcxImageList List(nullptr);
    // Tag 60 goes in red, so the checks below can tell the picture apart from others.
    List.Add(*Numbered(24, 16, 60));
    ASSERT_EQ(List.ImageInfo().Count(), 1);
    // The stored item keeps the full 24 width rather than being cut to 16.
    EXPECT_EQ(List.ImageInfo().Items(0)->Image().Width(), 24);
    TcxCustomBitmap Image;
    // The platform image read back has the full 24 x 16 size and the same colours.
    List.GetImageInfo(0, &Image, nullptr);
    EXPECT_EQ(Image.Width(), 24);
    EXPECT_EQ(Image.Height(), 16);
    EXPECT_EQ(Colours(Image), Colours(*Numbered(24, 16, 60)));
}

// Drawn, such a picture is one image: its first image's worth, and nothing where it falls short.
TEST(CxImageList, APictureOfNoWholeNumberOfImagesDrawsAsOneImage) {
    // Each picture of no whole number of images counts as one image and is drawn at the list's
    // size of 16.
    TcxImageList List(nullptr);
    // 24 wide: only columns 0 to 15 are drawn.
    List.Add(*Numbered(24, 16, 60));
    // 8 wide: columns 8 to 15 have nothing to draw.
    List.Add(*Numbered(8, 16, 70));
    ASSERT_EQ(List.Count(), 2);
    TestSurface Wide(20, 16);
    TcxCanvas WideCanvas(&Wide.Canvas());
    // The surface is 20 wide, so columns 16 and 17 of the picture would show if they were drawn.
    List.DoDraw(0, WideCanvas, 0, 0);
    EXPECT_EQ(Wide.At(0, 5), RGB(60, 0, 5));
    EXPECT_EQ(Wide.At(15, 5), RGB(60, 15, 5));
    // Column 16 is beyond the first image's worth.
    EXPECT_EQ(Wide.At(16, 5), Back);
    TestSurface Narrow(16, 16);
    TcxCanvas NarrowCanvas(&Narrow.Canvas());
    // Index 1 is the 8-wide picture.
    List.DoDraw(1, NarrowCanvas, 0, 0);
    EXPECT_EQ(Narrow.At(7, 5), RGB(70, 7, 5));
    // Column 8 is where the 8-wide picture falls short.
    EXPECT_EQ(Narrow.At(8, 5), Back);
}

// An empty picture is refused as the plain list refuses it: no image, nothing stored.
TEST(CxImageList, AnEmptyPictureAddsNoImage) {
    // Every empty picture, in either bitmap type and through Add or AddMasked, returns -1 and
    // leaves both counts unchanged.
    TcxImageList List(nullptr);
    List.Add(*Numbered(16, 16, 10));
    TcxCustomBitmap Empty;
    pf::TBitmap PlainEmpty;
    // -1 means no image was added.
    EXPECT_EQ(List.Add(Empty), -1);
    EXPECT_EQ(List.AddMasked(Empty, pg::clFuchsia), -1);
    EXPECT_EQ(List.AddMasked(Empty, pg::clNone), -1);
    // The class-library bitmap goes through the same check.
    EXPECT_EQ(List.Add(PlainEmpty), -1);
    EXPECT_EQ(List.Count(), 1);
    EXPECT_EQ(List.ImageInfo().Count(), 1);
}

// A stored item without a picture (a stream written elsewhere) keeps its place as an image that
// shows nothing, so that the images after it keep their indexes.
TEST(CxImageList, AStoredItemWithoutAPictureKeepsItsPlaceAndShowsNothing) {
    // The first item's Image.Data property is cut out of a written stream. Reading it back must
    // still give two items. The first draws nothing, and the second still draws as before.
    TcxImageList List(nullptr);
    List.Name = "Images1";
    FillThrough(List);
    pc::TMemoryStream Stream;
    Stream.WriteComponent(List);
    // A copy of the bytes, which can be edited without touching Stream.
    std::vector<std::uint8_t> Bytes = Stream.Bytes();
    // The first match is the first item's picture. The search text is 12 bytes: 1 + 10 + 1.
    const std::size_t At = Find(Bytes, "\x0AImage.Data\x0A");
    ASSERT_LT(At, Bytes.size());
    // The four bytes after that text are read little-endian as Size, the length of the data that
    // follows.
    const std::size_t Size = Bytes[At + 12] | Bytes[At + 13] << 8 | Bytes[At + 14] << 16 |
                             static_cast<std::size_t>(Bytes[At + 15]) << 24;
    // Removes the 12-byte text, the 4 size bytes and the Size bytes of data, 16 + Size bytes in
    // all.
    Bytes.erase(Bytes.begin() + static_cast<std::ptrdiff_t>(At),
                Bytes.begin() + static_cast<std::ptrdiff_t>(At + 16 + Size));
    pc::TMemoryStream Damaged;
    Damaged.WriteBuffer(Bytes.data(), Bytes.size());
    Damaged.SetPosition(0);
    TcxImageList Copy(nullptr);
    // Reading must accept the item without a picture and keep it at index 0.
    Damaged.ReadComponent(Copy);
    ASSERT_EQ(Copy.Count(), 2);
    ASSERT_EQ(Copy.ImageInfo().Count(), 2);
    // Image 0 draws nothing, so all 256 pixels are Back.
    EXPECT_EQ(Shown(Copy, 0), std::vector<pg::COLORREF>(256, Back));
    EXPECT_EQ(Shown(Copy, 1), Shown(List, 1));

    // A copy of that list keeps the place too, in its images and in what it stores.
    TcxImageList Again(nullptr);
    // Assign copies the stored items, including the empty one, so index 1 stays where it was.
    Again.Assign(&Copy);
    ASSERT_EQ(Again.Count(), 2);
    ASSERT_EQ(Again.ImageInfo().Count(), 2);
    EXPECT_EQ(Shown(Again, 0), std::vector<pg::COLORREF>(256, Back));
    EXPECT_EQ(Shown(Again, 1), Shown(List, 1));
}

} // namespace
} // namespace toolkit::base
