#include "toolkit/bars/windows/dx_bar_quick_customize.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_mdi.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_quick_control.h"
#include "toolkit/bars/windows/dx_bar_quick_cust_items.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"
#include "toolkit/base/office11.h"

#include "platform/core/clock.h"
#include "platform/core/message_loop.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/input_state.h"
#include "platform/win/monitors.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// The main window's two bars: "Main Menu" in row 0 of the top site and "ToolBar" with nine
// buttons in row 1, each counting its clicks.
class QuickCustomizeTest : public MenuFormFixture {
protected:
    QuickCustomizeTest() {
        MakeOffice11MainMenu();
        Sub(Bar->ItemLinks(), "&File");
        MakeToolbar();
        for (int I = 0; I < 9; ++I) {
            Button(Tools->ItemLinks(), "Command" + std::to_string(I + 1)).OnClick =
                [this, I](pc::TObject*) { Clicked.push_back(I + 1); };
            Tools->ItemLinks().Items(I)->SetBeginGroup(I == 3 || I == 6);
        }
        Form->Show();
        Bar->SetVisible(true);
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
    }

    TdxBarControl& Toolbar() { return *dynamic_cast<TdxBarControl*>(Tools->Control()); }
    TdxBarCustomizePopups& Popups() { return TdxBarCustomizePopups::Of(*Manager); }
    static pg::TPoint Centre(const pg::TRect& R) {
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    void ClickMark() {
        Input.Click(Centre(Toolbar().GetMarkScreenRect()));
        testsupport::PumpUntilIdle();
    }
    // Opens "&Add or Remove Buttons" from the open quick menu.
    TdxBarItemLinks& OpenSubMenu() {
        TdxBarItemLinks& Quick = *Popups().QuickControl()->ItemLinks();
        Input.Click(CentreOf(Quick, Quick.VisibleItemCount() - 1));
        testsupport::PumpUntilIdle();
        return Popups().QuickSubItem().ItemLinks();
    }
    void SavePng(const std::string& Name) {
        const std::string Path = ::testing::TempDir() + Name;
        EXPECT_TRUE(testsupport::SaveWindowPng(Form->Handle(), Path));
    }

    std::vector<int> Clicked;
};

TEST_F(QuickCustomizeTest, RightClickOnTheDockSiteListsTheToolbarAndCustomize) {
    TdxDockControl& Site = *Toolbar().DockSite();
    Input.Click(Site.ClientToScreen({Site.Width() - 4, Site.Height() - 4}), Qt::RightButton);
    testsupport::PumpUntilIdle();
    TdxBarPopupMenu& Popup = Popups().ToolbarsPopup();
    ASSERT_NE(Popup.GetSubMenuControl(), nullptr);
    EXPECT_EQ(ShownCaptions(Popup.ItemLinks()),
              (std::vector<std::string>{"ToolBar", "&Customize..."}));
    auto* Entry = dynamic_cast<TdxBarButton*>(Popup.ItemLinks().VisibleItems(0)->Item());
    ASSERT_NE(Entry, nullptr);
    EXPECT_EQ(Entry->ButtonStyle(), bsChecked);
    EXPECT_TRUE(Entry->Down());
    SavePng("toolbars_popup.png");

    Input.Click(CentreOf(Popup.ItemLinks(), 1));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Manager->IsCustomizing());
    EXPECT_EQ(Popup.GetSubMenuControl(), nullptr);
}

TEST_F(QuickCustomizeTest, ADoubleClickOnTheDockSiteStartsCustomizingWhenTheManagerAllows) {
    TdxDockControl& Site = *Toolbar().DockSite();
    // Beside the toolbar, on the site itself.
    const pg::TPoint P = Site.ClientToScreen({Site.Width() - 4, Toolbar().Top() + 4});
    ASSERT_GT(Site.Width() - 4, Toolbar().Left() + Toolbar().Width());
    Manager->CanCustomize = false;
    Input.Click(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Manager->IsCustomizing());
    Clock.Advance(1000);
    Manager->CanCustomize = true;
    Input.Click(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Manager->IsCustomizing());
}

