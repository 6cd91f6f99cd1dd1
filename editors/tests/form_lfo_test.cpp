// The tone LFO page: each LFO edits its own bytes; a user's step, drag and pick send exactly the
// byte they change; the waveform steps within its eight sketches; and a change of the fade mode
// takes the fade delay and time from the record again, so that the next graph edit stores what
// the user touched and nothing crosswise.

#include "editors/form_lfo.h"
#include "editors/tests/page_fixture.h"
#include "model/print/print_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace pw = platform::win;

namespace editors::test {
namespace {

class LfoPageTest : public PageTest {
protected:
    // Opens the page for the tone and LFO, or returns the one already open as the window test
    // shows, then pumps the queue until idle so the page has finished showing and drawing before a
    // test reads or clicks it.
    TFormLFO& Open(int tone, int lfo) {
        TFormLFO& page = OpenLfoPage(patch, tone, lfo, *owner);
        testsupport::PumpUntilIdle();
        return page;
    }
    // Picks item index of the list as a user does: drops it down, moves to the item, Enter.
    void Pick(platform::forms::TComboBox& list, int index) {
        // The step count is taken from the index the list holds after the drop-down click, so one
        // helper moves either down or up; when the index already stands at the item, neither loop
        // runs and Enter alone confirms it.
        Click(list);
        for (int i = list.ItemIndex(); i < index; ++i)
            driver.TypeKey(pw::VK_DOWN);
        for (int i = list.ItemIndex(); i > index; --i)
            driver.TypeKey(pw::VK_UP);
        driver.TypeKey(pw::VK_RETURN);
    }
    // Drags the slider's thumb 12 pixels up from where it stands.
    void RaiseThumb(controls::TPanSlider& control) {
        // The thumb's centre is reckoned from the bottom: half the thumb's height is added to its
        // position and the sum taken off the slider's height, so a slider 100 high with the thumb
        // at 40 and 10 high is grabbed at y = 55. Screen coordinates make the drag work wherever
        // the page stands.
        controls::TSlider& slider = control.Slider();
        const platform::forms::TPoint thumb{
            slider.Width() / 2,
            slider.Height() - (slider.ThumbPosition() + slider.ThumbHeight() / 2)};
        driver.Drag(slider.ClientToScreen(thumb), slider.ClientToScreen({thumb.X, thumb.Y - 12}));
    }
    // Where the sketch holds black, inside its frame.
    static std::vector<platform::forms::TPoint> BlackInside(TFormLFO& page) {
        // Rows and columns 0 and the last are skipped, so the frame is left out and only the
        // sketch's own strokes are collected; an empty result means nothing was drawn inside.
        std::vector<platform::forms::TPoint> black;
        auto& canvas = page.Image1.Canvas();
        for (int y = 1; y < page.Image1.Height() - 1; ++y)
            for (int x = 1; x < page.Image1.Width() - 1; ++x)
                if (canvas.Pixel(x, y) == platform::gdi::clBlack) black.push_back({x, y});
        return black;
    }
};

TEST_F(LfoPageTest, LfoTwoSendsItsRateAndItsPanDepthBytes) {
    // Byte 55 is LFO 2's rate and 124 its pan depth; 63 there shows as 0, since the byte is the
    // shown value plus 63.
    patch.Tone(2).Data()[55] = 0x40;
    patch.Tone(2).Data()[124] = 63;
    TFormLFO& page = Open(2, 2);
    // LFO 2's block starts at byte 53, eight bytes after LFO 1's at 45, which the other tests
    // write.
    ASSERT_EQ(page.Base(), 53);
    Mark();
    // One step up of the rate stored as 0x40. The whole expected message is spelled out instead of
    // built by ToneByte, so the check does not depend on that builder.
    Click(page.LFORate.UpButton());
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x12, 0x37,
                                           0x41, 0x73, 0xF7}}));

    // The thumb dragged 12 pixels up from the centre: the value shown, plus 63.
    Mark();
    // The same drag as RaiseThumb: twelve pixels up from the thumb's centre.
    controls::TSlider& slider = page.PanDepth.Slider();
    const platform::forms::TPoint thumb{
        slider.Width() / 2, slider.Height() - (slider.ThumbPosition() + slider.ThumbHeight() / 2)};
    driver.Drag(slider.ClientToScreen(thumb), slider.ClientToScreen({thumb.X, thumb.Y - 12}));
    ASSERT_GT(page.PanDepth.Value(), 0);
    // The byte is the shown value plus 63, so a shown value of 5 is sent and stored as 68.
    const auto byte = static_cast<std::uint8_t>(page.PanDepth.Value() + 63);
    // Exactly one message for the drag, and the record holds the same byte that went out.
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(2, 124, byte)});
    EXPECT_EQ(patch.Tone(2).GetParam(124), byte);
    // LFO 1's bytes stay as they were.
    EXPECT_EQ(patch.Tone(2).GetParam(47), 0);
    EXPECT_EQ(patch.Tone(2).GetParam(123), 0);
}

