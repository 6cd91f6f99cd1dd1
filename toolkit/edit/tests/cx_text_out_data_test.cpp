/*
 * Checks the text layout that edit text is drawn with. cxPrepareTextOutData splits a string into
 * rows for a rectangle and flags. cxSetTextOutSelection clips a selection to the characters that
 * layout shows, and cxMeasureTextRows and cxIsTextClipped measure text and decide whether a hint
 * is needed. The InplaceTextEdit fixture drives the same layout through a text edit's view data
 * and view info: Calculate comes first, then Paint, the hint queries, PrepareTextOutData or
 * Offset. Every width and height is measured on a test surface, so the expectations hold for
 * whatever font the surface has.
 */
#include "toolkit/edit/cx_text_out_data.h"

#include "toolkit/edit/cx_edit_style.h"
#include "toolkit/edit/cx_text_edit_properties.h"
#include "toolkit/edit/cx_text_edit_view.h"

#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/gdi/text_out.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pg = platform::gdi;
namespace tb = toolkit::base;
using tb::testing_support::TestSurface;

// SingleLine is the constant flag set as it stands. MultiRow clears cxtfSingleLine from it and
// adds word breaking and edit-control layout, so text wraps at blanks.
constexpr unsigned SingleLine = cxtfConstant;
constexpr unsigned MultiRow = (cxtfConstant & ~cxtfSingleLine) | cxtfWordBreak | cxtfEditControl;

// Pixel width of the text in the DC's current font. The rectangles add one pixel to it so that the
// measured text just fits.
int WidthOf(HDC DC, const std::string& Text) {
    pg::TSize Size;
    pg::GetTextExtentPoint32(DC, Text.data(), static_cast<int>(Text.size()), &Size);
    return Size.cx;
}

// Row height from cxCalcTextParams with flags 0. The row Top checks step by this value.
int RowHeightOf(HDC DC) {
    tb::TcxTextParams P;
    tb::cxCalcTextParams(DC, 0, P);
    return P.RowHeight;
}

// Copies each row's Text/Length span, so a blank that a wrapped row keeps at its end shows up in
// the comparison.
std::vector<std::string> RowTexts(const TcxTextOutData& Data) {
    std::vector<std::string> Result;
    for (int I = 0; I < Data.RowCount; ++I) {
        const tb::TcxTextRow& Row = tb::cxGetTextRow(Data.TextRows, I);
        Result.emplace_back(Row.Text, Row.Text + Row.Length);
    }
    return Result;
}

// Widths and heights are given by what they must hold: the width of a text plus one pixel, a
// number of rows. A wrapped left-aligned row keeps the blank after its last word when that fits.
struct RowsCase {
    std::string Name;
    std::string Text;
    // Text whose measured width plus one pixel gives the rectangle's width.
    std::string WidthFor;
    // Height of the rectangle in rows of RowHeightOf.
    int Rows;
    unsigned Flags;
    // Passed to cxPrepareTextOutData as the row limit. Every case that leaves the cut to the
    // height passes 0 here.
    int MaxLineCount;
    std::vector<std::string> Expected;
    // Expected value of Data.ForceEndEllipsis. It is true only when the end-ellipsis flag is set
    // and the row limit, not the height, ends the text.
    bool ForceEndEllipsis;
};

class TextOutRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(TextOutRows, LaysTheTextOutForTheRectangle) {
    const RowsCase& C = GetParam();
    TestSurface S(400, 200);
    const TRect R{5, 5, 5 + WidthOf(S.DC(), C.WidthFor) + 1, 5 + C.Rows * RowHeightOf(S.DC())};
    TcxTextOutData Data;
    cxPrepareTextOutData(S.DC(), C.Text, R, C.Flags, Data, C.MaxLineCount);
    EXPECT_EQ(RowTexts(Data), C.Expected);
    EXPECT_EQ(Data.ForceEndEllipsis, C.ForceEndEllipsis);
    // Rows stack with no gap or overlap: each row is exactly one row height below the previous
    // one.
    for (int I = 0; I < Data.RowCount; ++I)
        EXPECT_EQ(tb::cxGetTextRow(Data.TextRows, I).Top, R.Top + I * RowHeightOf(S.DC())) << I;
}

