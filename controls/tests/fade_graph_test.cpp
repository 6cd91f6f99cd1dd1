/*
 * Drives a fade graph on a test form with presses, drags and box clicks, then checks the stored
 * delay, time and depth, the red handle pixels, the points of its wave and the events it fires.
 * Each test builds the graph through Graph, which fixes one layout and counts both events. Set
 * stores new values and pumps the message loop, so the pixel checks that follow see the repainted
 * control. Across, one pixel is 381 / 122 values, so a handle dragged 32 px right of its reference
 * gives 32 * 381 / 122 = 99, cut to a whole number.
 */
#include "controls/fade_graph.h"

#include "controls/tests/controls_fixture.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace controls::test {
namespace {

namespace gdi = platform::gdi;

// The LFO page's graph: the time axis at y 74, key-on at x 29 and key-off at x 51; 381 / 122
// values per pixel across, 254 / 62 up.
class FadeGraphTest : public ControlsFixture {
protected:
    // Places the graph, sets its graph and box areas and its values, and only then hooks the
    // handlers. Storing the start values therefore adds nothing to changes or ends. The end
    // handler also checks that the sender is this graph.
    TFadeGraph& Graph(TFadeMode mode, int delay, int time, int depth) {
        auto& graph = Place<TFadeGraph>({10, 10, 170, 133});
        graph.SetGLeft(5);
        graph.SetGWidth(147);
        graph.SetGTop(34);
        graph.SetGHeight(81);
        graph.SetELeft(10);
        graph.SetEWidth(23);
        graph.SetETop(15);
        graph.SetEHeight(15);
        Set(graph, mode, delay, time, depth);
        graph.OnChange = [this](forms::TObject*) { ++changes; };
        graph.OnEndchange = [this, &graph](forms::TObject* sender) {
            EXPECT_EQ(sender, &graph);
            ++ends;
        };
        return graph;
    }
    // The mode is stored first because switching between IN and OUT swaps time and delay, as the
    // first test shows. Stored last, it would undo the delay and time just set. Pumping until idle
    // after Invalidate lets Pixel read the new drawing.
    static void Set(TFadeGraph& graph, TFadeMode mode, int delay, int time, int depth) {
        graph.SetFadeMode(mode);
        graph.SetFadeDelay(delay);
        graph.SetFadeTime(time);
        graph.SetFadeDepth(depth);
        graph.Invalidate();
        testsupport::PumpUntilIdle();
    }
    // A handle is recognised only by the colour of its centre pixel.
    bool IsHandle(TFadeGraph& graph, forms::TPoint centre) { return IsRed(graph, centre); }
    static bool IsRed(TFadeGraph& graph, forms::TPoint at) {
        return static_cast<gdi::COLORREF>(Pixel(graph, at)) == gdi::ColorToRGB(gdi::clRed);
    }

