#include "controls/click_edit.h"

#include "controls/tests/controls_fixture.h"
#include "platform/forms/application.h"
#include "platform/win/input_state.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace controls::test {
namespace {

namespace gdi = platform::gdi;

class ClickEditTest : public ControlsFixture {
protected:
    TClickEdit& Box(int min, int max, int value) {
        auto& box = Place<TClickEdit>({10, 10, 50, 30});
        box.SetMin(min);
        box.SetMax(max);
        box.SetValue(value);
        box.Onchange = [this, &box](forms::TObject* sender) {
            EXPECT_EQ(sender, &box);
            changes.push_back(box.Value());
        };
        box.OnEndchange = [this, &box](forms::TObject* sender) {
            EXPECT_EQ(sender, &box);
            ++ends;
        };
        return box;
    }
    forms::TPoint Middle(const TClickEdit& box) { return At(box, {20, 10}); }

    std::vector<int> changes;
    int ends = 0;
};

TEST_F(ClickEditTest, ShowsPanPositionsAndPlainNumbers) {
    auto& box = Box(-64, 63, 0);
    const struct {
        bool stereo;
        int value;
        std::string text;
    } cases[] = {{true, -64, "L 64"},
                 {true, 63, "R 63"},
                 {true, 0, "  0"},
                 {false, -5, "-5"},
                 {false, 0, "0"},
                 {false, 200, "200"},
                 // The lowest int's distance to the left is no int.
                 {true, std::numeric_limits<int>::min(), "L 2147483648"}};
    for (const auto& c : cases) {
        box.SetStereo(c.stereo);
        box.SetValue(c.value);
        EXPECT_EQ(box.ValueText(), c.text) << c.value;
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(ClickEditTest, HoldingAButtonStepsAtOnceThenAfter600MsThenEvery47Ms) {
    auto& box = Box(0, 127, 10);
    driver.Press(Middle(box), Qt::RightButton);
    EXPECT_EQ(changes, std::vector<int>{11});
    EXPECT_EQ(Pixel(box, {4, 4}), gdi::ColorToRGB(gdi::clAqua)); // the first step drew on it
    Wait(599);
    EXPECT_EQ(changes.size(), 1u);
    Wait(1);
    EXPECT_EQ(changes, (std::vector<int>{11, 12}));
    Wait(47 * 3);
    EXPECT_EQ(changes, (std::vector<int>{11, 12, 13, 14, 15}));
    driver.Release(Middle(box), Qt::RightButton);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Pixel(box, {4, 4}), gdi::ColorToRGB(gdi::clWhite));
    Wait(1000);
    EXPECT_EQ(box.Value(), 15);
    SavePng(box, "click_edit");
}

TEST_F(ClickEditTest, TheLeftButtonStepsDownAndStopsAtMin) {
    auto& box = Box(-64, 63, -63);
    driver.Press(Middle(box));
    Wait(600 + 47 * 5);
    driver.Release(Middle(box));
    EXPECT_EQ(changes, std::vector<int>{-64});
    EXPECT_EQ(ends, 1);
    // At the bound a press changes nothing, and the release still ends the change.
    driver.Click(Middle(box));
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(ends, 2);
}

TEST_F(ClickEditTest, AValueOutsideTheRangeStepsOnlyTowardIt) {
    auto& box = Box(0, 127, 0);
    box.SetValue(140);
    driver.Click(Middle(box), Qt::RightButton);
    EXPECT_TRUE(changes.empty());
    driver.Click(Middle(box));
    EXPECT_EQ(changes, std::vector<int>{139});
}

TEST_F(ClickEditTest, MovingABoundPastTheValueMovesItWithoutAnEvent) {
    auto& box = Box(0, 127, 10);
    box.SetMin(20);
    EXPECT_EQ(box.Value(), 20);
    box.SetMax(15);
    EXPECT_EQ(box.Value(), 15);
    box.SetMin(0);
    EXPECT_EQ(box.Value(), 15);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ClickEditTest, EveryButtonButTheLeftStepsUp) {
    auto& box = Box(0, 127, 10);
    const struct {
        Qt::MouseButton button;
        int value;
    } cases[] = {{Qt::LeftButton, 9}, {Qt::RightButton, 10}, {Qt::MiddleButton, 11}};
    for (const auto& c : cases) {
        driver.Click(Middle(box), c.button);
        Wait(1000);
        EXPECT_EQ(box.Value(), c.value) << c.button;
    }
    EXPECT_EQ(ends, 3);
}

TEST_F(ClickEditTest, ADoubleClickStepsTwice) {
    auto& box = Box(0, 127, 10);
    driver.Click(Middle(box));
    driver.Click(Middle(box));
    EXPECT_EQ(changes, (std::vector<int>{9, 8}));
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(box.Held());
}

TEST_F(ClickEditTest, AReleaseOffTheBoxStillEndsTheRepeat) {
    auto& box = Box(0, 127, 10);
    const forms::TPoint away = At(box, {200, 100});
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        box.SetValue(10);
        changes.clear();
        ends = 0;
        driver.Press(Middle(box), button);
        driver.MoveTo(away);
        Wait(600);
        driver.Release(away, button);
        const int step = button == Qt::LeftButton ? -1 : 1;
        EXPECT_EQ(changes, (std::vector<int>{10 + step, 10 + 2 * step}));
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(box.Held());
        Wait(1000);
        EXPECT_EQ(box.Value(), 10 + 2 * step);
        EXPECT_EQ(Pixel(box, {4, 4}), gdi::ColorToRGB(gdi::clWhite));
    }
}

// A second button pressed while the first is held turns the steps its way; the first of the two
// let go over the box ends the hold, once, and the repeat stops though the other is still down.
TEST_F(ClickEditTest, WithTwoButtonsHeldTheFirstReleaseEndsTheHold) {
    auto& box = Box(0, 127, 10);
    const forms::TPoint away = At(box, {300, 200});
    const struct {
        Qt::MouseButton first;
        Qt::MouseButton second;
        Qt::MouseButton letGo;
    } cases[] = {{Qt::LeftButton, Qt::RightButton, Qt::RightButton},
                 {Qt::LeftButton, Qt::RightButton, Qt::LeftButton},
                 {Qt::RightButton, Qt::LeftButton, Qt::LeftButton},
                 {Qt::RightButton, Qt::LeftButton, Qt::RightButton}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.first << " then " << c.second << ", " << c.letGo << " let go first");
        box.SetValue(10);
        changes.clear();
        ends = 0;
        driver.Press(Middle(box), c.first);
        Wait(5);
        driver.Press(Middle(box), c.second);
        Wait(5);
        const int first = c.first == Qt::LeftButton ? 9 : 11;
        ASSERT_EQ(changes, (std::vector<int>{first, 10}));
        driver.Release(Middle(box), c.letGo);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(box.Held());
        Wait(1000);
        EXPECT_EQ(changes, (std::vector<int>{first, 10})) << "no repeat once a button is let go";
        EXPECT_EQ(Pixel(box, {4, 4}), gdi::ColorToRGB(gdi::clWhite));
        driver.Release(away, c.letGo == c.first ? c.second : c.first);
        Wait(5);
        EXPECT_EQ(ends, 1) << "the other let go off the box";
        EXPECT_EQ(box.Value(), 10);
    }
}

