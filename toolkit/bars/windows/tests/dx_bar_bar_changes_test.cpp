// Changes of bars and links as the windows show them: a change of the recent list lays the
// toolbar out again once the queued messages are handled, a placed dock site that hides takes
// its bars with it and gives back those nobody hid meanwhile, and at design time a link changed
// on an open bar tells the designer.

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/model/dx_bar_list_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/model/tests/dx_bar_fake_designer.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"

#include "toolkit/base/settings_controller.h"

#include "platform/core/message_loop.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;

class BarChangesTest : public MenuFormFixture {
protected:
    BarChangesTest() {
        MakeOffice11MainMenu();
        Sub(Bar->ItemLinks(), "&File");
        MakeToolbar();
        Button(Tools->ItemLinks(), "New");
        Button(Tools->ItemLinks(), "Open");
    }
    TdxBarControl& ToolWindow() { return *dynamic_cast<TdxBarControl*>(Tools->Control()); }
    // The menu bar's second entry, "&Edit", opened by a click or by Alt and its letter.
    void OpenEdit(bool ByMouse) {
        if (ByMouse) {
            Input.MoveTo(CentreOf(Bar->ItemLinks(), 1));
            Input.Click(CentreOf(Bar->ItemLinks(), 1));
        } else {
            Input.KeyDown(Qt::Key_Alt);
            Input.Key(Qt::Key_E, "e");
            Input.KeyUp(Qt::Key_Alt);
        }
        testsupport::PumpUntilIdle();
    }
    // Edit's menu opened by a click on its entry, the entry comes to stand for Item; Former is
    // the window the menu had.
    void TurnEditsEntryWhileItsMenuIsOpen(TdxBarSubItem& Edit, TdxBarItem& Item, pc::HWND& Former) {
        ShowBars();
        OpenEdit(true);
        TdxBarSubMenuControl* Menu = MenuOf(Edit);
        ASSERT_NE(Menu, nullptr);
        Former = Menu->Handle();
        Bar->ItemLinks().Items(1)->SetItem(&Item);
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
    // The menu Edit's turned entry had showed is gone; the entry's control goes while whatever
    // it was handed may still stand, comes back, and is clicked.
    void ClickTheTurnedEntryAfterItsControlWentAndCameBack(pc::HWND Former) {
        EXPECT_FALSE(pc::IsWindow(Former) && platform::win::IsWindowVisible(Former));
        TdxBarItemLink& EntryLink = *Bar->ItemLinks().Items(1);
        EntryLink.SetVisible(false);
        testsupport::PumpUntilIdle();
        CloseEveryMenu();
        EntryLink.SetVisible(true);
        testsupport::PumpUntilIdle();
        ClickEntry(Bar->ItemLinks(), 1);
    }
    bool RelayoutQueued() {
        pc::MSG Msg;
        return pc::PeekMessage(Msg, ToolWindow().Handle(), toolkit::base::cxNCSizeChangedMessage,
                               toolkit::base::cxNCSizeChangedMessage, pc::PM_NOREMOVE);
    }
};

TEST_F(BarChangesTest, AChangeOfTheRecentListLaysTheToolbarOutAgain) {
    ShowBars();
    TdxBarItemLinks& Links = Tools->ItemLinks();
    const pg::TRect Open = Links.Items(1)->ItemRect;
    ASSERT_FALSE(pg::IsRectEmpty(Open));
    // The link leaves the shown ones' order: the toolbar is told to lay out again, and does
    // so when the message comes.
    Links.ClearItemRects();
    Links.Items(1)->SendToBottomInRecentList();
    EXPECT_TRUE(RelayoutQueued());
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(RelayoutQueued());
    EXPECT_EQ(Links.Items(1)->ItemRect, Open);

    // A link shown already, brought to the top, changes nothing there.
    Links.Items(1)->BringToTopInRecentList(false);
    EXPECT_FALSE(RelayoutQueued());
    // The standard paint style keeps no recent order on toolbars.
    Manager->SetStyle(bmsStandard);
    testsupport::PumpUntilIdle();
    Links.Items(1)->SendToBottomInRecentList();
    EXPECT_FALSE(RelayoutQueued());
}

TEST_F(BarChangesTest, APlacedSiteThatHidesGivesBackTheBarsNobodyHidMeanwhile) {
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    TdxBar& Other = *Manager->Bars()->Add();
    Other.SetCaption("Other");
    Button(Other.ItemLinks(), "Cut");
    Other.SetDockControl(&Site);
    Tools->SetDockControl(&Site);
    ShowBars();
    Other.SetVisible(true);
    testsupport::PumpUntilIdle();

    Site.SetVisible(false);
    EXPECT_FALSE(Tools->Visible());
    EXPECT_FALSE(Other.Visible());
    EXPECT_TRUE(Bar->Visible()) << "a bar on another site stays";
    // The user hides one while the site is away: it stays hidden when the site comes back.
    Other.SetVisible(false);
    Site.SetVisible(true);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Tools->Visible());
    ASSERT_NE(Tools->Control(), nullptr);
    EXPECT_EQ(ToolWindow().Parent(), &Site);
    EXPECT_FALSE(Other.Visible());
    EXPECT_EQ(Manager->GetHiddenBarCount(), 0);
}

