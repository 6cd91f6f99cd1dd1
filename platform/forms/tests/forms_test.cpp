#include "platform/core/message_loop.h"
#include "platform/core/timer.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "platform/forms/shortcuts.h"
#include "platform/forms/std_ctrls.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/surface.h"
#include "platform/win/host_widget.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::forms::test {
namespace {

using namespace win;

// A control owned by form and shown on it, at SetBounds's left, top, width and height.
template <class T> T& PlaceOn(TForm& form, int left, int top, int width, int height) {
    T& control = form.Own<T>();
    control.SetParent(&form);
    control.SetBounds(left, top, width, height);
    return control;
}

// The window manager puts a top-level form into a state of its own accord (the task bar's
// button, the desktop's keys): the program hears it from the host window, not as a command.
void ChangeStateByDesktop(TCustomForm& form, Qt::WindowStates state) {
    HostWidgetOf(form.Handle())->setWindowState(state);
    testsupport::PumpUntilIdle();
}

class CloseProtocolTest : public FormsTest {};

struct CloseCase {
    const char* name;
    TFormStyle style;
    bool canClose;
    bool changeAction;
    TCloseAction action;
    TCloseAction expectedDefault;
    bool expectVisible;
    TWindowState expectState;
    bool expectFreed;
};

TEST_F(CloseProtocolTest, ActionsDecideWhatCloseDoes) {
    const CloseCase cases[] = {
        {"hide by default", fsNormal, true, false, caNone, caHide, false, wsNormal, false},
        {"none keeps it", fsNormal, true, true, caNone, caHide, true, wsNormal, false},
        {"free releases it", fsNormal, true, true, caFree, caHide, false, wsNormal, true},
        {"minimise", fsNormal, true, true, caMinimize, caHide, true, wsMinimized, false},
        {"close query refuses", fsNormal, false, false, caNone, caHide, true, wsNormal, false},
        {"MDI child minimises by default", fsMDIChild, true, false, caNone, caMinimize, true,
         wsMinimized, false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TForm& main = MakeForm<TForm>(fsMDIForm);
        Application().SetMainForm(&main);
        main.SetBounds(10, 10, 600, 400);
        main.Show();
        TForm& form = MakeForm<TForm>(c.style);
        Application().SetMainForm(nullptr);
        form.SetBounds(20, 20, 200, 150);
        form.Show();
        bool closeRan = false;
        bool destroyed = false;
        TCloseAction seen = caNone;
        form.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = c.canClose; };
        form.OnClose = [&](TObject*, TCloseAction& action) {
            closeRan = true;
            seen = action;
            if (c.changeAction) action = c.action;
        };
        form.OnDestroy = [&](TObject*) { destroyed = true; };
        // Owned by the fixture: the test must not touch form after a release is done.
        form.Close();
        EXPECT_EQ(closeRan, c.canClose);
        if (c.canClose) {
            EXPECT_EQ(seen, c.expectedDefault);
        }
        EXPECT_EQ(form.Visible(), c.expectVisible);
        EXPECT_EQ(form.WindowState(), c.expectState);
        EXPECT_FALSE(destroyed) << "a release frees later";
        Pump();
        EXPECT_EQ(destroyed, c.expectFreed);
        if (!destroyed) Owner().FreeComponent(form);
        Owner().FreeComponent(main);
    }
}

TEST_F(CloseProtocolTest, ClosingTheMainFormEndsTheProgram) {
    TForm& main = MakeForm();
    Application().SetMainForm(&main);
    main.Show();
    EXPECT_FALSE(Application().Terminated());
    main.Close();
    EXPECT_TRUE(Application().Terminated());
}

TEST_F(CloseProtocolTest, RunEndsWhenTheMainFormCloses) {
    TForm& main = MakeForm();
    Application().SetMainForm(&main);
    bool shown = false;
    main.OnShow = [&](TObject*) { shown = true; };
    After(50, [&] { main.Close(); });
    Application().Run();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Application().Terminated());
}

TEST_F(CloseProtocolTest, ReleasedFormPaintsNothingBeforeItIsFreed) {
    TForm& form = MakeForm();
    form.SetBounds(50, 50, 200, 100);
    int paints = 0;
    form.OnPaint = [&](TObject*) { ++paints; };
    form.Show();
    Pump();
    EXPECT_GT(paints, 0);
    paints = 0;
    form.Invalidate();
    form.Release();
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
    Pump();
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(Owner().ComponentCount(), 0);
}

// A form the program made and never showed, released: it goes with the next look into the
// queue, as a shown one does.
TEST_F(CloseProtocolTest, ANeverShownFormReleasedIsFreed) {
    TForm& form = MakeForm();
    form.SetBounds(50, 50, 200, 100);
    int destroyed = 0;
    form.OnDestroy = [&](TObject*) { ++destroyed; };
    const int count = Screen().FormCount();
    form.Release();
    Pump();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Owner().ComponentCount(), 0);
    EXPECT_EQ(Screen().FormCount(), count - 1);
}

// A form going is taken off the screen's list first; its window's last activation, as the
// window goes, neither puts it back on the list nor makes it the active form, which would leave
// the list holding a freed form.
TEST_F(CloseProtocolTest, AGoingFormActivatedAsItsWindowGoesStaysOffTheScreensList) {
    TForm& other = MakeForm();
    other.Show();
    TForm& going = MakeForm();
    going.Show();
    Pump();
    const int count = Screen().FormCount();
    going.BeforeDestruction();
    EXPECT_EQ(Screen().FormCount(), count - 1);
    Screen().SetActiveForm(&going);
    EXPECT_EQ(Screen().FormCount(), count - 1);
    EXPECT_NE(Screen().ActiveForm(), &going);
    for (int i = 0; i < Screen().FormCount(); ++i)
        EXPECT_NE(Screen().Forms(i), &going);
    (void)other;
}

class FormEventsTest : public FormsTest {};

TEST_F(FormEventsTest, CreateOnceShowOnEveryShowing) {
    int creates = 0, shows = 0, hides = 0;
    TForm& form = Owner().Own<TForm>();
    form.OnCreate = [&](TObject*) { ++creates; };
    form.OnShow = [&](TObject*) { ++shows; };
    form.OnHide = [&](TObject*) { ++hides; };
    form.SetBounds(10, 10, 200, 100);
    form.Show();
    form.Hide();
    form.Show();
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(hides, 1);
}

TEST_F(FormEventsTest, PositionScreenCenterPlacesTheFormOnFirstShowing) {
    TForm& form = MakeForm();
    form.Position = poScreenCenter;
    form.SetBounds(0, 0, 200, 100);
    form.Show();
    EXPECT_EQ(form.Left(), (1024 - 200) / 2);
    EXPECT_EQ(form.Top(), (768 - 100) / 2);
}

TEST_F(FormEventsTest, KeyPreviewGivesTheFormTheKeysFirst) {
    TForm& form = MakeForm();
    form.SetBounds(10, 10, 300, 200);
    TEdit& edit = PlaceOn<TEdit>(form, 10, 10, 100, 21);
    std::vector<std::string> keys;
    form.KeyPreview = true;
    form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        keys.push_back("form " + std::to_string(key));
        if (key == VK_DELETE) key = 0;
    };
    edit.OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        keys.push_back("edit " + std::to_string(key));
    };
    form.Show();
    edit.SetFocus();
    driver.TypeKey(win::VK_DELETE);
    driver.TypeKey(win::VK_HOME);
    EXPECT_EQ(keys, (std::vector<std::string>{"form 46", "form 36", "edit 36"}));
}

TEST_F(FormEventsTest, TabMovesTheFocusInTabOrder) {
    TForm& form = MakeForm();
    form.SetBounds(10, 10, 300, 200);
    TEdit& first = PlaceOn<TEdit>(form, 10, 10, 100, 21);
    first.TabOrder = 1;
    TEdit& second = PlaceOn<TEdit>(form, 10, 40, 100, 21);
    second.TabOrder = 0;
    std::vector<std::string> focus;
    first.OnEnter = [&](TObject*) { focus.push_back("enter first"); };
    first.OnExit = [&](TObject*) { focus.push_back("exit first"); };
    second.OnEnter = [&](TObject*) { focus.push_back("enter second"); };
    // Showing focuses the first control in tab order.
    form.Show();
    EXPECT_TRUE(second.Focused());
    first.SetFocus();
    driver.TypeKey(win::VK_TAB, "\t");
    EXPECT_TRUE(second.Focused());
    EXPECT_EQ(form.ActiveControl(), &second);
    EXPECT_EQ(focus, (std::vector<std::string>{"enter second", "enter first", "exit first",
                                               "enter second"}));
}

