/*
 * Lays out, paints and sizes an editor's drop-down popup: a frame with an optional shadow, a
 * system panel holding a size grip and a close button, and a client area for child controls. The
 * window copies its properties into the view info in CalculateViewInfo, and Calculate turns the
 * bounds into the frame, panel, grip, close-button and client rectangles that painting,
 * hit-testing and child alignment all read. CalculatePosition puts the grip in the corner farthest
 * from the editor, which moves the panel, so it recalculates and realigns. Sizing is a drag under
 * mouse capture: MouseDown records the moving edges and grab offset, MouseMove tracks a separate
 * size frame, and MouseUp applies the rectangle. Close-ups go through the owning editor when it
 * implements the popup owner interface.
 */
#include "toolkit/edit/cx_custom_edit_popup_window.h"

#include "toolkit/edit/desktop_composition.h"

#include "toolkit/base/cx_controls_routines.h"
#include "toolkit/base/cx_geometry.h"
#include "toolkit/base/cx_lf_painter.h"
#include "toolkit/base/look_and_feel_painter_lookup.h"

#include "platform/gdi/blit.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/frame_controls.h"
#include "platform/win/input_state.h"
#include "platform/win/window.h"

#include <algorithm>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
namespace tb = toolkit::base;

namespace {

// Width of the drop shadow, taken off the right and bottom of the bounds.
constexpr int ShadowWidth = 3;
// Both tables are indexed by border style and apply only to styles drawn neither natively nor by a
// painter.
constexpr int BorderWidths[] = {0, 2, 2, 1};
constexpr int FrameWidths[] = {0, 1, 4, 2};
// Cursor for each sizing direction, indexed as 3*DX+DY+4 with DX and DY in -1..1: no direction
// gives index 4, the default cursor, and DX=1, DY=0 gives index 7, the west-east cursor.
constexpr pf::TCursor SizingCursors[] = {pf::crSizeNWSE, pf::crSizeWE,  pf::crSizeNESW,
                                         pf::crSizeNS,   pf::crDefault, pf::crSizeNS,
                                         pf::crSizeNESW, pf::crSizeWE,  pf::crSizeNWSE};

bool GripOnLeft(TcxEditPopupGripCorner C) {
    return C == gcTopLeft || C == gcBottomLeft;
}
bool GripOnTop(TcxEditPopupGripCorner C) {
    return C == gcTopLeft || C == gcTopRight;
}

// Serves both as the system panel's height and as the width of the sizing band along the edges.
int SysPanelMetric() {
    return std::max(pg::GetSystemMetrics(pg::SM_CYHSCROLL), pg::GetSystemMetrics(pg::SM_CYSIZE));
}

} // namespace

// ---- view info ----

int TcxCustomEditPopupWindowViewInfo::GetBorderWidth() const {
    if (BorderStyle == epbsDefault) return 0;
    if (NativeStyle || Painter) return 2;
    return BorderWidths[BorderStyle];
}

// FCustomBorderWidth is -1 until a custom draw handler has handled a paint, so before that the
// style's width is used. With ClientEdge the border width is added: a native style gives 1 + 2 =
// 3.
int TcxCustomEditPopupWindowViewInfo::GetFrameWidth() {
    int W = 0;
    const bool Handled = OnCustomDrawBorder && FCustomBorderWidth >= 0;
    if (Handled) W = FCustomBorderWidth;
    if (!Handled) W = NativeStyle || Painter ? 1 : FrameWidths[BorderStyle];
    if (ClientEdge) W += GetBorderWidth();
    return W;
}

// How far the client area lies in from each side of the window: the frame all round, the shadow at
// right and bottom, and the system panel on the grip's side. GetMinSize adds these and
// GetMaxClientSize subtracts them.
TRect TcxCustomEditPopupWindowViewInfo::GetClientExtents() {
    const int F = GetFrameWidth();
    TRect E{F, F, F, F};
    if (Shadow) {
        E.Right += ShadowWidth;
        E.Bottom += ShadowWidth;
    }
    if (HasSysPanel()) {
        // The extra pixel is the separator row between panel and client area; other styles draw
        // the separator in the panel's own edge row.
        const int H =
            SysPanelHeight + (NativeStyle || Painter || BorderStyle == epbsSingle ? 1 : 0);
        if (GripOnTop(GripCorner))
            E.Top += H;
        else
            E.Bottom += H;
    }
    return E;
}