// While the bars are customized, a right button pressed on the dock site lists no toolbars.
TEST_F(QuickCustomizeTest, WhileCustomizingTheDockSiteListsNoToolbars) {
    TdxDockControl& Site = *Toolbar().DockSite();
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Manager->IsCustomizing());
    Site.Perform(pw::WM_RBUTTONDOWN, 0, pw::PointToLParam({Site.Width() - 4, Site.Height() - 4}));
    Site.Perform(pw::WM_RBUTTONUP, 0, pw::PointToLParam({Site.Width() - 4, Site.Height() - 4}));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Popups().ToolbarsPopup().GetSubMenuControl(), nullptr);
    EndCustomizing();
}

// The toolbars list of a right click on the dock site opens at the pointer.
TEST_F(QuickCustomizeTest, TheDockSitesToolbarsListOpensAtThePointer) {
    TdxDockControl& Site = *Toolbar().DockSite();
    const pg::TPoint At = Site.ClientToScreen({Site.Width() - 4, Site.Height() - 4});
    Input.Click(At, Qt::RightButton);
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* List = Popups().ToolbarsPopup().GetSubMenuControl();
    ASSERT_NE(List, nullptr);
    pg::TRect R{};
    pw::GetWindowRect(List->Handle(), &R);
    EXPECT_EQ(R.Left, At.X);
    EXPECT_EQ(R.Top, At.Y);
    List->HideAll();
}

TEST_F(QuickCustomizeTest, WithoutCanCustomizeTheListsHaveNoCustomizeEntry) {
    Manager->CanCustomize = false;
    Input.Click(Toolbar().ClientToScreen({2, 2}), Qt::RightButton);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ShownCaptions(Popups().ToolbarsPopup().ItemLinks()),
              (std::vector<std::string>{"ToolBar"}));
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    ClickMark();
    TdxBarItemLinks& Sub = OpenSubMenu();
    for (const std::string& Caption : ShownCaptions(Sub))
        EXPECT_NE(Caption, "&Customize...");
}

// With no toolbar to list and no Customize entry the toolbars popup has nothing to show: it
// does not come, and the menu that was open stays open.
TEST_F(QuickCustomizeTest, AToolbarsPopupWithNoEntriesLeavesTheOpenMenuOpen) {
    Manager->CanCustomize = false;
    Tools->SetAllowClose(false);
    auto& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    Button(File.ItemLinks(), "&Open");
    ClickEntry(Bar->ItemLinks(), 0);
    ASSERT_NE(MenuOf(File), nullptr);
    ShowToolbarsPopup(*Manager, Form->ClientToScreen({300, 200}));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Popups().ToolbarsPopup().Shown());
    ASSERT_NE(MenuOf(File), nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(MenuOf(File)->Handle()));
    CloseMenus();
}

TEST_F(QuickCustomizeTest, CustomizeInTheSubMenuStartsCustomizing) {
    ClickMark();
    TdxBarItemLinks& Sub = OpenSubMenu();
    Input.Click(CentreOf(Sub, Sub.VisibleItemCount() - 1));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Manager->IsCustomizing());
    EXPECT_TRUE(Clicked.empty());
}

