/*
 * Tests the system-exclusive layer. It covers the pacing Delay against clocks whose waits end
 * early or late, the checksum and its check on byte vectors and received events, framing a header
 * in place, and the DT1 and RQ1 sends byte for byte. The send tests run on SendFixture, whose
 * arrivals record each message together with its clock time. The fixture's state carries the
 * configuration, the online flag and the monitor. Because time is kept by a fake clock, the 50 ms
 * pacing shows up as exact arrival times. Further cases cover the device byte, the 80H limit on
 * every byte, a closed or missing output, and that the wait handles neither timers nor posted
 * window messages.
 */
#include "model/sysex/sysex.h"

#include "midi/midi_event.h"
#include "model/sysex/patch_records.h"
#include "model/sysex/performance_records.h"
#include "model/sysex/rhythm_records.h"
#include "model/sysex/system_records.h"
#include "model/tests/send_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/timer.h"
#include "platform/core/window_handle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace model {
namespace {

using fixtures::Bytes;

// A clock whose waits come back early, as a sleep woken before its time does.
class ShortWaitClock final : public platform::core::Clock {
public:
    explicit ShortWaitClock(platform::core::Millis start) : now_(start) {}
    platform::core::Millis Now() const override { return now_; }
    void Wait(std::uint32_t ms) override {
        // Advances a third of the asked time, rounded up: a wait of 50 advances 17, and any wait
        // of 1 or more advances at least 1.
        now_ += (ms + 2) / 3;
        ++waits;
    }
    int waits = 0;

private:
    platform::core::Millis now_;
};

// The pacing wait lasts its whole time on the tick count, though the clock's waits end early
// and the tick count wraps meanwhile.
TEST(SysExDelayTest, WaitsTheWholeTimeOnTheTickCount) {
    // The second start lies 16 ms before the 32-bit tick count wraps, so the 50 ms wait crosses
    // the wrap.
    for (const platform::core::Millis start :
         {platform::core::Millis{1000}, platform::core::Millis{0xFFFFFFF0}}) {
        ShortWaitClock clock(start);
        const platform::core::ClockOverride use(clock);
        Delay(SysExPacingMs);
        // The elapsed time is at least the pacing time and less than 2 ms beyond it, reached
        // through more than one shortened wait.
        EXPECT_GE(clock.Now() - start, SysExPacingMs) << start;
        EXPECT_LT(clock.Now() - start, SysExPacingMs + 2) << start;
        EXPECT_GT(clock.waits, 1) << start;
    }
}

// A clock whose waits run over, as a sleep woken late does.
class LateWaitClock final : public platform::core::Clock {
public:
    platform::core::Millis Now() const override { return now_; }
    void Wait(std::uint32_t ms) override {
        // Each wait runs 30 ms past what was asked.
        now_ += ms + 30;
        waits.push_back(ms);
    }
    std::vector<std::uint32_t> waits;

private:
    platform::core::Millis now_ = 1000;
};

// A wait of nothing returns at once, and a wait that the clock lets run over is not made again.
TEST(SysExDelayTest, ANilWaitReturnsAtOnceAndALateOneIsNotRepeated) {
    LateWaitClock clock;
    const platform::core::ClockOverride use(clock);
    // A delay of 0 must not call Wait at all.
    Delay(0);
    EXPECT_TRUE(clock.waits.empty());
    EXPECT_EQ(clock.Now(), 1000u);
    Delay(SysExPacingMs);
    EXPECT_EQ(clock.waits, (std::vector<std::uint32_t>{SysExPacingMs}));
    // The clock reaches 1080 = 1000 + 50 + 30, past the 1050 asked for, so no second wait follows.
    // This also shows SysExPacingMs is 50.
    EXPECT_EQ(clock.Now(), 1080u);
}

TEST(SysExChecksumTest, Rule) {
    // Sums the bytes after the five-byte header up to the checksum slot, here 03 + 00 + 10 + 02 +
    // 40 = 55H, and gives what brings that sum to a multiple of 80H: 80H - 55H = 2BH.
    EXPECT_EQ(SysExChecksum(
                  Bytes{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x10, 0x02, 0x40, 0x00, 0xF7}),
              0x2B);
    // A sum that is a multiple of 128 gives 00, never 80H.
    EXPECT_EQ(SysExChecksum(
                  Bytes{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0xF7}),
              0x00);
    EXPECT_EQ(SysExChecksum(Bytes{0xF0, 0x41, 0x10, 0x6A, 0x11, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00,
                                  0x17, 0x18, 0x00, 0xF7}),
              0x4E);
    // Too short to hold anything to sum.
    EXPECT_EQ(SysExChecksum(Bytes{0xF0, 0x41}), 0x00);
}

TEST(SysExChecksumTest, CheckReceivedMessages) {
    const Bytes good{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x00, 0x00, 0x01, 0x7C, 0xF7};
    Bytes bad = good;
    bad[10] = 0x7D;
    // A message checks when its address, data and checksum add up to a multiple of 80H: 03 + 01 +
    // 7CH = 80H, while 7DH leaves 1.
    EXPECT_TRUE(CheckSysExChecksum(good));
    EXPECT_FALSE(CheckSysExChecksum(bad));
    // Only the checksum counts, not who the message is from.
    Bytes foreign = good;
    foreign[1] = 0x43;
    EXPECT_TRUE(CheckSysExChecksum(foreign));
    // Seven bytes hold no address byte to sum, so the check fails.
    EXPECT_FALSE(CheckSysExChecksum(Bytes{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x00, 0xF7}));

    midi::TMyMidiEvent event;
    event.Status = 0xF0;
    // An event with status F0H but no message fails. Once its buffer and length hold the good
    // message, it checks just as the vector does.
    EXPECT_FALSE(CheckSysExChecksum(event));
    event.Sysex = good;
    event.SysexLength = static_cast<std::uint16_t>(good.size());
    EXPECT_TRUE(CheckSysExChecksum(event));
    event.Sysex = bad;
    EXPECT_FALSE(CheckSysExChecksum(event));
}

// The event's length says where its message ends, whatever its buffer holds beyond; a length past
// the buffer must not lead the check to read past it (the sanitizer would say so).
TEST(SysExChecksumTest, AnEventIsCheckedUpToItsOwnLength) {
    const Bytes good{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x00, 0x00, 0x01, 0x7C, 0xF7};
    midi::TMyMidiEvent event;
    event.Status = 0xF0;
    event.Sysex = good;
    event.Sysex.insert(event.Sysex.end(), {0x55, 0x66, 0x77});
    // Three extra bytes lie past the length and are ignored, so the message still checks.
    event.SysexLength = static_cast<std::uint16_t>(good.size());
    EXPECT_TRUE(CheckSysExChecksum(event));

    event.Sysex = good;
    event.SysexLength = 200;
    static_cast<void>(CheckSysExChecksum(event));

    // Eight bytes are enough: one address byte is summed.
    EXPECT_TRUE(CheckSysExChecksum(Bytes{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x05, 0x7B, 0xF7}));
    // 05H + 7BH = 80H checks; 7CH makes the sum 81H.
    EXPECT_FALSE(CheckSysExChecksum(Bytes{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x05, 0x7C, 0xF7}));
}

TEST(SysExChecksumTest, BuildSysExHeaderFramesTheBodyInPlace) {
    TQuintaron state;
    // The 0xEE filler shows which bytes the header, checksum and F7 overwrite around data byte 40H
    // at index 9.
    Bytes image(12, 0xEE);
    image[9] = 0x40;
    // The address is split into its four bytes; the 10H device byte is the one that device ID 17
    // gives.
    BuildSysExHeader(image, 0x03001002);
    EXPECT_EQ(image,
              (Bytes{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x10, 0x02, 0x40, 0x2B, 0xF7}));

    Bytes tooShort(10, 0xEE);
    BuildSysExHeader(tooShort, 0x03001002);
    // Fewer than 12 bytes cannot hold a header, one data byte, a checksum and F7, so the image is
    // left as it was.
    EXPECT_EQ(tooShort, Bytes(10, 0xEE));
}

class SysExSendTest : public fixtures::SendFixture {};

struct MessageCase {
    std::string what;
    std::function<void()> send;
    Bytes expected;
};

TEST_F(SysExSendTest, MessagesByteForByte) {
    TCommon common;
    TTone tone1(1);
    TTone tone3(3);
    TPerformanceCommon performanceCommon;
    TPerformancePart part1(1);
    TRhythmCommon rhythmCommon;
    TRhythmNote note98(98);
    TSystemCommon systemCommon;
    TPartScaleTune tune17(17);
    const std::uint8_t name[12] = {'P', 'a', 'd', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

    // Each address is base plus offset plus parameter. Each expected message carries its own
    // checksum, so an address or data byte that is off also breaks the sum.
    const MessageCase cases[] = {
        {"one byte 40H to 03001002H",
         [] { SendDT1Byte(0x03000000, 0x1000, 0x0002, 0x40); },
         {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x10, 0x02, 0x40, 0x2B, 0xF7}},
        {"whole patch request",
         [] { SendRQ1(PatchEditBuffer, 0, 0, PatchRequestSize); },
         {0xF0, 0x41, 0x10, 0x6A, 0x11, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x17, 0x18, 0x4E,
          0xF7}},
        {"user patch 128 request",
         [] { SendRQ1(PatchBase(false, true, 128), 0, 0, PatchRequestSize); },
         {0xF0, 0x41, 0x10, 0x6A, 0x11, 0x11, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x17, 0x18, 0x41,
          0xF7}},
        {"performance common request",
         [] { SendRQ1(PerformanceEditBuffer, CommonOffset, 0, PerformanceCommonRequestSize); },
         {0xF0, 0x41, 0x10, 0x6A, 0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4D, 0x32,
          0xF7}},
        {"performance part 16 request",
         [] {
             SendRQ1(PerformanceEditBuffer, PerformancePartOffset(16), 0,
                     PerformancePartRequestSize);
         },
         {0xF0, 0x41, 0x10, 0x6A, 0x11, 0x01, 0x00, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x24, 0x3C,
          0xF7}},
        {"rhythm common request",
         [] { SendRQ1(RhythmEditBuffer, CommonOffset, 0, RhythmCommonRequestSize); },
         {0xF0, 0x41, 0x10, 0x6A, 0x11, 0x02, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x69,
          0xF7}},
        {"rhythm note 98 request",
         [] { SendRQ1(RhythmEditBuffer, RhythmNoteOffset(98), 0, RhythmNoteRequestSize); },
         {0xF0, 0x41, 0x10, 0x6A, 0x11, 0x02, 0x09, 0x62, 0x00, 0x00, 0x00, 0x00, 0x3A, 0x59,
          0xF7}},
        {"system common request",
         [] { SendRQ1(SystemBase, CommonOffset, 0, SystemCommonRequestSize); },
         {0xF0, 0x41, 0x10, 0x6A, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5D, 0x23,
          0xF7}},
        {"scale tune 17 request",
         [] { SendRQ1(SystemBase, ScaleTuneOffset(17), 0, ScaleTuneRequestSize); },
         {0xF0, 0x41, 0x10, 0x6A, 0x11, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x17, 0x49,
          0xF7}},
        {"tone 3 parameter 5",
         [&] { tone3.SetParam(5, 0x22); },
         {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x14, 0x05, 0x22, 0x42, 0xF7}},
        {"tone 1 parameter 128 at 0100H past the block",
         [&] { tone1.SetParam(128, 0x05); },
         {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x11, 0x00, 0x05, 0x67, 0xF7}},
        {"patch common parameter 44",
         [&] { common.SetParam(44, 0x02); },
         {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x00, 0x2C, 0x02, 0x4F, 0xF7}},
        {"patch name in one message",
         [&] { common.SetParams(0, name); },
         {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x00, 0x00, 'P',  'a', 'd',
          ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  0x48, 0xF7}},
        {"performance common parameter 45",
         [&] { performanceCommon.SetParam(45, 0x02); },
         {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x01, 0x00, 0x00, 0x2D, 0x02, 0x50, 0xF7}},
        {"performance part 1 parameter 3",
         [&] { part1.SetParam(3, 0x07); },
         {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x01, 0x00, 0x10, 0x03, 0x07, 0x65, 0xF7}},
        {"rhythm name byte",
         [&] { rhythmCommon.SetParams(11, std::span(name + 2, 1)); },
         {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x02, 0x09, 0x00, 0x0B, 'd', 0x06, 0xF7}},
        {"rhythm note of key 98",
         [&] { note98.SetParam(0, 0x10); },
         {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x02, 0x09, 0x62, 0x00, 0x10, 0x03, 0xF7}},
        {"system common parameter 0",
         [&] { systemCommon.SetParam(0, 0x02); },
         {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x00, 0x00, 0x00, 0x00, 0x02, 0x7E, 0xF7}},
        {"scale tune 17 parameter 11",
         [&] { tune17.SetParam(11, 0x41); },
         {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x00, 0x00, 0x20, 0x0B, 0x41, 0x14, 0xF7}},
    };
    for (const MessageCase& c : cases) {
        // Clearing first means Received holds only the current case's messages.
        arrivals.clear();
        c.send();
        EXPECT_EQ(Received(), std::vector<Bytes>{c.expected}) << c.what;
    }
}

// The third byte is DeviceID - 1, from 00H for ID 1 up to 7FH for ID 128. The checksum stays valid
// for each, since the device byte is not summed.
TEST_F(SysExSendTest, DeviceByteIsDeviceIdMinusOne) {
    const struct {
        int id;
        std::uint8_t byte;
    } cases[] = {{17, 0x10}, {16, 0x0F}, {32, 0x1F}, {1, 0x00}, {128, 0x7F}};
    for (const auto& c : cases) {
        state.Config.DeviceID = c.id;
        arrivals.clear();
        SendDT1Byte(0x03000000, 0x1000, 0x0002, 0x40);
        ASSERT_EQ(Received().size(), 1u);
        EXPECT_EQ(Received()[0][2], c.byte) << c.id;
        EXPECT_TRUE(CheckSysExChecksum(Received()[0]));
    }
}

// Each data set waits the 50 ms pacing time: the first arrives at start + 50 and the tenth at
// start + 500.
TEST_F(SysExSendTest, TenDataSetsLeaveFiftyMillisecondsApart) {
    const platform::core::Millis start = clock.Now();
    for (std::uint8_t i = 0; i < 10; ++i)
        SendDT1Byte(PatchEditBuffer, 0, 12, i);
    ASSERT_EQ(Arrivals().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(arrivals[i].time, start + 50 * (i + 1)) << i;
        EXPECT_EQ(arrivals[i].message[9], i);
    }
}

TEST_F(SysExSendTest, TheWaitAppliesWithThePortsClosedToo) {
    state.Midi.SetOnline(false);
    state.MonitorOpen = true;
    const platform::core::Millis start = clock.Now();
    for (std::uint8_t i = 0; i < 10; ++i)
        SendDT1Byte(PatchEditBuffer, 0, 12, i);
    SendRQ1(PatchEditBuffer, 0, 0, PatchRequestSize);
    // Ten data sets and one request, each paced, take 11 × 50 = 550 ms even though nothing goes
    // out.
    EXPECT_EQ(clock.Now(), start + 550);
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(ui.monitor.empty());
}

TEST_F(SysExSendTest, OnlyMessagesOfAtMostFourDataBytesReachTheMonitor) {
    state.MonitorOpen = true;
    const Bytes one{1}, four{1, 2, 3, 4}, five{1, 2, 3, 4, 5};
    SendDT1(PatchEditBuffer, 0, 12, one);
    SendDT1(PatchEditBuffer, 0, 12, four);
    SendDT1(PatchEditBuffer, 0, 12, five);
    SendRQ1(PatchEditBuffer, 0, 0, PatchRequestSize);
    const std::vector<Bytes> received = Received();
    ASSERT_EQ(received.size(), 4u);
    // The one-byte and four-byte data sets and the request appear on the monitor. The five-byte
    // data set is sent but not shown, so received[2] is left out.
    EXPECT_EQ(ui.monitor, (std::vector<Bytes>{received[0], received[1], received[3]}));

    state.MonitorOpen = false;
    SendDT1(PatchEditBuffer, 0, 12, one);
    // With the monitor closed, nothing more is added.
    EXPECT_EQ(ui.monitor.size(), 3u);
}

TEST_F(SysExSendTest, NoByteOfEightyHexOrMoreGoesOut) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // In a debug build, a byte of 80H or more stops the program with a message naming 80H, whether
    // the byte is data, name, address or a device byte. In a release build the statements run
    // instead.
    EXPECT_DEBUG_DEATH(SendDT1Byte(PatchEditBuffer, 0, 12, 0x80), "80H");
    const std::uint8_t name[] = {'P', 0xE9, 'd'};
    EXPECT_DEBUG_DEATH(SendDT1(PatchEditBuffer, 0, 0, name), "80H");
#ifdef NDEBUG
    // Refused whole: a data byte cut to 7 bits would write a value nobody chose.
    EXPECT_TRUE(Received().empty());
#endif
    // Address 80000000H puts 80H in the first address byte.
    EXPECT_DEBUG_DEATH(SendDT1Byte(0x80000000, 0, 0, 0x01), "80H");
    // Device ID 200 gives a device byte of 199, over 7FH.
    state.Config.DeviceID = 200;
    EXPECT_DEBUG_DEATH(SendDT1Byte(PatchEditBuffer, 0, 12, 0x01), "80H");
}

TEST_F(SysExSendTest, AFailingOutputRaisesOutOfTheSend) {
    output->Close();
    // With the output closed, the send raises instead of returning quietly.
    EXPECT_THROW(SendDT1Byte(PatchEditBuffer, 0, 12, 1), platform::core::Exception);
}

TEST_F(SysExSendTest, AFailingOutputRaisesOutOfARequestToo) {
    output->Close();
    EXPECT_THROW(SendRQ1(PatchEditBuffer, 0, 0, PatchRequestSize), platform::core::Exception);
}

// The wait answers no window message: a timer due during it ticks only once the send is over.
TEST_F(SysExSendTest, NoTimerTicksDuringTheWait) {
    platform::core::TTimer timer(nullptr);
    int ticks = 0;
    // The timer is due every 10 ms, yet the two paced sends take 100 ms of clock time without a
    // tick.
    timer.SetInterval(10);
    timer.SetOnTimer([&](platform::core::TObject*) { ++ticks; });
    timer.SetEnabled(true);
    SendDT1Byte(PatchEditBuffer, 0, 12, 1);
    SendRQ1(PatchEditBuffer, 0, 0, PatchRequestSize);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(Received().size(), 2u);
    // Running the message loop for 10 ms lets the timer tick.
    platform::core::RunFor(clock, 10);
    EXPECT_GE(ticks, 1);
}

// What the driver posts while the wait runs (a received event's message) is handled only once the
// send is over.
TEST_F(SysExSendTest, AMessagePostedDuringTheWaitIsHandledAfterTheSend) {
    constexpr platform::core::UINT InputMessage = 0x3C3;
    std::vector<platform::core::Millis> handled;
    // The handler records the clock time at which it sees the chosen message number.
    platform::core::MessageWindow window([&](platform::core::TMessage& message) {
        if (message.Msg == InputMessage) handled.push_back(clock.Now());
    });
    const platform::core::Millis start = clock.Now();
    // The post falls 20 ms into the 50 ms wait, and is handled only when messages are processed
    // after the send.
    clock.Schedule(start + 20,
                   [&] { platform::core::PostMessage(window.Handle(), InputMessage, 0, 0); });
    SendDT1Byte(PatchEditBuffer, 0, 12, 1);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(clock.Now(), start + 50);
    EXPECT_EQ(Received().size(), 1u);
    platform::core::ProcessMessages();
    EXPECT_EQ(handled, (std::vector<platform::core::Millis>{start + 50}));
}

// The wait counts elapsed time, so it is 50 ms also where the 32-bit tick count wraps round.
TEST_F(SysExSendTest, TheWaitIsFiftyMillisecondsAcrossTheTickCountsWrap) {
    platform::core::ManualClock nearWrap(0xFFFFFFF0u);
    platform::core::ClockOverride wrapping(nearWrap);
    // With the ports closed, only the wait takes time.
    state.Midi.SetOnline(false);
    SendDT1Byte(PatchEditBuffer, 0, 12, 1);
    EXPECT_EQ(nearWrap.Now(), platform::core::Millis{0xFFFFFFF0u} + 50);
    // 0xFFFFFFF0 + 50 passes 2^32 by 34, so the 32-bit tick count reads 34 while the clock's own
    // count keeps going.
    EXPECT_EQ(platform::core::GetTickCount(), 34u);
}

class SysExSendWithoutPortsTest : public fixtures::SendFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp, so the fixture starts without ports.
        createPorts = false;
        SendFixture::SetUp();
    }
};

TEST_F(SysExSendWithoutPortsTest, WithoutAnOutputNothingIsSent) {
    state.MonitorOpen = true;
    // With no output the send reaches nothing and raises nothing.
    SendDT1Byte(PatchEditBuffer, 0, 12, 1);
    EXPECT_TRUE(Received().empty());
}

} // namespace
} // namespace model
