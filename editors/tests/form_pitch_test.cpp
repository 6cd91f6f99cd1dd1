// The editor page engine on the tone pitch page: what a user's change sends and stores, undo and
// revert, the button panel, opening once per record and the saved position, and a page that
// shows its record without storing or sending anything.

#include "editors/form_pitch.h"
#include "editors/tests/page_fixture.h"
#include "model/print/print_routines.h"

#include <gtest/gtest.h>

namespace editors::test {
namespace {

class PitchPageTest : public PageTest {
protected:
    // Opens the pitch page of the given tone of the fixture's patch, or finds the one already
    // open.
    TFormPitch& Open(int tone) { return OpenTone<TFormPitch>(tone); }
    // The one-byte data set that tone 2's byte at offset must be sent as.
    static Bytes ToneTwoByte(std::uint8_t offset, std::uint8_t value) {
        return ToneByte(2, offset, value);
    }
};

TEST_F(PitchPageTest, CoarseTuneDraggedToPlusTwelveSendsOneByteAndUndoSendsTheOldOne) {
    // Byte 61 at 48 shows as coarse tune 0, so the slider shows the byte minus 48 and +12 stores
    // 60.
    patch.Tone(2).Data()[61] = 48;
    TFormPitch& page = Open(2);
    const auto created = patch.ModifiedTime;
    clock.Advance(60000);
    Mark();
    ASSERT_EQ(page.CoarseTune.Value(), 0);

    DragSlider(page.CoarseTune, 12);
    // Address 03 00 12 3D ends in offset 61 (0x3D), and the data is 60 (0x3C). The checksum is 3 +
    // 0 + 18 + 61 + 60 = 142; 142 % 128 = 14, and 128 − 14 = 114, which is 0x72.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x12, 0x3D,
                                           0x3C, 0x72, 0xF7}}));
    EXPECT_EQ(patch.Tone(2).GetParam(61), 60);
    EXPECT_NE(patch.ModifiedTime, created);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    EXPECT_TRUE(page.BtnRevert.Enabled());

    const auto modifiedDate = patch.ModifiedDate;
    const auto modifiedTime = patch.ModifiedTime;
    clock.Advance(60000);
    Mark();
    Click(page.BtnUndo);
    // Undo sends the old 48 (0x30): 3 + 18 + 61 + 48 = 130, 130 % 128 = 2, and 128 − 2 = 126,
    // which is 0x7E.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x12, 0x3D,
                                           0x30, 0x7E, 0xF7}}));
    EXPECT_EQ(ToneTwoByte(0x3D, 0x30), Sent().at(0));
    // Undo restores the byte but leaves the patch's modified date and time as the change stamped
    // them.
    EXPECT_EQ(patch.ModifiedDate, modifiedDate);
    EXPECT_EQ(patch.ModifiedTime, modifiedTime);
    EXPECT_EQ(page.CoarseTune.Value(), 0);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_FALSE(page.BtnRevert.Enabled());
}

TEST_F(PitchPageTest, ReleasingAtTheStoredValueSendsAndPushesNothing) {
    TFormPitch& page = Open(1);
    const auto created = patch.ModifiedTime;
    clock.Advance(60000);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_FALSE(page.BtnRevert.Enabled());
    Mark();
    // The slider is dragged onto the value it already holds, and the other two controls'
    // end-of-change handlers are fired with nothing changed; none of it may count as an edit.
    DragSlider(page.FineTune, page.FineTune.Value());
    page.Veltime1sens.OnEndChange(&page.Veltime1sens);
    page.Graph.OnEndchange(&page.Graph);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.UndoList().Count(), 0u);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_EQ(patch.ModifiedTime, created);
}

TEST_F(PitchPageTest, RevertAfterThreeChangesSendsTheShownValuesAsOneBlock) {
    // Byte 61 at 50 shows coarse tune 2 (50 − 48), and byte 65 at 14 shows envelope depth 2.
    patch.Tone(3).Data()[61] = 50;
    patch.Tone(3).Data()[65] = 14;
    TFormPitch& page = Open(3);
    Mark();
    DragSlider(page.CoarseTune, 10);
    DragSlider(page.CoarseTune, -3);
    DragSlider(page.PitchenvDepth, 0);
    ASSERT_EQ(Sent().size(), 3u);

    Mark();
    Click(page.BtnRevert);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Revert sends the tone as one block of 140 bytes: 129 data bytes plus the 11 bytes of
    // framing, with byte n at index 9 + n.
    ASSERT_EQ(sent[0].size(), 140u);
    EXPECT_EQ(sent[0][9 + 61], 50);
    EXPECT_EQ(sent[0][9 + 65], 14);
    EXPECT_EQ(page.CoarseTune.Value(), 2);
    EXPECT_EQ(page.PitchenvDepth.Value(), 2);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_FALSE(page.BtnRevert.Enabled());
}

