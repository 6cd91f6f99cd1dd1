#include "controls/my_edit.h"

#include "controls/tests/controls_fixture.h"
#include "platform/win/input_state.h"

#include <QImage>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pw = platform::win;

namespace controls::test {
namespace {

namespace gdi = platform::gdi;
using K = TEditType;

class MyEditTest : public ControlsFixture {
protected:
    TMyEdit& Field(K kind, int code, int min = 0, int max = 0, int step = 1) {
        auto& field = Place<TMyEdit>({10, 10, 70, 34});
        field.Min = min;
        field.Max = max;
        field.Step = step;
        field.SetEditType(kind);
        field.SetCode(code);
        field.Onchange = [this, &field](forms::TObject* sender) {
            EXPECT_EQ(sender, &field);
            changes.push_back(field.Code());
            texts.push_back(field.TextBox().Text());
        };
        field.OnEndChange = [this, &field](forms::TObject* sender) {
            EXPECT_EQ(sender, &field);
            ++ends;
        };
        return field;
    }
    static forms::TPoint Up(TMyEdit& field) { return At(field.UpButton(), {7, 5}); }
    static forms::TPoint Down(TMyEdit& field) { return At(field.DownButton(), {7, 5}); }

    std::vector<int> changes;
    std::vector<std::string> texts;
    int ends = 0;
};

TEST_F(MyEditTest, HoldingAnArrowStepsAtOnceThenAfter600MsThenEvery47Ms) {
    auto& field = Field(K::IntM100P100, 7);
    EXPECT_EQ(field.TextBox().Text(), "   0");
    driver.Press(Up(field));
    EXPECT_EQ(changes, std::vector<int>{8});
    EXPECT_EQ(texts, std::vector<std::string>{" +10"});
    EXPECT_TRUE(field.Held());
    Wait(599);
    EXPECT_EQ(changes.size(), 1u);
    Wait(1);
    EXPECT_EQ(changes, (std::vector<int>{8, 9}));
    Wait(46);
    EXPECT_EQ(changes.size(), 2u);
    Wait(1);
    EXPECT_EQ(changes, (std::vector<int>{8, 9, 10}));
    Wait(47 * 2);
    EXPECT_EQ(changes, (std::vector<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(ends, 0);
    driver.Release(Up(field));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(field.Held());
    EXPECT_TRUE(field.Focused()); // the field, not the arrow, has the focus afterwards
    Wait(1000);
    EXPECT_EQ(field.Code(), 12);
    EXPECT_EQ(field.TextBox().Text(), " +50");
    SavePng(field, "my_edit");
}

TEST_F(MyEditTest, AnyButtonOnTheDownArrowStepsDown) {
    auto& field = Field(K::MinMaxS, 0, -3, 3);
    driver.Press(Down(field), Qt::RightButton);
    Wait(600 + 47);
    driver.Release(Down(field), Qt::RightButton);
    EXPECT_EQ(changes, (std::vector<int>{-1, -2, -3}));
    EXPECT_EQ(texts.back(), " -3");
    EXPECT_EQ(ends, 1);
}

TEST_F(MyEditTest, AtTheBoundAPressChangesNothingButTheReleaseStillEndsTheChange) {
    auto& field = Field(K::Int05M90, 4);
    driver.Press(Up(field));
    EXPECT_FALSE(field.Held());
    Wait(1000);
    driver.Release(Up(field));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(field.TextBox().Text(), " 9.0");
    // Holding past the bound stops there; every release ends a change once.
    field.SetCode(2);
    driver.Press(Up(field));
    Wait(600 + 47 * 10);
    driver.Release(Up(field));
    EXPECT_EQ(changes, (std::vector<int>{3, 4}));
    EXPECT_EQ(ends, 2);
}

// A code off the step grid stops at the kind's bound instead of stepping past it.
TEST_F(MyEditTest, StepsStopAtTheBoundFromAnOffGridCode) {
    const struct {
        K kind;
        int min, max, step, code;
        bool up;
        std::vector<int> steps;
    } cases[] = {
        {K::MinMaxS, -100, 150, 2, 149, true, {150}},
        {K::MinMaxS, -100, 150, 2, 146, true, {148, 150}},
        {K::MinMax, 0, 14, 2, 13, true, {14}},
        {K::MinMaxS, -100, 100, 50, -75, false, {-100}},
        {K::IntM100P100, 0, 0, 4, 12, true, {14}},
    };
    for (const auto& c : cases) {
        changes.clear();
        auto& field = Field(c.kind, c.code, c.min, c.max, c.step);
        const forms::TPoint arrow = c.up ? Up(field) : Down(field);
        driver.Press(arrow);
        Wait(600 + 47 * 5);
        driver.Release(arrow);
        EXPECT_EQ(changes, c.steps) << c.code;
        EXPECT_EQ(field.Code(), c.steps.back());
        Form().FreeComponent(field);
    }
}

// Two quick clicks on an arrow are two presses: each steps once and each release ends a change.
TEST_F(MyEditTest, AQuickSecondClickOnAnArrowStepsAgain) {
    auto& field = Field(K::MinMaxS, 0, -3, 3);
    driver.Click(Up(field));
    driver.Click(Up(field));
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(field.Held());
    EXPECT_EQ(field.TextBox().Text(), " +2");
}

// The arrow keeps the pointer while it is held, with any button: a release away from it still
// lets go of the arrow, stops the repeats and ends the change once.
TEST_F(MyEditTest, ReleasingAnyButtonAwayFromTheArrowStillEndsTheChange) {
    auto& field = Field(K::MinMax, 5, 0, 100);
    const forms::TPoint away = At(field, {-20, 40});
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        field.SetCode(5);
        changes.clear();
        ends = 0;
        driver.Press(Up(field), button);
        driver.MoveTo(away);
        Wait(600);
        driver.Release(away, button);
        EXPECT_EQ(changes, (std::vector<int>{6, 7}));
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(field.Held());
        Wait(1000);
        EXPECT_EQ(field.Code(), 7);
    }
}

// The arrow loses the mouse while it is held: the program loses the activation (the button is
// let go in another program), the page hides or disables the field, or another window takes the
// mouse (a dialog coming up). The release never reaches the arrow, so the hold ends there, as
// at a release: the repeats stop and the change ends once, so that the page stores the value
// the field shows.
TEST_F(MyEditTest, AHoldThatLosesTheMouseEndsAsAtARelease) {
    auto& field = Field(K::MinMax, 5, 0, 100);
    auto& other = Place<forms::TPanel>({100, 100, 150, 130});
    const struct {
        const char* name;
        std::function<void()> take;
        std::function<void()> undo;
    } ways[] = {
        {"application deactivated", [&] { driver.DeactivateApplication(); },
         [&] { driver.ActivateWindow(Form().Handle()); }},
        {"hidden", [&] { field.SetVisible(false); }, [&] { field.SetVisible(true); }},
        {"disabled", [&] { field.SetEnabled(false); }, [&] { field.SetEnabled(true); }},
        {"another window takes the mouse", [&] { pw::SetCapture(other.Handle()); },
         [] { pw::ReleaseCapture(); }},
    };
    const forms::TPoint away = At(field, {300, 200});
    for (const auto& way : ways)
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(std::string(way.name) + (button == Qt::LeftButton ? ", left" : ", right"));
            field.SetCode(5);
            changes.clear();
            ends = 0;
            driver.Press(Up(field), button);
            Wait(600);
            way.take();
            testsupport::PumpUntilIdle();
            Wait(1000);
            EXPECT_EQ(changes, (std::vector<int>{6, 7}));
            EXPECT_EQ(ends, 1) << "the value shown is the value ended";
            EXPECT_FALSE(field.Held());
            way.undo();
            testsupport::PumpUntilIdle();
            driver.Release(away, button);
            Wait(5);
            EXPECT_EQ(ends, 1) << "the release elsewhere ends nothing more";
        }
}

// A hold that lost the mouse has had its end of change. The button let go over the arrow itself
// (the program lost the activation to a window that leaves the arrow in view, or another window
// took the mouse and let it go) ends nothing more: the page stores and sends the value once.
TEST_F(MyEditTest, AHoldThatLostTheMouseLetGoOverItsArrowEndsNothingMore) {
    auto& field = Field(K::MinMax, 5, 0, 100);
    auto& other = Place<forms::TPanel>({100, 100, 150, 130});
    const struct {
        const char* name;
        std::function<void()> take;
        std::function<void()> undo;
    } ways[] = {
        {"application deactivated", [&] { driver.DeactivateApplication(); }, [] {}},
        {"another window takes the mouse and lets it go", [&] { pw::SetCapture(other.Handle()); },
         [] { pw::ReleaseCapture(); }},
    };
    for (const auto& way : ways)
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(std::string(way.name) + (button == Qt::LeftButton ? ", left" : ", right"));
            driver.ActivateWindow(Form().Handle());
            testsupport::PumpUntilIdle();
            field.SetCode(5);
            changes.clear();
            ends = 0;
            driver.Press(Up(field), button);
            way.take();
            testsupport::PumpUntilIdle();
            EXPECT_EQ(ends, 1);
            way.undo();
            testsupport::PumpUntilIdle();
            driver.Release(Up(field), button);
            Wait(5);
            EXPECT_EQ(changes, std::vector<int>{6});
            EXPECT_EQ(ends, 1) << "one hold, one end of change";
        }
    driver.ActivateWindow(Form().Handle());
}

// A page that closes from the field's end of change, at the release or as the arrow loses the
// mouse, takes the field with it: nothing touches the field afterwards, whichever button held
// the arrow.
TEST_F(MyEditTest, AFieldFreedByItsEndOfChangeIsLeftUntouched) {
    for (const bool asTheMouseIsTaken : {false, true})
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(
                std::string(asTheMouseIsTaken ? "as the mouse is taken" : "at the release") +
                (button == Qt::LeftButton ? ", left" : ", right"));
            TMyEdit* field = &Field(K::MinMax, 5, 0, 100);
            const forms::TPoint arrow = Up(*field);
            int frees = 0;
            field->OnEndChange = [this, &field, &frees](forms::TObject*) {
                ++frees;
                Form().FreeComponent(*std::exchange(field, nullptr));
            };
            driver.Press(arrow, button);
            Wait(100);
            if (asTheMouseIsTaken) {
                driver.DeactivateApplication();
                testsupport::PumpUntilIdle();
                driver.ActivateWindow(Form().Handle());
            }
            driver.Release(arrow, button);
            Wait(1000);
            EXPECT_EQ(frees, 1);
            EXPECT_EQ(field, nullptr);
            if (field) Form().FreeComponent(*field);
        }
}

