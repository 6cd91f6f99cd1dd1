// What the manager does with the messages its form gets: minimising and restoring the form
// hides and shows its floating bars, a display change brings them back inside the work area,
// F1 on a menu entry asks for the entry's help (from another form too), a bar that waited for
// its dock site's window is placed when the form gets its own, the Customize dialog keeps the
// floating bars up and takes the activation its disabled form is given, and the quick-customise
// menu hides and shows with its form.

#include "toolkit/bars/customizing/tests/bar_help_viewer.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/customizing/dx_bar_customizing_commands.h"
#include "toolkit/bars/customizing/dx_bar_customizing_form.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_popup_menu_links.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_edit_control.h"
#include "toolkit/bars/windows/dx_bar_item_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_quick_customize_window.h"

#include "platform/core/window_handle.h"
#include "platform/forms/application.h"
#include "platform/forms/help_manager.h"
#include "platform/forms/std_ctrls.h"
#include "platform/win/hooks.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/monitors.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <QtCore/Qt>

#include <functional>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

class FormMessagesTest : public MenuFormFixture {
protected:
    FormMessagesTest() { MakeMainMenu(); }

    // "ToolBar" floating at (Left, Top) with three buttons, whose commands run into Runs, the
    // form shown and active.
    TdxBarControl& FloatingToolbar(int Left, int Top) {
        Sub(Bar->ItemLinks(), "&File");
        ShowMainMenu();
        Tools = Manager->Bars()->Add();
        Tools->SetCaption("ToolBar");
        for (const char* Caption : {"New", "Open", "Save"})
            Button(Tools->ItemLinks(), Caption).OnClick = [this, Caption](pc::TObject*) {
                Runs.push_back(Caption);
            };
        Tools->SetFloatLeft(Left);
        Tools->SetFloatTop(Top);
        Tools->SetDockingStyle(dsNone);
        Input.ActivateWindow(Form->Handle());
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        return *dynamic_cast<TdxBarControl*>(Tools->Control());
    }
    void SysCommand(pc::WPARAM Command) {
        pc::SendMessage(Form->Handle(), pw::WM_SYSCOMMAND, Command, 0);
        testsupport::PumpUntilIdle();
    }

    std::vector<std::string> Runs;
};

// "ToolBar" floating far from the Customize dialog with two buttons, and a command "&Open"
// for the dialog's commands list.
class CustomizeDialogBarsTest : public FormMessagesTest {
protected:
    CustomizeDialogBarsTest() : Floating(FloatingToolbar(800, 80)) {
        Open = &Form->Own<TdxBarButton>();
        Open->SetCaption("&Open");
        Open->SetCategory(0);
    }
    ~CustomizeDialogBarsTest() override { EndCustomizing(); }
    TdxBarCustomizingForm& OpenDialog() {
        Manager->Customizing(true);
        testsupport::PumpUntilIdle();
        TdxBarCustomizingForm* Dialog = GetCustomizingForm();
        EXPECT_NE(Dialog, nullptr);
        return *Dialog;
    }
    static pg::TPoint Centre(const pg::TRect& R) {
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    // The user drags "&Open" from the dialog's Commands list to the end of the floating toolbar.
    void DropOpenOnTheFloatingToolbar(TdxBarCustomizingForm& Dialog) {
        Dialog.PageControl().SetActivePage(&Dialog.CommandsPage());
        testsupport::PumpUntilIdle();
        pf::TListBox& Commands = Dialog.Commands().LCommands();
        const int Row = Commands.Items().IndexOf("&Open");
        ASSERT_GE(Row, 0);
        const pg::TPoint From = Commands.ClientToScreen(Centre(Commands.ItemRect(Row)));
        const pg::TRect Last = Tools->ItemLinks().VisibleItems(2)->ItemRect;
        const pg::TPoint To =
            Floating.ClientToScreen({Last.Right - 2, (Last.Top + Last.Bottom) / 2});
        Input.Press(From);
        Input.MoveTo({From.X + 8, From.Y});
        Input.MoveTo(To);
        Input.Release(To);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Tools->ItemLinks().Count(), 4);
        EXPECT_EQ(Tools->ItemLinks().Items(3)->Item(), Open);
    }

    TdxBarControl& Floating;
    TdxBarButton* Open = nullptr;
};

