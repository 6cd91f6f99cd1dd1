// The menu window's timed behaviours: scrolling a menu taller than its work area while the
// mouse rests on a scroll arrow, and personalised menus (the collapsed menu of recently used
// links, its expand area, the expand delays and Ctrl+Down).

#include "toolkit/bars/windows/dx_bar_menu_control.h"

#include "toolkit/bars/model/dx_bar_strings.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_edit_control.h"
#include "toolkit/bars/windows/dx_bar_hint_window.h"
#include "toolkit/bars/windows/dx_bar_item_control.h"
#include "toolkit/bars/windows/dx_bar_keyboard_hook.h"
#include "toolkit/bars/windows/dx_bar_sub_item_control.h"

#include "platform/core/message_loop.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <algorithm>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {
// Identifier of the repeating scroll timer; it differs from HotTimer and ExpandTimer, so
// ExpandTimerTick can tell its own two ids apart by value and each timer is killed by its own id
// on the same window handle.
constexpr int ScrollTimer = 1;
// Started by a selection change: the expand area turns hot.
constexpr int HotTimer = 2;
// Started on opening and by resting on the hot expand area: the menu expands.
constexpr int ExpandTimer = 3;
// Milliseconds between scroll steps; each tick moves the top row by one, so resting on an arrow
// scrolls about 12 rows a second (1000 / 80).
constexpr unsigned ScrollInterval = 80;
// Used both for the HotTimer after a selection change and for the ExpandTimer started when the
// menu becomes active.
constexpr unsigned RestInterval = 4000;
// Shorter rest needed once the expand area is already hot and the cursor stays on it.
constexpr unsigned HotRestInterval = 1000;
} // namespace

// --- Areas ---

pg::TRect TdxBarSubMenuControl::ScrollUpArea() const {
    // The up arrow is drawn over the row at FTopIndex. An empty rect is returned when the menu
    // cannot scroll up, so every PtInRect and CursorIn test against it fails.
    if (!CanScrollUp() || ItemLinks() == nullptr) return {};
    const TdxBarItemLink* Link = ItemLinks()->VisibleItems(FTopIndex);
    return Link ? Link->ItemRect : TRect{};
}

// The down arrow takes the last shown row: with FTopIndex 3 and VisibleRowCount 5 that is visible
// row 7. The max clamps a negative top index to 0.
pg::TRect TdxBarSubMenuControl::ScrollDownArea() const {
    if (!CanScrollDown() || ItemLinks() == nullptr) return {};
    const TdxBarItemLink* Link =
        ItemLinks()->VisibleItems(std::max(FTopIndex, 0) + VisibleRowCount() - 1);
    if (Link == nullptr) return {};
    TRect R = Link->ItemRect;
    // The area reaches down to two pixels above the client bottom, stopping above the expand strip
    // (TextSize high) when hidden links exist.
    R.Bottom = ClientRect().Bottom - 2 - (HasHiddenLinks() ? TextSize() : 0);
    // If the client bottom lies above the row's top, the height is clamped to zero instead of
    // becoming negative.
    R.Bottom = std::max(R.Bottom, R.Top);
    return R;
}

// The strip under the lowest painted row, from the painter's LowestBottom down to the client
// bottom, as wide as the painted submenu rect.
pg::TRect TdxBarSubMenuControl::ExpandArea() const {
    if (!HasHiddenLinks()) return {};
    int LowestBottom = 0;
    TRect Area{};
    Painter().CalcSubMenuRect(PaintedBar(), false, LowestBottom, Area);
    return {Area.Left, LowestBottom, Area.Right, ClientRect().Bottom};
}

// Reads the live cursor position rather than a message point, so timer ticks can test an area
// without a mouse message.
bool TdxBarSubMenuControl::CursorIn(const TRect& ClientArea) {
    if (!HandleAllocated() || pg::IsRectEmpty(ClientArea)) return false;
    TPoint P{};
    pw::GetCursorPos(&P);
    pw::ScreenToClient(Handle(), &P);
    return pg::PtInRect(ClientArea, P);
}

// --- Scrolling ---

void TdxBarSubMenuControl::StartScrollTimer() {
    // A running timer is not restarted, so repeated moves over an arrow do not push the next step
    // back.
    if (FScrollTimerId != 0 || !HandleAllocated()) return;
    FScrollTimerId = ScrollTimer;
    pc::SetTimer(Handle(), ScrollTimer, ScrollInterval);
}

