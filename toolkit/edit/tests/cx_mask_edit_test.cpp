#include "toolkit/edit/cx_mask_edit.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "toolkit/edit/cx_edit_repository.h"
#include "toolkit/edit/cx_mask_edit_modes.h"
#include "toolkit/edit/editor_strings.h"
#include "toolkit/edit/reg_expr_errors.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/message_loop.h"
#include "platform/core/streams.h"
#include "platform/forms/application.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/forms.h"
#include "platform/win/input_state.h"
#include "platform/win/message_beep.h"
#include "platform/win/monitors.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

pc::TFormatSettings SlashDates() {
    pc::TFormatSettings Settings;
    Settings.DateSeparator = '/';
    return Settings;
}

class MaskEditTest : public ::testing::Test {
protected:
    MaskEditTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
        Edit = MakeEdit(10);
        Other = MakeEdit(40);
        Form->Show();
        pc::ProcessMessages();
    }
    ~MaskEditTest() override {
        pf::Application().OnException = nullptr;
        test::FreeTestForm(Owner);
    }
    TcxMaskEdit* MakeEdit(int Top) {
        auto* E = &Form->Own<TcxMaskEdit>();
        E->SetParent(Form);
        E->SetBoundsRect({10, Top, 170, Top + 21});
        E->HandleNeeded();
        return E;
    }
    void Masked(TcxEditMaskKind Kind, const std::string& Mask) {
        Edit->Properties().SetMaskKind(Kind);
        Edit->Properties().SetEditMask(Mask);
        Edit->SetFocus();
        testsupport::PumpUntilIdle();
    }
    // Typed as a user types, "\b" a Backspace.
    void Type(const std::string& Chars) {
        for (char C : Chars) {
            if (C == '\b')
                Input.TypeKey(pw::VK_BACK, QStringLiteral("\b"));
            else
                Input.TypeKey(C, QString(QChar(C)));
        }
    }

    // "12-34" typed into two pairs of digits that a forced "-" joins, then Length characters
    // selected from Start: by the program, or by the user with Shift and the arrows (Home and
    // Shift+Right for a selection from the start, Shift+Left from the end otherwise).
    void TypePairsAndSelect(int Start, int Length, bool ByKeys) {
        Masked(emkRegExprEx, "(\\d\\d)-(\\d\\d)");
        Edit->SetEditValue(pc::Variant::String(""));
        Type("1234");
        ASSERT_EQ(Edit->Text(), "12-34");
        if (!ByKeys) {
            Edit->SetSelection(Start, Length);
        } else {
            ASSERT_TRUE(Start == 0 || Start + Length == 5);
            if (Start == 0) Input.TypeKey(pw::VK_HOME);
            Input.HoldKey(pw::VK_SHIFT);
            for (int I = 0; I < Length; ++I)
                Input.TypeKey(Start == 0 ? pw::VK_RIGHT : pw::VK_LEFT);
            Input.ReleaseKey(pw::VK_SHIFT);
        }
        ASSERT_EQ(Edit->SelStart(), Start);
        ASSERT_EQ(Edit->SelLength(), Length);
    }

    // A repository item of mask properties that Edit, holding "1234", and Other, holding
    // "5678", share.
    std::unique_ptr<TcxEditRepositoryItem> ShareAMaskItem() {
        class TMaskItem : public TcxEditRepositoryItem {
        public:
            explicit TMaskItem(pc::TComponent* AOwner) : TcxEditRepositoryItem(AOwner) {
                CreateProperties();
            }

        protected:
            const TcxCustomEditPropertiesClass& GetPropertiesClass() const override {
                return TcxMaskEditProperties::ClassRef();
            }
        };
        auto Item = std::make_unique<TMaskItem>(nullptr);
        Edit->SetRepositoryItem(Item.get());
        Other->SetRepositoryItem(Item.get());
        Edit->SetEditValue(Variant::String("1234"));
        Other->SetEditValue(Variant::String("5678"));
        return Item;
    }

    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    pc::FormatSettingsOverride Pinned{SlashDates()};
    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
    TcxMaskEdit* Edit = nullptr;
    TcxMaskEdit* Other = nullptr;
    testsupport::InputDriver Input;
};

// Masked properties whose edit values cannot be compared: the change itself tells of a new value.
class TIncomparableMaskProperties : public TcxMaskEditProperties {
public:
    static const TcxCustomEditPropertiesClass& ClassRef() {
        static const TcxCustomEditPropertiesClass Class(
            "TIncomparableMaskProperties", &TcxMaskEditProperties::ClassRef(),
            pc::ConstructorOf<TIncomparableMaskProperties, toolkit::base::TcxInterfacedPersistent,
                              pc::TPersistent*>());
        return Class;
    }
    const TcxCustomEditPropertiesClass& ClassType() const override { return ClassRef(); }
    using TcxMaskEditProperties::TcxMaskEditProperties;
    bool CanCompareEditValue() const override { return false; }
    bool NoChangeOnSetEditValue() const override { return false; }
};

// A masked editor whose values cannot be compared tells of each new value once, typed or given by
// the program: by the change, not by the masked text's own synchronisation as well.
TEST_F(MaskEditTest, AMaskedValueThatCannotBeComparedIsToldOnceByTheChange) {
    const struct {
        TcxEditMaskKind Kind;
        const char* Mask;
        const char* Typed;
        const char* Given;
    } Cases[] = {{emkStandard, "00/00", "12/__", "34/56"}, {emkRegExprEx, "\\d+", "12", "3456"}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Mask);
        auto& Masked =
            Form->Own<TcxCustomMaskEdit>(false, &TIncomparableMaskProperties::ClassRef());
        Masked.SetParent(Form);
        Masked.SetBoundsRect({10, 70, 170, 91});
        Masked.Properties().SetMaskKind(C.Kind);
        Masked.Properties().SetEditMask(C.Mask);
        Masked.SetFocus();
        testsupport::PumpUntilIdle();
        int ValueChanges = 0, Changes = 0;
        Masked.Properties().OnEditValueChanged = [&](pc::TObject*) { ++ValueChanges; };
        Masked.Properties().OnChange = [&](pc::TObject*) { ++Changes; };
        Type("12");
        EXPECT_EQ(Masked.Text(), C.Typed);
        EXPECT_EQ(Changes, 2);
        EXPECT_EQ(ValueChanges, 2);
        // A text the program gives is told once as well.
        Other->SetFocus();
        testsupport::PumpUntilIdle();
        Changes = ValueChanges = 0;
        Masked.SetText(C.Given);
        EXPECT_EQ(Masked.Text(), C.Given);
        EXPECT_EQ(Changes, 1);
        EXPECT_EQ(ValueChanges, 1);
        Form->FreeComponent(Masked);
    }
}

TEST_F(MaskEditTest, StandardMaskSkipsTheSeparatorAndDeleteWithoutSelectionKeepsTheText) {
    Masked(emkStandard, "00/00");
    EXPECT_EQ(Edit->Text(), "__/__");
    Type("12");
    EXPECT_EQ(Edit->Text(), "12/__");
    EXPECT_EQ(Edit->SelStart(), 3);
    Type("34");
    EXPECT_EQ(Edit->Text(), "12/34");
    ASSERT_EQ(Edit->SelLength(), 0);
    Input.TypeKey(pw::VK_DELETE);
    EXPECT_EQ(Edit->Text(), "12/34");
    Type("\b");
    EXPECT_EQ(Edit->Text(), "12/3_");
    EXPECT_EQ(Edit->EditValue().AsString(), "12/3 ");
}

// A user selects across the separator and presses Delete: the digits go, the separator stays.
TEST_F(MaskEditTest, StandardMaskDeleteOverASelectionKeepsTheSeparator) {
    Masked(emkStandard, "00/00");
    Type("1234");
    ASSERT_EQ(Edit->Text(), "12/34");
    // From the second digit over the separator to the third: "2/3" (the block cursor already
    // covers the second digit, and each Shift+Right takes one more character).
    Input.TypeKey(pw::VK_HOME);
    Input.TypeKey(pw::VK_RIGHT);
    Input.HoldKey(pw::VK_SHIFT);
    for (int I = 0; I < 2; ++I)
        Input.TypeKey(pw::VK_RIGHT);
    Input.ReleaseKey(pw::VK_SHIFT);
    ASSERT_EQ(Edit->SelStart(), 1);
    ASSERT_EQ(Edit->SelLength(), 3);
    Input.TypeKey(pw::VK_DELETE);
    EXPECT_EQ(Edit->Text(), "1_/_4");
    EXPECT_EQ(Edit->EditValue().AsString(), "1 / 4");
}