// The user opens the dialog, goes to it and drags a command onto the floating toolbar, which
// stays on the screen all along.
TEST_F(CustomizeDialogBarsTest, TheDialogLeavesFloatingBarsUpForCommandsToBeDroppedOnThem) {
    int Hidings = 0;
    pw::HHOOK Watch{};
    Watch = pw::SetWindowsHookEx(
        pw::WH_CALLWNDPROC, [&](int Code, pw::WPARAM WParam, pw::LPARAM LParam) {
            const auto& Info = *reinterpret_cast<const pw::CWPSTRUCT*>(LParam);
            if (Info.hwnd == Floating.Handle() && Info.message == pw::WM_WINDOWPOSCHANGED &&
                (reinterpret_cast<const pw::WINDOWPOS*>(Info.lParam)->flags & pw::SWP_HIDEWINDOW))
                ++Hidings;
            return pw::CallNextHookEx(Watch, Code, WParam, LParam);
        });
    TdxBarCustomizingForm& Dialog = OpenDialog();
    EXPECT_EQ(pw::GetActiveWindow(), Dialog.Handle());
    Input.Click(Dialog.ClientToScreen({20, 10}));
    pw::UnhookWindowsHookEx(Watch);
    EXPECT_EQ(Hidings, 0);
    EXPECT_TRUE(pw::IsWindowVisible(Floating.Handle()));

    DropOpenOnTheFloatingToolbar(Dialog);
    EXPECT_TRUE(pw::IsWindowVisible(Floating.Handle()));
}

// A modal dialog shown over the Customize dialog (a name asked for) and closed: the form stays
// disabled for customizing, the floating toolbar stays up, and a command dragged from the dialog's
// list is dropped on it.
TEST_F(CustomizeDialogBarsTest, AfterAModalDialogOverItTheDialogStillDropsCommandsOnFloatingBars) {
    TdxBarCustomizingForm& Dialog = OpenDialog();
    auto& Ask = FRoot->Own<pf::TForm>();
    Ask.SetBounds(300, 500, 200, 100);
    bool DialogEnabledWhileAsked = true;
    Clock.Schedule(Clock.Now() + 100, [&] {
        DialogEnabledWhileAsked = pw::IsWindowEnabled(Dialog.Handle()) != 0;
        Ask.SetModalResult(pf::mrOk);
    });
    EXPECT_EQ(Ask.ShowModal(), pf::mrOk);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(DialogEnabledWhileAsked);
    EXPECT_TRUE(pw::IsWindowEnabled(Dialog.Handle()));
    EXPECT_FALSE(pw::IsWindowEnabled(Form->Handle()));
    EXPECT_TRUE(pw::IsWindowEnabled(Floating.Handle()));
    EXPECT_TRUE(pw::IsWindowVisible(Floating.Handle()));
    EXPECT_EQ(pw::GetActiveWindow(), Dialog.Handle());
    DropOpenOnTheFloatingToolbar(Dialog);
}

TEST_F(CustomizeDialogBarsTest, LeavingTheApplicationFromTheDialogHidesFloatingBarsUntilItsReturn) {
    TdxBarCustomizingForm& Dialog = OpenDialog();
    Input.DeactivateApplication();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(pw::IsWindowVisible(Floating.Handle()));
    // A click on the disabled main window brings the dialog forward, and the bars with it.
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetActiveWindow(), Dialog.Handle());
    EXPECT_TRUE(pw::IsWindowVisible(Floating.Handle()));
    EXPECT_TRUE(Tools->Visible());
}

// The program brings its main window (an edit on it) forward while the dialog is open: the
// dialog takes the activation, for good, and a press on a docked button still selects it for
// customizing.
TEST_F(FormMessagesTest, TheFormActivatedUnderTheCustomizeDialogHandsTheActivationToIt) {
    Sub(Bar->ItemLinks(), "&File");
    MakeToolbar();
    Button(Tools->ItemLinks(), "New");
    Button(Tools->ItemLinks(), "Save");
    auto& Edit = Form->Own<pf::TEdit>();
    Edit.SetParent(Form);
    Edit.SetBounds(20, 120, 120, 22);
    ShowBars();
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    TdxBarCustomizingForm* Dialog = GetCustomizingForm();
    ASSERT_NE(Dialog, nullptr);
    ASSERT_FALSE(pw::IsWindowEnabled(Form->Handle()));
    Form->Show();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetActiveWindow(), Dialog->Handle());
    EXPECT_TRUE(Dialog->Active());
    EXPECT_TRUE(pw::IsFrameActive(Form->Handle()));
    Input.Click(CentreOf(Tools->ItemLinks(), 1));
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->SelectedItem(), nullptr);
    EXPECT_EQ(Manager->SelectedItem()->ItemLink(), Tools->ItemLinks().Items(1));
    EndCustomizing();
}