// A form minimised, as its caption button does it, with its field having the keys: what is typed
// then goes into no field of its (none is shown), or, with another form behind it, into that
// form's field; restored, the form's field has the keys again.
TEST_F(FormEventsTest, AMinimisedFormsFieldTakesNoKeysUntilTheFormIsRestored) {
    for (const bool otherBehind : {false, true}) {
        SCOPED_TRACE(otherBehind ? "another form behind" : "alone");
        TForm& other = MakeForm();
        other.SetBounds(400, 300, 300, 200);
        TEdit& otherField = PlaceOn<TEdit>(other, 10, 10, 100, 21);
        if (otherBehind) other.Show();
        TForm& form = MakeForm();
        form.SetBounds(10, 10, 300, 200);
        TEdit& field = PlaceOn<TEdit>(form, 10, 10, 100, 21);
        PlaceOn<TEdit>(form, 10, 40, 100, 21);
        form.Show();
        Pump();
        Click(field);
        Pump();
        ASSERT_TRUE(field.Focused());
        core::SendMessage(form.Handle(), win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
        Pump();
        ASSERT_EQ(form.WindowState(), wsMinimized);
        driver.TypeKey('X', "x");
        Pump();
        EXPECT_EQ(field.Text(), "");
        EXPECT_EQ(otherField.Text(), otherBehind ? "x" : "");
        core::SendMessage(form.Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
        Pump();
        ASSERT_EQ(form.WindowState(), wsNormal);
        driver.ActivateWindow(form.Handle());
        Pump();
        EXPECT_TRUE(field.Focused());
        driver.TypeKey('Y', "y");
        Pump();
        EXPECT_EQ(field.Text(), "y");
        form.Hide();
        other.Hide();
        Pump();
    }
}

// A form whose border changes stays as the user left it: shown and active with the keys in its
// field, hidden, minimised or maximised, where it was, and restored to its own place afterwards.
TEST_F(FormEventsTest, AFormWhoseBorderChangesKeepsItsStateAndPlace) {
    struct Case {
        const char* name;
        WPARAM command; // the caption's button the user pressed, or none (0) for a hidden form
        bool hidden;
    };
    const Case cases[] = {
        {"shown", 0, false},
        {"hidden", 0, true},
        {"minimised", win::SC_MINIMIZE, false},
        {"maximised", win::SC_MAXIMIZE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm& form = MakeForm();
        form.SetBounds(10, 10, 300, 200);
        TEdit& field = PlaceOn<TEdit>(form, 10, 10, 100, 21);
        form.Show();
        Pump();
        Click(field);
        Pump();
        ASSERT_TRUE(field.Focused());
        if (c.hidden) form.Hide();
        if (c.command != 0) core::SendMessage(form.Handle(), win::WM_SYSCOMMAND, c.command, 0);
        Pump();
        const TWindowState state = form.WindowState();
        // A minimised form is off the screen but for its icon.
        const bool shown = IsWindowVisible(form.Handle()) != 0;
        const bool iconic = IsIconic(form.Handle()) != 0;
        const bool zoomed = IsZoomed(form.Handle()) != 0;
        TRect before;
        GetWindowRect(form.Handle(), &before);
        form.SetBorderStyle(bsSingle);
        Pump();
        EXPECT_EQ(IsWindowVisible(form.Handle()) != 0, shown);
        EXPECT_EQ(form.Visible(), !c.hidden);
        EXPECT_EQ(form.WindowState(), state);
        EXPECT_EQ(IsIconic(form.Handle()) != 0, iconic);
        EXPECT_EQ(IsZoomed(form.Handle()) != 0, zoomed);
        TRect after;
        GetWindowRect(form.Handle(), &after);
        EXPECT_EQ(after, before);
        if (!c.hidden && c.command == 0) {
            EXPECT_EQ(GetActiveWindow(), form.Handle());
        }
        if (c.command != 0) {
            core::SendMessage(form.Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
            driver.ActivateWindow(form.Handle());
            Pump();
            EXPECT_EQ(form.BoundsRect(), (TRect{10, 10, 310, 210}));
        }
        if (!c.hidden) {
            driver.TypeKey('Y', "y");
            Pump();
            EXPECT_EQ(field.Text(), "y");
        }
        form.Hide();
        Pump();
    }
}

// A form whose border changes lays its aligned controls out anew in the client area the new
// border leaves, in any state: the panel that fills the client fills it still, edge to edge,
// once the form is shown and restored again.
TEST_F(FormEventsTest, AFormsAlignedPanelFillsTheClientAreaAfterEachBorderChange) {
    struct Case {
        const char* name;
        WPARAM command; // the caption's button the user pressed, or none (0)
        bool hidden;
    };
    const Case cases[] = {
        {"shown", 0, false},
        {"hidden", 0, true},
        {"minimised", win::SC_MINIMIZE, false},
        {"maximised", win::SC_MAXIMIZE, false},
    };
    const TBorderStyle borders[] = {bsNone, bsDialog, bsToolWindow, bsSingle, bsSizeable};
    for (const Case& c : cases) {
        for (const TBorderStyle border : borders) {
            SCOPED_TRACE(std::string(c.name) + ", border " + std::to_string(border));
            TForm& form = MakeForm();
            form.SetBounds(10, 10, 300, 200);
            if (border == bsSizeable) form.SetBorderStyle(bsNone);
            TPanel& panel = form.Own<TPanel>();
            panel.SetParent(&form);
            panel.SetAlign(alClient);
            form.Show();
            Pump();
            if (c.hidden) form.Hide();
            if (c.command != 0) core::SendMessage(form.Handle(), win::WM_SYSCOMMAND, c.command, 0);
            Pump();
            form.SetBorderStyle(border);
            Pump();
            if (c.hidden) form.Show();
            if (c.command != 0) {
                core::SendMessage(form.Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
                driver.ActivateWindow(form.Handle());
            }
            Pump();
            TRect client;
            GetClientRect(form.Handle(), &client);
            EXPECT_EQ(panel.BoundsRect(), client);
            TRect seen;
            GetWindowRect(panel.Handle(), &seen);
            TPoint origin{0, 0};
            ClientToScreen(form.Handle(), &origin);
            EXPECT_EQ(seen, (TRect{origin.X, origin.Y, origin.X + client.Right,
                                   origin.Y + client.Bottom}))
                << "the panel's window on the screen";
            form.Hide();
            Pump();
        }
    }
}

// The active form whose border changes to each other kind keeps the activation and the keys in
// its field: what the user types goes on landing there, and a click on its field still reaches
// it.
TEST_F(FormEventsTest, TheActiveFormKeepsItsKeysThroughEachBorderChange) {
    TForm& form = MakeForm();
    form.SetBounds(10, 10, 300, 200);
    TEdit& field = PlaceOn<TEdit>(form, 10, 10, 100, 21);
    TButton& button = PlaceOn<TButton>(form, 10, 60, 75, 25);
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    form.Show();
    Pump();
    Click(field);
    Pump();
    ASSERT_TRUE(field.Focused());
    std::string typed;
    int expectedClicks = 0;
    for (const TBorderStyle border : {bsNone, bsDialog, bsToolWindow, bsSizeToolWin, bsSingle,
                                      bsSizeable, bsNone, bsSizeable}) {
        SCOPED_TRACE("border " + std::to_string(border));
        form.SetBorderStyle(border);
        Pump();
        EXPECT_TRUE(IsWindowVisible(form.Handle()));
        EXPECT_EQ(GetActiveWindow(), form.Handle());
        EXPECT_TRUE(field.Focused());
        driver.TypeKey('Y', "y");
        Pump();
        typed += "y";
        EXPECT_EQ(field.Text(), typed);
        Click(button);
        Pump();
        EXPECT_EQ(clicks, ++expectedClicks);
        Click(field);
        Pump();
    }
    form.Hide();
    Pump();
}

// A form behind the active one whose caption's buttons change, or whose border changes to another
// kind of window (none, a dialog's, a tool window's), stays behind it, and the active form keeps
// the activation and the keys.
TEST_F(FormEventsTest, AFormBehindTheActiveOneStaysBehindItThroughEachKindOfBorder) {
    TForm& back = MakeForm();
    back.SetBounds(10, 10, 300, 200);
    back.Show();
    TForm& front = MakeForm();
    front.SetBounds(100, 100, 300, 200);
    TEdit& field = PlaceOn<TEdit>(front, 10, 10, 100, 21);
    front.Show();
    Pump();
    Click(field);
    Pump();
    ASSERT_TRUE(field.Focused());
    std::string typed;
    const int captionButtons = -1;
    for (const int border : {captionButtons, int{bsNone}, int{bsDialog}, int{bsToolWindow},
                             int{bsSizeToolWin}, int{bsSizeable}}) {
        SCOPED_TRACE(border == captionButtons ? std::string("caption buttons")
                                              : "border " + std::to_string(border));
        if (border == captionButtons)
            back.SetBorderIcons(biSystemMenu | biHelp);
        else
            back.SetBorderStyle(static_cast<TBorderStyle>(border));
        Pump();
        EXPECT_TRUE(IsWindowVisible(back.Handle()));
        EXPECT_EQ(GetActiveWindow(), front.Handle());
        const HWND under = WindowFromPoint({250, 180});
        EXPECT_EQ(under, front.Handle()) << (under == back.Handle() ? "the form behind is in front"
                                                                    : "another window is in front");
        driver.TypeKey('Y', "y");
        Pump();
        typed += "y";
        EXPECT_EQ(field.Text(), typed);
    }
    back.Hide();
    front.Hide();
    Pump();
}

// A form whose edits A and B stand on panels of their own, and an edit C straight on the form;
// every enter and exit is logged by name.
class FocusWalkTest : public FormsTest {
protected:
    FocusWalkTest() {
        form.SetBounds(10, 10, 400, 300);
        p1.SetBounds(10, 10, 180, 100);
        p2.SetBounds(200, 10, 180, 100);
        a.SetParent(&p1);
        a.SetBounds(10, 10, 100, 21);
        b.SetParent(&p2);
        b.SetBounds(10, 10, 100, 21);
        c.SetBounds(10, 150, 100, 21);
        p1.TabOrder = 0;
        p2.TabOrder = 1;
        c.TabOrder = 2;
        for (const auto& [control, label] : {std::pair<TWinControl*, std::string>{&p1, "P1"},
                                             {&p2, "P2"},
                                             {&a, "A"},
                                             {&b, "B"},
                                             {&c, "C"}}) {
            // Some compilers cannot capture a structured binding in a lambda.
            const std::string name = label;
            control->OnEnter = [this, name](TObject*) { log.push_back("enter " + name); };
            control->OnExit = [this, name](TObject*) { log.push_back("exit " + name); };
        }
        form.Show();
    }
    // The events since the last call.
    std::vector<std::string> Taken() { return std::exchange(log, {}); }

    TForm& form = MakeForm();
    TPanel& p1 = PlaceOn<TPanel>(form, 0, 0, 0, 0);
    TPanel& p2 = PlaceOn<TPanel>(form, 0, 0, 0, 0);
    TEdit& a = form.Own<TEdit>();
    TEdit& b = form.Own<TEdit>();
    TEdit& c = PlaceOn<TEdit>(form, 0, 0, 0, 0);
    std::vector<std::string> log;
};

TEST_F(FocusWalkTest, ShowingEntersTheFirstControlThroughItsParents) {
    EXPECT_TRUE(a.Focused());
    EXPECT_EQ(Taken(), (std::vector<std::string>{"enter P1", "enter A"}));
}

TEST_F(FocusWalkTest, TheFocusLeavesUpToTheCommonParentAndEntersDownFromIt) {
    Taken();
    driver.TypeKey(win::VK_TAB, "\t");
    EXPECT_TRUE(b.Focused());
    EXPECT_EQ(Taken(), (std::vector<std::string>{"exit A", "exit P1", "enter P2", "enter B"}));
    Click(c);
    EXPECT_TRUE(c.Focused());
    EXPECT_EQ(Taken(), (std::vector<std::string>{"exit B", "exit P2", "enter C"}));
    EXPECT_EQ(form.ActiveControl(), &c);
    Click(a);
    EXPECT_EQ(Taken(), (std::vector<std::string>{"exit C", "enter P1", "enter A"}));
}

TEST_F(FocusWalkTest, TheFocusMovingBetweenAParentAndItsChildNeitherLeavesNorEntersTheParent) {
    p1.TabStop = true;
    c.SetFocus();
    Taken();
    driver.TypeKey(win::VK_TAB, "\t");
    EXPECT_TRUE(p1.Focused());
    EXPECT_EQ(Taken(), (std::vector<std::string>{"exit C", "enter P1"}));
    driver.TypeKey(win::VK_TAB, "\t");
    EXPECT_TRUE(a.Focused());
    EXPECT_EQ(Taken(), (std::vector<std::string>{"enter A"}));
    driver.HoldKey(win::VK_SHIFT);
    driver.TypeKey(win::VK_TAB, "\t");
    driver.ReleaseKey(win::VK_SHIFT);
    EXPECT_TRUE(p1.Focused());
    EXPECT_EQ(Taken(), (std::vector<std::string>{"exit A"}));
}

TEST_F(FocusWalkTest, AnotherFormTakingTheFocusLeavesTheControlEntered) {
    TForm& other = MakeForm();
    other.SetBounds(450, 10, 200, 100);
    TEdit& elsewhere = PlaceOn<TEdit>(other, 10, 10, 100, 21);
    other.Show();
    elsewhere.SetFocus();
    EXPECT_TRUE(elsewhere.Focused());
    EXPECT_EQ(form.ActiveControl(), &a);
    Taken();
    Click(a);
    EXPECT_TRUE(a.Focused());
    EXPECT_EQ(Taken(), std::vector<std::string>{}) << "the form's focus never left A";
}

TEST_F(FocusWalkTest, AnExitHandlerThatMovesTheFocusEndsTheWalk) {
    a.OnExit = [this](TObject*) {
        log.push_back("exit A");
        c.SetFocus();
    };
    Taken();
    driver.TypeKey(win::VK_TAB, "\t");
    EXPECT_TRUE(c.Focused());
    EXPECT_EQ(Taken(), (std::vector<std::string>{"exit A", "exit P1", "enter C"}));
}

TEST_F(FocusWalkTest, AFocusedControlThatGoesIsForgottenAndHearsNothing) {
    form.FreeComponent(a);
    EXPECT_EQ(form.ActiveControl(), nullptr);
    Taken();
    Click(b);
    EXPECT_TRUE(b.Focused());
    EXPECT_EQ(Taken(), (std::vector<std::string>{"exit P1", "enter P2", "enter B"}));
    EXPECT_EQ(form.ActiveControl(), &b);
}

TEST_F(FormEventsTest, HintShowsAfterThePauseAndGoesAtAPress) {
    TForm& form = MakeForm();
    form.SetBounds(10, 10, 300, 200);
    TButton& button = PlaceOn<TButton>(form, 10, 10, 75, 25);
    button.Hint = "Send Selected|Sends the selected entries";
    button.ShowHint = true;
    form.Show();
    driver.MoveTo(At(form, {200, 150}));
    driver.MoveTo(At(button));
    EXPECT_EQ(Application().Hint, "Sends the selected entries");
    EXPECT_EQ(Application().HintText(), "");
    core::RunFor(clock, 499);
    EXPECT_EQ(Application().HintText(), "");
    core::RunFor(clock, 2);
    EXPECT_EQ(Application().HintText(), "Send Selected");
    driver.Press(At(button));
    EXPECT_EQ(Application().HintText(), "");
    driver.Release(At(button));
}

// A control's action has the last word on its hint, and puts its shortcut after it while the
// application asks for that; the hint box takes the application's colour and the screen's
// hint font.
TEST_F(FormEventsTest, AnActionShapesItsControlsHintInTheProgramsHintColours) {
    struct TRestore {
        bool shortCuts = Application().HintShortCuts;
        TColor back = Application().HintColor;
        TColor ink = Screen().HintFont().Color();
        ~TRestore() {
            Application().HintShortCuts = shortCuts;
            Application().HintColor = back;
            Screen().HintFont().SetColor(ink);
        }
    } restore;
    TForm& form = MakeForm();
    form.SetBounds(10, 10, 300, 200);
    auto& action = form.Own<TCustomAction>();
    action.SetHint("Send Selected|Sends the selected entries");
    action.SetShortCut(ShortCut('S', scCtrl));
    TButton& button = PlaceOn<TButton>(form, 10, 10, 75, 25);
    button.SetAction(&action);
    button.ShowHint = true;
    form.Show();
    bool refuse = false;
    action.OnHint = [&](std::string&, bool& canShow) { canShow = !refuse; };
    struct Case {
        bool shortCuts, refuse;
        const char* shown;
    };
    for (const Case c : {Case{false, false, "Send Selected"},
                         Case{true, false, "Send Selected (Ctrl+S)"}, Case{true, true, ""}}) {
        SCOPED_TRACE(c.shown);
        Application().HintShortCuts = c.shortCuts;
        refuse = c.refuse;
        driver.MoveTo(At(form, {200, 150}));
        driver.MoveTo(At(button));
        core::RunFor(clock, 501);
        EXPECT_EQ(Application().HintText(), c.shown);
    }
    Application().HintShortCuts = false;
    refuse = false;
    Application().HintColor = gdi::clYellow;
    Screen().HintFont().SetColor(gdi::clRed);
    driver.MoveTo(At(form, {200, 150}));
    driver.MoveTo(At(button));
    core::RunFor(clock, 501);
    ASSERT_EQ(Application().HintText(), "Send Selected");
    Pump();
    // The box lies below the pointer.
    TPoint p = At(button);
    const HWND box = WindowFromPoint({p.X + 4, p.Y + 24});
    ASSERT_NE(box, NullHWnd);
    const auto surface = win::WindowSurface(box);
    ASSERT_NE(surface, nullptr);
    TRect r;
    GetWindowRect(box, &r);
    int back = 0, ink = 0;
    for (int y = 1; y < r.Height() - 1; ++y)
        for (int x = 1; x < r.Width() - 1; ++x) {
            const gdi::COLORREF c = gdi::PixelToColor(surface->Pixel(x, y) & 0xFFFFFF);
            back += c == gdi::ColorToRGB(gdi::clYellow);
            ink += c == gdi::ColorToRGB(gdi::clRed);
        }
    EXPECT_GT(back, r.Width() * r.Height() / 2);
    EXPECT_GT(ink, 10);
}

// A control with two halves: the left one answers a hint of its own, the right one none.
class THalvesHintControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int asked = 0;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == CM_HINTSHOW) {
            ++asked;
            auto& info = *reinterpret_cast<THintInfo*>(message.LParam);
            const int half = Width() / 2;
            if (info.CursorPos.X < half) {
                info.HintStr = "Left half";
                info.CursorRect = {0, 0, half, Height()};
                message.Result = 0;
            } else {
                info.CursorRect = {half, 0, Width(), Height()};
                message.Result = 1;
            }
            return;
        }
        TCustomControl::WndProc(message);
    }
};

TEST_F(FormEventsTest, ControlAnswersTheHintTextAndAreaOfItsParts) {
    TForm& form = MakeForm();
    form.SetBounds(10, 10, 300, 200);
    auto& control = PlaceOn<THalvesHintControl>(form, 10, 10, 100, 30);
    // No hint of its own, and not showing hints: the control still answers one for a part.
    form.Show();
    driver.MoveTo(At(form, {200, 150}));
    driver.MoveTo(At(control, {80, 10}));
    core::RunFor(clock, 501);
    EXPECT_EQ(control.asked, 1);
    EXPECT_EQ(Application().HintText(), "");
    // Leaving the refused area asks again.
    driver.MoveTo(At(control, {20, 10}));
    core::RunFor(clock, 501);
    EXPECT_EQ(control.asked, 2);
    EXPECT_EQ(Application().HintText(), "Left half");
    // Inside the area the hint stays; out of it, it goes.
    driver.MoveTo(At(control, {30, 12}));
    EXPECT_EQ(Application().HintText(), "Left half");
    driver.MoveTo(At(control, {70, 12}));
    EXPECT_EQ(Application().HintText(), "");
}

// A form with state of its own that its OnDestroy handler still reads.
class TFormWithList : public TForm {
public:
    explicit TFormWithList(TComponent* owner) : TForm(owner) {
        entries.assign(100, 7);
        OnDestroy = [this](TObject*) { seenAtDestroy = static_cast<int>(entries.size()); };
    }
    std::vector<int> entries;
    int* report = nullptr;
    int seenAtDestroy = -1;
    ~TFormWithList() override {
        if (report) *report = seenAtDestroy;
    }
};

TEST_F(FormEventsTest, OnDestroyRunsWhileTheWholeFormExists) {
    int seen = -2;
    TFormWithList& released = MakeForm<TFormWithList>();
    released.report = &seen;
    released.Show();
    released.Release();
    Pump();
    EXPECT_EQ(seen, 100);
    seen = -2;
    TFormWithList& owned = MakeForm<TFormWithList>();
    owned.report = &seen;
    Owner().FreeComponent(owned);
    EXPECT_EQ(seen, 100);
}

TEST_F(FormEventsTest, AcceleratorsClickTheirButtons) {
    TForm& form = MakeForm();
    form.SetBounds(10, 10, 300, 200);
    TEdit& edit = PlaceOn<TEdit>(form, 10, 10, 100, 21);
    TButton& close = PlaceOn<TButton>(form, 10, 40, 75, 25);
    close.SetCaption("&Close");
    int clicks = 0;
    close.OnClick = [&](TObject*) { ++clicks; };
    form.Show();
    edit.SetFocus();
    driver.TypeKey('C', "c");
    EXPECT_EQ(edit.Text(), "c") << "the edit takes plain letters";
    EXPECT_EQ(clicks, 0);
    driver.HoldKey(win::VK_MENU);
    driver.TypeKey('C', "c");
    driver.ReleaseKey(win::VK_MENU);
    EXPECT_EQ(clicks, 1);
    close.SetFocus();
    driver.TypeKey('C', "c");
    EXPECT_EQ(clicks, 2);
}

class ModalTest : public FormsTest {
protected:
    ~ModalTest() override { Application().SetMainForm(nullptr); }

    struct MainForm {
        TForm& form;
        TEdit& field;
    };
    // The program's main form, shown, with a field that takes its keys.
    MainForm ShowMainFormWithField() {
        TForm& main = MakeForm();
        main.SetBounds(10, 10, 400, 300);
        TEdit& field = PlaceOn<TEdit>(main, 10, 10, 100, 21);
        main.SetActiveControl(&field);
        main.Show();
        Application().SetMainForm(&main);
        return {main, field};
    }
    // A second form of the program's beside the main one, shown, with a field that takes its
    // keys.
    MainForm ShowOtherFormWithField() {
        TForm& other = MakeForm();
        other.SetBounds(450, 10, 300, 200);
        TEdit& field = PlaceOn<TEdit>(other, 10, 10, 100, 21);
        other.SetActiveControl(&field);
        other.Show();
        Pump();
        return {other, field};
    }
    // A dialog the program brings up and the user closes with OK `at` ms on.
    void RunDialogClosedWithOkAt(int at) {
        TForm& dialog = MakeForm();
        TButton& ok = PlaceOk(dialog);
        ClickOkAt(dialog, ok, at);
        EXPECT_EQ(dialog.ShowModal(), mrOk);
        Pump();
    }
    // The dialog's OK button, which ends it with mrOk.
    TButton& PlaceOk(TForm& dialog) {
        dialog.SetBounds(100, 100, 300, 100);
        TButton& ok = PlaceOn<TButton>(dialog, 150, 10, 75, 25);
        ok.ModalResult = mrOk;
        return ok;
    }
    // The user clicks OK `at` ms on; a dialog the click missed is cancelled a moment later, so
    // that the test fails instead of hanging.
    void ClickOkAt(TForm& dialog, TButton& ok, int at) {
        After(at, [this, &ok] { Click(ok); });
        After(at + 100, [&dialog] {
            if (dialog.Visible()) dialog.SetModalResult(mrCancel);
        });
    }
    // The main form with its field, shown and made active by the user.
    MainForm ShowActiveMainFormWithField() {
        const MainForm main = ShowMainFormWithField();
        Pump();
        driver.ActivateWindow(main.form.Handle());
        Pump();
        return main;
    }
    void MinimiseByTheProgram(const MainForm& main) {
        core::SendMessage(main.form.Handle(), win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
        Pump();
    }
    // Restored from the desktop (the task bar) and active again.
    void RestoreByDesktop(const MainForm& main) {
        ChangeStateByDesktop(main.form, Qt::WindowNoState);
        driver.ActivateWindow(main.form.Handle());
        Pump();
    }
    // The main form goes off the screen and is the program's main form no more.
    void PutAwayMainForm(const MainForm& main) {
        main.form.Hide();
        Application().SetMainForm(nullptr);
        Pump();
    }
    // The main form is active and what the user types goes into its field.
    void ExpectTheKeysInTheMainForm(const MainForm& main) {
        EXPECT_EQ(GetActiveWindow(), main.form.Handle());
        const std::string before = main.field.Text();
        driver.TypeKey('K', "k");
        Pump();
        EXPECT_EQ(main.field.Text(), before + "k") << "the typing goes into the main form's field";
    }
    struct Palette {
        TForm& form;
        TButton& button;
    };
    // A palette beside the main form with a button, its handlers set by prepare, then shown and
    // active.
    Palette ShowPalette(const std::function<void(TForm&)>& prepare) {
        TForm& palette = MakeForm();
        palette.SetBounds(450, 10, 200, 150);
        TButton& button = PlaceOn<TButton>(palette, 10, 10, 80, 25);
        prepare(palette);
        palette.Show();
        Pump();
        driver.ActivateWindow(palette.Handle());
        Pump();
        EXPECT_EQ(GetActiveWindow(), palette.Handle());
        return {palette, button};
    }
    // A palette that releases itself when the user leaves it.
    Palette ShowSelfReleasingPalette(int& deactivated) {
        return ShowPalette([&deactivated](TForm& palette) {
            palette.OnDeactivate = [&palette, &deactivated](TObject*) {
                ++deactivated;
                palette.Release();
            };
        });
    }
    // A palette that frees itself when it is closed.
    Palette ShowPaletteFreedOnClose() {
        return ShowPalette([](TForm& palette) {
            palette.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        });
    }
    struct MDIFrame {
        TForm& frame;
        TForm& child;
    };
    // A shown MDI frame, the main form, with two children: the second, whose OnClose frees it,
    // gets its controls from prepare.
    MDIFrame ShowMDIFrameWithChildFreedOnClose(const std::function<void(TForm&)>& prepare) {
        TForm& frame = MakeForm<TForm>(fsMDIForm);
        Application().SetMainForm(&frame);
        frame.SetBounds(0, 0, 800, 600);
        frame.Show();
        Pump();
        TForm& other = Owner().Own<TForm>(fsMDIChild);
        other.SetBounds(300, 10, 200, 150);
        other.AfterConstruction();
        TForm& child = Owner().Own<TForm>(fsMDIChild);
        child.SetBounds(10, 10, 250, 150);
        child.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        prepare(child);
        child.AfterConstruction();
        Pump();
        return {frame, child};
    }
    void PutAwayMDIFrame(TForm& frame) {
        Application().SetMainForm(nullptr);
        frame.Hide();
        Pump();
    }
    // What the count of forms shows as a timer's tick closes the palette and brings up a
    // dialog, which its OK button ends.
    struct TickSeen {
        int formsBefore = 0;
        int ticks = 0;
        TModalResult result = mrNone;
        int formsInTheDialog = 0;
        int formsInTheTick = 0;
    };
    // The tick runs `first` (which stops or frees the timer) before it closes the palette.
    TickSeen TickClosingWithADialog(TForm& palette, core::TTimer& timer,
                                    const std::function<void()>& first) {
        TForm& dialog = MakeForm();
        TButton& ok = PlaceOk(dialog);
        TickSeen seen;
        seen.formsBefore = Screen().FormCount();
        timer.SetInterval(100);
        timer.SetOnTimer([&](TObject*) {
            ++seen.ticks;
            first();
            palette.Close();
            After(50, [&] {
                seen.formsInTheDialog = Screen().FormCount();
                Click(ok);
            });
            seen.result = dialog.ShowModal();
            seen.formsInTheTick = Screen().FormCount();
        });
        clock.Advance(150);
        Pump();
        EXPECT_EQ(seen.ticks, 1);
        EXPECT_EQ(seen.result, mrOk);
        return seen;
    }
};

// Alt+F4 in a dialog closes it as its close box does: the program hears mrCancel.
TEST_F(ModalTest, AltF4ClosesTheDialogWithCancel) {
    TForm& dialog = MakeForm();
    TButton& ok = PlaceOk(dialog);
    After(100, [this] {
        driver.HoldKey(VK_MENU);
        driver.TypeKey(VK_F4);
        driver.ReleaseKey(VK_MENU);
    });
    // Should the keys not close it, OK ends the loop later, so the test does not hang.
    After(1000, [&dialog] {
        if (dialog.Visible()) dialog.SetModalResult(mrOk);
    });
    (void)ok;
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    Pump();
}

TEST_F(ModalTest, ButtonSetsTheResultAfterItsClick) {
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 200);
    TButton& ok = PlaceOn<TButton>(dialog, 20, 20, 75, 25);
    ok.ModalResult = mrOk;
    std::vector<std::string> events;
    ok.OnClick = [&](TObject*) {
        events.push_back("click, result " + std::to_string(dialog.ModalResult()));
    };
    dialog.OnClose = [&](TObject*, TCloseAction& action) {
        events.push_back("close " + std::to_string(action));
    };
    After(100, [&] { Click(ok); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(events, (std::vector<std::string>{"click, result 0", "close 1"}));
    EXPECT_FALSE(dialog.Visible());
}

TEST_F(ModalTest, CloseInsideAModalFormOnlySetsTheResult) {
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 200);
    std::vector<std::string> events;
    dialog.OnClose = [&](TObject*, TCloseAction&) { events.push_back("OnClose"); };
    After(100, [&] {
        dialog.Close();
        events.push_back("after Close, result " + std::to_string(dialog.ModalResult()));
    });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(events, (std::vector<std::string>{"after Close, result 2", "OnClose"}));
}

TEST_F(ModalTest, CloseActionNoneKeepsTheDialogOpen) {
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 200);
    int closes = 0;
    dialog.OnClose = [&](TObject*, TCloseAction& action) {
        if (++closes == 1) action = caNone;
    };
    After(100, [&] { dialog.SetModalResult(mrOk); });
    After(200, [&] { dialog.SetModalResult(mrYes); });
    EXPECT_EQ(dialog.ShowModal(), mrYes);
    EXPECT_EQ(closes, 2);
}

// Other forms take no input while a dialog runs, also one whose caption's buttons change
// meanwhile (the dialog's handler changes them); the dialog stays the active window, and the
// forms take clicks again once it is closed.
TEST_F(ModalTest, OtherFormsTakeNoInputWhileADialogRuns) {
    for (const bool captionChanges : {false, true}) {
        SCOPED_TRACE(captionChanges ? "its caption changed meanwhile" : "as it was");
        TForm& main = MakeForm();
        main.SetBounds(10, 10, 400, 300);
        TButton& other = PlaceOn<TButton>(main, 10, 10, 75, 25);
        int otherClicks = 0;
        other.OnClick = [&](TObject*) { ++otherClicks; };
        main.Show();
        TForm& dialog = MakeForm();
        dialog.SetBounds(500, 100, 200, 100);
        bool enabledWhileUp = true;
        HWND activeWhileUp = NullHWnd;
        if (captionChanges) After(100, [&] { main.SetBorderIcons(biSystemMenu | biHelp); });
        After(200, [&] {
            enabledWhileUp = IsWindowEnabled(main.Handle()) != 0;
            activeWhileUp = GetActiveWindow();
            Click(other);
        });
        After(300, [&] { dialog.SetModalResult(mrCancel); });
        dialog.ShowModal();
        EXPECT_FALSE(enabledWhileUp);
        EXPECT_EQ(activeWhileUp, dialog.Handle());
        EXPECT_EQ(otherClicks, 0);
        EXPECT_TRUE(IsWindowEnabled(main.Handle()));
        Click(other);
        Pump();
        EXPECT_EQ(otherClicks, 1);
        main.Hide();
        Pump();
    }
}

// A dialog whose window a form of the program owns (made so by its caller, to stay above that
// form) takes the user's click on its button: the main form's own dialog and a second dialog
// that the first owns alike.
TEST_F(ModalTest, ADialogOwnedByAFormItDisablesTakesTheUsersClick) {
    TForm& main = MakeForm();
    main.SetBounds(10, 10, 400, 300);
    main.Show();
    TForm& first = MakeForm();
    first.SetBounds(450, 50, 300, 200);
    SetWindowLong(first.Handle(), GWL_HWNDPARENT, static_cast<std::intptr_t>(main.Handle()));
    TButton& firstsOk = PlaceOn<TButton>(first, 10, 100, 75, 25);
    firstsOk.ModalResult = mrOk;
    TButton& more = PlaceOn<TButton>(first, 100, 100, 75, 25);
    TForm& second = MakeForm();
    second.SetBounds(450, 400, 200, 100);
    TButton& secondsOk = PlaceOn<TButton>(second, 10, 10, 75, 25);
    secondsOk.ModalResult = mrOk;
    bool secondEnabled = false;
    TModalResult secondsResult = mrNone;
    more.OnClick = [&](TObject*) {
        SetWindowLong(second.Handle(), GWL_HWNDPARENT, static_cast<std::intptr_t>(first.Handle()));
        After(50, [&] {
            secondEnabled = IsWindowEnabled(second.Handle()) != 0;
            Click(secondsOk);
        });
        // Should the click not reach the button, the test still ends.
        After(100, [&] {
            if (second.Visible()) second.SetModalResult(mrCancel);
        });
        secondsResult = second.ShowModal();
    };
    bool firstEnabled = false;
    After(100, [&] {
        firstEnabled = IsWindowEnabled(first.Handle()) != 0;
        Click(more);
    });
    After(300, [&] { Click(firstsOk); });
    After(400, [&] {
        if (first.Visible()) first.SetModalResult(mrCancel);
    });
    EXPECT_EQ(first.ShowModal(), mrOk);
    EXPECT_TRUE(firstEnabled);
    EXPECT_TRUE(secondEnabled);
    EXPECT_EQ(secondsResult, mrOk);
}

// A form the program had shown and hidden before a dialog came up, shown from the dialog (as a
// second dialog, or on its own as a palette), takes the user's click while the dialog is up.
TEST_F(ModalTest, AFormShownBeforeAndAgainFromADialogTakesTheUsersClick) {
    for (const bool asDialog : {true, false}) {
        SCOPED_TRACE(asDialog ? "a second dialog" : "a palette");
        TForm& main = MakeForm();
        main.SetBounds(10, 10, 400, 300);
        main.Show();
        TForm& other = MakeForm();
        other.SetBounds(450, 400, 200, 100);
        TButton& inOther = PlaceOn<TButton>(other, 10, 10, 75, 25);
        int clicks = 0;
        inOther.OnClick = [&](TObject*) { ++clicks; };
        other.Show();
        Pump();
        other.Hide();
        Pump();
        TForm& dialog = MakeForm();
        dialog.SetBounds(450, 50, 300, 200);
        TButton& more = PlaceOn<TButton>(dialog, 10, 100, 75, 25);
        more.OnClick = [&](TObject*) {
            After(50, [&] { Click(inOther); });
            if (!asDialog) {
                other.Show();
                return;
            }
            After(100, [&] {
                if (other.Visible()) other.SetModalResult(mrCancel);
            });
            other.ShowModal();
        };
        After(100, [&] { Click(more); });
        After(300, [&] { dialog.SetModalResult(mrOk); });
        EXPECT_EQ(dialog.ShowModal(), mrOk);
        EXPECT_EQ(clicks, 1);
        other.Hide();
        main.Hide();
        Pump();
    }
}

// A dialog that shows a second dialog: while the second is up neither the main form nor the first
// dialog takes a click; once it is closed, the first dialog's list drops down and takes the
// user's choice while the main form still takes none; after both, the main form takes clicks.
TEST_F(ModalTest, AfterASecondDialogTheFirstDialogsListWorksAndTheMainFormWaits) {
    TForm& main = MakeForm();
    main.SetBounds(10, 10, 400, 300);
    TButton& other = PlaceOn<TButton>(main, 10, 10, 75, 25);
    int otherClicks = 0;
    other.OnClick = [&](TObject*) { ++otherClicks; };
    main.Show();
    TForm& first = MakeForm();
    first.SetBounds(450, 100, 300, 200);
    TComboBox& combo = PlaceOn<TComboBox>(first, 10, 10, 150, 21);
    combo.Style = csDropDownList;
    for (const char* s : {"One", "Two", "Three"})
        combo.Items().Add(s);
    TButton& more = PlaceOn<TButton>(first, 10, 100, 75, 25);
    int firstClicksWhileSecond = 0;
    TButton& inFirst = PlaceOn<TButton>(first, 100, 100, 75, 25);
    inFirst.OnClick = [&](TObject*) { ++firstClicksWhileSecond; };
    TForm& second = MakeForm();
    second.SetBounds(500, 400, 200, 100);
    more.OnClick = [&](TObject*) {
        After(50, [&] {
            Click(inFirst);
            Click(other);
        });
        After(100, [&] { second.SetModalResult(mrOk); });
        second.ShowModal();
    };
    After(100, [&] { Click(more); });
    After(400, [&] {
        Click(other);
        Click(combo);
        const TPoint third = At(combo, {20, combo.Height() + 1 + 2 * 13 + 6});
        driver.MoveTo(third);
        driver.Click(third);
    });
    After(500, [&] { first.SetModalResult(mrOk); });
    EXPECT_EQ(first.ShowModal(), mrOk);
    EXPECT_EQ(firstClicksWhileSecond, 0);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(combo.Text(), "Three");
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    Click(other);
    Pump();
    EXPECT_EQ(otherClicks, 1);
}

// A stay-on-top form (the intro) stands over the dialog that start-up shows: the dialog must take
// the click the user aims at it, and the form is on top again once the dialog is gone.
TEST_F(ModalTest, ADialogTakesClicksOverAStayOnTopForm) {
    TForm& intro = MakeForm<TForm>(fsStayOnTop);
    intro.SetBounds(50, 50, 500, 400);
    intro.Show();
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 200);
    TButton& ok = PlaceOn<TButton>(dialog, 20, 20, 75, 25);
    ok.ModalResult = mrOk;
    HWND underPointer = NullHWnd;
    After(100, [&] {
        underPointer = WindowFromPoint(At(ok));
        Click(ok);
    });
    // Were the click lost, the dialog would end here.
    After(200, [&] { dialog.SetModalResult(mrCancel); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(underPointer, ok.Handle());
    EXPECT_NE(GetWindowLong(intro.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    TForm& later = MakeForm();
    later.SetBounds(100, 100, 300, 200);
    later.Show();
    EXPECT_EQ(WindowFromPoint({120, 120}), intro.Handle());
}

// A box shown right after a file dialog of the desktop's, while none of the program's windows
// was active, hands the activation to the main form when it closes; else the user's next click
// on the main form would only activate it.
TEST_F(ModalTest, ADialogShownWhileNoFormWasActiveLeavesTheMainFormActive) {
    TForm& main = MakeForm();
    main.SetBounds(10, 10, 400, 300);
    main.Show();
    Application().SetMainForm(&main);
    struct Forget {
        ~Forget() { Application().SetMainForm(nullptr); }
    } forget;
    SetActiveWindow(NullHWnd);
    ASSERT_EQ(GetActiveWindow(), NullHWnd);
    TForm& box = MakeForm();
    box.SetBounds(100, 100, 200, 100);
    After(100, [&] { box.SetModalResult(mrOk); });
    box.ShowModal();
    EXPECT_EQ(GetActiveWindow(), main.Handle());
}

// The form the user worked in before a dialog came up goes while the dialog is up (the dialog's
// handler frees it, or hides it): once the dialog closes, the main form is active and the user's
// typing goes into its field, not to a window the user cannot see.
TEST_F(ModalTest, ADialogWhoseEarlierFormWentLeavesTheMainFormActiveWithTheKeys) {
    for (const bool freed : {true, false}) {
        SCOPED_TRACE(freed ? "the earlier form freed" : "the earlier form hidden");
        const MainForm main = ShowMainFormWithField();
        auto* palette = &MakeForm();
        palette->SetBounds(450, 10, 200, 150);
        PlaceOn<TEdit>(*palette, 10, 10, 100, 21);
        palette->Show();
        Pump();
        driver.ActivateWindow(palette->Handle());
        Pump();
        ASSERT_EQ(GetActiveWindow(), palette->Handle());
        TForm& dialog = MakeForm();
        dialog.SetBounds(100, 100, 200, 100);
        After(100, [&] {
            if (freed) {
                Owner().FreeComponent(*palette);
                palette = nullptr;
            } else {
                palette->Hide();
            }
            dialog.SetModalResult(mrOk);
        });
        dialog.ShowModal();
        Pump();
        ExpectTheKeysInTheMainForm(main);
        if (palette) palette->Hide();
        main.form.Hide();
        Pump();
    }
}

// A form that hears when it is enabled or disabled (a popup that closes itself, or another,
// when a dialog leaves it no input).
class TFormToldOfDisabling : public TForm {
public:
    using TForm::TForm;
    std::function<void()> OnDisabled;
    void Dispatch(TMessage& message) override {
        TForm::Dispatch(message);
        if (message.Msg == WM_ENABLE && message.WParam == 0 && OnDisabled) OnDisabled();
    }
};

// A dialog comes up and disables a form that then frees another form, or releases itself: the
// dialog still runs, the screen's list keeps only forms that are there, and once the dialog
// closes the main form is active with the keys.
TEST_F(ModalTest, AFormThatFreesAFormAsADialogDisablesItLeavesTheScreensListWhole) {
    struct Case {
        const char* name;
        bool releasesItself;
        bool toldInFront;
    };
    const Case cases[] = {
        {"frees another, told in front", false, true},
        {"frees another, told behind", false, false},
        {"releases itself, in front", true, true},
        {"releases itself, behind", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MainForm main = ShowMainFormWithField();
        TForm* other = nullptr;
        TFormToldOfDisabling* told = nullptr;
        auto makeOther = [&] {
            other = &MakeForm();
            other->SetBounds(450, 200, 150, 100);
            other->Show();
        };
        auto makeTold = [&] {
            told = &MakeForm<TFormToldOfDisabling>();
            told->SetBounds(450, 10, 150, 100);
            told->Show();
        };
        // The form shown last stands first on the screen's list.
        if (c.toldInFront) {
            makeOther();
            makeTold();
        } else {
            makeTold();
            makeOther();
        }
        Pump();
        driver.ActivateWindow(main.form.Handle());
        Pump();
        const int count = Screen().FormCount();
        std::vector<TCustomForm*> before;
        for (int i = 0; i < count; ++i)
            before.push_back(Screen().Forms(i));
        TCustomForm* const going = c.releasesItself ? static_cast<TCustomForm*>(told) : other;
        told->OnDisabled = [&] {
            if (c.releasesItself) {
                told->Release();
            } else if (other) {
                TForm* freed = other;
                other = nullptr;
                Owner().FreeComponent(*freed);
            }
        };
        TForm& dialog = MakeForm();
        dialog.SetBounds(100, 100, 200, 100);
        bool ran = false;
        After(100, [&] {
            ran = true;
            dialog.SetModalResult(mrOk);
        });
        EXPECT_EQ(dialog.ShowModal(), mrOk);
        Pump();
        EXPECT_TRUE(ran);
        EXPECT_EQ(Screen().FormCount(), count) << "one form went, the dialog came and stays";
        for (int i = 0; i < Screen().FormCount(); ++i) {
            TCustomForm* f = Screen().Forms(i);
            EXPECT_NE(f, going) << "the form that went is off the list";
            EXPECT_TRUE(f == &dialog || std::find(before.begin(), before.end(), f) != before.end())
                << "a form that is there";
        }
        ExpectTheKeysInTheMainForm(main);
        if (!c.releasesItself) told->Hide();
        if (other) other->Hide();
        main.form.Hide();
        Pump();
    }
}

// A palette releases itself from its own OnDeactivate (a tool window that goes when the user
// leaves it): left for the main form, the palette goes, the screen's list keeps only forms that
// are there, and the main form has the keys.
TEST_F(ModalTest, AFormReleasedFromItsOwnOnDeactivateLeavesTheMainFormWithTheKeys) {
    const MainForm main = ShowMainFormWithField();
    int deactivated = 0;
    const Palette palette = ShowSelfReleasingPalette(deactivated);
    const int count = Screen().FormCount();
    driver.ActivateWindow(main.form.Handle());
    Pump();
    EXPECT_EQ(deactivated, 1);
    EXPECT_EQ(Screen().FormCount(), count - 1);
    for (int i = 0; i < Screen().FormCount(); ++i)
        EXPECT_NE(Screen().Forms(i), &palette.form) << "the palette is off the list";
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// The palette that releases itself from its own OnDeactivate brings up a dialog from its button:
// the dialog's activation leaves the palette, which goes, yet not before its button's click,
// which waits for the dialog, is done; the dialog's result reaches the click, and the main form
// has the keys at the end.
TEST_F(ModalTest, AFormReleasedFromItsOwnOnDeactivateOutlivesTheClickThatBroughtUpADialog) {
    const MainForm main = ShowMainFormWithField();
    int deactivated = 0;
    TButton& button = ShowSelfReleasingPalette(deactivated).button;
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 200, 100);
    TModalResult result = mrNone;
    button.OnClick = [&](TObject*) {
        After(100, [&] { dialog.SetModalResult(mrOk); });
        result = dialog.ShowModal();
    };
    const int count = Screen().FormCount();
    Click(button);
    Pump();
    EXPECT_EQ(deactivated, 1);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Screen().FormCount(), count - 1);
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// The palette's button brings up a dialog whose own button closes the palette (its OnClose frees
// it): the palette goes, yet not before its button's click, which waits for the dialog, is done.
TEST_F(ModalTest, AFormClosedFromTheDialogItsButtonBroughtUpOutlivesThatClick) {
    const MainForm main = ShowMainFormWithField();
    const Palette shown = ShowPaletteFreedOnClose();
    TForm& palette = shown.form;
    TButton& button = shown.button;
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 100);
    TButton& hidePalette = PlaceOn<TButton>(dialog, 10, 10, 100, 25);
    hidePalette.OnClick = [&](TObject*) { palette.Close(); };
    TButton& ok = PlaceOn<TButton>(dialog, 150, 10, 75, 25);
    ok.ModalResult = mrOk;
    TModalResult result = mrNone;
    button.OnClick = [&](TObject*) {
        After(50, [&] { Click(hidePalette); });
        After(100, [&] { Click(ok); });
        result = dialog.ShowModal();
    };
    const int count = Screen().FormCount();
    Click(button);
    Pump();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Screen().FormCount(), count - 1);
    main.form.Hide();
    Pump();
}

// The palette's button closes the palette (its OnClose frees it) and asks for a file with the
// palette's own open dialog, which the user cancels: the palette goes, yet not before the dialog
// has returned and the button's click is done.
TEST_F(ModalTest, AFormClosedAsItsButtonAsksForAFileOutlivesTheFileDialog) {
    const MainForm main = ShowMainFormWithField();
    const Palette shown = ShowPaletteFreedOnClose();
    TForm& palette = shown.form;
    TButton& button = shown.button;
    TOpenDialog& open = palette.Own<TOpenDialog>();
    open.Title = "Load a bank";
    open.InitialDir = TempFolder().string();
    // The user cancels the file dialog once it is up.
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            cancel.stop();
            dialog->reject();
        }
    });
    int asked = 0;
    bool chosen = true;
    button.OnClick = [&](TObject*) {
        ++asked;
        palette.Close();
        cancel.start();
        chosen = open.Execute();
    };
    const int count = Screen().FormCount();
    Click(button);
    Pump();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(Screen().FormCount(), count - 1);
    main.form.Hide();
    Pump();
}

// The palette's button closes the palette (its OnClose frees it) and brings up a dialog, and the
// program ends while the dialog is up: the dialog gives up, the click is done with the palette
// still there, and the program's loop returns.
TEST_F(ModalTest, TheProgramEndingWhileAReleasedFormsDialogIsUpEndsItsLoop) {
    TForm& main = MakeForm();
    main.SetBounds(10, 10, 400, 300);
    Application().SetMainForm(&main);
    struct Forget {
        ~Forget() { Application().SetMainForm(nullptr); }
    } forget;
    TForm& palette = MakeForm();
    palette.SetBounds(450, 10, 200, 150);
    palette.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    TButton& button = PlaceOn<TButton>(palette, 10, 10, 80, 25);
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 100);
    TModalResult result = mrNone;
    int clicksDone = 0;
    button.OnClick = [&](TObject*) {
        palette.Close();
        After(50, [] { Application().Terminate(); });
        result = dialog.ShowModal();
        ++clicksDone;
    };
    After(50, [&] {
        palette.Show();
        Pump();
        Click(button);
    });
    Application().Run();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(clicksDone, 1);
    EXPECT_EQ(result, mrCancel) << "the dialog gave up";
    EXPECT_FALSE(dialog.Visible());
    Pump();
}

