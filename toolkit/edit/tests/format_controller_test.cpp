/*
 * Checks how TcxFormatController turns the regional short-date and long-time formats into a date
 * format, standard edit masks, regular-expression masks and display formats, and how it tells
 * listeners about setting changes through a window it owns. The fixture holds a fixed format
 * profile and default regional settings in force. Tests stack further overrides, and an override
 * declared later wins for as long as it lives. Many tests call the static ParseFormat, which fills
 * a TcxDateTimeFormatInfo with typed items, and then pass that info to GetStandardMask,
 * GetRegExprMask or GetDisplayFormat. Generated regular-expression masks are checked by compiling
 * them with TcxRegExpr and feeding sample text to them.
 */
#include "toolkit/edit/format_controller.h"
#include "toolkit/edit/library_strings.h"

#include "platform/core/regional_settings.h"
#include "toolkit/base/resource_strings.h"
#include "toolkit/edit/reg_expr.h"
#include "toolkit/edit/standard_mask.h"
#include "toolkit/edit/tests/reg_expr_test_support.h"

#include <gtest/gtest.h>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
using Kind = TcxDateTimeFormatItemKind;

// Sets only the short date, the long time and the two separators; every other field of the
// settings keeps its default value.
pc::TFormatSettings Formats(const std::string& ShortDate, const std::string& LongTime,
                            char DateSeparator = '/', char TimeSeparator = ':') {
    pc::TFormatSettings Settings;
    Settings.ShortDateFormat = ShortDate;
    Settings.LongTimeFormat = LongTime;
    Settings.DateSeparator = DateSeparator;
    Settings.TimeSeparator = TimeSeparator;
    return Settings;
}

// The regional settings in force for one test: the fixed profile unless a test changes it.
class FormatControllerTest : public ::testing::Test {
protected:
    // These overrides hold for the life of each test, so every controller built without a further
    // override reads d/M/yyyy and a 12-hour long time.
    pc::FormatSettingsOverride FormatsInForce{Formats("d/M/yyyy", "hh:mm:ss AM/PM")};
    pc::RegionalSettingsOverride RegionalInForce{pc::TRegionalSettings{}};
};

// Returns true only when every character of Text is accepted and the automaton then stands in a
// final state, so a valid prefix of a longer text counts as refused.
bool Accepts(const std::string& Mask, const std::string& Text) {
    TcxRegExpr RegExpr;
    testing::Compile(RegExpr, Mask);
    return testing::Feed(RegExpr, Text) && RegExpr.IsFinal();
}

// The single d and M of d/M/yyyy are doubled. The edit mask has one 9 per digit plus the two
// separators, ten positions in all, and its empty display text shows a blank in each digit
// position. The display format writes the month as lower-case mm.
TEST_F(FormatControllerTest, ShortDateFormatGivesDoubledDateFormatAndItsStandardMask) {
    TcxFormatController Controller;
    EXPECT_EQ(Controller.DateFormat(), "dd/MM/yyyy");
    EXPECT_EQ(Controller.DateEditMask(), "!99/99/9999;1; ");
    EXPECT_EQ(Controller.StandardDateEditMask(), "!99/99/9999;1; ");
    EXPECT_EQ(Controller.DateDisplayFormat(), "dd/mm/yyyy");
    TcxStandardMask Mask;
    Mask.Compile(Controller.DateEditMask());
    EXPECT_EQ(Mask.Count(), 10);
    EXPECT_EQ(Mask.GetEmptyDisplayText(), "  /  /    ");
}

TEST_F(FormatControllerTest, OnlySingleDaysAndMonthsAreDoubled) {
    // Runs that are already two or more letters long (dd, MM, MMM, ddd, MMMM) stay as they are;
    // only a lone d or M becomes dd or MM.
    const std::pair<const char*, const char*> Cases[] = {{"d/M/yyyy", "dd/MM/yyyy"},
                                                         {"dd.MM.yy", "dd.MM.yy"},
                                                         {"M/d/yy", "MM/dd/yy"},
                                                         {"yyyy-MMM-d", "yyyy-MMM-dd"},
                                                         {"ddd d MMMM", "ddd dd MMMM"}};
    for (const auto& [Short, Expected] : Cases) {
        // The override lives for one loop pass only, so each controller reads the short date of
        // its own case.
        pc::FormatSettingsOverride InForce(Formats(Short, "hh:nn:ss"));
        TcxFormatController Controller;
        EXPECT_EQ(Controller.DateFormat(), Expected) << Short;
    }
}

