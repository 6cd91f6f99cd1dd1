/*
 * Drives the bar model through gtest. A fixture builds a root component that owns a form, and the
 * form owns a bar manager. Each test creates buttons and sub-items on that form and puts them into
 * link lists, groups or menus. It then checks categories, groups, check-button rules, recent-use
 * order, accelerators, shortcuts and popup-menu links. The fixture sends the application's
 * exceptions into two vectors, so handler failures are seen by sender and message instead of
 * escaping. Parameterised suites reuse the fixture with tables of cases for check buttons, recent
 * counts and accelerator keys.
 */
#include "toolkit/bars/model/dx_bar_backgrounds.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_combo.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_group.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_list_item.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_popup_menu_links.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_button_control.h"
#include "toolkit/bars/windows/dx_bar_edit_control.h"
#include "toolkit/bars/windows/dx_bar_mdi.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_quick_cust_items.h"
#include "toolkit/bars/windows/dx_bar_sub_item_control.h"
#include "toolkit/base/object_links.h"

#include "platform/core/exception.h"
#include "platform/core/loading_bracket.h"
#include "platform/core/message_loop.h"
#include "platform/forms/application.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/std_ctrls.h"

#include <gtest/gtest.h>

#include <cctype>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;

// A toolbar's links as far as a list knows its owner.
class TTestBar : public TdxBarItemLinksOwner {
public:
    // Tests pass this owner to make a list act as a toolbar's; with a null owner the same list
    // acts as a menu's, as the accelerator cases show.
    TdxBarLinksOwnerKind LinksOwnerKind() const override { return TdxBarLinksOwnerKind::Bar; }
    // Returns no component: the owner lives on the test's stack and belongs to no form.
    pc::TComponent* LinksOwnerComponent() override { return nullptr; }
    // Accepts every item, so any refusal a test sees comes from the list or the item, not from
    // this owner.
    bool CanContainItem(const TdxBarItem*) const override { return true; }
};

// Fixture shared by every TEST_F and by the parameterised suites; it owns the component tree and
// records the exceptions the application reports.
class BarItemsTest : public ::testing::Test {
protected:
    // The root owns the form and the form owns the manager, so freeing the root frees everything
    // the helpers create on the form.
    BarItemsTest() : FRoot(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &FRoot->Own<pf::TForm>();
        Manager = &Form->Own<TdxBarManager>();
        // Replaces the application's exception handler, so an exception raised in an item's
        // handler is kept with its sender for the checks on ExceptionSenders and ExceptionTexts.
        pf::Application().OnException = [this](pc::TObject* Sender, const std::exception_ptr& E) {
            ExceptionSenders.push_back(Sender);
            try {
                // Rethrowing is the only way to reach the message inside an exception_ptr; only
                // std::exception descendants are caught here.
                std::rethrow_exception(E);
            } catch (const std::exception& Error) {
                ExceptionTexts.emplace_back(Error.what());
            }
        };
    }
    // Teardown order matters: the handler captures this, so it is cleared before anything else
    // goes.
    ~BarItemsTest() override {
        pf::Application().OnException = nullptr;
        // Freeing the root in the body, before any member is destroyed, tears down the form,
        // manager and items while Unit still exists.
        FRoot.reset();
        // Pumps pending messages after the components are gone, so none is left over for the next
        // test.
        pc::ProcessMessages();
    }

    // Makes a form-owned button; category 0 is the one category ("Default") that a fresh manager
    // has.
    TdxBarButton& Button(const std::string& Caption, int Category = 0) {
        auto& B = Form->Own<TdxBarButton>();
        B.SetCaption(Caption);
        // An index past the manager's categories is ignored and leaves the button in 0, as the
        // out-of-range test shows.
        B.SetCategory(Category);
        return B;
    }
    // Makes a form-owned sub-item; unlike a button, its hint does not take the caption.
    TdxBarSubItem& SubItem(const std::string& Caption) {
        auto& S = Form->Own<TdxBarSubItem>();
        S.SetCaption(Caption);
        return S;
    }

    // Gives access to the library's registered item classes and its internal item count; declared
    // first, it is destroyed last.
    TdxBarUnit Unit;
    // A test that frees the form or the manager itself sets Form or Manager to null, because they
    // then point at freed objects.
    std::unique_ptr<pc::TComponent> FRoot;
    pf::TForm* Form = nullptr;
    TdxBarManager* Manager = nullptr;
    // Filled by the OnException handler in the order the exceptions arrive, paired index by index
    // with ExceptionTexts.
    std::vector<pc::TObject*> ExceptionSenders;
    std::vector<std::string> ExceptionTexts;
};

// Categories

TEST_F(BarItemsTest, DeletingACategoryFreesItsItemsAndRenumbersTheLaterOnes) {
    // Categories start as Default(0); the two Adds make File(1) and Help(2).
    auto& Cats = Manager->Categories();
    Cats.Add("File");
    Cats.Add("Help");
    Button("a", 0);
    Button("b", 1);
    TdxBarButton& C = Button("c", 2);
    // Counted after all three buttons exist, so the expected drop of one is exactly button b.
    const int Components = Form->ComponentCount();
    // Deleting File frees b, which sits in it, and moves c down from 2 to 1, while a stays in 0.
    Cats.Delete(1);
    EXPECT_EQ(Form->ComponentCount(), Components - 1);
    EXPECT_EQ(Manager->GetItemCount(), 2);
    EXPECT_EQ(C.Category(), 1);
    EXPECT_EQ(Cats[1], "Help");
}

// Deleting the only category still leaves one, named Default, and the item it held is freed.
TEST_F(BarItemsTest, DeletingTheLastCategoryLeavesDefault) {
    auto& Cats = Manager->Categories();
    // Renames the starting category instead of adding one, so the list holds exactly one entry.
    Cats.SetStrings(0, "Only");
    Button("a", 0);
    Cats.Delete(0);
    ASSERT_EQ(Cats.Count(), 1);
    EXPECT_EQ(Cats[0], "Default");
    EXPECT_EQ(Manager->GetItemCount(), 0);
}

// Each item follows its category when categories move or swap.
TEST_F(BarItemsTest, MovingCategoryZeroToTwoRenumbersEveryItem) {
    auto& Cats = Manager->Categories();
    Cats.Add("One");
    Cats.Add("Two");
    TdxBarButton& A = Button("a", 0);
    TdxBarButton& B = Button("b", 1);
    TdxBarButton& C = Button("c", 2);
    // Default, One, Two becomes One, Two, Default: b goes 1 to 0, c goes 2 to 1, and a goes 0 to
    // 2.
    Cats.Move(0, 2);
    EXPECT_EQ(B.Category(), 0);
    EXPECT_EQ(C.Category(), 1);
    EXPECT_EQ(A.Category(), 2);
    EXPECT_EQ(Cats[2], "Default");
    // Swapping One and Default brings a back to 0 and sends b to 2; c, in Two, stays at 1.
    Cats.Exchange(0, 2);
    EXPECT_EQ(A.Category(), 0);
    EXPECT_EQ(B.Category(), 2);
}

// Out-of-range category indexes are ignored, and category visibility reaches the items in that
// category.
TEST_F(BarItemsTest, OutOfRangeCategoriesAreIgnoredAndItemsFollowTheCategoryVisibility) {
    TdxBarButton& A = Button("a", 0);
    // Index 5 is past the single category, so the call leaves 0.
    A.SetCategory(5);
    EXPECT_EQ(A.Category(), 0);
    // Setting a category's items visibility sets it on each item in that category.
    Manager->SetCategoryItemsVisible(0, ivNever);
    EXPECT_EQ(A.Visible(), ivNever);
}

// A category inserted before others moves their items along with them; one added at the end
// moves none. The new category has the default settings.
TEST_F(BarItemsTest, InsertingACategoryRaisesTheItemsFromItsPlaceOn) {
    // Categories are Default, File, Help, and a, b, c sit in 0, 1, 2.
    auto& Cats = Manager->Categories();
    Cats.Add("File");
    Cats.Add("Help");
    TdxBarButton& A = Button("a", 0);
    TdxBarButton& B = Button("b", 1);
    TdxBarButton& C = Button("c", 2);
    // Hides File so the check after the insert can see the hidden flag move with File to index 2.
    Manager->SetCategoryVisible(1, false);
    // Default, View, File, Help: b goes 1 to 2 and c goes 2 to 3, while View gets visible and
    // ivAlways.
    Cats.Insert(1, "View");
    EXPECT_EQ(A.Category(), 0);
    EXPECT_EQ(B.Category(), 2);
    EXPECT_EQ(C.Category(), 3);
    ASSERT_EQ(Cats.Count(), 4);
    EXPECT_EQ(Cats[1], "View");
    EXPECT_EQ(Cats[2], "File");
    EXPECT_TRUE(Manager->GetCategoryVisible(1));
    EXPECT_EQ(Manager->GetCategoryItemsVisible(1), ivAlways);
    EXPECT_FALSE(Manager->GetCategoryVisible(2));
    // Inserting at Count appends, so nothing moves and no item is freed.
    Cats.Insert(4, "Last");
    EXPECT_EQ(C.Category(), 3);
    EXPECT_EQ(Cats[4], "Last");
    EXPECT_EQ(Manager->GetItemCount(), 3);
}

// Moving a category down the list (to a lower index) takes its items and its settings along and
// moves the categories between up by one.
TEST_F(BarItemsTest, MovingTheLastCategoryFirstRenumbersEveryItemAndKeepsItsSettings) {
    // Categories are Default, One, Two; hiding Two shows its setting travelling with it.
    auto& Cats = Manager->Categories();
    Cats.Add("One");
    Cats.Add("Two");
    TdxBarButton& A = Button("a", 0);
    TdxBarButton& B = Button("b", 1);
    TdxBarButton& C = Button("c", 2);
    Manager->SetCategoryVisible(2, false);
    // Two, Default, One: c goes 2 to 0, a goes 0 to 1, b goes 1 to 2, and Two's hidden flag goes
    // to 0.
    Cats.Move(2, 0);
    EXPECT_EQ(C.Category(), 0);
    EXPECT_EQ(A.Category(), 1);
    EXPECT_EQ(B.Category(), 2);
    EXPECT_EQ(Cats[0], "Two");
    EXPECT_EQ(Cats[1], "Default");
    EXPECT_EQ(Cats[2], "One");
    EXPECT_FALSE(Manager->GetCategoryVisible(0));
    EXPECT_TRUE(Manager->GetCategoryVisible(2));
    // Swapping Two and Default brings a back to 0, and c with Two's hidden flag to 1.
    Cats.Exchange(0, 1);
    EXPECT_EQ(C.Category(), 1);
    EXPECT_EQ(A.Category(), 0);
    EXPECT_FALSE(Manager->GetCategoryVisible(1));
    EXPECT_TRUE(Manager->GetCategoryVisible(0));
    // Moving to its own index, and moving or deleting at index 3 (one past the last of three),
    // leave every item where it was and free none, as the checks after show.
    Cats.Move(1, 1);
    Cats.Move(1, 3);
    Cats.Delete(3);
    EXPECT_EQ(C.Category(), 1);
    EXPECT_EQ(Manager->GetItemCount(), 3);
}