TEST_F(QuickCustomizeTest, TheToolbarsEntryHidesAndTheRightClickOnAToolbarOpensIt) {
    Input.Click(Toolbar().ClientToScreen({2, 2}), Qt::RightButton);
    testsupport::PumpUntilIdle();
    TdxBarPopupMenu& Popup = Popups().ToolbarsPopup();
    ASSERT_NE(Popup.GetSubMenuControl(), nullptr);
    Input.Click(CentreOf(Popup.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Tools->Visible());
    EXPECT_TRUE(Bar->Visible());
}

TEST_F(QuickCustomizeTest, TheMarkOpensTheQuickMenuAndItsSubMenuListsEveryLinkChecked) {
    Tools->ItemLinks().Items(1)->Item()->Hint = "Second|The second command";
    ClickMark();
    EXPECT_EQ(Toolbar().MarkState(), 2);
    TdxBarQuickControl* Quick = Popups().QuickControl();
    ASSERT_NE(Quick, nullptr);
    // Nothing is cut off: only the sub-menu.
    EXPECT_EQ(ShownCaptions(*Quick->ItemLinks()),
              (std::vector<std::string>{"&Add or Remove Buttons"}));
    EXPECT_EQ(Quick->BoundsRect().Right, Toolbar().GetMarkScreenRect().Right);

    TdxBarItemLinks& Sub = OpenSubMenu();
    ASSERT_GE(Sub.VisibleItemCount(), 9);
    // One item serves all the entries, each through a link of its own that shows its toolbar
    // link, checked while that link is visible.
    auto* Entries = dynamic_cast<TdxBarQuickCustItem*>(Sub.VisibleItems(0)->Item());
    ASSERT_NE(Entries, nullptr);
    for (int I = 0; I < 9; ++I) {
        EXPECT_EQ(Sub.VisibleItems(I)->Item(), Entries) << I;
        auto* Entry = dynamic_cast<TdxBarQuickCustItemControl*>(Sub.VisibleItems(I)->Control());
        ASSERT_NE(Entry, nullptr);
        EXPECT_EQ(Entry->GetCaption(), "Command" + std::to_string(I + 1));
        EXPECT_EQ(Entry->ToolbarLink(), Tools->ItemLinks().Items(I));
    }
    EXPECT_EQ(Sub.VisibleItems(Sub.VisibleItemCount() - 1)->GetCaption(), "&Customize...");
    // An entry takes its toolbar link's hint.
    EXPECT_EQ(Sub.VisibleItems(1)->Control()->GetHint(), "Second|The second command");
    SavePng("quick_customize.png");

    // Unchecking the third entry hides its link on the toolbar at once.
    Sub.VisibleItems(2)->Control()->Click(false);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Tools->ItemLinks().Items(2)->Visible());
    EXPECT_EQ(Tools->ItemLinks().VisibleItemCount(), 8);
    EXPECT_TRUE(Clicked.empty());
}

// A click on an entry runs the entry's own command for the link it stands for: the shared
// item hides that toolbar link, and only that one.
TEST_F(QuickCustomizeTest, EachEntryShowsAndHidesItsOwnToolbarLink) {
    ClickMark();
    TdxBarItemLinks& Sub = OpenSubMenu();
    std::vector<bool> Visible(9, true);
    for (int I : {5, 0, 5}) {
        Sub.VisibleItems(I)->Control()->Click(false);
        testsupport::PumpUntilIdle();
        Visible[static_cast<std::size_t>(I)] = !Visible[static_cast<std::size_t>(I)];
        for (int J = 0; J < 9; ++J)
            EXPECT_EQ(Tools->ItemLinks().Items(J)->Visible(), Visible[static_cast<std::size_t>(J)])
                << "after entry " << I << ", link " << J;
    }
    EXPECT_TRUE(Clicked.empty());
}

// The child's system menu that a main menu bar shows is no command of the bar: the bar's
// "&Add or Remove Buttons" lists the bar's commands only.
TEST_F(QuickCustomizeTest, TheSystemMenuEntryOfTheMainMenuIsNotOffered) {
    AddSystemMenuItem(*Manager, Form->Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Bar->ItemLinks().Count(), 2);
    ASSERT_NE(dynamic_cast<TSystemMenuSubItemControl*>(Bar->ItemLinks().Items(0)->Control()),
              nullptr);
    Input.Click(Centre(BarWindow().GetMarkScreenRect()));
    testsupport::PumpUntilIdle();
    ASSERT_NE(Popups().QuickControl(), nullptr);
    TdxBarItemLinks& Sub = OpenSubMenu();
    const std::vector<std::string> Entries = ShownCaptions(Sub);
    ASSERT_FALSE(Entries.empty());
    EXPECT_EQ(Entries.front(), "&File");
    EXPECT_EQ(std::count(Entries.begin(), Entries.end(), "&File"), 1);
    auto* First = dynamic_cast<TdxBarQuickCustItemControl*>(Sub.VisibleItems(0)->Control());
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->ToolbarLink(), Bar->ItemLinks().Items(1));
    EXPECT_EQ(dynamic_cast<TdxBarQuickCustItemControl*>(Sub.VisibleItems(1)->Control()), nullptr);
}

