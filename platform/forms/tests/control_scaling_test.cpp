#include "platform/forms/ext_ctrls.h"
#include "platform/forms/std_ctrls.h"
#include "platform/forms/tests/forms_test_support.h"

#include <string>

namespace platform::forms::test {
namespace {

// A panel of its own font on a shown form, holding a label of a fixed size that takes the
// panel's font and a button of a font of its own.
class ControlScalingTest : public FormsTest {
protected:
    ControlScalingTest() : form(MakeForm()) {
        form.SetBounds(100, 100, 400, 300);
        panel.SetParent(&form);
        panel.SetBounds(10, 20, 100, 50);
        panel.Font().SetSize(10);
        label.SetAutoSize(false);
        label.SetParent(&panel);
        label.SetBounds(4, 6, 40, 14);
        button.SetParent(&panel);
        button.SetBounds(50, 10, 30, 20);
        button.Font().SetSize(8);
        form.Show();
    }

    TForm& form;
    TPanel& panel = form.Own<TPanel>();
    TLabel& label = form.Own<TLabel>();
    TButton& button = form.Own<TButton>();
};

// Bounds and own fonts grow or shrink by M / D, rounded to the nearest; a control that takes
// its parent's font shows the parent's scaled font. M equal to D, or a factor that is not
// positive, leaves everything as it was.
TEST_F(ControlScalingTest, AWindowedControlScalesItselfAndItsChildren) {
    struct Case {
        const char* name;
        int m, d;
        TRect panel, label, button;
        int panelFont, buttonFont;
    };
    const Case cases[] = {
        {"up by half", 3, 2, {15, 30, 165, 105}, {6, 9, 66, 30}, {75, 15, 120, 45}, 15, 12},
        {"down by a third", 2, 3, {7, 13, 74, 46}, {3, 4, 30, 13}, {33, 7, 53, 20}, 7, 5},
        {"the same", 4, 4, {10, 20, 110, 70}, {4, 6, 44, 20}, {50, 10, 80, 30}, 10, 8},
        {"a zero divisor", 3, 0, {10, 20, 110, 70}, {4, 6, 44, 20}, {50, 10, 80, 30}, 10, 8},
        {"a negative factor", -2, 1, {10, 20, 110, 70}, {4, 6, 44, 20}, {50, 10, 80, 30}, 10, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.SetBounds(10, 20, 100, 50);
        panel.Font().SetSize(10);
        label.SetBounds(4, 6, 40, 14);
        button.SetBounds(50, 10, 30, 20);
        button.Font().SetSize(8);
        panel.ScaleBy(c.m, c.d);
        EXPECT_EQ(panel.BoundsRect(), c.panel);
        EXPECT_EQ(label.BoundsRect(), c.label);
        EXPECT_EQ(button.BoundsRect(), c.button);
        EXPECT_EQ(panel.Font().Size(), c.panelFont);
        EXPECT_EQ(label.Font().Size(), c.panelFont);
        EXPECT_TRUE(label.ParentFont());
        EXPECT_EQ(button.Font().Size(), c.buttonFont);
        EXPECT_FALSE(button.ParentFont());
    }
}

// A child anchored to its parent's far edges ends where the scaling put it, not where its
// anchors would carry it as the parent grows.
TEST_F(ControlScalingTest, AnAnchoredChildKeepsItsScaledPlace) {
    button.SetAnchors(akRight | akBottom);
    label.SetAnchors(akLeft | akTop | akRight | akBottom);
    panel.ScaleBy(2, 1);
    EXPECT_EQ(panel.BoundsRect(), TRect(20, 40, 220, 140));
    EXPECT_EQ(button.BoundsRect(), TRect(100, 20, 160, 60));
    EXPECT_EQ(label.BoundsRect(), TRect(8, 12, 88, 40));
    // And the anchors hold from the scaled places on.
    panel.SetBounds(20, 40, 210, 110);
    EXPECT_EQ(button.BoundsRect(), TRect(110, 30, 170, 70));
    EXPECT_EQ(label.BoundsRect(), TRect(8, 12, 98, 50));
}

// While a control loads, a scaling applies only what its scaling flags hold; the flags go with
// the scaling, loading or not.
TEST_F(ControlScalingTest, WhileLoadingOnlyTheScalingFlagsApply) {
    struct Case {
        const char* name;
        bool loading;
        TScalingFlags flags;
        TRect bounds;
        int font;
    };
    const Case cases[] = {
        {"loading, no flags", true, 0, {10, 20, 110, 70}, 10},
        {"loading, left and width", true, sfLeft | sfWidth, {20, 20, 220, 70}, 10},
        {"loading, top, height and font", true, sfTop | sfHeight | sfFont, {10, 40, 110, 140}, 20},
        {"loaded, no flags", false, 0, {20, 40, 220, 140}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TButton& control = form.Own<TButton>();
        control.SetParent(&form);
        control.SetBounds(10, 20, 100, 50);
        control.Font().SetSize(10);
        if (c.loading) control.BeginLoading();
        control.ScalingFlags = c.flags;
        control.ScaleBy(2, 1);
        EXPECT_EQ(control.BoundsRect(), c.bounds);
        EXPECT_EQ(control.Font().Size(), c.font);
        EXPECT_EQ(control.ScalingFlags, 0u);
        if (c.loading) control.EndLoading();
    }
}

} // namespace
} // namespace platform::forms::test