// The button is let go in another program: the box never hears that release, but it loses the
// mouse when its program does.
TEST_F(ClickEditTest, ABoxThatLosesTheMouseWhileHeldEndsItsRepeat) {
    auto& box = Box(0, 127, 10);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        box.SetValue(10);
        changes.clear();
        ends = 0;
        driver.Press(Middle(box), button);
        Wait(600);
        driver.DeactivateApplication();
        Wait(1000);
        const int step = button == Qt::LeftButton ? -1 : 1;
        EXPECT_EQ(changes, (std::vector<int>{10 + step, 10 + 2 * step}));
        EXPECT_EQ(ends, 1) << "the value shown is the value ended";
        EXPECT_FALSE(box.Held());
        EXPECT_EQ(Pixel(box, {4, 4}), gdi::ColorToRGB(gdi::clWhite));
        driver.ActivateWindow(Form().Handle());
        driver.Release(Middle(box), button);
        Wait(5);
    }
}

// The box loses the mouse inside its own program while a button is held: its page hides or
// disables it, or another window takes the mouse (a dialog coming up). The release never reaches
// the box, so the hold ends there, as at a release, and the value stops where it is shown.
TEST_F(ClickEditTest, ABoxThatLosesTheMouseToItsOwnProgramEndsItsRepeat) {
    auto& box = Box(0, 127, 10);
    auto& other = Place<forms::TPanel>({100, 100, 150, 130});
    const struct {
        const char* name;
        std::function<void()> take;
        std::function<void()> undo;
    } ways[] = {{"hidden", [&] { box.SetVisible(false); }, [&] { box.SetVisible(true); }},
                {"disabled", [&] { box.SetEnabled(false); }, [&] { box.SetEnabled(true); }},
                {"another window takes the mouse",
                 [&] { platform::win::SetCapture(other.Handle()); },
                 [] { platform::win::ReleaseCapture(); }}};
    const forms::TPoint away = At(box, {300, 200});
    for (const auto& way : ways)
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(std::string(way.name) + (button == Qt::LeftButton ? ", left" : ", right"));
            box.SetValue(10);
            changes.clear();
            ends = 0;
            driver.Press(Middle(box), button);
            Wait(600);
            way.take();
            testsupport::PumpUntilIdle();
            Wait(1000);
            const int step = button == Qt::LeftButton ? -1 : 1;
            EXPECT_EQ(changes, (std::vector<int>{10 + step, 10 + 2 * step}));
            EXPECT_EQ(ends, 1) << "the value shown is the value ended";
            EXPECT_FALSE(box.Held());
            way.undo();
            testsupport::PumpUntilIdle();
            driver.Release(away, button);
            Wait(5);
            EXPECT_EQ(Pixel(box, {4, 4}), gdi::ColorToRGB(gdi::clWhite));
        }
}

