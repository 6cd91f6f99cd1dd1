/*
 * Holds a check box's settings: the three values that map an edit value to a state, the display
 * texts, the glyph, layout flags and the null style. Each setter changes its field and calls
 * Changed only on a real difference. Values compare by type and value through SameValue, and
 * GetState, GetEditValue, GetDisplayText and validation all build on that comparison. During
 * streaming the values arrive one at a time through ReadValue, which gathers a triple until
 * SetValues accepts it; the box's Loaded discards a triple that never became valid.
 */
#include "toolkit/edit/cx_check_box_properties.h"

#include "toolkit/edit/cx_check_box.h"
#include "toolkit/edit/cx_check_box_view.h"
#include "toolkit/edit/cx_variants.h"
#include "toolkit/edit/editor_strings.h"

#include "toolkit/base/resource_strings.h"

#include "platform/core/filer.h"
#include "platform/forms/graphics.h"

#include <array>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;

namespace {

// Equal in type and value: True and the text "True" are two values to a check box.
bool SameValue(const Variant& A, const Variant& B) {
    // Null equals only Null, so a Null grayed value never matches a non-null edit value.
    if (A.IsNull() || B.IsNull()) return A.IsNull() && B.IsNull();
    // A Boolean true and an integer 1 differ in VarType, so they count as two values here.
    return A.VarType() == B.VarType() && VarEqualsExact(A, B);
}

std::string DisplayText(const std::unique_ptr<std::string>& Own,
                        const toolkit::base::TResStringRec& Default) {
    // Without an own text, the resource string is read on each call, so the default follows the
    // current resources.
    return Own ? *Own : toolkit::base::cxGetResourceString(Default);
}

} // namespace

