/*
 * Runs table-driven checks of the text and byte helpers: blank strings, zero padding, trimming and
 * removing blanks, note names, hexadecimal writing and reading, checked block writes and reads,
 * zero fill, and the link opener. Each row carries a label that SCOPED_TRACE attaches to any
 * failure, so a failing row names itself. A stream that stops taking bytes past a set room drives
 * the failing paths of the checked block routines.
 */
#include "model/editing/text_routines.h"
#include "model/program/open_url.h"
#include "model/program/ui_services.h"
#include "testsupport/model/fake_ui_services.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace model {
namespace {

namespace pc = platform::core;

// Every result is computed while the table is built, before the loop runs. Counts of zero or below
// give an empty string, and a number wider than the pad width keeps all its digits, so 12345
// padded to 3 stays 12345.
TEST(TextRoutines, BlanksAndZeros) {
    const struct {
        const char* what;
        std::string got;
        std::string expected;
    } cases[] = {
        {"three blanks", Spaces(3), "   "},
        {"no blanks", Spaces(0), ""},
        {"negative count", Spaces(-4), ""},
        {"padded", ZeroPad(7, 3), "007"},
        {"exactly wide", ZeroPad(128, 3), "128"},
        {"wider than the width", ZeroPad(12345, 3), "12345"},
        {"zero width", ZeroPad(5, 0), "5"},
        {"zero", ZeroPad(0, 2), "00"},
        {"trailing blanks", TrimTrailingSpaces("Piano 1     "), "Piano 1"},
        {"leading blanks stay", TrimTrailingSpaces("  Pad"), "  Pad"},
        {"all blanks", TrimTrailingSpaces("    "), ""},
        {"nothing to trim", TrimTrailingSpaces("Bass"), "Bass"},
        {"every blank removed", RemoveSpaces(" A B  C "), "ABC"},
        {"blanks only", RemoveSpaces("   "), ""},
        {"other white space stays", RemoveSpaces("a\tb"), "a\tb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.expected);
    }
}

// The expected names fit octave = note / 12 - 1: 69 gives 69 / 12 - 1 = 4 with remainder 9, so A
// 4, and 0 gives C -1. A negative note gives an empty name.
TEST(TextRoutines, NoteNames) {
    const struct {
        int note;
        const char* name;
    } cases[] = {
        {60, "C 4"}, {61, "C# 4"}, {0, "C -1"},  {11, "B -1"},
        {12, "C 0"}, {69, "A 4"},  {127, "G 9"}, {-1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(NoteName(c.note), c.name);
    }
}

// HexString writes two upper-case digits per byte for the first n bytes; an n past the five bytes
// writes them all, and zero or negative n writes nothing.
TEST(TextRoutines, Hexadecimal) {
    const std::array<std::uint8_t, 5> bytes{0xF0, 0x41, 0x10, 0x6A, 0x0F};
    const struct {
        const char* what;
        std::string got;
        std::string expected;
    } strings[] = {
        {"upper case, no separator", HexString(bytes, 5), "F041106A0F"},
        {"the first n only", HexString(bytes, 2), "F041"},
        {"none", HexString(bytes, 0), ""},
        {"n past the bytes", HexString(bytes, 9), "F041106A0F"},
        {"negative n", HexString(bytes, -1), ""},
    };
    for (const auto& c : strings) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.expected);
    }

    const struct {
        char digit;
        int value;
    } digits[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}};
    for (const auto& c : digits) {
        SCOPED_TRACE(c.digit);
        EXPECT_EQ(HexDigitValue(c.digit), c.value);
    }

    // Digits are read from the left in base 16: "F7" is 15 × 16 + 7 = 247, and the empty string
    // gives 0.
    const struct {
        const char* text;
        int value;
    } numbers[] = {{"", 0}, {"0", 0}, {"7F", 127}, {"F7", 247}, {"100", 256}, {"6A12", 0x6A12}};
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexToInt(c.text), c.value);
    }
    // What HexString writes, HexToInt reads back.
    EXPECT_EQ(HexToInt(HexString(bytes, 3)), 0xF04110);
}

