/*
 * Tests the design-time side of the Customize dialog's Commands page: its categories and commands
 * popup menus, their captions, shortcuts and enabling rules, and the changes they make to the
 * edited manager. Each test builds its items through the fixture and opens the dialog on its
 * Commands page. It then drives the page either with synthetic mouse and key input, pumping events
 * until idle, or by calling the design object's handlers directly. Results are read back from the
 * manager's categories and items, from the list boxes' rows and selection, and from the fixture's
 * designer record of permissions, selection, deletions and modification count. Modal questions are
 * answered by a dialog script, by a swapped name-query callback, or by a clock callback that is
 * scheduled before the modal call so it runs while that call waits.
 */
#include "toolkit/bars/customizing/dx_bar_customizing_commands_design.h"

#include "toolkit/bars/customizing/dx_bar_customizing_commands.h"
#include "toolkit/bars/customizing/dx_bar_customizing_form.h"
#include "toolkit/bars/customizing/dx_bar_item_add_editor.h"
#include "toolkit/bars/customizing/dx_bar_sub_menu_editor.h"
#include "toolkit/bars/customizing/tests/dx_bar_design_fixture.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_combo.h"
#include "toolkit/bars/model/dx_bar_designer.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/forms/shortcuts.h"
#include "platform/win/input_state.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"

#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// A designing form with categories Default, File (Open, Save, the sub-item Recent) and Edit
// (Copy), and its Customize dialog open.
class CommandsDesignTest : public DesignFormFixture {
protected:
    // Items are made with category 1 (File) or 2 (Edit), so Default, category 0, stays empty;
    // Recent gets Open as its one link, which gives the sub-menu editor something to open on. Each
    // step that shows a window is followed by a pump, so the dialog exists before
    // GetCustomizingForm looks it up, and the dialog window is activated so later key presses
    // reach its lists.
    CommandsDesignTest() {
        Open = &Item<TdxBarButton>("btnOpen", "&Open", 1);
        Save = &Item<TdxBarButton>("btnSave", "&Save", 1);
        Recent = &Item<TdxBarSubItem>("subRecent", "&Recent", 1);
        Recent->ItemLinks().Add(Open);
        Copy = &Item<TdxBarButton>("btnCopy", "&Copy", 2);
        Form->Show();
        ShowCustomizingForm(*Manager, true);
        testsupport::PumpUntilIdle();
        Dialog = GetCustomizingForm();
        Dialog->PageControl().SetActivePage(&Dialog->CommandsPage());
        Input.ActivateWindow(Dialog->Handle());
        testsupport::PumpUntilIdle();
    }
    TdxBarCustomizingCommandsDesign& Design() { return *Dialog->CommandsDesign(); }
    TdxBarCustomizingCommands& Page() { return Dialog->Commands(); }
    // Screen point 20 pixels in from the row's left edge at its vertical middle; a row with Top 18
    // and Bottom 36 gives client y (18 + 36) / 2 = 27.
    static pg::TPoint RowPoint(pf::TListBox& List, int Row) {
        const pg::TRect R = List.ItemRect(Row);
        return List.ClientToScreen({R.Left + 20, (R.Top + R.Bottom) / 2});
    }
    // Pumps after the click so selection handlers have run before the test asserts.
    void ClickRow(pf::TListBox& List, int Row, Qt::MouseButton Button = Qt::LeftButton) {
        Input.Click(RowPoint(List, Row), Button);
        testsupport::PumpUntilIdle();
    }
    // Holds Control around the key when asked; Key(Qt::Key_Up, true) sends Ctrl+Up, the Move Up
    // shortcut in the popup table.
    void Key(int QtKey, bool Ctrl = false) {
        if (Ctrl) Input.KeyDown(Qt::Key_Control);
        Input.Key(QtKey);
        if (Ctrl) Input.KeyUp(Qt::Key_Control);
        testsupport::PumpUntilIdle();
    }
    // Centre of a visible link's ItemRect, which is in its bar control's client coordinates,
    // converted to the screen for clicking a menu entry.
    static pg::TPoint CentreOf(TdxBarItemLinks& Links, int Index) {
        const pg::TRect R = Links.VisibleItems(Index)->ItemRect;
        return Links.BarControl()->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }
    // Category names in the manager's own order, compared against the list's rows and against
    // expected orders after adding, inserting, deleting and dragging.
    std::vector<std::string> CategoryNames() const {
        std::vector<std::string> Result;
        for (int I = 0; I < Manager->Categories().Count(); ++I)
            Result.push_back(Manager->Categories()[I]);
        return Result;
    }

