// The one-line edit on the platform's EDIT class and the multi-line memo.

#include "platform/forms/std_ctrls.h"

#include "platform/core/message_loop.h"
#include "platform/core/text.h"
#include "platform/forms/canvas_text.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/forms.h"
#include "platform/forms/std_ctrls_parts.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/frame_controls.h"
#include "platform/gdi/text_out.h"
#include "platform/win/edit_class.h"
#include "platform/win/input_state.h"
#include "platform/win/list_box_class.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cctype>

namespace platform::forms {

using namespace win;
using namespace std_ctrls_parts;

// ---- TEdit ----

namespace {

DWORD CharCaseStyle(TEditCharCase value) {
    return value == ecUpperCase ? ES_UPPERCASE : value == ecLowerCase ? ES_LOWERCASE : 0;
}

std::string InCase(const std::string& text, TEditCharCase charCase) {
    if (charCase == ecUpperCase) return core::AnsiUpperCase(text);
    if (charCase == ecLowerCase) return core::AnsiLowerCase(text);
    return text;
}

} // namespace

TEdit::TEdit(TComponent* owner) : TCustomControl(owner) {
    width_ = 121;
    height_ = 21;
    color_ = gdi::clWindow;
    TabStop = true;
    focusOnClick_ = true;
    controlStyle_ = csCaptureMouse | csClickEvents | csDoubleClicks | csSetCaption;
    cursor_ = crIBeam;
}

void TEdit::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    CreateSubClass(params, EditClassName);
    params.className = "TEdit";
    params.style |= ES_AUTOHSCROLL | CharCaseStyle(charCase_);
    if (readOnly_) params.style |= ES_READONLY;
    if (!hideSelection_) params.style |= ES_NOHIDESEL;
    if (oemConvert_) params.style |= ES_OEMCONVERT;
}

void TEdit::CreateWnd() {
    TCustomControl::CreateWnd();
    Send(handle_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_));
    Send(handle_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(passwordChar_));
    Send(handle_, EM_SETMODIFY, modified_ ? 1 : 0);
    UpdateFormat();
    SetSel(selStart_, selLength_);
}

// The class measures and scrolls the line in the rectangle the library paints it in.
void TEdit::UpdateFormat() {
    if (!HandleAllocated()) return;
    Send(handle_, WM_SETFONT, static_cast<WPARAM>(font_.Handle()), 0);
    TRect e = EditRect();
    e.Right = std::max(e.Left, e.Right);
    Send(handle_, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&e));
}

int TEdit::MaxLength() const {
    if (!HandleAllocated()) return maxLength_;
    const auto limit = static_cast<int>(Send(handle_, EM_GETLIMITTEXT));
    return limit >= EditMaximumLimit ? 0 : limit;
}

void TEdit::SetMaxLength(int value) {
    maxLength_ = std::max(0, value);
    if (HandleAllocated()) Send(handle_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_));
}

bool TEdit::ReadOnly() const {
    if (!HandleAllocated()) return readOnly_;
    return (static_cast<DWORD>(GetWindowLong(handle_, GWL_STYLE)) & ES_READONLY) != 0;
}

void TEdit::SetReadOnly(bool value) {
    readOnly_ = value;
    if (HandleAllocated()) Send(handle_, EM_SETREADONLY, value ? 1 : 0);
}

char TEdit::PasswordChar() const {
    if (!HandleAllocated()) return passwordChar_;
    return static_cast<char>(Send(handle_, EM_GETPASSWORDCHAR));
}

void TEdit::SetPasswordChar(char value) {
    passwordChar_ = value;
    if (HandleAllocated()) Send(handle_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(value));
    Invalidate();
}

void TEdit::SetCharCase(TEditCharCase value) {
    charCase_ = value;
    if (!HandleAllocated()) return;
    const auto style = static_cast<DWORD>(GetWindowLong(handle_, GWL_STYLE));
    SetWindowLong(handle_, GWL_STYLE,
                  static_cast<std::intptr_t>((style & ~(ES_UPPERCASE | ES_LOWERCASE)) |
                                             CharCaseStyle(value)));
}

void TEdit::SetStyleBit(DWORD bit, bool on) {
    if (!HandleAllocated()) return;
    const auto style = static_cast<DWORD>(GetWindowLong(handle_, GWL_STYLE));
    SetWindowLong(handle_, GWL_STYLE, static_cast<std::intptr_t>(on ? style | bit : style & ~bit));
}

void TEdit::SetHideSelection(bool value) {
    if (value == hideSelection_) return;
    hideSelection_ = value;
    SetStyleBit(ES_NOHIDESEL, !value);
    Invalidate();
}

