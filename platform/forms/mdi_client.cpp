/*
 * Runs the client window of a multiple-document form: it draws its own scroll bars in its frame,
 * scrolls the children with them and passes the MDI requests to a parent form. CalcChildScroll
 * decides which bars show from the children's extent and changes the frame through WM_NCCALCSIZE.
 * ScrollBar builds each bar afresh from the client area and the children, the client's own place
 * being position 0. A press on a bar starts a thumb drag held in drag_ or hands the arrow or track
 * to hold_; both end by sending WM_HSCROLL or WM_VSCROLL, which ScrollChildren turns into a move
 * of every child followed by a new CalcChildScroll.
 */
#include "platform/forms/mdi_client.h"

#include "platform/forms/forms.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/drawing.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <algorithm>

namespace platform::forms {

using namespace win;

namespace {

int BarSize() {
    return gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
}

TRect Joined(const TRect& a, const TRect& b) {
    TRect both;
    gdi::UnionRect(both, a, b);
    return both;
}

bool Shown(HWND wnd) {
    return (GetWindowLong(wnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The union of the shown children's rectangles in the client's coordinates; nothing for none.
// zoomed: whether one of them is maximised.
std::optional<TRect> ChildrenExtent(HWND client, bool& zoomed) {
    zoomed = false;
    std::optional<TRect> extent;
    for (HWND child : ChildWindows(client)) {
        if (!Shown(child)) continue;
        zoomed = zoomed || IsZoomed(child);
        TRect r;
        GetWindowRect(child, &r);
        TPoint corners[2] = {r.TopLeft(), r.BottomRight()};
        // The window rectangle is in screen coordinates; mapping from the desktop puts it in the
        // client's, where the client area starts at 0,0.
        MapWindowPoints(NullHWnd, client, corners, 2);
        r = {corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
        extent = extent ? Joined(*extent, r) : r;
    }
    return extent;
}

// The scroll code of a bar's arrow or track.
WPARAM ScrollCode(TScrollBarPart part) {
    // hold_ repeats this code for a held part; the thumb or no part gives SB_ENDSCROLL.
    switch (part) {
    case sbpLineUp:
        return SB_LINEUP;
    case sbpLineDown:
        return SB_LINEDOWN;
    case sbpPageUp:
        return SB_PAGEUP;
    case sbpPageDown:
        return SB_PAGEDOWN;
    default:
        return SB_ENDSCROLL;
    }
}

} // namespace

TMDIClient::TMDIClient(TComponent* owner)
    : TWinControl(owner),
      hold_({.Bar = [this](bool vertical) { return ScrollBar(vertical); },
             .FromScreen = [this](TPoint screen) { return WindowPoint(screen); },
             .Step =
                 [this](bool vertical, TScrollBarPart part) {
                     // Sent with lParam 0, which is how Dispatch tells the frame's own bars from a
                     // scroll bar control.
                     core::SendMessage(handle_, vertical ? WM_VSCROLL : WM_HSCROLL,
                                       ScrollCode(part), 0);
                 },
             .Repaint = [this] { PaintBars(); }}) {
    color_ = gdi::clAppWorkSpace;
}

void TMDIClient::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.className = "MDICLIENT";
    params.style |= WS_CLIPCHILDREN;
}

void TMDIClient::CreateWnd() {
    // Nothing is queued for a window made just now.
    calcPosted_ = false;
    horz_ = vert_ = false;
    drag_.reset();
}

void TMDIClient::Resize() {
    TWinControl::Resize();
    if (!HandleAllocated()) return;
    FitMaximized();
    CalcChildScroll();
}

TPoint TMDIClient::WindowPoint(TPoint screen) const {
    TRect window;
    GetWindowRect(handle_, &window);
    return {screen.X - window.Left, screen.Y - window.Top};
}

TFrameScrollBar TMDIClient::ScrollBar(bool vertical) const {
    // While this bar's thumb is dragged the bar stays as the press found it, only its position
    // following the pointer, so its range does not shift under the drag.
    if (drag_ && drag_->bar.Vertical == vertical) {
        TFrameScrollBar bar = drag_->bar;
        bar.Position = drag_->position;
        return bar;
    }
    TFrameScrollBar bar;
    bar.Vertical = vertical;
    if (!HandleAllocated()) return bar;
    TRect client;
    GetClientRect(handle_, &client);
    const TPoint origin = WindowPoint(ClientOrigin());
    const int width = client.Width(), height = client.Height();
    bar.Bounds =
        vertical
            ? TRect{origin.X + width, origin.Y, origin.X + width + BarSize(), origin.Y + height}
            : TRect{origin.X, origin.Y + height, origin.X + width, origin.Y + height + BarSize()};
    bool zoomed = false;
    // The range joins the client rectangle with the children's: a 400-wide client and a child from
    // x -100 to 250 give Min -100, Max 400 and Page 400, position 0 lying 100 past Min.
    TRect range = client;
    if (const auto children = ChildrenExtent(handle_, zoomed)) range = Joined(range, *children);
    bar.Min = vertical ? range.Top : range.Left;
    bar.Max = vertical ? range.Bottom : range.Right;
    bar.Page = vertical ? height : width;
    bar.Position = 0;
    bar.Pressed = hold_.Pressed(vertical);
    return bar;
}

void TMDIClient::ChildMoved() {
    // calcPosted_ stays set until CalcChildScroll runs, so any number of moves before then post
    // one message.
    if (calcPosted_ || !HandleAllocated()) return;
    calcPosted_ = true;
    core::PostMessage(handle_, WM_MDICALCCHILDSCROLL, 0, 0);
}

void TMDIClient::CalcChildScroll() {
    // Cleared first, so a child moved while this runs posts again. During a thumb drag the bars
    // stay as they are; the drag's SB_ENDSCROLL works them out afterwards.
    calcPosted_ = false;
    if (!HandleAllocated() || drag_) return;
    TRect client;
    GetClientRect(handle_, &client);
    const int size = BarSize();
    // Adding back the bars now shown gives the area with no bars at all.
    const int width = client.Width() + (vert_ ? size : 0);
    const int height = client.Height() + (horz_ ? size : 0);
    bool zoomed = false;
    const std::optional<TRect> children = ChildrenExtent(handle_, zoomed);
    bool horz = false, vert = false;
    if (children && !zoomed) {
        // A bar takes room from the other direction: a second look sees whether that needs the
        // other bar too.
        for (int pass = 0; pass < 2; ++pass) {
            // E.g. 400 by 300 with 17-pixel bars and children reaching x 390 and y 310: the first
            // pass finds only the vertical bar, the second sees 383 left across and adds the
            // horizontal one.
            const int w = width - (vert ? size : 0), h = height - (horz ? size : 0);
            horz = children->Left < 0 || children->Right > w;
            vert = children->Top < 0 || children->Bottom > h;
        }
    }
    if (horz != horz_ || vert != vert_) {
        horz_ = horz;
        vert_ = vert;
        // SWP_FRAMECHANGED makes the frame be recomputed through WM_NCCALCSIZE, which takes the
        // bars' room from the client area, so maximised children are refitted after it.
        SetWindowPos(handle_, NullHWnd, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        FitMaximized();
    }
    PaintBars();
}

void TMDIClient::FitMaximized() {
    // Once for each change of the client area: a child that keeps a size of its own is left
    // with it.
    const TRect client = ClientRect();
    for (HWND child : ChildWindows(handle_))
        if (IsZoomed(child))
            if (TControl* form = FindControl(child)) form->SetBoundsRect(client);
}

void TMDIClient::PaintBars() {
    if (HandleAllocated() && (horz_ || vert_))
        RedrawWindow(handle_, nullptr, gdi::NullObject, RDW_FRAME | RDW_INVALIDATE);
}

void TMDIClient::ScrollChildren(bool vertical, int code, int thumb) {
    if (code == static_cast<int>(SB_ENDSCROLL)) {
        CalcChildScroll();
        return;
    }
    const TFrameScrollBar bar = ScrollBar(vertical);
    const int line =
        gdi::GetSystemMetrics(vertical ? gdi::SM_CYICONSPACING : gdi::SM_CXICONSPACING) / 2;
    int position = bar.Position;
    switch (static_cast<WPARAM>(code)) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= bar.Page;
        break;
    case SB_PAGEDOWN:
        position += bar.Page;
        break;
    case SB_TOP:
        position = bar.Min;
        break;
    case SB_BOTTOM:
        position = bar.Max - bar.Page;
        break;
    case SB_THUMBPOSITION:
        position = thumb;
        break;
    default:
        // SB_THUMBTRACK: the children move where the thumb is let go.
        return;
    }
    bool zoomed = false;
    // The extent is read only to learn whether a child is maximised, which stops any scroll.
    ChildrenExtent(handle_, zoomed);
    // bar.Position is 0 outside a drag: with Min -100, Max 400 and Page 400 the position is held
    // to -100..0, so a line up of 38 gives -38 and moves the children 38 to the right, while a
    // page down clamps back to 0 and moves nothing.
    position = std::clamp(position, bar.Min, std::max(bar.Min, bar.Max - bar.Page));
    if (zoomed || position == bar.Position) return;
    const int dx = vertical ? 0 : bar.Position - position;
    const int dy = vertical ? bar.Position - position : 0;
    ScrollWindow(handle_, dx, dy, nullptr, nullptr);
    // The forms remember where a minimised or maximised child goes back to as well.
    for (HWND child : ChildWindows(handle_))
        if (auto* form = dynamic_cast<TCustomForm*>(FindControl(child));
            form && form->windowState_ != wsNormal)
            gdi::OffsetRect(form->normalBounds_, dx, dy);
    CalcChildScroll();
}

bool TMDIClient::NcLButtonDown(TMessage& message) {
    const bool vertical = message.WParam == static_cast<WPARAM>(HTVSCROLL);
    if (!vertical && message.WParam != static_cast<WPARAM>(HTHSCROLL)) return false;
    const TFrameScrollBar bar = ScrollBar(vertical);
    const TPoint p = WindowPoint(LParamToPoint(message.LParam));
    const TScrollBarPart part = bar.PartAt(p);
    if (part == sbpThumb) {
        const TRect thumb = bar.ThumbRect();
        // grab is the pointer's distance from the thumb's leading edge, kept so the thumb does not
        // jump to the pointer.
        drag_ = TThumbDrag{bar, vertical ? p.Y - thumb.Top : p.X - thumb.Left, bar.Position};
    } else if (part != sbpNone) {
        hold_.Press(handle_, vertical, part);
    } else {
        return true;
    }
    // The capture brings the rest of the press as client WM_MOUSEMOVE and WM_LBUTTONUP, which
    // Dispatch gives to TrackThumb and RepeatScroll. A press on a bar but on no part is swallowed
    // without it.
    SetCapture(handle_);
    return true;
}

bool TMDIClient::RepeatScroll(TMessage& message) {
    if (!hold_.Held()) return false;
    switch (message.Msg) {
    case WM_TIMER:
        return hold_.Tick(message.WParam);
    case WM_MOUSEMOVE:
        hold_.Move(ClientToScreen(LParamToPoint(message.LParam)));
        return true;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        const bool vertical = hold_.Vertical();
        // The hold ends before the capture goes, so a WM_CAPTURECHANGED coming from that release
        // finds nothing held.
        hold_.End();
        if (GetCapture() == handle_) ReleaseCapture();
        core::SendMessage(handle_, vertical ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL, 0);
        return true;
    }
    default:
        return false;
    }
}

bool TMDIClient::TrackThumb(TMessage& message) {
    if (!drag_) return false;
    // Losing the capture abandons the drag: no scroll message is sent and the children stay.
    if (message.Msg == WM_CAPTURECHANGED) {
        drag_.reset();
        PaintBars();
        return true;
    }
    const bool vertical = drag_->bar.Vertical;
    const TPoint p = WindowPoint(ClientToScreen(LParamToPoint(message.LParam)));
    // The pointer less grab is where the thumb's leading edge would be; the bar turns that into a
    // position.
    const int position = drag_->bar.PositionForThumb((vertical ? p.Y : p.X) - drag_->grab);
    const UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
    if (message.Msg == WM_MOUSEMOVE) {
        if (position != drag_->position) {
            drag_->position = position;
            PaintBars();
            // ScrollChildren moves nothing for SB_THUMBTRACK; the message lets others follow the
            // drag.
            core::SendMessage(handle_, msg, MAKEWPARAM(static_cast<int>(SB_THUMBTRACK), position),
                              0);
        }
        return true;
    }
    // The drag is cleared before the capture goes, so a WM_CAPTURECHANGED from that release is not
    // taken for an abandoned drag. The position travels in the high word and is read back as a
    // signed 16-bit value.
    drag_.reset();
    if (GetCapture() == handle_) ReleaseCapture();
    core::SendMessage(handle_, msg, MAKEWPARAM(static_cast<int>(SB_THUMBPOSITION), position), 0);
    core::SendMessage(handle_, msg, SB_ENDSCROLL, 0);
    return true;
}

void TMDIClient::Dispatch(TMessage& message) {
    auto* form = dynamic_cast<TCustomForm*>(Parent());
    auto childOf = [](WPARAM wnd) {
        return dynamic_cast<TCustomForm*>(FindControl(static_cast<HWND>(wnd)));
    };
    switch (message.Msg) {
    case WM_NCCALCSIZE: {
        DefaultHandler(message);
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam);
        // After the default frame, each shown bar takes its thickness from the client area's right
        // or bottom edge.
        if (vert_) params->rgrc[0].Right -= BarSize();
        if (horz_) params->rgrc[0].Bottom -= BarSize();
        return;
    }
    case WM_NCPAINT: {
        DefaultHandler(message);
        if (!horz_ && !vert_) return;
        gdi::HDC dc = GetWindowDC(handle_);
        if (vert_) ScrollBar(true).Paint(dc);
        if (horz_) ScrollBar(false).Paint(dc);
        if (horz_ && vert_) {
            // The corner between the two bars.
            const TRect v = ScrollBar(true).Bounds, h = ScrollBar(false).Bounds;
            TRect corner{v.Left, h.Top, v.Right, h.Bottom};
            gdi::FillRect(dc, &corner, gdi::GetSysColorBrush(gdi::COLOR_BTNFACE));
        }
        ReleaseDC(handle_, dc);
        return;
    }
    case WM_NCHITTEST: {
        DefaultHandler(message);
        const TPoint p = WindowPoint(LParamToPoint(message.LParam));
        if (vert_ && ScrollBar(true).PartAt(p) != sbpNone)
            message.Result = HTVSCROLL;
        else if (horz_ && ScrollBar(false).PartAt(p) != sbpNone)
            message.Result = HTHSCROLL;
        return;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (NcLButtonDown(message)) return;
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (TrackThumb(message) || RepeatScroll(message)) return;
        break;
    case WM_TIMER:
        if (RepeatScroll(message)) return;
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A nonzero lParam names a scroll bar control; the frame's own bars and hold_'s steps send
        // 0.
        if (message.LParam != 0) break;
        ScrollChildren(message.Msg == WM_VSCROLL, LOWORD(message.WParam),
                       static_cast<std::int16_t>(HIWORD(message.WParam)));
        return;
    case WM_MDICALCCHILDSCROLL:
        CalcChildScroll();
        return;
    default:
        break;
    }
    // The MDI requests are carried out by the parent form, only when it is a TCustomForm; anything
    // else goes to TWinControl.
    if (form) switch (message.Msg) {
        case WM_MDIGETACTIVE: {
            TCustomForm* active = form->ActiveMDIChild();
            // lParam, when given, points to a BOOL that receives whether the active child is
            // maximised; the result is its handle, or 0 with none.
            if (message.LParam)
                *reinterpret_cast<BOOL*>(message.LParam) =
                    active && active->WindowState() == wsMaximized;
            message.Result = active ? static_cast<LRESULT>(active->Handle()) : 0;
            return;
        }
        case WM_MDIMAXIMIZE:
            // wParam is the child's handle; one that names no form is ignored.
            if (TCustomForm* child = childOf(message.WParam)) child->SetWindowState(wsMaximized);
            return;
        case WM_MDIRESTORE:
            if (TCustomForm* child = childOf(message.WParam)) child->SetWindowState(wsNormal);
            return;
        case WM_MDINEXT:
            if (message.LParam)
                form->Previous();
            else
                form->Next();
            return;
        case WM_MDICASCADE:
            form->Cascade();
            return;
        case WM_MDITILE:
            form->Tile();
            return;
        case WM_MDIICONARRANGE:
            form->ArrangeIcons();
            return;
        default:
            break;
        }
    TWinControl::Dispatch(message);
}

} // namespace platform::forms