TEST_F(FormatControllerTest, TwelveHourTimeFormat) {
    TcxDateTimeFormatInfo Info;
    // The mm after an hour is read as minutes (NN). The hour becomes 12HH because an AM/PM
    // designator follows it.
    ASSERT_TRUE(TcxFormatController::ParseFormat("hh:mm:ss AM/PM", Info));
    const std::vector<TcxDateTimeFormatItem> Expected = {
        {Kind::dtikHour, "12HH"},       {Kind::dtikTimeSeparator, ":"}, {Kind::dtikMin, "NN"},
        {Kind::dtikTimeSeparator, ":"}, {Kind::dtikSec, "SS"},          {Kind::dtikString, " "},
        {Kind::dtikTimeSuffix, "AM/PM"}};
    EXPECT_EQ(Info.Items, Expected);
    // DefinedItems is indexed by the item kind and marks which kinds the format holds.
    EXPECT_TRUE(Info.DefinedItems[static_cast<int>(Kind::dtikMin)]);
    EXPECT_FALSE(Info.DefinedItems[static_cast<int>(Kind::dtikMonth)]);

    // The designator takes one c for each character of the AM string in force; "AM" gives cc.
    EXPECT_EQ(TcxFormatController::GetStandardMask(Info, TcxStandardMaskMode::smmTime),
              "00:00:00\\ cc;1;0");
    const std::string RegExpr =
        TcxFormatController::GetRegExprMask(Info, TcxRegExprMaskMode::remmTime);
    // The hour allows 1 to 12, minutes and seconds allow 0 to 59 with an optional leading digit,
    // the space is quoted, and the designator is optional.
    EXPECT_EQ(RegExpr, "(0?[1-9]|1[012])\\:[0-5]?\\d\\:[0-5]?\\d' '(AM|PM)?");
    EXPECT_TRUE(Accepts(RegExpr, "11:59:07 PM"));
    // 13 lies outside the 12-hour alternatives, so the text is refused at its second character.
    EXPECT_FALSE(Accepts(RegExpr, "13:00:00 AM"));
    // The display format writes minutes as nn and quotes the literal space.
    EXPECT_EQ(TcxFormatController::GetDisplayFormat(Info), "hh:nn:ss' 'am/pm");

    // Without a designator the same hh is read as a 24-hour hour, whose pattern allows 0 to 23.
    ASSERT_TRUE(TcxFormatController::ParseFormat("hh:mm", Info));
    EXPECT_EQ(Info.Items.front().Data, "24HH");
    EXPECT_EQ(TcxFormatController::GetRegExprMask(Info, TcxRegExprMaskMode::remmTime),
              "([01]?\\d|2[0-3])\\:[0-5]?\\d");
}

TEST_F(FormatControllerTest, ParsingEdgeCases) {
    TcxDateTimeFormatInfo Info;
    // Without an hour the designator goes; the minutes stay months, as no hour precedes them.
    ASSERT_TRUE(TcxFormatController::ParseFormat("mm:ss AM/PM", Info));
    // Both DefinedItems and Items are checked, so the designator must be missing from the flag set
    // as well as from the list.
    EXPECT_FALSE(Info.DefinedItems[static_cast<int>(Kind::dtikTimeSuffix)]);
    for (const auto& Item : Info.Items)
        EXPECT_NE(Item.Kind, Kind::dtikTimeSuffix);
    // An era cannot be read.
    EXPECT_FALSE(TcxFormatController::ParseFormat("gg yyyy/MM/dd", Info));
    // A failed parse leaves Items empty rather than partly filled.
    EXPECT_TRUE(Info.Items.empty());
    // An empty format is the short date and the long time; kinds come once, separators always.
    ASSERT_TRUE(TcxFormatController::ParseFormat("", Info));
    // Under the fixture the empty format becomes the short date, a quoted space and the 12-hour
    // long time, with single letters doubled in the display form.
    EXPECT_EQ(TcxFormatController::GetDisplayFormat(Info), "dd/mm/yyyy' 'hh:nn:ss' 'am/pm");
    ASSERT_TRUE(TcxFormatController::ParseFormat("d/d 'x''y' \"z\"", Info));
    // The items are D, the date separator, and one merged string. The second d is dropped because
    // the day kind already occurred, while its separator stays.
    EXPECT_EQ(Info.Items.size(), 3u);
    // The space, both quoted pieces and the double-quoted z merge into a single string item with
    // every quote removed.
    EXPECT_EQ(Info.Items.back().Data, " xy z");
}

