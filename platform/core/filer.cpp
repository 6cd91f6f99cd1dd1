/*
 * Reads and writes the binary form stream: a four-byte signature, the root's class name and name,
 * its properties closed by vaNull, then its children, each laid out the same way with its own
 * children, closed by vaNull. TFiler's typed Define helpers wrap a reader and a writer for one
 * property into DefineProperty, which TWriter and TReader each handle their own way. The writer
 * emits every stored property it is offered, while the reader reads one property name and lets the
 * instance define its properties until one matches, running the match only after the definitions
 * end. Component references are kept as names and resolved once the whole stream is read, and
 * children are created by class and owned by the root.
 */
#include "platform/core/filer.h"

#include "platform/core/class_reference.h"
#include "platform/core/collection.h"
#include "platform/core/component.h"
#include "platform/core/loading_bracket.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace platform::core {

namespace {

// UTF-16 to UTF-8; a lone surrogate, which no text holds on purpose, becomes U+FFFD.
std::string WideToUtf8(const std::u16string& S) {
    std::string Result;
    for (std::size_t I = 0; I < S.size(); ++I) {
        char32_t C = S[I];
        // A high surrogate followed by a low one combines into one code point, e.g. D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; any other surrogate stands alone and
        // becomes U+FFFD.
        if (C >= 0xD800 && C <= 0xDBFF && I + 1 < S.size() && S[I + 1] >= 0xDC00 &&
            S[I + 1] <= 0xDFFF) {
            C = 0x10000 + ((C - 0xD800) << 10) + (S[I + 1] - 0xDC00);
            ++I;
        } else if (C >= 0xD800 && C <= 0xDFFF) {
            C = 0xFFFD;
        }
        // One to four bytes by range, the lead byte carrying the length prefix, e.g. U+00E9 gives
        // 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
        if (C < 0x80) {
            Result += static_cast<char>(C);
        } else if (C < 0x800) {
            Result += static_cast<char>(0xC0 | C >> 6);
            Result += static_cast<char>(0x80 | (C & 0x3F));
        } else if (C < 0x10000) {
            Result += static_cast<char>(0xE0 | C >> 12);
            Result += static_cast<char>(0x80 | (C >> 6 & 0x3F));
            Result += static_cast<char>(0x80 | (C & 0x3F));
        } else {
            Result += static_cast<char>(0xF0 | C >> 18);
            Result += static_cast<char>(0x80 | (C >> 12 & 0x3F));
            Result += static_cast<char>(0x80 | (C >> 6 & 0x3F));
            Result += static_cast<char>(0x80 | (C & 0x3F));
        }
    }
    return Result;
}

// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string Utf8ToWide(const std::string& S) {
    std::u16string Result;
    std::size_t I = 0;
    while (I < S.size()) {
        const auto Lead = static_cast<unsigned char>(S[I]);
        // Length 0 marks a continuation byte or a lead of 0xF8 and above, which start no sequence.
        const int Length = Lead < 0x80             ? 1
                           : (Lead & 0xE0) == 0xC0 ? 2
                           : (Lead & 0xF0) == 0xE0 ? 3
                           : (Lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
        char32_t C = Length == 1   ? Lead
                     : Length == 2 ? Lead & 0x1F
                     : Length == 3 ? Lead & 0x0F
                                   : Lead & 0x07;
        // A sequence cut off by the end of the text is invalid, so its bytes are never read past
        // the end.
        bool Valid = Length > 0 && I + static_cast<std::size_t>(Length) <= S.size();
        for (int K = 1; Valid && K < Length; ++K) {
            const auto Next = static_cast<unsigned char>(S[I + static_cast<std::size_t>(K)]);
            Valid = (Next & 0xC0) == 0x80;
            C = C << 6 | (Next & 0x3F);
        }
        // The least code point per length rejects overlong forms: C0 80 decodes to 0, below 0x80,
        // and so is invalid; surrogates and points above 0x10FFFF are rejected too.
        static constexpr std::array<char32_t, 5> Least{0, 0, 0x80, 0x800, 0x10000};
        Valid = Valid && C >= Least[static_cast<std::size_t>(Length)] && C <= 0x10FFFF &&
                !(C >= 0xD800 && C <= 0xDFFF);
        // Only the lead byte is skipped, so the following bytes are examined again as leads; a
        // lone continuation byte has Length 0 and becomes its own U+FFFD.
        if (!Valid) {
            Result += u'\uFFFD';
            ++I;
            continue;
        }
        // Points above the basic plane become a surrogate pair, e.g. 0x1F600 gives D83D DE00.
        if (C >= 0x10000) {
            Result += static_cast<char16_t>(0xD800 + ((C - 0x10000) >> 10));
            Result += static_cast<char16_t>(0xDC00 + ((C - 0x10000) & 0x3FF));
        } else {
            Result += static_cast<char16_t>(C);
        }
        I += static_cast<std::size_t>(Length);
    }
    return Result;
}

// Written first by WriteDescendent and compared byte for byte by ReadRootComponent before anything
// else is read.
constexpr std::array<std::uint8_t, 4> Signature{'T', 'P', 'F', '0'};

// Matches byte by byte ignoring case as std::tolower sees it; names of different lengths never
// match. Property paths, component names and reference names are compared this way.
bool SameName(const std::string& A, const std::string& B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return std::tolower(static_cast<unsigned char>(X)) ==
                      std::tolower(static_cast<unsigned char>(Y));
           });
}

