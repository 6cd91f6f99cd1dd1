/*
 * Implements the property set of a text editor: its settings, how they are streamed, and how an
 * edit value becomes the text the editor shows. TcxTextEditPropertiesValues holds flags saying
 * whether the display format, edit format and maximum length were assigned explicitly. The
 * properties read those flags to choose between their own field, a default-values provider and a
 * class default. Setters store a changed value and then call Changed or MaxLengthChanged, and
 * groups of setters are bracketed by BeginUpdate/EndUpdate. Edit values pass through
 * IsEditValueValid, PrepareDisplayValue and FormatNumericDisplayValue, and
 * DisplayValueToDisplayText then masks or recases the result for GetDisplayText.
 */
#include "toolkit/edit/cx_text_edit_properties.h"

#include "toolkit/edit/cx_text_edit.h"
#include "toolkit/edit/cx_text_edit_view.h"
#include "toolkit/edit/editor_strings.h"
#include "toolkit/edit/regional_separators.h"

#include "platform/core/date_time.h"
#include "platform/core/filer.h"
#include "platform/core/float_format.h"
#include "platform/core/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;

// ---- TcxTextEditPropertiesValues ----

TcxTextEditPropertiesValues::TcxTextEditPropertiesValues(TcxCustomTextEditProperties* AProperties)
    : TcxCustomEditPropertiesValues(AProperties) {}

// The constructor only accepts a TcxCustomTextEditProperties, so the object behind Properties() is
// always one and the static downcast holds.
TcxCustomTextEditProperties& TcxTextEditPropertiesValues::Owner() const {
    return static_cast<TcxCustomTextEditProperties&>(*Properties());
}

// The base flags are copied from any source, but the three text flags only when the source is also
// a text-edit values object; the update bracket groups the notifications of up to three setters.
void TcxTextEditPropertiesValues::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxTextEditPropertiesValues*>(Source);
    Owner().BeginUpdate();
    TcxCustomEditPropertiesValues::Assign(Source);
    if (S) {
        SetDisplayFormat(S->FDisplayFormat);
        SetEditFormat(S->FEditFormat);
        SetMaxLength(S->FMaxLength);
    }
    Owner().EndUpdate();
}

// Each setter returns early when the flag is already false, so only the flags that were set
// produce a notification.
void TcxTextEditPropertiesValues::RestoreDefaults() {
    Owner().BeginUpdate();
    TcxCustomEditPropertiesValues::RestoreDefaults();
    SetDisplayFormat(false);
    SetEditFormat(false);
    SetMaxLength(false);
    Owner().EndUpdate();
}

// Changing the flag changes which format string the owner reports (its own or a default), so the
// owner is told it changed.
void TcxTextEditPropertiesValues::SetDisplayFormat(bool Value) {
    if (FDisplayFormat == Value) return;
    FDisplayFormat = Value;
    Owner().Changed();
}

void TcxTextEditPropertiesValues::SetEditFormat(bool Value) {
    if (FEditFormat == Value) return;
    FEditFormat = Value;
    Owner().Changed();
}

// Unlike the format flags, this one notifies through MaxLengthChanged, since it switches the owner
// between its own limit and the default limit.
void TcxTextEditPropertiesValues::SetMaxLength(bool Value) {
    if (FMaxLength == Value) return;
    FMaxLength = Value;
    Owner().MaxLengthChanged();
}

// Stored only when the flag says something the DisplayFormat string cannot, which is an assigned
// but empty format: DefineFormatProperties never writes an empty string. For example, an assigned
// "" stores this flag as true, while an assigned "0.00" is written as the string and this returns
// false.
bool TcxTextEditPropertiesValues::IsDisplayFormatStored() const {
    return FDisplayFormat && Owner().DisplayFormat().empty() &&
           Owner().PublishesProperty("DisplayFormat");
}

bool TcxTextEditPropertiesValues::IsEditFormatStored() const {
    return FEditFormat && Owner().EditFormat().empty() && Owner().PublishesProperty("EditFormat");
}

// Each property is read back through its setter, so loading raises the same notifications as
// assigning the property in code.
void TcxTextEditPropertiesValues::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxCustomEditPropertiesValues::DefinePublishedProperties(Filer);
    Filer.DefineBoolean(
        "DisplayFormat", FDisplayFormat, [this](bool Value) { SetDisplayFormat(Value); },
        IsDisplayFormatStored());
    Filer.DefineBoolean(
        "EditFormat", FEditFormat, [this](bool Value) { SetEditFormat(Value); },
        IsEditFormatStored());
    // A limit assigned as 0 has no value property to carry it.
    Filer.DefineBoolean(
        "MaxLength", FMaxLength, [this](bool Value) { SetMaxLength(Value); },
        FMaxLength && Owner().MaxLength() == 0 && Owner().PublishesProperty("MaxLength"));
}

