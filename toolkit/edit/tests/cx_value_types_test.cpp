/*
 * Checks the value type classes, each of which keeps one kind of value in a fixed-size cell. Each
 * one sets and reads the cell through a Variant, compares two cells, checks and converts a
 * Variant, gives a default display text, writes the cell to a memory stream and reads it back, and
 * frees what the cell holds. TBuffer supplies a zeroed cell and frees it through the same type it
 * was filled with, and Compare builds two such cells for one comparison. Display-text slots and
 * the registered list of type classes are checked at the end.
 */
#include "toolkit/edit/cx_value_type_class_list.h"
#include "toolkit/edit/cx_value_types.h"

#include "platform/core/date_time.h"
#include "platform/core/fmt_bcd.h"
#include "platform/core/object.h"
#include "platform/core/sql_time_stamp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>

namespace toolkit::edit {
namespace {

using namespace platform::core;

// A zeroed cell as a data store gives one, freed through its type at the end.
class TBuffer {
public:
    // Holds only the type pointer; the cell starts zeroed, which is the unset state the tests rely
    // on.
    explicit TBuffer(TcxValueTypeClass Type) : FType(Type) {}
    // Freeing through the type releases whatever a pointer-holding cell owns, such as a string, a
    // variant or an object.
    ~TBuffer() { FType->FreeBuffer(FCell.data()); }
    // Copying is deleted, so two buffers never free the same cell.
    TBuffer(const TBuffer&) = delete;
    TBuffer& operator=(const TBuffer&) = delete;

