// The manager's reaction to the messages sent to its form (the window-procedure hook hands them
// over): activation and the floating bars, the layout saved with the window, system colours
// and settings, minimising and restoring, display and work-area changes, help on a bar item and
// the bars that waited for the form's window. What the windows do is the windows floor's
// (dx_bar_window_services.h); the dialog's, the customizing floor's.

#include "toolkit/bars/model/dx_bar_form_messages.h"

#include "toolkit/bars/model/dx_bar_manager.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_customizing_services.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/model/dx_bar_window_services.h"

#include "platform/core/exception.h"
#include "platform/forms/forms.h"
#include "platform/forms/mdi_client.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <vector>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

namespace {

// The manager of an MDI frame's active child, when it has one.
TdxBarManager* ActiveMDIChildManager(TdxBarManager& Manager) {
    pf::TCustomForm* Form = Manager.Form();
    if (Form == nullptr || Form->FormStyle() != pf::fsMDIForm) return nullptr;
    TdxBarManager* Child = GetBarManagerByControl(Form->ActiveMDIChild());
    return Child != &Manager ? Child : nullptr;
}

// Whether the form is no MDI child or its frame's active one: the floating bars of an MDI child
// show only while it is the active child.
bool IsActiveOrNoMDIChild(pf::TCustomForm& Form) {
    if (Form.FormStyle() != pf::fsMDIChild) return true;
    const pw::HWND Client = pw::GetParent(Form.Handle());
    return Client != pw::NullHWnd &&
           static_cast<pw::HWND>(pc::SendMessage(Client, pf::WM_MDIGETACTIVE, 0, 0)) ==
               Form.Handle();
}

// Whether an MDI child's frame is active for its bars: the active window, or its manager keeping
// it active while one of its bar windows has the activation.
bool IsFrameActive(pf::TCustomForm& Child) {
    const pw::HWND Client = pw::GetParent(Child.Handle());
    const pw::HWND Frame = Client != pw::NullHWnd ? pw::GetParent(Client) : pw::NullHWnd;
    if (Frame == pw::NullHWnd) return false;
    if (pw::GetActiveWindow() == Frame) return true;
    const TdxBarManager* FrameManager = GetBarManagerByControl(pf::FindControl(Frame));
    return FrameManager != nullptr && FrameManager->FormActive();
}

// The managers of an MDI frame's children: the frame's icon hides their forms too.
std::vector<TdxBarManager*> MDIChildManagers(pf::TCustomForm& Frame) {
    std::vector<TdxBarManager*> Result;
    if (Frame.FormStyle() != pf::fsMDIForm) return Result;
    for (int I = 0; I < Frame.MDIChildCount(); ++I)
        if (TdxBarManager* Child = GetBarManagerByControl(Frame.MDIChildren(I));
            Child && Child->Form() != &Frame)
            Result.push_back(Child);
    return Result;
}

// Whether the form's window is up as more than an icon.
bool IsShownRestored(pf::TCustomForm* Form) {
    return Form != nullptr && Form->HandleAllocated() && pw::IsWindowVisible(Form->Handle()) &&
           !pw::IsIconic(Form->Handle());
}

// Whether a floating bar that is to show has its window hidden (its form was an icon).
bool AFloatingBarIsHidden(TdxBarManager& Manager) {
    TdxBars* Bars = Manager.Bars();
    if (!Bars) return false;
    for (int I = 0; I < Bars->Count(); ++I) {
        TdxBar* Bar = Bars->Items(I);
        if (!Bar->Visible() || Bar->DockingStyle() != dsNone) continue;
        auto* Window = dynamic_cast<pf::TWinControl*>(Bar->Control());
        if (Window && Window->HandleAllocated() && !pw::IsWindowVisible(Window->Handle()))
            return true;
    }
    return false;
}

} // namespace

void MDIChildrenFollowFrameSize(pf::TCustomForm& Frame, pc::WPARAM SizeType, bool FrameActive) {
    TdxBarWindowServices& Windows = dxBarWindowServices();
    if (SizeType == pw::SIZE_MINIMIZED) {
        for (TdxBarManager* Child : MDIChildManagers(Frame))
            Windows.HideFloatingBars(*Child);
        return;
    }
    if ((SizeType != pw::SIZE_RESTORED && SizeType != pw::SIZE_MAXIMIZED) ||
        !IsShownRestored(&Frame))
        return;
    for (TdxBarManager* Child : MDIChildManagers(Frame))
        if (IsShownRestored(Child->Form()) &&
            (!Child->HideFloatingBarsWhenInactive() || Child->IsCustomizing() ||
             (FrameActive && Child->Form() == Frame.ActiveMDIChild())) &&
            AFloatingBarIsHidden(*Child))
            Windows.ShowFloatingBars(*Child);
}

