/*
 * Implements a repository whose items each own one edit properties object and forward that
 * object's change events to the listeners attached to the item. An item joins a repository through
 * SetRepository, which keeps the repository's FItems list and the item's FRepository pointer in
 * step. While a form stream loads, the repository that was read is held in FReadRepository and
 * joined only in Loaded. Teardown works from both sides: an item tells its listeners and leaves
 * its repository before freeing its properties, and a repository frees or releases its items last
 * first. The rest are small edit-framework routines and a host-set list of in-place editor pools.
 */
#include "toolkit/edit/cx_edit_repository.h"

#include "toolkit/base/object_links.h"
#include "toolkit/base/office11.h"
#include "toolkit/edit/cx_variants.h"

#include "platform/core/window_handle.h"
#include "platform/win/messages.h"

#include <algorithm>
#include <utility>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;

// ---- TcxEditRepositoryItemClass ----

TcxEditRepositoryItemClass::TcxEditRepositoryItemClass(std::string_view Name,
                                                       const pc::TClass* Parent,
                                                       TItemConstructor Constructor)
    : pc::TComponentClass(Name, Parent,
                          Constructor ? pc::TComponentClass::TConstructor(std::move(Constructor))
                                      : nullptr) {}

// Create yields a component; releasing it and rewrapping the raw pointer under the item type moves
// ownership without a second owner.
std::unique_ptr<TcxEditRepositoryItem>
TcxEditRepositoryItemClass::CreateItem(pc::TComponent* Owner) const {
    // Only item constructors make a class object of this kind.
    return std::unique_ptr<TcxEditRepositoryItem>(
        static_cast<TcxEditRepositoryItem*>(Create(Owner).release()));
}

// ---- TcxEditRepositoryItem ----

const TcxEditRepositoryItemClass& TcxEditRepositoryItem::ClassRef() {
    // A function-local static, built once on first call; TComponent's class as parent lets the
    // reader make items by this name.
    static const TcxEditRepositoryItemClass Class(
        "TcxEditRepositoryItem", &pc::TComponent::ClassRef(),
        pc::ConstructorOf<TcxEditRepositoryItem, TcxEditRepositoryItem, pc::TComponent*>());
    return Class;
}

TcxEditRepositoryItem::TcxEditRepositoryItem(pc::TComponent* AOwner) : pc::TComponent(AOwner) {
    // Virtual calls in a constructor reach this class's own GetPropertiesClass, so this builds
    // base properties. A descendant that calls CreateProperties again replaces them, and the
    // unique_ptr assignment frees the first object.
    CreateProperties();
}

TcxEditRepositoryItem::~TcxEditRepositoryItem() {
    toolkit::base::cxClearObjectLinks(this);
    // Newest first. A listener's change handlers, told as its editor takes its own properties
    // back, may free another listener, which leaves the list as it goes.
    while (!FListeners.empty()) {
        IcxEditRepositoryItemListener* Listener = FListeners.back();
        Listener->ItemRemoved(this);
        // Pops only if ItemRemoved left the listener in place. If a handler removed the listener
        // itself (say listeners are [A, B] and B unhooks), back() is already A and popping would
        // drop A untold.
        if (!FListeners.empty() && FListeners.back() == Listener) FListeners.pop_back();
    }
    // Leaving here is what empties the repository's slot, which the repository destructor's loop
    // checks to know the item is gone.
    SetRepository(nullptr);
    // Freed while the rest of the item is still intact, after every listener has heard
    // ItemRemoved.
    FProperties.reset();
}

void TcxEditRepositoryItem::CreateProperties() {
    FProperties = GetPropertiesClass().CreateProperties(this);
    // The handler captures this; the properties live in FProperties, so they are destroyed with
    // the item.
    FProperties->OnPropertiesChanged = [this](TcxCustomEditProperties*) { PropertiesChanged(); };
}

