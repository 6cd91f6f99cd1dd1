#pragma once
// The smallest sizes of the desktop's small raster face: glyphs drawn pixel by pixel, three
// columns by five rows, as a bitmap font has them at sizes where an outline face rasterises to
// an unreadable smudge. Capitals stand for small letters, as in the bitmap face's tiniest size.

#include "platform/gdi/font_engine.h"

namespace platform::gdi {

class SmallRasterFace final : public FontFace {
public:
    // Whether the font asks the small raster face at a size its pixel glyphs serve: a character
    // height of at most five pixels, or a cell of at most seven.
    static bool Serves(const LOGFONT& font);

    explicit SmallRasterFace(const LOGFONT& font);
    const TEXTMETRIC& Metrics() const override { return metrics_; }
    int CharWidth(unsigned char c) const override;
    Region RenderGlyphs(std::string_view text, const int* advances, int x, int top) const override;

private:
    TEXTMETRIC metrics_;
};

} // namespace platform::gdi
