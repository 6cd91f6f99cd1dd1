/*
 * The classic look-and-feel painter. Every frame is built from one-pixel rings in the system 3D
 * colours, and the sizes it reports match the rings it draws: BorderSize 2 for DrawBorder's two
 * rings, and ButtonBorderSize 3 for a default button's black outline plus two rings. Glyphs and
 * outlines that several painters share come from the stroke helpers: the expand sign, sort mark,
 * indicator mark, classic header, tab and drop-down button, and the scroll track. The group expand
 * button is run through the flat painter. The single instance keeps no state between calls.
 */
#include "toolkit/base/cx_lf_painter_standard.h"

#include "toolkit/base/cx_lf_painter_flat.h"
#include "toolkit/base/cx_lf_painter_strokes.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/frame_controls.h"

namespace toolkit::base {

namespace pg = platform::gdi;

// Built on the first call and shared by every caller afterwards.
const TcxStandardLookAndFeelPainter& TcxStandardLookAndFeelPainter::Instance() {
    static const TcxStandardLookAndFeelPainter Painter;
    return Painter;
}

TcxLookAndFeelStyle TcxStandardLookAndFeelPainter::LookAndFeelStyle() const {
    return lfsStandard;
}

TColor TcxStandardLookAndFeelPainter::DefaultInfoColor() const {
    return pg::clWindow;
}

int TcxStandardLookAndFeelPainter::BorderSize() const {
    return 2;
}

// Two nested rings, one pixel each, so the frame is exactly BorderSize() wide.
void TcxStandardLookAndFeelPainter::DrawBorder(TcxCanvas& ACanvas, const TRect& R) const {
    ACanvas.DrawComplexFrame(R, pg::clBtnShadow, pg::clBtnHighlight);
    ACanvas.DrawComplexFrame(cxRectInflate(R, -1, -1), pg::cl3DDkShadow, pg::cl3DLight);
}

int TcxStandardLookAndFeelPainter::ButtonBorderSize(TcxButtonState AState) const {
    return AState == cxbsDefault ? 3 : 2;
}

int TcxStandardLookAndFeelPainter::ButtonTextOffset() const {
    return 1;
}

int TcxStandardLookAndFeelPainter::ButtonTextShift() const {
    return 1;
}

// The ring count for each state equals ButtonBorderSize: pressed is the black ring plus one shadow
// ring (2), default is the black ring plus the two-ring edge (3), and every other state is just
// the two rings (2).
void TcxStandardLookAndFeelPainter::DrawButtonBorder(TcxCanvas& ACanvas, const TRect& R,
                                                     TcxButtonState AState) const {
    TRect Frame = R;
    if (AState == cxbsPressed) {
        ACanvas.FrameRect(Frame, pg::clBlack);
        ACanvas.DrawComplexFrame(cxRectInflate(Frame, -1, -1), pg::clBtnShadow, pg::clBtnShadow);
        return;
    }
    if (AState == cxbsDefault) {
        ACanvas.FrameRect(Frame, pg::clBlack);
        // Only the default state narrows the frame, so its two rings sit inside the black one.
        Frame = cxRectInflate(Frame, -1, -1);
    }
    ACanvas.DrawComplexFrame(Frame, pg::clBtnHighlight, pg::cl3DDkShadow);
    ACanvas.DrawComplexFrame(cxRectInflate(Frame, -1, -1), pg::cl3DLight, pg::clBtnShadow);
}

void TcxStandardLookAndFeelPainter::DrawExpandButton(TcxCanvas& ACanvas, const TRect& R,
                                                     bool AExpanded, TColor AColor) const {
    const TcxBorders LeftTop = cxBorder(bLeft) | cxBorder(bTop);
    const TcxBorders RightBottom = cxBorder(bRight) | cxBorder(bBottom);
    // The same rectangle gets a different flag pair for each half, so the left-top and
    // right-bottom sides take their own colours; the inner ring draws only its right-bottom side.
    ACanvas.DrawEdge(R, false, false, LeftTop);
    ACanvas.DrawEdge(R, false, true, RightBottom);
    TRect Inner = cxRectInflate(R, -1, -1);
    ACanvas.DrawEdge(Inner, false, false, RightBottom);
    // The fill stops short of the inner right-bottom edge. For a 12-pixel button the inner
    // rectangle is 10 wide and the fill 9, and cxDrawExpandSign then draws a 5-pixel sign from 2 *
    // ((9 - 4) / 2) + 1.
    --Inner.Right;
    --Inner.Bottom;
    // clDefault means the button face colour.
    ACanvas.FillRect(Inner, AColor == pg::clDefault ? pg::clBtnFace : AColor);
    cxDrawExpandSign(ACanvas, Inner, AExpanded, pg::clBtnText);
    // Taking R out of the clip keeps anything painted later on this canvas off the finished
    // button.
    ACanvas.ExcludeClipRect(R);
}

void TcxStandardLookAndFeelPainter::DrawGroupExpandButton(TcxCanvas& ACanvas, const TRect& R,
                                                          bool AExpanded,
                                                          TcxButtonState AState) const {
    // The base operation run through the flat painter, so its button is the flat one.
    TcxFlatLookAndFeelPainter::Instance().TcxCustomLookAndFeelPainter::DrawGroupExpandButton(
        ACanvas, R, AExpanded, AState);
}

int TcxStandardLookAndFeelPainter::ExpandButtonSize() const {
    return 12;
}

bool TcxStandardLookAndFeelPainter::IsButtonHotTrack() const {
    return false;
}

// The state is ignored: every check box gets the same two nested edges.
void TcxStandardLookAndFeelPainter::DrawCheckBorder(TcxCanvas& ACanvas, const TRect& R,
                                                    TcxButtonState) const {
    ACanvas.DrawEdge(R, true, false);
    ACanvas.DrawEdge(cxRectInflate(R, -1, -1), true, true);
}

// The borders argument is ignored; the classic header always draws all four sides, then touches up
// the ends where neighbours meet.
void TcxStandardLookAndFeelPainter::DrawHeaderBorder(TcxCanvas& ACanvas, const TRect& R,
                                                     TcxNeighbors ANeighbors, TcxBorders) const {
    cxDrawClassicHeaderBorder(ACanvas, R, ANeighbors);
}

void TcxStandardLookAndFeelPainter::DrawHeaderControlSectionBorder(TcxCanvas& ACanvas,
                                                                   const TRect& R,
                                                                   TcxButtonState AState) const {
    // Pressed uses a single shadow ring, matching the size of 1 that
    // HeaderControlSectionBorderSize gives for that state; other states use two rings (size 2).
    if (AState == cxbsPressed) {
        ACanvas.DrawComplexFrame(R, pg::clBtnShadow, pg::clBtnShadow);
        return;
    }
    ACanvas.DrawComplexFrame(R, pg::clBtnHighlight, pg::cl3DDkShadow);
    ACanvas.DrawComplexFrame(cxRectInflate(R, -1, -1), pg::cl3DLight, pg::clBtnShadow);
}

void TcxStandardLookAndFeelPainter::DrawSortingMark(TcxCanvas& ACanvas, const TRect& R,
                                                    bool AAscendingSorting) const {
    // This painter's 8-by-7 size has an even width, so the helper moves the triangle one pixel
    // left.
    cxDrawSortingMarkOutline(ACanvas, R, AAscendingSorting, SortingMarkSize(), pg::clBtnHighlight,
                             pg::clBtnShadow);
}

int TcxStandardLookAndFeelPainter::HeaderBorderSize() const {
    return 1;
}

int TcxStandardLookAndFeelPainter::HeaderControlSectionBorderSize(TcxButtonState AState) const {
    return AState == cxbsPressed ? 1 : 2;
}

TSize TcxStandardLookAndFeelPainter::SortingMarkSize() const {
    return {8, 7};
}

int TcxStandardLookAndFeelPainter::BandBorderSize() const {
    return 1;
}

int TcxStandardLookAndFeelPainter::BandCellBorderSize() const {
    return 1;
}

int TcxStandardLookAndFeelPainter::BandCellOffset() const {
    return 1;
}

void TcxStandardLookAndFeelPainter::DrawBandBorder(TcxCanvas& ACanvas, const TRect& R) const {
    ACanvas.DrawEdge(R, false, false);
}

void TcxStandardLookAndFeelPainter::DrawBandCellBorder(TcxCanvas& ACanvas, const TRect& R) const {
    ACanvas.DrawEdge(R, true, true);
}

void TcxStandardLookAndFeelPainter::DrawPanelDropDownButton(TcxCanvas& ACanvas, const TRect& R,
                                                            TcxButtonState AState,
                                                            bool AIsActive) const {
    cxDrawClassicPanelDropDownButton(*this, ACanvas, R, AState, AIsActive);
}

void TcxStandardLookAndFeelPainter::DrawTabBorder(TcxCanvas& ACanvas, const TRect& R, int ASide,
                                                  TcxBorders ABorders,
                                                  TcxButtonState AState) const {
    // Pressed tabs get the shadow strip, others the highlight strip.
    cxDrawClassicTabBorder(ACanvas, R, ASide, ABorders, AState, pg::clBtnShadow,
                           pg::clBtnHighlight);
}

void TcxStandardLookAndFeelPainter::DrawTabsBody(TcxCanvas& ACanvas, const TRect& R, int,
                                                 TcxBorders ABorders) const {
    // The side argument is ignored; only the borders asked for get an edge.
    ACanvas.DrawEdge(R, false, false, ABorders);
}

int TcxStandardLookAndFeelPainter::TabOffset() const {
    return 1;
}

void TcxStandardLookAndFeelPainter::DrawScrollBarPart(TcxCanvas& ACanvas, bool AHorizontal,
                                                      const TRect& R, TcxScrollBarPart APart,
                                                      TcxButtonState AState) const {
    // Nothing is drawn for an empty rectangle or for no part, and a disabled thumb is left out
    // entirely.
    if (cxRectIsEmpty(R) || APart == sbpNone) return;
    if (APart == sbpThumbnail && AState == cxbsDisabled) return;
    // This style has no hot look, so hot draws as normal.
    if (AState == cxbsHot) AState = cxbsNormal;
    const bool Pressed = AState == cxbsPressed;
    if (APart == sbpPageUp || APart == sbpPageDown) {
        // Page areas are only the halftone track; pressed picks the second pattern.
        cxFillScrollBarTrack(ACanvas, R, Pressed);
        return;
    }
    if (APart == sbpThumbnail) {
        // The thumb's face fills the area inside the two-pixel normal button border, which the
        // rings below then draw.
        const int Size = ButtonBorderSize(cxbsNormal);
        ACanvas.FillRect(cxRectInflate(R, -Size, -Size), pg::clBtnFace);
    } else {
        // A pressed arrow shifts one pixel right and down and is drawn flat, so it looks pushed
        // in.
        TRect Glyph = Pressed ? cxRectOffset(R, 1, 1) : R;
        unsigned Kind = APart == sbpLineUp
                            ? (AHorizontal ? pg::DFCS_SCROLLLEFT : pg::DFCS_SCROLLUP)
                            : (AHorizontal ? pg::DFCS_SCROLLRIGHT : pg::DFCS_SCROLLDOWN);
        if (AState == cxbsDisabled) Kind |= pg::DFCS_INACTIVE;
        if (Pressed) Kind |= pg::DFCS_FLAT;
        pg::DrawFrameControl(ACanvas.Handle(), &Glyph, pg::DFC_SCROLL, Kind);
    }
    // A pressed thumb keeps the raised rings; only pressed arrows switch to a shadow ring with a
    // face ring inside.
    if (Pressed && APart != sbpThumbnail) {
        ACanvas.DrawComplexFrame(R, pg::clBtnShadow, pg::clBtnShadow);
        ACanvas.DrawComplexFrame(cxRectInflate(R, -1, -1), pg::clBtnFace, pg::clBtnFace);
    } else {
        ACanvas.DrawComplexFrame(R, pg::clBtnFace, pg::cl3DDkShadow);
        ACanvas.DrawComplexFrame(cxRectInflate(R, -1, -1), pg::clBtnHighlight, pg::clBtnShadow);
    }
}

void TcxStandardLookAndFeelPainter::DrawIndicatorMarkCell(
    TcxCanvas& ACanvas, const TRect& R, TcxNeighbors ANeighbors, TColor ABkColor,
    const TcxDrawBackgroundEvent& AOnDrawBackground, bool, int AMarkKind) const {
    // A side with a neighbour gets no black line; with neighbours on both sides, only the top and
    // bottom are framed.
    TcxBorders Borders = cxBordersAll;
    if (ANeighbors & cxNeighbor(nLeft)) Borders &= ~cxBorder(bLeft);
    if (ANeighbors & cxNeighbor(nRight)) Borders &= ~cxBorder(bRight);
    ACanvas.FrameRect(R, pg::clBlack, 1, Borders);
    const TRect Content = HeaderContentBounds(R, Borders);
    // A callback that returns true has painted the content itself; with no callback, or false, the
    // plain colour fills it.
    if (!AOnDrawBackground || !AOnDrawBackground(ACanvas, Content))
        ACanvas.FillRect(Content, ABkColor);
    // The mark is lowered by BorderSize() - 1, which is one pixel for this painter.
    cxDrawIndicatorMark(ACanvas, cxRectOffset(R, 0, BorderSize() - 1), AMarkKind, pg::clWindowText);
}

void TcxStandardLookAndFeelPainter::DrawPopupBorder(TcxCanvas& ACanvas, const TRect& R,
                                                    bool ASideFlag, TColor AFillColor) const {
    // Outer pair, then inner pair: each a line on both ends of the chosen direction.
    const TcxBorders First = ASideFlag ? cxBorder(bTop) : cxBorder(bLeft);
    const TcxBorders Second = ASideFlag ? cxBorder(bBottom) : cxBorder(bRight);
    // With ASideFlag set and R {0, 0, 100, 20}, the rings are lines at y 0 and 19, then at 1 and
    // 18, and the fill rectangle ends as {-2, 2, 102, 18}; without the flag the same happens on
    // the left and right sides.
    TRect Rest = R;
    const std::pair<TColor, TColor> Pairs[] = {{pg::clBtnFace, pg::cl3DDkShadow},
                                               {pg::clBtnHighlight, pg::clBtnShadow}};
    for (const auto& [Light, Dark] : Pairs) {
        ACanvas.FrameRect(Rest, Light, 1, First);
        ACanvas.FrameRect(Rest, Dark, 1, Second);
        // The rest reaches past the open sides, so that no frame closes them: the popup runs
        // on into what lies beside it there.
        Rest = ASideFlag ? cxRectInflate(Rest, 1, -1) : cxRectInflate(Rest, -1, 1);
    }
    // The fill is a plain colour, with no bitmap.
    ACanvas.FrameAndFillRect(Rest, TcxFillInfo{HBITMAP{}, AFillColor}, cxBordersAll, pg::clDefault,
                             1);
}

} // namespace toolkit::base
