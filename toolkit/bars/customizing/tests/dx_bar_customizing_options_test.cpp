/*
 * Tests for the Options page of the Customize dialog. The fixture builds a main menu with one
 * "&File" sub-item and shows it. Open sets the manager's style, starts customizing, switches the
 * dialog to its Options page and returns the page's options object. The tests check which of the
 * standard and enhanced panels shows for each style, that the boxes and combos load the manager's
 * values and write them back when clicked or stepped with arrow keys, that changes the program
 * makes while the dialog is open show at once, and how the usage-data reset asks first.
 */
#include "toolkit/bars/customizing/dx_bar_customizing_options.h"

#include "toolkit/bars/customizing/dx_bar_customizing_form.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// The menu bar with one sub-item, in the style under test; the Customize dialog opened on its
// Options page.
class CustomizingOptionsTest : public MenuFormFixture {
protected:
    CustomizingOptionsTest() {
        MakeMainMenu();
        Sub(Bar->ItemLinks(), "&File");
        ShowMainMenu();
    }
    ~CustomizingOptionsTest() override {
        // Some tests end customizing themselves, so the call is made only while customizing is
        // still on.
        if (Manager->IsCustomizing()) Manager->Customizing(false);
        testsupport::PumpUntilIdle();
    }

    // The style is set before Customizing(true) so the dialog opens with that style's panel; the
    // default, bmsOffice11, gives the enhanced panel.
    TdxBarCustomizingOptions& Open(TdxBarManagerStyle Style = bmsOffice11) {
        Manager->SetStyle(Style);
        Manager->Customizing(true);
        testsupport::PumpUntilIdle();
        TdxBarCustomizingForm* Dialog = GetCustomizingForm();
        EXPECT_NE(Dialog, nullptr);
        // The page must be active before tests press its controls at screen coordinates; the pump
        // lets the page show first.
        Dialog->PageControl().SetActivePage(&Dialog->OptionsPage());
        testsupport::PumpUntilIdle();
        return *Dialog->Options();
    }
    void ClickControl(pf::TControl& Control) {
        // Presses 8 pixels in from the control's left edge, halfway down, through real input, so a
        // check box toggles as it would for a user.
        Input.Click(Control.ClientToScreen({8, Control.Height() / 2}));
        testsupport::PumpUntilIdle();
    }
    // Steps the focused combo to the entry at Index with the arrow keys, as a user would.
    void Choose(pf::TComboBox& Combo, int Index) {
        Combo.SetFocus();
        // Only one of the two loops runs: from index 3 to 1 gives two Up presses, from 1 to 4
        // three Down presses, and equal indices press nothing.
        const int From = Combo.ItemIndex();
        for (int I = From; I < Index; ++I)
            Input.Key(Qt::Key_Down);
        for (int I = From; I > Index; --I)
            Input.Key(Qt::Key_Up);
        testsupport::PumpUntilIdle();
    }
    static bool Showing(pf::TControl& Control) {
        // A control counts as showing only when its own Visible flag is set and its parent window
        // is visible on screen.
        return Control.Visible() && pw::IsWindowVisible(Control.Parent()->Handle());
    }
};

TEST_F(CustomizingOptionsTest, TheEnhancedPanelShowsForEveryStyleButTheStandardOne) {
    struct Case {
        TdxBarManagerStyle Style;
        bool Enhanced;
    };
    // Each round ends customizing, so the next Open builds the dialog again in the next style.
    for (const Case& C : {Case{bmsStandard, false}, Case{bmsEnhanced, true}, Case{bmsFlat, true},
                          Case{bmsXP, true}, Case{bmsOffice11, true}}) {
        SCOPED_TRACE(static_cast<int>(C.Style));
        TdxBarCustomizingOptions& Options = Open(C.Style);
        EXPECT_EQ(Options.EnhancedOptionsPanel().Visible(), C.Enhanced);
        EXPECT_EQ(Options.StandardOptionsPanel().Visible(), !C.Enhanced);
        Manager->Customizing(false);
        testsupport::PumpUntilIdle();
    }
}

TEST_F(CustomizingOptionsTest, AChangeOfStyleWhileOpenSwitchesThePanel) {
    TdxBarCustomizingOptions& Options = Open(bmsOffice11);
    // No pump follows, so the panel switch happens within SetStyle itself.
    Manager->SetStyle(bmsStandard);
    EXPECT_TRUE(Options.StandardOptionsPanel().Visible());
    EXPECT_FALSE(Options.EnhancedOptionsPanel().Visible());
}

