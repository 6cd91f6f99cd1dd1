/*
 * Makes font faces for the GDI layer and holds the one engine the process uses.
 * QtFontEngine::CreateFace chooses per logical font: FakeFace's fixed block metrics when no
 * QGuiApplication exists, SmallRasterFace for the small sizes it serves, otherwise QtFace, which
 * measures and paints through QFont. Every face fixes its TEXTMETRIC in its constructor and copies
 * the requested style fields with SetStyleMetrics. CurrentFontEngine reads a single slot that
 * ScopedFontEngine swaps and later restores.
 */
#include "platform/gdi/font_engine.h"

#include "platform/core/text.h"
#include "platform/gdi/face_style.h"
#include "platform/gdi/small_raster_face.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>

namespace platform::gdi {

// Zeroing the whole buffer first and copying at most LF_FACESIZE - 1 bytes keeps the name
// NUL-terminated with no tail of an older name; a 40-character name keeps its first 31.
void SetFaceName(LOGFONT& font, std::string_view name) {
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, name.data(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
}

namespace {

class FakeFace : public FontFace {
public:
    explicit FakeFace(const LOGFONT& font) {
        // Height 0 means 13, and a negative (em) height is taken as a cell height, so -16 and 16
        // both give a 16-pixel cell: 8 wide when lfWidth is 0, ascent 12, descent 4.
        int height = font.lfHeight == 0 ? 13 : std::abs(font.lfHeight);
        width_ = font.lfWidth > 0 ? font.lfWidth : std::max(1, height / 2);
        metrics_.tmHeight = height;
        metrics_.tmAscent = height * 3 / 4;
        metrics_.tmDescent = height - metrics_.tmAscent;
        metrics_.tmAveCharWidth = width_;
        metrics_.tmMaxCharWidth = width_;
        SetStyleMetrics(metrics_, font);
    }
    const TEXTMETRIC& Metrics() const override { return metrics_; }
    int CharWidth(unsigned char) const override { return width_; }
    Region RenderGlyphs(std::string_view text, const int* advances, int x, int top) const override {
        Region glyphs;
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto c = static_cast<unsigned char>(text[i]);
            int advance = advances ? advances[i] : width_;
            // Blanks, control bytes and advances of 0 or 1 draw nothing but still move x; in that
            // 16-pixel cell a glyph at x 0 with advance 8 covers {0, 1, 7, 12}.
            if (c > ' ' && advance > 1)
                glyphs = Region::Combine(
                    glyphs,
                    Region::FromRect({x, top + 1, x + advance - 1, top + metrics_.tmAscent}),
                    RGN_OR);
            x += advance;
        }
        return glyphs;
    }

private:
    TEXTMETRIC metrics_;
    int width_ = 1;
};

// Each byte goes through core::AnsiToUtf8 before Qt sees it, so bytes above 0x7F are measured and
// drawn as whatever that conversion yields.
QString CharToQString(unsigned char c) {
    char byte = static_cast<char>(c);
    return QString::fromStdString(core::AnsiToUtf8(std::string_view(&byte, 1)));
}

class QtFace : public FontFace {
public:
    explicit QtFace(const LOGFONT& font) {
        font_.setFamily(QString::fromStdString(QtFontEngine::MapFaceName(font.lfFaceName)));
        font_.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferBitmap));
        font_.setHintingPreference(QFont::PreferFullHinting);
        font_.setWeight(font.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
        font_.setItalic(font.lfItalic != 0);
        // Positive heights ask for the cell, negative ones for the character (em) height.
        int pixels = 11;
        if (font.lfHeight < 0) {
            pixels = -font.lfHeight;
        } else if (font.lfHeight > 0) {
            // A positive cell height becomes an em size by ratio with a 100-pixel probe: if the
            // probe's cell measured 116, lfHeight 13 gives 1300 / 116 = 11 pixels. The inner max
            // avoids dividing by zero.
            QFont probe = font_;
            probe.setPixelSize(100);
            QFontMetrics m(probe);
            pixels = std::max(1, font.lfHeight * 100 / std::max(1, m.ascent() + m.descent()));
        }
        font_.setPixelSize(std::max(1, pixels));
        QFontMetrics m(font_);
        metrics_.tmAscent = m.ascent();
        metrics_.tmDescent = m.descent();
        metrics_.tmHeight = m.ascent() + m.descent();
        metrics_.tmInternalLeading = std::max(0, metrics_.tmHeight - pixels);
        metrics_.tmExternalLeading = std::max(0, m.leading());
        metrics_.tmAveCharWidth = std::max(1, m.averageCharWidth());
        metrics_.tmMaxCharWidth = std::max(1, m.maxWidth());
        SetStyleMetrics(metrics_, font);
        // All 256 advances are measured once so CharWidth is a table lookup; the tab takes the
        // average width rather than a glyph advance.
        for (int c = 0; c < 256; ++c)
            widths_[static_cast<std::size_t>(c)] =
                c == '\t' ? metrics_.tmAveCharWidth
                          : m.horizontalAdvance(CharToQString(static_cast<unsigned char>(c)));
    }
    const TEXTMETRIC& Metrics() const override { return metrics_; }
    int CharWidth(unsigned char c) const override { return widths_[c]; }
    Region RenderGlyphs(std::string_view text, const int* advances, int x, int top) const override {
        int total = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            total += advances ? advances[i] : CharWidth(static_cast<unsigned char>(text[i]));
        // The painted area reaches one widest advance past each end, so ink that overhangs its
        // advance stays inside the bounds given to Region::FromPainting.
        int slack = metrics_.tmMaxCharWidth;
        TRect bounds{x - slack, top, x + total + slack, top + metrics_.tmHeight};
        return Region::FromPainting(bounds, [&](QPainter& painter) {
            painter.setFont(font_);
            painter.setPen(Qt::black);
            // drawText takes a baseline point, hence top plus ascent; the pen steps by the same
            // advances that produced the total above.
            int pen = x;
            for (std::size_t i = 0; i < text.size(); ++i) {
                auto c = static_cast<unsigned char>(text[i]);
                if (c > ' ')
                    painter.drawText(QPointF(pen, top + metrics_.tmAscent), CharToQString(c));
                pen += advances ? advances[i] : CharWidth(c);
            }
        });
    }

private:
    QFont font_;
    TEXTMETRIC metrics_;
    std::array<int, 256> widths_{};
};

// A function-local static, so the default Qt engine is made on first use.
std::unique_ptr<FontEngine>& EngineSlot() {
    static std::unique_ptr<FontEngine> engine = std::make_unique<QtFontEngine>();
    return engine;
}

} // namespace

