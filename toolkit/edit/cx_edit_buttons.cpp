/*
 * Keeps an editor's in-frame buttons, turns mouse and keyboard input into each button's drawn
 * state, and lays the drawn buttons out. Most button setters store a value only when it differs
 * and then report through the collection's Changed. Changed calls OnChange at once, or, between
 * BeginUpdate and EndUpdate, records the change and reports it once when the outermost EndUpdate
 * closes. A new default, an assignment, Add, Delete and Clear report a null item. The view info
 * records hold what one paint needs; comparing two of them decides what to invalidate, and the
 * free functions stretch, hide and place the ellipsis dots for those records.
 */
#include "toolkit/edit/cx_edit_buttons.h"

#include "toolkit/base/cx_controls_routines.h"
#include "toolkit/base/cx_geometry.h"

#include <algorithm>
#include <cstdint>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;

// ---- TcxEditButton ----

TcxEditButton::TcxEditButton(TcxEditButtons* ACollection) : FCollection(ACollection) {}

TcxEditButton::~TcxEditButton() = default;

int TcxEditButton::Index() const {
    // A button with no collection answers -1; otherwise IndexOf searches the collection linearly.
    return FCollection ? FCollection->IndexOf(this) : -1;
}

void TcxEditButton::Changed(bool AllItems) {
    // AllItems sends nullptr, which the collection reports as a change of the whole set.
    if (FCollection) FCollection->Changed(AllItems ? nullptr : this);
}

void TcxEditButton::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxEditButton*>(Source);
    if (!S) {
        pc::TPersistent::Assign(Source);
        return;
    }
    // SetCaption, SetGlyph and Changed each report, so without the bracket OnChange would fire
    // several times for one copy.
    if (FCollection) FCollection->BeginUpdate();
    SetCaption(S->FCaption);
    FVisibleCaption = S->FVisibleCaption;
    FContentAlignment = S->FContentAlignment;
    // A default button copied in leaves its collection one default button, as SetDefault does.
    // The source may be of this collection, or this button: its flag is read before it clears.
    const bool Default = S->FDefault;
    if (Default && FCollection)
        for (int I = 0; I < FCollection->Count(); ++I)
            FCollection->Items(I).FDefault = false;
    FDefault = Default;
    FEnabled = S->FEnabled;
    // A source without a glyph frees this button's glyph.
    SetGlyph(S->FGlyph.get());
    FKind = S->FKind;
    FLeftAlignment = S->FLeftAlignment;
    FStretchable = S->FStretchable;
    FTag = S->FTag;
    FTextColor = S->FTextColor;
    FVisible = S->FVisible;
    FWidth = S->FWidth;
    FHint = S->FHint;
    // Reported for all items, since copying a default flag may have cleared it on other buttons.
    Changed(true);
    if (FCollection) FCollection->EndUpdate();
}

void TcxEditButton::SetCaption(const std::string& Value) {
    if (FCaption == Value) return;
    FCaption = Value;
    // VisibleCaption is recomputed on every new caption, so the two never disagree.
    FVisibleCaption = toolkit::base::cxRemoveAccelChars(Value, false);
    Changed();
}

void TcxEditButton::SetContentAlignment(TAlignment Value) {
    if (FContentAlignment == Value) return;
    FContentAlignment = Value;
    Changed();
}

void TcxEditButton::SetDefault(bool Value) {
    // Setting an already default button returns here and leaves the others untouched; clearing the
    // flag still reports the whole collection.
    if (FDefault == Value) return;
    if (Value && FCollection) {
        for (int I = 0; I < FCollection->Count(); ++I) {
            TcxEditButton& Other = FCollection->Items(I);
            if (&Other != this) Other.FDefault = false;
        }
    }
    FDefault = Value;
    Changed(true);
}

void TcxEditButton::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Changed();
}

pf::TBitmap& TcxEditButton::Glyph() {
    if (!FGlyph) {
        FGlyph = std::make_unique<pf::TBitmap>();
        // The bitmap is owned through FGlyph, so this hook cannot outlive the button it captures.
        FGlyph->OnChange = [this] { Changed(); };
    }
    return *FGlyph;
}

