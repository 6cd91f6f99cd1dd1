/*
 * Breaks wide text into rows that fit a rectangle, positions the rows and draws them on a device
 * context. cxCalcTextParams turns the flags and the selected font's metrics into a TcxTextParams.
 * cxMakeTextRows then runs TBreaker over a TcxTextMeasure to fill a TcxTextRows, whose rows point
 * into its own copy of the text. cxPlaceTextRows sets each row's Left and Top, and
 * cxTextRowsOutHighlight draws the rows, shortening the last one for an ellipsis and painting a
 * highlighted range. The calls are meant to run in that order, and every measurement and every
 * drawn string goes through ToAnsi, so widths agree between breaking and drawing.
 */
#include "toolkit/base/cx_draw_text_utils.h"

#include "toolkit/base/string_conversion.h"

#include "platform/gdi/canvas.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font_engine.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text_out.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace toolkit::base {

namespace pg = platform::gdi;

namespace {

// Only space and tab count as blanks; any other whitespace is treated as an ordinary word
// character.
bool IsBlank(wchar_t Ch) {
    return Ch == L' ' || Ch == L'\t';
}

// CR and LF are the only break characters. A break is at most two of them, as SkipLineBreak
// decides.
bool IsLineBreak(wchar_t Ch) {
    return Ch == L'\r' || Ch == L'\n';
}

// Wide text as the 8-bit text our device contexts draw: each character by its code page 1252
// byte, '?' for one that has none.
std::string ToAnsi(const wchar_t* Text, int Length) {
    // Built on first use: each byte from 1 to 255 is converted through the ANSI code page, and
    // only bytes that give exactly one wide character are kept. If two bytes give the same
    // character, emplace keeps the lower byte.
    static const std::unordered_map<wchar_t, char> Bytes = [] {
        std::unordered_map<wchar_t, char> Map;
        for (int B = 1; B < 256; ++B) {
            const char Ch = static_cast<char>(B);
            const std::wstring W = dxMultiByteToWideString(&Ch, 1, CP_ACP);
            if (W.size() == 1) Map.emplace(W[0], Ch);
        }
        return Map;
    }();
    std::string Result;
    // A negative Length reserves nothing, and the loop below adds nothing, so the result is empty.
    Result.reserve(static_cast<std::size_t>(std::max(Length, 0)));
    for (int I = 0; I < Length; ++I) {
        const auto It = Bytes.find(Text[I]);
        // A character missing from the map becomes '?', so such characters all measure and draw as
        // that one byte.
        Result += It != Bytes.end() ? It->second : '?';
    }
    return Result;
}

// When this holds, Break keeps an overflowing segment on the last row rather than moving it down,
// and drawing cuts the row for the ellipsis. Justified alignments (3 and 4) never take this path.
bool EndsInEllipsis(const TcxTextParams& P) {
    return P.EndEllipsis && !P.NoClip && P.HorzAlign < 3 && !P.AsIs && !P.CountOnly;
}

// Holds references only, so Text must outlive the breaker; cxMakeTextRows passes Rows.Text, the
// buffer the rows point into.
struct TBreaker {
    const TcxTextMeasure& Measure;
    const TcxTextParams& P;
    const std::wstring& Text;
    int MaxWidth;

    // Measures Text[From, To). An empty or reversed range is 0 and never reaches Measure.
    int Width(int From, int To) const { return To > From ? Measure(&Text[From], To - From).cx : 0; }

    // A segment is the unit a row grows by. Without wrapping, or in as-is mode, it runs to the
    // next line break. With wrapping it is one blank, one wide character (plus a following
    // no-line-start character), or a run stopping at a blank, break or wide character. Example:
    // "ab cd" gives "ab", " ", "cd".
    int SegmentEnd(int Start) const {
        const int End = static_cast<int>(Text.size());
        if (!P.WordWrap || P.AsIs) {
            int I = Start;
            while (I < End && !IsLineBreak(Text[I]))
                ++I;
            return I;
        }
        const wchar_t Ch = Text[Start];
        if (IsBlank(Ch)) return Start + 1;
        if (cxIsWideChar(Ch))
            return Start + 1 < End && cxIsNoLineStartChar(Text[Start + 1]) ? Start + 2 : Start + 1;
        int I = Start + 1;
        while (I < End && !IsBlank(Text[I]) && !IsLineBreak(Text[I]) && !cxIsWideChar(Text[I]))
            ++I;
        return I;
    }