void TEdit::SetOEMConvert(bool value) {
    oemConvert_ = value;
    SetStyleBit(ES_OEMCONVERT, value);
}

bool TEdit::Modified() const {
    if (!HandleAllocated()) return modified_;
    return Send(handle_, EM_GETMODIFY) != 0;
}

void TEdit::SetModified(bool value) {
    modified_ = value;
    if (HandleAllocated()) Send(handle_, EM_SETMODIFY, value ? 1 : 0);
}

int TEdit::SelStart() const {
    if (!HandleAllocated()) return selStart_;
    DWORD from = 0;
    Send(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), 0);
    return static_cast<int>(from);
}

int TEdit::SelLength() const {
    if (!HandleAllocated()) return selLength_;
    DWORD from = 0, to = 0;
    Send(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return static_cast<int>(to - from);
}

void TEdit::SetSel(int start, int count) {
    const int length = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, length);
    selLength_ = std::clamp(count, 0, length - selStart_);
    if (HandleAllocated())
        Send(handle_, EM_SETSEL, static_cast<WPARAM>(selStart_),
             static_cast<LPARAM>(selStart_ + selLength_));
    Invalidate();
}

void TEdit::SetSelStart(int value) {
    SetSel(value, 0);
}

void TEdit::SetSelLength(int value) {
    SetSel(SelStart(), value);
}

std::string TEdit::SelText() const {
    const int start = std::min(SelStart(), static_cast<int>(text_.size()));
    return text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(SelLength()));
}

void TEdit::SelectAll() {
    SetSel(0, static_cast<int>(text_.size()));
}

void TEdit::SetText(const std::string& value) {
    if (value == text_) return;
    if (!HandleAllocated()) {
        TCustomControl::SetText(value);
        return;
    }
    const int start = SelStart();
    const int count = SelLength();
    const bool modified = Modified();
    // The class's EN_CHANGE tells the change (CN_COMMAND); its handler may free the edit.
    const auto life = LifeToken();
    TCustomControl::SetText(value);
    if (life.expired() || !HandleAllocated()) return;
    SetModified(modified);
    SetSel(start, count);
}

void TEdit::Change() {
    if (OnChange) OnChange(this);
}

bool TEdit::InText(TPoint) const {
    return true;
}

void TEdit::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        if (HIWORD(static_cast<std::uintptr_t>(message.WParam)) == EN_CHANGE) {
            text_ = GetWindowText(handle_);
            Invalidate();
            Change();
        }
        return;
    case CM_TEXTCHANGED:
        selStart_ = std::min(selStart_, static_cast<int>(text_.size()));
        selLength_ = std::min(selLength_, static_cast<int>(text_.size()) - selStart_);
        Invalidate();
        // With a window the class has told the change already.
        if (!HandleAllocated()) Change();
        return;
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(message);
        UpdateFormat();
        return;
    case WM_SIZE:
        DefaultHandler(message);
        UpdateFormat();
        return;
    case WM_PASTE:
        PasteText();
        return;
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_SETCURSOR:
    case WM_TIMER:
        // The library paints; the class's blinking caret is drawn steady.
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    case WM_GETDLGCODE:
        message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS;
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const bool inText = InText(LParamToPoint(message.LParam));
        // The mouse handlers may free the edit.
        const auto life = LifeToken();
        TCustomControl::Dispatch(message);
        // Focus arrived (and AutoSelect selected all) before; the press places the caret.
        if (inText && !life.expired() && HandleAllocated()) DefaultHandler(message);
        return;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        const auto life = LifeToken();
        TCustomControl::Dispatch(message);
        if (!life.expired() && HandleAllocated()) DefaultHandler(message);
        return;
    }
    default:
        break;
    }
    TCustomControl::Dispatch(message);
}

void TEdit::DoEnter() {
    if (AutoSelect) SelectAll();
    TCustomControl::DoEnter();
}

TRect TEdit::EditRect() const {
    TRect r = ClientRect();
    if (BorderStyle == bsSingleBorder) gdi::InflateRect(r, -2, -2);
    return {r.Left + 1, r.Top, r.Right - 1, r.Bottom};
}

std::string TEdit::DisplayText() const {
    if (const char c = PasswordChar()) return std::string(text_.size(), c);
    return text_;
}

