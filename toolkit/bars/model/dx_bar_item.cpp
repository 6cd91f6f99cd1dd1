/*
 * An item is a form component registered with one manager. It holds the links that place it on
 * bars and menus, and it relays each property change to those links' controls, through the window
 * services, and to the manager's design view. While the manager is loading, a visibility change is
 * held in FLoadedVisible. An optional action link feeds the caption, enabled state, help context,
 * hint, image, shortcut, visibility and click handler from an action, and values the action gives
 * are left out of the form stream. Destruction runs Dismantle, which fires OnDestroy, detaches the
 * item from the windows and frees every link, before the item leaves its manager.
 */
#include "toolkit/bars/model/dx_bar_item.h"

#include "toolkit/bars/model/dx_bar_customizing_services.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/model/dx_bar_window_services.h"

#include "toolkit/base/object_links.h"

#include "platform/core/filer.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"

#include <algorithm>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;

namespace {

// The caption as the hint's short part shows it: without its first "&" and its first "...".
std::string HintFromCaption(std::string Caption) {
    // Only the first of each is removed. Example: "&Open..." gives "Open", and "&&Save...." gives
    // "&Save.".
    if (const auto Amp = Caption.find('&'); Amp != std::string::npos) Caption.erase(Amp, 1);
    if (const auto Dots = Caption.find("..."); Dots != std::string::npos) Caption.erase(Dots, 3);
    return Caption;
}

std::string ShortHint(const std::string& Hint) {
    // The text before the first '|', or the whole hint when it has none. Example: "Open|Opens a
    // file" gives "Open".
    return Hint.substr(0, Hint.find('|'));
}

} // namespace

const pc::TComponentClass& TdxBarItem::ClassRef() {
    static const pc::TComponentClass cls(
        "TdxBarItem", &pc::TComponent::ClassRef(),
        pc::ConstructorOf<TdxBarItem, pc::TComponent, pc::TComponent*>());
    return cls;
}

TdxBarItem::TdxBarItem(pc::TComponent* AOwner) : pc::TComponent(AOwner) {
    TdxBarManager* Manager = nullptr;
    // Picks the owning form's manager, else the first manager in the unit's list, else none.
    if (dynamic_cast<pf::TCustomForm*>(AOwner)) Manager = GetBarManagerByControl(AOwner);
    if (!Manager && dxBarUnit().BarManagerList().GetCount() > 0)
        Manager = dxBarUnit().BarManagerList().GetItem(0);
    FGlyph = std::make_unique<pf::TBitmap>();
    // The glyph and its change hook exist before SetBarManager, which triggers BarManagerChanged.
    FGlyph->OnChange = [this] { GlyphChanged(); };
    SetBarManager(Manager);
}

TdxBarItem::~TdxBarItem() {
    // Dismantle runs while the manager is still set, so the FListedWhenGoing check can see the
    // manager's customizing state.
    Dismantle();
    SetBarManager(nullptr);
    if (FListedWhenGoing) dxBarCustomizingServices().CustomizingBarItemDeleted();
}

void TdxBarItem::Dismantle() {
    // The flag makes a second call do nothing.
    if (FDismantled) return;
    FDismantled = true;
    // The handler still sees the item as alive; a click that runs on the item (its control's)
    // hears after it that the item went.
    if (OnDestroy) OnDestroy(this);
    dxBarWindowServices().ItemGoing(*this);
    toolkit::base::cxClearObjectLinks(this);
    // The Customize dialog may list it: it lets go once the manager no longer has it.
    FListedWhenGoing = FBarManager && FBarManager->IsCustomizing() && FCategory >= 0;
    FreeLinks();
}

void TdxBarItem::SetBarManager(TdxBarManager* Value) {
    // The old manager drops the item and its free notification before the new manager adds it.
    // BarManagerChanged runs on every real change, including a change to none.
    if (FBarManager == Value) return;
    if (FBarManager) {
        FBarManager->RemoveItem(this);
        RemoveFreeNotification(FBarManager);
    }
    FBarManager = Value;
    if (FBarManager) FBarManager->AddItem(this);
    BarManagerChanged();
}

