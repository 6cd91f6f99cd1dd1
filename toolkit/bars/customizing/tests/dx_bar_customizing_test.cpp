/*
 * Tests the bar manager's customizing mode on a form with a menu bar (File, Help) and a toolbar of
 * four buttons that each add to Clicks. While customizing, a click selects a link instead of
 * running it. A right click opens the customizing popup, and drags reorder links, move them to
 * another bar or delete them. The toolbars list built by AddToolbarsListItems is checked as well.
 * Changes counts OnCustomizingChange events. Each input step is followed by PumpUntilIdle, so the
 * manager's state is settled before it is checked.
 */
#include "toolkit/bars/customizing/dx_bar_customizing_form.h"
#include "toolkit/bars/customizing/dx_bar_customizing_popup.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/windows/dx_bar_item_control.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "platform/forms/dialogs.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pf = platform::forms;
namespace pg = platform::gdi;

// The menu bar (File, Help) and, in row 1, a toolbar of four buttons that count their clicks.
class CustomizingTest : public MenuFormFixture {
protected:
    // The toolbar is filled before the bars are shown, and the closing pump runs the messages from
    // showing them before any test sends input.
    CustomizingTest() {
        MakeMainMenu();
        Sub(Bar->ItemLinks(), "&File");
        Sub(Bar->ItemLinks(), "&Help");
        Tools = Manager->Bars()->Add();
        Tools->SetCaption("ToolBar");
        Tools->SetDockingStyle(dsTop);
        Tools->SetRow(1);
        for (const char* Caption : {"B1", "B2", "B3", "B4"}) {
            TdxBarButton& B = Button(Tools->ItemLinks(), Caption);
            // Every button shares one counter, so Clicks staying 0 shows that customizing
            // swallowed a click rather than which button took it.
            B.OnClick = [this](platform::core::TObject*) { ++Clicks; };
        }
        // Tests expect one event per real switch of customizing, so a repeated switch on must not
        // add to Changes.
        Manager->OnCustomizingChange = [this](platform::core::TObject*) { ++Changes; };
        ShowMainMenu();
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
    }

    TdxBarItemLinks& ToolLinks() { return Tools->ItemLinks(); }
    // The screen point a fraction of the way across a toolbar link.
    pg::TPoint Across(TdxBarItemLinks& Links, int Index, int Percent) {
        // With Left 10, Right 60 and Percent 80, X is 10 + 50 * 80 / 100 = 50, and Y is the
        // rectangle's vertical middle; the division truncates.
        const pg::TRect R = Links.VisibleItems(Index)->ItemRect;
        return Links.BarControl()->ClientToScreen(
            {R.Left + (R.Right - R.Left) * Percent / 100, (R.Top + R.Bottom) / 2});
    }
    void DragLink(pg::TPoint From, pg::TPoint To) {
        Input.Press(From);
        // A short first move away from the press point, before the jump to To, puts a drag under
        // way; the Esc test makes the same move before pressing Escape.
        Input.MoveTo({From.X + 6, From.Y});
        Input.MoveTo(To);
        Input.Release(To);
        testsupport::PumpUntilIdle();
    }
    TdxBarCustomizingPopup* RightClick(int Index) {
        Input.Click(CentreOf(ToolLinks(), Index), Qt::RightButton);
        testsupport::PumpUntilIdle();
        // Current() is null when the click opened no popup, as happens outside customizing.
        return TdxBarCustomizingPopup::Current();
    }

    TdxBar* Tools = nullptr;
    int Clicks = 0;
    int Changes = 0;
};