// Also thrown when a stored length claims more bytes than the stream has left.
[[noreturn]] void InvalidStream() {
    throw EReadError("Invalid stream format");
}

using TExtendedBytes = std::array<std::uint8_t, 10>;

// A double widened to the 80-bit extended format, which holds every double exactly (a
// subnormal double becomes a normal extended number).
TExtendedBytes EncodeExtended(double Value) {
    // Splits the double's bits into sign, 11-bit exponent and 52-bit fraction.
    const auto Bits = std::bit_cast<std::uint64_t>(Value);
    const auto Exponent = static_cast<int>((Bits >> 52) & 0x7FF);
    const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << 52) - 1);
    int E = 0;
    std::uint64_t M = 0;
    // Infinity and NaN keep an all-ones exponent; the fraction moves to the top below the explicit
    // integer bit, so a NaN's payload survives.
    if (Exponent == 0x7FF) {
        E = 0x7FFF;
        M = std::uint64_t{1} << 63 | Fraction << 11;
    } else if (Exponent != 0) {
        // Normal numbers are rebiased from 1023 to 16383 and get the integer bit the double leaves
        // implicit, e.g. 1.0 gives E = 16383 and M = 0x8000000000000000.
        E = Exponent - 1023 + 16383;
        M = std::uint64_t{1} << 63 | Fraction << 11;
    } else if (Fraction != 0) {
        // A subnormal is Fraction * 2^-1074; shifting its top bit to bit 63 normalises it, e.g.
        // the smallest one, Fraction 1, gets Shift 63 and E = 16383 + 63 - 1074 - 63 = 15309. Zero
        // keeps E and M at 0.
        const int Shift = std::countl_zero(Fraction);
        M = Fraction << Shift;
        E = 16383 + 63 - 1074 - Shift;
    }
    // The sign goes to bit 15 of the sign-exponent word, so -0.0 is written as 0x8000 with a zero
    // mantissa.
    const auto SignExponent = static_cast<std::uint16_t>(E | (Bits >> 63 ? 0x8000 : 0));
    TExtendedBytes Bytes{};
    // Little-endian: mantissa in bytes 0 to 7, sign and exponent in bytes 8 and 9.
    for (int I = 0; I < 8; ++I)
        Bytes[static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(M >> (8 * I));
    Bytes[8] = static_cast<std::uint8_t>(SignExponent);
    Bytes[9] = static_cast<std::uint8_t>(SignExponent >> 8);
    return Bytes;
}

// M shifted right by Drop bits, rounded to the nearest (ties to even).
std::uint64_t RoundShift(std::uint64_t M, int Drop) {
    // Example: M = 0b1011 and Drop = 2 give Q = 0b10 with remainder 3 above the half 2, so 3; M =
    // 0b110 gives Q = 1 at exactly half, and odd Q rounds up to 2.
    if (Drop == 0) return M;
    if (Drop > 64) return 0; // below half of the last place kept
    // A shift by 64 is undefined for a 64-bit value, so dropping every bit is handled apart.
    const std::uint64_t Q = Drop == 64 ? 0 : M >> Drop;
    const std::uint64_t Rem = Drop == 64 ? M : M & ((std::uint64_t{1} << Drop) - 1);
    const std::uint64_t Half = std::uint64_t{1} << (Drop - 1);
    return Rem > Half || (Rem == Half && (Q & 1)) ? Q + 1 : Q;
}

// The double nearest to an extended number; nullopt for one beyond the double's range and for
// encodings the format does not allow (an integer bit clear beside a non-zero exponent).
std::optional<double> DecodeExtended(const TExtendedBytes& Bytes) {
    // Bytes are laid out as EncodeExtended writes them: mantissa first, little-endian.
    std::uint64_t M = 0;
    for (int I = 7; I >= 0; --I)
        M = M << 8 | Bytes[static_cast<std::size_t>(I)];
    const auto SignExponent = static_cast<std::uint16_t>(Bytes[8] | Bytes[9] << 8);
    const bool Negative = SignExponent & 0x8000;
    const int E = SignExponent & 0x7FFF;
    // With a non-zero exponent the integer bit must be set; such a number is rejected, not
    // decoded.
    if (E != 0 && !(M >> 63)) return std::nullopt;
    double Magnitude = 0;
    // All-ones exponent: infinity when every mantissa bit below the integer bit is zero, otherwise
    // NaN.
    if (E == 0x7FFF) {
        const std::uint64_t Payload = M << 1;
        if (Payload == 0) {
            Magnitude = std::numeric_limits<double>::infinity();
        } else {
            // A NaN keeps what of its payload a double holds, and stays a NaN.
            std::uint64_t Fraction = (M >> 11) & ((std::uint64_t{1} << 52) - 1);
            // A payload that lies wholly in the bits a double drops would leave a zero fraction
            // and read as infinity, so the top fraction bit is set to keep it a NaN.
            if (Fraction == 0) Fraction = std::uint64_t{1} << 51;
            Magnitude = std::bit_cast<double>(std::uint64_t{0x7FF} << 52 | Fraction);
        }
    } else if (M != 0) {
        // The number is M * 2^Exp2; normalised, its leading bit stands for 2^Top.
        int Exp2 = std::max(E, 1) - 16383 - 63;
        const int Lead = std::countl_zero(M);
        M <<= Lead;
        Exp2 -= Lead;
        const int Top = Exp2 + 63;
        // The double's largest exponent is 1023; anything above cannot be held.
        if (Top > 1023) return std::nullopt;
        // A double keeps 53 bits, fewer below its smallest normal number.
        const int Drop = 11 + (Top < -1022 ? -1022 - Top : 0);
        const std::uint64_t Q = RoundShift(M, Drop);
        // Exact: Q has at most 53 bits and the result is a double or overflows.
        Magnitude = std::ldexp(static_cast<double>(Q), Exp2 + Drop);
        if (std::isinf(Magnitude)) return std::nullopt;
    }
    // The sign is applied to zero and NaN too, so -0 reads back as -0.0.
    return Negative ? -Magnitude : Magnitude;
}

} // namespace