TEST_F(FormatControllerTest, FirstWeekDayCountsFromSunday) {
    // The locale value counts from Monday as 0 and the controller value counts from Sunday as 0,
    // so the controller gives (locale + 1) mod 7. For example, 6 gives 7 mod 7 = 0.
    const std::pair<int, int> Cases[] = {{6, 0}, {0, 1}, {5, 6}};
    for (const auto& [LocaleValue, Expected] : Cases) {
        pc::TRegionalSettings Settings;
        Settings.FirstDayOfWeek = LocaleValue;
        pc::RegionalSettingsOverride InForce(Settings);
        TcxFormatController Controller;
        EXPECT_EQ(Controller.FirstWeekDay(), Expected) << LocaleValue;
    }
}

// The arguments read as currency, positive layout, negative layout and decimal digits. The result
// is the positive format, a semicolon, then the negative layout; here the positive layout 0 puts
// the currency first with no space.
TEST(CurrencyFormatTest, AllSixteenNegativeLayouts) {
    const char* Expected[16] = {"($,0.00)", "-$,0.00",  "$-,0.00",   "$,0.00-",
                                "(,0.00$)", "-,0.00$",  ",0.00-$",   ",0.00$-",
                                "-,0.00 $", "-$ ,0.00", ",0.00 $-",  "$ ,0.00-",
                                "$ -,0.00", ",0.00- $", "($ ,0.00)", "(,0.00 $)"};
    // The loop covers layouts 0 to 15 and checks each negative pattern in the table by its index.
    for (int Layout = 0; Layout < 16; ++Layout)
        EXPECT_EQ(cxCurrencyFormatOf("$", 0, Layout, 2), std::string("$,0.00;") + Expected[Layout])
            << Layout;
}

TEST(CurrencyFormatTest, PositiveLayoutsQuoteSeparatorsOfTheCurrency) {
    // A dot or comma inside the currency symbol is quoted so the format does not read it as a
    // separator. Zero digits leave a bare ",0." before the symbol.
    EXPECT_EQ(cxCurrencyFormatOf("kr.", 3, 8, 0), ",0. kr'.';-,0. kr'.'");
    EXPECT_EQ(cxCurrencyFormatOf("R,", 1, 5, 1), ",0.0R',';-,0.0R','");
    EXPECT_EQ(cxCurrencyFormatOf("$", 2, 1, 2), "$ ,0.00;-$,0.00");
    EXPECT_EQ(cxCurrencyFormatOf("", 0, 1, 2), ";-,0.00");
}

TEST_F(FormatControllerTest, CurrencyFormatFollowsTheRegionalSettingsUnlessAssigned) {
    TcxFormatController Controller;
    // With the fixture's regional settings the currency format combines positive layout 0 and
    // negative layout 0.
    EXPECT_EQ(Controller.CurrencyFormat(), "$,0.00;($,0.00)");
    // An assigned currency format is kept by UpdateFormats instead of being rebuilt from the
    // regional settings.
    Controller.SetCurrencyFormat("0.0");
    Controller.UpdateFormats();
    EXPECT_EQ(Controller.CurrencyFormat(), "0.0");
}

class RecordingListener : public IcxFormatControllerListener {
public:
    // Counts FormatChanged calls so a test can check how many setting changes reached the
    // listener.
    void FormatChanged() override { ++FormatChanges; }
    int FormatChanges = 0;
};

// Implements both listener interfaces, so it receives TimeChanged as well as the FormatChanged it
// inherits.
class TimeRecordingListener : public RecordingListener, public IcxFormatControllerListener2 {
public:
    void TimeChanged() override { ++TimeChanges; }
    int TimeChanges = 0;
};

void SendSettingChange(pc::HWND Window, pc::WPARAM WParam, const char* Section) {
    // The section name travels as a pointer in LPARAM; a null pointer is also sent as a case.
    pc::SendMessage(Window, pc::WM_WININICHANGE, WParam, reinterpret_cast<pc::LPARAM>(Section));
}