TEST_F(CustomizingTest, AClickSelectsTheCommandInsteadOfRunningIt) {
    Manager->Customizing(true);
    EXPECT_TRUE(Manager->IsCustomizing());
    // Turning customizing on fires the change event once, and turning it off fires it again (2
    // below).
    EXPECT_EQ(Changes, 1);
    Input.Click(CentreOf(ToolLinks(), 1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Clicks, 0);
    ASSERT_NE(Manager->SelectedItem(), nullptr);
    // The selection is the link's item control, the same object the drag tests compare against.
    EXPECT_EQ(Manager->SelectedItem(), ToolLinks().Items(1)->Control());

    Manager->Customizing(false);
    EXPECT_EQ(Changes, 2);
    Input.Click(CentreOf(ToolLinks(), 1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Clicks, 1);
}

TEST_F(CustomizingTest, TurningItOnTwiceFiresOnce) {
    Manager->Customizing(true);
    Manager->Customizing(true);
    EXPECT_EQ(Changes, 1);
}

TEST_F(CustomizingTest, RightClickingALinkShowsTheEntries) {
    struct Case {
        int Index;
        bool BeginGroupEnabled;
    };
    Manager->Customizing(true);
    // The first link (index 0) gets a disabled "Begin a Group", while the third (index 2) gets it
    // enabled.
    for (const Case C : {Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE(C.Index);
        TdxBarCustomizingPopup* Popup = RightClick(C.Index);
        ASSERT_NE(Popup, nullptr);
        EXPECT_EQ(Popup->Link(), ToolLinks().Items(C.Index));
        EXPECT_EQ(ItemCaptions(Popup->Entries()),
                  (std::vector<std::string>{"&Reset", "&Delete", "&Name:", "Defa&ult style",
                                            "&Text Only (Always)", "Text &Only (in Menus)",
                                            "Image &and Text", "Begin a &Group"}));
        // Entry 7 is "Begin a &Group" and entry 3 is "Defa&ult style" in the caption list above.
        EXPECT_EQ(Popup->Entries().Items(7)->Item()->Enabled(), C.BeginGroupEnabled);
        EXPECT_TRUE(Popup->Entries().Items(3)->Item()->Enabled());
        EXPECT_EQ(Popup->NameEdit()->Text(), ToolLinks().Items(C.Index)->GetCaption());
        // The popup is freed and the messages pumped before the next case right-clicks, so
        // Current() belongs to that case.
        Popup->HideAndFree();
        testsupport::PumpUntilIdle();
    }
    EXPECT_EQ(Clicks, 0);
}

TEST_F(CustomizingTest, WithoutCustomizingARightClickShowsNoPopup) {
    EXPECT_EQ(RightClick(1), nullptr);
}

TEST_F(CustomizingTest, BeginAGroupTogglesTheLinksSeparator) {
    Manager->Customizing(true);
    TdxBarCustomizingPopup* Popup = RightClick(2);
    ASSERT_NE(Popup, nullptr);
    Popup->Entries().Items(7)->Item()->Click();
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(ToolLinks().Items(2)->OwnBeginGroup());
}

TEST_F(CustomizingTest, TheNameEntrySetsTheUserCaption) {
    Manager->Customizing(true);
    TdxBarCustomizingPopup* Popup = RightClick(1);
    ASSERT_NE(Popup, nullptr);
    Popup->NameEdit()->SetText("Renamed");
    EXPECT_EQ(ToolLinks().Items(1)->UserCaption(), "Renamed");
    // A 300-character name is stored unchanged, and the item's own Caption stays "B2", so the
    // rename touches only this link.
    const std::string Long(300, 'n');
    Popup->NameEdit()->SetText(Long);
    EXPECT_EQ(ToolLinks().Items(1)->UserCaption(), Long);
    EXPECT_EQ(ToolLinks().Items(1)->Item()->Caption(), "B2");
}

TEST_F(CustomizingTest, AnEmptyNameIsRefusedAndTheCaptionKept) {
    Manager->Customizing(true);
    TdxBarCustomizingPopup* Popup = RightClick(1);
    ASSERT_NE(Popup, nullptr);
    Popup->NameEdit()->SetText("Kept");
    // The script answers the blank-name message with OK. Done and no Mismatches show that the
    // message came with exactly that text.
    pf::TDialogScript Script;
    Script.Answer("A command name cannot be blank. Please enter a name.", pf::IDOK);
    Popup->NameEdit()->SetText("");
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Script.Done());
    EXPECT_TRUE(Script.Mismatches().empty());
    EXPECT_EQ(ToolLinks().Items(1)->UserCaption(), "Kept");
    // The refused name also closes the popup.
    EXPECT_EQ(TdxBarCustomizingPopup::Current(), nullptr);
}

TEST_F(CustomizingTest, DraggingALinkMovesItWithinItsBar) {
    Manager->Customizing(true);
    // B1 is dropped 80% across B3 (index 2), so it lands after B3: B2, B3, B1, B4. The moved link
    // stays selected at its new index 2.
    DragLink(CentreOf(ToolLinks(), 0), Across(ToolLinks(), 2, 80));
    EXPECT_EQ(ItemCaptions(ToolLinks()), (std::vector<std::string>{"B2", "B3", "B1", "B4"}));
    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(Manager->IsDragging());
    ASSERT_NE(Manager->SelectedItem(), nullptr);
    EXPECT_EQ(Manager->SelectedItem(), ToolLinks().Items(2)->Control());
}

TEST_F(CustomizingTest, DraggingALinkMovesItToAnotherBar) {
    Manager->Customizing(true);
    // B4 is dropped 80% across "&File" on the menu bar, which puts it between File and Help.
    DragLink(CentreOf(ToolLinks(), 3), Across(Bar->ItemLinks(), 0, 80));
    EXPECT_EQ(ItemCaptions(ToolLinks()), (std::vector<std::string>{"B1", "B2", "B3"}));
    EXPECT_EQ(ItemCaptions(Bar->ItemLinks()), (std::vector<std::string>{"&File", "B4", "&Help"}));
}

TEST_F(CustomizingTest, DroppingALinkOnNothingDeletesIt) {
    Manager->Customizing(true);
    // Form point (300, 250) lies on no bar, so the dropped link B2 is removed.
    DragLink(CentreOf(ToolLinks(), 1), Form->ClientToScreen({300, 250}));
    EXPECT_EQ(ItemCaptions(ToolLinks()), (std::vector<std::string>{"B1", "B3", "B4"}));
}

TEST_F(CustomizingTest, EscEndsADragWithoutADrop) {
    Manager->Customizing(true);
    const pg::TPoint From = CentreOf(ToolLinks(), 0);
    Input.Press(From);
    Input.MoveTo({From.X + 6, From.Y});
    Input.Key(Qt::Key_Escape);
    // The release point would have moved B1 after B3, but after Escape the order stays as it was.
    Input.Release(Across(ToolLinks(), 2, 80));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ItemCaptions(ToolLinks()), (std::vector<std::string>{"B1", "B2", "B3", "B4"}));
    EXPECT_FALSE(Manager->IsDragging());
}

TEST_F(CustomizingTest, APopupWithoutALinkAtRunTimeAsksTheApplicationAndGoesWhenEmpty) {
    int Asked = 0;
    TdxBarItemLinks* Shown = nullptr;
    Manager->OnShowCustomizingPopup = [&](platform::core::TObject*, TdxBarItemLinks* Links) {
        ++Asked;
        Shown = Links;
        EXPECT_EQ(Links->Count(), 0);
    };
    Manager->Customizing(true);
    // With no link, the application is asked through OnShowCustomizingPopup with empty links; it
    // adds nothing, so ShowAt returns null and no popup stays.
    EXPECT_EQ(TdxBarCustomizingPopup::ShowAt(*Manager, nullptr, &ToolLinks(), {100, 100}), nullptr);
    EXPECT_EQ(Asked, 1);
    EXPECT_NE(Shown, nullptr);
    EXPECT_EQ(TdxBarCustomizingPopup::Current(), nullptr);
}

TEST_F(CustomizingTest, ClosingThePopupOutsideCustomizingClearsTheLinksSelection) {
    // Outside customizing, the selection is set by hand on both the bar control and the manager,
    // and closing the popup must clear both.
    auto* Window = static_cast<TdxBarControl*>(Tools->Control());
    TdxBarItemControl* Control = ToolLinks().Items(1)->Control();
    ASSERT_NE(Control, nullptr);
    Window->SetSelectedControl(Control);
    Manager->SetSelectedItem(Control);
    TdxBarCustomizingPopup* Popup =
        TdxBarCustomizingPopup::ShowAt(*Manager, ToolLinks().Items(1), &ToolLinks(), {100, 100});
    ASSERT_NE(Popup, nullptr);
    Popup->HideAndFree();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(TdxBarCustomizingPopup::Current(), nullptr);
    EXPECT_EQ(Manager->SelectedItem(), nullptr);
    EXPECT_EQ(Window->SelectedControl(), nullptr);

    // While customizing the selection outlives the popup.
    Manager->Customizing(true);
    RightClick(1);
    ASSERT_NE(TdxBarCustomizingPopup::Current(), nullptr);
    // The control is read while the popup is still up, to compare after it has gone.
    TdxBarItemControl* Selected = ToolLinks().Items(1)->Control();
    TdxBarCustomizingPopup::Current()->HideAndFree();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Manager->SelectedItem(), Selected);
}

