/*
 * Popup form machinery. TcxPopupWindow sizes itself around its child controls plus frame and
 * border space, places itself against the owner's screen bounds inside the monitor's work area,
 * draws a frame for its FrameStyle and hides once it loses activation. TcxCustomDragImage is a
 * popup that shows without activating, lets the mouse fall through and can be made layered for
 * alpha. TcxSizeFrame is such an image hatched with a checker pattern and cut by its window region
 * to a ring FFrameWidth wide, which it recuts whenever its bounds change. Popup runs InitPopup,
 * CalculateSize and CalculatePosition in that order before showing.
 */
#include "toolkit/base/cx_popup_window.h"

#include "toolkit/base/cx_controls_routines.h"

#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region_handles.h"
#include "platform/win/window.h"

#include <algorithm>
#include <array>
#include <utility>

namespace toolkit::base {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
using pg::TPoint;

// ---- TcxPopupWindow ----

TcxPopupWindow::TcxPopupWindow(pf::TControl*) : TForm(nullptr, pf::fsStayOnTop) {
    SetBorderStyle(pf::bsNone);
    // The wrapper draws on the form's own canvas, which DrawFrame uses.
    FCanvas = std::make_unique<TcxCanvas>(&canvas_);
}

TcxPopupWindow::~TcxPopupWindow() = default;

void TcxPopupWindow::Popup() {
    // The order matters: InitPopup sets the font, CalculateSize sets the size, and
    // CalculatePosition reads Width and Height to place the popup.
    InitPopup();
    CalculateSize();
    const TPoint P = CalculatePosition();
    SetBounds(P.X, P.Y, Width(), Height());
    TForm::Show();
    BringToFront();
}

void TcxPopupWindow::CloseUp() {
    Hide();
}

void TcxPopupWindow::InitPopup() {
    if (OwnerParent) Font().Assign(OwnerParent->Font());
}

// The side is ignored; each width matches the rings DrawFrame paints for that style.
int TcxPopupWindow::GetFrameWidth(TcxBorder) {
    switch (FrameStyle) {
    case pfFlat:
    case pfSingle3D:
        return 1;
    case pfDouble3D:
        return 2;
    default:
        return 0;
    }
}

int TcxPopupWindow::GetBorderWidth(TcxBorder Side) {
    return GetFrameWidth(Side) + BorderSpace;
}

// For example, pfDouble3D with BorderSpace 3 takes 5 pixels per side, turning a 100-by-50 client
// area into {5, 5, 95, 45}.
TRect TcxPopupWindow::GetClientBounds() {
    TRect R = ClientRect();
    R.Left += GetBorderWidth(bLeft);
    R.Top += GetBorderWidth(bTop);
    R.Right -= GetBorderWidth(bRight);
    R.Bottom -= GetBorderWidth(bBottom);
    return R;
}

TRect TcxPopupWindow::GetOwnerScreenBounds() {
    // Without a parent, OwnerBounds is already in screen coordinates; with one, it is in the
    // parent's client coordinates.
    if (!OwnerParent) return OwnerBounds;
    const TPoint TopLeft = OwnerParent->ClientToScreen({OwnerBounds.Left, OwnerBounds.Top});
    const TPoint BottomRight = OwnerParent->ClientToScreen({OwnerBounds.Right, OwnerBounds.Bottom});
    return {TopLeft.X, TopLeft.Y, BottomRight.X, BottomRight.Y};
}

void TcxPopupWindow::CalculateSize() {
    // Each call moves the children inward by the border. FPlacedChildren records where each child
    // was put and by how much, so a later call takes that offset off first. With a border of 2 and
    // a 50-by-20 child at (0, 0), the first call moves it to (2, 2); the next finds it there,
    // measures it from (0, 0) again and leaves it at (2, 2). The form becomes 54 by 24.
    if (!AdjustableSize) return;
    const TPoint Offset{GetBorderWidth(bLeft), GetBorderWidth(bTop)};
    int MaxRight = 0;
    int MaxBottom = 0;
    std::vector<TPlacedChild> Placed;
    for (int I = 0; I < ControlCount(); ++I) {
        pf::TControl* Child = Controls(I);
        const TRect R = Child->BoundsRect();
        // Measured where the child stands without the border it was given, if it still stands
        // where it was put.
        TPoint Given{0, 0};
        // A child that has moved since, or whose recorded life token has expired, is measured
        // where it now stands.
        for (const TPlacedChild& P : FPlacedChildren)
            if (P.Control == Child && !P.Life.expired() && P.At == TPoint{R.Left, R.Top})
                Given = P.Offset;
        MaxRight = std::max(MaxRight, R.Right - Given.X);
        MaxBottom = std::max(MaxBottom, R.Bottom - Given.Y);
        const TPoint At{R.Left - Given.X + Offset.X, R.Top - Given.Y + Offset.Y};
        Child->SetBounds(At.X, At.Y, R.Width(), R.Height());
        // The recorded position is the one read back after SetBounds, in case the child adjusts
        // it.
        const TRect Now = Child->BoundsRect();
        Placed.push_back({Child, Child->LifeToken(), {Now.Left, Now.Top}, Offset});
    }
    FPlacedChildren = std::move(Placed);
    // With no children, the size is left alone.
    if (MaxRight != 0 || ControlCount() > 0) {
        SetBounds(Left(), Top(), GetBorderWidth(bLeft) + MaxRight + GetBorderWidth(bRight),
                  GetBorderWidth(bTop) + MaxBottom + GetBorderWidth(bBottom));
    }
}

TPoint TcxPopupWindow::CalculatePosition() {
    const TRect O = GetOwnerScreenBounds();
    const int W = Width();
    const int H = Height();
    TPoint P{Left(), Top()};
    TPoint Reference = P;
    // Centred alignment centres the popup on the owner in that axis and makes that centre the
    // reference point.
    if (AlignHorz == phaCenter) P.X = Reference.X = (O.Left + O.Right - W) / 2;
    if (AlignVert == pvaCenter) P.Y = Reference.Y = (O.Top + O.Bottom - H) / 2;
    TcxPopupHorzAlign Horz = AlignHorz;
    TcxPopupVertAlign Vert = AlignVert;
    // In the vertical direction the popup opens above or below the owner and lines up one edge
    // with it; in the horizontal direction it opens to the owner's left or right.
    auto PlaceHorz = [&] {
        if (Horz == phaLeft) {
            P.X = Direction == psVertical ? O.Left : O.Left - W;
            Reference.X = O.Left;
        } else if (Horz == phaRight) {
            P.X = Direction == psVertical ? O.Right - W : O.Right;
            Reference.X = O.Right;
        }
    };
    auto PlaceVert = [&] {
        if (Vert == pvaTop) {
            P.Y = Direction == psVertical ? O.Top - H : O.Top;
            Reference.Y = O.Top;
        } else if (Vert == pvaBottom) {
            P.Y = Direction == psVertical ? O.Bottom : O.Bottom - H;
            Reference.Y = O.Bottom;
        }
    };
    PlaceHorz();
    PlaceVert();
    // The work area is that of the monitor holding the reference point, which is an owner edge or
    // centre.
    const TRect Work = cxGetWorkAreaFromPoint(Reference);
    if (Direction == psVertical) {
        const int Above = O.Top - Work.Top;
        const int Below = Work.Bottom - O.Bottom;
        // Top alignment flips down when there is at least as much room below; bottom alignment
        // flips up only when there is more room above. For example, take owner {100, 500, 200,
        // 520}, H 300, a work area from 0 to 768 and bottom alignment: 520 + 300 passes 768 and
        // the 500 pixels above beat the 248 below, so the popup opens at 200.
        if (Vert == pvaTop && P.Y < Work.Top && Above <= Below)
            Vert = pvaBottom;
        else if (Vert == pvaBottom && P.Y + H > Work.Bottom && Above > Below)
            Vert = pvaTop;
        PlaceVert();
    } else {
        const int LeftRoom = O.Left - Work.Left;
        const int RightRoom = Work.Right - O.Right;
        if (Horz == phaLeft && P.X < Work.Left && LeftRoom <= RightRoom)
            Horz = phaRight;
        else if (Horz == phaRight && P.X + W > Work.Right && LeftRoom > RightRoom)
            Horz = phaLeft;
        PlaceHorz();
    }
    // Across the opening direction, the popup is pushed back inside the work area. The right edge
    // is checked first, so the left edge wins for a popup wider than the area. Along the opening
    // direction, only a centred popup is clamped; the other cases rely on the flip.
    if (Direction == psVertical || AlignHorz == phaCenter) {
        if (P.X + W > Work.Right) P.X = Work.Right - W;
        if (P.X < Work.Left) P.X = Work.Left;
    }
    if (Direction == psHorizontal || AlignVert == pvaCenter) {
        if (P.Y + H > Work.Bottom) P.Y = Work.Bottom - H;
        if (P.Y < Work.Top) P.Y = Work.Top;
    }
    return P;
}

void TcxPopupWindow::DrawFrame() {
    TRect R{0, 0, Width(), Height()};
    switch (FrameStyle) {
    case pfFlat:
        FCanvas->FrameRect(R, FrameColor, 1, cxBordersAll);
        break;
    case pfSingle3D:
        FCanvas->DrawEdge(R, false, false, cxBordersAll);
        break;
    case pfDouble3D:
        FCanvas->DrawEdge(R, false, true, cxBordersAll);
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        FCanvas->DrawEdge(R, false, false, cxBordersAll);
        break;
    default:
        break;
    }
}

void TcxPopupWindow::Paint() {
    TForm::Paint();
    DrawFrame();
}

void TcxPopupWindow::Dispatch(pc::TMessage& Message) {
    switch (Message.Msg) {
    case pw::WM_ACTIVATE:
        TForm::Dispatch(Message);
        // The low word of wParam is the activation state, and on activation lParam is the window
        // that lost it.
        if ((Message.WParam & 0xFFFF) != pw::WA_INACTIVE) {
            // The window that opened the popup keeps an active-looking caption meanwhile.
            FPreviousActiveWindow = static_cast<pw::HWND>(Message.LParam);
            if (FPreviousActiveWindow != pw::NullHWnd && pc::IsWindow(FPreviousActiveWindow))
                pc::SendMessage(FPreviousActiveWindow, pw::WM_NCACTIVATE, 1, 0);
        } else {
            // Losing activation hides the popup.
            CloseUp();
        }
        return;
    case pw::WM_ACTIVATEAPP:
        TForm::Dispatch(Message);
        // When the application loses activation, the remembered window's caption is set back to
        // inactive before the popup closes.
        if (Message.WParam == 0) {
            if (FPreviousActiveWindow != pw::NullHWnd && pc::IsWindow(FPreviousActiveWindow))
                pc::SendMessage(FPreviousActiveWindow, pw::WM_NCACTIVATE, 0, 0);
            CloseUp();
        }
        return;
    case pf::CM_VISIBLECHANGED:
        TForm::Dispatch(Message);
        // VisibleChanged runs after the form has handled the change.
        VisibleChanged();
        return;
    default:
        break;
    }
    TForm::Dispatch(Message);
}

// ---- TcxCustomDragImage ----

TcxCustomDragImage::TcxCustomDragImage(pf::TControl* AOwnerControl)
    : TcxPopupWindow(AOwnerControl) {
    // The drag image starts with zero size.
    SetBounds(0, 0, 0, 0);
}

void TcxCustomDragImage::CreateParams(TCreateParams& Params) {
    TcxPopupWindow::CreateParams(Params);
    // Owned by the form the user works in, the image stays above it and goes with it.
    if (pf::TCustomForm* Form = pf::Screen().ActiveForm(); Form && Form != this)
        Params.parent = Form->Handle();
    // The image moves with the pointer: the screen under it is restored, not repainted.
    Params.classStyle |= pw::CS_SAVEBITS;
    // The layered style is requested only when AlphaBlend is on; CreateWnd then sets the alpha
    // value.
    if (AlphaBlend) Params.exStyle |= pw::WS_EX_LAYERED;
}

void TcxCustomDragImage::CreateWnd() {
    TcxPopupWindow::CreateWnd();
    // Where the desktop does not composite, the image is shown opaque.
    if (AlphaBlend) pw::SetLayeredWindowAttributes(handle_, 0, AlphaBlendValue, pw::LWA_ALPHA);
}

void TcxCustomDragImage::Show() {
    // SW_SHOWNA shows the window without activating it, so focus stays where the drag began;
    // Update paints it at once.
    pw::ShowWindow(Handle(), pw::SW_SHOWNA);
    SetVisible(true);
    Update();
}

void TcxCustomDragImage::Dispatch(pc::TMessage& Message) {
    switch (Message.Msg) {
    case pw::WM_ERASEBKGND:
        // Reporting the background as erased leaves the whole surface to Paint.
        Message.Result = 1;
        return;
    case pw::WM_NCHITTEST:
        // HTTRANSPARENT passes mouse input to the window underneath, so the image never takes the
        // pointer from what it hovers over.
        Message.Result = pw::HTTRANSPARENT;
        return;
    default:
        break;
    }
    TcxPopupWindow::Dispatch(Message);
}

// ---- TcxSizeFrame ----

TcxSizeFrame::TcxSizeFrame(int AFrameWidth)
    : TcxCustomDragImage(nullptr), FFrameWidth(AFrameWidth),
      FFrameRegion(TcxRegion::CreateEmpty()) {
    // The frame is drawn as a solid pattern and is never layered.
    AlphaBlend = false;
    // Alternating black and white pixels, as the platform's two-colour pattern bitmap has them.
    static const std::array<std::uint32_t, 4> Pixels{0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000};
    // A 2-by-2, single-plane, 32-bit bitmap serves as the brush's pattern.
    FPattern.Reset(pg::CreateBitmap(2, 2, 1, 32, Pixels.data()));
    canvas_.Brush().SetBitmap(FPattern.Get());
}

TcxSizeFrame::~TcxSizeFrame() {
    // The brush only borrows the pattern, which goes first.
    canvas_.Brush().SetBitmap(pg::HBITMAP{});
}

void TcxSizeFrame::Paint() {
    // The whole client area is hatched; the window region set in ApplyFrame keeps only the ring
    // visible.
    const TRect R = ClientRect();
    pg::FillRect(canvas_.Handle(), &R, canvas_.Brush().Handle());
}

void TcxSizeFrame::DrawSizeFrame(const TRect& R) {
    // Setting the bounds does the rest: with a window, ApplyFrame recuts the region to the new
    // size.
    FFrameRegion->Combine(TcxRegion::CreateRect({0, 0, R.Width(), R.Height()}), rgnSet);
    SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

void TcxSizeFrame::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TcxCustomDragImage::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Without a window there is no region to set yet; CreateWnd applies it once the window exists.
    if (HandleAllocated()) ApplyFrame(AWidth, AHeight);
}

void TcxSizeFrame::CreateWnd() {
    TcxCustomDragImage::CreateWnd();
    // Shaped before its window was made, the frame takes that shape now: a window without its
    // region would show as a solid hatch over what it frames.
    ApplyFrame(Width(), Height());
}

void TcxSizeFrame::ApplyFrame(int AWidth, int AHeight) {
    // A size of twice the frame width or less would leave no inside, so the region is left as it
    // was; a frame width of 3 needs at least 7 pixels each way.
    if (AWidth <= 2 * FFrameWidth || AHeight <= 2 * FFrameWidth) return;
    // From the current size each time: a frame cut from the last frame would only thin out.
    FFrameRegion->Combine(TcxRegion::CreateRect({0, 0, AWidth, AHeight}), rgnSet);
    TcxRegion Inner;
    Inner.Combine(*FFrameRegion, rgnSet);
    // Intersecting the rectangle with itself shifted by the frame width in all four directions
    // shrinks it by that width on each side. For 100 by 60 with width 3 this gives {3, 3, 97, 57},
    // and subtracting that leaves a 3-pixel ring.
    const std::array<TPoint, 4> Offsets{
        {{FFrameWidth, 0}, {0, FFrameWidth}, {-FFrameWidth, 0}, {0, -FFrameWidth}}};
    for (const TPoint& D : Offsets) {
        auto Shifted = TcxRegion::CreateEmpty();
        Shifted->Combine(Inner, rgnSet);
        Shifted->Offset(D.X, D.Y);
        Inner.Combine(std::move(Shifted), rgnIntersect);
    }
    FFrameRegion->Combine(Inner, rgnSubtract);
    auto Current = TcxRegion::CreateEmpty();
    const bool HasRegion = pw::GetWindowRgn(handle_, Current->Handle()) != 0;
    // An unchanged region is not set again, which spares the window a needless redraw.
    if (HasRegion && FFrameRegion->IsEqual(Current.get())) return;
    // The window owns the copy from here on.
    const pg::HRGN Copy = pg::CreateRectRgn(0, 0, 0, 0);
    pg::CombineRgn(Copy, FFrameRegion->Handle(), pg::HRGN{}, pg::RGN_COPY);
    pw::SetWindowRgn(handle_, Copy, 1);
}

} // namespace toolkit::base
