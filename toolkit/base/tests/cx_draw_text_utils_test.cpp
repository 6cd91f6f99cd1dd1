#include "toolkit/base/cx_draw_text_utils.h"
#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/text_out.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace toolkit::base {
namespace {

namespace pg = platform::gdi;

// Every character 6 pixels wide, rows 10 high.
TSize SixPixels(const wchar_t*, int Length) {
    return {6 * Length, 10};
}

TcxTextParams Params(bool WordWrap = true) {
    TcxTextParams P;
    P.FullHeight = 10;
    P.RowHeight = 10;
    P.WordWrap = WordWrap;
    return P;
}

std::vector<std::wstring> RowTexts(const TcxTextRows& Rows) {
    std::vector<std::wstring> Result;
    for (int I = 0; I < Rows.Count; ++I) {
        const TcxTextRow& Row = cxGetTextRow(Rows, I);
        Result.emplace_back(Row.Text, static_cast<std::size_t>(Row.Length));
    }
    return Result;
}

struct BreakCase {
    std::string Name;
    std::wstring Text;
    int Width;
    TcxTextParams Params;
    std::vector<std::wstring> Rows;
};

class TextRowBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TextRowBreaking, MakesTheRows) {
    TcxTextRows Rows;
    int Count = 0;
    cxMakeTextRows(SixPixels, GetParam().Text, {0, 0, GetParam().Width, 1000}, GetParam().Params,
                   Rows, Count);
    EXPECT_EQ(RowTexts(Rows), GetParam().Rows);
    EXPECT_EQ(Count, Rows.Count);
}

TcxTextParams InsideWords() {
    TcxTextParams P = Params();
    P.BreakInsideWords = true;
    return P;
}
TcxTextParams Centred() {
    TcxTextParams P = Params();
    P.HorzAlign = 1;
    return P;
}
TcxTextParams CutSpaces(std::uint8_t HorzAlign = 0) {
    TcxTextParams P = Params();
    P.HorzAlign = HorzAlign;
    P.SkipSpacesAfterWrap = true;
    return P;
}

// U+4E00 and U+4E8C are wide; U+3002 and U+300D may not begin a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRowBreaking,
    ::testing::Values(
        BreakCase{"WrapsAtTheSpace", L"aaa bbb ccc", 45, Params(), {L"aaa bbb", L"ccc"}},
        BreakCase{"LongWordStaysWhole", L"abcdefghij xy", 30, Params(), {L"abcdefghij", L"xy"}},
        BreakCase{
            "LongWordBrokenInsideWords", L"abcdefghij", 30, InsideWords(), {L"abcde", L"fghij"}},
        BreakCase{"CrLfBreaks", L"a\r\nb", 100, Params(), {L"a", L"b"}},
        BreakCase{"LfCrBreaksOnce", L"a\n\rb", 100, Params(false), {L"a", L"b"}},
        BreakCase{"TwoLineBreaksLeaveAnEmptyRow", L"a\n\nb", 100, Params(), {L"a", L"", L"b"}},
        BreakCase{"NoWrapKeepsTheLine", L"aaa bbb ccc", 20, Params(false), {L"aaa bbb ccc"}},
        BreakCase{"WideCharactersBreakOneByOne",
                  L"\x4E00\x4E8C\x4E00\x4E8C",
                  13,
                  Params(),
                  {L"\x4E00\x4E8C", L"\x4E00\x4E8C"}},
        BreakCase{"ClosingBracketStaysWithTheWideCharacter",
                  L"\x4E00\x4E8C\x300D",
                  13,
                  Params(),
                  {L"\x4E00", L"\x4E8C\x300D"}},
        BreakCase{"FullStopStaysWithTheWideCharacter",
                  L"\x4E00\x3002\x4E8C",
                  12,
                  Params(),
                  {L"\x4E00\x3002", L"\x4E8C"}},
        BreakCase{"CentredDropsTheTrailingSpace", L"aa  bb", 20, Centred(), {L"aa", L"bb"}},
        BreakCase{"CutSpacesSkipsThemAll", L"aa    bb", 20, CutSpaces(), {L"aa ", L"bb"}},
        // Cutting the spaces after a wrap comes on top of what the alignment does at the break.
        BreakCase{
            "CutSpacesStillSkipsATabAtTheBreak", L"aaa\tbb", 20, CutSpaces(), {L"aaa", L"bb"}},
        BreakCase{
            "CentredCutSpacesDropsTheTrailingSpace", L"aa   bb", 20, CutSpaces(1), {L"aa", L"bb"}},
        BreakCase{
            "RightCutSpacesDropsTheTrailingSpace", L"aa bb", 20, CutSpaces(2), {L"aa", L"bb"}}),
    [](const auto& Info) { return Info.param.Name; });

