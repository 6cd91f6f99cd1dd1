/*
 * Tests the mapping from a stored parameter code to the panel's text for every edit kind, through
 * CodeToText, GetMinCode, GetMaxCode, UsesMinMax and the name lookups. Table-driven cases pin the
 * texts at the edges and breakpoints of each kind. Sweeps check that every code in the step range
 * has a text, and a separate table fixes what codes past the bounds read as. One test parses the
 * number out of each text and requires it to rise strictly with the code; others pin the numbering
 * of the kinds and the trimming of decimals.
 */
#include "controls/value_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

namespace controls::test {
namespace {

using K = TEditType;

// The bounds the MinMax kinds are tried with (a velocity sensitivity's).
constexpr int Min = -100;
// The MinMax kinds take their step bounds from the caller, so these two values become their sweep
// range in the tests below, while the fixed kinds ignore them.
constexpr int Max = 150;

// Every text opens with one space. The kinds with the sign rule put "+" before positive numbers
// and show zero as three spaces then 0, while MinMaxDB and MinMaxPerc carry their sign on the
// number before the unit.
TEST(ValueTextTest, ShowsTheInstrumentsTextsAtTheEdgesOfEveryKind) {
    const struct {
        K kind;
        int code;
        const char* text;
    } cases[] = {
        {K::IntM100P100, 0, " -100"},
        {K::IntM100P100, 1, " -70"},
        {K::IntM100P100, 2, " -50"},
        {K::IntM100P100, 6, " -10"},
        {K::IntM100P100, 7, "   0"},
        {K::IntM100P100, 8, " +10"},
        {K::IntM100P100, 12, " +50"},
        {K::IntM100P100, 13, " +70"},
        {K::IntM100P100, 14, " +100"},
        {K::IntM100P200, 0, " -100"},
        {K::IntM100P200, 3, " -30"},
        {K::IntM100P200, 4, " -10"},
        {K::IntM100P200, 5, "   0"},
        {K::IntM100P200, 9, " +40"},
        {K::IntM100P200, 10, " +50"},
        {K::IntM100P200, 15, " +200"},
        {K::IntM0P1200, 0, " 0"},
        {K::IntM0P1200, 10, " 10"},
        {K::IntM0P1200, 11, " 20"},
        {K::IntM0P1200, 19, " 100"},
        {K::IntM0P1200, 20, " 200"},
        {K::IntM0P1200, 30, " 1200"},
        {K::Note, 0, " C -1"},
        {K::Note, 60, " C 4"},
        {K::Note, 61, " C# 4"},
        {K::Note, 127, " G 9"},
        {K::MinMax, -3, " -3"},
        {K::MinMax, 0, " 0"},
        {K::MinMax, 5, " 5"},
        {K::MinMaxS, 5, " +5"},
        {K::MinMaxS, 0, "   0"},
        {K::MinMaxS, -5, " -5"},
        {K::MinMaxDB, 0, "  0 dB"},
        {K::MinMaxDB, 6, " +6 dB"},
        {K::MinMaxDB, -12, " -12 dB"},
        {K::MinMaxPerc, 0, "  0 %"},
        {K::MinMaxPerc, 50, " +50 %"},
        {K::MinMaxPerc, -100, " -100 %"},
        {K::Int100M8000HZ, 0, " 100 Hz"},
        {K::Int100M8000HZ, 19, " 290 Hz"},
        {K::Int100M8000HZ, 20, " 300 Hz"},
        {K::Int100M8000HZ, 54, " 980 Hz"},
        {K::Int100M8000HZ, 55, " 1000 Hz"},
        {K::Int100M8000HZ, 63, " 1800 Hz"},
        {K::Int200M8000HZ, 0, " 200"},
        {K::Int200M8000HZ, 2, " 315"},
        {K::Int200M8000HZ, 16, " 8000"},
        {K::Int200M8000HZBP, 16, " 8000"},
        {K::Int200M8000HZBP, 17, " ByPass"},
        {K::Int05M90, 0, " 0.5"},
        {K::Int05M90, 1, " 1.0"},
        {K::Int05M90, 4, " 9.0"},
        {K::Int005M10HZ, 0, " 0.05 Hz"},
        {K::Int005M10HZ, 1, " 0.1 Hz"},
        {K::Int005M10HZ, 98, " 4.95 Hz"},
        {K::Int005M10HZ, 99, " 5 Hz"},
        {K::Int005M10HZ, 118, " 6.9 Hz"},
        {K::Int005M10HZ, 119, " 7 Hz"},
        {K::Int005M10HZ, 125, " 10 Hz"},
        {K::Int005M10HZNote, 0, " 0.05 Hz"},
        {K::Int005M10HZNote, 78, " 3.95 Hz"},
        {K::Int005M10HZNote, 79, " 4 Hz"},
        {K::Int005M10HZNote, 108, " 6.9 Hz"},
        {K::Int005M10HZNote, 109, " 7 Hz"},
        {K::Int005M10HZNote, 115, " 10 Hz"},
        {K::Int005M10HZNote, 116, " 1/16"},
        {K::Int005M10HZNote, 117, " 1/8 (3)"},
        {K::Int005M10HZNote, 118, " 1/16 (.)"},
        {K::Int005M10HZNote, 119, " 1/8"},
        {K::Int005M10HZNote, 120, " 1/4 (3)"},
        {K::Int005M10HZNote, 121, " 1/8 (.)"},
        {K::Int005M10HZNote, 122, " 1/4"},
        {K::Int005M10HZNote, 123, " 1/2 (3)"},
        {K::Int005M10HZNote, 124, " 1/4 (.)"},
        {K::Int005M10HZNote, 125, " 1/2"},
        {K::Int0M100ms, 0, " 0 ms"},
        {K::Int0M100ms, 1, " 0.1 ms"},
        {K::Int0M100ms, 49, " 4.9 ms"},
        {K::Int0M100ms, 50, " 5 ms"},
        {K::Int0M100ms, 59, " 9.5 ms"},
        {K::Int0M100ms, 60, " 10 ms"},
        {K::Int0M100ms, 99, " 49 ms"},
        {K::Int0M100ms, 100, " 50 ms"},
        {K::Int0M100ms, 125, " 100 ms"},
        {K::Int0M500ms, 89, " 39 ms"},
        {K::Int0M500ms, 90, " 40 ms"},
        {K::Int0M500ms, 115, " 290 ms"},
        {K::Int0M500ms, 116, " 300 ms"},
        {K::Int0M500ms, 126, " 500 ms"},
        {K::Int200M1000ms, 0, " 200"},
        {K::Int200M1000ms, 69, " 545"},
        {K::Int200M1000ms, 70, " 550"},
        {K::Int200M1000ms, 115, " 1000"},
        {K::Int200M1000msNote, 115, " 1000"},
        {K::Int200M1000msNote, 116, " 1/16"},
        {K::Int200M1000msNote, 125, " 1/2"},
        {K::Balance, 0, " D100:0E"},
        {K::Balance, 30, " D70:30E"},
        {K::Balance, 100, " D0:100E"},
        {K::BalanceL, 30, " A70:30B"},
        {K::CC00CC95, 0, " CC00"},
        {K::CC00CC95, 7, " CC07"},
        {K::CC00CC95, 95, " CC95"},
        {K::CC00CC95, 96, " Bender"},
        {K::CC00CC95, 97, " AfterTouch"},
        {K::CC00CC95, 120, " AfterTouch"}, // "97 and above"
        {K::CC00CC95StartStop, 95, " CC95"},
        {K::CC00CC95StartStop, 97, " AfterTouch"},
        {K::CC00CC95StartStop, 98, " Prog-Up"},
        {K::CC00CC95StartStop, 99, " Prog-Down"},
        {K::CC00CC95StartStop, 100, " Start/Stop"},
        {K::CC00CC95StartStop, 101, " Punch-In/Out"},
        {K::CC00CC95StartStop, 102, " Tap-Temp"},
        {K::RealInt1M127, 0, " Real"},
        {K::RealInt1M127, 1, " 1"},
        {K::RealInt1M127, 127, " 127"},
        {K::Int1M16Off, 0, " 1"},
        {K::Int1M16Off, 15, " 16"},
        {K::Int1M16Off, 16, " Off"},
        {K::Int1M16RXCHOff, 0, " 1"},
        {K::Int1M16RXCHOff, 15, " 16"},
        {K::Int1M16RXCHOff, 16, " RX-CH"},
        {K::Int1M16RXCHOff, 17, " Off"},
        {K::Int0M127Off, 0, " 0"},
        {K::Int0M127Off, 127, " 127"},
        {K::Int0M127Off, 128, " Off"},
        {K::User01PRB32, 0, " User : 01"},
        {K::User01PRB32, 31, " User : 32"},
        {K::User01PRB32, 32, " Card : 01"},
        {K::User01PRB32, 63, " Card : 32"},
        {K::User01PRB32, 64, " PR-A : 01"},
        {K::User01PRB32, 95, " PR-A : 32"},
        {K::User01PRB32, 96, " PR-B : 01"},
        {K::User01PRB32, 127, " PR-B : 32"},
        {K::Int427M452, 0, " 427.4"},
        {K::Int427M452, 1, " 427.6"},
        {K::Int427M452, 3, " 428.0"},
        {K::Int427M452, 13, " 430.0"},
        {K::Int427M452, 126, " 452.6"},
        {K::Int0M880, 0, " 0"},
        {K::Int0M880, 48, " 96"},
        {K::Int0M880, 49, " 100"},
        {K::Int0M880, 72, " 192"},
        {K::Int0M880, 73, " 200"},
        {K::Int0M880, 96, " 384"},
        {K::Int0M880, 97, " 400"},
        {K::Int0M880, 127, " 880"},
    };
    // The kind's name and the code go into the failure message, so a mismatch in this long table
    // names its row.
    for (const auto& c : cases)
        EXPECT_EQ(CodeToText(c.kind, c.code), c.text) << EditTypeName(c.kind) << " " << c.code;
}

// Sweeps each kind from GetMinCode to GetMaxCode and requires a text longer than the leading
// space. The kinds are walked by casting each index below EditTypeCount to the enum.
TEST(ValueTextTest, EveryCodeInTheStepRangeHasAText) {
    for (int i = 0; i < EditTypeCount; ++i) {
        const auto kind = static_cast<K>(i);
        const int first = GetMinCode(kind, Min);
        const int last = GetMaxCode(kind, Max);
        // Both bounds are inclusive, so a kind's last code, often a word such as Off, is checked
        // too.
        for (int code = first; code <= last; ++code) {
            const std::string text = CodeToText(kind, code);
            EXPECT_GT(text.size(), 1u) << EditTypeName(kind) << " " << code;
            EXPECT_EQ(text.substr(0, 1), " ") << EditTypeName(kind) << " " << code;
        }
        // For the MinMax kinds the bounds are the caller's, so one code past each end must still
        // format.
        if (UsesMinMax(kind)) {
            // A number outside the field's bounds is still a number.
            EXPECT_NE(CodeToText(kind, first - 1), "") << EditTypeName(kind);
            EXPECT_NE(CodeToText(kind, last + 1), "") << EditTypeName(kind);
        }
    }
}

// Fixes how each kind reads a code outside its step bounds. Branches written as open comparisons
// or as one formula for any code keep going, while a list or a closed last branch gives the empty
// string.
TEST(ValueTextTest, ACodePastTheStepBoundsReadsAsTheTablesOpenRowsMakeIt) {
    struct Case {
        K kind;
        int code;
        const char* text;
    };
    const Case cases[] = {
        // Rows given by "c < n" run on below 0.
        {K::IntM0P1200, -3, " -3"},
        {K::Int100M8000HZ, -5, " 50 Hz"},
        {K::Int005M10HZ, -1, " 0 Hz"},
        {K::Int005M10HZNote, -2, " -0.05 Hz"},
        {K::Int0M100ms, -10, " -1 ms"},
        {K::Int0M500ms, -1, " -0.1 ms"},
        {K::Int200M1000ms, -4, " 180"},
        {K::Int0M880, -2, " -4"},
        {K::User01PRB32, -1, " User : 00"},
        {K::CC00CC95StartStop, -5, " CC0-5"},
        // Rows that hold for any code.
        {K::Note, 128, " G# 9"},
        {K::Balance, 120, " D-20:120E"},
        {K::BalanceL, -10, " A110:-10B"},
        {K::RealInt1M127, 200, " 200"},
        {K::RealInt1M127, -1, " -1"},
        {K::Int1M16Off, 17, " 18"},
        {K::Int1M16Off, -1, " 0"},
        {K::Int1M16RXCHOff, 18, " 19"},
        {K::Int0M127Off, 129, " 129"},
        {K::Int0M127Off, -1, " -1"},
        {K::Int427M452, 127, " 452.8"},
        {K::Int427M452, -2, " 427.0"},
        {K::CC00CC95, 98, " AfterTouch"},
        // Codes no row covers: an empty field, the sign rule included.
        {K::IntM100P100, 20, ""},
        {K::IntM100P100, -1, ""},
        {K::IntM100P200, -1, ""},
        {K::IntM0P1200, 31, ""},
        {K::Note, -1, ""},
        {K::Int100M8000HZ, 64, ""},
        {K::Int200M8000HZ, 17, ""},
        {K::Int200M8000HZBP, -1, ""},
        {K::Int05M90, 5, ""},
        {K::Int005M10HZ, 126, ""},
        {K::Int005M10HZNote, 126, ""},
        {K::Int0M100ms, 126, ""},
        {K::Int0M500ms, 127, ""},
        {K::Int200M1000ms, 116, ""},
        {K::Int200M1000msNote, -1, ""},
        {K::Int200M1000msNote, 126, ""},
        {K::CC00CC95StartStop, 103, ""},
        {K::User01PRB32, 128, ""},
        {K::Int0M880, 128, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeToText(c.kind, c.code), c.text) << EditTypeName(c.kind) << " " << c.code;
}

// The number a text shows, its last one ("D70:30E" reads 30, "PR-A : 05" reads 5).
std::optional<double> NumberIn(const std::string& text) {
    // An optional sign, digits and an optional fraction. It is static, so the pattern is compiled
    // once across calls.
    static const std::regex number(R"([-+]?[0-9]+(\.[0-9]+)?)");
    // Each match overwrites the previous one, so the result is the final number in the text, or
    // empty when there is none. A leading "+" reads as a positive number.
    std::optional<double> last;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it)
        last = std::stod(it->str());
    return last;
}

// Within each range the parsed number must rise strictly from code to code, so no two codes show
// the same value and no breakpoint steps back. The ranges stop before word-only codes such as Off
// or ByPass, and User01PRB32 is split into its four banks because each bank restarts at 01.
TEST(ValueTextTest, TheNumbersOfEveryNumericKindStrictlyFollowTheCodes) {
    const struct {
        K kind;
        int first;
        int last;
    } ranges[] = {
        {K::IntM100P100, 0, 14},
        {K::IntM100P200, 0, 15},
        {K::IntM0P1200, 0, 30},
        {K::MinMax, Min, Max},
        {K::MinMaxS, Min, Max},
        {K::MinMaxDB, Min, Max},
        {K::MinMaxPerc, Min, Max},
        {K::Int100M8000HZ, 0, 63},
        {K::Int200M8000HZ, 0, 16},
        {K::Int200M8000HZBP, 0, 16},
        {K::Int05M90, 0, 4},
        {K::Int005M10HZ, 0, 125},
        {K::Int005M10HZNote, 0, 115},
        {K::Int0M100ms, 0, 125},
        {K::Int0M500ms, 0, 126},
        {K::Int200M1000ms, 0, 115},
        {K::Int200M1000msNote, 0, 115},
        {K::Balance, 0, 100},
        {K::BalanceL, 0, 100},
        {K::CC00CC95, 0, 95},
        {K::CC00CC95StartStop, 0, 95},
        {K::RealInt1M127, 1, 127},
        {K::Int1M16Off, 0, 15},
        {K::Int1M16RXCHOff, 0, 15},
        {K::Int0M127Off, 0, 127},
        {K::User01PRB32, 0, 31},
        {K::User01PRB32, 32, 63},
        {K::User01PRB32, 64, 95},
        {K::User01PRB32, 96, 127},
        {K::Int427M452, 0, 126},
        {K::Int0M880, 0, 127},
    };
    // Three digits after a point would be a residue of the floating arithmetic, since the finest
    // step shown is a hundredth.
    const std::regex threeDecimals(R"(\.[0-9]{3})");
    for (const auto& r : ranges) {
        std::optional<double> previous;
        for (int code = r.first; code <= r.last; ++code) {
            const std::string text = CodeToText(r.kind, code);
            const std::optional<double> number = NumberIn(text);
            // ASSERT ends the test at the first text with no number, since the comparison below
            // needs one.
            ASSERT_TRUE(number) << EditTypeName(r.kind) << " " << code << " '" << text << "'";
            // The panel's steps are hundredths at the finest: no rounding residue shows.
            EXPECT_FALSE(std::regex_search(text, threeDecimals)) << text;
            // The first code of a range has nothing to compare with.
            if (previous) {
                EXPECT_GT(*number, *previous)
                    << EditTypeName(r.kind) << " " << code << " '" << text << "'";
            }
            previous = number;
        }
    }
}

// Enum values 4 to 7 are the four MinMax kinds. Only they pass a caller's bound through; the
// others give their fixed first code 0 whatever is passed.
TEST(ValueTextTest, OnlyTheMinMaxKindsStepThroughTheFieldsBounds) {
    for (int i = 0; i < EditTypeCount; ++i) {
        const auto kind = static_cast<K>(i);
        const bool own = i >= 4 && i <= 7;
        EXPECT_EQ(UsesMinMax(kind), own) << EditTypeName(kind);
        EXPECT_EQ(GetMinCode(kind, -3), own ? -3 : 0) << EditTypeName(kind);
    }
    // GetMaxCode likewise passes 3 through for a MinMax kind. Fixed kinds give their table's last
    // code, which includes word-only codes such as Off at 128 and Tap-Temp at 102.
    EXPECT_EQ(GetMaxCode(K::MinMaxS, 3), 3);
    EXPECT_EQ(GetMaxCode(K::Note, 3), 127);
    EXPECT_EQ(GetMaxCode(K::Int0M127Off, 3), 128);
    EXPECT_EQ(GetMaxCode(K::CC00CC95StartStop, 3), 102);
}

// Form files store the kinds by number and by name. So the enum stays one byte, a few positions
// are pinned, and every name must map back to its own kind.
TEST(ValueTextTest, FormFilesNameTheKindsInTheirOrder) {
    static_assert(sizeof(TEditType) == 1);
    EXPECT_EQ(static_cast<int>(K::Note), 3);
    EXPECT_EQ(static_cast<int>(K::Balance), 18);
    EXPECT_EQ(static_cast<int>(K::Int0M880), 28);
    EXPECT_EQ(EditTypeName(K::Int1M16RXCHOff), "Int1M16RXCHOff");
    for (int i = 0; i < EditTypeCount; ++i) {
        const auto kind = static_cast<K>(i);
        EXPECT_EQ(EditTypeFromName(EditTypeName(kind)), kind) << i;
    }
    // A name one character off matches no kind.
    EXPECT_EQ(EditTypeFromName("Int0M881"), std::nullopt);
}

// FloatToTrimmedText drops trailing zeros and a bare point, and NoteToText gives an empty string
// for a negative note.
TEST(ValueTextTest, TrimsNumbersAndNamesNotes) {
    const struct {
        double number;
        const char* text;
    } numbers[] = {{0.05, "0.05"}, {5.0, "5"},   {1000, "1000"},
                   {0, "0"},       {0.5, "0.5"}, {452.6, "452.6"}};
    for (const auto& n : numbers)
        EXPECT_EQ(FloatToTrimmedText(n.number), n.text) << n.number;
    EXPECT_EQ(NoteToText(0), "C -1");
    EXPECT_EQ(NoteToText(60), "C 4");
    EXPECT_EQ(NoteToText(127), "G 9");
    EXPECT_EQ(NoteToText(-1), "");
}

// Eight decimals, then the trailing zeros and a bare point go: what rounds to nothing is 0, and a
// whole number keeps the zeros before its point.
TEST(ValueTextTest, TrimsOnlyTheDecimalsOfTheEightDecimalText) {
    // For 0.123456789 the eight-decimal text rounds to 0.12345679 before trimming, and 1e-9 prints
    // as 0.00000000, which trims down to 0.
    const struct {
        double number;
        const char* text;
    } numbers[] = {{10, "10"},     {100, "100"}, {0.125, "0.125"},
                   {-0.5, "-0.5"}, {1e-9, "0"},  {0.123456789, "0.12345679"},
                   {12.5, "12.5"}};
    for (const auto& n : numbers)
        EXPECT_EQ(FloatToTrimmedText(n.number), n.text) << n.number;
}

} // namespace
} // namespace controls::test