// A program that puts the caret into a focused standard mask sees the block cursor there at
// once, as after a click: the character it stands on is selected.
TEST_F(MaskEditTest, StandardMaskMakesACaretSetByTheProgramABlockAtOnce) {
    Masked(emkStandard, "00/00");
    Type("1234");
    ASSERT_EQ(Edit->SelLength(), 0);
    Edit->SetSelStart(1);
    EXPECT_EQ(Edit->SelStart(), 1);
    EXPECT_EQ(Edit->SelLength(), 1);
    // A selection of its own is left as it is.
    Edit->SetSelection(0, 4);
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 4);
    Type("9");
    EXPECT_EQ(Edit->Text(), "9_/_4");
}

TEST_F(MaskEditTest, RegularExpressionRefusesALetterWithABeep) {
    Edit->Properties().SetBeepOnError(true);
    Masked(emkRegExpr, "\\d+");
    const int Beeps = pw::MessageBeepCount();
    Type("1a2");
    EXPECT_EQ(Edit->Text(), "12");
    EXPECT_EQ(pw::MessageBeepCount(), Beeps + 1);
    Type("\b");
    EXPECT_EQ(Edit->Text(), "1");
    EXPECT_EQ(Edit->EditValue().AsString(), "1");
}

TEST_F(MaskEditTest, ExtendedModeTypesTheForcedSeparatorAndBackspaceStepsOverIt) {
    Masked(emkRegExprEx, "(\\d\\d)-(\\d\\d)");
    Type("12");
    EXPECT_EQ(Edit->Text(), "12-");
    Type("\b");
    EXPECT_EQ(Edit->Text(), "1");
    Type("234");
    EXPECT_EQ(Edit->Text(), "12-34");
}

TEST_F(MaskEditTest, TheEmptyValueOfAForcedPrefixIsThePrefix) {
    Masked(emkRegExprEx, "'ID'\\d+");
    EXPECT_EQ(Edit->Properties().EmptyString(), "ID");
    EXPECT_EQ(Edit->Text(), "ID");
    Type("7");
    EXPECT_EQ(Edit->Text(), "ID7");
}

TEST_F(MaskEditTest, TheSetterRefusesAnInvalidMaskAndKeepsTheOldOne) {
    Edit->Properties().SetMaskKind(emkRegExpr);
    Edit->Properties().SetEditMask("\\d+");
    EXPECT_THROW(Edit->Properties().SetEditMask("(\\d"), EcxRegExprError);
    EXPECT_EQ(Edit->Properties().EditMask(), "\\d+");
}

TEST_F(MaskEditTest, AnInvalidValueOnExitGivesTheMaskMessage) {
    Masked(emkStandard, "00/00");
    Type("1234");
    EXPECT_TRUE(Edit->ValidateEdit(true));
    Type("\b");
    try {
        Edit->ValidateEdit(true);
        ADD_FAILURE() << "validated " << Edit->Text();
    } catch (const EcxEditValidationError& E) {
        EXPECT_EQ(std::string(E.what()), "The edit value is invalid");
    }
}

TEST_F(MaskEditTest, LeavingWithTabValidatesOnceAndShowsTheUnfocusedText) {
    struct Case {
        const char* Mask;
        const char* Unfocused;
    } Cases[] = {{"00/00", "12/34"}, {"00/00;0", "1234"}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Mask);
        Other->SetFocus();
        testsupport::PumpUntilIdle();
        Edit->SetEditValue(Variant::Null());
        Masked(emkStandard, C.Mask);
        int Validations = 0, Exits = 0;
        Edit->Properties().OnValidate = [&](pc::TObject*, Variant&, std::string&, bool&) {
            ++Validations;
        };
        Edit->OnExit = [&](pc::TObject*) { ++Exits; };
        Type("1234");
        EXPECT_EQ(Edit->Text(), "12/34");
        Input.TypeKey(pw::VK_TAB, "\t");
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Other->IsContainerFocused());
        EXPECT_EQ(Validations, 1);
        EXPECT_EQ(Exits, 1);
        EXPECT_EQ(Edit->Text(), C.Unfocused);
        Edit->Properties().OnValidate = nullptr;
        Edit->OnExit = nullptr;
    }
}

// The editor base's failure handling: the editor takes the focus back, selects its text and
// reports the mask's message once; it is not left, so OnExit does not fire.
TEST_F(MaskEditTest, LeavingWithAnIncompleteValueReportsItAndKeepsTheFocus) {
    Masked(emkStandard, "00/00");
    Type("12");
    std::vector<std::string> Reported;
    test::CollectReportedErrors(Reported);
    int Exits = 0, Enters = 0;
    Edit->OnExit = [&](pc::TObject*) { ++Exits; };
    Edit->OnEnter = [&](pc::TObject*) { ++Enters; };
    Input.TypeKey(pw::VK_TAB, "\t");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Reported, std::vector<std::string>{"The edit value is invalid"});
    EXPECT_TRUE(Edit->IsContainerFocused());
    EXPECT_FALSE(Other->IsContainerFocused());
    EXPECT_EQ(Exits, 0);
    EXPECT_EQ(Enters, 0) << "taking the focus back is no new entering";
    EXPECT_EQ(Edit->Text(), "12/__");
    EXPECT_EQ(Edit->SelLength(), 5);
    // Escape gives the value of entering back, and the editor may be left.
    Input.TypeKey(pw::VK_ESCAPE, QString(QChar(27)));
    Input.TypeKey(pw::VK_TAB, "\t");
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Other->IsContainerFocused());
    EXPECT_EQ(Exits, 1);
    EXPECT_EQ(Reported.size(), 1u);
    Edit->OnExit = nullptr;
    Edit->OnEnter = nullptr;
}

TEST_F(MaskEditTest, UnfocusedStandardMaskShowsTheValueWithoutBlanks) {
    Other->SetFocus();
    testsupport::PumpUntilIdle();
    Edit->Properties().SetEditMask("00-00;0");
    Edit->SetEditValue(Variant::String("12"));
    EXPECT_EQ(Edit->Text(), "12");
    Edit->Properties().SetAlwaysShowBlanksAndLiterals(true);
    Edit->SetEditValue(Variant::String("12"));
    EXPECT_EQ(Edit->Text(), "12-__");
}

// A mask that does not save its literals reads an edit value as one without them: a literal
// character in the value is no more placed on the literal than it would be typed there, so the
// digits keep their places.
TEST_F(MaskEditTest, UnfocusedStandardMaskReadsTheValueWithoutLiterals) {
    Other->SetFocus();
    testsupport::PumpUntilIdle();
    Edit->Properties().SetEditMask("00-00;0");
    Edit->SetEditValue(Variant::String("-1234"));
    EXPECT_EQ(Edit->Text(), "1234");
}

// Unfocused and showing blanks and literals, a standard mask that saves its literals keeps the
// text shown as its edit value; one that does not keeps the digits, a space for each blank.
TEST_F(MaskEditTest, UnfocusedStandardMaskEditValueOfASetText) {
    Other->SetFocus();
    testsupport::PumpUntilIdle();
    Edit->Properties().SetAlwaysShowBlanksAndLiterals(true);
    struct Case {
        const char* Mask;
        const char* EditValue;
    } Cases[] = {{"00-00", "12-__"}, {"00-00;1", "12-__"}, {"00-00;0", "12  "}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Mask);
        Edit->Properties().SetEditMask(C.Mask);
        Edit->SetText("12");
        EXPECT_EQ(Edit->Text(), "12-__");
        EXPECT_EQ(Edit->EditValue().AsString(), C.EditValue);
    }
}

TEST_F(MaskEditTest, ABlankMaskIsATextEditAndUpperCaseForcesCaseInsensitivity) {
    Masked(emkStandard, "   ");
    EXPECT_FALSE(Edit->IsMaskInForce());
    Type("ab");
    EXPECT_EQ(Edit->Text(), "ab");
    Edit->Properties().SetCharCase(pf::ecUpperCase);
    Edit->Properties().SetCaseInsensitive(false);
    EXPECT_TRUE(Edit->Properties().CaseInsensitive());
}

// Typed letters follow CharCase by the locale's rules, accented ones too, as the text edit's do.
TEST_F(MaskEditTest, CharCaseTurnsAccentedLettersTyped) {
    struct Case {
        pf::TEditCharCase CharCase;
        char16_t Typed;
        const char* Expected;
    };
    for (const Case& C :
         {Case{pf::ecUpperCase, u'\u00e9', "\xC9"}, Case{pf::ecLowerCase, u'\u00d6', "\xF6"},
          Case{pf::ecUpperCase, u'\u0153', "\x8C"}}) {
        SCOPED_TRACE(C.Expected);
        Edit->Properties().SetCharCase(C.CharCase);
        Masked(emkStandard, "cc;0");
        Edit->SetEditValue(Variant::String(""));
        Edit->SetSelStart(0);
        Input.TypeKey(0, QString(QChar(C.Typed)));
        Input.TypeKey('a', QStringLiteral("a"));
        EXPECT_EQ(Edit->Text(),
                  std::string(C.Expected) + (C.CharCase == pf::ecUpperCase ? "A" : "a"));
    }
}

