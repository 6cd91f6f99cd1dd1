// The performance common page: the tempo in two bytes, the name in twelve, its table through a
// user's changes with the bytes the instrument receives, undo and revert, and the limit of 64
// voices on the reserves of the 16 parts.

#include "editors/form_per_comm.h"
#include "editors/tests/page_fixture.h"
#include "model/print/print_routines.h"
#include "model/sysex/sysex.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace pw = platform::win;

namespace editors::test {
namespace {

// Tests the performance common page by opening it on a performance, driving its controls with
// clicks and keys, and checking the controls, the messages captured between Mark() and Sent(), the
// undo list and the performance's modified time. Expected messages are rebuilt with CommonBytes,
// so each test states only an offset and its data. The block holds the name at offsets 0 to 11,
// the tempo at 45 and 46, the velocity switch at 47, the 16 part reserves at 48 to 63, the
// keyboard mode at 64 and the clock source at 65. The voices left are always 64 minus the sum of
// the reserves, and a parameterised table covers each reserve arrow case around that limit.
class PerCommPageTest : public PageTest {
protected:
    // Pumps events after opening, so anything the page queues while it is shown has run before a
    // test reads its controls.
    TFormPerComm& Open() {
        TFormPerComm& page = OpenPerCommPage(performance, *owner);
        testsupport::PumpUntilIdle();
        return page;
    }
    // The data set of bytes of the performance common block: address 01 00 00 offset.
    static Bytes CommonBytes(std::uint8_t offset, Bytes data) {
        // The fixed header and the first two address bytes come first, then the offset as the
        // third address byte.
        Bytes message{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x01, 0x00, 0x00, offset};
        message.insert(message.end(), data.begin(), data.end());
        // A zero placeholder holds the checksum's place until the message is complete.
        message.push_back(0);
        message.push_back(0xF7);
        // The checksum is computed over the finished message and written just before F7. For
        // example, CommonBytes(47, {1}) is 12 bytes long, with the checksum at index 10.
        message[message.size() - 2] = model::SysExChecksum(message);
        return message;
    }
    static Bytes NameBytes(const std::string& name) {
        Bytes bytes(name.begin(), name.end());
        // Pads with blanks to the twelve name bytes, so "Pad" goes out followed by nine spaces.
        bytes.resize(12, ' ');
        return bytes;
    }
    // Part k+1's reserve sits at offset 48+k. An initializer with fewer than 16 values leaves the
    // remaining parts at zero.
    void SetReserves(std::array<std::uint8_t, 16> reserves) {
        for (std::size_t k = 0; k < reserves.size(); ++k)
            performance.Common->Data()[48 + k] = reserves[k];
    }
    controls::TMyEdit& Reserve(TFormPerComm& page, int part) {
        // Parts are numbered 1 to 16, while the Part array is indexed from 0.
        return *page.Part[static_cast<std::size_t>(part - 1)];
    }
};

TEST_F(PerCommPageTest, ShowsTheCommonBlockWithTheVoicesLeft) {
    performance.SetName("Split Keys", false);
    performance.Common->Data()[45] = 7;
    // The tempo is the high byte times 16 plus the low byte: 7*16+8 = 120, as checked below.
    performance.Common->Data()[46] = 8;
    performance.Common->Data()[47] = 1;
    // Byte 64 at 1 checks Single, and byte 65 at 0 checks Performance as the clock source.
    performance.Common->Data()[64] = 1;
    performance.Common->Data()[65] = 0;
    // The reserves add up to 8+8+4+2 = 22, so the voices left read 64-22 = 42, shown after three
    // spaces.
    SetReserves({8, 8, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
    const auto modified = performance.ModifiedTime;
    // The clock moves on before opening, so any write to ModifiedTime while the page loads would
    // show as a changed value.
    clock.Advance(60000);
    TFormPerComm& page = Open();
    EXPECT_EQ(performance.ModifiedTime, modified);
    EXPECT_EQ(page.Caption(), "Split Keys [Common] [Loc : " + model::ElemPath(performance) + "]");
    EXPECT_EQ(page.HelpContext, 40);
    EXPECT_TRUE(performance.Common->CommonWindow.Open);
    EXPECT_EQ(page.EditName.Text(), "Split Keys");
    EXPECT_EQ(page.DefaultTempo.Code(), 120);
    EXPECT_TRUE(page.VelRangeSwitch.Checked());
    EXPECT_TRUE(page.Radiosingle.Checked());
    EXPECT_FALSE(page.RadioLayer.Checked());
    EXPECT_TRUE(page.RadioPerformance.Checked());
    EXPECT_EQ(Reserve(page, 1).Code(), 8);
    EXPECT_EQ(Reserve(page, 16).Code(), 2);
    EXPECT_EQ(Reserve(page, 16).Name, "Part16");
    EXPECT_EQ(page.EditTotalVoice.Text(), "   42");
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_FALSE(page.BtnRevert.Enabled());
    SavePagePng(page, "performance_common_page.png");

    page.Btnclose.Click();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(performance.Common->CommonWindow.Open);
}

// 0x0F,0x09 is 15*16+9 = 249. One up-step gives 250 = 0x0F,0x0A, and both bytes go out together at
// offset 0x2D (45).
TEST_F(PerCommPageTest, TempoTwoHundredFiftyGoesAsBytesFifteenAndTenInOneMessage) {
    performance.Common->Data()[45] = 0x0F;
    performance.Common->Data()[46] = 0x09;
    TFormPerComm& page = Open();
    Mark();
    Click(page.DefaultTempo.UpButton());
    EXPECT_EQ(page.DefaultTempo.Code(), 250);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x01, 0x00, 0x00, 0x2D,
                                           0x0F, 0x0A, 0x39, 0xF7}}));
    // The undo list keeps one entry per changed byte, so a single tempo step adds two.
    EXPECT_EQ(page.UndoList().Count(), 2u);

