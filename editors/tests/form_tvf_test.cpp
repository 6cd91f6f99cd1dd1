// The tone filter page: its table through a user's drags and steps, the envelope's eight bytes
// shown and sent time before level, the filter type stepped within its ends with its sketch, and
// activation sending the page's own patch to the edit buffer as the sibling pages do.

#include "editors/form_pitch.h"
#include "editors/form_tvf.h"
#include "editors/tests/page_fixture.h"

#include <gtest/gtest.h>

namespace editors::test {
namespace {

class FilterPageTest : public PageTest {
protected:
    // Opens the tone page for the given patch and tone, then pumps the event loop until idle so
    // that whatever the page sends on activation has gone out before the test goes on. Asked again
    // for the same patch and tone, it hands back the page already open, as the activation test
    // checks.
    TFormTVF& Open(model::TPatch& which, int tone) {
        TFormTVF& page = OpenTonePage<TFormTVF>(which, tone, *owner);
        testsupport::PumpUntilIdle();
        return page;
    }
};

TEST_F(FilterPageTest, TheTableThroughAUsersDragsAndSteps) {
    TFormTVF& page = Open(patch, 2);
    Mark();
    DragSlider(page.cutofffrequency, 100);
    Click(page.VelocityRes.UpButton());
    DragSlider(page.EnvDepth, 0);
    Click(page.VelocityCurve.UpButton());

    // Each message is a data set to address 03 00 12 plus the low byte shown, with a checksum that
    // makes address and data sum to zero mod 128. For the cutoff drag: 0x03+0x12+0x51+0x64 = 202,
    // and 202 mod 128 = 74, so the checksum is 128-74 = 0x36.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{
                          {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x12, 0x51, 0x64, 0x36, 0xF7},
                          {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x12, 0x54, 0x01, 0x16, 0xF7},
                          {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x12, 0x55, 0x3F, 0x57, 0xF7},
                          {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x12, 0x56, 0x01, 0x14, 0xF7},
                      }));
    // The stored byte is 1 while the spin box reads -98, so the shown code and the sent byte are
    // on different scales.
    EXPECT_EQ(page.VelocityRes.Code(), -98);
    EXPECT_EQ(page.VelocityCurve.Code(), 2);
    // There is one undo entry for each message sent.
    EXPECT_EQ(page.UndoList().Count(), 4u);
}

TEST_F(FilterPageTest, TheFilterTypeStepsWithinItsEndsAndDrawsItsName) {
    TFormTVF& page = Open(patch, 2);
    EXPECT_EQ(page.Labelfilter.Caption(), "No Filter");
    Mark();
    // At the lower end, type 0, a step down sends nothing and the type stays at 0.
    Click(page.Precedente);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.FilterType(), 0);

    Click(page.Successivo);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x12, 0x50,
                                           0x01, 0x1A, 0xF7}}));
    EXPECT_EQ(page.Labelfilter.Caption(), "Low Pass");
    for (int i = 0; i < 3; ++i)
        Click(page.Successivo);
    EXPECT_EQ(page.Labelfilter.Caption(), "Peaking");
    Mark();
    // Type 4 is the upper end, so this step sends nothing and byte 80 keeps 4.
    Click(page.Successivo);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.FilterType(), 4);
    EXPECT_EQ(patch.Tone(2).GetParam(80), 4);

    // Undo goes back one type, to 3, and the label follows it.
    Click(page.BtnUndo);
    EXPECT_EQ(page.FilterType(), 3);
    EXPECT_EQ(page.Labelfilter.Caption(), "High Pass");
}

TEST_F(FilterPageTest, BecomingActiveSendsItsOwnPatchToTheEditBuffer) {
    model::TPatch other{nullptr};
    Mark();
    TFormTVF& page = Open(patch, 1);
    // On activation the page sends five messages and becomes the current patch.
    EXPECT_EQ(Sent().size(), 5u);
    EXPECT_EQ(state.CurrentPatch, &patch);

    // Another patch's page takes the edit buffer; bringing the filter page back gives it back.
    OpenTonePage<TFormPitch>(other, 1, *owner);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(state.CurrentPatch, &other);
    Mark();
    EXPECT_EQ(&Open(patch, 1), &page);
    EXPECT_EQ(platform::forms::Application().MainForm()->ActiveMDIChild(), &page);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    // Byte 5 is the high address byte; 0x03 is the edit buffer, the same address the edits use.
    EXPECT_EQ(sent[0][5], 0x03); // the edit buffer
    EXPECT_EQ(state.CurrentPatch, &patch);

    // An edit now changes the patch the page shows, on the instrument too.
    Mark();
    DragSlider(page.Resonance, 20);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(state.CurrentPatch, &patch);
}

