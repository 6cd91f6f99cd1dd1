/*
 * Value types that store a single value in a fixed-size buffer, convert it to and from Variant,
 * compare two buffers and stream the value. The string, wide string and variant types keep a
 * pointer to a heap object in a pointer-sized buffer, own that object and delete it in FreeBuffer;
 * the object type does the same through the pointer stored from an integer. The numeric, boolean,
 * date, BCD and timestamp types keep the raw value bytes. Compare first passes both buffers
 * through PrepareValueBuffer, which for the string and variant types replaces each buffer address
 * with the stored object pointer (null while unset), so their CompareValues receives the objects
 * themselves. Each concrete type exists as a single static instance handed out by the
 * *ValueTypeClass functions, and the base TcxValueType supplies Variant-based defaults and the
 * display-text slot handling.
 */
#include "toolkit/edit/cx_value_types.h"

#include "toolkit/edit/cx_variants.h"

#include "platform/core/fmt_bcd.h"
#include "platform/core/object.h"
#include "platform/core/sql_time_stamp.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace toolkit::edit {

using namespace platform::core;

namespace {

// memcpy reads the untyped buffer without any alignment or aliasing assumptions.
template <class T> T Load(const void* Buffer) {
    T Value;
    std::memcpy(&Value, Buffer, sizeof Value);
    return Value;
}

template <class T> void Store(void* Buffer, const T& Value) {
    std::memcpy(Buffer, &Value, sizeof Value);
}

// The cell of a pointer type: it owns what it points at.
template <class T> T* Cell(const void* Buffer) {
    // A null pointer in the cell means the value is unset.
    return Load<T*>(Buffer);
}

template <class T> void FreeCell(void* Buffer) {
    // The object is taken out and the cell is nulled before the object is deleted at the end of
    // scope, so a repeated FreeBuffer finds nothing to delete.
    std::unique_ptr<T> Owned(Cell<T>(Buffer));
    Store<T*>(Buffer, nullptr);
}

template <class T> void AssignCell(void* Buffer, T Value) {
    // An existing object is assigned to in place; only the first set allocates, and release hands
    // ownership to the buffer.
    if (T* Existing = Cell<T>(Buffer)) {
        *Existing = std::move(Value);
    } else {
        Store<T*>(Buffer, std::make_unique<T>(std::move(Value)).release());
    }
}

template <class T> int Sign(T A, T B) {
    // Gives -1, 0 or 1 using only operator<.
    return A < B ? -1 : (B < A ? 1 : 0);
}

// Integers compare by their difference, taken in 64 bits; where that does not fit the result,
// its sign stands for it so that far-apart values keep their order.
int IntegerOrder(std::int64_t A, std::int64_t B) {
    // Example: for 16-bit values, 5 - 300 = -295 fits an int and is returned as is; a difference
    // beyond the int range, such as -2147483649, returns -1.
    const std::int64_t Difference = A - B;
    if (Difference >= std::numeric_limits<int>::min() &&
        Difference <= std::numeric_limits<int>::max())
        return static_cast<int>(Difference);
    return Difference < 0 ? -1 : 1;
}

// Unset values sort first; otherwise By decides.
template <class T, class F> int CompareCells(const void* Value1, const void* Value2, F By) {
    const T* A = static_cast<const T*>(Value1);
    const T* B = static_cast<const T*>(Value2);
    // Both unset gives 0; an unset value against a set one gives -1, a set one against an unset
    // one gives 1.
    if (!A || !B) return (A ? 1 : 0) - (B ? 1 : 0);
    return By(*A, *B);
}

class TcxStringValueType : public TcxValueType {
public:
    const char* ClassName() const override { return "TcxStringValueType"; }
    int CompareValues(const void* Value1, const void* Value2) const override {
        return CompareCells<std::string>(
            Value1, Value2,
            [](const std::string& A, const std::string& B) { return Sign(A.compare(B), 0); });
    }
    void FreeBuffer(void* Buffer) const override { FreeCell<std::string>(Buffer); }
    // The buffer holds only the pointer to the string.
    int GetDataSize() const override { return sizeof(void*); }
    void GetValue(const void* Buffer, Variant& Value) const override {
        const std::string* S = Cell<std::string>(Buffer);
        // An unset cell reads as Null.
        Value = S ? Variant::String(*S) : Variant::Null();
    }
    void ReadValue(void* Buffer, TStream& Stream) const override {
        // Wide streams are read as wide text; SetValue stores either kind through AsString.
        if (Stream.WideText) {
            SetValue(Buffer, Variant::WideString(ReadWideStringFunc(Stream)));
        } else {
            SetValue(Buffer, Variant::String(ReadAnsiStringFunc(Stream)));
        }
    }
    void SetValue(void* Buffer, const Variant& Value) const override {
        AssignCell(Buffer, Value.AsString());
    }
    void WriteValue(const void* Buffer, TStream& Stream) const override {
        Variant Value;
        GetValue(Buffer, Value);
        if (Stream.WideText) {
            WriteWideStringProc(Stream, Value.AsWideString());
        } else {
            WriteAnsiStringProc(Stream, Value.AsString());
        }
    }
    // Data here is already the object pointer, as after PrepareValueBuffer, so its own address
    // serves as a buffer that holds it.
    void GetDataValue(const void* Data, Variant& Value) const override { GetValue(&Data, Value); }
    TVarType GetVarType() const override { return varString; }
    bool IsString() const override { return true; }
    // Turns the buffer address into the stored pointer, so CompareValues gets the string or null.
    void PrepareValueBuffer(const void*& Buffer) const override { Buffer = Load<void*>(Buffer); }
};

// Inherits the buffer size, the streaming and PrepareValueBuffer; only the stored object becomes a
// std::u16string, which the inherited ReadValue and WriteValue reach through the overridden
// SetValue and GetValue.
class TcxWideStringValueType : public TcxStringValueType {
public:
    const char* ClassName() const override { return "TcxWideStringValueType"; }
    int CompareValues(const void* Value1, const void* Value2) const override {
        return CompareCells<std::u16string>(
            Value1, Value2,
            [](const std::u16string& A, const std::u16string& B) { return Sign(A.compare(B), 0); });
    }
    void FreeBuffer(void* Buffer) const override { FreeCell<std::u16string>(Buffer); }
    void GetValue(const void* Buffer, Variant& Value) const override {
        const std::u16string* S = Cell<std::u16string>(Buffer);
        Value = S ? Variant::WideString(*S) : Variant::Null();
    }
    void SetValue(void* Buffer, const Variant& Value) const override {
        AssignCell(Buffer, Value.AsWideString());
    }
    TVarType GetVarType() const override { return varOleStr; }
};

// A type whose buffer holds the raw value T, handed out as a variant of kind Kind.
template <class T, TVarType Kind> class TcxRawValueType : public TcxValueType {
public:
    // The buffer holds the value's bytes directly, sizeof(T) of them.
    int GetDataSize() const override { return sizeof(T); }
    TVarType GetVarType() const override { return Kind; }
};

template <class T, TVarType Kind> class TcxOrdinalValueType : public TcxRawValueType<T, Kind> {
public:
    int CompareValues(const void* Value1, const void* Value2) const override {
        // Both values widen to 64 bits, so their difference never overflows and far-apart values
        // still keep their order.
        return IntegerOrder(Load<T>(Value1), Load<T>(Value2));
    }
    void GetValue(const void* Buffer, Variant& Value) const override {
        Value = Variant::Ordinal(Kind, Load<T>(Buffer));
    }
    void SetValue(void* Buffer, const Variant& Value) const override {
        // Read as 64 bits and then narrowed to T by static_cast.
        Store(Buffer, static_cast<T>(Value.AsInt64()));
    }
};

class TcxSmallintValueType : public TcxOrdinalValueType<std::int16_t, varSmallint> {
public:
    const char* ClassName() const override { return "TcxSmallintValueType"; }
    void ReadValue(void* Buffer, TStream& Stream) const override {
        Store(Buffer, ReadSmallIntFunc(Stream));
    }
    void WriteValue(const void* Buffer, TStream& Stream) const override {
        WriteSmallIntProc(Stream, Load<std::int16_t>(Buffer));
    }
};

class TcxIntegerValueType : public TcxOrdinalValueType<std::int32_t, varInteger> {
public:
    const char* ClassName() const override { return "TcxIntegerValueType"; }
    void ReadValue(void* Buffer, TStream& Stream) const override {
        Store(Buffer, ReadIntegerFunc(Stream));
    }
    void WriteValue(const void* Buffer, TStream& Stream) const override {
        WriteIntegerProc(Stream, Load<std::int32_t>(Buffer));
    }
};

class TcxWordValueType : public TcxOrdinalValueType<std::uint16_t, varWord> {
public:
    const char* ClassName() const override { return "TcxWordValueType"; }
    void ReadValue(void* Buffer, TStream& Stream) const override {
        Store(Buffer, ReadWordFunc(Stream));
    }
    void WriteValue(const void* Buffer, TStream& Stream) const override {
        WriteWordProc(Stream, Load<std::uint16_t>(Buffer));
    }
};

class TcxLargeIntValueType : public TcxOrdinalValueType<std::int64_t, varInt64> {
public:
    const char* ClassName() const override { return "TcxLargeIntValueType"; }
    // The full 64-bit range has no room for a difference: the values' own order.
    int CompareValues(const void* Value1, const void* Value2) const override {
        return Sign(Load<std::int64_t>(Value1), Load<std::int64_t>(Value2));
    }
    void ReadValue(void* Buffer, TStream& Stream) const override {
        Store(Buffer, ReadLargeIntFunc(Stream));
    }
    void WriteValue(const void* Buffer, TStream& Stream) const override {
        WriteLargeIntProc(Stream, Load<std::int64_t>(Buffer));
    }
};

class TcxBooleanValueType : public TcxRawValueType<std::uint8_t, varBoolean> {
public:
    const char* ClassName() const override { return "TcxBooleanValueType"; }
    int CompareValues(const void* Value1, const void* Value2) const override {
        // Any nonzero byte counts as true, and false sorts before true.
        return IntegerOrder(Load<std::uint8_t>(Value1) != 0, Load<std::uint8_t>(Value2) != 0);
    }
    void GetValue(const void* Buffer, Variant& Value) const override {
        Value = Variant::Boolean(Load<std::uint8_t>(Buffer) != 0);
    }
    void SetValue(void* Buffer, const Variant& Value) const override {
        // Any true value is stored as the byte 1.
        Store<std::uint8_t>(Buffer, Value.AsBoolean() ? 1 : 0);
    }
    void ReadValue(void* Buffer, TStream& Stream) const override {
        Store(Buffer, ReadByteFunc(Stream));
    }
    void WriteValue(const void* Buffer, TStream& Stream) const override {
        WriteByteProc(Stream, Load<std::uint8_t>(Buffer));
    }
};

class TcxFloatValueType : public TcxRawValueType<double, varDouble> {
public:
    const char* ClassName() const override { return "TcxFloatValueType"; }
    int CompareValues(const void* Value1, const void* Value2) const override {
        // A NaN is neither less nor greater than anything, so it compares 0 with every value.
        return Sign(Load<double>(Value1), Load<double>(Value2));
    }
    void GetValue(const void* Buffer, Variant& Value) const override {
        Value = Variant::Double(Load<double>(Buffer));
    }
    void SetValue(void* Buffer, const Variant& Value) const override {
        Store(Buffer, Value.AsDouble());
    }
    void ReadValue(void* Buffer, TStream& Stream) const override {
        Store(Buffer, ReadFloatFunc(Stream));
    }
    void WriteValue(const void* Buffer, TStream& Stream) const override {
        WriteFloatProc(Stream, Load<double>(Buffer));
    }
};

class TcxCurrencyValueType : public TcxRawValueType<std::int64_t, varCurrency> {
public:
    const char* ClassName() const override { return "TcxCurrencyValueType"; }
    int CompareValues(const void* Value1, const void* Value2) const override {
        return Sign(Load<std::int64_t>(Value1), Load<std::int64_t>(Value2));
    }
    void GetValue(const void* Buffer, Variant& Value) const override {
        Value = Variant::Currency(Load<std::int64_t>(Buffer));
    }
    void SetValue(void* Buffer, const Variant& Value) const override {
        // The currency is stored in its scaled 64-bit form and compared as that integer.
        Store(Buffer, Value.AsCurrencyScaled());
    }
    void ReadValue(void* Buffer, TStream& Stream) const override {
        Store(Buffer, ReadCurrencyFunc(Stream));
    }
    void WriteValue(const void* Buffer, TStream& Stream) const override {
        WriteCurrencyProc(Stream, Load<std::int64_t>(Buffer));
    }
};

class TcxDateTimeValueType : public TcxRawValueType<double, varDate> {
public:
    const char* ClassName() const override { return "TcxDateTimeValueType"; }
    int CompareValues(const void* Value1, const void* Value2) const override {
        return Sign(Load<double>(Value1), Load<double>(Value2));
    }
    void GetValue(const void* Buffer, Variant& Value) const override {
        Value = Variant::Date(Load<double>(Buffer));
    }
    void SetValue(void* Buffer, const Variant& Value) const override {
        // VarAsType converts first, so any value that converts to a date can be stored; a failed
        // conversion is not caught here.
        Store(Buffer, VarAsType(Value, varDate).AsDouble());
    }
    void ReadValue(void* Buffer, TStream& Stream) const override {
        Store(Buffer, ReadDateTimeFunc(Stream));
    }
    void WriteValue(const void* Buffer, TStream& Stream) const override {
        WriteDateTimeProc(Stream, Load<double>(Buffer));
    }
};

class TcxFMTBcdValueType : public TcxRawValueType<TBcd, varDouble> {
public:
    const char* ClassName() const override { return "TcxFMTBcdValueType"; }
    // The BCD variant kind overrides the varDouble given to the template.
    TVarType GetVarType() const override { return platform::core::VarFMTBcd(); }
    int CompareValues(const void* Value1, const void* Value2) const override {
        return BcdCompare(Load<TBcd>(Value1), Load<TBcd>(Value2));
    }
    void GetValue(const void* Buffer, Variant& Value) const override {
        Value = Variant::Bcd(Load<TBcd>(Buffer));
    }
    void GetDefaultDisplayText(const void* Buffer, std::string& Text) const override {
        Text = BcdToStr(Load<TBcd>(Buffer));
    }
    // Texts, integers and currency convert exactly; other numbers through their text.
    void SetValue(void* Buffer, const Variant& Value) const override {
        // Booleans are stored as "-1" or "0"; texts, integers and currency go through their own
        // text; other values through the text of their double.
        const bool Exact = Value.IsStr() || Value.IsOrdinal() || Value.VarType() == varCurrency;
        if (Value.VarType() == platform::core::VarFMTBcd()) {
            Store(Buffer, Value.AsBcd());
        } else if (Value.VarType() == varBoolean) {
            Store(Buffer, StrToBcd(Value.AsBoolean() ? "-1" : "0"));
        } else {
            Store(Buffer, StrToBcd(Exact ? Value.AsString()
                                         : Variant::Double(Value.AsDouble()).AsString()));
        }
    }
};

class TcxSQLTimeStampValueType : public TcxRawValueType<TSQLTimeStamp, varDate> {
public:
    const char* ClassName() const override { return "TcxSQLTimeStampValueType"; }
    TVarType GetVarType() const override { return platform::core::VarSQLTimeStamp(); }
    int CompareValues(const void* Value1, const void* Value2) const override {
        const TSQLTimeStamp A = Load<TSQLTimeStamp>(Value1), B = Load<TSQLTimeStamp>(Value2);
        // Fields compare from year down to second; the first nonzero difference is returned as is,
        // so month 3 against month 7 gives -4 rather than -1.
        const int Fields[] = {A.Year - B.Year, A.Month - B.Month,   A.Day - B.Day,
                              A.Hour - B.Hour, A.Minute - B.Minute, A.Second - B.Second};
        for (int Difference : Fields)
            if (Difference != 0) return Difference;
        // Fractions decide only when every other field is equal.
        return Sign(A.Fractions, B.Fractions);
    }
    void GetValue(const void* Buffer, Variant& Value) const override {
        // The timestamp is handed out as a date variant.
        Value = Variant::Date(SQLTimeStampToDateTime(Load<TSQLTimeStamp>(Buffer)));
    }
    void SetValue(void* Buffer, const Variant& Value) const override {
        // A timestamp variant is stored directly; anything else is converted to a date first.
        Store(Buffer, Value.VarType() == platform::core::VarSQLTimeStamp()
                          ? Value.AsSQLTimeStamp()
                          : DateTimeToSQLTimeStamp(VarAsType(Value, varDate).AsDouble()));
    }
};

class TcxVariantValueType : public TcxValueType {
public:
    const char* ClassName() const override { return "TcxVariantValueType"; }
    int CompareValues(const void* Value1, const void* Value2) const override {
        // Unset cells sort first; set ones compare by VarCompare.
        return CompareCells<Variant>(Value1, Value2, VarCompare);
    }
    void FreeBuffer(void* Buffer) const override { FreeCell<Variant>(Buffer); }
    int GetDataSize() const override { return sizeof(void*); }
    void GetValue(const void* Buffer, Variant& Value) const override {
        const Variant* V = Cell<Variant>(Buffer);
        Value = V ? *V : Variant::Null();
    }
    void SetValue(void* Buffer, const Variant& Value) const override { AssignCell(Buffer, Value); }
    void GetDataValue(const void* Data, Variant& Value) const override { GetValue(&Data, Value); }
    TVarType GetVarType() const override { return varVariant; }
    void PrepareValueBuffer(const void*& Buffer) const override { Buffer = Load<void*>(Buffer); }
};

class TcxObjectValueType : public TcxValueType {
public:
    const char* ClassName() const override { return "TcxObjectValueType"; }
    // No PrepareValueBuffer here, so the buffers are compared by the addresses they store.
    int CompareValues(const void* Value1, const void* Value2) const override {
        return Sign(Load<std::uintptr_t>(Value1), Load<std::uintptr_t>(Value2));
    }
    void FreeBuffer(void* Buffer) const override { FreeCell<TObject>(Buffer); }
    int GetDataSize() const override { return sizeof(TObject*); }
    void GetValue(const void* Buffer, Variant& Value) const override {
        // The stored pointer is handed out as a 64-bit integer.
        Value = Variant::Int64(static_cast<std::int64_t>(Load<std::intptr_t>(Buffer)));
    }
    // The caller hands over the object the integer refers to.
    void SetValue(void* Buffer, const Variant& Value) const override {
        Store(Buffer, static_cast<std::intptr_t>(Value.AsInt64()));
    }
    // Objects are never read from or written to a stream.
    void ReadValue(void*, TStream&) const override {}
    void WriteValue(const void*, TStream&) const override {}
    TVarType GetVarType() const override { return varInt64; }
};

template <class T> TcxValueTypeClass InstanceOf() {
    // A function-local static: one shared instance per type, built on the first call.
    static const T Instance;
    return &Instance;
}

} // namespace

