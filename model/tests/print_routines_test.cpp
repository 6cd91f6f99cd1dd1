// Printed listings on a recording printer: the page footer, centring, rules, the table row of
// an element with and without its place, page breaks of single elements and banks, the global
// set's banks and the listing of a whole library.

#include "model/elements/bank.h"
#include "model/elements/global.h"
#include "model/elements/library.h"
#include "model/elements/patch.h"
#include "model/elements/system.h"
#include "model/print/print_library.h"
#include "model/print/print_routines.h"
#include "model/program/quintaron.h"
#include "model/tests/print_target_fake.h"
#include "platform/core/date_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace model {
namespace {

namespace pc = platform::core;
using fakes::RecordingPrintTarget;
using Calls = std::vector<std::string>;

// 40 pixels with the recording printer's metrics.
constexpr int LH = 40;
// Page width and height of the recording printer, 2480 and 3508 by the footer arithmetic below.
// Rules, centring and page breaks are all measured against them.
constexpr int W = RecordingPrintTarget::Width;
constexpr int H = RecordingPrintTarget::Height;

// The footer's fixed text, eight bytes including the trailing space. The page number is appended,
// so page 1 gives nine characters to centre.
const std::string Footer = "Page N\xBA ";

// Text and Line build the strings the recording printer logs, so an expected call is compared
// whole, coordinates included.
std::string Text(int x, int y, const std::string& text) {
    return "Text(" + std::to_string(x) + "," + std::to_string(y) + "," + text + ")";
}
std::string Line(int x1, int y1, int x2, int y2) {
    return "Line(" + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) +
           "," + std::to_string(y2) + ")";
}
std::string Rule(int y) {
    // A rule runs from x 30 to W - 90, which is 2390 here, the same right edge as a row's last
    // border.
    return Line(30, y, W - 90, y);
}
std::string Centered(int y, const std::string& text) {
    // Centres at a fixed 10 pixels a character over W - 20, with integer division: "ab" gives
    // (2480 - 20 - 20) / 2 = 1220.
    return Text((W - 20 - 10 * static_cast<int>(text.size())) / 2, y, text);
}
std::string FooterOf(int page) {
    // The footer sits one line height plus 70 above the bottom of the page: 3508 - 40 - 70 = 3398.
    return Centered(H - LH - 70, Footer + std::to_string(page));
}

// rfind starting at 0 only tries a match at position 0, so this keeps the calls that begin with
// prefix, in their order.
std::vector<std::string> Matching(const Calls& calls, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& call : calls)
        if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
}

class PrintTest : public ::testing::Test {
protected:
    // Elements are stamped with a known time, never the wall clock's.
    platform::core::NowOverride fixedNow{platform::core::EncodeDate(2026, 3, 7) +
                                         platform::core::EncodeTime(9, 0, 0, 0)};
    // Every element of the test has this modified moment.
    static void Stamp(TLibElem& elem) {
        elem.ModifiedDate = pc::EncodeDate(2026, 12, 9);
        elem.ModifiedTime = pc::EncodeTime(20, 15, 30, 0);
    }
    static constexpr const char* Stamped = "2026-12-09  20:15:30";

    // Default format settings stand in for the user's for the fixture's whole life, so the
    // modified cell reads as Stamped on any machine. A test may override them again for its own
    // scope.
    pc::FormatSettingsOverride formats{pc::TFormatSettings{}};
    // Program state; its Config.DataCardInstalled decides whether a global set prints its card
    // banks.
    TQuintaron state;
    RecordingPrintTarget printer;
};

TEST_F(PrintTest, ABeginAndEndPrintsOnePageWithItsFooterOnly) {
    // Even an empty job gets the font and a footer for page 1 before EndDoc.
    PrintBegin(nullptr);
    PrintEnd();
    EXPECT_EQ(printer.calls, (Calls{"BeginDoc", "Font(Courier New,10)", FooterOf(1), "EndDoc"}));
    // "Page Nº 1" is 9 characters: (2480 - 20 - 90) / 2, and 3508 - 40 - 70.
    EXPECT_EQ(printer.calls[2], Text(1185, 3398, Footer + "1"));
    // The page counter is left one past the last page printed.
    EXPECT_EQ(PrintPageNo, 2);
    EXPECT_EQ(PrintLineHeight(), LH);
}

TEST_F(PrintTest, CentringRoundsTowardZeroAndRulesSpanTheTable) {
    PrintCentered(100, "ab");
    PrintCentered(100, "abc");
    PrintRule(7);
    EXPECT_EQ(printer.calls,
              (Calls{Text(1220, 100, "ab"), Text(1215, 100, "abc"), Line(30, 7, 2390, 7)}));
}

