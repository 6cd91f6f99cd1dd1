/*
 * Holds the editor styles' six extra values (button style, button transparency, popup border,
 * gradient buttons, gradient and its direction) and the controller that publishes them, on top of
 * the container style. Each getter asks Source for the style that holds the value: the shared
 * normal style for state-independent values, or this style for the rest, and from there the lookup
 * goes along the controller chain. Setters of shared values write into the normal style, so every
 * state sees the change. The default edit controller lives in a function-local owner; its create
 * and free calls mark its lifetime. The free functions at the end resolve btsDefault and
 * epbsDefault from tables indexed by enum ordinal.
 */
#include "toolkit/edit/cx_edit_style.h"

#include "toolkit/edit/cx_container.h"

#include "platform/core/filer.h"

#include <array>

namespace toolkit::edit {

namespace pc = platform::core;

namespace {

// Indexed by Value - svButtonStyle, so the order must follow svButtonStyle..svGradientDirection;
// for example svGradient (14) gives index 4, "Gradient".
constexpr std::array<const char*, 6> EditStyleValueNames = {
    "ButtonStyle",     "ButtonTransparency", "PopupBorderStyle",
    "GradientButtons", "Gradient",           "GradientDirection"};

// True when the value's bit is in the state-independent mask; such values are looked up and stored
// in the normal style rather than the state's own.
bool IsShared(TcxContainerStyleValue Value) {
    return (cxEditStateIndependentValues & cxStyleValue(Value)) != 0;
}

// The single owner of the default controller, kept in a function-local static so it starts empty
// and is created only by cxCreateDefaultEditStyleController.
std::unique_ptr<TcxEditStyleController>& DefaultEditController() {
    static std::unique_ptr<TcxEditStyleController> Controller;
    return Controller;
}

} // namespace

// The factory that TcxEditStyleController::GetStyleClass hands out, so a controller's state styles
// are TcxEditStyle objects; StyleOf relies on this when it casts them.
TcxContainerStyleClass cxEditStyleClass() {
    return [](pc::TPersistent* Owner, TcxContainerStyleState State, TcxContainerStyle* Parent,
              bool DirectAccess) -> std::unique_ptr<TcxContainerStyle> {
        return std::make_unique<TcxEditStyle>(Owner, State, Parent, DirectAccess);
    };
}

// ---- TcxCustomEditStyle ----

TcxCustomEditStyle::TcxCustomEditStyle(pc::TPersistent* AOwner, TcxContainerStyleState AState,
                                       TcxContainerStyle* AParentStyle, bool ADirectAccessMode)
    : TcxContainerStyle(AOwner, AState, AParentStyle, ADirectAccessMode) {
    // The container's constructor could only take the container's default controller; a style
    // in direct mode has none at all.
    if (IsBaseStyle()) SetStyleController(nullptr);
}

// Null in direct-access mode or for an in-place owner; otherwise the global default, which is
// itself null before cxCreateDefaultEditStyleController or after cxFreeDefaultEditStyleController.
TcxStyleController* TcxCustomEditStyle::GetDefaultStyleController() const {
    if (DirectAccessMode()) return nullptr;
    if (IcxContainerStyleOwner* Owner = ContainerOwner(); Owner && Owner->StyleOwnerIsInplace())
        return nullptr;
    return GetDefaultEditStyleController();
}

// A source that is not an edit style only takes the container's part; an edit source copies the
// raw fields, FPopupOption included, between BeginUpdate and EndUpdate.
void TcxCustomEditStyle::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxCustomEditStyle*>(Source);
    if (!S) {
        TcxContainerStyle::Assign(Source);
        return;
    }
    BeginUpdate();
    FButtonStyle = S->FButtonStyle;
    FButtonTransparency = S->FButtonTransparency;
    FPopupBorderStyle = S->FPopupBorderStyle;
    FGradientButtons = S->FGradientButtons;
    FGradient = S->FGradient;
    FGradientDirection = S->FGradientDirection;
    FPopupOption = S->FPopupOption;
    TcxContainerStyle::Assign(Source);
    Changed();
    EndUpdate();
}

