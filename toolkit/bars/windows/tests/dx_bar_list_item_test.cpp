#include "toolkit/bars/model/dx_bar_list_item.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/model/dx_bar_customizing_services.h"

#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_sub_item_control.h"

#include "platform/forms/actions.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pg = platform::gdi;

class ListItemTest : public MenuFormFixture {
protected:
    ListItemTest() {
        MakeMainMenu();
        List = &Form->Own<TdxBarListItem>();
        Target = std::make_unique<TdxBarItemLinks>(Manager, nullptr);
        Button(*Target, "Before");
        Button(*Target, "After");
    }
    void SetEntries(const std::vector<std::string>& Entries) {
        List->Items().BeginUpdate();
        List->Items().Clear();
        for (const std::string& E : Entries)
            List->Items().Add(E);
        List->Items().EndUpdate();
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> Out;
        for (int I = 0; I < Target->Count(); ++I)
            Out.push_back(Target->Items(I)->Item()->Caption());
        return Out;
    }

    TdxBarListItem* List = nullptr;
    std::unique_ptr<TdxBarItemLinks> Target;
};

TEST_F(ListItemTest, NumbersTheEntriesAndSkipsSeparators) {
    SetEntries({"a", "-", "b"});
    List->AddEntries(*Target, 1, nullptr, true);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "&1 a", "&2 b", "After"}));
    EXPECT_TRUE(Target->Items(1)->OwnBeginGroup());
    EXPECT_TRUE(Target->Items(2)->OwnBeginGroup());
    EXPECT_FALSE(Target->Items(3)->OwnBeginGroup());
    List->ItemIndex = 2;
    EXPECT_EQ(List->DataIndex(), 1);

    List->RemoveEntries(*Target, 1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "After"}));
}

TEST_F(ListItemTest, TwelveEntriesNumberOneToNineThenLetters) {
    std::vector<std::string> Entries;
    for (int I = 0; I < 12; ++I)
        Entries.push_back("e" + std::to_string(I));
    SetEntries(Entries);
    List->AddEntries(*Target, 0, nullptr, true);
    const std::vector<std::string> C = Captions();
    EXPECT_EQ(C[0], "&1 e0");
    EXPECT_EQ(C[8], "&9 e8");
    EXPECT_EQ(C[9], "&A e9");
    EXPECT_EQ(C[10], "&B e10");
    EXPECT_EQ(C[11], "&C e11");
}

TEST_F(ListItemTest, WithoutNumbersTheCaptionIsTheEntry) {
    SetEntries({"a"});
    List->ShowNumbers = false;
    List->AddEntries(*Target, 0, nullptr, true);
    EXPECT_EQ(Target->Items(0)->Item()->Caption(), "a");
}

TEST_F(ListItemTest, DataIndexCountsRealEntries) {
    SetEntries({"a", "-", "b", "c"});
    struct Case {
        int ItemIndex;
        int DataIndex;
    };
    for (const Case& C : {Case{-1, -1}, Case{0, 0}, Case{2, 1}, Case{3, 2}, Case{4, -1}}) {
        List->ItemIndex = C.ItemIndex;
        EXPECT_EQ(List->DataIndex(), C.DataIndex) << C.ItemIndex;
    }
    for (const Case& C : {Case{0, 0}, Case{2, 1}, Case{3, 2}, Case{4, 9}}) {
        List->SetDataIndex(C.DataIndex);
        EXPECT_EQ(List->ItemIndex, C.ItemIndex) << C.DataIndex;
    }
    SetEntries({});
    List->SetDataIndex(0);
    EXPECT_EQ(List->ItemIndex, -1);
}

TEST_F(ListItemTest, ClickingAnEntryChecksItAndRunsTheListItem) {
    SetEntries({"a", "-", "b"});
    List->ShowCheck = true;
    List->ItemIndex = 0;
    int Seen = -2;
    List->OnClick = [&](pc::TObject*) { Seen = List->ItemIndex; };
    // The manager hears of the entry button first: its Tag tells which entry it is.
    std::vector<std::intptr_t> Tags;
    Manager->OnClickItem = [&](TdxBarManager*, TdxBarItem* Item) { Tags.push_back(Item->Tag); };
    List->AddEntries(*Target, 0, nullptr, true);
    auto* A = dynamic_cast<TdxBarButton*>(Target->Items(0)->Item());
    ASSERT_NE(A, nullptr);
    EXPECT_TRUE(A->Down());
    Target->Items(1)->Item()->Click();
    EXPECT_EQ(Seen, 2);
    Target->Items(0)->Item()->Click();
    EXPECT_EQ(Seen, 0);
    // Each entry click reaches the manager twice: for the entry, then for the list item.
    ASSERT_EQ(Tags.size(), 4u);
    EXPECT_EQ(Tags[0], 2);
    EXPECT_EQ(Tags[2], 0);
}

