/*
 * Supplies a drop-down list whose rows are empty placeholders, so sizing and drawing always go
 * through GetItemText and the font-based item height instead of the stored strings. SetItemIndex,
 * Click and hot-tracking MouseMove all end in ItemIndexChanged, so the lookup side hears about
 * each change of the current row. MouseMove and Click take a life token before calling the base
 * class and do nothing more if the list has been freed meanwhile.
 */
#include "toolkit/edit/cx_edit_list_box.h"

#include "platform/gdi/draw_text.h"
#include "platform/win/input_state.h"
#include "platform/win/list_box_class.h"
#include "platform/win/monitors.h"
#include "platform/win/window.h"

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

TcxCustomEditListBox::TcxCustomEditListBox(pc::TComponent* AOwner)
    : TcxCustomInnerListBox(AOwner) {}

void TcxCustomEditListBox::SetItemIndex(int Value) {
    // The base sets the index first, so the handler reads the new current row.
    TcxCustomInnerListBox::SetItemIndex(Value);
    ItemIndexChanged();
}

void TcxCustomEditListBox::ItemIndexChanged() {
    if (OnItemIndexChanged) OnItemIndexChanged(this);
}

void TcxCustomEditListBox::SetItemCount(int Count) {
    auto& List = Items();
    // An unchanged count skips the update bracket and the repaint it would cause. For example, 5
    // items and Count 3 deletes index 4 and then index 3.
    if (List.Count() == Count) return;
    List.BeginUpdate();
    try {
        while (List.Count() > Count)
            List.Delete(List.Count() - 1);
        while (List.Count() < Count)
            List.Add("");
    } catch (...) {
        List.EndUpdate();
        throw;
    }
    List.EndUpdate();
}

bool TcxCustomEditListBox::IsVisible() {
    return HandleAllocated() && pw::IsWindowVisible(Handle());
}

void TcxCustomEditListBox::SetScrollWidth(int Value) {
    FScrollWidth = Value;
    if (!HandleAllocated()) return;
    Perform(pw::LB_SETHORIZONTALEXTENT, 0, 0);
    Perform(pw::LB_SETHORIZONTALEXTENT, static_cast<pw::WPARAM>(Value), 0);
}

std::string TcxCustomEditListBox::GetItemText(int Index) {
    // Without a callback every row reads as empty.
    return OnGetItemText ? OnGetItemText(Index) : std::string();
}

int TcxCustomEditListBox::GetHeight(int RowCount) {
    // Borders are not included: 8 rows of 16 pixels give 128.
    return GetItemHeight() * RowCount;
}

int TcxCustomEditListBox::GetItemHeight() {
    // The capital gives the ascent and the descender gives the descent, so one call covers the
    // full cell height.
    return pf::MeasureText(Font(), "Wg").cy;
}

int TcxCustomEditListBox::GetItemWidth(int Index) {
    // This measures the callback's text, since the stored placeholder is empty.
    return pf::MeasureText(Font(), GetItemText(Index)).cx;
}

bool TcxCustomEditListBox::DoDrawItem(int, const pg::TRect&, pf::TOwnerDrawState) {
    return false;
}

// The brush and font come set for the row's state: the list's colours, or the highlight ones.
void TcxCustomEditListBox::DrawItem(int Index, const pg::TRect& Rect, pf::TOwnerDrawState State) {
    // A descendant that answers true also takes over the background fill.
    if (DoDrawItem(Index, Rect, State)) return;
    auto& C = Canvas();
    // The background is filled before the range check, so a row with no item (for example index
    // -1) is still cleared.
    C.FillRect(Rect);
    if (Index < 0 || Index >= Items().Count()) return;
    pg::TRect R = Rect;
    R.Left += 2;
    const std::string Text = GetItemText(Index);
    // DrawText is called on the raw handle, so the canvas font has to be selected into it first.
    C.Require(pg::TCanvas::FontValid);
    // Transparent mode lets the brush colour just filled, normal or highlight, show behind the
    // glyphs.
    pg::SetBkMode(C.Handle(), pg::TRANSPARENT);
    // DT_VCENTER only works together with DT_SINGLELINE. DT_NOPREFIX shows '&' as itself.
    pg::DrawText(C.Handle(), Text.c_str(), static_cast<int>(Text.size()), &R,
                 pg::DT_SINGLELINE | pg::DT_VCENTER | pg::DT_NOPREFIX);
}

void TcxCustomEditListBox::MeasureItem(int, int& Height) {
    // Every row gets the same height, whatever its index.
    Height = GetItemHeight();
}

// The list's own handlers, and its container's, may free the list: nothing follows then.
void TcxCustomEditListBox::MouseMove(pf::TShiftState Shift, int X, int Y) {
    const auto life = LifeToken();
    TcxCustomInnerListBox::MouseMove(Shift, X, Y);
    // While this list holds the mouse capture, moves do not change the current row. Only hovering
    // does.
    if (life.expired() || !HotTrack || (HandleAllocated() && pw::GetCapture() == Handle())) return;
    const int Index = ItemAtPos({X, Y}, true);
    // A negative index means no row under the point. Skipping the current row stops the event from
    // firing on every move inside one row.
    if (Index >= 0 && Index != ItemIndex()) SetItemIndex(Index);
}

void TcxCustomEditListBox::Click() {
    const auto life = LifeToken();
    TcxCustomInnerListBox::Click();
    if (!life.expired()) ItemIndexChanged();
}

bool TcxCustomEditListBox::NeedsFocusRect() const {
    if (!OnGetEditingStyle) return false;
    const int Style = OnGetEditingStyle();
    return Style == 2 || Style == 3;
}

bool TcxCustomEditListBox::DoMouseWheel(pf::TShiftState Shift, int WheelDelta,
                                        pg::TPoint MousePos) {
    if (TcxCustomInnerListBox::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // Three lines remain the default if the system query leaves the value untouched.
    pw::UINT Lines = 3;
    pw::SystemParametersInfo(pw::SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    // A delta of +120 sends SB_LINEUP Lines times. A delta of 0 or less scrolls down.
    const pw::WPARAM Code = WheelDelta <= 0 ? pw::SB_LINEDOWN : pw::SB_LINEUP;
    for (pw::UINT I = 0; I < Lines; ++I)
        Perform(pw::WM_VSCROLL, Code, 0);
    return true;
}

void TcxCustomEditListBox::Dispatch(pc::TMessage& Message) {
    switch (Message.Msg) {
    case pw::WM_SHOWWINDOW:
        TcxCustomInnerListBox::Dispatch(Message);
        // When the list is shown, a focus message goes straight to the list box's default handler.
        // This skips this class's dispatch and the base's, so the window draws as focused while no
        // SetFocus is made.
        if (Message.WParam != 0) {
            pc::TMessage Focus{pw::WM_SETFOCUS, 0, 0, 0};
            pf::TListBox::DefaultHandler(Focus);
        }
        return;
    default:
        TcxCustomInnerListBox::Dispatch(Message);
    }
}

} // namespace toolkit::edit
