#include "controls/pan_slider.h"

#include "controls/tests/controls_fixture.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <limits>
#include <vector>

namespace controls::test {
namespace {

namespace gdi = platform::gdi;

// A typical page slider: 140 x 51, the slider at 10, 23 sized 120 x 20, the box at 90, 6 sized
// 22 x 15. With ThumbHeight 9 the slider's scale is (120 - 9 + 1) / range.
class PanSliderTest : public ControlsFixture {
protected:
    TPanSlider& Panel(int min, int max, int value) {
        auto& panel = Place<TPanSlider>({20, 20, 160, 71});
        panel.BevelWidth = 2;
        panel.BorderStyle = forms::bsSingleBorder;
        panel.Font().SetName("Small Fonts");
        panel.Font().SetHeight(-9);
        panel.Font().SetColor(gdi::clBlack);
        panel.SetMin(min);
        panel.SetMax(max);
        panel.SetValue(value);
        panel.SetVertical(false);
        panel.SetSLeft(10);
        panel.SetSWidth(120);
        panel.SetSTop(23);
        panel.SetSHeight(20);
        panel.SetELeft(90);
        panel.SetEWidth(22);
        panel.SetETop(6);
        panel.SetEHeight(15);
        panel.SetThumbColor(0xFF8080);
        panel.SetTrackColor(gdi::clAqua);
        panel.SetThumbHeight(9);
        panel.SetTrackWidth(7);
        panel.SetStereo(false);
        testsupport::PumpUntilIdle();
        panel.Onchange = [this, &panel](forms::TObject* sender) {
            senders.push_back(sender);
            values.push_back(panel.Value());
        };
        panel.OnEndchange = [this, &panel](forms::TObject* sender) {
            EXPECT_EQ(sender, &panel);
            ++ends;
        };
        return panel;
    }

