/*
 * Implements the flat and ultra-flat look-and-feel painters. Each painter is a single shared
 * static instance that returns fixed metrics and draws borders, buttons, headers, bands, tabs,
 * scroll bar parts and popup borders onto a TcxCanvas using system colors. The helpers in the
 * anonymous namespace are shared by both painters, which pass different flags or colors. The flat
 * painter mostly draws highlight/shadow complex frames and edges. The ultra-flat painter draws
 * single-color frames, fills hot and pressed states with light colors and turns on hot tracking.
 * Many draw methods call other virtual members such as ButtonColor, ButtonSymbolColor or
 * HotButtonBorderColor, so overriding one of those changes every drawing that uses it.
 */
#include "toolkit/base/cx_lf_painter_flat.h"

#include "toolkit/base/cx_graphics.h"
#include "toolkit/base/cx_lf_painter_strokes.h"

#include "platform/gdi/colors.h"

namespace toolkit::base {

namespace pg = platform::gdi;

namespace {

// sbpLineUp maps to left or up, and any other part maps to right or down. Only line parts reach
// this, because page, thumb and none parts return earlier in DrawFlatScrollBarPart.
TcxArrowDirection ScrollBarArrowDirection(bool AHorizontal, TcxScrollBarPart APart) {
    if (AHorizontal) return APart == sbpLineUp ? adLeft : adRight;
    return APart == sbpLineUp ? adUp : adDown;
}

// The flat painter draws hot parts as normal and its arrow inside the button's border; the
// ultra-flat painter keeps them hot and draws its arrow over the whole part.
void DrawFlatScrollBarPart(const TcxCustomLookAndFeelPainter& APainter, TcxCanvas& ACanvas,
                           bool AHorizontal, const TRect& R, TcxScrollBarPart APart,
                           TcxButtonState AState, bool AFlat) {
    // An empty rectangle or sbpNone draws nothing at all.
    if (cxRectIsEmpty(R) || APart == sbpNone) return;
    // A disabled thumb is skipped entirely; no button face is drawn for it.
    if (APart == sbpThumbnail && AState == cxbsDisabled) return;
    // Page parts are track areas rather than buttons, so they are filled as track, with only the
    // pressed state passed on.
    if (APart == sbpPageUp || APart == sbpPageDown) {
        cxFillScrollBarTrack(ACanvas, R, AState == cxbsPressed);
        return;
    }
    // The state is changed before both the button and the arrow are drawn, so the two always use
    // the same state.
    if (AFlat && AState == cxbsHot) AState = cxbsNormal;
    // Every remaining part gets a button face with no caption; for the thumb, this face is all
    // that is drawn.
    APainter.DrawButton(ACanvas, R, "", AState, true, pg::clDefault, pg::clDefault, false);
    if (APart == sbpThumbnail) return;
    TRect Glyph = R;
    if (AFlat) {
        // The inset uses the state after any downgrade. For the flat painter, a 20x20 part gives
        // an 18x18 glyph rectangle, or 16x16 when the state is cxbsDefault, which has a two-pixel
        // border.
        const int Size = APainter.ButtonBorderSize(AState);
        Glyph = cxRectInflate(Glyph, -Size, -Size);
    }
    APainter.DrawScrollBarArrow(ACanvas, Glyph, AState,
                                ScrollBarArrowDirection(AHorizontal, APart));
}

// A one-pixel line on the two chosen ends, light then dark; the rest framed and filled.
void DrawOnePixelPopupBorder(TcxCanvas& ACanvas, const TRect& R, bool ASideFlag, TColor ALight,
                             TColor ADark, TColor AFillColor) {
    // ASideFlag true puts the light line on top and the dark line at the bottom; false puts light
    // on the left and dark on the right.
    ACanvas.FrameRect(R, ALight, 1, ASideFlag ? cxBorder(bTop) : cxBorder(bLeft));
    ACanvas.FrameRect(R, ADark, 1, ASideFlag ? cxBorder(bBottom) : cxBorder(bRight));
    // The rest reaches past the open sides, so that no frame closes them.
    const TRect Rest = ASideFlag ? cxRectInflate(R, 1, -1) : cxRectInflate(R, -1, 1);
    // For R={0,0,100,20} with ASideFlag true, Rest is {-1,1,101,19}. Its left and right frame
    // lines then fall outside R, and only the fill and the top and bottom one-pixel lines show.
    ACanvas.FrameAndFillRect(Rest, TcxFillInfo{HBITMAP{}, AFillColor}, cxBordersAll, pg::clDefault,
                             1);
}

// Side 0 gives top, right and bottom, leaving the left open. Any other value gives left, top and
// bottom, leaving the right open.
TcxBorders TabSideBorders(int ASide) {
    return ASide == 0 ? cxBorder(bTop) | cxBorder(bRight) | cxBorder(bBottom)
                      : cxBorder(bLeft) | cxBorder(bTop) | cxBorder(bBottom);
}

} // namespace

// ---- Flat ----

const TcxFlatLookAndFeelPainter& TcxFlatLookAndFeelPainter::Instance() {
    // A function-local static is built once, on the first call, with thread-safe initialization;
    // every caller shares this one const painter.
    static const TcxFlatLookAndFeelPainter Painter;
    return Painter;
}

TcxLookAndFeelStyle TcxFlatLookAndFeelPainter::LookAndFeelStyle() const {
    return lfsFlat;
}

int TcxFlatLookAndFeelPainter::BorderSize() const {
    return 1;
}

void TcxFlatLookAndFeelPainter::DrawBorder(TcxCanvas& ACanvas, const TRect& R) const {
    ACanvas.DrawEdge(R, true, true);
}

// A default button takes two pixels because DrawButtonBorder adds a black outer frame around the
// usual one-pixel frame.
int TcxFlatLookAndFeelPainter::ButtonBorderSize(TcxButtonState AState) const {
    return AState == cxbsDefault ? 2 : 1;
}

int TcxFlatLookAndFeelPainter::ButtonTextOffset() const {
    return 1;
}

int TcxFlatLookAndFeelPainter::ButtonTextShift() const {
    return 1;
}

void TcxFlatLookAndFeelPainter::DrawButtonBorder(TcxCanvas& ACanvas, const TRect& R,
                                                 TcxButtonState AState) const {
    // Pressed swaps the highlight and shadow colors. It returns before the default case, so a
    // pressed button never gets the black outer frame.
    if (AState == cxbsPressed) {
        ACanvas.DrawComplexFrame(R, pg::clBtnShadow, pg::clBtnHighlight);
        return;
    }
    TRect Frame = R;
    // For the default button, the black frame takes the outer pixel and the complex frame is drawn
    // one pixel inside it, which adds up to ButtonBorderSize's 2.
    if (AState == cxbsDefault) {
        ACanvas.FrameRect(Frame, pg::clBlack);
        Frame = cxRectInflate(Frame, -1, -1);
    }
    ACanvas.DrawComplexFrame(Frame, pg::clBtnHighlight, pg::clBtnShadow);
}

void TcxFlatLookAndFeelPainter::DrawExpandButton(TcxCanvas& ACanvas, const TRect& R, bool AExpanded,
                                                 TColor AColor) const {
    // The button is drawn in the normal state, filled with AColor. The sign goes one pixel inside
    // it, and the whole rectangle is then removed from the clip region so later painting cannot
    // cover it.
    DrawButton(ACanvas, R, "", cxbsNormal, true, AColor, pg::clDefault, false);
    cxDrawExpandSign(ACanvas, cxRectInflate(R, -1, -1), AExpanded, pg::clBtnText);
    ACanvas.ExcludeClipRect(R);
}

int TcxFlatLookAndFeelPainter::ExpandButtonSize() const {
    return 11;
}

// Flat buttons are not hot-tracked; DrawFlatScrollBarPart likewise turns hot scroll bar parts into
// normal ones for this painter.
bool TcxFlatLookAndFeelPainter::IsButtonHotTrack() const {
    return false;
}

void TcxFlatLookAndFeelPainter::DrawCheckBorder(TcxCanvas& ACanvas, const TRect& R,
                                                TcxButtonState AState) const {
    // The same edge call as DrawBorder, then an inner one-pixel frame whose color comes from
    // CheckButtonColor for the state.
    ACanvas.DrawEdge(R, true, true);
    ACanvas.FrameRect(cxRectInflate(R, -1, -1), CheckButtonColor(AState));
}

void TcxFlatLookAndFeelPainter::DrawHeaderBorder(TcxCanvas& ACanvas, const TRect& R,
                                                 TcxNeighbors ANeighbors, TcxBorders) const {
    // The TcxBorders argument is ignored; only the neighbors affect the drawing.
    cxDrawClassicHeaderBorder(ACanvas, R, ANeighbors);
}

void TcxFlatLookAndFeelPainter::DrawHeaderControlSectionBorder(TcxCanvas& ACanvas, const TRect& R,
                                                               TcxButtonState AState) const {
    // Pressed sections swap the two colors, in the same way as DrawButtonBorder.
    if (AState == cxbsPressed)
        ACanvas.DrawComplexFrame(R, pg::clBtnShadow, pg::clBtnHighlight);
    else
        ACanvas.DrawComplexFrame(R, pg::clBtnHighlight, pg::clBtnShadow);
}

void TcxFlatLookAndFeelPainter::DrawSortingMark(TcxCanvas& ACanvas, const TRect& R,
                                                bool AAscendingSorting) const {
    // The mark is outlined in highlight and shadow at SortingMarkSize, which is 8x7 here and 7x8
    // in the ultra-flat painter.
    cxDrawSortingMarkOutline(ACanvas, R, AAscendingSorting, SortingMarkSize(), pg::clBtnHighlight,
                             pg::clBtnShadow);
}

int TcxFlatLookAndFeelPainter::HeaderBorderSize() const {
    return 1;
}

TSize TcxFlatLookAndFeelPainter::SortingMarkSize() const {
    return {8, 7};
}

int TcxFlatLookAndFeelPainter::BandBorderSize() const {
    return 1;
}

int TcxFlatLookAndFeelPainter::BandCellBorderSize() const {
    return 1;
}

int TcxFlatLookAndFeelPainter::BandCellOffset() const {
    return 1;
}

void TcxFlatLookAndFeelPainter::DrawBandBorder(TcxCanvas& ACanvas, const TRect& R) const {
    // Both edge flags are false here, while DrawBorder and DrawBandCellBorder pass true for both.
    ACanvas.DrawEdge(R, false, false);
}

void TcxFlatLookAndFeelPainter::DrawBandCellBorder(TcxCanvas& ACanvas, const TRect& R) const {
    ACanvas.DrawEdge(R, true, true);
}

void TcxFlatLookAndFeelPainter::DrawPanelDropDownButton(TcxCanvas& ACanvas, const TRect& R,
                                                        TcxButtonState AState,
                                                        bool AIsActive) const {
    // The painter passes itself to the shared classic helper, so the button uses this painter's
    // members.
    cxDrawClassicPanelDropDownButton(*this, ACanvas, R, AState, AIsActive);
}

void TcxFlatLookAndFeelPainter::DrawTabBorder(TcxCanvas& ACanvas, const TRect& R, int ASide,
                                              TcxBorders ABorders, TcxButtonState AState) const {
    cxDrawClassicTabBorder(ACanvas, R, ASide, ABorders, AState, pg::clBtnShadow,
                           pg::clBtnHighlight);
}

void TcxFlatLookAndFeelPainter::DrawTabsBody(TcxCanvas& ACanvas, const TRect& R, int,
                                             TcxBorders ABorders) const {
    // The side argument is ignored; only ABorders chooses the edges.
    ACanvas.DrawEdge(R, false, false, ABorders);
}

int TcxFlatLookAndFeelPainter::TabOffset() const {
    return 1;
}

void TcxFlatLookAndFeelPainter::DrawScrollBarPart(TcxCanvas& ACanvas, bool AHorizontal,
                                                  const TRect& R, TcxScrollBarPart APart,
                                                  TcxButtonState AState) const {
    // The flag is true, so hot parts are drawn as normal and the arrow is inset by the button
    // border size.
    DrawFlatScrollBarPart(*this, ACanvas, AHorizontal, R, APart, AState, true);
}

void TcxFlatLookAndFeelPainter::DrawPopupBorder(TcxCanvas& ACanvas, const TRect& R, bool ASideFlag,
                                                TColor AFillColor) const {
    // Light highlight on the first side and shadow on the opposite side give the popup a raised
    // one-pixel border.
    DrawOnePixelPopupBorder(ACanvas, R, ASideFlag, pg::clBtnHighlight, pg::clBtnShadow, AFillColor);
}

// ---- Ultra-flat ----

const TcxUltraFlatLookAndFeelPainter& TcxUltraFlatLookAndFeelPainter::Instance() {
    static const TcxUltraFlatLookAndFeelPainter Painter;
    return Painter;
}

void TcxUltraFlatLookAndFeelPainter::DrawTabButton(TcxCanvas& ACanvas, const TRect& R,
                                                   const TRect& AEdgeRect, int ASide,
                                                   TcxButtonState AState) const {
    // The tab is filled with button face and framed on the three sides given by TabSideBorders.
    // The slanted edge is then drawn in AEdgeRect using the symbol color for the state, which is
    // clHighlightText when pressed.
    ACanvas.FillRect(R, pg::clBtnFace);
    // Hot tabs use TabButtonHotFrameColor (clBtnShadow); every other state uses
    // TabButtonFrameColor (clBtnText).
    const TColor Frame = AState == cxbsHot ? TabButtonHotFrameColor() : TabButtonFrameColor();
    ACanvas.DrawComplexFrame(R, Frame, Frame, TabSideBorders(ASide));
    DrawSlantedEdge(ACanvas, AEdgeRect, ASide, ButtonSymbolColor(AState));
}

TcxLookAndFeelStyle TcxUltraFlatLookAndFeelPainter::LookAndFeelStyle() const {
    return lfsUltraFlat;
}

TColor TcxUltraFlatLookAndFeelPainter::DefaultEditorBorderColor() const {
    return pg::clBtnShadow;
}

int TcxUltraFlatLookAndFeelPainter::BorderSize() const {
    return 1;
}

void TcxUltraFlatLookAndFeelPainter::DrawBorder(TcxCanvas& ACanvas, const TRect& R) const {
    ACanvas.FrameRect(R, pg::clBtnShadow);
}

int TcxUltraFlatLookAndFeelPainter::ButtonBorderSize(TcxButtonState AState) const {
    return AState == cxbsDefault ? 2 : 1;
}

TColor TcxUltraFlatLookAndFeelPainter::ButtonColor(TcxButtonState AState) const {
    // Normal, default and disabled buttons all fall to the default branch and get button face.
    switch (AState) {
    case cxbsHot:
        return cxGetHotLightColor();
    case cxbsPressed:
        return cxGetPressedLightColor();
    default:
        return pg::clBtnFace;
    }
}

TRect TcxUltraFlatLookAndFeelPainter::ButtonFocusRect(TcxCanvas&, const TRect& R) const {
    // The focus rectangle is three pixels inside the button. If that leaves nothing, as for a
    // 5-pixel-wide button (width 5-6=-1), the whole button rectangle is returned instead.
    const TRect Inner = cxRectInflate(R, -3, -3);
    return cxRectIsEmpty(Inner) ? R : Inner;
}

TRect TcxUltraFlatLookAndFeelPainter::ButtonBorderSizes(int ACount, int AIndex) const {
    // Widths are left, top, right, bottom. With ACount=3, index 0 gives {2,2,1,2}, index 1 keeps
    // {1,2,1,2} and index 2 gives {1,2,2,2}.
    TRect Sizes{1, 2, 1, 2};
    // A single button is the first of its row, and only that rule applies.
    if (AIndex == 0)
        Sizes.Left = 2;
    else if (AIndex == ACount - 1)
        Sizes.Right = 2;
    return Sizes;
}

int TcxUltraFlatLookAndFeelPainter::ButtonTextOffset() const {
    return 2;
}

int TcxUltraFlatLookAndFeelPainter::ButtonTextShift() const {
    return 0;
}

TColor TcxUltraFlatLookAndFeelPainter::ButtonSymbolColor(TcxButtonState AState,
                                                         TColor ADefaultColor) const {
    // Pressed symbols use highlight text; every other state defers to the base painter.
    if (AState == cxbsPressed) return pg::clHighlightText;
    return TcxCustomLookAndFeelPainter::ButtonSymbolColor(AState, ADefaultColor);
}

TcxButtonState TcxUltraFlatLookAndFeelPainter::ButtonSymbolState(TcxButtonState) const {
    // The input state is ignored, so symbols are always drawn as normal.
    return cxbsNormal;
}

void TcxUltraFlatLookAndFeelPainter::DrawButtonInGroup(TcxCanvas& ACanvas, const TRect& R,
                                                       int AIndex, int ACount,
                                                       TcxButtonState AState,
                                                       TColor AFrameColor) const {
    // The face loses one pixel at the top and bottom. The first button also loses its left column
    // and the last loses its right column, so a single button loses both: R={0,0,30,20} becomes
    // {1,1,29,19}.
    TRect Face = cxRectInflate(R, 0, -1);
    if (AIndex == 0) ++Face.Left;
    if (AIndex == ACount - 1) --Face.Right;
    // Normal and disabled buttons get a full frame in AFrameColor and are filled inside it. The
    // default state matches neither branch and is only filled.
    if (AState == cxbsNormal || AState == cxbsDisabled) {
        ACanvas.FrameRect(Face, AFrameColor);
        Face = cxRectInflate(Face, -1, -1);
    } else if (AState == cxbsHot || AState == cxbsPressed) {
        const TColor Border = HotButtonBorderColor();
        // Hot and pressed buttons get no frame. Instead, a one-pixel column in
        // HotButtonBorderColor is drawn only on sides that face another button in the group, and
        // each column narrows the face.
        if (AIndex > 0) {
            ACanvas.FillRect({Face.Left, Face.Top, Face.Left + 1, Face.Bottom}, Border);
            ++Face.Left;
        }
        if (AIndex < ACount - 1) {
            ACanvas.FillRect({Face.Right - 1, Face.Top, Face.Right, Face.Bottom}, Border);
            --Face.Right;
        }
    }
    // The fill comes from ButtonColor: light colors for hot and pressed, and button face for every
    // other state.
    ACanvas.FillRect(Face, ButtonColor(AState));
}

void TcxUltraFlatLookAndFeelPainter::DrawButtonBorder(TcxCanvas& ACanvas, const TRect& R,
                                                      TcxButtonState AState) const {
    switch (AState) {
    // A two-pixel window-frame border, which matches ButtonBorderSize returning 2 for the default
    // state.
    case cxbsDefault:
        ACanvas.FrameRect(R, pg::clWindowFrame);
        ACanvas.FrameRect(cxRectInflate(R, -1, -1), pg::clWindowFrame);
        break;
    case cxbsNormal:
        ACanvas.FrameRect(R, pg::clBtnText);
        break;
    case cxbsDisabled:
        ACanvas.FrameRect(R, pg::clBtnShadow);
        break;
    case cxbsHot:
    case cxbsPressed:
        ACanvas.FrameRect(R, pg::clHighlight);
        break;
    }
}

void TcxUltraFlatLookAndFeelPainter::DrawButtonInGroupBorder(TcxCanvas& ACanvas, const TRect& R,
                                                             bool AHighlighted,
                                                             bool AFocused) const {
    // Focus takes precedence over highlight; a button that is neither gets shadow.
    const TColor Color = AFocused       ? pg::clBtnText
                         : AHighlighted ? HotButtonBorderColor()
                                        : pg::clBtnShadow;
    ACanvas.FrameRect(R, Color);
}

void TcxUltraFlatLookAndFeelPainter::DrawExpandButton(TcxCanvas& ACanvas, const TRect& R,
                                                      bool AExpanded, TColor AColor) const {
    // This draws its own frame and fill instead of a button. When AColor is clDefault, the fill
    // falls back to button face.
    ACanvas.FrameRect(R, pg::clBtnShadow);
    const TRect Inner = cxRectInflate(R, -1, -1);
    ACanvas.FillRect(Inner, AColor == pg::clDefault ? pg::clBtnFace : AColor);
    cxDrawExpandSign(ACanvas, Inner, AExpanded, pg::clBtnText);
    ACanvas.ExcludeClipRect(R);
}

int TcxUltraFlatLookAndFeelPainter::ExpandButtonSize() const {
    return 11;
}

bool TcxUltraFlatLookAndFeelPainter::IsButtonHotTrack() const {
    // Hot tracking is on, so hot states are rendered with their own colors.
    return true;
}

void TcxUltraFlatLookAndFeelPainter::DrawCheckBorder(TcxCanvas& ACanvas, const TRect& R,
                                                     TcxButtonState AState) const {
    ACanvas.FrameRect(R, pg::clBtnText);
    ACanvas.FrameRect(cxRectInflate(R, -1, -1), CheckButtonColor(AState));
}

void TcxUltraFlatLookAndFeelPainter::DrawHeaderEx(
    TcxCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TcxNeighbors ANeighbors,
    TcxBorders ABorders, TcxButtonState AState, TAlignment AAlignmentHorz,
    TcxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
    const std::string& AText, const TFont& AFont, TColor ATextColor, TColor ABkColor,
    const TcxDrawBackgroundEvent& AOnDrawBackground) const {
    // The content is drawn one pixel inside the bounds. The border is drawn afterwards, on the
    // outer pixel, so it stays on top.
    DrawContent(ACanvas, cxRectInflate(ABounds, -1, -1), ATextAreaBounds, AState, AAlignmentHorz,
                AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor,
                AOnDrawBackground);
    DrawHeaderBorder(ACanvas, ABounds, ANeighbors, ABorders);
}

void TcxUltraFlatLookAndFeelPainter::DrawHeaderBorder(TcxCanvas& ACanvas, const TRect& R,
                                                      TcxNeighbors, TcxBorders ABorders) const {
    // Left and top are kept only when the caller asks for them; right and bottom are always drawn.
    // For example, ABorders of only bTop yields top, right and bottom.
    const TcxBorders Borders =
        (ABorders & (cxBorder(bLeft) | cxBorder(bTop))) | cxBorder(bRight) | cxBorder(bBottom);
    ACanvas.FrameRect(R, pg::clBtnText, 1, Borders);
}

void TcxUltraFlatLookAndFeelPainter::DrawHeaderControlSectionBorder(TcxCanvas& ACanvas,
                                                                    const TRect& R,
                                                                    TcxButtonState AState) const {
    // Both edges get the same color, giving a plain frame: shadow when disabled, black otherwise.
    const TColor Color = AState == cxbsDisabled ? pg::clBtnShadow : pg::clBlack;
    ACanvas.DrawComplexFrame(R, Color, Color);
}

void TcxUltraFlatLookAndFeelPainter::DrawHeaderControlSectionContent(
    TcxCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TcxButtonState AState,
    TAlignment AAlignmentHorz, TcxAlignmentVert AAlignmentVert, bool AMultiLine,
    bool AShowEndEllipsis, const std::string& AText, const TFont& AFont, TColor ATextColor,
    TColor ABkColor) const {
    // Hot, pressed and disabled sections use ButtonColor, which returns button face for disabled.
    // Normal and default sections use ABkColor.
    const bool OwnFace = AState == cxbsHot || AState == cxbsPressed || AState == cxbsDisabled;
    ACanvas.FillRect(ABounds, OwnFace ? ButtonColor(AState) : ABkColor);
    DrawHeaderControlSectionText(ACanvas, ATextAreaBounds, AState, AAlignmentHorz, AAlignmentVert,
                                 AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor);
}

void TcxUltraFlatLookAndFeelPainter::DrawSortingMark(TcxCanvas& ACanvas, const TRect& R,
                                                     bool AAscendingSorting) const {
    cxDrawSortingMarkOutline(ACanvas, R, AAscendingSorting, SortingMarkSize(), pg::clBtnShadow,
                             pg::clBtnShadow);
}

TcxBorders TcxUltraFlatLookAndFeelPainter::HeaderBorders(TcxNeighbors ANeighbors) const {
    // Starts from the base painter's borders, then clears the left or top border for each side
    // that has a neighbor.
    TcxBorders Borders = TcxCustomLookAndFeelPainter::HeaderBorders(ANeighbors);
    if (ANeighbors & cxNeighbor(nLeft)) Borders &= ~cxBorder(bLeft);
    if (ANeighbors & cxNeighbor(nTop)) Borders &= ~cxBorder(bTop);
    return Borders;
}

int TcxUltraFlatLookAndFeelPainter::HeaderBorderSize() const {
    return 1;
}

TSize TcxUltraFlatLookAndFeelPainter::SortingMarkSize() const {
    return {7, 8};
}

TcxBorders TcxUltraFlatLookAndFeelPainter::BandBorders() const {
    // Only right and bottom, which are the two lines DrawBandBorder draws.
    return cxBorder(bRight) | cxBorder(bBottom);
}

int TcxUltraFlatLookAndFeelPainter::BandBorderSize() const {
    return 1;
}

int TcxUltraFlatLookAndFeelPainter::BandCellBorderSize() const {
    return 1;
}

int TcxUltraFlatLookAndFeelPainter::BandCellOffset() const {
    return 2;
}

void TcxUltraFlatLookAndFeelPainter::DrawBandBorder(TcxCanvas& ACanvas, const TRect& R) const {
    const TColor Color = BandSeparatorColor();
    // A one-pixel column down the right edge over the full height, then a one-pixel row along the
    // bottom.
    ACanvas.FillRect({R.Right - 1, R.Top, R.Right, R.Bottom}, Color);
    ACanvas.FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Color);
}

