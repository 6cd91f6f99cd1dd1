/*
 * Lays out and paints the check box editor. The view data's Calculate copies the check settings
 * from the properties and the editor's value, caption and focus into a TcxCustomCheckBoxViewInfo.
 * It works out the check's button state from enabling, Space and the mouse, then
 * CalculateCheckBoxLayout places the check, caption and focus rectangles. The view info's
 * InternalPaint draws the check in one of three ways: a glyph strip image, the look-and-feel
 * painter's mark, or the system frame control. It then draws the caption and the focus frame. A
 * file-wide two-colour mask of the system check strip exists only between
 * cxCreateCheckBoxMaskBitmap and cxFreeCheckBoxMaskBitmap.
 */
#include "toolkit/edit/cx_check_box_view.h"

#include "toolkit/edit/cx_check_box.h"

#include "toolkit/base/cx_geometry.h"

#include "platform/gdi/frame_controls.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/surface.h"

#include <algorithm>

namespace toolkit::edit {

namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace tb = toolkit::base;

namespace {

// The one shared mask handle: null until cxCreateCheckBoxMaskBitmap succeeds, and null again after
// cxFreeCheckBoxMaskBitmap.
pg::HBITMAP MaskBitmap{};

// Pixels between the check and the caption, used both in the layout and in the content size.
constexpr int cxCheckTextOffset = 3;

} // namespace

int cxCheckBoxGlyphIndex(TcxCheckBoxState State, TcxCheckButtonState ButtonState, int GlyphCount) {
    // Two images a row only for an even count that is not a multiple of 3. For example, GlyphCount
    // 4 gives PerRow 2, while GlyphCount 6 gives 3.
    const int PerRow = (GlyphCount % 3 != 0 && GlyphCount % 2 == 0) ? 2 : 3;
    int Index = static_cast<int>(State);
    if (ButtonState == ecsPressed) Index += PerRow;
    // An index past the strip wraps into the first row by taking it modulo PerRow. For example,
    // GlyphCount 3 with state value 1 pressed gives 1+3=4, and 4%3=1. An index below PerRow is
    // kept as it is.
    if (Index >= GlyphCount && Index >= PerRow) Index %= PerRow;
    return Index;
}

// The cast keeps the numeric value, so both enums must list their styles in the same order.
TcxContainerBorderStyle cxCheckBorderStyle(TcxEditBorderStyle EditBorderStyle) {
    // The views this editor is drawn in keep their border style for the check.
    return static_cast<TcxContainerBorderStyle>(EditBorderStyle);
}

// Returns the shared mask; callers get null before creation or after freeing.
pg::HBITMAP cxCheckBoxMaskBitmap() {
    return MaskBitmap;
}

void cxCreateCheckBoxMaskBitmap() {
    // A second call does nothing while a mask exists. If the system strip cannot be loaded, the
    // mask stays null.
    if (MaskBitmap != pg::HBITMAP{}) return;
    const pg::HBITMAP Strip = pg::LoadSystemBitmap(pg::OBM_CHECKBOXES);
    if (Strip == pg::HBITMAP{}) return;
    const pg::Surface& S = *pg::BitmapSurface(Strip);
    // The system strip holds four images across and three down, so W×H is one image. For example,
    // a 52×39 strip gives 13×13.
    const int W = S.Width() / 4, H = S.Height() / 3;
    MaskBitmap = pg::CreateBitmap(W, H, 1, 32, nullptr);
    pg::Surface& M = *pg::BitmapSurface(MaskBitmap);
    // A mask pixel is black where the first and second images differ in their low 24 colour bits,
    // and white where they match.
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            M.SetPixel(X, Y,
                       pg::ColorToPixel((S.Pixel(X, Y) & 0xFFFFFF) != (S.Pixel(X + W, Y) & 0xFFFFFF)
                                            ? pg::RGB(0, 0, 0)
                                            : pg::RGB(255, 255, 255)));
    // The loaded strip is only needed for the comparison. The mask lives on until
    // cxFreeCheckBoxMaskBitmap.
    pg::DeleteObject(Strip);
}

void cxFreeCheckBoxMaskBitmap() {
    // Freeing twice is harmless. Resetting the handle lets a later create run again.
    if (MaskBitmap == pg::HBITMAP{}) return;
    pg::DeleteObject(MaskBitmap);
    MaskBitmap = {};
}

// ---- view info ----

void TcxCustomCheckBoxViewInfo::Assign(const TcxContainerViewInfo& Source) {
    TcxCustomEditViewInfo::Assign(Source);
    // The check fields are copied only from another check box view info; any other source leaves
    // them as they were after the base's copy. Glyph and Painter are copied as pointers, so both
    // infos then refer to the same bitmap.
    const auto* S = dynamic_cast<const TcxCustomCheckBoxViewInfo*>(&Source);
    if (!S) return;
    CheckBorderStyle = S->CheckBorderStyle;
    Alignment = S->Alignment;
    CheckState = S->CheckState;
    CheckButtonState = S->CheckButtonState;
    CheckBoxRect = S->CheckBoxRect;
    TextRect = S->TextRect;
    FocusRect = S->FocusRect;
    Glyph = S->Glyph;
    GlyphCount = S->GlyphCount;
    NullStyle = S->NullStyle;
    IsGlyphValid = S->IsGlyphValid;
    CheckSize = S->CheckSize;
    IsNativeCheck = S->IsNativeCheck;
    Text = S->Text;
    MultiLine = S->MultiLine;
    DrawFocusRect = S->DrawFocusRect;
    Painter = S->Painter;
}

void TcxCustomCheckBoxViewInfo::Offset(int DX, int DY) {
    // The three check rectangles are unknown to the base, so without these lines they would stay
    // behind when the editor moves.
    TcxCustomEditViewInfo::Offset(DX, DY);
    CheckBoxRect = tb::cxRectOffset(CheckBoxRect, DX, DY);
    TextRect = tb::cxRectOffset(TextRect, DX, DY);
    FocusRect = tb::cxRectOffset(FocusRect, DX, DY);
}

std::unique_ptr<tb::TcxRegion>
TcxCustomCheckBoxViewInfo::CreateUpdateRegion(const TcxContainerViewInfo& Other) {
    // The editor is small and its check, caption and focus all follow the state: redraw it.
    auto Result = TcxCustomEditViewInfo::CreateUpdateRegion(Other);
    // Adding Bounds makes the region cover the whole editor, whatever the base found changed.
    Result->Combine(*tb::TcxRegion::CreateFromRect(Bounds), tb::rgnAdd);
    return Result;
}

void TcxCustomCheckBoxViewInfo::InternalPaint(TcxCanvas& Canvas) {
    // The base paints first, so the check, caption and focus frame are drawn over its background,
    // in that order.
    TcxCustomEditViewInfo::InternalPaint(Canvas);
    if (!pg::IsRectEmpty(CheckBoxRect)) DrawCheck(Canvas);
    if (!Text.empty() && !pg::IsRectEmpty(TextRect)) {
        if (Font) Canvas.SetFont(*Font);
        Canvas.Font().SetColor(Enabled ? TextColor : pg::clGrayText);
        // A clear brush keeps the text from filling its own background. The brush goes back to
        // solid afterwards for later painting.
        Canvas.Brush().SetStyle(pg::TBrushStyle::bsClear);
        int Flags = tb::cxShowPrefix | tb::cxAlignVCenter |
                    (MultiLine ? tb::cxWordBreak : tb::cxSingleLine);
        // Only right-justified alignment draws the caption flush right; every other alignment
        // draws it from the left.
        Flags |= Alignment == pf::taRightJustify ? tb::cxAlignRight : tb::cxAlignLeft;
        Canvas.DrawText(Text, TextRect, Flags, Enabled);
        Canvas.Brush().SetStyle(pg::TBrushStyle::bsSolid);
    }
    if (DrawFocusRect && !pg::IsRectEmpty(FocusRect)) {
        Canvas.Font().SetColor(pg::clBlack);
        Canvas.SetBrushColor(BackgroundColor);
        Canvas.DrawFocusRect(FocusRect);
    }
}

// Frames R by the border style, then shrinks R in place by the frame's width so that the caller
// draws inside it. Single, ultra-flat and Office borders take 1 pixel; thick, flat and 3D take 2.
// Any other style leaves R untouched.
void TcxCustomCheckBoxViewInfo::DrawCheckBorder(TcxCanvas& Canvas, TRect& R) {
    const bool Hot = CheckButtonState == ecsHot, Pressed = CheckButtonState == ecsPressed;
    switch (CheckBorderStyle) {
    case cbsSingle:
        // In place there is no editor border to match, so the check lights up by itself.
        Canvas.FrameRect(R, IsInplace && Hot ? pg::clHighlight
                            : IsInplace      ? pg::clBtnShadow
                                             : BorderColor);
        R = tb::cxRectInflate(R, -1, -1);
        break;
    case cbsThick:
        Canvas.FrameRect(R, BorderColor, 2);
        R = tb::cxRectInflate(R, -2, -2);
        break;
    case cbsFlat:
        Canvas.FrameRect(R, BorderColor);
        Canvas.FrameRect(tb::cxRectInflate(R, -1, -1), pg::clBtnFace);
        R = tb::cxRectInflate(R, -2, -2);
        break;
    case cbs3D:
        Canvas.DrawComplexFrame(R, pg::clBtnShadow, pg::clBtnHighlight);
        Canvas.DrawComplexFrame(tb::cxRectInflate(R, -1, -1), pg::cl3DDkShadow, pg::cl3DLight);
        R = tb::cxRectInflate(R, -2, -2);
        break;
    case cbsUltraFlat:
    case cbsOffice11:
        // The ultra-flat and Office borders light up while the check is hot or pressed.
        Canvas.FrameRect(R, Hot || Pressed ? pg::clHighlight : pg::clBtnShadow);
        R = tb::cxRectInflate(R, -1, -1);
        break;
    default:
        break;
    }
}

void TcxCustomCheckBoxViewInfo::DrawGlyph(TcxCanvas& Canvas) {
    // Each image is the strip's width divided by GlyphCount. For example, a 78-pixel strip with 6
    // images gives images 13 wide.
    const int W = Glyph->Width() / GlyphCount, H = Glyph->Height();
    const int Index = cxCheckBoxGlyphIndex(CheckState, CheckButtonState, GlyphCount);
    const pg::Surface& S = *pg::BitmapSurface(Glyph->Handle());
    // The class library's transparent colour: the strip's bottom-left pixel.
    const pg::Pixel32 Transparent = S.Pixel(0, H - 1) & 0xFFFFFF;
    const TRect R = tb::cxRectCenter(CheckBoxRect, {W, H});
    // Pressed and disabled come after hot in the enum, so both get the button face; normal and hot
    // get the window colour.
    Canvas.FillRect(R, CheckButtonState >= ecsPressed ? pg::clBtnFace : pg::clWindow);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const pg::Pixel32 P = S.Pixel(Index * W + X, Y) & 0xFFFFFF;
            // Pixels in the transparent colour leave the fill showing. When disabled, every other
            // pixel is painted in the button-shadow colour, giving a flat silhouette.
            if (P == Transparent) continue;
            Canvas.SetPixel(R.Left + X, R.Top + Y,
                            CheckButtonState == ecsDisabled ? pg::ColorToRGB(pg::clBtnShadow)
                                                            : pg::PixelToColor(P));
        }
}