    void* Get() { return FCell.data(); }
    // Returns the buffer itself, so that sets can be chained.
    TBuffer& Set(const Variant& V) {
        FType->SetValue(Get(), V);
        return *this;
    }
    // Reads the cell through GetValue into a fresh Variant each time.
    Variant Value() const {
        Variant V;
        FType->GetValue(FCell.data(), V);
        return V;
    }

private:
    TcxValueTypeClass FType;
    // 40 bytes, 8-aligned: enough for the largest data size checked below, 34 for FMTBcd.
    alignas(8) std::array<std::uint8_t, 40> FCell{};
};

// Both cells are freed when the function returns, after Compare has given its result.
int Compare(TcxValueTypeClass Type, const Variant& A, const Variant& B) {
    TBuffer X(Type), Y(Type);
    X.Set(A);
    Y.Set(B);
    return Type->Compare(X.Get(), Y.Get());
}

// Reduces a result to -1, 0 or 1, because the ordinal types return a difference rather than a
// sign.
int Sign(int Value) {
    return (Value > 0) - (Value < 0);
}

struct OrderCase {
    const char* Name;
    TcxValueTypeClass Type;
    Variant A, B;
    int Expected; // sign
};

class ValueOrderTest : public testing::TestWithParam<OrderCase> {};

// Both argument orders are checked, so swapping the cells must flip the sign; for equal values -0
// is 0.
TEST_P(ValueOrderTest, ComparesByTheValuesOrder) {
    const OrderCase& C = GetParam();
    EXPECT_EQ(Sign(Compare(C.Type, C.A, C.B)), C.Expected);
    EXPECT_EQ(Sign(Compare(C.Type, C.B, C.A)), -C.Expected);
}

constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t LargeMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t LargeMax = std::numeric_limits<std::int64_t>::max();

// StringsCaseSensitive puts "B" before "a", as byte order does. BcdBeyondADouble uses two 20-digit
// values one apart, which a double cannot tell apart, so the comparison must stay decimal.
// BcdEqual shows that "2.50" from a string equals 2.5 from a double. TimeStampFractions separates
// values 998 milliseconds apart, and Null sorts before an integer in a variant cell.
INSTANTIATE_TEST_SUITE_P(
    Types, ValueOrderTest,
    testing::Values(
        // Far apart and of opposite sign: a 32-bit difference would overflow.
        OrderCase{"IntegerExtremes", TcxIntegerValueTypeClass(), Variant::Integer(IntMin),
                  Variant::Integer(IntMax), -1},
        OrderCase{"IntegerMinAgainstOne", TcxIntegerValueTypeClass(), Variant::Integer(IntMin),
                  Variant::Integer(1), -1},
        OrderCase{"IntegerMaxAgainstMinusOne", TcxIntegerValueTypeClass(), Variant::Integer(IntMax),
                  Variant::Integer(-1), 1},
        OrderCase{"IntegerEqual", TcxIntegerValueTypeClass(), Variant::Integer(IntMin),
                  Variant::Integer(IntMin), 0},
        OrderCase{"SmallintExtremes", TcxSmallintValueTypeClass(),
                  Variant::Ordinal(varSmallint, -32768), Variant::Ordinal(varSmallint, 32767), -1},
        OrderCase{"WordExtremes", TcxWordValueTypeClass(), Variant::Ordinal(varWord, 0),
                  Variant::Ordinal(varWord, 65535), -1},
        OrderCase{"LargeIntExtremes", TcxLargeIntValueTypeClass(), Variant::Int64(LargeMin),
                  Variant::Int64(LargeMax), -1},
        OrderCase{"ObjectAsInteger", TcxObjectValueTypeClass(), Variant::Int64(0),
                  Variant::Int64(0), 0},
        OrderCase{"BooleanFalseFirst", TcxBooleanValueTypeClass(), Variant::Boolean(false),
                  Variant::Boolean(true), -1},
        OrderCase{"Float", TcxFloatValueTypeClass(), Variant::Double(-1e300),
                  Variant::Double(1e300), -1},
        OrderCase{"Currency", TcxCurrencyValueTypeClass(), Variant::Currency(LargeMin),
                  Variant::Currency(LargeMax), -1},
        OrderCase{"DateTime", TcxDateTimeValueTypeClass(), Variant::Date(-700000.5),
                  Variant::Date(2.25), -1},
        OrderCase{"StringsCaseSensitive", TcxStringValueTypeClass(), Variant::String("B"),
                  Variant::String("a"), -1},
        OrderCase{"WideStrings", TcxWideStringValueTypeClass(), Variant::WideString(u"ab"),
                  Variant::WideString(u"b"), -1},
        OrderCase{"BcdFractions", TcxFMTBcdValueTypeClass(), Variant::String("1.05"),
                  Variant::String("1.5"), -1},
        OrderCase{"BcdSigns", TcxFMTBcdValueTypeClass(), Variant::String("-12345678901234567890.1"),
                  Variant::String("0.000001"), -1},
        OrderCase{"BcdBeyondADouble", TcxFMTBcdValueTypeClass(),
                  Variant::String("12345678901234567890"), Variant::String("12345678901234567891"),
                  -1},
        OrderCase{"BcdEqual", TcxFMTBcdValueTypeClass(), Variant::String("2.50"),
                  Variant::Double(2.5), 0},
        OrderCase{"TimeStampSeconds", TcxSQLTimeStampValueTypeClass(),
                  Variant::Date(EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0)),
                  Variant::Date(EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 7, 0)), -1},
        OrderCase{"TimeStampFractions", TcxSQLTimeStampValueTypeClass(),
                  Variant::Date(EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 1)),
                  Variant::Date(EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 999)), -1},
        OrderCase{"VariantsByVarCompare", TcxVariantValueTypeClass(), Variant::Null(),
                  Variant::Integer(1), -1}),
    [](const testing::TestParamInfo<OrderCase>& Info) { return std::string(Info.param.Name); });

