/*
 * Holds the configuration that editors share, and reports changes to it. Alignment, the read-only
 * flag and the two limits can each stay unassigned. While unassigned, their getters answer from an
 * IcxEditDefaultValuesProvider, or fall back to fixed values when there is none. Setters and
 * Assign route through Changed, which BeginUpdate/EndUpdate can batch into one OnPropertiesChanged
 * call. A process-wide registry holds every live properties object, so a dying provider can find
 * the objects that still point at it.
 */
#include "toolkit/edit/cx_edit_properties.h"

#include "toolkit/edit/cx_custom_edit.h"
#include "toolkit/edit/cx_edit_view_data.h"

#include "toolkit/base/object_links.h"
#include "toolkit/base/resource_strings.h"
#include "toolkit/edit/cx_container.h"
#include "toolkit/edit/cx_edit_repository.h"
#include "toolkit/edit/cx_edit_style.h"
#include "toolkit/edit/cx_variants.h"
#include "toolkit/edit/editor_strings.h"

#include "platform/core/filer.h"

#include <algorithm>
#include <array>

namespace toolkit::edit {

namespace pc = platform::core;

namespace {

// Function-local static, so the registry exists before any properties constructor uses it. Each
// constructor appends and each destructor erases, which keeps it in creation order.
std::vector<TcxCustomEditProperties*>& PropertiesList() {
    static std::vector<TcxCustomEditProperties*> List;
    return List;
}

// Empty and Null both read as "", so a validation handler that swaps one for the other does not
// count as changing the value.
std::string DisplayText(const Variant& V) {
    return V.IsEmpty() || V.IsNull() ? std::string() : V.AsString();
}

} // namespace

const std::vector<TcxCustomEditProperties*>& cxEditPropertiesList() {
    return PropertiesList();
}

// ---- TcxEditAlignment ----

void TcxEditAlignment::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxEditAlignment*>(Source);
    if (!S) {
        pc::TPersistent::Assign(Source);
        return;
    }
    // All three fields are copied before one DoChanged, so a listener sees a single notification
    // rather than one per field.
    FVert = S->FVert;
    FHorz = S->FHorz;
    FIsHorzAssigned = S->FIsHorzAssigned;
    DoChanged();
}

void TcxEditAlignment::SetHorz(TAlignment Value) {
    // The early return needs both the assigned flag and an equal value. Example: Horz is
    // unassigned and holds taLeftJustify; SetHorz(taLeftJustify) still sets the flag and notifies.
    if (FIsHorzAssigned && FHorz == Value) return;
    FIsHorzAssigned = true;
    FHorz = Value;
    DoChanged();
}

void TcxEditAlignment::SetVert(TcxEditVertAlignment Value) {
    if (FVert == Value) return;
    FVert = Value;
    DoChanged();
}

void TcxEditAlignment::DefinePublishedProperties(pc::TFiler& Filer) {
    pc::TPersistent::DefinePublishedProperties(Filer);
    static constexpr std::array<const char*, 3> HorzNames{"taLeftJustify", "taRightJustify",
                                                          "taCenter"};
    static constexpr std::array<const char*, 3> VertNames{"taTopJustify", "taBottomJustify",
                                                          "taVCenter"};
    // Values read from a stream go through SetHorz/SetVert, so a streamed Horz comes back assigned
    // and each read notifies.
    Filer.DefineEnum(
        "Horz", FHorz, HorzNames, [this](int Value) { SetHorz(static_cast<TAlignment>(Value)); },
        IsHorzStored());
    Filer.DefineEnum(
        "Vert", FVert, VertNames,
        [this](int Value) { SetVert(static_cast<TcxEditVertAlignment>(Value)); }, IsVertStored());
}

// Only the flag is cleared; FHorz keeps its last value until something overwrites it.
void TcxEditAlignment::Reset() {
    FIsHorzAssigned = false;
    DoChanged();
}

// ---- TcxCustomEditPropertiesValues ----

pc::TPersistent* TcxCustomEditPropertiesValues::GetOwner() const {
    return FProperties;
}

void TcxCustomEditPropertiesValues::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxCustomEditPropertiesValues*>(Source);
    if (!S) {
        pc::TPersistent::Assign(Source);
        return;
    }
    // Each SetFlag calls Changed on the properties, which only records the change inside the
    // update. EndUpdate(true) then reports once, or not at all if every copied flag already
    // matched.
    FProperties->BeginUpdate();
    SetMaxValue(S->FMaxValue);
    SetMinValue(S->FMinValue);
    SetReadOnly(S->FReadOnly);
    FProperties->EndUpdate(true);
}

