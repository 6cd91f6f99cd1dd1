/*
 * Tests the base look-and-feel painter by drawing onto small test surfaces and comparing the
 * pixels, row pictures or recorded device-context calls with the expected shapes and colours. Each
 * test wraps a TestSurface's canvas in a TcxCanvas and calls one painter operation, either through
 * Base() or through TestPainter. Untouched pixels read Back. TestPainter overrides a few colours,
 * border sizes and the button border, so the tests can show that the base's forwarding methods
 * reach a style's own versions. Tests that install indicator images through
 * cxSetLookAndFeelPainterImages clear them again before they return.
 */
#include "toolkit/base/cx_lf_painter.h"
#include "toolkit/base/cx_lf_painter_images.h"
#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/date_time.h"
#include "platform/forms/graphics.h"
#include "platform/forms/img_list.h"
#include "platform/gdi/call_trace.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/geometry.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace toolkit::base {
namespace {

namespace pg = platform::gdi;
using pg::RGB;
using testing_support::ClassicColors;
using testing_support::TestSurface;

// Every pixel a drawing call leaves alone reads this colour, so finding it anywhere means nothing
// was painted there.
constexpr pg::COLORREF Back = RGB(1, 2, 3);
// The ink passed to drawing calls and returned by TestPainter's overrides, so Red pixels mark
// exactly what the call under test drew.
constexpr pg::COLORREF Red = RGB(255, 0, 0);

// Resolves a colour that may be a system colour, such as clBtnFace, to the concrete COLORREF a
// surface pixel holds, so expectations compare like with like.
pg::COLORREF Sys(TColor Color) {
    return pg::ColorToRGB(Color);
}

// The base painter's singleton as a painter-class pointer; calls through it reach the base
// behaviour with no style overrides.
TcxLookAndFeelPainterClass Base() {
    return &TcxCustomLookAndFeelPainter::Instance();
}

// A style that overrides the operations the base forwards to, to show that the base reaches
// the style's version.
class TestPainter : public TcxCustomLookAndFeelPainter {
public:
    // A function-local static gives one TestPainter, built on first use and shared by every test,
    // just as the base is reached through its Instance.
    static const TestPainter& Instance() {
        static const TestPainter Painter;
        return Painter;
    }
    // MetricsAndForwardingQueries expects this style's DefaultColor2 and DefaultColor3 to read
    // Red, while the base's DefaultColor2 reads clWindow; both therefore reach this override.
    TColor DefaultColor1() const override { return Red; }
    // Only DefaultColor38 is checked against this value, which shows that the base's
    // DefaultColor38 forwards here.
    TColor DefaultColor41() const override { return RGB(0, 0, 7); }
    // Raises HeaderHeight(13) from the base's 17 to 19, and sets the border that the HeaderWidth
    // and HeaderContentBounds expectations are computed with.
    int HeaderBorderSize() const override { return 1; }
    // Makes ButtonBorderSizes report one pixel on every side, where the base reports none, and
    // leaves a one-pixel ring for the border that the face is drawn inside.
    int ButtonBorderSize(TcxButtonState) const override { return 1; }
    // Frames R in Red, so the corners of a button or button arrow drawn through this style show
    // that the base called the style's border.
    void DrawButtonBorder(TcxCanvas& ACanvas, const TRect& R, TcxButtonState) const override {
        ACanvas.FrameRect(R, Red);
    }
};

// Fixture all the tests derive from. Its ClassicColors member is constructed before each test body
// and destroyed after it.
class PainterBase : public testing::Test {
protected:
    ClassicColors Colors;
};

// One cxArrowPoints case: the rectangle, the square option and the direction, with the three
// vertices expected back.
struct ArrowCase {
    TRect R;
    bool Square;
    TcxArrowDirection Direction;
    TPoint P0, P1, P2;
};

// With size 0 the arrow size comes from the rectangle. Without the square option, a 20 x 10
// rectangle gives (20 - 1) div 4 + 1 = 5, so the arrow runs across columns 5 to 13 with its apex
// on row 7. With the square option the rectangle first becomes 10 x 10, giving (10 - 1) div 4 + 1
// = 3 and columns 7 to 11.
TEST_F(PainterBase, ArrowGeometryFollowsItsTable) {
    const ArrowCase Cases[] = {
        // Size 3 in a 9 x 9 square: 5 wide, 3 high, apex on the centre column.
        {{0, 0, 9, 9}, true, adDown, {2, 3}, {6, 3}, {4, 5}},
        // The square option first narrows 20 x 10 to 10 x 10.
        {{0, 0, 20, 10}, true, adDown, {7, 4}, {11, 4}, {9, 6}},
        {{0, 0, 20, 10}, false, adDown, {5, 3}, {13, 3}, {9, 7}},
        // A tall rectangle is shortened about its centre (the vertical offset rounds up).
        {{0, 0, 10, 20}, true, adRight, {5, 10}, {3, 8}, {3, 12}},
        // The derived size truncates: (8 - 1) div 4 + 1 = 2, not rounded up to 3.
        {{0, 0, 8, 8}, false, adUp, {3, 3}, {2, 4}, {4, 4}},
        {{0, 0, 7, 9}, false, adLeft, {2, 4}, {4, 2}, {4, 6}},
        {{2, 1, 12, 11}, true, adRight, {7, 6}, {5, 4}, {5, 8}},
    };
    for (const ArrowCase& C : Cases) {
        // Size 0 asks cxArrowPoints to derive the size itself; the check that follows the loop
        // passes an explicit size instead.
        const TcxArrowPoints A = cxArrowPoints(C.R, 0, C.Square, C.Direction);
        // The failure message prints the rectangle's left and right edges and the direction, which
        // is enough to tell the cases apart.
        EXPECT_EQ(A.P[0], C.P0) << C.R.Left << "," << C.R.Right << " dir " << int(C.Direction);
        EXPECT_EQ(A.P[1], C.P1) << C.R.Left << "," << C.R.Right << " dir " << int(C.Direction);
        EXPECT_EQ(A.P[2], C.P2) << C.R.Left << "," << C.R.Right << " dir " << int(C.Direction);
    }
    // A given size is kept.
    const TcxArrowPoints Sized = cxArrowPoints({0, 0, 9, 9}, 2, false, adDown);
    // Size 2 gives a three-column base from 3 to 5 on row 4, with the apex on row 5, centred on
    // column 4 of the 9 x 9 square.
    EXPECT_EQ(Sized.P[0], (TPoint{3, 4}));
    EXPECT_EQ(Sized.P[1], (TPoint{5, 4}));
    EXPECT_EQ(Sized.P[2], (TPoint{4, 5}));
}

// The first and last column of each row in Color.
std::pair<int, int> RowExtent(const TestSurface& S, int Y, pg::COLORREF Color) {
    // {-1, -1} is the answer for a row without the colour, because neither end is ever set.
    std::pair<int, int> Ends{-1, -1};
    for (int X = 0; X < S.Pixels().Width(); ++X)
        if (S.At(X, Y) == Color) {
            // Only the first match sets the left end; each later match moves the right end, so
            // gaps inside the row are not reported.
            if (Ends.first < 0) Ends.first = X;
            Ends.second = X;
        }
    return Ends;
}

// The filled rows 3 to 5 match the vertices from the geometry test (base 2..6 on row 3, apex at 4
// on row 5), so the fill includes the triangle's edges.
TEST_F(PainterBase, DrawArrowCoversTheTriangle) {
    TestSurface S(9, 9);
    TcxCanvas C(&S.Canvas());
    // The base paints the arrow in the colour it is given, whatever the canvas brush holds.
    Base()->DrawArrow(C, {0, 0, 9, 9}, Red, adDown);
    const std::pair<int, int> Expected[9] = {{-1, -1}, {-1, -1}, {-1, -1}, {2, 6},  {3, 5},
                                             {4, 4},   {-1, -1}, {-1, -1}, {-1, -1}};
    // Rows above and below the triangle must stay free of Red as well, so the fill does not spill
    // outside it.
    for (int Y = 0; Y < 9; ++Y)
        EXPECT_EQ(RowExtent(S, Y, Red), Expected[Y]) << "row " << Y;
}

// The surface as rows of '#' where it is Color and '.' elsewhere.
std::vector<std::string> Picture(const TestSurface& S, pg::COLORREF Color) {
    std::vector<std::string> Rows;
    // Each row is one string, so a failed comparison prints the whole picture for gtest to show.
    for (int Y = 0; Y < S.Pixels().Height(); ++Y) {
        std::string Row;
        for (int X = 0; X < S.Pixels().Width(); ++X)
            Row += S.At(X, Y) == Color ? '#' : '.';
        Rows.push_back(Row);
    }
    return Rows;
}

// Each picture must match row for row. That pins the fill as solid, with no holes, and pins where
// an even-sized area places the arrow: in 12 x 12 the upward apex sits at column 5, left of the
// middle line.
TEST_F(PainterBase, ArrowsAreSolidTriangles) {
    struct Case {
        TRect R;
        TcxArrowDirection Direction;
        std::vector<std::string> Expected;
    };
    // clang-format off
    const Case Cases[] = {
        {{0, 0, 9, 9}, adDown, {
            ".........",
            ".........",
            ".........",
            "..#####..",
            "...###...",
            "....#....",
            ".........",
            ".........",
            ".........",
        }},
        {{0, 0, 9, 9}, adUp, {
            ".........",
            ".........",
            ".........",
            "....#....",
            "...###...",
            "..#####..",
            ".........",
            ".........",
            ".........",
        }},
        {{0, 0, 9, 9}, adLeft, {
            ".........",
            ".........",
            ".....#...",
            "....##...",
            "...###...",
            "....##...",
            ".....#...",
            ".........",
            ".........",
        }},
        {{0, 0, 9, 9}, adRight, {
            ".........",
            ".........",
            "...#.....",
            "...##....",
            "...###...",
            "...##....",
            "...#.....",
            ".........",
            ".........",
        }},
        {{0, 0, 5, 5}, adDown, {
            ".....",
            ".....",
            ".###.",
            "..#..",
            ".....",
        }},
        {{0, 0, 5, 5}, adRight, {
            ".....",
            ".#...",
            ".##..",
            ".#...",
            ".....",
        }},
        {{0, 0, 12, 12}, adUp, {
            "............",
            "............",
            "............",
            "............",
            "............",
            ".....#......",
            "....###.....",
            "...#####....",
            "............",
            "............",
            "............",
            "............",
        }},
        {{0, 0, 12, 12}, adLeft, {
            "............",
            "............",
            "............",
            "............",
            "......#.....",
            ".....##.....",
            "....###.....",
            ".....##.....",
            "......#.....",
            "............",
            "............",
            "............",
        }},
    };
    // clang-format on
    for (const Case& C : Cases) {
        // All cases start at 0, 0, so a surface of the rectangle's own size covers it exactly, and
        // any spill would fall outside the picture.
        TestSurface S(C.R.Right, C.R.Bottom);
        TcxCanvas Canvas(&S.Canvas());
        Base()->DrawArrow(Canvas, C.R, Red, C.Direction);
        EXPECT_EQ(Picture(S, Red), C.Expected)
            << C.R.Right << " x " << C.R.Bottom << " dir " << int(C.Direction);
    }
}

// In 9 x 3 the mark is a downward triangle five columns wide on row 0, narrowing by a pixel on
// each side per row to the single pixel at column 4.
TEST_F(PainterBase, TriangleMarkIsAnOddWidthDownwardTriangleCentredAcross) {
    TestSurface S(9, 3);
    TcxCanvas C(&S.Canvas());
    Base()->DrawTriangleMark(C, {0, 0, 9, 3}, Red);
    const std::vector<std::string> Expected{"..#####..", "...###...", "....#...."};
    EXPECT_EQ(Picture(S, Red), Expected);
}

// No colour is no fill: a caller that hides an arrow or a mark by its colour leaves the surface
// as it was.
TEST_F(PainterBase, AnArrowOrMarkOfNoColourDrawsNothing) {
    // Picture marks Back as '#', so an unchanged surface is nine rows of nine '#'.
    const std::vector<std::string> Untouched(9, "#########");
    for (const TcxArrowDirection Direction : {adUp, adDown, adLeft, adRight}) {
        TestSurface S(9, 9);
        TcxCanvas C(&S.Canvas());
        // clNone must give no fill at all for every direction, not a fill in some resolved colour.
        Base()->DrawArrow(C, {0, 0, 9, 9}, pg::clNone, Direction);
        EXPECT_EQ(Picture(S, Back), Untouched) << "direction " << int(Direction);
    }
    TestSurface S(9, 9);
    TcxCanvas C(&S.Canvas());
    // The triangle mark follows the same rule as the arrow for clNone.
    Base()->DrawTriangleMark(C, {0, 0, 9, 9}, pg::clNone);
    EXPECT_EQ(Picture(S, Back), Untouched);
}

// With a bitmap asked for but a null handle given, the base draws nothing. Without the bitmap flag
// it fills only the given rectangle with the colour.
TEST_F(PainterBase, BackgroundIsAPlainFillUnlessABitmapIsAskedFor) {
    TestSurface S(4, 2);
    TcxCanvas C(&S.Canvas());
    // Asked for a bitmap but given none: the target stays as it was.
    Base()->DrawBackground(C, {0, 0, 4, 2}, true, Red, HBITMAP{});
    EXPECT_EQ(Picture(S, Back), (std::vector<std::string>{"####", "####"}));
    // Only columns 1 and 2 fall inside {1, 0, 3, 2}, so the outer columns must keep Back.
    Base()->DrawBackground(C, {1, 0, 3, 2}, false, Red, HBITMAP{});
    EXPECT_EQ(Picture(S, Red), (std::vector<std::string>{".##.", ".##."}));
}

// A disabled arrow is drawn twice: a highlight copy moved one pixel right and down, and the shadow
// copy over it, so the shadow wins wherever the two overlap.
TEST_F(PainterBase, DisabledScrollBarArrowIsEmbossed) {
    TestSurface S(9, 9);
    TcxCanvas C(&S.Canvas());
    Base()->DrawScrollBarArrow(C, {0, 0, 9, 9}, cxbsDisabled, adDown);
    const pg::COLORREF Shadow = Sys(pg::clBtnShadow), Light = Sys(pg::clBtnHighlight);
    // Row 3 of the shadow copy is the full base of the ordinary 9 x 9 arrow, columns 2 to 6.
    EXPECT_EQ(RowExtent(S, 3, Shadow), (std::pair{2, 6}));
    // The highlight copy also covers (4, 5), since its row 5 is row 4 shifted to columns 4..6, yet
    // the shadow shows there, which proves the shadow is drawn over it.
    EXPECT_EQ(S.At(4, 5), Shadow);
    // The highlight copy, one pixel right and down, shows where the shadow does not cover it.
    EXPECT_EQ(S.At(7, 4), Light);
    EXPECT_EQ(S.At(5, 6), Light);
    // Row 6 holds only the highlight copy's apex, the original apex at (4, 5) moved to (5, 6).
    EXPECT_EQ(RowExtent(S, 6, Light), (std::pair{5, 5}));
    // Row 2 stays clear, because the highlight copy is moved down and not up.
    EXPECT_EQ(RowExtent(S, 2, Light), (std::pair{-1, -1}));
}

// With an empty caption every state must paint the whole 30 x 20 face, corners included. With a
// caption only the disabled one shows shadow and highlight, and the other states show clBtnText.
TEST_F(PainterBase, DrawButtonOnThirtyByTwentyInEveryState) {
    // The base draws no border: every state is a plain face; the caption's colour follows the
    // state, a disabled caption embossed.
    struct Case {
        TcxButtonState State;
        bool HasText, HasShadow, HasHighlight;
    };
    const Case Cases[] = {{cxbsDefault, true, false, false},
                          {cxbsNormal, true, false, false},
                          {cxbsHot, true, false, false},
                          {cxbsPressed, true, false, false},
                          {cxbsDisabled, false, true, true}};
    for (const Case& K : Cases) {
        TestSurface Plain(30, 20);
        TcxCanvas PC(&Plain.Canvas());
        // An empty caption isolates the face, so the sampled corners and centre must all be
        // clBtnFace.
        Base()->DrawButton(PC, {0, 0, 30, 20}, "", K.State);
        for (const TPoint P : {TPoint{0, 0}, TPoint{29, 0}, TPoint{0, 19}, TPoint{29, 19},
                               TPoint{15, 10}, TPoint{1, 1}})
            EXPECT_EQ(Plain.At(P.X, P.Y), Sys(pg::clBtnFace)) << "state " << int(K.State);

        TestSurface S(30, 20);
        TcxCanvas C(&S.Canvas());
        Base()->DrawButton(C, {0, 0, 30, 20}, "W", K.State);
        // The set of every colour on the surface, so the checks below can test for a colour's
        // presence anywhere at all.
        std::set<pg::COLORREF> Seen;
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 30; ++X)
                Seen.insert(S.At(X, Y));
        EXPECT_EQ(S.At(0, 0), Sys(pg::clBtnFace));
        EXPECT_EQ(S.At(29, 19), Sys(pg::clBtnFace));
        EXPECT_EQ(Seen.count(Sys(pg::clBtnText)) > 0, K.HasText) << "state " << int(K.State);
        EXPECT_EQ(Seen.count(Sys(pg::clBtnShadow)) > 0, K.HasShadow) << "state " << int(K.State);
        EXPECT_EQ(Seen.count(Sys(pg::clBtnHighlight)) > 0, K.HasHighlight)
            << "state " << int(K.State);
        // Back must never appear: the face covers the whole rectangle, whatever the state.
        EXPECT_EQ(Seen.count(Back), 0u);
    }
}