// The closing of Edit's menu with Esc hides "View", the entry after it, the menu opened by the
// mouse or by Alt and the entry's letter: the bar stays in use on Edit, and Right from there
// passes over the hidden entry to File.
TEST_F(BarChangesTest, AMenuWhoseClosingHidesTheNextEntryLeavesTheBarInUseOnItsEntry) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Undo");
    Sub(Bar->ItemLinks(), "&View");
    TdxBarItemLink& ViewLink = *Bar->ItemLinks().Items(2);
    Edit.OnCloseUp = [&](pc::TObject*) { ViewLink.SetVisible(false); };
    ShowBars();
    for (const bool ByMouse : {true, false}) {
        SCOPED_TRACE(ByMouse ? "by the mouse" : "by the keys");
        ViewLink.SetVisible(true);
        testsupport::PumpUntilIdle();
        OpenEdit(ByMouse);
        ASSERT_NE(MenuOf(Edit), nullptr);
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(MenuOf(Edit), nullptr);
        EXPECT_EQ(ShownCaptions(Bar->ItemLinks()), (std::vector<std::string>{"&File", "&Edit"}));
        EXPECT_TRUE(Manager->IsInMenuMode());
        EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(1)->Control())
            << "Edit is still the entry in use";
        Input.Key(Qt::Key_Right);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(0)->Control())
            << "File, past the hidden entry";
        CloseEveryMenu();
        EXPECT_FALSE(Manager->IsInMenuMode());
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// The opening of Edit's menu hides Edit itself, by the mouse and by Alt and the entry's letter:
// the entry is gone from the bar, no menu of it stays on the screen, and Esc leaves the bar out of
// use.
TEST_F(BarChangesTest, AMenuWhoseOpeningHidesItsOwnEntryLeavesNoMenuBehind) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Undo");
    Sub(Bar->ItemLinks(), "&View");
    TdxBarItemLink& EditLink = *Bar->ItemLinks().Items(1);
    Edit.OnPopup = [&](pc::TObject*) { EditLink.SetVisible(false); };
    ShowBars();
    for (const bool ByMouse : {true, false}) {
        SCOPED_TRACE(ByMouse ? "by the mouse" : "by the keys");
        EditLink.SetVisible(true);
        testsupport::PumpUntilIdle();
        OpenEdit(ByMouse);
        EXPECT_EQ(ShownCaptions(Bar->ItemLinks()), (std::vector<std::string>{"&File", "&View"}));
        TdxBarSubMenuControl* Menu = MenuOf(Edit);
        EXPECT_TRUE(Menu == nullptr || !platform::win::IsWindowVisible(Menu->Handle()))
            << "no menu of the hidden entry on the screen";
        CloseEveryMenu();
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(MenuOf(Edit), nullptr);
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// Entries the program adds to shown bars, a sub-menu entry to the menu bar and a button to the
// toolbar, take their places there once the queued messages are handled: each has its control,
// laid out after the entries before it.
TEST_F(BarChangesTest, AnEntryAddedToAShownBarTakesItsPlaceThere) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Undo");
    ShowBars();
    TdxBarSubItem& Help = Sub(Bar->ItemLinks(), "&Help");
    Button(Help.ItemLinks(), "&About");
    Button(Tools->ItemLinks(), "Save");
    testsupport::PumpUntilIdle();
    for (TdxBarItemLinks* Links : {&Bar->ItemLinks(), &Tools->ItemLinks()}) {
        SCOPED_TRACE(Links == &Bar->ItemLinks() ? "the menu bar" : "the toolbar");
        ASSERT_EQ(Links->Count(), 3);
        EXPECT_NE(Links->Items(2)->Control(), nullptr) << "the added entry has its control";
        EXPECT_GT(Links->Items(2)->ItemRect.Left, Links->Items(1)->ItemRect.Left);
        EXPECT_FALSE(pg::IsRectEmpty(Links->Items(2)->ItemRect));
        // Its caption is drawn just after the entry before it.
        const pg::TRect Before = Links->Items(1)->ItemRect;
        int Ink = 0;
        for (int Y = Before.Top; Y < Before.Bottom; ++Y)
            for (int X = Before.Right; X < Before.Right + 40; ++X)
                Ink += IsInk(ClientPixel(*Links->BarControl(), X, Y));
        EXPECT_GT(Ink, 10) << "its caption shows";
    }
}

