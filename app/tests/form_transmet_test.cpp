// The transfer progress window: counts, gauge and layouts, its caption, Cancel giving the input
// back to the default handler, and a whole patch bank received through it from the simulated
// instrument.

#include "app/app_services.h"
#include "app/form_in_out.h"
#include "app/form_monitor.h"
#include "app/form_transmet.h"
#include "app/tests/app_fixture.h"
#include "model/elements/bank.h"
#include "model/elements/patch.h"
#include "model/sysex/address_map.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/drawing.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/instrument_address_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace pg = platform::gdi;
namespace pw = platform::win;

// What the client area of a window shows now.
std::vector<pg::COLORREF> ClientPixels(pw::HWND wnd) {
    pw::TRect r;
    pw::GetClientRect(wnd, &r);
    std::vector<pg::COLORREF> pixels;
    const pg::HDC dc = pw::GetDC(wnd);
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x)
            pixels.push_back(pg::GetPixel(dc, x, y));
    pw::ReleaseDC(wnd, dc);
    return pixels;
}

// The same once the window has been painted whole again.
std::vector<pg::COLORREF> RepaintedClientPixels(pw::HWND wnd) {
    // RedrawWindow with RDW_UPDATENOW and RDW_ALLCHILDREN repaints the window and every child
    // before it returns. The pump then drains any paint messages still queued, so this capture is
    // what a whole repaint draws.
    pw::RedrawWindow(wnd, nullptr, pg::NullObject,
                     pw::RDW_INVALIDATE | pw::RDW_ERASE | pw::RDW_UPDATENOW | pw::RDW_ALLCHILDREN);
    testsupport::PumpUntilIdle();
    return ClientPixels(wnd);
}

// Each test gets a fresh transfer window wired into the model through TAppServices. The destructor
// unregisters it so no later code reaches a destroyed form.
class TransmetTest : public test::AppTest {
protected:
    TransmetTest() { model::SetUiServices(&services); }
    ~TransmetTest() override { model::SetUiServices(nullptr); }

    TFormInOut& inOut = MakeForm<TFormInOut>();
    TFormTransmet& transmet = MakeForm<TFormTransmet>();
    // services holds transmet, so it must be declared after transmet: members are built in
    // declaration order. The constructor body registers services only once all three members
    // exist.
    TAppServices services{state.Midi, transmet};

    // The main window up, and a monitor watching the traffic.
    TFormMonitor& OpenMonitor() {
        MakeMainWindow();
        TFormMonitor& monitor = MakeForm<TFormMonitor>();
        // Registering the monitor lets the traffic tests read what came in and went out from its
        // MemoInput and MemoOutput.
        services.SetMonitor(&monitor);
        return monitor;
    }
    // A transfer given up: the window closed, nothing done, no timer left to fire.
    void ExpectGivenUp() {
        EXPECT_FALSE(transmet.Visible());
        EXPECT_FALSE(transmet.Done());
        // Both timers must be off, or a given-up transfer could still fire a request or a cleanup
        // after the window has closed.
        EXPECT_FALSE(transmet.Timer().Enabled());
        EXPECT_FALSE(transmet.TimerCleanup().Enabled());
    }
    static void ExpectLastLine(forms::TMemo& memo, const std::string& line) {
        // ASSERT stops the helper before it indexes Count() - 1 on an empty memo. Callers wrap it
        // in ASSERT_NO_FATAL_FAILURE so the test itself stops too.
        ASSERT_GT(memo.Lines().Count(), 0);
        EXPECT_EQ(memo.Lines()[memo.Lines().Count() - 1], line);
    }
    // The window shown for the receipt of a whole patch bank.
    void ShowReceivingABank() {
        // 640 is the total the gauge divides by: a full bank of 128 patches at 5 messages each, as
        // the bank test below confirms.
        transmet.Start(0, 640, "Patch Number", "Now Receiving User Patch Bank");
        transmet.Show();
        // Pumping until idle leaves the window fully painted, so a later "before" capture is not
        // taken mid-paint.
        testsupport::PumpUntilIdle();
    }
    // What change makes the window wnd show is on the screen at once, with no message handled,
    // and is what a whole repaint draws.
    template <class Change>
    static void ExpectShownAtOnce(const char* what, pw::HWND wnd, Change change) {
        SCOPED_TRACE(what);
        // No messages are pumped between the two captures. A change that only invalidated the
        // window would leave after equal to before, and the EXPECT_NE would catch that.
        const std::vector<pg::COLORREF> before = ClientPixels(wnd);
        change();
        const std::vector<pg::COLORREF> after = ClientPixels(wnd);
        EXPECT_NE(after, before);
        // Comparing with a full repaint shows the immediate drawing is complete and matches normal
        // painting, not just different.
        EXPECT_EQ(after, RepaintedClientPixels(wnd));
    }
    // Nothing of a finished or given-up transfer asks the instrument for more later.
    void ExpectNoLaterRequests() {
        // The request count is taken now. Run(5000) then advances the test clock, and any leftover
        // timer of the transfer would add requests to the instrument's log.
        const std::size_t requests = instrument().Received().size();
        Run(5000);
        EXPECT_EQ(instrument().Received().size(), requests);
    }
};