// Clearing the categories leaves none, and what they had set goes with them.
TEST_F(BarItemsTest, ClearingTheCategoriesLeavesNoneAndForgetsTheirSettings) {
    // Categories Default and File, with one visibility setting on each.
    auto& Cats = Manager->Categories();
    Cats.Add("File");
    Manager->SetCategoryVisible(0, false);
    Manager->SetCategoryItemsVisible(1, ivInCustomizing);
    // Clear empties the list fully, unlike deleting the last category, which leaves Default.
    Cats.Clear();
    EXPECT_EQ(Cats.Count(), 0);
    // The two new categories take indexes 0 and 1 again but come with default settings, not the
    // cleared ones.
    Cats.Add("Again");
    Cats.Add("More");
    EXPECT_TRUE(Manager->GetCategoryVisible(0));
    EXPECT_EQ(Manager->GetCategoryItemsVisible(1), ivAlways);
}

// The items a deleted category frees leave the groups and menus that held them.
TEST_F(BarItemsTest, ItemsFreedWithTheirCategoryLeaveTheirGroupsAndMenus) {
    // Keep sits in Default, Gone in File; both are in the menu and in the group, in opposite
    // orders.
    auto& Cats = Manager->Categories();
    Cats.Add("File");
    TdxBarButton& Keep = Button("keep", 0);
    TdxBarButton& Gone = Button("gone", 1);
    TdxBarSubItem& Menu = SubItem("menu");
    Menu.ItemLinks().Add(&Keep);
    Menu.ItemLinks().Add(&Gone);
    auto& Group = Form->Own<TdxBarGroup>();
    Group.Add(&Gone);
    Group.Add(&Keep);
    // Deleting File frees Gone; the group and the menu each drop it and keep Keep.
    Cats.Delete(1);
    ASSERT_EQ(Group.Count(), 1);
    EXPECT_EQ(Group.Items(0), &Keep);
    ASSERT_EQ(Menu.ItemLinks().Count(), 1);
    EXPECT_EQ(Menu.ItemLinks().Items(0)->Item(), &Keep);
    // Disabling the group afterwards still reaches Keep, so the remaining entry is live in the
    // group.
    Group.SetEnabled(false);
    EXPECT_FALSE(Keep.Enabled());
}

// Groups

TEST_F(BarItemsTest, ARecursiveGroupIsRefused) {
    // Two groups that the manager lists in creation order, Outer at 0 and Inner at 1.
    auto& Outer = Form->Own<TdxBarGroup>();
    auto& Inner = Form->Own<TdxBarGroup>();
    Outer.Add(&Inner);
    try {
        // Adding Outer to Inner would close a cycle through Outer's entry Inner, so it throws and
        // Inner stays empty.
        Inner.Add(&Outer);
        FAIL() << "no exception";
    } catch (const pc::Exception& E) {
        EXPECT_EQ(E.Message(), "You cannot create recursive groups");
    }
    // A group directly holding itself is refused the same way.
    EXPECT_THROW(Outer.Add(&Outer), pc::Exception);
    EXPECT_EQ(Inner.Count(), 0);
    EXPECT_EQ(Manager->GetGroupCount(), 2);
    EXPECT_EQ(Inner.Index(), 1);
    // Writing Index reorders the manager's group list.
    Inner.SetIndex(0);
    EXPECT_EQ(Manager->GetGroup(0), &Inner);
}

// Outer holds A and Inner, and Inner holds B, so settings reach B only through nesting.
TEST_F(BarItemsTest, ADisabledGroupDisablesItsNestedGroupsItems) {
    auto& Outer = Form->Own<TdxBarGroup>();
    auto& Inner = Form->Own<TdxBarGroup>();
    TdxBarButton& A = Button("a");
    TdxBarButton& B = Button("b");
    Outer.Add(&A);
    Outer.Add(&Inner);
    Inner.Add(&B);
    // The form is neither an item nor a group, so Add ignores it and the count stays 2.
    Outer.Add(Form); // neither an item nor a group
    EXPECT_EQ(Outer.Count(), 2);
    // Disabling spreads down through Inner to B, and to Inner itself.
    Outer.SetEnabled(false);
    EXPECT_FALSE(A.Enabled());
    EXPECT_FALSE(B.Enabled());
    EXPECT_FALSE(Inner.Enabled());
    // SetEnabled leaves the manager's update lock off once it returns.
    EXPECT_FALSE(Manager->LockUpdate());
    // Visibility spreads through the nesting the same way.
    Outer.SetVisible(ivNever);
    EXPECT_EQ(B.Visible(), ivNever);
    // Freeing B removes it from Inner, the group that held it directly.
    Form->FreeComponent(B);
    EXPECT_EQ(Inner.Count(), 0);
}

// A group belongs to the manager of the form that owns it: one made on a form without a manager
// is no other form's manager's, and that manager going leaves it to its own form.
TEST_F(BarItemsTest, AGroupOnAFormWithoutAManagerIsNoOtherManagers) {
    // Plain is a second form under the root with no manager of its own.
    auto& Plain = FRoot->Own<pf::TForm>();
    auto& Group = Plain.Own<TdxBarGroup>();
    // The fixture's manager does not pick up a group made on another form.
    EXPECT_EQ(Manager->GetGroupCount(), 0);
    EXPECT_EQ(Group.GetParentComponent(), nullptr);
    // Freeing the other form, with its manager, leaves Plain and its group untouched.
    FRoot->FreeComponent(*Form);
    Form = nullptr;
    Manager = nullptr;
    // The group is still Plain's one component.
    EXPECT_EQ(Plain.ComponentCount(), 1);
}

// The entry list of a group: no nil, no duplicates; removed, found, moved and read by index.
TEST_F(BarItemsTest, AGroupsEntriesAreAListWithoutDuplicates) {
    // Inner is a group used here as an entry, not as a parent.
    auto& Group = Form->Own<TdxBarGroup>();
    auto& Inner = Form->Own<TdxBarGroup>();
    TdxBarButton& A = Button("a");
    TdxBarButton& B = Button("b");
    // A null entry is ignored.
    Group.Add(nullptr);
    Group.Add(&A);
    Group.Add(&Inner);
    // The second Add of A is ignored, so the list is A, Inner, B.
    Group.Add(&A);
    Group.Add(&B);
    ASSERT_EQ(Group.Count(), 3);
    EXPECT_EQ(Group.IndexOf(&Inner), 1);
    // Moving index 2 to 0 gives B, A, Inner.
    Group.Move(2, 0);
    EXPECT_EQ(Group.Items(0), &B);
    EXPECT_EQ(Group.Items(1), &A);
    EXPECT_EQ(Group.Items(2), &Inner);
    // An index past the end reads as null.
    EXPECT_EQ(Group.Items(3), nullptr);
    Group.Remove(&A);
    EXPECT_EQ(Group.Count(), 2);
    // A removed entry is not found: IndexOf gives -1.
    EXPECT_EQ(Group.IndexOf(&A), -1);
    // A group on the manager's form reports the manager as its parent component.
    EXPECT_EQ(Group.GetParentComponent(), Manager);
}

// A group's Index is its place in its manager's list; written, the group moves there and the
// groups between move along.
TEST_F(BarItemsTest, WritingAGroupsIndexMovesItInItsManagersList) {
    // Created in order, so their indexes start 0, 1, 2.
    auto& First = Form->Own<TdxBarGroup>();
    auto& Second = Form->Own<TdxBarGroup>();
    auto& Third = Form->Own<TdxBarGroup>();
    ASSERT_EQ(Third.Index(), 2);
    // Third goes first, and First and Second move up by one.
    Third.SetIndex(0);
    EXPECT_EQ(Manager->GetGroup(0), &Third);
    EXPECT_EQ(First.Index(), 1);
    EXPECT_EQ(Second.Index(), 2);
    // Moving First to the end gives Third, Second, First.
    First.SetIndex(2);
    EXPECT_EQ(Manager->GetGroup(1), &Second);
    EXPECT_EQ(Manager->GetGroup(2), &First);
}

// A nested group freed leaves the groups that held it; a group freed before its entries leaves
// nothing behind for them to reach when they go.
TEST_F(BarItemsTest, FreeingAGroupOrAnEntryLeavesNoTraceInTheOther) {
    // A is held directly by Outer and also through Inner.
    auto& Outer = Form->Own<TdxBarGroup>();
    auto& Inner = Form->Own<TdxBarGroup>();
    TdxBarButton& A = Button("a");
    Outer.Add(&Inner);
    Outer.Add(&A);
    Inner.Add(&A);
    // Freeing Inner drops it from Outer and from the manager's group list, and A stays in Outer.
    Form->FreeComponent(Inner);
    ASSERT_EQ(Outer.Count(), 1);
    EXPECT_EQ(Outer.Items(0), &A);
    EXPECT_EQ(Manager->GetGroupCount(), 1);
    Form->FreeComponent(Outer);
    EXPECT_EQ(Manager->GetGroupCount(), 0);
    // A goes last, after both groups that held it, and leaves the manager's item list empty.
    Form->FreeComponent(A);
    EXPECT_EQ(Manager->GetItemCount(), 0);
}

// The library's own "&Customize..." entry: only where the manager may be customised, disabled
// while the Customize dialog is open and owned by the unit.
TEST_F(BarItemsTest, TheCustomizeEntryIsOnlyWhereCustomizingIsAllowedAndOffWhileTheDialogIsOpen) {
    // A list with no owner; Clear at the end removes its entries while the manager still exists.
    TdxBarItemLinks Links(Manager, nullptr);
    // The unit's internal item count shows whether a Customize entry item was created.
    const int Internal = Unit.InternalItemCount();
    Manager->CanCustomize = false;
    // With customizing off, no link and no internal item are made.
    EXPECT_EQ(AddCustomizeCommandLink(*Manager, Links, true), nullptr);
    EXPECT_EQ(Links.Count(), 0);
    EXPECT_EQ(Unit.InternalItemCount(), Internal);
    Manager->CanCustomize = true;
    // The third argument sets the new link's own begin-group flag, as the checks on both links
    // show.
    TdxBarItem* Entry = AddCustomizeCommandLink(*Manager, Links, true);
    ASSERT_NE(Entry, nullptr);
    ASSERT_EQ(Links.Count(), 1);
    EXPECT_EQ(Links.Items(0)->Item(), Entry);
    EXPECT_TRUE(Links.Items(0)->OwnBeginGroup());
    EXPECT_EQ(Entry->Caption(), "&Customize...");
    EXPECT_TRUE(Entry->Enabled());
    // The entry item has no owner component; it is counted among the unit's internal items
    // instead.
    EXPECT_EQ(Entry->Owner(), nullptr);
    EXPECT_EQ(Unit.InternalItemCount(), Internal + 1);
    // The form gets a real window so that its handle can be put into CustomizingFormHandle.
    Form->HandleNeeded();
    // A live window's handle in CustomizingFormHandle makes the next entry come out disabled.
    Manager->CustomizingFormHandle = Form->Handle();
    TdxBarItem* WhileOpen = AddCustomizeCommandLink(*Manager, Links, false);
    // Reset to an empty handle right away, so no later check sees the dialog as open.
    Manager->CustomizingFormHandle = pc::HWND{};
    ASSERT_NE(WhileOpen, nullptr);
    EXPECT_FALSE(WhileOpen->Enabled());
    EXPECT_FALSE(Links.Items(1)->OwnBeginGroup());
    Links.Clear();
}