// A dialog whose button brings up a second dialog that frees itself when it closes (OnClose
// caFree), then a third: the second goes once its own loop has ended, while the third is up, the
// first dialog goes on and takes its OK, and the main form has the keys at the end.
TEST_F(ModalTest, ASecondDialogThatFreesItselfGoesOnceItsLoopHasEnded) {
    TForm& main = MakeForm();
    main.SetBounds(10, 10, 400, 300);
    TEdit& field = PlaceOn<TEdit>(main, 10, 10, 100, 21);
    main.SetActiveControl(&field);
    main.Show();
    Application().SetMainForm(&main);
    struct Forget {
        ~Forget() { Application().SetMainForm(nullptr); }
    } forget;
    Pump();
    driver.ActivateWindow(main.Handle());
    Pump();
    TForm& first = MakeForm();
    first.SetBounds(450, 100, 300, 200);
    TButton& more = PlaceOn<TButton>(first, 10, 100, 75, 25);
    TButton& ok = PlaceOn<TButton>(first, 100, 100, 75, 25);
    ok.ModalResult = mrOk;
    TForm& second = MakeForm();
    second.SetBounds(500, 400, 200, 100);
    second.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    TButton& secondOk = PlaceOn<TButton>(second, 10, 10, 75, 25);
    secondOk.ModalResult = mrOk;
    TForm& third = MakeForm();
    third.SetBounds(520, 420, 200, 100);
    const int count = Screen().FormCount();
    std::vector<TModalResult> results;
    int formsAfterSecond = 0;
    more.OnClick = [&](TObject*) {
        After(50, [&] { Click(secondOk); });
        results.push_back(second.ShowModal());
        After(50, [&] { third.SetModalResult(mrYes); });
        results.push_back(third.ShowModal());
        formsAfterSecond = Screen().FormCount();
    };
    After(100, [&] { Click(more); });
    After(400, [&] { Click(ok); });
    EXPECT_EQ(first.ShowModal(), mrOk);
    Pump();
    EXPECT_EQ(results, (std::vector<TModalResult>{mrOk, mrYes}));
    EXPECT_EQ(formsAfterSecond, count - 1)
        << "the second dialog went while the third was up: nothing of it ran any more";
    EXPECT_EQ(Screen().FormCount(), count - 1);
    EXPECT_EQ(GetActiveWindow(), main.Handle());
    driver.TypeKey('K', "k");
    Pump();
    EXPECT_EQ(field.Text(), "k");
}