void TcxUltraFlatLookAndFeelPainter::DrawBandCellBorder(TcxCanvas& ACanvas, const TRect& R) const {
    ACanvas.FrameRect(R, BandSeparatorColor());
}

void TcxUltraFlatLookAndFeelPainter::DrawPanelDropDownButton(TcxCanvas& ACanvas, const TRect& R,
                                                             TcxButtonState AState,
                                                             bool AIsActive) const {
    // ButtonFrameColor gives shadow for normal and highlight for every other state; the fill sits
    // one pixel inside that frame.
    ACanvas.FrameRect(R, ButtonFrameColor(AState));
    const TRect Inner = cxRectInflate(R, -1, -1);
    ACanvas.FillRect(Inner, ButtonColor(AState));
    // An active panel draws its triangle in blue; otherwise the triangle takes the symbol color
    // for the state.
    DrawTriangleMark(ACanvas, Inner, AIsActive ? pg::clBlue : ButtonSymbolColor(AState));
}

TSize TcxUltraFlatLookAndFeelPainter::PanelCloseButtonSize() const {
    return {16, 15};
}

void TcxUltraFlatLookAndFeelPainter::DrawTabBorder(TcxCanvas& ACanvas, const TRect& R, int ASide,
                                                   TcxBorders ABorders,
                                                   TcxButtonState AState) const {
    // The same hot/other color choice as DrawTabButton, applied to both colors of the classic tab
    // border.
    const TColor Color = AState == cxbsHot ? TabButtonHotFrameColor() : TabButtonFrameColor();
    cxDrawClassicTabBorder(ACanvas, R, ASide, ABorders, AState, Color, Color);
}

