/*
 * Implements a slider whose thumb position and value map to each other through one linear scale.
 * Room and Scale turn Value into the pixel position used by ThumbPosition, which drawing and
 * pressing both use, and a drag runs the same scale backwards. MouseDown starts a drag only on the
 * thumb and records where it was grabbed. MouseMove writes the value directly, repaints at once
 * and reports every move. MouseUp ends the drag and reports it once, and DefinePublishedProperties
 * streams the properties back through the setters.
 */
#include "controls/slider.h"

#include "platform/core/filer.h"

#include <algorithm>
#include <limits>

namespace controls {

namespace gdi = platform::gdi;
namespace win = platform::win;

TSlider::TSlider(forms::TComponent* owner) : forms::TCustomControl(owner) {
    width_ = 160;
    height_ = 26;
    // The track and the strips beside it paint every pixel, so nothing behind the control needs
    // painting first.
    controlStyle_ |= forms::csOpaque;
}

void TSlider::SetTrackWidth(int value) {
    if (value == trackWidth_) return;
    trackWidth_ = value;
    Invalidate();
}

void TSlider::SetTrackColor(forms::TColor value) {
    if (value == trackColor_) return;
    trackColor_ = value;
    Invalidate();
}

void TSlider::SetOrientation(TSliderOrientation value) {
    if (value == orientation_) return;
    orientation_ = value;
    Invalidate();
}

void TSlider::SetThumbHeight(int value) {
    if (value == thumbHeight_) return;
    thumbHeight_ = value;
    Invalidate();
}

void TSlider::SetThumbColor(forms::TColor value) {
    if (value == thumbColor_) return;
    thumbColor_ = value;
    Invalidate();
}

void TSlider::SetMinValue(int value) {
    if (value == minValue_) return;
    minValue_ = value;
    // SetValue clamps against the new minimum, so Value becomes the minimum and OnValueChange
    // fires. For example, min 0 to 40 with Value 30 gives Value 40.
    if (value > value_) SetValue(value);
    Invalidate();
}

void TSlider::SetMaxValue(int value) {
    if (value == maxValue_) return;
    maxValue_ = value;
    if (value < value_) SetValue(value);
    Invalidate();
}

void TSlider::SetValue(int value) {
    // The lower bound is tested first, so if MinValue is above MaxValue the result is MinValue.
    // For example, 0..100 with 150 gives 100.
    if (value < minValue_)
        value = minValue_;
    else if (value > maxValue_)
        value = maxValue_;
    // The check comes after clamping, so a value that clamps to the current one fires no event and
    // causes no repaint.
    if (value == value_) return;
    value_ = value;
    if (OnValueChange) OnValueChange(this);
    Invalidate();
}

long long TSlider::Room() const {
    const int extent = orientation_ == slHoriz ? Width() : Height();
    // For example, a horizontal slider 160 wide with a 10-pixel thumb gives 151.
    return static_cast<long long>(extent) - thumbHeight_ + 1;
}

bool TSlider::HasScale() const {
    // Room is 0 only when the extent is exactly ThumbHeight - 1.
    return maxValue_ > minValue_ && Room() != 0;
}

double TSlider::Scale() const {
    // The range's width is taken in floating point: MinValue..MaxValue may span all 32 bits.
    return static_cast<double>(Room()) / (static_cast<double>(maxValue_) - minValue_);
}

int TSlider::ThumbPosition() const {
    if (!HasScale()) return 0;
    // Taken from Value itself, the position of a range far from zero may lie far beyond the
    // track, past what an int holds; a thumb a whole extent and its length off either end shows
    // and takes the pointer as one further off would. Before the start the bound goes down to
    // the int's lowest, so that a thumb as long as an int holds still ends before the first pixel.
    const int extent = std::max(orientation_ == slHoriz ? Width() : Height(), 0);
    const double reach = static_cast<double>(extent) + std::max(thumbHeight_, 0) + 1;
    // With 0..100, width 160 and thumb 10, Value 30 gives 30 * 1.51 = 45.3, which truncates to 45.
    // Here reach is 171, so the position is held within -171..171.
    return static_cast<int>(std::clamp(value_ * Scale(),
                                       std::max<double>(-reach, std::numeric_limits<int>::min()),
                                       std::min<double>(reach, std::numeric_limits<int>::max())));
}

int TSlider::Along(int x, int y) const {
    // In a vertical slider y grows downward, so the coordinate is flipped: the bottom edge gives 0
    // and the top gives Height.
    return orientation_ == slHoriz ? x : Height() - y;
}

void TSlider::CreateParams(TCreateParams& params) {
    forms::TCustomControl::CreateParams(params);
    params.exStyle |= win::WS_EX_TRANSPARENT;
}

void TSlider::Dispatch(forms::TMessage& message) {
    // The track and the strips beside it cover the whole control.
    if (message.Msg == win::WM_ERASEBKGND) {
        // A nonzero result tells Windows the background counts as erased.
        message.Result = 1;
        return;
    }
    forms::TCustomControl::Dispatch(message);
}

void TSlider::Paint() {
    // The thumb is drawn after the track so that it covers it.
    DrawTrack();
    DrawThumb();
}

void TSlider::DrawTrack() {
    auto& canvas = Canvas();
    const int w = Width();
    const int h = Height();
    if (orientation_ == slHoriz) {
        // For example, height 26 and track width 8 give rows 9..16. Gray top and left edges with
        // white bottom and right ones make the track look sunken. The fill covers rows 10..15, and
        // rows 0..8 and 17..25 take the control's Color.
        const int y0 = (h - trackWidth_) / 2;
        const int yb = y0 + trackWidth_ - 1;
        canvas.Pen().SetColor(gdi::clGray);
        canvas.MoveTo(0, yb);
        canvas.LineTo(0, y0);
        canvas.LineTo(w - 1, y0);
        canvas.Pen().SetColor(gdi::clWhite);
        canvas.LineTo(w - 1, yb);
        canvas.LineTo(0, yb);
        canvas.Pen().SetColor(trackColor_);
        canvas.Brush().SetColor(trackColor_);
        canvas.Polygon({{1, y0 + 1}, {w - 2, y0 + 1}, {w - 2, yb - 1}, {1, yb - 1}});
        canvas.Pen().SetColor(Color());
        canvas.Brush().SetColor(Color());
        canvas.Polygon({{0, y0 - 1}, {w - 1, y0 - 1}, {w - 1, 0}, {0, 0}});
        canvas.Polygon({{0, h - 1}, {w - 1, h - 1}, {w - 1, yb + 1}, {0, yb + 1}});
        return;
    }
    const int x0 = (w - trackWidth_) / 2;
    const int xr = x0 + trackWidth_ - 1;
    canvas.Pen().SetColor(gdi::clGray);
    canvas.MoveTo(x0, h - 1);
    canvas.LineTo(x0, 0);
    canvas.LineTo(xr, 0);
    canvas.Pen().SetColor(gdi::clWhite);
    canvas.LineTo(xr, h - 1);
    canvas.LineTo(x0, h - 1);
    canvas.Pen().SetColor(trackColor_);
    canvas.Brush().SetColor(trackColor_);
    canvas.Polygon({{x0 + 1, 1}, {xr - 1, 1}, {xr - 1, h - 2}, {x0 + 1, h - 2}});
    canvas.Pen().SetColor(Color());
    canvas.Brush().SetColor(Color());
    canvas.Polygon({{0, 0}, {x0 - 1, 0}, {x0 - 1, h - 1}, {0, h - 1}});
    canvas.Polygon({{xr + 1, 0}, {w - 1, 0}, {w - 1, h - 1}, {xr + 1, h - 1}});
}

void TSlider::DrawThumb() {
    // The ends are taken in 64 bits, as a thumb may be as long as an int holds, and held a little
    // off the control: every line is straight along or across the track, so what shows is the
    // same.
    const long long p = ThumbPosition();
    const long long t = thumbHeight_;
    auto within = [](long long v, int extent) {
        return static_cast<int>(
            std::clamp<long long>(v, -16, static_cast<long long>(std::max(extent, 0)) + 16));
    };
    // Horizontal thumbs run from p to p + ThumbHeight across the full height.
    int x1 = within(p, Width()), x2 = within(p + t, Width()), y1 = 0, y2 = Height();
    if (orientation_ == slVertical) {
        x1 = 0;
        x2 = Width() - 1;
        // Flipped so a higher value sits higher. For example, height 100, thumb 10 and p 45 give
        // rows 45..55.
        y1 = within((Height() - t) - p, Height());
        y2 = within((Height() - t) - p + t, Height());
    }
    auto& canvas = Canvas();
    auto line = [&canvas](int fromX, int fromY, int toX, int toY) {
        canvas.MoveTo(fromX, fromY);
        canvas.LineTo(toX, toY);
    };
    canvas.Pen().SetColor(gdi::clBlack);
    canvas.Brush().SetColor(gdi::clBtnFace);
    // The black outline takes the corners. Two white lines on the top and left and two gray lines
    // on the bottom and right give a raised bevel inside it.
    canvas.Rectangle(x1, y1, x2 - 1, y2 - 1);
    canvas.Pen().SetColor(gdi::clWhite);
    line(x1 + 1, y2 - 3, x1 + 1, y1 + 1);
    line(x1 + 2, y2 - 4, x1 + 2, y1 + 2);
    line(x1 + 1, y1 + 1, x2 - 3, y1 + 1);
    line(x1 + 2, y1 + 2, x2 - 4, y1 + 2);
    canvas.Pen().SetColor(gdi::clGray);
    line(x2 - 3, y1 + 1, x2 - 3, y2 - 3);
    line(x2 - 4, y1 + 2, x2 - 4, y2 - 4);
    line(x2 - 3, y2 - 3, x1 + 1, y2 - 3);
    line(x2 - 4, y2 - 4, x1 + 2, y2 - 4);
}

void TSlider::MouseDown(forms::TMouseButton button, forms::TShiftState shift, int x, int y) {
    forms::TCustomControl::MouseDown(button, shift, x, y);
    if (button != forms::mbLeft) return;
    const long long c = Along(x, y);
    const long long p = ThumbPosition();
    // Both ends count as the thumb, so a press at p + ThumbHeight still grabs it.
    if (c < p || c > p + thumbHeight_) return;
    dragging_ = true;
    // For example, with p 45 a press at 50 stores offset 5, so the thumb keeps its place under the
    // pointer.
    grabOffset_ = c - p;
}

void TSlider::MouseMove(forms::TShiftState shift, int x, int y) {
    forms::TCustomControl::MouseMove(shift, x, y);
    if (!dragging_) return;
    if (HasScale()) {
        // Clamping before the truncation keeps the number in range; both orders agree.
        const double at = static_cast<double>(Along(x, y) - grabOffset_) / Scale();
        // Value is written directly, not through SetValue, so the change check does not apply and
        // the event below fires on every move. For example, pointer 80, offset 5 and scale 1.51
        // give 75 / 1.51 = 49.67, stored as 49.
        value_ = static_cast<int>(std::clamp<double>(at, minValue_, maxValue_));
    }
    {
        // Drawing happens now rather than by Invalidate, so the thumb follows the pointer within
        // this move. It is redrawn even when there is no scale.
        TDrawingNow drawing(*this);
        DrawTrack();
        DrawThumb();
    }
    if (OnValueChange) OnValueChange(this);
}

void TSlider::MouseUp(forms::TMouseButton button, forms::TShiftState shift, int x, int y) {
    forms::TCustomControl::MouseUp(button, shift, x, y);
    if (button != forms::mbLeft) return;
    const bool ended = dragging_;
    // This is cleared before the handler runs, so DraggingThumb reads false inside OnEndChange. A
    // release with no drag reports nothing.
    dragging_ = false;
    if (ended && OnEndChange) OnEndChange(this);
}

// --- Form streams ---

namespace {
// Indexed by TSliderOrientation, so the order must match the enum: slHoriz is 0 and slVertical is
// 1.
const char* const OrientationNames[] = {"slHoriz", "slVertical"};
} // namespace

void TSlider::DefinePublishedProperties(platform::core::TFiler& filer) {
    forms::TCustomControl::DefinePublishedProperties(filer);
    filer.DefineInteger(
        "TrackWidth", trackWidth_, [this](std::int32_t value) { SetTrackWidth(value); }, true);
    filer.DefineInteger(
        "TrackColor", static_cast<std::int32_t>(trackColor_),
        [this](std::int32_t value) { SetTrackColor(static_cast<forms::TColor>(value)); }, true);
    filer.DefineInteger(
        "ThumbHeight", thumbHeight_, [this](std::int32_t value) { SetThumbHeight(value); }, true);
    filer.DefineInteger(
        "ThumbColor", static_cast<std::int32_t>(thumbColor_),
        [this](std::int32_t value) { SetThumbColor(static_cast<forms::TColor>(value)); }, true);
    filer.DefineEnum(
        "Orientation", orientation_, OrientationNames,
        [this](int value) { SetOrientation(static_cast<TSliderOrientation>(value)); }, true);
    // The bounds are read before Value, so a stored Value is clamped against the stored range
    // rather than the constructor's 0..100. Reading a bound can itself move Value and fire
    // OnValueChange.
    filer.DefineInteger(
        "MinValue", minValue_, [this](std::int32_t value) { SetMinValue(value); }, true);
    filer.DefineInteger(
        "MaxValue", maxValue_, [this](std::int32_t value) { SetMaxValue(value); }, true);
    filer.DefineInteger(
        "Value", value_, [this](std::int32_t value) { SetValue(value); }, true);
    DefineColor(filer);
    DefineEnabled(filer);
    DefineParentShowHint(filer);
    DefineShowHint(filer);
    // Tag is written only when nonzero, unlike the slider's own properties.
    filer.DefineInteger(
        "Tag", static_cast<std::int32_t>(Tag), [this](std::int32_t value) { Tag = value; },
        Tag != 0);
    DefineVisible(filer);
}

} // namespace controls
