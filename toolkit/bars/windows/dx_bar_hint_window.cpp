/*
 * Shows the delayed tooltip-style hint for bar items and for explicit text, and takes it down
 * again. All requests go through UpdateHint, which either starts the show timer or calls
 * ShowHintNow at once. ShowHintNow puts up the single hint window through ActivateHint and starts
 * the same timer again to hide it later. The window, both timers, the pending request and the
 * manager they serve live in one shared state. After a hint is dropped while still wanted, a short
 * grace period lets the next item's hint appear without the show delay.
 */
#include "toolkit/bars/windows/dx_bar_hint_window.h"

#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_item_control.h"

#include "toolkit/base/cx_controls_routines.h"
#include "toolkit/base/cx_timer.h"

#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/forms/shortcuts.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/frame_controls.h"
#include "platform/gdi/objects.h"
#include "platform/win/messages.h"
#include "platform/win/monitors.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <algorithm>
#include <memory>

namespace toolkit::bars {

namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// Interval of the show delay, used before a hint appears when none is up and no grace period runs.
constexpr std::uint32_t kHintPause = 1000;
// Interval after which a shown hint hides itself.
constexpr std::uint32_t kHintHidePause = 10000;
// Length of the grace period after a hint is dropped, during which the next hint shows at once.
constexpr std::uint32_t kGracePause = 400;
// How far below the cursor the hint's top goes.
constexpr int kCursorOffset = 20;

// The process-wide hint state. It belongs to the bar unit it was made under: a unit made later
// (tests make their own) starts from a fresh one.
struct THintState {
    // The unit this state was made under; a different current unit makes State start over.
    TdxBarUnit* Unit = nullptr;
    std::unique_ptr<TdxBarHintWindow> Window;
    // One timer in turn for the show delay and the automatic hide.
    std::unique_ptr<toolkit::base::TcxTimer> HintTimer;
    // One-shot timer whose only effect is clearing Grace when it fires.
    std::unique_ptr<toolkit::base::TcxTimer> GraceTimer;
    bool Grace = false;
    std::string ExplicitText;
    // Whether the latest UpdateHint call asked to show; a hide request with nothing requested is
    // ignored.
    bool Requested = false;
    bool Shown = false;
    // The manager the running timer acts for; cleared when that manager is destroyed.
    TdxBarManager* Manager = nullptr;
};

THintState& State() {
    static THintState S;
    if (S.Unit != &dxBarUnit()) {
        // Replacing the state destroys the previous unit's window and timers along with it.
        S = THintState{};
        S.Unit = &dxBarUnit();
    }
    return S;
}

// The manager a timer ran for, unless it is gone or going.
TdxBarManager* LiveManager(TdxBarManager* Manager) {
    // The list is checked first, so IsDestroying is called only on a manager still registered.
    if (Manager == nullptr || !dxBarUnit().BarManagerList().Contains(Manager)) return nullptr;
    return Manager->IsDestroying() ? nullptr : Manager;
}

void StartHintTimer(std::uint32_t Interval, bool Hides) {
    THintState& S = State();
    if (!S.HintTimer) {
        S.HintTimer = std::make_unique<toolkit::base::TcxTimer>(nullptr);
        S.HintTimer->SetEnabled(false);
    }
    S.HintTimer->SetInterval(Interval);
    // The manager is read again when the timer fires, not captured, so a manager cleared in the
    // meantime is not used.
    S.HintTimer->SetOnTimer([Hides](platform::core::TObject*) {
        TdxBarManager* Manager = LiveManager(State().Manager);
        // Stopping first makes the timer one-shot; ShowHintNow restarts it itself to hide the
        // hint.
        StopHintTimer();
        if (Manager == nullptr) return;
        if (Hides)
            UpdateHint(Manager, false);
        else
            ShowHintNow(Manager);
    });
    S.HintTimer->SetEnabled(true);
}

void StartGraceTimer() {
    THintState& S = State();
    if (!S.GraceTimer) {
        S.GraceTimer = std::make_unique<toolkit::base::TcxTimer>(nullptr);
        S.GraceTimer->SetEnabled(false);
        S.GraceTimer->SetInterval(kGracePause);
        S.GraceTimer->SetOnTimer([](platform::core::TObject*) { StopGraceTimer(); });
    }
    S.Grace = true;
    S.GraceTimer->SetEnabled(true);
}

bool HintWindowVisible() {
    THintState& S = State();
    // HandleAllocated is tested first so that asking does not create the window.
    return S.Window && S.Window->HandleAllocated() && pw::IsWindowVisible(S.Window->Handle());
}

// A bar window is active while a menu is open from it or menu mode runs in it.
bool InInactiveBar(const TdxBarItemControl* Control) {
    // Hints show only for items of bars with no open menu and no menu mode; a null control or
    // parent counts as not inactive.
    return Control && Control->Parent() && !Control->Parent()->Active();
}

} // namespace

// --- The window ---

