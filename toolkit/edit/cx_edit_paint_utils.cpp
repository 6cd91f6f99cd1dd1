/*
 * Holds the painting helpers the editors share. Fills by colour go through FillByColor, which
 * takes its brush from the solid-brush cache, and arrows, border edges and brushed polylines are
 * built from such fills. DrawCustomEdit works in a fixed order: clip out opaque buttons, draw the
 * border and shadow, fill the background, restore the clip, then draw the buttons. DrawGlyph
 * either brush-copies the glyph or draws it through a one-image list built for the call,
 * optionally onto a background bitmap first.
 */
#include "toolkit/edit/cx_edit_paint_utils.h"

#include "toolkit/edit/cx_edit_view_data.h"
#include "toolkit/edit/cx_edit_view_info.h"
#include "toolkit/edit/solid_brush_cache.h"

#include "toolkit/base/cx_image_list.h"
#include "toolkit/base/cx_lf_kind_painters.h"
#include "toolkit/base/cx_lf_painter_native.h"
#include "toolkit/base/office11.h"
#include "toolkit/base/theme_manager.h"
#include "toolkit/base/ux_theme.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/drawing.h"

#include <algorithm>
#include <array>
#include <utility>

namespace toolkit::edit {

namespace pg = platform::gdi;
namespace tb = toolkit::base;

TcxLookAndFeelPainterClass GetPainterClass(bool Native, TcxLookAndFeelKind Kind) {
    // The native painter wins only when visual styles are on; otherwise the kind decides.
    if (Native && tb::AreVisualStylesAvailable())
        return &tb::TcxWinXPLookAndFeelPainter::Instance();
    switch (Kind) {
    case tb::lfFlat:
        return tb::cxFlatLookAndFeelPainter();
    case tb::lfStandard:
        return tb::cxStandardLookAndFeelPainter();
    case tb::lfUltraFlat:
        return tb::cxUltraFlatLookAndFeelPainter();
    case tb::lfOffice11:
        return tb::cxOffice11LookAndFeelPainter();
    }
    // A kind outside the four known ones falls back to the standard painter.
    return tb::cxStandardLookAndFeelPainter();
}

namespace {

bool IsVertical(TcxArrowDirection ADirection) {
    return ADirection == tb::adUp || ADirection == tb::adDown;
}

void FillByColor(HDC DC, const TRect& R, TColor AColor) {
    pg::FillRect(DC, &R, GetSolidBrush(AColor));
}

} // namespace

TSize GetArrowSize(TSize ASize, TcxArrowDirection ADirection) {
    // For a 16x20 box: (16-1)/2 = 7, already odd, and Second = 7/2+1 = 4, so an up arrow gets
    // {7,4}. A 14x14 box gives 6, which is made 7.
    int First = (std::min(ASize.cx, ASize.cy) - 1) / 2;
    if (First % 2 == 0) ++First;
    const int Second = First / 2 + 1;
    return IsVertical(ADirection) ? TSize{First, Second} : TSize{Second, First};
}

void cxDrawArrow(TcxCanvas& ACanvas, int S, const TRect& R, TColor AColor, bool APressedOffset,
                 int N, TcxArrowDirection ADirection) {
    const bool Vertical = IsVertical(ADirection);
    // An up or down arrow is 2S-1 wide and S tall per arrow. With S=4 and N=0 that is 7x4, and in
    // a 16x16 R it starts at (Left+4, Top+6).
    const int BoxWidth = Vertical ? 2 * S - 1 : S * (N + 1);
    const int BoxHeight = Vertical ? (N + 1) * S : 2 * S - 1;
    int X = R.Left + (R.Width() - BoxWidth) / 2;
    int Y = R.Top + (R.Height() - BoxHeight) / 2;
    if (APressedOffset) {
        ++X;
        ++Y;
    }
    const HDC DC = ACanvas.Handle();
    // Each further arrow starts S pixels further along the direction.
    for (int Arrow = 0; Arrow <= N; ++Arrow) {
        for (int Row = 0; Row < S; ++Row) {
            // Row 0 is the apex of up and left arrows and the base of down and right ones.
            const int Half =
                (ADirection == tb::adUp || ADirection == tb::adLeft) ? Row : S - 1 - Row;
            // Each row is centred on column X+S-1 and is 2*Half+1 pixels across. For an up arrow
            // with S=4 the rows are 1, 3, 5 and 7 wide.
            if (Vertical)
                FillByColor(DC, {X + S - 1 - Half, Y + Row, X + S + Half, Y + Row + 1}, AColor);
            else
                FillByColor(DC, {X + Row, Y + S - 1 - Half, X + Row + 1, Y + S + Half}, AColor);
        }
        (Vertical ? Y : X) += S;
    }
}

void DrawBorderEdges(TcxCanvas& ACanvas, TRect& R, TcxBorders AEdges, TColor AColor) {
    const HDC DC = ACanvas.Handle();
    // Left and right go first, so top and bottom span only between the already shrunk sides and no
    // corner is painted twice. An R of {0,0,10,10} with all edges ends as {1,1,9,9}.
    if (AEdges & tb::cxBorder(tb::bLeft)) {
        FillByColor(DC, {R.Left, R.Top, R.Left + 1, R.Bottom}, AColor);
        ++R.Left;
    }
    if (AEdges & tb::cxBorder(tb::bRight)) {
        FillByColor(DC, {R.Right - 1, R.Top, R.Right, R.Bottom}, AColor);
        --R.Right;
    }
    if (AEdges & tb::cxBorder(tb::bTop)) {
        FillByColor(DC, {R.Left, R.Top, R.Right, R.Top + 1}, AColor);
        ++R.Top;
    }
    if (AEdges & tb::cxBorder(tb::bBottom)) {
        FillByColor(DC, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, AColor);
        --R.Bottom;
    }
}

void InternalPolyLine(TcxCanvas& ACanvas, const std::vector<TPoint>& APoints, int ALastIndex,
                      bool AUseBrush, TColor AColor) {
    // An empty vector or an index out of range draws nothing.
    if (ALastIndex < 0 || ALastIndex >= static_cast<int>(APoints.size())) return;
    const TPoint& Last = APoints[static_cast<std::size_t>(ALastIndex)];
    if (!AUseBrush) {
        ACanvas.Pen().SetColor(AColor);
        ACanvas.Polyline({APoints.begin(), APoints.begin() + ALastIndex + 1});
        // A pen line leaves its end pixel out.
        ACanvas.SetPixel(Last.X, Last.Y, AColor);
        return;
    }
    const HDC DC = ACanvas.Handle();
    // Each segment fills its bounding box widened by one, so both ends are inside. The segment
    // (2,5)-(6,5) fills {2,5,7,6}.
    for (int I = 0; I < ALastIndex; ++I) {
        const TPoint& A = APoints[static_cast<std::size_t>(I)];
        const TPoint& B = APoints[static_cast<std::size_t>(I) + 1];
        FillByColor(DC,
                    {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X) + 1,
                     std::max(A.Y, B.Y) + 1},
                    AColor);
    }
    // This also covers ALastIndex 0, where the loop draws nothing.
    FillByColor(DC, {Last.X, Last.Y, Last.X + 1, Last.Y + 1}, AColor);
}

