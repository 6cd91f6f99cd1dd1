// The base painter on our own surfaces, with the classic system colours: its answers, an
// override seen inside inherited bodies, and a body run as another painter class.

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/painters/dx_bar_painter.h"
#include "toolkit/bars/painters/tests/dx_bar_painter_fixture.h"

#include "toolkit/base/office11.h"
#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/message_loop.h"
#include "platform/forms/forms.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text_out.h"
#include "platform/win/monitors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
namespace pc = platform::core;
namespace pw = platform::win;
using toolkit::base::testing_support::ClassicColors;
using toolkit::base::testing_support::TestSurface;

const TdxBarItemControlPainter& Base() {
    return TdxBarItemControlPainter::Instance();
}

// Stands for the Flat painter: its own text colours and a wider separator.
class TFlatStandIn : public TdxBarItemControlPainter {
public:
    static const TFlatStandIn& Instance() {
        static const TFlatStandIn instance;
        return instance;
    }
    const pc::TClass& ClassType() const override { return TdxBarItemControlFlatPainterClassRef(); }
    void GetTextColors(const Item&, bool, bool, bool, TColor& Emboss, TColor& Text) const override {
        Emboss = Text = 0x0000FF;
    }
    int GetToolbarSeparatorSize() const override { return 10; }
};

// A style that draws its separator with the base body run as Flat.
class TAsFlat : public TdxBarItemControlPainter {
public:
    void DrawToolbarSeparator(const Bar& ABar, HDC DC, const TRect& R, bool Across,
                              HBRUSH Brush) const override {
        dxBarPainter(TdxBarItemControlFlatPainterClassRef())
            .TdxBarItemControlPainter::DrawToolbarSeparator(ABar, DC, R, Across, Brush);
    }
};

TEST(BarPainterTest, BaseAnswers) {
    EXPECT_TRUE(Base().IsSmallMark({}, {0, 0, 11, 16}));
    EXPECT_FALSE(Base().IsSmallMark({}, {0, 0, 11, 17}));
    EXPECT_EQ(Base().GetSubMenuArrowSize(19), 6);
    EXPECT_EQ(Base().GetSubMenuArrowSize(7), 0);
    EXPECT_EQ(Base().GetFadedImageColor({}), TdxBarItemControlPainter::clNoColor);
    EXPECT_EQ(Base().GetToolbarSeparatorOffset(), 2);
}

TEST(BarPainterTest, TheMenuBrushValuePaintsButtonFace) {
    ClassicColors Colors;
    TestSurface S(4, 4);
    const pg::TRect R{0, 0, 4, 4};
    pg::FillRect(S.DC(), &R, Base().GetSubMenuBrush({}));
    EXPECT_EQ(S.At(1, 1), pg::GetSysColor(pg::COLOR_BTNFACE));
}

TEST(BarPainterTest, AnEmptyMenuIsOneHundredWide) {
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    pg::TSize Size{0, 40};
    Base().CalcSubMenuSize(Menu, Size);
    EXPECT_EQ(Size.cx, 100);
    EXPECT_EQ(Size.cy, 44);
    // Rows take the measured width; the side strip and the 2-pixel margins and frame on each
    // side come around them.
    Menu.BarSize = 20;
    Size = {50, 40};
    Base().CalcSubMenuSize(Menu, Size);
    EXPECT_EQ(Size.cx, 50 + 20 + 6);
}

// The glyph cell of a selected item without image: the fill leaves a one-pixel rim for the
// frame only when the cell has a pixel to spare around the glyph size.
TEST(BarPainterTest, TheGlyphCellIsFramedFromGlyphSizePlusTwo) {
    ClassicColors Colors;
    TdxBarUnit Unit;
    for (const int Side : {18, 17}) {
        TestSurface S(20, 20);
        pg::TCanvas& Canvas = S.Canvas();
        TdxBarControlState Window;
        Window.Canvas = &Canvas;
        TdxBarItemControlState Item;
        Item.Parent = &Window;
        TdxBarItemStates States;
        States.Selected = true;
        Window.BkBrush = pg::GetSysColorBrush(pg::COLOR_HIGHLIGHT);
        Base().DrawGlyphCell(Item, {0, 0, Side, Side}, States, {}, true, false);
        const bool Framed = S.At(0, 0) == pg::RGB(1, 2, 3);
        EXPECT_EQ(Framed, Side == 18) << Side;
        EXPECT_EQ(S.At(5, 5), pg::GetSysColor(pg::COLOR_HIGHLIGHT)) << Side;
    }
}

// The column where a turned caption's underline falls, and its colour count there.
int UnderlinePixels(const std::string& Caption, int& Length) {
    TestSurface S(60, 80, 0xFFFFFF);
    TdxBarItemControlState Item;
    const pg::TRect R{0, 0, 60, 80};
    pg::TSize Text{}, F{};
    pg::GetTextExtentPoint32(S.DC(), "File", 4, &Text);
    pg::GetTextExtentPoint32(S.DC(), "F", 1, &F);
    Length = F.cx;
    Base().DrawCaption(Item, S.DC(), R, Caption, false, true, false, false, true, 0);
    const int X = (60 + Text.cy) / 2 - Text.cy;
    int N = 0;
    for (int Y = 0; Y < 80; ++Y)
        N += S.At(X, Y) == pg::GetSysColor(pg::COLOR_BTNTEXT);
    return N;
}

TEST(BarPainterTest, AVerticalAcceleratorGetsAOnePixelUnderlineBesideItsCharacter) {
    ClassicColors Colors;
    int Length = 0;
    EXPECT_EQ(UnderlinePixels("&File", Length), Length);
    EXPECT_GT(Length, 0);
    EXPECT_EQ(UnderlinePixels("&&File", Length), 0);
}

// The first row with ink of a turned caption placed at the far end of its rectangle.
int FirstInkRowAtTheFarEnd(const std::string& Caption) {
    TestSurface S(60, 100, 0xFFFFFF);
    TdxBarItemControlState Item;
    Base().DrawCaption(Item, S.DC(), {0, 0, 60, 80}, Caption, false, true, false, false, true, 2);
    for (int Y = 0; Y < 100; ++Y)
        for (int X = 0; X < 60; ++X)
            if (S.At(X, Y) != 0xFFFFFF) return Y;
    return -1;
}