// The mask decides the length: setting one lifts a maximum length set before, so that it does
// not come back to cut the text when the mask is taken away again.
// While a mask is in force it decides the length: a maximum length given then stays 0.
TEST_F(MaskEditTest, AMaximumLengthGivenUnderAMaskStaysZero) {
    Masked(emkRegExpr, "\\d+");
    Edit->Properties().SetMaxLength(3);
    EXPECT_EQ(Edit->Properties().MaxLength(), 0);
    Type("12345");
    EXPECT_EQ(Edit->Text(), "12345");
}

TEST_F(MaskEditTest, SettingAMaskLiftsTheMaximumLength) {
    const std::pair<TcxEditMaskKind, const char*> Masks[] = {{emkStandard, "cccccc"},
                                                             {emkRegExpr, "\\d+"}};
    for (const auto& [Kind, Mask] : Masks) {
        SCOPED_TRACE(Mask);
        Edit->Properties().SetEditMask("");
        Edit->Properties().SetMaxLength(3);
        Masked(Kind, Mask);
        EXPECT_EQ(Edit->Properties().MaxLength(), 0);
        Edit->Properties().SetEditMask("");
        Edit->SetEditValue(Variant::String(""));
        Edit->SetFocus();
        Type("12345");
        EXPECT_EQ(Edit->Text(), "12345");
    }
}

TEST_F(MaskEditTest, PasteGoesThroughTheMode) {
    Masked(emkStandard, "00/00");
    pf::Clipboard().SetAsText("1234");
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey('V', QString(QChar(0x16)));
    Input.ReleaseKey(pw::VK_CONTROL);
    EXPECT_EQ(Edit->Text(), "12/34");
}

TEST_F(MaskEditTest, ACutOfNothingLeavesTheText) {
    Masked(emkRegExpr, "\\d+");
    Type("12");
    ASSERT_EQ(Edit->SelLength(), 0);
    pf::Clipboard().SetAsText("x");
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey('X', QString(QChar(0x18)));
    Input.ReleaseKey(pw::VK_CONTROL);
    EXPECT_EQ(Edit->Text(), "12");
    EXPECT_EQ(pf::Clipboard().AsText(), "x");
    EXPECT_EQ(static_cast<TcxMaskEditRegExprMode*>(Edit->Mode())->Head(), "12");
}

// A masked text hidden as a password is no more cut than copied: it stays, and the clipboard
// keeps what it held.
TEST_F(MaskEditTest, ACutOfAPasswordLeavesTheTextAndTheClipboard) {
    Masked(emkRegExpr, "\\d+");
    Edit->Properties().SetEchoMode(eemPassword);
    Type("1234");
    Edit->SetSelection(0, 4);
    pf::Clipboard().SetAsText("x");
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey('X', QString(QChar(0x18)));
    Input.ReleaseKey(pw::VK_CONTROL);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "1234");
    EXPECT_EQ(pf::Clipboard().AsText(), "x");
}

TEST_F(MaskEditTest, CtrlLeftAndRightGoToTheEnds) {
    Masked(emkRegExprEx, "\\d+");
    Type("123");
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey(pw::VK_LEFT);
    Input.ReleaseKey(pw::VK_CONTROL);
    EXPECT_EQ(Edit->SelStart(), 0);
    Type("9");
    EXPECT_EQ(Edit->Text(), "9123");
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey(pw::VK_RIGHT);
    Input.ReleaseKey(pw::VK_CONTROL);
    EXPECT_EQ(Edit->SelStart(), 4);
}

TEST_F(MaskEditTest, WindowTextIsTheMaskedText) {
    Masked(emkStandard, "00/00");
    Type("12");
    ASSERT_EQ(Edit->Text(), "12/__");
    char Buffer[16] = {};
    pc::SendMessage(Edit->Handle(), pw::WM_GETTEXT, sizeof Buffer,
                    reinterpret_cast<pc::LPARAM>(Buffer));
    EXPECT_EQ(std::string(Buffer), Edit->MaskedText());
    EXPECT_EQ(pc::SendMessage(Edit->Handle(), pw::WM_GETTEXTLENGTH, 0, 0),
              static_cast<pc::LRESULT>(Edit->MaskedText().size()));
    EXPECT_EQ(
        pc::SendMessage(Edit->Handle(), pw::WM_SETTEXT, 0, reinterpret_cast<pc::LPARAM>("34/56")),
        1);
    EXPECT_EQ(Edit->EditValue().AsString(), Edit->MaskedText());
    EXPECT_EQ(Edit->Text(), "34/56");
}

TEST_F(MaskEditTest, WindowTextWithoutLiteralsIsLaidIntoTheMask) {
    // The value of a mask that does not save its literals comes without them; the focused edit
    // shows it in the template, the unfocused one shows the value as it is.
    Edit->Properties().SetEditMask("00/00;0");
    ASSERT_TRUE(Edit->IsContainerFocused());
    struct Case {
        const char* Given;
        const char* Focused;
        const char* Value;
    } Cases[] = {{"3456", "34/56", "3456"}, {"34/56", "34/56", "3456"}, {"12", "12/__", "12  "}};
    for (const Case& C : Cases) {
        pc::SendMessage(Edit->Handle(), pw::WM_SETTEXT, 0, reinterpret_cast<pc::LPARAM>(C.Given));
        EXPECT_EQ(Edit->Text(), C.Focused) << C.Given;
        EXPECT_EQ(Edit->EditValue().AsString(), C.Value) << C.Given;
        EXPECT_EQ(Edit->MaskedText(), C.Value) << C.Given;
    }
    Type("7");
    EXPECT_EQ(Edit->Text(), "72/__");
    // Complete, so that the focus may leave.
    Type("234");
    EXPECT_EQ(Edit->Text(), "72/34");
    Other->SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Other->IsContainerFocused());
    pc::SendMessage(Edit->Handle(), pw::WM_SETTEXT, 0, reinterpret_cast<pc::LPARAM>("3456"));
    EXPECT_EQ(Edit->Text(), "3456");
    EXPECT_EQ(Edit->EditValue().AsString(), "3456");
}

TEST_F(MaskEditTest, ExtendedModeTypesOverASelectionThatTookTheForcedPrefix) {
    Masked(emkRegExprEx, "'ID'\\d+");
    Type("42");
    ASSERT_EQ(Edit->Text(), "ID42");
    Edit->SelectAll();
    Type("7");
    EXPECT_EQ(Edit->Text(), "ID7");
    EXPECT_EQ(Edit->SelStart(), 3);
}

// Deleting a selection that took the forced prefix leaves the prefix, as typing over it does, so
// that the next digit is taken.
TEST_F(MaskEditTest, ExtendedModeDeletesASelectionThatTookTheForcedPrefixUpToThePrefix) {
    for (const std::uint16_t Key : {pw::VK_DELETE, pw::VK_BACK}) {
        SCOPED_TRACE(Key == pw::VK_BACK ? "Backspace" : "Delete");
        Masked(emkRegExprEx, "'ID'\\d+");
        Edit->SetEditValue(pc::Variant::String(""));
        Type("42");
        ASSERT_EQ(Edit->Text(), "ID42");
        Edit->SelectAll();
        if (Key == pw::VK_BACK)
            Type("\b");
        else
            Input.TypeKey(Key);
        EXPECT_EQ(Edit->Text(), "ID");
        EXPECT_EQ(Edit->SelStart(), 2);
        Type("7");
        EXPECT_EQ(Edit->Text(), "ID7");
    }
}

// A paste that ends where the expression forces characters leaves the caret after them, as
// typing the same characters does, so that the next key goes on from there.
TEST_F(MaskEditTest, ExtendedModePasteLeavesTheCaretAfterTheForcedCharacters) {
    Masked(emkRegExprEx, "(\\d\\d)-(\\d\\d)");
    pf::Clipboard().SetAsText("12");
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey('V', QString(QChar(0x16)));
    Input.ReleaseKey(pw::VK_CONTROL);
    ASSERT_EQ(Edit->Text(), "12-");
    EXPECT_EQ(Edit->SelStart(), 3);
    Type("34");
    EXPECT_EQ(Edit->Text(), "12-34");
}