TEST_F(FormatControllerTest, ListenersHearOnlyTheRegionalSettingsChange) {
    TcxFormatController Controller;
    // No window exists until the first listener is added.
    EXPECT_EQ(Controller.WindowHandle(), pc::NullHWnd);
    RecordingListener Format;
    TimeRecordingListener Time;
    Controller.AddListener(&Format);
    Controller.AddListener(&Time);
    Controller.AddListener(&Format);
    // Adding the same listener a second time is ignored, so two distinct listeners give a count of
    // 2.
    EXPECT_EQ(Controller.ListenerCount(), 2);
    const pc::HWND Window = Controller.WindowHandle();
    ASSERT_TRUE(pc::IsWindow(Window));

    pc::FormatSettingsOverride Changed(Formats("yyyy/MM/dd", "HH:mm", '-', '.'));
    // None of these three messages counts as a regional change: a different section, a nonzero
    // WParam and a null section are all ignored, and the date format stays as it was.
    SendSettingChange(Window, 0, "windows");
    SendSettingChange(Window, 1, "intl");
    SendSettingChange(Window, 0, nullptr);
    EXPECT_EQ(Format.FormatChanges, 0);
    EXPECT_EQ(Controller.DateFormat(), "dd/MM/yyyy");

    // While format updates are switched off, even an "intl" change is not passed on.
    pc::SetUpdateFormatSettings(false);
    SendSettingChange(Window, 0, "intl");
    pc::SetUpdateFormatSettings(true);
    EXPECT_EQ(Format.FormatChanges, 0);

    SendSettingChange(Window, 0, "intl");
    EXPECT_EQ(Format.FormatChanges, 1);
    // The time listener is also a RecordingListener, so it hears FormatChanged too.
    EXPECT_EQ(Time.FormatChanges, 1);
    // After a counted change the controller rebuilds from the override in force, so the date
    // format and its edit mask follow yyyy/MM/dd.
    EXPECT_EQ(Controller.DateFormat(), "yyyy/MM/dd");
    EXPECT_EQ(Controller.DateEditMask(), "!9999/99/99;1; ");

    // WM_TIMECHANGE reaches only listeners with TimeChanged and leaves the format count unchanged.
    pc::SendMessage(Window, pc::WM_TIMECHANGE, 0, 0);
    EXPECT_EQ(Time.TimeChanges, 1);
    EXPECT_EQ(Format.FormatChanges, 1);

    Controller.RemoveListener(&Format);
    // The window lives while any listener remains; removing the last one destroys it and clears
    // the handle.
    EXPECT_TRUE(pc::IsWindow(Window));
    Controller.RemoveListener(&Time);
    EXPECT_FALSE(pc::IsWindow(Window));
    EXPECT_EQ(Controller.WindowHandle(), pc::NullHWnd);
}

// Masks and a first week day that were set explicitly survive UpdateFormats. DateEditMask was
// never assigned, so it follows the new short date.
TEST_F(FormatControllerTest, AssignedMasksAreKeptThroughUpdates) {
    TcxFormatController Controller;
    Controller.SetDateRegExprMask("\\d");
    Controller.SetDateTimeRegExprMask("\\d\\d");
    Controller.SetStandardDateEditMask("99");
    Controller.SetStandardDateTimeEditMask("999");
    Controller.SetFirstWeekDay(3);
    pc::FormatSettingsOverride Changed(Formats("yyyy/MM/dd", "HH:mm", '-', '.'));
    Controller.UpdateFormats();
    EXPECT_EQ(Controller.DateRegExprMask(), "\\d");
    EXPECT_EQ(Controller.DateTimeRegExprMask(), "\\d\\d");
    EXPECT_EQ(Controller.StandardDateEditMask(), "99");
    EXPECT_EQ(Controller.StandardDateTimeEditMask(), "999");
    EXPECT_EQ(Controller.FirstWeekDay(), 3);
    EXPECT_EQ(Controller.DateEditMask(), "!9999/99/99;1; ");
}