// ---- TcxCustomTextEditProperties ----

const TcxCustomEditPropertiesClass& TcxCustomTextEditProperties::ClassRef() {
    // Built once, on the first call, as a function-local static; it links to the base class record
    // and registers a constructor that takes the owning persistent.
    static const TcxCustomEditPropertiesClass Class(
        "TcxCustomTextEditProperties", &TcxCustomEditProperties::ClassRef(),
        pc::ConstructorOf<TcxCustomTextEditProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

TcxCustomTextEditProperties::TcxCustomTextEditProperties(pc::TPersistent* AOwner)
    : TcxCustomEditProperties(AOwner) {
    // Any change to the lookup list, including a sort or an Assign, ends in Changed on the
    // properties.
    FLookupItems.OnChange = [this](pc::TObject*) { LookupItemsChanged(); };
    RecreateOwnedParts();
}

TcxCustomTextEditProperties::~TcxCustomTextEditProperties() = default;

// Overrides the base factory so that the assigned-values object is a TcxTextEditPropertiesValues,
// which the downcast in AssignedValues depends on.
std::unique_ptr<TcxCustomEditPropertiesValues> TcxCustomTextEditProperties::CreateAssignedValues() {
    return std::make_unique<TcxTextEditPropertiesValues>(this);
}

TcxTextEditPropertiesValues& TcxCustomTextEditProperties::AssignedValues() const {
    return static_cast<TcxTextEditPropertiesValues&>(TcxCustomEditProperties::AssignedValues());
}

// A source that is not text-edit properties gets only the base copy. Otherwise every setter runs
// inside one update, and the catch block makes sure that EndUpdate still runs if a setter throws,
// so the update count stays balanced.
void TcxCustomTextEditProperties::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxCustomTextEditProperties*>(Source);
    if (!S) {
        TcxCustomEditProperties::Assign(Source);
        return;
    }
    auto* Src = const_cast<TcxCustomTextEditProperties*>(S);
    BeginUpdate();
    try {
        TcxCustomEditProperties::Assign(Source);
        SetCharCase(S->FCharCase);
        SetEchoMode(S->FEchoMode);
        SetShowFixedListSelection(S->FShowFixedListSelection);
        SetTextNotEditable(S->FTextNotEditable);
        SetHideSelection(S->FHideSelection);
        // Copied directly with no notification, as is FValidChars below.
        FImmediateUpdateText = S->FImmediateUpdateText;
        SetIncrementalSearch(S->FIncrementalSearch);
        SetExactTextLookup(S->FExactTextLookup);
        FValidChars = S->FValidChars;
        // Unsorted first, so the source's order arrives before its sorting does.
        SetLookupItemsSorted(false);
        SetLookupItems(S->FLookupItems);
        SetLookupItemsSorted(S->LookupItemsSorted());
        // The flag is cleared first and the setter runs only if the source had the value assigned,
        // because the setter sets the flag again. The target's flag therefore ends up equal to the
        // source's, and an unassigned source leaves the target reporting defaults.
        AssignedValues().SetDisplayFormat(false);
        if (S->AssignedValues().DisplayFormat()) SetDisplayFormat(Src->FDisplayFormat);
        AssignedValues().SetEditFormat(false);
        if (S->AssignedValues().EditFormat()) SetEditFormat(S->FEditFormat);
        AssignedValues().SetMaxLength(false);
        if (S->AssignedValues().MaxLength()) SetMaxLength(S->FMaxLength);
        SetOEMConvert(S->FOEMConvert);
        SetImeMode(S->FImeMode);
        SetImeName(S->FImeName);
        SetPasswordChar(S->FPasswordChar);
        SetUseDisplayFormatWhenEditing(S->FUseDisplayFormatWhenEditing);
        OnNewLookupDisplayText = S->OnNewLookupDisplayText;
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Brackets the base handling so that the notifications it produces are grouped into one update.
void TcxCustomTextEditProperties::AlignmentChangedHandler() {
    BeginUpdate();
    TcxCustomEditProperties::AlignmentChangedHandler();
    EndUpdate();
}

void TcxCustomTextEditProperties::BaseSetAlignment(const TcxEditAlignment& Value) {
    BeginUpdate();
    TcxCustomEditProperties::BaseSetAlignment(Value);
    EndUpdate();
}

// ---- setters ----

namespace {

// Returns whether the field actually changed, so each setter notifies only on a real change; T
// needs operator==.
template <class T> bool Store(T& Field, const T& Value) {
    if (Field == Value) return false;
    Field = Value;
    return true;
}

} // namespace

void TcxCustomTextEditProperties::SetCharCase(TEditCharCase Value) {
    if (Store(FCharCase, Value)) Changed();
}

void TcxCustomTextEditProperties::SetEchoMode(TcxEditEchoMode Value) {
    if (Store(FEchoMode, Value)) Changed();
}

void TcxCustomTextEditProperties::SetExactTextLookup(bool Value) {
    if (Store(FExactTextLookup, Value)) Changed();
}

void TcxCustomTextEditProperties::SetHideSelection(bool Value) {
    if (Store(FHideSelection, Value)) Changed();
}

void TcxCustomTextEditProperties::SetImeMode(TImeMode Value) {
    if (Store(FImeMode, Value)) Changed();
}

void TcxCustomTextEditProperties::SetImeName(const std::string& Value) {
    if (Store(FImeName, Value)) Changed();
}

void TcxCustomTextEditProperties::SetIncrementalSearch(bool Value) {
    if (Store(FIncrementalSearch, Value)) Changed();
}

void TcxCustomTextEditProperties::SetOEMConvert(bool Value) {
    if (Store(FOEMConvert, Value)) Changed();
}

void TcxCustomTextEditProperties::SetPasswordChar(char Value) {
    if (Store(FPasswordChar, Value)) Changed();
}

void TcxCustomTextEditProperties::SetTextNotEditable(bool Value) {
    if (Store(FTextNotEditable, Value)) Changed();
}

void TcxCustomTextEditProperties::SetUseDisplayFormatWhenEditing(bool Value) {
    if (Store(FUseDisplayFormatWhenEditing, Value)) Changed();
}

// The stored value always changes, but a notification goes out only while the editing style is the
// fixed list, the only style this setting affects.
void TcxCustomTextEditProperties::SetShowFixedListSelection(bool Value) {
    if (!Store(FShowFixedListSelection, Value)) return;
    if (GetEditingStyle() == tesFixedList) Changed();
}

void TcxCustomTextEditProperties::SetLookupItems(const pc::TStringList& Value) {
    // The list reports its own change (in its sorted order while sorted).
    FLookupItems.Assign(Value);
}

void TcxCustomTextEditProperties::SetLookupItemsSorted(bool Value) {
    if (LookupItemsSorted() == Value) return;
    // The list reports only a sort of its items; the setting itself changes the properties too.
    BeginUpdate();
    FLookupItems.SetSorted(Value);
    Changed();
    EndUpdate();
}

// Defined with no writer and with stored set to false, so the flag is read from a stream that has
// it but is never written.
void TcxCustomTextEditProperties::DefineProperties(pc::TFiler& Filer) {
    TcxCustomEditProperties::DefineProperties(Filer);
    Filer.DefineProperty(
        "IsDisplayFormatAssigned",
        [this](pc::TReader& Reader) { AssignedValues().SetDisplayFormat(Reader.ReadBoolean()); },
        nullptr, false);
}

void TcxCustomTextEditProperties::LookupItemsChanged() {
    Changed();
}

// Returns early only when the format is already assigned and equal. When the format is unassigned,
// setting the same string still marks it assigned: with the field "" and the value "", the flag
// becomes true and DisplayFormat returns "" from then on instead of a default.
void TcxCustomTextEditProperties::SetDisplayFormat(const std::string& Value) {
    if (AssignedValues().DisplayFormat() && Value == FDisplayFormat) return;
    BeginUpdate();
    FDisplayFormat = Value;
    AssignedValues().SetDisplayFormat(true);
    Changed();
    EndUpdate();
}

// Resolved in order: an assigned field, then the provider's default if it is non-empty, then the
// class default. An empty provider format counts as none.
std::string TcxCustomTextEditProperties::DisplayFormat() {
    if (AssignedValues().DisplayFormat()) return FDisplayFormat;
    if (DefaultValuesProvider()) {
        std::string Format = DefaultValuesProvider()->DefaultDisplayFormat();
        if (!Format.empty()) return Format;
    }
    return GetDefaultDisplayFormat();
}

// Same rule as SetDisplayFormat: an equal value still marks an unassigned edit format as assigned.
void TcxCustomTextEditProperties::SetEditFormat(const std::string& Value) {
    if (AssignedValues().EditFormat() && Value == FEditFormat) return;
    BeginUpdate();
    FEditFormat = Value;
    AssignedValues().SetEditFormat(true);
    Changed();
    EndUpdate();
}

// When no limit is assigned, the provider's default applies, or 0 when there is no provider.
int TcxCustomTextEditProperties::MaxLength() {
    return AssignedValues().MaxLength() ? FMaxLength : GetDefaultMaxLength();
}

// Negative limits are clamped, so -5 is stored as 0. The first assignment notifies through the
// flag setter, which calls MaxLengthChanged, and later ones call it directly, so each path
// notifies exactly once.
void TcxCustomTextEditProperties::SetMaxLength(int Value) {
    Value = std::max(0, Value);
    if (AssignedValues().MaxLength() && Value == FMaxLength) return;
    FMaxLength = Value;
    if (AssignedValues().MaxLength())
        MaxLengthChanged();
    else
        AssignedValues().SetMaxLength(true);
}

int TcxCustomTextEditProperties::GetDefaultMaxLength() {
    return DefaultValuesProvider() ? DefaultValuesProvider()->DefaultMaxLength() : 0;
}

// Packs the buttons style and editability into one number from 0 to 3. A non-zero buttons style b
// gives b+1; otherwise the result is 1 when the text is not editable and 0 when it is.
int TcxCustomTextEditProperties::GetTextViewStyle() const {
    const int Buttons = ButtonsViewStyle();
    if (Buttons != 0) return Buttons + 1;
    return FTextNotEditable ? 1 : 0;
}

void TcxCustomTextEditProperties::SetTextViewStyle(int Value) {
    // Values outside 0..3 and unchanged values are ignored. Styles 0 and 1 both use normal buttons
    // and differ only in editability, and every non-zero style makes the text not editable. For
    // example, 2 gives bvsButtonsOnly with the text not editable.
    if (Value == GetTextViewStyle() || Value < 0 || Value > 3) return;
    static constexpr TcxEditButtonsViewStyle ButtonStyles[] = {bvsNormal, bvsNormal, bvsButtonsOnly,
                                                               bvsButtonsAutoWidth};
    BeginUpdate();
    SetButtonsViewStyle(ButtonStyles[Value]);
    SetTextNotEditable(Value != 0);
    EndUpdate();
}

// A plain edit searches only when enabled, list styles always search, and a non-editable text
// never does.
bool TcxCustomTextEditProperties::CanIncrementalSearch() {
    const TcxTextEditingStyle Style = GetEditingStyle();
    return (Style == tesEdit && FIncrementalSearch) || Style == tesEditList ||
           Style == tesFixedList;
}

// Only tesNoEdit or tesEdit come from here; the list styles must come from an override.
TcxTextEditingStyle TcxCustomTextEditProperties::GetEditingStyle() const {
    return FTextNotEditable ? tesNoEdit : tesEdit;
}

// The flag is true only for the duration of Changed and is reset on both the normal and the
// exceptional exit.
void TcxCustomTextEditProperties::ChangedForcingRefresh() {
    FForceRefresh = true;
    try {
        Changed();
    } catch (...) {
        FForceRefresh = false;
        throw;
    }
    FForceRefresh = false;
}

// Kind 0 asks about the minimum and any other value about the maximum. When exactly one bound is
// assigned, only that one counts. When both or neither are assigned, both count as defined only if
// max > min: neither assigned with min 0 and max 0 gives false, and bounds of 1 and 10 give true.
bool TcxCustomTextEditProperties::IsValueBoundDefined(int Kind) {
    const bool Min = AssignedValues().MinValue();
    const bool Max = AssignedValues().MaxValue();
    if (Min != Max) return Kind == 0 ? Min : Max;
    return GetMaxValue() > GetMinValue();
}

void TcxCustomTextEditProperties::ValidateValueBounds(Variant& DisplayValue, bool& Error,
                                                      std::string& ErrorText,
                                                      IcxEditValidation* AEdit) {
    // The bounds hold for the value the editor would keep, not for the text that shows it.
    const Variant Value = AEdit ? AEdit->GetValidationEditValue(DisplayValue) : DisplayValue;
    // Values that are neither numeric nor dates pass unchecked. A date is compared as its double.
    if (!Value.IsNumeric() && Value.VarType() != pc::varDate) return;
    const double V = Value.AsDouble();
    if ((IsValueBoundDefined(0) && V < GetMinValue()) ||
        (IsValueBoundDefined(1) && V > GetMaxValue())) {
        // Error is only ever set here and never cleared, so an error found earlier survives a
        // value that is in range.
        Error = true;
        GetValidateErrorText(1, ErrorText);
    }
}

// Kind 1 is the out-of-bounds error raised by ValidateValueBounds; every other kind is left to the
// base class.
void TcxCustomTextEditProperties::GetValidateErrorText(int AErrorKind, std::string& Text) {
    if (AErrorKind == 1) {
        Text = toolkit::base::cxGetResourceString(cxSEditValueOutOfBounds);
        return;
    }
    TcxCustomEditProperties::GetValidateErrorText(AErrorKind, Text);
}

// The default display value is always an empty string, whatever the flag.
void TcxCustomTextEditProperties::GetDefaultDisplayValue(Variant& DisplayValue, bool) {
    DisplayValue = Variant::String({});
}

// A linear, case-insensitive search using AnsiSameText, so it finds items whether or not the list
// is sorted.
bool TcxCustomTextEditProperties::FindLookupItem(const std::string& AText) const {
    for (int I = 0; I < FLookupItems.Count(); ++I)
        if (pc::AnsiSameText(FLookupItems[I], AText)) return true;
    return false;
}

// Priority: an assigned edit format, then the provider's non-empty edit format, then a display
// format, but only when FUseDisplayFormatWhenEditing is set. For example, with the display format
// unassigned, the provider's display format "0.00" and the flag false, Format stays empty.
// IsCurrency and ProviderFormats always come back false from here.
void TcxCustomTextEditProperties::GetEditFormat(bool& IsCurrency, bool& ProviderFormats,
                                                std::string& Format) {
    IsCurrency = ProviderFormats = false;
    Format.clear();
    if (AssignedValues().EditFormat()) {
        Format = FEditFormat;
        return;
    }
    IcxEditDefaultValuesProvider* Provider = DefaultValuesProvider();
    if (Provider && !Provider->DefaultEditFormat().empty()) {
        Format = Provider->DefaultEditFormat();
        return;
    }
    if (!AssignedValues().DisplayFormat()) {
        if (Provider && !Provider->DefaultDisplayFormat().empty()) {
            if (FUseDisplayFormatWhenEditing) Format = Provider->DefaultDisplayFormat();
            return;
        }
        Format = GetDefaultDisplayFormat();
    } else {
        Format = FDisplayFormat;
    }
    if (!FUseDisplayFormatWhenEditing) Format.clear();
}

// ---- values and texts ----

std::string TcxCustomTextEditProperties::ApplyCharCase(const std::string& Text) const {
    // Both cases use the Ansi conversions; ecNormal returns the text unchanged.
    if (FCharCase == pf::ecUpperCase) return pc::AnsiUpperCase(Text);
    if (FCharCase == pf::ecLowerCase) return pc::AnsiLowerCase(Text);
    return Text;
}

// In password mode each byte is replaced and no char case is applied: "abc" with no password
// character set becomes "***".
void TcxCustomTextEditProperties::DisplayValueToDisplayText(std::string& Text) {
    if (FEchoMode == eemPassword)
        Text = std::string(Text.size(), FPasswordChar ? FPasswordChar : '*');
    else
        Text = ApplyCharCase(Text);
}

bool TcxCustomTextEditProperties::IsDisplayValueValid(Variant& DisplayValue, bool) {
    // Null and empty values become empty text, which always passes the lookup check.
    std::string Text =
        DisplayValue.IsNull() || DisplayValue.IsEmpty() ? std::string() : DisplayValue.AsString();
    const TcxTextEditingStyle Style = GetEditingStyle();
    // Text is checked against the lookup items only in the list styles and only when UseLookupData
    // holds.
    if (!Text.empty() && (Style == tesEditList || Style == tesFixedList) && UseLookupData() &&
        !FindLookupItem(Text))
        return false;
    // A valid value is rewritten as a string in the chosen char case, so the caller's variant may
    // change type.
    DisplayValue = Variant::String(ApplyCharCase(Text));
    return true;
}

bool TcxCustomTextEditProperties::IsEditValueValid(Variant& EditValue, bool AEditFocused) {
    // Empty or non-string values are accepted untouched, while strings are validated, and recased,
    // as display values.
    if (EditValue.IsEmpty() || !EditValue.IsStr()) return true;
    return IsDisplayValueValid(EditValue, AEditFocused);
}

void TcxCustomTextEditProperties::PrepareDisplayValue(const Variant& AEditValue,
                                                      Variant& DisplayValue, bool AEditFocused) {
    // Properties without a numeric value just show the value's text.
    if (!HasNumericValue()) {
        if (AEditValue.IsNull() || AEditValue.IsEmpty())
            DisplayValue = Variant::String({});
        else
            DisplayValue = Variant::String(AEditValue.AsString());
        return;
    }
    // For numeric values, null, empty and "" all display as "".
    if (AEditValue.IsNull() || AEditValue.IsEmpty() ||
        (AEditValue.IsStr() && AEditValue.AsString().empty())) {
        DisplayValue = Variant::String({});
        return;
    }
    // Strings and numbers are formatted, and any other variant type raises EConvertError.
    if (!AEditValue.IsStr() && !AEditValue.IsNumeric())
        throw pc::EConvertError(
            toolkit::base::cxGetResourceString(cxSEditNumericValueConvertError));
    DisplayValue = Variant::String(FormatNumericDisplayValue(AEditValue, AEditFocused));
}

namespace {

// A number's plain text, its decimal point the regional one.
std::string NumericPlainText(const Variant& Value) {
    // Floats use the general format with 15 digits. Other non-string types have their '.' replaced
    // with the regional separator.
    if (Value.IsStr()) return Value.AsString();
    if (Value.VarType() == pc::varSingle || Value.VarType() == pc::varDouble)
        return pc::FloatToStrGeneral(Value.AsDouble(), 15);
    std::string Text = Value.AsString();
    std::replace(Text.begin(), Text.end(), '.', CurrentDecimalSeparator());
    return Text;
}

// Text with the regional decimal point as the class library's number text (a '.' point), or
// nothing when it is none.
std::optional<std::string> NumberText(const std::string& Text) {
    const char Separator = CurrentDecimalSeparator();
    // With ',' as the separator, "1.5" is rejected because its '.' would be misread, and "1,5"
    // becomes "1.5". With '.' as the separator nothing is replaced. Text that is only whitespace
    // trims to empty and gives nothing.
    if (Separator != '.' && Text.find('.') != std::string::npos) return std::nullopt;
    std::string T = pc::Trim(Text);
    std::replace(T.begin(), T.end(), Separator, '.');
    if (T.empty()) return std::nullopt;
    return T;
}

std::optional<double> NumberOf(const Variant& Value) {
    // Non-strings convert directly. Strings that fail to parse give nothing instead of throwing.
    if (!Value.IsStr()) return Value.AsDouble();
    const std::optional<std::string> T = NumberText(Value.AsString());
    if (!T) return std::nullopt;
    try {
        return Variant::String(*T).AsDouble();
    } catch (const pc::Exception&) {
        return std::nullopt;
    }
}

} // namespace

// Unfocused editors use the display format, or the plain text when the format is empty; for
// example, the format "0.00" turns 3.14159 into "3.14". Focused editors use the format chosen by
// GetEditFormat. A value that will not parse falls back to the plain text.
std::string TcxCustomTextEditProperties::FormatNumericDisplayValue(const Variant& Value,
                                                                   bool AEditFocused) {
    const std::string Plain = NumericPlainText(Value);
    auto Formatted = [&](const std::string& Format) {
        const std::optional<double> Number = NumberOf(Value);
        return Number ? pc::FormatFloat(Format, *Number) : Plain;
    };
    if (!AEditFocused) {
        const std::string Format = DisplayFormat();
        return Format.empty() ? Plain : Formatted(Format);
    }
    bool IsCurrency = false, ProviderFormats = false;
    std::string Format;
    GetEditFormat(IsCurrency, ProviderFormats, Format);
    if (ProviderFormats) return Plain;
    if (!Format.empty()) return Formatted(Format);
    // Neither the properties nor a provider say how many digits: the class library's 15.
    constexpr int Precision = 15;
    // With no format, text that can be parsed is normalised through BCD to at most 15 significant
    // digits; text that cannot be parsed stays as it is.
    const std::optional<std::string> T = NumberText(Plain);
    if (!T) return Plain;
    std::string General;
    try {
        General = pc::BcdToStrGeneral(pc::StrToBcd(*T), Precision);
    } catch (const pc::EBcdException&) {
        return Plain;
    }
    // Properties that keep a number grouped as it is typed give it grouped to the editor too.
    if (IsNumericTextNormalized(false))
        return cxRegroupNumericText(General, CurrentDecimalSeparator(), CurrentThousandSeparator());
    return General;
}

// The value is copied because IsEditValueValid may rewrite it. Invalid values are still shown:
// dates through DateToStr and everything else through AsString.
Variant TcxCustomTextEditProperties::PrepareValueText(const Variant& AEditValue, bool AFocused) {
    Variant V = AEditValue;
    Variant Result;
    if (IsEditValueValid(V, AFocused))
        PrepareDisplayValue(V, Result, AFocused);
    else if (AEditValue.VarType() == pc::varDate)
        Result = Variant::String(pc::DateToStr(AEditValue.AsDouble()));
    else
        Result = Variant::String(AEditValue.AsString());
    return Result;
}

std::string TcxCustomTextEditProperties::GetDisplayText(const Variant& AEditValue, bool AFullText) {
    return GetDisplayText(AEditValue, AFullText, false);
}

std::string TcxCustomTextEditProperties::GetDisplayText(const Variant& AEditValue, bool,
                                                        bool AIsInplace) {
    std::string Text;
    // When IsDisplayFormatDefined holds, the edit value's own text is used and PrepareValueText is
    // bypassed.
    if (IsDisplayFormatDefined()) {
        Text = AEditValue.IsNull() || AEditValue.IsEmpty() ? std::string() : AEditValue.AsString();
    } else {
        // Inplace text is always prepared as unfocused; otherwise it is prepared as focused unless
        // the conversion depends on focus.
        const bool Focused = !AIsInplace && !IsEditValueConversionDependOnFocused();
        const Variant V = PrepareValueText(AEditValue, Focused);
        Text = V.IsNull() ? std::string() : V.AsString();
    }
    // The masking or recasing is applied on both paths.
    DisplayValueToDisplayText(Text);
    return Text;
}

// Values are equal when their inplace display texts match. In password mode, any two values whose
// texts have the same length compare equal.
bool TcxCustomTextEditProperties::CompareDisplayValues(const Variant& AEditValue1,
                                                       const Variant& AEditValue2) {
    return GetDisplayText(AEditValue1, true, true) == GetDisplayText(AEditValue2, true, true);
}

unsigned TcxCustomTextEditProperties::GetSupportedOperations() const {
    return TcxCustomEditProperties::GetSupportedOperations() | 0x15E;
}

void TcxCustomTextEditProperties::ValidateDisplayValue(Variant& DisplayValue,
                                                       std::string& ErrorText, bool& Error,
                                                       IcxEditValidation* AEdit) {
    // Bounds are checked only for numeric properties that have a bound; base validation runs
    // afterwards in every case.
    if (HasNumericValue() && IsAnyValueBoundDefined())
        ValidateValueBounds(DisplayValue, Error, ErrorText, AEdit);
    TcxCustomEditProperties::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

std::unique_ptr<TcxCustomEditViewData>
TcxCustomTextEditProperties::CreateViewData(TcxCustomEditStyle& AStyle, bool AIsInplace) {
    // The view data keeps a reference to these properties and to the style it is given.
    return std::make_unique<TcxCustomTextEditViewData>(*this, AStyle, AIsInplace);
}

std::function<std::unique_ptr<TcxCustomEditViewInfo>()>
TcxCustomTextEditProperties::GetViewInfoClass() const {
    return [] { return std::make_unique<TcxCustomTextEditViewInfo>(); };
}

const pc::TComponentClass& TcxCustomTextEditProperties::GetContainerClass() const {
    // Editors that use these properties are hosted by TcxTextEdit.
    return TcxTextEdit::ClassRef();
}

// ---- TcxTextEditProperties ----

const TcxCustomEditPropertiesClass& TcxTextEditProperties::ClassRef() {
    static const TcxCustomEditPropertiesClass Class(
        "TcxTextEditProperties", &TcxCustomTextEditProperties::ClassRef(),
        pc::ConstructorOf<TcxTextEditProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

// The last argument of each definition decides whether it is written, so defaults are left out:
// CharCase normal, EchoMode normal, HideSelection true, ImeMode imDontCare, empty ImeName,
// IncrementalSearch true and OEMConvert false. The name arrays are indexed by enum ordinal and
// must match the order of their enums.
void TcxCustomTextEditProperties::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxCustomEditProperties::DefinePublishedProperties(Filer);
    DefineEditPublishedProperties(Filer);
    static constexpr std::array<const char*, 3> CharCaseNames{"ecNormal", "ecUpperCase",
                                                              "ecLowerCase"};
    static constexpr std::array<const char*, 2> EchoModeNames{"eemNormal", "eemPassword"};
    static constexpr std::array<const char*, 12> ImeModeNames{
        "imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha",   "imAlpha",
        "imHira",    "imSKata", "imKata", "imChinese",  "imSHanguel", "imHanguel"};
    Filer.DefineEnum(
        "CharCase", CharCase(), CharCaseNames,
        [this](int Value) { SetCharCase(static_cast<TEditCharCase>(Value)); },
        CharCase() != platform::forms::ecNormal);
    Filer.DefineEnum(
        "EchoMode", EchoMode(), EchoModeNames,
        [this](int Value) { SetEchoMode(static_cast<TcxEditEchoMode>(Value)); },
        EchoMode() != eemNormal);
    Filer.DefineBoolean(
        "HideSelection", HideSelection(), [this](bool Value) { SetHideSelection(Value); },
        !HideSelection());
    Filer.DefineEnum(
        "ImeMode", ImeMode(), ImeModeNames,
        [this](int Value) { SetImeMode(static_cast<TImeMode>(Value)); }, ImeMode() != imDontCare);
    Filer.DefineString(
        "ImeName", ImeName(), [this](const std::string& Value) { SetImeName(Value); },
        !ImeName().empty());
    Filer.DefineBoolean(
        "IncrementalSearch", IncrementalSearch(),
        [this](bool Value) { SetIncrementalSearch(Value); }, !IncrementalSearch());
    DefineLookupItemsProperties(Filer);
    // Written only when assigned and non-zero; an assigned 0 travels through the values flag
    // instead.
    Filer.DefineInteger(
        "MaxLength", MaxLength(), [this](std::int32_t Value) { SetMaxLength(Value); },
        AssignedValues().MaxLength() && MaxLength() != 0);
    Filer.DefineBoolean(
        "OEMConvert", OEMConvert(), [this](bool Value) { SetOEMConvert(Value); }, OEMConvert());
    // A character goes into the stream as a one-character string.
    Filer.DefineString(
        "PasswordChar", std::string(1, PasswordChar()),
        [this](const std::string& Value) { SetPasswordChar(Value.empty() ? '\0' : Value[0]); },
        PasswordChar() != 0);
}

// The strings are written only when assigned and non-empty; an assigned empty format travels
// through the values flags. Reading calls the setters, which mark the formats as assigned.
void TcxCustomTextEditProperties::DefineFormatProperties(pc::TFiler& Filer) {
    Filer.DefineString(
        "DisplayFormat", FDisplayFormat,
        [this](const std::string& Value) { SetDisplayFormat(Value); },
        AssignedValues().DisplayFormat() && !FDisplayFormat.empty());
    Filer.DefineString(
        "EditFormat", FEditFormat, [this](const std::string& Value) { SetEditFormat(Value); },
        AssignedValues().EditFormat() && !FEditFormat.empty());
    Filer.DefineBoolean(
        "UseDisplayFormatWhenEditing", FUseDisplayFormatWhenEditing,
        [this](bool Value) { SetUseDisplayFormatWhenEditing(Value); },
        FUseDisplayFormatWhenEditing);
}

void TcxCustomTextEditProperties::DefineLookupItemsProperties(pc::TFiler& Filer) {
    DefineLookupItemsNamed(Filer, "LookupItems", "LookupItemsSorted");
}

// The items are streamed as a list of strings under "<ItemsName>.Strings" and written only when
// there are any. Reading collects them into a temporary list and assigns it in a single step.
void TcxCustomTextEditProperties::DefineLookupItemsNamed(pc::TFiler& Filer,
                                                         const std::string& ItemsName,
                                                         const std::string& SortedName) {
    Filer.DefineProperty(
        ItemsName + ".Strings",
        [this](pc::TReader& Reader) {
            pc::TStringList Items;
            Reader.ReadListBegin();
            while (!Reader.EndOfList())
                Items.Add(Reader.ReadString());
            Reader.ReadListEnd();
            SetLookupItems(Items);
        },
        [this](pc::TWriter& Writer) {
            Writer.WriteListBegin();
            for (int I = 0; I < LookupItems().Count(); ++I)
                Writer.WriteString(LookupItems()[I]);
            Writer.WriteListEnd();
        },
        LookupItems().Count() > 0);
    Filer.DefineBoolean(
        SortedName, LookupItemsSorted(), [this](bool Value) { SetLookupItemsSorted(Value); },
        LookupItemsSorted());
}

bool TcxTextEditProperties::PublishesProperty(const std::string& Name) const {
    // Publishing MaxLength lets the values object store its MaxLength flag for these properties.
    return Name == "MaxLength" || TcxCustomTextEditProperties::PublishesProperty(Name);
}

} // namespace toolkit::edit
