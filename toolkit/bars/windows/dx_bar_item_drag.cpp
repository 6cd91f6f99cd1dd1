#include "toolkit/bars/windows/dx_bar_item_drag.h"

#include "toolkit/bars/windows/dx_bar_windows_floor.h"

#include "toolkit/bars/model/dx_bar_customizing_services.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/painters/dx_bar_drawing.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_item_control.h"

#include "platform/core/message_loop.h"
#include "platform/forms/controls.h"
#include "platform/forms/screen.h"
#include "platform/win/input_state.h"
#include "platform/win/library_cursors.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <algorithm>
#include <memory>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pg = platform::gdi;
namespace pw = platform::win;
namespace pf = platform::forms;

namespace {

// The running session, and the last one until the next begins: a session ends inside its own
// hook, which must not free it.
std::unique_ptr<TdxBarItemDragging> GSession;

bool ControlHeld() {
    return pw::GetAsyncKeyState(pw::VK_CONTROL) < 0;
}

// A link that leaves its place hands its group boundary on to the next link that may be shown.
// When the first of them leaves, the next one's boundary goes instead: it would stand unseen at
// the start and come back as soon as a link was dropped in front of it.
void HandOverBeginGroup(TdxBarItemLink& Link) {
    TdxBarItemLinks* Links = Link.Links();
    int Pos = -1;
    for (int I = 0; I < Links->CanVisibleItemCount(); ++I)
        if (Links->CanVisibleItems(I) == &Link) Pos = I;
    if (Pos >= 0 && Pos + 1 < Links->CanVisibleItemCount()) {
        TdxBarItemLink* Next = Links->CanVisibleItems(Pos + 1);
        const bool Flip = Pos == 0 ? Next->BeginGroup() : Link.BeginGroup() && !Next->BeginGroup();
        if (Flip) Next->SetBeginGroup(!Next->OwnBeginGroup());
    }
    // A link moved within its bar does not take its boundary along.
    Link.SetBeginGroup(false);
}

bool IsVertical(const TCustomdxBarControl& Window) {
    return Window.IsSubMenuControl() || Window.DockingStyle() == dsLeft ||
           Window.DockingStyle() == dsRight;
}

// The gap before the link at Index (after the last shown link when none is shown there), as
// the rectangle the mark is centred in.
pg::TRect MarkRectAt(TCustomdxBarControl& Window, int Index, bool Vertical) {
    TdxBarItemLinks* Links = Window.ItemLinks();
    const TdxBarItemLink* Before = nullptr;
    const TdxBarItemLink* After = nullptr;
    for (int I = 0; I < Links->VisibleItemCount(); ++I) {
        const TdxBarItemLink* Link = Links->VisibleItems(I);
        if (Link->Index() < Index) Before = Link;
        if (Link->Index() >= Index && After == nullptr) After = Link;
    }
    pg::TRect R{};
    if (After != nullptr) {
        R = After->ItemRect;
        const int Edge = Vertical ? R.Top : R.Left;
        (Vertical ? R.Top : R.Left) = Edge - 3;
        (Vertical ? R.Bottom : R.Right) = Edge + 3;
    } else if (Before != nullptr) {
        R = Before->ItemRect;
        const int Edge = Vertical ? R.Bottom : R.Right;
        (Vertical ? R.Top : R.Left) = Edge - 3;
        (Vertical ? R.Bottom : R.Right) = Edge + 3;
    } else {
        // An empty bar: at the start of its client area.
        pg::TRect Client{};
        pw::GetClientRect(Window.Handle(), &Client);
        R = Client;
        (Vertical ? R.Bottom : R.Right) = (Vertical ? R.Top : R.Left) + 6;
    }
    return R;
}

} // namespace

void RegisterDragCursors() {
    pf::Screen().SetCursors(crdxBarDrag, pw::LoadLibraryCursor(pw::LibraryCursor::Drag));
    pf::Screen().SetCursors(crdxBarDragCopy, pw::LoadLibraryCursor(pw::LibraryCursor::DragCopy));
    pf::Screen().SetCursors(crdxBarDragNoDrop, pw::LoadLibraryCursor(pw::LibraryCursor::NoDrop));
    pf::Screen().SetCursors(crdxBarEditSizing,
                            pw::LoadLibraryCursor(pw::LibraryCursor::EditSizing));
}

TdxBarItemDragging::TdxBarItemDragging(TdxBarManager& AManager, TdxBarItem* AItem,
                                       TdxBarItemLink* ALink)
    : FManager(&AManager), FItem(ALink ? ALink->Item() : AItem), FLink(ALink) {}

