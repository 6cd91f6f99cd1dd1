/*
 * Converts values to whole or floating-point spin numbers, steps them within bounds with optional
 * wrapping, parses and formats their text, validates display values and streams the spin
 * properties. Every setter here acts only on a real change and ends in the owning properties'
 * Changed, which first matches the edit button count to the spin buttons' visibility and
 * fast-button setting. The value type is the assigned one, else the data provider's, else
 * floating-point. Undefined bounds fall back to the 64-bit limits or to cxSpinFloatRange. Display
 * validation reads typed text through the spin editor when there is one.
 */
#include "toolkit/edit/cx_spin_edit_properties.h"

#include "toolkit/edit/cx_spin_edit.h"
#include "toolkit/edit/editor_strings.h"
#include "toolkit/edit/regional_separators.h"

#include "platform/core/filer.h"
#include "platform/core/float_format.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace toolkit::edit {

namespace pc = platform::core;

namespace {

constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
// Wide enough for every distance and wrapping formula of two 64-bit values.
__extension__ typedef __int128 Int128;

// Reduces R into Min + [0, Span) (Span > 0).
Int128 ReduceInto(Int128 R, Int128 Min, Int128 Span) {
    // C++ % truncates toward zero, so the offset has the sign of R - Min, and a negative one is
    // moved up a span: R -3, Min 0, Span 10 gives -3, then 7.
    Int128 Offset = (R - Min) % Span;
    if (Offset < 0) Offset += Span;
    return Min + Offset;
}

} // namespace

// NaN is 0; other values round in the current rounding mode (to even by default, so 2.5 gives 2),
// and anything past either end saturates: 1e19 gives Int64Max.
std::int64_t cxSpinDoubleToInt64(double Value) {
    if (std::isnan(Value)) return 0;
    const double R = std::nearbyint(Value);
    // 2^63 is the first double past the top; -2^63 is exact.
    if (R >= 9223372036854775808.0) return Int64Max;
    if (R <= -9223372036854775808.0) return Int64Min;
    return static_cast<std::int64_t>(R);
}

Variant cxSpinConvertValue(const Variant& Value, TcxSpinEditValueType Type) {
    double D = 0;
    std::int64_t I = 0;
    // Booleans are kept off the ordinal path and go on to the later tests.
    const bool Ordinal = Value.IsOrdinal() && Value.VarType() != pc::varBoolean;
    if (Ordinal) {
        I = Value.AsInt64();
        D = static_cast<double>(I);
    } else if (Value.IsNumeric() || Value.VarType() == pc::varDate) {
        D = Value.AsDouble();
        I = cxSpinDoubleToInt64(D);
    } else if (Value.IsStr()) {
        // Text that reads as a number is that number; a whole number keeps all 64 bits.
        try {
            // Text that is no number leaves D at 0.
            D = Value.AsDouble();
        } catch (const pc::EVariantError&) {
            D = 0;
        }
        try {
            // Reading the integer separately keeps values the double would round, such as
            // 9223372036854775807; text like "2.5" fails here and is rounded from D instead. Null,
            // empty and other types leave both at 0.
            I = Value.AsInt64();
        } catch (const pc::EVariantError&) {
            I = cxSpinDoubleToInt64(D);
        }
    }
    return Type == vtInt ? Variant::Int64(I) : Variant::Double(D);
}

// The direction only matters for a value already outside the bounds: moving toward them lands on
// the near bound, moving away wraps to the far bound or gives no step at all (nullopt).
std::optional<std::int64_t> cxSpinStep(std::int64_t Value, std::int64_t Inc, std::int64_t Min,
                                       std::int64_t Max, bool Up, bool Wrap) {
    if (Value < Min) {
        if (Up) return Min;
        return Wrap ? std::optional(Max) : std::nullopt;
    }
    if (Value > Max) {
        if (!Up) return Max;
        return Wrap ? std::optional(Min) : std::nullopt;
    }
    // Exact in 128 bits: the distances to the bounds and the formula cannot overflow here.
    const Int128 V = Value, I = Inc, Lo = Int128(Min) - V, Hi = Int128(Max) - V;
    if (Lo <= I && I <= Hi) return static_cast<std::int64_t>(V + I);
    // Without wrapping a step that overshoots stops on the bound it passed.
    if (!Wrap) return I < Lo ? Min : Max;
    // Passing a bound counts the jump to the other bound as one step. In 0..9, 1 by -3 gives 9 +
    // (-3) + 1 - (-1) = 8 (1, 0, 9, 8); 8 by +3 gives 0 + 3 - 1 - 1 = 1.
    Int128 R = I < Lo ? Int128(Max) + I + 1 - Lo : Int128(Min) + I - 1 - Hi;
    // A step longer than the range goes round it: 5 by +27 in 0..9 gives 22, reduced by the span
    // 10 to 2, as 32 mod 10 is.
    if (R < Min || R > Max) R = ReduceInto(R, Min, Int128(Max) - Min + 1);
    return static_cast<std::int64_t>(R);
}

