/*
 * Keeps each look-and-feel's assigned values and its effective values, where an effective value is
 * the assigned one, else the master's, else the root's, else a built-in default. Each setter
 * records the assigned value and passes the set of values whose effective value moved to Changed.
 * Changed takes the effective data again, picks a painter through the replaceable painter lookup,
 * and then notifies a snapshot of the listeners. Masters and listeners are held through object
 * links, so an entry whose object died has a null Ref and is skipped. The root is built lazily,
 * after the object-link controller.
 */
#include "toolkit/base/look_and_feel.h"

#include "toolkit/base/look_and_feel_controller.h"
#include "toolkit/base/theme_manager.h"

#include "platform/core/filer.h"

#include <algorithm>
#include <array>

namespace toolkit::base {

using platform::core::TPersistent;

// ---------------------------------------------------------------------------------------------
// The painter lookup

namespace {

// A function-local static exists from its first use, whatever order other units' statics are built
// in. Until one is set, the lookup is default-constructed with every member empty, so each caller
// below checks a member before calling it.
TcxLookAndFeelPainterLookup& PainterLookup() {
    static TcxLookAndFeelPainterLookup Lookup;
    return Lookup;
}

} // namespace

// Replaces the whole lookup at once; a painter already chosen stays in place until the next
// ChoosePainter.
void cxSetLookAndFeelPainterLookup(TcxLookAndFeelPainterLookup Lookup) {
    PainterLookup() = std::move(Lookup);
}

const TcxLookAndFeelPainterLookup& cxLookAndFeelPainterLookup() {
    return PainterLookup();
}

// ---------------------------------------------------------------------------------------------
// The root

struct TLookAndFeelsUnit {
    TLookAndFeelsUnit() {
        // The links outlive the root: the controller of the links is made before it.
        cxObjectLinkController();
        Root.reset(new TcxLookAndFeel(TcxLookAndFeel::TRootTag{}));
    }
    // The root goes first in teardown, and its destructor sets TheRoot to nullptr, so any later
    // RootLookAndFeel call answers nullptr.
    ~TLookAndFeelsUnit() { Root.reset(); }
    TLookAndFeelsUnit(const TLookAndFeelsUnit&) = delete;
    TLookAndFeelsUnit& operator=(const TLookAndFeelsUnit&) = delete;

    std::unique_ptr<TcxLookAndFeel> Root;
};

namespace {

// The root constructor sets this and the root destructor clears it.
TcxLookAndFeel* TheRoot = nullptr;

} // namespace

// The first call builds the unit and with it the root. Returning TheRoot rather than the unit's
// member lets the answer become nullptr as soon as the root dies.
TcxLookAndFeel* RootLookAndFeel() {
    static TLookAndFeelsUnit Unit;
    return TheRoot;
}

// ---------------------------------------------------------------------------------------------
// TcxLookAndFeel

const TcxInterfacedPersistentClass& TcxLookAndFeel::ClassRef() {
    // The streaming class record: the name, the parent class's record, and a constructor that
    // takes the owner.
    static const TcxInterfacedPersistentClass Class(
        "TcxLookAndFeel", &TcxInterfacedPersistent::ClassRef(),
        platform::core::ConstructorOf<TcxLookAndFeel, TcxInterfacedPersistent, TPersistent*>());
    return Class;
}

// FData starts as the empty assigned data. With a root, it joins the root's listeners and takes
// its effective values from it; without one, it keeps the defaults of TcxLookAndFeelData. The
// painter is chosen only after that.
TcxLookAndFeel::TcxLookAndFeel(TPersistent* AOwner) : TcxInterfacedPersistent(AOwner) {
    FData = FAssignedData;
    CreatePaletteNotifier();
    if (TcxLookAndFeel* Root = RootLookAndFeel()) {
        Root->AddChangeListener(this);
        RefreshData();
    }
    ChoosePainter();
}

// The root never joins a listener list, and its effective values are its assigned ones or the
// built-in defaults.
TcxLookAndFeel::TcxLookAndFeel(TRootTag) : TcxInterfacedPersistent(nullptr), FIsRoot(true) {
    TheRoot = this;
    FData = FAssignedData;
    CreatePaletteNotifier();
    ChoosePainter();
}

void TcxLookAndFeel::CreatePaletteNotifier() {
    // The lambda captures this, which is why the destructor resets the notifier before anything
    // else is torn down.
    FPaletteNotifier = std::make_unique<TcxSystemPaletteChangedNotifier>(false);
    FPaletteNotifier->OnSystemPaletteChanged = [this] { SystemPaletteChanged(); };
}

TcxLookAndFeel::~TcxLookAndFeel() {
    if (const auto& Remove = cxLookAndFeelPainterLookup().RemoveSkinListener) Remove(this);
    FPaletteNotifier.reset();
    // From here on, Changed does nothing and dropping the last controller no longer resets the
    // assigned values.
    FIsDestroying = true;
    std::vector<IcxLookAndFeelNotificationListener*> Snapshot;
    for (const TListener& Entry : FListeners)
        if (Entry.Link->Ref) Snapshot.push_back(Entry.Listener);
    for (IcxLookAndFeelNotificationListener* Listener : Snapshot)
        if (IsListening(Listener)) Listener->MasterLookAndFeelDestroying(this);
    FListeners.clear();
    // Leaves the master's (or root's) listeners before FMaster goes, because NotifyingLookAndFeel
    // reads FMaster.
    if (TcxLookAndFeel* Notifying = NotifyingLookAndFeel()) Notifying->RemoveChangeListener(this);
    FMaster.reset();
    if (FIsRoot) TheRoot = nullptr;
    // Any link that still points here now reads a null Ref.
    cxClearObjectLinks(this);
}

void TcxLookAndFeel::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TcxLookAndFeel*>(Source);
    if (!Other) {
        TcxInterfacedPersistent::Assign(Source);
        return;
    }
    // FData still holds the old effective values; MovedValues compares the fresh defaults against
    // them. When the other's master cannot be followed, the current master stays.
    const TcxLookAndFeelData Before = FData;
    // Moved without a change of its own: the one change below tells what moved.
    if (CanFollow(Other->MasterLookAndFeel())) AttachMaster(Other->MasterLookAndFeel());
    FAssignedData = Other->FAssignedData;
    FAssignedValues = Other->FAssignedValues;
    Changed(MovedValues(Before));
}