TEST_F(PitchPageTest, AnEnvelopeDragSendsOnlyTheBytesItChangedTimesBeforeLevels) {
    TFormPitch& page = Open(2);
    controls::TPanGraph::TEnvelope envelope{};
    // Elements 2k + 3 give the levels written to bytes 74..77: 90, 40, 63, 63; times 70..73 are
    // all 20, so point 3 is time byte 71 and level byte 75.
    envelope = {0, 63, 20, 90, 20, 40, 20, 63, 20, 63};
    for (int k = 0; k < 4; ++k) {
        patch.Tone(2).Data()[static_cast<std::size_t>(70 + k)] = 20;
        patch.Tone(2).Data()[static_cast<std::size_t>(74 + k)] =
            static_cast<std::uint8_t>(envelope[2 * k + 3]);
    }
    // The bytes were written straight into the record, so the view is reloaded to draw the graph
    // from them.
    page.Updateview();
    Mark();
    // Point 3 moves right and up: its time (71) and its level (75), in that order.
    const platform::forms::TPoint from = page.Graph.PointPixel(3);
    driver.Drag(page.Graph.ClientToScreen(from),
                page.Graph.ClientToScreen({from.X + 12, from.Y - 15}));

    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // Index 8 is the last address byte, the offset within the tone, so it names the byte each
    // message sets.
    EXPECT_EQ(sent[0][8], 71);
    EXPECT_EQ(sent[1][8], 75);
    EXPECT_GT(patch.Tone(2).GetParam(71), 20);
    EXPECT_GT(patch.Tone(2).GetParam(75), 40);
    for (std::size_t n : {70u, 72u, 73u})
        EXPECT_EQ(patch.Tone(2).GetParam(n), 20) << n;
    // One undo entry per byte sent: the time and the level.
    EXPECT_EQ(page.UndoList().Count(), 2u);
}

TEST_F(PitchPageTest, ShowingAPageStoresAndSendsNothingWhateverTheRecordHolds) {
    // Bytes no control of the page can hold: the sliders keep them to their ranges, the fields
    // show them as they are; none of it is the user's.
    for (std::size_t n = 61; n <= 77; ++n)
        patch.Tone(1).Data()[n] = 0x7F;
    state.CurrentPatch = &patch; // the patch is in the edit buffer: activation sends nothing
    const auto created = patch.ModifiedTime;
    clock.Advance(60000);
    Mark();
    TFormPitch& page = Open(1);
    // Reloading the view from out-of-range bytes must not write them back clamped.
    page.Updateview();
    EXPECT_TRUE(Sent().empty());
    for (std::size_t n = 61; n <= 77; ++n)
        EXPECT_EQ(patch.Tone(1).GetParam(n), 0x7F) << n;
    EXPECT_EQ(patch.ModifiedTime, created);
    EXPECT_EQ(page.UndoList().Count(), 0u);
}

TEST_F(PitchPageTest, ActivatingThePageSendsThePatchUnlessItIsInTheEditBuffer) {
    Mark();
    Open(1);
    // Activation sends the patch as five messages and makes it the current patch, so the second
    // page's activation finds it in the edit buffer and sends nothing.
    EXPECT_EQ(Sent().size(), 5u);
    EXPECT_EQ(state.CurrentPatch, &patch);
    Mark();
    Open(2);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PitchPageTest, CaptionHelpContextAndSizeFollowThePage) {
    patch.SetName("Warm Pad", false);
    TFormPitch& page = Open(4);
    EXPECT_EQ(page.Caption(), "Warm Pad [Pitch] [Tone 4] [Loc : " + model::ElemPath(patch) + "]");
    EXPECT_EQ(page.HelpContext, 43);
    // The page is sized from its button panel: its width plus 16, and its bottom plus 32.
    EXPECT_EQ(page.Width(), page.PanelBtn.Width() + 16);
    EXPECT_EQ(page.Height(), page.PanelBtn.Top() + page.PanelBtn.Height() + 32);
}