// Recomputes every rectangle from Bounds and the style fields, so those must be set first, as
// CalculateViewInfo does.
void TcxCustomEditPopupWindowViewInfo::Calculate() {
    SysPanelHeight = SysPanelMetric();
    SizingRegionWidth = SysPanelMetric();
    BorderWidth = GetBorderWidth();
    FrameRect = Bounds;
    if (Shadow) {
        FrameRect.Right -= ShadowWidth;
        FrameRect.Bottom -= ShadowWidth;
    }
    const int F = GetFrameWidth();
    TRect Inside{FrameRect.Left + F, FrameRect.Top + F, FrameRect.Right - F, FrameRect.Bottom - F};
    PanelRect = {};
    ClientRect = Inside;
    if (HasSysPanel()) {
        const int H =
            SysPanelHeight + (NativeStyle || Painter || BorderStyle == epbsSingle ? 1 : 0);
        if (GripOnTop(GripCorner)) {
            PanelRect = {Inside.Left, Inside.Top, Inside.Right, Inside.Top + SysPanelHeight};
            ClientRect.Top += H;
        } else {
            PanelRect = {Inside.Left, Inside.Bottom - SysPanelHeight, Inside.Right, Inside.Bottom};
            ClientRect.Bottom -= H;
        }
    }
    InnerRect = ClientRect;
    GripRect = {};
    if (Sizeable) {
        // The grip is a square two pixels narrower than the panel, set 2 pixels in from the grip
        // corner of the area inside the frame; a 17-pixel panel gives a 15-pixel grip.
        const int S = std::max(SysPanelHeight - 2, 0);
        const int L = GripOnLeft(GripCorner) ? Inside.Left + 2 : Inside.Right - 2 - S;
        const int T = GripOnTop(GripCorner) ? Inside.Top + 2 : Inside.Bottom - 2 - S;
        GripRect = {L, T, L + S, T + S};
    }
    CloseButtonRect = {};
    if (CloseButton && HasSysPanel()) {
        // A 17-pixel panel gives a 13-pixel button.
        const int S = std::max(SysPanelHeight - 4, 0);
        // On the side away from the grip, 3 pixels in; 2 pixels from the panel's outer edge.
        const int L = GripOnLeft(GripCorner) ? PanelRect.Right - 3 - S : PanelRect.Left + 3;
        const int T = GripOnTop(GripCorner) ? PanelRect.Top + 2 : PanelRect.Bottom - 2 - S;
        CloseButtonRect = {L, T, L + S, T + S};
    }
}

void TcxCustomEditPopupWindowViewInfo::DrawBorder(TcxCanvas& Canvas, TRect R) {
    // The handler gets a width and a handled flag; the width it reports when handled becomes the
    // frame width for later layouts, and an unhandled paint sets -1 so the style's width returns.
    if (OnCustomDrawBorder) {
        int W = 0;
        bool Handled = false;
        OnCustomDrawBorder(nullptr, Canvas, R, W, Handled);
        FCustomBorderWidth = Handled ? W : -1;
        if (Handled) return;
    }
    if (Painter) {
        Canvas.FrameRect(R, Painter->DefaultEditorBorderColor());
        return;
    }
    // Without the desktop's themes a native-styled popup looks as a single-framed one.
    const TcxEditPopupBorderStyle Style = NativeStyle ? epbsSingle : BorderStyle;
    switch (Style) {
    case epbsSingle:
        Canvas.FrameRect(R, pg::clBtnText);
        break;
    // Each layer is drawn one pixel further in than the last.
    case epbsFrame3D:
        Canvas.DrawEdge(R, false, true);
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        Canvas.DrawEdge(R, false, false);
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        Canvas.FrameRect(R, ClientEdge ? pg::clInactiveBorder : pg::clBtnFace);
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        if (ClientEdge) {
            Canvas.DrawEdge(R, true, true);
            R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
            Canvas.DrawEdge(R, true, false);
        } else {
            Canvas.FrameRect(R, pg::clBtnFace);
        }
        break;
    case epbsFlat:
        Canvas.DrawComplexFrame(R, pg::clBtnShadow, pg::clBtnShadow);
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        Canvas.FrameRect(R, pg::clBtnFace);
        break;
    case epbsDefault:
        break;
    }
}