    // Items built in the constructor, and the customizing form found after it opened.
    TdxBarButton* Open = nullptr;
    TdxBarButton* Save = nullptr;
    TdxBarSubItem* Recent = nullptr;
    TdxBarButton* Copy = nullptr;
    TdxBarCustomizingForm* Dialog = nullptr;
};

// The two popup menus and their twelve entries hang on the dialog's own bar manager, not on the
// edited Manager; each table row checks one entry's manager, caption and shortcut text, with an
// empty string meaning no shortcut.
TEST_F(CommandsDesignTest, PopupItemsAreItemsOfTheDialogsOwnManager) {
    TdxBarCustomizingCommandsDesign& D = Design();
    EXPECT_NE(&D.DialogBarManager(), Manager);
    EXPECT_EQ(D.CategoriesPopupMenu().BarManager(), &D.DialogBarManager());
    EXPECT_EQ(D.CommandsPopupMenu().BarManager(), &D.DialogBarManager());
    struct Row {
        TdxBarItem* Item;
        const char* Caption;
        const char* ShortCut;
    };
    const std::vector<Row> Table = {
        {&D.CategoriesAdd(), "Add...", ""},
        {&D.CategoriesInsert(), "Insert...", "Ins"},
        {&D.CategoriesRename(), "Rename...", ""},
        {&D.CategoriesVisible(), "Visible", ""},
        {&D.CategoriesItemsVisible(), "Items Visible:", ""},
        {&D.CategoriesDelete(), "Delete", "Del"},
        {&D.CommandsAdd(), "Add...", "Ins"},
        {&D.CommandsDelete(), "Delete", "Del"},
        {&D.CommandsClear(), "Clear", ""},
        {&D.CommandsMoveUp(), "Move Up", "Ctrl+Up"},
        {&D.CommandsMoveDown(), "Move Down", "Ctrl+Down"},
        {&D.CommandsSubMenuEditor(), "SubMenu Editor...", ""},
    };
    // Captions repeat across the two menus ("Add...", "Delete"), so the trace only narrows a
    // failure to one or two rows.
    for (const Row& R : Table) {
        SCOPED_TRACE(R.Caption);
        EXPECT_EQ(R.Item->BarManager(), &D.DialogBarManager());
        EXPECT_EQ(R.Item->Caption(), R.Caption);
        EXPECT_EQ(pf::ShortCutToText(R.Item->ShortCut()), R.ShortCut);
    }
    // Visible is a checked-style button and Items Visible a combo whose three entries follow the
    // TdxBarItemVisible order; the categories test relies on that order when it casts the enum to
    // an index.
    EXPECT_EQ(D.CategoriesVisible().ButtonStyle(), bsChecked);
    EXPECT_FALSE(D.CategoriesItemsVisible().ShowEditor);
    EXPECT_EQ(Rows(Page().LCategories()), (std::vector<std::string>{"Default", "File", "Edit"}));
    std::vector<std::string> Entries;
    for (int I = 0; I < D.CategoriesItemsVisible().Items().Count(); ++I)
        Entries.push_back(D.CategoriesItemsVisible().Items()[I]);
    EXPECT_EQ(Entries, (std::vector<std::string>{"Never", "InCustomizing", "Always"}));
    // Six links per menu, one for each of that menu's table rows.
    EXPECT_EQ(D.CategoriesPopupMenu().ItemLinks().Count(), 6);
    EXPECT_EQ(D.CommandsPopupMenu().ItemLinks().Count(), 6);
}

