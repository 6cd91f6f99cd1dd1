// The performance part page on the simulated instrument: copy and paste of a part through the
// main window's clipboard, a user's changes with the bytes the selected part receives, undo and
// revert per part, the patch groups and the patch chooser, the octave shift's bias, the part-10
// rhythm chooser, and the rhythm-name requests with their replies, time-out and input handler.

#include "editors/clipboard_owner.h"
#include "editors/form_part.h"
#include "editors/names_window.h"
#include "editors/tests/page_fixture.h"
#include "model/editing/clipboard.h"
#include "model/print/print_routines.h"
#include "model/transfer/transfer.h"
#include "testsupport/sim_instrument.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace editors::test {
namespace {

namespace forms = platform::forms;
namespace pw = platform::win;
using testsupport::SimInstrument;

// The main window as the pages know it: the multiple-document parent that owns the clipboard.
class ClipboardMain : public forms::TForm, public TClipboardOwner {
public:
    explicit ClipboardMain(forms::TComponent* owner) : forms::TForm(owner, forms::fsMDIForm) {}
    // The page's copy and paste go through this one clipboard, so a part copied stays there across
    // SelectPart calls.
    model::TClipboard& Clipboard() override { return clipboard; }
    model::TClipboard clipboard;
};

// The device byte that every data set here is built with; a reply from device 0x11 is one of the
// bad replies.
constexpr std::uint8_t Device = 0x10;
// The length of one part's record; the paste test fills every byte of it.
constexpr std::size_t PartBytes = model::PerformancePartDataLength;

// The name lists the part page shows patches by, installed for as long as it lives.
class PatchNames final : public TNamesWindow {
public:
    // The page shows Preset A's names from list 37, Preset B's from 38, and an expansion board 5's
    // from 12, as the tests below check. The object installs itself as the names window, so the
    // page asks it for as long as it lives.
    PatchNames() {
        Fill(37, {"A Piano", "A Strings", "A Pad"});
        Fill(38, {"B Organ", "B Bass", "B Brass"});
        Fill(12, {"Exp Choir", "Exp Bell", "Exp Flute"});
        SetNamesWindow(this);
    }
    // Removing itself on destruction leaves no page asking a destroyed object; each test that uses
    // names keeps one on its stack for its whole run.
    ~PatchNames() override { SetNamesWindow(nullptr); }
    PatchNames(const PatchNames&) = delete;
    PatchNames& operator=(const PatchNames&) = delete;

    // An unknown type gets an empty list, which leaves the page with an empty name for it.
    const platform::core::TStringList& List(int type) const override {
        const auto found = lists_.find(type);
        return found != lists_.end() ? found->second : empty_;
    }
    // Records what the page asked to show. A negative answer gives back the number passed in, as a
    // cancelled chooser would; any other answer is returned as it is, even beyond the list.
    int Choose(int type, int chosen) override {
        shownType = type;
        shownChosen = chosen;
        return answer >= 0 ? answer : chosen;
    }

    void Fill(int type, std::initializer_list<const char*> names) {
        for (const char* name : names)
            lists_[type].Add(name);
    }

    // −1 means the chooser returns the current number; shownType and shownChosen stay −1 until the
    // chooser is asked.
    int answer = -1;
    int shownType = -1;
    int shownChosen = -1;

private:
    std::map<int, platform::core::TStringList> lists_;
    platform::core::TStringList empty_;
};

class PartPageTest : public PageTest {
protected:
    // Shown as main form, so the page finds its clipboard owner. Every input the page does not
    // take reaches the default handler, which counts it and drains the pending input.
    PartPageTest() {
        ShowAsMainForm(MakeForm<ClipboardMain>());
        state.Midi.DefaultHandler = [this] {
            ++defaultInputs;
            model::DrainInput();
        };
    }

    // Opens the performance's part page under the fixture's owner, or returns the one already
    // open.
    TFormPart& Open() { return OpenPartPage(performance, *owner); }
    // A name of 12 characters, padded, as the instrument keeps it.
    static Bytes NameBytes(const std::string& name) {
        // Padded with spaces to the 12 bytes of a name: "Kit One" is seven characters followed by
        // five spaces.
        Bytes bytes(12, ' ');
        std::copy(name.begin(), name.end(), bytes.begin());
        return bytes;
    }
    static Bytes NameReply(int set, const std::string& name) {
        // A data set from the instrument, carrying the name at the fetch address for the set.
        return SimInstrument::MakeDataSet(Device, TRhythmNameFetch::Address(set), NameBytes(name));
    }
    // A short message that only the default handler takes.
    void Stray() { FromInstrument({0x90, 0x3C, 0x40}); }
    // Sets the simulated instrument to answer nothing, so name requests run to their time-out.
    void Silent() {
        testsupport::SimFaults faults;
        faults.Silent = true;
        instrument().SetFaults(faults);
    }
    static std::uint32_t AddressOf(const Bytes& message) {
        // Bytes 5 to 8 read as a big-endian address. The data starts at byte 9, and the checksum
        // is the next-to-last byte, which WithWrongChecksum alters.
        return std::uint32_t{message[5]} << 24 | std::uint32_t{message[6]} << 16 |
               std::uint32_t{message[7]} << 8 | message[8];
    }

    // The data set of bytes of part's record from offset, as the instrument receives it.
    static Bytes PartBytesAt(int part, std::uint8_t offset, const Bytes& data) {
        // Built by the same routine the simulated instrument uses for its own data sets, so tests
        // compare whole messages.
        return SimInstrument::MakeDataSet(Device,
                                          model::SysExAddress(model::PerformanceEditBuffer,
                                                              model::PerformancePartOffset(part),
                                                              offset),
                                          data);
    }

