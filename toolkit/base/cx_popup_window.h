#pragma once
// The borderless, stay-on-top form the library pops up next to an owner control: it sizes itself
// around its children, opens above, below, left or right of the owner's bounds, flips to the side
// with more room when the work area is too small, keeps inside the work area across its
// direction, draws one of three frames and closes when it or the application loses activation.
// Its two dragging descendants: TcxCustomDragImage, a translucent image that never takes the
// activation or the mouse, and TcxSizeFrame, a hatched frame shaped by a window region.

#include "toolkit/base/cx_canvas.h"
#include "toolkit/base/cx_region.h"

#include "platform/forms/forms.h"

#include <memory>
#include <vector>

namespace toolkit::base {

enum TcxPopupHorzAlign { phaLeft, phaCenter, phaRight };
enum TcxPopupVertAlign { pvaTop, pvaCenter, pvaBottom };
enum TcxPopupFrame { pfNone, pfFlat, pfSingle3D, pfDouble3D };
// psHorizontal: left or right of the owner; psVertical: above or below.
enum TcxPopupSide { psHorizontal, psVertical };

class TcxPopupWindow : public platform::forms::TForm {
public:
    // A form without owner; AOwnerControl is where it belongs on the screen, not who frees it.
    explicit TcxPopupWindow(platform::forms::TControl* AOwnerControl);
    ~TcxPopupWindow() override;

    bool AdjustableSize = true;
    TcxPopupHorzAlign AlignHorz = phaLeft;
    TcxPopupVertAlign AlignVert = pvaBottom;
    // Extra space inside the frame on every side.
    int BorderSpace = 0;
    TcxPopupFrame FrameStyle = pfNone;
    TcxPopupSide Direction = psVertical;
    platform::gdi::TColor FrameColor = platform::gdi::clWindowText;
    // In OwnerParent's client coordinates.
    platform::gdi::TRect OwnerBounds;
    platform::forms::TControl* OwnerParent = nullptr;
    platform::win::HWND PreviousActiveWindow() const { return FPreviousActiveWindow; }
    TcxCanvas& Canvas() { return *FCanvas; }

    // InitPopup, CalculateSize, CalculatePosition; then shown in front.
    virtual void Popup();
    virtual void CloseUp();

    virtual platform::gdi::TPoint CalculatePosition();
    // Sizes the form around its children, which sit inside the border widths. A child still
    // where the last sizing put it is measured without that offset, so popping up again neither
    // moves it further nor grows the form; a child added or moved since goes in like a new one.
    virtual void CalculateSize();
    virtual int GetBorderWidth(TcxBorder Side);
    virtual int GetFrameWidth(TcxBorder Side);
    virtual platform::gdi::TRect GetClientBounds();
    virtual platform::gdi::TRect GetOwnerScreenBounds();

    void Dispatch(platform::core::TMessage& Message) override;

protected:
    virtual void InitPopup();
    virtual void DrawFrame();
    virtual void VisibleChanged() {}
    void Paint() override;

private:
    std::unique_ptr<TcxCanvas> FCanvas;
    platform::win::HWND FPreviousActiveWindow{};
    // Where the last sizing put each child, and by how much it moved it into the border. The
    // control is only compared while it lives, never reached: a child freed since matches
    // nothing, even one made anew at its address.
    struct TPlacedChild {
        const platform::forms::TControl* Control;
        std::weak_ptr<const int> Life;
        platform::gdi::TPoint At;
        platform::gdi::TPoint Offset;
    };
    std::vector<TPlacedChild> FPlacedChildren;
};

class TcxCustomDragImage : public TcxPopupWindow {
public:
    explicit TcxCustomDragImage(platform::forms::TControl* AOwnerControl);

    // Shown without taking the activation, and painted at once.
    void Show();
    void Dispatch(platform::core::TMessage& Message) override;

    // Translucency of the image (0..255); applied as the window is made.
    bool AlphaBlend = true;
    std::uint8_t AlphaBlendValue = 180;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
};

class TcxSizeFrame : public TcxCustomDragImage {
public:
    // The canvas brush is the hatch of alternating black and white pixels the frame is drawn in.
    explicit TcxSizeFrame(int AFrameWidth);
    ~TcxSizeFrame() override;

    int FrameWidth() const { return FFrameWidth; }
    // The frame's window region now; empty before the first DrawSizeFrame.
    TcxRegion& FrameRegion() { return *FFrameRegion; }
    // Shows a frame of R's size at R (screen).
    void DrawSizeFrame(const platform::gdi::TRect& R);
    // The region is rebuilt from the new size each time, when both sides exceed twice the frame
    // width; a smaller frame keeps its shape. A frame shaped before its window is made takes
    // its shape as the window is made.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void Paint() override;
    void CreateWnd() override;

private:
    // Cuts the frame for a window of that size out of FrameRegion and gives the window the
    // frame's shape; nothing when either side is not above twice the frame width.
    void ApplyFrame(int AWidth, int AHeight);

    int FFrameWidth;
    std::unique_ptr<TcxRegion> FFrameRegion;
    platform::gdi::GdiHandle FPattern;
};

} // namespace toolkit::base