// The digit rule takes any letter as c - 55, whatever its case.
TEST(TextRoutines, ALowerCaseOrOtherCharacterGivesWhatTheDigitRuleMakesOfIt) {
    // 'a' is 97 in ASCII, so it comes out as 42, not 10. 'G' gives 16 and 'Z' gives 35, and
    // HexToInt uses such a value as it stands, so "1G" is 1 × 16 + 16 = 32.
    EXPECT_EQ(HexDigitValue('a'), 'a' - 55);
    EXPECT_EQ(HexDigitValue('G'), 16);
    EXPECT_EQ(HexDigitValue('Z'), 35);
    EXPECT_EQ(HexToInt("1G"), 16 + 16);
    // Notes past 127 keep the octave rule: 132 / 12 - 1 = 10 with remainder 0, so C 10.
    EXPECT_EQ(NoteName(131), "B 9");
    EXPECT_EQ(NoteName(132), "C 10");
}

// A stream that takes at most room bytes.
class TShortStream : public pc::TMemoryStream {
public:
    explicit TShortStream(std::size_t room) : room_(room) {}
    std::size_t Write(const void* Buffer, std::size_t Count) override {
        // Takes only what still fits under room_ after the bytes already held; the inner min keeps
        // the unsigned subtraction from wrapping once Size() reaches room_. With room 3, a write
        // of 4 into an empty stream takes 3.
        const std::size_t taken = std::min(Count, room_ - std::min(room_, Size()));
        return pc::TMemoryStream::Write(Buffer, taken);
    }

private:
    std::size_t room_;
};

// A write passes only when the stream took the whole block, and a read only when readCount bytes
// were there. got = min(readCount, room) is how many bytes must match: with room 4 and readCount 5
// the read fails, yet the four bytes that were there must still be copied.
TEST(TextRoutines, CheckedBlocksAndZeroFill) {
    const std::array<std::uint8_t, 4> block{1, 2, 3, 4};
    const struct {
        const char* what;
        std::size_t room;
        std::size_t readCount;
        bool written;
        bool read;
    } cases[] = {
        {"every byte", 4, 4, true, true},
        {"part of the block read", 4, 3, true, true},
        {"the stream ends before the block", 4, 5, true, false},
        {"the stream takes too few bytes", 3, 3, false, true},
        {"nothing at all", 0, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TShortStream stream(c.room);
        EXPECT_EQ(CheckedBlockWrite(stream, block.data(), block.size()), c.written);
        stream.SetPosition(0);
        std::array<std::uint8_t, 5> read{};
        EXPECT_EQ(CheckedBlockRead(stream, read.data(), c.readCount), c.read);
        const std::size_t got = std::min(c.readCount, c.room);
        EXPECT_TRUE(std::equal(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(got),
                               block.begin()));
    }

    std::array<std::uint8_t, 6> buffer{9, 9, 9, 9, 9, 9};
    // Only the first four bytes are cleared; the zero-length call after it changes nothing.
    ZeroFill(buffer.data(), 4);
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 6>{0, 0, 0, 0, 9, 9}));
    ZeroFill(buffer.data() + 4, 0);
    EXPECT_EQ(buffer[4], 9);
}

// A web link goes to the user interface, which hands it to the desktop; without one there is
// nobody to open it.
TEST(OpenUrlTest, GoesToTheUserInterfaceAndGivesItsAnswer) {
    EXPECT_EQ(OpenUrl("https://example.org/"), 0);

    // While links exists, the free OpenUrl reaches this override, which records the link, and its
    // answer of 42 comes back unchanged.
    class TLinks : public testsupport::FakeUiServices {
    public:
        std::intptr_t OpenUrl(const std::string& url) override {
            urls.push_back(url);
            return 42;
        }
        std::vector<std::string> urls;
    } links;
    EXPECT_EQ(OpenUrl("https://example.org/"), 42);
    EXPECT_EQ(links.urls, std::vector<std::string>{"https://example.org/"});
}

} // namespace
} // namespace model