void TcxCustomEditPropertiesValues::RestoreDefaults() {
    FProperties->BeginUpdate();
    SetMaxValue(false);
    SetMinValue(false);
    SetReadOnly(false);
    FProperties->EndUpdate(true);
}

// Touches only the flag, never the properties' stored limit or read-only value; clearing it makes
// the getters fall back to the provider.
void TcxCustomEditPropertiesValues::SetFlag(bool& Flag, bool Value) {
    if (Flag == Value) return;
    Flag = Value;
    FProperties->Changed();
}

bool TcxCustomEditPropertiesValues::IsMaxValueStored() const {
    // Covers the case where the limit cannot speak for itself. Example: the flag is set and
    // MaxValue is 0, so the flag is written to keep it assigned on reload; with MaxValue 5 this
    // answers false.
    return FMaxValue && FProperties->GetMaxValue() == 0.0 &&
           FProperties->PublishesProperty("MaxValue");
}

bool TcxCustomEditPropertiesValues::IsMinValueStored() const {
    return FMinValue && FProperties->GetMinValue() == 0.0 &&
           FProperties->PublishesProperty("MinValue");
}

void TcxCustomEditPropertiesValues::DefinePublishedProperties(pc::TFiler& Filer) {
    pc::TPersistent::DefinePublishedProperties(Filer);
    Filer.DefineBoolean(
        "MaxValue", FMaxValue, [this](bool Value) { SetMaxValue(Value); }, IsMaxValueStored());
    Filer.DefineBoolean(
        "MinValue", FMinValue, [this](bool Value) { SetMinValue(Value); }, IsMinValueStored());
    // Never written: the properties' own ReadOnly is stored whenever this flag is set, and reading
    // it back through SetReadOnly sets the flag again.
    Filer.DefineBoolean(
        "ReadOnly", FReadOnly, [this](bool Value) { SetReadOnly(Value); }, false);
}

// ---- TcxCustomEditDefaultValuesProvider ----

TcxCustomEditDefaultValuesProvider::~TcxCustomEditDefaultValuesProvider() {
    DetachFromProperties();
}

void TcxCustomEditDefaultValuesProvider::DetachFromProperties() {
    // Iterates a copy, so the registry can change during the virtual
    // DefaultValuesProviderDestroyed calls without disturbing the loop. Matching by GetInstance
    // finds the provider however its interface pointer was obtained.
    for (TcxCustomEditProperties* P : std::vector<TcxCustomEditProperties*>(PropertiesList())) {
        IcxEditDefaultValuesProvider* Provider = P->DefaultValuesProvider();
        if (Provider && Provider->GetInstance() == GetInstance())
            P->DefaultValuesProviderDestroyed();
    }
}

// ---- TcxCustomEditProperties ----

std::unique_ptr<TcxCustomEditProperties>
TcxCustomEditPropertiesClass::CreateProperties(pc::TPersistent* AOwner) const {
    // Create builds a generic persistent. If the class does not produce properties, Object still
    // owns it and frees it on return. Ownership moves to the result only after the cast succeeds.
    std::unique_ptr<toolkit::base::TcxInterfacedPersistent> Object = Create(AOwner);
    auto* Properties = dynamic_cast<TcxCustomEditProperties*>(Object.get());
    if (!Properties) return nullptr;
    Object.release();
    return std::unique_ptr<TcxCustomEditProperties>(Properties);
}