TEST_F(FormatControllerTest, DateMasksTakeDateWordsWithAnOffset) {
    TcxFormatController Controller;
    const std::string Date = Controller.DateRegExprMask();
    // Date words may carry a signed offset of up to four digits, and weekday names are accepted as
    // well as numeric dates.
    for (const char* Text : {"today", "tomorrow+3", "eom-1234", "Sunday", "31/12/2024", "1/2/2024"})
        EXPECT_TRUE(Accepts(Date, Text)) << Text;
    // "now" is not a date word, a five-digit offset is too long, and the day pattern stops at 31.
    for (const char* Text : {"now", "today+12345", "32/1/2024"})
        EXPECT_FALSE(Accepts(Date, Text)) << Text;
    const std::string DateTime = Controller.DateTimeRegExprMask();
    // The space after the date stands outside the optional time.
    for (const char* Text : {"now", "now+1", "1/2/2024 ", "1/2/2024 3:04:05 PM"})
        EXPECT_TRUE(Accepts(DateTime, Text)) << Text;
}

// The words are read when a pattern is built: a localiser's text, quote and all, is what counts.
TEST_F(FormatControllerTest, DateWordsTakeTheirReplacedTextWhenThePatternIsBuilt) {
    // InitializeLibraryStrings must run before the replacement is set, and FinalizeLibraryStrings
    // after it is cleared.
    auto& Repository = toolkit::base::dxResourceStringsRepository();
    InitializeLibraryStrings();
    Repository.SetReplacement("cxSDateToday", "aujourd'hui");
    std::string Pattern = "\\d";
    // Appends the date words to the existing "\d" as alternatives, which is why "5" is still
    // accepted. With false, "now" is not added.
    TcxFormatController::AddDateWords(Pattern, false);
    Repository.ClearReplacements();
    FinalizeLibraryStrings();
    // The pattern keeps the replaced text after ClearReplacements, so "aujourd'hui" matches while
    // the replaced "today" does not.
    for (const char* Text : {"aujourd'hui", "aujourd'hui-2", "5", "tomorrow"})
        EXPECT_TRUE(Accepts(Pattern, Text)) << Text;
    for (const char* Text : {"today", "now"})
        EXPECT_FALSE(Accepts(Pattern, Text)) << Text;
}

std::string MonthName(int Index) {
    // Reads the regional settings in force at call time; at() throws if Index is out of range.
    return pc::RegionalSettings().LongMonthNames.at(Index);
}

// Every mask the controller makes compiles with the mask engines, whatever the regional
// settings hold: quotes in literal text, month names and designators included.
TEST_F(FormatControllerTest, EveryGeneratedMaskCompiles) {
    struct Profile {
        const char* ShortDate;
        const char* LongTime;
        char DateSeparator;
        char TimeSeparator;
        const char* AM;
    };
    // The profiles cover quotes in literals, an apostrophe in the AM string, an empty AM string,
    // null separators, a/p, ampm and tt designators, milliseconds and empty formats.
    const Profile Profiles[] = {{"d/M/yyyy", "hh:mm:ss AM/PM", '/', ':', "AM"},
                                {"yyyy-MM-dd", "HH:mm:ss", '-', '.', "AM"},
                                {"dd.MM.yy", "H:mm", '.', ':', ""},
                                {"d MMMM yyyy", "hh:mm ampm", ' ', ' ', "a'm"},
                                {"MMM d, yyyy", "h:mm:ss.zzz a/p", ',', ':', "AM"},
                                {"d \"o'\" MMMM \"de l'an\" yyyy", "hh' h 'mm", '/', ':', "AM"},
                                {"dddd, d MMM yy", "hh:nn:ss tt", '\0', '\0', "AM"},
                                {"", "", '/', ':', "AM"}};
    pc::TRegionalSettings Regional;
    // Index 3 receives a long and a short name containing an apostrophe, so every profile that
    // shows month names must quote it correctly.
    Regional.LongMonthNames[3] = "d'avril";
    Regional.ShortMonthNames[3] = "d'av";
    pc::RegionalSettingsOverride Names(Regional);
    for (const auto& P : Profiles) {
        auto Settings = Formats(P.ShortDate, P.LongTime, P.DateSeparator, P.TimeSeparator);
        Settings.TimeAMString = P.AM;
        pc::FormatSettingsOverride InForce(Settings);
        TcxFormatController Controller;
        for (const std::string& Mask :
             {Controller.DateRegExprMask(), Controller.DateTimeRegExprMask()}) {
            TcxRegExpr RegExpr;
            EXPECT_NO_THROW(testing::Compile(RegExpr, Mask)) << P.ShortDate << ": " << Mask;
        }
        for (const std::string& Mask :
             {Controller.StandardDateEditMask(), Controller.StandardDateTimeEditMask()}) {
            TcxStandardMask Standard;
            EXPECT_NO_THROW(Standard.Compile(Mask)) << P.ShortDate << ": " << Mask;
        }
    }
    // The Names override is still in force after the loop, so month 3 keeps its replaced name.
    EXPECT_EQ(MonthName(3), "d'avril");
}