// Only a toolbar window that shows a link lays out again as the link goes: the bars are held
// from drawing meanwhile, and drawn once when all links are gone. An item that no toolbar
// window shows (a menu's command) leaves them alone.
void TdxBarItem::FreeLinks() {
    const bool OnToolbar = std::any_of(FLinks.begin(), FLinks.end(), [](TdxBarItemLink* Link) {
        const TdxBarItemLinks* Links = Link->Links();
        return Links && Links->BarControl() && Links->Owner() &&
               Links->Owner()->LinksOwnerKind() == TdxBarLinksOwnerKind::Bar;
    });
    // The lock is taken only when it was not already held, so clearing it at the end restores the
    // earlier state. Whoever held it keeps control of the drawing.
    const bool Lock =
        FBarManager && !FBarManager->IsDestroying() && OnToolbar && !FBarManager->LockUpdate();
    if (Lock) FBarManager->SetLockUpdate(true);
    while (!FLinks.empty()) {
        // Each link leaves FLinks before its owner list deletes it, so the loop moves forward
        // whatever that deletion does. A link without an owner list is simply dropped.
        TdxBarItemLink* Link = FLinks.back();
        FLinks.pop_back();
        if (TdxBarItemLinks* Owner = Link->Links()) Owner->Delete(Owner->IndexOf(Link));
    }
    if (Lock) FBarManager->SetLockUpdate(false);
}

bool TdxBarItem::IsLoading() const {
    return (ComponentState() & pc::csLoading) != 0;
}

void TdxBarItem::SetAlign(TdxBarItemAlign Value) {
    if (FAlign == Value) return;
    FAlign = Value;
    AlignChanged();
}

void TdxBarItem::AlignChanged() {
    for (TdxBarItemLink* Link : FLinks)
        if (TdxBarItemControl* Control = Link->Control())
            dxBarWindowServices().ControlChanged(*Control, TdxBarControlChange::Layout);
}

bool TdxBarItem::HintMirrorsCaption() const {
    // Example: caption "&Open..." and hint "Open|Opens a file" give "Open" on both sides, so the
    // hint mirrors the caption.
    return ShortHint(Hint) == HintFromCaption(FCaption);
}

void TdxBarItem::SetCaption(const std::string& Value) {
    if (FCaption == Value) return;
    // Computed against the old caption, before FCaption changes. Example: caption "&Open..." and
    // hint "Open|Opens a file", then a new caption "&Load" gives the hint "Load|Opens a file". A
    // caption set by an action is excluded because ActionChange sets the hint itself.
    const bool Mirrors =
        !FCaptionFromAction && CaptionMirrorsIntoHint() && (Hint.empty() || HintMirrorsCaption());
    FCaption = Value;
    // While loading, only the caption is stored; the hint and the controls are untouched.
    if (IsLoading()) return;
    if (Mirrors) {
        const auto Bar = Hint.find('|');
        Hint = HintFromCaption(FCaption) + (Bar == std::string::npos ? "" : Hint.substr(Bar));
    }
    CaptionChanged();
}

void TdxBarItem::SetCaptionByAction(const std::string& Value) {
    FCaptionFromAction = true;
    // The guard clears the flag on every exit from SetCaption, including an exception.
    struct Clear {
        bool& Flag;
        ~Clear() { Flag = false; }
    } ClearFlag{FCaptionFromAction};
    SetCaption(Value);
}

void TdxBarItem::SetCategory(int Value) {
    if (!IsLoading()) {
        // Outside loading, the value must be a valid index into the manager's categories, or it is
        // ignored. While loading, any value is stored.
        if (!FBarManager || Value < 0 || Value >= FBarManager->Categories().Count()) return;
    }
    FCategory = Value;
    // The dialog shows the item where it now belongs, unless a popup is adding it.
    if (FBarManager && FBarManager->IsCustomizing() && FBarManager->IsDesigning() && !IsLoading() &&
        (ComponentState() & pc::csDestroying) == 0 && !dxBarCustomizingServices().AddingItem())
        dxBarCustomizingServices().SelectCustomizingBarItem(this, true);
    if (FBarManager) FBarManager->DesignerModified();
}