// The menu of "Add or Remove Buttons" has a second glyph column after the check column,
// solid in the band's dark colour; an ordinary menu has none.
TEST_F(QuickCustomizeTest, TheAddOrRemoveMenuShowsASecondGlyphColumn) {
    // The longest run of the band's dark colour across the middle of a menu row.
    const auto Dark = static_cast<pg::COLORREF>(toolkit::base::dxOffice11BarGradientDark());
    auto DarkRun = [Dark](TdxBarSubMenuControl& Menu, const pg::TRect& Row) {
        int Longest = 0, Run = 0;
        for (int X = 0; X < Menu.ClientWidth(); ++X) {
            Run = ClientPixel(Menu, X, (Row.Top + Row.Bottom) / 2) == Dark ? Run + 1 : 0;
            Longest = std::max(Longest, Run);
        }
        return Longest;
    };
    ClickMark();
    TdxBarItemLinks& Sub = OpenSubMenu();
    auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(Sub.BarControl());
    ASSERT_NE(Menu, nullptr);
    const int W = Menu->GetGlyphAreaWidth();
    EXPECT_GE(W, Menu->TextSize());
    // "&Customize...": no check mark over the column.
    EXPECT_GE(DarkRun(*Menu, Sub.VisibleItems(Sub.VisibleItemCount() - 1)->ItemRect), W);
    CloseMenus();
    ASSERT_EQ(Popups().QuickControl(), nullptr);

    TdxBarSubItem& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    Button(File.ItemLinks(), "&Open");
    Input.Click(CentreOf(Bar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* FileMenu = MenuOf(File);
    ASSERT_NE(FileMenu, nullptr);
    EXPECT_EQ(FileMenu->GetGlyphAreaWidth(), 0);
    EXPECT_LT(DarkRun(*FileMenu, File.ItemLinks().VisibleItems(0)->ItemRect), 3);
}

TEST_F(QuickCustomizeTest, TheMouseUnchecksASubMenuEntryAndTheMenusStayOpen) {
    ClickMark();
    TdxBarItemLinks& Quick = *Popups().QuickControl()->ItemLinks();
    Input.MoveTo(CentreOf(Quick, Quick.VisibleItemCount() - 1));
    TdxBarItemLinks& Sub = OpenSubMenu();
    ASSERT_NE(Sub.BarControl(), nullptr);
    // The pointer travels onto the sub-menu and down to the third entry.
    const pg::TPoint Third = CentreOf(Sub, 2);
    const pg::TPoint First = CentreOf(Sub, 0);
    Input.MoveTo(First);
    testsupport::PumpUntilIdle();
    Input.MoveTo(Third);
    testsupport::PumpUntilIdle();
    ASSERT_NE(Sub.BarControl(), nullptr);
    ASSERT_NE(Popups().QuickControl(), nullptr);

    Input.Click(Third);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Tools->ItemLinks().Items(2)->Visible());
    EXPECT_EQ(Tools->ItemLinks().VisibleItemCount(), 8);
    EXPECT_TRUE(Clicked.empty());
    // The entry keeps its menu open: the next one goes as well.
    ASSERT_NE(Sub.BarControl(), nullptr);
    Input.Click(CentreOf(Sub, 3));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Tools->ItemLinks().Items(3)->Visible());
    EXPECT_EQ(Tools->ItemLinks().VisibleItemCount(), 7);
    SavePng("quick_customize_unchecked.png");
}

TEST_F(QuickCustomizeTest, ANarrowWindowPutsTheCutOffButtonsInTheQuickMenu) {
    // Find the width at which exactly the last three buttons no longer fit.
    const int Needed = Tools->ItemLinks().VisibleItems(5)->ItemRect.Right;
    const int Extra = Form->Width() - Toolbar().ClientWidth();
    Form->SetBounds(0, 0, Needed + Extra + 14, 300);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Toolbar().Truncated());
    ClickMark();
    TdxBarItemLinks& Quick = *Popups().QuickControl()->ItemLinks();
    EXPECT_EQ(ShownCaptions(Quick), (std::vector<std::string>{"Command7", "Command8", "Command9",
                                                              "&Add or Remove Buttons"}));
    SavePng("quick_customize_cut_off.png");
    Input.Click(CentreOf(Quick, 1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Clicked, (std::vector<int>{8}));
    EXPECT_EQ(Popups().QuickControl(), nullptr);
    EXPECT_EQ(Toolbar().MarkState(), 0);
}

