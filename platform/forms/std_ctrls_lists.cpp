// The list box on the platform's LISTBOX class and the combo box.

#include "platform/forms/std_ctrls.h"

#include "platform/forms/canvas_text.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/forms.h"
#include "platform/forms/std_ctrls_parts.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/frame_controls.h"
#include "platform/gdi/text_out.h"
#include "platform/win/edit_class.h"
#include "platform/win/input_state.h"
#include "platform/win/list_box_class.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cctype>

namespace platform::forms {

using namespace win;
using namespace std_ctrls_parts;

// ---- TListBox ----

namespace {

// Ids tell the window's WM_MEASUREITEM apart from its siblings'; they run round past 16 bits.
std::intptr_t NextListBoxId() {
    static std::intptr_t next = 0;
    // The counter cycles through 1 to 0xF000 and then restarts at 1, so the ids returned run from
    // 0x1000 to 0xFFFF. For example, the first call gives 0x1000, and the call after the one that
    // gave 0xFFFF gives 0x1000 again.
    next = next % 0xF000 + 1;
    return 0x0FFF + next;
}

} // namespace

TListBox::TListBox(TComponent* owner) : TCustomControl(owner) {
    width_ = 121;
    height_ = 97;
    color_ = gdi::clWindow;
    TabStop = true;
    focusOnClick_ = true;
    // The window reports clicks and double clicks; a press alone is no click.
    controlStyle_ &= ~(csClickEvents | csDoubleClicks);
    // Every edit of the item list goes through ItemsChanged, which mirrors it into the window and
    // keeps the stored selection in step.
    items_.OnChange = [this] { ItemsChanged(); };
}

LRESULT TListBox::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return core::SendMessage(handle_, msg, wParam, lParam);
}

// Rows are always owner-drawn, fixed unless Style is lbOwnerDrawVariable. So even lbStandard rows
// are painted by DrawItem through CN_DRAWITEM.
win::DWORD TListBox::WindowStyle() const {
    // The sideways bar shows only while rows are wider than the window (the horizontal extent).
    win::DWORD style = WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    style |= Style == lbOwnerDrawVariable ? LBS_OWNERDRAWVARIABLE : LBS_OWNERDRAWFIXED;
    // With MultiSelect, ExtendedSelect picks the extended mode, where shift and ctrl extend the
    // selection. Otherwise each click toggles a row.
    if (MultiSelect) style |= ExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    return style;
}

void TListBox::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // The class is registered before the subclass is made from WC_LISTBOX.
    RegisterListBoxClass();
    CreateSubClass(params, WC_LISTBOX);
    params.className = "TListBox";
    params.style |= WindowStyle();
    params.exStyle |= WS_EX_CLIENTEDGE;
    // Each window creation takes a fresh id, including a rebuild by RecreateWnd.
    params.id = NextListBoxId();
}

void TListBox::CreateWnd() {
    TCustomControl::CreateWnd();
    // Fixed heights are set once for the whole window. Variable heights are asked per row through
    // CN_MEASUREITEM instead.
    if (Style != lbOwnerDrawVariable) Send(LB_SETITEMHEIGHT, 0, itemHeight_);
    // The new window starts empty. Clearing the mirror makes SyncWindowItems insert every item
    // rather than diff against the old window's rows.
    windowItems_.clear();
    // The state saved by DestroyWnd or SaveState is copied before any rows go in, so the restore
    // uses the values from before the rebuild.
    const std::vector<bool> selected = selected_;
    const int itemIndex = itemIndex_;
    const int top = topIndex_;
    SyncWindowItems();
    if (MultiSelect) {
        // The loop is bounded by both the saved flags and the current items, so flags for items
        // that have since gone are skipped.
        for (int i = 0; i < static_cast<int>(selected.size()) && i < items_.Count(); ++i)
            if (selected[static_cast<std::size_t>(i)]) Send(LB_SETSEL, 1, i);
        if (itemIndex >= 0) Send(LB_SETCARETINDEX, static_cast<WPARAM>(itemIndex));
    } else {
        // An itemIndex of -1 asks the window to select nothing.
        Send(LB_SETCURSEL, static_cast<WPARAM>(itemIndex));
    }
    // The top row is restored last, once all rows exist; before that the window would clamp it
    // against a shorter list.
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(top));
}

