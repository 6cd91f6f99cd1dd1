/*
 * Tests the parameter records (common, tone, performance common and part, rhythm, system and part
 * scale tune). Setting one value or a run of bytes stores it in the record's image and sends a
 * message, as the fixture's Received() shows. In each message, bytes 5 to 8 hold the address, the
 * data starts at byte 9, and two bytes follow it. Single values and tone runs are sent only on
 * change, other runs always, and SendAll sends whole blocks only while MIDI is online. A FakeView
 * stands in for editor windows, so saved positions and closing can be checked through its log of
 * names.
 */
#include "model/sysex/patch_records.h"
#include "model/sysex/performance_records.h"
#include "model/sysex/rhythm_records.h"
#include "model/sysex/system_records.h"
#include "model/tests/send_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace model {
namespace {

using fixtures::Bytes;

class ParameterRecordsTest : public fixtures::SendFixture {};

// The values passed match what each fresh record already holds, so nothing is sent and the
// unchanged clock shows that no pause is taken.
TEST_F(ParameterRecordsTest, SettingTheCurrentValueSendsNothingAndDoesNotWait) {
    TCommon common;
    TTone tone(2);
    TPerformanceCommon performanceCommon;
    TPerformancePart part(4);
    TRhythmNote note(60);
    TSystemCommon systemCommon;
    TPartScaleTune tune(3);
    const platform::core::Millis start = clock.Now();
    common.SetParam(44, 1);
    tone.SetParam(12, 1);
    performanceCommon.SetParam(46, 4);
    part.SetParam(0, 0);
    note.SetParam(53, 1);
    systemCommon.SetParam(18, 0x61);
    tune.SetParam(11, 0x40);
    EXPECT_EQ(clock.Now(), start);
    EXPECT_TRUE(Received().empty());
}

TEST_F(ParameterRecordsTest, SettingANewValueStoresAndSendsOneByte) {
    TTone tone(4);
    // A single value makes a 12-byte message: nine bytes up to the address, the value 0x7F at byte
    // 9, then two closing bytes. Tone 4 shows as 0x16 in byte 7 and parameter 12 as 0x0C in byte
    // 8.
    tone.SetParam(12, 0x7F);
    EXPECT_EQ(tone.GetParam(12), 0x7F);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x16, 0x0C,
                                               0x7F, 0x5C, 0xF7}}));
    // Setting the same value again sends nothing; the count stays at one.
    tone.SetParam(12, 0x7F);
    EXPECT_EQ(Received().size(), 1u);
}

TEST_F(ParameterRecordsTest, ToneRunsSendOnlyWhenAByteChanges) {
    TTone tone(1);
    const Bytes same{1, 1};
    // Both bytes already hold 1, so the run sends nothing.
    tone.SetParams(12, same);
    EXPECT_TRUE(Received().empty());
    const Bytes changed{1, 2};
    // One changed byte sends the whole run, both bytes from parameter 12 on, and stores 2 at
    // parameter 13.
    tone.SetParams(12, changed);
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0], (Bytes{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x10, 0x0C, 0x01,
                                    0x02, 0x5E, 0xF7}));
    EXPECT_EQ(tone.GetParam(13), 2);
}

TEST_F(ParameterRecordsTest, OtherRunsSendInEveryCase) {
    TCommon common;
    TPerformanceCommon performanceCommon;
    TPerformancePart part(1);
    TRhythmCommon rhythmCommon;
    TRhythmNote note(35);
    TSystemCommon systemCommon;
    const Bytes blanks(12, ' ');
    // Each of these runs is sent whatever the record held before, one message per call, in call
    // order.
    common.SetParams(0, blanks);
    performanceCommon.SetParams(0, blanks);
    rhythmCommon.SetParams(0, blanks);
    const Bytes zero{0};
    part.SetParams(0, zero);
    note.SetParams(0, zero);
    const Bytes one{1};
    systemCommon.SetParams(0, one);
    const std::vector<Bytes> received = Received();
    ASSERT_EQ(received.size(), 6u);
    const std::uint32_t addresses[] = {0x03000000, 0x01000000, 0x02090000,
                                       0x01001000, 0x02092300, 0x00000000};
    for (std::size_t i = 0; i < received.size(); ++i) {
        // Bytes 5 to 8 are read big-endian as the address. For example, part 1 gives 0x10 in byte
        // 7 and rhythm note 35 gives 0x23.
        const std::uint32_t address =
            received[i][5] << 24 | received[i][6] << 16 | received[i][7] << 8 | received[i][8];
        EXPECT_EQ(address, addresses[i]) << i;
    }
}