const TcxCustomEditPropertiesClass& TcxCustomEditProperties::ClassRef() {
    // Built once on first call; the parent link and constructor make ClassType().CreateProperties
    // build this exact class.
    static const TcxCustomEditPropertiesClass Class(
        "TcxCustomEditProperties", &TcxInterfacedPersistent::ClassRef(),
        pc::ConstructorOf<TcxCustomEditProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

TcxCustomEditProperties::TcxCustomEditProperties(pc::TPersistent* AOwner)
    : TcxInterfacedPersistent(AOwner) {
    // The notificator has no owner; component free notifications go to the virtual
    // FreeNotification.
    FFreeNotificator = std::make_unique<toolkit::base::TcxFreeNotificator>(nullptr);
    FFreeNotificator->OnFreeNotification = [this](pc::TComponent* C) { FreeNotification(C); };
    // Edits made through the published alignment are copied into FAlignment and reported by
    // AlignmentChangedHandler.
    FPublishedAlignment.OnChanged = [this](pc::TObject*) { AlignmentChangedHandler(); };
    // Virtual dispatch reaches only this class's CreateButtons/CreateAssignedValues here;
    // descendants call RecreateOwnedParts again to get their own parts.
    RecreateOwnedParts();
    // Registered last, once the owned parts exist, so a registry walk never sees half-built
    // properties.
    PropertiesList().push_back(this);
}

TcxCustomEditProperties::~TcxCustomEditProperties() {
    // A change told while the owner frees these properties finds them gone.
    toolkit::base::cxClearObjectLinks(this);
    // Unregistered before any member is torn down, so DetachFromProperties cannot reach a dying
    // object.
    auto& List = PropertiesList();
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
    cxUnbindInplaceEditorProperties(this);
    // Clearing OnPropertiesChanged first means a change reported while the parts below are
    // destroyed stops in Changed.
    OnPropertiesChanged = nullptr;
    FDefaultValuesProvider = nullptr;
    FButtons.reset();
    FPublishedAlignment.OnChanged = nullptr;
    FAssignedValues.reset();
    FFreeNotificator.reset();
}

void TcxCustomEditProperties::RecreateOwnedParts() {
    // Replaces any earlier buttons and flags, dropping their state, and resets
    // UseLeftAlignmentOnEditing to the class default.
    FButtons = CreateButtons();
    FButtons->OnChange = [this](TcxEditButtons*, TcxEditButton*) { ChangeHandler(); };
    FAssignedValues = CreateAssignedValues();
    FUseLeftAlignmentOnEditing = DefaultUseLeftAlignmentOnEditing();
}

std::unique_ptr<TcxCustomEditPropertiesValues> TcxCustomEditProperties::CreateAssignedValues() {
    return std::make_unique<TcxCustomEditPropertiesValues>(this);
}

std::unique_ptr<TcxEditButtons> TcxCustomEditProperties::CreateButtons() {
    return std::make_unique<TcxEditButtons>(this);
}

void TcxCustomEditProperties::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxCustomEditProperties*>(Source);
    if (!S) {
        TcxInterfacedPersistent::Assign(Source);
        return;
    }
    // Alignment() and the limit getters are non-const; Alignment() rebuilds the source's published
    // view.
    auto* Src = const_cast<TcxCustomEditProperties*>(S);
    BeginUpdate();
    try {
        SetAutoSelect(S->FAutoSelect);
        FButtons->Assign(S->FButtons.get());
        SetButtonsViewStyle(S->FButtonsViewStyle);
        FBeepOnError = S->FBeepOnError;
        FClearKey = S->FClearKey;
        FClickKey = S->FClickKey;
        SetUseLeftAlignmentOnEditing(S->FUseLeftAlignmentOnEditing);
        // Only the pointer is shared; neither object owns the provider.
        FDefaultValuesProvider = S->FDefaultValuesProvider;
        // Takes the source's published view, so an unassigned Horz arrives unassigned but holding
        // the source's default. Example: the provider default is taRightJustify, so the copy gets
        // FHorz taRightJustify with the flag clear.
        BaseSetAlignment(Src->Alignment());
        // Clearing each flag first, then setting through the setter only when the source assigned
        // it, makes the flags mirror the source. A value the source left unassigned is not copied.
        FAssignedValues->SetMaxValue(false);
        if (S->FAssignedValues->MaxValue()) SetMaxValue(Src->GetMaxValue());
        FAssignedValues->SetMinValue(false);
        if (S->FAssignedValues->MinValue()) SetMinValue(Src->GetMinValue());
        FAssignedValues->SetReadOnly(false);
        if (S->FAssignedValues->ReadOnly()) SetReadOnly(S->FReadOnly);
        FImmediatePost = S->FImmediatePost;
        SetTransparent(S->FTransparent);
        FInplaceEditKeysEnabled = S->FInplaceEditKeysEnabled;
        FValidateOnEnter = S->FValidateOnEnter;
        OnButtonClick = S->OnButtonClick;
        OnChange = S->OnChange;
        OnEditValueChanged = S->OnEditValueChanged;
        OnValidate = S->OnValidate;
    } catch (...) {
        // Keeps the update count balanced when a setter throws; pending changes are still reported
        // before the rethrow.
        EndUpdate(true);
        throw;
    }
    EndUpdate(true);
}

void TcxCustomEditProperties::BeginUpdate() {
    // Only the outermost BeginUpdate forgets a change left pending, for example by
    // EndUpdate(false) or while locked.
    if (FUpdateCount == 0) FChangedOccurred = false;
    ++FUpdateCount;
}

void TcxCustomEditProperties::EndUpdate(bool AInvokeChanged) {
    // An unmatched EndUpdate is ignored, so the count never goes negative.
    if (FUpdateCount == 0) return;
    // Example: Begin, Begin, SetAutoSelect(false) records a change; the first End leaves the count
    // at 1 and stays silent; the second brings it to 0 and calls Changed once.
    if (--FUpdateCount == 0 && AInvokeChanged && FChangedOccurred) Changed();
}

bool TcxCustomEditProperties::IsOwnerDestroying() const {
    const auto* Component = dynamic_cast<const pc::TComponent*>(GetOwner());
    return Component && (Component->ComponentState() & pc::csDestroying) != 0;
}

void TcxCustomEditProperties::Changed() {
    // When locked, the change stays recorded; unlocking does not report it.
    if (FChangedLocked || FUpdateCount != 0 || IsOwnerDestroying()) {
        FChangedOccurred = true;
        return;
    }
    if (!OnPropertiesChanged) return;
    // An editor's change handlers, told as it shows its value in the changed properties, may free
    // the editor and these, its own properties, with it.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // IsChanging answers true during the callback; nested Changed calls from inside it raise the
    // count further.
    ++FChangedCount;
    try {
        OnPropertiesChanged(this);
    } catch (...) {
        // Link->Ref is checked before touching the counter: once the handler has freed this
        // object, the destructor's cxClearObjectLinks has cleared it.
        if (Link->Ref) --FChangedCount;
        throw;
    }
    if (Link->Ref) --FChangedCount;
}

bool TcxCustomEditProperties::CanModify() {
    // A ReadOnly assigned false wins outright, even when the provider forbids editing.
    if (FAssignedValues->ReadOnly() && !FReadOnly) return true;
    if (GetReadOnly()) return false;
    if (!FDefaultValuesProvider) return true;
    return FDefaultValuesProvider->IsDataModifiable() && FDefaultValuesProvider->AllowsEditing();
}

bool TcxCustomEditProperties::IsDisplayFormatDefined() {
    if ((GetDisplayFormatOptions() & dfoSupports) == 0) return false;
    // Needs the unfocused edit value to be text (source 1) and the focused one not to be. The base
    // answers 0 for both, so it always returns false here.
    if (GetEditValueSource(true) == 1 || GetEditValueSource(false) != 1) return false;
    if (!FDefaultValuesProvider) return false;
    return FDefaultValuesProvider->IsDisplayFormatDefined(
        (GetDisplayFormatOptions() & dfoNoCurrencyValue) == 0);
}

void TcxCustomEditProperties::SetIDefaultValuesProvider(IcxEditDefaultValuesProvider* Value) {
    FDefaultValuesProvider = Value;
    // Notifies only when the owner is a TcxContainer; other owners take the new provider silently.
    if (dynamic_cast<TcxContainer*>(GetOwner())) Changed();
}

TcxEditAlignment& TcxCustomEditProperties::Alignment() {
    // The handler is detached while the view is rebuilt, so copying and filling the default
    // neither write back into FAlignment nor call Changed.
    FPublishedAlignment.OnChanged = nullptr;
    FPublishedAlignment.Assign(&FAlignment);
    if (!FPublishedAlignment.IsHorzAssigned()) {
        const TAlignment Default = GetDefaultHorzAlignment();
        FPublishedAlignment.SetHorz(Default);
        // Reading the default does not make it assigned.
        FPublishedAlignment.Reset();
    }
    // Reattached so that what the caller sets through the returned reference flows back; each call
    // rebuilds the view from FAlignment.
    FPublishedAlignment.OnChanged = [this](pc::TObject*) { AlignmentChangedHandler(); };
    return FPublishedAlignment;
}

void TcxCustomEditProperties::AlignmentChangedHandler() {
    // Copies the published Horz value even when unassigned, so FAlignment holds the default that
    // was last shown.
    FAlignment.Assign(&FPublishedAlignment);
    Changed();
}

void TcxCustomEditProperties::BaseSetAlignment(const TcxEditAlignment& Value) {
    FAlignment.Assign(&Value);
    Changed();
}

void TcxCustomEditProperties::SetAutoSelect(bool Value) {
    if (FAutoSelect == Value) return;
    FAutoSelect = Value;
    Changed();
}

void TcxCustomEditProperties::SetButtonsViewStyle(TcxEditButtonsViewStyle Value) {
    if (FButtonsViewStyle == Value) return;
    FButtonsViewStyle = Value;
    Changed();
}

void TcxCustomEditProperties::SetMaxValue(double Value) {
    // Example: MaxValue unassigned and FMaxValue 0; SetMaxValue(0) still assigns it. The flag's
    // own Changed and this one report as a single change through the update.
    if (FAssignedValues->MaxValue() && FMaxValue == Value) return;
    BeginUpdate();
    FAssignedValues->SetMaxValue(true);
    FMaxValue = Value;
    Changed();
    EndUpdate(true);
}

void TcxCustomEditProperties::SetMinValue(double Value) {
    if (FAssignedValues->MinValue() && FMinValue == Value) return;
    BeginUpdate();
    FAssignedValues->SetMinValue(true);
    FMinValue = Value;
    Changed();
    EndUpdate(true);
}

void TcxCustomEditProperties::SetReadOnly(bool Value) {
    if (FAssignedValues->ReadOnly() && FReadOnly == Value) return;
    BeginUpdate();
    FAssignedValues->SetReadOnly(true);
    FReadOnly = Value;
    Changed();
    EndUpdate(true);
}

void TcxCustomEditProperties::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    Changed();
}

