/*
 * Runs the list box window class. Each window gets a ListBox record from WM_NCCREATE to
 * WM_NCDESTROY, held in a map keyed by its handle. ListBoxProc rereads the style before giving
 * each message to one handler. Items hold text, or, in owner-draw boxes without LBS_HASSTRINGS,
 * only a data value. Single selection lives in curSel, multiple selection in per-item flags with a
 * caret and an anchor. The top and left scroll offsets feed ItemRect, Paint and scroll bars the
 * box draws itself in its non-client area; UpdateScrollBar sizes these, and bar presses capture
 * the mouse and repeat on a timer. With LBS_NOTIFY the parent hears of changes through WM_COMMAND,
 * and it measures and draws owner-drawn rows.
 */
#include "platform/win/list_box_class.h"

#include "platform/core/clock.h"
#include "platform/core/message_loop.h"
#include "platform/core/text.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/frame_controls.h"
#include "platform/gdi/text_out.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "platform/win/scroll_bar_info.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::win {
namespace {

// The platform's default height of a text row and of an owner-drawn row before the parent
// answers WM_MEASUREITEM; an item is never taller than this limit.
constexpr int MaxItemHeight = 255;
// Pixels between a row's left edge and its text.
constexpr int TextMargin = 2;
// Items scrolled per wheel notch of WHEEL_DELTA.
constexpr int WheelLines = 3;
// A held arrow or track repeats after a pause, then briskly.
constexpr std::uintptr_t RepeatTimer = 1;
// Interval before the first repeat of a held scroll-bar part; Repeat is used for every repeat
// after that.
constexpr std::uint32_t FirstRepeat = 400;
constexpr std::uint32_t Repeat = 60;

// One row. text stays empty without strings, selected is read only in multiple-selection boxes,
// and data holds the item data or, without strings, the lParam the item was added with.
struct Item {
    std::string text;
    std::uintptr_t data = 0;
    bool selected = false;
    int height = 0; // variable owner-draw only
};

// What a mouse press on a scroll bar is doing until the button comes up: dragging the thumb or
// holding an arrow or the track.
enum class BarTrack { None, Thumb, Held };

// The state of one list box window, owned by Boxes(). curSel is read only without multiple
// selection. caret is the row with the focus rectangle, anchor is where an extended range starts,
// and both are -1 when unset. top is the index of the first row shown. While redraw is false,
// nothing is invalidated and the bars are not resized.
struct ListBox {
    HWND wnd{};
    DWORD style = 0;
    std::vector<Item> items;
    int curSel = -1; // single selection
    int caret = -1;
    int anchor = -1;
    int top = 0;
    int itemHeight = 0;
    gdi::HFONT font{};
    bool focused = false;
    bool redraw = true;
    bool tracking = false; // the left button went down on an item and is held
    bool vBarShown = false;
    bool hBarShown = false;
    int extent = 0; // the width the rows scroll over sideways; 0 for the client width
    int left = 0;   // how far the rows are scrolled sideways, in pixels
    BarTrack barTrack = BarTrack::None;
    bool trackVertical = true; // which bar the press is on
    WPARAM heldCode = 0;       // the scroll code of the part held
    bool heldOver = false;     // the pointer is on the part held
    int thumbGrab = 0;         // where in the thumb the press took it
    std::string typed;
    std::uint32_t lastTyped = 0;

