/*
 * Tests the helpers that prepare a filter condition row's editor from a column editor's
 * properties, and the controller that maps property classes to helper classes. The controller
 * tests register and unregister pairs, check that a lookup falls back to the nearest registered
 * ancestor class, and check that the controller exists only while something is registered. The
 * helper tests build source properties and pass them through InitializeProperties or
 * InitializeEdit into a row. They then check which settings the row keeps and which it resets.
 * Several tests also show the row on a form, drive real keys and clicks through InputDriver
 * against a manual clock, and compare operator sets built by Ops.
 */
#include "toolkit/edit/cx_filter_edit_helpers.h"

#include "toolkit/edit/cx_check_box_properties.h"
#include "toolkit/edit/cx_combo_box.h"
#include "toolkit/edit/cx_mask_edit.h"
#include "toolkit/edit/cx_popup_edit.h"
#include "toolkit/edit/cx_spin_edit.h"
#include "toolkit/edit/cx_spin_edit_properties.h"
#include "toolkit/edit/cx_text_edit.h"
#include "toolkit/edit/edit_units.h"
#include "toolkit/edit/editor_registrations.h"
#include "toolkit/edit/filter_control_strings.h"
#include "toolkit/edit/tests/combo_box_fixture.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "toolkit/base/resource_strings.h"

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/message_loop.h"
#include "platform/forms/forms.h"
#include "platform/win/messages.h"
#include "testsupport/win/input_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

// A condition row's editor as the filter machinery makes one: prepared by the helper from the
// column's properties, shown on the form with the keys.
template <class Editor>
Editor& ShowFilterRow(pf::TForm& Form, const TcxCustomFilterEditHelper& Helper,
                      const TcxCustomEditProperties& Source, const pf::TRect& Bounds) {
    // The form owns the editor, so the editor goes when the test frees the form's owner; the tests
    // never delete the editor themselves.
    auto& Edit = Form.Own<Editor>();
    Edit.SetParent(&Form);
    Edit.SetBoundsRect(Bounds);
    // Preparation runs while the editor has no window yet. HandleNeeded then forces the window, so
    // SetFocus has a handle to focus.
    Helper.InitializeEdit(Edit, Source);
    Form.Show();
    Edit.HandleNeeded();
    Edit.SetFocus();
    // Focus and paint messages are handled before the function returns, so input a test sends next
    // reaches a focused, painted editor.
    testsupport::PumpUntilIdle();
    return Edit;
}

// Builds an operator set from bit positions, so the tables can list positions instead of masks.
// For example, Ops({1, 2}) sets bits 1 and 2, and its to_ullong() is 6. No case here sets bit 0.
TcxFilterOperatorKinds Ops(std::initializer_list<int> Bits) {
    TcxFilterOperatorKinds Result;
    for (int Bit : Bits)
        Result.set(static_cast<std::size_t>(Bit));
    return Result;
}

// Lookup walks the properties class's ancestry: with only the text family registered, mask
// properties resolve to the text helper. Once the mask family has its own helper, each family
// resolves to its own.
TEST(FilterEditsController, FindsTheNearestRegisteredFamilyAndFreesItselfWhenEmpty) {
    // The test starts with no controller, so it fails if another test left registrations behind.
    ASSERT_FALSE(FilterEditsControllerExists());
    FilterEditsController().Register(&TcxTextEditProperties::ClassRef(),
                                     &TcxFilterTextEditHelper::ClassRef());
    EXPECT_EQ(FilterEditsController().FindHelper(&TcxMaskEditProperties::ClassRef()),
              &TcxFilterTextEditHelper::ClassRef())
        << "the mask properties descend from the text family";
    FilterEditsController().Register(&TcxMaskEditProperties::ClassRef(),
                                     &TcxFilterMaskEditHelper::ClassRef());
    EXPECT_EQ(FilterEditsController().FindHelper(&TcxMaskEditProperties::ClassRef()),
              &TcxFilterMaskEditHelper::ClassRef());
    EXPECT_EQ(FilterEditsController().FindHelper(&TcxTextEditProperties::ClassRef()),
              &TcxFilterTextEditHelper::ClassRef());
    FilterEditsController().Unregister(&TcxMaskEditProperties::ClassRef(),
                                       &TcxFilterMaskEditHelper::ClassRef());
    // With one registration left, the controller still exists; only the last Unregister frees it.
    EXPECT_TRUE(FilterEditsControllerExists());
    FilterEditsController().Unregister(&TcxTextEditProperties::ClassRef(),
                                       &TcxFilterTextEditHelper::ClassRef());
    EXPECT_FALSE(FilterEditsControllerExists());
    EXPECT_EQ(FilterEditsController().FindHelper(&TcxTextEditProperties::ClassRef()), nullptr);
    EXPECT_EQ(FilterEditsController().Count(), 0);
    FilterEditsController().Unregister(&TcxTextEditProperties::ClassRef(),
                                       &TcxFilterTextEditHelper::ClassRef());
    EXPECT_FALSE(FilterEditsControllerExists());
}