void TListBox::DestroyWnd() {
    // The window's selection and top row are read before it goes, so CreateWnd can put them back.
    SaveState();
    TCustomControl::DestroyWnd();
}

void TListBox::SaveState() {
    // While ItemsChanged is pushing state into the window, syncing_ keeps the window's
    // half-updated selection from overwriting the values being pushed.
    if (!HasWindow() || syncing_) return;
    itemIndex_ = static_cast<int>(Send(LB_GETCURSEL));
    topIndex_ = static_cast<int>(Send(LB_GETTOPINDEX));
    const int count = static_cast<int>(Send(LB_GETCOUNT));
    // LB_GETCOUNT can return LB_ERR (-1). The max keeps the vector size from going negative.
    selected_.assign(static_cast<std::size_t>(std::max(count, 0)), false);
    for (int i = 0; i < count; ++i)
        selected_[static_cast<std::size_t>(i)] = Send(LB_GETSEL, static_cast<WPARAM>(i)) > 0;
}

void TListBox::FollowStyle() {
    if (!HasWindow()) return;
    constexpr win::DWORD kinds =
        LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE | LBS_MULTIPLESEL | LBS_EXTENDEDSEL;
    const auto now = static_cast<win::DWORD>(GetWindowLong(handle_, GWL_STYLE));
    // Only the owner-draw and selection-mode bits are compared. When they already match the
    // properties, the window is kept.
    if ((now & kinds) == (WindowStyle() & kinds)) return;
    // The current selection and top row are saved so the rebuilt window reopens with them.
    SaveState();
    RecreateWnd();
}

// The window's rows are brought in line with items_ by keeping the longest common head and tail
// and replacing only the middle. For example, old [a,b,c,d] and new [a,x,d] give head 1 and tail
// 1. Two rows at index 1 are deleted and x is inserted at 1.
void TListBox::SyncWindowItems() {
    const int oldCount = static_cast<int>(windowItems_.size());
    const int newCount = items_.Count();
    int head = 0;
    while (head < oldCount && head < newCount &&
           windowItems_[static_cast<std::size_t>(head)] == items_[head])
        ++head;
    int tail = 0;
    // The tail is limited to what the head left over, so head and tail never overlap. For old
    // [a,a] and new [a], head is 1, tail is 0, and one row is removed.
    while (tail < oldCount - head && tail < newCount - head &&
           windowItems_[static_cast<std::size_t>(oldCount - 1 - tail)] ==
               items_[newCount - 1 - tail])
        ++tail;
    const int removed = oldCount - head - tail;
    const int added = newCount - head - tail;
    if (removed == 0 && added == 0) return;
    // Redraw is turned off only for batches of more than one change. A single insert or delete
    // repaints directly.
    const bool quiet = removed + added > 1;
    if (quiet) Send(WM_SETREDRAW, 0);
    for (int i = 0; i < removed; ++i)
        Send(LB_DELETESTRING, static_cast<WPARAM>(head));
    for (int i = 0; i < added; ++i)
        Send(LB_INSERTSTRING, static_cast<WPARAM>(head + i),
             reinterpret_cast<LPARAM>(items_[head + i].c_str()));
    if (quiet) Send(WM_SETREDRAW, 1);
    // The mirror is rebuilt to match what the window now holds, ready for the next diff.
    windowItems_.clear();
    for (int i = 0; i < newCount; ++i)
        windowItems_.push_back(items_[i]);
}

