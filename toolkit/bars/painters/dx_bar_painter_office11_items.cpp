// The Office-style painter's buttons, menus and edit-style items.

#include "toolkit/bars/painters/dx_bar_painter_office11.h"

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_painter_classes.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/painters/dx_bar_drawing.h"
#include "toolkit/bars/painters/dx_bar_painter_support.h"

#include "toolkit/base/office11.h"

#include "platform/gdi/canvas.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/text_out.h"

#include <utility>

namespace toolkit::bars {

namespace pg = platform::gdi;
using namespace toolkit::base;

using O = TdxBarItemControlOffice11Painter;

namespace {

// The manager draws bars with the visual styles.
bool ThemesOn(const TdxBarPaintedItem& AItem) {
    // A bar without a manager counts as having no visual styles, so DrawPushButton then uses
    // Flat's push button.
    return AItem.Manager() != nullptr && AItem.Manager()->ThemesAvailable();
}

// True when the parent bar is the quick-customise menu. Its entries get one flat colour in
// FaceColors, keep Flat's drop-down strip and never count as an open menu in MenuIsOpen.
bool InQuickCustomize(const TdxBarPaintedItem& AItem) {
    return AItem.Parent != nullptr && AItem.Parent->QuickCustomizeMenu;
}

// A menu window measures its own text area; the quick-customise bar is a toolbar.
bool InMenuWindow(const TdxBarPaintedItem& AItem) {
    // A parentless item is never in a menu window, so GetEditCaptionAreaWidth and
    // GetMenuItemTextIndent add nothing for it.
    return AItem.Parent != nullptr && AItem.Parent->Kind == bckSubMenu;
}

// The control stands on a toolbar docked on a side, whose gradient runs across it from left to
// right, whether its captions turn or not.
bool OnSideDockedBar(const TdxBarPaintedItem& AItem, const TdxBarItemStates& S) {
    // A vertical paint type settles it at once; otherwise the parent's docking style decides, and
    // a submenu never counts even with a left or right docking style. The result is passed as the
    // Vertical flag of every gradient DrawGlyphFrame fills.
    if (S.PaintType == ptVert) return true;
    const TdxBarPaintedBar* Bar = AItem.Parent;
    return Bar != nullptr && Bar->Kind != bckSubMenu &&
           (Bar->DockingStyle == dsLeft || Bar->DockingStyle == dsRight);
}

// A control whose menu is open shows the toolbar's own gradient, joined to its menu.
bool MenuIsOpen(const TdxBarPaintedItem& AItem, const TdxBarItemStates& S) {
    // Down alone is the pressed or checked look; only together with OpensMenu does it mean an open
    // menu, and never in the quick-customise menu.
    return S.Down && S.OpensMenu && !InQuickCustomize(AItem);
}

// Text where the classic look uses the highlight-text colour.
pg::TColor HotTextColor() {
    // High contrast white is checked first; after that the visual-style scheme gives white and the
    // classic scheme the button-highlight colour.
    if (IsHighContrastWhite()) return pg::clWhite;
    return dxOffice11IsVisualStyleScheme() ? pg::clWhite : pg::clBtnHighlight;
}

// The face of a hot, pressed or checked control: first and second colour of its gradient.
std::pair<pg::TColor, pg::TColor> FaceColors(const TdxBarPaintedItem& AItem,
                                             const TdxBarItemStates& S) {
    // Pressed and Down share one face, so P is true for either.
    const bool P = S.Pressed || S.Down;
    if (InQuickCustomize(AItem)) {
        // Quick-customise entries repeat one colour as both ends: the control fill when pressed or
        // down, the hot gradient's light colour when only hot.
        const pg::TColor C = P ? dxOffice11ControlFillColor() : dxOffice11HotGradientLight();
        return {C, C};
    }
    // Hot but not pressed: hot gradient from light to dark.
    if (!P) return {dxOffice11HotGradientLight(), dxOffice11HotGradientDark()};
    // Pressed while still under the pointer: the down gradient reversed, dark first.
    if (S.Selected) return {dxOffice11DownGradientDark(), dxOffice11DownGradientLight()};
    const pg::TColor Light = dxOffice11DownGradientLight(), Dark = dxOffice11DownGradientDark();
    // When the scheme's two down colours come out as the same RGB, the flat pressed colour is used
    // for both ends instead.
    if (pg::ColorToRGB(Light) == pg::ColorToRGB(Dark))
        return {dxOffice11PressedColor(), dxOffice11PressedColor()};
    return {Light, Dark};
}

} // namespace

// --- Buttons ---

void O::DrawGlyphFrame(const Item& AItem, HDC DC, const States& S, const TRect& Cell,
                       bool DrawBackground, HBRUSH Brush) const {
    // A plain menu selection (selected, not down) only fills the cell with Brush: no gradient and
    // no frame.
    const bool InMenu = S.PaintType == ptMenu;
    if (InMenu && S.Selected && S.PlainMenuSelection && !S.Down) {
        pg::FillRect(DC, &Cell, Brush);
        return;
    }
    // Vertical sets the direction of every gradient filled below.
    const bool Vertical = OnSideDockedBar(AItem, S);
    const bool Open = MenuIsOpen(AItem, S);
    const bool AnyState = S.Selected || S.Down || S.Pressed;
    // Face first. An open menu button gets the toolbar gradient, and a toolbar control in any
    // state gets the FaceColors gradient. Menu rows and idle controls get the ordinary background,
    // which is opaque when any state is set.
    if (Open) {
        toolkit::base::FillGradientRect(DC, Cell, dxOffice11BarGradientLight(),
                                        dxOffice11BarGradientDark(), Vertical);
    } else if (!InMenu && AnyState) {
        const auto [First, Second] = FaceColors(AItem, S);
        toolkit::base::FillGradientRect(DC, Cell, First, Second, Vertical);
    } else {
        this->DrawBackground(AItem, DC, Cell, Brush, AnyState);
    }
    // Frame second, for a control that is down, or selected outside a menu. An open button is
    // joined to its menu; a selected control or a down checked one gets the selected frame; any
    // other down control gets the menu border colour. Idle cells get a background frame only when
    // DrawBackground asks for it.
    if (S.Down || (S.Selected && !InMenu)) {
        if (Open && AItem.Parent != nullptr)
            DrawOpenMenuButtonFrame(*AItem.Parent, DC, AItem.OpenMenu, &AItem, Cell);
        else if (S.Selected || (S.Down && AItem.CheckStyle && AItem.Checked))
            FrameSelectedRect(DC, Cell);
        else
            pg::FrameRect(DC, &Cell, dxOffice11MenuBorderBrush());
    } else if (DrawBackground) {
        DrawBackgroundFrame(AItem, DC, Cell, Brush, AnyState);
    }
}

void O::FillDropDownPart(const Bar& ABar, HDC DC, const Item* AItem, const TRect& Strip,
                         const TRect& Button) const {
    // Flat handles strips with no item, no open menu, or in the quick-customise menu.
    if (AItem == nullptr || AItem->OpenMenu == nullptr || InQuickCustomize(*AItem)) {
        TdxBarItemControlFlatPainter::FillDropDownPart(ABar, DC, AItem, Strip, Button);
        return;
    }
    // The open control's face is the toolbar gradient: the strip continues it at the side of
    // the button the menu touches.
    TColor Color;
    // A strip wider than it is tall lies above or below the button. Below the button's middle it
    // takes the gradient's dark end, above it the light end; a tall strip is judged the same way
    // by left and right. Example: a button from 0 to 20 has its middle at 10, so a strip at Top 20
    // gets the dark colour and one at Top -2 the light colour.
    if (Strip.Width() > Strip.Height())
        Color = Strip.Top > (Button.Top + Button.Bottom) / 2 ? dxOffice11BarGradientDark()
                                                             : dxOffice11BarGradientLight();
    else
        Color = Strip.Left > (Button.Left + Button.Right) / 2 ? dxOffice11BarGradientDark()
                                                              : dxOffice11BarGradientLight();
    FillRectByColor(DC, Strip, Color);
}

// Every selected outline in this painter goes through here: glyph frames, edit borders, combo and
// drop-down buttons, quick-customise rows and the detach strip.
void O::FrameSelectedRect(HDC DC, const TRect& R) const {
    dxOffice11FrameSelectedRect(DC, R);
}

void O::DrawGlyphImage(const Item& AItem, HDC DC, const TRect& R, const States& S,
                       const TdxBarGlyphSource& Source, bool Framed) const {
    // No background first, and none under the image either: the face the glyph frame drew
    // (a gradient on a toolbar, the glyph band in a menu) shows round the image.
    const TRect Cell = Framed ? Shrunk(R) : R;
    // A framed image is placed in Shrunk(R) instead of R.
    DrawBarItemGlyph(DC, GlyphParams(AItem, Cell, S, Source, true));
}

void O::DrawItemArrowInRect(HDC DC, const TRect& R, bool Down, bool Enabled, bool Selected,
                            bool) const {
    // The trailing Flat flag is ignored, and the scheme function takes Selected before Enabled.
    dxOffice11DrawArrowInRect(DC, R, Down, Selected, Enabled);
}

void O::DrawItemArrow(HDC DC, const TRect& R, int Size, bool Down, bool Enabled, bool Selected,
                      bool) const {
    dxOffice11DrawArrow(DC, R, Down, Size, Selected, Enabled);
}

// --- Colours ---

void O::GetEditColors(const Item& AItem, TColor& TextColor, TColor& BkColor) const {
    // Enabled edits show scheme text on the window colour; disabled ones show the scheme's
    // disabled text on button face.
    if (ItemEnabled(AItem)) {
        TextColor = dxOffice11TextColor();
        BkColor = pg::clWindow;
    } else {
        TextColor = dxOffice11DisabledTextColor();
        BkColor = pg::clBtnFace;
    }
}

pg::TColor O::GetFadedImageColor(const Bar&) const {
    // Always the first of the mark's light colours, whatever the bar.
    return dxOffice11MarkLightColors(0);
}

void O::GetTextColors(const Item&, bool Enabled, bool Selected, bool Highlight, TColor& EmbossColor,
                      TColor& TextColor) const {
    // Only where the base painter turns to the highlight-text colour (selected text that is not
    // highlighted) is the text light; a hot or open item keeps the normal text colour on the
    // scheme's light selection colours.
    if (!Enabled)
        TextColor = dxOffice11DisabledTextColor();
    else if (Selected && !Highlight)
        TextColor = HotTextColor();
    else
        TextColor = dxOffice11TextColor();
    // The emboss colour always equals the text colour.
    EmbossColor = TextColor;
}

bool O::HandlesNonRecentItems() const {
    return true;
}

// Draws a filled downward triangle in a system colour. Its top edge runs from Left to
// Left+Width-1, and its apex is Width/2 lower at Left+Width/2. Example: Width 7 at (10, 20) gives
// corners (10,20), (16,20) and (13,23). The old pen and brush are reselected before Pen and Brush
// go out of scope.
void O::DrawDropDownArrow(HDC DC, int SysColorIndex, int Width, int Top, int Left) const {
    const pg::COLORREF Color = pg::GetSysColor(SysColorIndex);
    pg::GdiHandle Pen(pg::CreatePen(pg::PS_SOLID, 1, Color));
    pg::GdiHandle Brush(pg::CreateSolidBrush(Color));
    const pg::HGDIOBJ OldPen = pg::SelectObject(DC, Pen.Get());
    const pg::HGDIOBJ OldBrush = pg::SelectObject(DC, Brush.Get());
    const pg::TPoint P[3] = {
        {Left, Top}, {Left + Width - 1, Top}, {Left + Width / 2, Top + Width / 2}};
    pg::Polygon(DC, P, 3);
    pg::SelectObject(DC, OldBrush);
    pg::SelectObject(DC, OldPen);
}

// Copies the scheme's expand bitmap into the shrunk rectangle, centred across it and aligned to
// its top. Nothing is drawn when there is no bitmap or it cannot be queried. The bar and the
// Selected flag are ignored.
void O::DrawSubMenuChevron(const Bar&, HDC DC, bool, const TRect& R) const {
    const pg::HBITMAP Bitmap = dxOffice11SubMenuExpandBitmap();
    pg::BITMAP Info{};
    if (Bitmap == pg::HBITMAP{} || pg::GetObject(Bitmap, sizeof(Info), &Info) == 0) return;
    const TRect Inner = Shrunk(R);
    // Example: an inner rectangle from 0 to 30 and a bitmap 10 wide give Left = 15 - 5 = 10.
    const int Left = (Inner.Left + Inner.Right) / 2 - Info.bmWidth / 2;
    const pg::HDC Source = pg::CreateCompatibleDC(DC);
    const pg::HGDIOBJ Old = pg::SelectObject(Source, Bitmap);
    // Transparent where the image shows its background (its top-left pixel).
    const pg::COLORREF Background = pg::GetPixel(Source, 0, 0);
    // Every pixel that differs from the corner colour is copied; pixels equal to it leave the
    // destination as it was.
    for (int Y = 0; Y < Info.bmHeight; ++Y)
        for (int X = 0; X < Info.bmWidth; ++X) {
            const pg::COLORREF C = pg::GetPixel(Source, X, Y);
            if (C != Background) pg::SetPixel(DC, Left + X, Inner.Top + Y, C);
        }
    pg::SelectObject(Source, Old);
    pg::DeleteDC(Source);
}

// --- Edit-style items ---

void O::DrawEditButtonFrame(const Item& AItem, HDC DC, TRect& R, const States& S) const {
    // Selected: the selected frame, with the down face (when pressed) or the hot face inside, or
    // the scheme's selected brush with no parent bar. Enabled: a frame in the parent background
    // with control fill inside. Disabled: a disabled-text frame around button face. R itself is
    // left unchanged.
    const Bar* Parent = AItem.Parent;
    TRect Inner = Shrunk(R);
    if (S.Selected) {
        FrameSelectedRect(DC, R);
        const HBRUSH Face = Parent ? (S.Pressed ? GetDownBrush(*Parent) : GetHotBrush(*Parent))
                                   : dxOffice11SelectedBrush();
        pg::FillRect(DC, &Inner, Face);
    } else if (S.Enabled) {
        pg::FrameRect(DC, &R, ParentBkBrush(AItem));
        pg::FillRect(DC, &Inner, dxOffice11ControlFillBrush());
    } else {
        FrameRectByColor(DC, R, dxOffice11DisabledTextColor());
        pg::FillRect(DC, &Inner, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
    }
}

void O::GetComboColors(const Item& AItem, const States& S, TColor& TextColor, HBRUSH& Brush) const {
    if (!S.Enabled) {
        TextColor = dxOffice11DisabledTextColor();
        Brush = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
        return;
    }
    TextColor = dxOffice11TextColor();
    // Text colour overrides for a selected combo: white under high contrast white, and the
    // highlight-text colour when pressed under the classic scheme.
    if (S.Selected && IsHighContrastWhite())
        TextColor = pg::clWhite;
    else if (S.Selected && S.Pressed && !dxOffice11IsVisualStyleScheme())
        TextColor = pg::clHighlightText;
    const Bar* Parent = AItem.Parent;
    // With no parent the brush is null; DrawDropDownButton replaces a null brush with the parent
    // background brush.
    if (Parent == nullptr)
        Brush = HBRUSH{};
    else if (S.Selected)
        Brush = S.Pressed ? GetDownBrush(*Parent) : GetHotBrush(*Parent);
    else
        Brush = Parent->BkBrush;
}

pg::HBRUSH O::GetGlyphCellBrush(const Item& AItem, const States& S) const {
    // A selected row's cell takes the selection with the rest of its row (Flat's hot brush).
    if (S.PaintType == ptMenu && !S.Pressed && !S.Down && !S.PlainMenuSelection &&
        AItem.Parent != nullptr)
        return GetBkBrush(*AItem.Parent);
    // Menu rows that are pressed, down or plainly selected, and every toolbar cell, use Flat's
    // brush.
    return TdxBarItemControlFlatPainter::GetGlyphCellBrush(AItem, S);
}

// Under the visual-style scheme, disabled items are never hot-tracked; otherwise Flat decides.
bool O::CanHotTrackDisabled() const {
    if (dxOffice11IsVisualStyleScheme()) return false;
    return TdxBarItemControlFlatPainter::CanHotTrackDisabled();
}

// Shrinks R by one on every side, makes it a square at its new height and returns the x just past
// it plus one pixel. Example: R = {0, 0, 20, 18} becomes {1, 1, 17, 17}, and 18 is returned. H is
// the height before the shrink, so the background frame covers an unshrunk square at the left.
int O::CalcQuickCustItemRect(const Item& AItem, TRect& R) const {
    const int H = R.Height();
    // A selected row is framed as a whole by DrawQuickCustItemCheck.
    if (AItem.Parent != nullptr && !AItem.Selected)
        DrawBackgroundFrame(AItem, AItem.Parent->Canvas ? AItem.Parent->Canvas->Handle() : HDC{},
                            {R.Left, R.Top, R.Left + H, R.Bottom}, GetBkBrush(*AItem.Parent), true);
    pg::InflateRect(R, -1, -1);
    R.Right = R.Left + R.Height();
    return R.Right + 1;
}

void O::DrawQuickCustItemCheck(const Item& AItem, HDC DC, const TRect& R,
                               const TRect& CheckRect) const {
    // An entry at rest keeps the menu's face; CalcQuickCustItemRect has framed its square.
    if (!AItem.Selected || AItem.Parent == nullptr) return;
    FrameSelectedRect(DC, R);
    // A two-pixel strip in the hot brush runs just right of CheckRect, from the row's top to its
    // bottom.
    const TRect Strip{CheckRect.Right, R.Top, CheckRect.Right + 2, R.Bottom};
    pg::FillRect(DC, &Strip, GetHotBrush(*AItem.Parent));
}

void O::DrawDropDownButton(const Item& AItem, HDC DC, const TRect& R, const States& S,
                           bool InMenu) const {
    TRect Part = R;
    // On a toolbar the part reaches one pixel further left than R.
    if (!InMenu) --Part.Left;
    // The part's face is the one its button hands over, as for a combo whose list is dropped
    // down while its menu is open: hot under the pointer with the rest of the button.
    States Combo = S;
    // Pressed is taken from DroppedDown, so an open list gets the down brush and a merely hot part
    // gets the hot brush.
    Combo.Pressed = S.DroppedDown;
    TColor TextColor;
    HBRUSH Brush{};
    GetComboColors(AItem, Combo, TextColor, Brush);
    // Disabled, it shows the bar or the menu row as an idle part does.
    if (Brush == HBRUSH{} || !S.Enabled) Brush = ParentBkBrush(AItem);
    const bool MenuShown = S.DroppedDown;
    // The frame and face are drawn whenever the control is in a menu, but on a toolbar only while
    // its menu is not shown; with the menu shown, only the arrow is drawn here.
    if (InMenu || !MenuShown) {
        if (S.Selected)
            FrameSelectedRect(DC, Part);
        else if (InMenu)
            pg::FrameRect(DC, &Part, dxOffice11SeparatorBrush());
        else
            DrawBackgroundFrame(AItem, DC, Part, Brush, true);
        const TRect Inner = Shrunk(Part);
        this->DrawBackground(AItem, DC, Inner, Brush,
                             MenuShown || S.Pressed || S.Selected || AItem.NonRecent);
    }
    // A button whose drop-down part is switched off shows a disabled arrow.
    const auto* Button = dynamic_cast<const TdxBarButton*>(AItem.Item);
    const bool Enabled =
        S.Enabled && ItemEnabled(AItem) && (Button == nullptr || Button->DropDownEnabled());
    const bool White = IsHighContrastWhite();
    // In a menu the arrow's size comes from the part's height and Down is false; on a toolbar the
    // arrow is drawn in the rectangle with Down true. High contrast white passes selection to the
    // arrow.
    if (InMenu)
        DrawItemArrow(DC, Part, GetSubMenuArrowSize(Part.Height()), false, Enabled,
                      MenuShown || (S.Selected && White), false);
    else
        DrawItemArrowInRect(DC, Part, true, Enabled, S.Selected && !MenuShown && White, false);
}

void O::GetComboButtonColors(const Item& AItem, const States& S, int& ArrowColorIndex,
                             HBRUSH& Brush) const {
    // Starts from Flat's choice. Then, for an enabled control with a parent, the hot brush is used
    // when selected and the down brush when only pressed.
    TdxBarItemControlFlatPainter::GetComboButtonColors(AItem, S, ArrowColorIndex, Brush);
    if (AItem.Parent == nullptr || !S.Enabled) return;
    if (S.Selected)
        Brush = GetHotBrush(*AItem.Parent);
    else if (S.Pressed)
        Brush = GetDownBrush(*AItem.Parent);
}

void O::DrawComboButton(const Item& AItem, HDC DC, bool, const TRect& R, const States& S) const {
    int ArrowColor = pg::COLOR_BTNTEXT;
    HBRUSH Brush{};
    GetComboButtonColors(AItem, S, ArrowColor, Brush);
    TRect B = R;
    if (S.Selected) {
        // The hot button stands one pixel inside its place, framed, its face inside the frame.
        B = Shrunk(B);
        FrameSelectedRect(DC, B);
        B = Shrunk(B);
        States Face = S;
        // Face copies S, so FaceColors picks the hot, pressed or quick-customise colours from the
        // combo's own states; the gradient runs with Vertical false.
        const auto [First, Second] = FaceColors(AItem, Face);
        toolkit::base::FillGradientRect(DC, B, First, Second, false);
    } else {
        // Idle buttons are framed in the window colour when enabled and in the combo brush when
        // disabled.
        const HBRUSH Frame = S.Enabled ? pg::GetSysColorBrush(pg::COLOR_WINDOW) : Brush;
        pg::FrameRect(DC, &B, Frame);
        // The column between the text and the button belongs to the text box's frame.
        const TRect Column{B.Left - 1, B.Top, B.Left, B.Bottom};
        pg::FillRect(DC, &Column, Frame);
        // In a menu the control-fill frame lies inside the window-coloured one.
        B = Shrunk(B);
        if (S.PaintType == ptMenu && S.Enabled) {
            pg::FrameRect(DC, &B, dxOffice11ControlFillBrush());
            B = Shrunk(B);
        }
        this->DrawBackground(AItem, DC, B, Brush, true);
    }
    // The arrow goes into B as it now stands: two shrinks in for a hot button or an enabled menu
    // button, one for an idle toolbar button. Selected is passed as false, so the arrow never
    // takes the selected colour.
    DrawItemArrowInRect(DC, B, true, S.Enabled, false, false);
}

void O::DrawDropDownListBorder(const TdxBarManager*, HDC DC, const TRect& R) const {
    // Two rings: the scheme's menu border outside and the menu colour inside.
    pg::FrameRect(DC, &R, dxOffice11MenuBorderBrush());
    const TRect Inner = Shrunk(R);
    pg::FrameRect(DC, &Inner, dxOffice11MenuBrush());
}

int O::GetEditCaptionAreaWidth(const Item& AItem, int TextWidth) const {
    int Width = TdxBarItemControlFlatPainter::GetEditCaptionAreaWidth(AItem, TextWidth);
    // In a menu window the caption area also covers the menu's text-area offset plus one pixel.
    // Example: a Flat width of 40 and a TextAreaLeft of 26 give 67.
    if (InMenuWindow(AItem)) Width += MenuTextAreaLeft(*AItem.Parent) + 1;
    return Width;
}

void O::DrawEditBorder(const Item& AItem, HDC DC, TRect& R, bool Focused, bool Active) const {
    const bool Enabled = ItemEnabled(AItem);
    // Border by priority: the selected frame when focused, control fill when enabled and active, a
    // background frame when enabled but idle, and the disabled text colour otherwise. R then
    // shrinks by one so the caller draws inside it.
    if (Focused)
        FrameSelectedRect(DC, R);
    else if (Enabled && Active)
        pg::FrameRect(DC, &R, dxOffice11ControlFillBrush());
    else if (Enabled)
        DrawBackgroundFrame(AItem, DC, R, ParentBkBrush(AItem), true);
    else
        FrameRectByColor(DC, R, dxOffice11DisabledTextColor());
    pg::InflateRect(R, -1, -1);
}

void O::DrawEditCaption(const Item& AItem, HDC DC, TRect& R, const States& S) const {
    // The caption is measured without its accelerator characters to size the area. The area is
    // then painted (selected frame with hot face for a selected menu row, parent background
    // otherwise), and the text is drawn with five pixels kept free at the right. Finally R.Left
    // moves past the area, leaving the rest for the edit box.
    const std::string Caption = ItemCaption(AItem);
    const std::string Plain = RemoveAccelChars(Caption);
    pg::TSize Extent{};
    pg::GetTextExtentPoint32(DC, Plain.c_str(), static_cast<int>(Plain.size()), &Extent);
    TRect Area = R;
    Area.Right = Area.Left + GetEditCaptionAreaWidth(AItem, Extent.cx);
    if (S.Selected && S.PaintType == ptMenu && AItem.Parent != nullptr) {
        FrameSelectedRect(DC, Area);
        const TRect Inner = Shrunk(Area);
        pg::FillRect(DC, &Inner, GetHotBrush(*AItem.Parent));
    } else {
        const HBRUSH Bk = ParentBkBrush(AItem);
        pg::FillRect(DC, &Area, Bk);
    }
    TRect Text = Area;
    Text.Right -= 5;
    DrawCaption(AItem, DC, Text, Caption, S.Selected, ItemEnabled(AItem), !IsHighContrastWhite(),
                false, false, 0);
    R.Left = Area.Right;
}

void O::DrawPushButton(const Item& AItem, HDC DC, TRect& R, const std::string& Text,
                       bool Pressed) const {
    // With visual styles, the XP painter's push button is used; without them, Flat's.
    if (ThemesOn(AItem))
        dxBarPainter(TdxBarItemControlXPPainterClassRef())
            .DrawPushButton(AItem, DC, R, Text, Pressed);
    else
        TdxBarItemControlFlatPainter::DrawPushButton(AItem, DC, R, Text, Pressed);
}

int O::GetMenuItemTextIndent(const Item& AItem) const {
    // A customising placeholder's caption starts at its own left edge.
    if (!InMenuWindow(AItem) || AItem.Placeholder) return 0;
    return MenuTextAreaLeft(*AItem.Parent);
}

// The menu's own TextAreaLeft is used both as the width of the menu's gradient band and as the
// text indent of its rows, so the two stay the same value.
int O::MenuTextAreaLeft(const Bar& AMenu) const {
    return AMenu.TextAreaLeft;
}

// --- Menu windows ---

void O::CalcSubMenuItemSize(const Bar& AMenu, HDC DC, int& ItemHeight, int& ReferenceGlyphSize,
                            int& ExpandButtonHeight, int& WidthMetric) const {
    // Flat's metrics stand, except that the expand button's height becomes the scheme bitmap's
    // height plus two when the bitmap can be read.
    TdxBarItemControlFlatPainter::CalcSubMenuItemSize(AMenu, DC, ItemHeight, ReferenceGlyphSize,
                                                      ExpandButtonHeight, WidthMetric);
    pg::BITMAP Info{};
    const pg::HBITMAP Bitmap = dxOffice11SubMenuExpandBitmap();
    if (Bitmap != pg::HBITMAP{} && pg::GetObject(Bitmap, sizeof(Info), &Info) != 0)
        ExpandButtonHeight = Info.bmHeight + 2;
}

int O::GetDetachCaptionAreaSize(const Bar& AMenu) const {
    // Matches the height of the area DrawDetachCaption frames under the outer border.
    return AMenu.DetachCaptionSize + 5;
}

void O::DrawSubMenuBackground(const Bar& AMenu, HDC DC, const TRect& R, HBRUSH Brush) const {
    // A menu with a background bitmap is drawn entirely by Flat.
    if (AMenu.BackgroundBitmap != nullptr) {
        TdxBarItemControlFlatPainter::DrawSubMenuBackground(AMenu, DC, R, Brush);
        return;
    }
    // The clip to R sits inside a saved DC state because the band starts at x 0 rather than
    // R.Left; RestoreDC drops the clip again.
    const int Level = pg::SaveDC(DC);
    pg::IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    const int X = MenuTextAreaLeft(AMenu);
    // Non-recent menus use their own band colours instead of the bar gradient.
    const TColor Light =
        AMenu.NonRecent ? dxOffice11NonRecentBandLight() : dxOffice11BarGradientLight();
    const TColor Dark =
        AMenu.NonRecent ? dxOffice11NonRecentBandDark() : dxOffice11BarGradientDark();
    FillTwoStageGradientRect(DC, {0, R.Top, X, R.Bottom}, Light, Dark, true);
    // The quick-customise menu's second glyph column.
    const int W = AMenu.GlyphAreaWidth;
    // A positive GlyphAreaWidth adds a solid dark column after the band, and the rest up to
    // R.Right takes Brush. Example: with X 24 and W 20 the band covers 0 to 24, the column 24 to
    // 44, and the brush starts at 44.
    if (W > 0) FillRectByColor(DC, {X, R.Top, X + W, R.Bottom}, Dark);
    const TRect Rest{X + W, R.Top, R.Right, R.Bottom};
    pg::FillRect(DC, &Rest, Brush);
    pg::RestoreDC(DC, Level);
}

void O::DrawSubMenuBorder(const Bar& AMenu, HDC DC, HBRUSH, const TRect& R) const {
    // With no background bitmap and a BarSize of 0, the top, right and bottom edges take the menu
    // brush. The left edge between the top and bottom rows takes the band's light colour.
    // Otherwise a plain menu-coloured frame is drawn, and the Brush argument is unused either way.
    if (AMenu.BackgroundBitmap == nullptr && AMenu.BarSize == 0) {
        const TRect Top{R.Left, R.Top, R.Right, R.Top + 1};
        const TRect Right{R.Right - 1, R.Top, R.Right, R.Bottom};
        const TRect Bottom{R.Left, R.Bottom - 1, R.Right, R.Bottom};
        for (const TRect& Edge : {Top, Right, Bottom})
            pg::FillRect(DC, &Edge, dxOffice11MenuBrush());
        FillRectByColor(DC, {R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1},
                        dxOffice11BarGradientLight());
        return;
    }
    pg::FrameRect(DC, &R, dxOffice11MenuBrush());
}

// Outer frame first, then the join to the owner; a menu that is not detachable stops there.
// Example with DetachCaptionSize 8: the area is 13 tall, the band fills rows 1 and 2, the bottom
// row is row 11, and FillDetachCaption gets rows 3 to 10.
void O::DrawDetachCaption(const Bar& AMenu, HDC DC, const TRect& R) const {
    pg::FrameRect(DC, &R, dxOffice11MenuBorderBrush());
    DrawOwnerJoin(AMenu, DC);
    if (!AMenu.Detachable) return;
    const TRect Inner = Shrunk(R);
    const TRect Area{Inner.Left, Inner.Top, Inner.Right, Inner.Top + AMenu.DetachCaptionSize + 5};
    pg::FrameRect(DC, &Area, dxOffice11MenuBrush());
    const TRect Band{Area.Left + 1, Area.Top + 1, Area.Right - 1, Area.Top + 3};
    const TRect Row{Area.Left + 1, Area.Bottom - 2, Area.Right - 1, Area.Bottom - 1};
    pg::FillRect(DC, &Band, dxOffice11MenuBrush());
    pg::FillRect(DC, &Row, dxOffice11MenuBrush());
    FillDetachCaption(AMenu, DC, {Area.Left + 1, Band.Bottom, Area.Right - 1, Row.Top});
}

void O::FillDetachCaption(const Bar& AMenu, HDC DC, const TRect& R) const {
    TRect Strip = R;
    // K is 1 for the unselected strip and 0 for the selected one, whose strip has already shrunk
    // inside its frame.
    const int K = AMenu.DetachSelected ? 0 : 1;
    if (AMenu.DetachSelected) {
        FrameSelectedRect(DC, Strip);
        Strip = Shrunk(Strip);
        pg::FillRect(DC, &Strip, dxOffice11SelectedBrush());
    } else {
        pg::FillRect(DC, &Strip, dxOffice11DetachStripBrush());
    }
    // The dots take the middle half of the strip. Example: unselected and 40 wide, DX = (40 + 2) /
    // 4 = 10 and the rows shrink by 2 at top and bottom, so the dots cover x 10 to 30.
    const int DX = (Strip.Width() + 2 * K) / 4;
    pg::InflateRect(Strip, -DX, -(K + 1));
    DrawDragGripDots(DC, Strip, false);
}

void O::AdjustDetachCaptionRect(TRect& R) const {
    pg::InflateRect(R, -2, -4);
}

pg::HBRUSH O::GetSubMenuBrush(const Bar&) const {
    return dxOffice11MenuBrush();
}

} // namespace toolkit::bars
