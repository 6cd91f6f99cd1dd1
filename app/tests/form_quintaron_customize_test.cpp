/*
 * Checks customising the main window's bars at run time: the toolbars popup, the toolbar's mark
 * with its button list, customizing mode and the customizing dialog's Toolbars, Commands and
 * Options pages. The fixture holds the bar manager, the bar named "ToolBar" and the top dock site.
 * Its helpers turn item links into screen points and open the toolbars popup with a right click.
 * Each test drives the mouse through `driver` and pumps messages until idle after every step, so
 * popups and the dialog exist before they are read. Tests that install a name-query hook put the
 * previous one back at their end.
 */
#include "app/form_quintaron.h"

#include "app/tests/main_window_fixture.h"
#include "platform/forms/dialogs.h"
#include "platform/gdi/surface.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "toolkit/bars/customizing/dx_bar_customizing_commands.h"
#include "toolkit/bars/customizing/dx_bar_customizing_form.h"
#include "toolkit/bars/customizing/dx_bar_customizing_options.h"
#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_quick_control.h"
#include "toolkit/bars/windows/dx_bar_quick_cust_items.h"
#include "toolkit/bars/windows/dx_bar_quick_customize.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"

#include <string>
#include <vector>

namespace app::test {
namespace {

namespace pw = platform::win;

// The main window customised at run time: the toolbars popup, the toolbar's mark and the
// customizing mode that "&Customize..." turns on.
class MainCustomizeTest : public MainWindowTest {
protected:
    // Fields initialise in declaration order; `tools` and `top` are read from `manager`, so it
    // must stay first.
    bars::TdxBarManager& manager = main.dxBarManager1;
    // The main window must hold a bar named "ToolBar": the lookup is dereferenced with no check.
    bars::TdxBar& tools = *manager.Bars()->FindByName("ToolBar");
    bars::TdxDockControl& top = *manager.Bars()->DockControls(bars::dsTop);

    // Reads the bar's current control on every call and requires it to be a `TdxBarControl`, since
    // the reference is taken from the cast.
    bars::TdxBarControl& Toolbar() { return *dynamic_cast<bars::TdxBarControl*>(tools.Control()); }
    bars::TdxBarCustomizePopups& Popups() { return bars::TdxBarCustomizePopups::Of(manager); }
    // Integer midpoint: the rectangle {10, 20, 31, 41} gives {20, 30}.
    static pw::TPoint Centre(const pw::TRect& r) {
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // `index` counts only visible links. The link's `ItemRect` is in its bar control's client
    // coordinates and is mapped to the screen here.
    static pw::TPoint CentreOf(bars::TdxBarItemLinks& links, int index) {
        return links.BarControl()->ClientToScreen(Centre(links.VisibleItems(index)->ItemRect));
    }
    // Captions of the visible links only, in their shown order.
    static std::vector<std::string> Captions(const bars::TdxBarItemLinks& links) {
        std::vector<std::string> result;
        for (int i = 0; i < links.VisibleItemCount(); ++i)
            result.push_back(links.VisibleItems(i)->GetCaption());
        return result;
    }
    // Right-clicks the top site beside the toolbar.
    bars::TdxBarItemLinks& OpenToolbarsPopup() {
        // The point is 4 pixels in from the dock's right edge, at the toolbar row's middle height
        // in the dock's client coordinates. For example, a toolbar Top of 0 and Height of 26 gives
        // y = 13.
        const pw::TPoint p = top.ClientToScreen(
            {top.ClientWidth() - 4, Toolbar().BoundsRect().Top + Toolbar().Height() / 2});
        driver.Click(p, Qt::RightButton);
        // The popup is built while messages are handled, so it must be pumped before its links are
        // read.
        testsupport::PumpUntilIdle();
        return Popups().ToolbarsPopup().ItemLinks();
    }
    // Captures the whole main window into the fixture's output folder.
    void SavePng(const char* name) {
        testsupport::SaveWindowPng(main.Handle(), (folder / name).string());
    }
};

TEST_F(MainCustomizeTest, RightClickingTheTopSiteListsTheToolbarAndCustomize) {
    bars::TdxBarItemLinks& links = OpenToolbarsPopup();
    // A submenu control exists only while the popup is actually open.
    ASSERT_NE(Popups().ToolbarsPopup().GetSubMenuControl(), nullptr);
    // Exactly two visible entries: the single bar and the command that starts customizing.
    EXPECT_EQ(Captions(links), (std::vector<std::string>{"ToolBar", "&Customize..."}));
    auto* entry = dynamic_cast<bars::TdxBarButton*>(links.VisibleItems(0)->Item());
    ASSERT_NE(entry, nullptr);
    // A checked-style button that is down marks the bar as shown.
    EXPECT_EQ(entry->ButtonStyle(), bars::bsChecked);
    EXPECT_TRUE(entry->Down());
    SavePng("main_window_toolbars_popup.png");
}

TEST_F(MainCustomizeTest, TheMarkListsTheNineLinksWithCheckMarks) {
    // Asserted first, because the mark's rectangle is clicked next.
    ASSERT_TRUE(Toolbar().HasMark());
    driver.Click(Centre(Toolbar().GetMarkScreenRect()));
    testsupport::PumpUntilIdle();
    ASSERT_NE(Popups().QuickControl(), nullptr);
    bars::TdxBarItemLinks& quick = *Popups().QuickControl()->ItemLinks();
    // The quick control's last visible entry opens the submenu of the toolbar's links.
    driver.Click(CentreOf(quick, quick.VisibleItemCount() - 1));
    testsupport::PumpUntilIdle();
    bars::TdxBarItemLinks& sub = Popups().QuickSubItem().ItemLinks();
    // At least nine entries are required; the first nine must match the toolbar's nine links in
    // order.
    ASSERT_GE(sub.VisibleItemCount(), 9);
    // Each entry shows its toolbar link, checked while the link is visible.
    for (int i = 0; i < 9; ++i) {
        auto* entry =
            dynamic_cast<bars::TdxBarQuickCustItemControl*>(sub.VisibleItems(i)->Control());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetCaption(), tools.ItemLinks().Items(i)->GetCaption());
        // Asserted rather than expected, because the next line dereferences the link.
        ASSERT_EQ(entry->ToolbarLink(), tools.ItemLinks().Items(i));
        EXPECT_TRUE(entry->ToolbarLink()->Visible()) << i;
    }
    SavePng("main_window_quick_customize.png");