void TcxLookAndFeel::SetAssignedValues(TcxLookAndFeelValues Value) {
    // Bits outside the three values are dropped: 0xFF becomes 7.
    Value &= cxAllLookAndFeelValues;
    if (Value == FAssignedValues) return;
    const TcxLookAndFeelData Before = FData;
    FAssignedValues = Value;
    Changed(MovedValues(Before));
}

void TcxLookAndFeel::SetKind(TcxLookAndFeelKind Value) {
    FAssignedValues |= lfvKind;
    FAssignedData.Kind = Value;
    // This compares the new default with the old effective value. If the root is lfFlat and
    // SetKind(lfFlat) is called, nothing is sent, yet the kind is now assigned and later root
    // changes of the kind stop here.
    if (GetDefaultKind() != FData.Kind) Changed(lfvKind);
}

void TcxLookAndFeel::SetNativeStyle(bool Value) {
    FAssignedValues |= lfvNativeStyle;
    FAssignedData.NativeStyle = Value;
    if (GetDefaultNativeStyle() != FData.NativeStyle) Changed(lfvNativeStyle);
}

void TcxLookAndFeel::SetSkinName(const std::string& Value) {
    FAssignedValues |= lfvSkinName;
    FAssignedData.SkinName = Value;
    if (GetDefaultSkinName() != FData.SkinName) Changed(lfvSkinName);
}

TcxLookAndFeel* TcxLookAndFeel::MasterLookAndFeel() const {
    return FMaster ? static_cast<TcxLookAndFeel*>(FMaster->Ref) : nullptr;
}

void TcxLookAndFeel::SetMasterLookAndFeel(TcxLookAndFeel* Value) {
    if (!CanFollow(Value)) return;
    const TcxLookAndFeelData Before = FData;
    AttachMaster(Value);
    Changed(MovedValues(Before));
}

bool TcxLookAndFeel::CanFollow(const TcxLookAndFeel* Value) const {
    if (FIsRoot || Value == MasterLookAndFeel()) return false;
    // A null Value passes the loop. If A follows B, then B.SetMasterLookAndFeel(A) walks A and
    // reaches B itself, so it is refused.
    for (const TcxLookAndFeel* Up = Value; Up; Up = Up->MasterLookAndFeel())
        if (Up == this) return false;
    return true;
}

void TcxLookAndFeel::AttachMaster(TcxLookAndFeel* Value) {
    if (TcxLookAndFeel* Notifying = NotifyingLookAndFeel()) Notifying->RemoveChangeListener(this);
    FMaster = cxAddObjectLink(Value);
    // With no master, this joins the root's listeners instead.
    if (TcxLookAndFeel* Notifying = NotifyingLookAndFeel()) Notifying->AddChangeListener(this);
}

TcxLookAndFeel* TcxLookAndFeel::NotifyingLookAndFeel() const {
    if (FIsRoot) return nullptr;
    if (TcxLookAndFeel* Master = MasterLookAndFeel()) return Master;
    return RootLookAndFeel();
}

