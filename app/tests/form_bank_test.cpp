#include "app/form_bank.h"

#include "app/form_global.h"
#include "app/tests/librarian_fixture.h"
#include "editors/form_common.h"
#include "model/elements/bank.h"
#include "model/elements/global.h"
#include "model/elements/patch.h"
#include "model/preview/preview.h"
#include "platform/core/ini_file.h"
#include "platform/forms/screen.h"

#include <optional>
#include <string>
#include <vector>

namespace pg = platform::gdi;
namespace pw = platform::win;

namespace app::test {

namespace {

namespace pc = platform::core;

class FormBankTest : public LibrarianTest {
protected:
    static std::vector<std::string> Names(model::TBank& bank, int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i)
            names.push_back(Trimmed(bank.Elem(i)));
        return names;
    }
};

TEST_F(FormBankTest, OpensFromTheLibraryWithItsColumnsAndClosesKeepingItsPlace) {
    TFormLibrary& library = OpenLibrary({{model::etPatchBank, "Leads"}});
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    // A double click on the library's row opens the bank's window.
    driver.Click(RowPoint(library.DrawGrid, 0));
    driver.Click(RowPoint(library.DrawGrid, 0));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(bank.EditorOpen);
    auto* window = dynamic_cast<TFormBank*>(main.ActiveMDIChild());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(&window->Bank(), &bank);
    EXPECT_EQ(window->Caption(), "Patch Bank Leads [Location : Untitled.Lib]");
    EXPECT_EQ(window->HelpContext, 13);
    EXPECT_EQ(window->DrawGrid.RowCount(), 128);
    const struct {
        const char* text;
        int width;
    } sections[] = {{"Type", 32}, {"  Name", 110}, {"  Number", 60}, {"  Modified Date", 90}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window->Header.Sections(i).Text, sections[i].text);
        EXPECT_EQ(window->Header.Sections(i).Width, sections[i].width);
    }
    EXPECT_EQ(window->ImportFrom.Caption, "Import From Synth");
    EXPECT_EQ(window->Width(), window->Panel.Width() + 23);

    window->SetBounds(600, 20, window->Width(), window->Height());
    Run(1000);
    driver.Click(RowPoint(window->DrawGrid, 2));
    EXPECT_TRUE(bank.Elem(2).Selected);
    EXPECT_TRUE(testsupport::SaveWindowPng(window->Handle(), Png("bank.png")));

    window->Close();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(bank.EditorOpen);
    EXPECT_EQ(bank.Editor, nullptr);
    EXPECT_EQ(bank.EditorLeft, 600);
    EXPECT_EQ(bank.EditorTop, 20);
}

// Opened from the library and closed as it stood, the window of a bank or global set keeps the
// library saved: the place and size it was given are no change of the user's.
TEST_F(FormBankTest, AWindowOpenedAndClosedUnmovedLeavesTheLibrarySaved) {
    for (const std::int16_t type : {model::etPatchBank, model::etRhythmBank, model::etGlobal}) {
        SCOPED_TRACE(model::GetTypeName(type));
        TFormLibrary& library = OpenLibrary({{type, "Looked At"}});
        Run(1000);
        driver.Click(RowPoint(library.DrawGrid, 0));
        driver.Click(RowPoint(library.DrawGrid, 0));
        testsupport::PumpUntilIdle();
        model::TLibElem& opened = library.Library().Elem(0);
        ASSERT_TRUE(opened.EditorOpen);
        main.ActiveMDIChild()->Close();
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(opened.EditorOpen);
        EXPECT_TRUE(library.Library().Saved);
        library.Close();
        testsupport::PumpUntilIdle();
    }
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{});
    EXPECT_EQ(main.MDIChildCount(), 0);
}