// Same rules as the whole-number step above, for floating-point values.
std::optional<double> cxSpinStep(double Value, double Inc, double Min, double Max, bool Up,
                                 bool Wrap) {
    if (Value < Min) {
        if (Up) return Min;
        return Wrap ? std::optional(Max) : std::nullopt;
    }
    if (Value > Max) {
        if (!Up) return Max;
        return Wrap ? std::optional(Min) : std::nullopt;
    }
    const double Lo = Min - Value, Hi = Max - Value;
    if (Lo <= Inc && Inc <= Hi) return Value + Inc;
    if (!Wrap) return Inc < Lo ? Min : Max;
    // The step from one bound to the other counts as one, as for whole numbers: 9 up by one in
    // 0..9 is 0.
    double R = Inc < Lo ? Max + Inc + 1 - Lo : Min + Inc - 1 - Hi;
    // Decimal steps miss by their last bits (1.3 - 1 - 0.3 is not 0): what lies that close to a
    // bound, or to the end of a lap, is on it, else a step would land a whole unit off. Only a
    // few units of the last place of the largest operand: a real distance, however small against
    // the range (500 in 0..1e12, a step of 1e-9), is kept.
    const double Cycle = Max - Min + 1;
    const double Tol =
        16 * std::numeric_limits<double>::epsilon() *
        std::max({1.0, std::fabs(Min), std::fabs(Max), std::fabs(Value), std::fabs(Inc)});
    const auto OnBound = [&](double X) {
        if (std::fabs(X - Min) <= Tol) return Min;
        if (std::fabs(X - Max) <= Tol) return Max;
        return X;
    };
    R = OnBound(R);
    // A step that outruns the range goes round it as often as it does, as for whole numbers.
    if (R < Min || R > Max) {
        // In 0..9, 5 by +27 gives R 22 and Cycle 10, so Off is 2 and R is 2.
        double Off = std::fmod(R - Min, Cycle);
        if (Off < 0) Off += Cycle;
        // An offset within the tolerance of a full lap is the start of the next one, Min, rather
        // than a value just short of Min + Cycle.
        if (Cycle - Off <= Tol) Off = 0;
        R = OnBound(Min + Off);
    }
    if (R >= Min && R <= Max) return R;
    // A fraction short of a bound lands in the step between the bounds, which only whole numbers
    // take (8.5 up by one in 0..9 would be 9.5): it goes on from the other bound by what it went
    // past. The laps were gone round above, so what is past is below one; a range narrower than
    // that is gone round again.
    const double Span = Max - Min;
    // A zero span (Min equal to Max) or a NaN one leaves only Min.
    if (!(Span > 0)) return Min;
    const double Rest = std::fmod(Inc < Lo ? Max + 1 - R : R - Max, Span);
    // Trace of 8.5 up by one in 0..9: R is 0 + 1 - 1 - 0.5 = -0.5, the lap reduction gives 9.5, so
    // Rest is fmod(0.5, 9) = 0.5 and the result is Min + 0.5 = 0.5.
    R = Inc < Lo ? Max - Rest : Min + Rest;
    // Whatever is still outside the bounds falls back to Min.
    return R >= Min && R <= Max ? R : Min;
}

// ---- TcxSpinEditButtons ----

pc::TPersistent* TcxSpinEditButtons::GetOwner() const {
    return FOwner;
}

// A source of another class goes to the base Assign; from a spin-button set the three settings are
// copied, each setter calling the owner's Changed only when its setting differs.
void TcxSpinEditButtons::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxSpinEditButtons*>(Source);
    if (!S) {
        pc::TPersistent::Assign(Source);
        return;
    }
    FOwner->BeginUpdate();
    SetPosition(S->FPosition);
    SetShowFastButtons(S->FShowFastButtons);
    SetVisible(S->FVisible);
    FOwner->EndUpdate();
}