// In CutToTheRowsTheHeightHolds, three wrapped rows meet a two-row height, so "gamma" is dropped
// and no ellipsis is forced. In MaxLineCountForcesTheEllipsis, the height has room for 5 rows but
// the limit of 1 cuts the text, and the end-ellipsis flag makes ForceEndEllipsis true. EmptyText
// gives no rows at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextOutRows,
    ::testing::Values(
        RowsCase{"OneRowThatFits",
                 "alpha beta gamma",
                 "alpha beta gamma",
                 3,
                 SingleLine,
                 0,
                 {"alpha beta gamma"},
                 false},
        // The row stays whole; the paint shortens it to make room for the ellipsis.
        RowsCase{"OneRowTooWide",
                 "alpha beta gamma",
                 "alpha",
                 3,
                 SingleLine | cxtfEndEllipsis,
                 0,
                 {"alpha beta gamma"},
                 false},
        RowsCase{"WrappedAtWords",
                 "alpha beta gamma",
                 "alpha beta",
                 3,
                 MultiRow,
                 0,
                 {"alpha beta", "gamma"},
                 false},
        RowsCase{"LineBreaksStartRows",
                 "one\ntwo",
                 "one two three",
                 3,
                 MultiRow,
                 0,
                 {"one", "two"},
                 false},
        RowsCase{"CutToTheRowsTheHeightHolds",
                 "alpha beta gamma",
                 "alpha",
                 2,
                 MultiRow,
                 0,
                 {"alpha", "beta "},
                 false},
        // The last row keeps the word that does not fit, so that the ellipsis replaces it.
        RowsCase{"LastRowCarriesTheEllipsis",
                 "alpha beta gamma",
                 "alpha",
                 2,
                 MultiRow | cxtfEndEllipsis,
                 0,
                 {"alpha", "beta gamma"},
                 false},
        RowsCase{"MaxLineCountForcesTheEllipsis",
                 "alpha beta gamma",
                 "alpha",
                 5,
                 MultiRow | cxtfEndEllipsis,
                 1,
                 {"alpha"},
                 true},
        RowsCase{"MaxLineCountWithoutEllipsis",
                 "alpha beta gamma",
                 "alpha",
                 5,
                 MultiRow,
                 2,
                 {"alpha", "beta "},
                 false},
        RowsCase{"EmptyText", "", "alpha", 2, MultiRow, 0, {}, false}),
    [](const auto& Info) { return Info.param.Name; });

struct SelectionCase {
    std::string Name;
    // Start and Length are asked of cxSetTextOutSelection; the Expected pair is what it stores
    // after clipping.
    int Start, Length;
    int ExpectedStart, ExpectedLength;
};

class TextOutSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(TextOutSelection, IsClippedToTheVisibleCharacters) {
    const SelectionCase& C = GetParam();
    TestSurface S(400, 200);
    // "alpha" and "beta " are shown; "gamma" is cut.
    const TRect R{0, 0, WidthOf(S.DC(), "alpha") + 1, 2 * RowHeightOf(S.DC())};
    TcxTextOutData Data;
    // The text wraps into "alpha" and "beta " with "gamma" cut off, so the visible length counts
    // source characters: 5 for "alpha", 1 for the blank that ends that row, 5 for "beta ", which
    // makes 11.
    cxPrepareTextOutData(S.DC(), "alpha beta gamma", R, MultiRow, Data);
    ASSERT_EQ(cxGetTextOutVisibleLength(Data), 11);
    // The colours are stored as given even when the range is cleared to 0, 0.
    cxSetTextOutSelection(Data, C.Start, C.Length, pg::clRed, pg::clBlue);
    EXPECT_EQ(Data.SelStart, C.ExpectedStart);
    EXPECT_EQ(Data.SelLength, C.ExpectedLength);
    EXPECT_EQ(Data.SelTextColor, pg::clRed);
    EXPECT_EQ(Data.SelBkColor, pg::clBlue);
}

// RunningPastTheEnd asks for 8 + 5 = 13 but only 11 characters are visible, so the length becomes
// 11 - 8 = 3. A negative start, a start at or past 11, or a zero length clears both values to 0.
INSTANTIATE_TEST_SUITE_P(Cases, TextOutSelection,
                         ::testing::Values(SelectionCase{"Inside", 2, 3, 2, 3},
                                           SelectionCase{"AcrossRows", 3, 5, 3, 5},
                                           SelectionCase{"RunningPastTheEnd", 8, 5, 8, 3},
                                           SelectionCase{"StartBelowZero", -1, 3, 0, 0},
                                           SelectionCase{"StartAtTheEnd", 11, 2, 0, 0},
                                           SelectionCase{"StartBeyond", 12, 1, 0, 0},
                                           SelectionCase{"Empty", 3, 0, 0, 0}),
                         [](const auto& Info) { return Info.param.Name; });

