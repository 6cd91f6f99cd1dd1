#include "toolkit/edit/cx_check_box.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "toolkit/edit/cx_check_box_view.h"
#include "toolkit/edit/cx_edit_repository.h"
#include "toolkit/edit/editor_registrations.h"

#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/message_loop.h"
#include "platform/core/streams.h"
#include "platform/forms/actions.h"
#include "platform/forms/forms.h"
#include "platform/win/input_state.h"
#include "platform/win/monitors.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
using toolkit::base::testing_support::ClassicColors;
using toolkit::base::testing_support::TestSurface;

// ---- properties ----

TEST(CheckBoxPropertiesTest, ValuesMapToStatesAndTexts) {
    TcxCheckBoxProperties P(nullptr);
    EXPECT_EQ(P.GetState(Variant::Boolean(true)), cbsChecked);
    EXPECT_EQ(P.GetState(Variant::Boolean(false)), cbsUnchecked);
    EXPECT_EQ(P.GetState(Variant::Null()), cbsGrayed);
    // A value that matches none of the three shows grayed and is not valid.
    Variant Other = Variant::String("maybe");
    EXPECT_EQ(P.GetState(Other), cbsGrayed);
    EXPECT_FALSE(P.IsEditValueValid(Other, false));
    EXPECT_EQ(P.GetDisplayText(Variant::Boolean(true)), "True");
    EXPECT_EQ(P.GetDisplayText(Variant::Boolean(false)), "False");
    EXPECT_EQ(P.GetDisplayText(Other), "");
    EXPECT_EQ(P.GetSupportedOperations(), 1453u);
    EXPECT_TRUE(P.IsActivationKey(' '));
    EXPECT_FALSE(P.IsActivationKey('x'));
}

TEST(CheckBoxPropertiesTest, CollidingValueTriplesAreRefused) {
    struct Case {
        Variant Checked, Grayed, Unchecked;
        bool Accepted;
    };
    const Case Cases[] = {
        {Variant::Integer(1), Variant::Integer(2), Variant::Integer(0), true},
        {Variant::Integer(1), Variant::Integer(1), Variant::Integer(0), false},
        {Variant::Integer(1), Variant::Integer(2), Variant::Integer(1), false},
        {Variant::Null(), Variant::Integer(2), Variant::Integer(0), false},
        {Variant::Integer(1), Variant::Integer(2), Variant::Null(), false},
        // Of another type, the same number is another value.
        {Variant::String("1"), Variant::Null(), Variant::Integer(1), true},
    };
    for (const Case& C : Cases) {
        TcxCheckBoxProperties P(nullptr);
        int Changes = 0;
        P.OnPropertiesChanged = [&](TcxCustomEditProperties*) { ++Changes; };
        EXPECT_EQ(P.SetValues(C.Checked, C.Grayed, C.Unchecked), C.Accepted);
        EXPECT_EQ(Changes, C.Accepted ? 1 : 0);
        if (!C.Accepted) {
            EXPECT_EQ(P.ValueChecked().VarType(), Variant::Boolean(true).VarType());
        }
    }
    TcxCheckBoxProperties P(nullptr);
    P.SetValueChecked(Variant::Boolean(false)); // would equal ValueUnchecked
    EXPECT_TRUE(P.ValueChecked().AsBoolean());
}

TEST(CheckBoxPropertiesTest, GlyphIndexByStateButtonAndCount) {
    struct Case {
        TcxCheckBoxState State;
        TcxCheckButtonState Button;
        int Count, Expected;
    };
    const Case Cases[] = {
        {cbsUnchecked, ecsNormal, 6, 0},  {cbsChecked, ecsNormal, 6, 1},
        {cbsGrayed, ecsNormal, 6, 2},     {cbsChecked, ecsPressed, 6, 4},
        {cbsGrayed, ecsPressed, 6, 5},    {cbsChecked, ecsPressed, 4, 3},
        {cbsUnchecked, ecsPressed, 4, 2}, {cbsChecked, ecsPressed, 3, 1},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(cxCheckBoxGlyphIndex(C.State, C.Button, C.Count), C.Expected)
            << C.State << " " << int(C.Button) << " " << C.Count;
}

TEST(CheckBoxPropertiesTest, TheUnitRegistersThePropertiesAndMakesTheMask) {
    InitializeCheckBoxUnit();
    EXPECT_GE(GetRegisteredEditProperties().IndexOf(&TcxCheckBoxProperties::ClassRef()), 0);
    ASSERT_NE(cxCheckBoxMaskBitmap(), pg::HBITMAP{});
    FinalizeCheckBoxUnit();
}

// ---- the editor ----

class CheckBoxTest : public ::testing::Test {
protected:
    CheckBoxTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
        Box = &Form->Own<TcxCheckBox>();
        Box->SetParent(Form);
        Box->SetBoundsRect({10, 10, 130, 31});
        Box->SetCaption("Option");
        Box->OnClick = [this](pc::TObject*) { ++Clicks; };
        Box->Properties().OnChange = [this](pc::TObject*) { ++Changes; };
        Form->Show();
        Box->HandleNeeded();
        pc::ProcessMessages();
    }
    ~CheckBoxTest() override { test::FreeTestForm(Owner); }
    // A box in the place of one a case freed, so that the next case has one.
    void MakeBoxAgainIfFreed() {
        if (Box) return;
        Box = &Form->Own<TcxCheckBox>();
        Box->SetParent(Form);
        Box->SetBoundsRect({10, 10, 130, 31});
        Box->SetCaption("Option");
        Box->HandleNeeded();
        pc::ProcessMessages();
    }
    // A handler that frees the box once, the first time it is told, and marks Freed.
    std::function<void(pc::TObject*)> FreeBoxOnce(bool& Freed) {
        return [this, &Freed](pc::TObject*) {
            if (Freed) return;
            Freed = true;
            Form->FreeComponent(*std::exchange(Box, nullptr));
        };
    }
    // The box's click or change handler frees it.
    void FreeBoxByClickOrChange(bool onChange, bool& Freed) {
        if (onChange)
            Box->Properties().OnChange = FreeBoxOnce(Freed);
        else
            Box->OnClick = FreeBoxOnce(Freed);
    }
    pw::TPoint CheckCentre() {
        const TRect R = Box->CheckBoxViewInfo().CheckBoxRect;
        return Box->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }

    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
    TcxCheckBox* Box = nullptr;
    int Clicks = 0, Changes = 0;
    testsupport::InputDriver Input;
};

TEST_F(CheckBoxTest, StartsUncheckedAtItsDefaultWidth) {
    auto& Fresh = Form->Own<TcxCheckBox>();
    EXPECT_EQ(Fresh.State(), cbsUnchecked);
    EXPECT_EQ(Fresh.Width(), 121);
    EXPECT_FALSE(Fresh.EditValue().AsBoolean());
}

// The box's own look (no frame) is no font of its own: a new box follows its form's font.
TEST_F(CheckBoxTest, ANewBoxFollowsItsFormsFont) {
    auto& Other = Form->Own<TcxCheckBox>();
    EXPECT_TRUE(Other.ParentFont());
    Other.SetParent(Form);
    Form->Font().SetName("Small Fonts");
    EXPECT_TRUE(Other.ParentFont());
    EXPECT_EQ(Other.Font().Name(), "Small Fonts");
}