void TcxEditButton::SetGlyph(const pf::TBitmap* Value) {
    // nullptr with no glyph changes nothing and reports nothing.
    if (!Value) {
        if (!FGlyph) return;
        FGlyph.reset();
        Changed();
        return;
    }
    // The copy changes the bitmap more than once on its way; the button changes once.
    if (FCollection) FCollection->BeginUpdate();
    // Glyph() makes the bitmap if needed; its OnChange calls during the copy are held by the
    // update bracket.
    Glyph().Assign(*Value);
    Changed();
    if (FCollection) FCollection->EndUpdate();
}

void TcxEditButton::SetHint(const std::string& Value) {
    if (FHint == Value) return;
    FHint = Value;
    Changed();
}

void TcxEditButton::SetKind(TcxEditButtonKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    Changed();
}

void TcxEditButton::SetLeftAlignment(bool Value) {
    if (FLeftAlignment == Value) return;
    FLeftAlignment = Value;
    Changed();
}

void TcxEditButton::SetStretchable(bool Value) {
    if (FStretchable == Value) return;
    FStretchable = Value;
    Changed();
}

void TcxEditButton::SetTag(int Value) {
    if (FTag == Value) return;
    FTag = Value;
    Changed();
}

void TcxEditButton::SetTextColor(TColor Value) {
    if (FTextColor == Value) return;
    FTextColor = Value;
    Changed();
}

void TcxEditButton::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    Changed();
}

void TcxEditButton::SetWidth(int Value) {
    // A negative width freezes the button's width; the layout sizes such a button as an
    // automatic one, so the frozen value never reaches its arithmetic.
    if (FWidth < 0 || FWidth == Value) return;
    FWidth = Value;
    Changed();
}

// ---- TcxEditButtons ----

TcxEditButtons::TcxEditButtons(pc::TPersistent* AOwner) : FOwner(AOwner) {}

TcxEditButtons::~TcxEditButtons() {
    OnChange = nullptr;
}

void TcxEditButtons::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxEditButtons*>(Source);
    if (!S) {
        pc::TPersistent::Assign(Source);
        return;
    }
    BeginUpdate();
    // Assign in the loop below reports through Changed too, and all of it is held until EndUpdate.
    FItems.clear();
    for (int I = 0; I < S->Count(); ++I)
        Add().Assign(&S->Items(I));
    // Ensures the one report names the whole collection even when Source has no buttons.
    Changed(nullptr);
    EndUpdate();
}

TcxEditButton& TcxEditButtons::Add() {
    FItems.push_back(CreateButton());
    // The reference stays valid after later Adds, because the vector holds pointers and a
    // reallocation does not move the buttons.
    TcxEditButton& Button = *FItems.back();
    Changed(nullptr);
    return Button;
}

void TcxEditButtons::Delete(int Index) {
    FItems.erase(FItems.begin() + Index);
    Changed(nullptr);
}

void TcxEditButtons::Clear() {
    // Clearing an empty collection reports nothing.
    if (FItems.empty()) return;
    FItems.clear();
    Changed(nullptr);
}

int TcxEditButtons::IndexOf(const TcxEditButton* Button) const {
    for (std::size_t I = 0; I < FItems.size(); ++I)
        if (FItems[I].get() == Button) return static_cast<int>(I);
    return -1;
}

int TcxEditButtons::VisibleCount() const {
    return static_cast<int>(
        std::count_if(FItems.begin(), FItems.end(), [](const auto& B) { return B->Visible(); }));
}

void TcxEditButtons::EndUpdate() {
    // An unmatched EndUpdate is ignored, so the count never goes negative.
    if (FUpdateCount == 0) return;
    // Only the outermost EndUpdate reports, and only if Changed ran inside the bracket.
    if (--FUpdateCount > 0 || !FChanged) return;
    // The pending state is reset before OnChange, so a handler that changes buttons starts from a
    // clean record.
    TcxEditButton* Item = FChangedItem;
    FChanged = false;
    FChangedItem = nullptr;
    if (OnChange) OnChange(this, Item);
}

void TcxEditButtons::Changed(TcxEditButton* Item) {
    if (FUpdateCount > 0) {
        // Two different buttons inside one update are a change of the whole collection.
        FChangedItem = (!FChanged || FChangedItem == Item) ? Item : nullptr;
        FChanged = true;
        return;
    }
    if (OnChange) OnChange(this, Item);
}