// The palette's button closes the palette (its OnClose frees it) and brings up a dialog, while
// which the program shows the palette again: once the dialog is done the palette has either gone
// with its window, or is still there and on the screen, never a freed form's window left up nor
// a listed form that cannot be seen.
TEST_F(ModalTest, AReleasedFormShownAgainWhileItsDialogIsUpIsGoneOrShownAfter) {
    const MainForm main = ShowMainFormWithField();
    const Palette shown = ShowPaletteFreedOnClose();
    TForm& palette = shown.form;
    TButton& button = shown.button;
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 100);
    TModalResult result = mrNone;
    bool shownInside = false;
    button.OnClick = [&](TObject*) {
        palette.Close();
        After(50, [&] {
            palette.Show();
            shownInside = palette.Visible();
        });
        After(100, [&] { dialog.SetModalResult(mrOk); });
        result = dialog.ShowModal();
    };
    const HWND paletteWindow = palette.Handle();
    const int count = Screen().FormCount();
    Click(button);
    Pump();
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(shownInside);
    bool listed = false;
    for (int i = 0; i < Screen().FormCount(); ++i)
        listed = listed || Screen().Forms(i) == &palette;
    if (listed) {
        EXPECT_EQ(Screen().FormCount(), count);
        EXPECT_TRUE(palette.Visible());
        EXPECT_TRUE(IsWindowVisible(palette.Handle()));
    } else {
        EXPECT_EQ(Screen().FormCount(), count - 1);
        EXPECT_FALSE(core::IsWindow(paletteWindow) && IsWindowVisible(paletteWindow))
            << "the freed palette's window left on the screen";
    }
    main.form.Hide();
    Pump();
}