// "A&&B" and "A&&&B" both show "A&B" (the second with its B underlined beside it), so a turned
// caption of either is placed alike: the doubled "&" is measured as the one shown.
TEST(BarPainterTest, ATurnedCaptionIsPlacedByTheTextItShows) {
    ClassicColors Colors;
    const int Accelerated = FirstInkRowAtTheFarEnd("A&&&B");
    ASSERT_GE(Accelerated, 0);
    EXPECT_EQ(FirstInkRowAtTheFarEnd("A&&B"), Accelerated);
}

// Every pixel of a caption, turned or not, placed at the far end of its rectangle.
std::vector<pg::COLORREF> CaptionPixels(const std::string& Caption, bool Turned) {
    TestSurface S(60, 100, 0xFFFFFF);
    TdxBarItemControlState Item;
    Base().DrawCaption(Item, S.DC(), {0, 0, 60, 80}, Caption, false, true, false, false, Turned, 2);
    std::vector<pg::COLORREF> Pixels;
    for (int Y = 0; Y < 100; ++Y)
        for (int X = 0; X < 60; ++X)
            Pixels.push_back(S.At(X, Y));
    return Pixels;
}

// An "&" that ends a caption and pairs with nothing shows nothing on a horizontal bar: turned
// along a vertical one, the caption shows and is placed by the same text.
TEST(BarPainterTest, ATurnedCaptionShowsNothingForALoneFinalAmpersand) {
    ClassicColors Colors;
    const std::pair<std::string, std::string> Cases[] = {
        {"A&", "A"}, {"&", ""}, {"A&&&", "A&&"}, {"&&x&", "&&x"}};
    for (const auto& [Caption, Shown] : Cases)
        for (const bool Turned : {false, true})
            EXPECT_TRUE(CaptionPixels(Caption, Turned) == CaptionPixels(Shown, Turned))
                << Caption << (Turned ? " turned" : "");
    EXPECT_FALSE(CaptionPixels("A&&", true) == CaptionPixels("A", true)) << "a doubled one shows";
}

TEST(BarPainterTest, AnOverrideIsSeenInsideTheInheritedCaptionBody) {
    TestSurface S(60, 20, 0xFFFFFF);
    TdxBarItemControlState Item;
    TFlatStandIn::Instance().DrawCaption(Item, S.DC(), {0, 0, 60, 20}, "MMM", false, true, false,
                                         false, false, 0);
    int Red = 0;
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 60; ++X)
            Red += S.At(X, Y) == 0x0000FF;
    EXPECT_GT(Red, 0);
}

