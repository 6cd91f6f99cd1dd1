// The base painter's bodies that do real drawing: backgrounds, the glyph cell, captions,
// toolbar parts, menu window parts and the rarer item kinds. The styles inherit them and call
// back into them, so each asks the painter it runs on for every sister answer.

#include "toolkit/bars/model/dx_bar_backgrounds.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/painters/dx_bar_drawing.h"
#include "toolkit/bars/painters/dx_bar_floating_frame.h"
#include "toolkit/bars/painters/dx_bar_painter.h"
#include "toolkit/bars/painters/dx_bar_painter_support.h"

#include "toolkit/base/core_routines.h"
#include "toolkit/base/office11.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/frame_controls.h"
#include "platform/gdi/region.h"
#include "platform/gdi/text_out.h"
#include "platform/win/monitors.h"

#include <algorithm>
#include <iterator>

namespace toolkit::bars {

namespace pg = platform::gdi;
namespace pw = platform::win;

using P = TdxBarItemControlPainter;
using TRect = pg::TRect;
using HDC = pg::HDC;
using HBRUSH = pg::HBRUSH;
using TColor = pg::TColor;
using toolkit::base::MulDiv;

namespace {

// A high-contrast desktop has a black or a white button face, whatever its text colour.
bool AnyHighContrast() {
    return toolkit::base::IsHighContrastWhite() || toolkit::base::IsHighContrastBlack();
}

// R is taken by value, so a rectangle the caller holds as const can be passed on as the pointer
// DrawEdge wants, and the caller's copy is never changed.
void Edge(HDC DC, TRect R, unsigned EdgeKind, unsigned Flags) {
    pg::DrawEdge(DC, &R, EdgeKind, Flags);
}

// The position of the accelerator marker in Text (an "&" that is not doubled), or npos.
std::size_t AccelPosition(const std::string& Text) {
    // Each "&" is either a marker, when the next character is not "&", or the first of a doubled
    // pair, which is skipped whole. For "a&&b&c": index 1 pairs with 2 and is skipped, then index
    // 4 is followed by "c", so 4 is returned. An "&" in the last position is never reached,
    // because the loop needs a following character.
    for (std::size_t I = 0; I + 1 < Text.size(); ++I) {
        if (Text[I] != '&') continue;
        if (Text[I + 1] != '&') return I;
        ++I;
    }
    return std::string::npos;
}

// Measures a single line of Text in whatever font is selected into DC, so the caller selects the
// font before measuring.
pg::TSize Extent(HDC DC, const std::string& Text) {
    pg::TSize Size{};
    pg::GetTextExtentPoint32(DC, Text.data(), static_cast<int>(Text.size()), &Size);
    return Size;
}

// Gives a null handle when the item has no window or the window has no canvas. DrawGlyphCell draws
// through this handle.
HDC BarDC(const TdxBarItemControlState& AItem) {
    return AItem.Parent && AItem.Parent->Canvas ? AItem.Parent->Canvas->Handle() : HDC{};
}

// Index must fall inside the list's count; a negative index or a missing list means there is no
// image.
bool HasImage(const platform::forms::TImageList* Images, int Index) {
    return Images != nullptr && Index >= 0 && Index < Images->Count();
}

// The manager's list an item's image comes from in a state: the large list in a toolbar with
// large icons (when large images are used), the hot list for the small image under the mouse,
// the disabled lists for a disabled item (each falling back to the list for the enabled look).
// Disabled tells whether the list holds the disabled look itself.
const platform::forms::TImageList* ImagesFor(const TdxBarItemControlState& AItem,
                                             const TdxBarItemStates& S, bool& Disabled) {
    // Disabled is cleared first, so every return path leaves it defined, including the early null
    // return.
    Disabled = false;
    TdxBarManager* Manager = AItem.Manager();
    if (Manager == nullptr || AItem.Item == nullptr) return nullptr;
    // Large lists never apply inside a menu (ptMenu), whatever the manager's large-icon setting.
    const bool Large =
        S.PaintType != ptMenu && Manager->LargeIcons() && Manager->CanUseLargeImages();
    platform::forms::TImageList* Enabled = Large ? Manager->LargeImages() : Manager->Images();
    if (S.Enabled) {
        // The hot list is taken only for a small, selected, enabled item, and only when that list
        // really holds the item's index. Otherwise the enabled look's list is used.
        if (!Large && S.Selected && HasImage(Manager->HotImages(), AItem.Item->ImageIndex()))
            return Manager->HotImages();
        return Enabled;
    }
    // When no disabled list exists, the enabled list is returned with Disabled false. GlyphParams
    // then passes S.Enabled, which is false here, so the disabled look is left to the glyph
    // drawer.
    platform::forms::TImageList* Own =
        Large ? Manager->DisabledLargeImages() : Manager->DisabledImages();
    Disabled = Own != nullptr;
    return Own ? Own : Enabled;
}

// Whether the item has an image of its own to show.
bool ItemHasGlyph(const TdxBarItemControlState& AItem) {
    if (AItem.Item == nullptr) return false;
    if (!AItem.Item->Glyph().Empty()) return true;
    // The states are built from the item's enabled flag and whether it sits in a sub-menu.
    // ImagesFor then applies the same list choice that drawing uses, including the menu rule that
    // turns large lists off.
    TdxBarItemStates S;
    S.Enabled = AItem.Item->Enabled();
    if (AItem.Parent && AItem.Parent->Kind == bckSubMenu) S.PaintType = ptMenu;
    bool Disabled = false;
    return HasImage(ImagesFor(AItem, S, Disabled), AItem.Item->ImageIndex());
}

// The width of Text in the font of the item's menu, else in the manager's bar font (the system
// default font without a manager).
int BarTextWidth(const TdxBarItemControlState& AItem, const std::string& Text) {
    // A memory DC compatible with the screen measures the text without touching the bar's canvas.
    // With neither a menu font nor a manager, nothing is selected, and the DC's default font is
    // measured.
    const HDC DC = pg::CreateCompatibleDC(pg::NullDC);
    pg::HGDIOBJ Old{};
    if (AItem.Parent && AItem.Parent->FontHandle != pg::HFONT{})
        Old = pg::SelectObject(DC, AItem.Parent->FontHandle);
    else if (TdxBarManager* Manager = AItem.Manager())
        Old = pg::SelectObject(DC, Manager->Font().Handle());
    const int Width = Extent(DC, Text).cx;
    // Old stays null when no font was selected, so the restore only happens after a real
    // selection. The font is put back before the DC is deleted.
    if (Old != pg::HGDIOBJ{}) pg::SelectObject(DC, Old);
    pg::DeleteDC(DC);
    return Width;
}

// A triangle of Size pointing up or down with its apex column at CX, its rows from Top.
void UpDownTriangle(HDC DC, pg::COLORREF Color, int CX, int Top, int Size, bool Up) {
    // For Size 4 pointing up from Top 10, the base row is 13 and spans CX-3 to CX+3, and the apex
    // is CX on row 10. The triangle is 2*Size-1 pixels wide.
    const int Base = Up ? Top + Size - 1 : Top, Apex = Up ? Top : Top + Size - 1;
    SolidTriangle(DC, Color, {{CX - (Size - 1), Base}, {CX + Size - 1, Base}, {CX, Apex}});
}

bool HasPixels(const platform::forms::TBitmap* Bitmap) {
    return Bitmap != nullptr && !Bitmap->Empty();
}

} // namespace

// --- Glyph, check mark and arrows ---

void P::DrawCheckCell(const Item& AItem, HDC DC, const TRect& R, const States& S, HBRUSH Brush,
                      bool Framed) const {
    // When framed, the fill keeps one pixel in on each side, leaving the ring for the frame. A
    // style that draws the frame first gets no fill here, since the fill would cover that frame.
    const TRect Fill = Framed ? Shrunk(R, 1, 1) : R;
    if (!DrawsGlyphFrameFirst())
        DrawBackground(AItem, DC, Fill, Brush,
                       S.Selected || S.Down || S.Pressed || AItem.Checked || AItem.NonRecent);
    // Only an item with a check style that is checked gets the mark; other cells stop after their
    // background.
    if (!(AItem.CheckStyle && AItem.Checked)) return;
    // The window's font: a menu's own where it has one (a popup menu's), else the manager's.
    int FontSize = AItem.Manager() ? AItem.Manager()->Font().Size() : 8;
    pg::LOGFONT Log{};
    // GetObject returns 0 when the handle cannot be read; the manager's size is then kept. The
    // font's pixel height is turned into a size using the manager's pixels per inch.
    if (AItem.Parent && AItem.Parent->FontHandle != pg::HFONT{} &&
        pg::GetObject(AItem.Parent->FontHandle, sizeof(Log), &Log) != 0) {
        pg::TFont Font;
        if (AItem.Manager()) Font.SetPixelsPerInch(AItem.Manager()->Font().PixelsPerInch());
        Font.SetHeight(Log.lfHeight);
        FontSize = Font.Size();
    }
    // From size 16 up, the mark is drawn twice as large. In a 20-pixel-wide cell starting at 0,
    // the left edge is (0+20-9)/2 = 5 at scale 1 and (20-18)/2 = 1 at scale 2.
    const int Scale = FontSize >= 16 ? 2 : 1;
    DrawCheckMark(AItem, DC, (R.Left + R.Right - 9 * Scale) / 2, (R.Top + R.Bottom - 7 * Scale) / 2,
                  Scale, S.Enabled);
}

void P::DrawGlyphImage(const Item& AItem, HDC DC, const TRect& R, const States& S,
                       const TdxBarGlyphSource& Source, bool Framed) const {
    // Framed cells keep their one-pixel ring here too. The cell background is repainted only over
    // a window with a background bitmap, and never for a non-recent entry.
    const TRect Cell = Framed ? Shrunk(R, 1, 1) : R;
    const bool Checked = S.Down || AItem.Checked;
    const bool Bitmapped = AItem.Parent && HasPixels(AItem.Parent->BackgroundBitmap);
    if (!AItem.NonRecent && Bitmapped)
        DrawBackground(
            AItem, DC, Cell, GetGlyphCellBrush(AItem, S),
            (!IsGlyphBackgroundTransparent(AItem, Cell) && (S.Selected || S.Pressed || Checked)) ||
                AItem.NonRecent);
    // CopyBackground is requested under the same condition as the repaint above, so the glyph is
    // blended over the bitmap that was just drawn.
    DrawBarItemGlyph(DC, GlyphParams(AItem, Cell, S, Source, Bitmapped && !AItem.NonRecent));
}

TdxBarGlyphParams P::GlyphParams(const Item& AItem, const TRect& Cell, const States& S,
                                 const TdxBarGlyphSource& Source, bool CopyBackground) const {
    // A bitmap glyph with pixels wins over the image list, and its size sets the centred
    // rectangle. For a cell from 0 to 24 with a 16-pixel glyph, X = (0+24-16)/2 = 4.
    const bool UseBitmap = HasPixels(Source.Glyph);
    const int GW = UseBitmap ? Source.Glyph->Width() : Source.Images ? Source.Images->Width() : 0;
    const int GH = UseBitmap ? Source.Glyph->Height() : Source.Images ? Source.Images->Height() : 0;
    const int X = (Cell.Left + Cell.Right - GW) / 2, Y = (Cell.Top + Cell.Bottom - GH) / 2;
    TdxBarGlyphParams G;
    G.Brush = GetGlyphCellBrush(AItem, S);
    G.ItemRect = Cell;
    G.GlyphRect = {X, Y, X + GW, Y + GH};
    // DrawGlyph's scaled and offset place, where it gave one.
    const TRect& Given = Source.GlyphRect;
    // Only a non-empty rectangle from DrawGlyph replaces the centred one. An empty GlyphRect keeps
    // the centring done here.
    if (Given.Right > Given.Left && Given.Bottom > Given.Top) G.GlyphRect = Given;
    G.Glyph = Source.Glyph;
    G.Images = Source.Images;
    G.ImageIndex = Source.ImageIndex;
    // A picture taken from a disabled list is passed as enabled, because that list already holds
    // the disabled look.
    G.Enabled = S.Enabled || Source.DisabledImage;
    G.Selected = S.Selected;
    // Pressed, down and checked all count as the down look for the glyph drawer.
    G.Down = S.Pressed || S.Down || AItem.Checked;
    G.CopyBackground = CopyBackground;
    if (AItem.Parent) {
        // The parent's faded colour is passed on as the tint, with clNoColor turned into the
        // platform's clNone.
        const TColor Faded = GetFadedImageColor(*AItem.Parent);
        G.TintColor = Faded == clNoColor ? pg::clNone : Faded;
    }
    if (AItem.Manager()) G.ImageListBkColor = AItem.Manager()->ImageListBkColor();
    return G;
}

void P::DrawItemArrowInRect(HDC DC, const TRect& R, bool Down, bool Enabled, bool Selected,
                            bool Flat) const {
    // Forwards unchanged; DrawItemArrowInRect is the overridable point, and DrawArrowInRect does
    // the drawing.
    DrawArrowInRect(DC, R, Down, Enabled, Selected, Flat);
}

void P::DrawItemArrow(HDC DC, const TRect& R, int Size, bool Down, bool Enabled, bool Selected,
                      bool Flat) const {
    // DrawArrow takes its arguments in a different order from this method: the size comes after
    // Down, and Selected comes before Enabled.
    DrawArrow(DC, R, Down, Size, Selected, Enabled, Flat);
}

void P::GetTextColors(const Item&, bool Enabled, bool Selected, bool Highlight, TColor& EmbossColor,
                      TColor& TextColor) const {
    // An enabled caption uses highlight text only when selected without hot-track highlight;
    // otherwise it uses button text. In both enabled cases the emboss equals the text colour, so
    // DrawCaption draws once.
    if (Enabled) {
        EmbossColor = TextColor = Selected && !Highlight ? pg::clHighlightText : pg::clBtnText;
    } else if (Selected || Highlight) {
        EmbossColor = TextColor = pg::clGrayText;
    } else {
        // Only a disabled, unselected, unhighlighted caption gets two colours. DrawCaption draws
        // the highlight copy one pixel down and right, then the shadow text over it, giving an
        // etched look.
        EmbossColor = pg::clBtnHighlight;
        TextColor = pg::clBtnShadow;
    }
}

// --- Size grip and mark ---

void P::DrawSizeGrip(const Bar& ABar, HDC DC, const TRect& R) const {
    // The toolbar background goes down first, because the grip is drawn transparently over it.
    FillBarBackground(ABar, DC, R, GetToolbarBrush(ABar));
    DrawSizeGripTransparent(DC, R);
}

void P::DrawMarkArrow(const Bar& ABar, HDC DC, const TRect& R) const {
    // The arrow is 7 wide and 4 tall. Y rounds up on an odd remainder: for R from 0 to 21,
    // (21-4)/2 = 8 plus 17%2 = 1 gives 9.
    const int X = (R.Left + R.Right - 7) / 2;
    const int Y = (R.Top + R.Bottom - 4) / 2 + (R.Top + R.Bottom - 4) % 2;
    SolidTriangle(DC, pg::ColorToRGB(GetMarkArrowColor(ABar, ABar.MarkState)),
                  {{X, Y}, {X + 6, Y}, {X + 3, Y + 3}});
}

void P::DrawMarkGlyphs(const Bar& ABar, HDC DC, const TRect& R) const {
    // Chevrons appear only while some links are cut off from the bar. On a horizontal dock they
    // are 4 pixels apart from the left; on a vertical dock they are 4 pixels apart, ending near
    // the bottom.
    if (!ABar.LinksCutOff) return;
    if (ABar.DockingStyle == dsTop || ABar.DockingStyle == dsBottom) {
        DrawMarkChevron(ABar, DC, R.Left + 2, R);
        DrawMarkChevron(ABar, DC, R.Left + 6, R);
    } else {
        DrawMarkChevron(ABar, DC, R.Bottom - 9, R);
        DrawMarkChevron(ABar, DC, R.Bottom - 5, R);
    }
}

void P::DrawFloatingMark(const Bar& ABar, HDC DC, const TRect& R) const {
    // A floating bar's mark is the same arrow as a docked one, drawn into the caption's rectangle.
    DrawMarkArrow(ABar, DC, R);
}

// --- Drop-down arrows, edit text ---

void P::DrawDropDownArrow(HDC DC, int SysColorIndex, int Width, int Top, int Left) const {
    // For Width 7 the corners are (Left,Top), (Left+6,Top) and the apex (Left+3,Top+3). The colour
    // is read from the system colour index.
    SolidTriangle(DC, pg::GetSysColor(SysColorIndex),
                  {{Left, Top}, {Left + Width - 1, Top}, {Left + Width / 2, Top + Width / 2}});
}

void P::DrawButtonText(HDC DC, const std::string& Text, const TRect& R, bool Transparent) const {
    // DrawText needs a mutable rectangle, so a copy is passed. The mode and both colours are put
    // back afterwards in reverse order, leaving the DC as it was found.
    TRect T = R;
    const int OldMode = pg::SetBkMode(DC, Transparent ? pg::TRANSPARENT : pg::OPAQUE);
    const pg::COLORREF OldText = pg::SetTextColor(DC, pg::GetSysColor(pg::COLOR_BTNTEXT));
    const pg::COLORREF OldBk = pg::SetBkColor(DC, pg::GetSysColor(pg::COLOR_BTNFACE));
    pg::DrawText(DC, Text.data(), static_cast<int>(Text.size()), &T,
                 pg::DT_CENTER | pg::DT_VCENTER | pg::DT_SINGLELINE);
    pg::SetBkColor(DC, OldBk);
    pg::SetTextColor(DC, OldText);
    pg::SetBkMode(DC, OldMode);
}

// --- Item backgrounds, glyph cell, captions ---

void P::DrawBackground(const Item& AItem, HDC DC, const TRect& R, HBRUSH Brush, bool Opaque) const {
    // An opaque request, or an item with no window, is a plain brush fill. Otherwise the window
    // paints its own background, in this order of precedence: sub-menu, custom fill callback, dock
    // site, then the bar's own fill.
    if (Opaque || AItem.Parent == nullptr) {
        pg::FillRect(DC, &R, Brush);
        return;
    }
    Bar& Window = *AItem.Parent;
    if (Window.Kind == bckSubMenu) {
        // The menu draws a non-recent entry on its non-recent brush for the call only.
        Window.NonRecent = AItem.NonRecent;
        DrawSubMenuBackground(Window, DC, R, Brush);
        Window.NonRecent = false;
    } else if (Window.OnFillBackground) {
        Window.OnFillBackground(DC, R);
    } else if (Window.DockSite != nullptr) {
        DrawDockedBarBackground(Window, DC, R);
    } else {
        FillBarBackground(Window, DC, R, Brush);
    }
}

void P::DrawBackgroundFrame(const Item& AItem, HDC DC, const TRect& R, HBRUSH Brush,
                            bool Opaque) const {
    // When opaque, only the one-pixel outline is painted with the brush. Otherwise the inner
    // rectangle is excluded from clipping, so the window background shows in a one-pixel ring. The
    // saved clip region is restored afterwards.
    if (Opaque) {
        pg::FrameRect(DC, &R, Brush);
        return;
    }
    TdxClipRgnSave Saved = SaveClipRgn(DC);
    const TRect Inner = Shrunk(R, 1, 1);
    pg::ExcludeClipRect(DC, Inner.Left, Inner.Top, Inner.Right, Inner.Bottom);
    DrawBackground(AItem, DC, R, Brush, false);
    RestoreClipRgn(DC, Saved);
}

void P::DrawGlyph(const Item& AItem, const TRect& R, const States& S, const TRect* GlyphRect,
                  bool ForceGlyph) const {
    TdxBarManager* Manager = AItem.Manager();
    // The cell starts as R. Outside whole-entry and plain-image cases it is widened or heightened
    // to the manager's button size along the bar's direction: width on a horizontal bar, height on
    // a vertical one.
    int CellW = R.Right - R.Left, CellH = R.Bottom - R.Top;
    // A main-menu entry, or a row of the quick-customise bar, that shows only its caption is
    // framed as a whole, as a caption-only button is: its cell is the entry, not a glyph's
    // square.
    const bool WholeEntry =
        AItem.Parent != nullptr &&
        (AItem.Parent->Bar.IsMainMenu || AItem.Parent->Kind == bckQuickCustomize) &&
        AItem.Parent->ShowsCaptions && AItem.ShowsCaption && !ItemHasGlyph(AItem);
    if (!AItem.PlainImage && Manager && !WholeEntry) {
        if (S.PaintType == ptHorz) CellW = Manager->ButtonWidth();
        if (S.PaintType == ptVert) CellH = Manager->ButtonHeight();
    }
    TdxBarGlyphSource Source;
    bool HasGlyph = false;
    if (AItem.Item) {
        platform::forms::TBitmap& Bitmap = AItem.Item->Glyph();
        const int Index = AItem.Item->ImageIndex();
        bool Disabled = false;
        // An item's own glyph bitmap takes precedence over any image list entry. Without either,
        // HasGlyph stays false and only a forced glyph gets a size.
        if (!Bitmap.Empty()) {
            Source.Glyph = &Bitmap;
            HasGlyph = true;
        } else if (const auto* Images = ImagesFor(AItem, S, Disabled); HasImage(Images, Index)) {
            Source.Images = Images;
            Source.ImageIndex = Index;
            Source.DisabledImage = Disabled;
            HasGlyph = true;
        }
    }
    TRect Cell{R.Left, R.Top, R.Left + CellW, R.Top + CellH};
    // A rectangle given by the caller replaces the computed cell entirely, including the
    // button-size adjustment.
    if (GlyphRect != nullptr) Cell = *GlyphRect;
    if (HasGlyph || ForceGlyph) {
        int GW = Source.Glyph ? Source.Glyph->Width() : Source.Images ? Source.Images->Width() : 0;
        int GH = Source.Glyph    ? Source.Glyph->Height()
                 : Source.Images ? Source.Images->Height()
                                 : 0;
        if (S.PaintType == ptMenu) {
            const int Reference = AItem.Parent ? AItem.Parent->ReferenceGlyphSize : 0;
            // Menu glyphs scale from the window's reference size to the cell. With Reference 19,
            // CellW 24 and a 16-pixel image, MulDiv(16,24,19) gives 20. A plain image scales its
            // width by the cell height instead, so both sides scale alike.
            if (AItem.Parent && AItem.Parent->ScaleMenuGlyphs && Reference > 0) {
                GW = MulDiv(GW, AItem.PlainImage ? CellH : CellW, Reference);
                GH = MulDiv(GH, CellH, Reference);
            }
        } else if (Manager && Manager->LargeIcons()) {
            if (Manager->CanUseLargeImages()) {
                GW = Manager->LargeImages()->Width();
                GH = Manager->LargeImages()->Height();
            } else {
                GW *= 2;
                GH *= 2;
            }
        }
        // The glyph is centred in the cell. The down and pressed offsets are then added to both X
        // and Y, so a pushed glyph shifts diagonally.
        int X = Cell.Left + (Cell.Right - Cell.Left - GW) / 2;
        int Y = Cell.Top + (Cell.Bottom - Cell.Top - GH) / 2;
        int Offset = S.Down ? GetDownGlyphOffset(AItem) : 0;
        if (S.Pressed) Offset += GetPressedGlyphOffset(AItem, S.Down);
        X += Offset;
        Y += Offset;
        Source.GlyphRect = {X, Y, X + GW, Y + GH};
    }
    // NoImage is passed as !HasGlyph, so a forced glyph with no picture still gets a cell sized
    // from the manager.
    DrawGlyphCell(AItem, Cell, S, Source, !HasGlyph, ForceGlyph);
}

void P::DrawGlyphCell(const Item& AItem, const TRect& Cell, const States& S,
                      const TdxBarGlyphSource& Source, bool NoImage, bool ForceGlyphSize) const {
    const HDC DC = BarDC(AItem);
    // The size defaults to 16 by 16. A forced or missing image takes the manager's image size, and
    // otherwise the picture's own size is used.
    int GW = 16, GH = 16;
    if (ForceGlyphSize || NoImage) {
        if (AItem.Manager()) GW = GH = AItem.Manager()->ImageSize();
    } else if (HasPixels(Source.Glyph)) {
        GW = Source.Glyph->Width();
        GH = Source.Glyph->Height();
    } else if (Source.Images) {
        GW = Source.Images->Width();
        GH = Source.Images->Height();
    }
    // Only a cell with a pixel to spare on every side gets a frame.
    const bool Framed = Cell.Right - Cell.Left >= GW + 2 && Cell.Bottom - Cell.Top >= GH + 2;
    const HBRUSH Brush = GetGlyphCellBrush(AItem, S);
    // Over a face already drawn for a whole open button only the image goes.
    const bool Face = !S.WholeFaceDrawn;
    // The frame is drawn before or after the content, as the style asks. Face false skips both the
    // frame and the check cell, leaving only the image.
    if (Face && DrawsGlyphFrameFirst()) DrawGlyphFrame(AItem, DC, S, Cell, Framed, Brush);
    if (!NoImage)
        DrawGlyphImage(AItem, DC, Cell, S, Source, Framed);
    else if (Face)
        DrawCheckCell(AItem, DC, Cell, S, Brush, Framed);
    if (Face && !DrawsGlyphFrameFirst()) DrawGlyphFrame(AItem, DC, S, Cell, Framed, Brush);
}

void P::DrawCaption(const Item& AItem, HDC DC, const TRect& R, const std::string& Text,
                    bool Selected, bool Enabled, bool Highlight, bool Clip, bool Vertical,
                    int Alignment) const {
    // The mode is set to transparent and is left opaque at the end, not restored to what it was
    // before.
    pg::SetBkMode(DC, pg::TRANSPARENT);
    unsigned Flags = pg::DT_SINGLELINE;
    if (!Clip) Flags |= pg::DT_NOCLIP;
    TdxClipRgnSave Saved;
    // A vertical caption clips through the DC's region, because DT_NOCLIP is forced on for it. A
    // horizontal caption relies on DrawText clipping to T when Clip is set.
    const bool ClipVertical = Clip && Vertical;
    if (ClipVertical) {
        Flags |= pg::DT_NOCLIP;
        Saved = SaveClipRgn(DC);
        pg::IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    }
    TColor Emboss, TextColor;
    // The highlight is passed on only for a hot-track style, so other styles colour a highlighted
    // caption as a plain one.
    GetTextColors(AItem, Enabled, Selected, Highlight && IsHotTrackStyle(), Emboss, TextColor);

    std::string Shown = Text;
    TRect T = R;
    std::size_t Accel = std::string::npos;
    int UnderlineFrom = 0, UnderlineLength = 0, TextHeight = 0;
    if (!Vertical) {
        Flags |= static_cast<unsigned>(Alignment) | pg::DT_VCENTER;
    } else {
        // The font is turned by the caller, so the text drawer cannot underline: the markers
        // go and the underline is drawn here. They go with no accelerator too, so a doubled "&"
        // is measured as the one that shows.
        Shown = RemoveAccelChars(Text);
        // An "&" ending the caption that pairs with nothing shows nothing, as on a horizontal
        // bar, though RemoveAccelChars keeps it.
        const std::size_t Kept = Text.find_last_not_of('&');
        // The count of trailing "&" characters decides the cut. "Save&" has Kept 3 and size 5,
        // leaving one, which is odd, so the last shown character is dropped. "Save&&" leaves two,
        // which is even, and nothing is dropped.
        if ((Text.size() - (Kept == std::string::npos ? 0 : Kept + 1)) % 2 == 1) Shown.pop_back();
        Flags |= pg::DT_NOPREFIX;
        Accel = AccelPosition(Text);
        if (Accel != std::string::npos) {
            // UnderlineFrom is the width of the shown text before the accelerator. A placeholder
            // character is appended before the markers are removed and is cut off again before
            // measuring.
            const std::string Before = RemoveAccelChars(Text.substr(0, Accel) + "_");
            UnderlineFrom = Extent(DC, Before.substr(0, Before.size() - 1)).cx;
            // UnderlineLength is the width of the single character that follows the marker.
            UnderlineLength = Extent(DC, Text.substr(Accel + 1, 1)).cx;
        }
        const pg::TSize Size = Extent(DC, Shown);
        TextHeight = Size.cy;
        const int Height = R.Bottom - R.Top, Width = R.Right - R.Left;
        int Offset = 0;
        // Vertical text runs along the height, so alignment offsets along it. Alignment 1 centres:
        // height 100 with text 60 long gives an offset of 20. Alignment 2 puts the text at the far
        // end.
        if (Alignment == 1) Offset = (Height - Size.cx) / 2;
        if (Alignment == 2) Offset = Height - Size.cx;
        // The start column is half the width plus half the text height in from the left. Width 22
        // and text height 14 give R.Left + 18; the underline column then sits at R.Left + 4.
        T = {R.Left + (Width + TextHeight) / 2, R.Top + Offset, R.Right, R.Bottom};
    }
    // Draws the shown text in Color and, for a vertical caption with an accelerator, a one-pixel
    // column in the same colour. The emboss pass and the text pass therefore underline alike.
    auto Draw = [&](const TRect& At, TColor Color) {
        pg::SetTextColor(DC, pg::ColorToRGB(Color));
        TRect Box = At;
        pg::DrawText(DC, Shown.data(), static_cast<int>(Shown.size()), &Box, Flags);
        if (!Vertical || Accel == std::string::npos || UnderlineLength <= 0) return;
        // One pixel on the baseline side of the turned text, along the accelerator.
        const TRect Line{At.Left - TextHeight, At.Top + UnderlineFrom, At.Left - TextHeight + 1,
                         At.Top + UnderlineFrom + UnderlineLength};
        const HBRUSH B = pg::CreateSolidBrush(pg::ColorToRGB(Color));
        pg::FillRect(DC, &Line, B);
        pg::DeleteObject(B);
    };
    // The emboss copy goes first, one pixel down and right, so the text colour ends on top.
    if (Emboss != TextColor) Draw({T.Left + 1, T.Top + 1, T.Right + 1, T.Bottom + 1}, Emboss);
    Draw(T, TextColor);
    if (ClipVertical) RestoreClipRgn(DC, Saved);
    pg::SetBkMode(DC, pg::OPAQUE);
}

void P::DrawBorder(HDC DC, TRect& R, int Width, int Style) const {
    // Style 0 draws nothing and leaves R as it is.
    if (Style == 0) return;
    // Style 4 is a double edge and shrinks R by two, ignoring Width.
    if (Style == 4) {
        Edge(DC, R, pg::BDR_RAISEDINNER, pg::BF_RECT);
        R = Shrunk(R, 1, 1);
        Edge(DC, R, pg::BDR_SUNKENOUTER, pg::BF_RECT);
        R = Shrunk(R, 1, 1);
        return;
    }
    const unsigned Kinds[] = {pg::BDR_SUNKENOUTER, pg::BDR_RAISEDINNER, pg::EDGE_ETCHED};
    // Styles 1 to 3 pick an edge kind; any other value is clamped, so 7 becomes the etched edge. R
    // then shrinks by Width on every side for the caller.
    Edge(DC, R, Kinds[std::clamp(Style, 1, 3) - 1], pg::BF_RECT);
    R = Shrunk(R, Width, Width);
}

// --- Bar window backgrounds ---

void P::DrawDockControlBackground(const Dock&, HDC DC, const TRect& R, HBRUSH Brush) const {
    // Source and destination are the same rectangle, with no bitmap. The button-face colour is
    // passed alongside the brush.
    FillBackground(DC, R, R, nullptr, pg::COLOR_BTNFACE, Brush);
}

void P::DrawDockedBarBackground(const Bar& ABar, HDC DC, const TRect& R) const {
    // A bar with no dock site falls back to its plain toolbar fill.
    if (ABar.DockSite == nullptr) {
        FillBarBackground(ABar, DC, R, GetToolbarBrush(ABar));
        return;
    }
    // The dock site paints in its own coordinates: the window's position moves the source.
    const TRect Source{R.Left + ABar.Position.X, R.Top + ABar.Position.Y, R.Right + ABar.Position.X,
                       R.Bottom + ABar.Position.Y};
    const Dock& Site = *ABar.DockSite;
    if (HasPixels(Site.BackgroundBitmap)) {
        FillBackground(DC, R, Source, Site.BackgroundBitmap, pg::COLOR_BTNFACE, Site.BkBrush);
        return;
    }
    // The site draws in its own coordinates, so that a background that changes across it (a
    // gradient) continues under the window.
    const int Level = pg::SaveDC(DC);
    pg::IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    pg::OffsetWindowOrgEx(DC, ABar.Position.X, ABar.Position.Y, nullptr);
    DrawDockControlBackground(Site, DC, Source, Site.BkBrush);
    pg::RestoreDC(DC, Level);
}

void P::FillBarBackground(const Bar& ABar, HDC DC, const TRect& R, HBRUSH Brush) const {
    platform::forms::TBitmap* Bitmap = nullptr;
    // The manager's bar background bitmap is used when the manager has backgrounds; otherwise the
    // brush alone fills.
    if (ABar.Manager && ABar.Manager->Backgrounds()) Bitmap = &ABar.Manager->Backgrounds()->Bar();
    FillBackground(DC, R, R, Bitmap, pg::COLOR_BTNFACE, Brush);
}

void P::DrawOwnerJoin(const Bar& ABar, HDC DC) const {
    const TRect& J = ABar.OwnerJoinRect;
    // An empty join rectangle, or a bar with no manager, draws nothing.
    if (J.Right <= J.Left || J.Bottom <= J.Top || ABar.Manager == nullptr) return;
    pg::FillRect(DC, &J, GetLightBkBrush(*ABar.Manager));
}

// --- Toolbar parts ---

void P::FillBarWindowBackground(const Bar& ABar, HDC DC, const TRect& R, HBRUSH Brush) const {
    // This follows the same precedence as DrawBackground without the sub-menu case: custom fill
    // callback, dock site, then plain fill.
    if (ABar.OnFillBackground)
        ABar.OnFillBackground(DC, R);
    else if (ABar.DockSite != nullptr)
        DrawDockedBarBackground(ABar, DC, R);
    else
        FillBarBackground(ABar, DC, R, Brush);
}

void P::DrawToolbarSeparator(const Bar& ABar, HDC DC, const TRect& R, bool Across,
                             HBRUSH Brush) const {
    // The bar's background fills the D-pixel margins at both ends. The etched line takes the rest:
    // along the top edge when Across, along the left edge otherwise.
    const int D = GetToolbarSeparatorOffset();
    TRect Line = R;
    if (Across) {
        FillBarWindowBackground(ABar, DC, {R.Left, R.Top, R.Right, R.Top + D}, Brush);
        FillBarWindowBackground(ABar, DC, {R.Left, R.Bottom - D, R.Right, R.Bottom}, Brush);
        Line.Top += D;
        Line.Bottom -= D;
        Edge(DC, Line, pg::EDGE_ETCHED, pg::BF_TOP);
    } else {
        FillBarWindowBackground(ABar, DC, {R.Left, R.Top, R.Left + D, R.Bottom}, Brush);
        FillBarWindowBackground(ABar, DC, {R.Right - D, R.Top, R.Right, R.Bottom}, Brush);
        Line.Left += D;
        Line.Right -= D;
        Edge(DC, Line, pg::EDGE_ETCHED, pg::BF_LEFT);
    }
}

void P::DrawCloseButtonBackground(const Bar& ABar, HDC DC, const TRect& R, int State) const {
    // State 0 fills with the caption colour using a brush made and freed here. State 1 frames and
    // fills with the hot brush, and any other state uses the down brush.
    if (State == 0) {
        const HBRUSH B = pg::CreateSolidBrush(pg::ColorToRGB(GetCaptionColor(ABar.Active)));
        pg::FillRect(DC, &R, B);
        pg::DeleteObject(B);
        return;
    }
    FrameRectHighlight(DC, R);
    const TRect Inner = Shrunk(R, 1, 1);
    pg::FillRect(DC, &Inner, State == 1 ? GetHotBrush(ABar) : GetDownBrush(ABar));
}

void P::DrawSizeGripArea(const Bar& ABar, HDC DC, const TRect& R) const {
    // The grip takes the bottom of R at its own height. std::max keeps the grip's top inside R
    // when R is shorter than the grip, and only then is there nothing left above it to fill.
    const TRect Grip{R.Left, std::max(R.Top, R.Bottom - GetSizeGripSize(ABar).cy), R.Right,
                     R.Bottom};
    if (Grip.Top > R.Top)
        FillBarWindowBackground(ABar, DC, {R.Left, R.Top, R.Right, Grip.Top},
                                GetToolbarBrush(ABar));
    DrawSizeGrip(ABar, DC, Grip);
}

void P::DrawStatusBarBorder(const Bar& ABar, HDC DC, const TRect& R) const {
    // The status bar border is painted as plain window background, with no edge drawn.
    FillBarWindowBackground(ABar, DC, R, GetToolbarBrush(ABar));
}

void P::InvalidateMark(const Bar& ABar) const {
    // A floating bar's mark lies in its caption, in the frame: it is drawn again there and then.
    if (ABar.DockingStyle == dsNone) {
        if (ABar.CaptionShowsMark && ABar.OnDrawInWindow)
            ABar.OnDrawInWindow([&](HDC DC) { DrawFloatingMark(ABar, DC, ABar.MarkWindowRect); });
        return;
    }
    if (ABar.OnInvalidate) ABar.OnInvalidate(GetMarkRect(ABar));
}

void P::DrawToolbarBackground(const Bar&, HDC DC, const TRect& R, HBRUSH Brush) const {
    FillBackground(DC, R, R, nullptr, pg::COLOR_BTNFACE, Brush);
}

// --- Menu windows ---

int P::GetSubItemTextIndent(const Item& AItem) const {
    TdxBarManager* Manager = AItem.Manager();
    // Font heights are negative pixel sizes, so the negation gives a positive half. A height of
    // -11 gives 11/2 = 5, and there is no indent without a manager.
    return Manager ? -Manager->Font().Height() / 2 : 0;
}

void P::CalcSubMenuItemSize(const Bar&, HDC DC, int& ItemHeight, int& ReferenceGlyphSize,
                            int& ExpandButtonHeight, int& WidthMetric) const {
    // ItemHeight is read but not changed. The glyph reference is fixed at 19.
    ReferenceGlyphSize = 19;
    ExpandButtonHeight = Extent(DC, "0").cy + 1;
    const int Arrow = GetSubMenuArrowSize(ExpandButtonHeight);
    // An odd arrow size resets the expand row from that arrow: Arrow 5 gives (5-1)*2+6 = 14.
    if (Arrow % 2 != 0) ExpandButtonHeight = (Arrow - 1) * 2 + 6;
    // For ItemHeight 22: 3*(22/4)+1 = 3*5+1 = 16.
    WidthMetric = 3 * (ItemHeight / 4) + 1;
}

void P::CalcSubMenuRect(const Bar& AMenu, bool Measuring, int& LowestBottom,
                        TRect& ItemArea) const {
    const int ClientW = AMenu.ClientRect.Right - AMenu.ClientRect.Left;
    const int ClientH = AMenu.ClientRect.Bottom - AMenu.ClientRect.Top;
    // Items start past the side strip (BarSize+2) with two-pixel margins elsewhere. The top margin
    // is zero on a detachable menu.
    ItemArea = {AMenu.BarSize + 2, AMenu.Detachable ? 0 : 2, ClientW - 2, ClientH - 2};
    if (Measuring) {
        // While measuring, items have no lower limit.
        LowestBottom = 0x7FFFFFFF;
        return;
    }
    // When not measuring, items stop above the chevron row whenever one is offered.
    LowestBottom = ClientH - 2 - (AMenu.ChevronOffered ? AMenu.ChevronHeight : 0);
}

void P::CalcSubMenuSize(const Bar& AMenu, TSize& Size) const {
    // An empty content width defaults to 100; otherwise the side strip and 6 pixels of frame are
    // added.
    if (Size.cx == 0)
        Size.cx = 100;
    else
        Size.cx += AMenu.BarSize + 6;
    // The chevron row is added when one is offered, or when the content is at most 2 high. The 4
    // pixels of border follow, then the detach caption if the menu has one.
    if (Size.cy <= 2 || AMenu.ChevronOffered) Size.cy += AMenu.ChevronHeight;
    Size.cy += 4;
    if (AMenu.Detachable) Size.cy += GetDetachCaptionAreaSize(AMenu);
}

void P::DrawSubMenuBackground(const Bar& AMenu, HDC DC, const TRect& R, HBRUSH Brush) const {
    // The non-recent brush is used only while the flag is on and the brush exists, which
    // DrawBackground arranges for one call.
    const HBRUSH Fill =
        AMenu.NonRecent && AMenu.NonRecentBrush != HBRUSH{} ? AMenu.NonRecentBrush : Brush;
    FillBackground(DC, R, R, AMenu.BackgroundBitmap, pg::COLOR_BTNFACE, Fill);
}

void P::DrawDetachCaption(const Bar& AMenu, HDC DC, const TRect& R) const {
    // The top and bottom rows are filled with the face, and the outer edge is raised on the right
    // and bottom. A non-detachable menu stops there.
    const HBRUSH Face = SysBrushValue(pg::COLOR_BTNFACE);
    const TRect Bottom{R.Left, R.Bottom - 1, R.Right, R.Bottom};
    const TRect Top{R.Left, R.Top, R.Right, R.Top + 1};
    pg::FillRect(DC, &Bottom, Face);
    pg::FillRect(DC, &Top, Face);
    Edge(DC, R, pg::BDR_RAISEDOUTER, pg::BF_RIGHT | pg::BF_BOTTOM);
    if (!AMenu.Detachable) return;
    TRect Strip = Shrunk(R, 1, 1);
    Edge(DC, Strip, pg::BDR_RAISEDINNER, pg::BF_LEFT | pg::BF_TOP | pg::BF_RIGHT);
    Strip = Shrunk(Strip, 1, 1);
    // The detach strip is one pixel shorter than the detach caption's height. It is framed with
    // the face, and its inside is filled by FillDetachCaption.
    Strip.Bottom = Strip.Top + GetDetachCaptionHeight() - 1;
    pg::FrameRect(DC, &Strip, Face);
    FillDetachCaption(AMenu, DC, Shrunk(Strip, 1, 1));
}

void P::DrawSubMenuBorder(const Bar& AMenu, HDC DC, HBRUSH Brush, const TRect& R) const {
    TRect B = R;
    // A detachable menu's border starts two pixels higher. The raised edge goes outside and a
    // brush frame one pixel inside it.
    if (AMenu.Detachable) B.Top -= 2;
    Edge(DC, B, pg::BDR_RAISEDINNER, pg::BF_RECT);
    B = Shrunk(B, 1, 1);
    pg::FrameRect(DC, &B, Brush);
}

void P::DrawSubMenuSeparatorLine(HDC DC, const TRect& R) const {
    // An empty rectangle draws nothing. The etched line is inset by the separator indent at both
    // ends.
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    const int Indent = GetMenuSeparatorIndent();
    Edge(DC, {R.Left + Indent, R.Top, R.Right - Indent, R.Bottom}, pg::EDGE_ETCHED, pg::BF_TOP);
}

// --- Edits and combo lists ---

void P::DrawEditItemText(const Item& AItem, pg::TCanvas& Canvas, const TRect& R, int Index,
                         const std::string& Text) const {
    // The canvas's own brush fills R. Text starts two pixels in from each side, after the style
    // adjusts the rectangle.
    Canvas.FillRect(R);
    TRect T{R.Left + 2, R.Top, R.Right - 2, R.Bottom};
    AdjustEditTextRect(T);
    // The entry at the current index shows the item's own text in place of the list text passed
    // in.
    const std::string& Shown = Index == AItem.ItemIndex ? AItem.Text : Text;
    const HDC DC = Canvas.Handle();
    pg::SetBkMode(DC, pg::TRANSPARENT);
    pg::DrawText(DC, Shown.data(), static_cast<int>(Shown.size()), &T, pg::DT_NOPREFIX);
    pg::SetBkMode(DC, pg::OPAQUE);
}

void P::DrawComboListItem(const Item& AItem, pg::TCanvas& Canvas, int Index, const TRect& R,
                          int) const {
    // Any index outside the entries, such as -1, shows the item's own text.
    std::string Text = AItem.Text;
    if (Index >= 0 && Index < static_cast<int>(AItem.Entries.size()))
        Text = AItem.Entries[static_cast<std::size_t>(Index)];
    Canvas.FillRect(R);
    Canvas.TextOut(R.Left + 2, R.Top, Text);
}

// --- Further item kinds ---

void P::DrawPushButton(const Item&, HDC DC, TRect& R, const std::string& Text, bool Pressed) const {
    if (!Pressed) {
        // Draws one straight line in a system colour with a temporary pen, putting the old pen
        // back before the new one is freed.
        auto Side = [DC](int Color, int X1, int Y1, int X2, int Y2) {
            const pg::HPEN Pen = pg::CreatePen(pg::PS_SOLID, 1, pg::GetSysColor(Color));
            const pg::HGDIOBJ Old = pg::SelectObject(DC, Pen);
            pg::MoveToEx(DC, X1, Y1, nullptr);
            pg::LineTo(DC, X2, Y2);
            pg::SelectObject(DC, Old);
            pg::DeleteObject(Pen);
        };
        // Rt and B are the last pixel column and row. LineTo stops before its end point, so the
        // bottom line runs to Rt+1 to cover the corner.
        const int L = R.Left, T = R.Top, Rt = R.Right - 1, B = R.Bottom - 1;
        const TRect Face = Shrunk(R, 2, 2);
        pg::FillRect(DC, &Face, SysBrushValue(pg::COLOR_BTNFACE));
        // The raised look has two rings. The outer ring is face-coloured on the left and top and
        // text-coloured on the right and bottom; the inner ring is highlight-coloured on the left
        // and top and shadow-coloured on the right and bottom.
        Side(pg::COLOR_BTNFACE, L, B, L, T);
        Side(pg::COLOR_BTNFACE, L, T, Rt, T);
        Side(pg::COLOR_BTNTEXT, Rt, T, Rt, B);
        Side(pg::COLOR_BTNTEXT, L, B, Rt + 1, B);
        Side(pg::COLOR_BTNHIGHLIGHT, L + 1, B - 1, L + 1, T + 1);
        Side(pg::COLOR_BTNHIGHLIGHT, L + 1, T + 1, Rt - 1, T + 1);
        Side(pg::COLOR_BTNSHADOW, Rt - 1, T + 1, Rt - 1, B - 1);
        Side(pg::COLOR_BTNSHADOW, L + 1, B - 1, Rt, B - 1);
    } else {
        // A pressed button is flat: one dark frame and the face inside it.
        pg::FrameRect(DC, &R, SysBrushValue(pg::COLOR_BTNTEXT));
        const TRect Face = Shrunk(R, 1, 1);
        pg::FillRect(DC, &Face, SysBrushValue(pg::COLOR_BTNFACE));
    }
    // Text sits two pixels in. Its background is transparent when pressed and face-coloured
    // otherwise.
    R = Shrunk(R, 2, 2);
    DrawButtonText(DC, Text, R, Pressed);
}

void P::DrawProgressBar(const Item& AItem, HDC DC, const TRect& R, int Min, int Max, int Position,
                        bool Vertical, bool Solid, TColor Color) const {
    // Areas the bar does not reach are filled with the window's background brush, or a null brush
    // when there is no window.
    const HBRUSH Background = AItem.Parent ? AItem.Parent->BkBrush : HBRUSH{};
    const int Length = Vertical ? R.Bottom - R.Top : R.Right - R.Left;
    const int Thickness = Vertical ? R.Right - R.Left : R.Bottom - R.Top;
    // An empty range draws an empty bar rather than dividing by zero.
    const int Bar =
        Max == Min ? 0 : std::clamp(MulDiv(Length, Position - Min, Max - Min), 0, Length);
    auto Part = [&](int From, int To) {
        // Offsets run from the bottom up on a vertical bar and from the left on a horizontal one.
        return Vertical ? TRect{R.Left, R.Bottom - To, R.Right, R.Bottom - From}
                        : TRect{R.Left + From, R.Top, R.Left + To, R.Bottom};
    };
    auto FillBack = [&](const TRect& Area) {
        FillBackground(DC, Area, Area, nullptr, pg::COLOR_BTNFACE, Background);
    };
    const HBRUSH Brush = pg::CreateSolidBrush(pg::ColorToRGB(Color));
    if (Solid) {
        const TRect Filled = Part(0, Bar);
        pg::FillRect(DC, &Filled, Brush);
    } else {
        // Blocks are two thirds of the thickness, at least 1, with 2-pixel gaps. Thickness 12
        // gives blocks of 8 at 0, 10, 20 and so on; the gaps get background and the last block is
        // cut at Bar.
        const int Block = std::max(1, MulDiv(Thickness, 2, 3));
        for (int At = 0; At < Bar; At += Block + 2) {
            const TRect B = Part(At, std::min(At + Block, Bar));
            pg::FillRect(DC, &B, Brush);
            if (At + Block < Bar) FillBack(Part(At + Block, std::min(At + Block + 2, Bar)));
        }
    }
    pg::DeleteObject(Brush);
    // Whatever lies past the filled part gets the background fill.
    if (Bar < Length) FillBack(Part(Bar, Length));
}

// --- Floating caption ---

namespace {
// The caption's font: the desktop's small-caption font (its palette titles'), in the face of the
// bar's font and at least 11 pixels high unless the manager takes the system font.
pg::HFONT CreateFloatingCaptionFont(const TdxBarPaintedBar& ABar) {
    // The font is taken from the desktop's small-caption font.
    pw::NONCLIENTMETRICS Metrics;
    pw::SystemParametersInfo(pw::SPI_GETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0);
    pg::LOGFONT Log = Metrics.lfSmCaptionFont;
    // Unless the system font is used, the height is at least 11 pixels: -9 becomes -11 while -13
    // stays. The face is the bar's font name, else the manager's.
    if (ABar.Manager && !ABar.Manager->UseSystemFont()) {
        if (Log.lfHeight > -11) Log.lfHeight = -11;
        const std::string Face =
            ABar.Bar.FontName.empty() ? ABar.Manager->Font().Name() : ABar.Bar.FontName;
        // The face name is zeroed first, and at most size minus one characters are copied, so the
        // name always ends in a zero.
        std::fill(std::begin(Log.lfFaceName), std::end(Log.lfFaceName), '\0');
        Face.copy(Log.lfFaceName, sizeof(Log.lfFaceName) - 1);
    }
    return pg::CreateFontIndirect(Log);
}
} // namespace

int P::GetFloatingCaptionWidth(const Bar& ABar) const {
    // The caption is measured with the same font that DrawFloatingCaption draws with, in a
    // temporary memory DC that is freed here.
    const pg::HDC DC = pg::CreateCompatibleDC(pg::NullDC);
    const pg::HFONT Font = CreateFloatingCaptionFont(ABar);
    const pg::HGDIOBJ OldFont = pg::SelectObject(DC, Font);
    const int Text = ABar.Bar.Caption.empty() ? 0 : Extent(DC, ABar.Bar.Caption).cx;
    pg::SelectObject(DC, OldFont);
    pg::DeleteObject(Font);
    pg::DeleteDC(DC);
    // The text's margins, then the close button and the mark beside it.
    int Width = 2 + Text + 2;
    // A 60-pixel caption with a close button 14 wide and a 12-pixel mark gives 2+60+2+14+12+3 =
    // 93.
    if (ABar.Bar.CanClose) Width += GetSmallCaptionHeight();
    if (ABar.CaptionShowsMark) Width += ABar.MarkWindowRect.Width() + 3;
    return Width;
}

void P::DrawFloatingCaption(const Bar& ABar, HDC DC, const TRect& R, HBRUSH Brush) const {
    // The row just below the caption is painted with the brush.
    const TRect Below{R.Left, R.Bottom, R.Right, R.Bottom + 1};
    pg::FillRect(DC, &Below, Brush);
    const bool Themed = HasThemedCaption();
    // A themed caption draws its own background. Otherwise ETO_OPAQUE fills the text rectangle
    // with the caption colour.
    if (Themed) DrawFloatingCaptionBackground(ABar, DC, R, Brush);
    TRect T = R;
    if (ABar.Bar.CanClose) {
        // The close button takes a square of small-caption height at the right end, drawn by the
        // bar's callback when one is set.
        T.Right -= GetSmallCaptionHeight();
        if (ABar.OnDrawCloseButton) ABar.OnDrawCloseButton(DC, {T.Right, R.Top, R.Right, R.Bottom});
    }
    int TextLeft = T.Left + 2;
    // With a mark, GetFloatingCaptionTextLeft sets both the text's start and its rectangle.
    if (ABar.CaptionShowsMark) {
        TextLeft = T.Left;
        GetFloatingCaptionTextLeft(ABar, TextLeft, T);
    }
    if (T.Right > T.Left) {
        const pg::HFONT Font = CreateFloatingCaptionFont(ABar);
        const pg::HGDIOBJ OldFont = pg::SelectObject(DC, Font);
        const std::string& Text = ABar.Bar.Caption;
        pg::SetTextColor(DC, pg::ColorToRGB(GetCaptionTextColor()));
        pg::SetBkColor(DC, pg::ColorToRGB(GetCaptionColor(ABar.Active)));
        if (Themed) pg::SetBkMode(DC, pg::TRANSPARENT);
        // An empty caption is measured as "0", so the centring still uses the font's height.
        const int TextHeight = Extent(DC, Text.empty() ? std::string("0") : Text).cy;
        pg::ExtTextOut(DC, TextLeft, (T.Top + T.Bottom - TextHeight) / 2,
                       Themed ? pg::ETO_CLIPPED : pg::ETO_CLIPPED | pg::ETO_OPAQUE, &T, Text.data(),
                       static_cast<int>(Text.size()), nullptr);
        if (Themed) pg::SetBkMode(DC, pg::OPAQUE);
        pg::SelectObject(DC, OldFont);
        pg::DeleteObject(Font);
    }
    if (ABar.CaptionShowsMark && ABar.OnDrawMark) ABar.OnDrawMark(DC);
}

// --- Sub-items ---

int P::CalcSubItemHeight(const Item& AItem) const {
    // With no window the height is 0, and on a toolbar it is the window's row size.
    if (AItem.Parent == nullptr) return 0;
    const Bar& Window = *AItem.Parent;
    if (Window.Kind != bckSubMenu) return Window.RowSize;
    TdxBarManager* Manager = AItem.Manager();
    int Height = 0;
    const bool Captions = Window.ShowsCaptions && AItem.ShowsCaption;
    // In a menu, an entry with a glyph or without a caption is as tall as a button (its width when
    // the window is rotated), and never shorter than a row.
    if ((ItemHasGlyph(AItem) || !Captions) && Manager)
        Height = Window.Rotated ? Manager->ButtonWidth() : Manager->ButtonHeight();
    return std::max(Height, Window.RowSize);
}

int P::CalcSubItemWidth(const Item& AItem) const {
    if (AItem.Parent == nullptr) return 0;
    const Bar& Window = *AItem.Parent;
    const std::string Caption = RemoveAccelChars(ItemCaption(AItem));
    // A menu entry is its caption width plus two rows and 3 pixels.
    if (Window.Kind == bckSubMenu) return BarTextWidth(AItem, Caption) + 2 * Window.RowSize + 3;
    TdxBarManager* Manager = AItem.Manager();
    // A sub-item without its caption is as wide as a button.
    const bool Captions = Window.ShowsCaptions && AItem.ShowsCaption;
    int Width = Captions ? BarTextWidth(AItem, Caption) : 0;
    // On a toolbar with a 40-pixel caption, a glyph, 23-pixel buttons and RowSize 22, the width is
    // 40+23+4+11 = 78.
    if (ItemHasGlyph(AItem) || !Captions) {
        if (Manager) Width += Window.Rotated ? Manager->ButtonHeight() : Manager->ButtonWidth();
        if (Captions) Width += 4;
    } else {
        Width += 2 * GetSubItemTextIndent(AItem);
    }
    // Main-menu entries get no half row, since they draw no arrow.
    if (!Window.Bar.IsMainMenu) Width += Window.RowSize / 2;
    return Width;
}

void P::DrawSubItem(const Item& AItem, HDC DC, const States& S, bool Highlighted,
                    const TRect& R) const {
    if (AItem.Parent == nullptr) return;
    const Bar& Window = *AItem.Parent;
    const bool Enabled = ItemEnabled(AItem);
    // Toolbar arrows are one size smaller than menu arrows.
    const int ArrowSize = S.PaintType == ptMenu ? Window.ArrowSize : Window.ArrowSize - 1;
    if (S.PaintType == ptMenu) {
        // In a menu the entry is drawn as a menu button, with the arrow in the window's arrow area
        // at the right, highlighted along with the entry.
        DrawMenuButton(AItem, DC, R, S);
        const TRect Area{R.Right - Window.ArrowAreaWidth, R.Top, R.Right, R.Bottom};
        DrawItemArrow(DC, Area, ArrowSize, false, Enabled, Highlighted, false);
        return;
    }
    const bool Vertical = S.PaintType == ptVert;
    DrawGlyph(AItem, R, S);
    TdxBarManager* Manager = AItem.Manager();
    TRect T = R;
    int Skip = 0;
    // The caption skips the glyph cell, or only the text indent when the entry has no glyph and
    // captions show. On a vertical bar the skip is along the top.
    if (!ItemHasGlyph(AItem) && Window.ShowsCaptions)
        Skip = GetSubItemTextIndent(AItem);
    else if (Manager)
        Skip = Vertical ? Manager->ButtonHeight() : Manager->ButtonWidth();
    (Vertical ? T.Top : T.Left) += Skip;
    // A highlighted toolbar entry that is not on the main menu shifts its caption one pixel down
    // and right.
    if (Highlighted && !IsMainMenuItem(AItem))
        T = {T.Left + 1, T.Top + 1, T.Right + 1, T.Bottom + 1};
    // A toolbar's entry is raised or sunk on the bar's own face, never filled with the
    // highlight: its caption and arrow keep the button's text colour when selected.
    if (Window.ShowsCaptions)
        DrawCaption(AItem, DC, T, ItemCaption(AItem), false, Enabled, Highlighted, false, Vertical,
                    0);
    if (Window.Bar.IsMainMenu) return;
    // The arrow takes the half row the width reserves for it at the item's end.
    const int Half = Window.RowSize / 2;
    const TRect Area = Vertical ? TRect{R.Left, R.Bottom - Half, R.Right, R.Bottom}
                                : TRect{R.Right - Half, R.Top, R.Right, R.Bottom};
    // Down is passed true on a horizontal bar and false on a vertical one.
    DrawItemArrow(DC, Area, ArrowSize, !Vertical, Enabled, false, false);
}

// --- Menu window parts ---

void P::DrawSubMenuParts(const Bar& AMenu, HDC DC) const {
    // Each scroll arrow cuts its triangle out of the clip before the background fills around it.
    // The clip is then cleared by selecting no region, so the arrow must be drawn before the fill.
    if (AMenu.CanScrollUp) {
        const TRect& Up = AMenu.FirstVisibleRect;
        DrawSubMenuScrollArrow(AMenu, DC, true, Up);
        DrawSubMenuBackground(AMenu, DC, Up, GetSubMenuBrush(AMenu));
        pg::SelectClipRgn(DC, HRGN{});
    }
    TRect Area = AMenu.AfterLastRect;
    if (AMenu.CanScrollDown) DrawSubMenuScrollArrow(AMenu, DC, false, Area);
    // A last entry that starts a group gets a one-pixel line above the rest of the area:
    // shadow-coloured when non-recent, highlight-coloured otherwise.
    if (AMenu.LastStartsGroup) {
        const TRect Line{Area.Left, Area.Top, Area.Right, Area.Top + 1};
        pg::FillRect(
            DC, &Line,
            SysBrushValue(AMenu.LastIsNonRecent ? pg::COLOR_BTNSHADOW : pg::COLOR_BTNHIGHLIGHT));
        ++Area.Top;
    }
    if (!IsEmpty(Area)) DrawSubMenuBackground(AMenu, DC, Area, GetSubMenuBrush(AMenu));
    if (AMenu.CanScrollDown) pg::SelectClipRgn(DC, HRGN{});
    // The remainder runs from the area's bottom to the client bottom less the shadow, with any
    // chevron row taken from its bottom.
    TRect Rest{Area.Left, Area.Bottom, Area.Right, AMenu.ClientRect.Bottom - GetMenuShadowSize()};
    if (AMenu.ChevronOffered) {
        TRect Chevron{Rest.Left, Rest.Bottom - AMenu.ChevronHeight, Rest.Right, Rest.Bottom};
        Rest.Bottom = Chevron.Top;
        if (AMenu.ChevronHighlighted) {
            // A highlighted chevron row is raised, with the non-recent brush inside; otherwise the
            // row is the window's background.
            Edge(DC, Chevron, pg::BDR_RAISEDINNER, pg::BF_RECT);
            const TRect Inner = Shrunk(Chevron, 1, 1);
            pg::FillRect(DC, &Inner, AMenu.NonRecentBrush);
        } else {
            pg::FillRect(DC, &Chevron, AMenu.BkBrush);
        }
        DrawSubMenuChevron(AMenu, DC, AMenu.ChevronHighlighted, Chevron);
    }
    if (!IsEmpty(Rest)) pg::FillRect(DC, &Rest, AMenu.BkBrush);
}

void P::DrawSubMenuScrollArrow(const Bar& AMenu, HDC DC, bool Up, const TRect& R) const {
    const int Width = AMenu.ClientRect.Right - AMenu.ClientRect.Left;
    // The arrow is centred in the part right of the side strip: client width 120 and BarSize 20
    // give CX = 20+50 = 70.
    const int CX = AMenu.ClientRect.Left + AMenu.BarSize + (Width - AMenu.BarSize) / 2;
    const int Size = AMenu.ArrowSize;
    const int Top = (R.Top + R.Bottom - Size) / 2;
    UpDownTriangle(DC, pg::GetSysColor(pg::COLOR_BTNTEXT), CX, Top, Size, Up);
    // The triangle stays out of the fill that follows.
    const int Base = Up ? Top + Size : Top - 1, Apex = Up ? Top - 1 : Top + Size;
    const pg::TPoint Corners[3] = {{CX - Size, Base}, {CX + Size, Base}, {CX, Apex}};
    const HRGN Triangle = pg::CreatePolygonRgn(Corners, 3, pg::WINDING);
    pg::ExtSelectClipRgn(DC, Triangle, pg::RGN_DIFF);
    pg::DeleteObject(Triangle);
}

void P::DrawSubMenuChevron(const Bar& AMenu, HDC DC, bool Highlighted, const TRect& R) const {
    // Any high-contrast desktop draws the chevrons of a highlighted row in the face's colour.
    const bool Light = Highlighted && AnyHighContrast();
    const pg::HPEN Pen = pg::CreatePen(
        pg::PS_SOLID, 1, pg::GetSysColor(Light ? pg::COLOR_BTNFACE : pg::COLOR_BTNTEXT));
    const pg::HGDIOBJ Old = pg::SelectObject(DC, Pen);
    // Two chevrons one below the other, centred in the expand row. Each is a V one unit deep,
    // drawn once per pixel of the unit downwards, so it is a unit thick and two units high: the
    // pair takes four units, from the row's middle less two. The unit is half the menu's arrow
    // size, smaller where the row could not hold four of it.
    const int Unit = std::max(1, std::min(AMenu.ArrowSize / 2, (R.Bottom - R.Top) / 4));
    // With ArrowSize 8 and a 20-pixel row, Unit is min(4,5) = 4. The first chevron starts 8 pixels
    // above the middle, and the second starts 8 pixels below that.
    const int CX = (R.Left + R.Right) / 2, Top = (R.Top + R.Bottom) / 2 - 2 * Unit;
    for (int Group = 0; Group < 2; ++Group)
        for (int Row = 0; Row < Unit; ++Row) {
            const int Y = Top + 2 * Unit * Group + Row;
            // Each polyline goes from Unit left of centre down to the centre and up to Unit+1
            // right. Polyline leaves out its last point.
            const pg::TPoint V[3] = {{CX - Unit, Y}, {CX, Y + Unit}, {CX + Unit + 1, Y - 1}};
            pg::Polyline(DC, V, 3);
        }
    pg::SelectObject(DC, Old);
    pg::DeleteObject(Pen);
}

void P::DrawSubMenuSeparator(const Bar& AMenu, HDC DC, const TRect& R, const Item& AItem) const {
    TRect Strip = R;
    // A non-recent separator uses the window's non-recent background and reaches one pixel higher.
    HBRUSH Brush = AMenu.BkBrush;
    if (AItem.NonRecent) {
        Brush = GetBkBrush(AMenu);
        --Strip.Top;
    }
    // The strip actually drawn is recorded on the item.
    AItem.SeparatorRect = Strip;
    const int Indent = GetMenuSeparatorIndent();
    // The line is 2 pixels tall and centred. The four pieces around it get the background, empty
    // pieces are skipped, and the etched edge is drawn last.
    const int LineTop = Strip.Top + (Strip.Bottom - Strip.Top - 2) / 2;
    const TRect Line{Strip.Left + Indent, LineTop, Strip.Right - Indent, LineTop + 2};
    const TRect Pieces[4] = {{Strip.Left, Strip.Top, Strip.Right, Line.Top},
                             {Strip.Left, Line.Bottom, Strip.Right, Strip.Bottom},
                             {Strip.Left, Line.Top, Line.Left, Line.Bottom},
                             {Line.Right, Line.Top, Strip.Right, Line.Bottom}};
    for (const TRect& Piece : Pieces)
        if (!IsEmpty(Piece)) DrawBackground(AItem, DC, Piece, Brush, false);
    Edge(DC, Line, pg::EDGE_ETCHED, pg::BF_TOP);
}

// --- Edit items ---

void P::DrawEditBorder(const Item& AItem, HDC DC, TRect& R, bool Focused, bool Active) const {
    const bool Selected = Focused || Active;
    const bool Enabled = ItemEnabled(AItem);
    // A focused or active edit gets a sunken edge; otherwise it gets a background ring, opaque
    // only when non-recent.
    if (Selected)
        Edge(DC, R, pg::BDR_SUNKENOUTER, pg::BF_RECT);
    else
        DrawBackgroundFrame(AItem, DC, R, ParentBkBrush(AItem), AItem.NonRecent);
    R = Shrunk(R, 1, 1);
    // The inner ring is the parent's background, or highlight when disabled. It is drawn as
    // background only for an unselected, recent, enabled edit, and is a solid frame otherwise. R
    // ends two pixels smaller.
    DrawBackgroundFrame(AItem, DC, R,
                        Enabled ? ParentBkBrush(AItem) : SysBrushValue(pg::COLOR_BTNHIGHLIGHT),
                        !(!Selected && !AItem.NonRecent && Enabled));
    R = Shrunk(R, 1, 1);
}

void P::DrawEditCaption(const Item& AItem, HDC DC, TRect& R, const States& S) const {
    const bool InMenu = S.PaintType == ptMenu;
    // The caption is measured without its markers, and drawn as measured.
    const std::string Caption = RemoveAccelChars(ItemCaption(AItem));
    // The caption area is the caption's width plus 2.
    const TRect Area{R.Left, R.Top, R.Left + 2 + Extent(DC, Caption).cx, R.Bottom};
    // A selected caption in a menu gets the hot brush; otherwise it gets the parent's background,
    // painted opaquely in a menu when selected or non-recent.
    const HBRUSH Brush =
        S.Selected && InMenu && AItem.Parent ? GetHotBrush(*AItem.Parent) : ParentBkBrush(AItem);
    DrawBackground(AItem, DC, Area, Brush, InMenu && (S.Selected || AItem.NonRecent));
    DrawCaption(AItem, DC, Area, AsLiteralText(Caption), S.Selected, ItemEnabled(AItem),
                S.Selected && InMenu, true, false, 0);
    // A 4-pixel gap follows the caption, and R starts after it for the editor.
    const TRect Gap{Area.Right, R.Top, Area.Right + 4, R.Bottom};
    DrawBackground(AItem, DC, Gap, ParentBkBrush(AItem), InMenu && AItem.NonRecent);
    R.Left = Gap.Right;
}

void P::DrawItemEditorArea(const Item& AItem, pg::TCanvas& Canvas, const TRect& R) const {
    // Edit items draw their own area, given the link's control when there is one. Other items draw
    // their text.
    if (auto* Edit = dynamic_cast<TdxBarEdit*>(AItem.Item))
        Edit->DrawEditorArea(Canvas, R, AItem.Link ? AItem.Link->Control() : nullptr);
    else
        DrawEditItemText(AItem, Canvas, R, AItem.ItemIndex, AItem.Text);
}

void P::DrawEditContent(const Item& AItem, HDC DC, const TRect& R) const {
    TColor TextColor, BkColor;
    GetEditColors(AItem, TextColor, BkColor);
    // The content is clipped to R around the temporary canvas. The canvas is detached from the DC
    // before the clip is restored.
    TdxClipRgnSave Saved = SaveClipRgn(DC);
    pg::IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    {
        pg::TCanvas Canvas;
        Canvas.SetHandle(DC);
        // The manager's font is assigned first, so the edit's text colour set next is not replaced
        // by it.
        if (TdxBarManager* Manager = AItem.Manager()) Canvas.Font().Assign(Manager->Font());
        Canvas.Font().SetColor(TextColor);
        Canvas.Brush().SetColor(BkColor);
        DrawItemEditorArea(AItem, Canvas, R);
        Canvas.SetHandle(pg::NullDC);
    }
    RestoreClipRgn(DC, Saved);
}

// --- Further item kinds ---

void P::DrawEllipsisButton(const Item& AItem, HDC DC, TRect& R, const States& S) const {
    // Two background rings go down, the second one pixel shorter at top and bottom, before the
    // button frame.
    DrawBackgroundFrame(AItem, DC, R, ParentBkBrush(AItem), false);
    R = Shrunk(R, 0, 1);
    DrawBackgroundFrame(AItem, DC, R, ParentBkBrush(AItem), false);
    DrawEditButtonFrame(AItem, DC, R, S);
    TRect Dots = R;
    OffsetPressedRect(AItem, S.Pressed, Dots);
    // Dots are a seventh of the width. Width 21 gives D 3 and five D-wide slots (15 pixels),
    // starting 3 in; a width under 7 draws no dots.
    const int D = (R.Right - R.Left) / 7;
    if (D <= 0) return;
    const int X = Dots.Left + (Dots.Right - Dots.Left - 5 * D) / 2;
    const int Y = Dots.Top + (Dots.Bottom - Dots.Top - D) / 2;
    // The dots share the pressed offset with the button face.
    const bool Light = S.Selected && AnyHighContrast();
    for (int I = 0; I < 3; ++I) {
        const TRect Dot{X + 2 * D * I, Y, X + 2 * D * I + D, Y + D};
        // Disabled dots are etched instead of filled.
        if (S.Enabled)
            pg::FillRect(DC, &Dot, SysBrushValue(Light ? pg::COLOR_BTNFACE : pg::COLOR_BTNTEXT));
        else
            DrawEtchedLine(DC, Dot);
    }
}

void P::CalcCaptionedClientRect(const TRect& Window, bool CaptionOnTop, TRect& Client) const {
    Client = Window;
    // The caption strip comes off the top or the bottom, leaving the rest as the client.
    if (CaptionOnTop)
        Client.Top += GetCaptionedFrameCaptionSize();
    else
        Client.Bottom -= GetCaptionedFrameCaptionSize();
}

void P::DrawCaptionedFrame(HDC DC, const TRect& R, const std::string& Caption,
                           bool CaptionOnTop) const {
    DrawCaptionStrip(DC, R, Caption, CaptionOnTop, false);
}

void P::DrawCaptionStrip(HDC DC, const TRect& R, const std::string& Caption, bool CaptionOnTop,
                         bool Flat) const {
    const int Size = GetCaptionedFrameCaptionSize();
    const TRect Strip = CaptionedFrameStrip(R, Size, CaptionOnTop);
    // Drawing is clipped to the strip inside R, and the clip is restored at the end.
    TdxClipRgnSave Saved = ClipToCaptionStrip(DC, Strip, R);
    pg::FillRect(DC, &Strip, SysBrushValue(pg::COLOR_BTNFACE));
    // The grip sits in the window's corner at the strip's left end, facing that corner; the
    // close button ends the strip on the right.
    TRect Grip = Strip;
    // DrawSizeGripInCorner sets Grip, and its right edge starts the caption text. 0 and 2 pick the
    // corner for a top or a bottom strip.
    DrawSizeGripInCorner(DC, Grip, CaptionOnTop ? 0 : 2);
    // The close button is the system size less 4, centred vertically, 2 pixels from the strip's
    // right.
    const int Button = pg::GetSystemMetrics(pg::SM_CYSIZE) - 4;
    TRect Close{Strip.Right - 2 - Button, (Strip.Top + Strip.Bottom - Button) / 2, Strip.Right - 2,
                (Strip.Top + Strip.Bottom - Button) / 2 + Button};
    if (Flat) {
        // A flat close button shows no edge: two rims of the button face, the cross inside them
        // where the raised button has it.
        pg::FrameRect(DC, &Close, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
        DrawCloseCrossInRim(DC, Close, 0, false);
    } else {
        pg::DrawFrameControl(DC, &Close, pg::DFC_CAPTION, pg::DFCS_CAPTIONCLOSE);
    }
    // The caption lies between the grip and the close button, 2 pixels from each.
    DrawCaptionedFrameCaption(DC, {Grip.Right + 2, Strip.Top, Close.Left - 2, Strip.Bottom},
                              Caption);
    RestoreClipRgn(DC, Saved);
}

int P::GetCaptionedFrameCaptionSize() const {
    // CYCAPTION 22 and CYSIZE 22 give max(24,22)+1 = 25.
    return std::max(pg::GetSystemMetrics(pg::SM_CYCAPTION) + 2,
                    pg::GetSystemMetrics(pg::SM_CYSIZE)) +
           1;
}

void P::DrawSpinButton(const Item& AItem, HDC DC, const TRect& R, int Half, const States& S,
                       int ArrowSize) const {
    const int Middle = (R.Top + R.Bottom) / 2;
    // Half 1 is the upper half with an up arrow; any other value is the lower half pointing down.
    const TRect Part = Half == 1 ? TRect{R.Left, R.Top, R.Right, Middle}
                                 : TRect{R.Left, Middle, R.Right, R.Bottom};
    TRect Framed = Part;
    DrawEditButtonFrame(AItem, DC, Framed, S);
    int CX = (Part.Left + Part.Right) / 2, Top = (Part.Top + Part.Bottom - ArrowSize) / 2;
    // A pressed half shifts its arrow one pixel down and right.
    if (S.Pressed) {
        ++CX;
        ++Top;
    }
    if (S.Enabled) {
        UpDownTriangle(DC, pg::GetSysColor(pg::COLOR_BTNTEXT), CX, Top, ArrowSize, Half == 1);
    } else {
        // A disabled arrow is a highlight copy one pixel down and right, with the shadow arrow
        // drawn over it.
        UpDownTriangle(DC, pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT), CX + 1, Top + 1, ArrowSize,
                       Half == 1);
        UpDownTriangle(DC, pg::GetSysColor(pg::COLOR_BTNSHADOW), CX, Top, ArrowSize, Half == 1);
    }
}

void P::DrawSpinButtonsBorder(const Item& AItem, HDC DC, TRect& R) const {
    // The outer columns get background and R is narrowed by one pixel on each side for the
    // buttons.
    DrawBackground(AItem, DC, {R.Left, R.Top, R.Left + 1, R.Bottom}, ParentBkBrush(AItem), false);
    DrawBackground(AItem, DC, {R.Right - 1, R.Top, R.Right, R.Bottom}, ParentBkBrush(AItem), false);
    R = Shrunk(R, 1, 0);
}

void P::DrawArrowItem(const Item& AItem, HDC DC, const TRect& R, bool Down, bool Selected) const {
    // The bottom row gets the background, and the face above it gets the hot brush when selected
    // or the arrow item brush otherwise.
    DrawBackground(AItem, DC, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, ParentBkBrush(AItem),
                   false);
    const TRect Face{R.Left, R.Top, R.Right, R.Bottom - 1};
    pg::FillRect(DC, &Face,
                 Selected && AItem.Parent ? GetHotBrush(*AItem.Parent) : GetArrowItemBrush());
    const bool Enabled = ItemEnabled(AItem);
    DrawCaption(AItem, DC, {Face.Left + 5, Face.Top, Face.Right, Face.Bottom}, ItemCaption(AItem),
                Selected, Enabled, false, false, false, 0);
    if (!Enabled || AItem.Parent == nullptr) return;
    const int Size = AItem.Parent->ArrowSize;
    // The arrow sits between 3*Size and Size from the face's right: Size 4 with Right 100 gives 88
    // to 96. A disabled item, or one with no window, gets no arrow.
    const TRect Area{Face.Right - 3 * Size, Face.Top, Face.Right - Size, Face.Bottom};
    DrawItemArrow(DC, Area, Size, Down, Enabled, Selected, false);
}

} // namespace toolkit::bars
