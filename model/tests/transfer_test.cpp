// Single elements to and from the simulated instrument: replies placed by their address, the
// time-out with Retry and Cancel, paced sending, activation, and closed ports.

#include "model/elements/bank.h"
#include "model/elements/patch.h"
#include "model/elements/performance.h"
#include "model/elements/rhythm.h"
#include "model/elements/system.h"
#include "model/sysex/sysex.h"
#include "model/tests/transfer_window_fake.h"
#include "model/transfer/activation.h"
#include "model/transfer/transfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace model {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::SimInstrument;

// Byte i is (7·i + 13·seed) & 7FH, so every byte stays below 80H, as MIDI data bytes must, and
// each seed gives a different block: seed 2 starts 26, 33, 40.
Bytes Pattern(std::size_t size, int seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed) * 13) & 0x7F);
    return bytes;
}

// Copies a fixed-size image into a vector so it compares directly with Reply and Pattern.
template <std::size_t N> Bytes AsBytes(const std::array<std::uint8_t, N>& image) {
    return Bytes(image.begin(), image.end());
}

// Adds helpers that build the messages the instrument would send, pick out the requests it got and
// fill its memory with distinct blocks.
class TransferTest : public fakes::InstrumentFixture {
protected:
    // The block as the instrument sends it.
    Bytes Reply(std::uint32_t address, std::size_t dataLength) {
        // Builds the data set for that block from the instrument's memory as it is now. Element
        // images hold whole messages, header and checksum included, so a received image compares
        // equal to it.
        return SimInstrument::MakeDataSet(0x10, address, instrument().Read(address, dataLength));
    }
    // Keeps, in arrival order, only the data requests: 15-byte messages with SysExDataRequest at
    // index 4.
    std::vector<Bytes> Requests() {
        std::vector<Bytes> requests;
        for (const Bytes& message : instrument().Received())
            if (message.size() == 15 && message[4] == SysExDataRequest) requests.push_back(message);
        return requests;
    }
    // The common block gets seed and tone t gets seed + t, so no two blocks are alike and a block
    // stored in the wrong place shows.
    void FillPatch(std::uint32_t base, int seed) {
        instrument().Write(base, Pattern(CommonDataLength, seed));
        for (int t = 1; t <= ToneCount; ++t)
            instrument().Write(SysExAddress(base, ToneOffset(t), 0),
                               Pattern(ToneDataLength, seed + t));
    }
    // Each image must equal what the instrument holds at that block; a failure names the tone.
    void ExpectPatchFrom(const TPatch& patch, std::uint32_t base) {
        EXPECT_EQ(AsBytes(patch.Common->Image), Reply(base, CommonDataLength));
        for (int t = 1; t <= ToneCount; ++t)
            EXPECT_EQ(AsBytes(patch.Tones[t - 1]->Image),
                      Reply(SysExAddress(base, ToneOffset(t), 0), ToneDataLength))
                << "tone " << t;
    }
};

// A whole patch comes as five replies to one request. The third reply is spoiled, so the whole
// patch is asked for again, and replies still arriving from the first request must not end up in
// the element.
TEST_F(TransferTest, APatchWithABadThirdReplyAndLateStaleRepliesEndsByteExact) {
    const struct {
        const char* what;
        int number;
        bool noise;
    } cases[] = {
        {"late replies to the first request", 5, false},
        {"and stale replies, stray notes and foreign messages", 6, true},
    };
    // A MIDI cable's pace, so that the last replies to the first request arrive after the
    // second request went out.
    virtualInstrument.SetWireTime(true);
    for (const auto& c : cases) {
        const std::uint32_t base = PatchBase(false, true, c.number);
        FillPatch(base, c.number);
        testsupport::SimFaults faults;
        // The third reply from here on: every request is answered by five replies.
        faults.CorruptReplies = {5 * instrument().RequestsAnswered() + 3};
        faults.StrayEvents = faults.ForeignSysex = faults.StaleReplies = c.noise;
        instrument().SetFaults(faults);
        // Taken after the faults are set, so the difference counts only this receive's requests:
        // the first and its repeat.
        const int answered = instrument().RequestsAnswered();
        TPatch patch(nullptr);
        patch.Temporary = false;
        patch.Memory = true;
        patch.Number = static_cast<std::int16_t>(c.number);
        // false: receive from the place the element stands for, not from the edit buffer.
        patch.Receive(false);

        EXPECT_TRUE(window.done) << c.what;
        EXPECT_EQ(window.caption, "Now Receiving Patch") << c.what;
        EXPECT_EQ(window.label, "Pacth") << c.what;
        EXPECT_EQ(window.messagesReceived, 5) << c.what;
        // Only the good answer counts: 84 bytes of common block and 4 × 140 of tones, 644.
        EXPECT_EQ(window.bytesReceived, 644) << c.what;
        EXPECT_EQ(instrument().RequestsAnswered() - answered, 2) << c.what;
        ExpectPatchFrom(patch, base);
        const std::vector<Bytes> requests = Requests();
        ASSERT_GE(requests.size(), 2u);
        // The repeat asks for the same whole patch as the first request.
        EXPECT_EQ(requests[requests.size() - 1], requests[requests.size() - 2]);
        EXPECT_EQ(requests.back(), SimInstrument::MakeDataRequest(0x10, base, 0x1718))
            << "size 00 00 17 18";
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TransferTest, APatchAnsweredInPartStillTimesOut) {
    // The instrument answers a whole-patch request with the common block and tone 1 only.
    instrument().SetBlockTable([](std::uint32_t address, std::uint32_t size) {
        std::vector<testsupport::SimBlock> blocks =
            testsupport::InstrumentBlockTable()(address, size);
        blocks.resize(std::min<std::size_t>(blocks.size(), 2));
        return blocks;
    });
    std::vector<platform::core::Millis> asked;
    // Records the clock each time a dialog appears.
    dialogs.onMessage = [&](const std::string&) { asked.push_back(clock.Now()); };
    TPatch patch(nullptr);
    patch.Receive(true);

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "The Instrument Is Not Responding.");
    // The dialog comes SysExPacingMs + 2000 ms into the test: one pacing wait, then two seconds of
    // waiting for the missing replies.
    EXPECT_EQ(asked[0], SysExPacingMs + 2000u);
    EXPECT_FALSE(window.done);
    // The common block that did arrive stays in the element even though the receive never
    // finished.
    EXPECT_EQ(AsBytes(patch.Common->Image), Reply(PatchEditBuffer, CommonDataLength));
}