// Apostrophes in quoted text are doubled, so that a month name that holds one is typed whole.
TEST_F(FormatControllerTest, MonthNameWithAnApostropheMatches) {
    pc::TRegionalSettings Regional;
    Regional.LongMonthNames[3] = "d'avril";
    pc::RegionalSettingsOverride Names(Regional);
    pc::FormatSettingsOverride InForce(Formats("d MMMM yyyy", "HH:mm", '/', ':'));
    TcxFormatController Controller;
    // The doubled apostrophe in the quoted name lets the typed text include it; the names at other
    // indices still match.
    EXPECT_TRUE(Accepts(Controller.DateRegExprMask(), "3 d'avril 2024"));
    EXPECT_TRUE(Accepts(Controller.DateRegExprMask(), "3 January 2024"));
    // Leaving out the apostrophe does not match, so the name is matched whole.
    EXPECT_FALSE(Accepts(Controller.DateRegExprMask(), "3 davril 2024"));

    // An apostrophe inside a double-quoted literal becomes part of the literal text as well.
    pc::FormatSettingsOverride Literal(Formats("d \"o'\" M yyyy", "HH:mm", '/', ':'));
    TcxFormatController Quoted;
    EXPECT_TRUE(Accepts(Quoted.DateRegExprMask(), "3 o' 4 2024"));
}

std::vector<TcxDateTimeFormatItem> ItemsOf(const std::string& Format) {
    TcxDateTimeFormatInfo Info;
    // EXPECT rather than ASSERT, so a failed parse is reported and the items are still returned.
    EXPECT_TRUE(TcxFormatController::ParseFormat(Format, Info)) << Format;
    return Info.Items;
}

TEST_F(FormatControllerTest, LettersAForDayNamesAndDesignators) {
    // Four or three a letters read as the long or short day name, like dddd and ddd.
    EXPECT_EQ(ItemsOf("aaaa"), (std::vector<TcxDateTimeFormatItem>{{Kind::dtikDay, "DDDD"}}));
    EXPECT_EQ(ItemsOf("AAA"), (std::vector<TcxDateTimeFormatItem>{{Kind::dtikDay, "DDD"}}));
    // Two of them are no day name: each is text of its own.
    EXPECT_EQ(ItemsOf("aa"), (std::vector<TcxDateTimeFormatItem>{{Kind::dtikString, "aa"}}));

    TcxDateTimeFormatInfo Info;
    // One h followed by a/p gives a 12-hour hour with one digit shown (12H) and a one-character
    // designator.
    ASSERT_TRUE(TcxFormatController::ParseFormat("h:nn a/p", Info));
    EXPECT_EQ(Info.Items.back(), (TcxDateTimeFormatItem{Kind::dtikTimeSuffix, "A/P"}));
    EXPECT_EQ(Info.Items.front().Data, "12H");
    // One c for a one-letter designator.
    EXPECT_EQ(TcxFormatController::GetStandardMask(Info, TcxStandardMaskMode::smmTime),
              "00:00\\ c;1;0");
    EXPECT_EQ(TcxFormatController::GetRegExprMask(Info, TcxRegExprMaskMode::remmTime),
              "(0?[1-9]|1[012])\\:[0-5]?\\d' '(A|P)?");
}

TEST_F(FormatControllerTest, LocalDesignatorsGiveTheirLengthAndTheirChoice) {
    // ampm takes its designator from the local AM and PM strings in force.
    pc::TFormatSettings Settings = Formats("d/M/yyyy", "hh:nn ampm");
    Settings.TimeAMString = "vorm.";
    Settings.TimePMString = "";
    pc::FormatSettingsOverride InForce(Settings);
    TcxDateTimeFormatInfo Info;
    ASSERT_TRUE(TcxFormatController::ParseFormat("hh:nn ampm", Info));
    EXPECT_EQ(Info.Items.back(), (TcxDateTimeFormatItem{Kind::dtikTimeSuffix, "AMPM"}));
    EXPECT_EQ(TcxFormatController::GetStandardMask(Info, TcxStandardMaskMode::smmTime),
              "00:00\\ ccccc;1;0");
    EXPECT_EQ(TcxFormatController::GetRegExprMask(Info, TcxRegExprMaskMode::remmTime),
              "(0?[1-9]|1[012])\\:[0-5]?\\d' '('vorm.')?");
    Settings.TimeAMString = "";
    // GetRegExprMask reads the designators at call time, so Info parsed earlier now yields no
    // designator part at all.
    pc::FormatSettingsOverride Neither(Settings);
    EXPECT_EQ(TcxFormatController::GetRegExprMask(Info, TcxRegExprMaskMode::remmTime),
              "(0?[1-9]|1[012])\\:[0-5]?\\d' '");
}

