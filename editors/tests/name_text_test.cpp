// What a name box accepts: 7-bit characters only, control characters and DEL included.

#include "editors/name_text.h"

#include <gtest/gtest.h>

namespace editors {
namespace {

TEST(NameTextTest, OnlySevenBitCharactersPass) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"Pad", "Pad"},
        {"Pad \x7E!", "Pad \x7E!"},
        {"Caf\xE9", "Caf"},
        {"\x7F\x80\xFFX", "\x7FX"},
        {"Tab\there", "Tab\there"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameText(c.typed), c.kept) << c.typed;
    EXPECT_TRUE(IsNameChar(' '));
    EXPECT_TRUE(IsNameChar('\x1F'));
    EXPECT_TRUE(IsNameChar('\x7F'));
    EXPECT_FALSE(IsNameChar('\0'));
    EXPECT_FALSE(IsNameChar(static_cast<char>(0x80)));
    EXPECT_FALSE(IsNameChar(static_cast<char>(0xC0)));
}

} // namespace
} // namespace editors
