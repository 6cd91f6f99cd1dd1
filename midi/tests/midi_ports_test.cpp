/*
 * Tests for MIDI input and output ports against a virtual instrument driven by a manual clock. The
 * simulated driver delivers a message only when the clock reaches its time. The input port then
 * keeps it in a ring of fixed capacity, and only the message pump (ProcessMessages, or RunFor)
 * calls the OnMidiInput and OnOverflow handlers. System-exclusive data lands in a pool of driver
 * buffers, each given back to the driver once its event is read or dropped. Output ports send
 * short and long messages that the instrument records and answers. Unless a test adds or unplugs a
 * pair, the only device is the instrument's pair, device 0.
 */
#include "midi/midi_input.h"
#include "midi/midi_output.h"

#include "platform/core/message_loop.h"
#include "testsupport/virtual_instrument.h"

#include <gtest/gtest.h>

#include <thread>

using namespace midi;
using platform::core::ClockOverride;
using platform::core::ManualClock;
using platform::core::ProcessMessages;
using platform::core::RunFor;
using testsupport::Bytes;
using testsupport::SimInstrument;
using testsupport::VirtualInstrument;

namespace {

// Members are built in declaration order, and that order is needed: the clock comes first, then
// the override that installs it, then the instrument that uses it, then the reference into the
// instrument's wire.
class MidiPorts : public ::testing::Test {
protected:
    // Each test starts with an empty message loop, so no notification queued by an earlier test
    // reaches this one.
    MidiPorts() { platform::core::ResetMessageLoop(); }

    // Times are absolute milliseconds, and the clock starts at 5000. A message delivered at 5040
    // to a port started at 5000 thus reports Time 40, which shows that event times count from
    // Start and not from the clock's zero.
    ManualClock clock{5000};
    ClockOverride clockOverride{clock};
    VirtualInstrument synth{clock};
    // Valid as long as synth is, which is declared just before it.
    platform::midi::VirtualMidi& wire = synth.Midi();

    // What the far side sends, delivered by the driver `after` ms from now.
    void FromSynth(Bytes message, platform::core::Millis after = 0) {
        // The delivery time is absolute, so nothing reaches the port until the clock is advanced
        // to Now() + after.
        wire.Deliver(synth.Pair(), std::move(message), clock.Now() + after);
    }

    // Opens the instrument's input by name and starts it. A failed Open is only an EXPECT, so the
    // test goes on with the port unopened.
    std::unique_ptr<TMidiInput> OpenedInput() {
        auto in = std::make_unique<TMidiInput>(nullptr);
        in->SetProductName(VirtualInstrument::DefaultName);
        EXPECT_TRUE(in->Open());
        in->Start();
        return in;
    }

    // Drains the ring, taking ownership of each event, until PendingCount reaches zero.
    static std::vector<std::unique_ptr<TMyMidiEvent>> ReadAll(TMidiInput& in) {
        std::vector<std::unique_ptr<TMyMidiEvent>> events;
        while (in.PendingCount() > 0)
            events.push_back(in.ReadEvent());
        return events;
    }
};

// Returns the message of an E thrown by f, or a text no expected message equals. An exception of
// any other type passes through.
template <class E, class F> std::string TextOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// Builds F0, then data bytes (i * 7 + seed) & 0x7F, then F7. For example, length 4 with seed 0
// gives F0 07 0E F7. Masking keeps the inner bytes below 0x80, so only the two ends are status
// bytes.
Bytes Sysex(std::size_t length, std::uint8_t seed = 0) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) & 0x7F);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

} // namespace

TEST_F(MidiPorts, ShortMessagesArriveThroughTheRingOnTheUserInterfaceThread) {
    auto in = OpenedInput();
    std::vector<TMyMidiEvent> got;
    in->OnMidiInput = [&](platform::core::TObject* sender) {
        EXPECT_EQ(sender, in.get());
        while (in->PendingCount() > 0)
            got.push_back(*in->ReadEvent());
    };
    FromSynth({0x91, 0x3C, 0x64}, 40);
    FromSynth({0xC1, 0x05}, 40);
    // Both messages fall due at 5040 and the driver puts them in the ring, but no handler runs
    // before the pump.
    clock.Advance(50);
    EXPECT_TRUE(got.empty()) << "only the pump delivers";
    ProcessMessages();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Status, 0x91);
    EXPECT_EQ(got[0].Data1, 0x3C);
    EXPECT_EQ(got[0].Data2, 0x64);
    EXPECT_EQ(got[0].Time, 40u);
    EXPECT_EQ(got[0].SysexLength, 0u);
    EXPECT_TRUE(got[0].Sysex.empty());
    EXPECT_EQ(got[1].Status, 0xC1);
    EXPECT_EQ(got[1].Data1, 0x05);
    // A two-byte program change reads Data2 as 0.
    EXPECT_EQ(got[1].Data2, 0x00);
}