    // Either multiple-selection style counts; Extended separates the two.
    bool MultiSel() const { return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool Extended() const { return (style & LBS_EXTENDEDSEL) != 0; }
    bool OwnerDraw() const { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool Variable() const { return (style & LBS_OWNERDRAWVARIABLE) != 0; }
    // A box that is not owner-drawn always has strings.
    bool HasStrings() const { return !OwnerDraw() || (style & LBS_HASSTRINGS) != 0; }
    int Count() const { return static_cast<int>(items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    // Rows of a variable owner-draw box keep their own heights. An invalid index falls back to
    // itemHeight.
    int HeightOf(int index) const {
        return Variable() && Valid(index) ? items[index].height : itemHeight;
    }
    // With multiple selection the item's flag decides; otherwise only curSel is selected, and -1
    // selects nothing.
    bool IsSelected(int index) const {
        return MultiSel() ? Valid(index) && items[index].selected : index == curSel && index >= 0;
    }
};

// Owns every ListBox record. An entry is made on WM_NCCREATE and erased on WM_NCDESTROY.
std::map<HWND, std::unique_ptr<ListBox>>& Boxes() {
    static std::map<HWND, std::unique_ptr<ListBox>> boxes;
    return boxes;
}

// Returns nullptr once the window's record has gone, which the handlers use to find out whether
// the window was destroyed under them.
ListBox* BoxOf(HWND wnd) {
    auto it = Boxes().find(wnd);
    return it == Boxes().end() ? nullptr : it->second.get();
}

int ClientHeight(const ListBox& lb) {
    TRect client;
    GetClientRect(lb.wnd, &client);
    return client.Height();
}

int ClientWidth(const ListBox& lb) {
    TRect client;
    GetClientRect(lb.wnd, &client);
    return client.Width();
}

// The control id given in WM_COMMAND notifications and in the owner-draw structures.
UINT ControlId(const ListBox& lb) {
    return static_cast<UINT>(GetWindowLong(lb.wnd, GWL_ID));
}

// wParam carries the control id in the low word and the code in the high word; lParam carries the
// list box's handle.
void Notify(const ListBox& lb, int code) {
    if (!(lb.style & LBS_NOTIFY)) return;
    core::SendMessage(GetParent(lb.wnd), WM_COMMAND,
                      MAKEWPARAM(static_cast<int>(ControlId(lb)), code),
                      static_cast<LPARAM>(lb.wnd));
}

// The list's font is put into the window DC for the measurement, and the old object is put back
// before the DC is released.
gdi::TEXTMETRIC FontMetrics(const ListBox& lb) {
    gdi::HDC dc = GetDC(lb.wnd);
    gdi::HGDIOBJ old = gdi::SelectObject(dc, lb.font);
    gdi::TEXTMETRIC metrics;
    gdi::GetTextMetrics(dc, &metrics);
    gdi::SelectObject(dc, old);
    ReleaseDC(lb.wnd, dc);
    return metrics;
}

int TextHeight(const ListBox& lb) {
    // For example, a tmHeight of 300 gives 255, and 0 gives 1.
    return std::clamp(FontMetrics(lb).tmHeight, 1, MaxItemHeight);
}

// The parent is offered the client width and the text height as defaults, and its answer is
// clamped to 1 through 255.
int MeasureItem(const ListBox& lb, int index, std::uintptr_t data) {
    MEASUREITEMSTRUCT measure{ODT_LISTBOX,
                              ControlId(lb),
                              static_cast<UINT>(index),
                              static_cast<UINT>(ClientWidth(lb)),
                              static_cast<UINT>(TextHeight(lb)),
                              data};
    core::SendMessage(GetParent(lb.wnd), WM_MEASUREITEM, ControlId(lb),
                      reinterpret_cast<LPARAM>(&measure));
    return std::clamp(static_cast<int>(measure.itemHeight), 1, MaxItemHeight);
}

// The largest top index that still fills a client area this high from the top item to the last one.
int MaxTopFor(const ListBox& lb, int height) {
    // Heights are added from the last item upward until they pass the client height. With five
    // rows of 10 and a height of 35, the sum passes 35 at i = 1, so the result is 2, which shows
    // rows 2 to 4. If everything fits, the result is 0. If the last row alone is taller than the
    // area, the min keeps the result on that row.
    int used = 0;
    for (int i = lb.Count() - 1; i >= 0; --i) {
        used += lb.HeightOf(i);
        if (used > height) return std::min(i + 1, lb.Count() - 1);
    }
    return 0;
}

int MaxTop(const ListBox& lb) {
    return MaxTopFor(lb, ClientHeight(lb));
}

// The furthest the rows scroll sideways in a client area this wide.
int MaxLeftFor(const ListBox& lb, int width) {
    // An extent of 500 in a client 300 wide scrolls up to 200 pixels.
    return std::max(lb.extent - width, 0);
}

int MaxLeft(const ListBox& lb) {
    return MaxLeftFor(lb, ClientWidth(lb));
}

// Items from the top that fit whole (at least one).
int PageSize(const ListBox& lb) {
    // With rows of 10 in a client 35 high, three fit whole; a partly shown fourth row does not
    // count.
    const int height = ClientHeight(lb);
    int used = 0;
    int n = 0;
    for (int i = lb.top; i < lb.Count(); ++i) {
        used += lb.HeightOf(i);
        if (used > height) break;
        ++n;
    }
    return std::max(n, 1);
}

// Client y of an item's top, relative to the top item.
int ItemTop(const ListBox& lb, int index) {
    // Negative for items above the top row, by the sum of their heights.
    int y = 0;
    if (index >= lb.top) {
        for (int i = lb.top; i < index; ++i)
            y += lb.HeightOf(i);
    } else {
        for (int i = index; i < lb.top; ++i)
            y -= lb.HeightOf(i);
    }
    return y;
}

// A row is as wide as the extent when that is wider than the window, and scrolls with it.
TRect ItemRect(const ListBox& lb, int index) {
    const int y = ItemTop(lb, index);
    // The left edge is -left, so a row scrolled 40 pixels starts at x = -40. A row is never
    // narrower than the client area.
    return {-lb.left, y, std::max(ClientWidth(lb), lb.extent) - lb.left, y + lb.HeightOf(index)};
}

// The item at a client y, the nearest one when y lies above or below them; -1 for an empty list.
int ItemAtY(const ListBox& lb, int y, bool* outside) {
    if (outside) *outside = false;
    if (lb.Count() == 0) return -1;
    // A point above the area gives the row just above the top one, for example 4 when top is 5,
    // and 0 when top is already 0.
    if (y < 0) {
        if (outside) *outside = true;
        return std::max(lb.top - 1, 0);
    }
    int bottom = 0;
    for (int i = lb.top; i < lb.Count(); ++i) {
        bottom += lb.HeightOf(i);
        if (y < bottom) return i;
    }
    // A point below the last row gives the last row and sets outside.
    if (outside) *outside = true;
    return lb.Count() - 1;
}

// Where a bar stands and how far it has moved, the same for either bar: a position from 0 to
// max, a page of the total length.
struct BarRange {
    int pos = 0, max = 0, page = 1, total = 1;
};

// Vertically, the position is the top index out of the item count with a page of whole rows.
// Sideways, it is the pixel offset out of the extent with a page of the client width. A total of
// at least 1 keeps the thumb division from dividing by zero.
BarRange RangeOf(const ListBox& lb, bool vertical) {
    if (vertical) return {lb.top, MaxTop(lb), PageSize(lb), std::max(lb.Count(), 1)};
    const int width = ClientWidth(lb);
    return {lb.left, MaxLeft(lb), width, std::max(lb.extent, 1)};
}

// A rectangle given along a bar and across it.
TRect Oriented(bool vertical, int along0, int along1, int across0, int across1) {
    return vertical ? TRect{across0, along0, across1, along1}
                    : TRect{along0, across0, along1, across1};
}

int Along(bool vertical, TPoint p) {
    return vertical ? p.Y : p.X;
}

int AlongStart(bool vertical, const TRect& r) {
    return vertical ? r.Top : r.Left;
}

int AlongEnd(bool vertical, const TRect& r) {
    return vertical ? r.Bottom : r.Right;
}

// The client area in window coordinates.
TRect ClientInWindow(const ListBox& lb) {
    // The client origin's offset from the window rectangle's corner gives the frame's width on
    // that side.
    TRect window;
    GetWindowRect(lb.wnd, &window);
    TPoint origin{0, 0};
    ClientToScreen(lb.wnd, &origin);
    const int left = origin.X - window.Left;
    const int top = origin.Y - window.Top;
    return {left, top, left + ClientWidth(lb), top + ClientHeight(lb)};
}

// Scroll-bar geometry in window coordinates: up and down stand for left and right on the
// horizontal bar.
struct BarParts {
    TRect bar, up, down, thumb;
};

// The bar lies just right of, or just below, the client area in window coordinates, in the strip
// OnNcCalcSize took away. The arrows shrink to half the length on a short bar. The thumb is
// proportional but at least 8 pixels, and it is left empty when there is nothing to scroll.
// Example: length 200, breadth 16, 100 items with a page of 10, top 45 of a maximum of 90. The
// track is 168 and the thumb 16, placed at start + 16 + 152 × 45 / 90 = start + 92.
BarParts BarGeometry(const ListBox& lb, bool vertical) {
    const TRect client = ClientInWindow(lb);
    const int breadth = gdi::GetSystemMetrics(vertical ? gdi::SM_CXVSCROLL : gdi::SM_CYHSCROLL);
    const int across = vertical ? client.Right : client.Bottom;
    const int start = AlongStart(vertical, client);
    const int length = AlongEnd(vertical, client) - start;
    auto part = [&](int from, int to) {
        return Oriented(vertical, from, to, across, across + breadth);
    };
    BarParts p;
    p.bar = part(start, start + length);
    const int arrow = std::min(breadth, length / 2);
    p.up = part(start, start + arrow);
    p.down = part(start + length - arrow, start + length);
    const int track = length - 2 * arrow;
    const BarRange range = RangeOf(lb, vertical);
    if (range.max > 0) {
        const int thumb = std::clamp(track * range.page / range.total, std::min(8, track), track);
        const int at = start + arrow + (track - thumb) * std::min(range.pos, range.max) / range.max;
        p.thumb = part(at, at + thumb);
    }
    return p;
}

// The square where the two bars meet, when both show.
TRect CornerGeometry(const ListBox& lb) {
    const TRect client = ClientInWindow(lb);
    return {client.Right, client.Bottom, client.Right + gdi::GetSystemMetrics(gdi::SM_CXVSCROLL),
            client.Bottom + gdi::GetSystemMetrics(gdi::SM_CYHSCROLL)};
}

void Invalidate(const ListBox& lb) {
    // The last argument asks for the background to be erased. Nothing happens while redraw is off.
    if (lb.redraw) InvalidateRect(lb.wnd, nullptr, 1);
}

// Which bars the window needs. Each bar takes room from the other's direction, so the client
// area without either is the starting point and a bar that shows may call for the other.
void NeededBars(const ListBox& lb, bool* vertical, bool* horizontal) {
    const bool disabled = (lb.style & LBS_DISABLENOSCROLL) != 0;
    const int cx = gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
    const int cy = gdi::GetSystemMetrics(gdi::SM_CYHSCROLL);
    const int fullWidth = ClientWidth(lb) + (lb.vBarShown ? cx : 0);
    const int fullHeight = ClientHeight(lb) + (lb.hBarShown ? cy : 0);
    bool v = false;
    bool h = false;
    // The first pass decides the vertical bar with no horizontal one, then the horizontal bar from
    // that. The second pass decides both again with each other's strip taken away, so a bar that
    // one pass brought in can call for the other.
    for (int pass = 0; pass < 2; ++pass) {
        v = (lb.style & WS_VSCROLL) &&
            (disabled || MaxTopFor(lb, fullHeight - (h ? cy : 0)) > 0 || lb.top > 0);
        h = (lb.style & WS_HSCROLL) && (disabled || MaxLeftFor(lb, fullWidth - (v ? cx : 0)) > 0);
    }
    *vertical = v;
    *horizontal = h;
}

// Callers outside read the rows' position through GetScrollPos, as from any window's bars.
void PublishPositions(const ListBox& lb) {
    SetScrollPos(lb.wnd, SB_HORZ, lb.left);
    SetScrollPos(lb.wnd, SB_VERT, lb.top);
}

// Positions are published even while redraw is off; bars are shown, hidden and repainted only
// while it is on.
void UpdateScrollBar(ListBox& lb) {
    PublishPositions(lb);
    if (!lb.redraw) return;
    bool v = false;
    bool h = false;
    NeededBars(lb, &v, &h);
    if (v != lb.vBarShown || h != lb.hBarShown) {
        lb.vBarShown = v;
        lb.hBarShown = h;
        // SWP_FRAMECHANGED makes the frame be measured again, so OnNcCalcSize takes or gives back
        // the bar strips.
        SetWindowPos(lb.wnd, NullHWnd, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (v || h) {
        // Bars that stay shown are repainted anyway, since the thumb may have moved.
        RedrawWindow(lb.wnd, nullptr, gdi::NullObject, RDW_FRAME | RDW_INVALIDATE);
    }
    // A wider window or a narrower extent takes the rows back towards their start.
    const int left = std::clamp(lb.left, 0, lb.hBarShown ? MaxLeft(lb) : 0);
    if (left != lb.left) {
        lb.left = left;
        PublishPositions(lb);
        Invalidate(lb);
        if (lb.hBarShown)
            RedrawWindow(lb.wnd, nullptr, gdi::NullObject, RDW_FRAME | RDW_INVALIDATE);
    }
}

void SetLeft(ListBox& lb, int left) {
    // With no horizontal bar, the rows are held at 0.
    left = std::clamp(left, 0, lb.hBarShown ? MaxLeft(lb) : 0);
    if (left == lb.left) return;
    lb.left = left;
    Invalidate(lb);
    UpdateScrollBar(lb);
}

void SetTop(ListBox& lb, int index) {
    // An unchanged top causes neither a repaint nor a bar update.
    const int top = std::clamp(index, 0, MaxTop(lb));
    if (top == lb.top) return;
    lb.top = top;
    Invalidate(lb);
    UpdateScrollBar(lb);
}

// An item above the view becomes the top row. For an item below, the top row advances until the
// item's bottom fits or the item is the top row. With rows of 10, a height of 35, top 0 and index
// 5, the bottom is 60, then 50, then 40, then 30, so top becomes 3.
void MakeVisible(ListBox& lb, int index) {
    if (!lb.Valid(index)) return;
    if (index < lb.top) {
        SetTop(lb, index);
        return;
    }
    const int height = ClientHeight(lb);
    int top = lb.top;
    auto bottomOf = [&] {
        int y = 0;
        for (int i = top; i <= index; ++i)
            y += lb.HeightOf(i);
        return y;
    };
    while (top < index && bottomOf() > height)
        ++top;
    SetTop(lb, top);
}

void AfterItemsChanged(ListBox& lb) {
    // top is clamped directly rather than through SetTop, so the repaint and the bar update happen
    // even when top does not move.
    lb.top = std::clamp(lb.top, 0, MaxTop(lb));
    Invalidate(lb);
    UpdateScrollBar(lb);
}

// An index of -1, or any index past the end, appends. Returns the index the item went to.
LRESULT InsertItem(ListBox& lb, int index, LPARAM lParam) {
    Item item;
    if (lb.HasStrings()) {
        item.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    } else {
        item.data = static_cast<std::uintptr_t>(lParam);
    }
    if (index < 0 || index > lb.Count()) index = lb.Count();
    // A variable row is measured with the index it is about to take.
    if (lb.Variable()) item.height = MeasureItem(lb, index, item.data);
    lb.items.insert(lb.items.begin() + index, std::move(item));
    // Stored indices at or after the insertion point move down one, so they keep naming the same
    // items.
    if (lb.curSel >= index) ++lb.curSel;
    if (lb.caret >= index) ++lb.caret;
    if (lb.anchor >= index) ++lb.anchor;
    AfterItemsChanged(lb);
    return index;
}

// Sorting applies only to boxes with strings. upper_bound puts a new text after the existing items
// it compares equal to. For items "a" and "c", adding "b" returns 1.
LRESULT AddString(ListBox& lb, LPARAM lParam) {
    int index = lb.Count();
    if ((lb.style & LBS_SORT) && lb.HasStrings()) {
        const std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        auto it = std::upper_bound(lb.items.begin(), lb.items.end(), text,
                                   [](const std::string& t, const Item& item) {
                                       return core::CompareText(t, item.text) < 0;
                                   });
        index = static_cast<int>(it - lb.items.begin());
    }
    return InsertItem(lb, index, lParam);
}

// The curSel, caret and anchor on the deleted item become -1, and those after it move up one.
// Returns the number of items left.
LRESULT DeleteItem(ListBox& lb, int index) {
    if (!lb.Valid(index)) return LB_ERR;
    lb.items.erase(lb.items.begin() + index);
    auto shift = [&](int& i) {
        if (i == index) {
            i = -1;
        } else if (i > index) {
            --i;
        }
    };
    shift(lb.curSel);
    shift(lb.caret);
    shift(lb.anchor);
    AfterItemsChanged(lb);
    return lb.Count();
}

// Case-insensitive; prefix or whole text; from the item after start round to start itself.
LRESULT FindString(const ListBox& lb, int start, LPARAM lParam, bool exact) {
    const int n = lb.Count();
    if (n == 0) return LB_ERR;
    // Any start out of range is taken as -1, which searches from item 0. With 5 items and start 3,
    // the order is 4, 0, 1, 2, 3.
    if (start < -1 || start >= n) start = -1;
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        const Item& item = lb.items[i];
        if (!lb.HasStrings()) {
            // Without strings, lParam is compared with each item's data for an exact match.
            if (item.data == static_cast<std::uintptr_t>(lParam)) return i;
            continue;
        }
        const std::string_view wanted = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (exact) {
            if (core::CompareText(item.text, wanted) == 0) return i;
        } else if (item.text.size() >= wanted.size() &&
                   core::CompareText(std::string_view(item.text).substr(0, wanted.size()),
                                     wanted) == 0) {
            return i;
        }
    }
    return LB_ERR;
}

void InvalidateItem(const ListBox& lb, int index) {
    if (!lb.redraw || !lb.Valid(index)) return;
    const TRect r = ItemRect(lb, index);
    InvalidateRect(lb.wnd, &r, 1);
}

// Both the old row and the new row are repainted so the focus rectangle moves.
void SetCaret(ListBox& lb, int index) {
    if (index == lb.caret) return;
    InvalidateItem(lb, lb.caret);
    lb.caret = index;
    InvalidateItem(lb, lb.caret);
}

// Single selection; true when it changed.
bool SelectOne(ListBox& lb, int index) {
    if (!lb.Valid(index)) index = -1;
    const bool changed = index != lb.curSel;
    // The old row is repainted even when nothing changed; the caret always follows the single
    // selection.
    InvalidateItem(lb, lb.curSel);
    lb.curSel = index;
    InvalidateItem(lb, index);
    SetCaret(lb, index);
    return changed;
}

bool SetSelected(ListBox& lb, int index, bool selected) {
    // True only when the flag actually changed, which is how callers know whether to notify.
    if (!lb.Valid(index) || lb.items[index].selected == selected) return false;
    lb.items[index].selected = selected;
    InvalidateItem(lb, index);
    return true;
}

// Extended selection: exactly the range from the anchor to index.
bool SelectRange(ListBox& lb, int from, int to) {
    // Either order of ends works. Every item outside the range is deselected.
    if (from > to) std::swap(from, to);
    bool changed = false;
    for (int i = 0; i < lb.Count(); ++i)
        changed |= SetSelected(lb, i, i >= from && i <= to);
    return changed;
}

// A move or click of the user's to an item, with the keys held.
void UserChoose(ListBox& lb, int index, bool shift, bool control, bool toggle) {
    // LBS_NOSEL ignores the user entirely, the caret included.
    if (!lb.Valid(index) || (lb.style & LBS_NOSEL)) return;
    bool changed = false;
    if (!lb.MultiSel()) {
        changed = SelectOne(lb, index);
    } else if (!lb.Extended()) {
        if (toggle) changed = SetSelected(lb, index, !lb.items[index].selected);
        SetCaret(lb, index);
    } else {
        // Shift extends from the anchor, or, if no anchor is set yet, from this item, replacing
        // any earlier range. Shift with Control adds the item without clearing others.
        if (shift) {
            if (lb.anchor < 0) lb.anchor = index;
            changed = control ? SetSelected(lb, index, true) : SelectRange(lb, lb.anchor, index);
        } else if (control) {
            if (toggle) changed = SetSelected(lb, index, !lb.items[index].selected);
            lb.anchor = index;
        } else {
            // A plain choice selects only this item and anchors there.
            changed = SelectRange(lb, index, index);
            lb.anchor = index;
        }
        SetCaret(lb, index);
    }
    MakeVisible(lb, index);
    // The parent hears of the change only after the item has been scrolled into view, and only
    // when some selection really changed.
    if (changed) Notify(lb, LBN_SELCHANGE);
}

bool KeyHeld(int key) {
    // The high bit of GetKeyState makes the value negative while the key is down.
    return GetKeyState(key) < 0;
}

void KeyDown(ListBox& lb, int key) {
    if (lb.Count() == 0) return;
    // Movement starts from the caret in multiple-selection boxes, and from the selection, or the
    // caret when there is none, otherwise.
    const int from = lb.MultiSel() ? lb.caret : (lb.curSel >= 0 ? lb.curSel : lb.caret);
    const int page = PageSize(lb);
    int to = from;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        to = from - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        to = from + 1;
        break;
    case VK_PRIOR:
        // A page step keeps one row of the old page in view: with a page of 10, PageDown from 3
        // goes to 12.
        to = from - std::max(page - 1, 1);
        break;
    case VK_NEXT:
        to = from + std::max(page - 1, 1);
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = lb.Count() - 1;
        break;
    case VK_SPACE:
        // Space flips the caret's item; in an extended box, Ctrl keeps the rest of the selection.
        if (lb.MultiSel() && lb.Valid(lb.caret))
            UserChoose(lb, lb.caret, false, lb.Extended() ? KeyHeld(VK_CONTROL) : false, true);
        return;
    default:
        return;
    }
    // With no current item, any movement key goes to the first item.
    if (from < 0) to = 0;
    to = std::clamp(to, 0, lb.Count() - 1);
    const bool shift = KeyHeld(VK_SHIFT);
    const bool control = KeyHeld(VK_CONTROL);
    // Ctrl+movement in an extended box moves only the caret, leaving the selection as it was.
    if (lb.Extended() && control && !shift) {
        SetCaret(lb, to);
        MakeVisible(lb, to);
        return;
    }
    UserChoose(lb, to, shift, false, false);
}

// Typing selects the next item that starts with what was typed; characters that follow each
// other within the double-click time twice over make one prefix.
void TypeToSelect(ListBox& lb, char c) {
    if (!lb.HasStrings() || lb.Count() == 0) return;
    const std::uint32_t now = core::GetTickCount();
    // Unsigned subtraction keeps this right across tick wraparound. With a double-click time of
    // 500, a gap under 1000 ms extends the prefix.
    if (now - lb.lastTyped >= 2 * GetDoubleClickTime()) lb.typed.clear();
    lb.lastTyped = now;
    lb.typed += c;
    const int current = lb.MultiSel() ? lb.caret : lb.curSel;
    // A longer prefix may still fit the current item; a first character looks past it.
    const int start = lb.typed.size() > 1 ? current - 1 : current;
    // FindString begins one after start. A longer prefix therefore tries the current item first,
    // while a first character begins after it.
    const LRESULT found = FindString(lb, start, reinterpret_cast<LPARAM>(lb.typed.c_str()), false);
    if (found != LB_ERR) UserChoose(lb, static_cast<int>(found), false, false, false);
}

// press is true for a button press and false for a drag with the button held.
void MouseAt(ListBox& lb, TPoint p, WPARAM keys, bool press) {
    bool outside = false;
    const int index = ItemAtY(lb, p.Y, &outside);
    if (index < 0) return;
    if (press && outside && p.Y >= 0) return; // a press below the last item chooses nothing
    const bool shift = (keys & MK_SHIFT) != 0;
    const bool control = (keys & MK_CONTROL) != 0;
    if (press) {
        // Presses toggle in a plain multiple-selection box, and with Ctrl in an extended one.
        UserChoose(lb, index, shift, control, lb.MultiSel() && (control || !lb.Extended()));
    } else if (!lb.MultiSel() || lb.Extended()) {
        // Dragging moves the single selection, or extends an extended range from its anchor. A
        // plain multiple-selection box ignores drags.
        UserChoose(lb, index, lb.Extended() || shift, false, false);
    }
}

// A line sideways is about a character of the list's font; down, an item.
int LineSize(const ListBox& lb, bool vertical) {
    return vertical ? 1 : std::max(FontMetrics(lb).tmAveCharWidth, 1);
}

// A page down keeps the last whole item in view; a page sideways is the client width.
int PageStep(const ListBox& lb, bool vertical) {
    return vertical ? std::max(PageSize(lb) - 1, 1) : std::max(ClientWidth(lb), 1);
}

// Both setters clamp, so callers may pass any value.
void SetPos(ListBox& lb, bool vertical, int pos) {
    if (vertical) {
        SetTop(lb, pos);
    } else {
        SetLeft(lb, pos);
    }
}

// The scroll codes of either bar (SB_LINELEFT is SB_LINEUP, and so on).
void Scroll(ListBox& lb, bool vertical, WPARAM code) {
    const int pos = vertical ? lb.top : lb.left;
    switch (LOWORD(code)) {
    case SB_LINEUP:
        SetPos(lb, vertical, pos - LineSize(lb, vertical));
        break;
    case SB_LINEDOWN:
        SetPos(lb, vertical, pos + LineSize(lb, vertical));
        break;
    case SB_PAGEUP:
        SetPos(lb, vertical, pos - PageStep(lb, vertical));
        break;
    case SB_PAGEDOWN:
        SetPos(lb, vertical, pos + PageStep(lb, vertical));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb position is the 16-bit high word of wParam.
        SetPos(lb, vertical, HIWORD(code));
        break;
    case SB_TOP:
        SetPos(lb, vertical, 0);
        break;
    case SB_BOTTOM:
        // Past-the-end targets are clamped by SetTop and SetLeft to the furthest position.
        SetPos(lb, vertical, vertical ? lb.Count() : lb.extent);
        break;
    default:
        break;
    }
}

// Rows are painted from top until one reaches the bottom edge. Owner-drawn rows go to the parent
// through WM_DRAWITEM, and the box draws nothing of them itself.
void Paint(ListBox& lb) {
    PAINTSTRUCT ps;
    gdi::HDC dc = BeginPaint(lb.wnd, &ps);
    const int width = ClientWidth(lb);
    const int height = ClientHeight(lb);
    const bool enabled = IsWindowEnabled(lb.wnd) != 0;
    gdi::HGDIOBJ oldFont = gdi::SelectObject(dc, lb.font);
    int y = 0;
    for (int i = lb.top; i < lb.Count() && y < height; ++i) {
        const TRect r = ItemRect(lb, i);
        y = r.Bottom;
        const bool selected = lb.IsSelected(i);
        const bool focus = lb.focused && i == lb.caret;
        if (lb.OwnerDraw()) {
            DRAWITEMSTRUCT draw{ODT_LISTBOX,
                                ControlId(lb),
                                static_cast<UINT>(i),
                                ODA_DRAWENTIRE,
                                (selected ? ODS_SELECTED : 0u) | (focus ? ODS_FOCUS : 0u) |
                                    (enabled ? 0u : ODS_DISABLED),
                                lb.wnd,
                                dc,
                                r,
                                lb.items[i].data};
            core::SendMessage(GetParent(lb.wnd), WM_DRAWITEM, ControlId(lb),
                              reinterpret_cast<LPARAM>(&draw));
            continue;
        }
        gdi::SetBkColor(dc, gdi::GetSysColor(selected ? gdi::COLOR_HIGHLIGHT : gdi::COLOR_WINDOW));
        gdi::SetTextColor(dc, gdi::GetSysColor(!enabled   ? gdi::COLOR_GRAYTEXT
                                               : selected ? gdi::COLOR_HIGHLIGHTTEXT
                                                          : gdi::COLOR_WINDOWTEXT));
        const std::string& text = lb.items[i].text;
        // ETO_OPAQUE fills the whole row in the background colour, and the text starts at r.Left,
        // so it scrolls sideways with the row.
        gdi::ExtTextOut(dc, r.Left + TextMargin, r.Top, gdi::ETO_OPAQUE | gdi::ETO_CLIPPED, &r,
                        text.c_str(), static_cast<int>(text.size()), nullptr);
        if (focus) gdi::DrawFocusRect(dc, &r);
    }
    // The space below the last row is filled here, since WM_ERASEBKGND erases nothing.
    if (y < height) {
        const TRect rest{0, y, width, height};
        gdi::FillRect(dc, &rest, gdi::GetSysColorBrush(gdi::COLOR_WINDOW));
    }
    gdi::SelectObject(dc, oldFont);
    EndPaint(lb.wnd, &ps);
}

// Drawn into the window DC, in window coordinates. Arrows look inactive when the bar has nothing
// to scroll. The corner square is drawn with the vertical bar.
void PaintScrollBar(ListBox& lb, bool vertical) {
    if (!(vertical ? lb.vBarShown : lb.hBarShown)) return;
    BarParts p = BarGeometry(lb, vertical);
    gdi::HDC dc = GetWindowDC(lb.wnd);
    gdi::FillRect(dc, &p.bar, gdi::GetSysColorBrush(gdi::COLOR_SCROLLBAR));
    const UINT inactive =
        RangeOf(lb, vertical).max > 0 ? 0u : static_cast<UINT>(gdi::DFCS_INACTIVE);
    // A held arrow looks pushed in while the pointer is on it.
    auto pushed = [&](WPARAM code) {
        const bool held = lb.barTrack == BarTrack::Held && lb.trackVertical == vertical &&
                          lb.heldOver && lb.heldCode == code;
        return held ? static_cast<UINT>(gdi::DFCS_PUSHED | gdi::DFCS_FLAT) : 0u;
    };
    gdi::DrawFrameControl(dc, &p.up, gdi::DFC_SCROLL,
                          (vertical ? gdi::DFCS_SCROLLUP : gdi::DFCS_SCROLLLEFT) | inactive |
                              pushed(SB_LINEUP));
    gdi::DrawFrameControl(dc, &p.down, gdi::DFC_SCROLL,
                          (vertical ? gdi::DFCS_SCROLLDOWN : gdi::DFCS_SCROLLRIGHT) | inactive |
                              pushed(SB_LINEDOWN));
    if (!gdi::IsRectEmpty(p.thumb)) {
        gdi::FillRect(dc, &p.thumb, gdi::GetSysColorBrush(gdi::COLOR_BTNFACE));
        gdi::DrawEdge(dc, &p.thumb, gdi::EDGE_RAISED, gdi::BF_RECT);
    }
    if (vertical && lb.hBarShown) {
        const TRect corner = CornerGeometry(lb);
        gdi::FillRect(dc, &corner, gdi::GetSysColorBrush(gdi::COLOR_BTNFACE));
    }
    ReleaseDC(lb.wnd, dc);
}

// Window coordinates measured from the window rectangle's corner, the system the bar geometry
// uses.
TPoint ScreenToWindow(const ListBox& lb, TPoint screen) {
    TRect window;
    GetWindowRect(lb.wnd, &window);
    return {screen.X - window.Left, screen.Y - window.Top};
}

// The scroll code of the bar's part at a window point: SB_THUMBTRACK for the thumb,
// SB_ENDSCROLL for none.
WPARAM PartAt(const ListBox& lb, bool vertical, TPoint at) {
    // The arrows are tested before the track, so they win where they overlap. On a bar with no
    // thumb, the track answers SB_ENDSCROLL.
    const BarParts p = BarGeometry(lb, vertical);
    const int along = Along(vertical, at);
    const bool thumb = !gdi::IsRectEmpty(p.thumb);
    if (!gdi::PtInRect(p.bar, at)) return SB_ENDSCROLL;
    if (gdi::PtInRect(p.up, at)) return SB_LINEUP;
    if (gdi::PtInRect(p.down, at)) return SB_LINEDOWN;
    if (thumb && along < AlongStart(vertical, p.thumb)) return SB_PAGEUP;
    if (thumb && along >= AlongEnd(vertical, p.thumb)) return SB_PAGEDOWN;
    if (gdi::PtInRect(p.thumb, at)) return SB_THUMBTRACK;
    return SB_ENDSCROLL;
}

// A press on the thumb only records where in the thumb it was grabbed and takes the capture. A
// press on another part scrolls once at once, then starts the repeat timer, first with the longer
// delay.
void BarPress(ListBox& lb, bool vertical, TPoint screen) {
    const TPoint at = ScreenToWindow(lb, screen);
    const WPARAM code = PartAt(lb, vertical, at);
    if (code == SB_ENDSCROLL) return;
    lb.trackVertical = vertical;
    if (code == SB_THUMBTRACK) {
        lb.barTrack = BarTrack::Thumb;
        lb.thumbGrab = Along(vertical, at) - AlongStart(vertical, BarGeometry(lb, vertical).thumb);
        SetCapture(lb.wnd);
        return;
    }
    Scroll(lb, vertical, code);
    lb.barTrack = BarTrack::Held;
    lb.heldCode = code;
    lb.heldOver = true;
    RedrawWindow(lb.wnd, nullptr, gdi::NullObject, RDW_FRAME | RDW_INVALIDATE);
    SetCapture(lb.wnd);
    core::SetTimer(lb.wnd, RepeatTimer, FirstRepeat);
}

// Held, the part scrolls again while the pointer is on it; away from it nothing scrolls, back on
// it the repeating goes on. The track stops once the thumb has come under the pointer.
void RepeatHeld(ListBox& lb) {
    if (lb.barTrack != BarTrack::Held) return;
    // Each tick sets the timer again with the shorter interval, so the first delay is used only
    // once.
    core::SetTimer(lb.wnd, RepeatTimer, Repeat);
    TPoint cursor;
    GetCursorPos(&cursor);
    if (PartAt(lb, lb.trackVertical, ScreenToWindow(lb, cursor)) == lb.heldCode)
        Scroll(lb, lb.trackVertical, lb.heldCode);
}

// The frame is repainted only when the pointer crosses onto or off the held part.
void HeldMove(ListBox& lb, TPoint client) {
    TPoint screen = client;
    ClientToScreen(lb.wnd, &screen);
    const bool over = PartAt(lb, lb.trackVertical, ScreenToWindow(lb, screen)) == lb.heldCode;
    if (over == lb.heldOver) return;
    lb.heldOver = over;
    RedrawWindow(lb.wnd, nullptr, gdi::NullObject, RDW_FRAME | RDW_INVALIDATE);
}

// The thumb's offset along the track, minus where it was grabbed, maps proportionally to a
// position, rounded to the nearest. With a free track of 152, a maximum of 90 and an offset of 76,
// (76 × 90 + 76) / 152 gives 45.
void ThumbDrag(ListBox& lb, TPoint client) {
    const bool vertical = lb.trackVertical;
    const BarParts p = BarGeometry(lb, vertical);
    TPoint screen = client;
    ClientToScreen(lb.wnd, &screen);
    const int along = Along(vertical, ScreenToWindow(lb, screen));
    const int trackStart = AlongEnd(vertical, p.up);
    const int track = AlongStart(vertical, p.down) - trackStart -
                      (AlongEnd(vertical, p.thumb) - AlongStart(vertical, p.thumb));
    // No free track means the thumb fills it, and dragging does nothing.
    if (track <= 0) return;
    const int offset = std::clamp(along - lb.thumbGrab - trackStart, 0, track);
    SetPos(lb, vertical, (offset * RangeOf(lb, vertical).max + track / 2) / track);
}
// The list box's messages, one handler each.

LRESULT OnCreate(ListBox* lb) {
    // Variable owner-draw boxes keep the text height as their default. A fixed owner-draw box asks
    // the parent once, with index 0, for every row.
    lb->itemHeight = TextHeight(*lb);
    if (lb->style & LBS_OWNERDRAWFIXED) lb->itemHeight = MeasureItem(*lb, 0, 0);
    UpdateScrollBar(*lb);
    return 0;
}

// The timer is stopped first. The record is moved out before the map entry is erased, so it lives
// until this handler returns, and BoxOf finds nothing for any message after this one.
LRESULT OnNcDestroy(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    core::KillTimer(wnd, RepeatTimer);
    auto owned = std::move(Boxes()[wnd]);
    Boxes().erase(wnd);
    return DefWindowProc(wnd, msg, wParam, lParam);
}

// The bar strips are taken from the client rectangle after the default calculation.
LRESULT OnNcCalcSize(ListBox* lb, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = DefWindowProc(wnd, msg, wParam, lParam);
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
    if (lb->vBarShown) params->rgrc[0].Right -= gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
    if (lb->hBarShown) params->rgrc[0].Bottom -= gdi::GetSystemMetrics(gdi::SM_CYHSCROLL);
    return r;
}

LRESULT OnNcPaint(ListBox* lb, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DefWindowProc(wnd, msg, wParam, lParam);
    PaintScrollBar(*lb, true);
    PaintScrollBar(*lb, false);
    return 0;
}

// Points on a shown bar are answered before the default hit test, so a press there arrives as
// WM_NCLBUTTONDOWN with HTVSCROLL or HTHSCROLL.
LRESULT OnNcHitTest(ListBox* lb, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const TPoint at = ScreenToWindow(*lb, LParamToPoint(lParam));
    if (lb->vBarShown && gdi::PtInRect(BarGeometry(*lb, true).bar, at)) return HTVSCROLL;
    if (lb->hBarShown && gdi::PtInRect(BarGeometry(*lb, false).bar, at)) return HTHSCROLL;
    return DefWindowProc(wnd, msg, wParam, lParam);
}

// lParam holds the screen point of the press.
LRESULT OnNcLButtonDown(ListBox* lb, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL)) {
        BarPress(*lb, wParam == static_cast<WPARAM>(HTVSCROLL), LParamToPoint(lParam));
        return 0;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}

LRESULT OnSize(ListBox* lb) {
    AfterItemsChanged(*lb);
    return 0;
}

LRESULT OnPaint(ListBox* lb) {
    Paint(*lb);
    return 0;
}

LRESULT OnEraseBkgnd() {
    return 1; // painting covers every pixel
}

LRESULT OnSetFont(ListBox* lb, WPARAM wParam) {
    lb->font = static_cast<gdi::HFONT>(wParam);
    // An owner-drawn box keeps the height its parent gave.
    if (!lb->OwnerDraw()) lb->itemHeight = TextHeight(*lb);
    AfterItemsChanged(*lb);
    return 0;
}

LRESULT OnSetRedraw(ListBox* lb, WPARAM wParam) {
    lb->redraw = wParam != 0;
    // Turning redraw back on catches up on the repaint and the bars skipped while it was off.
    if (lb->redraw) AfterItemsChanged(*lb);
    return 0;
}

LRESULT OnEnable(ListBox* lb) {
    Invalidate(*lb);
    return 0;
}

LRESULT OnSetFocus(ListBox* lb) {
    lb->focused = true;
    InvalidateItem(*lb, lb->caret);
    Notify(*lb, LBN_SETFOCUS);
    return 0;
}

LRESULT OnKillFocus(ListBox* lb) {
    lb->focused = false;
    InvalidateItem(*lb, lb->caret);
    Notify(*lb, LBN_KILLFOCUS);
    return 0;
}

LRESULT OnKeyDown(ListBox* lb, WPARAM wParam) {
    KeyDown(*lb, static_cast<int>(wParam));
    return 0;
}

// Control characters are ignored. In multiple-selection boxes, space is left to KeyDown's toggle.
LRESULT OnChar(ListBox* lb, WPARAM wParam) {
    if (wParam >= 0x20 && !(lb->MultiSel() && wParam == ' '))
        TypeToSelect(*lb, static_cast<char>(wParam));
    return 0;
}

LRESULT OnLButtonDown(ListBox* lb, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (GetFocus() != wnd) SetFocus(wnd);
    // Focus handlers run inside SetFocus may have destroyed the window, which would leave lb
    // dangling.
    if (!BoxOf(wnd)) return 0;
    MouseAt(*lb, LParamToPoint(lParam), wParam, true);
    // The owner's handler for the selection change may have destroyed the list.
    if (!BoxOf(wnd)) return 0;
    // Tracking with the capture lets drags outside the client area keep choosing items. The
    // double-click notification follows the selection the press made.
    lb->tracking = true;
    SetCapture(wnd);
    if (msg == WM_LBUTTONDBLCLK) Notify(*lb, LBN_DBLCLK);
    return 0;
}

LRESULT OnMouseMove(ListBox* lb, WPARAM wParam, LPARAM lParam) {
    // A bar press in progress takes precedence over item tracking.
    if (lb->barTrack == BarTrack::Thumb) {
        ThumbDrag(*lb, LParamToPoint(lParam));
    } else if (lb->barTrack == BarTrack::Held) {
        HeldMove(*lb, LParamToPoint(lParam));
    } else if (lb->tracking) {
        const TPoint p = LParamToPoint(lParam);
        // Dragging above or below the area scrolls one item per mouse move before choosing the
        // nearest row.
        if (p.Y < 0) SetTop(*lb, lb->top - 1);
        if (p.Y >= ClientHeight(*lb)) SetTop(*lb, lb->top + 1);
        MouseAt(*lb, p, wParam, false);
    }
    return 0;
}

LRESULT OnLButtonUp(ListBox* lb) {
    // All tracking state is cleared in OnCaptureChanged, which also runs when another window takes
    // the capture away.
    if (lb->tracking || lb->barTrack != BarTrack::None) ReleaseCapture();
    return 0;
}

LRESULT OnCaptureChanged(ListBox* lb) {
    lb->tracking = false;
    const bool held = lb->barTrack == BarTrack::Held;
    lb->barTrack = BarTrack::None;
    if (held) {
        core::KillTimer(lb->wnd, RepeatTimer);
        RedrawWindow(lb->wnd, nullptr, gdi::NullObject, RDW_FRAME | RDW_INVALIDATE);
    }
    return 0;
}

LRESULT OnTimer(ListBox* lb, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (wParam != RepeatTimer) return DefWindowProc(wnd, msg, wParam, lParam);
    RepeatHeld(*lb);
    return 0;
}

LRESULT OnMouseWheel(ListBox* lb, WPARAM wParam) {
    // One notch of 120 scrolls up three items; a delta of -240 scrolls down six.
    SetTop(*lb, lb->top - GET_WHEEL_DELTA_WPARAM(wParam) * WheelLines / WHEEL_DELTA);
    return 0;
}

LRESULT OnScroll(ListBox* lb, bool vertical, WPARAM wParam) {
    Scroll(*lb, vertical, wParam);
    return 0;
}

LRESULT OnSetHorizontalExtent(ListBox* lb, WPARAM wParam) {
    // A negative extent counts as 0, which means the client width.
    lb->extent = std::max(static_cast<int>(wParam), 0);
    UpdateScrollBar(*lb);
    Invalidate(*lb);
    return 0;
}

LRESULT OnResetContent(ListBox* lb) {
    lb->items.clear();
    lb->curSel = lb->caret = lb->anchor = -1;
    lb->top = 0;
    AfterItemsChanged(*lb);
    return LB_OKAY;
}

// The caller's buffer must hold the text and its terminator, or, without strings, the data value's
// bytes. The result is the text length or the size of the data value.
LRESULT OnGetText(ListBox* lb, WPARAM wParam, LPARAM lParam) {
    const int i = static_cast<int>(wParam);
    if (!lb->Valid(i)) return LB_ERR;
    if (!lb->HasStrings()) {
        std::memcpy(reinterpret_cast<void*>(lParam), &lb->items[i].data, sizeof(lb->items[i].data));
        return sizeof(lb->items[i].data);
    }
    const std::string& text = lb->items[i].text;
    std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT OnGetTextLen(ListBox* lb, WPARAM wParam) {
    const int i = static_cast<int>(wParam);
    if (!lb->Valid(i)) return LB_ERR;
    return lb->HasStrings() ? static_cast<LRESULT>(lb->items[i].text.size())
                            : static_cast<LRESULT>(sizeof(std::uintptr_t));
}

LRESULT OnSetItemData(ListBox* lb, WPARAM wParam, LPARAM lParam) {
    const int i = static_cast<int>(wParam);
    if (!lb->Valid(i)) return LB_ERR;
    lb->items[i].data = static_cast<std::uintptr_t>(lParam);
    return LB_OKAY;
}

LRESULT OnGetItemData(ListBox* lb, WPARAM wParam) {
    const int i = static_cast<int>(wParam);
    return lb->Valid(i) ? static_cast<LRESULT>(lb->items[i].data) : LB_ERR;
}

// Any invalid index, -1 included, clears the selection and then returns LB_ERR.
LRESULT OnSetCurSel(ListBox* lb, WPARAM wParam) {
    if (lb->MultiSel()) return LB_ERR;
    const int i = static_cast<int>(wParam);
    SelectOne(*lb, i);
    MakeVisible(*lb, i);
    return lb->Valid(i) ? i : LB_ERR;
}

// An index of -1 sets every item and leaves the caret and the anchor alone. No notification is
// sent.
LRESULT OnSetSel(ListBox* lb, WPARAM wParam, LPARAM lParam) {
    if (!lb->MultiSel()) return LB_ERR;
    const int i = static_cast<int>(lParam);
    if (i == -1) {
        for (int k = 0; k < lb->Count(); ++k)
            SetSelected(*lb, k, wParam != 0);
        return LB_OKAY;
    }
    if (!lb->Valid(i)) return LB_ERR;
    SetSelected(*lb, i, wParam != 0);
    SetCaret(*lb, i);
    lb->anchor = i;
    return LB_OKAY;
}

LRESULT OnSelItemRange(ListBox* lb, WPARAM wParam, LPARAM lParam) {
    if (!lb->MultiSel()) return LB_ERR;
    // The ends come from the two 16-bit halves of lParam and are inclusive; the end is clipped to
    // the last item.
    const int first = std::max(0, static_cast<int>(LOWORD(lParam)));
    const int last = std::min(lb->Count() - 1, static_cast<int>(HIWORD(lParam)));
    for (int k = first; k <= last; ++k)
        SetSelected(*lb, k, wParam != 0);
    return LB_OKAY;
}

LRESULT OnGetSel(ListBox* lb, WPARAM wParam) {
    const int i = static_cast<int>(wParam);
    return lb->Valid(i) ? (lb->IsSelected(i) ? 1 : 0) : LB_ERR;
}

LRESULT OnGetSelCount(ListBox* lb) {
    if (!lb->MultiSel()) return LB_ERR;
    return std::count_if(lb->items.begin(), lb->items.end(),
                         [](const Item& item) { return item.selected; });
}

// At most wParam indices are written, in ascending order; the count written is returned.
LRESULT OnGetSelItems(ListBox* lb, WPARAM wParam, LPARAM lParam) {
    if (!lb->MultiSel()) return LB_ERR;
    auto* out = reinterpret_cast<int*>(lParam);
    int n = 0;
    for (int k = 0; k < lb->Count() && n < static_cast<int>(wParam); ++k)
        if (lb->items[k].selected) out[n++] = k;
    return n;
}

// A prefix search begins after wParam. Multiple-selection boxes only move the caret to the match.
LRESULT OnSelectString(ListBox* lb, WPARAM wParam, LPARAM lParam) {
    const LRESULT found = FindString(*lb, static_cast<int>(wParam), lParam, false);
    if (found == LB_ERR) return LB_ERR;
    if (lb->MultiSel()) {
        SetCaret(*lb, static_cast<int>(found));
    } else {
        SelectOne(*lb, static_cast<int>(found));
    }
    MakeVisible(*lb, static_cast<int>(found));
    return found;
}

LRESULT OnSetTopIndex(ListBox* lb, WPARAM wParam) {
    const int i = static_cast<int>(wParam);
    // Top index 0 is accepted on an empty box.
    if (!lb->Valid(i) && !(i == 0 && lb->Count() == 0)) return LB_ERR;
    SetTop(*lb, i);
    return LB_OKAY;
}

LRESULT OnSetCaretIndex(ListBox* lb, WPARAM wParam) {
    const int i = static_cast<int>(wParam);
    if (!lb->Valid(i)) return LB_ERR;
    SetCaret(*lb, i);
    MakeVisible(*lb, i);
    return LB_OKAY;
}

LRESULT OnSetAnchorIndex(ListBox* lb, WPARAM wParam) {
    const int i = static_cast<int>(wParam);
    if (!lb->Valid(i)) return LB_ERR;
    lb->anchor = i;
    return LB_OKAY;
}

LRESULT OnSetItemHeight(ListBox* lb, WPARAM wParam, LPARAM lParam) {
    // Only the low 16 bits of lParam count. A variable box sets one item's height; the others set
    // the height of every row.
    const int height = LOWORD(static_cast<std::uintptr_t>(lParam));
    if (height < 1 || height > MaxItemHeight) return LB_ERR;
    if (lb->Variable()) {
        const int i = static_cast<int>(wParam);
        if (!lb->Valid(i)) return LB_ERR;
        lb->items[i].height = height;
    } else {
        lb->itemHeight = height;
    }
    AfterItemsChanged(*lb);
    return LB_OKAY;
}

LRESULT OnGetItemHeight(ListBox* lb, WPARAM wParam) {
    if (!lb->Variable()) return lb->itemHeight;
    const int i = static_cast<int>(wParam);
    return lb->Valid(i) ? lb->items[i].height : LB_ERR;
}

LRESULT OnGetItemRect(ListBox* lb, WPARAM wParam, LPARAM lParam) {
    const int i = static_cast<int>(wParam);
    if (!lb->Valid(i)) return LB_ERR;
    *reinterpret_cast<TRect*>(lParam) = ItemRect(*lb, i);
    return LB_OKAY;
}

LRESULT OnItemFromPoint(ListBox* lb, LPARAM lParam) {
    const TPoint p = LParamToPoint(lParam);
    bool outside = false;
    const int i = ItemAtY(*lb, p.Y, &outside);
    // The high word is 1 for a point outside the rows; an empty list answers item 0, outside.
    if (i < 0) return MAKELPARAM(0, 1);
    outside = outside || p.X < 0 || p.X >= ClientWidth(*lb);
    return MAKELPARAM(i, outside ? 1 : 0);
}

// The style is read again for every message, so style changes made through SetWindowLong take
// effect on the next message.
LRESULT ListBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // Every box starts with the default GUI font until WM_SETFONT replaces it.
        auto box = std::make_unique<ListBox>();
        box->wnd = wnd;
        box->style = reinterpret_cast<const CREATESTRUCT*>(lParam)->style;
        box->font = static_cast<gdi::HFONT>(gdi::GetStockObject(gdi::DEFAULT_GUI_FONT));
        Boxes()[wnd] = std::move(box);
        return DefWindowProc(wnd, msg, wParam, lParam);
    }
    ListBox* lb = BoxOf(wnd);
    if (!lb) return DefWindowProc(wnd, msg, wParam, lParam);
    lb->style = static_cast<DWORD>(GetWindowLong(wnd, GWL_STYLE));
    // clang-format off
    switch (msg) {
    case WM_CREATE: return OnCreate(lb);
    case WM_NCDESTROY: return OnNcDestroy(wnd, msg, wParam, lParam);
    case WM_NCCALCSIZE: return OnNcCalcSize(lb, wnd, msg, wParam, lParam);
    case WM_NCPAINT: return OnNcPaint(lb, wnd, msg, wParam, lParam);
    case WM_NCHITTEST: return OnNcHitTest(lb, wnd, msg, wParam, lParam);
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(lb, wnd, msg, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return OnNcLButtonDown(lb, wnd, msg, wParam, lParam);
    case WM_SIZE: return OnSize(lb);
    case WM_PAINT: return OnPaint(lb);
    case WM_ERASEBKGND: return OnEraseBkgnd();
    case WM_SETFONT: return OnSetFont(lb, wParam);
    case WM_GETFONT: return static_cast<LRESULT>(static_cast<std::uintptr_t>(lb->font));
    case WM_SETREDRAW: return OnSetRedraw(lb, wParam);
    case WM_ENABLE: return OnEnable(lb);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: return OnSetFocus(lb);
    case WM_KILLFOCUS: return OnKillFocus(lb);
    case WM_KEYDOWN: return OnKeyDown(lb, wParam);
    case WM_CHAR: return OnChar(lb, wParam);
    case WM_LBUTTONDOWN: return OnLButtonDown(lb, wnd, msg, wParam, lParam);
    case WM_LBUTTONDBLCLK: return OnLButtonDown(lb, wnd, msg, wParam, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(lb, wParam, lParam);
    case WM_LBUTTONUP: return OnLButtonUp(lb);
    case WM_CAPTURECHANGED: return OnCaptureChanged(lb);
    case WM_TIMER: return OnTimer(lb, wnd, msg, wParam, lParam);
    case WM_MOUSEWHEEL: return OnMouseWheel(lb, wParam);
    case WM_VSCROLL: return OnScroll(lb, true, wParam);
    case WM_HSCROLL: return OnScroll(lb, false, wParam);
    case LB_ADDSTRING: return AddString(*lb, lParam);
    case LB_INSERTSTRING: return InsertItem(*lb, static_cast<int>(wParam), lParam);
    case LB_DELETESTRING: return DeleteItem(*lb, static_cast<int>(wParam));
    case LB_RESETCONTENT: return OnResetContent(lb);
    case LB_GETCOUNT: return lb->Count();
    case LB_GETTEXT: return OnGetText(lb, wParam, lParam);
    case LB_GETTEXTLEN: return OnGetTextLen(lb, wParam);
    case LB_SETITEMDATA: return OnSetItemData(lb, wParam, lParam);
    case LB_GETITEMDATA: return OnGetItemData(lb, wParam);
    case LB_SETCURSEL: return OnSetCurSel(lb, wParam);
    // Multiple-selection boxes answer with the caret instead.
    case LB_GETCURSEL: return lb->MultiSel() ? lb->caret : lb->curSel;
    case LB_SETSEL: return OnSetSel(lb, wParam, lParam);
    case LB_SELITEMRANGE: return OnSelItemRange(lb, wParam, lParam);
    case LB_GETSEL: return OnGetSel(lb, wParam);
    case LB_GETSELCOUNT: return OnGetSelCount(lb);
    case LB_GETSELITEMS: return OnGetSelItems(lb, wParam, lParam);
    case LB_FINDSTRING: return FindString(*lb, static_cast<int>(wParam), lParam, msg == LB_FINDSTRINGEXACT);
    // One search serves both messages; msg alone decides whether the match is exact.
    case LB_FINDSTRINGEXACT: return FindString(*lb, static_cast<int>(wParam), lParam, msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: return OnSelectString(lb, wParam, lParam);
    case LB_SETTOPINDEX: return OnSetTopIndex(lb, wParam);
    case LB_GETTOPINDEX: return lb->top;
    case LB_SETCARETINDEX: return OnSetCaretIndex(lb, wParam);
    // With no caret set, a non-empty box answers 0.
    case LB_GETCARETINDEX: return lb->caret >= 0 ? lb->caret : (lb->Count() > 0 ? 0 : LB_ERR);
    case LB_SETANCHORINDEX: return OnSetAnchorIndex(lb, wParam);
    case LB_GETANCHORINDEX: return lb->anchor;
    case LB_SETITEMHEIGHT: return OnSetItemHeight(lb, wParam, lParam);
    case LB_GETITEMHEIGHT: return OnGetItemHeight(lb, wParam);
    case LB_GETITEMRECT: return OnGetItemRect(lb, wParam, lParam);
    case LB_ITEMFROMPOINT: return OnItemFromPoint(lb, lParam);
    case LB_SETHORIZONTALEXTENT: return OnSetHorizontalExtent(lb, wParam);
    case LB_GETHORIZONTALEXTENT: return lb->extent;
    default: return DefWindowProc(wnd, msg, wParam, lParam);
    }
    // clang-format on
}

} // namespace

// CS_DBLCLKS makes the input translator pair presses into WM_LBUTTONDBLCLK and WM_NCLBUTTONDBLCLK,
// which the procedure treats as presses.
void RegisterListBoxClass() {
    WNDCLASS cls;
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = ListBoxProc;
    cls.hCursor = LoadCursor(IDC_ARROW);
    cls.lpszClassName = WC_LISTBOX;
    RegisterClass(cls);
}

} // namespace platform::win
