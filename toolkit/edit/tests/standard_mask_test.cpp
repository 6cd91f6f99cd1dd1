/*
 * Tests the standard edit mask. Compile turns a template into one item per text position
 * (literals, letters, digits, any character), each with a case conversion and an optional flag. A
 * trailing ";0" or ";1" suffix, optionally followed by ";" and a blank character, sets whether
 * literals are saved and which character stands for an empty position, and a leading "!" makes
 * text fill from the right. Format lays a typed text into the compiled template, IsFullValid
 * checks and case-converts a finished text, and TextToValue turns a text into the edit value. The
 * date and time separators come from the regional settings, which the fixture pins so the expected
 * strings are fixed.
 */
#include "toolkit/edit/standard_mask.h"

#include "platform/core/date_time.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace toolkit::edit {
namespace {

// Default format settings with only the date and time separators replaced; the mask reads these
// for "/" and ":".
platform::core::TFormatSettings PinnedSettings(char DateSeparator = '.', char TimeSeparator = ':') {
    platform::core::TFormatSettings Settings;
    Settings.DateSeparator = DateSeparator;
    Settings.TimeSeparator = TimeSeparator;
    return Settings;
}

// Count is the number of text positions. EmptyDisplayText shows each variable position as the
// blank character, while EmptyValue shows it as a space and keeps literals only when they are
// saved.
struct CompileCase {
    const char* Mask;
    int Count;
    bool FillFromRight;
    bool SaveLiteralChars;
    char BlankChar;
    const char* EmptyDisplayText;
    const char* EmptyValue;
};

// TextHasLiterals tells Format whether the input already carries the template's literal
// characters; ApplyCase tells it whether case marks convert letters.
struct FormatCase {
    const char* Mask;
    const char* Text;
    bool ApplyCase;
    bool TextHasLiterals;
    const char* Expected;
};

class StandardMaskTest : public ::testing::Test {
protected:
    // Each template compiles to its case's positions, options and empty texts.
    void ExpectCompiled(std::span<const CompileCase> Cases) {
        for (const CompileCase& C : Cases) {
            SCOPED_TRACE(C.Mask);
            // The fixture's single Mask is recompiled for each case, so any state carried over
            // from the previous template would show up as a failure.
            Mask.Compile(C.Mask);
            EXPECT_EQ(Mask.Mask, C.Mask);
            EXPECT_EQ(Mask.Count(), C.Count);
            EXPECT_EQ(Mask.FillFromRight, C.FillFromRight);
            EXPECT_EQ(Mask.SaveLiteralChars, C.SaveLiteralChars);
            EXPECT_EQ(Mask.BlankChar, C.BlankChar);
            EXPECT_EQ(Mask.GetEmptyDisplayText(), C.EmptyDisplayText);
            EXPECT_EQ(Mask.GetEmptyValue(), C.EmptyValue);
        }
    }
    // Each text laid into its case's template reads as the case expects.
    void ExpectFormatted(std::span<const FormatCase> Cases) {
        for (const FormatCase& C : Cases) {
            SCOPED_TRACE(std::string(C.Mask) + " <- " + C.Text);
            Mask.Compile(C.Mask);
            std::string Text = C.Text;
            Mask.Format(Text, C.ApplyCase, C.TextHasLiterals);
            EXPECT_EQ(Text, C.Expected);
        }
    }