// The selection stays at the same places while the items change, as it always has here: an
// index past the end goes.
void TListBox::ItemsChanged() {
    // A pending style change rebuilds the window first, so the sync below works on a window of the
    // right kind.
    FollowStyle();
    // Read while the window still holds the old rows, so selected_ reflects the old positions. For
    // example, with [a,b,c] and b selected, inserting x in front gives the flags {F,T,F}, resized
    // to {F,T,F,F}. The loop below then moves the selection from b (now at 2) to a (at 1).
    SaveState();
    selected_.resize(static_cast<std::size_t>(items_.Count()), false);
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    // The top index is clamped into 0 to count-1. An empty list gives 0.
    topIndex_ = std::clamp(topIndex_, 0, std::max(0, items_.Count() - 1));
    if (!HasWindow()) return;
    syncing_ = true;
    SyncWindowItems();
    if (MultiSelect) {
        for (int i = 0; i < items_.Count(); ++i)
            if ((Send(LB_GETSEL, static_cast<WPARAM>(i)) > 0) !=
                selected_[static_cast<std::size_t>(i)])
                Send(LB_SETSEL, selected_[static_cast<std::size_t>(i)] ? 1 : 0, i);
        if (itemIndex_ >= 0) Send(LB_SETCARETINDEX, static_cast<WPARAM>(itemIndex_));
    } else if (Send(LB_GETCURSEL) != itemIndex_) {
        Send(LB_SETCURSEL, static_cast<WPARAM>(itemIndex_));
    }
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(topIndex_));
    syncing_ = false;
}

void TListBox::Clear() {
    items_.Clear();
    // SetTopIndex also covers the window-less case, where topIndex_ would otherwise keep a stale
    // row.
    SetTopIndex(0);
}

int TListBox::ItemIndex() const {
    // With a window, the window is the source of truth. The stored field is only used while the
    // window does not exist.
    return HasWindow() ? static_cast<int>(Send(LB_GETCURSEL)) : itemIndex_;
}

void TListBox::SetItemIndex(int value) {
    FollowStyle();
    // Any out-of-range value, including anything below -1, becomes -1.
    if (value < -1 || value >= items_.Count()) value = -1;
    if (value == ItemIndex()) return;
    if (!HasWindow()) {
        itemIndex_ = value;
        // Single selection clears the other flags, while multi-select adds to them. This matches
        // what the window does in each mode.
        if (!MultiSelect) std::fill(selected_.begin(), selected_.end(), false);
        if (value >= 0) selected_[static_cast<std::size_t>(value)] = true;
        return;
    }
    // With MultiSelect and a window, -1 changes nothing. A valid index joins the existing
    // selection and gets the caret.
    if (!MultiSelect) {
        Send(LB_SETCURSEL, static_cast<WPARAM>(value));
    } else if (value >= 0) {
        Send(LB_SETSEL, 1, value);
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(value));
    }
}

void TListBox::SetItemHeight(int value) {
    // A non-positive height is ignored, but the current height is still sent to the window and the
    // control repainted.
    if (value > 0) itemHeight_ = value;
    if (HasWindow() && Style != lbOwnerDrawVariable) Send(LB_SETITEMHEIGHT, 0, itemHeight_);
    Invalidate();
}

int TListBox::TopIndex() const {
    return HasWindow() ? static_cast<int>(Send(LB_GETTOPINDEX)) : topIndex_;
}

void TListBox::SetTopIndex(int value) {
    // The value is clamped into range, so 9 on a five-item list becomes 4, and an empty list gives
    // 0.
    value = std::clamp(value, 0, std::max(0, items_.Count() - 1));
    if (!HasWindow()) {
        topIndex_ = value;
        return;
    }
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(value));
}

bool TListBox::Selected(int index) const {
    if (index < 0 || index >= items_.Count()) return false;
    // The size check covers flags that were never sized to the current items.
    if (!HasWindow())
        return index < static_cast<int>(selected_.size()) &&
               selected_[static_cast<std::size_t>(index)];
    return Send(LB_GETSEL, static_cast<WPARAM>(index)) > 0;
}

