/*
 * Draws controls through the platform's visual-style theme: each method opens the theme class for
 * its kind of control and falls back to the standard painter when that class does not open or a
 * theme query fails. Button states become the theme's numeric state IDs through small clamped
 * tables. Border sizes and margins are measured from a part's content rectangle inside a fixed
 * square. Sorting marks come from the ultra-flat painter and indicator cells from the flat
 * painter's overrides. Vertical tabs are drawn upright into an off-screen bitmap and copied onto
 * the canvas turned a quarter clockwise.
 */
#include "toolkit/base/cx_lf_painter_native.h"

#include "toolkit/base/cx_graphics.h"
#include "toolkit/base/cx_lf_kind_painters.h"
#include "toolkit/base/cx_lf_painter_strokes.h"
#include "toolkit/base/office11.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region_handles.h"
#include "platform/gdi/surface.h"

#include <algorithm>

namespace toolkit::base {

namespace pg = platform::gdi;

namespace {

// The theme's parts and colour properties that the painter uses.
enum : int {
    BP_PUSHBUTTON = 1,
    BP_RADIOBUTTON = 2,
    BP_CHECKBOX = 3,
    CP_DROPDOWNBUTTON = 1,
    EBP_NORMALGROUPCOLLAPSE = 6,
    EBP_NORMALGROUPEXPAND = 7,
    HP_HEADERITEM = 1,
    HP_HEADERITEMRIGHT = 3,
    LVP_LISTDETAIL = 5,
    PP_BAR = 1,
    PP_CHUNK = 3,
    SBP_ARROWBTN = 1,
    SBP_THUMBBTNHORZ = 2,
    SBP_THUMBBTNVERT = 3,
    SBP_LOWERTRACKHORZ = 4,
    SBP_UPPERTRACKHORZ = 5,
    SBP_LOWERTRACKVERT = 6,
    SBP_UPPERTRACKVERT = 7,
    SBP_GRIPPERHORZ = 8,
    SBP_GRIPPERVERT = 9,
    SBP_SIZEBOX = 10,
    TABP_TABITEM = 1,
    TABP_PANE = 9,
    TKP_TRACK = 1,
    TP_BUTTON = 1,
    TVP_GLYPH = 2,
    WP_SMALLCLOSEBUTTON = 19,
    TMT_FILLCOLOR = 3802,
    TMT_BORDERCOLOR = 3801,
    TMT_TEXTCOLOR = 3803,
    TMT_BTNFACE = 204,
};

// Every unthemed path in this file routes through this reference, so the standard painter decides
// the look whenever a theme class fails to open.
const TcxCustomLookAndFeelPainter& Standard() {
    return *cxStandardLookAndFeelPainter();
}

// Clamps the enum's integer value into 0..4 so it can index the five-entry state tables below; a
// value of 7 reads entry 4 and a negative value reads entry 0.
int StateIndex(TcxButtonState AState) {
    return std::clamp(static_cast<int>(AState), 0, 4);
}

// Theme state IDs by clamped button-state index. Entries 0 and 1 share state 1 in each push-button
// table. In the header table, entry 4 maps back to 1.
constexpr int PushButtonStates[5] = {1, 1, 2, 3, 4};
constexpr int HeaderStates[5] = {1, 1, 2, 3, 1};
constexpr int ToolButtonStates[5] = {2, 2, 5, 3, 4};

int PushButtonState(TcxButtonState AState) {
    return PushButtonStates[StateIndex(AState)];
}

// Packs direction and state into one arrow-button state ID, with four states per direction: a
// direction value of 2 with push state 3 gives 4 * 2 + 3 = 11.
int ScrollArrowState(TcxArrowDirection ADirection, TcxButtonState AState) {
    return 4 * static_cast<int>(ADirection) + PushButtonState(AState);
}

// Checked boxes use the upper block of four states: checked with push state 2 gives 6, while
// unchecked with the same push state gives 2.
int CheckState(TcxCheckBoxState ACheckState, TcxButtonState AState) {
    // A grayed box draws with the unchecked states.
    return (ACheckState == cbsChecked ? 4 : 0) + PushButtonState(AState);
}

// Scroll-bar states are chosen by name rather than through the clamped table; any state other than
// hot, pressed or disabled draws as 1.
int ScrollBarPartState(TcxButtonState AState) {
    return AState == cxbsHot ? 2 : AState == cxbsPressed ? 3 : AState == cxbsDisabled ? 4 : 1;
}

// Only probes whether the class opens; callers that draw open it again to get the handle.
bool Opens(TdxThemeClassKind AKind) {
    return OpenTheme(AKind) != NullTheme;
}

// The colour property, or the fallback when the class does not open or lacks the property.
TColor ThemeColor(TdxThemeClassKind AKind, int APart, int AState, int AProperty, TColor AFallback) {
    // The fallback argument is evaluated by the caller before this runs, so the standard painter
    // is asked for its colour even when the theme answers.
    const HTHEME Theme = OpenTheme(AKind);
    COLORREF Color = 0;
    if (Theme != NullTheme && GetThemeColor(Theme, APart, AState, AProperty, &Color) == pg::S_OK)
        return static_cast<TColor>(Color);
    return AFallback;
}

// The part's content rectangle inside a 100 x 100 square, as margins; false when unknown.
bool ContentMargins(TdxThemeClassKind AKind, int APart, int AState, TRect& AMargins) {
    const HTHEME Theme = OpenTheme(AKind);
    if (Theme == NullTheme) return false;
    // The margins are measured once in a fixed 100 x 100 square with no device context, so callers
    // get one size that does not depend on the rectangle they will draw. Content {3, 3, 97, 97}
    // gives margins {3, 3, 3, 3}.
    const TRect Bounds{0, 0, 100, 100};
    TRect Content;
    if (GetThemeBackgroundContentRect(Theme, HDC{}, APart, AState, &Bounds, &Content) != pg::S_OK)
        return false;
    // Left and Top are the content's offsets from the near edges; Right and Bottom are its
    // distances from the far edges.
    AMargins = {Content.Left, Content.Top, Bounds.Right - Content.Right,
                Bounds.Bottom - Content.Bottom};
    return true;
}

bool PartSize(TdxThemeClassKind AKind, int APart, int AState, TSize& ASize,
              TThemeSize AKindOfSize = TS_TRUE) {
    // On a missing theme the short-circuit skips the query and leaves ASize as the caller set it.
    const HTHEME Theme = OpenTheme(AKind);
    return Theme != NullTheme &&
           GetThemePartSize(Theme, HDC{}, APart, AState, nullptr, AKindOfSize, &ASize) == pg::S_OK;
}

void DrawPart(TcxCanvas& ACanvas, HTHEME ATheme, int APart, int AState, const TRect& R) {
    DrawThemeBackground(ATheme, ACanvas.Handle(), APart, AState, R);
}

} // namespace

// A function-local static, built once on the first call and shared by all callers afterwards.
const TcxWinXPLookAndFeelPainter& TcxWinXPLookAndFeelPainter::Instance() {
    static const TcxWinXPLookAndFeelPainter Painter;
    return Painter;
}

void TcxWinXPLookAndFeelPainter::DrawTabButton(TcxCanvas& ACanvas, const TRect& R,
                                               const TRect& AEdgeRect, int ASide,
                                               TcxButtonState AState) const {
    const HTHEME Theme = OpenTheme(tcTab);
    // Only the tab item part in the push-button state is drawn over R; the edge rectangle and side
    // play no part in the themed path.
    if (Theme == NullTheme) return Standard().DrawTabButton(ACanvas, R, AEdgeRect, ASide, AState);
    DrawPart(ACanvas, Theme, TABP_TABITEM, PushButtonState(AState), R);
}

TcxLookAndFeelStyle TcxWinXPLookAndFeelPainter::LookAndFeelStyle() const {
    return lfsNative;
}

TColor TcxWinXPLookAndFeelPainter::DefaultEditorBorderColor() const {
    return ThemeColor(tcComboBox, CP_DROPDOWNBUTTON, 1, TMT_BORDERCOLOR,
                      Standard().DefaultEditorBorderColor());
}

TColor TcxWinXPLookAndFeelPainter::DefaultInfoColor() const {
    return static_cast<TColor>(0xD5FFFF);
}

void TcxWinXPLookAndFeelPainter::DrawArrow(TcxCanvas& ACanvas, const TRect& R, TColor AColor,
                                           TcxArrowDirection ADirection) const {
    // Calls the base class drawing directly, so the result is the same whether or not any theme
    // class opens.
    TcxCustomLookAndFeelPainter::DrawArrow(ACanvas, R, AColor, ADirection);
}

void TcxWinXPLookAndFeelPainter::DrawButtonArrow(TcxCanvas& ACanvas, const TRect& R,
                                                 bool ADrawBorder, TcxArrowDirection ADirection,
                                                 TcxButtonState AState) const {
    const HTHEME Theme = OpenTheme(tcScrollBar);
    if (Theme == NullTheme)
        return Standard().DrawButtonArrow(ACanvas, R, ADrawBorder, ADirection, AState);
    // The theme's arrow part carries its own border, so the direction and state alone pick the
    // image.
    DrawPart(ACanvas, Theme, SBP_ARROWBTN, ScrollArrowState(ADirection, AState), R);
}

void TcxWinXPLookAndFeelPainter::DrawArrowBorder(TcxCanvas& ACanvas, const TRect& R,
                                                 TcxButtonState AState) const {
    const HTHEME Theme = OpenTheme(tcButton);
    if (Theme == NullTheme) return Standard().DrawArrowBorder(ACanvas, R, AState);
    DrawPart(ACanvas, Theme, BP_PUSHBUTTON, PushButtonState(AState), R);
}

// One pixel whenever the list-view class opens. DrawBorder and DrawIndicatorMarkCell depend on
// this value.
int TcxWinXPLookAndFeelPainter::BorderSize() const {
    return Opens(tcListView) ? 1 : Standard().BorderSize();
}

void TcxWinXPLookAndFeelPainter::DrawBorder(TcxCanvas& ACanvas, const TRect& R) const {
    const HTHEME Theme = OpenTheme(tcListView);
    if (Theme == NullTheme) return Standard().DrawBorder(ACanvas, R);
    // SaveDC keeps the current clip so the exclusion below can be undone. Without RestoreDC the
    // caller's later drawing would still skip the inside.
    ACanvas.SaveDC();
    // Cuts away everything but a ring one BorderSize wide, so the list-view part paints only the
    // frame: R {0, 0, 100, 50} leaves Inside {1, 1, 99, 49} excluded.
    TRect Inside = R;
    Inside.Left += BorderSize(), Inside.Top += BorderSize();
    Inside.Right -= BorderSize(), Inside.Bottom -= BorderSize();
    ACanvas.ExcludeClipRect(Inside);
    DrawPart(ACanvas, Theme, LVP_LISTDETAIL, 0, R);
    ACanvas.RestoreDC();
}

TRect TcxWinXPLookAndFeelPainter::AdjustButtonRect(const TRect& R, int ACount, int AIndex) const {
    TRect Result = Standard().AdjustButtonRect(R, ACount, AIndex);
    const HTHEME Theme = OpenTheme(tcButton);
    // When the normal push-button image has see-through edges, the rectangle grows one pixel on
    // every side so those edges fall outside the visible face: {10, 10, 30, 30} becomes {9, 9, 31,
    // 31}.
    if (Theme != NullTheme &&
        IsThemeBackgroundPartiallyTransparent(Theme, BP_PUSHBUTTON, PushButtonState(cxbsNormal)))
        --Result.Left, --Result.Top, ++Result.Right, ++Result.Bottom;
    return Result;
}

// Returns the left margin of the push-button content for that state, measured in the 100 x 100
// square.
int TcxWinXPLookAndFeelPainter::ButtonBorderSize(TcxButtonState AState) const {
    TRect Margins;
    if (!ContentMargins(tcButton, BP_PUSHBUTTON, PushButtonState(AState), Margins))
        return Standard().ButtonBorderSize(AState);
    return Margins.Left;
}

TColor TcxWinXPLookAndFeelPainter::ButtonColor(TcxButtonState AState) const {
    return ThemeColor(tcButton, BP_PUSHBUTTON, PushButtonState(AState), TMT_BTNFACE,
                      Standard().ButtonColor(AState));
}

TRect TcxWinXPLookAndFeelPainter::ButtonFocusRect(TcxCanvas& ACanvas, const TRect& R) const {
    // Unlike the margin queries, this asks with the real device context and the actual rectangle,
    // always for state 1, so the focus rectangle is the content area of R itself.
    const HTHEME Theme = OpenTheme(tcButton);
    TRect Content;
    if (Theme == NullTheme || GetThemeBackgroundContentRect(Theme, ACanvas.Handle(), BP_PUSHBUTTON,
                                                            1, &R, &Content) != pg::S_OK)
        return Standard().ButtonFocusRect(ACanvas, R);
    return Content;
}

// Every button of a group gets the same state-1 margins here, whatever ACount and AIndex are.
TRect TcxWinXPLookAndFeelPainter::ButtonBorderSizes(int ACount, int AIndex) const {
    TRect Margins;
    if (!ContentMargins(tcButton, BP_PUSHBUTTON, 1, Margins))
        return Standard().ButtonBorderSizes(ACount, AIndex);
    return Margins;
}

int TcxWinXPLookAndFeelPainter::ButtonTextOffset() const {
    return 2;
}

// No shift, so a pressed caption stays where the normal one is; the themed pressed image alone
// shows the press.
int TcxWinXPLookAndFeelPainter::ButtonTextShift() const {
    return 0;
}

TColor TcxWinXPLookAndFeelPainter::ButtonSymbolColor(TcxButtonState AState,
                                                     TColor ADefaultColor) const {
    return ThemeColor(tcButton, BP_PUSHBUTTON, PushButtonState(AState), TMT_TEXTCOLOR,
                      Standard().ButtonSymbolColor(AState, ADefaultColor));
}

void TcxWinXPLookAndFeelPainter::DrawButton(TcxCanvas& ACanvas, TRect R,
                                            const std::string& ACaption, TcxButtonState AState,
                                            bool ADrawBorder, TColor AColor, TColor ATextColor,
                                            bool AWordWrap) const {
    const HTHEME Theme = OpenTheme(tcButton);
    if (Theme == NullTheme)
        return Standard().DrawButton(ACanvas, R, ACaption, AState, ADrawBorder, AColor, ATextColor,
                                     AWordWrap);
    // The background is drawn before the early return so an empty caption still gets a full themed
    // button.
    DrawPart(ACanvas, Theme, BP_PUSHBUTTON, PushButtonState(AState), R);
    if (ACaption.empty()) return;
    // The caption is centred on a single line within R.
    DrawThemeText(Theme, ACanvas.Handle(), BP_PUSHBUTTON, PushButtonState(AState), ACaption, -1,
                  pg::DT_CENTER | pg::DT_VCENTER | pg::DT_SINGLELINE, 0, &R);
}

void TcxWinXPLookAndFeelPainter::DrawExpandButton(TcxCanvas& ACanvas, const TRect& R,
                                                  bool AExpanded, TColor AColor) const {
    // The tree-view glyph: state 2 when expanded, 1 when collapsed.
    const HTHEME Theme = OpenTheme(tcTreeView);
    if (Theme == NullTheme) return Standard().DrawExpandButton(ACanvas, R, AExpanded, AColor);
    DrawPart(ACanvas, Theme, TVP_GLYPH, AExpanded ? 2 : 1, R);
}

bool TcxWinXPLookAndFeelPainter::ExpandButtonDrawnFirst() const {
    return false;
}

void TcxWinXPLookAndFeelPainter::DrawGroupExpandButton(TcxCanvas& ACanvas, const TRect& R,
                                                       bool AExpanded,
                                                       TcxButtonState AState) const {
    // Expanded selects the expand part, otherwise the collapse part. Only the hot state changes
    // the image; pressed and disabled draw as normal.
    const HTHEME Theme = OpenTheme(tcExplorerBar);
    if (Theme == NullTheme) return Standard().DrawGroupExpandButton(ACanvas, R, AExpanded, AState);
    DrawPart(ACanvas, Theme, AExpanded ? EBP_NORMALGROUPEXPAND : EBP_NORMALGROUPCOLLAPSE,
             AState == cxbsHot ? 2 : 1, R);
}

void TcxWinXPLookAndFeelPainter::DrawSmallExpandButton(TcxCanvas& ACanvas, const TRect& R,
                                                       bool AExpanded, TColor ABorderColor,
                                                       TColor AColor) const {
    // Draws the full-size tree glyph, with the passed border and fill colours left out.
    // SmallExpandButtonSize reports the same size to match.
    if (!Opens(tcTreeView))
        return Standard().DrawSmallExpandButton(ACanvas, R, AExpanded, ABorderColor, AColor);
    DrawExpandButton(ACanvas, R, AExpanded, pg::clDefault);
}

int TcxWinXPLookAndFeelPainter::ExpandButtonSize() const {
    TSize Size;
    // Only the glyph's width is returned, read from its true size in state 1.
    return PartSize(tcTreeView, TVP_GLYPH, 1, Size) ? Size.cx : Standard().ExpandButtonSize();
}

int TcxWinXPLookAndFeelPainter::GroupExpandButtonSize() const {
    TSize Size;
    return PartSize(tcExplorerBar, EBP_NORMALGROUPEXPAND, 1, Size)
               ? Size.cx
               : Standard().GroupExpandButtonSize();
}

bool TcxWinXPLookAndFeelPainter::IsButtonHotTrack() const {
    return true;
}

bool TcxWinXPLookAndFeelPainter::IsPointOverGroupExpandButton(const TRect& R,
                                                              const TPoint& P) const {
    const HTHEME Theme = OpenTheme(tcExplorerBar);
    HRGN Region{};
    // The theme gives the button's exact outline as a region, so a point in a transparent corner
    // of R does not count as a hit.
    if (Theme == NullTheme ||
        GetThemeBackgroundRegion(Theme, HDC{}, EBP_NORMALGROUPEXPAND, 1, &R, &Region) != pg::S_OK)
        return Standard().IsPointOverGroupExpandButton(R, P);
    const bool Result = pg::PtInRegion(Region, P.X, P.Y);
    // The region belongs to this method once it has been obtained, so it is deleted before
    // returning to avoid leaking a GDI object per hit test.
    pg::DeleteObject(Region);
    return Result;
}

int TcxWinXPLookAndFeelPainter::SmallExpandButtonSize() const {
    return Opens(tcTreeView) ? ExpandButtonSize() : Standard().SmallExpandButtonSize();
}

int TcxWinXPLookAndFeelPainter::CheckBorderSize() const {
    // Zero because the themed check-box glyph includes its own frame, which is also why
    // DrawCheckBorder draws nothing when the button class opens.
    return Opens(tcButton) ? 0 : Standard().CheckBorderSize();
}

TSize TcxWinXPLookAndFeelPainter::CheckButtonSize() const {
    TSize Size;
    return PartSize(tcButton, BP_CHECKBOX, 1, Size) ? Size : Standard().CheckButtonSize();
}

void TcxWinXPLookAndFeelPainter::DrawCheck(TcxCanvas& ACanvas, const TRect& R,
                                           TcxButtonState AState, bool AChecked,
                                           TColor AColor) const {
    const HTHEME Theme = OpenTheme(tcButton);
    if (Theme == NullTheme) return Standard().DrawCheck(ACanvas, R, AState, AChecked, AColor);
    // The boolean becomes one of the two box states and goes through CheckState like
    // DrawCheckButtonState.
    DrawPart(ACanvas, Theme, BP_CHECKBOX, CheckState(AChecked ? cbsChecked : cbsUnchecked, AState),
             R);
}

void TcxWinXPLookAndFeelPainter::DrawCheckBorder(TcxCanvas& ACanvas, const TRect& R,
                                                 TcxButtonState AState) const {
    // The themed check box has its border in the glyph.
    if (!Opens(tcButton)) Standard().DrawCheckBorder(ACanvas, R, AState);
}

void TcxWinXPLookAndFeelPainter::DrawCheckButtonState(TcxCanvas& ACanvas, TRect R,
                                                      TcxButtonState AState,
                                                      TcxCheckBoxState ACheckState) const {
    const HTHEME Theme = OpenTheme(tcButton);
    if (Theme == NullTheme) return Standard().DrawCheckButtonState(ACanvas, R, AState, ACheckState);
    DrawPart(ACanvas, Theme, BP_CHECKBOX, CheckState(ACheckState, AState), R);
}

void TcxWinXPLookAndFeelPainter::DrawRadioButton(TcxCanvas& ACanvas, int X, int Y,
                                                 TcxButtonState AButtonState, bool AChecked,
                                                 bool AFocused, TColor ABrushColor,
                                                 bool AIsHighlighted) const {
    const HTHEME Theme = OpenTheme(tcButton);
    if (Theme == NullTheme)
        return Standard().DrawRadioButton(ACanvas, X, Y, AButtonState, AChecked, AFocused,
                                          ABrushColor, AIsHighlighted);
    // The radio button is placed with its top-left at X, Y and sized by the theme, not by any
    // rectangle from the caller.
    const TSize Size = RadioButtonSize();
    const TRect R{X, Y, X + Size.cx, Y + Size.cy};
    // The fill is laid down first, so any see-through area of the part shows this colour.
    // clDefault skips the fill and keeps what was already on the canvas.
    if (ABrushColor != pg::clDefault) ACanvas.FillRect(R, ABrushColor);
    DrawPart(ACanvas, Theme, BP_RADIOBUTTON, (AChecked ? 4 : 0) + PushButtonState(AButtonState), R);
}

TSize TcxWinXPLookAndFeelPainter::RadioButtonSize() const {
    TSize Size;
    return PartSize(tcButton, BP_RADIOBUTTON, 1, Size) ? Size : Standard().RadioButtonSize();
}

void TcxWinXPLookAndFeelPainter::DrawHeader(
    TcxCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TcxNeighbors ANeighbors,
    TcxBorders ABorders, TcxButtonState AState, TAlignment AAlignmentHorz,
    TcxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
    const std::string& AText, const TFont& AFont, TColor ATextColor, TColor ABkColor,
    const TcxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast, bool AIsGroup) const {
    const HTHEME Theme = OpenTheme(tcHeader);
    if (Theme == NullTheme)
        return Standard().DrawHeader(ACanvas, ABounds, ATextAreaBounds, ANeighbors, ABorders,
                                     AState, AAlignmentHorz, AAlignmentVert, AMultiLine,
                                     AShowEndEllipsis, AText, AFont, ATextColor, ABkColor,
                                     AOnDrawBackground, AIsLast, AIsGroup);
    // The right-end header image is used only for a normal-state last header under the blue or
    // olive scheme; every other case uses the ordinary header item.
    const TdxOffice11Scheme Scheme = dxOffice11GetScheme();
    const int Part = AState == cxbsNormal && AIsLast && (Scheme == schBlue || Scheme == schOlive)
                         ? HP_HEADERITEMRIGHT
                         : HP_HEADERITEM;
    // Hot and pressed get their own images; entry 4 goes back to state 1.
    const int State = HeaderStates[StateIndex(AState)];
    DrawPart(ACanvas, Theme, Part, State, ABounds);
    // Draws the caption only; the passed background colour, its event and the neighbour and border
    // sets are left out when the theme is used.
    DrawThemedCaption(ACanvas, Theme, Part, State, ATextAreaBounds, AAlignmentHorz, AAlignmentVert,
                      AMultiLine, AShowEndEllipsis, false, AText, AFont, ATextColor);
}

void TcxWinXPLookAndFeelPainter::DrawHeaderPressed(TcxCanvas&, const TRect&) const {
    // The themed header draws its pressed look with the pressed state.
}

void TcxWinXPLookAndFeelPainter::DrawHeaderControlSection(
    TcxCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TcxButtonState AState,
    TAlignment AAlignmentHorz, TcxAlignmentVert AAlignmentVert, bool AMultiLine,
    bool AShowEndEllipsis, const std::string& AText, const TFont& AFont, TColor ATextColor,
    TColor ABkColor, const TcxDrawBackgroundEvent& AOnDrawBackground) const {
    if (!Opens(tcHeader))
        return Standard().DrawHeaderControlSection(
            ACanvas, ABounds, ATextAreaBounds, AState, AAlignmentHorz, AAlignmentVert, AMultiLine,
            AShowEndEllipsis, AText, AFont, ATextColor, ABkColor, AOnDrawBackground);
    // The face is filled first so that any see-through part of the themed header shows button face
    // rather than what was beneath.
    ACanvas.FillRect(ABounds, pg::clBtnFace);
    // Drawn as a standalone header, with no neighbours and all borders.
    DrawHeader(ACanvas, ABounds, ATextAreaBounds, 0, cxBordersAll, AState, AAlignmentHorz,
               AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor,
               AOnDrawBackground);
}

void TcxWinXPLookAndFeelPainter::DrawSortingMark(TcxCanvas& ACanvas, const TRect& R,
                                                 bool AAscendingSorting) const {
    // Borrowed from the ultra-flat painter, and SortingMarkSize borrows from it too, so the drawn
    // mark and the space reserved for it agree.
    cxUltraFlatLookAndFeelPainter()->DrawSortingMark(ACanvas, R, AAscendingSorting);
}

int TcxWinXPLookAndFeelPainter::HeaderBorderSize() const {
    TRect Margins;
    // Read from the header item's left content margin, so the text area inset below matches the
    // theme's frame.
    return ContentMargins(tcHeader, HP_HEADERITEM, 1, Margins) ? Margins.Left
                                                               : Standard().HeaderBorderSize();
}

int TcxWinXPLookAndFeelPainter::HeaderControlSectionBorderSize(TcxButtonState) const {
    return HeaderBorderSize();
}

TRect TcxWinXPLookAndFeelPainter::HeaderControlSectionTextAreaBounds(const TRect& ABounds,
                                                                     TcxButtonState AState) const {
    // Insets the bounds by the same border on all sides: a border of 2 turns {0, 0, 80, 20} into
    // {2, 2, 78, 18}.
    if (!Opens(tcHeader)) return Standard().HeaderControlSectionTextAreaBounds(ABounds, AState);
    const int Border = HeaderBorderSize();
    return {ABounds.Left + Border, ABounds.Top + Border, ABounds.Right - Border,
            ABounds.Bottom - Border};
}

bool TcxWinXPLookAndFeelPainter::IsHeaderHotTrack() const {
    return true;
}

TSize TcxWinXPLookAndFeelPainter::SortingMarkSize() const {
    return cxUltraFlatLookAndFeelPainter()->SortingMarkSize();
}

int TcxWinXPLookAndFeelPainter::BandBorderSize() const {
    return Opens(tcEdit) ? 1 : Standard().BandBorderSize();
}

int TcxWinXPLookAndFeelPainter::BandCellBorderSize() const {
    TRect Margins;
    // Band cells use the track-bar track image, so their border is that part's left content
    // margin.
    return ContentMargins(tcTrackBar, TKP_TRACK, 1, Margins) ? Margins.Left
                                                             : Standard().BandCellBorderSize();
}

int TcxWinXPLookAndFeelPainter::BandCellOffset() const {
    return Opens(tcTrackBar) ? 1 : Standard().BandCellOffset();
}

bool TcxWinXPLookAndFeelPainter::BandDrawCellsFirst() const {
    return false;
}

void TcxWinXPLookAndFeelPainter::DrawBandCell(
    TcxCanvas& ACanvas, const TRect& ABounds, TAlignment AAlignmentHorz,
    TcxAlignmentVert AAlignmentVert, bool AMultiLine, const std::string& AText, const TFont& AFont,
    TColor ATextColor, TColor ABkColor, const TcxDrawBackgroundEvent& AOnDrawBackground) const {
    const HTHEME Theme = OpenTheme(tcTrackBar);
    if (Theme == NullTheme)
        return Standard().DrawBandCell(ACanvas, ABounds, AAlignmentHorz, AAlignmentVert, AMultiLine,
                                       AText, AFont, ATextColor, ABkColor, AOnDrawBackground);
    DrawPart(ACanvas, Theme, TKP_TRACK, 1, ABounds);
    // The caption goes into the inner content bounds, single-line or multi-line as asked, with no
    // end ellipsis or prefix handling.
    DrawThemedCaption(ACanvas, Theme, TKP_TRACK, 1, ContentInnerBounds(ABounds), AAlignmentHorz,
                      AAlignmentVert, AMultiLine, false, false, AText, AFont, ATextColor);
}

void TcxWinXPLookAndFeelPainter::DrawBandBorder(TcxCanvas& ACanvas, const TRect& R) const {
    const HTHEME Theme = OpenTheme(tcEdit);
    if (Theme == NullTheme) return Standard().DrawBandBorder(ACanvas, R);
    DrawThemeEdge(Theme, ACanvas.Handle(), 0, 0, &R, 4, 15, nullptr);
}

void TcxWinXPLookAndFeelPainter::DrawPanelCloseButton(TcxCanvas& ACanvas, TRect R,
                                                      TcxButtonState AState) const {
    const HTHEME Theme = OpenTheme(tcWindow);
    if (Theme == NullTheme) return Standard().DrawPanelCloseButton(ACanvas, R, AState);
    // The caption-bar small close button, with the push-button state table.
    DrawPart(ACanvas, Theme, WP_SMALLCLOSEBUTTON, PushButtonState(AState), R);
}

void TcxWinXPLookAndFeelPainter::DrawPanelDropDownButton(TcxCanvas& ACanvas, const TRect& R,
                                                         TcxButtonState AState,
                                                         bool AIsActive) const {
    const HTHEME Theme = OpenTheme(tcComboBox);
    if (Theme == NullTheme)
        return Standard().DrawPanelDropDownButton(ACanvas, R, AState, AIsActive);
    DrawPart(ACanvas, Theme, CP_DROPDOWNBUTTON, PushButtonState(AState), R);
}

TSize TcxWinXPLookAndFeelPainter::PanelCheckButtonSize() const {
    TSize Size;
    return PartSize(tcButton, BP_CHECKBOX, 1, Size) ? Size : Standard().PanelCheckButtonSize();
}

TSize TcxWinXPLookAndFeelPainter::PanelCloseButtonSize() const {
    TSize Size;
    return PartSize(tcWindow, WP_SMALLCLOSEBUTTON, 1, Size) ? Size
                                                            : Standard().PanelCloseButtonSize();
}

void TcxWinXPLookAndFeelPainter::DrawTab(TcxCanvas& ACanvas, const TRect& R, TcxBorders ABorders,
                                         const std::string& AText, TcxButtonState AState,
                                         bool AVertical, const TFont& AFont, TColor ATextColor,
                                         TColor ABkColor, bool AShowPrefix) const {
    const HTHEME Theme = OpenTheme(tcTab);
    if (Theme == NullTheme)
        return Standard().DrawTab(ACanvas, R, ABorders, AText, AState, AVertical, AFont, ATextColor,
                                  ABkColor, AShowPrefix);
    // The state is mapped here so the caption below can test for state 3.
    const int State = PushButtonState(AState);
    // A vertical tab passes side 1, which makes DrawTabBorder take its rotated path.
    DrawTabBorder(ACanvas, R, AVertical ? 1 : 0, ABorders, AState);
    TRect Caption = R;
    // A state-3 tab has its caption rectangle shortened by two pixels at the bottom: a bottom edge
    // of 24 becomes 22.
    if (State == 3) --Caption.Bottom, --Caption.Bottom;
    DrawThemedCaption(ACanvas, Theme, TABP_TABITEM, State, Caption, platform::forms::taCenter,
                      vaCenter, false, false, AShowPrefix, AText, AFont, ATextColor);
}

void TcxWinXPLookAndFeelPainter::DrawTabBorder(TcxCanvas& ACanvas, const TRect& R, int ASide,
                                               TcxBorders ABorders, TcxButtonState AState) const {
    const HTHEME Theme = OpenTheme(tcTab);
    if (Theme == NullTheme) return Standard().DrawTabBorder(ACanvas, R, ASide, ABorders, AState);
    const int State = PushButtonState(AState);
    // A horizontal tab is drawn straight; any other side value takes the rotated path below.
    if (ASide == 0) return DrawPart(ACanvas, Theme, TABP_TABITEM, State, R);
    // A vertical tab: drawn upright with width and height swapped, then turned a quarter
    // clockwise into place. A strip squeezed narrower than its tab has no room for one.
    if (pg::IsRectEmpty(R)) return;
    // The upright bitmap swaps width and height. R {10, 20, 30, 80} has width 20 and height 60, so
    // the upright image is 60 wide and 20 tall.
    const int W = R.Height(), H = R.Width();
    const HBITMAP Upright = pg::CreateBitmap(W, H, 1, 32, nullptr);
    pg::Surface* Pixels = pg::BitmapSurface(Upright);
    // Without a pixel surface the bitmap cannot be read back, so it is freed and nothing is drawn.
    if (!Pixels) {
        pg::DeleteObject(Upright);
        return;
    }
    // The bitmap starts as what lies beneath, turned back upright, so that where the style's
    // part is see-through (a tab's rounded corners) the canvas shows through once turned again.
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            // Upright (X, Y) lands on canvas (R.Left + H - 1 - Y, R.Top + X). In the example,
            // upright (0, 0) goes to (29, 20), the top-right corner of R, and upright (59, 19)
            // goes to (10, 79), the bottom-left.
            const pg::COLORREF Beneath =
                pg::GetPixel(ACanvas.Handle(), R.Left + (H - 1 - Y), R.Top + X);
            // Pixels the canvas cannot read, such as those outside its clip, are left in the
            // bitmap as they were.
            if (Beneath != pg::CLR_INVALID) Pixels->SetPixel(X, Y, pg::ColorToPixel(Beneath));
        }
    const HDC DC = pg::CreateCompatibleDC(pg::NullDC);
    // The bitmap has to be selected into a memory context for the theme to draw onto it; the old
    // object is kept so it can be put back.
    const pg::HGDIOBJ Old = pg::SelectObject(DC, Upright);
    DrawThemeBackground(Theme, DC, TABP_TABITEM, State, TRect{0, 0, W, H});
    // Copies every pixel back through the same mapping as the read, which turns the upright image
    // a quarter clockwise into R.
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            ACanvas.SetPixel(R.Left + (H - 1 - Y), R.Top + X,
                             static_cast<TColor>(pg::PixelToColor(Pixels->Pixel(X, Y) & 0xFFFFFF)));
    // The original object is reselected before the context is deleted, so the bitmap is no longer
    // selected when it is freed.
    pg::SelectObject(DC, Old);
    pg::DeleteDC(DC);
    pg::DeleteObject(Upright);
}