TEST_F(TransmetTest, StartShowsTheOperationTheElementLabelAndZeroCounts) {
    transmet.Start(0, 640, "Patch Number", "Now Receiving User Patch Bank");
    EXPECT_EQ(transmet.LabelReceiving.Caption(), "Now Receiving User Patch Bank");
    EXPECT_EQ(transmet.LabelElem.Caption(), "Patch Number : ");
    // The number label must start exactly where the element label ends, so "Patch Number : " is
    // followed directly by the count.
    EXPECT_EQ(transmet.LabelElemNum.Left(), transmet.LabelElem.Left() + transmet.LabelElem.Width());
    EXPECT_EQ(transmet.LabelElemNum.Caption(), "");
    for (auto* label : {&transmet.LabelByteSended, &transmet.LabelMessageSended,
                        &transmet.LabelBytereceived, &transmet.LabelMessageReceived})
        EXPECT_EQ(label->Caption(), "0");
    EXPECT_TRUE(transmet.GroupBox2.Visible());
    EXPECT_EQ(transmet.GroupBox1.Width(), 120);
    EXPECT_FALSE(transmet.Done());
    // AddElem adds to the count rather than replacing it: two calls of 1 show "2".
    transmet.AddElem(1);
    transmet.AddElem(1);
    EXPECT_EQ(transmet.LabelElemNum.Caption(), "2");
}

TEST_F(TransmetTest, TheGaugeTruncatesTheReceivedShare) {
    transmet.Start(0, 640, "Patch Number", "Now Receiving User Patch Bank");
    // 64 calls of (644 bytes, 5 messages) give 320 messages and 64 × 644 = 41216 bytes. 320 of 640
    // puts the gauge at 50.
    for (int i = 0; i < 64; ++i)
        transmet.AddReceived(644, 5);
    EXPECT_EQ(transmet.Gauge.Progress(), 50);
    EXPECT_EQ(transmet.LabelMessageReceived.Caption(), "320");
    EXPECT_EQ(transmet.LabelBytereceived.Caption(), "41216");
    // This adds 319 messages, for 639 in all. 639 / 640 is 99.84, and the gauge shows 99, so the
    // share is truncated, not rounded.
    transmet.AddReceived(644 * 63 + 4 * 140, 63 * 5 + 4);
    EXPECT_EQ(transmet.LabelMessageReceived.Caption(), "639");
    EXPECT_EQ(transmet.Gauge.Progress(), 99);
    // Requests sent do not move it in the receive layout.
    transmet.AddSended(15, 1);
    EXPECT_EQ(transmet.Gauge.Progress(), 99);
}