void TcxCustomCheckBoxViewInfo::DrawCheck(TcxCanvas& Canvas) {
    // A valid glyph strip takes precedence over both the painter and the system check.
    if (IsGlyphValid && Glyph) {
        DrawGlyph(Canvas);
        return;
    }
    TRect R = tb::cxRectCenter(CheckBoxRect, CheckSize);
    if (CheckBorderStyle == cbsUltraFlat || CheckBorderStyle == cbsOffice11) {
        DrawCheckBorder(Canvas, R);
        const tb::TcxButtonState State = CheckButtonState == ecsHot        ? tb::cxbsHot
                                         : CheckButtonState == ecsPressed  ? tb::cxbsPressed
                                         : CheckButtonState == ecsDisabled ? tb::cxbsDisabled
                                                                           : tb::cxbsNormal;
        // The mark shows for checked, and for grayed when NullStyle is nssGrayedChecked. It is
        // gray whenever the state is grayed or the check is disabled.
        const bool Marked =
            CheckState == cbsChecked || (CheckState == cbsGrayed && NullStyle == nssGrayedChecked);
        const pg::TColor MarkColor =
            CheckState == cbsGrayed || State == tb::cxbsDisabled ? pg::clGrayText : pg::clBtnText;
        // With no painter, only the face is filled, and no mark is drawn.
        if (Painter)
            Painter->DrawCheck(Canvas, R, State, Marked, MarkColor);
        else
            Canvas.FillRect(R, State >= tb::cxbsPressed ? pg::clBtnFace : pg::clWindow);
        return;
    }
    DrawCheckBorder(Canvas, R);
    pg::UINT Flags = pg::DFCS_BUTTONCHECK;
    // Only the 3D border keeps the system check's raised look; every other style asks for the flat
    // one.
    if (CheckBorderStyle != cbs3D) Flags |= pg::DFCS_FLAT;
    const bool GrayedChecked = CheckState == cbsGrayed && NullStyle == nssGrayedChecked;
    // A disabled check is always drawn as a pushed three-state check, either checked or inactive.
    // For example, a disabled unchecked check with a single border gets
    // BUTTONCHECK|FLAT|3STATE|PUSHED|INACTIVE.
    if (CheckButtonState == ecsDisabled) {
        Flags |= pg::DFCS_BUTTON3STATE | pg::DFCS_PUSHED;
        Flags |= CheckState == cbsChecked || GrayedChecked ? pg::DFCS_CHECKED : pg::DFCS_INACTIVE;
    } else {
        if (CheckState == cbsChecked) Flags |= pg::DFCS_CHECKED;
        // A grayed state under nssUnchecked adds only the three-state flag, so it looks like an
        // empty check.
        if (CheckState == cbsGrayed) {
            Flags |= pg::DFCS_BUTTON3STATE;
            if (NullStyle == nssInactive) Flags |= pg::DFCS_INACTIVE;
            if (NullStyle == nssGrayedChecked) Flags |= pg::DFCS_CHECKED;
        }
        if (CheckButtonState == ecsPressed) Flags |= pg::DFCS_PUSHED;
    }
    // The system's check comes with a sunken border of its own; the border drawn above stands
    // in for it, so only the face and the mark inside that border are taken.
    TRect Face = tb::cxRectInflate(R, 2, 2);
    // The clip is saved and restored so that drawing after the check is not confined to R.
    Canvas.SaveClipRegion();
    Canvas.IntersectClipRect(R);
    pg::DrawFrameControl(Canvas.Handle(), &Face, pg::DFC_BUTTON, Flags);
    Canvas.RestoreClipRegion();
}