// The same inside the text: a paste after the first group, or over it, leaves the caret after the
// separator that follows what was pasted.
TEST_F(MaskEditTest, ExtendedModePasteInsideTheTextLeavesTheCaretAfterTheForcedCharacters) {
    struct Case {
        const char* Typed;
        int SelStart, SelLength;
        const char* Pasted;
        const char* Text;
        int Caret;
    };
    for (const Case& C :
         {Case{"12", 3, 0, "34", "12-34-", 6}, Case{"123456", 0, 2, "98", "98-34-56", 3}}) {
        SCOPED_TRACE(C.Pasted);
        Masked(emkRegExprEx, "(\\d\\d)-(\\d\\d)-(\\d\\d)");
        Edit->SetEditValue(pc::Variant::String(""));
        Type(C.Typed);
        Edit->SetSelection(C.SelStart, C.SelLength);
        pf::Clipboard().SetAsText(C.Pasted);
        Input.HoldKey(pw::VK_CONTROL);
        Input.TypeKey('V', QString(QChar(0x16)));
        Input.ReleaseKey(pw::VK_CONTROL);
        EXPECT_EQ(Edit->Text(), C.Text);
        EXPECT_EQ(Edit->SelStart(), C.Caret);
        EXPECT_EQ(Edit->SelLength(), 0);
    }
}

// A selection up to the middle of a forced run takes the run, whether a program or the user's
// Shift+Right made it: Delete or Backspace leaves the characters after it, moved up into the
// first group.
TEST_F(MaskEditTest, ExtendedModeDeletesASelectionUpToAForcedRunWithTheRun) {
    struct Case {
        const char* Name;
        bool ByKeys;
        std::uint16_t Key;
    };
    for (const Case& C : {Case{"program, Delete", false, pw::VK_DELETE},
                          Case{"program, Backspace", false, pw::VK_BACK},
                          Case{"Shift+Right, Delete", true, pw::VK_DELETE},
                          Case{"Shift+Right, Backspace", true, pw::VK_BACK}}) {
        SCOPED_TRACE(C.Name);
        TypePairsAndSelect(0, 2, C.ByKeys);
        if (HasFatalFailure()) return;
        if (C.Key == pw::VK_BACK)
            Type("\b");
        else
            Input.TypeKey(C.Key);
        EXPECT_EQ(Edit->Text(), "34-");
        EXPECT_EQ(Edit->SelStart(), 0);
    }
}

// A selection from inside a forced run to the end starts before the character that forced the
// run, whether a program or the user's Shift+Left made it: Delete leaves what comes before that
// character, and the next digit goes on from there.
TEST_F(MaskEditTest, ExtendedModeDeletesASelectionFromInsideAForcedRunWithItsCharacter) {
    for (const bool ByKeys : {false, true}) {
        SCOPED_TRACE(ByKeys ? "Shift+Left" : "program");
        TypePairsAndSelect(2, 3, ByKeys);
        if (HasFatalFailure()) return;
        Input.TypeKey(pw::VK_DELETE);
        EXPECT_EQ(Edit->Text(), "1");
        EXPECT_EQ(Edit->SelStart(), 1);
        Type("25");
        EXPECT_EQ(Edit->Text(), "12-5");
    }
}

// A digit typed over such a selection takes the place of the character that forced the run.
TEST_F(MaskEditTest, ExtendedModeTypesOverASelectionFromInsideAForcedRun) {
    for (const bool ByKeys : {false, true}) {
        SCOPED_TRACE(ByKeys ? "Shift+Left" : "program");
        TypePairsAndSelect(2, 3, ByKeys);
        if (HasFatalFailure()) return;
        Type("5");
        EXPECT_EQ(Edit->Text(), "15-");
        EXPECT_EQ(Edit->SelStart(), 3);
    }
}

// Selections the keys make over forced runs: from Shift+Home or Shift+End, over two runs, inside
// one run, or taking the forced prefix. Delete, Backspace or a digit takes the runs the
// selection starts or ends inside; a letter the expression refuses leaves the text with a beep.
// Either way the mode's Head and Tail stay the text, and the next key goes on from there.
TEST_F(MaskEditTest, ExtendedModeKeySelectionsOverForcedRuns) {
    struct Step {
        int Key;
        bool Shift;
    };
    struct Case {
        const char* Name;
        const char* Mask;
        const char* Typed;
        std::vector<Step> Keys;
        int SelStart, SelLength;
        int PressKey; // 0: Pressed is typed
        const char* Pressed;
        const char* Text;
        int Caret; // -1: not checked
        const char* Then;
        const char* ThenText;
    };
    const int Left = pw::VK_LEFT, Right = pw::VK_RIGHT, Home = pw::VK_HOME, End = pw::VK_END;
    const int Del = pw::VK_DELETE;
    const char* Three = "(\\d\\d)-(\\d\\d)-(\\d\\d)";
    const std::vector<Case> Cases = {
        {"Shift+Home from the end, Delete",
         Three,
         "123456",
         {{Home, true}},
         0,
         8,
         Del,
         "",
         "",
         0,
         "12",
         "12-"},
        {"Shift+Home, then Shift+Right into the run, Delete",
         "(\\d\\d)-(\\d\\d)",
         "1234",
         {{Home, true}, {Right, true}, {Right, true}},
         2,
         3,
         Del,
         "",
         "1",
         1,
         "2",
         "12-"},
        {"Shift+End from inside the first group, a digit",
         Three,
         "123456",
         {{Home, false}, {Right, false}, {End, true}},
         1,
         7,
         0,
         "9",
         "19-",
         3,
         "8",
         "19-8"},
        {"Shift+Left over two runs, Delete",
         Three,
         "123456",
         {{Left, true}, {Left, true}, {Left, true}, {Left, true}, {Left, true}, {Left, true}},
         2,
         6,
         Del,
         "",
         "1",
         1,
         "2",
         "12-"},
        {"Shift+Right into a second run, a digit",
         Three,
         "123456",
         {{Home, false},
          {Right, false},
          {Right, true},
          {Right, true},
          {Right, true},
          {Right, true}},
         1,
         4,
         0,
         "9",
         "19-56-",
         3,
         "",
         "19-56-"},
        {"one character inside a run, Backspace",
         "\\d\\d'--'\\d\\d",
         "1234",
         {{End, false}, {Left, false}, {Left, false}, {Left, true}},
         3,
         1,
         0,
         "\b",
         "1",
         1,
         "2",
         "12--"},
        {"one character at a run's end, Delete",
         Three,
         "1234",
         {{Left, true}},
         5,
         1,
         Del,
         "",
         "12-3",
         4,
         "5",
         "12-35-"},
        {"a refused letter over a selection from inside a run",
         "(\\d\\d)-(\\d\\d)",
         "1234",
         {{Left, true}, {Left, true}, {Left, true}},
         2,
         3,
         0,
         "a",
         "12-34",
         -1,
         "5",
         "15-"},
        {"a refused letter over a selection with the forced prefix",
         "'ID'\\d+",
         "42",
         {{Home, true}},
         0,
         4,
         0,
         "a",
         "ID42",
         -1,
         "7",
         "ID7"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Masked(emkRegExprEx, C.Mask);
        Edit->Properties().SetBeepOnError(true);
        Edit->SetEditValue(pc::Variant::String(""));
        Type(C.Typed);
        for (const Step& K : C.Keys) {
            if (K.Shift) Input.HoldKey(pw::VK_SHIFT);
            Input.TypeKey(K.Key);
            if (K.Shift) Input.ReleaseKey(pw::VK_SHIFT);
        }
        ASSERT_EQ(Edit->SelStart(), C.SelStart);
        ASSERT_EQ(Edit->SelLength(), C.SelLength);
        const int Beeps = pw::MessageBeepCount();
        if (C.PressKey != 0)
            Input.TypeKey(C.PressKey);
        else
            Type(C.Pressed);
        EXPECT_EQ(Edit->Text(), C.Text);
        if (C.Caret >= 0) {
            EXPECT_EQ(Edit->SelStart(), C.Caret);
        } else {
            EXPECT_EQ(pw::MessageBeepCount(), Beeps + 1);
        }
        auto* Mode = static_cast<TcxMaskEditRegExprMode*>(Edit->Mode());
        EXPECT_EQ(Mode->Head() + Mode->Tail(), Edit->Text());
        Type(C.Then);
        EXPECT_EQ(Edit->Text(), C.ThenText);
    }
}

// A selection that Left or Right collapses into a forced run leaves the caret there as a click
// would: at the next key it stands before the character that forced the run, and a digit typed
// goes on from there as it does at a caret a program or a click put inside the run.
TEST_F(MaskEditTest, ExtendedModeTypesAtACaretThatACollapsedSelectionLeftInsideAForcedRun) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int, bool>> Keys; // key, Shift held
    };
    for (const Case& C : {Case{"Shift+Left from the end, then Left",
                               {{pw::VK_LEFT, true},
                                {pw::VK_LEFT, true},
                                {pw::VK_LEFT, true},
                                {pw::VK_LEFT, false}}},
                          Case{"Shift+Right from the start, then Right",
                               {{pw::VK_HOME, false},
                                {pw::VK_RIGHT, true},
                                {pw::VK_RIGHT, true},
                                {pw::VK_RIGHT, false}}}}) {
        SCOPED_TRACE(C.Name);
        Masked(emkRegExprEx, "(\\d\\d)-(\\d\\d)");
        Edit->SetEditValue(pc::Variant::String(""));
        Type("1234");
        ASSERT_EQ(Edit->Text(), "12-34");
        for (const auto& [Key, Shift] : C.Keys) {
            if (Shift) Input.HoldKey(pw::VK_SHIFT);
            Input.TypeKey(Key);
            if (Shift) Input.ReleaseKey(pw::VK_SHIFT);
        }
        ASSERT_EQ(Edit->SelStart(), 2);
        ASSERT_EQ(Edit->SelLength(), 0);
        Type("5");
        EXPECT_EQ(Edit->Text(), "15-");
        EXPECT_EQ(Edit->SelStart(), 3);
    }
}