struct RowCase {
    bool withLocation;
    std::vector<int> borders;
    std::vector<int> texts;
};

class PrintRowTest : public PrintTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PrintRowTest, ARowHasItsBordersAndCellTextsAtTheColumns) {
    const RowCase& row = GetParam();
    TLibrary library;
    library.FileName = "/music/Mine.Lib";
    // Add returns the element through a base reference, so the cast gets back the global set that
    // was added.
    auto& global = static_cast<TGlobal&>(library.Add(std::make_unique<TGlobal>(&library)));
    global.SetName("Studio", false);
    TPatchBank& bank = global.UserPatchBank();
    bank.SetName("Pads", false);
    // Index 4 shows as "User : 5" in the place cell, counted from one.
    TPatch& patch = bank.Patch(4);
    patch.SetName("Warm", false);
    Stamp(patch);

    // The row top is at 200, so the borders run from 200 to 240 and the texts sit at 205.
    PrintElemLine(200, patch, row.withLocation);

    Calls expected;
    for (int x : row.borders)
        expected.push_back(Line(x, 200, x, 200 + LH));
    // (40 - 30) / 2 below the row's top.
    const std::vector<std::string> cells = {"Patch", "Warm", "User : 5", Stamped,
                                            "Loc : Studio\\Pads"};
    // Cells are taken in order, only up to the case's number of text positions, so the four-column
    // case stops before the location cell.
    for (std::size_t i = 0; i < row.texts.size(); ++i)
        expected.push_back(Text(row.texts[i], 205, cells[i]));
    EXPECT_EQ(printer.calls, expected);
}

// Usable width 2420: four columns of 605, or five of 484 with the date column a third (161)
// narrower.
INSTANTIATE_TEST_SUITE_P(
    Columns, PrintRowTest,
    ::testing::Values(RowCase{false, {30, 635, 1240, 1845, 2390}, {40, 645, 1250, 1855}},
                      RowCase{true, {30, 514, 998, 1321, 1805, 2390}, {40, 524, 1008, 1331, 1815}}),
    [](const auto& info) {
        // Names each instance after its layout, so a failure says which layout broke.
        return std::string(info.param.withLocation ? "FiveWithTheLocation" : "Four");
    });

TEST_F(PrintTest, TheModifiedCellFollowsTheUsersShortDateAndLongTimeFormats) {
    pc::TFormatSettings user;
    user.ShortDateFormat = "dd/mm/yyyy";
    user.DateSeparator = '.';
    user.LongTimeFormat = "hh:nn";
    user.TimeSeparator = 'h';
    // Replaces the fixture's override for the rest of this test. Dates come out as 09.12.2026 and
    // times as 20h15, with the separators printed in place of '/' and ':'.
    pc::FormatSettingsOverride local{user};
    TPatch patch(nullptr);
    Stamp(patch);

    PrintElemLine(0, patch, false);

    // With the row top at 0 the texts sit at 5. 1855 is the text position of the fourth column,
    // the modified cell in a row without the location.
    EXPECT_EQ(Matching(printer.calls, "Text(1855,"), (Calls{Text(1855, 5, "09.12.2026  20h15")}));
}

TEST_F(PrintTest, AnElementsPathNamesItsContainers) {
    TLibrary library;
    library.FileName = "/music/Mine.Lib";
    TPatch& loose = static_cast<TPatch&>(library.Add(std::make_unique<TPatch>(&library)));
    auto& bank = static_cast<TPatchBank&>(library.Add(std::make_unique<TPatchBank>(&library)));
    bank.SetName("Leads", false);
    auto& global = static_cast<TGlobal&>(library.Add(std::make_unique<TGlobal>(&library)));
    global.SetName("Studio", false);
    TPatch orphan(nullptr);

    // A loose element is named by its library's file name without the folder, and a bank's element
    // by the bank. A global set's bank element is named by the set and the bank, joined by a
    // backslash. An element with no owner has an empty path.
    EXPECT_EQ(ElemPath(loose), "Mine.Lib");
    EXPECT_EQ(ElemPath(bank.Patch(0)), "Leads");
    EXPECT_EQ(ElemPath(global.CardPatchBank().Patch(0)), "Studio\\Untitled");
    EXPECT_EQ(ElemPath(global.System()), "Studio");
    EXPECT_EQ(ElemPath(global), "Mine.Lib");
    EXPECT_EQ(ElemPath(orphan), "");
}

