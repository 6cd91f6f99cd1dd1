#include "toolkit/bars/windows/dx_bar_keyboard_hook.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/model/tests/dx_bar_fake_designer.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_combo.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_popup_menu_links.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_edit_control.h"
#include "toolkit/bars/windows/dx_bar_item_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_quick_customize.h"
#include "toolkit/bars/windows/dx_bar_sub_item_control.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/win/input_state.h"
#include "platform/win/monitors.h"
#include "platform/win/window.h"
#include "testsupport/win/input_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

// A form with a focused edit and a main-menu bar: "&File" holds "&Open", "&Copy", "&Close";
// "&Window" holds "&Tile". Every command counts its runs.
class KeyboardHookTest : public MenuFormFixture {
protected:
    KeyboardHookTest() {
        Edit = &Form->Own<pf::TEdit>();
        Edit->SetParent(Form);
        Edit->SetBounds(10, 100, 100, 20);
        MakeMainMenu();
        File = &Sub(Bar->ItemLinks(), "&File");
        Open = &Counted(File->ItemLinks(), "&Open");
        Copy = &Counted(File->ItemLinks(), "&Copy");
        Close = &Counted(File->ItemLinks(), "&Close");
        Window = &Sub(Bar->ItemLinks(), "&Window");
        Counted(Window->ItemLinks(), "&Tile");
        ShowMainMenu();
        pw::SetFocus(Edit->Handle());
        testsupport::PumpUntilIdle();
    }

    // A command that records its runs in Runs.
    TdxBarButton& Counted(TdxBarItemLinks& Links, const std::string& Caption) {
        TdxBarButton& B = Button(Links, Caption);
        B.OnClick = [this, Caption](pc::TObject*) { Runs.push_back(Caption); };
        return B;
    }
    static TdxBarSubMenuControl* MenuOf(TdxBarSubItem& S) {
        auto* M = dynamic_cast<TdxBarSubMenuControl*>(S.ItemLinks().BarControl());
        return M && !M->Closing() ? M : nullptr;
    }
    TdxBarItemControl* EntryControl(int Index) { return Bar->ItemLinks().Items(Index)->Control(); }
    static TdxBarItemControl* Selected(TdxBarSubItem& S) {
        TdxBarSubMenuControl* M = MenuOf(S);
        return M ? M->SelectedControl() : nullptr;
    }
    void Key(int QtKey, const QString& Text = {}) {
        Input.Key(QtKey, Text);
        testsupport::PumpUntilIdle();
    }
    void Chord(int Modifier, int QtKey, const QString& Text = {}) {
        Input.KeyDown(Modifier);
        Input.Key(QtKey, Text);
        Input.KeyUp(Modifier);
        testsupport::PumpUntilIdle();
    }
    void EnterByAlt() { Key(Qt::Key_Alt); }
    // Shows the toolbar and clicks its first link, an edit or a combo, into the focus; its
    // control, or null when the link has no edit control.
    TdxBarEditControl* ClickToolbarEdit() {
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        auto* Control = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(0)->Control());
        if (Control == nullptr) return nullptr;
        Input.Click(CentreOf(Tools->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        return Control;
    }
    // Empties and hides the toolbar and gives the focus back to the form's edit, for the next
    // case.
    void ResetToolbar() {
        Tools->ItemLinks().Clear();
        Tools->SetVisible(false);
        pw::SetActiveWindow(Form->Handle());
        pw::SetFocus(Edit->Handle());
        testsupport::PumpUntilIdle();
    }
    // Floats the toolbar clear of the form.
    void FloatTools() {
        Tools->SetFloatLeft(40);
        Tools->SetFloatTop(420);
        Tools->SetDockingStyle(dsNone);
    }
    // Ends whatever a case left in use (the bars, Control's editing) and docks and resets the
    // toolbar, for the next case.
    void EndToolbarCase(TdxBarWinControl* Control) {
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        if (Control && Control->Focused()) Control->ControlInactivate(true);
        Tools->SetDockingStyle(dsTop);
        ResetToolbar();
    }
    // Another top-level window of the application, not yet shown, with a field.
    struct TOtherWindow {
        pf::TForm& Window;
        pf::TEdit& Field;
    };
    TOtherWindow OtherWindowWithField() {
        auto& Window = FRoot->Own<pf::TForm>();
        Window.SetBounds(500, 300, 120, 60);
        auto& Field = Window.Own<pf::TEdit>();
        Field.SetParent(&Window);
        Field.SetBounds(4, 4, 100, 20);
        return {Window, Field};
    }
    // A hidden field of the form's, to serve as a combo's own drop-down window.
    pf::TEdit& CallersField() {
        auto& Field = Form->Own<pf::TEdit>();
        Field.SetParent(Form);
        Field.SetBounds(10, 200, 100, 20);
        Field.SetVisible(false);
        return Field;
    }
    // A field in a top-level window of its own, to serve with that window as a combo's own
    // drop-down.
    pf::TEdit& FieldInOwnWindow() {
        auto& List = FRoot->Own<pf::TForm>();
        List.SetBounds(300, 300, 120, 60);
        auto& Field = List.Own<pf::TEdit>();
        Field.SetParent(&List);
        Field.SetBounds(4, 4, 100, 20);
        List.HandleNeeded();
        return Field;
    }
    // A combo whose drop-down window is Field, or the top-level window holding it.
    TdxBarCombo& ComboDroppingDown(pf::TEdit& Field, bool ItsWindow = false) {
        auto& Combo = Form->Own<TdxBarCombo>();
        Combo.OnGetDropDownWindow = [&Field, ItsWindow](pc::TObject*, pc::HWND& Window) {
            Window = ItsWindow ? pw::GetAncestor(Field.Handle(), pw::GA_ROOT) : Field.Handle();
        };
        return Combo;
    }
    // The toolbar's first link, an edit or a combo, reached with the keyboard alone (F10,
    // Ctrl+Tab to the toolbar, Enter), its bar then not in use; its control, or null.
    TdxBarEditControl* ReachToolbarEditByKeyboard() {
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        auto* Control = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(0)->Control());
        if (Control == nullptr) return nullptr;
        Key(Qt::Key_F10);
        Input.KeyDown(Qt::Key_Control);
        Key(Qt::Key_Tab);
        Input.KeyUp(Qt::Key_Control);
        Key(Qt::Key_Return);
        return Control->Focused() ? Control : nullptr;
    }
    // Puts Combo first on the toolbar (unless it is), clicks it (or reaches it with the keyboard
    // alone), types "a" when asked, drops it down with F4 and moves the focus into its drop-down
    // Field; its control, or null when any step failed.
    TCustomdxBarComboControl* DropDownIntoField(TdxBarCombo& Combo, pf::TEdit& Field,
                                                bool TypeA = false, bool ByKeyboard = false) {
        TdxBarItemLink* First = Tools->ItemLinks().Items(0);
        if (First == nullptr || First->Item() != &Combo) Tools->ItemLinks().Add(&Combo);
        auto* Control = dynamic_cast<TCustomdxBarComboControl*>(
            ByKeyboard ? ReachToolbarEditByKeyboard() : ClickToolbarEdit());
        if (Control == nullptr) return nullptr;
        if (TypeA) Key(Qt::Key_A, "a");
        Key(Qt::Key_F4);
        if (!Control->DroppedDown()) return nullptr;
        pw::SetFocus(Field.Handle());
        testsupport::PumpUntilIdle();
        return Field.Handle() != pc::NullHWnd && pw::GetFocus() == Field.Handle() ? Control
                                                                                  : nullptr;
    }

    pf::TEdit* Edit = nullptr;
    TdxBarSubItem* File = nullptr;
    TdxBarSubItem* Window = nullptr;
    TdxBarButton* Open = nullptr;
    TdxBarButton* Copy = nullptr;
    TdxBarButton* Close = nullptr;
    std::vector<std::string> Runs;
};

TEST_F(KeyboardHookTest, AltPressedAndReleasedAloneEntersMenuModeWithFileSelected) {
    EnterByAlt();
    EXPECT_TRUE(Manager->IsInMenuMode());
    EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
    EXPECT_TRUE(BarWindow().Active());
    EXPECT_EQ(BarWindow().SelectedControl(), EntryControl(0));
    EXPECT_EQ(MenuOf(*File), nullptr);
}

// A press on an entry of a bar not in use puts the bar in menu mode with that entry; leaving
// gives the focus back to where it was.
TEST_F(KeyboardHookTest, APressOnAnEntryBeginsMenuMode) {
    const pw::TRect R = BarWindow().GetItemScreenRect(EntryControl(0));
    const pw::TPoint P{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    Input.Press(P);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Manager->IsInMenuMode());
    EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
    EXPECT_EQ(BarWindow().SelectedControl(), EntryControl(0));
    Input.Release(P);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(*File), nullptr);
    CloseMenus();
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
}

// A press on a toolbar button puts its bar in menu mode too; the release runs the command and
// ends menu mode, the focus back where it was and nothing lit under the resting mouse.
TEST_F(KeyboardHookTest, APressOnAToolbarButtonBeginsMenuModeAndItsReleaseEndsIt) {
    MakeToolbar();
    Counted(Tools->ItemLinks(), "&Save");
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    auto& Toolbar = *dynamic_cast<TdxBarControl*>(Tools->Control());
    const pw::TPoint P = CentreOf(Tools->ItemLinks(), 0);
    Input.Press(P);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Manager->IsInMenuMode());
    EXPECT_EQ(Manager->MenuModeToolbar(), &Toolbar);
    EXPECT_EQ(Toolbar.SavedFocus, Edit->Handle());
    Input.Release(P);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Save"}));
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_FALSE(Toolbar.Active());
    EXPECT_EQ(Toolbar.SelectedControl(), nullptr);
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
}