// The "&Customize..." entry carries the tag 1000, which tells a program's OnClickItem handler
// that the click starts customizing.
TEST_F(BarItemsTest, TheCustomizeEntryIsTaggedOneThousand) {
    TdxBarItemLinks Links(Manager, nullptr);
    // Made without a separator; the tag is checked on this entry alone.
    TdxBarItem* Entry = AddCustomizeCommandLink(*Manager, Links, false);
    ASSERT_NE(Entry, nullptr);
    EXPECT_EQ(Entry->Tag, 1000);
    Links.Clear();
}

// Items

TEST_F(BarItemsTest, TheCaptionIsMirroredIntoAHintThatFollowsIt) {
    // The hint's first part before the bar is "Open", the caption without its ampersand and
    // ellipsis.
    TdxBarButton& Open = Button("&Open...");
    Open.Hint = "Open|Opens a library file";
    // The short part matches the old caption, cleaned that way, so it becomes "Load"; the long
    // part after the bar is kept.
    Open.SetCaption("&Load...");
    EXPECT_EQ(Open.Hint, "Load|Opens a library file");
    Open.Hint = "Something|Long";
    // Now the short part does not match the old caption, so the hint is left alone.
    Open.SetCaption("&Open...");
    EXPECT_EQ(Open.Hint, "Something|Long");
    TdxBarButton& Empty = Button("x");
    // A new button's hint starts as its caption.
    EXPECT_EQ(Empty.Hint, "x");
    TdxBarSubItem& File = SubItem("&File");
    // A sub-item does not copy its caption into its hint.
    EXPECT_EQ(File.Hint, "");
}

// OnDestroy hears of the item while it still counts as alive for those who hold a link to it
// (a handler may still look at it through such a link); the link is cleared after.
TEST_F(BarItemsTest, OnDestroyRunsWhileLinksToTheItemStillHoldIt) {
    TdxBarButton& Doomed = Button("Doomed");
    // An object link whose Ref is cleared when Doomed is destroyed; the test added it and removes
    // it at the end.
    std::unique_ptr<toolkit::base::TcxObjectLink> Link = toolkit::base::cxAddObjectLink(&Doomed);
    bool HeldDuringOnDestroy = false;
    // Records whether the link still pointed at the item while OnDestroy ran.
    Doomed.OnDestroy = [&](pc::TObject*) { HeldDuringOnDestroy = Link->Ref != nullptr; };
    Form->FreeComponent(Doomed);
    EXPECT_TRUE(HeldDuringOnDestroy);
    EXPECT_EQ(Link->Ref, nullptr);
    toolkit::base::cxRemoveObjectLink(Link);
}

TEST_F(BarItemsTest, AVisibleSetWhileLoadingWaitsForTheManager) {
    // Frees the fixture's manager so that a new one can be created inside the loading bracket.
    Form->FreeComponent(*Manager);
    TdxBarButton* B = nullptr;
    {
        // While the bracket lives, new components are loading; its end is when the deferred
        // visibility is applied.
        pc::TLoadingBracket Loading;
        Manager = &Form->Own<TdxBarManager>();
        B = &Form->Own<TdxBarButton>();
        B->SetVisible(ivNever);
        // During loading the item still reports ivAlways.
        EXPECT_EQ(B->Visible(), ivAlways);
    }
    EXPECT_EQ(B->Visible(), ivNever);
}

// A click calls the manager's OnClickItem first and then the item's OnClick, with the item as
// sender.
TEST_F(BarItemsTest, ClickFiresTheManagersOnClickItemThenOnClick) {
    TdxBarButton& B = Button("&Open");
    std::vector<std::string> Calls;
    Manager->OnClickItem = [&](TdxBarManager*, TdxBarItem* Item) {
        EXPECT_EQ(Item, &B);
        Calls.push_back("manager");
    };
    B.OnClick = [&](pc::TObject* Sender) {
        EXPECT_EQ(Sender, &B);
        Calls.push_back("item");
    };
    B.Click();
    EXPECT_EQ(Calls, (std::vector<std::string>{"manager", "item"}));
    Calls.clear();
    // Disabled, the item runs neither handler for Click nor for DirectClick.
    B.SetEnabled(false);
    B.Click();
    B.DirectClick();
    EXPECT_TRUE(Calls.empty());
}

TEST_F(BarItemsTest, AnExceptionInOnClickGoesToTheApplicationAndThePathReturns) {
    TdxBarButton& B = Button("x");
    B.OnClick = [](pc::TObject*) { throw std::runtime_error("handler failed"); };
    // Click does not throw; the fixture's handler records the message and the sender.
    EXPECT_NO_THROW(B.Click());
    ASSERT_EQ(ExceptionTexts.size(), 1u);
    EXPECT_EQ(ExceptionTexts[0], "handler failed");
    EXPECT_EQ(ExceptionSenders[0], &B);
}

TEST_F(BarItemsTest, AnExceptionInASubItemsOpeningReachesTheApplicationAndClearsThePending) {
    TdxBarSubItem& Sub = SubItem("&File");
    int Opened = 0;
    // OnPopup runs while the activation is still pending; a second Activate from inside it is
    // ignored.
    Sub.OnPopup = [&](pc::TObject*) {
        EXPECT_TRUE(Sub.ActivationPending());
        Sub.Activate([&] { ++Opened; }); // nested: ignored
        throw std::runtime_error("popup failed");
    };
    // The throw from OnPopup is caught inside Activate: the open callback never runs and the
    // pending flag is reset, so a later Activate is not blocked.
    EXPECT_NO_THROW(Sub.Activate([&] { ++Opened; }));
    EXPECT_EQ(Opened, 0);
    EXPECT_FALSE(Sub.ActivationPending());
    ASSERT_EQ(ExceptionTexts.size(), 1u);
    EXPECT_EQ(ExceptionTexts[0], "popup failed");
    Sub.OnPopup = nullptr;
    Sub.OnClick = [](pc::TObject*) { throw std::runtime_error("click failed"); };
    // A throw from OnClick also stops the opening; Opened stays 0 here, as the count of 1 further
    // down shows.
    Sub.Activate([&] { ++Opened; });
    EXPECT_EQ(ExceptionTexts.size(), 2u);
    Sub.OnClick = nullptr;
    // With no failing handler the callback runs, once.
    Sub.Activate([&] { ++Opened; });
    EXPECT_EQ(Opened, 1);
    // A sub-item opens its menu; it runs no command.
    bool Clicked = false;
    Manager->OnClickItem = [&](TdxBarManager*, TdxBarItem*) { Clicked = true; };
    // Click on a sub-item does not call OnClickItem.
    Sub.Click();
    EXPECT_FALSE(Clicked);
}

// Opening a sub-item's menu tells the sub-item it pops up, then reports the click to the manager
// and the sub-item, then opens; a disabled sub-item (opened while designing) reports no click.
TEST_F(BarItemsTest, OpeningASubItemFiresPopupThenTheClick) {
    TdxBarSubItem& Sub = SubItem("&File");
    std::vector<std::string> Events;
    Sub.OnPopup = [&](pc::TObject*) { Events.push_back("popup"); };
    Sub.OnClick = [&](pc::TObject*) { Events.push_back("click"); };
    // Records "other" if the manager is told of any item but the sub-item.
    Manager->OnClickItem = [&](TdxBarManager*, TdxBarItem* Item) {
        Events.push_back(Item == &Sub ? "manager" : "other");
    };
    struct Case {
        bool Enabled;
        std::vector<std::string> Events;
    };
    // Enabled: popup, both click notices, then open. Disabled: popup and open only.
    for (const Case& C :
         {Case{true, {"popup", "manager", "click", "open"}}, Case{false, {"popup", "open"}}}) {
        SCOPED_TRACE(C.Enabled);
        Events.clear();
        Sub.SetEnabled(C.Enabled);
        // Each open callback call pushes one "open".
        Sub.Activate([&] { Events.push_back("open"); });
        EXPECT_EQ(Events, C.Events);
    }
}

// The list's owner is a toolbar, so the item is freed while it is shown on a bar.
TEST_F(BarItemsTest, AnItemFreedByItsFormLeavesItsManagerAndItsLinks) {
    TTestBar Bar;
    TdxBarItemLinks Links(Manager, &Bar);
    TdxBarButton& B = Button("x");
    Links.Add(&B);
    // Freeing the item takes it off the manager's item list and removes its link.
    Form->FreeComponent(B);
    EXPECT_EQ(Manager->GetItemCount(), 0);
    EXPECT_EQ(Links.Count(), 0);
}

// Sub holds B through a link, so B is reachable both from the manager and from Sub's menu.
TEST_F(BarItemsTest, AnItemFreedWithItsManagerLeavesTheFormOnce) {
    TdxBarSubItem& Sub = SubItem("&File");
    TdxBarButton& B = Button("x");
    Sub.ItemLinks().Add(&B);
    const int Components = Form->ComponentCount();
    // Freeing the manager takes its items with it; the form loses three components (manager,
    // sub-item, button), each counted once.
    Form->FreeComponent(*Manager);
    EXPECT_EQ(Form->ComponentCount(), Components - 3);
}

// Items made before a manager exists and joined to it later are freed with the form just like ones
// made after it.
TEST_F(BarItemsTest, AFormFreesItemsMadeBeforeAndAfterItsManager) {
    // Freed first, so Early is created while the form has no manager.
    Form->FreeComponent(*Manager);
    auto& Early = Form->Own<TdxBarSubItem>();
    EXPECT_EQ(Early.BarManager(), nullptr);
    Manager = &Form->Own<TdxBarManager>();
    // Early is joined to the manager only after both exist.
    Early.SetBarManager(Manager);
    auto& Late = Button("late");
    Early.ItemLinks().Add(&Late);
    // Freeing the whole form frees the manager and both items; the test passes if that completes.
    FRoot->FreeComponent(*Form);
    Form = nullptr;
    SUCCEED();
}

// Check buttons

struct TCheckCase {
    // Used as the gtest name of the case.
    const char* Name;
    TdxBarButtonStyle Style;
    // Given to all three buttons; StoredGroup is what button 2 reports back, 0 for a plain button
    // even when 5 is given.
    int GroupIndex;
    // Set on the first button only; it spreads to the other buttons of the same nonzero group.
    bool AllowAllUp;
    // Clicks on buttons 0..2, then the expected down state of each.
    std::vector<int> Clicks;
    // Expected Down of buttons 0, 1, 2 after all the clicks.
    std::vector<bool> Down;
    int StoredGroup;
};

// Parameterised form of the fixture, one instance per TCheckCase.
class CheckButtonTest : public BarItemsTest, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(CheckButtonTest, ClicksFollowTheGroupRules) {
    const TCheckCase& Case = GetParam();
    std::vector<TdxBarButton*> Buttons;
    // Three buttons with the same style and group, named b0 to b2.
    for (int I = 0; I < 3; ++I) {
        TdxBarButton& B = Button("b" + std::to_string(I));
        B.SetButtonStyle(Case.Style);
        B.SetGroupIndex(Case.GroupIndex);
        Buttons.push_back(&B);
    }
    Buttons[0]->SetAllowAllUp(Case.AllowAllUp);
    // The AllowAllUp set on button 0 reaches all three only when they share a nonzero stored
    // group.
    for (TdxBarButton* B : Buttons)
        EXPECT_EQ(B->AllowAllUp(), Case.AllowAllUp && Case.StoredGroup != 0);
    EXPECT_EQ(Buttons[2]->GroupIndex(), Case.StoredGroup);
    int Commands = 0;
    // Every button counts into the same counter, so the total is the number of clicks.
    for (TdxBarButton* B : Buttons)
        B->OnClick = [&](pc::TObject*) { ++Commands; };
    for (int Index : Case.Clicks)
        Buttons[static_cast<std::size_t>(Index)]->Click();
    // Each click runs OnClick once, whether or not the down state changed.
    EXPECT_EQ(Commands, static_cast<int>(Case.Clicks.size()));
    for (std::size_t I = 0; I < 3; ++I)
        EXPECT_EQ(Buttons[I]->Down(), Case.Down[I]) << I;
}