void TcxWinXPLookAndFeelPainter::DrawTabsBody(TcxCanvas& ACanvas, const TRect& R, int ASide,
                                              TcxBorders ABorders) const {
    const HTHEME Theme = OpenTheme(tcTab);
    if (Theme == NullTheme) return Standard().DrawTabsBody(ACanvas, R, ASide, ABorders);
    // The pane under the tabs always uses state 1, whatever the borders and side.
    DrawPart(ACanvas, Theme, TABP_PANE, 1, R);
}

bool TcxWinXPLookAndFeelPainter::IsTabHotTrack(bool AVertical) const {
    // Hot tracking is on whenever the tab class opens; otherwise the standard painter decides for
    // the given orientation.
    return Opens(tcTab) || Standard().IsTabHotTrack(AVertical);
}

int TcxWinXPLookAndFeelPainter::TabBorderSize(bool AVertical) const {
    return Opens(tcTab) ? 1 : Standard().TabBorderSize(AVertical);
}

int TcxWinXPLookAndFeelPainter::TabOffset() const {
    return Opens(tcTab) ? 1 : Standard().TabOffset();
}

void TcxWinXPLookAndFeelPainter::DrawIndicatorCell(TcxCanvas& ACanvas, const TRect& R,
                                                   TcxNeighbors ANeighbors, int AKind,
                                                   TColor ABkColor,
                                                   const TcxDrawBackgroundEvent& AOnDrawBackground,
                                                   bool AIsLast) const {
    // The base operation, with the flat painter's overrides drawing the parts of the cell.
    cxFlatLookAndFeelPainter()->TcxCustomLookAndFeelPainter::DrawIndicatorCell(
        ACanvas, R, ANeighbors, AKind, ABkColor, AOnDrawBackground, AIsLast);
}

