/*
 * Gives a scrollable control its two bars and size grip, and middle-button panning.
 * CalculateScrollBars fills each bar's Data through SetScrollBarInfo without touching the bars on
 * screen. UpdateScrollBars then applies that Data and places the bars and grip, or lays the whole
 * control out again when a bar appeared or vanished. While a calculation runs, the visibility
 * getters read Data rather than the windows, so one bar's need can depend on the other's. Panning
 * runs a modal loop in which mouse moves set a direction and speed through cxPanningMotion, and a
 * timer scrolls at that speed until a click, Escape or another button ends it.
 */
#include "toolkit/base/cx_control_scroll_bars.h"
#include "toolkit/base/cx_panning_mark.h"

#include "toolkit/base/cx_canvas.h"
#include "toolkit/base/cx_controls_unit.h"
#include "toolkit/base/cx_timer.h"
#include "toolkit/base/object_links.h"

#include "platform/forms/screen.h"
#include "platform/gdi/colors.h"
#include "platform/win/input_state.h"
#include "platform/win/modal_loop.h"
#include "platform/win/monitors.h"
#include "platform/win/painting.h"
#include "platform/win/panning_cursors.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace toolkit::base {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// ---- TcxControlScrollBar ----

TcxControlScrollBar::TcxControlScrollBar(pc::TComponent* AOwner) : TcxScrollBar(AOwner) {
    // Starts hidden and out of the tab order; ApplyData shows it once a calculation says it is
    // needed.
    SetColor(pg::clBtnFace);
    TabStop = false;
    SetVisible(false);
}

// Range, position and steps are pushed only for a bar that will show, so a hidden bar keeps its
// old values. Enabling is set either way, so a bar that stays with nothing to scroll shows
// disabled.
void TcxControlScrollBar::ApplyData() {
    if (Data.Visible) {
        SetScrollParams(Data.Min, Data.Max, Data.Position, Data.PageSize);
        SmallChange = Data.SmallChange;
        LargeChange = Data.LargeChange;
    }
    SetEnabled(Data.Enabled);
    if (Visible() != Data.Visible) SetVisible(Data.Visible);
}

void TcxControlScrollBar::WndProc(pc::TMessage& Message) {
    // The bars scroll the control in the designer too.
    if (Message.Msg == pf::CM_DESIGNHITTEST) {
        Message.Result = 1;
        return;
    }
    // The link reveals whether focusing the parent freed this bar; the base handler runs only
    // while the bar still lives.
    auto Link = cxAddObjectLink(this);
    // A click first moves focus to the owning control, then the bar handles the press.
    if (Message.Msg == pw::WM_LBUTTONDOWN) FocusParent();
    if (Link->Ref) TcxScrollBar::WndProc(Message);
}

void TcxControlScrollBar::FocusParent() {
    pf::TWinControl* P = Parent();
    if (!P) return;
    // A TcxControl decides whether a click on this child takes focus; any other parent takes it
    // whenever it can.
    if (auto* Control = dynamic_cast<TcxControl*>(P)) {
        if (Control->FocusWhenChildIsClicked(this)) Control->SetFocus();
    } else if (P->CanFocus()) {
        P->SetFocus();
    }
}

// ---- TcxSizeGrip ----

TcxSizeGrip::TcxSizeGrip(pc::TComponent* AOwner)
    : pf::TCustomControl(AOwner), FLookAndFeel(std::make_unique<TcxLookAndFeel>(nullptr)) {
    SetColor(pg::clBtnFace);
    // Any change of look and feel repaints the grip.
    FLookAndFeel->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues) { Invalidate(); };
}

TcxSizeGrip::~TcxSizeGrip() = default;

void TcxSizeGrip::WndProc(pc::TMessage& Message) {
    // Erasing is skipped because Paint fills the whole client rect itself.
    if (Message.Msg == pw::WM_ERASEBKGND) {
        Message.Result = 1;
        return;
    }
    pf::TCustomControl::WndProc(Message);
}

void TcxSizeGrip::Paint() {
    TcxCanvas Canvas(&canvas_);
    const TcxLookAndFeelPainterClass Painter = FLookAndFeel->GetPainter();
    // Without a painter the grip falls back to the button face color.
    Canvas.FillRect(ClientRect(), Painter ? Painter->DefaultSizeGripAreaColor() : pg::clBtnFace);
}

// ---- the range a bar scrolls over ----