void TListBox::SetSelected(int index, bool value) {
    FollowStyle();
    if (index < 0 || index >= items_.Count()) return;
    // In single-select mode, true goes through SetItemIndex. False clears only when the index is
    // the current item; any other index is left as it is.
    if (!MultiSelect) {
        if (value) {
            SetItemIndex(index);
        } else if (ItemIndex() == index) {
            if (HasWindow()) Send(LB_SETCURSEL, static_cast<WPARAM>(-1));
            // The stored index is cleared as well, so the window-less state agrees.
            itemIndex_ = -1;
        }
        return;
    }
    if (!HasWindow()) {
        // The flags are resized first so the write below stays inside the vector.
        selected_.resize(static_cast<std::size_t>(items_.Count()), false);
        selected_[static_cast<std::size_t>(index)] = value;
        return;
    }
    Send(LB_SETSEL, value ? 1 : 0, index);
}

TRect TListBox::ItemRect(int index) const {
    TRect r;
    // The window's rectangle is used when it knows the row; otherwise the rectangle is computed
    // from TopIndex and itemHeight_.
    if (HasWindow() &&
        Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
        return r;
    // Rows past the last one lie below it at the fixed height.
    const int top = TopIndex();
    // For example, itemHeight_ 16, top 2 and index 5 give the rows 48 to 64. An index above the
    // top row gives a negative Top.
    return {0, (index - top) * itemHeight_, ClientWidth(), (index - top + 1) * itemHeight_};
}

int TListBox::ItemAtPos(TPoint p, bool existing) const {
    const int count = items_.Count();
    const int top = TopIndex();
    // Above the rows, an existing-only query finds nothing. Otherwise it answers the top row.
    if (p.Y < 0) return existing ? -1 : top;
    // This fixed-height estimate stands when there is no window or no item.
    int index = top + p.Y / itemHeight_;
    if (HasWindow() && count > 0) {
        // The window knows the rows' heights; the column does not matter.
        const LRESULT hit = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(0, p.Y));
        // A nonzero high word means the point lies outside the rows, which counts as past the end.
        index = HIWORD(static_cast<std::uintptr_t>(hit)) ? count
                                                         : LOWORD(static_cast<std::uintptr_t>(hit));
    }
    // With existing false, a point past the last row answers count, the slot after the last item.
    // For example, with 3 items, a height of 16, top 0 and no window, Y 50 gives 3.
    if (index >= count) return existing ? -1 : count;
    return index;
}

void TListBox::MeasureItem(int index, int& height) {
    // The height starts at itemHeight_, and the handler may leave it unchanged.
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (Style != lbStandard && OnDrawItem) {
        // The brush and font colours are set for the row's selection state, so a handler that only
        // draws text gets the right colours.
        canvas_.Brush().SetColor((state & odSelected) ? gdi::clHighlight : color_);
        canvas_.Font().SetColor((state & odSelected) ? gdi::clHighlightText : font_.Color());
        OnDrawItem(this, index, rect, state);
        // The control's font is restored, so a handler's font changes do not carry over to the
        // next row.
        canvas_.Font().Assign(font_);
        return;
    }
    // The standard path fills the row and draws its text inset by 2 pixels. DT_NOPREFIX shows an
    // ampersand literally.
    Fill(canvas_, rect, (state & odSelected) ? gdi::clHighlight : color_);
    DrawTransparentText(canvas_, items_[index], {rect.Left + 2, rect.Top, rect.Right, rect.Bottom},
                        gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_NOPREFIX,
                        (state & odSelected) ? gdi::clHighlightText : TextColor(*this));
}

void TListBox::CNDrawItem(TMessage& message) {
    const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    const int index = static_cast<int>(draw.itemID);
    // The message is marked handled before the range check, so rows outside the list (such as
    // itemID -1 on an empty focused list) are not drawn by default.
    message.Result = 1;
    if (index < 0 || index >= items_.Count()) return;
    TOwnerDrawState state = 0;
    if (draw.itemState & ODS_SELECTED) state |= odSelected;
    if (draw.itemState & ODS_FOCUS) state |= odFocused;
    // A disabled parent disables the rows too, though the window itself stays enabled.
    if (!EnabledWithParents()) state |= odDisabled;
    // The canvas borrows the system's DC only for this one row. The handle is dropped afterwards
    // on both paths, so the canvas never keeps a DC it was lent.
    canvas_.SetHandle(draw.hDC);
    canvas_.Refresh();
    canvas_.Font().Assign(font_);
    try {
        DrawItem(index, draw.rcItem, state);
        // The focus rectangle goes on top of whatever DrawItem or the handler drew.
        if ((state & odFocused) && NeedsFocusRect()) canvas_.DrawFocusRect(draw.rcItem);
    } catch (...) {
        canvas_.SetHandle(gdi::NullDC);
        throw;
    }
    canvas_.SetHandle(gdi::NullDC);
}

