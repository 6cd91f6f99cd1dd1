// The tone amplifier page: a user's drag, step and click send exactly the byte they change, in
// the page's encodings; the amplifier envelope sends times before levels and never a fourth
// level; the bias direction steps within its four sketches.

#include "editors/form_tva.h"
#include "editors/tests/page_fixture.h"
#include "model/print/print_routines.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

namespace editors::test {
namespace {

// Fixture for the amplifier page of one tone: builds the expected single-byte messages and reads
// back the direction sketch pixel by pixel.
class AmplifierPageTest : public PageTest {
protected:
    TFormTVA& Open(int tone) { return OpenTone<TFormTVA>(tone); }
    static Bytes ToneOneByte(std::uint8_t offset, std::uint8_t value) {
        // Every message the tests expect here is for tone 1.
        return ToneByte(1, offset, value);
    }
    // The colour of the direction sketch at (x, y), as the page last drew it.
    static platform::gdi::COLORREF SketchPixel(TFormTVA& page, int x, int y) {
        platform::gdi::Surface* surface =
            platform::gdi::BitmapSurface(page.Image1.Picture().Bitmap().Handle());
        // No bitmap surface gives fuchsia, a colour none of the checks accept, so black and aqua
        // checks fail instead of reading a missing pixel.
        if (surface == nullptr) return platform::gdi::clFuchsia;
        return static_cast<platform::gdi::COLORREF>(
            platform::gdi::PixelToColor(surface->Pixel(x, y)) & 0xFFFFFF);
    }
    // Whether the sketch is black at (x, y) or at a pixel beside it.
    static bool Inked(TFormTVA& page, int x, int y) {
        // Looks at the 3 by 3 block around the point, so a line drawn one pixel off still counts.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (SketchPixel(page, x + dx, y + dy) == 0) return true;
        return false;
    }
    // Steps the bias direction up to direction with the page's own buttons.
    void StepTo(TFormTVA& page, int direction) {
        // Only steps up with Successivo, never down; asking for a lower direction leaves the page
        // as it is, so tests call it with rising directions.
        while (page.Direction() < direction) {
            Click(page.Successivo);
            testsupport::PumpUntilIdle();
        }
    }
};

TEST_F(AmplifierPageTest, PanSlidersDraggedSendTheirBytes) {
    // Bytes 121 and 122 of tone 1 are the two pan depths that the sliders below change.
    patch.Tone(1).Data()[121] = 10;
    patch.Tone(1).Data()[122] = 64;
    TFormTVA& page = Open(1);
    Mark();
    DragSlider(page.RndPanDepth, 20);
    // A single message carries the new random pan depth; the stored byte becomes 20 and the change
    // can be undone.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x10, 0x79,
                                           0x14, 0x60, 0xF7}}));
    EXPECT_EQ(patch.Tone(1).GetParam(121), 20);
    EXPECT_TRUE(page.BtnUndo.Enabled());

    // Alternate pan to the left: the value plus 64.
    Mark();
    // Dragging to −10 sends 54, which is −10 + 64.
    DragSlider(page.AltPanDepth, -10);
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneOneByte(122, 54)});

    // Level's box steps it by one.
    patch.Tone(1).Data()[101] = 100;
    page.Updateview();
    Mark();
    // A right click on the box raises the level by one: 100 is stored, and the expected message
    // sets offset 101 to 101.
    driver.Click(page.Level.Box().ClientToScreen({10, 7}), Qt::RightButton);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x10, 0x65,
                                           0x65, 0x23, 0xF7}}));
}