TEST_F(ParameterRecordsTest, SendAllSendsTheWholeBlockWhileThePortsAreOpen) {
    TCommon common;
    TTone tone(3);
    TPerformanceCommon performanceCommon;
    common.SendAll();
    tone.SendAll();
    performanceCommon.SendAll();
    const std::vector<Bytes> received = Received();
    ASSERT_EQ(received.size(), 3u);
    // Each block message is its data plus 11 bytes, so these sizes mean 73, 129 and 66 data bytes.
    // For the tone, that data is checked byte for byte against Data().
    EXPECT_EQ(received[0].size(), 84u);
    EXPECT_EQ(received[1].size(), 140u);
    EXPECT_EQ(received[2].size(), 77u);
    EXPECT_EQ(Bytes(received[1].begin() + 9, received[1].end() - 2),
              Bytes(tone.Data().begin(), tone.Data().end()));
    // Tone 3 sits at 0x14 in byte 7, two steps past the 0x10 of tone 1.
    EXPECT_EQ(received[1][7], 0x14);
    EXPECT_TRUE(ui.monitor.empty());

    // Offline, SendAll neither sends nor waits: the count stays at three and the clock stands
    // still.
    state.Midi.SetOnline(false);
    const platform::core::Millis start = clock.Now();
    common.SendAll();
    tone.SendAll();
    performanceCommon.SendAll();
    EXPECT_EQ(clock.Now(), start);
    EXPECT_EQ(Received().size(), 3u);
}

TEST_F(ParameterRecordsTest, PerformanceNameIsTheFirstTwelveBytes) {
    TPerformanceCommon common;
    const std::string name = "Strings Pad1";
    common.SetParams(0, Bytes(name.begin(), name.end()));
    EXPECT_EQ(common.GetName(), name);
}

// An editor view with a fixed position. When its owner closes it, the view appends its name to a
// shared log, so a test sees which windows were closed and in what order.
class FakeView : public TEditorView {
public:
    FakeView(std::int16_t left, std::int16_t top, std::vector<std::string>& log, std::string name)
        : left_(left), top_(top), log_(log), name_(std::move(name)) {}
    void UpDateView() override {}
    std::int16_t Left() const override { return left_; }
    std::int16_t Top() const override { return top_; }
    void CloseByOwner() override { log_.push_back(name_); }

private:
    std::int16_t left_;
    std::int16_t top_;
    std::vector<std::string>& log_;
    std::string name_;
};

// An editor window open on the slot.
void OpenIn(TEditorSlot& slot, FakeView& view) {
    // Both settings are needed, since a slot whose Window is set but not marked Open is ignored.
    slot.Window = &view;
    slot.Open = true;
}

TEST(RecordEditorsTest, WindowsStartAtZeroAndKeepTheirPositions) {
    std::vector<std::string> closed;
    FakeView common(-20, 35, closed, "common");
    FakeView lfo2(100, 200, closed, "lfo2");
    {
        // Leaving this scope ends the record, which closes its one open window; "common" is the
        // only name logged.
        TCommon record;
        EXPECT_EQ(record.CommonWindow.Left, 0);
        EXPECT_EQ(record.EffectsWindow.Top, 0);
        OpenIn(record.CommonWindow, common);
        // Only the open window's position is copied; the effects slot keeps its zeros.
        record.SaveEditorPositions();
        EXPECT_EQ(record.CommonWindow.Left, -20);
        EXPECT_EQ(record.CommonWindow.Top, 35);
        EXPECT_EQ(record.EffectsWindow.Left, 0);
    }
    EXPECT_EQ(closed, (std::vector<std::string>{"common"}));

    TTone tone(2);
    OpenIn(tone.Pages[tpLFO2], lfo2);
    tone.SaveEditorPositions();
    EXPECT_EQ(tone.Pages[tpLFO2].Left, 100);
    EXPECT_EQ(tone.Pages[tpWave].Left, 0);
    // Closes the window, clears Open and Window, and keeps the saved position. The second call
    // finds nothing open and logs nothing more.
    tone.CloseEditors();
    EXPECT_FALSE(tone.Pages[tpLFO2].Open);
    EXPECT_EQ(tone.Pages[tpLFO2].Window, nullptr);
    EXPECT_EQ(tone.Pages[tpLFO2].Top, 200);
    tone.CloseEditors();
    EXPECT_EQ(closed, (std::vector<std::string>{"common", "lfo2"}));
}