// The main form's button brings up a dialog whose own button shows a tool window; the user closes
// the tool window with its own button (its OnClose frees it) while the dialog stays up: once that
// click is done the tool window is gone, its OnDestroy run, though the dialog is still up.
TEST_F(ModalTest, AToolWindowClosedByItsOwnButtonWhileADialogIsUpGoesOnceItsClickIsDone) {
    TForm& main = MakeForm();
    main.SetBounds(10, 10, 400, 300);
    TButton& options = PlaceOn<TButton>(main, 10, 10, 80, 25);
    main.Show();
    Application().SetMainForm(&main);
    struct Forget {
        ~Forget() { Application().SetMainForm(nullptr); }
    } forget;
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 100);
    TButton& find = PlaceOn<TButton>(dialog, 10, 10, 80, 25);
    TForm& tool = MakeForm();
    tool.SetBounds(450, 300, 200, 100);
    tool.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    int destroyed = 0;
    tool.OnDestroy = [&](TObject*) { ++destroyed; };
    TButton& closeTool = PlaceOn<TButton>(tool, 10, 10, 80, 25);
    int closeClicks = 0;
    closeTool.OnClick = [&](TObject*) {
        ++closeClicks;
        tool.Close();
    };
    find.OnClick = [&](TObject*) { tool.Show(); };
    const int count = Screen().FormCount();
    bool listedWhileUp = true;
    int destroyedWhileUp = -1;
    TModalResult result = mrNone;
    options.OnClick = [&](TObject*) {
        After(50, [&] { Click(find); });
        After(100, [&] { Click(closeTool); });
        After(200, [&] {
            listedWhileUp = false;
            for (int i = 0; i < Screen().FormCount(); ++i)
                listedWhileUp = listedWhileUp || Screen().Forms(i) == &tool;
            destroyedWhileUp = destroyed;
        });
        After(300, [&] { dialog.SetModalResult(mrOk); });
        result = dialog.ShowModal();
    };
    Click(options);
    Pump();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(closeClicks, 1);
    EXPECT_FALSE(listedWhileUp) << "the closed tool window is still listed while the dialog is up";
    EXPECT_EQ(destroyedWhileUp, 1) << "its OnDestroy has not run while the dialog is up";
    EXPECT_EQ(Screen().FormCount(), count - 1);
    main.Hide();
    Pump();
}