// Each hold waits the full 600 ms for its first repeat, also after a hold that had reached the
// quick repeats.
TEST_F(MyEditTest, EveryHoldWaits600MsForItsFirstRepeat) {
    auto& field = Field(K::MinMax, 50, 0, 100);
    driver.Press(Up(field));
    Wait(600 + 47 * 3);
    driver.Release(Up(field));
    EXPECT_EQ(changes, (std::vector<int>{51, 52, 53, 54, 55}));
    changes.clear();
    driver.Press(Down(field));
    EXPECT_EQ(changes, std::vector<int>{54});
    Wait(599);
    EXPECT_EQ(changes, std::vector<int>{54});
    Wait(1);
    EXPECT_EQ(changes, (std::vector<int>{54, 53}));
    Wait(47);
    EXPECT_EQ(changes, (std::vector<int>{54, 53, 52}));
    driver.Release(Down(field));
    EXPECT_EQ(ends, 2);
}

// A new field: 60 x 24, stepping by 1 through the first kind, its code 0 shown as that kind's
// first text.
TEST_F(MyEditTest, ANewFieldShowsTheFirstKindsFirstText) {
    auto& field = Form().Own<TMyEdit>();
    EXPECT_EQ(field.Width(), 60);
    EXPECT_EQ(field.Height(), 24);
    EXPECT_EQ(field.Step, 1);
    EXPECT_EQ(field.EditType(), K::IntM100P100);
    EXPECT_EQ(field.Code(), 0);
    EXPECT_EQ(field.TextBox().Text(), " -100");
    EXPECT_FALSE(field.Held());
    field.SetParent(&Form());
    testsupport::PumpUntilIdle();
    int stepped = 0;
    field.Onchange = [&stepped](forms::TObject*) { ++stepped; };
    driver.Press(At(field.UpButton(), {7, 5}));
    driver.Release(At(field.UpButton(), {7, 5}));
    EXPECT_EQ(stepped, 1);
    EXPECT_EQ(field.Code(), 1);
    EXPECT_EQ(field.TextBox().Text(), " -70");
}