// Through TestPainter, the base must call the style's DrawButtonBorder, giving Red corners. The
// colour argument replaces the face inside that one-pixel border, both at (1, 1) and at the
// centre.
TEST_F(PainterBase, DrawButtonGoesThroughTheStylesBorderAndColours) {
    TestSurface S(30, 20);
    TcxCanvas C(&S.Canvas());
    TestPainter::Instance().DrawButton(C, {0, 0, 30, 20}, "", cxbsNormal, true, RGB(0, 0, 9));
    EXPECT_EQ(S.At(0, 0), Red);
    EXPECT_EQ(S.At(29, 19), Red);
    EXPECT_EQ(S.At(1, 1), RGB(0, 0, 9));
    EXPECT_EQ(S.At(15, 10), RGB(0, 0, 9));
}

// Each caption is compared with text drawn straight into a known rectangle. Heights 21 and 20 both
// match text centred in rows 0..20, so an odd last row is dropped. Height 15 matches text centred
// in rows -1..14, the 14 even rows moved up one, and not text centred in all 15 rows.
TEST_F(PainterBase, DrawButtonCaptionIgnoresAnOddLastRowAndRisesInLowButtons) {
    // Draws "Wg" either through DrawButton at the given height or directly with DrawText into
    // TextRect. It returns the rows with the caption colour keyed 'T', so only caption pixels are
    // compared.
    auto Caption = [](int Height, TRect TextRect, bool ThroughButton) {
        TestSurface S(30, 24);
        TcxCanvas C(&S.Canvas());
        // Both ways start from a face-coloured surface, so the direct drawing has the same
        // background the button paints.
        C.FillRect({0, 0, 30, 24}, pg::clBtnFace);
        if (ThroughButton) {
            Base()->DrawButton(C, {0, 0, 30, Height}, "Wg", cxbsNormal);
        } else {
            C.Font().SetColor(pg::clBtnText);
            // A clear brush stops DrawText from filling behind the glyphs, which a button caption
            // does not do either.
            C.Brush().SetStyle(pg::TBrushStyle::bsClear);
            C.DrawText("Wg", TextRect,
                       cxAlignHCenter | cxAlignVCenter | cxShowPrefix | cxSingleLine);
        }
        std::vector<std::string> Rows;
        for (int Y = 0; Y < 24; ++Y)
            Rows.push_back(S.Row(Y, {{'T', Sys(pg::clBtnText)}}));
        return Rows;
    };
    EXPECT_EQ(Caption(21, {}, true), Caption(0, {0, 0, 30, 20}, false));
    EXPECT_EQ(Caption(20, {}, true), Caption(0, {0, 0, 30, 20}, false));
    EXPECT_EQ(Caption(15, {}, true), Caption(0, {0, -1, 30, 14}, false));
    EXPECT_NE(Caption(15, {}, true), Caption(0, {0, 0, 30, 15}, false));
}