void TcxEditRepositoryItem::PropertiesChanged() {
    // A copy, so listeners added or removed by a handler cannot invalidate the iteration; the find
    // below skips any that were removed meanwhile.
    const std::vector<IcxEditRepositoryItemListener*> Listeners = FListeners;
    // A listener's change handlers may free this item too: the listeners left are told of its
    // going instead.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // AddListener appends, so walking from rbegin reaches the newest listener first.
    for (auto It = Listeners.rbegin(); It != Listeners.rend() && Link->Ref; ++It) {
        // A listener's change handlers may free another listener, which leaves the list as it
        // goes.
        if (std::find(FListeners.begin(), FListeners.end(), *It) == FListeners.end()) continue;
        (*It)->PropertiesChanged(this);
    }
}

void TcxEditRepositoryItem::AddListener(IcxEditRepositoryItemListener* Listener) {
    if (std::find(FListeners.begin(), FListeners.end(), Listener) == FListeners.end())
        FListeners.push_back(Listener);
}

void TcxEditRepositoryItem::RemoveListener(IcxEditRepositoryItemListener* Listener) {
    // Erases every occurrence; a listener not attached leaves the list unchanged.
    FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), Listener), FListeners.end());
}

std::string TcxEditRepositoryItem::GetBaseName() const {
    static constexpr std::string_view Prefix = "TcxEditRepository";
    const std::string& ClassName = ClassType().ClassName();
    std::string Suffix;
    if (const auto At = ClassName.find(Prefix); At != std::string::npos)
        Suffix = ClassName.substr(At + Prefix.size());
    return (FRepository ? FRepository->Name : std::string()) + Suffix;
}

pc::TComponent* TcxEditRepositoryItem::GetParentComponent() const {
    return FRepository;
}

void TcxEditRepositoryItem::SetParentComponent(pc::TComponent* Value) {
    if (ComponentState() & pc::csLoading) {
        // A form stream's reader hands the item the repository it was written in.
        FReadRepository = dynamic_cast<TcxEditRepository*>(Value);
        // A read that fails may free the repository before the item has loaded.
        if (FReadRepository) FreeNotification(FReadRepository);
        return;
    }
    // dynamic_cast gives nullptr for a component that is not a repository, so the item then leaves
    // its repository.
    SetRepository(dynamic_cast<TcxEditRepository*>(Value));
}

void TcxEditRepositoryItem::Loaded() {
    pc::TComponent::Loaded();
    // Cleared before joining, so the held pointer never outlives the load; a repository freed
    // during the read was already nulled by Notification, and the function returns.
    TcxEditRepository* Read = std::exchange(FReadRepository, nullptr);
    if (!Read) return;
    RemoveFreeNotification(Read);
    SetRepository(Read);
}

void TcxEditRepositoryItem::Notification(pc::TComponent* AComponent, pc::TOperation Operation) {
    pc::TComponent::Notification(AComponent, Operation);
    // Keeps Loaded from joining a repository freed during the read.
    if (Operation == pc::opRemove && AComponent == FReadRepository) FReadRepository = nullptr;
}

void TcxEditRepositoryItem::SetRepository(TcxEditRepository* Value) {
    // Assigning the current repository is a no-op rather than a remove and re-add that would move
    // the item to the end of FItems.
    if (FRepository == Value) return;
    if (FRepository) FRepository->RemoveItem(this);
    FRepository = Value;
    if (FRepository) FRepository->AddItem(this);
}

// ---- TcxEditRepository ----

TcxEditRepository::~TcxEditRepository() {
    // Each item goes through its owner (a form owns those a designer made), which leaves it out
    // of its list; one that no component owns, or that its owner is freeing already, only leaves.
    while (!FItems.empty()) {
        TcxEditRepositoryItem* Item = FItems.back();
        if (pc::TComponent* ItemOwner = Item->Owner()) ItemOwner->FreeComponent(*Item);
        // When the owner freed the item, its destructor already removed it, so back() differs.
        // Otherwise (no owner, or an owner already freeing it) the item is only unlinked, which
        // still shrinks FItems so the loop ends.
        if (!FItems.empty() && FItems.back() == Item) Item->SetRepository(nullptr);
    }
}