TEST_F(MyEditTest, AMiddleButtonOnTheUpArrowStepsUp) {
    auto& field = Field(K::Int1M16Off, 14);
    driver.Press(Up(field), Qt::MiddleButton);
    Wait(600);
    driver.Release(Up(field), Qt::MiddleButton);
    EXPECT_EQ(changes, (std::vector<int>{15, 16}));
    EXPECT_EQ(field.TextBox().Text(), " Off");
    EXPECT_EQ(ends, 1);
}

// The field lays out its children when it paints: a field made larger shows its text box over
// the whole field and the arrows at the new right edge.
TEST_F(MyEditTest, AResizedFieldKeepsItsArrowsAtTheRightEdge) {
    auto& field = Field(K::IntM100P100, 7);
    field.SetBounds(10, 10, 101, 31);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(field.TextBox().BoundsRect(), (forms::TRect{1, 1, 100, 30}));
    EXPECT_EQ(field.UpButton().BoundsRect(), (forms::TRect{85, 1, 100, 15}));
    EXPECT_EQ(field.DownButton().BoundsRect(), (forms::TRect{85, 15, 100, 29}));
    driver.Press(Up(field));
    driver.Release(Up(field));
    EXPECT_EQ(changes, std::vector<int>{8});
    EXPECT_EQ(field.TextBox().Text(), " +10");
}

