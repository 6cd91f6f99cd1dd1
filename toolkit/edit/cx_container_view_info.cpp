/*
 * Drawing and window helpers for an editor's container, and the painting of its view info. The
 * geometry helpers give border widths by style, trim a rectangle where edges are missing, fill or
 * invalidate only the frame between an outer and an inner rectangle, and build window regions that
 * take in a shadow. The window helpers decide whether a window belongs to a control or its form,
 * counting open popups as part of their owner, and remove queued messages without losing a
 * WM_QUIT. TcxContainerViewInfo paints either from the theme (NativeStyle) or by border style:
 * shadow, then border, then client background.
 */
#include "toolkit/edit/cx_container_view_info.h"

#include "toolkit/edit/cx_edit_popup_window.h"
#include "toolkit/edit/desktop_composition.h"

#include "toolkit/base/theme_manager.h"
#include "toolkit/base/ux_theme.h"

#include "platform/core/text.h"
#include "platform/forms/controls.h"
#include "platform/gdi/region_handles.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <algorithm>
#include <array>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
using toolkit::base::cxBorder;
using toolkit::base::TcxRegion;

namespace {

// The shadow is offset by this much right and down; CreateShadowRegion uses the same offset, so
// the painted shadow and the window region agree.
constexpr int ShadowSize = 3;

bool HasEdge(TcxBorders Edges, toolkit::base::TcxBorder Edge) {
    return (Edges & cxBorder(Edge)) != 0;
}

// The four strips of Outer around Inner: left, top, right, bottom.
std::array<TRect, 4> StripsBetween(const TRect& Outer, const TRect& Inner) {
    // Left and right strips take the whole outer height, while top and bottom only span the inner
    // width, so no corner is covered twice. Example: Outer (0,0,10,10), Inner (2,2,8,8) gives
    // (0,0,2,10), (2,0,8,2), (8,0,10,10), (2,8,8,10).
    return {TRect{Outer.Left, Outer.Top, Inner.Left, Outer.Bottom},
            TRect{Inner.Left, Outer.Top, Inner.Right, Inner.Top},
            TRect{Inner.Right, Outer.Top, Outer.Right, Outer.Bottom},
            TRect{Inner.Left, Inner.Bottom, Inner.Right, Outer.Bottom}};
}

} // namespace

int GetContainerBorderWidth(TcxContainerBorderStyle Style) {
    // Indexed in the enum's order: none 0, single 1, thick, flat and 3D 2, ultra-flat and Office11
    // 1; any value past cbsOffice11 gives 0.
    static constexpr int Widths[] = {0, 1, 2, 2, 2, 1, 1};
    return Style <= cbsOffice11 ? Widths[Style] : 0;
}

TRect GetControlRect(const pf::TControl& Control) {
    return {0, 0, Control.Width(), Control.Height()};
}

// Moves a side inward by W where its edge is absent. Example: W = 2 and Edges without bRight moves
// Right 2 to the left; the other sides stay.
void TrimRectByEdges(TRect& R, int W, TcxBorders Edges) {
    if (!HasEdge(Edges, toolkit::base::bLeft)) R.Left += W;
    if (!HasEdge(Edges, toolkit::base::bTop)) R.Top += W;
    if (!HasEdge(Edges, toolkit::base::bRight)) R.Right -= W;
    if (!HasEdge(Edges, toolkit::base::bBottom)) R.Bottom -= W;
}

void DrawContainerShadow(TcxCanvas& Canvas, const TRect& R) {
    // The bottom strip starts ShadowSize right of R.Left, and the right strip starts ShadowSize
    // below R.Top and runs to Bottom + ShadowSize, so the two meet at the lower-right corner
    // without overlapping.
    for (const TRect& Strip :
         {TRect{R.Left + ShadowSize, R.Bottom, R.Right, R.Bottom + ShadowSize},
          TRect{R.Right, R.Top + ShadowSize, R.Right + ShadowSize, R.Bottom + ShadowSize}}) {
        Canvas.FillRect(Strip, pg::clBtnShadow);
        // Clipping each strip out after filling it keeps later painting on this canvas off the
        // shadow.
        Canvas.ExcludeClipRect(Strip);
    }
}