// A bank or global set whose window fields were edited by hand (a place far off or above and
// left, a size the window does not take) opens its window and closes it unmoved with the library
// still saved: what the window made of those fields is no change of the user's.
TEST_F(FormBankTest, AWindowOfHandEditedFieldsClosedUnmovedLeavesTheLibrarySaved) {
    const struct {
        std::int16_t left, top, width, height;
    } cases[] = {{30000, 30000, 300, 300},
                 {-3000, -2000, 300, 300},
                 {10, 10, 30000, 30000},
                 {10, 10, -300, 0},
                 {50, -1, 5, 5}};
    for (const std::int16_t type : {model::etPatchBank, model::etRhythmBank, model::etGlobal})
        for (const auto& c : cases) {
            SCOPED_TRACE(model::GetTypeName(type) + " " + std::to_string(c.left) + "," +
                         std::to_string(c.top) + " " + std::to_string(c.width) + "x" +
                         std::to_string(c.height));
            TFormLibrary& library = OpenLibrary({{type, "Edited"}});
            model::TLibElem& elem = library.Library().Elem(0);
            elem.EditorLeft = c.left;
            elem.EditorTop = c.top;
            if (auto* bank = dynamic_cast<model::TBank*>(&elem)) {
                bank->Width = c.width;
                bank->Height = c.height;
            }
            Run(1000);
            driver.Click(RowPoint(library.DrawGrid, 0));
            driver.Click(RowPoint(library.DrawGrid, 0));
            testsupport::PumpUntilIdle();
            ASSERT_TRUE(elem.EditorOpen);
            main.ActiveMDIChild()->Close();
            testsupport::PumpUntilIdle();
            EXPECT_FALSE(elem.EditorOpen);
            EXPECT_TRUE(library.Library().Saved);
            library.Close();
            testsupport::PumpUntilIdle();
            EXPECT_EQ(dialogs.messages, std::vector<std::string>{});
            dialogs.messages.clear();
            while (main.MDIChildCount() > 0) {
                main.MDIChildren(0)->Close();
                testsupport::PumpUntilIdle();
            }
        }
}

// Undo on a patch's common page leaves the patch's modified state alone, yet the bank's list
// shows the name it took back at once, as it shows a typed one.
TEST_F(FormBankTest, TheBankListShowsANameTakenBackByUndoAtOnce) {
    TFormLibrary& library = OpenLibrary({{model::etPatchBank, "Leads"}});
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    TFormBank& window = OpenWindow<TFormBank>(bank, 500, 0);
    auto& patch = static_cast<model::TPatch&>(bank.Elem(0));
    patch.SetName("", false);
    window.Repaint();
    editors::TFormCommon& page = editors::OpenCommonPage(patch, main);
    page.SetBounds(0, 300, page.Width(), page.Height());
    testsupport::PumpUntilIdle();
    const forms::TRect tab = page.TabbedNotebook1.TabRect(0);
    driver.Click(page.TabbedNotebook1.ClientToScreen(
        {(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2}));
    ASSERT_EQ(page.TabbedNotebook1.PageIndex(), 0);
    const pw::HWND grid = window.DrawGrid.Handle();
    // The first rows of the list: the patch's is the first.
    const int rows = 2 * TElemListForm::RowHeight;
    const auto shown = SurfacePixels(grid, rows);
    driver.Click(page.EditName.ClientToScreen({10, 10}));
    driver.TypeKey('P', "P");
    ASSERT_EQ(patch.GetName(), "P");
    EXPECT_NE(SurfacePixels(grid, rows), shown) << "the typed name is listed";
    EXPECT_EQ(SurfacePixels(grid, rows), RepaintedPixels(grid, rows));

    // (Typing may have recorded the key more than once: each undo step takes one back.)
    for (int i = 0; i < 4 && patch.GetName() != ""; ++i)
        page.BtnUndoClick(&page.BtnUndo);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(patch.GetName(), "");
    const auto undone = SurfacePixels(grid, rows);
    EXPECT_EQ(undone, shown);
    EXPECT_EQ(undone, RepaintedPixels(grid, rows));
}

TEST_F(FormBankTest, ARhythmBankWindowIsLowAndItsPopupCannotImportOrExport) {
    TFormLibrary& library =
        OpenLibrary({{model::etRhythmBank, "Drums"}, {model::etPatchBank, "Leads"}});
    const struct {
        int entry;
        int height;
        bool importable;
    } cases[] = {{0, 114, false}, {1, 400, true}};
    for (const auto& c : cases) {
        TFormBank& window = OpenWindow<TFormBank>(library.Library().Elem(c.entry), 600, 0);
        EXPECT_EQ(window.Height(), c.height) << c.entry;
        After(100, [&] { driver.TypeKey(pw::VK_ESCAPE, "\x1b"); });
        const TPoint point = RowPoint(window.DrawGrid, 1);
        driver.Click(point, Qt::RightButton);
        Run(1000);
        EXPECT_EQ(window.PopupElem(), &window.Bank().Elem(1)) << c.entry;
        EXPECT_NEAR(window.PopupMenu.PopupPoint().X, point.X, 4);
        EXPECT_NEAR(window.PopupMenu.PopupPoint().Y, point.Y, 6);
        EXPECT_EQ(window.ImportFrom.Enabled, c.importable) << c.entry;
        EXPECT_EQ(window.ExportTo.Enabled, c.importable) << c.entry;
        window.Close();
        testsupport::PumpUntilIdle();
    }
}

TEST_F(FormBankTest, PatchesFromALibraryMustFitBelowTheDropRowAndTakeTheBanksPlaces) {
    TFormLibrary& library = OpenLibrary({{model::etPatch, "One"},
                                         {model::etPatch, "Two"},
                                         {model::etPatch, "Three"},
                                         {model::etPatchBank, "Leads"},
                                         {model::etPerformanceBank, "Stacks"}});
    auto& patches = static_cast<model::TBank&>(library.Library().Elem(3));
    TFormBank& window = OpenWindow<TFormBank>(patches, 600, 0);
    window.DrawGrid.SetTopRow(120);
    testsupport::PumpUntilIdle();
    // Rows 127 to 129 do not all exist.
    DragFromLibrary(library, {0, 1, 2}, RowPoint(window.DrawGrid, 126));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(Trimmed(patches.Elem(126)), "");

    DragFromLibrary(library, {0, 1, 2}, RowPoint(window.DrawGrid, 124));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Names(patches, 124, 127), (std::vector<std::string>{"One", "Two", "Three", ""}));
    for (int i = 124; i <= 126; ++i) {
        EXPECT_EQ(patches.Elem(i).Number, i + 1);
        EXPECT_EQ(patches.Elem(i).Memory, patches.Memory);
        EXPECT_FALSE(patches.Elem(i).Temporary);
    }
    EXPECT_EQ(patches.Elem(124).GetLocation(), "User : 125");
    EXPECT_EQ(library.Library().Count(), 5); // a copy leaves the library whole

    // A performance bank takes no patches.
    TFormBank& stacks = OpenWindow<TFormBank>(library.Library().Elem(4), 600, 0);
    DragFromLibrary(library, {0}, RowPoint(stacks.DrawGrid, 0));
    EXPECT_FALSE(accepted);

    // Moved: the bank took all three, so they leave the library.
    stacks.Close();
    testsupport::PumpUntilIdle();
    DragFromLibrary(library, {0, 1, 2}, RowPoint(window.DrawGrid, 120), /*move=*/true);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Names(patches, 120, 123), (std::vector<std::string>{"One", "Two", "Three", ""}));
    EXPECT_EQ(library.Library().Count(), 2);
}

