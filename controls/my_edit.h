#pragma once
// The stepped value field of the editor pages: a read-only text box showing Code through its
// display kind, with an up and a down arrow at its right edge. Holding an arrow steps by Step
// at once, again 600 ms after the press and then every 47 ms, never past the kind's bounds;
// every step fires Onchange and every release of an arrow fires OnEndChange, stepped or not.
// An arrow keeps the mouse for any button; losing it while held ends the hold as a release does,
// and the button let go over the arrow afterwards ends nothing more.
// A code set by program is shown as it is, without clamping and without an event.
// Nothing is typed here, so the text box never takes the focus and shows no caret: a click on it
// focuses the field, which is the tab stop. The value moves only by the arrows and by program:
// no key steps it.

#include "controls/value_text.h"
#include "platform/forms/buttons.h"
#include "platform/forms/controls.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/std_ctrls.h"

#include <string>

namespace controls {

namespace forms = platform::forms;

class TMyEdit : public forms::TCustomControl {
public:
    explicit TMyEdit(forms::TComponent* owner);
    ~TMyEdit() override;

    int Code() const { return code_; }
    void SetCode(int value);
    // The stepping bounds of the MinMax kinds; written straight, nothing is redrawn.
    int Min = 0;
    int Max = 0;
    // Added or taken away per step.
    int Step = 1;
    TEditType EditType() const { return editType_; }
    // Renews the text and the layout and paints them at once.
    void SetEditType(TEditType value);

    // Once on every release of an arrow; Sender is the field.
    forms::TNotifyEvent OnEndChange;
    // After every step made by an arrow; Sender is the field.
    forms::TNotifyEvent Onchange;

    // The text for Code in the current kind.
    std::string CodeToText() const;
    int GetMinCode() const;
    int GetMaxCode() const;

    forms::TEdit& TextBox() { return edit_; }
    forms::TBitBtn& UpButton() { return up_; }
    forms::TBitBtn& DownButton() { return down_; }
    // Whether an arrow is held (the repeat timer runs).
    bool Held() const { return timer_.Enabled(); }
    // Whether the arrow last pressed is the up arrow: the way every step of it goes.
    bool SteppingUp() const { return goingUp_; }

protected:
    // The published properties a form file holds, each always written: Code, EditType, Min,
    // Max, Step. Forms bind the events by name in code, not through the stream.
    void DefinePublishedProperties(platform::core::TFiler& filer) override;
    void Paint() override;

private:
    void Layout();
    // Paint, outside a paint message, and the children drawn at their new text and places.
    void PaintNow();
    void Press(forms::TBitBtn& arrow, forms::TMouseButton button);
    void Release(forms::TBitBtn& arrow, forms::TMouseButton button);
    // The held arrow lost the mouse: the hold ends as at a release, without taking the focus.
    void LoseMouse();
    // Freed with its page, or the page itself going.
    bool Going() const;
    void StepOnce();

    int code_ = 0;
    TEditType editType_ = TEditType::IntM100P100;
    forms::TEdit& edit_;
    forms::TBitBtn& up_;
    forms::TBitBtn& down_;
    forms::TTimer& timer_;
    bool goingUp_ = true;
    // An arrow is pressed and not yet let go: its end of change is still to come.
    bool pressed_ = false;
    // The last hold ended by losing the mouse: its release, if it reaches the arrow, is spent.
    bool holdLost_ = false;
};

} // namespace controls