void TdxBarSubMenuControl::StopScrollTimer() {
    if (FScrollTimerId == 0) return;
    if (HandleAllocated()) pc::KillTimer(Handle(), ScrollTimer);
    FScrollTimerId = 0;
    ResetLastMousePos();
}

// Down is tested before up. While the cursor rests on either arrow, each tick scrolls one row and
// returns; otherwise scrolling ends.
void TdxBarSubMenuControl::ScrollTimerTick() {
    if (CanScrollDown() && CursorIn(ScrollDownArea())) {
        SetTopIndex(FTopIndex + 1);
        return;
    }
    if (CanScrollUp() && CursorIn(ScrollUpArea())) {
        SetTopIndex(FTopIndex - 1);
        return;
    }
    StopScrollTimer();
    // The selection follows the mouse again, from where it rests now: in menu mode the active
    // window takes the move as the keyboard hook routes input to it.
    TPoint Cursor{};
    pw::GetCursorPos(&Cursor);
    TCustomdxBarControl* Active = ActiveBarControl();
    // In menu mode the move is posted to the active bar window in its own client coordinates;
    // otherwise it is sent synchronously to this window.
    if (BarManager() && BarManager()->IsInMenuMode() && Active && Active->HandleAllocated()) {
        TPoint P = Cursor;
        pw::ScreenToClient(Active->Handle(), &P);
        pc::PostMessage(Active->Handle(), pw::WM_MOUSEMOVE, 0, pw::PointToLParam(P));
        return;
    }
    TPoint P = Cursor;
    pw::ScreenToClient(Handle(), &P);
    pc::SendMessage(Handle(), pw::WM_MOUSEMOVE, 0, pw::PointToLParam(P));
}

void TdxBarSubMenuControl::WMMouseMove(TMessage& Message) {
    const TPoint P = pw::LParamToPoint(Message.LParam);
    // Moved is false when the cursor has not left its last screen position, so a repeated still
    // message cannot start scrolling.
    const bool Moved = !IsMouseStill(ClientToScreen(P));
    // The opener keeps its item highlighted while the mouse is in its menu.
    if (Moved && SubItemControl)
        if (TCustomdxBarControl* Parent = ParentBarControl();
            Parent && dxBarUnit().BarControlExists(Parent) &&
            Parent->SelectedControl() != SubItemControl) {
            Parent->SetMouseSelectedControl(SubItemControl);
            // Selecting in the parent can destroy this menu; after every such call the control is
            // checked to still exist before its members are touched.
            if (!dxBarUnit().BarControlExists(this)) return;
        }
    if (IsDetachable()) {
        SetDetachCaptionSelected(InDetachCaption(ClientToScreen(P)));
        if (!dxBarUnit().BarControlExists(this)) return;
    }
    if (HasHiddenLinks()) {
        // Mark state 1 makes the expand area hot while the cursor is over it; 0 makes it cold.
        SetMarkState(pg::PtInRect(ExpandArea(), P) ? 1 : 0);
        if (!dxBarUnit().BarControlExists(this)) return;
    }
    const bool OverUp = CanScrollUp() && pg::PtInRect(ScrollUpArea(), P);
    const bool OverDown = CanScrollDown() && pg::PtInRect(ScrollDownArea(), P);
    if (OverUp || OverDown) {
        // Scrolling starts only on real movement. The selection is cleared so that no row stays
        // highlighted under the arrow.
        if (FScrollTimerId == 0 && Moved) {
            SetSelectedControl(nullptr);
            if (!dxBarUnit().BarControlExists(this)) return;
            StartScrollTimer();
        }
        // The base handler is skipped, so the rows under the arrows are never selected by
        // hovering.
        return;
    }
    StopScrollTimer();
    TCustomdxBarControl::WMMouseMove(Message);
    // Off the rows the window's pointer goes back to the default: not over the hot strip.
    if (dxBarUnit().BarControlExists(this) && FDetachCaptionSelected)
        SetCursor(platform::forms::crSizeAll);
}

