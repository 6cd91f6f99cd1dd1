/*
 * Resolves the look of a container's frame for four states: a normal (base) style and three state
 * styles that take it as their parent. Each value is either assigned on a style (a bit in
 * FAssignedValues) or looked up along a chain of style controllers by the same state, and
 * otherwise falls back to a default that often defers to the parent style or the owner container.
 * A TcxStyleController owns a set of such styles, keeps the styles using it as listeners and
 * passes its changes on to them. Direct-access styles keep fixed values, and a process-wide
 * default controller serves styles that name none.
 */
#include "toolkit/edit/cx_container_style.h"

#include "toolkit/base/core_routines.h"

#include "platform/core/filer.h"
#include "platform/forms/graphics.h"
#include "platform/gdi/colors.h"

#include <algorithm>
#include <cctype>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pg = platform::gdi;
using toolkit::base::TcxLookAndFeel;

namespace {

// A controller chain longer than this is taken as broken rather than followed for ever.
constexpr int MaxChainLength = 64;

// New base styles attach to this controller, and StyleController() reports null while a style uses
// it.
TcxStyleController* DefaultController = nullptr;

// Indexed by the style value from 0 to svTransparentBorder; FindStyleValueByName matches against
// these, ignoring case.
const char* const StyleValueNames[] = {"BorderColor", "BorderStyle",      "Color",  "Edges",
                                       "Font",        "HotTrack",         "Shadow", "TextColor",
                                       "TextStyle",   "TransparentBorder"};

// The border a state shows for its parent's border style; the row is the state when the style
// tracks the mouse or is disabled, else the normal row.
constexpr TcxContainerBorderStyle StateBorderStyles[4][7] = {
    {cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsFlat, cbsThick, cbsThick, cbs3D, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsFlat, cbsThick, cbsThick, cbs3D, cbs3D, cbsUltraFlat, cbsOffice11},
};

// Equality ignoring ASCII case, so "color" matches "Color"; strings of different length fail
// before any character is compared.
bool SameText(const std::string& A, const std::string& B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               // The cast to unsigned char keeps toupper defined for characters with the high bit
               // set.
               return std::toupper(static_cast<unsigned char>(X)) ==
                      std::toupper(static_cast<unsigned char>(Y));
           });
}

// The names the filer reads and writes for BorderStyle, indexed by the border-style value.
constexpr std::array<const char*, 7> ContainerBorderStyleNames{
    "cbsNone", "cbsSingle", "cbsThick", "cbsFlat", "cbs3D", "cbsUltraFlat", "cbsOffice11"};
// Bit names for the Edges set, in bit order.
constexpr std::array<const char*, 4> EdgeNames{"bLeft", "bTop", "bRight", "bBottom"};
constexpr std::array<const char*, 4> FontStyleNames{"fsBold", "fsItalic", "fsUnderline",
                                                    "fsStrikeOut"};

// A direct-access style counts these as assigned from construction; Assign later replaces the mask
// with the source's.
constexpr TcxContainerStyleValues DirectAccessStoredValues =
    cxStyleValue(svColor) | cxStyleValue(svFont) | cxStyleValue(svTextColor) |
    cxStyleValue(svTextStyle);

} // namespace

TcxStyleController* GetDefaultStyleControllerInstance() {
    return DefaultController;
}

// Only styles that later take a controller (at construction or through
// SetStyleController(nullptr)) see the new default; attached styles keep theirs.
void SetDefaultStyleControllerInstance(TcxStyleController* Controller) {
    DefaultController = Controller;
}

// The factory TcxContainerStyles uses for each state; it makes plain TcxContainerStyle objects.
TcxContainerStyleClass cxContainerStyleClass() {
    return [](pc::TPersistent* Owner, TcxContainerStyleState State, TcxContainerStyle* Parent,
              bool DirectAccess) {
        return std::make_unique<TcxContainerStyle>(Owner, State, Parent, DirectAccess);
    };
}

// ---- TcxContainerStyle ----