// ---- TFiler ----

void TFiler::DefineBoolean(const std::string& Name, bool Value,
                           const std::function<void(bool)>& Set, bool Stored) {
    // Each helper captures the current value for writing and the setter for reading, so one
    // definition serves both directions; TWriter and TReader decide which half runs.
    DefineProperty(
        Name, [Set](TReader& Reader) { Set(Reader.ReadBoolean()); },
        [Value](TWriter& Writer) { Writer.WriteBoolean(Value); }, Stored);
}

void TFiler::DefineInteger(const std::string& Name, std::int32_t Value,
                           const std::function<void(std::int32_t)>& Set, bool Stored) {
    DefineProperty(
        Name, [Set](TReader& Reader) { Set(Reader.ReadInteger()); },
        [Value](TWriter& Writer) { Writer.WriteInteger(Value); }, Stored);
}

void TFiler::DefineFloat(const std::string& Name, double Value,
                         const std::function<void(double)>& Set, bool Stored) {
    DefineProperty(
        Name, [Set](TReader& Reader) { Set(Reader.ReadFloat()); },
        [Value](TWriter& Writer) { Writer.WriteFloat(Value); }, Stored);
}

void TFiler::DefineString(const std::string& Name, const std::string& Value,
                          const std::function<void(const std::string&)>& Set, bool Stored) {
    DefineProperty(
        Name, [Set](TReader& Reader) { Set(Reader.ReadString()); },
        [Value](TWriter& Writer) { Writer.WriteString(Value); }, Stored);
}

void TFiler::DefineEnum(const std::string& Name, int Value, std::span<const char* const> Names,
                        const std::function<void(int)>& Set, bool Stored) {
    // The span is captured, not the names, so the caller's name array must outlive the read, which
    // TReader runs after the definitions are through.
    DefineProperty(
        Name, [Set, Names](TReader& Reader) { Set(Reader.ReadEnum(Names)); },
        [Value, Names](TWriter& Writer) { Writer.WriteEnum(Value, Names); }, Stored);
}

void TFiler::DefineSet(const std::string& Name, unsigned Value, std::span<const char* const> Names,
                       const std::function<void(unsigned)>& Set, bool Stored) {
    DefineProperty(
        Name, [Set, Names](TReader& Reader) { Set(Reader.ReadSet(Names)); },
        [Value, Names](TWriter& Writer) { Writer.WriteSet(Value, Names); }, Stored);
}

void TFiler::DefineReference(const std::string& Name, const TComponent* Value,
                             const std::function<void(TComponent*)>& Set, bool Stored) {
    // Reading hands the setter to ReadReference, which calls it only once the referenced name is
    // resolved.
    DefineProperty(
        Name, [Set](TReader& Reader) { Reader.ReadReference(Set); },
        [Value](TWriter& Writer) { Writer.WriteReference(Value); }, Stored);
}

// ---- TWriter ----

void TWriter::WriteBytes(const void* Bytes, std::size_t Count) {
    // Every byte the writer produces goes through this call.
    FStream.WriteBuffer(Bytes, Count);
}

// Every value in the stream starts with a one-byte TValueType tag.
void TWriter::WriteValue(TValueType Value) {
    const auto Byte = static_cast<std::uint8_t>(Value);
    WriteBytes(&Byte, 1);
}

void TWriter::WriteStr(const std::string& Value) {
    // Names longer than a length byte can count are cut, as the short string holds them.
    const auto Length = static_cast<std::uint8_t>(std::min<std::size_t>(Value.size(), 255));
    WriteBytes(&Length, 1);
    WriteBytes(Value.data(), Length);
}

void TWriter::WritePropName(const std::string& Name) {
    // FPropPath holds the prefixes DefineNested adds, e.g. "Font." before "Size" writes
    // "Font.Size".
    WriteStr(FPropPath + Name);
}

void TWriter::WriteInteger(std::int32_t Value) {
    // The smallest of three encodings is chosen, e.g. 100 takes vaInt8, while 200 and -129 take
    // vaInt16, 200 as bytes C8 00.
    if (Value >= -128 && Value <= 127) {
        WriteValue(vaInt8);
        const auto Byte = static_cast<std::int8_t>(Value);
        WriteBytes(&Byte, 1);
    } else if (Value >= -32768 && Value <= 32767) {
        WriteValue(vaInt16);
        const auto Word = static_cast<std::uint16_t>(Value);
        const std::array<std::uint8_t, 2> Bytes{static_cast<std::uint8_t>(Word),
                                                static_cast<std::uint8_t>(Word >> 8)};
        WriteBytes(Bytes.data(), 2);
    } else {
        WriteValue(vaInt32);
        const auto Long = static_cast<std::uint32_t>(Value);
        const std::array<std::uint8_t, 4> Bytes{
            static_cast<std::uint8_t>(Long), static_cast<std::uint8_t>(Long >> 8),
            static_cast<std::uint8_t>(Long >> 16), static_cast<std::uint8_t>(Long >> 24)};
        WriteBytes(Bytes.data(), 4);
    }
}