    // Created without owner and living as long as the test.
    model::TPerformance performance{nullptr};
    // Counts the inputs the default handler got; it stays 0 while a page holds the input.
    int defaultInputs = 0;
};

TEST_F(PartPageTest, PartThreePastedIntoPartSevenReplacesItsPartBytesAndSendsEveryPart) {
    // Each part gets its own pattern so a wrong source shows: byte n of part 3 is 0x20 + n, and of
    // part 7, 0x50 + n.
    for (std::size_t n = 0; n < PartBytes; ++n) {
        performance.Part(3).Data()[n] = static_cast<std::uint8_t>(0x20 + n);
        performance.Part(7).Data()[n] = static_cast<std::uint8_t>(0x50 + n);
    }
    // Part 7's bytes from 21 to the end, which the paste must leave alone.
    const Bytes kept(performance.Part(7).Data().begin() + 21, performance.Part(7).Data().end());
    TFormPart& page = Open();
    // Nothing has been copied yet, so paste is off.
    EXPECT_FALSE(page.PasteBtn.Enabled());
    page.SelectPart(7);
    // A change on part 7 puts an entry on its undo list, which the paste is expected to clear.
    page.PartLevel.SetValue(5);
    page.PartLevel.OnEndchange(&page.PartLevel);
    ASSERT_TRUE(page.BtnUndo.Enabled());

    page.SelectPart(3);
    Click(page.CopyBtn);
    EXPECT_TRUE(page.PasteBtn.Enabled());
    page.SelectPart(7);
    Mark();
    // Moving the clock a minute makes a new modified time differ from the old one.
    const auto modified = performance.ModifiedTime;
    clock.Advance(60000);
    Click(page.PasteBtn);

    // Parameters 0 to 20 of part 7 now come from part 3.
    for (std::size_t n = 0; n <= 20; ++n)
        EXPECT_EQ(performance.Part(7).GetParam(n), 0x20 + n) << "parameter " << n;
    EXPECT_EQ(Bytes(performance.Part(7).Data().begin() + 21, performance.Part(7).Data().end()),
              kept);
    const std::vector<Bytes> sent = Sent();
    // One data set per part, in part order, each addressed at offset 0 of its part and carrying
    // that part's whole record.
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(model::PartCount));
    for (int part = 1; part <= model::PartCount; ++part) {
        const Bytes& message = sent[static_cast<std::size_t>(part - 1)];
        EXPECT_EQ(AddressOf(message), model::SysExAddress(model::PerformanceEditBuffer,
                                                          model::PerformancePartOffset(part), 0));
        EXPECT_EQ(
            Bytes(message.begin() + 9, message.end() - 2),
            Bytes(performance.Part(part).Data().begin(), performance.Part(part).Data().end()));
    }
    // Changed as by an edit: the library holding it must not take it for saved.
    EXPECT_NE(performance.ModifiedTime, modified);
    // The paste clears part 7's undo list and turns undo off.
    EXPECT_EQ(page.PartUndoList(7).Count(), 0);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    // Part level is byte 6, so the pasted 0x20 + 6 = 0x26 shows.
    EXPECT_EQ(page.PartLevel.Value(), 0x26);
}

// The shift as shown and the byte stored for it: the byte is shift + 3, so −3 is stored as 0 and 3
// as 6.
struct OctaveCase {
    int shift;
    std::uint8_t byte;
};

class OctaveShiftTest : public PartPageTest, public ::testing::WithParamInterface<OctaveCase> {};

TEST_P(OctaveShiftTest, StoredWithBiasThreeAndShownBack) {
    TFormPart& page = Open();
    page.SelectPart(4);
    Mark();
    // The code is set and then ended as the control's end-of-change event does.
    page.Octaveshift.SetCode(GetParam().shift);
    page.Octaveshift.OnEndChange(&page.Octaveshift);
    EXPECT_EQ(performance.Part(4).GetParam(19), GetParam().byte);
    const std::vector<Bytes> sent = Sent();
    // For byte 0 the message count is not checked; the loop below checks every message all the
    // same.
    if (GetParam().byte != 0) {
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0][9], GetParam().byte);
        EXPECT_EQ(AddressOf(sent[0]), model::SysExAddress(model::PerformanceEditBuffer,
                                                          model::PerformancePartOffset(4), 19));
    }
    for (const Bytes& message : sent)
        EXPECT_NE(message[9], 0xFC);
    // The control is reset and the part selected again, so the code shown must come back from the
    // stored byte: byte 6 shows 3 again.
    page.Octaveshift.SetCode(0);
    page.SelectPart(4);
    EXPECT_EQ(page.Octaveshift.Code(), GetParam().shift);
}

INSTANTIATE_TEST_SUITE_P(Shifts, OctaveShiftTest,
                         ::testing::Values(OctaveCase{-3, 0}, OctaveCase{-1, 2}, OctaveCase{0, 3},
                                           OctaveCase{3, 6}),
                         [](const auto& info) {
                             // Gives test names such as Minus3 and Plus0.
                             const int shift = info.param.shift;
                             return (shift < 0 ? "Minus" : "Plus") +
                                    std::to_string(std::abs(shift));
                         });

// A part's key range stepped with the arrows: a Lower key stepped past Upper is held at Upper,
// an Upper key stepped below Lower at Lower, and what is stored and sent is the held key. A range
// from a file with Lower above Upper comes right with the first step.
struct KeyRangeStep {
    // Used as the test's name.
    const char* name;
    std::uint8_t lower, upper; // before
    bool stepLower;            // else the Upper key
    bool up;
    std::uint8_t lowerAfter, upperAfter;
    // nullopt means nothing is sent and both bytes stay as they were.
    std::optional<std::uint8_t> sent; // the byte sent, at the stepped key's offset
};

class KeyRangeStepTest : public PartPageTest, public ::testing::WithParamInterface<KeyRangeStep> {};

TEST_P(KeyRangeStepTest, HoldsEachKeyOnItsSideOfTheOther) {
    const KeyRangeStep& c = GetParam();
    constexpr int Part = 2;
    // Byte 17 holds Lower and 18 Upper.
    performance.Part(Part).Data()[17] = c.lower;
    performance.Part(Part).Data()[18] = c.upper;
    TFormPart& page = Open();
    page.SelectPart(Part);
    Mark();
    controls::TMyEdit& key = c.stepLower ? page.Keylower : page.Keyupper;
    Click(c.up ? key.UpButton() : key.DownButton());
    EXPECT_EQ(page.Keylower.Code(), c.lowerAfter);
    EXPECT_EQ(page.Keyupper.Code(), c.upperAfter);
    const std::uint8_t offset = c.stepLower ? 17 : 18;
    const std::vector<Bytes> sent = Sent();
    // A key held where it stands sends nothing and leaves both bytes unchanged.
    if (!c.sent) {
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(performance.Part(Part).GetParam(17), c.lower);
        EXPECT_EQ(performance.Part(Part).GetParam(18), c.upper);
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], SimInstrument::MakeDataSet(
                           Device,
                           model::SysExAddress(model::PerformanceEditBuffer,
                                               model::PerformancePartOffset(Part), offset),
                           {*c.sent}));
    EXPECT_EQ(performance.Part(Part).GetParam(offset), *c.sent);
    // The other key's byte stays as written, even when it lay on the wrong side: Lower 65 stepped
    // down to 64 is still above Upper 60, so it is held at 60, 60 goes out at byte 17, and byte 18
    // keeps 60.
    EXPECT_EQ(performance.Part(Part).GetParam(c.stepLower ? 18 : 17),
              c.stepLower ? c.upper : c.lower);
}