TEST(BarPainterTest, ABodyRunAsFlatAsksFlatForItsAnswers) {
    ClassicColors Colors;
    TdxBarPainterRegistration Flat(TFlatStandIn::Instance());
    static const TAsFlat Style;
    TestSurface S(20, 10);
    TdxBarControlState Window;
    Window.BkBrush = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
    Style.DrawToolbarSeparator(Window, S.DC(), {0, 0, 10, 10}, false, Window.BkBrush);
    // Flat's separator size 10 puts the line 4 pixels in, not the base's 2.
    EXPECT_EQ(S.At(2, 5), pg::GetSysColor(pg::COLOR_BTNFACE));
    EXPECT_EQ(S.At(4, 5), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(S.At(5, 5), pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
}

// The drop-down arrow: a filled downward triangle from (left, top) to (left + width - 1, top)
// with its point width / 2 below the middle, in the system colour asked for.
TEST(BarPainterTest, TheDropDownArrowIsAFilledTriangleOfItsWidth) {
    ClassicColors Colors;
    TestSurface S(12, 10);
    Base().DrawDropDownArrow(S.DC(), pg::COLOR_BTNTEXT, 7, 3, 2);
    const pg::COLORREF Ink = pg::GetSysColor(pg::COLOR_BTNTEXT);
    EXPECT_EQ(S.Row(2, {{'x', Ink}}), "............");
    EXPECT_EQ(S.Row(3, {{'x', Ink}}), "..xxxxxxx...");
    EXPECT_EQ(S.Row(4, {{'x', Ink}}), "...xxxxx....");
    EXPECT_EQ(S.Row(5, {{'x', Ink}}), "....xxx.....");
    EXPECT_EQ(S.Row(6, {{'x', Ink}}), ".....x......");
    EXPECT_EQ(S.Row(7, {{'x', Ink}}), "............");
    TestSurface Shadow(12, 10);
    Base().DrawDropDownArrow(Shadow.DC(), pg::COLOR_BTNSHADOW, 5, 0, 0);
    EXPECT_EQ(Shadow.Row(0, {{'s', pg::GetSysColor(pg::COLOR_BTNSHADOW)}}), "sssss.......");
    EXPECT_EQ(Shadow.Row(2, {{'s', pg::GetSysColor(pg::COLOR_BTNSHADOW)}}), "..s.........");
}

// A border by its style: 0 nothing; 4 a raised-inner edge inside which a sunken-outer one, two
// pixels in all; 1, 2 and 3 a sunken-outer, raised-inner or etched edge, the rectangle then
// taken in by the width given.
TEST(BarPainterTest, ABorderDrawsItsEdgesAndTakesTheRectangleIn) {
    ClassicColors Colors;
    const pg::COLORREF Light = pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT);
    const pg::COLORREF Dark = pg::GetSysColor(pg::COLOR_BTNSHADOW);
    struct Case {
        int Style, Width;
        const char* Row; // row 5, left to right
        pg::TRect After;
    };
    const Case Cases[] = {
        {0, 2, "............", {1, 1, 11, 11}}, {4, 1, ".ld......ld.", {3, 3, 9, 9}},
        {1, 2, ".d........l.", {3, 3, 9, 9}},   {2, 1, ".l........d.", {2, 2, 10, 10}},
        {3, 2, ".dl......dl.", {3, 3, 9, 9}},
    };
    for (const Case& C : Cases) {
        TestSurface S(12, 12);
        pg::TRect R{1, 1, 11, 11};
        Base().DrawBorder(S.DC(), R, C.Width, C.Style);
        EXPECT_EQ(S.Row(5, {{'l', Light}, {'d', Dark}}), C.Row) << C.Style;
        EXPECT_EQ(R.Left, C.After.Left) << C.Style;
        EXPECT_EQ(R.Top, C.After.Top) << C.Style;
        EXPECT_EQ(R.Right, C.After.Right) << C.Style;
        EXPECT_EQ(R.Bottom, C.After.Bottom) << C.Style;
    }
}

// The detach strip of a menu: inactive-caption colour, active-caption colour while highlighted.
TEST(BarPainterTest, TheDetachStripTakesTheCaptionColours) {
    ClassicColors Colors;
    ASSERT_NE(pg::GetSysColor(pg::COLOR_ACTIVECAPTION), pg::GetSysColor(pg::COLOR_INACTIVECAPTION));
    TdxBarControlState Menu;
    Menu.Kind = bckSubMenu;
    TestSurface S(8, 4);
    Base().FillDetachCaption(Menu, S.DC(), {0, 0, 8, 4});
    EXPECT_EQ(S.At(4, 2), pg::GetSysColor(pg::COLOR_INACTIVECAPTION));
    Menu.DetachSelected = true;
    Base().FillDetachCaption(Menu, S.DC(), {0, 0, 8, 4});
    EXPECT_EQ(S.At(4, 2), pg::GetSysColor(pg::COLOR_ACTIVECAPTION));
}

// The floating caption's measures come from the desktop's non-client metrics: its small-caption
// height, one more for the caption strip and its line, and a close button that square.
TEST(BarPainterTest, TheSmallCaptionHeightIsTheDesktopsNonClientOne) {
    struct TProfileKept {
        pg::SystemProfile Profile = pg::GetSystemProfile();
        ~TProfileKept() { pg::SetSystemProfile(Profile); }
    } Kept;
    for (const pg::SystemProfile Profile : {pg::SystemProfile::Classic, pg::SystemProfile::XP}) {
        SCOPED_TRACE(Profile == pg::SystemProfile::Classic ? "classic desktop" : "styled desktop");
        pg::SetSystemProfile(Profile);
        pw::NONCLIENTMETRICS Metrics;
        ASSERT_TRUE(
            pw::SystemParametersInfo(pw::SPI_GETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0));
        const int Small = Metrics.iSmCaptionHeight;
        EXPECT_EQ(Base().GetSmallCaptionHeight(), Small);
        EXPECT_EQ(Base().GetFloatingCaptionHeight(), Small + 1);
        EXPECT_EQ(Base().GetCloseButtonSize().cx, Small);
        EXPECT_EQ(Base().GetCloseButtonSize().cy, Small);
    }
}

// A captioned frame's strip shows the caption, the close button and the system size grip: the
// grip in the strip's left corner on the window's edge, its grooves facing that corner, the
// caption beside it and not over it.
TEST(BarPainterTest, ACaptionedFrameShowsASizeGripInItsStripsOuterCorner) {
    ClassicColors Colors;
    const int Size = Base().GetCaptionedFrameCaptionSize();
    const int W = pg::GetSystemMetrics(pg::SM_CXVSCROLL);
    const int H = pg::GetSystemMetrics(pg::SM_CYHSCROLL);
    ASSERT_GE(Size, H);
    const auto Count = [](const TestSurface& S, const pg::TRect& R, pg::COLORREF Color) {
        int N = 0;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                N += S.At(X, Y) == Color ? 1 : 0;
        return N;
    };
    const pg::COLORREF Shadow = pg::GetSysColor(pg::COLOR_BTNSHADOW);
    const pg::COLORREF Light = pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT);
    const pg::COLORREF Text = pg::GetSysColor(pg::COLOR_BTNTEXT);
    for (const bool OnTop : {true, false}) {
        SCOPED_TRACE(OnTop ? "caption on top" : "caption at the bottom");
        TestSurface S(200, 80);
        Base().DrawCaptionedFrame(S.DC(), {0, 0, 200, 80}, "Frame", OnTop);
        const int Top = OnTop ? 0 : 80 - Size;
        const pg::TRect Strip{0, Top, 200, Top + Size};
        const pg::TRect Grip =
            OnTop ? pg::TRect{0, 0, W, H} : pg::TRect{0, Strip.Bottom - H, W, Strip.Bottom};
        EXPECT_GT(Count(S, Grip, Shadow), 0) << "the grip's grooves are seen";
        EXPECT_GT(Count(S, Grip, Light), 0) << "the grip's grooves are seen";
        EXPECT_EQ(Count(S, Grip, Text), 0) << "no caption over the grip";
        // Its grooves lie in the half toward the window's corner.
        const pg::TRect Outer = OnTop ? pg::TRect{0, 0, W / 2, H / 2}
                                      : pg::TRect{0, Grip.Bottom - H / 2, W / 2, Grip.Bottom};
        const pg::TRect Inner =
            OnTop ? pg::TRect{W / 2, H / 2, W, H} : pg::TRect{W / 2, Grip.Top, W, Grip.Top + H / 2};
        EXPECT_GT(Count(S, Outer, Shadow), 0);
        EXPECT_EQ(Count(S, Inner, Shadow) + Count(S, Inner, Light), 0);
        EXPECT_GT(Count(S, {W, Strip.Top, 200 - Size, Strip.Bottom}, Text), 0)
            << "the caption is seen beside the grip";
    }
}

// A captioned frame narrower than its grip and close button draws inside its own rectangle: the
// grip and the button are cut at its edges and a caption with no room left is not drawn.
TEST(BarPainterTest, ANarrowCaptionedFrameDrawsNothingOutsideItself) {
    ClassicColors Colors;
    const pg::COLORREF Paper = pg::RGB(1, 2, 3);
    for (const int Width : {6, 10, 24}) {
        for (const bool OnTop : {true, false}) {
            SCOPED_TRACE(std::to_string(Width) + (OnTop ? " on top" : " at the bottom"));
            TestSurface S(100, 80, Paper);
            const pg::TRect R{40, 10, 40 + Width, 70};
            Base().DrawCaptionedFrame(S.DC(), R, "A long caption", OnTop);
            int Outside = 0;
            for (int Y = 0; Y < 80; ++Y)
                for (int X = 0; X < 100; ++X)
                    if (!pg::PtInRect(R, {X, Y}) && S.At(X, Y) != Paper) ++Outside;
            EXPECT_EQ(Outside, 0);
        }
    }
}