TEST(ValueTypeTest, OrdinalTypesAnswerTheDifference) {
    struct Case {
        TcxValueTypeClass Type;
        Variant A, B;
        int Expected;
    };
    // Each result is A - B: -32768 - 32767 = -65535, 65535 - 5 = 65530, 7 - (-3) = 10, and true -
    // false = 1.
    const Case Cases[] = {
        {TcxSmallintValueTypeClass(), Variant::Ordinal(varSmallint, -32768),
         Variant::Ordinal(varSmallint, 32767), -65535},
        {TcxWordValueTypeClass(), Variant::Ordinal(varWord, 65535), Variant::Ordinal(varWord, 5),
         65530},
        {TcxIntegerValueTypeClass(), Variant::Integer(7), Variant::Integer(-3), 10},
        {TcxBooleanValueTypeClass(), Variant::Boolean(true), Variant::Boolean(false), 1},
        // Beyond the result's range only the order is kept.
        {TcxIntegerValueTypeClass(), Variant::Integer(IntMax), Variant::Integer(IntMin), 1},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Compare(C.Type, C.A, C.B), C.Expected) << C.Type->GetCaption();
}

// A zeroed string, wide-string or variant cell holds no pointer. Two such cells compare equal, and
// either sorts before a cell set to an empty string, so unset is kept distinct from "".
TEST(ValueTypeTest, UnsetPointerCellsSortFirst) {
    for (TcxValueTypeClass Type :
         {TcxStringValueTypeClass(), TcxWideStringValueTypeClass(), TcxVariantValueTypeClass()}) {
        TBuffer Unset1(Type), Unset2(Type), Set(Type);
        // Sets the cell to an empty string so that it is no longer unset.
        Set.Set(Variant::String(""));
        EXPECT_EQ(Type->Compare(Unset1.Get(), Unset2.Get()), 0) << Type->GetCaption();
        EXPECT_EQ(Type->Compare(Unset1.Get(), Set.Get()), -1) << Type->GetCaption();
        EXPECT_EQ(Type->Compare(Set.Get(), Unset1.Get()), 1) << Type->GetCaption();
    }
}

TEST(ValueTypeTest, CaptionsAndVariantTypesFollowTheClassNames) {
    // The base type's Instance has an empty caption.
    const std::vector<std::pair<TcxValueTypeClass, std::string>> Cases = {
        {&TcxValueType::Instance(), ""},
        {TcxStringValueTypeClass(), "String"},
        {TcxWideStringValueTypeClass(), "WideString"},
        {TcxDateTimeValueTypeClass(), "DateTime"},
        {TcxFMTBcdValueTypeClass(), "FMTBcd"},
        {TcxSQLTimeStampValueTypeClass(), "SQLTimeStamp"},
        {TcxObjectValueTypeClass(), "Object"}};
    for (const auto& [Type, Caption] : Cases)
        EXPECT_EQ(Type->GetCaption(), Caption);
    EXPECT_TRUE(TcxStringValueTypeClass()->IsString());
    EXPECT_TRUE(TcxWideStringValueTypeClass()->IsString());
    EXPECT_FALSE(TcxIntegerValueTypeClass()->IsString());
    EXPECT_EQ(TcxStringValueTypeClass()->GetVarType(), varString);
    EXPECT_EQ(TcxWideStringValueTypeClass()->GetVarType(), varOleStr);
    EXPECT_EQ(TcxWordValueTypeClass()->GetVarType(), varWord);
    EXPECT_EQ(TcxVariantValueTypeClass()->GetVarType(), varVariant);
    // Data sizes in bytes: 2 for Smallint, 34 for FMTBcd, 16 for SQLTimeStamp and 8 for Float.
    EXPECT_EQ(TcxSmallintValueTypeClass()->GetDataSize(), 2);
    EXPECT_EQ(TcxFMTBcdValueTypeClass()->GetDataSize(), 34);
    EXPECT_EQ(TcxSQLTimeStampValueTypeClass()->GetDataSize(), 16);
    EXPECT_EQ(TcxFloatValueTypeClass()->GetDataSize(), 8);
}

