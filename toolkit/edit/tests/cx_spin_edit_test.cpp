#include "toolkit/edit/cx_spin_edit.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "toolkit/edit/cx_edit_repository.h"
#include "toolkit/edit/editor_registrations.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/filer.h"
#include "platform/core/message_loop.h"
#include "platform/forms/application.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/forms.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/win/input_state.h"
#include "platform/win/message_beep.h"
#include "platform/win/monitors.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();

// ---- the stepping rules, without an editor ----

struct IntStepCase {
    std::int64_t Value, Inc, Min, Max;
    bool Up, Wrap;
    std::optional<std::int64_t> Expected;
};

TEST(SpinStepTest, IntegerStepsClampWrapAndRefuse) {
    const IntStepCase Cases[] = {
        {9, 1, 0, 9, true, false, 9},    // clamp at the top
        {9, 1, 0, 9, true, true, 0},     // wrap past the top
        {0, -1, 0, 9, false, true, 9},   // wrap past the bottom
        {0, -1, 0, 9, false, false, 0},  // clamp at the bottom
        {4, 2, 0, 9, true, false, 6},    // inside the range
        {20, -1, 0, 9, false, false, 9}, // above the range, stepping down
        {20, 1, 0, 9, true, false, {}},  // above the range, stepping away: refused
        {20, 1, 0, 9, true, true, 0},    // ... or wrapped
        {-5, -1, 0, 9, false, true, 9},  // below the range, down and circular
        {2, -15, 0, 9, false, true, 7},  // the formula leaves the range: reduced modulo 10
        {8, 25, 0, 9, true, true, 3},    // the same above
        {Int64Max - 5, 10, Int64Min, Int64Max, true, false, Int64Max},
        {Int64Min + 3, -10, Int64Min, Int64Max, false, true, Int64Max - 6},
    };
    for (const IntStepCase& C : Cases)
        EXPECT_EQ(cxSpinStep(C.Value, C.Inc, C.Min, C.Max, C.Up, C.Wrap), C.Expected)
            << C.Value << " by " << C.Inc << " in " << C.Min << ".." << C.Max;
}

struct FloatStepCase {
    double Value, Inc, Min, Max;
    bool Up, Wrap;
    std::optional<double> Expected;
};

TEST(SpinStepTest, FloatWrappingStepsFromBoundToBoundOrGoesOnByWhatItWentPast) {
    const FloatStepCase Cases[] = {
        {0.0, -0.5, 0.0, 1.0, false, true, 0.5},  // half a step below: half below the top
        {0.0, -0.5, 0.0, 1.0, false, false, 0.0}, // clamped
        {0.25, 0.5, 0.0, 1.0, true, true, 0.75},  // inside the range
        {8.5, 1.0, 0.0, 9.0, true, true, 0.5},    // past the top by a half
        {0.5, -1.0, 0.0, 9.0, false, true, 8.5},  // past the bottom by a half
        {9.0, 1.0, 0.0, 9.0, true, true, 0.0},    // from the top itself: the bottom
        {0.0, -1.0, 0.0, 9.0, false, true, 9.0},  // from the bottom itself: the top
        {9.0, 3.0, 0.0, 9.0, true, true, 2.0},    // past the top by two steps
        {99.5, 3.0, 0.0, 100.0, true, true, 1.5}, // the formula's result within the range
        {8.5, 20.0, 0.0, 9.0, true, true, 8.5},   // twice round: back where it started
        {0.5, -20.0, 0.0, 9.0, false, true, 0.5}, // the same downwards
        {8.5, 11.0, 0.0, 9.0, true, true, 0.5},   // once round and past the top by a half
        {0.5, -11.0, 0.0, 9.0, false, true, 8.5}, // once round and past the bottom by a half
        {20.0, 1.0, 0.0, 9.0, true, true, 0.0},   // above the range, stepping away
        {20.0, 1.0, 0.0, 9.0, true, false, {}},   // ... refused without wrapping
    };
    for (const FloatStepCase& C : Cases)
        EXPECT_EQ(cxSpinStep(C.Value, C.Inc, C.Min, C.Max, C.Up, C.Wrap), C.Expected)
            << C.Value << " by " << C.Inc << " in " << C.Min << ".." << C.Max;
}

// A circular step longer than the span (Page Up by 10 on 0..5) from a bound moves on round the
// range as a whole-number one does, instead of staying on the bound for good.
TEST(SpinStepTest, FloatWrappingStepLongerThanTheSpanMovesOnFromTheBound) {
    EXPECT_EQ(cxSpinStep(std::int64_t{5}, std::int64_t{10}, 0, 5, true, true), 3);
    EXPECT_EQ(cxSpinStep(std::int64_t{0}, std::int64_t{-10}, 0, 5, false, true), 2);
    EXPECT_EQ(cxSpinStep(5.0, 10.0, 0.0, 5.0, true, true), std::optional<double>(3.0));
    EXPECT_EQ(cxSpinStep(0.0, -10.0, 0.0, 5.0, false, true), std::optional<double>(2.0));
}

// Going once round the range more is going round it as often as a whole number does: a
// circular step longer by a whole lap (the span and the step from one bound to the other)
// lands where the shorter one does, a fraction past a bound included.
TEST(SpinStepTest, FloatWrappingStepLandsTheSameWithAWholeLapMore) {
    const std::tuple<double, double> Steps[] = {
        {8.5, 1.0}, {0.5, -1.0}, {8.25, 1.5}, {0.75, -1.5}, {9.0, 1.0}, {4.5, 5.25}, {4.5, -5.25},
    };
    for (const auto& [Value, Inc] : Steps)
        for (const int Laps : {1, 2}) {
            const double Longer = Inc + (Inc < 0 ? -10.0 : 10.0) * Laps;
            EXPECT_EQ(cxSpinStep(Value, Longer, 0.0, 9.0, Inc > 0, true),
                      cxSpinStep(Value, Inc, 0.0, 9.0, Inc > 0, true))
                << Value << " by " << Longer << " against " << Inc;
        }
}

// Decimal steps miss by their last bits (1.3 - 1 - 0.3 is not 0): a circular step that lands on
// a bound in decimal arithmetic lands on it, not a whole unit off or a hair beside it.
TEST(SpinStepTest, FloatWrappingDecimalStepsLandOnTheBoundTheyReach) {
    const FloatStepCase Cases[] = {
        {8.7, 1.3, 0.0, 9.0, true, true, 0.0},    // as 8.5 up by 1.5
        {8.9, 1.1, 0.0, 9.0, true, true, 0.0},    // the formula's result a hair above the bottom
        {0.3, -10.3, 0.0, 9.0, false, true, 0.0}, // once round down, onto the bottom
        {0.1, -1.1, 0.0, 9.0, false, true, 9.0},  // as 0.5 down by 1.5
        {8.7, 11.3, 0.0, 9.0, true, true, 0.0},   // a lap more lands there too
        {-0.7, 1.7, -1.0, 1.0, true, true, 1.0},  // a negative range, onto the top
    };
    for (const FloatStepCase& C : Cases)
        EXPECT_EQ(cxSpinStep(C.Value, C.Inc, C.Min, C.Max, C.Up, C.Wrap), C.Expected)
            << C.Value << " by " << C.Inc << " in " << C.Min << ".." << C.Max;
}

// Only the last bits of the arithmetic count as landing on a bound: a step that goes past a bound
// by a small but real amount, in a huge range, a tiny one, or by a tiny step, goes on from the
// other bound by that amount instead of being pulled onto a bound.
TEST(SpinStepTest, FloatWrappingStepsOffABoundByLittleStayOffIt) {
    const FloatStepCase Cases[] = {
        {1e12 - 500, 1000.0, 0.0, 1e12, true, true, 499.0},   // past the top by 500
        {500.0, -1000.0, 0.0, 1e12, false, true, 1e12 - 499}, // past the bottom by 500
        {5e-10, -1e-9, 0.0, 9.0, false, true, 9.0 - 5e-10},   // a tiny step down past 0
        {9.0 - 5e-10, 1e-9, 0.0, 9.0, true, true, 5e-10},     // a tiny step up past 9
        {5e-11, 1e-10, 0.0, 1e-10, true, true, 5e-11},        // a tiny range
    };
    for (const FloatStepCase& C : Cases) {
        const std::optional<double> R = cxSpinStep(C.Value, C.Inc, C.Min, C.Max, C.Up, C.Wrap);
        ASSERT_TRUE(R.has_value());
        const double Scale = std::max({1.0, std::fabs(C.Min), std::fabs(C.Max)});
        EXPECT_NEAR(*R, *C.Expected, 1e-14 * Scale)
            << C.Value << " by " << C.Inc << " in " << C.Min << ".." << C.Max;
    }
}

// Text converts to either value type as a number would; text that is no number is 0.
TEST(SpinConvertTest, TextReadsAsItsNumber) {
    const std::tuple<std::string, TcxSpinEditValueType, double> Cases[] = {
        {"5", vtFloat, 5},
        {" -2.25 ", vtFloat, -2.25},
        {"1e3", vtFloat, 1000},
        {"5", vtInt, 5},
        {"2.5", vtInt, 2},
        {"3.5", vtInt, 4},
        {"1e30", vtInt, 9223372036854775807.0},
        {"five", vtFloat, 0},
        {"five", vtInt, 0},
        {"", vtInt, 0},
    };
    for (const auto& [Text, Type, Expected] : Cases) {
        const Variant V = cxSpinConvertValue(Variant::String(Text), Type);
        EXPECT_EQ(V.VarType(), Type == vtInt ? pc::varInt64 : pc::varDouble) << Text;
        EXPECT_EQ(V.AsDouble(), Expected) << '"' << Text << '"' << " as " << int(Type);
    }
    // A whole number keeps every digit of 64 bits.
    EXPECT_EQ(cxSpinConvertValue(Variant::String("9007199254740993"), vtInt).AsInt64(),
              9007199254740993);
}

TEST(SpinStepTest, ConversionsToInt64RoundHalvesToEvenAndSaturate) {
    const std::pair<double, std::int64_t> Cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {1e300, Int64Max},
        {-1e300, Int64Min},
        {9223372036854775808.0, Int64Max},
        {-9223372036854775808.0, Int64Min},
        {0.0 / 0.0, 0},
    };
    for (const auto& [In, Out] : Cases)
        EXPECT_EQ(cxSpinDoubleToInt64(In), Out) << In;
}

// ---- the properties ----

TEST(SpinEditPropertiesTest, DefaultsAndButtonCount) {
    TcxSpinEditProperties P(nullptr);
    EXPECT_EQ(P.ValueType(), vtFloat);
    EXPECT_EQ(P.Increment(), 1.0);
    EXPECT_EQ(P.LargeIncrement(), 10.0);
    EXPECT_TRUE(P.CanEdit());
    EXPECT_EQ(P.Buttons().Count(), 2);
    P.SpinButtons().SetShowFastButtons(true);
    EXPECT_EQ(P.Buttons().Count(), 4);
    P.SpinButtons().SetVisible(false);
    EXPECT_EQ(P.Buttons().Count(), 0);
    EXPECT_EQ(P.GetBoundBehaviour(), sbbClamp);
    P.SetCircular(true);
    EXPECT_EQ(P.GetBoundBehaviour(), sbbWrap);
}

TEST(SpinEditPropertiesTest, AssignCopiesTheSpinValues) {
    TcxSpinEditProperties Source(nullptr);
    Source.SetValueType(vtInt);
    Source.SetIncrement(0);
    Source.SetLargeIncrement(5);
    Source.SetCircular(true);
    Source.SetCanEdit(false);
    Source.SpinButtons().SetPosition(sbpHorzLeftRight);
    TcxSpinEditProperties Target(nullptr);
    Target.Assign(&Source);
    EXPECT_EQ(Target.ValueType(), vtInt);
    EXPECT_TRUE(Target.AssignedValues().ValueType());
    EXPECT_EQ(Target.Increment(), 0);
    EXPECT_TRUE(Target.IsIncrementStored());
    EXPECT_EQ(Target.LargeIncrement(), 5);
    EXPECT_TRUE(Target.Circular());
    EXPECT_FALSE(Target.CanEdit());
    EXPECT_EQ(Target.SpinButtons().Position(), sbpHorzLeftRight);
}

TEST(SpinEditPropertiesTest, TheSpinEditIsRegistered) {
    InitializeSpinEditUnit();
    EXPECT_GE(GetRegisteredEditProperties().IndexOf(&TcxSpinEditProperties::ClassRef()), 0);
    FinalizeSpinEditUnit();
}

// ---- the editor ----