TdxBarHintWindow::TdxBarHintWindow() : TCustomControl(nullptr) {
    SetVisible(false);
    SetColor(pg::clInfoBk);
    canvas_.Brush().SetStyle(pg::TBrushStyle::bsClear);
}

void TdxBarHintWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.className = "TdxBarHintWindow";
    // Disabled as well as popup, so the window never takes input or focus.
    Params.style = pw::WS_POPUP | pw::WS_DISABLED;
    // It comes and goes over bars and menus within seconds: what it covers is kept.
    Params.classStyle |= pw::CS_SAVEBITS;
    Params.exStyle = pw::WS_EX_TOPMOST | pw::WS_EX_TOOLWINDOW;
    Params.parent = platform::core::NullHWnd;
}

void TdxBarHintWindow::WndProc(pf::TMessage& Message) {
    if (Message.Msg == pw::WM_NCHITTEST) {
        // Mouse messages fall through to the window below, so the hint does not take hover away
        // from the bar under it.
        Message.Result = pw::HTTRANSPARENT;
        return;
    }
    TCustomControl::WndProc(Message);
}

void TdxBarHintWindow::Paint() {
    pg::TRect R = ClientRect();
    canvas_.Brush().SetColor(Color());
    canvas_.Brush().SetStyle(pg::TBrushStyle::bsSolid);
    canvas_.FillRect(R);
    canvas_.Brush().SetStyle(pg::TBrushStyle::bsClear);
    pg::DrawEdge(canvas_.Handle(), &R, pg::BDR_RAISEDOUTER, pg::BF_RECT);
    // Text starts one pixel inside the raised edge plus two more on the left and top.
    pg::InflateRect(R, -1, -1);
    R.Left += 2;
    R.Top += 2;
    canvas_.Font().Assign(Font());
    pg::SelectObject(canvas_.Handle(), canvas_.Font().Handle());
    pg::SetTextColor(canvas_.Handle(), pg::ColorToRGB(Font().Color()));
    pg::SetBkMode(canvas_.Handle(), pg::TRANSPARENT);
    pg::DrawText(canvas_.Handle(), Caption().c_str(), -1, &R,
                 pg::DT_NOPREFIX | pg::DT_WORDBREAK | pg::DT_NOCLIP);
}

void TdxBarHintWindow::ActivateHint(TPoint Point, const std::string& Text, TdxBarManager* Manager) {
    SetCaption(Text);
    if (Manager && !Manager->UseSystemFont()) {
        Font().Assign(Manager->Font());
    } else {
        pw::NONCLIENTMETRICS Metrics;
        // Without a manager font the status-bar font from the system metrics is used, or a size of
        // 8 if those cannot be read.
        if (pw::SystemParametersInfo(pw::SPI_GETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0))
            Font().SetHandle(pg::CreateFontIndirect(Metrics.lfStatusFont));
        else
            Font().SetSize(8);
    }
    // The program's hint colours, whatever the manager's font says.
    Font().SetColor(pf::Screen().HintFont().Color());
    SetColor(pf::Application().HintColor);
    HandleNeeded();

    const pg::TRect WorkArea = toolkit::base::cxGetWorkAreaFromPoint(Point);
    // Width is capped at the work area's width and height starts at zero; DT_CALCRECT wraps the
    // text at that width and fills in the height.
    pg::TRect R{0, 0, WorkArea.Width(), 0};
    const pg::HDC DC = pw::GetDC(Handle());
    const pg::HGDIOBJ OldFont = pg::SelectObject(DC, Font().Handle());
    pg::DrawText(DC, Text.c_str(), -1, &R, pg::DT_CALCRECT | pg::DT_NOPREFIX | pg::DT_WORDBREAK);
    pg::SelectObject(DC, OldFont);
    pw::ReleaseDC(Handle(), DC);
    // The extra 6 pixels leave room for the edge and the text inset that Paint uses.
    const int W = R.Width() + 6, H = R.Height() + 6;

    int X = Point.X, Y = Point.Y;
    if (X + W > WorkArea.Right) X = WorkArea.Right - W;
    // Point already lies kCursorOffset below the cursor, so this puts the hint's bottom at the
    // cursor. For example, cursor Y 1000, work bottom 1040, H 40: 1020 + 40 passes 1040, so Y
    // becomes 1020 - 20 - 40 = 960 and the bottom is at 1000.
    if (Y + H > WorkArea.Bottom) Y = Point.Y - kCursorOffset - H;
    X = std::max(X, WorkArea.Left);
    Y = std::max(Y, WorkArea.Top);
    SetBounds(X, Y, W, H);
    Invalidate();
    // Shows the window topmost without activating it; the size set by SetBounds is kept.
    pw::SetWindowPos(Handle(), pw::HWND_TOPMOST, X, Y, 0, 0,
                     pw::SWP_NOSIZE | pw::SWP_NOACTIVATE | pw::SWP_SHOWWINDOW);
}

void TdxBarHintWindow::HideHint() {
    if (HandleAllocated()) pw::ShowWindow(Handle(), pw::SW_HIDE);
}

// --- The timers ---