// ---- TcxEditButtonViewInfo ----

void TcxEditButtonViewInfo::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxEditButtonViewInfo*>(Source);
    if (!S) {
        pc::TPersistent::Assign(Source);
        return;
    }
    // Copies exactly the fields StateDiffers compares, plus Bounds, which Repaint and
    // GetUpdateRegion use.
    State = S->State;
    NativeState = S->NativeState;
    ButtonStyle = S->ButtonStyle;
    Kind = S->Kind;
    Bounds = S->Bounds;
}

TcxEditButtonStateResult TcxEditButtonViewInfo::CalculateState(const TcxEditButtonStateInput& In) {
    using pf::ssDouble;
    using pf::ssLeft;
    TcxEditButtonStateResult R;
    // Disabled outranks everything, including a press held by the editor.
    if (!In.EditEnabled || !In.ButtonEnabled) {
        R.State = ebsDisabled;
        return R;
    }
    // With no editor press, no selection and no mouse inside, Shift and the mouse button are not
    // looked at.
    if (!In.EditorPressed && !In.InplaceSelected && !In.MouseInside) {
        R.State = ebsNormal;
        return R;
    }
    const bool LeftHeld = (In.Shift & ssLeft) != 0;
    // LeftOnly allows only the left bit, optionally with the double-click bit: ssLeft with ssShift
    // is held but not LeftOnly.
    const bool LeftOnly = In.Shift == ssLeft || In.Shift == (ssLeft | ssDouble);
    const bool HeldHere =
        In.MouseButton == cxmbNone && LeftHeld && In.PrevState == ebsNormal && In.IsPressedButton;
    const bool ClickDown = In.MouseButton == cxmbLeft && LeftOnly;
    const bool StillPressed = In.PrevState == ebsPressed && LeftHeld;
    R.ButtonPressed = In.EditorPressed || ClickDown || StillPressed || HeldHere;
    // Any shift bit, a key included, makes the result pressed or normal, never hot. Example: left
    // click, Shift ssLeft, CanPress true gives ClickDown and ebsPressed; a move with only ssShift
    // held fails every term and gives ebsNormal.
    if (In.EditorPressed || In.Shift != 0 || HeldHere) {
        R.BecomesPressedButton =
            In.EditorPressed || (HeldHere && In.CanPress) ||
            (LeftOnly && ((In.MouseButton == cxmbLeft && In.CanPress) || In.WasPressed)) ||
            StillPressed;
        R.State = R.BecomesPressedButton ? ebsPressed : ebsNormal;
        return R;
    }
    // Reached with no shift bits and no editor press: a free mouse inside, or an in-place
    // selection alone.
    R.State = ebsSelected;
    R.BecomesHotButton = true;
    return R;
}

bool TcxEditButtonViewInfo::StateDiffers(const TcxEditButtonViewInfo& NewInfo) const {
    // Bounds is not compared, so a button that only moved does not count as changed.
    return State != NewInfo.State || NativeState != NewInfo.NativeState ||
           ButtonStyle != NewInfo.ButtonStyle || Kind != NewInfo.Kind;
}

std::unique_ptr<toolkit::base::TcxRegion>
TcxEditButtonViewInfo::GetUpdateRegion(const TcxEditButtonViewInfo& NewInfo) const {
    if (!StateDiffers(NewInfo)) return toolkit::base::TcxRegion::CreateEmpty();
    return toolkit::base::TcxRegion::CreateFromRect(Bounds);
}

void TcxEditButtonViewInfo::Repaint(toolkit::base::TcxControl& Control,
                                    const TcxEditButtonViewInfo& PrevInfo, const TPoint& Offset,
                                    bool Erase) const {
    if (!StateDiffers(PrevInfo)) return;
    // Offset is added to both corners, so the rectangle keeps its size.
    TRect R = Bounds;
    R.Left += Offset.X;
    R.Right += Offset.X;
    R.Top += Offset.Y;
    R.Bottom += Offset.Y;
    Control.InvalidateRect(R, Erase);
}

// ---- layout routines ----

