/*
 * Tests the masked edit's three modes by driving each through a fake one-line edit: standard
 * template masks, regular-expression masks, and the extended expression masks that type forced
 * characters themselves. FakeMaskEdit owns the mode and plays the edit's part. Its Key, Type and
 * Paste ask the mode first and apply a plain edit's handling only when the mode lets the input
 * through. The mode, in turn, reads and sets the text and selection through the edit interfaces.
 * The tests check the resulting text, selection and beep count. For the expression modes they also
 * check the head/tail split and the automaton state the mode keeps alongside the text.
 */
#include "toolkit/edit/cx_mask_edit_modes.h"

#include "platform/core/date_time.h"
#include "platform/forms/clipbrd.h"
#include "platform/win/messages.h"
#include "toolkit/edit/reg_expr_errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

// A one-line edit holding text and a selection, routing keys, characters and pastes to its mode
// the way the masked edit does; the keys the mode lets through (and those it sends) take a
// plain edit's handling.
class FakeMaskEdit : public IcxMaskEdit, public IcxMaskEditProperties {
public:
    // The mode is given this object for both interfaces, so every override that uses Mode works
    // only once it is set here. The edit starts with the mode's formatted empty text, and the mode
    // is then told editing has ended.
    FakeMaskEdit(TcxEditMaskKind Kind, const std::string& Mask) : FMask(Mask) {
        Mode = cxCreateMaskEditMode(Kind, this, this);
        Mode->SetMask(Mask);
        SetText(Mode->GetFormattedText("", true));
        Mode->LeaveEdit();
    }

    // What the user gives.
    void Key(std::uint16_t Key, bool Shift = false) {
        // Shift is stored before the mode is asked, so ShiftDown reports it during the Press call.
        // Only the cursor keys and Delete go to the mode, and a false return means the mode
        // handled the key itself.
        FShift = Shift;
        bool Plain = true;
        switch (Key) {
        case pw::VK_LEFT:
            Plain = Mode->PressLeft();
            break;
        case pw::VK_RIGHT:
            Plain = Mode->PressRight();
            break;
        case pw::VK_HOME:
            Plain = Mode->PressHome();
            break;
        case pw::VK_END:
            Plain = Mode->PressEnd();
            break;
        case pw::VK_DELETE:
            Plain = Mode->PressDelete();
            break;
        default:
            break;
        }
        // Any other key goes straight to the plain handling, which ignores keys it does not know.
        if (Plain) PlainKey(Key);
    }
    void Type(const std::string& Chars) {
        for (char Ch : Chars) {
            if (Ch == '\t') continue; // never inserted
            char Key = Ch;
            // Character 8 stands for Backspace in typed strings. PressSymbol gets the character by
            // reference, so the plain insert uses whatever the mode left in Key.
            const bool Plain = Ch == 8 ? Mode->PressBackSpace() : Mode->PressSymbol(Key);
            if (Plain) PlainChar(Key);
        }
    }
    void Paste(const std::string& Clip) {
        // The mode learns the pasted length first. The clip then replaces the selection, and the
        // whole result is formatted through the mode. The mode hears the change while the caret
        // still stands at the paste start, and only then does the caret move past the pasted
        // characters, clamped to the new length.
        Mode->PendingInsert = static_cast<int>(Clip.size());
        Mode->BeforePaste();
        std::string Text = FText;
        Text.replace(FStart, FLength, Clip);
        const int Start = FStart;
        SetText(Mode->GetFormattedText(Text, true));
        FStart = std::min(Start, TextLength());
        FLength = 0;
        Mode->TextChanged(FText);
        FStart = std::min(Start + static_cast<int>(Clip.size()), TextLength());
        FCaretAtStart = false;
        Mode->AfterPaste();
    }
    void Select(int Start, int Length) {
        FStart = Start;
        FLength = Length;
        FCaretAtStart = false;
    }