// The caret of an edit without the focus is the program's: a new value does not move it out
// of a forced run, since no key comes that would have to go on from there.
TEST_F(MaskEditTest, ExtendedModeLeavesTheCaretOfAnUnfocusedEditWhereTheProgramPutIt) {
    Masked(emkRegExprEx, "(\\d\\d)-(\\d\\d)");
    Type("1234");
    Other->SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_FALSE(Edit->Focused());
    Edit->SetSelStart(2);
    Edit->SetEditValue(pc::Variant::String("56-78"));
    ASSERT_EQ(Edit->Text(), "56-78");
    EXPECT_EQ(Edit->SelStart(), 2);
}

// A caret a program put inside a forced run while the edit had not the focus stands before the
// character that forced the run at the first key once the focus is back, whether the user
// enters the edit or comes back to its window, which enters nothing anew; the digit typed there
// then goes on as in a focused edit.
TEST_F(MaskEditTest, ExtendedModeMovesAProgramsCaretOutOfAForcedRunAtTheFirstKeyWithTheFocus) {
    for (const bool BackToTheWindow : {false, true}) {
        SCOPED_TRACE(BackToTheWindow ? "back to the window" : "entering the edit");
        Masked(emkRegExprEx, "(\\d\\d)-(\\d\\d)");
        Edit->Properties().SetAutoSelect(false);
        Edit->SetEditValue(pc::Variant::String(""));
        Type("1234");
        auto Away = std::make_unique<pc::TComponent>(nullptr);
        pf::TForm& Elsewhere = Away->Own<pf::TForm>();
        if (BackToTheWindow) {
            Elsewhere.SetBounds(600, 100, 200, 200);
            Elsewhere.Show();
            Input.ActivateWindow(Elsewhere.Handle());
        } else {
            Other->SetFocus();
        }
        testsupport::PumpUntilIdle();
        ASSERT_FALSE(Edit->Focused());
        Edit->SetSelStart(2);
        Edit->SetEditValue(pc::Variant::String("56-78"));
        ASSERT_EQ(Edit->SelStart(), 2);
        if (BackToTheWindow)
            Input.ActivateWindow(Form->Handle());
        else
            Edit->SetFocus();
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Edit->Focused());
        Type("9");
        EXPECT_EQ(Edit->Text(), "59-");
        EXPECT_EQ(Edit->SelStart(), 3);
        Away.reset();
        testsupport::PumpUntilIdle();
    }
}

// Entered by Tab, an edit with AutoSelect has its whole text selected, and a digit typed takes
// the place of all of it; without AutoSelect the program's caret inside a forced run stands
// before the character that forced the run at the first key, as when the program focuses it.
TEST_F(MaskEditTest, ExtendedModeEnteredByTabTypesOverTheWholeTextOrBeforeAForcedRun) {
    struct Case {
        bool AutoSelect;
        const char* Text;
        int Caret;
    };
    for (const Case& C : {Case{true, "9", 1}, Case{false, "59-", 3}}) {
        SCOPED_TRACE(C.AutoSelect ? "AutoSelect" : "no AutoSelect");
        Masked(emkRegExprEx, "(\\d\\d)-(\\d\\d)");
        Edit->Properties().SetAutoSelect(C.AutoSelect);
        Edit->SetEditValue(pc::Variant::String(""));
        Type("1234");
        Other->SetFocus();
        testsupport::PumpUntilIdle();
        Edit->SetSelStart(2);
        Edit->SetEditValue(pc::Variant::String("56-78"));
        Input.TypeKey(pw::VK_TAB, "\t");
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Edit->Focused());
        Type("9");
        EXPECT_EQ(Edit->Text(), C.Text);
        EXPECT_EQ(Edit->SelStart(), C.Caret);
    }
}

// Whether Text is what the mask lets the edit hold while it is being typed: the template with
// each variable position blank or filled with what the position takes, or a text every
// character of which the expression accepts in turn.
::testing::AssertionResult IsPartialForm(TcxMaskEditCustomMode& Mode, const std::string& Text) {
    if (auto* Standard = dynamic_cast<TcxMaskEditStandardMode*>(&Mode)) {
        const TcxStandardMask& Mask = Standard->StandardMask;
        if (static_cast<int>(Text.size()) != Mask.Count())
            return ::testing::AssertionFailure() << "not the template's length";
        for (int I = 0; I < Mask.Count(); ++I) {
            const auto& Item = Mask.Items(I);
            char Ch = Text[static_cast<std::size_t>(I)];
            const bool Literal = dynamic_cast<const TcxStandardMaskLiteralItem*>(&Item) != nullptr;
            if (!Literal && Ch == Mask.BlankChar) continue;
            if (!Item.Check(Ch) || Ch != Text[static_cast<std::size_t>(I)])
                return ::testing::AssertionFailure() << "position " << I << " does not fit";
        }
        return ::testing::AssertionSuccess();
    }
    TcxRegExpr Fresh;
    Fresh.CaseInsensitive = true;
    std::istringstream Stream(Mode.Mask());
    Fresh.Compile(&Stream);
    for (std::size_t I = 0; I < Text.size(); ++I) {
        char Ch = Text[I];
        if (!Fresh.Next(Ch))
            return ::testing::AssertionFailure() << "the expression refuses position " << I;
    }
    return ::testing::AssertionSuccess();
}

