/*
 * TcxCanvas wraps a TCanvas, either borrowed or owned, and adds colour-aware fills, clamped
 * frames, bitmap tiling, aligned and embossed text, and clip handling that converts between
 * logical and device coordinates through GetDCOrigin. It keeps three LIFO stacks: saved DC ids,
 * clip regions and font/brush/pen copies. SaveState pushes onto the DC stack as well, so SaveDC
 * and SaveState calls must unwind in reverse order. Raw platform calls on Handle() are preceded by
 * Require, so the context carries the canvas's current objects. A process-wide screen canvas is
 * built on first use.
 */
#include "toolkit/base/cx_canvas.h"

#include "toolkit/base/cx_geometry.h"

#include "platform/gdi/blit.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/region_handles.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/text_out.h"

#include <algorithm>

namespace toolkit::base {

namespace pg = platform::gdi;
using pg::clDefault;
using pg::clNone;

namespace {

// Stands in for "no clipping" when the context has no clip region, so callers always receive a
// region they can combine.
inline constexpr int NoClipRegionExtent = 30000;

// A memory context with the bitmap selected. A bitmap that lives in another context (a bitmap
// object's own) cannot be selected a second time, so its pixels are copied for the while.
class BitmapSource {
public:
    // The context is compatible with the screen. If selecting the bitmap fails, its surface is
    // copied into a new bitmap and that copy is selected instead; with no surface, nothing is
    // selected.
    explicit BitmapSource(HBITMAP Bitmap) : FDC(pg::CreateCompatibleDC(pg::NullDC)) {
        FOld = pg::SelectObject(FDC, Bitmap);
        if (FOld != pg::NullObject) return;
        const pg::Surface* Pixels = pg::BitmapSurface(Bitmap);
        if (Pixels == nullptr) return;
        FCopy =
            pg::CreateBitmap(Pixels->Width(), Pixels->Height(), 1, Pixels->BitsPerPixel(), nullptr);
        *pg::BitmapSurface(FCopy) = *Pixels;
        FOld = pg::SelectObject(FDC, FCopy);
    }
    // The previous object is put back before the context is deleted, and only then is the copy
    // deleted, so the copy is no longer selected when it goes.
    ~BitmapSource() {
        pg::SelectObject(FDC, FOld);
        pg::DeleteDC(FDC);
        if (FCopy != pg::NullObject) pg::DeleteObject(FCopy);
    }
    // Copying is disabled because the destructor releases the context and the copy exactly once.
    BitmapSource(const BitmapSource&) = delete;
    BitmapSource& operator=(const BitmapSource&) = delete;
    HDC DC() const { return FDC; }

private:
    HDC FDC;
    pg::HGDIOBJ FOld{};
    HBITMAP FCopy{};
};

// A null or unreadable bitmap yields a zero size, which every caller treats as "no bitmap".
TSize BitmapSize(HBITMAP Bitmap) {
    pg::BITMAP Info;
    if (Bitmap == pg::NullObject || pg::GetObject(Bitmap, sizeof(Info), &Info) == 0) return {};
    return {Info.bmWidth, Info.bmHeight};
}

} // namespace

// Starts from DT_NOPREFIX so an ampersand prints literally unless cxShowPrefix clears it.
// cxDontPrint maps to DT_CALCRECT, which turns the call into a measurement.
unsigned cxFlagsToDTFlags(int Flags) {
    unsigned Result = pg::DT_NOPREFIX;
    if (Flags & cxAlignRight) Result |= pg::DT_RIGHT;
    if (Flags & cxAlignHCenter) Result |= pg::DT_CENTER;
    if (Flags & cxAlignBottom) Result |= pg::DT_BOTTOM;
    if (Flags & cxAlignVCenter) Result |= pg::DT_VCENTER;
    if (Flags & cxSingleLine) Result |= pg::DT_SINGLELINE;
    if (Flags & cxDontClip) Result |= pg::DT_NOCLIP;
    if (Flags & cxExpandTabs) Result |= pg::DT_EXPANDTABS;
    if (Flags & cxShowPrefix) Result &= ~pg::DT_NOPREFIX;
    if (Flags & cxWordBreak) {
        Result |= pg::DT_WORDBREAK;
        if (!(Flags & cxDontBreakChars)) Result |= pg::DT_EDITCONTROL;
    }
    if (Flags & cxShowEndEllipsis) Result |= pg::DT_END_ELLIPSIS;
    if (Flags & cxDontPrint) Result |= pg::DT_CALCRECT;
    if (Flags & cxShowPathEllipsis) Result |= pg::DT_PATH_ELLIPSIS;
    return Result;
}

TcxCanvas::TcxCanvas(TCanvas* ACanvas) : FCanvas(ACanvas) {}

// FCanvas is initialised from FOwnedCanvas, so FOwnedCanvas must be declared before FCanvas in the
// class for it to be constructed first.
TcxCanvas::TcxCanvas(std::unique_ptr<TCanvas> AOwnedCanvas)
    : FOwnedCanvas(std::move(AOwnedCanvas)), FCanvas(FOwnedCanvas.get()) {}

TcxCanvas::~TcxCanvas() = default;

TPoint TcxCanvas::GetWindowOrg() const {
    TPoint P;
    pg::GetWindowOrgEx(Handle(), &P);
    return P;
}

TPoint TcxCanvas::GetViewportOrg() const {
    TPoint P;
    pg::GetViewportOrgEx(Handle(), &P);
    return P;
}

void TcxCanvas::SetWindowOrg(const TPoint& P) const {
    pg::SetWindowOrgEx(Handle(), P.X, P.Y, nullptr);
}

// Device offset of logical zero: a viewport at (10, 5) and a window at (3, 0) give (7, 5).
TPoint TcxCanvas::GetDCOrigin() const {
    const TPoint Viewport = GetViewportOrg();
    const TPoint Window = GetWindowOrg();
    return {Viewport.X - Window.X, Viewport.Y - Window.Y};
}

// Empty bitmaps draw nothing. Require realises the brush and font before BitBlt writes straight to
// the handle.
void TcxCanvas::Draw(int X, int Y, HBITMAP Bitmap) const {
    const TSize Size = BitmapSize(Bitmap);
    if (Size.cx <= 0 || Size.cy <= 0) return;
    BitmapSource Source(Bitmap);
    FCanvas->Require(TCanvas::BrushValid | TCanvas::FontValid);
    pg::BitBlt(Handle(), X, Y, Size.cx, Size.cy, Source.DC(), 0, 0, pg::SRCCOPY);
}

void TcxCanvas::SetBrushColor(TColor Value) const {
    if (Brush().Color() != Value) Brush().SetColor(Value);
}

// clNone paints nothing, and clDefault fills with whatever brush colour is already set.
void TcxCanvas::FillRect(const TRect& R, TColor Color) const {
    if (Color == clNone) return;
    if (Color != clDefault) SetBrushColor(Color);
    FCanvas->FillRect(R);
}

void TcxCanvas::FillWithColor(const TRect& R, TColor Color) const {
    FillRect(R, Color);
}

// Tiles line up on a grid anchored at logical zero, not at R, so neighbouring fills join
// seamlessly. Without a bitmap this falls back to FillRect. With ExcludeRect, R is taken out of
// the clip region in either case.
void TcxCanvas::FillRectWithBitmap(const TRect& R, HBITMAP Bitmap, bool ExcludeRect) const {
    const TSize Size = BitmapSize(Bitmap);
    if (Size.cx <= 0 || Size.cy <= 0) {
        FillRect(R);
    } else if (!cxRectIsEmpty(R)) {
        BitmapSource Source(Bitmap);
        FCanvas->Require(TCanvas::BrushValid | TCanvas::FontValid);
        const int BW = Size.cx, BH = Size.cy;
        // Rounded down, not toward zero: left of or above the origin a truncated column or row
        // would start a tile late and leave a strip of R unpainted.
        const auto FloorDiv = [](int V, int D) { return V / D - (V % D < 0 ? 1 : 0); };
        // With 16-pixel tiles and R.Left = -5, FloorDiv gives -1, so the first tile starts at -16
        // and is read from source column -5 - (-16) = 11.
        const int FirstCol = FloorDiv(R.Left, BW), FirstRow = FloorDiv(R.Top, BH);
        const int LastCol = FloorDiv(R.Right - 1, BW), LastRow = FloorDiv(R.Bottom - 1, BH);
        for (int Row = FirstRow; Row <= LastRow; ++Row)
            for (int Col = FirstCol; Col <= LastCol; ++Col) {
                TRect Tile;
                const TRect Whole{Col * BW, Row * BH, Col * BW + BW, Row * BH + BH};
                // Grid cells that do not touch R are skipped. The blit uses the canvas's copy mode
                // rather than a fixed one.
                if (!pg::IntersectRect(Tile, Whole, R)) continue;
                pg::BitBlt(Handle(), Tile.Left, Tile.Top, Tile.Width(), Tile.Height(), Source.DC(),
                           Tile.Left - Whole.Left, Tile.Top - Whole.Top, FCanvas->CopyMode());
            }
    }
    if (ExcludeRect) SetClipRegion(TcxRegion::CreateRect(R), rgnSubtract);
}

// Each strip is clamped to R, so a line wider than R cannot spill out: with R from 0 to 10 and a
// width of 20, the left strip covers 0..10. Corners are painted by both strips that meet there.
// With ExcludeFrame, each strip is removed from the clip region right after it is painted.
void TcxCanvas::FrameRect(const TRect& R, TColor Color, int LineWidth, TcxBorders Borders,
                          bool ExcludeFrame) const {
    if (cxRectIsEmpty(R) || Color == clNone) return;
    if (Color != clDefault) SetBrushColor(Color);
    const int W = LineWidth;
    auto Strip = [&](const TRect& S) {
        FCanvas->FillRect(S);
        if (ExcludeFrame) ExcludeClipRect(S);
    };
    if (Borders & cxBorder(bLeft)) Strip({R.Left, R.Top, std::min(R.Left + W, R.Right), R.Bottom});
    if (Borders & cxBorder(bRight))
        Strip({std::max(R.Right - W, R.Left), R.Top, R.Right, R.Bottom});
    if (Borders & cxBorder(bTop)) Strip({R.Left, R.Top, R.Right, std::min(R.Top + W, R.Bottom)});
    if (Borders & cxBorder(bBottom))
        Strip({R.Left, std::max(R.Bottom - W, R.Top), R.Right, R.Bottom});
}

// Inner is R shrunk by LineWidth on each selected side, without clamping: R (0, 0, 20, 10) with
// all borders and a width of 2 becomes (2, 2, 18, 8). With ExcludeRect, the frame strips and Inner
// are both removed from clipping, so the whole of R ends up excluded.
void TcxCanvas::FrameAndFillRect(const TRect& R, const TcxFillInfo& Fill, TcxBorders Borders,
                                 TColor FrameColor, int LineWidth, bool ExcludeRect) const {
    FrameRect(R, FrameColor, LineWidth, Borders, ExcludeRect);
    TRect Inner = R;
    if (Borders & cxBorder(bLeft)) Inner.Left += LineWidth;
    if (Borders & cxBorder(bRight)) Inner.Right -= LineWidth;
    if (Borders & cxBorder(bTop)) Inner.Top += LineWidth;
    if (Borders & cxBorder(bBottom)) Inner.Bottom -= LineWidth;
    // The fill colour follows the same rules as every other colour: clNone paints nothing and
    // clDefault keeps the brush (a bitmap, when there is one, tiles regardless).
    if (BitmapSize(Fill.Bitmap).cx > 0 && BitmapSize(Fill.Bitmap).cy > 0) {
        // The fill colour is the brush afterwards all the same: painters that go on drawing
        // with the selected brush expect it, bitmap or not.
        if (Fill.Color != clNone && Fill.Color != clDefault) SetBrushColor(Fill.Color);
        // Returns here because FillRectWithBitmap already subtracts Inner when ExcludeRect is set;
        // going on would subtract it a second time.
        FillRectWithBitmap(Inner, Fill.Bitmap, ExcludeRect);
        return;
    }
    FillWithColor(Inner, Fill.Color);
    if (ExcludeRect) SetClipRegion(TcxRegion::CreateRect(Inner), rgnSubtract);
}

// Left and top sides are drawn first, so the right and bottom sides overwrite the top-right and
// bottom-left corners. Unlike FrameRect, the sides are not clamped to R, and a side in clNone is
// skipped.
void TcxCanvas::DrawComplexFrame(const TRect& R, TColor LeftTopColor, TColor RightBottomColor,
                                 TcxBorders Borders, int LineWidth) const {
    const int W = LineWidth;
    if (Borders & cxBorder(bLeft)) FillRect({R.Left, R.Top, R.Left + W, R.Bottom}, LeftTopColor);
    if (Borders & cxBorder(bTop)) FillRect({R.Left, R.Top, R.Right, R.Top + W}, LeftTopColor);
    if (Borders & cxBorder(bRight))
        FillRect({R.Right - W, R.Top, R.Right, R.Bottom}, RightBottomColor);
    if (Borders & cxBorder(bBottom))
        FillRect({R.Left, R.Bottom - W, R.Right, R.Bottom}, RightBottomColor);
}

// The table is indexed by [Sunken][Outer], and each pair holds the left-top colour and then the
// right-bottom colour; a raised outer edge, for example, uses cl3DLight and cl3DDkShadow.
void TcxCanvas::DrawEdge(const TRect& R, bool Sunken, bool Outer, TcxBorders Borders) const {
    static constexpr TColor Colors[2][2][2] = {
        {{pg::clBtnHighlight, pg::clBtnShadow}, {pg::cl3DLight, pg::cl3DDkShadow}},
        {{pg::cl3DDkShadow, pg::cl3DLight}, {pg::clBtnShadow, pg::clBtnHighlight}}};
    const auto& Pair = Colors[Sunken ? 1 : 0][Outer ? 1 : 0];
    DrawComplexFrame(R, Pair[0], Pair[1], Borders, 1);
}

// The brush and font colours are fixed and the font realised first, so the focus rectangle does
// not depend on colours left by earlier drawing.
void TcxCanvas::DrawFocusRect(const TRect& R) const {
    SetBrushColor(pg::clWhite);
    Font().SetColor(pg::clBlack);
    FCanvas->Require(TCanvas::FontValid);
    FCanvas->DrawFocusRect(R);
}

// Copying R onto itself with DSTINVERT inverts the pixels; afterwards the copy mode is left at
// SRCCOPY, whatever it was before.
void TcxCanvas::InvertRect(const TRect& R) const {
    FCanvas->SetCopyMode(pg::DSTINVERT);
    FCanvas->CopyRect(R, *FCanvas, R);
    FCanvas->SetCopyMode(pg::SRCCOPY);
}

// Multi-line text, or text needing prefixes or ellipses, goes through the platform's DrawText;
// plain single lines are placed by hand and written with ExtTextOut. Disabled text is drawn twice:
// in highlight one pixel down and right over a clear brush, then in shadow at the original
// top-left.
void TcxCanvas::DrawText(const std::string& Text, TRect R, int Flags, bool Enabled) const {
    if (Text.empty()) return;
    const bool UseDrawText = !(Flags & cxSingleLine) ||
                             (Flags & (cxShowPrefix | cxShowEndEllipsis | cxShowPathEllipsis));
    const TSize Size = TextExtent(Text);
    // Text that fits inside R needs no clipping.
    if (R.Width() >= Size.cx && R.Height() >= Size.cy) Flags |= cxDontClip;
    const int Disabled = Enabled ? 0 : 1;
    unsigned Format = 0;
    unsigned Options = 0;
    if (UseDrawText) {
        // The platform aligns only single lines vertically.
        if (!(Flags & cxSingleLine) && (Flags & (cxAlignBottom | cxAlignVCenter)))
            AlignMultiLineTextRectVertically(R, Text, (Flags & cxAlignBottom) ? vaBottom : vaCenter,
                                             Flags & cxWordBreak, Flags & cxShowPrefix, Enabled,
                                             Flags & cxDontBreakChars);
        Format = cxFlagsToDTFlags(Flags);
    } else {
        // Only Left and Top move, since ExtTextOut starts at TopLeft. Centring 40 pixels in 0..100
        // sets Left to 30. Right alignment while disabled gives 100 - 40 - 1 = 59, so the offset
        // highlight pass still ends at 100.
        if (R.Width() > Size.cx) {
            if (Flags & cxAlignRight)
                R.Left = R.Right - Size.cx - Disabled;
            else if (Flags & cxAlignHCenter)
                R.Left = (R.Left + R.Right - Size.cx) / 2;
        }
        if (R.Height() > Size.cy) {
            if (Flags & cxAlignBottom)
                R.Top = R.Bottom - Size.cy - Disabled;
            else if (Flags & cxAlignVCenter)
                R.Top = (R.Top + R.Bottom - Size.cy) / 2;
        }
        // Clipping to R applies unless the text fits or the caller passed cxDontClip.
        Options = (Flags & cxDontClip) ? 0u : unsigned{pg::ETO_CLIPPED};
    }
    // The brush style and font colour are saved here and put back after drawing, because the
    // disabled pass changes both.
    const pg::TBrushStyle BrushStyle = Brush().Style();
    const TColor FontColor = Font().Color();
    auto Out = [&] {
        FCanvas->Require(TCanvas::BrushValid | TCanvas::FontValid);
        if (UseDrawText)
            cxDrawText(Handle(), Text, R, Format);
        else
            cxExtTextOut(Handle(), R.TopLeft(), Options, R, Text);
    };
    if (!Enabled) {
        ++R.Left;
        ++R.Top;
        Brush().SetStyle(pg::TBrushStyle::bsClear);
        Font().SetColor(pg::clBtnHighlight);
        Out();
        // Undoes the one-pixel shift. Right and Bottom also drop by one, so the shadow pass uses a
        // rectangle one pixel smaller on those sides.
        R = {R.Left - 1, R.Top - 1, R.Right - 1, R.Bottom - 1};
        Font().SetColor(pg::clBtnShadow);
    }
    Out();
    if (Brush().Style() != BrushStyle) Brush().SetStyle(BrushStyle);
    Font().SetColor(FontColor);
}

// A failed measurement returns a zero size.
TSize TcxCanvas::TextExtent(const std::string& Text) const {
    FCanvas->Require(TCanvas::FontValid);
    TSize Size;
    if (!cxGetTextExtentPoint(Handle(), Text, Size)) Size = {};
    return Size;
}

// Measures with DT_CALCRECT and without DT_VCENTER, then moves the measured rectangle within the
// original width W and height H: with W = 100, a measured width of 40 and DT_CENTER, R shifts
// right by 30. A failed call leaves an empty rectangle at the top-left.
void TcxCanvas::TextExtent(const std::string& Text, TRect& R, int Flags) const {
    const int W = R.Width(), H = R.Height();
    const unsigned Format = cxFlagsToDTFlags(Flags);
    const unsigned CalcFormat = (Format & ~pg::DT_VCENTER) | pg::DT_CALCRECT;
    // A zero width would make the platform measure a single line.
    if (W <= 0 && !Text.empty()) R.Right = R.Left + 1;
    FCanvas->Require(TCanvas::FontValid);
    if (cxDrawText(Handle(), Text, R, CalcFormat) == 0) R = {R.Left, R.Top, R.Left, R.Top};
    if (Format & pg::DT_CENTER)
        pg::OffsetRect(R, (W - R.Width()) / 2, 0);
    else if (Format & pg::DT_RIGHT)
        pg::OffsetRect(R, W - R.Width(), 0);
    if (Format & pg::DT_VCENTER)
        pg::OffsetRect(R, 0, (H - R.Height()) / 2);
    else if (Format & pg::DT_BOTTOM)
        pg::OffsetRect(R, 0, H - R.Height());
}

// SetFont leaves AFont selected on the canvas afterwards; "Qq" spans both ascent and descent.
int TcxCanvas::FontHeight(const TFont& AFont) const {
    SetFont(AFont);
    return TextHeight("Qq");
}

// Measures with left/top alignment so that TextExtent does not shift the result, and one pixel
// narrower when disabled to leave room for the offset pass. With Top 0, Bottom 100 and a text
// height of 30, centring sets Top to 35.
void TcxCanvas::AlignMultiLineTextRectVertically(TRect& R, const std::string& Text,
                                                 TcxAlignmentVert AlignmentVert, bool WordBreak,
                                                 bool ShowPrefix, bool Enabled,
                                                 bool DontBreakChars) const {
    int Flags = cxAlignLeft | cxAlignTop;
    if (WordBreak) Flags |= cxWordBreak;
    if (ShowPrefix) Flags |= cxShowPrefix;
    if (DontBreakChars) Flags |= cxDontBreakChars;
    const int Disabled = Enabled ? 0 : 1;
    TRect Measured = R;
    Measured.Right -= Disabled;
    TextExtent(Text, Measured, Flags);
    const int Height = Measured.Height();
    if (AlignmentVert == vaBottom)
        R.Top = R.Bottom - Height - Disabled;
    else if (AlignmentVert == vaCenter)
        R.Top = (R.Top + R.Bottom - Height) / 2;
}

// Each entry is the id returned by the platform's SaveDC; RestoreDC always unwinds the most recent
// one.
void TcxCanvas::SaveDC() {
    FSavedDCs.push_back(pg::SaveDC(Handle()));
}

void TcxCanvas::RestoreDC() {
    if (FSavedDCs.empty()) return;
    pg::RestoreDC(Handle(), FSavedDCs.back());
    FSavedDCs.pop_back();
    // The context has its earlier objects back; the canvas must select its own again.
    FCanvas->Refresh();
}

// The region is stored in logical coordinates and re-applied with ConsiderOrigin, so it stays
// correct if the origin moves in between.
void TcxCanvas::SaveClipRegion() {
    FSavedRegions.push_back(GetClipRegion(true));
}

void TcxCanvas::RestoreClipRegion() {
    if (FSavedRegions.empty()) return;
    std::unique_ptr<TcxRegion> Region = std::move(FSavedRegions.back());
    FSavedRegions.pop_back();
    SetClipRegion(std::move(Region), rgnSet, true);
}

// The font, brush and pen are copied into new objects, because restoring the DC alone would not
// bring back the canvas's own objects.
void TcxCanvas::SaveState() {
    SaveDC();
    TcxCanvasState State{std::make_unique<TFont>(), std::make_unique<TBrush>(),
                         std::make_unique<TPen>()};
    State.Font->Assign(Font());
    State.Brush->Assign(Brush());
    State.Pen->Assign(Pen());
    FSavedStates.push_back(std::move(State));
}

// Assigning the saved objects before RestoreDC means the Refresh inside RestoreDC reselects the
// restored font, brush and pen.
void TcxCanvas::RestoreState() {
    if (FSavedStates.empty()) return;
    const TcxCanvasState& State = FSavedStates.back();
    Font().Assign(*State.Font);
    Brush().Assign(*State.Brush);
    Pen().Assign(*State.Pen);
    FSavedStates.pop_back();
    RestoreDC();
}

void TcxCanvas::ExcludeClipRect(const TRect& R) const {
    pg::ExcludeClipRect(Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

void TcxCanvas::IntersectClipRect(const TRect& R) const {
    pg::IntersectClipRect(Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

// The caller owns the new region. With an origin of (7, 5), a device clip of (7, 5, 107, 105)
// comes back as (0, 0, 100, 100).
std::unique_ptr<TcxRegion> TcxCanvas::GetClipRegion(bool ConsiderOrigin) const {
    auto Result = TcxRegion::CreateEmpty();
    if (pg::GetClipRgn(Handle(), Result->Handle()) == 0)
        pg::SetRectRgn(Result->Handle(), 0, 0, NoClipRegionExtent, NoClipRegionExtent);
    if (ConsiderOrigin) {
        const TPoint Origin = GetDCOrigin();
        Result->Offset(-Origin.X, -Origin.Y);
    }
    return Result;
}

// A null region is ignored; the owned region is released once it has been selected.
void TcxCanvas::SetClipRegion(std::unique_ptr<TcxRegion> Region, TcxRegionOperation Operation,
                              bool ConsiderOrigin) const {
    if (!Region) return;
    SetClipRegion(*Region, Operation, ConsiderOrigin);
}

// For any operation other than rgnSet, the current clip is read in the same coordinate space,
// combined with Region, and then set. Region is shifted to device coordinates only while it is
// selected and shifted back afterwards, so the caller's region is left unchanged.
void TcxCanvas::SetClipRegion(TcxRegion& Region, TcxRegionOperation Operation,
                              bool ConsiderOrigin) const {
    if (Operation != rgnSet) {
        auto Current = GetClipRegion(ConsiderOrigin);
        Current->Combine(Region, Operation);
        SetClipRegion(std::move(Current), rgnSet, ConsiderOrigin);
        return;
    }
    const TPoint Origin = ConsiderOrigin ? GetDCOrigin() : TPoint{};
    Region.Offset(Origin.X, Origin.Y);
    pg::SelectClipRgn(Handle(), Region.Handle());
    Region.Offset(-Origin.X, -Origin.Y);
}

namespace {

// The desktop's context without clipping: the whole screen surface.
class TScreenCanvas : public TCanvas {
public:
    // The context is made at once, so that the drawing layer's tables, which its release at
    // exit needs, are made before this lives and are gone only after it.
    TScreenCanvas() { Handle(); }
    // The handle is detached before it is deleted, so the base canvas is never left holding a dead
    // handle; the HandleAllocated check avoids creating a handle only to delete it.
    ~TScreenCanvas() override {
        const HDC DC = HandleAllocated() ? Handle() : pg::NullDC;
        SetHandle(pg::NullDC);
        if (DC != pg::NullDC) pg::DeleteDC(DC);
    }

protected:
    // The context draws onto the screen surface.
    void CreateHandle() override { SetHandle(pg::CreateSurfaceDC(pg::ScreenSurface())); }
};

} // namespace

TcxScreenCanvas::TcxScreenCanvas() : TcxCanvas(std::make_unique<TScreenCanvas>()) {}

TcxScreenCanvas::~TcxScreenCanvas() = default;

// Built on first call and destroyed at program exit.
TcxScreenCanvas& cxScreenCanvas() {
    static TcxScreenCanvas Canvas;
    return Canvas;
}

// A negative Length means the whole string; a non-zero platform result counts as success.
bool cxGetTextExtentPoint(HDC DC, const std::string& Text, TSize& Size, int Length) {
    const int Count = Length < 0 ? static_cast<int>(Text.size()) : Length;
    return pg::GetTextExtentPoint32(DC, Text.c_str(), Count, &Size) != 0;
}

// Length is passed through unchanged, unlike in the other two wrappers, which replace a negative
// Length with the string's size. The platform's result is returned, and TextExtent treats 0 as
// failure.
int cxDrawText(HDC DC, const std::string& Text, TRect& R, unsigned Format, int Length) {
    return pg::DrawText(DC, Text.c_str(), Length, &R, Format);
}

// R is passed as the rectangle that the ETO options in Options act on; no per-character spacing
// array is given.
bool cxExtTextOut(HDC DC, const TPoint& P, unsigned Options, const TRect& R,
                  const std::string& Text, int Length) {
    const int Count = Length < 0 ? static_cast<int>(Text.size()) : Length;
    return pg::ExtTextOut(DC, P.X, P.Y, Options, &R, Text.c_str(), Count, nullptr) != 0;
}

} // namespace toolkit::base