TEST_F(AmplifierPageTest, ClickingThePanBoxStepsItAndSendsTheValuePlus64) {
    struct Case {
        const char* name;
        std::uint8_t stored;
        Qt::MouseButton button;
        std::uint8_t sent;
        const char* shown;
    };
    // Stored 64 is centre, so a left click sends 63, shown as "L 1". The ends are 0 ("L 64") and
    // 127 ("R 63"). Stepping right from 63 returns to 64, shown as "  0".
    const Case cases[] = {
        {"left of centre", 64, Qt::LeftButton, 63, "L 1"},
        {"to the left end", 1, Qt::LeftButton, 0, "L 64"},
        {"to the right end", 126, Qt::RightButton, 127, "R 63"},
        {"back to centre", 63, Qt::RightButton, 64, "  0"},
    };
    TFormTVA& page = Open(1);
    for (const Case& c : cases) {
        patch.Tone(1).Data()[119] = c.stored;
        page.Updateview();
        Mark();
        driver.Click(page.ClickPan.ClientToScreen({25, 10}), c.button);
        EXPECT_EQ(Sent(), std::vector<Bytes>{ToneOneByte(119, c.sent)}) << c.name;
        EXPECT_EQ(page.ClickPan.ValueText(), c.shown) << c.name;
    }
    // Checks the helper itself against a full literal message for one case, so the helper's
    // encoding is not only compared with itself.
    EXPECT_EQ(ToneOneByte(119, 63),
              (Bytes{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x10, 0x77, 0x3F, 0x37, 0xF7}));

    // At an end, the box does not step and nothing is sent.
    patch.Tone(1).Data()[119] = 0;
    page.Updateview();
    Mark();
    driver.Click(page.ClickPan.ClientToScreen({25, 10}), Qt::LeftButton);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AmplifierPageTest, SteppingTheCurveFieldSendsTheCodeLessOne) {
    // The field shows the stored byte plus one: stored 2 shows code 3.
    patch.Tone(1).Data()[105] = 2;
    TFormTVA& page = Open(1);
    ASSERT_EQ(page.EnvVelCurve.Code(), 3);
    Mark();
    // Stepping to code 4 sends 3 (the code less one) at the curve's offset.
    Click(page.EnvVelCurve.UpButton());
    EXPECT_EQ(page.EnvVelCurve.Code(), 4);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x10, 0x69,
                                           0x03, 0x01, 0xF7}}));
}

TEST_F(AmplifierPageTest, TheBiasDirectionStepsWithinItsFourSketches) {
    TFormTVA& page = Open(1);
    ASSERT_EQ(page.Direction(), 0);
    EXPECT_EQ(page.LabelDir.Caption(), "Lower");
    Mark();
    // At direction 0, Precedente does nothing and sends nothing.
    Click(page.Precedente);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.Direction(), 0);

    Click(page.Successivo);
    // Each step sends the new direction at offset 102 (0x66); the first step sends 1.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x10, 0x66,
                                           0x01, 0x06, 0xF7}}));
    EXPECT_EQ(page.LabelDir.Caption(), "Upper");
    Click(page.Successivo);
    Click(page.Successivo);
    EXPECT_EQ(page.LabelDir.Caption(), "All");
    // After three steps the stored direction is 3, the last of the four sketches.
    EXPECT_EQ(patch.Tone(1).GetParam(102), 3);
    Mark();
    // A step past 3 is refused without sending anything.
    Click(page.Successivo);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.Direction(), 3);
    // One undo entry per step that moved; the two refused clicks add none.
    EXPECT_EQ(page.UndoList().Count(), 3u);
}

TEST_F(AmplifierPageTest, AnEnvelopeDragSendsOnlyTheBytesItChangedAndNoFourthLevel) {
    // Times all 20 so any change shows; the levels are 90, 40 and 63.
    const std::uint8_t envelope[] = {20, 20, 20, 20, 90, 40, 63};
    for (std::size_t i = 0; i < 7; ++i)
        patch.Tone(1).Data()[110 + i] = envelope[i];
    TFormTVA& page = Open(1);
    Mark();
    // Point 3 moves right and up: its time (111), then its level (115).
    platform::forms::TPoint from = page.Graph.PointPixel(3);
    // For point n, the time byte is 108 + n and the level byte is 112 + n, as both drags show:
    // point 3 sets 111 and 115, point 5 sets 113.
    driver.Drag(page.Graph.ClientToScreen(from),
                page.Graph.ClientToScreen({from.X + 12, from.Y - 15}));
    std::vector<Bytes> sent = Sent();
    // The time message comes before the level message, and no other bytes are sent.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][8], 111);
    EXPECT_EQ(sent[1][8], 115);
    EXPECT_GT(patch.Tone(1).GetParam(111), 20);
    EXPECT_GT(patch.Tone(1).GetParam(115), 40);

    // The last point is held at level 0: dragging it up moves only its time.
    Mark();
    from = page.Graph.PointPixel(5);
    driver.Drag(page.Graph.ClientToScreen(from),
                page.Graph.ClientToScreen({from.X + 10, from.Y - 20}));
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][8], 113);
    EXPECT_GT(patch.Tone(1).GetParam(113), 20);
    // Point 5 would have its level at 117, which is not an envelope byte; it stays 0 and nothing
    // is sent for it.
    EXPECT_EQ(patch.Tone(1).GetParam(117), 0);
    for (std::size_t n : {110u, 112u})
        EXPECT_EQ(patch.Tone(1).GetParam(n), 20) << n;
    // Two entries from the first drag and one from the second: one per byte sent.
    EXPECT_EQ(page.UndoList().Count(), 3u);
}