TcxContainerStyle::TcxContainerStyle(pc::TPersistent* AOwner, TcxContainerStyleState AState,
                                     TcxContainerStyle* AParentStyle, bool ADirectAccessMode)
    : TcxInterfacedPersistent(AOwner), FDirectAccessMode(ADirectAccessMode), FState(AState) {
    // A normal-state style never keeps a parent, even when one is passed.
    if (FState != cssNormal) FParentStyle = AParentStyle;
    if (FDirectAccessMode) FAssignedValues = DirectAccessStoredValues;
    // Only a base style outside direct access owns a font, and any change made to it from outside
    // marks Font as assigned through FontChanged.
    if (IsBaseStyle() && !FDirectAccessMode) {
        FOwnedFont = std::make_unique<TFont>();
        FOwnedFont->OnChange = [this](pc::TObject*) { FontChanged(); };
    }
    // Scratch font that GetVisibleFont fills, and the font a direct-access style hands out when it
    // has borrowed none.
    FVisibleFont = std::make_unique<TFont>();
    if (IsBaseStyle()) {
        // Only the base style owns a look-and-feel; state styles reach it through LookAndFeel().
        FLookAndFeel = std::make_unique<TcxLookAndFeel>(this);
        FLookAndFeel->OnChanged = [this](TcxLookAndFeel*, toolkit::base::TcxLookAndFeelValues) {
            Changed();
        };
        // Attaching to the default controller makes the style a listener and gives its
        // look-and-feel the controller's as master.
        SetStyleController(GetDefaultStyleController());
    }
}

TcxContainerStyle::~TcxContainerStyle() {
    // Set first so DoChanged raises no OnChanged during teardown.
    FIsDestroying = true;
    // Only the base style registers with a controller, so only it must leave the listener list
    // before it is freed.
    if (IsBaseStyle() && FStyleController) FStyleController->RemoveListener(this);
}

void TcxContainerStyle::Assign(const pc::TPersistent* Source) {
    // Sources that are not container styles go to the base class's Assign.
    const auto* S = dynamic_cast<const TcxContainerStyle*>(Source);
    if (!S) {
        TcxInterfacedPersistent::Assign(Source);
        return;
    }
    // Inside the update, Changed only marks the style modified; EndUpdate's DoChanged reports it
    // once.
    BeginUpdate();
    if (IsBaseStyle()) {
        SetStyleController(S->StyleController());
        if (S->FLookAndFeel) FLookAndFeel->Assign(S->FLookAndFeel.get());
    }
    FBorderColor = S->FBorderColor;
    FBorderStyle = S->FBorderStyle;
    FEdges = S->FEdges;
    FHotTrack = S->FHotTrack;
    FShadow = S->FShadow;
    FTransparentBorder = S->FTransparentBorder;
    FColor = S->FColor;
    if (FDirectAccessMode) {
        // Keeps a pointer to the source's font rather than a copy, so the source's font must
        // outlive this style.
        FBorrowedFont = &S->Font();
        FTextColor = S->FTextColor;
    } else if (IsBaseStyle()) {
        // The lock stops the copy from marking Font assigned; the assigned mask is copied from the
        // source below.
        ++FFontUpdateLock;
        FOwnedFont->Assign(S->Font());
        // A direct-access source keeps its text colour apart from its font, so it is folded into
        // the copied font here.
        if (S->FDirectAccessMode) FOwnedFont->SetColor(S->FTextColor);
        --FFontUpdateLock;
    }
    // These take the source's resolved values, after its controller chain and defaults, not its
    // raw fields.
    FTextColor = S->GetTextColor();
    FTextStyle = S->GetTextStyle();
    FAssignedValues = S->FAssignedValues;
    Changed();
    EndUpdate();
}

void TcxContainerStyle::EndUpdate() {
    // An EndUpdate without a matching update is ignored.
    if (FUpdateCount == 0) return;
    --FUpdateCount;
    DoChanged();
}

void TcxContainerStyle::Changed() {
    FModified = true;
    DoChanged();
}

void TcxContainerStyle::DoChanged() {
    // Reports once per burst: Changed sets FModified, and nothing is reported until the update
    // count falls back to zero.
    if (!FModified || FUpdateCount != 0) return;
    FModified = false;
    // A direct-access or dying style still clears the flag but never calls OnChanged.
    if (FIsDestroying || FDirectAccessMode) return;
    if (OnChanged) OnChanged(this);
}

void TcxContainerStyle::RestoreDefaults() {
    BeginUpdate();
    // With every bit cleared, all values fall back to the controller chain or to the defaults.
    SetAssignedValues(0);
    IcxContainerStyleOwner* Container = ContainerOwner();
    if (IsBaseStyle()) {
        FLookAndFeel->Reset();
        if (Container) {
            // With a container, colour and font come from its parent-colour and parent-font flags;
            // without one, a base style's own font is reset to a fresh TFont.
            Container->StyleOwnerSetParentColor(false);
            Container->StyleOwnerSetParentFont(true);
        } else if (!FDirectAccessMode) {
            ++FFontUpdateLock;
            FOwnedFont->Assign(TFont());
            --FFontUpdateLock;
        }
    }
    // Such containers take the parent colour again unless the controller's chain assigns Color to
    // its normal style.
    if (Container && Container->StyleOwnerUsesParentColorByDefault()) {
        TcxStyleController* Controller = BaseStyle().FStyleController;
        if (!(Controller && Controller->Style().IsValueAssigned(svColor)))
            Container->StyleOwnerSetParentColor(true);
    }
    EndUpdate();
}