    // Past a line break at I (CR LF, LF CR or one alone); I itself when there is none.
    int SkipLineBreak(int I) const {
        const int End = static_cast<int>(Text.size());
        if (I >= End || !IsLineBreak(Text[I])) return I;
        const wchar_t First = Text[I++];
        // CR LF and LF CR are taken as one break, but two equal characters are not. "\n\n"
        // therefore ends one row and leaves an empty row before the next text.
        if (I < End && IsLineBreak(Text[I]) && Text[I] != First) ++I;
        return I;
    }

    // The row from Start: its end and where the next row starts.
    void Break(int Start, bool LastRow, TcxTextRow& Row, int& Next) const {
        const int End = static_cast<int>(Text.size());
        // If the loop ends without a break or an overflow, the row takes the rest of the text and
        // no row follows.
        int RowEnd = End;
        Next = End;
        bool Wrapped = false;
        for (int Seg = Start; Seg < End;) {
            if (IsLineBreak(Text[Seg])) {
                RowEnd = Seg;
                Next = SkipLineBreak(Seg);
                break;
            }
            const int SegEnd = SegmentEnd(Seg);
            // The row is measured as one run from Start through this segment, not as a sum of
            // segment widths, so tab expansion covers the whole row.
            if (P.WordWrap && !P.AsIs && Width(Start, SegEnd) > MaxWidth) {
                Wrapped = true;
                // A row's first segment cannot move down, because an empty row would never
                // advance, so it stays even when too wide. The ellipsis row keeps it too, for
                // drawing to cut later. Otherwise the row ends before this segment.
                if (Seg == Start || (LastRow && EndsInEllipsis(P))) {
                    RowEnd = SegEnd;
                    if (P.BreakInsideWords) {
                        // The longest prefix of the segment that fits beside the row so far.
                        int Lo = 1, Hi = SegEnd - Seg;
                        // Lo is a count known to fit, starting at 1 so the row always advances.
                        // Example: a 10-character segment where 6 fit gives Mid 6 (Lo=6), then Mid
                        // 8 (Hi=7), then Mid 7 (Hi=6), ending with Lo=6.
                        while (Lo < Hi) {
                            const int Mid = (Lo + Hi + 1) / 2;
                            if (Width(Start, Seg + Mid) <= MaxWidth)
                                Lo = Mid;
                            else
                                Hi = Mid - 1;
                        }
                        RowEnd = Seg + Lo;
                    }
                    Next = RowEnd;
                    if (P.EndEllipsis) Next = SkipLineBreak(Next);
                } else {
                    // The segment that did not fit starts the next row.
                    RowEnd = Seg;
                    Next = Seg;
                }
                break;
            }
            Seg = SegEnd;
        }
        if (Wrapped) {
            // A centred or right-aligned row sheds one trailing space so that it does not shift
            // the row. Example: right-aligned "ab cd" broken before "cd" gives the row "ab".
            // Centring also skips a blank at the next row's start, as left and justified rows do
            // below.
            if (P.HorzAlign == 1 || P.HorzAlign == 2) {
                if (RowEnd > Start && Text[RowEnd - 1] == L' ') --RowEnd;
                if (P.HorzAlign == 1 && Next < End && IsBlank(Text[Next])) ++Next;
            } else if (Next < End && IsBlank(Text[Next])) {
                ++Next;
            }
            // On top of the alignment's own care, not instead of it: a centred row cut of its
            // spaces must still stand centred.
            if (P.SkipSpacesAfterWrap)
                while (Next < End && Text[Next] == L' ')
                    ++Next;
        }
        int SpaceCount = 0;
        // Justify-all trims and counts blanks on every row, and justify-wrapped only on wrapped
        // rows. A paragraph's last row under mode 3 keeps SpaceCount 0, so it stays ragged.
        if (P.HorzAlign == 4 || (P.HorzAlign == 3 && Wrapped)) {
            while (RowEnd > Start && IsBlank(Text[RowEnd - 1]))
                --RowEnd;
            SpaceCount = static_cast<int>(
                std::count_if(Text.begin() + Start, Text.begin() + RowEnd, IsBlank));
        }
        Row.Text = Text.data() + Start;
        Row.Length = RowEnd - Start;
        Row.TextOffset = Start;
        Row.SpaceCount = SpaceCount;
        // An empty row, such as a blank line, is not measured: it is 0 wide and as tall as the
        // font.
        const TSize Size = Row.Length > 0 ? Measure(Row.Text, Row.Length) : TSize{0, P.FullHeight};
        Row.Width = Size.cx;
        Row.Height = Size.cy;
    }
};

// The first 32 rows live in the fixed array and later ones in Overflow. When Overflow is too short
// it grows to hold this row plus four more. The returned row is always reset to its defaults.
TcxTextRow& AddRow(TcxTextRows& Rows) {
    const int Index = Rows.Count++;
    if (Index < 32) return Rows.Rows[static_cast<std::size_t>(Index)] = TcxTextRow{};
    if (Rows.Count - 32 > static_cast<int>(Rows.Overflow.size()))
        Rows.Overflow.resize(static_cast<std::size_t>(Rows.Count - 28));
    return Rows.Overflow[static_cast<std::size_t>(Index - 32)] = TcxTextRow{};
}

} // namespace