int TcxWinXPLookAndFeelPainter::ScrollBarMinimalThumbSize(bool AHorizontal) const {
    // The gripper's minimum and true sizes along the scroll direction set how short the thumb may
    // get.
    const int Part = AHorizontal ? SBP_GRIPPERHORZ : SBP_GRIPPERVERT;
    TSize Min, True;
    // With no minimum from the theme the thumb may shrink to 8.
    if (!PartSize(tcScrollBar, Part, 1, Min, TS_MIN)) return 8;
    int Result = AHorizontal ? Min.cx : Min.cy;
    // The thumb must also leave 2 pixels on each side of the gripper: minimum 6 and true size 9
    // give max(6, 9 + 4) = 13, and the final max with 8 still gives 13.
    if (PartSize(tcScrollBar, Part, 1, True, TS_TRUE))
        Result = std::max(Result, (AHorizontal ? True.cx : True.cy) + 4);
    return std::max(Result, 8);
}

void TcxWinXPLookAndFeelPainter::DrawScrollBarPart(TcxCanvas& ACanvas, bool AHorizontal,
                                                   const TRect& R, TcxScrollBarPart APart,
                                                   TcxButtonState AState) const {
    const HTHEME Theme = OpenTheme(tcScrollBar);
    if (Theme == NullTheme)
        return Standard().DrawScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
    const int State = ScrollBarPartState(AState);
    switch (APart) {
    case sbpThumbnail:
        DrawPart(ACanvas, Theme, AHorizontal ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT, State, R);
        // The gripper is drawn over the thumb in state 0, after the thumb itself.
        DrawPart(ACanvas, Theme, AHorizontal ? SBP_GRIPPERHORZ : SBP_GRIPPERVERT, 0, R);
        break;
    case sbpPageUp:
        DrawPart(ACanvas, Theme, AHorizontal ? SBP_UPPERTRACKHORZ : SBP_UPPERTRACKVERT, State, R);
        break;
    case sbpPageDown:
        DrawPart(ACanvas, Theme, AHorizontal ? SBP_LOWERTRACKHORZ : SBP_LOWERTRACKVERT, State, R);
        break;
    case sbpLineUp:
        // Line buttons go through DrawButtonArrow so the arrow direction, left or up for line-up
        // and right or down for line-down, is folded into the theme state.
        DrawButtonArrow(ACanvas, R, true, AHorizontal ? adLeft : adUp, AState);
        break;
    case sbpLineDown:
        DrawButtonArrow(ACanvas, R, true, AHorizontal ? adRight : adDown, AState);
        break;
    case sbpNone:
        break;
    }
}

