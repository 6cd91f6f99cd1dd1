/*
 * A built-in bitmap face for the small sizes of the one face name Serves accepts. Its glyphs are 3
 * by 5 pixels on a 4-pixel advance in a 7-row cell: one leading row, five glyph rows and one
 * descent row. Serves decides which requests it takes, the constructor fixes its metrics, and
 * RenderGlyphs turns each glyph's bit rows into pixel spans for Region::FromRows.
 */
#include "platform/gdi/small_raster_face.h"

#include "platform/core/text.h"
#include "platform/gdi/face_style.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::gdi {

namespace {

constexpr int GlyphWidth = 3;
constexpr int GlyphRows = 5;
constexpr int Advance = GlyphWidth + 1;
// The rows of the cell above the glyph's top row and below its last.
constexpr int Leading = 1;
constexpr int Descent = 1;

// Five rows of three bits each, the leftmost column in the highest bit.
using Glyph = std::array<std::uint8_t, GlyphRows>;

struct Entry {
    char c;
    Glyph rows;
};

constexpr Entry Glyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},  {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},  {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},  {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},  {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},  {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},  {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},  {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}},  {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},  {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}},  {'.', {0, 0, 0, 0, 2}}, {',', {0, 0, 0, 2, 4}},
    {':', {0, 2, 0, 2, 0}}, {'/', {1, 1, 2, 4, 4}},  {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}},
    {'%', {5, 1, 2, 4, 5}}, {'=', {0, 7, 0, 7, 0}},  {'#', {5, 7, 5, 7, 5}}, {'!', {2, 2, 2, 0, 2}},
    {'?', {6, 1, 2, 0, 2}}, {'\'', {2, 2, 0, 0, 0}}, {'"', {5, 5, 0, 0, 0}}, {'_', {0, 0, 0, 0, 7}},
};

// A character the face lacks shows as the bitmap face's default: an open box.
constexpr Glyph Missing = {7, 5, 5, 5, 7};

// Spaces and control bytes return null and draw nothing. Letters are matched as upper case. Bytes
// from 0x80 become 0, which no entry holds, so they and any unlisted character show the Missing
// box.
const Glyph* GlyphOf(unsigned char c) {
    if (c <= ' ') return nullptr;
    const char upper = static_cast<char>(std::toupper(c < 0x80 ? c : 0));
    for (const Entry& entry : Glyphs)
        if (entry.c == upper) return &entry.rows;
    return &Missing;
}

} // namespace

bool SmallRasterFace::Serves(const LOGFONT& font) {
    if (!core::SameText(font.lfFaceName, "Small Fonts")) return false;
    // A negative height is the em height, compared with the 5 glyph rows; a positive one is the
    // cell, at most 7. So -5 and 7 are served, while -6, 8 and 0 are not.
    if (font.lfHeight < 0) return -font.lfHeight <= GlyphRows;
    return font.lfHeight > 0 && font.lfHeight <= Leading + GlyphRows + Descent;
}

SmallRasterFace::SmallRasterFace(const LOGFONT& font) {
    // Ascent 6, descent 1 and a 7-row cell, with 2 rows of internal leading outside the glyph.
    metrics_.tmAscent = Leading + GlyphRows;
    metrics_.tmDescent = Descent;
    metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
    metrics_.tmInternalLeading = Leading + Descent;
    metrics_.tmAveCharWidth = Advance;
    metrics_.tmMaxCharWidth = Advance;
    SetStyleMetrics(metrics_, font);
}

int SmallRasterFace::CharWidth(unsigned char) const {
    return Advance;
}

Region SmallRasterFace::RenderGlyphs(std::string_view text, const int* advances, int x,
                                     int top) const {
    std::vector<std::vector<Region::Span>> rows(GlyphRows);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bit 4 of a row value is column 0 and bit 1 is column 2; each lit pixel becomes a
        // one-pixel span in that row's list.
        if (const Glyph* glyph = GlyphOf(c))
            for (int row = 0; row < GlyphRows; ++row)
                for (int column = 0; column < GlyphWidth; ++column)
                    if ((*glyph)[static_cast<std::size_t>(row)] & (4 >> column))
                        rows[static_cast<std::size_t>(row)].push_back({x + column, x + column + 1});
        // Caller advances place the glyphs; without them each glyph moves 4 pixels.
        x += advances ? advances[i] : Advance;
    }
    // Row 0 of the spans sits at top + 1, below the leading row.
    return Region::FromRows(top + Leading, std::move(rows));
}

} // namespace platform::gdi