TEST_F(TransmetTest, TheSendLayoutWidensSendHidesReceiveAndFollowsTheMessagesSent) {
    transmet.Start(0, 544, "Performance Number", "Now Transmitting User Performance Bank");
    // SetTransmetting after Start switches to the send layout: Send widens to the width of
    // GroupBox3 and Receive is hidden.
    transmet.SetTransmetting();
    EXPECT_EQ(transmet.GroupBox1.Width(), transmet.GroupBox3.Width());
    EXPECT_FALSE(transmet.GroupBox2.Visible());
    // 16 × 17 = 272 sent messages of 544 give 50, so in this layout the gauge follows sent
    // messages.
    for (int i = 0; i < 16; ++i)
        transmet.AddSended(653, 17);
    EXPECT_EQ(transmet.Gauge.Progress(), 50);
    EXPECT_EQ(transmet.LabelMessageSended.Caption(), "272");

    // A new Start puts back the receive layout and a zero gauge, whatever the previous transfer
    // used.
    transmet.Start(0, 640, "Patch Number", "Now Receiving Data Card Patch Bank");
    EXPECT_EQ(transmet.GroupBox1.Width(), 120);
    EXPECT_TRUE(transmet.GroupBox2.Visible());
    EXPECT_EQ(transmet.Gauge.Progress(), 0);
}

TEST_F(TransmetTest, TheCaptionSaysReceivingUnlessTheSendLayoutWasChosen) {
    // The operation text says "Transmitting" in both passes. Only the SetTransmetting call decides
    // the window caption.
    for (bool transmitting : {false, true}) {
        SCOPED_TRACE(transmitting);
        transmet.Start(0, 65, "Rhythm Number", "Now Transmitting Rhythm");
        if (transmitting) transmet.SetTransmetting();
        std::string caption;
        // ShowModal blocks, so the caption is read from a callback run inside the modal loop. The
        // Cancel click then ends that loop.
        After(100, [&] {
            caption = transmet.Caption();
            Click(transmet.BitBtn1);
        });
        transmet.ShowModal();
        EXPECT_EQ(caption, transmitting ? "Transmitting" : "Receiving");
        EXPECT_FALSE(transmet.Visible());
    }
}

TEST_F(TransmetTest, CancelGivesTheInputBackToTheMonitorAndThru) {
    TFormMonitor& monitor = OpenMonitor();
    // Thrue set to 1 makes incoming notes be echoed back to the instrument, which the checks after
    // the cancel rely on.
    state.Config.Thrue = 1;
    ASSERT_TRUE(state.Midi.Online());
    // The instrument does not answer; the user gives up before the time-out.
    model::TPatchBank bank(nullptr);
    After(500, [&] { Click(transmet.BitBtn1); });
    // Receive blocks until the transfer ends. Here that is only the Cancel click scheduled at 500,
    // since the instrument never answers.
    bank.Receive(false);
    ExpectGivenUp();

    const Bytes noteOn = {0x90, 0x3C, 0x40};
    // A note-on arriving after the cancel must reach both monitor memos and be echoed to the
    // instrument. That shows the default input handler is back in place.
    FromInstrument(noteOn);
    ASSERT_NO_FATAL_FAILURE(ExpectLastLine(monitor.MemoInput, "90 3C 40"));
    ASSERT_NO_FATAL_FAILURE(ExpectLastLine(monitor.MemoOutput, "90 3C 40"));
    EXPECT_EQ(instrument().Received().back(), noteOn);
    // Nothing of the cancelled transfer runs later.
    ExpectNoLaterRequests();
    // Cancelling raises no message box, unlike the time-out case.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TransmetTest, ACentredDialogWithItsGroupsLabelsAndIdleTimers) {
    EXPECT_EQ(transmet.BorderStyle(), forms::bsDialog);
    EXPECT_EQ(transmet.GroupBox1.Caption(), "Send");
    EXPECT_EQ(transmet.GroupBox2.Caption(), "Receive");
    EXPECT_EQ(transmet.Label1.Caption(), "Bytes :");
    EXPECT_EQ(transmet.Label5.Caption(), "Bytes :");
    EXPECT_EQ(transmet.Label2.Caption(), "Message :");
    EXPECT_EQ(transmet.Label6.Caption(), "Message :");
    EXPECT_EQ(transmet.BitBtn1.Caption(), "Cancel");
    EXPECT_FALSE(transmet.Timer().Enabled());
    EXPECT_FALSE(transmet.TimerCleanup().Enabled());
    // Gauge colour is checked as a property here. The pixel test below checks that it is really
    // drawn.
    EXPECT_EQ(transmet.Gauge.ForeColor, pg::clAqua);

    transmet.Start(0, 640, "Patch Number", "Now Receiving User Patch Bank");
    forms::TRect box;
    After(100, [&] {
        box = transmet.BoundsRect();
        Click(transmet.BitBtn1);
    });
    transmet.ShowModal();
    // The window's bounds are read while it is shown modally. The test expects it centred on a
    // 1024 by 768 screen, within 1 pixel of rounding on odd sizes.
    EXPECT_LE(std::abs(box.Left - (1024 - box.Width()) / 2), 1);
    EXPECT_LE(std::abs(box.Top - (768 - box.Height()) / 2), 1);
}