// In the last row, Upper 60 stepped up to 61 is still below Lower 65, so it is held at 65 and 65
// goes out at byte 18.
INSTANTIATE_TEST_SUITE_P(
    Steps, KeyRangeStepTest,
    ::testing::Values(
        KeyRangeStep{"LowerUpAtUpperStays", 60, 60, true, true, 60, 60, std::nullopt},
        KeyRangeStep{"UpperDownAtLowerStays", 60, 60, false, false, 60, 60, std::nullopt},
        KeyRangeStep{"LowerUpBelowUpperSteps", 59, 60, true, true, 60, 60, 60},
        KeyRangeStep{"UpperDownAboveLowerSteps", 60, 61, false, false, 60, 60, 60},
        KeyRangeStep{"LowerAboveUpperIsHeldAtUpper", 65, 60, true, false, 60, 60, 60},
        KeyRangeStep{"UpperBelowLowerIsHeldAtLower", 65, 60, false, true, 65, 65, 65}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartPageTest, PartTenOffersRhythmSetsAndClampsANumberBeyondThem) {
    model::TPerformancePart& part = performance.Part(10);
    // Byte 2 is the group's type and 3 its id; bytes 4 and 5 hold the number in two four-bit
    // halves.
    part.Data()[2] = 0;
    part.Data()[3] = 3; // Preset A
    part.Data()[4] = 0;
    part.Data()[5] = 5;
    TFormPart& page = Open();
    // Any part but part 10 offers 11 groups.
    EXPECT_EQ(page.ComboPatch.Items().Count(), 11);
    Mark();
    page.SelectPart(10);
    // Part 10 offers 6 groups instead.
    EXPECT_EQ(page.ComboPatch.Items().Count(), 6);
    EXPECT_EQ(page.LabelGroup.Caption(), "Rhythm Group");
    EXPECT_TRUE(page.ComboRhythmName.Visible());
    EXPECT_FALSE(page.Patchname.Visible());
    // Id 3 shows as item 2 of the part-10 list.
    EXPECT_EQ(page.ComboPatch.ItemIndex(), 2);
    // The stored number 5 shows as item 1; the stored byte is not rewritten and nothing is sent
    // for it.
    EXPECT_EQ(page.ComboRhythmName.ItemIndex(), 1);
    EXPECT_EQ(page.ComboRhythmName.Text(), "PopDrumSet 2");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(part.GetParam(5), 5);

    // A group the part-10 list does not hold shows no set, and nothing is stored from it.
    part.Data()[2] = 1;
    page.Updateview();
    EXPECT_EQ(page.ComboRhythmName.ItemIndex(), -1);
    // With no item chosen, the change handler stores and sends nothing and leaves undo off.
    page.ComboRhythmNameChange(&page.ComboRhythmName);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(page.BtnUndo.Enabled());

    // Back on part 9 the full group list and the patch name box return.
    page.SelectPart(9);
    EXPECT_EQ(page.ComboPatch.Items().Count(), 11);
    EXPECT_TRUE(page.Patchname.Visible());
    EXPECT_FALSE(page.ComboRhythmName.Visible());
}

TEST_F(PartPageTest, GroupsStoreTypeAndIdAndAnEmptySlotIsRefused) {
    TFormPart& page = Open();
    page.SelectPart(3);
    Mark();
    // Preset B stores type 0 and id 4, and the first message carries those two bytes.
    page.ComboPatch.SetItemIndex(3); // Preset B
    page.ComboPatch.OnChange(&page.ComboPatch);
    EXPECT_EQ(performance.Part(3).GetParam(2), 0);
    EXPECT_EQ(performance.Part(3).GetParam(3), 4);
    std::vector<Bytes> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(Bytes(sent[0].begin() + 9, sent[0].end() - 2), (Bytes{0x00, 0x04}));

    Mark();
    // Item 7 without a board is refused: the list goes back to the group shown and nothing is
    // sent.
    page.ComboPatch.SetItemIndex(7); // Expansion B: no board in slot B
    page.ComboPatch.OnChange(&page.ComboPatch);
    EXPECT_EQ(page.ComboPatch.ItemIndex(), 3);
    EXPECT_TRUE(Sent().empty());

    // With board 2 in slot B, type 2 is stored with the board number as its id, and the item's
    // list code is 6.
    state.Config.ExpB = 2;
    page.ComboPatch.SetItemIndex(7);
    page.ComboPatch.OnChange(&page.ComboPatch);
    EXPECT_EQ(performance.Part(3).GetParam(2), 2);
    EXPECT_EQ(performance.Part(3).GetParam(3), 2);
    EXPECT_EQ(page.ListCode(7), 6);
}

TEST_F(PartPageTest, UndoIsPerPartAndRevertAllRestoresEveryPart) {
    TFormPart& page = Open();
    page.SelectPart(2);
    page.PartLevel.SetValue(90);
    page.PartLevel.OnEndchange(&page.PartLevel);
    page.SelectPart(5);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    page.OutputLevel.SetValue(40);
    page.OutputLevel.OnEndchange(&page.OutputLevel);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    Mark();
    Click(page.BtnReverAll);
    // Part level is byte 6 and output level byte 11; both are back at 0.
    EXPECT_EQ(performance.Part(2).GetParam(6), 0);
    EXPECT_EQ(performance.Part(5).GetParam(11), 0);
    // Revert all selects part 1 again and presses its button.
    EXPECT_EQ(page.SelectedPart(), 1);
    EXPECT_TRUE(page.SpeedButtons[0]->Down());
    // Every part is sent once.
    EXPECT_EQ(Sent().size(), static_cast<std::size_t>(model::PartCount));
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(PartPageTest, WithADataCardFourNamesAreAskedAndPlacedByAddress) {
    // A card is configured and the instrument stays silent, so all four requests stand waiting.
    state.Config.DataCardInstalled = true;
    Silent();
    Mark();
    TFormPart& page = Open();
    // Activating the page sends the performance too.
    std::vector<Bytes> sent;
    // Only data requests are kept; the messages sending the performance are left out.
    for (const Bytes& message : Sent())
        if (message[4] == SimInstrument::DataRequest) sent.push_back(message);
    ASSERT_EQ(sent.size(), 4u);
    for (int set = 0; set < 4; ++set) {
        const Bytes& request = sent[static_cast<std::size_t>(set)];
        EXPECT_EQ(request[4], SimInstrument::DataRequest);
        EXPECT_EQ(AddressOf(request), TRhythmNameFetch::Address(set));
        // Each request asks for 12 bytes, the length of a name.
        EXPECT_EQ(Bytes(request.begin() + 9, request.begin() + 13), (Bytes{0, 0, 0, 0x0C}));
    }
    // Set 3's address, pinned to a literal.
    EXPECT_EQ(TRhythmNameFetch::Address(3), 0x20410000u);

    // The replies come in another order than the requests went.
    const char* const names[] = {"Kit One", "Kit Two", "Card Kit A", "Card Kit B"};
    // Three of the four replies arrive, out of order; until the fourth arrives the page keeps the
    // input, so the stray message does not reach the default handler.
    for (int set : {3, 0, 2}) {
        FromInstrument(NameReply(set, names[set]));
        Stray();
        EXPECT_EQ(defaultInputs, 0) << "after the reply for set " << set;
        EXPECT_TRUE(page.RhythmNames().Waiting());
    }
    FromInstrument(NameReply(1, names[1]));
    // The fourth reply ends the wait, and the input goes back to the default handler.
    EXPECT_FALSE(page.RhythmNames().Waiting());
    Stray();
    EXPECT_EQ(defaultInputs, 1);
    for (int set = 0; set < 4; ++set)
        EXPECT_EQ(page.RhythmNames().Name(set), names[set]);

    // Id 2 is part 10's card group, which lists sets 2 and 3.
    performance.Part(10).Data()[3] = 2; // Card
    page.SelectPart(10);
    ASSERT_EQ(page.ComboRhythmName.Items().Count(), 2);
    EXPECT_EQ(page.ComboRhythmName.Items()[0], "Card Kit A");
    EXPECT_EQ(page.ComboRhythmName.Items()[1], "Card Kit B");
    // Well past any time-out, no message comes, since the wait has ended.
    Run(3000);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PartPageTest, WithoutADataCardTheInstrumentAnswersTwoRequests) {
    // Only sets 0 and 1 are written; with no card only two requests go out, and sets 2 and 3 keep
    // their default names.
    instrument().Write(TRhythmNameFetch::Address(0), NameBytes("House Kit"));
    instrument().Write(TRhythmNameFetch::Address(1), NameBytes("Dusty Kit"));
    TFormPart& page = Open();
    Run(200);
    EXPECT_EQ(instrument().RequestsAnswered(), 2);
    EXPECT_FALSE(page.RhythmNames().Waiting());
    EXPECT_EQ(page.RhythmNames().Name(0), "House Kit");
    EXPECT_EQ(page.RhythmNames().Name(1), "Dusty Kit");
    EXPECT_EQ(page.RhythmNames().Name(2), "Data Card 01");
    Stray();
    EXPECT_EQ(defaultInputs, 1);
}

struct BadReply {
    std::string name;
    Bytes message;
};

Bytes WithWrongChecksum(Bytes message) {
    // Adds one to the checksum and keeps it within seven bits, so 0x7F becomes 0x00.
    message[message.size() - 2] =
        static_cast<std::uint8_t>((message[message.size() - 2] + 1) & 0x7F);
    return message;
}

Bytes NameFor(std::uint32_t address, std::size_t length, std::uint8_t device = Device) {
    // A data set of length characters 'x' at address, from the given device.
    return SimInstrument::MakeDataSet(device, address, Bytes(length, 'x'));
}

class BadReplyTest : public PartPageTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadReplyTest, IsIgnoredAndTheTimeOutStillEndsTheWait) {
    Silent();
    // Already in the edit buffer: activating the page sends nothing, and the wait starts now.
    state.CurrentPerformance = &performance;
    TFormPart& page = Open();
    // The time-out runs from the last request, which went before now: a reply it took would
    // give the instrument another second from the second delivery.
    FromInstrument(GetParam().message);
    // The second delivery comes 595 ms after the first.
    Run(595);
    FromInstrument(GetParam().message);
    EXPECT_TRUE(page.RhythmNames().Waiting());
    // Neither delivery was taken: no reply counted, the names keep their defaults, and the page
    // still holds the input.
    EXPECT_EQ(page.RhythmNames().Replies(), 0);
    EXPECT_EQ(page.RhythmNames().Name(0), "User 01");
    EXPECT_EQ(page.RhythmNames().Name(1), "User 02");
    EXPECT_EQ(defaultInputs, 0);
    // The time-out then ends the wait and shows its one message.
    Run(400);
    EXPECT_FALSE(page.RhythmNames().Waiting());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "The instruments is not responding.");
    Stray();
    EXPECT_EQ(defaultInputs, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BadReplyTest,
    ::testing::Values(BadReply{"WrongChecksum", WithWrongChecksum(NameFor(0x10400000, 12))},
                      BadReply{"OtherAddress", NameFor(0x10420000, 12)},
                      BadReply{"CardSetWithoutCard", NameFor(0x20400000, 12)},
                      BadReply{"ShortName", NameFor(0x10400000, 11)},
                      BadReply{"OtherDevice", NameFor(0x10400000, 12, 0x11)},
                      BadReply{"Request", SimInstrument::MakeDataRequest(Device, 0x10400000, 12)}),
    [](const auto& info) { return info.param.name; });

TEST_F(PartPageTest, RetryAfterTheTimeOutAsksAgain) {
    Silent();
    Open();
    // The first time-out is answered Retry.
    dialogs.answer = model::mrRetry;
    Mark();
    Run(1000);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // Retry sends the requests again: two, since no card is configured.
    EXPECT_EQ(Sent().size(), 2u);
    // The second time-out is answered Ok, which ends the asking and gives the input back.
    dialogs.answer = model::mrOk;
    Run(1000);
    EXPECT_EQ(dialogs.messages.size(), 2u);
    Stray();
    EXPECT_EQ(defaultInputs, 1);
}

TEST_F(PartPageTest, ClosingThePageWhileItWaitsGivesTheInputBackToTheDefaultHandler) {
    Silent();
    TFormPart& page = Open();
    ASSERT_TRUE(page.RhythmNames().Waiting());
    Click(page.Btnclose);
    testsupport::PumpUntilIdle();
    // Closing marks the performance's part window closed.
    EXPECT_FALSE(performance.PartWindow.Open);
    Stray();
    EXPECT_EQ(defaultInputs, 1);
    // The wait ended with the page, so no time-out message follows.
    Run(2000);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PartPageTest, UserChangesSendTheirBytesToTheSelectedPart) {
    model::TPerformancePart& part = performance.Part(6);
    // The bytes are set so each step's result is known: channel byte 0 shows 1, tune bytes 48 and
    // 50 show 0, and volume bytes 7 and 15 show 7 × 16 + 15 = 127.
    part.Data()[1] = 0;
    part.Data()[8] = 48;
    part.Data()[9] = 50;
    part.Data()[10] = 3;
    part.Data()[16] = 0;
    part.Data()[20] = 0;
    part.Data()[22] = 0;
    part.Data()[23] = 7;
    part.Data()[24] = 15;
    TFormPart& page = Open();
    // The name requests are given time to finish before any change is marked.
    Run(1000);
    page.SelectPart(6);
    EXPECT_EQ(page.MidiChannel.Code(), 1);
    EXPECT_EQ(page.Trasmetvolume.Code(), 127);

    struct Change {
        const char* what;
        std::function<void()> act;
        Bytes expected;
    };
    // Each change sends only its own byte at its own offset. The transmit volume stepped from 127
    // to 128 shows Off and goes as 8 and 0, the two four-bit halves of 128.
    const Change changes[] = {
        {"midi channel stepped to 2", [&] { Click(page.MidiChannel.UpButton()); },
         PartBytesAt(6, 1, {1})},
        {"coarse tune stepped to -1", [&] { Click(page.PitchCoarsetune.DownButton()); },
         PartBytesAt(6, 8, {47})},
        {"fine tune stepped to 1", [&] { Click(page.Pitchfinetune.UpButton()); },
         PartBytesAt(6, 9, {51})},
        {"output assign stepped to Patch",
         [&] {
             page.Outputassign.SetFocus();
             driver.TypeKey(pw::VK_DOWN);
         },
         PartBytesAt(6, 10, {4})},
        {"receive hold-1 on", [&] { Click(page.RecHold1); }, PartBytesAt(6, 16, {1})},
        {"local shift on", [&] { Click(page.LocalShift); }, PartBytesAt(6, 20, {1})},
        {"transmit bank select group stepped to Group 1",
         [&] {
             page.TrasmetBank.SetFocus();
             driver.TypeKey(pw::VK_DOWN);
         },
         PartBytesAt(6, 22, {1})},
        {"transmit volume stepped to Off", [&] { Click(page.Trasmetvolume.UpButton()); },
         PartBytesAt(6, 23, {8, 0})},
    };
    for (const Change& change : changes) {
        const auto modified = performance.ModifiedTime;
        // The clock moves before each change, so each change must renew the modified time.
        clock.Advance(60000);
        Mark();
        change.act();
        EXPECT_EQ(Sent(), std::vector<Bytes>{change.expected}) << change.what;
        EXPECT_NE(performance.ModifiedTime, modified) << change.what;
    }
    EXPECT_EQ(page.Trasmetvolume.CodeToText(), " Off");
    // Nine entries for eight changes: the transmit volume's two bytes count as two.
    EXPECT_EQ(page.PartUndoList(6).Count(), std::size(changes) + 1);

    // The transmit volume's two bytes come back in one message.
    Mark();
    // One undo takes back both volume bytes and sends them in one message, 7 and 15.
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{PartBytesAt(6, 23, {7, 15})});
    EXPECT_EQ(page.Trasmetvolume.Code(), 127);
}