// In menu mode a press on an entry that cannot be used ends the bar's use.
TEST_F(KeyboardHookTest, APressOnADisabledEntryLeavesMenuMode) {
    Window->SetEnabled(false);
    EnterByAlt();
    ASSERT_TRUE(Manager->IsInMenuMode());
    const pw::TRect R = BarWindow().GetItemScreenRect(EntryControl(1));
    Input.Click({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_FALSE(BarWindow().Active());
    EXPECT_TRUE(Runs.empty());
}

// A dialog's navigation leaves every key to a toolbar.
TEST_F(KeyboardHookTest, AToolbarWantsArrowsTabAndAllKeys) {
    EXPECT_EQ(pc::SendMessage(BarWindow().Handle(), pw::WM_GETDLGCODE, 0, 0),
              pw::DLGC_WANTARROWS | pw::DLGC_WANTTAB | pw::DLGC_WANTALLKEYS);
}

// While customizing a right press on a bar in use leaves menu mode and lets the mouse go: the
// press is the customizing popup's.
TEST_F(KeyboardHookTest, WhileCustomizingARightPressLeavesTheActiveState) {
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    const pw::TRect R = BarWindow().GetItemScreenRect(EntryControl(1));
    const pw::TPoint P{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    Input.Press(P);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(BarWindow().Active());
    ASSERT_EQ(pw::GetCapture(), BarWindow().Handle());
    Input.Press(P, Qt::RightButton);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(BarWindow().Active());
    EXPECT_NE(pw::GetCapture(), BarWindow().Handle());
    EXPECT_EQ(Manager->SelectedItem(), EntryControl(1));
    Input.Release(P, Qt::RightButton);
    Input.Release(P);
    EndCustomizing();
}

// Escape lets go of the mouse that a customizing press on a toolbar holds, and goes no further:
// the customizing goes on.
TEST_F(KeyboardHookTest, WhileCustomizingEscapeLetsGoOfTheMouseAndGoesNoFurther) {
    MakeToolbar();
    Button(Tools->ItemLinks(), "C&ut");
    Tools->SetVisible(true);
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    std::vector<std::uint16_t> Heard;
    Form->KeyPreview = true;
    Form->OnKeyDown = [&](pc::TObject*, std::uint16_t& Key, pf::TShiftState) {
        Heard.push_back(Key);
    };
    const pw::TPoint P = CentreOf(Tools->ItemLinks(), 0);
    Input.Press(P);
    testsupport::PumpUntilIdle();
    auto* ToolsWindow = dynamic_cast<TCustomdxBarControl*>(Tools->Control());
    ASSERT_TRUE(ToolsWindow && ToolsWindow->Active());
    ASSERT_EQ(TCustomdxBarControl::ActiveBarControl(), ToolsWindow);
    ASSERT_EQ(pw::GetCapture(), ToolsWindow->Handle());
    Key(Qt::Key_Escape);
    EXPECT_NE(pw::GetCapture(), ToolsWindow->Handle());
    EXPECT_TRUE(Manager->IsCustomizing());
    EXPECT_TRUE(Heard.empty());
    Input.Release(P);
    Form->OnKeyDown = nullptr;
    EndCustomizing();
}

TEST_F(KeyboardHookTest, DeactivatingTheApplicationLeavesMenuMode) {
    EnterByAlt();
    ASSERT_TRUE(Manager->IsInMenuMode());
    platform::core::SendMessage(Form->Handle(), pw::WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_FALSE(BarWindow().Active());
}

// A bar hidden while in menu mode takes menu mode with it: the keyboard goes back to the edit,
// and no freed window is left standing for the bar the keys are meant for.
TEST_F(KeyboardHookTest, HidingTheBarInMenuModeLeavesMenuMode) {
    EnterByAlt();
    ASSERT_TRUE(Manager->IsInMenuMode());
    Bar->SetVisible(false);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(Manager->MenuModeToolbar(), nullptr);
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
    Key(Qt::Key_X, "x");
    EXPECT_EQ(Edit->Text(), "x");
    EXPECT_TRUE(Runs.empty());
}

// A bar floated off while it holds the keys gives them back: what is typed next reaches the
// edit that had the focus.
TEST_F(KeyboardHookTest, FloatingTheBarInMenuModeGivesTheKeysBackToTheFocusedEdit) {
    EnterByAlt();
    ASSERT_TRUE(Manager->IsInMenuMode());
    Bar->SetDockingStyle(dsNone);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(pw::IsWindowVisible(BarWindow().Handle()));
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
    Key(Qt::Key_X, "x");
    EXPECT_EQ(Edit->Text(), "x");
    EXPECT_TRUE(Runs.empty());
}

TEST_F(KeyboardHookTest, RightMovesTheSelectionAndDownOpensWithTheFirstEntrySelected) {
    EnterByAlt();
    Key(Qt::Key_Right);
    EXPECT_EQ(BarWindow().SelectedControl(), EntryControl(1));
    EXPECT_EQ(MenuOf(*Window), nullptr);
    Key(Qt::Key_Left);
    Key(Qt::Key_Down);
    ASSERT_NE(MenuOf(*File), nullptr);
    EXPECT_EQ(Selected(*File), File->ItemLinks().Items(0)->Control());
    // With a menu open, moving along the bar opens the next entry's menu.
    Key(Qt::Key_Right);
    EXPECT_EQ(MenuOf(*File), nullptr);
    ASSERT_NE(MenuOf(*Window), nullptr);
    EXPECT_EQ(Selected(*Window), Window->ItemLinks().Items(0)->Control());
}

// Along a bar docked on a side the arrows turn with it: the key along the bar moves the
// selection, the key across it opens the entry's menu; the key along no longer opens it.
TEST_F(KeyboardHookTest, TheArrowsFollowTheBarsSide) {
    struct Case {
        TdxBarDockingStyle Style;
        int Along;
        int Across;
    };
    for (const Case& C :
         {Case{dsTop, Qt::Key_Right, Qt::Key_Down}, Case{dsLeft, Qt::Key_Down, Qt::Key_Right}}) {
        SCOPED_TRACE(C.Style == dsTop ? "top" : "left");
        Bar->SetDockingStyle(C.Style);
        testsupport::PumpUntilIdle();
        EnterByAlt();
        ASSERT_TRUE(Manager->IsInMenuMode());
        Key(C.Along);
        EXPECT_EQ(BarWindow().SelectedControl(), EntryControl(1));
        EXPECT_EQ(MenuOf(*Window), nullptr);
        Key(C.Across);
        ASSERT_NE(MenuOf(*Window), nullptr);
        EXPECT_EQ(Selected(*Window), Window->ItemLinks().Items(0)->Control());
        CloseMenus();
        EXPECT_FALSE(Manager->IsInMenuMode());
    }
}

// The mouse opens a menu with nothing selected in it, also when the keyboard opened the
// previous one.
TEST_F(KeyboardHookTest, AClickOnAnotherEntryInMenuModeOpensItsMenuAsTheMouseDoes) {
    // The mouse already rests on the entry, so only the press reaches it.
    const pw::TPoint At = CentreOf(Bar->ItemLinks(), 1);
    Input.MoveTo(At);
    EnterByAlt();
    Key(Qt::Key_Down);
    Input.Press(At);
    Input.Release(At);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(*File), nullptr);
    ASSERT_NE(MenuOf(*Window), nullptr);
    EXPECT_EQ(Selected(*Window), nullptr);
    EXPECT_TRUE(Manager->IsInMenuMode());
}

TEST_F(KeyboardHookTest, TheMouseMovingOntoAnotherEntryInMenuModeOpensItsMenuAndAPressThereEndsIt) {
    Input.MoveTo(CentreOf(Bar->ItemLinks(), 0));
    EnterByAlt();
    Key(Qt::Key_Down);
    const pw::TPoint At = CentreOf(Bar->ItemLinks(), 1);
    Input.MoveTo(At);
    EXPECT_EQ(MenuOf(*File), nullptr);
    ASSERT_NE(MenuOf(*Window), nullptr);
    // A press on the entry whose menu is open puts the bar away, as on any menu bar.
    Input.Press(At);
    Input.Release(At);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(*Window), nullptr);
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
}

TEST_F(KeyboardHookTest, AMenuGivenTheFocusGivesItBackToTheForm) {
    EnterByAlt();
    Key(Qt::Key_Down);
    ASSERT_NE(MenuOf(*File), nullptr);
    pw::SetFocus(MenuOf(*File)->Handle());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetFocus(), Form->Handle());
}

TEST_F(KeyboardHookTest, EnterRunsTheSelectedCommandAndLeavesMenuMode) {
    EnterByAlt();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Open"}));
    EXPECT_EQ(MenuOf(*File), nullptr);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

TEST_F(KeyboardHookTest, EscapeClosesTheOpenMenuThenASecondLeavesMenuModeAndRestoresFocus) {
    EnterByAlt();
    Key(Qt::Key_Down);
    ASSERT_NE(MenuOf(*File), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_EQ(MenuOf(*File), nullptr);
    EXPECT_TRUE(Manager->IsInMenuMode());
    EXPECT_EQ(BarWindow().SelectedControl(), EntryControl(0));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_FALSE(BarWindow().Active());
    EXPECT_EQ(BarWindow().SelectedControl(), nullptr);
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
}

// A control hidden while the menu bar had the keys does not get them back.
TEST_F(KeyboardHookTest, LeavingMenuModeGivesNoFocusToAControlHiddenMeanwhile) {
    ASSERT_EQ(pw::GetFocus(), Edit->Handle());
    EnterByAlt();
    ASSERT_TRUE(Manager->IsInMenuMode());
    Edit->SetVisible(false);
    testsupport::PumpUntilIdle();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_NE(pw::GetFocus(), Edit->Handle());
}

TEST_F(KeyboardHookTest, LeavingMenuModeHotTracksTheEntryUnderTheRestingMouse) {
    const pw::TRect R = BarWindow().GetItemScreenRect(EntryControl(1));
    Input.MoveTo({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    testsupport::PumpUntilIdle();
    ASSERT_EQ(BarWindow().SelectedControl(), EntryControl(1));
    EnterByAlt();
    EXPECT_EQ(BarWindow().SelectedControl(), EntryControl(0));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(BarWindow().SelectedControl(), EntryControl(1));
}

TEST_F(KeyboardHookTest, F10EntersMenuModeAndShiftF10DoesNot) {
    Chord(Qt::Key_Shift, Qt::Key_F10);
    EXPECT_FALSE(Manager->IsInMenuMode());
    Key(Qt::Key_F10);
    EXPECT_TRUE(Manager->IsInMenuMode());
    EXPECT_EQ(BarWindow().SelectedControl(), EntryControl(0));
}

TEST_F(KeyboardHookTest, F10DoesNothingWhenTheManagerDoesNotUseIt) {
    Manager->UseF10ForMenu = false;
    Key(Qt::Key_F10);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// With File's menu open from the keys, Alt closes the menu and the bar's use; F10 does so only
// where the manager uses it for the menu, and is left to the menu elsewhere.
TEST_F(KeyboardHookTest, AltAlwaysAndF10OnlyWhereTheManagerUsesItCloseTheOpenMenus) {
    struct Case {
        const char* Name;
        int Key;
        bool UseF10;
        bool Closes;
    };
    for (const Case& C :
         {Case{"Alt", Qt::Key_Alt, false, true}, Case{"Alt, F10 used", Qt::Key_Alt, true, true},
          Case{"F10 used", Qt::Key_F10, true, true},
          Case{"F10 not used", Qt::Key_F10, false, false}}) {
        SCOPED_TRACE(C.Name);
        Manager->UseF10ForMenu = C.UseF10;
        Chord(Qt::Key_Alt, Qt::Key_F, "f");
        ASSERT_NE(MenuOf(*File), nullptr);
        Key(C.Key);
        EXPECT_EQ(MenuOf(*File) != nullptr, !C.Closes);
        EXPECT_EQ(Manager->IsInMenuMode(), !C.Closes);
        EXPECT_TRUE(Runs.empty());
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    }
}

TEST_F(KeyboardHookTest, AltFOpensFileWithTheFirstEntrySelectedAndOThenRunsOpen) {
    Chord(Qt::Key_Alt, Qt::Key_F, "f");
    ASSERT_NE(MenuOf(*File), nullptr);
    EXPECT_TRUE(Manager->IsInMenuMode());
    EXPECT_TRUE(BarWindow().MenusOpen);
    EXPECT_EQ(Selected(*File), File->ItemLinks().Items(0)->Control());
    // Releasing Alt after the letter does not leave or re-enter menu mode.
    EXPECT_TRUE(Manager->IsInMenuMode());
    Key(Qt::Key_O, "o");
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Open"}));
    EXPECT_EQ(MenuOf(*File), nullptr);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// A tool types Alt+F faster than the program takes the keys: Alt is up on the keyboard before
// the letter's message is handled. The keys count as they were when each was pressed.
TEST_F(KeyboardHookTest, AltFTypedFasterThanTheProgramTakesItOpensFile) {
    Input.HoldDispatch = true;
    Input.KeyDown(Qt::Key_Alt);
    Input.Key(Qt::Key_F, "f");
    Input.KeyUp(Qt::Key_Alt);
    Input.HoldDispatch = false;
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(*File), nullptr);
    EXPECT_TRUE(Manager->IsInMenuMode());
    EXPECT_EQ(Selected(*File), File->ItemLinks().Items(0)->Control());
}

TEST_F(KeyboardHookTest, ALetterSharedByTwoEntriesSelectsEachInTurnAndRunsNothing) {
    Chord(Qt::Key_Alt, Qt::Key_F, "f");
    Key(Qt::Key_C, "c");
    EXPECT_EQ(Selected(*File), File->ItemLinks().Items(1)->Control());
    Key(Qt::Key_C, "c");
    EXPECT_EQ(Selected(*File), File->ItemLinks().Items(2)->Control());
    EXPECT_TRUE(Runs.empty());
    ASSERT_NE(MenuOf(*File), nullptr);
}

TEST_F(KeyboardHookTest, AltWithALetterNoEntryHasPassesTheKeyOn) {
    std::vector<pw::WPARAM> Seen;
    Edit->OnKeyDown = [&](pc::TObject*, std::uint16_t& Key, pf::TShiftState) {
        Seen.push_back(Key);
    };
    Chord(Qt::Key_Alt, Qt::Key_S, "s");
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(MenuOf(*File), nullptr);
    EXPECT_NE(std::find(Seen.begin(), Seen.end(), pw::WPARAM{'S'}), Seen.end());
}

// The first entry whose letter Alt types is disabled: the key is no one's and goes on.
TEST_F(KeyboardHookTest, AltWithTheLetterOfADisabledCommandPassesTheKeyOn) {
    TdxBarButton& Help = Counted(Bar->ItemLinks(), "&Help");
    Help.SetPaintStyle(psCaption);
    Help.SetEnabled(false);
    BarWindow().RefreshLayout();
    testsupport::PumpUntilIdle();
    std::vector<pw::WPARAM> Seen;
    Edit->OnKeyDown = [&](pc::TObject*, std::uint16_t& Key, pf::TShiftState) {
        Seen.push_back(Key);
    };
    Chord(Qt::Key_Alt, Qt::Key_H, "h");
    EXPECT_TRUE(Runs.empty());
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_NE(std::find(Seen.begin(), Seen.end(), pw::WPARAM{'H'}), Seen.end());
}

TEST_F(KeyboardHookTest, AnotherKeyBetweenAltDownAndUpKeepsMenuModeOff) {
    Chord(Qt::Key_Alt, Qt::Key_S, "s");
    EXPECT_FALSE(Manager->IsInMenuMode());
    Input.KeyDown(Qt::Key_Alt);
    Input.KeyDown(Qt::Key_Shift);
    Input.KeyUp(Qt::Key_Alt);
    Input.KeyUp(Qt::Key_Shift);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Manager->IsInMenuMode());
}

TEST_F(KeyboardHookTest, AShortcutOfAMenuCommandRunsFromTheForm) {
    Open->SetShortCut(static_cast<pf::TShortCut>('O' | pf::scCtrl));
    Chord(Qt::Key_Control, Qt::Key_O);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Open"}));
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// A shortcut runs from the bars the user can see: a toolbar not shown, or hidden, runs none of
// its commands' shortcuts; of two shown toolbars with the same shortcut the first in the list
// runs it.
TEST_F(KeyboardHookTest, OnlyShownToolbarsRunTheirShortcutsTheFirstInTheListFirst) {
    MakeToolbar();
    TdxBarButton& Save = Counted(Tools->ItemLinks(), "&Save");
    Save.SetShortCut(static_cast<pf::TShortCut>('K' | pf::scCtrl));
    TdxBar* Second = Manager->Bars()->Add();
    Second->SetCaption("Second");
    Second->SetDockingStyle(dsTop);
    Second->SetRow(2);
    TdxBarButton& Store = Counted(Second->ItemLinks(), "&Store");
    Store.SetShortCut(static_cast<pf::TShortCut>('K' | pf::scCtrl));
    Chord(Qt::Key_Control, Qt::Key_K);
    EXPECT_EQ(Runs, std::vector<std::string>{});
    Second->SetVisible(true);
    testsupport::PumpUntilIdle();
    Chord(Qt::Key_Control, Qt::Key_K);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Store"}));
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    Runs.clear();
    Chord(Qt::Key_Control, Qt::Key_K);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Save"}));
    Tools->SetHidden(true);
    Second->SetHidden(true);
    testsupport::PumpUntilIdle();
    Runs.clear();
    Chord(Qt::Key_Control, Qt::Key_K);
    EXPECT_EQ(Runs, std::vector<std::string>{});
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// F10 enters menu mode only with no shift key held: Ctrl+F10 leaves it off.
TEST_F(KeyboardHookTest, ControlF10EntersNoMenuMode) {
    Chord(Qt::Key_Control, Qt::Key_F10);
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// Alt let go while another key, pressed before it, is still held enters no menu mode.
TEST_F(KeyboardHookTest, AltLetGoWhileAnEarlierKeyIsHeldEntersNoMenuMode) {
    for (const int Held : {Qt::Key_Shift, Qt::Key_Control}) {
        SCOPED_TRACE(Held);
        Input.KeyDown(Held);
        Input.KeyDown(Qt::Key_Alt);
        Input.KeyUp(Qt::Key_Alt);
        Input.KeyUp(Held);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Manager->IsInMenuMode());
        if (Manager->IsInMenuMode()) Key(Qt::Key_Escape);
    }
    EnterByAlt();
    EXPECT_TRUE(Manager->IsInMenuMode());
    Key(Qt::Key_Escape);
}

// The context-menu key opens the popup menu bound to the focused control as it goes up, not
// while it is held down.
TEST_F(KeyboardHookTest, TheMenuKeyOpensTheBoundPopupMenuAsItGoesUp) {
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Menu.ReturnAtOnce = true;
    Button(Menu.ItemLinks(), "&Paste");
    TdxBarPopupMenuLink* Link = Manager->PopupMenuLinks()->Add();
    Link->SetControl(Edit);
    Link->SetPopupMenu(&Menu);
    Input.KeyDown(Qt::Key_Menu);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Menu.Shown());
    Input.KeyUp(Qt::Key_Menu);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Menu.Shown());
    if (TdxBarSubMenuControl* Window = Menu.GetSubMenuControl()) Window->HideAll();
    testsupport::PumpUntilIdle();
}

// The held keys as the bars read them: Shift 1, Alt 2, Ctrl 4; any key held at all.
TEST_F(KeyboardHookTest, TheShiftStateAndAnyKeyHeldFollowTheKeyboard) {
    EXPECT_EQ(GetShiftStateByKeys(), 0);
    EXPECT_FALSE(IsAnyKeyPressed());
    Input.KeyDown(Qt::Key_Shift);
    Input.KeyDown(Qt::Key_Control);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(GetShiftStateByKeys(), 1 | 4);
    EXPECT_TRUE(IsAnyKeyPressed());
    Input.KeyUp(Qt::Key_Control);
    Input.KeyUp(Qt::Key_Shift);
    Input.KeyDown(Qt::Key_X, "x");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(GetShiftStateByKeys(), 0);
    EXPECT_TRUE(IsAnyKeyPressed());
    Input.KeyUp(Qt::Key_X);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(IsAnyKeyPressed());
}

// The popup-menu links of the focused control are those of the manager of the form it stands
// on, however deep; a form without a manager has none.
TEST_F(KeyboardHookTest, TheFocusedControlsPopupMenuLinksAreThoseOfItsFormsManager) {
    auto& Panel = Form->Own<pf::TPanel>();
    Panel.SetParent(Form);
    Panel.SetBounds(200, 100, 120, 60);
    auto& Inner = Form->Own<pf::TEdit>();
    Inner.SetParent(&Panel);
    Inner.SetBounds(4, 4, 100, 20);
    testsupport::PumpUntilIdle();
    pw::SetFocus(Inner.Handle());
    pf::TWinControl* Control = nullptr;
    EXPECT_EQ(GetFocusedPopupMenuLinks(Control), Manager->PopupMenuLinks());
    EXPECT_EQ(Control, &Inner);
    auto [Other, Field] = OtherWindowWithField();
    Other.Show();
    Input.ActivateWindow(Other.Handle());
    testsupport::PumpUntilIdle();
    pw::SetFocus(Field.Handle());
    EXPECT_EQ(GetFocusedPopupMenuLinks(Control), nullptr);
    EXPECT_EQ(Control, &Field);
    Input.ActivateWindow(Form->Handle());
    pw::SetFocus(Edit->Handle());
    testsupport::PumpUntilIdle();
}

// A form without a manager, not modal and owned by a form of the program, takes the keys of its
// owner's bars, without the owner having to allow calls from other forms.
TEST_F(KeyboardHookTest, AFormOwnedByTheFormUsesItsMenuWithoutBeingAllowed) {
    auto& Owned = FRoot->Own<pf::TForm>();
    Owned.SetBounds(300, 300, 200, 100);
    Owned.HandleNeeded();
    pw::SetWindowLong(Owned.Handle(), pw::GWL_HWNDPARENT,
                      static_cast<std::intptr_t>(Form->Handle()));
    Owned.Show();
    Input.ActivateWindow(Owned.Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetActiveWindow(), Owned.Handle());
    ASSERT_FALSE(Manager->AllowCallFromAnotherForm);
    Open->SetShortCut(static_cast<pf::TShortCut>('O' | pf::scCtrl));
    Chord(Qt::Key_Control, Qt::Key_O);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Open"}));
    EnterByAlt();
    EXPECT_TRUE(Manager->IsInMenuMode());
    if (Manager->IsInMenuMode()) Key(Qt::Key_Escape);
}

// While a window holds the mouse (a drag in progress), the keys go to it: Alt enters no menu
// mode and shortcuts run nothing.
TEST_F(KeyboardHookTest, WhileAWindowHoldsTheMouseTheBarsTakeNoKeys) {
    Open->SetShortCut(static_cast<pf::TShortCut>('O' | pf::scCtrl));
    pw::SetCapture(Edit->Handle());
    Chord(Qt::Key_Control, Qt::Key_O);
    EnterByAlt();
    const bool MenuMode = Manager->IsInMenuMode();
    pw::ReleaseCapture();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, std::vector<std::string>{});
    EXPECT_FALSE(MenuMode);
    if (Manager->IsInMenuMode()) Key(Qt::Key_Escape);
    Chord(Qt::Key_Control, Qt::Key_O);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Open"}));
}

// A disabled form's bars take no keys: no menu mode, no shortcut.
TEST_F(KeyboardHookTest, ADisabledFormsBarsTakeNoKeys) {
    Open->SetShortCut(static_cast<pf::TShortCut>('O' | pf::scCtrl));
    Form->SetEnabled(false);
    testsupport::PumpUntilIdle();
    Chord(Qt::Key_Control, Qt::Key_O);
    EnterByAlt();
    const bool MenuMode = Manager->IsInMenuMode();
    Form->SetEnabled(true);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, std::vector<std::string>{});
    EXPECT_FALSE(MenuMode);
    if (Manager->IsInMenuMode()) Key(Qt::Key_Escape);
}

// The popup menu bound to the focused control is asked for a shortcut before the bars; bound to
// another control it is not asked at all.
TEST_F(KeyboardHookTest, TheFocusedControlsPopupMenuTakesAShortcutBeforeTheBars) {
    Open->SetShortCut(static_cast<pf::TShortCut>('K' | pf::scCtrl));
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    TdxBarButton& Paste = Counted(Menu.ItemLinks(), "&Paste");
    Paste.SetShortCut(static_cast<pf::TShortCut>('K' | pf::scCtrl));
    auto& Other = Form->Own<pf::TEdit>();
    Other.SetParent(Form);
    Other.SetBounds(10, 140, 100, 20);
    TdxBarPopupMenuLink* Link = Manager->PopupMenuLinks()->Add();
    Link->SetControl(Edit);
    Link->SetPopupMenu(&Menu);
    testsupport::PumpUntilIdle();
    Chord(Qt::Key_Control, Qt::Key_K);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Paste"}));
    pw::SetFocus(Other.Handle());
    testsupport::PumpUntilIdle();
    Runs.clear();
    Chord(Qt::Key_Control, Qt::Key_K);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Open"}));
    EXPECT_FALSE(Menu.Shown());
}

// Alt+letter looks among the main menu bar's entries while it has a window; the toolbars'
// buttons answer their letters only when it has none, the first shown toolbar first, a button
// running at once.
TEST_F(KeyboardHookTest, AltLetterReachesToolbarButtonsOnlyWithoutAMainMenuBarWindow) {
    MakeToolbar();
    Counted(Tools->ItemLinks(), "&Save");
    TdxBar* Second = Manager->Bars()->Add();
    Second->SetCaption("Second");
    Second->SetDockingStyle(dsTop);
    Second->SetRow(2);
    Counted(Second->ItemLinks(), "&Store");
    Tools->SetVisible(true);
    Second->SetVisible(true);
    testsupport::PumpUntilIdle();
    Chord(Qt::Key_Alt, Qt::Key_S, "s");
    EXPECT_EQ(Runs, std::vector<std::string>{});
    EXPECT_FALSE(Manager->IsInMenuMode());
    Bar->SetVisible(false);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Manager->GetMainMenuControl(), nullptr);
    Chord(Qt::Key_Alt, Qt::Key_S, "s");
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Save"}));
    EXPECT_FALSE(Manager->IsInMenuMode());
    Tools->SetVisible(false);
    testsupport::PumpUntilIdle();
    Chord(Qt::Key_Alt, Qt::Key_S, "s");
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Save", "&Store"}));
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// Without a main menu bar window, a letter two buttons of a toolbar share puts the toolbar in
// menu mode with the first selected and runs nothing; the letter of a sub-item on a toolbar
// opens its menu, in menu mode, with the first entry selected.
TEST_F(KeyboardHookTest, AnAmbiguousOrMenuLetterOnAToolbarPutsItInMenuMode) {
    MakeToolbar();
    Counted(Tools->ItemLinks(), "&Save");
    Counted(Tools->ItemLinks(), "&Store");
    TdxBarSubItem& Format = Sub(Tools->ItemLinks(), "&Format");
    Counted(Format.ItemLinks(), "&Bold");
    Counted(Format.ItemLinks(), "&Italic");
    Bar->SetVisible(false);
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Manager->GetMainMenuControl(), nullptr);
    auto* Toolbar = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(Toolbar, nullptr);
    Chord(Qt::Key_Alt, Qt::Key_S, "s");
    EXPECT_EQ(Runs, std::vector<std::string>{});
    EXPECT_EQ(Manager->MenuModeToolbar(), Toolbar);
    EXPECT_EQ(Toolbar->SelectedControl(), Tools->ItemLinks().Items(0)->Control());
    CloseEveryMenu();
    EXPECT_FALSE(Manager->IsInMenuMode());
    Chord(Qt::Key_Alt, Qt::Key_F, "f");
    EXPECT_EQ(Manager->MenuModeToolbar(), Toolbar);
    ASSERT_NE(MenuOf(Format), nullptr);
    EXPECT_EQ(Selected(Format), Format.ItemLinks().Items(0)->Control());
    EXPECT_EQ(Runs, std::vector<std::string>{});
    CloseEveryMenu();
}

// A command that frees its own form (and so the form's manager and bars) may run from every way
// the keyboard reaches it: its shortcut, its letter on the menu bar, Enter in menu mode, and
// its letter in an open menu. The keys after it reach the form that is left.
TEST_F(KeyboardHookTest, ACommandThatFreesItsFormMayRunFromTheKeyboard) {
    struct Case {
        const char* Name;
        bool InMenu;
        std::function<void()> Type;
    };
    const Case Cases[] = {
        {"its shortcut", false, [this] { Chord(Qt::Key_Control, Qt::Key_W); }},
        {"its letter on the menu bar", false, [this] { Chord(Qt::Key_Alt, Qt::Key_X, "x"); }},
        {"Enter in menu mode", false,
         [this] {
             EnterByAlt();
             Key(Qt::Key_Return);
         }},
        {"its letter in an open menu", true,
         [this] {
             Chord(Qt::Key_Alt, Qt::Key_G, "g");
             Key(Qt::Key_X, "x");
         }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto& Other = FRoot->Own<pf::TForm>();
        Other.SetBounds(300, 300, 300, 150);
        auto& OtherBars = Other.Own<TdxBarManager>();
        TdxBar* Menu = OtherBars.Bars()->Add();
        Menu->SetIsMainMenu(true);
        Menu->SetDockingStyle(dsTop);
        TdxBarItemLinks* Links = &Menu->ItemLinks();
        if (C.InMenu) {
            auto& Go = Other.Own<TdxBarSubItem>();
            Go.SetCaption("&Go");
            Menu->ItemLinks().Add(&Go);
            Links = &Go.ItemLinks();
        }
        auto& Exit = Other.Own<TdxBarButton>();
        Exit.SetCaption("E&xit");
        Exit.SetShortCut(static_cast<pf::TShortCut>('W' | pf::scCtrl));
        bool Freed = false;
        Exit.OnClick = [this, &Other, &Freed](pc::TObject*) {
            Freed = true;
            FRoot->FreeComponent(Other);
        };
        Links->Add(&Exit);
        Other.Show();
        Menu->SetVisible(true);
        Input.ActivateWindow(Other.Handle());
        testsupport::PumpUntilIdle();
        ASSERT_EQ(pw::GetActiveWindow(), Other.Handle());
        C.Type();
        EXPECT_TRUE(Freed);
        if (!Freed) FRoot->FreeComponent(Other);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        Input.ActivateWindow(Form->Handle());
        pw::SetFocus(Edit->Handle());
        testsupport::PumpUntilIdle();
        Open->SetShortCut(static_cast<pf::TShortCut>('O' | pf::scCtrl));
        Runs.clear();
        Chord(Qt::Key_Control, Qt::Key_O);
        EXPECT_EQ(Runs, (std::vector<std::string>{"&Open"}));
        EnterByAlt();
        EXPECT_TRUE(Manager->IsInMenuMode());
        Key(Qt::Key_Escape);
    }
}

// On a form being designed the bars take no keys: neither Alt nor a command's shortcut.
TEST_F(KeyboardHookTest, TheBarsOfAFormBeingDesignedTakeNoKeys) {
    FakeDesigner Designer;
    InstalledDesigner Installed{Designer};
    auto& Design = FRoot->Own<DesignForm>();
    Design.SetDesigning(true);
    Design.SetBounds(300, 300, 300, 150);
    auto& DesignBars = Design.Own<TdxBarManager>();
    TdxBar* Menu = DesignBars.Bars()->Add();
    Menu->SetIsMainMenu(true);
    Menu->SetDockingStyle(dsTop);
    auto& Go = Design.Own<TdxBarButton>();
    Go.SetCaption("&Go");
    Go.SetShortCut(static_cast<pf::TShortCut>('G' | pf::scCtrl));
    int Clicks = 0;
    Go.OnClick = [&Clicks](pc::TObject*) { ++Clicks; };
    Menu->ItemLinks().Add(&Go);
    Design.Show();
    Menu->SetVisible(true);
    Input.ActivateWindow(Design.Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetActiveWindow(), Design.Handle());
    Chord(Qt::Key_Control, Qt::Key_G);
    Chord(Qt::Key_Alt, Qt::Key_G, "g");
    EnterByAlt();
    const bool MenuMode = DesignBars.IsInMenuMode();
    if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl()) Active->HideAll();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(MenuMode);
    FRoot->FreeComponent(Design);
    testsupport::PumpUntilIdle();
}

// A mouse button held down is a key held in the key table: Alt let go meanwhile enters no
// menu mode.
TEST_F(KeyboardHookTest, AHeldMouseButtonCountsAsAKeyHeld) {
    const platform::gdi::TPoint OnForm = Form->ClientToScreen({400, 200});
    Input.Press(OnForm);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(IsAnyKeyPressed());
    Input.KeyDown(Qt::Key_Alt);
    Input.KeyUp(Qt::Key_Alt);
    testsupport::PumpUntilIdle();
    const bool MenuMode = Manager->IsInMenuMode();
    if (MenuMode) Key(Qt::Key_Escape);
    Input.Release(OnForm);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(MenuMode);
    EXPECT_FALSE(IsAnyKeyPressed());
}

struct CloseKeyCase {
    const char* Name;
    int QtKey;
    bool UseF10;
    bool Closes;
};

class KeyboardHookCloseKeyTest : public KeyboardHookTest,
                                 public ::testing::WithParamInterface<CloseKeyCase> {};

// Alt always, and F10 while the manager uses it, close every open menu and leave menu mode;
// releasing Alt afterwards does not enter it again.
TEST_P(KeyboardHookCloseKeyTest, ClosesTheMenusAndLeavesMenuMode) {
    const CloseKeyCase& C = GetParam();
    EnterByAlt();
    Key(Qt::Key_Down);
    ASSERT_NE(MenuOf(*File), nullptr);
    Manager->UseF10ForMenu = C.UseF10;
    Key(C.QtKey);
    EXPECT_EQ(MenuOf(*File) == nullptr, C.Closes);
    EXPECT_EQ(Manager->IsInMenuMode(), !C.Closes);
    EXPECT_TRUE(Runs.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardHookCloseKeyTest,
                         ::testing::Values(CloseKeyCase{"Alt", Qt::Key_Alt, true, true},
                                           CloseKeyCase{"AltWithoutF10", Qt::Key_Alt, false, true},
                                           CloseKeyCase{"F10", Qt::Key_F10, true, true},
                                           CloseKeyCase{"F10Unused", Qt::Key_F10, false, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(KeyboardHookTest, TheKeyUpOfTheKeyThatLeftMenuModeDoesNotReachTheForm) {
    std::vector<std::uint16_t> Ups;
    Edit->OnKeyUp = [&](pc::TObject*, std::uint16_t& Key, pf::TShiftState) { Ups.push_back(Key); };
    EnterByAlt();
    Key(Qt::Key_Escape);
    ASSERT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(std::count(Ups.begin(), Ups.end(), std::uint16_t{pw::VK_ESCAPE}), 0);
    // The next Esc is the form's again.
    Key(Qt::Key_Escape);
    EXPECT_EQ(std::count(Ups.begin(), Ups.end(), std::uint16_t{pw::VK_ESCAPE}), 1);
}

TEST_F(KeyboardHookTest, AltWithTheLetterOfACommandOnTheMenuBarRunsItWithoutMenuMode) {
    // A button shows (and answers to) its caption's letter when it paints its caption.
    Counted(Bar->ItemLinks(), "&Help").SetPaintStyle(psCaption);
    BarWindow().RefreshLayout();
    testsupport::PumpUntilIdle();
    Chord(Qt::Key_Alt, Qt::Key_H, "h");
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Help"}));
    EXPECT_FALSE(Manager->IsInMenuMode());
}

TEST_F(KeyboardHookTest, AltWithALetterTwoEntriesShareSelectsTheFirstInMenuModeAndOpensNothing) {
    Sub(Bar->ItemLinks(), "&Format");
    BarWindow().RefreshLayout();
    testsupport::PumpUntilIdle();
    Chord(Qt::Key_Alt, Qt::Key_F, "f");
    EXPECT_TRUE(Manager->IsInMenuMode());
    EXPECT_EQ(BarWindow().SelectedControl(), EntryControl(0));
    EXPECT_EQ(MenuOf(*File), nullptr);
    // In menu mode the letter alone moves on to the other entry.
    Key(Qt::Key_F, "f");
    EXPECT_EQ(BarWindow().SelectedControl(), EntryControl(2));
    EXPECT_EQ(MenuOf(*File), nullptr);
}

TEST_F(KeyboardHookTest, WhileACaptionButtonHoldsTheMouseEveryKeyIsSwallowed) {
    std::vector<std::uint16_t> Downs;
    Edit->OnKeyDown = [&](pc::TObject*, std::uint16_t& Key, pf::TShiftState) {
        Downs.push_back(Key);
    };
    SetBarCaptionButtonCapture(true);
    Key(Qt::Key_A, "a");
    EnterByAlt();
    SetBarCaptionButtonCapture(false);
    EXPECT_TRUE(Downs.empty());
    EXPECT_FALSE(Manager->IsInMenuMode());
    Key(Qt::Key_A, "a");
    EXPECT_EQ(Downs, (std::vector<std::uint16_t>{'A'}));
}

// A keyboard hook of someone else, installed before the bars' own: it sees a key only when the
// bars' hook passes it on. It records what it sees and answers Answer.
class OlderKeyboardHook {
protected:
    struct Seen {
        int Code;
        pw::WPARAM Key;
        bool Up;
        bool InMenuMode; // the bars' manager was in menu mode when the key arrived here
    };
    OlderKeyboardHook() {
        Hook = pw::SetWindowsHookEx(pw::WH_KEYBOARD, [this](int Code, pw::WPARAM W, pw::LPARAM L) {
            Keys.push_back(
                {Code, W, (L & (pw::LPARAM{1} << 31)) != 0, Watched && Watched->IsInMenuMode()});
            return Answer;
        });
    }
    ~OlderKeyboardHook() { pw::UnhookWindowsHookEx(Hook); }
    OlderKeyboardHook(const OlderKeyboardHook&) = delete;
    OlderKeyboardHook& operator=(const OlderKeyboardHook&) = delete;

    pw::HHOOK Hook{};
    std::vector<Seen> Keys;
    pw::LRESULT Answer = 0;
    TdxBarManager* Watched = nullptr;
};

// The older hook comes first, so the bars' hooks, installed with the manager, stand in front
// of it in the chain.
class KeyboardHookChainTest : protected OlderKeyboardHook, public KeyboardHookTest {
protected:
    KeyboardHookChainTest() { Watched = Manager; }
    ~KeyboardHookChainTest() override { Watched = nullptr; }
};

// The key the bars take still reaches the hooks behind theirs, after the bars have done with
// it: Alt released alone has put the bar in menu mode by the time the older hook sees it.
TEST_F(KeyboardHookChainTest, AKeyTheBarsTakeStillReachesTheOlderHookAfterThem) {
    EnterByAlt();
    ASSERT_TRUE(Manager->IsInMenuMode());
    ASSERT_FALSE(Keys.empty());
    EXPECT_EQ(Keys.back().Key, static_cast<pw::WPARAM>(pw::VK_MENU));
    EXPECT_TRUE(Keys.back().Up);
    EXPECT_TRUE(Keys.back().InMenuMode);
}

// While a caption button holds the mouse the form gets no key, yet the older hook sees each.
TEST_F(KeyboardHookChainTest, AKeySwallowedForACaptionButtonStillReachesTheOlderHook) {
    std::vector<std::uint16_t> Downs;
    Edit->OnKeyDown = [&](pc::TObject*, std::uint16_t& Key, pf::TShiftState) {
        Downs.push_back(Key);
    };
    SetBarCaptionButtonCapture(true);
    Key(Qt::Key_A, "a");
    SetBarCaptionButtonCapture(false);
    EXPECT_TRUE(Downs.empty());
    ASSERT_EQ(Keys.size(), 2U);
    EXPECT_EQ(Keys[0].Key, pw::WPARAM{'A'});
    EXPECT_FALSE(Keys[0].Up);
    EXPECT_EQ(Keys[1].Key, pw::WPARAM{'A'});
    EXPECT_TRUE(Keys[1].Up);
}

// Every early way out of the hook passes the key on with the same arguments, unless an edit of
// a bar calls the hook itself; a key the bars swallow stays swallowed whatever the older hook
// answers, one the bars leave gets the older hook's answer.
TEST_F(KeyboardHookChainTest, EveryEarlyExitPassesTheKeyOnUnlessAnEditCallsTheHookItself) {
    struct Case {
        const char* Name;
        int Code;
        pw::WPARAM Key;
        bool CaptionCapture, DirectCall;
        pw::LRESULT OlderAnswer, Result;
        bool PassedOn;
    };
    const pw::WPARAM A = 'A', Process = pw::VK_PROCESSKEY;
    const Case Cases[] = {
        {"a key only peeked at", pw::HC_NOREMOVE, A, false, false, 0, 0, true},
        {"a key only peeked at, answered", pw::HC_NOREMOVE, A, false, false, 5, 5, true},
        {"a peeked key while a caption button holds", pw::HC_NOREMOVE, A, true, false, 5, 5, true},
        {"the input method's key", pw::HC_ACTION, Process, false, false, 0, 0, true},
        {"the input method's key, answered", pw::HC_ACTION, Process, false, false, 5, 5, true},
        {"a key while a caption button holds", pw::HC_ACTION, A, true, false, 0, 1, true},
        {"a key while a caption button holds, answered", pw::HC_ACTION, A, true, false, 5, 1, true},
        {"a negative code", -1, A, false, false, 5, 5, true},
        {"a peeked key from an edit", pw::HC_NOREMOVE, A, false, true, 5, 0, false},
        {"the input method's key from an edit", pw::HC_ACTION, Process, false, true, 5, 0, false},
        {"a caption button's key from an edit", pw::HC_ACTION, A, true, true, 5, 1, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Keys.clear();
        Answer = C.OlderAnswer;
        SetBarCaptionButtonCapture(C.CaptionCapture);
        SetBarKeyboardHookDirectCall(C.DirectCall);
        const pw::LRESULT Result = BarKeyboardHookProc(C.Code, C.Key, 0);
        SetBarKeyboardHookDirectCall(false);
        SetBarCaptionButtonCapture(false);
        EXPECT_EQ(Result, C.Result);
        if (C.PassedOn) {
            ASSERT_EQ(Keys.size(), 1U);
            EXPECT_EQ(Keys[0].Code, C.Code);
            EXPECT_EQ(Keys[0].Key, C.Key);
        } else {
            EXPECT_TRUE(Keys.empty());
        }
    }
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// A second form without a manager of its own reaches the main form's menu only when the
// manager allows it.
TEST_F(KeyboardHookTest, AFormWithoutAManagerUsesTheMainFormsMenuOnlyWhenAllowed) {
    pf::Application().SetMainForm(Form);
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(300, 300, 200, 100);
    Other.Show();
    Input.ActivateWindow(Other.Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetActiveWindow(), Other.Handle());
    EnterByAlt();
    EXPECT_FALSE(Manager->IsInMenuMode());
    Manager->AllowCallFromAnotherForm = true;
    EnterByAlt();
    EXPECT_TRUE(Manager->IsInMenuMode());
    Key(Qt::Key_Escape);
    pf::Application().SetMainForm(nullptr);
}

// A toolbar's edit with the focus keeps the keys it takes, typing and its own editing keys;
// the shortcuts and accelerators of the other commands still run from it.
TEST_F(KeyboardHookTest, WhileAToolbarEditHasTheFocusOtherCommandsShortcutsStillRun) {
    Copy->SetShortCut(static_cast<pf::TShortCut>('C' | pf::scCtrl));
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Name.SetCaption("Name");
    Tools->ItemLinks().Add(&Name);
    TdxBarButton& Save = Counted(Tools->ItemLinks(), "&Save");
    Save.SetShortCut(static_cast<pf::TShortCut>('S' | pf::scCtrl));
    Counted(Bar->ItemLinks(), "&Help").SetPaintStyle(psCaption);
    BarWindow().RefreshLayout();
    TdxBarEditControl* Control = ClickToolbarEdit();
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    Key(Qt::Key_B, "b");
    Key(Qt::Key_Left);
    Chord(Qt::Key_Control, Qt::Key_C, QString(QChar(3)));
    Chord(Qt::Key_Control, Qt::Key_S, QString(QChar(19)));
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Save"}));
    EXPECT_TRUE(Control->Focused());
    // An accelerator leaves the edit first, keeping what was typed.
    Chord(Qt::Key_Alt, Qt::Key_H, "h");
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Save", "&Help"}));
    EXPECT_FALSE(Control->Focused());
    EXPECT_EQ(Name.Text(), "ab");
}

// Alt alone, or F10, in a toolbar's edit or combo leaves it, keeping what was typed, and takes
// the keyboard to the main menu as anywhere on the form.
TEST_F(KeyboardHookTest, AltOrF10InAToolbarEditLeavesItForTheMainMenu) {
    struct Case {
        bool Combo;
        int QtKey;
    };
    for (const Case C :
         {Case{false, Qt::Key_Alt}, Case{true, Qt::Key_Alt}, Case{false, Qt::Key_F10}}) {
        SCOPED_TRACE(C.QtKey == Qt::Key_Alt ? (C.Combo ? "combo, Alt" : "edit, Alt") : "edit, F10");
        MakeToolbar();
        TdxBarEdit& Name = C.Combo ? Form->Own<TdxBarCombo>() : Form->Own<TdxBarEdit>();
        Name.SetCaption("Name");
        Tools->ItemLinks().Add(&Name);
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        Key(Qt::Key_B, "b");
        Key(C.QtKey);
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(Name.Text(), "ab");
        EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
        Key(Qt::Key_Escape);
        EXPECT_FALSE(Manager->IsInMenuMode());
        Tools->ItemLinks().Clear();
    }
}

// Alt+Down opens a toolbar combo's list and leaves the combo in use when Alt comes up.
TEST_F(KeyboardHookTest, AltDownInAToolbarComboOpensItsListAndKeepsIt) {
    MakeToolbar();
    auto& Kind = Form->Own<TdxBarCombo>();
    Kind.Items().Add("alpha");
    Tools->ItemLinks().Add(&Kind);
    auto* Control = dynamic_cast<TCustomdxBarComboControl*>(ClickToolbarEdit());
    ASSERT_NE(Control, nullptr);
    Chord(Qt::Key_Alt, Qt::Key_Down);
    EXPECT_TRUE(Control->DroppedDown());
    EXPECT_TRUE(Control->Focused());
    EXPECT_FALSE(Manager->IsInMenuMode());
    Chord(Qt::Key_Alt, Qt::Key_Up);
    EXPECT_FALSE(Control->DroppedDown());
    EXPECT_TRUE(Control->Focused());
}

// Alt+F4 in a toolbar's edit or combo asks the form to close, as anywhere on the form: the
// combo's F4 is a plain key, not the chord.
TEST_F(KeyboardHookTest, AltF4InAToolbarEditOrComboAsksTheFormToClose) {
    for (const bool Combo : {false, true}) {
        SCOPED_TRACE(Combo ? "combo" : "edit");
        int Asked = 0;
        Form->OnCloseQuery = [&](pc::TObject*, bool& CanClose) {
            ++Asked;
            CanClose = false;
        };
        MakeToolbar();
        TdxBarEdit& Name = Combo ? Form->Own<TdxBarCombo>() : Form->Own<TdxBarEdit>();
        if (Combo) dynamic_cast<TdxBarCombo&>(Name).Items().Add("alpha");
        Tools->ItemLinks().Add(&Name);
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Chord(Qt::Key_Alt, Qt::Key_F4);
        EXPECT_EQ(Asked, 1);
        if (Combo) {
            auto* ComboControl = dynamic_cast<TCustomdxBarComboControl*>(Control);
            ASSERT_NE(ComboControl, nullptr);
            EXPECT_FALSE(ComboControl->DroppedDown());
        }
        Form->OnCloseQuery = nullptr;
        Tools->ItemLinks().Clear();
    }
}

// The item's key events hear the keys typed in its edit, not the system keys that leave it.
TEST_F(KeyboardHookTest, TheEditItemsKeyDownDoesNotHearSystemKeys) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    std::vector<std::uint16_t> Downs;
    Name.OnKeyDown = [&](pc::TObject*, std::uint16_t& Key, pf::TShiftState) {
        Downs.push_back(Key);
    };
    struct Case {
        const char* Name;
        int Modifier;
        int QtKey;
    };
    for (const Case C : {Case{"F10", 0, Qt::Key_F10}, Case{"Alt+Z", Qt::Key_Alt, Qt::Key_Z},
                         Case{"Shift+F10", Qt::Key_Shift, Qt::Key_F10}}) {
        SCOPED_TRACE(C.Name);
        if (Manager->IsInMenuMode()) Key(Qt::Key_Escape);
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Downs.clear();
        if (C.Modifier)
            Chord(C.Modifier, C.QtKey);
        else
            Key(C.QtKey);
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(std::count(Downs.begin(), Downs.end(),
                             static_cast<std::uint16_t>(C.QtKey == Qt::Key_Z ? 'Z' : pw::VK_F10)),
                  0);
    }
}

// Shift+F10 in a toolbar's edit leaves it, keeping what was typed, and does not begin menu
// mode.
TEST_F(KeyboardHookTest, ShiftF10InAToolbarEditLeavesItKeepingTheText) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    TdxBarEditControl* Control = ClickToolbarEdit();
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    Chord(Qt::Key_Shift, Qt::Key_F10);
    EXPECT_FALSE(Control->Focused());
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// A popup menu bound to the form serves its children: the context-menu key or Shift+F10 typed
// in a docked toolbar's edit opens it, as it would from any other edit of the form.
TEST_F(KeyboardHookTest, ShiftF10OrTheMenuKeyInAToolbarEditOpensTheFormsPopupMenu) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Menu.ReturnAtOnce = true;
    Button(Menu.ItemLinks(), "&Paste");
    TdxBarPopupMenuLink* Link = Manager->PopupMenuLinks()->Add();
    Link->SetControl(Form);
    Link->SetPopupMenu(&Menu);
    Link->ProcessChildren = true;
    for (const bool ShiftF10 : {false, true}) {
        SCOPED_TRACE(ShiftF10 ? "Shift+F10" : "menu key");
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        if (ShiftF10)
            Chord(Qt::Key_Shift, Qt::Key_F10);
        else
            Key(Qt::Key_Menu);
        EXPECT_TRUE(Menu.Shown());
        if (TdxBarSubMenuControl* Window = Menu.GetSubMenuControl()) Window->HideAll();
        testsupport::PumpUntilIdle();
        if (Manager->IsInMenuMode()) Key(Qt::Key_Escape);
    }
}

// Alt+letter in an edit of an open menu closes the menus, keeping what was typed, and runs the
// main menu's accelerator.
TEST_F(KeyboardHookTest, AltLetterInAnEditOfAMenuRunsTheMainMenusAccelerator) {
    auto& Name = Form->Own<TdxBarEdit>();
    Name.SetCaption("Name");
    File->ItemLinks().Add(&Name);
    Chord(Qt::Key_Alt, Qt::Key_F, "f");
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    auto* Control = dynamic_cast<TdxBarEditControl*>(File->ItemLinks().Items(3)->Control());
    ASSERT_NE(Control, nullptr);
    Input.Click(CentreOf(File->ItemLinks(), 3));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    Chord(Qt::Key_Alt, Qt::Key_W, "w");
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_EQ(MenuOf(*File), nullptr);
    EXPECT_NE(MenuOf(*Window), nullptr);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    // Alt alone from the menu's edit: the main menu in menu mode, nothing open.
    Chord(Qt::Key_Alt, Qt::Key_F, "f");
    Control = dynamic_cast<TdxBarEditControl*>(File->ItemLinks().Items(3)->Control());
    ASSERT_NE(Control, nullptr);
    Input.Click(CentreOf(File->ItemLinks(), 3));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_Alt);
    EXPECT_EQ(MenuOf(*File), nullptr);
    EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
    Key(Qt::Key_Escape);
}

// Alt+Down and Alt+Up open and close the list of a combo in an open menu; the menu stays open
// with the combo in use when Alt comes up.
TEST_F(KeyboardHookTest, AltDownInAComboOfAMenuOpensItsListAndKeepsTheMenu) {
    auto& Kind = Form->Own<TdxBarCombo>();
    Kind.SetCaption("Kind");
    Kind.Items().Add("alpha");
    File->ItemLinks().Add(&Kind);
    Chord(Qt::Key_Alt, Qt::Key_F, "f");
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    auto* Control = dynamic_cast<TCustomdxBarComboControl*>(File->ItemLinks().Items(3)->Control());
    ASSERT_NE(Control, nullptr);
    Input.Click(CentreOf(File->ItemLinks(), 3));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Control->Focused());
    Chord(Qt::Key_Alt, Qt::Key_Down);
    EXPECT_TRUE(Control->DroppedDown());
    EXPECT_TRUE(Control->Focused());
    EXPECT_EQ(MenuOf(*File), Menu);
    Chord(Qt::Key_Alt, Qt::Key_Up);
    EXPECT_FALSE(Control->DroppedDown());
    EXPECT_TRUE(Control->Focused());
    EXPECT_EQ(MenuOf(*File), Menu);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
}

// A command run from an edit's accelerator may take the toolbar away.
TEST_F(KeyboardHookTest, ACommandThatHidesTheToolbarMayRunFromItsEditsAccelerator) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    TdxBarButton& Help = Counted(Bar->ItemLinks(), "&Help");
    Help.SetPaintStyle(psCaption);
    Help.OnClick = [&](pc::TObject*) { Tools->SetVisible(false); };
    BarWindow().RefreshLayout();
    ASSERT_NE(ClickToolbarEdit(), nullptr);
    Key(Qt::Key_A, "a");
    Chord(Qt::Key_Alt, Qt::Key_H, "h");
    EXPECT_FALSE(Tools->Visible());
    EXPECT_EQ(Name.Text(), "a");
}

// The edit's exit may take the toolbar away while Alt or Enter leaves the edit.
TEST_F(KeyboardHookTest, AnExitHandlerMayHideTheToolbarAKeyLeaves) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    Name.OnExit = [&](pc::TObject*) { Tools->SetVisible(false); };
    for (const int Leaving : {Qt::Key_Alt, Qt::Key_Return}) {
        SCOPED_TRACE(Leaving == Qt::Key_Alt ? "Alt" : "Enter");
        ASSERT_NE(ClickToolbarEdit(), nullptr);
        Key(Qt::Key_B, "b");
        Key(Leaving);
        EXPECT_FALSE(Tools->Visible());
        EXPECT_EQ(Name.Text(), "b");
        EXPECT_EQ(Manager->IsInMenuMode(), Leaving == Qt::Key_Alt);
        if (Manager->IsInMenuMode()) Key(Qt::Key_Escape);
    }
    Name.OnExit = nullptr;
}

// The bar edit's own keys (Enter, Esc, Tab, Up, Down, F4) belong to a toolbar edit or combo
// that has the focus, even where another command has one of them as its shortcut.
struct EditKeyCase {
    const char* Name;
    bool Combo;
    int QtKey;
    std::uint16_t Key;
};

class KeyboardHookEditKeyTest : public KeyboardHookTest,
                                public ::testing::WithParamInterface<EditKeyCase> {};

TEST_P(KeyboardHookEditKeyTest, TheKeyReachesTheFocusedEditAndNotTheShortcut) {
    const EditKeyCase& Case = GetParam();
    Counted(File->ItemLinks(), "&Find").SetShortCut(static_cast<pf::TShortCut>(Case.Key));
    MakeToolbar();
    TdxBarEdit& Name = Case.Combo ? Form->Own<TdxBarCombo>() : Form->Own<TdxBarEdit>();
    Name.SetCaption("Name");
    std::vector<std::uint16_t> Downs;
    Name.OnKeyDown = [&](pc::TObject*, std::uint16_t& Key, pf::TShiftState) {
        Downs.push_back(Key);
    };
    Tools->ItemLinks().Add(&Name);
    TdxBarEditControl* Control = ClickToolbarEdit();
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Key(Case.QtKey);
    EXPECT_EQ(Downs, (std::vector<std::uint16_t>{Case.Key}));
    EXPECT_TRUE(Runs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EditAndCombo, KeyboardHookEditKeyTest,
    ::testing::Values(EditKeyCase{"EditF4", false, Qt::Key_F4, pw::VK_F4},
                      EditKeyCase{"EditEscape", false, Qt::Key_Escape, pw::VK_ESCAPE},
                      EditKeyCase{"ComboF4", true, Qt::Key_F4, pw::VK_F4},
                      EditKeyCase{"ComboEscape", true, Qt::Key_Escape, pw::VK_ESCAPE}),
    [](const ::testing::TestParamInfo<EditKeyCase>& Info) { return Info.param.Name; });

// A command whose shortcut is Shift+F10 runs from a toolbar's edit as it does from the form's
// own edit, where no popup menu takes the key; the key is the command's, so the edit stays open.
TEST_F(KeyboardHookTest, AShiftF10ShortcutRunsFromAToolbarEdit) {
    Counted(File->ItemLinks(), "&Find")
        .SetShortCut(static_cast<pf::TShortCut>(pw::VK_F10 | pf::scShift));
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    Chord(Qt::Key_Shift, Qt::Key_F10);
    ASSERT_EQ(Runs, (std::vector<std::string>{"&Find"}));
    TdxBarEditControl* Control = ClickToolbarEdit();
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Chord(Qt::Key_Shift, Qt::Key_F10);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Find", "&Find"}));
    EXPECT_TRUE(Control->Focused());
}

// Escape in an edit of an open menu ends the editing without storing and keeps the menu open
// with the edit selected; Enter stores and closes every menu, the focus back where it was.
TEST_F(KeyboardHookTest, EscapeAndEnterInAnEditOfAMenu) {
    auto& Name = Form->Own<TdxBarEdit>();
    Name.SetCaption("Name");
    Name.SetText("start");
    File->ItemLinks().Add(&Name);
    for (const bool Enter : {false, true}) {
        SCOPED_TRACE(Enter ? "Enter" : "Escape");
        Chord(Qt::Key_Alt, Qt::Key_F, "f");
        TdxBarSubMenuControl* Menu = MenuOf(*File);
        ASSERT_NE(Menu, nullptr);
        auto* Control = dynamic_cast<TdxBarEditControl*>(File->ItemLinks().Items(3)->Control());
        ASSERT_NE(Control, nullptr);
        Input.Click(CentreOf(File->ItemLinks(), 3));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        Key(Enter ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_EQ(Name.Text(), Enter ? "a" : "start");
        if (Enter) {
            EXPECT_EQ(MenuOf(*File), nullptr);
            EXPECT_FALSE(Manager->IsInMenuMode());
            EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        } else {
            EXPECT_FALSE(Control->Focused());
            EXPECT_EQ(MenuOf(*File), Menu);
            EXPECT_EQ(Menu->SelectedControl(), Control);
            Key(Qt::Key_Escape);
            Key(Qt::Key_Escape);
            EXPECT_FALSE(Manager->IsInMenuMode());
        }
    }
}

// A combo in an open menu: F4 opens and closes its list, Up and Down step through its entries,
// and the menu keeps the combo selected throughout.
TEST_F(KeyboardHookTest, AComboOfAMenuTakesF4UpAndDown) {
    auto& Kind = Form->Own<TdxBarCombo>();
    Kind.SetCaption("Kind");
    Kind.Items().Add("alpha");
    Kind.Items().Add("beta");
    Kind.SetItemIndex(0);
    File->ItemLinks().Add(&Kind);
    Chord(Qt::Key_Alt, Qt::Key_F, "f");
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    auto* Control = dynamic_cast<TCustomdxBarComboControl*>(File->ItemLinks().Items(3)->Control());
    ASSERT_NE(Control, nullptr);
    Input.Click(CentreOf(File->ItemLinks(), 3));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_Down);
    EXPECT_EQ(Control->GetText(), "beta");
    EXPECT_EQ(Menu->SelectedControl(), Control);
    Key(Qt::Key_Up);
    EXPECT_EQ(Control->GetText(), "alpha");
    Key(Qt::Key_F4);
    EXPECT_TRUE(Control->DroppedDown());
    Key(Qt::Key_F4);
    EXPECT_FALSE(Control->DroppedDown());
    EXPECT_TRUE(Control->Focused());
    EXPECT_EQ(MenuOf(*File), Menu);
    EXPECT_EQ(Menu->SelectedControl(), Control);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
}

// Tab in an edit of an open menu stores what was typed and moves the menu's selection on; the
// menu stays open.
TEST_F(KeyboardHookTest, TabInAnEditOfAMenuStoresTheTextAndMovesTheSelectionOn) {
    auto& Name = Form->Own<TdxBarEdit>();
    Name.SetCaption("Name");
    File->ItemLinks().Add(&Name);
    Counted(File->ItemLinks(), "&Last");
    Chord(Qt::Key_Alt, Qt::Key_F, "f");
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    auto* Control = dynamic_cast<TdxBarEditControl*>(File->ItemLinks().Items(3)->Control());
    ASSERT_NE(Control, nullptr);
    Input.Click(CentreOf(File->ItemLinks(), 3));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_FALSE(Control->Focused());
    EXPECT_EQ(MenuOf(*File), Menu);
    EXPECT_EQ(Menu->SelectedControl(), File->ItemLinks().Items(4)->Control());
    EXPECT_TRUE(Runs.empty());
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
}

// A shortcut of a popup menu bound to the form (serving its children) runs from a docked
// toolbar's edit, as from any other edit of the form.
TEST_F(KeyboardHookTest, AFormPopupMenusShortcutRunsFromAToolbarEdit) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Counted(Menu.ItemLinks(), "&Paste").SetShortCut(static_cast<pf::TShortCut>('P' | pf::scCtrl));
    TdxBarPopupMenuLink* Link = Manager->PopupMenuLinks()->Add();
    Link->SetControl(Form);
    Link->SetPopupMenu(&Menu);
    Link->ProcessChildren = true;
    TdxBarEditControl* Control = ClickToolbarEdit();
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Chord(Qt::Key_Control, Qt::Key_P, QString(QChar(16)));
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Paste"}));
    EXPECT_TRUE(Control->Focused());
}

// A command whose shortcut is F10 with Shift and another key runs from a toolbar's edit as
// from the form's own edit.
TEST_F(KeyboardHookTest, AShiftF10ChordShortcutRunsFromAToolbarEdit) {
    struct Case {
        const char* Name;
        int Other;
        pf::TShortCut ShortCut;
    };
    for (const Case C : {Case{"Ctrl+Shift+F10", Qt::Key_Control, pf::scCtrl},
                         Case{"Shift+Alt+F10", Qt::Key_Alt, pf::scAlt}}) {
        SCOPED_TRACE(C.Name);
        Runs.clear();
        auto& Find = Counted(File->ItemLinks(), "&Find");
        Find.SetShortCut(static_cast<pf::TShortCut>(pw::VK_F10 | pf::scShift | C.ShortCut));
        MakeToolbar();
        auto& Name = Form->Own<TdxBarEdit>();
        Tools->ItemLinks().Add(&Name);
        // Shift first, then the other key, as a user holds them.
        const auto Typed = [&] {
            Input.KeyDown(Qt::Key_Shift);
            Chord(C.Other, Qt::Key_F10);
            Input.KeyUp(Qt::Key_Shift);
            testsupport::PumpUntilIdle();
            if (Manager->IsInMenuMode()) Key(Qt::Key_Escape);
        };
        Typed();
        ASSERT_EQ(Runs, (std::vector<std::string>{"&Find"}));
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Typed();
        EXPECT_EQ(Runs, (std::vector<std::string>{"&Find", "&Find"}));
        Find.SetShortCut(0);
        Tools->SetVisible(false);
        testsupport::PumpUntilIdle();
    }
}

// An edit on the main menu bar itself: Alt alone or F10 leaves it for menu mode.
TEST_F(KeyboardHookTest, AltOrF10InAnEditOfTheMainMenuBarEntersMenuMode) {
    auto& Name = Form->Own<TdxBarEdit>();
    Bar->ItemLinks().Add(&Name);
    BarWindow().RefreshLayout();
    testsupport::PumpUntilIdle();
    for (const int Leaving : {Qt::Key_Alt, Qt::Key_F10}) {
        SCOPED_TRACE(Leaving == Qt::Key_Alt ? "Alt" : "F10");
        auto* Control = dynamic_cast<TdxBarEditControl*>(Bar->ItemLinks().Items(2)->Control());
        ASSERT_NE(Control, nullptr);
        Input.Click(CentreOf(Bar->ItemLinks(), 2));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        Key(Leaving);
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(Name.Text(), "a");
        EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
        EXPECT_EQ(BarWindow().SelectedControl(), EntryControl(0));
        Key(Qt::Key_Escape);
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Name.SetText("");
    }
}

// A caller that hides the toolbar, or takes the edit's link away, while the edit is typed in
// ends the editing: what was typed is stored and the focus goes back where it was.
TEST_F(KeyboardHookTest, HidingTheToolbarOrRemovingTheLinkWhileTypingStoresTheText) {
    for (const bool Remove : {false, true}) {
        SCOPED_TRACE(Remove ? "link removed" : "toolbar hidden");
        MakeToolbar();
        auto& Name = Form->Own<TdxBarEdit>();
        Tools->ItemLinks().Add(&Name);
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        if (Remove)
            Tools->ItemLinks().Clear();
        else
            Tools->SetVisible(false);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Name.Text(), "a");
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Key(Qt::Key_B, "b");
        EXPECT_EQ(Edit->Text(), "b");
        Edit->SetText("");
        Tools->SetVisible(false);
        testsupport::PumpUntilIdle();
    }
}

// Tab from a toolbar's edit to a button selects the button in the toolbar: Enter then runs
// its command.
TEST_F(KeyboardHookTest, TabFromAToolbarEditSelectsTheNextButtonAndEnterRunsIt) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    Counted(Tools->ItemLinks(), "&Save");
    TdxBarEditControl* Control = ClickToolbarEdit();
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_FALSE(Control->Focused());
    auto* Window = dynamic_cast<TdxBarControl*>(Control->Parent());
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->SelectedControl(), Tools->ItemLinks().Items(1)->Control());
    Key(Qt::Key_Return);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Save"}));
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
}