TEST_F(ListItemTest, ContentComesFromEntriesOrTheDataEvent) {
    EXPECT_FALSE(List->HasContent());
    EXPECT_FALSE(List->ActuallyVisible());
    List->OnGetData = [&](pc::TObject*) {};
    EXPECT_TRUE(List->HasContent());
    List->OnGetData = nullptr;
    SetEntries({"a"});
    EXPECT_TRUE(List->HasContent());
}

TEST_F(ListItemTest, TheDataEventFillsTheEntries) {
    List->OnGetData = [&](pc::TObject*) { SetEntries({"x", "y"}); };
    List->AddEntries(*Target, 0, nullptr, true);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"&1 x", "&2 y", "Before", "After"}));
    EXPECT_FALSE(List->Filling());
}

TEST_F(ListItemTest, AClosedMenuFreesTheEntryButtonsAtTheNextShowing) {
    SetEntries({"a", "b"});
    List->AddEntries(*Target, 0, nullptr, false);
    TdxBarButton* First = List->EntryButtons(0);
    List->RemoveEntries(*Target, 0);
    List->MarkSubMenuClosed();
    SetEntries({"c"});
    List->AddEntries(*Target, 0, nullptr, false);
    EXPECT_EQ(List->EntryButtonCount(), 1);
    EXPECT_EQ(Captions()[0], "&1 c");
    EXPECT_FALSE(List->Released());
    (void)First;
}

TEST_F(ListItemTest, AContainerSplicesCopiesOfItsLinks) {
    auto& Container = Form->Own<TdxBarContainerItem>();
    EXPECT_FALSE(Container.HasVisibleLinks());
    Button(Container.ItemLinks(), "One");
    Button(Container.ItemLinks(), "Two");
    EXPECT_TRUE(Container.HasContent());
    Container.AddEntries(*Target, 1, nullptr, false);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "One", "Two", "After"}));
    EXPECT_TRUE(Target->Items(1)->OwnBeginGroup());
    Container.RemoveEntries(*Target, 1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "After"}));
}

// A data event that fails is swallowed: the entries it managed to fill are shown, and the item
// no longer counts as filling, so that later changes of its entries are heard again.
TEST_F(ListItemTest, AFailingDataEventIsSwallowed) {
    List->OnGetData = [&](pc::TObject*) {
        SetEntries({"x"});
        throw std::runtime_error("no data");
    };
    EXPECT_NO_THROW(List->AddEntries(*Target, 0, nullptr, true));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"&1 x", "Before", "After"}));
    EXPECT_FALSE(List->Filling());
}

// Each entry button takes the list's action and its enabling; without ShowCheck the entry at
// ItemIndex is not checked.
TEST_F(ListItemTest, EntriesTakeTheListsActionAndEnablingAndAreCheckedOnlyWithShowCheck) {
    auto& Act = Form->Own<platform::forms::TCustomAction>();
    Act.SetCaption("Open");
    List->SetAction(&Act);
    SetEntries({"a", "b"});
    List->ItemIndex = 1;
    List->SetEnabled(false);
    List->AddEntries(*Target, 0, nullptr, true);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"&1 a", "&2 b", "Before", "After"}));
    for (int I : {0, 1}) {
        auto* Entry = dynamic_cast<TdxBarButton*>(Target->Items(I)->Item());
        ASSERT_NE(Entry, nullptr);
        EXPECT_EQ(Entry->Action(), &Act) << I;
        EXPECT_FALSE(Entry->Enabled()) << I;
        EXPECT_FALSE(Entry->Down()) << I;
        EXPECT_NE(Entry->ButtonStyle(), bsChecked) << I;
    }
}

// A list without entries and without a data event stands on a toolbar only while the user
// customizes, so that it can be moved or removed.
TEST_F(ListItemTest, AnEmptyListShowsOnlyWhileCustomizing) {
    List->SetCaption("&Recent");
    MakeToolbar();
    Tools->ItemLinks().Add(List);
    ShowBars();
    TdxBarItemLink* Link = Tools->ItemLinks().Items(0);
    EXPECT_EQ(Link->Control(), nullptr);
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(List->ActuallyVisible());
    EXPECT_NE(Link->Control(), nullptr);
    EndCustomizing();
    EXPECT_FALSE(List->ActuallyVisible());
    EXPECT_EQ(Link->Control(), nullptr);
}

// Entries changed while a showing stands: taking that showing's entries out takes exactly the
// entries it put in, neither a link of the menu after them nor fewer than it added.
TEST_F(ListItemTest, EntriesChangedWhileShownAreTakenOutAsTheyWereAdded) {
    struct Case {
        std::vector<std::string> Shown;
        std::vector<std::string> Then;
    };
    for (const Case& C :
         {Case{{"a", "b"}, {"a", "b", "c"}}, Case{{"a", "b"}, {"a"}}, Case{{"a", "-", "b"}, {}}}) {
        Target = std::make_unique<TdxBarItemLinks>(Manager, nullptr);
        Button(*Target, "Before");
        Button(*Target, "After");
        SetEntries(C.Shown);
        List->AddEntries(*Target, 1, nullptr, false);
        SetEntries(C.Then);
        List->RemoveEntries(*Target, 1);
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "After"})) << C.Then.size();
        List->MarkSubMenuClosed();
    }
}

