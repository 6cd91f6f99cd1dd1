/*
 * Paints the panel as a gradient of Steps bands from FromColor towards ToColor, laid along the
 * width when Direction is set and along the height otherwise. Each setter stores its value and
 * invalidates, so the next Paint uses it. The form stream writes each colour and Steps only when
 * it differs from the value tested, and always writes Direction when set and always writes
 * Version.
 */
#include "controls/shader.h"

#include "platform/core/filer.h"

#include <cmath>

namespace controls {

namespace gdi = platform::gdi;

namespace {

// The gradient rounds halves to even: nearbyint under the default rounding mode.
int Round(double value) {
    // Halves round to even, so 2.5 gives 2.
    return static_cast<int>(std::nearbyint(value));
}

int Channel(forms::TColor color, int shift) {
    // Gives the byte at the given shift: shift 0 is the low byte, 8 the next.
    return (color >> shift) & 0xFF;
}

} // namespace

TShader::TShader(forms::TComponent* owner) : forms::TPanel(owner) {}

void TShader::SetFromColor(forms::TColor value) {
    // The colour is stored as ColorToRGB returns it, and Channel splits that value.
    fromColor_ = static_cast<forms::TColor>(gdi::ColorToRGB(value));
    Invalidate();
}

void TShader::SetToColor(forms::TColor value) {
    toColor_ = static_cast<forms::TColor>(gdi::ColorToRGB(value));
    Invalidate();
}

void TShader::SetSteps(std::uint16_t value) {
    steps_ = value;
    Invalidate();
}

void TShader::SetDirection(bool value) {
    direction_ = value;
    Invalidate();
}

std::uint32_t TShader::GetVersion() const {
    return 0x01010000;
}

std::string TShader::Version() const {
    const std::uint32_t version = GetVersion();
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!text.empty()) text += '.';
        text += std::to_string((version >> shift) & 0xFF);
    }
    return text;
}

void TShader::Paint() {
    // The bands cover the panel: no panel face, no bevel.
    if (steps_ == 0) steps_ = 1;
    double delta[3];
    for (int c = 0; c < 3; ++c)
        delta[c] =
            static_cast<double>(Channel(toColor_, 8 * c) - Channel(fromColor_, 8 * c)) / steps_;
    const int w = Width();
    const int h = Height();
    const double bandSize = static_cast<double>(direction_ ? w : h) / steps_;
    auto& canvas = Canvas();
    for (int i = 0; i < steps_; ++i) {
        forms::TColor color = 0;
        for (int c = 0; c < 3; ++c)
            color += (Channel(fromColor_, 8 * c) + Round(i * delta[c])) << (8 * c);
        canvas.Pen().SetColor(color);
        canvas.Brush().SetColor(color);
        // Each band reaches one pixel into the next, so rounding leaves no gap.
        const int start = static_cast<std::uint16_t>(Round(i * bandSize));
        // With width 100 and 20 steps each band is 5 wide, so band 3 runs from 15 to 21.
        const int end = start + Round(bandSize) + 1;
        if (direction_)
            canvas.Rectangle(start, 0, end, h);
        else
            canvas.Rectangle(0, start, w, end);
    }
}

// --- Form streams ---

void TShader::DefinePublishedProperties(platform::core::TFiler& filer) {
    forms::TPanel::DefinePublishedProperties(filer);
    filer.DefineInteger(
        "FromColor", static_cast<std::int32_t>(fromColor_),
        [this](std::int32_t value) { SetFromColor(static_cast<forms::TColor>(value)); },
        fromColor_ != 0xFF0000);
    // The last argument decides whether the value is written: ToColor is written only when it is
    // non-zero, and Steps only when it is not 20.
    filer.DefineInteger(
        "ToColor", static_cast<std::int32_t>(toColor_),
        [this](std::int32_t value) { SetToColor(static_cast<forms::TColor>(value)); },
        toColor_ != 0);
    filer.DefineInteger(
        "Steps", steps_,
        [this](std::int32_t value) { SetSteps(static_cast<std::uint16_t>(value)); }, steps_ != 20);
    filer.DefineBoolean(
        "Direction", direction_, [this](bool value) { SetDirection(value); }, direction_);
    filer.DefineString(
        "Version", Version(), [this](const std::string& value) { SetVersion(value); }, true);
}

} // namespace controls