    // Declared before Mask, so the pinned settings are in force for every compile and are restored
    // only after Mask is destroyed.
    platform::core::FormatSettingsOverride Pinned{PinnedSettings()};
    TcxStandardMask Mask;
};

TEST_F(StandardMaskTest, CompilesTheTemplate) {
    // Trace of the first case: "!" sets right fill, "99/99" gives five positions with "/" shown as
    // the pinned ".", ";0" drops literals from the value and "*" is the blank, giving display
    // "**.**" and a value of four spaces.
    const CompileCase Cases[] = {
        {"!99/99;0;*", 5, true, false, '*', "**.**", "    "},
        {";1", 0, false, true, '_', "", ""},
        {";0", 0, false, false, '_', "", ""},
        {";1;", 3, false, true, '_', ";1;", ";1;"},
        {"00;1;", 5, false, true, '_', "__;1;", "  ;1;"},
        {"00;2", 4, false, true, '_', "__;2", "  ;2"},
        {"00-00;0", 5, false, false, '_', "__-__", "    "},
        {"00-00;1;#", 5, false, true, '#', "##-##", "  -  "},
        {"(999) 000-0000", 14, false, true, '_', "(___) ___-____", "(   )    -    "},
        {"99:99", 5, false, true, '_', "__:__", "  :  "},
        {"\\L\\\\", 2, false, true, '_', "L\\", "L\\"},
        {"0\\", 1, false, true, '_', "_", " "},
        {"", 0, false, true, '_', "", ""},
    };
    // Only ";0" or ";1", optionally followed by ";" and one blank character, is read as a suffix,
    // so ";1;" with nothing after it and ";2" stay literal text. A lone trailing backslash is
    // dropped, leaving "0\\" with one position.
    ExpectCompiled(Cases);
}

TEST_F(StandardMaskTest, RecompilingStartsAfresh) {
    // The second compile restores the defaults of left fill, saved literals and "_" as the blank.
    Mask.Compile("!00;0;*");
    Mask.Compile("L");
    EXPECT_FALSE(Mask.FillFromRight);
    EXPECT_TRUE(Mask.SaveLiteralChars);
    EXPECT_EQ(Mask.BlankChar, '_');
    EXPECT_EQ(Mask.Count(), 1);
}

TEST_F(StandardMaskTest, ItemsTakeTheirKindCaseAndOptionality) {
    // After "<>" letters keep their case, ">" converts to upper and "<" to lower. Upper-case codes
    // such as L and C are required, while the lower-case codes and "#", "a" and "9" are optional,
    // as the expected flags show.
    Mask.Compile("<>L>l<L#aC9");
    ASSERT_EQ(Mask.Count(), 7);
    auto Many = [&](int Index) {
        return dynamic_cast<const TcxStandardMaskManyItem*>(&Mask.Items(Index));
    };
    EXPECT_TRUE(dynamic_cast<const TcxStandardMaskAlphaItem*>(&Mask.Items(0)));
    EXPECT_EQ(Many(0)->CaseKind, TcxStandardMaskCaseKind::None);
    EXPECT_FALSE(Many(0)->Optional);
    EXPECT_EQ(Many(1)->CaseKind, TcxStandardMaskCaseKind::Upper);
    EXPECT_TRUE(Many(1)->Optional);
    EXPECT_EQ(Many(2)->CaseKind, TcxStandardMaskCaseKind::Lower);
    EXPECT_TRUE(dynamic_cast<const TcxStandardMaskNumericSymbolItem*>(&Mask.Items(3)));
    EXPECT_TRUE(Many(3)->Optional);
    EXPECT_TRUE(dynamic_cast<const TcxStandardMaskAlphaNumericItem*>(&Mask.Items(4)));
    EXPECT_TRUE(Many(4)->Optional);
    EXPECT_TRUE(dynamic_cast<const TcxStandardMaskASCIIItem*>(&Mask.Items(5)));
    EXPECT_FALSE(Many(5)->Optional);
    EXPECT_TRUE(dynamic_cast<const TcxStandardMaskNumericItem*>(&Mask.Items(6)));
    EXPECT_TRUE(Many(6)->Optional);
}

TEST_F(StandardMaskTest, ItemsCheckOnlyAsciiLettersAndConvertCase) {
    // Check can convert the character in place to the item's case before testing it, so a failed
    // check may still change Ch. The L and a items accept only ASCII letters and digits, while C
    // and c take any byte, 0xE9 included.
    Mask.Compile(">L<aCc");
    char Ch = 'q';
    EXPECT_TRUE(Mask.Items(0).Check(Ch));
    EXPECT_EQ(Ch, 'Q');
    Ch = static_cast<char>(0xE9); // e acute
    EXPECT_FALSE(Mask.Items(0).Check(Ch));
    EXPECT_FALSE(Mask.Items(1).Check(Ch));
    EXPECT_TRUE(Mask.Items(2).Check(Ch));
    EXPECT_TRUE(Mask.Items(3).Check(Ch));
    Ch = 'Z';
    EXPECT_TRUE(Mask.Items(1).Check(Ch));
    EXPECT_EQ(Ch, 'z');
    Ch = '1'; // converted whether it fits or not
    EXPECT_FALSE(Mask.Items(0).Check(Ch));
}

TEST_F(StandardMaskTest, SeparatorsComeFromTheRegionalSettings) {
    // "/" and ":" become the current separators at compile time, so only a recompile under other
    // settings changes the display text.
    Mask.Compile("99/99 99:99");
    EXPECT_EQ(Mask.GetEmptyDisplayText(), "__.__ __:__");
    platform::core::FormatSettingsOverride Other(PinnedSettings('-', 'h'));
    Mask.Compile("99/99 99:99");
    EXPECT_EQ(Mask.GetEmptyDisplayText(), "__-__ __h__");
}

TEST_F(StandardMaskTest, FormatLaysTheTextIntoTheTemplate) {
    // With "!" the text is laid in from the right: "123" fills the last three digit positions, the
    // first stays "*", and "12345" keeps only its last four digits. A left-filled template instead
    // drops the excess at the end, and a character that doesn't fit, such as the "x" in "1x2", is
    // skipped.
    const FormatCase Cases[] = {
        {"00-00;0", "12", false, false, "12-__"},
        {"00-00;0", "1234", false, false, "12-34"},
        {"00-00;0", "12345", false, false, "12-34"},
        {"00-00;0", "12-34", false, false, "12-34"},
        {"00-00;1", "12-34", false, true, "12-34"},
        {"00-00;1", "1234", false, false, "12-34"},
        {"00", "1x2", false, false, "12"},
        {"99-99", " 1", false, false, "_1-__"},
        {"99-99", "_1-2", false, true, "_1-2_"},
        {">LL", "ab", true, false, "AB"},
        {">LL", "ab", false, false, "ab"},
        {"LL", "a1b", false, false, "ab"},
        {"LL",
         "\xE9"
         "a",
         false, false, "a_"},
        {"!99/99;0;*", "5", false, false, "**.*5"},
        {"!99/99;0;*", "123", false, false, "*1.23"},
        {"!99/99;0;*", "12345", false, false, "23.45"},
        {"!99/99;1;*", "1.23", false, true, "*1.23"},
        {"", "abc", false, false, ""},
    };
    ExpectFormatted(Cases);
}

// The ";X;B" and ";X" forms count only at the end of the mask; anywhere else a ";" and what
// follows are the template's own characters.
TEST_F(StandardMaskTest, TheSaveAndBlankFormsCountOnlyAtTheEnd) {
    // In the first case ";0;*" is not at the end because a "0" follows, so all six characters
    // stay: three digit positions and the literals ";", ";" and "*", with the default saving and
    // blank.
    const CompileCase Cases[] = {
        {"0;0;*0", 6, false, true, '_', "_;_;*_", " ; ;* "},
        {"0;2;*", 5, false, true, '_', "_;2;*", " ;2;*"},
        {"0;0;", 4, false, true, '_', "_;_;", " ; ;"},
        {"0;1;;", 1, false, true, ';', ";", " "},
        {"0;0; ", 1, false, false, ' ', " ", " "},
    };
    ExpectCompiled(Cases);
}

// A backslash makes any mask character a plain one, and only a leading "!" fills from the right.
TEST_F(StandardMaskTest, EscapedAndInnerMaskCharactersAreLiterals) {
    // Each backslash makes the next character a literal, so eight positions remain: seven literals
    // and one digit. An escaped "/" or ":" stays as written instead of becoming a regional
    // separator, and the unescaped trailing "!" is a literal because only a leading one sets right
    // fill.
    Mask.Compile("\\>\\<\\;\\0\\/\\:0!");
    ASSERT_EQ(Mask.Count(), 8);
    EXPECT_EQ(Mask.GetEmptyDisplayText(), "><;0/:_!");
    EXPECT_FALSE(Mask.FillFromRight);
    for (int I : {0, 1, 2, 3, 4, 5, 7})
        EXPECT_TRUE(dynamic_cast<const TcxStandardMaskLiteralItem*>(&Mask.Items(I))) << I;
    Mask.Compile("\\!0");
    EXPECT_FALSE(Mask.FillFromRight);
    EXPECT_EQ(Mask.GetEmptyDisplayText(), "!_");
    // "!" alone sets right fill and makes no position, yet Mask still keeps the template as given.
    Mask.Compile("!");
    EXPECT_TRUE(Mask.FillFromRight);
    EXPECT_EQ(Mask.Count(), 0);
    EXPECT_EQ(Mask.Mask, "!");
    // Case marks alone make no position.
    Mask.Compile("><<>");
    EXPECT_EQ(Mask.Count(), 0);
    Mask.Compile("0<");
    EXPECT_EQ(Mask.Count(), 1);
}

TEST_F(StandardMaskTest, FormatMeetsBlanksAndLiteralsAsTheTemplateDoes) {
    const FormatCase Cases[] = {
        // A space at a literal goes on to the next variable position and leaves it blank.
        {"00-00;1", "12 34", false, false, "12-_3"},
        // A literal matches its own character only, case included.
        {"\\L0", "l5", false, false, "L5"},
        {"\\L0", "L5", false, false, "L5"},
        // Saved literals are matched in a text that carries none, from the right too.
        {"!99/99", "123", false, false, "_1.23"},
        // A blank character at a variable position is taken as that position left empty.
        {"00-00;1;*", "1*2", false, false, "1*-2*"},
        {"CC", "a b", false, false, "a "},
    };
    ExpectFormatted(Cases);
}

// Whatever is laid into it, the template keeps its length, and its edit value is as long as the
// empty entry's.
TEST_F(StandardMaskTest, EveryFormattedTextHasTheTemplatesLength) {
    const char* const Masks[] = {"",         "!",        "00-00;0",        "!99/99;0;*",
                                 ">LL<ll",   "\\L0\\",   "(999) 000-0000", "#0;1; ",
                                 "CcAa;0;.", "99:99:99", "0;0;*0"};
    const char* const Texts[] = {"", "1", "12345678901234", "ab-CD", " _*.;", "\xE9\xFF", "--++"};
    for (const char* M : Masks) {
        Mask.Compile(M);
        for (const char* T : Texts)
            for (bool ApplyCase : {false, true})
                for (bool TextHasLiterals : {false, true}) {
                    SCOPED_TRACE(std::string(M) + " <- " + T);
                    std::string Text = T;
                    Mask.Format(Text, ApplyCase, TextHasLiterals);
                    // For every combination here, Format pads a short text with blanks and cuts a
                    // long one to Count, and TextToValue then gives as many characters as
                    // GetEmptyValue.
                    EXPECT_EQ(static_cast<int>(Text.size()), Mask.Count());
                    std::string Value = Text;
                    Mask.TextToValue(Value);
                    EXPECT_EQ(Value.size(), Mask.GetEmptyValue().size());
                }
    }
}

struct ValidCase {
    const char* Mask;
    const char* Text;
    bool Valid;
    const char* TextAfter;
};

TEST_F(StandardMaskTest, IsFullValidWantsEveryRequiredPosition) {
    // IsFullValid can rewrite the text, as ">LL" turns "ab" into "AB". Required positions need a
    // fitting character, while optional ones accept the blank "_" or a space. Under ";1;*" the "_"
    // is no longer the blank and fails a digit position, and a text longer than the template is
    // rejected.
    const ValidCase Cases[] = {
        {"00-00", "12-34", true, "12-34"},
        {"00-00", "12-3_", false, "12-3_"},
        {"00-00", "12+34", false, "12+34"},
        {"00-00", "12-345", false, "12-345"},
        {"99-99", "12-3_", true, "12-3_"},
        {"99-99", "12-3 ", true, "12-3 "},
        {"99-99;1;*", "12-3_", false, "12-3_"},
        {"#0", "_1", true, "_1"},
        {"#0", "-1", true, "-1"},
        {">LL", "ab", true, "AB"},
        {"<ll", "A_", true, "a_"},
        {"L", "\xE9", false, "\xE9"},
        {"C", "\xE9", true, "\xE9"},
        {"", "", true, ""},
    };
    for (const ValidCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Mask) + " : " + C.Text);
        Mask.Compile(C.Mask);
        std::string Text = C.Text;
        EXPECT_EQ(Mask.IsFullValid(Text), C.Valid);
        EXPECT_EQ(Text, C.TextAfter);
    }
}

struct ValueCase {
    const char* Mask;
    const char* Text;
    const char* Value;
};

TEST_F(StandardMaskTest, TextToValueDropsBlanksAndUnsavedLiterals) {
    // A blank becomes a space and unsaved literals vanish, so "12-3_" under ";0" gives "123 ".
    // Characters past the template are cut off, and a short text stays short.
    const ValueCase Cases[] = {
        {"00-00;1", "12-3_", "12-3 "},   {"00-00;0", "12-3_", "123 "},
        {"!99/99;0;*", "*1.23", " 123"}, {"00-00;1", "12-34extra", "12-34"},
        {"00-00;1", "12", "12"},
    };
    for (const ValueCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Mask) + " : " + C.Text);
        Mask.Compile(C.Mask);
        std::string Text = C.Text;
        Mask.TextToValue(Text);
        EXPECT_EQ(Text, C.Value);
    }
}

} // namespace
} // namespace toolkit::edit