// Two showings of one list side by side share its entry buttons: taking the first out takes
// exactly its own entries, none of the second's that follow.
TEST_F(ListItemTest, TakingOutOneOfTwoShowingsSideBySideLeavesTheOther) {
    SetEntries({"a", "b"});
    List->AddEntries(*Target, 1, nullptr, false);
    List->AddEntries(*Target, 3, nullptr, false);
    ASSERT_EQ(Captions(),
              (std::vector<std::string>{"Before", "&1 a", "&2 b", "&1 a", "&2 b", "After"}));
    List->RemoveEntries(*Target, 1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "&1 a", "&2 b", "After"}));
}

// An entry whose item is freed while the menu shows it leaves with its item: taking the
// showing's entries out then takes the others and none of the menu's own links after them.
TEST_F(ListItemTest, AnEntryFreedWhileShownTakesNoLinkOfTheMenuAlong) {
    SetEntries({"a", "b"});
    List->AddEntries(*Target, 1, nullptr, false);
    Form->FreeComponent(*List->EntryButtons(0));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "&2 b", "After"}));
    List->RemoveEntries(*Target, 1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "After"}));

    auto& Container = Form->Own<TdxBarContainerItem>();
    TdxBarButton& One = Button(Container.ItemLinks(), "One");
    Button(Container.ItemLinks(), "Two");
    Container.AddEntries(*Target, 1, nullptr, false);
    Form->FreeComponent(One);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "Two", "After"}));
    Container.RemoveEntries(*Target, 1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "After"}));
}

// A button that is always made in the same one place, as an allocator may hand a freed item's
// memory to the next item made.
struct TSamePlaceButton : TdxBarButton {
    using TdxBarButton::TdxBarButton;
    static void* operator new(std::size_t Size) {
        EXPECT_LE(Size, sizeof(Slot));
        return Slot;
    }
    static void operator delete(void*) {}
    alignas(std::max_align_t) static inline unsigned char Slot[sizeof(TdxBarButton) + 64];
};

// An item made where a shown copy's freed item lay is another item: a link to it that the
// program puts after the showing's copies stays when they are taken out.
TEST_F(ListItemTest, ALinkToAnItemMadeWhereAFreedCopysItemLayStays) {
    auto& Container = Form->Own<TdxBarContainerItem>();
    Button(Container.ItemLinks(), "One");
    auto& Two = Form->Own<TSamePlaceButton>();
    Two.SetCaption("Two");
    Container.ItemLinks().Add(&Two);
    Container.AddEntries(*Target, 1, nullptr, false);
    Form->FreeComponent(Two);
    auto& Later = Form->Own<TSamePlaceButton>();
    ASSERT_EQ(static_cast<void*>(&Later), static_cast<void*>(TSamePlaceButton::Slot));
    Later.SetCaption("Later");
    TdxBarItemLink* Own = Target->Add(&Later);
    Target->Move(Own->Index(), 2);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "One", "Later", "After"}));
    Container.RemoveEntries(*Target, 1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "Later", "After"}));
    Form->FreeComponent(Later);
}

// A menu that closes while a shown copy's item is going, from the manager's handler of one of
// the item's later links or of the going item's own copy, takes every copy of that showing out
// once, and the menu's own links after the showing stay.
TEST_F(ListItemTest, CopiesTakenOutWhileACopysItemIsGoingAllLeave) {
    for (const bool ByOwnCopy : {false, true}) {
        SCOPED_TRACE(ByOwnCopy ? "closed by the copy's own link" : "closed by a later link");
        auto& Container = Form->Own<TdxBarContainerItem>();
        TdxBarButton& One = Button(Container.ItemLinks(), "One");
        Button(Container.ItemLinks(), "Two");
        Container.AddEntries(*Target, 1, nullptr, false);
        TdxBarItemLinks Elsewhere(Manager, nullptr);
        TdxBarItemLink* Closing = ByOwnCopy ? Target->Items(1) : Elsewhere.Add(&One);
        bool Closed = false;
        Manager->OnItemLinkDelete = [&](TdxBarManager*, TdxBarItemLink* Link) {
            if (Link != Closing || Closed) return;
            Closed = true;
            Container.RemoveEntries(*Target, 1);
        };
        Form->FreeComponent(One);
        Manager->OnItemLinkDelete = nullptr;
        ASSERT_TRUE(Closed);
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "After"}));
    }
}