bool TcxContainerStyle::HasBorder() const {
    return IsBaseStyle() || FParentStyle->HasBorder();
}

TcxContainerStyleValues TcxContainerStyle::AssignedValues() const {
    if (FDirectAccessMode) {
        // A direct-access style reports every value as assigned: a count of 10 gives (1 << 10) - 1
        // = 0x3FF, and 32 or more gives all bits, so the shift never reaches 32.
        const int Count = GetStyleValueCount();
        return Count >= 32 ? ~0u : (1u << Count) - 1;
    }
    return FAssignedValues;
}

void TcxContainerStyle::SetAssignedValues(TcxContainerStyleValues Value) {
    if (FAssignedValues == Value) return;
    FAssignedValues = Value;
    // Dropping or adding the Font bit may change where the base style's font comes from, so it is
    // loaded again.
    if (IsBaseStyle()) UpdateFont();
    Changed();
}

const TcxContainerStyle* TcxContainerStyle::FindAssigned(TcxContainerStyleValue Value) const {
    const TcxContainerStyle* S = this;
    // Looks at this style, then at the same-state style of its base style's controller, and so on;
    // a chain of MaxChainLength steps without a match counts as unassigned.
    for (int Step = 0; S && Step < MaxChainLength; ++Step) {
        if (S->IsAssignedHere(Value)) return S;
        TcxStyleController* Controller = S->BaseStyle().FStyleController;
        if (!Controller) return nullptr;
        // Indexed by state, so a hot style looks at the controller's hot style, never its normal
        // one.
        S = &Controller->Styles()[S->FState];
    }
    return nullptr;
}

bool TcxContainerStyle::IsValueAssigned(TcxContainerStyleValue Value) const {
    // Values outside the known range are never assigned.
    if (Value < 0 || Value > svTransparentBorder) return false;
    return FindAssigned(Value) != nullptr;
}

// These five live only on the base style: a state style forwards their getters and setters to its
// parent.
TcxContainerStyleValues TcxContainerStyle::GetStateIndependentValues() const {
    return cxStyleValue(svEdges) | cxStyleValue(svFont) | cxStyleValue(svHotTrack) |
           cxStyleValue(svShadow) | cxStyleValue(svTransparentBorder);
}

bool TcxContainerStyle::GetStyleValueName(TcxContainerStyleValue Index, std::string& Name) const {
    if (Index >= 0 && Index <= svTransparentBorder) {
        Name = StyleValueNames[Index];
        return true;
    }
    Name.clear();
    return false;
}

// A linear scan over the value names; -1 when none matches.
TcxContainerStyleValue TcxContainerStyle::FindStyleValueByName(const std::string& Name) const {
    std::string ValueName;
    for (int I = 0; I < GetStyleValueCount(); ++I)
        if (GetStyleValueName(I, ValueName) && SameText(ValueName, Name)) return I;
    return -1;
}

bool TcxContainerStyle::IsStateDependentValueName(const std::string& Name) const {
    // LookAndFeel and StyleController count as state-independent; a name that is no style value
    // counts as state-dependent.
    if (SameText(Name, "LookAndFeel") || SameText(Name, "StyleController")) return false;
    const TcxContainerStyleValue Value = FindStyleValueByName(Name);
    if (Value < 0) return true;
    // For example "Color" is state-dependent and "Shadow" is not.
    return (GetStateIndependentValues() & cxStyleValue(Value)) == 0;
}

IcxContainerStyleOwner* TcxContainerStyle::ContainerOwner() const {
    // Null when the owner is no container, as for the styles a controller owns.
    return dynamic_cast<IcxContainerStyleOwner*>(GetOwner());
}

void TcxContainerStyle::ValueChanged(TcxContainerStyleValue Value) {
    // Every setter marks its value assigned here, even when the new value equals the inherited
    // one.
    FAssignedValues |= cxStyleValue(Value);
    Changed();
}

// ---- values ----

