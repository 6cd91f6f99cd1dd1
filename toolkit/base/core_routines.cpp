/*
 * Integer arithmetic, byte copying, character length and locale lookup helpers used across the
 * library; each routine stands alone and shares no state.
 */
#include "toolkit/base/core_routines.h"

#include <cstring>
#include <limits>

namespace toolkit::base {

// The product is formed in 64 bits so it cannot overflow. Rounding adds half the divisor to the
// magnitude before dividing: 7 * 3 / 2 gives (21 + 1) / 2 = 11, and -7 * 3 / 2 gives -11.
int MulDiv(int Number, int Numerator, int Denominator) {
    if (Denominator == 0) return -1;
    const long long Product = static_cast<long long>(Number) * Numerator;
    const long long AbsProduct = Product < 0 ? -Product : Product;
    const long long AbsDenominator = Denominator < 0 ? -static_cast<long long>(Denominator)
                                                     : static_cast<long long>(Denominator);
    long long Result = (AbsProduct + AbsDenominator / 2) / AbsDenominator;
    if ((Product < 0) != (Denominator < 0)) Result = -Result;
    if (Result > std::numeric_limits<int>::max() || Result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(Result);
}

int cxHalfSum(int A, int B) {
    // In 64 bits the sum cannot overflow.
    const long long Sum = static_cast<long long>(A) + B;
    // Negative sums are floored by rounding their magnitude up: -3 gives -((3 + 1) / 2) = -2.
    return static_cast<int>(Sum >= 0 ? Sum / 2 : -((-Sum + 1) / 2));
}

void cxCopyData(const void* Source, void* Dest, std::size_t Count) {
    // memmove lets Source and Dest overlap; a zero Count makes no call at all.
    if (Count) std::memmove(Dest, Source, Count);
}

int cxStrCharLength(std::string_view S, int Index) {
    return Index >= 1 && static_cast<std::size_t>(Index) <= S.size() ? 1 : 0;
}

std::string cxGetLocaleInfo(platform::core::LCID Locale, platform::core::LCTYPE LCType,
                            const std::string& Default) {
    // The first call, with no buffer, asks for the length including the terminating zero; the
    // second call fills the buffer, and the zero is then cut off.
    const int Length = platform::core::GetLocaleInfoA(Locale, LCType, nullptr, 0);
    if (Length <= 0) return Default;
    std::string Text(static_cast<std::size_t>(Length), '\0');
    platform::core::GetLocaleInfoA(Locale, LCType, Text.data(), Length);
    Text.resize(static_cast<std::size_t>(Length - 1));
    return Text;
}

} // namespace toolkit::base