TEST(ValueTypeTest, IsValueValidConvertsInPlaceOrLeavesTheValue) {
    Variant Twelve = Variant::String("12");
    // A text that parses is converted in place to the type's own kind.
    EXPECT_TRUE(TcxIntegerValueTypeClass()->IsValueValid(Twelve));
    EXPECT_EQ(Twelve.VarType(), varInteger);
    EXPECT_EQ(Twelve.AsInt64(), 12);

    Variant Letters = Variant::String("abc");
    // A refused text comes back untouched, kind and content alike.
    EXPECT_FALSE(TcxIntegerValueTypeClass()->IsValueValid(Letters));
    EXPECT_EQ(Letters.VarType(), varString);
    EXPECT_EQ(Letters.AsString(), "abc");

    Variant Null = Variant::Null(), Empty;
    // Null and Empty are accepted and left as they are, not converted.
    EXPECT_TRUE(TcxIntegerValueTypeClass()->IsValueValid(Null));
    EXPECT_TRUE(Null.IsNull());
    EXPECT_TRUE(TcxFloatValueTypeClass()->IsValueValid(Empty));
    EXPECT_TRUE(Empty.IsEmpty());
    Variant Anything = Variant::String("abc");
    // The variant type accepts anything and does no conversion.
    EXPECT_TRUE(TcxVariantValueTypeClass()->IsValueValid(Anything));
    EXPECT_EQ(Anything.VarType(), varString);
}

// A value the type's kind cannot hold does not convert: it is refused and left as it was, not
// cut to the kind's width.
TEST(ValueTypeTest, IsValueValidRefusesAValueBeyondTheKindsRange) {
    struct Case {
        TcxValueTypeClass Type;
        Variant Value;
        bool Valid;
    };
    // Each limit is tried one past its edge and at its edge. 2147483648 is IntMax + 1 and is
    // refused, while -2147483648.0 is exactly IntMin and is accepted.
    const Case Cases[] = {
        {TcxSmallintValueTypeClass(), Variant::String("40000"), false},
        {TcxSmallintValueTypeClass(), Variant::Integer(-32769), false},
        {TcxSmallintValueTypeClass(), Variant::String("-32768"), true},
        {TcxWordValueTypeClass(), Variant::String("-1"), false},
        {TcxWordValueTypeClass(), Variant::Integer(65536), false},
        {TcxWordValueTypeClass(), Variant::String("65535"), true},
        {TcxIntegerValueTypeClass(), Variant::String("2147483648"), false},
        {TcxIntegerValueTypeClass(), Variant::Int64(-2147483649LL), false},
        {TcxIntegerValueTypeClass(), Variant::Double(-2147483648.0), true},
    };
    for (const Case& C : Cases) {
        // Labels each failure with the type and the value tried.
        SCOPED_TRACE(C.Type->GetCaption() + " " + C.Value.AsString());
        Variant V = C.Value;
        EXPECT_EQ(C.Type->IsValueValid(V), C.Valid);
        // An accepted value has the type's own kind and keeps the same number.
        if (C.Valid) {
            EXPECT_EQ(V.VarType(), C.Type->GetVarType());
            EXPECT_EQ(V.AsInt64(), C.Value.AsInt64());
        } else {
            // A refused value keeps its kind and its text.
            EXPECT_EQ(V.VarType(), C.Value.VarType());
            EXPECT_EQ(V.AsString(), C.Value.AsString());
        }
    }
}