TcxLookAndFeelPainterClass TcxLookAndFeel::GetPainter() {
    // The painter is picked lazily when none has been chosen yet.
    if (!FPainter) ChoosePainter();
    return FSkinPainter ? FSkinPainter : FPainter;
}

TcxLookAndFeelPainterClass TcxLookAndFeel::GetPainter(TdxThemeClassKind ThemeClass) {
    if (FSkinPainter) return FSkinPainter;
    const auto& Lookup = cxLookAndFeelPainterLookup();
    if (GetNativeStyle() && IsThemePartAvailable(ThemeClass) && Lookup.NativePainter)
        return Lookup.NativePainter();
    return Lookup.PainterByKind ? Lookup.PainterByKind(GetKind()) : nullptr;
}

void TcxLookAndFeel::AddChangeListener(IcxLookAndFeelNotificationListener* Listener) {
    if (!Listener || IsListening(Listener)) return;
    const bool IsController =
        dynamic_cast<TcxLookAndFeelController*>(Listener->GetListenerObject()) != nullptr;
    if (IsController && !FIsRoot) return;
    // A listener whose object cannot be linked is not added, because its death could not be
    // detected.
    auto Link = cxAddObjectLink(Listener->GetListenerObject());
    if (!Link) return;
    // Entries of listeners that died unannounced go now.
    std::erase_if(FListeners, [](const TListener& Entry) { return !Entry.Link->Ref; });
    FListeners.push_back({Listener, std::move(Link)});
    if (IsController) ++FControllerCount;
}

void TcxLookAndFeel::RemoveChangeListener(IcxLookAndFeelNotificationListener* Listener) {
    const auto It = std::find_if(FListeners.begin(), FListeners.end(), [&](const TListener& E) {
        return E.Listener == Listener && E.Link->Ref;
    });
    // A dead entry stays in the list until the next AddChangeListener prunes it.
    if (It == FListeners.end()) return;
    const bool IsController = dynamic_cast<TcxLookAndFeelController*>(It->Link->Ref) != nullptr;
    FListeners.erase(It);
    // Without a controller on any form the application falls back to the defaults.
    if (IsController && --FControllerCount == 0 && !FIsDestroying) SetAssignedValues(0);
}

bool TcxLookAndFeel::IsListening(const IcxLookAndFeelNotificationListener* Listener) const {
    return std::any_of(FListeners.begin(), FListeners.end(),
                       [&](const TListener& E) { return E.Listener == Listener && E.Link->Ref; });
}

void TcxLookAndFeel::MasterLookAndFeelChanged(TcxLookAndFeel* /*Sender*/,
                                              TcxLookAndFeelValues ChangedValues) {
    // For example, if lfvKind|lfvSkinName changed and lfvKind is assigned here, only lfvSkinName
    // is passed on. When every changed value is assigned here, the set is empty and Changed
    // returns.
    Changed(ChangedValues & ~FAssignedValues);
}

void TcxLookAndFeel::MasterLookAndFeelDestroying(TcxLookAndFeel* /*Sender*/) {
    SetMasterLookAndFeel(nullptr);
}

TcxLookAndFeelKind TcxLookAndFeel::GetDefaultKind() const {
    if (FAssignedValues & lfvKind) return FAssignedData.Kind;
    if (TcxLookAndFeel* Master = MasterLookAndFeel()) return Master->GetKind();
    // The root skips itself here, so its own chain ends at the built-in default.
    if (TcxLookAndFeel* Root = FIsRoot ? nullptr : RootLookAndFeel()) return Root->GetKind();
    return lfUltraFlat;
}

bool TcxLookAndFeel::GetDefaultNativeStyle() const {
    if (FAssignedValues & lfvNativeStyle) return FAssignedData.NativeStyle;
    if (TcxLookAndFeel* Master = MasterLookAndFeel()) return Master->GetNativeStyle();
    if (TcxLookAndFeel* Root = FIsRoot ? nullptr : RootLookAndFeel()) return Root->GetNativeStyle();
    return false;
}

std::string TcxLookAndFeel::GetDefaultSkinName() const {
    if (FAssignedValues & lfvSkinName) return FAssignedData.SkinName;
    if (TcxLookAndFeel* Master = MasterLookAndFeel()) return Master->GetSkinName();
    if (TcxLookAndFeel* Root = FIsRoot ? nullptr : RootLookAndFeel()) return Root->GetSkinName();
    return {};
}

TcxLookAndFeelPainterClass TcxLookAndFeel::GetSkinPainter() const {
    TcxLookAndFeelPainterClass Painter = nullptr;
    return FindSkinPainter(GetSkinName(), Painter) ? Painter : nullptr;
}