// A link whose item is not there yet (HasVisibleLinks counts such links as shown) adds no
// entry, and closing takes back only the entries that were added.
TEST_F(ListItemTest, AContainerLinkWithoutItemAddsNoEntry) {
    struct Case {
        std::vector<bool> WithItem;
        std::vector<std::string> Shown;
    };
    const std::vector<Case> Cases = {
        {{false}, {"Before", "After"}},
        {{false, true}, {"Before", "E1", "After"}},
        {{true, false, true}, {"Before", "E0", "E2", "After"}},
    };
    for (const Case& C : Cases) {
        auto& Container = Form->Own<TdxBarContainerItem>();
        for (std::size_t I = 0; I < C.WithItem.size(); ++I) {
            if (C.WithItem[I])
                Button(Container.ItemLinks(), "E" + std::to_string(I));
            else
                Container.ItemLinks().Add();
        }
        Container.AddEntries(*Target, 1, nullptr, false);
        EXPECT_EQ(Captions(), C.Shown);
        if (Target->Count() > 2) {
            // The first entry shown begins the group, whichever own link it copies.
            EXPECT_TRUE(Target->Items(1)->OwnBeginGroup());
        }
        Container.RemoveEntries(*Target, 1);
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Before", "After"}));
    }
}

// While the customising popup adds an item, a change of a list's entries makes no visibility
// round: the list stays as the bar shows it until the adding is done.
TEST_F(ListItemTest, ChangingTheEntriesWhileThePopupAddsLeavesTheBarAlone) {
    struct Adding : TdxBarCustomizingServices {
        bool AddingItem() const override { return true; }
    } Popup;
    List->SetCaption("&Recent");
    MakeToolbar();
    Tools->ItemLinks().Add(List);
    ShowBars();
    TdxBarItemLink* Link = Tools->ItemLinks().Items(0);
    ASSERT_EQ(Link->Control(), nullptr);
    TdxBarCustomizingServices* Before = SetdxBarCustomizingServices(&Popup);
    SetEntries({"one.lib"});
    SetdxBarCustomizingServices(Before);
    EXPECT_EQ(Link->Control(), nullptr);
    // Once the popup is done, the next change shows the list.
    SetEntries({"one.lib", "two.lib"});
    EXPECT_NE(Link->Control(), nullptr);
}

// On a toolbar a list item is an entry of its own: it shows, a click opens a menu of its
// numbered entries, and closing the menu takes the entries out again. While the user
// customizes, it opens nothing.
TEST_F(ListItemTest, OnAToolbarAListItemShowsAndOpensItsEntries) {
    SetEntries({"one.lib", "two.lib"});
    List->SetCaption("&Recent");
    MakeToolbar();
    Tools->ItemLinks().Add(List);
    ShowBars();
    auto* Control =
        dynamic_cast<TdxBarContainerItemControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    EXPECT_GT(Tools->ItemLinks().Items(0)->ItemRect.Width(), 0);

    ClickEntry(Tools->ItemLinks(), 0);
    TdxBarSubMenuControl* Menu = Control->GetSubMenuControl();
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(platform::win::IsWindowVisible(Menu->Handle()));
    ASSERT_NE(Menu->ItemLinks(), nullptr);
    std::vector<std::string> Shown;
    for (int I = 0; I < Menu->ItemLinks()->VisibleItemCount(); ++I)
        Shown.push_back(Menu->ItemLinks()->VisibleItems(I)->GetCaption());
    EXPECT_EQ(Shown, (std::vector<std::string>{"&1 one.lib", "&2 two.lib"}));
    int Seen = -2;
    List->OnClick = [&](pc::TObject*) { Seen = List->ItemIndex; };
    ClickEntry(*Menu->ItemLinks(), 1);
    EXPECT_EQ(Seen, 1);
    EXPECT_EQ(Control->GetSubMenuControl(), nullptr);

    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    auto* Customized =
        dynamic_cast<TdxBarContainerItemControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Customized, nullptr);
    EXPECT_EQ(Customized->CreateSubMenuControl(), nullptr);
    EndCustomizing();
}

// On a toolbar, opening the list's own menu runs nothing of the list: neither its OnClick nor
// the manager's OnClickItem hears of it until the user chooses an entry, and then once, with
// the chosen ItemIndex.
TEST_F(ListItemTest, OpeningItsMenuOnAToolbarRunsNothingUntilAnEntryIsChosen) {
    SetEntries({"one.lib", "two.lib"});
    List->SetCaption("&Recent");
    MakeToolbar();
    Tools->ItemLinks().Add(List);
    ShowBars();
    std::vector<int> Runs;
    List->OnClick = [&](pc::TObject*) { Runs.push_back(List->ItemIndex); };
    int ManagerHeard = 0;
    Manager->OnClickItem = [&](TdxBarManager*, TdxBarItem* Item) {
        if (Item == List) ++ManagerHeard;
    };
    ClickEntry(Tools->ItemLinks(), 0);
    auto* Control =
        dynamic_cast<TdxBarContainerItemControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    ASSERT_NE(Control->GetSubMenuControl(), nullptr);
    EXPECT_TRUE(Runs.empty());
    EXPECT_EQ(ManagerHeard, 0);
    ClickEntry(*Control->GetSubMenuControl()->ItemLinks(), 1);
    EXPECT_EQ(Runs, std::vector<int>{1});
    EXPECT_EQ(ManagerHeard, 1);
}