TEST(FilterEditsController, StartUpRegistersTheTextAndMaskHelpersAndTheEndRemovesThem) {
    {
        TcxEditUnits Units;
        const std::pair<const pc::TClass*, const TcxCustomFilterEditHelper*> Helpers[] = {
            {&TcxComboBoxProperties::ClassRef(), &TcxFilterComboBoxHelper::ClassRef()},
            {&TcxSpinEditProperties::ClassRef(), &TcxFilterSpinEditHelper::ClassRef()},
            {&TcxCheckBoxProperties::ClassRef(), &TcxFilterCheckBoxHelper::ClassRef()},
            // No helper of its own: the popup edit's family is the drop-down edit's, whose
            // nearest registered ancestor is the masked family.
            {&TcxPopupEditProperties::ClassRef(), &TcxFilterMaskEditHelper::ClassRef()},
        };
        // Each properties class is checked on its own, and its class name is streamed into any
        // failure message.
        for (const auto& [Properties, Helper] : Helpers)
            EXPECT_EQ(FilterEditsController().FindHelper(Properties), Helper)
                << Properties->ClassName();
        EXPECT_EQ(FilterEditsController().FindHelper(&TcxMaskEditProperties::ClassRef()),
                  &TcxFilterMaskEditHelper::ClassRef());
        EXPECT_EQ(FilterEditsController().FindHelper(&TcxTextEditProperties::ClassRef()),
                  &TcxFilterTextEditHelper::ClassRef());
        // IndexOf gives a negative index when the group is not registered. The ASSERT stops the
        // test before Items(Group) could be called with that index.
        const int Group =
            toolkit::base::dxResourceStringsRepository().IndexOf(cxFilterControlStringsGroup);
        ASSERT_GE(Group, 0);
        EXPECT_EQ(toolkit::base::dxResourceStringsRepository().Items(Group).Count(),
                  cxFilterControlStringCount);
        EXPECT_EQ(toolkit::base::cxGetResourceString(cxSFilterControlDialogFileFilter),
                  "Filters (*.flt)|*.flt");
    }
    EXPECT_FALSE(FilterEditsControllerExists());
}

// A unit started twice keeps its helper until its last end; only that end removes it.
TEST(FilterEditsController, TheComboAndSpinHelpersGoOnlyAtTheirUnitsLastEnd) {
    ASSERT_FALSE(FilterEditsControllerExists());
    // A table of each unit's start and end functions lets both units run the same sequence of
    // calls.
    const struct {
        const char* Name;
        void (*Initialize)();
        void (*Finalize)();
        const pc::TClass* Properties;
        const TcxCustomFilterEditHelper* Helper;
    } Units[] = {
        {"combo box", InitializeComboBoxUnit, FinalizeComboBoxUnit,
         &TcxComboBoxProperties::ClassRef(), &TcxFilterComboBoxHelper::ClassRef()},
        {"spin edit", InitializeSpinEditUnit, FinalizeSpinEditUnit,
         &TcxSpinEditProperties::ClassRef(), &TcxFilterSpinEditHelper::ClassRef()},
    };
    for (const auto& Unit : Units) {
        // Labels every failure in this iteration with the unit's name.
        SCOPED_TRACE(Unit.Name);
        Unit.Initialize();
        Unit.Initialize();
        // Two starts leave a single entry, so a repeated registration of the same pair is not
        // stored twice.
        EXPECT_EQ(FilterEditsController().Count(), 1);
        EXPECT_EQ(FilterEditsController().FindHelper(Unit.Properties), Unit.Helper);
        Unit.Finalize();
        // After the first end the helper is still found, because the unit was started twice.
        EXPECT_EQ(FilterEditsController().FindHelper(Unit.Properties), Unit.Helper);
        Unit.Finalize();
        EXPECT_FALSE(FilterEditsControllerExists());
        EXPECT_EQ(FilterEditsController().FindHelper(Unit.Properties), nullptr);
        // An end past the last does nothing.
        Unit.Finalize();
        EXPECT_EQ(FilterEditsController().Count(), 0);
    }
    // Passes either when no controller remains or when one remains with no entries.
    EXPECT_FALSE(FilterEditsControllerExists() && FilterEditsController().Count() != 0);
}