void TEdit::Paint() {
    UpdateFormat();
    TRect r = ClientRect();
    if (BorderStyle == bsSingleBorder) r = SunkenEdge(canvas_, r);
    Fill(canvas_, r, EnabledWithParents() ? color_ : gdi::clBtnFace);
    TRect e = EditRect();
    const std::string shown = DisplayText();
    const int lineHeight = MeasureText(font_, "0").cy;
    const int top = e.Top + std::max(0, (e.Height() - lineHeight) / 2);
    const auto widthTo = [&](int chars) {
        return TextWidthIn(font_, shown.substr(0, static_cast<std::size_t>(chars)));
    };
    // The class scrolls the line to keep the caret in view; its first character tells how far.
    const auto origin = Send(handle_, EM_POSFROMCHAR, 0);
    const int x = origin == -1
                      ? e.Left
                      : static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(origin)));
    const int selStart = SelStart();
    const int selLength = SelLength();
    const int saved = gdi::SaveDC(canvas_.Handle());
    gdi::IntersectClipRect(canvas_.Handle(), e.Left, e.Top, e.Right, e.Bottom);
    DrawTransparentText(canvas_, shown,
                        {x, top, x + widthTo(static_cast<int>(shown.size())) + 1, top + lineHeight},
                        gdi::DT_SINGLELINE | gdi::DT_NOPREFIX, TextColor(*this));
    // Without HideSelection the selection stays in view while another control has the focus.
    if (Focused() || (!hideSelection_ && selLength > 0)) {
        const int x0 = x + widthTo(selStart);
        if (selLength > 0) {
            const int x1 = x + widthTo(selStart + selLength);
            TRect sel{x0, top, x1, top + lineHeight};
            Fill(canvas_, sel, gdi::clHighlight);
            DrawTransparentText(canvas_,
                                shown.substr(static_cast<std::size_t>(selStart),
                                             static_cast<std::size_t>(selLength)),
                                sel, gdi::DT_SINGLELINE | gdi::DT_NOPREFIX, gdi::clHighlightText);
        } else {
            Fill(canvas_, {x0, top, x0 + 1, top + lineHeight}, gdi::clWindowText);
        }
    }
    gdi::RestoreDC(canvas_.Handle(), saved);
    canvas_.Refresh();
}

bool TEdit::AcceptInput(const std::string& text) const {
    return !ReadOnly() && !text.empty();
}

void TEdit::KeyPress(char& key) {
    const auto life = LifeToken();
    TCustomControl::KeyPress(key);
    if (life.expired()) return;
    const unsigned char c = static_cast<unsigned char>(key);
    // Control characters are the class's editing keys; what is typed the control may refuse.
    if (c >= 32 && c != 127 && !AcceptInput(std::string(1, key))) key = 0;
}

// Pasted lines are joined into the one line.
void TEdit::PasteText() {
    if (ReadOnly()) return;
    std::string pasted = Clipboard().AsText();
    std::erase_if(pasted, [](char ch) { return ch == '\r' || ch == '\n'; });
    if (!AcceptInput(pasted)) return;
    Send(handle_, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(InCase(pasted, charCase_).c_str()));
}

// ---- TMemo ----

TMemo::TMemo(TComponent* owner)
    : TCustomControl(owner),
      hold_({.Bar = [this](bool vertical) { return Bar(vertical); },
             .FromScreen = [this](TPoint screen) { return ScreenToClient(screen); },
             .Step = [this](bool vertical, TScrollBarPart part) { StepBar(vertical, part); },
             .Repaint = [this] { Invalidate(); }}) {
    width_ = 185;
    height_ = 89;
    color_ = gdi::clWindow;
    TabStop = true;
    focusOnClick_ = true;
    cursor_ = crIBeam;
    lines_.OnChange = [this] { LinesChanged(); };
}

void TMemo::LinesChanged() {
    if (updating_) return;
    updating_ = true;
    std::string text = lines_.Text();
    if (text.size() >= 2) text.resize(text.size() - 2);
    TCustomControl::SetText(text);
    caret_ = static_cast<int>(text_.size());
    atRowEnd_ = false;
    updating_ = false;
    ScrollToCaret();
    Invalidate();
    if (OnChange) OnChange(this);
}

void TMemo::Dispatch(TMessage& message) {
    if (message.Msg == CM_TEXTCHANGED) {
        CountLines();
        if (!updating_) {
            updating_ = true;
            lines_.SetText(text_);
            caret_ = static_cast<int>(text_.size());
            atRowEnd_ = false;
            updating_ = false;
            ScrollToCaret();
            Invalidate();
            if (OnChange && !editing_) OnChange(this);
        }
        return;
    }
    if (message.Msg == WM_CAPTURECHANGED) {
        draggingThumb_ = false;
        hold_.End();
    }
    if (message.Msg == WM_TIMER && hold_.Tick(message.WParam)) return;
    if (message.Msg == CM_FONTCHANGED) CountLines();
    if (message.Msg == WM_MOUSEWHEEL) {
        // Three lines a notch; the caret stays where it is.
        SetTopLine(topLine_ - GET_WHEEL_DELTA_WPARAM(message.WParam) * 3 / WHEEL_DELTA);
        message.Result = 1;
        return;
    }
    TCustomControl::Dispatch(message);
}