TEST_F(PitchPageTest, APageOpensOncePerRecordAndComesBackWhereItWasClosed) {
    TFormPitch& first = Open(2);
    DragSlider(first.CoarseTune, 5);
    // A page with no saved position opens at (0, 0).
    EXPECT_EQ(first.Left(), 0);
    EXPECT_EQ(first.Top(), 0);
    EXPECT_TRUE(patch.Tone(2).Pages[model::tpPitch].Open);
    TFormPitch& other = Open(3);
    EXPECT_NE(&other, &first);
    EXPECT_EQ(platform::forms::Application().MainForm()->ActiveMDIChild(), &other);

    TFormPitch& again = Open(2);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(platform::forms::Application().MainForm()->ActiveMDIChild(), &first);
    // Brought to the front, not shown anew: its change can still be undone.
    EXPECT_EQ(first.UndoList().Count(), 1u);
    EXPECT_TRUE(first.BtnUndo.Enabled());

    // The position the page holds when closed is saved into the tone's pitch page record and used
    // by the next open.
    first.SetBounds(120, 64, first.Width(), first.Height());
    Click(first.Btnclose);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(patch.Tone(2).Pages[model::tpPitch].Open);
    EXPECT_EQ(patch.Tone(2).Pages[model::tpPitch].Left, 120);
    EXPECT_EQ(patch.Tone(2).Pages[model::tpPitch].Top, 64);

    TFormPitch& reopened = Open(2);
    EXPECT_EQ(reopened.Left(), 120);
    EXPECT_EQ(reopened.Top(), 64);
}

TEST_F(PitchPageTest, AWholesaleChangeOfThePatchForgetsThePagesUndo) {
    TFormPitch& page = Open(1);
    DragSlider(page.CoarseTune, 5);
    ASSERT_TRUE(page.BtnUndo.Enabled());

    // SetDefaults replaces the whole patch, which empties the page's undo list and reloads its
    // controls.
    patch.SetDefaults();
    EXPECT_EQ(page.UndoList().Count(), 0u);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_FALSE(page.BtnRevert.Enabled());
    EXPECT_EQ(page.CoarseTune.Value(), -48); // the defaults' byte 0
    Mark();
    // Undo's handler is called directly, past the disabled button, and with an empty list it still
    // sends nothing.
    page.BtnUndoClick(&page.BtnUndo);
    EXPECT_TRUE(Sent().empty());
}

// The envelope's velocity sensitivity steps by 2 from -100 to 150; the instrument holds half of
// it above -100, so each arrow click moves the byte by one.
TEST_F(PitchPageTest, EnvelopeVelocitySensitivityStepsByTwoAndSendsHalfItsCodeAboveMinus100) {
    // Byte 50 shows code 0, so code = byte · 2 − 100, and one up click gives code 2 and byte 51.
    patch.Tone(2).Data()[66] = 50;
    TFormPitch& page = Open(2);
    controls::TMyEdit& sens = page.PitchEnvVelSens;
    ASSERT_EQ(sens.Code(), 0);
    Mark();
    Click(sens.UpButton());
    EXPECT_EQ(sens.Code(), 2);
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneTwoByte(66, 51)});
    EXPECT_EQ(patch.Tone(2).GetParam(66), 51);

    const struct {
        std::uint8_t stored;
        bool up;
        int code;
        std::vector<Bytes> sent;
    } steps[] = {
        {125, true, 150, {}},
        {125, false, 148, {ToneTwoByte(66, 124)}},
        {0, false, -100, {}},
        {0, true, -98, {ToneTwoByte(66, 1)}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << int{step.stored} << (step.up ? " up" : " down"));
        patch.Tone(2).Data()[66] = step.stored;
        page.Updateview();
        Run(1000); // no double click
        Mark();
        Click(step.up ? sens.UpButton() : sens.DownButton());
        EXPECT_EQ(sens.Code(), step.code);
        EXPECT_EQ(Sent(), step.sent);
    }
}

// With the ports closed a change is kept and can be undone; the instrument hears none of it.
TEST_F(PitchPageTest, AChangeWhileThePortsAreClosedIsStoredAndUndoneWithoutSending) {
    patch.Tone(1).Data()[61] = 48;
    TFormPitch& page = Open(1);
    // With the ports offline, the change and its undo still go through the record and the undo
    // list.
    state.Midi.SetOnline(false);
    Mark();
    DragSlider(page.CoarseTune, 7);
    // The slider shows the byte minus 48, so +7 stores 55.
    EXPECT_EQ(patch.Tone(1).GetParam(61), 55);
    EXPECT_EQ(page.UndoList().Count(), 1u);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    Click(page.BtnUndo);
    EXPECT_EQ(patch.Tone(1).GetParam(61), 48);
    EXPECT_EQ(page.CoarseTune.Value(), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PitchPageTest, SnapshotOfThePitchPage) {
    patch.SetName("Snapshot", false);
    patch.Tone(1).Data()[61] = 60;
    // Written to bytes 70..77: the times 10, 30, 50, 20, then the levels 100, 30, 80, 63.
    const std::uint8_t envelope[] = {10, 30, 50, 20, 100, 30, 80, 63};
    for (std::size_t i = 0; i < 8; ++i)
        patch.Tone(1).Data()[70 + i] = envelope[i];
    TFormPitch& page = Open(1);
    testsupport::PumpUntilIdle();
    const std::string path = SavePagePng(page, "pitch_page.png");
    EXPECT_FALSE(path.empty());
}

} // namespace
} // namespace editors::test