// A form without a manager borrows the main form's menu: F1 on an entry of it asks for the
// entry's help, though the focus is in the other form's edit.
TEST_F(FormMessagesTest, F1InTheMainMenuOpenedFromAnotherFormAsksForTheEntrysHelp) {
    Sub(Bar->ItemLinks(), "&File").HelpContext = 40;
    Sub(Bar->ItemLinks(), "&Edit").HelpContext = 50;
    ShowMainMenu();
    Manager->AllowCallFromAnotherForm = true;
    struct MainForm {
        explicit MainForm(pf::TForm* Form) { pf::Application().SetMainForm(Form); }
        ~MainForm() {
            pf::Application().SetMainForm(nullptr);
            pf::Application().HelpFile.clear();
        }
    } Main(Form);
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(300, 350, 300, 200);
    auto& Edit = Other.Own<pf::TEdit>();
    Edit.SetParent(&Other);
    Edit.SetBounds(10, 10, 120, 22);
    Other.Show();
    Edit.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), Edit.Handle());
    BarHelpViewer Viewer;
    pf::Application().HelpFile = "bars.chm";
    Input.Key(Qt::Key_Alt);
    ASSERT_TRUE(Manager->IsInMenuMode());
    Input.Key(Qt::Key_Right);
    Input.Key(Qt::Key_F1);
    EXPECT_EQ(Viewer.Shown, (std::vector<int>{50}));
}

// The quick-customise menu of a floating toolbar whose form is not the active one goes with
// the form while it is hidden and comes back with it, without taking the activation.
// The form hidden hides the quick-customise bar with it, and a quick-customise bar that is hidden
// closes: the form shown again shows none.
TEST_F(FormMessagesTest, TheQuickCustomizeBarHidesWithItsFormAndSoCloses) {
    TdxBarControl& W = FloatingToolbar(300, 200);
    Manager->SetHideFloatingBarsWhenInactive(false);
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(700, 500, 200, 100);
    Other.Show();
    testsupport::PumpUntilIdle();
    const pg::TRect Mark = W.GetMarkScreenRect();
    Input.Click({(Mark.Left + Mark.Right) / 2, (Mark.Top + Mark.Bottom) / 2});
    const pw::HWND Quick = QuickCustomizeWindow(*Manager);
    ASSERT_NE(Quick, pw::NullHWnd);
    ASSERT_TRUE(pw::IsWindowVisible(Quick));
    Form->Hide();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(QuickCustomizeWindow(*Manager), pw::NullHWnd);
    EXPECT_FALSE(pw::IsWindowVisible(Quick));
    Form->Show();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(QuickCustomizeWindow(*Manager), pw::NullHWnd);
}

// The program hiding the form takes its floating toolbar away with it; showing the form again
// brings the toolbar back at its place, whether floating bars hide while the program is
// inactive or stay up.
TEST_F(FormMessagesTest, AFormHiddenAndShownAgainTakesItsFloatingBarAlong) {
    TdxBarControl& W = FloatingToolbar(300, 200);
    const pg::TRect Place = W.BoundsRect();
    ASSERT_TRUE(pw::IsWindowVisible(W.Handle()));
    for (const bool HideWhenInactive : {true, false}) {
        SCOPED_TRACE(HideWhenInactive ? "hiding when inactive" : "staying up when inactive");
        Manager->SetHideFloatingBarsWhenInactive(HideWhenInactive);
        Form->Hide();
        testsupport::PumpUntilIdle();
        auto* Hidden = dynamic_cast<TdxBarControl*>(Tools->Control());
        EXPECT_FALSE(Hidden && Hidden->HandleAllocated() && pw::IsWindowVisible(Hidden->Handle()));
        Form->Show();
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Tools->Visible());
        auto* Shown = dynamic_cast<TdxBarControl*>(Tools->Control());
        ASSERT_NE(Shown, nullptr);
        ASSERT_TRUE(Shown->HandleAllocated());
        EXPECT_TRUE(pw::IsWindowVisible(Shown->Handle()));
        EXPECT_EQ(Shown->BoundsRect(), Place);
    }
}