// By keyboard alone: F10, Ctrl+Tab to the toolbar, Enter on its edit opens it for typing. Enter
// there stores the text and ends menu mode; Escape leaves the text as it was and the edit
// selected, a second Escape ends menu mode; Alt stores the text and takes menu mode to the
// main menu.
TEST_F(KeyboardHookTest, TheKeyboardAloneReachesAToolbarEditTypesAndLeavesIt) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    for (const int Leaving : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Alt}) {
        SCOPED_TRACE(Leaving == Qt::Key_Return   ? "Enter"
                     : Leaving == Qt::Key_Escape ? "Escape"
                                                 : "Alt");
        Name.SetText("start");
        auto* Control = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(Control, nullptr);
        Key(Qt::Key_F10);
        ASSERT_EQ(Manager->MenuModeToolbar(), &BarWindow());
        Input.KeyDown(Qt::Key_Control);
        Key(Qt::Key_Tab);
        Input.KeyUp(Qt::Key_Control);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Control->Parent()->SelectedControl(), Control);
        Key(Qt::Key_Return);
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        Key(Qt::Key_B, "b");
        Key(Leaving);
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(Name.Text(), Leaving == Qt::Key_Escape ? "start" : "ab");
        if (Leaving == Qt::Key_Escape) {
            EXPECT_EQ(Control->Parent()->SelectedControl(), Control);
            Key(Qt::Key_Escape);
        } else if (Leaving == Qt::Key_Alt) {
            EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
            Key(Qt::Key_Escape);
        }
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        EXPECT_TRUE(Edit->Text().empty());
    }
}

// A toolbar combo opened from the keyboard (F10, Ctrl+Tab, Enter) takes F4 for its list even
// where another command has F4 as its shortcut, as a combo opened by the mouse does.
TEST_F(KeyboardHookTest, AToolbarComboOpenedFromTheKeyboardTakesF4BeforeAShortcut) {
    Counted(File->ItemLinks(), "&Find").SetShortCut(static_cast<pf::TShortCut>(pw::VK_F4));
    MakeToolbar();
    auto& Kind = Form->Own<TdxBarCombo>();
    Kind.Items().Add("alpha");
    Tools->ItemLinks().Add(&Kind);
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    auto* Control = dynamic_cast<TCustomdxBarComboControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    Key(Qt::Key_F10);
    Input.KeyDown(Qt::Key_Control);
    Key(Qt::Key_Tab);
    Input.KeyUp(Qt::Key_Control);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Control->Parent()->SelectedControl(), Control);
    Key(Qt::Key_Return);
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_F4);
    EXPECT_TRUE(Runs.empty());
    EXPECT_TRUE(Control->DroppedDown());
    Key(Qt::Key_F4);
    Key(Qt::Key_Escape);
}

// An edit of an open menu reached with the arrows and opened with Enter: the menu stays open
// while it is typed in, and Alt+letter leaves it, keeping the text, for the main menu's entry.
TEST_F(KeyboardHookTest, AnEditOfAMenuOpenedWithEnterKeepsTheMenuAndLeavesByAltLetter) {
    auto& Name = Form->Own<TdxBarEdit>();
    Name.SetCaption("Name");
    File->ItemLinks().Add(&Name);
    Chord(Qt::Key_Alt, Qt::Key_F, "f");
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    auto* Control = dynamic_cast<TdxBarEditControl*>(File->ItemLinks().Items(3)->Control());
    ASSERT_NE(Control, nullptr);
    Key(Qt::Key_Up);
    ASSERT_EQ(Menu->SelectedControl(), Control);
    Key(Qt::Key_Return);
    ASSERT_TRUE(Control->Focused());
    EXPECT_EQ(MenuOf(*File), Menu);
    Key(Qt::Key_A, "a");
    // The menu closes with its controls.
    Chord(Qt::Key_Alt, Qt::Key_W, "w");
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_EQ(MenuOf(*File), nullptr);
    EXPECT_NE(MenuOf(*Window), nullptr);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// Keys typed faster than the program takes them: what follows Enter in a toolbar's edit goes
// to the form's edit the focus returns to, and what follows Tab into the next field of the
// toolbar, not into the edit left behind.
TEST_F(KeyboardHookTest, KeysTypedAheadOfEnterOrTabInAToolbarEditReachWhereTheFocusGoes) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    auto& Place = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Place);
    for (const bool Tab : {false, true}) {
        SCOPED_TRACE(Tab ? "Tab" : "Enter");
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Input.Key(Qt::Key_A, "a");
        if (Tab)
            Input.Key(Qt::Key_Tab, "\t");
        else
            Input.Key(Qt::Key_Return, "\r");
        Input.Key(Qt::Key_B, "b");
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Name.Text(), "a");
        if (Tab) {
            auto* Next = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(1)->Control());
            ASSERT_NE(Next, nullptr);
            EXPECT_TRUE(Next->Focused());
            EXPECT_EQ(Next->GetText(), "b");
            Key(Qt::Key_Return);
            EXPECT_EQ(Place.Text(), "b");
        } else {
            EXPECT_EQ(Edit->Text(), "b");
            EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        }
        Name.SetText("");
        Edit->SetText("");
    }
}

// The control that had the focus before the edit hidden meanwhile, Enter gives the focus to the
// form.
TEST_F(KeyboardHookTest, EnterInAToolbarEditGivesTheFocusToTheFormWhenThePreviousControlIsHidden) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    TdxBarEditControl* Control = ClickToolbarEdit();
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    Edit->SetVisible(false);
    testsupport::PumpUntilIdle();
    Key(Qt::Key_Return);
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_FALSE(Control->Focused());
    EXPECT_EQ(pw::GetFocus(), Form->Handle());
}

