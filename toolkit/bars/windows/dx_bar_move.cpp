#include "toolkit/bars/windows/dx_bar_move.h"

#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"

#include "platform/forms/forms.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <algorithm>

namespace toolkit::bars {

namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {
// Tried in this order, so that a corner where two sites meet goes to the side ones.
constexpr TdxBarDockingStyle kTargetOrder[] = {dsLeft, dsRight, dsTop, dsBottom};

int Scale(int Size, int Part, int Whole) {
    return Whole > 0 ? static_cast<int>(static_cast<long long>(Size) * Part / Whole) : 0;
}
// A site's docking zone reaches past the site into its parent: where another control of the
// parent (a panel, an editor) lies under the point, the bar is not docked there but floats over
// that control. The work area of an MDI frame, which fills the form between its sites, is no
// control of the form's: over its edge the bar docks on the site beside it.
bool OverAnotherChild(TdxDockControl& Site, pg::TPoint P) {
    const pw::HWND Parent = pw::GetParent(Site.Handle());
    if (Parent == pw::NullHWnd) return false;
    pg::TPoint Client = P;
    pw::ScreenToClient(Parent, &Client);
    const pw::HWND Child = pw::ChildWindowFromPointEx(Parent, Client, pw::CWP_SKIPINVISIBLE);
    if (Child == pw::NullHWnd || Child == Parent || Child == Site.Handle()) return false;
    auto* Form = dynamic_cast<platform::forms::TCustomForm*>(platform::forms::FindControl(Parent));
    return !(Form && Form->FormStyle() == platform::forms::fsMDIForm &&
             Child == Form->ClientHandle());
}
} // namespace

TdxBarMoving::TdxBarMoving(TdxBar& ABar, TPoint Cursor)
    : FBar(&ABar), FStartStyle(ABar.DockingStyle()), FLastPos(Cursor) {
    if (TdxBarControl* W = Window(); W && W->HandleAllocated()) {
        pw::TRect R;
        pw::GetWindowRect(W->Handle(), &R);
        FGrab = {Cursor.X - R.Left, Cursor.Y - R.Top};
        FGrabSize = {R.Width(), R.Height()};
        // The bar's outer size in every style, measured once: the window the drag began with
        // may give way to another when the bar changes sides.
        for (int S = dsNone; S <= dsBottom; ++S)
            FStyleSizes[static_cast<std::size_t>(S)] =
                W->GetSizeForDockingStyle(static_cast<TdxBarDockingStyle>(S), -1);
        FStyleSizes[FStartStyle] = FGrabSize;
        // Measuring for other styles marked the window's lines: they are its own again.
        W->CalcItemRects();
    }
}

TdxBarMoving::~TdxBarMoving() {
    *FAlive = false;
    if (FEnded) return;
    FEnded = true;
    Release();
}

void TdxBarMoving::Start() {
    TdxBarManager* Manager = FBar->BarManager();
    platform::forms::TCustomForm* Form = Manager->Form();
    if (!Window() || !Form || FGrabSize.cx <= 0) {
        End();
        return;
    }
    FDockingTimer = std::make_unique<toolkit::base::TcxTimer>(nullptr);
    FDockingTimer->SetEnabled(false);
    FDockingTimer->SetInterval(
        static_cast<std::uint32_t>(std::max(Manager->WaitForDockingTime(), 1)));
    FDockingTimer->SetOnTimer([this](platform::core::TObject*) { DockingTimer(); });
    Manager->SetDragging(true);
    if (TdxBarControl* W = Window()) W->UpdateAlphaBlend();
    // While the Customize dialog is open (the form under it disabled) the dialog holds the mouse.
    const pw::HWND CaptureWnd = Manager->GetCaptureWindow();
    FInput.Capture(CaptureWnd != pw::NullHWnd ? CaptureWnd : Form->Handle());
    FInput.Hook(pw::WH_MOUSE, [this](pw::WPARAM W, pw::LPARAM L, pw::LRESULT Next) {
        return MouseHook(W, L, Next);
    });
    FInput.Hook(pw::WH_KEYBOARD, [this](pw::WPARAM W, pw::LPARAM, pw::LRESULT Next) {
        return KeyboardHook(W, Next);
    });
    FInput.HookFirst(pw::WH_CALLWNDPROC,
                     [this](int C, pw::WPARAM W, pw::LPARAM L) { return CaptureHook(C, W, L); });
    FInput.Hook(pw::WH_GETMESSAGE, [this](pw::WPARAM, pw::LPARAM L, pw::LRESULT Next) {
        // The program is ending: the drag ends where the bar is, before the forms it holds go.
        // The message itself goes on to the loop that ends the program.
        if (reinterpret_cast<const pw::MSG*>(L)->message == pw::WM_QUIT) End();
        return Next;
    });
}

TdxBarControl* TdxBarMoving::Window() const {
    return dynamic_cast<TdxBarControl*>(FBar->Control());
}

TdxBarMoving::TPoint TdxBarMoving::GetGrabOffset(TdxBarDockingStyle Style) const {
    if (Style == FStartStyle) return FGrab;
    const pg::TSize Size = FStyleSizes[static_cast<std::size_t>(Style)];
    return {Scale(Size.cx, FGrab.X, FGrabSize.cx), Scale(Size.cy, FGrab.Y, FGrabSize.cy)};
}

TdxBarMoving::TTarget TdxBarMoving::FindTarget(TPoint P) const {
    if (pw::GetAsyncKeyState(pw::VK_CONTROL) < 0) return {};
    // The docking check runs the program's handler, which may end and free this drag.
    const std::shared_ptr<bool> Alive = FAlive;
    TdxBarManager* Manager = FBar->BarManager();
    const TPoint Grab = GetGrabOffset(FBar->DockingStyle());
    for (const TPoint Q : {P, TPoint{P.X - Grab.X, P.Y - Grab.Y}})
        for (const TdxBarDockingStyle Style : kTargetOrder)
            for (int I = 0; I < Manager->GetDockControlCount(); ++I) {
                TdxDockControl* Site = Manager->GetDockControl(I);
                if (!Site || Site->DockingStyle() != Style ||
                    (!Site->Visible() && !Manager->IsDesigning()) || !Site->HandleAllocated())
                    continue;
                const bool Allowed = Manager->CanDocking(FBar, Style, Site);
                if (!*Alive || FEnded) return {};
                if (!Allowed) continue;
                pg::TRect Zone;
                Site->GetDockZone(Zone);
                if (pg::PtInRect(Zone, Q) && !OverAnotherChild(*Site, Q)) return {Style, Site};
            }
    return {};
}

void TdxBarMoving::MoveStep(TPoint P, bool TimerPass) {
    // The docking checks run the program's handler, which may end and free this drag.
    const std::shared_ptr<bool> Alive = FAlive;
    TTarget Target = FindTarget(P);
    if (!*Alive || FEnded) return;
    const bool Allowed = FBar->BarManager()->CanDocking(FBar, Target.Style, Target.Site);
    if (!*Alive || FEnded || !Allowed) return;
    const bool Floating = FBar->DockingStyle() == dsNone;
    if (!TimerPass && Floating && Target.Style != dsNone) {
        // A floating bar docks only once the cursor rests over the site.
        FDockingTimer->SetEnabled(false);
        FDockingTimer->SetEnabled(true);
        Target = {};
    }
    TdxBarControl* W = Window();
    if (!W) return;
    if (Target.Style == dsNone) {
        const TPoint Grab = GetGrabOffset(dsNone);
        const TPoint Origin{P.X - Grab.X, P.Y - Grab.Y};
        if (Floating)
            W->SetBounds(Origin.X, Origin.Y, W->Width(), W->Height());
        else
            FBar->MoveWindowTo(dsNone, nullptr, Origin);
    } else if (!Floating && Target.Site == FBar->GetRealDockControl()) {
        Target.Site->MoveBarTo(W, P);
    } else {
        FBar->MoveWindowTo(Target.Style, Target.Site, P);
    }
}

void TdxBarMoving::DockingTimer() {
    FDockingTimer->SetEnabled(false);
    if (FEnded) return;
    if (!FInput.HoldsMouse()) {
        End();
        return;
    }
    TPoint Cursor{};
    pw::GetCursorPos(&Cursor);
    MoveStep(Cursor, true);
}

pw::LRESULT TdxBarMoving::MouseHook(pw::WPARAM WParam, pw::LPARAM LParam, pw::LRESULT Next) {
    // The hooks set before the drag have seen the message, as they see the thread's other
    // input; what the drag takes is still kept from the windows.
    if (!FInput.HoldsMouse()) {
        // Someone else took the mouse: the drag ends where the bar is.
        End();
        return Next;
    }
    const auto* Mouse = reinterpret_cast<const pw::MOUSEHOOKSTRUCT*>(LParam);
    switch (static_cast<pw::UINT>(WParam)) {
    case pw::WM_MOUSEMOVE:
        if (Mouse->pt != FLastPos) {
            FLastPos = Mouse->pt;
            MoveStep(Mouse->pt, false);
        }
        return 1;
    case pw::WM_LBUTTONUP:
        End();
        return 1;
    default:
        return Next;
    }
}

pw::LRESULT TdxBarMoving::KeyboardHook(pw::WPARAM WParam, pw::LRESULT Next) {
    if (!FInput.HoldsMouse()) {
        End();
        return Next;
    }
    const auto Key = static_cast<int>(WParam);
    if (Key == pw::VK_CONTROL) {
        // Ctrl takes effect at once, as if the mouse had moved.
        TPoint Cursor{};
        pw::GetCursorPos(&Cursor);
        FLastPos = Cursor;
        MoveStep(Cursor, false);
    } else if (Key == pw::VK_ESCAPE) {
        // Going down or up: an Esc held since before the press ends the drag as it is let go.
        End();
    }
    // Every other key waits for the drag to end.
    return 1;
}

pw::LRESULT TdxBarMoving::CaptureHook(int Code, pw::WPARAM WParam, pw::LPARAM LParam) {
    // Read before the hooks set before the drag, which may send the message elsewhere.
    const auto* Sent = reinterpret_cast<const pw::CWPSTRUCT*>(LParam);
    const bool CaptureLost = Code == pw::HC_ACTION && Sent->message == pw::WM_CAPTURECHANGED &&
                             Sent->hwnd == FInput.CaptureWnd();
    const std::shared_ptr<bool> Alive = FAlive;
    const pw::LRESULT Next = FInput.CallNext(pw::WH_CALLWNDPROC, Code, WParam, LParam);
    // The drag lives only while its window holds the mouse: another taking it ends the drag
    // now, not at the next input, so that no docking wait or key falls to a lost drag.
    if (*Alive && CaptureLost && !FEnded && !FInput.HoldsMouse()) End();
    return Next;
}

void TdxBarMoving::Release() {
    if (FDockingTimer) FDockingTimer->SetEnabled(false);
    FInput.Release();
    TdxBarManager* Manager = FBar->BarManager();
    Manager->SetDragging(false);
    if (TdxBarControl* W = Window()) W->UpdateAlphaBlend();
    if (FBar->DockingStyle() != dsNone)
        if (TdxDockControl* Site = FBar->GetRealDockControl()) Site->UpdateDock();
}

void dxBarMovingBarGoing(const TdxBar& Bar) {
    TdxBars* Bars = Bar.Collection();
    if (TdxBarMoving* Moving = Bars ? Bars->Moving() : nullptr; Moving && &Moving->Bar() == &Bar)
        Moving->Cancel();
}

void TdxBarMoving::End() {
    if (FEnded) return;
    FEnded = true;
    Release();
    // The handler may free this session: nothing of it is touched after.
    const std::function<void()> Done = std::move(OnEnd);
    if (Done) Done();
}

} // namespace toolkit::bars