// Shared values start from the normal style, others from this one. In direct-access mode only that
// start style counts, and only when its assigned mask has the value's bit; otherwise FindAssigned
// searches on, and a result that is not an edit style becomes nullptr.
const TcxCustomEditStyle* TcxCustomEditStyle::Source(TcxContainerStyleValue Value) const {
    const TcxContainerStyle& From = IsShared(Value) ? Shared() : *this;
    if (DirectAccessMode())
        return (From.AssignedValues() & cxStyleValue(Value))
                   ? static_cast<const TcxCustomEditStyle*>(&From)
                   : nullptr;
    // FindAssigned is protected in the container style; reach it through the shared style.
    return dynamic_cast<const TcxCustomEditStyle*>(
        static_cast<const TcxCustomEditStyle&>(From).FindAssigned(Value));
}

// Assumes the base style is an edit style, which holds when the styles come from cxEditStyleClass.
TcxCustomEditStyle& TcxCustomEditStyle::Shared() {
    return static_cast<TcxCustomEditStyle&>(BaseStyle());
}

const TcxCustomEditStyle& TcxCustomEditStyle::Shared() const {
    return static_cast<const TcxCustomEditStyle&>(BaseStyle());
}

// Values below the edit range go to the container; values past svGradientDirection are never
// assigned; the edit range counts as assigned if FindAssigned, started from this style, finds a
// holder.
bool TcxCustomEditStyle::IsValueAssigned(TcxContainerStyleValue Value) const {
    if (Value < svButtonStyle) return TcxContainerStyle::IsValueAssigned(Value);
    if (Value > svGradientDirection) return false;
    return FindAssigned(Value) != nullptr;
}

// Only svButtonStyle..svGradientDirection use the local table; any other index, including unknown
// ones, is left to the container.
bool TcxCustomEditStyle::GetStyleValueName(TcxContainerStyleValue Index, std::string& Name) const {
    if (Index >= svButtonStyle && Index <= svGradientDirection) {
        Name = EditStyleValueNames[static_cast<std::size_t>(Index - svButtonStyle)];
        return true;
    }
    return TcxContainerStyle::GetStyleValueName(Index, Name);
}

// In ordinal order ebsNone..ebsOffice11, which the filer uses to map a stored name to the enum and
// back.
std::span<const char* const> TcxCustomEditStyle::BorderStyleNames() const {
    static constexpr std::array<const char*, 7> Names{
        "ebsNone", "ebsSingle", "ebsThick", "ebsFlat", "ebs3D", "ebsUltraFlat", "ebsOffice11"};
    return Names;
}

// Each name table follows its enum's ordinal order, since the filer passes the index to the setter
// lambda. A value is written only when IsValueStored allows it, and reading goes through the
// setters, so a loaded value is stored the same way a set one is.
void TcxCustomEditStyle::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxContainerStyle::DefinePublishedProperties(Filer);
    static constexpr std::array<const char*, 7> ButtonStyleNames{
        "btsDefault", "bts3D", "btsFlat", "btsSimple", "btsHotFlat", "btsUltraFlat", "btsOffice11"};
    static constexpr std::array<const char*, 5> TransparencyNames{
        "ebtNone", "ebtInactive", "ebtAlways", "ebtHideInactive", "ebtHideUnselected"};
    static constexpr std::array<const char*, 4> PopupBorderNames{"epbsDefault", "epbsSingle",
                                                                 "epbsFrame3D", "epbsFlat"};
    static constexpr std::array<const char*, 5> DirectionNames{"dirNone", "dirLeft", "dirRight",
                                                               "dirUp", "dirDown"};
    Filer.DefineEnum(
        "ButtonStyle", ButtonStyle(), ButtonStyleNames,
        [this](int Value) { SetButtonStyle(static_cast<TcxEditButtonStyle>(Value)); },
        IsValueStored(svButtonStyle));
    Filer.DefineEnum(
        "ButtonTransparency", ButtonTransparency(), TransparencyNames,
        [this](int Value) { SetButtonTransparency(static_cast<TcxEditButtonTransparency>(Value)); },
        IsValueStored(svButtonTransparency));
    Filer.DefineBoolean(
        "Gradient", Gradient(), [this](bool Value) { SetGradient(Value); },
        IsValueStored(svGradient));
    Filer.DefineEnum(
        "GradientDirection", GradientDirection(), DirectionNames,
        [this](int Value) { SetGradientDirection(static_cast<TcxEditGradientDirection>(Value)); },
        IsValueStored(svGradientDirection));
    Filer.DefineEnum(
        "PopupBorderStyle", PopupBorderStyle(), PopupBorderNames,
        [this](int Value) { SetPopupBorderStyle(static_cast<TcxEditPopupBorderStyle>(Value)); },
        IsValueStored(svPopupBorderStyle));
}