void cxStretchEditButtons(std::vector<TcxEditButtonViewInfo>& Buttons, int TotalWidth,
                          int FreeWidth) {
    if (FreeWidth <= 0 || Buttons.empty()) return;
    std::vector<int> Counted;
    int Sum = 0;
    for (int I = 0; I < static_cast<int>(Buttons.size()); ++I) {
        const TcxEditButtonViewInfo& B = Buttons[static_cast<std::size_t>(I)];
        if (B.Stretchable && !B.Hidden) {
            Counted.push_back(I);
            Sum += B.Bounds.Right - B.Bounds.Left;
        }
    }
    // With no stretchable visible button, every button, hidden ones too, shares the space, and Sum
    // comes from the widths given rather than from the bounds.
    if (Counted.empty()) {
        for (int I = 0; I < static_cast<int>(Buttons.size()); ++I)
            Counted.push_back(I);
        Sum = TotalWidth - FreeWidth;
    }
    // Guards the division below against a zero sum.
    if (Sum <= 0) return;
    int Left = FreeWidth;
    // The reverse walk ends on the first counted button, which takes the remainder so the deltas
    // add up to FreeWidth exactly. Example: widths 20 and 10, FreeWidth 10, Sum 30: the second
    // gets 10*10/30 = 3, the first gets 7.
    for (auto It = Counted.rbegin(); It != Counted.rend(); ++It) {
        TcxEditButtonViewInfo& B = Buttons[static_cast<std::size_t>(*It)];
        const int Width = B.Bounds.Right - B.Bounds.Left;
        // Widths over the widest bounds (a size query's) would overflow their product.
        const int Delta =
            std::next(It) == Counted.rend()
                ? Left
                : static_cast<int>(static_cast<std::int64_t>(Width) * FreeWidth / Sum);
        Left -= Delta;
        // Old is taken before B grows, so the comparisons below use B's edges from before this
        // step.
        const TRect Old = B.Bounds;
        for (TcxEditButtonViewInfo& Other : Buttons) {
            // Only buttons on B's side lying beyond the edge B grows toward move, right-aligned
            // ones to the left; VisibleBounds follows Bounds.
            if (&Other == &B || Other.LeftAlignment != B.LeftAlignment) continue;
            const int Shift = B.LeftAlignment ? (Other.Bounds.Left >= Old.Right ? Delta : 0)
                                              : (Other.Bounds.Right <= Old.Left ? -Delta : 0);
            Other.Bounds.Left += Shift;
            Other.Bounds.Right += Shift;
            Other.VisibleBounds = Other.Bounds;
        }
        if (B.LeftAlignment)
            B.Bounds.Right += Delta;
        else
            B.Bounds.Left -= Delta;
        B.VisibleBounds = B.Bounds;
    }
}

bool cxEditButtonsHidden(TcxEditButtonTransparency ButtonTransparency, bool Focused, bool Hot) {
    // Example: ebtHideUnselected while unfocused but hot returns false; ebtHideInactive hides
    // while unfocused even when hot.
    return (ButtonTransparency == ebtHideInactive && !Focused) ||
           (ButtonTransparency == ebtHideUnselected && !Focused && !Hot);
}

TRect cxGetEllipsisDotsRect(const TRect& R, bool Pressed, int& DotSize) {
    const int Width = R.Right - R.Left;
    // Example: width 12 gives DotSize 2 and pattern width 10, so the dots start 1 pixel in; width
    // 11 gives DotSize 1 and pattern width 7, starting 2 pixels in.
    DotSize = Width >= 12 ? 2 : 1;
    const int PatternWidth = 3 * DotSize + 4;
    TRect Dots;
    Dots.Left = R.Left + (Width - PatternWidth) / 2;
    Dots.Top = R.Top + (R.Bottom - R.Top - DotSize) / 2;
    Dots.Right = Dots.Left + PatternWidth;
    Dots.Bottom = Dots.Top + DotSize;
    if (Pressed) {
        // Each axis moves only if the shifted dots still end inside R, so a tight button may shift
        // along one axis only.
        if (Dots.Right + 1 <= R.Right) {
            ++Dots.Left;
            ++Dots.Right;
        }
        if (Dots.Bottom + 1 <= R.Bottom) {
            ++Dots.Top;
            ++Dots.Bottom;
        }
    }
    return Dots;
}

} // namespace toolkit::edit