// Every real change reaches the owner's Changed, which recounts the edit buttons.
void TcxSpinEditButtons::SetPosition(TcxSpinEditButtonsPosition Value) {
    if (FPosition == Value) return;
    FPosition = Value;
    FOwner->Changed();
}

void TcxSpinEditButtons::SetShowFastButtons(bool Value) {
    if (FShowFastButtons == Value) return;
    FShowFastButtons = Value;
    FOwner->Changed();
}

void TcxSpinEditButtons::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    FOwner->Changed();
}

// The last argument of each definition decides whether the value is written; only settings that
// differ from the defaults (vertical, no fast buttons, visible) are.
void TcxSpinEditButtons::DefinePublishedProperties(pc::TFiler& Filer) {
    TPersistent::DefinePublishedProperties(Filer);
    static constexpr std::array<const char*, 3> PositionNames{"sbpHorzLeftRight", "sbpHorzRight",
                                                              "sbpVert"};
    Filer.DefineEnum(
        "Position", FPosition, PositionNames,
        [this](int Value) { SetPosition(static_cast<TcxSpinEditButtonsPosition>(Value)); },
        FPosition != sbpVert);
    Filer.DefineBoolean(
        "ShowFastButtons", FShowFastButtons, [this](bool Value) { SetShowFastButtons(Value); },
        FShowFastButtons);
    Filer.DefineBoolean(
        "Visible", FVisible, [this](bool Value) { SetVisible(Value); }, !FVisible);
}

// ---- TcxSpinEditPropertiesValues ----

TcxSpinEditPropertiesValues::TcxSpinEditPropertiesValues(TcxCustomSpinEditProperties* AProperties)
    : TcxTextEditPropertiesValues(AProperties), FOwner(AProperties) {}

// The value-type flag is copied only from another spin assigned-values object; other sources only
// give the base part.
void TcxSpinEditPropertiesValues::Assign(const pc::TPersistent* Source) {
    FOwner->BeginUpdate();
    TcxTextEditPropertiesValues::Assign(Source);
    if (const auto* S = dynamic_cast<const TcxSpinEditPropertiesValues*>(Source))
        SetValueType(S->FValueType);
    FOwner->EndUpdate();
}

// Clearing the flag makes ValueType derive its result from the data provider again.
void TcxSpinEditPropertiesValues::RestoreDefaults() {
    FOwner->BeginUpdate();
    TcxTextEditPropertiesValues::RestoreDefaults();
    SetValueType(false);
    FOwner->EndUpdate();
}

void TcxSpinEditPropertiesValues::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxTextEditPropertiesValues::DefinePublishedProperties(Filer);
    Filer.DefineBoolean(
        "ValueType", FValueType, [this](bool Value) { SetValueType(Value); }, false);
}

// FValueType here is only the flag that the value type was assigned explicitly, not the type
// itself.
void TcxSpinEditPropertiesValues::SetValueType(bool Value) {
    if (FValueType == Value) return;
    FValueType = Value;
    FOwner->Changed();
}

// ---- TcxCustomSpinEditProperties ----