// The program minimising the form, whether it shows its hidden form minimised or minimises it
// where it stands, leaves the form's floating toolbar hidden, as the user minimising the form
// does, whether floating bars hide while the program is inactive or stay up; restoring the form,
// by the user or by the program, brings the toolbar back at its place.
TEST_F(FormMessagesTest, AFormTheProgramMinimisesKeepsItsFloatingBarHiddenUntilRestored) {
    TdxBarControl& W = FloatingToolbar(300, 200);
    const pg::TRect Place = W.BoundsRect();
    const struct {
        const char* Name;
        std::function<void()> Minimise;
    } Ways[] = {
        {"hidden, then shown minimised",
         [this] {
             Form->Hide();
             testsupport::PumpUntilIdle();
             Form->SetWindowState(pf::wsMinimized);
             Form->Show();
         }},
        {"minimised where it stands", [this] { Form->SetWindowState(pf::wsMinimized); }},
    };
    for (const auto& Way : Ways)
        for (const bool ByTheUser : {true, false})
            for (const bool HideWhenInactive : {true, false}) {
                SCOPED_TRACE(
                    std::string(Way.Name) +
                    (ByTheUser ? ", restored by the user" : ", restored by the program") +
                    (HideWhenInactive ? ", hiding when inactive" : ", staying up when inactive"));
                Manager->SetHideFloatingBarsWhenInactive(HideWhenInactive);
                Way.Minimise();
                testsupport::PumpUntilIdle();
                ASSERT_TRUE(pw::IsIconic(Form->Handle()));
                auto* Hidden = dynamic_cast<TdxBarControl*>(Tools->Control());
                EXPECT_FALSE(Hidden && Hidden->HandleAllocated() &&
                             pw::IsWindowVisible(Hidden->Handle()));
                if (ByTheUser) {
                    SysCommand(pw::SC_RESTORE);
                    Input.ActivateWindow(Form->Handle());
                } else {
                    Form->SetWindowState(pf::wsNormal);
                }
                testsupport::PumpUntilIdle();
                ASSERT_FALSE(pw::IsIconic(Form->Handle()));
                auto* Shown = dynamic_cast<TdxBarControl*>(Tools->Control());
                ASSERT_NE(Shown, nullptr);
                ASSERT_TRUE(Shown->HandleAllocated());
                EXPECT_TRUE(pw::IsWindowVisible(Shown->Handle()));
                EXPECT_EQ(Shown->BoundsRect(), Place);
            }
}

TEST_F(FormMessagesTest, MinimisingTheFormHidesItsFloatingBarsAndRestoringShowsThem) {
    TdxBarControl& W = FloatingToolbar(300, 200);
    ASSERT_TRUE(pw::IsWindowVisible(W.Handle()));
    SysCommand(pw::SC_MINIMIZE);
    EXPECT_TRUE(pw::IsIconic(Form->Handle()));
    EXPECT_FALSE(pw::IsWindowVisible(W.Handle()));
    SysCommand(pw::SC_RESTORE);
    EXPECT_FALSE(pw::IsIconic(Form->Handle()));
    EXPECT_TRUE(pw::IsWindowVisible(W.Handle()));
    EXPECT_NE(pw::GetActiveWindow(), W.Handle()) << "shown without activation";
}

// The display shrinks to 800 x 600: a floating bar beyond its right and bottom edges moves
// back inside; one that still lies inside stays where it is.
TEST_F(FormMessagesTest, ADisplayChangeMovesFloatingBarsBackIntoTheWorkArea) {
    TdxBarControl& W = FloatingToolbar(760, 560);
    const pg::TRect Before = W.BoundsRect();
    ASSERT_GT(Before.Right, 800);
    pw::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 580}}});
    pc::SendMessage(Form->Handle(), pw::WM_DISPLAYCHANGE, 32, 0);
    testsupport::PumpUntilIdle();
    pg::TRect After{};
    pw::GetWindowRect(W.Handle(), &After);
    EXPECT_EQ(After.Right, 800);
    EXPECT_EQ(After.Bottom, 580);
    EXPECT_EQ(After.Width(), Before.Width());

    // A work-area change does the same; a bar inside stays.
    W.SetBounds(100, 100, W.Width(), W.Height());
    pc::SendMessage(Form->Handle(), pw::WM_SETTINGCHANGE, pw::SPI_SETWORKAREA, 0);
    testsupport::PumpUntilIdle();
    pw::GetWindowRect(W.Handle(), &After);
    EXPECT_EQ(After.Left, 100);
    EXPECT_EQ(After.Top, 100);
}