// A caption is centred on one line with its ampersand underlining the next letter, or broken
// into words when word-wrap is asked for.
TEST_F(PainterBase, DrawButtonCaptionShowsItsPrefixAndWrapsOnlyWhenAsked) {
    // The leading ampersand is drawn as an underline under W, so cxShowPrefix must be among the
    // flags DrawButton uses.
    const std::string Caption = "&Wide wag words";
    const auto Picture = [](TestSurface& S) {
        std::vector<std::string> Rows;
        for (int Y = 0; Y < 40; ++Y)
            Rows.push_back(S.Row(Y, {{'T', Sys(pg::clBtnText)}}));
        return Rows;
    };
    for (const bool Wrap : {false, true}) {
        TestSurface Button(40, 40);
        TcxCanvas BC(&Button.Canvas());
        // The two clDefault arguments leave the colours to the painter, and the last argument asks
        // for word-wrap.
        Base()->DrawButton(BC, {0, 0, 40, 40}, Caption, cxbsNormal, true, pg::clDefault,
                           pg::clDefault, Wrap);
        TestSurface Text(40, 40);
        TcxCanvas TC(&Text.Canvas());
        TC.FillRect({0, 0, 40, 40}, pg::clBtnFace);
        TC.Font().SetColor(pg::clBtnText);
        TC.Brush().SetStyle(pg::TBrushStyle::bsClear);
        // With wrap the reference uses cxWordBreak instead of cxSingleLine; alignment and prefix
        // handling stay the same in both cases.
        TC.DrawText(Caption, {0, 0, 40, 40},
                    cxAlignHCenter | cxAlignVCenter | cxShowPrefix |
                        (Wrap ? cxWordBreak : cxSingleLine));
        EXPECT_EQ(Picture(Button), Picture(Text)) << "word-wrap " << Wrap;
    }
}

// The mark is grey when the check is greyed or the button is disabled, and clBtnText otherwise.
// The box is clWindow for normal and clBtnFace for disabled and pressed, so the box follows the
// button state and not the check state.
TEST_F(PainterBase, CheckMarkColourFollowsTheStateAndTheCheckState) {
    struct Case {
        TcxButtonState State;
        TcxCheckBoxState Check;
        TColor Mark;
        TColor Box;
    };
    // Each row gives a state and check state with the expected mark colour and box colour.
    const Case Cases[] = {
        {cxbsNormal, cbsGrayed, pg::clGrayText, pg::clWindow},
        {cxbsDisabled, cbsChecked, pg::clGrayText, pg::clBtnFace},
        {cxbsNormal, cbsChecked, pg::clBtnText, pg::clWindow},
        {cxbsPressed, cbsChecked, pg::clBtnText, pg::clBtnFace},
    };
    for (const Case& K : Cases) {
        TestSurface S(13, 13);
        TcxCanvas C(&S.Canvas());
        // The 13 x 13 cell must hold exactly three colours: Back outside, the box colour and the
        // mark colour.
        Base()->DrawCheckButtonState(C, {0, 0, 13, 13}, K.State, K.Check);
        std::set<pg::COLORREF> Seen;
        for (int Y = 0; Y < 13; ++Y)
            for (int X = 0; X < 13; ++X)
                Seen.insert(S.At(X, Y));
        // The base border is empty: two pixels of the surface stay around the box.
        EXPECT_EQ(S.At(0, 0), Back);
        // The left column 1 is also Back, so the two-pixel margin runs along the sides as well as
        // the top.
        EXPECT_EQ(S.At(1, 12), Back);
        EXPECT_EQ(S.At(2, 2), Sys(K.Box));
        EXPECT_EQ(Seen, (std::set<pg::COLORREF>{Back, Sys(K.Box), Sys(K.Mark)}))
            << "state " << int(K.State) << " check " << int(K.Check);
    }
    // Unchecked and disabled: the face box and no mark.
    TestSurface S(13, 13);
    // The 13 - 2 × 2 = 9 box columns 2 to 10 must be face-coloured with no mark on rows 2 to 10.
    TcxCanvas C(&S.Canvas());
    Base()->DrawCheckButton(C, {0, 0, 13, 13}, cxbsDisabled, false);
    for (int Y = 2; Y < 11; ++Y)
        EXPECT_EQ(S.Row(Y, {{'F', Sys(pg::clBtnFace)}}), "..FFFFFFFFF..") << "row " << Y;
}

// A clear brush leaves the box to what lies beneath: only the mark is drawn.
TEST_F(PainterBase, ACheckOnAClearBrushDrawsOnlyItsMark) {
    for (const bool Checked : {false, true}) {
        TestSurface S(13, 13);
        TcxCanvas C(&S.Canvas());
        // The clear brush is set on the canvas before the call, and DrawCheck must honour it by
        // leaving the box unfilled.
        C.Brush().SetStyle(pg::TBrushStyle::bsClear);
        // Red here is the mark colour, so a checked cell shows Back and Red only, and an unchecked
        // cell shows Back alone.
        Base()->DrawCheck(C, {0, 0, 13, 13}, cxbsNormal, Checked, Red);
        std::set<pg::COLORREF> Seen;
        for (int Y = 0; Y < 13; ++Y)
            for (int X = 0; X < 13; ++X)
                Seen.insert(S.At(X, Y));
        EXPECT_EQ(Seen,
                  Checked ? (std::set<pg::COLORREF>{Back, Red}) : std::set<pg::COLORREF>{Back})
            << "checked " << Checked;
    }
}