TEST_F(PrintTest, AnElementPrintsItsRowBetweenRulesAndLeavesAGap) {
    TPatch patch(nullptr);
    patch.SetName("Bell", false);
    Stamp(patch);
    int y = 100;
    // Print takes y by reference and moves it past the row and a 70-pixel gap, here to 210.
    patch.Print(y, false);

    EXPECT_EQ(y, 100 + LH + 70);
    ASSERT_FALSE(printer.calls.empty());
    // One rule just above the row and one just below its bottom frame it.
    EXPECT_EQ(printer.calls.front(), Rule(99));
    EXPECT_EQ(printer.calls.back(), Rule(100 + LH + 1));
    // An element with no owner shows Temporary in the place cell.
    EXPECT_EQ(Matching(printer.calls, "Text"),
              (Calls{Text(40, 105, "Patch"), Text(645, 105, "Bell"), Text(1250, 105, "Temporary"),
                     Text(1855, 105, Stamped)}));
}

TEST_F(PrintTest, AnElementThatWouldReachTheFooterGoesToANewPage) {
    struct Case {
        int y;
        bool newPage;
    };
    // The row, two lines and the 70 pixels above the footer must fit in the page.
    for (const Case c : {Case{H - 2 * LH - 70, false}, Case{H - 2 * LH - 69, true}}) {
        // H - 2 * LH - 70 is 3358, the lowest row top that still fits; one pixel lower breaks the
        // page.
        SCOPED_TRACE(c.y);
        printer.calls.clear();
        PrintPageNo = 3;
        TPatch patch(nullptr);
        int y = c.y;
        patch.Print(y, false);
        if (c.newPage) {
            ASSERT_GE(printer.calls.size(), 3u);
            // A break writes the current page's footer, starts a new page and restarts at y 10,
            // with the rule one pixel above.
            EXPECT_EQ(printer.calls[0], FooterOf(3));
            EXPECT_EQ(printer.calls[1], "NewPage");
            EXPECT_EQ(printer.calls[2], Rule(9));
            EXPECT_EQ(y, 10 + LH + 70);
            EXPECT_EQ(PrintPageNo, 4);
        } else {
            EXPECT_EQ(printer.calls[0], Rule(c.y - 1));
            EXPECT_EQ(y, c.y + LH + 70);
            EXPECT_EQ(PrintPageNo, 3);
        }
    }
}

TEST_F(PrintTest, ABankPrintsAHeadingAndOneTableThatBreaksAcrossPages) {
    TPatchBank bank(nullptr);
    bank.SetName("Strings", false);
    PrintPageNo = 1;
    int y = 10;
    bank.Print(y, false);

    const Calls& calls = printer.calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], Centered(10, "Patch Bank Strings"));
    // The heading line is followed by a 10-pixel gap, so the rule falls at 59 and the first row at
    // 60.
    EXPECT_EQ(calls[1], Rule(10 + LH + 10 - 1));
    // Rows from 60 every 40; the row at 3380 would reach into the footer: 83 rows fit.
    const auto page = std::find(calls.begin(), calls.end(), "NewPage");
    ASSERT_NE(page, calls.end());
    // Row 82, the last on page 1, runs from 3340 to 3380; its bottom rule comes before the footer.
    EXPECT_EQ(*(page - 2), Rule(3381));
    EXPECT_EQ(*(page - 1), FooterOf(1));
    EXPECT_EQ(*(page + 1), Rule(9));
    const Calls typeCells = Matching(calls, "Text(40,");
    // One type cell per patch across both pages: 83 on the first and 45 on the second.
    ASSERT_EQ(typeCells.size(), 128u);
    EXPECT_EQ(typeCells[0], Text(40, 65, "Patch"));
    EXPECT_EQ(typeCells[82], Text(40, 60 + 82 * LH + 5, "Patch"));
    // The first row of page 2 sits at 10, with its text at 15.
    EXPECT_EQ(typeCells[83], Text(40, 15, "Patch"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "NewPage"), 1);
    // 45 rows on the second page end at 1810.
    EXPECT_EQ(calls.back(), Rule(1811));
    // y ends at 1810 + 40 + 70 = 1920.
    EXPECT_EQ(y, 1810 + LH + 70);
    EXPECT_EQ(PrintPageNo, 2);
}