// A box whose page frees it from its change at the press, or from its end of change at the
// release or as it loses the mouse, is touched no more, whichever button holds it.
TEST_F(ClickEditTest, ABoxFreedByItsOwnHandlerIsLeftUntouched) {
    enum When { AtThePress, AtTheRelease, AsTheMouseIsTaken };
    for (const When when : {AtThePress, AtTheRelease, AsTheMouseIsTaken})
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(testing::Message() << "when " << when << ", button " << button);
            TClickEdit* box = &Box(0, 127, 10);
            const forms::TPoint middle = Middle(*box);
            int frees = 0;
            const auto free = [this, &box, &frees](forms::TObject*) {
                ++frees;
                Form().FreeComponent(*std::exchange(box, nullptr));
            };
            if (when == AtThePress)
                box->Onchange = free;
            else
                box->OnEndchange = free;
            driver.Press(middle, button);
            Wait(100);
            if (when == AsTheMouseIsTaken) {
                driver.DeactivateApplication();
                testsupport::PumpUntilIdle();
                driver.ActivateWindow(Form().Handle());
            }
            driver.Release(middle, button);
            Wait(1000);
            EXPECT_EQ(frees, 1);
            EXPECT_EQ(box, nullptr);
            if (box) Form().FreeComponent(*box);
        }
}

// A page that goes while one of its boxes is held (the program frees the page, or the box alone)
// hears no end of change from a box or page that is going: the handler would reach a page half
// gone.
TEST_F(ClickEditTest, AHeldBoxFreedWithItsPageTellsNoEndOfChange) {
    enum What { ThePage, TheBox };
    for (const What what : {ThePage, TheBox})
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(testing::Message()
                         << "freeing " << (what == ThePage ? "the page" : "the box") << ", button "
                         << button);
            forms::TPanel* page = &Place<forms::TPanel>({0, 0, 200, 100});
            auto& box = page->Own<TClickEdit>();
            box.SetParent(page);
            box.SetBoundsRect({10, 10, 50, 30});
            box.SetMin(0);
            box.SetMax(127);
            box.SetValue(10);
            testsupport::PumpUntilIdle();
            int endsWhileGoing = 0;
            box.OnEndchange = [&endsWhileGoing, page](forms::TObject* sender) {
                const auto* going = static_cast<forms::TComponent*>(sender);
                if ((going->ComponentState() & platform::core::csDestroying) ||
                    (page->ComponentState() & platform::core::csDestroying))
                    ++endsWhileGoing;
            };
            const forms::TPoint middle = Middle(box);
            driver.Press(middle, button);
            Wait(100);
            if (what == ThePage)
                Form().FreeComponent(*page);
            else
                page->FreeComponent(box);
            testsupport::PumpUntilIdle();
            driver.Release(middle, button);
            Wait(1000);
            EXPECT_EQ(endsWhileGoing, 0);
            if (what == TheBox) Form().FreeComponent(*page);
        }
}