// A 10 x 9 rectangle is inset by 4 on each side to {4, 4, 6, 5}. A 6 x 6 one, which that inset
// would turn inside out, comes back whole.
TEST_F(PainterBase, MetricsAndForwardingQueries) {
    TestSurface S(1, 1);
    TcxCanvas Measure(&S.Canvas());
    EXPECT_EQ(Base()->ButtonFocusRect(Measure, {0, 0, 6, 6}), (TRect{0, 0, 6, 6}));
    EXPECT_EQ(Base()->ButtonFocusRect(Measure, {0, 0, 10, 9}), (TRect{4, 4, 6, 5}));
    // The base header height for a font height of 13 is 17; TestPainter's one-pixel header border
    // brings it to 19.
    EXPECT_EQ(Base()->HeaderHeight(13), 17);
    EXPECT_EQ(TestPainter::Instance().HeaderHeight(13), 19);
    EXPECT_EQ(Base()->LookAndFeelStyle(), lfsStandard);
    EXPECT_EQ(Base()->SortingMarkAreaSize(), (TSize{16, 0}));
    // The check box colour for the default state is clWindow, and for disabled it is clBtnFace,
    // the same pair DrawCheckButtonState paints.
    EXPECT_EQ(Base()->CheckButtonColor(cxbsDefault), pg::clWindow);
    EXPECT_EQ(Base()->CheckButtonColor(cxbsDisabled), pg::clBtnFace);
    // The base has no button border, so every side is 0; the TestPainter line shows the sizes come
    // from ButtonBorderSize.
    EXPECT_EQ(Base()->ButtonBorderSizes(3, 1), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(TestPainter::Instance().ButtonBorderSizes(3, 1), (TRect{1, 1, 1, 1}));
    // The colours that forward reach the style's override.
    EXPECT_EQ(Base()->DefaultColor2(), pg::clWindow);
    EXPECT_EQ(TestPainter::Instance().DefaultColor2(), Red);
    EXPECT_EQ(TestPainter::Instance().DefaultColor3(), Red);
    EXPECT_EQ(TestPainter::Instance().DefaultColor38(), RGB(0, 0, 7));
    EXPECT_EQ(Base()->DefaultColor26(), pg::clBtnShadow);
    EXPECT_EQ(Base()->DefaultColor30(), pg::clBlack);
    EXPECT_EQ(Base()->DefaultEditorBorderColor(), RGB(161, 157, 157));
    EXPECT_EQ(Base()->DefaultInfoColor(), RGB(255, 255, 213));
    EXPECT_EQ(Base()->DefaultColor58(), RGB(0, 0, 128));
    // The scroll bar size is the platform's own vertical scroll bar width and horizontal scroll
    // bar height.
    EXPECT_EQ(GetScrollBarSize(), (TSize{pg::GetSystemMetrics(pg::SM_CXVSCROLL),
                                         pg::GetSystemMetrics(pg::SM_CYHSCROLL)}));
}

// The base's answers for the composite controls' elements, in the order of its table.
TEST_F(PainterBase, TheSecondHalfOfTheTableAnswersItsBaseValues) {
    // The reference binds the singleton once, so every query below goes through the base's
    // versions.
    const auto& P = *Base();
    EXPECT_EQ(P.HeaderBorders(0), cxBordersAll);
    EXPECT_EQ(P.HeaderBorderSize(), 0);
    EXPECT_TRUE(P.HeaderDrawCellsFirst());
    EXPECT_EQ(P.HeaderControlSectionBorderSize(cxbsNormal), 1);
    // Pressed, the text area is the section inset by one pixel on every side.
    EXPECT_EQ(P.HeaderControlSectionTextAreaBounds({0, 0, 10, 8}, cxbsPressed),
              (TRect{1, 1, 9, 7}));
    // Pressed, the content is moved one pixel right and down, {0, 0, 10, 8} becoming {1, 1, 11,
    // 9}; a hot section's content stays where it was.
    EXPECT_EQ(P.HeaderControlSectionContentBounds({0, 0, 10, 8}, cxbsPressed),
              (TRect{1, 1, 11, 9}));
    EXPECT_EQ(P.HeaderControlSectionContentBounds({0, 0, 10, 8}, cxbsHot), (TRect{0, 0, 10, 8}));
    EXPECT_FALSE(P.IsHeaderHotTrack());
    EXPECT_EQ(P.SortingMarkSize(), (TSize{0, 0}));
    EXPECT_EQ(P.BandBorders(), cxBordersAll);
    EXPECT_EQ(P.BandBorderSize(), 0);
    EXPECT_EQ(P.BandCellBorderSize(), 0);
    EXPECT_EQ(P.BandCellOffset(), 0);
    EXPECT_TRUE(P.BandDrawCellsFirst());
    EXPECT_EQ(P.BandSeparatorColor(), pg::clBtnShadow);
    EXPECT_EQ(P.BandSeparatorSize(), 1);
    EXPECT_EQ(P.PanelCheckButtonSize(), (TSize{13, 13}));
    EXPECT_EQ(P.PanelCloseButtonSize(), (TSize{16, 14}));
    EXPECT_EQ(P.PanelDropDownButtonSize(), (TSize{15, 0}));
    EXPECT_TRUE(P.IsTabDrawingSupported());
    EXPECT_FALSE(P.IsTabHotTrack(true));
    EXPECT_EQ(P.TabBorderSize(true), 0);
    EXPECT_EQ(P.TabOffset(), 0);
    EXPECT_TRUE(P.IndicatorDrawItemsFirst());
    // The minimal thumb is 8 pixels in both orientations.
    EXPECT_EQ(P.ScrollBarMinimalThumbSize(true), 8);
    EXPECT_EQ(P.ScrollBarMinimalThumbSize(false), 8);
    EXPECT_EQ(P.SizeGripSize(), (TSize{pg::GetSystemMetrics(pg::SM_CXVSCROLL),
                                       pg::GetSystemMetrics(pg::SM_CYHSCROLL)}));
    EXPECT_EQ(P.PopupBorderSizes(), (TRect{2, 2, 2, 2}));
    TRect Margins;
    TSize Size;
    // CaptionOffsets fills both output parameters. Kind 0 keeps a right margin of 2, and kind 1
    // mirrors it to the left.
    P.CaptionOffsets(0, Margins, Size);
    EXPECT_EQ(Margins, (TRect{0, 6, 2, 6}));
    EXPECT_EQ(Size, (TSize{7, 7}));
    P.CaptionOffsets(1, Margins, Size);
    EXPECT_EQ(Margins, (TRect{2, 6, 0, 6}));
    EXPECT_EQ(P.CaptionBorderSize(), 1);
}

TEST_F(PainterBase, HeaderWidthAddsTheLeftBorderAndSubtractsTheRight) {
    TestSurface S(1, 1);
    TcxCanvas Measure(&S.Canvas());
    const TFont& Font = Measure.Font();
    // The text is measured with the same canvas and font that HeaderWidth is given, so the
    // expected widths differ from the measurement by whole pixels only.
    const int Text = Measure.TextWidth("Name");
    const auto& P = TestPainter::Instance();
    // With TestPainter's one-pixel header border, both borders give Text + 4; a left border alone
    // gives one pixel more, and a right border alone one pixel less.
    EXPECT_EQ(P.HeaderWidth(Measure, cxBorder(bLeft), "Name", Font), Text + 5);
    EXPECT_EQ(P.HeaderWidth(Measure, cxBorder(bRight), "Name", Font), Text + 3);
    EXPECT_EQ(P.HeaderWidth(Measure, cxBorder(bLeft) | cxBorder(bRight), "Name", Font), Text + 4);
    // Only the bordered sides lose a pixel: the left edge moves in to 1 and the bottom in to 9,
    // while the top and right stay where they were.
    EXPECT_EQ(P.HeaderContentBounds({0, 0, 10, 10}, cxBorder(bLeft) | cxBorder(bBottom)),
              (TRect{1, 0, 10, 9}));
    // For this style, a left neighbour with all borders leaves the section's bounds unchanged.
    EXPECT_EQ(P.HeaderBounds({5, 5, 10, 10}, cxNeighbor(nLeft), cxBordersAll),
              (TRect{5, 5, 10, 10}));
}

// {2, 2, 2, 5} has zero width, so even with a colour given nothing is filled; the second call
// shows the same colour does fill a real rectangle.
TEST_F(PainterBase, BandContentOfAnEmptyRectangleDrawsNothing) {
    TestSurface S(6, 6);
    TcxCanvas C(&S.Canvas());
    // The pair is a background of no bitmap and Red, so the colour alone would be the fill.
    Base()->DrawBandContent(C, {2, 2, 2, 5}, {HBITMAP{}, Red});
    for (int Y = 0; Y < 6; ++Y)
        EXPECT_EQ(S.Row(Y, {{'B', Back}}), "BBBBBB");
    Base()->DrawBandContent(C, {1, 1, 5, 5}, {HBITMAP{}, Red});
    EXPECT_EQ(S.At(2, 2), Red);
}

// Kind 0 draws nothing, and kind 1 draws image 0 centred in the cell, so the kind counts from one.
TEST_F(PainterBase, IndicatorImageKindZeroDrawsNothingAndKindOneTheFirstImage) {
    platform::forms::TImageList List(nullptr);
    // Cutting the 8 x 4 strip into 4 x 4 images gives two images: red on the left and blue on the
    // right.
    List.SetSize(4, 4);
    platform::forms::TBitmap Strip;
    Strip.SetSize(8, 4);
    Strip.Canvas().Brush().SetColor(Red);
    Strip.Canvas().FillRect({0, 0, 4, 4});
    Strip.Canvas().Brush().SetColor(RGB(0, 0, 255));
    Strip.Canvas().FillRect({4, 0, 8, 4});
    // Neither half is white, so masking on clWhite leaves every pixel of both images opaque.
    List.AddMasked(Strip, pg::clWhite);
    // ASSERT stops the test if the list did not split into exactly two images, since the checks
    // below rely on the red one being first.
    ASSERT_EQ(List.Count(), 2);
    TcxLookAndFeelPainterImages Images;
    Images.IndicatorImages = &List;
    // The images are installed globally for every painter, so they are cleared again at the end of
    // the test.
    cxSetLookAndFeelPainterImages(Images);

    TestSurface S(10, 10);
    TcxCanvas C(&S.Canvas());
    // Row 4 lies inside where an image would land, so it staying Back shows kind 0 drew nothing.
    Base()->DrawIndicatorImage(C, {0, 0, 10, 10}, 0);
    EXPECT_EQ(S.Row(4, {{'B', Back}}), "BBBBBBBBBB");
    Base()->DrawIndicatorImage(C, {0, 0, 10, 10}, 1);
    // Centred: (10 - 4) div 2 = 3 on both axes.
    EXPECT_EQ(S.Row(2, {{'R', Red}}), "..........");
    EXPECT_EQ(S.Row(3, {{'R', Red}}), "...RRRR...");
    EXPECT_EQ(S.Row(6, {{'R', Red}}), "...RRRR...");
    EXPECT_EQ(S.Row(7, {{'R', Red}}), "..........");
    // Clears the global images so later tests start with none.
    cxSetLookAndFeelPainterImages({});
}

TEST_F(PainterBase, SizeGripTakesNoneAndDefaultAlikeAsTheSelectedBrush) {
    // The glyph covers the fill with its own face, so the fill shows in the calls made.
    auto Calls = [](TColor Color) {
        // The fill covers itself with the grip glyph's own face, so the pixels cannot show which
        // brush filled it; the recorded calls can.
        TestSurface S(17, 17);
        TcxCanvas C(&S.Canvas());
        // The canvas brush is Red, the colour the fill is expected to use when no usable colour is
        // passed.
        C.SetBrushColor(Red);
        std::vector<std::string> Made;
        // The sink records every device-context call as text while DrawSizeGrip runs.
        pg::SetDCCallSink(S.DC(), [&](const std::string& Call) { Made.push_back(Call); });
        Base()->DrawSizeGrip(C, {0, 0, 17, 17}, Color);
        // The sink is removed before returning, so the surface's later use records nothing.
        pg::SetDCCallSink(S.DC(), {});
        return Made;
    };
    const auto None = Calls(pg::clNone);
    // clNone and clDefault must produce identical call sequences, so both are treated the same
    // way.
    EXPECT_EQ(None, Calls(pg::clDefault));
    // The whole 17 x 17 rectangle is filled with the canvas's Red brush, which the call text
    // prints as its COLORREF value.
    EXPECT_NE(std::find(None.begin(), None.end(), "FillRect(0,0,17,17,brush 0000FF)"), None.end());
}

// The face of 41 pixels has a radius of 18.5 around centre 20. The hour tip lies at 20 + 0.75 ×
// 18.5 = 33.875, so column 34. The minute tip lies at 20 − 0.85 × 18.5 = 4.275, so row 4. A hand
// side lies at 20 − 0.2 × 18.5 = 16.3, so column 16.
TEST_F(PainterBase, ClockAtThreeHasTheHourHandRightAndTheMinuteHandUp) {
    TestSurface S(41, 41);
    TcxCanvas C(&S.Canvas());
    // The canvas brush is set to Red, yet the corner comes out white below, so the face is filled
    // with the colour argument and not the brush.
    C.SetBrushColor(Red);
    Base()->DrawClock(C, {0, 0, 41, 41}, platform::core::EncodeTime(3, 0, 0, 0), pg::clWhite);
    const pg::COLORREF White = RGB(255, 255, 255);
    // The hands are framed in clBtnText: the hour hand's tip at 0.75 of the radius (18.5) to the
    // right, the minute hand's at 0.85 of it upward; its sides at 0.2 of it left and right.
    const pg::COLORREF Frame = Sys(pg::clBtnText);
    EXPECT_EQ(S.At(34, 20), Frame);
    EXPECT_EQ(S.At(20, 4), Frame);
    EXPECT_EQ(S.At(16, 20), Frame);
    // One pixel past the hour tip, and four left of the hands' sides, the face colour shows
    // through.
    EXPECT_EQ(S.At(35, 20), White);
    EXPECT_EQ(S.At(12, 20), White);
    EXPECT_EQ(S.At(20, 28), White);
    // The twelve o'clock mark stays above the fill: its centre teal, lit above, shaded below.
    EXPECT_EQ(S.At(20, 2), RGB(0, 128, 128));
    EXPECT_EQ(S.At(20, 1), RGB(0, 255, 255));
    EXPECT_EQ(S.At(20, 3), Sys(pg::clBtnText));
    // The fill reaches the rectangle's corner, so the whole square is painted and not only the
    // round face.
    EXPECT_EQ(S.At(0, 0), White);
}

// A horizontal caption holds a text box three times the text height between the top and bottom
// margins of its kind (6 and 6); the content is the rest of the bounds.
TEST_F(PainterBase, AHorizontalCaptionHoldsATextBoxThreeTimesTheTextHeight) {
    TRect Caption, Content;
    // Kind 0, not on its side, with a text size of 50 x 10 in bounds 200 x 300.
    Base()->CalculateCaptionLayout(0, false, Caption, Content, {0, 0, 200, 300}, {50, 10});
    // GE and not EQ: the test fixes only the minimum height from margins 6 and 6 plus 3 × 10.
    EXPECT_GE(cxRectHeight(Caption), 6 + 3 * 10 + 6);
    EXPECT_EQ(Content.Bottom, 300);
    // Caption and content together span exactly the 300 rows of the bounds, so the content starts
    // where the caption ends.
    EXPECT_EQ(cxRectHeight(Caption) + cxRectHeight(Content), 300);
}

// Bounds too small for the caption do not squeeze it: the caption keeps its margins and text box,
// and both rectangles reach past the bounds by what was missing.
TEST_F(PainterBase, ACaptionTallerThanItsBoundsGrowsBothRectanglesByTheDifference) {
    TRect Caption, Content;
    // 6 + 3 * 10 + 6 = 42 wanted, 20 at hand: 22 missing.
    Base()->CalculateCaptionLayout(0, false, Caption, Content, {0, 0, 200, 20}, {50, 10});
    // The caption keeps its 42 rows, and the content, from 42 to 20 + 22 = 42, is empty but placed
    // after it.
    EXPECT_EQ(Caption, (TRect{0, 0, 200, 42}));
    EXPECT_EQ(Content, (TRect{0, 42, 200, 42}));
    // Standing on its side: the margins of kind 1 are 2 and 0 across, so 32 wanted, 12 at hand.
    Base()->CalculateCaptionLayout(1, true, Caption, Content, {0, 0, 12, 100}, {50, 10});
    // On its side the wanted width is 2 + 0 + 3 × 10 = 32, against 12 at hand, so 20 are missing;
    // the content runs from 32 to 12 + 20 = 32.
    EXPECT_EQ(Caption, (TRect{0, 0, 32, 100}));
    EXPECT_EQ(Content, (TRect{32, 0, 32, 100}));
    // With room enough nothing grows.
    Base()->CalculateCaptionLayout(0, false, Caption, Content, {0, 0, 200, 100}, {50, 10});
    // With 100 rows there is room for 42, so the content keeps the bounds' bottom at 100.
    EXPECT_EQ(Caption, (TRect{0, 0, 200, 42}));
    EXPECT_EQ(Content, (TRect{0, 42, 200, 100}));
}

// The mark of an indicator cell 22 pixels high: a triangle 11 rows high (22 div 2, already odd),
// widening by a pixel on each side from row to row; kind 1 points up, kind 2 down.
TEST_F(PainterBase, AnIndicatorMarkIsHalfTheCellHigh) {
    for (const int Kind : {1, 2}) {
        TestSurface S(30, 24);
        TcxCanvas C(&S.Canvas());
        // A 22-pixel-high cell inside a 24-row surface, so rows below the cell are also searched
        // for stray ink.
        Base()->DrawIndicatorMarkCell(C, {0, 0, 30, 22}, 0, pg::clBtnFace, nullptr, false, Kind);
        const pg::COLORREF Ink = Sys(pg::clWindowText);
        std::vector<int> Widths;
        for (int Y = 0; Y < 24; ++Y) {
            int Width = 0;
            for (int X = 0; X < 30; ++X)
                Width += S.At(X, Y) == Ink;
            // Only rows holding ink are collected, so the widths list starts at the triangle's
            // first row.
            if (Width > 0) Widths.push_back(Width);
        }
        // ASSERT because the loop below indexes neighbours; 22 div 2 = 11 rows, already odd.
        ASSERT_EQ(Widths.size(), 11u) << "kind " << Kind;
        // Kind 1 widens downward by two, one pixel on each side, so it points up; kind 2 narrows,
        // so it points down.
        for (std::size_t I = 1; I < Widths.size(); ++I)
            EXPECT_EQ(Widths[I] - Widths[I - 1], Kind == 1 ? 2 : -2) << "kind " << Kind;
    }
}

TEST_F(PainterBase, PanelCloseButtonIsACrossOfTwoPixelStrokesInsideTheBorder) {
    TestSurface S(16, 14);
    TcxCanvas C(&S.Canvas());
    // Through TestPainter, so the base draws the style's Red one-pixel border and the face inside
    // it.
    TestPainter::Instance().DrawPanelCloseButton(C, {0, 0, 16, 14}, cxbsNormal);
    const auto Key = {std::pair{'R', Red}, std::pair{'F', Sys(pg::clBtnFace)},
                      std::pair{'X', Sys(pg::clBtnText)}};
    // The side: 14 div 2 = 7, odd already; centred in the face {1, 1, 15, 13}.
    EXPECT_EQ(S.Row(0, Key), "RRRRRRRRRRRRRRRR");
    EXPECT_EQ(S.Row(2, Key), "RFFFFFFFFFFFFFFR");
    EXPECT_EQ(S.Row(3, Key), "RFFFXXFFFFXXFFFR");
    EXPECT_EQ(S.Row(4, Key), "RFFFFXXFFXXFFFFR");
    EXPECT_EQ(S.Row(5, Key), "RFFFFFXXXXFFFFFR");
    EXPECT_EQ(S.Row(6, Key), "RFFFFFFXXFFFFFFR");
    EXPECT_EQ(S.Row(7, Key), "RFFFFFXXXXFFFFFR");
    EXPECT_EQ(S.Row(8, Key), "RFFFFXXFFXXFFFFR");
    EXPECT_EQ(S.Row(9, Key), "RFFFXXFFFFXXFFFR");
    EXPECT_EQ(S.Row(10, Key), "RFFFFFFFFFFFFFFR");
    EXPECT_EQ(S.Row(13, Key), "RRRRRRRRRRRRRRRR");
    // Disabled, the cross takes the shadow colour.
    TestPainter::Instance().DrawPanelCloseButton(C, {0, 0, 16, 14}, cxbsDisabled);
    // (4, 3) is a stroke pixel from the normal picture, so it changes colour but not place when
    // disabled.
    EXPECT_EQ(S.At(4, 3), Sys(pg::clBtnShadow));
}

// The emboss uses clBtnHighlight and clBtnShadow in place of the Red text colour. Afterwards the
// canvas brush must be back to solid, so the clear brush used for the text does not leak to later
// drawing.
TEST_F(PainterBase, ADisabledSectionTextIsEmbossedAndTheBrushIsSolidAgain) {
    TestSurface S(60, 20);
    TcxCanvas C(&S.Canvas());
    const TFont& Font = C.Font();
    Base()->DrawHeaderControlSectionText(C, {2, 2, 58, 18}, cxbsDisabled,
                                         platform::forms::taLeftJustify, vaTop, false, false,
                                         "Name", Font, Red);
    // The brush style is checked on the caller's canvas after the call has returned.
    EXPECT_EQ(C.Brush().Style(), pg::TBrushStyle::bsSolid);
    const pg::COLORREF Light = Sys(pg::clBtnHighlight), Shadow = Sys(pg::clBtnShadow);
    // Both counts must end up above zero, so each copy of the text has to show somewhere.
    int Lit = 0, Shaded = 0;
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 60; ++X) {
            const pg::COLORREF P = S.At(X, Y);
            EXPECT_TRUE(P == Back || P == Light || P == Shadow) << X << "," << Y;
            if (P == Shadow) ++Shaded;
            // The light copy lies one pixel right and down of the text.
            if (P == Light) {
                ++Lit;
                // Every visible light pixel has shadow up and to the left of it, so the light copy
                // is drawn first at +1, +1 and the shadow copy over it at the text's place.
                EXPECT_EQ(S.At(X - 1, Y - 1), Shadow) << X << "," << Y;
            }
        }
    EXPECT_GT(Lit, 0);
    EXPECT_GT(Shaded, 0);
    // Enabled: the text colour alone, over what was there.
    TestSurface E(60, 20);
    TcxCanvas EC(&E.Canvas());
    // Enabled, only Red ink over Back may appear: no emboss colours and no background fill.
    Base()->DrawHeaderControlSectionText(EC, {2, 2, 58, 18}, cxbsNormal,
                                         platform::forms::taLeftJustify, vaTop, false, false,
                                         "Name", Font, Red);
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 60; ++X)
            EXPECT_TRUE(E.At(X, Y) == Back || E.At(X, Y) == Red) << X << "," << Y;
}