void TcxWinXPLookAndFeelPainter::DrawSizeGrip(TcxCanvas& ACanvas, const TRect& R,
                                              TColor ABackgroundColor) const {
    // The background is filled before the theme is checked, so both paths start from it; clNone
    // becomes clDefault first.
    ACanvas.FillRect(R, ABackgroundColor == pg::clNone ? pg::clDefault : ABackgroundColor);
    const HTHEME Theme = OpenTheme(tcScrollBar);
    // The standard painter is passed clDefault because the caller's colour has already been
    // filled.
    if (Theme == NullTheme) return Standard().DrawSizeGrip(ACanvas, R, pg::clDefault);
    DrawPart(ACanvas, Theme, SBP_SIZEBOX, 1, R);
}

void TcxWinXPLookAndFeelPainter::DrawIndicatorMarkCell(
    TcxCanvas& ACanvas, const TRect& R, TcxNeighbors ANeighbors, TColor ABkColor,
    const TcxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast, int AMarkKind) const {
    if (!Opens(tcHeader))
        return Standard().DrawIndicatorMarkCell(ACanvas, R, ANeighbors, ABkColor, AOnDrawBackground,
                                                AIsLast, AMarkKind);
    // An empty header cell in the normal state is drawn first, with the borders that HeaderBorders
    // gives for the neighbours, so the mark sits on a themed header background.
    DrawHeader(ACanvas, R, R, ANeighbors, HeaderBorders(ANeighbors), cxbsNormal,
               platform::forms::taLeftJustify, vaTop, false, false, "", TFont(), pg::clDefault,
               ABkColor, AOnDrawBackground, AIsLast);
    // The mark is moved down by BorderSize() - 1 pixels. With the list-view class open BorderSize
    // is 1, so it does not move; a border size of 2 moves it down one pixel.
    cxDrawIndicatorMark(ACanvas, cxRectOffset(R, 0, BorderSize() - 1), AMarkKind, pg::clWindowText);
}