TEST_F(LfoPageTest, OffsetLevelSendsItsCodeInStepsOfFifty) {
    struct Case {
        std::uint8_t stored;
        int shown;
        std::uint8_t sent;
    };
    // Each case gives the stored code, the level shown for it, and the byte sent after one step
    // up. The level shown is (stored − 2) × 50, so 0 shows −100, 1 shows −50 and 3 shows 50; a
    // step adds 50 and sends the next code, stored + 1.
    const Case cases[] = {{0, -100, 1}, {1, -50, 2}, {3, 50, 4}};
    TFormLFO& page = Open(3, 1);
    for (const Case& c : cases) {
        // The record is written under the open page and Updateview reloads it, so one page serves
        // all three cases.
        patch.Tone(3).Data()[48] = c.stored;
        page.Updateview();
        ASSERT_EQ(page.OffsetLevel.Code(), c.shown);
        Mark();
        Click(page.OffsetLevel.UpButton());
        EXPECT_EQ(page.OffsetLevel.Code(), c.shown + 50);
        EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(3, 48, c.sent)}) << c.shown;
    }
    // −50 goes out as 1.
    EXPECT_EQ(ToneByte(3, 48, 1),
              (Bytes{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x14, 0x30, 0x01, 0x38, 0xF7}));
}

TEST_F(LfoPageTest, TheWaveformStepsWithinItsEightSketches) {
    TFormLFO& page = Open(1, 1);
    // With nothing written, the waveform byte shows the first sketch, index 0.
    ASSERT_EQ(page.LabelWave.Caption(), "Triangolar");
    Mark();
    // A step back from the first sketch is refused: no message goes out.
    Click(page.Precedente);
    EXPECT_TRUE(Sent().empty());
    // Seven steps forward from 0 reach the last sketch, 7, each sending one message; byte 45 is
    // LFO 1's waveform.
    for (int k = 1; k <= 7; ++k)
        Click(page.Successivo);
    EXPECT_EQ(page.Waveform(), 7);
    EXPECT_EQ(page.LabelWave.Caption(), "Caos");
    EXPECT_EQ(Sent().size(), 7u);
    EXPECT_EQ(patch.Tone(1).GetParam(45), 7);
    Mark();
    // A step forward from the last sketch is refused in the same way.
    Click(page.Successivo);
    EXPECT_TRUE(Sent().empty());
    Click(page.Precedente);
    // A step back sends 6 and shows the sketch before the last.
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(1, 45, 6)});
    EXPECT_EQ(page.LabelWave.Caption(), "Random");
}

TEST_F(LfoPageTest, AFadeHandleDragSendsTheDelayItMoved) {
    // ON_IN: handle 1 ends the delay, on the centre line.
    patch.Tone(1).Data()[57] = 31; // LFO 2's delay
    patch.Tone(1).Data()[59] = 40; // and its fade time
    TFormLFO& page = Open(1, 2);
    const controls::TFadeGraph& graph = page.FadeGraph;
    ASSERT_EQ(graph.FadeMode(), controls::ON_IN);
    // Record units per pixel: 381 units spread over the graph's width less 25 pixels.
    const double scale = 381.0 / (graph.GWidth() - 25);
    // The key-on line stands 24 pixels in from the graph's left edge; the delay counts from there.
    const int keyOn = graph.GLeft() + 2 + 22;
    // The handle's x is the stored delay 31 turned into pixels. If GWidth were 152 the scale would
    // be 3.0, and 31 / 3.0 = 10.33 puts the handle at keyOn + 10 after truncation.
    const platform::forms::TPoint handle{static_cast<int>(31 / scale + keyOn),
                                         graph.GTop() + graph.GHeight() / 2};
    Mark();
    driver.Drag(page.FadeGraph.ClientToScreen(handle),
                page.FadeGraph.ClientToScreen({handle.X + 10, handle.Y}));
    // The delay is read back the same way from the spot the handle was dropped; in the example
    // above, keyOn + 20 gives 20 × 3.0 = 60.
    const auto delay = static_cast<std::uint8_t>((handle.X + 10 - keyOn) * scale);
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(1, 57, delay)});
    // Only the delay byte 57 is sent, and the fade time byte 59 keeps 40, so moving this handle
    // leaves the time alone.
    EXPECT_EQ(patch.Tone(1).GetParam(59), 40);
}

