/*
 * Runs at most one menu-opening animation, kept in one global record: the menu, its final window
 * rectangle, its frame count and a 32-bit image of the finished menu painted once into memory.
 * Starting takes that image and draws frame 1; each tick of the menu's timer draws the next frame
 * by resizing the window and copying part of the image into it; the tick after the last frame
 * finishes the animation at full size with a real repaint. Holding sets the window at its final
 * rectangle during a relayout, and resuming takes a new image and goes on from the frame reached.
 */
#include "toolkit/bars/windows/dx_bar_menu_animation.h"

#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"

#include "platform/core/message_loop.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/objects.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>

namespace toolkit::bars {

namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

constexpr int UnfoldStep = 8;
constexpr int SlideStep = 17;

// The one animation that runs; it belongs to the user-interface thread.
struct TAnimationRecord {
    TdxBarSubMenuControl* Window = nullptr;
    TdxBarMenuAnimations Kind = maNone;
    bool FromRight = false;
    bool FromBottom = false;
    int FinalLeft = 0;
    int FinalTop = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    int ExtraWidth = 0;
    int ExtraHeight = 0;
    int Frames = 0;
    int Frame = 0;
    // Freed together with ImageDC and OldBitmap by FreeImage.
    pg::HBITMAP Image{};
    pg::HDC ImageDC{};
    pg::HGDIOBJ OldBitmap{};
    // The menu lays itself out anew: its window stands finished until the animation goes on.
    bool Held = false;