// Three entries dropped so that the last lands on the bank's last row fill the rows up to it;
// one row lower the last would fall past the bank, and the drop is refused, from a library or
// from another bank alike.
TEST_F(FormBankTest, ADropThatEndsOnTheLastRowFillsItAndOneRowLowerIsRefused) {
    TFormLibrary& library = OpenLibrary({{model::etPatch, "One"},
                                         {model::etPatch, "Two"},
                                         {model::etPatch, "Three"},
                                         {model::etPatchBank, "Leads"},
                                         {model::etPatchBank, "Pads"}});
    auto& leads = static_cast<model::TBank&>(library.Library().Elem(3));
    auto& pads = static_cast<model::TBank&>(library.Library().Elem(4));
    const char* padNames[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        pads.Elem(i).SetName(padNames[i], false);
    TFormBank& window = OpenWindow<TFormBank>(leads, 600, 0);
    window.DrawGrid.SetTopRow(120);
    testsupport::PumpUntilIdle();

    DragFromLibrary(library, {0, 1, 2}, RowPoint(window.DrawGrid, 126));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(Names(leads, 125, 127), (std::vector<std::string>{"", "", ""}));
    DragFromLibrary(library, {0, 1, 2}, RowPoint(window.DrawGrid, 125));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Names(leads, 124, 127), (std::vector<std::string>{"", "One", "Two", "Three"}));
    EXPECT_EQ(leads.Elem(127).Number, 128);
    EXPECT_EQ(leads.Elem(127).GetLocation(), "User : 128");

    // The first three entries of another bank, selected as a user selects them.
    TFormBank& from = OpenWindow<TFormBank>(pads, 0, 300);
    driver.Click(RowPoint(from.DrawGrid, 0));
    Run(1000);
    driver.HoldKey(pw::VK_SHIFT);
    driver.Click(RowPoint(from.DrawGrid, 2));
    driver.ReleaseKey(pw::VK_SHIFT);
    Run(1000);
    window.BringToFront();
    testsupport::PumpUntilIdle();
    Drag(RowPoint(from.DrawGrid, 0), RowPoint(window.DrawGrid, 126));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(Names(leads, 125, 127), (std::vector<std::string>{"One", "Two", "Three"}));
    Drag(RowPoint(from.DrawGrid, 0), RowPoint(window.DrawGrid, 125));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Names(leads, 124, 127), (std::vector<std::string>{"", "A", "B", "C"}));
    EXPECT_EQ(leads.Elem(127).Number, 128);
}