TEST(RecordEditorsTest, APerformanceCommonKeepsItsTwoWindowsAndClosesThemWhenFreed) {
    std::vector<std::string> closed;
    FakeView common(12, -7, closed, "common");
    FakeView effects(300, 40, closed, "effects");
    {
        TPerformanceCommon record;
        EXPECT_EQ(record.CommonWindow.Left, 0);
        EXPECT_EQ(record.CommonWindow.Top, 0);
        EXPECT_EQ(record.EffectsWindow.Left, 0);
        EXPECT_EQ(record.EffectsWindow.Top, 0);
        OpenIn(record.CommonWindow, common);
        OpenIn(record.EffectsWindow, effects);
        record.SaveEditorPositions();
        EXPECT_EQ(record.CommonWindow.Left, 12);
        EXPECT_EQ(record.CommonWindow.Top, -7);
        EXPECT_EQ(record.EffectsWindow.Left, 300);
        EXPECT_EQ(record.EffectsWindow.Top, 40);
    }
    // The end of the record closed both windows, common before effects.
    EXPECT_EQ(closed, (std::vector<std::string>{"common", "effects"}));
}

TEST(RecordEditorsTest, OnlyOpenWindowsGiveTheirPositionsOrAreClosed) {
    std::vector<std::string> closed;
    FakeView shut(55, 66, closed, "shut");
    TTone tone(1);
    // Window is set but Open is false, so neither saving positions nor closing touches the view.
    tone.Pages[tpPitch].Window = &shut;
    tone.Pages[tpPitch].Open = false;
    tone.SaveEditorPositions();
    EXPECT_EQ(tone.Pages[tpPitch].Left, 0);
    EXPECT_EQ(tone.Pages[tpPitch].Top, 0);
    tone.CloseEditors();
    EXPECT_TRUE(closed.empty());
}

TEST_F(ParameterRecordsTest, EverySetterAddressesTheEditBufferWhateverTheRecordsNumber) {
    TCommon common;
    TTone tone(4);
    TPerformanceCommon performanceCommon;
    TPerformancePart part(16);
    TRhythmNote note(36);
    TSystemCommon systemCommon;
    TPartScaleTune tune(2);
    common.SetParam(72, 9);
    tone.SetParam(127, 9);
    performanceCommon.SetParam(65, 9);
    part.SetParam(24, 9);
    note.SetParam(57, 9);
    systemCommon.SetParam(81, 9);
    tune.SetParam(0, 9);
    const std::vector<Bytes> received = Received();
    ASSERT_EQ(received.size(), 7u);
    // Every message is 12 bytes and carries 9. The record's number picks only its block in byte 7
    // (tone 4 at 0x16, part 16 at 0x1F, note 36 at 0x24, tune 2 at 0x11), and the parameter is the
    // last address byte.
    const std::uint32_t addresses[] = {0x03000048, 0x0300167F, 0x01000041, 0x01001F18,
                                       0x02092439, 0x00000051, 0x00001100};
    for (std::size_t i = 0; i < received.size(); ++i) {
        ASSERT_EQ(received[i].size(), 12u) << i;
        const std::uint32_t address =
            received[i][5] << 24 | received[i][6] << 16 | received[i][7] << 8 | received[i][8];
        EXPECT_EQ(address, addresses[i]) << i;
        EXPECT_EQ(received[i][9], 9) << i;
    }
}

TEST_F(ParameterRecordsTest, RunsAreStoredInTheImageOfEveryRecord) {
    TCommon common;
    TPerformancePart part(3);
    TRhythmCommon rhythmCommon;
    TRhythmNote note(50);
    TSystemCommon systemCommon;
    const Bytes run{5, 6, 7};
    // Each run of three is stored at its three parameters and sent as one 14-byte message with the
    // run in bytes 9 to 11.
    common.SetParams(44, run);
    part.SetParams(22, run);
    rhythmCommon.SetParams(9, run);
    note.SetParams(55, run);
    systemCommon.SetParams(79, run);
    for (std::size_t i = 0; i < run.size(); ++i) {
        EXPECT_EQ(common.GetParam(44 + i), run[i]);
        EXPECT_EQ(part.GetParam(22 + i), run[i]);
        EXPECT_EQ(rhythmCommon.GetParam(9 + i), run[i]);
        EXPECT_EQ(note.GetParam(55 + i), run[i]);
        EXPECT_EQ(systemCommon.GetParam(79 + i), run[i]);
    }
    const std::vector<Bytes> received = Received();
    ASSERT_EQ(received.size(), 5u);
    for (const Bytes& message : received) {
        ASSERT_EQ(message.size(), 14u);
        EXPECT_EQ(Bytes(message.begin() + 9, message.begin() + 12), run);
    }
}

} // namespace
} // namespace model