TEST_F(PartPageTest, RevertRestoresTheSelectedPartOnlyAndSendsEveryPart) {
    TFormPart& page = Open();
    Run(1000);
    page.SelectPart(2);
    page.PartLevel.SetValue(90);
    page.PartLevel.OnEndchange(&page.PartLevel);
    page.SelectPart(5);
    // Part 5 has no change yet, so revert is off.
    EXPECT_FALSE(page.BtnRevert.Enabled());
    page.OutputLevel.SetValue(40);
    page.OutputLevel.OnEndchange(&page.OutputLevel);
    page.OutputLevel.SetValue(50);
    page.OutputLevel.OnEndchange(&page.OutputLevel);
    EXPECT_TRUE(page.BtnRevert.Enabled());
    Mark();
    Click(page.BtnRevert);
    // Part 5 goes back to 0, and the control shows it; part 2's change stays.
    EXPECT_EQ(performance.Part(5).GetParam(11), 0);
    EXPECT_EQ(page.OutputLevel.Value(), 0);
    EXPECT_EQ(performance.Part(2).GetParam(6), 90);
    EXPECT_EQ(page.SelectedPart(), 5);
    // Every part is sent, though only one was reverted.
    EXPECT_EQ(Sent().size(), static_cast<std::size_t>(model::PartCount));
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_FALSE(page.BtnRevert.Enabled());
    // Part 2 keeps its undo entry, and revert is on again once it is selected.
    EXPECT_EQ(page.PartUndoList(2).Count(), 1u);
    page.SelectPart(2);
    EXPECT_TRUE(page.BtnRevert.Enabled());
}