TEST_F(PainterBase, IndicatorStripesAreFiveRowsTwoPixelsApart) {
    TestSurface S(20, 16);
    TcxCanvas C(&S.Canvas());
    // The stripes go on a bare surface, so only Red and Back can appear in any row.
    Base()->DrawIndicatorStripes(C, {0, 0, 20, 16}, Red);
    const auto Key = {std::pair{'#', Red}};
    // X = 3, width 14, Y = (16 - 9) div 2 = 3.
    const std::string Full = "...#.############...", Short = ".....##########.....",
                      None = "....................";
    // Five stripe rows from Y = 3 to 11: rows 3, 7 and 11 are long and start with a separate dot
    // at column 3, while rows 5 and 9 are short, columns 5 to 14.
    for (int Y = 0; Y < 16; ++Y) {
        const std::string& Expected = Y == 3 || Y == 7 || Y == 11 ? Full
                                      : Y == 5 || Y == 9          ? Short
                                                                  : None;
        EXPECT_EQ(S.Row(Y, Key), Expected) << "row " << Y;
    }
}

// The frame is grey on rows 0 and 5 and on the outer columns either way. Framed-only leaves the
// inside Back; otherwise the Red background fills it. The navy chunk always lies at columns 2 to 4
// on rows 2 and 3.
TEST_F(PainterBase, ProgressChunkIsNavyInAGreyFrameFilledUnlessFramedOnly) {
    const pg::COLORREF Grey = RGB(128, 128, 128), Navy = RGB(0, 0, 128);
    const auto Key = {std::pair{'g', Grey}, std::pair{'N', Navy}, std::pair{'R', Red},
                      std::pair{'B', Back}};
    for (const bool Framed : {true, false}) {
        TestSurface S(10, 6);
        TcxCanvas C(&S.Canvas());
        // The third argument is the framed-only flag, the pair is the background of no bitmap and
        // Red, and the last rectangle is where the navy chunk goes.
        Base()->DrawProgressChunk(C, {0, 0, 10, 6}, Framed, {HBITMAP{}, Red}, {2, 2, 5, 4});
        // The inside row shares its left frame pixel and its background with the rows above, with
        // the navy chunk in the middle.
        const std::string Inside = Framed ? "gBNNNBBBBg" : "gRNNNRRRRg";
        EXPECT_EQ(S.Row(0, Key), "gggggggggg") << Framed;
        EXPECT_EQ(S.Row(1, Key), Framed ? "gBBBBBBBBg" : "gRRRRRRRRg") << Framed;
        EXPECT_EQ(S.Row(2, Key), Inside) << Framed;
        EXPECT_EQ(S.Row(3, Key), Inside) << Framed;
        EXPECT_EQ(S.Row(5, Key), "gggggggggg") << Framed;
    }
}