void TcxCustomEditPopupWindowViewInfo::DrawSizeGrip(TcxCanvas& Canvas) {
    if (tb::cxRectIsEmpty(GripRect)) return;
    const int W = GripRect.Width();
    const int H = GripRect.Height();
    // The system grip points its ridges into the bottom-right corner: drawn aside, then copied
    // mirrored so that they point into the grip's corner.
    const pg::HDC Memory = pg::CreateCompatibleDC(Canvas.Handle());
    const pg::HBITMAP Bitmap = pg::CreateCompatibleBitmap(Canvas.Handle(), W, H);
    const pg::HGDIOBJ Old = pg::SelectObject(Memory, Bitmap);
    TRect R{0, 0, W, H};
    pg::DrawFrameControl(Memory, &R, pg::DFC_SCROLL, pg::DFCS_SCROLLSIZEGRIP);
    const bool MirrorX = GripOnLeft(GripCorner);
    const bool MirrorY = GripOnTop(GripCorner);
    // A negative destination width or height flips the copy; the origin then starts at the grip's
    // last pixel column or row so the flipped image still lands inside GripRect.
    pg::StretchBlt(Canvas.Handle(), MirrorX ? GripRect.Right - 1 : GripRect.Left,
                   MirrorY ? GripRect.Bottom - 1 : GripRect.Top, MirrorX ? -W : W, MirrorY ? -H : H,
                   Memory, 0, 0, W, H, pg::SRCCOPY);
    // The old object goes back into the memory DC before the bitmap and DC are deleted, since a
    // bitmap still selected into a DC should not be deleted.
    pg::SelectObject(Memory, Old);
    pg::DeleteObject(Bitmap);
    pg::DeleteDC(Memory);
}

void TcxCustomEditPopupWindowViewInfo::DrawCloseButton(TcxCanvas& Canvas) {
    if (tb::cxRectIsEmpty(CloseButtonRect)) return;
    const auto& Lookup = tb::cxLookAndFeelPainterLookup();
    const tb::TcxLookAndFeelPainterClass P =
        Painter ? Painter
                : (Lookup.PainterByKind ? Lookup.PainterByKind(LookAndFeelKind) : nullptr);
    // States 0 and 1 draw normal, 2 hot and 3 pressed; the window keeps 1 while idle, 2 while
    // hovered and 3 while held, and values outside 0..3 are clamped.
    const tb::TcxButtonState States[] = {tb::cxbsNormal, tb::cxbsNormal, tb::cxbsHot,
                                         tb::cxbsPressed};
    if (P) {
        P->DrawPanelCloseButton(Canvas, CloseButtonRect,
                                States[std::clamp(CloseButtonState, 0, 3)]);
        return;
    }
    // No painters installed: a raised face and a cross.
    Canvas.FillRect(CloseButtonRect, pg::clBtnFace);
    // The second argument is true only while the button is held.
    Canvas.DrawEdge(CloseButtonRect, CloseButtonState == 3, true);
    const TRect& B = CloseButtonRect;
    Canvas.SetBrushColor(pg::clBtnText);
    // Two diagonals of one-pixel squares with a 3-pixel margin; a 13-pixel button gets pixels 3
    // through 9 on each diagonal.
    for (int I = 3; I < B.Width() - 3; ++I) {
        Canvas.FillRect({B.Left + I, B.Top + I, B.Left + I + 1, B.Top + I + 1}, pg::clBtnText);
        Canvas.FillRect({B.Right - 1 - I, B.Top + I, B.Right - I, B.Top + I + 1}, pg::clBtnText);
    }
}