class SpinEditTest : public ::testing::Test {
protected:
    SpinEditTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
        Edit = &Form->Own<TcxSpinEdit>();
        Edit->SetParent(Form);
        Edit->SetBoundsRect({10, 10, 130, 31});
        Form->Show();
        Edit->HandleNeeded();
        pc::ProcessMessages();
    }
    ~SpinEditTest() override { test::FreeTestForm(Owner); }
    // An editor in the place of one a case freed, so that the next case has one.
    void MakeEditAgainIfFreed() {
        if (Edit) return;
        Edit = &Form->Own<TcxSpinEdit>();
        Edit->SetParent(Form);
        Edit->SetBoundsRect({10, 10, 130, 31});
        Edit->HandleNeeded();
        pc::ProcessMessages();
    }
    void Focus() {
        Edit->SetFocus();
        testsupport::PumpUntilIdle();
    }
    // Puts the focus in another control on the form, made on first use.
    pf::TEdit& FocusElsewhere() {
        if (!Other) {
            Other = &Form->Own<pf::TEdit>();
            Other->SetParent(Form);
            Other->SetBoundsRect({10, 100, 110, 121});
        }
        Other->SetFocus();
        testsupport::PumpUntilIdle();
        return *Other;
    }
    void Bounds(double Min, double Max) {
        Edit->Properties().SetMinValue(Min);
        Edit->Properties().SetMaxValue(Max);
    }
    // The spin button's centre on the screen.
    pw::TPoint ButtonCentre(int SpinIndex) {
        for (const TcxEditButtonViewInfo& B : Edit->EditViewInfo().ButtonsInfo)
            if (B.Index == SpinIndex) {
                const pg::TPoint Client{(B.Bounds.Left + B.Bounds.Right) / 2,
                                        (B.Bounds.Top + B.Bounds.Bottom) / 2};
                return Edit->ClientToScreen(Client);
            }
        ADD_FAILURE() << "no spin button " << SpinIndex;
        return {};
    }
    double Value() { return Edit->Value().AsDouble(); }
    void Wait(int Ms) { pc::RunFor(Clock, pc::Millis(Ms)); }

    // What the count of forms shows as the value's change numbered `Closing` closes the
    // editor's form, which frees itself when closed, and brings up a dialog.
    struct ClosingSeen {
        int Before = 0;
        int Changes = 0;
        int FormsInTheDialog = 0;
        int FormsInTheChange = 0;
        pf::TModalResult Result = pf::mrNone;
    };
    // Armed by ArmClosingChange; filled as the user's changes come.
    ClosingSeen Seen;
    void ArmClosingChange(int Closing) {
        Form->OnClose = [](pc::TObject*, pf::TCloseAction& Action) { Action = pf::caFree; };
        auto& Dialog = Owner->Own<pf::TForm>();
        Dialog.SetBounds(200, 400, 300, 100);
        auto& Ok = Dialog.Own<pf::TButton>();
        Ok.SetParent(&Dialog);
        Ok.SetBounds(150, 10, 75, 25);
        Ok.ModalResult = pf::mrOk;
        Focus();
        Seen = ClosingSeen{};
        Seen.Before = pf::Screen().FormCount();
        // The handler goes with the editor that holds it while it still runs: after the
        // dialog it reaches only the fixture, through a pointer copied onto its stack.
        Edit->Properties().OnEditValueChanged = [this, Closing, &Dialog, &Ok](pc::TObject*) {
            SpinEditTest* Test = this;
            if (++Test->Seen.Changes != Closing) return;
            Test->Form->Close();
            Test->Clock.Schedule(Test->Clock.Now() + 50, [Test, &Ok] {
                Test->Seen.FormsInTheDialog = pf::Screen().FormCount();
                Test->Input.Click(Ok.ClientToScreen({10, 10}));
            });
            const pf::TModalResult Got = Dialog.ShowModal();
            Test->Seen.Result = Got;
            Test->Seen.FormsInTheChange = pf::Screen().FormCount();
        };
    }
    void ExpectTheFormOutlivedTheChange() {
        EXPECT_EQ(Seen.Result, pf::mrOk);
        EXPECT_EQ(Seen.FormsInTheDialog, Seen.Before)
            << "the form is still there while the dialog runs";
        EXPECT_EQ(Seen.FormsInTheChange, Seen.Before) << "and while the change runs";
        Form = nullptr;
        Edit = nullptr;
        EXPECT_EQ(pf::Screen().FormCount(), Seen.Before - 1) << "and gone after";
    }

    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    // A '.' decimal separator, whatever the machine's locale.
    pc::FormatSettingsOverride Pinned{pc::TFormatSettings{}};
    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
    TcxSpinEdit* Edit = nullptr;
    pf::TEdit* Other = nullptr;
    testsupport::InputDriver Input;
};

TEST_F(SpinEditTest, DefaultStepsAreOneAndTen) {
    Focus();
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Value(), 1);
    EXPECT_EQ(Edit->Text(), "1");
    Input.TypeKey(pw::VK_PRIOR);
    EXPECT_EQ(Value(), 11);
    Input.TypeKey(pw::VK_NEXT);
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_DOWN);
    EXPECT_EQ(Value(), -1);
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
}

TEST_F(SpinEditTest, IntegerIncrementsRoundHalvesToEven) {
    Edit->Properties().SetValueType(vtInt);
    Focus();
    for (const auto& [Inc, Step] : {std::pair{2.5, 2}, std::pair{3.5, 4}}) {
        Edit->SetValue(Variant::Int64(0));
        Edit->Properties().SetIncrement(Inc);
        Input.TypeKey(pw::VK_UP);
        EXPECT_EQ(Edit->Value().AsInt64(), Step) << Inc;
    }
}

TEST_F(SpinEditTest, ClampsAndWrapsAtTheBounds) {
    Edit->Properties().SetValueType(vtInt);
    Bounds(0, 9);
    Focus();
    Edit->SetValue(Variant::Int64(9));
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->Value().AsInt64(), 9);
    Edit->Properties().SetCircular(true);
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->Value().AsInt64(), 0);
    Input.TypeKey(pw::VK_DOWN);
    EXPECT_EQ(Edit->Value().AsInt64(), 9);
    // A large step that the formula would carry out of the range.
    Edit->SetValue(Variant::Int64(2));
    Edit->Properties().SetLargeIncrement(15);
    Input.TypeKey(pw::VK_NEXT);
    EXPECT_EQ(Edit->Value().AsInt64(), 7);
}

TEST_F(SpinEditTest, FloatWrapByHalfStaysInRange) {
    Edit->Properties().SetValueType(vtFloat);
    Bounds(0, 1);
    Edit->Properties().SetCircular(true);
    Edit->Properties().SetIncrement(0.5);
    Focus();
    Input.TypeKey(pw::VK_DOWN);
    EXPECT_EQ(Value(), 0.5);
}

TEST_F(SpinEditTest, NearTheInt64TopStepsStopThere) {
    Edit->Properties().SetValueType(vtInt);
    Focus();
    Edit->SetValue(Variant::Int64(Int64Max - 3));
    Input.TypeKey(pw::VK_PRIOR);
    EXPECT_EQ(Edit->Value().AsInt64(), Int64Max);
}

TEST_F(SpinEditTest, HeldButtonRepeatsAfter400ThenEvery100Ms) {
    Focus();
    Input.MoveTo(ButtonCentre(1));
    Input.Press(ButtonCentre(1));
    EXPECT_EQ(Value(), 1) << "one step at once";
    EXPECT_EQ(Edit->PressedSpinButton(), 2);
    Wait(399);
    EXPECT_EQ(Value(), 1);
    Wait(1);
    EXPECT_EQ(Value(), 2) << "at 400 ms";
    Wait(100);
    EXPECT_EQ(Value(), 3) << "at 500 ms";
    Wait(100);
    EXPECT_EQ(Value(), 4) << "at 600 ms";
    Input.Release(ButtonCentre(1));
    EXPECT_EQ(Edit->PressedSpinButton(), 0);
    EXPECT_EQ(Edit->RepeatTimer(), nullptr);
    Wait(500);
    EXPECT_EQ(Value(), 4);
    Input.Click(ButtonCentre(0));
    EXPECT_EQ(Value(), 3);
}

// The user presses a spin button of an editor on a form that frees itself when closed; the
// value's change at the press closes the form and brings up a dialog: the form and its editor
// go, yet not before the change is done.
TEST_F(SpinEditTest, AFormClosedFromTheChangeOfASpinButtonsPressOutlivesTheDialogItBroughtUp) {
    ArmClosingChange(1);
    const pw::TPoint Button = ButtonCentre(1);
    Input.MoveTo(Button);
    Input.Press(Button);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen.Changes, 1);
    ExpectTheFormOutlivedTheChange();
    Input.Release(Button);
}

// The user holds a spin button of an editor on a form that frees itself when closed; at the
// first repeat the value's change closes the form and brings up a dialog: the form and its
// editor go, yet not before the change is done.
TEST_F(SpinEditTest, AFormClosedFromTheChangeOfAHeldButtonsRepeatOutlivesTheDialogItBroughtUp) {
    ArmClosingChange(2);
    Input.MoveTo(ButtonCentre(1));
    Input.Press(ButtonCentre(1));
    ASSERT_EQ(Seen.Changes, 1) << "one step at the press";
    Wait(400);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen.Changes, 2);
    ExpectTheFormOutlivedTheChange();
}

// A key spin while the mouse holds a button takes the capture from the editor; the key's
// release ends the repeating.
TEST_F(SpinEditTest, KeySpinReleasesTheMouseCapture) {
    Focus();
    Input.MoveTo(ButtonCentre(1));
    Input.Press(ButtonCentre(1));
    ASSERT_EQ(pw::GetCapture(), Edit->Handle());
    EXPECT_EQ(Value(), 1);
    Input.HoldKey(pw::VK_UP);
    EXPECT_EQ(Value(), 2);
    EXPECT_NE(pw::GetCapture(), Edit->Handle());
    Input.ReleaseKey(pw::VK_UP);
    EXPECT_EQ(Edit->PressedSpinButton(), 0);
    EXPECT_EQ(Edit->RepeatTimer(), nullptr);
    Wait(500);
    Input.Release(ButtonCentre(1));
    EXPECT_EQ(Value(), 2);
}

// A press that leaves the editor without the mouse capture (the focus refused to leave the
// field the user was in) steps nothing and starts no repeating: its release, away from the
// editor, would never reach it to stop one.
TEST_F(SpinEditTest, APressWithoutTheMouseCaptureDoesNotSpin) {
    pf::TEdit& Field = FocusElsewhere();
    Field.OnExit = [&Field](pc::TObject*) { Field.SetFocus(); };
    Input.MoveTo(ButtonCentre(1));
    Input.Press(ButtonCentre(1));
    EXPECT_NE(pw::GetCapture(), Edit->Handle());
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(Edit->PressedSpinButton(), 0);
    EXPECT_EQ(Edit->RepeatTimer(), nullptr);
    const pw::TPoint Away = Field.ClientToScreen(pg::TPoint{5, 5});
    Input.MoveTo(Away);
    Input.Release(Away);
    Wait(1000);
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(Edit->Text(), "0");
    Field.OnExit = nullptr;

    // Once the field lets the focus go, the same press spins as ever.
    Input.MoveTo(ButtonCentre(1));
    Input.Click(ButtonCentre(1));
    EXPECT_EQ(Value(), 1);
}

// Answers the required-value and float queries as told.
class TRequiringProvider : public TcxCustomEditDefaultValuesProvider {
public:
    TRequiringProvider() : TcxCustomEditDefaultValuesProvider(nullptr) {}
    bool IsValueRequired() override { return Required; }
    bool IsFloatValue() override { return Float; }
    bool Required = false;
    bool Float = false;
};

// Unassigned, the value type is what the data says: an integer field steps by whole numbers
// and shows none of a fraction; a float field, or a properties object without data, keeps
// fractions. The editor's own provider knows of no data and says integer. An assigned type
// wins over the provider.
TEST_F(SpinEditTest, TheValueTypeFollowsTheProviderUnlessAssigned) {
    enum TProvider { Own, None, IntegerField, FloatField };
    struct Case {
        TProvider Provider;
        std::optional<TcxSpinEditValueType> Assigned;
        TcxSpinEditValueType Expected;
        const char* Shown;
        const char* AfterUp;
    };
    const Case Cases[] = {
        {Own, std::nullopt, vtInt, "2", "4"},
        {None, std::nullopt, vtFloat, "2.25", "3.75"},
        {IntegerField, std::nullopt, vtInt, "2", "4"},
        {FloatField, std::nullopt, vtFloat, "2.25", "3.75"},
        {IntegerField, vtFloat, vtFloat, "2.25", "3.75"},
        {FloatField, vtInt, vtInt, "2", "4"},
        {Own, vtFloat, vtFloat, "2.25", "3.75"},
    };
    Focus();
    for (const Case& C : Cases) {
        SCOPED_TRACE("provider " + std::to_string(C.Provider) + ", assigned " +
                     (C.Assigned ? std::to_string(*C.Assigned) : std::string("no")));
        TRequiringProvider Provider;
        Provider.Float = C.Provider == FloatField;
        TcxSpinEditProperties& P = Edit->Properties();
        P.SetIDefaultValuesProvider(C.Provider == Own ? &Edit->DataBinding().DefaultValuesProvider()
                                    : C.Provider == None ? nullptr
                                                         : &Provider);
        P.AssignedValues().RestoreDefaults();
        if (C.Assigned) P.SetValueType(*C.Assigned);
        P.SetIncrement(1.5);
        EXPECT_EQ(P.ValueType(), C.Expected);
        Edit->SetValue(Variant::Double(2.25));
        EXPECT_EQ(Edit->Text(), C.Shown);
        Input.TypeKey(pw::VK_UP);
        EXPECT_EQ(Edit->Text(), C.AfterUp);
        EXPECT_EQ(Edit->Value().VarType(),
                  C.Expected == vtInt ? Variant::Int64(0).VarType() : Variant::Double(0).VarType());
        P.SetIDefaultValuesProvider(&Edit->DataBinding().DefaultValuesProvider());
    }
}