void FillRectBetween(TcxCanvas& Canvas, const TRect& Outer, const TRect& Inner, TColor Color) {
    // An empty inner rectangle means there is no hole, so all of Outer is filled.
    if (pg::IsRectEmpty(Outer) || Outer == Inner) return;
    if (pg::IsRectEmpty(Inner)) {
        Canvas.FillRect(Outer, Color);
        return;
    }
    for (const TRect& Strip : StripsBetween(Outer, Inner))
        if (!pg::IsRectEmpty(Strip)) Canvas.FillRect(Strip, Color);
}

// Only the frame is invalidated, strip by strip, so the inner part is not repainted; an empty
// Inner invalidates all of Outer.
void InternalInvalidate(pc::HWND Wnd, const TRect& Outer, const TRect& Inner, bool Erase) {
    if (pg::IsRectEmpty(Inner)) {
        pw::InvalidateRect(Wnd, &Outer, Erase);
        return;
    }
    for (const TRect& Strip : StripsBetween(Outer, Inner))
        if (!pg::IsRectEmpty(Strip)) pw::InvalidateRect(Wnd, &Strip, Erase);
}

std::unique_ptr<TcxRegion> CreateShadowRegion(const TRect& R, bool NoRegion, const TRect& Excluded,
                                              bool Shadow) {
    // A null result tells SetWindowShadowRegion to take the window's region away.
    if (NoRegion) return nullptr;
    auto Region = std::make_unique<TcxRegion>(R);
    if (Shadow) {
        TRect Moved = R;
        pg::OffsetRect(Moved, ShadowSize, ShadowSize);
        // The region then covers R and its shadow; Excluded is cut out of both.
        Region->Combine(TcxRegion(Moved), toolkit::base::rgnAdd);
    }
    if (!pg::IsRectEmpty(Excluded))
        Region->Combine(TcxRegion(Excluded), toolkit::base::rgnSubtract);
    return Region;
}

void SetWindowShadowRegion(pc::HWND Wnd, const TRect& R, bool NoRegion, const TRect& Excluded,
                           bool Shadow) {
    std::unique_ptr<TcxRegion> Region = CreateShadowRegion(R, NoRegion, Excluded, Shadow);
    TcxRegion Current;
    // HasCurrent is false when the window has no region.
    const bool HasCurrent = pw::GetWindowRgn(Wnd, Current.Handle()) != 0;
    const bool Same =
        Region ? HasCurrent && pg::EqualRgn(Region->Handle(), Current.Handle()) : !HasCurrent;
    // When the wanted region equals the current one, or none is wanted and none is set, the window
    // is left alone and not redrawn.
    if (Same) return;
    if (!Region) {
        pw::SetWindowRgn(Wnd, pg::HRGN{}, true);
        return;
    }
    // The window takes the handle it is given as its own: it gets a copy, and the region made
    // here goes with Region.
    const pg::HRGN Copy = pg::CreateRectRgn(0, 0, 0, 0);
    pg::CombineRgn(Copy, Region->Handle(), pg::HRGN{}, pg::RGN_COPY);
    pw::SetWindowRgn(Wnd, Copy, true);
}

// Climbs the parents while WS_CHILD is set. It returns the first window without that style, or
// null if the chain runs out first.
pc::HWND GetFirstNonChildWindow(pc::HWND Wnd) {
    while (Wnd != pc::HWND{} &&
           (pw::GetWindowLong(Wnd, pw::GWL_STYLE) & static_cast<std::intptr_t>(pw::WS_CHILD)))
        Wnd = pw::GetParent(Wnd);
    return Wnd;
}

bool IsControlWindowVisible(pf::TWinControl& Control) {
    return Control.HandleAllocated() && pw::IsWindowVisible(Control.Handle());
}

bool HasHandle(pf::TWinControl* Control, pc::HWND Wnd, bool IncludeChildren) {
    if (!Control || Wnd == pc::HWND{}) return false;
    // A null Control or a non-windowed child (which dynamic_cast makes null) ends in false at the
    // first check.
    if (Control->HandleAllocated() && Control->Handle() == Wnd) return true;
    if (!IncludeChildren) return false;
    if (Control->HandleAllocated() && pw::IsChild(Control->Handle(), Wnd)) return true;
    for (int I = 0; I < Control->ControlCount(); ++I)
        if (HasHandle(dynamic_cast<pf::TWinControl*>(Control->Controls(I)), Wnd, true)) return true;
    // A popup opened by the control, or by a control of its form, is part of it while open.
    for (int I = 0; I < cxVisiblePopupWindowCount(); ++I) {
        TcxCustomPopupWindow* Popup = cxVisiblePopupWindow(I);
        pf::TWinControl* Owner = Popup->OwnerControl();
        // A popup that is itself the control is skipped, so the recursion never returns to the
        // popup being tested.
        if (Popup == Control || !Owner) continue;
        if ((Owner == Control || Owner->ParentForm() == Control) && HasHandle(Popup, Wnd, true))
            return true;
    }
    return false;
}