    // IcxMaskEdit
    IcxMaskEditProperties& ActiveProperties() override { return *this; }
    std::string GetDisplayText() const override { return FText; }
    void ApplyDisplayValue(const std::string& Text) override {
        // What the text change runs (a handler of the program's) may raise.
        if (std::exchange(RaiseOnApply, false)) throw std::runtime_error("refused");
        SetText(Text);
        Mode->TextChanged(Text); // the mode's own change: ignored
    }
    pc::Variant GetEditValue() override { return EditValue; }
    void SetEditValue(const pc::Variant& Value) override { EditValue = Value; }
    int SelStart() const override { return FStart; }
    int SelLength() const override { return FLength; }
    // Both setters clamp into the current text, so a position past the end lands on the end.
    // Setting the start also drops the selection, so a caller wanting one sets the length
    // afterwards.
    void SetSelStart(int Value) override {
        FStart = std::clamp(Value, 0, TextLength());
        FLength = 0;
    }
    void SetSelLength(int Value) override {
        FLength = std::clamp(Value, 0, TextLength() - FStart);
        FCaretAtStart = false;
    }
    // After Shift+Left or a Shift+Home the caret is at the selection's start; otherwise it is at
    // its end.
    int CursorPosition() const override { return FCaretAtStart ? FStart : FStart + FLength; }
    void SendKey(std::uint16_t Key) override { PlainKey(Key); }
    void SendChar(char Ch) override { PlainChar(Ch); }
    bool ShiftDown() const override { return FShift; }
    void SetShiftDown(bool Value) override { FShift = Value; }
    // Every character passes here, so any refusal in these tests comes from the mode.
    bool IsCharValid(char&, int) override { return true; }
    bool Focused() const override { return true; }
    bool IsPaintCopyDrawing() const override { return false; }
    bool ModifiedAfterEnter() const override { return true; }

    // IcxMaskEditProperties
    std::string EditMask() const override { return FMask; }
    bool BeepOnError() const override { return true; }
    // Case-insensitive, matching the fresh automaton the random test compiles.
    bool CaseInsensitive() const override { return true; }
    bool IgnoreMaskBlank() const override { return false; }
    pf::TEditCharCase CharCase() const override { return pf::ecNormal; }
    void PrepareDisplayValue(const pc::Variant& Value, pc::Variant& DisplayValue, bool) override {
        DisplayValue = pc::Variant::String(Mode->GetFormattedText(Value.AsString(), false));
    }

    const std::string& Text() const { return FText; }
    // Owned here; the tests cast it to the expression mode type to read Head, Tail and RegExpr.
    std::unique_ptr<TcxMaskEditCustomMode> Mode;
    pc::Variant EditValue;
    // Makes the next ApplyDisplayValue throw once.
    bool RaiseOnApply = false;

private:
    int TextLength() const { return static_cast<int>(FText.size()); }
    // Keeps the selection inside the new text, clamping the start first and then the length from
    // that start.
    void SetText(const std::string& Text) {
        FText = Text;
        FStart = std::min(FStart, TextLength());
        FLength = std::min(FLength, TextLength() - FStart);
    }
    void Erase(int Start, int Length) {
        FText.erase(Start, Length);
        FStart = Start;
        FLength = 0;
    }
    void PlainChar(char Ch) {
        // Backspace typed as a character takes the Backspace key's path.
        if (Ch == 8) return PlainKey(pw::VK_BACK);
        // A typed character replaces the selection, or is inserted at the caret when there is
        // none.
        FText.replace(FStart, FLength, 1, Ch);
        FStart += 1;
        FLength = 0;
    }
    void PlainKey(std::uint16_t Key) {
        // Caret is the moving end and Anchor the fixed end of the selection; with Shift the new
        // selection spans from Anchor to the new caret.
        const int Caret = CursorPosition();
        const int Anchor = FCaretAtStart ? FStart + FLength : FStart;
        int NewCaret;
        switch (Key) {
        case pw::VK_BACK:
        case pw::VK_DELETE:
            // The deleting keys remove the selection if there is one, otherwise one character
            // before or after the caret, and return without the caret handling below.
            if (FLength > 0)
                Erase(FStart, FLength);
            else if (Key == pw::VK_BACK && FStart > 0)
                Erase(FStart - 1, 1);
            else if (Key == pw::VK_DELETE && FStart < TextLength())
                Erase(FStart, 1);
            return;
        case pw::VK_LEFT:
            // Without Shift an existing selection collapses to its start instead of stepping. For
            // start 1 and length 3, Left gives 1, where a step from the caret at 4 would give 3.
            NewCaret = !FShift && FLength > 0 ? FStart : std::max(Caret - 1, 0);
            break;
        case pw::VK_RIGHT:
            NewCaret =
                !FShift && FLength > 0 ? FStart + FLength : std::min(Caret + 1, TextLength());
            break;
        case pw::VK_HOME:
            NewCaret = 0;
            break;
        case pw::VK_END:
            NewCaret = TextLength();
            break;
        default:
            return;
        }
        if (!FShift) {
            FStart = NewCaret;
            FLength = 0;
            FCaretAtStart = false;
        } else {
            // Anchor 2 and a new caret 0 give start 0, length 2, and the caret flagged at the
            // start.
            FStart = std::min(Anchor, NewCaret);
            FLength = std::abs(NewCaret - Anchor);
            FCaretAtStart = NewCaret < Anchor;
        }
    }