// Stray notes, foreign SysEx and a tone-sized data set at part 1's address all reach the receive
// while it waits. None fits the awaited block, so none is stored, counted or answered with a
// repeat request.
TEST_F(TransferTest, RepliesThatDoNotFitTheExpectedBlockAreIgnoredAndNotCounted) {
    const std::uint32_t base = PerformanceBase(false, true, 3);
    instrument().Write(base, Pattern(PerformanceCommonDataLength, 3));
    for (int p = 1; p <= PartCount; ++p)
        instrument().Write(SysExAddress(base, PerformancePartOffset(p), 0),
                           Pattern(PerformancePartDataLength, p));
    testsupport::SimFaults faults;
    faults.StrayEvents = faults.ForeignSysex = true;
    instrument().SetFaults(faults);
    TPerformance performance(nullptr);
    performance.Temporary = false;
    performance.Memory = true;
    performance.Number = 3;
    // A tone-sized message at part 1's address, arriving while part 1 is awaited.
    window.onShown = [&] {
        instrument().Transmit(
            SimInstrument::MakeDataSet(0x10, SysExAddress(base, PerformancePartOffset(1), 0),
                                       Bytes(ToneDataLength, 0x55)),
            30);
    };
    performance.Receive(false);

    EXPECT_TRUE(window.done);
    EXPECT_EQ(window.messagesReceived, 17);
    EXPECT_EQ(window.bytesReceived, 653);
    EXPECT_EQ(window.messagesSent, 17);
    EXPECT_EQ(AsBytes(performance.Common->Image), Reply(base, PerformanceCommonDataLength));
    for (int p = 1; p <= PartCount; ++p)
        EXPECT_EQ(AsBytes(performance.Part(p).Image),
                  Reply(SysExAddress(base, PerformancePartOffset(p), 0), PerformancePartDataLength))
            << "part " << p;
    // Exactly one request per block: the misfit message brought no repeat.
    EXPECT_EQ(Requests().size(), 17u);
}