TEST_F(FormBankTest, ADoubleClickOpensTheEntrysEditorAndAClickOnThePanelClearsTheSelection) {
    TFormLibrary& library = OpenLibrary({{model::etPatchBank, "Leads"}});
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    TFormBank& window = OpenWindow<TFormBank>(bank, 600, 0);
    driver.Click(RowPoint(window.DrawGrid, 3));
    driver.Click(RowPoint(window.DrawGrid, 3));
    Run(1000);
    EXPECT_TRUE(bank.Elem(3).EditorOpen);
    EXPECT_FALSE(bank.Elem(2).EditorOpen);

    window.BringToFront();
    testsupport::PumpUntilIdle();
    driver.Click(RowPoint(window.DrawGrid, 5));
    Run(1000);
    ASSERT_TRUE(bank.Elem(5).Selected);
    driver.Click(window.Panel.ClientToScreen({4, window.Panel.Height() - 4}));
    Run(1000);
    for (int i = 0; i < bank.Count(); ++i)
        EXPECT_FALSE(bank.Elem(i).Selected) << i;
}

TEST_F(FormBankTest, EntriesDroppedIntoACardBankAreNumberedCardEntries) {
    TFormLibrary& library = OpenLibrary({{model::etPatch, "One"}, {model::etPatchBank, "Cards"}});
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(1));
    bank.Memory = false;
    model::TLibElem& one = library.Library().Elem(0);
    one.Memory = true;
    one.Temporary = true;
    TFormBank& window = OpenWindow<TFormBank>(bank, 600, 0);
    DragFromLibrary(library, {0}, RowPoint(window.DrawGrid, 6));
    ASSERT_TRUE(accepted);
    EXPECT_EQ(Trimmed(bank.Elem(6)), "One");
    EXPECT_FALSE(bank.Elem(6).Memory);
    EXPECT_FALSE(bank.Elem(6).Temporary);
    EXPECT_EQ(bank.Elem(6).Number, 7);
    EXPECT_EQ(bank.Elem(6).GetLocation(), "Card : 7");
}

TEST_F(FormBankTest, AStoredHeightIsTakenAndTheGridFillsThePanelBelowTheHeader) {
    TFormLibrary& library = OpenLibrary({{model::etPerformanceBank, "Stacks"}});
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    bank.Height = 300;
    TFormBank& window = OpenWindow<TFormBank>(bank, 600, 0);
    EXPECT_EQ(window.Height(), 300);
    EXPECT_EQ(window.DrawGrid.RowCount(), 32);
    for (const int height : {300, 460}) {
        window.SetHeight(height);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(window.Panel.Height(), window.ClientHeight() - 8) << height;
        EXPECT_EQ(window.DrawGrid.Height(), window.Panel.Height() - 16 - window.Header.Height() - 1)
            << height;
        EXPECT_EQ(window.Width(), window.Panel.Width() + 23) << height;
    }
}