// Of the 4500 messages, the F8 and FE bytes never take a slot, as the counts show. So 1024 of the
// 1500 note-ons fit and 476 overflow, with one OnOverflow call per lost message, made by the pump.
TEST_F(MidiPorts, ABurstFromAnotherThreadFillsTheRingAndSignalsOverflow) {
    auto in = OpenedInput();
    ASSERT_EQ(in->Capacity(), 1024);
    int overflows = 0;
    in->OnOverflow = [&](platform::core::TObject*) { ++overflows; };
    for (int i = 0; i < 1500; ++i) {
        FromSynth({0xF8});
        FromSynth({0x90, static_cast<std::uint8_t>(i & 0x7F), 0x40});
        FromSynth({0xFE});
    }
    // The driver side runs on another thread, as a real driver callback would.
    std::thread driver([&] { clock.Advance(0); });
    driver.join();
    EXPECT_EQ(in->PendingCount(), 1024);
    ProcessMessages();
    EXPECT_EQ(overflows, 1500 - 1024);

    // The oldest messages are kept and the newest are lost. Note 0 is first, and notes 1024 to
    // 1499 are gone.
    auto first = in->ReadEvent();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Status, 0x90);
    EXPECT_EQ(first->Data1, 0);
    // Reading one event freed a slot, so this note-off fits without a further overflow.
    FromSynth({0x80, 0x01, 0x00});
    RunFor(clock, 0);
    EXPECT_EQ(in->PendingCount(), 1024) << "reading one made room for one";
    EXPECT_EQ(overflows, 1500 - 1024);

    auto events = ReadAll(*in);
    ASSERT_EQ(events.size(), 1024u);
    // The 1023 remaining notes are 1 to 1023, with Data1 masked to seven bits, followed by the
    // note-off.
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i]->Status, 0x90);
        EXPECT_EQ(events[i]->Data1, (i + 1) & 0x7F);
    }
    EXPECT_EQ(events.back()->Status, 0x80);
    EXPECT_FALSE(in->ReadEvent());
}

TEST_F(MidiPorts, SysexOnlyDropsShortMessagesAndTakesEffectWhileOpen) {
    auto in = OpenedInput();
    in->SetSysexOnly(true);
    EXPECT_TRUE(in->SysexOnly());
    // Of these three, only the system-exclusive message is stored.
    FromSynth({0x90, 0x3C, 0x40});
    FromSynth({0xF0, 0x41, 0x10, 0xF7});
    FromSynth({0xB0, 0x07, 0x64});
    RunFor(clock, 0);
    auto events = ReadAll(*in);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Status, 0xF0);
    EXPECT_EQ(events[0]->Sysex, (Bytes{0xF0, 0x41, 0x10, 0xF7}));

    // Switching back while open takes effect for the next message.
    in->SetSysexOnly(false);
    FromSynth({0x90, 0x3C, 0x40});
    RunFor(clock, 0);
    EXPECT_EQ(in->PendingCount(), 1);
}

TEST_F(MidiPorts, ALongSysexArrivesInBufferSizedPiecesThatEachKeepTheirBytes) {
    auto in = OpenedInput();
    ASSERT_EQ(in->SysexBufferSize(), 4096);
    ASSERT_EQ(in->SysexBufferCount(), 16);
    // 10000 bytes in 4096-byte buffers make pieces of 4096, 4096 and 1808 bytes, and each piece is
    // marked F0.
    Bytes dump = Sysex(10000);
    FromSynth(dump);
    RunFor(clock, 0);
    auto events = ReadAll(*in);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]->SysexLength, 4096);
    EXPECT_EQ(events[1]->SysexLength, 4096);
    EXPECT_EQ(events[2]->SysexLength, 10000 - 2 * 4096);
    Bytes joined;
    for (const auto& e : events) {
        EXPECT_EQ(e->Status, 0xF0);
        EXPECT_EQ(e->Sysex.size(), e->SysexLength);
        joined.insert(joined.end(), e->Sysex.begin(), e->Sysex.end());
    }
    EXPECT_EQ(joined, dump);

    // All sixteen buffers again, so the next dump reuses the ones just read.
    for (int i = 0; i < 6; ++i)
        FromSynth(Sysex(10000, static_cast<std::uint8_t>(i + 1)));
    // These dumps refill the buffers that held the first dump's pieces.
    RunFor(clock, 0);
    ReadAll(*in);
    Bytes again;
    // The first dump's events still hold their own bytes after their buffers were refilled.
    for (const auto& e : events)
        again.insert(again.end(), e->Sysex.begin(), e->Sysex.end());
    EXPECT_EQ(again, dump) << "events own their bytes";
}