// A modal dialog keeps its keys from the bars of the form that owns its window.
TEST_F(KeyboardHookTest, AModalDialogOwnedByTheFormDoesNotReachItsMenu) {
    pf::Application().SetMainForm(Form);
    auto& Dialog = FRoot->Own<pf::TForm>();
    Dialog.SetBounds(300, 300, 200, 100);
    bool MenuModeInDialog = true;
    Clock.Schedule(Clock.Now() + 100, [&] {
        pw::SetWindowLong(Dialog.Handle(), pw::GWL_HWNDPARENT,
                          static_cast<std::intptr_t>(Form->Handle()));
        Key(Qt::Key_Alt);
        MenuModeInDialog = Manager->IsInMenuMode();
        if (MenuModeInDialog) Key(Qt::Key_Escape);
        Dialog.SetModalResult(pf::mrOk);
    });
    EXPECT_EQ(Dialog.ShowModal(), pf::mrOk);
    EXPECT_FALSE(MenuModeInDialog);
    pf::Application().SetMainForm(nullptr);
}

// A popup menu that a command opens from a toolbar's edit takes the keys that follow: the
// arrows and Enter choose in it, as in any open menu.
TEST_F(KeyboardHookTest, AMenuACommandOpensFromAToolbarEditTakesTheKeys) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Menu.ReturnAtOnce = true;
    Counted(Menu.ItemLinks(), "&Paste");
    TdxBarButton& Show = Counted(Tools->ItemLinks(), "&Show");
    Show.SetShortCut(static_cast<pf::TShortCut>('K' | pf::scCtrl));
    Show.OnClick = [&](pc::TObject*) { Menu.Popup(200, 200); };
    TdxBarEditControl* Control = ClickToolbarEdit();
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Chord(Qt::Key_Control, Qt::Key_K, QString(QChar(11)));
    ASSERT_TRUE(Menu.Shown());
    Key(Qt::Key_Down);
    Key(Qt::Key_Return, "\r");
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Paste"}));
    EXPECT_FALSE(Menu.Shown());
}

// A combo whose drop-down window is the caller's own, with a field the user types in: the
// combo stays in use while the focus is in its drop-down, and the keys reach that field.
TEST_F(KeyboardHookTest, KeysReachTheFieldOfAComboDropDownTheCallerSupplies) {
    MakeToolbar();
    pf::TEdit& Search = CallersField();
    TdxBarCombo& Kind = ComboDroppingDown(Search);
    TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search);
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    Key(Qt::Key_B, "b");
    EXPECT_EQ(Search.Text(), "ab");
    Control->Parent()->HideAll();
    testsupport::PumpUntilIdle();
}

// The focus going from a combo into its own drop-down keeps the combo in use, and the item
// hears that its window has lost the focus.
TEST_F(KeyboardHookTest, AComboHearsItsExitWhenTheFocusGoesIntoItsDropDown) {
    MakeToolbar();
    pf::TEdit& Search = CallersField();
    TdxBarCombo& Kind = ComboDroppingDown(Search);
    int Exits = 0;
    Kind.OnExit = [&](pc::TObject*) { ++Exits; };
    TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search);
    ASSERT_NE(Control, nullptr);
    EXPECT_TRUE(Control->Focused());
    EXPECT_EQ(Exits, 1);
    Control->Parent()->HideAll();
    testsupport::PumpUntilIdle();
}

// A form freed while its toolbar's combo is in use with the focus in the combo's own drop-down
// goes without touching what is already gone.
TEST_F(KeyboardHookTest, AFormFreedWhileTheFocusIsInAComboDropDownGoesCleanly) {
    MakeToolbar();
    pf::TEdit& Search = CallersField();
    TdxBarCombo& Kind = ComboDroppingDown(Search);
    TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search);
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    // The fixture frees the form now.
}

// the combo's use ending while the focus is in its own drop-down gives the focus back
// to the control that had it before the combo.
TEST_F(KeyboardHookTest, LeavingAComboWhoseDropDownHasTheFocusRestoresThePreviousFocus) {
    MakeToolbar();
    auto& Search = Form->Own<pf::TEdit>();
    Search.SetParent(Form);
    Search.SetBounds(10, 200, 100, 20);
    Search.SetVisible(false);
    auto& Kind = Form->Own<TdxBarCombo>();
    Kind.OnGetDropDownWindow = [&](pc::TObject*, pc::HWND& Window) { Window = Search.Handle(); };
    Tools->ItemLinks().Add(&Kind);
    auto* Control = dynamic_cast<TCustomdxBarComboControl*>(ClickToolbarEdit());
    ASSERT_NE(Control, nullptr);
    Key(Qt::Key_A, "a");
    Key(Qt::Key_B, "b");
    Key(Qt::Key_F4);
    ASSERT_TRUE(Control->DroppedDown());
    pw::SetFocus(Search.Handle());
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Control->Focused());
    Control->Parent()->HideAll();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Control->Focused());
    EXPECT_EQ(Kind.Text(), "ab");
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
}

// Alt alone, or F10, while the focus is in a toolbar combo's own drop-down takes the
// keyboard to the main menu, whose menu mode then takes the keys.
TEST_F(KeyboardHookTest, AltOrF10InAComboDropDownEntersTheMainMenusMenuMode) {
    for (int QtKey : {Qt::Key_Alt, Qt::Key_F10}) {
        SCOPED_TRACE(QtKey == Qt::Key_Alt ? "Alt" : "F10");
        MakeToolbar();
        auto& Search = Form->Own<pf::TEdit>();
        Search.SetParent(Form);
        Search.SetBounds(10, 200, 100, 20);
        Search.SetVisible(false);
        auto& Kind = Form->Own<TdxBarCombo>();
        Kind.OnGetDropDownWindow = [&](pc::TObject*, pc::HWND& Window) {
            Window = Search.Handle();
        };
        Tools->ItemLinks().Add(&Kind);
        auto* Control = dynamic_cast<TCustomdxBarComboControl*>(ClickToolbarEdit());
        ASSERT_NE(Control, nullptr);
        Key(Qt::Key_F4);
        ASSERT_TRUE(Control->DroppedDown());
        pw::SetFocus(Search.Handle());
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Control->Focused());
        Key(QtKey);
        EXPECT_TRUE(Manager->IsInMenuMode());
        EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), &BarWindow());
        Key(Qt::Key_Down);
        EXPECT_NE(MenuOf(*File), nullptr);
        CloseMenus();
        Tools->ItemLinks().Clear();
        testsupport::PumpUntilIdle();
    }
}

// Shift+Tab from a toolbar's edit stores the text and selects the control before the edit.
TEST_F(KeyboardHookTest, ShiftTabFromAToolbarEditSelectsThePreviousButton) {
    MakeToolbar();
    Counted(Tools->ItemLinks(), "&Save");
    Counted(Tools->ItemLinks(), "&Load");
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    auto* Control = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(2)->Control());
    ASSERT_NE(Control, nullptr);
    Input.Click(CentreOf(Tools->ItemLinks(), 2));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    Chord(Qt::Key_Shift, Qt::Key_Tab);
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_FALSE(Control->Focused());
    auto* Window = dynamic_cast<TdxBarControl*>(Control->Parent());
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->SelectedControl(), Tools->ItemLinks().Items(1)->Control());
    Key(Qt::Key_Return);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Load"}));
}

// An MDI child without a manager of its own uses its frame's main menu, whatever
// AllowCallFromAnotherForm says.
TEST(KeyboardHookMdiTest, AnMdiChildWithoutAManagerUsesTheFramesMainMenu) {
    pw::SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 768}}});
    pc::ManualClock Clock{1000};
    pc::ClockOverride Override{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    TdxBarUnit Unit;
    testsupport::InputDriver Input;
    {
        auto Root = std::make_unique<pc::TComponent>(nullptr);
        auto& Frame = Root->Own<pf::TForm>(pf::fsMDIForm);
        pf::Application().SetMainForm(&Frame);
        Frame.SetBounds(0, 0, 640, 400);
        auto& Manager = Frame.Own<TdxBarManager>();
        TdxBar* Bar = Manager.Bars()->Add();
        Bar->SetIsMainMenu(true);
        Bar->SetDockingStyle(dsTop);
        auto& File = Frame.Own<TdxBarSubItem>();
        File.SetCaption("&File");
        Bar->ItemLinks().Add(&File);
        Frame.Show();
        Bar->SetVisible(true);
        auto& Child = Root->Own<pf::TForm>(pf::fsMDIChild);
        Child.SetBounds(10, 10, 200, 150);
        Child.Show();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Frame.ActiveMDIChild(), &Child);
        EXPECT_FALSE(Manager.AllowCallFromAnotherForm);
        Input.Key(Qt::Key_Alt);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Manager.IsInMenuMode());
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Manager.IsInMenuMode());
        pf::Application().SetMainForm(nullptr);
    }
    testsupport::PumpUntilIdle();
    pw::SetMonitors({});
}

// An MDI child whose own manager shows a main menu bar takes Alt into that menu bar, also when
// the frame has no manager of its own.
TEST(KeyboardHookMdiTest, AnMdiChildsOwnMainMenuTakesAltWhenTheFrameHasNoManager) {
    pw::SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 768}}});
    pc::ManualClock Clock{1000};
    pc::ClockOverride Override{Clock};
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    TdxBarUnit Unit;
    testsupport::InputDriver Input;
    {
        auto Root = std::make_unique<pc::TComponent>(nullptr);
        auto& Frame = Root->Own<pf::TForm>(pf::fsMDIForm);
        pf::Application().SetMainForm(&Frame);
        Frame.SetBounds(0, 0, 640, 400);
        Frame.Show();
        auto& Child = Root->Own<pf::TForm>(pf::fsMDIChild);
        Child.SetBounds(10, 10, 300, 200);
        auto& Manager = Child.Own<TdxBarManager>();
        TdxBar* Bar = Manager.Bars()->Add();
        Bar->SetIsMainMenu(true);
        Bar->SetDockingStyle(dsTop);
        auto& File = Child.Own<TdxBarSubItem>();
        File.SetCaption("&File");
        Bar->ItemLinks().Add(&File);
        Child.Show();
        Bar->SetVisible(true);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Frame.ActiveMDIChild(), &Child);
        ASSERT_NE(Manager.GetMainMenuControl(), nullptr);
        Input.Key(Qt::Key_Alt);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Manager.IsInMenuMode());
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        pf::Application().SetMainForm(nullptr);
    }
    testsupport::PumpUntilIdle();
    pw::SetMonitors({});
}

// An MDI child with a manager of its own: the frame's manager comes first and the child's
// second, unless the child shows a main menu bar, when the two change places. A shortcut found
// in both runs the first's command; one only the other has still runs.
TEST(KeyboardHookMdiTest, AnMdiChildsOwnManagerComesSecondUnlessItHasAMainMenu) {
    pw::SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 768}}});
    pc::ManualClock Clock{1000};
    pc::ClockOverride Override{Clock};
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    TdxBarUnit Unit;
    testsupport::InputDriver Input;
    for (const bool ChildMainMenu : {false, true}) {
        SCOPED_TRACE(ChildMainMenu ? "the child shows a main menu" : "the child has a toolbar");
        std::vector<std::string> Runs;
        const auto Command = [&Runs](pc::TComponent& Owner, TdxBarItemLinks& Links,
                                     const std::string& Caption, pf::TShortCut ShortCut) {
            auto& B = Owner.Own<TdxBarButton>();
            B.SetCaption(Caption);
            B.SetShortCut(ShortCut);
            B.OnClick = [&Runs, Caption](pc::TObject*) { Runs.push_back(Caption); };
            Links.Add(&B);
        };
        const auto Chord = [&Input](int QtKey) {
            Input.KeyDown(Qt::Key_Control);
            Input.Key(QtKey);
            Input.KeyUp(Qt::Key_Control);
            testsupport::PumpUntilIdle();
        };
        {
            auto Root = std::make_unique<pc::TComponent>(nullptr);
            auto& Frame = Root->Own<pf::TForm>(pf::fsMDIForm);
            pf::Application().SetMainForm(&Frame);
            Frame.SetBounds(0, 0, 640, 400);
            auto& FrameBars = Frame.Own<TdxBarManager>();
            TdxBar* Menu = FrameBars.Bars()->Add();
            Menu->SetIsMainMenu(true);
            Menu->SetDockingStyle(dsTop);
            auto& File = Frame.Own<TdxBarSubItem>();
            File.SetCaption("&File");
            Menu->ItemLinks().Add(&File);
            Command(Frame, File.ItemLinks(), "frame's K", 'K' | pf::scCtrl);
            Command(Frame, File.ItemLinks(), "frame's O", 'O' | pf::scCtrl);
            Frame.Show();
            Menu->SetVisible(true);
            auto& Child = Root->Own<pf::TForm>(pf::fsMDIChild);
            Child.SetBounds(10, 10, 300, 200);
            auto& ChildBars = Child.Own<TdxBarManager>();
            TdxBar* ChildBar = ChildBars.Bars()->Add();
            ChildBar->SetIsMainMenu(ChildMainMenu);
            ChildBar->SetDockingStyle(dsTop);
            auto& Edit = Child.Own<TdxBarSubItem>();
            Edit.SetCaption("&Edit");
            ChildBar->ItemLinks().Add(&Edit);
            Command(Child, Edit.ItemLinks(), "child's K", 'K' | pf::scCtrl);
            Command(Child, Edit.ItemLinks(), "child's S", 'S' | pf::scCtrl);
            Child.Show();
            ChildBar->SetVisible(true);
            testsupport::PumpUntilIdle();
            ASSERT_EQ(Frame.ActiveMDIChild(), &Child);
            ASSERT_NE(ChildBar->Control(), nullptr);
            Chord(Qt::Key_K);
            Chord(Qt::Key_S);
            Chord(Qt::Key_O);
            EXPECT_EQ(Runs, (std::vector<std::string>{ChildMainMenu ? "child's K" : "frame's K",
                                                      "child's S", "frame's O"}));
            Input.Key(Qt::Key_Alt);
            testsupport::PumpUntilIdle();
            EXPECT_EQ(ChildBars.IsInMenuMode(), ChildMainMenu);
            EXPECT_EQ(FrameBars.IsInMenuMode(), !ChildMainMenu);
            if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
                Active->HideAll();
            testsupport::PumpUntilIdle();
            pf::Application().SetMainForm(nullptr);
        }
        testsupport::PumpUntilIdle();
    }
    pw::SetMonitors({});
}

// a combo whose use a caller ends (disabling the item, taking its link away) while the focus
// is in the combo's own drop-down stores what was typed and gives the focus back to the control
// that had it.
TEST_F(KeyboardHookTest, EndingAComboFromOutsideWhileItsDropDownHasTheFocusRestoresTheFocus) {
    for (const bool Remove : {false, true}) {
        SCOPED_TRACE(Remove ? "link removed" : "item disabled");
        MakeToolbar();
        pf::TEdit& Search = CallersField();
        TdxBarCombo& Kind = ComboDroppingDown(Search);
        Tools->ItemLinks().Add(&Kind);
        auto* Control = dynamic_cast<TCustomdxBarComboControl*>(ClickToolbarEdit());
        ASSERT_NE(Control, nullptr);
        Key(Qt::Key_A, "a");
        Key(Qt::Key_F4);
        ASSERT_TRUE(Control->DroppedDown());
        pw::SetFocus(Search.Handle());
        testsupport::PumpUntilIdle();
        ASSERT_EQ(pw::GetFocus(), Search.Handle());
        ASSERT_TRUE(Control->Focused());
        if (Remove)
            Tools->ItemLinks().Clear();
        else
            Kind.SetEnabled(false);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_FALSE(Search.Visible());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        ResetToolbar();
    }
}

// The combo's item hears each time its edit window gains or loses the focus: into its own
// drop-down and back, and once more when its use ends, but not again when the use ends with the
// focus in the drop-down.
TEST_F(KeyboardHookTest, AComboHearsItsEnterAndExitAroundItsDropDown) {
    for (const bool BackToEdit : {true, false}) {
        SCOPED_TRACE(BackToEdit ? "focus back in the edit" : "focus left in the drop-down");
        MakeToolbar();
        pf::TEdit& Search = CallersField();
        TdxBarCombo& Kind = ComboDroppingDown(Search);
        int Enters = 0, Exits = 0;
        Kind.OnEnter = [&](pc::TObject*) { ++Enters; };
        Kind.OnExit = [&](pc::TObject*) { ++Exits; };
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search);
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(Enters, 1);
        EXPECT_EQ(Exits, 1);
        if (BackToEdit) {
            pw::SetFocus(Control->Window()->Handle());
            testsupport::PumpUntilIdle();
            EXPECT_TRUE(Control->Focused());
            EXPECT_EQ(Enters, 2);
            EXPECT_EQ(Exits, 1);
        }
        Control->Parent()->HideAll();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Enters, BackToEdit ? 2 : 1);
        EXPECT_EQ(Exits, BackToEdit ? 2 : 1);
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        ResetToolbar();
    }
}

// With the focus in a toolbar combo's own drop-down, a press on another edit of the toolbar
// ends the combo (storing its text) and opens that edit; Escape there gives the focus back to the
// control that had it before the bars.
TEST_F(KeyboardHookTest, AnotherEditOpenedFromAComboDropDownGivesTheFocusBackOnEscape) {
    MakeToolbar();
    pf::TEdit& Search = CallersField();
    TdxBarCombo& Kind = ComboDroppingDown(Search);
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Kind);
    Tools->ItemLinks().Add(&Name);
    auto* Control = dynamic_cast<TCustomdxBarComboControl*>(ClickToolbarEdit());
    ASSERT_NE(Control, nullptr);
    Key(Qt::Key_A, "a");
    Key(Qt::Key_F4);
    ASSERT_TRUE(Control->DroppedDown());
    pw::SetFocus(Search.Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), Search.Handle());
    Input.Click(CentreOf(Tools->ItemLinks(), 1));
    testsupport::PumpUntilIdle();
    auto* Second = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(1)->Control());
    ASSERT_NE(Second, nullptr);
    EXPECT_TRUE(Second->Focused());
    EXPECT_EQ(Kind.Text(), "a");
    EXPECT_FALSE(Search.Visible());
    ASSERT_NE(Second->Window(), nullptr);
    EXPECT_EQ(pw::GetFocus(), Second->Window()->Handle());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Second->Focused());
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
}

// a combo in an open menu keeps the menu open while the focus is in its own drop-down (a
// field of the form, or a window of its own), whose field takes what is typed. Ended by Alt or
// by the menus closing, it stores what was typed, gives the focus back to the form's control and
// tells its item of no further exit.
TEST_F(KeyboardHookTest, AMenuComboEndedWhileItsDropDownHasTheFocusRestoresTheFocus) {
    for (const auto& [OwnWindow, ByAlt] :
         {std::pair{false, true}, {false, false}, {true, true}, {true, false}}) {
        SCOPED_TRACE(ByAlt ? "Alt" : "menus closed");
        SCOPED_TRACE(OwnWindow ? "a window of its own" : "a field of the form");
        pf::TEdit& Search = OwnWindow ? FieldInOwnWindow() : CallersField();
        TdxBarCombo& Kind = ComboDroppingDown(Search, OwnWindow);
        Kind.SetCaption("Kind");
        int Exits = 0;
        Kind.OnExit = [&](pc::TObject*) { ++Exits; };
        File->ItemLinks().Add(&Kind);
        Chord(Qt::Key_Alt, Qt::Key_F, "f");
        TdxBarSubMenuControl* Menu = MenuOf(*File);
        ASSERT_NE(Menu, nullptr);
        auto* Control =
            dynamic_cast<TCustomdxBarComboControl*>(File->ItemLinks().Items(3)->Control());
        ASSERT_NE(Control, nullptr);
        Input.Click(CentreOf(File->ItemLinks(), 3));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        Key(Qt::Key_F4);
        ASSERT_TRUE(Control->DroppedDown());
        pw::SetFocus(Search.Handle());
        testsupport::PumpUntilIdle();
        ASSERT_EQ(pw::GetFocus(), Search.Handle());
        ASSERT_EQ(MenuOf(*File), Menu);
        EXPECT_TRUE(Control->Focused());
        EXPECT_EQ(Exits, 1);
        Key(Qt::Key_B, "b");
        EXPECT_EQ(Search.Text(), "b");
        if (ByAlt)
            Key(Qt::Key_Alt);
        else
            Menu->HideAll();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(MenuOf(*File), nullptr);
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_FALSE(pw::IsWindowVisible(Search.Handle()));
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        EXPECT_EQ(Exits, 1);
        for (int Tries = 0; Manager->IsInMenuMode() && Tries < 4; ++Tries)
            Key(Qt::Key_Escape);
        EXPECT_FALSE(Manager->IsInMenuMode());
        File->ItemLinks().Delete(3);
        pw::SetFocus(Edit->Handle());
        testsupport::PumpUntilIdle();
    }
}

// the focus going from a toolbar's edit to its bar window ends the edit, storing its
// text; a combo stays in use there, its item hearing that the focus left its edit.
TEST_F(KeyboardHookTest, TheFocusGoingToTheBarWindowEndsAnEditButNotACombo) {
    for (const bool Combo : {false, true}) {
        SCOPED_TRACE(Combo ? "combo" : "edit");
        MakeToolbar();
        TdxBarEdit& Name = Combo ? Form->Own<TdxBarCombo>() : Form->Own<TdxBarEdit>();
        int Exits = 0;
        Name.OnExit = [&](pc::TObject*) { ++Exits; };
        Tools->ItemLinks().Add(&Name);
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        pw::SetFocus(Control->Parent()->Handle());
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Control->Focused(), Combo);
        EXPECT_EQ(Name.Text(), Combo ? "" : "a");
        EXPECT_EQ(Exits, 1);
        ResetToolbar();
    }
}

// a toolbar combo whose drop-down is a window of its own, with a field the user types in,
// stays in use while the focus goes into that field and back to the combo's edit; another
// window taking the activation from the drop-down ends it as leaving the form would, keeping
// what was typed.
TEST_F(KeyboardHookTest, AComboStaysInUseWhileTheFocusIsInItsOwnDropDownWindow) {
    MakeToolbar();
    pf::TEdit& Search = FieldInOwnWindow();
    const pc::HWND List = pw::GetAncestor(Search.Handle(), pw::GA_ROOT);
    auto& Elsewhere = FRoot->Own<pf::TForm>();
    Elsewhere.SetBounds(500, 300, 120, 60);
    TdxBarCombo& Kind = ComboDroppingDown(Search, true);
    enum class TEnd { ComingBack, BarEnded, OtherWindow };
    for (const TEnd End : {TEnd::ComingBack, TEnd::BarEnded, TEnd::OtherWindow}) {
        SCOPED_TRACE(static_cast<int>(End));
        Kind.SetText("");
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true);
        ASSERT_NE(Control, nullptr);
        EXPECT_TRUE(pw::IsWindowVisible(List));
        EXPECT_TRUE(Control->Focused());
        EXPECT_TRUE(Control->DroppedDown());
        switch (End) {
        case TEnd::ComingBack:
            pw::SetFocus(Control->Window()->Handle());
            testsupport::PumpUntilIdle();
            EXPECT_TRUE(Control->Focused());
            EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
            Control->Parent()->HideAll();
            break;
        case TEnd::BarEnded:
            Control->Parent()->HideAll();
            break;
        case TEnd::OtherWindow:
            Elsewhere.Show();
            pw::SetActiveWindow(Elsewhere.Handle());
            testsupport::PumpUntilIdle();
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
            break;
        }
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_FALSE(pw::IsWindowVisible(List));
        Elsewhere.Hide();
        pw::SetActiveWindow(Form->Handle());
        pw::SetFocus(Edit->Handle());
        testsupport::PumpUntilIdle();
    }
    Tools->ItemLinks().Clear();
    Tools->SetVisible(false);
}

// a press of the mouse on the field inside a toolbar combo's drop-down (a panel of the
// form, or a window of its own) puts the focus there and keeps the combo in use, as the same
// focus move made by the program does.
TEST_F(KeyboardHookTest, APressOnTheFieldOfAComboDropDownKeepsTheComboInUse) {
    for (const bool OwnWindow : {false, true}) {
        SCOPED_TRACE(OwnWindow ? "a window of its own" : "a panel of the form");
        MakeToolbar();
        pf::TWinControl* Holder = nullptr;
        if (OwnWindow) {
            auto& List = FRoot->Own<pf::TForm>();
            List.SetBounds(300, 300, 120, 60);
            Holder = &List;
        } else {
            auto& Panel = Form->Own<pf::TPanel>();
            Panel.SetParent(Form);
            Panel.SetBounds(10, 150, 120, 60);
            Panel.SetVisible(false);
            Holder = &Panel;
        }
        auto& Search = Holder->Own<pf::TEdit>();
        Search.SetParent(Holder);
        Search.SetBounds(4, 4, 100, 20);
        auto& Kind = Form->Own<TdxBarCombo>();
        Kind.OnGetDropDownWindow = [&](pc::TObject*, pc::HWND& Window) {
            Window = Holder->Handle();
        };
        Tools->ItemLinks().Add(&Kind);
        auto* Control = dynamic_cast<TCustomdxBarComboControl*>(ClickToolbarEdit());
        ASSERT_NE(Control, nullptr);
        Key(Qt::Key_A, "a");
        Key(Qt::Key_F4);
        ASSERT_TRUE(Control->DroppedDown());
        pw::ShowWindow(Holder->Handle(), pw::SW_SHOWNOACTIVATE);
        // Clear of the bars, where nothing else lies over it.
        pw::SetWindowPos(Holder->Handle(), pw::NullHWnd, OwnWindow ? 300 : 10,
                         OwnWindow ? 300 : 150, 0, 0,
                         pw::SWP_NOSIZE | pw::SWP_NOZORDER | pw::SWP_NOACTIVATE);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Control->Focused());
        Input.Click(Search.ClientToScreen({10, 10}));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetFocus(), Search.Handle());
        EXPECT_TRUE(Control->Focused());
        EXPECT_TRUE(Control->DroppedDown());
        EXPECT_NE(TCustomdxBarControl::ActiveBarControl(), nullptr);
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Kind.Text(), "a");
        pw::ShowWindow(Holder->Handle(), pw::SW_HIDE);
        pw::SetActiveWindow(Form->Handle());
        pw::SetFocus(Edit->Handle());
        testsupport::PumpUntilIdle();
        Tools->ItemLinks().Clear();
        Tools->SetVisible(false);
    }
}

