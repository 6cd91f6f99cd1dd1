/*
 * Keeps an ordered list of items and nested groups for one manager and pushes its Enabled and
 * Visible values down to every entry at any depth. Each such change runs under the manager's
 * update lock, so the bars are not redrawn once per entry. After a visibility change, the bar
 * windows that show the entries lay themselves out once. Form streams store the entries by name,
 * and Loaded turns those names back into components, which needs the manager to be known. Free
 * notifications drop each entry from the list when it is freed.
 */
#include "toolkit/bars/model/dx_bar_group.h"

#include "toolkit/bars/model/dx_bar_customizing_services.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_strings.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/model/dx_bar_window_services.h"

#include "toolkit/base/resource_strings.h"

#include "platform/core/exception.h"
#include "platform/core/filer.h"
#include "platform/forms/forms.h"

#include <algorithm>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;

const pc::TComponentClass& TdxBarGroup::ClassRef() {
    // Built once, on first call, as a function-local static that names the class, its parent class
    // and a constructor taking the owner.
    static const pc::TComponentClass cls(
        "TdxBarGroup", &pc::TComponent::ClassRef(),
        pc::ConstructorOf<TdxBarGroup, pc::TComponent, pc::TComponent*>());
    return cls;
}

TdxBarGroup::TdxBarGroup(pc::TComponent* AOwner) : pc::TComponent(AOwner) {
    // Only the manager of the form that owns the group may list it: another form's manager
    // would free it out of its owner when that manager goes.
    if (dynamic_cast<pf::TCustomForm*>(AOwner)) FBarManager = GetBarManagerByControl(AOwner);
    if (FBarManager) FBarManager->RegisterGroup(this);
}

TdxBarGroup::~TdxBarGroup() {
    if (FBarManager) FBarManager->UnregisterGroup(this);
}

bool TdxBarGroup::Contains(const TdxBarGroup* Group) const {
    // Searches depth first through nested groups. Example: A holds B and B holds C; A.Contains(C)
    // finds A is not C, goes into B, which is not C, then into C, which matches. No cycle guard is
    // needed here because Add refuses every cycle.
    if (Group == this) return true;
    for (const pc::TComponent* Entry : FEntries)
        if (const auto* Sub = dynamic_cast<const TdxBarGroup*>(Entry); Sub && Sub->Contains(Group))
            return true;
    return false;
}

void TdxBarGroup::Add(pc::TComponent* Entry) {
    // A null entry or one already listed is ignored, so each entry appears at most once.
    if (!Entry || IndexOf(Entry) >= 0) return;
    if (const auto* Group = dynamic_cast<const TdxBarGroup*>(Entry)) {
        // Adding group G is refused when G already holds this group, or is this group. Example:
        // with B holding A, adding B to A would form A→B→A, and Contains and the PassOn methods
        // would recurse without end.
        if (Group->Contains(this))
            throw pc::Exception(toolkit::base::cxGetResourceString(dxSBAR_RECURSIVEGROUPS));
    } else if (!dynamic_cast<const TdxBarItem*>(Entry)) {
        // Any component that is neither an item nor a group is skipped without an error.
        return;
    }
    FEntries.push_back(Entry);
    // Asks to be told when the entry is freed; Notification then takes it off the list.
    FreeNotification(Entry);
}

void TdxBarGroup::Remove(pc::TComponent* Entry) {
    // Removes every occurrence and does nothing when the entry is absent.
    std::erase(FEntries, Entry);
}

int TdxBarGroup::IndexOf(const pc::TComponent* Entry) const {
    const auto It = std::find(FEntries.begin(), FEntries.end(), Entry);
    return It == FEntries.end() ? -1 : static_cast<int>(It - FEntries.begin());
}

void TdxBarGroup::Move(int CurIndex, int NewIndex) {
    // Both indices must lie within the current list; otherwise nothing moves. Example: with
    // [a,b,c], Move(0,2) takes a out, leaving [b,c], then inserts it at 2, giving [b,c,a].
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count()) return;
    pc::TComponent* Entry = FEntries[static_cast<std::size_t>(CurIndex)];
    FEntries.erase(FEntries.begin() + CurIndex);
    FEntries.insert(FEntries.begin() + NewIndex, Entry);
}