// ---- view data ----

TcxCustomCheckBoxViewData::TcxCustomCheckBoxViewData(TcxCustomCheckBoxProperties& AProperties,
                                                     TcxCustomEditStyle& AStyle, bool AIsInplace)
    : TcxCustomEditViewData(AProperties, AStyle, AIsInplace), CheckBoxProperties(AProperties) {}

TSize TcxCustomCheckBoxViewData::GetCheckSize() {
    // A glyph's check size is one image of the strip; otherwise the painter's size, or 13×13
    // without a painter.
    if (CheckBoxProperties.IsGlyphValid()) {
        const pf::TBitmap& G = CheckBoxProperties.Glyph();
        return {G.Width() / CheckBoxProperties.GlyphCount(), G.Height()};
    }
    const auto Painter = Style->LookAndFeel().GetPainter();
    return Painter ? Painter->CheckButtonSize() : TSize{13, 13};
}

TcxCheckButtonState
TcxCustomCheckBoxViewData::GetCheckButtonState(const TcxCustomCheckBoxViewInfo& Old,
                                               const TPoint& P, TcxMouseButton Button,
                                               pf::TShiftState Shift) {
    // The tests run in priority order. A disabled editor is always disabled, and a held Space
    // shows pressed wherever the mouse is. Painting a copy, or a point outside Bounds, shows
    // normal.
    if (!Enabled) return ecsDisabled;
    if (SpacePressed) return ecsPressed;
    if (PaintCopy) return ecsNormal;
    if (!pg::PtInRect(Bounds, P)) return ecsNormal;
    if (!(Shift & pf::ssLeft) && Button == cxmbLeft && Old.CheckButtonState == ecsPressed)
        return ecsHot;
    // With the left button up and the pointer inside, the check is hot.
    if (!(Shift & pf::ssLeft)) return ecsHot;
    // A press over the check box holds it; moving back in with the button down does not.
    if (Button == cxmbLeft || Old.CheckButtonState == ecsPressed) return ecsPressed;
    return ecsNormal;
}