// The opening of "Edit" hides "File", the entry before it, by the mouse and by Alt and the
// entry's letter: the menu opens under Edit where the bar now shows it, Edit is the entry in use,
// and the menu's command runs.
TEST_F(BarChangesTest, AMenuWhoseOpeningHidesTheEntryBeforeItOpensUnderItsEntryAndRuns) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Sub(Bar->ItemLinks(), "&View");
    int Runs = 0;
    Button(Edit.ItemLinks(), "&Undo").OnClick = [&](pc::TObject*) { ++Runs; };
    TdxBarItemLink& FileLink = *Bar->ItemLinks().Items(0);
    Edit.OnPopup = [&](pc::TObject*) { FileLink.SetVisible(false); };
    ShowBars();
    for (const bool ByMouse : {true, false}) {
        SCOPED_TRACE(ByMouse ? "by the mouse" : "by the keys");
        FileLink.SetVisible(true);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(ShownCaptions(Bar->ItemLinks()),
                  (std::vector<std::string>{"&File", "&Edit", "&View"}));
        OpenEdit(ByMouse);
        EXPECT_EQ(ShownCaptions(Bar->ItemLinks()), (std::vector<std::string>{"&Edit", "&View"}));
        TdxBarSubMenuControl* Menu = MenuOf(Edit);
        ASSERT_NE(Menu, nullptr);
        EXPECT_TRUE(platform::win::IsWindowVisible(Menu->Handle()));
        TdxBarItemControl* Entry = Bar->ItemLinks().Items(1)->Control();
        ASSERT_NE(Entry, nullptr);
        EXPECT_EQ(BarWindow().SelectedControl(), Entry) << "Edit is the entry in use";
        const pg::TRect Place = BarWindow().GetItemScreenRect(Entry);
        EXPECT_EQ(Menu->Left(), Place.Left) << "under Edit";
        EXPECT_EQ(Menu->Top(), Place.Bottom);
        if (ByMouse) {
            Input.MoveTo(CentreOf(Edit.ItemLinks(), 0));
            Input.Click(CentreOf(Edit.ItemLinks(), 0));
        } else {
            Input.Key(Qt::Key_Return);
        }
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Runs, ByMouse ? 1 : 2);
        EXPECT_EQ(MenuOf(Edit), nullptr);
        EXPECT_FALSE(Manager->IsInMenuMode());
        CloseEveryMenu();
    }
}

// The closing of Edit's menu with Esc adds "Tools" at the bar's end, the menu opened by the mouse
// or by Alt and the entry's letter: the bar stays in use with Edit selected, Down opens Edit's
// menu again, and Right twice from there reaches Tools, whose menu Down opens.
TEST_F(BarChangesTest, AMenuWhoseClosingAddsAnEntryLeavesTheBarInUseOnItsEntry) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Undo");
    Sub(Bar->ItemLinks(), "&View");
    auto& Tools = Form->Own<TdxBarSubItem>();
    Tools.SetCaption("&Tools");
    Button(Tools.ItemLinks(), "&Options");
    Edit.OnCloseUp = [&](pc::TObject*) {
        if (Bar->ItemLinks().Count() == 3) Bar->ItemLinks().Add(&Tools);
    };
    ShowBars();
    for (const bool ByMouse : {true, false}) {
        SCOPED_TRACE(ByMouse ? "by the mouse" : "by the keys");
        OpenEdit(ByMouse);
        ASSERT_NE(MenuOf(Edit), nullptr);
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(MenuOf(Edit), nullptr);
        EXPECT_EQ(ShownCaptions(Bar->ItemLinks()),
                  (std::vector<std::string>{"&File", "&Edit", "&View", "&Tools"}));
        EXPECT_TRUE(Manager->IsInMenuMode());
        EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(1)->Control())
            << "Edit is still the entry in use";
        Input.Key(Qt::Key_Down);
        testsupport::PumpUntilIdle();
        EXPECT_NE(MenuOf(Edit), nullptr) << "Down opens Edit's menu again";
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        Input.Key(Qt::Key_Right);
        Input.Key(Qt::Key_Right);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(3)->Control());
        Input.Key(Qt::Key_Down);
        testsupport::PumpUntilIdle();
        EXPECT_NE(MenuOf(Tools), nullptr) << "Tools' menu opens";
        CloseEveryMenu();
        EXPECT_FALSE(Manager->IsInMenuMode());
        Bar->ItemLinks().Delete(3);
        testsupport::PumpUntilIdle();
    }
}

