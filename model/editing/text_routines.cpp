/*
 * Small stateless helpers turn numbers and bytes into padded, trimmed, note-name or hexadecimal
 * text, read hexadecimal text back into a number, and move or clear raw buffers through a stream.
 * HexToInt builds on HexDigitValue; the others stand alone.
 */
#include "model/editing/text_routines.h"

#include <algorithm>
#include <cstring>

namespace model {

std::string Spaces(int n) {
    return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string();
}

std::string ZeroPad(int value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

std::string TrimTrailingSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

std::string RemoveSpaces(std::string_view s) {
    std::string text;
    text.reserve(s.size());
    std::copy_if(s.begin(), s.end(), std::back_inserter(text), [](char c) { return c != ' '; });
    return text;
}

std::string NoteName(int n) {
    static const char* const names[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                        "F#", "G",  "G#", "A",  "A#", "B"};
    if (n < 0) return "";
    // Notes 0..11 fall in octave -1, so 60 gives index 0 and octave 60 / 12 - 1 = 4, making "C 4";
    // 61 gives "C# 4".
    return std::string(names[n % 12]) + " " + std::to_string(n / 12 - 1);
}

std::string HexString(std::span<const std::uint8_t> bytes, int n) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    // A negative n counts as 0, and n is capped at the span's size, so first(count) stays inside
    // the bytes.
    const std::size_t count = std::min(bytes.size(), static_cast<std::size_t>(std::max(n, 0)));
    std::string text;
    text.reserve(2 * count);
    for (std::uint8_t byte : bytes.first(count)) {
        // High nibble first: 0x3A gives "3A".
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

int HexDigitValue(char c) {
    const int code = static_cast<unsigned char>(c);
    return c >= '0' && c <= '9' ? code - '0' : code - 55;
}

int HexToInt(std::string_view s) {
    // Unsigned, so that text longer than the number holds wraps as the register would rather
    // than overflowing.
    unsigned value = 0;
    for (char c : s)
        value = value * 16 + static_cast<unsigned>(HexDigitValue(c));
    return static_cast<int>(value);
}

bool CheckedBlockRead(platform::core::TStream& File, void* Buffer, std::size_t Count) {
    // Any short count, as at the stream's end, gives false.
    return File.Read(Buffer, Count) == Count;
}

bool CheckedBlockWrite(platform::core::TStream& File, const void* Buffer, std::size_t Count) {
    return File.Write(Buffer, Count) == Count;
}

void ZeroFill(void* buffer, std::size_t size) {
    if (size > 0) std::memset(buffer, 0, size);
}

} // namespace model
