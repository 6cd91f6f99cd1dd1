/*
 * Holds the masked edit's settings and answers display and validation for it through a mode it
 * keeps for itself. Each setter stores its value and calls Changed, which drops that mode, so
 * DisplayMode builds a fresh one from the current kind, mask and case setting the next time a
 * value is shown or checked. A mode is created without an edit and reads the properties through
 * FModeSite. Streaming defines the mask language before the mask, so the mask is compiled in the
 * language just read.
 */
#include "toolkit/edit/cx_mask_edit_properties.h"

#include "toolkit/edit/cx_mask_edit.h"
#include "toolkit/edit/cx_mask_edit_modes.h"
#include "toolkit/edit/editor_strings.h"

#include "toolkit/base/object_links.h"
#include "toolkit/base/resource_strings.h"

#include "platform/core/filer.h"

#include <array>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;

bool cxIsBlankMask(const std::string& Mask) {
    for (char C : Mask)
        if (C != ' ' && C != '\0' && C != '\t' && C != '\n' && C != '\f' && C != '\r') return false;
    return true;
}

// Only trailing spaces are cut, whatever blank character the mask uses: a masked result "12-3  "
// becomes "12-3".
std::string cxTrimMaskBlanks(TcxMaskEditCustomMode& Mode, const std::string& Text,
                             bool TextHasLiterals) {
    std::string Result;
    Mode.GetMaskedText(Text, TextHasLiterals, Result);
    while (!Result.empty() && Result.back() == ' ')
        Result.pop_back();
    return Result;
}

// ---- TcxCustomMaskEditProperties ----