const TcxCustomEditPropertiesClass& TcxCustomCheckBoxProperties::ClassRef() {
    static const TcxCustomEditPropertiesClass Class(
        "TcxCustomCheckBoxProperties", &TcxCustomEditProperties::ClassRef(),
        pc::ConstructorOf<TcxCustomCheckBoxProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

TcxCustomCheckBoxProperties::TcxCustomCheckBoxProperties(pc::TPersistent* AOwner)
    : TcxCustomEditProperties(AOwner) {}

TcxCustomCheckBoxProperties::~TcxCustomCheckBoxProperties() {
    // The bitmap is destroyed after this body runs; clearing its callback first keeps that from
    // calling Changed on properties being destroyed.
    if (FGlyph) FGlyph->OnChange = nullptr;
}

void TcxCustomCheckBoxProperties::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxCustomCheckBoxProperties*>(Source);
    // A source of another kind gets only the base assignment.
    if (S == nullptr) {
        TcxCustomEditProperties::Assign(Source);
        return;
    }
    // BeginUpdate groups the many Changed calls made by the setters below.
    BeginUpdate();
    try {
        TcxCustomEditProperties::Assign(Source);
        SetAllowGrayed(S->FAllowGrayed);
        // The getters pass the source's effective text, which may be its resource default;
        // SetDisplay stores nothing when that equals our current text.
        SetDisplayChecked(S->DisplayChecked());
        SetDisplayGrayed(S->DisplayGrayed());
        SetDisplayUnchecked(S->DisplayUnchecked());
        SetFullFocusRect(S->FFullFocusRect);
        // A source without a glyph empties ours to size 0, so IsGlyphValid turns false while the
        // bitmap object is kept.
        if (S->FGlyph)
            GetGlyph().Assign(*S->FGlyph);
        else if (FGlyph)
            FGlyph->SetSize(0, 0);
        SetGlyphCount(S->FGlyphCount);
        SetMultiLine(S->FMultiLine);
        SetNullStyle(S->FNullStyle);
        SetUseAlignmentWhenInplace(S->FUseAlignmentWhenInplace);
        // SetValues may refuse the source's triple, and then ours stay as they were.
        SetValues(S->FValueChecked, S->FValueGrayed, S->FValueUnchecked);
    } catch (...) {
        EndUpdate(false);
        throw;
    }
    EndUpdate();
}

void TcxCustomCheckBoxProperties::SetFlag(bool& Field, bool Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetAllowGrayed(bool Value) {
    SetFlag(FAllowGrayed, Value);
}

void TcxCustomCheckBoxProperties::SetCaption(const std::string& Value) {
    // The same caption again must not put it back over a text the box was given since.
    if (FCaption == Value) return;
    FCaption = Value;
    FCaptionChanged = true;
    Changed();
}

std::string TcxCustomCheckBoxProperties::DisplayChecked() const {
    return DisplayText(FDisplayChecked, cxSEditCheckBoxChecked);
}
std::string TcxCustomCheckBoxProperties::DisplayGrayed() const {
    return DisplayText(FDisplayGrayed, cxSEditCheckBoxGrayed);
}
std::string TcxCustomCheckBoxProperties::DisplayUnchecked() const {
    return DisplayText(FDisplayUnchecked, cxSEditCheckBoxUnchecked);
}

namespace {

void SetDisplay(std::unique_ptr<std::string>& Own, const std::string& Current,
                const std::string& Value, TcxCustomEditProperties& Properties) {
    // Compared with the effective text, so setting the resource text while no own text exists
    // creates no own copy.
    if (Value == Current) return;
    Own = std::make_unique<std::string>(Value);
    Properties.Changed();
}

} // namespace

void TcxCustomCheckBoxProperties::SetDisplayChecked(const std::string& Value) {
    SetDisplay(FDisplayChecked, DisplayChecked(), Value, *this);
}
void TcxCustomCheckBoxProperties::SetDisplayGrayed(const std::string& Value) {
    SetDisplay(FDisplayGrayed, DisplayGrayed(), Value, *this);
}
void TcxCustomCheckBoxProperties::SetDisplayUnchecked(const std::string& Value) {
    SetDisplay(FDisplayUnchecked, DisplayUnchecked(), Value, *this);
}

bool TcxCustomCheckBoxProperties::IsDisplayCheckedStored() const {
    // Stored only when the effective text differs from the resource string current at writing
    // time.
    return DisplayChecked() != toolkit::base::cxGetResourceString(cxSEditCheckBoxChecked);
}
bool TcxCustomCheckBoxProperties::IsDisplayGrayedStored() const {
    return DisplayGrayed() != toolkit::base::cxGetResourceString(cxSEditCheckBoxGrayed);
}
bool TcxCustomCheckBoxProperties::IsDisplayUncheckedStored() const {
    return DisplayUnchecked() != toolkit::base::cxGetResourceString(cxSEditCheckBoxUnchecked);
}

void TcxCustomCheckBoxProperties::SetFullFocusRect(bool Value) {
    SetFlag(FFullFocusRect, Value);
}

pf::TBitmap& TcxCustomCheckBoxProperties::GetGlyph() {
    if (!FGlyph) {
        // Created on first use; OnChange routes any edit of the bitmap to Changed.
        FGlyph = std::make_unique<pf::TBitmap>();
        FGlyph->OnChange = [this] { Changed(); };
    }
    return *FGlyph;
}

void TcxCustomCheckBoxProperties::SetGlyphCount(int Value) {
    if (FGlyphCount == Value) return;
    FGlyphCount = Value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetMultiLine(bool Value) {
    SetFlag(FMultiLine, Value);
}

void TcxCustomCheckBoxProperties::SetNullStyle(TcxCheckBoxNullValueShowingStyle Value) {
    if (FNullStyle == Value) return;
    FNullStyle = Value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetUseAlignmentWhenInplace(bool Value) {
    SetFlag(FUseAlignmentWhenInplace, Value);
}

bool TcxCustomCheckBoxProperties::SetValues(const Variant& AChecked, const Variant& AGrayed,
                                            const Variant& AUnchecked) {
    // Checked and unchecked must be non-null; only grayed may be Null.
    if (AChecked.IsNull() || AUnchecked.IsNull()) return false;
    // All three must differ: (1, Null, 1) is refused, while (True, Null, False) is accepted.
    if (SameValue(AChecked, AGrayed) || SameValue(AChecked, AUnchecked) ||
        SameValue(AGrayed, AUnchecked))
        return false;
    // The same triple again returns true without calling Changed.
    if (SameValue(AChecked, FValueChecked) && SameValue(AGrayed, FValueGrayed) &&
        SameValue(AUnchecked, FValueUnchecked))
        return true;
    FValueChecked = AChecked;
    FValueGrayed = AGrayed;
    FValueUnchecked = AUnchecked;
    Changed();
    return true;
}

void TcxCustomCheckBoxProperties::ReadValue(TcxCheckBoxState AState, const Variant& Value) {
    // Each value read is one of a triple that was accepted as a whole; against the values held
    // before, it may collide (swapped logicals, a grayed false), so the triple is gathered and
    // set as soon as it is whole, that is, valid.
    if (!FReadValues) FReadValues = {FValueUnchecked, FValueChecked, FValueGrayed};
    (*FReadValues)[AState] = Value;
    // With True/Null/False held and a stream holding swapped values, ValueChecked False first
    // gives (False, Null, False), which is refused and kept. ValueUnchecked True then gives
    // (False, Null, True), which is accepted and cleared.
    if (SetValues((*FReadValues)[cbsChecked], (*FReadValues)[cbsGrayed],
                  (*FReadValues)[cbsUnchecked]))
        FReadValues.reset();
}

void TcxCustomCheckBoxProperties::DiscardReadValues() {
    FReadValues.reset();
}

TcxCheckBoxState TcxCustomCheckBoxProperties::GetState(const Variant& AEditValue) const {
    // Checked is tested first, then unchecked; anything else, Null included, reads as grayed.
    if (SameValue(AEditValue, FValueChecked)) return cbsChecked;
    if (SameValue(AEditValue, FValueUnchecked)) return cbsUnchecked;
    return cbsGrayed;
}

Variant TcxCustomCheckBoxProperties::GetEditValue(TcxCheckBoxState AState) const {
    switch (AState) {
    case cbsUnchecked:
        return FValueUnchecked;
    case cbsChecked:
        return FValueChecked;
    default:
        return FValueGrayed;
    }
}

bool TcxCustomCheckBoxProperties::IsGlyphValid() const {
    // A glyph counts only with GlyphCount of at least 1 and a non-empty bitmap.
    return FGlyphCount >= 1 && FGlyph && !FGlyph->Empty();
}

bool TcxCustomCheckBoxProperties::CompareDisplayValues(const Variant& AEditValue1,
                                                       const Variant& AEditValue2) {
    // Two different values that both read grayed show the same, so they count as equal here.
    return GetState(AEditValue1) == GetState(AEditValue2);
}

std::unique_ptr<TcxCustomEditViewData>
TcxCustomCheckBoxProperties::CreateViewData(TcxCustomEditStyle& AStyle, bool AIsInplace) {
    return std::make_unique<TcxCustomCheckBoxViewData>(*this, AStyle, AIsInplace);
}

std::function<std::unique_ptr<TcxCustomEditViewInfo>()>
TcxCustomCheckBoxProperties::GetViewInfoClass() const {
    return [] { return std::make_unique<TcxCustomCheckBoxViewInfo>(); };
}

const pc::TComponentClass& TcxCustomCheckBoxProperties::GetContainerClass() const {
    // TcxCheckBox is the editor these properties create.
    return TcxCheckBox::ClassRef();
}

std::string TcxCustomCheckBoxProperties::GetDisplayText(const Variant& AEditValue,
                                                        bool /*AFullText*/) {
    switch (GetState(AEditValue)) {
    case cbsChecked:
        return DisplayChecked();
    case cbsUnchecked:
        return DisplayUnchecked();
    default:
        return DisplayGrayed();
    }
}

unsigned TcxCustomCheckBoxProperties::GetSpecialFeatures() const {
    return TcxCustomEditProperties::GetSpecialFeatures() | cxCheckBoxSpecialFeature;
}

bool TcxCustomCheckBoxProperties::IsEditValueValid(Variant& EditValue, bool /*AEditFocused*/) {
    // Only the three exact values are valid; Null is valid only while ValueGrayed is Null.
    return SameValue(EditValue, FValueChecked) || SameValue(EditValue, FValueGrayed) ||
           SameValue(EditValue, FValueUnchecked);
}

void TcxCustomCheckBoxProperties::PrepareDisplayValue(const Variant& AEditValue,
                                                      Variant& DisplayValue,
                                                      bool /*AEditFocused*/) {
    // The display value is the state's number, not the edit value.
    DisplayValue = Variant::Integer(GetState(AEditValue));
}

const TcxCustomEditPropertiesClass& TcxCheckBoxProperties::ClassRef() {
    static const TcxCustomEditPropertiesClass Class(
        "TcxCheckBoxProperties", &TcxCustomCheckBoxProperties::ClassRef(),
        pc::ConstructorOf<TcxCheckBoxProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

namespace {

// A check box value in the form stream, with its type, for the box compares by type: a value
// read back as another kind would no longer match. It is written unless it is its default in
// type and value alike, so that a number 0 or a text "True" is not lost for the logical default
// it resembles. A kind the stream cannot hold is refused when the form is written.
void DefineCheckBoxValue(pc::TFiler& Filer, const char* Name, const Variant& Value,
                         const Variant& Default, const std::function<void(const Variant&)>& Set) {
    Filer.DefineProperty(
        Name, [Set](pc::TReader& Reader) { Set(Reader.ReadVariant()); },
        [Value](pc::TWriter& Writer) { Writer.WriteVariant(Value); }, !SameValue(Value, Default));
}

} // namespace

void TcxCheckBoxProperties::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxCustomCheckBoxProperties::DefinePublishedProperties(Filer);
    static constexpr std::array<const char*, 3> AlignmentNames{"taLeftJustify", "taRightJustify",
                                                               "taCenter"};
    static constexpr std::array<const char*, 3> NullStyleNames{"nssUnchecked", "nssInactive",
                                                               "nssGrayedChecked"};
    Filer.DefineEnum(
        "Alignment", Alignment().Horz(), AlignmentNames,
        [this](int Value) { Alignment().SetHorz(static_cast<pf::TAlignment>(Value)); },
        Alignment().IsHorzAssigned());
    Filer.DefineBoolean(
        "AllowGrayed", AllowGrayed(), [this](bool Value) { SetAllowGrayed(Value); }, AllowGrayed());
    Filer.DefineNested("AssignedValues", AssignedValues());
    Filer.DefineString(
        "Caption", Caption(), [this](const std::string& Value) { SetCaption(Value); }, false);
    Filer.DefineInteger(
        "ClearKey", ClearKey(),
        [this](std::int32_t Value) { SetClearKey(static_cast<pf::TShortCut>(Value)); },
        ClearKey() != 0);
    Filer.DefineString(
        "DisplayChecked", DisplayChecked(),
        [this](const std::string& Value) { SetDisplayChecked(Value); }, IsDisplayCheckedStored());
    Filer.DefineString(
        "DisplayUnchecked", DisplayUnchecked(),
        [this](const std::string& Value) { SetDisplayUnchecked(Value); },
        IsDisplayUncheckedStored());
    Filer.DefineString(
        "DisplayGrayed", DisplayGrayed(),
        [this](const std::string& Value) { SetDisplayGrayed(Value); }, IsDisplayGrayedStored());
    Filer.DefineBoolean(
        "FullFocusRect", FullFocusRect(), [this](bool Value) { SetFullFocusRect(Value); },
        FullFocusRect());
    pf::DefineBitmapProperty(Filer, "Glyph", Glyph(), IsGlyphValid());
    Filer.DefineInteger(
        "GlyphCount", GlyphCount(), [this](std::int32_t Value) { SetGlyphCount(Value); },
        GlyphCount() != 6);
    Filer.DefineBoolean(
        "ImmediatePost", ImmediatePost(), [this](bool Value) { SetImmediatePost(Value); },
        ImmediatePost());
    Filer.DefineBoolean(
        "MultiLine", MultiLine(), [this](bool Value) { SetMultiLine(Value); }, MultiLine());
    Filer.DefineEnum(
        "NullStyle", NullStyle(), NullStyleNames,
        [this](int Value) { SetNullStyle(static_cast<TcxCheckBoxNullValueShowingStyle>(Value)); },
        NullStyle() != nssGrayedChecked);
    Filer.DefineBoolean(
        "ReadOnly", ReadOnly(), [this](bool Value) { SetReadOnly(Value); }, IsReadOnlyStored());
    Filer.DefineBoolean(
        "UseAlignmentWhenInplace", UseAlignmentWhenInplace(),
        [this](bool Value) { SetUseAlignmentWhenInplace(Value); }, UseAlignmentWhenInplace());
    // Each value goes through ReadValue, so the order the three arrive in does not matter. Their
    // defaults are True, Null and False.
    DefineCheckBoxValue(Filer, "ValueChecked", ValueChecked(), Variant::Boolean(true),
                        [this](const Variant& Value) { ReadValue(cbsChecked, Value); });
    DefineCheckBoxValue(Filer, "ValueGrayed", ValueGrayed(), Variant::Null(),
                        [this](const Variant& Value) { ReadValue(cbsGrayed, Value); });
    DefineCheckBoxValue(Filer, "ValueUnchecked", ValueUnchecked(), Variant::Boolean(false),
                        [this](const Variant& Value) { ReadValue(cbsUnchecked, Value); });
}

} // namespace toolkit::edit