// Alt alone, F10 or Alt with a menu's letter typed while the focus is in the field of a
// toolbar combo's drop-down that is a window of its own leave the combo (storing what was
// typed) and take the keyboard to the form's main menu.
TEST_F(KeyboardHookTest, SystemKeysInAComboOwnDropDownWindowReachTheMainMenu) {
    MakeToolbar();
    pf::TEdit& Search = FieldInOwnWindow();
    TdxBarCombo& Kind = ComboDroppingDown(Search, true);
    enum class TKeys { Alt, F10, AltF };
    for (const TKeys Keys : {TKeys::Alt, TKeys::F10, TKeys::AltF}) {
        SCOPED_TRACE(static_cast<int>(Keys));
        Kind.SetText("");
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true);
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        switch (Keys) {
        case TKeys::Alt:
            Key(Qt::Key_Alt);
            break;
        case TKeys::F10:
            Key(Qt::Key_F10);
            break;
        case TKeys::AltF:
            Chord(Qt::Key_Alt, Qt::Key_F, "f");
            break;
        }
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_TRUE(Manager->IsInMenuMode());
        EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
        if (Keys == TKeys::AltF) {
            EXPECT_NE(MenuOf(*File), nullptr);
        } else {
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), &BarWindow());
        }
        CloseMenus();
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        EXPECT_FALSE(pw::IsWindowVisible(Kind.GetDropDownWindow()));
        pw::SetActiveWindow(Form->Handle());
        pw::SetFocus(Edit->Handle());
        testsupport::PumpUntilIdle();
    }
    Tools->ItemLinks().Clear();
    Tools->SetVisible(false);
}

// the focus leaving a toolbar combo's drop-down for another control of the form (Tab
// typed in the drop-down's field, or the program moving it) is the focus leaving the combo for
// a window that is neither its bar window nor its drop-down: the combo's use ends, storing what
// was typed, and the focus stays where it went.
TEST_F(KeyboardHookTest, TheFocusLeavingAComboDropDownForTheFormEndsTheCombo) {
    enum class TWay { TabFromPanel, ProgramFromPanel, ProgramFromOwnWindow };
    for (const TWay Way :
         {TWay::TabFromPanel, TWay::ProgramFromPanel, TWay::ProgramFromOwnWindow}) {
        SCOPED_TRACE(static_cast<int>(Way));
        MakeToolbar();
        Edit->TabStop = true;
        const bool OwnWindow = Way == TWay::ProgramFromOwnWindow;
        pf::TEdit& Search = OwnWindow ? FieldInOwnWindow() : CallersField();
        Search.TabStop = true;
        TdxBarCombo& Kind = ComboDroppingDown(Search, OwnWindow);
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true);
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        if (Way == TWay::TabFromPanel) {
            Key(Qt::Key_Tab);
        } else {
            pw::SetFocus(Edit->Handle());
            testsupport::PumpUntilIdle();
        }
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_FALSE(pw::IsWindowVisible(Kind.GetDropDownWindow()));
        if (TCustomdxBarControl::ActiveBarControl()) {
            TCustomdxBarControl::ActiveBarControl()->HideAll();
            testsupport::PumpUntilIdle();
        }
        ResetToolbar();
    }
}

// Alt+Down typed, or a press on the combo's button, while the focus is in the field of a toolbar
// combo's drop-down (a field of the form, or a window of its own) closes the list as from the
// combo's edit: the combo stays in use with the focus back in its edit, which takes what is
// typed next where the typing was left.
TEST_F(KeyboardHookTest, AltDownOrTheButtonInAComboDropDownClosesTheListBackIntoTheEdit) {
    for (const auto& [OwnWindow, ByButton] :
         {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(OwnWindow ? "a window of its own" : "a field of the form");
        SCOPED_TRACE(ByButton ? "the button" : "Alt+Down");
        MakeToolbar();
        pf::TEdit& Search = OwnWindow ? FieldInOwnWindow() : CallersField();
        TdxBarCombo& Kind = ComboDroppingDown(Search, OwnWindow);
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true);
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        if (ByButton) {
            const auto R = Control->Parent()->GetItemScreenRect(Control);
            Input.Click({R.Right - 4, (R.Top + R.Bottom) / 2});
            testsupport::PumpUntilIdle();
        } else {
            Chord(Qt::Key_Alt, Qt::Key_Down);
        }
        EXPECT_FALSE(Control->DroppedDown());
        EXPECT_TRUE(Control->Focused());
        ASSERT_NE(Control->Window(), nullptr);
        EXPECT_EQ(pw::GetFocus(), Control->Window()->Handle());
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), Control->Parent());
        Key(Qt::Key_B, "b");
        EXPECT_EQ(Control->GetText(), "ab");
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Kind.Text(), "ab");
        ResetToolbar();
    }
}

// A click on a bare spot of the form while the focus is in the field of a toolbar combo's
// drop-down (a field of the form, or a window of its own) ends the combo, storing what was
// typed, and gives the focus back to the control that had it before the combo.
TEST_F(KeyboardHookTest, AClickOnTheFormFromAComboDropDownGivesTheFocusBack) {
    for (const bool OwnWindow : {false, true}) {
        SCOPED_TRACE(OwnWindow ? "a window of its own" : "a field of the form");
        MakeToolbar();
        pf::TEdit& Search = OwnWindow ? FieldInOwnWindow() : CallersField();
        TdxBarCombo& Kind = ComboDroppingDown(Search, OwnWindow);
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true);
        ASSERT_NE(Control, nullptr);
        Input.Click(Form->ClientToScreen({400, 250}));
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Key(Qt::Key_B, "b");
        EXPECT_EQ(Edit->Text(), "b");
        Edit->SetText("");
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        testsupport::PumpUntilIdle();
        ResetToolbar();
    }
}

// Alt going down told to a toolbar edit's window while the Alt key is not held (a caller sending
// the message) leaves the edit at once, storing what was typed, as any other system key does.
TEST_F(KeyboardHookTest, AnAltDownSentToAToolbarEditWithoutAltHeldLeavesIt) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    TdxBarEditControl* Control = ClickToolbarEdit();
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    ASSERT_GE(pw::GetKeyState(pw::VK_MENU), 0);
    pc::SendMessage(Control->Window()->Handle(), pw::WM_SYSKEYDOWN, pw::VK_MENU, pw::KF_ALTDOWN);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Control->Focused());
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
    if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl()) Active->HideAll();
    testsupport::PumpUntilIdle();
}

// A toolbar combo reached from the keyboard alone (F10, Ctrl+Tab, Enter) and dropped down with
// F4, with the focus then in the field of its drop-down (a field of the form, or a window of its
// own), is left as one opened by the mouse is: Alt takes the keyboard to the main menu, storing
// what was typed; Alt+Down closes the list back into the edit; the focus going to another control
// of the form ends the combo, storing what was typed.
TEST_F(KeyboardHookTest, AComboOpenedFromTheKeyboardIsLeftFromItsDropDownAsByTheMouse) {
    enum class TWay { Alt, AltDown, FocusToForm };
    for (const TWay Way : {TWay::Alt, TWay::AltDown, TWay::FocusToForm}) {
        for (const bool OwnWindow : {false, true}) {
            SCOPED_TRACE(static_cast<int>(Way));
            SCOPED_TRACE(OwnWindow ? "a window of its own" : "a field of the form");
            MakeToolbar();
            pf::TEdit& Search = OwnWindow ? FieldInOwnWindow() : CallersField();
            TdxBarCombo& Kind = ComboDroppingDown(Search, OwnWindow);
            TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true, true);
            ASSERT_NE(Control, nullptr);
            ASSERT_EQ(pw::GetFocus(), Search.Handle());
            ASSERT_TRUE(Control->Focused());
            switch (Way) {
            case TWay::Alt:
                Key(Qt::Key_Alt);
                EXPECT_FALSE(Control->Focused());
                EXPECT_EQ(Kind.Text(), "a");
                EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
                EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
                break;
            case TWay::AltDown:
                Chord(Qt::Key_Alt, Qt::Key_Down);
                EXPECT_FALSE(Control->DroppedDown());
                EXPECT_TRUE(Control->Focused());
                ASSERT_NE(Control->Window(), nullptr);
                EXPECT_EQ(pw::GetFocus(), Control->Window()->Handle());
                break;
            case TWay::FocusToForm:
                pw::SetFocus(Edit->Handle());
                testsupport::PumpUntilIdle();
                EXPECT_FALSE(Control->Focused());
                EXPECT_EQ(Kind.Text(), "a");
                EXPECT_FALSE(pw::IsWindowVisible(Kind.GetDropDownWindow()));
                EXPECT_EQ(pw::GetFocus(), Edit->Handle());
                break;
            }
            for (int Tries = 0; Manager->IsInMenuMode() && Tries < 3; ++Tries)
                Key(Qt::Key_Escape);
            if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
                Active->HideAll();
            ResetToolbar();
        }
    }
}

// A toolbar combo dropped down with F4, with the focus then in the field of its drop-down window
// of its own, ends when the program activates another window of the application (a bare one, or
// one with a field of its own): what was typed is stored and the list closes, whether the combo
// was clicked into or reached from the keyboard alone.
TEST_F(KeyboardHookTest, AComboEndsWhenItsOwnDropDownHandsTheActivationToAnotherWindow) {
    for (const auto& [ByKeyboard, WithField] :
         {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(ByKeyboard ? "reached from the keyboard" : "clicked into");
        SCOPED_TRACE(WithField ? "a window with a field" : "a bare window");
        MakeToolbar();
        pf::TEdit& Search = FieldInOwnWindow();
        auto& Elsewhere = FRoot->Own<pf::TForm>();
        Elsewhere.SetBounds(500, 300, 120, 60);
        if (WithField) {
            auto& Field = Elsewhere.Own<pf::TEdit>();
            Field.SetParent(&Elsewhere);
            Field.SetBounds(4, 4, 100, 20);
        }
        TdxBarCombo& Kind = ComboDroppingDown(Search, true);
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true, ByKeyboard);
        ASSERT_NE(Control, nullptr);
        ASSERT_EQ(pw::GetFocus(), Search.Handle());
        ASSERT_TRUE(Control->Focused());
        Elsewhere.Show();
        pw::SetActiveWindow(Elsewhere.Handle());
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetActiveWindow(), Elsewhere.Handle());
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_FALSE(pw::IsWindowVisible(Kind.GetDropDownWindow()));
        Elsewhere.Hide();
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        ResetToolbar();
    }
}

// A click on a bare spot of the form while the focus is in the field of the drop-down of a toolbar
// combo reached from the keyboard alone (a field of the form, or a window of its own) ends the
// combo as for one clicked into: what was typed is stored, the list closes and the focus goes
// back to the control that had it before the combo.
TEST_F(KeyboardHookTest, AClickOnTheFormFromTheDropDownOfAComboReachedFromTheKeyboardEndsIt) {
    for (const bool OwnWindow : {false, true}) {
        SCOPED_TRACE(OwnWindow ? "a window of its own" : "a field of the form");
        MakeToolbar();
        pf::TEdit& Search = OwnWindow ? FieldInOwnWindow() : CallersField();
        TdxBarCombo& Kind = ComboDroppingDown(Search, OwnWindow);
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true, true);
        ASSERT_NE(Control, nullptr);
        ASSERT_EQ(pw::GetFocus(), Search.Handle());
        Input.Click(Form->ClientToScreen({400, 250}));
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_FALSE(pw::IsWindowVisible(Kind.GetDropDownWindow()));
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        ResetToolbar();
    }
}

// The application losing the activation while the focus is in the field of a toolbar combo's
// drop-down (a field of the form, or a window of its own) ends the combo, whether it was clicked
// into or reached from the keyboard alone: what was typed is stored and the list closes.
TEST_F(KeyboardHookTest, TheApplicationDeactivatedFromAComboDropDownEndsTheCombo) {
    for (const auto& [ByKeyboard, OwnWindow] :
         {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(ByKeyboard ? "reached from the keyboard" : "clicked into");
        SCOPED_TRACE(OwnWindow ? "a window of its own" : "a field of the form");
        // The user is back from the last case.
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        MakeToolbar();
        pf::TEdit& Search = OwnWindow ? FieldInOwnWindow() : CallersField();
        TdxBarCombo& Kind = ComboDroppingDown(Search, OwnWindow);
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true, ByKeyboard);
        ASSERT_NE(Control, nullptr);
        ASSERT_EQ(pw::GetFocus(), Search.Handle());
        ASSERT_TRUE(Control->Focused());
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_FALSE(pw::IsWindowVisible(Kind.GetDropDownWindow()));
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        ResetToolbar();
    }
}

// The program giving the focus to the form's own window while the focus is in the field of a
// toolbar combo's drop-down (a field of the form, or a window of its own) is the focus leaving the
// combo for a window that is neither its bar window nor its drop-down: the combo's use ends,
// storing what was typed, and the list closes.
TEST_F(KeyboardHookTest, TheFocusGivenToTheFormItselfFromAComboDropDownEndsTheCombo) {
    for (const bool OwnWindow : {false, true}) {
        SCOPED_TRACE(OwnWindow ? "a window of its own" : "a field of the form");
        MakeToolbar();
        pf::TEdit& Search = OwnWindow ? FieldInOwnWindow() : CallersField();
        TdxBarCombo& Kind = ComboDroppingDown(Search, OwnWindow);
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true);
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        pw::SetFocus(Form->Handle());
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_FALSE(pw::IsWindowVisible(Kind.GetDropDownWindow()));
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        ResetToolbar();
    }
}

// The program activating another window of the application (a bare one, or one with a field of
// its own) while a toolbar edit or combo clicked into has the focus ends the editing, storing what
// was typed, and leaves the activation with the other window.
TEST_F(KeyboardHookTest, AnotherWindowActivatedWhileTypingInAToolbarEditKeepsTheActivation) {
    for (const auto& [IsCombo, WithField] :
         {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(IsCombo ? "combo" : "edit");
        SCOPED_TRACE(WithField ? "a window with a field" : "a bare window");
        MakeToolbar();
        auto& Elsewhere = FRoot->Own<pf::TForm>();
        Elsewhere.SetBounds(500, 300, 120, 60);
        pf::TEdit* Field = nullptr;
        if (WithField) {
            Field = &Elsewhere.Own<pf::TEdit>();
            Field->SetParent(&Elsewhere);
            Field->SetBounds(4, 4, 100, 20);
        }
        TdxBarWindowItem* Item = nullptr;
        if (IsCombo)
            Item = &Form->Own<TdxBarCombo>();
        else
            Item = &Form->Own<TdxBarEdit>();
        Tools->ItemLinks().Add(Item);
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        Elsewhere.Show();
        pw::SetActiveWindow(Elsewhere.Handle());
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetActiveWindow(), Elsewhere.Handle());
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(Item->Text(), "a");
        EXPECT_EQ(pw::GetFocus(), WithField ? Field->Handle() : Elsewhere.Handle());
        Elsewhere.Hide();
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        ResetToolbar();
    }
}

// A click on the edit of a toolbar combo (docked or floating) while the focus is in the field of
// its drop-down window of its own gives the edit the focus back with the list still down: the
// combo stays in use and takes what is typed next, whether it was clicked into or reached from
// the keyboard alone.
TEST_F(KeyboardHookTest, AClickOnAComboEditFromItsOwnDropDownWindowKeepsTheCombo) {
    for (const auto& [Floating, ByKeyboard] :
         {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(Floating ? "floating" : "docked");
        SCOPED_TRACE(ByKeyboard ? "reached from the keyboard" : "clicked into");
        MakeToolbar();
        if (Floating) FloatTools();
        pf::TEdit& Search = FieldInOwnWindow();
        TdxBarCombo& Kind = ComboDroppingDown(Search, true);
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true, ByKeyboard);
        if (Control == nullptr) {
            ADD_FAILURE() << "the combo was not reached";
            ResetToolbar();
            continue;
        }
        ASSERT_NE(Control->Window(), nullptr);
        const pc::HWND ComboEdit = Control->Window()->Handle();
        Input.Click(Control->Window()->ClientToScreen({6, Control->Window()->Height() / 2}));
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Control->Focused());
        EXPECT_TRUE(Control->DroppedDown());
        EXPECT_EQ(pw::GetFocus(), ComboEdit);
        Key(Qt::Key_End);
        Key(Qt::Key_B, "b");
        EXPECT_EQ(Control->GetText(), "ab");
        Key(Qt::Key_Return);
        EXPECT_EQ(Kind.Text(), "ab");
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        Tools->SetDockingStyle(dsTop);
        ResetToolbar();
    }
}

// A right click on the field of a toolbar combo's drop-down (a field of the form, or a window of
// its own) is a click inside the combo: the field hears the release and the combo stays in use
// with its list down, whether it was clicked into or reached from the keyboard alone.
TEST_F(KeyboardHookTest, ARightClickOnTheFieldOfAComboDropDownReachesItAndKeepsTheCombo) {
    for (const auto& [OwnWindow, ByKeyboard] :
         {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(OwnWindow ? "a window of its own" : "a field of the form");
        SCOPED_TRACE(ByKeyboard ? "reached from the keyboard" : "clicked into");
        MakeToolbar();
        pf::TEdit& Search = OwnWindow ? FieldInOwnWindow() : CallersField();
        int RightUps = 0;
        Search.OnMouseUp = [&RightUps](pc::TObject*, pf::TMouseButton Button, pf::TShiftState, int,
                                       int) {
            if (Button == pf::mbRight) ++RightUps;
        };
        TdxBarCombo& Kind = ComboDroppingDown(Search, OwnWindow);
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true, ByKeyboard);
        ASSERT_NE(Control, nullptr);
        // Clear of the bars, where nothing else lies over it.
        const pc::HWND Holder =
            OwnWindow ? pw::GetAncestor(Search.Handle(), pw::GA_ROOT) : Search.Handle();
        pw::ShowWindow(Holder, pw::SW_SHOWNOACTIVATE);
        pw::SetWindowPos(Holder, pw::NullHWnd, OwnWindow ? 300 : 10, OwnWindow ? 300 : 200, 0, 0,
                         pw::SWP_NOSIZE | pw::SWP_NOZORDER | pw::SWP_NOACTIVATE);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(pw::WindowFromPoint(Search.ClientToScreen({10, 10})), Search.Handle());
        ASSERT_TRUE(Control->Focused());
        Input.Click(Search.ClientToScreen({10, 10}), Qt::RightButton);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(RightUps, 1);
        EXPECT_TRUE(Control->Focused());
        EXPECT_TRUE(Control->DroppedDown());
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        if (Control->Focused()) Control->ControlInactivate(true);
        Search.OnMouseUp = nullptr;
        ResetToolbar();
    }
}

// A toolbar combo whose drop-down is a field inside a top-level window: a press on that field
// puts the focus there and keeps the combo in use with its list down, as the same focus move made
// by the program does, whether the combo was clicked into or reached from the keyboard alone.
TEST_F(KeyboardHookTest, APressOnAComboDropDownFieldInAWindowOfItsOwnKeepsTheCombo) {
    for (const auto& [ByKeyboard, ByProgram] :
         {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(ByKeyboard ? "reached from the keyboard" : "clicked into");
        SCOPED_TRACE(ByProgram ? "the program moving the focus" : "a press");
        MakeToolbar();
        pf::TEdit& Search = FieldInOwnWindow();
        const pc::HWND List = pw::GetAncestor(Search.Handle(), pw::GA_ROOT);
        TdxBarCombo& Kind = ComboDroppingDown(Search, false);
        Tools->ItemLinks().Add(&Kind);
        auto* Control = dynamic_cast<TCustomdxBarComboControl*>(
            ByKeyboard ? ReachToolbarEditByKeyboard() : ClickToolbarEdit());
        ASSERT_NE(Control, nullptr);
        Key(Qt::Key_A, "a");
        Key(Qt::Key_F4);
        ASSERT_TRUE(Control->DroppedDown());
        // Clear of the bars, where nothing else lies over it.
        pw::ShowWindow(List, pw::SW_SHOWNOACTIVATE);
        pw::SetWindowPos(List, pw::NullHWnd, 300, 300, 0, 0,
                         pw::SWP_NOSIZE | pw::SWP_NOZORDER | pw::SWP_NOACTIVATE);
        pw::SetWindowPos(Search.Handle(), pw::NullHWnd, 4, 4, 0, 0,
                         pw::SWP_NOSIZE | pw::SWP_NOZORDER | pw::SWP_NOACTIVATE);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(pw::WindowFromPoint(Search.ClientToScreen({10, 10})), Search.Handle());
        ASSERT_TRUE(Control->Focused());
        if (ByProgram)
            pw::SetFocus(Search.Handle());
        else
            Input.Click(Search.ClientToScreen({10, 10}));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetFocus(), Search.Handle());
        EXPECT_TRUE(Control->Focused());
        EXPECT_TRUE(Control->DroppedDown());
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        if (Control->Focused()) Control->ControlInactivate(true);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Kind.Text(), "a");
        pw::ShowWindow(List, pw::SW_HIDE);
        ResetToolbar();
    }
}

// The program activating another window of the application (or giving the focus to a field of
// it) while the focus is in the field of a toolbar combo's drop-down that is a field of the form
// ends the combo, as it does from the combo's edit or from a drop-down window of its own: what
// was typed is stored and the list closes, whether the combo was clicked into or reached from the
// keyboard alone.
TEST_F(KeyboardHookTest, AnotherWindowActivatedFromAComboDropDownFieldOfTheFormEndsTheCombo) {
    for (const auto& [ByKeyboard, ByFocus] :
         {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(ByKeyboard ? "reached from the keyboard" : "clicked into");
        SCOPED_TRACE(ByFocus ? "the focus given to its field" : "the window activated");
        MakeToolbar();
        pf::TEdit& Search = CallersField();
        auto [Elsewhere, Field] = OtherWindowWithField();
        TdxBarCombo& Kind = ComboDroppingDown(Search);
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true, ByKeyboard);
        ASSERT_NE(Control, nullptr);
        ASSERT_EQ(pw::GetFocus(), Search.Handle());
        ASSERT_TRUE(Control->Focused());
        Elsewhere.Show();
        if (ByFocus)
            pw::SetFocus(Field.Handle());
        else
            pw::SetActiveWindow(Elsewhere.Handle());
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetActiveWindow(), Elsewhere.Handle());
        EXPECT_FALSE(Control->Focused());
        EXPECT_FALSE(Control->DroppedDown());
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        Elsewhere.Hide();
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        if (Control->Focused()) Control->ControlInactivate(true);
        ResetToolbar();
    }
}
// Shift+F10 typed in the field of a toolbar combo's drop-down (a field of the form, or a window
// of its own) leaves the combo as it does in the combo's edit: what was typed is kept and the
// list closes.
TEST_F(KeyboardHookTest, ShiftF10InAComboDropDownLeavesTheComboKeepingTheText) {
    for (const bool OwnWindow : {false, true}) {
        SCOPED_TRACE(OwnWindow ? "a window of its own" : "a field of the form");
        MakeToolbar();
        pf::TEdit& Search = OwnWindow ? FieldInOwnWindow() : CallersField();
        TdxBarCombo& Kind = ComboDroppingDown(Search, OwnWindow);
        TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Search, true);
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Chord(Qt::Key_Shift, Qt::Key_F10);
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_FALSE(pw::IsWindowVisible(Kind.GetDropDownWindow()));
        EXPECT_FALSE(Manager->IsInMenuMode());
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        ResetToolbar();
    }
}

// A press on another edit of the toolbar while a combo of it is in use ends the combo (storing
// what was typed and closing its list) and opens that edit; Escape there gives the focus back to
// the control that had it before the bars. The focus may be in the combo's edit or in the field of
// its drop-down (a field of the form, or a window of its own); the combo clicked into or reached
// from the keyboard alone.
TEST_F(KeyboardHookTest, AnotherEditOfTheToolbarPressedWhileAComboIsInUseTakesOver) {
    enum class TFocus { ComboEdit, FormField, OwnWindow };
    struct TCase {
        TFocus Focus;
        bool ByKeyboard;
    };
    for (const TCase Case : {TCase{TFocus::ComboEdit, true},
                             {TFocus::FormField, true},
                             {TFocus::OwnWindow, true},
                             {TFocus::OwnWindow, false}}) {
        SCOPED_TRACE(static_cast<int>(Case.Focus));
        SCOPED_TRACE(Case.ByKeyboard ? "reached from the keyboard" : "clicked into");
        MakeToolbar();
        const bool OwnWindow = Case.Focus == TFocus::OwnWindow;
        pf::TEdit& Search = OwnWindow ? FieldInOwnWindow() : CallersField();
        TdxBarCombo& Kind = ComboDroppingDown(Search, OwnWindow);
        auto& Name = Form->Own<TdxBarEdit>();
        Tools->ItemLinks().Add(&Kind);
        Tools->ItemLinks().Add(&Name);
        TCustomdxBarComboControl* Control = nullptr;
        if (Case.Focus == TFocus::ComboEdit) {
            Control = dynamic_cast<TCustomdxBarComboControl*>(ReachToolbarEditByKeyboard());
            if (Control) Key(Qt::Key_A, "a");
        } else {
            Control = DropDownIntoField(Kind, Search, true, Case.ByKeyboard);
        }
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Input.Click(CentreOf(Tools->ItemLinks(), 1));
        testsupport::PumpUntilIdle();
        auto* Second = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(1)->Control());
        ASSERT_NE(Second, nullptr);
        EXPECT_TRUE(Second->Focused());
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_FALSE(Control->DroppedDown());
        ASSERT_NE(Second->Window(), nullptr);
        EXPECT_EQ(pw::GetFocus(), Second->Window()->Handle());
        Key(Qt::Key_Escape);
        EXPECT_FALSE(Second->Focused());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        if (Control->Focused()) Control->ControlInactivate(true);
        if (Second->Focused()) Second->ControlInactivate(true);
        ResetToolbar();
    }
}

// Ways the desktop, the user or the program gives another window of the application the
// activation.
enum class TOtherWindowBy { Desktop, Click, SetActiveWindow, SetForegroundWindow, FocusIntoField };

const char* OtherWindowByName(TOtherWindowBy By) {
    switch (By) {
    case TOtherWindowBy::Desktop:
        return "activated by the desktop";
    case TOtherWindowBy::Click:
        return "clicked";
    case TOtherWindowBy::SetActiveWindow:
        return "activated by the program";
    case TOtherWindowBy::SetForegroundWindow:
        return "brought to the foreground by the program";
    case TOtherWindowBy::FocusIntoField:
        return "the focus put into its field";
    }
    return "";
}

void GiveOtherWindow(testsupport::InputDriver& Input, pf::TForm& Other, pf::TEdit& Field,
                     TOtherWindowBy By) {
    switch (By) {
    case TOtherWindowBy::Desktop:
        Input.ActivateWindow(Other.Handle());
        break;
    case TOtherWindowBy::Click:
        Input.Click(Field.ClientToScreen({10, 10}));
        break;
    case TOtherWindowBy::SetActiveWindow:
        pw::SetActiveWindow(Other.Handle());
        break;
    case TOtherWindowBy::SetForegroundWindow:
        pw::SetForegroundWindow(Other.Handle());
        break;
    case TOtherWindowBy::FocusIntoField:
        pw::SetFocus(Field.Handle());
        break;
    }
    testsupport::PumpUntilIdle();
}

constexpr TOtherWindowBy AllOtherWindowWays[] = {
    TOtherWindowBy::Desktop, TOtherWindowBy::Click, TOtherWindowBy::SetActiveWindow,
    TOtherWindowBy::SetForegroundWindow, TOtherWindowBy::FocusIntoField};