TColor TcxContainerStyle::BorderColor() const {
    // A direct-access style has no border colour of its own.
    if (FDirectAccessMode) return pg::clDefault;
    const TcxContainerStyle* S = FindAssigned(svBorderColor);
    return S ? S->FBorderColor : DefaultBorderColor();
}

void TcxContainerStyle::SetBorderColor(TColor Value) {
    // Returns early only when the value is already assigned here with the same value, so setting
    // an equal inherited value still assigns it.
    if (IsAssignedHere(svBorderColor) && FBorderColor == Value) return;
    FBorderColor = Value;
    ValueChanged(svBorderColor);
}

TcxContainerBorderStyle TcxContainerStyle::BorderStyle() const {
    // A direct-access style ignores the controller chain and uses its own field only when it is
    // assigned.
    if (FDirectAccessMode)
        return IsAssignedHere(svBorderStyle) ? FBorderStyle : DefaultBorderStyle();
    const TcxContainerStyle* S = FindAssigned(svBorderStyle);
    return S ? S->FBorderStyle : DefaultBorderStyle();
}

void TcxContainerStyle::SetBorderStyle(TcxContainerBorderStyle Value) {
    if (IsAssignedHere(svBorderStyle) && FBorderStyle == Value) return;
    FBorderStyle = Value;
    ValueChanged(svBorderStyle);
}

TColor TcxContainerStyle::GetColor() const {
    if (FDirectAccessMode) return FColor;
    // On the base style, a parent colour that the container supplies wins over an assigned Color.
    if (IsBaseStyle())
        if (IcxContainerStyleOwner* Container = ContainerOwner();
            Container && Container->StyleOwnerParentColor()) {
            TColor ParentColor;
            if (Container->StyleOwnerParentControlColor(ParentColor)) return ParentColor;
        }
    const TcxContainerStyle* S = FindAssigned(svColor);
    return S ? S->FColor : DefaultColor();
}

// Unlike GetColor, an assigned colour wins here, and an in-place container never lends its
// parent's colour.
TColor TcxContainerStyle::GetContainerColor() const {
    if (FDirectAccessMode) return FColor;
    if (const TcxContainerStyle* S = FindAssigned(svColor)) return S->FColor;
    if (IsBaseStyle())
        if (IcxContainerStyleOwner* Container = ContainerOwner();
            Container && !Container->StyleOwnerIsInplace() && Container->StyleOwnerParentColor()) {
            TColor ParentColor;
            if (Container->StyleOwnerParentControlColor(ParentColor)) return ParentColor;
        }
    return DefaultColor();
}

void TcxContainerStyle::SetColor(TColor Value) {
    if (IsAssignedHere(svColor) && FColor == Value) return;
    FColor = Value;
    ValueChanged(svColor);
}

TcxBorders TcxContainerStyle::Edges() const {
    if (FDirectAccessMode) return 0;
    // State styles share the base style's edges.
    if (!IsBaseStyle()) return FParentStyle->Edges();
    const TcxContainerStyle* S = FindAssigned(svEdges);
    return S ? S->FEdges : DefaultEdges();
}

void TcxContainerStyle::SetEdges(TcxBorders Value) {
    // Setting edges on a state style sets them on the base style.
    if (!IsBaseStyle()) return FParentStyle->SetEdges(Value);
    if (IsAssignedHere(svEdges) && FEdges == Value) return;
    FEdges = Value;
    ValueChanged(svEdges);
}

TFont& TcxContainerStyle::Font() const {
    // A direct-access style hands out the borrowed font, or its scratch font when it has none.
    if (FDirectAccessMode) return FBorrowedFont ? *FBorrowedFont : *FVisibleFont;
    if (!IsBaseStyle()) return FParentStyle->Font();
    return *FOwnedFont;
}

void TcxContainerStyle::SetFont(TFont* Value) {
    // Only stores the pointer: no value is marked assigned and no change is reported.
    if (FDirectAccessMode) {
        FBorrowedFont = Value;
        return;
    }
    if (!IsBaseStyle()) return FParentStyle->SetFont(Value);
    // A null font leaves the style unchanged.
    if (!Value) return;
    // The font's own change notice would mark Font assigned and report once more.
    ++FFontUpdateLock;
    FOwnedFont->Assign(*Value);
    --FFontUpdateLock;
    ValueChanged(svFont);
}