TEST_F(CustomizingOptionsTest, CaptionsAndTheAnimationChoicesAreThoseOfTheDialog) {
    TdxBarCustomizingOptions& Options = Open();
    EXPECT_EQ(Options.CBMenusShowRecentItemsFirst().Caption(),
              "Me&nus show recently used commands first");
    EXPECT_EQ(Options.CBShowFullMenusAfterDelay().Caption(),
              "Show f&ull menus after a short delay");
    EXPECT_EQ(Options.BResetUsageData().Caption(), "&Reset my usage data");
    EXPECT_EQ(Options.CBLargeIconsEx().Caption(), "&Large icons");
    EXPECT_EQ(Options.CBHint1Ex().Caption(), "Show Tool&Tips on toolbars");
    EXPECT_EQ(Options.CBHint2Ex().Caption(), "Show s&hortcut keys in ToolTips");
    // The entry order is the TdxBarMenuAnimations order: a later test chooses index
    // static_cast<int>(Value), so maNone is entry 0 and maFade entry 4.
    const std::vector<std::string> Expected = {"(None)", "Random", "Unfold", "Slide", "Fade"};
    for (pf::TComboBox* Combo :
         {&Options.ComboBoxMenuAnimations(), &Options.ComboBoxMenuAnimationsEx()}) {
        std::vector<std::string> Entries;
        int Widest = 0;
        for (int I = 0; I < Combo->Items().Count(); ++I) {
            Entries.push_back(Combo->Items()[I]);
            Widest =
                std::max(Widest, pf::MeasureText(GetCustomizingForm()->Font(), Entries.back()).cx);
        }
        EXPECT_EQ(Entries, Expected);
        // Each combo is as wide as its widest entry in the dialog's font plus 54 pixels; a widest
        // entry of 50 pixels gives 104.
        EXPECT_EQ(Combo->Width(), Widest + 54);
    }
    // The screenshot goes to a temporary folder, and only the success of saving it is checked.
    testsupport::TempFolder Folder("customizing_options");
    EXPECT_TRUE(testsupport::SaveWindowPng(GetCustomizingForm()->Handle(),
                                           Folder.PathOf("customize_options.png")));
}

TEST_F(CustomizingOptionsTest, ReloadTakesTheManagersValues) {
    // The values are set before Open so the page loads them as it is built; recent-first off and
    // large icons on differ from what later tests find by default.
    Manager->SetMenusShowRecentItemsFirst(false);
    Manager->SetShowFullMenusAfterDelay(true);
    Manager->SetLargeIcons(true);
    Manager->SetShowHint(false);
    Manager->SetShowShortCutInHint(true);
    Manager->SetMenuAnimations(maSlide);
    TdxBarCustomizingOptions& Options = Open();
    EXPECT_FALSE(Options.CBMenusShowRecentItemsFirst().Checked());
    EXPECT_TRUE(Options.CBShowFullMenusAfterDelay().Checked());
    // With recent-first off, the full-menus box stays checked but is disabled.
    EXPECT_FALSE(Options.CBShowFullMenusAfterDelay().Enabled());
    EXPECT_TRUE(Options.CBLargeIcons().Checked());
    EXPECT_TRUE(Options.CBLargeIconsEx().Checked());
    EXPECT_FALSE(Options.CBHint1().Checked());
    EXPECT_FALSE(Options.CBHint1Ex().Checked());
    EXPECT_TRUE(Options.CBHint2Ex().Checked());
    // ShowHint off disables the shortcut box, though its tick still follows the manager.
    EXPECT_FALSE(Options.CBHint2Ex().Enabled());
    // maSlide is entry 3 in both combos.
    EXPECT_EQ(Options.ComboBoxMenuAnimations().ItemIndex(), 3);
    EXPECT_EQ(Options.ComboBoxMenuAnimationsEx().ItemIndex(), 3);
    // Reading back wrote nothing.
    EXPECT_FALSE(Manager->MenusShowRecentItemsFirst());
    EXPECT_EQ(Manager->MenuAnimations(), maSlide);
}

// The program changing LargeIcons while the dialog is open: the options page shows the new
// value at once, on either panel.
TEST_F(CustomizingOptionsTest, LargeIconsSetByTheProgramWhileOpenShowOnThePageAtOnce) {
    TdxBarCustomizingOptions& Options = Open();
    ASSERT_FALSE(Options.CBLargeIconsEx().Checked());
    // The manager is changed directly, not through the page, and the boxes on both panels follow
    // it.
    Manager->SetLargeIcons(true);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Options.CBLargeIcons().Checked());
    EXPECT_TRUE(Options.CBLargeIconsEx().Checked());
    Manager->SetLargeIcons(false);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Options.CBLargeIcons().Checked());
    EXPECT_FALSE(Options.CBLargeIconsEx().Checked());
}

TEST_F(CustomizingOptionsTest, UncheckingRecentCommandsFirstDisablesTheFullMenusBox) {
    TdxBarCustomizingOptions& Options = Open();
    ASSERT_TRUE(Options.CBMenusShowRecentItemsFirst().Checked());
    EXPECT_TRUE(Options.CBShowFullMenusAfterDelay().Enabled());
    // Each click writes the manager at once, with no OK or Apply step in between.
    ClickControl(Options.CBMenusShowRecentItemsFirst());
    EXPECT_FALSE(Manager->MenusShowRecentItemsFirst());
    EXPECT_FALSE(Options.CBShowFullMenusAfterDelay().Enabled());
    ClickControl(Options.CBMenusShowRecentItemsFirst());
    EXPECT_TRUE(Manager->MenusShowRecentItemsFirst());
    EXPECT_TRUE(Options.CBShowFullMenusAfterDelay().Enabled());
}