void TWriter::WriteInteger(std::int64_t Value) {
    // A 64-bit value inside the 32-bit range is written in the narrow forms, so ReadInteger can
    // read it back; only others take vaInt64 with eight little-endian bytes.
    if (Value >= std::numeric_limits<std::int32_t>::min() &&
        Value <= std::numeric_limits<std::int32_t>::max()) {
        WriteInteger(static_cast<std::int32_t>(Value));
        return;
    }
    WriteValue(vaInt64);
    std::array<std::uint8_t, 8> Bytes{};
    for (std::size_t I = 0; I < Bytes.size(); ++I)
        Bytes[I] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(Value) >> (8 * I));
    WriteBytes(Bytes.data(), Bytes.size());
}

void TWriter::WriteFloat(double Value) {
    // Floats are written as the 10-byte extended format whatever their value.
    WriteValue(vaExtended);
    const TExtendedBytes Bytes = EncodeExtended(Value);
    WriteBytes(Bytes.data(), Bytes.size());
}

void TWriter::WriteBoolean(bool Value) {
    WriteValue(Value ? vaTrue : vaFalse);
}

void TWriter::WriteString(const std::string& Value) {
    // Up to 255 bytes the short form with a length byte; longer text takes vaLString with a
    // four-byte little-endian length.
    if (Value.size() <= 255) {
        WriteValue(vaString);
        WriteStr(Value);
        return;
    }
    WriteValue(vaLString);
    const auto Length = static_cast<std::uint32_t>(Value.size());
    const std::array<std::uint8_t, 4> Bytes{
        static_cast<std::uint8_t>(Length), static_cast<std::uint8_t>(Length >> 8),
        static_cast<std::uint8_t>(Length >> 16), static_cast<std::uint8_t>(Length >> 24)};
    WriteBytes(Bytes.data(), 4);
    WriteBytes(Value.data(), Value.size());
}

void TWriter::WriteIdent(const std::string& Value) {
    WriteValue(vaIdent);
    WriteStr(Value);
}

void TWriter::WriteEnum(int Value, std::span<const char* const> Names) {
    // Value must be an index into Names; the enum is stored as its name.
    WriteIdent(Names[static_cast<std::size_t>(Value)]);
}

void TWriter::WriteSet(unsigned Value, std::span<const char* const> Names) {
    WriteValue(vaSet);
    for (std::size_t I = 0; I < Names.size(); ++I)
        if (Value & (1u << I)) WriteStr(Names[I]);
    WriteStr("");
}

void TWriter::WriteListBegin() {
    // vaNull closes lists, property lists and child lists alike.
    WriteValue(vaList);
}

void TWriter::WriteListEnd() {
    WriteValue(vaNull);
}

void TWriter::DefineProperty(const std::string& Name, const TReaderProc&,
                             const TWriterProc& WriteData, bool HasData) {
    // A property not stored is left out entirely, so reading leaves whatever value the object
    // already has.
    if (!HasData || !WriteData) return;
    WritePropName(Name);
    WriteData(*this);
}

void TWriter::DefineBinaryProperty(const std::string& Name, const TStreamProc&,
                                   const TStreamProc& WriteData, bool HasData) {
    if (!HasData || !WriteData) return;
    WritePropName(Name);
    // The data is gathered in memory first because its size is written before it: vaBinary,
    // four-byte size, then the bytes.
    TMemoryStream Data;
    WriteData(Data);
    if (Data.Size() > std::numeric_limits<std::uint32_t>::max())
        throw EWriteError("Stream write error");
    WriteValue(vaBinary);
    const auto Size = static_cast<std::uint32_t>(Data.Size());
    const std::array<std::uint8_t, 4> Bytes{
        static_cast<std::uint8_t>(Size), static_cast<std::uint8_t>(Size >> 8),
        static_cast<std::uint8_t>(Size >> 16), static_cast<std::uint8_t>(Size >> 24)};
    WriteBytes(Bytes.data(), 4);
    WriteBytes(Data.Bytes().data(), Data.Size());
}

void TWriter::DefineNested(const std::string& Name, TPersistent& Object) {
    // The nested object's properties are written with the prefix, and the old path is restored, so
    // nesting twice gives "A.B." and siblings lose it again.
    const std::string OldPath = FPropPath;
    FPropPath += Name + ".";
    WriteProperties(Object);
    FPropPath = OldPath;
}

void TWriter::WriteProperties(const TPersistent& Instance) {
    // The Define methods are not const; published properties come first, then custom ones, the
    // order ReadPropertyOf looks them up in.
    auto& Target = const_cast<TPersistent&>(Instance);
    Target.DefinePublishedProperties(*this);
    Target.DefineProperties(*this);
}