bool TMemo::WantsKey(WORD key) const {
    switch (key) {
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        return true;
    default:
        return false;
    }
}

namespace {

// The length of the line break at offset, 0 when none starts there.
int BreakAt(const std::string& text, int offset) {
    const auto at = static_cast<std::size_t>(offset);
    if (at >= text.size()) return 0;
    if (text.compare(at, 2, "\r\n") == 0) return 2;
    return text[at] == '\r' || text[at] == '\n' ? 1 : 0;
}

// The length of the line break that ends just before offset, 0 when none.
int BreakBefore(const std::string& text, int offset) {
    if (offset >= 2 && text.compare(static_cast<std::size_t>(offset - 2), 2, "\r\n") == 0) return 2;
    if (offset < 1) return 0;
    const char c = text[static_cast<std::size_t>(offset - 1)];
    return c == '\r' || c == '\n' ? 1 : 0;
}

// The sunken edge's width, and the margin the text keeps inside the edge and the bars: one
// pixel above the first line, two at each side.
constexpr int MemoEdge = 2;
constexpr int MemoTopMargin = 1;
constexpr int MemoSideMargin = 2;

// Inside the sunken edge of a client area cw by ch, less the bars that show.
TRect MemoTextArea(int cw, int ch, bool verticalBar, bool horizontalBar) {
    TRect r{MemoEdge, MemoEdge, cw - MemoEdge, ch - MemoEdge};
    if (verticalBar) r.Right -= gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
    if (horizontalBar) r.Bottom -= gdi::GetSystemMetrics(gdi::SM_CYHSCROLL);
    r.Right = std::max(r.Left, r.Right);
    r.Bottom = std::max(r.Top, r.Bottom);
    return r;
}

// Whole lines of lineHeight that an area of height shows, at least 1.
int LinesIn(int height, int lineHeight) {
    return std::max(1, (height - MemoTopMargin) / lineHeight);
}

int ViewWidthOf(const TRect& area) {
    return std::max(1, area.Width() - 2 * MemoSideMargin);
}

// How a row is drawn, and so how it is measured: its tabs go out to their stops, counted from
// the row's start.
constexpr gdi::UINT MemoRowFormat = gdi::DT_SINGLELINE | gdi::DT_NOPREFIX | gdi::DT_EXPANDTABS;

// What measure finds on a context of its own with the font selected.
template <class Measure> int MeasuredIn(const TFont& font, Measure measure) {
    TFont copy;
    copy.Assign(font);
    const gdi::HDC dc = gdi::CreateCompatibleDC(gdi::NullDC);
    const gdi::HGDIOBJ old = gdi::SelectObject(dc, copy.Handle());
    const int found = measure(dc);
    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    return found;
}

int WidestCharOf(const TFont& font) {
    return MeasuredIn(font, [](gdi::HDC dc) {
        gdi::TEXTMETRIC tm;
        gdi::GetTextMetrics(dc, &tm);
        return std::max(1, tm.tmMaxCharWidth);
    });
}

} // namespace

void TMemo::SetSelStart(int value) {
    PlaceCaret(value, false);
}

void TMemo::PlaceCaret(int value, bool atRowEnd) {
    value = std::clamp(value, 0, static_cast<int>(text_.size()));
    // Inside CR LF the caret goes back to the line's end.
    if (value > 0 && value < static_cast<int>(text_.size()) && text_[value - 1] == '\r' &&
        text_[value] == '\n')
        --value;
    if (value == caret_ && atRowEnd == atRowEnd_) return;
    caret_ = value;
    atRowEnd_ = atRowEnd;
    ScrollToCaret();
    Invalidate();
}

void TMemo::CaretOnRow(int rowStart, int offset) {
    const int rowEnd = RowEnd(rowStart, WrapWidth());
    PlaceCaret(offset, offset > rowStart && offset == rowEnd && rowEnd < LineEnd(rowStart));
}

bool TMemo::CaretAtRowEnd() const {
    // Only where a row of the caret's line starts at the caret does the caret stand apart from
    // it; a width that wraps the line elsewhere leaves the caret on the row it is in.
    return atRowEnd_ && caret_ > LineStart(caret_) && RowStartOf(caret_) == caret_;
}