TEST(TextRows, WholeRowsOnlyStopsBeforeAPartlyVisibleRow) {
    TcxTextParams P = Params();
    TcxTextRows Rows;
    int Count = 0;
    EXPECT_FALSE(cxMakeTextRows(SixPixels, L"a\nb\nc\nd", {0, 0, 100, 25}, P, Rows, Count));
    EXPECT_EQ(RowTexts(Rows), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    P.WholeRowsOnly = true;
    EXPECT_FALSE(cxMakeTextRows(SixPixels, L"a\nb\nc\nd", {0, 0, 100, 25}, P, Rows, Count));
    EXPECT_EQ(RowTexts(Rows), (std::vector<std::wstring>{L"a", L"b"}));
    P.CountOnly = true;
    EXPECT_TRUE(cxMakeTextRows(SixPixels, L"a\nb\nc\nd", {0, 0, 100, 25}, P, Rows, Count));
    EXPECT_EQ(Count, 4);
}

TEST(TextRows, RowsBeyond32LandInTheOverflow) {
    std::wstring Text;
    for (int I = 0; I < 40; ++I)
        Text += L"x\n";
    TcxTextRows Rows;
    int Count = 0;
    TcxTextParams P = Params();
    P.CountOnly = true;
    cxMakeTextRows(SixPixels, Text, {0, 0, 100, 10}, P, Rows, Count);
    EXPECT_EQ(Count, 40);
    EXPECT_EQ(cxGetTextRow(Rows, 32).TextOffset, 64);
    EXPECT_EQ(&cxGetTextRow(Rows, 32), &Rows.Overflow[0]);
    cxResetTextRows(Rows);
    EXPECT_EQ(Rows.Count, 0);
    EXPECT_TRUE(Rows.Overflow.empty());
}

TEST(TextRows, JustifyAllTrimsAndCountsTheBlanks) {
    TcxTextParams P = Params();
    P.HorzAlign = 4;
    TcxTextRows Rows;
    int Count = 0;
    cxMakeTextRows(SixPixels, L"a b\tc  ", {0, 0, 100, 100}, P, Rows, Count);
    ASSERT_EQ(Count, 1);
    EXPECT_EQ(RowTexts(Rows).front(), L"a b\tc");
    EXPECT_EQ(cxGetTextRow(Rows, 0).SpaceCount, 2);
}

struct PlaceCase {
    std::string Name;
    std::uint8_t HorzAlign, VertAlign;
    TPoint FirstRow;
};

class TextRowPlacing : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TextRowPlacing, PlacesTheFirstRow) {
    TcxTextParams P = Params();
    P.HorzAlign = GetParam().HorzAlign;
    P.VertAlign = GetParam().VertAlign;
    TcxTextRows Rows;
    int Count = 0;
    cxMakeTextRows(SixPixels, L"abcd\nab", {10, 20, 110, 70}, P, Rows, Count);
    cxPlaceTextRows({10, 20, 110, 70}, P, Rows, Count);
    const TcxTextRow& Row = cxGetTextRow(Rows, 0);
    EXPECT_EQ((TPoint{Row.Left, Row.Top}), GetParam().FirstRow);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRowPlacing,
                         ::testing::Values(PlaceCase{"LeftTop", 0, 0, {10, 20}},
                                           PlaceCase{"CentreCentre", 1, 1, {48, 35}},
                                           PlaceCase{"RightBottom", 2, 2, {86, 50}}),
                         [](const auto& Info) { return Info.param.Name; });

