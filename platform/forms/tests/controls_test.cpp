#include "platform/core/message_loop.h"
#include "platform/forms/buttons.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/frame_scroll_hold.h"
#include "platform/forms/grids.h"
#include "platform/forms/mask.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "platform/forms/spin.h"
#include "platform/forms/std_ctrls.h"
#include "platform/forms/tab_notebook.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/drawing.h"
#include "platform/win/edit_class.h"
#include "platform/win/input_state.h"
#include "platform/win/list_box_class.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms::test {
namespace {

using namespace win;

class ControlsTest : public FormsTest {
protected:
    TForm& ShownForm() {
        TForm& form = MakeForm();
        form.SetBounds(100, 100, 400, 300);
        form.Show();
        return form;
    }
    template <class T> T& Place(TWinControl& parent, TRect bounds) {
        T& control = parent.Owner()->Own<T>();
        control.SetParent(&parent);
        control.SetBoundsRect(bounds);
        return control;
    }
    // A memo on a form of its own, with the scroll bars given.
    TMemo& ShownMemo(TScrollStyle bars) {
        TMemo& memo = Place<TMemo>(ShownForm(), {10, 10, 210, 110});
        memo.SetScrollBars(bars);
        return memo;
    }
    void CtrlKey(WORD key) {
        driver.HoldKey(VK_CONTROL);
        driver.TypeKey(key);
        driver.ReleaseKey(VK_CONTROL);
    }
    // A panel on form with two speed buttons alike: the one a case presses, and its twin that
    // shows how a button never pressed looks.
    struct TwinSpeedButtons {
        TPanel& panel;
        TSpeedButton& button;
        TSpeedButton& twin;
    };
    TwinSpeedButtons PanelWithTwinSpeedButtons(TForm& form) {
        TPanel& panel = Place<TPanel>(form, {10, 10, 200, 100});
        TSpeedButton& button = panel.Owner()->Own<TSpeedButton>();
        button.SetParent(&panel);
        button.SetBounds(10, 10, 25, 25);
        TSpeedButton& twin = panel.Owner()->Own<TSpeedButton>();
        twin.SetParent(&panel);
        twin.SetBounds(50, 10, 25, 25);
        return {panel, button, twin};
    }
    // How many pixels of two graphic controls of the same size on one parent differ, as the
    // parent's window shows them.
    static int DifferingPixels(TWinControl& parent, const TControl& one, const TControl& other) {
        gdi::HDC dc = GetDC(parent.Handle());
        int differing = 0;
        for (int y = 0; y < one.Height(); ++y)
            for (int x = 0; x < one.Width(); ++x)
                if (gdi::GetPixel(dc, one.Left() + x, one.Top() + y) !=
                    gdi::GetPixel(dc, other.Left() + x, other.Top() + y))
                    ++differing;
        ReleaseDC(parent.Handle(), dc);
        return differing;
    }
    // A handler, for an event of any signature, that frees component the first time it runs
    // and notes that it did.
    auto FreesOnce(TComponent& component, bool& freed) {
        return [this, &component, &freed](auto&&...) {
            if (freed) return;
            freed = true;
            Owner().FreeComponent(component);
        };
    }
};

TEST_F(ControlsTest, RadioButtonsCheckedByProgramClickAndMayEndWithNone) {
    TForm& form = ShownForm();
    TRadioButton* radios[3];
    std::vector<int> clicks;
    for (int i = 0; i < 3; ++i) {
        radios[i] = &Place<TRadioButton>(form, {10, 10 + 20 * i, 120, 27 + 20 * i});
        radios[i]->OnClick = [&clicks, i](TObject*) { clicks.push_back(i); };
    }
    radios[1]->SetChecked(true);
    EXPECT_EQ(clicks, (std::vector<int>{1}));
    Click(*radios[2]);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
    EXPECT_FALSE(radios[1]->Checked());
    EXPECT_TRUE(radios[2]->Checked());
    // A click on the one that is checked changes nothing.
    Click(*radios[2]);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
    radios[2]->SetChecked(false);
    for (TRadioButton* r : radios)
        EXPECT_FALSE(r->Checked());
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
}

TEST_F(ControlsTest, CheckBoxRunsOnClickForChangesByProgramToo) {
    TForm& form = ShownForm();
    TCheckBox& box = Place<TCheckBox>(form, {10, 10, 110, 27});
    int clicks = 0;
    box.OnClick = [&](TObject*) { ++clicks; };
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_EQ(clicks, 1);
    Click(box);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, SpeedButtonGroupWithAllowAllUp) {
    TForm& form = ShownForm();
    TSpeedButton* buttons[3];
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        buttons[i] = &Place<TSpeedButton>(form, {10 + 30 * i, 10, 33 + 30 * i, 32});
        buttons[i]->SetGroupIndex(1);
        buttons[i]->OnClick = [&](TObject*) { ++clicks; };
    }
    // Down by program: the others go up, no click.
    buttons[0]->SetDown(true);
    buttons[1]->SetDown(true);
    EXPECT_FALSE(buttons[0]->Down());
    EXPECT_TRUE(buttons[1]->Down());
    EXPECT_EQ(clicks, 0);
    // Without AllowAllUp the group keeps one down.
    Click(*buttons[1]);
    EXPECT_TRUE(buttons[1]->Down());
    buttons[1]->SetDown(false);
    EXPECT_TRUE(buttons[1]->Down());
    EXPECT_EQ(clicks, 1);
    Click(*buttons[2]);
    EXPECT_TRUE(buttons[2]->Down());
    EXPECT_FALSE(buttons[1]->Down());
    buttons[0]->SetAllowAllUp(true);
    EXPECT_TRUE(buttons[2]->AllowAllUp());
    Click(*buttons[2]);
    for (TSpeedButton* b : buttons)
        EXPECT_FALSE(b->Down());
    EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, EditChangesByProgramAndTypingUpToMaxLength) {
    TForm& form = ShownForm();
    TEdit& edit = Place<TEdit>(form, {10, 10, 130, 31});
    std::vector<std::string> changes;
    edit.OnChange = [&](TObject*) { changes.push_back(edit.Text()); };
    edit.SetText("ab");
    edit.SetText("ab");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab"}));
    edit.SetMaxLength(4);
    Click(edit);
    driver.TypeKey(win::VK_END);
    for (const char* c : {"c", "d", "e"})
        driver.TypeKey('C', c);
    EXPECT_EQ(edit.Text(), "abcd");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc", "abcd"}));
    driver.TypeKey(win::VK_BACK, "\b");
    EXPECT_EQ(edit.Text(), "abc");
}

TEST_F(ControlsTest, AWindowMovedToAParentWithoutOneJoinsItsWindowLater) {
    TForm& form = ShownForm();
    TPanel& panel = Place<TPanel>(form, {10, 10, 110, 60});
    const HWND panelWnd = panel.Handle();
    TForm& host = MakeForm();
    ASSERT_FALSE(host.HandleAllocated());
    panel.SetParent(&host);
    // The panel keeps its window until the new parent has one, then it lies in that window.
    EXPECT_EQ(panel.Handle(), panelWnd);
    host.HandleNeeded();
    EXPECT_EQ(GetParent(panelWnd), host.Handle());
    EXPECT_TRUE(IsChild(host.Handle(), panelWnd));
}

TEST_F(ControlsTest, EditPropertiesAreThoseOfItsEditWindow) {
    TForm& form = ShownForm();
    TEdit& edit = Place<TEdit>(form, {10, 10, 130, 31});
    // Set before the window exists, they are handed to it.
    TEdit& later = form.Owner()->Own<TEdit>();
    later.SetMaxLength(5);
    later.SetReadOnly(true);
    later.SetPasswordChar('#');
    later.SetParent(&form);
    const HWND wnd = later.Handle();
    EXPECT_EQ(core::SendMessage(wnd, EM_GETLIMITTEXT, 0, 0), 5);
    EXPECT_NE(GetWindowLong(wnd, GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(core::SendMessage(wnd, EM_GETPASSWORDCHAR, 0, 0), '#');

    int changes = 0;
    edit.OnChange = [&](TObject*) { ++changes; };
    edit.SetText("abcdef");
    core::SendMessage(edit.Handle(), EM_SETSEL, 4, 1);
    EXPECT_EQ(edit.SelStart(), 1);
    EXPECT_EQ(edit.SelText(), "bcd");
    // A change made by message reaches the control through its parent's WM_COMMAND.
    core::SendMessage(edit.Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("X"));
    EXPECT_EQ(edit.Text(), "aXef");
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(edit.Modified());
    // Text set by program keeps the selection where it can, and the modified flag.
    edit.SetSelStart(1);
    edit.SetSelLength(2);
    edit.SetText("wxyz");
    EXPECT_EQ(edit.SelText(), "xy");
    EXPECT_TRUE(edit.Modified());
    EXPECT_EQ(changes, 3);
    edit.SetModified(false);
    EXPECT_EQ(core::SendMessage(edit.Handle(), EM_GETMODIFY, 0, 0), 0);
}

TEST_F(ControlsTest, EditTypingFollowsCharCaseReadOnlyAndUndo) {
    const struct {
        TEditCharCase charCase;
        bool readOnly;
        const char* typed;
        const char* shown;
    } cases[] = {
        {ecNormal, false, "aB", "aB"},
        {ecUpperCase, false, "aB", "AB"},
        {ecLowerCase, false, "aB", "ab"},
        {ecNormal, true, "aB", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + std::string(" ") + std::to_string(c.charCase));
        TForm& form = ShownForm();
        TEdit& edit = Place<TEdit>(form, {10, 10, 130, 31});
        edit.SetCharCase(c.charCase);
        edit.SetReadOnly(c.readOnly);
        Click(edit);
        for (const char* k = c.typed; *k; ++k)
            driver.TypeKey('A', QString(QChar(*k)));
        EXPECT_EQ(edit.Text(), c.shown);
        if (c.readOnly) continue;
        // The class's one undo level: Ctrl+Z takes the typing back, and again brings it back.
        driver.HoldKey(win::VK_CONTROL);
        driver.TypeKey('Z', QString(QChar(26)));
        EXPECT_EQ(edit.Text(), "");
        driver.TypeKey('Z', QString(QChar(26)));
        driver.ReleaseKey(win::VK_CONTROL);
        EXPECT_EQ(edit.Text(), c.shown);
    }
}

class PasteCounter : public TEdit {
public:
    using TEdit::TEdit;
    int pastes = 0;
    bool swallow = false;
    void Dispatch(TMessage& message) override {
        if (message.Msg == WM_PASTE) {
            ++pastes;
            if (swallow) return;
        }
        TEdit::Dispatch(message);
    }
};

TEST_F(ControlsTest, EditPasteGoesThroughWmPasteJoinsLinesAndAsksTheControl) {
    TForm& form = ShownForm();
    PasteCounter& edit = Place<PasteCounter>(form, {10, 10, 130, 31});
    TSpinEdit& spin = Place<TSpinEdit>(form, {10, 40, 130, 61});
    const auto paste = [&](TWinControl& control, const std::string& text) {
        Clipboard().SetAsText(text);
        Click(control);
        driver.HoldKey(win::VK_CONTROL);
        driver.TypeKey('V', QString(QChar(22)));
        driver.ReleaseKey(win::VK_CONTROL);
    };
    paste(edit, "ab\r\ncd");
    EXPECT_EQ(edit.Text(), "abcd");
    EXPECT_EQ(edit.pastes, 1);
    edit.swallow = true;
    paste(edit, "zz");
    EXPECT_EQ(edit.Text(), "abcd");
    EXPECT_EQ(edit.pastes, 2);
    // The spin edit takes digits only, pasted as typed.
    spin.SetText("");
    paste(spin, "12\n3");
    EXPECT_EQ(spin.Text(), "123");
    paste(spin, "4x");
    EXPECT_EQ(spin.Text(), "123");
}

class CommandWatcher : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<WPARAM> reflected;
    void Dispatch(TMessage& message) override {
        if (message.Msg == CN_COMMAND) reflected.push_back(message.WParam);
        TCustomControl::Dispatch(message);
    }
};

TEST_F(ControlsTest, ParentReflectsAChildsCommandToTheChildOnly) {
    TForm& form = ShownForm();
    CommandWatcher& child = Place<CommandWatcher>(form, {10, 10, 50, 50});
    CommandWatcher& grandChild = Place<CommandWatcher>(child, {0, 0, 10, 10});
    const auto command = [](TWinControl& to, TWinControl& from, int code) {
        core::SendMessage(to.Handle(), WM_COMMAND, MAKEWPARAM(7, code),
                          static_cast<LPARAM>(from.Handle()));
    };
    command(form, child, 3);
    // Not the parent's own child, nor the control itself: nothing is reflected.
    command(form, grandChild, 4);
    command(child, child, 5);
    EXPECT_EQ(child.reflected, (std::vector<WPARAM>{MAKEWPARAM(7, 3)}));
    EXPECT_TRUE(grandChild.reflected.empty());
}

// A parent with a frame of 5 pixels that records what it is asked to align, and that lists its
// child in the tab order only when asked to.
class FramedParent : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<TControl*> aligned;
    bool hideChildren = false;

protected:
    void AdjustClientRect(TRect& rect) override { InflateRect(rect, -5, -5); }
    void AlignControls(TControl* control, TRect& rect) override {
        aligned.push_back(control);
        TCustomControl::AlignControls(control, rect);
    }
    void GetTabOrderList(std::vector<TWinControl*>& list) override {
        if (!hideChildren) TCustomControl::GetTabOrderList(list);
    }
};

TEST_F(ControlsTest, AligningHandsTheChangedChildAndTheAdjustedClientArea) {
    TForm& form = ShownForm();
    FramedParent& parent = Place<FramedParent>(form, {10, 10, 110, 110});
    TPanel& loose = Place<TPanel>(parent, {20, 20, 50, 50});
    TPanel& top = Place<TPanel>(parent, {0, 0, 30, 10});
    top.SetAlign(alTop);
    parent.aligned.clear();
    loose.SetBounds(25, 25, 30, 30);
    parent.SetBounds(10, 10, 120, 100);
    EXPECT_EQ(parent.aligned, (std::vector<TControl*>{&loose, nullptr}));
    // Aligned children share the client area less the frame.
    EXPECT_EQ(top.BoundsRect(), (TRect{5, 5, 115, 15}));
    // A child that is not aligned leaves the others where they are.
    EXPECT_EQ(loose.BoundsRect(), (TRect{25, 25, 55, 55}));
}

TEST_F(ControlsTest, TabWalksTheTabOrderListAControlGives) {
    TForm& form = ShownForm();
    TEdit& first = Place<TEdit>(form, {10, 10, 90, 30});
    FramedParent& parent = Place<FramedParent>(form, {10, 40, 110, 100});
    TEdit& inside = Place<TEdit>(parent, {10, 10, 90, 30});
    TEdit& last = Place<TEdit>(form, {10, 110, 90, 130});
    first.TabOrder = 0;
    parent.TabOrder = 1;
    last.TabOrder = 2;
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        parent.hideChildren = hide;
        first.SetFocus();
        form.SelectNext(&first, true);
        EXPECT_EQ(form.ActiveControl(), hide ? &last : &inside);
    }
}