    std::string FMask;
    std::string FText;
    int FStart = 0;
    int FLength = 0;
    bool FCaretAtStart = false;
    bool FShift = false;
};

// The date separator "/" stands for is the regional one.
class MaskEditStandardModeTest : public ::testing::Test {
protected:
    static pc::TFormatSettings SlashDates() {
        pc::TFormatSettings Settings;
        Settings.DateSeparator = '/';
        return Settings;
    }
    // Each test gets '/' as the date separator while the fixture lives, so the '/' in masks such
    // as "00/00" shows as '/'.
    pc::FormatSettingsOverride Pinned{SlashDates()};
};

TEST_F(MaskEditStandardModeTest, TypingOverwritesAndSkipsLiterals) {
    struct Case {
        int Start;
        const char* Typed;
        const char* Text;
        int SelStart;
    } Cases[] = {
        {0, "1", "1_/__", 1},      {0, "12", "12/__", 3},     {0, "1234", "12/34", 5},
        {2, "5", "__/5_", 4},      {0, "1a2", "12/__", 3},    {0, "12345", "12/34", 5},
        {0, "1234\b", "12/3_", 4}, {0, "12\b\b", "__/__", 0},
    };
    // Each case starts from the template "__/__" with one character selected. With "12", the 1
    // goes to 0, the 2 to 1, and the caret then skips the literal to 3. In "1a2" the letter finds
    // no digit place, and in "12345" the fifth digit finds no place left.
    for (const auto& C : Cases) {
        FakeMaskEdit Edit(emkStandard, "00/00");
        Edit.Select(C.Start, 1);
        Edit.Type(C.Typed);
        EXPECT_EQ(Edit.Text(), C.Text) << C.Typed;
        EXPECT_EQ(Edit.SelStart(), C.SelStart) << C.Typed;
    }
}

TEST_F(MaskEditStandardModeTest, DeleteWithoutSelectionAndRefusedCharactersChangeNothing) {
    FakeMaskEdit Edit(emkStandard, "00/00");
    Edit.Type("1234");
    // After four digits the caret stands past the last place with nothing selected, so Delete has
    // nothing to blank.
    ASSERT_EQ(Edit.SelLength(), 0);
    const int Beeps = pf::MessageBeepCount();
    Edit.Key(pw::VK_DELETE);
    Edit.Key(pw::VK_HOME);
    // Home puts the caret at the first place. Neither the Delete before it nor the refused letter
    // here beeps.
    Edit.Type("x");
    EXPECT_EQ(Edit.Text(), "12/34");
    EXPECT_EQ(pf::MessageBeepCount(), Beeps);
    // The block cursor's character is blanked.
    Edit.Key(pw::VK_DELETE);
    EXPECT_EQ(Edit.Text(), "_2/34");
}

// Delete over a selection blanks the mask's places in it and keeps its literals where they are,
// wherever the selection starts and ends.
TEST_F(MaskEditStandardModeTest, DeleteOverASelectionKeepsTheLiteralsInIt) {
    struct Case {
        const char* Mask;
        int Start, Length;
        const char* Text;
    } Cases[] = {
        {"00/00", 1, 3, "1_/_4"},       {"00/00", 2, 2, "12/_4"}, {"00/00", 1, 2, "1_/34"},
        {"00/00", 0, 5, "__/__"},       {"00/00", 2, 1, "12/34"}, {"(00)0-00", 2, 5, "(1_)_-_5"},
        {"(00)0-00", 0, 8, "(__)_-__"},
    };
    // Typing six characters fills "(00)0-00" as "(12)3-45", with the sixth finding no place. The
    // selection from 2 of length 5 covers "2)3-4": its places blank and its literals stay.
    for (const auto& C : Cases) {
        FakeMaskEdit Edit(emkStandard, C.Mask);
        Edit.Type("123456");
        Edit.Select(C.Start, C.Length);
        Edit.Key(pw::VK_DELETE);
        EXPECT_EQ(Edit.Text(), C.Text) << C.Mask << " from " << C.Start << " length " << C.Length;
    }
}