void TcxCustomEditProperties::SetUseLeftAlignmentOnEditing(bool Value) {
    if (FUseLeftAlignmentOnEditing == Value) return;
    FUseLeftAlignmentOnEditing = Value;
    Changed();
}

void TcxCustomEditProperties::DefineEditPublishedProperties(pc::TFiler& Filer) {
    // Uses the published view, so Horz is written only while assigned.
    Filer.DefineNested("Alignment", Alignment());
    Filer.DefineNested("AssignedValues", AssignedValues());
    Filer.DefineBoolean(
        "AutoSelect", FAutoSelect, [this](bool Value) { SetAutoSelect(Value); }, !FAutoSelect);
    Filer.DefineBoolean(
        "BeepOnError", FBeepOnError, [this](bool Value) { SetBeepOnError(Value); }, FBeepOnError);
    Filer.DefineInteger(
        "ClearKey", FClearKey,
        [this](std::int32_t Value) { SetClearKey(static_cast<platform::forms::TShortCut>(Value)); },
        FClearKey != 0);
    // Read whatever the editor; written only by those that publish it.
    Filer.DefineBoolean(
        "ImmediatePost", FImmediatePost, [this](bool Value) { SetImmediatePost(Value); },
        FImmediatePost && PublishesProperty("ImmediatePost"));
    // Written whenever the flag is set, a false value included, so an explicit false survives
    // reloading.
    Filer.DefineBoolean(
        "ReadOnly", FReadOnly, [this](bool Value) { SetReadOnly(Value); }, IsReadOnlyStored());
    Filer.DefineBoolean(
        "UseLeftAlignmentOnEditing", FUseLeftAlignmentOnEditing,
        [this](bool Value) { SetUseLeftAlignmentOnEditing(Value); },
        IsUseLeftAlignmentOnEditingStored());
    Filer.DefineBoolean(
        "ValidateOnEnter", FValidateOnEnter, [this](bool Value) { SetValidateOnEnter(Value); },
        IsValidateOnEnterStored());
}