// There is no bounds check: Index must be below Rows.Count.
TcxTextRow& cxGetTextRow(TcxTextRows& Rows, int Index) {
    return Index < 32 ? Rows.Rows[static_cast<std::size_t>(Index)]
                      : Rows.Overflow[static_cast<std::size_t>(Index - 32)];
}

const TcxTextRow& cxGetTextRow(const TcxTextRows& Rows, int Index) {
    return Index < 32 ? Rows.Rows[static_cast<std::size_t>(Index)]
                      : Rows.Overflow[static_cast<std::size_t>(Index - 32)];
}

// Only Overflow's storage is released. Array rows keep old values until AddRow resets them, and
// Text stays until cxMakeTextRows replaces it.
void cxResetTextRows(TcxTextRows& Rows) {
    Rows.Count = 0;
    Rows.Overflow.clear();
    Rows.Overflow.shrink_to_fit();
}

// An N of 0 or less gives 0.
int cxGetLongestTextRowWidth(const TcxTextRows& Rows, int N) {
    int Result = 0;
    for (int I = 0; I < std::min(Rows.Count, N); ++I)
        Result = std::max(Result, cxGetTextRow(Rows, I).Width);
    return Result;
}

// A linear search of the table, plus every code unit from 0xFFE0 up. SegmentEnd asks this only
// about the character right after a wide one.
bool cxIsNoLineStartChar(wchar_t Ch) {
    static constexpr wchar_t Chars[] = {
        0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003E, 0x003F, 0x005D,
        0x007D, 0x00A8, 0x00B0, 0x00B7, 0x02C7, 0x02C9, 0x2013, 0x2014, 0x2015, 0x2016,
        0x2018, 0x2019, 0x201D, 0x2022, 0x2025, 0x2026, 0x2027, 0x2032, 0x2033, 0x2103,
        0x2236, 0x2574, 0x3001, 0x3002, 0x3003, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F,
        0x3011, 0x3015, 0x3017, 0x301E, 0x309B, 0x309C, 0xFE30, 0xFE31, 0xFE33, 0xFE34,
        0xFE36, 0xFE38, 0xFE3A, 0xFE3C, 0xFE3E, 0xFE40, 0xFE42, 0xFE44, 0xFE4F, 0xFE50,
        0xFE51, 0xFE52, 0xFE54, 0xFE55, 0xFE56, 0xFE57, 0xFE5A, 0xFE5C, 0xFE5E, 0xFF01,
        0xFF02, 0xFF05, 0xFF07, 0xFF09, 0xFF0C, 0xFF0D, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1E,
        0xFF1F, 0xFF3D, 0xFF5C, 0xFF5D, 0xFF5E, 0xFF61, 0xFF63, 0xFF64, 0xFF9E, 0xFF9F};
    return Ch >= 0xFFE0 || std::find(std::begin(Chars), std::end(Chars), Ch) != std::end(Chars);
}

