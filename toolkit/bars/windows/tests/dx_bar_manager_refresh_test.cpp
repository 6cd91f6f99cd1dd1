// The manager's options and style set at run time reach its windows at once: a new style
// repaints the bars, large icons resize them, the close button appears on the main menu bar,
// the dock sites take a sunken border, bars whose commands all went hide and come back, and
// floating bars follow HideFloatingBarsWhenInactive as soon as it changes.

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"

#include "toolkit/base/office11.h"

#include "platform/gdi/visual_styles.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
namespace pw = platform::win;

class ManagerRefreshTest : public MenuFormFixture {
protected:
    ManagerRefreshTest() {
        MakeOffice11MainMenu();
        Sub(Bar->ItemLinks(), "&File");
        MakeToolbar();
        Button(Tools->ItemLinks(), "New");
        Button(Tools->ItemLinks(), "Open");
        ShowBars();
        Input.MoveTo(Form->ClientToScreen({600, 250}));
        testsupport::PumpUntilIdle();
    }
    TdxBarControl& ToolWindow() { return *dynamic_cast<TdxBarControl*>(Tools->Control()); }
    // A row of a window's client pixels.
    static std::vector<pg::COLORREF> Row(TCustomdxBarControl& W, int Y) {
        const pg::TPoint Client = W.ClientToScreen({0, 0}), Origin = W.WindowToScreen({0, 0});
        const auto Surface = pw::WindowSurface(W.Handle());
        std::vector<pg::COLORREF> Result;
        for (int X = 0; X < W.ClientWidth(); ++X)
            Result.push_back(pg::PixelToColor(
                Surface->Pixel(X + Client.X - Origin.X, Y + Client.Y - Origin.Y) & 0xFFFFFF));
        return Result;
    }
};

TEST_F(ManagerRefreshTest, ANewStyleRepaintsTheBarsAtOnce) {
    const std::vector<pg::COLORREF> Office = Row(ToolWindow(), 2);
    Manager->SetStyle(bmsStandard);
    testsupport::PumpUntilIdle();
    EXPECT_NE(Row(ToolWindow(), 2), Office);
    Manager->SetStyle(bmsOffice11);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Row(ToolWindow(), 2), Office);
}

TEST_F(ManagerRefreshTest, LargeIconsResizeTheToolbarsAtOnce) {
    const int Height = ToolWindow().Height();
    ASSERT_EQ(Tools->ItemLinks().Items(0)->ItemRect.Height(), Manager->ButtonHeight());
    Manager->SetLargeIcons(true);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Manager->ButtonHeight(), 32 + 6);
    EXPECT_EQ(Tools->ItemLinks().Items(0)->ItemRect.Height(), 32 + 6);
    EXPECT_EQ(ToolWindow().Height(), Height + 16);
    Manager->SetLargeIcons(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ToolWindow().Height(), Height);
}

// A floating toolbar takes the frame of each new look and fits its client area round its
// items again: none is cut off at the bottom or right, and no empty band is left below them.
TEST_F(ManagerRefreshTest, ANewStyleFitsAFloatingToolbarsFrameRoundItsItems) {
    Tools->SetFloatLeft(300);
    Tools->SetFloatTop(200);
    Tools->SetDockingStyle(dsNone);
    testsupport::PumpUntilIdle();
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsFlat, bmsXP, bmsOffice11, bmsEnhanced}) {
        SCOPED_TRACE(int(Style));
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        TdxBarControl& W = ToolWindow();
        EXPECT_EQ(W.Height() - W.ClientHeight(), Tools->GetNonClientHeight(dsNone));
        EXPECT_EQ(W.Width() - W.ClientWidth(), Tools->GetNonClientWidth(dsNone));
        for (int I = 0; I < Tools->ItemLinks().VisibleItemCount(); ++I) {
            const pg::TRect R = Tools->ItemLinks().VisibleItems(I)->ItemRect;
            EXPECT_LE(R.Right, W.ClientWidth()) << "item " << I;
            EXPECT_EQ(R.Bottom, W.ClientHeight()) << "item " << I;
        }
    }
}