// Seeded random keys as a user gives them, through the edit's own key handling: whatever they
// do, the text stays a partial form of the mask, the selection within the text, the edit value
// the masked text, a regular-expression mode's Head and Tail in step with the text, and Escape
// brings back the value the edit had on entering.
TEST_F(MaskEditTest, RandomKeysKeepTheTextAPartialFormOfTheMask) {
    struct Case {
        TcxEditMaskKind Kind;
        const char* Mask;
        const char* OnEnter;
    } Cases[] = {
        {emkStandard, "00/00", "12/34"},      {emkStandard, "(999)aaa-LL;0", "12 ab9CD"},
        {emkStandard, "!99:99;1;*", "1:2"},   {emkRegExpr, "\\d+", "42"},
        {emkRegExpr, "[a-c]+x?\\d*", "abx1"}, {emkRegExprEx, "(\\d\\d)-(\\d\\d)", "12-34"},
        {emkRegExprEx, "'ID'\\d+", "ID7"},    {emkRegExprEx, "\\d(-\\d)*x?", "1-2"},
    };
    const std::string Chars = "0123abcdx-ID :";
    const std::string Clips[] = {"12", "a-b", "ID9", "3:4x"};
    std::mt19937 Random(3614);
    for (const Case& C : Cases) {
        // A mask changed under the user's hands counts as their change, and an incomplete one
        // would keep the focus when it leaves.
        Other->SetFocus();
        testsupport::PumpUntilIdle();
        Edit->Properties().SetMaskKind(C.Kind);
        Edit->Properties().SetEditMask(C.Mask);
        for (int Run = 0; Run < 4; ++Run) {
            Other->SetFocus();
            testsupport::PumpUntilIdle();
            ASSERT_TRUE(Other->IsContainerFocused()) << C.Mask << " kept the focus";
            Edit->SetEditValue(Variant::String(C.OnEnter));
            const std::string ValueOnEnter = Edit->EditValue().AsString();
            Edit->SetFocus();
            testsupport::PumpUntilIdle();
            const std::string TextOnEnter = Edit->Text();
            std::string Log = std::string(C.Mask) + ": ";
            bool Typed = false;
            for (int Step = 0; Step < 20; ++Step) {
                const bool Shift = Random() % 3 == 0;
                auto Keyed = [&](int Vk, const char* Name) {
                    if (Shift) Input.HoldKey(pw::VK_SHIFT);
                    Input.TypeKey(Vk);
                    if (Shift) Input.ReleaseKey(pw::VK_SHIFT);
                    Log += Shift ? std::string("<S-") + Name + ">" : std::string("<") + Name + ">";
                };
                switch (Random() % 11) {
                case 0:
                case 1:
                case 2: {
                    const char Ch = Chars[Random() % Chars.size()];
                    Type(std::string(1, Ch));
                    Log += Ch;
                    break;
                }
                case 3:
                    Type("\b");
                    Log += "<BS>";
                    break;
                case 4:
                    Keyed(pw::VK_DELETE, "Del");
                    break;
                case 5:
                    Keyed(pw::VK_LEFT, "L");
                    break;
                case 6:
                    Keyed(pw::VK_RIGHT, "R");
                    break;
                case 7:
                    Keyed(pw::VK_HOME, "Home");
                    break;
                case 8:
                    Keyed(pw::VK_END, "End");
                    break;
                case 9: {
                    const std::string& Clip = Clips[Random() % 4];
                    pf::Clipboard().SetAsText(Clip);
                    Input.HoldKey(pw::VK_CONTROL);
                    Input.TypeKey('V', QString(QChar(0x16)));
                    Input.ReleaseKey(pw::VK_CONTROL);
                    Log += "<Paste " + Clip + ">";
                    break;
                }
                default:
                    Input.HoldKey(pw::VK_CONTROL);
                    Input.TypeKey('X', QString(QChar(0x18)));
                    Input.ReleaseKey(pw::VK_CONTROL);
                    Log += "<Cut>";
                }
                const std::string Text = Edit->Text();
                ASSERT_TRUE(IsPartialForm(*Edit->Mode(), Text)) << Log << " gave " << Text;
                ASSERT_GE(Edit->SelStart(), 0) << Log;
                ASSERT_LE(Edit->SelStart() + Edit->SelLength(), static_cast<int>(Text.size()))
                    << Log;
                // Until the user changes the text the value is the one the program gave.
                Typed = Typed || Text != TextOnEnter;
                if (Typed) {
                    ASSERT_EQ(Edit->EditValue().AsString(), Edit->MaskedText()) << Log;
                }
                if (auto* Mode = dynamic_cast<TcxMaskEditRegExprMode*>(Edit->Mode())) {
                    ASSERT_EQ(Mode->Head() + Mode->Tail(), Text) << Log;
                    ASSERT_EQ(static_cast<int>(Mode->Head().size()), Edit->SelStart()) << Log;
                }
            }
            Input.TypeKey(pw::VK_ESCAPE, QString(QChar(27)));
            EXPECT_EQ(Edit->Text(), TextOnEnter) << Log << "<Esc>";
            EXPECT_EQ(Edit->EditValue().AsString(), ValueOnEnter) << Log << "<Esc>";
            if (HasFailure()) return;
        }
    }
}

TEST_F(MaskEditTest, AMaskedEditInEachModeAsAPicture) {
    Masked(emkStandard, "00/00");
    Type("12");
    Other->Properties().SetMaskKind(emkRegExprEx);
    Other->Properties().SetEditMask("'ID'\\d+");
    Other->SetEditValue(Variant::String("ID42"));
    testsupport::PumpUntilIdle();
    testsupport::TempFolder Folder("quintaron-mask-edit-");
    const std::string Png = Folder.PathOf("mask-edits.png");
    ASSERT_TRUE(testsupport::SaveWindowPng(Form->Handle(), Png));
    EXPECT_FALSE(QImage(QString::fromStdString(Png)).isNull());
}

// Each typed character or paste is one change: the edit value that follows the text tells no
// change of its own.
TEST_F(MaskEditTest, OnChangeFiresOncePerUserChange) {
    struct Case {
        TcxEditMaskKind Kind;
        const char* Mask;
        bool Paste;
    };
    const Case Cases[] = {
        {emkStandard, "000", false},   {emkStandard, "000", true},   {emkRegExpr, "\\d+", false},
        {emkRegExprEx, "\\d+", false}, {emkRegExprEx, "\\d+", true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Mask) + (C.Paste ? " paste" : " type"));
        Edit->Properties().SetEditMask("");
        Masked(C.Kind, C.Mask);
        int Changes = 0;
        Edit->Properties().OnChange = [&](pc::TObject*) { ++Changes; };
        if (C.Paste) {
            pf::Clipboard().SetAsText("12");
            Input.HoldKey(pw::VK_CONTROL);
            Input.TypeKey('V', QString(QChar(0x16)));
            Input.ReleaseKey(pw::VK_CONTROL);
        } else {
            Type("1");
        }
        EXPECT_EQ(Changes, 1);
        Edit->Properties().OnChange = nullptr;
    }
}

// A masked edit with a text to edit lets Up and Down through to its window, as a text edit
// does; the single-line window moves nothing, so each key is heard once as an after-key-down
// and the text stays.
TEST_F(MaskEditTest, UpAndDownAreHeardOnceAndChangeNothing) {
    Masked(emkStandard, "000");
    Type("12");
    int AfterKeyDowns = 0;
    Edit->OnAfterKeyDown = [&](pc::TObject*, pf::WORD&, pf::TShiftState) { ++AfterKeyDowns; };
    Input.TypeKey(pw::VK_UP);
    Input.TypeKey(pw::VK_DOWN);
    EXPECT_EQ(AfterKeyDowns, 2);
    EXPECT_EQ(Edit->Text(), "12_");
    EXPECT_EQ(Edit->SelStart(), 2);
}

// A cut copies what is selected and lets the mode delete as the Delete key would; with nothing
// selected the mode's deletion takes the character after the caret, never the one before.
TEST_F(MaskEditTest, CutLetsTheModeDelete) {
    struct Case {
        TcxEditMaskKind Kind;
        const char* Mask;
        int Caret;
        bool Select; // Shift+End from the caret
        const char* Text;
        const char* Clipboard;
    };
    const Case Cases[] = {
        {emkRegExpr, "\\d+", 1, false, "13", "x"},  {emkRegExprEx, "\\d+", 1, false, "13", "x"},
        {emkStandard, "000", 1, false, "1_3", "2"}, // the caret selects the character it is on
        {emkRegExpr, "\\d+", 1, true, "1", "23"},   {emkStandard, "000", 1, true, "1__", "23"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Mask) + " caret " + std::to_string(C.Caret) +
                     (C.Select ? " selected" : ""));
        Edit->Properties().SetEditMask("");
        Edit->SetText("");
        Masked(C.Kind, C.Mask);
        Type("123");
        Input.TypeKey(pw::VK_HOME);
        for (int I = 0; I < C.Caret; ++I)
            Input.TypeKey(pw::VK_RIGHT);
        if (C.Select) {
            Input.HoldKey(pw::VK_SHIFT);
            Input.TypeKey(pw::VK_END);
            Input.ReleaseKey(pw::VK_SHIFT);
        }
        pf::Clipboard().SetAsText("x");
        Input.HoldKey(pw::VK_CONTROL);
        Input.TypeKey('X', QString(QChar(0x18)));
        Input.ReleaseKey(pw::VK_CONTROL);
        EXPECT_EQ(Edit->Text(), C.Text);
        EXPECT_EQ(pf::Clipboard().AsText(), C.Clipboard);
    }
}

// A masked edit whose change handler frees it, as the user types a digit or rubs one out, is
// touched no more; a standard mask and a regular expression alike.
TEST_F(MaskEditTest, AnEditorFreedByItsChangeHandlerAsTheUserTypesIsLeftUntouched) {
    enum Way { StandardTyped, StandardBackspace, RegExprTyped };
    for (const Way W : {StandardTyped, StandardBackspace, RegExprTyped}) {
        SCOPED_TRACE(static_cast<int>(W));
        if (!Edit) Edit = MakeEdit(10);
        if (W == RegExprTyped)
            Masked(emkRegExpr, "\\d+");
        else
            Masked(emkStandard, "00/00");
        if (W == StandardBackspace) Type("12");
        bool Freed = false;
        auto* Test = this;
        Edit->Properties().OnChange = [Test, &Freed](pc::TObject*) {
            if (Freed) return;
            Freed = true;
            auto* T = Test;
            T->Form->FreeComponent(*std::exchange(T->Edit, nullptr));
        };
        Type(W == StandardBackspace ? "\b" : "5");
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Freed);
        Type("6");
        testsupport::PumpUntilIdle();
    }
}

