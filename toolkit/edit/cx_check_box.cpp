/*
 * Implements the check box editor on the editor base, where the edit value is mapped to unchecked,
 * checked or grayed by the active properties. A state set in code goes SetState, then
 * SetEditValueChecked, then InternalSetEditValue, which compares the new state with FShownState
 * and, on a difference, repaints and fires OnClick and the change events through StateChanged.
 * User input ends in Toggle: Space down then up, Space typed in place, a mouse release over the
 * pressed check, or the caption's accelerator. During loading, states are held as pending until
 * Loaded, after the properties' values are read. The action link sets Checked quietly.
 */
#include "toolkit/edit/cx_check_box.h"

#include "toolkit/edit/cx_check_box_view.h"

#include "platform/core/filer.h"
#include "platform/forms/actions.h"
#include "platform/forms/forms.h"
#include "platform/win/messages.h"

#include <array>
#include <cctype>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// ---- TcxCustomCheckBox ----

const pc::TComponentClass& TcxCustomCheckBox::ClassRef() {
    static const pc::TComponentClass Class(
        "TcxCustomCheckBox", &TcxCustomEdit::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxCustomCheckBox>(AOwner); });
    return Class;
}

// A null APropertiesClass selects TcxCustomCheckBoxProperties; TcxCheckBox passes its own
// properties class.
TcxCustomCheckBox::TcxCustomCheckBox(pc::TComponent* AOwner, bool AIsInplace,
                                     const TcxCustomEditPropertiesClass* APropertiesClass)
    : TcxCustomEdit(AOwner, AIsInplace,
                    APropertiesClass ? APropertiesClass
                                     : &TcxCustomCheckBoxProperties::ClassRef()) {
    RecreateViewInfo();
    // Without csDoubleClicks, a second fast click is handled as another press rather than as a
    // double click, so it toggles again.
    SetControlStyle(ControlStyle() & ~pf::csDoubleClicks);
    SetWidth(121);
    // A check box shows no editor frame of its own.
    Style().SetBorderStyle(cbsNone);
    // The value is written directly and FShownState is matched to it, so the initial unchecked
    // value raises no OnClick or change event.
    FEditValue = PrepareEditValue(cbsUnchecked);
    FShownState = State();
}

TcxCustomCheckBoxProperties& TcxCustomCheckBox::Properties() const {
    return static_cast<TcxCustomCheckBoxProperties&>(TcxCustomEdit::Properties());
}

TcxCustomCheckBoxProperties& TcxCustomCheckBox::ActiveProperties() const {
    return static_cast<TcxCustomCheckBoxProperties&>(TcxCustomEdit::ActiveProperties());
}

TcxCustomCheckBoxViewInfo& TcxCustomCheckBox::CheckBoxViewInfo() const {
    return static_cast<TcxCustomCheckBoxViewInfo&>(EditViewInfo());
}

// Derived from the edit value on every call; a value equal to neither ValueChecked nor
// ValueUnchecked reads as grayed.
TcxCheckBoxState TcxCustomCheckBox::State() const {
    return ActiveProperties().GetState(FEditValue);
}

// Either loading flag keeps only the last state asked for; Loaded applies it once the values that
// map it are complete.
void TcxCustomCheckBox::SetState(TcxCheckBoxState Value) {
    if (FIsLoadingState || (ComponentState() & pc::csLoading)) {
        FHasPendingState = true;
        FPendingState = Value;
        return;
    }
    // With ValueChecked True and the edit value True, SetState(cbsChecked) changes nothing and
    // fires nothing.
    if (Value != State()) SetEditValueChecked(PrepareEditValue(Value));
}

Variant TcxCustomCheckBox::PrepareEditValue(TcxCheckBoxState AState) const {
    return ActiveProperties().GetEditValue(AState);
}

std::string TcxCustomCheckBox::GetDisplayText() {
    return ActiveProperties().GetDisplayText(FEditValue);
}