bool TcxCustomEditProperties::PublishesProperty(const std::string&) const {
    return false;
}

TAlignment TcxCustomEditProperties::GetDefaultHorzAlignment() {
    if (FDefaultValuesProvider) return FDefaultValuesProvider->DefaultAlignment();
    // Not the alignment last held: one no longer assigned is not saved either, so a reloaded copy
    // would show another.
    return platform::forms::taLeftJustify;
}

double TcxCustomEditProperties::GetMaxValue() {
    // An assigned limit wins; otherwise the provider's default, otherwise 0.
    if (FAssignedValues->MaxValue()) return FMaxValue;
    return FDefaultValuesProvider ? FDefaultValuesProvider->DefaultMaxValue() : 0.0;
}

double TcxCustomEditProperties::GetMinValue() {
    if (FAssignedValues->MinValue()) return FMinValue;
    return FDefaultValuesProvider ? FDefaultValuesProvider->DefaultMinValue() : 0.0;
}

bool TcxCustomEditProperties::GetReadOnly() {
    if (FAssignedValues->ReadOnly()) return FReadOnly;
    // No provider means not read-only.
    return FDefaultValuesProvider && FDefaultValuesProvider->DefaultReadOnly();
}

void TcxCustomEditProperties::GetValidateErrorText(int, std::string& Text) {
    // The error kind is ignored; every kind gets the same resource string.
    Text = toolkit::base::cxGetResourceString(cxSEditValidateErrorText);
}