// A captioned frame lower than its caption strip draws inside its own rectangle too: the strip
// is cut at the frame's far edge, not painted over what lies beyond it.
TEST(BarPainterTest, ALowCaptionedFrameDrawsNothingOutsideItself) {
    ClassicColors Colors;
    const pg::COLORREF Paper = pg::RGB(1, 2, 3);
    ASSERT_GT(Base().GetCaptionedFrameCaptionSize(), 6);
    for (const int Width : {10, 120}) {
        for (const bool OnTop : {true, false}) {
            SCOPED_TRACE(std::to_string(Width) + (OnTop ? " on top" : " at the bottom"));
            TestSurface S(200, 80, Paper);
            const pg::TRect R{40, 37, 40 + Width, 43};
            Base().DrawCaptionedFrame(S.DC(), R, "A long caption", OnTop);
            int Outside = 0;
            for (int Y = 0; Y < 80; ++Y)
                for (int X = 0; X < 200; ++X)
                    if (!pg::PtInRect(R, {X, Y}) && S.At(X, Y) != Paper) ++Outside;
            EXPECT_EQ(Outside, 0);
        }
    }
}

// Drawing with a real manager and button.
class BarPainterDrawingTest : public testing_support::BarPainterFixture {
protected:
    BarPainterDrawingTest() {
        Button = &Form->Own<TdxBarButton>();
        Button->SetCaption("&Open");
        Window.Manager = Manager;
        Window.BkBrush = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
        Item.Parent = &Window;
        Item.Item = Button;
    }

    TdxBarButton* Button = nullptr;
    TdxBarControlState Window;
    TdxBarItemControlState Item;
};

// Moves a Down glyph one pixel right and down.
class TDownOffset : public TdxBarItemControlPainter {
public:
    int GetDownGlyphOffset(const Item&) const override { return 1; }
};

// The marked glyph drawn in a 20 x 20 menu cell: scaled to the cell by the reference glyph
// size, offset when Down.
TEST_F(BarPainterDrawingTest, TheGlyphIsScaledToTheMenuCellAndOffsetWhenDown) {
    platform::forms::TBitmap Glyph;
    testing_support::MakeMarkedGlyph(Glyph);
    Button->SetGlyph(Glyph);
    Window.Kind = bckSubMenu;
    Window.ReferenceGlyphSize = 10;
    static const TDownOffset Offset;
    struct {
        bool Scale, Down;
        int RedLeft, RedSize;
    } const Cases[] = {
        {false, false, 9, 1}, {false, true, 10, 1}, {true, false, 8, 2}, {true, true, 9, 2}};
    for (const auto& C : Cases) {
        TestSurface S(20, 20);
        Window.Canvas = &S.Canvas();
        Window.ScaleMenuGlyphs = C.Scale;
        TdxBarItemStates States;
        States.PaintType = ptMenu;
        States.Down = C.Down;
        Offset.DrawGlyph(Item, {0, 0, 20, 20}, States);
        const testing_support::GlyphMarkSpot Red = testing_support::FindGlyphMark(S);
        EXPECT_EQ(Red.Count, C.RedSize * C.RedSize) << C.Scale << C.Down;
        EXPECT_EQ(Red.Left, C.RedLeft) << C.Scale << C.Down;
        EXPECT_EQ(Red.Top, C.RedLeft) << C.Scale << C.Down;
    }
}

// The scaled glyph's size is rounded as the platform's multiply-divide rounds: 4 pixels scaled
// by 20 / 3 are 27 (26.67), not 26.
TEST_F(BarPainterDrawingTest, TheScaledMenuGlyphsSizeIsRounded) {
    platform::forms::TBitmap Glyph;
    testing_support::MakeMarkedGlyph(Glyph);
    Button->SetGlyph(Glyph);
    Window.Kind = bckSubMenu;
    Window.ReferenceGlyphSize = 3;
    Window.ScaleMenuGlyphs = true;
    TestSurface S(40, 40);
    Window.Canvas = &S.Canvas();
    TdxBarItemStates States;
    States.PaintType = ptMenu;
    Base().DrawGlyph(Item, {10, 10, 30, 30}, States);
    const testing_support::GlyphMarkSpot Red = testing_support::FindGlyphMark(S);
    // 27 pixels from 10 + (20 - 27) / 2 = 7: the red source pixel covers 13.75 to 20.5, six
    // columns and rows from 14 (26 pixels would give seven).
    EXPECT_EQ(Red.Count, 36);
    EXPECT_EQ(Red.Left, 14);
    EXPECT_EQ(Red.Top, 14);
}

// An empty range draws an empty bar (the background only) instead of dividing by zero.
TEST_F(BarPainterDrawingTest, AProgressBarWithAnEmptyRangeIsEmpty) {
    for (const bool Solid : {true, false}) {
        TestSurface S(30, 10);
        Base().DrawProgressBar(Item, S.DC(), {0, 0, 30, 10}, 5, 5, 5, false, Solid,
                               pg::clHighlight);
        EXPECT_EQ(S.Row(5, {{'f', pg::GetSysColor(pg::COLOR_BTNFACE)}}), std::string(30, 'f'))
            << Solid;
    }
    TestSurface S(30, 10);
    Base().DrawProgressBar(Item, S.DC(), {0, 0, 30, 10}, 0, 10, 5, false, true, pg::clHighlight);
    EXPECT_EQ(S.Row(5, {{'f', pg::GetSysColor(pg::COLOR_BTNFACE)},
                        {'h', pg::GetSysColor(pg::COLOR_HIGHLIGHT)}}),
              std::string(15, 'h') + std::string(15, 'f'));
}