TEST_F(PartPageTest, ARhythmSetChosenForPartTenGoesAsFourBytesAndUndoesInOne) {
    model::TPerformancePart& part = performance.Part(10);
    part.Data()[2] = 0;
    part.Data()[3] = 3; // Preset A
    part.Data()[4] = 0;
    part.Data()[5] = 0;
    TFormPart& page = Open();
    Run(1000);
    page.SelectPart(10);
    ASSERT_EQ(page.ComboRhythmName.Text(), "PopDrumSet 1");
    Mark();
    page.ComboRhythmName.SetFocus();
    driver.TypeKey(pw::VK_DOWN);
    // The chosen set goes with its type and id as one message of four bytes from offset 2, and it
    // makes four undo entries.
    EXPECT_EQ(Sent(), std::vector<Bytes>{PartBytesAt(10, 2, {0, 3, 0, 1})});
    EXPECT_EQ(page.CurrentNumber(), 1);
    EXPECT_EQ(page.PartUndoList(10).Count(), 4u);

    Mark();
    // One undo takes back all four bytes at once.
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{PartBytesAt(10, 2, {0, 3, 0, 0})});
    EXPECT_EQ(page.ComboRhythmName.Text(), "PopDrumSet 1");
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(PartPageTest, AGroupChosenForPartTenStoresItsBytesThenTheSetShown) {
    model::TPerformancePart& part = performance.Part(10);
    part.Data()[2] = 0;
    part.Data()[3] = 3; // Preset A
    part.Data()[4] = 0;
    part.Data()[5] = 1;
    TFormPart& page = Open();
    Run(1000);
    page.SelectPart(10);
    Mark();
    // GM is id 6. The group goes first as two bytes, then the four bytes with number 1 kept, which
    // in GM shows BrusDrumSet.
    page.ComboPatch.SetItemIndex(5); // GM
    page.ComboPatch.OnChange(&page.ComboPatch);
    EXPECT_EQ(Sent(),
              (std::vector<Bytes>{PartBytesAt(10, 2, {0, 6}), PartBytesAt(10, 2, {0, 6, 0, 1})}));
    EXPECT_EQ(page.ComboRhythmName.Text(), "BrusDrumSet");
    // Six undo entries: two for the group and four for the set.
    EXPECT_EQ(page.PartUndoList(10).Count(), 6u);
}

