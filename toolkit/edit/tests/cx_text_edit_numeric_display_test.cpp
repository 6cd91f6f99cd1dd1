#include "toolkit/edit/cx_text_edit_properties.h"

#include "toolkit/edit/editor_strings.h"

#include "toolkit/base/resource_strings.h"

#include "platform/core/component.h"
#include "platform/core/date_time.h"
#include "platform/core/exception.h"
#include "platform/core/filer.h"
#include "platform/core/streams.h"

#include <gtest/gtest.h>

#include <string>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;

// Text properties whose values are numbers, as a numeric editor's are.
class TNumericTextProperties : public TcxTextEditProperties {
public:
    using TcxTextEditProperties::TcxTextEditProperties;
    // Only this override separates the cases here from the base class, which ignores the display
    // format (see TheTextEditorItselfShowsThePlainValue).
    bool HasNumericValue() const override { return true; }
};

struct NumericCase {
    Variant Value;
    bool Focused;
    const char* DisplayFormat; // nullptr: not assigned
    const char* EditFormat;    // nullptr: not assigned
    bool UseDisplayFormatWhenEditing;
    const char* Expected;
};

// The one P is reused for every row, so RestoreDefaults runs first: without it, a format set by
// one row would stay assigned for a later row that leaves it nullptr.
std::string Shown(TNumericTextProperties& P, const NumericCase& C) {
    P.AssignedValues().RestoreDefaults();
    if (C.DisplayFormat) P.SetDisplayFormat(C.DisplayFormat);
    if (C.EditFormat) P.SetEditFormat(C.EditFormat);
    P.SetUseDisplayFormatWhenEditing(C.UseDisplayFormatWhenEditing);
    Variant D;
    // Focused picks the format: the edit format, or the display format only when
    // UseDisplayFormatWhenEditing is set.
    P.PrepareDisplayValue(C.Value, D, C.Focused);
    return D.AsString();
}

TEST(TextEditNumericDisplayTest, UnfocusedByTheDisplayFormatFocusedByTheEditFormat) {
    // Pins the separators ('.' decimal, ',' thousands) so the expected texts hold whatever the
    // machine's locale. Focused with no edit format, numbers get 15 significant digits: 1/3 gives
    // "0.333333333333333", and the 20-digit text gives "1.23456789012346E19".
    pc::FormatSettingsOverride Pinned{pc::TFormatSettings{}};
    const NumericCase Cases[] = {
        // No value is no text, in either state.
        {Variant::Null(), false, "0.00", nullptr, false, ""},
        {Variant::String(""), true, "0.00", nullptr, true, ""},
        // Unfocused: the display format, or the plain number without one.
        {Variant::Double(3), false, "0.00", nullptr, false, "3.00"},
        {Variant::Integer(1234567), false, "#,##0", nullptr, false, "1,234,567"},
        {Variant::Currency(25000), false, "0.00", nullptr, false, "2.50"},
        {Variant::String("2.5"), false, "0.00", nullptr, false, "2.50"},
        {Variant::Double(2.5), false, nullptr, nullptr, false, "2.5"},
        // Focused: the display format only when asked to edit with it.
        {Variant::Double(3), true, "0.00", nullptr, false, "3"},
        {Variant::Double(3), true, "0.00", nullptr, true, "3.00"},
        {Variant::Double(2.25), true, "0.00", "0.0", false, "2.3"},
        {Variant::Double(1.0 / 3.0), true, nullptr, nullptr, false, "0.333333333333333"},
        {Variant::String("12345678901234567890"), true, nullptr, nullptr, false,
         "1.23456789012346E19"},
        // A text that is no number stays as it is.
        {Variant::String("abc"), false, "0.00", nullptr, false, "abc"},
        {Variant::String("abc"), true, nullptr, nullptr, false, "abc"},
    };
    // The same properties object serves every row; Shown resets it between them.
    TNumericTextProperties P(nullptr);
    for (const NumericCase& C : Cases)
        EXPECT_EQ(Shown(P, C), C.Expected)
            << C.Value.AsString() << (C.Focused ? " focused" : " unfocused");
}

// With ',' as the decimal separator, "3,5" parses as a number and "3.5" does not, so the latter is
// shown unchanged.
TEST(TextEditNumericDisplayTest, ACommaLocaleReadsAndWritesItsSeparator) {
    pc::TFormatSettings Comma;
    Comma.DecimalSeparator = ',';
    Comma.ThousandSeparator = '.';
    pc::FormatSettingsOverride Pinned{Comma};
    const NumericCase Cases[] = {
        {Variant::Double(3.5), false, "#,##0.00", nullptr, false, "3,50"},
        {Variant::Double(1234.5), false, "#,##0.00", nullptr, false, "1.234,50"},
        {Variant::Double(3.5), true, "0.00", nullptr, false, "3,5"},
        {Variant::String("3,5"), false, "0.00", nullptr, false, "3,50"},
        {Variant::String("3,5"), true, nullptr, nullptr, false, "3,5"},
        // A point is no decimal separator here: the text is no number.
        {Variant::String("3.5"), false, "0.00", nullptr, false, "3.5"},
    };
    TNumericTextProperties P(nullptr);
    for (const NumericCase& C : Cases)
        EXPECT_EQ(Shown(P, C), C.Expected)
            << C.Value.AsString() << (C.Focused ? " focused" : " unfocused");
}

// An array is neither a number nor a text, so the conversion raises EConvertError; FAIL is reached
// only if nothing is thrown.
TEST(TextEditNumericDisplayTest, AValueThatIsNoNumberNorTextRaises) {
    TNumericTextProperties P(nullptr);
    Variant D;
    try {
        P.PrepareDisplayValue(Variant::Array({Variant::Integer(1)}), D, false);
        FAIL() << "no EConvertError";
    } catch (const pc::EConvertError& E) {
        EXPECT_STREQ(E.what(), "Could not convert to numeric value");
    }
}