// The next tab stop is found without moving the focus: forward or back, wrapping round, past a
// control that is no tab stop and one that cannot take the focus; none when none can.
TEST_F(ControlsTest, TheNextTabStopIsFoundWithoutMovingTheFocus) {
    TForm& form = ShownForm();
    TEdit& a = Place<TEdit>(form, {10, 10, 90, 30});
    TEdit& skipped = Place<TEdit>(form, {10, 40, 90, 60});
    TEdit& disabled = Place<TEdit>(form, {10, 70, 90, 90});
    TEdit& b = Place<TEdit>(form, {10, 100, 90, 120});
    skipped.TabStop = false;
    disabled.SetEnabled(false);
    a.SetFocus();
    Pump();
    struct Case {
        TWinControl* current;
        bool forward;
        TWinControl* expected;
    };
    const Case cases[] = {{&a, true, &b},       {&b, true, &a},        {&a, false, &b},
                          {&b, false, &a},      {nullptr, true, &a},   {nullptr, false, &b},
                          {&skipped, true, &a}, {&skipped, false, &b}, {&disabled, true, &b}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << (c.forward ? " forward" : " back"));
        EXPECT_EQ(form.FindNextTabStop(c.current, c.forward), c.expected);
    }
    EXPECT_EQ(form.ActiveControl(), &a);
    b.SetEnabled(false);
    EXPECT_EQ(form.FindNextTabStop(&a, true), &a) << "the only one left comes round to itself";
    a.SetEnabled(false);
    EXPECT_EQ(form.FindNextTabStop(&a, true), nullptr);
}

TEST_F(ControlsTest, LongTextScrollsToKeepTheCaretInView) {
    TForm& form = ShownForm();
    TEdit& edit = Place<TEdit>(form, {10, 10, 70, 31});
    edit.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Click(edit);
    driver.TypeKey(win::VK_END);
    Pump();
    gdi::HDC dc = GetDC(edit.Handle());
    // The caret, a line in the text colour, stands at the right end of the box.
    bool caretSeen = false;
    for (int x = edit.Width() - 8; x < edit.Width() - 2; ++x)
        caretSeen =
            caretSeen || gdi::GetPixel(dc, x, 10) == gdi::GetSysColor(gdi::COLOR_WINDOWTEXT);
    ReleaseDC(edit.Handle(), dc);
    EXPECT_TRUE(caretSeen);
    driver.Click(At(edit, {edit.Width() - 4, 10}));
    EXPECT_GT(edit.SelStart(), 20);
}

TEST_F(ControlsTest, ComboBoxChangeEventOnlyOnAUsersChoice) {
    TForm& form = ShownForm();
    TComboBox& combo = Place<TComboBox>(form, {10, 10, 150, 31});
    combo.Style = csDropDownList;
    for (const char* s : {"One", "Two", "Three"})
        combo.Items().Add(s);
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.Text(), "Two");
    EXPECT_EQ(changes, 0);
    Click(combo);
    ASSERT_TRUE(combo.DroppedDown());
    // The list lies under the box, one item per 13 pixels.
    const TPoint under = At(combo, {20, combo.Height() + 1 + 2 * 13 + 6});
    driver.MoveTo(under);
    driver.Click(under);
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(combo.Text(), "Three");
    EXPECT_EQ(changes, 1);
    driver.TypeKey(win::VK_UP);
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, LongComboListScrollsToTheChosenItem) {
    TForm& form = ShownForm();
    TComboBox& combo = Place<TComboBox>(form, {10, 10, 150, 31});
    combo.Style = csDropDownList;
    for (int i = 0; i < 20; ++i)
        combo.Items().Add("Item " + std::to_string(i));
    combo.SetItemIndex(15);
    Click(combo);
    ASSERT_TRUE(combo.DroppedDown());
    // Eight rows show, the chosen item at the bottom: the first row holds item 8.
    const TPoint first = At(combo, {20, combo.Height() + 1 + 6});
    driver.MoveTo(first);
    driver.Click(first);
    EXPECT_EQ(combo.ItemIndex(), 8);
}

TEST_F(ControlsTest, SpinEditClampsAndReadsTextThatIsNoNumberAsTheMinimum) {
    TForm& form = ShownForm();
    TSpinEdit& spin = Place<TSpinEdit>(form, {10, 10, 80, 31});
    spin.SetMinValue(1);
    spin.SetMaxValue(16);
    int changes = 0;
    spin.OnChange = [&](TObject*) { ++changes; };
    spin.SetValue(40);
    EXPECT_EQ(spin.Value(), 16);
    EXPECT_EQ(spin.Text(), "16");
    spin.SetText("abc");
    EXPECT_EQ(spin.Value(), 1);
    spin.SetText("-5");
    EXPECT_EQ(spin.Value(), 1);
    spin.SetValue(8);
    // The up button.
    driver.Click(At(spin, {spin.Width() - 8, 5}));
    EXPECT_EQ(spin.Value(), 9);
    EXPECT_EQ(changes, 5);
}

// A label tells where it paints its text: the ink lies within the rectangle it names and reaches
// across it, however the label aligns, wraps or sizes itself; a caption wider than a label that
// keeps its size runs past the client area there, where the painting cuts it.
TEST_F(ControlsTest, ALabelsTextRectIsWhereItPaintsItsText) {
    struct Case {
        const char* name;
        TAlignment alignment;
        bool autoSize;
        bool wordWrap;
        int width;
    };
    const Case cases[] = {{"sized to its text", taLeftJustify, true, false, 0},
                          {"centred", taCenter, false, false, 200},
                          {"right", taRightJustify, false, false, 200},
                          {"wrapped", taLeftJustify, false, true, 60},
                          {"narrower than its text", taLeftJustify, false, false, 40}};
    TForm& form = ShownForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLabel& label = Place<TLabel>(form, {10, 10, 10 + std::max(c.width, 1), 60});
        label.SetAutoSize(c.autoSize);
        label.Alignment = c.alignment;
        label.WordWrap = c.wordWrap;
        label.SetCaption("Chorus Send Level");
        Pump();
        const TRect text = label.TextRect();
        TRect ink{label.Width(), label.Height(), 0, 0};
        gdi::HDC dc = GetDC(form.Handle());
        for (int y = 0; y < label.Height(); ++y)
            for (int x = 0; x < label.Width(); ++x)
                if (gdi::GetPixel(dc, label.Left() + x, label.Top() + y) !=
                    gdi::GetSysColor(gdi::COLOR_BTNFACE))
                    ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                           std::max(ink.Bottom, y + 1)};
        ReleaseDC(form.Handle(), dc);
        ASSERT_LT(ink.Left, ink.Right) << "no text painted";
        EXPECT_GE(ink.Left, text.Left);
        EXPECT_GE(ink.Top, text.Top);
        EXPECT_LE(ink.Right, text.Right);
        EXPECT_LE(ink.Bottom, text.Bottom);
        // The glyphs' side bearings leave a pixel or two.
        EXPECT_LE(ink.Left - text.Left, 2);
        EXPECT_LE(std::min(text.Right, label.Width()) - ink.Right, 2);
        EXPECT_EQ(text.Right > label.Width(), c.width == 40) << "runs past the label";
        EXPECT_EQ(text.Height() >= 2 * MeasureText(label.Font(), "C").cy, c.wordWrap)
            << "takes lines";
        Owner().FreeComponent(label);
    }
}

// A control that takes text, reached by Tab, takes what is typed next: whether the program takes
// each key before the next arrives or the keys come faster than it takes them (a fast typist, a
// busy program), they reach the control the Tab moves to, never the one it leaves.
TEST_F(ControlsTest, TextTypedAfterTabGoesToTheControlTabReaches) {
    struct Case {
        const char* kind;
        std::function<TWinControl&(TForm&)> place;
    };
    const Case cases[] = {
        {"edit",
         [this](TForm& f) -> TWinControl& {
             return Place<TEdit>(f, {10, 40, 130, 61});
         }},
        // Its number is selected on entering: what is typed replaces it.
        {"spin edit",
         [this](TForm& f) -> TWinControl& {
             return Place<TSpinEdit>(f, {10, 40, 130, 61});
         }},
        {"memo",
         [this](TForm& f) -> TWinControl& {
             return Place<TMemo>(f, {10, 70, 210, 160});
         }},
    };
    for (const Case& c : cases) {
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + (ahead ? ", typed ahead" : ""));
            TForm& form = ShownForm();
            TEdit& first = Place<TEdit>(form, {10, 10, 130, 31});
            TWinControl& reached = c.place(form);
            first.SetFocus();
            driver.HoldDispatch = ahead;
            driver.TypeKey(VK_TAB, "\t");
            driver.TypeKey('2', "2");
            driver.TypeKey('5', "5");
            driver.HoldDispatch = false;
            testsupport::PumpUntilIdle();
            EXPECT_TRUE(reached.Focused());
            EXPECT_EQ(reached.Text(), "25");
            EXPECT_EQ(first.Text(), "");
            Owner().FreeComponent(form);
        }
    }
}

TEST_F(ControlsTest, MemoEditsAtTheCaretWithTheKeysAndAClick) {
    TForm& form = ShownForm();
    TMemo& memo = Place<TMemo>(form, {10, 10, 210, 110});
    int changes = 0;
    memo.OnChange = [&](TObject*) { ++changes; };
    memo.Lines().Add("abc");
    memo.Lines().Add("de");
    EXPECT_EQ(memo.SelStart(), 7);
    Click(memo);
    // The second line's middle is below the first line: the click puts the caret past "de".
    EXPECT_EQ(memo.SelStart(), 7);
    driver.TypeKey(win::VK_HOME);
    EXPECT_EQ(memo.SelStart(), 5);
    driver.TypeKey(win::VK_LEFT);
    EXPECT_EQ(memo.SelStart(), 3);
    // Delete takes the line break as one; Backspace the character before the caret.
    driver.TypeKey(win::VK_DELETE);
    EXPECT_EQ(memo.Text(), "abcde");
    driver.TypeKey(win::VK_BACK, "\b");
    driver.TypeKey('X', "x");
    EXPECT_EQ(memo.Text(), "abxde");
    driver.TypeKey(win::VK_RETURN, "\r");
    EXPECT_EQ(memo.Lines().Count(), 2);
    EXPECT_EQ(memo.Lines()[1], "de");
    driver.TypeKey(win::VK_END);
    driver.TypeKey(win::VK_DELETE);
    EXPECT_EQ(memo.Text(), "abx\r\nde");
    // A click at the start of the first line.
    driver.Click(At(memo, {3, 5}));
    EXPECT_EQ(memo.SelStart(), 0);
    driver.TypeKey(win::VK_DELETE);
    EXPECT_EQ(memo.Lines()[0], "bx");
    EXPECT_EQ(changes, 7);
}

// What a memo shows of its lines, read off the screen: the ink of its first line column by
// column, the caret's column, and where the horizontal bar's thumb stands.
class MemoView {
public:
    explicit MemoView(TMemo& memo) : memo_(memo) {}

    int LineHeight() const { return MeasureText(memo_.Font(), "0").cy; }
    // Where the text may show across: inside the sunken edge and the margins.
    int ViewLeft() const { return 4; }
    int ViewRight() const { return memo_.ClientWidth() - 4; }
    int BarHeight() const { return gdi::GetSystemMetrics(gdi::SM_CYHSCROLL); }
    // The middle of the horizontal bar, top to bottom.
    int BarY() const { return memo_.ClientHeight() - 2 - BarHeight() / 2; }
    // How many pixels of the first line differ from the box's colour, in each column.
    std::vector<int> FirstLineInk() const { return RowInk(0); }
    // The same for line row from the top of the view.
    std::vector<int> RowInk(int row) const {
        std::vector<int> ink;
        Read([&](gdi::HDC dc) {
            const gdi::COLORREF blank = gdi::ColorToRGB(gdi::clWindow);
            const int top = 3 + row * LineHeight();
            for (int x = ViewLeft(); x < ViewRight(); ++x) {
                int count = 0;
                for (int y = top; y < top + LineHeight(); ++y)
                    if (gdi::GetPixel(dc, x, y) != blank) ++count;
                ink.push_back(count);
            }
        });
        return ink;
    }
    // The column where line row (from the top of the view) is dark all the way down, -1 when
    // none: the caret, for text without tall letters.
    int CaretColumn(int row) const {
        int column = -1;
        Read([&](gdi::HDC dc) {
            const gdi::COLORREF dark = gdi::GetSysColor(gdi::COLOR_WINDOWTEXT);
            const int top = 3 + row * LineHeight();
            for (int x = ViewLeft(); x < ViewRight() && column < 0; ++x) {
                bool solid = true;
                for (int y = top; y < top + LineHeight() && solid; ++y)
                    solid = gdi::GetPixel(dc, x, y) == dark;
                if (solid) column = x;
            }
        });
        return column;
    }
    // The colours of the pixels of r, row by row.
    std::vector<gdi::COLORREF> Pixels(const TRect& r) const {
        std::vector<gdi::COLORREF> pixels;
        Read([&](gdi::HDC dc) {
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x)
                    pixels.push_back(gdi::GetPixel(dc, x, y));
        });
        return pixels;
    }
    // Whether anything but the box's colour lies along the middle of where the bar stands.
    bool BarShown() const {
        bool shown = false;
        Read([&](gdi::HDC dc) {
            const gdi::COLORREF blank = gdi::ColorToRGB(gdi::clWindow);
            for (int x = 2; x < memo_.ClientWidth() - 2; ++x)
                shown = shown || gdi::GetPixel(dc, x, BarY()) != blank;
        });
        return shown;
    }
    // The first and last columns of the thumb: what differs from the track between the arrows.
    std::pair<int, int> Thumb() const {
        std::pair<int, int> thumb{-1, -1};
        Read([&](gdi::HDC dc) {
            const gdi::COLORREF track = gdi::GetSysColor(gdi::COLOR_SCROLLBAR);
            for (int x = 2 + BarHeight(); x < memo_.ClientWidth() - 2 - BarHeight(); ++x)
                if (gdi::GetPixel(dc, x, BarY()) != track) {
                    if (thumb.first < 0) thumb.first = x;
                    thumb.second = x;
                }
        });
        return thumb;
    }

private:
    void Read(const std::function<void(gdi::HDC)>& read) const {
        testsupport::PumpUntilIdle();
        const gdi::HDC dc = GetDC(memo_.Handle());
        read(dc);
        ReleaseDC(memo_.Handle(), dc);
    }
    TMemo& memo_;
};

// "word0 word1 ...": a line that wraps at its blanks.
std::string Words(int count) {
    std::string words;
    for (int i = 0; i < count; ++i)
        words += (i > 0 ? " word" : "word") + std::to_string(i % 10);
    return words;
}

// Whether after shows what before showed, moved left by offset pixels.
bool MovedLeft(const std::vector<int>& before, const std::vector<int>& after, int offset) {
    for (std::size_t x = 0; x + static_cast<std::size_t>(offset) < before.size(); ++x)
        if (after[x] != before[x + static_cast<std::size_t>(offset)]) return false;
    return true;
}

