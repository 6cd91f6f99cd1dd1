/*
 * Implements the text editor's lookup data over the properties' lookup items, plus the editor-side
 * methods that tie the lookup key to the edit value. Two positions are kept: FCurrentKey, the
 * committed item, and FActiveIndex, the highlighted one. SetActiveIndex keeps the list box's
 * selection in step with the highlight. SetCurrentKeyIndex fires the current-changed event, which
 * LookupData wires to LookupDataCurrentChanged so the item's text becomes the edit value. The
 * drop-down list is built on first request from a factory a subclass supplies. Editor methods
 * whose handlers may free the editor hold an object link and check it before touching members.
 */
#include "toolkit/edit/cx_text_edit_lookup.h"

#include "toolkit/edit/cx_edit_list_box.h"
#include "toolkit/edit/cx_inner_list_box.h"
#include "toolkit/edit/cx_text_edit.h"

#include "platform/core/text.h"

namespace toolkit::edit {

namespace pc = platform::core;
namespace pg = platform::gdi;

// ---- the properties' lookup data class ----

std::unique_ptr<TcxCustomTextEditLookupData>
TcxCustomTextEditProperties::CreateLookupData(TcxCustomTextEdit& AOwner) const {
    // Each call makes a fresh object; the editor keeps the one it gets in LookupData.
    return std::make_unique<TcxCustomTextEditLookupData>(AOwner);
}

// ---- TcxCustomTextEditLookupData ----

TcxCustomTextEditLookupData::TcxCustomTextEditLookupData(TcxCustomTextEdit& AOwner)
    : TcxInterfacedPersistent(nullptr), FOwner(AOwner) {}

TcxCustomTextEditLookupData::~TcxCustomTextEditLookupData() = default;

std::string TcxCustomTextEditLookupData::GetItem(int Index) {
    // Every caller in this file loops within the count or checks the index against it first.
    return FOwner.ActiveProperties().LookupItems()[Index];
}

int TcxCustomTextEditLookupData::GetItemCount() {
    return FOwner.ActiveProperties().LookupItems().Count();
}

bool TcxCustomTextEditLookupData::IsOwnerDestroying() const {
    return (FOwner.ComponentState() & pc::csDestroying) != 0;
}

// Linear scan without letter case; with duplicate items the lowest index wins.
int TcxCustomTextEditLookupData::FindItemIndex(const std::string& Text) {
    const int Count = GetItemCount();
    for (int I = 0; I < Count; ++I)
        if (pc::AnsiSameText(GetItem(I), Text)) return I;
    return -1;
}

// A non-integer or out-of-range key gives empty text, so key -1 shows as empty.
std::string TcxCustomTextEditLookupData::GetDisplayText(const Variant& Key) {
    if (!Key.IsOrdinal()) return {};
    const std::int64_t Index = Key.AsInt64();
    if (Index < 0 || Index >= GetItemCount()) return {};
    return GetItem(static_cast<int>(Index));
}

// Whether a failed search clears the committed key depends on the style. Styles other than the two
// lists always clear it. An edit list clears it only for an exact search or an emptied text. A
// fixed list clears it only for an exact search, so partial typing keeps its committed item.
void TcxCustomTextEditLookupData::ResetIfNotFound(const std::string& Text, bool Exact) {
    bool Reset = true;
    switch (FOwner.EditingStyle()) {
    case tesEditList:
        Reset = Exact || Text.empty();
        break;
    case tesFixedList:
        Reset = Exact;
        break;
    default:
        break;
    }
    // The highlighted item stays: a further search goes on from it, never round to the top.
    if (Reset) FCurrentKey = -1;
}

bool TcxCustomTextEditLookupData::Locate(std::string& Text, std::string& Tail, bool Exact,
                                         bool Next) {
    // Cleared first so that every failed return leaves Tail empty.
    Tail.clear();
    const int Count = GetItemCount();
    if (Count == 0) {
        ResetIfNotFound(Text, Exact);
        return false;
    }
    // A miss sets both positions to -1 (SetActiveIndex accepts -1 even when already there).
    // Without ExactTextLookup an exact search falls through to the prefix search below.
    if (Exact && FOwner.ActiveProperties().ExactTextLookup()) {
        const int I = FindItemIndex(Text);
        FCurrentKey = I;
        SetActiveIndex(I);
        return I != -1;
    }
    // Example: with items "Apple" and "Apricot", text "ap" and Next false, the search starts at 0
    // and matches Apple, so Text becomes "Ap" and Tail "ple". With Next and active index 0, it
    // starts at 1 and finds Apricot. An empty text skips the loop and fails.
    const int Start = Next ? FActiveIndex : -1;
    const std::size_t L = Text.size();
    for (int I = Start + 1; I < Count && L > 0; ++I) {
        const std::string Item = GetItem(I);
        // An item shorter than Text yields only itself from substr, so it cannot equal the longer
        // text.
        if (!pc::AnsiSameText(std::string_view(Item).substr(0, L), Text)) continue;
        Text = Item.substr(0, L);
        Tail = Item.substr(L);
        FCurrentKey = I;
        SetActiveIndex(I);
        return true;
    }
    ResetIfNotFound(Text, Exact);
    return false;
}

void TcxCustomTextEditLookupData::Go(TcxEditLookupDataGoDirection Direction, bool Circular) {
    const int N = GetItemCount();
    if (N <= 0) return;
    // Steps start from the highlighted item, else from the committed key, else from -1.
    const int C = FActiveIndex != -1 ? FActiveIndex : FCurrentKey;
    const int R = FOwner.ActiveProperties().GetDropDownPageRowCount();
    int Target = C;
    switch (Direction) {
    case egdBegin:
        Target = 0;
        break;
    case egdEnd:
        Target = N - 1;
        break;
    case egdNext:
        // Example with N=5: from C=4 a non-circular step stays at 4 and a circular one goes to 0.
        // From C=-1 the step lands on 0.
        Target = C + 1 >= N ? (Circular ? 0 : C) : C + 1;
        break;
    case egdPrior:
        // From C=-1 without wrapping, the target is -1 and the step returns below.
        Target = C - 1 < 0 ? (Circular ? N - 1 : C) : C - 1;
        break;
    case egdPageUp:
        if (C == -1)
            Target = Circular ? N - 1 : -1;
        else {
            // Example with R=10: from C=12 the target is 3; from C=5 it is clamped to 0; circular
            // from C=0 it wraps to N-1.
            Target = C - R + 1;
            if (Target < 0) Target = Circular ? (C == 0 ? N - 1 : 0) : 0;
        }
        break;
    case egdPageDown:
        // From none with R=10 the target is 9; from C=3 it is 12. Past the end it clamps to N-1,
        // or in circular mode wraps to 0 from the last row. With N=5, from none it gives 4.
        Target = C == -1 ? R - 1 : C + R - 1;
        if (Target >= N) Target = Circular ? (C == N - 1 ? 0 : N - 1) : N - 1;
        break;
    }
    // No item to go to (back from none without wrapping): committing "none" again would empty
    // the text the user typed.
    if (Target == -1) return;
    // While the list is shown a step only highlights. It commits when the list is hidden, or with
    // ImmediateUpdateText when LookupDoEditing allows it.
    bool OnlyHighlight = IsListVisible();
    if (OnlyHighlight && FOwner.ActiveProperties().ImmediateUpdateText()) {
        // The editing check may free the editor, and this data with it.
        auto Link = toolkit::base::cxAddObjectLink(&FOwner);
        OnlyHighlight = !FOwner.LookupDoEditing();
        if (!Link->Ref) return;
    }
    if (OnlyHighlight)
        SetActiveIndex(Target);
    else
        SetCurrentKeyIndex(Target);
}

void TcxCustomTextEditLookupData::SetCurrentKey(const Variant& Key) {
    if (!Key.IsOrdinal()) return;
    const std::int64_t Value = Key.AsInt64();
    // The range is checked on the 64-bit value before narrowing, so a large key cannot wrap into
    // range.
    if (Value < -1 || Value >= GetItemCount()) return;
    SetCurrentKeyIndex(static_cast<int>(Value));
}

void TcxCustomTextEditLookupData::SetCurrentKeyIndex(int Key) {
    if (Key < -1 || Key >= GetItemCount()) return;
    const int Old = FCurrentKey;
    FCurrentKey = Key;
    SetActiveIndex(Key);
    // The scope spans the event call below, so the handlers run inside it.
    TcxCustomTextEdit::TLookupDrivenScope Driven(FOwner);
    // An unchanged key still restores the item's text when the editor shows another one.
    if (Key == Old && GetDisplayText(Variant::Integer(Key)) == FOwner.Text()) return;
    if (FOnCurrentChanged) FOnCurrentChanged(this);
}

void TcxCustomTextEditLookupData::SelectItem() {
    if (FActiveIndex == -1) return;
    // Committing a different item needs LookupDoEditing; re-committing the current one does not.
    if (FActiveIndex != FCurrentKey && !FOwner.LookupDoEditing()) return;
    SetCurrentKeyIndex(FActiveIndex);
}

void TcxCustomTextEditLookupData::CloseUp() {
    if (!IsOwnerDestroying()) SetActiveIndex(FCurrentKey);
}

void TcxCustomTextEditLookupData::SetActiveIndex(int Value) {
    if (Value < -1 || Value >= GetItemCount()) return;
    // -1 never takes this early return, so clearing always reaches the list.
    if (Value == FActiveIndex && Value != -1) return;
    if (FListBox) {
        if (Value == -1) FListBox->SetItemIndex(0);
        FListBox->SetItemIndex(Value);
    }
    FActiveIndex = Value;
}

void TcxCustomTextEditLookupData::TextChanged() {
    if (IsOwnerDestroying()) return;
    const std::string Text = FOwner.Text();
    // A text that already matches the highlighted item, in any letter case, leaves both positions
    // alone.
    if (FActiveIndex != -1 && FActiveIndex < GetItemCount() &&
        pc::AnsiSameText(GetItem(FActiveIndex), Text))
        return;
    std::string Search = Text;
    std::string Tail;
    // Exact search: a full match with ExactTextLookup, a prefix match otherwise. Search and Tail
    // are dropped.
    Locate(Search, Tail, true, false);
}

// ---- the list ----

TcxCustomInnerListBox* TcxCustomTextEditLookupData::GetListBox() {
    if (!FListBox) {
        TListBoxFactory Factory = GetListBoxClass();
        // With no factory nothing is cached, so each request asks again and returns null.
        if (!Factory) return nullptr;
        FListBox = Factory(FOwner);
        if (!FListBox) return nullptr;
        FListBox->SetColor(FOwner.ActiveStyle().GetColor());
        FListBox->Font().Assign(FOwner.ActiveStyle().GetVisibleFont());
        // The rows take the height of a line in the font just taken; a list that measures its
        // rows its own way answers for them.
        if (auto* EditList = dynamic_cast<TcxCustomEditListBox*>(FListBox.get()))
            FListBox->SetItemHeight(EditList->GetItemHeight());
        else
            FListBox->SetItemHeight(platform::forms::MeasureText(FListBox->Font(), "Wg").cy);
        // Rows are added before the index is set, so the row to select exists.
        ItemsChanged();
        FListBox->SetItemIndex(FActiveIndex);
        // A click in the list moves only the highlight; committing is left to SelectItem.
        FListBox->OnClick = [this](pc::TObject*) { UpdateActiveIndexFromList(); };
    }
    return FListBox.get();
}

void TcxCustomTextEditLookupData::ItemsChanged() {
    if (!FListBox) return;
    platform::forms::TStrings& Items = FListBox->Items();
    const int N = GetItemCount();
    // Only the row count is kept in step; the rows hold no text.
    if (Items.Count() == N) return;
    Items.BeginUpdate();
    while (Items.Count() > N)
        Items.Delete(Items.Count() - 1);
    while (Items.Count() < N)
        Items.Add({});
    Items.EndUpdate();
}

void TcxCustomTextEditLookupData::UpdateActiveIndexFromList() {
    if (FListBox) FActiveIndex = FListBox->ItemIndex();
}

bool TcxCustomTextEditLookupData::IsListVisible() const {
    return FListBox && FListBox->HandleAllocated() && FListBox->Visible();
}

bool TcxCustomTextEditLookupData::IsMouseOverList(pg::TPoint ScreenPoint) {
    if (!FListBox) return false;
    // The screen point is converted to the list's client coordinates before the test.
    return pg::PtInRect(FListBox->ClientRect(), FListBox->ScreenToClient(ScreenPoint));
}

void TcxCustomTextEditLookupData::PositionList(const pg::TRect& R) {
    if (!FListBox) return;
    FListBox->SetBoundsRect(R);
    auto* EditList = dynamic_cast<TcxCustomEditListBox*>(FListBox.get());
    if (EditList && EditList->HandleAllocated()) EditList->SetScrollWidth(EditList->ScrollWidth());
}

} // namespace toolkit::edit