// A page whose end-of-change handler fails once at a release (the value could not be sent on, an
// error shown) still has a box whose next hold ends as it loses the mouse: the failed release
// leaves nothing behind that would let the next hold run on to its bound.
TEST_F(ClickEditTest, AReleaseWhoseEndOfChangeFailsLeavesTheNextHoldEndingAsItLosesTheMouse) {
    auto& box = Box(0, 127, 10);
    int errors = 0;
    forms::Application().OnException = [&errors](forms::TObject*, const std::exception_ptr&) {
        ++errors;
    };
    bool fail = true;
    box.OnEndchange = [this, &fail](forms::TObject*) {
        ++ends;
        if (std::exchange(fail, false)) throw std::runtime_error("the value was not sent");
    };
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        fail = true;
        errors = 0;
        box.SetValue(10);
        driver.Press(Middle(box), button);
        Wait(5);
        driver.Release(Middle(box), button);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(errors, 1);
        changes.clear();
        ends = 0;
        driver.Press(Middle(box), button);
        Wait(600);
        box.SetVisible(false);
        testsupport::PumpUntilIdle();
        Wait(1000);
        const int step = button == Qt::LeftButton ? -1 : 1;
        EXPECT_EQ(changes, (std::vector<int>{10 + 2 * step, 10 + 3 * step}));
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(box.Held());
        box.SetVisible(true);
        testsupport::PumpUntilIdle();
        driver.Release(At(box, {300, 200}), button);
        Wait(5);
    }
    forms::Application().OnException = nullptr;
}

TEST_F(ClickEditTest, ASunkenFrameAroundTheCentredValue) {
    auto& box = Box(-64, 63, 0);
    box.SetStereo(true);
    box.SetValue(-64);
    testsupport::PumpUntilIdle();
    const forms::TColor gray = gdi::ColorToRGB(gdi::clGray);
    const forms::TColor black = gdi::ColorToRGB(gdi::clBlack);
    const forms::TColor white = gdi::ColorToRGB(gdi::clWhite);
    const struct {
        forms::TPoint at;
        forms::TColor color;
    } frame[] = {{{0, 10}, gray},   {{20, 0}, gray},   {{1, 10}, black},  {{20, 1}, black},
                 {{39, 10}, white}, {{20, 19}, white}, {{38, 10}, black}, {{20, 18}, black}};
    for (const auto& f : frame)
        EXPECT_EQ(Pixel(box, f.at), f.color) << f.at.X << "," << f.at.Y;

    // Inside the frame: the text in the font's colour, centred, on white; on aqua while held.
    const auto inked = [&](forms::TColor background) {
        int left = 40, right = -1, top = 20, bottom = -1;
        for (int y = 2; y <= 17; ++y)
            for (int x = 2; x <= 37; ++x) {
                const forms::TColor pixel = Pixel(box, {x, y});
                if (pixel == background) continue;
                EXPECT_EQ(pixel, black) << x << "," << y;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_LE(std::abs((left + right) - 39), 3) << left << ".." << right;
        EXPECT_LE(std::abs((top + bottom) - 19), 4) << top << ".." << bottom;
    };
    inked(white);
    box.SetMin(-70);
    driver.Press(Middle(box), Qt::RightButton);
    ASSERT_EQ(box.Value(), -63);
    inked(gdi::ColorToRGB(gdi::clAqua));
    driver.Release(Middle(box), Qt::RightButton);
    inked(white);
}

} // namespace
} // namespace controls::test