    // The lowest tempo, 20: 01H and 04H.
    performance.Common->Data()[45] = 0x01;
    // 0x01,0x05 is 21. A down-step gives 20 = 0x01,0x04.
    performance.Common->Data()[46] = 0x05;
    // The bytes were written straight into the block, so the page is made to reread them.
    page.Updateview();
    Mark();
    Click(page.DefaultTempo.DownButton());
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(45, {0x01, 0x04})});

    // Undo takes both bytes back in one message.
    Mark();
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(45, {0x01, 0x05})});
    EXPECT_EQ(page.DefaultTempo.Code(), 21);
}

TEST_F(PerCommPageTest, UserChangesSendTheirBytesAndMarkThePerformance) {
    SetReserves({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    TFormPerComm& page = Open();
    struct Change {
        const char* what;
        std::function<void()> act;
        Bytes expected;
    };
    // Part 7's reserve is at 48+6 = 54.
    const Change changes[] = {
        {"velocity range switch on", [&] { Click(page.VelRangeSwitch); }, CommonBytes(47, {1})},
        {"part 7 reserve stepped up", [&] { Click(Reserve(page, 7).UpButton()); },
         CommonBytes(54, {1})},
        {"keyboard mode single", [&] { Click(page.Radiosingle); }, CommonBytes(64, {1})},
        {"clock source sequencer", [&] { Click(page.RadioSequencer); }, CommonBytes(65, {1})},
    };
    for (const Change& change : changes) {
        const auto modified = performance.ModifiedTime;
        // The clock is advanced before each change, so a fresh modified time differs from the one
        // saved just before.
        clock.Advance(60000);
        Mark();
        change.act();
        EXPECT_EQ(Sent(), std::vector<Bytes>{change.expected}) << change.what;
        EXPECT_NE(performance.ModifiedTime, modified) << change.what;
    }
    // Only part 7 took a voice, which leaves 64-1 = 63.
    EXPECT_EQ(page.EditTotalVoice.Text(), "   63");
    EXPECT_TRUE(page.BtnUndo.Enabled());
}

TEST_F(PerCommPageTest, TypingANameSendsTwelveBytesPerKeyAndUndoTakesBackOneKey) {
    performance.SetName("", false);
    TFormPerComm& page = Open();
    Mark();
    Click(page.EditName);
    for (char key : std::string("Pad"))
        driver.TypeKey('A' + (std::toupper(key) - 'A'), QString(QChar(key)));
    EXPECT_EQ(Sent(),
              (std::vector<Bytes>{CommonBytes(0, NameBytes("P")), CommonBytes(0, NameBytes("Pa")),
                                  CommonBytes(0, NameBytes("Pad"))}));
    // Each key pushes all twelve name bytes, so three keys leave 36 entries. One undo removes
    // twelve of them, leaving 24.
    EXPECT_EQ(page.UndoList().Count(), 36u);

    Mark();
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(0, NameBytes("Pa"))});
    EXPECT_EQ(page.EditName.Text(), "Pa");
    EXPECT_EQ(page.UndoList().Count(), 24u);
}