void TcxCustomCheckBoxViewData::Calculate(TcxCanvas& Canvas, const TRect& B, const TPoint& P,
                                          TcxMouseButton Button, pf::TShiftState Shift,
                                          TcxCustomEditViewInfo& V, bool IsMouseEvent) {
    auto& CV = static_cast<TcxCustomCheckBoxViewInfo&>(V);
    if (const auto* Box = dynamic_cast<const TcxCustomCheckBox*>(Edit))
        SpacePressed = Box->SpacePressed();
    // Bounds must be set before GetCheckButtonState, which hit-tests P against it.
    Bounds = B;
    // Computed while V still holds the previous pass's CheckButtonState, because V serves as both
    // the old and the new view info.
    const TcxCheckButtonState Pressed = GetCheckButtonState(CV, P, Button, Shift);
    TcxCustomEditViewData::Calculate(Canvas, B, P, Button, Shift, V, IsMouseEvent);
    CV.CheckButtonState = Pressed;
    // With no editor attached, the check shows unchecked.
    CV.CheckState = Edit ? CheckBoxProperties.GetState(Edit->EditValue()) : cbsUnchecked;
    CV.CheckBorderStyle = cxCheckBorderStyle(V.EditBorderStyle);
    CV.Alignment = Properties.Alignment().Horz();
    CV.Glyph = CheckBoxProperties.IsGlyphValid() ? &CheckBoxProperties.Glyph() : nullptr;
    CV.GlyphCount = CheckBoxProperties.GlyphCount();
    CV.IsGlyphValid = CheckBoxProperties.IsGlyphValid();
    CV.NullStyle = CheckBoxProperties.NullStyle();
    CV.MultiLine = CheckBoxProperties.MultiLine();
    CV.CheckSize = GetCheckSize();
    // The system's native check is used only in the native style and only when no glyph replaces
    // it.
    CV.IsNativeCheck = IsNativeStyle && !CV.IsGlyphValid;
    CV.Painter = Style->LookAndFeel().GetPainter();
    CV.DrawFocusRect = Focused && !IsInplace;
    CV.Text = Edit ? Edit->Caption() : std::string();
    // The layout runs last because it reads CheckSize, Alignment and Text, which are all set
    // above.
    CalculateCheckBoxLayout(CV);
}

