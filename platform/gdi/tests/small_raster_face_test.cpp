// The small raster face's tiniest sizes: every letter a pixel glyph three columns by five rows,
// the cell seven high, the same glyphs for small and capital letters; larger sizes and other
// faces keep the outline faces.

#include "platform/gdi/font_engine.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/small_raster_face.h"
#include "platform/gdi/text_out.h"

#include "platform/gdi/tests/gdi_test_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform::gdi {
namespace {

using testing::Canvas32;

struct GlyphCase {
    const char* name;
    const char* face;
    int height;
    const char* text;
    // The black pixels of the canvas, rows joined by '|'; empty where the outline face draws.
    const char* picture;
};

void PrintTo(const GlyphCase& c, std::ostream* os) {
    *os << c.name;
}

class SmallRasterFaceTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(SmallRasterFaceTest, DrawsItsPixelGlyphsAtTheSmallestSizes) {
    const GlyphCase& c = GetParam();
    LOGFONT lf;
    lf.lfHeight = c.height;
    SetFaceName(lf, c.face);
    Canvas32 canvas(12, 7);
    const HFONT font = CreateFontIndirect(lf);
    SelectObject(canvas.DC(), font);
    SetBkMode(canvas.DC(), TRANSPARENT);
    const std::string text = c.text;
    TextOut(canvas.DC(), 0, 0, text.c_str(), static_cast<int>(text.size()));
    TSize extent{};
    GetTextExtentPoint32(canvas.DC(), text.c_str(), static_cast<int>(text.size()), &extent);
    if (*c.picture != '\0') {
        EXPECT_EQ(canvas.Picture(0), c.picture);
        EXPECT_EQ(extent.cx, 4 * static_cast<int>(text.size()));
        EXPECT_EQ(extent.cy, 7);
    } else {
        EXPECT_FALSE(SmallRasterFace::Serves(lf));
    }
    SelectObject(canvas.DC(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SmallRasterFaceTest,
    ::testing::Values(
        // Four points on the desktop's 96 dots an inch.
        GlyphCase{"TVF", "Small Fonts", -5, "TVF",
                  "............|###.#.#.###.|.#..#.#.#...|.#..#.#.##..|.#..#.#.#...|"
                  ".#...#..#...|............"},
        GlyphCase{"WGInSmallLetters", "small fonts", -5, "wg",
                  "............|#.#..##.....|#.#.#.......|###.#.#.....|###.#.#.....|"
                  "#.#..##.....|............"},
        GlyphCase{"TheCellAsked", "Small Fonts", 7, "R1",
                  "............|##...#......|#.#.##......|##...#......|#.#..#......|"
                  "#.#.###.....|............"},
        GlyphCase{"SixPoints", "Small Fonts", -8, "TVF", ""},
        GlyphCase{"OtherFace", "Arial", -5, "TVF", ""}),
    [](const ::testing::TestParamInfo<GlyphCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform::gdi