namespace toolkit::edit {

// ---- the text editor's side ----

IcxTextEditLookupData& TcxCustomTextEdit::ILookupData() {
    return LookupData();
}

TcxCustomTextEditLookupData& TcxCustomTextEdit::LookupData() {
    if (!FLookupData) {
        // Made on first use by the active properties; its current-changed event is wired once,
        // here.
        FLookupData = ActiveProperties().CreateLookupData(*this);
        FLookupData->SetCurrentChangedEvent([this](pc::TObject*) { LookupDataCurrentChanged(); });
    }
    return *FLookupData;
}

int TcxCustomTextEdit::LookupKeyToItemIndex(const Variant& Key) {
    // Non-integer keys give -1; integer keys are narrowed without a range check.
    return Key.IsOrdinal() ? static_cast<int>(Key.AsInt64()) : -1;
}

void TcxCustomTextEdit::LookupKeyToEditValue(const Variant& Key, Variant& EditValue) {
    // The item's text becomes a value as typed text does (a mask may drop its literals).
    const Variant Display = Variant::String(ILookupData().GetDisplayText(Key));
    EditValue = Display;
    PrepareEditValue(Display, EditValue, InternalFocused());
}

int TcxCustomTextEdit::GetItemIndex() {
    return LookupKeyToItemIndex(ILookupData().GetCurrentKey());
}

void TcxCustomTextEdit::SetItemIndex(int Value) {
    const int Old = GetItemIndex();
    // The change handlers, told as the lock ends, may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // SetCurrentKey ignores values outside -1..count-1, leaving the key where it was. The edit
    // value is set only when it differs exactly.
    WithChangeEventsLocked([&] {
        ILookupData().SetCurrentKey(ItemIndexToLookupKey(Value));
        Variant V;
        LookupKeyToEditValue(ILookupData().GetCurrentKey(), V);
        if (!VarEqualsExact(V, FEditValue)) SetEditValueLocked(V);
    });
    if (!Link->Ref) return;
    // Modified is cleared and Click fired only when the index really changed.
    if (GetItemIndex() != Old) {
        SetModified(false);
        Click();
    }
}

pc::TObject* TcxCustomTextEdit::GetItemObject() {
    const int Index = GetItemIndex();
    const pc::TStringList& Items = ActiveProperties().LookupItems();
    if (Index < 0 || Index >= Items.Count()) return nullptr;
    return Items.Objects(Index);
}

void TcxCustomTextEdit::LookupDataCurrentChanged() {
    Variant V;
    LookupKeyToEditValue(ILookupData().GetCurrentKey(), V);
    const bool Changed = !VarEqualsExact(V, FEditValue);
    // When DoEditing refuses a different value, the key has already moved but the edit value keeps
    // the old text.
    if (Changed && !DoEditing()) return;
    // The saved modified state is restored after the value is set, so a real change is marked only
    // through MarkModifiedAfterEnter.
    SaveModified();
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    {
        TLookupDrivenScope Driven(*this);
        SetEditValueChecked(V);
    }
    if (!Link->Ref) return;
    RestoreModified();
    if (Changed) MarkModifiedAfterEnter(true);
    SelectAll();
    ShortRefreshContainer(false);
}

void TcxCustomTextEdit::LookupPropertiesChanged() {
    if (!ActiveProperties().UseLookupData()) return;
    ILookupData().PropertiesChanged();
    // A change the lookup data itself drove is not searched back into it.
    if (!FLookupDriven) ILookupData().TextChanged();
}

void TcxCustomTextEdit::ValidateLookupText() {
    if (IsPaintCopyDrawing()) return;
    const TcxTextEditingStyle Style = EditingStyle();
    if (Style != tesEditList && Style != tesFixedList) {
        // The value shows anew in the changed properties (its case, its format), unless the user
        // changed it and it is still to be checked.
        if (!ModifiedAfterEnter()) DataBinding().UpdateDisplayValue();
        return;
    }
    if (!IsDataBindingEditable()) {
        SynchronizeDisplayValue();
        return;
    }
    Variant Shown = Variant::String(Text());
    // A text that is valid for the properties stays. Otherwise the default display value replaces
    // it.
    if (ActiveProperties().IsDisplayValueValid(Shown, InternalFocused())) return;
    Variant D;
    ActiveProperties().GetDefaultDisplayValue(D, InternalFocused());
    SaveModified();
    // The change handlers told of the emptied value may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    DataBinding().SetDisplayValue(D);
    if (Link->Ref) RestoreModified();
}

} // namespace toolkit::edit