bool TcxContainerStyle::IsValueStored(TcxContainerStyleValue Value) const {
    // Only values assigned on this style are stored; a container then decides by published name,
    // told whether this is a state style so that it can drop the state-independent ones.
    if (!IsAssignedHere(Value)) return false;
    IcxContainerStyleOwner* Container = ContainerOwner();
    std::string Name;
    if (!Container || !GetStyleValueName(Value, Name)) return true;
    return Container->StyleOwnerIsStylePropertyPublished(Name, FState != cssNormal);
}

std::span<const char* const> TcxContainerStyle::BorderStyleNames() const {
    return ContainerBorderStyleNames;
}

void TcxContainerStyle::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxInterfacedPersistent::DefinePublishedProperties(Filer);
    // AssignedValues is readable but never written; the mask is rebuilt from the stored values,
    // since each setter marks its own bit.
    Filer.DefineInteger(
        "AssignedValues", static_cast<std::int32_t>(AssignedValues()),
        [this](std::int32_t Value) {
            SetAssignedValues(static_cast<TcxContainerStyleValues>(Value));
        },
        false);
    Filer.DefineInteger(
        "BorderColor", static_cast<std::int32_t>(BorderColor()),
        [this](std::int32_t Value) { SetBorderColor(static_cast<TColor>(Value)); },
        IsValueStored(svBorderColor));
    Filer.DefineEnum(
        "BorderStyle", BorderStyle(), BorderStyleNames(),
        [this](int Value) { SetBorderStyle(static_cast<TcxContainerBorderStyle>(Value)); },
        IsValueStored(svBorderStyle));
    Filer.DefineInteger(
        "Color", static_cast<std::int32_t>(GetColor()),
        [this](std::int32_t Value) { SetColor(static_cast<TColor>(Value)); },
        IsValueStored(svColor));
    Filer.DefineSet(
        "Edges", Edges(), EdgeNames,
        [this](unsigned Value) { SetEdges(static_cast<TcxBorders>(Value)); },
        IsValueStored(svEdges));
    platform::forms::DefineFontProperties(Filer, "Font", Font(), IsValueStored(svFont));
    Filer.DefineBoolean(
        "HotTrack", HotTrack(), [this](bool Value) { SetHotTrack(Value); },
        IsValueStored(svHotTrack));
    Filer.DefineNested("LookAndFeel", LookAndFeel());
    Filer.DefineBoolean(
        "Shadow", Shadow(), [this](bool Value) { SetShadow(Value); }, IsValueStored(svShadow));
    Filer.DefineReference(
        "StyleController", StyleController(),
        [this](pc::TComponent* Value) {
            SetStyleController(dynamic_cast<TcxStyleController*>(Value));
        },
        FState == cssNormal && StyleController() != nullptr);
    Filer.DefineInteger(
        "TextColor", static_cast<std::int32_t>(GetTextColor()),
        [this](std::int32_t Value) { SetTextColor(static_cast<TColor>(Value)); },
        IsValueStored(svTextColor));
    Filer.DefineSet(
        "TextStyle", GetTextStyle(), FontStyleNames,
        [this](unsigned Value) { SetTextStyle(static_cast<TFontStyles>(Value)); },
        IsValueStored(svTextStyle));
    Filer.DefineBoolean(
        "TransparentBorder", TransparentBorder(),
        [this](bool Value) { SetTransparentBorder(Value); }, IsValueStored(svTransparentBorder));
}

void TcxContainerStyle::DefineProperties(pc::TFiler& Filer) {
    TcxInterfacedPersistent::DefineProperties(Filer);
    // Reading this marks Font assigned whatever the stored boolean holds; it is written as true
    // whenever Font is stored.
    Filer.DefineProperty(
        "IsFontAssigned",
        [this](pc::TReader& Reader) {
            Reader.ReadBoolean();
            SetAssignedValues(FAssignedValues | cxStyleValue(svFont));
        },
        [](pc::TWriter& Writer) { Writer.WriteBoolean(true); }, IsValueStored(svFont));
}

void TcxContainerStyle::FontChanged() {
    // Assignments the style makes itself hold this lock, so only outside changes to the font mark
    // it assigned.
    if (FFontUpdateLock > 0) return;
    FAssignedValues |= cxStyleValue(svFont);
    Changed();
}

