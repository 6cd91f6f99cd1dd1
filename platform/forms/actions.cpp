/*
 * Ties actions to the links of the client controls that use them. Each action lists its links; a
 * link enters and leaves that list through SetAction, and a dying action clears every link's
 * pointer to it. An action tells its links of a change to its routine or a property before its own
 * field changes. It walks ClientsNow() and skips any link no longer listed. Executing without a
 * routine offers the action to the active form's focused control and then to the form.
 */
#include "platform/forms/actions.h"

#include "platform/forms/forms.h"
#include "platform/forms/screen.h"

#include <algorithm>
#include <utility>

namespace platform::forms {

namespace {

// The execute routine as the action hands it out: every copy shares the one routine, which is
// how SameRoutine knows it.
class TActionRoutine {
public:
    explicit TActionRoutine(std::shared_ptr<const core::TNotifyEvent> routine)
        : routine_(std::move(routine)) {}
    void operator()(core::TObject* sender) const { (*routine_)(sender); }
    const std::shared_ptr<const core::TNotifyEvent>& Routine() const { return routine_; }

private:
    // Shared by every copy of the handed-out event; the pointer itself is the routine's identity.
    std::shared_ptr<const core::TNotifyEvent> routine_;
};

// An empty routine is handed out as an empty event, so callers can still test it for emptiness.
core::TNotifyEvent Handed(const std::shared_ptr<const core::TNotifyEvent>& routine) {
    return routine ? core::TNotifyEvent(TActionRoutine(routine)) : core::TNotifyEvent();
}

} // namespace

bool SameRoutine(const core::TNotifyEvent& a, const core::TNotifyEvent& b) {
    // Two empty events count as the same routine; an empty event and a non-empty one never do.
    if (!a || !b) return !a && !b;
    if (&a == &b) return true;
    const auto* ra = a.target<TActionRoutine>();
    const auto* rb = b.target<TActionRoutine>();
    // Events not made by Handed match only when they are the same object. Otherwise the match
    // rests on sharing one routine pointer, since std::function has no equality of its own.
    return ra && rb && ra->Routine() == rb->Routine();
}

// ---- TBasicAction ----

const core::TComponentClass& TBasicAction::ClassRef() {
    static const core::TComponentClass cls(
        "TBasicAction", &core::TComponent::ClassRef(),
        core::ConstructorOf<TBasicAction, core::TComponent, core::TComponent*>());
    return cls;
}

TBasicAction::TBasicAction(core::TComponent* owner) : core::TComponent(owner) {}

TBasicAction::~TBasicAction() {
    while (!clients_.empty()) {
        TBasicActionLink* link = clients_.back();
        clients_.pop_back();
        // Each link is detached first, so its later SetAction or destructor finds no action and
        // leaves this list alone.
        link->action_ = nullptr;
    }
}

namespace {

// The focused control of the active form, then the form, until one takes the action.
template <class F> bool AskFocusedControls(F&& ask) {
    TCustomForm* form = Screen().ActiveForm();
    if (!form) return false;
    // The active control is skipped when it is the form itself, so the form is not asked twice.
    if (TWinControl* control = form->ActiveControl(); control && control != form && ask(*control))
        return true;
    return ask(*form);
}

} // namespace

bool TBasicAction::Execute() {
    // Without a routine, the result is whether a control or the form took the action; it is false
    // when there is no active form.
    if (!execute_)
        return AskFocusedControls(
            [this](TControl& control) { return control.ExecuteAction(this); });
    (*execute_)(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate)
        return AskFocusedControls([this](TControl& control) { return control.UpdateAction(this); });
    OnUpdate(this);
    return true;
}

core::TNotifyEvent TBasicAction::OnExecute() const {
    // Each read wraps the same shared routine, so SameRoutine finds any two reads equal.
    return Handed(execute_);
}

void TBasicAction::SetOnExecute(core::TNotifyEvent value) {
    std::shared_ptr<const core::TNotifyEvent> routine;
    // An event read from some action's OnExecute is unwrapped to its shared routine, so assigning
    // it shares that routine and does not wrap the wrapper.
    if (const auto* held = value.target<TActionRoutine>())
        routine = held->Routine();
    else if (value)
        routine = std::make_shared<const core::TNotifyEvent>(std::move(value));
    // Setting the same routine again, or empty over empty, tells no link.
    if (routine == execute_) return;
    const core::TNotifyEvent handed = Handed(routine);
    // The links are told before execute_ changes, so OnExecute still gives the old routine while
    // they update.
    for (TBasicActionLink* link : ClientsNow())
        if (HasClient(link)) link->SetOnExecute(handed);
    execute_ = std::move(routine);
}

void TBasicAction::Change() {
    // OnChange runs before any link hears of the change.
    if (OnChange) OnChange(this);
    for (TBasicActionLink* link : ClientsNow())
        if (HasClient(link)) link->Change();
}

TBasicActionLink* TBasicAction::Clients(int index) const {
    // An index out of range gives null rather than throwing.
    if (index < 0 || index >= ClientCount()) return nullptr;
    return clients_[static_cast<std::size_t>(index)];
}

bool TBasicAction::HasClient(const TBasicActionLink* link) const {
    return std::find(clients_.begin(), clients_.end(), link) != clients_.end();
}

// ---- TBasicActionLink ----

const core::TClass& TBasicActionLink::ClassRef() {
    static const core::TClass cls("TBasicActionLink", &core::TObject::ClassRef());
    return cls;
}

TBasicActionLink::TBasicActionLink(core::TObject* /*client*/) {}

TBasicActionLink::~TBasicActionLink() {
    // Leaves the action's list, unless the dying action has already cleared action_.
    SetAction(nullptr);
}

void TBasicActionLink::SetAction(TBasicAction* value) {
    // Assigning the current action does nothing, so a link is never listed twice.
    if (value == action_) return;
    if (action_) std::erase(action_->clients_, this);
    action_ = value;
    if (action_) action_->clients_.push_back(this);
}

bool TBasicActionLink::Execute(core::TComponent* component) {
    if (!action_) return false;
    TBasicAction* action = action_;
    action->SetActionComponent(component);
    // The routine may free the action: the link then holds none, and nothing is reset.
    struct Reset {
        TBasicActionLink& link;
        TBasicAction* action;
        ~Reset() {
            // Runs on a return or an exception, so the action's component does not outlive this
            // call.
            if (link.action_ == action) action->SetActionComponent(nullptr);
        }
    } reset{*this, action};
    return action->Execute();
}

bool TBasicActionLink::Update() {
    return action_ && action_->Update();
}

void TBasicActionLink::Change() {
    // The argument is null for a link without an action.
    if (OnChange) OnChange(action_);
}

// ---- TActionLink ----

const core::TClass& TActionLink::ClassRef() {
    static const core::TClass cls("TActionLink", &TBasicActionLink::ClassRef());
    return cls;
}

TCustomAction* TActionLink::CustomAction() const {
    // Null for a plain TBasicAction or no action, which makes every Is…Linked check below false.
    return dynamic_cast<TCustomAction*>(Action());
}

bool TActionLink::IsCaptionLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsCheckedLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsEnabledLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsHelpContextLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsHintLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsImageIndexLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsShortCutLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsVisibleLinked() const {
    return CustomAction() != nullptr;
}

// ---- TCustomAction ----

const core::TComponentClass& TCustomAction::ClassRef() {
    static const core::TComponentClass cls(
        "TCustomAction", &TBasicAction::ClassRef(),
        core::ConstructorOf<TCustomAction, core::TComponent, core::TComponent*>());
    return cls;
}

template <class F> void TCustomAction::TellLinks(F&& tell) {
    for (TBasicActionLink* link : ClientsNow())
        if (HasClient(link))
            if (auto* actionLink = dynamic_cast<TActionLink*>(link)) tell(*actionLink);
}

void TCustomAction::SetCaption(const std::string& value) {
    // An equal value returns at once; otherwise the links are told while the action still holds
    // the old caption, as in every setter below.
    if (value == caption_) return;
    TellLinks([&](TActionLink& link) { link.SetCaption(value); });
    caption_ = value;
}

void TCustomAction::SetChecked(bool value) {
    if (value == checked_) return;
    TellLinks([&](TActionLink& link) { link.SetChecked(value); });
    checked_ = value;
}

void TCustomAction::SetEnabled(bool value) {
    if (value == enabled_) return;
    TellLinks([&](TActionLink& link) { link.SetEnabled(value); });
    enabled_ = value;
}

void TCustomAction::SetHelpContext(int value) {
    if (value == helpContext_) return;
    TellLinks([&](TActionLink& link) { link.SetHelpContext(value); });
    helpContext_ = value;
}

void TCustomAction::SetHint(const std::string& value) {
    if (value == hint_) return;
    TellLinks([&](TActionLink& link) { link.SetHint(value); });
    hint_ = value;
}

void TCustomAction::SetImageIndex(int value) {
    if (value == imageIndex_) return;
    TellLinks([&](TActionLink& link) { link.SetImageIndex(value); });
    imageIndex_ = value;
}

void TCustomAction::SetShortCut(TShortCut value) {
    if (value == shortCut_) return;
    TellLinks([&](TActionLink& link) { link.SetShortCut(value); });
    shortCut_ = value;
}

void TCustomAction::SetVisible(bool value) {
    if (value == visible_) return;
    TellLinks([&](TActionLink& link) { link.SetVisible(value); });
    visible_ = value;
}

bool TCustomAction::Execute() {
    // Update runs first so that an OnUpdate handler can disable the action; a disabled action
    // returns false without executing.
    Update();
    if (!enabled_) return false;
    return TBasicAction::Execute();
}

bool TCustomAction::DoHint(std::string& hintStr) {
    bool canShow = true;
    // The handler may rewrite the hint in place and may stop it from showing; with no handler the
    // hint shows unchanged.
    if (OnHint) OnHint(hintStr, canShow);
    return canShow;
}

} // namespace platform::forms
