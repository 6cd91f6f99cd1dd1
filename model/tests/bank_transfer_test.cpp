// Banks and global sets to and from the simulated instrument: counts, the retry pause of a
// patch bank, the name lists they update, and the data card that may be missing.

#include "model/elements/bank.h"
#include "model/elements/global.h"
#include "model/elements/patch.h"
#include "model/elements/performance.h"
#include "model/elements/rhythm.h"
#include "model/elements/system.h"
#include "model/files/name_lists.h"
#include "model/sysex/sysex.h"
#include "model/tests/transfer_window_fake.h"
#include "platform/core/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace model {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::SimInstrument;

// Joins the four address bytes a3 a2 a1 a0 at indices 5 to 8 of a framed message, high byte first.
// WriteHeader puts each byte of the send's address there, cut to 7 bits, so this gives back that
// address when none of its bytes is 80H or more.
std::uint32_t AddressOf(const Bytes& message) {
    return std::uint32_t{message[5]} << 24 | std::uint32_t{message[6]} << 16 |
           std::uint32_t{message[7]} << 8 | std::uint32_t{message[8]};
}

// Pads the name with spaces to the 12-byte name field the tests write at an element's base
// address, so "User 1" becomes "User 1" and six spaces. The name must not be longer than 12
// characters.
Bytes NameBytes(const std::string& name) {
    Bytes bytes(12, ' ');
    std::copy(name.begin(), name.end(), bytes.begin());
    return bytes;
}

// Numbered("User ", 3) gives "User 3", the name written for and expected back from element 3.
std::string Numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

// A name as the name lists keep it: 12 characters.
std::string Listed(const std::string& name) {
    // Padded with spaces, so Listed("") is twelve spaces and Listed("Last One") ends in four.
    const Bytes bytes = NameBytes(name);
    return std::string(bytes.begin(), bytes.end());
}

// A user bank of the kind: patch, performance or rhythm.
std::unique_ptr<TBank> MakeBank(std::int16_t type) {
    // Every type other than the performance and rhythm bank codes gives a patch bank. Each bank is
    // made without a library (nullptr).
    if (type == etPerformanceBank) return std::make_unique<TPerformanceBank>(nullptr);
    if (type == etRhythmBank) return std::make_unique<TRhythmBank>(nullptr);
    return std::make_unique<TPatchBank>(nullptr);
}

// Runs every bank and global-set transfer against the fixture's simulated instrument, fake
// transfer window, UI services, dialogs and clock.
class BankTransferTest : public fakes::InstrumentFixture {
protected:
    // Keeps only data requests. A request is 15 bytes: the 9 header bytes (F0, id, dev, model, cmd
    // and four address bytes), the four size bytes s3 to s0, the checksum and F7. The command byte
    // 11H leaves out the data sets of a transmit.
    std::vector<Bytes> Requests() {
        std::vector<Bytes> requests;
        for (const Bytes& message : instrument().Received())
            if (message.size() == 15 && message[4] == SysExDataRequest) requests.push_back(message);
        return requests;
    }
};