bool IsRelatedWindow(pf::TWinControl* Control, pc::HWND Wnd) {
    if (!Control || Wnd == pc::HWND{}) return false;
    pf::TWinControl* Form = Control->ParentForm();
    if (!Form) Form = Control;
    if (HasHandle(Form, Wnd, true)) return true;
    // Only a parentless form that has a handle goes on to the foreign-host search.
    if (Form->Parent() || !Form->HandleAllocated()) return false;
    // A form sitting inside a foreign window belongs with the window's whole top-level tree.
    pc::HWND Top = Form->Handle();
    // Climbs while the parent still counts Top as a child, which stops at an owner that is not a
    // real parent.
    for (pc::HWND Up = pw::GetParent(Top); Up != pc::HWND{} && pw::IsChild(Up, Top);
         Up = pw::GetParent(Top))
        Top = Up;
    return Top == Wnd || pw::IsChild(Top, Wnd);
}

namespace {
// The queue hands a WM_QUIT only to a look whose window and range take it in; the program's quit
// waits for the application's own window, so a removal of some window's messages never meets it.
bool QuitOutOfSight(pc::HWND Wnd, pc::UINT First, pc::UINT Last) {
    pc::MSG Quit;
    if (!pc::PeekMessage(Quit, pc::NullHWnd, pw::WM_QUIT, pw::WM_QUIT, pc::PM_NOREMOVE))
        return false;
    // First and Last both 0 mean every message. A range that leaves WM_QUIT out, such as the mouse
    // messages, can never take the quit in, so it counts as out of sight.
    const bool InRange = (First == 0 && Last == 0) || (First <= pw::WM_QUIT && pw::WM_QUIT <= Last);
    return !InRange || (Wnd != pc::NullHWnd && Quit.hwnd != Wnd);
}
} // namespace

bool KillMessages(pc::HWND Wnd, pc::UINT First, pc::UINT Last, bool KillAll) {
    bool Removed = false;
    pc::MSG Msg;
    // A quit out of the look's sight stops the removal before the next message: the program is
    // ending, and the quit stays where it is, with its exit code, for the loop that ends it.
    while (!QuitOutOfSight(Wnd, First, Last) &&
           pc::PeekMessage(Msg, Wnd, First, Last, pc::PM_REMOVE)) {
        // A quit inside the look's sight is put back with its parameters and the loop stops; it
        // does not count as a removed message.
        if (Msg.message == pw::WM_QUIT) {
            pc::PostMessage(Msg.hwnd, pw::WM_QUIT, Msg.wParam, Msg.lParam);
            break;
        }
        Removed = true;
        // Without KillAll at most one message is removed; the result is true if any message other
        // than a quit was taken out.
        if (!KillAll) break;
    }
    return Removed;
}

bool InternalCompareString(const std::string& A, const std::string& B, bool CaseSensitive) {
    if (CaseSensitive) return A == B;
    // The text is 8-bit: accented letters match their other case as the system's locale says.
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return pc::AnsiUpperChar(X) == pc::AnsiUpperChar(Y);
           });
}

pg::TPoint GetMouseCursorPos() {
    pg::TPoint P{};
    pw::GetCursorPos(&P);
    return P;
}

pf::TShiftState GetShiftStateFromKeyboard() {
    std::array<std::uint8_t, 256> State{};
    pw::GetKeyboardState(State.data());
    return pf::KeyboardStateToShiftState(State.data());
}

void AssignPersistent(platform::core::TPersistent& Dest,
                      const platform::core::TPersistent& Source) {
    Dest.Assign(&Source);
}

bool IsGetScrollBarInfoAvailable() {
    return pw::IsScrollBarInfoAvailable();
}

bool GetScrollBarInfoOfWindow(platform::core::HWND Wnd, std::int32_t ObjectId,
                              pw::SCROLLBARINFO& Info) {
    // GetScrollBarInfo needs cbSize set before the call.
    Info.cbSize = 60;
    return pw::GetScrollBarInfo(Wnd, ObjectId, &Info);
}