TdxBarItemDragging::~TdxBarItemDragging() {
    if (!FEnded) End();
    *FAlive = false;
}

TdxBarItemDragging* TdxBarItemDragging::Current() {
    return GSession && !GSession->FEnded ? GSession.get() : nullptr;
}

void TdxBarItemDragging::ManagerGoing(const TdxBarManager& Manager) {
    // Ended, not freed: the manager may go from inside the session's own hook.
    if (TdxBarItemDragging* Session = Current(); Session && Session->FManager == &Manager)
        Session->End();
}

void TdxBarItemDragging::DraggedGoing(const TdxBarItem* Item, const TdxBarItemLink* Link) {
    TdxBarItemDragging* Session = GSession.get();
    if (Session == nullptr) return;
    if ((Item == nullptr || Session->FItem != Item) && (Link == nullptr || Session->FLink != Link))
        return;
    Session->End();
    Session->FItem = nullptr;
    Session->FLink = nullptr;
}

void TdxBarItemDragging::Start() {
    const pw::HWND CaptureWnd = FManager->GetCaptureWindow();
    if (FItem == nullptr || CaptureWnd == pw::NullHWnd) {
        FEnded = true;
        return;
    }
    FManager->SetDragging(true);
    FInput.Capture(CaptureWnd);
    FInput.Hook(pw::WH_MOUSE, [this](pw::WPARAM W, pw::LPARAM L, pw::LRESULT Next) {
        return MouseHook(W, L, Next);
    });
    FInput.Hook(pw::WH_KEYBOARD, [this](pw::WPARAM W, pw::LPARAM L, pw::LRESULT Next) {
        return KeyboardHook(W, L, Next);
    });
    // The window under the mark painting again takes the mark away first, while its pixels are
    // still those it inverted: a paint over part of it (the selection repainted as a dialog
    // takes the focus) would leave that part for the inversion meant to remove it.
    FInput.Hook(pw::WH_GETMESSAGE, [this](pw::WPARAM, pw::LPARAM L, pw::LRESULT Next) {
        const auto* Msg = reinterpret_cast<const pw::MSG*>(L);
        if (Msg->message == pw::WM_PAINT)
            MarkWindowPaints(Msg->hwnd);
        else
            MarkAgain();
        return Next;
    });
    FInput.Hook(pw::WH_CALLWNDPROC, [this](pw::WPARAM, pw::LPARAM L, pw::LRESULT Next) {
        const auto* Sent = reinterpret_cast<const pw::CWPSTRUCT*>(L);
        if (Sent->message == pw::WM_PAINT) MarkWindowPaints(Sent->hwnd);
        return Next;
    });
    FSavedCursor = pf::Screen().Cursor();
    pw::GetCursorPos(&FLastPos);
    UpdateFeedback(FLastPos);
}

bool TdxBarItemDragging::WouldChange(TCustomdxBarControl& Target, int Index, bool Copy) const {
    if (Copy || FLink == nullptr || FLink->Links() != Target.ItemLinks()) return true;
    // Onto its own place: before itself or before the link that follows it.
    return Index != FLink->Index() && Index != FLink->Index() + 1;
}

bool TdxBarItemDragging::HoverOver(TPoint Screen) {
    auto* Window = dynamic_cast<TCustomdxBarControl*>(pf::FindControl(pw::WindowFromPoint(Screen)));
    if (!dxBarUnit().BarControlExists(Window) || !Window->HandleAllocated() ||
        Window->ItemLinks() == nullptr)
        return false;
    const TPoint P = Window->ScreenToClient(Screen);
    TdxBarItemControl* Control =
        pg::PtInRect(Window->ClientRect(), P) ? Window->ItemAtPos(P) : nullptr;
    TdxBarItemControl* Selected = Window->SelectedControl();
    // Between an entry and the menu it opened the menu stays.
    if (Control == Selected || (Control == nullptr && Selected && Selected->GetSubBarControl()))
        return false;
    // The mark goes first: what the selection opens or closes repaints under it.
    ShowMark(nullptr, 0);
    Window->SetMouseSelectedControl(Control);
    return true;
}