// File's menu is open when a timer's handler adds "&Close" to it: the open menu grows by the new
// row, which shows and whose command runs by a click.
TEST_F(BarChangesTest, AnEntryAddedToAnOpenMenuShowsThereAndRuns) {
    TdxBarSubItem& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    Button(File.ItemLinks(), "&Open");
    ShowBars();
    ClickEntry(Bar->ItemLinks(), 0);
    TdxBarSubMenuControl* Menu = MenuOf(File);
    ASSERT_NE(Menu, nullptr);
    const int Height = Menu->Height();
    auto& Close = Form->Own<TdxBarButton>();
    Close.SetCaption("&Close");
    int Runs = 0;
    Close.OnClick = [&](pc::TObject*) { ++Runs; };

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { File.ItemLinks().Add(&Close); }));

    ASSERT_EQ(MenuOf(File), Menu) << "the menu stays open";
    ASSERT_EQ(ShownCaptions(File.ItemLinks()), (std::vector<std::string>{"&Open", "&Close"}));
    EXPECT_GT(Menu->Height(), Height) << "the menu grows by the row";
    ASSERT_NE(File.ItemLinks().Items(1)->Control(), nullptr);
    EXPECT_GT(File.ItemLinks().Items(1)->ItemRect.Top, File.ItemLinks().Items(0)->ItemRect.Top);
    EXPECT_LE(File.ItemLinks().Items(1)->ItemRect.Bottom, Menu->ClientHeight());
    ClickEntry(File.ItemLinks(), 1);
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// A floating toolbar is shown when the program adds "Save" to it, in the Standard look and in
// the personalised Office11 one: the new button shows inside the toolbar and runs by a click; in
// the Standard look the others stay shown beside it or on a row of their own.
TEST_F(BarChangesTest, AnEntryAddedToAFloatingToolbarShowsInsideItAndRuns) {
    FloatTools();
    ShowBars();
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsOffice11}) {
        SCOPED_TRACE(Style == bmsStandard ? "standard" : "personalised");
        Manager->SetStyle(Style);
        Tools->ItemLinks().Clear();
        Button(Tools->ItemLinks(), "New");
        Button(Tools->ItemLinks(), "Open");
        testsupport::PumpUntilIdle();
        ASSERT_EQ(ShownCaptions(Tools->ItemLinks()), (std::vector<std::string>{"New", "Open"}));
        auto& Save = Form->Own<TdxBarButton>();
        Save.SetCaption("Save");
        int Runs = 0;
        Save.OnClick = [&](pc::TObject*) { ++Runs; };

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Tools->ItemLinks().Add(&Save); }));

        if (Style == bmsStandard) {
            EXPECT_EQ(ShownCaptions(Tools->ItemLinks()),
                      (std::vector<std::string>{"New", "Open", "Save"}));
        }
        ASSERT_NE(Tools->ItemLinks().Items(2)->Control(), nullptr);
        const pg::TRect R = Tools->ItemLinks().Items(2)->ItemRect;
        EXPECT_FALSE(pg::IsRectEmpty(R));
        EXPECT_LE(R.Right, ToolWindow().ClientWidth()) << "the new button lies inside the toolbar";
        EXPECT_LE(R.Bottom, ToolWindow().ClientHeight());
        ClickEntry(Tools->ItemLinks(), Tools->ItemLinks().VisibleItemCount() - 1);
        EXPECT_EQ(Runs, 1);
        CloseEveryMenu();
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// F10 and Right put the menu bar in use by the keys on Edit when a timer's handler adds "&Help"
// at its end: Edit stays the entry in use, Right reaches Help, and Down opens Help's menu.
TEST_F(BarChangesTest, AnEntryAddedWhileTheKeysUseTheBarKeepsTheSelectionAndIsReached) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Undo");
    ShowBars();
    Input.Key(Qt::Key_F10);
    Input.Key(Qt::Key_Right);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Manager->IsInMenuMode());
    ASSERT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(1)->Control());
    auto& Help = Form->Own<TdxBarSubItem>();
    Help.SetCaption("&Help");
    Button(Help.ItemLinks(), "&About");

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Bar->ItemLinks().Add(&Help); }));

    EXPECT_TRUE(Manager->IsInMenuMode());
    ASSERT_EQ(ShownCaptions(Bar->ItemLinks()),
              (std::vector<std::string>{"&File", "&Edit", "&Help"}));
    ASSERT_NE(BarWindow().SelectedControl(), nullptr);
    EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(1)->Control())
        << "Edit is still the entry in use";
    Input.Key(Qt::Key_Right);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(2)->Control());
    Input.Key(Qt::Key_Down);
    testsupport::PumpUntilIdle();
    EXPECT_NE(MenuOf(Help), nullptr) << "Help's menu opens";
    CloseEveryMenu();
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// Edit's menu is open when a timer's handler adds "&Help" at the menu bar's end: the menu stays
// open under Edit, its command runs, and Help's menu opens by a click afterwards.
TEST_F(BarChangesTest, AnEntryAddedBesideAnOpenMenuLeavesItOpenUnderItsEntry) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    int Runs = 0;
    Button(Edit.ItemLinks(), "&Undo").OnClick = [&](pc::TObject*) { ++Runs; };
    ShowBars();
    ClickEntry(Bar->ItemLinks(), 1);
    ASSERT_NE(MenuOf(Edit), nullptr);
    auto& Help = Form->Own<TdxBarSubItem>();
    Help.SetCaption("&Help");
    Button(Help.ItemLinks(), "&About");

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Bar->ItemLinks().Add(&Help); }));

    TdxBarSubMenuControl* Menu = MenuOf(Edit);
    ASSERT_NE(Menu, nullptr) << "Edit's menu stays open";
    EXPECT_TRUE(platform::win::IsWindowVisible(Menu->Handle()));
    TdxBarItemControl* Entry = Bar->ItemLinks().Items(1)->Control();
    ASSERT_NE(Entry, nullptr);
    EXPECT_EQ(BarWindow().SelectedControl(), Entry);
    const pg::TRect Place = BarWindow().GetItemScreenRect(Entry);
    EXPECT_EQ(Menu->Left(), Place.Left) << "under Edit";
    EXPECT_EQ(Menu->Top(), Place.Bottom);
    ClickEntry(Edit.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Manager->IsInMenuMode());
    ClickEntry(Bar->ItemLinks(), 2);
    EXPECT_NE(MenuOf(Help), nullptr) << "Help's menu opens";
    CloseEveryMenu();
}