// The palette's own timer, on its tick, closes the palette (its OnClose frees it) and brings up
// a dialog: the palette and its timer go, yet not before the tick's handler is done.
TEST_F(ModalTest, AFormClosedFromItsOwnTimersTickOutlivesTheDialogTheTickBroughtUp) {
    const MainForm main = ShowMainFormWithField();
    TForm& palette = ShowPaletteFreedOnClose().form;
    core::TTimer& timer = palette.Own<core::TTimer>();
    const TickSeen seen = TickClosingWithADialog(palette, timer, [&] { timer.SetEnabled(false); });
    EXPECT_EQ(seen.formsInTheTick, seen.formsBefore)
        << "the palette is still there while its timer's tick runs";
    EXPECT_EQ(Screen().FormCount(), seen.formsBefore - 1) << "and gone after";
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// A timer owned by a panel inside the palette, on its tick, closes the palette (its OnClose frees
// it) and brings up a dialog: the palette goes, yet not before the tick's handler is done.
TEST_F(ModalTest, AFormClosedFromTheTickOfATimerOnItsPanelOutlivesTheDialogTheTickBroughtUp) {
    const MainForm main = ShowMainFormWithField();
    TPanel* panel = nullptr;
    TForm& palette = ShowPalette([&](TForm& palette) {
                         palette.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
                         panel = &PlaceOn<TPanel>(palette, 0, 40, 190, 80);
                     }).form;
    core::TTimer& timer = panel->Own<core::TTimer>();
    const TickSeen seen = TickClosingWithADialog(palette, timer, [&] { timer.SetEnabled(false); });
    EXPECT_EQ(seen.formsInTheTick, seen.formsBefore)
        << "the palette is still there while its timer's tick runs";
    EXPECT_EQ(Screen().FormCount(), seen.formsBefore - 1) << "and gone after";
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// The palette's own timer, on its tick, frees itself, closes the palette (its OnClose frees it)
// and brings up a dialog: the tick's handler is still the palette's, and the palette goes only
// once it is done.
TEST_F(ModalTest, AFormClosedFromTheTickOfItsTimerFreedInThatTickOutlivesTheDialog) {
    const MainForm main = ShowMainFormWithField();
    TForm& palette = ShowPaletteFreedOnClose().form;
    core::TTimer& timer = palette.Own<core::TTimer>();
    const TickSeen seen =
        TickClosingWithADialog(palette, timer, [&] { palette.FreeComponent(timer); });
    EXPECT_EQ(seen.formsInTheDialog, seen.formsBefore)
        << "the palette is still there while the dialog runs";
    EXPECT_EQ(seen.formsInTheTick, seen.formsBefore) << "and while its timer's tick runs";
    EXPECT_EQ(Screen().FormCount(), seen.formsBefore - 1) << "and gone after";
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// A timer that is not the palette's, on its tick, closes the palette (its OnClose frees it) and
// brings up a dialog: nothing of the palette's runs below the dialog, so the palette goes while
// the dialog is up.
TEST_F(ModalTest, AFormClosedFromATimerNotItsOwnGoesWhileTheDialogTheTickBroughtUpRuns) {
    const MainForm main = ShowMainFormWithField();
    TForm& palette = ShowPaletteFreedOnClose().form;
    core::TTimer& timer = Owner().Own<core::TTimer>();
    const TickSeen seen = TickClosingWithADialog(palette, timer, [&] { timer.SetEnabled(false); });
    EXPECT_EQ(seen.formsInTheDialog, seen.formsBefore - 1)
        << "the palette is gone while the dialog runs";
    EXPECT_EQ(Screen().FormCount(), seen.formsBefore - 1);
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// A button on a panel inside the palette closes the palette (its OnClose frees it) and brings up
// a dialog: the palette goes, yet not before the button's click is done.
TEST_F(ModalTest, AFormClosedFromAButtonOnItsPanelOutlivesTheDialogTheClickBroughtUp) {
    const MainForm main = ShowMainFormWithField();
    TPanel* panel = nullptr;
    TButton* button = nullptr;
    const Palette shown = ShowPalette([&](TForm& palette) {
        palette.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        panel = &PlaceOn<TPanel>(palette, 0, 40, 190, 80);
        button = &palette.Own<TButton>();
        button->SetParent(panel);
        button->SetBounds(10, 10, 80, 25);
    });
    TForm& palette = shown.form;
    TForm& dialog = MakeForm();
    TButton& ok = PlaceOk(dialog);
    const int count = Screen().FormCount();
    int formsInTheClick = 0;
    TModalResult result = mrNone;
    button->OnClick = [&](TObject*) {
        palette.Close();
        After(50, [&] { Click(ok); });
        result = dialog.ShowModal();
        formsInTheClick = Screen().FormCount();
    };
    Click(*button);
    Pump();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(formsInTheClick, count) << "the palette is still there while its button's click runs";
    EXPECT_EQ(Screen().FormCount(), count - 1) << "and gone after";
    main.form.Hide();
    Pump();
}

// An MDI child's own button closes the child (its OnClose frees it) and brings up a dialog: the
// child goes, yet not before the button's click is done; the frame has its other child still.
TEST_F(ModalTest, AnMDIChildClosedFromItsOwnButtonOutlivesTheDialogTheClickBroughtUp) {
    TButton* button = nullptr;
    const MDIFrame shown = ShowMDIFrameWithChildFreedOnClose([&](TForm& child) {
        button = &child.Own<TButton>();
        button->SetParent(&child);
        button->SetBounds(10, 10, 80, 25);
    });
    TForm& dialog = MakeForm();
    TButton& ok = PlaceOk(dialog);
    const int count = Screen().FormCount();
    const int children = shown.frame.MDIChildCount();
    int formsInTheClick = 0;
    TModalResult result = mrNone;
    button->OnClick = [&](TObject*) {
        shown.child.Close();
        After(50, [&] { Click(ok); });
        result = dialog.ShowModal();
        formsInTheClick = Screen().FormCount();
    };
    Click(*button);
    Pump();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(formsInTheClick, count) << "the child is still there while its button's click runs";
    EXPECT_EQ(Screen().FormCount(), count - 1) << "and gone after";
    EXPECT_EQ(shown.frame.MDIChildCount(), children - 1);
    PutAwayMDIFrame(shown.frame);
}

// A timer owned by a panel that an MDI child owns, on its tick, closes the child (its OnClose
// frees it) and brings up a dialog: the child goes, yet not before the tick's handler is done;
// the frame has its other child still.
TEST_F(ModalTest, AnMDIChildClosedFromTheTickOfATimerOnItsPanelOutlivesTheDialog) {
    core::TTimer* timer = nullptr;
    const MDIFrame shown = ShowMDIFrameWithChildFreedOnClose([&](TForm& child) {
        TPanel& panel = child.Own<TPanel>();
        panel.SetParent(&child);
        panel.SetBounds(0, 0, 200, 100);
        timer = &panel.Own<core::TTimer>();
    });
    const int children = shown.frame.MDIChildCount();
    const TickSeen seen =
        TickClosingWithADialog(shown.child, *timer, [&] { timer->SetEnabled(false); });
    EXPECT_EQ(seen.formsInTheDialog, seen.formsBefore)
        << "the child is still there while the dialog runs";
    EXPECT_EQ(seen.formsInTheTick, seen.formsBefore) << "and while its panel's timer's tick runs";
    EXPECT_EQ(Screen().FormCount(), seen.formsBefore - 1) << "and gone after";
    EXPECT_EQ(shown.frame.MDIChildCount(), children - 1);
    PutAwayMDIFrame(shown.frame);
}

// The palette's own timer, on its tick, brings up a dialog; while that dialog runs, a timer that
// is not the palette's closes the palette (its OnClose frees it) and brings up a second dialog:
// the palette goes only once its own tick's handler is done, after both dialogs.
TEST_F(ModalTest, AFormClosedFromATimerNotItsOwnWhileItsOwnTickRunsBelowOutlivesThatTick) {
    const MainForm main = ShowMainFormWithField();
    const Palette shown = ShowPaletteFreedOnClose();
    TForm& palette = shown.form;
    core::TTimer& own = palette.Own<core::TTimer>();
    core::TTimer& foreign = Owner().Own<core::TTimer>();
    TForm& first = MakeForm();
    first.SetBounds(100, 100, 300, 100);
    TButton& firstOk = PlaceOn<TButton>(first, 150, 10, 75, 25);
    firstOk.ModalResult = mrOk;
    TForm& second = MakeForm();
    second.SetBounds(120, 220, 300, 100);
    TButton& secondOk = PlaceOn<TButton>(second, 150, 10, 75, 25);
    secondOk.ModalResult = mrOk;
    const int count = Screen().FormCount();
    int ownTicks = 0;
    int foreignTicks = 0;
    int formsInTheSecondDialog = 0;
    int formsAfterTheSecondDialog = 0;
    int formsInTheOwnTick = 0;
    TModalResult firstResult = mrNone;
    TModalResult secondResult = mrNone;
    own.SetInterval(100);
    foreign.SetInterval(200);
    own.SetOnTimer([&](TObject*) {
        ++ownTicks;
        own.SetEnabled(false);
        firstResult = first.ShowModal();
        formsInTheOwnTick = Screen().FormCount();
    });
    foreign.SetOnTimer([&](TObject*) {
        ++foreignTicks;
        foreign.SetEnabled(false);
        palette.Close();
        After(50, [&] {
            formsInTheSecondDialog = Screen().FormCount();
            Click(secondOk);
        });
        secondResult = second.ShowModal();
        formsAfterTheSecondDialog = Screen().FormCount();
        After(50, [&] { Click(firstOk); });
    });
    clock.Advance(150);
    Pump();
    ASSERT_EQ(ownTicks, 1);
    clock.Advance(100);
    Pump();
    EXPECT_EQ(foreignTicks, 1);
    EXPECT_EQ(secondResult, mrOk);
    EXPECT_EQ(firstResult, mrOk);
    EXPECT_EQ(formsInTheSecondDialog, count) << "the palette is there while the second dialog runs";
    EXPECT_EQ(formsAfterTheSecondDialog, count) << "and after it, its own tick still running";
    EXPECT_EQ(formsInTheOwnTick, count) << "and until its own tick's handler is done";
    EXPECT_EQ(Screen().FormCount(), count - 1) << "and gone after";
    main.form.Hide();
    Pump();
}

// The palette's button brings up a dialog; while that dialog runs, a timer that is not the
// palette's closes the palette (its OnClose frees it) and brings up a second dialog: the palette
// goes only once its button's click is done, after both dialogs.
TEST_F(ModalTest, AFormClosedFromATimerNotItsOwnWhileItsOwnClickRunsBelowOutlivesThatClick) {
    const MainForm main = ShowMainFormWithField();
    const Palette shown = ShowPaletteFreedOnClose();
    TForm& palette = shown.form;
    core::TTimer& foreign = Owner().Own<core::TTimer>();
    TForm& first = MakeForm();
    first.SetBounds(100, 100, 300, 100);
    TButton& firstOk = PlaceOn<TButton>(first, 150, 10, 75, 25);
    firstOk.ModalResult = mrOk;
    TForm& second = MakeForm();
    second.SetBounds(120, 220, 300, 100);
    TButton& secondOk = PlaceOn<TButton>(second, 150, 10, 75, 25);
    secondOk.ModalResult = mrOk;
    const int count = Screen().FormCount();
    int formsInTheSecondDialog = 0;
    int formsInTheClick = 0;
    TModalResult firstResult = mrNone;
    TModalResult secondResult = mrNone;
    shown.button.OnClick = [&](TObject*) {
        foreign.SetEnabled(true);
        firstResult = first.ShowModal();
        formsInTheClick = Screen().FormCount();
    };
    foreign.SetOnTimer([&](TObject*) {
        foreign.SetEnabled(false);
        palette.Close();
        After(50, [&] {
            formsInTheSecondDialog = Screen().FormCount();
            Click(secondOk);
        });
        secondResult = second.ShowModal();
        After(50, [&] { Click(firstOk); });
    });
    foreign.SetEnabled(false);
    foreign.SetInterval(100);
    Click(shown.button);
    Pump();
    EXPECT_EQ(secondResult, mrOk);
    EXPECT_EQ(firstResult, mrOk);
    EXPECT_EQ(formsInTheSecondDialog, count) << "the palette is there while the second dialog runs";
    EXPECT_EQ(formsInTheClick, count) << "and until its button's click is done";
    EXPECT_EQ(Screen().FormCount(), count - 1) << "and gone after";
    main.form.Hide();
    Pump();
}

// The palette's button brings up a dialog; while the dialog runs, a timer that is not the
// palette's closes the palette (its OnClose frees it). Once the user closes the dialog, the main
// form is active again and takes what the user types, as it does when the palette goes before
// the dialog comes up.
TEST_F(ModalTest, AFormClosedWhileADialogItBroughtUpRunsLeavesTheMainFormActiveAfterTheDialog) {
    const MainForm main = ShowMainFormWithField();
    const Palette shown = ShowPaletteFreedOnClose();
    TForm& palette = shown.form;
    core::TTimer& foreign = Owner().Own<core::TTimer>();
    TForm& dialog = MakeForm();
    TButton& ok = PlaceOk(dialog);
    const int count = Screen().FormCount();
    TModalResult result = mrNone;
    foreign.SetEnabled(false);
    foreign.SetInterval(100);
    shown.button.OnClick = [&](TObject*) {
        foreign.SetEnabled(true);
        result = dialog.ShowModal();
    };
    foreign.SetOnTimer([&](TObject*) {
        foreign.SetEnabled(false);
        palette.Close();
        After(50, [&] { Click(ok); });
    });
    Click(shown.button);
    Pump();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Screen().FormCount(), count - 1);
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// A timer owned by a panel of the palette, on its tick, frees the panel (and so itself), closes
// the palette (its OnClose frees it) and brings up a dialog: the tick's handler is still the
// palette's, and the palette goes only once it is done.
TEST_F(ModalTest, AFormClosedFromTheTickOfATimerWhosePanelWentInThatTickOutlivesTheDialog) {
    const MainForm main = ShowMainFormWithField();
    TPanel* panel = nullptr;
    const Palette shown = ShowPalette([&](TForm& palette) {
        palette.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        panel = &PlaceOn<TPanel>(palette, 0, 40, 190, 80);
    });
    TForm& palette = shown.form;
    core::TTimer& timer = panel->Own<core::TTimer>();
    TForm& dialog = MakeForm();
    TButton& ok = PlaceOk(dialog);
    const int count = Screen().FormCount();
    int ticks = 0;
    int formsInTheDialog = 0;
    int formsInTheTick = 0;
    TModalResult result = mrNone;
    timer.SetInterval(100);
    timer.SetOnTimer([&](TObject*) {
        ++ticks;
        palette.FreeComponent(*panel);
        palette.Close();
        After(50, [&] {
            formsInTheDialog = Screen().FormCount();
            Click(ok);
        });
        result = dialog.ShowModal();
        formsInTheTick = Screen().FormCount();
    });
    clock.Advance(150);
    Pump();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(formsInTheDialog, count) << "the palette is still there while the dialog runs";
    EXPECT_EQ(formsInTheTick, count) << "and while the tick runs";
    EXPECT_EQ(Screen().FormCount(), count - 1) << "and gone after";
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}
// A form never shown, released twice by the program, and another form released from a timer's
// tick that then brings up a dialog: the form never shown goes, once, and nothing else goes
// with it.
TEST_F(ModalTest, AFormNeverShownReleasedTwiceFromATimersTickGoesOnce) {
    const MainForm main = ShowMainFormWithField();
    TForm& hidden = MakeForm();
    hidden.SetBounds(50, 50, 200, 100);
    TForm& dialog = MakeForm();
    TButton& ok = PlaceOk(dialog);
    core::TTimer& timer = Owner().Own<core::TTimer>();
    const int count = Screen().FormCount();
    TModalResult result = mrNone;
    timer.SetInterval(100);
    timer.SetOnTimer([&](TObject*) {
        timer.SetEnabled(false);
        hidden.Release();
        hidden.Release();
        After(50, [&] { Click(ok); });
        result = dialog.ShowModal();
    });
    clock.Advance(150);
    Pump();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Screen().FormCount(), count - 1) << "the form never shown is gone, once";
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// An item of the palette's pop-up menu, chosen by the user, closes the palette (its OnClose frees
// it) and brings up a dialog: the palette goes, yet not before the item's click is done.
TEST_F(ModalTest, AFormClosedFromItsPopupMenusItemOutlivesTheDialogTheItemBroughtUp) {
    const MainForm main = ShowMainFormWithField();
    TPopupMenu* menu = nullptr;
    TPanel* panel = nullptr;
    const Palette shown = ShowPalette([&](TForm& palette) {
        palette.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        menu = &palette.Own<TPopupMenu>();
        panel = &PlaceOn<TPanel>(palette, 0, 40, 190, 80);
        panel->SetPopupMenu(menu);
    });
    TForm& palette = shown.form;
    TMenuItem& hide = menu->Items().Add("Hide the palette");
    TForm& dialog = MakeForm();
    TButton& ok = PlaceOk(dialog);
    const int count = Screen().FormCount();
    int formsInTheClick = 0;
    TModalResult result = mrNone;
    hide.OnClick = [&](TObject*) {
        palette.Close();
        After(50, [&] { Click(ok); });
        result = dialog.ShowModal();
        formsInTheClick = Screen().FormCount();
    };
    After(100, [&] {
        const TRect r = menu->ItemScreenRect(0);
        driver.Click(TPoint{r.Left + 5, r.Top + 5});
    });
    driver.Click(At(*panel), Qt::RightButton);
    Pump();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(formsInTheClick, count) << "the palette is still there while its item's click runs";
    EXPECT_EQ(Screen().FormCount(), count - 1) << "and gone after";
    main.form.Hide();
    Pump();
}

// A dialog the program shows and closes by itself while the user works in another application
// (a transfer running in the background): the application stays inactive throughout, with no
// active caption; when the user comes back, the main form's field has the keys.
TEST_F(ModalTest, ADialogShownAndClosedWhileTheApplicationIsInactiveLeavesItInactive) {
    TForm& main = MakeForm();
    main.SetBounds(10, 10, 400, 300);
    TEdit& field = PlaceOn<TEdit>(main, 10, 10, 100, 21);
    main.Show();
    Application().SetMainForm(&main);
    struct Forget {
        ~Forget() { Application().SetMainForm(nullptr); }
    } forget;
    Pump();
    driver.ActivateWindow(main.Handle());
    Pump();
    field.SetFocus();
    Pump();
    ASSERT_TRUE(field.Focused());
    driver.DeactivateApplication();
    Pump();
    ASSERT_EQ(GetActiveWindow(), NullHWnd);
    TForm& box = MakeForm();
    box.SetBounds(100, 100, 200, 100);
    HWND activeWhileShown = HWND(1);
    bool boxCaptionActive = true;
    After(100, [&] {
        activeWhileShown = GetActiveWindow();
        boxCaptionActive = IsFrameActive(box.Handle());
        box.SetModalResult(mrOk);
    });
    box.ShowModal();
    Pump();
    EXPECT_EQ(activeWhileShown, NullHWnd);
    EXPECT_FALSE(boxCaptionActive);
    EXPECT_EQ(GetActiveWindow(), NullHWnd);
    EXPECT_FALSE(IsFrameActive(main.Handle()));
    driver.ActivateWindow(main.Handle());
    Pump();
    EXPECT_EQ(GetActiveWindow(), main.Handle());
    EXPECT_TRUE(field.Focused());
}

// The user leaves for another application while a dialog is up, and the program closes the
// dialog by itself: the application stays inactive, with no active caption, and coming back the
// user finds the keys in the main form's field.
TEST_F(ModalTest, ADialogClosedByTheProgramAfterTheUserLeftLeavesTheApplicationInactive) {
    const MainForm main = ShowActiveMainFormWithField();
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 100);
    TEdit& inDialog = PlaceOn<TEdit>(dialog, 10, 10, 100, 21);
    dialog.SetActiveControl(&inDialog);
    HWND activeAfterLeaving = HWND(1);
    After(100, [&] {
        driver.DeactivateApplication();
        Pump();
        activeAfterLeaving = GetActiveWindow();
    });
    After(200, [&] { dialog.SetModalResult(mrOk); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    Pump();
    EXPECT_EQ(activeAfterLeaving, NullHWnd);
    EXPECT_EQ(GetActiveWindow(), NullHWnd) << "closing the dialog brings the application back";
    EXPECT_FALSE(IsFrameActive(main.form.Handle()));
    EXPECT_FALSE(IsFrameActive(dialog.Handle()));
    driver.ActivateWindow(main.form.Handle());
    Pump();
    ExpectTheKeysInTheMainForm(main);
    EXPECT_EQ(inDialog.Text(), "");
    main.form.Hide();
    Pump();
}

// A dialog brings up a second; the user closes the second and types into the first, then closes
// the first and types into the main form: each close gives the keys back to the form behind.
TEST_F(ModalTest, NestedDialogsClosedInTurnGiveTheKeysBackToTheFormBehindEach) {
    const MainForm main = ShowMainFormWithField();
    Pump();
    TForm& first = MakeForm();
    first.SetBounds(100, 100, 300, 150);
    TEdit& firstsField = PlaceOn<TEdit>(first, 10, 10, 100, 21);
    first.SetActiveControl(&firstsField);
    TButton& more = PlaceOn<TButton>(first, 10, 50, 75, 25);
    TButton& firstsOk = PlaceOn<TButton>(first, 100, 50, 75, 25);
    firstsOk.ModalResult = mrOk;
    TForm& second = MakeForm();
    second.SetBounds(150, 300, 200, 100);
    TButton& secondsOk = PlaceOn<TButton>(second, 10, 10, 75, 25);
    secondsOk.ModalResult = mrOk;
    TModalResult secondsResult = mrNone;
    HWND activeAfterSecond = NullHWnd;
    bool moreFocused = false;
    more.OnClick = [&](TObject*) {
        After(50, [&] { Click(secondsOk); });
        After(150, [&] {
            if (second.Visible()) second.SetModalResult(mrCancel);
        });
        secondsResult = second.ShowModal();
    };
    After(100, [&] { Click(more); });
    After(300, [&] {
        activeAfterSecond = GetActiveWindow();
        moreFocused = more.Focused();
        Click(firstsField);
        driver.TypeKey('F', "f");
        Pump();
        Click(firstsOk);
    });
    After(500, [&] {
        if (first.Visible()) first.SetModalResult(mrCancel);
    });
    EXPECT_EQ(first.ShowModal(), mrOk);
    Pump();
    EXPECT_EQ(secondsResult, mrOk);
    EXPECT_EQ(activeAfterSecond, first.Handle());
    EXPECT_TRUE(moreFocused) << "the button that brought up the second dialog has the keys again";
    EXPECT_EQ(firstsField.Text(), "f") << "the first dialog has the keys once the second went";
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// A dialog the program brings up while its main form lies minimised, closed by the user: the
// main form stays minimised and its field takes no keys until the user restores it.
TEST_F(ModalTest, ADialogClosedWhileTheMainFormIsMinimisedLeavesItMinimised) {
    const MainForm main = ShowActiveMainFormWithField();
    MinimiseByTheProgram(main);
    ASSERT_EQ(main.form.WindowState(), wsMinimized);
    RunDialogClosedWithOkAt(100);
    EXPECT_EQ(main.form.WindowState(), wsMinimized);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(main.field.Text(), "");
    core::SendMessage(main.form.Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    Pump();
    ASSERT_EQ(main.form.WindowState(), wsNormal);
    driver.ActivateWindow(main.form.Handle());
    Pump();
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// A button on an MDI child brings up a dialog; closed, the dialog gives the frame the
// activation back with the keys where they were in the child, and the child's field then takes
// the user's typing.
TEST_F(ModalTest, ADialogFromAnMDIChildGivesTheKeysBackToTheChild) {
    TButton* button = nullptr;
    TEdit* field = nullptr;
    const MDIFrame shown = ShowMDIFrameWithChildFreedOnClose([&](TForm& child) {
        field = &child.Own<TEdit>();
        field->SetParent(&child);
        field->SetBounds(10, 50, 100, 21);
        button = &child.Own<TButton>();
        button->SetParent(&child);
        button->SetBounds(10, 10, 80, 25);
    });
    TForm& dialog = MakeForm();
    TButton& ok = PlaceOk(dialog);
    TModalResult result = mrNone;
    button->OnClick = [&](TObject*) {
        ClickOkAt(dialog, ok, 50);
        result = dialog.ShowModal();
    };
    Click(*button);
    Pump();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(GetActiveWindow(), shown.frame.Handle());
    EXPECT_EQ(shown.frame.ActiveMDIChild(), &shown.child);
    EXPECT_TRUE(button->Focused()) << "the keys are back on the child's button";
    Click(*field);
    driver.TypeKey('M', "m");
    Pump();
    EXPECT_EQ(field->Text(), "m");
    PutAwayMDIFrame(shown.frame);
}

// The program hides its main form while a dialog is up (the dialog stays); once the user closes
// the dialog no hidden window is active nor takes the keys, and the main form shown again has
// them in its field.
TEST_F(ModalTest, ADialogClosedWhileTheMainFormIsHiddenLeavesNoHiddenWindowActive) {
    const MainForm main = ShowActiveMainFormWithField();
    TForm& dialog = MakeForm();
    TButton& ok = PlaceOk(dialog);
    After(100, [&] { main.form.Hide(); });
    ClickOkAt(dialog, ok, 200);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    Pump();
    EXPECT_FALSE(main.form.Visible());
    const HWND active = GetActiveWindow();
    EXPECT_TRUE(active == NullHWnd || IsWindowVisible(active)) << "a hidden window is active";
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(main.field.Text(), "") << "a hidden form's field takes keys";
    main.form.Show();
    Pump();
    driver.ActivateWindow(main.form.Handle());
    Pump();
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// A stay-on-top palette stands over the main form, which the user works in; a dialog from the
// main form, closed, gives the activation and the keys back to the main form, not to the
// palette standing above it.
TEST_F(ModalTest, ADialogClosedGivesTheKeysBackToTheMainFormUnderAStayOnTopPalette) {
    const MainForm main = ShowMainFormWithField();
    TForm& palette = MakeForm<TForm>(fsStayOnTop);
    palette.SetBounds(300, 50, 200, 150);
    TEdit& paletteField = PlaceOn<TEdit>(palette, 10, 10, 100, 21);
    palette.SetActiveControl(&paletteField);
    palette.Show();
    Pump();
    driver.ActivateWindow(main.form.Handle());
    Pump();
    ASSERT_EQ(GetActiveWindow(), main.form.Handle());
    RunDialogClosedWithOkAt(100);
    ExpectTheKeysInTheMainForm(main);
    EXPECT_EQ(paletteField.Text(), "");
    palette.Hide();
    main.form.Hide();
    Pump();
}

// A dialog brings up a second; while the second is up the program ends the first. The user
// closes the second, the first then goes too, and the main form has the activation and the keys.
TEST_F(ModalTest, ADialogEndedUnderASecondGoesAfterItAndLeavesTheKeysInTheMainForm) {
    const MainForm main = ShowMainFormWithField();
    Pump();
    TForm& first = MakeForm();
    first.SetBounds(100, 100, 300, 150);
    TButton& more = PlaceOn<TButton>(first, 10, 50, 75, 25);
    TForm& second = MakeForm();
    second.SetBounds(150, 300, 200, 100);
    TButton& secondsOk = PlaceOn<TButton>(second, 10, 10, 75, 25);
    secondsOk.ModalResult = mrOk;
    bool firstShownUnderSecond = false;
    more.OnClick = [&](TObject*) {
        After(50, [&] { first.SetModalResult(mrYes); });
        After(100, [&] {
            firstShownUnderSecond = first.Visible();
            Click(secondsOk);
        });
        After(200, [&] {
            if (second.Visible()) second.SetModalResult(mrCancel);
        });
        second.ShowModal();
    };
    After(100, [&] { Click(more); });
    After(500, [&] {
        if (first.Visible()) first.SetModalResult(mrCancel);
    });
    EXPECT_EQ(first.ShowModal(), mrYes);
    Pump();
    EXPECT_TRUE(firstShownUnderSecond);
    EXPECT_FALSE(first.Visible());
    EXPECT_FALSE(second.Visible());
    EXPECT_TRUE(IsWindowEnabled(main.form.Handle()));
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// The program brings up a dialog while its main form lies minimised; the user closes it and then
// restores the main form from the desktop (its task bar button), which also activates it: the
// main form's field has the keys.
TEST_F(ModalTest, ADialogClosedOverTheMinimisedMainFormLeavesTheKeysForTheDesktopsRestore) {
    for (const bool maximise : {false, true}) {
        SCOPED_TRACE(maximise ? "maximised from the icon" : "restored");
        const MainForm main = ShowActiveMainFormWithField();
        ChangeStateByDesktop(main.form, Qt::WindowMinimized);
        ASSERT_EQ(main.form.WindowState(), wsMinimized);
        RunDialogClosedWithOkAt(100);
        ASSERT_EQ(main.form.WindowState(), wsMinimized);
        driver.TypeKey('X', "x");
        Pump();
        EXPECT_EQ(main.field.Text(), "") << "a minimised form's field takes keys";
        ChangeStateByDesktop(main.form, maximise ? Qt::WindowMaximized : Qt::WindowNoState);
        driver.ActivateWindow(main.form.Handle());
        Pump();
        EXPECT_EQ(main.form.WindowState(), maximise ? wsMaximized : wsNormal);
        EXPECT_TRUE(main.field.Focused());
        ExpectTheKeysInTheMainForm(main);
        PutAwayMainForm(main);
    }
}

// As above, but the program maximises its minimised main form itself after the dialog: the
// field has the keys with no further activation.
TEST_F(ModalTest, AMinimisedMainFormMaximisedAfterADialogGivesTheFieldTheKeys) {
    const MainForm main = ShowActiveMainFormWithField();
    MinimiseByTheProgram(main);
    ASSERT_EQ(main.form.WindowState(), wsMinimized);
    RunDialogClosedWithOkAt(100);
    main.form.SetWindowState(wsMaximized);
    Pump();
    EXPECT_TRUE(IsZoomed(main.form.Handle()));
    EXPECT_TRUE(main.field.Focused());
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// Two forms of the program: the main form minimised, the user working in the other one's
// field. A dialog the program brings up and the user closes gives the keys back to that field;
// restored from the desktop, the main form then has the keys in its own field.
TEST_F(ModalTest, ADialogClosedWhileTheMainFormIsMinimisedGivesTheKeysBackToTheOtherForm) {
    const MainForm main = ShowMainFormWithField();
    const MainForm second = ShowOtherFormWithField();
    TForm& other = second.form;
    TEdit& otherField = second.field;
    driver.ActivateWindow(main.form.Handle());
    Pump();
    ChangeStateByDesktop(main.form, Qt::WindowMinimized);
    ASSERT_EQ(main.form.WindowState(), wsMinimized);
    ASSERT_EQ(GetActiveWindow(), other.Handle());
    RunDialogClosedWithOkAt(100);
    EXPECT_EQ(main.form.WindowState(), wsMinimized);
    EXPECT_EQ(GetActiveWindow(), other.Handle());
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(otherField.Text(), "x");
    EXPECT_EQ(main.field.Text(), "");
    RestoreByDesktop(main);
    ASSERT_EQ(main.form.WindowState(), wsNormal);
    ExpectTheKeysInTheMainForm(main);
    EXPECT_EQ(otherField.Text(), "x");
    other.Hide();
    main.form.Hide();
    Pump();
}

// A minimised form activated from the desktop (as a window switcher does) without being
// restored keeps its fields out of the typing; restored, its field has the keys.
TEST_F(ModalTest, AMinimisedFormActivatedFromTheDesktopTakesNoTypingUntilRestored) {
    const MainForm main = ShowMainFormWithField();
    TForm& other = ShowOtherFormWithField().form;
    driver.ActivateWindow(main.form.Handle());
    Pump();
    ChangeStateByDesktop(main.form, Qt::WindowMinimized);
    ASSERT_EQ(GetActiveWindow(), other.Handle());
    driver.ActivateWindow(main.form.Handle());
    Pump();
    ASSERT_EQ(main.form.WindowState(), wsMinimized);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(main.field.Text(), "") << "a minimised form's field takes keys";
    ChangeStateByDesktop(main.form, Qt::WindowNoState);
    Pump();
    ASSERT_EQ(main.form.WindowState(), wsNormal);
    EXPECT_TRUE(main.field.Focused());
    ExpectTheKeysInTheMainForm(main);
    other.Hide();
    main.form.Hide();
    Pump();
}

// A minimised form with no control that takes the keys, a dialog closed over it: restored, it is
// active, and what the user types reaches its own key handler (nothing is lost in a hidden
// window).
TEST_F(ModalTest, AMinimisedFormWithNoFieldTakesItsKeysAfterADialogAndRestoring) {
    TForm& form = MakeForm();
    form.SetBounds(10, 10, 400, 300);
    form.KeyPreview = true;
    std::string typed;
    form.OnKeyPress = [&](TObject*, char& key) { typed += key; };
    PlaceOn<TPanel>(form, 10, 10, 200, 100);
    form.Show();
    Application().SetMainForm(&form);
    Pump();
    driver.ActivateWindow(form.Handle());
    Pump();
    ChangeStateByDesktop(form, Qt::WindowMinimized);
    ASSERT_EQ(form.WindowState(), wsMinimized);
    RunDialogClosedWithOkAt(100);
    ChangeStateByDesktop(form, Qt::WindowNoState);
    driver.ActivateWindow(form.Handle());
    Pump();
    ASSERT_EQ(form.WindowState(), wsNormal);
    EXPECT_EQ(GetActiveWindow(), form.Handle());
    driver.TypeKey('Q', "q");
    Pump();
    EXPECT_EQ(typed, "q");
    Application().SetMainForm(nullptr);
    form.Hide();
    Pump();
}

// A form's drop-down list is open when the desktop minimises the form: the list goes with it,
// and restored, the form's field has the keys.
TEST_F(ModalTest, AFormMinimisedByTheDesktopWhileADropDownListIsOpenClosesTheList) {
    const MainForm main = ShowMainFormWithField();
    TComboBox& combo = PlaceOn<TComboBox>(main.form, 10, 60, 150, 21);
    combo.Items().Add("One");
    combo.Items().Add("Two");
    Pump();
    driver.ActivateWindow(main.form.Handle());
    Pump();
    combo.SetFocus();
    combo.SetDroppedDown(true);
    Pump();
    ASSERT_TRUE(combo.DroppedDown());
    ChangeStateByDesktop(main.form, Qt::WindowMinimized);
    ASSERT_EQ(main.form.WindowState(), wsMinimized);
    EXPECT_FALSE(combo.DroppedDown()) << "the list stays open over the minimised form";
    driver.TypeKey(VK_DOWN);
    Pump();
    EXPECT_EQ(combo.ItemIndex(), -1) << "the minimised form's drop-down takes the keys";
    RestoreByDesktop(main);
    ASSERT_EQ(main.form.WindowState(), wsNormal);
    EXPECT_TRUE(combo.Focused());
    EXPECT_EQ(GetCapture(), NullHWnd);
    main.form.Hide();
    Pump();
}

// A form made minimised before it is first shown, with a field: restored, the field takes what
// the user types, as it would had the form been shown restored.
TEST_F(ModalTest, AFormShownMinimisedGivesItsFieldTheKeysWhenRestored) {
    for (const bool byDesktop : {false, true}) {
        SCOPED_TRACE(byDesktop ? "restored from the desktop" : "restored by the program");
        TForm& form = MakeForm();
        form.SetBounds(10, 10, 400, 300);
        TEdit& field = PlaceOn<TEdit>(form, 10, 10, 100, 21);
        form.SetWindowState(wsMinimized);
        form.Show();
        Pump();
        ASSERT_TRUE(IsIconic(form.Handle()));
        driver.TypeKey('X', "x");
        Pump();
        EXPECT_EQ(field.Text(), "");
        if (byDesktop)
            ChangeStateByDesktop(form, Qt::WindowNoState);
        else
            form.SetWindowState(wsNormal);
        driver.ActivateWindow(form.Handle());
        Pump();
        ASSERT_FALSE(IsIconic(form.Handle()));
        EXPECT_TRUE(field.Focused());
        driver.TypeKey('Y', "y");
        Pump();
        EXPECT_EQ(field.Text(), "y");
        form.Hide();
        Pump();
    }
}

// The user has a form's pop-up menu open when the desktop minimises the form: the menu goes with
// it, and restored, the form's field has the keys.
TEST_F(ModalTest, AFormMinimisedByTheDesktopWhileItsPopupMenuIsOpenClosesTheMenu) {
    const MainForm main = ShowMainFormWithField();
    TPanel& panel = PlaceOn<TPanel>(main.form, 10, 60, 200, 100);
    TPopupMenu& menu = main.form.Own<TPopupMenu>();
    int clicks = 0;
    menu.Items().Add("Item", [&](TObject*) { ++clicks; });
    panel.SetPopupMenu(&menu);
    Pump();
    driver.ActivateWindow(main.form.Handle());
    Pump();
    ASSERT_TRUE(main.field.Focused());
    bool openWhileMinimised = false;
    After(100, [&] { ChangeStateByDesktop(main.form, Qt::WindowMinimized); });
    After(200, [&] {
        const HWND wnd = menu.WindowHandle();
        openWhileMinimised = wnd != NullHWnd && IsWindowVisible(wnd);
        if (openWhileMinimised) menu.CloseMenu();
    });
    driver.Click(At(panel), Qt::RightButton);
    Pump();
    clock.Advance(300);
    Pump();
    ASSERT_EQ(main.form.WindowState(), wsMinimized);
    EXPECT_FALSE(openWhileMinimised) << "the menu stays on the screen over the minimised form";
    EXPECT_EQ(clicks, 0);
    RestoreByDesktop(main);
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// The desktop minimises the main form under a dialog of the program's; the user closes the
// dialog, then restores the main form from the desktop: its field has the keys.
TEST_F(ModalTest, AMainFormMinimisedUnderADialogHasTheKeysInItsFieldWhenRestored) {
    const MainForm main = ShowActiveMainFormWithField();
    TForm& dialog = MakeForm();
    TButton& ok = PlaceOk(dialog);
    bool minimisedUnder = false;
    After(100, [&] {
        ChangeStateByDesktop(main.form, Qt::WindowMinimized);
        minimisedUnder = main.form.WindowState() == wsMinimized;
    });
    ClickOkAt(dialog, ok, 200);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    Pump();
    EXPECT_TRUE(minimisedUnder);
    EXPECT_EQ(main.form.WindowState(), wsMinimized);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(main.field.Text(), "") << "a minimised form's field takes keys";
    RestoreByDesktop(main);
    ASSERT_EQ(main.form.WindowState(), wsNormal);
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// A maximised main form minimised from the desktop, a dialog closed over it, then brought back
// from the desktop: it comes back maximised, as it was, with the keys in its field.
TEST_F(ModalTest, AMaximisedMainFormMinimisedComesBackMaximisedWithTheKeysAfterADialog) {
    const MainForm main = ShowActiveMainFormWithField();
    ChangeStateByDesktop(main.form, Qt::WindowMaximized);
    ASSERT_EQ(main.form.WindowState(), wsMaximized);
    ChangeStateByDesktop(main.form, Qt::WindowMaximized | Qt::WindowMinimized);
    ASSERT_EQ(main.form.WindowState(), wsMinimized);
    RunDialogClosedWithOkAt(100);
    ChangeStateByDesktop(main.form, Qt::WindowMaximized);
    driver.ActivateWindow(main.form.Handle());
    Pump();
    EXPECT_EQ(main.form.WindowState(), wsMaximized);
    EXPECT_TRUE(IsZoomed(main.form.Handle()));
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// The program frees the field that had the keys; a dialog closed over the form then gives the
// keys to its other field, as it does with the form shown, once the form lies minimised when the
// field goes and is restored after the dialog.
TEST_F(ModalTest, AFieldFreedWhileItsFormIsMinimisedLeavesTheKeysToTheOtherFieldOnRestoring) {
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "shown");
        const MainForm main = ShowMainFormWithField();
        TEdit& second = PlaceOn<TEdit>(main.form, 10, 40, 100, 21);
        Pump();
        driver.ActivateWindow(main.form.Handle());
        Pump();
        ASSERT_TRUE(main.field.Focused());
        if (minimised) ChangeStateByDesktop(main.form, Qt::WindowMinimized);
        main.form.FreeComponent(main.field);
        RunDialogClosedWithOkAt(100);
        if (minimised) {
            RestoreByDesktop(main);
        }
        ASSERT_EQ(main.form.WindowState(), wsNormal);
        EXPECT_EQ(GetActiveWindow(), main.form.Handle());
        EXPECT_TRUE(second.Focused());
        driver.TypeKey('K', "k");
        Pump();
        EXPECT_EQ(second.Text(), "k");
        Application().SetMainForm(nullptr);
        main.form.Hide();
        Pump();
    }
}

// A palette of the program's, minimised, is handed the activation by a dialog closing over it;
// the program then frees the palette: the main form has the activation and the keys, and nothing
// reaches the freed palette.
TEST_F(ModalTest, AMinimisedPaletteHoldingTheKeysFreedLeavesThemToTheMainForm) {
    const MainForm main = ShowMainFormWithField();
    const Palette shown = ShowPaletteFreedOnClose();
    TForm& palette = shown.form;
    int destroyed = 0;
    palette.OnDestroy = [&](TObject*) { ++destroyed; };
    ChangeStateByDesktop(palette, Qt::WindowMinimized);
    ASSERT_EQ(palette.WindowState(), wsMinimized);
    ASSERT_EQ(GetActiveWindow(), main.form.Handle());
    driver.ActivateWindow(palette.Handle());
    Pump();
    ASSERT_EQ(GetActiveWindow(), palette.Handle());
    RunDialogClosedWithOkAt(100);
    EXPECT_EQ(GetActiveWindow(), palette.Handle());
    palette.Close();
    Pump();
    EXPECT_EQ(destroyed, 1);
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// The main form lies minimised under a dialog when the user restores and switches to it from
// the desktop: the dialog keeps the keys, and the main form's field takes none of the typing.
TEST_F(ModalTest, AMainFormRestoredFromTheDesktopUnderADialogLeavesTheDialogTheKeys) {
    const MainForm main = ShowActiveMainFormWithField();
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 100);
    TEdit& dialogField = PlaceOn<TEdit>(dialog, 10, 10, 100, 21);
    dialog.SetActiveControl(&dialogField);
    std::string typedInDialog;
    After(100, [&] { ChangeStateByDesktop(main.form, Qt::WindowMinimized); });
    After(200, [&] {
        ChangeStateByDesktop(main.form, Qt::WindowNoState);
        driver.ActivateWindow(main.form.Handle());
    });
    After(300, [&] { driver.TypeKey('Z', "z"); });
    After(400, [&] {
        typedInDialog = dialogField.Text();
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    Pump();
    EXPECT_EQ(main.form.WindowState(), wsNormal);
    EXPECT_EQ(typedInDialog, "z");
    EXPECT_EQ(main.field.Text(), "");
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// The user leaves the application while its main form lies minimised with the keys, then comes
// back through the desktop, which restores and activates the form in either order: the field
// has the keys.
TEST_F(ModalTest, TheMinimisedMainFormComingBackFromAnotherApplicationGivesTheFieldTheKeys) {
    for (const bool activatedFirst : {false, true}) {
        SCOPED_TRACE(activatedFirst ? "activated, then restored" : "restored, then activated");
        const MainForm main = ShowActiveMainFormWithField();
        ChangeStateByDesktop(main.form, Qt::WindowMinimized);
        ASSERT_EQ(main.form.WindowState(), wsMinimized);
        driver.DeactivateApplication();
        Pump();
        ASSERT_EQ(GetActiveWindow(), NullHWnd);
        if (activatedFirst) {
            driver.ActivateWindow(main.form.Handle());
            Pump();
            ChangeStateByDesktop(main.form, Qt::WindowNoState);
        } else {
            RestoreByDesktop(main);
        }
        ASSERT_EQ(main.form.WindowState(), wsNormal);
        EXPECT_TRUE(main.field.Focused());
        ExpectTheKeysInTheMainForm(main);
        PutAwayMainForm(main);
    }
}

// Two dialogs, the second brought up from the first, over the minimised main form; closed in
// turn, each gives the keys back to the one behind, and the main form restored has them in its
// field.
TEST_F(ModalTest, NestedDialogsClosedOverTheMinimisedMainFormLeaveItsFieldTheKeysForTheRestore) {
    const MainForm main = ShowActiveMainFormWithField();
    ChangeStateByDesktop(main.form, Qt::WindowMinimized);
    TForm& first = MakeForm();
    first.SetBounds(100, 100, 300, 150);
    TEdit& firstField = PlaceOn<TEdit>(first, 10, 10, 100, 21);
    first.SetActiveControl(&firstField);
    TButton& more = PlaceOn<TButton>(first, 10, 50, 75, 25);
    TForm& second = MakeForm();
    second.SetBounds(150, 300, 200, 100);
    TButton& secondsOk = PlaceOn<TButton>(second, 10, 10, 75, 25);
    secondsOk.ModalResult = mrOk;
    std::string typedAfterSecond;
    more.OnClick = [&](TObject*) {
        After(50, [&] { Click(secondsOk); });
        After(150, [&] {
            if (second.Visible()) second.SetModalResult(mrCancel);
        });
        second.ShowModal();
        firstField.SetFocus();
    };
    After(100, [&] { Click(more); });
    After(400, [&] { driver.TypeKey('F', "f"); });
    After(500, [&] {
        typedAfterSecond = firstField.Text();
        first.SetModalResult(mrOk);
    });
    EXPECT_EQ(first.ShowModal(), mrOk);
    Pump();
    EXPECT_EQ(typedAfterSecond, "f");
    ASSERT_EQ(main.form.WindowState(), wsMinimized);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(main.field.Text(), "");
    RestoreByDesktop(main);
    ExpectTheKeysInTheMainForm(main);
    main.form.Hide();
    Pump();
}

// The program chooses another field of its minimised form as the one with the keys (a form
// that starts on a given field): restored, that field has them.
TEST_F(ModalTest, AFieldChosenWhileTheFormIsMinimisedHasTheKeysWhenItIsRestored) {
    const MainForm main = ShowMainFormWithField();
    TEdit& second = PlaceOn<TEdit>(main.form, 10, 40, 100, 21);
    Pump();
    driver.ActivateWindow(main.form.Handle());
    Pump();
    ChangeStateByDesktop(main.form, Qt::WindowMinimized);
    main.form.SetActiveControl(&second);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(second.Text(), "");
    RestoreByDesktop(main);
    EXPECT_TRUE(second.Focused());
    driver.TypeKey('Y', "y");
    Pump();
    EXPECT_EQ(second.Text(), "y");
    EXPECT_EQ(main.field.Text(), "");
    main.form.Hide();
    Pump();
}

// The main form lies minimised while the user types into another form of the program's; the
// program restores or maximises the main form (as a command of the other form's does): the main
// form comes forward active, with the keys in its field.
TEST_F(ModalTest, AMinimisedMainFormRestoredByTheProgramFromAnotherFormTakesTheKeys) {
    for (const TWindowState state : {wsNormal, wsMaximized}) {
        SCOPED_TRACE(state == wsNormal ? "restored" : "maximised");
        const MainForm main = ShowMainFormWithField();
        const MainForm second = ShowOtherFormWithField();
        TForm& other = second.form;
        TEdit& otherField = second.field;
        driver.ActivateWindow(main.form.Handle());
        Pump();
        ChangeStateByDesktop(main.form, Qt::WindowMinimized);
        ASSERT_EQ(GetActiveWindow(), other.Handle());
        main.form.SetWindowState(state);
        Pump();
        EXPECT_FALSE(IsIconic(main.form.Handle()));
        EXPECT_TRUE(main.field.Focused());
        ExpectTheKeysInTheMainForm(main);
        EXPECT_EQ(otherField.Text(), "");
        other.Hide();
        PutAwayMainForm(main);
    }
}

TEST_F(ModalTest, TimerKeepsTickingInsideAModalDialog) {
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 200);
    TButton& ok = PlaceOn<TButton>(dialog, 20, 20, 75, 25);
    ok.ModalResult = mrOk;
    core::TTimer& timer = Owner().Own<core::TTimer>();
    timer.SetInterval(100);
    int ticks = 0;
    timer.SetOnTimer([&](TObject*) { ++ticks; });
    After(1050, [&] { Click(ok); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(ticks, 10);
}

TEST_F(ModalTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 200);
    TEdit& edit = PlaceOn<TEdit>(dialog, 10, 10, 100, 21);
    TButton& ok = PlaceOn<TButton>(dialog, 10, 50, 75, 25);
    ok.Default = true;
    ok.ModalResult = mrOk;
    TButton& cancel = PlaceOn<TButton>(dialog, 100, 50, 75, 25);
    cancel.Cancel = true;
    cancel.ModalResult = mrCancel;
    dialog.SetActiveControl(&edit);
    After(100, [&] { driver.TypeKey(win::VK_RETURN, "\r"); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    After(100, [&] { driver.TypeKey(win::VK_ESCAPE, "\x1b"); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

// A maximised main form minimised by the program: Restore on its window menu brings it back
// maximised, a second Restore to its normal place, and minimised from there Restore leaves it
// normal.
TEST_F(ModalTest, AMaximisedFormComesBackMaximisedFromItsIconAndNormalOnceRestored) {
    const MainForm main = ShowActiveMainFormWithField();
    main.form.SetWindowState(wsMaximized);
    Pump();
    ASSERT_TRUE(IsZoomed(main.form.Handle()));
    MinimiseByTheProgram(main);
    ASSERT_EQ(main.form.WindowState(), wsMinimized);
    core::SendMessage(main.form.Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    Pump();
    EXPECT_EQ(main.form.WindowState(), wsMaximized);
    EXPECT_TRUE(IsZoomed(main.form.Handle()));
    core::SendMessage(main.form.Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    Pump();
    EXPECT_EQ(main.form.WindowState(), wsNormal);
    MinimiseByTheProgram(main);
    core::SendMessage(main.form.Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    Pump();
    EXPECT_EQ(main.form.WindowState(), wsNormal);
    EXPECT_FALSE(IsZoomed(main.form.Handle()));
    // Minimised from maximised, then put to its normal place by the program while an icon, it
    // forgets the maximised state.
    main.form.SetWindowState(wsMaximized);
    Pump();
    MinimiseByTheProgram(main);
    main.form.SetWindowState(wsNormal);
    Pump();
    MinimiseByTheProgram(main);
    core::SendMessage(main.form.Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    Pump();
    EXPECT_EQ(main.form.WindowState(), wsNormal);
    ExpectTheKeysInTheMainForm(main);
    PutAwayMainForm(main);
}

// The program restores its minimised main form while a dialog runs: the dialog keeps the
// activation and the keys; the main form's field takes nothing until the dialog ends.
TEST_F(ModalTest, AFormRestoredByTheProgramWhileADialogRunsLeavesTheDialogTheKeys) {
    for (const bool maximise : {false, true}) {
        SCOPED_TRACE(maximise);
        const MainForm main = ShowActiveMainFormWithField();
        MinimiseByTheProgram(main);
        ASSERT_EQ(main.form.WindowState(), wsMinimized);
        TForm& dialog = MakeForm();
        TButton& ok = PlaceOk(dialog);
        TEdit& dialogField = PlaceOn<TEdit>(dialog, 10, 10, 100, 21);
        dialog.SetActiveControl(&dialogField);
        HWND activeAfter = NullHWnd;
        After(50, [&] {
            main.form.SetWindowState(maximise ? wsMaximized : wsNormal);
            Pump();
            activeAfter = GetActiveWindow();
            driver.TypeKey('D', "d");
            Pump();
        });
        ClickOkAt(dialog, ok, 100);
        EXPECT_EQ(dialog.ShowModal(), mrOk);
        Pump();
        EXPECT_EQ(activeAfter, dialog.Handle());
        EXPECT_EQ(dialogField.Text(), "d");
        EXPECT_EQ(main.field.Text(), "");
        EXPECT_EQ(main.form.WindowState(), maximise ? wsMaximized : wsNormal);
        ExpectTheKeysInTheMainForm(main);
        PutAwayMainForm(main);
    }
}

// A disabled form the program restores or maximises from its icon stays inactive: the form
// the user works in keeps the keys.
TEST_F(ModalTest, ADisabledFormRestoredByTheProgramTakesNoActivation) {
    for (const TWindowState state : {wsNormal, wsMaximized}) {
        SCOPED_TRACE(static_cast<int>(state));
        const MainForm main = ShowMainFormWithField();
        const MainForm second = ShowOtherFormWithField();
        driver.ActivateWindow(main.form.Handle());
        Pump();
        MinimiseByTheProgram(main);
        ASSERT_EQ(GetActiveWindow(), second.form.Handle());
        main.form.SetEnabled(false);
        main.form.SetWindowState(state);
        Pump();
        EXPECT_EQ(main.form.WindowState(), state);
        EXPECT_EQ(GetActiveWindow(), second.form.Handle());
        driver.TypeKey('Q', "q");
        Pump();
        EXPECT_EQ(second.field.Text(), "q");
        EXPECT_EQ(main.field.Text(), "");
        main.form.SetEnabled(true);
        second.form.Hide();
        PutAwayMainForm(main);
    }
}

// ShowWindow's restore and maximise of a shown, disabled window activate nothing.
TEST_F(ModalTest, ShowWindowRestoringADisabledIconLeavesTheActiveFormActive) {
    const MainForm main = ShowMainFormWithField();
    const MainForm second = ShowOtherFormWithField();
    driver.ActivateWindow(main.form.Handle());
    Pump();
    MinimiseByTheProgram(main);
    ASSERT_EQ(GetActiveWindow(), second.form.Handle());
    EnableWindow(main.form.Handle(), false);
    ShowWindow(main.form.Handle(), SW_RESTORE);
    Pump();
    EXPECT_FALSE(IsIconic(main.form.Handle()));
    EXPECT_EQ(GetActiveWindow(), second.form.Handle());
    ShowWindow(main.form.Handle(), SW_MAXIMIZE);
    Pump();
    EXPECT_EQ(GetActiveWindow(), second.form.Handle());
    EnableWindow(main.form.Handle(), true);
    second.form.Hide();
    PutAwayMainForm(main);
}

} // namespace
} // namespace platform::forms::test