void TcxContainerStyle::UpdateFont() {
    // Only a base style outside direct access, with no font assigned here, takes its font from
    // elsewhere.
    if (FDirectAccessMode || !IsBaseStyle() || IsAssignedHere(svFont)) return;
    ++FFontUpdateLock;
    // A font found on the controller chain is copied; otherwise the font is reset to a default
    // TFont unless the container uses its parent's font, in which case it is left as it is.
    if (const TcxContainerStyle* S = FindAssigned(svFont))
        FOwnedFont->Assign(S->Font());
    else if (IcxContainerStyleOwner* Container = ContainerOwner();
             !(Container && Container->StyleOwnerParentFont()))
        FOwnedFont->Assign(TFont());
    --FFontUpdateLock;
}

bool TcxContainerStyle::HotTrack() const {
    if (FDirectAccessMode) return IsAssignedHere(svHotTrack) ? FHotTrack : DefaultHotTrack();
    if (!IsBaseStyle()) return FParentStyle->HotTrack();
    const TcxContainerStyle* S = FindAssigned(svHotTrack);
    return S ? S->FHotTrack : DefaultHotTrack();
}

void TcxContainerStyle::SetHotTrack(bool Value) {
    if (!IsBaseStyle()) return FParentStyle->SetHotTrack(Value);
    if (IsAssignedHere(svHotTrack) && FHotTrack == Value) return;
    FHotTrack = Value;
    ValueChanged(svHotTrack);
}

bool TcxContainerStyle::Shadow() const {
    if (FDirectAccessMode) return false;
    if (!IsBaseStyle()) return FParentStyle->Shadow();
    const TcxContainerStyle* S = FindAssigned(svShadow);
    return S ? S->FShadow : DefaultShadow();
}

void TcxContainerStyle::SetShadow(bool Value) {
    if (!IsBaseStyle()) return FParentStyle->SetShadow(Value);
    if (IsAssignedHere(svShadow) && FShadow == Value) return;
    FShadow = Value;
    ValueChanged(svShadow);
}

TColor TcxContainerStyle::GetTextColor() const {
    if (FDirectAccessMode) return FTextColor;
    const TcxContainerStyle* S = FindAssigned(svTextColor);
    return S ? S->FTextColor : DefaultTextColor();
}

void TcxContainerStyle::SetTextColor(TColor Value) {
    // Compares against the resolved colour, so the value also counts as unchanged when the
    // controller chain or the default already supplied it.
    if (IsAssignedHere(svTextColor) && GetTextColor() == Value) return;
    FTextColor = Value;
    ValueChanged(svTextColor);
}

TFontStyles TcxContainerStyle::GetTextStyle() const {
    // A direct-access style's text style is its font's style.
    if (FDirectAccessMode) return Font().Style();
    const TcxContainerStyle* S = FindAssigned(svTextStyle);
    return S ? S->FTextStyle : DefaultTextStyle();
}

void TcxContainerStyle::SetTextStyle(TFontStyles Value) {
    if (IsAssignedHere(svTextStyle) && GetTextStyle() == Value) return;
    FTextStyle = Value;
    ValueChanged(svTextStyle);
}

bool TcxContainerStyle::TransparentBorder() const {
    if (FDirectAccessMode) return true;
    if (!IsBaseStyle()) return FParentStyle->TransparentBorder();
    const TcxContainerStyle* S = FindAssigned(svTransparentBorder);
    return S ? S->FTransparentBorder : DefaultTransparentBorder();
}

void TcxContainerStyle::SetTransparentBorder(bool Value) {
    if (!IsBaseStyle()) return FParentStyle->SetTransparentBorder(Value);
    if (IsAssignedHere(svTransparentBorder) && FTransparentBorder == Value) return;
    FTransparentBorder = Value;
    ValueChanged(svTransparentBorder);
}

// Refills the same scratch font on each call, so a returned reference shows the values of the
// latest call.
TFont& TcxContainerStyle::GetVisibleFont() {
    FVisibleFont->Assign(Font());
    FVisibleFont->SetColor(GetTextColor());
    FVisibleFont->SetStyle(GetTextStyle());
    return *FVisibleFont;
}

TcxLookAndFeel& TcxContainerStyle::LookAndFeel() const {
    return IsBaseStyle() ? *FLookAndFeel : FParentStyle->LookAndFeel();
}

void TcxContainerStyle::SetLookAndFeel(const TcxLookAndFeel& Value) {
    LookAndFeel().Assign(&Value);
}

// ---- defaults ----

TColor TcxContainerStyle::DefaultBorderColor() const {
    // A disabled style defaults to the button-shadow colour whatever its parent shows.
    if (FState == cssDisabled) return pg::clBtnShadow;
    if (IsBaseStyle()) return pg::clWindowFrame;
    return FParentStyle->BorderColor();
}