// A floating bar that reaches past the right edge of the work area by less than its own width,
// and no further down than the work area: after a display change or a change of the work area it
// moves left until its right edge meets the work area's, at the same height and size.
TEST_F(FormMessagesTest, AFloatingBarPastTheRightEdgeMovesLeftUntilItsRightEdgeMeetsIt) {
    TdxBarControl& W = FloatingToolbar(300, 100);
    const int Width = W.Width(), Height = W.Height();
    ASSERT_GT(Width, 2);
    const struct {
        const char* Name;
        pc::UINT Message;
        pc::WPARAM WParam;
        int Past;
    } Cases[] = {{"display, one pixel past", pw::WM_DISPLAYCHANGE, 32, 1},
                 {"display, all but one pixel past", pw::WM_DISPLAYCHANGE, 32, Width - 1},
                 {"work area, half past", pw::WM_SETTINGCHANGE, pw::SPI_SETWORKAREA, Width / 2}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        pw::SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 768}}});
        W.SetBounds(800 - Width + Case.Past, 100, Width, Height);
        testsupport::PumpUntilIdle();
        pw::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 580}}});
        pc::SendMessage(Form->Handle(), Case.Message, Case.WParam, 0);
        testsupport::PumpUntilIdle();
        pg::TRect After{};
        pw::GetWindowRect(W.Handle(), &After);
        EXPECT_EQ(After, (pg::TRect{800 - Width, 100, 800, 100 + Height}));
    }
}

// A floating bar made visible before its form is shown stays unseen; a display change
// meanwhile moves its stored place and its window's bounds left until the right edge meets the
// work area's, and it shows with its form there, at the size it would have had shown floating
// on the shown form.
TEST_F(FormMessagesTest, AFloatingBarShownBeforeItsFormShowsWithItAtItsPlace) {
    Tools = Manager->Bars()->Add();
    Tools->SetCaption("ToolBar");
    for (const char* Caption : {"New", "Open", "Save"})
        Button(Tools->ItemLinks(), Caption);
    Tools->SetFloatLeft(760);
    Tools->SetFloatTop(100);
    Tools->SetDockingStyle(dsNone);
    Form->HandleNeeded();
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    auto* W = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(W, nullptr);
    EXPECT_FALSE(W->HandleAllocated() && pw::IsWindowVisible(W->Handle()));
    const int Width = W->Width(), Height = W->Height();
    ASSERT_GT(760 + Width, 800);

    pw::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 580}}});
    pc::SendMessage(Form->Handle(), pw::WM_DISPLAYCHANGE, 32, 0);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->FloatLeft(), 800 - Width);
    EXPECT_EQ(Tools->FloatTop(), 100);
    EXPECT_EQ(W->BoundsRect(), (pg::TRect{800 - Width, 100, 800, 100 + Height}));
    EXPECT_FALSE(W->HandleAllocated() && pw::IsWindowVisible(W->Handle()));

    ShowMainMenu();
    W = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(W, nullptr);
    ASSERT_TRUE(W->HandleAllocated());
    EXPECT_TRUE(pw::IsWindowVisible(W->Handle()));
    EXPECT_EQ(W->BoundsRect(), (pg::TRect{800 - Width, 100, 800, 100 + Height}));
    // The same bar hidden and shown floating again on the shown form has that size too.
    Tools->SetVisible(false);
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    W = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->BoundsRect(), (pg::TRect{800 - Width, 100, 800, 100 + Height}));
}

