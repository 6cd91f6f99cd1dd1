/*
 * Implements two classic-look item painters. The Standard painter draws raised and sunken edges,
 * drag grips made of bars, system caption buttons, etched lines and non-recent menu bands, all in
 * system colours. The Enhanced painter derives from Standard and changes the toolbar mark: it is
 * framed and reports a hot mark, with a solid triangle and a double chevron. Enhanced also uses
 * one narrower grip bar and a wider menu separator indent. Each painter is a function-local
 * singleton reached through Instance. Shape lines use a scoped pen helper, and
 * dxBarIsDockedVertically picks the geometry for side-docked toolbars.
 */
#include "toolkit/bars/painters/dx_bar_painter_standard.h"

#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/painters/dx_bar_drawing.h"
#include "toolkit/bars/painters/dx_bar_painter_support.h"

#include "platform/core/window_handle.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/frame_controls.h"
#include "platform/gdi/objects.h"

#include <algorithm>

namespace toolkit::bars {

namespace pg = platform::gdi;
namespace pc = platform::core;

using S = TdxBarItemControlStandardPainter;
using E = TdxBarItemControlEnhancedPainter;

namespace {

// R is taken by value, so the caller's rectangle is never changed; all four sides are drawn.
void Edge(pg::HDC DC, pg::TRect R, pg::UINT Kind) {
    pg::DrawEdge(DC, &R, Kind, pg::BF_RECT);
}

// One-pixel lines in a colour, each drawn up to but not including its end point; a polyline
// goes on from where the last one ended.
class TLinePen {
public:
    // Selects a new one-pixel solid pen for the object's lifetime. On destruction it reselects the
    // previous object and deletes its own pen. Several pens in successive scopes therefore switch
    // colours in order.
    TLinePen(pg::HDC DC, pg::COLORREF Color)
        : FDC(DC), FPen(pg::CreatePen(pg::PS_SOLID, 1, Color)), FOld(pg::SelectObject(DC, FPen)) {}
    ~TLinePen() {
        pg::SelectObject(FDC, FOld);
        pg::DeleteObject(FPen);
    }
    TLinePen(const TLinePen&) = delete;
    TLinePen& operator=(const TLinePen&) = delete;
    // Line starts a new stroke with MoveToEx; To continues from the current position.
    void Line(int X1, int Y1, int X2, int Y2) const {
        pg::MoveToEx(FDC, X1, Y1, nullptr);
        pg::LineTo(FDC, X2, Y2);
    }
    void To(int X, int Y) const { pg::LineTo(FDC, X, Y); }

private:
    pg::HDC FDC;
    pg::HPEN FPen;
    pg::HGDIOBJ FOld;
};

} // namespace

bool dxBarIsDockedVertically(const TdxBarControlState& ABar) {
    // Only toolbars count; any other kind of bar with a left or right docking style does not.
    return ABar.Kind == bckToolbar && (ABar.DockingStyle == dsLeft || ABar.DockingStyle == dsRight);
}

// --- Standard ---

const TdxBarItemControlStandardPainter& S::Instance() {
    // Built once on first use and shared by every caller.
    static const TdxBarItemControlStandardPainter instance;
    return instance;
}

const pc::TClass& S::ClassType() const {
    return TdxBarItemControlStandardPainterClassRef();
}

void S::DrawGlyphFrame(const Item& AItem, HDC DC, const States& St, const TRect& Cell,
                       bool DrawBackground, HBRUSH Brush) const {
    // Down takes priority with a sunken edge. A selection, other than a plain menu selection, gets
    // a raised edge, or a sunken one when pressed. Otherwise only a background frame is drawn, if
    // asked for. No face is filled here.
    if (St.Down) {
        Edge(DC, Cell, pg::BDR_SUNKENOUTER);
        return;
    }
    if (St.Selected && !(St.PaintType == ptMenu && St.PlainMenuSelection)) {
        Edge(DC, Cell, St.Pressed ? pg::BDR_SUNKENOUTER : pg::BDR_RAISEDINNER);
        return;
    }
    if (DrawBackground)
        DrawBackgroundFrame(AItem, DC, Cell, Brush,
                            St.Selected || St.Down || St.Pressed || AItem.NonRecent);
}

void S::DrawCheckMark(const Item&, HDC DC, int Left, int Top, int Scale, bool Enabled) const {
    // Row K of the figure: down from (1, 2) to (3, 4), then up to (7, 0), all K lower.
    auto Stroke = [&](int K, int Dx) {
        pg::MoveToEx(DC, Left + 1 + Dx, Top + 2 + K, nullptr);
        pg::LineTo(DC, Left + 3 + Dx, Top + 4 + K);
        // LineTo stops short of its end point, so each stroke's last drawn pixel is one step
        // before (8, -1).
        pg::LineTo(DC, Left + 8 + Dx, Top - 1 + K);
    };
    // A zero or negative scale draws nothing.
    if (Scale <= 0) return;
    // Enabled: Scale rows in the DC's current pen, then Scale more rows below them in the
    // button-face colour. Example: with Scale 2, rows 0 and 1 use the current pen and rows 2 and 3
    // the face colour.
    if (Enabled) {
        for (int K = 0; K < Scale; ++K)
            Stroke(K, 0);
        TLinePen Face(DC, pg::GetSysColor(pg::COLOR_BTNFACE));
        for (int K = Scale; K < 2 * Scale; ++K)
            Stroke(K, 0);
        return;
    }
    // The disabled figure: twice the rows in shadow with a highlight stroke under them.
    const int Rows = 2 * Scale;
    {
        TLinePen Highlight(DC, pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
        Stroke(Rows, 1);
    }
    TLinePen Shadow(DC, pg::GetSysColor(pg::COLOR_BTNSHADOW));
    for (int K = 0; K < Rows; ++K)
        Stroke(K, 0);
}

bool S::IsGlyphBackgroundTransparent(const Item&, const TRect&) const {
    return true;
}

bool S::IsSmallMark(const Bar&, const TRect&) const {
    return false;
}

// O is the chevron's position along the bar. On a horizontal bar it is an x and the highlight and
// shadow strokes form a right-pointing shape. On a vertically docked bar it is a y and the shape
// points down, 8 pixels in from the client's right edge. R is unused.
void S::DrawMarkChevron(const Bar& ABar, HDC DC, int O, const TRect&) const {
    const pg::COLORREF Highlight = pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT);
    const pg::COLORREF Shadow = pg::GetSysColor(pg::COLOR_BTNSHADOW);
    if (!dxBarIsDockedVertically(ABar)) {
        {
            TLinePen P(DC, Highlight);
            P.Line(O - 1, 1, O + 2, 4);
            P.Line(O + 3, 4, O - 1, 8);
        }
        TLinePen P(DC, Shadow);
        P.Line(O, 1, O + 2, 3);
        P.To(O + 2, 4);
        P.To(O - 1, 7);
        return;
    }
    const int X0 = ABar.ClientRect.Width() - 8;
    {
        TLinePen P(DC, Shadow);
        P.Line(X0, O, X0 + 4, O + 4);
        P.Line(X0 + 4, O + 1, X0 + 6, O - 1);
    }
    TLinePen P(DC, Highlight);
    P.Line(X0 + 1, O, X0 + 3, O + 2);
    P.To(X0 + 4, O + 2);
    P.To(X0 + 7, O - 1);
}

void S::DrawMarkBackground(const Bar& ABar, HDC DC, HBRUSH Brush, const TRect& R) const {
    // The mark's background is the plain bar fill, with no edge.
    FillBarWindowBackground(ABar, DC, R, Brush);
}

void S::DrawEtchedLine(HDC DC, const TRect& R) const {
    // The highlight copy goes one pixel down and right first; the shadow is then drawn in R over
    // it, so only the offset edges show light.
    TRect Lower = R;
    pg::OffsetRect(Lower, 1, 1);
    pg::FillRect(DC, &Lower, SysBrushValue(pg::COLOR_BTNHIGHLIGHT));
    pg::FillRect(DC, &R, SysBrushValue(pg::COLOR_BTNSHADOW));
}

void dxBarDrawClassicMenuButton(const TdxBarItemControlPainter& Painter,
                                const TdxBarItemControlState& AItem, pg::HDC DC, const pg::TRect& R,
                                const TdxBarItemStates& St) {
    // Lays out a square glyph cell as tall as the row, a one-pixel gap column, and a text area
    // indented two more pixels. The gap and the text share the hot brush only when the entry is
    // selected, enabled and not down. Example: a row from 0 to 100 across and 0 to 20 down gives
    // the cell 0 to 20, the gap 20 to 21, and text from 23.
    pg::TRect Text = R;
    const pg::TRect Cell{R.Left, R.Top, R.Left + R.Height(), R.Bottom};
    const bool Enabled = St.Enabled && ItemEnabled(AItem);
    Painter.DrawGlyph(AItem, Cell, St, nullptr, false);
    const bool Hot = St.Selected && Enabled && !St.Down;
    const pg::HBRUSH Brush =
        Hot && AItem.Parent ? Painter.GetHotBrush(*AItem.Parent) : ParentBkBrush(AItem);
    const bool Opaque = St.Selected || AItem.NonRecent;
    Text.Left = Cell.Right + 1;
    Painter.DrawBackground(AItem, DC, {Cell.Right, R.Top, Text.Left, R.Bottom}, Brush, Opaque);
    Painter.DrawBackground(AItem, DC, Text, Brush, Opaque);
    Text.Left += 2;
    const std::string Caption = ItemCaption(AItem);
    // The caption takes the highlight's text colour only on the highlight: a selected checked
    // entry keeps the background, where that colour (white on a white desktop) cannot be read,
    // and a disabled one stays embossed on the menu's colour like any disabled entry.
    Painter.DrawCaption(AItem, DC, Text, Caption, Hot, Enabled, Hot, true, false, 0);
}

void S::DrawMenuButton(const Item& AItem, HDC DC, const TRect& R, const States& St) const {
    dxBarDrawClassicMenuButton(*this, AItem, DC, R, St);
}

void S::DrawControlBorder(const Item&, HDC DC, TRect& R) const {
    // A sunken outer edge, then R shrinks by one so the caller fills inside it.
    Edge(DC, R, pg::BDR_SUNKENOUTER);
    pg::InflateRect(R, -1, -1);
}

void S::DrawEditButtonFrame(const Item& AItem, HDC DC, TRect& R, const States& St) const {
    // A selected button gets a raised edge, or a sunken one when pressed; an idle one gets a frame
    // in the parent background. Both are filled inside with the parent background.
    const HBRUSH Brush = ParentBkBrush(AItem);
    if (St.Selected)
        Edge(DC, R, St.Pressed ? pg::BDR_SUNKENOUTER : pg::BDR_RAISEDINNER);
    else
        pg::FrameRect(DC, &R, Brush);
    // The caller goes on inside the frame (an ellipsis button sizes its dots there).
    pg::InflateRect(R, -1, -1);
    pg::FillRect(DC, &R, Brush);
}

pg::HBRUSH S::GetGlyphCellBrush(const Item& AItem, const States& St) const {
    // An enabled down cell takes the down brush when also selected and the checked brush
    // otherwise. A plainly selected menu row takes the hot brush. Everything else, including a
    // parentless item, takes the parent background.
    const bool Enabled = St.Enabled && ItemEnabled(AItem);
    if (AItem.Parent != nullptr) {
        if (St.Down && Enabled)
            return St.Selected ? GetDownBrush(*AItem.Parent) : GetCheckedBrush(*AItem.Parent);
        if (St.PaintType == ptMenu && St.Selected && St.PlainMenuSelection && !St.Down)
            return GetHotBrush(*AItem.Parent);
    }
    return ParentBkBrush(AItem);
}

int S::GetDownGlyphOffset(const Item&) const {
    return 1;
}
int S::GetPressedGlyphOffset(const Item&, bool) const {
    return 1;
}
bool S::ShowsCaptionBesideGlyph() const {
    return true;
}
int S::GetDragGripOffset() const {
    return 2;
}
int S::GetDragGripAreaSize() const {
    // The offset, two grip bars and one spare pixel. Example: offset 2 and a bar size of 3 give 2
    // + 6 + 1 = 9.
    return GetDragGripOffset() + 2 * GetDragGripBarSize() + 1;
}
int S::GetMenuSeparatorIndent() const {
    return 2;
}

void S::DrawCloseButton(const Bar& ABar, HDC DC, const TRect& R, int State) const {
    // The system's own caption close button inside a one-pixel ring of the caption's colour,
    // pushed while held.
    const pg::HBRUSH Caption = pg::CreateSolidBrush(pg::ColorToRGB(GetCaptionColor(ABar.Active)));
    pg::FrameRect(DC, &R, Caption);
    pg::DeleteObject(Caption);
    TRect Button = R;
    pg::InflateRect(Button, -1, -1);
    // State 2 draws the button pushed; any other state draws it normally.
    pg::DrawFrameControl(DC, &Button, pg::DFC_CAPTION,
                         pg::DFCS_CAPTIONCLOSE |
                             (State == 2 ? pg::UINT{pg::DFCS_PUSHED} : pg::UINT{0}));
}

int S::GripBarCount() const {
    return 2;
}
int S::GripBarNarrowing() const {
    return 0;
}

void S::DrawBarBorder(const Bar& ABar, HDC DC, const TRect& R) const {
    // A raised edge goes round the bar. A dockable bar also gets GripBarCount grip bars, starting
    // at the drag-grip offset inside the edge. Each bar is the grip bar size minus
    // GripBarNarrowing thick, but bars are stepped by the full bar size. Example for Standard,
    // horizontal, Inner.Left 2, offset 2, bar size 3: grips at x 4 to 7 and 7 to 10.
    TRect Inner = R;
    Edge(DC, Inner, pg::EDGE_RAISED);
    pg::InflateRect(Inner, -2, -2);
    if (!ABar.Bar.CanDock) return;
    const bool Vertical = dxBarIsDockedVertically(ABar);
    const int Offset = GetDragGripOffset();
    const int Size = GetDragGripBarSize() - GripBarNarrowing();
    TRect Grip =
        Vertical ? TRect{Inner.Left, Inner.Top + Offset, Inner.Right, Inner.Top + Offset + Size}
                 : TRect{Inner.Left + Offset, Inner.Top, Inner.Left + Offset + Size, Inner.Bottom};
    for (int I = 0; I < GripBarCount(); ++I) {
        Edge(DC, Grip, pg::BDR_RAISEDINNER);
        // The corner the edge leaves in shadow at the grip's far end belongs to the highlight.
        if (Vertical)
            pg::SetPixel(DC, Grip.Right - 1, Grip.Top, pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
        else
            pg::SetPixel(DC, Grip.Left, Grip.Bottom - 1, pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
        TRect Face = Grip;
        pg::InflateRect(Face, -1, -1);
        pg::FillRect(DC, &Face, SysBrushValue(pg::COLOR_BTNFACE));
        // Each grip is excluded from the clip after it is drawn, so later painting on this DC
        // leaves it alone; the exclusion is not undone here.
        pg::ExcludeClipRect(DC, Grip.Left, Grip.Top, Grip.Right, Grip.Bottom);
        if (Vertical)
            pg::OffsetRect(Grip, 0, GetDragGripBarSize());
        else
            pg::OffsetRect(Grip, GetDragGripBarSize(), 0);
    }
}

void S::DrawFloatingBarBorder(const Bar&, HDC DC, const TRect& R, HBRUSH) const {
    // A raised edge, then two rings of button face inside it; the brush argument is unused.
    TRect Inner = R;
    Edge(DC, Inner, pg::EDGE_RAISED);
    pg::InflateRect(Inner, -2, -2);
    pg::FrameRect(DC, &Inner, SysBrushValue(pg::COLOR_BTNFACE));
    pg::InflateRect(Inner, -1, -1);
    pg::FrameRect(DC, &Inner, SysBrushValue(pg::COLOR_BTNFACE));
}

void S::DrawMDIButton(const Bar& ABar, int Kind, HDC DC, const TRect& R, int State) const {
    static constexpr pg::UINT KindStates[] = {pg::DFCS_CAPTIONMIN, pg::DFCS_CAPTIONRESTORE,
                                              pg::DFCS_CAPTIONCLOSE};
    // Kind indexes the table: 0 minimise, 1 restore, 2 close; any other kind draws nothing. State
    // 3 marks the button inactive and 2 pushed.
    if (Kind < 0 || Kind > 2) return;
    pg::UINT Flags = KindStates[Kind];
    if (State == 3)
        Flags |= pg::DFCS_INACTIVE;
    else if (State == 2)
        Flags |= pg::DFCS_PUSHED;
    TRect Button = R;
    // The flat close button is used only for the close kind on a main menu whose MDI child has a
    // system menu. It also requires that not all MDI buttons are shown and that the manager asks
    // for a flat close button.
    const bool FlatClose = Kind == 2 && ABar.Bar.IsMainMenu && ABar.MDIChildHasSystemMenu &&
                           !ABar.ShowsAllMDIButtons && ABar.Manager != nullptr &&
                           ABar.Manager->FlatCloseButton();
    if (!FlatClose) {
        pg::DrawFrameControl(DC, &Button, pg::DFC_CAPTION, Flags);
        return;
    }
    // The flat button keeps its one-pixel rim for the edge drawn round it.
    TdxClipRgnSave Saved = SaveClipRgn(DC);
    pg::IntersectClipRect(DC, R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    pg::DrawFrameControl(DC, &Button, pg::DFC_CAPTION, Flags | pg::DFCS_FLAT);
    RestoreClipRgn(DC, Saved);
    // After the clip is restored, the edge is drawn over the rim: sunken when pushed, raised
    // otherwise.
    Edge(DC, R, State == 2 ? pg::BDR_SUNKENOUTER : pg::BDR_RAISEDINNER);
}

int S::GetFloatingCaptionIndent() const {
    return 4;
}

pg::TRect S::CalcMarkRect(const Bar& ABar) const {
    // Floating: 13 wide at the mark window's left. Side-docked: 9 by 11 at the client's bottom
    // right. Otherwise: 11 by 9 at the top right. Example: a 200 by 24 client docked at the top
    // gives {189, 0, 200, 9}.
    const int W = ABar.ClientRect.Width();
    const int H = ABar.ClientRect.Height();
    switch (ABar.DockingStyle) {
    case dsNone:
        return {ABar.MarkWindowRect.Left, ABar.MarkWindowRect.Top, ABar.MarkWindowRect.Left + 13,
                ABar.MarkWindowRect.Bottom};
    case dsLeft:
    case dsRight:
        return {W - 9, H - 11, W, H};
    default:
        return {W - 11, 0, W, 9};
    }
}

int S::GetFloatingTopMargin() const {
    return 2;
}
int S::GetFloatingBottomMargin() const {
    return 1;
}
bool S::HasNCHitTestBorder() const {
    return true;
}
bool S::HasSystemBorder() const {
    return true;
}

void S::DrawDropDownButton(const Item& AItem, HDC DC, const TRect& R, const States& St,
                           bool InMenu) const {
    const bool Enabled = St.Enabled && ItemEnabled(AItem);
    // Standard's IsGlyphBackgroundTransparent always returns true, so here the background is never
    // opaque unless a derived painter overrides that.
    DrawBackground(AItem, DC, R, ParentBkBrush(AItem),
                   (St.Selected || St.Pressed || AItem.NonRecent) &&
                       !IsGlyphBackgroundTransparent(AItem, R));
    // An edge is drawn when pressed (sunken) or in a menu (raised unless pressed).
    if (St.Pressed || InMenu) Edge(DC, R, St.Pressed ? pg::BDR_SUNKENOUTER : pg::BDR_RAISEDINNER);
    // The arrow stands on the part's own face, never on the highlight: it keeps the button's
    // text colour when selected.
    TRect Arrow = R;
    if (InMenu) {
        if (St.Pressed) pg::OffsetRect(Arrow, 1, 1);
        // The menu arrow size comes from the parent bar, or 4 without one.
        DrawItemArrow(DC, Arrow, AItem.Parent ? AItem.Parent->ArrowSize : 4, false, Enabled, false,
                      false);
        return;
    }
    // A narrow arrow part has no pixel to spare for the pressed shift.
    if (St.Pressed && R.Width() > 9) pg::OffsetRect(Arrow, 1, 1);
    DrawItemArrowInRect(DC, Arrow, true, Enabled, false, false);
}

void S::OffsetPressedCaption(const Item& AItem, bool Pressed, TRect& R) const {
    // Two independent shifts: a pressed drop-down part moves the caption one pixel and Pressed
    // another, so both together move it two.
    if (AItem.DropDownPartPressed) pg::OffsetRect(R, 1, 1);
    if (Pressed) pg::OffsetRect(R, 1, 1);
}

void S::OffsetPressedRect(const Item&, bool Pressed, TRect& R) const {
    if (Pressed) pg::OffsetRect(R, 1, 1);
}

void S::DrawComboButton(const Item& AItem, HDC DC, bool Selected, const TRect& R,
                        const States& St) const {
    const bool Enabled = St.Enabled && ItemEnabled(AItem);
    // The button takes the rightmost ComboButtonWidth (11 without a parent), and its rectangle is
    // written back to AItem.ComboButtonRect.
    const int Width = AItem.Parent ? AItem.Parent->ComboButtonWidth : 11;
    TRect Button{R.Right - Width, R.Top, R.Right, R.Bottom};
    AItem.ComboButtonRect = Button;
    int ArrowColor = pg::COLOR_BTNTEXT;
    HBRUSH Brush{};
    GetComboButtonColors(AItem, St, ArrowColor, Brush);
    HBRUSH Fill = Brush;
    // Selected and enabled: a raised edge, sunken while dropped down, filled with the parent
    // background instead of the combo brush.
    if (Selected && Enabled) {
        Edge(DC, Button, St.DroppedDown ? pg::BDR_SUNKENOUTER : pg::BDR_RAISEDINNER);
        Fill = ParentBkBrush(AItem);
    } else {
        pg::FrameRect(DC, &Button,
                      Enabled ? SysBrushValue(pg::COLOR_BTNHIGHLIGHT) : ParentBkBrush(AItem));
    }
    TRect Inside = Button;
    pg::InflateRect(Inside, -1, -1);
    pg::FillRect(DC, &Inside, Fill);
    if (St.DroppedDown) pg::OffsetRect(Inside, 1, 1);
    // The arrow is half the button's width rounded up to an odd number, so its apex at Width/2 is
    // centred between the ends; it is ArrowWidth/2 + 1 tall. Example: a 12-wide button has an
    // inside 10 wide; the arrow is 7 wide, starts 1 in, and is 4 tall.
    int ArrowWidth = Button.Width() / 2;
    if (ArrowWidth % 2 == 0) ++ArrowWidth;
    const int Left = Inside.Left + (Inside.Width() - ArrowWidth) / 2;
    const int Top = Inside.Top + (Inside.Height() - (ArrowWidth / 2 + 1)) / 2;
    if (Enabled) {
        DrawDropDownArrow(DC, ArrowColor, ArrowWidth, Top, Left);
    } else {
        DrawDropDownArrow(DC, pg::COLOR_BTNHIGHLIGHT, ArrowWidth, Top + 1, Left + 1);
        DrawDropDownArrow(DC, pg::COLOR_BTNSHADOW, ArrowWidth, Top, Left);
    }
}

int S::GetDropDownListBorder() const {
    return 2;
}

void S::DrawDropDownListBorder(const TdxBarManager*, HDC DC, const TRect& R) const {
    Edge(DC, R, pg::EDGE_RAISED);
}

void S::DrawNonRecentBand(const Bar& AMenu, HDC DC, int ItemIndex, const TRect& R) const {
    const auto& Entries = AMenu.VisibleEntries;
    // Out-of-range indexes and null entries draw nothing.
    if (ItemIndex < 0 || ItemIndex >= static_cast<int>(Entries.size())) return;
    const TdxBarItemControlState* Entry = Entries[static_cast<std::size_t>(ItemIndex)];
    if (Entry == nullptr) return;
    auto Fill = [DC](const TRect& Line, HBRUSH Brush) { pg::FillRect(DC, &Line, Brush); };
    // A group start gets a line one pixel above the row: shadow for a non-recent entry, highlight
    // otherwise.
    if (Entry->Link != nullptr && Entry->Link->BeginGroup())
        Fill({R.Left, R.Top - 1, R.Right, R.Top},
             SysBrushValue(Entry->NonRecent ? pg::COLOR_BTNSHADOW : pg::COLOR_BTNHIGHLIGHT));
    if (!Entry->NonRecent) return;
    const TdxBarItemControlState* Above =
        ItemIndex > 0 ? Entries[static_cast<std::size_t>(ItemIndex - 1)] : nullptr;
    // The first non-recent row of a run gets a top highlight line unless the menu is detachable.
    // Every non-recent row gets left and right edges in the menu background. The menu's last entry
    // also gets a bottom line whose left pixel is highlight.
    const bool FirstOfRun = Above == nullptr || !Above->NonRecent;
    if (FirstOfRun && !AMenu.Detachable)
        Fill({R.Left, R.Top, R.Right, R.Top + 1}, SysBrushValue(pg::COLOR_BTNHIGHLIGHT));
    Fill({R.Left, R.Top, R.Left + 1, R.Bottom}, AMenu.BkBrush);
    Fill({R.Right - 1, R.Top, R.Right, R.Bottom}, AMenu.BkBrush);
    if (ItemIndex == static_cast<int>(Entries.size()) - 1) {
        Fill({R.Left, R.Bottom - 1, R.Right, R.Bottom}, AMenu.BkBrush);
        pg::SetPixel(DC, R.Left, R.Bottom - 1, pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
    }
}

bool S::HasSubMenuSideBar() const {
    return true;
}

int S::GetSubMenuSeparatorHeight(const Bar& AMenu) const {
    // One pixel taller than the base painter's separator.
    return TdxBarItemControlPainter::GetSubMenuSeparatorHeight(AMenu) + 1;
}

void S::SetEditMargins(HWND Edit) const {
    constexpr pc::UINT EM_SETMARGINS = 0xD3;
    constexpr pc::WPARAM EC_LEFTMARGIN_RIGHTMARGIN = 3;
    // The LPARAM packs the left margin in its low word and the right margin in its high word, here
    // 2 pixels each.
    pc::SendMessage(Edit, EM_SETMARGINS, EC_LEFTMARGIN_RIGHTMARGIN,
                    static_cast<pc::LPARAM>(2 | (2 << 16)));
}

// --- Enhanced ---

const TdxBarItemControlEnhancedPainter& E::Instance() {
    static const TdxBarItemControlEnhancedPainter instance;
    return instance;
}

const pc::TClass& E::ClassType() const {
    return TdxBarItemControlEnhancedPainterClassRef();
}

void E::DrawMarkChevron(const Bar& ABar, HDC DC, int O, const TRect& R) const {
    // A double stroke in button-text colour, the second one pixel further along. On a horizontal
    // bar it is a right-pointing shape that starts one row higher when IsSmallMark says the mark
    // is small. On a vertical bar it points down, 8 pixels in from the client's right edge.
    TLinePen P(DC, pg::GetSysColor(pg::COLOR_BTNTEXT));
    if (!dxBarIsDockedVertically(ABar)) {
        const int Y0 = IsSmallMark(ABar, R) ? 3 : 4;
        P.Line(O, Y0, O + 2, Y0 + 2);
        P.To(O - 1, Y0 + 5);
        P.Line(O + 1, Y0, O + 3, Y0 + 2);
        P.To(O, Y0 + 5);
        return;
    }
    const int X0 = ABar.ClientRect.Width() - 8;
    P.Line(X0, O, X0 + 2, O + 2);
    P.To(X0 + 5, O - 1);
    P.Line(X0, O + 1, X0 + 2, O + 3);
    P.To(X0 + 5, O);
}

void E::DrawMarkBackground(const Bar& ABar, HDC DC, HBRUSH Brush, const TRect& R) const {
    // MarkState 1 draws a raised edge, 2 a sunken one, and anything else a frame in Brush; the
    // inside is bar fill either way.
    switch (ABar.MarkState) {
    case 1:
        Edge(DC, R, pg::BDR_RAISEDINNER);
        break;
    case 2:
        Edge(DC, R, pg::BDR_SUNKENOUTER);
        break;
    default:
        pg::FrameRect(DC, &R, Brush);
        break;
    }
    TRect Inside = R;
    pg::InflateRect(Inside, -1, -1);
    FillBarWindowBackground(ABar, DC, Inside, Brush);
}

void E::DrawMarkGlyphs(const Bar& ABar, HDC DC, const TRect& R) const {
    // The colour comes from the manager's current painter when there is a manager, otherwise from
    // this painter; GetMarkGlyphColor yields a system colour index.
    const TdxBarItemControlPainter& Own = ABar.Manager ? ABar.Manager->Painter() : *this;
    const pg::COLORREF Color = pg::GetSysColor(Own.GetMarkGlyphColor(ABar));
    const pg::HPEN Pen = pg::CreatePen(pg::PS_SOLID, 1, Color);
    const pg::HBRUSH Brush = pg::CreateSolidBrush(Color);
    const pg::HGDIOBJ OldPen = pg::SelectObject(DC, Pen);
    const pg::HGDIOBJ OldBrush = pg::SelectObject(DC, Brush);
    // Horizontal: a downward triangle 5 wide near the mark's bottom left, one row lower for a
    // small mark. Vertical: a left-pointing triangle near its top.
    if (!dxBarIsDockedVertically(ABar)) {
        const int X = R.Left + 3;
        const int Y = R.Bottom - 7 + (IsSmallMark(ABar, R) ? 1 : 0);
        const pg::TPoint Corners[] = {{X, Y}, {X + 4, Y}, {X + 2, Y + 2}};
        pg::Polygon(DC, Corners, 3);
    } else {
        const int X = R.Left + 5;
        const int Y = R.Top + 3;
        const pg::TPoint Corners[] = {{X, Y}, {X, Y + 4}, {X - 2, Y + 2}};
        pg::Polygon(DC, Corners, 3);
    }
    pg::SelectObject(DC, OldBrush);
    pg::SelectObject(DC, OldPen);
    pg::DeleteObject(Brush);
    pg::DeleteObject(Pen);
    // Standard's mark glyphs follow, after the pen and brush have been released.
    TdxBarItemControlStandardPainter::DrawMarkGlyphs(ABar, DC, R);
}

int E::GetDragGripOffset() const {
    return 1;
}
int E::GetMenuSeparatorIndent() const {
    return 12;
}
bool E::HasHotMark() const {
    return true;
}

pg::TRect E::CalcMarkRect(const Bar& ABar) const {
    // Side-docked: the full client width, 11 tall at the bottom. Otherwise: the full height, 11
    // wide at the right. Floating: Standard's rectangle.
    const int W = ABar.ClientRect.Width();
    const int H = ABar.ClientRect.Height();
    switch (ABar.DockingStyle) {
    case dsNone:
        return TdxBarItemControlStandardPainter::CalcMarkRect(ABar);
    case dsLeft:
    case dsRight:
        return {0, H - 11, W, H};
    default:
        return {W - 11, 0, W, H};
    }
}

int E::GripBarCount() const {
    // One grip bar, drawn one pixel thinner than the grip bar size.
    return 1;
}
int E::GripBarNarrowing() const {
    return 1;
}

} // namespace toolkit::bars