TEST_F(MidiPorts, EachBufferGoesBackToTheDriverWhenItsEventIsRead) {
    auto in = std::make_unique<TMidiInput>(nullptr);
    // With one buffer of 8 bytes, each three-byte message fits in it, and reading the event frees
    // it for the next.
    in->SetSysexBufferCount(1);
    in->SetSysexBufferSize(8);
    ASSERT_TRUE(in->Open());
    in->Start();
    for (std::uint8_t i = 0; i < 3; ++i) {
        FromSynth({0xF0, i, 0xF7});
        RunFor(clock, 0);
        auto event = in->ReadEvent();
        ASSERT_TRUE(event) << int{i};
        EXPECT_EQ(event->Sysex, (Bytes{0xF0, i, 0xF7}));
    }
    // With the one buffer unread, the next message finds none and is lost, as with a driver.
    FromSynth({0xF0, 1, 0xF7});
    // The first of these takes the only buffer and stays unread, so this one is lost.
    FromSynth({0xF0, 2, 0xF7});
    RunFor(clock, 0);
    EXPECT_EQ(in->PendingCount(), 1);
}

TEST_F(MidiPorts, ABufferWhoseEventFoundTheRingFullIsGivenBackToTheDriver) {
    auto in = std::make_unique<TMidiInput>(nullptr);
    // Three ring slots and three 4-byte buffers. Three notes fill the ring, so the
    // system-exclusive message that follows overflows.
    in->SetCapacity(3);
    in->SetSysexBufferCount(3);
    in->SetSysexBufferSize(4);
    ASSERT_TRUE(in->Open());
    in->Start();
    int overflows = 0;
    in->OnOverflow = [&](platform::core::TObject*) { ++overflows; };
    for (std::uint8_t i = 0; i < 3; ++i)
        FromSynth({0x90, i, 0x40});
    FromSynth({0xF0, 0x01, 0x02, 0xF7});
    RunFor(clock, 0);
    EXPECT_EQ(overflows, 1);
    EXPECT_EQ(ReadAll(*in).size(), 3u);

    // 12 bytes need all three 4-byte buffers, which works only if the overflowing message's buffer
    // was given back.
    Bytes dump = Sysex(12);
    FromSynth(dump);
    RunFor(clock, 0);
    auto events = ReadAll(*in);
    ASSERT_EQ(events.size(), 3u) << "all three buffers are at the driver again";
    Bytes joined;
    for (const auto& e : events)
        joined.insert(joined.end(), e->Sysex.begin(), e->Sysex.end());
    EXPECT_EQ(joined, dump);
}

TEST_F(MidiPorts, AfterCloseQueuedNotificationsCallNothingAndReadEventReturnsNull) {
    auto in = OpenedInput();
    int inputs = 0;
    int overflows = 0;
    in->OnMidiInput = [&](platform::core::TObject*) { ++inputs; };
    in->OnOverflow = [&](platform::core::TObject*) { ++overflows; };
    EXPECT_FALSE(in->ReadEvent()) << "empty ring";
    // 1024 notes fill the ring and 6 overflow, so both kinds of notification are queued when Close
    // runs.
    for (int i = 0; i < 1030; ++i)
        FromSynth({0x90, 0x3C, 0x40});
    clock.Advance(0); // delivered by the driver, not yet by the pump
    // Close empties the ring, and the notifications still queued call neither handler.
    in->Close();
    EXPECT_EQ(in->PendingCount(), 0);
    EXPECT_FALSE(in->ReadEvent()) << "closed port";
    ProcessMessages();
    EXPECT_EQ(inputs, 0);
    EXPECT_EQ(overflows, 0);
    in->Close(); // closing again does nothing

    // Reopening does not bring back the 1024 events from before Close.
    ASSERT_TRUE(in->Open());
    in->Start();
    ProcessMessages();
    EXPECT_EQ(inputs, 0) << "a reopened port starts with an empty ring";
}