// A floating toolbar the user narrowed to several lines keeps its lines through the looks: each
// new look lays the buttons out in as many lines, and back in the first look the toolbar is as
// the user left it.
TEST_F(ManagerRefreshTest, AFloatingToolbarSizedToSeveralLinesKeepsThemThroughTheLooks) {
    for (const char* Caption : {"B1", "B2", "B3", "B4", "B5", "B6"})
        Button(Tools->ItemLinks(), Caption);
    Tools->SetUseRecentItems(false);
    Tools->SetFloatLeft(300);
    Tools->SetFloatTop(200);
    Tools->SetDockingStyle(dsNone);
    testsupport::PumpUntilIdle();
    TdxBarControl& W = ToolWindow();
    pg::TRect Before{};
    pw::GetWindowRect(W.Handle(), &Before);
    const pg::TPoint Edge{Before.Left, (Before.Top + Before.Bottom) / 2};
    Input.MoveTo(Edge);
    Input.Press(Edge);
    Input.MoveTo({Edge.X + Before.Width() * 2 / 3, Edge.Y});
    Input.Release({Edge.X + Before.Width() * 2 / 3, Edge.Y});
    testsupport::PumpUntilIdle();
    auto Lines = [&] {
        std::vector<int> Tops;
        for (int I = 0; I < Tools->ItemLinks().VisibleItemCount(); ++I) {
            const int Top = Tools->ItemLinks().VisibleItems(I)->ItemRect.Top;
            if (Tops.empty() || Tops.back() != Top) Tops.push_back(Top);
        }
        return Tops.size();
    };
    const std::size_t Sized = Lines();
    ASSERT_GE(Sized, 3u);
    const pg::TSize Client{ToolWindow().ClientWidth(), ToolWindow().ClientHeight()};
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsFlat, bmsXP, bmsEnhanced, bmsOffice11}) {
        SCOPED_TRACE(int(Style));
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Lines(), Sized);
        TdxBarControl& Now = ToolWindow();
        EXPECT_EQ(Now.Width() - Now.ClientWidth(), Tools->GetNonClientWidth(dsNone));
        EXPECT_EQ(Now.Height() - Now.ClientHeight(), Tools->GetNonClientHeight(dsNone));
        const int Last = Tools->ItemLinks().VisibleItemCount() - 1;
        EXPECT_EQ(Tools->ItemLinks().VisibleItems(Last)->ItemRect.Bottom, Now.ClientHeight());
    }
    EXPECT_EQ(ToolWindow().ClientWidth(), Client.cx);
    EXPECT_EQ(ToolWindow().ClientHeight(), Client.cy);
}

TEST_F(ManagerRefreshTest, ShowCloseButtonPutsTheButtonOnTheMainMenuBar) {
    TdxBarControl& Menu = BarWindow();
    ASSERT_FALSE(Menu.HasMDIButtons());
    const std::vector<pg::COLORREF> Before = Row(Menu, Menu.ClientHeight() / 2);
    Manager->SetShowCloseButton(true);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Menu.HasMDIButtons());
    EXPECT_NE(Row(Menu, Menu.ClientHeight() / 2), Before);
}

// The close button that ShowCloseButton puts on the main menu bar tells the program once, with
// the manager as the sender, when the user clicks it.
TEST_F(ManagerRefreshTest, TheMainMenuBarsCloseButtonTellsTheProgramWhenClicked) {
    std::vector<platform::core::TObject*> Heard;
    Manager->OnCloseButtonClick = [&](platform::core::TObject* Sender) { Heard.push_back(Sender); };
    Manager->SetShowCloseButton(true);
    testsupport::PumpUntilIdle();
    TdxBarControl& Menu = BarWindow();
    ASSERT_TRUE(Menu.HasMDIButtons());
    const pg::TRect R = Menu.GetMDIButtonRect(2);
    Input.Click(Menu.ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Heard, (std::vector<platform::core::TObject*>{Manager}));
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// A wider drop-down arrow set while the toolbar shows widens its drop-down button at once, by
// what the arrow gained.
TEST_F(ManagerRefreshTest, AWiderDropDownArrowWidensTheShownButtonAtOnce) {
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Button(Menu.ItemLinks(), "&One");
    TdxBarButton& Split = Button(Tools->ItemLinks(), "Split");
    Split.SetButtonStyle(bsDropDown);
    Split.SetDropDownMenu(&Menu);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->ItemLinks().VisibleItemCount(), 3);
    const int Before = Tools->ItemLinks().VisibleItems(2)->ItemRect.Width();
    const int Arrow = Manager->ArrowWidth();
    Manager->SetButtonArrowWidth(Manager->ButtonArrowWidth() + 6);
    testsupport::PumpUntilIdle();
    const int Gained = Manager->ArrowWidth() - Arrow;
    ASSERT_GT(Gained, 0);
    EXPECT_EQ(Tools->ItemLinks().VisibleItems(2)->ItemRect.Width(), Before + Gained);
}

TEST_F(ManagerRefreshTest, SunkenBorderFramesTheDockSitesAtOnce) {
    TdxDockControl& Top = *Manager->Bars()->DockControls(dsTop);
    const int Inset = Top.Width() - Top.ClientWidth();
    Manager->SetSunkenBorder(true);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Top.Width() - Top.ClientWidth(), Inset + 2);
    Manager->SetSunkenBorder(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Top.Width() - Top.ClientWidth(), Inset);
}