void TWriter::WriteCollection(const TCollection& Value) {
    std::vector<const TPersistent*> Items;
    for (int I = 0; I < Value.Count(); ++I)
        Items.push_back(Value.Items(I));
    WriteCollection(Items);
}

// Item properties are written with no ancestor and no path prefix; each item sits between vaList
// and vaNull and the collection ends with vaNull. No item index is written.
void TWriter::WriteCollection(const std::vector<const TPersistent*>& Items) {
    const TPersistent* OldAncestor = FAncestor;
    const std::string OldPath = FPropPath;
    FAncestor = nullptr;
    FPropPath.clear();
    WriteValue(vaCollection);
    for (const TPersistent* Item : Items) {
        WriteListBegin();
        WriteProperties(*Item);
        WriteListEnd();
    }
    WriteListEnd();
    FAncestor = OldAncestor;
    FPropPath = OldPath;
}

void TWriter::WriteReference(const TComponent* Value) {
    if (Value == nullptr) {
        WriteValue(vaNil);
        return;
    }
    const TComponent* Owner = Value->Owner();
    // A plain name when the owner is the root, missing or unnamed, or the value is the root;
    // otherwise "Owner.Name", e.g. "Form2.Button1" for a component owned by a form other than the
    // root, the two forms FindReference accepts.
    if (Owner == nullptr || Owner == FRoot || Value == FRoot || Owner->Name.empty())
        WriteIdent(Value->Name);
    else
        WriteIdent(Owner->Name + "." + Value->Name);
}

void TWriter::WriteRootComponent(const TComponent& Root) {
    WriteDescendent(Root, nullptr);
}

void TWriter::WriteDescendent(const TComponent& Root, const TComponent* Ancestor) {
    // FRoot stays set while the children are written, for GetChildren and WriteReference.
    FRoot = const_cast<TComponent*>(&Root);
    WriteBytes(Signature.data(), Signature.size());
    // The ancestor is in force only while the root's own properties are written.
    FAncestor = Ancestor;
    WriteStr(Root.ClassType().ClassName());
    WriteStr(Root.Name);
    WriteProperties(Root);
    WriteListEnd();
    // The ancestor stands for the root only.
    FAncestor = nullptr;
    WriteChildren(Root);
    WriteListEnd();
    FRoot = nullptr;
}

void TWriter::WriteChildren(const TComponent& Parent) {
    // The component decides which children are written while FRoot is written; each goes through
    // WriteComponent and so down its own children.
    Parent.GetChildren([this](TComponent* Child) { WriteComponent(*Child); }, FRoot);
}

void TWriter::WriteComponent(const TComponent& Instance) {
    // The same layout as the root, without the signature: class name, name, properties, vaNull,
    // children, vaNull.
    WriteStr(Instance.ClassType().ClassName());
    WriteStr(Instance.Name);
    WriteProperties(Instance);
    WriteListEnd();
    WriteChildren(Instance);
    WriteListEnd();
}

// Within this file called with 1, 2, 4 or 8 only. Unlike WriteInteger it keeps the variant's width
// whatever the value, so the tag tells ReadVariant which type to make.
void TWriter::WriteFixedInteger(std::int64_t Value, int Width) {
    switch (Width) {
    case 1:
        WriteValue(vaInt8);
        break;
    case 2:
        WriteValue(vaInt16);
        break;
    case 4:
        WriteValue(vaInt32);
        break;
    default:
        WriteValue(vaInt64);
        break;
    }
    std::array<std::uint8_t, 8> Bytes{};
    for (std::size_t I = 0; I < Bytes.size(); ++I)
        Bytes[I] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(Value) >> (8 * I));
    // Only the low Width bytes of the little-endian image are written.
    WriteBytes(Bytes.data(), static_cast<std::size_t>(Width));
}

void TWriter::WriteVariant(const Variant& Value) {
    switch (Value.VarType()) {
    case varEmpty:
        WriteValue(vaNil);
        return;
    case varNull:
        WriteValue(vaNull);
        return;
    case varBoolean:
        WriteBoolean(Value.AsBoolean());
        return;
    case varShortInt:
        WriteFixedInteger(Value.AsInt64(), 1);
        return;
    case varByte:
    // A byte may exceed vaInt8's range, so it is widened to 16 bits, as a word is to 32 and a long
    // word to 64; reading back gives varSmallint, varInteger and varInt64 for them.
    case varSmallint:
        WriteFixedInteger(Value.AsInt64(), 2);
        return;
    case varWord:
    case varInteger:
        WriteFixedInteger(Value.AsInt64(), 4);
        return;
    case varLongWord:
    case varInt64:
        WriteFixedInteger(Value.AsInt64(), 8);
        return;
    case varDouble:
        WriteFloat(Value.AsDouble());
        return;
    case varString:
        WriteString(Value.AsString());
        return;
    case varOleStr: {
        // Wide text is stored as UTF-8 under vaUTF8String with a four-byte length; a lone
        // surrogate is written as U+FFFD.
        const std::string Text = WideToUtf8(Value.AsWideString());
        if (Text.size() > std::numeric_limits<std::uint32_t>::max())
            throw EWriteError("Stream write error");
        WriteValue(vaUTF8String);
        const auto Length = static_cast<std::uint32_t>(Text.size());
        const std::array<std::uint8_t, 4> Bytes{
            static_cast<std::uint8_t>(Length), static_cast<std::uint8_t>(Length >> 8),
            static_cast<std::uint8_t>(Length >> 16), static_cast<std::uint8_t>(Length >> 24)};
        WriteBytes(Bytes.data(), 4);
        WriteBytes(Text.data(), Text.size());
        return;
    }
    default:
        // Variant types not listed above cannot be written, and nothing is written for them.
        throw EWriteError("A variant of type " + std::to_string(Value.VarType()) +
                          " cannot be written to a form stream");
    }
}