void TdxBarSubMenuControl::WMLButtonDown(TMessage& Message) {
    // Presses are ignored while the scroll timer runs.
    if (FScrollTimerId != 0) return;
    const TPoint P = pw::LParamToPoint(Message.LParam);
    // The rows under the scroll arrows are not there to be clicked.
    if (pg::PtInRect(ScrollUpArea(), P) || pg::PtInRect(ScrollDownArea(), P)) return;
    if (!IgnoreNextButtonUp && pg::PtInRect(ClientRect(), P) &&
        PassPressToEdit(ItemAtPos(P), P, Message.WParam))
        return;
    TCustomdxBarControl::WMLButtonDown(Message);
    if (!dxBarUnit().BarControlExists(this) || IgnoreNextButtonUp) return;
    if (FDetachCaptionSelected) {
        DetachDrag();
        return;
    }
    if (!pg::PtInRect(ExpandArea(), P)) return;
    // A first click on a cold expand area makes it hot (1); a click on the hot area expands the
    // menu (2).
    if (MarkState() != 1) {
        SetSelectedControl(nullptr);
        if (dxBarUnit().BarControlExists(this)) SetMarkState(1);
    } else {
        SetMarkState(2);
    }
}

void TdxBarSubMenuControl::DoSetSelectedControl(TdxBarItemControl* Control) {
    // Each selection change with a cold expand area restarts the 4 s HotTimer, provided the menu
    // is active and collapsed and delayed full menus are enabled.
    if (MarkState() == 0) {
        StopExpandTimer();
        if (Active() && RecentItemsMode() && !RecentItemsExpanded() && BarManager() &&
            BarManager()->ShowFullMenusAfterDelay())
            StartExpandTimer(HotTimer, RestInterval);
    }
    if (Control && Control->ItemLink() && HandleAllocated()) {
        const int Index = Control->ItemLink()->GetVisibleIndex();
        // A row at or above the top is scrolled so that one row sits above it: Index 4 with
        // FTopIndex 5 gives a top index of 3.
        if (CanScrollUp() && Index >= 0 && Index <= FTopIndex) {
            SetTopIndex(Index - 1);
        } else if (CanScrollDown() && Index >= FTopIndex + VisibleRowCount() - 1) {
            const int Count = ItemLinks()->VisibleItemCount();
            // The top advances one step at a time until the row lies above the last row, or above
            // the down arrow while that arrow remains. FTopIndex < Count bounds the loop.
            while (FTopIndex < Count &&
                   Index > FTopIndex + VisibleRowCount() - 1 - (CanScrollDown() ? 1 : 0)) {
                FTopIndex = RowTopIndex(FTopIndex + 1, 1);
                // The layout is recalculated at each step because VisibleRowCount and
                // CanScrollDown change as the top moves.
                CalcLayout(false);
            }
            Invalidate();
        }
    }
    TCustomdxBarControl::DoSetSelectedControl(Control);
}

// --- Personalised menus ---

bool TdxBarSubMenuControl::RecentItemsMode() const {
    return BarManager() && BarManager()->IsMenusShowRecentItemsFirst() && ItemLinks() &&
           ItemLinks()->UseRecentItemsEffective();
}

bool TdxBarSubMenuControl::HasHiddenLinks() const {
    // Links are hidden when fewer are visible than could be.
    return RecentItemsMode() &&
           ItemLinks()->VisibleItemCount() < ItemLinks()->CanVisibleItemCount();
}

void TdxBarSubMenuControl::ApplyRecentItemCount() {
    if (ItemLinks() == nullptr) return;
    // A collapsed menu in recent-items mode keeps the links' own recent count; otherwise -1 is
    // passed.
    ItemLinks()->SetRecentItemCount(
        RecentItemsMode() && !RecentItemsExpanded() ? ItemLinks()->GetRecentItemCount() : -1);
}

void TdxBarSubMenuControl::StartExpandTimer(int Id, unsigned Interval) {
    // HotTimer and ExpandTimer share FExpandTimerId, so starting either one cancels the other.
    StopExpandTimer();
    if (!HandleAllocated()) return;
    FExpandTimerId = Id;
    pc::SetTimer(Handle(), static_cast<std::uintptr_t>(Id), Interval);
}

void TdxBarSubMenuControl::StopExpandTimer() {
    if (FExpandTimerId == 0) return;
    if (HandleAllocated()) pc::KillTimer(Handle(), static_cast<std::uintptr_t>(FExpandTimerId));
    FExpandTimerId = 0;
}