// Two buttons the program adds to the shown toolbar between BeginUpdate and EndUpdate show
// once the block ends, each after the one before it, and both run by a click.
TEST_F(BarChangesTest, EntriesAddedInAnUpdateBlockShowWhenItEnds) {
    ShowBars();
    int Runs = 0;
    auto& Save = Form->Own<TdxBarButton>();
    Save.SetCaption("Save");
    Save.OnClick = [&](pc::TObject*) { Runs += 1; };
    auto& Print = Form->Own<TdxBarButton>();
    Print.SetCaption("Print");
    Print.OnClick = [&](pc::TObject*) { Runs += 10; };

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
        Tools->ItemLinks().BeginUpdate();
        Tools->ItemLinks().Add(&Save);
        Tools->ItemLinks().Add(&Print);
        Tools->ItemLinks().EndUpdate();
    }));

    ASSERT_EQ(ShownCaptions(Tools->ItemLinks()),
              (std::vector<std::string>{"New", "Open", "Save", "Print"}));
    for (int I : {2, 3}) {
        SCOPED_TRACE(I);
        ASSERT_NE(Tools->ItemLinks().Items(I)->Control(), nullptr);
        EXPECT_FALSE(pg::IsRectEmpty(Tools->ItemLinks().Items(I)->ItemRect));
        EXPECT_GT(Tools->ItemLinks().Items(I)->ItemRect.Left,
                  Tools->ItemLinks().Items(I - 1)->ItemRect.Left);
    }
    for (int I : {2, 3}) {
        ClickEntry(Tools->ItemLinks(), I);
    }
    EXPECT_EQ(Runs, 11);
}