TEST_F(CheckBoxTest, ToggleCyclesWithAndWithoutGrayed) {
    struct Case {
        bool AllowGrayed;
        TcxCheckBoxState From, To;
    };
    const Case Cases[] = {
        {false, cbsUnchecked, cbsChecked}, {false, cbsChecked, cbsUnchecked},
        {false, cbsGrayed, cbsChecked},    {true, cbsUnchecked, cbsGrayed},
        {true, cbsGrayed, cbsChecked},     {true, cbsChecked, cbsUnchecked},
    };
    for (const Case& C : Cases) {
        Box->Properties().SetAllowGrayed(C.AllowGrayed);
        Box->SetState(C.From);
        ASSERT_EQ(Box->State(), C.From);
        Clicks = Changes = 0;
        Box->Toggle();
        EXPECT_EQ(Box->State(), C.To) << C.AllowGrayed << " " << C.From;
        EXPECT_EQ(Clicks, 1);
        EXPECT_EQ(Changes, 1);
    }
}

TEST_F(CheckBoxTest, AnUnmatchedValueShowsGrayedAndTogglesToChecked) {
    Box->SetEditValue(Variant::String("neither"));
    EXPECT_EQ(Box->State(), cbsGrayed);
    Box->Toggle();
    EXPECT_EQ(Box->State(), cbsChecked);
    EXPECT_TRUE(Box->EditValue().AsBoolean());
}

TEST_F(CheckBoxTest, SettingTheSameStateFiresNothing) {
    Box->SetState(cbsChecked);
    Clicks = Changes = 0;
    int ValueChanges = 0;
    Box->Properties().OnEditValueChanged = [&](pc::TObject*) { ++ValueChanges; };
    Box->SetState(cbsChecked);
    Box->SetChecked(true);
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(ValueChanges, 0);
}

TEST_F(CheckBoxTest, AClickAndSpaceToggle) {
    Input.Click(CheckCentre());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->State(), cbsChecked);
    EXPECT_EQ(Clicks, 1);
    // While Space is held the check shows pressed; its release toggles.
    Box->SetFocus();
    testsupport::PumpUntilIdle();
    Input.HoldKey(pw::VK_SPACE);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsPressed);
    EXPECT_EQ(Box->State(), cbsChecked);
    Input.ReleaseKey(pw::VK_SPACE);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->State(), cbsUnchecked);
    Box->Properties().SetAllowGrayed(true);
    Input.TypeKey(pw::VK_SPACE);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->State(), cbsGrayed);
    Input.Click(CheckCentre());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->State(), cbsChecked);
}

// Linked to an action, the box shows the action's Checked without firing its own events, and
// a click runs the action; a state the action gives is not stored.
TEST_F(CheckBoxTest, AnActionGivesItsCheckedStateAndRunsOnAClick) {
    auto& Action = Form->Own<pf::TCustomAction>();
    Action.SetCaption("From the action");
    Action.SetChecked(true);
    int Runs = 0;
    Action.SetOnExecute([&](pc::TObject*) { ++Runs; });
    Clicks = Changes = 0;
    Box->SetAction(&Action);
    EXPECT_EQ(Box->Caption(), "From the action");
    EXPECT_EQ(Box->State(), cbsChecked);
    EXPECT_FALSE(Box->IsStateStored());
    Action.SetChecked(false);
    EXPECT_EQ(Box->State(), cbsUnchecked);
    EXPECT_FALSE(Box->IsStateStored());
    EXPECT_EQ(Changes, 0);

    Input.Click(CheckCentre());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->State(), cbsChecked);
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Box->IsStateStored());
    // The box shows its own state now: the action's next value passes it by; once the two
    // agree again the box follows.
    Action.SetChecked(true);
    Action.SetChecked(false);
    EXPECT_EQ(Box->State(), cbsUnchecked);
    // A grayed box shows no checked state of the action's.
    Box->SetState(cbsGrayed);
    Action.SetChecked(true);
    EXPECT_EQ(Box->State(), cbsGrayed);
    EXPECT_TRUE(Box->IsStateStored());

    Box->SetAction(nullptr);
    EXPECT_EQ(Box->Action(), nullptr);
    EXPECT_TRUE(Box->IsStateStored());
}

// A box in a form stream keeps its state, with the values of its own that stand for it; the
// unchecked state is left out and read back as such, over whatever state the box read into had.
// Reading tells OnClick nothing, not even of the states the values make as they come one by one.
TEST_F(CheckBoxTest, EachStateSurvivesAFormStream) {
    for (const bool OwnValues : {false, true}) {
        for (const TcxCheckBoxState State : {cbsUnchecked, cbsChecked, cbsGrayed}) {
            SCOPED_TRACE(std::to_string(OwnValues) + " " + std::to_string(State));
            if (OwnValues) {
                ASSERT_TRUE(Box->Properties().SetValues(Variant::String("Y"), Variant::String("?"),
                                                        Variant::String("N")));
            }
            Box->SetState(State);
            pc::TMemoryStream Stream;
            Stream.WriteComponent(*Box);
            const std::string Written(Stream.Bytes().begin(), Stream.Bytes().end());
            EXPECT_EQ(Written.find("\x05State") != std::string::npos, State != cbsUnchecked);

            auto& Copy = Form->Own<TcxCheckBox>();
            Copy.SetParent(Form);
            Copy.SetState(cbsChecked);
            Clicks = Changes = 0;
            Copy.OnClick = [this](pc::TObject*) { ++Clicks; };
            Stream.SetPosition(0);
            Stream.ReadComponent(Copy);
            EXPECT_EQ(Stream.Position(), Stream.Size());
            EXPECT_EQ(Copy.State(), State);
            EXPECT_EQ(Copy.EditValue().VarType(), Box->EditValue().VarType());
            EXPECT_EQ(Copy.EditValue().AsString(), Box->EditValue().AsString());
            EXPECT_EQ(Clicks, 0);
        }
    }
}

// The values of a box come back from a form stream as they were, type and all: a number 0 or a
// text "True" is not the logical default it compares equal to loosely, so it is written; and,
// read one by one, a value must not be refused for colliding with one the box held before.
TEST_F(CheckBoxTest, EveryValueTripleSurvivesAFormStream) {
    struct Case {
        const char* Name;
        Variant Checked, Grayed, Unchecked;
    };
    const Case Cases[] = {
        {"swapped logicals", Variant::Boolean(false), Variant::Null(), Variant::Boolean(true)},
        {"numbers", Variant::Integer(1), Variant::Null(), Variant::Integer(0)},
        {"texts", Variant::String("True"), Variant::Null(), Variant::String("False")},
        {"grayed false", Variant::Boolean(true), Variant::Boolean(false), Variant::String("N")},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto& Source = Form->Own<TcxCheckBox>();
        Source.SetParent(Form);
        ASSERT_TRUE(Source.Properties().SetValues(C.Checked, C.Grayed, C.Unchecked));
        Source.SetState(cbsChecked);
        pc::TMemoryStream Stream;
        Stream.WriteComponent(Source);

        auto& Copy = Form->Own<TcxCheckBox>();
        Copy.SetParent(Form);
        Stream.SetPosition(0);
        Stream.ReadComponent(Copy);
        for (const auto& [Read, Written] :
             {std::pair{Copy.Properties().ValueChecked(), C.Checked},
              std::pair{Copy.Properties().ValueGrayed(), C.Grayed},
              std::pair{Copy.Properties().ValueUnchecked(), C.Unchecked}}) {
            EXPECT_EQ(Read.VarType(), Written.VarType());
            EXPECT_EQ(Read.IsNull() ? "" : Read.AsString(),
                      Written.IsNull() ? "" : Written.AsString());
        }
        EXPECT_EQ(Copy.State(), cbsChecked);
        EXPECT_EQ(Copy.EditValue().VarType(), C.Checked.VarType());
    }
}