// Each case sets the designer's permissions, selects a category and command, and lets the popup
// handler recompute the enabled states. The columns after the name are category row, command row,
// CanAdd, CanDelete, then the expected Add, Delete, Clear, Move Up, Move Down and SubMenu Editor.
// In File, row 0 cannot move up, row 2 (Recent) cannot move down and is the only one whose
// sub-menu editor is on. Edit has one command, so both moves are off. With CanDelete false,
// Delete, Clear and SubMenu Editor all go off.
TEST_F(CommandsDesignTest, CommandsMenuEnablingRules) {
    struct Case {
        const char* Name;
        int Category, Command;
        bool CanAdd, CanDelete;
        bool Add, Delete, Clear, Up, Down, SubMenu;
    };
    const std::vector<Case> Cases = {
        {"first command", 1, 0, true, true, true, true, true, false, true, false},
        {"middle command", 1, 1, true, true, true, true, true, true, true, false},
        {"last, a sub-item", 1, 2, true, true, true, true, true, true, false, true},
        {"no deleting", 1, 2, true, false, true, false, false, true, false, false},
        {"no adding", 1, 1, false, true, false, true, true, true, true, false},
        {"only command", 2, 0, true, true, true, true, true, false, false, false},
        {"nothing selected", 1, -1, true, true, true, false, true, false, false, false},
        // Clearing an empty category deletes nothing, and nothing stands against it.
        {"empty category", 0, -1, true, true, true, false, true, false, false, false},
        // The new-item dialog then offers the first category.
        {"no category", -1, -1, true, true, true, false, false, false, false, false},
    };
    TdxBarCustomizingCommandsDesign& D = Design();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Designer.CanAdd = C.CanAdd;
        Designer.CanDelete = C.CanDelete;
        // LCategoriesClick runs after the index is set, so the commands list belongs to the chosen
        // category before its row is set.
        Page().LCategories().SetItemIndex(C.Category);
        Page().LCategoriesClick();
        Page().LCommands().SetItemIndex(C.Command);
        // Enabled states are computed in the popup handler, so calling it is enough to check them
        // without showing the menu.
        D.CommandsPopupMenuPopup();
        EXPECT_EQ(D.CommandsAdd().Enabled(), C.Add);
        EXPECT_EQ(D.CommandsDelete().Enabled(), C.Delete);
        EXPECT_EQ(D.CommandsClear().Enabled(), C.Clear);
        EXPECT_EQ(D.CommandsMoveUp().Enabled(), C.Up);
        EXPECT_EQ(D.CommandsMoveDown().Enabled(), C.Down);
        EXPECT_EQ(D.CommandsSubMenuEditor().Enabled(), C.SubMenu);
    }
}

// Columns after the name: category row, CanDelete, the category's Visible and ItemsVisible flags,
// then whether anything is selected, the expected Down state of Visible, and whether Delete is
// enabled.
TEST_F(CommandsDesignTest, CategoriesMenuEnablingRules) {
    struct Case {
        const char* Name;
        int Category;
        bool CanDelete;
        bool Visible;
        TdxBarItemVisible ItemsVisible;
        bool Selected, Down, Delete;
    };
    const std::vector<Case> Cases = {
        {"a visible category", 1, true, true, ivAlways, true, true, true},
        {"a hidden category", 2, true, false, ivInCustomizing, true, false, true},
        {"its items may not go", 1, false, true, ivNever, true, true, false},
        {"nothing selected", -1, true, true, ivAlways, false, false, false},
    };
    TdxBarCustomizingCommandsDesign& D = Design();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Designer.CanDelete = C.CanDelete;
        // Row -1 has no category to set, so the manager keeps the flags the previous case left.
        if (C.Category >= 0) {
            Manager->SetCategoryVisible(C.Category, C.Visible);
            Manager->SetCategoryItemsVisible(C.Category, C.ItemsVisible);
        }
        Page().LCategories().SetItemIndex(C.Category);
        Page().LCategoriesClick();
        // The modification count is taken before the popup handler, so setting the Down state and
        // the combo index from the manager must not count as an edit.
        const int Modifications = Designer.Modifications;
        D.CategoriesPopupMenuPopup();
        // Bringing the menu up to date changes nothing in the manager.
        EXPECT_EQ(Designer.Modifications, Modifications);
        EXPECT_TRUE(D.CategoriesAdd().Enabled());
        EXPECT_EQ(D.CategoriesInsert().Enabled(), C.Selected);
        EXPECT_EQ(D.CategoriesRename().Enabled(), C.Selected);
        EXPECT_EQ(D.CategoriesVisible().Enabled(), C.Selected);
        EXPECT_EQ(D.CategoriesItemsVisible().Enabled(), C.Selected);
        EXPECT_EQ(D.CategoriesVisible().Down(), C.Down);
        // With no selection the combo shows no entry (-1); otherwise the entry index equals the
        // enum value, for example ivInCustomizing gives the middle entry.
        EXPECT_EQ(D.CategoriesItemsVisible().ItemIndex(),
                  C.Selected ? static_cast<int>(C.ItemsVisible) : -1);
        EXPECT_EQ(D.CategoriesDelete().Enabled(), C.Delete);
    }
}