// A page closed by a key while an arrow is held takes its field with it: the held arrow's
// repeats and its release reach nothing.
TEST_F(MyEditTest, AFieldFreedWhileItsArrowIsHeldStepsNoMore) {
    auto& field = Field(K::MinMax, 5, 0, 100);
    const forms::TPoint arrow = Up(field);
    driver.Press(arrow);
    EXPECT_EQ(changes, std::vector<int>{6});
    Form().FreeComponent(field);
    Wait(600 + 47 * 3);
    driver.Release(arrow);
    Wait(100);
    EXPECT_EQ(changes, std::vector<int>{6});
    EXPECT_EQ(ends, 0);
}

// The arrows lie over the text box's right end: a text as long as the box shows under them
// neither before nor after a step renews it.
TEST_F(MyEditTest, TheArrowsShowWholeOverALongText) {
    auto& field = Field(K::CC00CC95StartStop, 100);
    const auto arrowsShowWhole = [this, &field](const char* name) {
        testsupport::PumpUntilIdle();
        const QImage shot(QString::fromStdString(SavePng(field, name)));
        ASSERT_FALSE(shot.isNull());
        for (forms::TBitBtn* arrow : {&field.UpButton(), &field.DownButton()}) {
            const forms::TRect bounds = arrow->BoundsRect();
            int differing = 0;
            for (int y = 0; y < arrow->Height(); ++y)
                for (int x = 0; x < arrow->Width(); ++x) {
                    const QRgb shown = shot.pixel(bounds.Left + x, bounds.Top + y);
                    const forms::TColor own = Pixel(*arrow, {x, y});
                    const forms::TColor seen = gdi::RGB(qRed(shown), qGreen(shown), qBlue(shown));
                    if (seen != own) ++differing;
                }
            EXPECT_EQ(differing, 0) << name << (arrow == &field.UpButton() ? " up" : " down");
        }
    };
    EXPECT_EQ(field.TextBox().Text(), " Start/Stop");
    arrowsShowWhole("my_edit_long_text");
    driver.Press(Up(field));
    driver.Release(Up(field));
    EXPECT_EQ(field.TextBox().Text(), " Punch-In/Out");
    arrowsShowWhole("my_edit_long_text_stepped");
}

TEST_F(MyEditTest, TheNoteKindIgnoresMinAndMax) {
    auto& field = Field(K::Note, 126, 10, 20);
    EXPECT_EQ(field.GetMinCode(), 0);
    EXPECT_EQ(field.GetMaxCode(), 127);
    driver.Press(Up(field));
    driver.Release(Up(field));
    EXPECT_EQ(changes, std::vector<int>{127});
    EXPECT_EQ(field.TextBox().Text(), " G 9");
    field.SetCode(5);
    EXPECT_EQ(field.TextBox().Text(), " F -1");
}