TEST_F(PainterBase, HeaderSeparatorFillsItsEndsAndItsMiddleApart) {
    TestSurface S(10, 2);
    TcxCanvas C(&S.Canvas());
    // The last argument 2 is the width of each end, which takes the Red background, while the six
    // columns between take the blue colour.
    Base()->DrawHeaderSeparator(C, {0, 0, 10, 2}, {HBITMAP{}, Red}, RGB(0, 0, 255), 2);
    const auto Key = {std::pair{'R', Red}, std::pair{'U', RGB(0, 0, 255)}};
    EXPECT_EQ(S.Row(0, Key), "RRUUUUUURR");
    EXPECT_EQ(S.Row(1, Key), "RRUUUUUURR");
}

// Each channel of Back becomes 255 minus itself: RGB(1, 2, 3) gives RGB(254, 253, 252), inside {1,
// 0, 3, 1} only.
TEST_F(PainterBase, APressedHeaderIsInverted) {
    TestSurface S(4, 1);
    TcxCanvas C(&S.Canvas());
    // Column 0 lies outside the rectangle and column 3 is its exclusive right edge, so only
    // columns 1 and 2 change.
    Base()->DrawHeaderPressed(C, {1, 0, 3, 1});
    EXPECT_EQ(S.At(0, 0), Back);
    EXPECT_EQ(S.At(1, 0), RGB(254, 253, 252));
    EXPECT_EQ(S.At(2, 0), RGB(254, 253, 252));
}

// The cell is filled with its Red background, and the 4 x 4 blue image is centred at (12 - 4) div
// 2 = 4 across and (10 - 4) div 2 = 3 down.
TEST_F(PainterBase, AnIndicatorCellIsItsBackgroundWithTheImageCentred) {
    platform::forms::TImageList List(nullptr);
    List.SetSize(4, 4);
    platform::forms::TBitmap Strip;
    Strip.SetSize(4, 4);
    Strip.Canvas().Brush().SetColor(RGB(0, 0, 255));
    Strip.Canvas().FillRect({0, 0, 4, 4});
    // A single blue image with no white pixels, so the white mask hides nothing.
    List.AddMasked(Strip, pg::clWhite);
    TcxLookAndFeelPainterImages Images;
    Images.IndicatorImages = &List;
    cxSetLookAndFeelPainterImages(Images);
    TestSurface S(12, 10);
    TcxCanvas C(&S.Canvas());
    // Kind 1 picks image 0, the same numbering DrawIndicatorImage uses.
    Base()->DrawIndicatorCell(C, {0, 0, 12, 10}, 0, 1, Red, nullptr);
    const auto Key = {std::pair{'R', Red}, std::pair{'U', RGB(0, 0, 255)}};
    EXPECT_EQ(S.Row(2, Key), "RRRRRRRRRRRR");
    EXPECT_EQ(S.Row(3, Key), "RRRRUUUURRRR");
    EXPECT_EQ(S.Row(6, Key), "RRRRUUUURRRR");
    EXPECT_EQ(S.Row(7, Key), "RRRRRRRRRRRR");
    // Clears the global images for later tests.
    cxSetLookAndFeelPainterImages({});
}

// The placeholders a style may fill in: the control background reaches the fourth drawing one
// with its rectangle, the eighth passes its flag to the fifth; the rest answer nothing.
TEST_F(PainterBase, PlaceholdersForwardAndAnswerNothing) {
    // The overrides are const, like the base's, so the recording vectors are mutable.
    class Recording : public TcxCustomLookAndFeelPainter {
    public:
        mutable std::vector<TRect> Rects;
        mutable std::vector<bool> Flags;
        void ReservedDraw4(const TRect& R) const override { Rects.push_back(R); }
        void ReservedDraw5(bool AFlag) const override { Flags.push_back(AFlag); }
    };
    const Recording P;
    TestSurface S(8, 8);
    TcxCanvas C(&S.Canvas());
    // With both colours left at clDefault, the background call paints no pixel; it only reports
    // its rectangle to ReservedDraw4.
    P.DrawControlBackground(C, nullptr, {1, 2, 5, 6}, pg::clDefault, pg::clDefault);
    // ReservedDraw8 reaches ReservedDraw5 once per call, with each flag in order, so the order
    // true, false is recorded.
    P.ReservedDraw8(true);
    P.ReservedDraw8(false);
    EXPECT_EQ(P.Rects, (std::vector<TRect>{{1, 2, 5, 6}}));
    EXPECT_EQ(P.Flags, (std::vector<bool>{true, false}));
    for (int Y = 0; Y < 8; ++Y)
        EXPECT_EQ(S.Row(Y, {{'B', Back}}), "BBBBBBBB");
    // The remaining placeholders answer clDefault, 0, an empty size or an empty rectangle.
    EXPECT_EQ(Base()->ReservedColor1(), pg::clDefault);
    EXPECT_EQ(Base()->ReservedColor6(), pg::clDefault);
    EXPECT_EQ(Base()->ReservedSize1(), 0);
    EXPECT_EQ(Base()->ReservedSize7(), (TSize{0, 0}));
    EXPECT_EQ(Base()->ReservedRect3(), TRect{});
}

// The marks' places are rounded as the toolkit rounds, halves to even: in a face 41 pixels wide
// the radius is 18.5, and the three and six o'clock marks lie at 20 + 18.5 = 38.5, so 38.
TEST_F(PainterBase, ClockMarksOnAHalfPixelRoundToEven) {
    // The centre is 20 and the radius 18.5. Halves round to even, so 38.5 becomes 38 and 1.5
    // becomes 2.
    TestSurface S(41, 41);
    TcxCanvas C(&S.Canvas());
    // Ten to eleven: both hands up and to the left, clear of the marks looked at.
    Base()->DrawClock(C, {0, 0, 41, 41}, platform::core::EncodeTime(10, 50, 0, 0), pg::clWhite);
    const pg::COLORREF Teal = RGB(0, 128, 128);
    // The mark's centre at 38.5 rounds to 38, the even neighbour, and not up to 39.
    EXPECT_EQ(S.At(38, 20), Teal);
    EXPECT_EQ(S.At(20, 38), Teal);
    // The nine and twelve o'clock marks at 1.5, so 2, either way.
    EXPECT_EQ(S.At(2, 20), Teal);
    EXPECT_EQ(S.At(20, 2), Teal);
}

// A section fills inside its one-pixel border with the background colour and writes its text
// in the text area; pressed, the text moves a pixel right and down.
TEST_F(PainterBase, AHeaderSectionFillsInsideItsBorderAndAPressedOnesTextMovesDownRight) {
    // Draws the same section into the given surface, with text colour Red and background blue, in
    // either state.
    auto Draw = [](TestSurface& S, TcxButtonState State) {
        TcxCanvas C(&S.Canvas());
        // The section bounds are the whole surface, and the text area sits inside them.
        Base()->DrawHeaderControlSection(C, {0, 0, 60, 20}, {4, 3, 56, 17}, State,
                                         platform::forms::taLeftJustify, vaTop, false, false,
                                         "Name", C.Font(), Red, RGB(0, 0, 255), nullptr);
    };
    TestSurface Normal(60, 20), Pressed(60, 20);
    Draw(Normal, cxbsNormal);
    Draw(Pressed, cxbsPressed);
    const auto Key = {std::pair{'B', Back}, std::pair{'U', RGB(0, 0, 255)}};
    // Rows 0 and 19 keep Back, since the base's section border paints nothing.
    EXPECT_EQ(Normal.Row(0, Key), std::string(60, 'B'));
    EXPECT_EQ(Normal.Row(19, Key), std::string(60, 'B'));
    // Row 1 is blue from column 1 to 58: the background fills only inside the one-pixel border.
    EXPECT_EQ(Normal.Row(1, Key), "B" + std::string(58, 'U') + "B");
    int Ink = 0;
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 60; ++X) {
            const bool NormalInk = Normal.At(X, Y) == Red;
            Ink += NormalInk;
            // Only pixels whose shifted position still lies on the 60 x 20 surface are compared.
            if (X + 1 < 60 && Y + 1 < 20) {
                // Every Red pixel of the normal section reappears at +1, +1 in the pressed one,
                // and no others appear there, so the text is moved without changing shape.
                EXPECT_EQ(NormalInk, Pressed.At(X + 1, Y + 1) == Red) << X << "," << Y;
            }
        }
    // The text must draw some ink, or the shift comparison above would pass on two blank sections.
    EXPECT_GT(Ink, 0);
}

TEST_F(PainterBase, GroupExpandButtonChevronsPointUpWhenExpanded) {
    TestSurface S(15, 15);
    TcxCanvas C(&S.Canvas());
    // The true argument means expanded, so the chevrons point up.
    Base()->DrawGroupExpandButton(C, {0, 0, 15, 15}, true, cxbsNormal);
    const auto Key = {std::pair{'T', Sys(pg::clBtnText)}};
    // Y0 = (15 - 8) div 2 = 3; left = (15 - 7) div 2 = 4.
    EXPECT_EQ(S.Row(3, Key), ".......T.......");
    // The first chevron widens by one pixel on each side per row from its apex on row 3.
    EXPECT_EQ(S.Row(4, Key), "......TTT......");
    EXPECT_EQ(S.Row(5, Key), ".....TT.TT.....");
    EXPECT_EQ(S.Row(6, Key), "....TT...TT....");
    // Row 7 holds the first chevron's ends at columns 4 and 10 and the second chevron's apex at
    // column 7.
    EXPECT_EQ(S.Row(7, Key), "....T..T..T....");
    // The second chevron repeats the first four rows lower.
    EXPECT_EQ(S.Row(10, Key), "....TT...TT....");
    EXPECT_EQ(S.Row(11, Key), "....T.....T....");
    // Row 12 is empty, so each chevron is five rows high and there are exactly two of them.
    EXPECT_EQ(S.Row(12, Key), "...............");
}