// With ShowCheck the entry the user chose last is the one held down when the menu opens again:
// in the list's own menu on a toolbar, and in a menu that shows the entries in its place.
TEST_F(ListItemTest, TheCheckFollowsTheChosenEntryToTheNextShowing) {
    SetEntries({"one.lib", "-", "two.lib"});
    List->ShowCheck = true;
    List->ItemIndex = 0;
    List->SetCaption("&Recent");
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    File.ItemLinks().Add(List);
    MakeToolbar();
    Tools->ItemLinks().Add(List);
    ShowBars();
    auto* OnBar = dynamic_cast<TdxBarContainerItemControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(OnBar, nullptr);
    struct TWay {
        const char* Name;
        std::function<TdxBarItemLinks*()> Open;
    };
    const std::vector<TWay> Ways{{"toolbar",
                                  [&]() -> TdxBarItemLinks* {
                                      ClickEntry(Tools->ItemLinks(), 0);
                                      TdxBarSubMenuControl* Menu = OnBar->GetSubMenuControl();
                                      return Menu ? Menu->ItemLinks() : nullptr;
                                  }},
                                 {"in place", [&]() -> TdxBarItemLinks* {
                                      ClickEntry(Bar->ItemLinks(), 0);
                                      return MenuOf(File) ? &File.ItemLinks() : nullptr;
                                  }}};
    const auto DownEntries = [](TdxBarItemLinks& Shown) {
        std::vector<bool> Down;
        for (int I = 0; I < Shown.VisibleItemCount(); ++I) {
            auto* Entry = dynamic_cast<TdxBarButton*>(Shown.VisibleItems(I)->Item());
            Down.push_back(Entry != nullptr && Entry->Down());
        }
        return Down;
    };
    for (const TWay& Way : Ways) {
        SCOPED_TRACE(Way.Name);
        List->ItemIndex = 0;
        TdxBarItemLinks* Shown = Way.Open();
        ASSERT_NE(Shown, nullptr);
        EXPECT_EQ(DownEntries(*Shown), (std::vector<bool>{true, false}));
        ClickEntry(*Shown, 1);
        EXPECT_EQ(List->ItemIndex, 2);
        ASSERT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        Shown = Way.Open();
        ASSERT_NE(Shown, nullptr);
        EXPECT_EQ(DownEntries(*Shown), (std::vector<bool>{false, true}));
        CloseMenus();
    }
}

// While the user customizes, a menu shows a list item as one row of its own, its caption in
// parentheses (on a toolbar as it is), and a double click is not the list's then.
TEST_F(ListItemTest, WhileCustomizingAMenuShowsTheListAsOneRowInParentheses) {
    SetEntries({"one.lib", "two.lib"});
    List->SetCaption("&Recent");
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    File.ItemLinks().Add(List);
    MakeToolbar();
    Tools->ItemLinks().Add(List);
    ShowBars();
    auto* OnBar = dynamic_cast<TdxBarContainerItemControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(OnBar, nullptr);
    EXPECT_EQ(OnBar->GetCaption(), "&Recent");
    EXPECT_TRUE(OnBar->WantsDblClick());

    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    Bar->ItemLinks().Items(0)->Control()->ControlActivate(true);
    testsupport::PumpUntilIdle();
    ASSERT_NE(File.ItemLinks().BarControl(), nullptr);
    auto* InMenu = dynamic_cast<TdxBarContainerItemControl*>(File.ItemLinks().Items(1)->Control());
    ASSERT_NE(InMenu, nullptr);
    EXPECT_EQ(InMenu->GetCaption(), "(&Recent)");
    EXPECT_FALSE(InMenu->WantsDblClick());
    auto* Customized =
        dynamic_cast<TdxBarContainerItemControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Customized, nullptr);
    EXPECT_EQ(Customized->GetCaption(), "&Recent");
    EXPECT_FALSE(Customized->WantsDblClick());
    EndCustomizing();
}