void TcxCustomCheckBox::Toggle() {
    // The click and change handlers may free the box.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // Change events are held while the state is set and posted; the final unlock releases them,
    // unlike the two-argument unlocks in Loaded and SetCheckedQuietly.
    LockChangeEvents(true);
    try {
        // Marks the edit as the user's while SetState runs; it is cleared on failure only if the
        // box still exists.
        FUserAction = true;
        try {
            switch (State()) {
            case cbsUnchecked:
                SetState(ActiveProperties().AllowGrayed() ? cbsGrayed : cbsChecked);
                break;
            case cbsChecked:
                SetState(cbsUnchecked);
                break;
            case cbsGrayed:
                SetState(cbsChecked);
                break;
            }
        } catch (...) {
            if (Link->Ref) FUserAction = false;
            throw;
        }
        // A freed box is left untouched: no flag reset, no post, no unlock.
        if (!Link->Ref) return;
        FUserAction = false;
        // A validate handler may free the box: nothing is left to post.
        if (ActiveProperties().ImmediatePost() && DataBinding().CanModify() && ValidateEdit(true) &&
            Link->Ref)
            InternalPostEditValue(false);
    } catch (...) {
        // The unlock touches members, so it runs only while the box is alive.
        if (Link->Ref) LockChangeEvents(false);
        throw;
    }
    if (Link->Ref) LockChangeEvents(false);
}

TcxEditSizeProperties TcxCustomCheckBox::GetEditSizeProperties() {
    TcxEditSizeProperties Result = TcxCustomEdit::GetEditSizeProperties();
    // A MaxLineCount of 0 lifts the limit on rows, so a MultiLine caption may use as many rows as
    // it needs.
    Result.MaxLineCount = ActiveProperties().MultiLine() ? 0 : 1;
    return Result;
}

// FireStateClick sets FStateClick around its call, so only state changes reach the base Click.
void TcxCustomCheckBox::Click() {
    if (FStateClick) TcxCustomEdit::Click();
}

void TcxCustomCheckBox::FireStateClick() {
    // Loaded and SetCheckedQuietly lock clicks, so state changes made there raise no OnClick.
    if (IsClickLocked()) return;
    // The click handler may free the box.
    WithFlagSet(FStateClick, [this] { Click(); });
}

void TcxCustomCheckBox::StateChanged() {
    // The shown state is updated before any handler runs, so a handler that sets the value again
    // compares against the new state.
    FShownState = State();
    ShortRefreshContainer(false);
    auto Link = toolkit::base::cxAddObjectLink(this);
    FireStateClick();
    // DoChange follows OnClick only if the click handler left the box alive.
    if (Link->Ref) DoChange();
}

void TcxCustomCheckBox::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
    // The click and change handlers may free the box.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomEdit::InternalSetEditValue(Value, AValidateEditValue);
    if (!Link->Ref) return;
    // Only a real state change fires events; setting a value of the same state leaves FShownState
    // alone.
    if (State() != FShownState) StateChanged();
    // Repaints even without a state change, since the base may have changed the view.
    if (Link->Ref) ShortRefreshContainer(false);
}

// A change of values can change the state without a new edit value. With the edit value True and
// the values changed from True/Null/False to 1/Null/0, True matches neither, so the box turns
// grayed and fires events unless change events are locked.
void TcxCustomCheckBox::PropertiesChanged(TcxCustomEditProperties* Sender) {
    TcxCustomCheckBoxProperties& P = ActiveProperties();
    if (P.CaptionChanged()) {
        // The flag is cleared before the control's caption is set, so one property change copies
        // the caption once.
        P.SetCaptionChanged(false);
        SetCaption(P.Caption());
    }
    if (State() != FShownState) {
        FShownState = State();
        ShortRefreshContainer(false);
        if (!IsChangeEventsLocked()) {
            // The click and change handlers may free the check box.
            auto Link = toolkit::base::cxAddObjectLink(this);
            FireStateClick();
            if (!Link->Ref) return;
            DoChange();
            if (!Link->Ref) return;
        }
    }
    TcxCustomEdit::PropertiesChanged(Sender);
    // The editor base sizes itself only when AutoSize turns on; a check box's height follows its
    // caption's rows, which MultiLine and the font change.
    AdjustSize();
}

