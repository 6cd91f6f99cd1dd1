/*
 * An edit box for whole numbers with up and down buttons drawn at its right end. Value parses the
 * text and, unless the minimum equals the maximum, clamps it to the range. The buttons, the arrow
 * keys and the mouse wheel each step the value by Increment through SetValue. When focus leaves,
 * text that does not match the parsed value is rewritten.
 */
#include "platform/forms/spin.h"

#include "platform/core/text.h"
#include "platform/gdi/frame_controls.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform::forms {

using namespace win;

namespace {

// Width in pixels of the button column, which EditRect also takes off the text area.
constexpr int ButtonWidth = 15;

} // namespace

TSpinEdit::TSpinEdit(TComponent* owner) : TEdit(owner) {
    SetText("0");
}

int TSpinEdit::Clamp(int value) const {
    // Equal limits, such as both 0, mean no range. When the maximum is below the minimum, the
    // upper bound becomes the minimum, so with a minimum of 10 and a maximum of 5 every value
    // reads 10. std::clamp needs its low bound not to exceed its high bound.
    if (maxValue_ != minValue_)
        value = std::clamp(value, minValue_, std::max(minValue_, maxValue_));
    return value;
}

int TSpinEdit::Value() const {
    const std::string t = core::Trim(text_);
    int value = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Empty text, or text that from_chars cannot read completely (for example "12a"), reads as
    // minValue_.
    if (t.empty() || error != std::errc() || end != t.data() + t.size()) return minValue_;
    return Clamp(value);
}

void TSpinEdit::SetValue(int value) {
    SetText(std::to_string(Clamp(value)));
}

void TSpinEdit::SetMinValue(int value) {
    minValue_ = value;
}

void TSpinEdit::SetMaxValue(int value) {
    maxValue_ = value;
}

TRect TSpinEdit::UpButton() const {
    TRect r = ClientRect();
    gdi::InflateRect(r, -2, -2);
    // The client area shrinks by 2 pixels on each side and the buttons split its height. An inner
    // height of 17 gives the up button 8 rows and the down button 9.
    return {r.Right - ButtonWidth, r.Top, r.Right, r.Top + r.Height() / 2};
}

TRect TSpinEdit::DownButton() const {
    TRect r = ClientRect();
    gdi::InflateRect(r, -2, -2);
    return {r.Right - ButtonWidth, r.Top + r.Height() / 2, r.Right, r.Bottom};
}

TRect TSpinEdit::EditRect() const {
    TRect r = TEdit::EditRect();
    r.Right -= ButtonWidth;
    return r;
}

bool TSpinEdit::InText(TPoint p) const {
    return !gdi::PtInRect(UpButton(), p) && !gdi::PtInRect(DownButton(), p);
}

bool TSpinEdit::AcceptInput(const std::string& text) const {
    // Typed text gets in only while EditorEnabled is set and TEdit accepts it, and then only as
    // digits and sign characters.
    if (!EditorEnabled || !TEdit::AcceptInput(text)) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+';
    });
}

void TSpinEdit::Paint() {
    TEdit::Paint();
    TRect up = UpButton(), down = DownButton();
    // The buttons are drawn greyed while the control or any of its parents is disabled.
    const UINT inactive = EnabledWithParents() ? 0u : UINT(gdi::DFCS_INACTIVE);
    gdi::DrawFrameControl(canvas_.Handle(), &up, gdi::DFC_SCROLL, gdi::DFCS_SCROLLUP | inactive);
    gdi::DrawFrameControl(canvas_.Handle(), &down, gdi::DFC_SCROLL,
                          gdi::DFCS_SCROLLDOWN | inactive);
}

void TSpinEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Only a left click on a button steps the value. Other clicks, and any click while the edit is
    // read-only, go to the edit.
    if (button == mbLeft && !ReadOnly()) {
        if (gdi::PtInRect(UpButton(), {x, y})) {
            SetValue(Value() + Increment);
            return;
        }
        if (gdi::PtInRect(DownButton(), {x, y})) {
            SetValue(Value() - Increment);
            return;
        }
    }
    TEdit::MouseDown(button, shift, x, y);
}

bool TSpinEdit::WantsKey(WORD key) const {
    return key == VK_UP || key == VK_DOWN;
}

void TSpinEdit::KeyDown(WORD& key, TShiftState shift) {
    if (key == VK_UP || key == VK_DOWN) {
        if (!ReadOnly()) SetValue(Value() + (key == VK_UP ? Increment : -Increment));
        // key is zeroed even when the edit is read-only, so the caller sees the arrow as consumed.
        key = 0;
        return;
    }
    TEdit::KeyDown(key, shift);
}

void TSpinEdit::DoExit() {
    // What was typed is put right when the user leaves; the change handler may free the edit.
    const auto life = LifeToken();
    // Text such as " 007" reads as 7. Because "7" differs from the text, it is rewritten.
    if (std::to_string(Value()) != text_) SetValue(Value());
    if (!life.expired()) TEdit::DoExit();
}

void TSpinEdit::Dispatch(TMessage& message) {
    if (message.Msg == WM_MOUSEWHEEL) {
        // Each wheel message steps by one Increment whatever the size of the delta. A delta of 0
        // or below steps down.
        SetValue(Value() + (GET_WHEEL_DELTA_WPARAM(message.WParam) > 0 ? Increment : -Increment));
        return;
    }
    TEdit::Dispatch(message);
}

} // namespace platform::forms
