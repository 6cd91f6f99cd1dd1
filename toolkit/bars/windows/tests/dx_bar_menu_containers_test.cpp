#include "toolkit/bars/model/dx_bar_list_item.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;

// A popup menu of "Before", a list item with the entries a, "-", b, and "After".
class MenuContainersTest : public MenuFormFixture {
protected:
    MenuContainersTest() {
        MakeMainMenu();
        ShowMainMenu();
        Menu = &Form->Own<TdxBarPopupMenu>();
        Menu->ReturnAtOnce = true;
        Button(Menu->ItemLinks(), "Before");
        List = &Form->Own<TdxBarListItem>();
        List->SetCaption("List");
        for (const char* Entry : {"a", "-", "b"})
            List->Items().Add(Entry);
        List->OnGetData = [this](pc::TObject*) { ++Fills; };
        Menu->ItemLinks().Add(List);
        Button(Menu->ItemLinks(), "After");
    }
    ~MenuContainersTest() override { Close(); }

    void Close() {
        if (TdxBarSubMenuControl* Window = Menu->GetSubMenuControl()) Window->HideAll();
        testsupport::PumpUntilIdle();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> Out;
        const TdxBarItemLinks& Links = Menu->ItemLinks();
        for (int I = 0; I < Links.VisibleItemCount(); ++I)
            Out.push_back(Links.VisibleItems(I)->Item()->Caption());
        return Out;
    }
    std::vector<std::string> All() const {
        std::vector<std::string> Out;
        const TdxBarItemLinks& Links = Menu->ItemLinks();
        for (int I = 0; I < Links.Count(); ++I)
            Out.push_back(Links.Items(I)->Item()->Caption());
        return Out;
    }

    TdxBarPopupMenu* Menu = nullptr;
    TdxBarListItem* List = nullptr;
    int Fills = 0;
};

TEST_F(MenuContainersTest, AnOpenMenuShowsTheEntriesInPlaceOfTheList) {
    Menu->Popup(200, 150);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Before", "&1 a", "&2 b", "After"}));
    EXPECT_EQ(Fills, 1);
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    EXPECT_NE(Menu->ItemLinks().VisibleItems(1)->Control(), nullptr);
}

TEST_F(MenuContainersTest, ClosingTakesTheEntriesOutAndMarksTheListReleased) {
    Menu->Popup(200, 150);
    testsupport::PumpUntilIdle();
    Close();
    EXPECT_EQ(All(), (std::vector<std::string>{"Before", "List", "After"}));
    EXPECT_TRUE(List->Released());
    EXPECT_FALSE(Menu->ItemLinks().Items(1)->HiddenByContainer);

    // The next showing fills the entries again, from the released ones.
    Menu->Popup(200, 150);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Before", "&1 a", "&2 b", "After"}));
    EXPECT_EQ(Fills, 2);
    EXPECT_FALSE(List->Released());
}

TEST_F(MenuContainersTest, ClickingAnEntryRunsTheList) {
    int Clicked = -1;
    List->OnClick = [&](pc::TObject*) { Clicked = List->ItemIndex; };
    Menu->Popup(200, 150);
    testsupport::PumpUntilIdle();
    Input.Click(CentreOf(Menu->ItemLinks(), 2));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Clicked, 2);
    EXPECT_FALSE(Menu->Shown());
    EXPECT_EQ(All(), (std::vector<std::string>{"Before", "List", "After"}));
}

// Personalised menus: a click on an entry of a list or of a container is a use of the
// container's own link, which the menu keeps in its recent order.
TEST_F(MenuContainersTest, ClickingAnEntryCountsAUseOfTheContainersLink) {
    Manager->SetStyle(bmsEnhanced);
    Menu->SetUseRecentItems(true);
    auto& Container = Form->Own<TdxBarContainerItem>();
    Container.SetCaption("Container");
    Button(Container.ItemLinks(), "One");
    Button(Container.ItemLinks(), "Two");
    Menu->ItemLinks().Add(&Container);
    TdxBarItemLink* ListLink = Menu->ItemLinks().Items(1);
    TdxBarItemLink* ContainerLink = Menu->ItemLinks().Items(3);
    const struct {
        const char* What;
        int Row;
        TdxBarItemLink* Link;
    } Cases[] = {{"the list's second entry", 2, ListLink},
                 {"the container's first entry", 4, ContainerLink}};
    for (const auto& Case : Cases) {
        const int Before = Case.Link->UseCount;
        Menu->Popup(200, 150);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Shown(),
                  (std::vector<std::string>{"Before", "&1 a", "&2 b", "After", "One", "Two"}))
            << Case.What;
        EXPECT_EQ(Menu->ItemLinks().VisibleItems(Case.Row)->GetOriginalLink(), Case.Link)
            << Case.What;
        Input.Click(CentreOf(Menu->ItemLinks(), Case.Row));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Case.Link->UseCount, Before + 1) << Case.What;
    }
}