// Clicks and change events are locked and FIsLoadingState is set, so states read by the base
// Loaded wait as pending.
void TcxCustomCheckBox::Loaded() {
    LockChangeEvents(true);
    LockClick(true);
    FIsLoadingState = true;
    try {
        // Drops a triple of values that never became valid while reading; the values held stay.
        Properties().DiscardReadValues();
        TcxCustomEdit::Loaded();
        FIsLoadingState = false;
        if (FHasPendingState) {
            FHasPendingState = false;
            // A grayed state read stands for ValueGrayed, not for a value left from before that
            // matches none of the values read and so shows grayed as well.
            if (FPendingState == cbsGrayed && State() == cbsGrayed)
                SetEditValueChecked(PrepareEditValue(cbsGrayed));
            else
                SetState(FPendingState);
        } else if (!DataBinding().DefaultValuesProvider().IsDataAvailable()) {
            // With no data source, a value left over from before may match none of the values
            // read. For example, False with ValueUnchecked read as 0 reads grayed, so it is reset
            // to the unchecked value.
            SetState(cbsUnchecked);
        }
    } catch (...) {
        FIsLoadingState = false;
        LockClick(false);
        // The second false leaves the change events held during loading unfired.
        LockChangeEvents(false, false);
        throw;
    }
    LockClick(false);
    LockChangeEvents(false, false);
}

void TcxCustomCheckBox::DoEditKeyDown(pf::WORD& Key, pf::TShiftState Shift) {
    TcxCustomEdit::DoEditKeyDown(Key, Shift);
    // Auto-repeated key downs are ignored while FSpacePressed is set.
    if (Key != pw::VK_SPACE || FSpacePressed) return;
    FSpacePressed = true;
    ShortRefreshContainer(false);
    // Zeroing the key stops any further handling of the Space down.
    Key = 0;
}

void TcxCustomCheckBox::DoEditKeyUp(pf::WORD& Key, pf::TShiftState Shift) {
    TcxCustomEdit::DoEditKeyUp(Key, Shift);
    // Toggles only when the check is drawn pressed, so a Space up without the matching down does
    // nothing.
    if (Key != pw::VK_SPACE || CheckBoxViewInfo().CheckButtonState != ecsPressed) return;
    FSpacePressed = false;
    ShortRefreshContainer(false);
    Toggle();
}

void TcxCustomCheckBox::DoEditKeyPress(char& Key) {
    TcxCustomEdit::DoEditKeyPress(Key);
    if (Key != ' ') return;
    // In place, a Space typed while the check is in its normal state toggles; Space is swallowed
    // in every case.
    if (IsInplace() && CheckBoxViewInfo().CheckButtonState == ecsNormal) Toggle();
    Key = 0;
}

bool TcxCustomCheckBox::RefreshContainer(pg::TPoint P, int Button, pf::TShiftState Shift,
                                         bool IsMouseEvent) {
    const TcxCheckButtonState Old = CheckBoxViewInfo().CheckButtonState;
    const bool Result = TcxCustomEdit::RefreshContainer(P, Button, Shift, IsMouseEvent);
    // Pressed before and hot after a mouse refresh means the button was released over the check.
    if (IsMouseEvent && Old == ecsPressed && CheckBoxViewInfo().CheckButtonState == ecsHot)
        Toggle();
    return Result;
}

void TcxCustomCheckBox::WndProc(pc::TMessage& Message) {
    if (Message.Msg == pf::CM_DIALOGCHAR && Message.WParam != 0 &&
        pf::CaptionAccelerator(Caption()) ==
            std::tolower(static_cast<unsigned char>(Message.WParam))) {
        // Marks the character as handled, so the dialog passes it to no other control.
        Message.Result = 1;
        // What entering runs may free the box: the character is still its own.
        auto Link = toolkit::base::cxAddObjectLink(this);
        if (CanFocus()) SetFocus();
        // Toggles only if focus actually arrived; a control that refuses focus keeps its state.
        if (Link->Ref && Focused()) Toggle();
        return;
    }
    TcxCustomEdit::WndProc(Message);
}

