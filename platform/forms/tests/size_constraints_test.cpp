#include "platform/forms/ext_ctrls.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/win/window.h"

#include <functional>
#include <string>

namespace platform::forms::test {
namespace {

class SizeConstraintsTest : public FormsTest {
protected:
    SizeConstraintsTest() : form(MakeForm()) { form.SetBounds(100, 100, 400, 300); }

    TPanel& MakePanel() {
        auto& panel = form.Own<TPanel>();
        panel.SetParent(&form);
        return panel;
    }

    TForm& form;
};

// What a size asked of a control becomes under its limits: the greatest applies first, then the
// least; a limit of 0 does not apply.
TEST_F(SizeConstraintsTest, EverySizeAskedIsKeptWithinTheLimits) {
    struct Case {
        const char* name;
        int minWidth, minHeight, maxWidth, maxHeight;
        int askedWidth, askedHeight;
        int width, height;
    };
    const Case cases[] = {
        {"no limits", 0, 0, 0, 0, 500, 1, 500, 1},
        {"above the greatest", 0, 0, 50, 40, 120, 90, 50, 40},
        {"below the least", 30, 20, 0, 0, 10, 5, 30, 20},
        {"between the two", 30, 20, 50, 40, 45, 25, 45, 25},
        {"only the width limited", 0, 0, 50, 0, 120, 90, 50, 90},
        {"only the height limited", 0, 25, 0, 0, 120, 10, 120, 25},
        {"least and greatest equal", 60, 60, 60, 60, 1, 999, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPanel& panel = MakePanel();
        panel.Constraints().SetMinWidth(c.minWidth);
        panel.Constraints().SetMinHeight(c.minHeight);
        panel.Constraints().SetMaxWidth(c.maxWidth);
        panel.Constraints().SetMaxHeight(c.maxHeight);
        panel.SetBounds(7, 9, c.askedWidth, c.askedHeight);
        EXPECT_EQ(panel.BoundsRect(), (TRect{7, 9, 7 + c.width, 9 + c.height}));
        // Width and Height alone go the same way.
        panel.SetWidth(c.askedWidth);
        panel.SetHeight(c.askedHeight);
        EXPECT_EQ(panel.Width(), c.width);
        EXPECT_EQ(panel.Height(), c.height);
    }
}

// A least limit set above the greatest raises the greatest, and a greatest set below the least
// lowers the least; a limit of 0 lifts it without touching the other.
TEST_F(SizeConstraintsTest, TheLimitsNeverContradictEachOther) {
    TSizeConstraints limits;
    int changes = 0;
    limits.OnChange = [&changes](core::TObject*) { ++changes; };
    limits.SetMaxWidth(100);
    limits.SetMinWidth(150);
    EXPECT_EQ(limits.MinWidth(), 150);
    EXPECT_EQ(limits.MaxWidth(), 150);
    limits.SetMaxWidth(80);
    EXPECT_EQ(limits.MinWidth(), 80);
    EXPECT_EQ(limits.MaxWidth(), 80);
    limits.SetMaxWidth(0);
    EXPECT_EQ(limits.MinWidth(), 80);
    EXPECT_EQ(limits.MaxWidth(), 0);

    limits.SetMinHeight(40);
    limits.SetMaxHeight(30);
    EXPECT_EQ(limits.MinHeight(), 30);
    limits.SetMinHeight(90);
    EXPECT_EQ(limits.MaxHeight(), 90);
    EXPECT_EQ(changes, 7);
    // The same value again is no change.
    limits.SetMinHeight(90);
    EXPECT_EQ(changes, 7);
}

// A change of the limits applies to the size the control has now, on the form the user sees.
TEST_F(SizeConstraintsTest, AChangeOfTheLimitsAppliesAtOnce) {
    form.Show();
    TPanel& panel = MakePanel();
    panel.SetBounds(10, 10, 200, 100);
    int resizes = 0;
    panel.OnResize = [&resizes](TObject*) { ++resizes; };
    panel.Constraints().SetMaxWidth(120);
    EXPECT_EQ(panel.Width(), 120);
    panel.Constraints().SetMinHeight(150);
    EXPECT_EQ(panel.Height(), 150);
    EXPECT_EQ(resizes, 2);
    TRect window;
    win::GetWindowRect(panel.Handle(), &window);
    EXPECT_EQ(window.Width(), 120);
    EXPECT_EQ(window.Height(), 150);
}

// An aligned control takes the place alignment gives it within its limits, and the next one
// follows the size it really took.
TEST_F(SizeConstraintsTest, AnAlignedControlStaysWithinItsLimits) {
    TPanel& top = MakePanel();
    top.SetHeight(30);
    top.Constraints().SetMaxWidth(150);
    top.SetAlign(alTop);
    TPanel& client = MakePanel();
    client.Constraints().SetMaxHeight(100);
    client.SetAlign(alClient);
    EXPECT_EQ(top.BoundsRect(), (TRect{0, 0, 150, 30}));
    EXPECT_EQ(client.BoundsRect(), (TRect{0, 30, form.ClientWidth(), 130}));
}

// A user resizing the form sees each control follow the edges it is anchored to; one anchored
// to neither side of a dimension keeps its centre at the same proportion of the form.
TEST_F(SizeConstraintsTest, ControlsFollowTheirAnchorsWhenTheUserResizesTheForm) {
    form.Show();
    Pump();
    const int oldWidth = form.ClientWidth(), oldHeight = form.ClientHeight();
    const TRect start{40, 30, 140, 80};
    struct Case {
        const char* name;
        TAnchors anchors;
        std::function<TRect(int dx, int dy, int newWidth, int newHeight)> expected;
    };
    const Case cases[] = {
        {"left and top", akLeft | akTop, [&](int, int, int, int) { return start; }},
        {"right", akTop | akRight,
         [&](int dx, int, int, int) {
             return TRect{start.Left + dx, start.Top, start.Right + dx, start.Bottom};
         }},
        {"left and right", akLeft | akTop | akRight,
         [&](int dx, int, int, int) {
             return TRect{start.Left, start.Top, start.Right + dx, start.Bottom};
         }},
        {"bottom", akLeft | akBottom,
         [&](int, int dy, int, int) {
             return TRect{start.Left, start.Top + dy, start.Right, start.Bottom + dy};
         }},
        {"all four", akLeft | akTop | akRight | akBottom,
         [&](int dx, int dy, int, int) {
             return TRect{start.Left, start.Top, start.Right + dx, start.Bottom + dy};
         }},
        {"right and bottom", akRight | akBottom,
         [&](int dx, int dy, int, int) {
             return TRect{start.Left + dx, start.Top + dy, start.Right + dx, start.Bottom + dy};
         }},
        {"none", 0,
         [&](int, int, int newWidth, int newHeight) {
             const int left = 90 * newWidth / oldWidth - 50;
             const int top = 55 * newHeight / oldHeight - 25;
             return TRect{left, top, left + 100, top + 50};
         }},
    };
    std::vector<TPanel*> panels;
    for (const Case& c : cases) {
        TPanel& panel = MakePanel();
        panel.SetBoundsRect(start);
        panel.SetAnchors(c.anchors);
        panels.push_back(&panel);
    }
    TRect window;
    win::GetWindowRect(form.Handle(), &window);
    driver.MoveByWindowManager(
        form.Handle(),
        gdi::Bounds(window.Left, window.Top, window.Width() + 120, window.Height() + 70));
    const int dx = form.ClientWidth() - oldWidth, dy = form.ClientHeight() - oldHeight;
    ASSERT_GT(dx, 0);
    ASSERT_GT(dy, 0);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(panels[i]->BoundsRect(),
                  cases[i].expected(dx, dy, form.ClientWidth(), form.ClientHeight()));
    }

    // Back to the first size, every control is where it started.
    driver.MoveByWindowManager(form.Handle(), window);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(panels[i]->BoundsRect(), start);
    }
}

// A control moved by the program after it was anchored keeps its distances from there.
TEST_F(SizeConstraintsTest, AControlPlacedAgainKeepsItsNewDistances) {
    TPanel& panel = MakePanel();
    panel.SetBounds(10, 10, 50, 20);
    panel.SetAnchors(akTop | akRight);
    const int before = form.ClientWidth();
    panel.SetLeft(200);
    form.SetWidth(form.Width() + 40);
    EXPECT_EQ(form.ClientWidth() - before, 40);
    EXPECT_EQ(panel.Left(), 240);
}

} // namespace
} // namespace platform::forms::test