void TcxWinXPLookAndFeelPainter::DrawProgressChunk(TcxCanvas& ACanvas, const TRect& R, bool AFramed,
                                                   const TcxFillInfo& AFill,
                                                   const TRect& AChunkRect) const {
    const HTHEME Theme = OpenTheme(tcProgress);
    if (Theme == NullTheme)
        return Standard().DrawProgressChunk(ACanvas, R, AFramed, AFill, AChunkRect);
    // The whole bar is drawn across R first, then the chunk over its own rectangle on top.
    DrawPart(ACanvas, Theme, PP_BAR, 1, R);
    DrawPart(ACanvas, Theme, PP_CHUNK, 1, AChunkRect);
}

void TcxWinXPLookAndFeelPainter::DrawToolButton(TcxCanvas& ACanvas, const TRect& R,
                                                TcxButtonState AState) const {
    const HTHEME Theme = OpenTheme(tcToolBar);
    if (Theme == NullTheme) return Standard().DrawToolButton(ACanvas, R, AState);
    // Toolbar buttons use their own state table: entries 0 and 1 both map to state 2.
    DrawPart(ACanvas, Theme, TP_BUTTON, ToolButtonStates[StateIndex(AState)], R);
}

void TcxWinXPLookAndFeelPainter::DrawPopupBorder(TcxCanvas& ACanvas, const TRect& R, bool ASideFlag,
                                                 TColor AFillColor) const {
    // Both the combo-box and list-view classes must open; if either does not, the whole border
    // comes from the standard painter, like PopupBorderSizes.
    if (!Opens(tcComboBox) || !Opens(tcListView))
        return Standard().DrawPopupBorder(ACanvas, R, ASideFlag, AFillColor);
    // A one-pixel ring in the editor border colour, then a two-pixel ring in the fill colour just
    // inside it, so content starts three pixels in, the {3, 3, 3, 3} that PopupBorderSizes
    // reports.
    ACanvas.FrameRect(R, DefaultEditorBorderColor());
    const TRect Inner{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    ACanvas.FrameRect(Inner, AFillColor, 2);
}

TRect TcxWinXPLookAndFeelPainter::PopupBorderSizes() const {
    // Uses the same test as DrawPopupBorder so the reported sizes always match the border that is
    // drawn.
    if (!Opens(tcComboBox) || !Opens(tcListView)) return Standard().PopupBorderSizes();
    return {3, 3, 3, 3};
}

void TcxWinXPLookAndFeelPainter::DrawControlBackground(TcxCanvas& ACanvas,
                                                       platform::forms::TControl* AControl,
                                                       const TRect& R, TColor AColor1,
                                                       TColor) const {
    // clDefault means the parent's background is painted under the control; any other first colour
    // is a plain fill, and the second colour is not used.
    if (AColor1 == pg::clDefault)
        cxPaintParentBackground(AControl, ACanvas.Handle(), R, true);
    else
        ACanvas.FillRect(R, AColor1);
}

void TcxWinXPLookAndFeelPainter::DrawThemedCaption(TcxCanvas& ACanvas, HTHEME ATheme, int APartId,
                                                   int AStateId, const TRect& R,
                                                   TAlignment AAlignmentHorz,
                                                   TcxAlignmentVert AAlignmentVert, bool AMultiLine,
                                                   bool AShowEndEllipsis, bool AShowPrefix,
                                                   const std::string& AText, const TFont& AFont,
                                                   TColor ATextColor) const {
    // Empty text returns before the canvas font is touched, so the caller's font stays as it was.
    if (AText.empty()) return;
    ACanvas.SetFont(AFont);
    ACanvas.Font().SetColor(ATextColor);
    // The theme library draws with what the context holds.
    ACanvas.Canvas().Require(pg::TCanvas::FontValid);
    TRect TextRect = R;
    // Multi-line text is positioned vertically beforehand, since the vertical-centre and bottom
    // flags only take effect on single-line text.
    if (AMultiLine)
        ACanvas.AlignMultiLineTextRectVertically(TextRect, AText, AAlignmentVert, true,
                                                 AShowPrefix);
    // Left and top alignment are the zero defaults, so only the other alignments add flags.
    // Centre, vaCenter, single line, no ellipsis and no prefix give DT_EDITCONTROL | DT_CENTER |
    // DT_VCENTER | DT_NOPREFIX | DT_SINGLELINE.
    unsigned Flags = pg::DT_EDITCONTROL;
    if (AAlignmentHorz == platform::forms::taRightJustify) Flags |= pg::DT_RIGHT;
    if (AAlignmentHorz == platform::forms::taCenter) Flags |= pg::DT_CENTER;
    if (AAlignmentVert == vaBottom) Flags |= pg::DT_BOTTOM;
    if (AAlignmentVert == vaCenter) Flags |= pg::DT_VCENTER;
    if (AShowEndEllipsis) Flags |= pg::DT_END_ELLIPSIS;
    if (!AShowPrefix) Flags |= pg::DT_NOPREFIX;
    Flags |= AMultiLine ? pg::DT_WORDBREAK : pg::DT_SINGLELINE;
    DrawThemeText(ATheme, ACanvas.Handle(), APartId, AStateId, AText, -1, Flags, 0, &TextRect);
}

} // namespace toolkit::base