// The bar's length and its blocks are rounded as the platform's multiply-divide rounds: two
// thirds of 100 pixels fill 67, and a 10-pixel-thick bar has blocks of 7 with 2-pixel gaps.
TEST_F(BarPainterDrawingTest, AProgressBarRoundsItsLengthAndBlocks) {
    const std::string H15 = std::string(15, 'h');
    struct {
        int Position;
        bool Solid;
        std::string Start;
        int FilledTo;
    } const Cases[] = {
        {2, true, std::string(67, 'h'), 67},
        {1, true, std::string(33, 'h'), 33},
        {2, false, "hhhhhhhffhhhhhhhffhhhhhhhff", 67},
    };
    for (const auto& C : Cases) {
        TestSurface S(100, 10);
        Base().DrawProgressBar(Item, S.DC(), {0, 0, 100, 10}, 0, 3, C.Position, false, C.Solid,
                               pg::clHighlight);
        const std::string Row = S.Row(5, {{'f', pg::GetSysColor(pg::COLOR_BTNFACE)},
                                          {'h', pg::GetSysColor(pg::COLOR_HIGHLIGHT)}});
        EXPECT_EQ(Row.substr(0, C.Start.size()), C.Start) << C.Position << C.Solid;
        EXPECT_EQ(Row.find_last_of('h') + 1, static_cast<std::size_t>(C.FilledTo))
            << C.Position << C.Solid;
    }
}

// The base's separator, size grip area and status strip lie on the bar window's own
// background, as the window fills it (a docked bar continues its dock's look), not on the bar
// brush alone: the strips beside the separator line, the area above the grip and the status
// strip show the window's fill.
TEST_F(BarPainterDrawingTest, ToolbarPartsLieOnTheBarWindowsOwnBackground) {
    const pg::COLORREF Green = pg::RGB(0, 200, 0);
    const pg::HBRUSH GreenBrush = pg::CreateSolidBrush(Green);
    Window.OnFillBackground = [GreenBrush](pg::HDC DC, const pg::TRect& R) {
        pg::FillRect(DC, &R, GreenBrush);
    };
    const pg::HBRUSH Face = pg::GetSysColorBrush(pg::COLOR_BTNFACE);
    {
        TestSurface S(6, 10);
        Base().DrawToolbarSeparator(Window, S.DC(), {0, 0, 6, 10}, false, Face);
        EXPECT_EQ(S.Row(5, {{'g', Green}}).substr(0, 2), "gg");
        EXPECT_EQ(S.Row(5, {{'g', Green}}).substr(4, 2), "gg");
    }
    {
        TestSurface S(10, 6);
        Base().DrawToolbarSeparator(Window, S.DC(), {0, 0, 10, 6}, true, Face);
        EXPECT_EQ(S.At(5, 0), Green);
        EXPECT_EQ(S.At(5, 5), Green);
    }
    {
        TestSurface S(30, 60);
        Base().DrawSizeGripArea(Window, S.DC(), {0, 0, 30, 60});
        EXPECT_EQ(S.At(15, 2), Green);
        Base().DrawStatusBarBorder(Window, S.DC(), {0, 0, 30, 4});
        EXPECT_EQ(S.At(15, 1), Green);
    }
    Window.OnFillBackground = nullptr;
    pg::DeleteObject(GreenBrush);
}

// A disabled edit's background is the colour of the bar window's current brush, also when that
// brush is given as a system colour index plus one.
TEST_F(BarPainterDrawingTest, ADisabledEditTakesTheColourOfTheBarsBrush) {
    Button->SetEnabled(false);
    struct {
        pg::HBRUSH Brush;
        pg::TColor Color;
    } const Cases[] = {
        {pg::GetSysColorBrush(pg::COLOR_HIGHLIGHT), pg::clHighlight},
        {static_cast<pg::HBRUSH>(pg::COLOR_WINDOW + 1), pg::clWindow},
        {static_cast<pg::HBRUSH>(pg::COLOR_BTNSHADOW + 1), pg::clBtnShadow},
    };
    for (const auto& C : Cases) {
        Window.BkBrush = C.Brush;
        pg::TColor Text{}, Back{};
        Base().GetEditColors(Item, Text, Back);
        EXPECT_EQ(pg::ColorToRGB(Back), pg::ColorToRGB(C.Color)) << C.Color;
        EXPECT_EQ(Text, pg::clGrayText);
    }
}

// A rim round a rectangle: opaque, a one-pixel frame in the brush; otherwise the bar window's
// own background on the rim only, with the clip region the same afterwards.
TEST_F(BarPainterDrawingTest, ABackgroundFrameTouchesTheRimOnly) {
    const pg::COLORREF Green = pg::RGB(0, 200, 0);
    const pg::HBRUSH GreenBrush = pg::CreateSolidBrush(Green);
    Window.OnFillBackground = [GreenBrush](pg::HDC DC, const pg::TRect& R) {
        pg::FillRect(DC, &R, GreenBrush);
    };
    const pg::COLORREF Shadow = pg::GetSysColor(pg::COLOR_BTNSHADOW);
    {
        TestSurface S(12, 12);
        Base().DrawBackgroundFrame(Item, S.DC(), {1, 1, 11, 11},
                                   pg::GetSysColorBrush(pg::COLOR_BTNSHADOW), true);
        EXPECT_EQ(S.Row(5, {{'s', Shadow}, {'g', Green}}), ".s........s.");
        EXPECT_EQ(S.Row(1, {{'s', Shadow}, {'g', Green}}), ".ssssssssss.");
    }
    {
        TestSurface S(12, 12);
        Base().DrawBackgroundFrame(Item, S.DC(), {1, 1, 11, 11},
                                   pg::GetSysColorBrush(pg::COLOR_BTNSHADOW), false);
        EXPECT_EQ(S.Row(5, {{'s', Shadow}, {'g', Green}}), ".g........g.");
        EXPECT_EQ(S.Row(10, {{'s', Shadow}, {'g', Green}}), ".gggggggggg.");
        const pg::TRect All{0, 0, 12, 12};
        pg::FillRect(S.DC(), &All, pg::GetSysColorBrush(pg::COLOR_BTNSHADOW));
        EXPECT_EQ(S.At(5, 5), Shadow) << "the clip region is given back";
    }
    Window.OnFillBackground = nullptr;
    pg::DeleteObject(GreenBrush);
}

// With MakeDisabledImagesFaded, disabled images fade toward button shadow mixed with white.
TEST_F(BarPainterDrawingTest, FadedDisabledImagesFadeTowardShadowMixedWithWhite) {
    Manager->SetMakeDisabledImagesFaded(true);
    EXPECT_EQ(Base().GetFadedImageColor(Window),
              toolkit::base::dxOffice11MixColors(pg::ColorToRGB(pg::clBtnShadow), 0xFFFFFF, 70));
    Manager->SetMakeDisabledImagesFaded(false);
    EXPECT_EQ(Base().GetFadedImageColor(Window), TdxBarItemControlPainter::clNoColor);
}