// A line wider than a memo with both bars brings a horizontal bar along its bottom. Its arrows,
// its track and its thumb move the text across and leave the caret where it is.
TEST_F(ControlsTest, MemoHorizontalBarScrollsTheTextSideways) {
    TMemo& memo = ShownMemo(ssBoth);
    std::string wide;
    for (int i = 0; i < 12; ++i)
        wide += (i > 0 ? " wide line " : "wide line ") + std::to_string(i);
    memo.Lines().Add(wide);
    memo.Lines().Add("short");
    const MemoView view(memo);
    const int caret = memo.SelStart();
    const std::vector<int> start = view.FirstLineInk();
    ASSERT_EQ(memo.LeftOffset(), 0);
    ASSERT_GT(std::count_if(start.begin(), start.end(), [](int ink) { return ink > 0; }), 20);
    ASSERT_TRUE(view.BarShown());
    const auto [thumbLeft, thumbRight] = view.Thumb();
    ASSERT_GE(thumbLeft, 0) << "a thumb on the bar";
    EXPECT_LE(thumbLeft, 2 + view.BarHeight() + 1) << "the thumb at the left end";
    EXPECT_LT(thumbRight - thumbLeft, memo.ClientWidth() / 2) << "a view of a part of the line";

    // The right arrow: a character's width across.
    const int rightArrow = memo.ClientWidth() - 2 - view.BarHeight() / 2;
    driver.Click(At(memo, {rightArrow, view.BarY()}));
    const int step = memo.LeftOffset();
    EXPECT_GT(step, 2);
    EXPECT_LT(step, 12);
    EXPECT_TRUE(MovedLeft(start, view.FirstLineInk(), step));
    EXPECT_GT(view.Thumb().first, thumbLeft);

    // The track right of the thumb: a page across.
    clock.Advance(1000);
    driver.Click(At(memo, {rightArrow - view.BarHeight(), view.BarY()}));
    const int paged = memo.LeftOffset();
    EXPECT_GT(paged - step, memo.ClientWidth() / 2);
    EXPECT_TRUE(MovedLeft(start, view.FirstLineInk(), paged));

    // The thumb dragged past the right end shows the end of the line, and no further.
    clock.Advance(1000);
    const int grab = (view.Thumb().first + view.Thumb().second) / 2;
    driver.Drag(At(memo, {grab, view.BarY()}), At(memo, {memo.ClientWidth() + 40, view.BarY()}));
    const int end = memo.LeftOffset();
    EXPECT_GT(end, paged);
    const std::vector<int> atEnd = view.FirstLineInk();
    EXPECT_TRUE(MovedLeft(start, atEnd, end));
    const auto lastInk =
        std::find_if(atEnd.rbegin(), atEnd.rend(), [](int ink) { return ink > 0; });
    EXPECT_LT(lastInk - atEnd.rbegin(), 8) << "the line's last character at the right edge";
    clock.Advance(1000);
    driver.Click(At(memo, {rightArrow, view.BarY()}));
    EXPECT_EQ(memo.LeftOffset(), end);

    // The left arrow goes back a character; the thumb dragged to the left end, to the start.
    clock.Advance(1000);
    driver.Click(At(memo, {2 + view.BarHeight() / 2, view.BarY()}));
    EXPECT_EQ(memo.LeftOffset(), end - step);
    clock.Advance(1000);
    const int back = (view.Thumb().first + view.Thumb().second) / 2;
    driver.Drag(At(memo, {back, view.BarY()}), At(memo, {-40, view.BarY()}));
    EXPECT_EQ(memo.LeftOffset(), 0);
    EXPECT_EQ(view.FirstLineInk(), start);
    EXPECT_EQ(view.Thumb().first, thumbLeft);
    EXPECT_EQ(memo.SelStart(), caret) << "scrolling leaves the caret";

    // A larger font widens the line: the thumb then reaches further across it.
    memo.Font().SetSize(memo.Font().Size() * 2);
    clock.Advance(1000);
    const int grown = (view.Thumb().first + view.Thumb().second) / 2;
    driver.Drag(At(memo, {grown, view.BarY()}), At(memo, {memo.ClientWidth() + 40, view.BarY()}));
    EXPECT_GT(memo.LeftOffset(), end * 3 / 2);
}

// Typing and moving along a line wider than the memo keep the caret in view; a click on the
// scrolled text puts the caret under the pointer. Without the horizontal bar the lines keep
// their place across.
TEST_F(ControlsTest, MemoFollowsTheCaretAlongALongLine) {
    TMemo& memo = ShownMemo(ssBoth);
    // No tall letters: a column dark from top to bottom of a line is the caret.
    memo.Lines().Add(std::string(60, 'o') + std::string(60, 'x'));
    memo.Lines().Add("ox");
    const MemoView view(memo);
    Click(memo);
    ASSERT_TRUE(memo.Focused());
    driver.TypeKey(win::VK_UP);
    driver.TypeKey(win::VK_END);
    EXPECT_EQ(memo.SelStart(), 120);
    EXPECT_GT(memo.LeftOffset(), 0);
    const int atEnd = view.CaretColumn(0);
    EXPECT_GE(atEnd, view.ViewRight() - 3) << "the caret at the right edge";

    // Typing at the end scrolls on, the caret kept at the edge.
    const int before = memo.LeftOffset();
    for (int i = 0; i < 5; ++i)
        driver.TypeKey('O', "o");
    EXPECT_GT(memo.LeftOffset(), before);
    EXPECT_GE(view.CaretColumn(0), view.ViewRight() - 3);

    // A click in the middle of the view puts the caret there, the view staying.
    const int left = memo.LeftOffset();
    const int middle = memo.ClientWidth() / 2;
    clock.Advance(1000);
    driver.Click(At(memo, {middle, 3 + view.LineHeight() / 2}));
    EXPECT_EQ(memo.LeftOffset(), left);
    const int column = view.CaretColumn(0);
    EXPECT_GE(column, middle - 5);
    EXPECT_LE(column, middle + 5);
    const int at = memo.SelStart();
    EXPECT_GT(at, 60);
    driver.TypeKey('X', "x");
    EXPECT_EQ(memo.Lines()[0][static_cast<std::size_t>(at)], 'x');
    EXPECT_EQ(memo.LeftOffset(), left) << "typing inside the view leaves it";

    // Home brings the line's start back; Down to the short line keeps the view at the left.
    driver.TypeKey(win::VK_HOME);
    EXPECT_EQ(memo.LeftOffset(), 0);
    EXPECT_EQ(view.CaretColumn(0), view.ViewLeft());
    driver.TypeKey(win::VK_END);
    EXPECT_GT(memo.LeftOffset(), 0);
    driver.TypeKey(win::VK_DOWN);
    EXPECT_EQ(memo.LeftOffset(), 0);
    EXPECT_GE(view.CaretColumn(1), view.ViewLeft());

    // A memo that wraps its lines has no sideways view.
    ASSERT_TRUE(view.BarShown());
    memo.SetScrollBars(ssVertical);
    driver.TypeKey(win::VK_UP);
    driver.TypeKey(win::VK_END);
    EXPECT_EQ(memo.LeftOffset(), 0);
    EXPECT_FALSE(view.BarShown());
}

// A horizontal arrow held down goes on scrolling, as the platform's other frame bars do: after
// the first delay the text moves on a character at each repeat.
TEST_F(ControlsTest, MemoHorizontalArrowHeldKeepsScrolling) {
    TMemo& memo = ShownMemo(ssBoth);
    memo.Lines().Add(std::string(200, 'o'));
    memo.Lines().Add("o");
    const MemoView view(memo);
    ASSERT_TRUE(view.BarShown());
    ASSERT_EQ(memo.LeftOffset(), 0);
    const TPoint arrow = At(memo, {memo.ClientWidth() - 2 - view.BarHeight() / 2, view.BarY()});
    driver.MoveTo(arrow);
    driver.Press(arrow);
    Pump();
    const int step = memo.LeftOffset();
    ASSERT_GT(step, 0) << "the press";
    core::RunFor(clock, FrameScrollFirstRepeat + 2 * FrameScrollRepeat);
    const int held = memo.LeftOffset();
    driver.Release(arrow);
    Pump();
    EXPECT_GE(held, 3 * step) << "the first delay and two repeats";
}

// The vertical bar's arrow held down repeats as the horizontal one does, and stops while the
// pointer is off it.
TEST_F(ControlsTest, MemoVerticalArrowHeldKeepsScrollingWhileThePointerStaysOnIt) {
    TMemo& memo = ShownMemo(ssVertical);
    for (int i = 0; i < 40; ++i)
        memo.Lines().Add("line");
    memo.SetTopLine(0);
    const int bar = gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
    const TPoint arrow = At(memo, {memo.ClientWidth() - 2 - bar / 2, memo.ClientHeight() - 4});
    driver.MoveTo(arrow);
    driver.Press(arrow);
    Pump();
    ASSERT_EQ(memo.TopLine(), 1) << "the press";
    core::RunFor(clock, FrameScrollFirstRepeat + 2 * FrameScrollRepeat);
    EXPECT_EQ(memo.TopLine(), 4) << "the first delay and two repeats";
    const TPoint away = At(memo, {20, 20});
    driver.MoveTo(away);
    Pump();
    core::RunFor(clock, 5 * FrameScrollRepeat);
    EXPECT_EQ(memo.TopLine(), 4) << "nothing scrolls with the pointer off the arrow";
    driver.MoveTo(arrow);
    Pump();
    core::RunFor(clock, FrameScrollRepeat);
    EXPECT_EQ(memo.TopLine(), 5) << "back on it, the repeating goes on";
    driver.Release(arrow);
    Pump();
    core::RunFor(clock, 5 * FrameScrollRepeat);
    EXPECT_EQ(memo.TopLine(), 5) << "let go, it stops";
}

// A memo that wraps its lines, with only a vertical bar, keeps what is typed past its right
// edge in view: the caret shows on one of its rows.
TEST_F(ControlsTest, MemoThatWrapsShowsTheCaretTypedPastItsRightEdge) {
    TMemo& memo = ShownMemo(ssVertical);
    ASSERT_TRUE(memo.WordWrap);
    const MemoView view(memo);
    Click(memo);
    ASSERT_TRUE(memo.Focused());
    // No tall letters: a column dark from top to bottom of a line is the caret.
    for (int i = 0; i < 60; ++i)
        driver.TypeKey('O', "o");
    ASSERT_EQ(memo.Lines()[0], std::string(60, 'o'));
    ASSERT_GT(MeasureText(memo.Font(), memo.Lines()[0]).cx, view.ViewRight() - view.ViewLeft());
    bool caretShown = false;
    for (int row = 0; row < 4 && !caretShown; ++row)
        caretShown = view.CaretColumn(row) >= 0;
    EXPECT_TRUE(caretShown);
}

// A line wider than a memo that wraps shows as rows broken after a blank; the keys, a click and
// the view go by rows, and the lines stay as they were typed.
TEST_F(ControlsTest, MemoThatWrapsBreaksALongLineIntoRowsAtItsBlanks) {
    TMemo& memo = ShownMemo(ssVertical);
    const std::string words = Words(30);
    memo.Lines().Add(words);
    memo.Lines().Add("end");
    const MemoView view(memo);
    ASSERT_EQ(memo.Lines().Count(), 2);
    EXPECT_EQ(memo.Lines()[0], words);
    EXPECT_EQ(memo.Text(), words + "\r\nend");
    const int rows = memo.LineCount();
    EXPECT_GT(rows, 3) << "the long line takes rows of its own";
    EXPECT_EQ(memo.TopLine(), std::max(0, rows - memo.VisibleLineCount())) << "the end in view";

    Click(memo);
    ASSERT_TRUE(memo.Focused());
    CtrlKey(VK_HOME);
    ASSERT_EQ(memo.SelStart(), 0);
    EXPECT_EQ(memo.TopLine(), 0);
    // Down goes to the next row of the same line, which starts after a blank.
    driver.TypeKey(win::VK_DOWN);
    const int second = memo.SelStart();
    ASSERT_GT(second, 0);
    ASSERT_LT(second, static_cast<int>(words.size()));
    EXPECT_EQ(words[static_cast<std::size_t>(second - 1)], ' ');
    EXPECT_EQ(words[static_cast<std::size_t>(second)], 'w');
    EXPECT_LT(MeasureText(memo.Font(), words.substr(0, static_cast<std::size_t>(second - 1))).cx,
              view.ViewRight() - view.ViewLeft())
        << "the first row fits";
    EXPECT_GE(view.CaretColumn(1), 0) << "the caret shows on the second row";
    EXPECT_LT(view.CaretColumn(0), 0);

    // A click at the left of the third row puts the caret at that row's start.
    clock.Advance(1000);
    driver.Click(At(memo, {6, 3 + 2 * view.LineHeight() + view.LineHeight() / 2}));
    const int third = memo.SelStart();
    EXPECT_GT(third, second);
    EXPECT_EQ(words[static_cast<std::size_t>(third - 1)], ' ');
    // Up comes back to the second row.
    driver.TypeKey(win::VK_UP);
    EXPECT_EQ(memo.SelStart(), second);

    // Typed text goes into the line, not a new one.
    driver.TypeKey('X', "x");
    EXPECT_EQ(memo.Lines().Count(), 2);
    EXPECT_EQ(memo.Lines()[0], words.substr(0, static_cast<std::size_t>(second)) + "x" +
                                   words.substr(static_cast<std::size_t>(second)));
}

// With the horizontal bar a long line stays one row however WordWrap stands.
TEST_F(ControlsTest, MemoWithAHorizontalBarKeepsALongLineOneRow) {
    TMemo& memo = ShownMemo(ssBoth);
    ASSERT_TRUE(memo.WordWrap);
    memo.Lines().Add(std::string(100, 'o') + " " + std::string(100, 'o'));
    EXPECT_EQ(memo.LineCount(), 1);
    EXPECT_GT(memo.LeftOffset(), 0) << "the view follows the caret across";
}

// In a memo that wraps, Home and End go to the ends of the row the caret is on: End on a row its
// line goes on past stops before the blank the row breaks at, as the caret there would stand on
// the next row. Ctrl+Home and Ctrl+End go to the text's ends.
TEST_F(ControlsTest, MemoThatWrapsTakesHomeAndEndToTheEndsOfTheRow) {
    TMemo& memo = ShownMemo(ssVertical);
    const std::string words = Words(30);
    memo.Lines().Add(words);
    memo.Lines().Add("end");
    const MemoView view(memo);
    Click(memo);
    ASSERT_TRUE(memo.Focused());
    CtrlKey(VK_HOME);
    ASSERT_EQ(memo.SelStart(), 0);
    driver.TypeKey(VK_DOWN);
    const int second = memo.SelStart();
    driver.TypeKey(VK_DOWN);
    const int third = memo.SelStart();
    ASSERT_GT(second, 0);
    ASSERT_GT(third, second);
    driver.TypeKey(VK_UP);
    driver.TypeKey(VK_RIGHT);
    driver.TypeKey(VK_RIGHT);
    driver.TypeKey(VK_END);
    EXPECT_EQ(memo.SelStart(), third - 1);
    EXPECT_EQ(words[static_cast<std::size_t>(third - 1)], ' ');
    EXPECT_GT(view.CaretColumn(1), memo.ClientWidth() / 2) << "the caret at the second row's end";
    EXPECT_LT(view.CaretColumn(2), 0);
    driver.TypeKey(VK_HOME);
    EXPECT_EQ(memo.SelStart(), second);
    EXPECT_EQ(view.CaretColumn(1), view.ViewLeft());

    // The line's last row ends where the line does.
    CtrlKey(VK_END);
    EXPECT_EQ(memo.SelStart(), static_cast<int>(memo.Text().size()));
    driver.TypeKey(VK_UP);
    driver.TypeKey(VK_HOME);
    const int last = memo.SelStart();
    EXPECT_GT(last, third);
    EXPECT_EQ(words[static_cast<std::size_t>(last - 1)], ' ');
    driver.TypeKey(VK_END);
    EXPECT_EQ(memo.SelStart(), static_cast<int>(words.size()));
    CtrlKey(VK_HOME);
    EXPECT_EQ(memo.SelStart(), 0);
}

