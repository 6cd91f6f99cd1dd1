#include "toolkit/bars/customizing/dx_bar_customizing_form.h"
#include "toolkit/bars/customizing/tests/bar_help_viewer.h"

#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/help_manager.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/win/cursors.h"
#include "platform/win/input_state.h"
#include "platform/win/message_beep.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"

#include <functional>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// The menu bar, a toolbar of four buttons and a hidden bar; the Customize dialog opened by
// Customizing(true), with the name dialog answered by the test.
class CustomizingFormTest : public MenuFormFixture {
protected:
    CustomizingFormTest() {
        MakeMainMenu();
        Sub(Bar->ItemLinks(), "&File");
        MakeToolbar();
        for (const char* Caption : {"B1", "B2", "B3", "B4"})
            Button(Tools->ItemLinks(), Caption);
        Secret = Manager->Bars()->Add();
        Secret->SetCaption("Secret");
        Secret->SetHidden(true);
        Manager->OnShowCustomizingForm = [this](pc::TObject*) { Events.push_back("show"); };
        Manager->OnHideCustomizingForm = [this](pc::TObject*) { Events.push_back("hide"); };
        ShowBars();
        FPreviousQuery =
            SetdxBarNameQuery([this](TdxBarNameMode Mode, std::string& Name, TdxBar*, TdxBars*) {
                Proposals.push_back(Name);
                Modes.push_back(Mode);
                if (WhileAsked) WhileAsked();
                if (Answer.empty()) return false;
                Name = Answer;
                return true;
            });
    }
    ~CustomizingFormTest() override {
        EndCustomizing();
        SetdxBarNameQuery(FPreviousQuery);
    }

