/*
 * Computes and paints what a text editor shows while its inner edit is not visible.
 * TcxCustomTextEditViewData::Calculate fills a TcxCustomTextEditViewInfo with the draw text (the
 * editor's Text, run through the properties' display conversion), the text rectangle, the
 * alignment flags (CalculateTextFlags may switch them to word-wrapped rows) and the selected range
 * with its colours. The view info lays the text out once into TextOutData behind
 * IsTextOutDataPrepared. Calculate and Assign clear that flag so the next paint lays the text out
 * again, while Offset moves a prepared layout instead of rebuilding it. GetEditContentSize
 * measures the same converted text to size the editor.
 */
#include "toolkit/edit/cx_text_edit_view.h"

#include "toolkit/edit/cx_text_edit.h"
#include "toolkit/edit/cx_text_edit_properties.h"

#include "platform/gdi/text_out.h"

#include <algorithm>
#include <limits>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;

// ---- view info ----

void TcxCustomTextEditViewInfo::Assign(const TcxContainerViewInfo& Source) {
    // The base part is always copied; the text fields only when Source is a text view info, so any
    // other source leaves them as they were.
    TcxCustomEditViewInfo::Assign(Source);
    const auto* S = dynamic_cast<const TcxCustomTextEditViewInfo*>(&Source);
    if (!S) return;
    Inverted = S->Inverted;
    EditingStyle = S->EditingStyle;
    HasPopupWindow = S->HasPopupWindow;
    IsReadOnly = S->IsReadOnly;
    Text = S->Text;
    Selection = S->Selection;
    TextRect = S->TextRect;
    DrawTextFlags = S->DrawTextFlags;
    VertAlignment = S->VertAlignment;
    // The layout record is not copied, so it is rebuilt from the copied text, rectangle and flags
    // on the next paint.
    IsTextOutDataPrepared = false;
}

void TcxCustomTextEditViewInfo::Offset(int DX, int DY) {
    TcxCustomEditViewInfo::Offset(DX, DY);
    pg::OffsetRect(TextRect, DX, DY);
    // A prepared layout is moved along with TextRect so that it stays in step without a new
    // layout; an unprepared one will be built from the moved rectangle.
    if (IsTextOutDataPrepared) cxOffsetTextOutData(TextOutData, DX, DY);
}

namespace {

// The font selected into the canvas's context, for the routines that measure on the context.
void SelectFont(TcxCanvas& Canvas, const pg::TFont* Font) {
    if (Font) Canvas.SetFont(*Font);
    // Require makes the canvas put its font into the handle, which the handle-based measuring and
    // output routines read directly.
    Canvas.Canvas().Require(pg::TCanvas::FontValid);
}

} // namespace

void TcxCustomTextEditViewInfo::InternalPaint(TcxCanvas& Canvas) {
    TcxCustomEditViewInfo::InternalPaint(Canvas);
    // The inner edit paints the text itself while it is shown.
    if (!HasInnerEdit || !Edit) DrawText(Canvas);
}

void TcxCustomTextEditViewInfo::PrepareTextOutData(TcxCanvas& Canvas) {
    // Lays out at most once per calculation; repeated paints reuse the record.
    if (IsTextOutDataPrepared) return;
    SelectFont(Canvas, Font);
    cxPrepareTextOutData(Canvas.Handle(), Text, TextRect, DrawTextFlags, TextOutData);
    IsTextOutDataPrepared = true;
}

void TcxCustomTextEditViewInfo::DrawText(TcxCanvas& Canvas) {
    // Empty text paints nothing and is never laid out.
    if (Text.empty()) return;
    SelectFont(Canvas, Font);
    PrepareTextOutData(Canvas);
    const HDC DC = Canvas.Handle();
    if (!Enabled) {
        // Embossed, as the canvas draws disabled text: a highlight one pixel down and right.
        cxSetTextOutSelection(TextOutData, 0, 0, Selection.TextColor, Selection.BackgroundColor);
        cxOffsetTextOutData(TextOutData, 1, 1);
        Canvas.Font().SetColor(pg::clBtnHighlight);
        Canvas.Canvas().Require(pg::TCanvas::FontValid);
        cxTextOut(DC, TextOutData);
        cxOffsetTextOutData(TextOutData, -1, -1);
    }
    // The selection is set again because the disabled pass above cleared it.
    cxSetTextOutSelection(TextOutData, Selection.Start, Selection.Length, Selection.TextColor,
                          Selection.BackgroundColor);
    Canvas.Font().SetColor(!Enabled ? pg::clBtnShadow : Inverted ? pg::clHighlightText : TextColor);
    // A changed font colour must be realized in the handle again before cxTextOut reads it.
    Canvas.Canvas().Require(pg::TCanvas::FontValid);
    cxTextOut(DC, TextOutData);
}