// A click past the end of a row its line goes on past puts the caret at that row's end, not at
// the start of the next.
TEST_F(ControlsTest, MemoThatWrapsKeepsAClickPastARowsEndOnThatRow) {
    TMemo& memo = ShownMemo(ssVertical);
    const std::string words = Words(30);
    memo.Lines().Add(words);
    const MemoView view(memo);
    memo.SetFocus();
    memo.SetSelStart(0);
    ASSERT_EQ(memo.TopLine(), 0);
    driver.TypeKey(VK_DOWN);
    const int second = memo.SelStart();
    ASSERT_GT(second, 0);
    const int bar = gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
    clock.Advance(1000);
    driver.Click(At(memo, {memo.ClientWidth() - 2 - bar - 4, 3 + view.LineHeight() / 2}));
    EXPECT_EQ(memo.SelStart(), second - 1);
    EXPECT_GT(view.CaretColumn(0), memo.ClientWidth() / 2);
    EXPECT_LT(view.CaretColumn(1), 0);
}

// End on a row its line goes on past stops where the row's text ends: after its last letter
// where a word wider than the memo breaks inside it, drawn at that row's right end, and before
// the blank where the row breaks at one. A click past the row's end goes to the same place, and
// Home, Down, Up and what is typed go from that row.
TEST_F(ControlsTest, MemoThatWrapsEndsARowWhereItsTextEnds) {
    struct Case {
        const char* name;
        std::string line;
        // How far before the next row's start the row's text ends.
        int beforeNextRow;
    };
    // No tall letters: a column dark from top to bottom of a row is the caret.
    std::string words = "oooooo";
    for (int i = 1; i < 16; ++i)
        words += " oooooo";
    const Case cases[] = {{"a word wider than the memo", std::string(100, 'o'), 0},
                          {"words", words, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm& form = ShownForm();
        TMemo& memo = Place<TMemo>(form, {10, 10, 210, 110});
        memo.SetScrollBars(ssVertical);
        memo.Lines().Add(c.line);
        const MemoView view(memo);
        memo.SetFocus();
        memo.SetSelStart(0);
        ASSERT_GE(memo.LineCount(), 3);
        ASSERT_LE(memo.LineCount(), memo.VisibleLineCount()) << "no bar beside the rows";
        driver.TypeKey(VK_DOWN);
        const int second = memo.SelStart();
        ASSERT_GT(second, 0);
        ASSERT_EQ(c.line[static_cast<std::size_t>(second - 1)] == ' ', c.beforeNextRow == 1)
            << "where the first row breaks";
        const int end = second - c.beforeNextRow;
        const int endColumn =
            view.ViewLeft() +
            MeasureText(memo.Font(), c.line.substr(0, static_cast<std::size_t>(end))).cx;

        driver.TypeKey(VK_UP);
        driver.TypeKey(VK_END);
        EXPECT_EQ(memo.SelStart(), end);
        EXPECT_NEAR(view.CaretColumn(0), endColumn, 1) << "the caret at the first row's end";
        EXPECT_LT(view.CaretColumn(1), 0);
        driver.TypeKey(VK_HOME);
        EXPECT_EQ(memo.SelStart(), 0) << "Home from the row's end stays on the row";
        EXPECT_EQ(view.CaretColumn(0), view.ViewLeft());

        clock.Advance(1000);
        driver.Click(At(memo, {view.ViewRight() - 1, 3 + view.LineHeight() / 2}));
        EXPECT_EQ(memo.SelStart(), end) << "a click past the row's end";
        EXPECT_NEAR(view.CaretColumn(0), endColumn, 1);
        EXPECT_LT(view.CaretColumn(1), 0);
        driver.TypeKey(VK_DOWN);
        EXPECT_LT(view.CaretColumn(0), 0);
        EXPECT_GE(view.CaretColumn(1), 0) << "Down from the row's end to the next row";
        EXPECT_LT(view.CaretColumn(2), 0);
        driver.TypeKey(VK_UP);
        EXPECT_GE(view.CaretColumn(0), 0) << "and Up back";

        driver.TypeKey(VK_END);
        driver.TypeKey('X', "x");
        EXPECT_EQ(memo.Lines()[0], c.line.substr(0, static_cast<std::size_t>(end)) + "x" +
                                       c.line.substr(static_cast<std::size_t>(end)));
        Owner().FreeComponent(memo);
        Owner().FreeComponent(form);
    }
}

// Blanks typed at the end of a full row hang past its edge; the caret stays in view at the row's
// end, and the next word starts the next row with the caret after it.
TEST_F(ControlsTest, MemoThatWrapsShowsTheCaretAfterBlanksTypedAtTheEndOfAFullRow) {
    TMemo& memo = ShownMemo(ssVertical);
    const MemoView view(memo);
    Click(memo);
    ASSERT_TRUE(memo.Focused());
    // No tall letters: a column dark from top to bottom of a line is the caret.
    std::string word = "o";
    while (MeasureText(memo.Font(), word + "oo").cx < view.ViewRight() - view.ViewLeft())
        word += 'o';
    for (std::size_t i = 0; i < word.size(); ++i)
        driver.TypeKey('O', "o");
    for (int i = 0; i < 8; ++i)
        driver.TypeKey(VK_SPACE, " ");
    ASSERT_EQ(memo.Lines()[0], word + std::string(8, ' '));
    ASSERT_EQ(memo.LineCount(), 1);
    EXPECT_GE(view.CaretColumn(0), view.ViewRight() - 3) << "the caret at the row's end";

    driver.TypeKey('O', "o");
    EXPECT_EQ(memo.Lines()[0], word + std::string(8, ' ') + "o");
    EXPECT_EQ(memo.LineCount(), 2);
    EXPECT_LT(view.CaretColumn(0), 0);
    const int next = view.CaretColumn(1);
    EXPECT_GT(next, view.ViewLeft());
    EXPECT_LE(next, view.ViewLeft() + MeasureText(memo.Font(), "o").cx + 1)
        << "the caret after the word on the next row";
}

// A line of words between tabs wraps as it is drawn, with the tabs out to their stops: every
// word shows whole on some row.
TEST_F(ControlsTest, MemoThatWrapsShowsEveryWordOfALineWithTabs) {
    TForm& form = ShownForm();
    TMemo& memo = Place<TMemo>(form, {10, 10, 210, 110});
    ASSERT_TRUE(memo.WordWrap);
    constexpr int count = 10;
    std::string line = "oo";
    for (int i = 1; i < count; ++i)
        line += "\too";
    memo.Lines().Add(line);
    const MemoView view(memo);
    ASSERT_FALSE(memo.Focused()) << "no caret among the words";
    ASSERT_GT(memo.LineCount(), 1);
    ASSERT_LE(memo.LineCount(), memo.VisibleLineCount());
    // A word is a run of inked columns: its letters lie closer together than the tabs between
    // words.
    std::vector<int> widths;
    for (int row = 0; row < memo.LineCount(); ++row) {
        const std::vector<int> ink = view.RowInk(row);
        // The first and last inked columns of the word being read.
        std::optional<std::pair<int, int>> word;
        for (int x = 0; x < static_cast<int>(ink.size()); ++x) {
            if (ink[static_cast<std::size_t>(x)] == 0) continue;
            if (word && x - word->second > 4) {
                widths.push_back(word->second - word->first + 1);
                word.reset();
            }
            if (!word) word.emplace(x, x);
            word->second = x;
        }
        if (word) widths.push_back(word->second - word->first + 1);
    }
    ASSERT_EQ(static_cast<int>(widths.size()), count);
    for (const int width : widths)
        EXPECT_EQ(width, widths.front()) << "a word cut off at the edge";
}

// The change handler finds the caret where the edit left it: after what was typed, where
// Backspace or Delete took a character, at the start of the line Enter made.
TEST_F(ControlsTest, MemoTellsAChangeWithTheCaretWhereTheEditLeftIt) {
    TForm& form = ShownForm();
    TMemo& memo = Place<TMemo>(form, {10, 10, 210, 110});
    memo.Lines().Add("abc");
    memo.Lines().Add("de");
    Click(memo);
    ASSERT_TRUE(memo.Focused());
    memo.SetSelStart(1);
    std::string text;
    int caret = -1;
    memo.OnChange = [&](TObject*) {
        text = memo.Text();
        caret = memo.SelStart();
    };
    struct Case {
        WORD key;
        const char* typed;
        std::string text;
        int caret;
    };
    const Case cases[] = {
        {'X', "x", "axbc\r\nde", 2},
        {VK_BACK, "\b", "abc\r\nde", 1},
        {VK_RETURN, "\r", "a\r\nbc\r\nde", 3},
        {VK_DELETE, nullptr, "a\r\nc\r\nde", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.typed)
            driver.TypeKey(c.key, c.typed);
        else
            driver.TypeKey(c.key);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(caret, c.caret);
        EXPECT_EQ(memo.SelStart(), c.caret);
    }
}

// A held arrow of either bar comes up when let go: it is drawn as before the press, and the
// view stops moving.
TEST_F(ControlsTest, MemoScrollArrowHeldComesUpWhenLetGo) {
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        TForm& form = ShownForm();
        TMemo& memo = Place<TMemo>(form, {10, 10, 210, 110});
        memo.SetScrollBars(ssBoth);
        for (int i = 0; i < 40; ++i)
            memo.Lines().Add(std::string(100, 'o'));
        memo.SetSelStart(0);
        const MemoView view(memo);
        const int across = gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
        const int down = gdi::GetSystemMetrics(gdi::SM_CYHSCROLL);
        const int right = memo.ClientWidth() - 2, bottom = memo.ClientHeight() - 2;
        // The down arrow above the horizontal bar, the right arrow left of the vertical one.
        const TRect arrow =
            vertical ? TRect{right - across, bottom - down - across, right, bottom - down}
                     : TRect{right - across - down, bottom - down, right - across, bottom};
        const auto position = [&] { return vertical ? memo.TopLine() : memo.LeftOffset(); };
        const std::vector<gdi::COLORREF> up = view.Pixels(arrow);
        const TPoint p = At(memo, {(arrow.Left + arrow.Right) / 2, (arrow.Top + arrow.Bottom) / 2});
        driver.MoveTo(p);
        driver.Press(p);
        Pump();
        core::RunFor(clock, FrameScrollFirstRepeat + FrameScrollRepeat);
        EXPECT_NE(view.Pixels(arrow), up) << "pushed in while held";
        const int held = position();
        EXPECT_GT(held, 0);
        driver.Release(p);
        Pump();
        EXPECT_EQ(view.Pixels(arrow), up) << "drawn as before the press";
        core::RunFor(clock, 5 * FrameScrollRepeat);
        EXPECT_EQ(position(), held) << "let go, it stops";
        Owner().FreeComponent(form);
    }
}

TEST_F(ControlsTest, DoubleClickRunsBeforeTheSecondPressMouseDown) {
    TForm& form = ShownForm();
    TPanel& panel = Place<TPanel>(form, {10, 10, 110, 60});
    std::vector<std::string> events;
    panel.OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int, int) {
        events.push_back((shift & ssDouble) ? "down double" : "down");
    };
    panel.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
        events.push_back("up");
    };
    panel.OnClick = [&](TObject*) { events.push_back("click"); };
    panel.OnDblClick = [&](TObject*) { events.push_back("dblclick"); };
    Click(panel);
    Click(panel);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "up", "dblclick", "down double",
                                                "click", "up"}));
}

TEST_F(ControlsTest, GraphicControlsGetTheirOwnMouseEventsAndCursor) {
    TForm& form = ShownForm();
    TLabel& label = Place<TLabel>(form, {20, 30, 80, 43});
    label.SetCaption("Hello");
    EXPECT_GT(label.Width(), 10);
    EXPECT_EQ(label.Height(), 13);
    TPoint seen{-1, -1};
    label.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { seen = {x, y}; };
    label.SetCursor(crHandPoint);
    driver.MoveTo(At(label, {2, 3}));
    driver.Press(At(label, {2, 3}));
    driver.Release(At(label, {2, 3}));
    EXPECT_EQ(seen, (TPoint{2, 3}));
    EXPECT_EQ(GetCursor(), ScreenCursor(crHandPoint));
}

// A window control that changes its cursor while the pointer rests on it (a part of it it now
// points at) shows the new one at once, and the arrow again for the default.
TEST_F(ControlsTest, ACursorSetUnderThePointerShowsAtOnce) {
    TForm& form = ShownForm();
    TPanel& panel = Place<TPanel>(form, {10, 10, 110, 60});
    driver.MoveTo(At(panel, {5, 5}));
    ASSERT_EQ(GetCursor(), LoadCursor(IDC_ARROW));
    panel.SetCursor(crIBeam);
    EXPECT_EQ(GetCursor(), ScreenCursor(crIBeam));
    panel.SetCursor(crDefault);
    EXPECT_EQ(GetCursor(), LoadCursor(IDC_ARROW));
    // Not under the pointer: the cursor stays.
    driver.MoveTo(At(form, {200, 150}));
    panel.SetCursor(crIBeam);
    EXPECT_EQ(GetCursor(), LoadCursor(IDC_ARROW));
}

class MouseEnterLabel : public TLabel {
public:
    using TLabel::TLabel;
    std::vector<std::string> events;
    void Dispatch(TMessage& message) override {
        if (message.Msg == CM_MOUSEENTER) events.push_back("enter");
        if (message.Msg == CM_MOUSELEAVE) events.push_back("leave");
        TLabel::Dispatch(message);
    }
};