TEST_F(SpinEditTest, EmptyTextIsNoValueUnlessOneIsRequired) {
    struct Case {
        bool Provider, Required, Bounded;
        std::optional<double> Expected;
    };
    const Case Cases[] = {
        {false, false, false, std::nullopt},
        {true, false, true, std::nullopt},
        {true, true, false, 0.0},
        {true, true, true, 5.0}, // 0 clamped into 5..9
    };
    for (const Case& C : Cases) {
        TRequiringProvider Provider;
        Provider.Required = C.Required;
        Edit->Properties().SetIDefaultValuesProvider(C.Provider ? &Provider : nullptr);
        Edit->Properties().AssignedValues().RestoreDefaults();
        if (C.Bounded) Bounds(5, 9);
        const Variant V = Edit->TextToValue("", false);
        if (C.Expected) {
            EXPECT_EQ(V.AsDouble(), *C.Expected) << C.Required << C.Bounded;
        } else {
            EXPECT_TRUE(V.IsEmpty()) << C.Provider << C.Required;
        }
        Edit->Properties().SetIDefaultValuesProvider(nullptr);
    }
}

TEST_F(SpinEditTest, UseCtrlIncrementSpinsOnlyWithCtrl) {
    Edit->Properties().SetUseCtrlIncrement(true);
    Focus();
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Value(), 0);
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey(pw::VK_UP);
    Input.ReleaseKey(pw::VK_CONTROL);
    EXPECT_EQ(Value(), 1);
}

TEST_F(SpinEditTest, TypingIsFilteredAndParsed) {
    Edit->Properties().SetValueType(vtFloat);
    Focus();
    Edit->SelectAll();
    for (char C : std::string("1x,5"))
        Input.TypeKey(0, QString(QChar(C)));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "1.5") << "x refused, the comma typed as the decimal separator";
    EXPECT_TRUE(Edit->IsTextTyped());
    EXPECT_EQ(Value(), 1.5);
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Value(), 2.5);
}

TEST_F(SpinEditTest, ACommaLocaleTypesParsesAndShowsItsSeparator) {
    Edit->Properties().SetValueType(vtFloat);
    pc::TFormatSettings Comma;
    Comma.DecimalSeparator = ',';
    Comma.ThousandSeparator = '.';
    pc::FormatSettingsOverride Local{Comma};
    Focus();
    Edit->SelectAll();
    for (char C : std::string("2.25"))
        Input.TypeKey(0, QString(QChar(C)));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "2,25") << "the point typed as the locale's separator";
    EXPECT_EQ(Value(), 2.25);
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->Text(), "3,25");
    EXPECT_EQ(Value(), 3.25);
    const std::pair<const char*, double> Texts[] = {
        {"1,5", 1.5},
        {"+0,5", 0.5},
        {"-2,5e1", -25},
        {"7", 7},
        // A point is not this locale's separator: the text is corrected to the value.
        {"1.5", 3.25}};
    for (const auto& [Text, Expected] : Texts)
        EXPECT_EQ(Edit->TextToValue(Text, false).AsDouble(), Expected) << Text;
    Edit->SetValue(Variant::Double(-0.125));
    EXPECT_EQ(Edit->Text(), "-0,125");
}

// The display format shows while the editor is unfocused; the plain value is edited, unless
// the display format is asked for when editing too.
TEST_F(SpinEditTest, TheDisplayFormatShowsUnfocusedAndThePlainValueFocused) {
    Edit->Properties().SetValueType(vtFloat);
    pf::TEdit& Elsewhere = FocusElsewhere();
    Edit->Properties().SetDisplayFormat("0.00");
    Edit->SetValue(Variant::Double(3));
    EXPECT_EQ(Edit->Text(), "3.00");
    Focus();
    EXPECT_EQ(Edit->Text(), "3");
    Edit->SelectAll();
    for (char C : std::string("2.5"))
        Input.TypeKey(0, QString(QChar(C)));
    EXPECT_EQ(Edit->Text(), "2.5");
    Input.TypeKey(pw::VK_TAB);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), Elsewhere.Handle());
    EXPECT_EQ(Edit->Text(), "2.50") << "the typed value leaves in the display format";
    EXPECT_EQ(Value(), 2.5);
    Focus();
    EXPECT_EQ(Edit->Text(), "2.5");
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->Text(), "3.5") << "a spin shows the plain value while focused";
    Input.TypeKey(pw::VK_TAB);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), Elsewhere.Handle());
    EXPECT_EQ(Edit->Text(), "3.50");
    EXPECT_EQ(Value(), 3.5);
    Edit->SetValue(Variant::Double(-1.255));
    EXPECT_EQ(Edit->Text(), "-1.26");

    Edit->Properties().SetUseDisplayFormatWhenEditing(true);
    Focus();
    EXPECT_EQ(Edit->Text(), "-1.26");
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->Text(), "-0.26");
    EXPECT_DOUBLE_EQ(Value(), -0.255);
}

TEST_F(SpinEditTest, AnIntegerBeingEditedKeepsAllItsDigits) {
    Edit->Properties().SetValueType(vtInt);
    Edit->Properties().SetDisplayFormat("#,##0");
    FocusElsewhere();
    Edit->SetValue(Variant::Int64(12345678901234567));
    EXPECT_EQ(Edit->Text(), "12,345,678,901,234,600") << "formats take 15 digits";
    Focus();
    EXPECT_EQ(Edit->Text(), "12345678901234567");
    EXPECT_EQ(Edit->Value().AsInt64(), 12345678901234567);
}

TEST_F(SpinEditTest, CanEditFalseRefusesDigitsButSpins) {
    Edit->Properties().SetCanEdit(false);
    Focus();
    Input.TypeKey(0, "7");
    EXPECT_EQ(Edit->Text(), "0");
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Value(), 1);
    Input.TypeKey(pw::VK_END);
    Input.TypeKey(pw::VK_BACK, "\b");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "1") << "backspace refused";
}

// With an OnGetValue handler to read it, any character may be typed.
TEST_F(SpinEditTest, AGetValueHandlerLetsEveryCharacterIn) {
    Edit->Properties().OnGetValue = [](pc::TObject*, const std::string& Text, Variant& V,
                                       std::string&, bool& Error) {
        V = Variant::Double(Text == "x" ? 3 : 0);
        Error = false;
    };
    Focus();
    Edit->SelectAll();
    Input.TypeKey(0, "x");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "x");
    EXPECT_EQ(Value(), 3);
    Edit->Properties().OnGetValue = nullptr;
}

TEST_F(SpinEditTest, WheelSpins) {
    Focus();
    Input.Wheel(Edit->ClientToScreen({20, 10}), 120);
    EXPECT_EQ(Value(), 1);
    Input.Wheel(Edit->ClientToScreen({20, 10}), -240);
    EXPECT_LE(Value(), 0);
}

TEST_F(SpinEditTest, InvalidInputRaisesWhenAsked) {
    Edit->Properties().SetExceptionOnInvalidInput(true);
    EXPECT_THROW(Edit->TextToValue("abc", true), EcxEditError);
    Edit->Properties().SetExceptionOnInvalidInput(false);
    EXPECT_EQ(Edit->TextToValue("abc", true).AsDouble(), 0);
    Edit->Properties().OnGetValue = [](pc::TObject*, const std::string&, Variant& V, std::string&,
                                       bool& Error) {
        V = Variant::Double(42);
        Error = false;
    };
    EXPECT_EQ(Edit->TextToValue("abc", true).AsDouble(), 42);
}

// Leaving the editor validates the typed text as the editor reads it: text that does not parse
// gives back the value it had, or, when exceptions are asked for, is reported with "Invalid
// numeric value" and keeps the focus. A handler may read the text its own way.
TEST_F(SpinEditTest, LeavingWithUnparsableTextKeepsTheValueOrReportsIt) {
    struct Case {
        bool Exceptions;
        bool Handler;
        const char* Reported;
        const char* Text;
        double Value;
    };
    const Case Cases[] = {
        {false, false, nullptr, "7", 7},
        {true, false, "Invalid numeric value", "1e", 7},
        {false, true, nullptr, "42", 42},
        {true, true, nullptr, "42", 42},
    };
    pf::TEdit& Elsewhere = FocusElsewhere();
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Exceptions ? "exceptions" : "corrected") +
                     (C.Handler ? ", handler" : ""));
        Edit->Properties().SetExceptionOnInvalidInput(C.Exceptions);
        Edit->Properties().OnGetValue = nullptr;
        if (C.Handler)
            Edit->Properties().OnGetValue = [](pc::TObject*, const std::string&, Variant& V,
                                               std::string&, bool& Error) {
                V = Variant::Double(42);
                Error = false;
            };
        Edit->SetValue(Variant::Double(7));
        std::vector<std::string> Reported;
        test::CollectReportedErrors(Reported);
        Focus();
        Edit->SelectAll();
        for (char Ch : std::string("1e"))
            Input.TypeKey(0, QString(QChar(Ch)));
        ASSERT_EQ(Edit->Text(), "1e");
        Input.TypeKey(pw::VK_TAB, "\t");
        testsupport::PumpUntilIdle();
        pf::Application().OnException = nullptr;
        if (C.Reported) {
            EXPECT_EQ(Reported, std::vector<std::string>{C.Reported});
            EXPECT_TRUE(Edit->IsContainerFocused());
            EXPECT_EQ(Edit->Text(), C.Text);
            Input.TypeKey(pw::VK_ESCAPE, QString(QChar(27)));
            FocusElsewhere();
        } else {
            EXPECT_TRUE(Reported.empty());
            EXPECT_EQ(pw::GetFocus(), Elsewhere.Handle());
            EXPECT_EQ(Edit->Text(), C.Text);
        }
        EXPECT_EQ(Value(), C.Value);
    }
}

// The increments are stored when they differ from 1 and 10, fractions and negative steps as
// they are; a zero increment, which the form stream would leave out, goes as "ZeroIncrement" /
// "ZeroLargeIncrement", and an ancestor with the same zero leaves those out.
TEST(SpinEditPropertiesTest, ZeroIncrementsSurviveStreaming) {
    // Writes against an ancestor, as a descendant form does.
    class TAncestorWriter : public pc::TWriter {
    public:
        TAncestorWriter(pc::TStream& Stream, const pc::TPersistent* Ancestor) : TWriter(Stream) {
            FAncestor = Ancestor;
        }
    };
    struct Case {
        double Increment, LargeIncrement;
        bool WithAncestor;
        double AncestorIncrement;
        double ReadIncrement, ReadLargeIncrement;
    };
    const Case Cases[] = {
        {0, 10, false, 0, 0, 10},
        {1, 0, false, 0, 1, 0},
        {0, 0, false, 0, 0, 0},
        {2, 5, false, 0, 2, 5},
        {0.25, -2.5, false, 0, 0.25, -2.5},
        {1e-9, 1e300, false, 0, 1e-9, 1e300},
        {0, 10, true, 0, 1, 10},
        {0, 10, true, 3, 0, 10},
        {2, 10, true, 3, 2, 10},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Increment) + " " + std::to_string(C.LargeIncrement) +
                     (C.WithAncestor ? " ancestor " + std::to_string(C.AncestorIncrement) : ""));
        TcxSpinEditProperties Written(nullptr);
        Written.SetIncrement(C.Increment);
        Written.SetLargeIncrement(C.LargeIncrement);
        TcxSpinEditProperties Ancestor(nullptr);
        Ancestor.SetIncrement(C.AncestorIncrement);
        pc::TMemoryStream Stream;
        {
            TAncestorWriter Writer(Stream, C.WithAncestor ? &Ancestor : nullptr);
            Writer.WriteProperties(Written);
            Writer.WriteListEnd();
        }
        Stream.SetPosition(0);
        TcxSpinEditProperties Read(nullptr);
        pc::TReader Reader(Stream);
        Reader.ReadProperties(Read);
        EXPECT_EQ(Read.Increment(), C.ReadIncrement);
        EXPECT_EQ(Read.LargeIncrement(), C.ReadLargeIncrement);
    }
}

// Written's properties through a form stream into Read.
void RoundTrip(const TcxSpinEditProperties& Written, TcxSpinEditProperties& Read) {
    pc::TMemoryStream Stream;
    {
        pc::TWriter Writer(Stream);
        Writer.WriteProperties(Written);
        Writer.WriteListEnd();
    }
    Stream.SetPosition(0);
    pc::TReader Reader(Stream);
    Reader.ReadProperties(Read);
}

// The spin settings are streamed when they differ from their defaults, and ValueType whenever
// it is assigned (vtFloat too), so that an unassigned type still follows the data after loading.
TEST(SpinEditPropertiesTest, SpinSettingsSurviveStreaming) {
    TcxSpinEditProperties Written(nullptr);
    Written.SetCanEdit(false);
    Written.SetExceptionOnInvalidInput(true);
    Written.SetUseCtrlIncrement(true);
    Written.SpinButtons().SetPosition(sbpHorzLeftRight);
    Written.SpinButtons().SetShowFastButtons(true);
    Written.SpinButtons().SetVisible(false);
    TcxSpinEditProperties Read(nullptr);
    RoundTrip(Written, Read);
    EXPECT_FALSE(Read.CanEdit());
    EXPECT_TRUE(Read.ExceptionOnInvalidInput());
    EXPECT_TRUE(Read.UseCtrlIncrement());
    EXPECT_EQ(Read.SpinButtons().Position(), sbpHorzLeftRight);
    EXPECT_TRUE(Read.SpinButtons().ShowFastButtons());
    EXPECT_FALSE(Read.SpinButtons().Visible());
    EXPECT_EQ(Read.Buttons().Count(), 0);

    // The bounds come back assigned when they were, a zero one too; an unassigned one stays so.
    struct BoundCase {
        std::optional<double> Min, Max;
    };
    const BoundCase Bounds[] = {
        {-1.5, 1e6}, {0.0, 9.0}, {-0.001, 0.0}, {std::nullopt, 100.0}, {-7.0, std::nullopt}};
    for (const BoundCase& B : Bounds) {
        SCOPED_TRACE(std::to_string(B.Min.value_or(-1)) + ".." +
                     std::to_string(B.Max.value_or(-1)));
        TcxSpinEditProperties Source(nullptr);
        if (B.Min) Source.SetMinValue(*B.Min);
        if (B.Max) Source.SetMaxValue(*B.Max);
        TcxSpinEditProperties Target(nullptr);
        RoundTrip(Source, Target);
        EXPECT_EQ(Target.AssignedValues().MinValue(), B.Min.has_value());
        EXPECT_EQ(Target.AssignedValues().MaxValue(), B.Max.has_value());
        EXPECT_EQ(Target.MinValue(), B.Min.value_or(0));
        EXPECT_EQ(Target.MaxValue(), B.Max.value_or(0));
    }

    const std::optional<TcxSpinEditValueType> Types[] = {std::nullopt, vtInt, vtFloat};
    for (const std::optional<TcxSpinEditValueType>& Type : Types) {
        TcxSpinEditProperties Source(nullptr);
        if (Type) Source.SetValueType(*Type);
        TcxSpinEditProperties Target(nullptr);
        RoundTrip(Source, Target);
        EXPECT_EQ(Target.AssignedValues().ValueType(), Type.has_value());
        EXPECT_EQ(Target.ValueType(), Type.value_or(vtFloat));
    }
}