void TdxBarSubMenuControl::ExpandTimerTick(int Id) {
    // Both expand timers fire once: each is killed on its first tick. The stored id is cleared
    // only if it belongs to this tick.
    if (HandleAllocated()) pc::KillTimer(Handle(), static_cast<std::uintptr_t>(Id));
    if (FExpandTimerId == Id) FExpandTimerId = 0;
    // The ExpandTimer expands the menu. The HotTimer only makes the area hot, and only while no
    // child submenu is open.
    if (Id == ExpandTimer)
        SetMarkState(2);
    else if (SubMenuControl() == nullptr)
        SetMarkState(1);
}

void TdxBarSubMenuControl::SetActive(bool Value) {
    TCustomdxBarControl::SetActive(Value);
    if (!Value) {
        StopExpandTimer();
        return;
    }
    if (RecentItemsMode() && !RecentItemsExpanded() && BarManager()->ShowFullMenusAfterDelay())
        StartExpandTimer(ExpandTimer, RestInterval);
}

void TdxBarSubMenuControl::SetMarkState(int Value) {
    // The mark is never changed while customizing or outside recent-items mode.
    if (IsCustomizing() || !RecentItemsMode()) return;
    // While the user types in an edit of the menu the expand area stays cold: expanding would
    // build the rows again under the text being typed.
    if (const auto* Edit = dynamic_cast<const TdxBarWinControl*>(SelectedControl());
        Value == 1 && Edit && Edit->Focused())
        Value = 0;
    // Setting the same value again does nothing, so repeated moves do not repaint or restart
    // timers.
    if (Value == MarkState()) return;
    TCustomdxBarControl::SetMarkState(Value);
    if (Value == 2)
        ExpandMenu();
    else if (HandleAllocated())
        Invalidate();
    if (!dxBarUnit().BarControlExists(this) || BarManager() == nullptr) return;
    // With delayed full menus, a hot area under the cursor starts the 1 s expand timer and any
    // other state stops it. Without the delay, the hot area shows the expand hint instead.
    if (BarManager()->ShowFullMenusAfterDelay()) {
        StopExpandTimer();
        if (Value == 1 && CursorIn(ExpandArea())) StartExpandTimer(ExpandTimer, HotRestInterval);
    } else if (Value == 1) {
        UpdateHint(BarManager(), true, toolkit::base::cxGetResourceString(dxSBAR_EXPAND));
    } else {
        UpdateHint(BarManager(), false);
    }
}

void TdxBarSubMenuControl::ExpandMenu() {
    if (!HasHiddenLinks()) return;
    // Marked expanded before the rebuild, so ApplyRecentItemCount-style checks see every link; an
    // open child menu is closed because its opener row is rebuilt.
    SetRecentItemsExpanded(true);
    StopExpandTimer();
    if (auto* Child = dynamic_cast<TdxBarSubMenuControl*>(SubMenuControl())) Child->HideAndFree();
    // The window opens again where it was placed, with every link, the rarely used ones on
    // their own brush, unfolding or sliding out again as the manager's animation says.
    TCustomdxBarControl::SetMarkState(0);
    // The selected link is remembered because RefreshLayout rebuilds the item controls; the
    // selection is then restored through the link's new control.
    TdxBarItemLink* Selected = SelectedControl() ? SelectedControl()->ItemLink() : nullptr;
    RefreshLayout();
    if (!dxBarUnit().BarControlExists(this) || Closing()) return;
    Animating = true;
    Show();
    if (Selected && Selected->Control() && dxBarUnit().BarControlExists(this))
        SetSelectedControl(Selected->Control());
}

bool TdxBarSubMenuControl::ExpandByKey(std::uint16_t Key) {
    if (!HasHiddenLinks()) return false;
    const pf::TShiftState Shift = GetShiftStateByKeys();
    // Ctrl+Down expands from any row.
    if (Key == pw::VK_DOWN && Shift == pf::ssCtrl) {
        SetMarkState(2);
        return true;
    }
    // Plain Down or Tab expands only from the last visible row; any modifier key is rejected.
    if ((Key != pw::VK_DOWN && Key != pw::VK_TAB) || Shift != 0) return false;
    const int Count = ItemLinks()->VisibleItemCount();
    const TdxBarItemControl* Selected = SelectedControl();
    if (Selected == nullptr || Count == 0 ||
        Selected->ItemLink() != ItemLinks()->VisibleItems(Count - 1))
        return false;
    SetMarkState(2);
    if (dxBarUnit().BarControlExists(this) && HandleAllocated())
        pc::SendMessage(Handle(), pw::WM_KEYDOWN, Key, 0);
    return true;
}

} // namespace toolkit::bars