TEST_F(CustomizingOptionsTest, EveryBoxWritesStraightIntoTheManager) {
    TdxBarCustomizingOptions& Options = Open();
    // Full menus starts ticked here, so one click turns it off.
    ClickControl(Options.CBShowFullMenusAfterDelay());
    EXPECT_FALSE(Manager->ShowFullMenusAfterDelay());
    ClickControl(Options.CBLargeIconsEx());
    EXPECT_TRUE(Manager->LargeIcons());
    // Ticking a box on the enhanced panel also ticks its twin on the standard panel.
    EXPECT_TRUE(Options.CBLargeIcons().Checked());
    ClickControl(Options.CBHint2Ex());
    EXPECT_TRUE(Manager->ShowShortCutInHint());
    EXPECT_TRUE(Options.CBHint2().Checked());
    ClickControl(Options.CBHint1Ex());
    EXPECT_FALSE(Manager->ShowHint());
    EXPECT_FALSE(Options.CBHint1().Checked());
    // Turning hints off disables the shortcut box again.
    EXPECT_FALSE(Options.CBHint2Ex().Enabled());
}

TEST_F(CustomizingOptionsTest, TheStandardPanelsBoxesWriteIntoTheManager) {
    TdxBarCustomizingOptions& Options = Open(bmsStandard);
    ClickControl(Options.CBLargeIcons());
    EXPECT_TRUE(Manager->LargeIcons());
    ClickControl(Options.CBHint1());
    EXPECT_FALSE(Manager->ShowHint());
    ClickControl(Options.CBHint2());
    EXPECT_TRUE(Manager->ShowShortCutInHint());
    // Entry 4 of the animation combo is maFade.
    Choose(Options.ComboBoxMenuAnimations(), 4);
    EXPECT_EQ(Manager->MenuAnimations(), maFade);
}

TEST_F(CustomizingOptionsTest, TheAnimationComboSetsMenuAnimations) {
    TdxBarCustomizingOptions& Options = Open();
    for (TdxBarMenuAnimations Value : {maRandom, maUnfold, maSlide, maFade, maNone}) {
        SCOPED_TRACE(static_cast<int>(Value));
        // The combo index is the enum value, and the standard panel's combo follows each choice
        // made on the enhanced one.
        Choose(Options.ComboBoxMenuAnimationsEx(), static_cast<int>(Value));
        EXPECT_EQ(Manager->MenuAnimations(), Value);
        EXPECT_EQ(Options.ComboBoxMenuAnimations().ItemIndex(), static_cast<int>(Value));
    }
}

TEST_F(CustomizingOptionsTest, ResetMyUsageDataAsksAndResetsOnlyOnYes) {
    int Resets = 0;
    // Counting calls of DesignRoutine shows whether the reset ran.
    Manager->DesignRoutine = [&Resets](pf::TForm&) { ++Resets; };
    TdxBarCustomizingOptions& Options = Open();
    const std::string Question =
        "This will delete the record of the commands you've used in this application and "
        "restore the default set of visible commands to the menus and toolbars. It will not "
        "undo any explicit customizations.   Are you sure you want to proceed?";
    // Resets is shared by both rounds: after No it must still be 0, and after Yes it must be 1.
    for (const int Answer : {pf::IDNO, pf::IDYES}) {
        pf::TDialogScript Script;
        // The script answers only a message whose text matches Question; Done, Mismatches and
        // Asked then show that exactly one such message box was shown.
        Script.Answer(Question, Answer);
        ClickControl(Options.BResetUsageData());
        EXPECT_TRUE(Script.Done());
        EXPECT_TRUE(Script.Mismatches().empty());
        ASSERT_EQ(Script.Asked().size(), 1u);
        // MB_DEFBUTTON2 makes No the default button, so Enter declines the reset.
        EXPECT_EQ(Script.Asked()[0].Flags,
                  pf::MB_YESNO | pf::MB_ICONEXCLAMATION | pf::MB_DEFBUTTON2);
        EXPECT_EQ(Script.Asked()[0].Caption, pf::Application().Title);
        EXPECT_EQ(Resets, Answer == pf::IDYES ? 1 : 0);
    }
}

// "&Large icons" resizes the toolbars as it is ticked, while the dialog is open.
TEST_F(CustomizingOptionsTest, TickingLargeIconsResizesTheToolbarsAtOnce) {
    MakeToolbar();
    Button(Tools->ItemLinks(), "New");
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    // Measured before customizing starts, while the icons are still small.
    const int Height = Tools->Control()->BoundsRect().Height();
    TdxBarCustomizingOptions& Options = Open();
    ClickControl(Options.CBLargeIconsEx());
    ASSERT_TRUE(Manager->LargeIcons());
    // With large icons each button is 32 pixels plus 6, that is 38 high, and the toolbar grows by
    // 16 pixels.
    EXPECT_EQ(Tools->ItemLinks().Items(0)->ItemRect.Height(), 32 + 6);
    EXPECT_EQ(Tools->Control()->BoundsRect().Height(), Height + 16);
}

} // namespace
} // namespace toolkit::bars