// An editor in a form stream keeps its value when it is not 0: a whole number of any size for
// vtInt, a fraction for vtFloat, each read after the value type.
TEST_F(SpinEditTest, TheValueSurvivesAFormStreamUnlessItIs0) {
    struct Case {
        TcxSpinEditValueType Type;
        Variant Value;
    };
    const Case Cases[] = {
        {vtInt, Variant::Int64(5'000'000'000)},
        {vtInt, Variant::Int64(-3)},
        {vtInt, Variant::Int64(Int64Min)},
        {vtFloat, Variant::Double(-0.125)},
        {vtFloat, Variant::Double(1e300)},
        {vtFloat, Variant::Double(0)},
        {vtInt, Variant::Int64(0)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Value.AsString());
        Edit->Properties().SetValueType(C.Type);
        Edit->SetValue(C.Value);
        pc::TMemoryStream Stream;
        Stream.WriteComponent(*Edit);
        const std::string Written(Stream.Bytes().begin(), Stream.Bytes().end());
        EXPECT_EQ(Written.find("\x05Value") != std::string::npos, C.Value.AsDouble() != 0);

        auto& Copy = Form->Own<TcxSpinEdit>();
        Copy.SetParent(Form);
        Stream.SetPosition(0);
        Stream.ReadComponent(Copy);
        EXPECT_EQ(Stream.Position(), Stream.Size());
        EXPECT_EQ(Copy.Properties().ValueType(), C.Type);
        EXPECT_EQ(Copy.Value().VarType(),
                  C.Value.VarType() == pc::varInt64 ? pc::varInt64 : pc::varDouble);
        EXPECT_EQ(Copy.Value().AsString(), C.Value.AsString());
        EXPECT_EQ(Copy.Text(), Edit->Text());
    }
}

// Without the native look a spin button is 4 arrow sizes less 3 wide (an odd width), a fast
// button half as wide again, rounded; the stacked pair takes the default button width.
TEST_F(SpinEditTest, ButtonWidths) {
    auto Width = [](const TcxEditButtonViewInfo& B) { return B.Bounds.Right - B.Bounds.Left; };
    Edit->Properties().SpinButtons().SetShowFastButtons(true);
    Edit->Properties().SpinButtons().SetPosition(sbpHorzRight);
    testsupport::PumpUntilIdle();
    const auto& Buttons = Edit->EditViewInfo().ButtonsInfo;
    ASSERT_EQ(Buttons.size(), 4u);
    const int W = Width(Buttons[0]);
    EXPECT_EQ((W + 3) % 4, 0) << W;
    EXPECT_EQ(Width(Buttons[1]), W);
    EXPECT_EQ(Width(Buttons[2]), (3 * W + 1) / 2);
    EXPECT_EQ(Width(Buttons[3]), (3 * W + 1) / 2);
    Edit->Properties().SpinButtons().SetPosition(sbpVert);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Width(Buttons[0]), pg::GetSystemMetrics(pg::SM_CXVSCROLL));
    EXPECT_EQ(Buttons[0].Bounds.Left, Buttons[1].Bounds.Left);
    EXPECT_EQ(Buttons[1].Bounds.Bottom, Buttons[0].Bounds.Top);
}

TEST(SpinEditViewTest, NativePartsAndSeparatorFollowThePosition) {
    struct Case {
        TcxSpinEditButtonsPosition Position;
        int Count;
        int Parts[4];
    };
    const Case Parts[] = {{sbpVert, 2, {2, 1, 0, 0}},
                          {sbpHorzRight, 2, {4, 3, 0, 0}},
                          {sbpHorzLeftRight, 4, {4, 3, 4, 3}},
                          {sbpVert, 4, {2, 1, 4, 3}}};
    for (const Case& C : Parts)
        for (int I = 0; I < 4; ++I)
            EXPECT_EQ(cxSpinButtonNativePart(C.Position, I, C.Count), C.Parts[I])
                << "position " << int(C.Position) << ", button " << I;

    // Down (0) below up (1) in one column, or left of it.
    TcxSpinEditViewInfo V;
    V.SetButtonCount(2);
    V.ButtonsInfo[0].Index = 0;
    V.ButtonsInfo[1].Index = 1;
    V.Bounds = {0, 0, 100, 21};
    const std::tuple<TcxSpinEditButtonsPosition, bool, pg::TRect, pg::TRect> Separators[] = {
        {sbpVert, true, {83, 10, 100, 19}, {83, 10, 100, 11}},
        {sbpHorzRight, true, {66, 2, 83, 19}, {66, 2, 67, 19}},
        {sbpHorzLeftRight, true, {2, 2, 19, 19}, {}},
        {sbpVert, false, {83, 10, 100, 19}, {}}};
    for (const auto& [Position, Native, Down, Expected] : Separators) {
        V.Position = Position;
        V.NativeStyle = Native;
        V.ButtonsInfo[0].Bounds = Down;
        EXPECT_EQ(V.NativeSeparatorRect(), Expected) << int(Position) << " native " << Native;
    }
}

// Natively drawn buttons keep a pixel between the up and down buttons, and under composition
// leave the bottom row free, but for the stacked column and the down button at the right.
TEST(SpinEditViewTest, ButtonBoundsKeepTheNativeGaps) {
    using Rects = std::array<std::optional<pg::TRect>, 4>;
    struct Case {
        TcxSpinEditButtonsPosition Position;
        bool Fast;
        int Gap, Lift;
        Rects Expected; // down, up, fast down, fast up
        pg::TRect Left; // what remains for the text
    };
    const Case Cases[] = {
        {sbpVert,
         false,
         0,
         0,
         Rects{pg::TRect{83, 10, 100, 20}, pg::TRect{83, 0, 100, 10}, {}, {}},
         {0, 0, 83, 20}},
        {sbpVert,
         false,
         1,
         0,
         Rects{pg::TRect{83, 10, 100, 20}, pg::TRect{83, 0, 100, 9}, {}, {}},
         {0, 0, 83, 20}},
        {sbpVert,
         true,
         1,
         1,
         Rects{pg::TRect{70, 10, 87, 20}, pg::TRect{70, 0, 87, 9}, pg::TRect{57, 0, 70, 19},
               pg::TRect{87, 0, 100, 19}},
         {0, 0, 57, 20}},
        {sbpHorzRight,
         false,
         0,
         0,
         Rects{pg::TRect{82, 0, 91, 20}, pg::TRect{91, 0, 100, 20}, {}, {}},
         {0, 0, 82, 20}},
        {sbpHorzRight,
         false,
         1,
         0,
         Rects{pg::TRect{81, 0, 90, 20}, pg::TRect{91, 0, 100, 20}, {}, {}},
         {0, 0, 81, 20}},
        {sbpHorzRight,
         true,
         1,
         1,
         Rects{pg::TRect{68, 0, 77, 20}, pg::TRect{78, 0, 87, 19}, pg::TRect{55, 0, 68, 19},
               pg::TRect{87, 0, 100, 19}},
         {0, 0, 55, 20}},
        {sbpHorzLeftRight,
         false,
         0,
         0,
         Rects{pg::TRect{0, 0, 9, 20}, pg::TRect{91, 0, 100, 20}, {}, {}},
         {9, 0, 91, 20}},
        {sbpHorzLeftRight,
         true,
         1,
         1,
         Rects{pg::TRect{13, 0, 22, 19}, pg::TRect{78, 0, 87, 19}, pg::TRect{0, 0, 13, 19},
               pg::TRect{87, 0, 100, 19}},
         {22, 0, 77, 20}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE("position " + std::to_string(C.Position) + (C.Fast ? ", fast" : "") +
                     ", gap " + std::to_string(C.Gap) + ", lift " + std::to_string(C.Lift));
        pg::TRect R{0, 0, 100, 20};
        const Rects Placed =
            cxCalculateSpinButtonBounds(R, C.Position, C.Fast, 9, 13, 17, C.Gap, C.Lift);
        for (std::size_t I = 0; I < 4; ++I)
            EXPECT_EQ(Placed[I], C.Expected[I]) << "button " << I;
        EXPECT_EQ(R, C.Left);
    }
}

// A spin edit whose view data draws natively, as under visual styles.
class TNativeSpinViewData : public TcxSpinEditViewData {
public:
    TNativeSpinViewData(TcxCustomEditProperties& P, TcxCustomEditStyle& S, bool Inplace)
        : TcxSpinEditViewData(P, S, Inplace) {
        IsNativeStyle = true;
    }
};

class TNativeSpinEditProperties : public TcxSpinEditProperties {
public:
    static const TcxCustomEditPropertiesClass& ClassRef() {
        static const TcxCustomEditPropertiesClass Class(
            "TNativeSpinEditProperties", &TcxSpinEditProperties::ClassRef(),
            pc::ConstructorOf<TNativeSpinEditProperties, toolkit::base::TcxInterfacedPersistent,
                              pc::TPersistent*>());
        return Class;
    }
    const TcxCustomEditPropertiesClass& ClassType() const override { return ClassRef(); }
    using TcxSpinEditProperties::TcxSpinEditProperties;
    std::unique_ptr<TcxCustomEditViewData> CreateViewData(TcxCustomEditStyle& AStyle,
                                                          bool AIsInplace) override {
        return std::make_unique<TNativeSpinViewData>(*this, AStyle, AIsInplace);
    }
};

// Drawn natively, the up and down buttons stand a pixel apart, and the editor's background
// shows through the gap; the same editor drawn by us keeps them together.
TEST_F(SpinEditTest, NativeButtonsShowAGapBetweenUpAndDown) {
    auto& Native = Form->Own<TcxCustomSpinEdit>(false, &TNativeSpinEditProperties::ClassRef());
    Native.SetParent(Form);
    Native.SetBoundsRect({10, 50, 130, 80});
    Edit->SetBoundsRect({10, 10, 130, 40});
    // A background unlike any button colour.
    Native.Style().SetColor(pg::clAqua);
    Edit->Style().SetColor(pg::clAqua);
    const pg::COLORREF Background = pg::ColorToRGB(pg::clAqua);
    testsupport::TempFolder Folder("quintaron-spin-native-");
    auto Snapshot = [&](TcxCustomSpinEdit& E, const std::string& Name) {
        testsupport::PumpUntilIdle();
        const std::string Png = Folder.PathOf(Name);
        EXPECT_TRUE(testsupport::SaveWindowPng(E.Handle(), Png));
        return QImage(QString::fromStdString(Png));
    };
    auto Bounds = [](TcxCustomSpinEdit& E, int SpinIndex) {
        for (const TcxEditButtonViewInfo& B : E.EditViewInfo().ButtonsInfo)
            if (B.Index == SpinIndex) return B.Bounds;
        ADD_FAILURE() << "no spin button " << SpinIndex;
        return pg::TRect{};
    };
    // The number of pixels along a row (or column) Line, From to To, showing the background.
    auto BackgroundPixels = [&](const QImage& Image, bool Row, int Line, int From, int To) {
        int N = 0;
        for (int A = From; A < To; ++A) {
            const QRgb P = Row ? Image.pixel(A, Line) : Image.pixel(Line, A);
            N += pg::RGB(qRed(P), qGreen(P), qBlue(P)) == Background;
        }
        return N;
    };

    // Stacked: a row between them, and the separator line on the lower button's top.
    QImage Image = Snapshot(Native, "native-stacked.png");
    ASSERT_FALSE(Image.isNull());
    pg::TRect Up = Bounds(Native, 1), Down = Bounds(Native, 0);
    EXPECT_EQ(Up.Bottom + 1, Down.Top);
    EXPECT_EQ(Up.Left, Down.Left);
    const int Width = Up.Right - Up.Left;
    EXPECT_EQ(BackgroundPixels(Image, true, Up.Bottom, Up.Left, Up.Right), Width) << "the gap";
    EXPECT_EQ(BackgroundPixels(Image, true, Down.Top, Down.Left, Down.Right), 0);

    // Side by side: a column between them, and the separator on the left one's left edge.
    Native.Properties().SpinButtons().SetPosition(sbpHorzRight);
    Image = Snapshot(Native, "native-side-by-side.png");
    Up = Bounds(Native, 1);
    Down = Bounds(Native, 0);
    EXPECT_EQ(Down.Right + 1, Up.Left);
    EXPECT_EQ(Up.Top, Down.Top);
    const int Height = Up.Bottom - Up.Top;
    EXPECT_EQ(BackgroundPixels(Image, false, Down.Right, Up.Top, Up.Bottom), Height) << "the gap";
    EXPECT_EQ(BackgroundPixels(Image, false, Down.Left, Down.Top, Down.Bottom), 0);

    // Drawn by us, the buttons meet.
    Edit->Properties().SpinButtons().SetPosition(sbpHorzRight);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Bounds(*Edit, 0).Right, Bounds(*Edit, 1).Left);
    Edit->Properties().SpinButtons().SetPosition(sbpVert);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Bounds(*Edit, 1).Bottom, Bounds(*Edit, 0).Top);
}