const TcxValueType& TcxValueType::Instance() {
    static const TcxValueType Base;
    return Base;
}

int TcxValueType::Compare(const void* Buffer1, const void* Buffer2) const {
    // For pointer-cell types each buffer becomes the stored object pointer before the comparison.
    PrepareValueBuffer(Buffer1);
    PrepareValueBuffer(Buffer2);
    return CompareValues(Buffer1, Buffer2);
}

// Raw buffers own nothing, so there is nothing to free.
void TcxValueType::FreeBuffer(void*) const {}

void TcxValueType::FreeTextBuffer(TcxDisplayTextSlot& Text) const {
    // Resetting the slot deletes its string; the slot is then unset.
    Text.reset();
}

void TcxValueType::GetValue(const void*, Variant& Value) const {
    // The base type stores nothing, so every value reads as Null.
    Value = Variant::Null();
}

void TcxValueType::GetDefaultDisplayText(const void* Buffer, std::string& Text) const {
    Variant Value;
    GetValue(Buffer, Value);
    Text = Value.AsString();
}

void TcxValueType::GetDisplayText(const TcxDisplayTextSlot& Slot, std::string& Text) const {
    // An unset slot gives an empty text.
    Text = Slot ? *Slot : std::string();
}

void TcxValueType::ReadValue(void* Buffer, TStream& Stream) const {
    Variant Value;
    // The base streams the value as a variant; the concrete types override this with their own
    // format.
    ReadVariant(Stream, Value);
    SetValue(Buffer, Value);
}