int TcxCustomTextEditViewInfo::GetTextBaseLine(TcxCanvas& Canvas) const {
    if (Font) Canvas.SetFont(*Font);
    pg::TEXTMETRIC M{};
    pg::GetTextMetrics(Canvas.Handle(), &M);
    // Example for taVCenter (and any other value, which falls through to the last line):
    // TextRect.Top 10, height 20, tmHeight 14, tmAscent 11 gives (20 - 14) / 2 + 10 + 11 + 1 = 25.
    switch (VertAlignment) {
    case taTopJustify:
        return TextRect.Top + M.tmAscent + 1;
    case taBottomJustify:
        return TextRect.Bottom - M.tmDescent + 1;
    case taVCenter:
        break;
    }
    return (TextRect.Height() - M.tmHeight) / 2 + TextRect.Top + M.tmAscent + 1;
}

bool TcxCustomTextEditViewInfo::NeedShowHint(TcxCanvas& Canvas, const TPoint& P) const {
    // Outside the text rectangle or with no text there is no hint and nothing is measured.
    if (!pg::PtInRect(TextRect, P) || Text.empty()) return false;
    SelectFont(Canvas, Font);
    return cxIsTextClipped(Canvas.Handle(), Text, TextRect, DrawTextFlags);
}

bool TcxCustomTextEditViewInfo::NeedShowHint(TcxCanvas& Canvas, const TPoint& P, TRect& ATextRect,
                                             bool& IsMultiLine, std::string& AText) const {
    // The buttons lie beside the text, so a hot button and clipped text never meet at P.
    if (TcxCustomEditViewInfo::NeedShowHint(Canvas, P, ATextRect, IsMultiLine, AText)) return true;
    if (!NeedShowHint(Canvas, P)) return false;
    AText = Text;
    ATextRect = TextRect;
    // Multi-row text is recognised by CalculateTextFlags having dropped cxtfSingleLine.
    IsMultiLine = !(DrawTextFlags & cxtfSingleLine);
    return true;
}

// ---- view data ----

TcxCustomTextEditViewData::TcxCustomTextEditViewData(TcxCustomEditProperties& AProperties,
                                                     TcxCustomEditStyle& AStyle, bool AIsInplace)
    : TcxCustomEditViewData(AProperties, AStyle, AIsInplace) {
    // Taken once at construction; EditValueToDrawValue chooses its path by it.
    IsDisplayFormatDefinedByProvider = AProperties.IsDisplayFormatDefined();
    ContentColor = AStyle.GetColor();
}

TcxCustomTextEditProperties& TcxCustomTextEditViewData::TextProperties() const {
    // The cast is unchecked: this view data must be built over TcxCustomTextEditProperties.
    return static_cast<TcxCustomTextEditProperties&>(Properties);
}

unsigned TcxCustomTextEditViewData::GetDrawTextFlags() const {
    // Left and top add nothing because their values are 0. Example: right and vertically centred
    // give 0xC0200 | 0x2 | 0x10 = 0xC0212.
    unsigned Flags = cxtfConstant;
    switch (Properties.Alignment().Horz()) {
    case pf::taRightJustify:
        Flags |= cxtfRight;
        break;
    case pf::taCenter:
        Flags |= cxtfHCenter;
        break;
    default:
        break;
    }
    switch (Properties.Alignment().Vert()) {
    case taBottomJustify:
        Flags |= cxtfBottom;
        break;
    case taVCenter:
        Flags |= cxtfVCenter;
        break;
    default:
        break;
    }
    if (GetTextFlags() & cxvtfEndEllipsis) Flags |= cxtfEndEllipsis;
    return Flags;
}