// The tab button turned: the canvas under R (20 x 50) against an upright 50 x 20 drawing of the
// same button (and caption) turned clockwise pixel by pixel here.
class RotatedTabButton : public PainterBase {
protected:
    // R is 20 wide and 50 high, an upright 50 x 20 tab turned onto its side.
    static constexpr TRect R{5, 5, 25, 55};
    // The text rectangle spans R's width, from row 12 down to 50.
    static constexpr TRect TextRect{5, 12, 25, 50};
    // The edge strip is the last five rows of R, from 50 to 55.
    static constexpr TRect EdgeRect{5, 50, 25, 55};
    // The rectangles as the upright drawing sees them: column y - 5, row 19 - (x - 5).
    static constexpr TRect UprightText{7, 0, 45, 20};
    // Rows 50 to 55 of the turned tab map to upright columns 45 to 50; TextRect's rows 12 to 50
    // map to columns 7 to 45.
    static constexpr TRect UprightEdge{45, 0, 50, 20};

    static void ExpectUprightTurned(const TestSurface& Turned, const TestSurface& Upright) {
        // The turned pixel at (X, Y) inside R must equal upright pixel (Y, 19 − X), a clockwise
        // turn. ASSERT returns from this helper only at the first mismatch, and the calling test
        // goes on.
        for (int Y = 0; Y < 50; ++Y)
            for (int X = 0; X < 20; ++X)
                ASSERT_EQ(Turned.At(R.Left + X, R.Top + Y), Upright.At(Y, 19 - X))
                    << "at " << X << "," << Y;
    }
    // Every pixel of the 30 x 60 surface outside R must keep Back.
    static void ExpectOutsideUntouched(const TestSurface& S) {
        for (int Y = 0; Y < 60; ++Y)
            for (int X = 0; X < 30; ++X)
                if (!pg::PtInRect(R, {X, Y})) {
                    ASSERT_EQ(S.At(X, Y), Back) << X << "," << Y;
                }
    }
};

TEST_F(RotatedTabButton, TheButtonIsTheUprightOneTurned) {
    for (const int Side : {0, 1})
        for (const auto State : {cxbsNormal, cxbsPressed}) {
            TestSurface S(30, 60);
            TcxCanvas C(&S.Canvas());
            // An empty caption isolates the frame and the edge from any text.
            Base()->DrawRotatedTabButton(C, R, Side, State, "", TextRect, EdgeRect);
            TestSurface Upright(50, 20);
            TcxCanvas U(&Upright.Canvas());
            // The upright reference is drawn with the same side and state, with UprightEdge
            // standing for EdgeRect.
            Base()->DrawTabButton(U, {0, 0, 50, 20}, UprightEdge, Side, State);
            // Both the turned pixels inside R and the untouched pixels outside it are checked for
            // every side and state.
            ExpectUprightTurned(S, Upright);
            ExpectOutsideUntouched(S);
        }
    // Side 0 frames the upright top, right and bottom: turned, the right, bottom and left.
    TestSurface S(30, 60);
    // A fresh surface for spot checks of where the frame lands after the turn.
    TcxCanvas C(&S.Canvas());
    Base()->DrawRotatedTabButton(C, R, 0, cxbsNormal, "", TextRect, EdgeRect);
    const pg::COLORREF Shadow = Sys(pg::clBtnShadow);
    // The upright top becomes R's right column and the upright bottom its left column.
    EXPECT_EQ(S.At(R.Right - 1, 30), Shadow);
    EXPECT_EQ(S.At(R.Left, 30), Shadow);
    // The upright right becomes R's bottom row, and the unframed upright left becomes the top,
    // which stays free of shadow.
    EXPECT_EQ(S.At(15, R.Bottom - 1), Shadow);
    EXPECT_NE(S.At(15, R.Top), Shadow);
}

TEST_F(RotatedTabButton, TheCaptionIsTurnedAndCentredInTheSymbolColour) {
    TestSurface S(30, 60);
    TcxCanvas C(&S.Canvas());
    // A caption with some width shows whether the text turns with the button.
    Base()->DrawRotatedTabButton(C, R, 0, cxbsNormal, "Wide", TextRect, EdgeRect);
    TestSurface Upright(50, 20);
    TcxCanvas U(&Upright.Canvas());
    Base()->DrawTabButton(U, {0, 0, 50, 20}, UprightEdge, 0, cxbsNormal);
    U.Font().SetColor(pg::clBtnText);
    U.Brush().SetStyle(pg::TBrushStyle::bsClear);
    // The reference text is drawn upright, centred on one line in UprightText, in clBtnText over a
    // clear brush.
    U.DrawText("Wide", UprightText, cxAlignHCenter | cxAlignVCenter | cxSingleLine);
    ExpectUprightTurned(S, Upright);
    ExpectOutsideUntouched(S);

    // The caption's ink against the bare button: taller than wide, inside the text rectangle.
    TestSurface Bare(30, 60);
    // The same button without a caption, so any pixel that differs is caption ink.
    TcxCanvas B(&Bare.Canvas());
    Base()->DrawRotatedTabButton(B, R, 0, cxbsNormal, "", TextRect, EdgeRect);
    // Starts inverted, so the first ink pixel sets all four edges.
    TRect Ink{1000, 1000, -1, -1};
    for (int Y = 0; Y < 60; ++Y)
        for (int X = 0; X < 30; ++X)
            if (S.At(X, Y) != Bare.At(X, Y)) {
                EXPECT_EQ(S.At(X, Y), Sys(pg::clBtnText));
                // Grows the box by one pixel at a time to hold every differing pixel; right and
                // bottom stay exclusive.
                Ink = {std::min(Ink.Left, X), std::min(Ink.Top, Y), std::max(Ink.Right, X + 1),
                       std::max(Ink.Bottom, Y + 1)};
            }
    // ASSERT so that an empty box stops the test before its width and height are compared.
    ASSERT_LT(Ink.Left, Ink.Right);
    // A turned line of text is taller than it is wide.
    EXPECT_GT(cxRectHeight(Ink), cxRectWidth(Ink));
    EXPECT_TRUE(Ink.Left >= TextRect.Left && Ink.Top >= TextRect.Top &&
                Ink.Right <= TextRect.Right && Ink.Bottom <= TextRect.Bottom);
    // Centred along the tab: the ink's middle within a pixel of the text rectangle's.
    EXPECT_LE(std::abs((Ink.Top + Ink.Bottom) - (TextRect.Top + TextRect.Bottom)), 2);
}

// Side 0 frames top, right and bottom; side 1 frames top, left and bottom. A normal tab has a
// highlight on its inner top, and on its inner left for side 1. Pressed, the highlight moves to
// the inner bottom and right, and side 1 adds a shadow on the inner left.
TEST_F(PainterBase, TabButtonIsFramedOnItsSidesBordersAndRaisedUnlessPressed) {
    const pg::COLORREF Shadow = Sys(pg::clBtnShadow), Light = Sys(pg::clBtnHighlight),
                       Face = Sys(pg::clBtnFace);
    // Each pixel is keyed to shadow, highlight or face; a character of any other kind would break
    // the row comparison.
    const auto Key = {std::pair{'S', Shadow}, std::pair{'H', Light}, std::pair{'F', Face}};
    struct Case {
        int Side;
        TcxButtonState State;
        std::vector<std::string> Rows;
    };
    // An empty edge rectangle leaves the slanted edge out.
    const Case Cases[] = {
        {0, cxbsNormal, {"SSSSSSSS", "HHHHHHFS", "FFFFFFFS", "FFFFFFFS", "FFFFFFFS", "SSSSSSSS"}},
        {0, cxbsPressed, {"SSSSSSSS", "SSSSSSHS", "FFFFFFHS", "FFFFFFHS", "HHHHHHHS", "SSSSSSSS"}},
        {1, cxbsNormal, {"SSSSSSSS", "SHHHHHHH", "SHFFFFFF", "SHFFFFFF", "SFFFFFFF", "SSSSSSSS"}},
        {1, cxbsPressed, {"SSSSSSSS", "SSSSSSSS", "SSFFFFFF", "SSFFFFFF", "SHHHHHHH", "SSSSSSSS"}},
    };
    for (const Case& C : Cases) {
        TestSurface S(8, 6);
        TcxCanvas Canvas(&S.Canvas());
        // The empty edge rectangle {0, 0, 0, 0} leaves the slanted edge out of the 8 x 6 picture.
        Base()->DrawTabButton(Canvas, {0, 0, 8, 6}, {0, 0, 0, 0}, C.Side, C.State);
        // Each row of the expected picture is checked on its own, so a failure names the row.
        for (int Y = 0; Y < 6; ++Y)
            EXPECT_EQ(S.Row(Y, Key), C.Rows[Y])
                << "side " << C.Side << " state " << int(C.State) << " row " << Y;
    }
}

TEST_F(PainterBase, SlantedEdgeClosesTowardTheMiddleFromItsSide) {
    struct Case {
        int Side;
        TRect R;
        std::vector<std::string> Expected;
    };
    // clang-format off
    const Case Cases[] = {
        {0, {0, 0, 6, 6}, {
            "##....",
            "###...",
            "#.##..",
            "#.##..",
            "###...",
            "##....",
        }},
        {1, {0, 0, 6, 6}, {
            "....##",
            "...###",
            "..##.#",
            "..##.#",
            "...###",
            "....##",
        }},
        // An odd height meets in the middle row.
        {0, {0, 0, 6, 5}, {
            "##....",
            "###...",
            "#.##..",
            "###...",
            "##....",
        }},
    };
    // clang-format on
    for (const Case& C : Cases) {
        // The surface matches the rectangle exactly, so any ink outside it would fall off the
        // picture and not be counted.
        TestSurface S(C.R.Right, C.R.Bottom);
        TcxCanvas Canvas(&S.Canvas());
        // Side 0 opens to the left and closes toward the middle from there; side 1 mirrors it.
        Base()->DrawSlantedEdge(Canvas, C.R, C.Side, Red);
        EXPECT_EQ(Picture(S, Red), C.Expected) << "side " << C.Side << " height " << C.R.Bottom;
    }
}