void TListBox::CNMeasureItem(TMessage& message) {
    auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
    int height = itemHeight_;
    MeasureItem(static_cast<int>(measure.itemID), height);
    // At least one pixel is always reported, so a handler that gives 0 or a negative height still
    // yields a row.
    measure.itemHeight = static_cast<UINT>(std::max(height, 1));
    message.Result = 1;
}

bool TListBox::WantsKey(WORD key) const {
    return key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END || key == VK_PRIOR ||
           key == VK_NEXT;
}

void TListBox::KeyDown(WORD& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
}

void TListBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        // The constructor removed the click styles, so these notifications are the only source of
        // Click and DblClick.
        if (HIWORD(static_cast<std::uintptr_t>(message.WParam)) == LBN_SELCHANGE) Click();
        if (HIWORD(static_cast<std::uintptr_t>(message.WParam)) == LBN_DBLCLK) DblClick();
        return;
    case CN_DRAWITEM:
        CNDrawItem(message);
        return;
    case CN_MEASUREITEM:
        CNMeasureItem(message);
        return;
    case WM_PAINT: {
        // The window paints its rows first. The space below them is filled next, and Paint runs
        // last on top.
        DefaultHandler(message);
        TDrawingNow drawing(*this);
        // Below the rows the list shows its own colour.
        const int count = items_.Count();
        // For example, 3 rows of 16 from top 0 give a bottom of 48, and 48 to ClientHeight is
        // filled. An empty list, or one scrolled past its end, fills the whole client area.
        const int bottom = count > TopIndex() ? ItemRect(count - 1).Bottom : 0;
        if (bottom < ClientHeight())
            Fill(canvas_, {0, bottom, ClientWidth(), ClientHeight()}, color_);
        Paint();
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: {
        // The click handler the class's selection change runs may free the list box.
        const auto life = LifeToken();
        DefaultHandler(message);
        // If the control was freed or lost its window, the message goes no further. Passing it to
        // the base Dispatch would touch a freed object.
        if (life.expired() || !HasWindow()) return;
        break;
    }
    case WM_MOUSEWHEEL:
        // The wheel is left wholly to the window and not passed to the base class.
        DefaultHandler(message);
        return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (message.WParam == static_cast<WPARAM>(HTVSCROLL)) {
            // A press beside the thumb turns a whole page here, where the window keeps one row
            // of the last page in sight; a line or the thumb moves by one row at most. The
            // press takes the focus as a press on the rows does.
            if (!Focused() && CanFocus()) SetFocus();
            const int before = TopIndex();
            DefaultHandler(message);
            const int moved = TopIndex() - before;
            // For example, with 10 rows in view, the window moves a page by 9. This step adds one
            // more so the page moves by 10.
            if (moved > 1 || moved < -1) SetTopIndex(TopIndex() + (moved > 0 ? 1 : -1));
            return;
        }
        break;
    case WM_DESTROY:
        // Saved here as well, so the state survives a destruction that does not go through
        // DestroyWnd.
        SaveState();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(message);
}

// The rows move by the keys they always have (up, down, home, end and the pages); the window's
// moves by left and right and its Space toggling stay out.
void TListBox::DefaultHandler(TMessage& message) {
    if (message.Msg == WM_KEYDOWN &&
        (message.WParam == VK_LEFT || message.WParam == VK_RIGHT || message.WParam == VK_SPACE))
        return;
    // No typed character reaches the window, so typing never moves the selection through the
    // class's own handling.
    if (message.Msg == WM_CHAR) return;
    TCustomControl::DefaultHandler(message);
}