TEST_F(FormBankTest, ADragWithinTheBankCopiesTheEntriesAsTheyStoodBeforeTheDrop) {
    TFormLibrary& library = OpenLibrary({{model::etPatchBank, "Leads"}});
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        bank.Elem(i).SetName(names[i], false);
    TFormBank& window = OpenWindow<TFormBank>(bank, 600, 0);
    driver.Click(RowPoint(window.DrawGrid, 0));
    Run(1000);
    driver.HoldKey(pw::VK_SHIFT);
    driver.Click(RowPoint(window.DrawGrid, 2));
    driver.ReleaseKey(pw::VK_SHIFT);
    Run(1000);

    // Back onto the very rows: nothing changes.
    bank.Elem(0).ModifiedDate = 0;
    Drag(RowPoint(window.DrawGrid, 0), RowPoint(window.DrawGrid, 0));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Names(bank, 0, 3), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(bank.Elem(0).ModifiedDate, 0);

    // Entries 1 to 3 onto row 2: shifted by one, not the first repeated.
    Drag(RowPoint(window.DrawGrid, 0), RowPoint(window.DrawGrid, 1));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Names(bank, 0, 4), (std::vector<std::string>{"A", "A", "B", "C", ""}));
    EXPECT_EQ(bank.Elem(3).Number, 4);
}

TEST_F(FormBankTest, BanksTakeDropsFromBanksOfTheirKindOnly) {
    TFormLibrary& library = OpenLibrary({{model::etPatchBank, "Leads"},
                                         {model::etPatchBank, "Pads"},
                                         {model::etPerformanceBank, "Stacks"}});
    auto& leads = static_cast<model::TBank&>(library.Library().Elem(0));
    auto& pads = static_cast<model::TBank&>(library.Library().Elem(1));
    leads.Elem(0).SetName("Saw", false);
    TFormBank& from = OpenWindow<TFormBank>(leads, 0, 300);
    TFormBank& to = OpenWindow<TFormBank>(pads, 600, 0);
    Drag(RowPoint(from.DrawGrid, 0), RowPoint(to.DrawGrid, 3));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Trimmed(pads.Elem(3)), "Saw");
    EXPECT_EQ(pads.Elem(3).Number, 4);

    TFormBank& stacks = OpenWindow<TFormBank>(library.Library().Elem(2), 600, 0);
    Drag(RowPoint(stacks.DrawGrid, 0), RowPoint(from.DrawGrid, 5));
    EXPECT_FALSE(accepted);
}

TEST_F(FormBankTest, ADragOfEntriesOntoALibraryCopiesThemWithoutAsking) {
    TFormLibrary& library = OpenLibrary({{model::etPatchBank, "Leads"}});
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    bank.Elem(5).SetName("Bell", false);
    TFormBank& window = OpenWindow<TFormBank>(bank, 600, 0);
    // Until the library window answers drags itself, it takes what comes from a bank.
    if (!library.DrawGrid.OnDragOver)
        library.DrawGrid.OnDragOver = [this](forms::TObject*, forms::TObject*, int, int,
                                             forms::TDragState, bool& accept) {
            accept = true;
            main.DragInfo().Accept = true;
        };
    Drag(RowPoint(window.DrawGrid, 5), RowPoint(library.DrawGrid, 3));
    EXPECT_TRUE(accepted);
    ASSERT_EQ(library.Library().Count(), 2);
    EXPECT_EQ(Trimmed(library.Library().Elem(1)), "Bell");
    EXPECT_EQ(library.Library().Elem(1).GetLocation(), "User : 6");
    EXPECT_FALSE(library.Library().Saved);
}

// Entries of a bank or a global never go into the trash by a drag: dropped on the bin, or on the
// trash window's list, they are refused and nothing lands in the trash.
TEST_F(FormBankTest, EntriesDraggedFromABankOrAGlobalOntoTheTrashAreRefused) {
    TFormLibrary& library =
        OpenLibrary({{model::etPatchBank, "Leads"}, {model::etGlobal, "Studio"}});
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    bank.Elem(0).SetName("Saw", false);
    TFormBank& bankWindow = OpenWindow<TFormBank>(bank, 0, 0);
    TFormGlobal& globalWindow =
        OpenWindow<TFormGlobal>(static_cast<model::TGlobal&>(library.Library().Elem(1)), 0, 400);
    const struct {
        const char* name;
        TElemListForm* window;
    } sources[] = {{"bank", &bankWindow}, {"global", &globalWindow}};
    const auto expectNothingInTheTrash = [&] {
        EXPECT_FALSE(accepted);
        EXPECT_EQ(main.TrashLibrary().Count(), 0);
    };

    ASSERT_TRUE(main.TrashVuoto.Visible());
    const TPoint bin =
        main.TrashVuoto.ClientToScreen({main.TrashVuoto.Width() / 2, main.TrashVuoto.Height() / 2});
    for (const auto& source : sources) {
        SCOPED_TRACE(std::string(source.name) + " onto the bin");
        source.window->BringToFront();
        testsupport::PumpUntilIdle();
        Drag(RowPoint(source.window->DrawGrid, 0), bin);
        expectNothingInTheTrash();
        EXPECT_TRUE(main.TrashVuoto.Visible()) << "the bin shows full";
    }

    Click(main.TrashVuoto);
    Click(main.TrashVuoto);
    ASSERT_NE(main.TrashWindow, nullptr);
    TFormLibrary& trash = *main.TrashWindow;
    trash.SetBounds(500, 0, trash.Width(), trash.Height());
    testsupport::PumpUntilIdle();
    for (const auto& source : sources) {
        SCOPED_TRACE(std::string(source.name) + " onto the trash window");
        source.window->BringToFront();
        testsupport::PumpUntilIdle();
        Drag(RowPoint(source.window->DrawGrid, 0), RowPoint(trash.DrawGrid, 2));
        expectNothingInTheTrash();
    }
}