TcxEditRepositoryItem& TcxEditRepository::CreateItem(const TcxEditRepositoryItemClass& AItemClass) {
    return CreateItemEx(AItemClass, this);
}

TcxEditRepositoryItem& TcxEditRepository::CreateItemEx(const TcxEditRepositoryItemClass& AItemClass,
                                                       pc::TComponent* AOwner) {
    if (!AOwner) AOwner = this;
    std::unique_ptr<TcxEditRepositoryItem> Item = AItemClass.CreateItem(AOwner);
    // Taken before the move, since Item is empty once InsertComponent holds it.
    TcxEditRepositoryItem& Result = *Item;
    AOwner->InsertComponent(std::move(Item));
    // Joined only after the owner holds the item, so a repository never lists an item that nothing
    // owns.
    Result.SetRepository(this);
    return Result;
}

void TcxEditRepository::GetChildren(const std::function<void(pc::TComponent*)>& Proc,
                                    pc::TComponent* Root) const {
    // Items made with CreateItemEx under another owner, such as a form, are written with that
    // owner rather than with this repository.
    for (TcxEditRepositoryItem* Item : FItems)
        if (Item->Owner() == Root) Proc(Item);
}

void TcxEditRepository::AddItem(TcxEditRepositoryItem* Item) {
    // Keeps FItems free of duplicates, so RemoveItem's erase leaves no stale entry.
    if (std::find(FItems.begin(), FItems.end(), Item) == FItems.end()) FItems.push_back(Item);
}

void TcxEditRepository::RemoveItem(TcxEditRepositoryItem* Item) {
    FItems.erase(std::remove(FItems.begin(), FItems.end(), Item), FItems.end());
}

// ---- framework routines ----

toolkit::base::TcxRegisteredClasses& GetRegisteredEditProperties() {
    // The lambda runs once, so SetSorted is applied only on first use.
    static toolkit::base::TcxRegisteredClasses* Registry = [] {
        static toolkit::base::TcxRegisteredClasses Classes;
        Classes.SetSorted(true);
        return &Classes;
    }();
    return *Registry;
}

pc::TComponent* cxGetOwnerComponent(const pc::TPersistent* APersistent) {
    const pc::TPersistent* P = APersistent;
    while (P) {
        if (auto* C = dynamic_cast<const pc::TComponent*>(P)) return const_cast<pc::TComponent*>(C);
        P = P->GetOwner();
    }
    return nullptr;
}

bool cxVarEqualsExact(const pc::Variant& V1, const pc::Variant& V2) {
    return V1.VarType() == V2.VarType() && VarEqualsExact(V1, V2);
}

bool cxVarEqualsExactNumeric(const pc::Variant& V1, const pc::Variant& V2) {
    // Integer 1 and floating 1.0 are compared by value; a number against a string falls through
    // and fails on type.
    if (V1.IsNumeric() && V2.IsNumeric() && V1.VarType() != V2.VarType())
        return VarEqualsExact(V1, V2);
    return cxVarEqualsExact(V1, V2);
}

bool cxIsBlank(char C) {
    return C == ' ' || C == '\0' || C == '\t' || C == '\n' || C == '\f' || C == '\r';
}

void cxSendKey(pf::TWinControl& Control, unsigned Key) {
    pc::SendMessage(Control.Handle(), platform::win::WM_KEYDOWN, Key, 0);
}

void cxSendChar(pf::TWinControl& Control, char Ch) {
    // Casting through unsigned char keeps characters above 127 from sign-extending into huge
    // message parameters.
    pc::SendMessage(Control.Handle(), platform::win::WM_CHAR, static_cast<unsigned char>(Ch), 0);
}

platform::gdi::TSize cxEnlargeSize(const platform::gdi::TSize& A, const platform::gdi::TSize& B) {
    // For {10, 5} and {3, 8} the result is {10, 8}.
    return {std::max(A.cx, B.cx), std::max(A.cy, B.cy)};
}