TEST(TextOutMeasuring, RowsAndWidestRow) {
    TestSurface S(10, 10);
    const HDC DC = S.DC();
    // A width of 0 does not wrap: the rows come only from the line breaks, and Width is the widest
    // of the three lines.
    const TcxTextRowsExtent Unbroken = cxMeasureTextRows(DC, "ab\nabcd wxyz\nabc", 0, SingleLine);
    EXPECT_EQ(Unbroken.RowCount, 3);
    EXPECT_EQ(Unbroken.Width, WidthOf(DC, "abcd wxyz"));
    // Both calls pass SingleLine, so here the width argument alone decides the wrapping. "alpha" +
    // 1 splits the text into three rows, and the widest row may be "beta " with its trailing
    // blank.
    const TcxTextRowsExtent Wrapped =
        cxMeasureTextRows(DC, "alpha beta gamma", WidthOf(DC, "alpha") + 1, SingleLine);
    EXPECT_EQ(Wrapped.RowCount, 3);
    EXPECT_EQ(Wrapped.Width,
              std::max({WidthOf(DC, "alpha"), WidthOf(DC, "beta "), WidthOf(DC, "gamma")}));
    // An empty text has no rows, whatever width is given.
    EXPECT_EQ(cxMeasureTextRows(DC, "", 50, SingleLine).RowCount, 0);
}

TEST(TextOutMeasuring, ClippedTextNeedsAHint) {
    TestSurface S(10, 10);
    const HDC DC = S.DC();
    const int H = RowHeightOf(DC);
    const int Alpha = WidthOf(DC, "alpha");
    EXPECT_FALSE(cxIsTextClipped(DC, "alpha", {0, 0, Alpha + 1, H}, SingleLine));
    // One row high and only as wide as "alpha", so "alpha beta" needs more room and counts as
    // clipped.
    EXPECT_TRUE(cxIsTextClipped(DC, "alpha beta", {0, 0, Alpha + 1, H}, SingleLine));
    EXPECT_FALSE(cxIsTextClipped(DC, "alpha beta", {0, 0, Alpha + 1, 2 * H}, MultiRow));
    // The two-row rectangle holds "alpha beta" wrapped, but "alpha beta gamma" wraps to three rows
    // and is clipped.
    EXPECT_TRUE(cxIsTextClipped(DC, "alpha beta gamma", {0, 0, Alpha + 1, 2 * H}, MultiRow));
    // Empty text is never clipped, even in a 1 by 1 rectangle.
    EXPECT_FALSE(cxIsTextClipped(DC, "", {0, 0, 1, 1}, SingleLine));
}

// A text edit drawn in place, as an owner that asks for rows draws it.
class InplaceTextEdit : public ::testing::Test {
protected:
    InplaceTextEdit() : Style(nullptr, cssNormal, nullptr, false), Properties(nullptr) {
        // The view data and view info are made from the properties. The casts below assume these
        // properties produce the text-edit kinds of both.
        Data = Properties.CreateViewData(Style, true);
        Info = Properties.GetViewInfoClass()();
    }
    TcxCustomTextEditViewData& TextData() { return static_cast<TcxCustomTextEditViewData&>(*Data); }
    TcxCustomTextEditViewInfo& View() { return static_cast<TcxCustomTextEditViewInfo&>(*Info); }
    // The edit value is turned into the draw value on the view info before Calculate lays it out.
    // The point (-1, -1) lies outside every bounds used here, and no mouse button is passed.
    void Calculate(tb::TcxCanvas& Canvas, const std::string& Text, const TRect& Bounds) {
        TextData().EditValueToDrawValue(Variant::String(Text), View());
        Data->Calculate(Canvas, Bounds, {-1, -1}, cxmbNone, {}, *Info, false);
    }
    int TextHeight(tb::TcxCanvas& Canvas) {
        // The visible font is set first, so that heights match the font the edit draws with.
        Canvas.SetFont(Style.GetVisibleFont());
        return Canvas.TextHeight("Zg");
    }