TEST_F(LfoPageTest, AFadeModeChangeTakesDelayAndTimeFromTheRecordBeforeTheNextGraphEdit) {
    patch.Tone(1).Data()[49] = 20; // delay
    patch.Tone(1).Data()[50] = 0;  // On-In
    patch.Tone(1).Data()[51] = 10; // fade time
    TFormLFO& page = Open(1, 1);
    ASSERT_EQ(page.FadeGraph.FadeDelay(), 20);
    ASSERT_EQ(page.FadeGraph.FadeTime(), 10);
    Mark();
    // Fade mode 1 is picked from the list as a user does; only the mode byte goes out, and the
    // graph keeps the delay and time it has just read from the record.
    Pick(page.FadeMode, 1);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x10, 0x32,
                                           0x01, 0x3A, 0xF7}}));
    EXPECT_EQ(page.FadeGraph.FadeMode(), controls::ON_OUT);
    EXPECT_EQ(page.FadeGraph.FadeDelay(), 20);
    EXPECT_EQ(page.FadeGraph.FadeTime(), 10);

    // One step down of the delay box: the delay goes out, the time stays as stored.
    Mark();
    // A click on the graph's delay box steps the delay down by one.
    Click(page.FadeGraph.DelayBox());
    // One message carrying the new delay, 19 (0x13); the time byte 51 keeps the 10 from the
    // record, since the graph reread both values when the mode changed.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x10, 0x31,
                                           0x13, 0x29, 0xF7}}));
    EXPECT_EQ(patch.Tone(1).GetParam(49), 19);
    EXPECT_EQ(patch.Tone(1).GetParam(51), 10);
}

TEST_F(LfoPageTest, EachLfoHasItsOwnWindowCaptionAndPosition) {
    patch.SetName("Warm Pad", false);
    // Two LFOs of the same tone open two separate pages.
    TFormLFO& first = Open(3, 1);
    TFormLFO& second = Open(3, 2);
    EXPECT_NE(&first, &second);
    // Asking again for LFO 1 brings back the same page instead of a second one.
    EXPECT_EQ(&Open(3, 1), &first);
    // The caption joins the patch name, the LFO and tone numbers and the element path.
    EXPECT_EQ(second.Caption(), "Warm Pad [LFO 2] [Tone 3] [Loc : " + model::ElemPath(patch) + "]");
    EXPECT_EQ(second.HelpContext, 22);
    EXPECT_EQ(second.FadeGraph.FadeDepth(), 127);

    // Each page is moved before closing; on closing, each stores its left and top in its own slot,
    // tpLFO1 or tpLFO2, of the tone's page table.
    first.SetBounds(40, 30, first.Width(), first.Height());
    second.SetBounds(200, 90, second.Width(), second.Height());
    Click(first.Btnclose);
    Click(second.Btnclose);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(patch.Tone(3).Pages[model::tpLFO1].Left, 40);
    EXPECT_EQ(patch.Tone(3).Pages[model::tpLFO1].Top, 30);
    EXPECT_EQ(patch.Tone(3).Pages[model::tpLFO2].Left, 200);
    EXPECT_EQ(patch.Tone(3).Pages[model::tpLFO2].Top, 90);
    // A page opened again takes its place from that slot.
    EXPECT_EQ(Open(3, 2).Left(), 200);
}

