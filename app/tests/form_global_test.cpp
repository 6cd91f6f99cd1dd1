/*
 * Checks the window that lists a global's banks and system. Each test opens a library of elements
 * through the fixture, opens a TFormGlobal on the first global and then drives clicks and drags.
 * It checks the model, the library and the fixture's `accepted` flag. The grid's rows depend on
 * `state.Config.DataCardInstalled` and are recomputed by `SetDimension`. `CalcInd` maps a grid row
 * to the index of an entry in the global, and the tests use it to tell which entry each row shows.
 */
#include "app/form_global.h"

#include "app/tests/librarian_fixture.h"
#include "model/elements/global.h"
#include "model/elements/system.h"
#include "platform/forms/screen.h"

#include <string>
#include <vector>

namespace app::test {

namespace {

namespace pw = platform::win;

class FormGlobalTest : public LibrarianTest {
protected:
    // The cast is only valid when the element at `index` is a global, as the first element of
    // every library opened here is.
    model::TGlobal& GlobalOf(TFormLibrary& library, int index) {
        return static_cast<model::TGlobal&>(library.Library().Elem(index));
    }
};

TEST_F(FormGlobalTest, ShowsTheUserBanksAndTheSystemAndTheCardBanksOnlyWithADataCard) {
    TFormLibrary& library = OpenLibrary({{model::etGlobal, "Studio"}});
    model::TGlobal& global = GlobalOf(library, 0);
    TFormGlobal& window = OpenWindow<TFormGlobal>(global, 620, 0);
    EXPECT_EQ(window.Caption(), "Global Studio [Location : Untitled.Lib]");
    EXPECT_EQ(window.HelpContext, 14);
    // The expected widths of the header's four sections, from left to right.
    const int widths[] = {147, 110, 70, 90};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window.Header.Sections(i).Width, widths[i]);
    EXPECT_EQ(window.Header.Sections(2).Text, "  Src/Dest");

    const struct {
        bool card;
        std::vector<int> entries;
    } cases[] = {{false, {0, 2, 4, 6}}, {true, {0, 1, 2, 3, 4, 5, 6}}};
    for (const auto& c : cases) {
        state.Config.DataCardInstalled = c.card;
        // The layout is only recomputed here, so it must be called after the card flag changes.
        window.SetDimension();
        const int rows = static_cast<int>(c.entries.size());
        EXPECT_EQ(window.DrawGrid.RowCount(), rows) << c.card;
        // For example, four rows give a grid of `RowHeight * 4 + 3` pixels, and the panel and the
        // window grow by the fixed margins below.
        EXPECT_EQ(window.DrawGrid.Height(), TElemListForm::RowHeight * rows + 3);
        EXPECT_EQ(window.Panel.Height(), window.DrawGrid.Height() + window.Header.Height() + 18);
        EXPECT_EQ(window.Height(), window.Panel.Height() + 33);
        for (int row = 0; row < rows; ++row)
            EXPECT_EQ(window.CalcInd(row), c.entries[static_cast<std::size_t>(row)]) << row;
        // A row past the last one maps to no entry and gives -1.
        EXPECT_EQ(window.CalcInd(rows), -1);
    }
    // The loop ends with the card case, so the grid holds seven rows when row 1 is clicked.
    testsupport::PumpUntilIdle();
    // Row 1 with a data card is the card patch bank.
    driver.Click(RowPoint(window.DrawGrid, 1));
    EXPECT_TRUE(global.CardPatchBank().Selected);
    EXPECT_TRUE(testsupport::SaveWindowPng(window.Handle(), Png("global.png")));
}

TEST_F(FormGlobalTest, ALibraryDropsOneBankOrSystemOntoItsPlaceInTheGlobal) {
    TFormLibrary& library = OpenLibrary({{model::etGlobal, "Studio"},
                                         {model::etPatchBank, "Card Leads"},
                                         {model::etPerformanceBank, "Stacks"},
                                         {model::etSystem, "New System"},
                                         {model::etPatch, "Solo"}});
    model::TGlobal& global = GlobalOf(library, 0);
    auto& cardBank = static_cast<model::TBank&>(library.Library().Elem(1));
    cardBank.SetMemory(false);
    cardBank.Elem(0).SetName("Card Saw", false);
    model::TLibElem& system = library.Library().Elem(3);
    // The system's memory flag, whatever it says, does not keep it from the global's system.
    system.Memory = !global.System().Memory;
    TFormGlobal& window = OpenWindow<TFormGlobal>(global, 620, 0);
    // Every drop below lands on row 0, the user patch bank's row, so where a dropped element goes
    // is decided by the element and not by the row.
    const TPoint target = RowPoint(window.DrawGrid, 0);

    // Two banks at once, and a patch, are refused.
    DragFromLibrary(library, {1, 2}, target);
    EXPECT_FALSE(accepted);
    DragFromLibrary(library, {4}, target);
    EXPECT_FALSE(accepted);

    DragFromLibrary(library, {1}, target);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Trimmed(global.CardPatchBank().Elem(0)), "Card Saw");
    EXPECT_EQ(global.CardPatchBank().GetName(), "Card Leads");
    // With its memory flag cleared, the bank fills the card patch bank even though it was dropped
    // on the user patch bank's row.
    EXPECT_NE(global.UserPatchBank().GetName(), "Card Leads");
    EXPECT_EQ(library.Library().Count(), 5); // a copy leaves the library whole