// The program adds "Save" to the shown toolbar while the manager holds its updates, docked on top
// and on the left: once the hold ends the new button shows after the others, inside the toolbar,
// and runs by a click.
TEST_F(BarChangesTest, AnEntryAddedWhileTheManagerHoldsUpdatesShowsWhenTheHoldEnds) {
    ShowBars();
    for (const TdxBarDockingStyle Dock : {dsTop, dsLeft}) {
        SCOPED_TRACE(testing::Message() << "docking " << int(Dock));
        Tools->SetDockingStyle(Dock);
        testsupport::PumpUntilIdle();
        auto& Save = Form->Own<TdxBarButton>();
        Save.SetCaption("Save");
        int Runs = 0;
        Save.OnClick = [&](pc::TObject*) { ++Runs; };

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            Manager->SetLockUpdate(true);
            Tools->ItemLinks().Add(&Save);
            Manager->SetLockUpdate(false);
        }));

        ASSERT_EQ(ShownCaptions(Tools->ItemLinks()),
                  (std::vector<std::string>{"New", "Open", "Save"}));
        ASSERT_NE(Tools->ItemLinks().Items(2)->Control(), nullptr);
        const pg::TRect R = Tools->ItemLinks().Items(2)->ItemRect;
        const pg::TRect Before = Tools->ItemLinks().Items(1)->ItemRect;
        EXPECT_FALSE(pg::IsRectEmpty(R));
        if (Dock == dsLeft) {
            EXPECT_GE(R.Top, Before.Bottom) << "below Open";
        } else {
            EXPECT_GE(R.Left, Before.Right) << "after Open";
        }
        EXPECT_LE(R.Right, ToolWindow().ClientWidth()) << "inside the toolbar";
        EXPECT_LE(R.Bottom, ToolWindow().ClientHeight());
        ClickEntry(Tools->ItemLinks(), 2);
        EXPECT_EQ(Runs, 1);
        CloseEveryMenu();
        Tools->ItemLinks().Delete(2);
        Form->FreeComponent(Save);
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// A toolbar docked on the left is shown when the program adds "Save" to it: the toolbar grows
// down by the new button, which shows below the others and runs by a click.
TEST_F(BarChangesTest, AnEntryAddedToAVerticalToolbarLengthensIt) {
    Tools->SetDockingStyle(dsLeft);
    ShowBars();
    const int Height = ToolWindow().Height();
    auto& Save = Form->Own<TdxBarButton>();
    Save.SetCaption("Save");
    int Runs = 0;
    Save.OnClick = [&](pc::TObject*) { ++Runs; };

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Tools->ItemLinks().Add(&Save); }));

    ASSERT_EQ(ShownCaptions(Tools->ItemLinks()), (std::vector<std::string>{"New", "Open", "Save"}));
    EXPECT_GT(ToolWindow().Height(), Height) << "the toolbar grows down";
    const pg::TRect R = Tools->ItemLinks().Items(2)->ItemRect;
    EXPECT_GE(R.Top, Tools->ItemLinks().Items(1)->ItemRect.Bottom);
    EXPECT_LE(R.Bottom, ToolWindow().ClientHeight());
    ClickEntry(Tools->ItemLinks(), 2);
    EXPECT_EQ(Runs, 1);
}

// The keys open File's menu with its first row selected when a timer's handler adds "&Close" at
// its end: Up from the first row wraps to Close, and Enter runs it.
TEST_F(BarChangesTest, AnEntryAddedToAMenuTheKeysUseIsReachedByThem) {
    TdxBarSubItem& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    Button(File.ItemLinks(), "&Open");
    Button(File.ItemLinks(), "&Save");
    ShowBars();
    Input.Key(Qt::Key_F10);
    Input.Key(Qt::Key_Down);
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* Menu = MenuOf(File);
    ASSERT_NE(Menu, nullptr);
    ASSERT_EQ(Menu->SelectedControl(), File.ItemLinks().Items(0)->Control());
    auto& Close = Form->Own<TdxBarButton>();
    Close.SetCaption("&Close");
    int Runs = 0;
    Close.OnClick = [&](pc::TObject*) { ++Runs; };

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { File.ItemLinks().Add(&Close); }));

    ASSERT_EQ(MenuOf(File), Menu) << "the menu stays open";
    EXPECT_EQ(Menu->SelectedControl(), File.ItemLinks().Items(0)->Control())
        << "the first row stays selected";
    Input.Key(Qt::Key_Up);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Menu->SelectedControl(), File.ItemLinks().Items(2)->Control()) << "Up wraps to Close";
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Manager->IsInMenuMode());
    CloseEveryMenu();
}

// Edit's entry on the menu bar comes to stand for View while Edit's menu is open: Edit's menu
// closes, as it shows none of View's commands, nothing is left pointing at the entry's control
// when it goes, and the entry opens View's own menu afterwards.
TEST_F(BarChangesTest, AnEntryTurnedToAnotherSubItemClosesTheMenuOfTheFormer) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Undo");
    auto& View = Form->Own<TdxBarSubItem>();
    View.SetCaption("&View");
    Button(View.ItemLinks(), "&Zoom");
    pc::HWND Former{};
    ASSERT_NO_FATAL_FAILURE(TurnEditsEntryWhileItsMenuIsOpen(Edit, View, Former));
    ClickTheTurnedEntryAfterItsControlWentAndCameBack(Former);
    ASSERT_NE(MenuOf(View), nullptr);
    EXPECT_EQ(ShownCaptions(*MenuOf(View)->ItemLinks()), (std::vector<std::string>{"&Zoom"}));
    CloseEveryMenu();
}

// Edit's entry on the menu bar comes to stand for a plain command while Edit's menu is open:
// the menu closes, as nothing on the bar opens it now, and the command runs from the entry.
TEST_F(BarChangesTest, AnEntryTurnedToACommandClosesTheMenuOfTheFormer) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Undo");
    auto& Find = Form->Own<TdxBarButton>();
    Find.SetCaption("&Find");
    int Runs = 0;
    Find.OnClick = [&](pc::TObject*) { ++Runs; };
    pc::HWND Former{};
    ASSERT_NO_FATAL_FAILURE(TurnEditsEntryWhileItsMenuIsOpen(Edit, Find, Former));
    ClickTheTurnedEntryAfterItsControlWentAndCameBack(Former);
    EXPECT_EQ(Runs, 1);
    CloseEveryMenu();
}