TEST_F(MidiPorts, SendLongCopiesTheBytesAndReportsEachMessageOnce) {
    TMidiOutput out(nullptr);
    out.SetProductName(VirtualInstrument::DefaultName);
    ASSERT_TRUE(out.Open());
    int done = 0;
    out.Onmidioutput = [&](platform::core::TObject* sender) {
        EXPECT_EQ(sender, &out);
        ++done;
    };
    // Device id 0x10, address 03 00 00 00, three data bytes. The instrument stores them, as the
    // Read below checks.
    Bytes first = SimInstrument::MakeDataSet(0x10, 0x03000000, {1, 2, 3});
    Bytes buffer = first;
    out.SendLong(buffer.data(), static_cast<std::uint16_t>(buffer.size()));
    // SendLong copied the message, so changing the caller's buffer straight after does not change
    // what is sent.
    std::fill(buffer.begin(), buffer.end(), 0x00); // overwritten at once
    Bytes second = SimInstrument::MakeDataRequest(0x10, 0x03000000, 3);
    buffer = second;
    out.SendLong(buffer.data(), static_cast<std::uint16_t>(buffer.size()));
    buffer.assign(buffer.size(), 0x7F);
    // Short messages do not call Onmidioutput; only the two long ones do.
    out.SendShort(0x90, 0x3C, 0x40);
    RunFor(clock, 10);
    EXPECT_EQ(done, 2);
    auto received = synth.Instrument().Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0], first);
    EXPECT_EQ(received[1], second);
    EXPECT_EQ(received[2], (Bytes{0x90, 0x3C, 0x40}));
    EXPECT_EQ(synth.Instrument().Read(0x03000000, 3), (Bytes{1, 2, 3}));
    // A second run shows that each long message was reported once only.
    RunFor(clock, 10);
    EXPECT_EQ(done, 2);
}

TEST_F(MidiPorts, SendEventSendsSysexAsLongAndTheRestAsShort) {
    TMidiOutput out(nullptr);
    TMyMidiEvent note;
    note.Status = 0x92;
    note.Data1 = 0x40;
    note.Data2 = 0x10;
    // Sending on an unopened port raises.
    EXPECT_EQ(TextOf<EmidioutputError>([&] { out.SendEvent(note); }),
              "MIDI Output device not open");
    ASSERT_TRUE(out.Open());
    TMyMidiEvent sysex;
    sysex.Status = 0xF0;
    sysex.Sysex = {0xF0, 0x41, 0xF7};
    sysex.SysexLength = 3;
    out.SendEvent(note);
    // Status F0 makes SendEvent send the Sysex bytes as a long message.
    out.SendEvent(sysex);
    RunFor(clock, 0);
    auto received = synth.Instrument().Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (Bytes{0x92, 0x40, 0x10}));
    EXPECT_EQ(received[1], sysex.Sysex);
}

TEST_F(MidiPorts, ADataRequestIsAnsweredThroughTheInput) {
    // With wire time on, each byte takes 10 bits at MIDI's 31250 bits per second, which is 0.32
    // ms. The 15-byte request and the 15-byte reply each take 4.8 ms, so the reply completes at
    // 9.6 ms.
    synth.SetWireTime(true);
    synth.Instrument().Write(0x03001000, {10, 20, 30, 40});
    TMidiOutput out(nullptr);
    ASSERT_TRUE(out.Open());
    auto in = OpenedInput();
    std::vector<Bytes> replies;
    in->OnMidiInput = [&](platform::core::TObject*) {
        while (auto e = in->ReadEvent())
            replies.push_back(e->Sysex);
    };
    Bytes request = SimInstrument::MakeDataRequest(0x10, 0x03001000, 4);
    out.SendLong(request.data(), static_cast<std::uint16_t>(request.size()));
    // 15 bytes out take 4.8 ms: the instrument has the request in the 5th millisecond;
    // 15 bytes back take 4.8 ms more.
    RunFor(clock, 9);
    // At 9 ms the reply is still on the wire; by 10 ms it has arrived.
    EXPECT_TRUE(replies.empty());
    RunFor(clock, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], SimInstrument::MakeDataSet(0x10, 0x03001000, {10, 20, 30, 40}));
}