// A masked edit whose change or edit-value-changed handler frees it, as a new mask or a new mask
// kind shows its value anew, is touched no more; with the focus in it or elsewhere. A new kind
// shows the same value in another text: only the change handler hears of it.
TEST_F(MaskEditTest, AnEditorFreedByItsChangeHandlerAsANewMaskShowsItsValueIsLeftUntouched) {
    enum Change { NewMask, NewKind };
    for (const Change C : {NewMask, NewKind}) {
        for (const bool ByValueChanged : {false, true}) {
            if (C == NewKind && ByValueChanged) continue;
            for (const bool Focused : {false, true}) {
                SCOPED_TRACE(testing::Message() << "change " << C << ", value changed "
                                                << ByValueChanged << ", focused " << Focused);
                if (!Edit) Edit = MakeEdit(10);
                if (C == NewKind) Edit->Properties().SetEditMask("\\d+");
                Edit->SetEditValue(Variant::String("1234"));
                if (Focused) {
                    Edit->SetFocus();
                    testsupport::PumpUntilIdle();
                }
                int Runs = 0;
                test::FreeOnFirstChange(*Form, Edit, ByValueChanged, Runs);
                if (C == NewMask)
                    Edit->Properties().SetEditMask("00/00");
                else
                    Edit->Properties().SetMaskKind(emkRegExpr);
                testsupport::PumpUntilIdle();
                EXPECT_EQ(Runs, 1);
                EXPECT_EQ(Edit, nullptr);
                Type("5");
                testsupport::PumpUntilIdle();
                if (Edit) {
                    Form->FreeComponent(*Edit);
                    Edit = nullptr;
                }
            }
        }
    }
}

// A mask given while the editor was painted as a copy empties its value at the next change of
// the properties; an edit-value-changed handler that frees the editor then leaves it, and its
// mode, untouched: a standard mask and an extended regular expression alike.
TEST_F(MaskEditTest, AnEditorFreedAsAMaskGivenWhilePaintedAsACopyEmptiesItsValueIsLeftUntouched) {
    struct Case {
        TcxEditMaskKind Kind;
        const char* Mask;
        const char* Value;
        const char* NewMask;
    };
    const Case Cases[] = {{emkStandard, "00/00", "12/34", "00-00"},
                          {emkRegExprEx, "'ID'\\d+", "ID42", "'NO'\\d+"}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Mask);
        if (!Edit) Edit = MakeEdit(10);
        Edit->Properties().SetMaskKind(C.Kind);
        Edit->Properties().SetEditMask(C.Mask);
        Edit->SetEditValue(Variant::String(C.Value));
        Edit->ControlState |= pf::csPaintCopy;
        Edit->Properties().SetEditMask(C.NewMask);
        Edit->ControlState &= ~pf::csPaintCopy;
        int Runs = 0;
        Edit->Properties().OnEditValueChanged = test::FreesOnFirstRun(*Form, Edit, Runs);
        Edit->Properties().Changed();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(Edit, nullptr);
    }
}

// Two masked edits share a repository item's properties; a new mask shows both values anew, and
// the change handler of the one told first frees the other: the freed one is told no more.
TEST_F(MaskEditTest,
       AnEditorFreedByAnotherEditorsChangeHandlerAsASharedMaskShowsBothIsLeftUntouched) {
    std::unique_ptr<TcxEditRepositoryItem> Item = ShareAMaskItem();
    auto& Shared = static_cast<TcxMaskEditProperties&>(Item->Properties());
    int Runs = 0;
    auto* Test = this;
    // Each editor frees the other: whichever hears of its new text first.
    auto FreesTheOther = [Test, &Runs](pc::TObject* Sender) {
        if (++Runs > 1) return;
        auto*& Freed = Sender == Test->Edit ? Test->Other : Test->Edit;
        Test->Form->FreeComponent(*std::exchange(Freed, nullptr));
    };
    Edit->Properties().OnChange = FreesTheOther;
    Other->Properties().OnChange = FreesTheOther;
    Shared.SetMaskKind(emkStandard);
    Shared.SetEditMask("00/00");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
    EXPECT_NE(Edit == nullptr, Other == nullptr) << "exactly one is freed";
    if (Edit) Edit->SetRepositoryItem(nullptr);
    if (Other) Other->SetRepositoryItem(nullptr);
}

// A change handler told as a mask two editors share shows both values anew frees the repository
// item itself: neither the item nor its properties are touched after, and both editors, now on
// their own properties, stay usable.
TEST_F(MaskEditTest, ARepositoryItemFreedByAListenersChangeHandlerAsItsMaskChangesIsLeftUntouched) {
    std::unique_ptr<TcxEditRepositoryItem> Item = ShareAMaskItem();
    auto& Shared = static_cast<TcxMaskEditProperties&>(Item->Properties());
    int Runs = 0;
    auto FreesTheItem = [&Item, &Runs](pc::TObject*) {
        ++Runs;
        Item.reset();
    };
    Edit->Properties().OnChange = FreesTheItem;
    Other->Properties().OnChange = FreesTheItem;
    Shared.SetMaskKind(emkStandard);
    ASSERT_NE(Item, nullptr) << "an empty mask leaves both texts as they were";
    Shared.SetEditMask("00/00");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Item, nullptr);
    EXPECT_GE(Runs, 1);
    EXPECT_EQ(Edit->RepositoryItem(), nullptr);
    EXPECT_EQ(Other->RepositoryItem(), nullptr);
    Edit->SetEditValue(Variant::String("42"));
    EXPECT_EQ(Edit->GetEditValue().AsString(), "42");
}

// A repository item two masked edits share is freed; as the one told first shows its value in its
// own mask again, its change handler frees the other: the freed one is told no more, and the one
// left is on its own properties.
TEST_F(MaskEditTest, AnEditorFreedByAnotherEditorsChangeHandlerAsTheirItemGoesIsLeftUntouched) {
    std::unique_ptr<TcxEditRepositoryItem> Item = ShareAMaskItem();
    auto& Shared = static_cast<TcxMaskEditProperties&>(Item->Properties());
    Shared.SetMaskKind(emkStandard);
    Shared.SetEditMask("00/00");
    for (TcxMaskEdit* E : {Edit, Other}) {
        E->Properties().SetMaskKind(emkStandard);
        E->Properties().SetEditMask("00-00");
    }
    ASSERT_EQ(Edit->Text(), "12/34");
    int Runs = 0;
    auto* Test = this;
    auto FreesTheOther = [Test, &Runs](pc::TObject* Sender) {
        if (++Runs > 1) return;
        auto*& Freed = Sender == Test->Edit ? Test->Other : Test->Edit;
        Test->Form->FreeComponent(*std::exchange(Freed, nullptr));
    };
    Edit->Properties().OnChange = FreesTheOther;
    Other->Properties().OnChange = FreesTheOther;
    Item.reset();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
    ASSERT_NE(Edit == nullptr, Other == nullptr) << "exactly one is freed";
    TcxMaskEdit* Left = Edit ? Edit : Other;
    EXPECT_EQ(Left->RepositoryItem(), nullptr);
    EXPECT_EQ(&Left->ActiveProperties(), &Left->Properties());
}

// Whichever of the change handlers, told as a mask two editors share shows both values anew,
// frees the repository item, neither the item nor its properties are touched after.
TEST_F(MaskEditTest, ARepositoryItemFreedByAnyOfItsListenersChangeHandlersIsLeftUntouched) {
    for (int FreeAt = 1; FreeAt <= 4; ++FreeAt) {
        SCOPED_TRACE(FreeAt);
        std::unique_ptr<TcxEditRepositoryItem> Item = ShareAMaskItem();
        auto& Shared = static_cast<TcxMaskEditProperties&>(Item->Properties());
        Shared.SetMaskKind(emkStandard);
        int Runs = 0;
        auto FreesTheItem = [&Item, &Runs, FreeAt](pc::TObject*) {
            if (++Runs == FreeAt) Item.reset();
        };
        Edit->Properties().OnChange = FreesTheItem;
        Other->Properties().OnChange = FreesTheItem;
        Shared.SetEditMask("00/00");
        testsupport::PumpUntilIdle();
        Edit->Properties().OnChange = nullptr;
        Other->Properties().OnChange = nullptr;
        // Fewer changes than that leave the item; the first one always frees it.
        if (Item) {
            EXPECT_GT(FreeAt, 1);
            break;
        }
        EXPECT_EQ(Edit->RepositoryItem(), nullptr);
        EXPECT_EQ(Other->RepositoryItem(), nullptr);
    }
}

// Shift+Delete with nothing selected deletes backwards, as Backspace does.
TEST_F(MaskEditTest, ShiftDeleteWithoutASelectionIsABackspace) {
    Masked(emkRegExpr, "\\d+");
    Type("123");
    Input.HoldKey(pw::VK_SHIFT);
    Input.TypeKey(pw::VK_DELETE);
    Input.ReleaseKey(pw::VK_SHIFT);
    EXPECT_EQ(Edit->Text(), "12");
    EXPECT_EQ(static_cast<TcxMaskEditRegExprMode*>(Edit->Mode())->Head(), "12");
}