    TdxBarCustomizingForm& Open() {
        Manager->Customizing(true);
        testsupport::PumpUntilIdle();
        TdxBarCustomizingForm* Dialog = GetCustomizingForm();
        EXPECT_NE(Dialog, nullptr);
        return *Dialog;
    }
    void ClickControl(pf::TControl& Control) {
        Input.Click(Control.ClientToScreen({Control.Width() / 2, Control.Height() / 2}));
        testsupport::PumpUntilIdle();
    }
    std::vector<std::string> Rows(TdxBarCustomizingForm& Dialog) {
        std::vector<std::string> Result;
        for (int I = 0; I < Dialog.BarsListBox().Items().Count(); ++I)
            Result.push_back(Dialog.BarsListBox().Items()[I]);
        return Result;
    }
    // The captions of the toolbars not hidden, in order.
    std::vector<std::string> ShownBars() const {
        std::vector<std::string> Captions;
        for (int I = 0; I < Manager->Bars()->Count(); ++I)
            if (!Manager->Bars()->Items(I)->Hidden())
                Captions.push_back(Manager->Bars()->Items(I)->Caption());
        return Captions;
    }
    // Once the question about to be asked is up, the program deletes Bar and the user answers
    // OK; Answered counts the questions so answered.
    void DeleteWhileTheQuestionIsUp(TdxBar* Bar, int* Answered = nullptr) {
        Clock.Schedule(Clock.Now() + 10, [this, Bar, Answered] {
            Manager->Bars()->Delete(Bar->Index());
            testsupport::PumpUntilIdle();
            for (int I = 0; I < pf::Screen().FormCount(); ++I)
                if (pf::TCustomForm* F = pf::Screen().Forms(I); F->Modal()) {
                    F->SetModalResult(pf::mrOk);
                    if (Answered) ++*Answered;
                }
        });
    }
    // The centre of a row's check box or of its text, on the screen.
    pg::TPoint CheckOf(TdxBarCustomizingForm& Dialog, int Row) {
        const pg::TRect R = Dialog.BarsListBox().CheckRect(Row);
        return Dialog.BarsListBox().ClientToScreen(
            {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }
    // A modal dialog to show: its button Open turns customizing on, its Cancel button (Esc)
    // ends it.
    struct ModalDialog {
        pf::TForm& Form;
        pf::TButton& Open;
    };
    ModalDialog MakeModalDialog() {
        auto& Modal = FRoot->Own<pf::TForm>();
        Modal.SetBounds(20, 500, 220, 120);
        auto& Open = Modal.Own<pf::TButton>();
        Open.SetParent(&Modal);
        Open.SetBounds(10, 10, 120, 25);
        Open.OnClick = [this](pc::TObject*) { Manager->Customizing(true); };
        auto& Cancel = Modal.Own<pf::TButton>();
        Cancel.SetParent(&Modal);
        Cancel.SetBounds(10, 50, 120, 25);
        Cancel.Cancel = true;
        Cancel.ModalResult = pf::mrCancel;
        return {Modal, Open};
    }

    TdxBar* Secret = nullptr;
    std::vector<std::string> Events;
    std::vector<std::string> Proposals;
    std::vector<TdxBarNameMode> Modes;
    std::string Answer;
    // What the program does while a name is asked for.
    std::function<void()> WhileAsked;

private:
    TdxBarNameQuery FPreviousQuery;
};

TEST_F(CustomizingFormTest, OpeningDisablesTheFormAndClosingEnablesItAndEndsCustomizing) {
    TdxBarCustomizingForm& Dialog = Open();
    EXPECT_TRUE(Manager->IsCustomizing());
    EXPECT_EQ(Events, (std::vector<std::string>{"show"}));
    EXPECT_EQ(Manager->CustomizingFormHandle, Dialog.Handle());
    EXPECT_TRUE(pw::IsWindowVisible(Dialog.Handle()));
    EXPECT_FALSE(pw::IsWindowEnabled(Form->Handle()));
    EXPECT_EQ(Dialog.Caption(), "Customize");
    EXPECT_EQ(Dialog.ClientWidth(), 366);
    EXPECT_EQ(Dialog.ClientHeight(), 310);
    // Run modally, the dialog's Close ends it with OK; modeless, it closes it as ever.
    EXPECT_EQ(Dialog.BClose().ModalResult, pf::mrOk);
    ASSERT_EQ(Dialog.PageControl().PageCount(), 3);
    EXPECT_EQ(Dialog.PageControl().ActivePage(), &Dialog.ToolbarsPage());
    testsupport::TempFolder Folder("customizing_form");
    EXPECT_TRUE(testsupport::SaveWindowPng(Dialog.Handle(), Folder.PathOf("customize_dialog.png")));

    // A second opening does nothing.
    ShowCustomizingForm(*Manager, true);
    EXPECT_EQ(GetCustomizingForm(), &Dialog);
    EXPECT_EQ(Events.size(), 1u);

    ClickControl(Dialog.BClose());
    EXPECT_EQ(GetCustomizingForm(), nullptr);
    EXPECT_FALSE(Manager->IsCustomizing());
    EXPECT_EQ(Manager->CustomizingFormHandle, pw::HWND{});
    EXPECT_TRUE(pw::IsWindowEnabled(Form->Handle()));
    EXPECT_EQ(Events, (std::vector<std::string>{"show", "hide"}));
}

// The Customize dialog opened from a button of a modal dialog: it comes up over the modal dialog
// and takes the user's clicks and keys, and the form's toolbars under both still take clicks for
// customizing. Closed before the modal dialog (by its Close button) it gives the modal dialog the
// keys again; closed after it (the modal dialog ended by the program meanwhile) it is still the
// one taking keys until then, with the form disabled under it as ever. Either way, once both are
// gone the form is enabled and active, out of customizing, and a toolbar button clicked runs its
// command.
TEST_F(CustomizingFormTest, TheDialogOpenedFromAModalDialogTakesTheInputAndLeavesAllAsItWas) {
    int B1Clicks = 0;
    Tools->ItemLinks().Items(0)->Item()->OnClick = [&](pc::TObject*) { ++B1Clicks; };
    for (const bool CustomizeClosedFirst : {true, false}) {
        SCOPED_TRACE(CustomizeClosedFirst ? "the Customize dialog closed first"
                                          : "the modal dialog ended first");
        auto [Modal, Open] = MakeModalDialog();
        bool Opened = false, Toggled = false, KeyToggled = false, Selected = false;
        bool ModalActiveAfter = false, StillOpenAfterModal = false, KeysAfterModal = false;
        Clock.Schedule(Clock.Now() + 100, [&] {
            ClickControl(Open);
            TdxBarCustomizingForm* Dialog = GetCustomizingForm();
            Opened = Dialog != nullptr && Manager->IsCustomizing() &&
                     pw::GetActiveWindow() == Dialog->Handle() &&
                     pw::IsWindowEnabled(Dialog->Handle());
            if (!Dialog) {
                Modal.SetModalResult(pf::mrAbort);
                return;
            }
            // The toolbar's row: a click on its check hides the toolbar, Space shows it again.
            Input.Click(CheckOf(*Dialog, 1));
            testsupport::PumpUntilIdle();
            Toggled = !Tools->Visible();
            Input.Key(Qt::Key_Space, " ");
            testsupport::PumpUntilIdle();
            KeyToggled = Tools->Visible();
            Input.Click(CentreOf(Tools->ItemLinks(), 1));
            testsupport::PumpUntilIdle();
            Selected = Manager->SelectedItem() != nullptr &&
                       Manager->SelectedItem() == Tools->ItemLinks().Items(1)->Control();
            if (CustomizeClosedFirst) {
                ClickControl(Dialog->BClose());
                ModalActiveAfter = pw::GetActiveWindow() == Modal.Handle();
                Input.Key(Qt::Key_Escape, "\x1b");
                testsupport::PumpUntilIdle();
            } else {
                Modal.SetModalResult(pf::mrCancel);
            }
        });
        // Should the user's steps not end it, the program ends the modal dialog at last.
        Clock.Schedule(Clock.Now() + 200, [&] { Modal.SetModalResult(pf::mrAbort); });
        const int Result = Modal.ShowModal();
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Opened) << "the Customize dialog came up over the modal dialog, active";
        EXPECT_TRUE(Toggled) << "a click on its toolbar row's check";
        EXPECT_TRUE(KeyToggled) << "Space on its toolbar row";
        EXPECT_TRUE(Selected) << "the form's toolbar takes a click for customizing";
        EXPECT_EQ(Result, pf::mrCancel);
        if (CustomizeClosedFirst) {
            EXPECT_TRUE(ModalActiveAfter) << "closed, it gives the modal dialog the keys";
        } else {
            TdxBarCustomizingForm* Dialog = GetCustomizingForm();
            StillOpenAfterModal = Dialog != nullptr && Manager->IsCustomizing();
            EXPECT_TRUE(StillOpenAfterModal) << "the modal dialog's end leaves it open";
            EXPECT_FALSE(pw::IsWindowEnabled(Form->Handle()))
                << "the form stays disabled while the Customize dialog is open";
            if (Dialog) {
                KeysAfterModal = pw::GetActiveWindow() == Dialog->Handle();
                EXPECT_TRUE(KeysAfterModal) << "and it takes the keys";
                Input.Key(Qt::Key_Space, " ");
                testsupport::PumpUntilIdle();
                EXPECT_FALSE(Tools->Visible()) << "Space on its toolbar row after the modal end";
                Input.Key(Qt::Key_Space, " ");
                testsupport::PumpUntilIdle();
                ClickControl(Dialog->BClose());
            }
        }
        EndCustomizing();
        EXPECT_EQ(GetCustomizingForm(), nullptr);
        EXPECT_FALSE(Manager->IsCustomizing());
        EXPECT_TRUE(Tools->Visible());
        EXPECT_TRUE(pw::IsWindowEnabled(Form->Handle()));
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(Manager->SelectedItem(), nullptr);
        B1Clicks = 0;
        Input.Click(CentreOf(Tools->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(B1Clicks, 1) << "a toolbar button clicked runs its command";
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// A form of the program without bars, disabled by a modal dialog only: the Customize dialog
// opened from the modal dialog leaves such a form alone, as it does when opened on its own. Once
// the user closed the modal dialog (by its Cancel button) with the Customize dialog still up, the
// form takes the user's clicks again: its button runs, while the bars' form stays disabled under
// the Customize dialog.
TEST_F(CustomizingFormTest, AFormWithoutBarsTakesClicksOnceTheModalDialogClosesUnderTheDialog) {
    auto& Notes = FRoot->Own<pf::TForm>();
    Notes.SetBounds(700, 400, 200, 150);
    auto& Note = Notes.Own<pf::TButton>();
    Note.SetParent(&Notes);
    Note.SetBounds(10, 10, 120, 25);
    int NoteClicks = 0;
    Note.OnClick = [&](pc::TObject*) { ++NoteClicks; };
    Notes.Show();
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    auto& Modal = FRoot->Own<pf::TForm>();
    Modal.SetBounds(20, 500, 220, 120);
    auto& Open = Modal.Own<pf::TButton>();
    Open.SetParent(&Modal);
    Open.SetBounds(10, 10, 120, 25);
    Open.OnClick = [&](pc::TObject*) { Manager->Customizing(true); };
    auto& Cancel = Modal.Own<pf::TButton>();
    Cancel.SetParent(&Modal);
    Cancel.SetBounds(10, 50, 120, 25);
    Cancel.ModalResult = pf::mrCancel;
    bool Opened = false;
    Clock.Schedule(Clock.Now() + 100, [&] {
        ClickControl(Open);
        Opened = GetCustomizingForm() != nullptr;
        ClickControl(Cancel);
    });
    Clock.Schedule(Clock.Now() + 200, [&] { Modal.SetModalResult(pf::mrAbort); });
    EXPECT_EQ(Modal.ShowModal(), pf::mrCancel) << "the user closed the modal dialog";
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Opened);
    ASSERT_NE(GetCustomizingForm(), nullptr) << "the Customize dialog is still up";
    EXPECT_FALSE(pw::IsWindowEnabled(Form->Handle())) << "the bars' form stays disabled";
    EXPECT_TRUE(pw::IsWindowEnabled(Notes.Handle())) << "the form without bars is enabled";
    ClickControl(Note);
    EXPECT_EQ(NoteClicks, 1) << "its button runs";
    ClickControl(GetCustomizingForm()->BClose());
    EXPECT_TRUE(pw::IsWindowEnabled(Form->Handle()));
    EXPECT_TRUE(pw::IsWindowEnabled(Notes.Handle()));
}

// A modal dialog with toolbars of its own, whose Customize dialog is up over it, ended by the
// program: the user is not left without a window to use. Either the Customize dialog still shows
// (and takes the keys) or the main form takes clicks again.
TEST_F(CustomizingFormTest, AModalDialogEndedUnderItsOwnCustomizeDialogLeavesAWindowToUse) {
    auto& Modal = FRoot->Own<pf::TForm>();
    Modal.SetBounds(20, 400, 300, 200);
    auto& Own = Modal.Own<TdxBarManager>();
    TdxBar* Strip = Own.Bars()->Add();
    Strip->SetCaption("Strip");
    Strip->SetDockingStyle(dsTop);
    auto& Tool = Modal.Own<TdxBarButton>();
    Tool.SetCaption("Tool");
    Strip->ItemLinks().Add(&Tool);
    Strip->SetVisible(true);
    bool Opened = false;
    Clock.Schedule(Clock.Now() + 100, [&] {
        Own.Customizing(true);
        testsupport::PumpUntilIdle();
        Opened = GetCustomizingForm() != nullptr;
    });
    Clock.Schedule(Clock.Now() + 200, [&] { Modal.SetModalResult(pf::mrOk); });
    EXPECT_EQ(Modal.ShowModal(), pf::mrOk);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Opened);
    TdxBarCustomizingForm* Dialog = GetCustomizingForm();
    const bool DialogShows = Dialog != nullptr && pw::IsWindowVisible(Dialog->Handle());
    EXPECT_TRUE(DialogShows || pw::IsWindowEnabled(Form->Handle()))
        << "the main form is disabled while no dialog shows";
    if (DialogShows) {
        EXPECT_EQ(pw::GetActiveWindow(), Dialog->Handle());
    }
    if (Own.IsCustomizing()) Own.Customizing(false);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(pw::IsWindowEnabled(Form->Handle()));
}

// A modal dialog over the Customize dialog has the user's input to itself: a click on the
// Customize dialog's toolbar row, Space, and a click on a toolbar of the form under both change
// nothing. Closed with Esc, it gives the Customize dialog back the keys, the form still disabled
// and customizing still on; closing the Customize dialog then ends customizing.
TEST_F(CustomizingFormTest, AModalDialogOverTheDialogHasTheInputUntilItCloses) {
    TdxBarCustomizingForm& Dialog = Open();
    auto& Modal = FRoot->Own<pf::TForm>();
    Modal.SetBounds(20, 500, 220, 120);
    auto& Cancel = Modal.Own<pf::TButton>();
    Cancel.SetParent(&Modal);
    Cancel.SetBounds(10, 50, 120, 25);
    Cancel.Cancel = true;
    Cancel.ModalResult = pf::mrCancel;
    bool ModalActive = false, DialogDisabled = false;
    bool RowUnchanged = false, SpaceUnchanged = false, NothingSelected = false;
    Clock.Schedule(Clock.Now() + 100, [&] {
        ModalActive = pw::GetActiveWindow() == Modal.Handle();
        DialogDisabled = !pw::IsWindowEnabled(Dialog.Handle());
        Input.Click(CheckOf(Dialog, 1));
        testsupport::PumpUntilIdle();
        RowUnchanged = Tools->Visible();
        Input.Key(Qt::Key_Space, " ");
        testsupport::PumpUntilIdle();
        SpaceUnchanged = Tools->Visible();
        Input.Click(CentreOf(Tools->ItemLinks(), 1));
        testsupport::PumpUntilIdle();
        NothingSelected = Manager->SelectedItem() == nullptr;
        Input.Click(Modal.ClientToScreen({150, 10}));
        Input.Key(Qt::Key_Escape, "\x1b");
        testsupport::PumpUntilIdle();
    });
    Clock.Schedule(Clock.Now() + 200, [&] { Modal.SetModalResult(pf::mrAbort); });
    EXPECT_EQ(Modal.ShowModal(), pf::mrCancel) << "Esc closed the modal dialog";
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(ModalActive);
    EXPECT_TRUE(DialogDisabled);
    EXPECT_TRUE(RowUnchanged) << "a click on the Customize dialog's row does nothing";
    EXPECT_TRUE(SpaceUnchanged) << "Space reaches the modal dialog, not the toolbar row";
    EXPECT_TRUE(NothingSelected) << "a click on the form's toolbar selects nothing";
    ASSERT_EQ(GetCustomizingForm(), &Dialog);
    EXPECT_TRUE(Manager->IsCustomizing());
    EXPECT_FALSE(pw::IsWindowEnabled(Form->Handle()));
    EXPECT_EQ(pw::GetActiveWindow(), Dialog.Handle());
    ClickControl(Dialog.BClose());
    EXPECT_EQ(GetCustomizingForm(), nullptr);
    EXPECT_FALSE(Manager->IsCustomizing());
    EXPECT_TRUE(pw::IsWindowEnabled(Form->Handle()));
    EXPECT_TRUE(Tools->Visible());
}

// The Customize dialog over a modal dialog it was opened from closes alone: Esc, or its window's
// close box, closes it and not the modal dialog, which then has the keys; the modal dialog's own
// Esc then closes it, and the form is enabled, active and out of customizing.
TEST_F(CustomizingFormTest, TheDialogOverAModalDialogClosesAloneByEscOrItsCloseBox) {
    for (const bool CloseBox : {false, true}) {
        SCOPED_TRACE(CloseBox ? "its close box" : "Esc");
        auto [Modal, Open] = MakeModalDialog();
        bool Opened = false, ClosedAlone = false, ModalHasKeys = false;
        Clock.Schedule(Clock.Now() + 100, [&] {
            ClickControl(Open);
            TdxBarCustomizingForm* Dialog = GetCustomizingForm();
            Opened = Dialog != nullptr && pw::GetActiveWindow() == Dialog->Handle();
            if (!Dialog) return;
            if (CloseBox) {
                pc::SendMessage(Dialog->Handle(), pw::WM_SYSCOMMAND, pw::SC_CLOSE, 0);
            } else {
                Input.Key(Qt::Key_Escape, "\x1b");
            }
            testsupport::PumpUntilIdle();
            ClosedAlone = GetCustomizingForm() == nullptr && !Manager->IsCustomizing() &&
                          pw::IsWindowVisible(Modal.Handle());
            ModalHasKeys = pw::GetActiveWindow() == Modal.Handle();
            Input.Key(Qt::Key_Escape, "\x1b");
            testsupport::PumpUntilIdle();
        });
        Clock.Schedule(Clock.Now() + 200, [&] { Modal.SetModalResult(pf::mrAbort); });
        EXPECT_EQ(Modal.ShowModal(), pf::mrCancel) << "the modal dialog's Esc closed it";
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Opened);
        EXPECT_TRUE(ClosedAlone) << "the Customize dialog closed, the modal dialog still up";
        EXPECT_TRUE(ModalHasKeys);
        EndCustomizing();
        EXPECT_TRUE(pw::IsWindowEnabled(Form->Handle()));
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// Customizing ended by the program while a modal dialog is up over the Customize dialog: the
// Customize dialog goes, but the form stays disabled behind the modal dialog, so a click on its
// toolbar runs nothing until the modal dialog is closed; then the form is enabled and active and
// the click runs the command.
TEST_F(CustomizingFormTest, CustomizingEndedUnderAModalDialogLeavesTheFormDisabledUntilItCloses) {
    int B1Clicks = 0;
    Tools->ItemLinks().Items(0)->Item()->OnClick = [&](pc::TObject*) { ++B1Clicks; };
    Open();
    auto& Modal = FRoot->Own<pf::TForm>();
    Modal.SetBounds(20, 500, 220, 120);
    bool FormDisabled = false, DialogGone = false;
    int ClicksMeanwhile = -1;
    Clock.Schedule(Clock.Now() + 100, [&] {
        Manager->Customizing(false);
        testsupport::PumpUntilIdle();
        DialogGone = GetCustomizingForm() == nullptr;
        FormDisabled = !pw::IsWindowEnabled(Form->Handle());
        Input.Click(CentreOf(Tools->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        ClicksMeanwhile = B1Clicks;
        Modal.SetModalResult(pf::mrOk);
    });
    EXPECT_EQ(Modal.ShowModal(), pf::mrOk);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(DialogGone);
    EXPECT_TRUE(FormDisabled) << "the form behind the modal dialog stays disabled";
    EXPECT_EQ(ClicksMeanwhile, 0) << "its toolbar runs nothing behind the modal dialog";
    EXPECT_TRUE(pw::IsWindowEnabled(Form->Handle()));
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    B1Clicks = 0;
    Input.Click(CentreOf(Tools->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(B1Clicks, 1);
}

TEST_F(CustomizingFormTest, EndingCustomizingByProgramClosesTheDialog) {
    Open();
    Manager->Customizing(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(GetCustomizingForm(), nullptr);
    EXPECT_TRUE(pw::IsWindowEnabled(Form->Handle()));
    EXPECT_EQ(Events, (std::vector<std::string>{"show", "hide"}));
}

// A manager freed while the user customizes takes the dialog along and gives the forms back.
TEST_F(CustomizingFormTest, FreeingTheManagerClosesTheDialogAndEnablesTheForm) {
    Open();
    ASSERT_FALSE(pw::IsWindowEnabled(Form->Handle()));
    Form->FreeComponent(*Manager);
    Manager = nullptr;
    testsupport::PumpUntilIdle();
    EXPECT_EQ(GetCustomizingForm(), nullptr);
    EXPECT_TRUE(pw::IsWindowEnabled(Form->Handle()));
    EXPECT_EQ(Events, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(CustomizingFormTest, TheListHasTheBarsThatAreNotHiddenAndTheirChecksToggleThem) {
    TdxBarCustomizingForm& Dialog = Open();
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu", "ToolBar"}));
    EXPECT_EQ(Dialog.BarsListBox().ItemIndex(), 0);

    // The main menu cannot be closed: its check beeps.
    const int Beeps = pw::MessageBeepCount();
    Input.Click(CheckOf(Dialog, 0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::MessageBeepCount(), Beeps + 1);
    EXPECT_TRUE(Bar->Visible());

    Input.Click(CheckOf(Dialog, 1));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Tools->Visible());
    EXPECT_EQ(Dialog.BarsListBox().ItemIndex(), 1);
    // Space on the selected row shows it again.
    Input.Key(Qt::Key_Space, " ");
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Tools->Visible());

    // The buttons follow the selection: a designed toolbar is not the user's to rename.
    EXPECT_TRUE(Dialog.BBarNew().Enabled());
    EXPECT_TRUE(Dialog.BBarDelete().Enabled());
    Dialog.BarsListBox().SetItemIndex(0);
    Dialog.BarsListBoxClick();
    EXPECT_FALSE(Dialog.BBarDelete().Enabled());
}

// A double click on a row's text turns its check once; one on the check itself is two presses
// on it, which turn it and turn it back.
TEST_F(CustomizingFormTest, ADoubleClickOnARowTurnsItsCheckOnceAndOnTheCheckTwice) {
    TdxBarCustomizingForm& Dialog = Open();
    TCheckListBox& List = Dialog.BarsListBox();
    const pg::TRect Row = List.ItemRect(1);
    const pg::TPoint Text = List.ClientToScreen({Row.Right - 10, (Row.Top + Row.Bottom) / 2});
    std::vector<bool> Seen;
    Manager->OnBarVisibleChange = [&](pc::TObject*, TdxBar* Changed) {
        if (Changed == Tools) Seen.push_back(Tools->Visible());
    };
    Input.Click(Text);
    Input.Click(Text);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen, (std::vector<bool>{false}));
    Clock.Advance(pw::GetDoubleClickTime() + 1);
    Seen.clear();
    Input.Click(CheckOf(Dialog, 1));
    Input.Click(CheckOf(Dialog, 1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen, (std::vector<bool>{true, false}));
    Manager->OnBarVisibleChange = nullptr;
}

// A program that deletes a toolbar as it is hidden may do so from the toolbars list: the check
// that hid it touches nothing of the bar after, and the bar's row goes.
TEST_F(CustomizingFormTest, AToolbarTheProgramDeletesAsItsCheckHidesItGoesSafely) {
    TdxBarCustomizingForm& Dialog = Open();
    const int Row = Dialog.BarsListBox().IndexOfBar(Tools);
    ASSERT_GE(Row, 0);
    Manager->OnBarVisibleChange = [this](pc::TObject*, TdxBar* Changed) {
        if (Changed == Tools && !Tools->Visible()) {
            Tools = nullptr;
            Manager->Bars()->Delete(Changed->Index());
        }
    };
    Input.Click(CheckOf(Dialog, Row));
    testsupport::PumpUntilIdle();
    Manager->OnBarVisibleChange = nullptr;
    EXPECT_EQ(Tools, nullptr);
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu"}));
}

// A bar that can no longer be closed (or can again) shows it in its row at once.
TEST_F(CustomizingFormTest, ABarsRowRedrawsWhenItsCloseFlagsChange) {
    TdxBarCustomizingForm& Dialog = Open();
    TCheckListBox& List = Dialog.BarsListBox();
    auto CheckBox = [&](int Row) {
        const pg::TRect R = List.CheckRect(Row);
        pw::TRect Window;
        pw::GetWindowRect(List.Handle(), &Window);
        const pg::TPoint Client = List.ClientToScreen({0, 0});
        const auto Surface = pw::WindowSurface(List.Handle());
        std::vector<pg::Pixel32> Pixels;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                Pixels.push_back(
                    Surface->Pixel(X + Client.X - Window.Left, Y + Client.Y - Window.Top) &
                    0xFFFFFF);
        return Pixels;
    };
    // Both bars are shown; the main menu's check is drawn inactive.
    const std::vector<pg::Pixel32> Closable = CheckBox(1);
    const std::vector<pg::Pixel32> Fixed = CheckBox(0);
    ASSERT_NE(Closable, Fixed);

    Tools->SetAllowClose(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(CheckBox(1), Fixed);
    Tools->SetAllowClose(true);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(CheckBox(1), Closable);
    Bar->SetIsMainMenu(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(CheckBox(0), Closable);
}

TEST_F(CustomizingFormTest, NewProposesCustomOneThenTheNextFreeNumberAndFloatsTheBar) {
    TdxBarCustomizingForm& Dialog = Open();
    Answer = "Custom 1";
    ClickControl(Dialog.BBarNew());
    ASSERT_EQ(Proposals, (std::vector<std::string>{"Custom 1"}));
    EXPECT_EQ(Modes, (std::vector<TdxBarNameMode>{nmNewToolbar}));
    TdxBar* Made = Manager->Bars()->Items(Manager->Bars()->Count() - 1);
    EXPECT_EQ(Made->Caption(), "Custom 1");
    EXPECT_TRUE(Made->Visible());
    EXPECT_EQ(Made->DockingStyle(), dsNone);
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu", "ToolBar", "Custom 1"}));
    EXPECT_EQ(Dialog.BarsListBox().ItemIndex(), 2);
    // The user's own bar may be renamed and deleted.
    EXPECT_TRUE(Dialog.BBarRename().Enabled());
    EXPECT_TRUE(Dialog.BBarDelete().Enabled());

    Answer.clear();
    ClickControl(Dialog.BBarNew());
    EXPECT_EQ(Proposals.back(), "Custom 2");
    EXPECT_EQ(Rows(Dialog).size(), 3u);

    Answer = "Mine";
    ClickControl(Dialog.BBarRename());
    EXPECT_EQ(Proposals.back(), "Custom 1");
    EXPECT_EQ(Made->Caption(), "Mine");
    EXPECT_EQ(Rows(Dialog).back(), "Mine");
}

// A new toolbar floats 50 pixels left of the dialog at its top; right of it when there is no
// room on the left, and 10 pixels below the work area's top when the dialog is higher.
TEST_F(CustomizingFormTest, ANewToolbarFloatsBesideTheDialog) {
    TdxBarCustomizingForm& Dialog = Open();
    Answer = "Mine";
    struct Case {
        int Left, Top;
        bool OnTheLeft;
        bool BelowTheTop;
    };
    for (const Case& C :
         {Case{400, 200, true, false}, Case{30, 200, false, false}, Case{400, 4, true, true}}) {
        SCOPED_TRACE(std::to_string(C.Left) + ", " + std::to_string(C.Top));
        Dialog.SetBounds(C.Left, C.Top, Dialog.Width(), Dialog.Height());
        testsupport::PumpUntilIdle();
        ClickControl(Dialog.BBarNew());
        TdxBar* Made = Manager->Bars()->Items(Manager->Bars()->Count() - 1);
        ASSERT_EQ(Made->Caption(), "Mine");
        EXPECT_EQ(Made->FloatLeft(), C.OnTheLeft ? C.Left - 50 : C.Left + Dialog.Width() + 10);
        EXPECT_EQ(Made->FloatTop(), C.BelowTheTop ? 10 : C.Top);
        auto* Window = dynamic_cast<TCustomdxBarControl*>(Made->Control());
        ASSERT_NE(Window, nullptr);
        pw::TRect R;
        pw::GetWindowRect(Window->Handle(), &R);
        EXPECT_EQ(R.Left, Made->FloatLeft());
        EXPECT_EQ(R.Top, Made->FloatTop());
        Manager->Bars()->Delete(Made->Index());
        testsupport::PumpUntilIdle();
    }
}

TEST_F(CustomizingFormTest, DeleteAsksAndCancelKeepsTheBar) {
    TdxBarCustomizingForm& Dialog = Open();
    Dialog.BarsListBox().SetItemIndex(1);
    Dialog.BarsListBoxClick();
    const std::string Question = "Are you sure you want to delete the 'ToolBar' toolbar?";
    {
        pf::TDialogScript Script;
        Script.Answer(Question, pf::IDCANCEL);
        ClickControl(Dialog.BBarDelete());
        EXPECT_TRUE(Script.Done());
        EXPECT_TRUE(Script.Mismatches().empty());
    }
    EXPECT_EQ(Manager->Bars()->IndexOf(Tools), 1);
    {
        pf::TDialogScript Script;
        Script.Answer(Question, pf::IDOK);
        ClickControl(Dialog.BBarDelete());
        EXPECT_TRUE(Script.Done());
        ASSERT_EQ(Script.Asked().size(), 1u);
        EXPECT_EQ(Script.Asked()[0].Flags, pf::MB_OKCANCEL | pf::MB_ICONQUESTION);
        // Captioned with the application's title.
        EXPECT_EQ(Script.Asked()[0].Caption, pf::Application().Title);
    }
    EXPECT_EQ(Manager->Bars()->FindByName("ToolBar"), nullptr);
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu"}));
    EXPECT_EQ(Dialog.BarsListBox().ItemIndex(), 0);
}

TEST_F(CustomizingFormTest, TheDisabledFormsBarsStillTakeClicksAndDrags) {
    Open();
    ASSERT_FALSE(pw::IsWindowEnabled(Form->Handle()));
    TdxBarItemLinks& Links = Tools->ItemLinks();
    Input.Click(CentreOf(Links, 1));
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->SelectedItem(), nullptr);
    EXPECT_EQ(Manager->SelectedItem(), Links.Items(1)->Control());
    EXPECT_NE(GetCustomizingForm(), nullptr);

    // B1 dragged past B3 lands after it.
    const pg::TPoint From = CentreOf(Links, 0);
    const pg::TRect R3 = Links.VisibleItems(2)->ItemRect;
    const pg::TPoint To =
        Links.BarControl()->ClientToScreen({R3.Right - 2, (R3.Top + R3.Bottom) / 2});
    Input.Press(From);
    Input.MoveTo({From.X + 6, From.Y});
    Input.MoveTo(To);
    Input.Release(To);
    testsupport::PumpUntilIdle();
    std::vector<std::string> Captions;
    for (int I = 0; I < Links.Count(); ++I)
        Captions.push_back(Links.Items(I)->Item()->Caption());
    EXPECT_EQ(Captions, (std::vector<std::string>{"B2", "B3", "B1", "B4"}));
}

// Over a field of the form disabled under the dialog the pointer is the arrow, not the text
// cursor the field shows when it takes input; over a toolbar's drag handle it is still the
// four-way arrow, for the toolbar may be dragged.
TEST_F(CustomizingFormTest, OverTheDisabledFormsFieldThePointerIsTheArrow) {
    auto& Field = Form->Own<pf::TEdit>();
    Field.SetParent(Form);
    Field.SetBounds(10, 150, 120, 22);
    Tools->SetBorderStyle(bbsSingle);
    testsupport::PumpUntilIdle();
    auto* Window = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(Window, nullptr);
    const pg::TRect Links = Tools->ItemLinks().VisibleItems(0)->ItemRect;
    Input.MoveTo(Field.ClientToScreen({20, 10}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetCursor(), pw::ScreenCursor(pf::crIBeam)) << "enabled, the field's own";
    Open();
    ASSERT_EQ(pw::WindowFromPoint(Field.ClientToScreen({30, 10})), Field.Handle());
    Input.MoveTo(Field.ClientToScreen({30, 10}));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetCursor(), pw::ScreenCursor(pf::crArrow));
    Input.MoveTo(Window->ClientToScreen({-3, Links.Top + 2}));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetCursor(), pw::ScreenCursor(pf::crSizeAll));
}

// The form is disabled under the dialog: a double click on a docked toolbar's drag handle still
// floats the toolbar, as it does with the dialog closed, and the dialog stays open.
TEST_F(CustomizingFormTest, ADoubleClickOnTheDisabledFormsToolbarHandleFloatsIt) {
    Tools->SetBorderStyle(bbsSingle);
    Tools->SetFloatLeft(200);
    Tools->SetFloatTop(420);
    testsupport::PumpUntilIdle();
    auto* Window = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(Window, nullptr);
    const pg::TRect Links = Tools->ItemLinks().VisibleItems(0)->ItemRect;
    const pg::TPoint Handle = Window->ClientToScreen({-3, Links.Top + 2});
    TdxBarCustomizingForm& Dialog = Open();
    ASSERT_FALSE(pw::IsWindowEnabled(Form->Handle()));
    Input.MoveTo(Handle);
    Input.Click(Handle);
    Input.Click(Handle);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), dsNone);
    EXPECT_EQ(GetCustomizingForm(), &Dialog);
}

// The form is disabled under the dialog: the dialog holds the mouse while the user drags a
// toolbar away by its handle, and lets it go with the button.
TEST_F(CustomizingFormTest, TheDialogHoldsTheMouseWhileAToolbarIsDragged) {
    Tools->SetBorderStyle(bbsSingle);
    TdxBarCustomizingForm& Dialog = Open();
    auto* Window = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(Window, nullptr);
    const pg::TRect Links = Tools->ItemLinks().VisibleItems(0)->ItemRect;
    const pg::TPoint From = Window->ClientToScreen({-3, Links.Top + 2});
    const pg::TPoint To{From.X + 120, From.Y + 160};
    Input.Press(From);
    Input.MoveTo({From.X + 60, From.Y + 80});
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->Bars()->Moving(), nullptr);
    EXPECT_EQ(pw::GetCapture(), Dialog.Handle());
    Input.MoveTo(To);
    Input.Release(To);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Manager->Bars()->Moving(), nullptr);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    EXPECT_EQ(Tools->DockingStyle(), dsNone);
    EXPECT_EQ(GetCustomizingForm(), &Dialog);
}

// An MDI frame with a main menu, and a child with a manager of its own and a toolbar of two
// buttons, shown and active.
class CustomizingMDIChildTest : public MenuFormFixture {
protected:
    CustomizingMDIChildTest() : MenuFormFixture(pf::fsMDIForm) {
        pf::Application().SetMainForm(Form);
        MakeMainMenu();
        Sub(Bar->ItemLinks(), "&File");
        ShowMainMenu();
        Child = &Form->Own<pf::TForm>(pf::fsMDIChild);
        Child->SetBounds(10, 10, 320, 200);
        ChildManager = &Child->Own<TdxBarManager>();
        ChildTools = ChildManager->Bars()->Add();
        ChildTools->SetCaption("Child Tools");
        ChildTools->SetDockingStyle(dsTop);
        for (const char* Caption : {"C1", "C2"}) {
            auto& B = Child->Own<TdxBarButton>();
            B.SetCaption(Caption);
            ChildTools->ItemLinks().Add(&B);
        }
        ChildTools->SetVisible(true);
        Child->Show();
        testsupport::PumpUntilIdle();
    }
    ~CustomizingMDIChildTest() override {
        if (ChildManager->IsCustomizing()) ChildManager->Customizing(false);
        testsupport::PumpUntilIdle();
        pf::Application().SetMainForm(nullptr);
    }

    pf::TForm* Child = nullptr;
    TdxBarManager* ChildManager = nullptr;
    TdxBar* ChildTools = nullptr;
};

// The child's own bars customized: the frame, and the child inside it, are disabled while the
// dialog is open, and a click on the child's toolbar still selects the command there.
TEST_F(CustomizingMDIChildTest, TheDisabledChildsToolbarTakesClicks) {
    ChildManager->Customizing(true);
    testsupport::PumpUntilIdle();
    ASSERT_NE(GetCustomizingForm(), nullptr);
    ASSERT_FALSE(pw::IsWindowEnabled(Form->Handle()));
    TdxBarItemLinks& Links = ChildTools->ItemLinks();
    Input.Click(CentreOf(Links, 1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ChildManager->SelectedItem(), Links.Items(1)->Control());
}

TEST_F(CustomizingFormTest, TheDialogFollowsItsFormAndKeepsItLookingActive) {
    TdxBarCustomizingForm& Dialog = Open();
    EXPECT_EQ(pw::GetActiveWindow(), Dialog.Handle());
    EXPECT_TRUE(pw::IsFrameActive(Form->Handle()));
    Form->Hide();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(pw::IsWindowVisible(Dialog.Handle()));
    Form->Show();
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(pw::IsWindowVisible(Dialog.Handle()));
    EXPECT_EQ(GetCustomizingForm(), &Dialog);
}

TEST_F(CustomizingFormTest, TheHelpButtonFollowsTheManagerAndAsksForItsHelp) {
    TdxBarCustomizingForm& Dialog = Open();
    pf::TBitBtn& Help = Dialog.BHelp();
    EXPECT_FALSE(Help.Visible());
    EXPECT_EQ(Help.BoundsRect(), (pg::TRect{6, 281, 30, 304}));
    Manager->SetShowHelpButton(true);
    EXPECT_TRUE(Help.Visible());
    Manager->HelpButtonGlyph().SetSize(16, 16);
    EXPECT_EQ(Help.Glyph().Width(), 16);

    BarHelpViewer Viewer;
    pf::Application().HelpFile = "bars.chm";
    int Clicks = 0;
    Manager->OnHelpButtonClick = [&](pc::TObject* Sender) {
        EXPECT_EQ(Sender, Manager);
        ++Clicks;
    };
    ClickControl(Help);
    // Without a help context only the program's handler hears of it.
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Viewer.Shown.empty());
    Manager->HelpContext = 31;
    ClickControl(Help);
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(Viewer.Shown, (std::vector<int>{31}));
    pf::Application().HelpFile.clear();

    Manager->SetShowHelpButton(false);
    EXPECT_FALSE(Help.Visible());
}

TEST_F(CustomizingFormTest, TheWheelScrollsTheListUnderThePointerNotTheFocusedControl) {
    for (int I = 0; I < 30; ++I)
        Manager->Bars()->Add()->SetCaption("Bar " + std::to_string(I));
    TdxBarCustomizingForm& Dialog = Open();
    TCheckListBox& List = Dialog.BarsListBox();
    Dialog.BBarNew().SetFocus();
    testsupport::PumpUntilIdle();
    const pg::TPoint Over = List.ClientToScreen({40, 20});
    Input.MoveTo(Over);
    // Three lines a notch, down for a negative delta.
    Input.Wheel(Over, -120);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List.TopIndex(), 3);
    Input.Wheel(Over, -240);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List.TopIndex(), 9);
    Input.Wheel(Over, 120);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List.TopIndex(), 6);
    EXPECT_TRUE(Dialog.BBarNew().Focused());
    // Away from the list the wheel stays with the focused control.
    Input.Wheel(Dialog.BClose().ClientToScreen({5, 5}), -120);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List.TopIndex(), 6);
}

TEST_F(CustomizingFormTest, TheDragHandleShowsTheSizeAllCursor) {
    Tools->SetBorderStyle(bbsSingle);
    testsupport::PumpUntilIdle();
    auto* Window = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(Window, nullptr);
    ASSERT_FALSE(pg::IsRectEmpty(Window->GetDragHandleRect()));
    const pg::TRect Links = Tools->ItemLinks().VisibleItems(0)->ItemRect;
    // The handle lies just before the client area.
    Input.MoveTo(Window->ClientToScreen({-3, Links.Top + 2}));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetCursor(), pw::ScreenCursor(pf::crSizeAll));
    Input.MoveTo(CentreOf(Tools->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    EXPECT_NE(pw::GetCursor(), pw::ScreenCursor(pf::crSizeAll));
}

// The user coming back to the dialog finds the current page as things stand now: a toolbar the
// program made unclosable meanwhile can no longer be deleted from the Toolbars page.
TEST_F(CustomizingFormTest, ComingBackToTheDialogRefreshesTheToolbarsPage) {
    TdxBarCustomizingForm& Dialog = Open();
    const int Row = Dialog.BarsListBox().IndexOfBar(Tools);
    const pg::TRect R = Dialog.BarsListBox().ItemRect(Row);
    Input.Click(Dialog.BarsListBox().ClientToScreen({R.Right - 10, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Dialog.BBarDelete().Enabled());

    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(600, 500, 200, 100);
    Other.Show();
    pw::SetForegroundWindow(Other.Handle());
    testsupport::PumpUntilIdle();
    ASSERT_NE(pw::GetActiveWindow(), Dialog.Handle());
    Tools->SetAllowClose(false);
    testsupport::PumpUntilIdle();

    Input.Click(Dialog.ClientToScreen({Dialog.ClientWidth() / 2, Dialog.ClientHeight() - 10}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetActiveWindow(), Dialog.Handle());
    EXPECT_EQ(Dialog.BarsListBox().ItemIndex(), Row);
    EXPECT_FALSE(Dialog.BBarDelete().Enabled());
    Tools->SetAllowClose(true);
}

// Toolbars the program deletes while the dialog is open take their rows along: the selected
// toolbar stays selected when a row above it goes, and the selection goes with its own row; the
// Toolbars page's buttons follow the selection either way.
TEST_F(CustomizingFormTest, ToolbarsTheProgramDeletesLeaveTheSelectionAndButtonsRight) {
    TdxBar* Last = Manager->Bars()->Add();
    Last->SetCaption("Last");
    TdxBarCustomizingForm& Dialog = Open();
    ASSERT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu", "ToolBar", "Last"}));
    const pg::TRect R = Dialog.BarsListBox().ItemRect(2);
    Input.Click(Dialog.BarsListBox().ClientToScreen({R.Right - 10, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Dialog.BBarDelete().Enabled());

    Manager->Bars()->Delete(Tools->Index());
    Tools = nullptr;
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu", "Last"}));
    EXPECT_EQ(Dialog.BarsListBox().ItemIndex(), 1);
    EXPECT_TRUE(Dialog.BBarRename().Enabled());
    EXPECT_TRUE(Dialog.BBarDelete().Enabled());

    Manager->Bars()->Delete(Last->Index());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu"}));
    EXPECT_EQ(Dialog.BarsListBox().ItemIndex(), -1);
    EXPECT_FALSE(Dialog.BBarRename().Enabled());
    EXPECT_FALSE(Dialog.BBarDelete().Enabled());
    EXPECT_FALSE(Dialog.BBarReset().Enabled());
}

// The program deletes a toolbar while Delete's question is up, and the user then answers OK:
// the toolbar asked about goes with its own row, or, gone already, takes nothing else along.
TEST_F(CustomizingFormTest, AToolbarDeletedWhileDeleteAsksLeavesTheOtherRowsAlone) {
    for (const char* Caption : {"Mid", "Last"})
        Manager->Bars()->Add()->SetCaption(Caption);
    TdxBarCustomizingForm& Dialog = Open();
    ASSERT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu", "ToolBar", "Mid", "Last"}));
    const auto AskAndDeleteMeanwhile = [&](int Asked, int Gone) {
        Dialog.BarsListBox().SetItemIndex(Asked);
        Dialog.BarsListBoxClick();
        DeleteWhileTheQuestionIsUp(Dialog.BarsListBox().Bars(Gone));
        ClickControl(Dialog.BBarDelete());
    };

    AskAndDeleteMeanwhile(2, 1);
    Tools = nullptr;
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu", "Last"}));
    EXPECT_EQ(ShownBars(), (std::vector<std::string>{"Main Menu", "Last"}));

    AskAndDeleteMeanwhile(1, 1);
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu"}));
    EXPECT_EQ(ShownBars(), (std::vector<std::string>{"Main Menu"}));
}

// The program deletes the toolbar whose Reset question is up, and the user then answers OK: the
// toolbar, gone already, is not reset (nothing of it is touched), and the other rows stay.
TEST_F(CustomizingFormTest, AToolbarDeletedWhileResetAsksIsNotReset) {
    Manager->Bars()->Add()->SetCaption("Mid");
    TdxBarCustomizingForm& Dialog = Open();
    ASSERT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu", "ToolBar", "Mid"}));
    TdxBar* Asked = Dialog.BarsListBox().Bars(2);
    const int Before = Manager->Bars()->Count();
    int Answered = 0;
    DeleteWhileTheQuestionIsUp(Asked, &Answered);
    Asked->ResetWithConfirmation();
    EXPECT_EQ(Answered, 1);
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu", "ToolBar"}));
    EXPECT_EQ(Manager->Bars()->Count(), Before - 1);
}

// The program deletes a toolbar while Rename asks for its new name, and the user then answers:
// the toolbar asked about, gone already, takes no name and no other row changes; one that is
// still there takes its name.
TEST_F(CustomizingFormTest, AToolbarDeletedWhileRenameAsksTakesNoName) {
    TdxBarCustomizingForm& Dialog = Open();
    for (const char* Caption : {"Mid", "Last"}) {
        Answer = Caption;
        ClickControl(Dialog.BBarNew());
    }
    ASSERT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu", "ToolBar", "Mid", "Last"}));
    const auto AskAndDeleteMeanwhile = [&](int Asked, int Gone) {
        Dialog.BarsListBox().SetItemIndex(Asked);
        Dialog.BarsListBoxClick();
        TdxBar* Deleted = Dialog.BarsListBox().Bars(Gone);
        WhileAsked = [&, Deleted] {
            Manager->Bars()->Delete(Deleted->Index());
            testsupport::PumpUntilIdle();
        };
        Answer = "Mine";
        ClickControl(Dialog.BBarRename());
        WhileAsked = nullptr;
    };

    AskAndDeleteMeanwhile(2, 2);
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu", "ToolBar", "Last"}));
    EXPECT_EQ(ShownBars(), (std::vector<std::string>{"Main Menu", "ToolBar", "Last"}));

    AskAndDeleteMeanwhile(2, 1);
    Tools = nullptr;
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"Main Menu", "Mine"}));
    EXPECT_EQ(ShownBars(), (std::vector<std::string>{"Main Menu", "Mine"}));
}

} // namespace
} // namespace toolkit::bars