TcxContainerBorderStyle TcxContainerStyle::DefaultBorderStyle() const {
    if (IsBaseStyle()) {
        switch (LookAndFeel().GetKind()) {
        case toolkit::base::lfFlat:
            return cbsFlat;
        case toolkit::base::lfStandard:
            return cbs3D;
        case toolkit::base::lfOffice11:
            return cbsOffice11;
        default:
            return cbsUltraFlat;
        }
    }
    // Example: when the style tracks the mouse or is disabled, the row is its own state, and row 1
    // with a parent style in column 0 gives cbsFlat; otherwise row cssNormal is used.
    const int Row = HotTrack() || FState == cssDisabled ? FState : cssNormal;
    return StateBorderStyles[Row][FParentStyle->BorderStyle()];
}

TColor TcxContainerStyle::DefaultColor() const {
    IcxContainerStyleOwner* Container =
        dynamic_cast<IcxContainerStyleOwner*>(BaseStyle().GetOwner());
    // A style with no container owner counts as using the parent colour.
    const bool UsesParentColor = !Container || Container->StyleOwnerUsesParentColorByDefault();
    if (IsBaseStyle()) return UsesParentColor ? pg::clBtnFace : pg::clWindow;
    // A disabled style under a container that does not use the parent colour turns button-face;
    // otherwise it follows the normal style's colour.
    if (FState == cssDisabled && !UsesParentColor) return pg::clBtnFace;
    return FParentStyle->GetColor();
}

TColor TcxContainerStyle::DefaultTextColor() const {
    if (FState == cssDisabled) return pg::clBtnShadow;
    // The base style's default text colour is its font's colour.
    if (IsBaseStyle()) return Font().Color();
    return FParentStyle->GetTextColor();
}

TFontStyles TcxContainerStyle::DefaultTextStyle() const {
    if (IsBaseStyle()) return Font().Style();
    return FParentStyle->GetTextStyle();
}

// ---- the controller ----

TcxStyleController* TcxContainerStyle::GetDefaultStyleController() const {
    return GetDefaultStyleControllerInstance();
}

TcxStyleController* TcxContainerStyle::StyleController() const {
    if (!IsBaseStyle()) return FParentStyle->StyleController();
    // The default controller reads as null, so it is never streamed.
    return FStyleController == GetDefaultStyleController() ? nullptr : FStyleController;
}

void TcxContainerStyle::SetStyleController(TcxStyleController* Value) {
    if (!IsBaseStyle()) return FParentStyle->SetStyleController(Value);
    TcxStyleController* Default = GetDefaultStyleController();
    // The default controller's own style takes no controller, which would point back at itself.
    if (Default && GetOwner() == Default) return;
    // Null means the default controller.
    if (!Value) Value = Default;
    // A controller whose chain comes back to this style would make every lookup endless.
    int Step = 0;
    // Follows the raw controller links, the default included; finding this style on the chain
    // refuses the change.
    for (TcxStyleController* C = Value; C && Step < MaxChainLength; ++Step) {
        if (&C->Style() == this) return;
        C = C->Style().FStyleController;
    }
    // A chain that reaches MaxChainLength is refused as well, as is setting the current controller
    // again.
    if (Step == MaxChainLength || Value == FStyleController) return;
    if (FStyleController) FStyleController->RemoveListener(this);
    FStyleController = Value;
    if (FStyleController) FStyleController->AddListener(this);
    // Without any controller left the font goes back to the default (or the parent's), and the
    // container repaints without the controller's values.
    ControllerChangedNotification(FStyleController);
}

void TcxContainerStyle::ControllerChangedNotification(TcxStyleController*) {
    UpdateFont();
    Changed();
}

void TcxContainerStyle::ControllerFreeNotification(TcxStyleController* Controller) {
    // Notices from a controller other than the current one are ignored.
    if (!Controller || Controller != FStyleController) return;
    if (Controller == GetDefaultStyleController()) {
        // Null would take the dying default again.
        Controller->RemoveListener(this);
        FStyleController = nullptr;
        return;
    }
    // Any other controller that is freed is replaced by the default.
    SetStyleController(nullptr);
}

// ---- TcxContainerStyles ----

TcxContainerStyles::TcxContainerStyles(pc::TPersistent* AOwner,
                                       const TcxContainerStyleClass& StyleClass) {
    // The normal style is made first so that the state styles can take it as their parent.
    for (int State = cssNormal; State <= cssHot; ++State)
        FStyles[State] = StyleClass(AOwner, static_cast<TcxContainerStyleState>(State),
                                    State == cssNormal ? nullptr : FStyles[cssNormal].get(), false);
}