// ---- TReader ----

TValueType TReader::ReadValue() {
    std::uint8_t Byte = 0;
    FStream.ReadBuffer(&Byte, 1);
    return static_cast<TValueType>(Byte);
}

TValueType TReader::NextValue() {
    // Peeking reads the tag and steps back one byte, so the stream must allow repositioning.
    const TValueType Value = ReadValue();
    FStream.SetPosition(FStream.Position() - 1);
    return Value;
}

bool TReader::EndOfList() {
    // vaNull ends every kind of list.
    return NextValue() == vaNull;
}

void TReader::CheckValue(TValueType Expected) {
    if (ReadValue() != Expected) PropertyError("Invalid property value");
}

std::string TReader::ReadStr() {
    std::uint8_t Length = 0;
    FStream.ReadBuffer(&Length, 1);
    std::string Result(Length, '\0');
    FStream.ReadBuffer(Result.data(), Length);
    return Result;
}

std::uint32_t TReader::ReadU32() {
    std::array<std::uint8_t, 4> Bytes{};
    FStream.ReadBuffer(Bytes.data(), 4);
    // The top byte is widened before shifting by 24, where the int it would be promoted to could
    // overflow.
    return Bytes[0] | Bytes[1] << 8 | Bytes[2] << 16 | static_cast<std::uint32_t>(Bytes[3]) << 24;
}

std::int32_t TReader::ReadInteger() {
    // Only the three narrow tags are accepted; vaInt64 is left to ReadInt64.
    switch (ReadValue()) {
    case vaInt8: {
        std::int8_t Byte = 0;
        FStream.ReadBuffer(&Byte, 1);
        return Byte;
    }
    case vaInt16: {
        std::array<std::uint8_t, 2> Bytes{};
        FStream.ReadBuffer(Bytes.data(), 2);
        // The cast to 16 bits sign-extends, e.g. bytes 38 FF give 0xFF38, which is -200.
        return static_cast<std::int16_t>(Bytes[0] | Bytes[1] << 8);
    }
    case vaInt32:
        return static_cast<std::int32_t>(ReadU32());
    default:
        PropertyError("Invalid property value");
    }
}

std::int64_t TReader::ReadInt64() {
    // Narrow tags are handed to ReadInteger, which also reports a wrong tag.
    if (NextValue() != vaInt64) return ReadInteger();
    ReadValue();
    std::array<std::uint8_t, 8> Bytes{};
    FStream.ReadBuffer(Bytes.data(), Bytes.size());
    std::uint64_t Value = 0;
    for (std::size_t I = Bytes.size(); I-- > 0;)
        Value = Value << 8 | Bytes[I];
    return static_cast<std::int64_t>(Value);
}

double TReader::ReadFloat() {
    switch (NextValue()) {
    // Integers are accepted where a float is expected and converted.
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        return static_cast<double>(ReadInt64());
    case vaExtended: {
        ReadValue();
        TExtendedBytes Bytes{};
        FStream.ReadBuffer(Bytes.data(), Bytes.size());
        // An extended number a double cannot hold is a property error, not infinity.
        if (const std::optional<double> Value = DecodeExtended(Bytes)) return *Value;
        PropertyError("Invalid property value");
    }
    default:
        // The tag is consumed before the error is raised.
        ReadValue();
        PropertyError("Invalid property value");
    }
}

bool TReader::ReadBoolean() {
    const TValueType Value = ReadValue();
    if (Value != vaTrue && Value != vaFalse) PropertyError("Invalid property value");
    return Value == vaTrue;
}

std::string TReader::ReadString() {
    const TValueType Value = ReadValue();
    if (Value == vaString) return ReadStr();
    // Long and UTF-8 strings share one layout, and the UTF-8 bytes are returned unchanged.
    if (Value != vaLString && Value != vaUTF8String) PropertyError("Invalid property value");
    const std::uint32_t Length = ReadU32();
    // A corrupt length is caught before anything is allocated for it.
    if (Length > FStream.Remaining()) InvalidStream();
    std::string Result(Length, '\0');
    FStream.ReadBuffer(Result.data(), Length);
    return Result;
}

Variant TReader::ReadVariant() {
    // Each case peeks only, so the reader it delegates to consumes and checks the tag itself.
    switch (NextValue()) {
    case vaNil:
        ReadValue();
        return Variant();
    case vaNull:
        ReadValue();
        return Variant::Null();
    case vaFalse:
    case vaTrue:
        return Variant::Boolean(ReadBoolean());
    case vaInt8:
        // The tag picks the variant type, so what WriteVariant wrote as varShortInt comes back as
        // varShortInt, while a varByte comes back as varSmallint.
        return Variant::Ordinal(varShortInt, ReadInteger());
    case vaInt16:
        return Variant::Ordinal(varSmallint, ReadInteger());
    case vaInt32:
        return Variant::Integer(ReadInteger());
    case vaInt64:
        return Variant::Int64(ReadInt64());
    case vaExtended:
        return Variant::Double(ReadFloat());
    case vaString:
    case vaLString:
        return Variant::String(ReadString());
    case vaUTF8String:
        // UTF-8 text comes back as a wide string, invalid bytes as U+FFFD.
        return Variant::WideString(Utf8ToWide(ReadString()));
    default:
        ReadValue();
        PropertyError("Invalid property value");
    }
}