void TdxBarItem::SetDescription(const std::string& Value) {
    FDescription = Value;
    if (FBarManager) FBarManager->ItemDesignChanged();
}

bool TdxBarItem::Enabled() const {
    // At run time while customizing, any categorised item reports enabled whatever FEnabled holds.
    // At design time FEnabled is reported.
    if (FBarManager && !FBarManager->IsDesigning() && FBarManager->IsCustomizing() &&
        FCategory >= 0)
        return true;
    return FEnabled;
}

void TdxBarItem::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    // While loading the value is only stored and no control hears of it.
    if (!IsLoading()) EnabledChanged();
}

void TdxBarItem::SetImageIndex(int Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    // Unlike SetEnabled, this notifies the controls even while loading.
    GlyphChanged();
}

void TdxBarItem::SetShortCut(pf::TShortCut Value) {
    if (FShortCut == Value) return;
    FShortCut = Value;
    if (!IsLoading()) ShortCutChanged();
}

bool TdxBarItem::VisibleWaitsForManager() const {
    // Visibility waits while the manager loads, or, when there is no manager, while the item
    // itself loads.
    return (FBarManager && FBarManager->IsLoading()) || (!FBarManager && IsLoading());
}

TdxBarItemVisible TdxBarItem::VisibleToCome() const {
    return VisibleWaitsForManager() ? FLoadedVisible : FVisible;
}

void TdxBarItem::SetVisible(TdxBarItemVisible Value) {
    if (VisibleWaitsForManager()) {
        // Kept aside in FLoadedVisible, which VisibleToCome reports and the stream writes, while
        // FVisible stays unchanged.
        FLoadedVisible = Value;
        return;
    }
    if (FVisible == Value) return;
    FVisible = Value;
    VisibleChanged();
}

TdxBarItemLink* TdxBarItem::Links(int Index) const {
    // Out-of-range indices give nullptr.
    if (Index < 0 || Index >= LinkCount()) return nullptr;
    return FLinks[static_cast<std::size_t>(Index)];
}

void TdxBarItem::AddLink(TdxBarItemLink* Link) {
    // No duplicate check is made; each call adds one entry.
    FLinks.push_back(Link);
}

void TdxBarItem::RemoveLink(TdxBarItemLink* Link) {
    std::erase(FLinks, Link);
}

int TdxBarItem::GetIndex() const {
    return FBarManager ? FBarManager->IndexOfItem(this) : -1;
}

bool TdxBarItem::HasControl() const {
    for (const TdxBarItemLink* Link : FLinks)
        if (Link->Control()) return true;
    return false;
}

TdxBarItemLink* TdxBarItem::GetActiveLink() const {
    // Returns the first link whose control the window services report active.
    for (TdxBarItemLink* Link : FLinks)
        if (TdxBarItemControl* Control = Link->Control();
            Control && dxBarWindowServices().ControlActive(*Control))
            return Link;
    return nullptr;
}

bool TdxBarItem::ActuallyVisible() const {
    const bool Customizing = FBarManager && FBarManager->IsCustomizing();
    // ivAlways shows when the item has content or while customizing; ivInCustomizing shows only
    // while customizing; any other value never shows.
    switch (FVisible) {
    case ivAlways:
        return HasContent() || Customizing;
    case ivInCustomizing:
        return Customizing;
    default:
        return false;
    }
}

bool TdxBarItem::HasAccessibleCaption(const TdxBarItemLink*) const {
    // The link is not consulted; only the item's Enabled counts.
    return Enabled();
}

