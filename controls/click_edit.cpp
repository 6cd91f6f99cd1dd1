#include "controls/click_edit.h"

#include "platform/core/filer.h"
#include "platform/win/input_state.h"

namespace controls {

namespace gdi = platform::gdi;

namespace {

constexpr std::uint32_t FirstRepeatMs = 600;
constexpr std::uint32_t RepeatMs = 47;

} // namespace

TClickEdit::TClickEdit(forms::TComponent* owner)
    : forms::TCustomControl(owner), timer_(Own<forms::TTimer>()) {
    width_ = 50;
    height_ = 20;
    timer_.SetEnabled(false);
    timer_.SetInterval(FirstRepeatMs);
    timer_.SetOnTimer([this](forms::TObject*) { StepOnce(); });
}

void TClickEdit::SetMin(int value) {
    if (value == min_) return;
    min_ = value;
    if (value > value_) {
        value_ = value;
        DrawValue();
    }
}

void TClickEdit::SetMax(int value) {
    if (value == max_) return;
    max_ = value;
    if (value < value_) {
        value_ = value;
        DrawValue();
    }
}

void TClickEdit::SetValue(int value) {
    if (value == value_) return;
    value_ = value;
    DrawValue();
}

void TClickEdit::SetStereo(bool value) {
    if (value == stereo_) return;
    stereo_ = value;
    DrawValue();
}

std::string TClickEdit::ValueText() const {
    if (!stereo_) return std::to_string(value_);
    if (value_ > 0) return "R " + std::to_string(value_);
    // Widened first: the lowest int has no positive int.
    if (value_ < 0) return "L " + std::to_string(-static_cast<long long>(value_));
    return "  0";
}

forms::TColor TClickEdit::Background() const {
    return timer_.Enabled() ? ClSelected : gdi::clWhite;
}

void TClickEdit::DrawValue() {
    TDrawingNow drawing(*this);
    auto& canvas = Canvas();
    canvas.SetFont(Font());
    canvas.Pen().SetColor(Background());
    canvas.Brush().SetColor(Background());
    const int w = Width();
    const int h = Height();
    canvas.Polygon({{2, 2}, {w - 3, 2}, {w - 3, h - 3}, {2, h - 3}});
    const std::string text = ValueText();
    canvas.TextOut((w - canvas.TextWidth(text) - 1) / 2, (h - canvas.TextHeight(text)) / 2, text);
}

void TClickEdit::Paint() {
    auto& canvas = Canvas();
    const int w = Width();
    const int h = Height();
    canvas.Pen().SetColor(Background());
    canvas.Brush().SetColor(Background());
    canvas.Polygon({{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}});
    canvas.Pen().SetColor(gdi::clGray);
    canvas.Polyline({{0, h - 1}, {0, 0}, {w - 1, 0}});
    canvas.Pen().SetColor(gdi::clBlack);
    canvas.Polyline({{1, h - 2}, {1, 1}, {w - 1, 1}});
    canvas.Pen().SetColor(gdi::clWhite);
    canvas.Polyline({{0, h - 1}, {w - 1, h - 1}, {w - 1, 1}});
    canvas.Pen().SetColor(gdi::clBlack);
    canvas.Polyline({{1, h - 2}, {w - 2, h - 2}, {w - 2, 1}});
    DrawValue();
}

void TClickEdit::MouseDown(forms::TMouseButton button, forms::TShiftState shift, int x, int y) {
    // The page's handlers may free the box: the press's own and the first step's change.
    const auto life = LifeToken();
    forms::TCustomControl::MouseDown(button, shift, x, y);
    if (life.expired()) return;
    // The platform keeps the mouse for the left button only; without it a right or middle
    // button let go off the box would never be heard, and the repeat would run on.
    if (button != forms::mbLeft) platform::win::SetCapture(Handle());
    up_ = button != forms::mbLeft;
    timer_.SetEnabled(true);
    StepOnce();
    if (life.expired()) return;
    timer_.SetInterval(FirstRepeatMs);
}

void TClickEdit::MouseUp(forms::TMouseButton button, forms::TShiftState shift, int x, int y) {
    const auto life = LifeToken();
    forms::TCustomControl::MouseUp(button, shift, x, y);
    if (life.expired()) return;
    if (button != forms::mbLeft && platform::win::GetCapture() == Handle())
        platform::win::ReleaseCapture();
    timer_.SetEnabled(false);
    DrawValue();
    if (OnEndchange) OnEndchange(this);
}

// The mouse is taken away while a button is held (the program loses the activation, the box is
// hidden or disabled, a dialog comes up, and the button is let go where the box cannot hear it):
// the hold ends as at a release, so that the value shown is the value the page stores.
void TClickEdit::MouseCaptureLost() {
    forms::TCustomControl::MouseCaptureLost();
    if (!Held()) return;
    timer_.SetEnabled(false);
    // A box going with its page (its window destroyed with the page's) tells the half-gone page
    // nothing.
    if (Going()) return;
    DrawValue();
    if (OnEndchange) OnEndchange(this);
}

bool TClickEdit::Going() const {
    if (ComponentState() & platform::core::csDestroying) return true;
    if (Owner() && (Owner()->ComponentState() & platform::core::csDestroying)) return true;
    for (const forms::TWinControl* p = Parent(); p; p = p->Parent())
        if (p->ComponentState() & platform::core::csDestroying) return true;
    return false;
}

void TClickEdit::StepOnce() {
    timer_.SetInterval(RepeatMs);
    if (up_ ? value_ >= max_ : value_ <= min_) return;
    value_ += up_ ? 1 : -1;
    DrawValue();
    if (Onchange) Onchange(this);
}

// --- Form streams ---

void TClickEdit::DefinePublishedProperties(platform::core::TFiler& filer) {
    forms::TCustomControl::DefinePublishedProperties(filer);
    filer.DefineInteger(
        "Min", min_, [this](std::int32_t value) { SetMin(value); }, true);
    filer.DefineInteger(
        "Max", max_, [this](std::int32_t value) { SetMax(value); }, true);
    filer.DefineInteger(
        "Value", value_, [this](std::int32_t value) { SetValue(value); }, true);
    filer.DefineInteger(
        "ClSelected", static_cast<std::int32_t>(ClSelected),
        [this](std::int32_t value) { ClSelected = static_cast<forms::TColor>(value); }, true);
    filer.DefineBoolean(
        "Stereo", stereo_, [this](bool value) { SetStereo(value); }, true);
    forms::DefineFontProperties(filer, "Font", Font(), !ParentFont());
}

} // namespace controls