void StopHintTimer() {
    THintState& S = State();
    if (S.HintTimer) S.HintTimer->SetEnabled(false);
}

void StopGraceTimer() {
    THintState& S = State();
    if (S.GraceTimer) S.GraceTimer->SetEnabled(false);
    S.Grace = false;
}

bool dxBarHintGraceActive() {
    return State().Grace;
}

TdxBarHintWindow& dxBarHintWindow() {
    THintState& S = State();
    // The window is made on first use.
    if (!S.Window) S.Window = std::make_unique<TdxBarHintWindow>();
    return *S.Window;
}

void dxBarCreateHintWindow() {
    dxBarHintWindow();
}

void dxBarFreeHintWindow() {
    // Timers stop before they are freed so neither fires into a freed state.
    StopHintTimer();
    StopGraceTimer();
    THintState& S = State();
    S.HintTimer.reset();
    S.GraceTimer.reset();
    S.Window.reset();
    S.Manager = nullptr;
    S.Requested = S.Shown = false;
    S.ExplicitText.clear();
}

void dxBarHintManagerDestroying(TdxBarManager* Manager) {
    THintState& S = State();
    // A running timer means a hint is waiting or shown for some manager, so it is stopped and any
    // hint up is hidden.
    if (S.HintTimer && S.HintTimer->Enabled()) {
        StopHintTimer();
        if (S.Window) S.Window->HideHint();
    }
    StopGraceTimer();
    if (S.Manager == Manager) S.Manager = nullptr;
}

// --- Requests ---

void UpdateHint(TdxBarManager* Manager, bool Show, const std::string& Text) {
    THintState& S = State();
    if (Manager == nullptr || Manager->IsCustomizing() || !Manager->ShowHint()) return;
    if (!Show && !S.Requested) return;
    S.Requested = Show;
    S.ExplicitText = Text;
    S.Shown = false;
    // An item hint is wanted only in an inactive bar; explicit text is wanted wherever the request
    // comes from.
    const bool Wanted = Show && (InInactiveBar(Manager->SelectedItem()) || !Text.empty());
    StopHintTimer();
    if (Wanted) {
        // With a hint already up or the grace period running, moving to another item shows its
        // hint without the delay.
        if (!HintWindowVisible() && !S.Grace) {
            S.Manager = Manager;
            StartHintTimer(kHintPause, false);
        } else {
            ShowHintNow(Manager);
        }
        return;
    }
    if (HintWindowVisible()) {
        S.Window->HideHint();
        // A show request that is not wanted (for example, the bar became active) hides the hint
        // and opens a fresh grace period.
        if (Show) {
            StopGraceTimer();
            StartGraceTimer();
        }
    }
}

void ShowHintNow(TdxBarManager* Manager) {
    THintState& S = State();
    TdxBarItemControl* Control = Manager->SelectedItem();
    const bool Explicit = !S.ExplicitText.empty();
    // A hint still up belongs to an item that is no longer the one to show: it goes rather
    // than stay on with no timer left to take it down.
    auto DropShownHint = [&] {
        if (HintWindowVisible()) UpdateHint(Manager, false);
    };
    if (!Explicit && !InInactiveBar(Control)) return DropShownHint();
    pg::TPoint P = toolkit::base::cxGetCursorPos();
    // InInactiveBar has ensured Control and its parent exist here. The hint is dropped if the
    // cursor has left the control since the timer started.
    if (!Explicit && Control->Parent()->ItemAtPos(Control->Parent()->ScreenToClient(P)) != Control)
        return DropShownHint();
    P.Y += kCursorOffset;
    std::string Text = S.ExplicitText;
    if (!Explicit) {
        const std::string Hint = Control->GetHint();
        // Only the part before the first '|' is shown; with no '|', find gives npos and the whole
        // hint is kept. For example, "Open|Opens a file" gives "Open".
        Text = Hint.substr(0, Hint.find('|'));
        // The item's action has the last word: it may rewrite the hint or refuse it.
        TdxBarItem* Item = Control->Item();
        if (auto* AAction = dynamic_cast<pf::TCustomAction*>(Item ? Item->Action() : nullptr);
            AAction && !AAction->DoHint(Text)) {
            // The action's DoHint returned false, so no hint is shown.
            UpdateHint(Manager, false);
            return;
        }
    }
    if (Text.empty() ||
        (!Explicit && !Control->GetEnabled() && !Manager->ShowHintForDisabledItems)) {
        UpdateHint(Manager, false);
        return;
    }
    // Appends the shortcut text in parentheses, as in "Save (Ctrl+S)", when the manager or the
    // application asks for it.
    if (!Explicit && (Manager->ShowShortCutInHint() || pf::Application().HintShortCuts) &&
        Control->GetShortCut() != pf::scNone)
        Text += " (" + pf::ShortCutToText(Control->GetShortCut()) + ")";
    dxBarHintWindow().ActivateHint(P, Text, Manager);
    S.Shown = true;
    S.Manager = Manager;
    // The same timer now counts down to hiding the hint.
    StartHintTimer(kHintHidePause, true);
}

} // namespace toolkit::bars