void cxDrawFrame(platform::gdi::HDC DC, const TRect& R, TColor Color) {
    toolkit::base::FrameRectByColor(DC, R, Color);
}

void cxDrawFrameAndDeflate(platform::gdi::HDC DC, TRect& R, TColor Color) {
    cxDrawFrame(DC, R, Color);
    // A rectangle (0, 0, 10, 10) becomes (1, 1, 9, 9), just inside the frame drawn.
    ++R.Left;
    ++R.Top;
    --R.Right;
    --R.Bottom;
}

bool cxRegionHasArea(const toolkit::base::TcxRegion& Region) {
    return !Region.IsEmpty();
}

void cxSubtractRegion(toolkit::base::TcxRegion& Region, const toolkit::base::TcxRegion& What) {
    Region.Combine(What, toolkit::base::rgnSubtract);
}

pf::TShiftState cxMouseButtonToShift(pf::TMouseButton Button) {
    switch (Button) {
    case pf::mbLeft:
        return pf::ssLeft;
    case pf::mbRight:
        return pf::ssRight;
    case pf::mbMiddle:
        return pf::ssMiddle;
    }
    // Any value outside the listed cases gives an empty shift state.
    return 0;
}

pf::TShiftState cxMouseButtonToShift(TcxMouseButton Button) {
    switch (Button) {
    case cxmbNone:
        return 0;
    case cxmbLeft:
        return pf::ssLeft;
    case cxmbRight:
        return pf::ssRight;
    case cxmbMiddle:
        return pf::ssMiddle;
    }
    return 0;
}

TcxLookAndFeelKind cxGetEditButtonsLookAndFeelKind(bool AInplace, TcxLookAndFeelKind AStyleKind,
                                                   int AButtonCount,
                                                   TcxEditButtonStyle AButtonStyle) {
    using namespace toolkit::base;
    if (AInplace) return AStyleKind;
    if (AButtonCount == 0) return lfStandard;
    // Indexed by the button style's ordinal across seven entries; ordinal 5, for example, gives
    // lfUltraFlat.
    static constexpr TcxLookAndFeelKind ByStyle[] = {lfStandard, lfStandard,  lfFlat,    lfFlat,
                                                     lfFlat,     lfUltraFlat, lfOffice11};
    return ByStyle[AButtonStyle];
}

namespace {
// This file only stores and reads the pointer; the host that sets it owns the list.
std::vector<TcxInplaceEditorPool*>* InplaceEditorPools = nullptr;
} // namespace

std::vector<TcxInplaceEditorPool*>* cxInplaceEditorPools() {
    return InplaceEditorPools;
}

void cxSetInplaceEditorPools(std::vector<TcxInplaceEditorPool*>* Pools) {
    InplaceEditorPools = Pools;
}

int cxFindInplaceEditorEntry(TcxInplaceEditorPool& Pool, TcxCustomEditProperties* AProperties,
                             const pc::TClass* AContainerClass, bool ABind) {
    // An existing binding to AProperties wins over binding a free entry. With pool [{E1, P}, {E2,
    // nullptr}] and AProperties P, the result is 0 even with ABind.
    for (std::size_t I = 0; I < Pool.size(); ++I)
        if (Pool[I].Properties == AProperties) return static_cast<int>(I);
    if (!ABind) return -1;
    for (std::size_t I = 0; I < Pool.size(); ++I) {
        if (!Pool[I].Properties && pc::IsInstanceOf(Pool[I].Editor, AContainerClass)) {
            Pool[I].Properties = AProperties;
            return static_cast<int>(I);
        }
    }
    return -1;
}

void cxUnbindInplaceEditorProperties(TcxCustomEditProperties* AProperties) {
    // Without a host list there is nothing to unbind.
    if (!InplaceEditorPools) return;
    for (TcxInplaceEditorPool* Pool : *InplaceEditorPools)
        for (TcxInplaceEditorPoolEntry& Entry : *Pool)
            if (Entry.Properties == AProperties) Entry.Properties = nullptr;
}

} // namespace toolkit::edit