void TcxCustomTextEditViewData::CalculateTextFlags(TcxCanvas& Canvas,
                                                   TcxCustomTextEditViewInfo& V) {
    // Each calculation starts again from the single-line flags, so a text that became shorter goes
    // back to one row.
    V.DrawTextFlags = GetDrawTextFlags();
    // Rows are tried only when the properties allow them, their supported operations include bit
    // 2, the owner asks for rows, a style exists and there is text.
    if (TextProperties().IsTextRowLayoutDisabled() || !(Properties.GetSupportedOperations() & 2) ||
        !(GetTextFlags() & cxvtfTextRows) || !Style || V.Text.empty())
        return;
    SelectFont(Canvas, &Style->GetVisibleFont());
    const unsigned Flags =
        (V.DrawTextFlags & ~cxtfSingleLine) | cxtfWordBreak | cxtfEditControl | cxtfCalcRowCount;
    toolkit::base::TcxTextParams Params;
    toolkit::base::cxCalcCanvasTextParams(Canvas, Flags, Params, 1.0);
    const TRect& Offsets = EditContentParams.Offsets;
    const int OffsetsWidth = GetEditContentOffsetsSize().cx;
    const int Width = V.TextRect.Width() + Offsets.Left + Offsets.Right - OffsetsWidth -
                      InplaceContentMargins.Left - InplaceContentMargins.Right +
                      ((V.DrawTextFlags & cxtfRight) ? 1 : 0);
    // At least 1, so the division below can't be by zero.
    const int RowHeight = std::max(1, Params.RowHeight);
    // Enough rows to fill the rectangle plus one, so counting stops early yet still shows
    // overflow. Example: height 40 and row height 16 give (40 + 15) / 16 + 1 = 4.
    const int MaxRows = (V.TextRect.Height() + RowHeight - 1) / RowHeight + 1;
    toolkit::base::TcxTextRows Rows;
    int RowCount = 0;
    // The layout height is huge so that no row is cut off by height; MaxRows alone limits the
    // count.
    toolkit::base::cxMakeTextRowsForCanvas(Canvas, V.Text,
                                           {0, 0, Width, std::numeric_limits<int>::max() / 4},
                                           Params, Rows, RowCount, MaxRows);
    // Zero or one row keeps the single-line flags set above.
    if (RowCount <= 1) return;
    V.DrawTextFlags = (V.DrawTextFlags & ~cxtfSingleLine) | cxtfWordBreak | cxtfEditControl;
    // Example: 3 rows of 16 pixels = 48 > 40, so vertical centring and bottom alignment are
    // dropped and the rows start at the top.
    if (RowCount * RowHeight > V.TextRect.Height()) V.DrawTextFlags &= ~(cxtfVCenter | cxtfBottom);
}

void TcxCustomTextEditViewData::CalculateSelectionColors(TColor& TextColor,
                                                         TColor& BackgroundColor) const {
    const bool HasText = SelTextColor != cxEditColorNotSet;
    const bool HasBack = SelBackgroundColor != cxEditColorNotSet;
    // ColorToRGB resolves system colours first; the XOR flips each channel, so 0x00FF00 becomes
    // 0xFF00FF.
    auto Inverse = [](TColor C) { return static_cast<TColor>(pg::ColorToRGB(C) ^ 0xFFFFFFu); };
    if (HasBack) {
        BackgroundColor = SelBackgroundColor;
        TextColor = HasText ? SelTextColor : Inverse(SelBackgroundColor);
    } else if (HasText) {
        TextColor = SelTextColor;
        BackgroundColor = Inverse(SelTextColor);
    } else if (ContentColor == pg::clHighlight) {
        BackgroundColor = 0;
        TextColor = 0xFFFFFF;
    } else {
        BackgroundColor = pg::clHighlight;
        TextColor = pg::clHighlightText;
    }
}

void TcxCustomTextEditViewData::Calculate(TcxCanvas& Canvas, const TRect& B, const TPoint& P,
                                          TcxMouseButton Button, pf::TShiftState Shift,
                                          TcxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
    TcxCustomEditViewData::Calculate(Canvas, B, P, Button, Shift, AViewInfo, IsMouseEvent);
    auto& V = static_cast<TcxCustomTextEditViewInfo&>(AViewInfo);
    // Reset on every calculation; this code never sets it to true.
    V.Inverted = false;
    V.EditingStyle = TextProperties().GetEditingStyle();
    V.IsReadOnly = Properties.ReadOnly();
    V.TextRect = V.ClientRect;
    // The view's font is put on the canvas before CalculateTextFlags measures the text.
    if (V.Font) Canvas.SetFont(*V.Font);
    V.VertAlignment = Properties.Alignment().Vert();
    // Without an editor the owner has given the draw text before the calculation.
    if (auto* TextEdit = dynamic_cast<TcxCustomTextEdit*>(Edit)) {
        // The text goes through the display value path, so password echo and character case apply.
        DisplayValueToDrawValue(Variant::String(TextEdit->Text()), V);
        V.HasPopupWindow = false;
    }
    CalculateTextFlags(Canvas, V);
    // Any new calculation makes the previous layout stale.
    V.IsTextOutDataPrepared = false;
    V.Selection.Start = SelStart;
    V.Selection.Length = SelLength;
    // With nothing selected, the selection colours keep whatever values they had.
    if (SelLength != 0)
        CalculateSelectionColors(V.Selection.TextColor, V.Selection.BackgroundColor);
}

