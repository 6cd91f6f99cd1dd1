/*
 * Paints bar items and bar windows in the flat look by overriding the drawing hooks and metrics of
 * TdxBarItemControlPainter (Base), often adding to or calling the base body. Most brushes come
 * from the manager's flat brush set (border, light, down, down-selected, selected). When there is
 * no manager, they fall back to the button-face system brush. Many methods draw a one-pixel frame,
 * shrink the rectangle by one and fill inside; those taking a TRect& hand the shrunk rectangle
 * back so the caller draws content within the frame. Every selection outline goes through
 * FrameSelectedRect, which switches colour under high-contrast black schemes, and one shared
 * painter comes from Instance().
 */
#include "toolkit/bars/painters/dx_bar_painter_flat.h"

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_painter_classes.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/painters/dx_bar_drawing.h"
#include "toolkit/bars/painters/dx_bar_painter_standard.h"
#include "toolkit/bars/painters/dx_bar_painter_support.h"

#include "toolkit/base/office11.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/frame_controls.h"
#include "platform/gdi/region_handles.h"
#include "platform/gdi/text_out.h"
#include "platform/win/window.h"

#include <algorithm>

#include <climits>

namespace toolkit::bars {

namespace pg = platform::gdi;
namespace pc = platform::core;
namespace tb = toolkit::base;

using F = TdxBarItemControlFlatPainter;
using Base = TdxBarItemControlPainter;

namespace {

// Messages to an item's inner edit window: its formatting rectangle (set without a repaint),
// and a command carrying a text-change notification.
constexpr pc::UINT EM_SETRECTNP = 180;
constexpr pc::UINT WM_COMMAND = 273;
constexpr unsigned EN_CHANGE = 768;

// Indexes passed to the manager's FlatBrush, numbered 0 (fbBorder) to 4 (fbSelected) by enum
// order.
enum FlatBrushIndex : int { fbBorder, fbLight, fbDown, fbDownSelected, fbSelected };

// Manager may be null; then every index yields the same button-face system brush, so callers on a
// bar without a manager still get a usable brush.
pg::HBRUSH ManagerFlatBrush(const TdxBarManager* Manager, int Index) {
    return Manager ? Manager->FlatBrush(Index) : pg::GetSysColorBrush(pg::COLOR_BTNFACE);
}

// An item with no parent bar gets the button-face brush instead of the bar's background.
pg::HBRUSH BkBrushOf(const TdxBarItemControlState& AItem) {
    return AItem.Parent ? AItem.Parent->BkBrush : SysBrushValue(pg::COLOR_BTNFACE);
}

void Fill(pg::HDC DC, const pg::TRect& R, pg::HBRUSH Brush) {
    pg::FillRect(DC, &R, Brush);
}

void Frame(pg::HDC DC, const pg::TRect& R, pg::HBRUSH Brush) {
    pg::FrameRect(DC, &R, Brush);
}

// Only top and bottom docks count; left, right and floating bars take the vertical branch of
// callers such as the drag grip.
bool IsHorizontal(const TdxBarControlState& ABar) {
    return ABar.DockingStyle == dsTop || ABar.DockingStyle == dsBottom;
}

bool InMenuWindow(const TdxBarItemControlState& AItem) {
    return AItem.Parent != nullptr && AItem.Parent->Kind == bckSubMenu;
}

// Saves the clip region on construction and puts it back (or none) when it goes.
class TClipSaver {
public:
    // GetClipRgn reports 1 when the DC has a clip region and 0 when it has none, so FHadRegion
    // records whether there is anything to put back.
    explicit TClipSaver(pg::HDC DC) : FDC(DC), FRegion(pg::CreateRectRgn(0, 0, 0, 0)) {
        FHadRegion = pg::GetClipRgn(DC, FRegion) == 1;
    }
    // Selecting a null region clears any clipping added meanwhile, such as ExcludeClipRect.
    // SelectClipRgn keeps a copy, so the saved region is deleted afterwards.
    ~TClipSaver() {
        pg::SelectClipRgn(FDC, FHadRegion ? FRegion : pg::HRGN{});
        pg::DeleteObject(FRegion);
    }
    // Copying would let two savers delete the same region.
    TClipSaver(const TClipSaver&) = delete;
    TClipSaver& operator=(const TClipSaver&) = delete;

private:
    pg::HDC FDC;
    pg::HRGN FRegion;
    bool FHadRegion = false;
};

} // namespace

// A function-local static: one painter, built on the first call and shared by all callers.
const TdxBarItemControlFlatPainter& TdxBarItemControlFlatPainter::Instance() {
    static const TdxBarItemControlFlatPainter instance;
    return instance;
}

const pc::TClass& F::ClassType() const {
    return TdxBarItemControlFlatPainterClassRef();
}

// --- Glyph, check mark, mark ---

void F::DrawGlyphFrame(const Item& AItem, HDC DC, const States& S, const TRect& Cell,
                       bool DrawBackground, HBRUSH Brush) const {
    // Down items, and selected items outside menus, get the selection outline. A down button that
    // opens a menu is framed so that it joins that menu. In the else branch S.Down is false, so
    // the flag passed to DrawBackgroundFrame is true only for a selected menu item, a pressed item
    // or a non-recent one.
    if (S.Down || (S.Selected && S.PaintType != ptMenu)) {
        if (S.Down && S.OpensMenu && AItem.Parent != nullptr)
            DrawOpenMenuButtonFrame(*AItem.Parent, DC, AItem.OpenMenu, &AItem, Cell);
        else
            FrameSelectedRect(DC, Cell);
    } else if (DrawBackground) {
        DrawBackgroundFrame(AItem, DC, Cell, Brush,
                            S.Down || S.Selected || S.Pressed || AItem.NonRecent);
    }
}

void F::DrawCheckMark(const Item&, HDC DC, int Left, int Top, int Scale, bool Enabled) const {
    // High-contrast white and black-with-coloured-text schemes draw a white mark; other schemes
    // draw black, and disabled marks use the shadow colour whatever the scheme.
    const bool White = tb::IsHighContrastWhite() || tb::IsHighContrastBlackColoredText();
    const pg::COLORREF Color = !Enabled ? pg::GetSysColor(pg::COLOR_BTNSHADOW)
                               : White  ? pg::RGB(255, 255, 255)
                                        : pg::RGB(0, 0, 0);
    const pg::HPEN Pen = pg::CreatePen(pg::PS_SOLID, 1, Color);
    const pg::HGDIOBJ Old = pg::SelectObject(DC, Pen);
    // A disabled mark lies one pixel lower.
    const int First = Enabled ? 0 : 1;
    // Draws 2*Scale copies of a three-point tick, each one pixel lower, to thicken it. With Scale
    // 1 at (0,0), enabled, the first stroke runs (1,2) to (3,4) to (8,-1) and the second runs one
    // row lower.
    for (int K = First; K < First + 2 * Scale; ++K) {
        const int Y = Top + K;
        const pg::TPoint Points[] = {{Left + Scale, Y + 2 * Scale},
                                     {Left + 3 * Scale, Y + 4 * Scale},
                                     {Left + 8 * Scale, Y - Scale}};
        pg::Polyline(DC, Points, 3);
    }
    // The old pen goes back before the new one is deleted, because a pen still selected into the
    // DC must not be deleted.
    pg::SelectObject(DC, Old);
    pg::DeleteObject(Pen);
}

// The active flag is ignored: floating captions always use the inactive-caption colour.
pg::TColor F::GetCaptionColor(bool) const {
    return pg::clInactiveCaption;
}

pg::TColor F::GetMarkArrowColor(const Bar& ABar, int MarkState) const {
    // Any non-zero mark state draws its arrows in button text; state 0 keeps the base colour.
    return MarkState != 0 ? pg::clBtnText : Base::GetMarkArrowColor(ABar, MarkState);
}

void F::DrawMarkBackground(const Bar& ABar, HDC DC, HBRUSH Brush, const TRect& R) const {
    // State 2 is drawn like an open edit button; state 1 gets the selection outline with a hot
    // fill; any other state gets a frame in Brush with the bar window's background inside.
    switch (ABar.MarkState) {
    case 2:
        DrawEditButtonBackground(ABar, DC, nullptr, R);
        break;
    case 1:
        FrameSelectedRect(DC, R);
        Fill(DC, Shrunk(R, 1), GetHotBrush(ABar));
        break;
    default:
        Frame(DC, R, Brush);
        FillBarWindowBackground(ABar, DC, Shrunk(R, 1), ABar.BkBrush);
        break;
    }
}

void F::DrawMarkGlyphs(const Bar& ABar, HDC DC, const TRect& R) const {
    // Run as the Enhanced painter, whose body asks the bar window's own painter for the colour.
    const TRect Mark = R;
    dxBarPainter(TdxBarItemControlEnhancedPainterClassRef()).DrawMarkGlyphs(ABar, DC, Mark);
}

// Moves the text 2 px right and ends the caption area at the mark window's left edge, so the text
// stops before the mark.
void F::GetFloatingCaptionTextLeft(const Bar& ABar, int& TextLeft, TRect& R) const {
    TextLeft += 2;
    R.Right = ABar.MarkWindowRect.Left;
}

int F::GetMarkGlyphColor(const Bar& ABar) const {
    // In high-contrast white the glyph on a state-1 mark is drawn in button face instead of the
    // base colour.
    if (tb::IsHighContrastWhite() && ABar.MarkState == 1) return pg::COLOR_BTNFACE;
    return Base::GetMarkGlyphColor(ABar);
}

// Grows the text rectangle by 2 px on the right and bottom only.
void F::AdjustEditTextRect(TRect& R) const {
    R.Right += 2;
    R.Bottom += 2;
}

void F::DrawGlyphImage(const Item& AItem, HDC DC, const TRect& R, const States& S,
                       const TdxBarGlyphSource& Source, bool Framed) const {
    // A framed glyph keeps its one-pixel frame line, so it is drawn one pixel in.
    const TRect Cell = Framed ? Shrunk(R, 1) : R;
    const bool Bitmapped = AItem.Parent != nullptr && AItem.Parent->BackgroundBitmap != nullptr &&
                           !AItem.Parent->BackgroundBitmap->Empty();
    const bool Checked = S.Down || AItem.Checked;
    // The cell background is painted only when the parent bar has a non-empty background bitmap
    // and the item is recent. In that branch NonRecent is false, so the last flag reduces to
    // selected, pressed or checked.
    if (!AItem.NonRecent && Bitmapped)
        DrawBackground(AItem, DC, Cell, GetGlyphCellBrush(AItem, S),
                       S.Selected || S.Pressed || Checked || AItem.NonRecent);
    const TdxBarGlyphParams G = GlyphParams(AItem, Cell, S, Source, Bitmapped && !AItem.NonRecent);
    DrawBarItemGlyph(DC, G);
}

void F::DrawMenuButton(const Item& AItem, HDC DC, const TRect& R, const States& S) const {
    const HBRUSH Bk = BkBrushOf(AItem);
    const int H = R.Bottom - R.Top;
    if (S.Selected) {
        FrameSelectedRect(DC, R);
    } else {
        // The ring in six strips, so that a menu's glyph band runs on under the square's part.
        const int X = std::min(R.Left + H, R.Right);
        for (const TRect& Strip :
             {TRect{R.Left, R.Top, X, R.Top + 1}, TRect{R.Left, R.Bottom - 1, X, R.Bottom},
              TRect{R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1},
              TRect{X, R.Top, R.Right, R.Top + 1}, TRect{X, R.Bottom - 1, R.Right, R.Bottom},
              TRect{R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}})
            if (!IsEmpty(Strip)) DrawBackground(AItem, DC, Strip, Bk, false);
    }
    // The glyph square's side equals the inner height; a 20-pixel row gives A = {1,1,99,19} and a
    // square of {1,1,19,19}.
    const TRect A = Shrunk(R, 1);
    const int Side = A.Bottom - A.Top;
    const TRect Square{A.Left, A.Top, A.Left + Side, A.Bottom};
    // A copy, so a placeholder's glyph is greyed while the caption still uses the item's own
    // enabled state.
    States Glyph = S;
    Glyph.Enabled = S.Enabled && !AItem.Placeholder;
    // A selected row is selected across its glyph cell too.
    Glyph.PlainMenuSelection = S.Selected && !S.Down;
    DrawGlyph(AItem, Square, Glyph, &Square);
    const TRect Rest{Square.Right, A.Top, A.Right, A.Bottom};
    // Right of the glyph square, a selected row gets the hot brush, drawn as selected; otherwise
    // the bar's background is used.
    if (!IsEmpty(Rest)) {
        if (S.Selected && AItem.Parent != nullptr)
            DrawBackground(AItem, DC, Rest, GetHotBrush(*AItem.Parent), true);
        else
            DrawBackground(AItem, DC, Rest, Bk, false);
    }
    // The caption starts 10 px past the square: 2 px of gap plus 8 px of indent, so x = 29 in the
    // example above.
    const TRect Text{Square.Right + 2 + 8, A.Top, A.Right, A.Bottom};
    DrawCaption(AItem, DC, Text, ItemCaption(AItem), S.Selected, S.Enabled,
                !tb::IsHighContrastWhite(), false, false, 0);
}

// --- Item backgrounds and borders ---

void F::DrawControlBorder(const Item&, HDC DC, TRect& R) const {
    // One shadow frame; R comes back shrunk by one so the caller draws inside it.
    Frame(DC, R, pg::GetSysColorBrush(pg::COLOR_BTNSHADOW));
    R = Shrunk(R, 1);
}

// Width nested frames, each one pixel further in. Width 0 leaves R unchanged, and the last
// argument is unused. Width 2 turns {0,0,10,10} into {2,2,8,8}.
void F::DrawBorder(HDC DC, TRect& R, int Width, int) const {
    for (int I = 0; I < Width; ++I) {
        Frame(DC, R, GetBorderBrush());
        R = Shrunk(R, 1);
    }
}

void F::DrawEditButtonFrame(const Item& AItem, HDC DC, TRect& R, const States& S) const {
    HBRUSH Face = BkBrushOf(AItem);
    // Selected, the frame is the selection outline and the face is the down brush while pressed,
    // else the hot brush. Unselected, the frame is drawn in the face brush so the edge blends into
    // the bar.
    if (S.Selected && AItem.Parent != nullptr) {
        FrameSelectedRect(DC, R);
        Face = S.Pressed ? GetDownBrush(*AItem.Parent) : GetHotBrush(*AItem.Parent);
    } else {
        Frame(DC, R, Face);
    }
    // The caller goes on inside the frame (an ellipsis button sizes its dots there).
    R = Shrunk(R, 1);
    Fill(DC, R, Face);
}

void F::GetComboColors(const Item& AItem, const States& S, TColor& TextColor, HBRUSH& Brush) const {
    TextColor = pg::clBtnText;
    Brush = BkBrushOf(AItem);
    // Unselected items, and items without a parent bar, keep button text on the bar background.
    if (!S.Selected || AItem.Parent == nullptr) return;
    // Dropped down, or any selection in high-contrast white, uses the down brush with highlight
    // text; other selections get the hot brush and keep button text.
    if (S.DroppedDown || tb::IsHighContrastWhite()) {
        Brush = GetDownBrush(*AItem.Parent);
        TextColor = pg::clHighlightText;
    } else {
        Brush = GetHotBrush(*AItem.Parent);
    }
}

// Without a parent bar there are no state brushes, so the cell uses the background fallback.
pg::HBRUSH F::GetGlyphCellBrush(const Item& AItem, const States& S) const {
    if (AItem.Parent == nullptr) return BkBrushOf(AItem);
    const Bar& ABar = *AItem.Parent;
    // Unselected: a down item takes the checked brush, and a menu cell that is not plainly
    // selected takes the light flat brush. Anything else gets the bar background.
    if (!S.Selected) {
        if (S.Down) return GetCheckedBrush(ABar);
        if (S.PaintType == ptMenu && !S.PlainMenuSelection)
            return ManagerFlatBrush(ABar.Manager, fbLight);
        return ABar.BkBrush;
    }
    // Selected: a hot item that is neither pressed nor down gets the hot brush. Pressed, or down
    // without an open menu, gets the down brush.
    if (!S.Pressed && !S.Down) return GetHotBrush(ABar);
    // A button whose menu is open has the light face of the menu it joins.
    if (S.OpensMenu && S.Down && ABar.Manager != nullptr) return GetLightBkBrush(*ABar.Manager);
    return GetDownBrush(ABar);
}

int F::ButtonLoweredBorder(const Item&) const {
    return 1;
}

// Constant answers that switch on flat-look behaviour.
bool F::IsHotTrackStyle() const {
    return true;
}
bool F::ShowsCaptionBesideGlyph() const {
    return true;
}

int F::GetSubMenuItemHeight(const Item& AItem) const {
    // Outside submenu windows this returns 0. Inside, the height is the manager's image size plus
    // 3, or 19 with no manager.
    if (!InMenuWindow(AItem)) return 0;
    const TdxBarManager* Manager = AItem.Manager();
    return (Manager ? Manager->ImageSize() : 16) + 3;
}

// --- Toolbar metrics ---

int F::GetDragGripOffset() const {
    return 1;
}
int F::GetDragGripAreaSize() const {
    // The grip area is the 1 px offset, plus the grip's stripes, plus 2 px of spacing.
    return GetDragGripOffset() + GetDragGripBarSize() + 2;
}
int F::GetButtonArrowWidth(const TdxBarManager& Manager) const {
    // Both arrow widths are one pixel narrower than the base widths.
    return Base::GetButtonArrowWidth(Manager) - 1;
}
int F::GetLargeButtonArrowWidth(const TdxBarManager& Manager) const {
    return Base::GetLargeButtonArrowWidth(Manager) - 1;
}
int F::GetMenuSeparatorIndent() const {
    return 8;
}

// --- Bar window backgrounds and brushes ---

bool F::IsFlatBarBorder() const {
    return true;
}
bool F::HasRaisedFloatingBorder(const Bar& ABar) const {
    // Only floating bars (dsNone) get the raised border.
    return ABar.DockingStyle == dsNone;
}
pg::HBRUSH F::GetBkBrush(const Bar& ABar) const {
    return ManagerFlatBrush(ABar.Manager, fbLight);
}
pg::HBRUSH F::GetToolbarBrush(const Bar& ABar) const {
    // Main menus and status bars keep the plain button face instead of the base toolbar brush.
    if (ABar.Bar.IsMainMenu || ABar.Bar.IsStatusBar) return pg::GetSysColorBrush(pg::COLOR_BTNFACE);
    return Base::GetToolbarBrush(ABar);
}
// Checked, down and hot faces map to the manager's fbDown, fbDownSelected and fbSelected brushes.
pg::HBRUSH F::GetCheckedBrush(const Bar& ABar) const {
    return ManagerFlatBrush(ABar.Manager, fbDown);
}
pg::HBRUSH F::GetDownBrush(const Bar& ABar) const {
    return ManagerFlatBrush(ABar.Manager, fbDownSelected);
}
pg::HBRUSH F::GetHotBrush(const Bar& ABar) const {
    return ManagerFlatBrush(ABar.Manager, fbSelected);
}

int F::GetEditVertPadding(const Bar&, HDC) const {
    return 7;
}
bool F::HasHotCloseButton() const {
    return true;
}
bool F::HasHotMark() const {
    return true;
}
int F::GetToolbarSeparatorOffset() const {
    // (5 - 1) / 2 = 2, so a 5-pixel separator has 2 px of background, the 1 px line, then 2 px of
    // background.
    return (GetToolbarSeparatorSize() - 1) / 2;
}
int F::GetToolbarSeparatorSize() const {
    return 5;
}
int F::SubMenuBeginGroupSize() const {
    return 5;
}

// --- Separators, borders, close button, mark ---

void F::DrawToolbarSeparator(const Bar& ABar, HDC DC, const TRect& R, bool Across,
                             HBRUSH Brush) const {
    const int D = GetToolbarSeparatorOffset();
    // Across draws a horizontal line. For R = {0,0,30,5}, rows 0..2 and 3..5 get the background
    // and the shadow line sits at row 2; otherwise the same split runs along x.
    if (Across) {
        FillBarWindowBackground(ABar, DC, {R.Left, R.Top, R.Right, R.Top + D}, Brush);
        FillBarWindowBackground(ABar, DC, {R.Left, R.Bottom - D, R.Right, R.Bottom}, Brush);
        Fill(DC, {R.Left, R.Top + D, R.Right, R.Top + D + 1}, SysBrushValue(pg::COLOR_BTNSHADOW));
    } else {
        FillBarWindowBackground(ABar, DC, {R.Left, R.Top, R.Left + D, R.Bottom}, Brush);
        FillBarWindowBackground(ABar, DC, {R.Right - D, R.Top, R.Right, R.Bottom}, Brush);
        Fill(DC, {R.Left + D, R.Top, R.Left + D + 1, R.Bottom}, SysBrushValue(pg::COLOR_BTNSHADOW));
    }
}

void F::DrawCloseButton(const Bar& ABar, HDC DC, const TRect& R, int State) const {
    DrawCloseButtonBackground(ABar, DC, R, State);
    // The cross box is inset 3 px at the sides and 4 px at top and bottom. Its width is made even
    // and its height set to width minus 1. For R = {0,0,16,16} this gives C = {3,4,13,13}.
    TRect C{R.Left + 3, R.Top + 4, R.Right - 3, R.Bottom - 4};
    if ((C.Right - C.Left) % 2 != 0) --C.Right;
    C.Bottom = C.Top + (C.Right - C.Left) - 1;
    const pg::HPEN Pen =
        pg::CreatePen(pg::PS_SOLID, 1, pg::ColorToRGB(GetMarkArrowColor(ABar, State)));
    const pg::HGDIOBJ Old = pg::SelectObject(DC, Pen);
    auto Line = [DC](int X1, int Y1, int X2, int Y2) {
        pg::MoveToEx(DC, X1, Y1, nullptr);
        pg::LineTo(DC, X2, Y2);
    };
    // Each diagonal is drawn twice, one pixel apart, for a two-pixel stroke. LineTo leaves out its
    // end point, which is why the end coordinates run one past the last pixel wanted.
    Line(C.Left, C.Top, C.Right - 1, C.Bottom);
    Line(C.Left + 1, C.Top, C.Right, C.Bottom);
    Line(C.Left, C.Bottom - 1, C.Right - 1, C.Top - 1);
    Line(C.Left + 1, C.Bottom - 1, C.Right, C.Top - 1);
    pg::SelectObject(DC, Old);
    pg::DeleteObject(Pen);
}

void F::DrawBarBorder(const Bar& ABar, HDC DC, const TRect& R) const {
    TRect A = R;
    // Outer ring in button face, then the four corner pixels of the next ring, which rounds the
    // corners. The rest of that second ring is not painted here.
    Frame(DC, A, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
    A = Shrunk(A, 1);
    for (const pg::TPoint P :
         {pg::TPoint{A.Left, A.Top}, pg::TPoint{A.Right - 1, A.Top},
          pg::TPoint{A.Left, A.Bottom - 1}, pg::TPoint{A.Right - 1, A.Bottom - 1}})
        Fill(DC, {P.X, P.Y, P.X + 1, P.Y + 1}, SysBrushValue(pg::COLOR_BTNFACE));
    A = Shrunk(A, 1);
    // Bars that cannot dock get no drag grip.
    if (!ABar.Bar.CanDock) return;
    // The grip: a striped handle across the bar at its near end.
    const int Bars = GetDragGripBarSize();
    const bool Horizontal = IsHorizontal(ABar);
    // Horizontal bars stripe rows across a grip GetDragGripBarSize wide, inset 3 px top and
    // bottom. Vertical bars stripe columns. The first stripe is shadow, then they alternate with
    // the bar background.
    if (Horizontal) {
        A.Left += GetDragGripOffset();
        A.Right = A.Left + Bars;
        A.Top += 3;
        A.Bottom -= 3;
        for (int Y = A.Top; Y < A.Bottom; ++Y)
            Fill(DC, {A.Left, Y, A.Right, Y + 1},
                 (Y - A.Top) % 2 == 0 ? SysBrushValue(pg::COLOR_BTNSHADOW) : ABar.BkBrush);
    } else {
        A.Top += GetDragGripOffset();
        A.Bottom = A.Top + Bars;
        A.Left += 3;
        A.Right -= 3;
        for (int X = A.Left; X < A.Right; ++X)
            Fill(DC, {X, A.Top, X + 1, A.Bottom},
                 (X - A.Left) % 2 == 0 ? SysBrushValue(pg::COLOR_BTNSHADOW) : ABar.BkBrush);
    }
}

void F::DrawFloatingBarBorder(const Bar& ABar, HDC DC, const TRect& R, HBRUSH Brush) const {
    TRect A = R;
    // Outer ring in the flat border brush, then a highlight ring; further rings up to
    // GetFloatingBorderWidth use Brush. A width of 4 gives two Brush rings, and a width of 2 or
    // less gives none.
    Frame(DC, A, ManagerFlatBrush(ABar.Manager, fbBorder));
    A = Shrunk(A, 1);
    Frame(DC, A, pg::GetSysColorBrush(pg::COLOR_BTNHIGHLIGHT));
    for (int I = 2; I < GetFloatingBorderWidth(); ++I) {
        A = Shrunk(A, 1);
        Frame(DC, A, Brush);
    }
}

void F::DrawFloatingMark(const Bar& ABar, HDC DC, const TRect& R) const {
    // With a close button beside it, a one-pixel caption-coloured line at R.Right separates the
    // mark from it. The brush is made and freed on each call.
    if (ABar.Bar.CanClose) {
        const pg::HBRUSH Caption =
            pg::CreateSolidBrush(pg::ColorToRGB(GetCaptionColor(ABar.Active)));
        Fill(DC, {R.Right, R.Top, R.Right + 1, R.Bottom}, Caption);
        pg::DeleteObject(Caption);
    }
    if (ABar.MarkState == 2)
        DrawEditButtonBackground(ABar, DC, nullptr, R);
    else
        DrawCloseButtonBackground(ABar, DC, R, ABar.MarkState);
    // The base draws the mark's glyphs over the background painted here.
    Base::DrawFloatingMark(ABar, DC, R);
}

pg::TRect F::CalcMarkRect(const Bar& ABar) const {
    const int W = ABar.ClientRect.Right - ABar.ClientRect.Left;
    const int H = ABar.ClientRect.Bottom - ABar.ClientRect.Top;
    switch (ABar.DockingStyle) {
    // Docked left or right, the mark is an 11-pixel strip along the bottom; docked top or bottom,
    // it is an 11-pixel strip at the right end.
    case dsLeft:
    case dsRight:
        return {0, H - 11, W, H};
    case dsTop:
    case dsBottom:
        return {W - 11, 0, W, H};
    default: {
        // A square at the caption's right end, before the close button when there is one; a
        // narrow caption keeps it inside.
        const TRect& Caption = ABar.CaptionRect;
        TRect R = Caption;
        // For a caption of {2,2,100,16}, height 14, the square is {86,2,100,16}. A 14-pixel close
        // button shifts it 15 px to {71,2,85,16}; the left edge never passes the caption's left.
        R.Left = R.Right - Caption.Height();
        if (ABar.Bar.CanClose) {
            const int Shift = ABar.CloseButtonRect.Width() + 1;
            R.Left -= Shift;
            R.Right -= Shift;
        }
        R.Left = std::max(R.Left, Caption.Left);
        return R;
    }
    }
}

// --- Quick-customise popup ---

pg::HBRUSH F::GetQuickControlBrush(const Bar&) const {
    return pg::GetSysColorBrush(pg::COLOR_WINDOW);
}

// Frames a square at the left end only for unselected items. R becomes that square minus its
// frame, and the x where the next part may start is returned. For R = {0,0,100,20}, R becomes
// {1,1,19,19} and 20 is returned.
int F::CalcQuickCustItemRect(const Item& AItem, TRect& R) const {
    // The item draws on its window's canvas; without one there is nothing to frame.
    if (!AItem.Selected && AItem.Manager() != nullptr && AItem.Parent->Canvas != nullptr)
        DrawBackgroundFrame(AItem, AItem.Parent->Canvas->Handle(),
                            {R.Left, R.Top, R.Left + (R.Bottom - R.Top), R.Bottom},
                            ManagerFlatBrush(AItem.Manager(), fbLight), false);
    R = Shrunk(R, 1);
    R.Right = R.Left + (R.Bottom - R.Top);
    return R.Right + 1;
}

void F::DrawQuickCustItemCheck(const Item& AItem, HDC DC, const TRect& R,
                               const TRect& CheckRect) const {
    // Only selected items get the outline and a 2-pixel hot strip just right of the check box.
    if (!AItem.Selected || AItem.Parent == nullptr) return;
    FrameSelectedRect(DC, R);
    Fill(DC, {CheckRect.Right, CheckRect.Top, CheckRect.Right + 2, CheckRect.Bottom},
         GetHotBrush(*AItem.Parent));
}

bool F::IsQuickControlBeside() const {
    return true;
}

bool F::RepaintAfterMenuOpened() const {
    return true;
}

// --- Buttons and combos ---

void F::AdjustGlyphAreaWidth(int& Width) const {
    // The glyph area gets 2 px more width and the caption area 9 px more.
    Width += 2;
}
void F::AdjustCaptionAreaWidth(int& Width) const {
    Width += 9;
}

void F::DrawDropDownButton(const Item& AItem, HDC DC, const TRect& R, const States& S,
                           bool InMenu) const {
    TRect A = R;
    // Outside menus the part starts on the button part's right frame line.
    if (!InMenu) --A.Left;
    // The face and text colours come from GetComboColors, the same rules as combo items.
    const bool MenuOpen = S.DroppedDown;
    // The face brush the button control hands over: its combo colours for these states.
    TColor TextColor = pg::clBtnText;
    HBRUSH Brush = BkBrushOf(AItem);
    GetComboColors(AItem, S, TextColor, Brush);
    // On a toolbar with its menu open no frame or face is painted; only the arrow is drawn.
    if (InMenu || !MenuOpen) {
        if (S.Selected)
            FrameSelectedRect(DC, A);
        else
            Frame(DC, A, InMenu ? pg::GetSysColorBrush(pg::COLOR_BTNSHADOW) : Brush);
        DrawBackground(AItem, DC, Shrunk(A, 1), Brush,
                       MenuOpen || S.Pressed || S.Selected || AItem.NonRecent);
    }
    // Only TdxBarButton items can disable their drop-down separately; other items use S.Enabled
    // alone.
    const auto* Button = dynamic_cast<const TdxBarButton*>(AItem.Item);
    const bool Enabled = S.Enabled && (Button == nullptr || Button->DropDownEnabled());
    const bool WhiteHC = tb::IsHighContrastWhite();
    // In menus the arrow takes the parent bar's ArrowSize, or 4 without a parent.
    if (InMenu)
        DrawItemArrow(DC, A, AItem.Parent ? AItem.Parent->ArrowSize : 4, false, Enabled,
                      MenuOpen || (S.Selected && WhiteHC), true);
    else
        DrawItemArrowInRect(DC, A, true, Enabled, S.Selected && !MenuOpen && WhiteHC, true);
}

bool F::HasSplitDropDownButton() const {
    return true;
}

void F::DrawComboButton(const Item& AItem, HDC DC, bool, const TRect& R, const States& S) const {
    // The button is the rightmost Width pixels, 11 without a parent bar. Its rectangle is stored
    // on the item.
    const int Width = AItem.Parent ? AItem.Parent->ComboButtonWidth : 11;
    TRect K{R.Right - Width, R.Top, R.Right, R.Bottom};
    AItem.ComboButtonRect = K;
    int ArrowColor = pg::COLOR_BTNTEXT;
    HBRUSH Brush{};
    GetComboButtonColors(AItem, S, ArrowColor, Brush);
    // Selected: the outline lies one pixel outside K (a negative shrink grows it) and K is filled.
    // Unselected: the edge is highlight, or background when disabled, plus a column just left of
    // K; the inside is filled, and the arrow box moves 1 px right and down while dropped down.
    if (S.Selected) {
        FrameSelectedRect(DC, Shrunk(K, -1));
        Fill(DC, K, Brush);
    } else {
        const HBRUSH Edge =
            S.Enabled ? pg::GetSysColorBrush(pg::COLOR_BTNHIGHLIGHT) : BkBrushOf(AItem);
        Frame(DC, K, Edge);
        Fill(DC, {K.Left - 1, K.Top, K.Left, K.Bottom}, Edge);
        K = Shrunk(K, 1);
        Fill(DC, K, Brush);
        if (S.DroppedDown) K = {K.Left + 1, K.Top + 1, K.Right + 1, K.Bottom + 1};
    }
    // The arrow width is half the box width, made odd so the tip has a middle pixel. For K =
    // {0,0,9,20}, W = 5, and the arrow gets 9 and 2 as its vertical and horizontal positions.
    int W = (K.Right - K.Left) / 2;
    if (W % 2 == 0) ++W;
    DrawDropDownArrow(DC, ArrowColor, W, (K.Top + K.Bottom - W / 2) / 2,
                      (K.Left + K.Right - W) / 2);
}

void F::GetComboButtonColors(const Item& AItem, const States& S, int& ArrowColorIndex,
                             HBRUSH& Brush) const {
    Base::GetComboButtonColors(AItem, S, ArrowColorIndex, Brush);
    // Unselected menu combos take the bar's flat background instead of the base brush, and
    // disabled ones get a shadow arrow.
    if (S.PaintType == ptMenu && !S.Selected && AItem.Parent != nullptr)
        Brush = GetBkBrush(*AItem.Parent);
    if (!S.Enabled) ArrowColorIndex = pg::COLOR_BTNSHADOW;
}

int F::GetDropDownListBorder() const {
    return 2;
}

void F::DrawDropDownListBorder(const TdxBarManager*, HDC DC, const TRect& R) const {
    // Two rings, shadow and then window colour, matching the border of 2 from
    // GetDropDownListBorder.
    Frame(DC, R, pg::GetSysColorBrush(pg::COLOR_BTNSHADOW));
    Frame(DC, Shrunk(R, 1), pg::GetSysColorBrush(pg::COLOR_WINDOW));
}

// --- Sub-items and menu windows ---

int F::GetSubItemTextIndent(const Item& AItem) const {
    // Main-menu items indent their text by 8 px; other bars keep the base indent.
    if (AItem.Parent != nullptr && AItem.Parent->Bar.IsMainMenu) return 8;
    return Base::GetSubItemTextIndent(AItem);
}

int F::CalcSubItemHeight(const Item& AItem) const {
    // The quick-customise bar is a toolbar window too.
    const bool InToolbar = AItem.Parent != nullptr && AItem.Parent->Kind != bckSubMenu;
    // The 2 px are added in submenu windows, and also when the item has no parent bar.
    return Base::CalcSubItemHeight(AItem) + (InToolbar ? 0 : 2);
}

int F::CalcSubItemWidth(const Item& AItem) const {
    // Only items in submenu windows gain the 9 extra pixels.
    return Base::CalcSubItemWidth(AItem) + (InMenuWindow(AItem) ? 9 : 0);
}

int F::GetDetachCaptionHeight() const {
    return 5;
}
int F::GetSubMenuBorderSize() const {
    return 2;
}

void F::CalcSubMenuRect(const Bar& AMenu, bool Measuring, int& LowestBottom,
                        TRect& ItemArea) const {
    const int W = AMenu.ClientRect.Right - AMenu.ClientRect.Left;
    const int H = AMenu.ClientRect.Bottom - AMenu.ClientRect.Top;
    // The item area runs from BarSize + 1 to one pixel before the right edge, with top and bottom
    // both 1.
    ItemArea = {AMenu.BarSize + 1, 1, W - 1, 1};
    // While measuring nothing limits the bottom. Otherwise the limit is the client height less the
    // bottom border pixel, and less the expand row when offered: H = 200 with a 20 px row gives
    // 179.
    if (Measuring)
        LowestBottom = INT_MAX;
    else
        LowestBottom = H - 1 - (AMenu.ChevronOffered ? AMenu.RowSize : 0);
}

int F::GetDetachCaptionAreaSize(const Bar&) const {
    // One pixel more than the 5-pixel caption height, so 6.
    return GetDetachCaptionHeight() + 1;
}

void F::DrawDetachCaption(const Bar& AMenu, HDC DC, const TRect& R) const {
    Frame(DC, R, ManagerFlatBrush(AMenu.Manager, fbBorder));
    DrawOwnerJoin(AMenu, DC);
    // Only detachable menus draw the grip strip. Its top and side lines are in window colour and
    // it is DetachCaptionSize high.
    if (!AMenu.Detachable) return;
    const TRect A = Shrunk(R, 1);
    const int StripBottom = A.Top + 1 + AMenu.DetachCaptionSize;
    Fill(DC, {A.Left, A.Top, A.Right, A.Top + 1}, SysBrushValue(pg::COLOR_WINDOW));
    Fill(DC, {A.Left, A.Top + 1, A.Left + 1, StripBottom}, SysBrushValue(pg::COLOR_WINDOW));
    Fill(DC, {A.Right - 1, A.Top + 1, A.Right, StripBottom}, SysBrushValue(pg::COLOR_WINDOW));
    FillDetachCaption(AMenu, DC, {A.Left + 1, A.Top + 1, A.Right - 1, StripBottom});
}

void F::DrawSubMenuBorder(const Bar& AMenu, HDC DC, HBRUSH Brush, const TRect& R) const {
    // The whole frame is in the submenu brush, then its left edge, without the corner pixels, is
    // repainted in Brush.
    Frame(DC, R, GetSubMenuBrush(AMenu));
    Fill(DC, {R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, Brush);
}

void F::FillDetachCaption(const Bar& AMenu, HDC DC, const TRect& R) const {
    TRect A = R;
    const bool Hot = AMenu.DetachSelected;
    // The hot strip gets the selection outline and a hot fill one pixel in; otherwise it gets the
    // light brush.
    if (Hot) {
        FrameSelectedRect(DC, A);
        A = Shrunk(A, 1);
        Fill(DC, A, GetHotBrush(AMenu));
    } else {
        Fill(DC, A, ManagerFlatBrush(AMenu.Manager, fbLight));
    }
    // A 33-pixel grip is centred across the strip; for A.Left = 0 and a width of 100 it starts at
    // 33. One-pixel lines are drawn on every other row.
    const int Left = A.Left + (A.Right - A.Left - 33) / 2;
    const TRect G{Left, A.Top + 1, Left + 33, A.Bottom - 1};
    for (int Y = G.Top; Y < G.Bottom; Y += 2)
        Fill(DC, {G.Left, Y, G.Right, Y + 1},
             SysBrushValue(Hot ? pg::COLOR_BTNTEXT : pg::COLOR_BTNSHADOW));
}

int F::GetSubMenuArrowSize(int ItemHeight) const {
    // (ItemHeight - 4) / 2, lowered by one when it is odd and at least 5. So 18 gives 6, 13 gives
    // 4, and 10 gives 3, left odd because it is below 5.
    const int A = (ItemHeight - 4) / 2;
    return A >= 5 && A % 2 != 0 ? A - 1 : A;
}

void F::AdjustDetachCaptionRect(TRect& R) const {
    // Shrinks by 2 on every side.
    R = Shrunk(R, 2);
}

pg::HBRUSH F::GetSubMenuBrush(const Bar&) const {
    return pg::GetSysColorBrush(pg::COLOR_WINDOW);
}

// --- Edits and combo lists ---

void F::DrawComboListItem(const Item& AItem, pg::TCanvas& Canvas, int Index, const TRect& R,
                          int InEditor) const {
    std::string Text = AItem.Text;
    // An index outside Entries, including -1, falls back to the item's Text. InEditor moves the
    // text down 2 px per unit.
    if (Index >= 0 && Index < static_cast<int>(AItem.Entries.size()))
        Text = AItem.Entries[static_cast<std::size_t>(Index)];
    Canvas.TextOut(R.Left + 2, R.Top + 2 * InEditor, Text);
}

int F::GetEditCaptionAreaWidth(const Item&, int TextWidth) const {
    // Text width plus 11; DrawEditCaption later takes 5 of these back from the right.
    return TextWidth + 11;
}

void F::DrawEditBorder(const Item& AItem, HDC DC, TRect& R, bool Focused, bool Active) const {
    const bool Selected = Focused || Active;
    // Branch order matters: focus or activity wins, then enabled toolbar edits, then any menu
    // edit, and disabled toolbar edits get a shadow frame. R comes back shrunk by one.
    if (Selected)
        FrameSelectedRect(DC, R);
    else if (!InMenuWindow(AItem) && ItemEnabled(AItem))
        DrawBackgroundFrame(AItem, DC, R, BkBrushOf(AItem), false);
    else if (InMenuWindow(AItem))
        Frame(DC, R, GetBkBrush(*AItem.Parent));
    else
        Frame(DC, R, pg::GetSysColorBrush(pg::COLOR_BTNSHADOW));
    R = Shrunk(R, 1);
}

unsigned F::GetEditStyle() const {
    return Base::GetEditStyle() | 4u;
}

// --- Further item kinds ---

bool F::HasFlatCaptionedFrame() const {
    return true;
}

void F::DrawCaptionedFrame(HDC DC, const TRect& R, const std::string& Caption,
                           bool CaptionOnTop) const {
    // The flat look draws the captioned frame as a caption strip, passing true as the final flag.
    DrawCaptionStrip(DC, R, Caption, CaptionOnTop, true);
}

void F::DrawPushButton(const Item& AItem, HDC DC, TRect& R, const std::string& Text,
                       bool Pressed) const {
    // Shadow ring then button-face ring; the base draws the button inside. {0,0,80,24} reaches it
    // as {2,2,78,22}.
    Frame(DC, R, pg::GetSysColorBrush(pg::COLOR_BTNSHADOW));
    R = Shrunk(R, 1);
    Frame(DC, R, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
    R = Shrunk(R, 1);
    Base::DrawPushButton(AItem, DC, R, Text, Pressed);
}

int F::GetBarItemTextIndent() const {
    return 9;
}

// --- Sub-items, menu rows and menu windows ---

void F::DrawSubItem(const Item& AItem, HDC DC, const States& S, bool Highlighted,
                    const TRect& R) const {
    // Without a parent bar nothing is drawn.
    if (AItem.Parent == nullptr) return;
    const Bar& ABar = *AItem.Parent;
    const bool WhiteHC = tb::IsHighContrastWhite();
    if (S.PaintType == ptMenu) {
        DrawMenuButton(AItem, DC, R, S);
        const int Size = ABar.ArrowSize;
        // The arrow box starts one arrow size into the arrow area: with R.Right = 200, an area of
        // 20 and a size of 4, it spans 184..188.
        const int X = R.Right - ABar.ArrowAreaWidth + Size;
        DrawItemArrow(DC, {X, R.Top, X + Size, R.Bottom}, Size, false, S.Enabled,
                      Highlighted && WhiteHC, true);
        return;
    }
    DrawGlyph(AItem, R, S);
    const bool Vertical = S.PaintType == ptVert;
    const TdxBarManager* Manager = AItem.Manager();
    // Glyph-only items skip a full button width, or height when vertical. Items showing a caption
    // use the text indent instead, unless they are placeholders.
    int Indent = Manager ? (Vertical ? Manager->ButtonHeight() : Manager->ButtonWidth()) : 0;
    if (AItem.ShowsCaption && !AItem.Placeholder) Indent = GetSubItemTextIndent(AItem);
    TRect Text = R;
    if (Vertical)
        Text.Top += Indent;
    else
        Text.Left += Indent;
    if (AItem.ShowsCaption)
        DrawCaption(AItem, DC, Text, ItemCaption(AItem), Highlighted, S.Enabled,
                    !(WhiteHC && Highlighted && !S.Pressed), false, Vertical, 0);
    // Main-menu items have no arrow.
    if (ABar.Bar.IsMainMenu) return;
    // The arrow area is the last half row of the item.
    const int Area = ABar.RowSize / 2;
    const TRect Box = Vertical ? TRect{R.Left, R.Bottom - Area, R.Right, R.Bottom}
                               : TRect{R.Right - Area, R.Top, R.Right, R.Bottom};
    // The arrow is one pixel smaller than the bar's arrow size, and its direction flag follows the
    // orientation.
    DrawItemArrow(DC, Box, ABar.ArrowSize - 1, !Vertical, S.Enabled, false, true);
}

void F::CalcSubMenuItemSize(const Bar&, HDC DC, int& ItemHeight, int& ReferenceGlyphSize,
                            int& ExpandButtonHeight, int& WidthMetric) const {
    // ItemHeight is increased in place. The width metric is three quarters of it plus 1: 19
    // becomes 20, which gives 16.
    const int H = ++ItemHeight;
    WidthMetric = (H / 4) * 3 + 1;
    pg::TSize Zero{};
    pg::GetTextExtentPoint32(DC, "0", 1, &Zero);
    // The expand button is the height of "0" plus 1. If the arrow for that height less 2 is odd,
    // the height is rebuilt from the arrow: a text height of 11 gives 12, an arrow of 3, and so
    // 10.
    ExpandButtonHeight = Zero.cy + 1;
    const int Arrow = GetSubMenuArrowSize(ExpandButtonHeight - 2);
    if (Arrow % 2 != 0) ExpandButtonHeight = (Arrow - 1) * 2 + 6;
    ReferenceGlyphSize = 20;
}

void F::CalcSubMenuSize(const Bar& AMenu, TSize& Size) const {
    // A measured width gains BarSize + 4; a menu with nothing measured is 100 wide.
    if (Size.cx != 0)
        Size.cx += AMenu.BarSize + 4;
    else
        Size.cx = 100;
    // The expand row is as high as the layout keeps free for it (CalcSubMenuRect).
    if (AMenu.ChevronOffered)
        Size.cy += AMenu.RowSize;
    else if (Size.cy <= 2)
        Size.cy += AMenu.Manager ? AMenu.Manager->ImageSize() : 16;
    Size.cy += 3;
    if (AMenu.Detachable) Size.cy += GetDetachCaptionAreaSize(AMenu);
}

void F::DrawSubMenuParts(const Bar& AMenu, HDC DC) const {
    // The parts are painted like the rows' background: the window's own, bitmap included.
    Item Window;
    Window.Parent = const_cast<Bar*>(&AMenu);
    const HBRUSH Brush = GetSubMenuBrush(AMenu);
    auto Area = [&](const TRect& R) {
        if (!IsEmpty(R)) DrawBackground(Window, DC, R, Brush, false);
    };
    if (AMenu.CanScrollUp) {
        Area(AMenu.ScrollUpRect);
        DrawSubMenuScrollArrow(AMenu, DC, true, AMenu.ScrollUpRect);
    }
    if (AMenu.CanScrollDown) {
        Area(AMenu.ScrollDownRect);
        DrawSubMenuScrollArrow(AMenu, DC, false, AMenu.ScrollDownRect);
    }
    const int H = AMenu.ClientRect.Bottom - AMenu.ClientRect.Top;
    TRect Rest = AMenu.AfterLastRect;
    const int Expand = AMenu.ChevronOffered ? AMenu.RowSize : 0;
    // The area after the last row stops above the expand row, which is painted separately.
    Rest.Bottom = std::min(Rest.Bottom, H - 1 - Expand);
    Area(Rest);
    if (!AMenu.ChevronOffered) return;
    int Lowest = 0;
    TRect Items{};
    // Only the item area's left and right are used; the row is laid out in the same columns as the
    // items.
    CalcSubMenuRect(AMenu, false, Lowest, Items);
    TRect Row{Items.Left, H - 1 - Expand, Items.Right, H - 1};
    if (AMenu.ChevronHighlighted) {
        FrameSelectedRect(DC, Row);
        Fill(DC, Shrunk(Row, 1), GetHotBrush(AMenu));
    } else {
        Area(Row);
    }
    DrawSubMenuChevron(AMenu, DC, AMenu.ChevronHighlighted, Row);
}

// R is the separator's own strip, the rows above the item that begins the group: its bottom is
// the item's top, its height the window's separator height.
void F::DrawSubMenuSeparator(const Bar& AMenu, HDC DC, const TRect& R, const Item& AItem) const {
    const int T = R.Bottom, H = R.Bottom - R.Top;
    // X is the end of the item's glyph column, clamped to the strip. The strip's rectangle is also
    // stored on the item.
    const int X = std::min(R.Left + AItem.GlyphColumnWidth, R.Right);
    AItem.SeparatorRect = R;
    const HBRUSH Light = ManagerFlatBrush(AMenu.Manager, fbLight);
    DrawBackground(AItem, DC, {R.Left, R.Top, X, T}, Light, false);
    // Non-recent items use the submenu brush right of the column unless the painter handles
    // non-recent items itself.
    const HBRUSH Rest =
        AItem.NonRecent && !HandlesNonRecentItems() ? GetSubMenuBrush(AMenu) : AMenu.BkBrush;
    DrawBackground(AItem, DC, {X, R.Top, R.Right, T}, Rest, false);
    // The line's row is the strip's middle: top 100 and bottom 106 give T = 106, H = 6 and M =
    // 103. It starts 8 px past the column and runs one pixel past R.Right.
    const int M = (2 * T - H) / 2;
    Fill(DC, {X + GetMenuSeparatorIndent(), M, R.Right + 1, M + 1}, GetSeparatorBrush());
}

// --- Edits ---

void F::DrawEditCaption(const Item& AItem, HDC DC, TRect& R, const States& S) const {
    // Measured without accelerator markers, so the width matches the shown text. R.Left moves past
    // the caption area for the caller's editor.
    const std::string Caption = RemoveAccelChars(ItemCaption(AItem));
    pg::TSize Extent{};
    pg::GetTextExtentPoint32(DC, Caption.data(), static_cast<int>(Caption.size()), &Extent);
    TRect A{R.Left, R.Top, R.Left + GetEditCaptionAreaWidth(AItem, Extent.cx), R.Bottom};
    R.Left = A.Right;
    const bool InMenu = S.PaintType == ptMenu;
    HBRUSH Brush = BkBrushOf(AItem);
    // In a selected menu row, the area grows by one pixel before the outline goes on, and is
    // filled with the hot brush inside it.
    if (S.Selected && InMenu && AItem.Parent != nullptr) {
        ++A.Right;
        FrameSelectedRect(DC, A);
        A = Shrunk(A, 1);
        Brush = GetHotBrush(*AItem.Parent);
    }
    DrawBackground(AItem, DC, A, Brush, InMenu && (S.Selected || AItem.NonRecent));
    // The text is 5 px short of the area's end: a 40-pixel caption gets 51 px, and its text ends
    // at 46.
    A.Right -= 5;
    DrawCaption(AItem, DC, A, AsLiteralText(Caption), S.Selected && InMenu, ItemEnabled(AItem),
                !tb::IsHighContrastWhite(), false, false, 2);
}

void F::DrawEditContent(const Item& AItem, HDC DC, const TRect& R) const {
    // The base body serves both looks; the flat one has no part of its own.
    Base::DrawEditContent(AItem, DC, R);
}

void F::SetEditMargins(HWND Edit) const {
    TRect R{};
    // The formatting rectangle is the edit's client area less 2 px on every side.
    platform::win::GetClientRect(Edit, &R);
    R = Shrunk(R, 2);
    pc::SendMessage(Edit, EM_SETRECTNP, 0, reinterpret_cast<pc::LPARAM>(&R));
}

void F::SelectAllEditText(HWND Edit, bool SendChange) const {
    // The change notification goes to the edit window itself, with EN_CHANGE in the high word and
    // the edit's handle as lParam, before the base selects the text.
    if (SendChange)
        pc::SendMessage(Edit, WM_COMMAND, static_cast<pc::WPARAM>(EN_CHANGE) << 16,
                        static_cast<pc::LPARAM>(Edit));
    Base::SelectAllEditText(Edit, SendChange);
}

// --- Main menu's child-window buttons ---

void F::DrawMDIButton(const Bar& ABar, int Kind, HDC DC, const TRect& R, int State) const {
    // State 1 is selected, 4 is pressed, and 2 is both; other values are neither.
    const bool Selected = State == 1 || State == 2, Pressed = State == 2 || State == 4;
    const TRect Inner = Shrunk(R, 1);
    const int W = Inner.Right - Inner.Left, H = Inner.Bottom - Inner.Top;
    // An inner area with no width or height draws nothing, not even the background.
    if (W <= 0 || H <= 0) return;
    platform::forms::TBitmap Symbol;
    Symbol.SetSize(W, H);
    static constexpr unsigned KindState[] = {pg::DFCS_CAPTIONMIN, pg::DFCS_CAPTIONRESTORE,
                                             pg::DFCS_CAPTIONCLOSE};
    // Kind is clamped to 0..2, both for the symbol table and for the enabled flags.
    unsigned Flags = KindState[std::clamp(Kind, 0, 2)] | pg::DFCS_FLAT;
    if (!ABar.MDIButtonsEnabled[std::clamp(Kind, 0, 2)]) Flags |= pg::DFCS_INACTIVE;
    // One pixel larger on every side: the system button's outer edge falls outside.
    TRect Button{-1, -1, W + 1, H + 1};
    pg::DrawFrameControl(Symbol.Canvas().Handle(), &Button, pg::DFC_CAPTION, Flags);
    // Both pressed and selected gives the down brush, pressed alone the checked brush, and
    // selected alone the hot brush. The outline is drawn last so it lies over the fill.
    if (!Selected && !Pressed)
        FillBarWindowBackground(ABar, DC, R, ABar.BkBrush);
    else
        Fill(DC, Inner,
             Selected && Pressed ? GetDownBrush(ABar)
             : Pressed           ? GetCheckedBrush(ABar)
                                 : GetHotBrush(ABar));
    TdxBarGlyphParams G;
    G.ItemRect = Inner;
    G.GlyphRect = Inner;
    G.Glyph = &Symbol;
    // The symbol bitmap is drawn over the face painted above.
    G.CopyBackground = true;
    DrawBarItemGlyph(DC, G);
    if (Selected || Pressed) FrameSelectedRect(DC, R);
}

// --- Spin buttons and arrow items ---

void F::DrawSpinButton(const Item& AItem, HDC DC, const TRect& R, int Half, const States& S,
                       int ArrowSize) const {
    const int W = ArrowSize, HalfHeight = (R.Bottom - R.Top) / 2;
    const int Offset = (R.Right - R.Left - W) / 2;
    const bool Upper = Half == 1;
    // The upper half is one row taller, so the halves share the middle row. Each half is framed
    // like an edit button, which shrinks H by one.
    TRect H = Upper ? TRect{R.Left, R.Top, R.Right, R.Top + HalfHeight + 1}
                    : TRect{R.Left, R.Top + HalfHeight, R.Right, R.Bottom};
    States Frame = S;
    Frame.Enabled = ItemEnabled(AItem);
    DrawEditButtonFrame(AItem, DC, H, Frame);
    const int X = H.Left + Offset;
    // For R = {0,0,15,20} and W = 5, Offset = 5. The upper H becomes {1,1,14,10}, so X = 6 and Y =
    // 3 + 4 = 7, and the triangle is (6,7), (10,7) with its tip at (8,5).
    const int Y = (H.Top + H.Bottom - Offset) / 2 + (Upper ? Offset - 1 : 0);
    int Color = pg::COLOR_BTNSHADOW;
    if (Frame.Enabled)
        Color = tb::IsHighContrastWhite() && S.Selected ? pg::COLOR_BTNFACE : pg::COLOR_BTNTEXT;
    const int Tip = Upper ? Y - W / 2 : Y + W / 2;
    SolidTriangle(DC, pg::GetSysColor(Color), {{X, Y}, {X + W - 1, Y}, {X + W / 2, Tip}});
}

void F::DrawArrowItem(const Item& AItem, HDC DC, const TRect& R, bool Down, bool Selected) const {
    // The bottom row keeps the bar background; the face fills the rest.
    Fill(DC, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, BkBrushOf(AItem));
    TRect A{R.Left, R.Top, R.Right, R.Bottom - 1};
    HBRUSH Face = GetArrowItemBrush();
    if (Selected && AItem.Parent != nullptr) {
        FrameSelectedRect(DC, A);
        Face = GetHotBrush(*AItem.Parent);
    } else {
        Frame(DC, A, Face);
    }
    A = Shrunk(A, 1);
    Fill(DC, A, Face);
    const bool WhiteHC = tb::IsHighContrastWhite();
    DrawCaption(AItem, DC, {A.Left + 5, A.Top, A.Right, A.Bottom}, ItemCaption(AItem), true, true,
                Selected && !WhiteHC, false, false, 0);
    // Disabled items and items without a parent bar get no arrow.
    if (!ItemEnabled(AItem) || AItem.Parent == nullptr) return;
    const Bar& ABar = *AItem.Parent;
    TRect Box = A;
    // The arrow box starts one row size from the right, plus one arrow size when it points up.
    Box.Left = A.Right - ABar.RowSize + (Down ? 0 : ABar.ArrowSize);
    DrawItemArrow(DC, Box, ABar.ArrowSize, Down, true, !(Selected && !WhiteHC), true);
}

// --- Flat's own operations ---

void F::FrameSelectedRect(HDC DC, const TRect& R) const {
    // High-contrast black schemes outline in the highlight-text colour; all other schemes use the
    // highlight system brush.
    if (tb::IsHighContrastBlack() || tb::IsHighContrastBlackColoredText())
        tb::FrameRectByColor(DC, R, pg::clHighlightText);
    else
        Frame(DC, R, pg::GetSysColorBrush(pg::COLOR_HIGHLIGHT));
}

pg::HBRUSH F::GetBorderBrush() const {
    return pg::GetSysColorBrush(pg::COLOR_BTNSHADOW);
}

void F::DrawEditButtonBackground(const Bar& ABar, HDC DC, const Bar* OpenMenu,
                                 const TRect& R) const {
    // No item is passed, so only the open menu's join strip and the outline are drawn, then the
    // inside is filled with the light brush when there is a manager.
    DrawOpenMenuButtonFrame(ABar, DC, OpenMenu, nullptr, R);
    if (ABar.Manager != nullptr) Fill(DC, Shrunk(R, 1), GetLightBkBrush(*ABar.Manager));
}

void F::DrawOpenMenuButtonFrame(const Bar& ABar, HDC DC, const Bar* OpenMenu, const Item* AItem,
                                const TRect& R) const {
    // The saver restores the clip region when this method returns, undoing the exclusion below.
    TClipSaver Clip(DC);
    if (OpenMenu != nullptr && !IsEmpty(OpenMenu->OwnerJoinRect)) {
        // The menu keeps its join strip in its own coordinates.
        TRect J = OpenMenu->OwnerJoinRect;
        // The offset is the difference between the two windows' positions: a menu at (100,50) over
        // a bar at (80,40) shifts the strip by (20,10).
        pg::OffsetRect(J, OpenMenu->Position.X - ABar.Position.X,
                       OpenMenu->Position.Y - ABar.Position.Y);
        FillDropDownPart(ABar, DC, AItem, J, R);
        // Excluding the strip leaves a gap in the outline where the menu joins the button.
        pg::ExcludeClipRect(DC, J.Left, J.Top, J.Right, J.Bottom);
    }
    FrameControlRect(ABar, DC, R);
}

void F::FrameControlRect(const Bar& ABar, HDC DC, const TRect& R) const {
    Frame(DC, R, ManagerFlatBrush(ABar.Manager, fbBorder));
}

void F::FillDropDownPart(const Bar& ABar, HDC DC, const Item*, const TRect& Strip,
                         const TRect&) const {
    // The item and button rectangle are unused; the strip is just filled with the light brush.
    if (ABar.Manager != nullptr) Fill(DC, Strip, GetLightBkBrush(*ABar.Manager));
}

pg::HBRUSH F::GetSeparatorBrush() const {
    return pg::GetSysColorBrush(pg::COLOR_BTNSHADOW);
}

bool F::BarControlHasShadow(const Bar& ABar) const {
    // Only floating bars get a shadow.
    return ABar.DockingStyle == dsNone;
}

} // namespace toolkit::bars