void TcxCustomEditPopupWindowViewInfo::InternalPaint(TcxCanvas& Canvas) {
    if (Shadow) DrawContainerShadow(Canvas, FrameRect);
    // The custom border tells its width as it paints: the parts inside it go by that width.
    const int Was = GetFrameWidth();
    DrawBorder(Canvas, FrameRect);
    // Recalculates only when the custom border reported a new width, so panel, grip and client
    // rectangles follow it.
    if (GetFrameWidth() != Was) Calculate();
    const int F = GetFrameWidth();
    const TRect Inside{FrameRect.Left + F, FrameRect.Top + F, FrameRect.Right - F,
                       FrameRect.Bottom - F};
    if (HasSysPanel()) {
        Canvas.FillRect(PanelRect, pg::clBtnFace);
        // The separator between the panel and the client area: in the pixel kept for it where
        // there is one, else in the panel's own edge row, where the client's fill cannot cover it.
        const bool Top = GripOnTop(GripCorner);
        // Room is true when the layout reserved a pixel row between panel and client area.
        const bool Room =
            Top ? ClientRect.Top > PanelRect.Bottom : ClientRect.Bottom < PanelRect.Top;
        const int Y = Top ? (Room ? PanelRect.Bottom : PanelRect.Bottom - 1)
                          : (Room ? PanelRect.Top - 1 : PanelRect.Top);
        Canvas.FillRect({Inside.Left, Y, Inside.Right, Y + 1}, pg::clBtnShadow);
        DrawCloseButton(Canvas);
    }
    if (Sizeable) DrawSizeGrip(Canvas);
    // The client area is filled last, which is why the separator must lie outside ClientRect.
    Canvas.FillRect(ClientRect, pg::clBtnFace);
}

// ---- window ----

TcxCustomEditPopupWindow::TcxCustomEditPopupWindow(TcxCustomEdit* AOwnerControl)
    : TcxCustomPopupWindow(AOwnerControl) {
    // 1 is the idle close-button state.
    EditViewInfo().CloseButtonState = 1;
}

TcxCustomEditPopupWindow::~TcxCustomEditPopupWindow() {
    // The size frame is its own window and goes with the popup.
    FSizeFrame.reset();
}

TcxContainerViewInfoClass TcxCustomEditPopupWindow::GetViewInfoClass() {
    return [] { return std::make_unique<TcxCustomEditPopupWindowViewInfo>(); };
}

TcxCustomEditPopupWindowViewInfo& TcxCustomEditPopupWindow::EditViewInfo() {
    // The cast holds because GetViewInfoClass creates this view info type.
    return static_cast<TcxCustomEditPopupWindowViewInfo&>(ViewInfo());
}

void TcxCustomEditPopupWindow::KeyDown(WORD& Key, TShiftState Shift) {
    TcxCustomPopupWindow::KeyDown(Key, Shift);
    // Escape reaches the owner only after the base class had the key, without Alt and while the
    // popup is shown; the owner closes it as cancelled and the key is consumed.
    if (Key != pw::VK_ESCAPE || (Shift & platform::forms::ssAlt) || !IsVisible()) return;
    if (IcxEditPopupWindowOwner* Owner = Edit()) {
        Owner->PopupCloseUp(CloseReasonCancel);
        Key = 0;
    }
}

IcxEditPopupWindowOwner* TcxCustomEditPopupWindow::Edit() const {
    // Null when the owner control does not implement the popup owner interface; callers then close
    // the popup themselves or skip the notice.
    return dynamic_cast<IcxEditPopupWindowOwner*>(OwnerControl());
}

void TcxCustomEditPopupWindow::CalculateViewInfo() {
    // Must run before any view-info rectangle is read, since the window's properties may have
    // changed since the last layout.
    TcxCustomEditPopupWindowViewInfo& V = EditViewInfo();
    V.BorderStyle = BorderStyle;
    V.ClientEdge = ClientEdge;
    V.CloseButton = CloseButton;
    V.NativeStyle = NativeStyle;
    V.Shadow = Shadow;
    V.Sizeable = Sizeable;
    V.SysPanelStyle = SysPanelStyle;
    // The style's look-and-feel follows the editor's popup look-and-feel.
    V.LookAndFeelKind = Style().LookAndFeel().GetKind();
    V.Painter = Style().LookAndFeel().SkinPainter();
    // Bounds start at 0, so every view-info rectangle is in client coordinates.
    V.Bounds = {0, 0, Width(), Height()};
    V.Calculate();
}

void TcxCustomEditPopupWindow::StyleChanged() {
    if (HandleAllocated()) Invalidate();
}

void TcxCustomEditPopupWindow::AdjustClientRect(TRect& Rect) {
    // Aligned children fill the client area inside the frame and the system panel.
    Rect = GetClientBounds();
}