pc::TComponent* TdxBarGroup::Items(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FEntries[static_cast<std::size_t>(Index)];
}

int TdxBarGroup::Index() const {
    // -1 when the group has no manager; SetIndex then does nothing.
    return FBarManager ? FBarManager->IndexOfGroup(this) : -1;
}

void TdxBarGroup::SetIndex(int Value) {
    if (FBarManager) FBarManager->MoveGroup(Index(), Value);
}

bool TdxBarGroup::LoadingOrDestroying() const {
    return (ComponentState() & (pc::csLoading | pc::csDestroying)) != 0;
}

void TdxBarGroup::SetEnabled(bool Value) {
    // Unchanged, the entries keep what the program set on each of them.
    if (FEnabled == Value) return;
    PassOnEnabled(Value);
}

void TdxBarGroup::PassOnEnabled(bool Value) {
    // The value is stored before the entries change, so Enabled reads the new value during the
    // pass.
    FEnabled = Value;
    // The open quick-customise bar is none of the manager's bars, which alone are drawn again
    // when the lock goes: its entries are left to repaint as they change.
    const bool Lock =
        FBarManager && !LoadingOrDestroying() && !dxBarWindowServices().QuickCustomizeOpen();
    // The previous lock state is restored rather than cleared. A nested group therefore leaves the
    // outer group's lock in place when it finishes.
    const bool WasLocked = FBarManager && FBarManager->LockUpdate();
    if (Lock) FBarManager->SetLockUpdate(true);
    for (pc::TComponent* Entry : FEntries) {
        // Items go through SetEnabled, which skips items already at the value; nested groups go
        // through PassOnEnabled, which skips no check.
        if (auto* Item = dynamic_cast<TdxBarItem*>(Entry))
            Item->SetEnabled(Value);
        else if (auto* Group = dynamic_cast<TdxBarGroup*>(Entry))
            Group->PassOnEnabled(Value);
    }
    if (Lock) FBarManager->SetLockUpdate(WasLocked);
}

void TdxBarGroup::CollectBarWindows(std::vector<TCustomdxBarControl*>& Windows) const {
    for (pc::TComponent* Entry : FEntries) {
        if (const auto* Item = dynamic_cast<const TdxBarItem*>(Entry)) {
            // A link may have no bar window; such links are skipped. A window reached by several
            // links is listed once.
            for (int I = 0; I < Item->LinkCount(); ++I)
                if (TCustomdxBarControl* Window = Item->Links(I)->GetBarControl();
                    Window && std::find(Windows.begin(), Windows.end(), Window) == Windows.end())
                    Windows.push_back(Window);
        } else if (const auto* Group = dynamic_cast<const TdxBarGroup*>(Entry)) {
            Group->CollectBarWindows(Windows);
        }
    }
}

void TdxBarGroup::SetVisible(TdxBarItemVisible Value) {
    if (FVisible == Value) return;
    PassOnVisible(Value);
}

void TdxBarGroup::PassOnVisible(TdxBarItemVisible Value) {
    FVisible = Value;
    // Unlike Enabled, this pass takes the lock even while a quick-customise bar is open.
    const bool Lock = FBarManager && !LoadingOrDestroying();
    const bool WasLocked = FBarManager && FBarManager->LockUpdate();
    if (Lock) FBarManager->SetLockUpdate(true);
    for (pc::TComponent* Entry : FEntries) {
        if (auto* Item = dynamic_cast<TdxBarItem*>(Entry))
            Item->SetVisible(Value);
        else if (auto* Group = dynamic_cast<TdxBarGroup*>(Entry))
            Group->PassOnVisible(Value);
    }
    // Only the outermost call gathers the windows. A nested group sees the outer lock still held
    // and returns at the next line, and the outer group's walk reaches entries at every depth.
    if (!Lock) return;
    FBarManager->SetLockUpdate(WasLocked);
    if (WasLocked) return;
    // The items made and freed their controls under the lock: the bars that show them lay
    // themselves out once, now, closing the slots of the hidden ones.
    std::vector<TCustomdxBarControl*> Windows;
    CollectBarWindows(Windows);
    for (TCustomdxBarControl* Window : Windows)
        if (dxBarUnit().BarControlExists(Window)) dxBarWindowServices().RefreshLayout(*Window);
}