TEST_F(SpinEditTest, TheViewInfoRecordsTheHeldButtonWhichLocksTheOthers) {
    Focus();
    auto& V = dynamic_cast<TcxSpinEditViewInfo&>(Edit->EditViewInfo());
    EXPECT_GE(V.ArrowSize, 2);
    Input.HoldKey(pw::VK_UP);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(V.PressedSpinButton, 2);
    EXPECT_EQ(V.ButtonsInfo[1].State, ebsPressed);
    // The mouse cannot press the other button while the key holds this one.
    Input.MoveTo(ButtonCentre(0));
    Input.Press(ButtonCentre(0));
    testsupport::PumpUntilIdle();
    EXPECT_NE(V.ButtonsInfo[0].State, ebsPressed);
    Input.Release(ButtonCentre(0));
    EXPECT_EQ(Value(), 1);
    Input.ReleaseKey(pw::VK_UP);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(V.PressedSpinButton, 0);
}

TEST_F(SpinEditTest, ButtonsKeepTheirSidesAndStayInsideTheEditor) {
    Edit->Properties().SpinButtons().SetShowFastButtons(true);
    Edit->Properties().SpinButtons().SetPosition(sbpHorzLeftRight);
    testsupport::PumpUntilIdle();
    const auto& Buttons = Edit->EditViewInfo().ButtonsInfo;
    ASSERT_EQ(Buttons.size(), 4u);
    for (const TcxEditButtonViewInfo& B : Buttons) {
        EXPECT_EQ(B.LeftAlignment, B.Index % 2 == 0) << B.Index;
        EXPECT_EQ(B.NativePart, 0) << "no native look here";
    }
    EXPECT_TRUE(Buttons[2].LeftEnd) << "the fast down button is the leftmost";
    EXPECT_LT(Buttons[0].Bounds.Right, Buttons[1].Bounds.Left);
    // Too narrow for its buttons: each shows only what lies within the editor.
    Edit->SetBounds(10, 10, 30, 21);
    testsupport::PumpUntilIdle();
    const pg::TRect Editor = Edit->EditViewInfo().Bounds;
    for (const TcxEditButtonViewInfo& B : Edit->EditViewInfo().ButtonsInfo) {
        pg::TRect Inside;
        if (pg::IsRectEmpty(B.VisibleBounds)) continue;
        EXPECT_TRUE(pg::IntersectRect(Inside, B.VisibleBounds, Editor) && Inside == B.VisibleBounds)
            << B.Index;
    }
}

// The bounding box of the dark pixels (the arrow) inside a button, its frame left out.
pg::TRect ArrowBox(const QImage& Image, const pg::TRect& Button) {
    pg::TRect Box{Button.Right, Button.Bottom, Button.Left, Button.Top};
    for (int Y = Button.Top + 3; Y < Button.Bottom - 3; ++Y)
        for (int X = Button.Left + 3; X < Button.Right - 3; ++X)
            if (qGray(Image.pixel(X, Y)) < 64) {
                Box.Left = std::min(Box.Left, X);
                Box.Top = std::min(Box.Top, Y);
                Box.Right = std::max(Box.Right, X + 1);
                Box.Bottom = std::max(Box.Bottom, Y + 1);
            }
    return Box;
}

// The arrows point up and down, wider at their base; a held button draws its arrow a pixel
// right and down.
TEST_F(SpinEditTest, PictureShowsArrowsAndThePressedButton) {
    Edit->SetBounds(10, 10, 120, 40);
    testsupport::PumpUntilIdle();
    testsupport::TempFolder Folder("quintaron-spin-pixels-");
    auto Snapshot = [&](const std::string& Name) {
        const std::string Png = Folder.PathOf(Name);
        EXPECT_TRUE(testsupport::SaveWindowPng(Edit->Handle(), Png));
        return QImage(QString::fromStdString(Png));
    };
    const pg::TRect Up = Edit->EditViewInfo().ButtonsInfo[1].Bounds;
    const pg::TRect Down = Edit->EditViewInfo().ButtonsInfo[0].Bounds;
    const QImage Normal = Snapshot("normal.png");
    ASSERT_FALSE(Normal.isNull());
    auto RowWidth = [](const QImage& Image, const pg::TRect& Box, int Y) {
        int N = 0;
        for (int X = Box.Left; X < Box.Right; ++X)
            N += qGray(Image.pixel(X, Y)) < 64;
        return N;
    };
    const pg::TRect UpArrow = ArrowBox(Normal, Up), DownArrow = ArrowBox(Normal, Down);
    ASSERT_LT(UpArrow.Left, UpArrow.Right) << "no arrow in the up button";
    ASSERT_LT(DownArrow.Left, DownArrow.Right) << "no arrow in the down button";
    EXPECT_LT(RowWidth(Normal, UpArrow, UpArrow.Top),
              RowWidth(Normal, UpArrow, UpArrow.Bottom - 1));
    EXPECT_GT(RowWidth(Normal, DownArrow, DownArrow.Top),
              RowWidth(Normal, DownArrow, DownArrow.Bottom - 1));

    Input.MoveTo(ButtonCentre(0));
    Input.Press(ButtonCentre(0));
    testsupport::PumpUntilIdle();
    const QImage Pressed = Snapshot("pressed.png");
    const pg::TRect Held = ArrowBox(Pressed, Down);
    EXPECT_EQ(Held.Left, DownArrow.Left + 1);
    EXPECT_EQ(Held.Top, DownArrow.Top + 1);
    EXPECT_NE(Pressed.pixel(Down.Left, Down.Top), Normal.pixel(Down.Left, Down.Top))
        << "the pressed frame";
    EXPECT_EQ(ArrowBox(Pressed, Up).Left, UpArrow.Left) << "the other button stays up";
    Input.Release(ButtonCentre(0));
}

// Stacked buttons share the line between them: the lower one's face starts right under the
// upper one's bottom line, and in the flat styles that row belongs to the hot button.
TEST_F(SpinEditTest, StackedButtonsShareOneLine) {
    Edit->SetBounds(10, 10, 120, 40);
    testsupport::TempFolder Folder("quintaron-spin-stacked-");
    auto Snapshot = [&](const std::string& Name) {
        testsupport::PumpUntilIdle();
        const std::string Png = Folder.PathOf(Name);
        EXPECT_TRUE(testsupport::SaveWindowPng(Edit->Handle(), Png));
        return QImage(QString::fromStdString(Png));
    };
    auto At = [](const QImage& Image, int X, int Y) {
        const QRgb P = Image.pixel(X, Y);
        return pg::RGB(qRed(P), qGreen(P), qBlue(P));
    };
    const pg::COLORREF Shadow = pg::ColorToRGB(pg::clBtnShadow);
    const pg::COLORREF Face = pg::ColorToRGB(pg::clBtnFace);

    static_cast<TcxCustomEditStyle&>(Edit->Style()).SetButtonStyle(btsHotFlat);
    QImage Image = Snapshot("hot-flat.png");
    ASSERT_FALSE(Image.isNull());
    const pg::TRect Up = Edit->EditViewInfo().ButtonsInfo[1].Bounds;
    const pg::TRect Down = Edit->EditViewInfo().ButtonsInfo[0].Bounds;
    ASSERT_EQ(Up.Bottom, Down.Top);
    // Beside the arrows, at the column's second pixel.
    const int X = Up.Left + 2;
    EXPECT_EQ(At(Image, X, Up.Bottom - 1), Shadow) << "the shared line";
    EXPECT_EQ(At(Image, X, Down.Top), Face) << "no second line under it";
    EXPECT_EQ(At(Image, X, Up.Bottom - 2), Face);
    EXPECT_EQ(At(Image, Up.Left, (Up.Top + Up.Bottom) / 2), Shadow) << "the upper's left edge";
    EXPECT_EQ(At(Image, Down.Left, (Down.Top + Down.Bottom) / 2), Shadow);

    // Within the editor's border a hot ultra-flat button draws no line across: the shared row
    // takes the hot button's face, not the other's ring.
    static_cast<TcxCustomEditStyle&>(Edit->Style()).SetButtonStyle(btsUltraFlat);
    for (const int Hot : {0, 1}) {
        Input.MoveTo(ButtonCentre(Hot));
        Image = Snapshot(Hot ? "ultra-flat-upper.png" : "ultra-flat-lower.png");
        const int HotRow = Hot == 0 ? Down.Top : Up.Bottom - 2;
        const int OtherRow = Hot == 0 ? Up.Bottom - 2 : Down.Top;
        EXPECT_EQ(At(Image, X, Up.Bottom - 1), At(Image, X, HotRow)) << "hot " << Hot;
        EXPECT_NE(At(Image, X, Up.Bottom - 1), At(Image, X, OtherRow)) << "hot " << Hot;
    }
}

TEST_F(SpinEditTest, PictureOfSpinEdits) {
    auto& Fast = Form->Own<TcxSpinEdit>();
    Fast.SetParent(Form);
    Fast.SetBoundsRect({10, 40, 160, 61});
    Fast.Properties().SpinButtons().SetShowFastButtons(true);
    Fast.Properties().SpinButtons().SetPosition(sbpHorzLeftRight);
    Fast.SetValue(Variant::Double(12.5));
    Edit->SetValue(Variant::Double(3));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Fast.EditViewInfo().ButtonCount(), 4);
    testsupport::TempFolder Folder("quintaron-spin-edit-");
    const std::string Png = Folder.PathOf("spin-edits.png");
    ASSERT_TRUE(testsupport::SaveWindowPng(Form->Handle(), Png));
    EXPECT_FALSE(QImage(QString::fromStdString(Png)).isNull());
}

// A pasted number outside the range shows as pasted, to be corrected or reported on leaving.
TEST_F(SpinEditTest, APastedValueOutsideTheRangeShowsAsPasted) {
    Edit->Properties().SetValueType(vtInt);
    Bounds(0, 9);
    Focus();
    Edit->SelectAll();
    pf::Clipboard().SetAsText("20");
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey('V', QString(QChar(0x16)));
    Input.ReleaseKey(pw::VK_CONTROL);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "20");
}

// A number outside the range, typed or pasted, is taken as it is until the editor is left:
// then it is corrected to the bound, or, when exceptions are asked for, reported with "Value out
// of bounds" and kept, with the focus, for the user to mend.
TEST_F(SpinEditTest, LeavingWithANumberOutsideTheRangeCorrectsOrReportsIt) {
    struct Case {
        bool Pasted;
        bool Exceptions;
    };
    const Case Cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    Edit->Properties().SetValueType(vtInt);
    Bounds(0, 9);
    pf::TEdit& Elsewhere = FocusElsewhere();
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Pasted ? "pasted" : "typed") +
                     (C.Exceptions ? ", exceptions" : ", corrected"));
        Edit->Properties().SetExceptionOnInvalidInput(C.Exceptions);
        Edit->SetValue(Variant::Int64(4));
        std::vector<std::string> Reported;
        test::CollectReportedErrors(Reported);
        Focus();
        Edit->SelectAll();
        if (C.Pasted) {
            pf::Clipboard().SetAsText("20");
            Input.HoldKey(pw::VK_CONTROL);
            Input.TypeKey('V', QString(QChar(0x16)));
            Input.ReleaseKey(pw::VK_CONTROL);
        } else {
            for (char Ch : std::string("20"))
                Input.TypeKey(0, QString(QChar(Ch)));
        }
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Edit->Text(), "20");
        Input.TypeKey(pw::VK_TAB, "\t");
        testsupport::PumpUntilIdle();
        pf::Application().OnException = nullptr;
        if (C.Exceptions) {
            EXPECT_EQ(Reported, std::vector<std::string>{"Value out of bounds"});
            EXPECT_TRUE(Edit->IsContainerFocused());
            EXPECT_EQ(Edit->Text(), "20");
            Input.TypeKey(pw::VK_ESCAPE, QString(QChar(27)));
            FocusElsewhere();
            EXPECT_EQ(Value(), 4);
        } else {
            EXPECT_TRUE(Reported.empty());
            EXPECT_EQ(pw::GetFocus(), Elsewhere.Handle());
            EXPECT_EQ(Edit->Text(), "9");
            EXPECT_EQ(Value(), 9);
        }
    }
}

// The editor is disabled while a button is held (as a handler may do at a limit): the button no
// longer shows pressed, and the value stops; after the release nothing repeats, and a later
// press steps at once.
TEST_F(SpinEditTest, DisablingTheEditorWhileAButtonIsHeldStopsTheRepeat) {
    Focus();
    const pw::TPoint Up = ButtonCentre(1);
    Input.MoveTo(Up);
    Input.Press(Up);
    ASSERT_EQ(Value(), 1);
    Edit->SetEnabled(false);
    testsupport::PumpUntilIdle();
    Wait(600);
    EXPECT_EQ(Value(), 1) << "a disabled editor kept stepping";
    Input.Release(Up);
    Wait(600);
    EXPECT_EQ(Value(), 1) << "still stepping after the release";
    EXPECT_EQ(Edit->RepeatTimer(), nullptr);
    EXPECT_EQ(Edit->PressedSpinButton(), 0);
    Edit->SetEnabled(true);
    Focus();
    const double Before = Value();
    Input.Click(ButtonCentre(1));
    EXPECT_EQ(Value(), Before + 1) << "a press after the runaway";
}