// ---- TcxContainerViewInfo ----

std::unique_ptr<TcxRegion> TcxContainerViewInfo::CreateUpdateRegion(const TcxContainerViewInfo&) {
    // Returns an empty region and does not look at the other view info.
    return std::make_unique<TcxRegion>();
}

// The three rectangles move together and keep their relative positions; the other fields are not
// touched.
void TcxContainerViewInfo::Offset(int DX, int DY) {
    pg::OffsetRect(ClientRect, DX, DY);
    pg::OffsetRect(Bounds, DX, DY);
    pg::OffsetRect(InnerRect, DX, DY);
}

void TcxContainerViewInfo::DrawBorder(TcxCanvas& Canvas, TRect R) {
    // A painter, cbsSingle and cbsThick all get a plain BorderColor frame BorderWidth wide. Flat
    // and 3D draw an edge and then a one-pixel ring inside it, two pixels in all, as
    // GetContainerBorderWidth says. None, ultra-flat and Office11 draw nothing here.
    if (Painter || BorderStyle == cbsSingle || BorderStyle == cbsThick) {
        Canvas.FrameRect(R, BorderColor, BorderWidth);
        return;
    }
    switch (BorderStyle) {
    case cbsFlat:
        Canvas.DrawEdge(R, true, true, Edges);
        pg::InflateRect(R, -1, -1);
        Canvas.FrameRect(R, pg::clBtnFace, 1);
        break;
    case cbs3D:
        Canvas.DrawEdge(R, true, true, Edges);
        pg::InflateRect(R, -1, -1);
        Canvas.DrawComplexFrame(R, pg::cl3DDkShadow, pg::cl3DLight, Edges, 1);
        break;
    default:
        break;
    }
}

void TcxContainerViewInfo::InternalPaint(TcxCanvas& Canvas) {
    // A native style with no border just fills Bounds.
    if (NativeStyle) {
        if (BorderStyle == cbsNone) {
            Canvas.FillRect(Bounds, BackgroundColor);
            return;
        }
        namespace tb = toolkit::base;
        // A theme that gives no content rectangle or border colour leaves the frame the
        // container measured and the colour it was given.
        TRect Content = ClientRect;
        tb::GetThemeBackgroundContentRect(
            tb::OpenTheme(static_cast<tb::TdxThemeClassKind>(ThemedObjectType)), Canvas.Handle(), 1,
            NativeState, &Bounds, &Content);
        Canvas.FillRect(Content, BackgroundColor);
        const bool Composition = IsCompositionEnabled();
        pg::COLORREF ThemeBorder = 0;
        // The border colour is taken from the list-box theme when desktop composition is on and
        // from the combo-box theme otherwise; BorderColor is used if the theme gives none.
        const TColor Border =
            tb::GetThemeColor(tb::OpenTheme(Composition ? tb::tcListBox : tb::tcComboBox),
                              Composition ? 3 : 1, 1, TMT_BORDERCOLOR, &ThemeBorder) == pg::S_OK
                ? static_cast<TColor>(ThemeBorder)
                : BorderColor;
        FillRectBetween(Canvas, Bounds, Content, Border);
        return;
    }
    // R grows from ClientRect by BorderWidth on the left and top always, but on the right and
    // bottom only where those edges exist, so the shadow follows the visible frame. Example:
    // ClientRect (2,2,98,18), BorderWidth 2, no right edge: the shadow is drawn around
    // (0,0,98,20), and the border around (0,0,100,20).
    TRect R = ClientRect;
    R.Left -= BorderWidth;
    R.Top -= BorderWidth;
    if (HasEdge(Edges, toolkit::base::bRight)) R.Right += BorderWidth;
    if (HasEdge(Edges, toolkit::base::bBottom)) R.Bottom += BorderWidth;
    if (Shadow) DrawContainerShadow(Canvas, R);
    // A missing side lies beyond the control, so that it is not seen.
    if (!HasEdge(Edges, toolkit::base::bRight)) R.Right += BorderWidth;
    if (!HasEdge(Edges, toolkit::base::bBottom)) R.Bottom += BorderWidth;
    DrawBorder(Canvas, R);
    // The background is filled last, over the client rectangle only, so it never covers the
    // border.
    Canvas.FillRect(ClientRect, BackgroundColor);
}

} // namespace toolkit::edit