// ---- TComboBox ----

// The list that drops down: a pop-up window of its own that holds the capture while open, so
// that a press anywhere else closes it.
class TComboBox::TDropDownList : public TCustomControl {
public:
    explicit TDropDownList(TComboBox& combo) : TCustomControl(nullptr), combo_(combo) {
        visible_ = false;
        color_ = gdi::clWindow;
    }
    // The highlighted row, or -1 for none. Return picks it and the mouse moves it.
    int hot = -1;
    // The first item shown; the list scrolls when it holds more than DropDownCount.
    int top = 0;

    // The rows in view: the item count capped by DropDownCount, but never less than one, even with
    // no items.
    int Rows() const { return std::max(1, std::min(combo_.items_.Count(), combo_.DropDownCount)); }
    void ShowHot() {
        // The top row is scrolled just far enough that hot is in view, then clamped so the last
        // page stays full. For example, with 8 rows and hot 12, top 0 becomes 5.
        if (hot >= 0 && hot < top) top = hot;
        if (hot >= top + Rows()) top = hot - Rows() + 1;
        top = std::clamp(top, 0, std::max(0, combo_.items_.Count() - Rows()));
        Invalidate();
    }
    void SetHot(int index) {
        // Clamped into the items, so Down or Up from -1 lands on 0.
        hot = std::clamp(index, 0, std::max(0, combo_.items_.Count() - 1));
        ShowHot();
    }

    void Open() {
        const int count = std::min(combo_.items_.Count(), std::max(1, combo_.DropDownCount));
        // The list is placed in screen coordinates just below the combo, since it is a top-level
        // pop-up.
        TPoint p = combo_.ClientToScreen({0, combo_.Height()});
        // It is sized to its rows plus two pixels, room for the WS_BORDER frame.
        SetBounds(p.X, p.Y, combo_.Width(), std::max(1, count) * combo_.ItemHeight + 2);
        // The highlight starts on the current item. At -1 nothing is lit and ShowHot leaves top at
        // 0.
        hot = combo_.itemIndex_;
        top = 0;
        ShowHot();
        HandleNeeded();
        // The list is shown and raised without activation, so the combo keeps the focus and its
        // KeyDown still drives the open list.
        ShowWindow(handle_, SW_SHOWNA);
        visible_ = true;
        SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The capture is taken last, once the window is visible.
        win::SetCapture(handle_);
    }
    void Close() {
        if (!visible_) return;
        visible_ = false;
        // Capture is released only if this list still holds it. The WM_CAPTURECHANGED that follows
        // finds visible_ already false.
        if (GetCapture() == handle_) ReleaseCapture();
        if (handle_ != NullHWnd) ShowWindow(handle_, SW_HIDE);
    }
    bool IsOpen() const { return visible_; }

protected:
    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        params.className = "ComboLBox";
        params.style = WS_POPUP | WS_BORDER;
        // A top-level, topmost tool window that never activates, with no parent, so it can extend
        // past the form's edges.
        params.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
        params.parent = NullHWnd;
    }
    void Paint() override {
        TRect r = ClientRect();
        Fill(canvas_, r, color_);
        const int first = top;
        // Rows are painted from top down. The loop stops at the first row that starts below the
        // client area.
        for (int i = first; i < combo_.items_.Count(); ++i) {
            TRect item{0, (i - first) * combo_.ItemHeight, r.Right,
                       (i - first + 1) * combo_.ItemHeight};
            if (item.Top >= r.Bottom) break;
            const bool lit = i == hot;
            Fill(canvas_, item, lit ? gdi::clHighlight : color_);
            DrawTransparentText(canvas_, combo_.items_[i],
                                {item.Left + 2, item.Top, item.Right, item.Bottom},
                                gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_NOPREFIX,
                                lit ? gdi::clHighlightText : gdi::clWindowText);
        }
    }
    void Dispatch(TMessage& message) override {
        // The point is decoded for every message but read only by the mouse cases.
        const TPoint p = LParamToPoint(message.LParam);
        switch (message.Msg) {
        case WM_MOUSEMOVE:
            if (gdi::PtInRect(ClientRect(), p)) {
                // For example, with ItemHeight 16, top 3 and y 40, the row is 5.
                const int index = top + p.Y / combo_.ItemHeight;
                // Points below the last item, which can happen with an empty list, leave the
                // highlight alone.
                if (index != hot && index < combo_.items_.Count()) {
                    hot = index;
                    Invalidate();
                }
            }
            return;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Under capture, a press anywhere on screen arrives here. Outside the list it closes;
            // inside, it waits for the release to choose.
            if (!gdi::PtInRect(ClientRect(), p)) Close();
            return;
        case WM_LBUTTONUP:
            if (gdi::PtInRect(ClientRect(), p)) {
                const int index = top + p.Y / combo_.ItemHeight;
                // The list is closed before the selection, so Click and OnChange run with the list
                // already gone. A release outside the list keeps it open.
                Close();
                if (index < combo_.items_.Count()) combo_.UserSelect(index);
            }
            return;
        case WM_MOUSEWHEEL:
            // Each wheel notch scrolls one row, clamped so the last page stays full.
            top = std::clamp(top - GET_WHEEL_DELTA_WPARAM(message.WParam) / WHEEL_DELTA, 0,
                             std::max(0, combo_.items_.Count() - Rows()));
            Invalidate();
            return;
        case WM_CAPTURECHANGED:
            // When another window takes the capture, the list hides without releasing a capture it
            // no longer has.
            visible_ = false;
            if (handle_ != NullHWnd) ShowWindow(handle_, SW_HIDE);
            return;
        default:
            break;
        }
        TCustomControl::Dispatch(message);
    }

