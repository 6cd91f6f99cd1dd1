// Form streams: a component with a number, a text, a flag, a floating-point number, a 64-bit
// number, raw bytes and a collection goes to a stream in the binary layout and comes back whole; a
// damaged or foreign stream is refused with a read error, never read past its end.

#include "platform/core/collection.h"
#include "platform/core/component.h"
#include "platform/core/filer.h"
#include "platform/core/streams.h"
#include "platform/core/variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace platform::core {
namespace {

// A collection item with one integer; the last argument of DefineProperty says whether to write
// it, so a Value of 0 leaves the item with no values in the stream.
class TSampleItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    int Value = 0;

protected:
    void DefinePublishedProperties(TFiler& Filer) override {
        Filer.DefineProperty(
            "Value", [this](TReader& Reader) { Value = Reader.ReadInteger(); },
            [this](TWriter& Writer) { Writer.WriteInteger(Value); }, Value != 0);
    }
};

class TSample : public TComponent {
public:
    // Built once, on first call, with TComponent's class as parent and a constructor taking the
    // owner; ClassType returns it, which is where the "TSample" after the signature in Expected
    // comes from.
    static const TComponentClass& ClassRef() {
        static const TComponentClass cls("TSample", &TComponent::ClassRef(),
                                         ConstructorOf<TSample, TComponent, TComponent*>());
        return cls;
    }
    const TClass& ClassType() const override { return ClassRef(); }
    explicit TSample(TComponent* Owner) : TComponent(Owner) {}

    int Count = 0;
    std::string Caption;
    bool Flag = false;
    double Ratio = 0;
    std::int64_t Big = 0;
    std::vector<std::uint8_t> Data;
    // Each Add on Items creates a TSampleItem through this factory, on writing and on reading
    // alike.
    TCollection Items{[](TCollection* C) { return std::make_unique<TSampleItem>(C); }};
    // The tests expect exactly one Loaded per read of this component.
    int LoadedCalls = 0;

protected:
    void Loaded() override { ++LoadedCalls; }
    // Properties go to the stream in the order defined here (Count, Caption, Flag, Ratio, Big) and
    // only when their flag is true, as Expected spells out.
    void DefinePublishedProperties(TFiler& Filer) override {
        Filer.DefineProperty(
            "Count", [this](TReader& Reader) { Count = Reader.ReadInteger(); },
            [this](TWriter& Writer) { Writer.WriteInteger(Count); }, Count != 0);
        Filer.DefineProperty(
            "Caption", [this](TReader& Reader) { Caption = Reader.ReadString(); },
            [this](TWriter& Writer) { Writer.WriteString(Caption); }, !Caption.empty());
        Filer.DefineProperty(
            "Flag", [this](TReader& Reader) { Flag = Reader.ReadBoolean(); },
            [this](TWriter& Writer) { Writer.WriteBoolean(Flag); }, Flag);
        // Takes the value and a setter instead of a read and a write lambda.
        Filer.DefineFloat(
            "Ratio", Ratio, [this](double Value) { Ratio = Value; }, Ratio != 0);
        Filer.DefineProperty(
            "Big", [this](TReader& Reader) { Big = Reader.ReadInt64(); },
            [this](TWriter& Writer) { Writer.WriteInteger(Big); }, Big != 0);
    }
    // These come after the published properties in the stream: Data, then Items.
    void DefineProperties(TFiler& Filer) override {
        Filer.DefineBinaryProperty(
            "Data",
            [this](TStream& Stream) {
                // The round trip expects just the two bytes written, so Remaining here counts only
                // this property's bytes.
                Data.resize(Stream.Remaining());
                Stream.ReadBuffer(Data.data(), Data.size());
            },
            [this](TStream& Stream) { Stream.WriteBuffer(Data.data(), Data.size()); },
            !Data.empty());
        Filer.DefineProperty(
            "Items", [this](TReader& Reader) { Reader.ReadCollection(Items); },
            [this](TWriter& Writer) { Writer.WriteCollection(Items); }, Items.Count() > 0);
    }
};

std::vector<std::uint8_t> Bytes(const std::string& Text) {
    return {Text.begin(), Text.end()};
}

void Append(std::vector<std::uint8_t>& To, const std::vector<std::uint8_t>& More) {
    To.insert(To.end(), More.begin(), More.end());
}