TEST_F(LfoPageTest, EachLfoSendsItsKeyTriggerSyncAndDepthsToItsOwnBytes) {
    // Each row gives one LFO's bytes: key trigger, external sync, and pitch, filter and amplifier
    // depth. LFO 2's key trigger and sync sit eight above LFO 1's (46 to 54, 52 to 60), but its
    // depths sit only one above (78 to 79, 99 to 100, 117 to 118).
    const struct {
        int lfo;
        std::uint8_t keyTrigger, sync, pitch, filter, amplifier;
    } cases[] = {{1, 46, 52, 78, 99, 117}, {2, 54, 60, 79, 100, 118}};
    for (const auto& c : cases) {
        TFormLFO& page = Open(4, c.lfo);
        Mark();
        // Turning the key trigger on sends 1, and sync item 2 sends 2, as two messages in that
        // order.
        Click(page.KeyTrigger);
        Pick(page.ExternalSync, 2);
        EXPECT_EQ(Sent(),
                  (std::vector<Bytes>{ToneByte(4, c.keyTrigger, 1), ToneByte(4, c.sync, 2)}))
            << "LFO " << c.lfo;
        const struct {
            controls::TPanSlider* slider;
            std::uint8_t offset;
        } depths[] = {{&page.PitchLFODepth, c.pitch},
                      {&page.TVFLfoDepth, c.filter},
                      {&page.TVALfoDepth, c.amplifier}};
        for (const auto& depth : depths) {
            Mark();
            RaiseThumb(*depth.slider);
            // The byte sent is the shown value plus 63, so −63 would go out as 0.
            ASSERT_GT(depth.slider->Value(), -63);
            EXPECT_EQ(Sent(),
                      std::vector<Bytes>{ToneByte(
                          4, depth.offset, static_cast<std::uint8_t>(depth.slider->Value() + 63))})
                << "LFO " << c.lfo << ", byte " << int{depth.offset};
        }
        // Each page is closed and the queue drained before the next LFO opens its own page.
        Click(page.Btnclose);
        testsupport::PumpUntilIdle();
    }
}

