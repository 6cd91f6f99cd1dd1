/*
 * Draws the base look-and-feel controls onto a TcxCanvas using system colours: backgrounds and
 * content text, tab buttons, arrows, push buttons, expand buttons, check marks and radio buttons.
 * Many methods are small defaults that return zero sizes, fixed colours or draw nothing. The
 * composite drawing methods call these defaults (ButtonColor, ButtonSymbolColor, ButtonBorderSize,
 * DrawButtonBorder, CheckBorderSize), so their results steer what gets painted. Arrow geometry
 * comes from cxArrowPoints and is filled by a shared triangle helper. Check and radio sizes and
 * radio drawing come from an image set held in a function-local static, which is read at each
 * call, so a replacement through cxSetLookAndFeelPainterImages applies to later painting.
 */
#include "toolkit/base/cx_lf_painter.h"

#include "toolkit/base/core_routines.h"
#include "toolkit/base/cx_lf_painter_images.h"

#include "platform/gdi/colors.h"

namespace toolkit::base {

namespace pg = platform::gdi;
using pg::TBrushStyle;

namespace {

// Keeping the image set in a function-local static creates it on first use; the setter below
// overwrites this one object, and every later reader sees the replacement.
TcxLookAndFeelPainterImages& Images() {
    static TcxLookAndFeelPainterImages Value;
    return Value;
}

// The colour rules of the canvas hold for a triangle as for any fill: clNone paints nothing and
// clDefault keeps the brush's colour, which the outline then takes as well.
void DrawTriangle(TcxCanvas& ACanvas, const TPoint (&P)[3], TColor AColor) {
    if (AColor == pg::clNone) return;
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    if (AColor != pg::clDefault) ACanvas.SetBrushColor(AColor);
    // Giving the pen the brush's final colour makes the outline match the fill, so the triangle
    // gets no differently coloured frame; after a clDefault call this is whatever colour the brush
    // already held.
    ACanvas.Pen().SetColor(ACanvas.Brush().Color());
    ACanvas.Polygon({P[0], P[1], P[2]});
}

// Passes size 0 so that cxArrowPoints derives the arrow size from the rectangle itself.
void DrawArrowIn(TcxCanvas& ACanvas, const TRect& R, TColor AColor, bool ASquare,
                 TcxArrowDirection ADirection) {
    DrawTriangle(ACanvas, cxArrowPoints(R, 0, ASquare, ADirection).P, AColor);
}

} // namespace

// Moves the set into the static, replacing the previous one as a whole, including its sizes and
// its radio-button callbacks.
void cxSetLookAndFeelPainterImages(TcxLookAndFeelPainterImages Value) {
    Images() = std::move(Value);
}

const TcxLookAndFeelPainterImages& cxLookAndFeelPainterImages() {
    return Images();
}

// Returns the three corners of an arrow triangle centred in R. With ASquare, the longer side is
// first trimmed equally at both ends: a 20x10 rect becomes 10x10, but an odd difference leaves one
// pixel, so 20x17 becomes 18x17.
TcxArrowPoints cxArrowPoints(TRect R, int ASize, bool ASquare, TcxArrowDirection ADirection) {
    if (ASquare) {
        const int D = cxRectWidth(R) - cxRectHeight(R);
        if (D >= 1) {
            R.Left += D / 2;
            R.Right -= D / 2;
        } else {
            // When the height exceeds the width, D is negative and D / 2 truncates toward zero, so
            // Top moves down and Bottom moves up; for D = -3 each edge moves by one pixel.
            R.Top -= D / 2;
            R.Bottom += D / 2;
        }
    }
    const bool Vertical = ADirection == adUp || ADirection == adDown;
    int S = ASize;
    // Size 0 means derive it from the extent across the arrow: a 16-wide rect for an up arrow
    // gives 15 / 4 + 1 = 4.
    if (S == 0) S = (Vertical ? R.Right - R.Left - 1 : R.Bottom - R.Top - 1) / 4 + 1;
    // The base spans 2*S-1 pixels, which is always odd, so the tip sits on a single centre pixel;
    // S = 4 gives a 7x4 triangle for up and down, and 4x7 for left and right.
    const int W = Vertical ? 2 * S - 1 : S;
    const int H = Vertical ? S : 2 * S - 1;
    const int X0 = (R.Left + R.Right - W) / 2;
    const int Y0 = MulDiv(R.Top + R.Bottom - H, 1, 2);
    // The -1 makes an even width lean left, so CX equals X0 + (W-1)/2: for width 16 and W = 7, X0
    // is 4 and CX is 7.
    const int CX = (R.Left + R.Right - 1) / 2;
    const int CY = (R.Top + R.Bottom) / 2;
    // Worked example, R = {0,0,16,16}, up: Y0 = MulDiv(12,1,2) = 6, so the tip is at (7,6) and the
    // base runs from (4,9) to (10,9).
    switch (ADirection) {
    case adUp:
        return {{{CX, Y0}, {X0, Y0 + H - 1}, {X0 + W - 1, Y0 + H - 1}}};
    case adDown:
        return {{{X0, Y0}, {X0 + W - 1, Y0}, {CX, Y0 + H - 1}}};
    case adLeft:
        return {{{X0, CY}, {X0 + W - 1, Y0}, {X0 + W - 1, Y0 + H - 1}}};
    case adRight:
        // adRight, and any value other than the three above, falls through to the right-pointing
        // triangle.
        break;
    }
    return {{{X0 + W - 1, CY}, {X0, Y0}, {X0, Y0 + H - 1}}};
}

// Reads the vertical scroll bar width and the horizontal scroll bar height from the system at each
// call.
TSize GetScrollBarSize() {
    return {pg::GetSystemMetrics(pg::SM_CXVSCROLL), pg::GetSystemMetrics(pg::SM_CYHSCROLL)};
}

// Returns one static, const default painter, built on the first call.
const TcxCustomLookAndFeelPainter& TcxCustomLookAndFeelPainter::Instance() {
    static const TcxCustomLookAndFeelPainter Painter;
    return Painter;
}

// --- Background and content ---

void TcxCustomLookAndFeelPainter::DrawBackground(TcxCanvas& ACanvas, const TRect& R,
                                                 bool ATransparent, TColor AColor,
                                                 HBITMAP ABitmap) const {
    // An opaque background sets the brush colour and then fills with no bitmap. A transparent one
    // draws only a non-null ABitmap and otherwise leaves R untouched.
    if (!ATransparent) {
        // The colour rules of the canvas: clNone paints nothing, clDefault keeps the brush.
        if (AColor == pg::clNone) return;
        if (AColor != pg::clDefault) ACanvas.SetBrushColor(AColor);
        ACanvas.FillRectWithBitmap(R, HBITMAP{});
    } else if (ABitmap != HBITMAP{}) {
        ACanvas.FillRectWithBitmap(R, ABitmap);
    }
}

// Draws a downward-pointing triangle centred in R. Its width is half of R, forced odd so the
// bottom tip lands on one middle column: a 20x20 rect gives Width 11, Height 6 and the tip at
// Left+5.
void TcxCustomLookAndFeelPainter::DrawTriangleMark(TcxCanvas& ACanvas, const TRect& R,
                                                   TColor AColor) const {
    int Width = cxRectWidth(R) / 2;
    if (Width % 2 == 0) ++Width;
    const int Height = Width / 2 + 1;
    const int Left = R.Left + MulDiv(cxRectWidth(R) - Width, 1, 2);
    const int Top = R.Top + MulDiv(cxRectHeight(R) - Height, 1, 2);
    const TPoint P[3] = {
        {Left, Top}, {Left + Width - 1, Top}, {Left + Width / 2, Top + Height - 1}};
    DrawTriangle(ACanvas, P, AColor);
}

namespace {

// Enum values not listed add no bits, so an unknown horizontal value leaves only the vertical
// flag.
int AlignmentFlags(TAlignment AAlignmentHorz, TcxAlignmentVert AAlignmentVert) {
    int Flags = 0;
    switch (AAlignmentHorz) {
    case platform::forms::taLeftJustify:
        Flags = cxAlignLeft;
        break;
    case platform::forms::taRightJustify:
        Flags = cxAlignRight;
        break;
    case platform::forms::taCenter:
        Flags = cxAlignHCenter;
        break;
    }
    switch (AAlignmentVert) {
    case vaTop:
        Flags |= cxAlignTop;
        break;
    case vaBottom:
        Flags |= cxAlignBottom;
        break;
    case vaCenter:
        Flags |= cxAlignVCenter;
        break;
    }
    return Flags;
}

} // namespace

// Word break and single line are exclusive, and ellipsis is added only on request: left, top,
// single line and no ellipsis yields cxAlignLeft | cxAlignTop | cxSingleLine.
int cxPainterTextFlags(TAlignment AAlignmentHorz, TcxAlignmentVert AAlignmentVert, bool AMultiLine,
                       bool AShowEndEllipsis) {
    return AlignmentFlags(AAlignmentHorz, AAlignmentVert) |
           (AMultiLine ? cxWordBreak : cxSingleLine) | (AShowEndEllipsis ? cxShowEndEllipsis : 0);
}

void TcxCustomLookAndFeelPainter::DrawContent(
    TcxCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TcxButtonState,
    TAlignment AAlignmentHorz, TcxAlignmentVert AAlignmentVert, bool AMultiLine,
    bool AShowEndEllipsis, const std::string& AText, const TFont& AFont, TColor ATextColor,
    TColor ABkColor, const TcxDrawBackgroundEvent& AOnDrawBackground, bool) const {
    // A handler that returns true has painted the background itself. If the handler is absent or
    // returns false, the plain fill with ABkColor runs instead. The button-state argument and the
    // final bool are ignored here.
    if (!AOnDrawBackground || !AOnDrawBackground(ACanvas, ABounds))
        DrawBackground(ACanvas, ABounds, false, ABkColor, HBITMAP{});
    // With empty text, the method stops after the background and leaves the brush style untouched.
    if (AText.empty()) return;
    // A clear brush keeps DrawText from filling behind the glyphs, so the background just painted
    // shows through. The solid style is restored at the end because DrawCheck decides whether to
    // fill by testing the brush style.
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    ACanvas.SetFont(AFont);
    ACanvas.Font().SetColor(ATextColor);
    ACanvas.DrawText(
        AText, ATextAreaBounds,
        cxPainterTextFlags(AAlignmentHorz, AAlignmentVert, AMultiLine, AShowEndEllipsis));
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
}

void TcxCustomLookAndFeelPainter::DrawTabButton(TcxCanvas& ACanvas, const TRect& R,
                                                const TRect& AEdgeRect, int ASide,
                                                TcxButtonState AState) const {
    // ASide 0 frames the top, right and bottom and leaves the left edge open; any other value
    // leaves the right edge open.
    const TcxBorders Borders = ASide == 0 ? cxBorder(bTop) | cxBorder(bRight) | cxBorder(bBottom)
                                          : cxBorder(bLeft) | cxBorder(bTop) | cxBorder(bBottom);
    ACanvas.FillRect(R, pg::clBtnFace);
    ACanvas.FrameRect(R, pg::clBtnShadow, 1, Borders);
    // The inner rect moves in by one pixel only on the framed sides, so the second frame sits just
    // inside the shadow line.
    TRect Inner = R;
    ++Inner.Top;
    --Inner.Bottom;
    if (ASide == 0)
        --Inner.Right;
    else
        ++Inner.Left;
    // Pressed puts shadow before highlight, the reverse of the normal highlight-and-face pair.
    if (AState == cxbsPressed)
        ACanvas.DrawComplexFrame(Inner, pg::clBtnShadow, pg::clBtnHighlight, Borders);
    else
        ACanvas.DrawComplexFrame(Inner, pg::clBtnHighlight, pg::clBtnFace, Borders);
    // The slanted edge is drawn last, over the fill, in the state's symbol colour.
    DrawSlantedEdge(ACanvas, AEdgeRect, ASide, ButtonSymbolColor(AState));
}

// Shrinks R by BandCellBorderSize on every side. ContentInnerBounds adds a further 2 pixels, so a
// border size of 1 removes 3 pixels per side.
TRect TcxCustomLookAndFeelPainter::ContentBoundsByBorder(const TRect& R) const {
    const int Size = BandCellBorderSize();
    return cxRectInflate(R, -Size, -Size);
}

TRect TcxCustomLookAndFeelPainter::ContentInnerBounds(const TRect& R) const {
    return cxRectInflate(ContentBoundsByBorder(R), -2, -2);
}

TcxLookAndFeelStyle TcxCustomLookAndFeelPainter::LookAndFeelStyle() const {
    return lfsStandard;
}

// --- Default colours ---

#define CX_DEFAULT_COLOR(Name, Value)                                                              \
    TColor TcxCustomLookAndFeelPainter::Name() const {                                             \
        return Value;                                                                              \
    }

// Each entry defines a const accessor that returns a fixed colour or another accessor's result.
// For example, DefaultColor30 follows DefaultColor29 to clBlack, and DefaultColor38 follows
// DefaultColor41 to clHighlightText, so changing the referenced entry changes both.
CX_DEFAULT_COLOR(DefaultColor1, pg::clWindow)
CX_DEFAULT_COLOR(DefaultColor2, DefaultColor1())
CX_DEFAULT_COLOR(DefaultColor3, DefaultColor1())
CX_DEFAULT_COLOR(DefaultColor4, pg::clWindowText)
CX_DEFAULT_COLOR(DefaultColor5, pg::clDefault)
CX_DEFAULT_COLOR(DefaultColor6, pg::clDefault)
CX_DEFAULT_COLOR(DefaultColor7, pg::clBtnShadow)
CX_DEFAULT_COLOR(DefaultColor8, pg::clBtnHighlight)
CX_DEFAULT_COLOR(DefaultColor9, pg::clBtnText)
CX_DEFAULT_COLOR(DefaultColor10, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor11, pg::clBtnText)
CX_DEFAULT_COLOR(DefaultColor12, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor13, pg::clBtnShadow)
CX_DEFAULT_COLOR(DefaultColor14, pg::clBtnShadow)
CX_DEFAULT_COLOR(DefaultColor15, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor16, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor17, pg::clBtnText)
CX_DEFAULT_COLOR(DefaultColor18, pg::clBtnShadow)
CX_DEFAULT_COLOR(DefaultColor19, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor20, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor21, pg::clBtnText)
CX_DEFAULT_COLOR(DefaultColor22, pg::clBlue)
CX_DEFAULT_COLOR(DefaultColor23, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor24, pg::clBtnText)
CX_DEFAULT_COLOR(DefaultColor25, pg::clBlue)
CX_DEFAULT_COLOR(DefaultColor26, DefaultColor13())
CX_DEFAULT_COLOR(DefaultSizeGripAreaColor, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor27, DefaultColor20())
CX_DEFAULT_COLOR(DefaultColor28, pg::clDefault)
CX_DEFAULT_COLOR(DefaultColor29, pg::clBlack)
CX_DEFAULT_COLOR(DefaultColor30, DefaultColor29())
CX_DEFAULT_COLOR(DefaultColor31, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor32, pg::clHighlight)
CX_DEFAULT_COLOR(DefaultColor33, pg::clHighlightText)
CX_DEFAULT_COLOR(DefaultColor34, pg::clWindow)
CX_DEFAULT_COLOR(DefaultColor35, pg::clWindowText)
CX_DEFAULT_COLOR(DefaultEditorBorderColor, pg::RGB(161, 157, 157))
CX_DEFAULT_COLOR(DefaultColor36, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor37, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultInfoColor, pg::RGB(255, 255, 213))
CX_DEFAULT_COLOR(DefaultColor38, DefaultColor41())
CX_DEFAULT_COLOR(DefaultColor39, pg::clWindowText)
CX_DEFAULT_COLOR(DefaultColor40, pg::clHighlight)
CX_DEFAULT_COLOR(DefaultColor41, pg::clHighlightText)
CX_DEFAULT_COLOR(DefaultColor42, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor43, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor44, pg::clBtnText)
CX_DEFAULT_COLOR(DefaultColor45, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor46, pg::clWhite)
CX_DEFAULT_COLOR(DefaultColor47, pg::clBlack)
CX_DEFAULT_COLOR(DefaultColor48, pg::clBtnFace)
CX_DEFAULT_COLOR(DefaultColor49, pg::clBtnText)
CX_DEFAULT_COLOR(DefaultColor50, pg::clWhite)
CX_DEFAULT_COLOR(DefaultColor51, pg::clBlack)
CX_DEFAULT_COLOR(DefaultColor52, pg::clBlack)
CX_DEFAULT_COLOR(DefaultColor53, pg::clBlack)
CX_DEFAULT_COLOR(DefaultColor54, pg::RGB(207, 207, 207))
CX_DEFAULT_COLOR(DefaultColor55, pg::clWhite)
CX_DEFAULT_COLOR(DefaultColor56, pg::clBtnShadow)
CX_DEFAULT_COLOR(DefaultColor57, pg::RGB(166, 202, 240))
CX_DEFAULT_COLOR(DefaultColor58, pg::RGB(0, 0, 128))
CX_DEFAULT_COLOR(DefaultColor59, pg::clBtnShadow)
CX_DEFAULT_COLOR(DefaultColor60, pg::clBtnShadow)

#undef CX_DEFAULT_COLOR

// --- Arrows and borders ---

void TcxCustomLookAndFeelPainter::DrawArrow(TcxCanvas& ACanvas, const TRect& R, TColor AColor,
                                            TcxArrowDirection ADirection) const {
    // Plain arrows are squared and use AColor as given, with no background drawn.
    DrawArrowIn(ACanvas, R, AColor, true, ADirection);
}

void TcxCustomLookAndFeelPainter::DrawButtonArrow(TcxCanvas& ACanvas, const TRect& R,
                                                  bool ADrawBorder, TcxArrowDirection ADirection,
                                                  TcxButtonState AState) const {
    // With a border, DrawArrowBorder fills and frames; without one, only the state colour is
    // filled. The arrow is then sized from the full, unsquared rect.
    if (ADrawBorder)
        DrawArrowBorder(ACanvas, R, AState);
    else
        ACanvas.FillRect(R, ButtonColor(AState));
    DrawArrowIn(ACanvas, R, ButtonSymbolColor(AState), false, ADirection);
}

void TcxCustomLookAndFeelPainter::DrawArrowBorder(TcxCanvas& ACanvas, const TRect& R,
                                                  TcxButtonState AState) const {
    // The fill comes first so that DrawButtonBorder paints over it.
    ACanvas.FillRect(R, ButtonColor(AState));
    DrawButtonBorder(ACanvas, R, AState);
}

void TcxCustomLookAndFeelPainter::DrawScrollBarArrow(TcxCanvas& ACanvas, TRect R,
                                                     TcxButtonState AState,
                                                     TcxArrowDirection ADirection) const {
    // Pressed arrows shift by ButtonTextShift, which is 0 here, so they move only when that method
    // returns a non-zero shift.
    if (AState == cxbsPressed) R = cxRectOffset(R, ButtonTextShift(), ButtonTextShift());
    // A disabled arrow is drawn twice: a highlight copy one pixel down and right, then a shadow
    // copy on top. Only the highlight's lower-right edge stays visible.
    if (AState == cxbsDisabled) {
        DrawArrowIn(ACanvas, cxRectOffset(R, 1, 1), pg::clBtnHighlight, true, ADirection);
        DrawArrowIn(ACanvas, R, pg::clBtnShadow, true, ADirection);
    } else {
        DrawArrowIn(ACanvas, R, ButtonSymbolColor(AState), true, ADirection);
    }
}

int TcxCustomLookAndFeelPainter::BorderSize() const {
    return 0;
}

void TcxCustomLookAndFeelPainter::DrawBorder(TcxCanvas&, const TRect&) const {}

// --- Push buttons ---

TRect TcxCustomLookAndFeelPainter::AdjustButtonRect(const TRect& R, int, int) const {
    return R;
}

int TcxCustomLookAndFeelPainter::ButtonBorderSize(TcxButtonState) const {
    return 0;
}

TColor TcxCustomLookAndFeelPainter::ButtonColor(TcxButtonState) const {
    return pg::clBtnFace;
}

// Insets the focus rect by 4 pixels but falls back to R when the inset empties it; an 8x8 button
// leaves a zero-width inner rect, so the focus covers the whole button.
TRect TcxCustomLookAndFeelPainter::ButtonFocusRect(TcxCanvas&, const TRect& R) const {
    const TRect Inner = cxRectInflate(R, -4, -4);
    return cxRectIsEmpty(Inner) ? R : Inner;
}

// Uses the normal-state border size on all four sides and ignores both arguments.
TRect TcxCustomLookAndFeelPainter::ButtonBorderSizes(int, int) const {
    const int Size = ButtonBorderSize(cxbsNormal);
    return {Size, Size, Size, Size};
}

int TcxCustomLookAndFeelPainter::ButtonTextOffset() const {
    return 0;
}

int TcxCustomLookAndFeelPainter::ButtonTextShift() const {
    return 0;
}

// Disabled wins even over an explicit colour. Otherwise clDefault maps to button text, and any
// other colour passes through.
TColor TcxCustomLookAndFeelPainter::ButtonSymbolColor(TcxButtonState AState,
                                                      TColor ADefaultColor) const {
    if (AState == cxbsDisabled) return pg::clBtnShadow;
    return ADefaultColor == pg::clDefault ? pg::clBtnText : ADefaultColor;
}

TcxButtonState TcxCustomLookAndFeelPainter::ButtonSymbolState(TcxButtonState AState) const {
    return AState;
}

void TcxCustomLookAndFeelPainter::DrawButton(TcxCanvas& ACanvas, TRect R,
                                             const std::string& ACaption, TcxButtonState AState,
                                             bool ADrawBorder, TColor AColor, TColor ATextColor,
                                             bool AWordWrap) const {
    // The border is drawn on the full rect, then R shrinks by the state's border size so the fill
    // stays inside it.
    if (ADrawBorder) {
        DrawButtonBorder(ACanvas, R, AState);
        const int Size = ButtonBorderSize(AState);
        R = cxRectInflate(R, -Size, -Size);
    }
    // clDefault for either colour selects the state-dependent button or symbol colour.
    ACanvas.FillRect(R, AColor == pg::clDefault ? ButtonColor(AState) : AColor);
    ACanvas.Font().SetColor(ATextColor == pg::clDefault ? ButtonSymbolColor(AState) : ATextColor);
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    // An odd height loses its bottom row, and a height under 18 gains one row at the top. Height
    // 15 becomes 14, then 15 again with Top one pixel higher; height 20 keeps every row.
    if (cxRectHeight(R) % 2 != 0) --R.Bottom;
    if (cxRectHeight(R) < 18) --R.Top;
    if (AState == cxbsPressed) R = cxRectOffset(R, ButtonTextShift(), ButtonTextShift());
    if (!ACaption.empty()) {
        const int Flags = cxAlignHCenter | cxAlignVCenter | cxShowPrefix |
                          (AWordWrap ? cxWordBreak : cxSingleLine);
        // The last argument is false only for disabled buttons.
        ACanvas.DrawText(ACaption, R, Flags, AState != cxbsDisabled);
    }
    // Restores the solid brush that DrawCheck and other fills rely on.
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
}

// Ignores both ints and the colour, and draws a bordered, captionless button in default colours.
void TcxCustomLookAndFeelPainter::DrawButtonInGroup(TcxCanvas& ACanvas, const TRect& R, int, int,
                                                    TcxButtonState AState, TColor) const {
    DrawButton(ACanvas, R, "", AState, true, pg::clDefault, pg::clDefault, false);
}

// Draws nothing, so DrawButton and DrawArrowBorder show no border in this painter.
void TcxCustomLookAndFeelPainter::DrawButtonBorder(TcxCanvas&, const TRect&, TcxButtonState) const {
}

void TcxCustomLookAndFeelPainter::DrawButtonInGroupBorder(TcxCanvas&, const TRect&, bool,
                                                          bool) const {}

// --- Expand buttons ---

void TcxCustomLookAndFeelPainter::DrawExpandButton(TcxCanvas&, const TRect&, bool, TColor) const {}

bool TcxCustomLookAndFeelPainter::ExpandButtonDrawnFirst() const {
    return true;
}

void TcxCustomLookAndFeelPainter::DrawGroupExpandButton(TcxCanvas& ACanvas, const TRect& R,
                                                        bool AExpanded,
                                                        TcxButtonState AState) const {
    // The button face is painted first so that the chevrons lie on top of it.
    DrawButton(ACanvas, R, "", AState, true, pg::clDefault, pg::clDefault);
    ACanvas.Pen().SetColor(ButtonSymbolColor(AState));
    // Centres a glyph area 7 pixels wide and 8 high.
    const int Left = (R.Left + R.Right - 7) / 2;
    const int Y0 = (R.Top + R.Bottom - 8) / 2;
    // A polyline leaves its last point out, so each row ends one pixel past the right end.
    for (int Y : {Y0, Y0 + 1, Y0 + 4, Y0 + 5}) {
        // Rows Y0, Y0+1 and Y0+4, Y0+5 form two chevrons, each two pixels thick. Expanded puts the
        // middle on row Y and the ends three rows lower; collapsed reverses this. For example, an
        // expanded row Y runs from (Left, Y+3) up to (Left+3, Y) and down to (Left+6, Y+3).
        const int Ends = AExpanded ? Y + 3 : Y;
        const int Middle = AExpanded ? Y : Y + 3;
        ACanvas.Polyline(
            {{Left, Ends}, {Left + 3, Middle}, {Left + 7, Ends + (AExpanded ? 1 : -1)}});
    }
}

void TcxCustomLookAndFeelPainter::DrawSmallExpandButton(TcxCanvas& ACanvas, const TRect& R,
                                                        bool AExpanded, TColor ABorderColor,
                                                        TColor AColor) const {
    ACanvas.FrameRect(R, ABorderColor);
    // clDefault leaves the interior as it was.
    if (AColor != pg::clDefault) ACanvas.FillRect(cxRectInflate(R, -1, -1), AColor);
    // The bar length is the largest even number not above the width minus 4: width 9 gives 4, and
    // width 5 gives 0, which draws only the box.
    const int Size = (cxRectWidth(R) - 4) / 2 * 2;
    if (Size <= 0) return;
    const int CX = (R.Left + R.Right) / 2;
    const int CY = (R.Top + R.Bottom) / 2;
    const int Start = R.Left + (cxRectWidth(R) - Size) / 2;
    // The horizontal bar is always drawn; collapsed adds the vertical bar at CX to make a plus.
    // For width 9, the horizontal bar covers columns Left+2 to Left+5.
    ACanvas.FillRect({Start, CY, Start + Size, CY + 1}, pg::clBtnText);
    if (!AExpanded) {
        const int Top = R.Top + (cxRectHeight(R) - Size) / 2;
        ACanvas.FillRect({CX, Top, CX + 1, Top + Size}, pg::clBtnText);
    }
}

int TcxCustomLookAndFeelPainter::ExpandButtonSize() const {
    return 0;
}

int TcxCustomLookAndFeelPainter::GroupExpandButtonSize() const {
    return 15;
}

bool TcxCustomLookAndFeelPainter::IsButtonHotTrack() const {
    return false;
}

bool TcxCustomLookAndFeelPainter::IsPointOverGroupExpandButton(const TRect& R,
                                                               const TPoint& P) const {
    // Right and bottom edges are excluded, so a point at R.Right is outside.
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

int TcxCustomLookAndFeelPainter::SmallExpandButtonSize() const {
    return 9;
}

// --- Check boxes and radio buttons ---

int TcxCustomLookAndFeelPainter::CheckBorderSize() const {
    return 2;
}

TColor TcxCustomLookAndFeelPainter::CheckButtonColor(TcxButtonState AState) const {
    return AState == cxbsPressed || AState == cxbsDisabled ? pg::clBtnFace : pg::clWindow;
}

TSize TcxCustomLookAndFeelPainter::CheckButtonSize() const {
    return Images().CheckButtonSize;
}

void TcxCustomLookAndFeelPainter::DrawCheck(TcxCanvas& ACanvas, const TRect& R,
                                            TcxButtonState AState, bool AChecked,
                                            TColor AColor) const {
    // The background is filled only while the brush is solid, so a caller that set a clear brush
    // keeps what lies beneath.
    if (ACanvas.Brush().Style() == TBrushStyle::bsSolid)
        ACanvas.FillRect(R, CheckButtonColor(AState));
    if (!AChecked) return;
    // The mark's box: (width - 2) x (height - 4); a short stroke down to its lowest point, then
    // a long one up to the right, three strokes one pixel apart.
    const int W = cxRectWidth(R) - 2;
    const int H = cxRectHeight(R) - 4;
    // Boxes narrower than 3 or shorter than 1 get no mark.
    if (W < 3 || H < 1) return;
    const int Left = R.Left + 1;
    const int Top = R.Top + 1;
    // Example, R 11x11: W 9, H 7, Short 2, Low = (Left+2, Top+6), Rise 6. The first stroke goes
    // from (Left, Top+4) to the low point and then up to (Left+8, Top).
    const int Short = (W - 1) / 3;
    const TPoint Low{Left + Short, Top + H - 1};
    ACanvas.Pen().SetColor(AColor);
    for (int I = 0; I < 3; ++I) {
        // Rise is bounded by the width left after the short stroke and by the height. Subtracting
        // 4 from the height leaves room for the two lower strokes, and the +1 offsets the endpoint
        // that Polyline omits.
        const int Rise = std::min(W - 1 - Short, H - 1);
        ACanvas.Polyline({{Left, Low.Y - Short + I},
                          {Low.X, Low.Y + I},
                          {Low.X + Rise + 1, Low.Y - Rise - 1 + I}});
    }
}

void TcxCustomLookAndFeelPainter::DrawCheckBorder(TcxCanvas&, const TRect&, TcxButtonState) const {}

void TcxCustomLookAndFeelPainter::DrawCheckButton(TcxCanvas& ACanvas, const TRect& R,
                                                  TcxButtonState AState, bool AChecked) const {
    DrawCheckButtonState(ACanvas, R, AState, AChecked ? cbsChecked : cbsUnchecked);
}

void TcxCustomLookAndFeelPainter::DrawCheckButtonState(TcxCanvas& ACanvas, TRect R,
                                                       TcxButtonState AState,
                                                       TcxCheckBoxState ACheckState) const {
    // The border is drawn first, then R is inset by CheckBorderSize (2 here), so a 13x13 button
    // gets a 9x9 mark area.
    DrawCheckBorder(ACanvas, R, AState);
    const int Size = CheckBorderSize();
    R = cxRectInflate(R, -Size, -Size);
    // Grayed still draws the mark, in grey, because only cbsUnchecked suppresses it.
    const TColor MarkColor =
        AState == cxbsDisabled || ACheckState == cbsGrayed ? pg::clGrayText : pg::clBtnText;
    DrawCheck(ACanvas, R, AState, ACheckState != cbsUnchecked, MarkColor);
}

void TcxCustomLookAndFeelPainter::DrawRadioButton(TcxCanvas& ACanvas, int X, int Y,
                                                  TcxButtonState AButtonState, bool AChecked,
                                                  bool AFocused, TColor ABrushColor,
                                                  bool AIsHighlighted) const {
    // Radio drawing is delegated entirely to the image set's callback, together with this
    // painter's style; with no callback, nothing is drawn.
    if (Images().DrawRadioButton)
        Images().DrawRadioButton(ACanvas, X, Y, LookAndFeelStyle(), AButtonState, AChecked,
                                 AFocused, ABrushColor, AIsHighlighted);
}

TSize TcxCustomLookAndFeelPainter::RadioButtonSize() const {
    // With no size callback, the size is 0x0.
    return Images().RadioButtonSize ? Images().RadioButtonSize() : TSize{0, 0};
}

} // namespace toolkit::base