TEST_F(CustomizingTest, TheToolbarsListHasTheClosableBarsAndCustomize) {
    TdxBarItemLinks Links(Manager, nullptr);
    Manager->AddToolbarsListItems(Links);
    // Only ToolBar and "&Customize..." are listed; the menu bar has no entry.
    ASSERT_EQ(Links.Count(), 2);
    EXPECT_EQ(Links.Items(0)->Item()->Caption(), "ToolBar");
    // Down mirrors the toolbar's visibility, and clicking the entry below hides the shown toolbar.
    EXPECT_TRUE(static_cast<TdxBarButton*>(Links.Items(0)->Item())->Down());
    EXPECT_EQ(Links.Items(1)->Item()->Caption(), "&Customize...");
    Links.Items(1)->Item()->Click();
    EXPECT_TRUE(Manager->IsCustomizing());
    Links.Items(0)->Item()->Click();
    EXPECT_FALSE(Tools->Visible());
}

// A menu the user has open when the program turns customizing on closes; the menu bar's entry
// is then customized, not opened for use.
TEST_F(CustomizingTest, AMenuOpenWhenCustomizingBeginsCloses) {
    // File's menu gets an entry so that clicking File opens a menu for MenuOf to find.
    auto& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    Button(File.ItemLinks(), "&Open");
    Input.Click(CentreOf(Bar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(File), nullptr);
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(File), nullptr);
    EXPECT_FALSE(Manager->IsInMenuMode());
    EndCustomizing();
}

