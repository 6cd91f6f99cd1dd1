#include "toolkit/base/cx_lf_painter_flat.h"
#include "toolkit/base/cx_lf_painter_native.h"
#include "toolkit/base/cx_lf_painter_standard.h"
#include "toolkit/base/cx_look_and_feel_painters.h"
#include "toolkit/base/cx_scroll_bar.h"
#include "toolkit/base/look_and_feel_controller.h"
#include "toolkit/base/tests/controls_unit_fixture.h"
#include "toolkit/base/theme_manager.h"
#include "toolkit/base/ux_theme.h"

#include "platform/forms/forms.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/input_state.h"
#include "testsupport/win/input_driver.h"

#include <memory>
#include <string>
#include <vector>

namespace toolkit::base::test {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;

// --- Geometry, as a pure function ---

struct GeometryCase {
    std::string Name;
    TcxScrollBarGeometryParams Params;
    TRect Thumb;
};

class ScrollBarGeometry : public ::testing::TestWithParam<GeometryCase> {};

TcxScrollBarGeometryParams Horizontal121(int Min, int Max, int Page, int Pos) {
    TcxScrollBarGeometryParams P;
    P.Bounds = {0, 0, 121, 17};
    P.ButtonSize = 17;
    P.SystemThumbSize = 17;
    P.MinThumbSize = 8;
    P.Min = Min;
    P.Max = Max;
    P.PageSize = Page;
    P.Position = Pos;
    return P;
}

TEST_P(ScrollBarGeometry, PlacesTheThumb) {
    const TcxScrollBarRects R = cxCalculateScrollBarRects(GetParam().Params);
    EXPECT_EQ(R.Thumb, GetParam().Thumb);
    EXPECT_EQ(R.FirstButton, (TRect{0, 0, 17, 17}));
    EXPECT_EQ(R.SecondButton, (TRect{104, 0, 121, 17}));
    if (!pg::IsRectEmpty(R.Thumb)) {
        EXPECT_EQ(R.FirstPage, (TRect{17, 0, R.Thumb.Left, 17}));
        EXPECT_EQ(R.SecondPage, (TRect{R.Thumb.Right, 0, 104, 17}));
    } else {
        EXPECT_TRUE(pg::IsRectEmpty(R.FirstPage));
        EXPECT_TRUE(pg::IsRectEmpty(R.SecondPage));
    }
}

TcxScrollBarGeometryParams Disabled() {
    TcxScrollBarGeometryParams P = Horizontal121(0, 100, 0, 50);
    P.Enabled = false;
    return P;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBarGeometry,
    ::testing::Values(
        // Track 87: the system's thumb of 17 at MulDiv(70, 50, 100).
        GeometryCase{"NoPageMiddle", Horizontal121(0, 100, 0, 50), {52, 0, 69, 17}},
        // Thumb MulDiv(10, 87, 100) = 9, at MulDiv(78, 45, 99 - 9).
        GeometryCase{"PageTen", Horizontal121(0, 99, 10, 45), {56, 0, 65, 17}},
        GeometryCase{"PageAtEnd", Horizontal121(0, 99, 10, 99), {95, 0, 104, 17}},
        GeometryCase{"NoPageAtMin", Horizontal121(0, 100, 0, 0), {17, 0, 34, 17}},
        GeometryCase{"SmallPageUsesMinimum", Horizontal121(0, 1000, 1, 0), {17, 0, 25, 17}},
        GeometryCase{"MinEqualsMaxNoPage", Horizontal121(5, 5, 0, 5), {}},
        GeometryCase{"MinEqualsMaxWithPage", Horizontal121(0, 0, 0, 0), {}},
        GeometryCase{"DisabledHasNoThumb", Disabled(), {}},
        // The page covers the range: nothing is left beside it, the thumb fills the track at
        // its start instead of a division by nothing.
        GeometryCase{"PageCoversRange", Horizontal121(5, 10, 10, 7), {17, 0, 104, 17}},
        GeometryCase{"PageBeyondRange", Horizontal121(10, 20, 20, 20), {17, 0, 104, 17}}),
    [](const auto& Info) { return Info.param.Name; });

TEST(ScrollBarGeometryVertical, ButtonsAtMostHalfTheLength) {
    TcxScrollBarGeometryParams P = Horizontal121(0, 100, 0, 0);
    P.Horizontal = false;
    P.Bounds = {0, 0, 17, 20};
    const TcxScrollBarRects R = cxCalculateScrollBarRects(P);
    EXPECT_EQ(R.FirstButton, (TRect{0, 0, 17, 10}));
    EXPECT_EQ(R.SecondButton, (TRect{0, 10, 17, 20}));
    EXPECT_TRUE(pg::IsRectEmpty(R.Thumb));
}

// --- The control ---

class ScrollBarTest : public ControlsUnitTest {
protected:
    TcxScrollBar& MakeBar(TScrollBarKind Kind = sbHorizontal) {
        TcxScrollBar& Bar = FOwner->Own<TcxScrollBar>();
        Bar.SetParent(&Form());
        Bar.SetKind(Kind);
        if (Kind == sbHorizontal)
            Bar.SetBounds(10, 10, 200, 16);
        else
            Bar.SetBounds(10, 10, 16, 200);
        Bar.HandleNeeded();
        Bar.OnScroll = [this](pc::TObject*, TScrollCode Code, int& Pos) {
            Codes.push_back(Code);
            Positions.push_back(Pos);
        };
        return Bar;
    }
    TPoint Screen(const TcxScrollBar& Bar, TPoint Client) const {
        return Bar.ClientToScreen(Client);
    }
    // What the screen shows across the middle of a part of the bar and down it, once it has
    // painted.
    std::vector<pg::COLORREF> Pixels(const TcxScrollBar& Bar, const TRect& Part) const {
        testsupport::PumpUntilIdle();
        std::vector<pg::COLORREF> Result;
        const TPoint Middle{(Part.Left + Part.Right) / 2, (Part.Top + Part.Bottom) / 2};
        for (int X = Part.Left; X < Part.Right; ++X)
            Result.push_back(testsupport::ScreenPixel(Screen(Bar, {X, Middle.Y})));
        for (int Y = Part.Top; Y < Part.Bottom; ++Y)
            Result.push_back(testsupport::ScreenPixel(Screen(Bar, {Middle.X, Y})));
        return Result;
    }