TEST(TextRows, SpreadRowsShareTheHeight) {
    // Rows 10 pixels high: spread when a row is less than the free height over the gaps, which
    // may leave a fraction (31: 21 over 2 gaps is 10.5); the pixels over go to the first rows.
    const struct {
        int Height;
        int Tops[3];
    } Cases[] = {{51, {0, 21, 41}}, {31, {0, 11, 21}}, {30, {0, 10, 20}}, {20, {0, 10, 20}}};
    for (const auto& C : Cases) {
        TcxTextParams P = Params();
        P.VertAlign = 3;
        TcxTextRows Rows;
        int Count = 0;
        cxMakeTextRows(SixPixels, L"a\nb\nc", {0, 0, 100, C.Height}, P, Rows, Count);
        ASSERT_EQ(Count, 3) << C.Height;
        cxPlaceTextRows({0, 0, 100, C.Height}, P, Rows, Count);
        for (int I = 0; I < 3; ++I)
            EXPECT_EQ(cxGetTextRow(Rows, I).Top, C.Tops[I]) << C.Height << " row " << I;
    }
}

TEST(TextRows, LongestRowWidth) {
    TcxTextRows Rows;
    int Count = 0;
    cxMakeTextRows(SixPixels, L"ab\nabcd\nabc", {0, 0, 100, 100}, Params(), Rows, Count);
    EXPECT_EQ(cxGetLongestTextRowWidth(Rows, 1), 12);
    EXPECT_EQ(cxGetLongestTextRowWidth(Rows, 10), 24);
    EXPECT_EQ(cxGetLongestTextRowWidth(Rows, 0), 0);
}

// Drawn on a surface: the highlighted characters sit on the highlight colour, the rest of the
// row on the background. For a right-to-left character set the first characters stand at the
// row's right end, so the highlight of "abc " lies over the right part of the drawn row.
TEST(TextRowsDrawing, HighlightFillsItsCharactersOnly) {
    const struct {
        std::uint8_t CharSet;
        int Start, Length;
        bool Mirrored;
    } Cases[] = {{pg::DEFAULT_CHARSET, 4, 3, false}, {pg::HEBREW_CHARSET, 0, 4, true}};
    for (const auto& C : Cases) {
        testing_support::TestSurface Surface(120, 20, pg::RGB(255, 255, 255));
        const HDC DC = Surface.DC();
        TcxTextParams P;
        cxCalcTextParams(DC, CXTO_WORDBREAK, P);
        P.CharSet = C.CharSet;
        TcxTextRows Rows;
        int Count = 0;
        const TRect R{0, 0, 120, 20};
        cxMakeTextRows(DC, "abc def", R, P, Rows, Count);
        cxPlaceTextRows(R, P, Rows, Count);
        const pg::COLORREF Back = pg::RGB(0, 0, 255);
        cxTextRowsOutHighlight(DC, R, P, Rows, Count, false, C.Start, C.Length,
                               pg::RGB(255, 255, 255), Back);
        const auto Measure = cxTextMeasureOfDC(DC, P);
        const int Width = Measure(L"abc def", 7).cx;
        int Left = Measure(L"abc def", C.Start).cx;
        int Right = Measure(L"abc def", C.Start + C.Length).cx;
        if (C.Mirrored) std::tie(Left, Right) = std::pair{Width - Right, Width - Left};
        ASSERT_GT(Left, 0);
        EXPECT_EQ(Surface.At(Left, 1), Back) << int(C.CharSet);
        EXPECT_EQ(Surface.At(Right - 1, 1), Back) << int(C.CharSet);
        EXPECT_NE(Surface.At(Left - 1, 1), Back) << int(C.CharSet);
        EXPECT_NE(Surface.At(Right, 1), Back) << int(C.CharSet);
    }
}