TEST_F(TransmetTest, StartClearsTheDoneFlagOfTheTransferBefore) {
    transmet.Start(0, 5, "Patch Number", "Now Receiving Patch");
    // Done is set by hand, and the next Start must clear it so a new transfer does not look
    // finished.
    transmet.SetDone(true);
    transmet.Start(0, 5, "Patch Number", "Now Receiving Patch");
    EXPECT_FALSE(transmet.Done());
}

TEST_F(TransmetTest, TheElementCounterStandsRightAfterTheElementLabelOfEachStart) {
    transmet.Start(0, 544, "Performance Number", "Now Receiving User Performance Bank");
    const int longLeft = transmet.LabelElemNum.Left();
    // The element label is sized to the measured width of its caption plus " : ". A shorter
    // element name therefore pulls the counter to the left.
    EXPECT_EQ(transmet.LabelElem.Width(),
              forms::MeasureText(transmet.LabelElem.Font(), "Performance Number : ").cx);
    transmet.Start(0, 5, "Patch Number", "Now Receiving Patch");
    EXPECT_EQ(transmet.LabelElem.Width(),
              forms::MeasureText(transmet.LabelElem.Font(), "Patch Number : ").cx);
    EXPECT_EQ(transmet.LabelElemNum.Left(), transmet.LabelElem.Left() + transmet.LabelElem.Width());
    EXPECT_LT(transmet.LabelElemNum.Left(), longLeft);
}

TEST_F(TransmetTest, TheLongestOperationAndElementTextsFitTheirGroups) {
    for (const char* operation : {"Now Transmitting Data Card Performance Bank",
                                  "Now Receiving Data Card Performance Bank"}) {
        SCOPED_TRACE(operation);
        transmet.Start(0, 544, "Performance Number", operation);
        // AddElem(32) gives a two-digit count, the width a bank counter can reach in this test.
        // The checks keep the counter and the longest operation texts inside their groups.
        transmet.AddElem(32);
        EXPECT_LE(transmet.LabelReceiving.Left() + transmet.LabelReceiving.Width(),
                  transmet.GroupBox3.ClientWidth());
        EXPECT_LE(transmet.LabelElemNum.Left() + transmet.LabelElemNum.Width(),
                  transmet.GroupBox4.ClientWidth());
        EXPECT_GT(transmet.LabelElemNum.Width(), 0);
    }
}