    testsupport::InputDriver Input;
    std::vector<TScrollCode> Codes;
    std::vector<int> Positions;

private:
    std::unique_ptr<pc::TComponent> FOwner = std::make_unique<pc::TComponent>(nullptr);

public:
    ~ScrollBarTest() override { FOwner.reset(); }
};

TEST_F(ScrollBarTest, StartsAsTheSystemsHorizontalBar) {
    TcxScrollBar Bar(nullptr);
    EXPECT_EQ(Bar.Width(), 121);
    EXPECT_EQ(Bar.Height(), pg::GetSystemMetrics(pg::SM_CYHSCROLL));
    EXPECT_EQ(Bar.Kind(), sbHorizontal);
    EXPECT_EQ(Bar.Min(), 0);
    EXPECT_EQ(Bar.Max(), 100);
    EXPECT_EQ(Bar.Position(), 0);
}

TEST_F(ScrollBarTest, ParamsOutOfRangeRaiseAndKeepTheValues) {
    TcxScrollBar& Bar = MakeBar();
    Bar.SetScrollParams(0, 50, 10, 5);
    EXPECT_THROW(Bar.SetScrollParams(10, 5, 0, 0), pf::EInvalidOperation);
    EXPECT_THROW(Bar.SetScrollParams(0, 5, 0, 6), pf::EInvalidOperation);
    EXPECT_EQ(Bar.Min(), 0);
    EXPECT_EQ(Bar.Max(), 50);
    EXPECT_EQ(Bar.PageSize(), 5);
    EXPECT_EQ(Bar.Position(), 10);
    // A page longer than a range that begins below zero is refused too; a shorter one is taken.
    EXPECT_THROW(Bar.SetScrollParams(-50, 5, 0, 60), pf::EInvalidOperation);
    Bar.SetScrollParams(-500, 50, -200, 100);
    EXPECT_EQ(Bar.Min(), -500);
    EXPECT_EQ(Bar.Position(), -200);
}

TEST_F(ScrollBarTest, PositionIsClampedAndOnlyAMoveCallsChange) {
    TcxScrollBar& Bar = MakeBar();
    int Changes = 0;
    Bar.OnChange = [&](pc::TObject*) { ++Changes; };
    Bar.SetPosition(500);
    EXPECT_EQ(Bar.Position(), 100);
    EXPECT_EQ(Changes, 1);
    Bar.SetPosition(100);
    Bar.SetPageSize(10);
    EXPECT_EQ(Changes, 1);
    Bar.SetMax(50);
    EXPECT_EQ(Bar.Position(), 50);
    EXPECT_EQ(Changes, 2);
}

TEST_F(ScrollBarTest, HeldArrowRepeatsAfter400ThenEvery60WhileOverIt) {
    TcxScrollBar& Bar = MakeBar();
    const TPoint Arrow = Screen(Bar, {190, 8});
    Input.Press(Arrow);
    EXPECT_EQ(Bar.Position(), 1);
    EXPECT_EQ(Bar.PressedPart(), sbpLineDown);
    RunFor(399);
    EXPECT_EQ(Bar.Position(), 1);
    RunFor(1);
    EXPECT_EQ(Bar.Position(), 2);
    RunFor(59);
    EXPECT_EQ(Bar.Position(), 2);
    RunFor(1);
    EXPECT_EQ(Bar.Position(), 3);
    RunFor(60);
    EXPECT_EQ(Bar.Position(), 4);

    Input.MoveTo(Screen(Bar, {100, 8}));
    RunFor(300);
    EXPECT_EQ(Bar.Position(), 4);
    Input.MoveTo(Arrow);
    RunFor(60);
    EXPECT_EQ(Bar.Position(), 5);

    Input.Release(Arrow);
    RunFor(300);
    EXPECT_EQ(Bar.Position(), 5);
    EXPECT_EQ(Bar.PressedPart(), sbpNone);
    EXPECT_FALSE(Bar.TimerRunning());
    EXPECT_EQ(Codes.back(), scEndScroll);
}

TEST_F(ScrollBarTest, PagePressScrollsByLargeChangeAndStopsUnderTheCursor) {
    TcxScrollBar& Bar = MakeBar();
    Bar.LargeChange = 10;
    // Track 168 (16 to 184), thumb 16: the thumb is at 16 + MulDiv(152, Pos, 100).
    const TPoint Page = Screen(Bar, {60, 8});
    Input.Press(Page);
    EXPECT_EQ(Bar.Position(), 10);
    EXPECT_EQ(Codes, (std::vector<TScrollCode>{scPageDown}));
    RunFor(400 + 60 * 5);
    // The thumb reached the cursor: its page area is gone from under it, and the repeat with it.
    const int Reached = Bar.Position();
    EXPECT_LT(Reached, 60);
    RunFor(600);
    EXPECT_EQ(Bar.Position(), Reached);
    Input.Release(Page);
}

TEST_F(ScrollBarTest, ThumbDragTracksAndEndsWithPosition) {
    TcxScrollBar& Bar = MakeBar();
    const TRect Thumb = Bar.ViewInfo().Rects().Thumb;
    const TPoint From = Screen(Bar, {Thumb.Left + 8, 8});
    Input.Press(From);
    Input.MoveTo({From.X + 76, From.Y});
    EXPECT_EQ(Bar.Position(), 50);
    EXPECT_EQ(Bar.ViewInfo().Rects().Thumb.Left, Thumb.Left + 76);
    // Past the track's end but inside the tracking limit: the thumb stops at the end.
    Input.MoveTo({From.X + 160, From.Y + 20});
    EXPECT_EQ(Bar.Position(), 100);
    Input.Release({From.X + 160, From.Y + 20});
    EXPECT_EQ(Codes.front(), scTrack);
    EXPECT_EQ(Codes[Codes.size() - 2], scPosition);
    EXPECT_EQ(Codes.back(), scEndScroll);
    EXPECT_EQ(Bar.Position(), 100);
}

TEST_F(ScrollBarTest, ThumbSnapsBackBeyondTheTrackingLimit) {
    TcxScrollBar& Bar = MakeBar(sbVertical);
    Bar.SetPosition(20);
    const TRect Thumb = Bar.ViewInfo().Rects().Thumb;
    const TPoint From = Screen(Bar, {8, Thumb.Top + 4});
    Input.Press(From);
    Input.MoveTo({From.X + 100, From.Y + 76});
    EXPECT_EQ(Bar.Position(), 70);
    // 136 to the side of the bar is still inside; 137 is beyond.
    Input.MoveTo({From.X - 8 + 16 + 136 - 1, From.Y + 76});
    EXPECT_EQ(Bar.Position(), 70);
    Input.MoveTo({From.X - 8 + 16 + 136, From.Y + 76});
    EXPECT_EQ(Bar.Position(), 20);
    EXPECT_EQ(Bar.ViewInfo().Rects().Thumb, Thumb);
    Input.MoveTo({From.X, From.Y + 76});
    EXPECT_EQ(Bar.Position(), 70);

    Bar.UnlimitedTracking = true;
    Input.MoveTo({From.X + 400, From.Y + 38});
    EXPECT_EQ(Bar.Position(), 45);
    Input.Release({From.X + 400, From.Y + 38});
    EXPECT_EQ(Bar.Position(), 45);
}

// A handler hearing of a drag finds the bar already where the thumb puts it; what it makes of
// the position still wins.
TEST_F(ScrollBarTest, ThumbDragStoresThePositionBeforeTellingTheHandler) {
    TcxScrollBar& Bar = MakeBar();
    std::vector<int> Seen;
    Bar.OnScroll = [&](pc::TObject*, TScrollCode Code, int& Pos) {
        if (Code != scTrack) return;
        Seen.push_back(Bar.Position());
        Positions.push_back(Pos);
        if (Pos == 25) Pos = 20;
    };
    const TRect Thumb = Bar.ViewInfo().Rects().Thumb;
    const TPoint From = Screen(Bar, {Thumb.Left + 8, 8});
    Input.Press(From);
    Input.MoveTo({From.X + 76, From.Y});
    Input.MoveTo({From.X + 38, From.Y});
    EXPECT_EQ(Bar.Position(), 20);
    Input.Release({From.X + 38, From.Y});
    EXPECT_EQ(Positions, (std::vector<int>{0, 50, 25}));
    EXPECT_EQ(Seen, Positions);
    EXPECT_EQ(Bar.Position(), 20);
}

// The thumb snapping back beyond the tracking limit puts the bar back where the drag began
// before the handler hears of it, as a move of the thumb does; what it makes of it still wins.
TEST_F(ScrollBarTest, ASnapBackStoresThePositionBeforeTellingTheHandler) {
    TcxScrollBar& Bar = MakeBar(sbVertical);
    Bar.SetPosition(20);
    std::vector<int> Seen;
    int Given = -1;
    Bar.OnScroll = [&](pc::TObject*, TScrollCode Code, int& Pos) {
        if (Code != scTrack) return;
        Seen.push_back(Bar.Position());
        Positions.push_back(Pos);
        if (Pos == 20 && Given >= 0) Pos = Given;
    };
    const TRect Thumb = Bar.ViewInfo().Rects().Thumb;
    const TPoint From = Screen(Bar, {8, Thumb.Top + 4});
    Input.Press(From);
    Input.MoveTo({From.X, From.Y + 76});
    Given = 30;
    Input.MoveTo({From.X + 200, From.Y + 76});
    EXPECT_EQ(Bar.Position(), 30);
    Input.Release({From.X + 200, From.Y + 76});
    EXPECT_EQ(Positions, (std::vector<int>{20, 70, 20}));
    EXPECT_EQ(Seen, (std::vector<int>{20, 70, 20}));
}

TEST_F(ScrollBarTest, DragOfAThumbThatFillsItsTrackChangesNothing) {
    TcxScrollBar& Bar = MakeBar();
    // The page is larger than the range: nothing is left beside it.
    Bar.SetScrollParams(5, 10, 7, 10);
    const TRect Thumb = Bar.ViewInfo().Rects().Thumb;
    EXPECT_EQ(Thumb, (TRect{16, 0, 184, 16}));
    Input.Press(Screen(Bar, {100, 8}));
    Input.MoveTo(Screen(Bar, {150, 8}));
    Input.MoveTo(Screen(Bar, {20, 8}));
    EXPECT_EQ(Bar.Position(), 7);
    Input.Release(Screen(Bar, {20, 8}));
    EXPECT_EQ(Bar.Position(), 7);
}

// What the bar's own window reports comes back to it as a notification: it scrolls by the
// code in the low word, as a press on the part would.
TEST_F(ScrollBarTest, ScrollNotificationsScrollByTheirCode) {
    TcxScrollBar& Bar = MakeBar();
    Bar.LargeChange = 10;
    const struct {
        unsigned Message;
        pc::WPARAM WParam;
        int Position;
    } Cases[] = {{pf::CN_HSCROLL, scPageDown, 10},
                 {pf::CN_VSCROLL, scLineDown | (77u << 16), 11},
                 {pf::CN_HSCROLL, scBottom, 100},
                 {pf::CN_VSCROLL, scPageUp, 90},
                 {pf::CN_HSCROLL, scTop, 0}};
    for (const auto& C : Cases) {
        Bar.Perform(C.Message, C.WParam, 0);
        EXPECT_EQ(Bar.Position(), C.Position) << C.WParam;
        ASSERT_FALSE(Codes.empty());
        EXPECT_EQ(Codes.back(), static_cast<TScrollCode>(C.WParam & 0xFFFF));
    }
}

TEST_F(ScrollBarTest, ScrollHandlerPositionIsClamped) {
    TcxScrollBar& Bar = MakeBar();
    Bar.OnScroll = [](pc::TObject*, TScrollCode Code, int& Pos) {
        if (Code == scLineDown) Pos = 1000;
    };
    Input.Click(Screen(Bar, {190, 8}));
    EXPECT_EQ(Bar.Position(), 100);
}

// What the handler makes of the position at the end of a scroll is the position, as at any
// other code.
TEST_F(ScrollBarTest, APositionTheHandlerGivesAtTheEndOfAScrollIsTaken) {
    const struct {
        int Given;
        int Position;
    } Cases[] = {{42, 42}, {1000, 100}};
    for (const auto& C : Cases) {
        TcxScrollBar& Bar = MakeBar();
        int Changes = 0;
        Bar.OnChange = [&Changes](pc::TObject*) { ++Changes; };
        Bar.OnScroll = [&C](pc::TObject*, TScrollCode Code, int& Pos) {
            if (Code == scEndScroll) Pos = C.Given;
        };
        Input.Click(Screen(Bar, {190, 8}));
        EXPECT_EQ(Bar.Position(), C.Position) << C.Given;
        EXPECT_EQ(Changes, 2) << C.Given;
        Bar.OnChange = nullptr;
        Bar.SetVisible(false);
    }
}

// At the end of a thumb drag too: the position the handler gives at scEndScroll is the bar's,
// and the thumb stands there, not where the mouse left it.
TEST_F(ScrollBarTest, APositionTheHandlerGivesAtTheEndOfAThumbDragIsTaken) {
    TcxScrollBar& Bar = MakeBar();
    const TRect Thumb = Bar.ViewInfo().Rects().Thumb;
    Bar.OnScroll = [](pc::TObject*, TScrollCode Code, int& Pos) {
        if (Code == scEndScroll) Pos = 0;
    };
    const TPoint From = Screen(Bar, {Thumb.Left + 8, 8});
    Input.Press(From);
    Input.MoveTo({From.X + 76, From.Y});
    EXPECT_EQ(Bar.Position(), 50);
    Input.Release({From.X + 76, From.Y});
    EXPECT_EQ(Bar.Position(), 0);
    EXPECT_EQ(Bar.ViewInfo().Rects().Thumb, Thumb);
}

// A drag stores each position it tracks without a change notice; its end tells OnChange once
// when the bar ends elsewhere than where the drag began, however it got there.
TEST_F(ScrollBarTest, AThumbDragThatMovesThePositionEndsWithOneChange) {
    const struct {
        const char* Drag;
        int AlongBar;
        int AcrossBar;
        int AtPosition; // what the scPosition handler gives; -1 leaves it
        int Position;
        int Changes;
    } Cases[] = {
        {"moved", 76, 0, -1, 50, 1},
        {"moved, then the handler gives another", 76, 0, 30, 30, 1},
        {"snapped back", 76, 200, -1, 0, 0},
    };
    for (const auto& C : Cases) {
        TcxScrollBar& Bar = MakeBar();
        int Changes = 0;
        Bar.OnChange = [&Changes](pc::TObject*) { ++Changes; };
        Bar.OnScroll = [&C](pc::TObject*, TScrollCode Code, int& Pos) {
            if (Code == scPosition && C.AtPosition >= 0) Pos = C.AtPosition;
        };
        const TRect Thumb = Bar.ViewInfo().Rects().Thumb;
        const TPoint From = Screen(Bar, {Thumb.Left + 8, 8});
        Input.Press(From);
        Input.MoveTo({From.X + C.AlongBar, From.Y + C.AcrossBar});
        EXPECT_EQ(Changes, 0) << C.Drag;
        Input.Release({From.X + C.AlongBar, From.Y + C.AcrossBar});
        EXPECT_EQ(Bar.Position(), C.Position) << C.Drag;
        EXPECT_EQ(Changes, C.Changes) << C.Drag;
        Bar.OnChange = nullptr;
        Bar.SetVisible(false);
    }
}

TEST_F(ScrollBarTest, MinEqualsMaxHasNoThumbAndAPressOnTheTrackDoesNothing) {
    TcxScrollBar& Bar = MakeBar();
    Bar.SetScrollParams(3, 3, 3, 0);
    EXPECT_FALSE(Bar.ViewInfo().HasThumb());
    EXPECT_EQ(Bar.GetScrollBarPart({100, 8}), sbpNone);
    Input.Click(Screen(Bar, {100, 8}));
    EXPECT_EQ(Bar.Position(), 3);
}

TEST_F(ScrollBarTest, HitTestFindsEveryPart) {
    TcxScrollBar& Bar = MakeBar();
    Bar.SetPosition(50);
    const TRect Thumb = Bar.ViewInfo().Rects().Thumb;
    EXPECT_EQ(Bar.GetScrollBarPart({-1, 8}), sbpNone);
    EXPECT_EQ(Bar.GetScrollBarPart({0, 8}), sbpLineUp);
    EXPECT_EQ(Bar.GetScrollBarPart({199, 8}), sbpLineDown);
    EXPECT_EQ(Bar.GetScrollBarPart({Thumb.Left, 8}), sbpThumbnail);
    EXPECT_EQ(Bar.GetScrollBarPart({Thumb.Left - 1, 8}), sbpPageUp);
    EXPECT_EQ(Bar.GetScrollBarPart({Thumb.Right, 8}), sbpPageDown);
}

TEST_F(ScrollBarTest, DisablingEndsAPressAndHidesTheThumb) {
    TcxScrollBar& Bar = MakeBar();
    Input.Press(Screen(Bar, {190, 8}));
    EXPECT_TRUE(Bar.TimerRunning());
    Bar.SetEnabled(false);
    EXPECT_FALSE(Bar.TimerRunning());
    EXPECT_EQ(Bar.PressedPart(), sbpNone);
    EXPECT_FALSE(Bar.ViewInfo().HasThumb());
    Input.Release(Screen(Bar, {190, 8}));
}

// A descendant's view info, made by the class its bar names, lays the bar out.
class TCountingViewInfo : public TcxScrollBarViewInfo {
public:
    using TcxScrollBarViewInfo::TcxScrollBarViewInfo;
    void Calculate() override {
        TcxScrollBarViewInfo::Calculate();
        ++Calculations;
    }
    int Calculations = 0;
};

class TCountingScrollBar : public TcxScrollBar {
public:
    explicit TCountingScrollBar(pc::TComponent* AOwner) : TcxScrollBar(AOwner) {
        RecreateViewInfo();
    }

protected:
    TcxScrollBarViewInfoClass GetViewInfoClass() override {
        return [](TcxScrollBar& AScrollBar) {
            return std::make_unique<TCountingViewInfo>(AScrollBar);
        };
    }
};

TEST_F(ScrollBarTest, ABarLaysItselfOutThroughTheViewInfoClassItNames) {
    auto& Bar = Form().Own<TCountingScrollBar>();
    Bar.SetParent(&Form());
    Bar.SetBounds(10, 10, 200, 16);
    Bar.HandleNeeded();
    auto* Info = dynamic_cast<TCountingViewInfo*>(&Bar.ViewInfo());
    ASSERT_NE(Info, nullptr);
    const int Before = Info->Calculations;
    Bar.SetScrollParams(0, 100, 50, 10);
    EXPECT_GT(Info->Calculations, Before);
    const TRect Thumb = Info->Rects().Thumb;
    ASSERT_FALSE(pg::IsRectEmpty(Thumb));
    EXPECT_EQ(Bar.GetScrollBarPart({(Thumb.Left + Thumb.Right) / 2, 8}), sbpThumbnail);
}

class TDesignedScrollBar : public TcxScrollBar {
public:
    using pc::TComponent::SetDesigning;
    using TcxScrollBar::TcxScrollBar;
};

// A style that shows hot parts shows none on a bar being designed.
TEST_F(ScrollBarTest, APartUnderTheCursorIsNotDrawnHotWhileTheBarIsDesigned) {
    TcxLookAndFeelPaintersUnit Painters;
    auto& Bar = Form().Own<TDesignedScrollBar>();
    Bar.SetParent(&Form());
    Bar.SetBounds(10, 10, 200, 16);
    Bar.HandleNeeded();
    Bar.LookAndFeel().SetKind(lfUltraFlat);
    ASSERT_TRUE(Bar.Painter()->IsButtonHotTrack());
    const TRect Arrow = Bar.ViewInfo().Rects().SecondButton;
    const TPoint Away = Screen(Bar, {100, 8});
    const TPoint Over = Screen(Bar, {Arrow.Left + 8, 8});
    Input.MoveTo(Away);
    const std::vector<pg::COLORREF> Normal = Pixels(Bar, Arrow);
    Input.MoveTo(Over);
    ASSERT_NE(Pixels(Bar, Arrow), Normal);

    Input.MoveTo(Away);
    Bar.SetDesigning(true);
    Input.MoveTo(Over);
    EXPECT_EQ(Pixels(Bar, Arrow), Normal);
}

// A held thumb looks pressed only in a style that shows hot parts; there a held arrow looks
// pressed only while the cursor is over it.
TEST_F(ScrollBarTest, AHeldThumbLooksPressedOnlyInAHotTrackingStyleAndAnArrowOnlyUnderTheCursor) {
    TcxLookAndFeelPaintersUnit Painters;
    const struct {
        TcxLookAndFeelKind Kind;
        bool HotTracking;
    } Cases[] = {{lfFlat, false}, {lfUltraFlat, true}};
    for (const auto& C : Cases) {
        TcxScrollBar& Bar = MakeBar();
        Bar.LookAndFeel().SetKind(C.Kind);
        ASSERT_EQ(Bar.Painter()->IsButtonHotTrack(), C.HotTracking);
        const TRect Arrow = Bar.ViewInfo().Rects().FirstButton;
        const TRect Thumb = Bar.ViewInfo().Rects().Thumb;
        const TPoint Away = Screen(Bar, {150, 8});
        Input.MoveTo(Away);
        const std::vector<pg::COLORREF> NormalArrow = Pixels(Bar, Arrow);
        const std::vector<pg::COLORREF> NormalThumb = Pixels(Bar, Thumb);

        const TPoint OnThumb = Screen(Bar, {(Thumb.Left + Thumb.Right) / 2, 8});
        Input.Press(OnThumb);
        EXPECT_EQ(Pixels(Bar, Thumb) != NormalThumb, C.HotTracking) << int(C.Kind);
        Input.Release(OnThumb);
        Input.MoveTo(Away);

        if (C.HotTracking) {
            // The bar is at its start: holding the first arrow scrolls nothing, only its look
            // changes.
            const TPoint OnArrow = Screen(Bar, {Arrow.Left + 8, 8});
            Input.Press(OnArrow);
            EXPECT_NE(Pixels(Bar, Arrow), NormalArrow);
            Input.MoveTo(Away);
            EXPECT_EQ(Pixels(Bar, Arrow), NormalArrow);
            Input.MoveTo(OnArrow);
            EXPECT_NE(Pixels(Bar, Arrow), NormalArrow);
            Input.Release(OnArrow);
            EXPECT_EQ(Bar.Position(), 0);
        }
        Bar.SetVisible(false);
    }
}

// The native look is taken only when the scroll bar's own theme class opens: a visual style
// that lacks it leaves the bar in the look of its kind, not in the standard look the native
// painter would fall back to.
TEST_F(ScrollBarTest, TheNativeStyleDrawsTheBarNativelyOnlyWhenItsThemeClassOpens) {
    TcxLookAndFeelPaintersUnit Painters;
    TcxScrollBar& Bar = MakeBar();
    Bar.LookAndFeel().SetKind(lfFlat);
    Bar.LookAndFeel().SetNativeStyle(true);
    ASSERT_TRUE(AreVisualStylesAvailable());
    ASSERT_FALSE(IsThemePartAvailable(tcScrollBar));
    EXPECT_EQ(Bar.Painter(), &TcxFlatLookAndFeelPainter::Instance());

    TdxUxThemeEntryPoints& Cells = dxUxThemeEntryPoints();
    const TdxUxThemeEntryPoints Saved = Cells;
    Cells.OpenThemeData = [](pc::HWND, const wchar_t*) { return HTHEME{7}; };
    Cells.CloseThemeData = [](HTHEME) -> platform::gdi::HRESULT { return pg::S_OK; };
    EXPECT_EQ(Bar.Painter(), &TcxWinXPLookAndFeelPainter::Instance());
    Bar.LookAndFeel().SetNativeStyle(false);
    EXPECT_EQ(Bar.Painter(), &TcxFlatLookAndFeelPainter::Instance());
    CloseAllThemes();
    Cells = Saved;
}

// A bar that sets nothing of its own looks as the form's controller says: a change of the
// controller's kind repaints it at once in the new painter, and a bar that set its kind keeps
// its look.
TEST_F(ScrollBarTest, ABarThatSetsNothingRepaintsInTheKindItsControllerSets) {
    TcxLookAndFeelPaintersUnit Painters;
    auto Controller = std::make_unique<TcxLookAndFeelController>(nullptr);
    TcxScrollBar& Following = MakeBar();
    TcxScrollBar& Own = MakeBar();
    Own.SetTop(40);
    Own.LookAndFeel().SetKind(lfStandard);
    const TRect Thumb = Following.ViewInfo().Rects().Thumb;
    ASSERT_EQ(Own.ViewInfo().Rects().Thumb, Thumb);
    ASSERT_EQ(Following.Painter(), &TcxUltraFlatLookAndFeelPainter::Instance());
    const std::vector<pg::COLORREF> UltraFlat = Pixels(Following, Thumb);
    const std::vector<pg::COLORREF> Standard = Pixels(Own, Thumb);
    ASSERT_NE(UltraFlat, Standard);

    Controller->SetKind(lfStandard);
    EXPECT_EQ(Following.Painter(), &TcxStandardLookAndFeelPainter::Instance());
    EXPECT_EQ(Pixels(Following, Thumb), Standard);

    Controller->SetKind(lfFlat);
    EXPECT_EQ(Own.Painter(), &TcxStandardLookAndFeelPainter::Instance());
    EXPECT_EQ(Pixels(Own, Thumb), Standard);
    Controller.reset();
    EXPECT_EQ(Pixels(Following, Thumb), UltraFlat);
}

// The painters' checkers follow the system colours: a bar rebuilds them when the colours or the
// visual style change.
TEST_F(ScrollBarTest, AColourOrStyleChangeRebuildsTheTrackCheckers) {
    TcxLookAndFeelPaintersUnit Painters;
    MakeBar();
    const auto First = [&Painters] {
        return pg::PixelToColor(pg::BitmapSurface(Painters.HalftoneBitmap(0))->Pixel(0, 0) &
                                0xFFFFFF);
    };
    const int Face = pg::COLOR_BTNFACE;
    const pg::COLORREF Was = pg::GetSysColor(Face);
    const pg::COLORREF Red = pg::RGB(255, 0, 0);
    pg::SetSysColors(1, &Face, &Red);
    EXPECT_EQ(First(), Red);
    pg::SetSysColors(1, &Face, &Was);
    EXPECT_EQ(First(), Was);

    // A change of visual style: the checkers are made anew (a mark left in them goes).
    pg::BitmapSurface(Painters.HalftoneBitmap(0))->SetPixel(0, 0, pg::ColorToPixel(pg::clBlue));
    ASSERT_NE(First(), Was);
    pc::SendMessage(dxThemeChangedEventReceiver()->Handle(), pg::WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(First(), Was);
}

} // namespace
} // namespace toolkit::base::test