TEST_F(MidiPorts, DeviceChoiceErrorsCarryTheirTexts) {
    TMidiOutput out(nullptr);
    TMidiInput in(nullptr);
    // Only device 0 exists, so 1 is out of range. For output, -1 is the mapper; for input, -1 is
    // invalid.
    EXPECT_EQ(TextOf<EmidioutputError>([&] { out.SetDeviceID(1); }), "Invalid device ID");
    EXPECT_EQ(TextOf<EmidioutputError>([&] { out.SetDeviceID(-2); }), "Invalid device ID");
    EXPECT_EQ(TextOf<EMidiInputError>([&] { in.SetDeviceID(1); }), "Invalid device ID");
    EXPECT_EQ(TextOf<EMidiInputError>([&] { in.SetDeviceID(-1); }), "Invalid device ID");

    out.SetDeviceID(-1);
    EXPECT_EQ(out.ProductName(), "MIDI Mapper");
    out.SetDeviceID(0);
    EXPECT_EQ(out.ProductName(), VirtualInstrument::DefaultName);
    EXPECT_EQ(in.DeviceID(), 0);
    EXPECT_EQ(in.ProductName(), VirtualInstrument::DefaultName);

    EXPECT_EQ(TextOf<EmidioutputError>([&] { out.SetProductName("Nope"); }),
              "MIDI output Device Nope not installed");
    EXPECT_EQ(TextOf<EMidiInputError>([&] { in.SetProductName("Nope"); }),
              "MIDI Input Device Nope not installed ");
    // A failed name lookup leaves the device as it was.
    EXPECT_EQ(out.DeviceID(), 0);
    out.SetProductName("MIDI Mapper");
    EXPECT_EQ(out.DeviceID(), -1);

    ASSERT_TRUE(out.Open());
    ASSERT_TRUE(in.Open());
    // Each change must raise with its exact text while the port is open. Note the spelling
    // "SysexBuffercount".
    struct Case {
        std::function<void()> change;
        const char* text;
    } cases[] = {
        {[&] { out.SetDeviceID(0); }, "Change to DeviceID while device was open"},
        {[&] { out.SetProductName("Sim Instrument"); },
         "Change to ProductName while device was open"},
        {[&] { in.SetDeviceID(0); }, "Change to DeviceID while device was open"},
        {[&] { in.SetProductName("Sim Instrument"); },
         "Change to ProductName while device was open"},
        {[&] { in.SetSysexBufferSize(100); }, "Change to SysexBufferSize while device was open"},
        {[&] { in.SetSysexBufferCount(2); }, "Change to SysexBuffercount while device was open"},
    };
    for (const auto& c : cases) {
        try {
            c.change();
            // Reached only if change() returned normally.
            ADD_FAILURE() << "nothing raised for " << c.text;
        } catch (const platform::core::Exception& e) {
            EXPECT_EQ(e.Message(), c.text);
        }
    }
    // Refused changes leave the values as they were before.
    EXPECT_EQ(out.DeviceID(), -1);
    EXPECT_EQ(in.SysexBufferSize(), 4096);
}

TEST_F(MidiPorts, DriverFailuresRaiseTheDriverText) {
    TMidiOutput out(nullptr);
    // Sending on a port that was never opened reports the driver's invalid-handle text.
    EXPECT_EQ(TextOf<EmidioutputError>([&] { out.SendShort(0x90, 1, 2); }),
              MidiOutputErrorText(platform::midi::MMSYSERR_INVALHANDLE));
    EXPECT_NE(MidiOutputErrorText(platform::midi::MMSYSERR_INVALHANDLE),
              "Specified error number is out of range");
    // An error code the driver does not know gets the fallback text.
    EXPECT_EQ(MidiOutputErrorText(4711), "Specified error number is out of range");
    EXPECT_EQ(MidiInputErrorText(4711), "Specified error number is out of range");
    EXPECT_FALSE(out.Close()) << "closing a closed port";
}

TEST_F(MidiPorts, OpenOnABusyDeviceReturnsFalseAndRaisesNothing) {
    TMidiOutput first(nullptr), second(nullptr);
    TMidiInput firstIn(nullptr), secondIn(nullptr);
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(firstIn.Open());
    // The device is already held by the first ports, so Open returns false rather than raising.
    // For input, Error keeps the driver's code.
    EXPECT_FALSE(second.Open());
    EXPECT_FALSE(secondIn.Open());
    EXPECT_EQ(secondIn.Error(), platform::midi::MMSYSERR_ALLOCATED);
    EXPECT_TRUE(first.Close());
    firstIn.Close();
    // Once the first ports are closed, the second pair can open the same device.
    EXPECT_TRUE(second.Open());
    EXPECT_TRUE(secondIn.Open());
    secondIn.Start();
    int inputs = 0;
    secondIn.OnMidiInput = [&](platform::core::TObject*) { ++inputs; };
    FromSynth({0x90, 1, 1});
    RunFor(clock, 0);
    EXPECT_EQ(inputs, 1) << "the fresh callback record reaches the new window";
}