TEST_F(QuickCustomizeTest, ASecondPressOnTheMarkClosesTheQuickMenu) {
    ClickMark();
    ASSERT_NE(Popups().QuickControl(), nullptr);
    // A second press, not the second half of a double click.
    Clock.Advance(pw::GetDoubleClickTime() + 1);
    ClickMark();
    EXPECT_EQ(Popups().QuickControl(), nullptr);
    EXPECT_NE(Toolbar().MarkState(), 2);
}

// "&Reset Toolbar" of a designed toolbar asks first; Cancel leaves the user's changes. The
// sub-menu's entries are the quick-customise items, each with its check column.
TEST_F(QuickCustomizeTest, ResetToolbarAsksBeforeItResets) {
    Manager->DesignRoutine = [](pf::TForm&) {};
    Tools->SetDesignIdentity(1);
    Tools->ItemLinks().Items(4)->SetVisible(false);
    testsupport::PumpUntilIdle();
    ClickMark();
    TdxBarItemLinks& Sub = OpenSubMenu();
    ASSERT_NE(Sub.BarControl(), nullptr);
    const std::vector<std::string> Entries = ShownCaptions(Sub);
    const auto Found = std::find(Entries.begin(), Entries.end(), "&Reset Toolbar");
    ASSERT_NE(Found, Entries.end());
    const int Reset = static_cast<int>(Found - Entries.begin());
    EXPECT_NE(dynamic_cast<TdxBarQuickCustExtButton*>(Sub.VisibleItems(Reset)->Item()), nullptr);
    EXPECT_NE(dynamic_cast<TdxBarQuickCustItem*>(Sub.VisibleItems(0)->Item()), nullptr);
    EXPECT_NE(dynamic_cast<TdxBarQuickCustItemControl*>(Sub.VisibleItems(0)->Control()), nullptr);

    pf::TDialogScript Script;
    Script.Answer("Are you sure you want to reset the changes made to the 'ToolBar' toolbar?",
                  pf::IDCANCEL);
    ClickEntry(Sub, Reset);
    EXPECT_EQ(Script.Asked().size(), 1u);
    EXPECT_TRUE(Script.Mismatches().empty());
    EXPECT_TRUE(Script.Done());
    EXPECT_FALSE(Tools->ItemLinks().Items(4)->Visible()) << "not reset";
}

// "&Reset Toolbar" is offered only when the manager allows it and has a design to go back
// to, and the toolbar is a designed one that allows it.
TEST_F(QuickCustomizeTest, ResetToolbarNeedsTheManagerAndTheToolbarToAllowIt) {
    struct Case {
        bool ManagerAllows;
        bool Designed;
        bool ToolbarAllows;
        bool Offered;
    };
    const Case Cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    Tools->SetDesignIdentity(1);
    for (const Case& C : Cases) {
        Manager->AllowReset = C.ManagerAllows;
        Manager->DesignRoutine = nullptr;
        if (C.Designed) Manager->DesignRoutine = [](pf::TForm&) {};
        Tools->AllowReset = C.ToolbarAllows;
        ClickMark();
        ASSERT_NE(Popups().QuickControl(), nullptr);
        const std::vector<std::string> Entries = ShownCaptions(OpenSubMenu());
        const bool Offered =
            std::find(Entries.begin(), Entries.end(), "&Reset Toolbar") != Entries.end();
        EXPECT_EQ(Offered, C.Offered) << C.ManagerAllows << C.Designed << C.ToolbarAllows;
        ASSERT_FALSE(Entries.empty());
        EXPECT_EQ(Entries.back(), "&Customize...");
        Popups().QuickControl()->Close();
        testsupport::PumpUntilIdle();
    }
}

