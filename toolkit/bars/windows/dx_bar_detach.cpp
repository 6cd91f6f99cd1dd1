#include "toolkit/bars/windows/dx_bar_detach.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/painters/dx_bar_painter.h"
#include "toolkit/bars/windows/dx_bar_control.h"

#include "platform/forms/forms.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <memory>

namespace toolkit::bars {

namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {
std::unique_ptr<TdxBarDetaching>& Session() {
    static std::unique_ptr<TdxBarDetaching> Instance;
    return Instance;
}
} // namespace

void dxBarStartDetaching(TCustomdxBarSubItem& SubItem, TdxBar& Bar, pg::TRect Threshold,
                         pg::TPoint Cursor) {
    if (Session()) return;
    Session() = std::make_unique<TdxBarDetaching>(SubItem, Bar, Threshold, Cursor);
    Session()->OnEnd = [] { Session().reset(); };
    Session()->Start();
}

TdxBarDetaching* dxBarDetaching() {
    return Session().get();
}

void dxBarDetachingManagerGoing(const TdxBarManager& Manager) {
    if (TdxBarDetaching* Drag = dxBarDetaching(); Drag && Drag->BarManager() == &Manager)
        Drag->Cancel();
}

void dxBarDetachingItemGoing(const TdxBarItem& Item) {
    if (TdxBarDetaching* Drag = dxBarDetaching();
        Drag && static_cast<const TdxBarItem*>(Drag->SubItem()) == &Item)
        Drag->Cancel();
}

void dxBarDetachingBarGoing(const TdxBar& Bar) {
    if (TdxBarDetaching* Drag = dxBarDetaching(); Drag && Drag->Bar() == &Bar) Drag->Cancel();
}

TdxBarDetaching::TdxBarDetaching(TCustomdxBarSubItem& SubItem, TdxBar& Bar, TRect Threshold,
                                 TPoint Cursor)
    : FSubItem(&SubItem), FBar(&Bar), FManager(Bar.BarManager()), FThreshold(Threshold),
      FLastPos(Cursor) {}

TdxBarDetaching::~TdxBarDetaching() {
    *FAlive = false;
    if (FEnded) return;
    FEnded = true;
    Release();
}

void TdxBarDetaching::Start() {
    platform::forms::TCustomForm* Form = FManager ? FManager->Form() : nullptr;
    if (!Form || !Form->HandleAllocated()) {
        End(false);
        return;
    }
    FManager->SetDragging(true);
    FInput.Capture(Form->Handle());
    FInput.HookFirst(pw::WH_MOUSE,
                     [this](int C, pw::WPARAM W, pw::LPARAM L) { return MouseHook(C, W, L); });
    // Esc is the drag's; every other key goes on to the window with the focus. Once another
    // window has taken the mouse (a dialog come up) the drag has ended where the toolbar is, and
    // Esc is that window's too.
    FInput.Hook(pw::WH_KEYBOARD, [this](pw::WPARAM W, pw::LPARAM, pw::LRESULT Next) {
        if (!FInput.HoldsMouse()) {
            End(false);
            return Next;
        }
        if (static_cast<int>(W) != pw::VK_ESCAPE) return Next;
        End(true);
        return pw::LRESULT{1};
    });
    FInput.Hook(pw::WH_GETMESSAGE, [this](pw::WPARAM, pw::LPARAM L, pw::LRESULT Next) {
        // The program is ending: the drag ends where it stands, before the forms it holds go.
        // The message itself goes on to the loop that ends the program.
        if (reinterpret_cast<const pw::MSG*>(L)->message == pw::WM_QUIT) End(false);
        return Next;
    });
}

void TdxBarDetaching::MoveStep(TPoint P) {
    const bool Inside = pg::PtInRect(FThreshold, P);
    if (!FDetached) {
        if (Inside) return;
        // Detaching runs the program's handler, which may end and free this drag.
        const std::shared_ptr<bool> Alive = FAlive;
        Detach();
        if (*Alive && !FEnded) Follow(P);
        return;
    }
    if (Inside) {
        End(true);
        return;
    }
    Follow(P);
}

void TdxBarDetaching::Detach() {
    FDetached = true;
    // The handler and the menus closing may let messages run, and those may end and free
    // this drag.
    const std::shared_ptr<bool> Alive = FAlive;
    FSubItem->DoDetaching();
    if (!*Alive || FEnded) return;
    // The menu is the toolbar now: every menu of the chain closes.
    if (auto* Menu = dynamic_cast<TCustomdxBarControl*>(FSubItem->ItemLinks().BarControl());
        Menu && dxBarUnit().BarControlExists(Menu))
        Menu->HideAll();
    if (!*Alive || FEnded) return;
    if (FBar->Visible() && FBar->DockingStyle() != dsNone) {
        FBar->MoveWindowTo(dsNone, nullptr, FLastPos);
    } else {
        if (FBar->DockingStyle() != dsNone) FBar->SetDockingStyle(dsNone);
        FBar->SetFloatLeft(FLastPos.X);
        FBar->SetFloatTop(FLastPos.Y);
        FBar->SetVisible(true);
    }
    if (!*Alive || FEnded) return;
    // The capture may have gone with the menus: the drag keeps it.
    if (!FInput.HoldsMouse()) FInput.Capture(FInput.CaptureWnd());
}

void TdxBarDetaching::Follow(TPoint P) {
    auto* W = dynamic_cast<TCustomdxBarControl*>(FBar->Control());
    if (W == nullptr || !W->HandleAllocated()) return;
    const TdxBarItemControlPainter& Painter = FManager->Painter();
    const int CaptionMiddle =
        Painter.GetFloatingBorderHeight() + Painter.GetFloatingCaptionHeight() / 2;
    W->SetBounds(P.X - W->Width() / 2, P.Y - CaptionMiddle, W->Width(), W->Height());
}

pw::LRESULT TdxBarDetaching::MouseHook(int Code, pw::WPARAM WParam, pw::LPARAM LParam) {
    if (Code != pw::HC_ACTION || FEnded) return FInput.CallNext(pw::WH_MOUSE, Code, WParam, LParam);
    if (!FInput.HoldsMouse()) {
        // Someone else took the mouse: the drag ends where the toolbar is. The message is not
        // the drag's, so the hooks set before it see it first; they may end the drag.
        const std::shared_ptr<bool> Alive = FAlive;
        const pw::LRESULT Next = FInput.CallNext(pw::WH_MOUSE, Code, WParam, LParam);
        if (*Alive && !FEnded) End(false);
        return Next;
    }
    const auto* Mouse = reinterpret_cast<const pw::MOUSEHOOKSTRUCT*>(LParam);
    switch (static_cast<pw::UINT>(WParam)) {
    // The moves and the release the drag takes go to no other hook: the form holds the mouse
    // for the menu, and the bars' own hook would take a release on the form for a click
    // outside the open menu and close it.
    case pw::WM_MOUSEMOVE:
        if (Mouse->pt != FLastPos) {
            FLastPos = Mouse->pt;
            MoveStep(Mouse->pt);
        }
        return 1;
    case pw::WM_LBUTTONUP:
        End(false);
        return 1;
    default:
        return FInput.CallNext(pw::WH_MOUSE, Code, WParam, LParam);
    }
}

void TdxBarDetaching::Release() {
    FInput.Release();
    if (FManager) FManager->SetDragging(false);
}

void TdxBarDetaching::End(bool HideBar) {
    if (FEnded) return;
    FEnded = true;
    Release();
    if (HideBar && FDetached) FBar->SetVisible(false);
    // The handler may free this session: nothing of it is touched after.
    const std::function<void()> Done = std::move(OnEnd);
    if (Done) Done();
}

} // namespace toolkit::bars