// F1 on a menu entry asks for the entry's help context; an entry without one gives the help of
// the entry whose menu it is in. A form with the help button in its caption (and no minimise or
// maximise button) shows the same help; the form's own topic does not show as well.
TEST_F(FormMessagesTest, F1OnAMenuEntryAsksForItsHelpContext) {
    Form->HelpContext = 5;
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    File.HelpContext = 40;
    Button(File.ItemLinks(), "&Open").HelpContext = 41;
    Button(File.ItemLinks(), "&Save");
    ShowMainMenu();
    pf::Application().HelpFile = "bars.chm";
    for (const bool HelpButton : {false, true}) {
        SCOPED_TRACE(HelpButton ? "with the help button" : "without the help button");
        if (HelpButton) Form->SetBorderIcons(pf::biSystemMenu | pf::biHelp);
        testsupport::PumpUntilIdle();
        BarHelpViewer Viewer;
        Input.MoveTo(CentreOf(Bar->ItemLinks(), 0));
        Input.Click(CentreOf(Bar->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        ASSERT_NE(File.ItemLinks().BarControl(), nullptr);
        Input.MoveTo(CentreOf(File.ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        Input.Key(Qt::Key_F1);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Viewer.Shown, (std::vector<int>{41}));
        Input.MoveTo(CentreOf(File.ItemLinks(), 1));
        testsupport::PumpUntilIdle();
        Input.Key(Qt::Key_F1);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Viewer.Shown, (std::vector<int>{41, 40}));
        CloseMenus();
        // The next press is one of its own, not the second of a double click.
        Clock.Advance(pw::GetDoubleClickTime() + 1);
    }
    pf::Application().HelpFile.clear();
}

// F1 typed in a toolbar's edit item the user is typing in shows the edit item's help, as F1 on
// a menu entry shows the entry's, and not the form's as well; the text typed stays.
TEST_F(FormMessagesTest, F1InAToolbarsEditItemShowsItsHelp) {
    Form->HelpContext = 5;
    Sub(Bar->ItemLinks(), "&File");
    ShowMainMenu();
    MakeToolbar();
    auto& Find = Form->Own<TdxBarEdit>();
    Find.SetCaption("Find");
    Find.HelpContext = 70;
    Tools->ItemLinks().Add(&Find);
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    auto* Control = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    BarHelpViewer Viewer;
    pf::Application().HelpFile = "bars.chm";
    Input.Click(CentreOf(Tools->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Control->Focused());
    ASSERT_EQ(TCustomdxBarControl::ActiveBarControl(), Control->Parent()) << "the toolbar in use";
    Input.Key(Qt::Key_A, "a");
    Input.Key(Qt::Key_F1);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Viewer.Shown, (std::vector<int>{70}));
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Find.Text(), "a");
    pf::Application().HelpFile.clear();
}

// Help asked for by pointing (the caption's help button, then a click on a bar): the window
// pointed at is asked for help at the click point, with no bar in use. An item of a toolbar whose
// row is thicker than the item, or an entry of the menu bar, shows its own help; a point of the
// row beside the item as drawn shows none.
TEST_F(FormMessagesTest, HelpPointedAtABarItemShowsTheItemsHelp) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    File.HelpContext = 40;
    Button(File.ItemLinks(), "&Open");
    MakeToolbar();
    Manager->SetLargeIcons(true);
    Button(Tools->ItemLinks(), "Large").HelpContext = 80;
    TdxBarSubItem& More = Sub(Tools->ItemLinks(), "M");
    More.HelpContext = 81;
    Button(More.ItemLinks(), "&Open");
    Form->SetBorderIcons(pf::biSystemMenu | pf::biHelp);
    ShowBars();
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    pf::Application().HelpFile = "bars.chm";
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    TdxBarItemControl* Entry = Tools->ItemLinks().Items(1)->Control();
    const pg::TRect E = W.GetDrawnItemRect(Entry);
    const pg::TRect Row = W.GetItemRect(Entry);
    ASSERT_GT(E.Top - Row.Top, 2) << "the row is thicker than the entry";
    auto PointAt = [](TCustomdxBarControl& Window, pg::TPoint Client) {
        pw::HELPINFO Info;
        Info.iContextType = pw::HELPINFO_WINDOW;
        Info.hItemHandle = Window.Handle();
        Info.MousePos = Window.ClientToScreen(Client);
        pc::SendMessage(Window.Handle(), pw::WM_HELP, 0, reinterpret_cast<pw::LPARAM>(&Info));
        testsupport::PumpUntilIdle();
    };
    BarHelpViewer Viewer;
    PointAt(W, {(E.Left + E.Right) / 2, (E.Top + E.Bottom) / 2});
    EXPECT_EQ(Viewer.Shown, (std::vector<int>{81}));
    PointAt(W, {(E.Left + E.Right) / 2, Row.Top + 1});
    EXPECT_EQ(Viewer.Shown, (std::vector<int>{81})) << "beside the entry as drawn";
    const pg::TRect F = Bar->ItemLinks().Items(0)->ItemRect;
    PointAt(BarWindow(), {(F.Left + F.Right) / 2, (F.Top + F.Bottom) / 2});
    EXPECT_EQ(Viewer.Shown, (std::vector<int>{81, 40}));
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    EXPECT_EQ(MenuOf(File), nullptr);
    pf::Application().HelpFile.clear();
}

