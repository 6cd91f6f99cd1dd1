/*
 * Wraps GDI pens, brushes and fonts as objects that build their handles lazily and report edits
 * through OnChange, plus a canvas that draws with them on a device context. Each setter that
 * alters what a handle is built from drops the cached handle and fires Changed, so the next Handle
 * call rebuilds it. The canvas hooks each tool's OnChange to clear one validity bit in state_.
 * Every drawing method calls Require, which reselects only the tools whose bits are clear, and
 * most wrap the GDI call in Changing and Changed. Deselect puts stock objects back into the
 * context before it is replaced or the canvas is destroyed.
 */
#include "platform/gdi/canvas.h"

#include "platform/gdi/drawing.h"
#include "platform/gdi/text_out.h"

#include <cmath>

namespace platform::gdi {

namespace {

int PenModeToRop2(TPenMode mode) {
    // Indexed by the enum value, so the entries must stay in the same order as TPenMode's
    // enumerators, and mode must lie within the table's 16 entries.
    static constexpr int table[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                    R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                    R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                    R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
    return table[static_cast<int>(mode)];
}

int MulDivRound(int a, int b, int c) {
    // The product is taken in double so a*b cannot overflow int, and lround rounds to nearest with
    // halves away from zero.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

} // namespace

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

void TPen::SetColor(TColor value) {
    if (value == color_) return;
    color_ = value;
    handle_.Reset();
    Changed();
}
void TPen::SetWidth(int value) {
    if (value == width_) return;
    width_ = value;
    handle_.Reset();
    Changed();
}
void TPen::SetStyle(TPenStyle value) {
    if (value == style_) return;
    style_ = value;
    handle_.Reset();
    Changed();
}
void TPen::SetMode(TPenMode value) {
    if (value == mode_) return;
    // The handle is kept because the mode is not part of the GDI pen; Require applies it
    // separately with SetROP2.
    mode_ = value;
    Changed();
}
HPEN TPen::Handle() {
    if (!handle_) handle_.Reset(CreatePen(static_cast<UINT>(style_), width_, ColorToRGB(color_)));
    return handle_.Get();
}
void TPen::Assign(const TPen& source) {
    color_ = source.color_;
    width_ = source.width_;
    style_ = source.style_;
    mode_ = source.mode_;
    handle_.Reset();
    Changed();
}

void TBrush::SetColor(TColor value) {
    if (value == color_) return;
    color_ = value;
    // A colour makes a clear brush solid again, as the class library does.
    if (style_ == TBrushStyle::bsClear) style_ = TBrushStyle::bsSolid;
    handle_.Reset();
    Changed();
}
void TBrush::SetStyle(TBrushStyle value) {
    if (value == style_) return;
    style_ = value;
    handle_.Reset();
    Changed();
}
void TBrush::SetBitmap(HBITMAP value) {
    if (value == bitmap_) return;
    bitmap_ = value;
    handle_.Reset();
    Changed();
}
HBRUSH TBrush::Handle() {
    if (!handle_) {
        // A pattern bitmap wins over every style; the colour is ignored for it.
        if (bitmap_ != NullObject)
            handle_.Reset(CreatePatternBrush(bitmap_));
        else if (style_ == TBrushStyle::bsSolid)
            handle_.Reset(CreateSolidBrush(ColorToRGB(color_)));
        else if (style_ == TBrushStyle::bsClear)
            handle_.Reset(CreateBrushIndirect({BS_NULL, 0, 0}));
        else
            handle_.Reset(CreateHatchBrush(static_cast<int>(style_) - 2, ColorToRGB(color_)));
    }
    return handle_.Get();
}
void TBrush::Assign(const TBrush& source) {
    color_ = source.color_;
    style_ = source.style_;
    bitmap_ = source.bitmap_;
    handle_.Reset();
    Changed();
}

TFont::TFont() = default;

void TFont::SetName(const std::string& value) {
    if (value == name_) return;
    name_ = value;
    handle_.Reset();
    Changed();
}
void TFont::SetHeight(int value) {
    if (value == height_) return;
    height_ = value;
    handle_.Reset();
    Changed();
}
int TFont::Size() const {
    // Height is stored as a negative LOGFONT character height, so for a height of -16 at 96 pixels
    // per inch the size is -round(-16*72/96) = 12 points.
    return -MulDivRound(height_, 72, pixelsPerInch_);
}
void TFont::SetSize(int value) {
    // The reverse of Size: 12 points at 96 pixels per inch gives a height of -16.
    SetHeight(-MulDivRound(value, pixelsPerInch_, 72));
}
void TFont::SetStyle(TFontStyles value) {
    if (value == style_) return;
    style_ = value;
    handle_.Reset();
    Changed();
}
void TFont::SetColor(TColor value) {
    if (value == color_) return;
    color_ = value;
    // The colour is not part of the HFONT, so the handle stays; Require applies it with
    // SetTextColor.
    Changed();
}
void TFont::SetCharset(std::uint8_t value) {
    if (value == charset_) return;
    charset_ = value;
    handle_.Reset();
    Changed();
}
void TFont::SetPitch(TFontPitch value) {
    if (value == pitch_) return;
    pitch_ = value;
    handle_.Reset();
    Changed();
}
HFONT TFont::Handle() {
    if (!handle_) {
        LOGFONT lf;
        lf.lfHeight = height_;
        // Only bold or normal weight is produced; intermediate weights cannot be expressed through
        // style_.
        lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (style_ & fsItalic) ? 1 : 0;
        lf.lfUnderline = (style_ & fsUnderline) ? 1 : 0;
        lf.lfStrikeOut = (style_ & fsStrikeOut) ? 1 : 0;
        lf.lfCharSet = charset_;
        // DEFAULT_PITCH 0, FIXED_PITCH 1, VARIABLE_PITCH 2.
        lf.lfPitchAndFamily = pitch_ == TFontPitch::fpFixed      ? 1
                              : pitch_ == TFontPitch::fpVariable ? 2
                                                                 : 0;
        lf.lfEscapement = escapement_;
        lf.lfOrientation = orientation_;
        lf.lfOutPrecision = outPrecision_;
        SetFaceName(lf, name_);
        handle_.Reset(CreateFontIndirect(lf));
    }
    return handle_.Get();
}
void TFont::SetHandle(HFONT value) {
    LOGFONT lf;
    // A null handle, or one GetObject cannot read as a full LOGFONT, is stored as is and the
    // cached properties are left as they were.
    if (value == HFONT{} || GetObject(value, sizeof lf, &lf) != static_cast<int>(sizeof lf)) {
        handle_.Reset(value);
        Changed();
        return;
    }
    name_ = lf.lfFaceName;
    height_ = lf.lfHeight;
    // Any weight of FW_BOLD or more reads back as bold, so a round trip through Handle keeps the
    // style bits.
    style_ = (lf.lfWeight >= FW_BOLD ? fsBold : 0) | (lf.lfItalic ? fsItalic : 0) |
             (lf.lfUnderline ? fsUnderline : 0) | (lf.lfStrikeOut ? fsStrikeOut : 0);
    charset_ = lf.lfCharSet;
    // Only the low two bits of lfPitchAndFamily hold the pitch; the family bits are dropped.
    pitch_ = (lf.lfPitchAndFamily & 3) == 1   ? TFontPitch::fpFixed
             : (lf.lfPitchAndFamily & 3) == 2 ? TFontPitch::fpVariable
                                              : TFontPitch::fpDefault;
    escapement_ = lf.lfEscapement;
    orientation_ = lf.lfOrientation;
    outPrecision_ = lf.lfOutPrecision;
    handle_.Reset(value);
    Changed();
}
void TFont::Assign(const TFont& source) {
    name_ = source.name_;
    height_ = source.height_;
    style_ = source.style_;
    color_ = source.color_;
    charset_ = source.charset_;
    pitch_ = source.pitch_;
    pixelsPerInch_ = source.pixelsPerInch_;
    escapement_ = source.escapement_;
    orientation_ = source.orientation_;
    outPrecision_ = source.outPrecision_;
    // Unlike the setters, Assign does not compare values first, so Changed fires even when nothing
    // differs.
    handle_.Reset();
    Changed();
}

TCanvas::TCanvas() {
    // These hooks tie each tool to the canvas: any change to pen, brush or font marks it for
    // reselection on the next draw.
    pen_.OnChange = [this](core::TObject*) { state_ &= ~PenValid; };
    brush_.OnChange = [this](core::TObject*) { state_ &= ~BrushValid; };
    font_.OnChange = [this](core::TObject*) { state_ &= ~FontValid; };
}

TCanvas::~TCanvas() {
    Deselect();
}

HDC TCanvas::Handle() {
    // If CreateHandle leaves no context, NullDC is returned and Require turns into a no-op.
    if (dc_ == NullDC) CreateHandle();
    return dc_;
}

void TCanvas::SetHandle(HDC dc) {
    if (dc == dc_) return;
    // The old context gets stock objects back before it is dropped, and state_ is cleared so every
    // tool is selected into the new one.
    Deselect();
    dc_ = dc;
}

void TCanvas::Deselect() {
    // Stock objects are selected only when some tool was selected; state_ is zeroed even without a
    // context.
    if (dc_ != NullDC && state_) {
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        SelectObject(dc_, GetStockObject(HOLLOW_BRUSH));
        SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    }
    state_ = 0;
}

void TCanvas::Refresh() {
    // Forces every tool to be selected again on the next drawing call.
    Deselect();
}

void TCanvas::Require(unsigned wanted) {
    HDC dc = Handle();
    if (dc == NullDC) return;
    // Only tools that are wanted and not already valid are selected; Require(0) just makes sure a
    // context exists.
    unsigned missing = wanted & ~state_;
    if (missing & PenValid) {
        SelectObject(dc, pen_.Handle());
        SetROP2(dc, PenModeToRop2(pen_.Mode()));
    }
    if (missing & BrushValid) {
        SelectObject(dc, brush_.Handle());
        // Background colour and mode come from the brush, so text and hatch gaps are drawn opaque
        // in the brush colour unless the brush is clear.
        SetBkColor(dc, ColorToRGB(brush_.Color()));
        SetBkMode(dc, brush_.Style() == TBrushStyle::bsClear ? TRANSPARENT : OPAQUE);
    }
    if (missing & FontValid) {
        SelectObject(dc, font_.Handle());
        SetTextColor(dc, ColorToRGB(font_.Color()));
    }
    state_ |= missing;
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

TPoint TCanvas::PenPos() {
    TPoint p;
    GetCurrentPositionEx(Handle(), &p);
    return p;
}

TRect TCanvas::ClipRect() {
    TRect r;
    GetClipBox(Handle(), &r);
    return r;
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Changing();
    Require(PenValid | BrushValid);
    gdi::Arc(dc_, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
}

void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Changing();
    Require(PenValid | BrushValid);
    gdi::Chord(dc_, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Changing();
    Require(PenValid | BrushValid);
    gdi::Pie(dc_, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
    Changing();
    Require(BrushValid | FontValid);
    // The source canvas must also have a context and valid tools before StretchBlt reads from its
    // dc_.
    source.Require(BrushValid | FontValid);
    StretchBlt(dc_, dest.Left, dest.Top, dest.Width(), dest.Height(), source.dc_, sourceRect.Left,
               sourceRect.Top, sourceRect.Width(), sourceRect.Height(), copyMode_);
    Changed();
}

void TCanvas::BrushCopy(const TRect& dest, TCanvas& source, const TRect& sourceRect, TColor color) {
    const int width = dest.Width(), height = dest.Height();
    const int sourceWidth = sourceRect.Width(), sourceHeight = sourceRect.Height();
    // An empty destination or source rectangle returns before Changing, so no events fire.
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    Changing();
    Require(BrushValid);
    source.Require(0);
    // The brush fills the whole destination first; pixels skipped below leave that fill showing.
    if (brush_.Style() != TBrushStyle::bsClear) gdi::FillRect(dc_, &dest, brush_.Handle());
    const COLORREF key = ColorToRGB(color);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Nearest-pixel scaling by integer division: a 4-pixel-wide destination over a 2-pixel
            // source reads source columns 0, 0, 1, 1.
            const COLORREF pixel = GetPixel(source.dc_, sourceRect.Left + x * sourceWidth / width,
                                            sourceRect.Top + y * sourceHeight / height);
            // Pixels matching the key colour are left out, as are CLR_INVALID reads from outside
            // the source clip region.
            if (pixel != key && pixel != CLR_INVALID)
                gdi::SetPixel(dc_, dest.Left + x, dest.Top + y, pixel);
        }
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& r) {
    Changing();
    Require(BrushValid);
    gdi::DrawFocusRect(dc_, &r);
    Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Changing();
    Require(PenValid | BrushValid);
    gdi::Ellipse(dc_, x1, y1, x2, y2);
    Changed();
}

void TCanvas::FillRect(const TRect& r) {
    Changing();
    Require(BrushValid);
    gdi::FillRect(dc_, &r, brush_.Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& r) {
    Changing();
    Require(BrushValid);
    gdi::FrameRect(dc_, &r, brush_.Handle());
    Changed();
}

void TCanvas::LineTo(int x, int y) {
    Changing();
    Require(PenValid | BrushValid);
    gdi::LineTo(dc_, x, y);
    Changed();
}

void TCanvas::MoveTo(int x, int y) {
    // Moving the current position draws nothing, so no Changing or Changed events are raised.
    Require(0);
    MoveToEx(dc_, x, y, nullptr);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    Changing();
    Require(PenValid | BrushValid);
    gdi::Polygon(dc_, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    Changing();
    Require(PenValid | BrushValid);
    gdi::Polyline(dc_, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Changing();
    Require(PenValid | BrushValid);
    gdi::Rectangle(dc_, x1, y1, x2, y2);
    Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    Changing();
    Require(PenValid | BrushValid);
    gdi::RoundRect(dc_, x1, y1, x2, y2, x3, y3);
    Changed();
}

TColor TCanvas::Pixel(int x, int y) {
    Require(0);
    // GetPixel's COLORREF is cast straight to TColor, so a point outside the clip region yields
    // CLR_INVALID.
    return static_cast<TColor>(GetPixel(dc_, x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    Changing();
    Require(PenValid);
    gdi::SetPixel(dc_, x, y, ColorToRGB(color));
    Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    Changing();
    Require(FontValid | BrushValid);
    gdi::TextOut(dc_, x, y, text.data(), static_cast<int>(text.size()));
    // The current position is moved past the text so a following LineTo starts where the text
    // ends.
    MoveToEx(dc_, x + TextWidth(text), y, nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    Changing();
    Require(FontValid | BrushValid);
    UINT options = ETO_CLIPPED;
    // With a non-clear brush the whole rectangle is filled with the background colour set from the
    // brush, not only the text cells.
    if (brush_.Style() != TBrushStyle::bsClear) options |= ETO_OPAQUE;
    ExtTextOut(dc_, x, y, options, &r, text.data(), static_cast<int>(text.size()), nullptr);
    Changed();
}

TSize TCanvas::TextExtent(const std::string& text) {
    // Only the font affects the measured extent, so pen and brush are left as they are and no
    // change events fire.
    Require(FontValid);
    TSize size;
    GetTextExtentPoint32(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

} // namespace platform::gdi