// A data field hands the box its values as wide numbers, small numbers or wide texts; each
// comes back from a form stream as the same type and value, or a record checked before saving
// shows grayed after loading. (The stream has no unsigned integers: those come back signed.)
TEST_F(CheckBoxTest, ValuesOfEveryStreamableTypeSurviveAFormStream) {
    struct Case {
        const char* Name;
        Variant Checked, Grayed, Unchecked;
    };
    const Case Cases[] = {
        {"wide numbers", Variant::Int64(1), Variant::Null(), Variant::Int64(0)},
        {"a wide number beyond 32 bits", Variant::Int64(5000000000LL), Variant::Null(),
         Variant::Int64(0)},
        {"tiny numbers", Variant::Ordinal(pc::varShortInt, 1), Variant::Null(),
         Variant::Ordinal(pc::varShortInt, 0)},
        {"small numbers", Variant::Ordinal(pc::varSmallint, 1), Variant::Null(),
         Variant::Ordinal(pc::varSmallint, 0)},
        {"wide texts", Variant::WideString(u"Y"), Variant::Null(), Variant::WideString(u"N")},
        {"floating numbers", Variant::Double(1), Variant::Null(), Variant::Double(0)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto& Source = Form->Own<TcxCheckBox>();
        Source.SetParent(Form);
        ASSERT_TRUE(Source.Properties().SetValues(C.Checked, C.Grayed, C.Unchecked));
        Source.SetState(cbsChecked);
        pc::TMemoryStream Stream;
        Stream.WriteComponent(Source);

        auto& Copy = Form->Own<TcxCheckBox>();
        Copy.SetParent(Form);
        Stream.SetPosition(0);
        try {
            Stream.ReadComponent(Copy);
        } catch (const std::exception& E) {
            ADD_FAILURE() << "reading failed: " << E.what();
            continue;
        }
        for (const auto& [Read, Written] :
             {std::pair{Copy.Properties().ValueChecked(), C.Checked},
              std::pair{Copy.Properties().ValueUnchecked(), C.Unchecked}}) {
            EXPECT_EQ(Read.VarType(), Written.VarType());
            EXPECT_EQ(Read.AsString(), Written.AsString());
        }
        EXPECT_EQ(Copy.State(), cbsChecked);
        // The value a data field holds shows as it did before saving.
        Copy.SetEditValue(C.Checked);
        EXPECT_EQ(Copy.State(), cbsChecked);
    }
}

// Values of a kind the form stream has no place for stop the form from being written, rather
// than being left out and coming back as the logical defaults.
TEST_F(CheckBoxTest, ValuesTheFormStreamCannotHoldAreRefusedWhenWriting) {
    auto& Source = Form->Own<TcxCheckBox>();
    Source.SetParent(Form);
    ASSERT_TRUE(Source.Properties().SetValues(Variant::Currency(10000), Variant::Null(),
                                              Variant::Currency(0)));
    pc::TMemoryStream Stream;
    EXPECT_THROW(Stream.WriteComponent(Source), pc::EWriteError);
}

// The three values, each as its type and text, to compare with what was written.
std::string ValuesOf(const TcxCustomCheckBoxProperties& P) {
    std::string Result;
    for (const Variant& Value : {P.ValueChecked(), P.ValueGrayed(), P.ValueUnchecked()})
        Result +=
            std::to_string(Value.VarType()) + ":" + (Value.IsNull() ? "" : Value.AsString()) + " ";
    return Result;
}

std::string ValuesOf(const Variant& Checked, const Variant& Grayed, const Variant& Unchecked) {
    TcxCheckBoxProperties P(nullptr);
    EXPECT_TRUE(P.SetValues(Checked, Grayed, Unchecked));
    return ValuesOf(P);
}

// Values of a damaged stream that collide are refused as a whole, and leave nothing behind that
// the next stream's values would be taken with.
TEST_F(CheckBoxTest, CollidingValuesReadAreRefusedAndForgotten) {
    auto& Source = Form->Own<TcxCheckBox>();
    Source.SetParent(Form);
    ASSERT_TRUE(Source.Properties().SetValues(Variant::Boolean(false), Variant::Null(),
                                              Variant::Boolean(true)));
    pc::TMemoryStream Written;
    Written.WriteComponent(Source);
    std::vector<std::uint8_t> Bytes = Written.Bytes();
    const std::string Text(Bytes.begin(), Bytes.end());
    const std::size_t Unchecked = Text.find("ValueUnchecked");
    ASSERT_NE(Unchecked, std::string::npos);
    const std::size_t Type = Unchecked + std::string("ValueUnchecked").size();
    ASSERT_EQ(Bytes[Type], pc::vaTrue);
    Bytes[Type] = pc::vaFalse;
    pc::TMemoryStream Damaged(std::move(Bytes));
    Box->SetParent(Form);
    Damaged.ReadComponent(*Box);
    EXPECT_EQ(ValuesOf(Box->Properties()),
              ValuesOf(Variant::Boolean(true), Variant::Null(), Variant::Boolean(false)));

    // A stream that holds the grayed value alone.
    auto& Grayed = Form->Own<TcxCheckBox>();
    Grayed.SetParent(Form);
    Grayed.Properties().SetValueGrayed(Variant::String("G"));
    pc::TMemoryStream Stream;
    Stream.WriteComponent(Grayed);
    Stream.SetPosition(0);
    Stream.ReadComponent(*Box);
    EXPECT_EQ(ValuesOf(Box->Properties()),
              ValuesOf(Variant::Boolean(true), Variant::String("G"), Variant::Boolean(false)));
}

// A repository item of check box properties.
class TCheckBoxItem : public TcxEditRepositoryItem {
public:
    explicit TCheckBoxItem(pc::TComponent* AOwner) : TcxEditRepositoryItem(AOwner) {
        CreateProperties();
    }

protected:
    const TcxCustomEditPropertiesClass& GetPropertiesClass() const override {
        return TcxCheckBoxProperties::ClassRef();
    }
};

// A box that takes its values from a repository item comes back from a form stream with its
// state, and the reading tells OnClick nothing, not even of the state the item's values give the
// value the box held before.
TEST_F(CheckBoxTest, ABoxOnARepositoryItemIsReadSilently) {
    auto& Item = Form->Own<TCheckBoxItem>();
    Item.SetName("CheckItem");
    auto& ItemProperties = static_cast<TcxCheckBoxProperties&>(Item.Properties());
    ASSERT_TRUE(
        ItemProperties.SetValues(Variant::String("Y"), Variant::Null(), Variant::String("N")));
    auto& Source = Form->Own<TcxCheckBox>();
    Source.SetParent(Form);
    Source.SetRepositoryItem(&Item);
    Source.SetState(cbsChecked);
    ASSERT_EQ(Source.EditValue().AsString(), "Y");
    pc::TMemoryStream Stream;
    Stream.WriteComponent(Source);

    Stream.SetPosition(0);
    Stream.ReadComponent(*Box);
    EXPECT_EQ(Box->RepositoryItem(), &Item);
    EXPECT_EQ(Box->State(), cbsChecked);
    EXPECT_EQ(Box->EditValue().AsString(), "Y");
    EXPECT_EQ(Clicks, 0);
}

// A state that the linked action gives is the action's to store, not the box's.
TEST_F(CheckBoxTest, AStateAnActionGivesIsNotWritten) {
    auto& Action = Form->Own<pf::TCustomAction>();
    Action.SetChecked(true);
    Box->SetAction(&Action);
    ASSERT_EQ(Box->State(), cbsChecked);
    pc::TMemoryStream Stream;
    Stream.WriteComponent(*Box);
    const std::string Written(Stream.Bytes().begin(), Stream.Bytes().end());
    EXPECT_EQ(Written.find("State"), std::string::npos);

    // Once the box goes its own way, its state is its own again.
    Box->SetState(cbsGrayed);
    pc::TMemoryStream Own;
    Own.WriteComponent(*Box);
    auto& Copy = Form->Own<TcxCheckBox>();
    Copy.SetParent(Form);
    Own.SetPosition(0);
    Own.ReadComponent(Copy);
    EXPECT_EQ(Copy.State(), cbsGrayed);
}

TEST_F(CheckBoxTest, TheCaptionsAcceleratorFocusesAndToggles) {
    Box->SetCaption("&Option");
    auto& Other = Form->Own<TcxCheckBox>();
    Other.SetParent(Form);
    Other.SetBoundsRect({10, 40, 130, 61});
    Other.SetCaption("&Second");
    Other.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_FALSE(Box->Focused());
    const auto AltKey = [&](int Key, const char* Text) {
        Input.HoldKey(pw::VK_MENU);
        Input.TypeKey(Key, Text);
        Input.ReleaseKey(pw::VK_MENU);
        testsupport::PumpUntilIdle();
    };
    AltKey('O', "o");
    EXPECT_TRUE(Box->Focused());
    EXPECT_EQ(Box->State(), cbsChecked);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Other.State(), cbsUnchecked);
    // Another letter belongs to no caption here.
    AltKey('Z', "z");
    EXPECT_EQ(Box->State(), cbsChecked);
    // A disabled box is not offered the character.
    Box->SetEnabled(false);
    AltKey('O', "o");
    EXPECT_EQ(Box->State(), cbsChecked);
}