// Worked example for a focused, non-native, not in-place editor with left alignment and a 13×13
// check. With ClientRect {0,0,100,21}, Text becomes {2,1,98,19} and Check becomes {2,2,98,19}.
// Centred vertically, Check becomes {2,4,15,17}, and Text.Left becomes 18. In the standard look
// the text grows to {18,1,99,20}.
void TcxCustomCheckBoxViewData::CalculateCheckBoxLayout(TcxCustomCheckBoxViewInfo& V) {
    const TSize Size = V.CheckSize;
    TRect Text = V.ClientRect, Check = V.ClientRect;
    const bool Custom = CheckBoxProperties.HasCustomCheckLayout();
    TAlignment Alignment = V.Alignment;
    // An in-place editor with no caption centres its check, unless UseAlignmentWhenInplace keeps
    // the alignment.
    if (IsInplace && !CheckBoxProperties.UseAlignmentWhenInplace() && V.Text.empty())
        Alignment = pf::taCenter;
    if (IsInplace) {
        if (!Custom) {
            // In place, the check moves 2 pixels in from its own side, and the caption gives up 2
            // pixels on the far side.
            if (Alignment == pf::taRightJustify) {
                Text.Left += 2;
                Check.Right -= 2;
            } else {
                Text.Right -= 2;
                Check.Left += 2;
            }
        }
    } else {
        Text = tb::cxRectInflate(Text, -2, -2);
        if (!IsNativeStyle) --Text.Top;
        // The check is inset as well, except for a native-style box without a custom layout.
        if (!(IsNativeStyle && !Custom)) Check = tb::cxRectInflate(Check, -2, -2);
    }
    // A check shorter than the room is centred vertically. For example, 17 pixels of room and a
    // 13-pixel check gives Top+2.
    if (Check.Bottom - Check.Top > Size.cy) {
        Check.Top += (Check.Bottom - Check.Top - Size.cy) / 2;
        Check.Bottom = Check.Top + Size.cy;
    }
    // When the room is no wider than the check, the check keeps the whole width, and the caption's
    // left edge moves to the check's left edge.
    if (Check.Right - Check.Left <= Size.cx) {
        Text.Left = Check.Left;
    } else if (Alignment == pf::taCenter) {
        Check.Left += (Check.Right - Check.Left - Size.cx) / 2;
        Check.Right = Check.Left + Size.cx;
        Text = {};
    } else if (Alignment == pf::taRightJustify) {
        Check.Left = Check.Right - Size.cx;
        // A custom layout leaves 2 pixels before a right-hand check, instead of cxCheckTextOffset.
        Text.Right = Check.Left - (Custom ? 2 : cxCheckTextOffset);
    } else {
        Check.Right = Check.Left + Size.cx;
        Text.Left = Check.Right + cxCheckTextOffset;
    }
    // Empty rectangles are zeroed, so the later IsRectEmpty tests and the painting skip them.
    if (pg::IsRectEmpty(Check)) Check = {};
    if (pg::IsRectEmpty(Text)) Text = {};
    // Drawn by the toolkit in the three-dimensional look, the caption may use the last pixel
    // row and column of the client area; the flat looks (flat, ultra-flat and the one built on
    // ultra-flat) keep that pixel as a margin. A caption with no room stays empty.
    if (!pg::IsRectEmpty(Text) && !IsNativeStyle &&
        Style->LookAndFeel().GetKind() == tb::lfStandard) {
        ++Text.Right;
        ++Text.Bottom;
    }
    V.CheckBoxRect = Check;
    V.TextRect = Text;
    V.FocusRect = {};
    // The focus frames the caption, or with FullFocusRect the whole client area, check
    // included, so that a box without a caption shows its focus as well.
    if (CheckBoxProperties.FullFocusRect())
        V.FocusRect = V.ClientRect;
    else if (!pg::IsRectEmpty(Text) && !V.Text.empty())
        V.FocusRect = Text;
}