int TMemo::CaretRowStart() const {
    return CaretAtRowEnd() ? RowStartOf(caret_ - 1) : RowStartOf(caret_);
}

int TMemo::CaretRow() const {
    return RowOf(caret_) - (CaretAtRowEnd() ? 1 : 0);
}

void TMemo::SetScrollBars(TScrollStyle value) {
    if (value == scrollBars_) return;
    scrollBars_ = value;
    // The bars take room from the text, and a horizontal one lets the view scroll sideways.
    SetTopLine(topLine_);
    ScrollToCaret();
    Invalidate();
}

int TMemo::LineHeight() const {
    return std::max(1, MeasureText(font_, "0").cy);
}

int TMemo::VisibleLineCount() const {
    return LinesIn(TextArea().Height(), LineHeight());
}

int TMemo::LineCount() const {
    return RowCount(WrapWidth());
}

void TMemo::CountLines() {
    widestLine_.reset();
    rowCounts_.clear();
    widestChar_.reset();
}

int TMemo::RowWidth(int rowStart, int to) const {
    if (to <= rowStart) return 0;
    return MeasuredIn(font_, [&](gdi::HDC dc) {
        TRect r{0, 0, 0, 0};
        gdi::DrawText(dc, text_.c_str() + rowStart, to - rowStart, &r,
                      MemoRowFormat | gdi::DT_CALCRECT);
        return r.Width();
    });
}

