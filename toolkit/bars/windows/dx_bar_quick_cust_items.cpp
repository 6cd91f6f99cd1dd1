/*
 * Registers the quick-customise item and control classes and gives them their behaviour. An entry
 * link's Data holds an index among Bar's links, and TdxBarQuickCustItem::ToolbarLink turns it back
 * into that toolbar link. The entry's control reads caption, glyph, image, hint, shortcut and
 * painted item from that link, falling back to the button's own values when it is gone. In menu
 * rows, Paint splits the row into a check column, placed by the painter, and the button part.
 * ColumnChecked follows the toolbar link's visibility, which DoClick toggles.
 */
#include "toolkit/bars/windows/dx_bar_quick_cust_items.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/windows/dx_bar_control.h"

#include <algorithm>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;

// Each function-local static class record is built once, on first call, with its parent class and
// constructor.
const pc::TComponentClass& TdxBarQuickCustExtButton::ClassRef() {
    static const pc::TComponentClass cls(
        "TdxBarQuickCustExtButton", &TdxBarButton::ClassRef(),
        pc::ConstructorOf<TdxBarQuickCustExtButton, pc::TComponent, pc::TComponent*>());
    return cls;
}

const pc::TComponentClass& TdxBarQuickCustItem::ClassRef() {
    static const pc::TComponentClass cls(
        "TdxBarQuickCustItem", &TdxBarButton::ClassRef(),
        pc::ConstructorOf<TdxBarQuickCustItem, pc::TComponent, pc::TComponent*>());
    return cls;
}

const pc::TComponentClass& TdxBarQuickSubItem::ClassRef() {
    static const pc::TComponentClass cls(
        "TdxBarQuickSubItem", &TdxBarSubItem::ClassRef(),
        pc::ConstructorOf<TdxBarQuickSubItem, pc::TComponent, pc::TComponent*>());
    return cls;
}

TdxBarItemLink* TdxBarQuickCustItem::ToolbarLink(const TdxBarItemLink* Entry) const {
    // A link of another item yields nullptr, as do a missing Bar or Entry.
    if (Bar == nullptr || Entry == nullptr || Entry->Item() != this) return nullptr;
    return Bar->ItemLinks().Items(Entry->Data);
}

void TdxBarQuickCustItem::DoClick() {
    // The command's own click may run anything: the entry is known before it.
    TdxBarItemLink* Target = ToolbarLink(ClickedLink);
    TdxBarButton::DoClick();
    // The target is toggled only if it is still among Bar's links after the click.
    if (Target && Bar && Bar->ItemLinks().IndexOf(Target) >= 0)
        Target->SetVisible(!Target->Visible());
    // The repaint lets the check column show the new visibility.
    RepaintControls();
}

// --- The controls ---

const TdxBarItemControlClass& TdxBarQuickCustExtButtonControl::ClassRef() {
    static const TdxBarItemControlClass Class(
        "TdxBarQuickCustExtButtonControl", &TdxBarButtonControl::ClassRef(),
        pc::ConstructorOf<TdxBarQuickCustExtButtonControl, TdxBarItemControl, TdxBarItemLink*>());
    return Class;
}

const TdxBarItemControlClass& TdxBarQuickCustItemControl::ClassRef() {
    static const TdxBarItemControlClass Class(
        "TdxBarQuickCustItemControl", &TdxBarQuickCustExtButtonControl::ClassRef(),
        pc::ConstructorOf<TdxBarQuickCustItemControl, TdxBarItemControl, TdxBarItemLink*>());
    return Class;
}

int TdxBarQuickCustExtButtonControl::GetButtonWidth() const {
    const int Width = TdxBarButtonControl::GetButtonWidth();
    if (IsInToolbar()) return Width;
    // The check column is as wide as the row is high.
    return Width + GetButtonHeight();
}