// The text a date-time is shown as is a valid date-time, and becomes that value; a day that
// does not exist is not.
TEST(ValueTypeTest, IsValueValidTakesADateTimesOwnText) {
    // Pins the format settings for this test's scope, so the display text and its parsing use the
    // same settings.
    FormatSettingsOverride Pinned{TFormatSettings{}};
    const TDateTime Day = EncodeDate(2001, 2, 3);
    const TDateTime When = Day + EncodeTime(4, 5, 6, 0);
    for (TcxValueTypeClass Type : {TcxDateTimeValueTypeClass(), TcxSQLTimeStampValueTypeClass()}) {
        for (TDateTime Value : {Day, When}) {
            // The text always comes from the DateTime type, so both types are checked against the
            // same text.
            TBuffer Cell(TcxDateTimeValueTypeClass());
            Cell.Set(Variant::Date(Value));
            std::string Text;
            TcxDateTimeValueTypeClass()->GetDefaultDisplayText(Cell.Get(), Text);
            SCOPED_TRACE(Type->GetCaption() + " " + Text);
            Variant V = Variant::String(Text);
            // On refusal V was not converted, so the conversion checks are skipped for this value.
            if (!Type->IsValueValid(V)) {
                ADD_FAILURE() << "refused";
                continue;
            }
            EXPECT_EQ(V.VarType(), Type->GetVarType());
            // Within 1e-9 of a day, the parsed value is the value that was shown.
            EXPECT_NEAR(V.AsDouble(), Value, 1e-9);
        }
        // There is no February 30, so the text is refused and stays a string.
        Variant NoSuchDay = Variant::String("2001-02-30");
        EXPECT_FALSE(Type->IsValueValid(NoSuchDay));
        EXPECT_EQ(NoSuchDay.VarType(), varString);
    }
}

TEST(ValueTypeTest, DefaultDisplayTexts) {
    TBuffer Flag(TcxBooleanValueTypeClass()), Bcd(TcxFMTBcdValueTypeClass()),
        Unset(TcxStringValueTypeClass());
    // One string serves every call; each call replaces its content.
    std::string Text;
    Flag.Set(Variant::Boolean(true));
    TcxBooleanValueTypeClass()->GetDefaultDisplayText(Flag.Get(), Text);
    EXPECT_EQ(Text, "True");
    Flag.Set(Variant::Boolean(false));
    TcxBooleanValueTypeClass()->GetDefaultDisplayText(Flag.Get(), Text);
    EXPECT_EQ(Text, "False");
    // Leading zeros and trailing fractional zeros are dropped from the text, and all twenty
    // integer digits are kept.
    Bcd.Set(Variant::String("-0012345678901234567890.1200"));
    TcxFMTBcdValueTypeClass()->GetDefaultDisplayText(Bcd.Get(), Text);
    EXPECT_EQ(Text, "-12345678901234567890.12");
    // An unset string cell shows as an empty text.
    TcxStringValueTypeClass()->GetDefaultDisplayText(Unset.Get(), Text);
    EXPECT_EQ(Text, "");
}

// Each type's value written and read back into a fresh buffer, with the bytes it writes.
struct RoundTripCase {
    const char* Name;
    TcxValueTypeClass Type;
    Variant Value;
    // Sets the stream's WideText before the write; WideString needs it set and String is tried
    // both ways.
    bool WideText;
    // The exact stream content the write must produce.
    std::vector<std::uint8_t> Bytes;
};

class ValueStreamTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(ValueStreamTest, WritesItsFormAndReadsBack) {
    const RoundTripCase& C = GetParam();
    TBuffer Source(C.Type), Target(C.Type);
    Source.Set(C.Value);
    TMemoryStream Stream;
    Stream.WideText = C.WideText;
    C.Type->WriteValue(Source.Get(), Stream);
    // The write must produce exactly the expected bytes.
    EXPECT_EQ(Stream.Bytes(), C.Bytes);
    // Rewinds, so that the read starts at the first written byte.
    Stream.SetPosition(0);
    C.Type->ReadValue(Target.Get(), Stream);
    // The read must use up exactly what the write produced, no more and no less.
    EXPECT_EQ(Stream.Remaining(), 0u);
    // The read-back cell must compare equal to the source cell.
    EXPECT_EQ(C.Type->Compare(Source.Get(), Target.Get()), 0);
    // A variant cell takes the kind the tag reads back as (a small integer comes back as a
    // shortint); every other type keeps its own.
    if (C.Type != TcxVariantValueTypeClass()) {
        EXPECT_EQ(Target.Value().VarType(), Source.Value().VarType());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, ValueStreamTest,
    testing::Values(
        RoundTripCase{"String",
                      TcxStringValueTypeClass(),
                      Variant::String("ab"),
                      false,
                      {2, 0, 0, 0, 'a', 'b'}},
        RoundTripCase{"StringWide",
                      TcxStringValueTypeClass(),
                      Variant::String("ab"),
                      true,
                      {2, 0, 0, 0, 'a', 0, 'b', 0}},
        RoundTripCase{"WideString",
                      TcxWideStringValueTypeClass(),
                      Variant::WideString(u"\u20ac"),
                      true,
                      {1, 0, 0, 0, 0xAC, 0x20}},
        RoundTripCase{"Smallint",
                      TcxSmallintValueTypeClass(),
                      Variant::Ordinal(varSmallint, -2),
                      false,
                      {0xFE, 0xFF}},
        RoundTripCase{"Integer",
                      TcxIntegerValueTypeClass(),
                      Variant::Integer(IntMin),
                      false,
                      {0, 0, 0, 0x80}},
        RoundTripCase{
            "Word", TcxWordValueTypeClass(), Variant::Ordinal(varWord, 65535), false, {0xFF, 0xFF}},
        RoundTripCase{"Boolean", TcxBooleanValueTypeClass(), Variant::Boolean(true), false, {1}},
        RoundTripCase{"Float",
                      TcxFloatValueTypeClass(),
                      Variant::Double(1.0),
                      false,
                      {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        RoundTripCase{"Currency",
                      TcxCurrencyValueTypeClass(),
                      Variant::Currency(-1),
                      false,
                      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        RoundTripCase{"DateTime",
                      TcxDateTimeValueTypeClass(),
                      Variant::Date(2.0),
                      false,
                      {0, 0, 0, 0, 0, 0, 0, 0x40}},
        RoundTripCase{"LargeInt",
                      TcxLargeIntValueTypeClass(),
                      Variant::Int64(LargeMax),
                      false,
                      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        // Tagged: an integer of one byte.
        RoundTripCase{
            "VariantTagged", TcxVariantValueTypeClass(), Variant::Integer(5), false, {2, 5}},
        // Tagged, as the packed decimal's text.
        RoundTripCase{
            "BcdTagged", TcxFMTBcdValueTypeClass(), Variant::String("2"), false, {6, 1, '2'}},
        // More digits than a double or an extended holds, every one kept.
        RoundTripCase{"BcdEighteenDigits",
                      TcxFMTBcdValueTypeClass(),
                      Variant::String("-123456789012345.678"),
                      false,
                      {6,   20,  '-', '1', '2', '3', '4', '5', '6', '7', '8',
                       '9', '0', '1', '2', '3', '4', '5', '.', '6', '7', '8'}},
        RoundTripCase{"TimeStampAsDate",
                      TcxSQLTimeStampValueTypeClass(),
                      Variant::Date(2.0),
                      false,
                      {17, 0, 0, 0, 0, 0, 0, 0, 0x40}},
        RoundTripCase{"ObjectNothing", TcxObjectValueTypeClass(), Variant::Int64(0), false, {}}),
    [](const testing::TestParamInfo<RoundTripCase>& Info) { return std::string(Info.param.Name); });

TEST(ValueTypeTest, DisplayTextsStoreAndTravelInTheStreamsForm) {
    const TcxValueType& Type = TcxValueType::Instance();
    TcxDisplayTextSlot Slot, Copy;
    std::string Text = "x";
    // An empty slot reads as an empty text, replacing the "x" that was there.
    Type.GetDisplayText(Slot, Text);
    EXPECT_EQ(Text, "");
    // Storing a text fills the slot, so it tests true.
    Type.SetDisplayText(Slot, "Caf\xe9");
    ASSERT_TRUE(Slot);
    for (bool Wide : {false, true}) {
        TMemoryStream Stream;
        Stream.WideText = Wide;
        Type.WriteDisplayText(Slot, Stream);
        // For a four-character text, the stream holds 4 bytes beyond the text, plus 4 bytes narrow
        // or 8 wide.
        EXPECT_EQ(Stream.Size(), 4u + (Wide ? 8u : 4u));
        Stream.SetPosition(0);
        // Copy is read into again on the second pass, over the text from the first.
        Type.ReadDisplayText(Copy, Stream);
        Type.GetDisplayText(Copy, Text);
        EXPECT_EQ(Text, "Caf\xe9");
    }
    // Freeing empties the slot.
    Type.FreeTextBuffer(Slot);
    EXPECT_FALSE(Slot);
}

TEST(ValueTypeTest, PointerCellsFollowTheirPointer) {
    TBuffer S(TcxStringValueTypeClass());
    // The second set replaces the held string, and the integer is read back as its text.
    S.Set(Variant::String("first")).Set(Variant::Integer(7));
    EXPECT_EQ(S.Value().AsString(), "7");
    const void* Data = S.Get();
    // PrepareValueBuffer turns Data from the cell's address into the address the cell points to,
    // which GetDataValue then reads.
    TcxStringValueTypeClass()->PrepareValueBuffer(Data);
    ASSERT_NE(Data, S.Get());
    Variant V;
    TcxStringValueTypeClass()->GetDataValue(Data, V);
    EXPECT_EQ(V.AsString(), "7");
    // After the free the cell reads as Null; the TBuffer destructor frees it a second time when
    // the test ends.
    TcxStringValueTypeClass()->FreeBuffer(S.Get());
    EXPECT_TRUE(S.Value().IsNull());
}

TEST(ValueTypeTest, ObjectCellOwnsItsObject) {
    struct TWatched : TObject {
        bool* Freed;
        explicit TWatched(bool* F) : Freed(F) {}
        ~TWatched() override { *Freed = true; }
    };
    bool Freed = false;
    // The unique_ptr gives up the object below, and from then on the cell holds it as an integer.
    auto Object = std::make_unique<TWatched>(&Freed);
    TBuffer Cell(TcxObjectValueTypeClass());
    Cell.Set(
        Variant::Int64(reinterpret_cast<std::intptr_t>(static_cast<TObject*>(Object.release()))));
    // Freeing the cell destroys its object, which sets Freed, and zeroes the cell.
    TcxObjectValueTypeClass()->FreeBuffer(Cell.Get());
    EXPECT_TRUE(Freed);
    EXPECT_EQ(Cell.Value().AsInt64(), 0);
}

TEST(ValueTypeClassListTest, TheFamilyIsRegisteredInOrderAndOnce) {
    TcxValueTypeClassList& List = cxValueTypeClassList();
    const std::vector<std::string> Captions = {
        "String",   "WideString", "Smallint", "Integer", "Word",         "Boolean", "Float",
        "Currency", "DateTime",   "LargeInt", "FMTBcd",  "SQLTimeStamp", "Variant", "Object"};
    // The shared list holds all 14 types once each, in the order of Captions.
    ASSERT_EQ(List.Count(), 14);
    for (int I = 0; I < List.Count(); ++I)
        EXPECT_EQ(List.Items(I)->GetCaption(), Captions[I]);

    TcxValueTypeClassList Own;
    Own.Register(TcxFloatValueTypeClass());
    // Registering the same type twice adds it only once, so the count stays at 2.
    Own.Register(TcxFloatValueTypeClass());
    Own.Register(TcxStringValueTypeClass());
    EXPECT_EQ(Own.Count(), 2);
    Own.Unregister(TcxFloatValueTypeClass());
    // IndexOf gives -1 for a type that is not in the list.
    EXPECT_EQ(Own.IndexOf(TcxFloatValueTypeClass()), -1);
    // Once Float is removed, String moves to index 0.
    EXPECT_EQ(Own.IndexOf(TcxStringValueTypeClass()), 0);
}

} // namespace
} // namespace toolkit::edit