// Envelope bytes 91 to 94 hold the times of points 2 to 5, and bytes 95 to 98 hold their levels.
// The graph lays them out as (time, level) pairs, starting at index 2.
TEST_F(FilterPageTest, TheEnvelopeShowsItsEightBytesAndADragSendsTimeThenLevel) {
    const std::uint8_t envelope[] = {20, 20, 20, 20, 30, 100, 40, 90};
    for (std::size_t i = 0; i < 8; ++i)
        patch.Tone(2).Data()[91 + i] = envelope[i];
    TFormTVF& page = Open(patch, 2);
    const controls::TPanGraph::TEnvelope shown = page.Graph.GetEnvelope();
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(shown[2 * (k + 1)], envelope[k]) << "time of point " << k + 2;
        EXPECT_EQ(shown[2 * (k + 1) + 1], envelope[4 + k]) << "level of point " << k + 2;
    }

    // Point 4 right and down, point 5 (free on this graph) right and up: time, then level.
    const struct {
        int point;
        int dx, dy;
        std::uint8_t time, level;
    } drags[] = {{4, 10, 12, 93, 97}, {5, 10, -12, 94, 98}};
    for (const auto& d : drags) {
        Mark();
        const platform::forms::TPoint from = page.Graph.PointPixel(d.point);
        driver.Drag(page.Graph.ClientToScreen(from),
                    page.Graph.ClientToScreen({from.X + d.dx, from.Y + d.dy}));
        const std::vector<Bytes> sent = Sent();
        ASSERT_EQ(sent.size(), 2u) << "point " << d.point;
        EXPECT_EQ(sent[0][8], d.time);
        EXPECT_EQ(sent[1][8], d.level);
        // The offset doubles as the parameter index. A rightward drag makes the time longer.
        EXPECT_GT(patch.Tone(2).GetParam(d.time), envelope[d.time - 91]);
        EXPECT_NE(patch.Tone(2).GetParam(d.level), envelope[d.level - 91]);
    }
    // These are the bytes of points 2 and 3, which neither drag touches.
    for (std::size_t n : {91u, 92u, 95u, 96u})
        EXPECT_EQ(patch.Tone(2).GetParam(n), envelope[n - 91]) << n;
}

TEST_F(FilterPageTest, CaptionAndHelpContext) {
    patch.SetName("Sweep", false);
    TFormTVF& page = Open(patch, 3);
    // rfind from position 0 checks only that the caption starts with this text; the location after
    // "Loc : " is left unchecked.
    EXPECT_EQ(page.Caption().rfind("Sweep [TVF] [Tone 3] [Loc : ", 0), 0u) << page.Caption();
    EXPECT_EQ(page.HelpContext, 65);
}

TEST_F(FilterPageTest, SnapshotOfTheFilterPage) {
    patch.SetName("Snapshot", false);
    // Byte 80 is the filter type, so 2 shows as "Band Pass"; bytes 81 to 85 fill the rest of the
    // table.
    const std::uint8_t bytes[] = {2, 90, 10, 40, 50, 80};
    for (std::size_t i = 0; i < std::size(bytes); ++i)
        patch.Tone(1).Data()[80 + i] = bytes[i];
    const std::uint8_t envelope[] = {10, 30, 50, 20, 127, 90, 60, 0};
    for (std::size_t i = 0; i < 8; ++i)
        patch.Tone(1).Data()[91 + i] = envelope[i];
    TFormTVF& page = Open(patch, 1);
    EXPECT_EQ(page.Labelfilter.Caption(), "Band Pass");
    // The test only requires that the saved path is non-empty.
    EXPECT_FALSE(SavePagePng(page, "tvf_page.png").empty());
}

} // namespace
} // namespace editors::test