// Each character in these four ranges is its own segment when wrapping.
bool cxIsWideChar(wchar_t Ch) {
    // The system's code page (code page 1252) has a single byte for every character it holds.
    return (Ch >= 0x4E00 && Ch <= 0x9FFF) || (Ch >= 0x3040 && Ch <= 0x309F) ||
           (Ch >= 0x30A0 && Ch <= 0x30FF) || (Ch >= 0xAC00 && Ch <= 0xD7A3);
}

void cxCalcTextParams(HDC DC, std::uint32_t Flags, TcxTextParams& Params,
                      double LineSpacingFactor) {
    // The reset gives every field that the flags and metrics do not set its default value.
    Params = TcxTextParams{};
    pg::TEXTMETRIC TM;
    pg::GetTextMetrics(DC, &TM);
    Params.FullHeight = TM.tmHeight;
    Params.IncludeExternalLeading = Flags & CXTO_EXTERNALLEADING;
    Params.ExternalLeading = Params.IncludeExternalLeading ? TM.tmExternalLeading : 0;
    // Example: height 13, external leading 2 and factor 1.5 give (13 + 2) × 1.5 = 22.5, which
    // lround makes 23.
    Params.RowHeight = static_cast<int>(
        std::lround((Params.FullHeight + Params.ExternalLeading) * LineSpacingFactor));
    Params.EndEllipsis = Flags & CXTO_END_ELLIPSIS;
    if (Params.EndEllipsis) {
        pg::TSize Size;
        // The width is measured in the DC's font with the same three-character string that
        // DrawEllipsis draws.
        pg::GetTextExtentPoint32(DC, "...", 3, &Size);
        Params.EllipsisWidth = Size.cx;
    }
    // A weight of 700 or more selects the solid small-text brush.
    Params.IsBold = TM.tmWeight >= 700;
    Params.BreakChar = static_cast<wchar_t>(TM.tmBreakChar);
    // Bits 0–2 give the horizontal alignment, with 5–7 clamped to 4 (justify all). Bits 4–5 give
    // the vertical alignment.
    Params.HorzAlign = static_cast<std::uint8_t>(std::min<std::uint32_t>(Flags & 7, 4));
    Params.VertAlign = static_cast<std::uint8_t>((Flags >> 4) & 3);
    Params.WordWrap = Flags & CXTO_WORDBREAK;
    Params.SingleLine = Flags & CXTO_SINGLELINE;
    Params.ExpandTabs = Flags & CXTO_EXPANDTABS;
    Params.WholeRowsOnly = Flags & CXTO_EDITCONTROL;
    Params.SkipSpacesAfterWrap = Flags & CXTO_CUTSPACES;
    Params.NoClip = Flags & CXTO_NOCLIP;
    Params.InnerMargin = Flags & CXTO_AUTOINDENTS;
    // One device pixel is one logical unit on our contexts.
    Params.OnePixel = 1;
    // Text is patterned only when the flag is given and the font is under 6 units tall.
    Params.PatternSmallText = (Flags & CXTO_PATTERNEDTEXT) && Params.FullHeight < 6;
    Params.NoLeftOverflow = Flags & CXTO_PREVENT_LEFT_EXCEED;
    Params.NoTopOverflow = Flags & CXTO_PREVENT_TOP_EXCEED;
    Params.BreakInsideWords = Flags & CXTO_CHARBREAK;
    Params.CountOnly = Flags & CXTO_CALCROWCOUNT;
    Params.AsIs = Flags & CXTO_NOPREFIX;
    Params.MaxCharWidth = TM.tmMaxCharWidth;
    Params.CharSet = TM.tmCharSet;
    Params.HidePrefix = Flags & CXTO_HIDEPREFIX;
}

void cxCalcCanvasTextParams(TcxCanvas& ACanvas, std::uint32_t Flags, TcxTextParams& Params,
                            double LineSpacingFactor) {
    // The canvas's font and brush are made current on its handle before the metrics are read from
    // it.
    ACanvas.Canvas().Require(pg::TCanvas::FontValid | pg::TCanvas::BrushValid);
    cxCalcTextParams(ACanvas.Handle(), Flags, Params, LineSpacingFactor);
}

namespace {

// The length from which tabbed text is measured with DrawText rather than GetTabbedTextExtent.
constexpr int LongTabbedText = 4096;

} // namespace