// A bank whose window is open and that leaves its library, into the trash or destroyed, takes
// its window along: nothing is left showing an element that is gone.
TEST_F(FormBankTest, ABankLeavingItsLibraryTakesItsOpenWindowAlong) {
    enum class TWay { DeleteSelected, PopupDelete, Empty };
    const struct {
        TWay way;
        const char* name;
        int toTrash;
    } cases[] = {
        {TWay::DeleteSelected, "Delete Selected", 1},
        {TWay::PopupDelete, "the popup's Delete", 0},
        {TWay::Empty, "New, answered Yes", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int trashBefore = main.TrashLibrary().Count();
        TFormLibrary& library =
            OpenLibrary({{model::etPatch, "Solo"}, {model::etPatchBank, "Leads"}});
        const int childrenBefore = main.MDIChildCount();
        OpenWindow<TFormBank>(library.Library().Elem(1), 600, 0);
        ASSERT_EQ(main.MDIChildCount(), childrenBefore + 1);
        switch (c.way) {
        case TWay::DeleteSelected:
            library.Library().Elem(0).Selected = false;
            library.Library().Elem(1).Selected = true;
            Click(library.SpeedDelete);
            break;
        case TWay::PopupDelete:
            After(100, [&] {
                // Delete is the popup's last item.
                ClickPopupItem(library.PopupMenu, library.PopupMenu.Items().Count() - 1);
            });
            driver.Click(RowPoint(library.DrawGrid, 1), Qt::RightButton);
            break;
        case TWay::Empty:
            dialogs.answer = model::mrYes;
            Click(library.SpeedNuovo);
            break;
        }
        testsupport::PumpUntilIdle();
        EXPECT_EQ(main.MDIChildCount(), childrenBefore);
        for (int i = 0; i < main.MDIChildCount(); ++i)
            EXPECT_EQ(dynamic_cast<TFormBank*>(main.MDIChildren(i)), nullptr);
        EXPECT_EQ(main.TrashLibrary().Count(), trashBefore + c.toTrash);
        if (c.toTrash > 0) {
            EXPECT_FALSE(main.TrashLibrary().Elems.back()->EditorOpen);
        }
        EXPECT_FALSE(library.Library().Saved);
        // Gone unasked, so that the next case starts with no window of this one's.
        dialogs.answer = model::mrNo;
        library.Close();
        testsupport::PumpUntilIdle();
        Run(1000);
    }
}

// With a bank's window active, the commands on a library reach the library that holds the bank:
// Save writes it without a dialog, and Close shuts the bank's window only.
TEST_F(FormBankTest, TheFileCommandsOfABankWindowReachTheLibraryThatHoldsIt) {
    TFormLibrary& library = OpenLibrary({{model::etPatchBank, "Leads"}});
    library.Library().FileName = (folder / "Banks.Lib").string();
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    TFormBank& window = OpenWindow<TFormBank>(bank, 600, 0);
    library.Library().Saved = false;
    main.EnableMenuItems();
    ASSERT_EQ(main.ActiveMDIChild(), &window);
    EXPECT_TRUE(main.FileCloseItem.Enabled());
    EXPECT_TRUE(main.FileSaveAsItem.Enabled());
    EXPECT_TRUE(main.FilePrintItem.Enabled());
    ASSERT_TRUE(main.FileSaveItem.Enabled());

    main.FileSaveItem.Click();
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(library.Library().Saved);
    EXPECT_TRUE(std::filesystem::exists(folder / "Banks.Lib"));
    EXPECT_FALSE(main.FileSaveItem.Enabled());

    main.FileCloseItem.Click();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(bank.EditorOpen);
    ASSERT_EQ(main.MDIChildCount(), 1);
    EXPECT_EQ(main.MDIChildren(0), &library);
}

// The program's close leaves a bank's window to its library: the library behind it asks its
// question and is recorded, and its close takes the bank's window with it.
TEST_F(FormBankTest, TheProgramsCloseTakesABankWindowWithItsLibrary) {
    TFormLibrary& library = OpenLibrary({{model::etPatchBank, "Leads"}});
    library.Library().FileName = (folder / "Banks.Lib").string();
    ASSERT_TRUE(library.Library().SaveFile(false));
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    OpenWindow<TFormBank>(bank, 600, 0);
    library.Library().Saved = false;
    dialogs.messages.clear();
    dialogs.answer = model::mrNo;

    main.Close();
    testsupport::PumpUntilIdle();

    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Banks.Lib Was Not Saved, Save It ?"}));
    EXPECT_TRUE(forms::Application().Terminated());
    const platform::core::TIniFile ini(model::SettingsFileName);
    EXPECT_EQ(ini.ReadInteger("Desktop", "Num Library", -1), 1);
    EXPECT_EQ(ini.ReadString("Desktop", "Library1", ""), (folder / "Banks.Lib").string());
    forms::Application().ResetTerminated();
}

using BankPreviewTest = WithPreview<FormBankTest>;

TEST_F(BankPreviewTest, ShiftAndTheRightButtonSendTheRowsPatchThenTheNoteOneIntervalLater) {
    ASSERT_TRUE(state.Midi.Online());
    TFormLibrary& library = OpenLibrary({{model::etPatchBank, "Leads"}});
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    TFormBank& window = OpenWindow<TFormBank>(bank, 600, 0);
    EXPECT_TRUE(window.PreviewGridHit(window.DrawGrid));
    const std::size_t before = instrument().Received().size();
    const TPoint point = RowPoint(window.DrawGrid, 3);

    driver.HoldKey(pw::VK_SHIFT);
    driver.Press(point, Qt::RightButton);
    Run(900);
    EXPECT_TRUE(bank.Elem(3).Selected);
    EXPECT_EQ(forms::Screen().Cursor(), model::crHelp);
    std::vector<std::vector<std::uint8_t>> received = instrument().Received();
    // The common block and the four tones, each a data set; no note yet.
    ASSERT_EQ(received.size(), before + 5);
    for (std::size_t i = before; i < received.size(); ++i)
        EXPECT_EQ(received[i].front(), 0xF0);
    Run(200);
    received = instrument().Received();
    ASSERT_EQ(received.size(), before + 6);
    EXPECT_EQ(received.back(), (std::vector<std::uint8_t>{0x90, 64, 99}));

    driver.Release(point, Qt::RightButton);
    driver.ReleaseKey(pw::VK_SHIFT);
    Run(5);
    received = instrument().Received();
    ASSERT_EQ(received.size(), before + 7);
    EXPECT_EQ(received.back(), (std::vector<std::uint8_t>{0x80, 64, 0}));
    EXPECT_EQ(forms::Screen().Cursor(), forms::crDefault);
}

// Only a patch bank's grid auditions its rows: over a performance bank's the main window's hook
// sounds the configured note, as it does over the background, and sends no element.
TEST_F(BankPreviewTest, ShiftAndTheRightButtonOverAPerformanceBankSoundTheConfiguredNote) {
    ASSERT_TRUE(state.Midi.Online());
    TFormLibrary& library = OpenLibrary({{model::etPerformanceBank, "Sets"}});
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    TFormBank& window = OpenWindow<TFormBank>(bank, 600, 0);
    Run(5);
    ExpectTheConfiguredNoteOver(RowPoint(window.DrawGrid, 3),
                                [] { EXPECT_EQ(forms::Screen().Cursor(), model::crHelp); });
}

// The popup's Send puts the entry it was opened on into the instrument's memory at its place.
TEST_F(BankPreviewTest, ThePopupsSendTransmitsTheEntryToItsPlaceInTheInstrumentsMemory) {
    ASSERT_TRUE(state.Midi.Online());
    TFormLibrary& library = OpenLibrary({{model::etPatchBank, "Leads"}});
    auto& bank = static_cast<model::TBank&>(library.Library().Elem(0));
    bank.Memory = true;
    TFormBank& window = OpenWindow<TFormBank>(bank, 600, 0);
    Run(1000);
    const std::size_t before = instrument().Received().size();
    After(100, [&] {
        const int send = PopupItemIndex(window.PopupMenu, window.Send);
        ASSERT_GE(send, 0);
        ClickPopupItem(window.PopupMenu, send);
    });
    driver.Click(RowPoint(window.DrawGrid, 4), Qt::RightButton);
    Run(2000);
    EXPECT_EQ(window.PopupElem(), &bank.Elem(4));
    const std::vector<std::vector<std::uint8_t>> received = instrument().Received();
    ASSERT_EQ(received.size(), before + 5);
    // The common block of user patch 5 first, then its tones.
    const std::vector<std::uint8_t>& common = received[before];
    ASSERT_GE(common.size(), 9u);
    EXPECT_EQ((std::vector<std::uint8_t>(common.begin() + 4, common.begin() + 9)),
              (std::vector<std::uint8_t>{0x12, 0x11, 0x04, 0x00, 0x00}));
    EXPECT_EQ(received[before + 1][6], 0x04);
    EXPECT_EQ(received[before + 1][7], 0x10);
}

} // namespace