// The size is measured with the check box's own view info, which its view data fills.
TEST_F(CheckBoxTest, AutoSizeTakesTheCheckAndCaptionHeight) {
    Box->SetAutoSize(false);
    Box->SetHeight(60);
    Box->SetAutoSize(true);
    testsupport::PumpUntilIdle();
    EXPECT_LT(Box->Height(), 60);
    EXPECT_GE(Box->Height(), Box->CheckBoxViewInfo().CheckSize.cy + 4);
}

// Auto-sized, a multi-line check box is as tall as its caption wrapped in its text area; a
// single-line one keeps one row.
TEST_F(CheckBoxTest, AnAutoSizedMultiLineBoxIsAsTallAsItsWrappedCaption) {
    const auto AutoSize = [this](bool MultiLine) {
        Box->Properties().SetMultiLine(MultiLine);
        Box->SetAutoSize(false);
        Box->SetAutoSize(true);
        testsupport::PumpUntilIdle();
        return Box->Height();
    };
    Box->SetCaption("one two three four five six seven eight nine ten");
    const int OneRow = AutoSize(false);
    const int Wrapped = AutoSize(true);
    ASSERT_EQ(Box->Width(), 120);
    const TRect Text = Box->CheckBoxViewInfo().TextRect;
    TcxCanvas& Canvas = toolkit::base::cxScreenCanvas();
    Canvas.SetFont(Box->Style().GetVisibleFont());
    TRect Caption{0, 0, Text.Right - Text.Left, 0};
    Canvas.TextExtent(Box->Caption(), Caption, toolkit::base::cxWordBreak);
    const int RowHeight = Canvas.TextHeight("Zg");
    EXPECT_GE(Caption.Bottom - Caption.Top, 3 * RowHeight);
    EXPECT_GE(Text.Bottom - Text.Top, Caption.Bottom - Caption.Top);
    EXPECT_GE(Wrapped, OneRow + 2 * RowHeight);
    EXPECT_EQ(AutoSize(false), OneRow);
    // Turning MultiLine on sizes an auto-sized box again.
    Box->Properties().SetMultiLine(true);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->Height(), Wrapped);
}

TEST_F(CheckBoxTest, APressReleasedOutsideDoesNotToggle) {
    Input.Press(CheckCentre());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsPressed);
    const pw::TPoint Away = Box->ClientToScreen({200, 100});
    Input.MoveTo(Away);
    Input.Release(Away);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->State(), cbsUnchecked);
}

TEST_F(CheckBoxTest, ReadOnlyRefusesTheUser) {
    Box->Properties().SetReadOnly(true);
    Input.Click(CheckCentre());
    Box->SetFocus();
    testsupport::PumpUntilIdle();
    Input.TypeKey(pw::VK_SPACE);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->State(), cbsUnchecked);
    EXPECT_EQ(Clicks, 0);
    // The program may still set it.
    Box->SetChecked(true);
    EXPECT_EQ(Box->State(), cbsChecked);
}

// Paints the box in each state and style into one surface; the check's pixels tell the state.
TEST_F(CheckBoxTest, PixelsOfEachStateAndStyle) {
    ClassicColors Colors;
    const TcxContainerBorderStyle Styles[] = {cbsNone, cbs3D, cbsUltraFlat};
    const TcxCheckBoxState States[] = {cbsUnchecked, cbsChecked, cbsGrayed};
    const int W = 120, H = 21;
    TestSurface S(3 * (W + 8) + 8, 3 * (H + 8) + 8, pg::RGB(255, 255, 255));
    toolkit::base::TcxCanvas Canvas(&S.Canvas());
    TRect Checks[3][3];
    for (int Row = 0; Row < 3; ++Row) {
        Box->Style().SetBorderStyle(Styles[Row]);
        for (int Column = 0; Column < 3; ++Column) {
            Box->SetState(States[Column]);
            Box->ShortRefreshContainer(false);
            TcxCustomCheckBoxViewInfo& V = Box->CheckBoxViewInfo();
            V.Offset(8 + Column * (W + 8), 8 + Row * (H + 8));
            Checks[Row][Column] = V.CheckBoxRect;
            V.Paint(Canvas);
        }
    }
    // Each state draws its check differently: the pixels of two states' checks differ.
    auto Differing = [&](const TRect& A, const TRect& B) {
        int N = 0;
        for (int Y = 0; Y < A.Bottom - A.Top; ++Y)
            for (int X = 0; X < A.Right - A.Left; ++X)
                N += S.At(A.Left + X, A.Top + Y) != S.At(B.Left + X, B.Top + Y);
        return N;
    };
    for (int Row = 0; Row < 3; ++Row) {
        EXPECT_FALSE(pg::IsRectEmpty(Checks[Row][0])) << Row;
        EXPECT_GT(Differing(Checks[Row][0], Checks[Row][1]), 5) << Row;
        EXPECT_GT(Differing(Checks[Row][1], Checks[Row][2]), 5) << Row;
        EXPECT_GT(Differing(Checks[Row][0], Checks[Row][2]), 5) << Row;
    }
    // Unchecked, the check's middle is the window's colour.
    const TRect& U = Checks[0][0];
    EXPECT_EQ(S.At((U.Left + U.Right) / 2, (U.Top + U.Bottom) / 2), pg::ColorToRGB(pg::clWindow));
    testsupport::TempFolder Folder("quintaron-check-box-");
    EXPECT_TRUE(S.Pixels().SavePng(Folder.PathOf("check-boxes.png")));
}

// Focused, the box frames its caption with the focus rectangle; with FullFocusRect the frame
// goes round the whole box, its check included, and a box without a caption shows its focus too.
TEST_F(CheckBoxTest, FullFocusRectFramesTheWholeBox) {
    ClassicColors Colors;
    Box->Style().SetHotTrack(false);
    Box->SetFocus();
    pc::ProcessMessages();
    ASSERT_TRUE(Box->Focused());
    // Dots of the focus frame in the client area's left column, beside the check.
    const auto DotsBesideTheCheck = [this] {
        Box->ShortRefreshContainer(false);
        TcxCustomCheckBoxViewInfo& V = Box->CheckBoxViewInfo();
        const TRect Client = V.ClientRect;
        TestSurface S(V.Bounds.Right + 8, V.Bounds.Bottom + 8, pg::RGB(1, 2, 3));
        toolkit::base::TcxCanvas Canvas(&S.Canvas());
        V.Paint(Canvas);
        int Changes = 0;
        for (int Y = Client.Top + 1; Y < Client.Bottom; ++Y)
            Changes += S.At(Client.Left, Y) != S.At(Client.Left, Y - 1);
        return Changes;
    };
    EXPECT_EQ(DotsBesideTheCheck(), 0);
    Box->Properties().SetFullFocusRect(true);
    EXPECT_EQ(Box->CheckBoxViewInfo().FocusRect, Box->CheckBoxViewInfo().ClientRect);
    EXPECT_GT(DotsBesideTheCheck(), 4);
    Box->SetCaption("");
    EXPECT_GT(DotsBesideTheCheck(), 4);
}

