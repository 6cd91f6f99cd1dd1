/*
 * Checks that patches, performances and rhythms send their edits as system exclusive messages,
 * which the send fixture collects in order for Received() to return. Each test builds elements
 * with no owner, makes them send, and compares whole messages or chosen bytes, recomputing the
 * checksum byte with SysExChecksum before comparing.
 */
#include "model/elements/bank.h"
#include "model/elements/patch.h"
#include "model/elements/performance.h"
#include "model/elements/rhythm.h"
#include "model/sysex/sysex.h"
#include "model/tests/send_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace model {
namespace {

using fixtures::Bytes;
namespace pc = platform::core;

class ElementSendTest : public fixtures::SendFixture {};

TEST_F(ElementSendTest, SetNameSendsTheTwelveBytesOnlyWhenAsked) {
    TPatch patch(nullptr);
    // With false the name changes only in the element's data; nothing is sent.
    patch.SetName("Pad", false);
    EXPECT_TRUE(Received().empty());

    patch.SetName("Pad", true);
    ASSERT_EQ(Received().size(), 1u);
    // The message carries a four-byte address of 03 00 00 00, then the name padded with blanks to
    // 12 bytes, then a placeholder checksum of 0x00 and the closing 0xF7.
    Bytes expected{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x00, 0x00, 'P',  'a', 'd',
                   ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  0x00, 0xF7};
    // The checksum is the second-to-last byte, so it is computed over the message that still holds
    // the placeholder and written in its place.
    expected[expected.size() - 2] = SysExChecksum(expected);
    EXPECT_EQ(Received()[0], expected);

    TPerformance performance(nullptr);
    performance.SetName("Split", true);
    TRhythm rhythm(nullptr);
    rhythm.SetName("Kit", true);
    // Received() holds every message sent so far, so the patch's name is [0], the performance's is
    // [1] and the rhythm's is [2].
    const std::vector<Bytes> received = Received();
    ASSERT_EQ(received.size(), 3u);
    // Byte 5 opens the address: 0x03 for the patch, 0x01 for the performance and 0x02 for the
    // rhythm, whose second address byte is 0x09.
    EXPECT_EQ(received[1][5], 0x01);
    EXPECT_EQ(received[2][5], 0x02);
    EXPECT_EQ(received[2][6], 0x09);
    EXPECT_EQ(rhythm.GetName(), "Kit");
}

// A name typed with characters of 80H and above (an accented letter) keeps only what a data
// byte carries: the element's name bytes stay 7-bit, so that the element can still be sent.
TEST_F(ElementSendTest, ANameKeepsOnlyCharactersThatADataByteCarries) {
    TPatch patch(nullptr);
    TPerformance performance(nullptr);
    TRhythm rhythm(nullptr);
    for (TLibElem* elem : std::initializer_list<TLibElem*>{&patch, &performance, &rhythm}) {
        SCOPED_TRACE(elem->Type);
        // Bytes of 80H and above are dropped rather than replaced, so the input shrinks to "Caf
        // Bar more", exactly 12 characters.
        elem->SetName("Caf\xE9 Bar \xFFmore", false);
        EXPECT_EQ(elem->GetName(), "Caf Bar more");
    }
    for (std::uint8_t byte : patch.Common->Data().first(12))
        ASSERT_LT(byte, 0x80);

    // The name's 12 data bytes of a message that begins with them.
    const auto nameIn = [](const Bytes& message) {
        // Nine bytes come before the name: the opening byte, four header bytes and four address
        // bytes.
        return std::string(message.begin() + 9, message.begin() + 21);
    };
    // Of the five messages Transmit(true) sends, the first carries the name.
    patch.Transmit(true);
    const std::vector<Bytes> whole = Received();
    ASSERT_EQ(whole.size(), 5u);
    EXPECT_EQ(nameIn(whole[0]), "Caf Bar more");

    patch.SetName("\xC9t\xE9 Pad", true);
    const std::vector<Bytes> named = Received();
    // The five messages from Transmit are still held, so the name message is at index 5; both
    // accented letters vanish and the rest is padded to 12.
    ASSERT_EQ(named.size(), 6u);
    EXPECT_EQ(nameIn(named[5]), "t Pad       ");
}

TEST_F(ElementSendTest, ANamedPatchOfABankSendsItsNameToTheEditBuffer) {
    TPatchBank bank(nullptr);
    TPatch& patch = bank.Patch(4);
    ASSERT_FALSE(patch.Temporary);
    // Its messages as a file holds them: addressed to its place in the user memory.
    pc::TByteWriter file;
    // Writing to a file sends nothing, so only the SetName message below is received.
    patch.WriteSysEx(file);
    patch.SetName("Pad", true);
    ASSERT_EQ(Received().size(), 1u);
    const Bytes sent = Received()[0];
    ASSERT_EQ(sent.size(), 23u);
    // Although the patch has a place in a bank, its name goes to the same address a temporary
    // patch uses.
    EXPECT_EQ((Bytes{sent[5], sent[6], sent[7], sent[8]}), (Bytes{0x03, 0x00, 0x00, 0x00}));
    EXPECT_EQ(sent[9], 'P');
    EXPECT_EQ(patch.GetName(), "Pad");
}

TEST_F(ElementSendTest, SendPartsSendsSixteenMessagesToTheEditBuffer) {
    TPerformance performance(nullptr);
    // The byte set in part 16 shows up as the first data byte of the last message.
    performance.Part(16).Data()[0] = 0x12;
    performance.SendParts();
    const std::vector<Bytes> received = Received();
    ASSERT_EQ(received.size(), 16u);
    // Each part message is 36 bytes long; part 16 sits at offset 0x1F00 from the performance's
    // address.
    EXPECT_EQ(received[15].size(), 36u);
    EXPECT_EQ((Bytes{received[15].begin() + 5, received[15].begin() + 10}),
              (Bytes{0x01, 0x00, 0x1F, 0x00, 0x12}));
}

} // namespace
} // namespace model