void TdxBarQuickCustExtButtonControl::Paint(const TRect& Rect, TdxBarPaintType Kind) {
    // Toolbar painting, a control with no parent, or an empty rect fall back to the plain button.
    if (Kind != ptMenu || Parent() == nullptr || Rect.Right <= Rect.Left) {
        TdxBarButtonControl::Paint(Rect, Kind);
        return;
    }
    // The painter splits the row: the check column, then the button part.
    TdxBarItemControlState Column = PaintedItem();
    Column.Selected = IsSelected();
    TRect Check = Rect;
    // Edge is the x where the button part begins.
    const int Edge = Painter().CalcQuickCustItemRect(Column, Check);
    // The column shows the check mark alone: the glyph belongs to the button part.
    Column.Item = nullptr;
    Column.CheckStyle = true;
    Column.Checked = ColumnChecked();
    TdxBarItemStates S = PaintStates(Kind);
    S.Selected = false;
    // Down follows Checked, so a checked column is drawn pressed.
    S.Down = Column.Checked;
    // The painter frames the column for a check; where nothing is checked the whole square
    // shows the plain column, with no empty frame.
    TRect Cell = Check;
    // When unchecked, the cell spans from the row's left edge to Edge, capped at Right.
    if (!Column.Checked) Cell = {Rect.Left, Rect.Top, std::min(Edge, Rect.Right), Rect.Bottom};
    Painter().DrawGlyph(Column, Cell, S, &Cell, false);
    TRect Rest = Rect;
    // For a Rect from 0 to 150 with Edge 24, the button part is drawn from 24 to 150.
    Rest.Left = std::min(Edge, Rect.Right);
    TdxBarButtonControl::Paint(Rest, Kind);
    // In a selected row, the check is drawn again over the selection the button part painted.
    if (Column.Selected) {
        const TdxBarItemControlState& Row = PaintedItem();
        TdxBarItemControlState Finish = Row;
        Finish.Selected = true;
        Painter().DrawQuickCustItemCheck(Finish, Parent()->PaintDC(), Rect, Check);
    }
}

TdxBarItemLink* TdxBarQuickCustItemControl::ToolbarLink() const {
    // The cast yields nullptr when the control's item is not an entry item.
    const auto* Entry = dynamic_cast<const TdxBarQuickCustItem*>(Item());
    return Entry ? Entry->ToolbarLink(ItemLink()) : nullptr;
}

std::string TdxBarQuickCustItemControl::GetCaption() const {
    const TdxBarItemLink* Target = ToolbarLink();
    return Target ? Target->GetCaption() : TdxBarQuickCustExtButtonControl::GetCaption();
}

pf::TBitmap* TdxBarQuickCustItemControl::GetGlyph() const {
    const TdxBarItemLink* Target = ToolbarLink();
    return Target ? Target->GetGlyph() : TdxBarQuickCustExtButtonControl::GetGlyph();
}

int TdxBarQuickCustItemControl::GetImageIndex() const {
    const TdxBarItemLink* Target = ToolbarLink();
    return Target && Target->Item() ? Target->Item()->ImageIndex()
                                    : TdxBarQuickCustExtButtonControl::GetImageIndex();
}

std::string TdxBarQuickCustItemControl::GetHint() const {
    const TdxBarItemLink* Target = ToolbarLink();
    return Target && Target->Item() ? Target->Item()->Hint
                                    : TdxBarQuickCustExtButtonControl::GetHint();
}

pf::TShortCut TdxBarQuickCustItemControl::GetShortCut() const {
    const TdxBarItemLink* Target = ToolbarLink();
    return Target && Target->Item() ? Target->Item()->ShortCut()
                                    : TdxBarQuickCustExtButtonControl::GetShortCut();
}

void TdxBarQuickCustItemControl::FillPaintedItem(TdxBarItemControlState& State) const {
    TdxBarQuickCustExtButtonControl::FillPaintedItem(State);
    // The toolbar item replaces the entry item, so the painter draws the toolbar item's glyph or
    // image.
    if (const TdxBarItemLink* Target = ToolbarLink(); Target && Target->Item())
        State.Item = Target->Item();
}

bool TdxBarQuickCustItemControl::ColumnChecked() const {
    const TdxBarItemLink* Target = ToolbarLink();
    // A gone link shows unchecked.
    return Target && Target->Visible();
}

} // namespace toolkit::bars