bool IsGlyphAssigned(pg::HBITMAP ABitmap) {
    if (ABitmap == pg::HBITMAP{}) return false;
    pg::BITMAP Info{};
    // GetObject returning 0 means the handle gave no bitmap description.
    if (pg::GetObject(ABitmap, sizeof Info, &Info) == 0) return false;
    return Info.bmWidth >= 1 && Info.bmHeight > 0;
}

void FillRectByColor(TcxCanvas& ACanvas, const TRect& R, TColor AColor) {
    FillByColor(ACanvas.Handle(), R, AColor);
}

void FillRectByBrush(HDC ADC, const TRect& R, HBRUSH ABrush) {
    pg::FillRect(ADC, &R, ABrush);
}

void FillRectBetweenByBrush(TcxCanvas& ACanvas, const TRect& AOuter, const TRect& AInner,
                            HBRUSH ABrush) {
    // Clamping keeps every strip inside AOuter. An outer {0,0,100,50} with an inner {10,5,120,45}
    // gives I = {10,5,100,45}.
    const TRect I{std::clamp(AInner.Left, AOuter.Left, AOuter.Right),
                  std::clamp(AInner.Top, AOuter.Top, AOuter.Bottom),
                  std::clamp(AInner.Right, AOuter.Left, AOuter.Right),
                  std::clamp(AInner.Bottom, AOuter.Top, AOuter.Bottom)};
    const HDC DC = ACanvas.Handle();
    // The top and bottom strips span the full width; the side strips fill only between them, so
    // corners are filled once.
    const std::array<TRect, 4> Strips{{{AOuter.Left, AOuter.Top, AOuter.Right, I.Top},
                                       {AOuter.Left, I.Bottom, AOuter.Right, AOuter.Bottom},
                                       {AOuter.Left, I.Top, I.Left, I.Bottom},
                                       {I.Right, I.Top, AOuter.Right, I.Bottom}}};
    for (const TRect& Strip : Strips)
        if (Strip.Width() > 0 && Strip.Height() > 0) FillRectByBrush(DC, Strip, ABrush);
}