void TcxValueType::ReadDisplayText(TcxDisplayTextSlot& Slot, TStream& Stream) const {
    // Text read from a wide stream is converted to an ANSI string before it is stored.
    SetDisplayText(Slot, Stream.WideText ? WideToAnsi(ReadWideStringFunc(Stream))
                                         : ReadAnsiStringFunc(Stream));
}

void TcxValueType::SetValue(void*, const Variant&) const {}

void TcxValueType::SetDisplayText(TcxDisplayTextSlot& Slot, const std::string& Text) const {
    // The slot's string is created on the first set and reused afterwards.
    if (!Slot) Slot = std::make_unique<std::string>();
    *Slot = Text;
}

void TcxValueType::WriteValue(const void* Buffer, TStream& Stream) const {
    Variant Value;
    GetValue(Buffer, Value);
    WriteVariant(Stream, Value);
}

void TcxValueType::WriteDisplayText(const TcxDisplayTextSlot& Slot, TStream& Stream) const {
    std::string Text;
    GetDisplayText(Slot, Text);
    if (Stream.WideText) {
        WriteWideStringProc(Stream, AnsiToWide(Text));
    } else {
        WriteAnsiStringProc(Stream, Text);
    }
}

std::string TcxValueType::GetCaption() const {
    // Example: "TcxSmallintValueType" loses "Tcx" and "ValueType" and becomes "Smallint"; a name
    // without them keeps its ends.
    std::string Name = ClassName();
    if (Name.rfind("Tcx", 0) == 0) Name.erase(0, 3);
    const std::string Suffix = "ValueType";
    if (Name.size() >= Suffix.size() &&
        Name.compare(Name.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
        Name.erase(Name.size() - Suffix.size());
    return Name;
}

// The default compares through the variants that GetValue returns.
int TcxValueType::CompareValues(const void* Value1, const void* Value2) const {
    Variant A, B;
    GetValue(Value1, A);
    GetValue(Value2, B);
    return VarCompare(A, B);
}

void TcxValueType::GetDataValue(const void* Data, Variant& Value) const {
    GetValue(Data, Value);
}

bool TcxValueType::IsValueValid(Variant& Value) const {
    // Null and empty are valid for every type, and the variant type accepts any value; otherwise
    // the value is converted in place, and only EVariantError is caught to report it invalid.
    if (Value.IsNull() || Value.IsEmpty() || GetVarType() == varVariant) return true;
    try {
        Value = VarAsType(Value, GetVarType());
        return true;
    } catch (const EVariantError&) {
        return false;
    }
}

// By default the buffer address already is the value's address.
void TcxValueType::PrepareValueBuffer(const void*&) const {}

// Each *ValueTypeClass function returns the same shared instance on every call.
TcxValueTypeClass TcxStringValueTypeClass() {
    return InstanceOf<TcxStringValueType>();
}
TcxValueTypeClass TcxWideStringValueTypeClass() {
    return InstanceOf<TcxWideStringValueType>();
}
TcxValueTypeClass TcxSmallintValueTypeClass() {
    return InstanceOf<TcxSmallintValueType>();
}
TcxValueTypeClass TcxIntegerValueTypeClass() {
    return InstanceOf<TcxIntegerValueType>();
}
TcxValueTypeClass TcxWordValueTypeClass() {
    return InstanceOf<TcxWordValueType>();
}
TcxValueTypeClass TcxBooleanValueTypeClass() {
    return InstanceOf<TcxBooleanValueType>();
}
TcxValueTypeClass TcxFloatValueTypeClass() {
    return InstanceOf<TcxFloatValueType>();
}
TcxValueTypeClass TcxCurrencyValueTypeClass() {
    return InstanceOf<TcxCurrencyValueType>();
}
TcxValueTypeClass TcxDateTimeValueTypeClass() {
    return InstanceOf<TcxDateTimeValueType>();
}
TcxValueTypeClass TcxLargeIntValueTypeClass() {
    return InstanceOf<TcxLargeIntValueType>();
}
TcxValueTypeClass TcxFMTBcdValueTypeClass() {
    return InstanceOf<TcxFMTBcdValueType>();
}
TcxValueTypeClass TcxSQLTimeStampValueTypeClass() {
    return InstanceOf<TcxSQLTimeStampValueType>();
}
TcxValueTypeClass TcxVariantValueTypeClass() {
    return InstanceOf<TcxVariantValueType>();
}
TcxValueTypeClass TcxObjectValueTypeClass() {
    return InstanceOf<TcxObjectValueType>();
}

} // namespace toolkit::edit