TEST_F(PrintTest, AGlobalSetPrintsItsCardBanksOnlyWithADataCard) {
    // Each pass builds a fresh set, so the configuration flag is the only thing that differs
    // between passes.
    for (bool card : {false, true}) {
        SCOPED_TRACE(card);
        state.Config.DataCardInstalled = card;
        printer.calls.clear();
        TGlobal global(nullptr);
        global.SetName("Gig", false);
        int y = 10;
        global.Print(y, false);

        Calls headings;
        for (const auto& call : Matching(printer.calls, "Text("))
            if (call.find("[ Global") != std::string::npos) headings.push_back(call);
        Calls expected;
        // Appends every recorded heading with exactly this text, so a kind printed for both user
        // and card memory is counted twice.
        auto heading = [&](const std::string& text) {
            for (const auto& call : headings)
                if (call.find("," + text + ")") != std::string::npos) expected.push_back(call);
        };
        heading("Patch Bank Untitled [ Global : Gig ]");
        heading("Performance Bank Untitled [ Global : Gig ]");
        heading("Rhythm Bank Untitled [ Global : Gig ]");
        heading("System  [ Global : Gig ]");
        EXPECT_EQ(headings.size(), card ? 7u : 4u);
        // The same heading twice for a user and a card bank of a kind.
        EXPECT_EQ(expected.size(), card ? 7u : 4u);
        // The system's heading comes after every bank's.
        EXPECT_NE(headings.back().find("System  [ Global : Gig ]"), std::string::npos);
        // 128 + 32 + 2 rows per memory, and the system's row.
        EXPECT_EQ(Matching(printer.calls, "Text(40,").size(), (card ? 2u : 1u) * 162u + 1u);
    }
}

TEST_F(PrintTest, ALibraryListingHasAFramedTitleItsElementsAndNumberedFooters) {
    pc::NowOverride now(pc::EncodeDate(2026, 12, 10) + pc::EncodeTime(9, 5, 0, 0));
    TLibrary library;
    library.FileName = "/music/Live.Lib";
    TPatch& patch = static_cast<TPatch&>(library.Add(std::make_unique<TPatch>(&library)));
    patch.SetName("Solo", false);
    library.Add(std::make_unique<TPatchBank>(&library));
    library.Add(std::make_unique<TPatchBank>(&library));

    PrintLibrary(library);

    const Calls& calls = printer.calls;
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0], "BeginDoc");
    // The job is the library's: the printer names what it writes after it.
    EXPECT_EQ(printer.library, &library);
    EXPECT_EQ(calls[1], "Font(Courier New,10)");
    // The frame drawn around the title.
    EXPECT_EQ(calls[2], "Rect(30,10,2420,120)");
    // The title line holds the file name without its folder, then the print moment set just above,
    // not the fixture's.
    EXPECT_EQ(calls[3], Centered(10 + LH, "Library Live.Lib                Printed 2026-12-10  "
                                          "09:05:00"));
    // The first element from 4 lines + 10 down.
    EXPECT_EQ(calls[4], Rule(4 * LH + 10 - 1));
    EXPECT_EQ(calls.back(), "EndDoc");
    // 1 + 128 + 128 rows on four pages, each closed by its footer: the first bank breaks after
    // 76 rows, the second after 28 and again after 83.
    Calls footers;
    // Each footer must close its page: the call after it is NewPage, or EndDoc after the last one.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].find(Footer) == std::string::npos) continue;
        footers.push_back(calls[i]);
        EXPECT_TRUE(calls[i + 1] == "NewPage" || calls[i + 1] == "EndDoc") << calls[i + 1];
    }
    EXPECT_EQ(footers, (Calls{FooterOf(1), FooterOf(2), FooterOf(3), FooterOf(4)}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "NewPage"), 3);
    EXPECT_EQ(calls[calls.size() - 2], FooterOf(4));
    // The job is finished, so the printer is idle for the next one.
    EXPECT_FALSE(printer.printing);
}

TEST_F(PrintTest, AListingThatFailsOnTheWayDropsTheJobSoTheNextCanStart) {
    TLibrary library;
    // Two banks cannot fit on one page, so the listing reaches a NewPage, where the printer is set
    // to throw.
    library.Add(std::make_unique<TPatchBank>(&library));
    library.Add(std::make_unique<TPatchBank>(&library));
    printer.failOnNewPage = "Out of paper";

    EXPECT_THROW(PrintLibrary(library), pc::Exception);
    // The exception leaves PrintLibrary only after the job has been aborted, and the printer is
    // idle again.
    EXPECT_EQ(printer.calls.back(), "Abort");
    EXPECT_FALSE(printer.printing);

    printer.failOnNewPage.reset();
    printer.calls.clear();
    // With the failure cleared, the same listing runs through to EndDoc.
    PrintLibrary(library);
    EXPECT_EQ(printer.calls.back(), "EndDoc");
}

TEST_F(PrintTest, WithoutAPrinterNothingIsPrintedAndNothingMoves) {
    // With no target, printing a bank and a library draws nothing and leaves y where it was.
    SetPrintTarget(nullptr);
    TPatchBank bank(nullptr);
    int y = 10;
    bank.Print(y, true);
    TLibrary library;
    PrintLibrary(library);
    EXPECT_EQ(y, 10);
    EXPECT_TRUE(printer.calls.empty());
    SetPrintTarget(&printer);
}

} // namespace
} // namespace model