TEST_F(AmplifierPageTest, CaptionHelpContextAndStereoControls) {
    patch.SetName("Warm Pad", false);
    TFormTVA& page = Open(3);
    EXPECT_EQ(page.Caption(), "Warm Pad [TVA] [Tone 3] [Loc : " + model::ElemPath(patch) + "]");
    EXPECT_EQ(page.HelpContext, 64);
    EXPECT_TRUE(page.ClickPan.Stereo());
    EXPECT_TRUE(page.AltPanDepth.Stereo());
    EXPECT_EQ(page.Graph.GraphType(), controls::LastLocked);
    // Opening the page marks this tone's TVA page as open in the patch.
    EXPECT_TRUE(patch.Tone(3).Pages[model::tpTVA].Open);
}

TEST_F(AmplifierPageTest, SnapshotOfTheAmplifierPage) {
    patch.SetName("Snapshot", false);
    // Bytes 101 to 116 in order; byte 102 = 2 selects the "Lower Upper" sketch, which the label
    // check below confirms.
    const std::uint8_t bytes[] = {100, 2, 60, 9, 3, 80, 9, 5, 7, 10, 30, 50, 20, 127, 90, 70};
    for (std::size_t i = 0; i < sizeof bytes; ++i)
        patch.Tone(1).Data()[101 + i] = bytes[i];
    patch.Tone(1).Data()[119] = 40;
    patch.Tone(1).Data()[120] = 10;
    patch.Tone(1).Data()[121] = 12;
    patch.Tone(1).Data()[122] = 90;
    TFormTVA& page = Open(1);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(page.LabelDir.Caption(), "Lower Upper");
    // An empty return from SavePagePng counts as a failure.
    EXPECT_FALSE(SavePagePng(page, "amplifier_page.png").empty());
}

TEST_F(AmplifierPageTest, TheDirectionSketchSlopesOnTheSideItsDirectionNames) {
    TFormTVA& page = Open(1);
    testsupport::PumpUntilIdle();
    const int w = page.Image1.Width();
    const int h = page.Image1.Height();
    const int m = h / 2;
    // The middle of the drawing area between 14-pixel margins; for a 100-pixel wide image this is
    // 14 + 36 = 50.
    const int c = 14 + (w - 28) / 2;
    // Halfway along the rising slopes from the bias point; the falling one of "All" crosses
    // the left half below the zero line.
    const platform::forms::TPoint left{(c + 14) / 2, m - 9};
    const platform::forms::TPoint right{(c + w - 14) / 2, m - 9};
    const platform::forms::TPoint allLeft{(c + 14) / 2, m + 9};
    struct Case {
        const char* name;
        bool left, right;
    };
    const Case cases[] = {
        {"Lower", true, false}, {"Upper", false, true}, {"Lower Upper", true, true}};
    for (int direction = 0; direction < 3; ++direction) {
        const Case& expected = cases[direction];
        StepTo(page, direction);
        ASSERT_EQ(page.LabelDir.Caption(), expected.name);
        EXPECT_EQ(Inked(page, left.X, left.Y), expected.left) << expected.name;
        EXPECT_EQ(Inked(page, right.X, right.Y), expected.right) << expected.name;
        // A background point away from every line stays aqua in each sketch.
        EXPECT_EQ(SketchPixel(page, w - 20, h - 20),
                  static_cast<platform::gdi::COLORREF>(platform::gdi::clAqua))
            << expected.name;
    }
    StepTo(page, 3);
    ASSERT_EQ(page.LabelDir.Caption(), "All");
    EXPECT_TRUE(Inked(page, right.X, right.Y));
    EXPECT_TRUE(Inked(page, allLeft.X, allLeft.Y));
    // With "All" the label is as wide as the sketch.
    EXPECT_EQ(page.LabelDir.Width(), w);
}