// Another window of the application given the activation in any way while a toolbar's edit or
// combo (docked or floating) clicked into is being typed in ends the editing once, storing what
// was typed; the other window keeps the activation and its field the focus and the keys.
TEST_F(KeyboardHookTest, AnotherWindowTakingOverWhileTypingInAToolbarEditEndsItOnce) {
    for (const bool IsCombo : {false, true})
        for (const bool Floating : {false, true})
            for (const TOtherWindowBy By : AllOtherWindowWays) {
                SCOPED_TRACE(IsCombo ? "combo" : "edit");
                SCOPED_TRACE(Floating ? "floating" : "docked");
                SCOPED_TRACE(OtherWindowByName(By));
                MakeToolbar();
                if (Floating) FloatTools();
                auto [Elsewhere, Field] = OtherWindowWithField();
                TdxBarWindowItem* Item = nullptr;
                if (IsCombo)
                    Item = &Form->Own<TdxBarCombo>();
                else
                    Item = &Form->Own<TdxBarEdit>();
                int Exits = 0;
                Item->OnExit = [&Exits](pc::TObject*) { ++Exits; };
                Tools->ItemLinks().Add(Item);
                TdxBarEditControl* Control = ClickToolbarEdit();
                ASSERT_NE(Control, nullptr);
                ASSERT_TRUE(Control->Focused());
                Key(Qt::Key_A, "a");
                Elsewhere.Show();
                GiveOtherWindow(Input, Elsewhere, Field, By);
                EXPECT_EQ(pw::GetActiveWindow(), Elsewhere.Handle());
                EXPECT_EQ(pw::GetFocus(), Field.Handle());
                EXPECT_EQ(pf::Screen().ActiveForm(), &Elsewhere);
                EXPECT_FALSE(Control->Focused());
                EXPECT_EQ(Item->Text(), "a");
                EXPECT_EQ(Exits, 1);
                EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
                Key(Qt::Key_X, "x");
                EXPECT_EQ(Field.Text(), "x");
                EXPECT_EQ(Item->Text(), "a");
                Elsewhere.Hide();
                EndToolbarCase(Control);
            }
}

// Another window of the application given the activation in any way while the bars are in use
// ends their use: menu mode by Alt or F10, a menu opened from the keyboard or by a click, a
// sub-menu opened by a click on a floating toolbar, a popup menu the program showed. No menu stays
// open, menu mode is left and no entry stays selected; the other window keeps the activation and
// its field the focus and the keys.
TEST_F(KeyboardHookTest, AnotherWindowTakingOverEndsTheBarsUse) {
    enum class TUse { Alt, F10, MenuByKeyboard, MenuByClick, FloatingToolbarMenu, PopupMenu };
    for (const TUse Use : {TUse::Alt, TUse::F10, TUse::MenuByKeyboard, TUse::MenuByClick,
                           TUse::FloatingToolbarMenu, TUse::PopupMenu})
        for (const TOtherWindowBy By : AllOtherWindowWays) {
            SCOPED_TRACE(static_cast<int>(Use));
            SCOPED_TRACE(OtherWindowByName(By));
            MakeToolbar();
            FloatTools();
            auto [Elsewhere, Field] = OtherWindowWithField();
            TdxBarSubItem& More = Sub(Tools->ItemLinks(), "&More");
            Counted(More.ItemLinks(), "&Go");
            auto& Menu = Form->Own<TdxBarPopupMenu>();
            Counted(Menu.ItemLinks(), "&Paste");
            Tools->SetVisible(true);
            testsupport::PumpUntilIdle();
            // Well apart from the last case's click: not a double click.
            Clock.Advance(1000);
            switch (Use) {
            case TUse::Alt:
                EnterByAlt();
                ASSERT_TRUE(Manager->IsInMenuMode());
                break;
            case TUse::F10:
                Key(Qt::Key_F10);
                ASSERT_TRUE(Manager->IsInMenuMode());
                break;
            case TUse::MenuByKeyboard:
                EnterByAlt();
                Key(Qt::Key_Down);
                ASSERT_NE(MenuOf(*File), nullptr);
                break;
            case TUse::MenuByClick: {
                const pw::TRect R = BarWindow().GetItemScreenRect(EntryControl(0));
                Input.Click({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
                testsupport::PumpUntilIdle();
                ASSERT_NE(MenuOf(*File), nullptr);
                break;
            }
            case TUse::FloatingToolbarMenu:
                Input.Click(CentreOf(Tools->ItemLinks(), 0));
                testsupport::PumpUntilIdle();
                ASSERT_NE(MenuOf(More), nullptr);
                break;
            case TUse::PopupMenu:
                Menu.ReturnAtOnce = true;
                Menu.Popup(200, 150);
                testsupport::PumpUntilIdle();
                ASSERT_TRUE(Menu.Shown());
                break;
            }
            Elsewhere.Show();
            Clock.Advance(1000);
            GiveOtherWindow(Input, Elsewhere, Field, By);
            EXPECT_FALSE(Manager->IsInMenuMode());
            EXPECT_EQ(MenuOf(*File), nullptr);
            EXPECT_EQ(MenuOf(More), nullptr);
            EXPECT_FALSE(Menu.Shown());
            EXPECT_FALSE(BarWindow().Active());
            EXPECT_EQ(BarWindow().SelectedControl(), nullptr);
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
            EXPECT_EQ(pw::GetActiveWindow(), Elsewhere.Handle());
            EXPECT_EQ(pw::GetFocus(), Field.Handle());
            Key(Qt::Key_X, "x");
            EXPECT_EQ(Field.Text(), "x");
            EXPECT_TRUE(Runs.empty());
            Runs.clear();
            Elsewhere.Hide();
            EndToolbarCase(nullptr);
        }
}

// Another window of the application given the activation in any way while an edit is typed in
// that was reached from the keyboard alone on the toolbar, or clicked into in an open menu, ends
// the editing once, storing what was typed, and leaves the bars out of use; the other window
// keeps the activation and its field the focus and the keys.
TEST_F(KeyboardHookTest, AnotherWindowTakingOverWhileTypingInAnEditReachedOtherwiseEndsItOnce) {
    for (const bool InMenu : {false, true})
        for (const TOtherWindowBy By : AllOtherWindowWays) {
            SCOPED_TRACE(InMenu ? "an edit in a menu" : "a toolbar edit reached by keyboard");
            SCOPED_TRACE(OtherWindowByName(By));
            MakeToolbar();
            auto [Elsewhere, Field] = OtherWindowWithField();
            auto& Item = Form->Own<TdxBarEdit>();
            int Exits = 0;
            Item.OnExit = [&Exits](pc::TObject*) { ++Exits; };
            TdxBarEditControl* Control = nullptr;
            if (InMenu) {
                File->ItemLinks().Add(&Item);
                Clock.Advance(1000);
                const pw::TRect R = BarWindow().GetItemScreenRect(EntryControl(0));
                Input.Click({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
                testsupport::PumpUntilIdle();
                ASSERT_NE(MenuOf(*File), nullptr);
                TdxBarItemLinks& Links = File->ItemLinks();
                Control =
                    dynamic_cast<TdxBarEditControl*>(Links.Items(Links.Count() - 1)->Control());
                ASSERT_NE(Control, nullptr);
                Clock.Advance(1000);
                Input.Click(CentreOf(Links, Links.VisibleItemCount() - 1));
                testsupport::PumpUntilIdle();
            } else {
                Tools->ItemLinks().Add(&Item);
                Control = ReachToolbarEditByKeyboard();
            }
            ASSERT_NE(Control, nullptr);
            ASSERT_TRUE(Control->Focused());
            Key(Qt::Key_A, "a");
            Elsewhere.Show();
            Clock.Advance(1000);
            GiveOtherWindow(Input, Elsewhere, Field, By);
            EXPECT_EQ(pw::GetActiveWindow(), Elsewhere.Handle());
            EXPECT_EQ(pw::GetFocus(), Field.Handle());
            EXPECT_EQ(pf::Screen().ActiveForm(), &Elsewhere);
            // The menu's controls go with the menu: the item tells whether it is still edited.
            EXPECT_EQ(Item.GetEditingLink(), nullptr);
            EXPECT_EQ(Item.Text(), "a");
            EXPECT_EQ(Exits, 1);
            EXPECT_FALSE(Manager->IsInMenuMode());
            EXPECT_EQ(MenuOf(*File), nullptr);
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
            Key(Qt::Key_X, "x");
            EXPECT_EQ(Field.Text(), "x");
            Elsewhere.Hide();
            if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
                Active->HideAll();
            if (TdxBarItemLink* Editing = Item.GetEditingLink())
                if (TdxBarItemControl* C = Editing->Control()) C->ControlInactivate(true);
            if (InMenu) File->ItemLinks().Delete(File->ItemLinks().Count() - 1);
            ResetToolbar();
        }
}

// The form whose toolbar edit (docked or floating) was being typed in when another window of the
// application took over gives the focus back, when activated again, to the field the typing came
// from; the keys reach that field.
TEST_F(KeyboardHookTest, AFormLeftWhileTypingInAToolbarEditRefocusesItsFieldWhenActivatedAgain) {
    for (const bool Floating : {false, true})
        for (const TOtherWindowBy By : AllOtherWindowWays)
            for (const bool BackByClick : {false, true}) {
                SCOPED_TRACE(Floating ? "floating" : "docked");
                SCOPED_TRACE(OtherWindowByName(By));
                SCOPED_TRACE(BackByClick ? "clicked back" : "activated back by the program");
                MakeToolbar();
                if (Floating) FloatTools();
                auto [Elsewhere, Field] = OtherWindowWithField();
                auto& Item = Form->Own<TdxBarEdit>();
                Tools->ItemLinks().Add(&Item);
                Edit->SetText("");
                TdxBarEditControl* Control = ClickToolbarEdit();
                ASSERT_NE(Control, nullptr);
                ASSERT_TRUE(Control->Focused());
                Key(Qt::Key_A, "a");
                Elsewhere.Show();
                Clock.Advance(1000);
                GiveOtherWindow(Input, Elsewhere, Field, By);
                ASSERT_EQ(pw::GetActiveWindow(), Elsewhere.Handle());
                Clock.Advance(1000);
                if (BackByClick)
                    Input.Click(Form->ClientToScreen({300, 200}));
                else
                    pw::SetActiveWindow(Form->Handle());
                testsupport::PumpUntilIdle();
                EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
                EXPECT_EQ(pw::GetFocus(), Edit->Handle());
                Key(Qt::Key_X, "x");
                EXPECT_EQ(Edit->Text(), "x");
                EXPECT_EQ(Item.Text(), "a");
                Elsewhere.Hide();
                EndToolbarCase(Control);
            }
}

// Another window of the application with nothing to take the keys, given the activation while a
// toolbar's edit is typed in, ends the editing once, storing what was typed, and keeps the
// activation: the focus does not go back to the form left.
TEST_F(KeyboardHookTest, AnotherWindowWithoutAFieldTakingOverWhileTypingInAToolbarEditEndsIt) {
    for (const bool Floating : {false, true})
        for (const bool ByClick : {false, true}) {
            SCOPED_TRACE(Floating ? "floating" : "docked");
            SCOPED_TRACE(ByClick ? "clicked" : "activated by the program");
            MakeToolbar();
            if (Floating) FloatTools();
            auto& Elsewhere = FRoot->Own<pf::TForm>();
            Elsewhere.SetBounds(500, 300, 120, 60);
            auto& Item = Form->Own<TdxBarEdit>();
            int Exits = 0;
            Item.OnExit = [&Exits](pc::TObject*) { ++Exits; };
            Tools->ItemLinks().Add(&Item);
            TdxBarEditControl* Control = ClickToolbarEdit();
            ASSERT_NE(Control, nullptr);
            ASSERT_TRUE(Control->Focused());
            Key(Qt::Key_A, "a");
            Elsewhere.Show();
            Clock.Advance(1000);
            if (ByClick)
                Input.Click(Elsewhere.ClientToScreen({20, 20}));
            else
                pw::SetActiveWindow(Elsewhere.Handle());
            testsupport::PumpUntilIdle();
            EXPECT_EQ(pw::GetActiveWindow(), Elsewhere.Handle());
            const pw::HWND Focus = pw::GetFocus();
            EXPECT_TRUE(Focus == pc::NullHWnd ||
                        pw::GetAncestor(Focus, pw::GA_ROOT) == Elsewhere.Handle());
            EXPECT_FALSE(Control->Focused());
            EXPECT_EQ(Item.Text(), "a");
            EXPECT_EQ(Exits, 1);
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
            Elsewhere.Hide();
            EndToolbarCase(Control);
        }
}

// Another window of the application taking over in any way while a toolbar combo (docked or
// floating) is dropped down from the keyboard closes its list and ends it once, storing what was
// typed; the other window keeps the activation and its field the focus.
TEST_F(KeyboardHookTest, AnotherWindowTakingOverFromADroppedDownToolbarComboEndsItOnce) {
    for (const bool Floating : {false, true})
        for (const TOtherWindowBy By : AllOtherWindowWays) {
            SCOPED_TRACE(Floating ? "floating" : "docked");
            SCOPED_TRACE(OtherWindowByName(By));
            MakeToolbar();
            if (Floating) FloatTools();
            auto [Elsewhere, Field] = OtherWindowWithField();
            auto& Combo = Form->Own<TdxBarCombo>();
            Combo.Items().Add("alpha");
            int Exits = 0;
            Combo.OnExit = [&Exits](pc::TObject*) { ++Exits; };
            Tools->ItemLinks().Add(&Combo);
            auto* Control = dynamic_cast<TCustomdxBarComboControl*>(ClickToolbarEdit());
            ASSERT_NE(Control, nullptr);
            ASSERT_TRUE(Control->Focused());
            Key(Qt::Key_A, "a");
            Key(Qt::Key_F4);
            ASSERT_TRUE(Control->DroppedDown());
            Elsewhere.Show();
            Clock.Advance(1000);
            GiveOtherWindow(Input, Elsewhere, Field, By);
            EXPECT_EQ(pw::GetActiveWindow(), Elsewhere.Handle());
            EXPECT_EQ(pw::GetFocus(), Field.Handle());
            EXPECT_FALSE(Control->DroppedDown());
            EXPECT_FALSE(Control->Focused());
            EXPECT_EQ(Combo.Text(), "a");
            EXPECT_EQ(Exits, 1);
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
            Elsewhere.Hide();
            EndToolbarCase(Control);
        }
}

// An MDI frame, the main form, without a manager, and its child with a manager and an empty
// toolbar docked on top.
class MdiChildComboTest : public ::testing::Test {
protected:
    MdiChildComboTest() {
        pw::SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 768}}});
        Frame = &Root->Own<pf::TForm>(pf::fsMDIForm);
        pf::Application().SetMainForm(Frame);
        Frame->SetBounds(0, 0, 640, 400);
        Frame->Show();
        Child = &Root->Own<pf::TForm>(pf::fsMDIChild);
        Child->SetBounds(10, 10, 400, 200);
        Manager = &Child->Own<TdxBarManager>();
        Tools = Manager->Bars()->Add();
        Tools->SetCaption("ToolBar");
        Tools->SetDockingStyle(dsTop);
    }
    ~MdiChildComboTest() override {
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        pf::Application().SetMainForm(nullptr);
        Root.reset();
        testsupport::PumpUntilIdle();
        pw::SetMonitors({});
    }
    // A combo whose drop-down is Field, or the top-level window holding it.
    TdxBarCombo& ComboDroppingDown(pf::TEdit& Field, bool ItsWindow) {
        auto& Combo = Child->Own<TdxBarCombo>();
        Combo.OnGetDropDownWindow = [&Field, ItsWindow](pc::TObject*, pc::HWND& Window) {
            Window = ItsWindow ? pw::GetAncestor(Field.Handle(), pw::GA_ROOT) : Field.Handle();
        };
        return Combo;
    }
    // Shows the child with Combo on its toolbar, clicks the combo, types "a", drops it down with
    // F4 and moves the focus into Field; its control, or null when any step failed.
    TCustomdxBarComboControl* DropDownIntoField(TdxBarCombo& Combo, pf::TEdit& Field) {
        Tools->ItemLinks().Add(&Combo);
        Child->Show();
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        if (Frame->ActiveMDIChild() != Child) return nullptr;
        auto* Control =
            dynamic_cast<TCustomdxBarComboControl*>(Tools->ItemLinks().Items(0)->Control());
        if (Control == nullptr) return nullptr;
        const pw::TRect R = Tools->ItemLinks().VisibleItems(0)->ItemRect;
        Input.Click(Tools->ItemLinks().BarControl()->ClientToScreen(
            {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        if (!Control->Focused()) return nullptr;
        Input.Key(Qt::Key_A, "a");
        Input.Key(Qt::Key_F4);
        testsupport::PumpUntilIdle();
        if (!Control->DroppedDown()) return nullptr;
        pw::SetFocus(Field.Handle());
        testsupport::PumpUntilIdle();
        return pw::GetFocus() == Field.Handle() ? Control : nullptr;
    }

    pc::ManualClock Clock{1000};
    pc::ClockOverride Override{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    TdxBarUnit Unit;
    testsupport::InputDriver Input;
    std::unique_ptr<pc::TComponent> Root = std::make_unique<pc::TComponent>(nullptr);
    pf::TForm* Frame = nullptr;
    pf::TForm* Child = nullptr;
    TdxBarManager* Manager = nullptr;
    TdxBar* Tools = nullptr;
};

// A combo on a toolbar of an MDI child, clicked into and dropped down with F4, stays in use while
// the focus is in the field of its drop-down, a top-level window of its own that the frame hands
// the activation to.
TEST_F(MdiChildComboTest, TheComboStaysInUseWhileTheFocusIsInItsOwnDropDownWindow) {
    auto& List = Root->Own<pf::TForm>();
    List.SetBounds(300, 300, 120, 60);
    auto& Field = List.Own<pf::TEdit>();
    Field.SetParent(&List);
    Field.SetBounds(4, 4, 100, 20);
    List.HandleNeeded();
    TdxBarCombo& Kind = ComboDroppingDown(Field, true);
    TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Field);
    ASSERT_NE(Control, nullptr);
    EXPECT_TRUE(Control->Focused());
    EXPECT_TRUE(Control->DroppedDown());
}

// The program giving the focus to the frame's own window while the focus is in the field of a
// combo's drop-down on the MDI child (a hidden field of the child) is the focus leaving the combo
// for a window that is neither its bar window nor its drop-down: the combo's use ends, storing
// what was typed, and the list closes.
TEST_F(MdiChildComboTest, TheFocusGivenToTheFrameFromTheComboDropDownEndsTheCombo) {
    auto& Field = Child->Own<pf::TEdit>();
    Field.SetParent(Child);
    Field.SetBounds(10, 120, 100, 20);
    Field.SetVisible(false);
    TdxBarCombo& Kind = ComboDroppingDown(Field, false);
    TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Field);
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    pw::SetFocus(Frame->Handle());
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Control->Focused());
    EXPECT_EQ(Kind.Text(), "a");
    EXPECT_FALSE(pw::IsWindowVisible(Kind.GetDropDownWindow()));
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// A combo on a toolbar of an MDI child, dropped down into a top-level window of its own, takes the
// focus back into its edit from that window (by the program, or by a click on the edit) and stays
// in use with its list down, as a combo of a form that is not an MDI child does.
class MdiChildComboBackTest : public MdiChildComboTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(MdiChildComboBackTest, TheFocusBackInTheComboEditFromItsOwnDropDownWindowKeepsTheCombo) {
    const bool ByClick = GetParam();
    auto& List = Root->Own<pf::TForm>();
    List.SetBounds(300, 300, 120, 60);
    auto& Field = List.Own<pf::TEdit>();
    Field.SetParent(&List);
    Field.SetBounds(4, 4, 100, 20);
    List.HandleNeeded();
    TdxBarCombo& Kind = ComboDroppingDown(Field, true);
    TCustomdxBarComboControl* Control = DropDownIntoField(Kind, Field);
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    ASSERT_NE(Control->Window(), nullptr);
    const pc::HWND ComboEdit = Control->Window()->Handle();
    if (ByClick)
        Input.Click(Control->Window()->ClientToScreen({6, Control->Window()->Height() / 2}));
    else
        pw::SetFocus(ComboEdit);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Control->Focused());
    EXPECT_TRUE(Control->DroppedDown());
    EXPECT_EQ(pw::GetFocus(), ComboEdit);
}

INSTANTIATE_TEST_SUITE_P(Ways, MdiChildComboBackTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                             return Info.param ? "AClickOnTheEdit" : "TheProgram";
                         });

namespace pg = platform::gdi;
// A toolbar, docked or floating, never keeps the keys from the form: after a click on its empty
// part, its caption or a button, a drag by its caption, a double click that docks it, a visit of
// menu mode, the Customize dialog, or an edit of it clicked into or reached from the keyboard and
// left by Escape, Enter or Tab, the form is active and the keys typed reach the form's field.
TEST_F(KeyboardHookTest, AToolbarLeavesTheKeysWithTheFormsField) {
    enum class TDo {
        EmptyPart,
        Caption,
        DragCaption,
        SaveButton,
        EditEscape,
        EditEnter,
        EditTab,
        KeyEditEscape,
        KeyEditEnter,
        AltCtrlTab,
        DblClickCaption,
        CustomizeDialog
    };
    const char* Names[] = {"empty part",
                           "caption",
                           "dragged by the caption",
                           "button",
                           "edit, Escape",
                           "edit, Enter",
                           "edit, Tab",
                           "edit from the keyboard, Escape",
                           "edit from the keyboard, Enter",
                           "Alt, Ctrl+Tab, Escape",
                           "caption double-clicked",
                           "Customize dialog"};
    for (const bool Floating : {false, true})
        for (int D = 0; D <= static_cast<int>(TDo::CustomizeDialog); ++D) {
            const auto Do = static_cast<TDo>(D);
            if (!Floating &&
                (Do == TDo::Caption || Do == TDo::DragCaption || Do == TDo::DblClickCaption))
                continue;
            SCOPED_TRACE(Floating ? "floating" : "docked");
            SCOPED_TRACE(Names[D]);
            MakeToolbar();
            auto& Name = Form->Own<TdxBarEdit>();
            Tools->ItemLinks().Add(&Name);
            Counted(Tools->ItemLinks(), "&Save");
            if (Floating) {
                Tools->SetFloatLeft(40);
                Tools->SetFloatTop(420);
                Tools->SetFloatClientWidth(400);
                Tools->SetDockingStyle(dsNone);
            }
            Tools->SetVisible(true);
            testsupport::PumpUntilIdle();
            auto* W = dynamic_cast<TdxBarControl*>(Tools->Control());
            ASSERT_NE(W, nullptr);
            Edit->SetText("");
            Runs.clear();
            Clock.Advance(1000);
            const pc::HWND Wnd = W->Handle();
            auto CaptionAt = [&] {
                const pg::TRect C = W->GetCaptionRect();
                return W->WindowToScreen({C.Left + 8, (C.Top + C.Bottom) / 2});
            };
            switch (Do) {
            case TDo::EmptyPart:
                Input.Click(W->ClientToScreen({W->ClientWidth() - 20, W->ClientHeight() / 2}));
                break;
            case TDo::Caption:
                Input.Click(CaptionAt());
                break;
            case TDo::DragCaption: {
                const pg::TPoint From = CaptionAt();
                Input.Press(From);
                Input.MoveTo({From.X + 20, From.Y + 10});
                Input.MoveTo({From.X + 40, From.Y + 20});
                Clock.Advance(100);
                Input.Release({From.X + 40, From.Y + 20});
                break;
            }
            case TDo::SaveButton:
                Input.Click(CentreOf(Tools->ItemLinks(), 1));
                break;
            case TDo::EditEscape:
            case TDo::EditEnter:
            case TDo::EditTab:
                Input.Click(CentreOf(Tools->ItemLinks(), 0));
                testsupport::PumpUntilIdle();
                Key(Qt::Key_A, "a");
                Key(Do == TDo::EditEscape  ? Qt::Key_Escape
                    : Do == TDo::EditEnter ? Qt::Key_Return
                                           : Qt::Key_Tab);
                if (Manager->IsInMenuMode() || TCustomdxBarControl::ActiveBarControl())
                    Key(Qt::Key_Escape);
                break;
            case TDo::KeyEditEscape:
            case TDo::KeyEditEnter:
                Key(Qt::Key_F10);
                Input.KeyDown(Qt::Key_Control);
                Key(Qt::Key_Tab);
                Input.KeyUp(Qt::Key_Control);
                Key(Qt::Key_Return);
                EXPECT_TRUE(Name.Text().empty());
                Key(Qt::Key_A, "a");
                Key(Do == TDo::KeyEditEscape ? Qt::Key_Escape : Qt::Key_Return);
                if (Manager->IsInMenuMode() || TCustomdxBarControl::ActiveBarControl())
                    Key(Qt::Key_Escape);
                break;
            case TDo::AltCtrlTab:
                EnterByAlt();
                Input.KeyDown(Qt::Key_Control);
                Key(Qt::Key_Tab);
                Input.KeyUp(Qt::Key_Control);
                EXPECT_EQ(Manager->MenuModeToolbar(), W);
                Key(Qt::Key_Escape);
                break;
            case TDo::DblClickCaption: {
                const pg::TPoint At = CaptionAt();
                Input.Click(At);
                Input.Click(At);
                break;
            }
            case TDo::CustomizeDialog:
                Manager->Customizing(true);
                testsupport::PumpUntilIdle();
                Input.Click(CentreOf(Tools->ItemLinks(), 1));
                testsupport::PumpUntilIdle();
                Manager->Customizing(false);
                break;
            }
            testsupport::PumpUntilIdle();
            EXPECT_FALSE(Manager->IsInMenuMode());
            EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
            EXPECT_EQ(pw::GetFocus(), Edit->Handle());
            EXPECT_NE(pw::GetFocus(), Wnd);
            Key(Qt::Key_X, "x");
            EXPECT_EQ(Edit->Text(), "x");
            if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
                Active->HideAll();
            Tools->SetDockingStyle(dsTop);
            ResetToolbar();
        }
}

