#include "controls/my_edit.h"

#include "platform/core/filer.h"
#include "platform/win/input_state.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace controls {

namespace gdi = platform::gdi;

namespace {

constexpr std::uint32_t FirstRepeatMs = 600;
constexpr std::uint32_t RepeatMs = 47;
constexpr int ArrowWidth = 15;

// An 11 x 6 filled black triangle; its outline is in the window colour, which the button
// draws transparent as it does the glyph's background.
void DrawArrowGlyph(forms::TBitmap& glyph, bool up) {
    glyph.SetSize(11, 6);
    auto& canvas = glyph.Canvas();
    canvas.Pen().SetColor(gdi::clWindow);
    canvas.Brush().SetColor(gdi::clBlack);
    if (up)
        canvas.Polygon({{0, 5}, {10, 5}, {5, 0}});
    else
        canvas.Polygon({{0, 0}, {10, 0}, {5, 5}});
}

// The field's text box: shown, never typed in. A press on it gives the focus to the field
// rather than to the box, so no caret ever blinks where typing does nothing.
class TFieldTextBox final : public forms::TEdit {
public:
    explicit TFieldTextBox(forms::TComponent* owner) : forms::TEdit(owner) {
        TabStop = false;
        cursor_ = forms::crDefault;
    }

protected:
    void WndProc(forms::TMessage& message) override {
        switch (message.Msg) {
        case platform::win::WM_LBUTTONDOWN:
        case platform::win::WM_LBUTTONDBLCLK:
        case platform::win::WM_RBUTTONDOWN:
        case platform::win::WM_RBUTTONDBLCLK:
        case platform::win::WM_MBUTTONDOWN:
        case platform::win::WM_MBUTTONDBLCLK:
            if (forms::TWinControl* field = Parent(); field != nullptr && field->CanFocus())
                field->SetFocus();
            return;
        default:
            forms::TEdit::WndProc(message);
        }
    }
};

// An arrow of the field. The platform keeps the mouse for a left press only; the field takes it
// for the other buttons too, so that any release is heard. The mouse taken away while the arrow
// is held (the program deactivated, the field hidden or disabled, a dialog coming up) is told to
// the field, as a release that never comes.
class TFieldArrow final : public forms::TBitBtn {
public:
    explicit TFieldArrow(forms::TComponent* owner) : forms::TBitBtn(owner) {}

    std::function<void()> OnMouseLost;

protected:
    void MouseCaptureLost() override {
        if (OnMouseLost) OnMouseLost();
    }
};

} // namespace

TMyEdit::TMyEdit(forms::TComponent* owner)
    : forms::TCustomControl(owner), edit_(Own<TFieldTextBox>()), up_(Own<TFieldArrow>()),
      down_(Own<TFieldArrow>()), timer_(Own<forms::TTimer>()) {
    edit_.SetParent(this);
    TabStop = true;
    width_ = 60;
    height_ = 24;
    for (forms::TBitBtn* arrow : {&up_, &down_}) {
        arrow->SetParent(this);
        arrow->OnMouseDown = [this, arrow](forms::TObject*, forms::TMouseButton button,
                                           forms::TShiftState, int, int) { Press(*arrow, button); };
        arrow->OnMouseUp = [this, arrow](forms::TObject*, forms::TMouseButton button,
                                         forms::TShiftState, int, int) { Release(*arrow, button); };
        static_cast<TFieldArrow*>(arrow)->OnMouseLost = [this] { LoseMouse(); };
        arrow->SetWidth(ArrowWidth);
        DrawArrowGlyph(arrow->Glyph(), arrow == &up_);
    }
    edit_.SetReadOnly(true);
    Layout();
    timer_.SetEnabled(false);
    timer_.SetOnTimer([this](forms::TObject*) { StepOnce(); });
}

TMyEdit::~TMyEdit() {
    // The arrows' windows go with the field's, after this: a held arrow losing the mouse then
    // has no field left to tell.
    for (forms::TBitBtn* arrow : {&up_, &down_})
        static_cast<TFieldArrow*>(arrow)->OnMouseLost = nullptr;
}

void TMyEdit::SetCode(int value) {
    if (value == code_) return;
    code_ = value;
    edit_.SetText(CodeToText());
}

void TMyEdit::SetEditType(TEditType value) {
    if (value == editType_) return;
    editType_ = value;
    PaintNow();
}

void TMyEdit::PaintNow() {
    {
        TDrawingNow drawing(*this);
        Paint();
    }
    // The text box and the arrows show the new text and places now, not when the message loop
    // comes to them.
    Update();
    for (forms::TWinControl* child :
         {static_cast<forms::TWinControl*>(&edit_), static_cast<forms::TWinControl*>(&up_),
          static_cast<forms::TWinControl*>(&down_)})
        child->Update();
}