// A reply with a bad checksum while a performance or the system settings come in (both take
// their replies block by block through the same loop): it is never copied into the element, even
// for a moment, nor counted; the block is asked for again and the element ends byte-exact.
TEST_F(TransferTest, ACorruptReplyIsNeitherStoredNorCountedAndTheReceiveEndsByteExact) {
    TPerformance performance(nullptr);
    performance.Temporary = false;
    performance.Memory = true;
    performance.Number = 3;
    TSystem system(nullptr);
    const std::uint32_t performanceBase = PerformanceBase(false, true, 3);

    const struct {
        const char* what;
        TLibElem& elem;
        // Each block: its address and its image in the element.
        std::vector<std::pair<std::uint32_t, std::function<Bytes()>>> blocks;
        std::size_t blockLength; // of every block but the first
        std::size_t firstLength;
        // The counts the window must show; for the system, 93 bytes for the first reply and 23 for
        // each of the 17 after it, 484 in all.
        int messages, bytes;
    } cases[] = {
        {"performance", performance,
         [&] {
             // Common block first, then each part at its offset; p is captured by value so each
             // lambda reads its own part, and the element by reference so the image is read live.
             std::vector<std::pair<std::uint32_t, std::function<Bytes()>>> blocks{
                 {performanceBase, [&] { return AsBytes(performance.Common->Image); }}};
             for (int p = 1; p <= PartCount; ++p)
                 blocks.push_back(
                     {SysExAddress(performanceBase, PerformancePartOffset(p), 0),
                      [&performance, p] { return AsBytes(performance.Part(p).Image); }});
             return blocks;
         }(),
         PerformancePartDataLength, PerformanceCommonDataLength, 17, 653},
        {"system", system,
         [&] {
             std::vector<std::pair<std::uint32_t, std::function<Bytes()>>> blocks{
                 {SystemBase, [&] { return AsBytes(system.Common->Image); }}};
             for (int t = 1; t <= ScaleTuneCount; ++t)
                 blocks.push_back({SysExAddress(SystemBase, ScaleTuneOffset(t), 0),
                                   [&system, t] { return AsBytes(system.ScaleTune(t).Image); }});
             return blocks;
         }(),
         ScaleTuneDataLength, SystemCommonDataLength, 18, 93 + 17 * 23},
    };
    for (const auto& c : cases) {
        int seed = 1;
        std::vector<Bytes> before, expected;
        for (const auto& [address, image] : c.blocks) {
            // The first block of each element has its own length; all the others share one.
            const std::size_t length = before.empty() ? c.firstLength : c.blockLength;
            instrument().Write(address, Pattern(length, seed++));
            // before is the element's image ahead of the receive, expected the reply the
            // instrument will send for that block.
            before.push_back(image());
            expected.push_back(Reply(address, length));
        }
        testsupport::SimFaults faults;
        // The fourth reply from here on: every block is answered by one.
        const int corrupt = instrument().RequestsAnswered() + 4;
        faults.CorruptReplies = {corrupt};
        instrument().SetFaults(faults);
        const std::size_t requestsBefore = Requests().size();
        // Every block of the element, at every moment: as it was, or as the instrument sent it.
        int mixed = 0;
        // Checked at every window step: a block holding neither its old bytes nor the good reply
        // would mean the spoiled reply, or part of it, got in.
        window.onStep = [&] {
            for (std::size_t b = 0; b < c.blocks.size(); ++b) {
                const Bytes now = c.blocks[b].second();
                if (now != before[b] && now != expected[b]) ++mixed;
            }
        };
        c.elem.Receive(false);
        // Cleared so no later receive calls a lambda over this row's vectors.
        window.onStep = nullptr;

        EXPECT_TRUE(window.done) << c.what;
        EXPECT_EQ(mixed, 0) << c.what;
        EXPECT_EQ(window.messagesReceived, c.messages) << c.what;
        EXPECT_EQ(window.bytesReceived, c.bytes) << c.what;
        for (std::size_t b = 0; b < c.blocks.size(); ++b)
            EXPECT_EQ(c.blocks[b].second(), expected[b]) << c.what << " block " << b;
        // The fourth block was asked for twice in a row, and only it.
        const std::vector<Bytes> requests = Requests();
        // One request per block, plus one repeat.
        ASSERT_EQ(requests.size() - requestsBefore, c.blocks.size() + 1) << c.what;
        // Requests three and four from here are the fourth block's request and its repeat.
        EXPECT_EQ(requests[requestsBefore + 3], requests[requestsBefore + 4]) << c.what;
        // Bytes 7 and 8 of a request are the low two bytes of its address, so this shows the
        // repeat is for the fourth block.
        EXPECT_EQ(requests[requestsBefore + 4][8], c.blocks[3].first & 0xFF) << c.what;
        EXPECT_EQ(requests[requestsBefore + 4][7], (c.blocks[3].first >> 8) & 0xFF) << c.what;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// Replies never come. Retry sends the same request again; Cancel ends the receive with both timers
// off and the MIDI input handed back to the default handler.
TEST_F(TransferTest, ASilentInstrumentAsksRetryOrCancel) {
    testsupport::SimFaults faults;
    faults.Silent = true;
    instrument().SetFaults(faults);
    std::vector<platform::core::Millis> asked;
    dialogs.onMessage = [&](const std::string&) { asked.push_back(clock.Now()); };
    // Answers for the two dialogs, in order.
    dialogs.answers = {mrRetry, mrCancel};
    TSystem system(nullptr);
    system.Receive(false);

    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const auto& message : dialogs.messages) {
        EXPECT_EQ(message.Text, "The Instrument Is Not Responding.");
        EXPECT_EQ(message.Type, TMsgDlgType::mtWarning);
        EXPECT_EQ(message.Buttons, static_cast<TMsgDlgButtons>(mbRetry | mbCancel));
    }
    const std::vector<Bytes> requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], requests[1]);
    // The system is asked for from address 0 with size 5DH.
    EXPECT_EQ(requests[0], SimInstrument::MakeDataRequest(0x10, 0, 0x5D));
    // After Retry the second warning comes one pacing wait plus two seconds after the first.
    EXPECT_EQ(asked[1] - asked[0], 2000u + SysExPacingMs);
    EXPECT_FALSE(window.done);
    EXPECT_FALSE(window.Timer().Enabled());
    EXPECT_FALSE(window.TimerCleanup().Enabled());

    // Nothing goes out afterwards, and the input is the default handler's again.
    const std::size_t sent = instrument().Received().size();
    instrument().Transmit({0x90, 0x3C, 0x40});
    Run(10000);
    EXPECT_EQ(instrument().Received().size(), sent);
    EXPECT_EQ(defaultInput, (std::vector<Bytes>{{0x90, 0x3C, 0x40}}));
}