TEST_F(ControlsTest, MouseEnterAndLeaveReachGraphicControls) {
    TForm& form = ShownForm();
    MouseEnterLabel& label = Place<MouseEnterLabel>(form, {20, 30, 80, 43});
    label.SetCaption("Hover");
    driver.MoveTo(At(form, {5, 5}));
    driver.MoveTo(At(label, {2, 2}));
    driver.MoveTo(At(label, {3, 2}));
    driver.MoveTo(At(form, {5, 5}));
    EXPECT_EQ(label.events, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(ControlsTest, ApplicationHookSeesRightButtonMessagesWithTheirKeys) {
    TForm& form = ShownForm();
    TPanel& panel = Place<TPanel>(form, {10, 10, 110, 60});
    std::vector<std::pair<UINT, WPARAM>> seen;
    Application().OnMessage = [&](core::MSG& msg, bool& handled) {
        if (msg.message == WM_RBUTTONDOWN || msg.message == WM_RBUTTONUP) {
            seen.emplace_back(msg.message, msg.wParam);
            handled = msg.message == WM_RBUTTONDOWN;
        }
    };
    int downs = 0;
    panel.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    driver.HoldKey(win::VK_SHIFT);
    driver.Click(At(panel), Qt::RightButton);
    driver.ReleaseKey(win::VK_SHIFT);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, 0x204u);
    EXPECT_EQ(seen[0].second, MK_RBUTTON | MK_SHIFT);
    EXPECT_EQ(seen[1].first, 0x205u);
    EXPECT_EQ(seen[1].second & MK_SHIFT, MK_SHIFT);
    EXPECT_EQ(downs, 0) << "a handled message is not dispatched";
}

TEST_F(ControlsTest, DisabledParentKeepsInputFromItsChildren) {
    TForm& form = ShownForm();
    TPanel& panel = Place<TPanel>(form, {10, 10, 210, 110});
    TButton& button = Place<TButton>(panel, {10, 10, 85, 35});
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    panel.SetEnabled(false);
    EXPECT_TRUE(button.Enabled());
    EXPECT_FALSE(button.EnabledWithParents());
    Click(button);
    EXPECT_EQ(clicks, 0);
    panel.SetEnabled(true);
    Click(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AlignPlacesChildrenInTheClientArea) {
    TForm& form = ShownForm();
    TPanel& top = Place<TPanel>(form, {0, 0, 10, 30});
    top.SetAlign(alTop);
    TPanel& left = Place<TPanel>(form, {0, 0, 50, 10});
    left.SetAlign(alLeft);
    TPanel& rest = Place<TPanel>(form, {0, 0, 10, 10});
    rest.SetAlign(alClient);
    const TRect client = form.ClientRect();
    EXPECT_EQ(top.BoundsRect(), (TRect{0, 0, client.Right, 30}));
    EXPECT_EQ(left.BoundsRect(), (TRect{0, 30, 50, client.Bottom}));
    EXPECT_EQ(rest.BoundsRect(), (TRect{50, 30, client.Right, client.Bottom}));
    form.SetBounds(form.Left(), form.Top(), 500, 350);
    EXPECT_EQ(rest.BoundsRect(), (TRect{50, 30, form.ClientWidth(), form.ClientHeight()}));
}

TEST_F(ControlsTest, ListBoxSelectionByProgramAndByUser) {
    TForm& form = ShownForm();
    TListBox& list = Place<TListBox>(form, {10, 10, 130, 110});
    for (const char* s : {"a", "b", "c", "d"})
        list.Items().Add(s);
    int clicks = 0, dbl = 0;
    list.OnClick = [&](TObject*) { ++clicks; };
    list.OnDblClick = [&](TObject*) { ++dbl; };
    list.SetItemIndex(3);
    EXPECT_EQ(clicks, 0);
    driver.Click(At(list, {10, 2 + 13 + 5}));
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    driver.Click(At(list, {10, 2 + 13 + 5}));
    EXPECT_EQ(dbl, 1);
    driver.TypeKey(win::VK_DOWN);
    EXPECT_EQ(list.ItemIndex(), 2);
}

// A multi-select list as a user works it: a click selects one item alone, a click with Ctrl held
// toggles the item clicked and leaves the others as they are.
TEST_F(ControlsTest, ListBoxCtrlClickTogglesOneItemOfAMultiSelection) {
    TForm& form = ShownForm();
    TListBox& list = Place<TListBox>(form, {10, 10, 130, 110});
    list.MultiSelect = true;
    for (const char* s : {"a", "b", "c", "d"})
        list.Items().Add(s);
    auto selection = [&list] {
        std::string selected;
        for (int i = 0; i < list.Items().Count(); ++i)
            if (list.Selected(i)) selected += list.Items()[i];
        return selected;
    };
    struct Step {
        bool ctrl;
        int item;
        const char* selected;
    };
    const Step steps[] = {
        {false, 0, "a"},  {true, 2, "ac"}, {true, 3, "acd"}, {true, 0, "cd"},
        {true, 0, "acd"}, {false, 1, "b"}, {true, 1, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.ctrl ? "Ctrl+" : "") + "click on item " +
                     std::to_string(step.item));
        // A user's pace: two clicks on one item are two clicks, not a double click.
        clock.Advance(1000);
        const TPoint point = At(list, {10, 2 + 13 * step.item + 5});
        if (step.ctrl) driver.HoldKey(win::VK_CONTROL);
        driver.MoveTo(point);
        driver.Press(point);
        driver.Release(point);
        if (step.ctrl) driver.ReleaseKey(win::VK_CONTROL);
        EXPECT_EQ(selection(), step.selected);
        EXPECT_EQ(list.ItemIndex(), step.item);
    }
}

TEST_F(ControlsTest, ListBoxCtrlClickOnASingleSelectionSelectsTheItemAlone) {
    TForm& form = ShownForm();
    TListBox& list = Place<TListBox>(form, {10, 10, 130, 110});
    for (const char* s : {"a", "b", "c"})
        list.Items().Add(s);
    driver.Click(At(list, {10, 2 + 5}));
    driver.HoldKey(win::VK_CONTROL);
    driver.Click(At(list, {10, 2 + 26 + 5}));
    driver.ReleaseKey(win::VK_CONTROL);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_FALSE(list.Selected(0));
    EXPECT_TRUE(list.Selected(2));
}

TEST_F(ControlsTest, BitBtnKindsAndGlyph) {
    TForm& form = ShownForm();
    TBitBtn& cancel = Place<TBitBtn>(form, {10, 10, 85, 35});
    cancel.SetKind(bkCancel);
    EXPECT_EQ(cancel.Caption(), "Cancel");
    EXPECT_EQ(cancel.ModalResult, mrCancel);
    EXPECT_TRUE(cancel.Cancel);
    TBitBtn& ok = Place<TBitBtn>(form, {100, 10, 175, 35});
    ok.SetKind(bkOK);
    EXPECT_TRUE(ok.Default);
    ok.SetCaption("");
    ok.Glyph().SetSize(8, 8);
    ok.Glyph().Canvas().Brush().SetColor(gdi::clFuchsia);
    ok.Glyph().Canvas().FillRect({0, 0, 8, 8});
    ok.Glyph().Canvas().Brush().SetColor(gdi::clGreen);
    ok.Glyph().Canvas().FillRect({0, 0, 4, 4});
    Pump();
    gdi::HDC dc = GetDC(ok.Handle());
    // The glyph is centred: 8 pixels in a 75 x 25 button start at 33, 8.
    EXPECT_EQ(gdi::GetPixel(dc, 34, 9), gdi::ColorToRGB(gdi::clGreen));
    EXPECT_EQ(gdi::GetPixel(dc, 39, 14), gdi::GetSysColor(gdi::COLOR_BTNFACE))
        << "the transparent colour is left out";
    ReleaseDC(ok.Handle(), dc);
}

TEST_F(ControlsTest, ListBoxScrollsByItsBarAndTheWheel) {
    TForm& form = ShownForm();
    TListBox& list = Place<TListBox>(form, {10, 10, 130, 107});
    for (int i = 0; i < 20; ++i)
        list.Items().Add("Item " + std::to_string(i));
    const int right = list.Width() - 2 - 8;
    driver.Click(At(list, {right, list.Height() - 2 - 8}));
    EXPECT_EQ(list.TopIndex(), 1);
    driver.Click(At(list, {right, list.Height() - 2 - 20}));
    EXPECT_EQ(list.TopIndex(), 8);
    driver.Wheel(At(list), 120);
    EXPECT_EQ(list.TopIndex(), 5);
    list.SetTopIndex(100);
    EXPECT_EQ(list.TopIndex(), 20 - 7);
    EXPECT_EQ(list.ItemAtPos({10, 2 + 5}, true), 13);
}

// The wheel asks OnMouseWheel, then OnMouseWheelDown or OnMouseWheelUp by the turn's sign; what
// the control leaves unhandled goes on to its parent.
TEST_F(ControlsTest, MouseWheelReachesTheControlsEventsThenItsParent) {
    TForm& form = ShownForm();
    TPanel& outer = Place<TPanel>(form, {10, 10, 210, 210});
    TPanel& inner = Place<TPanel>(outer, {10, 10, 110, 110});
    std::vector<std::string> heard;
    bool takeWheel = false;
    inner.OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint pos, bool& handled) {
        heard.push_back("wheel " + std::to_string(delta));
        EXPECT_EQ(pos, At(inner)) << "the position is on the screen";
        handled = takeWheel;
    };
    inner.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool&) { heard.push_back("down"); };
    inner.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& handled) {
        heard.push_back("up");
        handled = true;
    };
    outer.OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool&) {
        heard.push_back("outer");
    };
    inner.SetFocus(); // the wheel turns the focused window's content
    driver.Wheel(At(inner), -120);
    driver.Wheel(At(inner), 120);
    takeWheel = true;
    driver.Wheel(At(inner), -120);
    EXPECT_EQ(heard, (std::vector<std::string>{"wheel -120", "down", "outer", "wheel 120", "up",
                                               "wheel -120"}));
}

// A sorted list places a line with its object; sorting later moves the objects along.
TEST(Strings, ObjectsFollowTheirLinesIntoSortedPlaces) {
    TObject a, b, c;
    TStrings list;
    list.AddObject("c", &c);
    list.AddObject("A", &a);
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.SetSorted(true);
    EXPECT_EQ(list.AddObject("b", &b), 1);
    EXPECT_EQ(list.Text(), "A\r\nb\r\nc\r\n");
    EXPECT_EQ(list.Objects(0), &a);
    EXPECT_EQ(list.Objects(1), &b);
    EXPECT_EQ(list.Objects(2), &c);
    list.SetObjects(2, nullptr);
    EXPECT_EQ(list.IndexOfObject(&c), -1);
    EXPECT_EQ(changes, 3);
}

// The list box is a window of the platform's LISTBOX class: what the control says is what the
// window holds, and the window's notifications come back to the control through its parent.
TEST_F(ControlsTest, ListBoxIsALISTBOXWindowThatReportsUserChangesAsClicks) {
    TForm& form = ShownForm();
    TListBox& list = Place<TListBox>(form, {10, 10, 130, 110});
    for (const char* s : {"d", "a", "c"})
        list.Items().Add(s);
    list.SetSorted(true);
    list.Items().Insert(0, "b"); // sorted on insertion as well
    int clicks = 0;
    list.OnClick = [&](TObject*) { ++clicks; };
    list.SetItemIndex(2);
    EXPECT_EQ(core::SendMessage(list.Handle(), LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(core::SendMessage(list.Handle(), LB_GETCURSEL, 0, 0), 2);
    char text[8] = {};
    core::SendMessage(list.Handle(), LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "c");
    EXPECT_EQ(clicks, 0) << "a change by program is no click";
    driver.Click(At(list, {10, 5}));
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(clicks, 1);
    driver.TypeKey(win::VK_END);
    EXPECT_EQ(list.ItemIndex(), 3);
    EXPECT_EQ(clicks, 2);
    list.Items().Delete(3);
    EXPECT_EQ(list.ItemIndex(), -1) << "a selection past the end goes";
    EXPECT_EQ(core::SendMessage(list.Handle(), LB_GETCOUNT, 0, 0), 3);
}

// Rows of a variable owner-drawn list take the heights OnMeasureItem gives, and OnDrawItem draws
// each at its place; WM_MEASUREITEM and WM_DRAWITEM reach the control from its parent.
TEST_F(ControlsTest, ListBoxOwnerDrawnRowsOfVariableHeight) {
    TForm& form = ShownForm();
    TListBox& list = Place<TListBox>(form, {10, 10, 130, 110});
    list.Style = lbOwnerDrawVariable;
    list.OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 + 5 * index; };
    std::vector<std::pair<int, TRect>> drawn;
    list.OnDrawItem = [&](TWinControl*, int index, TRect rect, TOwnerDrawState) {
        drawn.emplace_back(index, rect);
    };
    for (const char* s : {"a", "b", "c"})
        list.Items().Add(s);
    struct Row {
        int top, bottom;
    } const rows[] = {{0, 10}, {10, 25}, {25, 45}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.ItemRect(i).Top, rows[i].top);
        EXPECT_EQ(list.ItemRect(i).Bottom, rows[i].bottom);
        EXPECT_EQ(list.ItemAtPos({5, rows[i].bottom - 1}, true), i);
    }
    EXPECT_EQ(list.ItemAtPos({5, 50}, true), -1);
    EXPECT_EQ(list.ItemAtPos({5, 50}, false), 3);
    drawn.clear();
    list.Repaint();
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].first, i);
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].second.Top, rows[i].top);
    }
}

// A list that stands on its own as a pop-up owned by another window, as a drop-down list does.
class PopupListBox : public TListBox {
public:
    explicit PopupListBox(HWND owner) : TListBox(nullptr), owner_(owner) { visible_ = false; }

protected:
    void CreateParams(TCreateParams& params) override {
        TListBox::CreateParams(params);
        params.style = (params.style & ~WS_CHILD) | WS_POPUP;
        params.parent = owner_;
    }

private:
    HWND owner_;
};

// Its owner hands it its measuring, drawing and selection notifications, as a parent hands a
// child's back.
TEST_F(ControlsTest, APopupListHearsItsNotificationsThroughItsOwner) {
    TForm& form = ShownForm();
    PopupListBox list(form.Handle());
    list.Style = lbOwnerDrawVariable;
    list.SetBounds(150, 150, 120, 80);
    list.OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 + 5 * index; };
    std::vector<int> drawn;
    list.OnDrawItem = [&](TWinControl*, int index, TRect, TOwnerDrawState) {
        drawn.push_back(index);
    };
    int clicks = 0;
    list.OnClick = [&](core::TObject*) { ++clicks; };
    for (const char* s : {"a", "b", "c"})
        list.Items().Add(s);
    ASSERT_EQ(GetWindow(list.Handle(), GW_OWNER), form.Handle());
    ShowWindow(list.Handle(), SW_SHOWNA);
    list.Repaint();
    EXPECT_EQ(list.ItemRect(1).Top, 10);
    EXPECT_EQ(list.ItemRect(1).Bottom, 25);
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
    core::SendMessage(list.Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(clicks, 1);
}

// Marks its top-left corner red at once when pressed, as a value box does under the mouse.
class DrawsOnPress : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        Mark(gdi::clWhite);
    }
    void MouseDown(TMouseButton, TShiftState, int, int) override {
        TDrawingNow drawing(*this);
        Mark(gdi::clRed);
    }

private:
    void Mark(TColor color) {
        TDrawingNow nested(*this); // inside Paint it keeps Paint's own context
        Canvas().Brush().SetColor(color);
        Canvas().FillRect({0, 0, 4, 4});
    }
};

TEST_F(ControlsTest, CustomControlDrawsAtOnceOutsidePaint) {
    TForm& form = ShownForm();
    auto& control = Place<DrawsOnPress>(form, {10, 10, 40, 40});
    Pump();
    const int paints = control.paints;
    auto pixel = [&] {
        gdi::HDC dc = GetDC(control.Handle());
        const auto color = gdi::GetPixel(dc, 1, 1);
        ReleaseDC(control.Handle(), dc);
        return color;
    };
    EXPECT_EQ(pixel(), gdi::ColorToRGB(gdi::clWhite));
    driver.Press(At(control));
    EXPECT_EQ(pixel(), gdi::ColorToRGB(gdi::clRed));
    EXPECT_EQ(control.paints, paints); // drawn without a repaint
    EXPECT_FALSE(control.Canvas().HandleAllocated());
    driver.Release(At(control));
}

// Counts the times it hears the mouse it held taken from it.
template <class Base> class TCaptureLossListener : public Base {
public:
    using Base::Base;
    int Lost = 0;

protected:
    void MouseCaptureLost() override {
        ++Lost;
        Base::MouseCaptureLost();
    }
};