TcxTextMeasure cxTextMeasureOfDC(HDC DC, const TcxTextParams& Params) {
    const bool Tabs = Params.ExpandTabs;
    // DC and the tab flag are captured by value. The DC must keep its font while the measure is
    // used, and later changes to Params do not reach it.
    return [DC, Tabs](const wchar_t* Text, int Length) {
        const std::string S = ToAnsi(Text, Length);
        if (Tabs && Length >= LongTabbedText) {
            // The tabbed extent holds the width in 16 bits only, too few for a text this long.
            TRect R{};
            // With DT_CALCRECT nothing is drawn: R receives the extent, and the returned height
            // becomes cy.
            const int Height = pg::DrawText(DC, S.data(), static_cast<int>(S.size()), &R,
                                            pg::DT_CALCRECT | pg::DT_SINGLELINE |
                                                pg::DT_EXPANDTABS | pg::DT_NOPREFIX);
            return TSize{R.Width(), Height};
        }
        if (Tabs) {
            const std::uint32_t E =
                pg::GetTabbedTextExtent(DC, S.data(), static_cast<int>(S.size()), 0, nullptr);
            // The low word holds the width and the high word the height.
            return TSize{static_cast<int>(E & 0xFFFF), static_cast<int>(E >> 16)};
        }
        pg::TSize Size;
        pg::GetTextExtentPoint32(DC, S.data(), static_cast<int>(S.size()), &Size);
        return Size;
    };
}

// Text is moved into Rows.Text so the row pointers stay valid for as long as Rows keeps it. Rows
// is cleared first, so old rows never remain.
bool cxMakeTextRows(const TcxTextMeasure& Measure, std::wstring Text, const TRect& R,
                    const TcxTextParams& Params, TcxTextRows& Rows, int& RowCount,
                    int MaxRowCount) {
    cxResetTextRows(Rows);
    Rows.Text = std::move(Text);
    const int End = static_cast<int>(Rows.Text.size());
    const TBreaker Breaker{Measure, Params, Rows.Text, R.Width()};
    int Next = 0;
    // Single-line as-is text is one row taken whole, line breaks included, and is never broken.
    if (Params.SingleLine && Params.AsIs) {
        TcxTextRow& Row = AddRow(Rows);
        Row.Text = Rows.Text.data();
        Row.Length = End;
        const TSize Size = End > 0 ? Measure(Row.Text, End) : TSize{0, Params.FullHeight};
        Row.Width = Size.cx;
        Row.Height = Size.cy;
        Next = End;
    } else {
        // The rectangle's height ends rows only for top-aligned text that is neither as-is nor
        // count-only. Otherwise rows continue until the text or MaxRowCount runs out.
        const bool CountLimitsOnly = Params.VertAlign != 0 || Params.AsIs || Params.CountOnly;
        int Total = 0;
        do {
            TcxTextRow& Row = AddRow(Rows);
            // Example: row height 16 and R height 40 make row 3 last (48 > 40). With
            // WholeRowsOnly, row 2 is already last because 32 + 16 > 40.
            Total += Params.RowHeight;
            bool Last = false;
            if (Params.SingleLine)
                Last = true;
            else if (!CountLimitsOnly)
                Last = Total > R.Height() || (Params.WholeRowsOnly && !Params.NoClip &&
                                              Total + Params.RowHeight > R.Height());
            // Start is taken by value, so passing Next both in and out is sound.
            Breaker.Break(Next, Last, Row, Next);
            if (Last) break;
        } while (Next < End && (MaxRowCount <= 0 || Rows.Count < MaxRowCount));
    }
    RowCount = Rows.Count;
    // False means text remains after the last row and this mode does not count that as fitting.
    return Next >= End || Params.SingleLine || Params.CountOnly || Params.AsIs;
}

bool cxMakeTextRows(HDC DC, const std::string& Text, const TRect& R, const TcxTextParams& Params,
                    TcxTextRows& Rows, int& RowCount, int MaxRowCount) {
    // The 8-bit text is widened through the ANSI code page, then measured with the DC's font.
    return cxMakeTextRows(
        cxTextMeasureOfDC(DC, Params),
        dxMultiByteToWideString(Text.data(), static_cast<int>(Text.size()), CP_ACP), R, Params,
        Rows, RowCount, MaxRowCount);
}