// Replies take 500 ms and the window cancels at 1000 ms, so the cancel comes while a reply is
// awaited; ten more seconds must send nothing and show no dialog.
TEST_F(TransferTest, CancellingWhileWaitingSendsNothingMore) {
    testsupport::SimFaults faults;
    faults.ReplyDelay = 500;
    instrument().SetFaults(faults);
    window.cancelAfterMs = 1000;
    TPerformance performance(nullptr);
    performance.Receive(true);
    const std::size_t sent = instrument().Received().size();
    Run(10000);
    EXPECT_EQ(instrument().Received().size(), sent);
    EXPECT_FALSE(window.done);
    EXPECT_TRUE(dialogs.messages.empty());
}

// With the ports offline none of the four kinds starts a window, the performance keeps its
// modified time and nothing reaches the instrument.
TEST_F(TransferTest, WithThePortsClosedAReceiveDoesNothing) {
    state.Midi.SetOnline(false);
    TPerformance performance(nullptr);
    TRhythm rhythm(nullptr);
    TSystem system(nullptr);
    TPatch patch(nullptr);
    const auto modified = performance.ModifiedTime;
    for (TLibElem* elem : std::initializer_list<TLibElem*>{&performance, &rhythm, &system, &patch})
        elem->Receive(true);
    EXPECT_EQ(window.starts, 0);
    EXPECT_EQ(performance.ModifiedTime, modified);
    EXPECT_TRUE(instrument().Received().empty());
}

TEST_F(TransferTest, ARhythmSetGoesOutPacedAndTheWindowClosesASecondAfter) {
    TRhythm rhythm(nullptr);
    // Gives each rhythm key its own data, so a note sent to the wrong key shows.
    for (int key = FirstRhythmKey; key <= LastRhythmKey; ++key) {
        const Bytes data = Pattern(RhythmNoteDataLength, key);
        std::copy(data.begin(), data.end(), rhythm.Note(key).Data().begin());
    }
    rhythm.Transmit(false);

    ASSERT_EQ(instrument().Received().size(), 65u);
    const std::vector<platform::core::Millis>& sent = window.sendTimes;
    ASSERT_EQ(sent.size(), 65u);
    for (std::size_t i = 1; i < sent.size(); ++i)
        EXPECT_GE(sent[i] - sent[i - 1], 50u) << i;
    // The window closes exactly one second after the last send.
    EXPECT_EQ(window.closedAt - sent.back(), 1000u);
    EXPECT_TRUE(window.transmitting);
    EXPECT_EQ(window.caption, "Now Transmitting Rhythm");
    EXPECT_EQ(window.messagesSent, 65);
    EXPECT_EQ(window.bytesSent, 4439);
    EXPECT_EQ(state.CurrentRhythm, &rhythm);
    // The set becomes the current rhythm set, and the preview channel becomes 10.
    EXPECT_EQ(state.PreviewChannel, 10);
    // Spot-checks keys 35 and 98 in the instrument's edit buffer.
    for (int key : {35, 98})
        EXPECT_EQ(instrument().Read(SysExAddress(RhythmEditBuffer, RhythmNoteOffset(key), 0),
                                    RhythmNoteDataLength),
                  Pattern(RhythmNoteDataLength, key))
            << key;
}

TEST_F(TransferTest, ARhythmSetComesBackBlockByBlock) {
    const std::uint32_t base = RhythmBase(false, false, 2);
    for (int key = FirstRhythmKey; key <= LastRhythmKey; ++key)
        instrument().Write(SysExAddress(base, RhythmNoteOffset(key), 0),
                           Pattern(RhythmNoteDataLength, key));
    testsupport::SimFaults faults;
    // The tenth reply is spoiled: 66 requests for 65 blocks, while the window still counts 65
    // replies and every note lands byte-exact.
    faults.CorruptReplies = {10};
    instrument().SetFaults(faults);
    TRhythm rhythm(nullptr);
    rhythm.Temporary = false;
    rhythm.Number = 2;
    rhythm.Receive(false);
    EXPECT_TRUE(window.done);
    EXPECT_EQ(window.messagesReceived, 65);
    EXPECT_EQ(Requests().size(), 66u);
    for (int key = FirstRhythmKey; key <= LastRhythmKey; ++key)
        EXPECT_EQ(AsBytes(rhythm.Note(key).Image),
                  Reply(SysExAddress(base, RhythmNoteOffset(key), 0), RhythmNoteDataLength))
            << key;
}