TEST_F(AmplifierPageTest, EverySketchHasItsAxesTicksAndZeroLine) {
    TFormTVA& page = Open(1);
    testsupport::PumpUntilIdle();
    const int w = page.Image1.Width();
    const int h = page.Image1.Height();
    const int m = h / 2;
    for (int direction = 0; direction <= 3; ++direction) {
        StepTo(page, direction);
        // The key axis along the bottom, its tick at the right end.
        for (int x = 4; x <= w - 5; x += 4)
            EXPECT_EQ(SketchPixel(page, x, h - 10), 0u) << direction << " key axis at " << x;
        for (int y = h - 11; y <= h - 9; ++y)
            EXPECT_EQ(SketchPixel(page, w - 6, y), 0u) << direction << " key tick at " << y;
        // The level axis up the left side, its tick near the top.
        for (int y = 10; y <= h - 10; y += 4)
            EXPECT_EQ(SketchPixel(page, 4, y), 0u) << direction << " level axis at " << y;
        for (int x = 3; x <= 5; ++x)
            EXPECT_EQ(SketchPixel(page, x, 11), 0u) << direction << " level tick at " << x;
        // The zero line across the middle, clear of the axes.
        for (int x = 14; x <= w - 15; x += 4)
            EXPECT_EQ(SketchPixel(page, x, m), 0u) << direction << " zero line at " << x;
        // The area between the level axis and the slopes stays aqua.
        EXPECT_EQ(SketchPixel(page, 10, h - 20),
                  static_cast<platform::gdi::COLORREF>(platform::gdi::clAqua));
    }
}

TEST_F(AmplifierPageTest, TheBiasPointMarkTakesThePenTheSlopesLeftDotted) {
    TFormTVA& page = Open(1);
    testsupport::PumpUntilIdle();
    const int h = page.Image1.Height();
    const int m = h / 2;
    const int c = 14 + (page.Image1.Width() - 28) / 2;
    for (int direction = 0; direction <= 3; ++direction) {
        StepTo(page, direction);
        // Down from below the slopes to above the key axis.
        int black = 0, rows = 0;
        // Checks the bias point's column from just below the zero line down to just above the key
        // axis. Some black pixels but not all show a dotted mark, drawn with a pen style that the
        // slopes do not keep.
        for (int y = m + 3; y <= h - 13; ++y, ++rows)
            black += SketchPixel(page, c, y) == 0;
        EXPECT_GT(black, 0) << direction;
        EXPECT_LT(black, rows) << direction;
    }
}

TEST_F(AmplifierPageTest, TheGraphShowsTheFourTimesAndThreeLevelsWithTheLastLevelAtZero) {
    const std::uint8_t envelope[] = {11, 22, 33, 44, 55, 66, 77};
    for (std::size_t i = 0; i < 7; ++i)
        patch.Tone(1).Data()[110 + i] = envelope[i];
    // The LFO page's bytes beside the envelope: nothing of the graph.
    patch.Tone(1).Data()[117] = 99;
    patch.Tone(1).Data()[118] = 88;
    TFormTVA& page = Open(1);
    // Five points as (time, level) pairs: the start at (0, 0), then times 11–44 from bytes 110–113
    // paired with levels 55–77 from bytes 114–116, and a last level of 0.
    EXPECT_EQ(page.Graph.GetEnvelope(),
              (controls::TPanGraph::TEnvelope{0, 0, 11, 55, 22, 66, 33, 77, 44, 0}));
}

TEST_F(AmplifierPageTest, UndoingADirectionStepRedrawsTheSketchItLeft) {
    TFormTVA& page = Open(1);
    testsupport::PumpUntilIdle();
    const int w = page.Image1.Width();
    const int m = page.Image1.Height() / 2;
    const int c = 14 + (w - 28) / 2;
    StepTo(page, 1);
    ASSERT_EQ(page.LabelDir.Caption(), "Upper");
    // Upper draws nothing on the left slope, so the undo below has something to restore.
    ASSERT_FALSE(Inked(page, (c + 14) / 2, m - 9));
    Mark();
    Click(page.BtnUndo);
    testsupport::PumpUntilIdle();
    // Undo sends the previous direction back to the device, not only to the page.
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneOneByte(102, 0)});
    EXPECT_EQ(patch.Tone(1).GetParam(102), 0);
    EXPECT_EQ(page.Direction(), 0);
    EXPECT_EQ(page.LabelDir.Caption(), "Lower");
    EXPECT_TRUE(Inked(page, (c + 14) / 2, m - 9));
    EXPECT_FALSE(Inked(page, (c + w - 14) / 2, m - 9));

    // Stepping on from the direction undone.
    Mark();
    // The next step starts from the undone direction, 0, so it sends 1 again.
    Click(page.Successivo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneOneByte(102, 1)});
}

} // namespace
} // namespace editors::test