TEST_F(FormatControllerTest, YearsMillisecondsAndLongRuns) {
    // A single e is a two-digit year. Three y letters, or five e letters, give a four-digit year,
    // and runs longer than the longest form collapse to it.
    EXPECT_EQ(ItemsOf("e"), (std::vector<TcxDateTimeFormatItem>{{Kind::dtikYear, "YY"}}));
    EXPECT_EQ(ItemsOf("yyy"), (std::vector<TcxDateTimeFormatItem>{{Kind::dtikYear, "YYYY"}}));
    EXPECT_EQ(ItemsOf("eeeee"), (std::vector<TcxDateTimeFormatItem>{{Kind::dtikYear, "YYYY"}}));
    // hhh is read as hh, nnn as nn, sss as ss and zzzz as zzz.
    EXPECT_EQ(ItemsOf("hhh:nnn:sss.zzzz"),
              (std::vector<TcxDateTimeFormatItem>{{Kind::dtikHour, "24HH"},
                                                  {Kind::dtikTimeSeparator, ":"},
                                                  {Kind::dtikMin, "NN"},
                                                  {Kind::dtikTimeSeparator, ":"},
                                                  {Kind::dtikSec, "SS"},
                                                  {Kind::dtikString, "."},
                                                  {Kind::dtikMSec, "ZZZ"}}));
    // Five m letters read as the full month name, MMMM.
    EXPECT_EQ(ItemsOf("mmmmm"), (std::vector<TcxDateTimeFormatItem>{{Kind::dtikMonth, "MMMM"}}));

    TcxDateTimeFormatInfo Info;
    ASSERT_TRUE(TcxFormatController::ParseFormat("hh:nn:ss.zzz", Info));
    // Milliseconds take no place in any mask or display format.
    EXPECT_EQ(TcxFormatController::GetStandardMask(Info, TcxStandardMaskMode::smmDateTime),
              "!99:99:99\\.;1; ");
    EXPECT_EQ(TcxFormatController::GetDisplayFormat(Info), "hh:nn:ss'.'");
}

TEST_F(FormatControllerTest, NamedMonthsAndDaysInMasksAndDisplayFormats) {
    TcxDateTimeFormatInfo Info;
    ASSERT_TRUE(TcxFormatController::ParseFormat("ddd d-mmm-yy", Info));
    // ddd becomes lll. The second d is dropped as a repeated day, while the space and hyphen after
    // it stay as an escaped literal run. mmm becomes lll, and yy becomes 99.
    EXPECT_EQ(TcxFormatController::GetStandardMask(Info, TcxStandardMaskMode::smmDate),
              "!lll\\ \\-lll\\-99;1; ");
    EXPECT_EQ(TcxFormatController::GetDisplayFormat(Info), "ddd' -'mmm'-'yy");
    const std::string Short =
        TcxFormatController::GetRegExprMask(Info, TcxRegExprMaskMode::remmDate);
    // A three-letter month yields an alternative of the short month names after the numeric
    // choice, and no long names.
    EXPECT_NE(Short.find("|('Jan'|'Feb'|"), std::string::npos) << Short;
    EXPECT_EQ(Short.find("'January'"), std::string::npos) << Short;

    ASSERT_TRUE(TcxFormatController::ParseFormat("dddd mmmm", Info));
    // The display format writes long day and month names in their short form.
    EXPECT_EQ(TcxFormatController::GetDisplayFormat(Info), "ddd' 'mmm");
    const std::string Long =
        TcxFormatController::GetRegExprMask(Info, TcxRegExprMaskMode::remmDate);
    // Four m letters put the long month names into the regular-expression mask.
    EXPECT_NE(Long.find("|('January'|'February'|"), std::string::npos) << Long;
}