TEST_F(BankTransferTest, APatchBankWithABadReplyPausesCompletesAndKeepsItsNames) {
    for (int n = 1; n <= PatchesPerMemory; ++n) {
        const std::uint32_t base = PatchBase(false, true, n);
        instrument().Write(base, NameBytes(Numbered("User ", n)));
        // Tone 4's parameter 128 is set to n - 1 so that each patch's tone data, and not only its
        // name, can be checked after the round trip.
        instrument().Write(SysExAddress(base, ToneOffset(4), 128),
                           {static_cast<std::uint8_t>(n - 1)});
    }
    // The second reply to the request for patch 2.
    testsupport::SimFaults faults;
    faults.CorruptReplies = {7};
    instrument().SetFaults(faults);
    TPatchBank bank(nullptr);
    bank.SetMemory(true);
    bank.Receive(false);

    EXPECT_TRUE(window.done);
    EXPECT_EQ(window.caption, "Now Receiving User Patch Bank");
    EXPECT_EQ(window.label, "Patch Number");
    // 640 is 128 patches times 5 replies. The received count still comes to 640 although one reply
    // was bad, so the bad reply and its repeat count as one.
    EXPECT_EQ(window.total, 640);
    EXPECT_EQ(window.messagesReceived, 640);
    EXPECT_EQ(window.elems, 128);
    const std::vector<Bytes> requests = Requests();
    // 129 is one request per patch plus one repeat. Requests 1 and 2 are both for patch 2: the
    // request answered badly, then the repeat.
    ASSERT_EQ(requests.size(), 129u);
    EXPECT_EQ(requests[1], requests[2]);
    ASSERT_GE(window.sendTimes.size(), 3u);
    // The repeat after a bad reply comes at least 300 ms after the first request, while two
    // requests in a row without a fault are less than 300 ms apart.
    EXPECT_GE(window.sendTimes[2] - window.sendTimes[1], 300u);
    EXPECT_LT(window.sendTimes[1] - window.sendTimes[0], 300u);
    for (int n : {1, 2, 128}) {
        EXPECT_EQ(bank.Patch(n - 1).GetName(), Numbered("User ", n));
        EXPECT_EQ(bank.Patch(n - 1).Tone(4).GetParam(128), n - 1);
    }

    // A fresh TUserCardNames loads the lists from the name-list files, so this checks what the
    // receive saved, not what stays in memory.
    TUserCardNames names;
    names.Load();
    const auto& list = names.List(TUserCardList::UserPatches);
    ASSERT_EQ(list.Count(), 128);
    EXPECT_EQ(list[0], Listed("User 1"));
    EXPECT_EQ(list[127], Listed("User 128"));
    // The names window is told once, after the whole bank, and not once per patch.
    EXPECT_EQ(ui.nameListReloads, 1);
}

// The names window reads its files again after a bank came in; a file it misses is told by its
// name, and the bank stays received.
TEST_F(BankTransferTest, ANameListFileTheNamesWindowMissesIsToldAndTheBankStaysReceived) {
    for (int n = 1; n <= PatchesPerMemory; ++n)
        instrument().Write(PatchBase(false, true, n), NameBytes(Numbered("User ", n)));
    // The reload throws as the names window would on a missing file. The exception's text must
    // reach the user as an error dialog, and must not undo the received bank.
    ui.reloadNameLists = [] {
        throw platform::core::Exception("Cannot open file Names.Txt: No such file or directory");
    };
    TPatchBank bank(nullptr);
    bank.Receive(false);

    EXPECT_TRUE(window.done);
    // The last patch's name came in before the reload failed and is still in the bank.
    EXPECT_EQ(bank.Patch(127).GetName(), "User 128");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Cannot open file Names.Txt: No such file or directory");
    EXPECT_EQ(dialogs.messages[0].Type, TMsgDlgType::mtError);
}

TEST_F(BankTransferTest, APerformanceBankCounts544AndSavesItsNamesInFileOrder) {
    for (int n = 1; n <= PerformancesPerMemory; ++n)
        instrument().Write(PerformanceBase(false, false, n), NameBytes(Numbered("Card ", n)));
    TPerformanceBank bank(nullptr);
    bank.SetMemory(false);
    bank.Receive(false);

    EXPECT_TRUE(window.done);
    EXPECT_EQ(window.caption, "Now Receiving Data Card Performance Bank");
    // 544 is 32 performances times 17 messages each. Sent and received are equal because no reply
    // was bad, so no block was asked for twice.
    EXPECT_EQ(window.messagesReceived, 544);
    EXPECT_EQ(window.messagesSent, 544);
    EXPECT_EQ(bank.Performance(31).GetName(), "Card 32");

    TUserCardNames names;
    names.Load();
    // The bank came from the data card (SetMemory(false)), so only the card performance list
    // fills, with 32 names. The user list stays empty at 0.
    ASSERT_EQ(names.List(TUserCardList::CardPerformances).Count(), 32);
    EXPECT_EQ(names.List(TUserCardList::CardPerformances)[31], Listed("Card 32"));
    EXPECT_EQ(names.List(TUserCardList::UserPerformances).Count(), 0);
    // A performance bank tells the names window once, as a patch bank does.
    EXPECT_EQ(ui.nameListReloads, 1);
}