// A check box whose click or change handler frees it, as the user clicks it, is touched no more.
TEST_F(CheckBoxTest, ABoxFreedByItsClickOrChangeHandlerIsLeftUntouched) {
    for (const bool onChange : {false, true}) {
        SCOPED_TRACE(onChange);
        MakeBoxAgainIfFreed();
        bool Freed = false;
        FreeBoxByClickOrChange(onChange, Freed);
        const pw::TPoint P = CheckCentre();
        Input.MoveTo(P);
        Input.Click(P);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Freed);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
    }
}

// A check box whose click or change handler frees it, as a new checked value turns the value it
// holds into its checked state, is touched no more, nor are its properties.
TEST_F(CheckBoxTest, ABoxFreedByItsClickOrChangeHandlerAsItsValuesChangeIsLeftUntouched) {
    for (const bool onChange : {false, true}) {
        SCOPED_TRACE(onChange);
        MakeBoxAgainIfFreed();
        Box->SetEditValue(Variant::String("yes"));
        ASSERT_NE(Box->State(), cbsChecked);
        bool Freed = false;
        FreeBoxByClickOrChange(onChange, Freed);
        Box->Properties().SetValueChecked(Variant::String("yes"));
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Freed);
    }
}

// A check box whose click or change handler frees it, as the user toggles it by the space bar,
// is touched no more, nor is the key's release.
TEST_F(CheckBoxTest, ABoxFreedByItsClickOrChangeHandlerAtTheSpaceBarIsLeftUntouched) {
    for (const bool onChange : {false, true}) {
        SCOPED_TRACE(onChange);
        MakeBoxAgainIfFreed();
        Box->SetFocus();
        testsupport::PumpUntilIdle();
        bool Freed = false;
        FreeBoxByClickOrChange(onChange, Freed);
        Input.HoldKey(pw::VK_SPACE);
        testsupport::PumpUntilIdle();
        Input.ReleaseKey(pw::VK_SPACE);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Freed);
        Input.TypeKey(pw::VK_SPACE);
        testsupport::PumpUntilIdle();
    }
}

// A check box whose edit-value-changed handler frees it, as the user clicks it, is touched no
// more and holds the mouse no more.
TEST_F(CheckBoxTest, ABoxFreedByItsEditValueChangedHandlerAsItIsClickedIsLeftUntouched) {
    bool Freed = false;
    Box->Properties().OnEditValueChanged = FreeBoxOnce(Freed);
    const pw::TPoint P = CheckCentre();
    Input.MoveTo(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Freed);
    EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
}

// New values under the value the box holds change the state it shows: the box shows the new
// state and tells OnClick and the change events, as any other change of its state.
TEST_F(CheckBoxTest, NewValuesThatChangeTheShownStateFireClickAndChange) {
    Box->SetState(cbsChecked);
    Clicks = Changes = 0;
    ASSERT_TRUE(
        Box->Properties().SetValues(Variant::String("Y"), Variant::Null(), Variant::String("N")));
    EXPECT_EQ(Box->State(), cbsGrayed);
    EXPECT_EQ(Box->CheckBoxViewInfo().CheckState, cbsGrayed);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Changes, 1);
    // Values under which the value keeps its state change nothing the user sees.
    Clicks = Changes = 0;
    ASSERT_TRUE(Box->Properties().SetValues(Variant::String("Yes"), Variant::Null(),
                                            Variant::String("No")));
    EXPECT_EQ(Box->State(), cbsGrayed);
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(Changes, 0);
}

// The check's place by the alignment: at the left with the caption 3 pixels after it, at the
// right with the caption ending 3 pixels before it, or centred with no room for the caption;
// upright, it is centred in the box, an odd pixel left at the bottom.
TEST_F(CheckBoxTest, TheCheckAndCaptionArePlacedByTheAlignment) {
    Box->SetAutoSize(false);
    Box->SetBounds(10, 10, 120, 24);
    const auto Layout = [this](pf::TAlignment Alignment) {
        Box->Properties().Alignment().SetHorz(Alignment);
        Box->ShortRefreshContainer(false);
        return &Box->CheckBoxViewInfo();
    };
    const TcxCustomCheckBoxViewInfo* V = Layout(pf::taLeftJustify);
    const TRect Client = V->ClientRect;
    const TSize Size = V->CheckSize;
    ASSERT_GT(Client.Right - Client.Left, Size.cx + 20);
    // The check's rectangle: the client area less 2 on every side, the check upright centred.
    const int Room = Client.Bottom - Client.Top - 4;
    const int Top = Client.Top + 2 + (Room - Size.cy) / 2;
    EXPECT_EQ(V->CheckBoxRect,
              (TRect{Client.Left + 2, Top, Client.Left + 2 + Size.cx, Top + Size.cy}));
    EXPECT_EQ(V->TextRect.Left, V->CheckBoxRect.Right + 3);

    V = Layout(pf::taRightJustify);
    EXPECT_EQ(V->CheckBoxRect.Right, Client.Right - 2);
    EXPECT_EQ(V->CheckBoxRect.Right - V->CheckBoxRect.Left, Size.cx);
    EXPECT_EQ(V->TextRect.Right, V->CheckBoxRect.Left - 3);

    V = Layout(pf::taCenter);
    const int Width = Client.Right - Client.Left - 4;
    EXPECT_EQ(V->CheckBoxRect.Left, Client.Left + 2 + (Width - Size.cx) / 2);
    EXPECT_TRUE(pg::IsRectEmpty(V->TextRect));
}

// Where the look is not flat, the caption's area reaches one pixel further to the right and
// to the bottom than in a flat look.
TEST_F(CheckBoxTest, InANonFlatLookTheCaptionsAreaGrowsByOneAtTheBottomAndRight) {
    Box->SetAutoSize(false);
    Box->SetBounds(10, 10, 120, 24);
    Box->Style().LookAndFeel().SetKind(toolkit::base::lfFlat);
    Box->ShortRefreshContainer(false);
    const TRect Flat = Box->CheckBoxViewInfo().TextRect;
    const TRect Client = Box->CheckBoxViewInfo().ClientRect;
    EXPECT_EQ(Flat.Right, Client.Right - 2);
    EXPECT_EQ(Flat.Bottom, Client.Bottom - 2);

    Box->Style().LookAndFeel().SetKind(toolkit::base::lfStandard);
    Box->ShortRefreshContainer(false);
    const TRect Standard = Box->CheckBoxViewInfo().TextRect;
    ASSERT_EQ(Box->CheckBoxViewInfo().ClientRect, Client);
    EXPECT_EQ(Standard.Right, Flat.Right + 1);
    EXPECT_EQ(Standard.Bottom, Flat.Bottom + 1);
}