    ~TAnimationRecord() { FreeImage(); }
    void FreeImage() {
        if (ImageDC != pg::HDC{}) {
            pg::SelectObject(ImageDC, OldBitmap);
            pg::DeleteDC(ImageDC);
        }
        if (Image != pg::HBITMAP{}) pg::DeleteObject(Image);
        ImageDC = pg::HDC{};
        Image = pg::HBITMAP{};
        OldBitmap = pg::HGDIOBJ{};
    }
};

std::unique_ptr<TAnimationRecord> GAnimation;

// The revealed client size at frame k.
pg::TSize FrameExtent(const TAnimationRecord& A, int K) {
    // Unfold grows both sides by 8 a frame and keeps their difference: a 120 by 200 client at
    // frame 3 gives 24 by 104, and a 200 by 120 one gives 104 by 24.
    if (A.Kind == maSlide) return {A.ClientWidth, SlideStep * K};
    const int D = A.ClientHeight - A.ClientWidth;
    if (D < 1) return {-D + UnfoldStep * K, UnfoldStep * K};
    return {UnfoldStep * K, D + UnfoldStep * K};
}

void DrawFrame(TAnimationRecord& A, int K) {
    const pg::TSize Extent = FrameExtent(A, K);
    // FromRight keeps the right edge in place; the window is the revealed client plus the border
    // sizes.
    const int Left = A.FromRight ? A.FinalLeft + A.ClientWidth - Extent.cx : A.FinalLeft;
    const int Top = A.FromBottom ? A.FinalTop + A.ClientHeight - Extent.cy : A.FinalTop;
    TdxBarSubMenuControl& Menu = *A.Window;
    pw::SetWindowPos(Menu.Handle(), pw::NullHWnd, Left, Top, Extent.cx + A.ExtraWidth,
                     Extent.cy + A.ExtraHeight,
                     pw::SWP_NOZORDER | pw::SWP_NOACTIVATE | pw::SWP_SHOWWINDOW);
    // Moving the window can run handlers that free the menu, so it is checked before drawing.
    if (!dxBarUnit().BarControlExists(&Menu) || !Menu.HandleAllocated()) return;
    // The image's far end shows first: the menu seems to come out of its owner.
    const int SourceX = A.FromRight ? 0 : A.ClientWidth - Extent.cx;
    const int SourceY = A.FromBottom ? 0 : A.ClientHeight - Extent.cy;
    const pg::HDC DC = pw::GetDC(Menu.Handle());
    pg::BitBlt(DC, 0, 0, Extent.cx, Extent.cy, A.ImageDC, SourceX, SourceY, pg::SRCCOPY);
    pw::ReleaseDC(Menu.Handle(), DC);
    A.Frame = K;
}

void Finish() {
    if (!GAnimation) return;
    // The record leaves GAnimation first, so dxBarMenuAnimating is false and Paint draws the real
    // menu during the calls below; the values it needs are copied before its image is freed.
    std::unique_ptr<TAnimationRecord> Done = std::move(GAnimation);
    TdxBarSubMenuControl* Menu = Done->Window;
    const int Width = Done->ClientWidth + Done->ExtraWidth;
    const int Height = Done->ClientHeight + Done->ExtraHeight;
    const int Left = Done->FinalLeft, Top = Done->FinalTop;
    Done.reset();
    if (!dxBarUnit().BarControlExists(Menu)) return;
    Menu->Animating = false;
    if (!Menu->HandleAllocated()) return;
    platform::core::KillTimer(Menu->Handle(), dxBarMenuAnimationTimerId);
    // A closing menu keeps its partial size and is not repainted.
    if (Menu->Closing()) return;
    pw::SetWindowPos(Menu->Handle(), pw::NullHWnd, Left, Top, Width, Height,
                     pw::SWP_NOZORDER | pw::SWP_NOACTIVATE | pw::SWP_FRAMECHANGED |
                         pw::SWP_SHOWWINDOW);
    if (!dxBarUnit().BarControlExists(Menu)) return;
    Menu->Invalidate();
    pw::UpdateWindow(Menu->Handle());
}

// The finished window as it stands now, at its final place and size, and an image of it painted
// once while the record is not the running animation. False when it is too small for a frame.
bool TakeFinalWindow(TAnimationRecord& A) {
    TdxBarSubMenuControl& Menu = *A.Window;
    pg::TRect Window{}, Client{};
    pw::GetWindowRect(Menu.Handle(), &Window);
    pw::GetClientRect(Menu.Handle(), &Client);
    A.FinalLeft = Window.Left;
    A.FinalTop = Window.Top;
    A.ClientWidth = Client.Width();
    A.ClientHeight = Client.Height();
    A.ExtraWidth = Window.Width() - Client.Width();
    A.ExtraHeight = Window.Height() - Client.Height();
    A.Frames = dxBarMenuAnimationFrames(A.Kind, A.ClientWidth, A.ClientHeight);
    // A Slide of a 16-pixel-high client gives 16 / 17 = 0 frames, so it does not animate.
    if (A.Frames < 1) return false;
    A.FreeImage();
    pg::BITMAPINFO Info;
    Info.bmiHeader.biWidth = A.ClientWidth;
    // A negative height makes the image top-down, matching client coordinates.
    Info.bmiHeader.biHeight = -A.ClientHeight;
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    A.Image = pg::CreateDIBSection(pg::NullDC, &Info, pg::DIB_RGB_COLORS, &Bits);
    A.ImageDC = pg::CreateCompatibleDC(pg::NullDC);
    A.OldBitmap = pg::SelectObject(A.ImageDC, A.Image);
    // Paint draws into the image only because this record is not in GAnimation at this point; the
    // send can free the menu, hence the check.
    platform::core::SendMessage(Menu.Handle(), pw::WM_PAINT, static_cast<pw::WPARAM>(A.ImageDC), 0);
    return dxBarUnit().BarControlExists(&Menu);
}

} // namespace

void dxBarMenuAnimationTimer(TdxBarSubMenuControl* Menu) {
    if (!dxBarMenuAnimating(Menu)) {
        if (Menu && Menu->HandleAllocated())
            platform::core::KillTimer(Menu->Handle(), dxBarMenuAnimationTimerId);
        return;
    }
    TAnimationRecord& A = *GAnimation;
    // The layout under way places the window; the frames go on after it.
    if (A.Held) return;
    // The last frame stays on screen for one interval before this tick finishes.
    if (A.Frame >= A.Frames || !dxBarUnit().BarControlExists(A.Window) || A.Window->Closing()) {
        Finish();
        return;
    }
    DrawFrame(A, A.Frame + 1);
}

int dxBarMenuAnimationFrames(TdxBarMenuAnimations Kind, int ClientWidth, int ClientHeight) {
    switch (Kind) {
    case maUnfold: {
        const int D = ClientHeight - ClientWidth;
        // Frames come from the shorter side: 120 by 200 gives 120 / 8 = 15, whose last extent is
        // the full 120 by 200; a remainder is covered by Finish.
        return (D < 1 ? ClientHeight : ClientWidth) / UnfoldStep;
    }
    case maSlide:
        return ClientHeight / SlideStep;
    default:
        return 0;
    }
}