std::string TReader::ReadIdent() {
    CheckValue(vaIdent);
    return ReadStr();
}

// Enum names match case-sensitively, unlike property names; an unknown name is a property error.
int TReader::ReadEnum(std::span<const char* const> Names) {
    const std::string Ident = ReadIdent();
    for (std::size_t I = 0; I < Names.size(); ++I)
        if (Ident == Names[I]) return static_cast<int>(I);
    PropertyError("Invalid property value");
}

unsigned TReader::ReadSet(std::span<const char* const> Names) {
    CheckValue(vaSet);
    unsigned Result = 0;
    // Members are read until the empty name; each sets the bit of its position in Names.
    for (std::string Member = ReadStr(); !Member.empty(); Member = ReadStr()) {
        const auto Found =
            std::find_if(Names.begin(), Names.end(), [&](const char* N) { return Member == N; });
        if (Found == Names.end()) PropertyError("Invalid property value");
        Result |= 1u << (Found - Names.begin());
    }
    return Result;
}

void TReader::ReadListBegin() {
    CheckValue(vaList);
}

void TReader::ReadListEnd() {
    CheckValue(vaNull);
}

void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                             const TWriterProc&, bool) {
    // The first matching definition wins; later ones with the same name are ignored, and the
    // writer half is unused here.
    if (FFound || !SameName(Name, FPropName)) return;
    FFound = true;
    if (!ReadData) PropertyError("Property " + FPropName + " cannot be read");
    // Read once the definitions are through, so that what the reading defines in its turn
    // (a collection's items) starts afresh.
    FPending = [ReadData](TReader& Reader) { ReadData(Reader); };
}

void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool) {
    if (FFound || !SameName(Name, FPropName)) return;
    FFound = true;
    if (!ReadData) PropertyError("Property " + FPropName + " cannot be read");
    // Expects vaBinary and a four-byte size, checks the size against what is left, and hands a
    // memory stream over exactly those bytes to the property's reader.
    FPending = [ReadData](TReader& Reader) {
        if (Reader.ReadValue() != vaBinary) Reader.PropertyError("Invalid property value");
        const std::uint32_t Size = Reader.ReadU32();
        if (Size > Reader.FStream.Remaining()) InvalidStream();
        std::vector<std::uint8_t> Bytes(Size);
        Reader.FStream.ReadBuffer(Bytes.data(), Size);
        TMemoryStream Data(std::move(Bytes));
        ReadData(Data);
    };
}

void TReader::DefineNested(const std::string& Name, TPersistent& Object) {
    const std::string Prefix = Name + ".";
    // Matches "Name." as a prefix, ignoring case, with something after it, e.g. "Font.Style" gives
    // Object Font and Rest "Style"; deeper paths recurse through ReadPropertyOf.
    if (FFound || FPropName.size() <= Prefix.size() ||
        !SameName(FPropName.substr(0, Prefix.size()), Prefix))
        return;
    FFound = true;
    // Object is captured by reference and must still exist when the pending read runs.
    FPending = [&Object, Rest = FPropName.substr(Prefix.size())](TReader& Reader) {
        Reader.ReadPropertyOf(Object, Rest);
    };
}

void TReader::PropertyError(const std::string& Text) const {
    const std::string Owner = FInstance ? FInstance->ClassType().ClassName() : "";
    // The message names the class of the instance being read and the property name as last set,
    // which inside a nested property is the rest of the path.
    throw EReadError("Error reading " + Owner + "." + FPropName + ": " + Text);
}

void TReader::ReadProperty(TPersistent& Instance) {
    ReadPropertyOf(Instance, ReadStr());
}

void TReader::ReadPropertyOf(TPersistent& Instance, const std::string& Name) {
    // These fields are reset for every lookup, and a pending read may start a lookup of its own.
    FInstance = &Instance;
    FPropName = Name;
    FFound = false;
    FPending = nullptr;
    Instance.DefinePublishedProperties(*this);
    // Custom properties are offered only when no published one matched.
    if (!FFound) Instance.DefineProperties(*this);
    if (!FFound) PropertyError("Property " + FPropName + " does not exist");
    // The pending read is moved out first because it may read nested properties or a collection,
    // which reset FPending.
    const TReaderProc Read = std::move(FPending);
    FPending = nullptr;
    Read(*this);
}

void TReader::ReadProperties(TPersistent& Instance) {
    // Properties follow one another until vaNull, which is consumed.
    while (!EndOfList())
        ReadProperty(Instance);
    ReadListEnd();
}

void TReader::ReadCollection(TCollection& Value) {
    // The collection is emptied first, so stored items replace the existing ones.
    Value.Clear();
    ReadCollection([&Value]() -> TPersistent& { return Value.Add(); });
}