void TcxUltraFlatLookAndFeelPainter::DrawTabsBody(TcxCanvas& ACanvas, const TRect& R, int,
                                                  TcxBorders ABorders) const {
    // The body is always framed in TabButtonHotFrameColor, whatever the state; the side argument
    // is ignored.
    const TColor Color = TabButtonHotFrameColor();
    ACanvas.DrawComplexFrame(R, Color, Color, ABorders);
}

int TcxUltraFlatLookAndFeelPainter::TabOffset() const {
    return 1;
}

void TcxUltraFlatLookAndFeelPainter::DrawScrollBarPart(TcxCanvas& ACanvas, bool AHorizontal,
                                                       const TRect& R, TcxScrollBarPart APart,
                                                       TcxButtonState AState) const {
    // The flag is false, so hot parts stay hot and the arrow covers the whole part.
    DrawFlatScrollBarPart(*this, ACanvas, AHorizontal, R, APart, AState, false);
}

void TcxUltraFlatLookAndFeelPainter::DrawToolButton(TcxCanvas& ACanvas, const TRect& R,
                                                    TcxButtonState AState) const {
    // The fifth argument is true only for hot and pressed tool buttons, whereas the scroll bar
    // call always passes true.
    DrawButton(ACanvas, R, "", AState, AState == cxbsHot || AState == cxbsPressed, pg::clDefault,
               pg::clDefault);
}

void TcxUltraFlatLookAndFeelPainter::DrawPopupBorder(TcxCanvas& ACanvas, const TRect& R,
                                                     bool ASideFlag, TColor AFillColor) const {
    // Light and dark are the same color, so the popup border is one uniform color on both lined
    // sides.
    const TColor Color = DefaultEditorBorderColor();
    DrawOnePixelPopupBorder(ACanvas, R, ASideFlag, Color, Color, AFillColor);
}

TColor TcxUltraFlatLookAndFeelPainter::ButtonFrameColor(TcxButtonState AState) const {
    return AState == cxbsNormal ? pg::clBtnShadow : pg::clHighlight;
}

TColor TcxUltraFlatLookAndFeelPainter::TabButtonHotFrameColor() const {
    return pg::clBtnShadow;
}

TColor TcxUltraFlatLookAndFeelPainter::TabButtonFrameColor() const {
    return pg::clBtnText;
}

TColor TcxUltraFlatLookAndFeelPainter::HotButtonBorderColor() const {
    return pg::clHighlight;
}

} // namespace toolkit::base