TEST_F(MaskEditStandardModeTest, CursorKeysStepOverLiterals) {
    FakeMaskEdit Edit(emkStandard, "(00)0");
    EXPECT_EQ(Edit.Text(), "(__)_");
    Edit.Key(pw::VK_HOME);
    // Home skips the leading "(" to the first place.
    EXPECT_EQ(Edit.SelStart(), 1);
    Edit.Key(pw::VK_RIGHT);
    Edit.Key(pw::VK_RIGHT);
    // The second Right steps over ")" from 2 to 4.
    EXPECT_EQ(Edit.SelStart(), 4);
    Edit.Key(pw::VK_LEFT);
    // Left from 4 skips back over ")" to the place at 2.
    EXPECT_EQ(Edit.SelStart(), 2);
    // A paste overwrites from the cursor and lays its text into the template.
    Edit.Paste("123");
    // Pasted at 2, the "1" takes place 2, the "2" takes the place after ")", and the "3" has no
    // place left.
    EXPECT_EQ(Edit.Text(), "(_1)2");
    EXPECT_EQ(Edit.SelStart(), 4);
}

TEST_F(MaskEditStandardModeTest, ValidityAndMaskedText) {
    FakeMaskEdit Edit(emkStandard, "00-00;0");
    EXPECT_TRUE(Edit.Mode->IsFullValidText("12-34"));
    EXPECT_FALSE(Edit.Mode->IsFullValidText("12-3_"));
    std::string Masked;
    // With this mask the masked text comes without the '-' literal, and the empty string has one
    // space per digit place.
    Edit.Mode->GetMaskedText("12-34", true, Masked);
    EXPECT_EQ(Masked, "1234");
    EXPECT_EQ(Edit.Mode->GetEmptyString(), "    ");
}

TEST(MaskEditRegExprModeTest, RefusesWhatTheExpressionRefuses) {
    struct Case {
        const char* Mask;
        int Start; // -1: at the end
        const char* Before;
        const char* Typed;
        const char* Text;
        int Beeps;
        int SelLength = 0;
    } Cases[] = {
        {"\\d+", -1, "", "a", "", 1},
        {"\\d+", -1, "", "12a3", "123", 1},
        {"\\d+", -1, "", "12\b", "1", 0},
        {"ab|cd", 1, "ab", "x", "ab", 1},
        {"ab|cd", -1, "", "abc", "ab", 1},
        {"[a-c]+x", 1, "abx", "c", "acbx", 0},
        // Typed over the selected "a", the "b" leaves no room for the digits after it: the key
        // is not taken as pressed (the selection goes, the "b" is typed, the rest dropped).
        {"a\\d*|b", 0, "a12", "b", "b", 1, 1},
        {"a\\d*|b", 0, "a12", "a", "a12", 0, 1},
    };
    // A Start of -1 leaves the caret where typing Before left it. Beeps are counted only from
    // after Before, so only the tested keys count. For example, "12a3" under "\\d+" keeps the
    // digits and beeps once for the 'a'. Under "[a-c]+x", the 'c' typed at 1 is inserted rather
    // than overwriting, giving "acbx".
    for (const auto& C : Cases) {
        FakeMaskEdit Edit(emkRegExpr, C.Mask);
        Edit.Type(C.Before);
        if (C.Start >= 0) Edit.Select(C.Start, C.SelLength);
        const int Beeps = pf::MessageBeepCount();
        Edit.Type(C.Typed);
        EXPECT_EQ(Edit.Text(), C.Text) << C.Mask << " " << C.Typed;
        EXPECT_EQ(pf::MessageBeepCount() - Beeps, C.Beeps) << C.Mask << " " << C.Typed;
    }
}

TEST(MaskEditRegExprModeTest, BackspaceKeepsHeadInStepWhenTheTailNoLongerFits) {
    // The tail "c" fits only behind the "b" that Backspace takes.
    FakeMaskEdit Edit(emkRegExpr, "a(bc|d)");
    Edit.Type("abc");
    // The caret now stands between "b" and "c".
    Edit.Key(pw::VK_LEFT);
    auto& Mode = static_cast<TcxMaskEditRegExprMode&>(*Edit.Mode);
    Edit.Type("\b");
    // Backspace takes the "b", and the "c" goes with it as no longer fitting after "a".
    EXPECT_EQ(Edit.Text(), "a");
    EXPECT_EQ(Mode.Head(), "a");
    EXPECT_EQ(Mode.Tail(), "");
    // With the tail gone, "d" is accepted through the other branch.
    Edit.Type("d");
    EXPECT_EQ(Edit.Text(), "ad");
}