// A justified wrapped row spreads the free width over its space, so that its last word ends at
// the rectangle's right edge; the last row, not wrapped, stays as it is. Judged against the words
// drawn by hand where they belong.
TEST(TextRowsDrawing, AJustifiedRowEndsAtTheRightEdge) {
    const pg::COLORREF White = pg::RGB(255, 255, 255);
    testing_support::TestSurface Drawn(120, 40, White);
    testing_support::TestSurface Expected(120, 40, White);
    TcxTextParams P;
    cxCalcTextParams(Drawn.DC(), CXTO_WORDBREAK | CXTO_JUSTIFY_HORIZONTALLY, P);
    const auto Measure = cxTextMeasureOfDC(Drawn.DC(), P);
    // Room for "a b " but not for "a b c".
    const int Width = Measure(L"a b ", 4).cx + 2;
    ASSERT_LT(Width, Measure(L"a b c", 5).cx);
    const TRect R{0, 0, Width, 40};
    TcxTextRows Rows;
    int Count = 0;
    cxMakeTextRows(Drawn.DC(), "a b c d", R, P, Rows, Count);
    ASSERT_EQ(RowTexts(Rows), (std::vector<std::wstring>{L"a b", L"c d"}));
    EXPECT_EQ(cxGetTextRow(Rows, 0).SpaceCount, 1);
    cxPlaceTextRows(R, P, Rows, Count);
    cxTextRowsOutHighlight(Drawn.DC(), R, P, Rows, Count);

    pg::SetBkMode(Expected.DC(), pg::TRANSPARENT);
    pg::TextOut(Expected.DC(), 0, 0, "a", 1);
    pg::TextOut(Expected.DC(), Width - Measure(L"b", 1).cx, 0, "b", 1);
    pg::TextOut(Expected.DC(), 0, P.RowHeight, "c d", 3);
    int Ink = 0;
    for (int Y = 0; Y < 40; ++Y) {
        const std::string Want = Expected.Row(Y, {{'#', pg::RGB(0, 0, 0)}});
        Ink += static_cast<int>(std::count(Want.begin(), Want.end(), '#'));
        ASSERT_EQ(Drawn.Row(Y, {{'#', pg::RGB(0, 0, 0)}}), Want) << "row " << Y;
    }
    EXPECT_GT(Ink, 0);
}

// A tabbed text so long that its width needs more than 16 bits is measured whole.
TEST(TextRowsParams, ALongTabbedTextIsMeasuredWhole) {
    testing_support::TestSurface Surface(10, 10);
    TcxCanvas Canvas(&Surface.Canvas());
    Canvas.Font().SetHeight(-20);
    TcxTextParams P;
    cxCalcCanvasTextParams(Canvas, CXTO_EXPANDTABS, P);
    ASSERT_TRUE(P.ExpandTabs);
    const auto Measure = cxTextMeasureOfDC(Surface.DC(), P);
    const int W = Measure(L"W", 1).cx;
    ASSERT_GT(W, 0);
    for (const int Length : {100, 4096, 8000}) {
        const std::wstring Text(static_cast<std::size_t>(Length), L'W');
        const TSize Size = Measure(Text.c_str(), Length);
        EXPECT_EQ(Size.cx, W * Length) << Length;
        EXPECT_EQ(Size.cy, P.FullHeight) << Length;
    }
}

TEST(TextRowsDrawing, EllipsisRowIsShortenedToFit) {
    testing_support::TestSurface Surface(60, 20, pg::RGB(255, 255, 255));
    const HDC DC = Surface.DC();
    TcxTextParams P;
    cxCalcTextParams(DC, CXTO_END_ELLIPSIS | CXTO_SINGLELINE, P);
    EXPECT_GT(P.EllipsisWidth, 0);
    TcxTextRows Rows;
    int Count = 0;
    const TRect R{0, 0, 40, 20};
    cxMakeTextRows(DC, "wwwwwwwwwwwwwwww", R, P, Rows, Count);
    cxPlaceTextRows(R, P, Rows, Count);
    cxTextRowsOutHighlight(DC, R, P, Rows, Count);
    // Nothing is drawn right of the rectangle.
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 40; X < 60; ++X)
            ASSERT_EQ(Surface.At(X, Y), pg::RGB(255, 255, 255)) << X << "," << Y;
}