std::string TMyEdit::CodeToText() const {
    return controls::CodeToText(editType_, code_);
}

int TMyEdit::GetMinCode() const {
    return controls::GetMinCode(editType_, Min);
}

int TMyEdit::GetMaxCode() const {
    return controls::GetMaxCode(editType_, Max);
}

void TMyEdit::Layout() {
    edit_.SetText(CodeToText());
    edit_.SetBounds(1, 1, Width() - 2, Height() - 2);
    const int arrowLeft = edit_.Width() - ArrowWidth + 1;
    const int arrowHeight = Height() / 2 - 1;
    up_.SetBounds(arrowLeft, 1, ArrowWidth, arrowHeight);
    down_.SetBounds(arrowLeft, arrowHeight + 1, ArrowWidth, arrowHeight);
}

void TMyEdit::Paint() {
    Layout();
    forms::TCustomControl::Paint();
}

void TMyEdit::Press(forms::TBitBtn& arrow, forms::TMouseButton button) {
    pressed_ = true;
    holdLost_ = false;
    if (button != forms::mbLeft) platform::win::SetCapture(arrow.Handle());
    const bool up = &arrow == &up_;
    if (up ? GetMaxCode() <= code_ : GetMinCode() >= code_) return;
    goingUp_ = up;
    timer_.SetEnabled(true);
    // The first step's change may free the field with its page.
    const auto life = LifeToken();
    StepOnce();
    if (life.expired()) return;
    timer_.SetInterval(FirstRepeatMs);
}

void TMyEdit::Release(forms::TBitBtn& arrow, forms::TMouseButton button) {
    const bool held = std::exchange(pressed_, false);
    const bool lost = std::exchange(holdLost_, false);
    if (button != forms::mbLeft && platform::win::GetCapture() == arrow.Handle())
        platform::win::ReleaseCapture();
    // The hold that lost the mouse had its end then; the button let go over the arrow later
    // (the program deactivated with the arrow still in view) would send the value once more.
    if (lost && !held) return;
    timer_.SetEnabled(false);
    if (CanFocus()) SetFocus();
    if (OnEndChange) OnEndChange(this);
}

void TMyEdit::LoseMouse() {
    if (!std::exchange(pressed_, false)) return;
    holdLost_ = true;
    timer_.SetEnabled(false);
    // A field going with its page (its windows destroyed with the page's) tells the half-gone
    // page nothing.
    if (Going()) return;
    if (OnEndChange) OnEndChange(this);
}

bool TMyEdit::Going() const {
    if (ComponentState() & platform::core::csDestroying) return true;
    if (Owner() && (Owner()->ComponentState() & platform::core::csDestroying)) return true;
    for (const forms::TWinControl* p = Parent(); p; p = p->Parent())
        if (p->ComponentState() & platform::core::csDestroying) return true;
    return false;
}

void TMyEdit::StepOnce() {
    timer_.SetInterval(RepeatMs);
    // A code off the step grid (set by program) stops at the bound instead of passing it.
    if (goingUp_) {
        if (GetMaxCode() <= code_) return;
        code_ = std::min(code_ + Step, GetMaxCode());
    } else {
        if (GetMinCode() >= code_) return;
        code_ = std::max(code_ - Step, GetMinCode());
    }
    edit_.SetText(CodeToText());
    if (Onchange) Onchange(this);
}

// --- Form streams ---

namespace {

const auto& EditTypeNames() {
    static const std::array<const char*, EditTypeCount> names = [] {
        std::array<const char*, EditTypeCount> result{};
        for (int i = 0; i < EditTypeCount; ++i)
            result[static_cast<std::size_t>(i)] = EditTypeName(static_cast<TEditType>(i)).data();
        return result;
    }();
    return names;
}

} // namespace

void TMyEdit::DefinePublishedProperties(platform::core::TFiler& filer) {
    forms::TCustomControl::DefinePublishedProperties(filer);
    filer.DefineInteger(
        "Code", code_, [this](std::int32_t value) { SetCode(value); }, true);
    filer.DefineEnum(
        "EditType", static_cast<int>(editType_), EditTypeNames(),
        [this](int value) { SetEditType(static_cast<TEditType>(value)); }, true);
    filer.DefineInteger(
        "Min", Min, [this](std::int32_t value) { Min = value; }, true);
    filer.DefineInteger(
        "Max", Max, [this](std::int32_t value) { Max = value; }, true);
    filer.DefineInteger(
        "Step", Step, [this](std::int32_t value) { Step = value; }, true);
}

} // namespace controls