TEST(MaskEditRegExprModeTest, AnInvalidMaskIsRefused) {
    FakeMaskEdit Edit(emkRegExpr, "\\d");
    // SetMask raises on a mask the expression compiler refuses. This holds for the mode the fake
    // made and for an extended mode constructed directly with a null first argument.
    EXPECT_THROW(Edit.Mode->SetMask("(a"), EcxRegExprError);
    TcxMaskEditRegExprExMode Ext(nullptr, &Edit);
    EXPECT_THROW(Ext.SetMask("a{"), EcxRegExprError);
}

TEST(MaskEditRegExprExModeTest, TypesForcedCharactersAndStepsBackOverThem) {
    FakeMaskEdit Edit(emkRegExprEx, "(\\d\\d)-(\\d\\d)");
    Edit.Type("12");
    // After the second digit the mode types the "-" the expression requires, and the caret goes
    // past it.
    EXPECT_EQ(Edit.Text(), "12-");
    EXPECT_EQ(Edit.SelStart(), 3);
    Edit.Type("34");
    EXPECT_EQ(Edit.Text(), "12-34");
    Edit.Type("\b\b");
    // The two Backspaces take the "4" and the "3".
    EXPECT_EQ(Edit.Text(), "12-");
    // Backspace takes the digit with the forced "-" after it.
    Edit.Type("\b");
    EXPECT_EQ(Edit.Text(), "1");
    Edit.Type("2-");
    // Typing "2" brings back the forced "-", and the typed "-" then adds nothing beyond it.
    EXPECT_EQ(Edit.Text(), "12-");
    Edit.Key(pw::VK_LEFT);
    // Left from 3 steps over the forced "-" and the "2" that forced it together.
    EXPECT_EQ(Edit.SelStart(), 1);
}

// A text the mode shows that the edit refuses by raising leaves the mode hearing the edit's later
// changes: a paste still ends after the characters the expression forced behind it.
TEST(MaskEditRegExprExModeTest, AShownTextRefusedByRaisingLeavesLaterPastesHeard) {
    FakeMaskEdit Edit(emkRegExprEx, "(\\d\\d)-(\\d\\d)");
    Edit.Type("1");
    Edit.RaiseOnApply = true;
    // Reformat shows its text through ApplyDisplayValue, which throws before setting anything, so
    // the text stays "1".
    EXPECT_THROW(Edit.Mode->Reformat(), std::runtime_error);
    EXPECT_EQ(Edit.Text(), "1");
    Edit.Paste("2");
    EXPECT_EQ(Edit.Text(), "12-");
    EXPECT_EQ(Edit.SelStart(), 3);
}

// The characters that auto-completion typed go with the one typed before them: a caret put
// inside such a run (a click) stands before that character when the next key comes.
TEST(MaskEditRegExprExModeTest, ACaretInsideAForcedRunStandsBeforeTheCharacterThatForcedIt) {
    FakeMaskEdit Edit(emkRegExprEx, "\\d\\d'--'\\d\\d");
    Edit.Type("1234");
    ASSERT_EQ(Edit.Text(), "12--34");
    auto& Mode = static_cast<TcxMaskEditRegExprMode&>(*Edit.Mode);
    // Carets 2 and 3 both lie in the "--" forced after "2". Left therefore moves from before that
    // "2" to 0, leaving all the text in the tail, and Right moves past "2--" to 4.
    for (int Caret : {2, 3}) {
        SCOPED_TRACE(Caret);
        Edit.Select(Caret, 0);
        Edit.Key(pw::VK_LEFT);
        EXPECT_EQ(Edit.SelStart(), 0);
        EXPECT_EQ(Mode.Tail(), "12--34");
        Edit.Select(Caret, 0);
        Edit.Key(pw::VK_RIGHT);
        EXPECT_EQ(Edit.SelStart(), 4);
        EXPECT_EQ(Mode.Head(), "12--");
    }
    // At the run's end the caret stays where it was put.
    Edit.Select(4, 0);
    Edit.Key(pw::VK_LEFT);
    // From 4, Left steps back over the run and the "2" that forced it together.
    EXPECT_EQ(Edit.SelStart(), 1);
    // A forced prefix is one such run, at the start.
    FakeMaskEdit Prefixed(emkRegExprEx, "'ID'\\d+");
    Prefixed.Select(2, 0);
    // The text starts as the forced "ID", so the digit typed at 2 follows it.
    Prefixed.Type("5");
    ASSERT_EQ(Prefixed.Text(), "ID5");
    Prefixed.Select(1, 0);
    // Caret 1 lies inside the prefix run, so Right moves past the whole prefix to 2.
    Prefixed.Key(pw::VK_RIGHT);
    EXPECT_EQ(Prefixed.SelStart(), 2);
}