TRect TcxCustomEditPopupWindow::GetClientBounds() {
    CalculateViewInfo();
    return EditViewInfo().ClientRect;
}

// The extents, plus room for the grip, the close button when shown and 10 pixels when sizeable
// with a panel; a 17-pixel panel with a close button adds 13 + 15 + 10 = 38 pixels of width.
TSize TcxCustomEditPopupWindow::GetMinSize() {
    CalculateViewInfo();
    TcxCustomEditPopupWindowViewInfo& V = EditViewInfo();
    const TRect E = V.GetClientExtents();
    TSize S{E.Left + E.Right, E.Top + E.Bottom};
    if (Sizeable && V.HasSysPanel()) {
        const int Panel = std::max(V.SysPanelHeight - 4, 0) + std::max(V.SysPanelHeight - 2, 0);
        S.cx += (CloseButton ? Panel : std::max(V.SysPanelHeight - 2, 0)) + 10;
    }
    return S;
}

void TcxCustomEditPopupWindow::CalculateSize() {
    // The grip starts at bottom right; CalculatePosition moves it once the popup's place beside
    // the editor is known.
    EditViewInfo().GripCorner = gcBottomRight;
    if (IcxEditPopupWindowOwner* E = Edit()) {
        OwnerBounds = E->GetPopupOwnerBounds();
        OwnerParent = OwnerControl()->Parent();
    }
    CalculateViewInfo();
    const TRect Extents = EditViewInfo().GetClientExtents();
    const TSize Min = GetMinSize();
    const TSize Client = GetClientPreferredSize();
    // Auto size wraps the client's preferred size in the extents; otherwise the preferred width is
    // used, or the editor's own width when that is 0.
    int W = AutoSize ? Client.cx + Extents.Left + Extents.Right
                     : (PreferredWidth != 0 ? PreferredWidth : OwnerBounds.Width());
    if (Sizeable) W = std::max(W, MinWidth);
    W = std::max(W, Min.cx);
    int H = AutoSize ? Client.cy + Extents.Top + Extents.Bottom
                     : (PreferredHeight != 0 ? PreferredHeight : std::max(MinHeight, Min.cy));
    if (Sizeable) H = std::max(H, MinHeight);
    // The minimums win over any preferred or auto size.
    H = std::max(H, Min.cy);
    SetBounds(Left(), Top(), W, H);
}

TPoint TcxCustomEditPopupWindow::CalculatePosition() {
    TPoint P = TcxCustomPopupWindow::CalculatePosition();
    const TRect O = GetOwnerScreenBounds();
    const TRect Work = tb::cxGetWorkAreaFromPoint(P);
    const TRect R{P.X, P.Y, P.X + Width(), P.Y + Height()};
    // The popup runs left of the editor when, aligned right, its right edge matches the editor's
    // with work area to spare on the left, when it lies wholly left of the editor, or when the
    // work area's right edge pushed it back over the editor.
    const bool ExtendsLeft =
        (AlignHorz == tb::phaRight && R.Right == O.Right && R.Left > Work.Left) ||
        R.Right == O.Left || (R.Right == Work.Right && R.Left < O.Right);
    // Likewise it counts as above the editor when bottom-aligned beside it, wholly above it, or
    // pushed up by the work area's bottom.
    const bool Above = (AlignVert == tb::pvaBottom && Direction == tb::psHorizontal &&
                        R.Bottom == O.Bottom && R.Top > Work.Top) ||
                       R.Bottom == O.Top || (R.Bottom == Work.Bottom && R.Top < O.Bottom);
    // The grip goes into the corner farthest from the editor.
    TcxEditPopupGripCorner Corner;
    if (Above)
        Corner = ExtendsLeft ? gcTopLeft : gcTopRight;
    else
        Corner = ExtendsLeft ? gcBottomLeft : gcBottomRight;
    // The shadow lies at the bottom, between a popup above and the editor; moving down by its
    // width puts the frame against the editor.
    if (Above && Shadow) P.Y += ShadowWidth;
    // A new corner moves the panel and grip, so the layout and the children must follow.
    if (Corner != EditViewInfo().GripCorner) {
        EditViewInfo().GripCorner = Corner;
        CalculateViewInfo();
        AlignControls();
    }
    return P;
}