namespace {

// How many positions Min .. Max holds, which for the widest ranges is more than an int holds.
std::int64_t RangeLength(int Min, int Max) {
    // Min 0, Max INT_MAX gives 2147483648, one past what an int holds.
    return std::int64_t{Max} - Min + 1;
}

// A bar's changes are 16-bit: a longer step or page moves by the most they hold rather than by
// what is left of it after wrapping.
std::uint16_t ChangeOf(int Value) {
    // Negative values give 0; 70000 gives 65535.
    return static_cast<std::uint16_t>(
        std::clamp(Value, 0, static_cast<int>(std::numeric_limits<std::uint16_t>::max())));
}

// A bar's data for the range Min .. Max. The page is reckoned in 64 bits: widened by the other
// bar it may pass what an int holds, and it still hides a bar whose range it covers.
void FillScrollBarData(TcxScrollBarData& Data, bool Allowed, bool AllowHide, int Min, int Max,
                       int Step, std::int64_t Page, int Pos) {
    Data.AllowShow = Allowed;
    Data.AllowHide = AllowHide;
    // A bar shows only when its range holds more positions than a page: Min 0, Max 99 with page
    // 100 hides it, and page 50 shows it. A position below Min also counts as nothing to scroll.
    if (Allowed && Min <= Max && RangeLength(Min, Max) > Page && Pos >= Min) {
        // Page is below the range length here, which is at most 2^32, so it can still pass INT_MAX
        // and is clamped into int.
        const int IntPage = static_cast<int>(std::clamp<std::int64_t>(
            Page, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        Data.Min = Min;
        Data.Max = Max;
        Data.Position = Pos;
        Data.PageSize = IntPage;
        Data.SmallChange = ChangeOf(Step);
        Data.LargeChange = ChangeOf(IntPage);
        Data.Enabled = true;
        Data.Visible = true;
    } else if (Allowed) {
        // Range, position and steps keep whatever they held before; only visibility and enabling
        // change.
        if (AllowHide) {
            Data.Visible = false;
        } else {
            // Nothing to scroll, but the bar must stay: on screen, disabled.
            Data.Enabled = false;
            Data.Visible = true;
        }
    } else {
        // A bar that the caller or the ScrollBars setting forbids is hidden, whatever AllowHide
        // says.
        Data.Visible = false;
    }
}

} // namespace

// ---- panning arithmetic ----

TcxPanningMotion cxPanningMotion(TPoint Start, TPoint P, bool HVisible, bool VVisible,
                                 bool LeftMark, const TRect& ScreenRect) {
    const int Half = cxPanningMarkSize / 2;
    // Dead is the mark's square around Start. Along an axis whose bar is hidden it stretches over
    // the whole screen rect, so motion along that axis alone never leaves it.
    TRect Dead{Start.X - Half, Start.Y - Half, Start.X - Half + cxPanningMarkSize,
               Start.Y - Half + cxPanningMarkSize};
    if (!HVisible) {
        Dead.Left = std::min(Dead.Left, ScreenRect.Left);
        Dead.Right = std::max(Dead.Right, ScreenRect.Right);
    }
    if (!VVisible) {
        Dead.Top = std::min(Dead.Top, ScreenRect.Top);
        Dead.Bottom = std::max(Dead.Bottom, ScreenRect.Bottom);
    }
    // Inside the dead zone, or before the pointer has ever left the mark, a default-constructed
    // motion is returned.
    if (pg::PtInRect(Dead, P) || !LeftMark) return {};
    const int Dx = P.X - Start.X;
    const int Dy = P.Y - Start.Y;
    TcxPanningMotion Result;
    int Distance;
    // The horizontal axis wins when only it has a bar, or when both do and X moved farther; a tie
    // goes vertical.
    if (HVisible && (!VVisible || std::abs(Dx) > std::abs(Dy))) {
        Result.Direction = Dx >= 0 ? dirRight : dirLeft;
        Distance = std::abs(Dx);
    } else {
        Result.Direction = Dy >= 0 ? dirDown : dirUp;
        Distance = std::abs(Dy);
    }
    // Speed grows by one for each 5 pixels past the mark's half-size: a distance of Half + 27
    // gives 27 / 5 + 1 = 6, and it stops at 12.
    Result.Speed = std::clamp((Distance - Half) / 5 + 1, 1, 12);
    return Result;
}

pf::TCursor cxPanningCursor(TcxDirection Direction, bool HVisible, bool VVisible) {
    // Cursors are loaded into the screen's table once per process, at ids in the order of Kinds:
    // 2101 full, 2102 horizontal, 2103 vertical, 2104 up, 2105 right, 2106 down, 2107 left.
    static bool Registered = false;
    if (!Registered) {
        const pw::PanningCursor Kinds[] = {
            pw::PanningCursor::Full, pw::PanningCursor::Horizontal, pw::PanningCursor::Vertical,
            pw::PanningCursor::Up,   pw::PanningCursor::Right,      pw::PanningCursor::Down,
            pw::PanningCursor::Left};
        for (int I = 0; I < 7; ++I)
            pf::Screen().SetCursors(2101 + I, pw::LoadPanningCursor(Kinds[I]));
        Registered = true;
    }
    switch (Direction) {
    case dirLeft:
        return 2107;
    case dirRight:
        return 2105;
    case dirUp:
        return 2104;
    case dirDown:
        return 2106;
    default:
        // With no direction the cursor shows which axes can pan.
        return HVisible && VVisible ? 2101 : HVisible ? 2102 : 2103;
    }
}

// ---- TcxControl: creating and laying out the bars ----

void TcxControl::CreateScrollBars() {
    // Runs once: a call while the bars already exist does nothing.
    if (!HasScrollBars() || FHScrollBar) return;
    auto Route = [this](TcxControlScrollBar& Bar) {
        // Each bar routes its scrolls to the control's Scroll with its own kind; the lambda holds
        // a reference to the bar, which the control owns for as long as the bar exists.
        Bar.OnScroll = [this, &Bar](pc::TObject*, TScrollCode ScrollCode, int& ScrollPos) {
            Scroll(Bar.Kind(), ScrollCode, ScrollPos);
        };
        Bar.LookAndFeel().SetMasterLookAndFeel(&GetLookAndFeel());
    };
    FHScrollBar = std::make_unique<TcxControlScrollBar>(nullptr);
    FHScrollBar->SetKind(sbHorizontal);
    Route(*FHScrollBar);
    FVScrollBar = std::make_unique<TcxControlScrollBar>(nullptr);
    FVScrollBar->SetKind(sbVertical);
    Route(*FVScrollBar);
    FSizeGrip = std::make_unique<TcxSizeGrip>(nullptr);
    FSizeGrip->SetVisible(false);
    FSizeGrip->LookAndFeel().SetMasterLookAndFeel(&GetLookAndFeel());
    // The control stays a settings listener until DestroyScrollBars removes it.
    cxSettingsController().AddListener(this);
}

void TcxControl::DestroyScrollBars() {
    // The three parts are created and freed together, so FHScrollBar alone tells whether any
    // exist, here and in the methods below.
    if (!FHScrollBar) return;
    cxSettingsController().RemoveListener(this);
    FSizeGrip.reset();
    FVScrollBar.reset();
    FHScrollBar.reset();
}

void TcxControl::SetScrollBarsParent() {
    if (!FHScrollBar) return;
    // The parts are created unparented; this places all three inside the control.
    FHScrollBar->SetParent(this);
    FVScrollBar->SetParent(this);
    FSizeGrip->SetParent(this);
}

bool TcxControl::GetHScrollBarVisible() {
    if (!HasScrollBars() || !FHScrollBar) return false;
    // During CalculateScrollBars the answer comes from the pending Data, so a calculation sees the
    // other bar as it will be rather than as it is on screen.
    return FCalculatingScrollBarsParams ? FHScrollBar->Data.Visible : FHScrollBar->Visible();
}

bool TcxControl::GetVScrollBarVisible() {
    if (!HasScrollBars() || !FVScrollBar) return false;
    return FCalculatingScrollBarsParams ? FVScrollBar->Data.Visible : FVScrollBar->Visible();
}

int TcxControl::GetHScrollBarHeight() {
    return FHScrollBar ? FHScrollBar->Height() : 0;
}

int TcxControl::GetVScrollBarWidth() {
    return FVScrollBar ? FVScrollBar->Width() : 0;
}

int TcxControl::GetScrollBarPosition(TcxScrollBarKind Kind) {
    TcxControlScrollBar* Bar = Kind == sbHorizontal ? FHScrollBar.get() : FVScrollBar.get();
    return Bar ? Bar->Position() : 0;
}

void TcxControl::SetScrollBarsBounds() {
    if (!FHScrollBar) return;
    // Only visible parts are placed; a hidden one keeps its old bounds until UpdateScrollBars
    // shows it and calls this again.
    if (FHScrollBar->Visible()) FHScrollBar->SetBoundsRect(GetHScrollBarBounds());
    if (FVScrollBar->Visible()) FVScrollBar->SetBoundsRect(GetVScrollBarBounds());
    if (FSizeGrip->Visible()) FSizeGrip->SetBoundsRect(GetSizeGripBounds());
}

void TcxControl::UpdateInternalControlsState() {
    if (!FHScrollBar) return;
    for (pf::TControl* Control : {static_cast<pf::TControl*>(FHScrollBar.get()),
                                  static_cast<pf::TControl*>(FVScrollBar.get()),
                                  static_cast<pf::TControl*>(FSizeGrip.get())})
        if (Control->Visible()) Control->Invalidate();
}

void TcxControl::ScrollBarMetricsChanged() {
    if (!FHScrollBar) return;
    const int Height = pg::GetSystemMetrics(pg::SM_CYHSCROLL);
    const int Width = pg::GetSystemMetrics(pg::SM_CXVSCROLL);
    // The notice comes with every frame calculation: only a real change lays the control out.
    if (FHScrollBar->Height() == Height && FVScrollBar->Width() == Width) return;
    // New system sizes resize the bars, then the control is laid out again because the room left
    // for content changed.
    FHScrollBar->SetHeight(Height);
    FVScrollBar->SetWidth(Width);
    BoundsChanged();
}

// ---- TcxControl: calculating the bars ----

void TcxControl::SetScrollBarInfo(TcxScrollBarKind Kind, int Min, int Max, int Step, int Page,
                                  int Pos, bool AllowShow, bool AllowHide) {
    TcxControlScrollBar* Bar = Kind == sbHorizontal ? FHScrollBar.get() : FVScrollBar.get();
    if (!Bar) return;
    // A bar is allowed only when the caller allows it and ScrollBars includes its axis; ssBoth
    // allows both.
    const bool Allowed =
        AllowShow && (Kind == sbHorizontal ? ScrollBars == ssHorizontal || ScrollBars == ssBoth
                                           : ScrollBars == ssVertical || ScrollBars == ssBoth);
    FillScrollBarData(Bar->Data, Allowed, AllowHide, Min, Max, Step, Page, Pos);
}

void TcxControl::CalculateScrollBars() {
    // Refuses reentry and does nothing for a control without bars.
    if (FCalculatingScrollBarsParams || !FHScrollBar) return;
    FCalculatingScrollBarsParams = true;
    // TLeave clears the flag on every way out, including the early returns below and exceptions.
    struct TLeave {
        bool& Flag;
        ~TLeave() { Flag = false; }
    } Leave{FCalculatingScrollBarsParams};
    // Each calculation starts from both bars hidden.
    FHScrollBar->Data.Visible = false;
    FVScrollBar->Data.Visible = false;
    bool HVisible, VVisible;
    // InitScrollBarsParameters fills both bars. A bar that changed visibility changes the room
    // left for the other, so this repeats until a pass leaves both as they were. For example, V
    // appears and narrows the page, so H appears too; the next pass sees both unchanged and stops.
    do {
        HVisible = GetHScrollBarVisible();
        VVisible = GetVScrollBarVisible();
        InitScrollBarsParameters();
    } while (HVisible != GetHScrollBarVisible() || VVisible != GetVScrollBarVisible());

    const TcxScrollBarData& H = FHScrollBar->Data;
    const TcxScrollBarData& V = FVScrollBar->Data;
    // Only two shown, enabled, hideable bars are checked for being there just because of each
    // other.
    if (!(H.Visible && H.Enabled && H.AllowHide && V.Visible && V.Enabled && V.AllowHide)) return;
    const int VWidth = GetVScrollBarWidth();
    const int HHeight = GetHScrollBarHeight();
    // Each bar may be there only because the other took room: then neither is needed.
    const std::int64_t HPage = std::int64_t{H.PageSize} + VWidth;
    const std::int64_t VPage = std::int64_t{V.PageSize} + HHeight;
    // Each page is widened by the room the other bar takes. With range 0..499, page 483 and a
    // vertical bar 17 wide, 483 + 17 = 500 covers all 500 positions.
    const bool HMarked = IsPixelScrollBar(sbHorizontal) && HPage >= RangeLength(H.Min, H.Max);
    const bool VMarked = IsPixelScrollBar(sbVertical) && VPage >= RangeLength(V.Min, V.Max);
    // Both must qualify: if either bar is needed anyway, the other stays too.
    if (!HMarked || !VMarked) return;
    // Both bars are shown, so both were allowed: their data is filled again with the widened
    // pages, which cover their ranges and hide them, even where a page passes what an int holds.
    const TcxScrollBarData HOld = H, VOld = V;
    FillScrollBarData(FHScrollBar->Data, HOld.AllowShow, HOld.AllowHide, HOld.Min, HOld.Max,
                      HOld.SmallChange, HPage, HOld.Position);
    FillScrollBarData(FVScrollBar->Data, VOld.AllowShow, VOld.AllowHide, VOld.Min, VOld.Max,
                      VOld.SmallChange, VPage, VOld.Position);
}

void TcxControl::UpdateScrollBars() {
    if (!HasScrollBars() || !FHScrollBar) return;
    // While the bars are locked, the request is remembered and UnlockScrollBars runs it at the
    // last unlock.
    if (FScrollBarsLockCount > 0) {
        FScrollBarsUpdateNeeded = true;
        return;
    }
    // The outermost call records the visibility on screen as it begins; nested calls compare
    // against it.
    if (!FUpdatingScrollBars) {
        FSavedHVisible = FHScrollBar->Visible();
        FSavedVVisible = FVScrollBar->Visible();
    }
    const bool WasUpdating = FUpdatingScrollBars;
    FUpdatingScrollBars = true;
    // The link tells whether applying data or laying out freed the control; after that no member
    // may be touched.
    auto Link = cxAddObjectLink(this);
    const bool PrevH = FHScrollBar->Visible();
    const bool PrevV = FVScrollBar->Visible();
    if (!FLooped) {
        CalculateScrollBars();
        // A loop is possible only in a nested call: if the new data puts both bars back as the
        // outermost call found them, applying it would start the cycle again.
        FLooped = WasUpdating && FHScrollBar->Data.Visible == FSavedHVisible &&
                  FVScrollBar->Data.Visible == FSavedVVisible;
        if (!FLooped) {
            FHScrollBar->ApplyData();
            FVScrollBar->ApplyData();
        } else {
            // A nested update came back to where the outermost began: a bar that would go on
            // appearing and vanishing stays, disabled.
            for (auto [Bar, Saved] : {std::pair{FHScrollBar.get(), FSavedHVisible},
                                      std::pair{FVScrollBar.get(), FSavedVVisible}})
                if (Bar->Visible() != Saved) {
                    Bar->SetEnabled(false);
                    Bar->SetVisible(true);
                }
        }
    }
    if (!Link->Ref) return;
    // When no bar changed visibility, only the bars and grip are placed, and the grip shows only
    // when both bars do. Otherwise the whole control is laid out again.
    if (FHScrollBar->Visible() == PrevH && FVScrollBar->Visible() == PrevV) {
        FSizeGrip->SetVisible(FHScrollBar->Visible() && FVScrollBar->Visible());
        SetScrollBarsBounds();
        if (KeepScrollBarsOnTop()) BringInternalControlsToFront();
    } else {
        BoundsChanged();
    }
    if (!Link->Ref) return;
    // Only the outermost call clears FLooped and restores the flag, so the whole nested chain
    // shares one loop decision.
    if (!WasUpdating) FLooped = false;
    FUpdatingScrollBars = WasUpdating;
}

void TcxControl::UnlockScrollBars() {
    // An unlock with no lock held is ignored; only the unlock that brings the count to zero runs
    // the pending update.
    if (FScrollBarsLockCount == 0 || --FScrollBarsLockCount > 0) return;
    if (FScrollBarsUpdateNeeded) {
        FScrollBarsUpdateNeeded = false;
        UpdateScrollBars();
    }
}

// ---- TcxControl: panning ----

void TcxControl::StartPanning() {
    const bool H = GetHScrollBarVisible();
    const bool V = GetVScrollBarVisible();
    // Panning needs a visible bar, and a handle to capture the mouse and to own the mark.
    if ((!H && !V) || !HandleAllocated()) return;
    FPanning = true;
    // Start and last point are in screen coordinates. The pointer has not left the mark yet, so
    // motion scrolls nothing until it does.
    pw::GetCursorPos(&FPanStart);
    FPanLast = FPanStart;
    FPanLeftMark = false;
    FPanDirection = dirNone;
    FPanSpeed = 1;
    FPanTicks = 0;
    FPanMark = std::make_unique<TcxPanningMark>(handle_, FPanStart, H, V);
    pf::Screen().SetCursor(cxPanningCursor(dirNone, H, V));
    // The timer calls PanningTimer every cxPanningInterval, scrolling at the current speed.
    FPanTimer = std::make_unique<TcxTimer>(this);
    FPanTimer->SetInterval(cxPanningInterval);
    FPanTimer->SetOnTimer([this](pc::TObject*) { PanningTimer(); });
    FPanTimer->SetEnabled(true);
    // Capture keeps mouse messages coming to the control even off its window.
    pw::SetCapture(handle_);

    // Panning holds the user until it ends: every message passes here first, whichever window
    // it is for, so Escape ends it wherever the focus is.
    auto Link = cxAddObjectLink(this);
    pw::ModalLoop Loop(handle_);
    // Dispatches the ending message itself and returns false, like the other handled cases, then
    // ends the loop.
    const auto DispatchAndQuit = [&](pw::MSG& Msg) {
        pc::DispatchMessage(Msg);
        Loop.Quit();
        return false;
    };
    Loop.OnMessage = [&](pw::MSG& Msg) {
        // A scroll from the timer may have freed the control: what comes next is no panning.
        if (!Link->Ref) {
            Loop.Quit();
            return true;
        }
        switch (Msg.message) {
        case pw::WM_PAINT:
            // The mark was painted once; the loop keeps it so.
            if (FPanMark && Msg.hwnd == FPanMark->Handle()) {
                pw::ValidateRect(Msg.hwnd, nullptr);
                return false;
            }
            return true;
        case pw::WM_MOUSEMOVE: {
            TPoint P = pw::LParamToPoint(Msg.lParam);
            // Positions arrive in the target window's client coordinates and are turned into
            // screen ones to compare with FPanStart.
            pw::ClientToScreen(Msg.hwnd, &P);
            PanningMoved(P);
            return true;
        }
        case pw::WM_MBUTTONUP:
            // A click without leaving the mark keeps panning on until the next click.
            if (FPanLeftMark) return DispatchAndQuit(Msg);
            return true;
        case pw::WM_KEYDOWN:
        case pw::WM_KEYUP:
            // Escape, pressed or released, ends panning and still reaches its window.
            if (Msg.wParam == static_cast<pw::WPARAM>(pw::VK_ESCAPE)) return DispatchAndQuit(Msg);
            return true;
        default:
            // Any other button or wheel ends panning and goes nowhere.
            if (Msg.message >= pw::WM_LBUTTONDOWN && Msg.message <= pw::WM_MOUSELAST) {
                Loop.Quit();
                return false;
            }
            return true;
        }
    };
    Loop.Run();
    // Cleanup runs only if the control survived the loop.
    if (Link->Ref) StopPanning();
}

void TcxControl::StopPanning() {
    // A second call does nothing.
    if (!FPanning) return;
    FPanning = false;
    // Capture is released only while this control still holds it.
    if (HandleAllocated() && pw::GetCapture() == handle_) pw::ReleaseCapture();
    FPanTimer.reset();
    FPanMark.reset();
    pf::Screen().SetCursor(pf::crDefault);
}

void TcxControl::PanningTimer() {
    ++FPanTicks;
    // Speeds 1..12 give divisors 12..1: at 12 every tick scrolls, at 1 every twelfth tick does.
    if (FPanTicks % (13 - FPanSpeed) == 0) ScrollContent(FPanDirection);
}

void TcxControl::PanningMoved(TPoint P) {
    // An unchanged point is ignored, so the cursor is not set again for nothing.
    if (P == FPanLast) return;
    const int Half = cxPanningMarkSize / 2;
    const TRect Mark{FPanStart.X - Half, FPanStart.Y - Half, FPanStart.X - Half + cxPanningMarkSize,
                     FPanStart.Y - Half + cxPanningMarkSize};
    // Leaving the mark once is remembered for the rest of panning, even if the pointer comes back.
    if (!pg::PtInRect(Mark, P)) FPanLeftMark = true;
    const bool H = GetHScrollBarVisible();
    const bool V = GetVScrollBarVisible();
    // Motion across a missing bar scrolls nothing however far it goes, onto any monitor.
    TRect ScreenRect{0, 0, pf::Screen().Width(), pf::Screen().Height()};
    for (const pw::Monitor& Monitor : pw::Monitors())
        pg::UnionRect(ScreenRect, ScreenRect, Monitor.bounds);
    const TcxPanningMotion Motion = cxPanningMotion(FPanStart, P, H, V, FPanLeftMark, ScreenRect);
    FPanDirection = Motion.Direction;
    FPanSpeed = Motion.Speed;
    pf::Screen().SetCursor(cxPanningCursor(FPanDirection, H, V));
    FPanLast = P;
}

} // namespace toolkit::base