bool TcxLookAndFeel::FindSkinPainter(const std::string& Name,
                                     TcxLookAndFeelPainterClass& Painter) const {
    const auto& ByName = cxLookAndFeelPainterLookup().PainterByName;
    // This is true only for a non-empty name, a lookup that exists, a true answer from it and a
    // non-null painter.
    return !Name.empty() && ByName && ByName(Name, Painter) && Painter;
}

void TcxLookAndFeel::SystemPaletteChanged() {
    // Reported as a native-style change so that every listener picks its painter again and
    // repaints.
    Changed(lfvNativeStyle);
}

TcxLookAndFeelData TcxLookAndFeel::DefaultData() const {
    return {GetDefaultKind(), GetDefaultNativeStyle(), GetDefaultSkinName()};
}

TcxLookAndFeelValues TcxLookAndFeel::MovedValues(const TcxLookAndFeelData& Before) const {
    const TcxLookAndFeelData After = DefaultData();
    TcxLookAndFeelValues Result = 0;
    // For example, if Before and After have the same kind and native style but different skin
    // names, the result is lfvSkinName alone.
    if (After.Kind != Before.Kind) Result |= lfvKind;
    if (After.NativeStyle != Before.NativeStyle) Result |= lfvNativeStyle;
    if (After.SkinName != Before.SkinName) Result |= lfvSkinName;
    return Result;
}

void TcxLookAndFeel::RefreshData() {
    FData = DefaultData();
    // The native style wins over a skin: while it is on, no skin painter is kept.
    FSkinPainter = GetNativeStyle() ? nullptr : GetSkinPainter();
}

void TcxLookAndFeel::ChoosePainter() {
    const auto& Lookup = cxLookAndFeelPainterLookup();
    // The order of preference is the native painter (which needs visual styles to be available),
    // then the skin painter, then the painter of the kind.
    if (GetNativeStyle() && AreVisualStylesAvailable() && Lookup.NativePainter)
        FPainter = Lookup.NativePainter();
    else if (FSkinPainter)
        FPainter = FSkinPainter;
    else
        FPainter = Lookup.PainterByKind ? Lookup.PainterByKind(GetKind()) : nullptr;
}

void TcxLookAndFeel::Changed(TcxLookAndFeelValues ChangedValues) {
    if (!ChangedValues || FIsDestroying) return;
    // The data is refreshed before notifying, so that listeners reading GetKind and the other
    // getters already see the new values.
    RefreshData();
    ChoosePainter();
    const auto& Lookup = cxLookAndFeelPainterLookup();
    if (FSkinPainter) {
        // This keeps registration with the skin lookup in step with whether a skin painter is in
        // use.
        if (Lookup.AddSkinListener) Lookup.AddSkinListener(this);
    } else if (Lookup.RemoveSkinListener) {
        Lookup.RemoveSkinListener(this);
    }
    // A listener may leave, or free others: each is called only while it is still listed.
    std::vector<IcxLookAndFeelNotificationListener*> Snapshot;
    for (const TListener& Entry : FListeners)
        if (Entry.Link->Ref) Snapshot.push_back(Entry.Listener);
    for (IcxLookAndFeelNotificationListener* Listener : Snapshot)
        if (IsListening(Listener)) Listener->MasterLookAndFeelChanged(this, ChangedValues);
    if (OnChanged) OnChanged(this, ChangedValues);
}

void TcxLookAndFeel::DefinePublishedProperties(platform::core::TFiler& Filer) {
    TcxInterfacedPersistent::DefinePublishedProperties(Filer);
    // Ahead of the values, so that a form read back assigns what it assigned when written.
    static constexpr std::array<const char*, 3> ValueNames{"lfvKind", "lfvNativeStyle",
                                                           "lfvSkinName"};
    // The last argument tells whether the value is written; the read callbacks go through the
    // setters, so reading Kind back also marks lfvKind as assigned.
    Filer.DefineSet(
        "AssignedValues", FAssignedValues, ValueNames,
        [this](unsigned Value) { SetAssignedValues(static_cast<TcxLookAndFeelValues>(Value)); },
        FAssignedValues != 0);
    static constexpr std::array<const char*, 4> KindNames{"lfFlat", "lfStandard", "lfUltraFlat",
                                                          "lfOffice11"};
    Filer.DefineEnum(
        "Kind", FAssignedData.Kind, KindNames,
        [this](int Value) { SetKind(static_cast<TcxLookAndFeelKind>(Value)); },
        (FAssignedValues & lfvKind) != 0);
    Filer.DefineBoolean(
        "NativeStyle", FAssignedData.NativeStyle, [this](bool Value) { SetNativeStyle(Value); },
        (FAssignedValues & lfvNativeStyle) != 0);
    Filer.DefineString(
        "SkinName", FAssignedData.SkinName,
        [this](const std::string& Value) { SetSkinName(Value); },
        (FAssignedValues & lfvSkinName) != 0);
}

} // namespace toolkit::base