// An element goes to the edit buffer when asked or when it stands for it, else to its number in
// user or card memory; only a send to the edit buffer makes it the current element of its kind
// and sets the preview channel.
TEST_F(TransferTest, AnElementGoesToThePlaceItStandsForAndOnlyTheEditBufferMakesItCurrent) {
    TPatch patch(nullptr);
    TPerformance performance(nullptr);
    TRhythm rhythm(nullptr);
    TSystem system(nullptr);
    const struct {
        const char* what;
        TLibElem& elem;
        bool temporary, user;
        int number;
        bool toEditBuffer;
        // Address of the first message sent. The third byte is number − 1, so user patch 5 goes to
        // 11040000H and card patch 128 to 217F0000H; rhythm sets add 40H, so user set 2 goes to
        // 10410000H.
        std::uint32_t base;
        std::size_t messages;
        bool current;
        int channel;
    } cases[] = {
        {"temporary patch", patch, true, true, 5, false, PatchEditBuffer, 5, true, 1},
        {"user patch 5", patch, false, true, 5, false, 0x11040000, 5, false, 7},
        {"user patch 5 to the edit buffer", patch, false, true, 5, true, PatchEditBuffer, 5, true,
         1},
        {"card patch 128", patch, false, false, 128, false, 0x217F0000, 5, false, 7},
        {"card performance 32", performance, false, false, 32, false, 0x201F0000, 17, false, 7},
        {"card performance 32 to the edit buffer", performance, false, false, 32, true,
         PerformanceEditBuffer, 17, true, 1},
        {"user rhythm set 2", rhythm, false, true, 2, false, 0x10410000, 65, false, 7},
        {"temporary rhythm set", rhythm, true, false, 1, false, RhythmEditBuffer, 65, true, 10},
        {"system, wherever it stands", system, false, true, 3, false, SystemBase, 18, true, 1},
    };
    // Clears every current element, so this row's send alone decides what is current.
    for (const auto& c : cases) {
        state.CurrentPatch = nullptr;
        state.CurrentPerformance = nullptr;
        state.CurrentRhythm = nullptr;
        state.CurrentSystem = nullptr;
        // No send sets channel 7, so 7 at the end of a row means the channel was left alone.
        state.PreviewChannel = 7;
        c.elem.Temporary = c.temporary;
        c.elem.Memory = c.user;
        c.elem.Number = static_cast<std::int16_t>(c.number);
        const std::size_t before = instrument().Received().size();
        c.elem.Transmit(c.toEditBuffer);
        // Lets paced sends still queued reach the instrument.
        Run(10);
        const std::vector<Bytes> received = instrument().Received();
        ASSERT_EQ(received.size() - before, c.messages) << c.what;
        const Bytes& first = received[before];
        // Bytes 5 to 8 of a data set hold its address, high byte first.
        EXPECT_EQ(std::uint32_t{first[5]} << 24 | std::uint32_t{first[6]} << 16 |
                      std::uint32_t{first[7]} << 8 | first[8],
                  c.base)
            << c.what;
        const bool current = state.CurrentPatch == &c.elem || state.CurrentPerformance == &c.elem ||
                             state.CurrentRhythm == &c.elem || state.CurrentSystem == &c.elem;
        EXPECT_EQ(current, c.current) << c.what;
        EXPECT_EQ(state.PreviewChannel, c.channel) << c.what;
    }

    // With the ports closed nothing goes, nor does anything become current.
    state.Midi.SetOnline(false);
    state.CurrentPatch = nullptr;
    const std::size_t before = instrument().Received().size();
    patch.Temporary = true;
    // Even edit-buffer sends of a temporary patch and a rhythm set send nothing while offline.
    patch.Transmit(true);
    rhythm.Transmit(true);
    Run(10);
    EXPECT_EQ(instrument().Received().size(), before);
    EXPECT_EQ(state.CurrentPatch, nullptr);
}

