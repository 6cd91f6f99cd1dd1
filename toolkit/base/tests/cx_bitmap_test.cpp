/*
 * Checks the bitmap classes pixel by pixel: filters, clearing, rotation and flips, update locking
 * with change notification, resizing, the shared work bitmap, transparent colours, shadows and
 * raster copies. It also checks the stream form that WriteData produces and ReadData consumes,
 * either plain or run-length packed behind a ten-byte header. The packing codec is also tested on
 * its own, with worked examples, seeded random round trips and truncated input. Pixels are
 * compared as 32-bit values with alpha in the top byte.
 */
#include "toolkit/base/cx_bitmap.h"
#include "toolkit/base/cx_bitmap_codec.h"
#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/exception.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace toolkit::base {
namespace {

namespace pg = platform::gdi;
using testing_support::ClassicColors;

// Runs one filter over a 1 x 1 bitmap. An input equal to the default background 0x01020304 shows
// how a filter treats background pixels, and a transparent colour is registered only when
// something other than clNone is passed.
Pixel32 FilterOne(Pixel32 P, TcxBitmapFilter Filter, Pixel32 TransparentBkColor = 0x01020304,
                  TColor TransparentColor = pg::clNone) {
    TcxBitmap B(1, 1);
    B.SetPixels({P});
    B.TransparentBkColor = TransparentBkColor;
    if (TransparentColor != pg::clNone) B.AddTransparentColor(TransparentColor);
    B.ApplyFilter(Filter);
    return B.GetPixels()[0];
}

TEST(CxBitmapFilters, EachFilterOnOnePixel) {
    ClassicColors Colors;
    struct Case {
        const char* Name;
        TcxBitmapFilter Filter;
        Pixel32 In, Out;
    };
    // Grey average keeps alpha and averages the channels: (0x30 + 0x60 + 0x90) / 3 = 0x60. Mask
    // turns a visible pixel black and a background pixel white, and fill replaces the pixel with
    // the background colour. Opaque sets alpha 0xFF even on a background pixel, while grey average
    // leaves that pixel alone.
    const Case Cases[] = {
        {"dingy translucent", bfDingy, 0x80402010, 0x6432190D},
        {"dingy opaque", bfDingy, 0xFF0080FF, 0xFF4DA6FF},
        {"disabled", bfDisabled, 0xFFFFFFFF, 0xFFC3C3C3},
        {"grey average", bfGrayAverage, 0x12306090, 0x12606060},
        {"opaque", bfOpaque, 0x00112233, 0xFF112233},
        {"mask of a visible pixel", bfMask, 0x00112233, 0x00000000},
        {"mask of a transparent pixel", bfMask, 0x01020304, 0xFFFFFFFF},
        {"fade grey", bfFadeGray, 0x40FF0000, 0x404C4C4C},
        {"disabled grey, red", bfDisabledGray, 0x00FF0000, 0x00131313},
        {"disabled grey, green", bfDisabledGray, 0x0000FF00, 0x00B6B6B6},
        {"opaque non-transparent, alpha 0", bfOpaqueNonTransparent, 0x00112233, 0xFF112233},
        {"opaque non-transparent, alpha 5", bfOpaqueNonTransparent, 0x05112233, 0x05112233},
        {"fill", bfFill, 0x00112233, 0x01020304},
        {"clear alpha", bfClearAlpha, 0xFF112233, 0x00112233},
        {"transparent background left alone", bfGrayAverage, 0x01020304, 0x01020304},
        {"opaque reaches transparent pixels", bfOpaque, 0x01020304, 0xFF020304},
    };
    for (const Case& K : Cases)
        EXPECT_EQ(FilterOne(K.In, K.Filter), K.Out) << K.Name;
    // Background 0 keeps the pixel from counting as background; its low 24 bits match the
    // registered colour 0x112233, so fade grey leaves it unchanged despite alpha 0xFF.
    EXPECT_EQ(FilterOne(0xFF112233, bfFadeGray, 0, pg::RGB(0x11, 0x22, 0x33)), 0xFF112233u)
        << "a transparent colour is left alone whatever its alpha";
}

TEST(CxBitmap, ClearWithTransparentAlphaZeroFillsBlackElseTheColour) {
    // A clear colour with alpha 0 stores black, 0, instead of its RGB; with alpha 0x80 each pixel
    // takes the whole colour and the bitmap reports alpha.
    TcxBitmap Black(2, 1, 0x00FFFFFF);
    EXPECT_EQ(Black.GetPixels(), (std::vector<Pixel32>{0, 0}));
    TcxBitmap Filled(2, 1, 0x80FFFFFF);
    EXPECT_EQ(Filled.GetPixels(), (std::vector<Pixel32>{0x80FFFFFF, 0x80FFFFFF}));
    EXPECT_TRUE(Filled.HasAlpha());
    EXPECT_FALSE(Black.HasAlpha());
}

TEST(CxBitmap, AllRotationsAndFlipsOfAThreeByTwoImage) {
    struct Case {
        TcxBitmapRotation Mode;
        bool Flip;
        int W, H;
        std::vector<Pixel32> Out;
    };
    // Source rows are 1 2 3 and 4 5 6. bra90 gives rows 3 6, 2 5, 1 4 and brs90 gives 4 1, 5 2, 6
    // 3. In every case Flip reverses the row order of the rotated result, so bra180's 6 5 4 / 3 2
    // 1 becomes 3 2 1 / 6 5 4.
    const Case Cases[] = {
        {brNone, false, 3, 2, {1, 2, 3, 4, 5, 6}}, {brNone, true, 3, 2, {4, 5, 6, 1, 2, 3}},
        {bra90, false, 2, 3, {3, 6, 2, 5, 1, 4}},  {bra90, true, 2, 3, {1, 4, 2, 5, 3, 6}},
        {brs90, false, 2, 3, {4, 1, 5, 2, 6, 3}},  {brs90, true, 2, 3, {6, 3, 5, 2, 4, 1}},
        {bra180, false, 3, 2, {6, 5, 4, 3, 2, 1}}, {bra180, true, 3, 2, {3, 2, 1, 6, 5, 4}},
    };
    for (const Case& K : Cases) {
        TcxBitmap B(3, 2);
        B.SetPixels({1, 2, 3, 4, 5, 6});
        B.Rotate(K.Mode, K.Flip);
        EXPECT_EQ(B.Width(), K.W) << K.Mode << K.Flip;
        EXPECT_EQ(B.Height(), K.H) << K.Mode << K.Flip;
        EXPECT_EQ(B.GetPixels(), K.Out) << K.Mode << K.Flip;
    }
}

TEST(CxBitmap, ChangesAreHeldBackWhileLocked) {
    TcxCustomBitmap B(2, 2);
    int Changes = 0;
    B.OnChange = [&] { ++Changes; };
    // Two size changes inside one lock produce no call, and ending the lock sends exactly one. A
    // later lock with nothing changed in between ends without a call.
    B.BeginUpdate();
    B.SetSize(3, 3);
    B.SetSize(4, 4);
    EXPECT_EQ(Changes, 0);
    B.EndUpdate(false);
    EXPECT_EQ(Changes, 1);
    B.BeginUpdate();
    B.EndUpdate(false);
    EXPECT_EQ(Changes, 1);
}

TEST(CxBitmapStream, TheCompressedFormHasItsHeaderAndPacksThePlainForm) {
    TcxCustomBitmap Source(6, 2);
    Source.SetPixels(
        {0x102030, 0x102030, 0x102030, 0x405060, 0x708090, 0x708090, 0, 0, 0, 0, 0, 0xFFFFFF});
    std::vector<std::uint8_t> Plain;
    Source.WriteData(Plain);
    Source.CompressData = true;
    std::vector<std::uint8_t> Packed;
    Source.WriteData(Packed);
    // The header read below has a little-endian size in bytes 0 to 3, the tag in bytes 4 to 7 and
    // two version bytes at 8 and 9; the packed data starts at byte 10.
    ASSERT_GE(Packed.size(), cxBitmapStreamHeaderSize);
    const std::uint32_t DataSize =
        Packed[0] | Packed[1] << 8 | Packed[2] << 16 | static_cast<std::uint32_t>(Packed[3]) << 24;
    EXPECT_EQ(DataSize, Packed.size() - 10) << "the size counts the packed bytes only";
    EXPECT_EQ(std::string(Packed.begin() + 4, Packed.begin() + 8), "XDBM");
    EXPECT_EQ(Packed[8], 1);
    EXPECT_EQ(Packed[9], 0);
    const std::span<const std::uint8_t> Body(Packed.data() + 10, Packed.size() - 10);
    // Unpacking the body with a 1 MiB output limit gives back exactly the plain form's bytes, so
    // the packed form is the plain form run through the codec.
    EXPECT_EQ(cxRLEDecompress(Body, 1 << 20), Plain);
}

TEST(CxBitmapStream, AnyVersionInTheHeaderReads) {
    TcxCustomBitmap Source(3, 3, pf32bit);
    Source.SetPixels({1, 2, 3, 4, 5, 6, 7, 8, 9});
    Source.CompressData = true;
    std::vector<std::uint8_t> Stream;
    Source.WriteData(Stream);
    // Overwriting both version bytes still reads: ReadData consumes the whole stream and restores
    // the pixels.
    Stream[8] = 7;
    Stream[9] = 3;
    TcxCustomBitmap Loaded;
    EXPECT_EQ(Loaded.ReadData(Stream), Stream.size());
    EXPECT_EQ(Loaded.GetPixels(), Source.GetPixels());
}

TEST(CxBitmap, APlainBitmapIsTwentyFourBitsAndTheFilteredOneThirtyTwo) {
    TcxCustomBitmap Empty;
    EXPECT_EQ(Empty.Width(), 0);
    EXPECT_EQ(Empty.Height(), 0);
    EXPECT_EQ(Empty.PixelFormat(), pf24bit);
    TcxCustomBitmap Sized(4, 3);
    EXPECT_EQ(Sized.PixelFormat(), pf24bit);
    // Width is Right - Left = 12 - 5 = 7 and height is 10 - 6 = 4, with the client rectangle moved
    // to the origin.
    TcxCustomBitmap OfRect(TRect{5, 6, 12, 10});
    EXPECT_EQ(OfRect.Width(), 7);
    EXPECT_EQ(OfRect.Height(), 4);
    EXPECT_EQ(OfRect.PixelFormat(), pf24bit);
    EXPECT_EQ(OfRect.GetClientRect(), (TRect{0, 0, 7, 4}));
    TcxBitmap Filtered(4, 3);
    EXPECT_EQ(Filtered.PixelFormat(), pf32bit);
    EXPECT_EQ(Filtered.GetPixels(), std::vector<Pixel32>(12, 0)) << "made cleared";
}

TEST(CxBitmap, AForcedEndOfUpdateNotifiesOnceTheOutermostLockIsGone) {
    TcxCustomBitmap B(2, 2);
    int Changes = 0;
    B.OnChange = [&] { ++Changes; };
    // A forced end with a single lock notifies even though nothing changed. With two locks the
    // forced inner end only records the request, and the outer end then notifies although it is
    // not forced.
    B.BeginUpdate();
    B.EndUpdate(true);
    EXPECT_EQ(Changes, 1) << "forced, with nothing changed";
    B.BeginUpdate();
    B.BeginUpdate();
    B.EndUpdate(true);
    EXPECT_EQ(Changes, 1) << "still locked: only noted";
    B.EndUpdate(false);
    EXPECT_EQ(Changes, 2);
}

TEST(CxBitmap, ResizingAFilteredBitmapClearsItToItsBackground) {
    TcxBitmap B(2, 2);
    B.SetPixels({1, 2, 3, 4});
    // A filtered bitmap clears on SetSize even at the same size, filling with TransparentBkColor:
    // 0 first, then 0x80112233 across the new 3 x 1 size.
    B.SetSize(2, 2);
    EXPECT_EQ(B.GetPixels(), std::vector<Pixel32>(4, 0)) << "the same size clears too";
    B.SetPixels({1, 2, 3, 4});
    B.TransparentBkColor = 0x80112233;
    B.SetSize(3, 1);
    EXPECT_EQ(B.GetPixels(), std::vector<Pixel32>(3, 0x80112233));
}

TEST(CxBitmap, ASharedWorkBitmapComesBackClearedWithoutTransparentColours) {
    // cxSharedBitmap hands back one instance across calls. The second call reshapes it to 2 x 4,
    // clears its eight pixels and drops the transparent colour added through the first reference.
    TcxBitmap& First = cxSharedBitmap(2, 3, 2);
    First.SetPixels({1, 2, 3, 4, 5, 6});
    First.AddTransparentColor(pg::clRed);
    TcxBitmap& Again = cxSharedBitmap(2, 2, 4);
    EXPECT_EQ(&Again, &First);
    EXPECT_EQ(Again.Width(), 2);
    EXPECT_EQ(Again.Height(), 4);
    EXPECT_TRUE(Again.TransparentColors.empty());
    EXPECT_EQ(Again.GetPixels(), std::vector<Pixel32>(8, 0));
}

TEST(CxBitmap, ATransparentColourIsKeptAsItsTwentyFourBitPixel) {
    ClassicColors Colors;
    TcxBitmap B(1, 1);
    // Colours are stored as their 24-bit pixel, so a system colour is first resolved through
    // ColorToRGB and the alpha byte is masked off; matching then ignores a pixel's alpha.
    B.AddTransparentColor(pg::clBtnFace);
    B.AddTransparentColor(pg::RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(B.TransparentColors,
              (std::vector<Pixel32>{pg::ColorToPixel(pg::ColorToRGB(pg::clBtnFace)) & 0xFFFFFF,
                                    0x112233}));
    EXPECT_TRUE(B.IsTransparentPixel(0xFF112233)) << "whatever its alpha";
    EXPECT_FALSE(B.IsTransparentPixel(0xFF112234));
}

TEST(CxBitmap, AShadowFallsOffsetUnderTheShapeAndGrowsTheImageWhenAsked) {
    ClassicColors Colors;
    // One visible pixel at the top left of a 3 x 3 image; the mask is black where it is.
    auto Make = [](TcxBitmap& Image, TcxBitmap& Mask) {
        std::vector<Pixel32> Pixels(9, 0);
        Pixels[0] = 0xFF204060;
        Image.SetPixels(Pixels);
        std::vector<Pixel32> Shape(9, 0xFFFFFFFF);
        Shape[0] = 0;
        Mask.SetPixels(Shape);
    };
    // Alpha is forced on both sides of the comparisons below, so only the shadow's RGB is checked.
    const Pixel32 Shadow =
        0xFF000000 | (pg::ColorToPixel(pg::ColorToRGB(pg::clBtnShadow)) & 0xFFFFFF);
    {
        TcxBitmap Image(3, 3), Mask(3, 3);
        Make(Image, Mask);
        // With offset 1 and no growing, the shadow lands at row 1, column 1, index 4 of the 3 x 3
        // pixels. The shape's own pixel stays on top, and pixels the shadow misses stay black.
        Image.DrawShadow(Mask, 1, pg::clBtnShadow);
        ASSERT_EQ(Image.Width(), 3);
        const std::vector<Pixel32> P = Image.GetPixels();
        EXPECT_EQ(P[0], 0xFF204060u);
        EXPECT_EQ(P[4] | 0xFF000000, Shadow) << "one pixel down and right";
        EXPECT_EQ(P[1] & 0xFFFFFF, 0u);
        EXPECT_EQ(P[3] & 0xFFFFFF, 0u);
        EXPECT_EQ(P[8] & 0xFFFFFF, 0u);
    }
    {
        TcxBitmap Image(3, 3), Mask(3, 3);
        Make(Image, Mask);
        // With growing on, a 3 x 3 image and offset 2 become 5 x 5. The shadow sits at index 2 * 5
        // + 2 = 12, while index 6 and the far corner at 24 stay black.
        Image.DrawShadow(Mask, 2, pg::clBtnShadow, true);
        ASSERT_EQ(Image.Width(), 5);
        ASSERT_EQ(Image.Height(), 5);
        const std::vector<Pixel32> P = Image.GetPixels();
        EXPECT_EQ(P[0], 0xFF204060u);
        EXPECT_EQ(P[2 * 5 + 2] | 0xFF000000, Shadow);
        EXPECT_EQ(P[1 * 5 + 1] & 0xFFFFFF, 0u);
        EXPECT_EQ(P[4 * 5 + 4] & 0xFFFFFF, 0u);
    }
}

TEST(CxBitmap, ResizingNotifiesOnlyWhenTheSizeChanges) {
    TcxCustomBitmap B(2, 2);
    int Changes = 0;
    B.OnChange = [&] { ++Changes; };
    // Setting the current size sends no change, and a new width sends one.
    B.SetSize(2, 2);
    EXPECT_EQ(Changes, 0);
    B.SetSize(3, 2);
    EXPECT_EQ(Changes, 1);
}

TEST(CxBitmap, ClearingAPlainBitmapMakesItBlackAndCopyingUsesTheRasterOperation) {
    TcxCustomBitmap B(2, 1);
    B.SetPixels({0x112233, 0x445566});
    B.Clear();
    EXPECT_EQ(B.GetPixels(), (std::vector<Pixel32>{0, 0}));
    TcxCustomBitmap Source(2, 1);
    Source.SetPixels({0x0F0000, 0x000F00});
    B.SetPixels({0x100000, 0x001001});
    // SRCPAINT ORs source into destination: 0x100000 | 0x0F0000 = 0x1F0000 and 0x001001 | 0x000F00
    // = 0x001F01. Without an operation the source is copied as it is.
    B.CopyBitmap(Source, pg::SRCPAINT);
    EXPECT_EQ(B.GetPixels(), (std::vector<Pixel32>{0x1F0000, 0x001F01}));
    B.CopyBitmap(Source);
    EXPECT_EQ(B.GetPixels(), Source.GetPixels());
}

TEST(CxBitmapStream, EmptyAndMonochromeBitmapsComeBackAsTheyWere) {
    for (bool Compress : {false, true}) {
        TcxCustomBitmap Empty;
        Empty.CompressData = Compress;
        std::vector<std::uint8_t> Stream;
        Empty.WriteData(Stream);
        // Loaded starts 3 x 3, so reading the empty stream must shrink it to 0 x 0 rather than
        // leave it.
        TcxCustomBitmap Loaded(3, 3);
        EXPECT_EQ(Loaded.ReadData(Stream), Stream.size()) << Compress;
        EXPECT_EQ(Loaded.Width(), 0) << Compress;
        EXPECT_EQ(Loaded.Height(), 0) << Compress;

        // Nine one-bit pixels spill past one byte in each row; the black and white pattern must
        // come back unchanged in both forms.
        TcxCustomBitmap Mono(9, 2, pf1bit);
        const std::vector<Pixel32> Pixels = {0xFFFFFF, 0, 0,        0xFFFFFF, 0,        0xFFFFFF,
                                             0,        0, 0xFFFFFF, 0,        0xFFFFFF, 0xFFFFFF,
                                             0,        0, 0,        0xFFFFFF, 0,        0};
        Mono.SetPixels(Pixels);
        Mono.CompressData = Compress;
        std::vector<std::uint8_t> MonoStream;
        Mono.WriteData(MonoStream);
        TcxCustomBitmap Back;
        EXPECT_EQ(Back.ReadData(MonoStream), MonoStream.size()) << Compress;
        EXPECT_EQ(Back.PixelFormat(), pf1bit) << Compress;
        EXPECT_EQ(Back.Width(), 9) << Compress;
        EXPECT_EQ(Back.GetPixels(), Pixels) << Compress;
    }
}

TEST(CxBitmap, PlainBitmapsKeepTheirFormatAndStoreNoCompressionUnlessAsked) {
    TcxCustomBitmap B(3, 2);
    EXPECT_FALSE(B.CompressData);
    // Rotating a plain bitmap keeps 24 bits and swaps width and height, 3 x 2 becoming 2 x 3.
    B.Rotate(bra90);
    EXPECT_EQ(B.PixelFormat(), pf24bit);
    EXPECT_EQ(B.Width(), 2);
    TcxBitmap T(2, 2);
    EXPECT_EQ(T.TransparentBkColor, 0u);
    EXPECT_TRUE(T.TransparentColors.empty());
}

std::vector<std::uint8_t> Bytes(const std::string& S) {
    return {S.begin(), S.end()};
}

TEST(CxBitmapCodec, WorkedExamples) {
    const std::vector<std::uint8_t> Equal(300, 7);
    // Runs are capped at 125 bytes: 300 sevens pack as runs of 125, 125 and 50, each a count byte
    // followed by the value.
    EXPECT_EQ(cxRLECompress(Equal), (std::vector<std::uint8_t>{125, 7, 125, 7, 50, 7}));
    // A count byte with bit 0x80 set starts a literal block: 0x83 copies A, B and C, then 0x02
    // repeats D twice. A single byte becomes a literal of one, and AAB packs as a run of two
    // followed by a literal of one.
    EXPECT_EQ(cxRLECompress(Bytes("ABCDD")),
              (std::vector<std::uint8_t>{0x83, 'A', 'B', 'C', 0x02, 'D'}));
    EXPECT_EQ(cxRLECompress(Bytes("A")), (std::vector<std::uint8_t>{0x81, 'A'}));
    EXPECT_EQ(cxRLECompress(Bytes("AAB")), (std::vector<std::uint8_t>{0x02, 'A', 0x81, 'B'}));
    std::vector<std::uint8_t> Distinct(130);
    for (std::size_t I = 0; I < Distinct.size(); ++I)
        Distinct[I] = static_cast<std::uint8_t>(I);
    // 130 different bytes become a literal of 125 (0x80 | 125) and one of 5 at index 1 + 125 =
    // 126, 132 bytes in all.
    const auto Packed = cxRLECompress(Distinct);
    ASSERT_EQ(Packed.size(), 132u);
    EXPECT_EQ(Packed[0], 0x80 | 125);
    EXPECT_EQ(Packed[126], 0x80 | 5);
}

TEST(CxBitmapCodec, RoundTrip) {
    // A fixed seed makes the 50 rounds repeatable. Lengths run from 0 to 599, and about a third of
    // the bytes are forced to zero while the rest come from 0 to 3, so both runs and literals
    // occur.
    std::mt19937 Random(18);
    for (int Round = 0; Round < 50; ++Round) {
        std::vector<std::uint8_t> Data(Random() % 600);
        for (auto& B : Data)
            B = static_cast<std::uint8_t>(Random() % 3 == 0 ? 0 : Random() % 4);
        // The limit passed to decompression is the original length, which a correct round trip
        // fills exactly.
        const auto Decoded = cxRLEDecompress(cxRLECompress(Data), Data.size());
        ASSERT_TRUE(Decoded);
        EXPECT_EQ(*Decoded, Data);
    }
}

TEST(CxBitmapCodec, TruncatedOrOverlongDataIsRefused) {
    // A literal of five with only two bytes, and a count with no value byte, are both truncated. A
    // run of 125 is refused under a limit of 124 and accepted at 125.
    EXPECT_FALSE(cxRLEDecompress(std::vector<std::uint8_t>{0x85, 'A', 'B'}, 100));
    EXPECT_FALSE(cxRLEDecompress(std::vector<std::uint8_t>{0x05}, 100));
    EXPECT_FALSE(cxRLEDecompress(std::vector<std::uint8_t>{125, 7}, 124));
    EXPECT_TRUE(cxRLEDecompress(std::vector<std::uint8_t>{125, 7}, 125));
    // cxWriteCompressedStream adds the size header; dropping one trailing byte leaves less data
    // than the header declares.
    auto Stream = cxWriteCompressedStream(Bytes("hello"));
    EXPECT_TRUE(cxReadCompressedStream(Stream, 100));
    Stream.pop_back();
    EXPECT_FALSE(cxReadCompressedStream(Stream, 100)) << "fewer bytes than the header says";
}

TEST(CxBitmapStream, CompressedAndPlainFormsLoadBack) {
    for (bool Compress : {false, true}) {
        TcxCustomBitmap Source(5, 3, pf32bit);
        std::vector<Pixel32> Pixels;
        for (Pixel32 I = 0; I < 15; ++I)
            Pixels.push_back(0x80000000 | I * 0x010203);
        Source.SetPixels(Pixels);
        Source.CompressData = Compress;
        std::vector<std::uint8_t> Stream;
        Source.WriteData(Stream);
        // cxIsCompressedStream tells the two forms apart from the stream's leading bytes.
        EXPECT_EQ(cxIsCompressedStream(Stream), Compress);
        Stream.push_back(0xEE); // whatever follows in the stream is not read
        TcxCustomBitmap Loaded;
        // ReadData returns the number of bytes it consumed, which stops before the appended byte.
        EXPECT_EQ(Loaded.ReadData(Stream), Stream.size() - 1);
        EXPECT_EQ(Loaded.Width(), 5);
        EXPECT_EQ(Loaded.PixelFormat(), pf32bit);
        EXPECT_EQ(Loaded.GetPixels(), Pixels) << Compress;
    }
}

TEST(CxBitmapStream, DamagedStreamsAreLoadErrors) {
    TcxCustomBitmap Source(4, 4);
    Source.CompressData = true;
    std::vector<std::uint8_t> Stream;
    Source.WriteData(Stream);
    // Cuts land inside the four-byte size, just past the ten-byte header, and one byte short of
    // the end.
    for (std::size_t Cut : {std::size_t{3}, std::size_t{12}, Stream.size() - 1}) {
        TcxCustomBitmap Loaded;
        const std::span<const std::uint8_t> Part(Stream.data(), Cut);
        EXPECT_THROW(Loaded.ReadData(Part), platform::core::Exception) << Cut;
    }
    // The first four bytes declare a size far beyond the six bytes present, so reading must fail
    // with a load error.
    std::vector<std::uint8_t> Huge = {0xFF, 0xFF, 0xFF, 0x7F, 'B', 'M'};
    TcxCustomBitmap Loaded;
    EXPECT_THROW(Loaded.ReadData(Huge), platform::core::Exception);
}

} // namespace
} // namespace toolkit::base