int TMemo::RowEnd(int rowStart, int wrap) const {
    const int lineEnd = LineEnd(rowStart);
    const auto width = [&](int to) { return RowWidth(rowStart, to); };
    if (wrap <= 0) return lineEnd;
    if (!widestChar_) widestChar_ = WidestCharOf(font_);
    // The view counts the rows of every line at every change of the text: most lines are short
    // enough to go unmeasured (a character's room to spare, for any overhang). A tab may take
    // more room than any character.
    const auto first = text_.begin() + rowStart, last = text_.begin() + lineEnd;
    if ((lineEnd - rowStart + 1) * *widestChar_ <= wrap && std::find(first, last, '\t') == last)
        return lineEnd;
    if (width(lineEnd) <= wrap) return lineEnd;
    // The most characters that fit; a row too narrow for one still takes one.
    int fits = rowStart + 1;
    for (int low = fits + 1, high = lineEnd - 1; low <= high;) {
        const int middle = (low + high) / 2;
        if (width(middle) <= wrap) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (fits >= lineEnd) return lineEnd;
    const auto blank = [this](int at) { return text_[at] == ' ' || text_[at] == '\t'; };
    // Break after the last blank that fits, or the one just past them; blanks at a break hang
    // past the edge rather than start the next row. A word wider than a row breaks inside it.
    int end = fits;
    for (int at = fits; at >= rowStart; --at)
        if (blank(at)) {
            end = at + 1;
            break;
        }
    while (end < lineEnd && blank(end))
        ++end;
    return end;
}

int TMemo::AfterRow(int rowEnd) const {
    // Within a line the next row starts where this one ends; at a line's end, past the break.
    if (rowEnd >= static_cast<int>(text_.size())) return -1;
    return rowEnd + BreakAt(text_, rowEnd);
}

int TMemo::WrapWidth() const {
    return Unwrapped() ? 0 : ViewWidth();
}

int TMemo::RowCount(int wrap) const {
    if (const auto known = rowCounts_.find(wrap); known != rowCounts_.end()) return known->second;
    int count = 1;
    for (int start = AfterRow(RowEnd(0, wrap)); start >= 0; start = AfterRow(RowEnd(start, wrap)))
        ++count;
    rowCounts_[wrap] = count;
    return count;
}

void TMemo::SetTopLine(int value) {
    value = std::clamp(value, 0, std::max(0, LineCount() - VisibleLineCount()));
    if (value == topLine_) return;
    topLine_ = value;
    Invalidate();
}

void TMemo::SetLeftOffset(int value) {
    const int reach = Unwrapped() ? std::max(0, SidewaysExtent() - ViewWidth()) : 0;
    value = std::clamp(value, 0, reach);
    if (value == leftOffset_) return;
    leftOffset_ = value;
    Invalidate();
}

int TMemo::StartOfRow(int index) const {
    const int wrap = WrapWidth();
    int start = 0;
    for (int row = 0; row < index; ++row) {
        start = AfterRow(RowEnd(start, wrap));
        if (start < 0) return static_cast<int>(text_.size());
    }
    return start;
}

int TMemo::RowOf(int offset) const {
    const int wrap = WrapWidth();
    int row = 0;
    for (int start = AfterRow(RowEnd(0, wrap)); start >= 0 && start <= offset;
         start = AfterRow(RowEnd(start, wrap)))
        ++row;
    return row;
}

int TMemo::RowStartOf(int offset) const {
    const int wrap = WrapWidth();
    const int lineEnd = LineEnd(offset);
    int start = LineStart(offset);
    // Where a line breaks, the offset belongs to the row that starts there.
    for (int end = RowEnd(start, wrap); end < lineEnd && end <= offset; end = RowEnd(start, wrap))
        start = end;
    return start;
}

int TMemo::CaretX() const {
    return RowWidth(CaretRowStart(), caret_);
}

void TMemo::ScrollToCaret() {
    const int line = CaretRow();
    const int shown = VisibleLineCount();
    if (line < topLine_)
        SetTopLine(line);
    else if (line >= topLine_ + shown)
        SetTopLine(line - shown + 1);
    else
        SetTopLine(topLine_);
    if (!Unwrapped()) {
        SetLeftOffset(0);
        return;
    }
    // Across, the view moves right no further than it takes to bring the caret in; moving left
    // it leaves a quarter of itself before the caret, so that what the caret goes back over
    // shows.
    const int x = CaretX();
    const int view = ViewWidth();
    if (x < leftOffset_)
        SetLeftOffset(x - view / 4);
    else if (x >= leftOffset_ + view)
        SetLeftOffset(x - view + 1);
    else
        SetLeftOffset(leftOffset_);
}

void TMemo::Resize() {
    // A taller box shows more of the end, a wider one more of the long lines; the caret stays in
    // view.
    SetTopLine(topLine_);
    SetLeftOffset(leftOffset_);
    ScrollToCaret();
    TCustomControl::Resize();
}

int TMemo::LineStart(int offset) const {
    while (offset > 0 && text_[offset - 1] != '\n' && text_[offset - 1] != '\r')
        --offset;
    return offset;
}

int TMemo::LineEnd(int offset) const {
    while (offset < static_cast<int>(text_.size()) && BreakAt(text_, offset) == 0)
        ++offset;
    return offset;
}

int TMemo::LastOfRow(int rowStart) const {
    const int rowEnd = RowEnd(rowStart, WrapWidth());
    // A row that breaks at a blank keeps the caret before it, where the row's text ends; a row
    // that breaks inside a word ends after its last letter.
    if (rowEnd < LineEnd(rowStart) && (text_[rowEnd - 1] == ' ' || text_[rowEnd - 1] == '\t'))
        return rowEnd - 1;
    return rowEnd;
}

int TMemo::OffsetAtX(int rowStart, int x) const {
    const int last = LastOfRow(rowStart);
    const auto width = [&](int to) { return RowWidth(rowStart, to); };
    for (int i = rowStart; i < last; ++i)
        if (x < (width(i) + width(i + 1)) / 2) return i;
    return last;
}

void TMemo::CaretToRow(int index) {
    index = std::clamp(index, 0, LineCount() - 1);
    const int rowStart = StartOfRow(index);
    CaretOnRow(rowStart, OffsetAtX(rowStart, CaretX()));
}

void TMemo::Edit(int from, int count, const std::string& text) {
    std::string next = text_;
    next.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(count), text);
    // New text puts the caret at its end; an edit keeps the view where it stood, as far as the
    // caret at the edit allows. The change is told once the caret stands after the edit, where
    // a handler reading it expects it.
    const int top = topLine_, left = leftOffset_;
    editing_ = true;
    SetText(next);
    editing_ = false;
    SetTopLine(top);
    SetLeftOffset(left);
    SetSelStart(from + static_cast<int>(text.size()));
    ScrollToCaret();
    if (OnChange) OnChange(this);
}

bool TMemo::Unwrapped() const {
    return !WordWrap || scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
}

int TMemo::WidestLine() const {
    if (widestLine_) return *widestLine_;
    int widest = 0;
    const int length = static_cast<int>(text_.size());
    for (int lineStart = 0;;) {
        const int lineEnd = LineEnd(lineStart);
        widest = std::max(widest, RowWidth(lineStart, lineEnd));
        if (lineEnd >= length) break;
        lineStart = lineEnd + BreakAt(text_, lineEnd);
    }
    widestLine_ = widest;
    return widest;
}