// A sample with every kind of value, and its stream as the layout spells it out.
struct Filled {
    TSample Sample{nullptr};
    std::vector<std::uint8_t> Expected;
    Filled() {
        Sample.Name = "Sample1";
        Sample.Count = 300;
        Sample.Caption = "Hi";
        Sample.Flag = true;
        Sample.Ratio = -2.5;
        Sample.Big = 5'000'000'000;
        Sample.Data = {0xDE, 0xAD};
        static_cast<TSampleItem&>(Sample.Items.Add()).Value = -2;
        Sample.Items.Add();
        // Each name is preceded by its length: 7 for "TSample" and 7 for "Sample1".
        Expected = Bytes("TPF0\x07TSample\x07Sample1");
        // The literals are split so a hex escape does not take the next letter: "\x05Count" would
        // read as the byte 0x5C followed by "ount".
        Append(Expected, Bytes("\x05"
                               "Count"));
        // 300 is 0x012C, written low byte first after the kind byte.
        Append(Expected, {0x03, 0x2C, 0x01}); // 16 bits: 300
        Append(Expected, Bytes("\x07"
                               "Caption\x06\x02Hi"));
        // A true flag is a single kind byte with no payload.
        Append(Expected, Bytes("\x04"
                               "Flag\x09"));
        // The exponent of -2.5 is 1, biased by 16383 to 0x4000; the sign bit makes 0xC000, written
        // low byte first as 0x00 0xC0, and the significand 0xA000000000000000 ends in 0xA0.
        Append(Expected, Bytes("\x05"
                               "Ratio"));
        // Extended: the significand 1.01 (binary) with its integer bit, the sign and 2^1.
        Append(Expected, {0x05, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0});
        Append(Expected, Bytes("\x03"
                               "Big"));
        // 5,000,000,000 is 0x12A05F200, beyond 32 bits, so all eight bytes follow, low first: 00
        // F2 05 2A 01 00 00 00.
        Append(Expected, {0x13, 0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0}); // 64 bits
        Append(Expected, Bytes("\x04"
                               "Data"));
        // After the kind, a four-byte length (2, low byte first), then the bytes themselves.
        Append(Expected, {0x0A, 0x02, 0x00, 0x00, 0x00, 0xDE, 0xAD});
        // 0x01 opens the first item, whose only value is named Value; 0 closes an item and, at the
        // end, the collection.
        Append(Expected, Bytes("\x05"
                               "Items\x0E\x01\x05"
                               "Value"));
        Append(Expected, {0x02, 0xFE, 0x00, 0x01, 0x00, 0x00}); // -2; an item with no values
        Append(Expected, {0x00, 0x00});                         // no more properties, no children
    }
};