bool cxMakeTextRowsForCanvas(TcxCanvas& ACanvas, const std::string& Text, const TRect& R,
                             const TcxTextParams& Params, TcxTextRows& Rows, int& RowCount,
                             int MaxRowCount) {
    return cxMakeTextRows(ACanvas.Handle(), Text, R, Params, Rows, RowCount, MaxRowCount);
}

// Params is written to: in spread mode RowHeight is replaced, so the caller's value changes.
void cxPlaceTextRows(const TRect& R, TcxTextParams& Params, TcxTextRows& Rows, int RowCount) {
    const int Height = R.Height();
    int Extra = 0;
    // The gap per row may be a fraction: a row that fits it only with the fraction is spread.
    if (Params.VertAlign == 3 && RowCount > 1 &&
        static_cast<long long>(Params.FullHeight) * (RowCount - 1) < Height - Params.FullHeight) {
        Params.RowHeight = (Height - Params.FullHeight) / (RowCount - 1);
        Extra = (Height - Params.FullHeight) % (RowCount - 1);
    }
    int Top = R.Top;
    if (Params.VertAlign == 1)
        Top = R.Top + (Height - RowCount * Params.RowHeight) / 2;
    else if (Params.VertAlign == 2)
        Top = R.Bottom - RowCount * Params.RowHeight + Params.ExternalLeading;
    // Keeps the first row from rising above R when the rows are taller than it.
    if (Params.NoTopOverflow) Top = std::max(Top, R.Top);
    for (int I = 0; I < RowCount; ++I) {
        TcxTextRow& Row = cxGetTextRow(Rows, I);
        Row.Top = Top;
        Top += Params.RowHeight + (I < Extra ? 1 : 0);
        // Justified rows are placed like left-aligned ones; they are widened only when drawn.
        if (Params.HorzAlign == 1)
            Row.Left = R.Left + (R.Width() - Row.Width) / 2;
        else if (Params.HorzAlign == 2)
            Row.Left = R.Right - Row.Width;
        else
            Row.Left = R.Left;
        if (Params.NoLeftOverflow) Row.Left = std::max(Row.Left, R.Left);
    }
}

void cxGetTextRect(TRect& TextRect, const TRect& Bounds, const TcxTextParams& Params,
                   int LeftMarginChars, int RightMarginChars) {
    TextRect = Bounds;
    // The inner margin is 2 units on each side.
    if (Params.InnerMargin) pg::InflateRect(TextRect, -2 * Params.OnePixel, -2 * Params.OnePixel);
    TextRect.Left += Params.OnePixel * LeftMarginChars;
    TextRect.Right -= Params.OnePixel * RightMarginChars;
}