// Each editor's properties, as the filter row is asked about them.
enum class Source { Mask, Combo, Spin, CheckBox };

// Only Source::Mask uses Mask; the other kinds ignore it. The Mask case breaks out to the code
// after the switch, so every path returns. An empty Mask stands for a masked edit without a mask.
std::unique_ptr<TcxCustomEditProperties> MakeProperties(Source Kind, const char* Mask) {
    switch (Kind) {
    case Source::Combo:
        return std::make_unique<TcxComboBoxProperties>(nullptr);
    case Source::Spin:
        return std::make_unique<TcxSpinEditProperties>(nullptr);
    case Source::CheckBox:
        return std::make_unique<TcxCheckBoxProperties>(nullptr);
    case Source::Mask:
        break;
    }
    auto Properties = std::make_unique<TcxMaskEditProperties>(nullptr);
    Properties->SetEditMask(Mask);
    return Properties;
}

// One row of the operator table. A null ValueType means no value type is given, and Extended is
// passed straight to GetSupportedFilterOperators.
struct OperatorCase {
    const char* Name;
    const TcxCustomFilterEditHelper* Helper;
    Source Kind;
    const char* Mask;
    TcxValueTypeClass ValueType;
    bool Extended;
    TcxFilterOperatorKinds Expected;
};

