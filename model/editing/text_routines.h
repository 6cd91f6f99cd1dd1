#pragma once
// The small text and number routines the editor windows and the librarian share: blanks and
// zeros, note names, hexadecimal, and buffers cleared or moved whole.

#include "platform/core/streams.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace model {

// n blanks; empty for n of 0 or less.
std::string Spaces(int n);
// value in decimal, led by "0" up to width characters; a longer number is kept whole.
std::string ZeroPad(int value, int width);
// s without the blanks at its end.
std::string TrimTrailingSpaces(std::string_view s);
// s without any blank.
std::string RemoveSpaces(std::string_view s);
// The name of MIDI note n: its pitch class ("C", "C#", ... "B"), a blank and its octave, middle C
// (60) being "C 4"; empty for a negative n, which names no note.
std::string NoteName(int n);

// The first n bytes, two upper-case hexadecimal digits each, nothing between; n is cut to the
// bytes there are.
std::string HexString(std::span<const std::uint8_t> bytes, int n);
// The value of a hexadecimal digit: 0..9 for "0".."9", c - 55 for a letter ("A" gives 10). Only
// upper-case digits have their value; other characters give what the rule makes of them.
int HexDigitValue(char c);
// Hexadecimal text, most significant digit first, to its value.
int HexToInt(std::string_view s);

// Reads or writes Count bytes of File; true when every byte was moved.
bool CheckedBlockRead(platform::core::TStream& File, void* Buffer, std::size_t Count);
bool CheckedBlockWrite(platform::core::TStream& File, const void* Buffer, std::size_t Count);
// size bytes of buffer set to 0.
void ZeroFill(void* buffer, std::size_t size);

} // namespace model