TEST_F(MidiPorts, AnInputOpenThatFailsHalfwayLeavesTheDeviceFree) {
    // The driver accepts only four buffers.
    wire.SetBufferLimit(synth.Pair(), 4);
    TMidiInput in(nullptr);
    // The port asks for its default of sixteen buffers, so Open fails with NOMEM.
    EXPECT_FALSE(in.Open()) << "sixteen buffers, the driver takes four";
    EXPECT_EQ(in.Error(), platform::midi::MMSYSERR_NOMEM);
    EXPECT_EQ(in.PendingCount(), 0);
    in.SetSysexBufferCount(4);
    // The failed open did not keep the device, so asking for four buffers succeeds.
    ASSERT_TRUE(in.Open());
    in.Start();
    FromSynth({0xF0, 0x7F, 0xF7});
    RunFor(clock, 0);
    EXPECT_EQ(in.PendingCount(), 1);
}

TEST_F(MidiPorts, IdenticalInterfacesAreEachSelectableByName) {
    // A second pair with the same name gets the suffix " #2" and becomes device 1.
    wire.AddPair(VirtualInstrument::DefaultName);
    TMidiOutput out(nullptr), out2(nullptr);
    TMidiInput in2(nullptr);
    out.SetProductName("Sim Instrument");
    out2.SetProductName("Sim Instrument #2");
    in2.SetProductName("Sim Instrument #2");
    EXPECT_EQ(out.DeviceID(), 0);
    EXPECT_EQ(out2.DeviceID(), 1);
    EXPECT_EQ(in2.DeviceID(), 1);
    EXPECT_TRUE(out.Open());
    EXPECT_TRUE(out2.Open());
    EXPECT_TRUE(in2.Open());
}

TEST_F(MidiPorts, AnOwnerFreesItsPortsAndTheirDevices) {
    platform::core::TComponent owner(nullptr);
    auto& out = owner.Own<TMidiOutput>();
    auto& in = owner.Own<TMidiInput>();
    ASSERT_TRUE(out.Open());
    ASSERT_TRUE(in.Open());
    // Freeing a port through its owner closes its device, so the fresh ports below can open it.
    owner.FreeComponent(out);
    owner.FreeComponent(in);
    TMidiOutput again(nullptr);
    TMidiInput againIn(nullptr);
    EXPECT_TRUE(again.Open());
    EXPECT_TRUE(againIn.Open());
}

TEST_F(MidiPorts, AnOpenedPortReceivesNothingUntilStartedAndTimesCountFromTheStart) {
    TMidiInput in(nullptr);
    EXPECT_FALSE(in.SysexOnly());
    EXPECT_EQ(in.Capacity(), 1024);
    ASSERT_TRUE(in.Open());
    // Arrives after Open but before Start and is never stored, not even once the port is started.
    FromSynth({0x90, 0x3C, 0x40});
    RunFor(clock, 100);
    EXPECT_EQ(in.PendingCount(), 0) << "open but not started";
    in.Start();
    // Start was at 5100 and the message comes at 5130, so Time is 30.
    FromSynth({0x80, 0x3C, 0x40}, 30);
    RunFor(clock, 30);
    auto event = in.ReadEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Status, 0x80);
    EXPECT_EQ(event->Time, 30u);
    EXPECT_FALSE(in.ReadEvent());
}

TEST_F(MidiPorts, SysexOnlySetBeforeOpenDropsShortMessagesOnceOpen) {
    TMidiInput in(nullptr);
    // A setting made before Open applies from the first message after it.
    in.SetSysexOnly(true);
    ASSERT_TRUE(in.Open());
    in.Start();
    FromSynth({0x90, 0x3C, 0x40});
    FromSynth({0xF0, 0x41, 0xF7});
    RunFor(clock, 0);
    auto events = ReadAll(in);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Status, 0xF0);
}