TcxContainerStyles::~TcxContainerStyles() {
    // State styles go first, before the normal style they point at.
    for (int State = cssHot; State >= cssNormal; --State)
        FStyles[State].reset();
}

void TcxContainerStyles::SetOnChanged(const std::function<void(TcxContainerStyle*)>& Value) {
    // All four styles share one handler.
    for (auto& Style : FStyles)
        Style->OnChanged = Value;
}

// ---- TcxStyleController ----

TcxContainerStylesClass cxContainerStylesClass() {
    return [](pc::TPersistent* Owner, const TcxContainerStyleClass& StyleClass) {
        return std::make_unique<TcxContainerStyles>(Owner, StyleClass);
    };
}

// ---- TcxStyleController ----

TcxStyleController::TcxStyleController(pc::TComponent* AOwner) : pc::TComponent(AOwner) {}

void TcxStyleController::DefinePublishedProperties(pc::TFiler& Filer) {
    pc::TComponent::DefinePublishedProperties(Filer);
    Filer.DefineReference(
        "FakeStyleController", FakeStyleController(),
        [this](pc::TComponent* Value) {
            SetFakeStyleController(dynamic_cast<TcxStyleController*>(Value));
        },
        false);
}

// Made lazily on first use; Styles stays const for callers.
TcxContainerStyles& TcxStyleController::Styles() const {
    if (!FStyles) {
        // Made here rather than in the constructor, where a descendant's class is not yet seen.
        auto* Self = const_cast<TcxStyleController*>(this);
        // Any change to one of the controller's styles makes the controller notify its listeners.
        FStyles = GetStylesClass()(Self, GetStyleClass());
        FStyles->SetOnChanged([Self](TcxContainerStyle*) { Self->Changed(); });
    }
    return *FStyles;
}

void TcxStyleController::Loaded() {
    pc::TComponent::Loaded();
    // After loading, every listener picks up the loaded values.
    Changed();
}

TcxStyleController::~TcxStyleController() {
    FIsDestroying = true;
    // A copy, because each notice removes listeners; the membership check skips styles an earlier
    // notice has already detached.
    const std::vector<TcxContainerStyle*> Listeners = FListeners;
    for (auto It = Listeners.rbegin(); It != Listeners.rend(); ++It)
        if (std::find(FListeners.begin(), FListeners.end(), *It) != FListeners.end())
            (*It)->ControllerFreeNotification(this);
    FStyles.reset();
}

void TcxStyleController::AddListener(TcxContainerStyle* Style) {
    if (!Style || std::find(FListeners.begin(), FListeners.end(), Style) != FListeners.end())
        return;
    FListeners.push_back(Style);
    // The listener's look-and-feel follows this controller's as its master until it is removed.
    Style->LookAndFeel().SetMasterLookAndFeel(&this->Style().LookAndFeel());
}

void TcxStyleController::RemoveListener(TcxContainerStyle* Style) {
    auto It = std::find(FListeners.begin(), FListeners.end(), Style);
    if (It == FListeners.end()) return;
    FListeners.erase(It);
    Style->LookAndFeel().SetMasterLookAndFeel(nullptr);
}

void TcxStyleController::Changed() {
    // OnStyleChanged fires even during destruction; listeners are told only before it.
    if (OnStyleChanged) OnStyleChanged(this);
    if (FIsDestroying) return;
    // Walks a copy, since a listener may detach during its notification.
    for (TcxContainerStyle* Listener : std::vector<TcxContainerStyle*>(FListeners))
        Listener->ControllerChangedNotification(this);
}

void TcxStyleController::ChangeScale(int M, int D) {
    TcxContainerStyle& Normal = Style();
    // A normal style without its own font takes it from its controller, the default included, so
    // scaling is passed on to that controller.
    if (!(Normal.AssignedValues() & cxStyleValue(svFont))) {
        // The default controller is where the font comes from too, though StyleController
        // reads null for it.
        if (TcxStyleController* Source = Normal.FStyleController; Source && Source != this)
            Source->ChangeScale(M, D);
        return;
    }
    // Scales at most once and ignores a zero divisor; for example size 8 with M 3 and D 2 becomes
    // 12.
    if (FScaledOnce || D == 0) return;
    FScaledOnce = true;
    Normal.Font().SetSize(toolkit::base::MulDiv(Normal.Font().Size(), M, D));
}

} // namespace toolkit::edit