// An edit or a combo (its list up or down) reached from the keyboard alone, its bar not in use,
// then a press on a button or a sub-item of its toolbar, the toolbar's drag handle or mark,
// another toolbar's button or a main-menu entry: the editing ends once, storing what was typed,
// and what was pressed acts as it does with no edit open.
TEST_F(KeyboardHookTest, APressElsewhereOnTheBarsEndsAnEditReachedFromTheKeyboardOnce) {
    enum class TOn { Button, SubItem, DragHandle, Mark, OtherToolbar, MainMenuEntry };
    const char* Names[] = {"button", "sub-item",        "drag handle",
                           "mark",   "another toolbar", "main-menu entry"};
    TdxBarSubItem& Help = Sub(Bar->ItemLinks(), "&Help");
    Counted(Help.ItemLinks(), "&About");
    testsupport::PumpUntilIdle();
    for (const bool IsCombo : {false, true})
        for (const bool Dropped : {false, true})
            for (int O = 0; O <= static_cast<int>(TOn::MainMenuEntry); ++O) {
                if (Dropped && !IsCombo) continue;
                const auto On = static_cast<TOn>(O);
                SCOPED_TRACE(IsCombo ? (Dropped ? "combo dropped" : "combo") : "edit");
                SCOPED_TRACE(Names[O]);
                MakeToolbar();
                TdxBarWindowItem* Item = nullptr;
                if (IsCombo) {
                    auto& C = Form->Own<TdxBarCombo>();
                    C.Items().Add("one");
                    Item = &C;
                } else {
                    Item = &Form->Own<TdxBarEdit>();
                }
                int Exits = 0;
                Item->OnExit = [&](pc::TObject*) { ++Exits; };
                Tools->ItemLinks().Add(Item);
                Counted(Tools->ItemLinks(), "&Save");
                TdxBarSubItem& More = Sub(Tools->ItemLinks(), "&More");
                Counted(More.ItemLinks(), "&Inner");
                TdxBar* Other = Manager->Bars()->Add();
                Other->SetCaption("Other");
                Other->SetDockingStyle(dsTop);
                Other->SetRow(2);
                Counted(Other->ItemLinks(), "&Print");
                Other->SetVisible(true);
                Runs.clear();
                TdxBarEditControl* Control = ReachToolbarEditByKeyboard();
                ASSERT_NE(Control, nullptr);
                Key(Qt::Key_A, "a");
                if (Dropped) {
                    Key(Qt::Key_F4);
                    EXPECT_TRUE(dynamic_cast<TCustomdxBarComboControl*>(Control)->DroppedDown());
                }
                auto* W = dynamic_cast<TdxBarControl*>(Tools->Control());
                ASSERT_NE(W, nullptr);
                Clock.Advance(1000);
                bool Acted = false;
                switch (On) {
                case TOn::Button:
                    Input.Click(CentreOf(Tools->ItemLinks(), 1));
                    testsupport::PumpUntilIdle();
                    Acted = Runs == std::vector<std::string>{"&Save"};
                    break;
                case TOn::SubItem:
                    Input.Click(CentreOf(Tools->ItemLinks(), 2));
                    testsupport::PumpUntilIdle();
                    Acted = MenuOf(More) != nullptr;
                    break;
                case TOn::DragHandle: {
                    const pg::TPoint From = W->WindowToScreen({3, W->Height() / 2});
                    const pg::TPoint To{From.X + 200, From.Y + 200};
                    Input.Press(From);
                    Input.MoveTo({From.X + 100, From.Y + 100});
                    Input.MoveTo(To);
                    Input.Release(To);
                    testsupport::PumpUntilIdle();
                    Acted = Tools->DockingStyle() == dsNone;
                    break;
                }
                case TOn::Mark: {
                    const pg::TRect M = W->GetMarkScreenRect();
                    Input.Click({(M.Left + M.Right) / 2, (M.Top + M.Bottom) / 2});
                    testsupport::PumpUntilIdle();
                    Acted = TdxBarCustomizePopups::Of(*Manager).QuickControl() != nullptr;
                    break;
                }
                case TOn::OtherToolbar:
                    Input.Click(CentreOf(Other->ItemLinks(), 0));
                    testsupport::PumpUntilIdle();
                    Acted = Runs == std::vector<std::string>{"&Print"};
                    break;
                case TOn::MainMenuEntry: {
                    // Clear of the combo's list, which drops over the main menu's first entries.
                    const pg::TRect R = Bar->ItemLinks().VisibleItems(2)->ItemRect;
                    Input.Click(BarWindow().ClientToScreen({R.Right - 3, (R.Top + R.Bottom) / 2}));
                    testsupport::PumpUntilIdle();
                    Acted = MenuOf(Help) != nullptr;
                    break;
                }
                }
                EXPECT_TRUE(Acted);
                EXPECT_EQ(FocusedBarEdit(), nullptr);
                EXPECT_EQ(ComboInUse(), nullptr);
                EXPECT_EQ(Exits, 1);
                EXPECT_EQ(Item->Text(), "a");
                if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
                    Active->HideAll();
                testsupport::PumpUntilIdle();
                if (TdxBarCustomizePopups::Of(*Manager).QuickControl()) {
                    Key(Qt::Key_Escape);
                }
                EXPECT_EQ(pw::GetFocus(), Edit->Handle());
                Item->OnExit = nullptr;
                Other->SetVisible(false);
                Tools->SetDockingStyle(dsTop);
                ResetToolbar();
            }
}

// Tab in an edit reached from the keyboard alone (F10, Ctrl+Tab, Enter) stores the text and moves
// the toolbar's selection on, as in an edit clicked into: the next button is selected, Enter runs
// it and the keys go back to the form's field; Shift+Tab selects the button before it.
TEST_F(KeyboardHookTest, TabInAToolbarEditReachedFromTheKeyboardMovesTheSelectionOn) {
    for (const bool Floating : {false, true})
        for (const bool Backward : {false, true}) {
            SCOPED_TRACE(Floating ? "floating" : "docked");
            SCOPED_TRACE(Backward ? "Shift+Tab" : "Tab");
            MakeToolbar();
            Counted(Tools->ItemLinks(), "&Back");
            auto& Name = Form->Own<TdxBarEdit>();
            Tools->ItemLinks().Add(&Name);
            Counted(Tools->ItemLinks(), "&Save");
            if (Floating) FloatTools();
            Tools->SetVisible(true);
            testsupport::PumpUntilIdle();
            auto* Control =
                dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(1)->Control());
            ASSERT_NE(Control, nullptr);
            Key(Qt::Key_F10);
            Input.KeyDown(Qt::Key_Control);
            Key(Qt::Key_Tab);
            Input.KeyUp(Qt::Key_Control);
            Key(Qt::Key_Right);
            ASSERT_EQ(Control->Parent()->SelectedControl(), Control);
            Key(Qt::Key_Return);
            ASSERT_TRUE(Control->Focused());
            Runs.clear();
            Edit->SetText("");
            Key(Qt::Key_A, "a");
            if (Backward) {
                Input.KeyDown(Qt::Key_Shift);
                Key(Qt::Key_Tab);
                Input.KeyUp(Qt::Key_Shift);
            } else {
                Key(Qt::Key_Tab);
            }
            EXPECT_EQ(Name.Text(), "a");
            EXPECT_FALSE(Control->Focused());
            EXPECT_EQ(Control->Parent()->SelectedControl(),
                      Tools->ItemLinks().Items(Backward ? 0 : 2)->Control());
            Key(Qt::Key_Return);
            EXPECT_EQ(Runs, (std::vector<std::string>{Backward ? "&Back" : "&Save"}));
            EXPECT_FALSE(Manager->IsInMenuMode());
            EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
            EXPECT_EQ(pw::GetFocus(), Edit->Handle());
            Key(Qt::Key_X, "x");
            EXPECT_EQ(Edit->Text(), "x");
            EndToolbarCase(Control);
        }
}

// The application losing the activation while a toolbar's edit or combo (docked or floating,
// clicked into or reached from the keyboard) is typed in ends the editing, storing the text; the
// application stays inactive: no window of it takes the activation back. Back in the form, its
// toolbar shows and the keys reach the form's field.
TEST_F(KeyboardHookTest, TheApplicationDeactivatedWhileTypingInAToolbarEditStaysInactive) {
    for (const bool IsCombo : {false, true})
        for (const bool Floating : {false, true})
            for (const bool ByKeyboard : {false, true}) {
                SCOPED_TRACE(IsCombo ? "combo" : "edit");
                SCOPED_TRACE(Floating ? "floating" : "docked");
                SCOPED_TRACE(ByKeyboard ? "reached from the keyboard" : "clicked into");
                MakeToolbar();
                if (Floating) FloatTools();
                TdxBarWindowItem* Item = nullptr;
                if (IsCombo)
                    Item = &Form->Own<TdxBarCombo>();
                else
                    Item = &Form->Own<TdxBarEdit>();
                Tools->ItemLinks().Add(Item);
                Clock.Advance(1000);
                TdxBarEditControl* Control =
                    ByKeyboard ? ReachToolbarEditByKeyboard() : ClickToolbarEdit();
                ASSERT_NE(Control, nullptr);
                ASSERT_TRUE(Control->Focused());
                Key(Qt::Key_A, "a");
                Input.DeactivateApplication();
                testsupport::PumpUntilIdle();
                EXPECT_FALSE(Control->Focused());
                EXPECT_EQ(Item->Text(), "a");
                EXPECT_EQ(pw::GetActiveWindow(), pc::NullHWnd);
                EXPECT_EQ(pw::GetFocus(), pc::NullHWnd);
                // The user comes back to the form: its floating toolbar shows again and the keys
                // reach the field the typing came from.
                Edit->SetText("");
                Input.ActivateWindow(Form->Handle());
                testsupport::PumpUntilIdle();
                EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
                EXPECT_TRUE(
                    pw::IsWindowVisible(dynamic_cast<TdxBarControl*>(Tools->Control())->Handle()));
                EXPECT_EQ(pw::GetFocus(), Edit->Handle());
                Key(Qt::Key_X, "x");
                EXPECT_EQ(Edit->Text(), "x");
                EndToolbarCase(Control);
            }
}

// Tab and Shift+Tab in a toolbar edit reached from the keyboard alone move the selection on round
// the bar's ends, on a bar docked across, down the side or floating: the bar holds the keys with
// the next (previous) entry selected; Escape then ends menu mode with the focus back in the form's
// field the typing came from. On a bar with the edit alone the selection stays on it and the edit
// takes the keys again.
TEST_F(KeyboardHookTest, TabFromAToolbarEditReachedFromTheKeyboardGoesRoundTheBar) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Links; // "" is the edit
        int EditAt;
        bool Backward;
        TdxBarDockingStyle Docking;
        int Expected; // the link selected after the key
    };
    const TCase Cases[] = {
        {"edit last, Tab", {"&Back", ""}, 1, false, dsTop, 0},
        {"edit first, Shift+Tab", {"", "&Save"}, 0, true, dsTop, 1},
        {"down the side, Tab", {"&Back", "", "&Save"}, 1, false, dsLeft, 2},
        {"down the side, Shift+Tab", {"&Back", "", "&Save"}, 1, true, dsLeft, 0},
        {"floating, edit last, Tab", {"&Back", ""}, 1, false, dsNone, 0},
        {"edit alone, Tab", {""}, 0, false, dsTop, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        MakeToolbar();
        TdxBarEdit* Name = nullptr;
        for (const std::string& L : C.Links)
            if (L.empty()) {
                Name = &Form->Own<TdxBarEdit>();
                Tools->ItemLinks().Add(Name);
            } else {
                Counted(Tools->ItemLinks(), L);
            }
        if (C.Docking == dsNone) {
            FloatTools();
        } else {
            // Down the side without rotated captions the edit stays an edit.
            Tools->SetRotateWhenVertical(false);
            Tools->SetDockingStyle(C.Docking);
        }
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        auto* Control =
            dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(C.EditAt)->Control());
        ASSERT_NE(Control, nullptr);
        auto* Toolbar = dynamic_cast<TdxBarControl*>(Tools->Control());
        ASSERT_NE(Toolbar, nullptr);
        Key(Qt::Key_F10);
        Input.KeyDown(Qt::Key_Control);
        Key(Qt::Key_Tab);
        Input.KeyUp(Qt::Key_Control);
        for (int I = 0; I < C.EditAt; ++I)
            Key(C.Docking == dsLeft ? Qt::Key_Down : Qt::Key_Right);
        ASSERT_EQ(Toolbar->SelectedControl(), Control);
        Key(Qt::Key_Return);
        ASSERT_TRUE(Control->Focused());
        ASSERT_FALSE(Manager->IsInMenuMode());
        Runs.clear();
        Edit->SetText("");
        Key(Qt::Key_A, "a");
        if (C.Backward) Input.KeyDown(Qt::Key_Shift);
        Key(Qt::Key_Tab);
        if (C.Backward) Input.KeyUp(Qt::Key_Shift);
        EXPECT_EQ(Name->Text(), "a");
        EXPECT_TRUE(Manager->IsInMenuMode());
        EXPECT_EQ(Toolbar->SelectedControl(), Tools->ItemLinks().Items(C.Expected)->Control());
        EXPECT_EQ(Toolbar->SavedFocus, Edit->Handle());
        if (C.Links.size() == 1) {
            EXPECT_TRUE(Control->Focused());
            Key(Qt::Key_Escape);
            EXPECT_FALSE(Control->Focused());
        } else {
            EXPECT_FALSE(Control->Focused());
        }
        Key(Qt::Key_Escape);
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_TRUE(Runs.empty());
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Key(Qt::Key_X, "x");
        EXPECT_EQ(Edit->Text(), "x");
        EXPECT_EQ(Name->Text(), "a");
        EndToolbarCase(Control);
    }
}

// A form whose field (not its first in tab order) was typed from into a toolbar edit or combo
// (docked or floating, clicked into or reached from the keyboard, a combo's list down or not)
// gives that field the focus again when it is activated again after the application was left, or
// after another window of the application took over.
TEST_F(KeyboardHookTest, AFieldNotFirstInTabOrderHasTheFocusBackAfterTheApplicationReturns) {
    auto& Before = Form->Own<pf::TEdit>();
    Before.SetParent(Form);
    Before.SetBounds(10, 140, 100, 20);
    Before.TabOrder = -1;
    enum class TItem { Edit, Combo, ComboDown };
    for (const TItem Kind : {TItem::Edit, TItem::Combo, TItem::ComboDown})
        for (const bool Floating : {false, true})
            for (const bool ByKeyboard : {false, true})
                for (const bool OtherWindow : {false, true}) {
                    SCOPED_TRACE(Kind == TItem::Edit    ? "edit"
                                 : Kind == TItem::Combo ? "combo"
                                                        : "combo, list down");
                    SCOPED_TRACE(Floating ? "floating" : "docked");
                    SCOPED_TRACE(ByKeyboard ? "reached from the keyboard" : "clicked into");
                    SCOPED_TRACE(OtherWindow ? "another window took over" : "application left");
                    MakeToolbar();
                    if (Floating) FloatTools();
                    auto [Elsewhere, Field] = OtherWindowWithField();
                    TdxBarWindowItem* Item = nullptr;
                    if (Kind == TItem::Edit) {
                        Item = &Form->Own<TdxBarEdit>();
                    } else {
                        auto& Combo = Form->Own<TdxBarCombo>();
                        Combo.Items().Add("alpha");
                        Item = &Combo;
                    }
                    Tools->ItemLinks().Add(Item);
                    Clock.Advance(1000);
                    TdxBarEditControl* Control =
                        ByKeyboard ? ReachToolbarEditByKeyboard() : ClickToolbarEdit();
                    ASSERT_NE(Control, nullptr);
                    ASSERT_TRUE(Control->Focused());
                    Key(Qt::Key_A, "a");
                    if (Kind == TItem::ComboDown) {
                        Key(Qt::Key_F4);
                        auto* Combo = dynamic_cast<TCustomdxBarComboControl*>(Control);
                        ASSERT_TRUE(Combo && Combo->DroppedDown());
                    }
                    Clock.Advance(1000);
                    if (OtherWindow) {
                        Elsewhere.Show();
                        Input.ActivateWindow(Elsewhere.Handle());
                        testsupport::PumpUntilIdle();
                        EXPECT_EQ(pw::GetActiveWindow(), Elsewhere.Handle());
                    } else {
                        Input.DeactivateApplication();
                        testsupport::PumpUntilIdle();
                        EXPECT_EQ(pw::GetActiveWindow(), pc::NullHWnd);
                    }
                    EXPECT_FALSE(Control->Focused());
                    EXPECT_EQ(Item->Text(), "a");
                    Clock.Advance(1000);
                    Edit->SetText("");
                    Before.SetText("");
                    Input.ActivateWindow(Form->Handle());
                    testsupport::PumpUntilIdle();
                    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
                    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
                    Key(Qt::Key_X, "x");
                    EXPECT_EQ(Edit->Text(), "x");
                    EXPECT_EQ(Before.Text(), "");
                    Elsewhere.Hide();
                    EndToolbarCase(Control);
                }
}

// The application left while the bars are in use (menu mode by Alt, a menu opened from the
// keyboard or by a click, a popup menu, a combo's list down) stays inactive with the bars' use
// ended; activated again, the form gives the focus back to its field, not its first in tab order,
// and the keys reach that field.
TEST_F(KeyboardHookTest, TheApplicationLeftWhileTheBarsAreInUseComesBackToTheFormsField) {
    auto& Before = Form->Own<pf::TEdit>();
    Before.SetParent(Form);
    Before.SetBounds(10, 140, 100, 20);
    Before.TabOrder = -1;
    MakeToolbar();
    auto& Kind = Form->Own<TdxBarCombo>();
    Kind.Items().Add("alpha");
    Tools->ItemLinks().Add(&Kind);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Menu.ReturnAtOnce = true;
    Counted(Menu.ItemLinks(), "&Paste");
    enum class TUse { Alt, MenuByKeyboard, MenuByClick, PopupMenu, ComboListDown };
    for (const TUse Use : {TUse::Alt, TUse::MenuByKeyboard, TUse::MenuByClick, TUse::PopupMenu,
                           TUse::ComboListDown}) {
        SCOPED_TRACE(static_cast<int>(Use));
        Tools->SetVisible(true);
        pw::SetActiveWindow(Form->Handle());
        pw::SetFocus(Edit->Handle());
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        switch (Use) {
        case TUse::Alt:
            EnterByAlt();
            ASSERT_TRUE(Manager->IsInMenuMode());
            break;
        case TUse::MenuByKeyboard:
            Chord(Qt::Key_Alt, Qt::Key_F);
            ASSERT_NE(MenuOf(*File), nullptr);
            break;
        case TUse::MenuByClick:
            Input.Click(CentreOf(Bar->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            ASSERT_NE(MenuOf(*File), nullptr);
            break;
        case TUse::PopupMenu:
            Menu.Popup(200, 200);
            testsupport::PumpUntilIdle();
            ASSERT_TRUE(Menu.Shown());
            break;
        case TUse::ComboListDown: {
            TdxBarEditControl* Control = ClickToolbarEdit();
            ASSERT_NE(Control, nullptr);
            Key(Qt::Key_F4);
            auto* Combo = dynamic_cast<TCustomdxBarComboControl*>(Control);
            ASSERT_TRUE(Combo && Combo->DroppedDown());
            break;
        }
        }
        Clock.Advance(1000);
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetActiveWindow(), pc::NullHWnd);
        EXPECT_EQ(pw::GetFocus(), pc::NullHWnd);
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        EXPECT_EQ(MenuOf(*File), nullptr);
        EXPECT_FALSE(Menu.Shown());
        Clock.Advance(1000);
        Edit->SetText("");
        Before.SetText("");
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Key(Qt::Key_X, "x");
        EXPECT_EQ(Edit->Text(), "x");
        EXPECT_EQ(Before.Text(), "");
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
    }
}

// A dialog of the program (a modal form with a field, a message box) shown by a toolbar command
// while the application is left: the application stays inactive, and when the user comes back to
// the form, the dialog is the active window again and takes the keys.
TEST_F(KeyboardHookTest, ADialogUpWhenTheApplicationIsLeftIsActiveAgainWhenItComesBack) {
    pf::Application().SetMainForm(Form);
    for (const bool Box : {false, true}) {
        SCOPED_TRACE(Box ? "message box" : "modal form");
        MakeToolbar();
        TdxBarButton& Ask = Counted(Tools->ItemLinks(), "&Ask");
        auto& Dialog = FRoot->Own<pf::TForm>();
        Dialog.SetBounds(300, 300, 200, 100);
        auto& Answer = Dialog.Own<pf::TEdit>();
        Answer.SetParent(&Dialog);
        Answer.SetBounds(10, 10, 100, 20);
        pw::HWND ActiveWhileLeft = pw::HWND(1), ActiveBack{}, FocusBack{}, FocusRoot{}, Dialogs{};
        std::string Typed;
        int Result = 0;
        Clock.Schedule(Clock.Now() + 100, [&] {
            Dialogs = pw::GetActiveWindow();
            Input.DeactivateApplication();
            testsupport::PumpUntilIdle();
            ActiveWhileLeft = pw::GetActiveWindow();
            Input.ActivateWindow(Form->Handle());
            testsupport::PumpUntilIdle();
            ActiveBack = pw::GetActiveWindow();
            FocusBack = pw::GetFocus();
            FocusRoot = pw::GetAncestor(FocusBack, pw::GA_ROOT);
            if (Box) {
                Input.Key(Qt::Key_Escape, "\x1b");
            } else {
                Input.Key(Qt::Key_X, "x");
                testsupport::PumpUntilIdle();
                Typed = Answer.Text();
                Dialog.SetModalResult(pf::mrOk);
            }
        });
        Ask.OnClick = [&](pc::TObject*) {
            Result =
                Box ? pf::MessageBox("Go on?", "Question", pf::MB_OKCANCEL) : Dialog.ShowModal();
        };
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        Input.Click(CentreOf(Tools->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Result, Box ? pf::IDCANCEL : pf::mrOk);
        EXPECT_NE(Dialogs, Form->Handle());
        EXPECT_EQ(ActiveWhileLeft, pc::NullHWnd);
        EXPECT_EQ(ActiveBack, Dialogs);
        if (Box) {
            EXPECT_EQ(FocusRoot, Dialogs);
        } else {
            EXPECT_EQ(FocusBack, Answer.Handle());
            EXPECT_EQ(Typed, "x");
        }
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        ResetToolbar();
    }
    pf::Application().SetMainForm(nullptr);
}

// Tab in a toolbar combo reached from the keyboard alone, its list down or not, stores the text,
// closes the list and moves the selection on to the next entry; Escape then ends menu mode with the
// focus back in the form's field.
TEST_F(KeyboardHookTest, TabFromAToolbarComboReachedFromTheKeyboardMovesTheSelectionOn) {
    for (const bool ListDown : {false, true}) {
        SCOPED_TRACE(ListDown ? "list down" : "list up");
        MakeToolbar();
        auto& Kind = Form->Own<TdxBarCombo>();
        Kind.Items().Add("alpha");
        Tools->ItemLinks().Add(&Kind);
        Counted(Tools->ItemLinks(), "&Save");
        auto* Control = dynamic_cast<TCustomdxBarComboControl*>(ReachToolbarEditByKeyboard());
        ASSERT_NE(Control, nullptr);
        Edit->SetText("");
        Runs.clear();
        Key(Qt::Key_A, "a");
        if (ListDown) {
            Key(Qt::Key_F4);
            ASSERT_TRUE(Control->DroppedDown());
        }
        Key(Qt::Key_Tab);
        EXPECT_EQ(Kind.Text(), "a");
        EXPECT_FALSE(Control->Focused());
        EXPECT_FALSE(Control->DroppedDown());
        EXPECT_FALSE(pw::IsWindowVisible(Kind.GetDropDownWindow()));
        EXPECT_TRUE(Manager->IsInMenuMode());
        auto* Toolbar = dynamic_cast<TdxBarControl*>(Tools->Control());
        ASSERT_NE(Toolbar, nullptr);
        EXPECT_EQ(Toolbar->SelectedControl(), Tools->ItemLinks().Items(1)->Control());
        Key(Qt::Key_Escape);
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_TRUE(Runs.empty());
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Key(Qt::Key_X, "x");
        EXPECT_EQ(Edit->Text(), "x");
        EndToolbarCase(Control);
    }
}

// The program answering the end of a toolbar edit's typing with a message box (its change handler
// asks the user) when the application is left: the user comes back to the form and finds the box
// active, answers it, and the form is the active window again with the keys in its field.
TEST_F(KeyboardHookTest,
       AMessageBoxTheProgramShowsAsTheApplicationIsLeftIsActiveWhenTheUserComesBack) {
    pf::Application().SetMainForm(Form);
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    pw::HWND Box{}, ActiveBack{}, FocusRootBack{};
    int Answer = 0;
    bool Asked = false;
    Name.OnChange = [&](pc::TObject*) {
        if (Asked) return;
        Asked = true;
        Clock.Schedule(Clock.Now() + 100, [&] {
            Box = pw::GetActiveWindow();
            Input.ActivateWindow(Form->Handle());
            testsupport::PumpUntilIdle();
            ActiveBack = pw::GetActiveWindow();
            FocusRootBack = pw::GetAncestor(pw::GetFocus(), pw::GA_ROOT);
            Input.Key(Qt::Key_Escape, "\x1b");
        });
        // Should the keys not reach the box, it is closed as it would be at last.
        Clock.Schedule(Clock.Now() + 200, [&] {
            for (int I = 0; I < pf::Screen().FormCount(); ++I)
                if (pf::TCustomForm* F = pf::Screen().Forms(I); F->Caption() == "Question")
                    F->SetModalResult(pf::mrCancel);
        });
        Answer = pf::MessageBox("Keep this name?", "Question", pf::MB_OKCANCEL);
    };
    TdxBarEditControl* Control = ClickToolbarEdit();
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    Input.DeactivateApplication();
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Asked);
    EXPECT_EQ(Answer, pf::IDCANCEL);
    EXPECT_EQ(Box, pc::NullHWnd);
    EXPECT_NE(ActiveBack, pc::NullHWnd);
    EXPECT_NE(ActiveBack, Form->Handle());
    EXPECT_EQ(FocusRootBack, ActiveBack);
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
    Edit->SetText("");
    Key(Qt::Key_X, "x");
    EXPECT_EQ(Edit->Text(), "x");
    EndToolbarCase(Control);
    pf::Application().SetMainForm(nullptr);
}

// A floating toolbar over its form stays over it while its edit reached from the keyboard is left
// with Tab and the bar holds the keys: the entry selected shows, and a click on it runs it.
TEST_F(KeyboardHookTest, AFloatingToolbarOverItsFormStaysOverItAfterTabFromItsEdit) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    Counted(Tools->ItemLinks(), "&Save");
    Tools->SetFloatLeft(100);
    Tools->SetFloatTop(120);
    Tools->SetDockingStyle(dsNone);
    TdxBarEditControl* Control = ReachToolbarEditByKeyboard();
    ASSERT_NE(Control, nullptr);
    auto* Toolbar = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(Toolbar, nullptr);
    Runs.clear();
    Key(Qt::Key_Tab);
    ASSERT_EQ(Toolbar->SelectedControl(), Tools->ItemLinks().Items(1)->Control());
    const pw::TPoint Save = CentreOf(Tools->ItemLinks(), 1);
    EXPECT_EQ(pw::WindowFromPoint(Save), Toolbar->Handle());
    Key(Qt::Key_Escape);
    EXPECT_EQ(pw::WindowFromPoint(Save), Toolbar->Handle());
    Input.Click(Save);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Save"}));
    EndToolbarCase(Control);
}

// Tab from a toolbar edit reached from the keyboard onto a second edit opens that one for typing:
// the keys are its own, Enter stores them and the focus goes back to the form's field.
TEST_F(KeyboardHookTest, TabFromAToolbarEditReachedFromTheKeyboardOntoAnotherEditTypesThere) {
    MakeToolbar();
    auto& First = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&First);
    auto& Second = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Second);
    TdxBarEditControl* Control = ReachToolbarEditByKeyboard();
    ASSERT_NE(Control, nullptr);
    auto* Next = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(1)->Control());
    ASSERT_NE(Next, nullptr);
    Key(Qt::Key_A, "a");
    Key(Qt::Key_Tab);
    EXPECT_EQ(First.Text(), "a");
    EXPECT_FALSE(Control->Focused());
    EXPECT_TRUE(Next->Focused());
    Key(Qt::Key_B, "b");
    Key(Qt::Key_Return);
    EXPECT_EQ(Second.Text(), "b");
    EXPECT_FALSE(Next->Focused());
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
    Edit->SetText("");
    Key(Qt::Key_X, "x");
    EXPECT_EQ(Edit->Text(), "x");
    EndToolbarCase(Next);
}