// A selection put down to end inside such a run takes the whole run: deleting it leaves the
// characters after the run, which move up into the place it held.
TEST(MaskEditRegExprExModeTest, ASelectionEndingInsideAForcedRunTakesTheWholeRun) {
    FakeMaskEdit Edit(emkRegExprEx, "\\d\\d'--'\\d\\d");
    Edit.Type("1234");
    ASSERT_EQ(Edit.Text(), "12--34");
    // The selection 0..3 ends inside the "--" run, so it grows to 0..4. Deleting "12--" moves "34"
    // to the front, and the mode types the forced "--" after it.
    Edit.Select(0, 3);
    Edit.Key(pw::VK_DELETE);
    EXPECT_EQ(Edit.Text(), "34--");
    EXPECT_EQ(Edit.SelStart(), 0);
}

TEST(MaskEditRegExprExModeTest, TheForcedPrefixIsTheEmptyValueAndStays) {
    FakeMaskEdit Edit(emkRegExprEx, "'ID'\\d+");
    EXPECT_EQ(Edit.Mode->GetEmptyString(), "ID");
    EXPECT_TRUE(Edit.Mode->IsFullValidText("ID"));
    EXPECT_TRUE(Edit.Mode->IsFullValidText("ID42"));
    EXPECT_FALSE(Edit.Mode->IsFullValidText("I"));
    EXPECT_FALSE(Edit.Mode->IsFullValidText(""));
    Edit.Paste("ID7");
    // Whatever text the paste leaves, one Backspace here brings it down to the bare prefix.
    Edit.Type("\b");
    EXPECT_EQ(Edit.Text(), "ID");
    const int Beeps = pf::MessageBeepCount();
    // A further Backspace is refused with exactly one beep, since the prefix cannot go.
    Edit.Type("\b");
    EXPECT_EQ(Edit.Text(), "ID");
    EXPECT_EQ(pf::MessageBeepCount(), Beeps + 1);
}

TEST(MaskEditModesTest, IsFullValidTextPerMode) {
    struct Case {
        TcxEditMaskKind Kind;
        const char* Mask;
        const char* Text;
        bool Valid;
    } Cases[] = {
        {emkRegExpr, "\\d+", "", true},
        {emkRegExpr, "\\d+", "12", true},
        {emkRegExpr, "\\d+", "1a", false},
        {emkRegExpr, "ab|cd", "a", false},
        {emkRegExprEx, "\\d\\d-\\d", "12-", false},
        {emkRegExprEx, "\\d\\d-\\d", "12-3", true},
    };
    // Each case gets its own edit. "\\d+" takes the empty text as full, "ab|cd" does not take "a",
    // and the extended "\\d\\d-\\d" needs its final digit.
    for (const auto& C : Cases) {
        FakeMaskEdit Edit(C.Kind, C.Mask);
        EXPECT_EQ(Edit.Mode->IsFullValidText(C.Text), C.Valid) << C.Mask << " " << C.Text;
    }
}

// Whether two automata stand in the same place: they accept the same next characters and
// agree on the end.
void ExpectSameState(const TcxRegExpr& A, const TcxRegExpr& B, const std::string& Context) {
    EXPECT_EQ(A.IsFinal(), B.IsFinal()) << Context;
    // Two automata count as in the same place when each probe leads to some state in both or in
    // neither. The probes cover every character the random test types or pastes, plus a few more.
    // Each automaton gets its own copy of the probe.
    for (char Ch : std::string("0123456789abcdxyIDX-_ ")) {
        char ChA = Ch;
        char ChB = Ch;
        const bool InA = A.Automat()->CurrentStates().Step(ChA, true).Count() > 0;
        const bool InB = B.Automat()->CurrentStates().Step(ChB, true).Count() > 0;
        EXPECT_EQ(InA, InB) << Context << " next '" << Ch << "'";
    }
}