// A list item freed while its menu is open on a toolbar takes the menu along; the toolbar's
// other commands go on working.
TEST_F(ListItemTest, AListFreedWithItsMenuOpenTakesTheMenuAlong) {
    SetEntries({"one.lib", "two.lib"});
    List->SetCaption("&Recent");
    MakeToolbar();
    Tools->ItemLinks().Add(List);
    int Runs = 0;
    Button(Tools->ItemLinks(), "&Run").OnClick = [&](pc::TObject*) { ++Runs; };
    ShowBars();
    ClickEntry(Tools->ItemLinks(), 0);
    auto* Control =
        dynamic_cast<TdxBarContainerItemControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    TdxBarSubMenuControl* Menu = Control->GetSubMenuControl();
    ASSERT_NE(Menu, nullptr);
    const pc::HWND MenuWindow = Menu->Handle();
    Form->FreeComponent(*List);
    List = nullptr;
    testsupport::PumpUntilIdle();
    Clock.Advance(1000);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(platform::win::IsWindowVisible(MenuWindow));
    EXPECT_FALSE(pc::IsWindow(MenuWindow));
    if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl()) Active->HideAll();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->ItemLinks().VisibleItemCount(), 1);
    ClickEntry(Tools->ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
}

// A container on a toolbar, holding one button, with its control's open menu and what that
// menu shows.
class ToolbarContainerTest : public ListItemTest {
protected:
    ToolbarContainerTest() {
        Container = &Form->Own<TdxBarContainerItem>();
        Container->SetCaption("&Tools");
        Button(Container->ItemLinks(), "One");
        MakeToolbar();
        Tools->ItemLinks().Add(Container);
        ShowBars();
    }
    TdxBarSubMenuControl* OpenMenu() const {
        auto* Control =
            dynamic_cast<TdxBarContainerItemControl*>(Tools->ItemLinks().Items(0)->Control());
        return Control ? Control->GetSubMenuControl() : nullptr;
    }
    std::vector<std::string> ShownNow() const {
        std::vector<std::string> Shown;
        TdxBarSubMenuControl* Menu = OpenMenu();
        if (Menu == nullptr || Menu->ItemLinks() == nullptr) return Shown;
        for (int I = 0; I < Menu->ItemLinks()->VisibleItemCount(); ++I)
            if (Menu->ItemLinks()->VisibleItems(I)->Control())
                Shown.push_back(Menu->ItemLinks()->VisibleItems(I)->GetCaption());
        return Shown;
    }
    // The window of the menu a click on the container's entry opens (none when none opens).
    pc::HWND OpenMenuWindow() {
        ClickEntry(Tools->ItemLinks(), 0);
        TdxBarSubMenuControl* Menu = OpenMenu();
        return Menu ? Menu->Handle() : pc::NullHWnd;
    }
    // Whether a menu window still shows once what was posted and the timers have run.
    bool ShowsOnceSettled(pc::HWND Window) {
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
        return pc::IsWindow(Window) && platform::win::IsWindowVisible(Window);
    }
    // With the container's menu open, the entry comes to stand for each of Items in turn, what
    // was posted handled between them: the menu that was open shows no more once all settles.
    void TurnTheEntryWhileItsMenuIsOpen(std::initializer_list<TdxBarItem*> Items) {
        const pc::HWND Former = OpenMenuWindow();
        ASSERT_NE(Former, pc::NullHWnd);
        for (auto It = Items.begin(); It != Items.end(); ++It) {
            if (It != Items.begin()) testsupport::PumpUntilIdle();
            Tools->ItemLinks().Items(0)->SetItem(*It);
        }
        EXPECT_FALSE(ShowsOnceSettled(Former));
    }

    TdxBarContainerItem* Container = nullptr;
};

// A click on the container opens its menu of its links; closing takes the copies out and
// leaves the container's own links as they were.
TEST_F(ToolbarContainerTest, AClickOpensTheMenuOfItsLinks) {
    ClickEntry(Tools->ItemLinks(), 0);
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_TRUE(platform::win::IsWindowVisible(OpenMenu()->Handle()));
    EXPECT_EQ(ShownNow(), (std::vector<std::string>{"One"}));
    CloseMenus();
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(Container->ItemLinks().Count(), 1);
}

// Links added to the container while its menu is open show in that menu at once, as in a menu
// that shows the container's entries in place.
TEST_F(ToolbarContainerTest, ItsOpenMenuShowsLinksAddedMeanwhile) {
    ClickEntry(Tools->ItemLinks(), 0);
    ASSERT_EQ(ShownNow(), (std::vector<std::string>{"One"}));
    Button(Container->ItemLinks(), "Two");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ShownNow(), (std::vector<std::string>{"One", "Two"}));
    CloseMenus();
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(Container->ItemLinks().Count(), 2);
}

// A command of the open menu selected as links are added to the container: the menu stays open
// and shows them all.
TEST_F(ToolbarContainerTest, ItsOpenMenuWithACommandSelectedShowsLinksAddedMeanwhile) {
    ClickEntry(Tools->ItemLinks(), 0);
    TdxBarSubMenuControl* Menu = OpenMenu();
    ASSERT_NE(Menu, nullptr);
    Menu->SetSelectedControl(Menu->ItemLinks()->VisibleItems(0)->Control());
    Button(Container->ItemLinks(), "Two");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ShownNow(), (std::vector<std::string>{"One", "Two"}));
    CloseMenus();
    EXPECT_EQ(Container->ItemLinks().Count(), 2);
}