// Unlike the shared values, an unresolved button style falls back to the normal style's
// ButtonStyle, which runs its own lookup; only the base style ends at btsDefault. For example, a
// focused style with nothing assigned reads whatever the normal style resolves.
TcxEditButtonStyle TcxCustomEditStyle::ButtonStyle() const {
    if (const TcxCustomEditStyle* S = Source(svButtonStyle)) return S->FButtonStyle;
    if (!IsBaseStyle()) return Shared().ButtonStyle();
    return btsDefault;
}

// The early return needs the value to be assigned on this style already; an equal value that is
// not yet assigned here still goes through ValueChanged.
void TcxCustomEditStyle::SetButtonStyle(TcxEditButtonStyle Value) {
    if (IsAssignedHere(svButtonStyle) && FButtonStyle == Value) return;
    FButtonStyle = Value;
    ValueChanged(svButtonStyle);
}

// Source already starts at the normal style for this shared value, so no second fallback is
// needed; with no holder the result is ebtNone.
TcxEditButtonTransparency TcxCustomEditStyle::ButtonTransparency() const {
    const TcxCustomEditStyle* S = Source(svButtonTransparency);
    return S ? S->FButtonTransparency : ebtNone;
}

// Writes land in the normal style whichever state style this is, so setting it through the focused
// style changes it for all states.
void TcxCustomEditStyle::SetButtonTransparency(TcxEditButtonTransparency Value) {
    TcxCustomEditStyle& S = Shared();
    if (S.IsAssignedHere(svButtonTransparency) && S.FButtonTransparency == Value) return;
    S.FButtonTransparency = Value;
    S.ValueChanged(svButtonTransparency);
}

// Reads the root's own field with no assigned-value lookup or controller chain, unlike
// PopupOption, which reads this style's field.
bool TcxCustomEditStyle::PopupCloseButton() const {
    return static_cast<const TcxCustomEditStyle&>(BaseStyle()).FPopupOption;
}

// Not tracked as an assigned value: the root changes, and Changed fires, only when the flag really
// differs.
void TcxCustomEditStyle::SetPopupCloseButton(bool Value) {
    auto& Root = static_cast<TcxCustomEditStyle&>(BaseStyle());
    if (Root.FPopupOption == Value) return;
    Root.FPopupOption = Value;
    Root.Changed();
}

TcxEditPopupBorderStyle TcxCustomEditStyle::PopupBorderStyle() const {
    const TcxCustomEditStyle* S = Source(svPopupBorderStyle);
    return S ? S->FPopupBorderStyle : epbsDefault;
}

void TcxCustomEditStyle::SetPopupBorderStyle(TcxEditPopupBorderStyle Value) {
    TcxCustomEditStyle& S = Shared();
    if (S.IsAssignedHere(svPopupBorderStyle) && S.FPopupBorderStyle == Value) return;
    S.FPopupBorderStyle = Value;
    S.ValueChanged(svPopupBorderStyle);
}

bool TcxCustomEditStyle::GradientButtons() const {
    const TcxCustomEditStyle* S = Source(svGradientButtons);
    return S ? S->FGradientButtons : false;
}

void TcxCustomEditStyle::SetGradientButtons(bool Value) {
    TcxCustomEditStyle& S = Shared();
    if (S.IsAssignedHere(svGradientButtons) && S.FGradientButtons == Value) return;
    S.FGradientButtons = Value;
    S.ValueChanged(svGradientButtons);
}

bool TcxCustomEditStyle::Gradient() const {
    const TcxCustomEditStyle* S = Source(svGradient);
    return S ? S->FGradient : false;
}

void TcxCustomEditStyle::SetGradient(bool Value) {
    TcxCustomEditStyle& S = Shared();
    if (S.IsAssignedHere(svGradient) && S.FGradient == Value) return;
    S.FGradient = Value;
    S.ValueChanged(svGradient);
}