// The buttons are hidden while one is held: the repeat stops with them, and once they are
// back a press steps at once.
TEST_F(SpinEditTest, HidingTheButtonsWhileOneIsHeldStopsTheRepeat) {
    Focus();
    const pw::TPoint Up = ButtonCentre(1);
    Input.MoveTo(Up);
    Input.Press(Up);
    ASSERT_EQ(Value(), 1);
    Edit->Properties().SpinButtons().SetVisible(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->RepeatTimer(), nullptr);
    EXPECT_EQ(Edit->PressedSpinButton(), 0);
    EXPECT_NE(pw::GetCapture(), Edit->Handle());
    Wait(600);
    EXPECT_EQ(Value(), 1);
    Input.Release(Up);
    Edit->Properties().SpinButtons().SetVisible(true);
    testsupport::PumpUntilIdle();
    Input.Click(ButtonCentre(1));
    EXPECT_EQ(Value(), 2);
}

// A key other than the spin keys, pressed while a button is held, stops the repeat.
TEST_F(SpinEditTest, AnotherKeyStopsTheRepeat) {
    Focus();
    const pw::TPoint Up = ButtonCentre(1);
    Input.MoveTo(Up);
    Input.Press(Up);
    ASSERT_EQ(Value(), 1);
    Input.TypeKey(pw::VK_LEFT);
    EXPECT_EQ(Edit->RepeatTimer(), nullptr);
    EXPECT_EQ(Edit->PressedSpinButton(), 0);
    Wait(600);
    EXPECT_EQ(Value(), 1);
    Input.Release(Up);
}

// While the left button holds a spin button, a right press in the text stops the repeat.
TEST_F(SpinEditTest, AMouseDownOutsideTheButtonsStopsTheRepeat) {
    Focus();
    const pw::TPoint Up = ButtonCentre(1);
    Input.MoveTo(Up);
    Input.Press(Up);
    ASSERT_EQ(Value(), 1);
    Input.Press(Edit->ClientToScreen({20, 10}), Qt::RightButton);
    Wait(600);
    EXPECT_EQ(Value(), 1);
    EXPECT_EQ(Edit->RepeatTimer(), nullptr);
    Input.Release(Edit->ClientToScreen({20, 10}), Qt::RightButton);
    Input.Release(Up);
}

// A circular floating-point range: a step past a bound from inside the range goes on from the
// other bound by what it went past.
TEST_F(SpinEditTest, ACircularFloatStepPastTheTopMovesTheValue) {
    Edit->Properties().SetValueType(vtFloat);
    Bounds(0, 9);
    Edit->Properties().SetCircular(true);
    Focus();
    const std::tuple<double, int, double, std::string> Cases[] = {
        {8.5, pw::VK_UP, 0.5, "0.5"},
        {0.5, pw::VK_DOWN, 8.5, "8.5"},
    };
    for (const auto& [From, Key, To, Shown] : Cases) {
        Edit->SetValue(Variant::Double(From));
        Input.TypeKey(Key);
        EXPECT_EQ(Value(), To) << "stepping from " << From;
        EXPECT_EQ(Edit->Text(), Shown) << "stepping from " << From;
    }
}

// A circular floating-point range steps from one bound to the other as a whole-number one
// does: the top's next step up is the bottom, the bottom's next step down the top.
TEST_F(SpinEditTest, ACircularFloatStepFromABoundGoesToTheOtherBound) {
    Edit->Properties().SetValueType(vtFloat);
    Bounds(0, 9);
    Edit->Properties().SetCircular(true);
    Focus();
    const std::tuple<double, int, double, std::string> Cases[] = {
        {9, pw::VK_UP, 0, "0"},
        {0, pw::VK_DOWN, 9, "9"},
    };
    for (const auto& [From, Key, To, Shown] : Cases) {
        Edit->SetValue(Variant::Double(From));
        Input.TypeKey(Key);
        EXPECT_EQ(Value(), To) << "stepping from " << From;
        EXPECT_EQ(Edit->Text(), Shown) << "stepping from " << From;
    }
}

// A user's typed number clamped by a bound set meanwhile is still the user's change: the
// editor stays modified, so that leaving it takes the clamped number.
TEST_F(SpinEditTest, ANewBoundClampsTypedTextAndKeepsTheEditorModified) {
    Edit->Properties().SetValueType(vtInt);
    Bounds(0, 20);
    Focus();
    Edit->SelectAll();
    for (char C : std::string("15"))
        Input.TypeKey(0, QString(QChar(C)));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->Modified());
    Edit->Properties().SetMaxValue(9);
    EXPECT_EQ(Edit->Value().AsInt64(), 9);
    EXPECT_EQ(Edit->Text(), "9");
    EXPECT_TRUE(Edit->Modified());
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
}

// Painted as a copy into another device context, the editor changes no value for the copy's
// sake: a bound set meanwhile clamps nothing until the copy is done.
TEST_F(SpinEditTest, PaintedAsACopyANewBoundClampsNothing) {
    Edit->Properties().SetValueType(vtInt);
    Bounds(0, 20);
    Focus();
    Edit->SelectAll();
    for (char C : std::string("15"))
        Input.TypeKey(0, QString(QChar(C)));
    testsupport::PumpUntilIdle();
    Edit->ControlState |= pf::csPaintCopy;
    Edit->Properties().SetMaxValue(9);
    EXPECT_EQ(Edit->Text(), "15");
    Edit->ControlState &= ~pf::csPaintCopy;
    Edit->Properties().SetMaxValue(10);
    EXPECT_EQ(Edit->Text(), "10");
}

// The clamped number is still the user's change, so Esc takes it back like any other.
TEST_F(SpinEditTest, EscTakesBackTypedTextANewBoundClamped) {
    Edit->Properties().SetValueType(vtInt);
    Bounds(0, 20);
    FocusElsewhere();
    Edit->SetValue(Variant::Int64(3));
    Focus();
    Edit->SelectAll();
    for (char C : std::string("15"))
        Input.TypeKey(0, QString(QChar(C)));
    testsupport::PumpUntilIdle();
    Edit->Properties().SetMaxValue(9);
    ASSERT_EQ(Edit->Text(), "9");
    Input.TypeKey(pw::VK_ESCAPE);
    EXPECT_EQ(Edit->Value().AsInt64(), 3);
    EXPECT_EQ(Edit->Text(), "3");
}

// With ImmediatePost a step reaches the edit value at once.
TEST_F(SpinEditTest, ImmediatePostPostsEachStep) {
    Edit->Properties().SetImmediatePost(true);
    int Changes = 0;
    Edit->Properties().OnEditValueChanged = [&](pc::TObject*) { ++Changes; };
    Focus();
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->EditValue().AsDouble(), 1);
    EXPECT_EQ(Changes, 1);
}

// A read-only editor neither steps nor starts the repeat.
TEST_F(SpinEditTest, AReadOnlyEditorNeitherStepsNorRepeats) {
    Edit->Properties().SetReadOnly(true);
    Focus();
    const pw::TPoint Up = ButtonCentre(1);
    Input.MoveTo(Up);
    Input.Press(Up);
    EXPECT_EQ(Edit->RepeatTimer(), nullptr);
    Wait(600);
    Input.Release(Up);
    Input.TypeKey(pw::VK_UP);
    Input.TypeKey(pw::VK_PRIOR);
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(Edit->Text(), "0");
}

// CanEdit false: a paste, a cut and the delete key leave the text alone.
TEST_F(SpinEditTest, CanEditFalseRefusesPasteCutAndDelete) {
    Edit->Properties().SetCanEdit(false);
    Focus();
    Edit->SetValue(Variant::Double(12));
    Edit->SelectAll();
    pf::Clipboard().SetAsText("5");
    Edit->PasteFromClipboard();
    EXPECT_EQ(Edit->Text(), "12");
    Edit->CutToClipboard();
    EXPECT_EQ(Edit->Text(), "12");
    Input.TypeKey(pw::VK_DELETE);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "12");
}

// A number given as text is the number it reads as.
TEST_F(SpinEditTest, AValueGivenAsTextIsItsNumber) {
    Edit->SetValue(Variant::String("5"));
    EXPECT_EQ(Value(), 5);
    Focus();
    Edit->SetValue(Variant::String("7"));
    EXPECT_EQ(Value(), 7);
    EXPECT_EQ(Edit->Text(), "7");
}

// An edit value that reads as no number is 0, clamped into the bounds.
TEST_F(SpinEditTest, AnUnreadableEditValueIs0Clamped) {
    Edit->Properties().SetValueType(vtInt);
    Bounds(5, 9);
    Edit->SetEditValue(Variant::String("abc"));
    EXPECT_EQ(Edit->Value().AsInt64(), 5);
}

TEST_F(SpinEditTest, AnEditorThatMayNotStartEditingDoesNotSpin) {
    Edit->OnEditing = [](pc::TObject*, bool& CanEdit) { CanEdit = false; };
    Focus();
    Input.TypeKey(pw::VK_UP);
    Input.TypeKey(pw::VK_PRIOR);
    Input.Wheel(Edit->ClientToScreen({20, 10}), 120);
    Input.Click(ButtonCentre(1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(Edit->Text(), "0");
}

TEST_F(SpinEditTest, ASpinPutsTheCaretAtTheEndOfTheText) {
    Focus();
    Edit->SetValue(Variant::Double(123));
    Edit->SetSelStart(0);
    Edit->SetSelLength(2);
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->Text(), "124");
    EXPECT_EQ(Edit->SelStart(), 3);
    EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(SpinEditTest, ARefusedCharacterBeepsAndAnAcceptedOneIsTyped) {
    struct Case {
        TcxSpinEditValueType Type;
        bool CanEdit;
        char Typed;
        bool Accepted;
    };
    const Case Cases[] = {
        {vtInt, true, '.', false},    {vtInt, true, ',', false},  {vtInt, true, 'e', true},
        {vtInt, true, '-', true},     {vtFloat, true, 'E', true}, {vtFloat, true, 'x', false},
        {vtFloat, false, '5', false},
    };
    Focus();
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(1, C.Typed) + " type " + std::to_string(int(C.Type)) +
                     (C.CanEdit ? "" : " read-only text"));
        Edit->Properties().SetValueType(C.Type);
        Edit->Properties().SetCanEdit(C.CanEdit);
        Edit->SetValue(Variant::Int64(0));
        Edit->SelectAll();
        const int Beeps = pw::MessageBeepCount();
        Input.TypeKey(0, QString(QChar(C.Typed)));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->Text(), C.Accepted ? std::string(1, C.Typed) : std::string("0"));
        EXPECT_EQ(pw::MessageBeepCount() - Beeps, C.Accepted ? 0 : 1);
    }
}

// Circular is the program's setting, never a form's.
TEST(SpinEditPropertiesTest, CircularIsNotWrittenToAForm) {
    TcxSpinEditProperties Written(nullptr);
    Written.SetCircular(true);
    TcxSpinEditProperties Read(nullptr);
    RoundTrip(Written, Read);
    EXPECT_FALSE(Read.Circular());
}

// A step held at a bound leaves the text as it was, and so a cell's editor unmodified (an
// editor of its own is marked by starting to edit, whatever the step does).
TEST_F(SpinEditTest, ASpinThatLeavesTheTextAsItWasDoesNotModifyACellsEditor) {
    auto& Cell = Form->Own<TcxSpinEdit>(true);
    Cell.SetParent(Form);
    Cell.SetBoundsRect({10, 40, 130, 61});
    Cell.Properties().SetValueType(vtInt);
    Cell.Properties().SetMinValue(0);
    Cell.Properties().SetMaxValue(9);
    Cell.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Cell.Focused());
    Cell.SetValue(Variant::Int64(9));
    Cell.SetModified(false);
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Cell.Text(), "9");
    EXPECT_FALSE(Cell.Modified());
    Input.TypeKey(pw::VK_DOWN);
    EXPECT_EQ(Cell.Text(), "8");
    EXPECT_TRUE(Cell.Modified());
}

// A spin edit whose change handler frees it, as the user steps it by its button or the Up key,
// is touched no more.
TEST_F(SpinEditTest, AnEditorFreedByItsChangeHandlerAsTheUserStepsItIsLeftUntouched) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        MakeEditAgainIfFreed();
        Focus();
        bool Freed = false;
        auto* Test = this;
        Edit->Properties().OnChange = [Test, &Freed](pc::TObject*) {
            if (Freed) return;
            Freed = true;
            auto* T = Test;
            T->Form->FreeComponent(*T->Edit);
            T->Edit = nullptr;
        };
        if (byKey) {
            Input.TypeKey(pw::VK_UP);
        } else {
            const pw::TPoint Button = ButtonCentre(1);
            Input.MoveTo(Button);
            Input.Click(Button);
        }
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Freed);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
        Wait(500);
    }
}

// A spin edit whose change or edit-value-changed handler frees it, as a new bound clamps the
// number the user typed, is touched no more; what the user types next reaches no freed editor.
TEST_F(SpinEditTest, AnEditorFreedByItsChangeHandlerAsANewBoundClampsItIsLeftUntouched) {
    for (const bool ByValueChanged : {false, true}) {
        SCOPED_TRACE(ByValueChanged);
        MakeEditAgainIfFreed();
        Edit->Properties().SetValueType(vtInt);
        Focus();
        Edit->SelectAll();
        for (char C : std::string("34"))
            Input.TypeKey(0, QString(QChar(C)));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Edit->Text(), "34");
        int Runs = 0;
        test::FreeOnFirstChange(*Form, Edit, ByValueChanged, Runs);
        Edit->Properties().SetMaxValue(20);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(Edit, nullptr);
        Input.TypeKey(0, QString("5"));
        testsupport::PumpUntilIdle();
    }
}