// The controls that show the item's links hear of its changes; a link that shows a caption or
// glyph of its own keeps it.
void TdxBarItem::CaptionChanged() {
    for (TdxBarItemLink* Link : FLinks)
        if (TdxBarItemControl* Control = Link->Control())
            if (!(Link->UserDefine() & dxUserDefineBit(udCaption)))
                dxBarWindowServices().ControlChanged(*Control, TdxBarControlChange::Caption);
    if (FBarManager) FBarManager->ItemDesignChanged();
}

void TdxBarItem::EnabledChanged() {
    // Unlike caption and glyph changes, every control hears of this, whatever its link defines.
    for (TdxBarItemLink* Link : FLinks)
        if (TdxBarItemControl* Control = Link->Control())
            dxBarWindowServices().ControlChanged(*Control, TdxBarControlChange::Enabled);
}

void TdxBarItem::GlyphChanged() {
    for (TdxBarItemLink* Link : FLinks)
        if (TdxBarItemControl* Control = Link->Control())
            if (!(Link->UserDefine() & dxUserDefineBit(udGlyph)))
                dxBarWindowServices().ControlChanged(*Control, TdxBarControlChange::Glyph);
    if (FBarManager) FBarManager->ItemDesignChanged();
}

// A menu shows the shortcut beside the caption: the menu windows re-lay out.
void TdxBarItem::ShortCutChanged() {
    TdxBarWindowServices& Windows = dxBarWindowServices();
    for (TdxBarItemLink* Link : FLinks)
        if (TdxBarItemControl* Control = Link->Control())
            if (TCustomdxBarControl* Window = Windows.ControlWindow(*Control);
                Window && Windows.IsSubMenuControl(*Window))
                Windows.RefreshLayout(*Window);
    if (FBarManager) FBarManager->ItemDesignChanged();
}

void TdxBarItem::RepaintControls() {
    TdxBarWindowServices& Windows = dxBarWindowServices();
    for (TdxBarItemLink* Link : FLinks)
        if (TdxBarItemControl* Control = Link->Control())
            if (!Windows.ControlSelectedInActiveWindow(*Control)) Windows.RepaintControl(*Control);
}

void TdxBarItem::UpdateBarWindows() {
    TdxBarWindowServices& Windows = dxBarWindowServices();
    // The list is copied: a window's new layout may make and free controls.
    const std::vector<TdxBarItemLink*> Links = FLinks;
    for (TdxBarItemLink* Link : Links)
        if (TdxBarItemControl* Control = Link->Control())
            if (TCustomdxBarControl* Window = Windows.ControlWindow(*Control);
                !Windows.ControlSelectedInActiveWindow(*Control) && Window)
                Windows.RefreshLayout(*Window);
}

// The links' windows show the item or let it go: a control is made for a link that can show
// now and freed for one that cannot; the windows then lay out again (unless painting was
// locked already: whoever locked it lays them out).
void TdxBarItem::VisibleChanged() {
    // At design time or without a manager nothing changes here.
    if (!FBarManager || FBarManager->IsDesigning()) return;
    // Lock holds the previous lock state, which the manager gets back after the pass.
    const bool Lock = FBarManager->LockUpdate();
    FBarManager->SetLockUpdate(true);
    std::vector<TCustomdxBarControl*> Windows;
    for (TdxBarItemLink* Link : FLinks) {
        // Each link's owner list refreshes its visible lists, and each link's window is gathered
        // once.
        Link->Links()->RefreshVisibleLists();
        if (TCustomdxBarControl* Window = Link->GetBarControl();
            Window && std::find(Windows.begin(), Windows.end(), Window) == Windows.end())
            Windows.push_back(Window);
        if (ActuallyVisible()) {
            Link->BringToTopInRecentList(false);
            // A control is made only where none exists yet and the link can show.
            if (Link->Control() == nullptr && Link->CanVisible()) Link->CreateControl();
        } else {
            Link->SendToBottomInRecentList();
            Link->DestroyControl();
        }
    }
    FBarManager->SetLockUpdate(Lock);
    FBarManager->ItemDesignChanged();
    if (Lock) {
        // When the lock was already held, the manager only hears through LayoutHeld, and only if
        // some window was gathered.
        if (!Windows.empty()) FBarManager->LayoutHeld();
        return;
    }
    for (TCustomdxBarControl* Window : Windows)
        if (dxBarUnit().BarControlExists(Window)) dxBarWindowServices().RefreshLayout(*Window);
}