    // Moved: the global took the system, so it leaves the library.
    DragFromLibrary(library, {3}, target, /*move=*/true);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(global.System().GetName(), "New System");
    // The move removes element 3, so "Solo" moves up from index 4 to index 3.
    EXPECT_EQ(library.Library().Count(), 4);
    EXPECT_EQ(library.Library().Elem(3).GetName(), "Solo");
}

TEST_F(FormGlobalTest, AUserBankDraggedToAnotherGlobalReplacesItsUserBank) {
    TFormLibrary& library = OpenLibrary({{model::etGlobal, "Studio"}, {model::etGlobal, "Stage"}});
    model::TGlobal& studio = GlobalOf(library, 0);
    model::TGlobal& stage = GlobalOf(library, 1);
    studio.UserPatchBank().SetName("Studio Bank", false);
    TFormGlobal& from = OpenWindow<TFormGlobal>(studio, 0, 400);
    TFormGlobal& to = OpenWindow<TFormGlobal>(stage, 500, 0);
    // Row 0 of the source is its user patch bank. It is dropped on row 2 of the target, yet only
    // the target's user patch bank takes its name.
    Drag(RowPoint(from.DrawGrid, 0), RowPoint(to.DrawGrid, 2));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(stage.UserPatchBank().GetName(), "Studio Bank");
    EXPECT_NE(stage.UserPerformanceBank().GetName(), "Studio Bank");
}

// What is dragged from a global onto a library is copied there at once, without the Copy or
// Move question, and the global keeps it.
TEST_F(FormGlobalTest, AnEntryDraggedOntoALibraryIsCopiedThereWithoutAsking) {
    TFormLibrary& library = OpenLibrary({{model::etGlobal, "Studio"}});
    model::TGlobal& global = GlobalOf(library, 0);
    global.UserPatchBank().SetName("Studio Bank", false);
    // The library starts marked as saved, so the final check shows that the drop marked it as
    // changed.
    library.Library().Saved = true;
    TFormGlobal& window = OpenWindow<TFormGlobal>(global, 620, 0);
    bool asked = false;
    // If a Copy or Move popup does appear, this records it and picks an item, so the drag cannot
    // hang on the popup.
    After(100, [&] {
        if (main.PopupCopyMove.WindowHandle() == platform::win::HWND{}) return;
        asked = true;
        ClickPopupItem(main.PopupCopyMove, 1);
    });
    Drag(RowPoint(window.DrawGrid, 0), RowPoint(library.DrawGrid, 0));
    EXPECT_TRUE(accepted);
    EXPECT_FALSE(asked);
    // This must hold before `Elem(1)` is read, so it is an ASSERT rather than an EXPECT.
    ASSERT_EQ(library.Library().Count(), 2);
    EXPECT_EQ(library.Library().Elem(1).Type, model::etPatchBank);
    EXPECT_EQ(library.Library().Elem(1).GetName(), "Studio Bank");
    EXPECT_EQ(global.UserPatchBank().GetName(), "Studio Bank");
    EXPECT_FALSE(library.Library().Saved);
}