// Edit's entry on the menu bar comes to stand for a list while Edit's menu is open: Edit's menu
// closes, and the entry's new control, whose menu is not open, holds none of the list's clicks.
TEST_F(BarChangesTest, AnEntryTurnedToAListHoldsNoneOfItsClicks) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Undo");
    auto& Recent = Form->Own<TdxBarListItem>();
    Recent.SetCaption("&Recent");
    Recent.Items().Add("One");
    int Runs = 0;
    Recent.OnClick = [&](pc::TObject*) { ++Runs; };
    pc::HWND Former{};
    ASSERT_NO_FATAL_FAILURE(TurnEditsEntryWhileItsMenuIsOpen(Edit, Recent, Former));
    TdxBarItemControl* Entry = Bar->ItemLinks().Items(1)->Control();
    ASSERT_NE(Entry, nullptr);
    EXPECT_FALSE(Entry->Active() && Entry->GetSubBarControl() == nullptr)
        << "active with no menu open";
    // As an entry chosen from its menu runs it.
    Recent.DirectClick();
    EXPECT_EQ(Runs, 1);
    CloseEveryMenu();
}

// Edit's entry on the menu bar comes to stand for another item (a sub-item, a command, a list)
// while Edit's menu is open: the menu closes, and Edit, which heard of its opening, hears of its
// closing too.
TEST_F(BarChangesTest, AnEntryTurnedToAnotherItemTellsTheFormerItsMenuClosed) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Undo");
    int Popups = 0, CloseUps = 0;
    Edit.OnPopup = [&](pc::TObject*) { ++Popups; };
    Edit.OnCloseUp = [&](pc::TObject*) { ++CloseUps; };
    auto& View = Form->Own<TdxBarSubItem>();
    View.SetCaption("&View");
    Button(View.ItemLinks(), "&Zoom");
    auto& Find = Form->Own<TdxBarButton>();
    Find.SetCaption("&Find");
    auto& Recent = Form->Own<TdxBarListItem>();
    Recent.SetCaption("&Recent");
    Recent.Items().Add("One");
    ShowBars();
    TdxBarItemLink& EntryLink = *Bar->ItemLinks().Items(1);
    for (TdxBarItem* Other : std::initializer_list<TdxBarItem*>{&View, &Find, &Recent}) {
        SCOPED_TRACE(Other->Caption());
        OpenEdit(true);
        ASSERT_NE(MenuOf(Edit), nullptr);
        EXPECT_EQ(Popups, CloseUps + 1);
        EntryLink.SetItem(Other);
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(MenuOf(Edit), nullptr);
        EXPECT_EQ(CloseUps, Popups) << "the menu closed unheard";
        CloseEveryMenu();
        EntryLink.SetItem(&Edit);
        testsupport::PumpUntilIdle();
        CloseUps = Popups;
    }
}

// Edit's menu is open when a timer's handler hides Edit's entry on the menu bar: the menu goes,
// and Edit, which heard of its opening, hears of its closing too.
TEST_F(BarChangesTest, AMenuWhoseEntryIsHiddenTellsItsSubItemItClosed) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Undo");
    int Popups = 0, CloseUps = 0;
    Edit.OnPopup = [&](pc::TObject*) { ++Popups; };
    Edit.OnCloseUp = [&](pc::TObject*) { ++CloseUps; };
    ShowBars();
    OpenEdit(true);
    ASSERT_NE(MenuOf(Edit), nullptr);
    ASSERT_EQ(Popups, 1);

    ASSERT_NO_FATAL_FAILURE(
        ChangeFromATimer([&] { Bar->ItemLinks().Items(1)->SetVisible(false); }));

    EXPECT_EQ(MenuOf(Edit), nullptr);
    EXPECT_EQ(CloseUps, Popups) << "the menu closed unheard";
    CloseEveryMenu();
}