void TdxBarManager::ShowPendingBars() {
    if (FPendingBars.empty()) return;
    // Copied: a bar shown leaves the list; one whose site still cannot have a window stays.
    const std::vector<TdxBar*> Pending = FPendingBars;
    for (auto It = Pending.rbegin(); It != Pending.rend(); ++It)
        if ((*It)->ShowPending()) RemovePendingBar(*It);
}

void TdxBarManager::DockControlCreated(TdxDockControl*) {
    if (IsDestroying() || FForm == nullptr || FForm->Destroying()) return;
    ShowPendingBars();
}

void TdxBarManager::DockControlDestroyed(TdxDockControl* DockControl) {
    // Only a placed site tells of its next window: the bars shown on it wait for that one. The
    // form's own sites come back with the form's window, their bars with them.
    if (IsDestroying() || FForm == nullptr || FForm->Destroying() || !FBars ||
        dxBarWindowServices().PlacedDockSite(DockControl) == nullptr)
        return;
    for (int I = 0; I < FBars->Count(); ++I)
        if (TdxBar* Bar = FBars->Items(I); Bar->GetRealDockControl() == DockControl)
            Bar->WaitForDockSite();
}

void TdxBarManager::HandleFormMessage(pc::UINT Message, pc::WPARAM WParam, pc::LPARAM LParam) {
    if (Message == pw::WM_DESTROY && !FDesignMode && !FInDestructor) {
        // The user's layout outlives the window; a store that cannot be written is skipped.
        try {
            if (StoreInRegistry) SaveToRegistry(RegistryPath);
            if (StoreInIniFile) SaveToIniFile(IniFileName);
        } catch (const pc::Exception&) {
        }
    }
    if (FForm->Destroying() || dxBarCustomizingServices().IsCustomizingForm(FForm)) return;
    TdxBarWindowServices& Windows = dxBarWindowServices();
    switch (Message) {
    case pw::WM_CREATE:
        ShowPendingBars();
        break;
    case pw::WM_ACTIVATE: {
        // The form stays active for its bars while one of its own bar windows takes over, or
        // one of its active MDI child's (a menu of the child's own main menu bar, whose edit
        // the user clicks into).
        const auto Other = static_cast<pw::HWND>(LParam);
        TdxBarManager* Child = ActiveMDIChildManager(*this);
        if (WParam == pw::WA_INACTIVE && (Windows.IsOwnBarWindow(*this, Other) ||
                                          (Child && Windows.IsOwnBarWindow(*Child, Other))))
            break;
        FFormActive = WParam != 0;
        Windows.UpdateFloatingBars(*this, FFormActive, false, Other);
        if (Child) Child->HandleFormMessage(Message, WParam, LParam);
        // The form disabled by the open Customize dialog was activated (by the program): the
        // dialog takes over, so that the bars still answer the user's customising. A floating
        // bar's activation, passed on here, is not the form's.
        if (FFormActive && !FloatingBarsUpdating && FIsCustomizing &&
            CustomizingFormHandle != pw::NullHWnd && FForm->HandleAllocated() &&
            !pw::IsWindowEnabled(FForm->Handle()) && pw::GetActiveWindow() == FForm->Handle())
            pc::SendMessage(CustomizingFormHandle, pw::WM_ACTIVATE, WParam,
                            static_cast<pc::LPARAM>(FForm->Handle()));
        break;
    }
    case pw::WM_WINDOWPOSCHANGING: {
        const auto& Pos = *reinterpret_cast<const pw::WINDOWPOS*>(LParam);
        if (Pos.flags & pw::SWP_HIDEWINDOW) Windows.HideFloatingBars(*this);
        break;
    }
    case pw::WM_WINDOWPOSCHANGED: {
        const auto& Pos = *reinterpret_cast<const pw::WINDOWPOS*>(LParam);
        if (FIsCustomizing) dxBarCustomizingServices().CustomizingFormFollowForm(*this, Pos);
        Windows.QuickCustomizeFollowForm(*this, Pos);
        // Hiding the form took its floating bars down. Bars that hide while the form is inactive
        // come back with its activation, or now when it kept the activation as an icon; those
        // that stay up regardless wait for no activation, the form showing again is their cue.
        if ((Pos.flags & pw::SWP_SHOWWINDOW) &&
            (!FHideFloatingBarsWhenInactive || IsCustomizing() || FFormActive) &&
            FForm->HandleAllocated() && !pw::IsIconic(FForm->Handle()))
            Windows.ShowFloatingBars(*this);
        if (!(Pos.flags & pw::SWP_NOMOVE)) Windows.MenusFollowForm(*this);
        break;
    }
    case pw::WM_SIZE:
        // However the form becomes an icon (the user's command or the program's window state),
        // its floating bars go with it; however it is restored, they come back where they show
        // now. Those that hide while inactive come back for an MDI child only while it is the
        // active child (a frame that tiles its children sizes them all); those that stay up
        // regardless come back whichever child is active, as no activation brings them. A shown
        // form restored by the program hears no showing, only its new size. A frame's children hear
        // nothing of their frame's icon: the frame hides and brings back their bars, those of the
        // active child as the frame's own activation decides (the child's manager need not have
        // heard it), the others' only where they stay up while inactive.
        if (WParam == pw::SIZE_MINIMIZED) {
            Windows.HideFloatingBars(*this);
        } else if ((WParam == pw::SIZE_RESTORED || WParam == pw::SIZE_MAXIMIZED) &&
                   IsShownRestored(FForm) &&
                   (!FHideFloatingBarsWhenInactive ||
                    (IsActiveOrNoMDIChild(*FForm) && (IsCustomizing() || FFormActive))) &&
                   AFloatingBarIsHidden(*this)) {
            Windows.ShowFloatingBars(*this);
        }
        MDIChildrenFollowFrameSize(*FForm, WParam, FFormActive);
        break;
    case pw::WM_ACTIVATEAPP:
        if (WParam != 0) break;
        if (TdxBarManager* Child = ActiveMDIChildManager(*this))
            Child->HandleFormMessage(Message, WParam, LParam);
        Windows.DeactivateApplication(*this);
        break;
    case pw::WM_CHILDACTIVATE:
        Windows.UpdateFloatingBars(*this, true, false, pw::NullHWnd);
        break;
    case pw::WM_SYSCOLORCHANGE:
        dxBarUnit().RefreshDrawingResources();
        RefreshColors();
        // The colours reach top-level windows only: the frame tells its children's managers.
        if (FForm->FormStyle() == pf::fsMDIForm)
            for (int I = 0; I < FForm->MDIChildCount(); ++I)
                if (TdxBarManager* Child = GetBarManagerByControl(FForm->MDIChildren(I));
                    Child && Child != this)
                    Child->HandleFormMessage(Message, WParam, LParam);
        break;
    case pw::WM_SETTINGCHANGE:
        if (WParam == pw::SPI_SETNONCLIENTMETRICS && FUseSystemFont) UpdateSystemFont();
        if (WParam == pw::SPI_SETWORKAREA) Windows.MoveFloatingBarsIntoWorkArea(*this);
        break;
    case pw::WM_DISPLAYCHANGE:
        Windows.MoveFloatingBarsIntoWorkArea(*this);
        break;
    case pw::WM_HELP:
        if (LParam != 0 && !FDesignMode)
            Windows.HelpRequested(*this, *reinterpret_cast<const pw::HELPINFO*>(LParam));
        break;
    case pw::WM_MDIACTIVATE:
        // A child's floating bars show with the child and hide when another child activates.
        // The child counts as active only while its frame is too: the frame's own activation
        // reaches just the child active then, and a child gone behind hears nothing more of it.
        if (FForm->FormStyle() == pf::fsMDIChild && FForm->HandleAllocated()) {
            const bool Activated = static_cast<pw::HWND>(LParam) == FForm->Handle();
            FFormActive = Activated && IsFrameActive(*FForm);
            Windows.UpdateFloatingBars(*this, Activated, false, static_cast<pw::HWND>(LParam));
        }
        break;
    case pw::WM_SYSCOMMAND:
        switch (WParam & 0xFFF0) {
        case pw::SC_CLOSE:
            if (FDesignMode) Windows.CloseActiveBarWindow(*this);
            Windows.HideFloatingBars(*this);
            break;
        case pw::SC_MINIMIZE:
            // The form's icon keeps the activation here: the bars' use ends with what is shown,
            // so that no key goes to a menu the user cannot see.
            Windows.CloseActiveBarWindow(*this);
            if (TdxBarManager* Child = ActiveMDIChildManager(*this))
                Windows.CloseActiveBarWindow(*Child);
            Windows.HideFloatingBars(*this);
            break;
        case pw::SC_MAXIMIZE:
        case pw::SC_RESTORE:
            Windows.ShowFloatingBars(*this);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace toolkit::bars