// The unmodified base class shows the plain value even with a display format assigned, and null
// still gives an empty text.
TEST(TextEditNumericDisplayTest, TheTextEditorItselfShowsThePlainValue) {
    TcxTextEditProperties P(nullptr);
    P.SetDisplayFormat("0.00");
    Variant D;
    P.PrepareDisplayValue(Variant::Double(3), D, false);
    EXPECT_EQ(D.AsString(), "3");
    P.PrepareDisplayValue(Variant::Null(), D, false);
    EXPECT_EQ(D.AsString(), "");
}

// An editor that shows its numbers as words: "twelve" is the text of the value 12.
class WordsEdit : public IcxEditValidation {
public:
    bool HasValidateHandlers() override { return false; }
    void DoOnValidate(Variant&, std::string&, bool&) override {}
    // Returns whatever the test last stored in Shown, so the validation reads the row's text.
    std::string GetValidationDisplayText() override { return Shown; }
    // Maps only "two" and "twelve" to numbers; any other text gives null, which no bound rejects.
    Variant GetValidationEditValue(const Variant& DisplayValue) override {
        const std::string Text = DisplayValue.AsString();
        if (Text == "two") return Variant::Integer(2);
        if (Text == "twelve") return Variant::Integer(12);
        return Variant::Null();
    }
    std::string Shown;
};

// MinValue 0 and MaxValue 10 hold for the value the editor keeps, whatever its text reads.
TEST(TextEditPropertiesBounds, TheBoundsHoldForTheEditorsValueNotForItsText) {
    // With bounds 0 to 10, twelve must fail and two must pass.
    TNumericTextProperties P(nullptr);
    P.SetMinValue(0);
    P.SetMaxValue(10);
    WordsEdit Edit;
    struct Case {
        Variant Shown;
        bool WithEdit;
        bool Error;
    } Cases[] = {
        {Variant::String("two"), true, false},
        {Variant::String("twelve"), true, true},
        {Variant::String("nothing"), true, false},
        // Without an editor the display value is the value.
        {Variant::Integer(12), false, true},
        {Variant::String("twelve"), false, false},
    };
    // With the editor, the check uses its converted value: "twelve" becomes 12 and fails,
    // "nothing" becomes null and passes. Without an editor, Integer 12 fails, but the text
    // "twelve" is no number and passes.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Shown.AsString());
        Edit.Shown = C.Shown.AsString();
        Variant D = C.Shown;
        std::string ErrorText;
        bool Error = false;
        P.ValidateDisplayValue(D, ErrorText, Error, C.WithEdit ? &Edit : nullptr);
        EXPECT_EQ(Error, C.Error);
    }
}

// The bounds error is the localizable string: a replaced text wins.
TEST(TextEditPropertiesStrings, TheBoundsErrorIsTheLocalizableString) {
    auto& Repository = toolkit::base::dxResourceStringsRepository();
    // The replacement must be set before InitializeEditorStrings so the editor strings take it.
    Repository.SetReplacement("cxSEditValueOutOfBounds", "Outside the range");
    InitializeEditorStrings();
    TcxTextEditProperties P(nullptr);
    std::string Text;
    P.GetValidateErrorText(1, Text);
    // Finalizing and clearing the replacement only after the text is read keeps the default
    // strings for later tests.
    FinalizeEditorStrings();
    Repository.ClearReplacements();
    EXPECT_EQ(Text, "Outside the range");
}

// A component that streams a text editor's properties as its own.
class TPropertiesHost : public pc::TComponent {
public:
    using pc::TComponent::TComponent;
    TcxTextEditProperties Properties{nullptr};

protected:
    void DefineProperties(pc::TFiler& Filer) override {
        // Nests the properties under the name "Properties", which is how the dotted property name
        // in the hand-built stream reaches them.
        Filer.DefineNested("Properties", Properties);
    }
};

// Streams of older versions say whether the display format was assigned; the flag is read,
// never written.
TEST(TextEditPropertiesStreaming, IsDisplayFormatAssignedIsReadNotWritten) {
    for (const bool Assigned : {true, false}) {
        TPropertiesHost Host(nullptr);
        // Starts from the opposite flag value so only the read can make the expectation hold.
        Host.Properties.AssignedValues().SetDisplayFormat(!Assigned);
        // Signature, class name and component name, each name after its length byte, followed by
        // the property name with its length byte, a boolean tag and two terminating zero bytes.
        std::string Bytes("TPF0\x05THost\x05Host1");
        const std::string Name = "Properties.IsDisplayFormatAssigned";
        Bytes += static_cast<char>(Name.size());
        Bytes += Name;
        Bytes += static_cast<char>(Assigned ? pc::vaTrue : pc::vaFalse);
        Bytes += std::string(2, '\0');
        pc::TMemoryStream In;
        In.WriteBuffer(Bytes.data(), Bytes.size());
        In.SetPosition(0);
        In.ReadComponent(Host);
        // Reading sets the assigned flag to exactly the streamed value.
        EXPECT_EQ(Host.Properties.AssignedValues().DisplayFormat(), Assigned);

        pc::TMemoryStream Out;
        Out.WriteComponent(Host);
        std::string Written(static_cast<std::size_t>(Out.Size()), '\0');
        Out.SetPosition(0);
        Out.ReadBuffer(Written.data(), Written.size());
        // Writing back must leave the flag's name out entirely, whichever value was read.
        EXPECT_EQ(Written.find("IsDisplayFormatAssigned"), std::string::npos);
    }
}

} // namespace
} // namespace toolkit::edit
