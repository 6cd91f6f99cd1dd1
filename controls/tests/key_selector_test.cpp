#include "controls/key_selector.h"

#include "controls/tests/controls_fixture.h"

#include <string>
#include <vector>

namespace controls::test {
namespace {

namespace gdi = platform::gdi;

// Counts its paintings, to see that setting the selected key paints at once or not at all.
class CountingSelector : public TKeySelector {
public:
    using TKeySelector::TKeySelector;
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        TKeySelector::Paint();
    }
};

// The rhythm pages' selector: 381 x 50, keys 10 px wide, black keys 30 px long.
class KeySelectorTest : public ControlsFixture {
protected:
    CountingSelector& Selector() {
        auto& selector = Place<CountingSelector>({10, 10, 391, 60});
        selector.OnChange = [this, &selector](forms::TObject* sender) {
            EXPECT_EQ(sender, &selector);
            events.push_back("change " + std::to_string(selector.KeySelected()));
        };
        selector.OnEndchange = [this, &selector](forms::TObject* sender) {
            EXPECT_EQ(sender, &selector);
            events.push_back("end " + std::to_string(selector.KeySelected()));
        };
        return selector;
    }

    std::vector<std::string> events;
};

TEST_F(KeySelectorTest, APressSelectsTheKeyUnderThePointer) {
    auto& selector = Selector();
    const struct {
        int x, y, key;
    } cases[] = {
        // Up to KeyWidth: the B below the first C, in either band.
        {10, 40, -1},
        {10, 5, -1},
        {1, 49, -1},
        // C: its black key from r > W div 2, down to the black-key length (30) inclusive.
        {15, 10, 0},
        {16, 10, 1},
        {16, 30, 1},
        {16, 31, 0},
        // D: C# up to r = W div 4, D# from r = W - W div 4.
        {22, 0, 1},
        {23, 0, 2},
        {27, 0, 2},
        {28, 0, 3},
        {22, 40, 2},
        // E: D# below r = W div 2.
        {34, 10, 3},
        {35, 10, 4},
        {34, 40, 4},
        // F, G, A, B.
        {45, 10, 5},
        {46, 10, 6},
        {52, 10, 6},
        {53, 10, 7},
        {58, 10, 8},
        {62, 10, 8},
        {63, 10, 9},
        {68, 10, 10},
        {74, 10, 10},
        {75, 10, 11},
        {79, 40, 11},
        // The next octave.
        {80, 40, 12},
        {86, 10, 13},
        {365, 10, 60},
        // The last key begins at 370; at its edge the hit test still counts octaves.
        {369, 10, 61},
        {370, 10, 61},
        {370, 40, 62},
        // Beyond its edge the last key takes the black band too: the band kept for key 61 ends
        // at KeyX(61) + W div 4 = 368, left of it.
        {371, 10, 62},
        {371, 40, 62},
        {380, 0, 62},
        {380, 49, 62}};
    for (const auto& c : cases) {
        driver.Click(At(selector, {c.x, c.y}));
        EXPECT_EQ(selector.KeySelected(), c.key) << c.x << "," << c.y;
    }
}

TEST_F(KeySelectorTest, DraggingAcrossKeysChangesOncePerKeyEntered) {
    auto& selector = Selector();
    driver.MoveTo(At(selector, {15, 40}));
    driver.Press(At(selector, {15, 40}));
    for (const forms::TPoint p : {forms::TPoint{25, 40}, {27, 40}, {35, 40}, {31, 10}, {32, 10}})
        driver.MoveTo(At(selector, p));
    driver.Release(At(selector, {32, 10}));
    EXPECT_EQ(events,
              (std::vector<std::string>{"end 0", "change 2", "change 4", "change 3", "end 3"}));
    // Moving with no button held, or pressing the right button, selects nothing.
    events.clear();
    driver.MoveTo(At(selector, {100, 40}));
    driver.Click(At(selector, {100, 40}), Qt::RightButton);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(selector.KeySelected(), 3);
}

TEST_F(KeySelectorTest, ThePressedKeyIsRedAtOnce) {
    auto& selector = Selector();
    // A new selector shows the leftmost key selected.
    EXPECT_EQ(selector.KeySelected(), -1);
    EXPECT_EQ(Pixel(selector, {5, 25}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {15, 40}), gdi::clWhite);
    const int paints = selector.paints;
    driver.MoveTo(At(selector, {15, 40}));
    driver.Press(At(selector, {15, 40}));
    EXPECT_EQ(selector.paints, paints); // drawn key by key, not repainted
    EXPECT_EQ(Pixel(selector, {15, 40}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {5, 25}), gdi::clWhite);
    driver.MoveTo(At(selector, {18, 10}));
    EXPECT_EQ(Pixel(selector, {18, 10}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {15, 40}), gdi::clWhite);
    driver.Release(At(selector, {18, 10}));
    SavePng(selector, "key_selector");
}

TEST_F(KeySelectorTest, SettingTheKeyRepaintsAtOnceAndFiresNothing) {
    auto& selector = Selector();
    const int paints = selector.paints;
    selector.SetKeySelected(-1);
    EXPECT_EQ(selector.paints, paints);
    selector.SetKeySelected(20); // the G# of the second octave, from x = 127
    EXPECT_EQ(selector.paints, paints + 1);
    EXPECT_EQ(Pixel(selector, {130, 10}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {5, 25}), gdi::clWhite);
    for (const int x : {15, 18, 85, 125, 137, 375})
        EXPECT_NE(Pixel(selector, {x, 10}), gdi::clRed) << x;
    // A key off the keyboard leaves none red.
    selector.SetKeySelected(63);
    EXPECT_EQ(Pixel(selector, {130, 10}), gdi::clBlack);
    EXPECT_EQ(Pixel(selector, {375, 40}), gdi::clWhite);
    EXPECT_TRUE(events.empty());
}

TEST_F(KeySelectorTest, AnotherKeyWidthRepaintsAtOnceAndMovesTheKeys) {
    auto& selector = Selector();
    const int paints = selector.paints;
    selector.SetKeyWidth(10);
    EXPECT_EQ(selector.paints, paints);
    selector.SetKeyWidth(20);
    EXPECT_EQ(selector.paints, paints + 1);
    EXPECT_EQ(Pixel(selector, {15, 40}), gdi::clRed); // the leftmost key, now 20 px wide
    driver.Click(At(selector, {25, 40}));
    EXPECT_EQ(selector.KeySelected(), 0);
}

TEST_F(KeySelectorTest, BlackKeysAre30PixelsLongAnd7Wide) {
    auto& selector = Selector();
    // C# from x = 16 over the white keys C and D: below the keyboard's top line (row 0) it is
    // black down to row 30, on columns 16 to 22; D# begins at 28.
    for (int y = 1; y < 49; ++y)
        EXPECT_EQ(Pixel(selector, {18, y}), y <= 30 ? gdi::clBlack : gdi::clWhite) << y;
    for (int x = 11; x < 30; ++x) {
        const bool black = (x >= 16 && x <= 22) || x >= 28;
        EXPECT_EQ(Pixel(selector, {x, 15}), black ? gdi::clBlack : gdi::clWhite) << x;
    }
}

TEST_F(KeySelectorTest, AHeldPressFollowsThePointerOffTheSelectorAndEndsWhereItIsReleased) {
    auto& selector = Selector();
    driver.MoveTo(At(selector, {15, 40}));
    driver.Press(At(selector, {15, 40}));
    // Right of and below the keys: the last key; left of them: the leftmost; above the first C,
    // in the black-key band: its C#.
    driver.MoveTo(At(selector, {420, 70}));
    driver.MoveTo(At(selector, {-5, 70}));
    driver.MoveTo(At(selector, {17, -5}));
    driver.Release(At(selector, {17, -5}));
    EXPECT_EQ(events,
              (std::vector<std::string>{"end 0", "change 62", "change -1", "change 1", "end 1"}));
}

TEST_F(KeySelectorTest, TheLastKeyIsDrawnWithoutTheNotchOfAKeyAboveIt) {
    auto& selector = Selector();
    selector.SetKeySelected(62);
    // The last key starts at 370; at the top its outline starts at 372, to the right of the C#
    // below it (366 to 372).
    EXPECT_EQ(Pixel(selector, {371, 40}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {378, 40}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {373, 10}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {378, 10}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {369, 10}), gdi::clBlack);
    EXPECT_EQ(Pixel(selector, {372, 10}), gdi::clBlack);
    EXPECT_EQ(Pixel(selector, {379, 10}), gdi::clBlack);
    EXPECT_EQ(Pixel(selector, {365, 40}), gdi::clWhite);
}

TEST_F(KeySelectorTest, AnAKeysTopBeginsOnePixelRightOfItsSisters) {
    auto& selector = Selector();
    // A (index 9) from x = 60: its top part from 60 + W div 4 + 1 = 63, which cuts the G# (57 to
    // 64) short; a G (index 7, from 50) begins its top part at 50 + W div 4 = 52.
    selector.SetKeySelected(9);
    EXPECT_EQ(Pixel(selector, {62, 10}), gdi::clBlack);
    EXPECT_EQ(Pixel(selector, {63, 10}), gdi::clBlack);
    EXPECT_EQ(Pixel(selector, {64, 10}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {67, 10}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {68, 10}), gdi::clBlack);
    EXPECT_EQ(Pixel(selector, {61, 40}), gdi::clRed);
    selector.SetKeySelected(7);
    EXPECT_EQ(Pixel(selector, {52, 10}), gdi::clBlack);
    EXPECT_EQ(Pixel(selector, {53, 10}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {57, 10}), gdi::clBlack);
}

// The black keys take three fifths of the height, cut to whole pixels, and three quarters of an
// odd key width, cut too; a press follows the same band.
TEST_F(KeySelectorTest, OtherHeightsAndWidthsCutTheBlackKeysToWholePixels) {
    auto& selector = Place<CountingSelector>({10, 10, 391, 57});
    selector.SetKeyWidth(9);
    // 47 x 3 / 5 = 28.2: the C#, from x = 9 + 5 = 14, is black down to row 28 and 6 wide (14 to
    // 19, where the D's outline at 20 takes over).
    for (int y = 1; y < 46; ++y)
        EXPECT_EQ(Pixel(selector, {16, y}), y <= 28 ? gdi::clBlack : gdi::clWhite) << y;
    for (int x = 10; x < 25; ++x) {
        const bool black = x >= 14 && x <= 20;
        EXPECT_EQ(Pixel(selector, {x, 15}), black ? gdi::clBlack : gdi::clWhite) << x;
    }
    const struct {
        int x, y, key;
    } cases[] = {{14, 28, 1}, {14, 29, 0}, {13, 10, 0}, {20, 10, 1}, {21, 10, 2},
                 {25, 10, 3}, {24, 10, 2}, {9, 10, -1}, {10, 40, 0}};
    for (const auto& c : cases) {
        driver.Click(At(selector, {c.x, c.y}));
        EXPECT_EQ(selector.KeySelected(), c.key) << c.x << "," << c.y;
    }
}

TEST_F(KeySelectorTest, ANewSelectorIs500By50WithTenPixelKeys) {
    auto& selector = Form().Own<TKeySelector>();
    EXPECT_EQ(selector.Width(), 500);
    EXPECT_EQ(selector.Height(), 50);
    EXPECT_EQ(selector.KeyWidth(), 10);
    EXPECT_EQ(selector.KeySelected(), -1);
    EXPECT_FALSE(selector.LastDisabled);
}

// The second press of a double-click is a press like the first: it ends a change as well.
TEST_F(KeySelectorTest, EachPressOfADoubleClickEndsAChange) {
    auto& selector = Selector();
    driver.MoveTo(At(selector, {15, 40}));
    driver.Click(At(selector, {15, 40}));
    driver.Click(At(selector, {15, 40}));
    EXPECT_EQ(events, (std::vector<std::string>{"end 0", "end 0", "end 0", "end 0"}));
}

// Set before it is on a window, as a form file sets it, the key shows once the selector is.
TEST_F(KeySelectorTest, AKeySetBeforeTheSelectorIsOnAWindowShowsOnceItIs) {
    auto& selector = Form().Own<TKeySelector>();
    selector.SetKeySelected(20);
    selector.SetKeyWidth(12);
    selector.SetKeyWidth(10);
    selector.SetParent(&Form());
    selector.SetBoundsRect({10, 10, 391, 60});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Pixel(selector, {130, 10}), gdi::clRed);
    EXPECT_EQ(Pixel(selector, {5, 25}), gdi::clWhite);
}

} // namespace
} // namespace controls::test