// A pressed control hears once of the mouse taken from it before the button is let go (another
// window takes it, the control is disabled); its own release is no loss, a right release letting
// go in MouseUp the mouse the control took for it included. A control without a window hears it
// itself: the parent window that held the mouse for it hears nothing.
TEST_F(ControlsTest, APressedControlHearsOfTheMouseTakenFromItButNotOfItsOwnRelease) {
    enum class Then { Release, RightRelease, OtherWindow, Disabled };
    struct Case {
        const char* name;
        bool windowless;
        Then then;
        int lost;
    };
    const Case cases[] = {
        {"its release", false, Then::Release, 0},
        {"its release, no window", true, Then::Release, 0},
        {"its right release", false, Then::RightRelease, 0},
        {"another window takes it", false, Then::OtherWindow, 1},
        {"another window takes it, no window", true, Then::OtherWindow, 1},
        {"disabled", false, Then::Disabled, 1},
        {"disabled, no window", true, Then::Disabled, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm& form = ShownForm();
        auto& panel = Place<TCaptureLossListener<TPanel>>(form, {10, 10, 210, 110});
        TControl* control = nullptr;
        int* lost = nullptr;
        if (c.windowless) {
            auto& graphic = Place<TCaptureLossListener<TGraphicControl>>(panel, {10, 10, 60, 40});
            control = &graphic;
            lost = &graphic.Lost;
        } else {
            auto& inner = Place<TCaptureLossListener<TPanel>>(panel, {10, 10, 60, 40});
            // The mouse is the control's for the right button too, until its release.
            inner.OnMouseDown = [&inner](TObject*, TMouseButton button, TShiftState, int, int) {
                if (button == mbRight) SetCapture(inner.Handle());
            };
            inner.OnMouseUp = [&inner](TObject*, TMouseButton button, TShiftState, int, int) {
                if (button == mbRight && GetCapture() == inner.Handle()) ReleaseCapture();
            };
            control = &inner;
            lost = &inner.Lost;
        }
        const TPoint p = At(*control);
        const Qt::MouseButton button =
            c.then == Then::RightRelease ? Qt::RightButton : Qt::LeftButton;
        driver.MoveTo(p);
        driver.Press(p, button);
        ASSERT_NE(GetCapture(), NullHWnd);
        if (c.then == Then::OtherWindow) SetCapture(form.Handle());
        if (c.then == Then::Disabled) control->SetEnabled(false);
        EXPECT_EQ(*lost, c.lost);
        driver.Release(p, button);
        EXPECT_EQ(*lost, c.lost);
        EXPECT_EQ(panel.Lost, 0);
        ReleaseCapture();
        Owner().FreeComponent(form);
    }
}

// Counts the colour changes it hears.
template <class Base> class TColourListener : public Base {
public:
    using Base::Base;
    int Heard = 0;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == CM_SYSCOLORCHANGE) ++Heard;
        Base::WndProc(message);
    }
};

TEST_F(ControlsTest, AChangeOfTheSystemColoursReachesEveryControlOfAForm) {
    TForm& form = ShownForm();
    auto& panel = Place<TColourListener<TPanel>>(form, {0, 0, 200, 100});
    auto& inner = Place<TColourListener<TWinControl>>(panel, {10, 10, 50, 50});
    auto& graphic = panel.Owner()->Own<TColourListener<TGraphicControl>>();
    graphic.SetParent(&inner);
    graphic.SetBoundsRect({0, 0, 10, 10});

    const int face = gdi::COLOR_BTNFACE;
    const gdi::COLORREF was = gdi::GetSysColor(face);
    const gdi::COLORREF red = gdi::RGB(255, 0, 0);
    gdi::SetSysColors(1, &face, &red);
    gdi::SetSysColors(1, &face, &was);
    EXPECT_EQ(panel.Heard, 2);
    EXPECT_EQ(inner.Heard, 2);
    EXPECT_EQ(graphic.Heard, 2);
}

// A context-menu handler that frees its control without taking the menu leaves nothing to look
// for a menu on.
TEST_F(ControlsTest, AContextPopupHandlerThatFreesItsControlLeavesItUntouched) {
    TForm& form = ShownForm();
    TPanel& panel = Place<TPanel>(form, {10, 10, 110, 60});
    const TPoint p = At(panel);
    bool freed = false;
    panel.OnContextPopup = FreesOnce(panel, freed);
    driver.MoveTo(p);
    driver.Click(p, Qt::RightButton);
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

// A click focuses the control it lands on: the Enter handler of that control, or the Exit
// handler of the one the focus leaves, may free the control being clicked, which ends the click.
TEST_F(ControlsTest, AFocusHandlerThatFreesTheClickedControlLeavesItUntouched) {
    for (const bool byExit : {false, true}) {
        SCOPED_TRACE(byExit ? "exit" : "enter");
        TForm& form = ShownForm();
        TEdit& first = Place<TEdit>(form, {10, 10, 110, 31});
        TEdit& second = Place<TEdit>(form, {10, 50, 110, 71});
        first.SetFocus();
        ASSERT_TRUE(first.Focused());
        bool freed = false;
        int downs = 0;
        second.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
        auto free = FreesOnce(second, freed);
        (byExit ? first.OnExit : second.OnEnter) = free;
        const TPoint p = At(second);
        driver.MoveTo(p);
        driver.Click(p);
        EXPECT_TRUE(freed);
        EXPECT_EQ(downs, 0);
        EXPECT_EQ(GetCapture(), NullHWnd);
        first.OnExit = nullptr;
        Owner().FreeComponent(form);
    }
}

// A key the form previews may free the focused control: the key goes no further.
TEST_F(ControlsTest, AFormPreviewingAKeyThatFreesTheFocusedControlLeavesItUntouched) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        TForm& form = ShownForm();
        form.KeyPreview = true;
        TEdit& edit = Place<TEdit>(form, {10, 10, 110, 31});
        edit.SetFocus();
        ASSERT_TRUE(edit.Focused());
        bool freed = false;
        auto free = FreesOnce(edit, freed);
        if (which == 0) form.OnKeyDown = free;
        if (which == 1) form.OnKeyPress = free;
        if (which == 2) form.OnKeyUp = free;
        driver.TypeKey('A', "a");
        EXPECT_TRUE(freed);
        Owner().FreeComponent(form);
    }
}

// A speed button's own press or release handler may free it (a tool that closes its palette):
// the button is touched no more.
TEST_F(ControlsTest, ASpeedButtonFreedByItsMouseDownOrMouseUpHandlerIsLeftUntouched) {
    for (const bool onUp : {false, true}) {
        SCOPED_TRACE(onUp);
        TForm& form = ShownForm();
        TSpeedButton& button = form.Own<TSpeedButton>();
        button.SetParent(&form);
        button.SetBounds(10, 10, 25, 25);
        bool freed = false;
        auto free = [&](auto&&...) {
            if (freed) return;
            freed = true;
            form.FreeComponent(button);
        };
        if (onUp)
            button.OnMouseUp = free;
        else
            button.OnMouseDown = free;
        const TPoint p = At(button);
        driver.MoveTo(p);
        driver.Click(p);
        EXPECT_TRUE(freed);
        EXPECT_EQ(GetCapture(), NullHWnd);
        Owner().FreeComponent(form);
    }
}

// A page control whose change handler frees it (the window is rebuilt for the page picked)
// is touched no more after the click on its tab.
TEST_F(ControlsTest, APageControlFreedByItsChangeHandlerIsLeftUntouchedAfterTheClick) {
    TForm& form = ShownForm();
    TPageControl& pages = Place<TPageControl>(form, {10, 10, 210, 160});
    TTabSheet& a = form.Own<TTabSheet>();
    a.SetCaption("One");
    a.SetPageControl(&pages);
    TTabSheet& b = form.Own<TTabSheet>();
    b.SetCaption("Two");
    b.SetPageControl(&pages);
    Pump();
    bool freed = false;
    pages.OnChange = FreesOnce(pages, freed);
    const TRect tab = pages.TabRect(1);
    const TPoint p = At(pages, {tab.Left + 5, tab.Top + 5});
    driver.MoveTo(p);
    driver.Click(p);
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

// A header whose section-click handler frees it is touched no more after the release.
TEST_F(ControlsTest, AHeaderFreedByItsSectionClickHandlerIsLeftUntouched) {
    TForm& form = ShownForm();
    THeaderControl& header = Place<THeaderControl>(form, {0, 0, 300, 17});
    header.AddSection("Type", 32);
    header.AddSection("Name", 110);
    Pump();
    bool freed = false;
    header.OnSectionClick = FreesOnce(header, freed);
    const TPoint p = At(header, {80, 8});
    driver.MoveTo(p);
    driver.Click(p);
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

// A grid whose cell-selection handler frees it (the cell opens a window in its place) is
// touched no more after the press.
TEST_F(ControlsTest, AGridFreedByItsSelectCellHandlerIsLeftUntouched) {
    TForm& form = ShownForm();
    TStringGrid& grid = Place<TStringGrid>(form, {10, 10, 360, 260});
    Pump();
    const TRect cell = grid.CellRect(2, 2);
    ASSERT_FALSE(cell.Width() == 0);
    bool freed = false;
    grid.OnSelectCell = FreesOnce(grid, freed);
    const TPoint p = At(grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    driver.MoveTo(p);
    driver.Click(p);
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

// A control freed by its own mouse-move handler, or by its click while its hint shows, leaves
// the pointer's later moves and the hint's time-outs nothing of it to touch.
TEST_F(ControlsTest, AControlFreedUnderThePointerLeavesItsHintAndMovesNothingToTouch) {
    for (const bool byMove : {true, false}) {
        SCOPED_TRACE(byMove);
        TForm& form = ShownForm();
        TPanel& panel = Place<TPanel>(form, {10, 10, 110, 60});
        panel.Hint = "Panel|A panel that goes";
        panel.ShowHint = true;
        bool freed = false;
        auto free = FreesOnce(panel, freed);
        const TPoint p = At(panel);
        driver.MoveTo(At(form, {300, 200}));
        driver.MoveTo(p);
        clock.Advance(600);
        Pump();
        if (byMove) {
            panel.OnMouseMove = free;
            driver.MoveTo({p.X + 1, p.Y});
        } else {
            ASSERT_EQ(Application().HintText(), "Panel");
            panel.OnClick = free;
            driver.Click(p);
        }
        EXPECT_TRUE(freed);
        driver.MoveTo({p.X + 2, p.Y});
        clock.Advance(3000);
        Pump();
        driver.MoveTo(At(form, {300, 200}));
        clock.Advance(3000);
        Pump();
        EXPECT_EQ(Application().HintText(), "");
        Owner().FreeComponent(form);
    }
}

// An edit whose change handler frees it, as the user types or deletes: the typing
// ends there.
TEST_F(ControlsTest, AnEditFreedByItsChangeHandlerAsTheUserTypesIsLeftUntouched) {
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        TForm& form = ShownForm();
        TEdit& edit = Place<TEdit>(form, {10, 10, 110, 31});
        edit.SetText("abc");
        edit.SetFocus();
        ASSERT_TRUE(edit.Focused());
        bool freed = false;
        edit.OnChange = FreesOnce(edit, freed);
        if (how == 0) driver.TypeKey('X', "x");
        if (how == 1) driver.TypeKey(VK_BACK, "\b");
        if (how == 2) driver.TypeKey(VK_DELETE);
        Pump();
        EXPECT_TRUE(freed);
        driver.TypeKey('Y', "y");
        Pump();
        Owner().FreeComponent(form);
    }
}

// A combo box whose click handler frees it (the pick rebuilds the window) is touched no more
// after the user's choice by the arrow keys or from its list.
TEST_F(ControlsTest, AComboBoxFreedByItsClickHandlerIsLeftUntouchedAfterTheChoice) {
    for (const bool fromList : {false, true}) {
        SCOPED_TRACE(fromList);
        TForm& form = ShownForm();
        TComboBox& combo = Place<TComboBox>(form, {10, 10, 150, 31});
        combo.Style = csDropDownList;
        for (const char* s : {"One", "Two", "Three"})
            combo.Items().Add(s);
        combo.SetItemIndex(0);
        combo.SetFocus();
        bool freed = false;
        combo.OnClick = FreesOnce(combo, freed);
        if (fromList) {
            Click(combo);
            ASSERT_TRUE(combo.DroppedDown());
            const TPoint under = At(combo, {20, combo.Height() + 1 + 2 * 13 + 6});
            driver.MoveTo(under);
            driver.Click(under);
        } else {
            driver.TypeKey(win::VK_DOWN);
        }
        Pump();
        EXPECT_TRUE(freed);
        EXPECT_EQ(GetCapture(), NullHWnd);
        Owner().FreeComponent(form);
    }
}

// A combo box whose drop-down handler frees it opens no list of a box that is gone.
TEST_F(ControlsTest, AComboBoxFreedByItsDropDownHandlerOpensNoList) {
    TForm& form = ShownForm();
    TComboBox& combo = Place<TComboBox>(form, {10, 10, 150, 31});
    combo.Style = csDropDownList;
    for (const char* s : {"One", "Two", "Three"})
        combo.Items().Add(s);
    combo.SetFocus();
    bool freed = false;
    combo.OnDropDown = FreesOnce(combo, freed);
    driver.HoldKey(win::VK_MENU);
    driver.TypeKey(win::VK_DOWN);
    driver.ReleaseKey(win::VK_MENU);
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

// A check box or radio button whose click handler frees it is touched no more after the click.
TEST_F(ControlsTest, ACheckBoxOrRadioButtonFreedByItsClickHandlerIsLeftUntouched) {
    for (const bool radio : {false, true}) {
        SCOPED_TRACE(radio);
        TForm& form = ShownForm();
        TControl* box = nullptr;
        bool freed = false;
        auto free = FreesOnce(*box, freed);
        if (radio) {
            auto& r = Place<TRadioButton>(form, {10, 10, 120, 27});
            r.OnClick = free;
            box = &r;
        } else {
            auto& c = Place<TCheckBox>(form, {10, 10, 110, 27});
            c.OnClick = free;
            box = &c;
        }
        const TPoint p = At(*box);
        driver.MoveTo(p);
        driver.Click(p);
        Pump();
        EXPECT_TRUE(freed);
        EXPECT_EQ(GetCapture(), NullHWnd);
        Owner().FreeComponent(form);
    }
}

// A button whose click handler frees its form (a window's own Close button that frees it) is
// touched no more after the click, by the mouse or by the space bar.
TEST_F(ControlsTest, AButtonWhoseClickHandlerFreesItsFormIsLeftUntouched) {
    for (const bool bySpace : {false, true}) {
        SCOPED_TRACE(bySpace);
        TForm& form = ShownForm();
        TButton& button = form.Own<TButton>();
        button.SetParent(&form);
        button.SetBounds(10, 10, 75, 25);
        bool freed = false;
        button.OnClick = FreesOnce(form, freed);
        if (bySpace) {
            button.SetFocus();
            driver.TypeKey(VK_SPACE, " ");
        } else {
            const TPoint p = At(button);
            driver.MoveTo(p);
            driver.Click(p);
        }
        Pump();
        EXPECT_TRUE(freed);
        EXPECT_EQ(GetCapture(), NullHWnd);
    }
}

// An edit whose own press, release or click handler frees it (a field that opens a window in its
// place) is touched no more after the handler.
TEST_F(ControlsTest, AnEditFreedByItsOwnMouseHandlerIsLeftUntouched) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        TForm& form = ShownForm();
        TEdit& edit = Place<TEdit>(form, {10, 10, 110, 31});
        edit.SetText("abc");
        bool freed = false;
        auto free = FreesOnce(edit, freed);
        if (which == 0) edit.OnMouseDown = free;
        if (which == 1) edit.OnMouseUp = free;
        if (which == 2) edit.OnClick = free;
        const TPoint p = At(edit);
        driver.MoveTo(p);
        driver.Click(p);
        Pump();
        EXPECT_TRUE(freed);
        EXPECT_EQ(GetCapture(), NullHWnd);
        Owner().FreeComponent(form);
    }
}

// A button whose own key-down handler frees it at the space bar is touched no more.
TEST_F(ControlsTest, AButtonFreedByItsKeyDownHandlerIsLeftUntouched) {
    TForm& form = ShownForm();
    TButton& button = Place<TButton>(form, {10, 10, 85, 35});
    button.SetFocus();
    ASSERT_TRUE(button.Focused());
    bool freed = false;
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    button.OnKeyDown = FreesOnce(button, freed);
    driver.TypeKey(VK_SPACE, " ");
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_EQ(clicks, 0);
}

// A button, check box or radio button whose own key-up handler frees it at the space bar is
// touched no more: no click follows.
TEST_F(ControlsTest, AButtonLikeControlFreedByItsKeyUpHandlerIsLeftUntouched) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        TForm& form = ShownForm();
        TWinControl* control = nullptr;
        int clicks = 0;
        auto counting = [&](TObject*) { ++clicks; };
        if (kind == 0) {
            auto& b = Place<TButton>(form, {10, 10, 85, 35});
            b.OnClick = counting;
            control = &b;
        } else if (kind == 1) {
            auto& c = Place<TCheckBox>(form, {10, 10, 110, 27});
            c.OnClick = counting;
            control = &c;
        } else {
            auto& r = Place<TRadioButton>(form, {10, 10, 120, 27});
            r.OnClick = counting;
            control = &r;
        }
        control->SetFocus();
        ASSERT_TRUE(control->Focused());
        bool freed = false;
        control->OnKeyUp = FreesOnce(*control, freed);
        driver.TypeKey(VK_SPACE, " ");
        Pump();
        EXPECT_TRUE(freed);
        EXPECT_EQ(clicks, 0);
        Owner().FreeComponent(form);
    }
}