// Clicking Visible on category 1, which starts visible, turns it off, and the combo's index is
// written into the manager at once, with no OK step.
TEST_F(CommandsDesignTest, VisibleAndItemsVisibleWriteIntoTheManager) {
    TdxBarCustomizingCommandsDesign& D = Design();
    ClickRow(Page().LCategories(), 1);
    D.CategoriesPopupMenuPopup();
    D.CategoriesVisible().Click();
    EXPECT_FALSE(Manager->GetCategoryVisible(1));
    D.CategoriesItemsVisible().SetItemIndex(ivNever);
    EXPECT_EQ(Manager->GetCategoryItemsVisible(1), ivNever);
}

// The hook records each mode and answers with the next name in order: Add appends "Tools" at row 3
// and selects it; Ins on row 1 puts "View" before File, moving File and Open's category from 1 to
// 2; rename on row 2 is offered "File" and returns "Files".
TEST_F(CommandsDesignTest, CategoriesAreAddedInsertedAndRenamedWithTheNameDialog) {
    std::vector<TdxBarNameMode> Modes;
    std::vector<std::string> Answers = {"Tools", "View", "Files"};
    // The earlier query is kept and restored at the end, so later tests get it back.
    const TdxBarNameQuery Previous =
        SetdxBarNameQuery([&](TdxBarNameMode Mode, std::string& Name, TdxBar*, TdxBars*) {
            Modes.push_back(Mode);
            if (Mode == nmRenameCategory) {
                EXPECT_EQ(Name, "File");
            }
            Name = Answers[Modes.size() - 1];
            return true;
        });
    TdxBarCustomizingCommandsDesign& D = Design();
    pf::TListBox& List = Page().LCategories();
    D.CategoriesAddClick();
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Default", "File", "Edit", "Tools"}));
    EXPECT_EQ(List.ItemIndex(), 3);
    // Insert comes before the selected category, by the list's key too; items follow.
    ClickRow(List, 1);
    Key(Qt::Key_Insert);
    EXPECT_EQ(CategoryNames(),
              (std::vector<std::string>{"Default", "View", "File", "Edit", "Tools"}));
    EXPECT_EQ(Open->Category(), 2);
    EXPECT_EQ(List.ItemIndex(), 1);
    List.SetItemIndex(2);
    D.CategoriesRenameClick();
    EXPECT_EQ(Rows(List), CategoryNames());
    EXPECT_EQ(Manager->Categories()[2], "Files");
    EXPECT_EQ(Modes,
              (std::vector<TdxBarNameMode>{nmNewCategory, nmInsertCategory, nmRenameCategory}));
    SetdxBarNameQuery(Previous);
}