bool IsNumericChar(char C) {
    return C >= '0' && C <= '9';
}

namespace {

// (DrawText flag, the editors' text flag).
constexpr std::array<std::pair<unsigned, unsigned>, 6> TextFlagPairs{
    {{pg::DT_CENTER, 0x4},
     {pg::DT_RIGHT, 0x2},
     {pg::DT_WORDBREAK, 0x20},
     {pg::DT_SINGLELINE, 0x10},
     {pg::DT_EXTERNALLEADING, 0x40},
     {pg::DT_NOCLIP, 0x400}}};

} // namespace

unsigned DrawTextFlagsToCxTextFlags(unsigned AFlags) {
    unsigned Result = 0;
    // A flag without a pair is dropped. DT_CENTER|DT_VCENTER becomes 0x4, and converting back
    // gives DT_CENTER alone.
    for (const auto& [DrawTextFlag, CxFlag] : TextFlagPairs)
        if (AFlags & DrawTextFlag) Result |= CxFlag;
    return Result;
}

unsigned CxTextFlagsToDrawTextFlags(unsigned AFlags) {
    unsigned Result = 0;
    for (const auto& [DrawTextFlag, CxFlag] : TextFlagPairs)
        if (AFlags & CxFlag) Result |= DrawTextFlag;
    return Result;
}

int GetEditPopupBorderWidth(TcxCanvas& ACanvas, int APopupBorderStyle, bool ANative) {
    static constexpr std::array<int, 7> Widths{0, 4, 2, 2, 2, 2, 2};
    if (ANative) {
        const tb::HTHEME Theme = tb::OpenTheme(tb::tcButton);
        if (Theme != tb::HTHEME{}) {
            // Any 100x100 rectangle serves, since only the left inset of the content rect is read.
            const TRect Bounds{0, 0, 100, 100};
            TRect Content = Bounds;
            tb::GetThemeBackgroundContentRect(Theme, ACanvas.Handle(), 1, 1, &Bounds, &Content);
            return Content.Left - Bounds.Left;
        }
    }
    // A style outside 0..6 has no border.
    if (APopupBorderStyle < 0 || APopupBorderStyle >= static_cast<int>(Widths.size())) return 0;
    return Widths[static_cast<std::size_t>(APopupBorderStyle)];
}

TColor GetEditBorderHighlightColor(bool AIsOffice11Style) {
    return AIsOffice11Style ? tb::dxOffice11SelectedBorderColor() : pg::clHighlight;
}

