/*
 * Turns a parameter's stored code into the text the instrument panel shows, with one table row per
 * edit kind in TEditType order. Each row holds the kind's name, its fixed step bounds, whether the
 * caller's Min and Max replace those bounds, whether the sign rule applies, and a function from
 * code to an optional text. CodeToText looks up the row, turns a missing text into the empty
 * string, applies the sign rule and puts one space in front. The name lookups and step-bound
 * queries read the same table, and decimal figures go through FloatToTrimmedText.
 */
#include "controls/value_text.h"

#include "model/editing/text_routines.h"

#include <array>
#include <cstdio>

namespace controls {

namespace {

std::string Num(int x) {
    return std::to_string(x);
}

// The instrument's figures are exact decimals; they are reckoned in the widest floating type
// so that rounding to 8 decimals gives the decimal the panel shows.
std::string Fmt(long double x) {
    // For example, 0.05L * 98 + 0.05L prints as 4.95000000 at eight decimals and trims to 4.95.
    return FloatToTrimmedText(static_cast<double>(x));
}

// Tens then units, so 7 gives "07" and 32 gives "32". A negative code gives a zero tens part and a
// signed units part, so -5 gives "0-5".
std::string TwoDigits(int n) {
    return Num(n / 10) + Num(n % 10);
}

// Zero gets a leading space where the sign of other values sits, so 6 gives "+6 dB" and 0 gives "
// 0 dB" before CodeToText adds its own space.
std::string WithUnit(int c, const char* unit) {
    if (c > 0) return "+" + Num(c) + unit;
    if (c == 0) return std::string(" 0") + unit;
    return Num(c) + unit;
}

// Seventeen texts for codes 0 to 16; FrequenciesBP repeats them and adds ByPass at 17.
const char* const Frequencies[] = {"200",  "250",  "315",  "400",  "500",  "630",
                                   "800",  "1000", "1250", "1600", "2000", "2500",
                                   "3150", "4000", "5000", "6300", "8000"};

// The note lengths of tempo-synchronised rates and times, from code 116 on.
const char* const NoteLengths[] = {"1/16",    "1/8 (3)", "1/16 (.)", "1/8",     "1/4 (3)",
                                   "1/8 (.)", "1/4",     "1/2 (3)",  "1/4 (.)", "1/2"};

const char* const ControllerSwitches[] = {"Bender",     "AfterTouch",   "Prog-Up", "Prog-Down",
                                          "Start/Stop", "Punch-In/Out", "Tap-Temp"};

// A code the kind's table has no row for.
const std::optional<std::string> NoText;

// Three linear pieces: codes below 99 run from 0.05 Hz in steps of 0.05, 99 to 118 from 5 Hz in
// tenths, and 119 to 125 from 7 Hz in halves. The first piece is open below, so -1 gives 0 Hz.
std::optional<std::string> LfoRate(int c) {
    if (c < 99) return Fmt(0.05L * c + 0.05L) + " Hz";
    if (c <= 118) return Fmt(0.1L * (c - 99) + 5.0L) + " Hz";
    if (c <= 125) return Fmt(0.5L * (c - 119) + 7.0L) + " Hz";
    return NoText;
}

// The same pieces with breakpoints at 79 and 109. Codes 116 to 125 then index the ten note
// lengths, so 116 gives 1/16 and 125 gives 1/2.
std::optional<std::string> LfoRateOrNote(int c) {
    if (c < 79) return Fmt(0.05L * c + 0.05L) + " Hz";
    if (c <= 108) return Fmt(0.1L * (c - 79) + 4.0L) + " Hz";
    if (c <= 115) return Fmt(0.5L * (c - 109) + 7.0L) + " Hz";
    if (c <= 125) return std::string(NoteLengths[c - 116]);
    return NoText;
}

// Codes below 70 step by 5 from 200 and codes 70 to 115 by 10 from 550, so 69 gives 545 and 70
// gives 550; -4 gives 180.
std::optional<std::string> Time200To1000(int c) {
    if (c < 70) return Fmt(5.0L * c + 200);
    if (c <= 115) return Fmt(10.0L * (c - 70) + 550);
    return NoText;
}

// The switches follow the controllers; above them, the last one stands for every code when
// runsOn, else there is no text.
std::optional<std::string> Controller(int c, int switches, bool runsOn) {
    if (c < 96) return "CC" + TwoDigits(c);
    // Codes 96 up to 96 + switches - 1 index the switch names.
    if (c - 96 < switches) return std::string(ControllerSwitches[c - 96]);
    // With switches set to 2, as CC00CC95 passes, every code from 98 on reads AfterTouch.
    if (runsOn) return std::string(ControllerSwitches[switches - 1]);
    return NoText;
}

// A text from a list, for the codes the list covers.
template <std::size_t N> std::optional<std::string> Listed(const char* const (&texts)[N], int c) {
    // Both ends are checked, so negative and past-the-end codes give no text.
    if (c < 0 || c >= static_cast<int>(N)) return NoText;
    return std::string(texts[static_cast<std::size_t>(c)]);
}

struct TKindRow {
    std::string_view name;
    // The step bounds of the fixed kinds.
    int first;
    int last;
    // When set, first and last are unused because the step bounds come from the caller, so those
    // rows hold 0 and 0.
    bool usesMinMax;
    // A positive number gets "+", zero shows as "  0".
    bool signRule;
    // The table's text for any code: a row given by "c < n" or "else" covers the codes past the
    // step bounds too, so a stored value out of range still reads as the table makes it.
    std::optional<std::string> (*text)(int c);
};

constexpr bool Fixed = false, OwnBounds = true;
constexpr bool Signed = true, Plain = false;

// Fifteen texts for codes 0 to 14, with 0 at code 7; the sign rule later adds "+" to the positive
// ones.
const char* const SignedTexts100[] = {"-100", "-70", "-50", "-40", "-30", "-20", "-10", "0",
                                      "10",   "20",  "30",  "40",  "50",  "70",  "100"};
const char* const SignedTexts200[] = {"-100", "-70", "-50", "-30", "-10", "0",   "10",  "20",
                                      "30",   "40",  "50",  "70",  "100", "120", "150", "200"};
const char* const Ratios[] = {"0.5", "1.0", "2.0", "4.0", "9.0"};
const char* const FrequenciesBP[] = {"200",  "250",  "315",  "400",  "500",  "630",
                                     "800",  "1000", "1250", "1600", "2000", "2500",
                                     "3150", "4000", "5000", "6300", "8000", "ByPass"};

// One row per kind, in the order of TEditType.
const std::array<TKindRow, EditTypeCount> Kinds{{
    {"IntM100P100", 0, 14, Fixed, Signed, [](int c) { return Listed(SignedTexts100, c); }},
    {"IntM100P200", 0, 15, Fixed, Signed, [](int c) { return Listed(SignedTexts200, c); }},
    {"IntM0P1200", 0, 30, Fixed, Plain,
     [](int c) -> std::optional<std::string> {
         // Codes 0 to 10 show themselves, 11 to 19 step by 10 from 20, and 20 to 30 step by 100
         // from 200, so 19 gives 100 and 20 gives 200.
         if (c <= 10) return Num(c);
         if (c <= 19) return Num((c - 9) * 10);
         if (c <= 30) return Num((c - 18) * 100);
         return NoText;
     }},
    {"Note", 0, 127, Fixed, Plain,
     [](int c) -> std::optional<std::string> {
         // Negative notes give no text; codes above 127 are still passed on and named.
         if (c < 0) return NoText;
         return NoteToText(c);
     }},
    {"MinMax", 0, 0, OwnBounds, Plain, [](int c) -> std::optional<std::string> { return Num(c); }},
    {"MinMaxS", 0, 0, OwnBounds, Signed,
     [](int c) -> std::optional<std::string> { return Num(c); }},
    {"MinMaxDB", 0, 0, OwnBounds, Plain,
     [](int c) -> std::optional<std::string> { return WithUnit(c, " dB"); }},
    {"MinMaxPerc", 0, 0, OwnBounds, Plain,
     [](int c) -> std::optional<std::string> { return WithUnit(c, " %"); }},
    {"Int100M8000HZ", 0, 63, Fixed, Plain,
     [](int c) -> std::optional<std::string> {
         // The first branch is open below, so -5 gives 50 Hz; integer figures printed through Fmt
         // show no decimals.
         if (c < 20) return Fmt(100 + 10 * c) + " Hz";
         if (c <= 54) return Fmt(300 + 20 * (c - 20)) + " Hz";
         if (c <= 63) return Fmt(1000 + 100 * (c - 55)) + " Hz";
         return NoText;
     }},
    {"Int200M8000HZ", 0, 16, Fixed, Plain, [](int c) { return Listed(Frequencies, c); }},
    {"Int200M8000HZBP", 0, 17, Fixed, Plain, [](int c) { return Listed(FrequenciesBP, c); }},
    {"Int05M90", 0, 4, Fixed, Plain, [](int c) { return Listed(Ratios, c); }},
    {"Int005M10HZ", 0, 125, Fixed, Plain, LfoRate},
    {"Int005M10HZNote", 0, 125, Fixed, Plain, LfoRateOrNote},
    {"Int0M100ms", 0, 125, Fixed, Plain,
     [](int c) -> std::optional<std::string> {
         // Tenths below 50, halves from 5 ms for 50 to 59, and whole milliseconds c - 50 for 60 to
         // 99. Then come steps of 2 from 50 ms, up to 100 ms at 125.
         if (c < 50) return Fmt(0.1L * c) + " ms";
         if (c <= 59) return Fmt(0.5L * (c - 50) + 5.0L) + " ms";
         if (c <= 99) return Fmt(c - 50) + " ms";
         if (c <= 125) return Fmt(2 * (c - 100) + 50) + " ms";
         return NoText;
     }},
    {"Int0M500ms", 0, 126, Fixed, Plain,
     [](int c) -> std::optional<std::string> {
         if (c < 50) return Fmt(0.1L * c) + " ms";
         if (c <= 59) return Fmt(0.5L * (c - 50) + 5.0L) + " ms";
         if (c <= 89) return Fmt(c - 50) + " ms";
         // From 90 the steps are 10 from 40 ms, then from 116 they are 20 from 300 ms, ending at
         // 500 ms at 126.
         if (c <= 115) return Fmt(10 * (c - 90) + 40) + " ms";
         if (c <= 126) return Fmt(20 * (c - 116) + 300) + " ms";
         return NoText;
     }},
    {"Int200M1000ms", 0, 115, Fixed, Plain, Time200To1000},
    {"Int200M1000msNote", 0, 125, Fixed, Plain,
     [](int c) -> std::optional<std::string> {
         // Unlike Time200To1000 alone, negative codes give no text here. Codes 116 to 125 read as
         // note lengths, and Listed gives none past them.
         if (c < 0) return NoText;
         if (c <= 115) return Time200To1000(c);
         return Listed(NoteLengths, c - 116);
     }},
    {"Balance", 0, 100, Fixed, Plain,
     [](int c) -> std::optional<std::string> { return "D" + Num(100 - c) + ":" + Num(c) + "E"; }},
    {"BalanceL", 0, 100, Fixed, Plain,
     [](int c) -> std::optional<std::string> { return "A" + Num(100 - c) + ":" + Num(c) + "B"; }},
    {"CC00CC95", 0, 97, Fixed, Plain, [](int c) { return Controller(c, 2, true); }},
    {"CC00CC95StartStop", 0, 102, Fixed, Plain, [](int c) { return Controller(c, 7, false); }},
    {"RealInt1M127", 0, 127, Fixed, Plain,
     [](int c) -> std::optional<std::string> { return c == 0 ? std::string("Real") : Num(c); }},
    {"Int1M16Off", 0, 16, Fixed, Plain,
     [](int c) -> std::optional<std::string> { return c == 16 ? std::string("Off") : Num(c + 1); }},
    {"Int1M16RXCHOff", 0, 17, Fixed, Plain,
     [](int c) -> std::optional<std::string> {
         if (c == 16) return std::string("RX-CH");
         if (c == 17) return std::string("Off");
         return Num(c + 1);
     }},
    {"Int0M127Off", 0, 128, Fixed, Plain,
     [](int c) -> std::optional<std::string> { return c == 128 ? std::string("Off") : Num(c); }},
    {"User01PRB32", 0, 127, Fixed, Plain,
     [](int c) -> std::optional<std::string> {
         // Four banks of 32 codes, each numbered 01 to 32.
         if (c < 32) return "User : " + TwoDigits(c + 1);
         if (c <= 63) return "Card : " + TwoDigits(c - 31);
         if (c <= 95) return "PR-A : " + TwoDigits(c - 63);
         if (c <= 127) return "PR-B : " + TwoDigits(c - 95);
         return NoText;
     }},
    {"Int427M452", 0, 126, Fixed, Plain,
     [](int c) -> std::optional<std::string> {
         // Steps of 0.2 from 427.4. A text shorter than four characters has no point, as with 428,
         // so ".0" is added to give 428.0.
         std::string text = Fmt(0.2L * c + 427.4L);
         if (text.size() < 4) text += ".0";
         return text;
     }},
    {"Int0M880", 0, 127, Fixed, Plain,
     [](int c) -> std::optional<std::string> {
         // Each bank doubles the step: 2 from 0, 4 from 100, 8 from 200 and 16 from 400, reaching
         // 880 at 127.
         if (c < 49) return Num(2 * c);
         if (c <= 72) return Num(4 * (c - 49) + 100);
         if (c <= 96) return Num(8 * (c - 73) + 200);
         if (c <= 127) return Num(16 * (c - 97) + 400);
         return NoText;
     }},
}};

const TKindRow& Row(TEditType kind) {
    // at throws std::out_of_range for a kind value past the table instead of reading beyond it.
    return Kinds.at(static_cast<std::size_t>(kind));
}

} // namespace

std::string_view EditTypeName(TEditType kind) {
    return Row(kind).name;
}

std::optional<TEditType> EditTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < Kinds.size(); ++i)
        if (Kinds[i].name == name) return static_cast<TEditType>(i);
    return std::nullopt;
}