TdxBarMenuAnimations dxBarResolveMenuAnimation(TdxBarMenuAnimations Kind) {
    if (Kind != maRandom) return Kind;
    static std::minstd_rand Random{std::random_device{}()};
    // Values 0 to 32 give Unfold, 33 to 65 Slide, 66 to 99 Fade.
    const int Pick = std::uniform_int_distribution<int>(0, 99)(Random);
    return Pick < 33 ? maUnfold : Pick < 66 ? maSlide : maFade;
}

bool dxBarStartMenuAnimation(TdxBarSubMenuControl& Menu, TdxBarMenuAnimations Kind, bool FromRight,
                             bool FromBottom) {
    if (GAnimation) Finish();
    if (!Menu.HandleAllocated() || (Kind != maUnfold && Kind != maSlide)) return false;
    auto A = std::make_unique<TAnimationRecord>();
    A->Window = &Menu;
    A->Kind = Kind;
    A->FromRight = FromRight;
    A->FromBottom = FromBottom;
    if (!TakeFinalWindow(*A)) return false;
    // The record is global before frame 1, so Paint already stays silent for this menu.
    GAnimation = std::move(A);
    platform::core::SetTimer(Menu.Handle(), dxBarMenuAnimationTimerId, dxBarMenuAnimationInterval);
    DrawFrame(*GAnimation, 1);
    return true;
}

bool dxBarHoldMenuAnimation(TdxBarSubMenuControl& Menu) {
    if (!dxBarMenuAnimating(&Menu) || GAnimation->Held || !Menu.HandleAllocated()) return false;
    TAnimationRecord& A = *GAnimation;
    A.Held = true;
    // No show flag: the layout works from the final rectangle, while Paint still draws nothing
    // because the menu counts as animating.
    pw::SetWindowPos(Menu.Handle(), pw::NullHWnd, A.FinalLeft, A.FinalTop,
                     A.ClientWidth + A.ExtraWidth, A.ClientHeight + A.ExtraHeight,
                     pw::SWP_NOZORDER | pw::SWP_NOACTIVATE);
    return true;
}

void dxBarResumeMenuAnimation(TdxBarSubMenuControl& Menu, bool FromRight, bool FromBottom) {
    if (!dxBarMenuAnimating(&Menu) || !GAnimation->Held) return;
    GAnimation->Held = false;
    if (!dxBarUnit().BarControlExists(&Menu) || !Menu.HandleAllocated() || Menu.Closing()) {
        Finish();
        return;
    }
    // The new image is painted while nothing animates: the menu paints only its finished self.
    std::unique_ptr<TAnimationRecord> A = std::move(GAnimation);
    A->FromRight = FromRight;
    A->FromBottom = FromBottom;
    const bool Taken = TakeFinalWindow(*A);
    // If the menu is gone the local record is freed along with its image.
    if (!dxBarUnit().BarControlExists(&Menu)) return;
    // Painting may have started another animation; it is finished so that only one remains.
    if (GAnimation) Finish();
    GAnimation = std::move(A);
    // Too small for a frame now, or past its last: it stands finished at once.
    if (!Taken || GAnimation->Frame >= GAnimation->Frames) {
        Finish();
        return;
    }
    // Goes on at the same frame under the new geometry: frame 5 of a menu now 160 wide (20 frames)
    // shows 40 by its height difference plus 40.
    DrawFrame(*GAnimation, std::max(GAnimation->Frame, 1));
}

bool dxBarMenuAnimating(const TdxBarSubMenuControl* Menu) {
    // Compares pointers only; a null menu never matches.
    return GAnimation && Menu && GAnimation->Window == Menu;
}

bool dxBarMenuAnimationRunning() {
    return GAnimation != nullptr;
}

void dxBarStopMenuAnimation(TdxBarSubMenuControl* Menu) {
    if (dxBarMenuAnimating(Menu)) Finish();
}

void dxBarDropMenuAnimation(TdxBarSubMenuControl* Menu) {
    if (!dxBarMenuAnimating(Menu)) return;
    // Freeing the record does not move or repaint the window, which stays at its current frame.
    GAnimation.reset();
    if (!dxBarUnit().BarControlExists(Menu)) return;
    Menu->Animating = false;
    if (Menu->HandleAllocated())
        platform::core::KillTimer(Menu->Handle(), dxBarMenuAnimationTimerId);
}

int dxBarMenuAnimationFrame() {
    // 0 when no animation runs.
    return GAnimation ? GAnimation->Frame : 0;
}

} // namespace toolkit::bars