// A spin edit whose change handler frees it at the first repeat of a held button, or at a turn
// of the wheel, is touched no more and holds the mouse no more.
TEST_F(SpinEditTest, AnEditorFreedByItsChangeHandlerAtARepeatOrAWheelTurnIsLeftUntouched) {
    for (const bool byWheel : {false, true}) {
        SCOPED_TRACE(byWheel);
        MakeEditAgainIfFreed();
        Focus();
        int Changes = 0;
        bool Freed = false;
        auto* Test = this;
        // The press steps once; the repeat's step frees the editor. The wheel's first step does.
        const int FreeAt = byWheel ? 1 : 2;
        Edit->Properties().OnChange = [Test, &Changes, &Freed, FreeAt](pc::TObject*) {
            if (Freed || ++Changes < FreeAt) return;
            Freed = true;
            auto* T = Test;
            T->Form->FreeComponent(*T->Edit);
            T->Edit = nullptr;
        };
        const pw::TPoint Button = ButtonCentre(1);
        if (byWheel) {
            Input.Wheel(Edit->ClientToScreen({20, 10}), 120);
        } else {
            Input.MoveTo(Button);
            Input.Press(Button);
            Wait(500);
        }
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Freed);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
        if (!byWheel) Input.Release(Button);
        Wait(500);
    }
}

// An unfocused editor holds a value given outside its range: a step towards the range lands on
// the near bound; a step away leaves the value as it is, or, when circular, goes to the far
// bound.
TEST_F(SpinEditTest, AValueOutsideTheRangeStepsOnlyTowardsIt) {
    Edit->Properties().SetValueType(vtInt);
    Bounds(0, 9);
    struct Case {
        std::int64_t From;
        int Button;
        bool Circular;
        std::int64_t To;
    };
    const Case Cases[] = {
        {20, 0, false, 9}, {20, 1, false, 20}, {20, 1, true, 0},
        {-5, 1, false, 0}, {-5, 0, false, -5}, {-5, 0, true, 9},
    };
    FocusElsewhere();
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.From) + (C.Button == 1 ? " up" : " down") +
                     (C.Circular ? ", circular" : ""));
        Edit->Properties().SetCircular(C.Circular);
        Edit->SetValue(Variant::Int64(C.From));
        ASSERT_EQ(Edit->Value().AsInt64(), C.From) << "the value given";
        Edit->Spin(C.Button);
        EXPECT_EQ(Edit->Value().AsInt64(), C.To);
    }
}

// The fast buttons step by the large increment, in every position of the buttons.
TEST_F(SpinEditTest, EachButtonStepsByItsIncrement) {
    Edit->SetBounds(10, 10, 200, 31);
    Edit->Properties().SpinButtons().SetShowFastButtons(true);
    Focus();
    const std::pair<int, double> Steps[] = {{0, -1}, {1, 1}, {2, -10}, {3, 10}};
    for (const TcxSpinEditButtonsPosition Position : {sbpVert, sbpHorzRight, sbpHorzLeftRight}) {
        Edit->Properties().SpinButtons().SetPosition(Position);
        testsupport::PumpUntilIdle();
        for (const auto& [Button, Step] : Steps) {
            SCOPED_TRACE("position " + std::to_string(Position) + ", button " +
                         std::to_string(Button));
            const double Before = Value();
            Input.MoveTo(ButtonCentre(Button));
            Input.Click(ButtonCentre(Button));
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Value(), Before + Step);
        }
    }
}

// Typed text that reads as no number is stepped from the value the editor had; asked for
// exceptions, the step reports the text as no number instead.
TEST_F(SpinEditTest, AStepFromUnreadableTypedTextStartsAtTheValueOrReportsIt) {
    for (const bool Exceptions : {false, true}) {
        SCOPED_TRACE(Exceptions ? "exceptions" : "corrected");
        Edit->Properties().SetExceptionOnInvalidInput(Exceptions);
        FocusElsewhere();
        Edit->SetValue(Variant::Double(7));
        Focus();
        Edit->SelectAll();
        for (char Ch : std::string("1e"))
            Input.TypeKey(0, QString(QChar(Ch)));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Edit->Text(), "1e");
        std::vector<std::string> Reported;
        test::CollectReportedErrors(Reported);
        Input.TypeKey(pw::VK_UP);
        testsupport::PumpUntilIdle();
        pf::Application().OnException = nullptr;
        if (Exceptions) {
            EXPECT_EQ(Reported, std::vector<std::string>{"Invalid numeric value"});
            EXPECT_EQ(Edit->Text(), "1e");
            Input.TypeKey(pw::VK_ESCAPE, QString(QChar(27)));
        } else {
            EXPECT_TRUE(Reported.empty());
            EXPECT_EQ(Edit->Text(), "8");
            EXPECT_EQ(Value(), 8);
        }
    }
}

// A cell's editor that lets the grid have the edit keys lets it have the wheel too, unless Ctrl
// is held; one turn of the wheel, however far, is one step.
TEST_F(SpinEditTest, TheWheelStepsOnceAndACellsEditorLeavesItToTheGridUnlessCtrlIsHeld) {
    Focus();
    Input.Wheel(Edit->ClientToScreen({20, 10}), -240);
    EXPECT_EQ(Value(), -1);

    auto& Cell = Form->Own<TcxSpinEdit>(true);
    Cell.SetParent(Form);
    Cell.SetBoundsRect({10, 40, 130, 61});
    Cell.Properties().SetInplaceEditKeysEnabled(false);
    Cell.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Cell.Focused());
    Input.Wheel(Cell.ClientToScreen({20, 10}), 120);
    EXPECT_EQ(Cell.Value().AsDouble(), 0);
    Input.HoldKey(pw::VK_CONTROL);
    Input.Wheel(Cell.ClientToScreen({20, 10}), 120);
    Input.ReleaseKey(pw::VK_CONTROL);
    EXPECT_EQ(Cell.Value().AsDouble(), 1);
}

// One step is one change: each change event fires once; a step held at a bound leaves the text
// as it was, and so fires no change of it.
TEST_F(SpinEditTest, AStepFiresEachChangeEventOnceAndAStepHeldAtABoundNoTextChange) {
    Edit->Properties().SetValueType(vtInt);
    Bounds(0, 9);
    int Changes = 0, EditValueChanges = 0;
    Edit->Properties().OnChange = [&](pc::TObject*) { ++Changes; };
    Edit->Properties().OnEditValueChanged = [&](pc::TObject*) { ++EditValueChanges; };
    Focus();
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(EditValueChanges, 1);
    Edit->SetValue(Variant::Int64(9));
    Changes = 0;
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->Text(), "9");
    EXPECT_EQ(Changes, 0);
}

// A character the properties add to the valid ones may be typed.
TEST_F(SpinEditTest, AnExtraValidCharacterMayBeTyped) {
    Edit->Properties().SetValueType(vtInt);
    Edit->Properties().ValidChars().set(static_cast<unsigned char>('x'));
    Focus();
    Edit->SelectAll();
    const int Beeps = pw::MessageBeepCount();
    Input.TypeKey(0, "x");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "x");
    EXPECT_EQ(pw::MessageBeepCount(), Beeps);
}

// A handler that cannot read the text either may say why; that reason is what is raised.
TEST_F(SpinEditTest, AGetValueHandlersOwnErrorTextIsRaised) {
    Edit->Properties().SetExceptionOnInvalidInput(true);
    Edit->Properties().OnGetValue = [](pc::TObject*, const std::string&, Variant&,
                                       std::string& ErrorText, bool&) { ErrorText = "Not a size"; };
    try {
        Edit->TextToValue("abc", true);
        ADD_FAILURE() << "nothing raised";
    } catch (const EcxEditError& E) {
        EXPECT_STREQ(E.what(), "Not a size");
    }
    Edit->Properties().OnGetValue = nullptr;
}

// With the key-modifying keys refused, Delete beeps as well as leaving the text.
TEST_F(SpinEditTest, CanEditFalseBeepsAtDelete) {
    Edit->Properties().SetCanEdit(false);
    Focus();
    Edit->SelectAll();
    const int Beeps = pw::MessageBeepCount();
    Input.TypeKey(pw::VK_DELETE);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "0");
    EXPECT_EQ(pw::MessageBeepCount() - Beeps, 1);
}

// The edit buttons follow the spin buttons: fewer are made by freeing the first ones, more by
// adding at the end.
TEST(SpinEditPropertiesTest, FewerButtonsFreeTheFirstAndMoreAreAddedAtTheEnd) {
    TcxSpinEditProperties P(nullptr);
    P.SpinButtons().SetShowFastButtons(true);
    ASSERT_EQ(P.Buttons().Count(), 4);
    for (int I = 0; I < 4; ++I)
        P.Buttons().Items(I).SetCaption(std::string(1, static_cast<char>('a' + I)));
    P.SpinButtons().SetShowFastButtons(false);
    ASSERT_EQ(P.Buttons().Count(), 2);
    EXPECT_EQ(P.Buttons().Items(0).Caption(), "c");
    EXPECT_EQ(P.Buttons().Items(1).Caption(), "d");
    P.SpinButtons().SetShowFastButtons(true);
    ASSERT_EQ(P.Buttons().Count(), 4);
    EXPECT_EQ(P.Buttons().Items(0).Caption(), "c");
    EXPECT_EQ(P.Buttons().Items(1).Caption(), "d");
}

// The button settings are copied as one change; a value type written again changes nothing.
TEST(SpinEditPropertiesTest, CopiedButtonSettingsAreOneChangeAndTheSameValueTypeNone) {
    TcxSpinEditProperties P(nullptr);
    int Changes = 0;
    P.OnPropertiesChanged = [&](TcxCustomEditProperties*) { ++Changes; };
    TcxSpinEditProperties Source(nullptr);
    Source.SpinButtons().SetPosition(sbpHorzLeftRight);
    Source.SpinButtons().SetShowFastButtons(true);
    Source.SpinButtons().SetVisible(false);
    P.SpinButtons().Assign(&Source.SpinButtons());
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(P.SpinButtons().Position(), sbpHorzLeftRight);
    EXPECT_TRUE(P.SpinButtons().ShowFastButtons());
    EXPECT_FALSE(P.SpinButtons().Visible());
    P.SetValueType(vtInt);
    Changes = 0;
    P.SetValueType(vtInt);
    EXPECT_EQ(Changes, 0);
}

// Assign copies every spin setting: the ones not covered above too.
TEST(SpinEditPropertiesTest, AssignCopiesTheRemainingSpinSettings) {
    TcxSpinEditProperties Source(nullptr);
    TcxCustomEditDefaultValuesProvider Provider(nullptr);
    Source.SetIDefaultValuesProvider(&Provider);
    Source.SetExceptionOnInvalidInput(true);
    Source.SetUseCtrlIncrement(true);
    Source.SpinButtons().SetShowFastButtons(true);
    int Calls = 0;
    Source.OnGetValue = [&](pc::TObject*, const std::string&, Variant&, std::string&, bool&) {
        ++Calls;
    };
    TcxSpinEditProperties Target(nullptr);
    Target.Assign(&Source);
    EXPECT_EQ(Target.DefaultValuesProvider(), &Provider);
    EXPECT_TRUE(Target.ExceptionOnInvalidInput());
    EXPECT_TRUE(Target.UseCtrlIncrement());
    EXPECT_TRUE(Target.SpinButtons().ShowFastButtons());
    EXPECT_EQ(Target.Buttons().Count(), 4);
    ASSERT_TRUE(Target.OnGetValue);
    std::string ErrorText;
    bool Error = true;
    Variant V;
    Target.OnGetValue(nullptr, "x", V, ErrorText, Error);
    EXPECT_EQ(Calls, 1);
    Target.SetIDefaultValuesProvider(nullptr);
    Source.SetIDefaultValuesProvider(nullptr);
}

// A typed number outside the range is stepped as the number it is: towards the range it lands
// on the near bound; away from it nothing changes, unless the range is circular.
TEST_F(SpinEditTest, ATypedNumberOutsideTheRangeStepsOnlyTowardsIt) {
    Edit->Properties().SetValueType(vtInt);
    Bounds(0, 9);
    struct Case {
        const char* Typed;
        int Key;
        bool Circular;
        const char* Shown;
    };
    const Case Cases[] = {
        {"20", pw::VK_DOWN, false, "9"},  {"20", pw::VK_UP, false, "20"},
        {"20", pw::VK_UP, true, "0"},     {"-5", pw::VK_UP, false, "0"},
        {"-5", pw::VK_DOWN, false, "-5"}, {"-5", pw::VK_DOWN, true, "9"},
    };
    Focus();
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Typed) + (C.Key == pw::VK_UP ? " up" : " down") +
                     (C.Circular ? ", circular" : ""));
        Edit->Properties().SetCircular(C.Circular);
        Edit->SetValue(Variant::Int64(4));
        Edit->SelectAll();
        for (char Ch : std::string(C.Typed))
            Input.TypeKey(0, QString(QChar(Ch)));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Edit->Text(), C.Typed);
        Input.TypeKey(C.Key);
        EXPECT_EQ(Edit->Text(), C.Shown);
    }
}