// The toolbar's commands are all of one category: hiding the category's items hides the bar,
// showing them shows it again; a bar that was empty before is left alone.
TEST_F(ManagerRefreshTest, AutoHideEmptyBarsHidesABarWhoseCommandsAllWent) {
    Manager->Categories().Add("Tools");
    for (int I = 0; I < Tools->ItemLinks().Count(); ++I)
        Tools->ItemLinks().Items(I)->Item()->SetCategory(1);
    Manager->SetAutoHideEmptyBars(true);
    Manager->SetCategoryItemsVisible(1, ivNever);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Tools->Visible());
    EXPECT_TRUE(Tools->HiddenBecauseEmpty);
    EXPECT_TRUE(Bar->Visible());
    Manager->SetCategoryItemsVisible(1, ivAlways);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Tools->Visible());
    EXPECT_FALSE(Tools->HiddenBecauseEmpty);
}

// What the category's items showing again brings back: only a bar that their going hid. Items
// shown only while customizing leave the bars as they are; a bar the user closed before its
// commands went stays closed; and turning the option off forgets which bars it hid.
TEST_F(ManagerRefreshTest, AutoHideEmptyBarsBringsBackOnlyTheBarsItHid) {
    struct TCase {
        const char* Name;
        std::function<void(TdxBarManager&, TdxBar&)> Run;
        bool Visible;
    };
    const std::vector<TCase> Cases{
        {"only while customizing",
         [](TdxBarManager& M, TdxBar&) { M.SetCategoryItemsVisible(1, ivInCustomizing); }, true},
        {"closed before",
         [](TdxBarManager& M, TdxBar& B) {
             B.SetVisible(false);
             M.SetCategoryItemsVisible(1, ivNever);
             M.SetCategoryItemsVisible(1, ivAlways);
         },
         false},
        {"option off meanwhile",
         [](TdxBarManager& M, TdxBar&) {
             M.SetCategoryItemsVisible(1, ivNever);
             M.SetAutoHideEmptyBars(false);
             M.SetAutoHideEmptyBars(true);
             M.SetCategoryItemsVisible(1, ivAlways);
         },
         false},
    };
    Manager->Categories().Add("Tools");
    for (int I = 0; I < Tools->ItemLinks().Count(); ++I)
        Tools->ItemLinks().Items(I)->Item()->SetCategory(1);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Manager->SetAutoHideEmptyBars(true);
        C.Run(*Manager, *Tools);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Tools->Visible(), C.Visible);
        EXPECT_FALSE(Tools->HiddenBecauseEmpty);
        EXPECT_TRUE(Bar->Visible());
        // The next case starts from a shown toolbar whose commands all show.
        Manager->SetAutoHideEmptyBars(false);
        Manager->SetCategoryItemsVisible(1, ivAlways);
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Tools->Visible());
    }
}

TEST_F(ManagerRefreshTest, HideFloatingBarsWhenInactiveActsWhenItChanges) {
    Tools->SetFloatLeft(300);
    Tools->SetFloatTop(200);
    Tools->SetDockingStyle(dsNone);
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(pw::IsWindowVisible(ToolWindow().Handle()));
    Input.DeactivateApplication();
    testsupport::PumpUntilIdle();
    ASSERT_FALSE(Manager->FormActive());
    ASSERT_FALSE(pw::IsWindowVisible(ToolWindow().Handle()));
    Manager->SetHideFloatingBarsWhenInactive(false);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(pw::IsWindowVisible(ToolWindow().Handle()));
    Manager->SetHideFloatingBarsWhenInactive(true);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(pw::IsWindowVisible(ToolWindow().Handle()));
}

// A command that goes holds the bars from drawing while its links go only when a toolbar
// window shows one of them: the bars are drawn afresh once it has gone. A command of a closed
// menu leaves the bars as they are drawn.
TEST_F(ManagerRefreshTest, ACommandGoingRedrawsTheBarsOnlyWhenAToolbarShowedIt) {
    auto& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    TdxDockControl& Top = *Manager->Bars()->DockControls(dsTop);
    const struct {
        const char* What;
        TdxBarItemLinks* Links;
        bool Redrawn;
    } Cases[] = {{"in the closed menu", &File.ItemLinks(), false},
                 {"on the toolbar", &Tools->ItemLinks(), true}};
    for (const auto& Case : Cases) {
        TdxBarButton& Going = Button(*Case.Links, "Going");
        testsupport::PumpUntilIdle();
        pg::TRect Pending{};
        ASSERT_FALSE(pw::GetUpdateRect(Top.Handle(), &Pending, false)) << Case.What;
        Form->FreeComponent(Going);
        EXPECT_EQ(pw::GetUpdateRect(Top.Handle(), &Pending, false) != 0, Case.Redrawn) << Case.What;
        testsupport::PumpUntilIdle();
    }
    EXPECT_EQ(ShownCaptions(Tools->ItemLinks()), (std::vector<std::string>{"New", "Open"}));
}

} // namespace
} // namespace toolkit::bars