bool TcxCustomEditProperties::IsDisplayFormatInUse(bool AEditing) {
    const unsigned Options = GetDisplayFormatOptions();
    // Never while editing. A clear dfoNoCurrencyValue bit passes true to the provider.
    if (AEditing || (Options & dfoSupports) == 0 || !FDefaultValuesProvider) return false;
    return FDefaultValuesProvider->IsDisplayFormatDefined((Options & dfoNoCurrencyValue) == 0);
}

TcxContainerStyleClass TcxCustomEditProperties::GetStyleClass() const {
    return cxEditStyleClass();
}

bool TcxCustomEditProperties::CompareDisplayValues(const Variant& AEditValue1,
                                                   const Variant& AEditValue2) {
    Variant Display1, Display2;
    // Both values are prepared as unfocused; the base copies them unchanged, so this is an exact
    // variant comparison.
    PrepareDisplayValue(AEditValue1, Display1, false);
    PrepareDisplayValue(AEditValue2, Display2, false);
    return VarEqualsExact(Display1, Display2);
}

std::unique_ptr<TcxCustomEditProperties> TcxCustomEditProperties::CreatePreviewProperties() const {
    // Goes through ClassType so a descendant previews its own class.
    return ClassType().CreateProperties(nullptr);
}

std::string TcxCustomEditProperties::GetDisplayText(const Variant&, bool) {
    return {};
}

unsigned TcxCustomEditProperties::GetSupportedOperations() const {
    // Hot tracking is offered only when at least one button exists.
    return FButtons->Count() > 0 ? esoHotTrack : 0;
}

bool TcxCustomEditProperties::IsActivationKey(char) const {
    return false;
}

bool TcxCustomEditProperties::IsEditValueValid(Variant&, bool) {
    return true;
}

void TcxCustomEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                  bool) {
    DisplayValue = AEditValue;
}

void TcxCustomEditProperties::RestoreDefaults() {
    // The alignment speaks for itself; the cleared flags then report once, and only when
    // one of them was set.
    FAlignment.Reset();
    Changed();
    BeginUpdate();
    FAssignedValues->RestoreDefaults();
    EndUpdate(true);
}

void TcxCustomEditProperties::ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText,
                                                   bool& Error, IcxEditValidation* AEdit) {
    if (!CanValidate()) return;
    // A message the caller already supplied is kept.
    if (ErrorText.empty()) GetValidateErrorText(0, ErrorText);
    bool DisplayValueChanged = false;
    // The changed flag DoValidate reports is not passed back to the caller.
    DoValidate(DisplayValue, ErrorText, DisplayValueChanged, AEdit, Error);
}

int TcxCustomEditProperties::GetEditValueSource(bool) const {
    return 0;
}

void TcxCustomEditProperties::DoValidate(Variant& DisplayValue, std::string& ErrorText,
                                         bool& DisplayValueChanged, IcxEditValidation* AEdit,
                                         bool& Error) {
    DisplayValueChanged = false;
    // Without a handler, Error and the value are left as they came.
    if (!AEdit || !AEdit->HasValidateHandlers()) return;
    const Variant Previous = DisplayValue;
    AEdit->DoOnValidate(DisplayValue, ErrorText, Error);
    if (!Error) return;
    // Example: the value was "12" and the handler sets Error. If it changed the value to "0", that
    // is kept; if it left "12", the editor's current display text replaces it.
    DisplayValueChanged = DisplayText(DisplayValue) != DisplayText(Previous);
    if (!DisplayValueChanged) DisplayValue = Variant::String(AEdit->GetValidationDisplayText());
}

std::unique_ptr<TcxCustomEditViewData>
TcxCustomEditProperties::CreateViewData(TcxCustomEditStyle& AStyle, bool AIsInplace) {
    // The base layout data for this class's editors, built from the style in force.
    return std::make_unique<TcxCustomEditViewData>(*this, AStyle, AIsInplace);
}

std::function<std::unique_ptr<TcxCustomEditViewInfo>()>
TcxCustomEditProperties::GetViewInfoClass() const {
    return [] { return std::make_unique<TcxCustomEditViewInfo>(); };
}

const pc::TComponentClass& TcxCustomEditProperties::GetContainerClass() const {
    // The editor class these properties configure in the base.
    return TcxCustomEdit::ClassRef();
}

} // namespace toolkit::edit