TEST_F(LfoPageTest, TheSketchesAreBlackLinesOnAquaInsideABlackFrame) {
    patch.Tone(1).Data()[45] = 3; // Square
    TFormLFO& page = Open(1, 1);
    auto& canvas = page.Image1.Canvas();
    const int w = page.Image1.Width();
    const int h = page.Image1.Height();
    EXPECT_EQ(page.LabelWave.Width(), w);
    // The frame's corners are black and the field inside is aqua.
    EXPECT_EQ(canvas.Pixel(0, 0), platform::gdi::clBlack);
    EXPECT_EQ(canvas.Pixel(w - 1, h - 1), platform::gdi::clBlack);
    EXPECT_EQ(canvas.Pixel(10, 20), platform::gdi::clAqua);
    // Up the left edge, along the top to 17, down at 17, along the bottom to 30.
    EXPECT_EQ(canvas.Pixel(4, 20), platform::gdi::clBlack);
    EXPECT_EQ(canvas.Pixel(10, 4), platform::gdi::clBlack);
    EXPECT_EQ(canvas.Pixel(17, 20), platform::gdi::clBlack);
    EXPECT_EQ(canvas.Pixel(23, h - 4), platform::gdi::clBlack);
    EXPECT_EQ(canvas.Pixel(56, 20), platform::gdi::clBlack);

    // The sine swings 17 pixels either side of the middle, from x = 4 to 60.
    patch.Tone(1).Data()[45] = 1;
    // The sine, waveform 1, is drawn over the same image and then read only inside the frame.
    page.Updateview();
    std::vector<platform::forms::TPoint> black = BlackInside(page);
    ASSERT_FALSE(black.empty());
    // The lowest and highest y among the strokes give the swing about h / 2.
    const auto [top, bottom] = std::minmax_element(
        black.begin(), black.end(), [](const auto& a, const auto& b) { return a.Y < b.Y; });
    EXPECT_EQ(top->Y, h / 2 - 17);
    EXPECT_EQ(bottom->Y, h / 2 + 17);
    const auto [left, right] = std::minmax_element(
        black.begin(), black.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
    // The stroke's leftmost and rightmost x.
    EXPECT_EQ(left->X, 4);
    EXPECT_EQ(right->X, 59);
}

TEST_F(LfoPageTest, TheRandomSketchesStayInsideTheirBounds) {
    TFormLFO& page = Open(2, 1);
    const int w = page.Image1.Width();
    const int h = page.Image1.Height();
    // The Random and Chaos sketches differ from one drawing to the next, so each is drawn twenty
    // times and every drawing is checked against its bounds.
    for (int drawing = 0; drawing < 20; ++drawing) {
        // Random: amplitudes of 6 to 17 about the middle.
        patch.Tone(2).Data()[45] = 6;
        // Updateview redraws from the waveform byte just written.
        page.Updateview();
        for (const auto& p : BlackInside(page)) {
            EXPECT_GE(p.Y, h / 2 - 17) << p.X;
            EXPECT_LE(p.Y, h / 2 + 17) << p.X;
            EXPECT_LE(p.X, 60);
        }
        // Chaos: lines only while x stays within w - 4; peaks from 4 to 9, troughs from
        // h - 9 to h - 4.
        patch.Tone(2).Data()[45] = 7;
        page.Updateview();
        for (const auto& p : BlackInside(page)) {
            EXPECT_GE(p.Y, 4) << p.X;
            EXPECT_LE(p.Y, h - 4) << p.X;
            EXPECT_LE(p.X, w - 4);
        }
    }
}

TEST_F(LfoPageTest, TheStoredBlockShowsInEveryControlAndTheGraph) {
    const struct {
        std::uint8_t mode;
        controls::TFadeMode shown;
    } modes[] = {
        {0, controls::ON_IN}, {1, controls::ON_OUT}, {2, controls::OFF_IN}, {3, controls::OFF_OUT}};
    // LFO 2's page; its block is rewritten at 53 once for each of the four fade mode codes.
    TFormLFO& page = Open(2, 2);
    Mark();
    for (const auto& m : modes) {
        // The block in record order: waveform, key trigger, rate, offset code, delay, fade mode,
        // fade time, sync. Offset code 2 shows as 0, since (2 − 2) × 50 = 0.
        const std::uint8_t block[] = {4, 1, 100, 2, 25, m.mode, 70, 2};
        for (std::size_t i = 0; i < sizeof block; ++i)
            patch.Tone(2).Data()[53 + i] = block[i];
        page.Updateview();
        EXPECT_EQ(page.Waveform(), 4);
        EXPECT_EQ(page.LabelWave.Caption(), "Trapeziodal");
        EXPECT_TRUE(page.KeyTrigger.Checked());
        EXPECT_EQ(page.LFORate.Code(), 100);
        EXPECT_EQ(page.OffsetLevel.Code(), 0);
        // The list's item index equals the mode byte, and each byte from 0 to 3 shows its own mode
        // in the graph.
        EXPECT_EQ(page.FadeMode.ItemIndex(), m.mode);
        EXPECT_EQ(page.FadeGraph.FadeMode(), m.shown) << int{m.mode};
        EXPECT_EQ(page.FadeGraph.FadeDelay(), 25);
        EXPECT_EQ(page.FadeGraph.FadeTime(), 70);
        EXPECT_EQ(page.ExternalSync.ItemIndex(), 2);
    }
    // Updateview only shows the record: all four loads send nothing.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LfoPageTest, SnapshotOfTheLfoPage) {
    patch.SetName("Snapshot", false);
    // LFO 1's whole block: sine, key trigger on, rate 60, offset code 3 (shown 50), delay 30, fade
    // mode 1 (On-Out), time 50, sync 1.
    const std::uint8_t block[] = {1, 1, 60, 3, 30, 1, 50, 1};
    for (std::size_t i = 0; i < sizeof block; ++i)
        patch.Tone(1).Data()[45 + i] = block[i];
    // Byte 78 is LFO 1's pitch depth, as in the depth test's table.
    patch.Tone(1).Data()[78] = 90;
    patch.Tone(1).Data()[123] = 20;
    TFormLFO& page = Open(1, 1);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(page.LabelWave.Caption(), "Sinuisoidal");
    EXPECT_EQ(page.FadeGraph.FadeMode(), controls::ON_OUT);
    EXPECT_EQ(page.KeyTrigger.Checked(), true);
    // The test asserts only that saving the page as an image returns a non-empty result.
    EXPECT_FALSE(SavePagePng(page, "lfo_page.png").empty());
}

} // namespace
} // namespace editors::test
