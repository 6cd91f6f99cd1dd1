// The push button, the check box and the radio button.

#include "platform/forms/std_ctrls.h"

#include "platform/forms/canvas_text.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/forms.h"
#include "platform/forms/std_ctrls_parts.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/frame_controls.h"
#include "platform/gdi/text_out.h"
#include "platform/win/edit_class.h"
#include "platform/win/input_state.h"
#include "platform/win/list_box_class.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

namespace platform::forms {

using namespace win;
using namespace std_ctrls_parts;

// ---- TButton ----

TButton::TButton(TComponent* owner) : TCustomControl(owner) {
    width_ = 75;
    height_ = 25;
    TabStop = true;
    focusOnClick_ = true;
    controlStyle_ = csCaptureMouse | csClickEvents | csSetCaption;
}

void TButton::Click() {
    // The token expires if OnClick frees the button, which is what the check after the call reads.
    const auto life = LifeToken();
    TCustomControl::Click();
    // After OnClick, so that the handler may still change or clear the result; a button the
    // handler freed (with its form) has none to give.
    if (life.expired()) return;
    // A result of 0 leaves the form's ModalResult as it is, and a button with no parent form sets
    // nothing.
    if (ModalResult != 0)
        if (TCustomForm* form = ParentForm()) form->SetModalResult(ModalResult);
}

void TButton::Dispatch(TMessage& message) {
    // Focus changes repaint because Paint draws the dark outline and the focus rectangle only
    // while the button is focused or Default.
    if (message.Msg == WM_KILLFOCUS || message.Msg == WM_SETFOCUS) Invalidate();
    // A press that lost the mouse (the button disabled or hidden under it) is let go.
    if (message.Msg == WM_CAPTURECHANGED && pressed_ && !spaceDown_) {
        pressed_ = false;
        Invalidate();
    }
    TCustomControl::Dispatch(message);
}

// A default or focused button gets a one-pixel frame, and the face shrinks one pixel on each side
// to sit inside it: a 75 by 25 client gives a 73 by 23 face.
void TButton::DrawFace(const TRect& area, bool pressed) {
    TRect r = area;
    if (Default || Focused()) {
        canvas_.Brush().SetColor(gdi::clWindowFrame);
        canvas_.FrameRect(r);
        gdi::InflateRect(r, -1, -1);
    }
    gdi::DrawFrameControl(canvas_.Handle(), &r, gdi::DFC_BUTTON,
                          gdi::DFCS_BUTTONPUSH | (pressed ? UINT(gdi::DFCS_PUSHED) : 0u));
}

void TButton::Paint() {
    TRect r = ClientRect();
    DrawFace(r, pressed_);
    TRect t = r;
    // While pressed, the caption moves one pixel right and down to follow the sunken face.
    if (pressed_) gdi::OffsetRect(t, 1, 1);
    DrawTransparentText(canvas_, text_, t, gdi::DT_SINGLELINE | gdi::DT_CENTER | gdi::DT_VCENTER,
                        EnabledWithParents() ? gdi::clBtnText : gdi::clGrayText);
    if (Focused()) {
        TRect f = r;
        // The focus rectangle sits four pixels inside the client edge, within the outline and the
        // face's border.
        gdi::InflateRect(f, -4, -4);
        canvas_.DrawFocusRect(f);
    }
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Only the left button shows the pressed face; other buttons go straight to the base handler.
    if (button == mbLeft) {
        pressed_ = true;
        Invalidate();
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
    // While PressedInside holds, the face follows the pointer: dragging off shows it raised,
    // coming back shows it pressed, and it repaints only on a change.
    if (PressedInside()) {
        const bool inside = gdi::PtInRect(ClientRect(), {x, y});
        if (inside != pressed_) {
            pressed_ = inside;
            Invalidate();
        }
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Any release lets the face up; it repaints only when it was down.
    if (pressed_) {
        pressed_ = false;
        Invalidate();
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

void TButton::KeyDown(WORD& key, TShiftState shift) {
    const auto life = LifeToken();
    TCustomControl::KeyDown(key, shift);
    // The base KeyDown may run a handler that frees the button, so nothing is touched once the
    // token has expired.
    if (life.expired()) return;
    if (key == VK_SPACE) {
        // spaceDown_ marks a press made by Space, so losing mouse capture does not lift it and
        // only the matching Space release clicks.
        spaceDown_ = true;
        pressed_ = true;
        Invalidate();
    }
}

void TButton::KeyUp(WORD& key, TShiftState shift) {
    const auto life = LifeToken();
    TCustomControl::KeyUp(key, shift);
    if (life.expired()) return;
    // A Space release with no Space press seen here does nothing.
    if (key == VK_SPACE && spaceDown_) {
        spaceDown_ = false;
        pressed_ = false;
        Invalidate();
        // Click runs last, after the face is set up, since it may free the button.
        Click();
    }
}

bool TButton::WantsKey(WORD) const {
    return false;
}

// ---- TCheckBox ----

namespace {

// Raised while a change of state fires Click, so that Click reports the change instead of
// making another one; lowered however Click ends, unless the control went in it.
class ClickingFromState {
public:
    // The flag is held by reference into the control, so the destructor writes it only while the
    // token shows the control still alive.
    ClickingFromState(bool& flag, std::weak_ptr<const int> life)
        : flag_(flag), life_(std::move(life)) {
        flag_ = true;
    }
    ~ClickingFromState() {
        if (!life_.expired()) flag_ = false;
    }
    // Copying is deleted so that only one guard lowers the flag.
    ClickingFromState(const ClickingFromState&) = delete;
    ClickingFromState& operator=(const ClickingFromState&) = delete;

private:
    bool& flag_;
    std::weak_ptr<const int> life_;
};

// The check box and the radio button share this: kind picks the glyph, and grayed draws it checked
// but inactive.
void PaintCheckLike(TCanvas& canvas, const TControl& control, TColor color, UINT kind, bool checked,
                    bool grayed, TAlignment alignment) {
    TRect r = control.ClientRect();
    Fill(canvas, r, color);
    constexpr int box = 13;
    // The 13-pixel box is centred vertically: in a 17-pixel-high control, top is (17 - 13) / 2 =
    // 2.
    const int top = (r.Height() - box) / 2;
    // taRightJustify puts the box at the left with the caption to its right; any other alignment
    // puts the box at the right edge.
    TRect b = alignment == taRightJustify ? TRect{0, top, box, top + box}
                                          : TRect{r.Right - box, top, r.Right, top + box};
    UINT state = kind | (checked || grayed ? UINT(gdi::DFCS_CHECKED) : 0u);
    if (!control.EnabledWithParents() || grayed) state |= gdi::DFCS_INACTIVE;
    gdi::DrawFrameControl(canvas.Handle(), &b, gdi::DFC_BUTTON, state);
    // The caption keeps a 4-pixel gap from the box: on a 97-wide check box the text runs from 17
    // to 97.
    TRect t = alignment == taRightJustify ? TRect{box + 4, 0, r.Right, r.Bottom}
                                          : TRect{0, 0, r.Right - box - 4, r.Bottom};
    DrawTransparentText(canvas, control.Caption(), t, gdi::DT_SINGLELINE | gdi::DT_VCENTER,
                        TextColor(control));
}

} // namespace

TCheckBox::TCheckBox(TComponent* owner) : TCustomControl(owner) {
    width_ = 97;
    height_ = 17;
    TabStop = true;
    focusOnClick_ = true;
    controlStyle_ = csCaptureMouse | csClickEvents | csSetCaption;
}

void TCheckBox::SetState(TCheckBoxState value) {
    // Setting the current state returns early, with no repaint and no Click.
    if (value == state_) return;
    state_ = value;
    Invalidate();
    // The guard raises clicking_ for this Click, so TCheckBox::Click passes it to the base class
    // instead of toggling again.
    const ClickingFromState clicking(clicking_, LifeToken());
    Click();
}

void TCheckBox::Toggle() {
    // Unchecked goes to grayed when AllowGrayed is set, otherwise to checked; checked goes to
    // unchecked; grayed goes to checked.
    switch (state_) {
    case cbUnchecked:
        SetState(AllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

void TCheckBox::Click() {
    // A Click that does not come from SetState toggles; Toggle's SetState then calls back in with
    // clicking_ raised, so the base Click runs once.
    if (clicking_)
        TCustomControl::Click();
    else
        Toggle();
}

void TCheckBox::KeyUp(WORD& key, TShiftState shift) {
    const auto life = LifeToken();
    TCustomControl::KeyUp(key, shift);
    // Space toggles on release, after the base handler, and only if that handler left the control
    // alive.
    if (key == VK_SPACE && !life.expired()) Toggle();
}

void TCheckBox::Paint() {
    PaintCheckLike(canvas_, *this, color_, gdi::DFCS_BUTTONCHECK, state_ == cbChecked,
                   state_ == cbGrayed, Alignment);
}

// ---- TRadioButton ----

TRadioButton::TRadioButton(TComponent* owner) : TCustomControl(owner) {
    width_ = 113;
    height_ = 17;
    focusOnClick_ = true;
    controlStyle_ = csCaptureMouse | csClickEvents | csSetCaption;
}

void TRadioButton::SetChecked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    // Only the checked button is a tab stop, so Tab enters the group at its chosen button.
    TabStop = value;
    Invalidate();
    if (!value) return;
    // Siblings are cleared directly rather than through SetChecked, so they run no Click of their
    // own.
    if (parent_)
        for (int i = 0; i < parent_->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(parent_->Controls(i));
                other && other != this && other->checked_) {
                other->checked_ = false;
                other->TabStop = false;
                other->Invalidate();
            }
    const ClickingFromState clicking(clicking_, LifeToken());
    Click();
}

void TRadioButton::Click() {
    // A user's click on a button already checked reaches SetChecked(true), which returns early, so
    // no OnClick runs.
    if (clicking_)
        TCustomControl::Click();
    else
        SetChecked(true);
}

void TRadioButton::KeyUp(WORD& key, TShiftState shift) {
    const auto life = LifeToken();
    TCustomControl::KeyUp(key, shift);
    if (key == VK_SPACE && !life.expired()) SetChecked(true);
}

void TRadioButton::Paint() {
    // A radio button is never drawn grayed.
    PaintCheckLike(canvas_, *this, color_, gdi::DFCS_BUTTONRADIO, checked_, false, Alignment);
}

} // namespace platform::forms