// While one manager's Customize dialog is open, another manager is not put into customizing: it
// hears of no change, the dialog stays the first manager's, and once the dialog closes no
// manager is left customizing without one.
TEST_F(CustomizingTest, AnotherManagerIsNotPutIntoCustomizingWhileTheDialogIsOpen) {
    // The second manager sits on its own form, owned by FRoot, so it goes away with the test's
    // root.
    auto& Other = FRoot->Own<pf::TForm>().Own<TdxBarManager>();
    int OtherChanges = 0;
    Other.OnCustomizingChange = [&](platform::core::TObject*) { ++OtherChanges; };
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    ASSERT_NE(GetCustomizingForm(), nullptr);
    Other.Customizing(true);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Other.IsCustomizing());
    EXPECT_EQ(OtherChanges, 0);
    ASSERT_NE(GetCustomizingForm(), nullptr);
    EXPECT_EQ(&GetCustomizingForm()->BarManager(), Manager);
    // The dialog closed, nothing is left customizing.
    EndCustomizing();
    EXPECT_FALSE(Other.IsCustomizing());
    // This guard keeps a failed expectation from leaving Other customizing into teardown.
    if (Other.IsCustomizing()) Other.Customizing(false);
}

// A toolbar the program hid from the user, or one that may not be closed, has no entry; a
// closed toolbar's entry is up, and clicking it shows the toolbar again.
TEST_F(CustomizingTest, TheToolbarsListLeavesOutHiddenAndUnclosableBars) {
    TdxBar* Secret = Manager->Bars()->Add();
    Secret->SetCaption("Secret");
    Secret->SetHidden(true);
    TdxBar* Fixed = Manager->Bars()->Add();
    Fixed->SetCaption("Fixed");
    Fixed->SetAllowClose(false);
    TdxBar* Closed = Manager->Bars()->Add();
    Closed->SetCaption("Closed");
    Closed->SetDockingStyle(dsTop);
    Closed->SetRow(2);
    TdxBarItemLinks Links(Manager, nullptr);
    Manager->AddToolbarsListItems(Links);
    std::vector<std::string> Captions;
    for (int I = 0; I < Links.Count(); ++I)
        Captions.push_back(Links.Items(I)->Item()->Caption());
    // Secret (hidden) and Fixed (not closable) are left out. Closed is listed even though it was
    // never made visible.
    ASSERT_EQ(Captions, (std::vector<std::string>{"ToolBar", "Closed", "&Customize..."}));
    auto* Entry = static_cast<TdxBarButton*>(Links.Items(1)->Item());
    // The entry is up because Closed is not visible; clicking it shows the bar.
    EXPECT_FALSE(Entry->Down());
    Entry->Click();
    EXPECT_TRUE(Closed->Visible());
}

// A manager that may not be customized lists its toolbars without "&Customize...".
TEST_F(CustomizingTest, WithoutCustomizingAllowedTheToolbarsListEndsWithTheBars) {
    // Without CanCustomize, the list holds only the bars and no trailing "&Customize..." entry.
    Manager->CanCustomize = false;
    TdxBarItemLinks Links(Manager, nullptr);
    Manager->AddToolbarsListItems(Links);
    ASSERT_EQ(Links.Count(), 1);
    EXPECT_EQ(Links.Items(0)->Item()->Caption(), "ToolBar");
}

// A program that looks at the toolbars list as it is shown tells the entries apart by their
// tags: a toolbar's entry carries its bar's index, "&Customize..." carries 1000.
TEST_F(CustomizingTest, EachToolbarsListEntryCarriesItsBarsIndexInItsTag) {
    TdxBar* Extra = Manager->Bars()->Add();
    Extra->SetCaption("Extra");
    // Seen records each entry's caption and Tag while OnShowToolbarsPopup runs, in list order.
    std::vector<std::pair<std::string, std::intptr_t>> Seen;
    Manager->OnShowToolbarsPopup = [&](TdxBarManager*, TdxBarItemLinks* Shown) {
        for (int I = 0; I < Shown->Count(); ++I) {
            TdxBarItem* Item = Shown->Items(I)->Item();
            Seen.emplace_back(Item->Caption(), Item->Tag);
        }
    };
    TdxBarItemLinks Links(Manager, nullptr);
    Manager->AddToolbarsListItems(Links);
    // The toolbar entries carry their bars' indexes and "&Customize..." carries 1000, so a handler
    // can tell them apart by tag alone.
    EXPECT_EQ(Seen, (std::vector<std::pair<std::string, std::intptr_t>>{{"ToolBar", Tools->Index()},
                                                                        {"Extra", Extra->Index()},
                                                                        {"&Customize...", 1000}}));
}

} // namespace
} // namespace toolkit::bars