// The check's own border follows the border style: a single border is one pixel of the border
// colour round the check, a thick one two, a flat one one with a button-face ring inside it.
TEST_F(CheckBoxTest, TheChecksBorderFollowsTheBorderStyle) {
    ClassicColors Colors;
    struct Case {
        const char* Name;
        TcxContainerBorderStyle Style;
        int BorderWidth;
        bool FaceRingInside;
    };
    const Case Cases[] = {
        {"single", cbsSingle, 1, false},
        {"thick", cbsThick, 2, false},
        {"flat", cbsFlat, 1, true},
    };
    // The focused box's border would follow the state's own look otherwise.
    Box->Style().SetHotTrack(false);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Box->Style().SetBorderStyle(C.Style);
        Box->SetState(cbsUnchecked);
        Box->ShortRefreshContainer(false);
        TcxCustomCheckBoxViewInfo& V = Box->CheckBoxViewInfo();
        ASSERT_EQ(V.CheckBorderStyle, C.Style);
        const TRect R = V.Bounds;
        TestSurface S(R.Right + 8, R.Bottom + 8, pg::RGB(255, 255, 255));
        toolkit::base::TcxCanvas Canvas(&S.Canvas());
        V.Paint(Canvas);
        const TRect Check = V.CheckBoxRect;
        ASSERT_FALSE(pg::IsRectEmpty(Check));
        const pg::COLORREF Border = pg::ColorToRGB(V.BorderColor);
        ASSERT_NE(Border, pg::ColorToRGB(pg::clWindow));
        const int Middle = (Check.Top + Check.Bottom) / 2;
        for (int I = 0; I < C.BorderWidth; ++I) {
            EXPECT_EQ(S.At(Check.Left + I, Middle), Border) << "left, ring " << I;
            EXPECT_EQ(S.At(Check.Right - 1 - I, Middle), Border) << "right, ring " << I;
        }
        if (C.FaceRingInside) {
            EXPECT_EQ(S.At(Check.Left + 1, Middle), pg::ColorToRGB(pg::clBtnFace));
        }
    }
}

// In the ultra-flat look the check's ground tells the button state: the window's colour at rest
// and under the pointer, the button face while pressed and while disabled.
TEST_F(CheckBoxTest, TheChecksGroundFollowsItsButtonState) {
    ClassicColors Colors;
    Box->Style().SetBorderStyle(cbsUltraFlat);
    const auto CheckMiddle = [this] {
        TcxCustomCheckBoxViewInfo& V = Box->CheckBoxViewInfo();
        const TRect R = V.Bounds;
        TestSurface S(R.Right + 8, R.Bottom + 8, pg::RGB(1, 2, 3));
        toolkit::base::TcxCanvas Canvas(&S.Canvas());
        V.Paint(Canvas);
        // Unchecked, the middle of the check shows its ground.
        return S.At((V.CheckBoxRect.Left + V.CheckBoxRect.Right) / 2,
                    (V.CheckBoxRect.Top + V.CheckBoxRect.Bottom) / 2);
    };
    const pg::COLORREF Window = pg::ColorToRGB(pg::clWindow);
    const pg::COLORREF Face = pg::ColorToRGB(pg::clBtnFace);
    ASSERT_NE(Window, Face);
    EXPECT_EQ(CheckMiddle(), Window);
    Input.MoveTo(CheckCentre());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsHot);
    EXPECT_EQ(CheckMiddle(), Window);
    Input.Press(CheckCentre());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsPressed);
    EXPECT_EQ(CheckMiddle(), Face);
    const pw::TPoint Away = Box->ClientToScreen({200, 100});
    Input.MoveTo(Away);
    Input.Release(Away);
    testsupport::PumpUntilIdle();
    Box->SetEnabled(false);
    Box->ShortRefreshContainer(false);
    ASSERT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsDisabled);
    EXPECT_EQ(CheckMiddle(), Face);
}

// A glyph strip stands in for the check: each image is the strip's width by GlyphCount, and the
// image of the state is drawn, its transparent colour (the strip's bottom-left pixel) showing
// the check's ground.
TEST_F(CheckBoxTest, AGlyphStripGivesTheChecksSizeAndImage) {
    const pg::COLORREF Transparent = pg::RGB(255, 0, 255);
    const pg::COLORREF Images[6] = {pg::RGB(200, 0, 0),   pg::RGB(0, 150, 0),
                                    pg::RGB(0, 0, 200),   pg::RGB(100, 100, 0),
                                    pg::RGB(0, 100, 100), pg::RGB(100, 0, 100)};
    pf::TBitmap Strip;
    Strip.SetSize(60, 12);
    Strip.Canvas().Brush().SetColor(Transparent);
    Strip.Canvas().FillRect({0, 0, 60, 12});
    for (int I = 0; I < 6; ++I) {
        Strip.Canvas().Brush().SetColor(Images[I]);
        Strip.Canvas().FillRect({I * 10 + 3, 4, I * 10 + 7, 8});
    }
    Box->Properties().Glyph().Assign(Strip);
    Box->ShortRefreshContainer(false);
    ASSERT_TRUE(Box->Properties().IsGlyphValid());
    EXPECT_EQ(Box->CheckBoxViewInfo().CheckSize, (TSize{10, 12}));
    for (const TcxCheckBoxState State : {cbsUnchecked, cbsChecked, cbsGrayed}) {
        Box->SetState(State);
        Box->ShortRefreshContainer(false);
        TcxCustomCheckBoxViewInfo& V = Box->CheckBoxViewInfo();
        EXPECT_EQ(V.CheckBoxRect.Right - V.CheckBoxRect.Left, 10) << State;
        EXPECT_EQ(V.CheckBoxRect.Bottom - V.CheckBoxRect.Top, 12) << State;
        const TRect R = V.Bounds;
        TestSurface S(R.Right + 8, R.Bottom + 8, pg::RGB(1, 2, 3));
        toolkit::base::TcxCanvas Canvas(&S.Canvas());
        V.Paint(Canvas);
        const TRect C = V.CheckBoxRect;
        EXPECT_EQ(S.At(C.Left + 4, C.Top + 5), Images[State]) << State;
        EXPECT_EQ(S.At(C.Left, C.Top), pg::ColorToRGB(pg::clWindow)) << State;
    }
    // No images in the strip: the look's own check again.
    Box->Properties().SetGlyphCount(0);
    Box->ShortRefreshContainer(false);
    EXPECT_FALSE(Box->Properties().IsGlyphValid());
    EXPECT_NE(Box->CheckBoxViewInfo().CheckSize, (TSize{10, 12}));
}

// The box takes no double clicks: two quick clicks are two clicks, and toggle it twice.
TEST_F(CheckBoxTest, TwoQuickClicksToggleTwice) {
    Input.Click(CheckCentre());
    Input.Click(CheckCentre());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->State(), cbsUnchecked);
    EXPECT_EQ(Clicks, 2);
}

// With ImmediatePost an in-place box posts its toggled value at once, but only a value that
// passes validation.
TEST_F(CheckBoxTest, WithImmediatePostAToggleIsPostedOnlyWhenValid) {
    auto& InPlace = Form->Own<TcxCheckBox>(true);
    InPlace.SetParent(Form);
    InPlace.SetBoundsRect({10, 40, 130, 61});
    InPlace.Properties().SetImmediatePost(true);
    InPlace.HandleNeeded();
    pc::ProcessMessages();
    int Posts = 0;
    InPlace.OnPostEditValue = [&](pc::TObject*) { ++Posts; };
    bool Refuse = false;
    InPlace.Properties().OnValidate = [&](pc::TObject*, Variant&, std::string& ErrorText,
                                          bool& Error) {
        if (!Refuse) return;
        Error = true;
        ErrorText = "refused";
    };
    InPlace.Toggle();
    EXPECT_EQ(InPlace.State(), cbsChecked);
    EXPECT_EQ(Posts, 1);

    Refuse = true;
    try {
        InPlace.Toggle();
    } catch (const std::exception&) {
    }
    EXPECT_EQ(Posts, 1);
}