void TdxBarItem::Click() {
    // Click passes through CanBeClicked; DirectClick skips that test but still needs Enabled.
    if (CanBeClicked()) DirectClick();
}

void TdxBarItem::DirectClick() {
    if (!Enabled()) return;
    // The manager's DoClickItem runs before DoClick. An exception from either goes to the
    // application's HandleException rather than up to the caller.
    RunGuarded([this] {
        if (FBarManager) FBarManager->DoClickItem(this);
        DoClick();
    });
}

void TdxBarItem::RunGuarded(const std::function<void()>& Handler) {
    try {
        Handler();
    } catch (...) {
        pf::Application().HandleException(this, std::current_exception());
    }
}

void TdxBarItem::DoClick() {
    pf::TBasicAction* AAction = Action();
    // ActionChange may copy the action's OnExecute into OnClick. When OnClick is that same
    // routine, the action link executes instead, so the action's own execution path runs. The
    // action is never executed at design time.
    if (OnClick && (!AAction || !pf::SameRoutine(OnClick, AAction->OnExecute()))) {
        OnClick(this);
        return;
    }
    if ((ComponentState() & pc::csDesigning) == 0 && FActionLink) FActionLink->Execute(this);
}

// --- The action ---

pf::TBasicAction* TdxBarItem::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

const TdxBarItemActionLinkClass& TdxBarItem::GetActionLinkClass() const {
    return TdxBarItemActionLink::ClassRef();
}

void TdxBarItem::SetAction(pf::TBasicAction* Value) {
    pf::TBasicAction* Old = Action();
    if (Value == Old) return;
    // The old action no longer reports its removal to this item.
    if (Old) RemoveFreeNotification(Old);
    if (!Value) {
        // Without an action the link is freed; the values the action gave stay on the item.
        FActionLink.reset();
        return;
    }
    if (!FActionLink) {
        // The link comes from GetActionLinkClass and is made once. Its OnChange reacts only to
        // changes from the item's current action.
        FActionLink = GetActionLinkClass().Create(this);
        FActionLink->OnChange = [this](pc::TObject* Sender) {
            if (Sender && Sender == Action()) ActionChange(Sender, false);
        };
    }
    FActionLink->SetAction(Value);
    // A loading action overwrites only the item's values that are still at their defaults.
    ActionChange(Value, (Value->ComponentState() & pc::csLoading) != 0);
    // Notification then drops the link when this action is freed.
    Value->FreeNotification(this);
}

void TdxBarItem::ActionChange(pc::TObject* Sender, bool CheckDefaults) {
    auto* AAction = dynamic_cast<pf::TCustomAction*>(Sender);
    if (!AAction) return;
    // With CheckDefaults, each property is taken only while the item holds its default. Example: a
    // streamed caption "Save" with an action caption "Store" stays "Save". Enabled is taken while
    // true, and Visible while VisibleToCome is ivAlways, so a value held back during loading
    // counts.
    if (!CheckDefaults || FCaption.empty()) SetCaptionByAction(AAction->Caption());
    if (!CheckDefaults || FEnabled) SetEnabled(AAction->Enabled());
    if (!CheckDefaults || HelpContext == 0) HelpContext = AAction->HelpContext();
    if (!CheckDefaults || Hint.empty()) Hint = AAction->Hint();
    if (!CheckDefaults || FImageIndex == -1) SetImageIndexByAction(AAction->ImageIndex());
    if (!CheckDefaults || FShortCut == 0) SetShortCut(AAction->ShortCut());
    if (!CheckDefaults || VisibleToCome() == ivAlways)
        SetVisible(BoolToItemVisible(AAction->Visible()));
    // OnClick receives OnExecute, which DoClick recognises through SameRoutine.
    if (!CheckDefaults || !OnClick) OnClick = AAction->OnExecute();
}