// Read across the table: bits 7 and 8 appear only for a string value type on an editor without a
// mask, and not for the spin or check box helpers. Extended adds bits 11 to 14 for every helper
// but the check box. The check box always gets {1, 2, 9, 10}.
TEST(FilterEditHelpers, SupportedOperators) {
    const OperatorCase Cases[] = {
        {"text, no value type", &TcxFilterTextEditHelper::ClassRef(), Source::Mask, "", nullptr,
         false, Ops({1, 2, 3, 4, 5, 6, 9, 10})},
        {"text, string", &TcxFilterTextEditHelper::ClassRef(), Source::Mask, "",
         TcxStringValueTypeClass(), false, Ops({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"text, integer, extended", &TcxFilterTextEditHelper::ClassRef(), Source::Mask, "",
         TcxIntegerValueTypeClass(), true, Ops({1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14})},
        {"mask without a mask, string", &TcxFilterMaskEditHelper::ClassRef(), Source::Mask, "",
         TcxStringValueTypeClass(), false, Ops({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"mask with a mask, string, extended", &TcxFilterMaskEditHelper::ClassRef(), Source::Mask,
         "00/00", TcxStringValueTypeClass(), true, Ops({1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14})},
        {"mask without a mask, no value type", &TcxFilterMaskEditHelper::ClassRef(), Source::Mask,
         "", nullptr, false, Ops({1, 2, 3, 4, 5, 6, 9, 10})},
        {"drop-down, string", &TcxFilterDropDownEditHelper::ClassRef(), Source::Combo, "",
         TcxStringValueTypeClass(), false, Ops({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"combo box, integer, extended", &TcxFilterComboBoxHelper::ClassRef(), Source::Combo, "",
         TcxIntegerValueTypeClass(), true, Ops({1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14})},
        {"spin, string", &TcxFilterSpinEditHelper::ClassRef(), Source::Spin, "",
         TcxStringValueTypeClass(), false, Ops({1, 2, 3, 4, 5, 6, 9, 10})},
        {"spin, string, extended", &TcxFilterSpinEditHelper::ClassRef(), Source::Spin, "",
         TcxStringValueTypeClass(), true, Ops({1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14})},
        {"check box, string, extended", &TcxFilterCheckBoxHelper::ClassRef(), Source::CheckBox, "",
         TcxStringValueTypeClass(), true, Ops({1, 2, 9, 10})},
        {"check box, no value type", &TcxFilterCheckBoxHelper::ClassRef(), Source::CheckBox, "",
         nullptr, false, Ops({1, 2, 9, 10})},
    };
    for (const OperatorCase& Case : Cases) {
        auto Properties = MakeProperties(Case.Kind, Case.Mask);
        // Each case starts from an empty set, so one case's bits cannot carry into the next
        // comparison.
        TcxFilterOperatorKinds Operators;
        Case.Helper->GetSupportedFilterOperators(*Properties, Case.ValueType, Operators,
                                                 Case.Extended);
        EXPECT_EQ(Operators, Case.Expected) << Case.Name;
    }
}

// The row's editing settings are reset whatever the source had. Handlers set on the source are not
// copied, the row's own OnClosePopup survives, and a regular-expression mask becomes the extended
// kind with its text kept.
TEST(FilterEditHelpers, APreparedRowEditsLeftAlignedWithoutEventsButOnClosePopup) {
    TcxMaskEditProperties Source(nullptr);
    Source.SetMaskKind(emkRegExpr);
    Source.SetEditMask("\\d+");
    Source.SetReadOnly(true);
    Source.SetAutoSelect(false);
    Source.SetHideSelection(false);
    Source.SetBeepOnError(true);
    Source.SetValidateOnEnter(false);
    Source.Alignment().SetHorz(pf::taRightJustify);
    int Fired = 0;
    Source.OnChange = [&](platform::core::TObject*) { ++Fired; };
    Source.OnValidate = [&](platform::core::TObject*, Variant&, std::string&, bool&) { ++Fired; };

    TcxMaskEditProperties Row(nullptr);
    Row.OnClosePopup = [&](platform::core::TObject*, int) { ++Fired; };
    // The third argument is false, matching the mask helper's HasButtons() answer in
    // ClassLevelAnswers.
    TcxFilterMaskEditHelper::ClassRef().InitializeProperties(Row, Source, false);
    EXPECT_TRUE(Row.AutoSelect());
    EXPECT_TRUE(Row.HideSelection());
    EXPECT_FALSE(Row.ReadOnly());
    EXPECT_TRUE(Row.ValidateOnEnter());
    EXPECT_FALSE(Row.BeepOnError());
    EXPECT_EQ(Row.Alignment().Horz(), pf::taLeftJustify);
    EXPECT_EQ(Row.Alignment().Vert(), taTopJustify);
    EXPECT_FALSE(Row.OnChange);
    EXPECT_FALSE(Row.OnValidate);
    EXPECT_FALSE(Row.OnButtonClick);
    EXPECT_FALSE(Row.OnEditValueChanged);
    EXPECT_TRUE(Row.OnClosePopup) << "the row's own OnClosePopup stays";
    EXPECT_EQ(Row.MaskKind(), emkRegExprEx) << "a row takes the extended language";
    EXPECT_EQ(Row.EditMask(), "\\d+");
    EXPECT_EQ(TcxFilterMaskEditHelper::ClassRef().GetFilterEditClass(), &TcxMaskEdit::ClassRef());
    EXPECT_EQ(TcxFilterTextEditHelper::ClassRef().GetFilterEditClass(), &TcxTextEdit::ClassRef());
    // The base helper names no editor class; only the concrete helpers do.
    EXPECT_EQ(TcxCustomFilterEditHelper::ClassRef().GetFilterEditClass(), nullptr);
}

// The check box helper edits with a combo box and is the only helper that uses the display value.
// The drop-down helper edits with a plain masked edit even though it reports buttons.
TEST(FilterEditHelpers, ClassLevelAnswers) {
    struct Case {
        const TcxCustomFilterEditHelper* Helper;
        bool HasButtons;
        bool UseDisplayValue;
        const pc::TComponentClass* EditClass;
    };
    const Case Cases[] = {
        {&TcxFilterTextEditHelper::ClassRef(), false, false, &TcxTextEdit::ClassRef()},
        {&TcxFilterMaskEditHelper::ClassRef(), false, false, &TcxMaskEdit::ClassRef()},
        {&TcxFilterDropDownEditHelper::ClassRef(), true, false, &TcxMaskEdit::ClassRef()},
        {&TcxFilterComboBoxHelper::ClassRef(), true, false, &TcxComboBox::ClassRef()},
        {&TcxFilterSpinEditHelper::ClassRef(), true, false, &TcxSpinEdit::ClassRef()},
        {&TcxFilterCheckBoxHelper::ClassRef(), true, true, &TcxComboBox::ClassRef()},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(C.Helper->HasButtons(), C.HasButtons) << C.Helper->ClassName();
        EXPECT_EQ(C.Helper->UseDisplayValue(), C.UseDisplayValue) << C.Helper->ClassName();
        EXPECT_EQ(C.Helper->GetFilterEditClass(), C.EditClass) << C.Helper->ClassName();
        // Every helper listed here reports that it keeps the default values provider.
        EXPECT_TRUE(C.Helper->KeepsDefaultValuesProvider()) << C.Helper->ClassName();
    }
    EXPECT_TRUE(
        TcxFilterCheckBoxHelper::ClassRef().InheritsFrom(&TcxFilterComboBoxHelper::ClassRef()));
    EXPECT_TRUE(
        TcxFilterSpinEditHelper::ClassRef().InheritsFrom(&TcxFilterMaskEditHelper::ClassRef()));
}

// The row ignores the source's drop-down settings. Twenty rows become 8, a fixed list becomes an
// edit list, the drop-down no longer opens on typing, the popup aligns left and revert is off. The
// items, the buttons and the default values provider still come across.
TEST(FilterEditHelpers, APreparedComboBoxRowOpensOnDemandAndAcceptsTypedText) {
    TcxComboBoxProperties Source(nullptr);
    Source.SetDropDownRows(20);
    Source.SetDropDownListStyle(lsFixedList);
    Source.SetImmediateDropDown(true);
    Source.SetPopupAlignment(pf::taRightJustify);
    Source.SetRevertable(true);
    Source.ButtonGlyph()->SetSize(8, 8);
    Source.Items().Add("Alpha");
    TcxCustomEditDefaultValuesProvider Provider(nullptr);
    Source.SetIDefaultValuesProvider(&Provider);

    TcxComboBoxProperties Row(nullptr);
    const TcxFilterComboBoxHelper& Helper = TcxFilterComboBoxHelper::ClassRef();
    // The row is prepared with the helper's own HasButtons() answer, which is true for the combo
    // box helper, as the filter machinery does.
    Helper.InitializeProperties(Row, Source, Helper.HasButtons());
    EXPECT_EQ(Row.DropDownRows(), 8);
    EXPECT_EQ(Row.DropDownListStyle(), lsEditList);
    EXPECT_FALSE(Row.ImmediateDropDown());
    EXPECT_EQ(Row.PopupAlignment(), pf::taLeftJustify);
    EXPECT_FALSE(Row.Revertable());
    ASSERT_NE(Row.ButtonGlyph(), nullptr) << "the row keeps its drop-down button";
    // The source's 8×8 glyph is not copied: the row's glyph object exists but holds no image.
    EXPECT_TRUE(Row.ButtonGlyph()->Empty());
    EXPECT_EQ(Row.Buttons().Count(), Source.Buttons().Count());
    EXPECT_EQ(Row.Items().Count(), 1);
    EXPECT_EQ(Row.DefaultValuesProvider(), &Provider);
    EXPECT_TRUE(Row.AutoSelect());
    EXPECT_FALSE(Row.ReadOnly());
}

// A text row edits its text however the column's editor shows it, and carries the condition's
// value in and out as its edit value with the text shown for it.
TEST(FilterEditHelpers, ATextRowHasEditableTextAndCarriesItsValueAsItsText) {
    // The owner is a unique_ptr, so reset() at the end frees the form and editor before the last
    // message pass. The message loop is reset at both ends so queued messages do not cross into
    // other tests.
    auto Owner = std::make_unique<pc::TComponent>(nullptr);
    pc::ResetMessageLoop();
    TcxTextEditProperties Source(nullptr);
    // The source uses text view style 1, while the row comes back with style 0 and editable text.
    Source.SetTextViewStyle(1);
    Source.SetHideSelection(false);
    Source.SetAutoSelect(false);
    Source.SetReadOnly(true);
    auto& Form = Owner->Own<pf::TForm>();
    const TcxFilterTextEditHelper& Helper = TcxFilterTextEditHelper::ClassRef();
    auto& Edit = ShowFilterRow<TcxTextEdit>(Form, Helper, Source, {10, 10, 210, 31});
    TcxCustomTextEditProperties& Row = Edit.ActiveProperties();
    EXPECT_EQ(Row.GetTextViewStyle(), 0);
    EXPECT_FALSE(Row.TextNotEditable());
    EXPECT_TRUE(Row.HideSelection());
    EXPECT_TRUE(Row.AutoSelect());
    EXPECT_FALSE(Row.ReadOnly());

    // Setting then reading the filter value is a round trip. Text starts as "stale", so the second
    // check proves GetFilterValue writes the shown text.
    Helper.SetFilterValue(Edit, Source, Variant::String("Bass 1"));
    EXPECT_EQ(Edit.Text(), "Bass 1");
    Variant Value;
    std::string Text = "stale";
    Helper.GetFilterValue(Edit, Source, Value, Text);
    EXPECT_EQ(Value.AsString(), "Bass 1");
    EXPECT_EQ(Text, "Bass 1");
    Owner.reset();
    pc::ProcessMessages();
    pc::ResetMessageLoop();
}

// A spin row is editable and writable even when the source forbade typing and was read-only, and
// it keeps the source's button count.
TEST(FilterEditHelpers, APreparedSpinRowKeepsItsButtonsAndEditableText) {
    TcxSpinEditProperties Source(nullptr);
    Source.SetCanEdit(false);
    Source.SetReadOnly(true);
    TcxSpinEditProperties Row(nullptr);
    const TcxFilterSpinEditHelper& Helper = TcxFilterSpinEditHelper::ClassRef();
    Helper.InitializeProperties(Row, Source, Helper.HasButtons());
    EXPECT_TRUE(Row.CanEdit());
    EXPECT_FALSE(Row.ReadOnly());
    EXPECT_EQ(Row.Buttons().Count(), Source.Buttons().Count());
}

// The combo box's row is first prepared as a masked edit's: a regular-expression mask takes the
// extended language, and a masked combo box offers no text-only operators.
TEST(FilterEditHelpers, AComboBoxRowIsFirstPreparedAsAMaskedEditsRow) {
    TcxComboBoxProperties Source(nullptr);
    Source.SetMaskKind(emkRegExpr);
    Source.SetEditMask("[a-z]+");
    Source.SetBeepOnError(true);
    Source.SetValidateOnEnter(false);
    Source.Alignment().SetHorz(pf::taCenter);
    Source.OnChange = [](platform::core::TObject*) {};
    TcxComboBoxProperties Row(nullptr);
    const TcxFilterComboBoxHelper& Helper = TcxFilterComboBoxHelper::ClassRef();
    // The combo helper's preparation includes the masked edit's: mask kind, beep, validate,
    // alignment and handlers are reset as in the mask-edit test above.
    Helper.InitializeProperties(Row, Source, Helper.HasButtons());
    EXPECT_EQ(Row.MaskKind(), emkRegExprEx);
    EXPECT_EQ(Row.EditMask(), "[a-z]+");
    EXPECT_FALSE(Row.BeepOnError());
    EXPECT_TRUE(Row.ValidateOnEnter());
    EXPECT_EQ(Row.Alignment().Horz(), pf::taLeftJustify);
    EXPECT_EQ(Row.Alignment().Vert(), taTopJustify);
    EXPECT_FALSE(Row.OnChange);
    EXPECT_TRUE(Row.HideSelection());

    TcxFilterOperatorKinds Operators;
    // With a mask set, a string value type gets {1, 2, 3, 4, 5, 6, 9, 10}, which has no bits 7 or
    // 8.
    Helper.GetSupportedFilterOperators(Source, TcxStringValueTypeClass(), Operators, false);
    EXPECT_EQ(Operators, Ops({1, 2, 3, 4, 5, 6, 9, 10}));
    TcxComboBoxProperties Plain(nullptr);
    // A combo box without a mask, extended, gets every bit from 1 to 14. The same Operators object
    // is reused, so the call must replace the earlier set.
    Helper.GetSupportedFilterOperators(Plain, TcxStringValueTypeClass(), Operators, true);
    EXPECT_EQ(Operators, Ops({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// The spin edit's row is first prepared as a masked edit's; its operators are the same for every
// value type: 1662, and 30720 more when extended.
TEST(FilterEditHelpers, ASpinRowIsFirstPreparedAsAMaskedEditsRowAndComparesNumbersOnly) {
    // 1662 is Ops({1, 2, 3, 4, 5, 6, 9, 10}): 2+4+8+16+32+64+512+1024. 30720 is bits 11 to 14:
    // 2048+4096+8192+16384. These are the spin rows of the SupportedOperators table.
    TcxSpinEditProperties Source(nullptr);
    Source.SetBeepOnError(true);
    Source.SetValidateOnEnter(false);
    Source.SetAutoSelect(false);
    Source.Alignment().SetHorz(pf::taRightJustify);
    Source.OnValidate = [](platform::core::TObject*, Variant&, std::string&, bool&) {};
    Source.OnEditValueChanged = [](platform::core::TObject*) {};
    TcxSpinEditProperties Row(nullptr);
    const TcxFilterSpinEditHelper& Helper = TcxFilterSpinEditHelper::ClassRef();
    Helper.InitializeProperties(Row, Source, Helper.HasButtons());
    EXPECT_FALSE(Row.BeepOnError());
    EXPECT_TRUE(Row.ValidateOnEnter());
    EXPECT_TRUE(Row.AutoSelect());
    EXPECT_EQ(Row.Alignment().Horz(), pf::taLeftJustify);
    EXPECT_EQ(Row.Alignment().Vert(), taTopJustify);
    EXPECT_FALSE(Row.OnValidate);
    EXPECT_FALSE(Row.OnEditValueChanged);

    // Operators is reused across the non-extended and extended calls. If a call only added bits,
    // the second call would leave bits 11 to 14 in place, and the next iteration's 1662 check
    // would fail.
    for (TcxValueTypeClass Type :
         {TcxValueTypeClass(nullptr), TcxIntegerValueTypeClass(), TcxStringValueTypeClass()}) {
        TcxFilterOperatorKinds Operators;
        Helper.GetSupportedFilterOperators(Source, Type, Operators, false);
        EXPECT_EQ(Operators.to_ullong(), 1662u);
        Helper.GetSupportedFilterOperators(Source, Type, Operators, true);
        EXPECT_EQ(Operators.to_ullong(), 1662u + 30720u);
    }
}

// A condition row's combo box, made and prepared as the filter machinery does, from a combo box
// that opened at once on typing, held a fixed list of three rows under its right edge and
// reverted on a double click: the row opens only when asked, under its left edge, eight rows
// high, keeps what is typed and leaves its item on a double click.
TEST(FilterEditHelpers, AComboBoxRowOpensOnDemandUnderItsLeftEdgeAndKeepsTypedText) {
    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    auto Owner = std::make_unique<pc::TComponent>(nullptr);
    pf::TForm& Form = test::MakeTestForm(*Owner);
    TcxComboBoxProperties Source(nullptr);
    // An item height of 16 makes the expected list height 8 × 16 = 128 pixels, from the row's
    // eight rows rather than the source's three.
    Source.SetItemHeight(16);
    for (const char* Name : test::TenItems)
        Source.Items().Add(Name);
    Source.SetDropDownRows(3);
    Source.SetDropDownListStyle(lsFixedList);
    Source.SetImmediateDropDown(true);
    Source.SetPopupAlignment(pf::taRightJustify);
    Source.SetRevertable(true);
    Source.SetDropDownAutoWidth(false);
    Source.SetDropDownWidth(300);

    const TcxFilterComboBoxHelper& Helper = TcxFilterComboBoxHelper::ClassRef();
    ASSERT_EQ(Helper.GetFilterEditClass(), &TcxComboBox::ClassRef());
    auto& Edit = ShowFilterRow<TcxComboBox>(Form, Helper, Source, {10, 10, 160, 31});
    testsupport::InputDriver Input;

    // The source would have opened on typing; the row must stay closed and keep "xy", which
    // matches no item, because it is an edit list.
    Input.TypeKey('X', "x");
    Input.TypeKey('Y', "y");
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit.DroppedDown()) << "typing opens nothing";
    EXPECT_EQ(Edit.Text(), "xy") << "a text no item has stays";

    // Alt+Down is the explicit request that opens the drop-down.
    Input.HoldKey(pw::VK_MENU);
    Input.TypeKey(pw::VK_DOWN);
    Input.ReleaseKey(pw::VK_MENU);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit.DroppedDown());
    // The edit's bottom-left corner in screen coordinates; the popup's left edge must meet it
    // because the row aligns its popup left.
    const pf::TPoint Corner = Edit.ClientToScreen({0, Edit.Height()});
    EXPECT_EQ(Edit.PopupWindow()->Left(), Corner.X) << "under the left edge";
    // Width 300 comes from the source's drop-down width, which the row keeps with auto width off.
    EXPECT_EQ(Edit.PopupWindow()->Width(), 300);
    EXPECT_EQ(Edit.ComboLookupData().List()->Height(), 8 * 16) << "eight rows";
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit.DroppedDown());

    // Item 9 is the tenth and last entry of TenItems. A revertable combo box would leave it on a
    // double click; the row must stay on it.
    Edit.SetItemIndex(9);
    ASSERT_EQ(Edit.Text(), "Juliet");
    const pf::TPoint P = Edit.ClientToScreen({20, 10});
    Input.Click(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit.ItemIndex(), 9) << "a double click does not move to the next item";
    EXPECT_EQ(Edit.Text(), "Juliet");
    test::FreeTestForm(Owner);
}

// A condition row's spin edit, made and prepared as the filter machinery does, from a spin edit
// that took no typing and was read-only: the row takes typed digits and still spins.
TEST(FilterEditHelpers, ASpinRowTakesTypedDigitsAndSpins) {
    // The clock is frozen so key repeat and spin timing do not depend on the wall clock.
    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    auto Owner = std::make_unique<pc::TComponent>(nullptr);
    pf::TForm& Form = test::MakeTestForm(*Owner);
    TcxSpinEditProperties Source(nullptr);
    Source.SetCanEdit(false);
    Source.SetReadOnly(true);

    const TcxFilterSpinEditHelper& Helper = TcxFilterSpinEditHelper::ClassRef();
    ASSERT_EQ(Helper.GetFilterEditClass(), &TcxSpinEdit::ClassRef());
    auto& Edit = ShowFilterRow<TcxSpinEdit>(Form, Helper, Source, {10, 10, 130, 31});
    testsupport::InputDriver Input;

    EXPECT_FALSE(Edit.EditViewInfo().ButtonsInfo.empty()) << "the row keeps its spin buttons";
    // Selecting all first means the typed digits replace the spin edit's initial text instead of
    // joining it.
    Edit.SelectAll();
    // A key code of 0 sends only the character "4", so the input reaches the row as typed text.
    Input.TypeKey(0, "4");
    Input.TypeKey(0, "2");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit.Text(), "42");
    // One Up press spins the value from 42 to 43. This shows that a row whose source took no
    // typing still spins.
    Input.TypeKey(pw::VK_UP);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit.Value().AsDouble(), 43);
    EXPECT_EQ(Edit.Text(), "43");
    test::FreeTestForm(Owner);
}

// The fixture prepares a combo box row from check box properties with distinct display texts
// ("Yes"/"No") and values ("on"/"off"), so each test can tell texts from values. The form is never
// shown, so these tests use the row's properties and values without input.
class CheckBoxFilterRow : public ::testing::Test {
protected:
    CheckBoxFilterRow() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        pc::ResetMessageLoop();
        Source.SetDisplayChecked("Yes");
        Source.SetDisplayUnchecked("No");
        Source.SetValueChecked(Variant::String("on"));
        Source.SetValueUnchecked(Variant::String("off"));
        Source.SetIDefaultValuesProvider(&Provider);
        Form = &Owner->Own<pf::TForm>();
        Edit = &Form->Own<TcxComboBox>();
        Edit->SetParent(Form);
        // The row is prepared with the check box helper; a source provider is set so the tests can
        // check whether it reaches the row.
        Helper.InitializeEdit(*Edit, Source);
    }
    // Freeing the owner takes the form and the combo box with it. The message pass then handles
    // anything they queued, before the loop is reset for the next test.
    ~CheckBoxFilterRow() override {
        Owner.reset();
        pc::ProcessMessages();
        pc::ResetMessageLoop();
    }

    // Members are initialised in declaration order, so Source and Provider exist before the
    // constructor body uses them.
    const TcxFilterCheckBoxHelper& Helper = TcxFilterCheckBoxHelper::ClassRef();
    TcxCheckBoxProperties Source{nullptr};
    TcxCustomEditDefaultValuesProvider Provider{nullptr};
    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
    TcxComboBox* Edit = nullptr;
};

TEST_F(CheckBoxFilterRow, PicksFromAFixedListOfTheDisplayTexts) {
    TcxCustomComboBoxProperties& Row = Edit->ActiveProperties();
    ASSERT_EQ(Row.Items().Count(), 2);
    // The items are the display texts, checked first and unchecked second, so item 0 means checked
    // and item 1 means unchecked.
    EXPECT_EQ(Row.Items()[0], "Yes");
    EXPECT_EQ(Row.Items()[1], "No");
    EXPECT_EQ(Row.DropDownListStyle(), lsFixedList);
    EXPECT_EQ(Row.DefaultValuesProvider(), nullptr);
    EXPECT_FALSE(Row.ImmediateDropDown()) << "the combo box helper's preparation comes first";
}

TEST_F(CheckBoxFilterRow, ValuesTravelAsTheCheckBoxValuesAndNoPickIsNull) {
    struct Case {
        const char* Name;
        Variant Value;
        int ItemIndex;
        Variant Read;
        std::string Text;
    };
    const Case Cases[] = {
        {"checked", Variant::String("on"), 0, Variant::String("on"), "Yes"},
        {"unchecked", Variant::String("off"), 1, Variant::String("off"), "No"},
        {"grayed", Variant::Null(), -1, Variant::Null(), ""},
    };
    for (const Case& C : Cases) {
        // Each case starts on an item other than the expected one: 1 when 0 is expected, otherwise
        // 0. This way a SetFilterValue that changed nothing fails, and a null value must clear a
        // real selection.
        Edit->SetItemIndex(C.ItemIndex == 0 ? 1 : 0);
        Helper.SetFilterValue(*Edit, Source, C.Value);
        EXPECT_EQ(Edit->ItemIndex(), C.ItemIndex) << C.Name;
        // Value starts as Integer(7) and Text as "stale", so both must be overwritten. A null read
        // needs an empty text, which the grayed case checks.
        Variant Value = Variant::Integer(7);
        std::string Text = "stale";
        Helper.GetFilterValue(*Edit, Source, Value, Text);
        EXPECT_EQ(Value.IsNull(), C.Read.IsNull()) << C.Name;
        // The value strings are compared only when a value is expected, since a null value has no
        // string to compare.
        if (!C.Read.IsNull()) {
            EXPECT_EQ(Value.AsString(), C.Read.AsString()) << C.Name;
        }
        EXPECT_EQ(Text, C.Text) << C.Name;
    }
}

} // namespace
} // namespace toolkit::edit