// A right-aligned or centred row cut short for its ellipsis stands by its alignment with the
// ellipsis: its first characters are seen, not pushed out left of the rectangle. Judged against
// the kept characters and the ellipsis drawn by hand where they belong.
TEST(TextRowsDrawing, AnEllipsisRowStandsByItsAlignment) {
    const pg::COLORREF White = pg::RGB(255, 255, 255);
    for (const std::uint32_t Align : {CXTO_RIGHT, CXTO_CENTER_HORIZONTALLY}) {
        SCOPED_TRACE(Align);
        testing_support::TestSurface Drawn(100, 20, White);
        testing_support::TestSurface Expected(100, 20, White);
        TcxTextParams P;
        cxCalcTextParams(Drawn.DC(), Align | CXTO_END_ELLIPSIS | CXTO_SINGLELINE, P);
        const auto Measure = cxTextMeasureOfDC(Drawn.DC(), P);
        const std::wstring Text = L"abcdefghijklmnop";
        const TRect R{20, 0, 70, 20};
        ASSERT_GT(Measure(Text.c_str(), 16).cx, R.Width());
        int Kept = 16;
        while (Kept > 0 && Measure(Text.c_str(), Kept).cx + P.EllipsisWidth > R.Width())
            --Kept;
        ASSERT_GT(Kept, 0);
        const int Free = R.Width() - Measure(Text.c_str(), Kept).cx - P.EllipsisWidth;
        const int X = R.Left + (Align == CXTO_RIGHT ? Free : Free / 2);

        TcxTextRows Rows;
        int Count = 0;
        cxMakeTextRows(Drawn.DC(), "abcdefghijklmnop", R, P, Rows, Count);
        cxPlaceTextRows(R, P, Rows, Count);
        cxTextRowsOutHighlight(Drawn.DC(), R, P, Rows, Count);

        pg::SetBkMode(Expected.DC(), pg::TRANSPARENT);
        pg::TextOut(Expected.DC(), X, 0, "abcdefghijklmnop", Kept);
        pg::TextOut(Expected.DC(), X + Measure(Text.c_str(), Kept).cx, 0, "...", 3);
        for (int Y = 0; Y < 20; ++Y)
            ASSERT_EQ(Drawn.Row(Y, {{'#', pg::RGB(0, 0, 0)}}),
                      Expected.Row(Y, {{'#', pg::RGB(0, 0, 0)}}))
                << "row " << Y;
    }
}

// An empty last row that must show an ellipsis shows it where its alignment puts a row: at the
// left edge, in the middle, or ending at the right edge.
TEST(TextRowsDrawing, AnEmptyLastRowWithForcedEllipsisShowsIt) {
    const pg::COLORREF White = pg::RGB(255, 255, 255);
    for (const std::uint32_t Align : {CXTO_LEFT, CXTO_CENTER_HORIZONTALLY, CXTO_RIGHT}) {
        SCOPED_TRACE(Align);
        testing_support::TestSurface Drawn(100, 20, White);
        testing_support::TestSurface Expected(100, 20, White);
        TcxTextParams P;
        cxCalcTextParams(Drawn.DC(), Align | CXTO_END_ELLIPSIS | CXTO_SINGLELINE, P);
        const TRect R{20, 0, 70, 20};
        const int Free = R.Width() - P.EllipsisWidth;
        const int X = R.Left + (Align == CXTO_RIGHT                 ? Free
                                : Align == CXTO_CENTER_HORIZONTALLY ? Free / 2
                                                                    : 0);
        TcxTextRows Rows;
        int Count = 0;
        cxMakeTextRows(Drawn.DC(), "", R, P, Rows, Count);
        ASSERT_EQ(Count, 1);
        cxPlaceTextRows(R, P, Rows, Count);
        cxTextRowsOutHighlight(Drawn.DC(), R, P, Rows, Count, true);

        pg::SetBkMode(Expected.DC(), pg::TRANSPARENT);
        pg::TextOut(Expected.DC(), X, 0, "...", 3);
        int Ink = 0;
        for (int Y = 0; Y < 20; ++Y) {
            const std::string Want = Expected.Row(Y, {{'#', pg::RGB(0, 0, 0)}});
            Ink += static_cast<int>(std::count(Want.begin(), Want.end(), '#'));
            ASSERT_EQ(Drawn.Row(Y, {{'#', pg::RGB(0, 0, 0)}}), Want) << "row " << Y;
        }
        EXPECT_GT(Ink, 0);
    }
}