// Del on the File row asks the delete-category question and Clear asks the delete-commands
// question; Cancel on both must leave the three categories, all four items (Open, Save, Recent,
// Copy) and File's list as they were.
TEST_F(CommandsDesignTest, CancelOnTheTwoQuestionsChangesNothing) {
    pf::TDialogScript Script;
    Script.Answer("Are you sure you want to delete the 'File' category?", pf::IDCANCEL);
    Script.Answer("Are you sure you want to delete all commands in the 'File' category?",
                  pf::IDCANCEL);
    ClickRow(Page().LCategories(), 1);
    Key(Qt::Key_Delete);
    Design().CommandsClearClick();
    // Done confirms both questions were actually asked, and no mismatches confirms no other text
    // appeared.
    EXPECT_TRUE(Script.Done());
    EXPECT_TRUE(Script.Mismatches().empty());
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Default", "File", "Edit"}));
    EXPECT_EQ(Manager->GetItemCount(), 4);
    EXPECT_TRUE(Designer.Deleted.empty());
    EXPECT_EQ(Rows(Page().LCommands()), (std::vector<std::string>{"&Open", "&Save", "&Recent"}));
}

// Clearing Edit deletes Copy through the designer; deleting Edit, then File, removes each category
// together with its items, so the item count ends at 0.
TEST_F(CommandsDesignTest, OkDeletesTheCategoryOrItsCommandsButNeverTheOnlyCategory) {
    pf::TDialogScript Script;
    Script.Answer("Are you sure you want to delete all commands in the 'Edit' category?", pf::IDOK);
    Script.Answer("Are you sure you want to delete the 'Edit' category?", pf::IDOK);
    Script.Answer("Are you sure you want to delete the 'File' category?", pf::IDOK);
    pf::TListBox& List = Page().LCategories();
    ClickRow(List, 2);
    Design().CommandsClearClick();
    EXPECT_EQ(Designer.Deleted, (std::vector<std::string>{"btnCopy"}));
    EXPECT_EQ(Page().LCommands().SelectedItem(), nullptr);
    EXPECT_TRUE(Rows(Page().LCommands()).empty());
    // The last category goes: the new last one takes the selection.
    Key(Qt::Key_Delete);
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Default", "File"}));
    EXPECT_EQ(List.ItemIndex(), 1);
    // File is now the selected last row, so this Del removes it and its three items.
    Key(Qt::Key_Delete);
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Default"}));
    EXPECT_EQ(Manager->GetItemCount(), 0);
    // Its entry stays enabled, as nothing stands against deleting its items; the deleting itself
    // refuses, without asking.
    Design().CategoriesPopupMenuPopup();
    EXPECT_TRUE(Design().CategoriesDelete().Enabled());
    // The script holds only three answers and Done already held, so this Del must neither ask nor
    // delete.
    Key(Qt::Key_Delete);
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Default"}));
    EXPECT_TRUE(Script.Done());
}

// Deleting Save at row 1 leaves Recent at row 1 selected, in the list and in the designer;
// deleting Recent, now the last row, moves the selection to row 0, Open.
TEST_F(CommandsDesignTest, DeleteKeepsTheSelectionAtItsPosition) {
    ClickRow(Page().LCategories(), 1);
    TCommandsListBox& List = Page().LCommands();
    ClickRow(List, 1);
    EXPECT_EQ(Designer.Selected, Save);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Designer.Deleted, (std::vector<std::string>{"btnSave"}));
    EXPECT_EQ(Rows(List), (std::vector<std::string>{"&Open", "&Recent"}));
    EXPECT_EQ(List.ItemIndex(), 1);
    EXPECT_EQ(Designer.Selected, Recent);
    // At the last entry the selection moves up.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Rows(List), (std::vector<std::string>{"&Open"}));
    EXPECT_EQ(List.ItemIndex(), 0);
    EXPECT_EQ(Designer.Selected, Open);
}