TMemo::TBarsShown TMemo::BarsShown() const {
    const bool canVertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    const bool canHorizontal = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    if (!canVertical && !canHorizontal) return {};
    // Rows that wrap are counted as wide as they are without the bar: only when they do not
    // fit so does the bar show (and narrows them).
    const int wrap =
        Unwrapped() ? 0 : ViewWidthOf(MemoTextArea(ClientWidth(), ClientHeight(), false, false));
    const int lines = canVertical ? RowCount(wrap) : 0;
    const int extent = canHorizontal ? SidewaysExtent() : 0;
    const int lineHeight = LineHeight();
    TBarsShown shown;
    // A bar that shows in the first round shows in the second, so the second round settles it.
    for (int round = 0; round < 2; ++round) {
        const TRect tall = MemoTextArea(ClientWidth(), ClientHeight(), false, shown.horizontal);
        shown.vertical = canVertical && lines > LinesIn(tall.Height(), lineHeight);
        const TRect wide = MemoTextArea(ClientWidth(), ClientHeight(), shown.vertical, false);
        shown.horizontal = canHorizontal && extent > ViewWidthOf(wide);
    }
    return shown;
}

TRect TMemo::TextArea() const {
    const TBarsShown shown = BarsShown();
    return MemoTextArea(ClientWidth(), ClientHeight(), shown.vertical, shown.horizontal);
}

int TMemo::TextLeft() const {
    return TextArea().Left + MemoSideMargin;
}

int TMemo::ViewWidth() const {
    return ViewWidthOf(TextArea());
}

int TMemo::SidewaysExtent() const {
    // The caret after the longest line takes a pixel of its own.
    return WidestLine() + 1;
}

TFrameScrollBar TMemo::Bar(bool vertical) const {
    const TRect area = TextArea();
    TFrameScrollBar bar;
    bar.Vertical = vertical;
    if (vertical) {
        bar.Bounds = {area.Right, area.Top, ClientWidth() - MemoEdge, area.Bottom};
        bar.Max = LineCount();
        bar.Page = VisibleLineCount();
        bar.Position = topLine_;
    } else {
        bar.Bounds = {area.Left, area.Bottom, area.Right, ClientHeight() - MemoEdge};
        bar.Max = SidewaysExtent();
        bar.Page = ViewWidthOf(area);
        bar.Position = leftOffset_;
    }
    bar.Pressed = hold_.Pressed(vertical);
    return bar;
}

void TMemo::ScrollTo(bool vertical, int position) {
    if (vertical)
        SetTopLine(position);
    else
        SetLeftOffset(position);
}

void TMemo::Paint() {
    const TRect inside = SunkenEdge(canvas_, ClientRect());
    Fill(canvas_, inside, color_);
    const TRect area = TextArea();
    const int lineHeight = LineHeight();
    const int left = area.Left + MemoSideMargin - leftOffset_;
    const int right = area.Right - MemoSideMargin;
    // Lines scrolled sideways, and a last line shown in part, stop at the margins and the bars.
    const gdi::HDC dc = canvas_.Handle();
    canvas_.Refresh();
    const int saved = gdi::SaveDC(dc);
    gdi::IntersectClipRect(dc, area.Left + MemoSideMargin, area.Top, right, area.Bottom);
    int y = area.Top + MemoTopMargin;
    const int wrap = WrapWidth();
    const int caretRow = Focused() ? CaretRowStart() : -1;
    for (int rowStart = StartOfRow(topLine_); rowStart >= 0 && y < area.Bottom; y += lineHeight) {
        const int rowEnd = RowEnd(rowStart, wrap);
        const int next = AfterRow(rowEnd);
        const std::string row = text_.substr(static_cast<std::size_t>(rowStart),
                                             static_cast<std::size_t>(rowEnd - rowStart));
        DrawTransparentText(canvas_, row, {left, y, std::max(left, right), y + lineHeight},
                            MemoRowFormat, TextColor(*this));
        if (rowStart == caretRow) {
            // Blanks hang past the edge of a row that breaks at them; the caret after them
            // stays at the edge, where the row ends.
            const int x = left + (wrap > 0 ? std::min(CaretX(), wrap - 1) : CaretX());
            Fill(canvas_, {x, y, x + 1, y + lineHeight}, gdi::clWindowText);
        }
        rowStart = next;
    }
    canvas_.Refresh();
    gdi::RestoreDC(dc, saved);
    const TBarsShown shown = BarsShown();
    for (const bool vertical : {true, false})
        if (vertical ? shown.vertical : shown.horizontal) Bar(vertical).Paint(dc);
    // The square where the two bars meet.
    if (shown.vertical && shown.horizontal)
        Fill(canvas_,
             {area.Right, area.Bottom, ClientWidth() - MemoEdge, ClientHeight() - MemoEdge},
             gdi::clBtnFace);
}