namespace {

void DrawRowText(HDC DC, const TcxTextParams& P, int X, int Y, const std::string& S) {
    // Default tab stops with origin X match the measurement, which also used default stops.
    if (P.ExpandTabs)
        pg::TabbedTextOut(DC, X, Y, S.data(), static_cast<int>(S.size()), 0, nullptr, X);
    else
        pg::TextOut(DC, X, Y, S.data(), static_cast<int>(S.size()));
}

void DrawEllipsis(HDC DC, const TRect& R, const TcxTextParams& P, int X, int Y) {
    // Nothing is drawn when the ellipsis would start at or past R's right edge. It is clipped only
    // when it crosses that edge and clipping is on.
    if (X >= R.Right) return;
    const TRect Clip{X, Y, R.Right, Y + P.RowHeight};
    const bool Crosses = X + P.EllipsisWidth > R.Right;
    pg::ExtTextOut(DC, X, Y, Crosses && !P.NoClip ? pg::UINT{pg::ETO_CLIPPED} : pg::UINT{0}, &Clip,
                   "...", 3, nullptr);
}

// Text too small to read is shown as a block of this pattern: a checkerboard for normal weight,
// solid for bold. Made once, kept until the process ends.
pg::HBRUSH SmallTextBrush(bool Bold) {
    static const auto Make = [](std::uint16_t Even, std::uint16_t Odd) {
        // An 8×8 one-bit bitmap: each pattern row is one 16-bit word, and the rows alternate Even
        // and Odd.
        const std::uint16_t Rows[8] = {Even, Odd, Even, Odd, Even, Odd, Even, Odd};
        const pg::GdiHandle Pattern(pg::CreateBitmap(8, 8, 1, 1, Rows));
        return pg::CreatePatternBrush(static_cast<pg::HBITMAP>(Pattern.Get()));
    };
    static const pg::GdiHandle Normal(Make(0x5555, 0xAAAA));
    static const pg::GdiHandle BoldBrush(Make(0x0000, 0x0000));
    return static_cast<pg::HBRUSH>((Bold ? BoldBrush : Normal).Get());
}

bool IsRightToLeft(std::uint8_t CharSet) {
    // For these character sets the highlight range is mirrored, since the row reads from the
    // right.
    return CharSet == pg::HEBREW_CHARSET || CharSet == pg::ARABIC_CHARSET;
}

// Where a row that shows an ellipsis starts: the row was placed by its full width, but what is
// seen is the kept characters and the ellipsis, so a centred or right-aligned row stands by that.
// An ellipsis wider than the rectangle starts at its left edge, as a left-aligned one does: it is
// cut at its end, not drawn over what lies left of the rectangle.
int EllipsisRowLeft(const TRect& R, const TcxTextParams& P, const TcxTextRow& Row, int Shown) {
    // Example: R 100 wide, centred, 60 shown: the row starts 20 in from R's left.
    if (Shown > R.Width()) return R.Left;
    int Left = Row.Left;
    if (P.HorzAlign == 1)
        Left = R.Left + (R.Width() - Shown) / 2;
    else if (P.HorzAlign == 2)
        Left = R.Right - Shown;
    return P.NoLeftOverflow ? std::max(Left, R.Left) : Left;
}

// The width of the first N characters of the row.
int PrefixWidth(HDC DC, const TcxTextParams& P, const TcxTextRow& Row, int N) {
    // Uses the same conversion and tab handling as breaking did, so the widths agree with the row
    // widths.
    return N > 0 ? cxTextMeasureOfDC(DC, P)(Row.Text, N).cx : 0;
}

} // namespace