TEST_F(PerCommPageTest, RevertSendsTheWholeBlockOnceWithTheOldBytes) {
    SetReserves({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    TFormPerComm& page = Open();
    const auto old = performance.Common->Data();
    // Copies the block before the changes, because Data() is read again after the revert.
    const Bytes before(old.begin(), old.end());
    Click(page.VelRangeSwitch);
    Click(Reserve(page, 2).UpButton());
    Click(Reserve(page, 2).UpButton());
    Click(page.RadioSequencer);
    Mark();
    Click(page.BtnRevert);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    const auto data = performance.Common->Data();
    // Revert sends a single message at offset 0 that carries the whole block, not one message per
    // changed byte.
    EXPECT_EQ(sent[0], CommonBytes(0, Bytes(data.begin(), data.end())));
    EXPECT_EQ(Bytes(data.begin(), data.end()), before);
    EXPECT_EQ(Reserve(page, 2).Code(), 0);
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(PerCommPageTest, EveryKeyReleaseInTheNameBoxSendsTheTwelveBytes) {
    performance.SetName("Strings", false);
    TFormPerComm& page = Open();
    Click(page.EditName);
    Mark();
    // A key that types nothing still sends the name as it stands and pushes its twelve bytes.
    driver.TypeKey(pw::VK_LEFT);
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(0, NameBytes("Strings"))});
    // Twelve entries, one for each name byte, even though no byte changed.
    EXPECT_EQ(page.UndoList().Count(), 12u);
    EXPECT_TRUE(page.BtnUndo.Enabled());
}

TEST_F(PerCommPageTest, ATwelfthCharacterIsTheLastTheNameTakes) {
    performance.SetName("", false);
    TFormPerComm& page = Open();
    Click(page.EditName);
    for (char key : std::string("ABCDEFGHIJKL"))
        driver.TypeKey(key, QString(QChar(key)));
    Mark();
    // The thirteenth key leaves the text unchanged, but its release still sends the twelve bytes.
    driver.TypeKey('M', QString("M"));
    EXPECT_EQ(page.EditName.Text(), "ABCDEFGHIJKL");
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(0, NameBytes("ABCDEFGHIJKL"))});
}

TEST_F(PerCommPageTest, OnlyTrailingBlanksOfTheNameAreLeftOut) {
    TFormPerComm& page = Open();
    const std::string name = "  Pad  Low  ";
    // Writes straight into the name bytes, with blanks both leading and inside the name.
    std::copy(name.begin(), name.end(), performance.Common->Data().begin());
    page.Updateview();
    EXPECT_EQ(page.EditName.Text(), "  Pad  Low");
}

TEST_F(PerCommPageTest, UndoOfOneByteLeavesThePerformancesModifiedStateAsItWas) {
    SetReserves({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    TFormPerComm& page = Open();
    Click(page.RadioSequencer);
    Click(Reserve(page, 3).UpButton());
    const auto modified = performance.ModifiedTime;
    // If the undo set a new modified time, it would differ from the saved one after this advance.
    clock.Advance(60000);
    Mark();
    Click(page.BtnUndo);
    // Undo works from the newest change backward: part 3's reserve at 50 comes back first, then
    // the clock source at 65.
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(50, {0})});
    EXPECT_EQ(Reserve(page, 3).Code(), 0);
    EXPECT_EQ(page.EditTotalVoice.Text(), "   64");
    EXPECT_EQ(performance.ModifiedTime, modified);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    Mark();
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(65, {0})});
    EXPECT_TRUE(page.RadioPerformance.Checked());
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_FALSE(page.BtnRevert.Enabled());
}

TEST_F(PerCommPageTest, TheWindowFitsItsButtonsAndKeepsItsPlaceInTheCommonRecord) {
    TFormPerComm& page = Open();
    EXPECT_EQ(page.PanelBtn.Top(), 317);
    EXPECT_EQ(page.Width(), page.PanelBtn.Width() + 16);
    // The window is 16 wider than the button panel and 32 taller than the panel's bottom edge.
    EXPECT_EQ(page.Height(), page.PanelBtn.Top() + page.PanelBtn.Height() + 32);
    EXPECT_TRUE(page.PanelKB.Visible());
    EXPECT_TRUE(page.PanelCS.Visible());

    // The position set here is saved into the common record on close and used again when the page
    // reopens.
    page.SetBounds(90, 36, page.Width(), page.Height());
    Click(page.Btnclose);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(performance.Common->CommonWindow.Left, 90);
    EXPECT_EQ(performance.Common->CommonWindow.Top, 36);
    TFormPerComm& again = Open();
    EXPECT_EQ(again.Left(), 90);
    EXPECT_EQ(again.Top(), 36);
}

TEST_F(PerCommPageTest, ASwitchByteOtherThanOneShowsTheSwitchOff) {
    // Any value other than 1 shows the switch as off, and a click then sends 1.
    performance.Common->Data()[47] = 2;
    TFormPerComm& page = Open();
    EXPECT_FALSE(page.VelRangeSwitch.Checked());
    Mark();
    Click(page.VelRangeSwitch);
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(47, {1})});
}

TEST_F(PerCommPageTest, TheWindowIsMadeThreeHundredNinetyNineHigh) {
    TFormPerComm& page = Open();
    // With the panel at 317, the fit rule gives 399 = 317 + 50 + 32, so the button panel is 50
    // high.
    EXPECT_EQ(page.Height(), 399);
}