void TdxBarItemDragging::UpdateFeedback(TPoint Screen) {
    FLastPos = Screen;
    const std::shared_ptr<bool> Alive = FAlive;
    HoverOver(Screen);
    // A menu opened there may run a handler that lets messages through: the drag may have
    // ended meanwhile, its cursor given back and its mark taken away, or another drag may
    // have taken its place and freed it.
    if (!*Alive || FEnded) return;
    int Index = 0;
    TCustomdxBarControl* Target = DropTarget(Screen, Index);
    const bool Copy = FLink != nullptr && ControlHeld();
    const bool Takes = Target != nullptr || OverCommandList(Screen);
    pf::Screen().SetCursor(!Takes ? crdxBarDragNoDrop : Copy ? crdxBarDragCopy : crdxBarDrag);
    const bool Mark = Target != nullptr && WouldChange(*Target, Index, FLink == nullptr || Copy);
    ShowMark(Mark ? Target : nullptr, Index);
}

bool TdxBarItemDragging::OverCommandList(TPoint Screen) const {
    // Only a command from the dialog goes back to its list; a link dragged there goes.
    return FLink == nullptr && dxBarCustomizingServices().CommandListAt(*FManager, Screen);
}

void TdxBarItemDragging::ShowMark(TCustomdxBarControl* Window, int Index) {
    pg::TRect R{};
    bool Horizontal = true;
    if (Window != nullptr) {
        Horizontal = !IsVertical(*Window);
        R = MarkRectAt(*Window, Index, !Horizontal);
    }
    if (Window == FMarkWindow && (Window == nullptr || (R == FMarkRect && FMarkDrawn))) return;
    if (FMarkWindow != nullptr && FMarkDrawn) ToggleMark();
    FMarkWindow = Window;
    FMarkRect = R;
    FMarkHorizontal = Horizontal;
    if (FMarkWindow == nullptr) return;
    // Drawn over what the window shows now: a paint still waiting would take it away.
    if (FMarkWindow->HandleAllocated()) pw::UpdateWindow(FMarkWindow->Handle());
    // A message that paint took from the queue may have drawn it already.
    if (!FMarkDrawn) ToggleMark();
}

void TdxBarItemDragging::MarkWindowPaints(pw::HWND Wnd) {
    if (!FMarkDrawn || !dxBarUnit().BarControlExists(FMarkWindow) ||
        !FMarkWindow->HandleAllocated() || FMarkWindow->Handle() != Wnd)
        return;
    ToggleMark();
    // Drawn again once the paint is over, though the mouse stands still: the message posted
    // now comes before any paint the queue makes up next.
    pc::PostMessage(Wnd, pw::WM_NULL, 0, 0);
}

void TdxBarItemDragging::MarkAgain() {
    if (FEnded || FMarkWindow == nullptr || FMarkDrawn) return;
    // Found anew at the last point: the paint may have come with the window laid out again.
    int Index = 0;
    TCustomdxBarControl* Target = DropTarget(FLastPos, Index);
    const bool Copy = FLink != nullptr && ControlHeld();
    const bool Mark = Target != nullptr && WouldChange(*Target, Index, FLink == nullptr || Copy);
    ShowMark(Mark ? Target : nullptr, Index);
}

void TdxBarItemDragging::ToggleMark() {
    FMarkDrawn = !FMarkDrawn;
    // A window that went away took its mark with it.
    if (!dxBarUnit().BarControlExists(FMarkWindow) || !FMarkWindow->HandleAllocated()) {
        FMarkWindow = nullptr;
        FMarkDrawn = false;
        return;
    }
    const pw::HWND Wnd = FMarkWindow->Handle();
    const pg::HDC DC = pw::GetDC(Wnd);
    DrawDragInsertMark(DC, FMarkRect, FMarkHorizontal);
    pw::ReleaseDC(Wnd, DC);
}

TCustomdxBarControl* TdxBarItemDragging::DropTarget(TPoint Screen, int& Index) const {
    auto* Window = dynamic_cast<TCustomdxBarControl*>(pf::FindControl(pw::WindowFromPoint(Screen)));
    if (!dxBarUnit().BarControlExists(Window) || Window->ItemLinks() == nullptr) return nullptr;
    TdxBarItemLinks* Links = Window->ItemLinks();
    // A menu of commands of its own (the customising popup), a bar whose links are not the
    // user's, and a sub-item the item holds (or is) take nothing.
    if (!Window->IsCustomizing() || !Window->IsItemCustomizingAllowed() ||
        Links->Owner() == nullptr || !Links->Owner()->CanContainItem(FItem))
        return nullptr;
    // The link under the point, its separator included; a link the window does not hand out
    // (the MDI system menu) is no place to drop at.
    bool Outside = false, Vertical = false, Before = false;
    Index = Links->Count();
    if (const TdxBarItemControl* Control =
            Window->ItemAtPosEx(Window->ScreenToClient(Screen), Outside, Vertical, Before);
        Control && Control->ItemLink())
        Index = Control->ItemLink()->Index() + (Before ? 0 : 1);
    return Window;
}