// The position check at the end shows the reader took every byte, the closing zeros included.
TEST(FilerTest, AComponentWritesInTheBinaryLayoutAndReadsBackWhole) {
    Filled F;
    TMemoryStream Stream;
    Stream.WriteComponent(F.Sample);
    EXPECT_EQ(Stream.Bytes(), F.Expected);

    TSample Copy(nullptr);
    Stream.SetPosition(0);
    Stream.ReadComponent(Copy);
    EXPECT_EQ(Copy.Name, "Sample1");
    EXPECT_EQ(Copy.Count, 300);
    EXPECT_EQ(Copy.Caption, "Hi");
    EXPECT_TRUE(Copy.Flag);
    EXPECT_EQ(Copy.Ratio, -2.5);
    EXPECT_EQ(Copy.Big, 5'000'000'000);
    EXPECT_EQ(Copy.Data, (std::vector<std::uint8_t>{0xDE, 0xAD}));
    ASSERT_EQ(Copy.Items.Count(), 2);
    EXPECT_EQ(static_cast<TSampleItem*>(Copy.Items.Items(0))->Value, -2);
    EXPECT_EQ(static_cast<TSampleItem*>(Copy.Items.Items(1))->Value, 0);
    EXPECT_EQ(Copy.LoadedCalls, 1);
    EXPECT_EQ(Stream.Position(), Stream.Size());
}

// Every prefix shorter than the whole, the empty one included, must fail with EReadError instead
// of reading past the end or keeping a partial component.
TEST(FilerTest, EveryCutOfAStreamIsRefusedAsAReadError) {
    Filled F;
    TMemoryStream Whole;
    Whole.WriteComponent(F.Sample);
    for (std::size_t Length = 0; Length < Whole.Size(); ++Length) {
        TMemoryStream Cut({Whole.Bytes().begin(), Whole.Bytes().begin() + Length});
        TSample Copy(nullptr);
        EXPECT_THROW(Cut.ReadComponent(Copy), EReadError) << Length;
    }
}

// At gives the offset just after the first match of Text, which after a property name is the kind
// byte of its value.
TEST(FilerTest, DamagedStreamsAreRefused) {
    Filled F;
    TMemoryStream Whole;
    Whole.WriteComponent(F.Sample);
    const std::vector<std::uint8_t> Good = Whole.Bytes();
    auto At = [&](const std::string& Text) {
        const auto Found = std::search(Good.begin(), Good.end(), Text.begin(), Text.end());
        return static_cast<std::size_t>(Found - Good.begin()) + Text.size();
    };
    struct Case {
        const char* What;
        std::size_t Offset;
        std::uint8_t Byte;
    };
    for (const Case& C : {
             // Offset 3 is the last byte of the four-byte signature. At("Sample1") is the length
             // byte of "Count", so +1 is its 'C'. Ratio's kind byte is followed by eight
             // significand bytes and two of sign and exponent, so +8 is the significand's top byte
             // (0xA0 to 0x20 clears the integer bit) and +10 the exponent's high byte. At("Data")
             // + 1 is the low byte of the length, making it 255. After "Items" and 0x0E comes the
             // 0x01 that opens an item.
             Case{"another signature", 3, '1'},
             Case{"an unknown property", At("Sample1") + 1, 'X'}, // "Xount"
             Case{"a text where a number belongs", At("Count"), vaString},
             Case{"a text where a floating-point number belongs", At("Ratio"), vaString},
             Case{"a floating-point number beyond any double", At("Ratio") + 10, 0x7F},
             Case{"an extended number without its integer bit", At("Ratio") + 8, 0x20},
             Case{"raw bytes longer than the stream", At("Data") + 1, 0xFF},
             Case{"a collection item without its list", At("Items\x0E"), vaTrue},
         }) {
        // Each case damages one byte of its own copy of the good stream.
        std::vector<std::uint8_t> Bad = Good;
        Bad[C.Offset] = C.Byte;
        TMemoryStream Stream(Bad);
        TSample Copy(nullptr);
        EXPECT_THROW(Stream.ReadComponent(Copy), EReadError) << C.What;
    }
}

// What a writer puts in a stream, read back by a reader of the same bytes.
template <class TWrite, class TRead> auto WriteThenRead(TWrite Write, TRead Read) {
    // The writer lives in its own block, so it is gone before the stream is rewound and read.
    TMemoryStream Stream;
    {
        TWriter Writer(Stream);
        Write(Writer);
    }
    Stream.SetPosition(0);
    TReader Reader(Stream);
    auto Result = Read(Reader);
    // The reader has to take exactly the bytes the writer put in.
    EXPECT_EQ(Stream.Position(), Stream.Size());
    return Result;
}

// A floating-point value byte by byte: the kind, the significand and the sign with the exponent.
std::vector<std::uint8_t> ExtendedBytes(std::uint64_t Significand, std::uint16_t SignExponent) {
    // Ten bytes follow the kind: the significand low byte first, then the sign with the exponent,
    // low byte first.
    std::vector<std::uint8_t> Result{vaExtended};
    for (int I = 0; I < 8; ++I)
        Result.push_back(static_cast<std::uint8_t>(Significand >> (8 * I)));
    Result.push_back(static_cast<std::uint8_t>(SignExponent));
    Result.push_back(static_cast<std::uint8_t>(SignExponent >> 8));
    return Result;
}

double ReadFloatFrom(const std::vector<std::uint8_t>& Bytes) {
    TMemoryStream Stream(Bytes);
    TReader Reader(Stream);
    return Reader.ReadFloat();
}

TEST(FilerTest, FloatsComeBackExactlyInTheExtendedLayout) {
    using Limits = std::numeric_limits<double>;
    struct Case {
        double Value;
        std::uint64_t Significand = 0;
        std::uint16_t SignExponent = 0;
        bool CheckBytes = false;
    };
    // 0.1 is 1.999999999999A (hex) times 2^-4: the 53 bits moved to the top of 64 give
    // 0xCCCCCCCCCCCCD000, and 16383 - 4 is 0x3FFB. The smallest subnormal, 2^-1074, is stored
    // normalized, with its integer bit set. Cases without bytes are only checked to come back bit
    // for bit.
    const Case Cases[] = {
        {0.0, 0, 0, true},
        {-0.0, 0, 0x8000, true},
        {1.0, 0x8000000000000000, 0x3FFF, true},
        {-2.5, 0xA000000000000000, 0xC000, true},
        {0.1, 0xCCCCCCCCCCCCD000, 0x3FFB, true},
        {Limits::denorm_min(), 0x8000000000000000, 16383 - 1074, true},
        {Limits::infinity(), 0x8000000000000000, 0x7FFF, true},
        {-Limits::infinity(), 0x8000000000000000, 0xFFFF, true},
        {123456.789},
        {-1e-300},
        {1e-310},
        {Limits::min()},
        {Limits::max()},
        {-Limits::max()},
        {1.7e308},
        {-9007199254740993.0},
        {std::ldexp(1.0, 200) + std::ldexp(1.0, 148)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Value);
        TMemoryStream Stream;
        // A temporary writer is enough to put the bytes in Stream for comparison.
        TWriter(Stream).WriteFloat(C.Value);
        if (C.CheckBytes) {
            EXPECT_EQ(Stream.Bytes(), ExtendedBytes(C.Significand, C.SignExponent));
        }
        const double Read = WriteThenRead([&](TWriter& W) { W.WriteFloat(C.Value); },
                                          [](TReader& R) { return R.ReadFloat(); });
        // Compared as bits so -0.0 is told from 0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Read), std::bit_cast<std::uint64_t>(C.Value));
    }
    // A NaN is checked only as a NaN, not by its bits.
    EXPECT_TRUE(std::isnan(WriteThenRead([](TWriter& W) { W.WriteFloat(Limits::quiet_NaN()); },
                                         [](TReader& R) { return R.ReadFloat(); })));
}

// A stream may hold a number as an integer of any width, or as an extended number finer than a
// double (written elsewhere): it reads as the nearest double.
TEST(FilerTest, FloatsReadFromIntegersAndFinerNumbersTakeTheNearestDouble) {
    // An integer kind in the stream is accepted where a floating-point number is read.
    EXPECT_EQ(WriteThenRead([](TWriter& W) { W.WriteInteger(std::int32_t{-7}); },
                            [](TReader& R) { return R.ReadFloat(); }),
              -7.0);
    EXPECT_EQ(WriteThenRead([](TWriter& W) { W.WriteInteger(std::int64_t{1} << 40); },
                            [](TReader& R) { return R.ReadFloat(); }),
              std::ldexp(1.0, 40));
    struct Case {
        const char* What;
        std::uint64_t Significand;
        std::uint16_t SignExponent;
        double Expected;
    };
    // The spacing of doubles between 1 and 2.
    const double Ulp = std::ldexp(1.0, -52);
    // A double keeps the top 53 of the 64 significand bits; the 11 dropped bits round to nearest,
    // ties to even. 0x400 is exactly half of the last kept place 0x800, so 1.0 stays; 0xC00 has
    // that place set, so the tie goes up to 0x1000, 1 + 2 Ulp. 16383 - 1075 is 2^-1075, half the
    // smallest subnormal, so a tie down to 0, and one bit more rounds up to it.
    const Case Cases[] = {
        {"half way above 1 stays at the even 1", 0x8000000000000400, 0x3FFF, 1.0},
        {"just above half way goes up", 0x8000000000000401, 0x3FFF, 1.0 + Ulp},
        {"half way above an odd last place goes up to even", 0x8000000000000C00, 0x3FFF,
         1.0 + 2 * Ulp},
        {"all ones carry into the next power", 0xFFFFFFFFFFFFFFFF, 0x3FFF, 2.0},
        {"half the smallest subnormal is 0", 0x8000000000000000, 16383 - 1075, 0.0},
        {"just above half the smallest subnormal is it", 0x8000000000000001, 16383 - 1075,
         std::numeric_limits<double>::denorm_min()},
        {"far below any double", 0x8000000000000000, 0x8000 | 100, -0.0},
        {"a denormal extended number", 1, 0, 0.0},
    };
    for (const Case& C : Cases) {
        const double Read = ReadFloatFrom(ExtendedBytes(C.Significand, C.SignExponent));
        EXPECT_EQ(Read, C.Expected) << C.What;
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is checked apart.
        EXPECT_EQ(std::signbit(Read), std::signbit(C.Expected)) << C.What;
    }
}

TEST(FilerTest, FloatsThatNoDoubleHoldsAreReadErrors) {
    struct Case {
        const char* What;
        std::vector<std::uint8_t> Bytes;
    };
    // 16383 + 1024 is 2^1024, past every double; all ones at 2^1023 round up to 2^1024. The two
    // cases with the integer bit clear are not normalized. "cut short" has nine bytes after the
    // kind instead of ten, and the last three cases hold no floating-point number at all.
    const Case Cases[] = {
        {"twice the largest power", ExtendedBytes(0x8000000000000000, 16383 + 1024)},
        {"rounding past the largest double", ExtendedBytes(0xFFFFFFFFFFFFFFFF, 16383 + 1023)},
        {"an integer bit clear", ExtendedBytes(0x4000000000000000, 0x3FFF)},
        {"an infinity without its integer bit", ExtendedBytes(0, 0x7FFF)},
        {"cut short", {vaExtended, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF}},
        {"a text", {vaString, 1, '1'}},
        {"a flag", {vaTrue}},
        {"nothing", {}},
    };
    for (const Case& C : Cases)
        EXPECT_THROW(ReadFloatFrom(C.Bytes), EReadError) << C.What;
}

// 64-bit numbers take eight bytes only when four do not hold them.
TEST(FilerTest, SixtyFourBitNumbersComeBackWhole) {
    using Limits = std::numeric_limits<std::int64_t>;
    struct Case {
        std::int64_t Value;
        std::size_t Size;
    };
    // Size counts the kind byte plus a payload of 1, 2, 4 or 8 bytes: 0 fits in one byte, -300
    // needs two, the 32-bit limits four, and one step past them eight.
    const Case Cases[] = {
        {0, 2},
        {-300, 3},
        {std::numeric_limits<std::int32_t>::max(), 5},
        {std::numeric_limits<std::int32_t>::min(), 5},
        {std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1, 9},
        {std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1, 9},
        {Limits::max(), 9},
        {Limits::min(), 9},
    };
    for (const Case& C : Cases) {
        TMemoryStream Stream;
        TWriter(Stream).WriteInteger(C.Value);
        EXPECT_EQ(Stream.Size(), C.Size) << C.Value;
        EXPECT_EQ(WriteThenRead([&](TWriter& W) { W.WriteInteger(C.Value); },
                                [](TReader& R) { return R.ReadInt64(); }),
                  C.Value);
    }
    // A number too wide for a 32-bit property is no 32-bit number.
    TMemoryStream Wide;
    // Written in nine bytes; ReadInteger refuses it instead of cutting it to 32 bits.
    TWriter(Wide).WriteInteger(Limits::max());
    Wide.SetPosition(0);
    TReader Reader(Wide);
    EXPECT_THROW(Reader.ReadInteger(), EReadError);
}

// A variant comes back as the kind it was written as, value and all; the stream has no
// unsigned integers, so those come back as the signed kind of the width that holds them.
TEST(FilerTest, VariantsComeBackWithTheirKind) {
    struct Case {
        const char* Name;
        Variant Written;
        TVarType ReadType;
        std::string ReadText;
    };
    // 255 does not fit a signed byte, so a byte comes back as smallint; 65535 needs integer, and
    // 4294967295 needs int64. The wide string's text is compared as wide, so its ReadText is not
    // used.
    const Case Cases[] = {
        {"empty", Variant(), varEmpty, ""},
        {"null", Variant::Null(), varNull, ""},
        {"false", Variant::Boolean(false), varBoolean, "False"},
        {"true", Variant::Boolean(true), varBoolean, "True"},
        {"shortint", Variant::Ordinal(varShortInt, -128), varShortInt, "-128"},
        {"smallint", Variant::Ordinal(varSmallint, 1), varSmallint, "1"},
        {"integer", Variant::Integer(1), varInteger, "1"},
        {"integer at its least", Variant::Integer(std::numeric_limits<std::int32_t>::min()),
         varInteger, "-2147483648"},
        {"int64", Variant::Int64(1), varInt64, "1"},
        {"int64 beyond 32 bits", Variant::Int64(5000000000LL), varInt64, "5000000000"},
        {"byte", Variant::Ordinal(varByte, 255), varSmallint, "255"},
        {"word", Variant::Ordinal(varWord, 65535), varInteger, "65535"},
        {"longword", Variant::Ordinal(varLongWord, 4294967295LL), varInt64, "4294967295"},
        {"double", Variant::Double(0.1), varDouble, "0.1"},
        {"string", Variant::String("Y"), varString, "Y"},
        {"long string", Variant::String(std::string(300, 'x')), varString, std::string(300, 'x')},
        {"wide string", Variant::WideString(u"\u00e9\u4e2d\U0001F600"), varOleStr, ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const Variant Read = WriteThenRead([&](TWriter& W) { W.WriteVariant(C.Written); },
                                           [](TReader& R) { return R.ReadVariant(); });
        EXPECT_EQ(Read.VarType(), C.ReadType);
        // Empty and null values have no text to compare.
        if (C.ReadType == varOleStr) {
            EXPECT_EQ(Read.AsWideString(), C.Written.AsWideString());
        } else if (!Read.IsNull()) {
            EXPECT_EQ(Read.AsString(), C.ReadText);
        }
    }
}

// A kind the stream has no place for is refused when written, not stored as another; a value of
// a kind no variant is read from is a read error.
TEST(FilerTest, VariantsTheStreamCannotHoldAreRefused) {
    // Each kind here is expected to raise EWriteError.
    const Variant Refused[] = {Variant::Single(1), Variant::Currency(10000), Variant::Date(1),
                               Variant::Array({Variant::Integer(1)})};
    for (const Variant& V : Refused) {
        TMemoryStream Stream;
        TWriter Writer(Stream);
        EXPECT_THROW(Writer.WriteVariant(V), EWriteError) << V.VarType();
    }
    // An identifier is written where ReadVariant finds no variant kind for it.
    EXPECT_THROW(WriteThenRead([](TWriter& W) { W.WriteIdent("clRed"); },
                               [](TReader& R) { return R.ReadVariant(); }),
                 EReadError);
}

// A part of a sample written inside it, and the object property it holds.
class TPart : public TComponent {
public:
    static const TComponentClass& ClassRef() {
        static const TComponentClass cls("TPart", &TComponent::ClassRef(),
                                         ConstructorOf<TPart, TComponent, TComponent*>());
        return cls;
    }
    const TClass& ClassType() const override { return ClassRef(); }
    explicit TPart(TComponent* Owner) : TComponent(Owner) {}

    // The copy's parts end up with Whole pointing at the copy, which here only SetParentComponent
    // can set.
    bool HasParent() const override { return Whole != nullptr; }
    TComponent* GetParentComponent() const override { return Whole; }
    void SetParentComponent(TComponent* Parent) override { Whole = Parent; }

    TComponent* Whole = nullptr;
    // Another component, found by its name once everything is read.
    TComponent* Next = nullptr;
    unsigned Styles = 0;
    TSampleItem Options{nullptr};
    // What Loaded saw: every reference is in place before the first Loaded runs.
    std::vector<std::string> SeenAtLoaded;

protected:
    // Records the name Next points to at that moment, or "nil".
    void Loaded() override { SeenAtLoaded.push_back(Next ? Next->Name : "nil"); }
    void DefinePublishedProperties(TFiler& Filer) override {
        // Bit i of Styles goes by StyleNames[i]: 0b101 is psBold and psLast, and 2 is psWide.
        static constexpr const char* StyleNames[] = {"psBold", "psWide", "psLast"};
        Filer.DefineReference(
            "Next", Next, [this](TComponent* Value) { Next = Value; }, Next != nullptr);
        Filer.DefineSet(
            "Styles", Styles, StyleNames, [this](unsigned Value) { Styles = Value; }, Styles != 0);
        // Written inside the part's properties, with no flag deciding whether.
        Filer.DefineNested("Options", Options);
    }
};

// A root with parts that hang from it, as a form holds its components.
class TWhole : public TSample {
public:
    using TSample::TSample;
    // Only parts whose Whole is Root are reported, in component order, and that is the order they
    // are written in.
    void GetChildren(const std::function<void(TComponent*)>& Proc,
                     TComponent* Root) const override {
        for (int I = 0; I < ComponentCount(); ++I)
            if (auto* Part = dynamic_cast<TPart*>(Components(I)); Part && Part->Whole == Root)
                Proc(Part);
    }
};

TEST(FilerTest, ChildrenComeBackWithTheirReferencesSetsAndObjectProperties) {
    // TPart is registered so the reader can create it by name.
    RegisterClass(TPart::ClassRef());
    TWhole Whole(nullptr);
    Whole.Name = "Whole1";
    auto& First = Whole.Own<TPart>();
    auto& Second = Whole.Own<TPart>();
    First.Name = "First";
    Second.Name = "Second";
    First.Whole = Second.Whole = &Whole;
    // A reference forward, to a part read after it, and one back.
    First.Next = &Second;
    // Second's reference points back to a part read before it.
    Second.Next = &First;
    First.Styles = 0b101;
    First.Options.Value = 7;
    TMemoryStream Stream;
    Stream.WriteComponent(Whole);

    TWhole Copy(nullptr);
    Stream.SetPosition(0);
    Stream.ReadComponent(Copy);
    // Unregistered before the ASSERTs, so a failed one cannot leave TPart registered for other
    // tests.
    UnRegisterClass(TPart::ClassRef());
    ASSERT_EQ(Copy.ComponentCount(), 2);
    auto* A = dynamic_cast<TPart*>(Copy.Components(0));
    auto* B = dynamic_cast<TPart*>(Copy.Components(1));
    ASSERT_TRUE(A && B);
    EXPECT_EQ(A->Name, "First");
    EXPECT_EQ(A->Whole, &Copy);
    EXPECT_EQ(A->Next, B);
    EXPECT_EQ(B->Next, A);
    EXPECT_EQ(A->Styles, 0b101u);
    EXPECT_EQ(A->Options.Value, 7);
    EXPECT_EQ(B->Options.Value, 0);
    // A single entry, "Second", for A: the forward reference was already resolved when A's Loaded
    // ran.
    EXPECT_EQ(A->SeenAtLoaded, (std::vector<std::string>{"Second"}));
    EXPECT_EQ(Copy.LoadedCalls, 1);
    // The loading state is cleared once reading is done.
    EXPECT_FALSE(A->ComponentState() & csLoading);
    EXPECT_EQ(Stream.Position(), Stream.Size());
}

TEST(FilerTest, AChildOfAClassNotRegisteredIsRefusedAndNothingOfItStays) {
    RegisterClass(TPart::ClassRef());
    TWhole Whole(nullptr);
    auto& Part = Whole.Own<TPart>();
    Part.Name = "Part1";
    Part.Whole = &Whole;
    Part.Styles = 2;
    TMemoryStream Stream;
    Stream.WriteComponent(Whole);
    UnRegisterClass(TPart::ClassRef());
    TWhole Copy(nullptr);
    Stream.SetPosition(0);
    // The failed read keeps no part and leaves no loading state.
    EXPECT_THROW(Stream.ReadComponent(Copy), EClassNotFound);
    EXPECT_EQ(Copy.ComponentCount(), 0);
    EXPECT_FALSE(Copy.ComponentState() & csLoading);

    // A set member the reader does not know is damage.
    RegisterClass(TPart::ClassRef());
    std::vector<std::uint8_t> Bad = Stream.Bytes();
    const std::string Text(Bad.begin(), Bad.end());
    const std::size_t At = Text.find("psWide");
    ASSERT_NE(At, std::string::npos);
    // At + 2 is the 'W', so the stream names "psXide", which StyleNames does not hold.
    Bad[At + 2] = 'X';
    TMemoryStream Damaged(Bad);
    TWhole Third(nullptr);
    EXPECT_THROW(Damaged.ReadComponent(Third), EReadError);
    // As with the unregistered class, the failed read keeps no part.
    EXPECT_EQ(Third.ComponentCount(), 0);
    UnRegisterClass(TPart::ClassRef());
}

} // namespace
} // namespace platform::core
