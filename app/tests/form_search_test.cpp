// The search window on a library window's search and duplicate buttons: what a search by name,
// type, date and time finds, which banks of a global set it looks into, how duplicates are
// grouped, and what Print and Save To Disk make of the results.

#include "app/elem_rows.h"
#include "app/form_search.h"
#include "app/printer_target.h"
#include "app/tests/librarian_fixture.h"
#include "model/elements/bank.h"
#include "model/elements/global.h"
#include "model/elements/patch.h"
#include "model/elements/performance.h"
#include "model/elements/system.h"
#include "model/files/data_folders.h"
#include "model/print/print_routines.h"
#include "platform/core/date_time.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/printers.h"
#include "platform/gdi/drawing.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "testsupport/forms/recording_printer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace pw = platform::win;

namespace app::test {

namespace {

namespace pc = platform::core;

// Message boxes written down as the fixture's are; the save dialog answered with a file of the
// test's folder (or cancelled when none is set).
class SavingDialogs : public RecordingDialogs {
public:
    // An empty fileName cancels: the request is recorded but left unchanged, and false is
    // returned.
    bool SaveDialog(model::TFileDialogRequest& request) override {
        asked.push_back(request);
        if (fileName.empty()) return false;
        request.FileName = fileName;
        return true;
    }
    // Every request in the order it came, recorded before the answer is written into it.
    std::vector<model::TFileDialogRequest> asked;
    std::string fileName;
};

// Fixture for the search window over a library window of five entries.
class FormSearchTest : public LibrarianTest {
protected:
    FormSearchTest() {
        // The saving dialogs take over message boxes too, so tests read saving.messages.
        model::SetDialogs(&saving);
        // The library's file name is what Save To Disk writes as a single element's location and
        // what Print names its PDF after.
        window.Library().FileName = "Sounds.Lib";
    }