bool UsesMinMax(TEditType kind) {
    return Row(kind).usesMinMax;
}

int GetMinCode(TEditType kind, int Min) {
    const TKindRow& row = Row(kind);
    return row.usesMinMax ? Min : row.first;
}

int GetMaxCode(TEditType kind, int Max) {
    const TKindRow& row = Row(kind);
    return row.usesMinMax ? Max : row.last;
}

std::string CodeToText(TEditType kind, int code) {
    const TKindRow& row = Row(kind);
    std::optional<std::string> text = row.text(code);
    // No row for the code: an empty field rather than a blank the sign rule cannot read.
    if (!text) return "";
    // The sign rule reads the text as an integer: "0" becomes "  0", and any text stoi reads as
    // positive gets "+", so 5 becomes " +5".
    if (row.signRule) {
        if (*text == "0")
            *text = "  0";
        else if (std::stoi(*text) > 0)
            *text = "+" + *text;
    }
    return " " + *text;
}

std::string NoteToText(int note) {
    return model::NoteName(note);
}

std::string FloatToTrimmedText(double number) {
    char buffer[64];
    // Eight decimals, so 12.5 prints as 12.50000000 before trimming.
    std::snprintf(buffer, sizeof buffer, "%10.8f", number);
    std::string text = buffer;
    // Trimming stops at the point, so zeros before it survive: 10.00000000 trims to "10." and then
    // to 10.
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (text.size() >= 2 && text.back() == '.') text.pop_back();
    return text;
}

} // namespace controls