private:
    // The combo owns this list through list_, so the reference lives as long as the list does.
    TComboBox& combo_;
};

TComboBox::TComboBox(TComponent* owner) : TCustomControl(owner) {
    width_ = 145;
    height_ = 21;
    color_ = gdi::clWindow;
    TabStop = true;
    focusOnClick_ = true;
    // The control style is assigned outright, replacing whatever the base class set.
    controlStyle_ = csCaptureMouse | csSetCaption | csDoubleClicks;
    items_.OnChange = [this] {
        // An index past the end is dropped, but the shown text stays as it was.
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
        Invalidate();
    };
}

// The destructor is defined where TDropDownList is a complete type, as the std::unique_ptr member
// requires.
TComboBox::~TComboBox() = default;

void TComboBox::Clear() {
    items_.Clear();
    itemIndex_ = -1;
    TCustomControl::SetText("");
}

void TComboBox::SetItemIndex(int value) {
    if (value < -1 || value >= items_.Count()) value = -1;
    itemIndex_ = value;
    // The text follows the index, empty for -1. No click or change event fires here; UserSelect
    // adds those.
    TCustomControl::SetText(value >= 0 ? items_[value] : std::string());
    Invalidate();
}

bool TComboBox::DroppedDown() const {
    // Stays false until the first drop-down creates the list.
    return list_ && list_->IsOpen();
}

void TComboBox::SetDroppedDown(bool value) {
    if (value == DroppedDown()) return;
    if (!value) {
        list_->Close();
        return;
    }
    const auto life = LifeToken();
    // OnDropDown runs before the list is created or sized, so a handler can fill the items that
    // the list then measures.
    if (OnDropDown) OnDropDown(this);
    if (life.expired()) return;
    // Made once and reused for every later drop-down.
    if (!list_) list_ = std::make_unique<TDropDownList>(*this);
    list_->Open();
}

void TComboBox::UserSelect(int index) {
    // Picking the current item again fires no events.
    if (index == itemIndex_) return;
    SetItemIndex(index);
    const auto life = LifeToken();
    // Click may free the combo, so OnChange runs only if it is still alive.
    Click();
    if (!life.expired() && OnChange) OnChange(this);
}