// A press that leaves the box and comes back with the button still down no longer holds the
// check: releasing it there does not toggle.
TEST_F(CheckBoxTest, APressThatLeftAndCameBackDoesNotToggle) {
    Input.Press(CheckCentre());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsPressed);
    Input.MoveTo(Box->ClientToScreen({200, 100}));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsNormal);
    Input.MoveTo(CheckCentre());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsNormal);
    Input.Release(CheckCentre());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->State(), cbsUnchecked);
    EXPECT_EQ(Clicks, 0);
}

// The right button neither presses the check nor toggles it.
TEST_F(CheckBoxTest, ARightClickDoesNotToggle) {
    Input.Press(CheckCentre(), Qt::RightButton);
    testsupport::PumpUntilIdle();
    EXPECT_NE(Box->CheckBoxViewInfo().CheckButtonState, ecsPressed);
    Input.Release(CheckCentre(), Qt::RightButton);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Box->State(), cbsUnchecked);
    EXPECT_EQ(Clicks, 0);
}

// In place, Space toggles the box once: its press holds the check, its character then finds
// the check held and leaves it to the release.
TEST_F(CheckBoxTest, InPlaceSpaceTogglesOnce) {
    auto& InPlace = Form->Own<TcxCheckBox>(true);
    InPlace.SetParent(Form);
    InPlace.SetBoundsRect({10, 40, 130, 61});
    InPlace.SetCaption("In place");
    int InPlaceClicks = 0;
    InPlace.OnClick = [&](pc::TObject*) { ++InPlaceClicks; };
    InPlace.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(InPlace.Focused());
    Input.TypeKey(pw::VK_SPACE, " ");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(InPlace.State(), cbsChecked);
    EXPECT_EQ(InPlaceClicks, 1);
}

// In place, a box without a caption shows its check centred unless it keeps its alignment;
// with the alignment, the check stands 2 pixels in from its side.
TEST_F(CheckBoxTest, InPlaceACaptionlessBoxCentresItsCheck) {
    auto& InPlace = Form->Own<TcxCheckBox>(true);
    InPlace.SetParent(Form);
    InPlace.SetBoundsRect({10, 40, 130, 61});
    InPlace.SetCaption("");
    InPlace.ShortRefreshContainer(false);
    const TcxCustomCheckBoxViewInfo& V = InPlace.CheckBoxViewInfo();
    const TRect Client = V.ClientRect;
    const int Width = V.CheckSize.cx;
    const int Middle = (Client.Left + Client.Right) / 2;
    EXPECT_LE(std::abs((V.CheckBoxRect.Left + V.CheckBoxRect.Right) / 2 - Middle), 2);
    EXPECT_EQ(V.CheckBoxRect.Right - V.CheckBoxRect.Left, Width);

    InPlace.Properties().SetUseAlignmentWhenInplace(true);
    InPlace.ShortRefreshContainer(false);
    EXPECT_EQ(InPlace.CheckBoxViewInfo().CheckBoxRect.Left, Client.Left + 2);
    InPlace.Properties().Alignment().SetHorz(pf::taRightJustify);
    InPlace.ShortRefreshContainer(false);
    EXPECT_EQ(InPlace.CheckBoxViewInfo().CheckBoxRect.Right, Client.Right - 2);
}

// A grayed box drawn by the system's check shows by NullStyle: as unchecked, as an inactive
// check, or as a checked one greyed.
TEST_F(CheckBoxTest, AGrayedChecksLookFollowsTheNullStyle) {
    ClassicColors Colors;
    Box->Style().SetHotTrack(false);
    Box->Style().SetBorderStyle(cbsNone);
    const auto Check = [this](TcxCheckBoxState State) {
        Box->SetState(State);
        Box->ShortRefreshContainer(false);
        TcxCustomCheckBoxViewInfo& V = Box->CheckBoxViewInfo();
        const TRect R = V.Bounds;
        TestSurface S(R.Right + 8, R.Bottom + 8, pg::RGB(1, 2, 3));
        toolkit::base::TcxCanvas Canvas(&S.Canvas());
        V.Paint(Canvas);
        std::vector<pg::COLORREF> Pixels;
        for (int Y = V.CheckBoxRect.Top; Y < V.CheckBoxRect.Bottom; ++Y)
            for (int X = V.CheckBoxRect.Left; X < V.CheckBoxRect.Right; ++X)
                Pixels.push_back(S.At(X, Y));
        return Pixels;
    };
    const auto Unchecked = Check(cbsUnchecked);
    const auto Checked = Check(cbsChecked);
    Box->Properties().SetNullStyle(nssUnchecked);
    EXPECT_EQ(Check(cbsGrayed), Unchecked);
    Box->Properties().SetNullStyle(nssInactive);
    const auto Inactive = Check(cbsGrayed);
    EXPECT_NE(Inactive, Unchecked);
    EXPECT_NE(Inactive, Checked);
    Box->Properties().SetNullStyle(nssGrayedChecked);
    const auto GrayedChecked = Check(cbsGrayed);
    EXPECT_NE(GrayedChecked, Unchecked);
    EXPECT_NE(GrayedChecked, Checked);
    EXPECT_NE(GrayedChecked, Inactive);
}

// The caption an old stream gave the properties becomes the box's text; giving the properties
// the same caption again is no change, and leaves the text the box has been given since alone.
TEST_F(CheckBoxTest, TheSameLegacyCaptionAgainLeavesTheBoxsTextAlone) {
    Box->Properties().SetCaption("Old");
    ASSERT_EQ(Box->Caption(), "Old");
    Box->SetCaption("New");
    Box->Properties().SetCaption("Old");
    EXPECT_EQ(Box->Caption(), "New");
}

// A glyph strip's pressed image shows while the check is pressed, on the button face; disabled,
// the state's image takes the disabled look on the button face.
TEST_F(CheckBoxTest, AGlyphStripShowsPressedAndDisabledLooks) {
    ClassicColors Colors;
    const pg::COLORREF Images[6] = {pg::RGB(200, 0, 0),   pg::RGB(0, 150, 0),
                                    pg::RGB(0, 0, 200),   pg::RGB(100, 100, 0),
                                    pg::RGB(0, 100, 100), pg::RGB(100, 0, 100)};
    pf::TBitmap Strip;
    Strip.SetSize(60, 12);
    Strip.Canvas().Brush().SetColor(pg::RGB(255, 0, 255));
    Strip.Canvas().FillRect({0, 0, 60, 12});
    for (int I = 0; I < 6; ++I) {
        Strip.Canvas().Brush().SetColor(Images[I]);
        Strip.Canvas().FillRect({I * 10 + 3, 4, I * 10 + 7, 8});
    }
    Box->Properties().Glyph().Assign(Strip);
    Box->ShortRefreshContainer(false);
    const auto Painted = [this](int DX, int DY) {
        TcxCustomCheckBoxViewInfo& V = Box->CheckBoxViewInfo();
        const TRect R = V.Bounds;
        TestSurface S(R.Right + 8, R.Bottom + 8, pg::RGB(1, 2, 3));
        toolkit::base::TcxCanvas Canvas(&S.Canvas());
        V.Paint(Canvas);
        return S.At(V.CheckBoxRect.Left + DX, V.CheckBoxRect.Top + DY);
    };
    const pg::COLORREF Face = pg::ColorToRGB(pg::clBtnFace);
    Input.Press(CheckCentre());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsPressed);
    EXPECT_EQ(Painted(4, 5), Images[3]);
    EXPECT_EQ(Painted(0, 0), Face);
    const pw::TPoint Away = Box->ClientToScreen({200, 100});
    Input.MoveTo(Away);
    Input.Release(Away);
    testsupport::PumpUntilIdle();

    Box->SetState(cbsChecked);
    Box->SetEnabled(false);
    Box->ShortRefreshContainer(false);
    ASSERT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsDisabled);
    EXPECT_NE(Painted(4, 5), Images[1]);
    EXPECT_NE(Painted(4, 5), Face);
    EXPECT_EQ(Painted(0, 0), Face);
}