// A brush given as a small value 1 to 31 stands for the system colour one below it: a fill and
// a frame with it paint that colour.
TEST_F(BarPainterDrawingTest, EverySmallBrushValuePaintsTheSystemColourBelowIt) {
    for (int Value = 1; Value <= 31; ++Value) {
        const auto Brush = static_cast<pg::HBRUSH>(Value);
        const pg::COLORREF Colour = pg::GetSysColor(Value - 1);
        const pg::COLORREF Other = Colour == pg::RGB(1, 2, 3) ? pg::RGB(4, 5, 6) : pg::RGB(1, 2, 3);
        TestSurface S(8, 8, Other);
        Base().DrawFloatingCaptionBackground(Window, S.DC(), {0, 0, 4, 4}, Brush);
        EXPECT_EQ(S.At(2, 2), Colour) << Value;
        Base().DrawBackgroundFrame(Item, S.DC(), {4, 4, 8, 8}, Brush, true);
        EXPECT_EQ(S.At(4, 6), Colour) << Value;
        EXPECT_EQ(S.At(6, 6), Other) << Value;
    }
}

TEST_F(BarPainterDrawingTest, SubItemSizes) {
    TestSurface S(4, 4);
    const pg::HGDIOBJ Old = pg::SelectObject(S.DC(), Manager->Font().Handle());
    pg::TSize Text{};
    pg::GetTextExtentPoint32(S.DC(), "Open", 4, &Text);
    pg::SelectObject(S.DC(), Old);
    Window.RowSize = 20;
    // A toolbar: the caption, the indent on both sides (no glyph), half a row for the arrow.
    EXPECT_EQ(Base().CalcSubItemWidth(Item), Text.cx + 2 * Base().GetSubItemTextIndent(Item) + 10);
    EXPECT_EQ(Base().CalcSubItemHeight(Item), 20);
    Window.Bar.IsMainMenu = true;
    EXPECT_EQ(Base().CalcSubItemWidth(Item), Text.cx + 2 * Base().GetSubItemTextIndent(Item));
    Window.ShowsCaptions = false;
    EXPECT_EQ(Base().CalcSubItemWidth(Item), Manager->ButtonWidth());
    Window.Kind = bckSubMenu;
    EXPECT_EQ(Base().CalcSubItemWidth(Item), Text.cx + 2 * 20 + 3);
    EXPECT_EQ(Base().CalcSubItemHeight(Item), std::max(20, Manager->ButtonHeight()));
}

// Selected: a sunken outer rim, then the inner rim in the current brush; disabled, the inner
// rim is button highlight.
TEST_F(BarPainterDrawingTest, TheEditBorderByState) {
    const pg::COLORREF Shadow = pg::GetSysColor(pg::COLOR_BTNSHADOW);
    const pg::COLORREF Light = pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT);
    const pg::COLORREF Face = pg::GetSysColor(pg::COLOR_BTNFACE);
    {
        TestSurface S(12, 12);
        pg::TRect R{0, 0, 12, 12};
        Base().DrawEditBorder(Item, S.DC(), R, true, true);
        EXPECT_EQ(S.At(0, 5), Shadow);
        EXPECT_EQ(S.At(11, 5), Light);
        EXPECT_EQ(S.At(1, 5), Face);
        EXPECT_EQ(S.At(2, 5), pg::RGB(1, 2, 3));
        EXPECT_EQ(R.Left, 2);
        EXPECT_EQ(R.Bottom, 10);
    }
    Button->SetEnabled(false);
    TestSurface S(12, 12);
    pg::TRect R{0, 0, 12, 12};
    Base().DrawEditBorder(Item, S.DC(), R, false, false);
    EXPECT_EQ(S.At(0, 5), Face);
    EXPECT_EQ(S.At(1, 5), Light);
    EXPECT_EQ(S.At(2, 5), pg::RGB(1, 2, 3));
}

// An edit's caption shows its text without the accelerator's marker and without an underline:
// "&Open" is drawn as "Open" is, in an area two pixels wider than the text, and the edit part
// starts four pixels after that area.
TEST_F(BarPainterDrawingTest, AnEditCaptionIsDrawnWithoutItsAcceleratorMarker) {
    auto Draw = [this](const std::string& Caption, pg::TRect& R) {
        Button->SetCaption(Caption);
        auto S = std::make_unique<TestSurface>(60, 16);
        R = {0, 0, 60, 16};
        Base().DrawEditCaption(Item, S->DC(), R, TdxBarItemStates{});
        return S;
    };
    pg::TRect Marked{}, Plain{};
    const auto WithMarker = Draw("&Open", Marked);
    const auto Without = Draw("Open", Plain);
    pg::TSize Text{};
    pg::GetTextExtentPoint32(Without->DC(), "Open", 4, &Text);
    EXPECT_EQ(Marked.Left, 2 + Text.cx + 4);
    EXPECT_EQ(Marked, Plain);
    int Differ = 0;
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 60; ++X)
            Differ += WithMarker->At(X, Y) != Without->At(X, Y);
    EXPECT_EQ(Differ, 0) << "no underline beneath the O";
}

// A doubled "&" in an edit's caption is a literal one, and stays in sight.
TEST_F(BarPainterDrawingTest, AnEditCaptionShowsADoubledAmpersandAsOne) {
    Button->SetCaption("A && B");
    TestSurface S(60, 16), Expected(60, 16);
    pg::TRect R{0, 0, 60, 16};
    Base().DrawEditCaption(Item, S.DC(), R, TdxBarItemStates{});
    pg::TSize Text{};
    pg::GetTextExtentPoint32(S.DC(), "A & B", 5, &Text);
    EXPECT_EQ(R.Left, 2 + Text.cx + 4);
    // By hand: the face under the area and the gap, and the text as the caption drawer writes
    // "A & B".
    const pg::TRect Face{0, 0, R.Left, 16};
    pg::FillRect(Expected.DC(), &Face, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
    Base().DrawCaption(Item, Expected.DC(), {0, 0, 2 + Text.cx, 16}, "A && B", false, true, false,
                       true, false, 0);
    int Differ = 0;
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 60; ++X)
            Differ += S.At(X, Y) != Expected.At(X, Y);
    EXPECT_EQ(Differ, 0);
}