TSize TcxCustomEditPopupWindow::GetMaxClientSize() {
    const TRect O = GetOwnerScreenBounds();
    const TRect Work = tb::cxGetWorkAreaFromPoint({O.Left, O.Top});
    const TRect E = EditViewInfo().GetClientExtents();
    TSize S;
    // Vertical popups get the full work-area width and the taller of the spaces below and above
    // the editor, with the shadow allowed to overlap the editor; horizontal ones get the wider of
    // the spaces right and left, plus 1.
    if (Direction == tb::psVertical) {
        S.cx = Work.Width();
        S.cy = std::max(Work.Bottom - O.Bottom, O.Top - Work.Top) + (Shadow ? ShadowWidth : 0);
    } else {
        S.cx = std::max(Work.Right - O.Right, O.Left - Work.Left) + 1;
        S.cy = Work.Height();
    }
    return {S.cx - E.Left - E.Right, S.cy - E.Top - E.Bottom};
}

bool TcxCustomEditPopupWindow::CanResize(int& NewWidth, int& NewHeight) {
    // Refuses while not sizeable or while layout is locked; otherwise raises the requested size to
    // both sets of minimums, changing the caller's values.
    if (!Sizeable || IsLayoutLocked) return false;
    const TSize Min = GetMinSize();
    NewWidth = std::max({NewWidth, MinWidth, Min.cx});
    NewHeight = std::max({NewHeight, MinHeight, Min.cy});
    return true;
}

bool TcxCustomEditPopupWindow::GetSizingDirection(TPoint P, int& DX, int& DY) {
    DX = DY = 0;
    // Only points inside the window can size it.
    if (!Sizeable || P.X < 0 || P.Y < 0 || P.X >= Width() || P.Y >= Height()) return false;
    const TcxCustomEditPopupWindowViewInfo& V = EditViewInfo();
    const TcxEditPopupGripCorner C = V.GripCorner;
    // The grip sizes toward both sides of its corner at once.
    if (pg::PtInRect(V.GripRect, P)) {
        DX = GripOnLeft(C) ? -1 : 1;
        DY = GripOnTop(C) ? -1 : 1;
        return true;
    }
    if (pg::PtInRect(V.ClientRect, P)) return false;
    const int W = V.SizingRegionWidth;
    // Only the two edges on the grip's sides size: a band of SizingRegionWidth measured from 0 on
    // the left or top, or back from the frame's right or bottom, which leaves the shadow out.
    if (GripOnLeft(C) ? P.X < W : P.X >= V.FrameRect.Right - W) DX = GripOnLeft(C) ? -1 : 1;
    if (GripOnTop(C) ? P.Y < W : P.Y >= V.FrameRect.Bottom - W) DY = GripOnTop(C) ? -1 : 1;
    return DX != 0 || DY != 0;
}

void TcxCustomEditPopupWindow::SetCloseButtonState(int Value) {
    // Repaints only when the state really changes.
    if (EditViewInfo().CloseButtonState == Value) return;
    EditViewInfo().CloseButtonState = Value;
    Invalidate();
}

void TcxCustomEditPopupWindow::MouseDown(pf::TMouseButton Button, TShiftState Shift, int X, int Y) {
    TcxCustomPopupWindow::MouseDown(Button, Shift, X, Y);
    if (Button != pf::mbLeft) return;
    // A press on the close button only holds it pressed; MouseUp decides whether it was a click.
    if (pg::PtInRect(EditViewInfo().CloseButtonRect, {X, Y})) {
        SetCloseButtonState(3);
        return;
    }
    int DX = 0, DY = 0;
    if (!GetSizingDirection({X, Y}, DX, DY)) return;
    FDX = DX;
    FDY = DY;
    const TPoint Screen = ClientToScreen({X, Y});
    const TRect B = BoundsRect();
    // The gap between pointer and moving edges, kept during the drag: a right edge at 500 pressed
    // at 497 gives 3, and the pointer at 520 then puts the edge at 517.
    FCapturePointOffset = {Screen.X - (DX < 0 ? B.Left : B.Right),
                           Screen.Y - (DY < 0 ? B.Top : B.Bottom)};
    FSizingRect = B;
    FSizingState = true;
    // Capture keeps moves and the release coming while the pointer is outside the popup.
    pw::SetCapture(Handle());
    SetCursor(SizingCursors[3 * DX + DY + 4]);
    // The frame, at least 2 pixels thick, shows the new bounds while the window itself keeps its
    // size until release.
    FSizeFrame = std::make_unique<tb::TcxSizeFrame>(std::max(EditViewInfo().GetBorderWidth(), 2));
    FSizeFrame->DrawSizeFrame(B);
    FSizeFrame->Show();
}