TColor GetEditButtonColor(bool AIsPressed, bool AIsOffice11Style) {
    const TcxLookAndFeelPainterClass Painter =
        AIsOffice11Style ? tb::cxOffice11LookAndFeelPainter() : tb::cxUltraFlatLookAndFeelPainter();
    return Painter->ButtonColor(AIsPressed ? tb::cxbsPressed : tb::cxbsHot);
}

int GetEditButtonBorderWidth(int ABorderStyle, bool AHasSkinPainter) {
    if (AHasSkinPainter) return ABorderStyle == cbsThick ? 2 : 1;
    return GetContainerBorderWidth(static_cast<TcxContainerBorderStyle>(ABorderStyle));
}

int CalculateEditDefaultButtonWidth(TcxCanvas& ACanvas, const TcxEditButtonViewInfo& AButton) {
    // Visual styles are not offered here: the content margin is the plain one.
    const int Margin = 4;
    // An explicit width is used as given but never below the margin, so 2 becomes 4.
    if (AButton.RequestedWidth >= 1) return std::max(AButton.RequestedWidth, Margin);
    int Result = 0;
    // A 16-pixel glyph gives 20. A 30-pixel caption gives 4+30+3 = 37.
    if (AButton.Kind == bkGlyph && AButton.Glyph && !AButton.Glyph->Empty())
        Result = AButton.Glyph->Width() + Margin;
    else if (AButton.Kind == bkText)
        Result = Margin + ACanvas.TextWidth(AButton.Caption) + 3;
    // Other kinds, and glyph buttons with an empty glyph, get just the scroll-bar width.
    return std::max(Result, pg::GetSystemMetrics(pg::SM_CXVSCROLL));
}

bool IsEditShadowNeeded(TcxCustomEditViewData& AViewData) {
    return AViewData.IsShadowDrawingNeeded();
}

namespace {

// The glyph as a masked image at (X, Y) of Target, enabled or in the image list's disabled look.
void DrawGlyphImage(pg::TCanvas& Target, int X, int Y, const platform::forms::TBitmap& AGlyph,
                    bool AEnabled) {
    // A list sized to the glyph holds one masked image built from the glyph's transparent colour.
    // Its DoDraw handles the disabled look.
    tb::TcxImageList Images(nullptr, AGlyph.Width(), AGlyph.Height());
    Images.AddMasked(AGlyph, AGlyph.TransparentColor());
    TcxCanvas Canvas(&Target);
    Images.DoDraw(0, Canvas, X, Y, AEnabled);
}

} // namespace

void DrawGlyph(TcxCanvas& ACanvas, int X, int Y, const platform::forms::TBitmap& AGlyph,
               bool AEnabled, TColor ABackground, platform::forms::TBitmap* ABackgroundBitmap,
               TcxGlyphTransparentMethod AMethod) {
    const int W = AGlyph.Width();
    const int H = AGlyph.Height();
    // A glyph with no pixels draws nothing, not even the background.
    if (W <= 0 || H <= 0) return;
    pg::TCanvas& Canvas = ACanvas.Canvas();
    const auto DrawBackgroundBitmap = [&] {
        // The background bitmap is drawn at its own size, which may differ from the glyph's.
        ABackgroundBitmap->Draw(Canvas.Handle(), {X, Y, X + ABackgroundBitmap->Width(),
                                                  Y + ABackgroundBitmap->Height()});
    };
    // The brush-copy path does not use AEnabled.
    if (AMethod == gtmBrushCopy) {
        pg::TCanvas& Target = ABackgroundBitmap ? ABackgroundBitmap->Canvas() : Canvas;
        pg::TBrush& Brush = Target.Brush();
        // The target's brush style is put back at the end, so later painting on that canvas is
        // unaffected.
        const pg::TBrushStyle SavedStyle = Brush.Style();
        // Over a background bitmap the transparent pixels stay clear so the bitmap shows through.
        // Otherwise they take the background colour, unless that is clNone.
        if (!ABackgroundBitmap && ABackground != pg::clNone) {
            Brush.SetColor(ABackground);
            Brush.SetStyle(pg::TBrushStyle::bsSolid);
        } else
            Brush.SetStyle(pg::TBrushStyle::bsClear);
        // Reaching the glyph's canvas needs a non-const bitmap.
        auto& Glyph = const_cast<platform::forms::TBitmap&>(AGlyph);
        const TRect Source{0, 0, W, H};
        if (ABackgroundBitmap) {
            Target.BrushCopy(Source, Glyph.Canvas(), Source, AGlyph.TransparentColor());
            DrawBackgroundBitmap();
        } else {
            Target.BrushCopy({X, Y, X + W, Y + H}, Glyph.Canvas(), Source,
                             AGlyph.TransparentColor());
        }
        Brush.SetStyle(SavedStyle);
        return;
    }
    if (ABackgroundBitmap) {
        DrawGlyphImage(ABackgroundBitmap->Canvas(), 0, 0, AGlyph, AEnabled);
        DrawBackgroundBitmap();
        return;
    }
    // The fill goes first so the masked image's transparent parts show the background colour.
    if (ABackground != pg::clNone) FillRectByColor(ACanvas, {X, Y, X + W, Y + H}, ABackground);
    DrawGlyphImage(Canvas, X, Y, AGlyph, AEnabled);
}