bool TcxCustomTextEditViewData::DisplayValueToDisplayText(const Variant& Value, std::string& Text) {
    // Null and empty both give an empty text; the properties then apply password characters or
    // character case.
    Text = Value.IsNull() || Value.IsEmpty() ? std::string() : Value.AsString();
    TextProperties().DisplayValueToDisplayText(Text);
    return true;
}

void TcxCustomTextEditViewData::DisplayValueToDrawValue(const Variant& DisplayValue,
                                                        TcxCustomTextEditViewInfo& V) {
    std::string Text;
    DisplayValueToDrawValue(DisplayValue, Text);
    V.Text = Text;
}

void TcxCustomTextEditViewData::EditValueToDrawValue(const Variant& EditValue,
                                                     TcxCustomTextEditViewInfo& V) {
    // When the provider defines the display format, the edit value's own string is the display
    // value and the properties prepare nothing.
    if (IsDisplayFormatDefinedByProvider) {
        DisplayValueToDrawValue(Variant::String(EditValue.IsNull() || EditValue.IsEmpty()
                                                    ? std::string()
                                                    : EditValue.AsString()),
                                V);
        return;
    }
    // Otherwise the properties prepare the text for the current focus, for example with a
    // different format while focused.
    DisplayValueToDrawValue(TextProperties().PrepareValueText(EditValue, InternalFocused()), V);
}

TSize TcxCustomTextEditViewData::GetEditContentSize(TcxCanvas& Canvas, const Variant& Value,
                                                    const TcxEditSizeProperties& SizeProperties) {
    if (Style) SelectFont(Canvas, &Style->GetVisibleFont());
    std::string Text = Value.IsNull() || Value.IsEmpty() ? std::string() : Value.AsString();
    TextProperties().DisplayValueToDisplayText(Text);
    const HDC DC = Canvas.Handle();
    // "Zg" spans both ascenders and descenders, which gives the height of one text row.
    const int TextHeight = Canvas.TextHeight("Zg");
    const unsigned Flags = GetDrawTextFlags();
    const TcxTextEditingStyle EditingStyle = TextProperties().GetEditingStyle();
    // A fixed list drawn without themes counts one pixel more.
    const int FixedListPixel =
        !IsInplace && (EditingStyle == tesFixedList || EditingStyle == tesNoEdit) && !IsNativeStyle
            ? 1
            : 0;
    // With cxvtfAllowZeroHeight, empty text may measure 0 high, and then the content offsets below
    // are not added either.
    const bool ZeroHeight = GetTextFlags() & cxvtfAllowZeroHeight;
    const bool AsksForRows =
        (GetTextFlags() & cxvtfTextRows) && (Properties.GetSupportedOperations() & 2);
    TSize Size;
    // A negative width asks for the natural size. Multi-row text is measured as its widest row
    // with a wrap width of 0, and MaxLineCount rows high (at least 1).
    if (SizeProperties.Width < 0) {
        if (!(Flags & cxtfSingleLine) || AsksForRows) {
            Size.cx = cxMeasureTextRows(DC, Text, 0, Flags).Width;
            Size.cy = TextHeight * std::max(1, SizeProperties.MaxLineCount);
        } else {
            Size.cx = Text.empty() ? 0 : Canvas.TextWidth(Text);
            Size.cy = TextHeight;
        }
        Size.cx += FixedListPixel;
        // Only a stand-alone editor adds the horizontal content offsets to its natural width.
        if (!IsInplace) Size.cx += GetEditContentOffsetsSize().cx;
    } else if (SizeProperties.MaxLineCount >= 1) {
        Size = {SizeProperties.Width, TextHeight * SizeProperties.MaxLineCount};
    } else {
        // Example: in place, Width 100 gives 98 usable pixels; a text that wraps to 3 rows at
        // TextHeight 16 is 48 high before the offsets are added.
        const int Usable = SizeProperties.Width - (IsInplace ? 2 : 0) - FixedListPixel;
        if (Usable < 1)
            Size = {0, Text.empty() && ZeroHeight ? 0 : TextHeight};
        else if (Text.empty())
            Size = {SizeProperties.Width, ZeroHeight ? 0 : TextHeight};
        else
            Size = {SizeProperties.Width,
                    cxMeasureTextRows(DC, Text, Usable, Flags).RowCount * TextHeight};
    }
    // The text sits inside the content offsets: an editor one text row high is that row and the
    // offsets above and below it (in place the wrapping width above already left them out).
    if (Size.cy > 0) Size.cy += GetEditContentOffsetsSize().cy;
    // Themed, the editor's frame takes one pixel of the content's height.
    if (!IsInplace && IsNativeStyle) ++Size.cy;
    return Size;
}

} // namespace toolkit::edit
