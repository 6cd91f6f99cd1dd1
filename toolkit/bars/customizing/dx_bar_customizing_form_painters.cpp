/*
 * Paints the rows of the Customize dialog's commands list in four styles that share two row
 * routines. DrawCommandRowAs and DrawEditRowAs lay out each row. They ask the virtual GetRowColor,
 * GetTextColor and FillGlyphColumn for colours and for the glyph column, while the TEdgeKind that
 * each style's DrawCommandRow or DrawEditRow passes decides whether borders are 3-D edges, frames
 * or visual-style parts. Each style is a function-local static instance, and
 * dxBarCustomizingFormPainter maps the manager's item-control painter class onto one of them.
 * Brush, pen and font colour are set just before each use, because every step leaves them changed
 * for the next.
 */
#include "toolkit/bars/customizing/dx_bar_customizing_form_painters.h"

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_combo.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_list_item.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_painter_classes.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/painters/dx_bar_drawing.h"
#include "toolkit/bars/painters/dx_bar_theme_parts.h"
#include "toolkit/base/office11.h"
#include "toolkit/base/theme_manager.h"

#include "platform/forms/img_list.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/frame_controls.h"

#include <algorithm>

namespace toolkit::bars {

namespace pg = platform::gdi;
namespace tb = toolkit::base;
using TColor = pg::TColor;
using TRect = pg::TRect;

namespace {

// A part of the visual style over R; false, drawing nothing, where its class does not open.
bool DrawThemePart(pg::TCanvas& Canvas, tb::TdxThemeClassKind Kind, int Part, int State,
                   const pg::TRect& R) {
    // The class is opened on each call; NullTheme means no visual-style part can be drawn, and
    // every caller then falls back to its own drawing.
    const tb::HTHEME Theme = tb::OpenTheme(Kind);
    if (Theme == tb::NullTheme) return false;
    tb::DrawThemeBackground(Theme, Canvas.Handle(), Part, State, &R);
    // Drawing went straight to the device context behind the canvas; Refresh follows such drawing
    // here and in DrawRaised, DrawGlyph and the row routines.
    Canvas.Refresh();
    return true;
}

// DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX.
constexpr pg::UINT kRowTextFlags = 0x924;

// Either high-contrast scheme counts; in it the selected arrow and, in the flat and Office-style
// painters, the selected text take fixed system colours.
bool HighContrast() {
    return tb::IsHighContrastBlack() || tb::IsHighContrastWhite();
}

// Leaves the brush set to Color; FillGlyphColumn reads that colour back for its separator line.
void Fill(pg::TCanvas& Canvas, const TRect& R, TColor Color) {
    Canvas.Brush().SetColor(Color);
    Canvas.FillRect(R);
}

// FrameRect draws with the brush, so the brush, not the pen, carries the frame colour, and it
// stays set afterwards.
void Frame(pg::TCanvas& Canvas, const TRect& R, TColor Color) {
    Canvas.Brush().SetColor(Color);
    Canvas.FrameRect(R);
}

// Only a button whose style is bsDropDown gets the separate arrow part at the row's right.
bool IsDropDownButton(const TdxBarItem* Item) {
    const auto* Button = dynamic_cast<const TdxBarButton*>(Item);
    return Button != nullptr && Button->ButtonStyle() == bsDropDown;
}

// A container that splices its entries into the menu shows its caption in brackets.
bool ExpandsInPlace(const TdxBarItem* Item) {
    const auto* Container = dynamic_cast<const TCustomdxBarContainerItem*>(Item);
    return Container != nullptr && Container->ExpandsInPlace();
}

// A sub item that opens a submenu gets the arrow; one that expands in place shows its caption in
// brackets and no arrow.
bool OpensSubMenu(const TdxBarItem* Item) {
    return dynamic_cast<const TCustomdxBarSubItem*>(Item) != nullptr && !ExpandsInPlace(Item);
}

const platform::forms::TImageList* ImagesOf(const TdxBarItem* Item) {
    return Item->BarManager() != nullptr ? Item->BarManager()->Images() : nullptr;
}

bool HasImage(const TdxBarItem* Item) {
    const platform::forms::TImageList* Images = ImagesOf(Item);
    // The index must fall inside the list: with 5 images, index 4 counts and index 5 or -1 does
    // not.
    return Images != nullptr && Item->ImageIndex() >= 0 && Item->ImageIndex() < Images->Count();
}

void DrawGlyph(pg::TCanvas& Canvas, const TRect& Column, TdxBarItem* Item, bool Flat) {
    // Called only when HasGlyph(Item) holds, so at least one of Images and Bitmap is set; when
    // both are, the list's image is drawn.
    const platform::forms::TImageList* Images = HasImage(Item) ? ImagesOf(Item) : nullptr;
    platform::forms::TBitmap* Bitmap = Item->Glyph().Empty() ? nullptr : &Item->Glyph();
    // The list's size, when the item has an image there, keeps every row's glyph alike.
    const int Width = Images ? Images->Width() : Bitmap->Width();
    const int Height = Images ? Images->Height() : Bitmap->Height();
    // Centres the glyph in the column: a 16-pixel image in the 23-pixel column starts at
    // Column.Left + 3, since (23 - 16) / 2 is 3.
    const int Left = Column.Left + (Column.Width() - Width) / 2;
    const int Top = Column.Top + (Column.Height() - Height) / 2;
    TdxBarGlyphParams Params;
    Params.Brush = Canvas.Brush().Handle();
    Params.ItemRect = {Left, Top, Left + Width, Top + Height};
    Params.GlyphRect = Params.ItemRect;
    Params.Glyph = Bitmap;
    Params.Images = Images;
    Params.ImageIndex = Item->ImageIndex();
    Params.Enabled = Item->Enabled();
    // Flat is false only for the 3-D edge style.
    Params.Flat = Flat;
    Params.CopyBackground = true;
    DrawBarItemGlyph(Canvas.Handle(), Params);
    Canvas.Refresh();
}

} // namespace

// --- The base ---

const TdxBarCustomizingFormPainter& TdxBarCustomizingFormPainter::Instance() {
    static const TdxBarCustomizingFormPainter Painter;
    return Painter;
}

bool TdxBarCustomizingFormPainter::HasGlyph(const TdxBarItem* Item) {
    if (Item == nullptr) return false;
    // A non-empty bitmap counts even when the item has no valid list image.
    return !const_cast<TdxBarItem*>(Item)->Glyph().Empty() || HasImage(Item);
}

bool TdxBarCustomizingFormPainter::IsEditItem(const TdxBarItem* Item) {
    return dynamic_cast<const TdxBarEdit*>(Item) != nullptr;
}

void TdxBarCustomizingFormPainter::DrawSubMenuArrow(TCanvas& Canvas, int X, bool Selected,
                                                    int Y) const {
    // Otherwise the arrow takes the canvas font colour, which DrawCommandRowAs sets just before
    // calling.
    const TColor Color = Selected && HighContrast() ? pg::clWhite : Canvas.Font().Color();
    Canvas.Pen().SetColor(Color);
    Canvas.Brush().SetColor(Color);
    Canvas.Polygon({{X, Y}, {X, Y + 6}, {X + 3, Y + 3}});
}

TColor TdxBarCustomizingFormPainter::GetRowColor(bool Selected, const TdxBarItem*) const {
    return Selected ? pg::clHighlight : pg::clBtnFace;
}

TColor TdxBarCustomizingFormPainter::GetTextColor(bool Selected) const {
    return Selected ? pg::clHighlightText : pg::clBtnText;
}

void TdxBarCustomizingFormPainter::DrawCommandRow(TCanvas& Canvas, const TRect& R, bool Selected,
                                                  const std::string& Caption,
                                                  TdxBarItem* Item) const {
    DrawCommandRowAs(Canvas, R, Selected, Caption, Item, ekEdges);
}

void TdxBarCustomizingFormPainter::DrawEditRow(TCanvas& Canvas, const TRect& R, bool Selected,
                                               const std::string& Caption, TdxBarItem* Item) const {
    DrawEditRowAs(Canvas, R, Selected, Caption, Item, ekEdges);
}

void TdxBarCustomizingFormPainter::FillGlyphColumn(TCanvas& Canvas, const TRect& Column,
                                                   bool Selected, TdxBarItem* Item) const {
    // A glyph item's column stays unselected even in a selected row, because DrawCommandRowAs
    // marks it with a raised border instead.
    Fill(Canvas, Column, GetRowColor(Selected && !HasGlyph(Item), Item));
    // The pen copies the colour Fill left in the brush, so the line at Column.Right, one pixel
    // past the fill, continues the column up to the text area at Column.Right + 1.
    Canvas.Pen().SetColor(Canvas.Brush().Color());
    Canvas.MoveTo(Column.Right, Column.Top);
    Canvas.LineTo(Column.Right, Column.Bottom);
}

void TdxBarCustomizingFormPainter::DrawRaised(TCanvas& Canvas, const TRect& R, TEdgeKind Edges) {
    // Themed rows use the toolbar button's hot part; where it cannot be drawn, a themed row falls
    // through to the highlight frame below, not to 3-D edges.
    if (Edges == ekThemed && DrawThemePart(Canvas, tb::tcToolBar, TP_BUTTON, TS_HOT, R)) return;
    TRect Edge = R;
    if (Edges == ekEdges)
        pg::DrawEdge(Canvas.Handle(), &Edge, pg::BDR_RAISEDINNER, pg::BF_RECT);
    else
        Frame(Canvas, Edge, pg::clHighlight);
    Canvas.Refresh();
}

void TdxBarCustomizingFormPainter::DrawTextIn(TCanvas& Canvas, TRect R, const std::string& Text,
                                              TColor Color) {
    // DrawText works on the raw handle, so the canvas must first select its font into it.
    Canvas.Require(TCanvas::FontValid);
    const pg::HDC DC = Canvas.Handle();
    pg::SetTextColor(DC, pg::ColorToRGB(Color));
    // A transparent background is used because the caller has already filled the area in the row
    // colour.
    pg::SetBkMode(DC, pg::TRANSPARENT);
    pg::DrawText(DC, Text.c_str(), static_cast<int>(Text.size()), &R, kRowTextFlags);
}

void TdxBarCustomizingFormPainter::DrawCommandRowAs(TCanvas& Canvas, const TRect& R, bool Selected,
                                                    const std::string& Caption, TdxBarItem* Item,
                                                    TEdgeKind Edges) const {
    const TRect Column{R.Left, R.Top, R.Left + GlyphColumnWidth, R.Bottom};
    FillGlyphColumn(Canvas, Column, Selected, Item);
    if (HasGlyph(Item)) {
        // A selected glyph item is shown by a raised border around its column rather than by a
        // filled column.
        if (Selected) DrawRaised(Canvas, Column, Edges);
        DrawGlyph(Canvas, Column, Item, Edges != ekEdges);
    }

    const bool DropDown = IsDropDownButton(Item);
    TRect Text{R.Left + GlyphColumnWidth + 1, R.Top, R.Right, R.Bottom};
    // A drop-down button gives up the row's rightmost 13 pixels to the arrow part.
    if (DropDown) Text.Right -= ArrowPartWidth;
    Fill(Canvas, Text, GetRowColor(Selected, Item));
    // A container that expands in place shows its caption bracketed, so Recent becomes (Recent).
    const std::string Shown = ExpandsInPlace(Item) ? "(" + Caption + ")" : Caption;
    // Text starts at R.Left + 26, two pixels inside the text area that begins at R.Left + 24, and
    // stops where the arrow part begins.
    DrawTextIn(Canvas, {R.Left + 26, R.Top, Text.Right, R.Bottom}, Shown, GetTextColor(Selected));

    // The 7-pixel-high arrow spans R.Top + 7 to R.Top + 13; its X of R.Right - 9 puts it 4 pixels
    // into the 13-pixel arrow part.
    const int ArrowY = R.Top + 7;
    if (DropDown) {
        TRect Part{R.Right - ArrowPartWidth, R.Top, R.Right, R.Bottom};
        if (Selected) {
            // A selected arrow part gets a raised border and is then shrunk by one pixel, so the
            // fill below keeps that border.
            DrawRaised(Canvas, Part, Edges);
            pg::InflateRect(Part, -1, -1);
        } else if (Edges == ekThemed &&
                   DrawThemePart(Canvas, tb::tcToolBar, TP_SEPARATOR, TS_NORMAL,
                                 {Part.Left, Part.Top, Part.Left + 2, Part.Bottom})) {
            // The visual-style separator took the part's first 2 pixels.
            Part.Left += 2;
        } else if (Edges == ekEdges) {
            TRect Edge = Part;
            pg::DrawEdge(Canvas.Handle(), &Edge, pg::EDGE_ETCHED, pg::BF_LEFT);
            Canvas.Refresh();
            Part.Left += 2;
        } else {
            // Flat styles, and a themed row whose separator could not be drawn, get a 1-pixel
            // shadow line instead.
            Frame(Canvas, {Part.Left, Part.Top, Part.Left + 1, Part.Bottom}, pg::clBtnShadow);
            Part.Left += 1;
        }
        // The arrow part always takes the unselected colours, even in a selected row.
        Fill(Canvas, Part, GetRowColor(false, Item));
        Canvas.Font().SetColor(GetTextColor(false));
        DrawSubMenuArrow(Canvas, R.Right - 9, false, ArrowY);
    } else if (OpensSubMenu(Item)) {
        Canvas.Font().SetColor(GetTextColor(Selected));
        DrawSubMenuArrow(Canvas, R.Right - 9, Selected, ArrowY);
    }
}

void TdxBarCustomizingFormPainter::DrawEditRowAs(TCanvas& Canvas, const TRect& R, bool Selected,
                                                 const std::string& Caption, TdxBarItem* Item,
                                                 TEdgeKind Edges) const {
    Canvas.Require(TCanvas::FontValid);
    // The label is as wide as the caption plus 3: a 40-pixel caption makes it end at R.Left + 43,
    // with the text starting at R.Left + 2.
    const TRect Label{R.Left, R.Top, R.Left + Canvas.TextWidth(Caption) + 3, R.Bottom};
    Fill(Canvas, Label, GetRowColor(Selected, Item));
    DrawTextIn(Canvas, {R.Left + 2, R.Top, Label.Right, R.Bottom}, Caption, GetTextColor(Selected));
    const TRect Gap{Label.Right, R.Top, Label.Right + 4, R.Bottom};
    // A 4-pixel gap in the unselected colour separates the highlighted label from the box.
    Fill(Canvas, Gap, GetRowColor(false, Item));

    // std::max keeps the box from inverting when the caption is wider than the row; the box then
    // has zero width.
    TRect Box{Gap.Right, R.Top, std::max(Gap.Right, R.Right), R.Bottom};
    const int State = Selected ? TS_HOT : TS_NORMAL;
    if (Edges == ekThemed && DrawThemePart(Canvas, tb::tcEdit, EP_EDITTEXT, State, Box)) {
        // The themed edit part brings its own border; the 2-pixel inset matches the two 1-pixel
        // frames of the other path.
        pg::InflateRect(Box, -2, -2);
    } else {
        if (Selected && Edges == ekEdges) {
            pg::DrawEdge(Canvas.Handle(), &Box, pg::BDR_SUNKENOUTER, pg::BF_RECT);
            Canvas.Refresh();
        } else {
            // Outside the selected 3-D case a 1-pixel outer frame is drawn: highlighted when
            // selected, otherwise in the row colour so that it blends in.
            Frame(Canvas, Box, Selected ? pg::clHighlight : GetRowColor(false, Item));
        }
        pg::InflateRect(Box, -1, -1);
        // An inner frame in button face for 3-D edges or window colour otherwise, then a second
        // inset, leaves the field's interior.
        Frame(Canvas, Box, Edges == ekEdges ? pg::clBtnFace : pg::clWindow);
        pg::InflateRect(Box, -1, -1);
    }
    Fill(Canvas, Box, pg::clWindow);

    // Only combo items get a drop-down button; plain edits end here.
    if (dynamic_cast<const TCustomdxBarCombo*>(Item) == nullptr) return;
    TRect Button{Box.Right - 12, Box.Top, Box.Right, Box.Bottom};
    // The style's drop-down button brings its own arrow.
    if (Edges == ekThemed &&
        DrawThemePart(Canvas, tb::tcComboBox, CP_DROPDOWNBUTTON, State, Button))
        return;
    if (Selected)
        DrawRaised(Canvas, Button, Edges);
    else
        Frame(Canvas, Button, pg::cl3DLight);
    // A line at the button's left edge, in the inner frame colour, separates it from the field.
    Canvas.Pen().SetColor(Edges == ekEdges ? pg::clBtnFace : pg::clWindow);
    Canvas.MoveTo(Button.Left, Button.Top);
    Canvas.LineTo(Button.Left, Button.Bottom);
    pg::InflateRect(Button, -1, -1);
    // After the 1-pixel inset, one more pixel off the left keeps that separating line unpainted.
    Button.Left += 1;
    Fill(Canvas, Button, GetRowColor(false, Item));
    DrawArrowInRect(Canvas.Handle(), Button, true, true, false, Edges != ekEdges);
    Canvas.Refresh();
}

// --- Standard ---

const TdxBarCustomizingFormPainter& TdxBarCustomizingFormStandardPainter::Instance() {
    static const TdxBarCustomizingFormStandardPainter Painter;
    return Painter;
}

void TdxBarCustomizingFormStandardPainter::DrawFocus(TCanvas& Canvas, const TRect& R,
                                                     const TdxBarItem*) const {
    TRect Focus = R;
    // The whole row is covered, glyph column included, unlike in the XP style.
    pg::InflateRect(Focus, -2, -2);
    Canvas.DrawFocusRect(Focus);
}

// --- Flat ---

const TdxBarCustomizingFormPainter& TdxBarCustomizingFormFlatPainter::Instance() {
    static const TdxBarCustomizingFormFlatPainter Painter;
    return Painter;
}

TColor TdxBarCustomizingFormFlatPainter::GetRowColor(bool Selected, const TdxBarItem* Item) const {
    if (!Selected) return pg::clWindow;
    if (Item != nullptr && Item->BarManager() != nullptr)
        return Item->BarManager()->GetFlatSelectedColor();
    // A null item, or one without a manager, falls back to clHighlight when selected.
    return pg::clHighlight;
}

TColor TdxBarCustomizingFormFlatPainter::GetTextColor(bool Selected) const {
    // Outside high contrast, selected and unselected text share the button text colour.
    return Selected && HighContrast() ? pg::clBtnFace : pg::clBtnText;
}

void TdxBarCustomizingFormFlatPainter::DrawCommandRow(TCanvas& Canvas, const TRect& R,
                                                      bool Selected, const std::string& Caption,
                                                      TdxBarItem* Item) const {
    DrawCommandRowAs(Canvas, R, Selected, Caption, Item, ekFrames);
}

void TdxBarCustomizingFormFlatPainter::DrawEditRow(TCanvas& Canvas, const TRect& R, bool Selected,
                                                   const std::string& Caption,
                                                   TdxBarItem* Item) const {
    DrawEditRowAs(Canvas, R, Selected, Caption, Item, ekFrames);
}

// --- Office-style ---

const TdxBarCustomizingFormPainter& TdxBarCustomizingFormOffice11Painter::Instance() {
    static const TdxBarCustomizingFormOffice11Painter Painter;
    return Painter;
}

TColor TdxBarCustomizingFormOffice11Painter::GetRowColor(bool Selected, const TdxBarItem*) const {
    return Selected ? tb::dxOffice11SelectedColor() : tb::dxOffice11MenuColor();
}

TColor TdxBarCustomizingFormOffice11Painter::GetTextColor(bool Selected) const {
    return Selected && HighContrast() ? pg::clBtnFace : tb::dxOffice11TextColor();
}

void TdxBarCustomizingFormOffice11Painter::DrawCommandRow(TCanvas& Canvas, const TRect& R,
                                                          bool Selected, const std::string& Caption,
                                                          TdxBarItem* Item) const {
    DrawCommandRowAs(Canvas, R, Selected, Caption, Item, ekFrames);
}

void TdxBarCustomizingFormOffice11Painter::DrawEditRow(TCanvas& Canvas, const TRect& R,
                                                       bool Selected, const std::string& Caption,
                                                       TdxBarItem* Item) const {
    DrawEditRowAs(Canvas, R, Selected, Caption, Item, ekFrames);
}

void TdxBarCustomizingFormOffice11Painter::FillGlyphColumn(TCanvas& Canvas, const TRect& Column,
                                                           bool Selected, TdxBarItem* Item) const {
    // A selected command without a glyph is highlighted across the column as in every style.
    if (Selected && !HasGlyph(Item)) {
        // The qualified call reaches the base column fill, but GetRowColor stays virtual, so the
        // column still gets this painter's selection colour.
        TdxBarCustomizingFormFlatPainter::FillGlyphColumn(Canvas, Column, Selected, Item);
        return;
    }
    // Otherwise the column shows the scheme's light-to-dark band gradient, whether or not the row
    // is selected.
    tb::FillGradientRect(Canvas.Handle(), Column, tb::dxOffice11BarGradientLight(),
                         tb::dxOffice11BarGradientDark(), true);
    Canvas.Refresh();
    Canvas.Brush().SetColor(GetRowColor(false, Item));
    Canvas.Pen().SetColor(GetRowColor(false, Item));
    // The closing line at Column.Right is drawn in the menu colour rather than in the gradient.
    Canvas.MoveTo(Column.Right, Column.Top);
    Canvas.LineTo(Column.Right, Column.Bottom);
}

// --- XP ---

const TdxBarCustomizingFormPainter& TdxBarCustomizingFormXPPainter::Instance() {
    static const TdxBarCustomizingFormXPPainter Painter;
    return Painter;
}

void TdxBarCustomizingFormXPPainter::DrawCommandRow(TCanvas& Canvas, const TRect& R, bool Selected,
                                                    const std::string& Caption,
                                                    TdxBarItem* Item) const {
    DrawCommandRowAs(Canvas, R, Selected, Caption, Item, ekThemed);
}

void TdxBarCustomizingFormXPPainter::DrawEditRow(TCanvas& Canvas, const TRect& R, bool Selected,
                                                 const std::string& Caption,
                                                 TdxBarItem* Item) const {
    DrawEditRowAs(Canvas, R, Selected, Caption, Item, ekThemed);
}

void TdxBarCustomizingFormXPPainter::DrawFocus(TCanvas& Canvas, const TRect& R,
                                               const TdxBarItem* Item) const {
    TRect Focus = R;
    // Command rows leave out the 23-pixel column and its separator, so the focus starts at R.Left
    // + 24; edit rows keep their full width.
    if (!IsEditItem(Item)) Focus.Left += GlyphColumnWidth + 1;
    Canvas.DrawFocusRect(Focus);
}

// --- The choice ---

TdxBarCustomizingFormPainterClass dxBarCustomizingFormPainter(const TdxBarManager& Manager) {
    const platform::core::TClass* Class = Manager.PainterClass();
    // A manager with no painter class gets the standard painter.
    if (Class == nullptr) return &TdxBarCustomizingFormStandardPainter::Instance();
    // The bases are tested in this order, so a class deriving from several of them gets the first
    // match: XP, then Office-style, then Flat.
    if (Class->InheritsFrom(&TdxBarItemControlXPPainterClassRef()))
        return &TdxBarCustomizingFormXPPainter::Instance();
    if (Class->InheritsFrom(&TdxBarItemControlOffice11PainterClassRef()))
        return &TdxBarCustomizingFormOffice11Painter::Instance();
    if (Class->InheritsFrom(&TdxBarItemControlFlatPainterClassRef()))
        return &TdxBarCustomizingFormFlatPainter::Instance();
    return &TdxBarCustomizingFormStandardPainter::Instance();
}

} // namespace toolkit::bars