// Text the user cleared steps from 0, clamped into the range.
TEST_F(SpinEditTest, AStepFromClearedTextStartsAt0Clamped) {
    Edit->Properties().SetValueType(vtInt);
    Focus();
    for (const auto& [Bounded, Shown] : {std::pair{false, "1"}, std::pair{true, "6"}}) {
        SCOPED_TRACE(Bounded ? "bounded 5..9" : "unbounded");
        if (Bounded) Bounds(5, 9);
        Edit->SetValue(Variant::Int64(7));
        Edit->SelectAll();
        Input.TypeKey(pw::VK_DELETE);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Edit->Text(), "");
        Input.TypeKey(pw::VK_UP);
        EXPECT_EQ(Edit->Text(), Shown);
    }
}

// Leaving text the user cleared gives 0, clamped into the range.
TEST_F(SpinEditTest, LeavingClearedTextGives0Clamped) {
    Edit->Properties().SetValueType(vtInt);
    Bounds(5, 9);
    pf::TEdit& Elsewhere = FocusElsewhere();
    Edit->SetValue(Variant::Int64(7));
    Focus();
    Edit->SelectAll();
    Input.TypeKey(pw::VK_DELETE);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Edit->Text(), "");
    Input.TypeKey(pw::VK_TAB, "\t");
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), Elsewhere.Handle());
    EXPECT_EQ(Edit->Text(), "5");
    EXPECT_EQ(Edit->Value().AsInt64(), 5);
}

// A pasted number outside the range shows as the number it reads as.
TEST_F(SpinEditTest, APastedNumberOutsideTheRangeShowsAsItsNumber) {
    Edit->Properties().SetValueType(vtInt);
    Bounds(0, 9);
    Focus();
    Edit->SelectAll();
    pf::Clipboard().SetAsText("020");
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey('V', QString(QChar(0x16)));
    Input.ReleaseKey(pw::VK_CONTROL);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "20");
}

// Text cut or pasted by the program is typed text as much as keys are: a step reads it.
TEST_F(SpinEditTest, AStepReadsTextCutOrPastedByTheProgram) {
    Edit->Properties().SetValueType(vtInt);
    Focus();
    Edit->SetValue(Variant::Int64(123));
    Edit->SetSelStart(2);
    Edit->SetSelLength(1);
    Edit->CutToClipboard();
    ASSERT_EQ(Edit->Text(), "12");
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->Text(), "13");

    Edit->SetValue(Variant::Int64(123));
    Edit->SelectAll();
    pf::Clipboard().SetAsText("5");
    Edit->PasteFromClipboard();
    ASSERT_EQ(Edit->Text(), "5");
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->Text(), "6");
}

// A cut or delete that removes nothing leaves the program's later text its own: the value read
// after the program sets a text that does not parse is the one it set, as with no attempt.
TEST_F(SpinEditTest, AnAttemptThatChangesNothingLeavesLaterProgramTextUntyped) {
    Edit->Properties().SetValueType(vtInt);
    Edit->Properties().SetExceptionOnInvalidInput(true);
    Focus();
    const auto Attempts = std::to_array<std::pair<const char*, void (*)(TcxSpinEdit&)>>({
        {"none", [](TcxSpinEdit&) {}},
        {"cut", [](TcxSpinEdit& E) { E.CutToClipboard(); }},
        {"delete", [](TcxSpinEdit& E) { E.DeleteSelectedText(); }},
    });
    for (const auto& [Name, Attempt] : Attempts) {
        Edit->SetValue(Variant::Int64(123));
        Edit->SetSelStart(1);
        Edit->SetSelLength(0);
        Attempt(*Edit);
        ASSERT_EQ(Edit->Text(), "123") << Name;
        Edit->SetText("abc");
        double Read = -1;
        EXPECT_NO_THROW(Read = Value()) << Name;
        EXPECT_EQ(Read, 123) << Name;
    }
}

// A paste by Ctrl+V is typed, and its change takes the typing with it: while the keys are still
// held, a text the program sets is the program's, so reading the value does not parse it.
TEST_F(SpinEditTest, AKeyboardPasteLeavesNoTypingForTheProgramsTextBeforeTheKeysAreReleased) {
    Edit->Properties().SetValueType(vtInt);
    Edit->Properties().SetExceptionOnInvalidInput(true);
    Focus();
    Edit->SelectAll();
    pf::Clipboard().SetAsText("7");
    Input.HoldKey(pw::VK_CONTROL);
    Input.HoldKey('V', QString(QChar(0x16)));
    ASSERT_EQ(Edit->Text(), "7");
    EXPECT_EQ(Value(), 7);
    EXPECT_FALSE(Edit->IsTyping());
    Edit->SetText("abc");
    EXPECT_NO_THROW(Value());
    Input.ReleaseKey('V');
    Input.ReleaseKey(pw::VK_CONTROL);
    testsupport::PumpUntilIdle();
}

// Side by side, a spin button is as wide as four arrow sizes less three, and the arrow size
// follows the editor's font: a larger font makes wider buttons with larger arrows.
TEST_F(SpinEditTest, SideBySideButtonsAndTheirArrowsGrowWithTheFont) {
    Edit->SetBounds(10, 10, 200, 60);
    Edit->Properties().SpinButtons().SetPosition(sbpHorzRight);
    auto& V = dynamic_cast<TcxSpinEditViewInfo&>(Edit->EditViewInfo());
    std::vector<int> Widths, Arrows;
    for (const int Size : {8, 24}) {
        Edit->Style().Font().SetSize(Size);
        testsupport::PumpUntilIdle();
        const pg::TRect B = Edit->EditViewInfo().ButtonsInfo[0].Bounds;
        Widths.push_back(B.Right - B.Left);
        Arrows.push_back(V.ArrowSize);
        EXPECT_EQ(B.Right - B.Left, 4 * V.ArrowSize - 3) << Size << " points";
    }
    EXPECT_GT(Arrows[0], 2) << "an 8-point font's arrow";
    EXPECT_GT(Arrows[1], Arrows[0]) << "the arrow of a font three times as large";
    EXPECT_GT(Widths[1], Widths[0]);
}

// A double click on a spin button is two presses: two steps, and nothing repeats after it.
TEST_F(SpinEditTest, ADoubleClickOnASpinButtonStepsTwice) {
    Focus();
    Input.MoveTo(ButtonCentre(1));
    Input.Click(ButtonCentre(1));
    Input.Click(ButtonCentre(1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Value(), 2);
    EXPECT_EQ(Edit->RepeatTimer(), nullptr);
    Wait(600);
    EXPECT_EQ(Value(), 2);
}

// With only the top bound set the value steps freely below it; two equal bounds are no bounds.
TEST_F(SpinEditTest, OneBoundLimitsOnlyItsSideAndEqualBoundsNone) {
    Edit->Properties().SetValueType(vtInt);
    Focus();
    Edit->Properties().SetMaxValue(9);
    Input.TypeKey(pw::VK_DOWN);
    EXPECT_EQ(Edit->Value().AsInt64(), -1);
    Edit->SetValue(Variant::Int64(9));
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->Value().AsInt64(), 9);
    Edit->Properties().SetMinValue(9);
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->Value().AsInt64(), 10);
}

// A held button released away from the editor stops repeating all the same.
TEST_F(SpinEditTest, AButtonReleasedAwayFromTheEditorStopsRepeating) {
    Focus();
    const pw::TPoint Up = ButtonCentre(1);
    Input.MoveTo(Up);
    Input.Press(Up);
    ASSERT_EQ(Value(), 1);
    const pw::TPoint Away = Form->ClientToScreen(pg::TPoint{250, 150});
    Input.MoveTo(Away);
    Input.Release(Away);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->RepeatTimer(), nullptr);
    EXPECT_EQ(Edit->PressedSpinButton(), 0);
    EXPECT_NE(pw::GetCapture(), Edit->Handle());
    const double After = Value();
    Wait(600);
    EXPECT_EQ(Value(), After);
}

// A spin edit that posts each step at once, whose validate handler frees it as the user steps it
// by its button or the Up key, is touched no more and holds the mouse no more.
TEST_F(SpinEditTest, AnEditorPostingEachStepFreedByItsValidateHandlerIsLeftUntouched) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        MakeEditAgainIfFreed();
        Edit->Properties().SetImmediatePost(true);
        Focus();
        int Validated = 0;
        Edit->Properties().OnValidate = test::FreesOnFirstRun(*Form, Edit, Validated);
        const pw::TPoint Button = ButtonCentre(1);
        if (byKey) {
            Input.TypeKey(pw::VK_UP);
        } else {
            Input.MoveTo(Button);
            Input.Press(Button);
        }
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Validated, 1);
        EXPECT_EQ(Edit, nullptr);
        if (!byKey) Input.Release(Button);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
        Wait(500);
        if (Edit) Form->FreeComponent(*std::exchange(Edit, nullptr));
    }
}

// A spin edit that posts each step at once, whose validate handler frees it at the held
// button's repeat or at a wheel turn, is touched no more and holds the mouse no more.
TEST_F(SpinEditTest, AnEditorPostingEachStepFreedByItsValidateHandlerAtARepeatOrAWheelTurn) {
    for (const bool byWheel : {false, true}) {
        SCOPED_TRACE(byWheel);
        MakeEditAgainIfFreed();
        Edit->Properties().SetImmediatePost(true);
        Focus();
        int Validated = 0;
        bool Freed = false;
        auto* Test = this;
        // The press validates once; the repeat's validation frees the editor. The wheel's first.
        const int FreeAt = byWheel ? 1 : 2;
        Edit->Properties().OnValidate = [Test, &Validated, &Freed, FreeAt](auto&&...) {
            if (Freed || ++Validated < FreeAt) return;
            Freed = true;
            Test->Form->FreeComponent(*std::exchange(Test->Edit, nullptr));
        };
        const pw::TPoint Button = ButtonCentre(1);
        if (byWheel) {
            Input.Wheel(Edit->ClientToScreen({20, 10}), 120);
        } else {
            Input.MoveTo(Button);
            Input.Press(Button);
            Wait(500);
        }
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Freed);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
        if (!byWheel) Input.Release(Button);
        Wait(500);
        if (Edit) Form->FreeComponent(*std::exchange(Edit, nullptr));
    }
}

// A held spin button's repeat steps the value on a timer tick; a change handler that frees the
// editor there leaves it, and the timer it owned, untouched, and nothing repeats after.
TEST_F(SpinEditTest, AnEditorFreedByItsChangeHandlerAtAHeldButtonsRepeatIsLeftUntouched) {
    for (const bool OnEditValueChanged : {false, true}) {
        SCOPED_TRACE(OnEditValueChanged);
        MakeEditAgainIfFreed();
        Focus();
        int Changes = 0;
        auto* Test = this;
        // The press steps once; the first repeat frees the editor.
        auto Frees = [Test, &Changes](pc::TObject*) {
            if (++Changes != 2) return;
            Test->Form->FreeComponent(*std::exchange(Test->Edit, nullptr));
        };
        if (OnEditValueChanged)
            Edit->Properties().OnEditValueChanged = Frees;
        else
            Edit->Properties().OnChange = Frees;
        const pw::TPoint Button = ButtonCentre(1);
        Input.MoveTo(Button);
        Input.Press(Button);
        ASSERT_EQ(Changes, 1);
        Wait(400);
        EXPECT_EQ(Changes, 2);
        EXPECT_EQ(Edit, nullptr);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
        Wait(500);
        EXPECT_EQ(Changes, 2);
        Input.Release(Button);
        if (Edit) Form->FreeComponent(*std::exchange(Edit, nullptr));
    }
}

// An in-place spin edit its host activates by a double click on a spin button steps at the
// replayed press; a change handler that frees the editor there leaves it untouched.
TEST_F(SpinEditTest,
       AnInPlaceEditorFreedByItsChangeHandlerAsADoubleClickActivatingItStepsIsLeftUntouched) {
    Form->FreeComponent(*std::exchange(Edit, nullptr));
    Edit = &Form->Own<TcxSpinEdit>(true);
    Edit->SetParent(Form);
    Edit->SetBoundsRect({10, 10, 130, 31});
    Edit->HandleNeeded();
    pc::ProcessMessages();
    int Runs = 0;
    Edit->Properties().OnChange = test::FreesOnFirstRun(*Form, Edit, Runs);
    const pg::TPoint OnHost = Form->ScreenToClient(ButtonCentre(1));
    Edit->ActivateByMouse(pf::ssLeft | pf::ssDouble, OnHost.X, OnHost.Y);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Edit, nullptr);
    EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
    Wait(500);
}

// A spin edit left with a typed number outside its range shows the bound; a change or
// edit-value-changed handler that frees the editor there leaves it untouched, whether the user
// leaves by Tab or by clicking another control.
TEST_F(SpinEditTest, AnEditorFreedByItsChangeHandlerAsLeavingCorrectsATypedNumberIsLeftUntouched) {
    for (const bool ByValueChanged : {false, true}) {
        for (const bool ByClick : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "value changed " << ByValueChanged << ", click " << ByClick);
            MakeEditAgainIfFreed();
            Edit->Properties().SetValueType(vtInt);
            Bounds(0, 9);
            pf::TEdit& Elsewhere = FocusElsewhere();
            Edit->SetValue(Variant::Int64(4));
            Focus();
            Edit->SelectAll();
            for (char Ch : std::string("20"))
                Input.TypeKey(0, QString(QChar(Ch)));
            testsupport::PumpUntilIdle();
            ASSERT_EQ(Edit->Text(), "20");
            int Runs = 0;
            test::FreeOnFirstChange(*Form, Edit, ByValueChanged, Runs);
            if (ByClick)
                Input.Click(Elsewhere.ClientToScreen({10, 10}));
            else
                Input.TypeKey(pw::VK_TAB, "\t");
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Runs, 1);
            EXPECT_EQ(Edit, nullptr);
        }
    }
}

} // namespace
} // namespace toolkit::edit