TEST_F(MidiPorts, WithoutSysexBuffersThePortStillOpensAndShortMessagesArrive) {
    for (const bool noCount : {true, false}) {
        SCOPED_TRACE(noCount ? "count 0" : "size 0");
        TMidiInput in(nullptr);
        // With no buffers, or with zero-sized ones, Open still succeeds. System-exclusive messages
        // are lost and short ones still arrive.
        if (noCount)
            in.SetSysexBufferCount(0);
        else
            in.SetSysexBufferSize(0);
        ASSERT_TRUE(in.Open());
        in.Start();
        FromSynth({0xF0, 0x41, 0xF7});
        FromSynth({0x90, 0x3C, 0x40});
        RunFor(clock, 0);
        auto events = ReadAll(in);
        ASSERT_EQ(events.size(), 1u) << "the system-exclusive message found no buffer";
        EXPECT_EQ(events[0]->Status, 0x90);
        // Closing frees the device for the next iteration's port.
        in.Close();
    }
}

TEST_F(MidiPorts, ANotificationThatFindsTheRingEmptiedCallsNoHandler) {
    auto in = OpenedInput();
    int calls = 0;
    in->OnMidiInput = [&](platform::core::TObject*) {
        ++calls;
        // This handler drains the ring on its first call. Notifications for the other two messages
        // then find the ring empty and call no handler.
        ReadAll(*in);
    };
    for (std::uint8_t i = 0; i < 3; ++i)
        FromSynth({0x90, i, 0x40});
    RunFor(clock, 0);
    EXPECT_EQ(calls, 1) << "the first call took all three";

    // A handler that takes one event a call is called once for each.
    std::vector<int> notes;
    // Taking one event per call leaves something for each later notification, so the handler runs
    // three times.
    in->OnMidiInput = [&](platform::core::TObject*) { notes.push_back(in->ReadEvent()->Data1); };
    for (std::uint8_t i = 0; i < 3; ++i)
        FromSynth({0x90, static_cast<std::uint8_t>(10 + i), 0x40});
    RunFor(clock, 0);
    EXPECT_EQ(notes, (std::vector<int>{10, 11, 12}));
}

TEST_F(MidiPorts, ASysexOfExactlyOneBufferIsOneEventAndOneByteMoreIsTwo) {
    TMidiInput in(nullptr);
    in.SetSysexBufferSize(16);
    in.SetSysexBufferCount(4);
    ASSERT_TRUE(in.Open());
    in.Start();
    // Exactly one buffer's length makes a single event.
    FromSynth(Sysex(16));
    RunFor(clock, 0);
    auto events = ReadAll(in);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Sysex, Sysex(16));
    // One byte more spills the final F7 into a second piece of its own.
    FromSynth(Sysex(17, 3));
    RunFor(clock, 0);
    events = ReadAll(in);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->SysexLength, 16);
    EXPECT_EQ(events[1]->SysexLength, 1);
    EXPECT_EQ(events[1]->Sysex, (Bytes{0xF7}));
}

TEST_F(MidiPorts, ANewCapacityTakesEffectAtTheNextOpen) {
    TMidiInput in(nullptr);
    ASSERT_TRUE(in.Open());
    // Allowed while open and reported at once, but the ring keeps its old size until the next
    // Open.
    in.SetCapacity(2);
    EXPECT_EQ(in.Capacity(), 2);
    in.Close();
    ASSERT_TRUE(in.Open());
    in.Start();
    int overflows = 0;
    in.OnOverflow = [&](platform::core::TObject* sender) {
        EXPECT_EQ(sender, &in);
        ++overflows;
    };
    for (std::uint8_t i = 0; i < 3; ++i)
        FromSynth({0x90, i, 0x40});
    // Two ring slots for three notes give two pending events and one overflow.
    RunFor(clock, 0);
    EXPECT_EQ(in.PendingCount(), 2);
    EXPECT_EQ(overflows, 1);
}

TEST_F(MidiPorts, AHandlerMayCloseThePortOrInstallAnotherHandler) {
    auto in = OpenedInput();
    std::vector<int> seen;
    auto second = [&](platform::core::TObject*) { seen.push_back(100 + in->ReadEvent()->Data1); };
    // The first handler's captures are gone once it has replaced itself.
    auto owned = std::make_shared<std::vector<int>>();
    in->OnMidiInput = [&, owned](platform::core::TObject*) {
        owned->push_back(in->ReadEvent()->Data1);
        seen.push_back(owned->back());
        in->OnMidiInput = second;
    };
    owned.reset();
    FromSynth({0x90, 1, 0x40});
    FromSynth({0x90, 2, 0x40});
    RunFor(clock, 0);
    // Note 1 goes to the first handler, which installs the second, and the second handles note 2.
    EXPECT_EQ(seen, (std::vector<int>{1, 102}));

    in->OnMidiInput = [&](platform::core::TObject*) {
        seen.push_back(in->ReadEvent()->Data1);
        // Closing inside the handler means note 4's queued notification calls nothing.
        in->Close();
    };
    FromSynth({0x90, 3, 0x40});
    FromSynth({0x90, 4, 0x40});
    RunFor(clock, 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 102, 3})) << "closed within the first call";
    EXPECT_FALSE(in->ReadEvent());
}