// The callback is offered the bounds first. If it reports that it painted, the background colour
// is never used; otherwise the bounds are filled with it. The text goes into the text area with
// the flags that alignment, multi-line and ellipsis select.
TEST_F(PainterBase, ContentTakesTheCallersBackgroundAndDrawsTheTextWithItsFlags) {
    const TRect Bounds{0, 0, 40, 20}, TextArea{4, 2, 36, 18};
    const auto Draw = [&](TestSurface& S, bool CallerPaints, bool MultiLine, bool Ellipsis,
                          int& Calls) {
        // The lambda wraps a new canvas around the surface it is given, so each drawing starts
        // from that surface's current pixels.
        TcxCanvas Canvas(&S.Canvas());
        // A separate font copied from the canvas's own, so DrawContent gets the canvas font's
        // settings in a distinct object.
        TFont Font;
        Font.Assign(Canvas.Font());
        // Right justification and bottom alignment with text colour Red and background RGB(0, 0,
        // 9).
        Base()->DrawContent(Canvas, Bounds, TextArea, cxbsNormal, platform::forms::taRightJustify,
                            vaBottom, MultiLine, Ellipsis, "Wig wag", Font, Red, RGB(0, 0, 9),
                            [&](TcxCanvas&, const TRect& R) {
                                // Calls counts across both draws of a case, which is why the
                                // checks expect 1 and then 2.
                                ++Calls;
                                EXPECT_EQ(R, Bounds);
                                // true means the caller painted the background itself, so
                                // DrawContent must not fill.
                                return CallerPaints;
                            });
        // After DrawContent returns, the brush must be solid again, whichever path was taken.
        EXPECT_EQ(Canvas.Brush().Style(), pg::TBrushStyle::bsSolid);
    };
    // Reference ink: the same text drawn directly into TextArea with the given flags, in Red over
    // a clear brush.
    const auto Expected = [&](int Flags) {
        TestSurface S(40, 20);
        TcxCanvas Canvas(&S.Canvas());
        Canvas.Font().SetColor(Red);
        Canvas.Brush().SetStyle(pg::TBrushStyle::bsClear);
        Canvas.DrawText("Wig wag", TextArea, Flags);
        return Picture(S, Red);
    };
    struct Case {
        bool MultiLine, Ellipsis;
        int Flags;
    };
    // Multi-line selects cxWordBreak in place of cxSingleLine, and ellipsis adds cxShowEndEllipsis
    // to the single-line flags.
    const Case Cases[] = {
        {false, false, cxAlignRight | cxAlignBottom | cxSingleLine},
        {true, false, cxAlignRight | cxAlignBottom | cxWordBreak},
        {false, true, cxAlignRight | cxAlignBottom | cxSingleLine | cxShowEndEllipsis},
    };
    for (const Case& C : Cases) {
        // The caller paints: nothing of the background colour, the target as it was.
        int Calls = 0;
        TestSurface S(40, 20);
        Draw(S, true, C.MultiLine, C.Ellipsis, Calls);
        // The callback is called exactly once per draw.
        EXPECT_EQ(Calls, 1);
        EXPECT_EQ(S.At(0, 0), Back);
        EXPECT_EQ(Picture(S, Red), Expected(C.Flags)) << C.Flags;

        // The caller declines: the bounds are filled in the background colour.
        TestSurface F(40, 20);
        // The same draw with the caller declining to paint the background.
        Draw(F, false, C.MultiLine, C.Ellipsis, Calls);
        EXPECT_EQ(Calls, 2);
        // The background colour fills the whole bounds, reaching from (0, 0) to (39, 19).
        EXPECT_EQ(F.At(0, 0), RGB(0, 0, 9));
        EXPECT_EQ(F.At(39, 19), RGB(0, 0, 9));
        EXPECT_EQ(Picture(F, Red), Expected(C.Flags)) << C.Flags;
    }
}

TEST_F(PainterBase, ButtonArrowIsAFaceOrTheStylesBorderUnderAnArrowOfTheWholeRectangle) {
    const pg::COLORREF Text = Sys(pg::clBtnText), Shadow = Sys(pg::clBtnShadow);
    // Without the square option a 20 x 10 rectangle takes a 9 x 5 arrow from its width.
    for (const auto State : {cxbsNormal, cxbsDisabled}) {
        // Disabled, the arrow takes clBtnShadow in place of clBtnText.
        const pg::COLORREF Symbol = State == cxbsDisabled ? Shadow : Text;
        TestSurface S(20, 10);
        TcxCanvas C(&S.Canvas());
        // false means no border, so the whole rectangle becomes face.
        Base()->DrawButtonArrow(C, {0, 0, 20, 10}, false, adDown, State);
        EXPECT_EQ(S.At(0, 0), Sys(pg::clBtnFace)) << int(State);
        EXPECT_EQ(S.At(19, 9), Sys(pg::clBtnFace)) << int(State);
        // The arrow is computed from the whole 20 x 10 rectangle with no square option: (20 − 1)
        // div 4 + 1 = 5, so columns 5 to 13 on row 3.
        EXPECT_EQ(RowExtent(S, 3, Symbol), (std::pair{5, 13})) << int(State);
        // The apex, on row 7 at column 9.
        EXPECT_EQ(RowExtent(S, 7, Symbol), (std::pair{9, 9})) << int(State);
    }
    // With the border: the style's border, the face inside it, the same arrow.
    TestSurface S(20, 10);
    TcxCanvas C(&S.Canvas());
    // true asks for the style's border, which TestPainter draws in Red.
    TestPainter::Instance().DrawButtonArrow(C, {0, 0, 20, 10}, true, adDown, cxbsNormal);
    EXPECT_EQ(S.At(0, 0), Red);
    EXPECT_EQ(S.At(19, 9), Red);
    EXPECT_EQ(S.At(1, 1), Sys(pg::clBtnFace));
    // The arrow keeps the same place inside the border, so it is computed from the whole rectangle
    // and not from the area inside the border.
    EXPECT_EQ(RowExtent(S, 3, Text), (std::pair{5, 13}));
}

TEST_F(PainterBase, SmallExpandButtonIsAFramedBoxWithAMinusOrAPlus) {
    // The fill colour used inside the frame, distinct from Red, Back and clBtnText.
    const pg::COLORREF Text = Sys(pg::clBtnText), Fill = RGB(0, 0, 9);
    for (const bool Expanded : {true, false}) {
        TestSurface S(9, 9);
        TcxCanvas C(&S.Canvas());
        // Red is the frame colour and Fill the inside.
        Base()->DrawSmallExpandButton(C, {0, 0, 9, 9}, Expanded, Red, Fill);
        const auto Key = {std::pair{'#', Red}, std::pair{'-', Fill}, std::pair{'T', Text}};
        EXPECT_EQ(S.Row(0, Key), "#########");
        EXPECT_EQ(S.Row(8, Key), "#########");
        // Row 1 is frame, fill and frame, so the fill covers everything inside the one-pixel
        // frame.
        EXPECT_EQ(S.Row(1, Key), "#-------#");
        // A bar of 9 - 4 rounded down to even, across the middle row; the plus adds a bar of
        // the same length down the middle column.
        EXPECT_EQ(RowExtent(S, 4, Text), (std::pair{2, 5})) << Expanded;
        // Counts text pixels down column 4: the minus crosses it once, while the plus's vertical
        // bar adds 4 pixels there.
        int Column = 0;
        for (int Y = 0; Y < 9; ++Y)
            Column += S.At(4, Y) == Text;
        // The plus's vertical bar has the same length as the horizontal one, 4 pixels.
        EXPECT_EQ(Column, Expanded ? 1 : 4);
    }
    // The default fill colour leaves the inside as it was.
    TestSurface S(9, 9);
    TcxCanvas C(&S.Canvas());
    // The fill colour is left out, so it takes its default.
    Base()->DrawSmallExpandButton(C, {0, 0, 9, 9}, true, Red);
    // The default leaves the inside unpainted, so the pixels just inside the frame keep Back.
    EXPECT_EQ(S.At(1, 1), Back);
    EXPECT_EQ(S.At(7, 7), Back);
}

// Draws a sample of operations onto one face-coloured surface and saves it as a PNG in a temporary
// folder to be looked at by eye; the only check is that the save succeeds.
TEST_F(PainterBase, PngOfSomeOperations) {
    // The prefix names the temporary folder.
    testsupport::TempFolder Folder("painter-base-");
    ASSERT_FALSE(Folder.Path().empty());
    // The surface starts in the button face colour instead of Back, so the sample looks like a
    // dialog.
    TestSurface S(200, 60, pg::ColorToRGB(pg::clBtnFace));
    TcxCanvas C(&S.Canvas());
    Base()->DrawButton(C, {4, 4, 64, 26}, "&Button", cxbsNormal);
    Base()->DrawButton(C, {70, 4, 130, 26}, "Off", cxbsDisabled);
    Base()->DrawCheckButton(C, {136, 4, 149, 17}, cxbsNormal, true);
    Base()->DrawSmallExpandButton(C, {154, 4, 163, 13}, false, pg::clBtnShadow, pg::clWindow);
    // Four scroll bar arrows side by side, 18 pixels apart; odd values of D draw disabled ones,
    // and D is cast to the direction directly.
    for (int D = 0; D < 4; ++D)
        Base()->DrawScrollBarArrow(C, {4 + 18 * D, 32, 20 + 18 * D, 48},
                                   D % 2 ? cxbsDisabled : cxbsNormal,
                                   static_cast<TcxArrowDirection>(D));
    Base()->DrawClock(C, {80, 30, 110, 60}, platform::core::EncodeTime(10, 10, 0, 0), pg::clWindow);
    Base()->DrawPanelCloseButton(C, {120, 32, 136, 46}, cxbsNormal);
    Base()->DrawIndicatorStripes(C, {140, 32, 160, 48}, pg::clBtnShadow);
    // The tab's edge rectangle is the top six rows and its text rectangle the rest.
    Base()->DrawRotatedTabButton(C, {166, 4, 184, 56}, 0, cxbsNormal, "Tab", {166, 10, 184, 56},
                                 {166, 4, 184, 10});
    // SavePng reports success, and that result is what the test checks.
    EXPECT_TRUE(S.Pixels().SavePng(Folder.PathOf("painter-base.png")));
}

} // namespace
} // namespace toolkit::base