    // Clicks the search (or duplicate) button; the steps run while the window stands, one every
    // 10 ms, and a click on Close ends it.
    void Search(bool duplicates, std::vector<std::function<void()>> steps) {
        // Steps are timed from 100 ms after the click, 10 ms apart, and Close follows the last:
        // with one step, it runs at 100 ms and Close at 110 ms.
        pc::Millis at = 100;
        for (auto& step : steps) {
            After(at, std::move(step));
            at += 10;
        }
        After(at, [this] { Click(search.BitBtn1); });
        // The click returns only after Close ends the window's modal loop, so everything the test
        // checks inside the window must sit in a step.
        Click(duplicates ? window.Speeddebug : window.SpeedSearch);
    }
    // Inside the window's modal loop the driver leaves its input queued until the step returns;
    // each of a step's clicks and keys is taken at once, so that the step can look at its effect.
    void Click(const forms::TControl& control) {
        LibrarianTest::Click(control);
        testsupport::PumpUntilIdle();
    }
    // Types text where the focus is.
    void Type(const std::string& text) {
        // Letters go as their upper-case virtual key and digits as their own, anything else as
        // space, each with the character as text: "a" goes as key 'A' with text "a".
        for (char c : text) {
            int key = pw::VK_SPACE;
            if (c >= 'a' && c <= 'z') key = 'A' + (c - 'a');
            if (c >= 'A' && c <= 'Z') key = 'A' + (c - 'A');
            if (c >= '0' && c <= '9') key = '0' + (c - '0');
            driver.TypeKey(key, QString(QChar(c)));
        }
        testsupport::PumpUntilIdle();
    }
    void TypeInto(forms::TEdit& edit, const std::string& text) {
        Click(edit);
        // Home puts the caret at the start, so a masked date or time field fills from its first
        // slot.
        driver.TypeKey(pw::VK_HOME);
        testsupport::PumpUntilIdle();
        Type(text);
    }
    // The names of the results, trailing blanks removed.
    std::vector<std::string> Found() const {
        // Names in result order, which the tests compare exactly.
        std::vector<std::string> names;
        for (const model::TLibElem* elem : search.Results())
            names.push_back(Trimmed(*elem));
        return names;
    }
    model::TLibElem& Entry(int index) { return window.Library().Elem(index); }
    // Looks for the names holding "piano 1" anywhere, which the patch "Piano 1" alone does.
    void FindThePianoAlone() {
        TypeInto(search.SearchString, "piano 1");
        // Substring starts checked, so this click turns it off and a name must match "piano 1"
        // whole; callers click it again before the window closes.
        Click(search.substring);
        Click(search.Btnsearch);
        ASSERT_EQ(Found(), std::vector<std::string>{"Piano 1"});
        testsupport::PumpUntilIdle();
    }
    // The columns of the grid's first row, as its window shows them, that hold a pixel that is
    // not white.
    std::vector<int> InkedColumnsOfFirstRow() const {
        // Reads back what the grid's own window shows through its device context, not a separate
        // rendering.
        const pw::HWND grid = search.DrawGrid.Handle();
        const platform::gdi::HDC dc = pw::GetDC(grid);
        std::vector<int> columns;
        // Scans each column across rows 2 to ElemRowHeight − 3, skipping two pixels at each edge;
        // only the low 24 colour bits are compared, and the first non-white pixel records the
        // column and ends its scan.
        for (int x = 0; x < search.DrawGrid.ClientWidth(); ++x)
            for (int y = 2; y < ElemRowHeight - 2; ++y)
                if ((platform::gdi::GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    columns.push_back(x);
                    break;
                }
        pw::ReleaseDC(grid, dc);
        return columns;
    }
    // The elements of a bank, named in order from the first.
    static void NameChildren(model::TBank& bank, const std::vector<const char*>& names) {
        // Names from element 0 onward; elements past the list keep their names.
        for (std::size_t i = 0; i < names.size(); ++i)
            bank.Elem(static_cast<int>(i)).SetName(names[i], false);
    }

    SavingDialogs saving;
    TFormSearch& search = MakeForm<TFormSearch>();
    // Entries 0 to 4 in this order — patch, performance, system, patch bank, rhythm bank — which
    // every Entry index in the tests relies on.
    TFormLibrary& window = OpenLibrary({{model::etPatch, "Piano 1"},
                                        {model::etPerformance, "Piano Split"},
                                        {model::etSystem, "Studio"},
                                        {model::etPatchBank, "Bank A"},
                                        {model::etRhythmBank, "Drums"}});
};

TEST_F(FormSearchTest, TheButtonsShowTheWindowInItsModeAndLayout) {
    struct TModeCase {
        bool duplicates;
        const char* caption;
        int help;
        int searchLeft;
        int groupTop;
    };
    // Each mode has its own caption, help context, search-button left edge and group top.
    for (const TModeCase& c : {TModeCase{false, "Search Items", 57, 204, 40},
                               TModeCase{true, "Find Duplicate Items", 12, 144, 8}}) {
        SCOPED_TRACE(c.caption);
        Search(c.duplicates, {[&] {
                   EXPECT_TRUE(search.Visible());
                   EXPECT_EQ(search.Caption(), c.caption);
                   EXPECT_EQ(search.HelpContext, c.help);
                   EXPECT_EQ(search.Library, &window.Library());
                   // Duplicate mode shows its own option group and hides the date, time, options
                   // and name controls.
                   EXPECT_EQ(search.GroupCaseDeb.Visible(), c.duplicates);
                   for (forms::TControl* control : std::initializer_list<forms::TControl*>{
                            &search.GroupDate, &search.GroupTime, &search.GroupOptions,
                            &search.LabelName, &search.SearchString})
                       EXPECT_EQ(control->Visible(), !c.duplicates);
                   EXPECT_EQ(search.Btnsearch.Left(), c.searchLeft);
                   EXPECT_EQ(search.Btnsearch.Top(), 8);
                   EXPECT_EQ(search.GroupSearchFor.Top(), c.groupTop);
                   // The header sits below the search-for group, and the grid fills from the
                   // header down to 10 pixels above the panel's bottom.
                   EXPECT_GT(search.Header.Top(),
                             search.GroupSearchFor.Top() + search.GroupSearchFor.Height());
                   EXPECT_EQ(search.DrawGrid.Top(), search.Header.Top() + search.Header.Height());
                   EXPECT_EQ(search.DrawGrid.Top() + search.DrawGrid.Height(),
                             search.Panel.ClientHeight() - 10);
                   // The date and time fields stay disabled until their boxes are checked.
                   EXPECT_FALSE(search.FromDate.Enabled());
                   EXPECT_FALSE(search.Fromtime.Enabled());
                   EXPECT_EQ(search.Gauge.Progress(), 0);
               }});
        // Close hides the window.
        EXPECT_FALSE(search.Visible());
    }
}

TEST_F(FormSearchTest, AnEmptyTextListsEveryElementOfTheCheckedKinds) {
    auto& bank = static_cast<model::TBank&>(Entry(3));
    auto& drums = static_cast<model::TBank&>(Entry(4));
    struct TKindsCase {
        const char* name;
        bool patch, performance, rhythm, system;
        std::size_t count;
    };
    // Banks are not results themselves, only their children: "all" counts the single patch, the
    // bank's patches, the performance, the drum bank's sets and the system.
    const std::size_t patches = 1 + static_cast<std::size_t>(bank.Count());
    const std::size_t rhythms = static_cast<std::size_t>(drums.Count());
    for (const TKindsCase& c :
         {TKindsCase{"all", true, true, true, true, patches + 1 + rhythms + 1},
          TKindsCase{"patches", true, false, false, false, patches},
          TKindsCase{"no patches", false, true, true, true, 1 + rhythms + 1},
          TKindsCase{"rhythm sets", false, false, true, false, rhythms}}) {
        SCOPED_TRACE(c.name);
        Search(false, {[&] {
                   const std::pair<forms::TCheckBox*, bool> boxes[] = {
                       {&search.Patch, c.patch},
                       {&search.Performance, c.performance},
                       {&search.Rhythm, c.rhythm},
                       {&search.system, c.system}};
                   // Each click toggles, so a box is clicked only where its state differs from the
                   // one wanted.
                   for (const auto& [box, wanted] : boxes)
                       if (box->Checked() != wanted) Click(*box);
                   Click(search.Btnsearch);
                   EXPECT_EQ(search.Results().size(), c.count);
                   EXPECT_EQ(search.DrawGrid.RowCount(), static_cast<int>(c.count));
                   // A finished search leaves the gauge full.
                   EXPECT_EQ(search.Gauge.Progress(), 100);
               }});
    }
    // Once the window is closed, its results are empty.
    EXPECT_TRUE(search.Results().empty());
}

TEST_F(FormSearchTest, NamesMatchBySubstringOrWholeWithOrWithoutCase) {
    // The bank's first three patches are renamed so that names differ only in case or in what
    // surrounds "piano".
    NameChildren(static_cast<model::TBank&>(Entry(3)), {"Bass", "E.Piano", "PIANO"});
    struct TNameCase {
        const char* text;
        bool caseSens, substring;
        std::vector<std::string> found;
    };
    // Singles come before bank children. Case-insensitive "pia" finds four names; case-sensitive
    // "pia" finds none, since each has a capital P; whole, case-insensitive "piano" finds only
    // "PIANO", because the others hold more.
    const TNameCase cases[] = {
        {"pia", false, true, {"Piano 1", "Piano Split", "E.Piano", "PIANO"}},
        {"pia", true, true, {}},
        {"Pia", true, true, {"Piano 1", "Piano Split", "E.Piano"}},
        {"piano", false, false, {"PIANO"}},
        {"Piano 1", true, false, {"Piano 1"}},
        // Trailing blanks of the text do not count.
        {"bass  ", false, false, {"Bass"}},
    };
    for (const TNameCase& c : cases) {
        SCOPED_TRACE(c.text);
        Search(false, {[&] {
                   if (search.CaseSens.Checked() != c.caseSens) Click(search.CaseSens);
                   if (search.substring.Checked() != c.substring) Click(search.substring);
                   TypeInto(search.SearchString, c.text);
                   Click(search.Btnsearch);
                   EXPECT_EQ(Found(), c.found);
               }});
    }
}

TEST_F(FormSearchTest, DatesAndTimesBoundTheModifiedStamp) {
    // Fixes the regional date and time formats, so the typed digits read as day, month, year and
    // as hours, minutes, seconds.
    pc::FormatSettingsOverride regional({"dd/mm/yyyy", '/', "hh:nn:ss", ':', "AM", "PM"});
    // Today is pinned to 7 March 2026.
    pc::NowOverride today(pc::EncodeDate(2026, 3, 7));
    // Every entry is stamped 1 January 2026 at 08:00, then two are raised.
    for (auto& elem : window.Library().Elems) {
        elem->ModifiedDate = pc::EncodeDate(2026, 1, 1);
        elem->ModifiedTime = pc::EncodeTime(8, 0, 0, 0);
    }
    Entry(0).ModifiedDate = pc::EncodeDate(2026, 3, 5);
    Entry(0).ModifiedTime = pc::EncodeTime(14, 5, 9, 0);
    Entry(1).ModifiedDate = pc::EncodeDate(2026, 3, 6);
    Entry(1).ModifiedTime = pc::EncodeTime(9, 30, 0, 0);
    struct TRangeCase {
        const char* fromDate;
        const char* toDate;
        const char* fromTime;
        const char* toTime;
        std::vector<std::string> found;
    };
    // Ranges include both ends: 06 to 06 March finds only Piano Split, stamped on the 6th, and
    // 09:30:00 to 14:05:09 catches both raised entries exactly on their edges.
    const TRangeCase cases[] = {
        {"010326", "070326", nullptr, nullptr, {"Piano 1", "Piano Split"}},
        {"060326", "060326", nullptr, nullptr, {"Piano Split"}},
        {"010326", "070326", "120000", "235959", {"Piano 1"}},
        {nullptr, nullptr, "093000", "140509", {"Piano 1", "Piano Split"}},
        {nullptr, nullptr, "073000", "083000", {"Studio"}},
    };
    for (const TRangeCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.fromDate ? c.fromDate : "-") << " " << (c.fromTime ? c.fromTime : "-"));
        Search(false, {[&] {
                   // Only the single elements: the banks' children keep other stamps.
                   Click(search.Rhythm);
                   if (c.fromDate != nullptr) {
                       Click(search.Date);
                       TypeInto(search.FromDate, c.fromDate);
                       TypeInto(search.Todate, c.toDate);
                   }
                   if (c.fromTime != nullptr) {
                       Click(search.Time);
                       TypeInto(search.Fromtime, c.fromTime);
                       TypeInto(search.Totime, c.toTime);
                   }
                   Click(search.Btnsearch);
                   std::vector<std::string> single;
                   // Unnamed results are dropped, so only the named single entries are compared.
                   for (const std::string& name : Found())
                       if (!name.empty()) single.push_back(name);
                   EXPECT_EQ(single, c.found);
                   // The boxes are clicked back, so the next case starts from the defaults.
                   if (c.fromDate != nullptr) Click(search.Date);
                   if (c.fromTime != nullptr) Click(search.Time);
                   Click(search.Rhythm);
               }});
    }
    // No case raised a message box.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FormSearchTest, TextThatIsNoDateOrTimeStopsTheSearch) {
    pc::FormatSettingsOverride regional({"dd/mm/yyyy", '/', "hh:nn:ss", ':', "AM", "PM"});
    struct TBadCase {
        const char* fromDate;
        const char* fromTime;
        const char* message;
        bool timeFocused;
    };
    // 31 February is no date; an empty field parses as neither a date nor a time; hour 25 is no
    // time.
    const TBadCase cases[] = {
        {"", nullptr, "Incorrect Date Format.", false},
        {"310226", nullptr, "Incorrect Date Format.", false},
        {"010326", "", "Incorrect Time Format.", true},
        {nullptr, "250000", "Incorrect Time Format.", true},
    };
    for (const TBadCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared per case, so each case must raise exactly its own message.
        saving.messages.clear();
        Search(false, {[&] {
                   if (c.fromDate != nullptr) {
                       Click(search.Date);
                       TypeInto(search.FromDate, c.fromDate);
                       TypeInto(search.Todate, "070326");
                   }
                   if (c.fromTime != nullptr) {
                       Click(search.Time);
                       TypeInto(search.Fromtime, c.fromTime);
                       TypeInto(search.Totime, "120000");
                   }
                   Click(search.Btnsearch);
                   EXPECT_EQ(saving.messages, std::vector<std::string>{c.message});
                   // The focus goes to the field that failed.
                   EXPECT_TRUE((c.timeFocused ? search.Fromtime : search.FromDate).Focused());
                   EXPECT_TRUE(search.Results().empty());
                   if (c.fromDate != nullptr) Click(search.Date);
                   if (c.fromTime != nullptr) Click(search.Time);
               }});
    }
}

TEST_F(FormSearchTest, SearchIntoSelectedLooksOnlyAtTheSelectedEntries) {
    NameChildren(static_cast<model::TBank&>(Entry(3)), {"Piano Bank"});
    // Only the bank is selected; the single patch "Piano 1" is not, so it is not found.
    Entry(3).Selected = true;
    Search(false, {[&] {
               Click(search.Selected);
               TypeInto(search.SearchString, "piano");
               Click(search.Btnsearch);
               // The bank is selected, its patches are not: they are searched all the same.
               EXPECT_EQ(Found(), std::vector<std::string>{"Piano Bank"});
               Click(search.Selected);
           }});
}

TEST_F(FormSearchTest, ACardBankOfAGlobalSetIsSearchedOnlyWithTheDataCard) {
    // A global set is added at the end of the library, after the five entries.
    auto& global = static_cast<model::TGlobal&>(
        window.Library().Add(model::CreateElemByType(model::etGlobal, &window.Library())));
    global.SetName("Live Set", false);
    NameChildren(global.UserPatchBank(), {"Lead User"});
    NameChildren(global.CardPatchBank(), {"Lead Card"});
    NameChildren(global.CardPerformanceBank(), {"Lead Split"});
    global.System().SetName("Lead System", false);
    for (bool card : {false, true}) {
        SCOPED_TRACE(card);
        // Whether the card banks are searched follows this setting, read when the search runs.
        state.Config.DataCardInstalled = card;
        Search(false, {[&] {
                   TypeInto(search.SearchString, "lead");
                   Click(search.Btnsearch);
                   const std::vector<std::string> expected =
                       card ? std::vector<std::string>{"Lead User", "Lead Card", "Lead Split"}
                            : std::vector<std::string>{"Lead User"};
                   // The global set's system, though named with "lead", is in neither list.
                   EXPECT_EQ(Found(), expected);
               }});
    }
}

TEST_F(FormSearchTest, DuplicatesStandTogetherSortedByName) {
    auto& global = static_cast<model::TGlobal&>(
        window.Library().Add(model::CreateElemByType(model::etGlobal, &window.Library())));
    // The single patch becomes "Choir", and the bank and the global set's user bank gain names
    // alike in case or not.
    NameChildren(static_cast<model::TBank&>(Entry(3)), {"Pad", "Bass", "Choir", "pad"});
    NameChildren(global.UserPatchBank(), {"Bass", "Pad"});
    Entry(0).SetName("Choir", false);
    struct TDuplicateCase {
        bool caseSens;
        std::vector<std::string> found;
    };
    // Groups are sorted by name, and within a group the library order holds; case-sensitive search
    // drops the lone "pad", leaving two "Pad".
    for (const TDuplicateCase& c :
         {TDuplicateCase{false, {"Bass", "Bass", "Choir", "Choir", "Pad", "pad", "Pad"}},
          TDuplicateCase{true, {"Bass", "Bass", "Choir", "Choir", "Pad", "Pad"}}}) {
        SCOPED_TRACE(c.caseSens);
        Search(
            true, {[&] {
                if (search.DebCaseSens.Checked() != c.caseSens) Click(search.DebCaseSens);
                Click(search.Btnsearch);
                EXPECT_EQ(Found(), c.found);
                // A picture of the window is kept for each case.
                EXPECT_TRUE(testsupport::SaveWindowPng(
                    search.Handle(), Png(c.caseSens ? "duplicates_case.png" : "duplicates.png")));
            }});
    }
}

TEST_F(FormSearchTest, SaveToDiskWritesOnePaddedLinePerResult) {
    pc::FormatSettingsOverride regional({"dd/mm/yyyy", '/', "hh:nn:ss", ':', "AM", "PM"});
    auto& bank = static_cast<model::TBank&>(Entry(3));
    // "Piano 2" is the bank's third patch, so its place shows as "User : 3".
    NameChildren(bank, {"Bass", "Bass", "Piano 2"});
    bank.SetName("Bank A", false);
    for (model::TLibElem* elem : {&Entry(0), &bank.Elem(2)}) {
        elem->ModifiedDate = pc::EncodeDate(2026, 3, 7);
        elem->ModifiedTime = pc::EncodeTime(14, 5, 9, 0);
    }
    saving.fileName = (folder / "Result.Txt").string();
    Search(false, {[&] {
               // With performances unchecked, "Piano Split" is left out, leaving two results.
               Click(search.Performance);
               TypeInto(search.SearchString, "piano");
               Click(search.Btnsearch);
               ASSERT_EQ(search.Results().size(), 2u);
               Click(search.Savetodisk);
               EXPECT_TRUE(testsupport::SaveWindowPng(search.Handle(), Png("search.png")));
               Click(search.Performance);
           }});
    ASSERT_EQ(saving.asked.size(), 1u);
    const model::TFileDialogRequest& asked = saving.asked[0];
    EXPECT_EQ(asked.Title, "Save as Text");
    EXPECT_EQ(asked.Filter, "Txt file|*.Txt");
    EXPECT_EQ(asked.DefaultExt, "Txt");
    // The dialog proposes "Result.Txt" itself, recorded before the test's answer replaces it.
    EXPECT_EQ(asked.FileName, "Result.Txt");
    EXPECT_EQ(asked.InitialDir, model::GetDefaultDataFolder());
    std::ifstream file(saving.fileName, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    // Type and name are padded to 20 columns and place to 15; date and time are two spaces apart,
    // then the location: the library's file for a single entry, the bank's name for a child; lines
    // end in CR LF.
    EXPECT_EQ(text, "Patch               Piano 1             Temporary      "
                    "07/03/2026  14:05:09     Loc : Sounds.Lib\r\n"
                    "Patch               Piano 2             User : 3       "
                    "07/03/2026  14:05:09     Loc : Bank A\r\n");
}

TEST_F(FormSearchTest, AFileThatCannotBeWrittenIsReported) {
    // The folder does not exist, so opening the file fails with ENOENT.
    saving.fileName = (folder / "missing" / "Result.Txt").string();
    forms::TDialogScript script;
    // The error box must carry the file name and the system's text for ENOENT; it is answered with
    // OK.
    script.Answer("Error Saving text file: " + saving.fileName + ": " + std::strerror(ENOENT) + ".",
                  forms::IDOK);
    Search(false, {[&] {
               Click(search.Btnsearch);
               Click(search.Savetodisk);
           }});
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Mismatches().empty());
    EXPECT_FALSE(std::filesystem::exists(saving.fileName));
}

TEST_F(FormSearchTest, PrintListsEachResultWithItsPlace) {
    // A recording printer is installed; its FileName tells where a PDF would go.
    auto recording = std::make_unique<testsupport::TRecordingPrinter>();
    testsupport::TRecordingPrinter& printer = *recording;
    forms::SetPrinter(std::move(recording));
    TPrinterTarget target;
    model::SetPrintTarget(&target);
    NameChildren(static_cast<model::TBank&>(Entry(3)), {"Piano 2"});
    Search(false, {[&] {
               TypeInto(search.SearchString, "piano");
               Click(search.Btnsearch);
               Click(search.StampaBtn);
           }});
    model::SetPrintTarget(nullptr);
    // The listing is the searched library's: a PDF would be named after it.
    EXPECT_EQ(printer.FileName, (folder / "documents" / "Quintaron" / "Sounds.pdf").string());
    ASSERT_EQ(printer.Documents().size(), 1u);
    std::string calls;
    for (const auto& page : printer.Documents()[0].Pages)
        for (const std::string& call : page)
            calls += call + "\n";
    for (const char* text : {"Piano 1", "Piano Split", "Piano 2", "Loc : "})
        EXPECT_NE(calls.find(text), std::string::npos) << text;
    // The real printer is put back.
    forms::SetPrinter(nullptr);
}

TEST_F(FormSearchTest, ASearchThatFindsNothingSaysSoInTheFirstRow) {
    Search(false, {[&] {
               testsupport::PumpUntilIdle();
               // Nothing searched yet: the grid is blank.
               EXPECT_TRUE(InkedColumnsOfFirstRow().empty());
               TypeInto(search.SearchString, "nowhere");
               Click(search.Btnsearch);
               EXPECT_TRUE(search.Results().empty());
               testsupport::PumpUntilIdle();
               // The words stand where the type names stand, with no picture before them.
               const std::vector<int> inked = InkedColumnsOfFirstRow();
               // More than 30 inked columns, starting where the type names start, show a line of
               // words drawn where the type picture would be.
               ASSERT_GT(inked.size(), 30u);
               EXPECT_GE(inked.front(), 26);
               EXPECT_LE(inked.front(), 30);
           }});
}

TEST_F(FormSearchTest, ShowingTheWindowAgainEmptiesTheTextTheGridAndTheGauge) {
    Search(false, {[&] {
               TypeInto(search.SearchString, "piano");
               Click(search.Btnsearch);
               ASSERT_FALSE(search.Results().empty());
               EXPECT_EQ(search.Gauge.Progress(), 100);
           }});
    Search(false, {[&] {
               testsupport::PumpUntilIdle();
               // The text, gauge, results and grid are all reset when the window shows again.
               EXPECT_EQ(search.SearchString.Text(), "");
               EXPECT_EQ(search.Gauge.Progress(), 0);
               EXPECT_TRUE(search.Results().empty());
               EXPECT_TRUE(InkedColumnsOfFirstRow().empty());
           }});
}

TEST_F(FormSearchTest, DuplicatesAreLookedForOnlyAmongTheCheckedKinds) {
    // The bank's children "Studio" and "Piano 1", and a performance also named "Studio", give
    // duplicates across three kinds.
    NameChildren(static_cast<model::TBank&>(Entry(3)), {"Studio", "Piano 1"});
    model::TLibElem& split = Entry(1);
    split.SetName("Studio", false);
    Search(true, {[&] {
               Click(search.Btnsearch);
               // "Piano 1" twice (single patch and bank child), and "Studio" three times (system,
               // performance, bank child).
               EXPECT_EQ(Found(), (std::vector<std::string>{"Piano 1", "Piano 1", "Studio",
                                                            "Studio", "Studio"}));
               // Without patches, neither the single patch nor the patch bank is looked at.
               Click(search.Patch);
               Click(search.Btnsearch);
               EXPECT_EQ(Found(), (std::vector<std::string>{"Studio", "Studio"}));
               // Without systems, the performance named alike stands alone.
               Click(search.system);
               Click(search.Btnsearch);
               EXPECT_TRUE(Found().empty());
               // Both boxes are clicked back for the fixture's defaults.
               Click(search.Patch);
               Click(search.system);
           }});
}

TEST_F(FormSearchTest, AResultRowShowsTheTypesPictureBeforeItsTexts) {
    Search(false, {[&] {
               ASSERT_NO_FATAL_FAILURE(FindThePianoAlone());
               const std::vector<int> inked = InkedColumnsOfFirstRow();
               ASSERT_FALSE(inked.empty());
               // The picture from x 5 to 21, the type name from x 26.
               EXPECT_GE(inked.front(), 5);
               // The first ink falls within 5 to 8, the picture's left part, allowing for blank
               // pixels at its edge.
               EXPECT_LE(inked.front(), 8);
               int text = -1;
               for (int x : inked)
                   if (x > 21) {
                       text = x;
                       break;
                   }
               EXPECT_GE(text, 26);
               EXPECT_LE(text, 30);
               Click(search.substring);
           }});
}

// Each text of a row begins where its header section does, and ends before the next begins.
TEST_F(FormSearchTest, AResultRowsTextsStandEachInItsOwnColumn) {
    pc::FormatSettingsOverride regional({"dd/mm/yyyy", '/', "hh:nn:ss", ':', "AM", "PM"});
    Entry(0).ModifiedDate = pc::EncodeDate(2026, 12, 28);
    Entry(0).ModifiedTime = pc::EncodeTime(22, 58, 58, 0);
    Search(false, {[&] {
               ASSERT_NO_FATAL_FAILURE(FindThePianoAlone());
               const std::vector<int> inked = InkedColumnsOfFirstRow();
               const auto isInked = [&](int x) {
                   return std::find(inked.begin(), inked.end(), x) != inked.end();
               };
               // Header widths 96, 100 and 110 put the sections' starts at 96, 196 and 306; each
               // text starts 5 pixels further, at 101, 201 and 311, with the two columns just
               // before it blank.
               for (const int left : {101, 201, 311}) {
                   SCOPED_TRACE(left);
                   EXPECT_FALSE(isInked(left - 1));
                   EXPECT_FALSE(isInked(left - 2));
                   bool begins = false;
                   for (int x = left; x <= left + 4; ++x)
                       begins = begins || isInked(x);
                   EXPECT_TRUE(begins);
               }
               Click(search.substring);
           }});
}

TEST_F(FormSearchTest, DuplicatesInSelectedLookOnlyAtTheSelectedEntries) {
    Entry(1).SetName("Piano 1", false);
    Entry(2).SetName("Piano 1", false);
    // Entries 0 and 2 are selected, while entry 1 is a third "Piano 1" that is not.
    Entry(0).Selected = true;
    Entry(2).Selected = true;
    Search(true, {[&] {
               Click(search.SelectedDebug);
               Click(search.Btnsearch);
               // Only the selected entries are compared, giving two results in library order, each
               // the library's own element.
               ASSERT_EQ(search.Results().size(), 2u);
               EXPECT_EQ(search.Results()[0], &Entry(0));
               EXPECT_EQ(search.Results()[1], &Entry(2));
               Click(search.SelectedDebug);
               Click(search.Btnsearch);
               // Without the option, the unselected third "Piano 1" joins the group.
               EXPECT_EQ(search.Results().size(), 3u);
           }});
}

TEST_F(FormSearchTest, TheWindowsControlsCarryTheirCaptionsChecksMasksAndHeader) {
    // Checked on the fresh form, before any button shows it in either mode.
    EXPECT_EQ(search.Caption(), "Search Library Items");
    const std::pair<const forms::TCheckBox*, const char*> boxes[] = {
        {&search.Patch, " Patch"},
        {&search.Performance, " Performance"},
        {&search.Rhythm, " Rhythm"},
        {&search.system, " System"},
        {&search.CaseSens, " Case Sensitive"},
        {&search.substring, " Substring"},
        {&search.Date, " Date"},
        {&search.Time, " Time"},
        {&search.Selected, " Search into Selected"},
        {&search.DebCaseSens, " Case Sensitive"},
        {&search.SelectedDebug, " Search Into Selected"}};
    for (const auto& [box, caption] : boxes)
        EXPECT_EQ(box->Caption(), caption);
    for (const forms::TCheckBox* box :
         {&search.Patch, &search.Performance, &search.Rhythm, &search.system, &search.substring})
        EXPECT_TRUE(box->Checked()) << box->Caption();
    for (const forms::TCheckBox* box :
         {&search.CaseSens, &search.Date, &search.Time, &search.Selected, &search.DebCaseSens,
          &search.SelectedDebug})
        EXPECT_FALSE(box->Checked()) << box->Caption();
    EXPECT_EQ(search.GroupSearchFor.Caption(), "Search For");
    EXPECT_EQ(search.GroupOptions.Caption(), "Options");
    EXPECT_EQ(search.GroupDate.Caption(), "Modified Date");
    EXPECT_EQ(search.GroupTime.Caption(), "Modified Time");
    // Date and time masks keep their separators in the text, with an underscore as the blank.
    EXPECT_EQ(search.FromDate.EditMask(), "!99/99/00;1;_");
    EXPECT_EQ(search.Todate.EditMask(), "!99/99/00;1;_");
    EXPECT_EQ(search.Fromtime.EditMask(), "!90:00:00;1;_");
    EXPECT_EQ(search.Totime.EditMask(), "!90:00:00;1;_");
    EXPECT_EQ(search.Btnsearch.Caption(), "Search");
    EXPECT_EQ(search.LabelProgress.Caption(), "Progress");
    EXPECT_EQ(search.BitBtn1.Caption(), "&Close");
    EXPECT_EQ(search.StampaBtn.Caption(), "Print");
    EXPECT_EQ(search.Savetodisk.Caption(), "Save To Disk");
    ASSERT_EQ(search.Header.SectionCount(), 4);
    const char* texts[] = {"  Type", "  Name", "  Modified Date", "  Location"};
    // Only the first three widths are fixed; the last section fills the rest of the header.
    const int widths[] = {96, 100, 110};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(search.Header.Sections(i).Text, texts[i]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(search.Header.Sections(i).Width, widths[i]);
    EXPECT_EQ(search.Header.SectionLeft(3) + search.Header.Sections(3).Width,
              search.Header.ClientWidth());
}

} // namespace

} // namespace app::test