const TcxCustomEditPropertiesClass& TcxCustomSpinEditProperties::ClassRef() {
    static const TcxCustomEditPropertiesClass Class(
        "TcxCustomSpinEditProperties", &TcxCustomMaskEditProperties::ClassRef(),
        pc::ConstructorOf<TcxCustomSpinEditProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

// Buttons are synchronised once at construction so the edit button list starts with the count the
// spin buttons need.
TcxCustomSpinEditProperties::TcxCustomSpinEditProperties(pc::TPersistent* AOwner)
    : TcxCustomMaskEditProperties(AOwner) {
    RecreateOwnedParts();
    SynchronizeButtons();
}

std::unique_ptr<TcxCustomEditPropertiesValues> TcxCustomSpinEditProperties::CreateAssignedValues() {
    return std::make_unique<TcxSpinEditPropertiesValues>(this);
}

TcxSpinEditPropertiesValues& TcxCustomSpinEditProperties::AssignedValues() const {
    return static_cast<TcxSpinEditPropertiesValues&>(TcxCustomEditProperties::AssignedValues());
}

void TcxCustomSpinEditProperties::SynchronizeButtons() {
    // Adding or deleting buttons can lead back to Changed and so here; the flag makes such a
    // nested call return at once.
    if (FSynchronizingButtons) return;
    FSynchronizingButtons = true;
    // Hidden spin buttons want none, fast buttons four, otherwise two; surplus buttons are removed
    // from the front of the list.
    const int Wanted = !FSpinButtons.Visible() ? 0 : FSpinButtons.ShowFastButtons() ? 4 : 2;
    TcxEditButtons& B = Buttons();
    while (B.Count() < Wanted)
        B.Add();
    while (B.Count() > Wanted)
        B.Delete(0);
    FSynchronizingButtons = false;
}

void TcxCustomSpinEditProperties::Changed() {
    // The button count is brought up to date before the base Changed runs, so what it notifies
    // sees the final buttons.
    SynchronizeButtons();
    TcxCustomMaskEditProperties::Changed();
}

void TcxCustomSpinEditProperties::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxCustomSpinEditProperties*>(Source);
    WithinUpdate([&] {
        TcxCustomMaskEditProperties::Assign(Source);
        if (!S) return;
        SetIDefaultValuesProvider(S->DefaultValuesProvider());
        // The value type is copied only when the source assigned it, so a type derived from the
        // source's data is not pinned here.
        if (S->AssignedValues().ValueType()) SetValueType(S->FValueType);
        SetCanEdit(S->FCanEdit);
        SetCircular(S->FCircular);
        SetExceptionOnInvalidInput(S->FExceptionOnInvalidInput);
        SetIncrement(S->FIncrement);
        SetLargeIncrement(S->FLargeIncrement);
        FSpinButtons.Assign(&S->FSpinButtons);
        SetUseCtrlIncrement(S->FUseCtrlIncrement);
        OnGetValue = S->OnGetValue;
    });
}

void TcxCustomSpinEditProperties::SetCanEdit(bool Value) {
    if (FCanEdit == Value) return;
    FCanEdit = Value;
    Changed();
}

void TcxCustomSpinEditProperties::SetCircular(bool Value) {
    if (FCircular == Value) return;
    FCircular = Value;
    Changed();
}

// An explicitly assigned type wins; otherwise the provider's IsFloatValue decides.
TcxSpinEditValueType TcxCustomSpinEditProperties::ValueType() const {
    if (AssignedValues().ValueType()) return FValueType;
    // The data decides, when there is data; a bare properties object keeps fractions.
    IcxEditDefaultValuesProvider* Provider = DefaultValuesProvider();
    if (!Provider) return vtFloat;
    return Provider->IsFloatValue() ? vtFloat : vtInt;
}

void TcxCustomSpinEditProperties::SetValueType(TcxSpinEditValueType Value) {
    // Setting the same value as the derived type still marks it assigned, pinning it against later
    // provider changes. Changed is called explicitly as well, since the flag setter notifies only
    // when the flag itself flips.
    if (AssignedValues().ValueType() && FValueType == Value) return;
    FValueType = Value;
    BeginUpdate();
    AssignedValues().SetValueType(true);
    Changed();
    EndUpdate();
}

void TcxCustomSpinEditProperties::SetIncrement(double Value) {
    if (FIncrement == Value) return;
    FIncrement = Value;
    Changed();
}

void TcxCustomSpinEditProperties::SetLargeIncrement(double Value) {
    if (FLargeIncrement == Value) return;
    FLargeIncrement = Value;
    Changed();
}

// Zero increments get extra stream entries because the published Increment and LargeIncrement are
// not written when 0; the entry holds only a boolean, and reading it sets the increment to 0.
void TcxCustomSpinEditProperties::DefineProperties(pc::TFiler& Filer) {
    TcxCustomMaskEditProperties::DefineProperties(Filer);
    const auto* Ancestor = dynamic_cast<const TcxCustomSpinEditProperties*>(Filer.Ancestor());
    auto DefineZero = [&](const char* Name, double Value, double AncestorValue,
                          void (TcxCustomSpinEditProperties::*Set)(double)) {
        Filer.DefineProperty(
            Name,
            [this, Set](pc::TReader& Reader) {
                Reader.ReadBoolean();
                (this->*Set)(0);
            },
            [](pc::TWriter& Writer) { Writer.WriteBoolean(true); },
            Value == 0 && (!Ancestor || AncestorValue != Value));
    };
    DefineZero("ZeroIncrement", FIncrement, Ancestor ? Ancestor->FIncrement : 0,
               &TcxCustomSpinEditProperties::SetIncrement);
    DefineZero("ZeroLargeIncrement", FLargeIncrement, Ancestor ? Ancestor->FLargeIncrement : 0,
               &TcxCustomSpinEditProperties::SetLargeIncrement);
}

void TcxCustomSpinEditProperties::SetExceptionOnInvalidInput(bool Value) {
    if (FExceptionOnInvalidInput == Value) return;
    FExceptionOnInvalidInput = Value;
    Changed();
}

void TcxCustomSpinEditProperties::SetUseCtrlIncrement(bool Value) {
    if (FUseCtrlIncrement == Value) return;
    FUseCtrlIncrement = Value;
    Changed();
}

// A defined bound is converted to the value type, so with vtInt a maximum of 9.6 becomes 10.
Variant TcxCustomSpinEditProperties::GetMaxValueForSpin() {
    if (!IsValueBoundDefined(1))
        return ValueType() == vtInt ? Variant::Int64(Int64Max) : Variant::Double(cxSpinFloatRange);
    return cxSpinConvertValue(Variant::Double(GetMaxValue()), ValueType());
}

Variant TcxCustomSpinEditProperties::GetMinValueForSpin() {
    if (!IsValueBoundDefined(0))
        return ValueType() == vtInt ? Variant::Int64(Int64Min) : Variant::Double(-cxSpinFloatRange);
    return cxSpinConvertValue(Variant::Double(GetMinValue()), ValueType());
}

Variant TcxCustomSpinEditProperties::PrepareSpinValue(const Variant& Value) const {
    return cxSpinConvertValue(Value, ValueType());
}

// With vtInt and bounds 0..10, 12.4 converts to 12 and clamps to 10; null or empty converts to 0
// first.
Variant TcxCustomSpinEditProperties::ClampSpinValue(const Variant& Value) {
    const Variant V = PrepareSpinValue(Value);
    const Variant Min = GetMinValueForSpin(), Max = GetMaxValueForSpin();
    if (ValueType() == vtInt)
        return Variant::Int64(std::clamp(V.AsInt64(), Min.AsInt64(), Max.AsInt64()));
    return Variant::Double(std::clamp(V.AsDouble(), Min.AsDouble(), Max.AsDouble()));
}

std::optional<Variant> TcxCustomSpinEditProperties::ParseText(const std::string& Text) const {
    std::string T = Text;
    // Only spaces are trimmed; text that is all spaces has no value.
    while (!T.empty() && T.front() == ' ')
        T.erase(T.begin());
    while (!T.empty() && T.back() == ' ')
        T.pop_back();
    if (T.empty()) return std::nullopt;
    if (ValueType() == vtInt) {
        const char* Begin = T.c_str();
        char* End = nullptr;
        errno = 0;
        // The whole text must be a base-10 integer in 64-bit range; "12.7", "12a" and overflowing
        // digits are refused.
        const long long I = std::strtoll(Begin, &End, 10);
        if (End != Begin + T.size() || errno == ERANGE) return std::nullopt;
        return Variant::Int64(I);
    }
    // The locale's decimal separator, and no other, separates the fraction; the parse itself
    // must not hear of the process locale.
    const char Separator = CurrentDecimalSeparator();
    if (Separator != '.') {
        // With ',' as the separator "1,5" reads as 1.5 and "1.5" is refused, so a point cannot be
        // read as a separator the locale does not use.
        if (T.find('.') != std::string::npos) return std::nullopt;
        std::replace(T.begin(), T.end(), Separator, '.');
    }
    std::size_t From = 0;
    // from_chars takes no leading '+', so one is skipped here, and "+", "+-5" and "++5" are
    // refused.
    if (T.front() == '+') {
        From = 1;
        if (T.size() == 1 || T[1] == '-' || T[1] == '+') return std::nullopt;
    }
    double D = 0;
    const char* First = T.data() + From;
    const char* Last = T.data() + T.size();
    const auto [Ptr, Ec] = std::from_chars(First, Last, D, std::chars_format::general);
    // from_chars accepts "inf" and "nan"; the finiteness test refuses them, and values beyond
    // cxSpinFloatRange are refused as well.
    if (Ec != std::errc() || Ptr != Last || !std::isfinite(D) || std::fabs(D) > cxSpinFloatRange)
        return std::nullopt;
    return Variant::Double(D);
}

std::string TcxCustomSpinEditProperties::ValueToText(const Variant& Value) const {
    const Variant V = PrepareSpinValue(Value);
    // Whole numbers keep all their digits; floating-point values are cut to 15 significant digits.
    if (ValueType() == vtInt) return std::to_string(V.AsInt64());
    return pc::FloatToStrGeneral(V.AsDouble(), 15);
}

// Text must parse; numbers, dates, null and empty pass; any other type is refused. Accepted values
// come back converted and clamped, null and empty as the clamped 0.
bool TcxCustomSpinEditProperties::IsEditValueValid(Variant& EditValue, bool) {
    if (EditValue.IsStr()) {
        const std::optional<Variant> Parsed = ParseText(EditValue.AsString());
        if (!Parsed) return false;
        EditValue = *Parsed;
    } else if (!(EditValue.IsNumeric() || EditValue.IsNull() || EditValue.IsEmpty() ||
                 EditValue.VarType() == pc::varDate)) {
        return false;
    }
    EditValue = ClampSpinValue(EditValue);
    return true;
}

void TcxCustomSpinEditProperties::PrepareDisplayValue(const Variant& AEditValue,
                                                      Variant& DisplayValue, bool AEditFocused) {
    Variant V = AEditValue;
    // An edit value that cannot be read is shown as 0 clamped into the bounds.
    if (!IsEditValueValid(V, false)) V = ClampSpinValue(Variant::Int64(0));
    TcxCustomMaskEditProperties::PrepareDisplayValue(PrepareSpinValue(V), DisplayValue,
                                                     AEditFocused);
}

std::string TcxCustomSpinEditProperties::FormatNumericDisplayValue(const Variant& Value,
                                                                   bool AEditFocused) {
    // The general format's 15 digits would make a large integer a text it cannot be read back
    // from; an integer being edited keeps every digit.
    if (AEditFocused && ValueType() == vtInt && Value.IsOrdinal()) {
        bool IsCurrency = false, ProviderFormats = false;
        std::string Format;
        GetEditFormat(IsCurrency, ProviderFormats, Format);
        // Only with no edit format; a format, when set, still goes through the base formatting.
        if (Format.empty()) return ValueToText(Value);
    }
    return TcxCustomMaskEditProperties::FormatNumericDisplayValue(Value, AEditFocused);
}

void TcxCustomSpinEditProperties::ValidateDisplayValue(Variant& DisplayValue,
                                                       std::string& ErrorText, bool& Error,
                                                       IcxEditValidation* AEdit) {
    const std::string Text = DisplayValue.IsStr() ? DisplayValue.AsString() : std::string();
    // Typed text is read as the editor reads it (OnGetValue included); otherwise the editor's
    // value stands, whatever its text shows.
    auto* Edit = dynamic_cast<TcxCustomSpinEdit*>(AEdit);
    // Without a spin editor the text is parsed directly; unparsable text stays null and becomes
    // the clamped 0 below.
    Variant Value = Variant::Null();
    bool Invalid = false;
    std::string InvalidText;
    if (!Edit) {
        if (std::optional<Variant> Parsed = ParseText(Text)) Value = *Parsed;
    } else if (Edit->IsTextTyped()) {
        Value = Edit->TextToValue(Text, InvalidText, Invalid);
    } else {
        Value = Edit->Value();
    }
    // No value at all is shown as 0 clamped into the bounds.
    if (Value.IsNull() || Value.IsEmpty()) Value = ClampSpinValue(Variant::Int64(0));
    Value = PrepareSpinValue(Value);
    const Variant Clamped = ClampSpinValue(Value);
    if (Invalid && FExceptionOnInvalidInput) {
        // The refused text stays for the user to mend: shown as the old value, it would pass
        // the validation that follows and the error would never be seen.
        Error = true;
        ErrorText = InvalidText;
    } else {
        // Without exceptions an out-of-range value is clamped silently: typed 15 in 0..10 shows
        // "10". With them it is an out-of-bounds error and "15" stays shown.
        if (!FExceptionOnInvalidInput) {
            Value = Clamped;
        } else if (!(Clamped == Value)) {
            Error = true;
            ErrorText = toolkit::base::cxGetResourceString(cxSEditValueOutOfBounds);
        }
        DisplayValue = Variant::String(ValueToText(Value));
    }
    TcxCustomMaskEditProperties::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

bool TcxCustomSpinEditProperties::IsDisplayValueValid(Variant& DisplayValue, bool AEditFocused) {
    if (!TcxCustomMaskEditProperties::IsDisplayValueValid(DisplayValue, AEditFocused)) return false;
    // A number outside the range stays as it was given, to be corrected or reported on
    // leaving as a typed one is: shown as the bound, a refused paste would pass for a valid one.
    const std::optional<Variant> V = ParseText(DisplayValue.AsString());
    if (V) {
        const Variant Prepared = PrepareSpinValue(*V);
        // Only an out-of-range number is rewritten, as its value-type text, so the text checked on
        // leaving is the number itself and not its bound.
        if (!(ClampSpinValue(Prepared) == Prepared))
            DisplayValue = Variant::String(ValueToText(Prepared));
    }
    return true;
}

std::unique_ptr<TcxCustomEditViewData>
TcxCustomSpinEditProperties::CreateViewData(TcxCustomEditStyle& AStyle, bool AIsInplace) {
    return std::make_unique<TcxSpinEditViewData>(*this, AStyle, AIsInplace);
}

std::function<std::unique_ptr<TcxCustomEditViewInfo>()>
TcxCustomSpinEditProperties::GetViewInfoClass() const {
    return [] { return std::make_unique<TcxSpinEditViewInfo>(); };
}

const pc::TComponentClass& TcxCustomSpinEditProperties::GetContainerClass() const {
    return TcxSpinEdit::ClassRef();
}

// The spin properties publish these base properties in addition to those the base class publishes.
bool TcxCustomSpinEditProperties::PublishesProperty(const std::string& Name) const {
    return Name == "MaxValue" || Name == "MinValue" || Name == "MaxLength" ||
           Name == "DisplayFormat" || Name == "EditFormat" || Name == "ImmediatePost" ||
           TcxCustomMaskEditProperties::PublishesProperty(Name);
}

// ---- TcxSpinEditProperties ----

const TcxCustomEditPropertiesClass& TcxSpinEditProperties::ClassRef() {
    static const TcxCustomEditPropertiesClass Class(
        "TcxSpinEditProperties", &TcxCustomSpinEditProperties::ClassRef(),
        pc::ConstructorOf<TcxSpinEditProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

void TcxSpinEditProperties::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxCustomSpinEditProperties::DefinePublishedProperties(Filer);
    static constexpr std::array<const char*, 2> ValueTypeNames{"vtInt", "vtFloat"};
    // CanEdit is written only when false, ExceptionOnInvalidInput only when true.
    Filer.DefineBoolean(
        "CanEdit", CanEdit(), [this](bool Value) { SetCanEdit(Value); }, !CanEdit());
    DefineFormatProperties(Filer);
    Filer.DefineBoolean(
        "ExceptionOnInvalidInput", ExceptionOnInvalidInput(),
        [this](bool Value) { SetExceptionOnInvalidInput(Value); }, ExceptionOnInvalidInput());
    // The form stream leaves out a number that is 0: a zero increment goes as "ZeroIncrement",
    // a zero bound as the assigned-value flag.
    Filer.DefineFloat(
        "Increment", Increment(), [this](double Value) { SetIncrement(Value); },
        IsIncrementStored() && Increment() != 0);
    Filer.DefineFloat(
        "LargeIncrement", LargeIncrement(), [this](double Value) { SetLargeIncrement(Value); },
        IsLargeIncrementStored() && LargeIncrement() != 0);
    // A zero bound is not written as a number; the assigned-value flag, streamed with the base
    // properties, brings it back as 0.
    Filer.DefineFloat(
        "MaxValue", MaxValue(), [this](double Value) { SetMaxValue(Value); },
        AssignedValues().MaxValue() && MaxValue() != 0);
    Filer.DefineFloat(
        "MinValue", MinValue(), [this](double Value) { SetMinValue(Value); },
        AssignedValues().MinValue() && MinValue() != 0);
    Filer.DefineNested("SpinButtons", SpinButtons());
    Filer.DefineBoolean(
        "UseCtrlIncrement", UseCtrlIncrement(), [this](bool Value) { SetUseCtrlIncrement(Value); },
        UseCtrlIncrement());
    // The value type is written only when it was assigned explicitly; otherwise it is derived
    // again from the data after loading.
    Filer.DefineEnum(
        "ValueType", ValueType(), ValueTypeNames,
        [this](int Value) { SetValueType(static_cast<TcxSpinEditValueType>(Value)); },
        AssignedValues().ValueType());
}

} // namespace toolkit::edit