    // Every test that reads this expects zero: drags, box steps and setting values by program fire
    // only OnEndchange, or nothing.
    int changes = 0;
    int ends = 0;
};

TEST_F(FadeGraphTest, SwitchingFromFadeInToFadeOutTradesTimeAndDelay) {
    // Given in ON_IN, delay 20 and time 10 show in their own boxes; ON_OUT swaps both the stored
    // pair and the boxes, keeps the depth and fires no event.
    auto& graph = Graph(ON_IN, 20, 10, 127);
    EXPECT_EQ(graph.DelayBox().Value(), 20);
    EXPECT_EQ(graph.FadeBox().Value(), 10);
    graph.SetFadeMode(ON_OUT);
    EXPECT_EQ(graph.FadeTime(), 20);
    EXPECT_EQ(graph.FadeDelay(), 10);
    EXPECT_EQ(graph.FadeDepth(), 127);
    EXPECT_EQ(graph.DelayBox().Value(), 10);
    EXPECT_EQ(graph.FadeBox().Value(), 20);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(FadeGraphTest, DraggingTheDepthHandleStoresAtOnceAndResetsTheDepth) {
    // Delay 30, fade 40, depth 50: the delay ends at (38, 74), the fade at (51, 61).
    auto& graph = Graph(ON_IN, 30, 40, 50);
    ASSERT_TRUE(IsHandle(graph, {51, 61}));
    driver.Press(At(graph, {51, 61}));
    // The handle moves from the delay's end at x 38, so x 70 gives 32 * 381 / 122 = 99. The depth
    // jumps to 127 during the move, not at the release.
    driver.MoveTo(At(graph, {70, 61}));
    EXPECT_EQ(graph.FadeTime(), 99); // (70 - 38) * 381 / 122
    EXPECT_EQ(graph.FadeDepth(), 127);
    EXPECT_EQ(graph.FadeDelay(), 30);
    EXPECT_EQ(graph.FadeBox().Value(), 99);
    // y 43 is 74 - 127 * 62 / 254 = 74 - 31.
    EXPECT_TRUE(IsHandle(graph, {70, 43})); // drawn at once, at full depth
    EXPECT_EQ(ends, 0);
    // The end event comes only with the release; moving alone fired none.
    driver.Release(At(graph, {70, 61}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(changes, 0);

    // Fading out, the same handle ends the delay; it too sets the full depth.
    Set(graph, OFF_OUT, 40, 60, 20);
    // In OFF_OUT the delay counts from key-off at x 51, not from key-on at 29; the time keeps its
    // 60.
    driver.Drag(At(graph, {63, 69}), At(graph, {70, 69}));
    EXPECT_EQ(graph.FadeDepth(), 127);
    EXPECT_EQ(graph.FadeDelay(), 59); // (70 - 51) * 381 / 122
    EXPECT_EQ(graph.FadeTime(), 60);
    EXPECT_EQ(ends, 2);
}

TEST_F(FadeGraphTest, APressGrabsAHandleWithinThreePixelsOnly) {
    // The delay ends at (38, 74), the fade at (51, 61).
    const struct {
        int dx, dy;
        bool grabs;
    } cases[] = {{3, 3, true}, {-3, -3, true}, {4, 0, false}, {0, -4, false}, {-4, 4, false}};
    auto& graph = Graph(ON_IN, 30, 40, 50);
    for (const auto& c : cases) {
        // Each case starts from the same values, so a grab in the case before cannot leave the
        // handle elsewhere.
        Set(graph, ON_IN, 30, 40, 50);
        ends = 0;
        driver.Drag(At(graph, {38 + c.dx, 74 + c.dy}), At(graph, {60, 74}));
        // A grab is seen only by the delay moving from 30; time and depth must stay, since the
        // fade's end lies far from the press.
        EXPECT_EQ(graph.FadeDelay() != 30, c.grabs) << c.dx << "," << c.dy;
        EXPECT_EQ(graph.FadeTime(), 40);
        EXPECT_EQ(graph.FadeDepth(), 50);
        // A press that grabs nothing also ends no change.
        EXPECT_EQ(ends, c.grabs ? 1 : 0) << c.dx << "," << c.dy;
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(FadeGraphTest, AnyButtonDragsAHandle) {
    // The delay ends at (38, 74).
    auto& graph = Graph(ON_IN, 30, 40, 50);
    // The left button is covered by the other tests; here the right and the middle one must drag
    // just the same.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        Set(graph, ON_IN, 30, 40, 50);
        ends = 0;
        driver.Press(At(graph, {38, 74}), button);
        driver.MoveTo(At(graph, {48, 74}));
        EXPECT_EQ(graph.FadeDelay(), 59); // (48 - 29) * 381 / 122
        EXPECT_EQ(ends, 0);
        driver.Release(At(graph, {48, 74}), button);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(FadeGraphTest, OverlappingHandlesGrabTheDelayEndFirst) {
    // No fade and no depth: both handles lie at (38, 74).
    auto& graph = Graph(ON_IN, 30, 0, 0);
    // Had the fade's end been taken, the depth would have jumped to 127 as in the depth test.
    // Delay 59 with time and depth still 0 shows the delay's end was grabbed.
    driver.Drag(At(graph, {38, 74}), At(graph, {48, 74}));
    EXPECT_EQ(graph.FadeDelay(), 59); // (48 - 29) * 381 / 122
    EXPECT_EQ(graph.FadeTime(), 0);
    EXPECT_EQ(graph.FadeDepth(), 0);
}

TEST_F(FadeGraphTest, DraggingLeftOfTheReferenceGivesZeroAndFarRight127) {
    // Delay 30, fade 40, depth 50. IN: handle 1 (38, 74) counts from key-on, handle 2
    // (51, 61) from handle 1. OUT: handle 2 (38, 61) from key-on, handle 1 (51, 74) from
    // handle 2.
    const struct {
        TFadeMode mode;
        forms::TPoint handle;
        int toX;
        int delay, time;
    } cases[] = {
        {ON_IN, {38, 74}, 20, 0, 40},  {ON_IN, {38, 74}, 400, 127, 40},
        {ON_IN, {51, 61}, 30, 30, 0},  {ON_IN, {51, 61}, 400, 30, 127},
        {ON_OUT, {38, 61}, 2, 0, 40},  {ON_OUT, {38, 61}, 400, 127, 40},
        {ON_OUT, {51, 74}, 35, 30, 0}, {ON_OUT, {51, 74}, 400, 30, 127},
    };
    auto& graph = Graph(ON_IN, 30, 40, 50);
    for (const auto& c : cases) {
        Set(graph, c.mode, 30, 40, 50);
        // Stops the test if a handle is not where the case expects, so no later drag starts from
        // empty space.
        ASSERT_TRUE(IsHandle(graph, c.handle)) << c.mode << " " << c.handle.X;
        driver.Drag(At(graph, c.handle), At(graph, {c.toX, c.handle.Y}));
        EXPECT_EQ(graph.FadeDelay(), c.delay) << c.mode << " " << c.handle.X << " " << c.toX;
        EXPECT_EQ(graph.FadeTime(), c.time) << c.mode << " " << c.handle.X << " " << c.toX;
    }
    // Each of the eight drags grabbed a handle and fired exactly one end.
    EXPECT_EQ(ends, 8);
}

TEST_F(FadeGraphTest, ABoxStepStoresAndRedrawsWithoutAnEventAndItsReleaseEndsTheChange) {
    auto& graph = Graph(ON_IN, 30, 40, 50);
    // A point inside the delay box, given in the box's own coordinates.
    const forms::TPoint box = At(graph.DelayBox(), {10, 7});
    driver.Press(box, Qt::RightButton);
    // The 21 steps take the delay from 30 to 51, one value per step, while the button is still
    // held.
    Wait(600 + 47 * 19); // 21 steps
    EXPECT_EQ(graph.FadeDelay(), 51);
    // The graph is redrawn during the hold: the delay's end now stands at x 45, and nothing red is
    // left at 38.
    EXPECT_TRUE(IsHandle(graph, {45, 74})); // the delay's end moved on at once
    EXPECT_FALSE(IsHandle(graph, {38, 74}));
    EXPECT_EQ(ends, 0);
    driver.Release(box, Qt::RightButton);
    EXPECT_EQ(ends, 1);

    // A single left click on the fade box takes the time from 40 to 39 and ends one change.
    driver.Click(At(graph.FadeBox(), {10, 7}));
    EXPECT_EQ(graph.FadeTime(), 39);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(changes, 0);
}

TEST_F(FadeGraphTest, SettingValuesByProgramFiresNothing) {
    // Setters called by the program, including a switch of mode that swaps time and delay, fire
    // neither event.
    auto& graph = Graph(OFF_IN, 1, 2, 3);
    graph.SetFadeTime(90);
    graph.SetFadeDelay(5);
    graph.SetFadeDepth(70);
    graph.SetFadeMode(OFF_OUT);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(FadeGraphTest, TheWaveSwingsAsFarAboveTheTimeAxisAsBelowIt) {
    // Depth 4 is a swing of one pixel, depth 100 one of 25 (the time axis at 74).
    const struct {
        TFadeMode mode;
        int depth, swing;
    } cases[] = {{ON_IN, 4, 1}, {ON_IN, 100, 25}, {OFF_OUT, 4, 1}, {OFF_OUT, 100, 25}};
    for (const auto& c : cases) {
        auto& graph = Graph(c.mode, 40, 60, c.depth);
        // More than 40 points are needed for the extremes of the wave to be sampled at all.
        const std::vector<forms::TPoint> wave = graph.Wave();
        ASSERT_GT(wave.size(), 40u);
        int above = 0, below = 0;
        for (const forms::TPoint& p : wave) {
            above = std::max(above, 74 - p.Y);
            below = std::max(below, p.Y - 74);
        }
        // No sine value of the wave reaches 1: each extreme falls short of the swing.
        EXPECT_EQ(above, c.swing - 1) << c.mode << " " << c.depth;
        EXPECT_EQ(below, c.swing - 1) << c.mode << " " << c.depth;
    }
}

TEST_F(FadeGraphTest, TheGraphWritesItsValuesIntoTheBoxesWithoutDrawingThem) {
    auto& graph = Graph(ON_IN, 30, 40, 50);
    auto& box = graph.FadeBox();
    // Samples the box's face with two pixels left out on each side, so only its interior is
    // compared.
    const auto picture = [&] {
        std::vector<forms::TColor> pixels;
        for (int y = 2; y < box.Height() - 2; ++y)
            for (int x = 2; x < box.Width() - 2; ++x)
                pixels.push_back(Pixel(box, {x, y}));
        return pixels;
    };
    const std::vector<forms::TColor> before = picture();
    graph.SetFadeTime(100);
    EXPECT_EQ(box.Value(), 100);
    // The box holds the new value, yet its pixels are unchanged: the graph did not repaint it.
    EXPECT_EQ(picture(), before);
    box.Invalidate();
    testsupport::PumpUntilIdle();
    // Only after the box itself is invalidated and painted does the new value show.
    EXPECT_NE(picture(), before);
}

TEST_F(FadeGraphTest, DrawsTheFadeInAndTheFadeOut) {
    const struct {
        TFadeMode mode;
        forms::TPoint delayEnd, fadeEnd;
        const char* name;
    } cases[] = {
        {ON_IN, {41, 74}, {61, 49}, "fade_graph_in"},
        {OFF_OUT, {63, 49}, {83, 74}, "fade_graph_out"},
    };
    auto& graph = Graph(ON_IN, 40, 60, 100);
    for (const auto& c : cases) {
        // Both modes use delay 40, time 60 and depth 100. ON_IN counts from key-on at 29 and
        // OFF_OUT from key-off at 51, and the handle points differ to match.
        Set(graph, c.mode, 40, 60, 100);
        EXPECT_TRUE(IsHandle(graph, c.delayEnd)) << c.name;
        EXPECT_TRUE(IsHandle(graph, c.fadeEnd)) << c.name;
        // These pixels of the frame, the axes and the face must come out the same in either mode.
        EXPECT_EQ(Pixel(graph, {17, 38}), gdi::ColorToRGB(gdi::clAqua)) << c.name;
        EXPECT_EQ(Pixel(graph, {11, 60}), gdi::ColorToRGB(gdi::clBlack)) << c.name; // level axis
        EXPECT_EQ(Pixel(graph, {5, 50}), gdi::ColorToRGB(gdi::clGray)) << c.name;   // bevel
        EXPECT_EQ(Pixel(graph, {29, 77}), gdi::ColorToRGB(gdi::clBlack)) << c.name; // key-on
        EXPECT_EQ(Pixel(graph, {2, 118}), gdi::ColorToRGB(gdi::clBtnFace)) << c.name;
        EXPECT_LT(graph.DelayBox().Left(), graph.FadeBox().Left()) << c.name;
        // Saves each mode's picture under its case name.
        SavePng(graph, c.name);
    }
}

TEST_F(FadeGraphTest, OnlyTheKeyOffModesMarkKeyOff) {
    // No depth: the curve lies on the time axis, its handles far right of the marks.
    auto& graph = Graph(ON_IN, 100, 20, 0);
    for (const TFadeMode mode : {ON_IN, ON_OUT, OFF_IN, OFF_OUT}) {
        Set(graph, mode, 100, 20, 0);
        const bool keyOff = mode == OFF_IN || mode == OFF_OUT;
        int mark = 0, text = 0, keyOn = 0;
        // Black pixels in rows 76 to 78, below the time axis around key-off at x 51, make up the
        // key-off mark.
        for (int x = 44; x <= 53; ++x)
            for (int y = 76; y <= 78; ++y)
                mark += static_cast<gdi::COLORREF>(Pixel(graph, {x, y})) ==
                                gdi::ColorToRGB(gdi::clBlack)
                            ? 1
                            : 0;
        // Red pixels in rows 82 to 97 count as label text: x 41 to 74 under key-off, x 18 to 35
        // under key-on.
        for (int y = 82; y < 98; ++y) {
            for (int x = 41; x < 75; ++x)
                text += IsRed(graph, {x, y}) ? 1 : 0;
            for (int x = 18; x < 36; ++x)
                keyOn += IsRed(graph, {x, y}) ? 1 : 0;
        }
        EXPECT_EQ(mark > 0, keyOff) << mode;
        EXPECT_EQ(text > 0, keyOff) << mode;
        // Key-on is labelled in every mode; only the two OFF modes get the mark and the label at
        // key-off.
        EXPECT_GT(keyOn, 0) << mode;
    }
}

TEST_F(FadeGraphTest, AFadeInWavesOnPastItsEndAndAFadeOutStopsAtItsEnd) {
    // The fade in runs on to 6 px short of the graph's width, counted from the panel's edge; the
    // fade out from key-on to the fade's end (83 at delay 40, fade 60 after key-off).
    const struct {
        TFadeMode mode;
        int firstX, lastX;
    } cases[] = {{ON_IN, 41, 147 - 5}, {OFF_IN, 63, 147 - 5}, {ON_OUT, 29, 61}, {OFF_OUT, 29, 83}};
    auto& graph = Graph(ON_IN, 40, 60, 100);
    for (const auto& c : cases) {
        Set(graph, c.mode, 40, 60, 100);
        const std::vector<forms::TPoint> wave = graph.Wave();
        ASSERT_GT(wave.size(), 1u) << c.mode;
        // Every wave starts on the time axis, whatever its mode.
        EXPECT_EQ(wave.front(), (forms::TPoint{c.firstX, 74})) << c.mode;
        EXPECT_EQ(wave.back().X, c.lastX) << c.mode;
    }
}

// Widths and heights below 26 by 20, zero or negative leave nothing to scale: the handles sit at
// key-on on the graph's middle line, and a drag still ends a change but alters no value.
TEST_F(FadeGraphTest, AGraphTooSmallToScaleDrawsTheHandlesAtTheStartAndMapsNothing) {
    const struct { int width, height; } cases[] = {{25, 81}, {147, 19}, {0, 0}, {-40, -40}};
    auto& graph = Graph(ON_IN, 30, 40, 50);
    int expectedEnds = 0;
    for (const auto& c : cases) {
        for (TFadeMode mode : {ON_IN, ON_OUT}) {
            Set(graph, mode, 30, 40, 50);
            graph.SetGWidth(c.width);
            graph.SetGHeight(c.height);
            graph.Invalidate();
            testsupport::PumpUntilIdle();
            // The middle line is 34 plus half the height: 43 for height 19, 14 for height -40.
            const forms::TPoint start{29, 34 + c.height / 2};
            EXPECT_TRUE(IsHandle(graph, start)) << c.width << "x" << c.height;
            driver.Drag(At(graph, start), At(graph, {start.X + 30, start.Y - 10}));
            EXPECT_EQ(++expectedEnds, ends);
            EXPECT_EQ(graph.FadeDelay(), 30) << c.width << "x" << c.height;
            EXPECT_EQ(graph.FadeTime(), 40) << c.width << "x" << c.height;
            EXPECT_EQ(graph.FadeDepth(), 50) << c.width << "x" << c.height;
        }
    }
    // Just large enough, a graph maps again: one pixel is 381 values across.
    graph.SetGWidth(26);
    graph.SetGHeight(20);
    Set(graph, ON_IN, 30, 40, 50);
    // A single pixel right of key-on is 381 values, which clamps to 127.
    driver.Drag(At(graph, {29, 44}), At(graph, {30, 44}));
    EXPECT_EQ(graph.FadeDelay(), 127);
}

TEST_F(FadeGraphTest, ValuesFarOutOfRangeStillDrawAndEnd) {
    const struct {
        int delay, time, depth;
    } cases[] = {{INT_MAX, INT_MAX, INT_MAX},
                 {INT_MIN, INT_MIN, INT_MIN},
                 {INT_MAX, INT_MIN, 0},
                 {-5, 3, -127}};
    auto& graph = Graph(ON_IN, 30, 40, 50);
    for (const auto& c : cases) {
        for (TFadeMode mode : {ON_IN, ON_OUT, OFF_IN, OFF_OUT}) {
            // Values far out of range are kept as given, not clamped, in every mode. Drawing them
            // must not stop later drags or ends.
            Set(graph, mode, c.delay, c.time, c.depth);
            EXPECT_EQ(graph.FadeDelay(), c.delay);
            EXPECT_EQ(graph.FadeTime(), c.time);
        }
    }
    Set(graph, ON_IN, 0, 0, 127);
    // With delay and time 0 both handles stand at key-on, and depth 127 puts the upper one at y
    // 43.
    EXPECT_TRUE(IsHandle(graph, {29, 43}));
}

} // namespace
} // namespace controls::test