bool TcxCustomCheckBox::IsStateStored() const {
    const auto* Action =
        ActionLink() ? dynamic_cast<const pf::TCustomAction*>(ActionLink()->Action()) : nullptr;
    // With an action whose Checked is true, a checked box is not stored; a grayed box matches
    // neither state, so it is always stored.
    return !Action || State() != (Action->Checked() ? cbsChecked : cbsUnchecked);
}

void TcxCustomCheckBox::SetCheckedQuietly(bool Value) {
    LockClick(true);
    LockChangeEvents(true);
    try {
        // Locks are released in the reverse order they were taken; the second false leaves held
        // change events unfired.
        SetChecked(Value);
    } catch (...) {
        LockChangeEvents(false, false);
        LockClick(false);
        throw;
    }
    LockChangeEvents(false, false);
    LockClick(false);
}

void TcxCustomCheckBox::ActionChange(pc::TObject* Sender, bool CheckDefaults) {
    TcxCustomEdit::ActionChange(Sender, CheckDefaults);
    const auto* Action = dynamic_cast<pf::TCustomAction*>(Sender);
    // While a loaded state is pending, the stream's state applied in Loaded wins over the action.
    if (!Action || (FHasPendingState && (FIsLoadingState || (ComponentState() & pc::csLoading))))
        return;
    // With CheckDefaults set, only an unchecked box takes the action's Checked.
    if (!CheckDefaults || !Checked()) SetCheckedQuietly(Action->Checked());
}

std::unique_ptr<pf::TControlActionLink> TcxCustomCheckBox::CreateActionLink() {
    return std::make_unique<TcxCheckBoxActionLink>(this);
}

// ---- TcxCheckBoxActionLink ----

const pc::TClass& TcxCheckBoxActionLink::ClassRef() {
    static const pc::TClass Class("TcxCheckBoxActionLink", &pf::TControlActionLink::ClassRef());
    return Class;
}

TcxCheckBoxActionLink::TcxCheckBoxActionLink(TcxCustomCheckBox* AClient)
    : pf::TWinControlActionLink(AClient), FClient(AClient) {}

bool TcxCheckBoxActionLink::IsCheckedLinked() const {
    // The box follows the action only while it is not grayed and its Checked agrees with the
    // action's.
    return pf::TWinControlActionLink::IsCheckedLinked() && FClient->State() != cbsGrayed &&
           FClient->Checked() == CustomAction()->Checked();
}

void TcxCheckBoxActionLink::SetChecked(bool Value) {
    if (IsCheckedLinked()) FClient->SetCheckedQuietly(Value);
}

// ---- TcxCheckBox ----

const pc::TComponentClass& TcxCheckBox::ClassRef() {
    static const pc::TComponentClass Class(
        "TcxCheckBox", &TcxCustomCheckBox::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxCheckBox>(AOwner); });
    return Class;
}

TcxCheckBox::TcxCheckBox(pc::TComponent* AOwner, bool AIsInplace)
    : TcxCustomCheckBox(AOwner, AIsInplace, &TcxCheckBoxProperties::ClassRef()) {}

TcxCheckBoxProperties& TcxCheckBox::Properties() const {
    return static_cast<TcxCheckBoxProperties&>(TcxCustomCheckBox::Properties());
}

// The enum names follow TcxCheckBoxState order, so a read index is cast straight to the state. The
// setter goes through SetState, so a state read during loading waits as pending.
void TcxCheckBox::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxCustomCheckBox::DefinePublishedProperties(Filer);
    DefineControlProperties(Filer, true);
    static constexpr std::array<const char*, 3> StateNames{"cbsUnchecked", "cbsChecked",
                                                           "cbsGrayed"};
    Filer.DefineEnum(
        "State", State(), StateNames,
        [this](int Value) { SetState(static_cast<TcxCheckBoxState>(Value)); },
        State() != cbsUnchecked && IsStateStored());
    DefineVisible(Filer);
}

} // namespace toolkit::edit