void TdxBarGroup::Loaded() {
    pc::TComponent::Loaded();
    // Without a manager the names are dropped unused. Each name takes the first form component
    // with that name, names with no match are skipped, and Add still applies its type and
    // recursion rules.
    pc::TComponent* Form = FBarManager ? FBarManager->Form() : nullptr;
    if (Form)
        for (const std::string& Name : FEntryNames)
            for (int I = 0; I < Form->ComponentCount(); ++I)
                if (Form->Components(I)->Name == Name) {
                    Add(Form->Components(I));
                    break;
                }
    // Cleared so that a later Loaded does not add the entries again.
    FEntryNames.clear();
}

void TdxBarGroup::SetName(const std::string& NewName) {
    pc::TComponent::SetName(NewName);
    dxBarCustomizingServices().UpdateCustomizingBarGroups();
}

pc::TComponent* TdxBarGroup::GetParentComponent() const {
    return FBarManager;
}

void TdxBarGroup::SetParentComponent(pc::TComponent* Value) {
    auto* Manager = dynamic_cast<TdxBarManager*>(Value);
    // A component that is not a manager, or the current manager, changes nothing. A switch
    // unregisters from the old manager first, so one manager lists the group at a time.
    if (Manager == nullptr || Manager == FBarManager) return;
    if (FBarManager) FBarManager->UnregisterGroup(this);
    FBarManager = Manager;
    Manager->RegisterGroup(this);
}

void TdxBarGroup::DefinePublishedProperties(pc::TFiler& Filer) {
    pc::TComponent::DefinePublishedProperties(Filer);
    // Each value is written only when it differs from the default, true and ivAlways.
    Filer.DefineBoolean(
        "Enabled", FEnabled, [this](bool Value) { SetEnabled(Value); }, !FEnabled);
    Filer.DefineEnum(
        "Visible", FVisible, dxBarItemVisibleNames,
        [this](int Value) { SetVisible(static_cast<TdxBarItemVisible>(Value)); },
        FVisible != ivAlways);
}

void TdxBarGroup::DefineProperties(pc::TFiler& Filer) {
    pc::TComponent::DefineProperties(Filer);
    Filer.DefineProperty(
        "Items",
        [this](pc::TReader& Reader) {
            std::vector<std::string> Names;
            Reader.ReadListBegin();
            while (!Reader.EndOfList())
                Names.push_back(Reader.ReadString());
            Reader.ReadListEnd();
            SetEntryNames(std::move(Names));
        },
        [this](pc::TWriter& Writer) {
            Writer.WriteListBegin();
            for (const pc::TComponent* Entry : FEntries)
                Writer.WriteString(Entry->Name);
            Writer.WriteListEnd();
        },
        !FEntries.empty());
}

TdxBarGroup* TdxBarManager::AddGroup() {
    pf::TCustomForm* Owner = Form();
    // Needs the manager's form, which owns the new group; nullptr without one. The group's
    // constructor registers it with that form's manager.
    if (Owner == nullptr) return nullptr;
    std::string Name;
    // Takes the first free "dxBarGroupN". Example: with dxBarGroup1 and dxBarGroup3 on the form,
    // N=1 is taken and N=2 is free, giving dxBarGroup2.
    for (int N = 1;; ++N) {
        Name = "dxBarGroup" + std::to_string(N);
        bool Taken = false;
        for (int I = 0; I < Owner->ComponentCount() && !Taken; ++I)
            Taken = Owner->Components(I)->Name == Name;
        if (!Taken) break;
    }
    auto& Group = Owner->Own<TdxBarGroup>();
    Group.Name = Name;
    DesignerModified();
    return &Group;
}

void TdxBarGroup::Notification(pc::TComponent* AComponent, pc::TOperation Operation) {
    pc::TComponent::Notification(AComponent, Operation);
    // A manager that goes is only forgotten, not told to unregister; any other freed component
    // leaves the entry list. The group's own removal is skipped.
    if (Operation != pc::opRemove) return;
    if (AComponent == FBarManager) FBarManager = nullptr;
    if (AComponent != this) Remove(AComponent);
}

} // namespace toolkit::bars