// The container freed while its open menu shows the links added meanwhile: the menu goes with
// it, and the toolbar's other commands go on working.
TEST_F(ToolbarContainerTest, FreedWhileItsMenuShowsLinksAddedMeanwhileTakesTheMenuAlong) {
    int Runs = 0;
    Button(Tools->ItemLinks(), "&Run").OnClick = [&](pc::TObject*) { ++Runs; };
    testsupport::PumpUntilIdle();
    ClickEntry(Tools->ItemLinks(), 0);
    Button(Container->ItemLinks(), "Two");
    testsupport::PumpUntilIdle();
    ASSERT_EQ(ShownNow(), (std::vector<std::string>{"One", "Two"}));
    const pc::HWND MenuWindow = OpenMenu()->Handle();
    Form->FreeComponent(*Container);
    Container = nullptr;
    testsupport::PumpUntilIdle();
    Clock.Advance(1000);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(pc::IsWindow(MenuWindow));
    if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl()) Active->HideAll();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->ItemLinks().VisibleItemCount(), 1);
    ClickEntry(Tools->ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
}

// The container's link hidden while its menu is open: the menu closes, and the container's own
// links stay as they were.
TEST_F(ToolbarContainerTest, ItsLinkHiddenWhileItsMenuIsOpenClosesTheMenu) {
    Button(Tools->ItemLinks(), "&Run");
    testsupport::PumpUntilIdle();
    ClickEntry(Tools->ItemLinks(), 0);
    ASSERT_NE(OpenMenu(), nullptr);
    const pc::HWND MenuWindow = OpenMenu()->Handle();
    Button(Container->ItemLinks(), "Two");
    Tools->ItemLinks().Items(0)->SetVisible(false);
    testsupport::PumpUntilIdle();
    Clock.Advance(1000);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(pc::IsWindow(MenuWindow) && platform::win::IsWindowVisible(MenuWindow));
    EXPECT_EQ(Container->ItemLinks().Count(), 2);
    Tools->ItemLinks().Items(0)->SetVisible(true);
    testsupport::PumpUntilIdle();
    ClickEntry(Tools->ItemLinks(), 0);
    EXPECT_EQ(ShownNow(), (std::vector<std::string>{"One", "Two"}));
    CloseMenus();
    EXPECT_EQ(Container->ItemLinks().Count(), 2);
}