TEST_F(PartPageTest, ThePcmGroupWantsAConfiguredCard) {
    TFormPart& page = Open();
    Run(1000);
    page.SelectPart(4);
    // Preset C stores id 5.
    page.ComboPatch.SetItemIndex(4); // Preset C
    page.ComboPatch.OnChange(&page.ComboPatch);
    Mark();
    // Item 10, PCM, is refused without a card: the list returns to Preset C and nothing is sent.
    page.ComboPatch.SetItemIndex(10);
    page.ComboPatch.OnChange(&page.ComboPatch);
    EXPECT_EQ(page.ComboPatch.ItemIndex(), 4);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(performance.Part(4).GetParam(2), 0);
    EXPECT_EQ(performance.Part(4).GetParam(3), 5);

    // With card 3 the PCM item's list code is 46, and the group stores type 1 with the card number
    // as its id.
    state.Config.PCMCard = 3;
    EXPECT_EQ(page.ListCode(10), 46);
    page.ComboPatch.SetItemIndex(10);
    page.ComboPatch.OnChange(&page.ComboPatch);
    EXPECT_EQ(performance.Part(4).GetParam(2), 1);
    EXPECT_EQ(performance.Part(4).GetParam(3), 3);
    const std::vector<Bytes> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], PartBytesAt(4, 2, {1, 3}));
}

TEST_F(PartPageTest, TheGroupShownFollowsTheTypeAndIdBytes) {
    // Board 5 in slot C, so type 2 with id 5 shows as Expansion C.
    state.Config.ExpC = 5;
    performance.Part(1).Data()[2] = 0;
    performance.Part(1).Data()[3] = 0;
    performance.Part(2).Data()[2] = 1;
    performance.Part(2).Data()[3] = 1;
    performance.Part(3).Data()[2] = 2;
    performance.Part(3).Data()[3] = 5;
    performance.Part(4).Data()[2] = 0;
    performance.Part(4).Data()[3] = 6;
    TFormPart& page = Open();
    Run(1000);
    Mark();
    EXPECT_EQ(page.ComboPatch.Text(), "User");
    page.SelectPart(2);
    EXPECT_EQ(page.ComboPatch.Text(), "PCM");
    page.SelectPart(3);
    EXPECT_EQ(page.ComboPatch.Text(), "Expansion C");
    // With board 5 the list code is 12, the same code Expansion D with board 5 gets later.
    EXPECT_EQ(page.ListCode(8), 12);
    page.SelectPart(4);
    EXPECT_EQ(page.ComboPatch.Text(), "GM");
    // Selecting parts only shows them: nothing goes out.
    EXPECT_TRUE(Sent().empty());
}

// With no card or board configured for its group a part's patch has no name list: the lists
// that the group's formula would give belong to other groups (GM, waves).
TEST_F(PartPageTest, AGroupWithoutItsCardOrBoardShowsNoNameAndOffersNoChooser) {
    PatchNames names;
    // Lists 40 and 2 hold names, so an empty name shows the page took no list for these groups.
    names.Fill(40, {"GM Piano", "GM Bright"});
    names.Fill(2, {"Wave One", "Wave Two"});
    const struct {
        int part;
        std::uint8_t type, id;
        const char* group;
    } cases[] = {{2, 1, 1, "PCM"}, {3, 2, 0, "Expansion A"}};
    for (const auto& c : cases) {
        model::TPerformancePart& part = performance.Part(c.part);
        part.Data()[2] = c.type;
        part.Data()[3] = c.id;
        part.Data()[4] = 0;
        part.Data()[5] = 1;
    }
    TFormPart& page = Open();
    Run(1000);
    for (const auto& c : cases) {
        page.SelectPart(c.part);
        EXPECT_EQ(page.ComboPatch.Text(), c.group);
        EXPECT_EQ(page.Patchname.Text(), "") << c.group;
        Mark();
        // Answer 0 would pick the first patch if the chooser opened; shownType is reset so any
        // call would show.
        names.answer = 0;
        names.shownType = -1;
        Click(page.ButtonPN);
        // The chooser was never asked, and nothing was stored or sent.
        EXPECT_EQ(names.shownType, -1) << c.group;
        EXPECT_TRUE(Sent().empty()) << c.group;
    }
}

TEST_F(PartPageTest, PresetBForPartThreeStoresTheGroupThenThePatchShownAndUndoesEachInOne) {
    PatchNames names;
    model::TPerformancePart& part = performance.Part(3);
    part.Data()[2] = 0;
    part.Data()[3] = 3; // Preset A
    part.Data()[4] = 0;
    part.Data()[5] = 2;
    TFormPart& page = Open();
    Run(1000);
    page.SelectPart(3);
    // Preset A with number 2 shows the third name of list 37.
    EXPECT_EQ(page.Patchname.Text(), "A Pad");
    Mark();
    page.ComboPatch.SetItemIndex(3); // Preset B
    // The group goes first (0 and 4), then the four bytes with number 2 kept, which now names the
    // third patch of list 38.
    page.ComboPatch.OnChange(&page.ComboPatch);
    EXPECT_EQ(page.Patchname.Text(), "B Brass");
    EXPECT_EQ(Sent(),
              (std::vector<Bytes>{PartBytesAt(3, 2, {0, 4}), PartBytesAt(3, 2, {0, 4, 0, 2})}));

    Mark();
    // The first undo takes back the four bytes as one message; their values equal the current
    // ones.
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{PartBytesAt(3, 2, {0, 4, 0, 2})});
    // The group's two entries remain.
    EXPECT_EQ(page.PartUndoList(3).Count(), 2u);
    Mark();
    // The second undo restores Preset A as one two-byte message.
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{PartBytesAt(3, 2, {0, 3})});
    EXPECT_EQ(page.ComboPatch.Text(), "Preset A");
    EXPECT_EQ(page.Patchname.Text(), "A Pad");
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(PartPageTest, ThePatchChooserShowsTheGroupsListAndStoresTheChosenPatch) {
    PatchNames names;
    model::TPerformancePart& part = performance.Part(8);
    part.Data()[2] = 0;
    part.Data()[3] = 4; // Preset B
    part.Data()[4] = 0;
    part.Data()[5] = 2;
    TFormPart& page = Open();
    Run(1000);
    page.SelectPart(8);
    // The chooser will answer 1.
    names.answer = 1;
    Mark();
    Click(page.ButtonPN);
    // It is shown list 38, Preset B's, with the current number 2.
    EXPECT_EQ(names.shownType, 38);
    EXPECT_EQ(names.shownChosen, 2);
    EXPECT_EQ(page.Patchname.Text(), "B Bass");
    EXPECT_EQ(Sent(), std::vector<Bytes>{PartBytesAt(8, 2, {0, 4, 0, 1})});

    // Chosen beyond the list: an empty name, and the number is still stored.
    names.answer = 20;
    Mark();
    Click(page.ButtonPN);
    EXPECT_EQ(page.Patchname.Text(), "");
    // 20 goes out as 1 and 4, its high and low four bits: 1 × 16 + 4 = 20.
    EXPECT_EQ(Sent(), std::vector<Bytes>{PartBytesAt(8, 2, {0, 4, 1, 4})});
}