// Reports the scale its check mark is drawn at.
class TCheckMarkScale : public TdxBarItemControlPainter {
public:
    void DrawCheckMark(const Item&, HDC, int, int, int Scale, bool) const override {
        LastScale = Scale;
    }
    mutable int LastScale = 0;
};

// A checked entry's mark doubles from a font of 16 points: the menu's own font where it has one
// (a popup menu's), else the manager's.
TEST_F(BarPainterDrawingTest, TheCheckMarkScalesWithTheMenusFont) {
    const TCheckMarkScale Painter;
    Window.Kind = bckSubMenu;
    Item.CheckStyle = true;
    Item.Checked = true;
    struct {
        int ManagerSize, MenuSize; // 0: the menu has no font of its own
        int Scale;
    } const Cases[] = {{8, 0, 1}, {15, 0, 1}, {16, 0, 2}, {8, 16, 2}, {16, 8, 1}, {8, 15, 1}};
    // A scaled manager keeps the desktop's height: sizes of its own need it off.
    Manager->SetScaled(false);
    for (const auto& C : Cases) {
        Manager->Font().SetSize(C.ManagerSize);
        ASSERT_EQ(Manager->Font().Size(), C.ManagerSize);
        pg::TFont MenuFont;
        MenuFont.SetPixelsPerInch(Manager->Font().PixelsPerInch());
        MenuFont.SetSize(C.MenuSize == 0 ? 8 : C.MenuSize);
        Window.FontHandle = C.MenuSize == 0 ? pg::HFONT{} : MenuFont.Handle();
        TestSurface S(24, 24);
        Painter.DrawCheckCell(Item, S.DC(), {0, 0, 24, 24}, TdxBarItemStates{},
                              pg::GetSysColorBrush(pg::COLOR_BTNFACE), true);
        EXPECT_EQ(Painter.LastScale, C.Scale) << C.ManagerSize << " " << C.MenuSize;
    }
    Window.FontHandle = pg::HFONT{};
}