void TdxBarItem::AssignTo(pc::TPersistent* Dest) const {
    auto* AAction = dynamic_cast<pf::TCustomAction*>(Dest);
    if (!AAction) {
        pc::TComponent::AssignTo(Dest);
        return;
    }
    // Enabled() is copied, not FEnabled, so an item that reports enabled while customizing gives
    // true.
    AAction->SetCaption(FCaption);
    AAction->SetEnabled(Enabled());
    AAction->SetHelpContext(HelpContext);
    AAction->SetHint(Hint);
    AAction->SetImageIndex(FImageIndex);
    AAction->SetShortCut(FShortCut);
    // ivInCustomizing leaves the action's visibility as it was.
    if (FVisible != ivInCustomizing) AAction->SetVisible(FVisible == ivAlways);
    AAction->SetOnExecute(OnClick);
}

// --- Form streams ---

namespace {
// Align is read and written at the enum's value as an index into these names, so their order must
// follow TdxBarItemAlign.
constexpr const char* kAlignNames[] = {"iaLeft", "iaCenter", "iaRight", "iaClient"};
} // namespace

bool TdxBarItem::IsStoredBeside(bool (TdxBarItemActionLink::*Linked)() const) const {
    // A property is stored unless an action link exists and reports that property linked to the
    // action.
    return FActionLink == nullptr || !(FActionLink.get()->*Linked)();
}

void TdxBarItem::DefinePublishedProperties(pc::TFiler& Filer) {
    pc::TComponent::DefinePublishedProperties(Filer);
    pf::TBasicAction* AAction = Action();
    // Written only when an action is set.
    Filer.DefineReference(
        "Action", AAction,
        [this](pc::TComponent* Component) {
            SetAction(dynamic_cast<pf::TBasicAction*>(Component));
        },
        AAction != nullptr);
    Filer.DefineProperty(
        "Align",
        [this](pc::TReader& Reader) {
            SetAlign(static_cast<TdxBarItemAlign>(Reader.ReadEnum(kAlignNames)));
        },
        [this](pc::TWriter& Writer) { Writer.WriteEnum(FAlign, kAlignNames); }, FAlign != iaLeft);
    Filer.DefineProperty(
        "Caption", [this](pc::TReader& Reader) { SetCaption(Reader.ReadString()); },
        [this](pc::TWriter& Writer) { Writer.WriteString(FCaption); },
        !FCaption.empty() && IsStoredBeside(&TdxBarItemActionLink::IsCaptionLinked));
    Filer.DefineProperty(
        "Category", [this](pc::TReader& Reader) { SetCategory(Reader.ReadInteger()); },
        [this](pc::TWriter& Writer) { Writer.WriteInteger(FCategory); }, true);
    Filer.DefineProperty(
        "Description", [this](pc::TReader& Reader) { SetDescription(Reader.ReadString()); },
        [this](pc::TWriter& Writer) { Writer.WriteString(FDescription); }, !FDescription.empty());
    Filer.DefineProperty(
        "Enabled", [this](pc::TReader& Reader) { SetEnabled(Reader.ReadBoolean()); },
        [this](pc::TWriter& Writer) { Writer.WriteBoolean(FEnabled); },
        !FEnabled && IsStoredBeside(&TdxBarItemActionLink::IsEnabledLinked));
    Filer.DefineProperty(
        "HelpContext", [this](pc::TReader& Reader) { HelpContext = Reader.ReadInteger(); },
        [this](pc::TWriter& Writer) { Writer.WriteInteger(HelpContext); },
        HelpContext != 0 && IsStoredBeside(&TdxBarItemActionLink::IsHelpContextLinked));
    Filer.DefineProperty(
        "Hint", [this](pc::TReader& Reader) { Hint = Reader.ReadString(); },
        [this](pc::TWriter& Writer) { Writer.WriteString(Hint); },
        !Hint.empty() && IsStoredBeside(&TdxBarItemActionLink::IsHintLinked));
    // No default: every visibility is written unless the action gives it.
    Filer.DefineProperty(
        "Visible",
        [this](pc::TReader& Reader) {
            SetVisible(static_cast<TdxBarItemVisible>(Reader.ReadEnum(dxBarItemVisibleNames)));
        },
        [this](pc::TWriter& Writer) { Writer.WriteEnum(VisibleToCome(), dxBarItemVisibleNames); },
        IsStoredBeside(&TdxBarItemActionLink::IsVisibleLinked));
}