// A memo whose own key handler frees it, at an arrow key or a typed letter, is touched no more.
TEST_F(ControlsTest, AMemoFreedByItsKeyHandlerIsLeftUntouched) {
    for (const bool byChar : {false, true}) {
        SCOPED_TRACE(byChar);
        TForm& form = ShownForm();
        TMemo& memo = Place<TMemo>(form, {10, 10, 190, 100});
        memo.Lines().Add("first");
        memo.Lines().Add("second");
        memo.SetFocus();
        ASSERT_TRUE(memo.Focused());
        bool freed = false;
        auto free = FreesOnce(memo, freed);
        if (byChar) {
            memo.OnKeyPress = free;
            driver.TypeKey('X', "x");
        } else {
            memo.OnKeyDown = free;
            driver.TypeKey(VK_UP);
        }
        Pump();
        EXPECT_TRUE(freed);
        Owner().FreeComponent(form);
    }
}

// A grid whose own key-down handler frees it at an arrow key is touched no more.
TEST_F(ControlsTest, AGridFreedByItsKeyDownHandlerIsLeftUntouched) {
    TForm& form = ShownForm();
    TStringGrid& grid = Place<TStringGrid>(form, {10, 10, 360, 260});
    grid.SetFocus();
    ASSERT_TRUE(grid.Focused());
    bool freed = false;
    grid.OnKeyDown = FreesOnce(grid, freed);
    driver.TypeKey(VK_DOWN);
    Pump();
    EXPECT_TRUE(freed);
}

// A combo box whose own key-down handler frees it at an arrow key is touched no more.
TEST_F(ControlsTest, AComboBoxFreedByItsKeyDownHandlerIsLeftUntouched) {
    TForm& form = ShownForm();
    TComboBox& combo = Place<TComboBox>(form, {10, 10, 150, 31});
    combo.Style = csDropDownList;
    for (const char* s : {"One", "Two", "Three"})
        combo.Items().Add(s);
    combo.SetItemIndex(0);
    combo.SetFocus();
    bool freed = false;
    combo.OnKeyDown = FreesOnce(combo, freed);
    driver.TypeKey(VK_DOWN);
    Pump();
    EXPECT_TRUE(freed);
}

// A combo box whose drop-down handler frees it, as the user clicks it open, is touched no more.
TEST_F(ControlsTest, AComboBoxFreedByItsDropDownHandlerAsItIsClickedIsLeftUntouched) {
    TForm& form = ShownForm();
    TComboBox& combo = Place<TComboBox>(form, {10, 10, 150, 31});
    combo.Style = csDropDownList;
    for (const char* s : {"One", "Two", "Three"})
        combo.Items().Add(s);
    bool freed = false;
    combo.OnDropDown = FreesOnce(combo, freed);
    const TPoint p = At(combo);
    driver.MoveTo(p);
    driver.Click(p);
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

// A page control whose own key-down handler frees it at an arrow key is touched no more.
TEST_F(ControlsTest, APageControlFreedByItsKeyDownHandlerIsLeftUntouched) {
    TForm& form = ShownForm();
    TPageControl& pages = Place<TPageControl>(form, {10, 10, 210, 160});
    TTabSheet& a = form.Own<TTabSheet>();
    a.SetCaption("One");
    a.SetPageControl(&pages);
    TTabSheet& b = form.Own<TTabSheet>();
    b.SetCaption("Two");
    b.SetPageControl(&pages);
    Pump();
    pages.SetFocus();
    ASSERT_TRUE(pages.Focused());
    bool freed = false;
    int changes = 0;
    pages.OnChange = [&](TObject*) { ++changes; };
    pages.OnKeyDown = FreesOnce(pages, freed);
    driver.TypeKey(VK_RIGHT);
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_EQ(changes, 0);
}

// An edit whose own key-press handler frees it as a letter is typed is touched no more.
TEST_F(ControlsTest, AnEditFreedByItsKeyPressHandlerIsLeftUntouched) {
    TForm& form = ShownForm();
    TEdit& edit = Place<TEdit>(form, {10, 10, 110, 31});
    edit.SetFocus();
    ASSERT_TRUE(edit.Focused());
    bool freed = false;
    edit.OnKeyPress = FreesOnce(edit, freed);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_TRUE(freed);
}

// A masked edit whose own key handler frees it, at a typed digit or at Delete, is touched no
// more.
TEST_F(ControlsTest, AMaskedEditFreedByItsKeyHandlerIsLeftUntouched) {
    for (const bool byDelete : {false, true}) {
        SCOPED_TRACE(byDelete);
        TForm& form = ShownForm();
        TMaskEdit& mask = Place<TMaskEdit>(form, {10, 10, 110, 31});
        mask.SetEditMask("!99/99/00;1;_");
        mask.SetText("12/05/99");
        mask.SetFocus();
        ASSERT_TRUE(mask.Focused());
        bool freed = false;
        auto free = FreesOnce(mask, freed);
        if (byDelete) {
            mask.OnKeyDown = free;
            driver.TypeKey(VK_DELETE);
        } else {
            mask.OnKeyPress = free;
            driver.TypeKey('3', "3");
        }
        Pump();
        EXPECT_TRUE(freed);
        Owner().FreeComponent(form);
    }
}

// A spin edit whose change handler frees it, as leaving it puts its typed value right, is
// touched no more.
TEST_F(ControlsTest, ASpinEditFreedByItsChangeAsTheUserLeavesIsLeftUntouched) {
    TForm& form = ShownForm();
    TSpinEdit& spin = Place<TSpinEdit>(form, {10, 10, 110, 31});
    TEdit& other = Place<TEdit>(form, {10, 50, 110, 71});
    spin.SetFocus();
    ASSERT_TRUE(spin.Focused());
    driver.TypeKey(VK_HOME);
    driver.TypeKey('0', "0");
    ASSERT_EQ(spin.Text(), "00");
    bool freed = false;
    spin.OnChange = FreesOnce(spin, freed);
    const TPoint p = At(other);
    driver.MoveTo(p);
    driver.Click(p);
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_TRUE(other.Focused());
}

// A spin edit whose change handler frees it, as the user steps it by its up arrow, the Up key or
// the wheel, is touched no more.
TEST_F(ControlsTest, ASpinEditFreedByItsChangeAsTheUserStepsItIsLeftUntouched) {
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        TForm& form = ShownForm();
        TSpinEdit& spin = Place<TSpinEdit>(form, {10, 10, 110, 31});
        spin.SetFocus();
        ASSERT_TRUE(spin.Focused());
        bool freed = false;
        spin.OnChange = FreesOnce(spin, freed);
        if (how == 0) {
            const TPoint p = At(spin, {spin.ClientWidth() - 6, 4});
            driver.MoveTo(p);
            driver.Click(p);
        } else if (how == 1) {
            driver.TypeKey(VK_UP);
        } else {
            driver.MoveTo(At(spin));
            driver.Wheel(At(spin), 120);
        }
        Pump();
        EXPECT_TRUE(freed);
        EXPECT_EQ(GetCapture(), NullHWnd);
        Owner().FreeComponent(form);
    }
}

// A header whose resize or track handler frees it, as the user drags a divider, is touched no
// more.
TEST_F(ControlsTest, AHeaderFreedByItsDividerHandlersIsLeftUntouched) {
    for (const bool onTrack : {false, true}) {
        SCOPED_TRACE(onTrack);
        TForm& form = ShownForm();
        THeaderControl& header = Place<THeaderControl>(form, {0, 0, 300, 17});
        header.AddSection("Type", 32);
        header.AddSection("Name", 110);
        Pump();
        bool freed = false;
        auto free = FreesOnce(header, freed);
        if (onTrack)
            header.OnSectionTrack = free;
        else
            header.OnSectionResize = free;
        const TPoint from = At(header, {32, 8});
        driver.MoveTo(from);
        driver.Press(from);
        const TPoint to = At(header, {50, 8});
        driver.MoveTo(to);
        driver.Release(to);
        Pump();
        EXPECT_TRUE(freed);
        EXPECT_EQ(GetCapture(), NullHWnd);
        Owner().FreeComponent(form);
    }
}

// A speed button whose own mouse-move handler frees it is touched no more.
TEST_F(ControlsTest, ASpeedButtonFreedByItsMouseMoveHandlerIsLeftUntouched) {
    TForm& form = ShownForm();
    TSpeedButton& button = form.Own<TSpeedButton>();
    button.SetParent(&form);
    button.SetBounds(10, 10, 25, 25);
    bool freed = false;
    button.OnMouseMove = [&](TObject*, TShiftState, int, int) {
        if (freed) return;
        freed = true;
        form.FreeComponent(button);
    };
    driver.MoveTo(At(form, {300, 200}));
    driver.MoveTo(At(button));
    Pump();
    EXPECT_TRUE(freed);
}

// A close button whose click handler frees its form is touched no more after the click.
TEST_F(ControlsTest, ACloseButtonWhoseClickHandlerFreesItsFormIsLeftUntouched) {
    TForm& form = ShownForm();
    TBitBtn& button = form.Own<TBitBtn>();
    button.SetParent(&form);
    button.SetBounds(10, 10, 75, 25);
    button.SetKind(bkClose);
    bool freed = false;
    button.OnClick = FreesOnce(form, freed);
    const TPoint p = At(button);
    driver.MoveTo(p);
    driver.Click(p);
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

// A speed button that its own press disables or hides lets the mouse go at the release: the
// next click on the form reaches the control under it.
TEST_F(ControlsTest, ASpeedButtonDisabledOrHiddenByItsPressLetsTheMouseGo) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        TForm& form = ShownForm();
        TSpeedButton& button = form.Own<TSpeedButton>();
        button.SetParent(&form);
        button.SetBounds(10, 10, 25, 25);
        TPanel& panel = Place<TPanel>(form, {100, 100, 200, 160});
        int panelDowns = 0;
        panel.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++panelDowns; };
        button.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
            if (hide)
                button.SetVisible(false);
            else
                button.SetEnabled(false);
        };
        const TPoint p = At(button);
        driver.MoveTo(p);
        driver.Click(p);
        Pump();
        EXPECT_EQ(GetCapture(), NullHWnd);
        const TPoint q = At(panel);
        driver.MoveTo(q);
        driver.Click(q);
        Pump();
        EXPECT_EQ(panelDowns, 1);
        Owner().FreeComponent(form);
    }
}

// A button whose own press disables the panel it lies on lets the mouse go at the release.
TEST_F(ControlsTest, AButtonWhosePressDisablesItsParentLetsTheMouseGo) {
    TForm& form = ShownForm();
    TPanel& panel = Place<TPanel>(form, {10, 10, 200, 100});
    TButton& button = Place<TButton>(panel, {10, 10, 85, 35});
    TEdit& other = Place<TEdit>(form, {10, 150, 110, 171});
    button.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        panel.SetEnabled(false);
    };
    const TPoint p = At(button);
    driver.MoveTo(p);
    driver.Click(p);
    Pump();
    EXPECT_EQ(GetCapture(), NullHWnd);
    const TPoint q = At(other);
    driver.MoveTo(q);
    driver.Click(q);
    Pump();
    EXPECT_TRUE(other.Focused());
}

// A combo box whose click or change handler frees it, as the user picks an item from its open
// list with the mouse or with Enter, is touched no more and holds the mouse no more.
TEST_F(ControlsTest, AComboBoxFreedByItsHandlerAsTheUserPicksFromItsListIsLeftUntouched) {
    for (const bool byEnter : {false, true})
        for (const bool onChange : {false, true}) {
            SCOPED_TRACE(std::string(byEnter ? "Enter" : "mouse") + (onChange ? ", change" : ""));
            TForm& form = ShownForm();
            TComboBox& combo = Place<TComboBox>(form, {10, 10, 150, 31});
            combo.Style = csDropDownList;
            for (const char* s : {"One", "Two", "Three"})
                combo.Items().Add(s);
            combo.SetItemIndex(0);
            bool freed = false;
            auto free = [&](TObject*) {
                if (freed) return;
                freed = true;
                form.FreeComponent(combo);
            };
            if (onChange)
                combo.OnChange = free;
            else
                combo.OnClick = free;
            Click(combo);
            ASSERT_TRUE(combo.DroppedDown());
            if (byEnter) {
                driver.TypeKey(VK_DOWN);
                driver.TypeKey(VK_RETURN, "\r");
            } else {
                const TPoint row = At(combo, {20, combo.Height() + 1 + 2 * 13 + 6});
                driver.MoveTo(row);
                driver.Click(row);
            }
            Pump();
            EXPECT_TRUE(freed);
            EXPECT_EQ(GetCapture(), NullHWnd);
            Owner().FreeComponent(form);
        }
}

