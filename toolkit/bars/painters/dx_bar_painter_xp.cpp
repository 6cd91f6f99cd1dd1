/*
 * Draws bar items, toolbars, docks, menus and editors in the XP style through the platform's
 * visual-style theme parts. The anonymous-namespace helpers open a theme class on every call and
 * either draw a part, read its size or read its content rectangle, using the screen DC for the
 * queries. Where a class does not open or cannot report a value, most methods fall back to the
 * base TdxBarItemControlPainter result, and many menu, sub-menu and edit operations are handed
 * whole to the flat painter or to the standard painter's singleton. Item and mark states are
 * mapped to theme state ids by ButtonPartState and MarkPartState before drawing.
 */
#include "toolkit/bars/painters/dx_bar_painter_xp.h"

#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/painters/dx_bar_drawing.h"
#include "toolkit/bars/painters/dx_bar_painter_standard.h"
#include "toolkit/bars/painters/dx_bar_painter_support.h"
#include "toolkit/bars/painters/dx_bar_theme_parts.h"

#include "toolkit/base/core_routines.h"
#include "toolkit/base/office11.h"
#include "toolkit/base/theme_manager.h"

#include "platform/gdi/blit.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text_out.h"
#include "platform/win/painting.h"

#include <algorithm>

namespace toolkit::bars {

namespace pg = platform::gdi;
namespace pc = platform::core;
namespace tb = toolkit::base;

using X = TdxBarItemControlXPPainter;

namespace {

// Property ids handed to GetThemeColor: a part's fill colour here, its text colour on the next
// line.
constexpr int TMT_FILLCOLOR = 3802;
constexpr int TMT_TEXTCOLOR = 3803;

// Opens the class on each call; when it does not open, nothing is drawn and the caller gets no
// signal, so what was painted under R beforehand is what shows.
void DrawPart(tb::TdxThemeClassKind Kind, pg::HDC DC, int Part, int State, const pg::TRect& R) {
    const tb::HTHEME Theme = tb::OpenTheme(Kind);
    if (Theme != tb::NullTheme) tb::DrawThemeBackground(Theme, DC, Part, State, &R);
}

// The part's true size; false when the class does not open or cannot tell.
bool PartSize(tb::TdxThemeClassKind Kind, int Part, int State, pg::TSize& Size) {
    // Returns false before touching Size or taking a DC when the class does not open.
    const tb::HTHEME Theme = tb::OpenTheme(Kind);
    if (Theme == tb::NullTheme) return false;
    // The query runs on the screen DC, released before returning whatever the result.
    const pg::HDC DC = platform::win::GetDC(pc::HWND{});
    const bool Ok =
        tb::GetThemePartSize(Theme, DC, Part, State, nullptr, tb::TS_TRUE, &Size) == pg::S_OK;
    platform::win::ReleaseDC(pc::HWND{}, DC);
    return Ok;
}

// The content rectangle of a part laid over Bounds; false when the class cannot tell.
bool PartContent(tb::TdxThemeClassKind Kind, int Part, int State, const pg::TRect& Bounds,
                 pg::TRect& Content) {
    // Returns false before touching Content when the class does not open, which is why callers
    // seed Content with Bounds first.
    const tb::HTHEME Theme = tb::OpenTheme(Kind);
    if (Theme == tb::NullTheme) return false;
    const pg::HDC DC = platform::win::GetDC(pc::HWND{});
    const bool Ok =
        tb::GetThemeBackgroundContentRect(Theme, DC, Part, State, &Bounds, &Content) == pg::S_OK;
    platform::win::ReleaseDC(pc::HWND{}, DC);
    return Ok;
}

// The painter the look has no theme part for.
const TdxBarItemControlPainter& Flat() {
    // The flat painter's shared instance, looked up through its class reference.
    return dxBarPainter(TdxBarItemControlFlatPainterClassRef());
}

// A part drawn into an off-screen bitmap of R's size and copied, so that the DC never shows it
// half drawn; false, drawing nothing, where the theme class does not open.
bool DrawPartBuffered(tb::TdxThemeClassKind Kind, pg::HDC DC, int Part, int State,
                      const pg::TRect& R) {
    // Creates no DC or bitmap when the class does not open, so the caller can draw its own
    // fallback instead.
    const tb::HTHEME Theme = tb::OpenTheme(Kind);
    if (Theme == tb::NullTheme) return false;
    const pg::HDC Memory = pg::CreateCompatibleDC(DC);
    const pg::HBITMAP Bitmap = pg::CreateCompatibleBitmap(DC, R.Width(), R.Height());
    const pg::HGDIOBJ Old = pg::SelectObject(Memory, Bitmap);
    // The part is drawn at the bitmap's origin and then copied to R's position.
    const pg::TRect Local{0, 0, R.Width(), R.Height()};
    tb::DrawThemeBackground(Theme, Memory, Part, State, &Local);
    pg::BitBlt(DC, R.Left, R.Top, R.Width(), R.Height(), Memory, 0, 0, pg::SRCCOPY);
    pg::SelectObject(Memory, Old);
    pg::DeleteObject(Bitmap);
    pg::DeleteDC(Memory);
    return true;
}

// The toolbar theme's state of a button or its drop-down part.
int ButtonPartState(bool Enabled, const TdxBarItemStates& St) {
    // Checked in priority order: disabled, then pressed, then Down, then selected. An enabled
    // button that is both Down and Selected is therefore TS_CHECKED, not TS_HOT.
    return !Enabled      ? TS_DISABLED
           : St.Pressed  ? TS_PRESSED
           : St.Down     ? TS_CHECKED
           : St.Selected ? TS_HOT
                         : TS_NORMAL;
}

// The theme state of an edit item: 4 disabled, 6 selected, 1 normal.
int EditThemeState(const TdxBarItemControlState& AItem, bool Selected) {
    return !ItemEnabled(AItem) ? 4 : Selected ? 6 : 1;
}

// 1 maps to hot, 2 to pressed, and every other value, including 0 and 3, to normal.
int MarkPartState(int MarkState) {
    return MarkState == 1 ? TS_HOT : MarkState == 2 ? TS_PRESSED : TS_NORMAL;
}

} // namespace

// One shared instance, built on first use.
const TdxBarItemControlXPPainter& X::Instance() {
    static const TdxBarItemControlXPPainter instance;
    return instance;
}

const pc::TClass& X::ClassType() const {
    return TdxBarItemControlXPPainterClassRef();
}

// The DrawBackground flag is not used. Three cases: a highlighted or non-recent enabled menu row
// that is not Down fills Cell with Brush alone; a main-menu sub-item on a toolbar that is
// selected, pressed or Down is filled in the highlight colour; anything else gets the toolbar
// button or split-button part over the bar background.
void X::DrawGlyphFrame(const Item& AItem, HDC DC, const States& St, const TRect& Cell, bool,
                       HBRUSH Brush) const {
    const bool Enabled = St.Enabled && ItemEnabled(AItem);
    if (St.PaintType == ptMenu && (St.Selected || AItem.NonRecent) && Enabled && !St.Down) {
        pg::FillRect(DC, &Cell, Brush);
        return;
    }
    // The background goes first so that transparent parts of the themed button show the bar behind
    // them.
    DrawBackground(AItem, DC, Cell, Brush, false);
    if (St.PaintType != ptMenu && IsMainMenuItem(AItem) && (St.Selected || St.Pressed || St.Down)) {
        pg::FillRect(DC, &Cell, SysBrushValue(pg::COLOR_HIGHLIGHT));
        return;
    }
    const int State = ButtonPartState(Enabled, St);
    DrawPart(tb::tcToolBar, DC, St.SplitButton ? TP_SPLITBUTTON : TP_BUTTON, State, Cell);
}

// The flat painter's check mark is used unchanged.
void X::DrawCheckMark(const Item& AItem, HDC DC, int Left, int Top, int Scale, bool Enabled) const {
    Flat().DrawCheckMark(AItem, DC, Left, Top, Scale, Enabled);
}

void X::DrawGlyphImage(const Item& AItem, HDC DC, const TRect& R, const States& St,
                       const TdxBarGlyphSource& Source, bool Framed) const {
    TRect Cell = R;
    // A framed glyph is drawn one pixel inside the frame on every side.
    if (Framed) pg::InflateRect(Cell, -1, -1);
    // The glyph frame went first: the image lies over it.
    TdxBarGlyphParams G = GlyphParams(AItem, Cell, St, Source, true);
    // Also true when the source carries its own disabled image.
    G.Enabled = (St.Enabled && ItemEnabled(AItem)) || Source.DisabledImage;
    DrawBarItemGlyph(DC, G);
}

// Starts from the button face colour and takes the window theme's fill colour instead when one can
// be read; the result is that colour mixed with button shadow by dxOffice11MixColors at 70.
pg::TColor X::GetFadedImageColor(const Bar&) const {
    pg::COLORREF Fill = pg::GetSysColor(pg::COLOR_BTNFACE);
    const tb::HTHEME Theme = tb::OpenTheme(tb::tcWindow);
    if (Theme != tb::NullTheme) tb::GetThemeColor(Theme, 0, 0, TMT_FILLCOLOR, &Fill);
    return tb::dxOffice11MixColors(static_cast<TColor>(Fill), pg::ColorToRGB(pg::clBtnShadow), 70);
}

// True only for a sub-item control whose bar window is a toolbar belonging to the main menu.
bool X::IsMainMenuItem(const Item& AItem) const {
    return AItem.Parent != nullptr && AItem.Parent->Kind == bckToolbar &&
           AItem.Parent->Bar.IsMainMenu &&
           dynamic_cast<const TCustomdxBarSubItem*>(AItem.Item) != nullptr;
}

void X::DrawSizeGrip(const Bar&, HDC DC, const TRect& R) const {
    DrawPart(tb::tcStatus, DC, SP_GRIPPER, 0, R);
}

// The bar background goes under the mark first, from the dock when docked, else from Brush. With
// BorderStyle 0 the button face is pulled in 2 pixels across the bar's thickness: a top-docked
// mark (0, 0, 11, 24) becomes (0, 2, 11, 22), while left, right and floating marks lose 2 pixels
// on their left and right.
void X::DrawMarkBackground(const Bar& ABar, HDC DC, HBRUSH Brush, const TRect& R) const {
    if (ABar.DockSite != nullptr)
        DrawDockedBarBackground(ABar, DC, R);
    else
        FillBarBackground(ABar, DC, R, Brush);
    TRect Face = R;
    if (ABar.Bar.BorderStyle == 0) {
        const bool Horizontal = ABar.DockingStyle == dsTop || ABar.DockingStyle == dsBottom;
        pg::InflateRect(Face, Horizontal ? 0 : -2, Horizontal ? -2 : 0);
    }
    DrawPart(tb::tcToolBar, DC, TP_BUTTON, MarkPartState(ABar.MarkState), Face);
}

void X::DrawMarkGlyphs(const Bar& ABar, HDC DC, const TRect& R) const {
    Flat().DrawMarkGlyphs(ABar, DC, R);
}

// Moves the edit text 2 pixels down.
void X::AdjustEditTextRect(TRect& R) const {
    R.Top += 2;
}

// Menu rows use the classic layout, drawn through this painter's own operations.
void X::DrawMenuButton(const Item& AItem, HDC DC, const TRect& R, const States& St) const {
    dxBarDrawClassicMenuButton(*this, AItem, DC, R, St);
}

void X::DrawControlBorder(const Item& AItem, HDC DC, TRect& R) const {
    TdxBarItemControlStandardPainter::Instance().DrawControlBorder(AItem, DC, R);
}

// The hot brush only for a selected, enabled menu row that is not Down and has a bar window;
// otherwise the bar window's brush, which is empty without one.
pg::HBRUSH X::GetGlyphCellBrush(const Item& AItem, const States& St) const {
    if (AItem.Parent != nullptr && St.PaintType == ptMenu && St.Selected && !St.Down &&
        St.Enabled && ItemEnabled(AItem))
        return GetHotBrush(*AItem.Parent);
    return ParentBkBrush(AItem);
}

int X::GetDownGlyphOffset(const Item&) const {
    return 1;
}
// A pressed button that is already Down does not move its glyph again.
int X::GetPressedGlyphOffset(const Item&, bool Down) const {
    return Down ? 0 : 1;
}
int X::GetDragGripOffset() const {
    return 0;
}
int X::GetDragGripAreaSize() const {
    // With the grip offset of 0 and a gripper 3 wide, the area is 0 + 2 × 3 + 1 = 7.
    return GetDragGripOffset() + 2 * GetDragGripBarSize() + 1;
}
// The rebar gripper's width from the theme, else the base size.
int X::GetDragGripBarSize() const {
    TSize Size{};
    return PartSize(tb::tcRebar, RP_GRIPPER, RB_STATE, Size)
               ? Size.cx
               : TdxBarItemControlPainter::GetDragGripBarSize();
}
// Both arrow widths are the base width plus 3.
int X::GetButtonArrowWidth(const TdxBarManager& Manager) const {
    return TdxBarItemControlPainter::GetButtonArrowWidth(Manager) + 3;
}
int X::GetLargeButtonArrowWidth(const TdxBarManager& Manager) const {
    return TdxBarItemControlPainter::GetLargeButtonArrowWidth(Manager) + 3;
}

// Returns before allocating anything for an empty rectangle.
void X::DrawDockControlBackground(const Dock& ADock, HDC DC, const TRect& R, HBRUSH Brush) const {
    if (IsEmpty(R)) return;
    // Background and row lines go to the screen in one copy, so nothing flickers between them.
    const pg::HDC Memory = pg::CreateCompatibleDC(DC);
    const pg::HBITMAP Bitmap = pg::CreateCompatibleBitmap(DC, R.Width(), R.Height());
    const pg::HGDIOBJ Old = pg::SelectObject(Memory, Bitmap);
    const TRect Local{0, 0, R.Width(), R.Height()};
    // Without the rebar theme, the base dock background is drawn into the bitmap instead.
    const tb::HTHEME Theme = tb::OpenTheme(tb::tcRebar);
    if (Theme != tb::NullTheme)
        tb::DrawThemeBackground(Theme, Memory, RP_BACKGROUND, RB_STATE, &Local);
    else
        TdxBarItemControlPainter::DrawDockControlBackground(ADock, Memory, Local, Brush);
    // Each row after the first is set off by an etched line: shadow on the last pixel of the
    // row before, highlight on its own first pixel. Bitmap coordinates are R's, moved to 0.
    const int OffsetX = R.Left, OffsetY = R.Top;
    // Row starts are in R's coordinate space. With R.Top 10 and a horizontal row starting at 36,
    // the shadow fills bitmap row 25 and the highlight row 26; a vertical dock uses columns in the
    // same way.
    for (const int Start : ADock.RowStarts) {
        const auto Line = [&](int At) {
            return ADock.Vertical ? TRect{At - OffsetX, 0, At - OffsetX + 1, Local.Bottom}
                                  : TRect{0, At - OffsetY, Local.Right, At - OffsetY + 1};
        };
        const TRect Shadow = Line(Start - 1), Highlight = Line(Start);
        pg::FillRect(Memory, &Shadow, SysBrushValue(pg::COLOR_BTNSHADOW));
        pg::FillRect(Memory, &Highlight, SysBrushValue(pg::COLOR_BTNHIGHLIGHT));
    }
    pg::BitBlt(DC, R.Left, R.Top, R.Width(), R.Height(), Memory, 0, 0, pg::SRCCOPY);
    pg::SelectObject(Memory, Old);
    pg::DeleteObject(Bitmap);
    pg::DeleteDC(Memory);
}

// True: the glyph frame is drawn before the image, which DrawGlyphImage depends on.
bool X::DrawsGlyphFrameFirst() const {
    return true;
}
// Only a floating toolbar gets the raised floating border.
bool X::HasRaisedFloatingBorder(const Bar& ABar) const {
    return ABar.Kind == bckToolbar && ABar.DockingStyle == dsNone;
}

// Falls back to the button face system brush value whenever the window theme's fill colour cannot
// be read.
pg::HBRUSH X::GetBkBrush(const Bar&) const {
    pg::COLORREF Fill{};
    const tb::HTHEME Theme = tb::OpenTheme(tb::tcWindow);
    if (Theme == tb::NullTheme || tb::GetThemeColor(Theme, 0, 0, TMT_FILLCOLOR, &Fill) != pg::S_OK)
        return SysBrushValue(pg::COLOR_BTNFACE);
    // One brush of the theme's colour, made again when the theme changes it.
    struct TCached {
        pg::COLORREF Color{};
        pg::HBRUSH Brush{};
        ~TCached() {
            if (Brush != pg::HBRUSH{}) pg::DeleteObject(Brush);
        }
    };
    // Static, so one brush is shared by every call and bar; it is deleted by the destructor at
    // program exit.
    static TCached Cached;
    // Only a changed colour or a missing brush replaces the brush, and the old one is deleted
    // first.
    if (Cached.Brush == pg::HBRUSH{} || Cached.Color != Fill) {
        if (Cached.Brush != pg::HBRUSH{}) pg::DeleteObject(Cached.Brush);
        Cached.Brush = pg::CreateSolidBrush(Fill);
        Cached.Color = Fill;
    }
    return Cached.Brush;
}

// The themed combo drop-down button width, else the base width computed from CharWidth.
int X::GetComboButtonWidth(const Bar& ABar, HDC DC, int CharWidth) const {
    TSize Size{};
    return PartSize(tb::tcComboBox, CP_DROPDOWNBUTTON, TS_NORMAL, Size)
               ? Size.cx
               : TdxBarItemControlPainter::GetComboButtonWidth(ABar, DC, CharWidth);
}

// Lays the edit part over a 100 × 100 rectangle and returns its total left-plus-right content
// inset plus 5. When the edit class does not open, Content stays equal to Bounds and the result is
// 5.
int X::GetEditVertPadding(const Bar&, HDC) const {
    const TRect Bounds{0, 0, 100, 100};
    TRect Content = Bounds;
    PartContent(tb::tcEdit, EP_EDITTEXT, TS_NORMAL, Bounds, Content);
    return 100 - Content.Width() + 5;
}

bool X::HasHotCloseButton() const {
    return true;
}
// The mark is hot-tracked: DrawMarkBackground draws it in hot and pressed states from MarkState.
bool X::HasHotMark() const {
    return true;
}
// Centres a one-pixel line in the separator: a separator 6 wide gives (6 - 1) / 2 = 2.
int X::GetToolbarSeparatorOffset() const {
    return (GetToolbarSeparatorSize() - 1) / 2;
}
int X::GetToolbarSeparatorSize() const {
    TSize Size{};
    return PartSize(tb::tcToolBar, TP_SEPARATOR, TS_NORMAL, Size)
               ? Size.cx
               : TdxBarItemControlPainter::GetToolbarSeparatorSize();
}
int X::GetFloatingBorderUnit() const {
    return 0;
}
// Activity comes from the manager's form when there is a manager, else from the bar's own flag;
// the Brush argument is not used.
void X::DrawFloatingCaptionBackground(const Bar& ABar, HDC DC, const TRect& R, HBRUSH) const {
    const bool Active = ABar.Manager ? ABar.Manager->FormActive() : ABar.Active;
    pg::FillRect(
        DC, &R, pg::GetSysColorBrush(Active ? pg::COLOR_ACTIVECAPTION : pg::COLOR_INACTIVECAPTION));
}
bool X::HasThemedCaption() const {
    return true;
}
// The theme's small close button size, else the base size.
pg::TSize X::GetCloseButtonSize() const {
    TSize Size{};
    return PartSize(tb::tcWindow, WP_SMALLCLOSEBUTTON, TS_NORMAL, Size)
               ? Size
               : TdxBarItemControlPainter::GetCloseButtonSize();
}

// The bar background goes under the separator so that its transparent parts match the bar; Across
// selects the vertical separator part.
void X::DrawToolbarSeparator(const Bar& ABar, HDC DC, const TRect& R, bool Across,
                             HBRUSH Brush) const {
    if (ABar.DockSite != nullptr)
        DrawDockedBarBackground(ABar, DC, R);
    else
        FillBarBackground(ABar, DC, R, Brush);
    DrawPart(tb::tcToolBar, DC, Across ? TP_SEPARATORVERT : TP_SEPARATOR, TS_NORMAL, R);
}

// Close button states use the same mapping as the mark: 1 hot, 2 pressed, else normal.
void X::DrawCloseButton(const Bar&, HDC DC, const TRect& R, int State) const {
    DrawPart(tb::tcWindow, DC, WP_SMALLCLOSEBUTTON, MarkPartState(State), R);
}

// Only bars that can dock get a grip, drawn 2 pixels inside R. On a vertically docked bar it is a
// horizontal strip across the top; otherwise a vertical strip at the left, so R (0, 0, 200, 26)
// with a 3-wide gripper gives (2, 2, 5, 24).
void X::DrawBarBorder(const Bar& ABar, HDC DC, const TRect& R) const {
    TRect Inner = R;
    pg::InflateRect(Inner, -2, -2);
    if (!ABar.Bar.CanDock) return;
    const bool Vertical = dxBarIsDockedVertically(ABar);
    const int Offset = GetDragGripOffset();
    const int Size = GetDragGripBarSize();
    const TRect Grip =
        Vertical ? TRect{Inner.Left, Inner.Top + Offset, Inner.Right, Inner.Top + Offset + Size}
                 : TRect{Inner.Left + Offset, Inner.Top, Inner.Left + Offset + Size, Inner.Bottom};
    DrawPart(tb::tcRebar, DC, Vertical ? RP_GRIPPERVERT : RP_GRIPPER, RB_STATE, Grip);
}

void X::DrawFloatingBarBorder(const Bar& ABar, HDC DC, const TRect& R, HBRUSH Brush) const {
    Flat().DrawFloatingBarBorder(ABar, DC, R, Brush);
}

pg::TSize X::GetSizeGripSize(const Bar& ABar) const {
    TSize Size{};
    return PartSize(tb::tcStatus, SP_GRIPPER, 0, Size)
               ? Size
               : TdxBarItemControlPainter::GetSizeGripSize(ABar);
}

// Kind 0 is minimise, 1 restore and 2 close; any other value draws nothing, not even the
// background.
void X::DrawMDIButton(const Bar& ABar, int Kind, HDC DC, const TRect& R, int State) const {
    static constexpr int KindParts[] = {WP_MDIMINBUTTON, WP_MDIRESTOREBUTTON, WP_MDICLOSEBUTTON};
    if (Kind < 0 || Kind > 2) return;
    if (ABar.DockSite != nullptr)
        DrawDockedBarBackground(ABar, DC, R);
    else
        FillBarBackground(ABar, DC, R, ABar.BkBrush);
    // Held with the pointer moved off, the button is neither hot nor pushed.
    const int PartState = State == 3   ? TS_DISABLED
                          : State == 2 ? TS_PRESSED
                          : State == 1 ? TS_HOT
                                       : TS_NORMAL;
    DrawPart(tb::tcWindow, DC, KindParts[Kind], PartState, R);
}

// The flat painter's mark rectangle.
pg::TRect X::CalcMarkRect(const Bar& ABar) const {
    return Flat().CalcMarkRect(ABar);
}

// Falls back to the base toolbar background only when the status theme class does not open.
void X::DrawToolbarBackground(const Bar& ABar, HDC DC, const TRect& R, HBRUSH Brush) const {
    if (!DrawPartBuffered(tb::tcStatus, DC, SP_BACKGROUND, 0, R))
        TdxBarItemControlPainter::DrawToolbarBackground(ABar, DC, R, Brush);
}

bool X::IsQuickControlBeside() const {
    return true;
}

bool X::RepaintAfterMenuOpened() const {
    return true;
}

// The split button's top-plus-bottom content inset in a 100 × 100 rectangle; an inset of 3 at the
// top and 3 at the bottom gives 6. The horizontal padding reuses this value.
int X::GetButtonVertPadding() const {
    const TRect Bounds{0, 0, 100, 100};
    TRect Content = Bounds;
    if (!PartContent(tb::tcToolBar, TP_SPLITBUTTON, TS_NORMAL, Bounds, Content))
        return TdxBarItemControlPainter::GetButtonVertPadding();
    return Bounds.Height() - Content.Height();
}
int X::GetButtonHorzPadding() const {
    return GetButtonVertPadding();
}
// The glyph area is one pixel wider than measured.
void X::AdjustGlyphAreaWidth(int& Width) const {
    ++Width;
}

// The background is highlighted when the control is selected or non-recent. In a menu only an
// arrow is drawn, sized from the bar window or 4 without one; on a toolbar the split drop-down
// part is drawn, or a whole button part when the control is not a split button.
void X::DrawDropDownButton(const Item& AItem, HDC DC, const TRect& R, const States& St,
                           bool InMenu) const {
    const bool Enabled = St.Enabled && ItemEnabled(AItem);
    DrawBackground(AItem, DC, R, ParentBkBrush(AItem), St.Selected || AItem.NonRecent);
    if (InMenu) {
        DrawItemArrow(DC, R, AItem.Parent ? AItem.Parent->ArrowSize : 4, false, Enabled,
                      St.Selected, false);
        return;
    }
    const int State = ButtonPartState(Enabled, St);
    DrawPart(tb::tcToolBar, DC, St.SplitButton ? TP_SPLITBUTTONDROPDOWN : TP_BUTTON, State, R);
}

// Pressed offsets follow the standard painter.
void X::OffsetPressedCaption(const Item& AItem, bool Pressed, TRect& R) const {
    TdxBarItemControlStandardPainter::Instance().OffsetPressedCaption(AItem, Pressed, R);
}
void X::OffsetPressedRect(const Item& AItem, bool Pressed, TRect& R) const {
    TdxBarItemControlStandardPainter::Instance().OffsetPressedRect(AItem, Pressed, R);
}
int X::GetComboButtonFrame() const {
    return 0;
}

// The button is the rightmost strip of R, as wide as the bar window's combo button width, or 11
// pixels without a bar window.
void X::DrawComboButton(const Item& AItem, HDC DC, bool Selected, const TRect& R,
                        const States& St) const {
    const int Width = AItem.Parent ? AItem.Parent->ComboButtonWidth : 11;
    const TRect Button{R.Right - Width, R.Top, R.Right, R.Bottom};
    // The combo hit-tests its button where it was last drawn.
    AItem.ComboButtonRect = Button;
    // Disabled comes first, then an open list shows pressed, then Selected shows hot.
    const int State = !(St.Enabled && ItemEnabled(AItem)) ? TS_DISABLED
                      : St.DroppedDown                    ? TS_PRESSED
                      : Selected                          ? TS_HOT
                                                          : TS_NORMAL;
    DrawPart(tb::tcComboBox, DC, CP_DROPDOWNBUTTON, State, Button);
}

int X::GetDropDownListBorder() const {
    return Flat().GetDropDownListBorder();
}
void X::DrawDropDownListBorder(const TdxBarManager* Manager, HDC DC, const TRect& R) const {
    Flat().DrawDropDownListBorder(Manager, DC, R);
}
// A one-pixel menu shadow and a one-pixel sub-menu border.
int X::GetMenuShadowSize() const {
    return 1;
}
// The detach caption is as high as the vertical separator part, else the base height.
int X::GetDetachCaptionHeight() const {
    TSize Size{};
    return PartSize(tb::tcToolBar, TP_SEPARATORVERT, TS_NORMAL, Size)
               ? Size.cy
               : TdxBarItemControlPainter::GetDetachCaptionHeight();
}
int X::GetSubMenuBorderSize() const {
    return 1;
}
void X::CalcSubMenuRect(const Bar& AMenu, bool Measuring, int& LowestBottom,
                        TRect& ItemArea) const {
    Flat().CalcSubMenuRect(AMenu, Measuring, LowestBottom, ItemArea);
}
void X::CalcSubMenuSize(const Bar& AMenu, TSize& Size) const {
    Flat().CalcSubMenuSize(AMenu, Size);
}
int X::GetDetachCaptionAreaSize(const Bar& AMenu) const {
    return Flat().GetDetachCaptionAreaSize(AMenu);
}

// A shadow frame is always drawn; a detachable menu also gets a strip DetachCaptionSize + 1 high
// inside it, framed in the menu brush and filled one pixel further in. With R.Top 0 and size 6 the
// strip spans 1 to 8 and the fill 2 to 7.
void X::DrawDetachCaption(const Bar& AMenu, HDC DC, const TRect& R) const {
    pg::FrameRect(DC, &R, SysBrushValue(pg::COLOR_BTNSHADOW));
    if (!AMenu.Detachable) return;
    TRect Strip = R;
    pg::InflateRect(Strip, -1, -1);
    Strip.Bottom = Strip.Top + AMenu.DetachCaptionSize + 1;
    pg::FrameRect(DC, &Strip, GetSubMenuBrush(AMenu));
    pg::InflateRect(Strip, -1, -1);
    FillDetachCaption(AMenu, DC, Strip);
}

void X::DrawSubMenuBorder(const Bar& AMenu, HDC DC, HBRUSH, const TRect& R) const {
    pg::FrameRect(DC, &R, GetSubMenuBrush(AMenu));
}

void X::DrawSubMenuSeparator(const Bar& AMenu, HDC DC, const TRect& R, const Item& AItem) const {
    // A strip stands above an entry that starts a group, whose non-recent band shows through.
    const bool StartsGroup = AItem.Link != nullptr && AItem.Link->BeginGroup();
    DrawBackground(AItem, DC, R, AMenu.BkBrush, AItem.NonRecent && !StartsGroup);
    // The themed separator line goes over that background.
    DrawPart(tb::tcToolBar, DC, TP_SEPARATORVERT, TS_NORMAL, R);
}

// The detach caption is pulled in 2 pixels on every side.
void X::AdjustDetachCaptionRect(TRect& R) const {
    pg::InflateRect(R, -2, -2);
}
void X::GetSubMenuItemBrush(const Bar& AMenu, HBRUSH& Brush) const {
    Brush = GetSubMenuBrush(AMenu);
}
// Frames, items and the detach strip all use the menu system colour, whatever the menu.
pg::HBRUSH X::GetSubMenuBrush(const Bar&) const {
    return SysBrushValue(pg::COLOR_MENU);
}
void X::DrawComboListItem(const Item& AItem, pg::TCanvas& Canvas, int Index, const TRect& R,
                          int InEditor) const {
    Flat().DrawComboListItem(AItem, Canvas, Index, R, InEditor);
}
// Caption width plus 11; DrawEditCaption starts its text 2 pixels into this area.
int X::GetEditCaptionAreaWidth(const Item&, int TextWidth) const {
    return TextWidth + 11;
}

// Focused or active counts as selected, using the same 4 / 6 / 1 states as EditThemeState.
// Clipping out the content keeps the themed frame from painting over the editor area; SaveDC and
// RestoreDC put the clip back. R is then narrowed to the content and filled with the bar
// background.
void X::DrawEditBorder(const Item& AItem, HDC DC, TRect& R, bool Focused, bool Active) const {
    const bool Selected = Focused || Active;
    const int State = !ItemEnabled(AItem) ? 4 : Selected ? 6 : 1;
    TRect Content = R;
    PartContent(tb::tcEdit, EP_EDITTEXT, State, R, Content);
    const int Saved = pg::SaveDC(DC);
    pg::ExcludeClipRect(DC, Content.Left, Content.Top, Content.Right, Content.Bottom);
    DrawPart(tb::tcEdit, DC, EP_EDITTEXT, State, R);
    pg::RestoreDC(DC, Saved);
    R = Content;
    DrawBackground(AItem, DC, R, ParentBkBrush(AItem), false);
}

void X::DrawEditCaption(const Item& AItem, HDC DC, TRect& R, const States& St) const {
    // Accelerator markers are removed first, so AsLiteralText doubles only the ampersands that
    // remain.
    const std::string Caption = RemoveAccelChars(ItemCaption(AItem));
    pg::TSize Extent{};
    pg::GetTextExtentPoint32(DC, Caption.data(), static_cast<int>(Caption.size()), &Extent);
    const bool InMenu = St.PaintType == ptMenu;
    const bool Highlighted = InMenu && St.Selected;
    const HBRUSH Brush =
        Highlighted && AItem.Parent ? GetHotBrush(*AItem.Parent) : ParentBkBrush(AItem);
    // For text 40 pixels wide and R.Left 10, the area spans 10 to 61 and the text starts at 12.
    const TRect Area{R.Left, R.Top, R.Left + GetEditCaptionAreaWidth(AItem, Extent.cx), R.Bottom};
    DrawBackground(AItem, DC, Area, Brush, InMenu && (St.Selected || AItem.NonRecent));
    const TRect Text{Area.Left + 2, Area.Top, Area.Right, Area.Bottom};
    DrawCaption(AItem, DC, Text, AsLiteralText(Caption), Highlighted,
                St.Enabled && ItemEnabled(AItem), Highlighted, true, false, 0);
    // R is handed back starting after the caption, leaving the rest for the editor.
    R.Left = Area.Right;
}

void X::DrawEditContent(const Item& AItem, HDC DC, const TRect& R) const {
    // Draws nothing without a bar window and its canvas.
    if (AItem.Parent == nullptr || AItem.Parent->Canvas == nullptr) return;
    TColor TextColor{}, BkColor{};
    GetEditColors(AItem, TextColor, BkColor);
    const tb::HTHEME Theme = tb::OpenTheme(tb::tcEdit);
    // Theme colours replace the GetEditColors result only where each query succeeds, so the text
    // and fill colours can come from different sources.
    if (Theme != tb::NullTheme) {
        const int State = EditThemeState(AItem, AItem.Selected);
        pg::COLORREF Color{};
        if (tb::GetThemeColor(Theme, EP_EDITTEXT, State, TMT_FILLCOLOR, &Color) == pg::S_OK)
            BkColor = static_cast<TColor>(Color);
        if (tb::GetThemeColor(Theme, EP_EDITTEXT, State, TMT_TEXTCOLOR, &Color) == pg::S_OK)
            TextColor = static_cast<TColor>(Color);
    }
    pg::TCanvas& Canvas = *AItem.Parent->Canvas;
    // The manager's font is assigned before the colour is set on it.
    if (TdxBarManager* Manager = AItem.Manager()) Canvas.Font().Assign(Manager->Font());
    Canvas.Font().SetColor(TextColor);
    Canvas.Brush().SetColor(BkColor);
    // Clipped to R so the editor area does not spill over, then the saved clip region is restored.
    TdxClipRgnSave Saved = SaveClipRgn(DC);
    pg::IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    DrawItemEditorArea(AItem, Canvas, R);
    RestoreClipRgn(DC, Saved);
}

unsigned X::GetEditStyle() const {
    return Flat().GetEditStyle();
}
void X::SetEditMargins(HWND Edit) const {
    Flat().SetEditMargins(Edit);
}
void X::SelectAllEditText(HWND Edit, bool SendChange) const {
    Flat().SelectAllEditText(Edit, SendChange);
}
// Background frames go at R and again after R is pulled in one pixel top and bottom; then the
// button frame and the filled inside.
void X::DrawEllipsisButton(const Item& AItem, HDC DC, TRect& R, const States& St) const {
    const HBRUSH Brush = ParentBkBrush(AItem);
    DrawBackgroundFrame(AItem, DC, R, Brush, false);
    R.Top += 1;
    R.Bottom -= 1;
    DrawBackgroundFrame(AItem, DC, R, Brush, false);
    DrawEditButtonFrame(AItem, DC, R, St);
    TRect Inside = R;
    pg::InflateRect(Inside, -1, -1);
    DrawBackground(AItem, DC, Inside, Brush, false);
    // Three dots, each Dot wide with Dot-wide gaps, centred: R 14 wide gives Dot 2 and a run of 10
    // starting 2 pixels in, so the dots cover 2 to 4, 6 to 8 and 10 to 12.
    const int Dot = std::max(1, R.Width() / 7);
    TRect Dots{R.Left + (R.Width() - 5 * Dot) / 2, R.Top + (R.Height() - Dot) / 2, 0, 0};
    Dots.Right = Dots.Left + 5 * Dot;
    Dots.Bottom = Dots.Top + Dot;
    // A pressed button moves its dots by the standard painter's pressed offset.
    OffsetPressedRect(AItem, St.Pressed, Dots);
    const bool Enabled = St.Enabled && ItemEnabled(AItem);
    for (int I = 0; I < 3; ++I) {
        const TRect D{Dots.Left + 2 * I * Dot, Dots.Top, Dots.Left + (2 * I + 1) * Dot,
                      Dots.Bottom};
        // Disabled dots are drawn as etched lines instead of text-coloured squares.
        if (Enabled)
            pg::FillRect(DC, &D, SysBrushValue(pg::COLOR_BTNTEXT));
        else
            DrawEtchedLine(DC, D);
    }
}

bool X::HasFlatCaptionedFrame() const {
    return true;
}

// Drawing is clipped to the strip and the saved clip is restored at the end.
void X::DrawCaptionedFrame(HDC DC, const TRect& R, const std::string& Caption,
                           bool CaptionOnTop) const {
    const int Size = GetCaptionedFrameCaptionSize();
    const TRect Strip = CaptionedFrameStrip(R, Size, CaptionOnTop);
    TdxClipRgnSave Saved = ClipToCaptionStrip(DC, Strip, R);
    // The close button ends the strip on the right; the grip sits in the window's corner on the
    // strip's left, facing it.
    DrawThemedCloseButton(DC, Strip, false, 0, false);
    DrawThemedSizeGrip(DC, Strip, CaptionOnTop ? sgcTopLeft : sgcBottomLeft);
    const pg::TSize Close = GetThemedCloseButtonSize();
    // The close button is right-aligned with a margin equal to half the vertical slack:
    // Strip.Right 200, height 20 and a 13 × 13 button give 200 - 3 - 13 = 184, so the caption ends
    // at 182.
    const int CloseLeft = Strip.Right - (Strip.Height() - Close.cy) / 2 - Close.cx;
    DrawCaptionedFrameCaption(
        DC, {Strip.Left + GetThemedSizeGripSize().cx + 2, Strip.Top, CloseLeft - 2, Strip.Bottom},
        Caption);
    RestoreClipRgn(DC, Saved);
}

int X::GetCaptionedFrameCaptionSize() const {
    // With neither part's height known the grip would be only its margin: a strip no caption
    // fits. A size read as empty tells no more than one not read.
    const auto HasHeight = [](tb::TdxThemeClassKind Kind, int Part, int State) {
        TSize Size{};
        return PartSize(Kind, Part, State, Size) && Size.cy > 0;
    };
    if (!HasHeight(tb::tcWindow, WP_SMALLCLOSEBUTTON, TS_NORMAL) &&
        !HasHeight(tb::tcScrollBar, SBP_SIZEBOX, SZB_RIGHTALIGN))
        return TdxBarItemControlPainter::GetCaptionedFrameCaptionSize();
    // The strip is as high as the taller of the themed close button and size grip.
    return std::max(GetThemedCloseButtonSize().cy, GetThemedSizeGripSize().cy);
}

// The face is filled before the themed button so transparent edges show button face, then the text
// is drawn over it.
void X::DrawPushButton(const Item&, HDC DC, TRect& R, const std::string& Text, bool Pressed) const {
    pg::FillRect(DC, &R, SysBrushValue(pg::COLOR_BTNFACE));
    DrawPart(tb::tcToolBar, DC, TP_BUTTON, Pressed ? TS_PRESSED : TS_NORMAL, R);
    DrawButtonText(DC, Text, R, true);
}

void X::DrawSpinButton(const Item& AItem, HDC DC, const TRect& R, int Half, const States& St,
                       int) const {
    // The halves overlap by the middle line, as the themed spin parts are drawn.
    TRect Part = R;
    // Half 1 is the upper arrow; for R from 0 to 20 the middle is 10, so the upper half spans 0 to
    // 11 and the lower 10 to 20.
    const int Middle = (R.Top + R.Bottom) / 2;
    if (Half == 1)
        Part.Bottom = Middle + 1;
    else
        Part.Top = Middle;
    DrawBackground(AItem, DC, Part, ParentBkBrush(AItem), true);
    // The half passed is the active one when the control is selected.
    const int State = !(St.Enabled && ItemEnabled(AItem)) ? TS_DISABLED
                      : St.Selected && St.Pressed         ? TS_PRESSED
                      : St.Selected                       ? TS_HOT
                                                          : TS_NORMAL;
    DrawPart(tb::tcSpin, DC, Half == 1 ? SPNP_UP : SPNP_DOWN, State, Part);
}

// Draws nothing and leaves R unchanged.
void X::DrawSpinButtonsBorder(const Item&, HDC, TRect&) const {}

// The theme's chunk fill colour, else the base colour.
pg::TColor X::GetProgressBarColor() const {
    pg::COLORREF Color{};
    const tb::HTHEME Theme = tb::OpenTheme(tb::tcProgress);
    if (Theme != tb::NullTheme &&
        tb::GetThemeColor(Theme, PP_CHUNK, 1, TMT_FILLCOLOR, &Color) == pg::S_OK)
        return static_cast<TColor>(Color);
    return TdxBarItemControlPainter::GetProgressBarColor();
}

// The chunk height plus the bar's top-plus-bottom inset: a chunk 13 high in a bar inset 3 at the
// top and 3 at the bottom gives 19. Either query failing gives the base height.
int X::GetProgressBarHeight() const {
    pg::TSize Chunk{};
    const TRect Bounds{0, 0, 100, 100};
    TRect Content = Bounds;
    if (!PartSize(tb::tcProgress, PP_CHUNK, 1, Chunk) ||
        !PartContent(tb::tcProgress, PP_BAR, 1, Bounds, Content))
        return TdxBarItemControlPainter::GetProgressBarHeight();
    return Chunk.cy + Bounds.Height() - Content.Height();
}

// Without the progress theme the base bar is drawn whole.
void X::DrawProgressBar(const Item& AItem, HDC DC, const TRect& R, int Min, int Max, int Position,
                        bool Vertical, bool Solid, TColor Color) const {
    const tb::HTHEME Theme = tb::OpenTheme(tb::tcProgress);
    if (Theme == tb::NullTheme) {
        TdxBarItemControlPainter::DrawProgressBar(AItem, DC, R, Min, Max, Position, Vertical, Solid,
                                                  Color);
        return;
    }
    const int BarPart = Vertical ? PP_BARVERT : PP_BAR;
    // The bar background is painted first only when the bar part is partly transparent.
    if (tb::IsThemeBackgroundPartiallyTransparent(Theme, BarPart, 1))
        DrawBackground(AItem, DC, R, ParentBkBrush(AItem), false);
    tb::DrawThemeBackground(Theme, DC, BarPart, 1, &R);
    TRect Content = R;
    PartContent(tb::tcProgress, BarPart, 1, R, Content);
    const int Length = Vertical ? Content.Height() : Content.Width();
    // Rounded as the platform's MulDiv rounds, like the plain bar; an empty range shows an
    // empty bar rather than dividing by zero.
    const int Done =
        Max == Min
            ? 0
            : std::clamp(toolkit::base::MulDiv(Length, Position - Min, Max - Min), 0, Length);
    if (Done <= 0) return;
    // A vertical bar fills from the bottom of the content upward.
    const TRect Chunk =
        Vertical ? TRect{Content.Left, Content.Bottom - Done, Content.Right, Content.Bottom}
                 : TRect{Content.Left, Content.Top, Content.Left + Done, Content.Bottom};
    tb::DrawThemeBackground(Theme, DC, Vertical ? PP_CHUNKVERT : PP_CHUNK, 1, &Chunk);
}

// Only floating bars cast a shadow.
bool X::BarControlHasShadow(const Bar& ABar) const {
    return ABar.DockingStyle == dsNone;
}

} // namespace toolkit::bars