// Ctrl+Up on row 0 changes nothing and counts no modification. Ctrl+Down moves Open below Save in
// the list and in the manager's item order. Of the next two Ctrl+Down presses, the first moves
// Open to row 2 and the second, at the end, does nothing.
TEST_F(CommandsDesignTest, CommandsMoveWithCtrlArrowsButNotPastTheEnds) {
    ClickRow(Page().LCategories(), 1);
    TCommandsListBox& List = Page().LCommands();
    ClickRow(List, 0);
    const int Modifications = Designer.Modifications;
    Key(Qt::Key_Up, true);
    EXPECT_EQ(Rows(List), (std::vector<std::string>{"&Open", "&Save", "&Recent"}));
    EXPECT_EQ(List.ItemIndex(), 0);
    EXPECT_EQ(Designer.Modifications, Modifications);
    Key(Qt::Key_Down, true);
    EXPECT_EQ(Rows(List), (std::vector<std::string>{"&Save", "&Open", "&Recent"}));
    EXPECT_EQ(List.ItemIndex(), 1);
    EXPECT_LT(Manager->IndexOfItem(Save), Manager->IndexOfItem(Open));
    Key(Qt::Key_Down, true);
    Key(Qt::Key_Down, true);
    EXPECT_EQ(Rows(List), (std::vector<std::string>{"&Save", "&Recent", "&Open"}));
    EXPECT_EQ(List.ItemIndex(), 2);
    Design().CommandsMoveUpClick();
    EXPECT_EQ(Rows(List), (std::vector<std::string>{"&Save", "&Open", "&Recent"}));
}

// Press on Edit's row, then two small moves upward to start the drag before reaching row 0; while
// dragging, DraggedCategory reports the target row.
TEST_F(CommandsDesignTest, ACategoryIsDraggedToANewPlace) {
    pf::TListBox& List = Page().LCategories();
    const pg::TPoint From = RowPoint(List, 2);
    Input.MoveTo(From);
    Input.Press(From);
    Input.MoveTo({From.X, From.Y - 3});
    Input.MoveTo({From.X, From.Y - 8});
    Input.MoveTo(RowPoint(List, 0));
    EXPECT_EQ(Design().DraggedCategory(), 0);
    Input.Release(RowPoint(List, 0));
    testsupport::PumpUntilIdle();
    // Moving Edit to the front renumbers the items' categories with it: Copy goes from 2 to 0 and
    // Open, in File, from 1 to 2.
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Edit", "Default", "File"}));
    EXPECT_EQ(Rows(List), CategoryNames());
    EXPECT_EQ(List.ItemIndex(), 0);
    EXPECT_EQ(Copy->Category(), 0);
    EXPECT_EQ(Open->Category(), 2);
    EXPECT_EQ(Design().DraggedCategory(), -1);
}

TEST_F(CommandsDesignTest, AddMakesTheItemAndSelectsIt) {
    ClickRow(Page().LCategories(), 2);
    ClickRow(Page().LCommands(), 0);
    // The callback is scheduled before the key that opens the add editor, so it runs while that
    // editor is up; it finds the editor among the screen's forms, checks the offered category is
    // the selected row 2, names the item and confirms.
    Clock.Schedule(Clock.Now() + 100, [] {
        TdxBarItemAddEditor* Editor = nullptr;
        for (int I = 0; I < pf::Screen().FormCount() && !Editor; ++I)
            Editor = dynamic_cast<TdxBarItemAddEditor*>(pf::Screen().Forms(I));
        // An ASSERT inside the lambda returns only from the lambda.
        ASSERT_NE(Editor, nullptr);
        EXPECT_EQ(Editor->ComboBox2.ItemIndex(), 2);
        Editor->Edit2.SetText("&Paste");
        Editor->BOkClick();
    });
    Key(Qt::Key_Insert);
    TCommandsListBox& List = Page().LCommands();
    // The new item is appended to Edit's list and becomes the selection both in the list and in
    // the designer.
    EXPECT_EQ(Rows(List), (std::vector<std::string>{"&Copy", "&Paste"}));
    EXPECT_EQ(List.ItemIndex(), 1);
    ASSERT_NE(List.SelectedItem(), nullptr);
    EXPECT_EQ(List.SelectedItem()->Category(), 2);
    EXPECT_EQ(Designer.Selected, List.SelectedItem());
}