    std::vector<forms::TObject*> senders;
    std::vector<int> values;
    int ends = 0;
};

TEST_F(PanSliderTest, ABipolarRangeRunsTheSliderShiftedAndADragToTheStartGivesMin) {
    auto& panel = Panel(-63, 63, 0);
    auto& slider = panel.Slider();
    EXPECT_EQ(slider.MinValue(), 0);
    EXPECT_EQ(slider.MaxValue(), 126);
    EXPECT_EQ(slider.Value(), 63);
    ASSERT_EQ(slider.ThumbPosition(), 56); // Trunc(63 * 112 / 126)

    driver.Press(At(slider, {60, 10}));
    driver.MoveTo(At(slider, {30, 10})); // Trunc(26 * 126 / 112) = 29, so -34
    driver.MoveTo(At(slider, {-200, 10}));
    driver.Release(At(slider, {-200, 10}));
    EXPECT_EQ(values, (std::vector<int>{-34, -63}));
    EXPECT_EQ(senders, (std::vector<forms::TObject*>{&slider, &slider}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(panel.Value(), -63);
    EXPECT_EQ(panel.Box().Value(), -63);
    EXPECT_EQ(panel.Box().ValueText(), "-63");

    // A press on the track off the thumb fires nothing.
    driver.Press(At(slider, {80, 10}));
    driver.MoveTo(At(slider, {100, 10}));
    driver.Release(At(slider, {100, 10}));
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(panel.Value(), -63);
}

// A range wider than an int holds cannot be shifted up by |Min|, and the lowest int's |Min| is
// no int: the panel, its box and its slider keep one value, and a drag of the thumb past either
// end gives that bound.
TEST_F(PanSliderTest, ARangeAtTheEndsOfAnIntDragsToEitherBound) {
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    const struct {
        int min, max, value;
    } cases[] = {{lowest, highest, 0}, {lowest, -1, -1}, {-1, highest, 0}};
    for (const auto& c : cases) {
        ends = 0;
        auto& panel = Panel(c.min, c.max, c.value);
        auto& slider = panel.Slider();
        EXPECT_EQ(panel.Value(), c.value) << c.min << ".." << c.max;
        EXPECT_EQ(panel.Box().Value(), c.value) << c.min << ".." << c.max;
        const int start = slider.ThumbPosition();
        driver.Drag(At(slider, {start + 3, 10}), At(slider, {300, 10}));
        EXPECT_EQ(panel.Value(), c.max) << c.min << ".." << c.max;
        EXPECT_EQ(panel.Box().Value(), c.max) << c.min << ".." << c.max;
        const int end = slider.ThumbPosition();
        driver.Drag(At(slider, {end + 3, 10}), At(slider, {-300, 10}));
        EXPECT_EQ(panel.Value(), c.min) << c.min << ".." << c.max;
        EXPECT_EQ(panel.Box().Value(), c.min) << c.min << ".." << c.max;
        EXPECT_EQ(ends, 2) << c.min << ".." << c.max;
        Form().FreeComponent(panel);
    }
}

// A range wider than an int holds still runs its thumb over the track: at Min it lies at the
// track's start, where the user can press it and drag it to the end to give Max, and at Max it
// lies at the track's end.
TEST_F(PanSliderTest, ARangeWiderThanAnIntKeepsItsThumbOnTheTrack) {
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    const struct {
        int min, max;
    } cases[] = {{lowest, highest}, {-1'500'000'000, 1'500'000'000}, {-1'000'000'000, highest}};
    for (const auto& c : cases) {
        ends = 0;
        auto& panel = Panel(c.min, c.max, c.min);
        auto& slider = panel.Slider();
        EXPECT_EQ(slider.ThumbPosition(), 0) << c.min << ".." << c.max;
        driver.Drag(At(slider, {3, 10}), At(slider, {300, 10}));
        EXPECT_EQ(ends, 1) << c.min << ".." << c.max;
        EXPECT_EQ(panel.Value(), c.max) << c.min << ".." << c.max;
        EXPECT_EQ(panel.Box().Value(), c.max) << c.min << ".." << c.max;
        // The scale taken in floating point may leave the end a hair short of its last pixel.
        EXPECT_NEAR(slider.ThumbPosition(), 120 - 9 + 1, 1) << c.min << ".." << c.max;
        Form().FreeComponent(panel);
    }
}

// Over a range wider than an int holds a slider step spans two values; a box step still moves
// the value by one, whether or not the slider moves with it.
TEST_F(PanSliderTest, ABoxStepOverARangeWiderThanAnIntMovesByOne) {
    auto& panel = Panel(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0);
    driver.Click(At(panel.Box(), {11, 7})); // the left button steps down
    driver.Click(At(panel.Box(), {11, 7}));
    EXPECT_EQ(panel.Value(), -2);
    EXPECT_EQ(panel.Box().Value(), -2);
    EXPECT_EQ(values, (std::vector<int>{-1, -1, -2}));
    EXPECT_EQ(senders, (std::vector<forms::TObject*>{&panel.Slider(), &panel.Box(), &panel.Box()}));
}

TEST_F(PanSliderTest, AClickStepInTheBoxReportsTheSliderThenTheBox) {
    auto& panel = Panel(-63, 63, 0);
    driver.Click(At(panel.Box(), {11, 7})); // the left button steps down
    EXPECT_EQ(panel.Value(), -1);
    EXPECT_EQ(panel.Slider().Value(), 62);
    EXPECT_EQ(senders, (std::vector<forms::TObject*>{&panel.Slider(), &panel.Box()}));
    EXPECT_EQ(values, (std::vector<int>{-1, -1}));
    EXPECT_EQ(ends, 1);
}

TEST_F(PanSliderTest, APositiveRangeRunsTheSliderUnshifted) {
    auto& panel = Panel(1, 127, 64);
    EXPECT_EQ(panel.Slider().MinValue(), 1);
    EXPECT_EQ(panel.Slider().MaxValue(), 127);
    EXPECT_EQ(panel.Slider().Value(), 64);
    const int p = panel.Slider().ThumbPosition();
    driver.Drag(At(panel.Slider(), {p + 4, 10}), At(panel.Slider(), {-50, 10}));
    EXPECT_EQ(panel.Value(), 1);
    EXPECT_EQ(panel.Box().Value(), 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(PanSliderTest, AValueSetByProgramIsClampedAndReportsNothing) {
    auto& panel = Panel(-63, 63, 0);
    const struct { int set, value; } cases[] = {{100, 63}, {-200, -63}, {5, 5}, {60, 60}};
    for (const auto& c : cases) {
        panel.SetValue(c.set);
        EXPECT_EQ(panel.Value(), c.value) << c.set;
        EXPECT_EQ(panel.Box().Value(), c.value) << c.set;
        EXPECT_EQ(panel.Slider().Value(), c.value + 63) << c.set;
    }
    // A bound that leaves Value inside reaches the children at the next Paint, and the slider
    // clamping to its narrower range there does not move the panel's value or report.
    panel.SetMin(0);
    EXPECT_EQ(panel.Box().Min(), -63);
    EXPECT_EQ(panel.Slider().MaxValue(), 126);
    panel.Invalidate();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(panel.Box().Min(), 0);
    EXPECT_EQ(panel.Slider().MaxValue(), 63);
    EXPECT_EQ(panel.Value(), 60);
    EXPECT_EQ(panel.Slider().Value(), 60);
    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(PanSliderTest, ABoundSetPastTheValueMovesItAndTheClampedSliderReportsIt) {
    const struct {
        int min, max, value;
        bool setMax;
        int bound;
    } cases[] = {
        {-63, 63, 50, true, 20},    // the shifted slider clamps from 113 to 83
        {-63, 63, -50, false, -20}, // from 13 up to 43
        {0, 127, 5, false, 10},
        {0, 127, 100, true, 64},
        // The shift goes with Min: the slider's old 78 is no value of the new range.
        {-63, 63, 15, false, 20},
    };
    for (const auto& c : cases) {
        auto& panel = Panel(c.min, c.max, c.value);
        senders.clear();
        values.clear();
        if (c.setMax)
            panel.SetMax(c.bound);
        else
            panel.SetMin(c.bound);
        EXPECT_EQ(panel.Value(), c.bound);
        EXPECT_EQ(panel.Box().Value(), c.bound);
        EXPECT_EQ(panel.Slider().Value(), c.bound + (panel.Min() < 0 ? -panel.Min() : 0));
        EXPECT_EQ(senders, (std::vector<forms::TObject*>{&panel.Slider()})) << c.bound;
        EXPECT_EQ(values, (std::vector<int>{c.bound})) << c.bound;
        EXPECT_EQ(ends, 0);
    }
}

TEST_F(PanSliderTest, ThePageSliderShowsTrackThumbAndBox) {
    auto& panel = Panel(0, 127, 64);
    // Thumb at Trunc(64 * 112 / 127) = 56 in the slider, i.e. x 66 on the panel.
    ASSERT_EQ(panel.Slider().ThumbPosition(), 56);
    EXPECT_EQ(Pixel(panel.Slider(), {56, 10}), gdi::ColorToRGB(gdi::clBlack));
    EXPECT_EQ(Pixel(panel.Slider(), {59, 10}), gdi::ColorToRGB(gdi::clBtnFace));
    EXPECT_EQ(Pixel(panel.Slider(), {20, 10}), gdi::ColorToRGB(gdi::clAqua));
    EXPECT_EQ(Pixel(panel.Slider(), {20, 6}), gdi::ColorToRGB(gdi::clGray));
    EXPECT_EQ(panel.Box().ValueText(), "64");
    EXPECT_EQ(Pixel(panel.Box(), {3, 3}), gdi::ColorToRGB(gdi::clWhite));
    SavePng(panel, "pan_slider");
}

// As made, before a form sets anything: a tall panel whose children already stand where its
// defaults put them and run on its defaults.
TEST_F(PanSliderTest, AFreshPanelHandsItsDefaultsToBothChildren) {
    auto& panel = Form().Own<TPanSlider>();
    EXPECT_EQ(panel.Width(), 30);
    EXPECT_EQ(panel.Height(), 120);
    EXPECT_EQ(panel.Min(), 0);
    EXPECT_EQ(panel.Max(), 128);
    EXPECT_EQ(panel.Value(), 0);
    EXPECT_TRUE(panel.Vertical());
    EXPECT_FALSE(panel.Stereo());
    EXPECT_EQ(panel.ThumbColor(), 0xFF0000);
    EXPECT_EQ(panel.TrackColor(), 0xFFFF00);
    EXPECT_EQ(panel.ThumbHeight(), 12);
    EXPECT_EQ(panel.TrackWidth(), 10);
    EXPECT_EQ((forms::TRect{panel.SLeft(), panel.STop(), panel.SWidth(), panel.SHeight()}),
              (forms::TRect{5, 110, 20, 110}));
    EXPECT_EQ((forms::TRect{panel.ELeft(), panel.ETop(), panel.EWidth(), panel.EHeight()}),
              (forms::TRect{5, 5, 20, 10}));
    EXPECT_NE(panel.ControlStyle() & forms::csOpaque, 0);

    const TSlider& slider = panel.Slider();
    EXPECT_EQ(slider.MinValue(), 0);
    EXPECT_EQ(slider.MaxValue(), 128);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(slider.Orientation(), slVertical);
    EXPECT_EQ(slider.ThumbColor(), 0xFF0000);
    EXPECT_EQ(slider.TrackColor(), 0xFFFF00);
    EXPECT_EQ(slider.ThumbHeight(), 12);
    EXPECT_EQ(slider.TrackWidth(), 10);
    EXPECT_EQ(slider.BoundsRect(), (forms::TRect{5, 110, 25, 220}));

    const TClickEdit& box = panel.Box();
    EXPECT_EQ(box.Min(), 0);
    EXPECT_EQ(box.Max(), 128);
    EXPECT_EQ(box.Value(), 0);
    EXPECT_FALSE(box.Stereo());
    EXPECT_EQ(box.BoundsRect(), (forms::TRect{5, 5, 25, 15}));
}

// Whatever caption or font a form gives the panel, a repaint shows no caption on it and the
// value in the panel's font.
TEST_F(PanSliderTest, ARepaintEmptiesTheCaptionAndGivesTheBoxThePanelsFont) {
    auto& panel = Panel(0, 127, 64);
    panel.SetCaption("Level");
    panel.Font().SetHeight(-12);
    panel.Font().SetColor(gdi::clRed);
    panel.Invalidate();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(panel.Caption(), "");
    EXPECT_EQ(panel.Box().Font().Height(), -12);
    EXPECT_EQ(panel.Box().Font().Color(), gdi::clRed);
    EXPECT_TRUE(senders.empty());
}

TEST_F(PanSliderTest, AStereoPanelShowsThePanInItsBox) {
    auto& panel = Panel(-64, 63, -20);
    panel.SetStereo(true);
    EXPECT_TRUE(panel.Box().Stereo());
    EXPECT_EQ(panel.Box().ValueText(), "L 20");
    panel.SetValue(63);
    EXPECT_EQ(panel.Box().ValueText(), "R 63");
    panel.SetStereo(false);
    EXPECT_EQ(panel.Box().ValueText(), "63");
}

// A setter given what the panel already holds hands nothing on; one that changes anything
// hands on everything, a bound left waiting for the next repaint too.
TEST_F(PanSliderTest, AWaitingBoundReachesTheChildrenWithTheNextSettingThatChanges) {
    auto& panel = Panel(0, 127, 64);
    panel.SetMin(-63);
    panel.SetValue(64);
    panel.SetThumbHeight(9);
    EXPECT_EQ(panel.Box().Min(), 0);
    EXPECT_EQ(panel.Slider().MaxValue(), 127);
    EXPECT_EQ(panel.Slider().Value(), 64);

    panel.SetThumbHeight(10);
    EXPECT_EQ(panel.Box().Min(), -63);
    EXPECT_EQ(panel.Slider().MinValue(), 0);
    EXPECT_EQ(panel.Slider().MaxValue(), 190);
    EXPECT_EQ(panel.Slider().Value(), 127);
    EXPECT_EQ(panel.Slider().ThumbHeight(), 10);
    EXPECT_EQ(panel.Value(), 64);
    EXPECT_EQ(panel.Box().Value(), 64);
}

// The panel's window lets what lies behind it show through, and the panel never has its
// background erased: it paints all of itself.
TEST_F(PanSliderTest, ThePanelsWindowIsTransparentAndRefusesTheErase) {
    auto& panel = Panel(0, 127, 64);
    namespace pw = platform::win;
    EXPECT_NE(pw::GetWindowLong(panel.Handle(), pw::GWL_EXSTYLE) & pw::WS_EX_TRANSPARENT, 0);
    EXPECT_EQ(panel.Perform(pw::WM_ERASEBKGND, 0, 0), 1);
}

// Releasing the button over the box ends the user's change even when the box could step no
// further; only the release reports.
TEST_F(PanSliderTest, AReleaseOverTheBoxAtItsBoundEndsTheChangeWithoutOne) {
    auto& panel = Panel(-63, 63, -63);
    driver.Click(At(panel.Box(), {11, 7})); // the left button steps down
    EXPECT_EQ(panel.Value(), -63);
    EXPECT_EQ(panel.Slider().Value(), 0);
    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(ends, 1);
}

// The effects window gives a panel a new range through the setters, Min first: on the way the
// range stands upside down, and after the repaint both children run on the new one.
TEST_F(PanSliderTest, ARangeMovedPastTheOldOneBySettersSettlesAtTheRepaint) {
    auto& panel = Panel(-63, 63, 0);
    panel.SetMin(100);
    EXPECT_EQ(panel.Value(), 100);
    panel.SetMax(200);
    EXPECT_EQ(panel.Value(), 100);
    panel.Invalidate();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(panel.Slider().MinValue(), 100);
    EXPECT_EQ(panel.Slider().MaxValue(), 200);
    EXPECT_EQ(panel.Slider().Value(), 100);
    EXPECT_EQ(panel.Box().Min(), 100);
    EXPECT_EQ(panel.Box().Max(), 200);
    EXPECT_EQ(panel.Box().Value(), 100);

    values.clear();
    const int p = panel.Slider().ThumbPosition();
    driver.Drag(At(panel.Slider(), {p + 4, 10}), At(panel.Slider(), {300, 10}));
    EXPECT_EQ(panel.Value(), 200);
    EXPECT_EQ(panel.Box().Value(), 200);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 200);
    EXPECT_EQ(ends, 1);
}

// A bound set by program waits for the next repaint to reach the children; a user's drag or box
// step in that gap still gives a value within the panel's own bounds, never one the old range
// allowed.
TEST_F(PanSliderTest, AChangeBeforeAWaitingBoundReachesTheChildrenStaysWithinIt) {
    auto& panel = Panel(-100, 100, 0);
    panel.SetMin(-10);
    panel.SetMax(10);
    const int p = panel.Slider().ThumbPosition();
    driver.Drag(At(panel.Slider(), {p + 4, 10}), At(panel.Slider(), {300, 10}));
    EXPECT_EQ(panel.Value(), 10);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 10);

    auto& low = Panel(-100, 100, 0);
    low.SetMax(10);
    low.SetMin(-10);
    values.clear();
    for (int i = 0; i < 12; ++i)
        driver.Click(At(low.Box(), {11, 7})); // the left button steps down
    EXPECT_EQ(low.Value(), -10);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), -10);
}

// A box step held back by a bound that has not reached the box yet changes nothing, and like a
// step at the box's own bound it reports no change.
TEST_F(PanSliderTest, ABoxStepHeldAtAWaitingBoundReportsNoChange) {
    auto& panel = Panel(-100, 100, 0);
    panel.SetMax(10);
    panel.SetMin(-10);
    for (int i = 0; i < 12; ++i)
        driver.Click(At(panel.Box(), {11, 7})); // the left button steps down
    EXPECT_EQ(panel.Value(), -10);
    EXPECT_EQ(panel.Box().Value(), -10);
    // Each step that moves the value moves the slider with it: the slider, then the box.
    std::vector<int> told;
    for (int v = -1; v >= -10; --v)
        told.insert(told.end(), {v, v});
    EXPECT_EQ(values, told);
    EXPECT_EQ(ends, 12);
}

// While a bound set by program waits for the repaint, the slider still runs on the old range: a
// drag of the thumb toward Min lowers the value, one toward Max raises it, each from the value the
// thumb stood for, not from where the waiting bound would place it.
TEST_F(PanSliderTest, ADragBeforeAWaitingBoundReachesTheSliderMovesTheWayTheThumbMoves) {
    for (const int dx : {-3, 3}) {
        auto& panel = Panel(-100, 100, 0);
        panel.SetMin(-10);
        panel.SetMax(10);
        values.clear();
        const int p = panel.Slider().ThumbPosition();
        driver.Drag(At(panel.Slider(), {p + 4, 10}), At(panel.Slider(), {p + 4 + dx, 10}));
        ASSERT_FALSE(values.empty()) << dx;
        if (dx < 0) {
            EXPECT_LT(panel.Value(), 0) << "a drag toward Min lowers the value";
        } else {
            EXPECT_GT(panel.Value(), 0) << "a drag toward Max raises the value";
            EXPECT_LT(panel.Value(), 10) << "a short drag does not leap to Max";
        }
        EXPECT_EQ(panel.Box().Value(), panel.Value()) << dx;
    }
}

// A waiting bound may change how the slider's positions stand for values: a shift where there was
// none, or a halving that comes or goes. Until the repaint a drag still moves the value the way
// the thumb moves; the repaint then keeps the value, and a box step after it moves it by one.
TEST_F(PanSliderTest, AWaitingBoundThatChangesTheShiftOrHalvingKeepsDragRepaintAndBoxInStep) {
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    const struct {
        int min, max, value, newMin, newMax;
    } cases[] = {
        {0, 127, 50, -63, 127},            // a shift comes
        {-63, 63, 20, 0, 63},              // the shift goes
        {lowest, highest, 0, -1000, 1000}, // the halving goes
        {-1000, 1000, 0, lowest, highest}, // the halving comes
    };
    for (const auto& c : cases) {
        for (const int dx : {-9, 9}) {
            SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " to " << c.newMin << ".."
                                            << c.newMax << ", drag by " << dx);
            auto& panel = Panel(c.min, c.max, c.value);
            panel.SetMin(c.newMin);
            panel.SetMax(c.newMax);
            values.clear();
            const int p = panel.Slider().ThumbPosition();
            driver.Drag(At(panel.Slider(), {p + 4, 10}), At(panel.Slider(), {p + 4 + dx, 10}));
            ASSERT_FALSE(values.empty());
            const int dragged = panel.Value();
            if (dx < 0) {
                EXPECT_LT(dragged, c.value);
                EXPECT_GE(dragged, std::max(c.min, c.newMin));
            } else {
                EXPECT_GT(dragged, c.value);
                EXPECT_LE(dragged, std::min(c.max, c.newMax));
            }
            EXPECT_EQ(panel.Box().Value(), dragged);

            values.clear();
            panel.Invalidate();
            testsupport::PumpUntilIdle();
            EXPECT_EQ(panel.Value(), dragged) << "the repaint keeps the value";
            EXPECT_EQ(panel.Box().Value(), dragged);
            EXPECT_TRUE(values.empty()) << "the repaint reports nothing";

            if (dragged > c.newMin) {
                driver.Click(At(panel.Box(), {11, 7})); // the left button steps down
                EXPECT_EQ(panel.Value(), dragged - 1);
                EXPECT_EQ(panel.Box().Value(), dragged - 1);
            }
            Form().FreeComponent(panel);
        }
    }
}

// A panel left upright, as made: the thumb runs up the track, and a drag to the top gives Max.
TEST_F(PanSliderTest, AnUprightPanelGivesMaxAtTheTopOfItsTrack) {
    auto& panel = Place<TPanSlider>({20, 20, 50, 240});
    panel.SetMin(-64);
    panel.SetMax(63);
    panel.Invalidate(); // bounds that leave Value inside wait for a repaint
    testsupport::PumpUntilIdle();
    panel.Onchange = [this, &panel](forms::TObject* sender) {
        senders.push_back(sender);
        values.push_back(panel.Value());
    };
    panel.OnEndchange = [this](forms::TObject*) { ++ends; };
    TSlider& slider = panel.Slider();
    ASSERT_EQ(slider.Orientation(), slVertical);
    ASSERT_EQ(slider.Value(), 64);
    const int p = slider.ThumbPosition();
    const int grab = slider.Height() - (p + 4);
    driver.Drag(At(slider, {10, grab}), At(slider, {10, -200}));
    EXPECT_EQ(panel.Value(), 63);
    EXPECT_EQ(panel.Box().Value(), 63);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 63);
    EXPECT_EQ(senders.back(), &slider);
    EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace controls::test