TEST_F(FormGlobalTest, ClosingTheGlobalClosesTheBankWindowsItOpened) {
    TFormLibrary& library = OpenLibrary({{model::etGlobal, "Studio"}});
    model::TGlobal& global = GlobalOf(library, 0);
    TFormGlobal& window = OpenWindow<TFormGlobal>(global, 620, 0);
    // A double click on the user patch bank's row opens its bank window.
    driver.Click(RowPoint(window.DrawGrid, 0));
    // The second click on the same row completes a double click.
    driver.Click(RowPoint(window.DrawGrid, 0));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(global.UserPatchBank().EditorOpen);
    // The three children are the library, the global and the bank window.
    EXPECT_EQ(main.MDIChildCount(), 3);
    window.Close();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(global.EditorOpen);
    EXPECT_FALSE(global.UserPatchBank().EditorOpen);
    // Closing the global also closed the bank window it opened, so only the library is left.
    EXPECT_EQ(main.MDIChildCount(), 1);
}

// A right click on a row selects that entry alone and opens the popup on it; the instrument's
// names are not offered for a rhythm bank.
TEST_F(FormGlobalTest, ARightClickSelectsTheEntryAloneAndOffersNamesExceptForTheRhythmBank) {
    TFormLibrary& library = OpenLibrary({{model::etGlobal, "Studio"}});
    model::TGlobal& global = GlobalOf(library, 0);
    // Without a card, rows 0 to 3 are the three user banks and the system, which matches the cases
    // below.
    state.Config.DataCardInstalled = false;
    TFormGlobal& window = OpenWindow<TFormGlobal>(global, 620, 0);
    testsupport::PumpUntilIdle();
    const struct {
        int row;
        model::TLibElem& entry;
        bool names;
    } cases[] = {{0, global.UserPatchBank(), true},
                 {1, global.UserPerformanceBank(), true},
                 {2, global.UserRhythmBank(), false},
                 {3, global.System(), true}};
    // Two entries are selected first, so that each right click must narrow the selection down to
    // its own row.
    driver.Click(RowPoint(window.DrawGrid, 1));
    driver.HoldKey(pw::VK_CONTROL);
    driver.Click(RowPoint(window.DrawGrid, 3));
    driver.ReleaseKey(pw::VK_CONTROL);
    ASSERT_TRUE(global.UserPerformanceBank().Selected);
    ASSERT_TRUE(global.System().Selected);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Escape closes the popup after 100 ms, which lets the `Run(1000)` below finish with the
        // popup gone.
        After(100, [this] { driver.TypeKey(pw::VK_ESCAPE, "\x1b"); });
        driver.Click(RowPoint(window.DrawGrid, c.row), Qt::RightButton);
        Run(1000);
        EXPECT_EQ(window.PopupElem(), &c.entry);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(global.Elem(window.CalcInd(row)).Selected, row == c.row) << row;
        EXPECT_EQ(window.ImportFrom.Enabled, c.names);
        EXPECT_EQ(window.ExportTo.Enabled, c.names);
    }
}

// A global's rows are not auditioned: Shift with the right button over them is the main window's
// preview of the configured note, and the row is neither selected nor given the popup.
using GlobalPreviewTest = WithPreview<FormGlobalTest>;

TEST_F(GlobalPreviewTest, ShiftAndTheRightButtonOverARowSoundTheConfiguredNoteAndOpenNoPopup) {
    // The preview note needs an open MIDI output.
    ASSERT_TRUE(state.Midi.Online());
    TFormLibrary& library = OpenLibrary({{model::etGlobal, "Studio"}});
    model::TGlobal& global = GlobalOf(library, 0);
    TFormGlobal& window = OpenWindow<TFormGlobal>(global, 620, 0);
    Run(5);
    // Besides checking the note, the lambda confirms that the row was neither selected nor given a
    // popup.
    ExpectTheConfiguredNoteOver(RowPoint(window.DrawGrid, 0), [&] {
        EXPECT_FALSE(global.UserPatchBank().Selected);
        EXPECT_EQ(window.PopupElem(), nullptr);
    });
}

} // namespace

} // namespace app::test