    // Unchecking "&Open" by the mouse hides it on the toolbar at once.
    driver.MoveTo(CentreOf(sub, 0));
    driver.Click(CentreOf(sub, 1));
    testsupport::PumpUntilIdle();
    // Entry 1 stands for toolbar link 1, so that link is now hidden. With nine links, one hidden
    // leaves 8 visible.
    EXPECT_FALSE(tools.ItemLinks().Items(1)->Visible());
    EXPECT_EQ(tools.ItemLinks().VisibleItemCount(), 8);
}

// A button hidden or shown from "&Add or Remove Buttons" is on the toolbar as soon as the
// click is handled: what the toolbar shows then is what a fresh repaint of it shows.
TEST_F(MainCustomizeTest, HidingAndShowingAButtonReachesTheToolbarAtOnce) {
    // Flattens the window's surface row by row. Two captures compare equal only if the size and
    // every pixel match.
    const auto Pixels = [](platform::win::HWND wnd) {
        const auto surface = platform::win::WindowSurface(wnd);
        std::vector<platform::gdi::Pixel32> result;
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x)
                result.push_back(surface->Pixel(x, y));
        return result;
    };
    driver.Click(Centre(Toolbar().GetMarkScreenRect()));
    testsupport::PumpUntilIdle();
    ASSERT_NE(Popups().QuickControl(), nullptr);
    bars::TdxBarItemLinks& quick = *Popups().QuickControl()->ItemLinks();
    // Hovering before clicking opens the submenu through the same mouse path a user takes.
    driver.MoveTo(CentreOf(quick, quick.VisibleItemCount() - 1));
    driver.Click(CentreOf(quick, quick.VisibleItemCount() - 1));
    testsupport::PumpUntilIdle();
    bars::TdxBarItemLinks& sub = Popups().QuickSubItem().ItemLinks();
    ASSERT_GE(sub.VisibleItemCount(), 9);
    // Baseline image with every link still shown.
    const std::vector<platform::gdi::Pixel32> before = Pixels(Toolbar().Handle());
    // The first pass hides link 1 and the second shows it again; each click toggles, so the order
    // of `{false, true}` matters.
    for (bool shown : {false, true}) {
        driver.MoveTo(CentreOf(sub, 1));
        driver.Click(CentreOf(sub, 1));
        testsupport::PumpUntilIdle();
        // Stops before the pixel comparison if the click did not reach the model.
        ASSERT_EQ(tools.ItemLinks().Items(1)->Visible(), shown);
        const std::vector<platform::gdi::Pixel32> seen = Pixels(Toolbar().Handle());
        // Invalidating the whole client area with erase forces a full repaint. If it matches
        // `seen`, the click's own painting was already complete.
        pw::InvalidateRect(Toolbar().Handle(), nullptr, true);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(seen, Pixels(Toolbar().Handle())) << (shown ? "shown" : "hidden");
        // After hiding, the image must differ from the baseline, which shows that the toolbar was
        // repainted at all.
        if (!shown) {
            EXPECT_NE(seen, before);
        }
    }
}

TEST_F(MainCustomizeTest, WhileCustomizingACommandDoesNotRunAndEndingRestoresTheStates) {
    // Without a library, Close is disabled.
    ASSERT_FALSE(main.FileCloseItem.Enabled());
    bars::TdxBarItemLinks& links = OpenToolbarsPopup();
    // Two entries guarantee that index 1 is the customize command.
    ASSERT_EQ(links.VisibleItemCount(), 2);
    driver.Click(CentreOf(links, 1));
    testsupport::PumpUntilIdle();
    // Choosing that entry switches the manager into customizing mode.
    ASSERT_TRUE(manager.IsCustomizing());

    // "&New" is selected, not run.
    driver.Click(CentreOf(tools.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    // No child window means the New command's handler did not run.
    EXPECT_EQ(main.MDIChildCount(), 0);
    SavePng("main_window_customizing.png");

    // Something enabled Close meanwhile: ending customizing gives it its state again.
    main.FileCloseItem.SetEnabled(true);
    // Leaving customizing mode puts back the enabled state recorded when it started, which undoes
    // the change just made.
    manager.Customizing(false);
    EXPECT_FALSE(main.FileCloseItem.Enabled());
    driver.Click(CentreOf(tools.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    // With customizing over, the same click runs New and opens one child.
    EXPECT_EQ(main.MDIChildCount(), 1);
}

TEST_F(MainCustomizeTest, CustomizeFromTheToolbarsPopupOpensTheDialogOverADisabledWindow) {
    std::vector<std::string> proposals;
    // Installs a hook that records each proposed bar name and returns true to accept it. The
    // previous hook is returned here and reinstalled at the end.
    auto previous = bars::SetdxBarNameQuery(
        [&](bars::TdxBarNameMode, std::string& name, bars::TdxBar*, bars::TdxBars*) {
            proposals.push_back(name);
            return true;
        });
    bars::TdxBarItemLinks& links = OpenToolbarsPopup();
    driver.Click(CentreOf(links, 1));
    testsupport::PumpUntilIdle();
    bars::TdxBarCustomizingForm* dialog = bars::GetCustomizingForm();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(manager.IsCustomizing());
    // The main window stays disabled for as long as the dialog is open.
    EXPECT_FALSE(pw::IsWindowEnabled(main.Handle()));
    testsupport::SaveWindowPng(dialog->Handle(),
                               (folder / "main_window_customize_dialog.png").string());
    // Clicks the control's centre and pumps until idle.
    const auto click = [&](platform::forms::TControl& control) {
        driver.Click(control.ClientToScreen({control.Width() / 2, control.Height() / 2}));
        testsupport::PumpUntilIdle();
    };

    // The toolbar still takes a drag: "&Open" dropped on nothing goes.
    ASSERT_EQ(tools.ItemLinks().Count(), 9);
    const pw::TPoint from = CentreOf(tools.ItemLinks(), 1);
    driver.Press(from);
    // A short move comes first, so the press becomes a drag before the pointer jumps to the middle
    // of the client area.
    driver.MoveTo({from.X + 6, from.Y});
    driver.MoveTo(main.ClientToScreen({main.ClientWidth() / 2, main.ClientHeight() / 2}));
    driver.Release(main.ClientToScreen({main.ClientWidth() / 2, main.ClientHeight() / 2}));
    testsupport::PumpUntilIdle();
    // Dropping the link where there is no bar removes it: 9 becomes 8.
    EXPECT_EQ(tools.ItemLinks().Count(), 8);

    // "New..." proposes "Custom 1"; the user's bar goes again.
    click(dialog->BBarNew());
    // One recorded name means the hook was asked exactly once.
    EXPECT_EQ(proposals, (std::vector<std::string>{"Custom 1"}));
    bars::TdxBar* mine = manager.Bars()->FindByName("Custom 1");
    ASSERT_NE(mine, nullptr);
    {
        // The script answers the confirmation box. `Done` checks that the box was actually shown,
        // and the scope ends the script before the next step.
        platform::forms::TDialogScript script;
        script.Answer("Are you sure you want to delete the 'Custom 1' toolbar?",
                      platform::forms::IDOK);
        click(dialog->BBarDelete());
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(manager.Bars()->FindByName("Custom 1"), nullptr);

    // Reset brings the nine designed links back.
    const int row = dialog->BarsListBox().IndexOfBar(&tools);
    ASSERT_GE(row, 0);
    dialog->BarsListBox().SetItemIndex(row);
    dialog->BarsListBoxClick();
    ASSERT_TRUE(dialog->BBarReset().Enabled());
    {
        platform::forms::TDialogScript script;
        script.Answer("Are you sure you want to reset the changes made to the 'ToolBar' toolbar?",
                      platform::forms::IDOK);
        click(dialog->BBarReset());
        EXPECT_TRUE(script.Done());
    }
    // Reset brings back the link dropped earlier: 8 becomes 9 again.
    EXPECT_EQ(tools.ItemLinks().Count(), 9);

    // Closing the dialog ends customizing and re-enables the main window.
    click(dialog->BClose());
    EXPECT_EQ(bars::GetCustomizingForm(), nullptr);
    EXPECT_FALSE(manager.IsCustomizing());
    EXPECT_TRUE(pw::IsWindowEnabled(main.Handle()));
    bars::SetdxBarNameQuery(previous);
}

// The program's own toolbars (present when the main window was loaded) are not the user's to
// rename: Rename stays disabled on them as Delete does on the main menu, which cannot be closed;
// on a toolbar the user made, both are enabled.
TEST_F(MainCustomizeTest, RenameIsDisabledForTheToolbarsTheProgramDesigned) {
    // This hook accepts any name, so New creates "Custom 1" without asking.
    auto previous = bars::SetdxBarNameQuery(
        [&](bars::TdxBarNameMode, std::string&, bars::TdxBar*, bars::TdxBars*) { return true; });
    // Turning customizing on directly also opens the dialog, which the test then looks up.
    manager.Customizing(true);
    testsupport::PumpUntilIdle();
    bars::TdxBarCustomizingForm* dialog = bars::GetCustomizingForm();
    ASSERT_NE(dialog, nullptr);
    dialog->BBarNew().Click();
    testsupport::PumpUntilIdle();
    bars::TdxBar* mine = manager.Bars()->FindByName("Custom 1");
    ASSERT_NE(mine, nullptr);
    bars::TdxBar* menu = manager.Bars()->FindByName("Main Menu");
    ASSERT_NE(menu, nullptr);

    // The program's toolbar comes last again, so the buttons are checked after a switch in each
    // direction.
    const struct {
        const char* what;
        bars::TdxBar* bar;
        bool rename, remove;
    } rows[] = {
        {"the program's toolbar", &tools, false, true},
        {"the program's main menu", menu, false, false},
        {"the user's toolbar", mine, true, true},
        {"the program's toolbar again", &tools, false, true},
    };
    for (const auto& row : rows) {
        // A click on the row's caption, beside its check box.
        const int index = dialog->BarsListBox().IndexOfBar(row.bar);
        ASSERT_GE(index, 0) << row.what;
        const pw::TRect check = dialog->BarsListBox().CheckRect(index);
        // Clicking 30 pixels right of the check box hits the caption, which selects the row
        // without toggling the bar's visibility.
        driver.Click(dialog->BarsListBox().ClientToScreen(
            {check.Right + 30, (check.Top + check.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        // Selection is asserted first; otherwise the button states would belong to another row.
        ASSERT_EQ(dialog->BarsListBox().ItemIndex(), index) << row.what;
        EXPECT_EQ(dialog->BBarRename().Enabled(), row.rename) << row.what;
        EXPECT_EQ(dialog->BBarDelete().Enabled(), row.remove) << row.what;
    }
    manager.Customizing(false);
    testsupport::PumpUntilIdle();
    bars::SetdxBarNameQuery(previous);
}

TEST_F(MainCustomizeTest, DraggingOpenFromTheCommandsPageOntoTheToolbarAddsALink) {
    manager.Customizing(true);
    testsupport::PumpUntilIdle();
    bars::TdxBarCustomizingForm* dialog = bars::GetCustomizingForm();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(pw::IsWindowEnabled(main.Handle()));
    // Selecting the page in code instead of clicking its tab.
    dialog->PageControl().SetActivePage(&dialog->CommandsPage());
    testsupport::PumpUntilIdle();
    bars::TdxBarCustomizingCommands& page = dialog->Commands();
    const auto rowCentre = [](platform::forms::TListBox& list, int row) {
        return list.ClientToScreen(Centre(list.ItemRect(row)));
    };

    // The category of "&Open", then the command itself.
    bars::TdxBarItem* open = nullptr;
    // Linear search that stops at the first item captioned "&Open".
    for (int i = 0; i < manager.GetItemCount() && open == nullptr; ++i)
        if (manager.GetItem(i)->Caption() == "&Open") open = manager.GetItem(i);
    ASSERT_NE(open, nullptr);
    int categoryRow = -1;
    // List rows are turned into the manager's category numbers through `GetCategoryRealIndex`,
    // because the two orders can differ. The last matching row wins.
    for (int row = 0; row < page.LCategories().Items().Count(); ++row)
        if (bars::GetCategoryRealIndex(manager, row) == open->Category()) categoryRow = row;
    ASSERT_GE(categoryRow, 0);
    driver.Click(rowCentre(page.LCategories(), categoryRow));
    testsupport::PumpUntilIdle();
    // The commands list shows the chosen category's items, so the row is looked up only after the
    // category click.
    const int commandRow = page.LCommands().IndexOfItem(open);
    ASSERT_GE(commandRow, 0);
    driver.Click(rowCentre(page.LCommands(), commandRow));
    testsupport::PumpUntilIdle();
    testsupport::SaveWindowPng(dialog->Handle(),
                               (folder / "main_window_customize_commands.png").string());

    // Dropped on the right half of the last link, "&Open" goes to the toolbar's end.
    const int count = tools.ItemLinks().Count();
    bars::TdxBarItemLinks& links = tools.ItemLinks();
    const pw::TRect last = links.VisibleItems(links.VisibleItemCount() - 1)->ItemRect;
    // Two pixels left of the last link's right edge lands in its right half. For example, Left 200
    // and Right 224 give x = 222.
    const pw::TPoint to = Toolbar().ClientToScreen({last.Right - 2, Centre(last).Y});
    const pw::TPoint from = rowCentre(page.LCommands(), commandRow);
    driver.Press(from);
    // An 8-pixel move turns the press into a drag before the pointer jumps to the toolbar.
    driver.MoveTo({from.X + 8, from.Y});
    driver.MoveTo(to);
    driver.Release(to);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(links.Count(), count + 1);
    // Appended at the old count, so it is the new last link.
    EXPECT_EQ(links.Items(count)->Item(), open);
    SavePng("main_window_customize_commands_dropped.png");

    // A drag whose first move goes straight to the toolbar still carries the command pressed,
    // not the one the list's own tracking would select on the way.
    const int next = commandRow + 1 < page.LCommands().platform::forms::TListBox::Items().Count()
                         ? commandRow + 1
                         : 0;
    // `next` wraps to row 0 when "&Open" is the last row. Clicking it first makes it the selected
    // command.
    driver.Click(rowCentre(page.LCommands(), next));
    testsupport::PumpUntilIdle();
    const pw::TPoint pressed = rowCentre(page.LCommands(), next);
    // The expected item is read before the drag, from the row under the press.
    bars::TdxBarItem* expected = page.LCommands().Items(next);
    const pw::TRect end = links.VisibleItems(links.VisibleItemCount() - 1)->ItemRect;
    const pw::TPoint toEnd = Toolbar().ClientToScreen({end.Right - 2, Centre(end).Y});
    driver.Press(pressed);
    // One move goes straight from the list to the toolbar, with nothing in between.
    driver.MoveTo(toEnd);
    driver.Release(toEnd);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(links.Count(), count + 2);
    // Dropped at the end again, so it sits at index `count + 1`.
    EXPECT_EQ(links.Items(count + 1)->Item(), expected);

    // {10, 10} lies inside the Close button.
    driver.Click(dialog->BClose().ClientToScreen({10, 10}));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(pw::IsWindowEnabled(main.Handle()));
}

TEST_F(MainCustomizeTest, WithTheDialogOpenAPressPutsTheBarUnderItInMenuMode) {
    manager.Customizing(true);
    testsupport::PumpUntilIdle();
    ASSERT_NE(bars::GetCustomizingForm(), nullptr);
    bars::TdxBarItemLinks& menuLinks = manager.MainMenuBar()->ItemLinks();
    auto& menu = *dynamic_cast<bars::TdxBarControl*>(manager.MainMenuBar()->Control());

    // While customizing, a click on a link selects it and puts its toolbar in menu mode rather
    // than running the command.
    driver.Click(CentreOf(tools.ItemLinks(), 1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(manager.MenuModeToolbar(), &Toolbar());
    EXPECT_EQ(Toolbar().SelectedControl(), tools.ItemLinks().Items(1)->Control());

    // The menu bar takes menu mode over; its link can be dragged to the toolbar's end.
    driver.Click(CentreOf(menuLinks, 1));
    testsupport::PumpUntilIdle();
    // Menu mode passes to the menu bar, so the toolbar is no longer active.
    EXPECT_FALSE(Toolbar().Active());
    EXPECT_EQ(manager.MenuModeToolbar(), &menu);
    EXPECT_EQ(menu.SelectedControl(), menuLinks.Items(1)->Control());
    // The item is read before the drag, because dragging moves the link out of the menu bar.
    bars::TdxBarItem* moved = menuLinks.Items(1)->Item();
    const int count = tools.ItemLinks().Count();
    const pw::TRect last =
        tools.ItemLinks().VisibleItems(tools.ItemLinks().VisibleItemCount() - 1)->ItemRect;
    const pw::TPoint from = CentreOf(menuLinks, 1);
    const pw::TPoint to = Toolbar().ClientToScreen({last.Right - 2, Centre(last).Y});
    // Later than a double click's second press.
    clock.Advance(pw::GetDoubleClickTime() + 1);
    driver.Press(from);
    driver.MoveTo({from.X + 8, from.Y});
    driver.MoveTo(to);
    driver.Release(to);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(tools.ItemLinks().Count(), count + 1);
    // The menu bar's item lands as the toolbar's last link.
    EXPECT_EQ(tools.ItemLinks().Items(count)->Item(), moved);
    manager.Customizing(false);
    testsupport::PumpUntilIdle();
}

TEST_F(MainCustomizeTest, TheDialogsOptionsPageShowsTheEnhancedPanel) {
    bars::TdxBarItemLinks& links = OpenToolbarsPopup();
    driver.Click(CentreOf(links, 1));
    testsupport::PumpUntilIdle();
    bars::TdxBarCustomizingForm* dialog = bars::GetCustomizingForm();
    ASSERT_NE(dialog, nullptr);
    platform::forms::TPageControl& pages = dialog->PageControl();
    // Tab 2's centre; the next check confirms that it is the Options page.
    driver.Click(pages.ClientToScreen(Centre(pages.TabRect(2))));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pages.ActivePage(), &dialog->OptionsPage());
    bars::TdxBarCustomizingOptions& options = *dialog->Options();
    // The enhanced panel is shown and the standard one is hidden.
    EXPECT_TRUE(options.EnhancedOptionsPanel().Visible());
    EXPECT_FALSE(options.StandardOptionsPanel().Visible());
    EXPECT_TRUE(options.CBMenusShowRecentItemsFirst().Checked());
    testsupport::SaveWindowPng(dialog->Handle(),
                               (folder / "main_window_customize_options.png").string());
    // Closing the dialog clears the global customizing form.
    driver.Click(dialog->BClose().ClientToScreen({10, 10}));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(bars::GetCustomizingForm(), nullptr);
}

} // namespace
} // namespace app::test