// Personalised menus: a list's entries are used as the list's own link is and stand where it
// stands in the recent order, so that a list seldom used waits with its entries for the menu to
// expand, and one used most shows them in the short menu, where After, used less, waits.
TEST_F(MenuContainersTest, TheEntriesTakeTheUseOfTheListsLink) {
    Manager->SetStyle(bmsEnhanced);
    Menu->SetUseRecentItems(true);
    TdxBarItemLinks& Links = Menu->ItemLinks();
    TdxBarItemLink* Before = Links.Items(0);
    TdxBarItemLink* ListLink = Links.Items(1);
    TdxBarItemLink* After = Links.Items(2);
    const struct {
        const char* What;
        int ListUses;
        std::vector<std::string> Shown;
    } Cases[] = {{"seldom used", 20, {"Before", "After"}},
                 {"used most", 300, {"Before", "&1 a", "&2 b"}}};
    for (const auto& Case : Cases) {
        Before->UseCount = 100;
        After->UseCount = 100;
        ListLink->UseCount = Case.ListUses;
        // The recent order follows the use: the more used, the nearer the top.
        const bool ListFirst = Case.ListUses > 100;
        ListLink->MoveInRecentList(ListFirst ? 0 : 2);
        Before->MoveInRecentList(ListFirst ? 1 : 0);
        After->MoveInRecentList(ListFirst ? 2 : 1);
        Menu->Popup(200, 150);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Shown(), Case.Shown) << Case.What;
        for (int I = 0; I < Links.Count(); ++I)
            if (Links.Items(I)->GetOriginalLink() == ListLink && Links.Items(I) != ListLink) {
                EXPECT_EQ(Links.Items(I)->UseCount, Case.ListUses) << Case.What;
            }
        Close();
    }
}

// The list freed while the menu shows its entries takes them out of the menu, which goes on
// showing the rest; a click on After runs it.
TEST_F(MenuContainersTest, AListFreedWhileItsEntriesShowLeavesTheRestOfTheMenu) {
    int Afters = 0;
    Menu->ItemLinks().Items(2)->Item()->OnClick = [&](pc::TObject*) { ++Afters; };
    Menu->Popup(200, 150);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Shown(), (std::vector<std::string>{"Before", "&1 a", "&2 b", "After"}));
    Form->FreeComponent(*List);
    List = nullptr;
    testsupport::PumpUntilIdle();
    if (Menu->GetSubMenuControl() != nullptr) {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Before", "After"}));
        Input.Click(CentreOf(Menu->ItemLinks(), 1));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Afters, 1);
    }
    EXPECT_EQ(All(), (std::vector<std::string>{"Before", "After"}));
}

// A container's own links changed while an open menu shows them: the menu shows the container's
// contents as they now are, and closing takes every entry back.
TEST_F(MenuContainersTest, AContainerChangedWhileItsEntriesShowShowsItsNewContents) {
    auto& Container = Form->Own<TdxBarContainerItem>();
    Container.SetCaption("Tools");
    Button(Container.ItemLinks(), "One");
    Menu->ItemLinks().Add(&Container);
    Menu->Popup(200, 150);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Shown(), (std::vector<std::string>{"Before", "&1 a", "&2 b", "After", "One"}));
    Button(Container.ItemLinks(), "Two");
    testsupport::PumpUntilIdle();
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Before", "&1 a", "&2 b", "After", "One", "Two"}));
    TdxBarItemLink* Two = Menu->ItemLinks().VisibleItems(5);
    ASSERT_NE(Two, nullptr);
    EXPECT_NE(Two->Control(), nullptr);
    Close();
    EXPECT_EQ(All(), (std::vector<std::string>{"Before", "List", "After", "Tools"}));
}

} // namespace
} // namespace toolkit::bars