TEST_F(MidiPorts, AFreedPortLeavesItsQueuedNotificationsHarmless) {
    int inputs = 0;
    int overflows = 0;
    {
        auto in = OpenedInput();
        // A capacity of 1, applied by reopening, makes the second note and the system-exclusive
        // message overflow, so both kinds of notification are queued.
        in->SetCapacity(1);
        in->Close();
        ASSERT_TRUE(in->Open());
        in->Start();
        in->OnMidiInput = [&](platform::core::TObject*) { ++inputs; };
        in->OnOverflow = [&](platform::core::TObject*) { ++overflows; };
        FromSynth({0x90, 1, 0x40});
        FromSynth({0x90, 2, 0x40});
        FromSynth({0xF0, 0x41, 0xF7});
        clock.Advance(0); // delivered by the driver, not yet by the pump
    }
    // The port was destroyed at the end of the block, and pumping its queued notifications calls
    // neither handler.
    ProcessMessages();
    EXPECT_EQ(inputs, 0);
    EXPECT_EQ(overflows, 0);
}

TEST_F(MidiPorts, AProductNameMustMatchExactly) {
    TMidiInput in(nullptr);
    // Case, prefixes and trailing spaces all count, so each of these names fails.
    for (const char* name : {"sim instrument", "Sim", "Sim Instrument "}) {
        EXPECT_EQ(TextOf<EMidiInputError>([&] { in.SetProductName(name); }),
                  std::string("MIDI Input Device ") + name + " not installed ");
    }
    // Each failed lookup left the port on device 0.
    EXPECT_EQ(in.DeviceID(), 0);
}

// A name read with the rest of a stored form is not looked up while the form is loading, so a
// device that is gone leaves the port on the device it had.
TEST_F(MidiPorts, AProductNameSetWhileLoadingIsIgnored) {
    TMidiInput in(nullptr);
    // While loading, a name that matches no device is ignored instead of raising.
    in.BeginLoading();
    in.SetProductName("Nope");
    EXPECT_EQ(in.DeviceID(), 0);
    EXPECT_EQ(in.ProductName(), VirtualInstrument::DefaultName);
    // Once loading ends, the same name raises again.
    in.EndLoading();
    EXPECT_EQ(TextOf<EMidiInputError>([&] { in.SetProductName("Nope"); }),
              "MIDI Input Device Nope not installed ");
}

TEST_F(MidiPorts, WithoutAnyInputDeviceThePortIsMadeButDoesNotOpen) {
    // With the only pair unplugged, no input device exists.
    wire.Unplug(synth.Pair());
    TMidiInput in(nullptr);
    // The port is still constructed and reports device 0, yet selecting 0 is refused.
    EXPECT_EQ(in.DeviceID(), 0);
    EXPECT_EQ(TextOf<EMidiInputError>([&] { in.SetDeviceID(0); }), "Invalid device ID");
    EXPECT_FALSE(in.Open());
    EXPECT_NE(in.Error(), platform::midi::MMSYSERR_NOERROR);
    EXPECT_EQ(in.PendingCount(), 0);
    EXPECT_FALSE(in.ReadEvent());
    // Start and Close on a port that never opened must return without raising.
    in.Start();
    in.Close();
}

TEST_F(MidiPorts, ASysexEventCarriesTheTimeItArrived) {
    auto in = OpenedInput();
    FromSynth({0xF0, 0x41, 0x10, 0xF7}, 25);
    RunFor(clock, 25);
    auto event = in->ReadEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Status, 0xF0);
    // A system-exclusive event leaves Data1 and Data2 at zero, and its Time is its arrival time,
    // 25 ms after Start.
    EXPECT_EQ(event->Data1, 0);
    EXPECT_EQ(event->Data2, 0);
    EXPECT_EQ(event->Time, 25u);
}