void TcxCustomEditPopupWindow::MouseMove(TShiftState Shift, int X, int Y) {
    TcxCustomPopupWindow::MouseMove(Shift, X, Y);
    if (!FSizingState) {
        // Leaving the button resets it to 1 and entering from idle without the left button makes
        // it hot; a held button dragged off drops to 1 and is not pressed again on return, so its
        // release is no click.
        const bool OnClose = pg::PtInRect(EditViewInfo().CloseButtonRect, {X, Y});
        const int State = EditViewInfo().CloseButtonState;
        if (!OnClose && State != 1)
            SetCloseButtonState(1);
        else if (OnClose && State == 1 && !(Shift & pf::ssLeft))
            SetCloseButtonState(2);
        int DX = 0, DY = 0;
        GetSizingDirection({X, Y}, DX, DY);
        SetCursor(SizingCursors[3 * DX + DY + 4]);
        return;
    }
    const TPoint Screen = ClientToScreen({X, Y});
    const TRect B = BoundsRect();
    TRect R = FSizingRect;
    int W = B.Width();
    int H = B.Height();
    // The size comes from the pointer's screen position less the grab offset, measured against the
    // window bounds, which stay put during the drag.
    if (FDX > 0) W = Screen.X - FCapturePointOffset.X - B.Left;
    if (FDX < 0) W = B.Right - (Screen.X - FCapturePointOffset.X);
    if (FDY > 0) H = Screen.Y - FCapturePointOffset.Y - B.Top;
    if (FDY < 0) H = B.Bottom - (Screen.Y - FCapturePointOffset.Y);
    if (!CanResize(W, H)) return;
    // The corner away from the grip stays.
    R = FDX < 0 ? TRect{B.Right - W, 0, B.Right, 0} : TRect{B.Left, 0, B.Left + W, 0};
    if (FDY < 0) {
        R.Top = B.Bottom - H;
        R.Bottom = B.Bottom;
    } else {
        R.Top = B.Top;
        R.Bottom = B.Top + H;
    }
    // The moving edge may not leave the editor's span behind; the anchored edge stays even where
    // it lies against the editor (a popup beside it), so the popup never jumps onto the editor.
    const TRect O = GetOwnerScreenBounds();
    if (FDX > 0 && R.Right <= O.Left) R.Right = O.Left + 1;
    if (FDX < 0 && R.Left >= O.Right) R.Left = O.Right - 1;
    const TRect Work = tb::cxGetWorkAreaFromPoint(Screen);
    // Clipped to the work area of the monitor under the pointer.
    R = {std::max(R.Left, Work.Left), std::max(R.Top, Work.Top), std::min(R.Right, Work.Right),
         std::min(R.Bottom, Work.Bottom)};
    // The owner is told and the frame redrawn only when the rectangle changed.
    if (R == FSizingRect) return;
    FSizingRect = R;
    if (IcxEditPopupWindowOwner* E = Edit()) E->PopupWindowSized();
    if (FSizeFrame) FSizeFrame->DrawSizeFrame(R);
}

void TcxCustomEditPopupWindow::MouseUp(pf::TMouseButton Button, TShiftState Shift, int X, int Y) {
    TcxCustomPopupWindow::MouseUp(Button, Shift, X, Y);
    // The release applies the tracked rectangle, then re-lays out and realigns the children.
    if (FSizingState) {
        pw::ReleaseCapture();
        EndSizing();
        SetBounds(FSizingRect.Left, FSizingRect.Top, FSizingRect.Width(), FSizingRect.Height());
        CalculateViewInfo();
        AlignControls();
        Invalidate();
        return;
    }
    // Only a release after a press on the close button can be its click.
    if (EditViewInfo().CloseButtonState != 3) return;
    if (pg::PtInRect(EditViewInfo().CloseButtonRect, {X, Y})) {
        // A click closes through the editor with no reason, or closes the popup directly without
        // one; the button is left hot because the pointer is still over it.
        if (IcxEditPopupWindowOwner* E = Edit())
            E->PopupCloseUp(CloseReasonNone);
        else
            CloseUp();
        SetCloseButtonState(2);
    } else {
        SetCloseButtonState(1);
    }
}