// "&Add or Remove Buttons" is a row of the quick bar: the pointer over it lights the whole
// row, not a button's square at its start, and resting there opens its menu after the menu
// delay, as a menu's sub-item does.
TEST_F(QuickCustomizeTest, HoveringAddOrRemoveButtonsLightsItsRowAndOpensItsMenuAfterTheDelay) {
    ClickMark();
    TdxBarQuickControl* Quick = Popups().QuickControl();
    ASSERT_NE(Quick, nullptr);
    TdxBarItemLinks& Links = *Quick->ItemLinks();
    const pg::TRect Row = Links.VisibleItems(Links.VisibleItemCount() - 1)->ItemRect;
    // Beside the caption's end, before the arrow: the caption leaves it blank.
    const pg::TPoint Start{Row.Left + 2, Row.Top + 2};
    const pg::TPoint End{Row.Right - Row.Height(), Row.Top + 2};
    const pg::COLORREF Unlit = ClientPixel(*Quick, End);
    Input.MoveTo(CentreOf(Links, Links.VisibleItemCount() - 1));
    testsupport::PumpUntilIdle();
    const pg::COLORREF Lit = ClientPixel(*Quick, Start);
    EXPECT_NE(Lit, Unlit);
    EXPECT_EQ(ClientPixel(*Quick, End), Lit);

    EXPECT_EQ(MenuOf(Popups().QuickSubItem()), nullptr);
    Clock.Advance(399);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(Popups().QuickSubItem()), nullptr);
    Clock.Advance(1);
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* Menu = MenuOf(Popups().QuickSubItem());
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(Menu->Handle()));
    // A click on the row leaves the menu it opened.
    Input.Click(CentreOf(Links, Links.VisibleItemCount() - 1));
    testsupport::PumpUntilIdle();
    EXPECT_NE(MenuOf(Popups().QuickSubItem()), nullptr);
}

// The check column of the sub-menu frames a check only: "&Customize..." and the entry of a
// hidden link show the plain column, its edge the same as the column just inside it.
TEST_F(QuickCustomizeTest, RowsWithNothingCheckedShowNoFrameInTheCheckColumn) {
    Tools->ItemLinks().Items(2)->SetVisible(false);
    testsupport::PumpUntilIdle();
    ClickMark();
    TdxBarItemLinks& Sub = OpenSubMenu();
    auto* Menu = MenuOf(Popups().QuickSubItem());
    ASSERT_NE(Menu, nullptr);
    Input.MoveTo(CentreOf(Sub, 0));
    testsupport::PumpUntilIdle();
    const struct {
        const char* What;
        int Row;
        bool Framed;
    } Rows[] = {{"a checked entry", 1, true},
                {"the hidden link's entry", 2, false},
                {"\"&Customize...\"", Sub.VisibleItemCount() - 1, false}};
    for (const auto& Row : Rows) {
        const pg::TRect R = Sub.VisibleItems(Row.Row)->ItemRect;
        const int X = R.Left + R.Height() / 2;
        const bool TopEdge = ClientPixel(*Menu, X, R.Top) != ClientPixel(*Menu, X, R.Top + 1);
        const bool BottomEdge =
            ClientPixel(*Menu, X, R.Bottom - 1) != ClientPixel(*Menu, X, R.Bottom - 2);
        EXPECT_EQ(TopEdge, Row.Framed) << Row.What;
        EXPECT_EQ(BottomEdge, Row.Framed) << Row.What;
    }
    SavePng("quick_customize_check_column.png");
}

// The toolbar's quick-customising setting decides, at each opening, whether "&Add or Remove
// Buttons" can open its menu; a cut-off toolbar has its mark either way.
TEST_F(QuickCustomizeTest, AToolbarWithoutQuickCustomizingOffersAddOrRemoveButtonsDisabled) {
    const int Needed = Tools->ItemLinks().VisibleItems(5)->ItemRect.Right;
    Form->SetBounds(0, 0, Needed + Form->Width() - Toolbar().ClientWidth() + 14, 300);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Toolbar().Truncated());
    for (const bool Allowed : {false, true}) {
        SCOPED_TRACE(Allowed);
        Tools->SetAllowQuickCustomizing(Allowed);
        ClickMark();
        TdxBarQuickControl* Quick = Popups().QuickControl();
        ASSERT_NE(Quick, nullptr);
        TdxBarItemLinks& Links = *Quick->ItemLinks();
        EXPECT_EQ(Links.VisibleItems(Links.VisibleItemCount() - 1)->Item()->Enabled(), Allowed);
        Input.Click(CentreOf(Links, Links.VisibleItemCount() - 1));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(MenuOf(Popups().QuickSubItem()) != nullptr, Allowed);
        Input.Key(Qt::Key_Escape);
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        Popups().CloseQuickControl();
        testsupport::PumpUntilIdle();
        Clock.Advance(pw::GetDoubleClickTime() + 1);
    }
}