TEST_F(PartPageTest, WithThePortsClosedNoNameIsAskedAndTheNamesStayAtTheirDefaults) {
    // With the ports offline, nothing is sent, no wait starts and no time-out message comes; the
    // names keep defaults such as User 01 and Data Card 02.
    state.Midi.SetOnline(false);
    Mark();
    TFormPart& page = Open();
    Run(2000);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(page.RhythmNames().Waiting());
    EXPECT_EQ(page.RhythmNames().Name(0), "User 01");
    EXPECT_EQ(page.RhythmNames().Name(3), "Data Card 02");
    EXPECT_TRUE(dialogs.messages.empty());
    // The User group, id 1, lists sets 0 and 1.
    performance.Part(10).Data()[3] = 1; // User
    page.SelectPart(10);
    ASSERT_EQ(page.ComboRhythmName.Items().Count(), 2);
    EXPECT_EQ(page.ComboRhythmName.Items()[1], "User 02");
}

TEST_F(PartPageTest, TheButtonsStandWhereThePageLaysThemOut) {
    TFormPart& page = Open();
    EXPECT_EQ(page.PanelBtn.Width(), 624);
    // The page is 16 pixels wider than its button panel and 32 pixels taller than the panel's
    // bottom edge.
    EXPECT_EQ(page.Width(), page.PanelBtn.Width() + 16);
    EXPECT_EQ(page.Height(), page.PanelBtn.Top() + page.PanelBtn.Height() + 32);
    EXPECT_EQ(page.Btnclose.Left(), 20);
    EXPECT_EQ(page.BtnReverAll.Left(), 183);
    EXPECT_EQ(page.BtnRevert.Left(), 355);
    EXPECT_EQ(page.BtnUndo.Left(), page.PanelBtn.Width() - page.BtnUndo.Width() - 20);
    EXPECT_EQ(page.HelpContext, 37);
    EXPECT_EQ(page.SelectedPart(), 1);
    EXPECT_TRUE(page.SpeedButtons[0]->Down());
    for (int part = 1; part <= model::PartCount; ++part)
        EXPECT_EQ(page.SpeedButtons[static_cast<std::size_t>(part - 1)]->Caption(),
                  std::to_string(part));
}