void TdxBarItem::DefineImageIndex(pc::TFiler& Filer) {
    Filer.DefineProperty(
        "ImageIndex", [this](pc::TReader& Reader) { SetImageIndex(Reader.ReadInteger()); },
        [this](pc::TWriter& Writer) { Writer.WriteInteger(FImageIndex); },
        FImageIndex != -1 && IsStoredBeside(&TdxBarItemActionLink::IsImageIndexLinked));
}

void TdxBarItem::DefineGlyph(pc::TFiler& Filer) {
    // The glyph is written only when the bitmap is not empty.
    pf::DefineBitmapProperty(Filer, "Glyph", *FGlyph, !FGlyph->Empty());
}

void TdxBarItem::DefineShortCut(pc::TFiler& Filer) {
    Filer.DefineProperty(
        "ShortCut", [this](pc::TReader& Reader) { SetShortCut(Reader.ReadInteger()); },
        [this](pc::TWriter& Writer) { Writer.WriteInteger(FShortCut); },
        FShortCut != 0 && IsStoredBeside(&TdxBarItemActionLink::IsShortCutLinked));
}

bool TdxBarItem::HasParent() const {
    // Only categorised items, with category -1 excluded, are written inside their manager.
    return FCategory > -1;
}

pc::TComponent* TdxBarItem::GetParentComponent() const {
    return HasParent() ? FBarManager : nullptr;
}

void TdxBarItem::SetParentComponent(pc::TComponent* Value) {
    // Read with the form, the item joined its form's manager as it was made.
    if (IsLoading()) return;
    // A component that is not a manager is ignored.
    if (auto* Manager = dynamic_cast<TdxBarManager*>(Value)) SetBarManager(Manager);
}

void TdxBarItem::SetName(const std::string& NewName) {
    pc::TComponent::SetName(NewName);
    // The customising lists that show item names are updated after the rename.
    dxBarCustomizingServices().UpdateCustomizingAllCommands();
    dxBarCustomizingServices().UpdateCustomizingGroupItems();
}

void TdxBarItem::Loaded() {
    pc::TComponent::Loaded();
    // The action is applied with CheckDefaults, so streamed values stay, and OnAfterLoaded runs
    // after that.
    if (pf::TBasicAction* AAction = Action()) ActionChange(AAction, true);
    if (OnAfterLoaded) OnAfterLoaded(this);
}

void TdxBarItem::Notification(pc::TComponent* AComponent, pc::TOperation Operation) {
    pc::TComponent::Notification(AComponent, Operation);
    // The manager frees its items before it goes; one that is left only forgets it.
    if (Operation == pc::opRemove && AComponent == FBarManager) FBarManager = nullptr;
    // An action freed by its owner is still whole here; one deleted outright has already let
    // the link go.
    if (Operation == pc::opRemove && FActionLink &&
        (AComponent == FActionLink->Action() || !FActionLink->Action()))
        FActionLink.reset();
}

void TdxBarItem::ClearEventHandlers() {
    // All three handlers are cleared, OnClick included.
    OnClick = nullptr;
    OnDestroy = nullptr;
    OnAfterLoaded = nullptr;
}

} // namespace toolkit::bars
