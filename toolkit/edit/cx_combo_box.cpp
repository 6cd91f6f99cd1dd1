/*
 * Implements the combo box editor, its properties and stream definitions, the owner-drawn list in
 * its popup, the lookup data that builds and sizes that list, and the popup window. The popup
 * window asks the editor for a preferred client size. The editor passes the call to the lookup
 * data, which measures rows through the item-height and measure handlers. Each text or value
 * change runs with change events locked. When the current lookup key moved and IncrementalSearch
 * is on, the edit-value change is raised once. Object links guard every step after which a handler
 * may have freed the editor.
 */
#include "toolkit/edit/cx_combo_box.h"

#include "toolkit/edit/cx_combo_box_view.h"

#include "platform/core/filer.h"
#include "platform/core/text.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <algorithm>
#include <array>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// The system's scroll bar sizes, added to the popup size wherever a bar is needed.
int VScrollWidth() {
    return pg::GetSystemMetrics(pg::SM_CXVSCROLL);
}
int HScrollHeight() {
    return pg::GetSystemMetrics(pg::SM_CYHSCROLL);
}

} // namespace

// ---- properties ----

const TcxCustomEditPropertiesClass& TcxCustomComboBoxProperties::ClassRef() {
    // The class record is built on the first call and chained to the drop-down edit properties'
    // record.
    static const TcxCustomEditPropertiesClass Class(
        "TcxCustomComboBoxProperties", &TcxCustomDropDownEditProperties::ClassRef(),
        pc::ConstructorOf<TcxCustomComboBoxProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

TcxCustomComboBoxProperties::TcxCustomComboBoxProperties(pc::TPersistent* AOwner)
    : TcxCustomDropDownEditProperties(AOwner) {}

void TcxCustomComboBoxProperties::Assign(const pc::TPersistent* Source) {
    // For a source that is not a combo box's properties, only the base's Assign runs, outside any
    // update bracket.
    const auto* S = dynamic_cast<const TcxCustomComboBoxProperties*>(Source);
    if (!S) {
        TcxCustomDropDownEditProperties::Assign(Source);
        return;
    }
    // The base's values and the combo fields, the draw and measure handlers included, are all
    // copied within one WithinUpdate.
    WithinUpdate([&] {
        TcxCustomDropDownEditProperties::Assign(Source);
        FDropDownListStyle = S->FDropDownListStyle;
        FDropDownRows = S->FDropDownRows;
        FItemHeight = S->FItemHeight;
        FRevertable = S->FRevertable;
        OnDrawItem = S->OnDrawItem;
        OnMeasureItem = S->OnMeasureItem;
    });
}

void TcxCustomComboBoxProperties::SetDropDownListStyle(TcxEditDropDownListStyle Value) {
    if (FDropDownListStyle == Value) return;
    FDropDownListStyle = Value;
    Changed();
}

void TcxCustomComboBoxProperties::SetDropDownRows(int Value) {
    // Values below 1 are ignored. For example, 0 leaves the row count as it was.
    if (Value < 1 || Value == FDropDownRows) return;
    FDropDownRows = Value;
    Changed();
}

void TcxCustomComboBoxProperties::SetItemHeight(int Value) {
    if (FItemHeight == Value) return;
    FItemHeight = Value;
    Changed();
}

bool TcxCustomComboBoxProperties::IsMasked() const {
    // Only the free-text list style can be masked; both fixed styles never are.
    return FDropDownListStyle == lsEditList && TcxCustomDropDownEditProperties::IsMasked();
}

TcxTextEditingStyle TcxCustomComboBoxProperties::GetEditingStyle() const {
    // lsEditList and any other style not listed map to tesEdit.
    switch (FDropDownListStyle) {
    case lsEditFixedList:
        return tesEditList;
    case lsFixedList:
        return tesFixedList;
    default:
        return tesEdit;
    }
}

std::unique_ptr<TcxCustomTextEditLookupData>
TcxCustomComboBoxProperties::CreateLookupData(TcxCustomTextEdit& AOwner) const {
    return std::make_unique<TcxComboBoxLookupData>(AOwner);
}

std::unique_ptr<TcxCustomEditPopupWindow>
TcxCustomComboBoxProperties::CreatePopupWindow(TcxCustomDropDownEdit* AEdit) const {
    return std::make_unique<TcxComboBoxPopupWindow>(AEdit);
}

std::unique_ptr<TcxCustomEditViewData>
TcxCustomComboBoxProperties::CreateViewData(TcxCustomEditStyle& AStyle, bool AIsInplace) {
    return std::make_unique<TcxCustomComboBoxViewData>(*this, AStyle, AIsInplace);
}

std::function<std::unique_ptr<TcxCustomEditViewInfo>()>
TcxCustomComboBoxProperties::GetViewInfoClass() const {
    return [] { return std::make_unique<TcxCustomComboBoxViewInfo>(); };
}

const pc::TComponentClass& TcxCustomComboBoxProperties::GetContainerClass() const {
    return TcxComboBox::ClassRef();
}

void TcxCustomComboBoxProperties::DefineLookupItemsProperties(pc::TFiler& Filer) {
    // The list items are streamed as "Items" and "Sorted".
    DefineLookupItemsNamed(Filer, "Items", "Sorted");
}

const TcxCustomEditPropertiesClass& TcxComboBoxProperties::ClassRef() {
    static const TcxCustomEditPropertiesClass Class(
        "TcxComboBoxProperties", &TcxCustomComboBoxProperties::ClassRef(),
        pc::ConstructorOf<TcxComboBoxProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

TcxComboBoxProperties::TcxComboBoxProperties(pc::TPersistent* AOwner)
    : TcxCustomComboBoxProperties(AOwner) {
    // The defaults are all set inside a single BeginUpdate/EndUpdate(false) bracket.
    BeginUpdate();
    SetAutoSelect(true);
    SetHideSelection(true);
    SetImmediateDropDown(true);
    SetIncrementalSearch(true);
    SetValidateOnEnter(DefaultValidateOnEnter());
    SetPopupSizeable(false);
    EndUpdate(false);
}

bool TcxComboBoxProperties::PublishesProperty(const std::string& Name) const {
    // Mask properties are published in addition to the base's.
    return IsMaskPublishedProperty(Name) || TcxCustomComboBoxProperties::PublishesProperty(Name);
}

void TcxComboBoxProperties::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxCustomComboBoxProperties::DefinePublishedProperties(Filer);
    DefineDropDownPublishedProperties(Filer);
    // DefineEnum turns the read index straight into TcxEditDropDownListStyle, so these names must
    // follow that enum's value order.
    static constexpr std::array<const char*, 3> ListStyleNames{"lsEditFixedList", "lsEditList",
                                                               "lsFixedList"};
    // The last argument decides whether a value is written. For example, DropDownRows is written
    // only when it is not 8, and DropDownListStyle only when it is not lsEditList.
    Filer.DefineBoolean(
        "DropDownAutoWidth", DropDownAutoWidth(),
        [this](bool Value) { SetDropDownAutoWidth(Value); }, !DropDownAutoWidth());
    Filer.DefineEnum(
        "DropDownListStyle", DropDownListStyle(), ListStyleNames,
        [this](int Value) { SetDropDownListStyle(static_cast<TcxEditDropDownListStyle>(Value)); },
        DropDownListStyle() != lsEditList);
    Filer.DefineInteger(
        "DropDownRows", DropDownRows(), [this](std::int32_t Value) { SetDropDownRows(Value); },
        DropDownRows() != 8);
    Filer.DefineBoolean(
        "DropDownSizeable", DropDownSizeable(), [this](bool Value) { SetDropDownSizeable(Value); },
        DropDownSizeable());
    Filer.DefineInteger(
        "DropDownWidth", DropDownWidth(), [this](std::int32_t Value) { SetDropDownWidth(Value); },
        DropDownWidth() != 0);
    Filer.DefineBoolean(
        "ImmediateUpdateText", ImmediateUpdateText(),
        [this](bool Value) { SetImmediateUpdateText(Value); }, ImmediateUpdateText());
    Filer.DefineInteger(
        "ItemHeight", ItemHeight(), [this](std::int32_t Value) { SetItemHeight(Value); },
        ItemHeight() != 0);
    Filer.DefineBoolean(
        "PopupClientEdge", PopupClientEdge(), [this](bool Value) { SetPopupClientEdge(Value); },
        PopupClientEdge());
    Filer.DefineBoolean(
        "PopupSysPanelStyle", PopupSysPanelStyle(),
        [this](bool Value) { SetPopupSysPanelStyle(Value); }, PopupSysPanelStyle());
    Filer.DefineBoolean(
        "Revertable", Revertable(), [this](bool Value) { SetRevertable(Value); }, Revertable());
    DefineMaskPublishedProperties(Filer);
}

// ---- the list ----

TcxComboBoxListBox::TcxComboBoxListBox(TcxCustomComboBox& AEdit)
    : TcxCustomEditListBox(&AEdit), FEdit(AEdit) {
    // The list starts as variable-height owner-drawn; RefreshStyle switches it to fixed when there
    // is no measure handler.
    Style = pf::lbOwnerDrawVariable;
}

int TcxComboBoxListBox::GetItemHeight(int Index) {
    const int Fixed = FEdit.ActiveProperties().ItemHeight();
    // A positive ItemHeight fixes the row height; otherwise the list's default applies. Index -1
    // asks for that height without the measure handler. For example, ItemHeight 0 with a default
    // of 16, where the handler sets 20 for row 3, gives 20 for row 3.
    int Height = Fixed >= 1 ? Fixed : TcxCustomEditListBox::GetItemHeight();
    if (Index >= 0 && FEdit.HasMeasureItemHandler()) FEdit.DoMeasureItem(Index, Height);
    return Height;
}

int TcxComboBoxListBox::GetItemsHeight(int Count) {
    int Sum = 0;
    // The height of the first Count rows, each measured separately; a Count of 0 gives 0.
    for (int I = 0; I < Count; ++I)
        Sum += GetItemHeight(I);
    return Sum;
}

void TcxComboBoxListBox::RefreshStyle() {
    // The fixed row height comes from index -1, so the measure handler cannot set it.
    SetItemHeight(GetItemHeight(-1));
    Style = FEdit.HasMeasureItemHandler() ? pf::lbOwnerDrawVariable : pf::lbOwnerDrawFixed;
}

void TcxComboBoxListBox::SetItemIndex(int Value) {
    // A selection set from code marks the next mouse move to be ignored, so a resting pointer does
    // not replace the selection.
    FEdit.SetIgnoreListMouseMove(true);
    TcxCustomEditListBox::SetItemIndex(Value);
}

void TcxComboBoxListBox::CreateParams(TCreateParams& Params) {
    TcxCustomEditListBox::CreateParams(Params);
    // A drawing handler may draw across the row: a change of width repaints it whole.
    if (FEdit.HasDrawItemHandler()) Params.classStyle |= pw::CS_HREDRAW;
}

bool TcxComboBoxListBox::DoDrawItem(int Index, const pg::TRect& Rect, pf::TOwnerDrawState State) {
    // Returns false when there is no draw handler, and true once the handler has drawn the item.
    if (!FEdit.HasDrawItemHandler()) return false;
    FEdit.DoDrawItem(cxCanvas(), Index, Rect, State);
    return true;
}

void TcxComboBoxListBox::MeasureItem(int Index, int& Height) {
    Height = GetItemHeight(Index);
}

void TcxComboBoxListBox::MouseMove(pf::TShiftState Shift, int X, int Y) {
    // The pointer may rest over the list as it opens: only a real move selects under it.
    if (FEdit.IgnoreListMouseMove()) {
        // The flag is used up by one move, and that move goes to TcxCustomInnerListBox, bypassing
        // TcxCustomEditListBox's own handling.
        FEdit.SetIgnoreListMouseMove(false);
        TcxCustomInnerListBox::MouseMove(Shift, X, Y);
        return;
    }
    TcxCustomEditListBox::MouseMove(Shift, X, Y);
}

void TcxComboBoxListBox::MouseUp(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    TcxCustomEditListBox::MouseUp(Button, Shift, X, Y);
    // Only a left release over an item accepts. A release over blank list area leaves the popup
    // open.
    if (Button != pf::mbLeft) return;
    const int Index = ItemAtPos({X, Y}, true);
    if (Index < 0) return;
    // Capture is given up before the popup closes.
    if (HandleAllocated() && pw::GetCapture() == Handle()) pw::ReleaseCapture();
    SetItemIndex(Index);
    if (OnItemIndexChanged) OnItemIndexChanged(this);
    FEdit.PopupCloseUp(CloseReasonAccept);
}

// ---- lookup data ----

TcxComboBoxLookupData::TcxComboBoxLookupData(TcxCustomTextEdit& AOwner)
    : TcxCustomTextEditLookupData(AOwner) {}

TcxCustomTextEditLookupData::TListBoxFactory TcxComboBoxLookupData::GetListBoxClass() {
    // The lambdas capture this lookup data and the combo, so the list they make must not outlive
    // either of them.
    return [this](TcxCustomTextEdit& Owner) -> std::unique_ptr<TcxCustomInnerListBox> {
        auto& Combo = static_cast<TcxCustomComboBox&>(Owner);
        auto List = std::make_unique<TcxComboBoxListBox>(Combo);
        List->LookAndFeel().SetMasterLookAndFeel(&Combo.PopupControlsLookAndFeel());
        // Each row's text is the display text for the row index, passed as an integer value.
        List->OnGetItemText = [this](int Index) { return GetDisplayText(Variant::Integer(Index)); };
        List->OnGetEditingStyle = [&Combo] { return static_cast<int>(Combo.EditingStyle()); };
        List->OnItemIndexChanged = [this](pc::TObject*) { UpdateActiveIndexFromList(); };
        // Applied at creation so the row height and style match the handlers from the start.
        List->RefreshStyle();
        return List;
    };
}

TcxComboBoxListBox* TcxComboBoxLookupData::List() {
    return static_cast<TcxComboBoxListBox*>(GetListBox());
}

// Worked example: 20 items, 8 DropDownRows and 16-pixel rows give a height of 128. With the widest
// item at 120, the width is 124, plus a vertical bar because 20>8. A horizontal bar is added when
// the width passes MaxWidth.
void TcxComboBoxLookupData::GetPopupSize(int MaxHeight, int MaxWidth, pg::TSize& Size) {
    TcxComboBoxListBox* L = List();
    const int Count = GetItemCount();
    const int Rows =
        std::min(Count, static_cast<TcxCustomComboBox&>(Edit()).ActiveProperties().DropDownRows());
    Size.cy = L->GetItemsHeight(Rows);
    int Widest = 0;
    for (int I = 0; I < Count; ++I)
        Widest = std::max(Widest, L->GetItemWidth(I));
    Size.cx = Widest + 4;
    // The unscrolled width is recorded for AdjustPopupSize, which uses it to tell when a
    // horizontal bar is needed.
    FScrollWidth = Size.cx;
    L->SetScrollWidth(Size.cx);
    if (Count > Rows || (MaxHeight >= 1 && Size.cy > MaxHeight)) Size.cx += VScrollWidth();
    if (MaxWidth > 0 && Size.cx > MaxWidth) Size.cy += HScrollHeight();
}

void TcxComboBoxLookupData::AdjustPopupSize(pg::TSize& Size, int MaxHeight, int MaxWidth) {
    TcxComboBoxListBox* L = List();
    // Nothing is done without a list, or when the size already matches the list's.
    if (!L || (Size.cx == L->Width() && Size.cy == L->Height())) return;
    const int Count = GetItemCount();
    const bool Growing = Size.cy >= L->Height();
    // The height of the first Rows rows, with the horizontal bar when the width left needs it.
    auto Candidate = [&](int Rows, bool VScroll) {
        const int Left = Size.cx - (VScroll ? VScrollWidth() : 0);
        // A horizontal bar is counted when the recorded width exceeds the width left beside a
        // vertical bar, or when that width is over MaxWidth.
        const bool HScroll = FScrollWidth > Left || (MaxWidth > 0 && Left > MaxWidth);
        return L->GetItemsHeight(Rows) + (HScroll ? HScrollHeight() : 0);
    };
    int Rows = Count;
    int Height = Candidate(Count, false);
    // Snaps the height to whole rows. Growing rounds down and shrinking rounds up. For example,
    // with 16-pixel rows, a request for 70 grown from 64 keeps 4 rows (64), while the same request
    // shrunk from 96 gives 5 rows (80). An exact match is always kept.
    for (int I = 1; I <= Count; ++I) {
        const int C = Candidate(I, I < Count);
        if (C == Size.cy && (MaxHeight <= 0 || C <= MaxHeight)) {
            Rows = I;
            Height = C;
            break;
        }
        if ((MaxHeight > 0 && C > MaxHeight) || (C > Size.cy && Growing)) {
            Rows = I - 1;
            Height = Candidate(Rows, true);
            break;
        }
        if (C > Size.cy) {
            Rows = I;
            Height = C;
            break;
        }
    }
    // A height above the rows' own means a horizontal bar was counted in.
    const bool HScroll = Height > L->GetItemsHeight(Rows);
    Size.cy = Height;
    // When rows are cut off, the width is at least one scroll bar, or two when the horizontal bar
    // is also shown.
    if (Rows < Count) Size.cx = std::max(Size.cx, VScrollWidth() * (HScroll ? 2 : 1));
}

// ---- popup window ----

TSize TcxComboBoxPopupWindow::GetClientPreferredSize() {
    // The size stays 0×0 when the owner is not a combo box.
    TSize Size{0, 0};
    if (auto* Edit = dynamic_cast<TcxCustomComboBox*>(OwnerControl()))
        Edit->GetPopupWindowClientPreferredSize(Size);
    return Size;
}

void TcxComboBoxPopupWindow::CalculateSize() {
    // The grip corner and the owner's bounds are set before CalculateViewInfo, which depends on
    // them.
    EditViewInfo().GripCorner = gcBottomRight;
    auto* Edit = dynamic_cast<TcxCustomComboBox*>(OwnerControl());
    if (Edit) {
        OwnerBounds = Edit->GetPopupOwnerBounds();
        OwnerParent = Edit->Parent();
    }
    CalculateViewInfo();
    const TRect E = EditViewInfo().GetClientExtents();
    const TSize Min = GetMinSize();
    const TSize Client = GetClientPreferredSize();
    const bool Resized = Sizeable && Edit && Edit->PopupSizeChanged();
    const int EditWidth = OwnerBounds.Width();
    int W = 0;
    // The width is PreferredWidth after a user resize or for a fixed non-auto width. Auto-size
    // uses the client plus extents, but never less than the editor's width. Otherwise the editor's
    // width is used.
    if (Resized || (!AutoSize && PreferredWidth >= 1))
        W = PreferredWidth;
    else if (AutoSize)
        W = std::max(Client.cx + E.Left + E.Right, EditWidth);
    else
        W = EditWidth;
    int H = 0;
    // The height comes from the content unless the user resized the popup or a preferred height is
    // set. A non-sizeable auto-size popup always takes the content height.
    if ((!Resized && PreferredHeight == 0) || (!Sizeable && AutoSize))
        H = Client.cy + E.Top + E.Bottom;
    else
        H = PreferredHeight;
    // Sizeable popups keep their minimum size; all popups then keep GetMinSize.
    if (Sizeable) {
        W = std::max(W, MinWidth);
        H = std::max(H, MinHeight);
    }
    SetBounds(Left(), Top(), std::max(W, Min.cx), std::max(H, Min.cy));
}

bool TcxComboBoxPopupWindow::CanResize(int& NewWidth, int& NewHeight) {
    if (!TcxCustomEditPopupWindow::CanResize(NewWidth, NewHeight)) return false;
    auto* Edit = dynamic_cast<TcxCustomComboBox*>(OwnerControl());
    // Lists that cannot be resized take the new size unchanged.
    if (!Edit || !Edit->ILookupData().CanResizeList()) return true;
    const TRect E = EditViewInfo().GetClientExtents();
    TSize Client{NewWidth - E.Left - E.Right, NewHeight - E.Top - E.Bottom};
    // The client is snapped to whole rows with no width limit and the maximum client height, then
    // the extents are added back.
    Edit->ComboLookupData().AdjustPopupSize(Client, GetMaxClientSize().cy, 0);
    NewWidth = Client.cx + E.Left + E.Right;
    NewHeight = std::max(Client.cy + E.Top + E.Bottom, GetMinSize().cy);
    return true;
}

void TcxComboBoxPopupWindow::Resize() {
    TcxCustomEditPopupWindow::Resize();
    // The list is refitted to the client area unless the layout is locked.
    if (auto* Edit = dynamic_cast<TcxCustomComboBox*>(OwnerControl()))
        if (!IsLayoutLocked) Edit->ILookupData().PositionList(GetClientBounds());
}

// ---- editor ----

const pc::TComponentClass& TcxCustomComboBox::ClassRef() {
    static const pc::TComponentClass Class(
        "TcxCustomComboBox", &TcxCustomDropDownEdit::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxCustomComboBox>(AOwner); });
    return Class;
}

TcxCustomComboBox::TcxCustomComboBox(pc::TComponent* AOwner, bool AIsInplace,
                                     const TcxCustomEditPropertiesClass* APropertiesClass)
    : TcxCustomDropDownEdit(AOwner, AIsInplace,
                            APropertiesClass ? APropertiesClass
                                             : &TcxCustomComboBoxProperties::ClassRef()) {
    // Mouse clicks raise no click events, on the frame or in the text; a change of the item
    // still does.
    SetControlStyle(ControlStyle() & ~pf::csClickEvents);
    InnerTextEdit().SetControlStyle(InnerTextEdit().ControlStyle() & ~pf::csClickEvents);
}

TcxCustomComboBoxProperties& TcxCustomComboBox::Properties() const {
    return static_cast<TcxCustomComboBoxProperties&>(TcxCustomDropDownEdit::Properties());
}

TcxCustomComboBoxProperties& TcxCustomComboBox::ActiveProperties() const {
    return static_cast<TcxCustomComboBoxProperties&>(TcxCustomDropDownEdit::ActiveProperties());
}

TcxComboBoxLookupData& TcxCustomComboBox::ComboLookupData() {
    return static_cast<TcxComboBoxLookupData&>(LookupData());
}

bool TcxCustomComboBox::IsInnerEditShown() {
    // The inner edit is hidden only for a fixed list with a draw handler, where the painted item
    // stands in for the text.
    return !(EditingStyle() == tesFixedList && HasDrawItemHandler());
}

bool TcxCustomComboBox::HasMeasureItemHandler() const {
    // A handler counts from the editor's own properties, or from a repository item's active
    // properties.
    return Properties().OnMeasureItem || (RepositoryItem() && ActiveProperties().OnMeasureItem);
}

bool TcxCustomComboBox::HasDrawItemHandler() const {
    return Properties().OnDrawItem || (RepositoryItem() && ActiveProperties().OnDrawItem);
}

void TcxCustomComboBox::DoMeasureItem(int Index, int& Height) {
    // The own handler runs first. The repository's runs after it only when it is a different
    // properties object, so when both change Height, the last value is kept.
    if (Properties().OnMeasureItem) Properties().OnMeasureItem(this, Index, Height);
    if (RepositoryItem() && &ActiveProperties() != &Properties() &&
        ActiveProperties().OnMeasureItem)
        ActiveProperties().OnMeasureItem(this, Index, Height);
}

void TcxCustomComboBox::DoDrawItem(toolkit::base::TcxCanvas& Canvas, int Index, const TRect& Rect,
                                   pf::TOwnerDrawState State) {
    if (Properties().OnDrawItem) Properties().OnDrawItem(this, Canvas, Index, Rect, State);
    if (RepositoryItem() && &ActiveProperties() != &Properties() && ActiveProperties().OnDrawItem)
        ActiveProperties().OnDrawItem(this, Canvas, Index, Rect, State);
}

bool TcxCustomComboBox::CanDropDown() {
    // The popup opens only when the lookup has items.
    return !ILookupData().IsEmpty();
}

void TcxCustomComboBox::GetPopupWindowClientPreferredSize(pg::TSize& Size) {
    TcxCustomEditPopupWindow* W = PopupWindow();
    if (!W) return;
    const TcxCustomComboBoxProperties& P = ActiveProperties();
    const TSize Max = W->GetMaxClientSize();
    int MaxWidth = Max.cx;
    // Without sizing or auto-size, the width is capped at PopupWidth, or the editor's width when
    // PopupWidth is below 1, minus the frame. For example, a 150-wide editor with 2-pixel extents
    // gives 146.
    if (!P.PopupSizeable() && !P.PopupAutoSize()) {
        const TRect E = W->EditViewInfo().GetClientExtents();
        const int Wanted = (P.PopupWidth() >= 1 ? P.PopupWidth() : Width()) - E.Left - E.Right;
        MaxWidth = std::min(Max.cx, Wanted);
    }
    ComboLookupData().GetPopupSize(Max.cy, MaxWidth, Size);
}

void TcxCustomComboBox::SetupPopupWindow() {
    TcxCustomDropDownEdit::SetupPopupWindow();
    // The system panel style follows PopupSizeable.
    PopupWindow()->SysPanelStyle = ActiveProperties().PopupSizeable();
}

void TcxCustomComboBox::InternalDropDown() {
    // Refreshed before opening, so handlers set since the last drop-down take effect. The list is
    // invalidated once the popup has shown.
    if (TcxComboBoxListBox* L = ComboLookupData().List()) L->RefreshStyle();
    TcxCustomDropDownEdit::InternalDropDown();
    if (TcxComboBoxListBox* L = ComboLookupData().List()) L->Invalidate();
}

void TcxCustomComboBox::PopupWindowShowed() {
    TcxCustomDropDownEdit::PopupWindowShowed();
    TPoint P;
    pw::GetCursorPos(&P);
    // A pointer already resting over the list when it shows makes the list ignore its next mouse
    // move.
    if (ILookupData().IsMouseOverList(P)) FIgnoreListMouseMove = true;
}

void TcxCustomComboBox::Activate() {
    // The change handlers told as the editor activates may free it.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomDropDownEdit::Activate();
    // If the editor was freed during activation, its members are left alone.
    if (!Link->Ref) return;
    ILookupData().TextChanged();
}

bool TcxCustomComboBox::IsPlainTextModifiable() {
    // Plain text can be modified only in the free-text list style.
    return TcxCustomDropDownEdit::IsPlainTextModifiable() &&
           ActiveProperties().DropDownListStyle() == lsEditList;
}

void TcxCustomComboBox::AsOneChange(const std::function<void()>& Body) {
    // The key is taken before the body, so the comparison covers the whole change.
    const Variant OldKey = ILookupData().GetCurrentKey();
    // What the body runs may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // The edit-value change is raised inside the locked block, together with the body's own
    // changes.
    WithChangeEventsLocked([&] {
        Body();
        if (!Link->Ref) return;
        // The text moves the item before its change is handled, where the text is the
        // program's: only the item from before the whole change shows that it moved.
        if (!VarEqualsExact(OldKey, ILookupData().GetCurrentKey()) &&
            ActiveProperties().IncrementalSearch())
            DoEditValueChanged();
    });
}

void TcxCustomComboBox::InnerTextChanged() {
    // Text, edit value, display value and synchronisation all pass through AsOneChange.
    AsOneChange([&] { TcxCustomDropDownEdit::InnerTextChanged(); });
}

void TcxCustomComboBox::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
    AsOneChange([&] { TcxCustomDropDownEdit::InternalSetEditValue(Value, AValidateEditValue); });
}

void TcxCustomComboBox::InternalSetDisplayValue(const Variant& Value) {
    AsOneChange([&] { TcxCustomDropDownEdit::InternalSetDisplayValue(Value); });
}

void TcxCustomComboBox::SynchronizeDisplayValue() {
    AsOneChange([&] { TcxCustomDropDownEdit::SynchronizeDisplayValue(); });
}

void TcxCustomComboBox::ChangeHandler(pc::TObject* Sender) {
    const Variant OldKey = ILookupData().GetCurrentKey();
    // A change handled inside another one's handling always brings the list along.
    const bool Reentered = FLookupTextChangedLock > 0;
    // The counter and the event lock are undone when the base raises, then the exception passes
    // on.
    LockChangeEvents(true);
    ++FLookupTextChangedLock;
    try {
        TcxCustomDropDownEdit::ChangeHandler(Sender);
        // The lookup follows the text unless KeepsListOnTextChange keeps the current item.
        if (!KeepsListOnTextChange(Reentered)) ILookupData().TextChanged();
    } catch (...) {
        --FLookupTextChangedLock;
        LockChangeEvents(false);
        throw;
    }
    // The counter drops before the unlock, so handlers run by the unlock see the count from before
    // this call.
    --FLookupTextChangedLock;
    // The change handlers, told as the lock ends, may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    LockChangeEvents(false);
    if (!Link->Ref) return;
    if (!VarEqualsExact(OldKey, ILookupData().GetCurrentKey()) &&
        ActiveProperties().IncrementalSearch())
        DoEditValueChanged();
}

bool TcxCustomComboBox::KeepsListOnTextChange(bool Reentered) {
    // A closed free-text editor, with no list on its way, leaves its item alone while the text
    // still shows it, or while the user is elsewhere.
    if (Reentered || DroppedDown() || IsShowMessageQueued() || EditingStyle() != tesEdit)
        return false;
    // For example, with the current item "Apple", the text "apple" keeps the item, because
    // AnsiSameText ignores case.
    return !InternalFocused() ||
           pc::AnsiSameText(Text(), ILookupData().GetDisplayText(ILookupData().GetCurrentKey()));
}

void TcxCustomComboBox::ResetLookupCompletion() {
    // Outside a change's handling, the completion is reset plainly.
    if (FLookupTextChangedLock == 0) {
        TcxCustomDropDownEdit::ResetLookupCompletion();
        return;
    }
    // Within a change's handling the change handler decides whether the list follows the text:
    // only the completion ends here.
    TLookupDrivenScope Driven(*this);
    TcxCustomDropDownEdit::ResetLookupCompletion();
}

void TcxCustomComboBox::DblClick() {
    // The double-click handler, and the editing check, validate and change handlers of the step
    // after it, may free the box: nothing is left to step, to post or to unlock.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomDropDownEdit::DblClick();
    if (!Link->Ref) return;
    // FDblClickGuard stops a double-click that arrives while a step is already running.
    if (!ActiveProperties().Revertable() || DroppedDown() || FDblClickGuard) return;
    // The guard falls after the unlock has told the change handlers, also when one of them
    // raises, on a box still there.
    WithFlagSet(FDblClickGuard, [&] {
        const int Old = GetItemIndex();
        LockChangeEvents(true);
        try {
            // Steps to the next item with change events locked.
            ILookupData().Go(egdNext, true);
            if (!Link->Ref) return;
            // The value is posted only when the item actually changed, the editor is modified,
            // ImmediatePost is on and validation passes.
            if (GetItemIndex() != Old && Modified() && ActiveProperties().ImmediatePost() &&
                ValidateEdit(true) && Link->Ref)
                InternalPostEditValue(false);
        } catch (...) {
            if (Link->Ref) LockChangeEvents(false);
            throw;
        }
        if (Link->Ref) LockChangeEvents(false);
    });
}

void TcxCustomComboBox::MouseMove(pf::TShiftState Shift, int X, int Y) {
    TcxCustomDropDownEdit::MouseMove(Shift, X, Y);
    // This applies only while the popup is open and the editor holds the capture, that is, when
    // the press began on the editor.
    if (!DroppedDown() || !HandleAllocated() || pw::GetCapture() != Handle()) return;
    TcxCustomInnerListBox* L = ILookupData().GetListBox();
    if (!L) return;
    const TPoint Screen = ClientToScreen({X, Y});
    const TPoint InPopup = PopupWindow()->ScreenToClient(Screen);
    // Both the popup's client area and the list must be under the pointer.
    if (!pg::PtInRect(PopupWindow()->GetClientBounds(), InPopup) ||
        !ILookupData().IsMouseOverList(Screen))
        return;
    // The press moves into the list: the list takes it over and selects there.
    const TPoint InList = L->ScreenToClient(Screen);
    // The press is resent to the list at the list's own coordinates, so that the drag selects
    // there.
    pc::SendMessage(L->Handle(), pw::WM_LBUTTONDOWN, pw::MK_LBUTTON,
                    pw::MAKELPARAM(InList.X, InList.Y));
}

const pc::TComponentClass& TcxComboBox::ClassRef() {
    static const pc::TComponentClass Class(
        "TcxComboBox", &TcxCustomComboBox::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxComboBox>(AOwner); });
    return Class;
}

TcxComboBox::TcxComboBox(pc::TComponent* AOwner, bool AIsInplace)
    : TcxCustomComboBox(AOwner, AIsInplace, &TcxComboBoxProperties::ClassRef()) {}

TcxComboBoxProperties& TcxComboBox::Properties() const {
    return static_cast<TcxComboBoxProperties&>(TcxCustomComboBox::Properties());
}

void TcxComboBox::DefinePublishedProperties(platform::core::TFiler& Filer) {
    // The base's published properties come first, then the control, Enter, text and visibility
    // definitions.
    TcxCustomComboBox::DefinePublishedProperties(Filer);
    DefineControlProperties(Filer, false);
    DefineBeepOnEnter(Filer);
    DefineTextProperty(Filer);
    DefineVisible(Filer);
}

} // namespace toolkit::edit