// The dialog's loop may be busy with MIDI traffic: what a count shows must not wait for it.
TEST_F(TransmetTest, TheCountsShowAtOnceWithoutTheLoopRunning) {
    ShowReceivingABank();
    ExpectShownAtOnce("received", transmet.GroupBox2.Handle(),
                      [&] { transmet.AddReceived(644 * 12, 60); });

    // The layout change must be painted before the "before" capture of GroupBox1, hence the pump.
    transmet.SetTransmetting();
    testsupport::PumpUntilIdle();
    ExpectShownAtOnce("sent", transmet.GroupBox1.Handle(), [&] { transmet.AddSended(644, 5); });
    transmet.Close();
}

TEST_F(TransmetTest, TheElementCounterAndTheGaugeShowAtOnceWithoutTheLoopRunning) {
    ShowReceivingABank();
    ExpectShownAtOnce("element", transmet.GroupBox4.Handle(), [&] { transmet.AddElem(1); });
    // 32 patches' worth of messages, 160 of 640, must move the gauge on Panel1 at once.
    ExpectShownAtOnce("gauge", transmet.Panel1.Handle(),
                      [&] { transmet.AddReceived(644 * 32, 160); });
    transmet.Close();
}

TEST_F(TransmetTest, TheGaugeFillsInAquaAsFarAsTheShareDone) {
    ShowReceivingABank();
    // 320 of 640 messages fill half the gauge. A pixel a fifth of the way in lies in the filled
    // part, and one four fifths in lies in the rest.
    transmet.AddReceived(644 * 64, 320);
    const pw::HWND panel = transmet.Panel1.Handle();
    const pg::HDC dc = pw::GetDC(panel);
    const int y = transmet.Gauge.Top() + transmet.Gauge.Height() / 2;
    const pg::COLORREF done =
        pg::GetPixel(dc, transmet.Gauge.Left() + transmet.Gauge.Width() / 5, y);
    const pg::COLORREF rest =
        pg::GetPixel(dc, transmet.Gauge.Left() + transmet.Gauge.Width() * 4 / 5, y);
    pw::ReleaseDC(panel, dc);
    EXPECT_EQ(done, pg::ColorToRGB(pg::clAqua));
    EXPECT_NE(rest, pg::ColorToRGB(pg::clAqua));
    transmet.Close();
}

// Escape and Alt+F4 leave the window as its Cancel does, whatever the transfer is at.
TEST_F(TransmetTest, EscapeOrAltF4CancelsAReceiveAndGivesTheInputBack) {
    // Escape is typed with its character as well as its key code. Alt+F4 holds the menu key around
    // F4.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Escape", [this] { driver.TypeKey(pw::VK_ESCAPE, "\x1b"); }},
        {"Alt+F4",
         [this] {
             driver.HoldKey(pw::VK_MENU);
             driver.TypeKey(pw::VK_F4);
             driver.ReleaseKey(pw::VK_MENU);
         }},
    };
    TFormMonitor& monitor = OpenMonitor();
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        model::TPatchBank bank(nullptr);
        // leave runs at 500, while Receive below is still blocking on an instrument that does not
        // answer.
        After(500, leave);
        // Should the keys not close it, Cancel ends the transfer later, so the test does not hang.
        bool leftByCancel = false;
        // The fallback at 1500 only clicks if the window is still up. leftByCancel then marks that
        // the key itself failed to close it.
        After(1500, [&] {
            if (!transmet.Visible()) return;
            leftByCancel = true;
            transmet.BitBtn1.Click();
        });
        bank.Receive(false);
        // leftByCancel staying false proves the key, not the fallback, ended the transfer.
        EXPECT_FALSE(leftByCancel);
        EXPECT_FALSE(transmet.Visible());
        EXPECT_FALSE(transmet.Done());
        EXPECT_FALSE(transmet.Timer().Enabled());

        FromInstrument({0x90, 0x3C, 0x40});
        ASSERT_NO_FATAL_FAILURE(ExpectLastLine(monitor.MemoInput, "90 3C 40"));
        ExpectNoLaterRequests();
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(TransmetTest, ATimeOutGivenUpClosesTheWindowAndGivesTheInputBack) {
    TFormMonitor& monitor = OpenMonitor();
    state.Config.Thrue = 1;
    // The instrument does not answer; the user does not retry.
    dialogs.answer = model::mrCancel;
    model::TPatch patch(nullptr);
    bool shownAtTimeOut = false;
    // shownAtTimeOut records whether the window is still up at 1990 on the test clock, while the
    // single patch still waits for an answer.
    After(1990, [&] { shownAtTimeOut = transmet.Visible(); });
    patch.Receive(false);
    EXPECT_TRUE(shownAtTimeOut);
    // Exactly one prompt is expected from the time-out, and it must be the not-responding text.
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"The Instrument Is Not Responding."}));
    ExpectGivenUp();

    const Bytes noteOn = {0x90, 0x3C, 0x40};
    FromInstrument(noteOn);
    ASSERT_NO_FATAL_FAILURE(ExpectLastLine(monitor.MemoInput, "90 3C 40"));
    EXPECT_EQ(instrument().Received().back(), noteOn);
    ExpectNoLaterRequests();
    // Still one message after Run(5000): nothing of the abandoned transfer prompts again.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