void DrawCustomEdit(TcxCanvas& ACanvas, TcxCustomEditViewInfo& AViewInfo, bool ABackground,
                    bool AInplace) {
    TcxCustomEditViewInfo& V = AViewInfo;
    bool Excluded = false;
    // The clip is saved only when there are buttons, and RestoreClipRegion runs under the same
    // condition.
    if (!V.ButtonsInfo.empty()) {
        ACanvas.SaveClipRegion();
        Excluded = true;
        for (const TcxEditButtonViewInfo& B : V.ButtonsInfo)
            if (!B.Transparent) ACanvas.ExcludeClipRect(B.Bounds);
    }
    if (!AInplace) {
        TRect R = V.ClientRect;
        // R grows outward from the client rect by the frame width, on the right and bottom only
        // where those edges exist, and the shadow is drawn around that. With W=1, ClientRect
        // {2,2,98,20} and all edges, R is {1,1,99,21}.
        const int W = GetEditButtonBorderWidth(V.BorderStyle, V.Painter != nullptr);
        R.Left -= W;
        R.Top -= W;
        if ((V.Edges & tb::cxBorder(tb::bRight))) R.Right += W;
        if ((V.Edges & tb::cxBorder(tb::bBottom))) R.Bottom += W;
        if (V.Shadow) DrawContainerShadow(ACanvas, R);
        // The frame always spans the full outer rect, including sides that have no edge.
        if (!(V.Edges & tb::cxBorder(tb::bRight))) R.Right += W;
        if (!(V.Edges & tb::cxBorder(tb::bBottom))) R.Bottom += W;
        // A skin's frame is as wide as the editor's border style asks, not the one pixel of
        // the container's own frame.
        if (V.HasBorderExtent && V.Painter)
            ACanvas.FrameRect(R, V.BorderColor, W);
        else if (V.HasBorderExtent)
            V.DrawBorder(ACanvas, R);
    }
    if (!V.TransparentBackground) {
        // The inner control paints its own rectangle; the rest is the editor's. Without the
        // background flag only the client area around the inner control is, and an editor
        // without one leaves its client area to the caller.
        if (V.HasInnerEdit)
            FillRectBetween(ACanvas, ABackground ? V.BorderRect : V.ClientRect, V.InnerEditRect,
                            V.BackgroundColor);
        else if (ABackground)
            V.DrawEditBackground(ACanvas);
    }
    // The clip is restored before the buttons are drawn, so they can paint the areas excluded
    // above.
    if (Excluded) ACanvas.RestoreClipRegion();
    V.DrawButtons(ACanvas);
}

} // namespace toolkit::edit