void TcxCustomEditPopupWindow::EndSizing() {
    FSizingState = false;
    FSizeFrame.reset();
    SetCursor(pf::crDefault);
}

void TcxCustomEditPopupWindow::Resize() {
    TcxCustomPopupWindow::Resize();
    CalculateViewInfo();
    // The shadow region is rebuilt from the new frame rectangle after each resize.
    if (HandleAllocated())
        SetWindowShadowRegion(Handle(), EditViewInfo().FrameRect, !Shadow, TRect{}, Shadow);
}

void TcxCustomEditPopupWindow::Paint() {
    CalculateViewInfo();
    // Saved before painting because a custom border may report a different width while it paints.
    const TRect Client = EditViewInfo().ClientRect;
    ViewInfo().Paint(Canvas());
    // A custom border of another width moves the client area, and the children with it.
    if (EditViewInfo().ClientRect != Client) AlignControls();
}

void TcxCustomEditPopupWindow::CreateParams(TCreateParams& Params) {
    TcxCustomPopupWindow::CreateParams(Params);
    if (NativeStyle && IsCompositionEnabled()) Params.classStyle |= 0x20000;
}

void TcxCustomEditPopupWindow::CloseUpByModalResult() {
    IcxEditPopupWindowOwner* E = Edit();
    if (!E) {
        CloseUp();
        return;
    }
    // OK accepts, Cancel cancels, and any other result closes with no reason.
    switch (ModalResult()) {
    case pf::mrOk:
        E->PopupCloseUp(CloseReasonAccept);
        break;
    case pf::mrCancel:
        E->PopupCloseUp(CloseReasonCancel);
        break;
    default:
        E->PopupCloseUp(CloseReasonNone);
    }
}

void TcxCustomEditPopupWindow::DoClosed() {
    // The owner's close-up handlers may free it, and this popup with it.
    const auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomPopupWindow::DoClosed();
    if (!Link->Ref) return;
    IcxEditPopupWindowOwner* E = Edit();
    // Finalizing is skipped while the owner is being destroyed.
    if (E && !E->IsPopupOwnerDestroying()) E->DoFinalizePopup();
}

void TcxCustomEditPopupWindow::VisibleChanged() {
    TcxCustomPopupWindow::VisibleChanged();
    // Hiding the popup mid-drag ends sizing and removes the size frame window.
    if (!Visible() && FSizingState) EndSizing();
}

void TcxCustomEditPopupWindow::ProcessChar(char C) {
    // The character goes to whichever window has the focus, and nowhere when none does.
    const HWND Focus = pw::GetFocus();
    if (Focus != pw::NullHWnd)
        pc::SendMessage(Focus, pw::WM_CHAR, static_cast<unsigned char>(C), 0);
}

void TcxCustomEditPopupWindow::Dispatch(TMessage& Message) {
    // Characters arrive with the character in WParam and are dropped while the popup is hidden.
    if (Message.Msg == CM_POPUPPROCESSCHAR) {
        if (Visible()) ProcessChar(static_cast<char>(Message.WParam));
        return;
    }
    // Leaving the window turns a hot close button back to normal; a pressed one keeps state 3.
    if (Message.Msg == pf::CM_MOUSELEAVE && EditViewInfo().CloseButtonState == 2)
        SetCloseButtonState(1);
    TcxCustomPopupWindow::Dispatch(Message);
}

void TcxCustomEditPopupWindow::MouseCaptureLost() {
    TcxCustomPopupWindow::MouseCaptureLost();
    // Sizing that lost the mouse to another window gets no release: it ends here, or its frame
    // would stay over the screen and follow the pointer with no button held.
    if (FSizingState && pw::GetCapture() != Handle()) EndSizing();
}

} // namespace toolkit::edit