TEST(MaskEditModesTest, RandomKeysKeepTheBookkeepingInStepWithTheText) {
    struct Case {
        TcxEditMaskKind Kind;
        const char* Mask;
    } Cases[] = {
        {emkStandard, "00/00"},     {emkStandard, "(999)aaa-LL"},
        {emkRegExpr, "\\d+"},       {emkRegExpr, "[a-c]+x?\\d*"},
        {emkRegExpr, "(ab|cd)+"},   {emkRegExprEx, "(\\d\\d)-(\\d\\d)"},
        {emkRegExprEx, "'ID'\\d+"}, {emkRegExprEx, "\\d(-\\d)*x?"},
    };
    const std::string Chars = "0123abcdx-ID";
    const std::string Clips[] = {"12", "a-b", "ID9", "x"};
    // A fixed seed makes every run repeatable, and the Log of keys in each failure message is
    // enough to replay it.
    std::mt19937 Random(36);
    for (const auto& C : Cases) {
        for (int Run = 0; Run < 40; ++Run) {
            FakeMaskEdit Edit(C.Kind, C.Mask);
            std::string Log;
            for (int Step = 0; Step < 30; ++Step) {
                // Typing takes three tenths of the draws; Backspace, Delete and each cursor key
                // take one tenth each; a paste takes the last tenth. Shift is drawn every step,
                // but only the cursor keys use it.
                const int What = static_cast<int>(Random() % 10);
                const bool Shift = Random() % 3 == 0;
                switch (What) {
                case 0:
                case 1:
                case 2: {
                    const char Ch = Chars[Random() % Chars.size()];
                    Edit.Type(std::string(1, Ch));
                    Log += Ch;
                    break;
                }
                case 3:
                    Edit.Type("\b");
                    Log += "<BS>";
                    break;
                case 4:
                    Edit.Key(pw::VK_DELETE);
                    Log += "<Del>";
                    break;
                case 5:
                    Edit.Key(pw::VK_LEFT, Shift);
                    Log += Shift ? "<S-L>" : "<L>";
                    break;
                case 6:
                    Edit.Key(pw::VK_RIGHT, Shift);
                    Log += Shift ? "<S-R>" : "<R>";
                    break;
                case 7:
                    Edit.Key(pw::VK_HOME, Shift);
                    Log += Shift ? "<S-Home>" : "<Home>";
                    break;
                case 8:
                    Edit.Key(pw::VK_END, Shift);
                    Log += Shift ? "<S-End>" : "<End>";
                    break;
                default: {
                    const std::string& Clip = Clips[Random() % 4];
                    Edit.Paste(Clip);
                    Log += "<Paste " + Clip + ">";
                }
                }
                const std::string Context = std::string(C.Mask) + ": " + Log;
                if (C.Kind == emkStandard) {
                    // A standard mode keeps its template's length whatever happens: 5 for "00/00"
                    // and 11 for "(999)aaa-LL", the only mask here starting with '('.
                    ASSERT_EQ(Edit.Text().size(), 5u + 6u * (C.Mask[0] == '(')) << Context;
                    continue;
                }
                auto& Mode = static_cast<TcxMaskEditRegExprMode&>(*Edit.Mode);
                // The expression modes must keep Head as the text before the caret and Tail as the
                // rest.
                ASSERT_EQ(Mode.Head() + Mode.Tail(), Edit.Text()) << Context;
                ASSERT_EQ(static_cast<int>(Mode.Head().size()), Edit.SelStart()) << Context;
                // A fresh automaton compiled from the same mask and fed Head must stand where the
                // mode's own automaton does. This checks the mode's step-by-step bookkeeping
                // against a replay from scratch.
                TcxRegExpr Fresh;
                Fresh.CaseInsensitive = true;
                std::istringstream Stream(C.Mask);
                Fresh.Compile(&Stream);
                for (char Ch : Mode.Head())
                    Fresh.Next(Ch);
                ExpectSameState(Mode.RegExpr, Fresh, Context);
                // ExpectSameState records failures without stopping, so the test returns here at
                // the first one rather than piling up repeats.
                if (HasFailure()) return;
            }
        }
    }
}

} // namespace
} // namespace toolkit::edit