// A combo box the program disables or hides while its list is open closes the list and lets
// the mouse go: a click where the list was picks nothing.
TEST_F(ControlsTest, AComboBoxDisabledOrHiddenWithItsListOpenClosesTheList) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        TForm& form = ShownForm();
        TComboBox& combo = Place<TComboBox>(form, {10, 10, 150, 31});
        combo.Style = csDropDownList;
        for (const char* s : {"One", "Two", "Three"})
            combo.Items().Add(s);
        combo.SetItemIndex(0);
        int changes = 0;
        combo.OnChange = [&](TObject*) { ++changes; };
        Click(combo);
        ASSERT_TRUE(combo.DroppedDown());
        if (hide)
            combo.SetVisible(false);
        else
            combo.SetEnabled(false);
        Pump();
        EXPECT_FALSE(combo.DroppedDown());
        EXPECT_EQ(GetCapture(), NullHWnd);
        const TPoint under = At(combo, {20, combo.Height() + 1 + 2 * 13 + 6});
        driver.MoveTo(under);
        driver.Click(under);
        Pump();
        EXPECT_EQ(combo.ItemIndex(), 0);
        EXPECT_EQ(changes, 0);
        Owner().FreeComponent(form);
    }
}

// A button its own press disables, enabled again after the release, shows as a button never
// pressed: the press it lost is let go.
TEST_F(ControlsTest, AButtonDisabledByItsPressShowsUnpressedWhenEnabledAgain) {
    TForm& form = ShownForm();
    TButton& button = Place<TButton>(form, {10, 10, 85, 35});
    button.SetCaption("Go");
    TButton& twin = Place<TButton>(form, {10, 50, 85, 75});
    twin.SetCaption("Go");
    button.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        button.SetEnabled(false);
    };
    const TPoint p = At(button);
    driver.MoveTo(p);
    driver.Click(p);
    driver.MoveTo(At(form, {300, 200}));
    Pump();
    button.SetEnabled(true);
    Pump();
    gdi::HDC a = GetDC(button.Handle());
    gdi::HDC b = GetDC(twin.Handle());
    int differing = 0;
    for (int y = 0; y < button.Height(); ++y)
        for (int x = 0; x < button.Width(); ++x)
            if (gdi::GetPixel(a, x, y) != gdi::GetPixel(b, x, y)) ++differing;
    ReleaseDC(twin.Handle(), b);
    ReleaseDC(button.Handle(), a);
    EXPECT_EQ(differing, 0);
}

// A speed button whose own press hides the panel it lies on loses the mouse with the panel:
// shown again, the panel holds a button drawn as one never pressed.
TEST_F(ControlsTest, ASpeedButtonWhosePressHidesItsPanelShowsUnpressedWhenShownAgain) {
    TForm& form = ShownForm();
    const TwinSpeedButtons buttons = PanelWithTwinSpeedButtons(form);
    TPanel& panel = buttons.panel;
    TSpeedButton& button = buttons.button;
    TSpeedButton& twin = buttons.twin;
    button.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        panel.SetVisible(false);
    };
    const TPoint p = At(button);
    driver.MoveTo(p);
    driver.Press(p);
    Pump();
    EXPECT_EQ(GetCapture(), NullHWnd);
    driver.Release(p);
    driver.MoveTo(At(form, {300, 200}));
    Pump();
    panel.SetVisible(true);
    Pump();
    EXPECT_EQ(DifferingPixels(panel, button, twin), 0);
}

// A speed button whose own press hides the panel it lies on and shows it again at once has
// lost the mouse all the same: released away from it, it is drawn as one never pressed.
TEST_F(ControlsTest, ASpeedButtonWhosePressHidesAndShowsItsPanelShowsUnpressedAfterTheRelease) {
    TForm& form = ShownForm();
    const TwinSpeedButtons buttons = PanelWithTwinSpeedButtons(form);
    TPanel& panel = buttons.panel;
    TSpeedButton& button = buttons.button;
    TSpeedButton& twin = buttons.twin;
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    button.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        panel.SetVisible(false);
        panel.SetVisible(true);
    };
    const TPoint p = At(button);
    driver.MoveTo(p);
    driver.Press(p);
    Pump();
    EXPECT_EQ(GetCapture(), NullHWnd);
    const TPoint away = At(form, {300, 200});
    driver.MoveTo(away);
    driver.Release(away);
    Pump();
    EXPECT_EQ(DifferingPixels(panel, button, twin), 0);
    EXPECT_EQ(clicks, 0);
}

// A list box whose click handler frees it, as the user picks an item by the arrow keys, is
// touched no more.
TEST_F(ControlsTest, AListBoxFreedByItsClickHandlerAtAnArrowKeyIsLeftUntouched) {
    TForm& form = ShownForm();
    TListBox& list = Place<TListBox>(form, {10, 10, 150, 110});
    for (const char* s : {"One", "Two", "Three"})
        list.Items().Add(s);
    list.SetItemIndex(0);
    list.SetFocus();
    Pump();
    bool freed = false;
    list.OnClick = FreesOnce(list, freed);
    driver.TypeKey(VK_DOWN);
    Pump();
    EXPECT_TRUE(freed);
}

// A list box whose click handler frees it, as the user clicks an item, is touched no more.
TEST_F(ControlsTest, AListBoxFreedByItsClickHandlerAsAnItemIsClickedIsLeftUntouched) {
    TForm& form = ShownForm();
    TListBox& list = Place<TListBox>(form, {10, 10, 150, 110});
    for (const char* s : {"One", "Two", "Three"})
        list.Items().Add(s);
    list.SetItemIndex(0);
    Pump();
    bool freed = false;
    list.OnClick = FreesOnce(list, freed);
    const TRect item = list.ItemRect(1);
    const TPoint p = At(list, {item.Left + 10, (item.Top + item.Bottom) / 2});
    driver.MoveTo(p);
    driver.Click(p);
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

// A memo whose change handler frees it, as the user types into it, is touched no more.
TEST_F(ControlsTest, AMemoFreedByItsChangeHandlerAsTheUserTypesIsLeftUntouched) {
    TForm& form = ShownForm();
    TMemo& memo = Place<TMemo>(form, {10, 10, 190, 100});
    memo.Lines().Add("first");
    memo.SetFocus();
    ASSERT_TRUE(memo.Focused());
    bool freed = false;
    memo.OnChange = FreesOnce(memo, freed);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_TRUE(freed);
    driver.TypeKey('Y', "y");
    Pump();
}

// A page control whose changing handler frees it (the window is rebuilt as the user leaves the
// page) is touched no more after the click on its tab.
TEST_F(ControlsTest, APageControlFreedByItsChangingHandlerIsLeftUntouched) {
    TForm& form = ShownForm();
    TPageControl& pages = Place<TPageControl>(form, {10, 10, 210, 160});
    TTabSheet& a = form.Own<TTabSheet>();
    a.SetCaption("One");
    a.SetPageControl(&pages);
    TTabSheet& b = form.Own<TTabSheet>();
    b.SetCaption("Two");
    b.SetPageControl(&pages);
    Pump();
    bool freed = false;
    pages.OnChanging = FreesOnce(pages, freed);
    const TRect tab = pages.TabRect(1);
    const TPoint p = At(pages, {tab.Left + 5, tab.Top + 5});
    driver.MoveTo(p);
    driver.Click(p);
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

// A control whose own press or click handler frees the panel it lies on (but not the control)
// leaves the mouse free, and the control may be placed again and clicked.
TEST_F(ControlsTest, AControlWhoseHandlerFreesItsParentLeavesTheMouseFree) {
    for (const bool onPress : {false, true}) {
        SCOPED_TRACE(onPress);
        TForm& form = ShownForm();
        TPanel& panel = Place<TPanel>(form, {10, 10, 200, 100});
        TButton& button = Place<TButton>(panel, {10, 10, 85, 35});
        bool freed = false;
        auto free = FreesOnce(panel, freed);
        int clicks = 0;
        if (onPress) {
            button.OnMouseDown = free;
            button.OnClick = [&](TObject*) { ++clicks; };
        } else {
            button.OnClick = [&](TObject*) {
                ++clicks;
                free();
            };
        }
        const TPoint p = At(button);
        driver.MoveTo(p);
        driver.Click(p);
        Pump();
        EXPECT_TRUE(freed);
        EXPECT_EQ(GetCapture(), NullHWnd);
        EXPECT_EQ(button.Parent(), nullptr);
        button.SetParent(&form);
        button.SetBounds(10, 150, 75, 25);
        Pump();
        const int before = clicks;
        const TPoint q = At(button);
        driver.MoveTo(q);
        driver.Click(q);
        Pump();
        EXPECT_EQ(clicks, before + 1);
        Owner().FreeComponent(button);
        Owner().FreeComponent(form);
    }
}

// A grid whose top-left-changed handler frees it, as the current cell moved by Page Down
// scrolls it, is touched no more.
TEST_F(ControlsTest, AGridFreedByItsTopLeftChangedHandlerAsTheCellScrollsIsLeftUntouched) {
    TForm& form = ShownForm();
    TStringGrid& grid = Place<TStringGrid>(form, {10, 10, 360, 160});
    grid.SetRowCount(50);
    grid.SetFocus();
    ASSERT_TRUE(grid.Focused());
    Pump();
    bool freed = false;
    grid.OnTopLeftChanged = FreesOnce(grid, freed);
    driver.TypeKey(VK_NEXT);
    Pump();
    EXPECT_TRUE(freed);
}

// A tabbed notebook whose change handler frees it (the window is rebuilt for the page picked) is
// touched no more after the click on its tab.
TEST_F(ControlsTest, ATabbedNotebookFreedByItsChangeHandlerIsLeftUntouched) {
    TForm& form = ShownForm();
    TTabbedNotebook& book = Place<TTabbedNotebook>(form, {10, 10, 210, 160});
    book.AddPage("One");
    book.AddPage("Two");
    Pump();
    bool freed = false;
    book.OnChange = FreesOnce(book, freed);
    const TRect tab = book.TabRect(1);
    const TPoint p = At(book, {tab.Left + 5, tab.Top + 5});
    driver.MoveTo(p);
    driver.Click(p);
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

// A control whose context menu item frees the control itself, the form staying, is touched no
// more: a panel, an edit and a speed button, each picked by the right button.
TEST_F(ControlsTest, AControlFreedByItsContextMenusItemIsLeftUntouched) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        TForm& form = ShownForm();
        TPopupMenu& menu = form.Own<TPopupMenu>();
        TControl* control = nullptr;
        if (kind == 0)
            control = &Place<TPanel>(form, {10, 10, 110, 60});
        else if (kind == 1)
            control = &Place<TEdit>(form, {10, 10, 110, 31});
        else {
            TSpeedButton& button = form.Own<TSpeedButton>();
            button.SetParent(&form);
            button.SetBounds(10, 10, 25, 25);
            control = &button;
        }
        control->SetPopupMenu(&menu);
        TMenuItem& remove = menu.Items().Add("Remove");
        bool freed = false;
        remove.OnClick = [&](TObject*) {
            freed = true;
            form.FreeComponent(*control);
        };
        After(100, [&] {
            const TRect r = menu.ItemScreenRect(0);
            driver.Click(TPoint{r.Left + 5, r.Top + 5});
        });
        const TPoint p = At(*control);
        driver.MoveTo(p);
        driver.Click(p, Qt::RightButton);
        Pump();
        EXPECT_TRUE(freed);
        EXPECT_EQ(GetCapture(), NullHWnd);
        // The form goes on taking clicks where the control was.
        driver.Click(p);
        Pump();
        Owner().FreeComponent(form);
    }
}

// A list box whose click handler frees it, as the user drags the mouse down over its items, is
// touched no more and holds the mouse no more; single and extended selection alike.
TEST_F(ControlsTest, AListBoxFreedByItsClickHandlerAsTheMouseDragsOverItemsIsLeftUntouched) {
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        TForm& form = ShownForm();
        TListBox& list = Place<TListBox>(form, {10, 10, 150, 110});
        list.MultiSelect = multi;
        for (const char* s : {"One", "Two", "Three", "Four"})
            list.Items().Add(s);
        Pump();
        int clicks = 0;
        bool freed = false;
        list.OnClick = [&](TObject*) {
            if (freed || ++clicks < 2) return;
            freed = true;
            Owner().FreeComponent(list);
        };
        const TRect first = list.ItemRect(0);
        const TRect third = list.ItemRect(2);
        const TPoint from = At(list, {first.Left + 10, (first.Top + first.Bottom) / 2});
        const TPoint to = At(list, {third.Left + 10, (third.Top + third.Bottom) / 2});
        driver.MoveTo(from);
        driver.Drag(from, to);
        Pump();
        EXPECT_TRUE(freed);
        EXPECT_EQ(GetCapture(), NullHWnd);
        Owner().FreeComponent(form);
    }
}

// A list box whose double-click handler frees it is touched no more and holds the mouse no
// more: the next click on the form reaches the control under it.
TEST_F(ControlsTest, AListBoxFreedByItsDoubleClickHandlerIsLeftUntouched) {
    TForm& form = ShownForm();
    TListBox& list = Place<TListBox>(form, {10, 10, 150, 110});
    for (const char* s : {"One", "Two", "Three"})
        list.Items().Add(s);
    TEdit& other = Place<TEdit>(form, {10, 150, 110, 171});
    Pump();
    bool freed = false;
    list.OnDblClick = [&](TObject*) {
        if (freed) return;
        freed = true;
        Owner().FreeComponent(list);
    };
    const TRect item = list.ItemRect(1);
    const TPoint p = At(list, {item.Left + 10, (item.Top + item.Bottom) / 2});
    driver.MoveTo(p);
    driver.Click(p);
    driver.Click(p);
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
    const TPoint q = At(other);
    driver.MoveTo(q);
    driver.Click(q);
    Pump();
    EXPECT_TRUE(other.Focused());
}

// A control that shows its name as its caption (csSetCaption) keeps showing it when renamed, as
// long as the caption still is the old name and neither it nor its owning control is loading.
TEST_F(ControlsTest, ACaptionThatIsTheNameFollowsARename) {
    struct Case {
        const char* What;
        const char* Caption;
        bool SetCaptionStyle;
        bool Loading;
        bool OwnerLoading;
        const char* Expected;
    };
    const Case Cases[] = {
        {"the caption is the old name", "Button1", true, false, false, "Accept"},
        {"a caption of its own", "OK", true, false, false, "OK"},
        {"no set-caption style", "Button1", false, false, false, "Button1"},
        {"loading", "Button1", true, true, false, "Button1"},
        {"its owning control loading", "Button1", true, false, true, "Button1"},
    };
    TForm& form = ShownForm();
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.What);
        TPanel& holder = Place<TPanel>(form, {10, 10, 200, 100});
        TButton& button = holder.Own<TButton>();
        button.SetParent(&holder);
        button.Name = "Button1";
        button.SetCaption(c.Caption);
        if (!c.SetCaptionStyle) button.SetControlStyle(button.ControlStyle() & ~csSetCaption);
        if (c.Loading) button.BeginLoading();
        if (c.OwnerLoading) holder.BeginLoading();
        button.SetName("Accept");
        EXPECT_EQ(button.Name, "Accept");
        EXPECT_EQ(button.Caption(), c.Expected);
        if (c.OwnerLoading) holder.EndLoading();
        if (c.Loading) button.EndLoading();
        form.Owner()->FreeComponent(holder);
    }
}

} // namespace
} // namespace platform::forms::test