Bytes NameBytes(const std::string& name) {
    // Names are 12 bytes, space-padded. The given name is copied to the start and the rest stays
    // blank.
    Bytes bytes(12, ' ');
    std::copy(name.begin(), name.end(), bytes.begin());
    return bytes;
}

TEST_F(TransmetTest, APatchBankArrivesFromTheInstrumentThroughTheWindow) {
    // The simulated instrument is given a device byte and block table. Each user patch's name is
    // written at its address, so the received bank can be checked by name.
    instrument().SetDeviceByte(0x10);
    instrument().SetBlockTable(testsupport::InstrumentBlockTable());
    for (int n = 1; n <= model::PatchesPerMemory; ++n)
        instrument().Write(model::PatchBase(false, true, n),
                           NameBytes("User " + std::to_string(n)));
    model::TPatchBank bank(nullptr);
    // SetMemory(true) selects the memory whose patch addresses were written above.
    bank.SetMemory(true);
    int shownWith = -1;
    // OnShow captures the gauge at the moment the window appears, proving Start reset it to 0
    // before showing.
    transmet.OnShow = [&](platform::core::TObject*) { shownWith = transmet.Gauge.Progress(); };
    bank.Receive(false);

    EXPECT_TRUE(transmet.Done());
    EXPECT_FALSE(transmet.Visible());
    EXPECT_EQ(shownWith, 0);
    EXPECT_EQ(transmet.LabelReceiving.Caption(), "Now Receiving User Patch Bank");
    // 128 patches give 640 messages and 644 × 128 bytes received, one request sent per patch, an
    // element count of 128, and a full gauge.
    EXPECT_EQ(transmet.LabelMessageReceived.Caption(), "640");
    EXPECT_EQ(transmet.LabelBytereceived.Caption(), std::to_string(644 * 128));
    EXPECT_EQ(transmet.LabelMessageSended.Caption(), "128");
    EXPECT_EQ(transmet.LabelElemNum.Caption(), "128");
    EXPECT_EQ(transmet.Gauge.Progress(), 100);
    // Patch index i holds the name written for n = i + 1. The first, middle and last slots are
    // checked.
    for (int i : {0, 63, 127})
        EXPECT_EQ(bank.Patch(i).GetName(), "User " + std::to_string(i + 1));
    // The default handler is back: the instrument's notes pass thru again.
    state.Config.Thrue = 1;
    FromInstrument({0x80, 0x3C, 0x00});
    EXPECT_EQ(instrument().Received().back(), (Bytes{0x80, 0x3C, 0x00}));
}

} // namespace
} // namespace app