// A receive asks the place the element stands for, or the edit buffer when asked; the system
// always lives at 00000000H.
TEST_F(TransferTest, AReceiveAsksThePlaceTheElementStandsForOrTheEditBuffer) {
    TPatch patch(nullptr);
    TPerformance performance(nullptr);
    TRhythm rhythm(nullptr);
    TSystem system(nullptr);
    const struct {
        const char* what;
        TLibElem& elem;
        bool temporary;
        int number;
        bool toEditBuffer;
        // Third byte again number − 1: card patch 9 is 21080000H and card performance 2 is
        // 20010000H; toEditBuffer sends even a card element's request to the edit buffer.
        std::uint32_t firstRequest;
    } cases[] = {
        {"temporary patch", patch, true, 9, false, PatchEditBuffer},
        {"card patch 9", patch, false, 9, false, 0x21080000},
        {"card patch 9 from the edit buffer", patch, false, 9, true, PatchEditBuffer},
        {"card performance 2", performance, false, 2, false, 0x20010000},
        {"temporary performance", performance, true, 2, false, PerformanceEditBuffer},
        {"card rhythm set 2 from the edit buffer", rhythm, false, 2, true, RhythmEditBuffer},
        {"card rhythm set 2", rhythm, false, 2, false, 0x20410000},
        {"system", system, false, 2, true, SystemBase},
    };
    for (const auto& c : cases) {
        c.elem.Temporary = c.temporary;
        // Every row is card memory; only Temporary and toEditBuffer move the request to the edit
        // buffer.
        c.elem.Memory = false;
        c.elem.Number = static_cast<std::int16_t>(c.number);
        const std::size_t before = Requests().size();
        c.elem.Receive(c.toEditBuffer);
        EXPECT_TRUE(window.done) << c.what;
        const std::vector<Bytes> requests = Requests();
        ASSERT_GT(requests.size(), before) << c.what;
        const Bytes& first = requests[before];
        EXPECT_EQ(std::uint32_t{first[5]} << 24 | std::uint32_t{first[6]} << 16 |
                      std::uint32_t{first[7]} << 8 | first[8],
                  c.firstRequest)
            << c.what;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// The user cancels half way: what arrived stays in the element, what did not keeps its bytes,
// and the element's windows show what it now holds.
TEST_F(TransferTest, ACancelledReceiveKeepsTheBlocksThatArrived) {
    const std::uint32_t base = PerformanceBase(false, true, 4);
    instrument().Write(base, Pattern(PerformanceCommonDataLength, 1));
    for (int p = 1; p <= PartCount; ++p)
        instrument().Write(SysExAddress(base, PerformancePartOffset(p), 0),
                           Pattern(PerformancePartDataLength, p + 1));
    TPerformance performance(nullptr);
    performance.Temporary = false;
    performance.Memory = true;
    performance.Number = 4;
    // Part 9's bytes ahead of the receive; the cancel comes long before part 9 is asked for.
    const Bytes untouched = AsBytes(performance.Part(9).Image);
    struct CountingView : TEditorView {
        void UpDateView() override { ++updates; }
        std::int16_t Left() const override { return 0; }
        std::int16_t Top() const override { return 0; }
        void CloseByOwner() override {}
        int updates = 0;
    } view;
    performance.PartWindow.Window = &view;
    performance.PartWindow.Open = true;
    window.onStep = [&] {
        // Closes the window once, at the fifth reply, after the common block and parts 1 to 4; the
        // closed check keeps later steps from closing it again.
        if (window.messagesReceived == 5 && !window.closed) window.Close();
    };
    performance.Receive(false);
    window.onStep = nullptr;
    // view is destroyed before performance because it is declared after it, so the slot is emptied
    // to leave no pointer to it.
    performance.PartWindow = TEditorSlot{};

    EXPECT_FALSE(window.done);
    EXPECT_EQ(AsBytes(performance.Common->Image), Reply(base, PerformanceCommonDataLength));
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(AsBytes(performance.Part(p).Image),
                  Reply(SysExAddress(base, PerformancePartOffset(p), 0), PerformancePartDataLength))
            << "part " << p;
    EXPECT_EQ(AsBytes(performance.Part(9).Image), untouched);
    EXPECT_EQ(view.updates, 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The bank window over a child being received draws the child's name as it stands at each
// refresh; the last refresh must come once the name has arrived.
TEST_F(TransferTest, TheBankWindowShowsTheNameOfAChildReceivedIntoIt) {
    TPatchBank patches(nullptr);
    TPerformanceBank performances(nullptr);
    TRhythmBank rhythms(nullptr);
    const struct {
        TBank& bank;
        std::uint32_t editBuffer;
        const char* name;
    } cases[] = {
        {patches, PatchEditBuffer, "Warm Strings"},
        {performances, PerformanceEditBuffer, "Grand Layers"},
        {rhythms, RhythmEditBuffer, "Jazz Kit One"},
    };
    struct ListingView : TEditorView {
        explicit ListingView(const TLibElem& listed) : listed(listed) {}
        void UpDateView() override { shown.push_back(listed.GetName()); }
        std::int16_t Left() const override { return 0; }
        std::int16_t Top() const override { return 0; }
        void CloseByOwner() override {}
        const TLibElem& listed;
        std::vector<std::string> shown;
    };
    for (const auto& c : cases) {
        TLibElem& child = c.bank.Elem(1);
        ListingView view(child);
        c.bank.Editor = &view;
        c.bank.EditorOpen = true;
        // Puts the 12 name bytes at the edit buffer's start address so they come with the child's
        // data.
        instrument().Write(c.editBuffer, Bytes(c.name, c.name + 12));
        child.Receive(true);
        // Detached before view goes out of scope at the end of the iteration.
        c.bank.Editor = nullptr;
        c.bank.EditorOpen = false;

        EXPECT_TRUE(window.done) << c.name;
        ASSERT_FALSE(view.shown.empty()) << c.name;
        // Only the last refresh must show the name; earlier ones may still show the old one.
        EXPECT_EQ(view.shown.back(), c.name);
    }
}

// A rhythm set received a second time is asked for whole again.
TEST_F(TransferTest, ARhythmSetReceivedTwiceIsAskedForWholeEachTime) {
    TRhythm rhythm(nullptr);
    for (int round = 1; round <= 2; ++round) {
        instrument().Write(RhythmEditBuffer, Pattern(RhythmCommonDataLength, round));
        const std::size_t before = Requests().size();
        rhythm.Receive(true);
        EXPECT_TRUE(window.done) << round;
        EXPECT_EQ(Requests().size() - before, 65u) << round;
        EXPECT_EQ(window.messagesReceived, 65) << round;
        EXPECT_EQ(AsBytes(rhythm.Common->Image), Reply(RhythmEditBuffer, RhythmCommonDataLength))
            << round;
    }
}

TEST_F(TransferTest, ActivationSendsAnElementThatIsNotCurrentYet) {
    TPatch patch(nullptr);
    ActivatePatch(nullptr);
    state.DragRunning = true;
    ActivatePatch(&patch);
    state.DragRunning = false;
    EXPECT_EQ(state.CurrentPatch, nullptr);
    // The first activation after the drag makes the patch current and sends its five data sets;
    // activating it again sends nothing.
    ActivatePatch(&patch);
    EXPECT_EQ(state.CurrentPatch, &patch);
    Run(10);
    EXPECT_EQ(instrument().Received().size(), 5u);
    ActivatePatch(&patch);
    Run(10);
    EXPECT_EQ(instrument().Received().size(), 5u);

    TSystem system(nullptr);
    state.PreviewChannel = 10;
    // The system becomes current, moves the preview channel from 10 to 1 and sends its 18 blocks.
    ActivateSystem(&system);
    EXPECT_EQ(state.CurrentSystem, &system);
    EXPECT_EQ(state.PreviewChannel, 1);
    Run(10);
    EXPECT_EQ(instrument().Received().size(), 5u + 18u);
}

TEST_F(TransferTest, ActivationSendsAPerformanceOrRhythmSetOnceEachAndNotDuringADrag) {
    TPerformance performance(nullptr);
    TRhythm rhythm(nullptr);
    ActivatePerformance(nullptr);
    ActivateRhythm(nullptr);
    state.DragRunning = true;
    ActivatePerformance(&performance);
    ActivateRhythm(&rhythm);
    state.DragRunning = false;
    Run(10);
    EXPECT_TRUE(instrument().Received().empty());
    EXPECT_EQ(state.CurrentPerformance, nullptr);
    EXPECT_EQ(state.CurrentRhythm, nullptr);

    // The rhythm set sends 65 messages and sets channel 10; the performance after it sends 17 and
    // sets channel 1.
    ActivateRhythm(&rhythm);
    EXPECT_EQ(state.CurrentRhythm, &rhythm);
    EXPECT_EQ(state.PreviewChannel, 10);
    Run(10);
    EXPECT_EQ(instrument().Received().size(), 65u);
    ActivatePerformance(&performance);
    EXPECT_EQ(state.CurrentPerformance, &performance);
    EXPECT_EQ(state.PreviewChannel, 1);
    Run(10);
    EXPECT_EQ(instrument().Received().size(), 65u + 17u);

    // Each stays the current one of its kind: activating either again sends nothing.
    ActivateRhythm(&rhythm);
    ActivatePerformance(&performance);
    Run(10);
    EXPECT_EQ(instrument().Received().size(), 65u + 17u);
    EXPECT_EQ(state.PreviewChannel, 1);

    // Making another performance current and then this one again sends both, 17 messages each, so
    // 65 + 3 × 17 in all.
    TPerformance other(nullptr);
    ActivatePerformance(&other);
    EXPECT_EQ(state.CurrentPerformance, &other);
    ActivatePerformance(&performance);
    Run(10);
    EXPECT_EQ(instrument().Received().size(), 65u + 3u * 17u);
}

// What each single receive tells its window: the messages it expects, the label and caption, one
// element, 15 bytes for every request but the patch's (one request brings all of it), and the
// bytes of every message that came; the element is marked modified. A rhythm set's window
// stays a second after its last reply, the others close at once.
TEST_F(TransferTest, EachReceiveCountsItsRequestsAndRepliesInItsWindow) {
    TPatch patch(nullptr);
    TPerformance performance(nullptr);
    TRhythm rhythm(nullptr);
    TSystem system(nullptr);
    const struct {
        const char* what;
        TLibElem& elem;
        int total;
        const char* label;
        const char* caption;
        // bytesSent is 15 per request: 17 × 15 = 255, 18 × 15 = 270 and 65 × 15 = 975.
        int messagesSent, bytesSent, messagesReceived, bytesReceived;
        bool lingers;
    } cases[] = {
        {"patch", patch, 1, "Pacth", "Now Receiving Patch", 0, 0, 5, 644, false},
        {"performance", performance, 17, "Performance", "Now Receiving Performance", 17, 255, 17,
         653, false},
        {"system", system, 18, "System", "Now Receiving System", 18, 270, 18, 484, false},
        {"rhythm set", rhythm, 65, "Rhythm Number", "Now Receiving Rhythm", 65, 975, 65, 4439,
         true},
    };
    for (const auto& c : cases) {
        // Zeroed so the later check proves the receive set a date.
        c.elem.ModifiedDate = 0;
        c.elem.ModifiedTime = 0;
        // The millisecond in which the last reply was counted.
        platform::core::Millis lastReply = 0;
        // Notes the clock at the first step where the last expected reply has been counted.
        window.onStep = [&] {
            if (lastReply == 0 && window.messagesReceived == c.messagesReceived)
                lastReply = clock.Now();
        };
        c.elem.Receive(true);
        window.onStep = nullptr;
        EXPECT_TRUE(window.done) << c.what;
        EXPECT_EQ(window.total, c.total) << c.what;
        EXPECT_EQ(window.label, c.label) << c.what;
        EXPECT_EQ(window.caption, c.caption) << c.what;
        EXPECT_FALSE(window.transmitting) << c.what;
        EXPECT_EQ(window.elems, 1) << c.what;
        EXPECT_EQ(window.messagesSent, c.messagesSent) << c.what;
        EXPECT_EQ(window.bytesSent, c.bytesSent) << c.what;
        EXPECT_EQ(window.messagesReceived, c.messagesReceived) << c.what;
        EXPECT_EQ(window.bytesReceived, c.bytesReceived) << c.what;
        EXPECT_NE(c.elem.ModifiedDate, 0) << c.what;
        ASSERT_NE(lastReply, 0u) << c.what;
        const platform::core::Millis stayed = window.closedAt - lastReply;
        // A rhythm set's window closes 999 to 1000 ms after that step; the others close in the
        // same millisecond.
        if (c.lingers) {
            EXPECT_GE(stayed, 999u) << c.what;
            EXPECT_LE(stayed, 1000u) << c.what;
        } else {
            EXPECT_EQ(stayed, 0u) << c.what;
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// A patch goes out at once as five data sets, common first and then the tones at 1000H, 1200H,
// 1400H and 1600H, each after its own 50 ms wait; no window is shown for it.
TEST_F(TransferTest, APatchGoesOutAsFiveDataSetsEachAfterItsWait) {
    TPatch patch(nullptr);
    const platform::core::Millis start = clock.Now();
    patch.Transmit(true);
    // The clock has moved five pacing waits by the time Transmit returns, so the whole patch goes
    // out inside the call.
    EXPECT_EQ(clock.Now() - start, 5 * SysExPacingMs);
    EXPECT_EQ(window.starts, 0);
    Run(10);
    const std::vector<Bytes> received = instrument().Received();
    ASSERT_EQ(received.size(), 5u);
    const std::uint32_t addresses[] = {0x03000000, 0x03001000, 0x03001200, 0x03001400, 0x03001600};
    for (std::size_t i = 0; i < received.size(); ++i) {
        // The common data set is 84 bytes and each tone's is 140.
        EXPECT_EQ(received[i].size(), i == 0 ? 84u : 140u) << i;
        EXPECT_EQ(std::uint32_t{received[i][5]} << 24 | std::uint32_t{received[i][6]} << 16 |
                      std::uint32_t{received[i][7]} << 8 | received[i][8],
                  addresses[i])
            << i;
        EXPECT_EQ(received[i][4], SysExDataSet) << i;
    }
}

// A rhythm set sent tells its window one element of 65 messages under "Rhythm Number".
TEST_F(TransferTest, ARhythmSetSentCountsOneElementOfSixtyFiveMessages) {
    TRhythm rhythm(nullptr);
    rhythm.Transmit(true);
    EXPECT_TRUE(window.done);
    EXPECT_EQ(window.total, 65);
    EXPECT_EQ(window.label, "Rhythm Number");
    EXPECT_EQ(window.elems, 1);
    EXPECT_EQ(window.messagesReceived, 0);
}

// Sending all of a rhythm set from a bank lets it sound in the edit buffer: its user memory is
// left as it was.
TEST_F(TransferTest, SendAllOfABanksRhythmSetGoesToTheEditBufferOnly) {
    TRhythmBank bank(nullptr);
    TRhythm& rhythm = bank.Rhythm(1);
    ASSERT_FALSE(rhythm.Temporary);
    const Bytes data = Pattern(RhythmNoteDataLength, 7);
    std::copy(data.begin(), data.end(), rhythm.Note(60).Data().begin());
    // Reads the set's own memory place before the send, to show later that it is left alone.
    const Bytes before = instrument().Read(
        SysExAddress(RhythmBase(false, rhythm.Memory, 2), RhythmNoteOffset(60), 0),
        RhythmNoteDataLength);
    rhythm.SendAll();

    const std::vector<Bytes> received = instrument().Received();
    ASSERT_EQ(received.size(), 65u);
    for (const Bytes& message : received) {
        // Every one of the 65 messages carries 02H 09H as its top two address bytes.
        EXPECT_EQ(message[5], 0x02);
        EXPECT_EQ(message[6], 0x09);
    }
    EXPECT_EQ(instrument().Read(SysExAddress(RhythmEditBuffer, RhythmNoteOffset(60), 0),
                                RhythmNoteDataLength),
              data);
    EXPECT_EQ(instrument().Read(
                  SysExAddress(RhythmBase(false, rhythm.Memory, 2), RhythmNoteOffset(60), 0),
                  RhythmNoteDataLength),
              before);
    // The set becomes the current rhythm set and the preview channel 10.
    EXPECT_EQ(state.CurrentRhythm, &rhythm);
    EXPECT_EQ(state.PreviewChannel, 10);
}

// The system goes out as 18 messages of 484 bytes in all (93 + 17 × 23); scale tune 17's new data
// reaches the instrument, and the system becomes current with channel 1.
TEST_F(TransferTest, SendAllOfASystemSendsItsEighteenBlocks) {
    TSystem system(nullptr);
    const Bytes data = Pattern(ScaleTuneDataLength, 3);
    std::copy(data.begin(), data.end(), system.ScaleTune(17).Data().begin());
    state.PreviewChannel = 10;
    system.SendAll();
    Run(10);

    const std::vector<Bytes> received = instrument().Received();
    ASSERT_EQ(received.size(), 18u);
    std::size_t bytes = 0;
    for (const Bytes& message : received)
        bytes += message.size();
    EXPECT_EQ(bytes, 484u);
    EXPECT_EQ(
        instrument().Read(SysExAddress(SystemBase, ScaleTuneOffset(17), 0), ScaleTuneDataLength),
        data);
    EXPECT_EQ(state.CurrentSystem, &system);
    EXPECT_EQ(state.PreviewChannel, 1);
}

} // namespace
} // namespace model