// Worked example: a 13×13 check with no caption gives 17×17. With a 100-pixel width, CheckRoom is
// 13+4+3=20, leaving 80 for the text. A caption measured at 60×13 then gives 17+3+60=80 wide and
// max(17, 13+4)=17 high.
TSize TcxCustomCheckBoxViewData::GetEditContentSize(TcxCanvas& Canvas, const Variant&,
                                                    const TcxEditSizeProperties& SizeProperties) {
    const TSize Check = GetCheckSize();
    // The check, its 2-pixel margins and the gap before the caption.
    const int CheckRoom = Check.cx + 2 * 2 + cxCheckTextOffset;
    TSize Result{Check.cx + 2 * 2, Check.cy + 2 * 2};
    if (!Edit) return Result;
    const std::string Caption = Edit->Caption();
    if (Caption.empty()) return Result;
    if (Style) Canvas.SetFont(Style->GetVisibleFont());
    // The caption wraps in the text area the requested width leaves beside the check; a width
    // too narrow for any text still wraps (a word to a row) rather than counting as unbounded.
    const bool Wraps = SizeProperties.MaxLineCount != 1 && SizeProperties.Width >= 0;
    const int TextWidth =
        SizeProperties.Width >= 0 ? std::max(1, SizeProperties.Width - CheckRoom) : 0x7FFF;
    TRect R{0, 0, TextWidth, 0};
    Canvas.TextExtent(Caption, R, tb::cxShowPrefix | (Wraps ? tb::cxWordBreak : tb::cxSingleLine));
    Result.cx += cxCheckTextOffset + (R.Right - R.Left);
    Result.cy = std::max(Result.cy, R.Bottom - R.Top + 2 * 2);
    return Result;
}

} // namespace toolkit::edit