    TcxEditStyle Style;
    TcxTextEditProperties Properties;
    std::unique_ptr<TcxCustomEditViewData> Data;
    std::unique_ptr<TcxCustomEditViewInfo> Info;
};

TEST_F(InplaceTextEdit, TextFlagsFollowTheRowsTheTextTakes) {
    struct Case {
        const char* Name;
        const char* Text;
        unsigned Asked;
        TcxEditVertAlignment Vert;
        int Rows;
        unsigned Expected;
    };
    const unsigned Rows = cxvtfTextRows;
    // Short text keeps the constant flags even when rows are asked, and long text stays on one row
    // unless rows are asked. A rectangle that holds fewer rows than the text needs drops the
    // bottom alignment, so the text starts at the top.
    for (const Case& C : {
             Case{"Short", "abc", Rows, taTopJustify, 3, cxtfConstant},
             Case{"LongNotAsked", "alpha beta gamma delta", 0, taTopJustify, 3, cxtfConstant},
             Case{"LongAsked", "alpha beta gamma delta", Rows, taTopJustify, 3, MultiRow},
             Case{"EllipsisAsked", "alpha beta gamma delta", Rows | cxvtfEndEllipsis, taVCenter, 3,
                  MultiRow | cxtfEndEllipsis | cxtfVCenter},
             // Rows taller than the rectangle start at its top.
             Case{"TallerThanTheRectangle", "alpha beta gamma delta", Rows, taBottomJustify, 1,
                  MultiRow},
         }) {
        TestSurface S(10, 10);
        tb::TcxCanvas Canvas(&S.Canvas());
        Properties.Alignment().SetVert(C.Vert);
        // The view data is made again after the alignment is set, so each case starts from fresh
        // data and only its own asked flags in TextFlagsCache.
        Data = Properties.CreateViewData(Style, true);
        Data->TextFlagsCache = C.Asked;
        // The rectangle is 60 pixels wide and C.Rows text heights tall.
        Calculate(Canvas, C.Text, {0, 0, 60, C.Rows * TextHeight(Canvas)});
        EXPECT_EQ(View().DrawTextFlags, C.Expected) << C.Name;
    }
}

TEST_F(InplaceTextEdit, ContentSizeCountsTheRows) {
    TestSurface S(10, 10);
    tb::TcxCanvas Canvas(&S.Canvas());
    const int H = TextHeight(Canvas);
    const HDC DC = Canvas.Handle();
    const Variant Text = Variant::String("alpha beta gamma");
    // A height that is not 0 counts the in-place content offsets, one pixel above and below.
    const int V = 2;
    // Any width: one row, or with rows asked the widest line times the rows given.
    EXPECT_EQ(Data->GetEditContentSize(Canvas, Text, {-1, 1}),
              (TSize{WidthOf(DC, "alpha beta gamma"), H + V}));
    // With rows asked and a row count of 2, the width is the widest line ("alpha", not "ab") and
    // the height is two rows.
    Data->TextFlagsCache = cxvtfTextRows;
    EXPECT_EQ(Data->GetEditContentSize(Canvas, Variant::String("ab\nalpha"), {-1, 2}),
              (TSize{WidthOf(DC, "alpha"), 2 * H + V}));
    // A given width and row count; a width and no row count wraps (in place, 2 pixels less).
    EXPECT_EQ(Data->GetEditContentSize(Canvas, Text, {100, 3}), (TSize{100, 3 * H + V}));
    // Three pixels more than "alpha" leave "alpha" plus one pixel after the 2 in-place pixels, so
    // "alpha beta gamma" wraps into three rows: 3*H + V.
    const int Width = WidthOf(DC, "alpha") + 3;
    EXPECT_EQ(Data->GetEditContentSize(Canvas, Text, {Width, 0}), (TSize{Width, 3 * H + V}));
    // An empty text still takes one row.
    EXPECT_EQ(Data->GetEditContentSize(Canvas, Variant::String(""), {Width, 0}),
              (TSize{Width, H + V}));
    Data->TextFlagsCache = cxvtfTextRows | cxvtfAllowZeroHeight;
    // With cxvtfAllowZeroHeight, an empty text takes no height at all.
    EXPECT_EQ(Data->GetEditContentSize(Canvas, Variant::String(""), {Width, 0}), (TSize{Width, 0}));
    // A width of 2 leaves nothing after the 2 in-place pixels, and the size comes back as 0 by 0.
    EXPECT_EQ(Data->GetEditContentSize(Canvas, Variant::String(""), {2, 0}), (TSize{0, 0}));
}