// With the floating toolbars kept shown while the application is inactive, the user comes back by
// a click into an edit of one: typing there and leaving it with Enter, Escape or Tab, the form is
// the active window and the keys reach its field.
TEST_F(KeyboardHookTest, TheUserComingBackByAClickOnAFloatingToolbarEditFindsTheKeysInTheField) {
    Manager->SetHideFloatingBarsWhenInactive(false);
    for (const int Leave : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab}) {
        SCOPED_TRACE(Leave == Qt::Key_Return   ? "Enter"
                     : Leave == Qt::Key_Escape ? "Escape"
                                               : "Tab");
        MakeToolbar();
        auto& Name = Form->Own<TdxBarEdit>();
        Tools->ItemLinks().Add(&Name);
        FloatTools();
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(pw::GetActiveWindow(), pc::NullHWnd);
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        Key(Leave);
        // Tab leaves the edit, alone on its bar, selected and taking the keys again.
        for (int I = 0; I < 2 && (Manager->IsInMenuMode() ||
                                  TCustomdxBarControl::ActiveBarControl() || Control->Focused());
             ++I)
            Key(Qt::Key_Escape);
        EXPECT_FALSE(Control->Focused());
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Edit->SetText("");
        Key(Qt::Key_X, "x");
        EXPECT_EQ(Edit->Text(), "x");
        EndToolbarCase(Control);
    }
}

// A form with a toolbar edit whose change handler shows a modal form of the program (not a message
// box) with a field: the handler runs as the edit's use ends.
class ModalFromToolbarEditTest : public KeyboardHookTest {
protected:
    ModalFromToolbarEditTest() {
        pf::Application().SetMainForm(Form);
        MakeToolbar();
        Tools->ItemLinks().Add(&Name);
        Dialog.SetBounds(300, 300, 200, 100);
        DialogField.SetParent(&Dialog);
        DialogField.SetBounds(4, 4, 100, 20);
        Dialog.KeyPreview = true;
        Dialog.OnKeyDown = [this](pc::TObject*, std::uint16_t& K, pf::TShiftState) {
            if (K == pw::VK_ESCAPE) Dialog.SetModalResult(pf::mrCancel);
        };
        Name.OnChange = [this](pc::TObject*) {
            if (Asked) return;
            Asked = true;
            if (WhileShown) Clock.Schedule(Clock.Now() + 100, WhileShown);
            // Should nothing close it, it is closed as it would be at last.
            Clock.Schedule(Clock.Now() + 200, [this] { Dialog.SetModalResult(pf::mrAbort); });
            Result = Dialog.ShowModal();
        };
    }
    ~ModalFromToolbarEditTest() override {
        Name.OnChange = nullptr;
        pf::Application().SetMainForm(nullptr);
    }
    // Clicks the edit, types "a" and leaves the application; false when the edit took no focus.
    bool TypeAndLeave() {
        TdxBarEditControl* Control = ClickToolbarEdit();
        if (Control == nullptr || !Control->Focused()) return false;
        Key(Qt::Key_A, "a");
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        return true;
    }
    void ExpectFormFieldHasTheKeys() {
        EXPECT_EQ(Name.Text(), "a");
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Edit->SetText("");
        Key(Qt::Key_X, "x");
        EXPECT_EQ(Edit->Text(), "x");
    }

    // While the modal form is shown the user (coming back first, when the application was left)
    // types in it and closes it with Escape.
    void UserTypesInTheDialogAndEscapes(bool ComeBack) {
        WhileShown = [this, ComeBack] {
            if (ComeBack) {
                Input.ActivateWindow(Form->Handle());
                testsupport::PumpUntilIdle();
            }
            ActiveThen = pw::GetActiveWindow();
            FocusThen = pw::GetFocus();
            Key(Qt::Key_Q, "q");
            Typed = DialogField.Text();
            Key(Qt::Key_Escape, "\x1b");
        };
    }
    void ExpectTheDialogHadTheKeys() {
        EXPECT_TRUE(Asked);
        EXPECT_EQ(ActiveThen, Dialog.Handle());
        EXPECT_EQ(FocusThen, DialogField.Handle());
        EXPECT_EQ(Typed, "q");
        EXPECT_EQ(Result, pf::mrCancel);
        ExpectFormFieldHasTheKeys();
    }

    TdxBarEdit& Name = Form->Own<TdxBarEdit>();
    pf::TForm& Dialog = FRoot->Own<pf::TForm>();
    pf::TEdit& DialogField = Dialog.Own<pf::TEdit>();
    std::function<void()> WhileShown;
    bool Asked = false;
    int Result = 0;
    pw::HWND ActiveThen{}, FocusThen{};
    std::string Typed;
};

// The program closes the modal form it showed as the application was left before the user comes
// back: the application stays inactive, and when the user comes back the form's field has the
// keys.
TEST_F(ModalFromToolbarEditTest, ClosedByTheProgramBeforeTheUserComesBack) {
    WhileShown = [this] { Dialog.SetModalResult(pf::mrOk); };
    ASSERT_TRUE(TypeAndLeave());
    EXPECT_TRUE(Asked);
    EXPECT_EQ(Result, pf::mrOk);
    EXPECT_EQ(pw::GetActiveWindow(), pc::NullHWnd);
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    ExpectFormFieldHasTheKeys();
}

// The user comes back while the modal form shown as the application was left stands: it is the
// active window, its field has the focus and takes the keys typed, and Escape closes it; the
// form's field then has the keys.
TEST_F(ModalFromToolbarEditTest, TheUserComingBackTypesInItAndClosesIt) {
    UserTypesInTheDialogAndEscapes(true);
    ASSERT_TRUE(TypeAndLeave());
    ExpectTheDialogHadTheKeys();
}

// The edit's use ended by a click into the form's field: the modal form its change handler shows
// is the active window with the keys, Escape closes it, and the field clicked has the keys.
TEST_F(ModalFromToolbarEditTest, EndedByAClickInTheFormItTakesTheKeys) {
    UserTypesInTheDialogAndEscapes(false);
    TdxBarEditControl* Control = ClickToolbarEdit();
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    Input.Click(Edit->ClientToScreen({10, 10}));
    testsupport::PumpUntilIdle();
    ExpectTheDialogHadTheKeys();
}

// A message box a toolbar edit's change handler shows as the application is left: the user comes
// back and answers it with Escape; what the program would answer at last (should the key not reach
// the box) is told apart from that.
TEST_F(ModalFromToolbarEditTest, AMessageBoxShownAsTheApplicationIsLeftTakesTheUsersEscape) {
    int Answer = 0;
    Name.OnChange = [&](pc::TObject*) {
        if (Asked) return;
        Asked = true;
        Clock.Schedule(Clock.Now() + 100, [&] {
            Input.ActivateWindow(Form->Handle());
            testsupport::PumpUntilIdle();
            Key(Qt::Key_Escape, "\x1b");
        });
        Clock.Schedule(Clock.Now() + 200, [&] {
            for (int I = 0; I < pf::Screen().FormCount(); ++I)
                if (pf::TCustomForm* F = pf::Screen().Forms(I); F->Caption() == "Question")
                    F->SetModalResult(pf::mrIgnore);
        });
        Answer = pf::MessageBox("Keep this name?", "Question", pf::MB_OKCANCEL);
    };
    ASSERT_TRUE(TypeAndLeave());
    EXPECT_TRUE(Asked);
    EXPECT_EQ(Answer, pf::IDCANCEL);
    ExpectFormFieldHasTheKeys();
}

// The application left twice in a row, the second time while still inactive, and then left again
// after the user came back with a toolbar edit in use: each time the user comes back the keys
// reach the form's field.
TEST_F(KeyboardHookTest, TheApplicationLeftTwiceGivesTheFieldBackEachTime) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    for (int Round = 0; Round < 2; ++Round) {
        SCOPED_TRACE(Round);
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetActiveWindow(), pc::NullHWnd);
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Edit->SetText("");
        Key(Qt::Key_X, "x");
        EXPECT_EQ(Edit->Text(), "x");
    }
    EndToolbarCase(nullptr);
}

// A toolbar edit's key handler answers F2 with a modal form of the program, which the program
// closes: the form is the active window again and the keys typed reach the form's field (or the
// edit, still in use), whether the toolbar is docked or floating.
TEST_F(KeyboardHookTest, AfterAModalFormAToolbarEditsKeyHandlerShowsTheKeysReachTheForm) {
    pf::Application().SetMainForm(Form);
    for (const bool Floating : {false, true}) {
        SCOPED_TRACE(Floating ? "floating" : "docked");
        MakeToolbar();
        auto& Name = Form->Own<TdxBarEdit>();
        Tools->ItemLinks().Add(&Name);
        auto& Dialog = FRoot->Own<pf::TForm>();
        Dialog.SetBounds(300, 300, 200, 100);
        int Result = 0;
        Name.OnKeyDown = [&](pc::TObject*, std::uint16_t& K, pf::TShiftState) {
            if (K != 0x71) return; // F2
            K = 0;
            Clock.Schedule(Clock.Now() + 100, [&] { Dialog.SetModalResult(pf::mrOk); });
            Result = Dialog.ShowModal();
        };
        if (Floating) FloatTools();
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        Key(Qt::Key_F2);
        EXPECT_EQ(Result, pf::mrOk);
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        const bool InEdit = Control->Focused();
        if (!InEdit) {
            EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        }
        Edit->SetText("");
        Key(Qt::Key_X, "x");
        EXPECT_EQ(InEdit ? Control->Window()->Text() : Edit->Text(), InEdit ? "ax" : "x");
        Name.OnKeyDown = nullptr;
        EndToolbarCase(Control);
    }
    pf::Application().SetMainForm(nullptr);
}

// A popup menu of the program, open when the application is left (opened with a click on the form)
// or opened by a toolbar edit's change handler as the application is left: when the user comes
// back, a menu still shown closes with Escape, and the keys reach the form's field.
TEST_F(KeyboardHookTest, APopupMenuOfTheProgramAsTheApplicationIsLeftLeavesTheFieldItsKeys) {
    for (const bool FromHandler : {false, true}) {
        SCOPED_TRACE(FromHandler ? "opened by a change handler" : "open before");
        MakeToolbar();
        auto& Name = Form->Own<TdxBarEdit>();
        Tools->ItemLinks().Add(&Name);
        auto& Menu = Form->Own<TdxBarPopupMenu>();
        Menu.ReturnAtOnce = true;
        Counted(Menu.ItemLinks(), "&Paste");
        bool Opened = false;
        TdxBarEditControl* Control = nullptr;
        if (FromHandler) {
            Name.OnChange = [&](pc::TObject*) {
                if (Opened) return;
                Opened = true;
                Menu.Popup(200, 200);
            };
            Control = ClickToolbarEdit();
            ASSERT_NE(Control, nullptr);
            ASSERT_TRUE(Control->Focused());
            Key(Qt::Key_A, "a");
        } else {
            Menu.Popup(200, 200);
            testsupport::PumpUntilIdle();
            Opened = Menu.Shown();
        }
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Opened);
        EXPECT_EQ(pw::GetActiveWindow(), pc::NullHWnd);
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        if (Menu.Shown()) Key(Qt::Key_Escape, "\x1b");
        EXPECT_FALSE(Menu.Shown());
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Edit->SetText("");
        Key(Qt::Key_X, "x");
        EXPECT_EQ(Edit->Text(), "x");
        EXPECT_TRUE(Runs.empty());
        Name.OnChange = nullptr;
        EndToolbarCase(Control);
    }
}

// A floating toolbar's edit in use takes the activation, yet the form's caption stays active; the
// application left while the edit is in use turns the form's caption inactive (the floating bars
// hidden, or kept shown), and it is active again when the user comes back.
class FormCaptionWithFloatingEditTest : public KeyboardHookTest {
protected:
    void Run(bool Hide) {
        Manager->SetHideFloatingBarsWhenInactive(Hide);
        MakeToolbar();
        auto& Name = Form->Own<TdxBarEdit>();
        Tools->ItemLinks().Add(&Name);
        FloatTools();
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        EXPECT_EQ(pw::GetActiveWindow(), dynamic_cast<TdxBarControl*>(Tools->Control())->Handle());
        EXPECT_TRUE(pw::IsFrameActive(Form->Handle()));
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetActiveWindow(), pc::NullHWnd);
        EXPECT_FALSE(pw::IsFrameActive(Form->Handle()));
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(pw::IsFrameActive(Form->Handle()));
        EndToolbarCase(Control);
    }
};

TEST_F(FormCaptionWithFloatingEditTest, FloatingBarsHiddenWhenInactive) {
    Run(true);
}

TEST_F(FormCaptionWithFloatingEditTest, FloatingBarsKeptWhenInactive) {
    Run(false);
}

// An edit of an open menu whose change handler shows a modal form with a field: the user ends the
// edit with Enter, or with a click on the form's field; the modal form takes the keys typed in it
// and Escape closes it, the menus are closed, and the keys reach the form's field afterwards.
TEST_F(KeyboardHookTest, AModalFormAMenuEditsChangeHandlerShowsTakesTheKeys) {
    pf::Application().SetMainForm(Form);
    auto& Name = Form->Own<TdxBarEdit>();
    Name.SetCaption("Name");
    File->ItemLinks().Add(&Name);
    for (const bool ByEnter : {true, false}) {
        SCOPED_TRACE(ByEnter ? "Enter" : "a click on the form's field");
        auto& Dialog = FRoot->Own<pf::TForm>();
        Dialog.SetBounds(300, 300, 200, 100);
        auto& DialogField = Dialog.Own<pf::TEdit>();
        DialogField.SetParent(&Dialog);
        DialogField.SetBounds(4, 4, 100, 20);
        Dialog.KeyPreview = true;
        Dialog.OnKeyDown = [&](pc::TObject*, std::uint16_t& K, pf::TShiftState) {
            if (K == pw::VK_ESCAPE) Dialog.SetModalResult(pf::mrCancel);
        };
        bool Asked = false;
        int Result = 0;
        std::string Typed;
        pw::HWND FocusRoot{};
        Name.SetText("");
        Name.OnChange = [&](pc::TObject*) {
            if (Asked) return;
            Asked = true;
            Clock.Schedule(Clock.Now() + 100, [&] {
                FocusRoot = pw::GetAncestor(pw::GetFocus(), pw::GA_ROOT);
                Key(Qt::Key_Q, "q");
                Typed = DialogField.Text();
                Key(Qt::Key_Escape, "\x1b");
            });
            // Should the keys not reach it, it is closed as it would be at last.
            Clock.Schedule(Clock.Now() + 200, [&] { Dialog.SetModalResult(pf::mrAbort); });
            Result = Dialog.ShowModal();
        };
        Chord(Qt::Key_Alt, Qt::Key_F, "f");
        ASSERT_NE(MenuOf(*File), nullptr);
        auto* Control = dynamic_cast<TdxBarEditControl*>(File->ItemLinks().Items(3)->Control());
        ASSERT_NE(Control, nullptr);
        Input.Click(CentreOf(File->ItemLinks(), 3));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Control->Focused());
        Key(Qt::Key_A, "a");
        if (ByEnter) {
            Key(Qt::Key_Return, "\r");
        } else {
            Input.Click(Edit->ClientToScreen({10, 10}));
            testsupport::PumpUntilIdle();
        }
        EXPECT_TRUE(Asked);
        EXPECT_EQ(FocusRoot, Dialog.Handle());
        EXPECT_EQ(Typed, "q");
        EXPECT_EQ(Result, pf::mrCancel);
        EXPECT_EQ(Name.Text(), "a");
        EXPECT_EQ(MenuOf(*File), nullptr);
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Edit->SetText("");
        Key(Qt::Key_X, "x");
        EXPECT_EQ(Edit->Text(), "x");
        Name.OnChange = nullptr;
        // What the program would have done at last is done with, before the next case.
        Clock.Advance(1000);
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        pw::SetActiveWindow(Form->Handle());
        pw::SetFocus(Edit->Handle());
        testsupport::PumpUntilIdle();
    }
    pf::Application().SetMainForm(nullptr);
}

// While a floating toolbar's edit is in use the form's caption is active; a modal form its key
// handler shows, or another window of the application the user activates, takes the active
// caption from the form, which has it again once the form is active again.
TEST_F(KeyboardHookTest, AWindowTakingTheActivationFromAFloatingToolbarEditTakesTheFormsCaption) {
    pf::Application().SetMainForm(Form);
    for (const bool Modal : {true, false}) {
        SCOPED_TRACE(Modal ? "a modal form of the edit's handler"
                           : "another window the user activates");
        MakeToolbar();
        auto& Name = Form->Own<TdxBarEdit>();
        Tools->ItemLinks().Add(&Name);
        TOtherWindow Other = OtherWindowWithField();
        bool FormCaptionWhileOther = true, OtherCaption = false;
        pw::HWND ActiveWhileOther{};
        Name.OnKeyDown = [&](pc::TObject*, std::uint16_t& K, pf::TShiftState) {
            if (K != 0x71) return; // F2
            K = 0;
            Clock.Schedule(Clock.Now() + 100, [&] {
                ActiveWhileOther = pw::GetActiveWindow();
                FormCaptionWhileOther = pw::IsFrameActive(Form->Handle());
                OtherCaption = pw::IsFrameActive(Other.Window.Handle());
                Other.Window.SetModalResult(pf::mrOk);
            });
            Other.Window.ShowModal();
        };
        FloatTools();
        TdxBarEditControl* Control = ClickToolbarEdit();
        ASSERT_NE(Control, nullptr);
        ASSERT_TRUE(Control->Focused());
        ASSERT_TRUE(pw::IsFrameActive(Form->Handle()));
        Key(Qt::Key_A, "a");
        if (Modal) {
            Key(Qt::Key_F2);
        } else {
            Other.Window.Show();
            testsupport::PumpUntilIdle();
            Input.ActivateWindow(Other.Window.Handle());
            testsupport::PumpUntilIdle();
            ActiveWhileOther = pw::GetActiveWindow();
            FormCaptionWhileOther = pw::IsFrameActive(Form->Handle());
            OtherCaption = pw::IsFrameActive(Other.Window.Handle());
            Other.Window.Hide();
            testsupport::PumpUntilIdle();
            Input.ActivateWindow(Form->Handle());
            testsupport::PumpUntilIdle();
        }
        EXPECT_EQ(ActiveWhileOther, Other.Window.Handle());
        EXPECT_TRUE(OtherCaption);
        EXPECT_FALSE(FormCaptionWhileOther);
        EXPECT_TRUE(pw::IsFrameActive(Form->Handle()));
        Name.OnKeyDown = nullptr;
        EndToolbarCase(Control);
    }
    pf::Application().SetMainForm(nullptr);
}

// The form minimised with its field having the keys, no other form to take them: the menu keys
// find no menu bar shown and run or open nothing, a menu command's shortcut still runs, Shift+F10
// opens no menu for the field not shown; restored, the field has the keys and takes what is typed.
TEST_F(KeyboardHookTest, OnAMinimisedFormTheMenuKeysOpenNothingAndRestoredItsFieldHasTheKeys) {
    Open->SetShortCut(static_cast<pf::TShortCut>('N' | pf::scCtrl));
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Menu.ReturnAtOnce = true;
    Button(Menu.ItemLinks(), "&Paste");
    TdxBarPopupMenuLink* Link = Manager->PopupMenuLinks()->Add();
    Link->SetControl(Edit);
    Link->SetPopupMenu(&Menu);
    struct Case {
        const char* Name;
        std::function<void()> Type;
        std::vector<std::string> Runs;
    };
    const Case Cases[] = {
        {"Alt alone", [this] { Key(Qt::Key_Alt); }, {}},
        {"F10", [this] { Key(Qt::Key_F10); }, {}},
        {"Alt+F", [this] { Chord(Qt::Key_Alt, Qt::Key_F, "f"); }, {}},
        {"the shortcut of Open", [this] { Chord(Qt::Key_Control, Qt::Key_N); }, {"&Open"}},
        {"Shift+F10", [this] { Chord(Qt::Key_Shift, Qt::Key_F10); }, {}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Runs.clear();
        Edit->SetText("");
        ASSERT_NO_FATAL_FAILURE(MinimiseForm());
        C.Type();
        EXPECT_FALSE(Manager->IsInMenuMode()) << "no bar shown takes the keys";
        // What a menu in use would take: an entry's menu opened and its first command run.
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        EXPECT_EQ(Runs, C.Runs);
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(MenuOf(*File), nullptr);
        EXPECT_FALSE(Menu.Shown());
        ASSERT_NO_FATAL_FAILURE(RestoreFormAndComeBack());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Key(Qt::Key_Y, "y");
        EXPECT_EQ(Edit->Text(), "y");
        EXPECT_FALSE(Manager->IsInMenuMode());
    }
}

// The main form, whose menu another form may use, minimised: the other form takes the keys, and
// Alt or F10 typed in its field puts no menu bar in use, the main form's not being shown, so
// Down and Enter run nothing and what is typed next goes into the field.
TEST_F(KeyboardHookTest, TheMinimisedMainFormsMenuIsNotPutInUseFromAnotherForm) {
    pf::Application().SetMainForm(Form);
    Manager->AllowCallFromAnotherForm = true;
    TOtherWindow Other = OtherWindowWithField();
    Other.Window.Show();
    testsupport::PumpUntilIdle();
    Input.ActivateWindow(Form->Handle());
    pw::SetFocus(Edit->Handle());
    testsupport::PumpUntilIdle();
    ASSERT_NO_FATAL_FAILURE(MinimiseForm());
    ASSERT_EQ(pw::GetActiveWindow(), Other.Window.Handle());
    for (const int MenuKey : {Qt::Key_Alt, Qt::Key_F10}) {
        SCOPED_TRACE(MenuKey == Qt::Key_Alt ? "Alt" : "F10");
        Input.Click(Other.Field.ClientToScreen({5, 5}));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(pw::GetFocus(), Other.Field.Handle());
        Other.Field.SetText("");
        Key(MenuKey);
        EXPECT_FALSE(Manager->IsInMenuMode()) << "no bar shown takes the keys";
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        EXPECT_TRUE(Runs.empty());
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        testsupport::PumpUntilIdle();
        Key(Qt::Key_Y, "y");
        EXPECT_EQ(Other.Field.Text(), "y");
        Runs.clear();
    }
    pf::Application().SetMainForm(nullptr);
}

// The form minimised while its menu bar is in use, with or without a menu open (the window
// manager minimises it, as its caption button does): the bar is no longer in use, Down and Enter
// run nothing from a menu not shown, and restored, the form's field has the keys.
TEST_F(KeyboardHookTest, MinimisingTheFormEndsTheUseOfItsMenuBar) {
    for (const bool MenuOpen : {false, true}) {
        SCOPED_TRACE(MenuOpen ? "File open" : "menu bar in use");
        Runs.clear();
        Edit->SetText("");
        EnterByAlt();
        if (MenuOpen) Key(Qt::Key_Down);
        ASSERT_TRUE(Manager->IsInMenuMode());
        ASSERT_EQ(MenuOf(*File) != nullptr, MenuOpen);
        ASSERT_NO_FATAL_FAILURE(MinimiseForm());
        EXPECT_FALSE(Manager->IsInMenuMode()) << "no bar shown takes the keys";
        EXPECT_EQ(MenuOf(*File), nullptr);
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        EXPECT_TRUE(Runs.empty());
        ASSERT_NO_FATAL_FAILURE(RestoreFormAndComeBack());
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Key(Qt::Key_Y, "y");
        EXPECT_EQ(Edit->Text(), "y");
    }
}

// The form minimised while the menu bound to its field is open (opened by a right click or by
// Shift+F10; the window manager minimises the form, as its caption button does): the menu is
// closed and no bar is in use, Down and Enter run nothing from it, and restored, the form shows
// no menu and its field has the keys.
TEST_F(KeyboardHookTest, MinimisingTheFormClosesTheMenuBoundToItsField) {
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Menu.ReturnAtOnce = true;
    Counted(Menu.ItemLinks(), "&Paste");
    TdxBarPopupMenuLink* Link = Manager->PopupMenuLinks()->Add();
    Link->SetControl(Edit);
    Link->SetPopupMenu(&Menu);
    for (const bool ByMouse : {true, false}) {
        SCOPED_TRACE(ByMouse ? "right click" : "Shift+F10");
        Runs.clear();
        Edit->SetText("");
        if (ByMouse) {
            Input.Click(Edit->ClientToScreen({10, 10}), Qt::RightButton);
            testsupport::PumpUntilIdle();
        } else {
            Chord(Qt::Key_Shift, Qt::Key_F10);
        }
        ASSERT_TRUE(Menu.Shown());
        ASSERT_NO_FATAL_FAILURE(MinimiseForm());
        EXPECT_FALSE(Menu.Shown());
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar in use";
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        EXPECT_TRUE(Runs.empty());
        // Restored by the user, with nothing closed on the way: what shows is what was left.
        pc::SendMessage(Form->Handle(), pw::WM_SYSCOMMAND, pw::SC_RESTORE, 0);
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Menu.Shown());
        EXPECT_EQ(Menu.ItemLinks().BarControl(), nullptr);
        EXPECT_EQ(pw::GetFocus(), Edit->Handle());
        Key(Qt::Key_Y, "y");
        EXPECT_EQ(Edit->Text(), "y");
        EXPECT_TRUE(Runs.empty());
    }
}
// Links whose item is not there (read from a stream that names none) at the end of the menu
// bar and of a menu: the keys step over them as if they were not there.
TEST_F(KeyboardHookTest, TheKeysStepOverLinksWithoutAnItem) {
    Bar->ItemLinks().Add();
    File->ItemLinks().Add();
    Bar->ItemLinks().Loaded(true);
    File->ItemLinks().Loaded(true);
    testsupport::PumpUntilIdle();
    Chord(Qt::Key_Alt, Qt::Key_F, "f");
    ASSERT_NE(MenuOf(*File), nullptr);
    Key(Qt::Key_Up);
    EXPECT_EQ(Selected(*File), File->ItemLinks().Items(2)->Control());
    Key(Qt::Key_Down);
    EXPECT_EQ(Selected(*File), File->ItemLinks().Items(0)->Control());
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
    EXPECT_EQ(Runs, (std::vector<std::string>{"&Close"}));
    // Left and right on the menu bar go round its two entries.
    Chord(Qt::Key_Alt, Qt::Key_W, "w");
    Key(Qt::Key_Right);
    EXPECT_NE(MenuOf(*File), nullptr);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_NE(MenuOf(*File), nullptr);
    CloseEveryMenu();
    EXPECT_EQ(pw::GetFocus(), Edit->Handle());
}

} // namespace
} // namespace toolkit::bars
