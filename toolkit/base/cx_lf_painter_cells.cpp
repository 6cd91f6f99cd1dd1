// The second half of the base painter's operations: header cells, bands, panel buttons, tabs,
// indicator cells, scroll-bar and size-grip queries, captions, the progress chunk, the clock
// and the placeholders that end the table.

#include "toolkit/base/cx_lf_painter.h"

#include "toolkit/base/cx_bitmap.h"
#include "toolkit/base/cx_lf_painter_images.h"
#include "toolkit/base/cx_lf_painter_strokes.h"

#include "platform/forms/img_list.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/frame_controls.h"

#include <cmath>
#include <numbers>

namespace toolkit::base {

namespace pg = platform::gdi;
using pg::TBrushStyle;

// --- Header cells ---

void TcxCustomLookAndFeelPainter::DrawHeader(
    TcxCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TcxNeighbors ANeighbors,
    TcxBorders ABorders, TcxButtonState AState, TAlignment AAlignmentHorz,
    TcxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
    const std::string& AText, const TFont& AFont, TColor ATextColor, TColor ABkColor,
    const TcxDrawBackgroundEvent& AOnDrawBackground, bool, bool) const {
    // The border goes down first, so the content, whose rectangle is ABounds minus
    // HeaderBorderSize on each side ABorders holds, paints over none of it. The last two flags of
    // this operation are ignored here; only a style's override reads them.
    DrawHeaderBorder(ACanvas, ABounds, ANeighbors, ABorders);
    DrawContent(ACanvas, HeaderContentBounds(ABounds, ABorders), ATextAreaBounds, AState,
                AAlignmentHorz, AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont,
                ATextColor, ABkColor, AOnDrawBackground);
}

// Both trailing flags are passed as false explicitly, so a style that overrides DrawHeader and
// reads them sees a plain, non-last, non-group cell through this path.
void TcxCustomLookAndFeelPainter::DrawHeaderEx(
    TcxCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TcxNeighbors ANeighbors,
    TcxBorders ABorders, TcxButtonState AState, TAlignment AAlignmentHorz,
    TcxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
    const std::string& AText, const TFont& AFont, TColor ATextColor, TColor ABkColor,
    const TcxDrawBackgroundEvent& AOnDrawBackground) const {
    DrawHeader(ACanvas, ABounds, ATextAreaBounds, ANeighbors, ABorders, AState, AAlignmentHorz,
               AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor,
               AOnDrawBackground, false, false);
}

// The base draws no header border; with HeaderBorderSize 0, HeaderContentBounds and HeaderBounds
// leave their rectangles unchanged, so nothing is lost.
void TcxCustomLookAndFeelPainter::DrawHeaderBorder(TcxCanvas&, const TRect&, TcxNeighbors,
                                                   TcxBorders) const {}

void TcxCustomLookAndFeelPainter::DrawHeaderPressed(TcxCanvas& ACanvas, const TRect& R) const {
    // Inverting is its own undo: calling this twice on the same rectangle restores the pixels, so
    // a pressed look can be taken off again without a redraw.
    ACanvas.InvertRect(R);
}

void TcxCustomLookAndFeelPainter::DrawHeaderControlSection(
    TcxCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TcxButtonState AState,
    TAlignment AAlignmentHorz, TcxAlignmentVert AAlignmentVert, bool AMultiLine,
    bool AShowEndEllipsis, const std::string& AText, const TFont& AFont, TColor ATextColor,
    TColor ABkColor, const TcxDrawBackgroundEvent&) const {
    // The background callback is ignored here. The border is drawn first, then the fill rectangle
    // is the bounds deflated by HeaderControlSectionBorderSize (1 in the base), so the fill stays
    // inside the frame.
    DrawHeaderControlSectionBorder(ACanvas, ABounds, AState);
    const TRect Inside = HeaderControlSectionTextAreaBounds(ABounds, AState);
    // The arguments cross over: Inside becomes the fill area, and the text area is ATextAreaBounds
    // passed through HeaderControlSectionContentBounds, which shifts it by one pixel right and
    // down when pressed.
    DrawHeaderControlSectionContent(ACanvas, Inside,
                                    HeaderControlSectionContentBounds(ATextAreaBounds, AState),
                                    AState, AAlignmentHorz, AAlignmentVert, AMultiLine,
                                    AShowEndEllipsis, AText, AFont, ATextColor, ABkColor);
}

void TcxCustomLookAndFeelPainter::DrawHeaderControlSectionBorder(TcxCanvas&, const TRect&,
                                                                 TcxButtonState) const {}

void TcxCustomLookAndFeelPainter::DrawHeaderControlSectionContent(
    TcxCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TcxButtonState AState,
    TAlignment AAlignmentHorz, TcxAlignmentVert AAlignmentVert, bool AMultiLine,
    bool AShowEndEllipsis, const std::string& AText, const TFont& AFont, TColor ATextColor,
    TColor ABkColor) const {
    // The whole inner area is filled with the background colour before the text, because the text
    // is drawn with a clear brush and would otherwise land on stale pixels.
    ACanvas.FillRect(ABounds, ABkColor);
    DrawHeaderControlSectionText(ACanvas, ATextAreaBounds, AState, AAlignmentHorz, AAlignmentVert,
                                 AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor);
}

void TcxCustomLookAndFeelPainter::DrawHeaderControlSectionText(
    TcxCanvas& ACanvas, const TRect& ATextAreaBounds, TcxButtonState AState,
    TAlignment AAlignmentHorz, TcxAlignmentVert AAlignmentVert, bool AMultiLine,
    bool AShowEndEllipsis, const std::string& AText, const TFont& AFont, TColor ATextColor) const {
    // The flags come from the shared helper, so alignment, word break and end ellipsis behave as
    // in every other cell of the toolkit.
    const int Flags =
        cxPainterTextFlags(AAlignmentHorz, AAlignmentVert, AMultiLine, AShowEndEllipsis);
    // A clear brush keeps DrawText from painting a background box behind the glyphs; the brush is
    // set back to solid at the end because later fills on the same canvas expect it.
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    ACanvas.SetFont(AFont);
    if (AState == cxbsDisabled) {
        ACanvas.Font().SetColor(pg::clBtnHighlight);
        // The highlight copy goes first at the offset position; the shadow copy drawn after it at
        // the true position covers most of it, leaving a one-pixel lit edge down and to the right.
        ACanvas.DrawText(AText, cxRectOffset(ATextAreaBounds, 1, 1), Flags);
        ACanvas.Font().SetColor(pg::clBtnShadow);
    } else {
        ACanvas.Font().SetColor(ATextColor);
    }
    ACanvas.DrawText(AText, ATextAreaBounds, Flags);
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
}

void TcxCustomLookAndFeelPainter::DrawHeaderSeparator(TcxCanvas& ACanvas, const TRect& R,
                                                      const TcxFillInfo& AEndFill, TColor AColor,
                                                      int AIndent) const {
    // Each end strip is AIndent wide, measured inward from R's own left or right edge. With R from
    // 0 to 100 and AIndent 5, the ends cover 0–5 and 95–100 and the middle covers 5–95.
    const TRect LeftEnd{R.Left, R.Top, R.Left + AIndent, R.Bottom};
    const TRect RightEnd{R.Right - AIndent, R.Top, R.Right, R.Bottom};
    // A border set of 0 makes FrameAndFillRect fill the end strip with AEndFill and draw no frame.
    ACanvas.FrameAndFillRect(LeftEnd, AEndFill, 0, pg::clDefault);
    ACanvas.FrameAndFillRect(RightEnd, AEndFill, 0, pg::clDefault);
    // The middle runs from the right of the left strip to the left of the right strip, so the
    // three parts meet without overlap.
    ACanvas.FillRect({LeftEnd.Right, R.Top, RightEnd.Left, R.Bottom}, AColor);
}

// The base draws no sorting mark, which matches its SortingMarkSize of zero.
void TcxCustomLookAndFeelPainter::DrawSortingMark(TcxCanvas&, const TRect&, bool) const {}

// Every neighbour set gets all four borders here, so HeaderBounds finds nothing missing and leaves
// the cell unchanged.
TcxBorders TcxCustomLookAndFeelPainter::HeaderBorders(TcxNeighbors) const {
    return cxBordersAll;
}

int TcxCustomLookAndFeelPainter::HeaderBorderSize() const {
    return 0;
}

TRect TcxCustomLookAndFeelPainter::HeaderBounds(const TRect& ABounds, TcxNeighbors ANeighbors,
                                                TcxBorders ABorders) const {
    // Missing holds the borders the caller wants but the style does not draw for these neighbours.
    // For example, with ABorders all and HeaderBorders lacking the left, only Left moves out by
    // HeaderBorderSize.
    const TcxBorders Missing = ABorders & ~HeaderBorders(ANeighbors);
    const int Size = HeaderBorderSize();
    TRect R = ABounds;
    if (Missing & cxBorder(bLeft)) R.Left -= Size;
    if (Missing & cxBorder(bTop)) R.Top -= Size;
    if (Missing & cxBorder(bRight)) R.Right += Size;
    if (Missing & cxBorder(bBottom)) R.Bottom += Size;
    return R;
}

TRect TcxCustomLookAndFeelPainter::HeaderContentBounds(const TRect& ABounds,
                                                       TcxBorders ABorders) const {
    // For example, with a size of 1 and ABorders holding left and bottom, a cell from (0,0) to
    // (50,20) becomes (1,0) to (50,19).
    const int Size = HeaderBorderSize();
    TRect R = ABounds;
    if (ABorders & cxBorder(bLeft)) R.Left += Size;
    if (ABorders & cxBorder(bTop)) R.Top += Size;
    if (ABorders & cxBorder(bRight)) R.Right -= Size;
    if (ABorders & cxBorder(bBottom)) R.Bottom -= Size;
    return R;
}

bool TcxCustomLookAndFeelPainter::HeaderDrawCellsFirst() const {
    return true;
}

int TcxCustomLookAndFeelPainter::HeaderHeight(int AFontHeight) const {
    // Two pixels of padding plus the border size go above and below the font. In the base the
    // border size is 0, so a font height of 13 gives (0 + 2) * 2 + 13 = 17.
    return (HeaderBorderSize() + 2) * 2 + AFontHeight;
}

int TcxCustomLookAndFeelPainter::HeaderControlSectionBorderSize(TcxButtonState) const {
    return 1;
}

TRect TcxCustomLookAndFeelPainter::HeaderControlSectionContentBounds(const TRect& ABounds,
                                                                     TcxButtonState AState) const {
    // Only the pressed state moves the content, by one pixel right and down, to match a sunken
    // border.
    return AState == cxbsPressed ? cxRectOffset(ABounds, 1, 1) : ABounds;
}

TRect TcxCustomLookAndFeelPainter::HeaderControlSectionTextAreaBounds(const TRect& ABounds,
                                                                      TcxButtonState AState) const {
    // The deflation uses the state's own border size, so a style whose pressed border is thicker
    // gets a smaller inner area for that state.
    const int Size = HeaderControlSectionBorderSize(AState);
    return cxRectInflate(ABounds, -Size, -Size);
}

int TcxCustomLookAndFeelPainter::HeaderWidth(TcxCanvas& ACanvas, TcxBorders ABorders,
                                             const std::string& AText, const TFont& AFont) const {
    ACanvas.SetFont(AFont);
    // Four pixels of padding are added to the measured text. In the base the border size is 0, so
    // a 40-pixel text measures 44 whatever ABorders holds.
    int Width = ACanvas.TextWidth(AText) + 4;
    if (ABorders & cxBorder(bLeft)) Width += HeaderBorderSize();
    // Subtracted, not added: a cell with both borders measures as its text.
    if (ABorders & cxBorder(bRight)) Width -= HeaderBorderSize();
    return Width;
}

bool TcxCustomLookAndFeelPainter::IsHeaderHotTrack() const {
    return false;
}

TSize TcxCustomLookAndFeelPainter::SortingMarkAreaSize() const {
    // The area is a fixed 16 wide and only borrows its height from the mark, so a style that
    // enlarges the mark changes only the height.
    return {16, SortingMarkSize().cy};
}

TSize TcxCustomLookAndFeelPainter::SortingMarkSize() const {
    return {0, 0};
}

// --- Bands and their cells ---

void TcxCustomLookAndFeelPainter::DrawBandBackground(TcxCanvas& ACanvas, const TRect& R,
                                                     bool ATransparent, TColor AColor,
                                                     HBITMAP ABitmap) const {
    // Band backgrounds follow the plain background rule: a colour fill, or the tiled bitmap when
    // transparent.
    DrawBackground(ACanvas, R, ATransparent, AColor, ABitmap);
}

TcxBorders TcxCustomLookAndFeelPainter::BandBorders() const {
    return cxBordersAll;
}

int TcxCustomLookAndFeelPainter::BandBorderSize() const {
    return 0;
}

int TcxCustomLookAndFeelPainter::BandCellBorderSize() const {
    return 0;
}

int TcxCustomLookAndFeelPainter::BandCellOffset() const {
    return 0;
}

bool TcxCustomLookAndFeelPainter::BandDrawCellsFirst() const {
    return true;
}

TColor TcxCustomLookAndFeelPainter::BandSeparatorColor() const {
    return pg::clBtnShadow;
}

int TcxCustomLookAndFeelPainter::BandSeparatorSize() const {
    return 1;
}

void TcxCustomLookAndFeelPainter::DrawBandCell(
    TcxCanvas& ACanvas, const TRect& ABounds, TAlignment AAlignmentHorz,
    TcxAlignmentVert AAlignmentVert, bool AMultiLine, const std::string& AText, const TFont& AFont,
    TColor ATextColor, TColor ABkColor, const TcxDrawBackgroundEvent& AOnDrawBackground) const {
    DrawBandCellBorder(ACanvas, ABounds);
    // The text area is the band cell deflated by the cell border plus 2, the state is always
    // normal and no end ellipsis is asked for.
    DrawContent(ACanvas, ABounds, ContentInnerBounds(ABounds), cxbsNormal, AAlignmentHorz,
                AAlignmentVert, AMultiLine, false, AText, AFont, ATextColor, ABkColor,
                AOnDrawBackground);
}

void TcxCustomLookAndFeelPainter::DrawBandBorder(TcxCanvas&, const TRect&) const {}

void TcxCustomLookAndFeelPainter::DrawBandCellBorder(TcxCanvas&, const TRect&) const {}

void TcxCustomLookAndFeelPainter::DrawBandContent(TcxCanvas& ACanvas, const TRect& R,
                                                  const TcxFillInfo& AFill) const {
    // An empty rectangle returns before any frame is drawn, so a zero-width band leaves no stray
    // border pixels.
    if (cxRectIsEmpty(R)) return;
    // All four borders are framed in the default colour at width 1 around the fill described by
    // AFill.
    ACanvas.FrameAndFillRect(R, AFill, cxBordersAll, pg::clDefault, 1, false);
}

void TcxCustomLookAndFeelPainter::DrawBandSeparator(TcxCanvas& ACanvas, const TRect& R) const {
    // The fill spans all of R, so the separator is as thick as the rectangle the caller passes,
    // not as BandSeparatorSize.
    ACanvas.FillRect(R, BandSeparatorColor());
}

// --- Panel buttons ---

void TcxCustomLookAndFeelPainter::DrawPanelCheckButton(TcxCanvas& ACanvas, const TRect& R,
                                                       TcxButtonState AState, bool AChecked) const {
    // The panel check button is the ordinary check button, so a style that restyles
    // DrawCheckButton changes this one too.
    DrawCheckButton(ACanvas, R, AState, AChecked);
}

void TcxCustomLookAndFeelPainter::DrawPanelCloseButton(TcxCanvas& ACanvas, TRect R,
                                                       TcxButtonState AState) const {
    DrawButtonBorder(ACanvas, R, AState);
    // The face fill is the border-deflated rectangle, so it does not paint over what
    // DrawButtonBorder drew.
    const int Border = ButtonBorderSize(AState);
    R = cxRectInflate(R, -Border, -Border);
    ACanvas.FillRect(R, ButtonColor(AState));
    // The cross side is half the button height forced odd, so the two diagonals share a single
    // centre pixel. With the base height 14, 7 stays 7; a height of 16 gives 8, which becomes 7.
    int Side = PanelCloseButtonSize().cy / 2;
    if (Side % 2 == 0) --Side;
    // A height below 2 gives a side of 0 or less, and the cross is skipped rather than drawn
    // inverted.
    if (Side <= 0) return;
    // The cross is centred in the face, not in the outer button. With a 12-wide face and side 7,
    // Left is R.Left + 2.
    const int Left = R.Left + (cxRectWidth(R) - Side) / 2;
    const int Top = R.Top + (cxRectHeight(R) - Side) / 2;
    ACanvas.Pen().SetColor(ButtonSymbolColor(ButtonSymbolState(AState)));
    // A polyline leaves its last point out; each stroke goes one step further.
    for (int Shift : {0, 1}) {
        const int X = Left + Shift;
        // The falling stroke runs from the top left to the bottom right and the rising stroke from
        // the top right to the bottom left. Both end one pixel short, which gives Side pixels
        // each.
        ACanvas.Polyline({{X, Top}, {X + Side, Top + Side}});
        ACanvas.Polyline({{X + Side - 1, Top}, {X - 1, Top + Side}});
    }
}

// The base draws no drop-down button, and its size reports a height of 0.
void TcxCustomLookAndFeelPainter::DrawPanelDropDownButton(TcxCanvas&, const TRect&, TcxButtonState,
                                                          bool) const {}

void TcxCustomLookAndFeelPainter::DrawPanelBackground(TcxCanvas& ACanvas, const TRect& R,
                                                      bool ATransparent, TColor AColor,
                                                      HBITMAP ABitmap) const {
    DrawBackground(ACanvas, R, ATransparent, AColor, ABitmap);
}

TSize TcxCustomLookAndFeelPainter::PanelCheckButtonSize() const {
    return {13, 13};
}

TSize TcxCustomLookAndFeelPainter::PanelCloseButtonSize() const {
    return {16, 14};
}

TSize TcxCustomLookAndFeelPainter::PanelDropDownButtonSize() const {
    return {15, 0};
}

// --- Tabs ---

void TcxCustomLookAndFeelPainter::FillTabsArea(TcxCanvas& ACanvas, const TRect& R) const {
    // The tabs area is filled in the system button-face colour, whatever colours the tabs
    // themselves use.
    ACanvas.FillRect(R, pg::clBtnFace);
}

bool TcxCustomLookAndFeelPainter::IsTabDrawingSupported() const {
    return true;
}

// The base draws no tab, tab border or tab body; styles that support tabs supply all three.
void TcxCustomLookAndFeelPainter::DrawTab(TcxCanvas&, const TRect&, TcxBorders, const std::string&,
                                          TcxButtonState, bool, const TFont&, TColor, TColor,
                                          bool) const {}

void TcxCustomLookAndFeelPainter::DrawTabBorder(TcxCanvas&, const TRect&, int, TcxBorders,
                                                TcxButtonState) const {}

void TcxCustomLookAndFeelPainter::DrawTabsBody(TcxCanvas&, const TRect&, int, TcxBorders) const {}

bool TcxCustomLookAndFeelPainter::IsTabHotTrack(bool) const {
    return false;
}

int TcxCustomLookAndFeelPainter::TabBorderSize(bool) const {
    return 0;
}

int TcxCustomLookAndFeelPainter::TabOffset() const {
    return 0;
}

// --- Indicator cells ---

void TcxCustomLookAndFeelPainter::DrawIndicatorStripes(TcxCanvas& ACanvas, const TRect& R,
                                                       TColor AColor) const {
    // The stripes are inset 3 pixels at each side. With a 16-wide R, Width is 10 and the even rows
    // reach column Left + 12, because a polyline leaves its last point out.
    const int X = R.Left + 3;
    const int Width = cxRectWidth(R) - 6;
    // The five rows two pixels apart span 9 pixel rows, so subtracting 9 before halving centres
    // the block. With Top 0 and Bottom 21, Y is 6 and the rows land on 6, 8, 10, 12 and 14.
    const int Y = (R.Top + R.Bottom - 9) / 2;
    ACanvas.Pen().SetColor(AColor);
    for (int Row = 0; Row < 5; ++Row) {
        const int RowY = Y + 2 * Row;
        // Even rows are a dot, a one-pixel gap, then a line; odd rows start at the same column but
        // stop two pixels shorter.
        if (Row % 2 == 0) {
            ACanvas.SetPixel(X, RowY, AColor);
            ACanvas.Polyline({{X + 2, RowY}, {X + Width, RowY}});
        } else {
            ACanvas.Polyline({{X + 2, RowY}, {X + Width - 2, RowY}});
        }
    }
}

void TcxCustomLookAndFeelPainter::DrawIndicatorImage(TcxCanvas& ACanvas, const TRect& R,
                                                     int AKind) const {
    const platform::forms::TImageList* Images = cxLookAndFeelPainterImages().IndicatorImages;
    // Kind 0, a negative kind, a missing list and a kind past the list's count all draw nothing.
    // Kind k uses image k − 1.
    if (AKind <= 0 || !Images || AKind > Images->Count()) return;
    // The image is centred by its own width and height, not by R's, so a larger image reaches past
    // R.
    const int Left = (R.Left + R.Right - Images->Width()) / 2;
    const int Top = (R.Top + R.Bottom - Images->Height()) / 2;
    Images->Draw(ACanvas.Canvas(), Left, Top, AKind - 1);
}

void TcxCustomLookAndFeelPainter::DrawIndicatorCell(TcxCanvas& ACanvas, const TRect& R,
                                                    TcxNeighbors ANeighbors, int AKind,
                                                    TColor ABkColor,
                                                    const TcxDrawBackgroundEvent& AOnDrawBackground,
                                                    bool AIsLast) const {
    // No text is drawn, so the canvas's own font serves.
    const TFont& Font = ACanvas.Font();
    // The indicator cell is a header cell with no text, so it shares the style's header borders
    // and background. The image is drawn afterwards so the header fill does not cover it.
    DrawHeader(ACanvas, R, R, ANeighbors, HeaderBorders(ANeighbors), cxbsNormal,
               platform::forms::taLeftJustify, vaTop, false, false, "", Font, pg::clNone, ABkColor,
               AOnDrawBackground, AIsLast);
    DrawIndicatorImage(ACanvas, R, AKind);
}

void TcxCustomLookAndFeelPainter::DrawIndicatorCellEx(
    TcxCanvas& ACanvas, const TRect& R, TcxNeighbors ANeighbors, int AKind, TColor ABkColor,
    const TcxDrawBackgroundEvent& AOnDrawBackground) const {
    // No text is drawn, so the canvas's own font serves.
    const TFont& Font = ACanvas.Font();
    // This goes through DrawHeaderEx, so the style's DrawHeader sees AIsLast as false whatever the
    // grid knows.
    DrawHeaderEx(ACanvas, R, R, ANeighbors, HeaderBorders(ANeighbors), cxbsNormal,
                 platform::forms::taLeftJustify, vaTop, false, false, "", Font, pg::clNone,
                 ABkColor, AOnDrawBackground);
    DrawIndicatorImage(ACanvas, R, AKind);
}

bool TcxCustomLookAndFeelPainter::IndicatorDrawItemsFirst() const {
    return true;
}

// --- Scroll bars, size grip and the rest ---

int TcxCustomLookAndFeelPainter::ScrollBarMinimalThumbSize(bool) const {
    // The base keeps a thumb at least 8 pixels long in both orientations.
    return 8;
}

// The base paints no scroll-bar part; only the styles that own scroll bars draw them.
void TcxCustomLookAndFeelPainter::DrawScrollBarPart(TcxCanvas&, bool, const TRect&,
                                                    TcxScrollBarPart, TcxButtonState) const {}

TSize TcxCustomLookAndFeelPainter::SizeGripSize() const {
    // The grip fills the corner where a vertical bar's width meets a horizontal bar's height, so
    // it fits that corner exactly.
    return {pg::GetSystemMetrics(pg::SM_CXVSCROLL), pg::GetSystemMetrics(pg::SM_CYHSCROLL)};
}

void TcxCustomLookAndFeelPainter::DrawSizeGrip(TcxCanvas& ACanvas, const TRect& R,
                                               TColor ABackgroundColor) const {
    // clNone would leave the corner unpainted under the glyph's gaps; like clDefault it means
    // "the brush that is selected".
    ACanvas.FillRect(R, ABackgroundColor == pg::clNone ? pg::clDefault : ABackgroundColor);
    // The frame-control call takes the rectangle by pointer, so a copy keeps R itself untouched.
    TRect Glyph = R;
    pg::DrawFrameControl(ACanvas.Handle(), &Glyph, pg::DFC_SCROLL, pg::DFCS_SCROLLSIZEGRIP);
}

void TcxCustomLookAndFeelPainter::CalculateCaptionLayout(int AKind, bool AVertical,
                                                         TRect& ACaptionRect, TRect& AContentRect,
                                                         const TRect& ABounds,
                                                         const TSize& ATextSize) const {
    TRect Margins;
    TSize Size;
    // The margins depend on the kind: kind 1 has its 2-pixel side margin on the left, every other
    // kind on the right. ASize is a minimum for the text box.
    CaptionOffsets(AKind, Margins, Size);
    ACaptionRect = ABounds;
    AContentRect = ABounds;
    // The text box is three text heights tall, or across when the caption stands on its side.
    // Bounds too small do not squeeze the caption: both rectangles reach past them by what is
    // missing, so the caller sees the room the caption needs.
    if (!AVertical) {
        // For example, a text height of 13 with the base offsets gives max(39, 7) = 39, so the
        // caption is 6 + 39 + 6 = 51 tall. Bounds 40 tall then leave an empty content rectangle
        // that starts and ends 11 below them.
        const int Text = std::max(3 * ATextSize.cy, Size.cy);
        ACaptionRect.Bottom = ABounds.Top + Margins.Top + Text + Margins.Bottom;
        AContentRect.Top = ACaptionRect.Bottom;
        AContentRect.Bottom = std::max(ABounds.Bottom, ACaptionRect.Bottom);
    } else {
        // The vertical case also uses three text heights, which now measure across, and compares
        // them with the minimum size's width.
        const int Text = std::max(3 * ATextSize.cy, Size.cx);
        ACaptionRect.Right = ABounds.Left + Margins.Left + Text + Margins.Right;
        AContentRect.Left = ACaptionRect.Right;
        AContentRect.Right = std::max(ABounds.Right, ACaptionRect.Right);
    }
}

void TcxCustomLookAndFeelPainter::DrawIndicatorMarkCell(
    TcxCanvas& ACanvas, const TRect& R, TcxNeighbors ANeighbors, TColor ABkColor,
    const TcxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast, int AMarkKind) const {
    // No text is drawn, so the canvas's own font serves.
    const TFont& Font = ACanvas.Font();
    DrawHeader(ACanvas, R, R, ANeighbors, HeaderBorders(ANeighbors), cxbsNormal,
               platform::forms::taLeftJustify, vaTop, false, false, "", Font, pg::clNone, ABkColor,
               AOnDrawBackground, AIsLast);
    // The mark is lowered by one pixel less than the control border width, which is why it moves
    // when a style changes BorderSize.
    cxDrawIndicatorMark(ACanvas, cxRectOffset(R, 0, BorderSize() - 1), AMarkKind, pg::clWindowText);
}

void TcxCustomLookAndFeelPainter::DrawCaptionFrame(TcxCanvas& ACanvas, const TRect& R) const {
    // A caption frame is the control border, so the styles restyle both through DrawBorder.
    DrawBorder(ACanvas, R);
}

void TcxCustomLookAndFeelPainter::DrawProgressChunk(TcxCanvas& ACanvas, const TRect& R,
                                                    bool AFramed, const TcxFillInfo& AFill,
                                                    const TRect& AChunkRect) const {
    // The frame is mid-grey. A framed chunk gets only that outline with no fill; otherwise the
    // area is filled from AFill inside the same grey frame.
    const TColor Frame = pg::RGB(128, 128, 128);
    if (AFramed)
        ACanvas.FrameRect(R, Frame, 1, cxBordersAll);
    else
        ACanvas.FrameAndFillRect(R, AFill, cxBordersAll, Frame, 1);
    // The chunk is filled last, so it covers the frame wherever AChunkRect overlaps it.
    ACanvas.FillRect(AChunkRect, pg::RGB(0, 0, 128));
}

void TcxCustomLookAndFeelPainter::DrawRotatedTabButton(TcxCanvas& ACanvas, const TRect& R,
                                                       int ASide, TcxButtonState AState,
                                                       const std::string& AText,
                                                       const TRect& ATextRect,
                                                       const TRect& AEdgeRect) const {
    // An empty text rectangle means no caption, so the button is drawn straight onto the canvas
    // with no bitmap round trip.
    if (cxRectIsEmpty(ATextRect)) {
        DrawTabButton(ACanvas, R, AEdgeRect, ASide, AState);
        return;
    }
    if (cxRectIsEmpty(R)) return;
    // The button and its caption are drawn upright on a copy of the area turned a quarter
    // counter-clockwise; turning it back clockwise leaves the caption reading downwards.
    const int W = cxRectWidth(R);
    TcxCustomBitmap Bitmap(W, cxRectHeight(R), pf32bit);
    // The current pixels under R are copied in first, so anything the tab button leaves unpainted
    // keeps the real background after the copy back.
    pg::BitBlt(Bitmap.Canvas().Handle(), 0, 0, W, cxRectHeight(R), ACanvas.Handle(), R.Left, R.Top,
               pg::SRCCOPY);
    Bitmap.Rotate(bra90);
    // A quarter turn counter-clockwise sends column x, row y of R to column y, row W - 1 - x.
    const auto Turned = [&](const TRect& Source) {
        // For example, with R at (100, 50) and W 20, a source from (102, 55) to (106, 60) becomes
        // (5, 14) to (10, 18).
        return TRect{Source.Top - R.Top, W - (Source.Right - R.Left), Source.Bottom - R.Top,
                     W - (Source.Left - R.Left)};
    };
    TcxCanvas& Upright = Bitmap.cxCanvas();
    DrawTabButton(Upright, Bitmap.GetClientRect(), Turned(AEdgeRect), ASide, AState);
    Upright.SetFont(ACanvas.Font());
    // The caption colour is the symbol colour of the state, so a disabled tab shows its caption in
    // the button-shadow colour.
    Upright.Font().SetColor(ButtonSymbolColor(AState));
    Upright.Brush().SetStyle(TBrushStyle::bsClear);
    Upright.DrawText(AText, Turned(ATextRect), cxAlignHCenter | cxAlignVCenter | cxSingleLine);
    Upright.Brush().SetStyle(TBrushStyle::bsSolid);
    // Turning back clockwise returns the bitmap to R's shape before the copy, so the blit uses R's
    // own width and height.
    Bitmap.Rotate(brs90);
    pg::BitBlt(ACanvas.Handle(), R.Left, R.Top, W, cxRectHeight(R), Bitmap.Canvas().Handle(), 0, 0,
               pg::SRCCOPY);
}

void TcxCustomLookAndFeelPainter::DrawSlantedEdge(TcxCanvas& ACanvas, const TRect& R, int ASide,
                                                  TColor AColor) const {
    const int Height = cxRectHeight(R);
    // Steps is half the height rounded up, so the two strips meet in the middle. A height of 7
    // gives 4 steps, and the fourth step covers row 3 from both ends.
    const int Steps = Height / 2 + Height % 2;
    const int Sideways = ASide == 0 ? 1 : -1;
    // Side 0 starts at R's left edge and the strips move right as they go inward; any other side
    // starts two pixels in from the right edge and moves left.
    const int X = ASide == 0 ? R.Left : R.Right - 2;
    TRect TopStrip{X, R.Top, X + 2, R.Top + 1};
    TRect BottomStrip{X, R.Bottom - 1, X + 2, R.Bottom};
    for (int I = 0; I < Steps; ++I) {
        ACanvas.FillRect(TopStrip, AColor);
        ACanvas.FillRect(BottomStrip, AColor);
        TopStrip = cxRectOffset(TopStrip, Sideways, 1);
        BottomStrip = cxRectOffset(BottomStrip, Sideways, -1);
    }
    // A one-pixel vertical line along the outer side closes the edge from top to bottom.
    if (ASide == 0)
        ACanvas.FillRect({R.Left, R.Top, R.Left + 1, R.Bottom}, AColor);
    else
        ACanvas.FillRect({R.Right - 1, R.Top, R.Right, R.Bottom}, AColor);
}

void TcxCustomLookAndFeelPainter::DrawToolButton(TcxCanvas& ACanvas, const TRect& R,
                                                 TcxButtonState AState) const {
    // A tool button is a bordered push button with no caption, so it follows each style's button
    // border and face.
    DrawButton(ACanvas, R, "", AState, true, pg::clDefault, pg::clDefault);
}

void TcxCustomLookAndFeelPainter::DrawPopupBorder(TcxCanvas&, const TRect&, bool, TColor) const {}

TRect TcxCustomLookAndFeelPainter::PopupBorderSizes() const {
    // The base reserves two pixels on every side of a popup even though its DrawPopupBorder draws
    // nothing.
    return {2, 2, 2, 2};
}

void TcxCustomLookAndFeelPainter::CaptionOffsets(int AKind, TRect& AMargins, TSize& ASize) const {
    // Every kind gets 6 pixels above and below; only kind 1 has its 2-pixel side margin on the
    // left.
    AMargins = AKind == 1 ? TRect{2, 6, 0, 6} : TRect{0, 6, 2, 6};
    ASize = {7, 7};
}

int TcxCustomLookAndFeelPainter::CaptionBorderSize() const {
    return 1;
}

namespace {

// Part scales the radii, so 1 lands on the rim and 0 on the centre; an Angle of 0 points right and
// angles turn clockwise on screen, because y grows downward.
TPoint ClockPoint(double CX, double CY, double RX, double RY, double Angle, double Part) {
    // Rounded as the toolkit rounds everywhere: to nearest, halves to even.
    return {static_cast<int>(std::nearbyint(std::cos(Angle) * RX * Part + CX)),
            static_cast<int>(std::nearbyint(std::sin(Angle) * RY * Part + CY))};
}

} // namespace

void TcxCustomLookAndFeelPainter::DrawClock(TcxCanvas& ACanvas, const TRect& R,
                                            platform::core::TDateTime ATime,
                                            TColor ABackgroundColor) const {
    constexpr double Pi = std::numbers::pi;
    const int CX = (R.Left + R.Right) / 2;
    const int CY = (R.Top + R.Bottom) / 2;
    // The radii are two pixels short of half the size, so the 3×3 hour dots near the rim stay
    // inside R.
    const double RX = cxRectWidth(R) / 2.0 - 2;
    const double RY = cxRectHeight(R) / 2.0 - 2;
    ACanvas.SaveClipRegion();
    for (int I = 0; I < 60; I += 5) {
        const TPoint P = ClockPoint(CX, CY, RX, RY, I * 2 * Pi / 60, 1);
        // A raised dot: lit above and left, shaded below and right.
        ACanvas.SetPixel(P.X, P.Y, pg::RGB(0, 128, 128));
        ACanvas.Pen().SetColor(pg::RGB(0, 255, 255));
        ACanvas.Polyline({{P.X - 1, P.Y}, {P.X - 1, P.Y - 1}, {P.X + 1, P.Y - 1}});
        ACanvas.Pen().SetColor(pg::clBtnText);
        ACanvas.Polyline({{P.X + 1, P.Y - 1}, {P.X + 1, P.Y + 1}, {P.X - 2, P.Y + 1}});
        // Each finished dot is cut out of the clip region, so the background fill that follows
        // paints around the twelve dots instead of over them.
        ACanvas.ExcludeClipRect({P.X - 1, P.Y - 1, P.X + 2, P.Y + 2});
    }
    // The fill comes after the dots because it is clipped around them, and the clip region is
    // restored at once so the hands are not clipped.
    ACanvas.FillRect(R, ABackgroundColor);
    ACanvas.RestoreClipRegion();

    int Hours = 0, Minutes = 0, Seconds = 0, Milliseconds = 0;
    platform::core::DecodeTime(ATime, Hours, Minutes, Seconds, Milliseconds);
    // Subtracting 10800 seconds, three hours, makes twelve o'clock point up. At 3:00:00 the angle
    // is 0, pointing right; at 12:00:00 it is −π/2, pointing up.
    const double HourAngle =
        2 * Pi * ((Hours % 12) * 3600 + Minutes * 60 + Seconds - 10800) / (12 * 60 * 60);
    // Subtracting 900 seconds, fifteen minutes, likewise puts minute 0 at the top; at minute 30
    // the angle is π/2, pointing down.
    const double MinuteAngle = 2 * Pi * (Minutes * 60 + Seconds - 900) / (60 * 60);
    ACanvas.Pen().SetColor(pg::clBtnText);
    // Each hand is a four-point kite: the tip along the angle, a side point a quarter turn each
    // way, and the centre. The minute hand is longer, 0.85 of the radius against 0.75, and wider,
    // 0.2 against 0.15.
    for (const auto& [Angle, Tip, Side] :
         {std::tuple{HourAngle, 0.75, 0.15}, std::tuple{MinuteAngle, 0.85, 0.2}}) {
        ACanvas.Polygon({ClockPoint(CX, CY, RX, RY, Angle, Tip),
                         ClockPoint(CX, CY, RX, RY, Angle + Pi / 2, Side),
                         ClockPoint(CX, CY, RX, RY, Angle, 0),
                         ClockPoint(CX, CY, RX, RY, Angle - Pi / 2, Side)});
    }
}

// --- Placeholders that end the table ---

void TcxCustomLookAndFeelPainter::ReservedDraw1(TcxCanvas&, const TRect&) const {}
// Every placeholder does nothing: sizes are 0 or empty, rectangles are empty and colours are
// clDefault, until a style overrides them.
int TcxCustomLookAndFeelPainter::ReservedSize1() const {
    return 0;
}
TSize TcxCustomLookAndFeelPainter::ReservedSize2() const {
    return {0, 0};
}
TColor TcxCustomLookAndFeelPainter::ReservedColor1() const {
    return pg::clDefault;
}
TColor TcxCustomLookAndFeelPainter::ReservedColor2() const {
    return pg::clDefault;
}

void TcxCustomLookAndFeelPainter::DrawListImage(TcxCanvas& ACanvas, const TRect& R,
                                                const platform::forms::TImageList* AImages,
                                                int AImageIndex, bool AEnabled) const {
    // A null list draws nothing. The image is placed at R's top-left corner, not centred, and
    // AEnabled is passed through to the list for its disabled look.
    if (AImages) AImages->Draw(ACanvas.Canvas(), R.Left, R.Top, AImageIndex, AEnabled);
}

TSize TcxCustomLookAndFeelPainter::ReservedSize3() const {
    return {0, 0};
}
void TcxCustomLookAndFeelPainter::ReservedDraw2(TcxCanvas&, const TRect&) const {}
void TcxCustomLookAndFeelPainter::ReservedDraw3(TcxCanvas&, const TRect&) const {}
TRect TcxCustomLookAndFeelPainter::ReservedRect1() const {
    return {};
}
TColor TcxCustomLookAndFeelPainter::ReservedColor3() const {
    return pg::clDefault;
}
void TcxCustomLookAndFeelPainter::ReservedDraw4(const TRect&) const {}
void TcxCustomLookAndFeelPainter::ReservedDraw5(bool) const {}
void TcxCustomLookAndFeelPainter::ReservedDraw6(TcxCanvas&, const TRect&) const {}
TRect TcxCustomLookAndFeelPainter::ReservedRect2() const {
    return {};
}
TColor TcxCustomLookAndFeelPainter::ReservedColor4() const {
    return pg::clDefault;
}
int TcxCustomLookAndFeelPainter::ReservedSize4() const {
    return 0;
}

void TcxCustomLookAndFeelPainter::DrawControlBackground(TcxCanvas&, platform::forms::TControl*,
                                                        const TRect& R, TColor, TColor) const {
    // The base forwards only R to a placeholder that draws nothing, so a control gets no
    // background unless its style overrides this.
    ReservedDraw4(R);
}

void TcxCustomLookAndFeelPainter::ReservedDraw7(TcxCanvas&, const TRect&) const {}
void TcxCustomLookAndFeelPainter::ReservedDraw8(bool AFlag) const {
    // The flag is forwarded to the other placeholder, so a style that overrides ReservedDraw5 also
    // changes what this does.
    ReservedDraw5(AFlag);
}
void TcxCustomLookAndFeelPainter::ReservedDraw9(TcxCanvas&, const TRect&) const {}
TRect TcxCustomLookAndFeelPainter::ReservedRect3() const {
    return {};
}
TColor TcxCustomLookAndFeelPainter::ReservedColor5() const {
    return pg::clDefault;
}
void TcxCustomLookAndFeelPainter::ReservedDraw10(TcxCanvas&, const TRect&) const {}
void TcxCustomLookAndFeelPainter::ReservedDraw11(TcxCanvas&, const TRect&) const {}
TSize TcxCustomLookAndFeelPainter::ReservedSize5() const {
    return {0, 0};
}
TColor TcxCustomLookAndFeelPainter::ReservedColor6() const {
    return pg::clDefault;
}
int TcxCustomLookAndFeelPainter::ReservedSize6() const {
    return 0;
}
void TcxCustomLookAndFeelPainter::ReservedDraw12(TcxCanvas&, const TRect&) const {}
TSize TcxCustomLookAndFeelPainter::ReservedSize7() const {
    return {0, 0};
}

} // namespace toolkit::base