namespace {

// The rightmost column of ink that the date and time of elem leave when drawn at left in the
// grid's font, with a pixel of that column that the ink reaches and its colour; nothing when
// there is no ink.
struct TInk {
    int x;
    int y;
    pg::COLORREF colour;
};
std::optional<TInk> LastInkOfDate(forms::TDrawGrid& grid, const model::TLibElem& elem, int left) {
    forms::TBitmap text;
    text.SetWidth(left + 400);
    text.SetHeight(TElemListForm::RowHeight);
    text.Canvas().SetFont(grid.Font());
    text.Canvas().Brush().SetColor(pg::clWhite);
    text.Canvas().FillRect({0, 0, text.Width(), text.Height()});
    text.Canvas().TextOut(left, 1, ModifiedText(elem));
    for (int x = text.Width() - 1; x >= left; --x)
        for (int y = 0; y < text.Height(); ++y)
            if (const pg::COLORREF ink = text.Canvas().Pixel(x, y);
                ink != static_cast<pg::COLORREF>(pg::clWhite))
                return TInk{x, y, ink};
    return std::nullopt;
}

} // namespace

// Every list shows a row's modified date and time whole, the library's also once its scroll bar
// takes room: the last column of the text's ink is on the screen.
TEST_F(FormBankTest, EveryListShowsTheModifiedDateAndTimeWhole) {
    std::vector<TEntry> entries = {{model::etPatchBank, "Leads"}, {model::etGlobal, "All"}};
    for (int i = 0; i < 30; ++i)
        entries.push_back({model::etPatch, "Patch"});
    TFormLibrary& library = OpenLibrary(entries);
    auto& bank = OpenWindow<TFormBank>(library.Library().Elem(0), 0, 0);
    auto& global = OpenWindow<TFormGlobal>(library.Library().Elem(1), 0, 0);
    const struct {
        const char* list;
        TElemListForm& window;
        const model::TLibElem& elem;
        int dateLeft;
    } cases[] = {
        {"library", library, library.Library().Elem(0), 337},
        {"bank", bank, bank.Bank().Elem(0), 212},
        {"global", global, global.Global().Elem(0), 332},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        c.window.BringToFront();
        c.window.DrawGrid.SetTopRow(0);
        testsupport::PumpUntilIdle();
        const std::optional<TInk> ink = LastInkOfDate(c.window.DrawGrid, c.elem, c.dateLeft);
        ASSERT_TRUE(ink);
        // The scroll bar, where it covers the text, has colours of its own.
        const pw::HWND grid = c.window.DrawGrid.Handle();
        const pg::HDC dc = pw::GetDC(grid);
        EXPECT_EQ(pg::GetPixel(dc, ink->x, ink->y), ink->colour)
            << "the text's last column is not on the screen";
        pw::ReleaseDC(grid, dc);
    }
    EXPECT_TRUE(library.DrawGrid.VisibleRowCount() < library.DrawGrid.RowCount());
}

} // namespace app::test