// A new box sizes itself; its Checked is never written, its State stands for it, and the
// AutoSize it starts with is left out.
TEST_F(CheckBoxTest, ANewBoxSizesItselfAndWritesNoChecked) {
    auto& Fresh = Form->Own<TcxCheckBox>();
    Fresh.SetParent(Form);
    EXPECT_TRUE(Fresh.AutoSize());
    Fresh.SetChecked(true);
    pc::TMemoryStream Stream;
    Stream.WriteComponent(Fresh);
    const std::string Written(Stream.Bytes().begin(), Stream.Bytes().end());
    EXPECT_EQ(Written.find("\x07"
                           "Checked"),
              std::string::npos);
    EXPECT_EQ(Written.find("\x08"
                           "AutoSize"),
              std::string::npos);
    EXPECT_NE(Written.find("\x05"
                           "State"),
              std::string::npos);
}

// A new value that shows the state already shown is no click: OnClick hears only of a state
// that changed.
TEST_F(CheckBoxTest, AValueOfTheSameStateIsNoClick) {
    Box->SetEditValue(Variant::Null());
    ASSERT_EQ(Box->State(), cbsGrayed);
    Clicks = 0;
    Box->SetEditValue(Variant::String("neither"));
    EXPECT_EQ(Box->State(), cbsGrayed);
    EXPECT_EQ(Clicks, 0);
    Box->SetEditValue(Variant::Boolean(true));
    EXPECT_EQ(Clicks, 1);
}

// In the look the toolkit starts with (ultra-flat) the box's border colour lights up under the
// pointer; the check's single frame is drawn in that colour, so it lights up with it.
TEST_F(CheckBoxTest, AnUltraFlatChecksFrameLightsUpUnderThePointer) {
    ClassicColors Colors;
    Box->Style().SetBorderStyle(cbsUltraFlat);
    const auto Frame = [this] {
        TcxCustomCheckBoxViewInfo& V = Box->CheckBoxViewInfo();
        const TRect R = V.Bounds;
        TestSurface S(R.Right + 8, R.Bottom + 8, pg::RGB(1, 2, 3));
        toolkit::base::TcxCanvas Canvas(&S.Canvas());
        V.Paint(Canvas);
        return S.At(V.CheckBoxRect.Left, (V.CheckBoxRect.Top + V.CheckBoxRect.Bottom) / 2);
    };
    Input.MoveTo(CheckCentre());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsHot);
    const pg::COLORREF Highlight = pg::ColorToRGB(pg::clHighlight);
    ASSERT_EQ(pg::ColorToRGB(Box->CheckBoxViewInfo().BorderColor), Highlight);
    EXPECT_EQ(Frame(), Highlight);
    Input.Press(CheckCentre());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Box->CheckBoxViewInfo().CheckButtonState, ecsPressed);
    EXPECT_EQ(Frame(), Highlight);
    const pw::TPoint Away = Box->ClientToScreen({200, 100});
    Input.MoveTo(Away);
    Input.Release(Away);
    testsupport::PumpUntilIdle();
}

// Inside the border its style draws, the check shows the system check's face alone: the
// system's own sunken edge never shows, with no border at all either.
TEST_F(CheckBoxTest, InsideTheChecksBorderOnlyTheFaceShows) {
    ClassicColors Colors;
    struct Case {
        const char* Name;
        TcxContainerBorderStyle Style;
        int BorderWidth;
    };
    const Case Cases[] = {
        {"none", cbsNone, 0}, {"single", cbsSingle, 1}, {"thick", cbsThick, 2},
        {"flat", cbsFlat, 2}, {"3D", cbs3D, 2},
    };
    Box->Style().SetHotTrack(false);
    Box->SetState(cbsUnchecked);
    const pg::COLORREF Window = pg::ColorToRGB(pg::clWindow);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Box->Style().SetBorderStyle(C.Style);
        Box->ShortRefreshContainer(false);
        TcxCustomCheckBoxViewInfo& V = Box->CheckBoxViewInfo();
        ASSERT_EQ(V.CheckBorderStyle, C.Style);
        ASSERT_EQ(V.CheckButtonState, ecsNormal);
        const TRect R = V.Bounds;
        TestSurface S(R.Right + 8, R.Bottom + 8, pg::RGB(1, 2, 3));
        toolkit::base::TcxCanvas Canvas(&S.Canvas());
        V.Paint(Canvas);
        const TRect Check = V.CheckBoxRect;
        const int Middle = (Check.Top + Check.Bottom) / 2;
        const int Centre = (Check.Left + Check.Right) / 2;
        const int In = C.BorderWidth;
        EXPECT_EQ(S.At(Check.Left + In, Middle), Window) << "left";
        EXPECT_EQ(S.At(Check.Right - 1 - In, Middle), Window) << "right";
        EXPECT_EQ(S.At(Centre, Check.Top + In), Window) << "top";
        EXPECT_EQ(S.At(Centre, Check.Bottom - 1 - In), Window) << "bottom";
        if (In > 0) {
            EXPECT_NE(S.At(Check.Left + In - 1, Middle), Window) << "the border";
        }
    }
}

// A check box that posts at once, whose validate handler frees it as the user toggles it by a
// click or the space bar, is touched no more and holds the mouse no more.
TEST_F(CheckBoxTest, ABoxPostingAtOnceFreedByItsValidateHandlerIsLeftUntouched) {
    for (const bool bySpace : {false, true}) {
        SCOPED_TRACE(bySpace);
        MakeBoxAgainIfFreed();
        Box->Properties().SetImmediatePost(true);
        Box->SetFocus();
        testsupport::PumpUntilIdle();
        int Validated = 0;
        Box->Properties().OnValidate = test::FreesOnFirstRun(*Form, Box, Validated);
        if (bySpace) {
            Input.TypeKey(pw::VK_SPACE);
        } else {
            const pw::TPoint P = CheckCentre();
            Input.MoveTo(P);
            Input.Click(P);
        }
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Validated, 1);
        EXPECT_EQ(Box, nullptr);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
        Input.TypeKey(pw::VK_SPACE);
        testsupport::PumpUntilIdle();
        if (Box) Form->FreeComponent(*std::exchange(Box, nullptr));
    }
}

// A check box whose enter handler frees it, as the user focuses it by its caption's accelerator,
// is touched no more: nothing is left to toggle.
TEST_F(CheckBoxTest, ACheckBoxFreedByItsEnterHandlerAsItsAcceleratorFocusesItIsLeftUntouched) {
    Box->SetCaption("&Option");
    auto& Other = Form->Own<TcxCheckBox>();
    Other.SetParent(Form);
    Other.SetBoundsRect({10, 40, 130, 61});
    Other.SetFocus();
    testsupport::PumpUntilIdle();
    int Runs = 0;
    auto* Test = this;
    Box->OnEnter = [Test, &Runs](pc::TObject*) {
        if (++Runs > 1) return;
        Test->Form->FreeComponent(*std::exchange(Test->Box, nullptr));
    };
    Input.HoldKey(pw::VK_MENU);
    Input.TypeKey('O', "o");
    Input.ReleaseKey(pw::VK_MENU);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Box, nullptr);
    EXPECT_EQ(Other.State(), cbsUnchecked);
}

} // namespace
} // namespace toolkit::edit