void TComboBox::Paint() {
    TRect r = SunkenEdge(canvas_, ClientRect());
    Fill(canvas_, r, EnabledWithParents() ? color_ : gdi::clBtnFace);
    const int button = gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
    // The drop button takes the width of a vertical scroll bar at the right edge inside the sunken
    // frame.
    TRect b{r.Right - button, r.Top, r.Right, r.Bottom};
    gdi::DrawFrameControl(canvas_.Handle(), &b, gdi::DFC_SCROLL,
                          gdi::DFCS_SCROLLCOMBOBOX |
                              (EnabledWithParents() ? 0u : UINT(gdi::DFCS_INACTIVE)));
    TRect t{r.Left + 2, r.Top, b.Left - 1, r.Bottom};
    // Only the drop-down-list style shows focused text highlighted.
    const bool lit = Focused() && Style == csDropDownList;
    if (lit) Fill(canvas_, t, gdi::clHighlight);
    DrawTransparentText(canvas_, text_, t, gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_NOPREFIX,
                        lit ? gdi::clHighlightText : TextColor(*this));
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        const int buttonWidth = gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
        // In the drop-down-list style, any left press toggles the list. Otherwise only a press on
        // the button area, or within 2 pixels of it, does.
        if (Style == csDropDownList || x >= Width() - buttonWidth - 2) {
            // Any capture the combo holds is given up first, so the SetCapture in Open is the one
            // left holding it.
            if (GetCapture() == handle_) ReleaseCapture();
            // The drop-down handler may free the box.
            const auto life = LifeToken();
            SetDroppedDown(!DroppedDown());
            // If the combo was freed, the base MouseDown is skipped.
            if (life.expired()) return;
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

bool TComboBox::WantsKey(WORD key) const {
    // Return and Escape are claimed only while the list is open. With it closed, the combo leaves
    // them alone.
    return key == VK_UP || key == VK_DOWN ||
           (DroppedDown() && (key == VK_RETURN || key == VK_ESCAPE));
}

void TComboBox::KeyDown(WORD& key, TShiftState shift) {
    const auto life = LifeToken();
    // The base KeyDown runs first. A handler there may free the combo or change the key.
    TCustomControl::KeyDown(key, shift);
    if (life.expired()) return;
    if (DroppedDown()) {
        if (key == VK_RETURN) {
            // The highlight is read before closing, since the list's state is no longer needed
            // afterwards. At -1 nothing is chosen.
            const int hot = list_->hot;
            SetDroppedDown(false);
            if (hot >= 0 && !life.expired()) UserSelect(hot);
        } else if (key == VK_ESCAPE) {
            SetDroppedDown(false);
        } else if (key == VK_DOWN || key == VK_UP) {
            list_->SetHot(list_->hot + (key == VK_DOWN ? 1 : -1));
        }
        return;
    }
    if (key == VK_DOWN && (shift & ssAlt)) {
        SetDroppedDown(true);
        return;
    }
    if ((key == VK_DOWN || key == VK_UP) && items_.Count() > 0)
        UserSelect(std::clamp(itemIndex_ + (key == VK_DOWN ? 1 : -1), 0, items_.Count() - 1));
}

void TComboBox::KeyPress(char& key) {
    const auto life = LifeToken();
    TCustomControl::KeyPress(key);
    // Typing edits the text only in editable styles. A key set to 0 by a handler is dropped.
    if (life.expired() || Style == csDropDownList || key == 0) return;
    std::string text = text_;
    // Backspace removes the last character. Other control characters are ignored.
    if (key == 8) {
        if (text.empty()) return;
        text.pop_back();
    } else if (static_cast<unsigned char>(key) >= 32) {
        text += key;
    } else {
        return;
    }
    // The index follows the item whose text matches the edited text, and OnChange fires on each
    // typed change.
    itemIndex_ = items_.IndexOf(text);
    TCustomControl::SetText(text);
    if (OnChange && !life.expired()) OnChange(this);
}

void TComboBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_KILLFOCUS:
        // Losing focus closes the list. Both focus changes repaint because Paint highlights the
        // text only while focused.
        if (DroppedDown()) SetDroppedDown(false);
        Invalidate();
        break;
    case WM_SETFOCUS:
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(message);
}

} // namespace platform::forms