// The help button put into the caption of the shown form: the form's menu bar is still shown where
// it was, and a click on File opens File's menu.
TEST_F(FormMessagesTest, TheMenuBarStaysShownWhenTheHelpButtonIsPutIntoTheCaption) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    ShowMainMenu();
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    auto* Window = dynamic_cast<TdxBarControl*>(Bar->Control());
    ASSERT_NE(Window, nullptr);
    const pg::TPoint Before = CentreOf(Bar->ItemLinks(), 0);
    ASSERT_EQ(pw::WindowFromPoint(Before), Window->Handle());
    Form->SetBorderIcons(pf::biSystemMenu | pf::biHelp);
    testsupport::PumpUntilIdle();
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    Window = dynamic_cast<TdxBarControl*>(Bar->Control());
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(Window->Handle()));
    EXPECT_EQ(CentreOf(Bar->ItemLinks(), 0), Before);
    Input.Click(CentreOf(Bar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    EXPECT_NE(File.ItemLinks().BarControl(), nullptr);
    CloseMenus();
}

// While a modal dialog is up over the form, the form's bars act on no click and no double click:
// a floating toolbar's button (one that stays up while its form is inactive) runs nothing, the
// main menu's entry opens no menu, and no bar is put in use.
TEST_F(FormMessagesTest, UnderAModalDialogTheFormsBarsActOnNoClick) {
    Manager->SetHideFloatingBarsWhenInactive(false);
    TdxBarControl& Floating = FloatingToolbar(700, 200);
    TdxBarSubItem& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    pf::Application().SetMainForm(Form);
    auto& Dialog = FRoot->Own<pf::TForm>();
    Dialog.SetBounds(300, 400, 200, 100);
    struct Seen {
        bool FloatingShown = false;
        bool MenuOpen = false;
        bool InUse = false;
    };
    std::vector<Seen> Seens;
    const auto Look = [&] {
        testsupport::PumpUntilIdle();
        Seens.push_back({pw::IsWindowVisible(Floating.Handle()) != 0,
                         File.ItemLinks().BarControl() != nullptr,
                         TCustomdxBarControl::ActiveBarControl() != nullptr});
    };
    Clock.Schedule(Clock.Now() + 100, [&] {
        for (const bool Double : {false, true}) {
            for (const pg::TPoint At :
                 {CentreOf(Tools->ItemLinks(), 0), CentreOf(Bar->ItemLinks(), 0)}) {
                Clock.Advance(pw::GetDoubleClickTime() + 1);
                Input.Click(At);
                if (Double) Input.Click(At);
                Look();
            }
        }
        Dialog.SetModalResult(pf::mrOk);
    });
    EXPECT_EQ(Dialog.ShowModal(), pf::mrOk);
    EXPECT_EQ(Runs, std::vector<std::string>{});
    ASSERT_EQ(Seens.size(), 4u);
    for (std::size_t I = 0; I < Seens.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_TRUE(Seens[I].FloatingShown);
        EXPECT_FALSE(Seens[I].MenuOpen);
        EXPECT_FALSE(Seens[I].InUse);
    }
    pf::Application().SetMainForm(nullptr);
}

// A right click on a field of the form, which a menu is bound to, while the Customize dialog is
// up (the form disabled): the bound menu does not open, no bar is put in use, and the dialog
// stays the active window.
TEST_F(CustomizeDialogBarsTest, ARightClickOnTheDisabledFormsFieldOpensNoBoundMenu) {
    auto& Field = Form->Own<pf::TEdit>();
    Field.SetParent(Form);
    Field.SetBounds(20, 120, 120, 22);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Menu.ReturnAtOnce = true;
    auto& Paste = Form->Own<TdxBarButton>();
    Paste.SetCaption("&Paste");
    int Pastes = 0;
    Paste.OnClick = [&Pastes](pc::TObject*) { ++Pastes; };
    Menu.ItemLinks().Add(&Paste);
    TdxBarPopupMenuLink* Link = Manager->PopupMenuLinks()->Add();
    Link->SetControl(&Field);
    Link->SetPopupMenu(&Menu);
    testsupport::PumpUntilIdle();
    TdxBarCustomizingForm& Dialog = OpenDialog();
    ASSERT_FALSE(pw::IsWindowEnabled(Form->Handle()));
    const pg::TPoint At = Field.ClientToScreen({10, 10});
    Input.Click(At, Qt::RightButton);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Menu.Shown());
    EXPECT_EQ(Menu.ItemLinks().BarControl(), nullptr);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    EXPECT_EQ(pw::GetActiveWindow(), Dialog.Handle());
    Input.Key(Qt::Key_Down);
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Pastes, 0);
    EXPECT_EQ(Field.Text(), "");
    if (Menu.Shown())
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
}