TEST_F(FormatControllerTest, ExpansionsReadTheRegionalFormatsOneLevelDeep) {
    // "ddddd" is the short date format, "dddddd" the long date format.
    EXPECT_EQ(ItemsOf("ddddd"), (std::vector<TcxDateTimeFormatItem>{{Kind::dtikDay, "D"},
                                                                    {Kind::dtikDateSeparator, "/"},
                                                                    {Kind::dtikMonth, "M"},
                                                                    {Kind::dtikDateSeparator, "/"},
                                                                    {Kind::dtikYear, "YYYY"}}));
    // The expansions are parsed but not doubled; doubling belongs to the controller's DateFormat
    // only.
    EXPECT_EQ(ItemsOf("dddddd"), (std::vector<TcxDateTimeFormatItem>{{Kind::dtikDay, "DDDD"},
                                                                     {Kind::dtikString, ", "},
                                                                     {Kind::dtikMonth, "MMMM"},
                                                                     {Kind::dtikString, " , "},
                                                                     {Kind::dtikYear, "YYYY"}}));
    // "t" is the short time format, "tt" the long one.
    EXPECT_EQ(ItemsOf("t"), (std::vector<TcxDateTimeFormatItem>{{Kind::dtikHour, "24HH"},
                                                                {Kind::dtikTimeSeparator, ":"},
                                                                {Kind::dtikMin, "NN"}}));
    // The long time is hh:mm:ss AM/PM, which gives the same seven items as the 12-hour test.
    EXPECT_EQ(ItemsOf("tt").size(), 7u);

    // Inside an expanded format a further expansion is left out.
    pc::FormatSettingsOverride Nested(Formats("t d", "c hh"));
    EXPECT_EQ(ItemsOf("c"), (std::vector<TcxDateTimeFormatItem>{{Kind::dtikString, " "},
                                                                {Kind::dtikDay, "D"},
                                                                {Kind::dtikString, "  "},
                                                                {Kind::dtikHour, "24HH"}}));
}

TEST_F(FormatControllerTest, SeparatorsOfTheRegionalSettingsInRegExprMasks) {
    TcxDateTimeFormatInfo Info;
    ASSERT_TRUE(TcxFormatController::ParseFormat("d/m hh:nn", Info));
    {
        // Separators are read when the mask is built. A space date separator is quoted, and a dot
        // time separator is escaped.
        pc::FormatSettingsOverride Space(Formats("d/M/yyyy", "hh:nn", ' ', '.'));
        // In date mode the month accepts a number or a short name, and the space between the date
        // and the time stays at the end of the pattern.
        EXPECT_EQ(TcxFormatController::GetRegExprMask(Info, TcxRegExprMaskMode::remmDate),
                  "([012]?[1-9]|[123]0|31)' '((0?[1-9]|1[012])|('Jan'|'Feb'|'Mar'|'Apr'|'May'|"
                  "'Jun'|'Jul'|'Aug'|'Sep'|'Oct'|'Nov'|'Dec'))' '");
        EXPECT_EQ(TcxFormatController::GetRegExprMask(Info, TcxRegExprMaskMode::remmTime),
                  "' '([01]?\\d|2[0-3])\\.[0-5]?\\d");
    }
    // A null separator emits nothing, so hours and minutes follow each other directly.
    pc::FormatSettingsOverride None(Formats("d/M/yyyy", "hh:nn", '\0', '\0'));
    EXPECT_EQ(TcxFormatController::GetRegExprMask(Info, TcxRegExprMaskMode::remmTime),
              "' '([01]?\\d|2[0-3])[0-5]?\\d");
}

TEST_F(FormatControllerTest, TheFirstControllerIsTheProcesssUntilItGoes) {
    {
        TcxFormatController Controller;
        // While a controller exists, cxFormatController returns that first instance.
        EXPECT_EQ(&cxFormatController(), &Controller);
    }
    // Once the first controller is gone, the call makes an instance, and a controller constructed
    // later does not take its place.
    TcxFormatController& Made = cxFormatController();
    EXPECT_EQ(&cxFormatController(), &Made);
    TcxFormatController Other;
    EXPECT_EQ(&cxFormatController(), &Made);
    // Frees the instance made on demand so that it does not outlive this test.
    cxFreeFormatController();
}

} // namespace
} // namespace toolkit::edit