void cxTextRowsOutHighlight(HDC DC, const TRect& R, const TcxTextParams& Params, TcxTextRows& Rows,
                            int RowCount, bool ForceEllipsis, int HighlightStart,
                            int HighlightLength, TColor HighlightTextColor,
                            TColor HighlightBackColor) {
    // The background is transparent, so text draws over the highlight fill and over what lies
    // beneath. The old mode is restored after the last row.
    const int OldMode = pg::SetBkMode(DC, pg::TRANSPARENT);
    for (int I = 0; I < RowCount; ++I) {
        TcxTextRow& Row = cxGetTextRow(Rows, I);
        const bool LastRow = I == RowCount - 1;
        // An empty row draws nothing, except that a forced ellipsis on the last row is drawn
        // alone, placed as if it were the whole visible text.
        if (Row.Length == 0) {
            if (LastRow && ForceEllipsis && Params.EndEllipsis)
                DrawEllipsis(DC, R, Params, EllipsisRowLeft(R, Params, Row, Params.EllipsisWidth),
                             Row.Top);
            continue;
        }
        const TRect RowRect{R.Left, Row.Top, R.Right, Row.Top + Params.RowHeight};
        TRect Visible;
        // A row wholly outside R is skipped unless clipping is off.
        if (!pg::IntersectRect(Visible, RowRect, R) && !Params.NoClip) continue;
        if (Params.PatternSmallText) {
            // The block spans the row's width capped at R's right edge, from one unit below the
            // top to at least two units below it.
            TRect Block{
                Row.Left, Row.Top + Params.OnePixel, std::min(Row.Left + Row.Width, R.Right),
                Row.Top + std::max(Params.RowHeight - Params.OnePixel, 2 * Params.OnePixel)};
            // The pattern's 0 bits take the text colour, its 1 bits the window colour.
            const pg::COLORREF OldBack = pg::SetBkColor(DC, pg::ColorToRGB(pg::clWindow));
            pg::FillRect(DC, &Block, SmallTextBrush(Params.IsBold));
            pg::SetBkColor(DC, OldBack);
            continue;
        }
        const bool Ellipsis =
            Params.EndEllipsis && LastRow && (Row.Width > R.Width() || ForceEllipsis);
        int Length = Row.Length;
        if (Ellipsis) {
            // Shortened so that the text and the ellipsis fit; a left-aligned row keeps one.
            while (Length > 0 &&
                   PrefixWidth(DC, Params, Row, Length) + Params.EllipsisWidth > R.Width())
                --Length;
            if (Length == 0 && Params.HorzAlign == 0) Length = 1;
        }
        const int Left =
            Ellipsis ? EllipsisRowLeft(R, Params, Row,
                                       PrefixWidth(DC, Params, Row, Length) + Params.EllipsisWidth)
                     : Row.Left;
        // The justification and clip set for this row are undone by the RestoreDC at the end, so
        // they never reach the next row.
        const int Saved = pg::SaveDC(DC);
        // The room left in R is spread over the row's blanks. Rows that show an ellipsis are not
        // justified.
        if (Params.HorzAlign >= 3 && !Ellipsis && Row.SpaceCount > 0 && R.Width() > Row.Width)
            pg::SetTextJustification(DC, R.Width() - Row.Width, Row.SpaceCount);
        // The row is clipped to R only when it actually crosses one of R's edges.
        if (!Params.NoClip &&
            (Row.Width > R.Width() || Row.Top < R.Top || Row.Top + Params.RowHeight > R.Bottom))
            pg::IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
        const std::string S = ToAnsi(Row.Text, Length);
        // The right edge of the drawn characters, where the ellipsis begins.
        const int TextEnd = Left + PrefixWidth(DC, Params, Row, Length);
        // The highlight made relative to the row and clamped to its drawn characters. Example:
        // start 5, length 4, row offset 3, length 10 gives From 2, To 6.
        const int From = std::max(HighlightStart - Row.TextOffset, 0);
        const int To = std::min(HighlightStart + HighlightLength - Row.TextOffset, Length);
        bool HighlightToEnd = false;
        if (HighlightLength >= 1 && From < To) {
            int HighlightLeft = Left + PrefixWidth(DC, Params, Row, From);
            int HighlightRight = Left + PrefixWidth(DC, Params, Row, To);
            if (IsRightToLeft(Params.CharSet)) {
                // The first character stands at the row's right end: the range is mirrored.
                const int Mirror = Left + TextEnd;
                std::tie(HighlightLeft, HighlightRight) =
                    std::pair{Mirror - HighlightRight, Mirror - HighlightLeft};
            }
            const TRect H{HighlightLeft, Row.Top, HighlightRight, Row.Top + Params.RowHeight};
            // The whole row is drawn in highlight colours but clipped to H, so only the
            // highlighted characters show them. H is then excluded so the normal pass cannot draw
            // over them.
            const int Inner = pg::SaveDC(DC);
            pg::IntersectClipRect(DC, H.Left, H.Top, H.Right, H.Bottom);
            const pg::HBRUSH Brush = pg::CreateSolidBrush(pg::ColorToRGB(HighlightBackColor));
            pg::FillRect(DC, &H, Brush);
            pg::DeleteObject(Brush);
            const pg::COLORREF OldColor = pg::SetTextColor(DC, pg::ColorToRGB(HighlightTextColor));
            DrawRowText(DC, Params, Left, Row.Top, S);
            pg::SetTextColor(DC, OldColor);
            pg::RestoreDC(DC, Inner);
            pg::ExcludeClipRect(DC, H.Left, H.Top, H.Right, H.Bottom);
            // When the highlight reaches the last drawn character, the ellipsis is drawn in the
            // highlight text colour too.
            HighlightToEnd = To >= Length;
        }
        DrawRowText(DC, Params, Left, Row.Top, S);
        if (Ellipsis) {
            const pg::COLORREF OldColor =
                HighlightToEnd ? pg::SetTextColor(DC, pg::ColorToRGB(HighlightTextColor)) : 0;
            DrawEllipsis(DC, R, Params, TextEnd, Row.Top);
            if (HighlightToEnd) pg::SetTextColor(DC, OldColor);
        }
        pg::RestoreDC(DC, Saved);
    }
    pg::SetBkMode(DC, OldMode);
}

} // namespace toolkit::base