// The line below the caption in the brush; the close button's square at the right end; the
// text area filled with the caption colour.
TEST_F(BarPainterDrawingTest, TheFloatingCaption) {
    TestSurface S(80, 20);
    Window.Bar.Caption = "Tools";
    Window.Active = true;
    pg::TRect Close{};
    Window.OnDrawCloseButton = [&Close](pg::HDC, const pg::TRect& R) { Close = R; };
    const pg::TRect R{0, 0, 80, 16};
    Base().DrawFloatingCaption(Window, S.DC(), R, pg::GetSysColorBrush(pg::COLOR_BTNSHADOW));
    const int Small = Base().GetSmallCaptionHeight();
    EXPECT_EQ(Close.Left, 80 - Small);
    EXPECT_EQ(Close.Right, 80);
    EXPECT_EQ(S.At(40, 16), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(S.At(40, 17), pg::RGB(1, 2, 3));
    EXPECT_EQ(S.At(1, 1), pg::GetSysColor(pg::COLOR_ACTIVECAPTION));
    EXPECT_EQ(S.At(80 - Small, 1), pg::RGB(1, 2, 3)) << "the close button's square is its own";
    int Text = 0;
    for (int X = 0; X < 80 - Small; ++X)
        Text += S.At(X, 8) == pg::GetSysColor(pg::COLOR_CAPTIONTEXT);
    EXPECT_GT(Text, 0);
}

// The caption text is the desktop's small-caption font, a palette title's bold face: as it
// stands when the manager takes the system font, else in the manager's face. Each drawing is
// compared with the caption written by hand in the font it should have, and in the interface
// font it should not.
TEST_F(BarPainterDrawingTest, TheFloatingCaptionIsWrittenInTheSmallCaptionFont) {
    Window.Bar.Caption = "Tools";
    Window.Bar.CanClose = false;
    pw::NONCLIENTMETRICS Metrics;
    ASSERT_TRUE(
        pw::SystemParametersInfo(pw::SPI_GETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0));
    pg::LOGFONT Interface;
    pg::GetObject(pg::GetStockObject(pg::DEFAULT_GUI_FONT), sizeof(Interface), &Interface);
    const pg::TRect R{0, 0, 80, 16};
    const auto Caption = [&](TestSurface& S) {
        std::vector<pg::COLORREF> Pixels;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                Pixels.push_back(S.At(X, Y));
        return Pixels;
    };
    const auto WrittenIn = [&](const pg::LOGFONT& Log) {
        TestSurface S(80, 20);
        const pg::HFONT Font = pg::CreateFontIndirect(Log);
        const pg::HGDIOBJ Old = pg::SelectObject(S.DC(), Font);
        pg::SetTextColor(S.DC(), pg::GetSysColor(pg::COLOR_CAPTIONTEXT));
        pg::SetBkColor(S.DC(), pg::GetSysColor(pg::COLOR_INACTIVECAPTION));
        pg::TSize Size{};
        pg::GetTextExtentPoint32(S.DC(), "Tools", 5, &Size);
        pg::ExtTextOut(S.DC(), R.Left + 2, (R.Top + R.Bottom - Size.cy) / 2,
                       pg::ETO_CLIPPED | pg::ETO_OPAQUE, &R, "Tools", 5, nullptr);
        pg::SelectObject(S.DC(), Old);
        pg::DeleteObject(Font);
        return Caption(S);
    };
    const auto Drawn = [&] {
        TestSurface S(80, 20);
        Base().DrawFloatingCaption(Window, S.DC(), R, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
        return Caption(S);
    };

    Manager->SetUseSystemFont(true);
    EXPECT_EQ(Drawn(), WrittenIn(Metrics.lfSmCaptionFont)) << "the system font";
    EXPECT_NE(Drawn(), WrittenIn(Interface));

    Manager->Font().SetName("Verdana");
    ASSERT_FALSE(Manager->UseSystemFont());
    pg::LOGFONT Own = Metrics.lfSmCaptionFont;
    pg::SetFaceName(Own, "Verdana");
    Own.lfHeight = std::min(Own.lfHeight, -11);
    pg::LOGFONT OwnInterface = Interface;
    pg::SetFaceName(OwnInterface, "Verdana");
    EXPECT_EQ(Drawn(), WrittenIn(Own)) << "the manager's face";
    EXPECT_NE(Drawn(), WrittenIn(OwnInterface));
}

// The group separator: an etched line across the strip's middle, the rest the menu's fill; the
// strip is kept, one pixel higher for a non-recent entry.
TEST_F(BarPainterDrawingTest, TheMenuGroupSeparator) {
    Window.Kind = bckSubMenu;
    TestSurface S(20, 12);
    Base().DrawSubMenuSeparator(Window, S.DC(), {0, 2, 20, 10}, Item);
    EXPECT_EQ(S.At(10, 5), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(S.At(10, 6), pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(S.At(10, 2), pg::GetSysColor(pg::COLOR_BTNFACE));
    EXPECT_EQ(S.At(10, 9), pg::GetSysColor(pg::COLOR_BTNFACE));
    EXPECT_EQ(S.At(10, 1), pg::RGB(1, 2, 3));
    EXPECT_EQ(Item.SeparatorRect.Top, 2);
    Item.NonRecent = true;
    Base().DrawSubMenuSeparator(Window, S.DC(), {0, 2, 20, 10}, Item);
    EXPECT_EQ(Item.SeparatorRect.Top, 1);
}

// The expand row's double chevron, for rows and arrow sizes a menu gives: the ink stays inside
// the row, centred across and along it, and the middle column crosses it twice (two chevrons).
TEST_F(BarPainterDrawingTest, TheExpandChevronIsTwoChevronsCentredInItsRow) {
    Window.Kind = bckSubMenu;
    struct Case {
        int ArrowSize, RowHeight;
    };
    // Arrow sizes of item heights 19 and 20 (Standard) and 22 (Flat); a row too low for the
    // arrow size; the smallest arrow.
    for (const Case C : {Case{6, 19}, Case{7, 20}, Case{9, 22}, Case{8, 12}, Case{1, 19}}) {
        Window.ArrowSize = C.ArrowSize;
        const pg::COLORREF Ink = pg::GetSysColor(pg::COLOR_BTNTEXT);
        TestSurface S(40, C.RowHeight + 10);
        const pg::TRect Row{0, 5, 40, 5 + C.RowHeight};
        Base().DrawSubMenuChevron(Window, S.DC(), false, Row);
        int Left = 40, Right = -1, Top = 1000, Bottom = -1;
        for (int Y = 0; Y < C.RowHeight + 10; ++Y)
            for (int X = 0; X < 40; ++X)
                if (S.At(X, Y) == Ink) {
                    Left = std::min(Left, X);
                    Right = std::max(Right, X);
                    Top = std::min(Top, Y);
                    Bottom = std::max(Bottom, Y);
                }
        const std::string Name =
            "arrow " + std::to_string(C.ArrowSize) + ", row " + std::to_string(C.RowHeight);
        ASSERT_GE(Right, 0) << Name;
        EXPECT_GE(Top, Row.Top) << Name;
        EXPECT_LT(Bottom, Row.Bottom) << Name;
        EXPECT_LE(std::abs((Top - Row.Top) - (Row.Bottom - 1 - Bottom)), 1) << Name;
        EXPECT_LE(std::abs(Left - (Row.Right - 1 - Right)), 1) << Name;
        // Two chevrons: the middle column meets ink in two runs.
        int Runs = 0;
        for (int Y = Row.Top; Y < Row.Bottom; ++Y)
            Runs += S.At(20, Y) == Ink && S.At(20, Y - 1) != Ink;
        EXPECT_EQ(Runs, 2) << Name;
    }
}

// The expand row's chevrons are button text, and on a highlighted row of any high-contrast
// desktop (black or white button face, whatever the text colour) button face.
TEST_F(BarPainterDrawingTest,
       TheHighlightedExpandChevronTakesTheButtonFaceInAnyHighContrastScheme) {
    Window.Kind = bckSubMenu;
    Window.ArrowSize = 7;
    struct Case {
        const char* Name;
        pg::COLORREF Face, Text; // the classic colours when Face is the background's
        bool Highlighted;
        int InkIndex;
    };
    const pg::COLORREF Keep = pg::RGB(1, 2, 3);
    const pg::COLORREF Black = pg::RGB(0, 0, 0), White = pg::RGB(255, 255, 255),
                       Yellow = pg::RGB(255, 255, 0);
    const Case Cases[] = {
        {"classic", Keep, Keep, false, pg::COLOR_BTNTEXT},
        {"classic, highlighted", Keep, Keep, true, pg::COLOR_BTNTEXT},
        {"white scheme", White, Black, false, pg::COLOR_BTNTEXT},
        {"white scheme, highlighted", White, Black, true, pg::COLOR_BTNFACE},
        {"black scheme", Black, White, false, pg::COLOR_BTNTEXT},
        {"black scheme, highlighted", Black, White, true, pg::COLOR_BTNFACE},
        {"black scheme with yellow text", Black, Yellow, false, pg::COLOR_BTNTEXT},
        {"black scheme with yellow text, highlighted", Black, Yellow, true, pg::COLOR_BTNFACE},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        pg::SetSystemProfile(pg::SystemProfile::Classic);
        if (C.Face != Keep) {
            const int Indices[] = {pg::COLOR_BTNFACE, pg::COLOR_BTNTEXT};
            const pg::COLORREF Values[] = {C.Face, C.Text};
            pg::SetSysColors(2, Indices, Values);
        }
        ASSERT_NE(pg::GetSysColor(pg::COLOR_BTNFACE), pg::GetSysColor(pg::COLOR_BTNTEXT));
        TestSurface S(40, 30, Keep);
        Base().DrawSubMenuChevron(Window, S.DC(), C.Highlighted, {0, 5, 40, 25});
        const pg::COLORREF Ink = pg::GetSysColor(C.InkIndex);
        int Inked = 0, Other = 0;
        for (int Y = 0; Y < 30; ++Y)
            for (int X = 0; X < 40; ++X)
                if (S.At(X, Y) != Keep) ++(S.At(X, Y) == Ink ? Inked : Other);
        EXPECT_GT(Inked, 0);
        EXPECT_EQ(Other, 0);
    }
}

} // namespace
} // namespace toolkit::bars