const TcxCustomEditPropertiesClass& TcxCustomMaskEditProperties::ClassRef() {
    static const TcxCustomEditPropertiesClass Class(
        "TcxCustomMaskEditProperties", &TcxCustomTextEditProperties::ClassRef(),
        pc::ConstructorOf<TcxCustomMaskEditProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

TcxCustomMaskEditProperties::TcxCustomMaskEditProperties(pc::TPersistent* AOwner)
    : TcxCustomTextEditProperties(AOwner) {}

TcxCustomMaskEditProperties::~TcxCustomMaskEditProperties() = default;

void TcxCustomMaskEditProperties::Assign(const pc::TPersistent* Source) {
    // A source of another properties class gives only the text edit's values.
    const auto* S = dynamic_cast<const TcxCustomMaskEditProperties*>(Source);
    if (!S) {
        TcxCustomTextEditProperties::Assign(Source);
        return;
    }
    WithinUpdate([&] {
        TcxCustomTextEditProperties::Assign(Source);
        // The kind is set before the mask because SetEditMask compiles the new mask in FMaskKind's
        // language; the other order would compile the source's mask in this object's old language.
        SetMaskKind(S->FMaskKind);
        SetEditMask(S->FEditMask);
        SetCaseInsensitive(S->FCaseInsensitive);
        SetIgnoreMaskBlank(S->FIgnoreMaskBlank);
        SetAlwaysShowBlanksAndLiterals(S->FAlwaysShowBlanksAndLiterals);
    });
}

void TcxCustomMaskEditProperties::SetAlwaysShowBlanksAndLiterals(bool Value) {
    if (FAlwaysShowBlanksAndLiterals == Value) return;
    FAlwaysShowBlanksAndLiterals = Value;
    Changed();
}

void TcxCustomMaskEditProperties::SetCaseInsensitive(bool Value) {
    // Upper and lower case leave no case to tell apart.
    FCaseInsensitive = Value || CharCase() != pf::ecNormal;
    // Changed runs even when the value stays the same.
    Changed();
}

void TcxCustomMaskEditProperties::SetCharCase(TEditCharCase Value) {
    BeginUpdate();
    // The pair groups the char-case change and the forced CaseInsensitive into one change. If
    // either throws, EndUpdate still runs before the exception goes on.
    try {
        TcxCustomTextEditProperties::SetCharCase(Value);
        // Going back to ecNormal leaves CaseInsensitive as it is.
        if (Value != pf::ecNormal) SetCaseInsensitive(true);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TcxCustomMaskEditProperties::EditMask() const {
    // Only the standard kind falls back to the provider; a regular-expression kind returns its
    // stored mask even when blank. Without a provider the result is empty.
    if (FMaskKind != emkStandard || !cxIsBlankMask(FEditMask)) return FEditMask;
    if (IcxEditDefaultValuesProvider* Provider = DefaultValuesProvider())
        return Provider->DefaultEditMask();
    return {};
}

void TcxCustomMaskEditProperties::SetEditMask(const std::string& Value) {
    // This compares with the effective mask, not the stored one. With a blank stored mask and a
    // provider mask "000", setting "000" stores it without a change, because nothing shown
    // differs.
    if (Value == EditMask()) {
        FEditMask = Value;
        return;
    }
    // Compiled first: an invalid mask raises here and is not stored.
    cxCreateMaskEditMode(FMaskKind, nullptr, &FModeSite)->SetMask(Value);
    FEditMask = Value;
    Changed();
}

void TcxCustomMaskEditProperties::SetIgnoreMaskBlank(bool Value) {
    if (FIgnoreMaskBlank == Value) return;
    FIgnoreMaskBlank = Value;
    Changed();
}

void TcxCustomMaskEditProperties::SetMaskKind(TcxEditMaskKind Value) {
    if (FMaskKind == Value) return;
    FMaskKind = Value;
    Changed();
}

bool TcxCustomMaskEditProperties::IsMasked() const {
    return !cxIsBlankMask(EditMask());
}

void TcxCustomMaskEditProperties::Changed() {
    // The cached mode read CaseInsensitive when its mask was set, so keeping it would keep old
    // settings; DisplayMode rebuilds it on next use.
    FDisplayMode.reset();
    TcxCustomTextEditProperties::Changed();
}

unsigned TcxCustomMaskEditProperties::GetDisplayFormatOptions() const {
    return IsMasked() ? 0 : TcxCustomTextEditProperties::GetDisplayFormatOptions();
}

const pc::TComponentClass& TcxCustomMaskEditProperties::GetContainerClass() const {
    return TcxMaskEdit::ClassRef();
}

bool TcxCustomMaskEditProperties::IsEditValueValid(Variant& EditValue, bool AEditFocused) {
    // With a mask, any edit value passes here; the mask is checked in ValidateDisplayValue.
    return IsMasked() || TcxCustomTextEditProperties::IsEditValueValid(EditValue, AEditFocused);
}

void TcxCustomMaskEditProperties::MaxLengthChanged() {
    // A call made while FMaxLengthSetting is set, as one arriving during the update below, takes
    // the text edit's handling.
    if (!IsMasked() || FMaxLengthSetting) {
        TcxCustomTextEditProperties::MaxLengthChanged();
        return;
    }
    // The mask decides the length. The editors hear of it once, also when the length was 0
    // already (a length taken from the default-values provider is overridden).
    FMaxLengthSetting = true;
    // The editors' change handlers, told as the update ends, may free the repository item these
    // properties belong to.
    auto Link = toolkit::base::cxAddObjectLink(this);
    BeginUpdate();
    try {
        SetMaxLength(0);
        TcxCustomTextEditProperties::MaxLengthChanged();
    } catch (...) {
        // Once the link's Ref is cleared these properties are gone, so neither EndUpdate nor the
        // flag is touched.
        if (Link->Ref) EndUpdate();
        if (Link->Ref) FMaxLengthSetting = false;
        throw;
    }
    EndUpdate();
    if (Link->Ref) FMaxLengthSetting = false;
}

bool TcxCustomMaskEditProperties::UseLookupData() const {
    return !IsMasked() && TcxCustomTextEditProperties::UseLookupData();
}

TcxMaskEditCustomMode& TcxCustomMaskEditProperties::DisplayMode() {
    const std::string Mask = EditMask();
    // A new mode is built when none exists or when the kind or effective mask differs from the one
    // it was compiled with.
    if (!FDisplayMode || FDisplayMode->GetMaskKind() != FMaskKind || FDisplayMode->Mask() != Mask) {
        FDisplayMode = cxCreateMaskEditMode(FMaskKind, nullptr, &FModeSite);
        FDisplayMode->SetMask(Mask);
    }
    return *FDisplayMode;
}

void TcxCustomMaskEditProperties::PrepareDisplayValue(const Variant& AEditValue,
                                                      Variant& DisplayValue, bool AEditFocused) {
    if (!IsMasked() || (!AEditFocused && IsDisplayFormatDefined())) {
        TcxCustomTextEditProperties::PrepareDisplayValue(AEditValue, DisplayValue, AEditFocused);
        return;
    }
    const std::string Text =
        AEditValue.IsNull() || AEditValue.IsEmpty() ? std::string() : AEditValue.AsString();
    TcxMaskEditCustomMode& Mode = DisplayMode();
    std::string Shown;
    // Only an unfocused standard mask hides its blanks; focused edits and regular-expression kinds
    // show the full formatted text.
    if (!AEditFocused && Mode.GetMaskKind() == emkStandard && !FAlwaysShowBlanksAndLiterals)
        Shown = cxTrimMaskBlanks(Mode, Text, false);
    else
        Shown = Mode.GetFormattedText(Text, false);
    DisplayValue = Variant::String(Shown);
}

void TcxCustomMaskEditProperties::ValidateDisplayValue(Variant& DisplayValue,
                                                       std::string& ErrorText, bool& Error,
                                                       IcxEditValidation* AEdit) {
    // An error already found is kept and the mask is not checked.
    if (IsMasked() && !Error) {
        const std::string Text = DisplayValue.IsNull() || DisplayValue.IsEmpty()
                                     ? std::string()
                                     : DisplayValue.AsString();
        auto* Edit = dynamic_cast<TcxCustomMaskEdit*>(AEdit);
        // A masked edit checks with its own mode, which holds its live state; any other caller, or
        // an edit without a mode, uses the display mode.
        TcxMaskEditCustomMode& Mode = Edit && Edit->Mode() ? *Edit->Mode() : DisplayMode();
        Error = !Mode.IsFullValidText(Text);
        if (Error) ErrorText = toolkit::base::cxGetResourceString(scxMaskEditInvalidEditValue);
    }
    TcxCustomTextEditProperties::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

// ---- TcxMaskEditProperties ----

const TcxCustomEditPropertiesClass& TcxMaskEditProperties::ClassRef() {
    static const TcxCustomEditPropertiesClass Class(
        "TcxMaskEditProperties", &TcxCustomMaskEditProperties::ClassRef(),
        pc::ConstructorOf<TcxMaskEditProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

void TcxCustomMaskEditProperties::DefineMaskPublishedProperties(pc::TFiler& Filer) {
    // The names are picked by the enum's value through the cast below, so their order must follow
    // TcxEditMaskKind.
    static constexpr std::array<const char*, 3> MaskKindNames{"emkStandard", "emkRegExpr",
                                                              "emkRegExprEx"};
    // The last argument of each definition holds exactly when the value differs from the field's
    // default: false for AlwaysShowBlanksAndLiterals and IgnoreMaskBlank, true for
    // CaseInsensitive, standard for MaskKind.
    Filer.DefineBoolean(
        "AlwaysShowBlanksAndLiterals", AlwaysShowBlanksAndLiterals(),
        [this](bool Value) { SetAlwaysShowBlanksAndLiterals(Value); },
        AlwaysShowBlanksAndLiterals());
    Filer.DefineBoolean(
        "CaseInsensitive", CaseInsensitive(), [this](bool Value) { SetCaseInsensitive(Value); },
        !CaseInsensitive());
    Filer.DefineBoolean(
        "IgnoreMaskBlank", IgnoreMaskBlank(), [this](bool Value) { SetIgnoreMaskBlank(Value); },
        IgnoreMaskBlank());
    Filer.DefineEnum(
        "MaskKind", MaskKind(), MaskKindNames,
        [this](int Value) { SetMaskKind(static_cast<TcxEditMaskKind>(Value)); },
        MaskKind() != emkStandard);
    Filer.DefineString(
        "EditMask", StoredEditMask(), [this](const std::string& Value) { SetEditMask(Value); },
        true);
}

bool TcxCustomMaskEditProperties::IsMaskPublishedProperty(const std::string& Name) {
    // MaxLength counts here although DefineMaskPublishedProperties does not define it.
    return Name == "AlwaysShowBlanksAndLiterals" || Name == "CaseInsensitive" ||
           Name == "EditMask" || Name == "IgnoreMaskBlank" || Name == "MaskKind" ||
           Name == "MaxLength";
}

void TcxMaskEditProperties::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxCustomMaskEditProperties::DefinePublishedProperties(Filer);
    DefineMaskPublishedProperties(Filer);
}

bool TcxMaskEditProperties::PublishesProperty(const std::string& Name) const {
    return IsMaskPublishedProperty(Name) || TcxCustomMaskEditProperties::PublishesProperty(Name);
}

} // namespace toolkit::edit