// With no category selected, Add stays enabled and the editor offers category 0; Offered starts at
// -2 so a callback that never ran cannot pass for -1 or 0.
TEST_F(CommandsDesignTest, AddWithoutASelectedCategoryOffersTheFirst) {
    Page().LCategories().SetItemIndex(-1);
    Page().LCategoriesClick();
    Design().CommandsPopupMenuPopup();
    ASSERT_TRUE(Design().CommandsAdd().Enabled());
    int Offered = -2;
    Clock.Schedule(Clock.Now() + 100, [&] {
        TdxBarItemAddEditor* Editor = nullptr;
        for (int I = 0; I < pf::Screen().FormCount() && !Editor; ++I)
            Editor = dynamic_cast<TdxBarItemAddEditor*>(pf::Screen().Forms(I));
        ASSERT_NE(Editor, nullptr);
        Offered = Editor->ComboBox2.ItemIndex();
        Editor->BOkClick();
    });
    Design().CommandsAdd().Click();
    EXPECT_EQ(Offered, 0);
    // Four fixture items plus the new one make five, the new one last at index 4.
    ASSERT_EQ(Manager->GetItemCount(), 5);
    EXPECT_EQ(Manager->GetItem(4)->Category(), 0);
}

// The callback is scheduled before the right click, so it runs while the commands menu is up: it
// records whether SubMenu Editor was enabled for Recent, then clicks the menu's sixth link. The
// editor then opening on Recent's links shows that this link ran SubMenu Editor.
TEST_F(CommandsDesignTest, SubMenuEditorOpensOnTheSelectedSubItem) {
    ClickRow(Page().LCategories(), 1);
    TCommandsListBox& List = Page().LCommands();
    // A right click selects the entry and pops up the commands menu; its entry runs.
    TdxBarPopupMenu& Menu = Design().CommandsPopupMenu();
    bool Enabled = false;
    Clock.Schedule(Clock.Now() + 10, [&] {
        Enabled = Design().CommandsSubMenuEditor().Enabled();
        Input.Click(CentreOf(Menu.ItemLinks(), 5));
    });
    ClickRow(List, 2, Qt::RightButton);
    EXPECT_TRUE(Enabled);
    EXPECT_FALSE(Menu.Shown());
    testsupport::PumpUntilIdle();
    ASSERT_NE(GetSubMenuEditor(), nullptr);
    EXPECT_EQ(GetSubMenuEditor()->ItemLinks(), &Recent->ItemLinks());

    // The editor asks the page to show the owner of its links.
    Dialog->PageControl().SetActivePage(&Dialog->ToolbarsPage());
    List.SetItemIndex(0);
    ShowSubMenuEditor(&Recent->ItemLinks());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Dialog->PageControl().ActivePage(), &Dialog->CommandsPage());
    EXPECT_EQ(List.SelectedItem(), Recent);
}

// The first click shows the categories menu; the callback, run while the menu is up, records the
// button's checked state and the menu window's top-left corner, saves screenshots of the dialog
// and the menu into a temporary folder, and clicks the button again.
TEST_F(CommandsDesignTest, ThePopupButtonShowsItsMenuBelowIt) {
    TCheckableButton& Button = Design().CategoriesPopupButton();
    TdxBarPopupMenu& Menu = Design().CategoriesPopupMenu();
    ClickRow(Page().LCategories(), 1);
    testsupport::TempFolder Folder("customizing_commands_design");
    bool Checked = false;
    pg::TPoint At{};
    Clock.Schedule(Clock.Now() + 10, [&] {
        Checked = Button.Checked();
        TdxBarSubMenuControl* Window = Menu.GetSubMenuControl();
        ASSERT_NE(Window, nullptr);
        At = {Window->Left(), Window->Top()};
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(testsupport::SaveWindowPng(Dialog->Handle(), Folder.PathOf("page.png")));
        EXPECT_TRUE(
            testsupport::SaveWindowPng(Window->Handle(), Folder.PathOf("categories_menu.png")));
        // A press on the button closes the menu and does not open it again.
        Input.Click(Button.ClientToScreen({5, 5}));
    });
    Input.Click(Button.ClientToScreen({5, 5}));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Checked);
    // The menu's top-left corner sits just under the button's bottom-left corner, client point (0,
    // Height) on the screen.
    EXPECT_EQ(At, Button.ClientToScreen({0, Button.Height()}));
    EXPECT_FALSE(Menu.Shown());
    EXPECT_FALSE(Button.Checked());
}

} // namespace
} // namespace toolkit::bars