// File's menu is open and its entry Recent has opened its own menu on the pointer's rest; every
// menu then closes, by a click on a command in Recent's menu or by a click outside the menus:
// Recent, which heard of its opening, hears of its closing once, and so does File.
TEST_F(BarChangesTest, ANestedSubItemHearsItsMenuCloseWithItsParents) {
    auto& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
    Button(File.ItemLinks(), "E&xit");
    Button(Recent.ItemLinks(), "One");
    int FilePopups = 0, FileCloseUps = 0, Popups = 0, CloseUps = 0;
    File.OnPopup = [&](pc::TObject*) { ++FilePopups; };
    File.OnCloseUp = [&](pc::TObject*) { ++FileCloseUps; };
    Recent.OnPopup = [&](pc::TObject*) { ++Popups; };
    Recent.OnCloseUp = [&](pc::TObject*) { ++CloseUps; };
    ShowBars();
    struct Way {
        const char* Name;
        bool OnCommand;
    };
    for (const Way W : {Way{"a command in Recent's menu", true}, Way{"outside the menus", false}}) {
        SCOPED_TRACE(W.Name);
        FilePopups = FileCloseUps = Popups = CloseUps = 0;
        ClickEntry(Bar->ItemLinks(), 0);
        ASSERT_NE(MenuOf(File), nullptr);
        Input.MoveTo(CentreOf(File.ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
        ASSERT_NE(MenuOf(Recent), nullptr);
        ASSERT_EQ(Popups, 1);

        if (W.OnCommand)
            ClickEntry(Recent.ItemLinks(), 0);
        else
            Input.Click(Form->ClientToScreen({500, 250}));
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();

        EXPECT_EQ(MenuOf(File), nullptr);
        EXPECT_EQ(MenuOf(Recent), nullptr);
        EXPECT_EQ(FileCloseUps, FilePopups);
        EXPECT_EQ(CloseUps, 1) << "Recent's menu closed unheard, or heard twice";
        EXPECT_EQ(dxBarUnit().OwedCloseUpCount(), 0);
        CloseEveryMenu();
    }
}

// A timer's handler frees Edit while its menu is open, right after hiding its entry or at once:
// Edit hears nothing more, and no close-up is left owed to it.
TEST_F(BarChangesTest, ASubItemFreedWhileItsMenuIsOpenHearsNothingMore) {
    struct Case {
        const char* Name;
        bool HideFirst;
    };
    ShowBars();
    for (const Case C : {Case{"its entry hidden first", true}, Case{"at once", false}}) {
        SCOPED_TRACE(C.Name);
        TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
        Button(Edit.ItemLinks(), "&Undo");
        int CloseUps = 0;
        Edit.OnCloseUp = [&](pc::TObject*) { ++CloseUps; };
        testsupport::PumpUntilIdle();
        OpenEdit(true);
        ASSERT_NE(MenuOf(Edit), nullptr);

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (C.HideFirst) {
                Bar->ItemLinks().Items(1)->SetVisible(false);
                EXPECT_EQ(dxBarUnit().OwedCloseUpCount(), 1);
                EXPECT_EQ(CloseUps, 0) << "no handler runs while the control goes";
            }
            Form->FreeComponent(Edit);
            EXPECT_EQ(dxBarUnit().OwedCloseUpCount(), C.HideFirst ? 1 : 0);
        }));

        EXPECT_EQ(CloseUps, 0);
        EXPECT_EQ(dxBarUnit().OwedCloseUpCount(), 0);
        EXPECT_EQ(Bar->ItemLinks().Count(), 1) << "Edit went, its link with it";
        CloseEveryMenu();
    }
}

class DesignBarChangesTest : public BarChangesTest {
protected:
    DesignBarChangesTest() {
        // The bars are made on a designing form instead.
        Design = &FRoot->Own<DesignForm>();
        Design->SetDesigning(true);
        Design->SetBounds(0, 0, 640, 300);
        DesignManager = &Design->Own<TdxBarManager>();
        DesignBar = DesignManager->Bars()->Add();
        DesignBar->SetCaption("Tools");
        DesignBar->SetDockingStyle(dsTop);
        auto& Item = Design->Own<TdxBarButton>();
        Item.SetCaption("New");
        DesignBar->ItemLinks().Add(&Item);
        auto& Second = Design->Own<TdxBarButton>();
        Second.SetCaption("Open");
        DesignBar->ItemLinks().Add(&Second);
    }

    FakeDesigner Designer;
    InstalledDesigner Installed{Designer};
    DesignForm* Design = nullptr;
    TdxBarManager* DesignManager = nullptr;
    TdxBar* DesignBar = nullptr;
};

TEST_F(DesignBarChangesTest, ALinkChangedOnAnOpenBarTellsTheDesigner) {
    Design->Show();
    DesignBar->SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_NE(DesignBar->Control(), nullptr);
    TdxBarItemLink& Open = *DesignBar->ItemLinks().Items(1);
    int Before = Designer.Modifications;
    Open.SetBeginGroup(true);
    EXPECT_GT(Designer.Modifications, Before);
    Before = Designer.Modifications;
    Open.SetUserCaption("&Open it");
    EXPECT_GT(Designer.Modifications, Before);

    // Without an open bar, the link's change is its own.
    DesignBar->SetVisible(false);
    Before = Designer.Modifications;
    Open.SetBeginGroup(false);
    EXPECT_EQ(Designer.Modifications, Before);
}

} // namespace
} // namespace toolkit::bars
