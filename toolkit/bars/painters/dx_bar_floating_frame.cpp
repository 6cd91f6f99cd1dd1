/*
 * Draws a floating toolbar's classic frame straight onto its window DC. DrawFloatingFrame frames
 * the window and, with a caption, places the strip at the top or bottom by the corner. It then
 * draws the size grip and the close button in the strip, the button finishing through
 * DrawCloseCrossInRim, and fills the rest of the strip around them. The grip and button routines
 * take the strip in their rectangle argument and hand back the part they drew, which the frame
 * clips out of later fills and returns to its caller. Nothing is kept between calls.
 */
#include "toolkit/bars/painters/dx_bar_floating_frame.h"

#include "toolkit/bars/painters/dx_bar_drawing.h"

#include "platform/gdi/blit.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/frame_controls.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"

#include <algorithm>

namespace toolkit::bars {

namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {
// Corner numbers carry the side in bit 0 (1 and 3 are right) and the end in bit 1 (2 and 3 are
// bottom); these helpers read those bits.
bool IsRightCorner(int Corner) {
    return Corner == 1 || Corner == 3;
}
bool IsBottomCorner(int Corner) {
    return Corner == 2 || Corner == 3;
}
void FillFace(HDC DC, const TRect& R) {
    if (!pg::IsRectEmpty(R)) pg::FillRect(DC, &R, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
}
} // namespace

int GetFloatingCaptionHeight() {
    return std::max(pg::GetSystemMetrics(pg::SM_CYHSCROLL) + 2,
                    pg::GetSystemMetrics(pg::SM_CYSMCAPTION)) +
           1;
}

// The index puts the right test in bit 1 and the bottom test in bit 0, the reverse of the corner
// numbering, so the table swaps them. E.g. a window whose left lies left of the reference's right
// and whose bottom is not above the reference's bottom gives index 2, which maps to corner 1
// (top-right).
int GetSizeGripCorner(const TRect& WindowRect, const TRect& RefRect) {
    static constexpr int Corners[] = {0, 2, 1, 3};
    return Corners[(WindowRect.Left < RefRect.Right ? 2 : 0) +
                   (WindowRect.Bottom < RefRect.Bottom ? 1 : 0)];
}

void DrawSizeGripInCorner(HDC DC, TRect& Rect, int Corner) {
    const int W = pg::GetSystemMetrics(pg::SM_CXVSCROLL);
    const int H = pg::GetSystemMetrics(pg::SM_CYHSCROLL);
    const bool Right = IsRightCorner(Corner);
    const bool Bottom = IsBottomCorner(Corner);
    // Rect becomes the SM_CXVSCROLL by SM_CYHSCROLL box flush with Corner's corner of what it was,
    // and the caller reads it back as the grip.
    Rect = {Right ? Rect.Right - W : Rect.Left, Bottom ? Rect.Bottom - H : Rect.Top,
            Right ? Rect.Right : Rect.Left + W, Bottom ? Rect.Bottom : Rect.Top + H};
    // The outer sides keep a 2-pixel margin of button face against the frame.
    FillFace(DC, Right ? TRect{Rect.Right - 2, Rect.Top, Rect.Right, Rect.Bottom}
                       : TRect{Rect.Left, Rect.Top, Rect.Left + 2, Rect.Bottom});
    FillFace(DC, Bottom ? TRect{Rect.Left, Rect.Bottom - 2, Rect.Right, Rect.Bottom}
                        : TRect{Rect.Left, Rect.Top, Rect.Right, Rect.Top + 2});
    // The glyph fills what the two 2-pixel margins leave; with a metric of 2 or less there is no
    // room, and only the margins are drawn.
    const int GW = W - 2, GH = H - 2;
    if (GW <= 0 || GH <= 0) return;
    // The grip is drawn at its plain size into a memory bitmap so the blit below can mirror it;
    // the bitmap is selected out again before it and the memory DC are deleted.
    const HDC Memory = pg::CreateCompatibleDC(DC);
    const HBITMAP Bitmap = pg::CreateCompatibleBitmap(DC, GW, GH);
    const pg::HGDIOBJ Old = pg::SelectObject(Memory, Bitmap);
    TRect All{0, 0, GW, GH};
    FillFace(Memory, All);
    pg::DrawFrameControl(Memory, &All, pg::DFC_SCROLL, pg::DFCS_SCROLLSIZEGRIP);
    // The system grip faces the bottom-right; a negative extent mirrors it to its corner.
    const TRect Glyph{Right ? Rect.Left : Rect.Left + 2, Bottom ? Rect.Top : Rect.Top + 2,
                      Right ? Rect.Right - 2 : Rect.Right, Bottom ? Rect.Bottom - 2 : Rect.Bottom};
    pg::StretchBlt(DC, Right ? Glyph.Left : Glyph.Right - 1, Bottom ? Glyph.Top : Glyph.Bottom - 1,
                   Right ? GW : -GW, Bottom ? GH : -GH, Memory, 0, 0, GW, GH, pg::SRCCOPY);
    pg::SelectObject(Memory, Old);
    pg::DeleteObject(Bitmap);
    pg::DeleteDC(Memory);
}

void DrawFloatingCloseButton(HDC DC, TRect& Rect, bool Highlighted, int Corner, bool Flat,
                             bool Pressed) {
    const int Size = pg::GetSystemMetrics(pg::SM_CXSMSIZE);
    const int W = Size, H = Size + 1;
    // The button sits at the end away from the grip: the left end for right corners, else the
    // right end. It is centred vertically, one pixel lower in a bottom strip; e.g. SM_CXSMSIZE 22
    // gives a 22 x 23 button.
    const int Left = IsRightCorner(Corner) ? Rect.Left : Rect.Right - W;
    const int Top = Rect.Top + (Rect.Height() - H) / 2 + (IsBottomCorner(Corner) ? 1 : 0);
    Rect = {Left, Top, Left + W, Top + H};
    TRect B = Rect;
    // The outer rim lies 1 pixel in from the sides and 2 from top and bottom. A plain or flat
    // button repaints it in button face, so no raised or sunken edge shows.
    pg::InflateRect(B, -1, -2);
    const HBRUSH Face = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
    if (!Highlighted || Flat)
        pg::FrameRect(DC, &B, Face);
    else
        pg::DrawEdge(DC, &B, Pressed ? pg::BDR_SUNKENOUTER : pg::BDR_RAISEDINNER, pg::BF_RECT);
    // The glyph's cross sits one pixel high in buttons of other sizes than the classic 22.
    DrawCloseCrossInRim(DC, B, Size != 22 ? 1 : 0, Pressed && !Flat);
}

void DrawCloseCrossInRim(HDC DC, TRect R, int GlyphDown, bool Pushed) {
    pg::InflateRect(R, -1, -1);
    pg::FrameRect(DC, &R, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
    // The clip keeps the frame control inside the second rim: its outermost pixel on each side of
    // R, and whatever the GlyphDown offset pushes below, are cut off. The caller's clip region
    // comes back afterwards.
    TdxClipRgnSave Saved = SaveClipRgn(DC);
    pg::IntersectClipRect(DC, R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    TRect Glyph = R;
    pg::OffsetRect(Glyph, 0, GlyphDown);
    pg::DrawFrameControl(DC, &Glyph, pg::DFC_CAPTION,
                         pg::DFCS_CAPTIONCLOSE | pg::DFCS_FLAT |
                             (Pushed ? pg::UINT{pg::DFCS_PUSHED} : pg::UINT{0}));
    RestoreClipRgn(DC, Saved);
}

void DrawFloatingFrame(pw::HWND Wnd, bool HasCaption, bool Flat, int Corner, TRect& GripRect,
                       TRect& CloseRect, bool CloseHot, bool ClosePressed) {
    GripRect = {};
    CloseRect = {};
    pw::TRect Screen;
    pw::GetWindowRect(Wnd, &Screen);
    const TRect Window{0, 0, Screen.Width(), Screen.Height()};
    pw::TRect ClientArea;
    pw::GetClientRect(Wnd, &ClientArea);
    pg::TPoint Origin{0, 0};
    pw::ClientToScreen(Wnd, &Origin);
    const TRect Client = pg::Bounds(Origin.X - Screen.Left, Origin.Y - Screen.Top,
                                    ClientArea.Width(), ClientArea.Height());
    const HDC DC = pw::GetWindowDC(Wnd);
    const HBRUSH FrameBrush =
        pg::GetSysColorBrush(Flat ? pg::COLOR_BTNSHADOW : pg::COLOR_WINDOWFRAME);
    pg::FrameRect(DC, &Window, FrameBrush);
    if (HasCaption) {
        TRect Inner = Window;
        pg::InflateRect(Inner, -1, -1);
        // The strip and the line between it and the client area make the caption height.
        const int Height = GetFloatingCaptionHeight();
        const bool Bottom = IsBottomCorner(Corner);
        // The strip is Height - 1 high, leaving one row for the frame-coloured line next to the
        // client area. E.g. Height 20 at the top: Inner starts at 1, the strip covers rows 1 to 19
        // and the line row 20.
        const TRect Strip =
            Bottom ? TRect{Inner.Left, Inner.Bottom - Height + 1, Inner.Right, Inner.Bottom}
                   : TRect{Inner.Left, Inner.Top, Inner.Right, Inner.Top + Height - 1};
        const TRect Line = Bottom ? TRect{Inner.Left, Strip.Top - 1, Inner.Right, Strip.Top}
                                  : TRect{Inner.Left, Strip.Bottom, Inner.Right, Strip.Bottom + 1};
        pg::FillRect(DC, &Line, FrameBrush);
        // The grip and the close button are drawn first, and each is cut out of the clip, so the
        // face fill of the strip paints only around them; the saved clip is put back after.
        TdxClipRgnSave Saved = SaveClipRgn(DC);
        TRect Grip = Strip;
        DrawSizeGripInCorner(DC, Grip, Corner);
        pg::ExcludeClipRect(DC, Grip.Left, Grip.Top, Grip.Right, Grip.Bottom);
        pg::InflateRect(Grip, 2, 2);
        pg::IntersectRect(GripRect, Grip, Strip);
        TRect Close = Strip;
        // The button is highlighted while hot or pressed and sunken only while both, so a press
        // whose mouse has moved off it shows it raised.
        DrawFloatingCloseButton(DC, Close, CloseHot || ClosePressed, Corner, Flat,
                                CloseHot && ClosePressed);
        CloseRect = Close;
        pg::ExcludeClipRect(DC, Close.Left, Close.Top, Close.Right, Close.Bottom);
        FillFace(DC, Strip);
        RestoreClipRgn(DC, Saved);
        const auto Style = static_cast<unsigned>(pw::GetWindowLong(Wnd, pw::GWL_STYLE));
        const unsigned BothBars = pw::WS_HSCROLL | pw::WS_VSCROLL;
        // With both scroll bars, the square right of and below the client area, between the two
        // bars, is filled with button face; this happens only for bottom strips.
        if (Bottom && (Style & BothBars) == BothBars)
            FillFace(DC,
                     pg::Bounds(Client.Right, Client.Bottom, pg::GetSystemMetrics(pg::SM_CXVSCROLL),
                                pg::GetSystemMetrics(pg::SM_CYHSCROLL)));
    }
    pw::ReleaseDC(Wnd, DC);
}

} // namespace toolkit::bars