void TReader::ReadCollection(const std::function<TPersistent&()>& Add) {
    CheckValue(vaCollection);
    while (!EndOfList()) {
        // A stored item may be preceded by its index; the order of the stream is what counts.
        const TValueType Next = NextValue();
        // An index written before an item is read and ignored.
        if (Next == vaInt8 || Next == vaInt16 || Next == vaInt32) ReadInteger();
        TPersistent& Item = Add();
        ReadListBegin();
        // ReadProperties consumes the item's closing vaNull.
        ReadProperties(Item);
    }
    ReadListEnd();
}

void TReader::ReadReference(const std::function<void(TComponent*)>& Set) {
    // vaNil sets null at once; a name is queued and set only by ResolveFixups once the whole
    // stream is read, so a property may name a component read after it.
    const TValueType Value = ReadValue();
    if (Value == vaNil) {
        Set(nullptr);
        return;
    }
    if (Value != vaIdent) PropertyError("Invalid property value");
    FFixups.push_back({ReadStr(), Set});
}

namespace {

TComponent* FindOwned(const TComponent* Owner, const std::string& Name) {
    // Only the owner's own components are searched, and the first match ignoring case wins; no
    // owner or an empty name finds nothing.
    if (Owner == nullptr || Name.empty()) return nullptr;
    for (int I = 0; I < Owner->ComponentCount(); ++I)
        if (SameName(Owner->Components(I)->Name, Name)) return Owner->Components(I);
    return nullptr;
}

} // namespace

TComponent* TReader::FindReference(const std::string& Name) const {
    if (FRoot == nullptr) return nullptr;
    const std::size_t Dot = Name.find('.');
    // A plain name is looked for among the root's own components, then as the root itself, then
    // among the components owned by the root's owner.
    if (Dot == std::string::npos) {
        if (TComponent* Found = FindOwned(FRoot, Name)) return Found;
        if (SameName(FRoot->Name, Name)) return FRoot;
        // A component read on its own may name one next to it.
        return FindOwned(FRoot->Owner(), Name);
    }
    // Another component's own: the root itself, or one next to the root.
    const std::string OwnerName = Name.substr(0, Dot);
    // The part before the first dot must name the root or a component owned by the root's owner;
    // the rest is looked up among that one's own.
    const TComponent* Owner =
        SameName(FRoot->Name, OwnerName) ? FRoot : FindOwned(FRoot->Owner(), OwnerName);
    return FindOwned(Owner, Name.substr(Dot + 1));
}

void TReader::ResolveFixups() {
    // The list is moved out before the setters run; a name that resolves to nothing leaves its
    // property as it was, with no error.
    const std::vector<TFixup> Fixups = std::move(FFixups);
    FFixups.clear();
    for (const TFixup& Fixup : Fixups)
        if (TComponent* Found = FindReference(Fixup.Name)) Fixup.Set(Found);
}

void TReader::ReadChild(TComponent& Parent) {
    const std::string ClassName = ReadStr();
    const std::string Name = ReadStr();
    // The stored class name must name a registered component class; anything else is an invalid
    // stream.
    const auto* Class = dynamic_cast<const TComponentClass*>(&FindClass(ClassName));
    if (Class == nullptr) throw EReadError("Invalid stream format");
    // Every child is owned by the root, however deeply it is nested; Parent is only handed over
    // through SetParentComponent, before its name and properties.
    TComponent& Child = FRoot->InsertComponent(Class->Create(FRoot));
    try {
        Child.SetParentComponent(&Parent);
        Child.SetName(Name);
        ReadProperties(Child);
        while (!EndOfList())
            ReadChild(Child);
        ReadListEnd();
    } catch (...) {
        // A child whose reading fails is freed before the error goes on, so it does not stay with
        // the root.
        FRoot->FreeComponent(Child);
        throw;
    }
}

void TReader::ReadRootComponent(TComponent& Root) {
    // FRoot serves ReadChild and FindReference for the length of this read.
    FRoot = &Root;
    FFixups.clear();
    Root.BeginLoading();
    // The children made while reading load until the whole stream is read.
    TLoadingBracket Children;
    try {
        std::array<std::uint8_t, 4> Head{};
        FStream.ReadBuffer(Head.data(), Head.size());
        // The signature is checked before anything else is read.
        if (Head != Signature) InvalidStream();
        ReadStr(); // the class the stream was written from; it is read into Root as it is
        const std::string Name = ReadStr();
        // A root that already has a name keeps it; the stored name only fills an empty one.
        if (Root.Name.empty()) Root.Name = Name;
        ReadProperties(Root);
        while (!EndOfList())
            ReadChild(Root);
        ReadListEnd();
        // References are resolved while the root is still loading, so Loaded already sees them.
        ResolveFixups();
    } catch (...) {
        // On failure the queued references are dropped and the root's loading is ended; children
        // read before the failing one stay owned by the root.
        FFixups.clear();
        FRoot = nullptr;
        Root.EndLoading();
        throw;
    }
    FRoot = nullptr;
    // The root's loading ends before the bracket that covers the children.
    Root.EndLoading();
    Children.End();
}

// ---- TStream ----

void TStream::WriteComponent(const TComponent& Instance) {
    // A writer lives for one component tree written from the stream's current position.
    TWriter Writer(*this);
    Writer.WriteRootComponent(Instance);
}

void TStream::ReadComponent(TComponent& Instance) {
    // A reader lives for one component tree read from the stream's current position into Instance.
    TReader Reader(*this);
    Reader.ReadRootComponent(Instance);
}

} // namespace platform::core