void TMemo::KeyDown(WORD& key, TShiftState shift) {
    const auto life = LifeToken();
    TCustomControl::KeyDown(key, shift);
    if (life.expired()) return;
    const bool ctrl = (shift & ssCtrl) != 0;
    switch (key) {
    case VK_LEFT:
        SetSelStart(caret_ - std::max(1, BreakBefore(text_, caret_)));
        break;
    case VK_RIGHT:
        SetSelStart(caret_ + std::max(1, BreakAt(text_, caret_)));
        break;
    case VK_UP:
        CaretToRow(CaretRow() - 1);
        break;
    case VK_DOWN:
        CaretToRow(CaretRow() + 1);
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        // A page moves the view and the caret together.
        const int page = std::max(1, VisibleLineCount() - 1) * (key == VK_PRIOR ? -1 : 1);
        SetTopLine(topLine_ + page);
        CaretToRow(CaretRow() + page);
        break;
    }
    case VK_HOME:
        SetSelStart(ctrl ? 0 : CaretRowStart());
        break;
    case VK_END:
        if (ctrl) {
            SetSelStart(static_cast<int>(text_.size()));
        } else {
            const int rowStart = CaretRowStart();
            CaretOnRow(rowStart, LastOfRow(rowStart));
        }
        break;
    case VK_DELETE:
        if (!ReadOnly && caret_ < static_cast<int>(text_.size()))
            Edit(caret_, std::max(1, BreakAt(text_, caret_)), "");
        break;
    default:
        break;
    }
}

void TMemo::KeyPress(char& key) {
    const auto life = LifeToken();
    TCustomControl::KeyPress(key);
    if (life.expired() || ReadOnly || key == 0) return;
    if (key == '\r')
        Edit(caret_, 0, "\r\n");
    else if (key == 8) {
        if (caret_ > 0) {
            const int count = std::max(1, BreakBefore(text_, caret_));
            Edit(caret_ - count, count, "");
        }
    } else if (static_cast<unsigned char>(key) >= 32)
        Edit(caret_, 0, std::string(1, key));
}

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && WorkBar(x, y)) {
        TCustomControl::MouseDown(button, shift, x, y);
        return;
    }
    if (button == mbLeft) {
        const TRect area = TextArea();
        const int row = std::max(0, (y - area.Top - MemoTopMargin) / LineHeight());
        const int index = std::min(topLine_ + row, LineCount() - 1);
        const int rowStart = StartOfRow(index);
        CaretOnRow(rowStart, OffsetAtX(rowStart, x - TextLeft() + leftOffset_));
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

bool TMemo::WorkBar(int x, int y) {
    const TBarsShown shown = BarsShown();
    const TPoint p{x, y};
    for (const bool vertical : {true, false}) {
        if (!(vertical ? shown.vertical : shown.horizontal)) continue;
        const TFrameScrollBar bar = Bar(vertical);
        const TScrollBarPart part = bar.PartAt(p);
        if (part == sbpNone) continue;
        if (part == sbpThumb) {
            const TRect thumb = bar.ThumbRect();
            draggingThumb_ = true;
            dragVertical_ = vertical;
            dragGrab_ = vertical ? y - thumb.Top : x - thumb.Left;
            return true;
        }
        hold_.Press(handle_, vertical, part);
        return true;
    }
    // Past the text, beside or below it, lie the bars' edges and the corner between them.
    const TRect area = TextArea();
    return (shown.vertical && x >= area.Right) || (shown.horizontal && y >= area.Bottom);
}

void TMemo::StepBar(bool vertical, TScrollBarPart part) {
    const TFrameScrollBar bar = Bar(vertical);
    // An arrow scrolls a line down, a character's width across; the track a page.
    const int line = vertical ? 1 : std::max(1, MeasureText(font_, "0").cx);
    const int page = vertical ? std::max(1, VisibleLineCount() - 1) : bar.Page;
    switch (part) {
    case sbpLineUp:
        ScrollTo(vertical, bar.Position - line);
        break;
    case sbpLineDown:
        ScrollTo(vertical, bar.Position + line);
        break;
    case sbpPageUp:
        ScrollTo(vertical, bar.Position - page);
        break;
    case sbpPageDown:
        ScrollTo(vertical, bar.Position + page);
        break;
    default:
        break;
    }
}

void TMemo::MouseMove(TShiftState shift, int x, int y) {
    if (draggingThumb_) {
        const TFrameScrollBar bar = Bar(dragVertical_);
        ScrollTo(dragVertical_, bar.PositionForThumb((dragVertical_ ? y : x) - dragGrab_));
    }
    hold_.Move(ClientToScreen({x, y}));
    TCustomControl::MouseMove(shift, x, y);
}

void TMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        draggingThumb_ = false;
        hold_.End();
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

} // namespace platform::forms