TcxEditGradientDirection TcxCustomEditStyle::GradientDirection() const {
    const TcxCustomEditStyle* S = Source(svGradientDirection);
    // The same default as the field's initializer.
    return S ? S->FGradientDirection : toolkit::base::dirDown;
}

void TcxCustomEditStyle::SetGradientDirection(TcxEditGradientDirection Value) {
    TcxCustomEditStyle& S = Shared();
    if (S.IsAssignedHere(svGradientDirection) && S.FGradientDirection == Value) return;
    S.FGradientDirection = Value;
    S.ValueChanged(svGradientDirection);
}

// ---- TcxEditStyleController ----

TcxEditStyleController::TcxEditStyleController(pc::TComponent* AOwner)
    : TcxStyleController(AOwner) {}

// Indexes the controller's styles by state; the cast holds because GetStyleClass makes them with
// cxEditStyleClass.
TcxCustomEditStyle& TcxEditStyleController::StyleOf(TcxContainerStyleState State) const {
    return static_cast<TcxCustomEditStyle&>(Styles()[State]);
}

void TcxEditStyleController::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxStyleController::DefinePublishedProperties(Filer);
    Filer.DefineNested("Style", Style());
    Filer.DefineNested("StyleDisabled", StyleDisabled());
    Filer.DefineNested("StyleFocused", StyleFocused());
    Filer.DefineNested("StyleHot", StyleHot());
}

TcxEditStyleController* GetDefaultEditStyleController() {
    return DefaultEditController().get();
}

// Calling it again while a controller exists keeps the existing one; the controller has no owner
// component, and only this holder frees it.
void cxCreateDefaultEditStyleController() {
    if (!DefaultEditController())
        DefaultEditController() = std::make_unique<TcxEditStyleController>(nullptr);
}

// Afterwards GetDefaultEditStyleController returns nullptr until the next create.
void cxFreeDefaultEditStyleController() {
    DefaultEditController().reset();
}

// ---- default tables ----

TcxEditButtonStyle cxGetDefaultButtonStyle(bool AInplace, TcxEditBorderStyle ABorderStyle,
                                           bool AHotTrack, TcxLookAndFeelKind AKind) {
    // ByKind is indexed by the look-and-feel kind's ordinal and ByBorder by the border's ordinal
    // (ebsNone..ebsOffice11); at() throws std::out_of_range past the end. For example, a framed
    // ebsNone editor with hot tracking gets ByBorder[0] = btsSimple, without hot tracking it goes
    // by kind, and ebsThick gives bts3D.
    static constexpr std::array<TcxEditButtonStyle, 4> ByKind = {btsFlat, bts3D, btsUltraFlat,
                                                                 btsOffice11};
    static constexpr std::array<TcxEditButtonStyle, 7> ByBorder = {
        btsSimple, btsHotFlat, bts3D, btsFlat, bts3D, btsUltraFlat, btsOffice11};
    if (AInplace || (ABorderStyle == ebsNone && !AHotTrack))
        return ByKind.at(static_cast<std::size_t>(AKind));
    return ByBorder.at(static_cast<std::size_t>(ABorderStyle));
}

// Same kind-ordinal indexing; kind 0 gives epbsFlat, and the last two kinds both give epbsSingle.
TcxEditPopupBorderStyle cxGetPopupBorderStyleByKind(TcxLookAndFeelKind AKind) {
    static constexpr std::array<TcxEditPopupBorderStyle, 4> ByKind = {epbsFlat, epbsFrame3D,
                                                                      epbsSingle, epbsSingle};
    return ByKind.at(static_cast<std::size_t>(AKind));
}

// Indexed by border ordinal: ebsNone and ebsFlat give epbsFlat, every other border gives
// epbsSingle.
TcxEditPopupBorderStyle cxGetPopupBorderStyleByBorder(TcxEditBorderStyle ABorderStyle) {
    static constexpr std::array<TcxEditPopupBorderStyle, 7> ByBorder = {
        epbsFlat, epbsSingle, epbsSingle, epbsFlat, epbsSingle, epbsSingle, epbsSingle};
    return ByBorder.at(static_cast<std::size_t>(ABorderStyle));
}

} // namespace toolkit::edit