// Opened and not entered, the quick bar goes 200 ms after the pointer lights a command of
// another bar.
TEST_F(QuickCustomizeTest, TheQuickBarClosesWhenAnotherBarsCommandIsLitFor200Ms) {
    ClickMark();
    TdxBarQuickControl* Quick = Popups().QuickControl();
    ASSERT_NE(Quick, nullptr);
    ASSERT_FALSE(Quick->Active());
    Input.MoveTo(CentreOf(Tools->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->SelectedItem(), nullptr);
    Clock.Advance(199);
    testsupport::PumpUntilIdle();
    EXPECT_NE(Popups().QuickControl(), nullptr);
    Clock.Advance(1);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Popups().QuickControl(), nullptr);
    EXPECT_EQ(Toolbar().MarkState(), 0);
}

// The wait belongs to the bar it was started for: a bar opened again after that one went is not
// closed by it.
TEST_F(QuickCustomizeTest, AQuickBarOpenedAgainOutlivesTheWaitOfTheOneBefore) {
    ClickMark();
    ASSERT_NE(Popups().QuickControl(), nullptr);
    Input.MoveTo(CentreOf(Tools->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->SelectedItem(), nullptr);
    Clock.Advance(100);
    testsupport::PumpUntilIdle();
    Popups().CloseQuickControl();
    testsupport::PumpUntilIdle();
    Popups().ShowQuickControl(Toolbar());
    testsupport::PumpUntilIdle();
    ASSERT_NE(Popups().QuickControl(), nullptr);
    Clock.Advance(150);
    testsupport::PumpUntilIdle();
    EXPECT_NE(Popups().QuickControl(), nullptr);
    Popups().CloseQuickControl();
    testsupport::PumpUntilIdle();
}

// Where the quick bar goes for its mark, and how the work area's edges move it.
TEST(QuickControlPlaceTest, BesideAVerticalBarBelowOthersAndInsideTheWorkArea) {
    const pg::TRect W = GetMonitorWorkArea({0, 0});
    const pg::TSize Size{100, 50};
    const int CX = (W.Left + W.Right) / 2, CY = (W.Top + W.Bottom) / 2;
    auto MarkAt = [](int X, int Y) { return pg::TRect{X, Y, X + 20, Y + 20}; };
    struct Case {
        const char* What;
        pg::TRect Mark;
        bool Vertical, Floating, LeftAligned;
        pg::TPoint Expected;
    };
    const pg::TRect Mid = MarkAt(CX, CY);
    const Case Cases[] = {
        {"vertical: right of the mark, at its top", Mid, true, false, false, {CX + 20, CY}},
        {"docked: below, right edges together", Mid, false, false, false, {CX + 20 - 100, CY + 20}},
        {"floating, beside: below, left edges together", Mid, false, true, true, {CX, CY + 20}},
        {"floating: below, right edges together", Mid, false, true, false, {CX - 80, CY + 20}},
        {"vertical at the right edge: left of the mark",
         MarkAt(W.Right - 20, CY),
         true,
         false,
         false,
         {W.Right - 20 - 100, CY}},
        {"vertical at the bottom: ends at the bottom",
         MarkAt(CX, W.Bottom - 30),
         true,
         false,
         false,
         {CX + 20, W.Bottom - 50}},
        {"at the left edge: its left inside",
         MarkAt(W.Left + 10, CY),
         false,
         false,
         false,
         {W.Left, CY + 20}},
        {"at the right edge: ends at the right",
         MarkAt(W.Right - 30, CY),
         false,
         true,
         true,
         {W.Right - 100, CY + 20}},
        {"at the bottom: above the mark",
         MarkAt(CX, W.Bottom - 30),
         false,
         false,
         false,
         {CX - 80, W.Bottom - 30 - 50}},
    };
    for (const Case& C : Cases) {
        const pg::TRect R = QuickControlPlace(C.Mark, Size, C.Vertical, C.Floating, C.LeftAligned);
        EXPECT_EQ(R.Left, C.Expected.X) << C.What;
        EXPECT_EQ(R.Top, C.Expected.Y) << C.What;
        EXPECT_EQ(R.Width(), 100) << C.What;
        EXPECT_EQ(R.Height(), 50) << C.What;
    }
}

} // namespace
} // namespace toolkit::bars