void TdxBarItemDragging::Drop(TPoint Screen) {
    int Index = 0;
    TCustomdxBarControl* Target = DropTarget(Screen, Index);
    const bool Copy = FLink == nullptr || ControlHeld();
    if (Target == nullptr) {
        if (OverCommandList(Screen)) {
            dxBarCustomizingServices().DropOnCommandList(*FManager, *FItem);
            return;
        }
        if (!Copy) {
            TdxBarItemLinks* Links = FLink->Links();
            HandOverBeginGroup(*FLink);
            Links->Delete(FLink->Index());
            FLink = nullptr;
        }
        return;
    }
    TdxBarItemLinks* Links = Target->ItemLinks();
    TdxBarItemLink* Dropped = nullptr;
    if (!Copy && FLink->Links() == Links) {
        const int Cur = FLink->Index();
        const int New = Index > Cur ? Index - 1 : Index;
        if (New == Cur) return;
        HandOverBeginGroup(*FLink);
        Links->Move(Cur, New);
        Dropped = FLink;
    } else {
        Dropped = Links->Add(FItem);
        Links->Move(Dropped->Index(), std::min(Index, Links->Count() - 1));
        if (!Copy) {
            TdxBarItemLinks* Source = FLink->Links();
            HandOverBeginGroup(*FLink);
            Source->Delete(FLink->Index());
            FLink = nullptr;
            if (TCustomdxBarControl* Old = Source->BarControl()) Old->RefreshLayout();
        }
    }
    Dropped->BringToTopInRecentList(false);
    if (Dropped->Control() == nullptr) Dropped->CreateControl();
    FManager->SetSelectedItem(Dropped->Control());
    FManager->DesignerModified();
    // Laid out last: the window makes its controls anew and selects the dropped link's again,
    // so that it shows framed as the selection.
    if (!dxBarUnit().BarControlExists(Target)) return;
    Target->RefreshLayout();
    if (!dxBarUnit().BarControlExists(Target)) return;
    Target->Invalidate();
}

pw::LRESULT TdxBarItemDragging::MouseHook(pw::WPARAM WParam, pw::LPARAM LParam, pw::LRESULT Next) {
    // The hooks set before the drag have seen the message; what the drag takes is still kept
    // from the windows.
    if (!FInput.HoldsMouse()) {
        End();
        return Next;
    }
    const auto* Mouse = reinterpret_cast<const pw::MOUSEHOOKSTRUCT*>(LParam);
    switch (static_cast<pw::UINT>(WParam)) {
    case pw::WM_MOUSEMOVE:
        UpdateFeedback(Mouse->pt);
        return 1;
    case pw::WM_LBUTTONUP: {
        const TPoint At = Mouse->pt;
        // The capture goes before the drop, so that the windows re-lay out as usual.
        End();
        Drop(At);
        return 1;
    }
    default:
        return Next;
    }
}

pw::LRESULT TdxBarItemDragging::KeyboardHook(pw::WPARAM WParam, pw::LPARAM LParam,
                                             pw::LRESULT Next) {
    // Another window that took the mouse (a dialog come up) has ended the drag: the key is that
    // window's, Esc too, not one to wait for the drop.
    if (!FInput.HoldsMouse()) {
        End();
        return Next;
    }
    const bool Up = (static_cast<std::uint32_t>(LParam) & 0x80000000u) != 0;
    if (static_cast<int>(WParam) == pw::VK_ESCAPE && !Up)
        End();
    else if (static_cast<int>(WParam) == pw::VK_CONTROL)
        UpdateFeedback(FLastPos);
    // Every other key waits for the drop.
    return 1;
}

void TdxBarItemDragging::End() {
    if (FEnded) return;
    FEnded = true;
    FInput.Release();
    ShowMark(nullptr, 0);
    pf::Screen().SetCursor(FSavedCursor);
    FManager->SetDragging(false);
}

void TdxBarWindowsFloor::DragItem(TdxBarManager& Manager, TdxBarItem* Item, TdxBarItemLink* Link) {
    if (TdxBarItemDragging::Current()) return;
    GSession = std::make_unique<TdxBarItemDragging>(Manager, Item, Link);
    GSession->Start();
}

} // namespace toolkit::bars
