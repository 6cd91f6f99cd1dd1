/*
 * Paints parts of bar controls with GDI: arrows, gradients, tiled backgrounds, plain and themed
 * size grips, a themed close button, item glyphs and a drag insert mark, plus helpers that save,
 * narrow and restore clip regions. Two small owners, TSolidShape and TMemoryDC, select GDI objects
 * into a context and put them back before deleting them when they go out of scope. The larger
 * routines build their picture in an off-screen memory context, combine it with one-bit masks
 * through raster operations, and copy the result to the target in a single blit. A region from
 * SaveClipRgn stays allocated until RestoreClipRgn selects it back and deletes it, so each save
 * needs a matching restore. The theme readers fall back to system colours or a zero size when no
 * theme can be opened.
 */
#include "toolkit/bars/painters/dx_bar_drawing.h"

#include "toolkit/bars/model/dx_bar_unit.h"

#include "toolkit/base/core_routines.h"
#include "toolkit/base/cx_graphics.h"
#include "toolkit/base/office11.h"
#include "toolkit/base/theme_manager.h"
#include "toolkit/base/ux_theme.h"

#include "platform/gdi/blit.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/frame_controls.h"

#include <algorithm>
#include <vector>

namespace toolkit::bars {

namespace pg = platform::gdi;
namespace tb = toolkit::base;
using tb::MulDiv;

namespace {

// A solid pen and brush of one colour selected for a shape, put back and deleted after.
class TSolidShape {
public:
    // The initialisers run in declaration order, so the pen and brush exist before they are
    // selected and the previous objects are captured.
    TSolidShape(HDC DC, pg::COLORREF Color)
        : FDC(DC), FPen(pg::CreatePen(pg::PS_SOLID, 1, Color)), FBrush(pg::CreateSolidBrush(Color)),
          FOldPen(pg::SelectObject(DC, FPen)), FOldBrush(pg::SelectObject(DC, FBrush)) {}
    // The previous objects go back in first, because a pen or brush still selected into a context
    // should not be deleted.
    ~TSolidShape() {
        pg::SelectObject(FDC, FOldPen);
        pg::SelectObject(FDC, FOldBrush);
        pg::DeleteObject(FPen);
        pg::DeleteObject(FBrush);
    }
    // Copying is removed so that no two owners restore and delete the same handles.
    TSolidShape(const TSolidShape&) = delete;
    TSolidShape& operator=(const TSolidShape&) = delete;

private:
    HDC FDC;
    pg::HPEN FPen;
    HBRUSH FBrush;
    pg::HGDIOBJ FOldPen, FOldBrush;
};

// GDI's LineTo leaves out its end point, so the segment covers X1,Y1 up to but not including
// X2,Y2; the insert mark below depends on this.
void Line(HDC DC, int X1, int Y1, int X2, int Y2) {
    pg::MoveToEx(DC, X1, Y1, nullptr);
    pg::LineTo(DC, X2, Y2);
}

// A memory context with a bitmap of its own, freed with it.
class TMemoryDC {
public:
    // With Mono a one-bit bitmap is made to serve as a mask. A colour blit into it turns pixels
    // matching the source's background colour into 1 and all others into 0.
    TMemoryDC(HDC Reference, int Width, int Height, bool Mono = false)
        : FDC(pg::CreateCompatibleDC(Reference)),
          FBitmap(Mono ? pg::CreateBitmap(Width, Height, 1, 1, nullptr)
                       : pg::CreateCompatibleBitmap(Reference, Width, Height)),
          FOld(pg::SelectObject(FDC, FBitmap)) {}
    ~TMemoryDC() {
        pg::SelectObject(FDC, FOld);
        pg::DeleteObject(FBitmap);
        pg::DeleteDC(FDC);
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    HDC DC() const { return FDC; }
    HBITMAP Bitmap() const { return FBitmap; }
    // The bitmap's pixels are read and written while it is not selected.
    template <class F> void EditPixels(F Edit) {
        pg::SelectObject(FDC, FOld);
        tb::TRGBQuads Pixels;
        tb::cxGetBitmapPixels(FBitmap, true, Pixels);
        for (auto& Q : Pixels)
            Edit(Q);
        tb::cxSetBitmapPixels(FBitmap, Pixels, true);
        // The bitmap is selected again so later blits through DC() see the edited pixels.
        pg::SelectObject(FDC, FBitmap);
    }

private:
    HDC FDC;
    HBITMAP FBitmap;
    pg::HGDIOBJ FOld;
};

} // namespace

// Arrows

void DrawArrowInRect(HDC DC, const TRect& R, bool Down, bool Enabled, bool Selected, bool Flat) {
    // V is the rect's width less 8 for a downward arrow, otherwise its height less 6. Odd V gives
    // (V+1)/2 and even V gives V/2-1: a width of 18 gives V=10 and Size 4, a width of 19 gives
    // V=11 and Size 6. The result is never below 3.
    const int V = Down ? R.Right - R.Left - 8 : R.Bottom - R.Top - 6;
    int Size = (V - 1) / 2;
    if (V % 2 != 0) ++Size;
    DrawArrow(DC, R, Down, std::max(Size, 3), Selected, Enabled, Flat);
}

// A downward triangle is 2*Size-1 wide and Size tall; the other direction points right and is Size
// wide and 2*Size-1 tall. Both are centred in R. For Size 4 in a 16 by 16 rect at the origin, the
// downward points are (4,6), (10,6) and (7,9).
void DrawArrow(HDC DC, const TRect& R, bool Down, int Size, bool Selected, bool Enabled,
               bool Flat) {
    // Disabled wins over Selected. A selected arrow under a high-contrast white scheme takes the
    // button face colour instead of highlight text.
    int ColorIndex = pg::COLOR_BTNTEXT;
    if (!Enabled)
        ColorIndex = pg::COLOR_BTNSHADOW;
    else if (Selected)
        ColorIndex = tb::IsHighContrastWhite() ? pg::COLOR_BTNFACE : pg::COLOR_HIGHLIGHTTEXT;
    int X, Y;
    pg::TPoint P[3];
    if (Down) {
        X = (R.Left + R.Right - (2 * Size - 1)) / 2;
        Y = (R.Top + R.Bottom - Size) / 2;
        P[0] = {X, Y};
        P[1] = {X + 2 * Size - 2, Y};
        P[2] = {X + Size - 1, Y + Size - 1};
    } else {
        X = (R.Left + R.Right - Size) / 2;
        Y = (R.Top + R.Bottom - (2 * Size - 1)) / 2;
        P[0] = {X, Y};
        P[1] = {X, Y + 2 * Size - 2};
        P[2] = {X + Size - 1, Y + Size - 1};
    }
    {
        // The block ends the shape's lifetime so its pen and brush are released before the
        // highlight pen below is selected.
        TSolidShape Shape(DC, pg::GetSysColor(ColorIndex));
        pg::Polygon(DC, P, 3);
    }
    // Only a disabled, non-flat arrow gets the etched edge: two highlight lines, one pixel apart,
    // along the slanted side that faces down or right.
    if (Enabled || Flat) return;
    const pg::HPEN Pen = pg::CreatePen(pg::PS_SOLID, 1, pg::GetSysColor(pg::COLOR_3DHILIGHT));
    const pg::HGDIOBJ Old = pg::SelectObject(DC, Pen);
    if (Down) {
        Line(DC, X + Size, Y + Size - 1, X + 2 * Size - 1, Y);
        Line(DC, X + Size, Y + Size, X + 2 * Size, Y);
    } else {
        Line(DC, X + Size - 1, Y + Size, X, Y + 2 * Size - 1);
        Line(DC, X + Size, Y + Size, X, Y + 2 * Size);
    }
    pg::SelectObject(DC, Old);
    pg::DeleteObject(Pen);
}

// Frames, colours and gradients

void FrameRectHighlight(HDC DC, const TRect& R) {
    pg::FrameRect(DC, &R, pg::GetSysColorBrush(pg::COLOR_HIGHLIGHT));
}

TColor GetNearestScreenColor(TColor Color) {
    return tb::cxGetNearestColor(Color);
}

void FillGradientRect(HDC DC, const TRect& R, TColor StartColor, TColor EndColor) {
    const pg::COLORREF S = pg::ColorToRGB(StartColor), E = pg::ColorToRGB(EndColor);
    const int H = R.Bottom - R.Top;
    // At I=255 the step is MulDiv(255, To-From, 255), so the last band has exactly the end colour
    // and the first has the start colour.
    auto Channel = [](int From, int To, int I) { return From + MulDiv(I, To - From, 255); };
    for (int I = 0; I < 256; ++I) {
        const TRect Band{R.Left, R.Top + MulDiv(I, H, 256), R.Right, R.Top + MulDiv(I + 1, H, 256)};
        if (Band.Bottom <= Band.Top) continue;
        const HBRUSH Brush =
            pg::CreateSolidBrush(pg::RGB(Channel(pg::GetRValue(S), pg::GetRValue(E), I),
                                         Channel(pg::GetGValue(S), pg::GetGValue(E), I),
                                         Channel(pg::GetBValue(S), pg::GetBValue(E), I)));
        pg::FillRect(DC, &Band, Brush);
        pg::DeleteObject(Brush);
    }
}

// Without a usable bitmap, DestRect is filled with Brush, or with a temporary brush of the given
// system colour when Brush is null. With a bitmap, tiles are laid out in SourceRect's coordinates
// and shifted onto DestRect.
void FillBackground(HDC DC, const TRect& DestRect, const TRect& SourceRect,
                    platform::forms::TBitmap* Bitmap, int SystemColorIndex, HBRUSH Brush) {
    if (Bitmap == nullptr || Bitmap->Empty()) {
        if (Brush != HBRUSH{}) {
            pg::FillRect(DC, &DestRect, Brush);
        } else {
            const HBRUSH Temporary = pg::CreateSolidBrush(pg::GetSysColor(SystemColorIndex));
            pg::FillRect(DC, &DestRect, Temporary);
            pg::DeleteObject(Temporary);
        }
        return;
    }
    // An empty source rect leaves the destination unpainted.
    if (SourceRect.Right <= SourceRect.Left || SourceRect.Bottom <= SourceRect.Top) return;
    const int W = Bitmap->Width(), H = Bitmap->Height();
    // Whole tiles overhang DestRect's edges, so drawing is clipped to it and the caller's clip is
    // put back afterwards.
    TdxClipRgnSave Saved = SaveClipRgn(DC);
    pg::IntersectClipRect(DC, DestRect.Left, DestRect.Top, DestRect.Right, DestRect.Bottom);
    const HDC BitmapDC = Bitmap->Canvas().Handle();
    // Source space: the tile grid lies at multiples of the bitmap size.
    const int DX = DestRect.Left - SourceRect.Left, DY = DestRect.Top - SourceRect.Top;
    // Rounds down toward minus infinity to a multiple of Step: V=5, Step=4 gives 4, and V=-5 gives
    // -8. This keeps the first tile at or before the source edge.
    auto FloorTo = [](int V, int Step) {
        return V >= 0 ? V / Step * Step : -((-V + Step - 1) / Step) * Step;
    };
    for (int Y = FloorTo(SourceRect.Top, H); Y < SourceRect.Bottom; Y += H)
        for (int X = FloorTo(SourceRect.Left, W); X < SourceRect.Right; X += W)
            pg::BitBlt(DC, X + DX, Y + DY, W, H, BitmapDC, 0, 0, pg::SRCCOPY);
    RestoreClipRgn(DC, Saved);
}

// Draws the system size grip over whatever is already in R, letting pixels in the button face
// colour show through.
void DrawSizeGripTransparent(HDC DC, const TRect& R) {
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    // An empty rect draws nothing and makes no bitmaps.
    if (W <= 0 || H <= 0) return;
    TMemoryDC Grip(DC, W, H);
    TRect G{0, 0, W, H};
    pg::DrawFrameControl(Grip.DC(), &G, pg::DFC_SCROLL, pg::DFCS_SCROLLSIZEGRIP);
    TMemoryDC Mask(DC, W, H, true);
    // This background colour decides which grip pixels become 1 in the mask: those equal to the
    // button face.
    pg::SetBkColor(Grip.DC(), pg::GetSysColor(pg::COLOR_BTNFACE));
    pg::BitBlt(Mask.DC(), 0, 0, W, H, Grip.DC(), 0, 0, pg::SRCCOPY);
    TMemoryDC Result(DC, W, H);
    pg::BitBlt(Result.DC(), 0, 0, W, H, DC, R.Left, R.Top, pg::SRCCOPY);
    // Black text and white background map mask bits 0 and 1 to black and white when a one-bit
    // source is blitted into the colour contexts.
    pg::SetTextColor(Result.DC(), 0x000000);
    pg::SetBkColor(Result.DC(), 0xFFFFFF);
    pg::SetTextColor(Grip.DC(), 0x000000);
    pg::SetBkColor(Grip.DC(), 0xFFFFFF);
    // Grip pixels white in the background, the face white in the grip, then the two ANDed.
    pg::BitBlt(Result.DC(), 0, 0, W, H, Mask.DC(), 0, 0, pg::MERGEPAINT);
    pg::BitBlt(Grip.DC(), 0, 0, W, H, Mask.DC(), 0, 0, pg::SRCPAINT);
    pg::BitBlt(Result.DC(), 0, 0, W, H, Grip.DC(), 0, 0, pg::SRCAND);
    pg::BitBlt(DC, R.Left, R.Top, W, H, Result.DC(), 0, 0, pg::SRCCOPY);
}

// Visual styles

namespace {

// Theme parts and properties these routines read.
constexpr int WP_SMALLCLOSEBUTTON = 19;
constexpr int SBP_SIZEBOX = 10;
constexpr int SZB_RIGHTALIGN = 1;
constexpr int TMT_FILLCOLOR = 3802;
constexpr int TMT_TEXTCOLOR = 3803;

// Returns Fallback when no theme is given or the lookup does not return S_OK. Otherwise the
// COLORREF is passed on as a TColor.
TColor ThemeColor(platform::gdi::HTHEME Theme, int PartId, int StateId, int PropId,
                  TColor Fallback) {
    pg::COLORREF Color = 0;
    if (Theme == tb::NullTheme ||
        tb::GetThemeColor(Theme, PartId, StateId, PropId, &Color) != pg::S_OK)
        return Fallback;
    return static_cast<TColor>(Color);
}

// A zero size is returned when the theme cannot be opened or the size query fails; callers check
// for that.
pg::TSize ThemePartSize(tb::TdxThemeClassKind Kind, int PartId, int StateId) {
    pg::TSize Size{};
    const pg::HTHEME Theme = tb::OpenTheme(Kind);
    if (Theme == tb::NullTheme || tb::GetThemePartSizeNoRect(Theme, pg::NullDC, PartId, StateId,
                                                             tb::TS_TRUE, &Size) != pg::S_OK)
        return {};
    return Size;
}

} // namespace

// Disabled wins: a disabled item gets 4 whatever Selected is.
int GetItemControlThemeState(bool Enabled, bool Selected) {
    if (!Enabled) return 4;
    return Selected ? 6 : 1;
}

TColor GetThemedFillColor(platform::gdi::HTHEME Theme, int PartId, int StateId) {
    return ThemeColor(Theme, PartId, StateId, TMT_FILLCOLOR, pg::GetSysColor(pg::COLOR_WINDOW));
}

TColor GetThemedTextColor(platform::gdi::HTHEME Theme, int PartId, int StateId) {
    return ThemeColor(Theme, PartId, StateId, TMT_TEXTCOLOR, pg::GetSysColor(pg::COLOR_WINDOWTEXT));
}

// Reads the toolbar theme with part and state 0 and falls back to the button face colour.
TColor GetXPThemeFillColor() {
    return ThemeColor(tb::OpenTheme(tb::tcToolBar), 0, 0, TMT_FILLCOLOR,
                      pg::GetSysColor(pg::COLOR_BTNFACE));
}

pg::TSize GetThemedCloseButtonSize() {
    return ThemePartSize(tb::tcWindow, WP_SMALLCLOSEBUTTON, 1);
}

// R is filled with button face before anything else, so it is cleared even when no theme or size
// is available. The vertical centring inset also sets the horizontal gap. For a height of 20 and a
// button height of 13, Inset is 3; for any Side other than 1 or 3, the button's right edge then
// sits 3 pixels inside R.Right. Pressed wins over Hot when the state is chosen.
void DrawThemedCloseButton(HDC DC, const TRect& R, bool Hot, int Side, bool Pressed) {
    pg::FillRect(DC, &R, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
    const pg::HTHEME Theme = tb::OpenTheme(tb::tcWindow);
    const pg::TSize Size = GetThemedCloseButtonSize();
    if (Theme == tb::NullTheme || Size.cx <= 0 || Size.cy <= 0) return;
    const int Inset = (R.Bottom - R.Top - Size.cy) / 2;
    const int Left = Side == 1 || Side == 3 ? R.Left + Inset : R.Right - Inset - Size.cx;
    const TRect Button{Left, R.Top + Inset, Left + Size.cx, R.Top + Inset + Size.cy};
    tb::DrawThemeBackground(Theme, DC, WP_SMALLCLOSEBUTTON, Pressed ? 3 : Hot ? 2 : 1, &Button);
}

// Two pixels are added to each side, so a failed size query still yields a 2 by 2 grip.
pg::TSize GetThemedSizeGripSize() {
    const pg::TSize Box = ThemePartSize(tb::tcScrollBar, SBP_SIZEBOX, SZB_RIGHTALIGN);
    return {Box.cx + 2, Box.cy + 2};
}

// Places the grip rect in the chosen corner of R and fills it with button face; with no scroll bar
// theme, that fill is all that is drawn.
void DrawThemedSizeGrip(HDC DC, const TRect& R, TdxSizeGripCorner Corner) {
    const pg::TSize Size = GetThemedSizeGripSize();
    const bool Left = Corner == sgcBottomLeft || Corner == sgcTopLeft;
    const bool Top = Corner == sgcTopLeft || Corner == sgcTopRight;
    const TRect Grip{Left ? R.Left : R.Right - Size.cx, Top ? R.Top : R.Bottom - Size.cy,
                     Left ? R.Left + Size.cx : R.Right, Top ? R.Top + Size.cy : R.Bottom};
    pg::FillRect(DC, &Grip, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
    const pg::HTHEME Theme = tb::OpenTheme(tb::tcScrollBar);
    if (Theme == tb::NullTheme) return;
    const int W = Size.cx, H = Size.cy;
    TMemoryDC Box(DC, W, H);
    const TRect All{0, 0, W, H};
    pg::FillRect(Box.DC(), &All, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
    tb::DrawThemeBackground(Theme, Box.DC(), SBP_SIZEBOX, SZB_RIGHTALIGN, &All);
    // The box faces the bottom-right corner; a negative extent mirrors it.
    pg::StretchBlt(DC, Left ? Grip.Right - 1 : Grip.Left, Top ? Grip.Bottom - 1 : Grip.Top,
                   Left ? -W : W, Top ? -H : H, Box.DC(), 0, 0, W, H, pg::SRCCOPY);
}

// Clip regions

TdxClipRgnSave SaveClipRgn(HDC DC) {
    // A region is always allocated here, even when the context has no clip, so RestoreClipRgn must
    // run to free it.
    TdxClipRgnSave Saved;
    Saved.Region = pg::CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 only when the context has a clip region, and 0 when it has none.
    Saved.HadRegion = pg::GetClipRgn(DC, Saved.Region) == 1;
    return Saved;
}

// When no region was saved, selecting a null region removes clipping entirely. The record is
// cleared afterwards, so a repeated call deletes nothing.
void RestoreClipRgn(HDC DC, TdxClipRgnSave& Saved) {
    pg::SelectClipRgn(DC, Saved.HadRegion ? Saved.Region : HRGN{});
    if (Saved.Region != HRGN{}) pg::DeleteObject(Saved.Region);
    Saved = {};
}

// Narrows the clip to the part of Strip inside Frame. If the two do not overlap, the intersection
// is empty and nothing is drawn until the returned state is restored.
TdxClipRgnSave ClipToCaptionStrip(HDC DC, const TRect& Strip, const TRect& Frame) {
    TRect Visible{};
    pg::IntersectRect(Visible, Strip, Frame);
    TdxClipRgnSave Saved = SaveClipRgn(DC);
    pg::IntersectClipRect(DC, Visible.Left, Visible.Top, Visible.Right, Visible.Bottom);
    return Saved;
}

// Joins R to the current clip region; the temporary region can be deleted because selection copies
// it.
void AddClipRect(HDC DC, const TRect& R) {
    const HRGN Region = pg::CreateRectRgnIndirect(R);
    pg::ExtSelectClipRgn(DC, Region, pg::RGN_OR);
    pg::DeleteObject(Region);
}

// Removes R from Region in place.
void ExcludeRectFromRgn(HRGN Region, const TRect& R) {
    const HRGN Part = pg::CreateRectRgnIndirect(R);
    pg::CombineRgn(Region, Region, Part, pg::RGN_DIFF);
    pg::DeleteObject(Part);
}

// The glyph drawer

void DrawBarItemGlyph(HDC DC, const TdxBarGlyphParams& A) {
    // Builds the item in a memory copy of ItemRect, puts the glyph into it through a one-bit mask,
    // and copies the whole item back in one blit.
    const int W = A.ItemRect.Right - A.ItemRect.Left, H = A.ItemRect.Bottom - A.ItemRect.Top;
    if (W <= 0 || H <= 0) return;
    // A non-empty Glyph bitmap is used in preference to the image list.
    const bool UseBitmap = A.Glyph != nullptr && !A.Glyph->Empty();
    // With no source at all, the call returns before touching DC.
    if (!UseBitmap && A.Images == nullptr) return;
    const int GW = UseBitmap ? A.Glyph->Width() : A.Images->Width();
    const int GH = UseBitmap ? A.Glyph->Height() : A.Images->Height();
    if (GW <= 0 || GH <= 0) return;
    // GlyphRect is moved into the memory context's coordinates. Its size can differ from the
    // glyph's, so the glyph blits below stretch.
    TRect G = A.GlyphRect;
    G = {G.Left - A.ItemRect.Left, G.Top - A.ItemRect.Top, G.Right - A.ItemRect.Left,
         G.Bottom - A.ItemRect.Top};

    TMemoryDC Mem(DC, W, H);
    if (A.CopyBackground) {
        pg::BitBlt(Mem.DC(), 0, 0, W, H, DC, A.ItemRect.Left, A.ItemRect.Top, pg::SRCCOPY);
    } else {
        const TRect All{0, 0, W, H};
        pg::FillRect(Mem.DC(), &All, A.Brush);
    }

    // The glyph's own pixels: a copy of the bitmap, or the image on the list's ground.
    TMemoryDC Glyph(DC, GW, GH);
    // Fills the glyph context with Ground, then copies the bitmap over it or draws the list image
    // on top. The canvas is detached afterwards so it does not keep the handle.
    auto PaintGlyph = [&](TColor Ground) {
        const TRect All{0, 0, GW, GH};
        const HBRUSH B = pg::CreateSolidBrush(pg::ColorToRGB(Ground));
        pg::FillRect(Glyph.DC(), &All, B);
        pg::DeleteObject(B);
        if (UseBitmap) {
            pg::BitBlt(Glyph.DC(), 0, 0, GW, GH, A.Glyph->Canvas().Handle(), 0, 0, pg::SRCCOPY);
        } else {
            pg::TCanvas Canvas;
            Canvas.SetHandle(Glyph.DC());
            A.Images->Draw(Canvas, 0, 0, A.ImageIndex, true);
            Canvas.SetHandle(pg::NullDC);
        }
    };
    const bool Tinted = A.TintColor != pg::clNone;
    const int GRW = G.Right - G.Left, GRH = G.Bottom - G.Top;
    TMemoryDC Mask(DC, GW, GH, true);

    if (A.Enabled || Tinted) {
        PaintGlyph(A.ImageListBkColor);
        // The bottom-left pixel is taken as the transparent colour. When a bitmap covers the whole
        // area, that colour comes from the bitmap, not from the ground.
        const pg::COLORREF Transparent = pg::GetPixel(Glyph.DC(), 0, GH - 1);
        pg::SetBkColor(Glyph.DC(), Transparent);
        // The mask is made before any recolouring, so tinting, graying or lightening does not
        // change which pixels count as transparent.
        pg::BitBlt(Mask.DC(), 0, 0, GW, GH, Glyph.DC(), 0, 0, pg::SRCCOPY);
        // Grey value L uses weights that sum to 256. L2 lifts it into 64..255, and the result is a
        // quarter L2 and three quarters tint. A black pixel with a pure red tint gives L2=64 and
        // colour (207,16,16).
        if (Tinted && !A.Enabled) {
            const pg::COLORREF T = pg::ColorToRGB(A.TintColor);
            Glyph.EditPixels([T](tb::TRGBQuad& Q) {
                const int L = (77 * Q.rgbRed + 151 * Q.rgbGreen + 28 * Q.rgbBlue) / 256;
                const int L2 = (L * 192 + 64 * 255) / 256;
                Q.rgbRed = static_cast<std::uint8_t>((L2 * 64 + pg::GetRValue(T) * 192) / 256);
                Q.rgbGreen = static_cast<std::uint8_t>((L2 * 64 + pg::GetGValue(T) * 192) / 256);
                Q.rgbBlue = static_cast<std::uint8_t>((L2 * 64 + pg::GetBValue(T) * 192) / 256);
            });
        } else if (A.Grayed) {
            Glyph.EditPixels([](tb::TRGBQuad& Q) {
                const auto Avg = static_cast<std::uint8_t>((Q.rgbRed + Q.rgbGreen + Q.rgbBlue) / 3);
                Q.rgbRed = Q.rgbGreen = Q.rgbBlue = Avg;
            });
        }
        // Inside this branch the first test holds only for enabled items. Each channel moves 30%
        // of the way to white: 155 becomes 185.
        if ((A.Enabled || !Tinted) && A.Flat && !A.Selected && !A.Down && !A.Grayed &&
            dxBarUnit().ScreenColorDepth() > 8) {
            Glyph.EditPixels([](tb::TRGBQuad& Q) {
                auto Light = [](std::uint8_t C) {
                    return static_cast<std::uint8_t>(C + MulDiv(255 - C, 3, 10));
                };
                Q.rgbRed = Light(Q.rgbRed);
                Q.rgbGreen = Light(Q.rgbGreen);
                Q.rgbBlue = Light(Q.rgbBlue);
            });
        }
        int X = G.Left, Y = G.Top;
        pg::SetTextColor(Mem.DC(), 0x000000);
        pg::SetBkColor(Mem.DC(), 0xFFFFFF);
        // The glyph moves one pixel up and left, and its shadow lands one pixel right and down of
        // the unshifted position.
        if (A.Flat && A.ShadowAllowed && A.Selected && !A.NoShadow) {
            --X;
            --Y;
            // The glyph's shape in button shadow two pixels right and down.
            const pg::HGDIOBJ Old =
                pg::SelectObject(Mem.DC(), pg::GetSysColorBrush(pg::COLOR_BTNSHADOW));
            pg::SetTextColor(Mem.DC(), 0xFFFFFF);
            pg::SetBkColor(Mem.DC(), 0x000000);
            pg::StretchBlt(Mem.DC(), X + 2, Y + 2, GRW, GRH, Mask.DC(), 0, 0, GW, GH, 0x00E20746);
            pg::SelectObject(Mem.DC(), Old);
            pg::SetTextColor(Mem.DC(), 0x000000);
            pg::SetBkColor(Mem.DC(), 0xFFFFFF);
        }
        // MERGEPAINT whitens the item where the mask is 0. SRCPAINT whitens the glyph's
        // transparent pixels, and SRCAND then lays the glyph colours onto white while white leaves
        // the background unchanged. When the button face is black, the order swaps: the glyph area
        // is blackened first and the glyph lands with its colours inverted.
        pg::DWORD First = pg::MERGEPAINT, Last = pg::SRCAND;
        if (pg::GetSysColor(pg::COLOR_BTNFACE) == 0 && !A.Grayed && !(A.Flat && A.Selected))
            std::swap(First, Last);
        pg::SetTextColor(Glyph.DC(), 0x000000);
        pg::SetBkColor(Glyph.DC(), 0xFFFFFF);
        pg::StretchBlt(Mem.DC(), X, Y, GRW, GRH, Mask.DC(), 0, 0, GW, GH, First);
        pg::BitBlt(Glyph.DC(), 0, 0, GW, GH, Mask.DC(), 0, 0, pg::SRCPAINT);
        pg::StretchBlt(Mem.DC(), X, Y, GRW, GRH, Glyph.DC(), 0, 0, GW, GH, Last);
    } else {
        // The mask: the glyph's pixels 0, the rest 1.
        if (UseBitmap) {
            // The disabled mask treats the bottom-left pixel as transparent for a bitmap, and
            // white for an image-list image drawn on white.
            PaintGlyph(pg::clWhite);
            pg::SetBkColor(Glyph.DC(), pg::GetPixel(Glyph.DC(), 0, GH - 1));
        } else {
            PaintGlyph(pg::clWhite);
            pg::SetBkColor(Glyph.DC(), 0xFFFFFF);
        }
        pg::BitBlt(Mask.DC(), 0, 0, GW, GH, Glyph.DC(), 0, 0, pg::SRCCOPY);
        pg::SetTextColor(Mem.DC(), 0xFFFFFF);
        pg::SetBkColor(Mem.DC(), 0x000000);
        // Paints the brush of ColorIndex through the mask, offset by Offset pixels. The highlight
        // goes first so the shadow at offset 0 lies on top of it.
        auto Emboss = [&](int ColorIndex, int Offset) {
            const pg::HGDIOBJ Old = pg::SelectObject(Mem.DC(), pg::GetSysColorBrush(ColorIndex));
            pg::StretchBlt(Mem.DC(), G.Left + Offset, G.Top + Offset, GRW, GRH, Mask.DC(), 0, 0, GW,
                           GH, 0x00E20746);
            pg::SelectObject(Mem.DC(), Old);
        };
        if (!A.Flat) Emboss(pg::COLOR_3DHILIGHT, 1);
        Emboss(pg::COLOR_BTNSHADOW, 0);
    }
    pg::BitBlt(DC, A.ItemRect.Left, A.ItemRect.Top, W, H, Mem.DC(), 0, 0, pg::SRCCOPY);
}

void DrawDragInsertMark(HDC DC, const TRect& R, bool Horizontal) {
    // R2_NOT inverts the pixels under each line, so drawing the same mark again erases it.
    const int OldRop = pg::SetROP2(DC, pg::R2_NOT);
    // A bar across the gap with a six-pixel cap at each end. No pixel lies on two runs: one
    // inverted twice would leave a hole in the mark.
    if (Horizontal) {
        const int X = (R.Left + R.Right) / 2;
        // The bar stops at Bottom-3 because LineTo skips its end point, keeping it off the cap row
        // at Bottom-2. Each cap covers six columns, X-3 to X+2.
        Line(DC, X - 1, R.Top + 2, X - 1, R.Bottom - 2);
        Line(DC, X, R.Top + 2, X, R.Bottom - 2);
        Line(DC, X - 3, R.Top, X + 3, R.Top);
        Line(DC, X - 3, R.Top + 1, X + 3, R.Top + 1);
        Line(DC, X - 3, R.Bottom - 1, X + 3, R.Bottom - 1);
        Line(DC, X - 3, R.Bottom - 2, X + 3, R.Bottom - 2);
    } else {
        const int Y = (R.Top + R.Bottom) / 2;
        Line(DC, R.Left + 2, Y - 1, R.Right - 2, Y - 1);
        Line(DC, R.Left + 2, Y, R.Right - 2, Y);
        Line(DC, R.Left, Y - 3, R.Left, Y + 3);
        Line(DC, R.Left + 1, Y - 3, R.Left + 1, Y + 3);
        Line(DC, R.Right - 1, Y - 3, R.Right - 1, Y + 3);
        Line(DC, R.Right - 2, Y - 3, R.Right - 2, Y + 3);
    }
    pg::SetROP2(DC, OldRop);
}

} // namespace toolkit::bars
