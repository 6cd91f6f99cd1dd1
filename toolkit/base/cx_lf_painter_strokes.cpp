/*
 * Drawing helpers shared by the look-and-feel painters: the expand sign, the scroll-bar track, the
 * sort triangle outline, the indicator triangles, and the classic header, drop-down button and tab
 * strokes. Each one works only from the rectangle and colours it is given. The exception is the
 * track fill, which borrows halftone bitmaps from the painters unit when one is alive.
 */
#include "toolkit/base/cx_lf_painter_strokes.h"

#include "toolkit/base/cx_look_and_feel_painters.h"

#include "platform/gdi/blit.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/surface.h"

namespace toolkit::base {

namespace pg = platform::gdi;

void cxDrawExpandSign(TcxCanvas& ACanvas, const TRect& R, bool AExpanded, TColor AColor) {
    // The sign has an odd length, so it has a centre pixel, and it is about four pixels shorter
    // than the width: width 9 gives 5, width 10 gives 7, widths 3 to 5 give a single pixel, and
    // widths of 2 or less give nothing.
    const int Length = 2 * ((cxRectWidth(R) - 4) / 2) + 1;
    if (Length <= 0 || cxRectHeight(R) <= 0) return;
    const int Left = R.Left + (cxRectWidth(R) - Length) / 2;
    const int Top = R.Top + (cxRectHeight(R) - Length) / 2;
    const int CX = Left + Length / 2;
    const int CY = Top + Length / 2;
    // The bar across is always drawn; the bar down is drawn only when collapsed, so collapsed
    // shows a plus and expanded a minus.
    ACanvas.FillRect({Left, CY, Left + Length, CY + 1}, AColor);
    if (!AExpanded) ACanvas.FillRect({CX, Top, CX + 1, Top + Length}, AColor);
}

void cxFillScrollBarTrack(TcxCanvas& ACanvas, const TRect& R, bool APressed) {
    // A paint must not start the whole unit (it installs the look-and-feel's lookup): without
    // one alive, the fill makes its own checker.
    const int Index = APressed ? 1 : 0;
    if (TcxLookAndFeelPaintersUnit* Unit = cxLookAndFeelPaintersUnitAlive()) {
        ACanvas.FillRectWithBitmap(R, Unit->HalftoneBitmap(Index));
    } else {
        pg::GdiHandle Bitmap(cxCreateHalftoneBitmap(Index));
        ACanvas.FillRectWithBitmap(R, static_cast<HBITMAP>(Bitmap.Get()));
    }
    // Afterwards the brush goes back to solid with no bitmap, so later fills on this canvas are
    // plain colours again.
    ACanvas.Brush().SetBitmap(HBITMAP{});
    ACanvas.Brush().SetStyle(pg::TBrushStyle::bsSolid);
}

void cxDrawSortingMarkOutline(TcxCanvas& ACanvas, const TRect& R, bool AAscending, TSize ASize,
                              TColor ALight, TColor AShadow) {
    const int W = ASize.cx, H = ASize.cy;
    if (W <= 0 || H <= 0) return;
    int Left = (R.Left + R.Right - W) / 2;
    // For R {0, 0, 20, 20} and width 8: Left goes from 6 to 5, Right is 12 and the apex column is
    // 9.
    if (W % 2 == 0) --Left;
    const int Top = (R.Top + R.Bottom - H) / 2;
    const int Right = Left + W - 1, Bottom = Top + H - 1;
    const int CX = Left + W / 2;
    const TPoint Apex = AAscending ? TPoint{CX, Top} : TPoint{CX, Bottom};
    const int BaseY = AAscending ? Bottom : Top;
    const TPoint Chain[4] = {Apex, {Left, BaseY}, {Right, BaseY}, Apex};
    // The three segments run from the apex to the left base end, along the base, then from the
    // right base end back to the apex. Ascending lights the first two and descending only the
    // first; the rest take the shadow colour.
    const int LitSegments = AAscending ? 2 : 1;
    for (int I = 0; I < 3; ++I) {
        ACanvas.Pen().SetColor(I < LitSegments ? ALight : AShadow);
        ACanvas.Polyline({Chain[I], Chain[I + 1]});
    }
}

void cxDrawIndicatorMark(TcxCanvas& ACanvas, const TRect& R, int AMarkKind, TColor AColor) {
    // The triangle is half the cell high, made odd, and narrows a pixel each side per row.
    int Rows = cxRectHeight(R) / 2;
    // For example, height 16 gives 8, then 7 rows; heights under 2 draw nothing.
    if (Rows % 2 == 0) --Rows;
    if (Rows <= 0) return;
    const int CX = (R.Left + R.Right) / 2;
    const int CY = (R.Top + R.Bottom) / 2;
    // Kind 1 is an up mark, kind 2 a down mark and kind 3 both; any other kind draws nothing.
    const bool Up = AMarkKind == 1 || AMarkKind == 3;
    const bool Down = AMarkKind == 2 || AMarkKind == 3;
    // Both marks: the up one above the centre, the down one below it.
    const int UpTop = Down ? CY - Rows : CY - Rows / 2;
    const int DownTop = Up ? CY + 1 : CY - Rows / 2;
    for (int Row = 0; Row < Rows; ++Row) {
        if (Up) ACanvas.FillRect({CX - Row, UpTop + Row, CX + Row + 1, UpTop + Row + 1}, AColor);
        if (Down)
            ACanvas.FillRect(
                {CX - (Rows - 1 - Row), DownTop + Row, CX + Rows - Row, DownTop + Row + 1}, AColor);
    }
}

void cxDrawClassicHeaderBorder(TcxCanvas& ACanvas, const TRect& R, TcxNeighbors ANeighbors) {
    ACanvas.DrawEdge(R, false, false, cxBordersAll);
    // With a neighbour, single pixels at the ends of the left or right column are repainted over
    // the edge just drawn. Face goes one pixel below the top and two above the bottom, and on the
    // right the top corner also becomes highlight.
    if (ANeighbors & cxNeighbor(nLeft)) {
        ACanvas.SetPixel(R.Left, R.Top + 1, pg::clBtnFace);
        ACanvas.SetPixel(R.Left, R.Bottom - 2, pg::clBtnFace);
    }
    if (ANeighbors & cxNeighbor(nRight)) {
        ACanvas.SetPixel(R.Right - 1, R.Top, pg::clBtnHighlight);
        ACanvas.SetPixel(R.Right - 1, R.Top + 1, pg::clBtnFace);
        ACanvas.SetPixel(R.Right - 1, R.Bottom - 2, pg::clBtnFace);
    }
}

void cxDrawClassicPanelDropDownButton(const TcxCustomLookAndFeelPainter& APainter,
                                      TcxCanvas& ACanvas, const TRect& R, TcxButtonState AState,
                                      bool AIsActive) {
    // Pressed and normal use opposite DrawEdge flags; the interior gets the face colour and the
    // painter's triangle, blue when active.
    if (AState == cxbsPressed)
        ACanvas.DrawEdge(R, true, true);
    else
        ACanvas.DrawEdge(R, false, false);
    const TRect Inner = cxRectInflate(R, -1, -1);
    ACanvas.FillRect(Inner, pg::clBtnFace);
    APainter.DrawTriangleMark(ACanvas, Inner, AIsActive ? pg::clBlue : pg::clBtnText);
}

void cxDrawClassicTabBorder(TcxCanvas& ACanvas, const TRect& R, int ASide, TcxBorders ABorders,
                            TcxButtonState AState, TColor APressedColor, TColor AColor) {
    TRect Strip = R;
    // Only one one-pixel strip is drawn: down the left column when ASide is 0, across the top row
    // otherwise. For R {0, 0, 60, 20} at side 0 with top and bottom borders, the strip is {0, 2,
    // 1, 19} and the corners (0, 0) and (0, 19) become highlight.
    if (ASide == 0) {
        Strip.Top += ABorders & cxBorder(bTop) ? 2 : 1;
        if (ABorders & cxBorder(bBottom)) --Strip.Bottom;
        Strip.Right = Strip.Left + 1;
    } else {
        ++Strip.Left;
        --Strip.Right;
        Strip.Bottom = Strip.Top + 1;
    }
    ACanvas.FillRect(Strip, AState == cxbsPressed ? APressedColor : AColor);
    if (ABorders & cxBorder(bTop)) ACanvas.SetPixel(R.Left, R.Top, pg::clBtnHighlight);
    if (ABorders & cxBorder(bBottom)) ACanvas.SetPixel(R.Left, R.Bottom - 1, pg::clBtnHighlight);
}

} // namespace toolkit::base