// The mouse resting on a command of the open menu as links are added to the container: the
// menu shows them all, and a click on the new one runs it.
TEST_F(ToolbarContainerTest, ItsRefilledMenuRunsTheCommandClickedUnderTheMouse) {
    int Runs = 0;
    ClickEntry(Tools->ItemLinks(), 0);
    TdxBarSubMenuControl* Menu = OpenMenu();
    ASSERT_NE(Menu, nullptr);
    const pg::TRect One = Menu->ItemLinks()->VisibleItems(0)->ItemRect;
    Input.MoveTo(Menu->ClientToScreen({(One.Left + One.Right) / 2, (One.Top + One.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    Button(Container->ItemLinks(), "Two").OnClick = [&](pc::TObject*) { ++Runs; };
    testsupport::PumpUntilIdle();
    ASSERT_EQ(ShownNow(), (std::vector<std::string>{"One", "Two"}));
    Menu = OpenMenu();
    const pg::TRect Two = Menu->ItemLinks()->VisibleItems(1)->ItemRect;
    const pg::TPoint At =
        Menu->ClientToScreen({(Two.Left + Two.Right) / 2, (Two.Top + Two.Bottom) / 2});
    Input.MoveTo(At);
    testsupport::PumpUntilIdle();
    Input.Click(At);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(Container->ItemLinks().Count(), 2);
}

// The entry comes to stand for another container while its menu is open: the menu of the former
// container's links closes, as none of them is the entry's now, and the entry goes on opening
// the menu of the container it stands for.
TEST_F(ToolbarContainerTest, ItsLinkTurnedToAnotherContainerClosesTheMenuOfTheFormer) {
    auto& Other = Form->Own<TdxBarContainerItem>();
    Other.SetCaption("&Other");
    Button(Other.ItemLinks(), "Three");
    ASSERT_NO_FATAL_FAILURE(TurnTheEntryWhileItsMenuIsOpen({&Other, Container}));
    CloseMenus();
    testsupport::PumpUntilIdle();
    Tools->ItemLinks().Items(0)->SetItem(&Other);
    testsupport::PumpUntilIdle();
    ClickEntry(Tools->ItemLinks(), 0);
    EXPECT_EQ(ShownNow(), (std::vector<std::string>{"Three"}));
    CloseMenus();
    EXPECT_EQ(Container->ItemLinks().Count(), 1);
    EXPECT_EQ(Other.ItemLinks().Count(), 1);
}

// The entry comes to stand for a plain command while its menu is open: the menu of the
// container's links closes, as nothing on the toolbar opens it now.
TEST_F(ToolbarContainerTest, ItsLinkTurnedToACommandClosesItsMenu) {
    auto& Plain = Form->Own<TdxBarButton>();
    Plain.SetCaption("&Plain");
    ASSERT_NO_FATAL_FAILURE(TurnTheEntryWhileItsMenuIsOpen({&Plain}));
    CloseMenus();
    EXPECT_EQ(Container->ItemLinks().Count(), 1);
}

// The entry comes to stand for a plain sub-item while the container's menu is open: the menu of
// the container's links closes, as it is none of the sub-item's, and the entry opens the
// sub-item's own menu afterwards; nothing is left pointing at the entry's control when it goes.
TEST_F(ToolbarContainerTest, ItsLinkTurnedToASubItemClosesTheMenuOfTheContainer) {
    auto& Plain = Form->Own<TdxBarSubItem>();
    Plain.SetCaption("&Plain");
    Button(Plain.ItemLinks(), "Three");
    ASSERT_NO_FATAL_FAILURE(TurnTheEntryWhileItsMenuIsOpen({&Plain}));
    // The entry's control goes while whatever it was handed may still stand.
    Tools->ItemLinks().Items(0)->SetVisible(false);
    testsupport::PumpUntilIdle();
    CloseEveryMenu();
    Tools->ItemLinks().Items(0)->SetVisible(true);
    testsupport::PumpUntilIdle();
    ClickEntry(Tools->ItemLinks(), 0);
    TdxBarSubMenuControl* Menu = MenuOf(Plain);
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(ShownCaptions(*Menu->ItemLinks()), (std::vector<std::string>{"Three"}));
    CloseEveryMenu();
    EXPECT_EQ(Container->ItemLinks().Count(), 1);
}

// The toolbar is laid out again as the container's own menu closes, from the container's
// close-up or from the command the user clicks in the menu: the entry is left with no menu open
// and not active, and the next click on it opens its menu again.
TEST_F(ToolbarContainerTest, TheToolbarLaidOutAsItsMenuClosesLeavesTheEntryOpeningItAgain) {
    auto& One = *dynamic_cast<TdxBarButton*>(Container->ItemLinks().Items(0)->Item());
    int Added = 0;
    const auto AddToToolbar = [&](pc::TObject*) {
        Button(Tools->ItemLinks(), "Added " + std::to_string(++Added));
    };
    struct TWay {
        const char* Name;
        std::function<void()> Close;
    };
    const std::vector<TWay> Ways{
        {"Esc, its close-up adding a command",
         [&] {
             Container->OnCloseUp = AddToToolbar;
             Input.Key(Qt::Key_Escape);
         }},
        {"a click on the form, its close-up adding a command",
         [&] {
             Container->OnCloseUp = AddToToolbar;
             Input.Click(Form->ClientToScreen({400, 200}));
         }},
        {"a click on its command, its close-up adding a command",
         [&] {
             Container->OnCloseUp = AddToToolbar;
             ClickEntry(*OpenMenu()->ItemLinks(), 0);
         }},
        {"a click on its command, which adds a command",
         [&] {
             One.OnClick = AddToToolbar;
             ClickEntry(*OpenMenu()->ItemLinks(), 0);
         }},
    };
    for (const TWay& Way : Ways) {
        SCOPED_TRACE(Way.Name);
        const int Before = Added;
        // Past the double-click time: each click is one of its own.
        Clock.Advance(1000);
        ClickEntry(Tools->ItemLinks(), 0);
        ASSERT_NE(OpenMenu(), nullptr);
        Way.Close();
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
        Container->OnCloseUp = nullptr;
        One.OnClick = nullptr;
        EXPECT_EQ(Added, Before + 1);
        EXPECT_EQ(OpenMenu(), nullptr);
        TdxBarItemControl* Entry = Tools->ItemLinks().Items(0)->Control();
        ASSERT_NE(Entry, nullptr);
        EXPECT_FALSE(Entry->Active() && Entry->GetSubBarControl() == nullptr)
            << "active with no menu open";
        ClickEntry(Tools->ItemLinks(), 0);
        EXPECT_NE(OpenMenu(), nullptr) << "the next click opens the menu again";
        CloseEveryMenu();
    }
    EXPECT_EQ(Container->ItemLinks().Count(), 1);
}

// The form goes while the container's menu is open: the menu goes with the bars, and touches
// nothing of the container, which may have gone before it.
TEST_F(ToolbarContainerTest, TheFormFreedWithItsMenuOpenTakesTheMenuAlong) {
    const pc::HWND MenuWindow = OpenMenuWindow();
    ASSERT_NE(MenuWindow, pc::NullHWnd);
    FRoot.reset();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(pc::IsWindow(MenuWindow));
}

} // namespace
} // namespace toolkit::bars