// A forced ellipsis in a rectangle narrower than the ellipsis stays inside the rectangle, as a
// left-aligned one does: what is cut off is its end, and nothing is drawn over what lies left of
// the rectangle.
TEST(TextRowsDrawing, AForcedEllipsisWiderThanTheRectangleStaysInIt) {
    const pg::COLORREF White = pg::RGB(255, 255, 255);
    for (const std::uint32_t Align : {CXTO_CENTER_HORIZONTALLY, CXTO_RIGHT})
        for (const char* Text : {"", "i"}) {
            SCOPED_TRACE(testing::Message() << Align << " '" << Text << "'");
            testing_support::TestSurface Drawn(100, 20, White);
            TcxTextParams P;
            cxCalcTextParams(Drawn.DC(), Align | CXTO_END_ELLIPSIS | CXTO_SINGLELINE, P);
            ASSERT_GT(P.EllipsisWidth, 4);
            const TRect R{40, 0, 40 + P.EllipsisWidth - 4, 20};
            TcxTextRows Rows;
            int Count = 0;
            cxMakeTextRows(Drawn.DC(), Text, R, P, Rows, Count);
            ASSERT_EQ(Count, 1);
            cxPlaceTextRows(R, P, Rows, Count);
            cxTextRowsOutHighlight(Drawn.DC(), R, P, Rows, Count, true);
            int Inside = 0, Outside = 0;
            for (int Y = 0; Y < 20; ++Y)
                for (int X = 0; X < 100; ++X)
                    if (Drawn.At(X, Y) != White) ++(X >= R.Left && X < R.Right ? Inside : Outside);
            EXPECT_GT(Inside, 0);
            EXPECT_EQ(Outside, 0);
        }
}

// Text under 6 pixels high is drawn as a pattern block over the row's text: a checkerboard of
// the text colour and the window colour, or solid text colour for a bold font.
TEST(TextRowsDrawing, SmallTextIsAPatternBlock) {
    for (const bool Bold : {false, true}) {
        SCOPED_TRACE(Bold ? "bold" : "normal");
        const pg::COLORREF Ground = pg::RGB(0, 0, 255), Ink = pg::RGB(255, 0, 0);
        testing_support::TestSurface Surface(40, 10, Ground);
        TcxCanvas Canvas(&Surface.Canvas());
        Canvas.Font().SetHeight(-4);
        Canvas.Font().SetStyle(Bold ? pg::fsBold : 0);
        Canvas.Font().SetColor(Ink);
        TcxTextParams P;
        cxCalcCanvasTextParams(Canvas, CXTO_PATTERNEDTEXT | CXTO_SINGLELINE, P);
        ASSERT_LT(P.FullHeight, 6);
        ASSERT_TRUE(P.PatternSmallText);
        ASSERT_EQ(P.IsBold, Bold);
        pg::SetTextColor(Surface.DC(), Ink);
        TcxTextRows Rows;
        int Count = 0;
        const TRect R{0, 0, 40, 10};
        cxMakeTextRowsForCanvas(Canvas, "abc", R, P, Rows, Count);
        cxPlaceTextRows(R, P, Rows, Count);
        const int Width = cxGetTextRow(Rows, 0).Width;
        ASSERT_GE(Width, 4);
        cxTextRowsOutHighlight(Surface.DC(), R, P, Rows, Count);
        const pg::COLORREF Window = pg::ColorToRGB(pg::clWindow);
        // Inside the row by one pixel at the top and the bottom, as wide as the text.
        const std::string Blank(40, '.');
        EXPECT_EQ(Surface.Row(0, {{'#', Ink}, {'w', Window}}), Blank);
        EXPECT_EQ(Surface.Row(P.RowHeight - 1, {{'#', Ink}, {'w', Window}}), Blank);
        for (int Y = 1; Y < P.RowHeight - 1; ++Y) {
            std::string Expected;
            for (int X = 0; X < 40; ++X)
                Expected += X >= Width ? '.' : (Bold || (X + Y) % 2 == 0) ? '#' : 'w';
            EXPECT_EQ(Surface.Row(Y, {{'#', Ink}, {'w', Window}}), Expected) << "row " << Y;
        }
    }
}

// The canvas's own font is measured, not the one its context held before.
TEST(TextRowsParams, CanvasParamsSelectTheCanvasFont) {
    testing_support::TestSurface Surface(10, 10);
    TcxCanvas Canvas(&Surface.Canvas());
    Canvas.Font().SetHeight(-40);
    TcxTextParams P;
    cxCalcCanvasTextParams(Canvas, 0, P);
    EXPECT_EQ(P.FullHeight, Canvas.TextHeight("Zg"));
    EXPECT_GE(P.FullHeight, 40);
}

} // namespace
} // namespace toolkit::base
