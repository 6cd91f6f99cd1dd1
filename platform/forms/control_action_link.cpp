/*
 * Links a control to its action and lets actions act on controls. Each Is...Linked check adds to
 * the base test that the control still shows the action's value, so each setter passes a new value
 * only to a property not changed away from the action's. TControl's ExecuteAction and UpdateAction
 * hand the control to an action that accepts it as target.
 */
#include "platform/forms/control_action_link.h"

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/shortcuts.h"

namespace platform::forms {

const core::TClass& TControlActionLink::ClassRef() {
    static const core::TClass cls("TControlActionLink", &TActionLink::ClassRef());
    return cls;
}

TControlActionLink::TControlActionLink(TControl* client) : TActionLink(client), client_(client) {}

bool TControlActionLink::IsCaptionLinked() const {
    return TActionLink::IsCaptionLinked() && client_->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const {
    return TActionLink::IsEnabledLinked() && client_->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHelpContextLinked() const {
    return TActionLink::IsHelpContextLinked() &&
           client_->HelpContext == CustomAction()->HelpContext();
}

bool TControlActionLink::IsHintLinked() const {
    return TActionLink::IsHintLinked() && client_->Hint == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() const {
    return TActionLink::IsVisibleLinked() && client_->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() const {
    return TActionLink::IsOnExecuteLinked() && Action() &&
           SameRoutine(client_->OnClick, Action()->OnExecute());
}

void TControlActionLink::SetCaption(const std::string& value) {
    if (IsCaptionLinked()) client_->SetCaption(value);
}

void TControlActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked()) client_->SetEnabled(value);
}

void TControlActionLink::SetHelpContext(int value) {
    if (IsHelpContextLinked()) client_->HelpContext = value;
}

void TControlActionLink::SetHint(const std::string& value) {
    if (IsHintLinked()) client_->Hint = value;
}

void TControlActionLink::SetVisible(bool value) {
    if (IsVisibleLinked()) client_->SetVisible(value);
}

void TControlActionLink::SetOnExecute(const core::TNotifyEvent& value) {
    if (IsOnExecuteLinked()) client_->OnClick = value;
}

bool TControl::ExecuteAction(TBasicAction* action) {
    // False when there is no action or it does not take this control as target.
    if (!action || !action->HandlesTarget(this)) return false;
    action->ExecuteTarget(this);
    return true;
}

bool TControl::UpdateAction(TBasicAction* action) {
    if (!action || !action->HandlesTarget(this)) return false;
    action->UpdateTarget(this);
    return true;
}

bool TControlActionLink::DoShowHint(std::string& hintStr) {
    auto* action = dynamic_cast<TCustomAction*>(Action());
    // An action that is not a custom action leaves the hint as it is and lets it show.
    if (!action) return true;
    if (!action->DoHint(hintStr)) return false;
    // With HintShortCuts on, a non-empty hint of an action with a shortcut gets " (", the
    // shortcut's text and ")" appended.
    if (Application().HintShortCuts && action->ShortCut() != scNone && !hintStr.empty())
        hintStr += " (" + ShortCutToText(action->ShortCut()) + ")";
    return true;
}

} // namespace platform::forms