// PlainButtons: a bsDefault button never goes down. Ungrouped: clicks on 0, 1, 1 leave only 0
// down. AGroupKeepsOneDown: clicking 1 after 0 moves the down state to 1.
// TheLastDownButtonStaysDown: a second click on 1 leaves it down. AllowAllUpReleasesTheLast: the
// same clicks release 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckButtonTest,
    ::testing::Values(
        TCheckCase{
            "PlainButtonsNeverGoDown", bsDefault, 5, false, {0, 1}, {false, false, false}, 0},
        TCheckCase{
            "UngroupedCheckButtonsToggle", bsChecked, 0, false, {0, 1, 1}, {true, false, false}, 0},
        TCheckCase{"AGroupKeepsOneDown", bsChecked, 1, false, {0, 1}, {false, true, false}, 1},
        TCheckCase{
            "TheLastDownButtonStaysDown", bsChecked, 1, false, {1, 1}, {false, true, false}, 1},
        TCheckCase{
            "AllowAllUpReleasesTheLast", bsChecked, 1, true, {1, 1}, {false, false, false}, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(BarItemsTest, ChangingTheStyleOrGroupReleasesAButton) {
    TdxBarButton& B = Button("b");
    B.SetDown(true);
    // A bsDefault button cannot be set down.
    EXPECT_FALSE(B.Down());
    B.SetButtonStyle(bsChecked);
    B.SetDown(true);
    // Switching away from bsChecked releases the button.
    B.SetButtonStyle(bsDropDown);
    EXPECT_FALSE(B.Down());
    B.SetButtonStyle(bsChecked);
    B.SetDown(true);
    // Moving to group 3 without AllowAllUp keeps it down, as the only down button there.
    B.SetGroupIndex(3);
    EXPECT_TRUE(B.Down()) << "the group's only down button is not released";
    EXPECT_EQ(B.GroupIndex(), 3);
    B.SetAllowAllUp(true);
    // With AllowAllUp set, changing the group releases the button.
    B.SetGroupIndex(4);
    EXPECT_FALSE(B.Down());
}

// A disabled check button keeps its state when clicked.
TEST_F(BarItemsTest, ADisabledCheckButtonIsNotToggledByAClick) {
    TdxBarButton& B = Button("b");
    B.SetButtonStyle(bsChecked);
    B.SetEnabled(false);
    // Disabled, the click leaves it up.
    B.Click();
    EXPECT_FALSE(B.Down());
    B.SetEnabled(true);
    // Enabled, the click toggles it down.
    B.Click();
    EXPECT_TRUE(B.Down());
    B.SetEnabled(false);
    // Disabled again, the click leaves it down.
    B.Click();
    EXPECT_TRUE(B.Down());
}

// AllowAllUp reaches the buttons of the button's own group only, and nothing else when the
// button is in no group.
TEST_F(BarItemsTest, AllowAllUpReachesOnlyTheButtonsOfItsOwnGroup) {
    std::vector<TdxBarButton*> Buttons;
    // Two buttons in group 0, two in group 1 and one in group 2.
    for (const int Group : {0, 0, 1, 1, 2}) {
        TdxBarButton& B = Button("g" + std::to_string(Group));
        B.SetButtonStyle(bsChecked);
        B.SetGroupIndex(Group);
        Buttons.push_back(&B);
    }
    // Button 0 keeps its own flag but, being in group 0, gives it to no one, not even button 1 in
    // group 0.
    Buttons[0]->SetAllowAllUp(true);
    EXPECT_TRUE(Buttons[0]->AllowAllUp());
    for (std::size_t I = 1; I < Buttons.size(); ++I)
        EXPECT_FALSE(Buttons[I]->AllowAllUp()) << I;
    // Button 2 is in group 1, so only button 3 shares its flag.
    Buttons[2]->SetAllowAllUp(true);
    EXPECT_TRUE(Buttons[3]->AllowAllUp());
    EXPECT_FALSE(Buttons[1]->AllowAllUp());
    EXPECT_FALSE(Buttons[4]->AllowAllUp());
    // The group released all up now: its last down button is let go by a click.
    Buttons[3]->Click();
    ASSERT_TRUE(Buttons[3]->Down());
    Buttons[3]->Click();
    EXPECT_FALSE(Buttons[3]->Down());
}

// A button set down takes the down state from the other button of its group, wherever the two
// are shown; a button of another group keeps its state.
TEST_F(BarItemsTest, ADownButtonReleasesTheOtherOfItsGroupOnAToolbarAndInAMenu) {
    // The group spans two places: A is on the toolbar list, B and Other in View's menu.
    TdxBarSubItem& View = SubItem("&View");
    TTestBar Bar;
    TdxBarItemLinks Toolbar(Manager, &Bar);
    TdxBarButton& A = Button("a");
    TdxBarButton& B = Button("b");
    TdxBarButton& Other = Button("other");
    for (TdxBarButton* Each : {&A, &B, &Other})
        Each->SetButtonStyle(bsChecked);
    A.SetGroupIndex(7);
    B.SetGroupIndex(7);
    Other.SetGroupIndex(8);
    Toolbar.Add(&A);
    View.ItemLinks().Add(&B);
    View.ItemLinks().Add(&Other);
    // A goes down first, then Other in group 8.
    A.SetDown(true);
    Other.SetDown(true);
    // B going down releases A, in the same group 7, but not Other.
    B.SetDown(true);
    EXPECT_FALSE(A.Down());
    EXPECT_TRUE(B.Down());
    EXPECT_TRUE(Other.Down());
    // The release is refused because B is the group's only down button.
    B.SetDown(false);
    EXPECT_TRUE(B.Down()) << "the last down button of a group stays down";
}

// Links

TEST_F(BarItemsTest, TheFirstShownLinkNeverShowsASeparatorAndAHiddenOneHandsItOn) {
    // Three links on a toolbar list, in order a, b, c.
    TTestBar Bar;
    TdxBarItemLinks Links(Manager, &Bar);
    TdxBarItemLink* A = Links.Add(&Button("a"));
    TdxBarItemLink* B = Links.Add(&Button("b"));
    TdxBarItemLink* C = Links.Add(&Button("c"));
    // A's flag is stored, but as the first shown link it reports none.
    A->SetBeginGroup(true);
    B->SetBeginGroup(true);
    EXPECT_FALSE(A->BeginGroup());
    EXPECT_TRUE(B->BeginGroup());
    EXPECT_FALSE(C->BeginGroup());
    // Hiding B hands its separator to the next shown link, C.
    B->SetVisible(false);
    EXPECT_EQ(Links.VisibleItemCount(), 2);
    EXPECT_TRUE(B->BeginGroup()) << "a hidden link answers its own flag";
    EXPECT_TRUE(C->BeginGroup());
    // Hiding A makes C the first shown link, so it drops the separator.
    A->SetVisible(false);
    EXPECT_FALSE(C->BeginGroup()) << "now the first shown link";
}

struct TRecentCase {
    const char* Name;
    // Use counts in recent order (most recent first).
    std::vector<int> Counts;
    // Expected GetRecentItemCount; -1 means every link shows, as the case names say.
    int Expected;
};

class RecentCountTest : public BarItemsTest, public ::testing::WithParamInterface<TRecentCase> {};

// Each case sets use counts in recent order and compares the count of links kept above the
// collapse.
TEST_P(RecentCountTest, TheThresholdAt95PercentSetsHowManyLinksShow) {
    const TRecentCase& Case = GetParam();
    TdxBarSubItem& Menu = SubItem("&File");
    std::vector<TdxBarItemLink*> Links;
    for (std::size_t I = 0; I < Case.Counts.size(); ++I)
        Links.push_back(Menu.ItemLinks().Add(&Button("b" + std::to_string(I))));
    for (std::size_t I = 0; I < Links.size(); ++I) {
        // UseCount is written directly, before the link is placed in the recent order.
        Links[I]->UseCount = Case.Counts[I];
        Links[I]->MoveInRecentList(static_cast<int>(I));
    }
    // Every case runs at the manager's default of 95 percent.
    EXPECT_EQ(Manager->MostRecentItemsPercents(), 95);
    EXPECT_EQ(Menu.ItemLinks().GetRecentItemCount(), Case.Expected);
    // Setting the computed count back; only a positive count is then checked against the shown
    // links.
    Menu.ItemLinks().SetRecentItemCount(Case.Expected);
    if (Case.Expected > 0) {
        EXPECT_EQ(Menu.ItemLinks().VisibleItemCount(), Case.Expected);
    }
}

// {40,21,20} keeps two, {40,20,20} keeps one, and both {21,20,40} and {20,20,20} show all.
INSTANTIATE_TEST_SUITE_P(
    Table, RecentCountTest,
    ::testing::Values(TRecentCase{"TheRarelyUsedLastIsCollapsed", {40, 21, 20}, 2},
                      TRecentCase{"AFrequentLinkLastShowsAll", {21, 20, 40}, -1},
                      TRecentCase{"OnlyTheTopLinkAboveTheThreshold", {40, 20, 20}, 1},
                      TRecentCase{"EqualCountsShowAll", {20, 20, 20}, -1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(BarItemsTest, ALinkFreshlyMadeCountsTheManagersStepAndGoesOnTop) {
    TdxBarSubItem& Menu = SubItem("&File");
    // New links start with the manager's step of 20 uses, and the newest goes first in the recent
    // order.
    TdxBarItemLink* A = Menu.ItemLinks().Add(&Button("a"));
    TdxBarItemLink* B = Menu.ItemLinks().Add(&Button("b"));
    EXPECT_EQ(A->UseCount, 20);
    EXPECT_EQ(B->GetRecentIndex(), 0);
    // Clearing the most-recently-used flag zeroes the uses and moves B behind A.
    B->SetMostRecentlyUsed(false);
    EXPECT_EQ(B->UseCount, 0);
    EXPECT_EQ(B->GetRecentIndex(), 1);
}

// Before it has an item, and in a list whose owner takes no part in the recent order, a new
// link already counts the manager's step of uses.
TEST_F(BarItemsTest, ANewLinkStartsWithTheManagersStepOfUses) {
    // The step depends only on the manager's percentage: 20 at the default 95, 5 at 80, and 0 at
    // 100, as a later test shows.
    TdxBarItemLinks Links(Manager, nullptr);
    // A link made with no item gets the step too.
    EXPECT_EQ(Links.Add()->UseCount, 20);
    EXPECT_EQ(Links.Add(&Button("a"))->UseCount, 20);
    Manager->SetMostRecentItemsPercents(80);
    EXPECT_EQ(Links.Add()->UseCount, 5);
}

struct TAccelCase {
    const char* Caption;
    // The key code, an upper-case letter or a digit.
    std::uint16_t Key;
    // Modifiers held with the key, besides the Alt that FindAccel is given on top.
    pf::TShiftState Shift;
    bool Matches;
};

class AccelTest : public BarItemsTest, public ::testing::WithParamInterface<TAccelCase> {};

// The parameterised suite checks both the single link's IsAccel and the list search.
TEST_P(AccelTest, KeysMatchTheCharacterAfterTheLastSingleAmpersand) {
    const TAccelCase& Case = GetParam();
    TdxBarItemLinks Links(Manager, nullptr);
    TdxBarItemLink* Link = Links.Add(&Button(Case.Caption));
    EXPECT_EQ(Link->IsAccel(Case.Key, Case.Shift), Case.Matches) << Case.Caption;
    // FindAccel still matches with Alt added to the shift state.
    EXPECT_EQ(Links.FindAccel(Case.Key, Case.Shift | pf::ssAlt, nullptr),
              Case.Matches ? Link : nullptr);
}

// The letter after a single ampersand is the key, in either case ("&file" matches F). "&&" is a
// literal ampersand: "Tom && Jerry" and "&&Tom" have none, while "Tom && &Jerry" has J. Shift
// defeats a letter or a digit, but "&%" needs Shift with '5'.
INSTANTIATE_TEST_SUITE_P(
    Table, AccelTest,
    ::testing::Values(TAccelCase{"&File", 'F', 0, true}, TAccelCase{"&file", 'F', 0, true},
                      TAccelCase{"&File", 'F', pf::ssShift, false},
                      TAccelCase{"Save A&ll", 'L', 0, true}, TAccelCase{"Save A&ll", 'A', 0, false},
                      TAccelCase{"Tom && Jerry", 'J', 0, false},
                      TAccelCase{"Tom && &Jerry", 'J', 0, true}, TAccelCase{"&&Tom", 'T', 0, false},
                      TAccelCase{"Item &2", '2', 0, true},
                      TAccelCase{"Item &2", '2', pf::ssShift, false},
                      TAccelCase{"Percent &%", '5', pf::ssShift, true}),
    [](const ::testing::TestParamInfo<TAccelCase>& Info) {
        // "Tom && &Jerry" and J -> Tom_Amp_Amp_Amp_Jerry_J
        std::string Name;
        // Letters and digits stay, each ampersand becomes _Amp_, a percent sign becomes Percent
        // and anything else an underscore, since gtest names take only alphanumerics and
        // underscores.
        for (const char* C = Info.param.Caption; *C; ++C)
            Name += std::isalnum(static_cast<unsigned char>(*C)) ? std::string(1, *C)
                    : *C == '&'                                  ? std::string("_Amp_")
                    : *C == '%'                                  ? std::string("Percent")
                                                                 : std::string("_");
        // Adds _Shift, or a plain underscore, then the key character.
        Name += (Info.param.Shift & pf::ssShift) ? "_Shift" : "_";
        Name += static_cast<char>(Info.param.Key);
        // Drops leading underscores and collapses runs: "&File" with F builds _Amp_File_F and
        // returns Amp_File_F.
        std::string Clean;
        for (char C : Name)
            if (C != '_' || (!Clean.empty() && Clean.back() != '_')) Clean += C;
        return Clean;
    });

// All three captions share the letter A.
TEST_F(BarItemsTest, FindAccelSkipsDisabledItemsAndWrapsAfterTheStart) {
    TdxBarItemLinks Links(Manager, nullptr);
    TdxBarItemLink* A = Links.Add(&Button("&Alpha"));
    TdxBarItemLink* B = Links.Add(&Button("&Apple"));
    TdxBarItemLink* C = Links.Add(&Button("&Avocado"));
    // The search starts after the given link: after A comes B.
    EXPECT_EQ(Links.FindAccel('A', 0, A), B);
    // From C it wraps to the start and finds A.
    EXPECT_EQ(Links.FindAccel('A', 0, C), A);
    B->Item()->SetEnabled(false);
    // A disabled item is skipped, so from A the search lands on C.
    EXPECT_EQ(Links.FindAccel('A', 0, A), C);
}

// A button's letter reaches it where its caption shows: always in a menu, on a toolbar only
// when the link's paint style shows the caption; never while the button is disabled.
TEST_F(BarItemsTest, ALettersButtonIsReachedWhereItsCaptionShows) {
    struct Case {
        const char* Name;
        bool OnBar;
        TdxBarPaintStyle Style;
        bool Enabled;
        bool Reached;
    };
    // The menu cases reach the button even with a glyph-only style; on a toolbar only psCaption
    // and psCaptionGlyph do.
    const std::vector<Case> Cases = {
        {"menu, glyph only", false, psStandard, true, true},
        {"menu, disabled", false, psCaption, false, false},
        {"toolbar, glyph only", true, psStandard, true, false},
        {"toolbar, caption", true, psCaption, true, true},
        {"toolbar, caption and glyph", true, psCaptionGlyph, true, true},
        {"toolbar, caption in menu", true, psCaptionInMenu, true, false},
        {"toolbar, disabled", true, psCaption, false, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TTestBar Bar;
        // A null owner makes a menu's list; the TTestBar owner makes a toolbar's.
        TdxBarItemLinks Links(Manager, C.OnBar ? &Bar : nullptr);
        TdxBarButton& B = Button("&Open");
        B.SetPaintStyle(C.Style);
        B.SetEnabled(C.Enabled);
        TdxBarItemLink* Link = Links.Add(&B);
        // HasAccessibleCaption and FindAccel agree in every case.
        EXPECT_EQ(B.HasAccessibleCaption(Link), C.Reached);
        EXPECT_EQ(Links.FindAccel('O', 0, nullptr), C.Reached ? Link : nullptr);
    }
}

TEST_F(BarItemsTest, AShortcutIsFoundInsideANestedSubItem) {
    TTestBar Bar;
    // The top list is a toolbar holding File, which holds Recent, which holds Open.
    TdxBarItemLinks MainMenu(Manager, &Bar);
    TdxBarSubItem& File = SubItem("&File");
    TdxBarSubItem& Recent = SubItem("&Recent");
    TdxBarButton& Open = Button("&Open");
    const pf::TShortCut CtrlO = pf::ShortCut('O', pf::scCtrl);
    Open.SetShortCut(CtrlO);
    int Runs = 0;
    Open.OnClick = [&](pc::TObject*) { ++Runs; };
    MainMenu.Add(&File);
    File.ItemLinks().Add(&Recent);
    Recent.ItemLinks().Add(&Open);
    // A zero shortcut matches nothing.
    EXPECT_FALSE(MainMenu.IsShortCut(0));
    // IsShortCut both finds and runs the command, two sub-items deep.
    EXPECT_TRUE(MainMenu.IsShortCut(CtrlO));
    EXPECT_EQ(Runs, 1);
    // A sub-item can run a shortcut of its own menu directly.
    EXPECT_TRUE(File.ExecuteShortCut(CtrlO));
    EXPECT_EQ(Runs, 2);
    // Disabling the middle sub-item hides everything under it from the search.
    Recent.SetEnabled(false);
    EXPECT_FALSE(MainMenu.IsShortCut(CtrlO));
}

TEST_F(BarItemsTest, ARecursiveSubItemIsRefusedAndTheLinkKeepsNoItem) {
    TdxBarSubItem& File = SubItem("&File");
    TdxBarSubItem& Recent = SubItem("&Recent");
    // File now holds Recent, so Recent cannot hold File.
    File.ItemLinks().Add(&Recent);
    try {
        Recent.ItemLinks().Add(&File);
        FAIL() << "no exception";
    } catch (const pc::Exception& E) {
        EXPECT_EQ(E.Message(), "You cannot create recursive subitems");
    }
    EXPECT_EQ(Recent.ItemLinks().Count(), 0);
    // An empty link in File's own list; pointing it at File would make File hold itself.
    TdxBarItemLink* Link = File.ItemLinks().Add();
    EXPECT_THROW(Link->SetItem(&File), pc::Exception);
    EXPECT_EQ(Link->Item(), nullptr);
    EXPECT_EQ(File.LinkCount(), 0);
    // CanContainItem gives the same answer without adding anything.
    EXPECT_FALSE(File.CanContainItem(&File));
    EXPECT_TRUE(File.CanContainItem(&Button("x")));
}

TEST_F(BarItemsTest, UserValuesAndSettingItemToNil) {
    TdxBarItemLinks Links(Manager, nullptr);
    TdxBarButton& B = Button("&Save");
    TdxBarItemLink* Link = Links.Add(&B);
    // A width of 5 is raised to 20, as the check shows.
    Link->SetUserWidth(5);
    EXPECT_EQ(Link->UserWidth(), 20);
    Link->SetUserCaption("Keep");
    EXPECT_EQ(Link->GetCaption(), "Keep");
    // Clearing every user-define bit drops the user caption and the user width together.
    Link->SetUserDefine(0);
    EXPECT_EQ(Link->GetCaption(), "&Save");
    EXPECT_EQ(Link->UserWidth(), 0);
    int Deleted = 0;
    Manager->OnItemLinkDelete = [&](TdxBarManager*, TdxBarItemLink*) { ++Deleted; };
    // A link set to no item is deleted from its list, and the manager's delete event fires once.
    Link->SetItem(nullptr);
    EXPECT_EQ(Links.Count(), 0);
    EXPECT_EQ(B.LinkCount(), 0);
    EXPECT_EQ(Deleted, 1);
}

// A handler that releases what it keeps for each link hears of every going link once, also
// when what it does there takes the going link out itself; the other links stay.
TEST_F(BarItemsTest, TheDeleteHandlerHearsOfAGoingLinkOnceWhenItTakesTheLinkOutItself) {
    using TTakeOut = void (*)(pf::TForm&, TdxBarItemLinks&, TdxBarItemLink&);
    struct Case {
        const char* Name;
        TTakeOut TakeOut;
    };
    // Three ways the handler can take out the link that is going: clearing its item, deleting it
    // from its list, or freeing its item.
    const Case Cases[] = {
        {"the link's item set to nil",
         [](pf::TForm&, TdxBarItemLinks&, TdxBarItemLink& Link) { Link.SetItem(nullptr); }},
        {"the link deleted from its list",
         [](pf::TForm&, TdxBarItemLinks& Links, TdxBarItemLink& Link) {
             Links.Delete(Links.IndexOf(&Link));
         }},
        {"the link's item freed", [](pf::TForm& Owner, TdxBarItemLinks&,
                                     TdxBarItemLink& Link) { Owner.FreeComponent(*Link.Item()); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A fresh list per case, with "going" at 0 and "stays" at 1.
        TdxBarItemLinks Links(Manager, nullptr);
        TdxBarItemLink* Going = Links.Add(&Button("going"));
        Links.Add(&Button("stays"));
        std::vector<TdxBarItemLink*> Heard;
        Manager->OnItemLinkDelete = [&](TdxBarManager*, TdxBarItemLink* Link) {
            Heard.push_back(Link);
            // Takes the link out only on the first notice, so any repeated notice shows up in
            // Heard instead of recursing.
            if (Link == Going && Heard.size() == 1) C.TakeOut(*Form, Links, *Link);
        };
        // The going link is at index 0; exactly one notice and the other link untouched are
        // expected.
        Links.Delete(0);
        Manager->OnItemLinkDelete = nullptr;
        EXPECT_EQ(Heard, std::vector<TdxBarItemLink*>{Going});
        ASSERT_EQ(Links.Count(), 1);
        EXPECT_EQ(Links.Items(0)->Item()->Caption(), "stays");
    }
}

// A handler that fails leaves the link in its list, and the link's later going is told again.
TEST_F(BarItemsTest, ALinkTheDeleteHandlerFailsOnIsToldAgainWhenItGoesLater) {
    TdxBarItemLinks Links(Manager, nullptr);
    TdxBarItemLink* Going = Links.Add(&Button("going"));
    std::vector<TdxBarItemLink*> Heard;
    Manager->OnItemLinkDelete = [&](TdxBarManager*, TdxBarItemLink* Link) {
        Heard.push_back(Link);
        // Throws only on the first notice, so the second Delete goes through.
        if (Heard.size() == 1) throw pc::Exception("refused");
    };
    // The exception passes to the caller, and the link stays at its place.
    EXPECT_THROW(Links.Delete(0), pc::Exception);
    ASSERT_EQ(Links.Count(), 1);
    EXPECT_EQ(Links.Items(0), Going);
    // The second try tells of the same link again and removes it.
    Links.Delete(0);
    Manager->OnItemLinkDelete = nullptr;
    EXPECT_EQ(Heard, (std::vector<TdxBarItemLink*>{Going, Going}));
    EXPECT_EQ(Links.Count(), 0);
}

// A handler that empties the whole list as one link goes: every link is told of once.
TEST_F(BarItemsTest, ADeleteHandlerThatEmptiesTheListTellsOfEveryLinkOnce) {
    TdxBarItemLinks Links(Manager, nullptr);
    // Three links; the middle one is deleted.
    TdxBarItemLink* First = Links.Add(&Button("first"));
    TdxBarItemLink* Going = Links.Add(&Button("going"));
    TdxBarItemLink* Last = Links.Add(&Button("last"));
    std::vector<TdxBarItemLink*> Heard;
    Manager->OnItemLinkDelete = [&](TdxBarManager*, TdxBarItemLink* Link) {
        Heard.push_back(Link);
        // Clear inside the handler tells of the remaining links from the last one back.
        if (Link == Going) Links.Clear();
    };
    Links.Delete(1);
    Manager->OnItemLinkDelete = nullptr;
    // Going once, then Last, then First, with no repeat for Going.
    EXPECT_EQ(Heard, (std::vector<TdxBarItemLink*>{Going, Last, First}));
    EXPECT_EQ(Links.Count(), 0);
}

// A handler that frees the manager as a menu's link goes takes the menu, its links and the
// going link with it: the deletion ends there, touching none of them.
TEST_F(BarItemsTest, AManagerFreedByTheDeleteHandlerTakesTheGoingLinkWithIt) {
    TdxBarSubItem& Menu = SubItem("menu");
    Menu.ItemLinks().Add(&Button("going"));
    Menu.ItemLinks().Add(&Button("next"));
    // Copies taken before the handler runs, so it does not go through the fixture's members.
    pc::TComponent* Owner = Form;
    TdxBarManager* Going = Manager;
    Manager->OnItemLinkDelete = [Owner, Going](TdxBarManager*, TdxBarItemLink*) {
        Owner->FreeComponent(*Going);
    };
    // Watches Menu; its Ref is cleared when Menu is destroyed.
    const auto Alive = toolkit::base::cxAddObjectLink(&Menu);
    // The first link's notice frees the manager, and with it the menu and both buttons.
    Menu.ItemLinks().Delete(0);
    EXPECT_EQ(Alive->Ref, nullptr);
    // The form holds nothing afterwards.
    EXPECT_EQ(Form->ComponentCount(), 0);
    // Nulled because the manager is gone.
    Manager = nullptr;
}

TEST_F(BarItemsTest, AnItemHiddenLeavesEveryListButTheCollection) {
    TdxBarItemLinks Links(Manager, nullptr);
    TdxBarButton& B = Button("b");
    Links.Add(&Button("a"));
    Links.Add(&B);
    // ivNever takes b out of the available and visible counts only.
    B.SetVisible(ivNever);
    EXPECT_EQ(Links.AvailableItemCount(), 1);
    EXPECT_EQ(Links.VisibleItemCount(), 1);
    // The link keeps its place in the list and its recent index of 1.
    EXPECT_EQ(Links.Items(1)->GetRecentIndex(), 1);
    B.SetVisible(ivAlways);
    EXPECT_EQ(Links.VisibleItemCount(), 2);
}

// Popup-menu links and backgrounds

TEST_F(BarItemsTest, APopupMenuLinkRefusesAControlOfAnotherForm) {
    // A second form under the root, with an edit of its own.
    auto& Other = FRoot->Own<pf::TForm>();
    auto& Foreign = Other.Own<pf::TEdit>();
    Foreign.SetParent(&Other);
    auto& Mine = Form->Own<pf::TEdit>();
    Mine.SetParent(Form);
    TdxBarPopupMenuLink* Link = Manager->PopupMenuLinks()->Add();
    // Foreign sits on another form, so the link stays empty.
    Link->SetControl(&Foreign);
    EXPECT_EQ(Link->Control(), nullptr);
    Link->SetControl(&Mine);
    EXPECT_EQ(Link->Control(), &Mine);
    // Freeing the bound control clears the link's control.
    Form->FreeComponent(Mine);
    EXPECT_EQ(Link->Control(), nullptr);
}

// A link copied from another form's manager binds this form's control and menu of the same
// names, so that a shortcut typed in the control runs this form's item; a name that this form
// gives to a component of another kind binds no menu.
TEST_F(BarItemsTest, ACopiedPopupMenuLinkBindsThisFormsControlAndMenuOfTheSameNames) {
    // Ctrl+C, the shortcut given to the Copy item on both forms.
    const pf::TShortCut CtrlC = pf::ShortCut('C', pf::scCtrl);
    struct Side {
        pf::TPanel* Panel;
        TdxBarPopupMenu* Menu;
        int Runs = 0;
    };
    // Builds the same named panel, menu and Copy item on a form, so that names match across the
    // two forms.
    const auto Make = [&](pf::TForm& Owner, Side& S) {
        S.Panel = &Owner.Own<pf::TPanel>();
        S.Panel->SetParent(&Owner);
        S.Panel->Name = "Panel1";
        S.Menu = &Owner.Own<TdxBarPopupMenu>();
        S.Menu->Name = "Menu1";
        auto& Copy = Owner.Own<TdxBarButton>();
        Copy.SetCaption("&Copy");
        Copy.SetShortCut(CtrlC);
        // Counts runs per side, to tell which form's item ran.
        Copy.OnClick = [&S](pc::TObject*) { ++S.Runs; };
        S.Menu->ItemLinks().Add(&Copy);
    };
    auto& OtherForm = FRoot->Own<pf::TForm>();
    auto& OtherManager = OtherForm.Own<TdxBarManager>();
    Side Theirs, Mine;
    Make(OtherForm, Theirs);
    Make(*Form, Mine);
    TdxBarPopupMenuLink* Source = OtherManager.PopupMenuLinks()->Add();
    Source->SetControl(Theirs.Panel);
    Source->SetPopupMenu(Theirs.Menu);
    // Turned off so that the copy's value is seen to come from the source.
    Source->ProcessChildren = false;

    TdxBarPopupMenuLink* Copied = Manager->PopupMenuLinks()->Add();
    // Assign looks up the source's control and menu names on this form, not the source's objects.
    Copied->Assign(*Source);
    EXPECT_EQ(Copied->Control(), Mine.Panel);
    EXPECT_EQ(Copied->PopupMenu(), Mine.Menu);
    EXPECT_FALSE(Copied->ProcessChildren);
    // The shortcut typed in this form's panel runs this form's item only.
    EXPECT_TRUE(Manager->PopupMenuLinks()->ProcessShortCut(Mine.Panel, CtrlC));
    EXPECT_EQ(Mine.Runs, 1);
    EXPECT_EQ(Theirs.Runs, 0);

    // Now Panel1 names nothing on this form and Menu1 names a panel, so the copy binds neither.
    Mine.Menu->Name = "Menu2";
    Mine.Panel->Name = "Menu1";
    Copied->Assign(*Source);
    EXPECT_EQ(Copied->Control(), nullptr);
    EXPECT_EQ(Copied->PopupMenu(), nullptr);
    EXPECT_FALSE(Manager->PopupMenuLinks()->ProcessShortCut(Mine.Panel, CtrlC));
    EXPECT_EQ(Theirs.Runs, 0);
}

// Edit sits inside Panel, and only Panel is bound to a popup-menu link.
TEST_F(BarItemsTest, AShortcutTypedInAChildRunsThroughTheParentsLinkWhenItServesChildren) {
    auto& Panel = Form->Own<pf::TPanel>();
    Panel.SetParent(Form);
    auto& Edit = Form->Own<pf::TEdit>();
    Edit.SetParent(&Panel);
    TdxBarItemLinks MenuLinks(Manager, nullptr);
    TdxBarButton& Copy = Button("&Copy");
    const pf::TShortCut CtrlC = pf::ShortCut('C', pf::scCtrl);
    Copy.SetShortCut(CtrlC);
    int Runs = 0;
    Copy.OnClick = [&](pc::TObject*) { ++Runs; };
    MenuLinks.Add(&Copy);
    TdxBarPopupMenuLink* Link = Manager->PopupMenuLinks()->Add();
    Link->SetControl(&Panel);
    Link->SetPopupMenuParts(reinterpret_cast<TdxBarPopupMenu*>(&MenuLinks), nullptr, &MenuLinks);
    // Ctrl+C typed in the edit goes up to its parent panel, whose link serves children, and runs
    // Copy.
    EXPECT_TRUE(Manager->PopupMenuLinks()->ProcessShortCut(&Edit, CtrlC));
    EXPECT_EQ(Runs, 1);
    // For a key rather than a mouse click the handler gets -1 for both coordinates and ByMouse
    // false; clearing Allow refuses the shortcut.
    Link->OnAction = [](TdxBarPopupMenuLink*, int& X, int& Y, bool ByMouse, bool& Allow) {
        EXPECT_EQ(X, -1);
        EXPECT_EQ(Y, -1);
        EXPECT_FALSE(ByMouse);
        Allow = false;
    };
    EXPECT_FALSE(Manager->PopupMenuLinks()->ProcessShortCut(&Edit, CtrlC));
    Link->OnAction = nullptr;
    // With children no longer served, only the panel itself takes the shortcut.
    Link->ProcessChildren = false;
    EXPECT_FALSE(Manager->PopupMenuLinks()->ProcessShortCut(&Edit, CtrlC));
    EXPECT_TRUE(Manager->PopupMenuLinks()->ProcessShortCut(&Panel, CtrlC));
}

TEST(BarBackgroundsTest, AnEmptyBitmapOverAnEmptyBarChangesNoStyle) {
    // Only a change of the bar's picture is reported through OnBarChange.
    TdxBarBackgrounds Backgrounds;
    int Changes = 0;
    Backgrounds.OnBarChange = [&] { ++Changes; };
    pf::TBitmap Empty;
    // Empty over empty changes nothing, so no notice comes.
    Backgrounds.SetBar(Empty);
    EXPECT_EQ(Changes, 0);
    pf::TBitmap Picture;
    Picture.SetSize(8, 8);
    // An 8 by 8 picture over an empty one is a change.
    Backgrounds.SetBar(Picture);
    EXPECT_EQ(Changes, 1);
    // Going back to empty is a change too.
    Backgrounds.SetBar(Empty);
    EXPECT_EQ(Changes, 2);
    // Setting the sub-menu picture does not fire OnBarChange, but it is kept, 8 wide.
    Backgrounds.SetSubMenu(Picture);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Backgrounds.SubMenu().Width(), 8);
}

// The unit registers eleven item classes in a fixed order; seven are offered to the user, and
// each class gets the control its row names (matched by the class itself, not an ancestor).
TEST_F(BarItemsTest, TheUnitRegistersTheItemClassesInOrderSevenOfThemPublic) {
    const TdxBarItemClasses& Classes = Unit.ItemClasses();
    struct Row {
        const pc::TClass* Item;
        const pc::TClass* Control;
        bool Public;
    };
    // Pairs are compared by exact class pointer, in registration order; list items share the
    // container control.
    const std::vector<Row> Expected{
        {&TdxBarButton::ClassRef(), &TdxBarButtonControl::ClassRef(), true},
        {&TdxBarEdit::ClassRef(), &TdxBarEditControl::ClassRef(), true},
        {&TCustomdxBarCombo::ClassRef(), &TCustomdxBarComboControl::ClassRef(), true},
        {&TdxBarCombo::ClassRef(), &TdxBarComboControl::ClassRef(), true},
        {&TdxBarSubItem::ClassRef(), &TdxBarSubItemControl::ClassRef(), true},
        {&TdxBarListItem::ClassRef(), &TdxBarContainerItemControl::ClassRef(), true},
        {&TdxBarContainerItem::ClassRef(), &TdxBarContainerItemControl::ClassRef(), true},
        {&TdxBarQuickCustExtButton::ClassRef(), &TdxBarQuickCustExtButtonControl::ClassRef(),
         false},
        {&TdxBarQuickCustItem::ClassRef(), &TdxBarQuickCustItemControl::ClassRef(), false},
        {&TdxBarQuickSubItem::ClassRef(), &TdxBarSubItemControl::ClassRef(), false},
        {&TSystemMenuSubItem::ClassRef(), &TSystemMenuSubItemControl::ClassRef(), false},
    };
    // Exactly eleven records, in this order.
    ASSERT_EQ(Classes.Count(), static_cast<int>(Expected.size()));
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        const TRegItemRecord& R = Classes.Records(static_cast<int>(I));
        EXPECT_EQ(R.ItemClass, Expected[I].Item) << I;
        EXPECT_EQ(R.ControlClass, Expected[I].Control) << I;
        EXPECT_EQ(R.Public, Expected[I].Public) << I;
    }
    // Only the seven public classes count as registered, and index 7 is already past them.
    EXPECT_EQ(Classes.GetRegisteredItemClassCount(), 7);
    EXPECT_EQ(Classes.GetRegisteredItemClass(0), &TdxBarButton::ClassRef());
    EXPECT_EQ(Classes.GetRegisteredItemClass(7), nullptr);
    // The manager has a backgrounds object of its own.
    EXPECT_NE(Manager->Backgrounds(), nullptr);
}

// The manager hears of each new link and of each change of a link, but not while it loads.
TEST_F(BarItemsTest, TheManagerHearsOfNewAndChangedLinks) {
    std::vector<std::string> Events;
    // Added before the list exists, so the first Add is heard.
    Manager->OnItemLinkAdd = [&](TdxBarManager*, TdxBarItemLink*) { Events.push_back("add"); };
    Manager->OnItemLinkChange = [&](TdxBarManager*, TdxBarItemLink*) {
        Events.push_back("change");
    };
    TdxBarItemLinks Links(Manager, nullptr);
    TdxBarItemLink* Link = Links.Add(&Button("a"));
    // Adding a link with an item gives an add notice followed by a change notice.
    EXPECT_EQ(Events, (std::vector<std::string>{"add", "change"}));
    Events.clear();
    Link->SetUserCaption("b");
    Link->SetBeginGroup(true);
    Link->SetVisible(false);
    Link->SetMostRecentlyUsed(false);
    Link->SetUserWidth(40);
    Link->SetUserDefine(0);
    // Each of the six setters gives one change notice.
    EXPECT_EQ(Events, std::vector<std::string>(6, "change"));
}

// A drop-down button whose menu holds a sub-item cannot be put into that sub-item.
TEST_F(BarItemsTest, ADropDownButtonWhoseMenuHoldsTheSubItemIsRefused) {
    TdxBarSubItem& File = SubItem("&File");
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    // The popup menu holds File.
    Menu.ItemLinks().Add(&File);
    TdxBarButton& Drop = Button("&Drop");
    Drop.SetButtonStyle(bsDropDown);
    // Drop's menu holds File, so putting Drop into File would nest File inside itself.
    Drop.SetDropDownMenu(&Menu);
    // The add throws and leaves both File's list and Drop's link count at 0.
    EXPECT_THROW(File.ItemLinks().Add(&Drop), pc::Exception);
    EXPECT_EQ(File.ItemLinks().Count(), 0);
    EXPECT_EQ(Drop.LinkCount(), 0);
}

// A shortcut reaches the menu of a drop-down button, and only of a button that drops it down.
TEST_F(BarItemsTest, AShortcutReachesTheMenuOfADropDownButton) {
    TTestBar Bar;
    // Split sits on a toolbar list; Entry is reachable only through Split's drop-down menu.
    TdxBarItemLinks Links(Manager, &Bar);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    TdxBarButton& Entry = Button("To &All");
    const pf::TShortCut CtrlE = pf::ShortCut('E', pf::scCtrl);
    Entry.SetShortCut(CtrlE);
    int Runs = 0;
    Entry.OnClick = [&](pc::TObject*) { ++Runs; };
    Menu.ItemLinks().Add(&Entry);
    TdxBarButton& Split = Button("Send");
    // The menu is set on a bsDefault button, which does not drop it down.
    Split.SetDropDownMenu(&Menu);
    Links.Add(&Split);
    EXPECT_FALSE(Links.IsShortCut(CtrlE)) << "not a drop-down button";
    Split.SetButtonStyle(bsDropDown);
    // Once the style is bsDropDown, the search enters the menu and runs Entry.
    EXPECT_TRUE(Links.IsShortCut(CtrlE));
    EXPECT_EQ(Runs, 1);
}

// Copying links takes each link's own values, the separator as it shows and the visibility.
TEST_F(BarItemsTest, CopiedLinksTakeTheirValuesTheShownSeparatorAndTheVisibility) {
    TTestBar Bar;
    TdxBarItemLinks Source(Manager, &Bar);
    // First: separator flag and Data 7. Hidden: a separator and hidden. Own: a user caption and
    // width.
    TdxBarItemLink* First = Source.Add(&Button("a"));
    First->SetBeginGroup(true);
    First->Data = 7;
    TdxBarItemLink* Hidden = Source.Add(&Button("b"));
    Hidden->SetBeginGroup(true);
    Hidden->SetVisible(false);
    TdxBarItemLink* Own = Source.Add(&Button("c"));
    Own->SetUserCaption("&Own");
    Own->SetUserWidth(50);
    TdxBarItemLinks Target(Manager, &Bar);
    // An existing link that Assign replaces; the target ends with the source's three.
    Target.Add(&Button("old"));
    Target.Assign(Source);
    ASSERT_EQ(Target.Count(), 3);
    // First's flag is not copied, because it was not shown in the source.
    EXPECT_FALSE(Target.Items(0)->OwnBeginGroup()) << "the first shown link shows none";
    EXPECT_EQ(Target.Items(0)->Data, 7);
    EXPECT_FALSE(Target.Items(1)->Visible());
    EXPECT_TRUE(Target.Items(1)->OwnBeginGroup());
    // The hidden copy hands its separator on to the next shown link, as in the source.
    EXPECT_TRUE(Target.Items(2)->BeginGroup()) << "handed on by the hidden link";
    EXPECT_EQ(Target.Items(2)->GetCaption(), "&Own");
    EXPECT_EQ(Target.Items(2)->GetWidth(), 50);
    EXPECT_EQ(Target.VisibleItemCount(), 2);
}

TEST_F(BarItemsTest, ALinkReadsThePaintStyleAndWidthOfItsItemUntilItHasItsOwn) {
    // A list with no owner, holding a button, an edit and a sub-item.
    TdxBarItemLinks Links(Manager, nullptr);
    TdxBarButton& Save = Button("&Save");
    Save.SetPaintStyle(psCaptionGlyph);
    auto& Find = Form->Own<TdxBarEdit>();
    Find.SetWidth(100);
    TdxBarItemLink* SaveLink = Links.Add(&Save);
    TdxBarItemLink* FindLink = Links.Add(&Find);
    TdxBarItemLink* MenuLink = Links.Add(&SubItem("&File"));
    EXPECT_EQ(SaveLink->GetPaintStyle(), psCaptionGlyph);
    // The edit's link reports psStandard, with no style set on it.
    EXPECT_EQ(FindLink->GetPaintStyle(), psStandard);
    EXPECT_EQ(FindLink->GetWidth(), 100);
    // A button and a sub-item report width 0 where the edit gives its own 100.
    EXPECT_EQ(SaveLink->GetWidth(), 0);
    EXPECT_EQ(MenuLink->GetWidth(), 0);
    // A user style equal to the item's own sets no user bit.
    SaveLink->SetUserPaintStyle(psCaptionGlyph);
    EXPECT_EQ(SaveLink->UserDefine(), 0) << "the item's own style leaves the link following it";
    // With no user style, the link follows the item's change.
    Save.SetPaintStyle(psCaption);
    EXPECT_EQ(SaveLink->GetPaintStyle(), psCaption);
    // A different user style is kept against the item's later changes.
    SaveLink->SetUserPaintStyle(psCaptionInMenu);
    Save.SetPaintStyle(psStandard);
    EXPECT_EQ(SaveLink->GetPaintStyle(), psCaptionInMenu);
    // Raised to 20, as with a user width set on a button.
    FindLink->SetUserWidth(5);
    EXPECT_EQ(FindLink->GetWidth(), 20);
    // Keeping only the width bit drops the user paint style, so the link follows the item again.
    SaveLink->SetUserDefine(dxUserDefineBit(udWidth));
    EXPECT_EQ(SaveLink->UserPaintStyle(), psStandard);
    EXPECT_EQ(SaveLink->GetPaintStyle(), psStandard);
}

TEST_F(BarItemsTest, AtOneHundredPercentANewLinkCountsNoUses) {
    Manager->SetMostRecentItemsPercents(100);
    TdxBarSubItem& Menu = SubItem("&File");
    // At 100 percent the step of uses for a new link is 0.
    EXPECT_EQ(Menu.ItemLinks().Add(&Button("a"))->UseCount, 0);
}

TEST_F(BarItemsTest, TheStandardStyleShowsEveryLinkOfAMenu) {
    TdxBarSubItem& Menu = SubItem("&File");
    TdxBarItemLink* A = Menu.ItemLinks().Add(&Button("a"));
    Menu.ItemLinks().Add(&Button("b"));
    TdxBarItemLink* C = Menu.ItemLinks().Add(&Button("c"));
    // Uneven uses that would otherwise collapse part of the menu.
    A->UseCount = 40;
    C->UseCount = 0;
    Manager->SetStyle(bmsStandard);
    // The standard style turns the recent-use behaviour off for menus.
    EXPECT_FALSE(Menu.ItemLinks().UseRecentItemsEffective());
    EXPECT_EQ(Menu.ItemLinks().GetRecentItemCount(), -1);
    // Ignored: the count stays -1 and all three links show.
    Menu.ItemLinks().SetRecentItemCount(1);
    EXPECT_EQ(Menu.ItemLinks().RecentItemCount(), -1);
    EXPECT_EQ(Menu.ItemLinks().VisibleItemCount(), 3);
    const int Top = C->GetRecentIndex();
    // Nothing moves in the recent order under this style.
    C->BringToTopInRecentList(true);
    EXPECT_EQ(C->GetRecentIndex(), Top) << "nothing moves";
}

TEST_F(BarItemsTest, ARecentCountOfNoneShowsNothingAndTheOldCountComesBack) {
    TdxBarSubItem& Menu = SubItem("&File");
    Menu.ItemLinks().Add(&Button("a"));
    Menu.ItemLinks().Add(&Button("b"));
    Menu.ItemLinks().SetRecentItemCount(1);
    EXPECT_EQ(Menu.ItemLinks().VisibleItemCount(), 1);
    // A count of 0 shows no link at all.
    Menu.ItemLinks().SetRecentItemCount(0);
    EXPECT_EQ(Menu.ItemLinks().VisibleItemCount(), 0);
    // Brings back the count set before 0, which is 1.
    Menu.ItemLinks().RestoreRecentItemCount();
    EXPECT_EQ(Menu.ItemLinks().RecentItemCount(), 1);
    EXPECT_EQ(Menu.ItemLinks().VisibleItemCount(), 1);
}

TEST_F(BarItemsTest, AHiddenLinkStaysWhereItIsInTheRecentOrderAndHasNoIndex) {
    TdxBarSubItem& Menu = SubItem("&File");
    TdxBarItemLink* A = Menu.ItemLinks().Add(&Button("a"));
    TdxBarItemLink* B = Menu.ItemLinks().Add(&Button("b"));
    A->SetVisible(false);
    // A hidden link has no shown index (-1), and B becomes index 0.
    EXPECT_EQ(A->GetIndex(), -1);
    EXPECT_EQ(B->GetIndex(), 0);
    const int Before = A->GetRecentIndex();
    const int Uses = A->UseCount;
    // Bringing a hidden link to the top changes neither its place nor its uses.
    A->BringToTopInRecentList(true);
    EXPECT_EQ(A->GetRecentIndex(), Before);
    EXPECT_EQ(A->UseCount, Uses);
}

TEST_F(BarItemsTest, ALinkHoldsTheItemsOfTheMenusItOpens) {
    TdxBarSubItem& File = SubItem("&File");
    TdxBarSubItem& Recent = SubItem("&Recent");
    TdxBarButton& Last = Button("&Last");
    Recent.ItemLinks().Add(&Last);
    // File's link opens Recent, whose menu holds Last.
    TdxBarItemLink* Link = File.ItemLinks().Add(&Recent);
    EXPECT_TRUE(Link->HasItem(&Recent));
    // HasItem looks through the menus the link opens, not only at its own item.
    EXPECT_TRUE(Link->HasItem(&Last));
    EXPECT_FALSE(Link->HasItem(&Button("other")));
    // ContainsItem on the list answers the same through its links.
    EXPECT_TRUE(File.ItemLinks().ContainsItem(&Last));
}

TEST_F(BarItemsTest, NoShortcutMatchesNothingAndADisabledItemRunsNone) {
    TTestBar Bar;
    TdxBarItemLinks Links(Manager, &Bar);
    TdxBarButton& Plain = Button("Plain");
    TdxBarButton& Off = Button("Off");
    const pf::TShortCut CtrlK = pf::ShortCut('K', pf::scCtrl);
    Off.SetShortCut(CtrlK);
    Off.SetEnabled(false);
    int Runs = 0;
    Plain.OnClick = [&](pc::TObject*) { ++Runs; };
    Off.OnClick = [&](pc::TObject*) { ++Runs; };
    Links.Add(&Plain);
    Links.Add(&Off);
    // A zero shortcut matches nothing, even with an item that has no shortcut.
    EXPECT_FALSE(Links.IsShortCut(0));
    // Off has the shortcut but is disabled, so it is not run and not reported.
    EXPECT_FALSE(Links.IsShortCut(CtrlK));
    EXPECT_EQ(Runs, 0);
}

TEST_F(BarItemsTest, AnAltHeldWithTheLetterStillFindsTheLink) {
    TdxBarSubItem& Menu = SubItem("&File");
    Menu.ItemLinks().Add(&Button("&Open"));
    TdxBarItemLink* Save = Menu.ItemLinks().Add(&Button("&Save"));
    // Alt held with S still finds the Save link.
    EXPECT_EQ(Menu.ItemLinks().FindAccel('S', pf::ssAlt, nullptr), Save);
}

// A stored layout gives each link its place in the recent order and its uses back.
TEST_F(BarItemsTest, LoadingPutsTheLinksAtTheirStoredRecentPlaces) {
    TdxBarSubItem& Menu = SubItem("&File");
    TdxBarItemLink* A = Menu.ItemLinks().Add(&Button("a"));
    TdxBarItemLink* B = Menu.ItemLinks().Add(&Button("b"));
    TdxBarItemLink* C = Menu.ItemLinks().Add(&Button("c"));
    // Each link gets its stored recent place and uses; the places are given out of list order.
    A->SetStoredRecent(0, 7);
    C->SetStoredRecent(1, 3);
    B->SetStoredRecent(2, 1);
    // Loaded with false applies the stored values.
    Menu.ItemLinks().Loaded(false);
    EXPECT_EQ(A->GetRecentIndex(), 0);
    EXPECT_EQ(C->GetRecentIndex(), 1);
    EXPECT_EQ(B->GetRecentIndex(), 2);
    EXPECT_EQ(A->UseCount, 7);
    EXPECT_EQ(C->UseCount, 3);
    EXPECT_EQ(B->UseCount, 1);
}

TEST_F(BarItemsTest, CopyingTheRecentUseTakesEachPlacesFlag) {
    TdxBarSubItem& Source = SubItem("&File");
    Source.ItemLinks().Add(&Button("a"));
    // In the source, a keeps its flag and b has it cleared.
    Source.ItemLinks().Add(&Button("b"))->SetMostRecentlyUsed(false);
    TdxBarSubItem& Target = SubItem("&Copy");
    TdxBarItemLink* A = Target.ItemLinks().Add(&Button("a2"));
    TdxBarItemLink* B = Target.ItemLinks().Add(&Button("b2"));
    TdxBarItemLink* C = Target.ItemLinks().Add(&Button("c2"));
    // C has no counterpart in the source, which has two links.
    C->SetMostRecentlyUsed(false);
    // Flags are copied place by place from the source's links.
    Target.ItemLinks().CopyMostRecentlyUsed(Source.ItemLinks());
    EXPECT_TRUE(A->MostRecentlyUsed());
    EXPECT_FALSE(B->MostRecentlyUsed());
    EXPECT_FALSE(C->MostRecentlyUsed()) << "no place in the source: its own flag";
    // B's uses drop to 0, and it goes behind A in the recent order.
    EXPECT_EQ(B->UseCount, 0);
    EXPECT_EQ(A->UseCount, 20);
    EXPECT_GT(B->GetRecentIndex(), A->GetRecentIndex());
}

// Loading leaves a link whose item is not there yet in the collection, with no item.
TEST_F(BarItemsTest, LoadingKeepsALinkWithoutAnItem) {
    TdxBarSubItem& Menu = SubItem("&File");
    Menu.ItemLinks().Add(&Button("a"));
    // An empty link, as left by loading when its item is not there yet.
    Menu.ItemLinks().Add();
    // Loaded with true keeps the itemless link in the collection.
    Menu.ItemLinks().Loaded(true);
    ASSERT_EQ(Menu.ItemLinks().Count(), 2);
    EXPECT_EQ(Menu.ItemLinks().Items(1)->Item(), nullptr);
    // Only the link with an item shows.
    EXPECT_EQ(Menu.ItemLinks().VisibleItemCount(), 1);
}

// A link the user hides goes last in the recent order; shown again, it comes first, its uses
// uncounted.
TEST_F(BarItemsTest, AHiddenLinkGoesLastInTheRecentOrderAndShownComesFirst) {
    TdxBarSubItem& Menu = SubItem("&File");
    TdxBarItemLink* A = Menu.ItemLinks().Add(&Button("a"));
    TdxBarItemLink* B = Menu.ItemLinks().Add(&Button("b"));
    TdxBarItemLink* C = Menu.ItemLinks().Add(&Button("c"));
    // C was added last, so it starts on top of the recent order.
    ASSERT_EQ(C->GetRecentIndex(), 0);
    C->SetVisible(false);
    // Hidden, C goes last.
    EXPECT_EQ(C->GetRecentIndex(), 2);
    const int Uses = A->UseCount;
    // A hidden goes last in its turn.
    A->SetVisible(false);
    EXPECT_EQ(A->GetRecentIndex(), 2);
    // Shown again, A goes first with its uses unchanged, and B sits after it.
    A->SetVisible(true);
    EXPECT_EQ(A->GetRecentIndex(), 0);
    EXPECT_EQ(A->UseCount, Uses);
    EXPECT_EQ(B->GetRecentIndex(), 1);
}

// A shortcut reaches the item of a link the user hid, but not an item never shown nor the
// links of a disabled sub-item.
TEST_F(BarItemsTest, AShortcutReachesHiddenLinksButNotItemsNeverShownOrInADisabledSubItem) {
    TTestBar Bar;
    TdxBarItemLinks Links(Manager, &Bar);
    const pf::TShortCut CtrlK = pf::ShortCut('K', pf::scCtrl);
    const pf::TShortCut CtrlL = pf::ShortCut('L', pf::scCtrl);
    const pf::TShortCut CtrlM = pf::ShortCut('M', pf::scCtrl);
    std::vector<std::string> Runs;
    // Makes a button with a shortcut whose click records its caption.
    auto Command = [&](const std::string& Caption, pf::TShortCut Key) -> TdxBarButton& {
        TdxBarButton& B = Button(Caption);
        B.SetShortCut(Key);
        B.OnClick = [&Runs, Caption](pc::TObject*) { Runs.push_back(Caption); };
        return B;
    };
    // A link the user hid; the item itself stays visible.
    Links.Add(&Command("Hidden", CtrlK))->SetVisible(false);
    TdxBarButton& Never = Command("Never", CtrlL);
    // ivNever on the item itself keeps its shortcut unreachable.
    Never.SetVisible(ivNever);
    Links.Add(&Never);
    TdxBarSubItem& Off = SubItem("&Off");
    Off.ItemLinks().Add(&Command("Inside", CtrlM));
    // Disabling the sub-item closes its menu to the search.
    Off.SetEnabled(false);
    Links.Add(&Off);
    EXPECT_TRUE(Links.IsShortCut(CtrlK));
    EXPECT_FALSE(Links.IsShortCut(CtrlL));
    EXPECT_FALSE(Links.IsShortCut(CtrlM));
    // Only the hidden link's item ran.
    EXPECT_EQ(Runs, std::vector<std::string>{"Hidden"});
}

} // namespace
} // namespace toolkit::bars