// A performance bank takes a bad reply as no reply: the same block is asked for again at once,
// without the patch bank's pause, and the bank ends whole.
TEST_F(BankTransferTest, APerformanceBankAsksForABadBlockAgainAtOnce) {
    for (int n = 1; n <= PerformancesPerMemory; ++n)
        instrument().Write(PerformanceBase(false, true, n), NameBytes(Numbered("Perf ", n)));
    // Part 2 of performance 2.
    testsupport::SimFaults faults;
    // With 17 messages per performance, performance 2 starts at reply 18, so reply 20 is its third
    // block.
    faults.CorruptReplies = {17 + 3};
    instrument().SetFaults(faults);
    TPerformanceBank bank(nullptr);
    bank.Receive(false);

    EXPECT_TRUE(window.done);
    EXPECT_EQ(window.messagesReceived, 544);
    // 545 sent against 544 received: one request was sent twice for the one bad block.
    EXPECT_EQ(window.messagesSent, 545);
    EXPECT_EQ(window.elems, 31);
    const std::vector<Bytes> requests = Requests();
    ASSERT_EQ(requests.size(), 545u);
    // Request 19 (counted from 0) is the twentieth, the one answered badly. Request 20 repeats it
    // word for word, at the address of part 2 of performance 2.
    EXPECT_EQ(requests[19], requests[20]);
    EXPECT_EQ(AddressOf(requests[20]),
              SysExAddress(PerformanceBase(false, true, 2), PerformancePartOffset(2), 0));
    ASSERT_GE(window.sendTimes.size(), 21u);
    // Unlike the patch bank's 300 ms pause, the repeat follows in less than 300 ms.
    EXPECT_LT(window.sendTimes[20] - window.sendTimes[19], 300u);
    for (int n : {1, 2, 32})
        EXPECT_EQ(bank.Performance(n - 1).GetName(), Numbered("Perf ", n));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(BankTransferTest, ARhythmBankComesBackRhythmSetByRhythmSet) {
    for (int n = 1; n <= RhythmsPerMemory; ++n)
        instrument().Write(RhythmBase(false, true, n), NameBytes(Numbered("Kit ", n)));
    testsupport::SimFaults faults;
    // 130 messages make 2 rhythm sets of 65 each. Reply 70 is therefore the fifth block of the
    // second set.
    faults.CorruptReplies = {70};
    instrument().SetFaults(faults);
    TRhythmBank bank(nullptr);
    bank.Receive(false);

    EXPECT_TRUE(window.done);
    EXPECT_EQ(window.caption, "Now Receiving User Rhythm Bank");
    EXPECT_EQ(window.messagesReceived, 130);
    // 131 sent is 130 plus the one repeat for reply 70.
    EXPECT_EQ(window.messagesSent, 131);
    EXPECT_EQ(window.elems, 2);
    EXPECT_EQ(bank.Rhythm(0).GetName(), "Kit 1");
    EXPECT_EQ(bank.Rhythm(1).GetName(), "Kit 2");
    // A rhythm bank has no name list, so the names window is never told.
    EXPECT_EQ(ui.nameListReloads, 0);
}

TEST_F(BankTransferTest, BanksGoOutPacedWithTheirCounts) {
    const struct {
        const char* what;
        std::int16_t type;
        int total;
        const char* caption;
    } cases[] = {
        {"patch bank", etPatchBank, 640, "Now Transmitting User Patch Bank"},
        {"performance bank", etPerformanceBank, 544, "Now Transmitting User Performance Bank"},
        {"rhythm bank", etRhythmBank, 130, "Now Transmitting User Rhythm Bank"},
    };
    // The same fixture window and instrument serve all three cases. The count of messages from
    // before each transmit is taken so that each case counts only its own.
    for (const auto& c : cases) {
        const std::unique_ptr<TBank> bank = MakeBank(c.type);
        bank->SetMemory(true);
        // Only the last element is named. The lists checked after the loop must therefore keep
        // every blank line before it for "Last One" to end up last.
        bank->Elem(bank->Count() - 1).SetName("Last One", false);
        const std::size_t before = instrument().Received().size();
        bank->Transmit(false);
        EXPECT_TRUE(window.done) << c.what;
        EXPECT_TRUE(window.transmitting) << c.what;
        EXPECT_EQ(window.caption, c.caption) << c.what;
        EXPECT_EQ(window.total, c.total) << c.what;
        EXPECT_EQ(window.messagesSent, c.total) << c.what;
        // Each counted step is one message reaching the instrument: the window's total, its sent
        // count and the instrument's new messages all agree.
        EXPECT_EQ(static_cast<int>(instrument().Received().size() - before), c.total) << c.what;
        for (std::size_t i = 1; i < window.sendTimes.size(); ++i)
            ASSERT_GE(window.sendTimes[i] - window.sendTimes[i - 1], 50u) << c.what;
    }
    TUserCardNames names;
    names.Load();
    // Blank names keep their lines, so that the last name stays last.
    ASSERT_EQ(names.List(TUserCardList::UserPatches).Count(), 128);
    EXPECT_EQ(names.List(TUserCardList::UserPatches)[0], Listed(""));
    EXPECT_EQ(names.List(TUserCardList::UserPatches)[127], Listed("Last One"));
    ASSERT_EQ(names.List(TUserCardList::UserPerformances).Count(), 32);
    EXPECT_EQ(names.List(TUserCardList::UserPerformances)[31], Listed("Last One"));
    // The name also reached the simulated instrument: patch 128's name field now holds "Last One"
    // padded to 12 bytes.
    EXPECT_EQ(instrument().Read(PatchBase(false, true, 128), 12), NameBytes("Last One"));
    EXPECT_EQ(instrument().Read(RhythmBase(false, true, 2), 12), NameBytes("Last One"));
}

// A bank sent to the data card: its label and caption, every bank's elements counted one by one
// and the bytes of every message; the window stays a second after the last block.
TEST_F(BankTransferTest, BanksSentToTheCardCountTheirElementsAndBytesAndStayASecond) {
    const struct {
        const char* what;
        std::int16_t type;
        const char* label;
        const char* caption;
        // Per element: patch 644 bytes, performance 653 bytes, rhythm set 4439 bytes. The byte
        // total is elements times that, e.g. 128 * 644 = 82432 for the patch bank.
        int elems, bytes;
    } cases[] = {
        {"patch bank", etPatchBank, "Patch Number", "Now Transmitting Data Card Patch Bank", 128,
         128 * 644},
        {"performance bank", etPerformanceBank, "Performance Number",
         "Now Transmitting Data Card Performance Bank", 32, 32 * 653},
        {"rhythm bank", etRhythmBank, "Rhythm Number", "Now Transmitting Data Card Rhythm Bank", 2,
         2 * 4439},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<TBank> bank = MakeBank(c.type);
        bank->SetMemory(false);
        const std::size_t before = instrument().Received().size();
        bank->Transmit(false);
        EXPECT_TRUE(window.done) << c.what;
        EXPECT_EQ(window.label, c.label) << c.what;
        EXPECT_EQ(window.caption, c.caption) << c.what;
        EXPECT_EQ(window.elems, c.elems) << c.what;
        EXPECT_EQ(window.bytesSent, c.bytes) << c.what;
        const std::vector<Bytes> received = instrument().Received();
        ASSERT_GT(received.size(), before) << c.what;
        // The first message of a card bank has 2 in its top four bits. Addresses from 20000000H
        // are the ones the no-card global test below keeps clear of.
        EXPECT_EQ(AddressOf(received[before]) >> 28, 2u) << c.what;
        ASSERT_FALSE(window.sendTimes.empty()) << c.what;
        // Exactly 1000 ms on the fake clock between the last block's send and the window closing.
        EXPECT_EQ(window.closedAt - window.sendTimes.back(), 1000u) << c.what;
    }
}

// A bank received: its label and total; the patch and rhythm banks' windows stay a second after
// the last reply, the performance bank's closes at once.
TEST_F(BankTransferTest, BanksReceivedTellTheirLabelsAndHowLongTheirWindowsStay) {
    const struct {
        const char* what;
        std::int16_t type;
        const char* label;
        int total;
        bool lingers;
    } cases[] = {
        {"patch bank", etPatchBank, "Patch Number", 640, true},
        {"performance bank", etPerformanceBank, "Performance Number", 544, false},
        {"rhythm bank", etRhythmBank, "Rhythm Number", 130, true},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<TBank> bank = MakeBank(c.type);
        bank->SetMemory(true);
        // The millisecond in which the last reply was counted.
        platform::core::Millis lastReply = 0;
        // onStep runs on each window step. It stores the clock the first time the received count
        // reaches the total, and lastReply == 0 keeps later steps from moving that time.
        window.onStep = [&] {
            if (lastReply == 0 && window.messagesReceived == c.total) lastReply = clock.Now();
        };
        bank->Receive(false);
        // Cleared before the next case, since the lambda captures this iteration's lastReply and c
        // by reference.
        window.onStep = nullptr;
        EXPECT_TRUE(window.done) << c.what;
        EXPECT_EQ(window.label, c.label) << c.what;
        EXPECT_EQ(window.total, c.total) << c.what;
        EXPECT_FALSE(window.transmitting) << c.what;
        ASSERT_NE(lastReply, 0u) << c.what;
        const platform::core::Millis stayed = window.closedAt - lastReply;
        if (c.lingers) {
            // Lingering banks close between 999 and 1050 ms after the last reply: a second, with
            // at most one pacing delay more.
            EXPECT_GE(stayed, 999u) << c.what;
            EXPECT_LE(stayed, 1000u + SysExPacingMs) << c.what;
        } else {
            // The performance bank's window closes in the same millisecond as its last reply.
            EXPECT_EQ(stayed, 0u) << c.what;
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// The name lists are read before a bank goes out, so that the lists of the other memory and kind
// are saved again as they were.
TEST_F(BankTransferTest, SendingAUserPatchBankKeepsTheCardsNamesInTheLists) {
    {
        TUserCardNames names;
        names.SetName(TUserCardList::CardPatches, 0, Listed("Card Lead"));
        names.SetName(TUserCardList::UserPerformances, 0, Listed("Stage"));
        // Saved in an inner scope, so the files hold these two lists before the transmit reads
        // them.
        names.Save();
    }
    TPatchBank bank(nullptr);
    bank.SetMemory(true);
    bank.Elem(0).SetName("First", false);
    bank.Transmit(false);
    EXPECT_TRUE(window.done);

    TUserCardNames names;
    names.Load();
    ASSERT_EQ(names.List(TUserCardList::CardPatches).Count(), 1);
    EXPECT_EQ(names.List(TUserCardList::CardPatches)[0], Listed("Card Lead"));
    ASSERT_EQ(names.List(TUserCardList::UserPerformances).Count(), 1);
    EXPECT_EQ(names.List(TUserCardList::UserPerformances)[0], Listed("Stage"));
    // The user patch list is rewritten whole by the transmit (128 lines), while the card patch and
    // user performance lists each keep their one saved name.
    ASSERT_EQ(names.List(TUserCardList::UserPatches).Count(), 128);
    EXPECT_EQ(names.List(TUserCardList::UserPatches)[0], Listed("First"));
}

// The instrument stays silent at the third patch of a bank: two seconds on the user is asked,
// and Retry asks for that patch again, not for the bank from its start.
TEST_F(BankTransferTest, RetryAfterASilenceAsksAgainForThePatchThatWasNotAnswered) {
    for (int n = 1; n <= PatchesPerMemory; ++n)
        instrument().Write(PatchBase(false, true, n), NameBytes(Numbered("User ", n)));
    const std::uint32_t third = PatchBase(false, true, 3);
    testsupport::SimFaults faults;
    // Patch 3's base address gets no reply until the dialog's handler clears the faults. That lets
    // Retry's repeat be answered and the bank finish.
    faults.Unanswered = {third};
    instrument().SetFaults(faults);
    std::vector<platform::core::Millis> asked;
    dialogs.onMessage = [&](const std::string&) {
        asked.push_back(clock.Now());
        instrument().SetFaults({});
    };
    // The one queued dialog answer is Retry.
    dialogs.answers = {mrRetry};
    TPatchBank bank(nullptr);
    bank.SetMemory(true);
    bank.Receive(false);

    EXPECT_TRUE(window.done);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "The Instrument Is Not Responding.");
    const std::vector<Bytes> requests = Requests();
    // 129 requests: the bank is not asked for again from patch 1, only patch 3 twice.
    ASSERT_EQ(requests.size(), 129u);
    EXPECT_EQ(AddressOf(requests[2]), third);
    EXPECT_EQ(requests[3], requests[2]);
    EXPECT_EQ(AddressOf(requests[4]), PatchBase(false, true, 4));
    ASSERT_GE(window.sendTimes.size(), 3u);
    // The dialog comes 2050 ms after patch 3's request was logged: the two seconds of silence plus
    // one SysExPacingMs.
    EXPECT_EQ(asked[0] - window.sendTimes[2], 2000u + SysExPacingMs);
    EXPECT_EQ(window.elems, 128);
    EXPECT_EQ(bank.Patch(2).GetName(), "User 3");
    EXPECT_EQ(bank.Patch(127).GetName(), "User 128");
}

// Once a patch or performance bank has gone out the names window reads the lists again; a rhythm
// bank has no list to tell it of.
TEST_F(BankTransferTest, TheNamesWindowReadsTheListsAgainAfterAPatchOrPerformanceBankWentOut) {
    TPatchBank patches(nullptr);
    patches.Transmit(false);
    // The reload count grows by one per patch or performance bank sent, and stays at 2 after the
    // rhythm bank.
    EXPECT_EQ(ui.nameListReloads, 1);
    TPerformanceBank performances(nullptr);
    performances.Transmit(false);
    EXPECT_EQ(ui.nameListReloads, 2);
    TRhythmBank rhythms(nullptr);
    rhythms.Transmit(false);
    EXPECT_EQ(ui.nameListReloads, 2);
    EXPECT_TRUE(window.done);
}

TEST_F(BankTransferTest, AGlobalSetWithoutADataCardNeverTouchesTheCard) {
    state.Config.DataCardInstalled = false;
    TGlobal global(nullptr);
    global.Transmit(false);
    // Transmit and receive both run, so Received holds data sets and requests. Requests() counts
    // only the receive's requests.
    global.Receive(false);
    ASSERT_FALSE(instrument().Received().empty());
    bool system = false;
    for (const Bytes& message : instrument().Received()) {
        // Without a data card no message goes to addresses from 20000000H. At least one goes to
        // address 0.
        EXPECT_LT(AddressOf(message), 0x20000000u);
        system |= AddressOf(message) == 0;
    }
    EXPECT_TRUE(system);
    // 128 + 544 + 130 requests for the user patch, performance and rhythm banks, plus 18 more. 820
    // in all.
    EXPECT_EQ(Requests().size(), 128u + 544u + 130u + 18u);
    EXPECT_TRUE(window.done);
}

TEST_F(BankTransferTest, AGlobalSetGoesOnToItsNextBankWithoutWaiting) {
    state.Config.DataCardInstalled = false;
    TGlobal global(nullptr);
    const platform::core::Millis start = clock.Now();
    global.Receive(false);
    const std::size_t requests = Requests().size();
    ASSERT_EQ(requests, 128u + 544u + 130u + 18u);
    // Every request waits its 50 ms; only the last window stands for its second.
    EXPECT_LT(clock.Now() - start, requests * 50 + TransferLingerMs + 500);
    EXPECT_TRUE(window.done);
}

TEST_F(BankTransferTest, CancellingOneBankEndsTheGlobalTransfer) {
    state.Config.DataCardInstalled = true;
    // The fake window cancels 500 ms into the transfer, well inside the first bank.
    window.cancelAfterMs = 500;
    TGlobal global(nullptr);
    global.Receive(false);
    // A single window start shows the later banks never began.
    EXPECT_EQ(window.starts, 1);
    Run(0);
    for (const Bytes& request : Requests())
        EXPECT_EQ(AddressOf(request) & 0xFF000000u, 0x11000000u);
    const std::size_t sent = instrument().Received().size();
    Run(5000);
    // Running the clock 5 s further sends nothing more, so nothing of the set carries on in the
    // background.
    EXPECT_EQ(instrument().Received().size(), sent);
}

TEST_F(BankTransferTest, CancellingTheUserPatchBankLeavesTheGlobalSetsOtherBanksAsTheyWere) {
    state.Config.DataCardInstalled = true;
    // The instrument holds other names than the set for what comes after the patches.
    instrument().Write(PerformanceBase(false, true, 1), NameBytes("Remote Perf"));
    instrument().Write(PerformanceBase(false, false, 32), NameBytes("Card Perf"));
    instrument().Write(RhythmBase(false, true, 1), NameBytes("Remote Kit"));
    window.cancelAfterMs = 500;
    TGlobal global(nullptr);
    TGlobal fresh(nullptr);
    const auto modified = [&](TLibElem& elem) {
        return std::vector<double>{elem.ModifiedDate, elem.ModifiedTime};
    };
    const auto before = modified(global.UserPerformanceBank());
    global.Receive(false);
    Run(5000);
    for (int i = 0; i < PerformancesPerMemory; ++i) {
        EXPECT_EQ(global.UserPerformanceBank().Performance(i).GetName(),
                  fresh.UserPerformanceBank().Performance(i).GetName());
        EXPECT_EQ(global.CardPerformanceBank().Performance(i).GetName(),
                  fresh.CardPerformanceBank().Performance(i).GetName());
    }
    EXPECT_EQ(global.UserRhythmBank().Rhythm(0).GetName(),
              fresh.UserRhythmBank().Rhythm(0).GetName());
    // The user performance bank's modified date and time are also untouched by the cancelled
    // transfer.
    EXPECT_EQ(modified(global.UserPerformanceBank()), before);
    // Patches past the cancel are as they were too.
    EXPECT_EQ(global.UserPatchBank().Patch(127).GetName(),
              fresh.UserPatchBank().Patch(127).GetName());
}

TEST_F(BankTransferTest, AGlobalSetWithADataCardFetchesEachCardBankFromTheCard) {
    state.Config.DataCardInstalled = true;
    instrument().Write(PatchBase(false, false, 128), NameBytes("Card Patch"));
    instrument().Write(PatchBase(false, true, 128), NameBytes("User Patch"));
    instrument().Write(PerformanceBase(false, false, 32), NameBytes("Card Perf"));
    instrument().Write(RhythmBase(false, false, 2), NameBytes("Card Kit"));
    TGlobal global(nullptr);
    global.Receive(false);
    // With the card, each bank is fetched twice, from user memory and from the card: 2 * 802 + 18
    // = 1622 requests.
    EXPECT_EQ(Requests().size(), 2 * (128u + 544u + 130u) + 18u);
    EXPECT_EQ(global.CardPatchBank().Patch(127).GetName(), "Card Patch");
    // Patch 128 reads differently from the card and from user memory, so the two banks must have
    // come from different addresses.
    EXPECT_EQ(global.UserPatchBank().Patch(127).GetName(), "User Patch");
    EXPECT_EQ(global.CardPerformanceBank().Performance(31).GetName(), "Card Perf");
    EXPECT_EQ(global.CardRhythmBank().Rhythm(1).GetName(), "Card Kit");
    EXPECT_TRUE(window.done);
}

} // namespace
} // namespace model