TEST_F(PerCommPageTest, FreeingThePerformanceClosesItsOpenPage) {
    // The performance is owned only here, so reset frees it. The pump and the run then give the
    // page time to close.
    auto owned = std::make_unique<model::TPerformance>(nullptr);
    OpenPerCommPage(*owned, *owner);
    testsupport::PumpUntilIdle();
    owned.reset();
    testsupport::PumpUntilIdle();
    Run(1000);
    EXPECT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), 0);
}

// A reserve stepped with its arrow: an up-step that would bring the voices in all past 64 is
// taken back and sends nothing; a down-step is taken even while the sum (from a file) stands
// above 64, and no field steps below 0.
struct ReserveStep {
    std::string name;
    std::array<std::uint8_t, 16> reserves;
    int part;
    bool up;
    // The value the field shows after the click.
    int shown;
    Bytes sentData; // empty: nothing is sent
    // The expected voices left, 64 minus the sum of the reserves, which goes negative when the sum
    // is above 64.
    std::string voicesLeft;
};

// Each entry gives only the first four reserves. For instance, {20,20,20,20} sums to 80, and a
// down-step to 79 leaves 64-79 = -15.
const ReserveStep reserveSteps[] = {
    {"UpOnAnEmptyPartAtSixtyFour", {16, 16, 16, 16}, 5, true, 0, {}, "   0"},
    {"UpOnAFullPartAtSixtyFour", {16, 16, 16, 16}, 1, true, 16, {}, "   0"},
    {"DownAtSixtyFour", {16, 16, 16, 16}, 1, false, 15, {15}, "   1"},
    {"UpToSixtyFour", {16, 16, 16, 15}, 4, true, 16, {16}, "   0"},
    {"DownWhileAboveSixtyFour", {20, 20, 20, 20}, 2, false, 19, {19}, "   -15"},
    {"UpWhileAboveSixtyFour", {20, 20, 20, 20}, 2, true, 20, {}, "   -16"},
    {"DownAtZero", {16, 16, 16, 16}, 9, false, 0, {}, "   0"},
};

class ReserveStepTest : public PerCommPageTest,
                        public ::testing::WithParamInterface<ReserveStep> {};

TEST_P(ReserveStepTest, OnlyAnUpStepPastSixtyFourVoicesIsTakenBack) {
    const ReserveStep& step = GetParam();
    SetReserves(step.reserves);
    TFormPerComm& page = Open();
    controls::TMyEdit& field = Reserve(page, step.part);
    // The value before the click, used to check that a refused step leaves the stored byte as it
    // was.
    const int at = field.Code();
    Mark();
    Click(step.up ? field.UpButton() : field.DownButton());
    EXPECT_EQ(field.Code(), step.shown);
    EXPECT_EQ(page.EditTotalVoice.Text(), step.voicesLeft);
    const std::vector<Bytes> sent = Sent();
    if (step.sentData.empty()) {
        EXPECT_TRUE(sent.empty());
        // A refused step also pushes no undo entry.
        EXPECT_EQ(page.UndoList().Count(), 0u);
        EXPECT_EQ(performance.Common->GetParam(47 + step.part), at);
    } else {
        // Part n's byte is at 47+n, the same as 48+(n-1).
        EXPECT_EQ(sent, std::vector<Bytes>{
                            CommonBytes(static_cast<std::uint8_t>(47 + step.part), step.sentData)});
        EXPECT_EQ(performance.Common->GetParam(47 + step.part), step.shown);
    }
}

// Each instance is named after its table entry's name.
INSTANTIATE_TEST_SUITE_P(Steps, ReserveStepTest, ::testing::ValuesIn(reserveSteps),
                         [](const auto& info) { return info.param.name; });

TEST_F(PerCommPageTest, AnArrowHeldPastTheLimitStaysAtTheLastVoiceLeft) {
    // The reserves add up to 58, so part 4 can still take 6 more voices.
    SetReserves({16, 16, 16, 10});
    TFormPerComm& page = Open();
    controls::TMyEdit& field = Reserve(page, 4);
    Mark();
    const auto arrow = field.UpButton().ClientToScreen(
        {field.UpButton().Width() / 2, field.UpButton().Height() / 2});
    driver.Press(arrow);
    // Holding the arrow repeats the step until the total reaches 64, with part 4 at 16.
    Run(2000);
    driver.Release(arrow);
    EXPECT_EQ(field.Code(), 16);
    EXPECT_EQ(page.EditTotalVoice.Text(), "   0");
    // The held steps from 10 to 16 produce a single message carrying the last value.
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(51, {16})});
}

} // namespace
} // namespace editors::test