// The help button put into the caption of the shown form instead of minimise and maximise: its
// floating toolbar is up where it was and runs its commands, the menu bar opens its menu on a
// click and is put in use by Alt, and the form keeps the activation.
TEST_F(FormMessagesTest, TheFormsBarsWorkOnAfterItsCaptionButtonsChange) {
    FloatingToolbar(700, 200);
    TdxBarSubItem& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    const auto WindowRect = [](TdxBarControl* W) {
        pg::TRect R{};
        if (W && W->HandleAllocated()) pw::GetWindowRect(W->Handle(), &R);
        return R;
    };
    const pg::TRect Before = WindowRect(dynamic_cast<TdxBarControl*>(Tools->Control()));
    Form->SetBorderIcons(pf::biSystemMenu | pf::biHelp);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    auto* Floating = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(Floating, nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(Floating->Handle()));
    EXPECT_EQ(WindowRect(Floating), Before);
    Input.Click(CentreOf(Tools->ItemLinks(), 1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, std::vector<std::string>{"Open"});
    Input.Click(CentreOf(Bar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    EXPECT_NE(File.ItemLinks().BarControl(), nullptr);
    Input.Key(Qt::Key_Escape);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Manager->IsInMenuMode());
    Input.Key(Qt::Key_Alt);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Manager->IsInMenuMode());
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
}

// The help button put into the caption of the form while another form is the active one: its
// floating toolbar, hidden while the form is inactive, stays hidden, and the other form keeps the
// activation and the keys; the form activated again shows the toolbar where it was.
TEST_F(FormMessagesTest, TheToolbarOfAnInactiveFormWhoseCaptionChangesStaysHiddenUntilActive) {
    FloatingToolbar(700, 200);
    const auto WindowRect = [this] {
        pg::TRect R{};
        auto* W = dynamic_cast<TdxBarControl*>(Tools->Control());
        if (W && W->HandleAllocated()) pw::GetWindowRect(W->Handle(), &R);
        return R;
    };
    const auto ToolbarShown = [this] {
        auto* W = dynamic_cast<TdxBarControl*>(Tools->Control());
        return W && W->HandleAllocated() && pw::IsWindowVisible(W->Handle());
    };
    const pg::TRect Before = WindowRect();
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(300, 450, 300, 200);
    auto& Edit = Other.Own<pf::TEdit>();
    Edit.SetParent(&Other);
    Edit.SetBounds(10, 10, 120, 22);
    Other.Show();
    testsupport::PumpUntilIdle();
    Input.Click(Edit.ClientToScreen({5, 5}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), Edit.Handle());
    ASSERT_FALSE(ToolbarShown());
    Form->SetBorderIcons(pf::biSystemMenu | pf::biHelp);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(ToolbarShown());
    EXPECT_EQ(pw::GetActiveWindow(), Other.Handle());
    Input.Key(Qt::Key_Y, "y");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit.Text(), "y");
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(ToolbarShown());
    EXPECT_EQ(WindowRect(), Before);
}

// A bar docked on a dock site that is on no parent yet waits; the form places it when it gets
// its window (the site is on the form by then).
TEST_F(FormMessagesTest, ABarWaitingForItsDockSiteIsPlacedWhenTheFormGetsItsWindow) {
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetAlign(pf::alTop);
    Tools = Manager->Bars()->Add();
    Tools->SetCaption("ToolBar");
    Button(Tools->ItemLinks(), "New");
    Tools->SetDockControl(&Site);
    Tools->SetVisible(true);
    EXPECT_EQ(Manager->GetPendingBarCount(), 1);
    EXPECT_EQ(Tools->Control(), nullptr);
    Site.SetParent(Form);
    ASSERT_FALSE(Form->HandleAllocated());
    Form->Show();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Manager->GetPendingBarCount(), 0);
    ASSERT_NE(Tools->Control(), nullptr);
    auto* W = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(W, nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(W->Handle()));
    EXPECT_EQ(W->DockSite(), &Site);
}

} // namespace
} // namespace toolkit::bars