// The properties' CaseInsensitive reaches the expression: a letter of the other case is taken
// in the expression's case, or refused once the case counts.
TEST_F(MaskEditTest, CaseInsensitiveReachesTheExpression) {
    Masked(emkRegExpr, "abc");
    Type("A");
    EXPECT_EQ(Edit->Text(), "a");
    Edit->SetEditValue(Variant::String(""));
    Edit->Properties().SetCaseInsensitive(false);
    Type("A");
    EXPECT_EQ(Edit->Text(), "");
    Type("a");
    EXPECT_EQ(Edit->Text(), "a");
}

// With IgnoreMaskBlank a partly filled standard mask passes validation as it stands.
TEST_F(MaskEditTest, IgnoreMaskBlankLetsAPartlyFilledMaskPass) {
    Masked(emkStandard, "00/00");
    Type("1234\b");
    ASSERT_EQ(Edit->Text(), "12/3_");
    Edit->Properties().SetIgnoreMaskBlank(true);
    EXPECT_TRUE(Edit->ValidateEdit(true));
    EXPECT_EQ(Edit->Text(), "12/3_");
}

// Hiding the text as a password keeps the selection of a focused edit.
TEST_F(MaskEditTest, ChangingTheEchoModeKeepsTheSelection) {
    Masked(emkRegExpr, "\\d+");
    Type("1234");
    Edit->SetSelection(1, 2);
    Edit->Properties().SetEchoMode(eemPassword);
    EXPECT_EQ(Edit->SelStart(), 1);
    EXPECT_EQ(Edit->SelLength(), 2);
}

// A click leaves the standard mask's block cursor where it lands; a drag keeps the range it
// selected, and typing replaces it.
TEST_F(MaskEditTest, StandardMaskAfterAClickAndADrag) {
    Masked(emkStandard, "00/00");
    Type("1234");
    ASSERT_EQ(Edit->Text(), "12/34");
    auto& Inner = Edit->InnerTextEdit();
    const int Middle = Inner.ClientRect().Bottom / 2;
    const auto At = [&](int X) { return Inner.ClientToScreen(platform::gdi::TPoint{X, Middle}); };
    Input.Click(At(1));
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 1);
    Input.Drag(At(1), At(Inner.ClientRect().Right - 2));
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 5);
    Type("9");
    EXPECT_EQ(Edit->Text(), "9_/__");
}

// A masked edit read from a stream takes its edit value from the text it was given, and tells
// no one of it.
TEST_F(MaskEditTest, LoadingTakesTheEditValueFromTheTextQuietly) {
    Other->SetFocus();
    testsupport::PumpUntilIdle();
    Edit->Properties().SetEditMask("00/00");
    Edit->SetText("1234");
    ASSERT_EQ(Edit->Text(), "12/34");
    auto* Read = MakeEdit(70);
    int Changes = 0;
    Read->Properties().OnChange = [&](pc::TObject*) { ++Changes; };
    Read->Properties().OnEditValueChanged = [&](pc::TObject*) { ++Changes; };
    pc::TMemoryStream Stream;
    Stream.WriteComponent(*Edit);
    Stream.SetPosition(0);
    Stream.ReadComponent(*Read);
    EXPECT_EQ(Read->Properties().EditMask(), "00/00");
    EXPECT_EQ(Read->Text(), "12/34");
    EXPECT_EQ(Read->EditValue().AsString(), "12/34");
    EXPECT_EQ(Changes, 0);
}

// The change handler already reads the new text through the mask.
TEST_F(MaskEditTest, TheMaskedTextIsNewWhenTheChangeIsTold) {
    Masked(emkStandard, "00/00;0");
    std::vector<std::string> Seen;
    Edit->Properties().OnChange = [&](pc::TObject*) { Seen.push_back(Edit->MaskedText()); };
    Type("1");
    EXPECT_EQ(Seen, std::vector<std::string>{"1   "});
}

// A data source's edit mask stands in for a blank standard mask; the regular-expression
// languages never take it.
TEST_F(MaskEditTest, ABlankStandardMaskTakesTheDataSourcesMask) {
    class TMaskProvider : public TcxCustomEditDefaultValuesProvider {
    public:
        TMaskProvider() : TcxCustomEditDefaultValuesProvider(nullptr) {}
        std::string DefaultEditMask() override { return "00/00"; }
    } Provider;
    Edit->Properties().SetIDefaultValuesProvider(&Provider);
    EXPECT_EQ(Edit->Properties().EditMask(), "00/00");
    Edit->SetFocus();
    testsupport::PumpUntilIdle();
    Type("1234");
    EXPECT_EQ(Edit->Text(), "12/34");
    Edit->Properties().SetMaskKind(emkRegExpr);
    EXPECT_EQ(Edit->Properties().EditMask(), "");
    EXPECT_FALSE(Edit->IsMaskInForce());
    Edit->Properties().SetIDefaultValuesProvider(nullptr);
}

// A mask means nothing in the other language: crossing between the standard language and a
// regular-expression one forgets it, moving between the two regular-expression kinds keeps it.
TEST_F(MaskEditTest, ChangingTheLanguageForgetsTheMaskOnlyAcrossLanguages) {
    Masked(emkStandard, "00/00");
    Type("12");
    Edit->Properties().SetMaskKind(emkRegExpr);
    EXPECT_EQ(Edit->Properties().EditMask(), "");
    EXPECT_FALSE(Edit->IsMaskInForce());
    Edit->Properties().SetEditMask("\\d+");
    Edit->Properties().SetMaskKind(emkRegExprEx);
    EXPECT_EQ(Edit->Properties().EditMask(), "\\d+");
    ASSERT_TRUE(Edit->IsMaskInForce());
    EXPECT_EQ(Edit->Mode()->GetMaskKind(), emkRegExprEx);
}

// Assigned mask properties bring every mask setting, and the edit works in the new mask.
TEST_F(MaskEditTest, AssignedPropertiesBringEveryMaskSetting) {
    TcxMaskEditProperties Source(nullptr);
    Source.SetMaskKind(emkRegExpr);
    Source.SetEditMask("\\d+");
    Source.SetCaseInsensitive(false);
    Source.SetIgnoreMaskBlank(true);
    Source.SetAlwaysShowBlanksAndLiterals(true);
    Edit->SetFocus();
    testsupport::PumpUntilIdle();
    Edit->Properties().Assign(&Source);
    EXPECT_EQ(Edit->Properties().MaskKind(), emkRegExpr);
    EXPECT_EQ(Edit->Properties().EditMask(), "\\d+");
    EXPECT_FALSE(Edit->Properties().CaseInsensitive());
    EXPECT_TRUE(Edit->Properties().IgnoreMaskBlank());
    EXPECT_TRUE(Edit->Properties().AlwaysShowBlanksAndLiterals());
    Type("1a2");
    EXPECT_EQ(Edit->Text(), "12");
}

// A cut that editing refuses does nothing at all: the text stays, and nothing is copied.
TEST_F(MaskEditTest, ACutThatEditingRefusesLeavesTheTextAndTheClipboard) {
    Masked(emkRegExpr, "\\d+");
    Type("12");
    Edit->Properties().SetReadOnly(true);
    Edit->SetSelection(0, 2);
    pf::Clipboard().SetAsText("x");
    Edit->CutToClipboard();
    EXPECT_EQ(Edit->Text(), "12");
    EXPECT_EQ(pf::Clipboard().AsText(), "x");
}

// Lookup items complete a typed text only without a mask.
TEST_F(MaskEditTest, LookupItemsCompleteOnlyWithoutAMask) {
    Masked(emkRegExpr, "\\w+");
    Edit->Properties().LookupItems().Add("alpha");
    Type("a");
    EXPECT_EQ(Edit->Text(), "a");
    Edit->Properties().SetEditMask("");
    Edit->SetEditValue(Variant::String(""));
    Type("a");
    EXPECT_EQ(Edit->Text(), "alpha");
}

// Taking the mask away from a focused standard mask ends its block cursor: the caret stays where
// the block began, and typing inserts there as in a plain text edit.
TEST_F(MaskEditTest, TakingAStandardMaskAwayEndsTheBlockCursor) {
    Masked(emkStandard, "00/00");
    Type("1");
    ASSERT_EQ(Edit->SelStart(), 1);
    ASSERT_EQ(Edit->SelLength(), 1);
    Edit->Properties().SetEditMask("");
    EXPECT_EQ(Edit->SelStart(), 1);
    EXPECT_EQ(Edit->SelLength(), 0);
    Type("x");
    EXPECT_EQ(Edit->Text(), "1x_/__");
}

} // namespace
} // namespace toolkit::edit