TEST_F(MyEditTest, ACodeSetByProgramIsShownAsItIsWithoutAnEvent) {
    auto& field = Field(K::IntM100P100, 7);
    field.SetCode(20);
    EXPECT_EQ(field.Code(), 20);
    EXPECT_EQ(field.TextBox().Text(), "");
    field.SetCode(14);
    EXPECT_EQ(field.TextBox().Text(), " +100");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(MyEditTest, ChangingTheKindRenewsTextAndLayoutAtOnce) {
    auto& field = Field(K::IntM100P100, 7);
    field.SetBounds(10, 10, 100, 30);
    field.SetEditType(K::Note);
    EXPECT_EQ(field.TextBox().Text(), " G -1");
    EXPECT_EQ(field.TextBox().BoundsRect(), (forms::TRect{1, 1, 99, 29}));
    EXPECT_EQ(field.UpButton().BoundsRect(), (forms::TRect{84, 1, 99, 15}));
    EXPECT_EQ(field.DownButton().BoundsRect(), (forms::TRect{84, 15, 99, 29}));
    // Min, Max and Step are plain settings: the text stays until something renews it.
    field.SetEditType(K::MinMaxS);
    EXPECT_EQ(field.TextBox().Text(), " +7");
    field.SetEditType(K::MinMax);
    EXPECT_EQ(field.TextBox().Text(), " 7");
}

// The window shows the new kind's text before the message loop runs again: a page that changes
// a field's kind in the middle of its work is seen changed at once.
TEST_F(MyEditTest, ChangingTheKindPaintsTheNewTextBeforeTheMessageLoopRuns) {
    auto& field = Field(K::IntM100P100, 7);
    forms::TEdit& text = field.TextBox();
    const auto picture = [&text] {
        std::vector<forms::TColor> pixels;
        for (int y = 0; y < text.Height(); ++y)
            for (int x = 0; x < text.Width(); ++x)
                pixels.push_back(Pixel(text, {x, y}));
        return pixels;
    };
    testsupport::PumpUntilIdle();
    const std::vector<forms::TColor> before = picture();

    field.SetEditType(K::Note);
    const std::vector<forms::TColor> atOnce = picture();
    testsupport::PumpUntilIdle();
    const std::vector<forms::TColor> settled = picture();
    EXPECT_NE(settled, before);
    EXPECT_EQ(atOnce, settled);
}

TEST_F(MyEditTest, TheArrowsCarryBlackTrianglesAtTheRightEdge) {
    auto& field = Field(K::IntM100P100, 7);
    EXPECT_EQ(field.TextBox().BoundsRect(), (forms::TRect{1, 1, 59, 23}));
    EXPECT_EQ(field.UpButton().BoundsRect(), (forms::TRect{44, 1, 59, 12}));
    EXPECT_EQ(field.DownButton().BoundsRect(), (forms::TRect{44, 12, 59, 23}));
    EXPECT_TRUE(field.TextBox().ReadOnly());
    const forms::TColor black = gdi::ColorToRGB(gdi::clBlack);
    // The 11 x 6 glyph lies centred in the 15 x 11 button, from (2, 2).
    EXPECT_EQ(Pixel(field.UpButton(), {7, 6}), black);   // near the up triangle's base
    EXPECT_NE(Pixel(field.UpButton(), {2, 3}), black);   // beside its tip
    EXPECT_EQ(Pixel(field.DownButton(), {7, 3}), black); // near the down triangle's base
    EXPECT_NE(Pixel(field.DownButton(), {2, 6}), black); // beside its tip
}

// Nothing is typed in a value box: a click on its text gives the focus to the field, and no caret
// ever shows in the text; no key moves the value, only the arrows do.
TEST_F(MyEditTest, AClickOnTheTextFocusesTheFieldWithoutACaretAndNoKeySteps) {
    auto& field = Field(K::MinMaxS, 2, -3, 3);
    forms::TEdit& text = field.TextBox();
    const auto picture = [&text] {
        std::vector<forms::TColor> pixels;
        for (int y = 0; y < text.Height(); ++y)
            for (int x = 0; x < text.Width(); ++x)
                pixels.push_back(Pixel(text, {x, y}));
        return pixels;
    };
    testsupport::PumpUntilIdle();
    const std::vector<forms::TColor> atRest = picture();
    driver.Click(At(text, {12, text.Height() / 2}));
    EXPECT_TRUE(field.Focused());
    EXPECT_FALSE(text.Focused());
    // A caret would blink: the text looks the same through a whole blink.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(picture(), atRest) << "after " << i * 300 << " ms";
        Wait(300);
    }
    EXPECT_TRUE(changes.empty());

    for (int key : {pw::VK_UP, pw::VK_DOWN, pw::VK_PRIOR, pw::VK_NEXT, int{'5'}})
        driver.TypeKey(key);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(field.Code(), 2);
    EXPECT_EQ(text.Text(), " +2");
}

} // namespace
} // namespace controls::test
