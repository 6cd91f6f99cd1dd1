#include "controls/pan_slider.h"

#include "controls/stored_property.h"

#include <algorithm>
#include <limits>

namespace controls {

namespace gdi = platform::gdi;
namespace win = platform::win;

namespace {

// A value moved by the shift, held within what an int holds.
int Narrow(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

} // namespace

TPanSlider::TPanSlider(forms::TComponent* owner)
    : forms::TPanel(owner), box_(Own<TClickEdit>()), slider_(Own<TSlider>()) {
    box_.SetParent(this);
    slider_.SetParent(this);
    width_ = 30;
    height_ = 120;
    controlStyle_ |= forms::csOpaque;
    slider_.OnValueChange = [this](forms::TObject*) { SliderChanged(); };
    slider_.OnEndChange = [this](forms::TObject*) { ChildEnded(); };
    box_.Onchange = [this](forms::TObject*) { BoxChanged(); };
    box_.OnEndchange = [this](forms::TObject*) { ChildEnded(); };
    UpdateChildren();
}

template <class T> void TPanSlider::Store(T& field, T value) {
    if (value == field) return;
    field = value;
    UpdateChildren();
}

void TPanSlider::SetValue(int value) {
    Store(value_, Bounded(value));
}

int TPanSlider::Bounded(int value) const {
    if (value < min_) return min_;
    if (value > max_) return max_;
    return value;
}

void TPanSlider::SetMin(int value) {
    if (value == min_) return;
    min_ = value;
    if (value > value_) {
        value_ = value;
        ClampToBound();
    }
}

void TPanSlider::SetMax(int value) {
    if (value == max_) return;
    max_ = value;
    if (value < value_) {
        value_ = value;
        ClampToBound();
    }
}

void TPanSlider::ClampToBound() {
    // The slider, clamped with Value, reports the move as the change it is: once, with the value
    // it ends on, whichever of its setters moved it (a clamp of its old value by a bound whose
    // shift changed with Min means nothing by itself).
    const int before = slider_.Value();
    UpdateChildren();
    if (slider_.Value() != before && Onchange) Onchange(&slider_);
}

void TPanSlider::SetVertical(bool value) {
    Store(vertical_, value);
}
void TPanSlider::SetStereo(bool value) {
    Store(stereo_, value);
}
void TPanSlider::SetThumbColor(forms::TColor value) {
    Store(thumbColor_, value);
}
void TPanSlider::SetTrackColor(forms::TColor value) {
    Store(trackColor_, value);
}
void TPanSlider::SetThumbHeight(int value) {
    Store(thumbHeight_, value);
}
void TPanSlider::SetTrackWidth(int value) {
    Store(trackWidth_, value);
}
void TPanSlider::SetSLeft(int value) {
    Store(sLeft_, value);
}
void TPanSlider::SetSTop(int value) {
    Store(sTop_, value);
}
void TPanSlider::SetSWidth(int value) {
    Store(sWidth_, value);
}
void TPanSlider::SetSHeight(int value) {
    Store(sHeight_, value);
}
void TPanSlider::SetELeft(int value) {
    Store(eLeft_, value);
}
void TPanSlider::SetETop(int value) {
    Store(eTop_, value);
}
void TPanSlider::SetEWidth(int value) {
    Store(eWidth_, value);
}
void TPanSlider::SetEHeight(int value) {
    Store(eHeight_, value);
}

bool TPanSlider::Halved() const {
    return shownMin_ < 0 &&
           static_cast<long long>(shownMax_) - shownMin_ > std::numeric_limits<int>::max();
}

int TPanSlider::ToSlider(int value) const {
    if (shownMin_ >= 0) return value;
    return Narrow((static_cast<long long>(value) - shownMin_) >> (Halved() ? 1 : 0));
}

int TPanSlider::FromSlider(int position) const {
    if (shownMin_ >= 0) return position;
    if (!Halved()) return Narrow(static_cast<long long>(position) + shownMin_);
    // The slider's end stands for Max itself, which an odd range's last halved step misses.
    if (position >= ToSlider(shownMax_)) return shownMax_;
    return Narrow(static_cast<long long>(shownMin_) + 2 * static_cast<long long>(position));
}

void TPanSlider::UpdateChildren() {
    const bool wasUpdating = updating_;
    updating_ = true;
    Canvas().Brush().SetColor(gdi::clBtnFace);
    SetCaption("");
    box_.SetStereo(stereo_);
    box_.Font().Assign(Font());
    box_.SetMin(min_);
    box_.SetMax(max_);
    box_.SetValue(value_);
    shownMin_ = min_;
    shownMax_ = max_;
    if (min_ < 0) {
        slider_.SetMinValue(0);
        slider_.SetMaxValue(ToSlider(max_));
    } else {
        slider_.SetMinValue(min_);
        slider_.SetMaxValue(max_);
    }
    slider_.SetValue(ToSlider(value_));
    slider_.SetThumbColor(thumbColor_);
    slider_.SetTrackColor(trackColor_);
    slider_.SetThumbHeight(thumbHeight_);
    slider_.SetTrackWidth(trackWidth_);
    slider_.SetOrientation(vertical_ ? slVertical : slHoriz);
    slider_.SetBounds(sLeft_, sTop_, sWidth_, sHeight_);
    box_.SetBounds(eLeft_, eTop_, eWidth_, eHeight_);
    updating_ = wasUpdating;
}

void TPanSlider::SliderChanged() {
    if (updating_) return;
    // A halved slider's step holds two values: one it still stands for keeps the panel's value,
    // so that a box step it follows is not rounded away.
    // The children may still run on the range before a bound set by program: what the user
    // gives stays within the panel's own.
    if (ToSlider(value_) != slider_.Value()) value_ = Bounded(FromSlider(slider_.Value()));
    box_.SetValue(value_);
    if (Onchange) Onchange(&slider_);
}

void TPanSlider::BoxChanged() {
    const int value = Bounded(box_.Value());
    // A step the panel's bound holds back, though the box's older one let it through, changes
    // nothing: the box goes back and, as at its own bound, nothing is reported.
    if (value != box_.Value() && value == value_) {
        box_.SetValue(value_);
        return;
    }
    value_ = value;
    box_.SetValue(value_);
    slider_.SetValue(ToSlider(value_));
    if (Onchange) Onchange(&box_);
}

void TPanSlider::ChildEnded() {
    if (OnEndchange) OnEndchange(this);
}

void TPanSlider::CreateParams(TCreateParams& params) {
    forms::TPanel::CreateParams(params);
    params.exStyle |= win::WS_EX_TRANSPARENT;
}

void TPanSlider::Dispatch(forms::TMessage& message) {
    // The panel paints its whole area itself.
    if (message.Msg == win::WM_ERASEBKGND) {
        message.Result = 1;
        return;
    }
    forms::TPanel::Dispatch(message);
}

void TPanSlider::Paint() {
    UpdateChildren();
    forms::TPanel::Paint();
}

// --- Form streams ---

void TPanSlider::DefinePublishedProperties(platform::core::TFiler& filer) {
    forms::TPanel::DefinePublishedProperties(filer);
    DefineStoredInteger(filer, "Min", min_, *this, &TPanSlider::SetMin);
    DefineStoredInteger(filer, "Max", max_, *this, &TPanSlider::SetMax);
    DefineStoredInteger(filer, "Value", value_, *this, &TPanSlider::SetValue);
    filer.DefineBoolean(
        "Vertical", vertical_, [this](bool v) { SetVertical(v); }, true);
    DefineStoredInteger(filer, "SLeft", sLeft_, *this, &TPanSlider::SetSLeft);
    DefineStoredInteger(filer, "SWidth", sWidth_, *this, &TPanSlider::SetSWidth);
    DefineStoredInteger(filer, "STop", sTop_, *this, &TPanSlider::SetSTop);
    DefineStoredInteger(filer, "SHeight", sHeight_, *this, &TPanSlider::SetSHeight);
    DefineStoredInteger(filer, "ELeft", eLeft_, *this, &TPanSlider::SetELeft);
    DefineStoredInteger(filer, "EWidth", eWidth_, *this, &TPanSlider::SetEWidth);
    DefineStoredInteger(filer, "ETop", eTop_, *this, &TPanSlider::SetETop);
    DefineStoredInteger(filer, "EHeight", eHeight_, *this, &TPanSlider::SetEHeight);
    DefineStoredColor(filer, "ThumbColor", thumbColor_, *this, &TPanSlider::SetThumbColor);
    DefineStoredColor(filer, "TrackColor", trackColor_, *this, &TPanSlider::SetTrackColor);
    DefineStoredInteger(filer, "ThumbHeight", thumbHeight_, *this, &TPanSlider::SetThumbHeight);
    DefineStoredInteger(filer, "TrackWidth", trackWidth_, *this, &TPanSlider::SetTrackWidth);
    filer.DefineBoolean(
        "Stereo", stereo_, [this](bool v) { SetStereo(v); }, true);
}

} // namespace controls