TEST_F(PartPageTest, ACancelledPatchChooserStoresNothing) {
    PatchNames names;
    model::TPerformancePart& part = performance.Part(8);
    part.Data()[2] = 0;
    part.Data()[3] = 3; // Preset A
    part.Data()[4] = 0;
    part.Data()[5] = 1;
    TFormPart& page = Open();
    Run(1000);
    page.SelectPart(8);
    Mark();
    // With answer left at −1 the chooser gives back the current number 1, so the name stays and
    // nothing is stored, sent or put on the undo list.
    Click(page.ButtonPN);
    EXPECT_EQ(names.shownType, 37);
    EXPECT_EQ(page.Patchname.Text(), "A Strings");
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(PartPageTest, FreeingThePerformanceWhileThePageWaitsGivesTheInputBack) {
    Silent();
    // The performance is owned here so it can be freed while its page waits.
    auto owned = std::make_unique<model::TPerformance>(nullptr);
    TFormPart& page = OpenPartPage(*owned, *owner);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(page.RhythmNames().Waiting());
    // Freeing the performance ends the wait, so a late reply reaches the default handler too.
    owned.reset();
    testsupport::PumpUntilIdle();
    // A late reply and a stray message both reach the default handler.
    FromInstrument(NameReply(0, "Late Kit"));
    EXPECT_EQ(defaultInputs, 1);
    Stray();
    EXPECT_EQ(defaultInputs, 2);
    Run(2000);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PartPageTest, AnExpansionGroupShowsItsBoardsListAndStoresTheBoard) {
    PatchNames names;
    // Board 5 in slot D.
    state.Config.ExpD = 5;
    model::TPerformancePart& part = performance.Part(12);
    part.Data()[2] = 0;
    part.Data()[3] = 1; // User
    part.Data()[4] = 0;
    part.Data()[5] = 2;
    TFormPart& page = Open();
    Run(1000);
    page.SelectPart(12);
    Mark();
    page.ComboPatch.SetItemIndex(9); // Expansion D
    page.ComboPatch.OnChange(&page.ComboPatch);
    // With board 5 the list is 12, and number 2 names its third entry.
    EXPECT_EQ(page.ListCode(9), 12);
    EXPECT_EQ(page.Patchname.Text(), "Exp Flute");
    EXPECT_EQ(Sent(),
              (std::vector<Bytes>{PartBytesAt(12, 2, {2, 5}), PartBytesAt(12, 2, {2, 5, 0, 2})}));
    // Selecting another part and coming back shows the stored group.
    page.SelectPart(1);
    page.SelectPart(12);
    EXPECT_EQ(page.ComboPatch.Text(), "Expansion D");
}

TEST_F(PartPageTest, PartTensUserGroupOffersTheReceivedNamesAndStoresTheChosenSet) {
    instrument().Write(TRhythmNameFetch::Address(0), NameBytes("House Kit"));
    instrument().Write(TRhythmNameFetch::Address(1), NameBytes("Dusty Kit"));
    model::TPerformancePart& part = performance.Part(10);
    part.Data()[2] = 0;
    part.Data()[3] = 4; // Preset B
    part.Data()[4] = 0;
    part.Data()[5] = 1;
    TFormPart& page = Open();
    Run(1000);
    page.SelectPart(10);
    // Preset B with number 1 on part 10 shows RaveDrumSet.
    EXPECT_EQ(page.ComboRhythmName.Text(), "RaveDrumSet");
    Mark();
    // The User group lists the received names, and the kept number 1 picks Dusty Kit.
    page.ComboPatch.SetItemIndex(0); // User
    page.ComboPatch.OnChange(&page.ComboPatch);
    EXPECT_EQ(page.ComboRhythmName.Text(), "Dusty Kit");
    EXPECT_EQ(Sent(),
              (std::vector<Bytes>{PartBytesAt(10, 2, {0, 1}), PartBytesAt(10, 2, {0, 1, 0, 1})}));
}

TEST_F(PartPageTest, ClosingThePageKeepsItsPlaceInThePerformance) {
    TFormPart& page = Open();
    Run(1000);
    // The place set before closing is kept in the performance's part window record and used when
    // the page opens again; the selected part starts at 1 again.
    page.SetBounds(44, 28, page.Width(), page.Height());
    Click(page.Btnclose);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(performance.PartWindow.Open);
    EXPECT_EQ(performance.PartWindow.Left, 44);
    EXPECT_EQ(performance.PartWindow.Top, 28);
    TFormPart& again = Open();
    EXPECT_EQ(again.Left(), 44);
    EXPECT_EQ(again.Top(), 28);
    EXPECT_EQ(again.SelectedPart(), 1);
}

TEST_F(PartPageTest, ThePartButtonsSelectThePartOfTheirCaption) {
    performance.Part(3).Data()[6] = 33;
    performance.Part(4).Data()[6] = 44;
    TFormPart& page = Open();
    Run(1000);
    // The button is found by its caption, not by index.
    for (forms::TSpeedButton* button : page.SpeedButtons) {
        if (button->Caption() != "3") continue;
        Click(*button);
    }
    EXPECT_EQ(page.SelectedPart(), 3);
    EXPECT_EQ(page.PartLevel.Value(), 33);
    // SpeedButtons[3] is part 4, and the buttons stand left to right in part order.
    Click(*page.SpeedButtons[3]);
    EXPECT_EQ(page.SelectedPart(), 4);
    EXPECT_EQ(page.PartLevel.Value(), 44);
    EXPECT_LT(page.SpeedButtons[2]->Left(), page.SpeedButtons[3]->Left());
}

// A message box that runs its own loop, as a modal one does, before the user answers Retry.
class ModalRetryDialogs final : public model::TDialogs {
public:
    bool OpenDialog(model::TFileDialogRequest&) override { return false; }
    bool SaveDialog(model::TFileDialogRequest&) override { return false; }
    // Records the text and runs the message loop, as a modal box does, so timers and closes can
    // run meanwhile, then answers Retry.
    model::TModalResult MessageDlg(const std::string& text, model::TMsgDlgType,
                                   model::TMsgDlgButtons) override {
        messages.push_back(text);
        testsupport::PumpUntilIdle();
        return model::mrRetry;
    }
    std::vector<std::string> messages;
};

TEST_F(PartPageTest, ClosedAsTheNamesTimeOutFallsDueRetryAsksNothingOfTheClosedPage) {
    Silent();
    TFormPart& page = Open();
    ModalRetryDialogs modal;
    model::SetDialogs(&modal);
    // One millisecond short of the 1000 ms after which, as the retry test shows, the time-out's
    // message comes up; the page closes before that last millisecond.
    Run(999);
    page.Close();
    Run(1);
    testsupport::PumpUntilIdle();
    // The fixture's dialogs come back before the checks.
    model::SetDialogs(&dialogs);
    EXPECT_FALSE(performance.PartWindow.Open);
    Stray();
    EXPECT_EQ(defaultInputs, 1);
    // Runs past any further time-out with the page gone; nothing may fire for it.
    Run(3000);
}

// The time-out's message box is up and its loop runs; meanwhile the page is closed by program.
// The user then answers Retry: the closed page must not ask again.
TEST_F(PartPageTest, ClosedWhileItsNamesTimeOutMessageIsUpRetryAsksNothingOfTheClosedPage) {
    Silent();
    TFormPart& page = Open();
    class ClosingDialogs final : public model::TDialogs {
    public:
        explicit ClosingDialogs(forms::TForm& page) : page_(page) {}
        bool OpenDialog(model::TFileDialogRequest&) override { return false; }
        bool SaveDialog(model::TFileDialogRequest&) override { return false; }
        model::TModalResult MessageDlg(const std::string&, model::TMsgDlgType,
                                       model::TMsgDlgButtons) override {
            // Closes the page from inside the message box and pumps, so the close is done before
            // Retry is returned.
            page_.Close();
            testsupport::PumpUntilIdle();
            return model::mrRetry;
        }

    private:
        forms::TForm& page_;
    } closing(page);
    model::SetDialogs(&closing);
    // After 1000 ms the time-out falls due and its box comes up.
    Run(1000);
    testsupport::PumpUntilIdle();
    model::SetDialogs(&dialogs);
    EXPECT_FALSE(performance.PartWindow.Open);
    Stray();
    EXPECT_EQ(defaultInputs, 1);
    Run(3000);
}

TEST_F(PartPageTest, PagesOfPartOneAndPartTen) {
    // Byte n of part 1 holds n × 3; then the group, output assign and bank bytes are set to items
    // the lists hold.
    for (std::size_t n = 0; n < PartBytes; ++n)
        performance.Part(1).Data()[n] = static_cast<std::uint8_t>(n * 3);
    performance.Part(1).Data()[2] = 0;
    performance.Part(1).Data()[3] = 3;
    performance.Part(1).Data()[10] = 1;
    performance.Part(1).Data()[22] = 2;
    // Part 10 in GM with number 1.
    performance.Part(10).Data()[3] = 6;
    performance.Part(10).Data()[5] = 1;
    TFormPart& page = Open();
    Run(1000);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(SavePagePng(page, "part_page_1.png").empty());
    page.SelectPart(10);
    EXPECT_EQ(page.ComboRhythmName.Text(), "BrusDrumSet");
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(SavePagePng(page, "part_page_10.png").empty());
    // The caption joins the performance name and its element path.
    EXPECT_EQ(page.Caption(),
              performance.GetName() + " [Parts] [Loc : " + model::ElemPath(performance) + "]");
}

} // namespace
} // namespace editors::test