TEST_F(InplaceTextEdit, HintOnlyForClippedText) {
    TestSurface S(10, 10);
    tb::TcxCanvas Canvas(&S.Canvas());
    const int H = TextHeight(Canvas);
    Calculate(Canvas, "alpha beta gamma delta", {0, 0, 50, H});
    // The point lies inside the one-row text rectangle and the long text is clipped, so a hint is
    // wanted.
    EXPECT_TRUE(View().NeedShowHint(Canvas, {10, H / 2}));
    // H + 5 is below the text rectangle, so no hint is wanted there even though the text is
    // clipped.
    EXPECT_FALSE(View().NeedShowHint(Canvas, {10, H + 5}));
    Calculate(Canvas, "ab", {0, 0, 50, H});
    EXPECT_FALSE(View().NeedShowHint(Canvas, {10, H / 2}));
}

// Asked through the view info every editor has, as a cell's owner asks before it shows a hint:
// the clipped text comes back whole, with its rectangle.
TEST_F(InplaceTextEdit, TheHintQueryOfEveryEditorAnswersForClippedText) {
    TestSurface S(10, 10);
    tb::TcxCanvas Canvas(&S.Canvas());
    const int H = TextHeight(Canvas);
    // Asked through the base view info, as an owner that knows nothing about text edits would ask.
    TcxCustomEditViewInfo& Any = *Info;
    TRect R{};
    // Starts as true, so the later EXPECT_FALSE proves that the query wrote it.
    bool MultiLine = true;
    std::string Text;
    Calculate(Canvas, "alpha beta gamma delta", {0, 0, 50, H});
    ASSERT_TRUE(Any.NeedShowHint(Canvas, {10, H / 2}, R, MultiLine, Text));
    EXPECT_EQ(Text, "alpha beta gamma delta");
    EXPECT_EQ(R, View().TextRect);
    EXPECT_FALSE(MultiLine);
    // The shorter query answers for the same point without returning a rectangle.
    EXPECT_TRUE(Any.NeedShowHintAt(Canvas, {10, H / 2}, Text));
    EXPECT_FALSE(Any.NeedShowHint(Canvas, {10, H + 5}, R, MultiLine, Text));
    // A refused hint empties Text; it does not leave the last answer in place.
    EXPECT_EQ(Text, "");
    Calculate(Canvas, "ab", {0, 0, 50, H});
    EXPECT_FALSE(Any.NeedShowHint(Canvas, {10, H / 2}, R, MultiLine, Text));
}

