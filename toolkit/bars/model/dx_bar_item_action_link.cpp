/*
 * Ties a bar item to a standard action. Each property counts as linked only while the base action
 * link links it and the item still holds the action's value for it. Each setter hands the action's
 * new value to the item only then, so a value the item was given of its own is not overwritten.
 * Checked reaches buttons only, as their Down state. Visibility turns the action's flag into an
 * item visibility and compares it with the value the item will take, which is the held one while
 * its manager loads.
 */
#include "toolkit/bars/model/dx_bar_item_action_link.h"

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;

// Built once, on the first call: registered under TActionLink, with a constructor that takes the
// client item.
const TdxBarItemActionLinkClass& TdxBarItemActionLink::ClassRef() {
    static const TdxBarItemActionLinkClass cls(
        "TdxBarItemActionLink", &pf::TActionLink::ClassRef(),
        pc::ConstructorOf<TdxBarItemActionLink, TdxBarItemActionLink, TdxBarItem*>());
    return cls;
}

TdxBarItemActionLink::TdxBarItemActionLink(TdxBarItem* AClient)
    : pf::TActionLink(AClient), FClient(AClient) {}

bool TdxBarItemActionLink::IsCaptionLinked() const {
    return pf::TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}

bool TdxBarItemActionLink::IsCheckedLinked() const {
    // An item that is not a TdxBarButton has no Down state, so its Checked is never linked.
    const auto* Button = dynamic_cast<const TdxBarButton*>(FClient);
    return pf::TActionLink::IsCheckedLinked() && Button &&
           Button->Down() == CustomAction()->Checked();
}

bool TdxBarItemActionLink::IsEnabledLinked() const {
    return pf::TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}

bool TdxBarItemActionLink::IsHelpContextLinked() const {
    return pf::TActionLink::IsHelpContextLinked() &&
           FClient->HelpContext == CustomAction()->HelpContext();
}

bool TdxBarItemActionLink::IsHintLinked() const {
    // A hint that only mirrors the item's caption counts as the action's too, so the action's own
    // hint may replace it.
    return pf::TActionLink::IsHintLinked() &&
           (FClient->Hint == CustomAction()->Hint() || FClient->HintMirrorsCaption());
}

bool TdxBarItemActionLink::IsImageIndexLinked() const {
    return pf::TActionLink::IsImageIndexLinked() &&
           FClient->GetImageIndex() == CustomAction()->ImageIndex();
}

bool TdxBarItemActionLink::IsShortCutLinked() const {
    return pf::TActionLink::IsShortCutLinked() && FClient->ShortCut() == CustomAction()->ShortCut();
}

bool TdxBarItemActionLink::IsVisibleLinked() const {
    return pf::TActionLink::IsVisibleLinked() &&
           BoolToItemVisible(CustomAction()->Visible()) == FClient->VisibleToCome();
}

bool TdxBarItemActionLink::IsOnExecuteLinked() const {
    // With no action assigned there is no execute routine to compare, so OnClick is not linked.
    return pf::TActionLink::IsOnExecuteLinked() && Action() &&
           pf::SameRoutine(FClient->OnClick, Action()->OnExecute());
}

void TdxBarItemActionLink::SetCaption(const std::string& Value) {
    // Goes through SetCaptionByAction, so the item's hint is not rewritten from the new caption.
    if (IsCaptionLinked()) FClient->SetCaptionByAction(Value);
}

void TdxBarItemActionLink::SetChecked(bool Value) {
    // IsCheckedLinked holds only for a TdxBarButton, so the cast yields one here.
    if (IsCheckedLinked()) dynamic_cast<TdxBarButton*>(FClient)->SetDown(Value);
}

void TdxBarItemActionLink::SetEnabled(bool Value) {
    if (IsEnabledLinked()) FClient->SetEnabled(Value);
}

void TdxBarItemActionLink::SetHelpContext(int Value) {
    if (IsHelpContextLinked()) FClient->HelpContext = Value;
}

void TdxBarItemActionLink::SetHint(const std::string& Value) {
    if (IsHintLinked()) FClient->Hint = Value;
}

void TdxBarItemActionLink::SetImageIndex(int Value) {
    // Goes through the virtual SetImageIndexByAction, so an item kind may take the action's index
    // its own way.
    if (IsImageIndexLinked()) FClient->SetImageIndexByAction(Value);
}

void TdxBarItemActionLink::SetShortCut(pf::TShortCut Value) {
    if (IsShortCutLinked()) FClient->SetShortCut(Value);
}

void TdxBarItemActionLink::SetVisible(bool Value) {
    if (IsVisibleLinked()) FClient->SetVisible(BoolToItemVisible(Value));
}

void TdxBarItemActionLink::SetOnExecute(const pc::TNotifyEvent& Value) {
    if (IsOnExecuteLinked()) FClient->OnClick = Value;
}

} // namespace toolkit::bars