std::shared_ptr<FontFace> FakeFontEngine::CreateFace(const LOGFONT& font) {
    return std::make_shared<FakeFace>(font);
}

std::shared_ptr<FontFace> QtFontEngine::CreateFace(const LOGFONT& font) {
    // QFontMetrics needs a QGuiApplication, so without one the fake face stands in.
    if (!QGuiApplication::instance()) return std::make_shared<FakeFace>(font);
    // The bitmap face's smallest sizes are pixel glyphs; an outline face there is unreadable.
    if (SmallRasterFace::Serves(font)) return std::make_shared<SmallRasterFace>(font);
    return std::make_shared<QtFace>(font);
}

std::string QtFontEngine::MapFaceName(std::string_view platformName) {
    // One table, so that every platform name lands on the same installed family everywhere.
    // The condensed face has the average widths of the platform's 8-point sans-serif faces, so
    // that texts fit the controls laid out for them.
    struct Mapping {
        const char* platform;
        const char* installed;
    };
    static constexpr Mapping table[] = {
        {"MS Sans Serif", "DejaVu Sans Condensed"}, {"Tahoma", "DejaVu Sans Condensed"},
        {"Arial", "DejaVu Sans Condensed"},         {"Small Fonts", "DejaVu Sans Condensed"},
        {"System", "DejaVu Sans Condensed"},        {"Verdana", "DejaVu Sans"},
        {"Courier New", "DejaVu Sans Mono"},        {"Courier", "DejaVu Sans Mono"},
        {"Fixedsys", "DejaVu Sans Mono"},           {"Terminal", "DejaVu Sans Mono"},
        {"Times New Roman", "DejaVu Serif"},        {"MS Serif", "DejaVu Serif"},
    };
    for (const auto& m : table)
        if (core::SameText(platformName, m.platform)) return m.installed;
    return "DejaVu Sans Condensed";
}

FontEngine& CurrentFontEngine() {
    return *EngineSlot();
}

// std::exchange installs the new engine and keeps the old one in previous_ until the destructor
// puts it back, so nested scopes must end in reverse order, and a reference from CurrentFontEngine
// holds only until the slot next changes.
ScopedFontEngine::ScopedFontEngine(std::unique_ptr<FontEngine> engine)
    : previous_(std::exchange(EngineSlot(), std::move(engine))) {}

ScopedFontEngine::~ScopedFontEngine() {
    EngineSlot() = std::move(previous_);
}

} // namespace platform::gdi