// Drawn: two rows of a wrapped text with a selection across them, the rest cut with an
// ellipsis; nothing lands outside the text rectangle.
TEST_F(InplaceTextEdit, PaintsRowsSelectionAndEllipsis) {
    tb::testing_support::ClassicColors Classic;
    const pg::COLORREF White = pg::RGB(255, 255, 255);
    // The pixel colour counted as selection background, matching the clBlue given in Selection
    // below.
    const pg::COLORREF SelBack = pg::RGB(0, 0, 255);
    TestSurface S(140, 60, White);
    tb::TcxCanvas Canvas(&S.Canvas());
    const int H = TextHeight(Canvas);
    // The edit colour is the same white as the surface, so only the text and the selection change
    // pixels.
    Style.SetColor(pg::clWhite);
    Data->TextFlagsCache = cxvtfTextRows | cxvtfEndEllipsis;
    // A little wider than "alpha beta" and two rows high, so the text wraps and "gamma delta
    // epsilon" cannot fit on the second row.
    const TRect Bounds{10, 10, 10 + Canvas.TextWidth("alpha beta") + 4, 10 + 2 * H};
    Calculate(Canvas, "alpha beta gamma delta epsilon", Bounds);
    ASSERT_FALSE(View().DrawTextFlags & cxtfSingleLine);
    // "ta gamma": from the end of the first row into the second.
    View().Selection = {8, 8, pg::clWhite, pg::clBlue};
    // Paint prepares the text-out data itself and carries the view's selection into it, as the
    // asserts below check.
    Info->Paint(Canvas);
    const TcxTextOutData& Out = View().TextOutData;
    ASSERT_TRUE(View().IsTextOutDataPrepared);
    ASSERT_EQ(Out.RowCount, 2);
    EXPECT_EQ(Out.SelStart, 8);
    const TRect& T = Out.TextRect;
    // Counts the pixels of exactly Color in the half-open box from Left/Top to Right/Bottom.
    auto CountIn = [&](int Left, int Top, int Right, int Bottom, pg::COLORREF Color) {
        int N = 0;
        for (int Y = Top; Y < Bottom; ++Y)
            for (int X = Left; X < Right; ++X)
                N += S.At(X, Y) == Color;
        return N;
    };
    // The selection's background on both rows, and only inside the text rectangle.
    EXPECT_GT(CountIn(T.Left, T.Top, T.Right, T.Top + H, SelBack), 0);
    EXPECT_GT(CountIn(T.Left, T.Top + H, T.Right, T.Top + 2 * H, SelBack), 0);
    // Every selection pixel on the surface lies inside the text rectangle.
    EXPECT_EQ(CountIn(0, 0, 140, 60, SelBack), CountIn(T.Left, T.Top, T.Right, T.Bottom, SelBack));
    // The first row's start ("alpha ") is not selected.
    const int Alpha = Canvas.TextWidth("alpha ");
    // Stops one pixel short of the width of "alpha ", so a pixel on the edge where the selection
    // starts cannot be counted.
    EXPECT_EQ(CountIn(T.Left, T.Top, T.Left + Alpha - 1, T.Top + H, SelBack), 0);
    // Nothing right of the text rectangle or below the rows.
    EXPECT_EQ(CountIn(T.Right, 0, 140, 60, White), (140 - T.Right) * 60);
    EXPECT_EQ(CountIn(0, Bounds.Bottom, 140, 60, White), 140 * (60 - Bounds.Bottom));
    // The second row ends in the ellipsis: dots, dark pixels, close to the right edge.
    const tb::TcxTextRow& Second = tb::cxGetTextRow(Out.TextRows, 1);
    // The second row keeps all the remaining text, so it is wider than the rectangle; the paint
    // shortens it to fit the ellipsis.
    EXPECT_GT(Second.Width, T.Width());
    // Black pixels within about the width of "..." from the right edge of the second row show that
    // the ellipsis was drawn there.
    EXPECT_GT(CountIn(T.Right - Canvas.TextWidth("...") - 2, T.Top + H, T.Right, T.Top + 2 * H,
                      pg::RGB(0, 0, 0)),
              0);
    // The painted surface is saved as a PNG in a temporary folder, and the save must succeed.
    testsupport::TempFolder Folder("quintaron-text-rows-");
    EXPECT_TRUE(S.Pixels().SavePng(Folder.PathOf("text-rows.png")));
}

TEST_F(InplaceTextEdit, OffsetMovesThePreparedRows) {
    TestSurface S(10, 10);
    tb::TcxCanvas Canvas(&S.Canvas());
    Data->TextFlagsCache = cxvtfTextRows;
    Calculate(Canvas, "alpha beta gamma delta", {0, 0, 40, 3 * TextHeight(Canvas)});
    // Calculate does not prepare the rows, so they are prepared here before Offset can move them.
    View().PrepareTextOutData(Canvas);
    // Taken by value, because After below refers to the same row storage that Offset changes.
    const tb::TcxTextRow Before = tb::cxGetTextRow(View().TextOutData.TextRows, 1);
    Info->Offset(7, 9);
    const tb::TcxTextRow& After = tb::cxGetTextRow(View().TextOutData.TextRows, 1);
    EXPECT_EQ(After.Left, Before.Left + 7);
    EXPECT_EQ(After.Top, Before.Top + 9);
    // The prepared rectangle moves together with the view's own text rectangle.
    EXPECT_EQ(View().TextOutData.TextRect.Left, View().TextRect.Left);
    // A new calculation lays the text out again.
    Calculate(Canvas, "ab", {0, 0, 40, 20});
    // Calculate drops the prepared rows, so the next paint lays the new text out again.
    EXPECT_FALSE(View().IsTextOutDataPrepared);
}

} // namespace
} // namespace toolkit::edit
