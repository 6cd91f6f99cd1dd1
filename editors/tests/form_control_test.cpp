// The tone control page: its table through a user's changes with the bytes the instrument
// receives, the controller buttons that pick the matrix row shown, the key range that keeps its
// lower key at or below its upper key, and the reverb send level, whose byte lies past the
// block's 7-bit count.

#include "editors/form_control.h"
#include "editors/tests/page_fixture.h"
#include "model/print/print_routines.h"

#include <gtest/gtest.h>

namespace pw = platform::win;

namespace editors::test {
namespace {

class ControlPageTest : public PageTest {
protected:
    TFormControl& Open(int tone) { return OpenTone<TFormControl>(tone); }
    // The data set of one byte of a tone's block: address 03 00 10+2(tone-1)+hi lo.
    static Bytes ToneByte(int tone, std::uint8_t hi, std::uint8_t lo, std::uint8_t value) {
        // The third address byte is 10H plus two per tone after the first, plus hi. Tone 2 with hi
        // 0 gives 12H; tone 3 with hi 1 gives 15H.
        return DataSet(static_cast<std::uint8_t>(0x10 + 2 * (tone - 1) + hi), lo, {value});
    }
};

TEST_F(ControlPageTest, UserChangesSendTheirBytesToTheTone) {
    // This byte is left at a depth no change below touches, so the end of the test can check that
    // controller 1's row is kept apart from controller 2's.
    patch.Tone(2).Data()[26] = 63; // controller 1's depth 3 at 0
    TFormControl& page = Open(2);

    struct Change {
        const char* what;
        std::function<void()> act;
        Bytes expected;
    };
    // The changes run in order on one page. Speed2 stays down after its change, so the dest 1 step
    // that follows writes controller 2's byte 29 rather than controller 1's byte 21.
    const Change changes[] = {
        {"cross fade depth dragged to 10", [&] { DragSlider(page.VelCrossFadeDepth, 10); },
         ToneByte(2, 0, 0x0B, 10)},
        {"red ctrl switch clicked on", [&] { Click(page.RedCtrlSwitch); }, ToneByte(2, 0, 0x10, 1)},
        {"output assign stepped to EFX",
         [&] {
             page.Outputassign.SetFocus();
             driver.TypeKey(pw::VK_DOWN);
         },
         ToneByte(2, 0, 0x7D, 1)},
        {"output level dragged to 100", [&] { DragSlider(page.Outputlevel, 100); },
         ToneByte(2, 0, 0x7E, 100)},
        {"controller 2's depth 3 dragged to -10",
         [&] {
             Click(page.Speed2);
             // A depth is stored as its value plus 63, so -10 goes out as 53 at byte 34. That byte
             // is controller 2's depth 3, since each controller's row of eight bytes starts at 21
             // + 8(c - 1).
             DragSlider(page.Depth3, -10);
         },
         ToneByte(2, 0, 34, 53)},
        {"controller 2's dest 1 stepped to Pch",
         [&] {
             page.Dest1.SetFocus();
             driver.TypeKey(pw::VK_DOWN);
         },
         ToneByte(2, 0, 29, 1)},
    };
    for (const Change& change : changes) {
        Mark();
        change.act();
        EXPECT_EQ(Sent(), std::vector<Bytes>{change.expected}) << change.what;
    }
    EXPECT_EQ(patch.Tone(2).GetParam(34), 53);
    EXPECT_EQ(patch.Tone(2).GetParam(26), 63); // controller 1's depth 3 as it was
    // Each change adds one undo entry, six in all. The Speed2 click adds none, so the count equals
    // the number of changes.
    EXPECT_EQ(page.UndoList().Count(), std::size(changes));
}

TEST_F(ControlPageTest, ControllerButtonsShowTheirRowAndSendNothing) {
    for (int c = 1; c <= 3; ++c) {
        // Each controller's dest 1 is set to c + 4 and its depth 4 to 63 + 10c. Controller 3
        // should therefore show item 7 and depth 30.
        patch.Tone(1).Data()[static_cast<std::size_t>(21 + 8 * (c - 1))] =
            static_cast<std::uint8_t>(c + 4);
        patch.Tone(1).Data()[static_cast<std::size_t>(28 + 8 * (c - 1))] =
            static_cast<std::uint8_t>(63 + 10 * c);
    }
    TFormControl& page = Open(1);
    EXPECT_EQ(page.Controller(), 1);
    EXPECT_TRUE(page.Speed1.Down());
    EXPECT_EQ(page.Dest1.ItemIndex(), 5);
    EXPECT_EQ(page.Depth4.Value(), 10);

    Mark();
    Click(page.Speed3);
    EXPECT_EQ(page.Controller(), 3);
    EXPECT_EQ(page.Dest1.ItemIndex(), 7);
    EXPECT_EQ(page.Depth4.Value(), 30);
    Click(page.Speed2);
    EXPECT_EQ(page.Dest1.ItemIndex(), 6);
    EXPECT_EQ(page.Depth4.Value(), 20);
    // Picking a controller only changes which row is shown. It sends nothing, adds no undo entry
    // and leaves undo off.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.UndoList().Count(), 0u);
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(ControlPageTest, TheLowerKeyNeverPassesTheUpperKey) {
    patch.Tone(1).Data()[14] = 60;
    patch.Tone(1).Data()[15] = 60;
    TFormControl& page = Open(1);
    Mark();
    // With both keys at 60, neither arrow may cross the other key. Each click is refused without a
    // message.
    Click(page.KeyRangeLow.UpButton());
    EXPECT_EQ(page.KeyRangeLow.Code(), 60);
    Click(page.KeyRangeUp.DownButton());
    EXPECT_EQ(page.KeyRangeUp.Code(), 60);
    EXPECT_TRUE(Sent().empty());

    // Below the upper key the lower one steps and stores.
    Click(page.KeyRangeLow.DownButton());
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(1, 0, 14, 59)});
}

TEST_F(ControlPageTest, ReverbSendLevelGoesPastTheBlocksSevenBitCountAndUndoesThere) {
    patch.Tone(3).Data()[128] = 20;
    TFormControl& page = Open(3);
    Mark();
    // Byte 128 is 80H, which does not fit in a 7-bit low address byte. It goes as hi 1 with lo 00H
    // instead.
    DragSlider(page.ReverbSendLevel, 30);
    // Tone 3 lies at 03001400H; byte 128 at 0100H past it.
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(3, 1, 0x00, 30)});
    EXPECT_EQ(patch.Tone(3).GetParam(128), 30);
    // Byte 7 of the message is the third address byte: 10H plus 4 for tone 3, plus 1 for the
    // carry.
    EXPECT_EQ(Sent().at(0)[7], 0x15);

    Mark();
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(3, 1, 0x00, 20)});
    EXPECT_EQ(patch.Tone(3).GetParam(128), 20);
    EXPECT_EQ(page.ReverbSendLevel.Value(), 20);

    // Revert writes it back into the block, sent whole: 129 data bytes.
    DragSlider(page.ReverbSendLevel, 40);
    Mark();
    Click(page.BtnRevert);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The whole tone block of 129 data bytes goes out. The data starts at index 9, so byte 128
    // sits at 9 + 128 and must hold the value from before the drag to 40.
    ASSERT_EQ(sent[0].size(), 140u);
    EXPECT_EQ(sent[0][9 + 128], 20);
}

TEST_F(ControlPageTest, UndoOfAnotherControllersRowKeepsTheShownRow) {
    patch.Tone(1).Data()[22] = 63; // controller 1's depth 1 at 0
    patch.Tone(1).Data()[30] = 73; // controller 2's depth 1 at 10
    TFormControl& page = Open(1);
    Click(page.Speed2);
    DragSlider(page.Depth1, -5);
    // The -5 drag on controller 2's row is stored as -5 + 63 = 58 at byte 30.
    ASSERT_EQ(patch.Tone(1).GetParam(30), 58);
    Click(page.Speed1);
    Mark();
    // The entry being undone belongs to controller 2. Undo restores byte 30 to 73 but keeps
    // controller 1 shown, whose depth 1 still reads 0 from byte 22.
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(1, 0, 30, 73)});
    EXPECT_EQ(patch.Tone(1).GetParam(30), 73);
    EXPECT_EQ(page.Controller(), 1);
    EXPECT_TRUE(page.Speed1.Down());
    EXPECT_EQ(page.Depth1.Value(), 0);
}

TEST_F(ControlPageTest, ControllerThreesFourthPairIsItsLastTwoBytes) {
    patch.Tone(2).Data()[43] = 0;
    patch.Tone(2).Data()[44] = 63;
    TFormControl& page = Open(2);
    // Speed3 shows controller 3, whose row runs from byte 37 to byte 44. Its fourth pair is
    // therefore bytes 43 and 44.
    Click(page.Speed3);
    Mark();
    page.Dest4.SetFocus();
    driver.TypeKey(pw::VK_DOWN);
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(2, 0, 43, 1)});
    Mark();
    DragSlider(page.Depth4, 20);
    // A depth of 20 is stored as 20 + 63 = 83.
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(2, 0, 44, 83)});
    EXPECT_EQ(page.Dest4.Text(), "Pch");
}

TEST_F(ControlPageTest, ARefreshFromOutsideShowsTheShownControllersRow) {
    patch.Tone(1).Data()[37] = 2;
    TFormControl& page = Open(1);
    Click(page.Speed3);
    EXPECT_EQ(page.Dest1.ItemIndex(), 2);
    // Byte 37 is controller 3's dest 1, the shown row, so item 18 "L2R" must appear. Byte 21
    // belongs to controller 1, and changing it must not switch the shown row.
    patch.Tone(1).Data()[37] = 18;
    patch.Tone(1).Data()[21] = 4;
    Mark();
    page.Updateview();
    EXPECT_EQ(page.Controller(), 3);
    EXPECT_EQ(page.Dest1.Text(), "L2R");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.UndoList().Count(), 0u);
}

TEST_F(ControlPageTest, ReverbSendLevelReleasedWhereItStoodSendsNothingAndAChangeMarksThePatch) {
    patch.Tone(2).Data()[128] = 50;
    TFormControl& page = Open(2);
    Mark();
    // Releasing the slider at the stored value stores nothing. There is no message, no undo entry
    // and no modified mark.
    DragSlider(page.ReverbSendLevel, 50);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.UndoList().Count(), 0u);
    EXPECT_FALSE(page.BtnUndo.Enabled());

    const auto before = patch.ModifiedTime;
    // The clock moves one minute before each later step, so that any new stamp would differ from
    // the earlier one.
    clock.Advance(60000);
    DragSlider(page.ReverbSendLevel, 51);
    EXPECT_NE(patch.ModifiedTime, before);
    EXPECT_EQ(page.UndoList().Count(), 1u);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    EXPECT_TRUE(page.BtnRevert.Enabled());

    // Undo leaves the patch's modified state as it was.
    const auto changed = patch.ModifiedTime;
    clock.Advance(60000);
    Click(page.BtnUndo);
    EXPECT_EQ(patch.ModifiedTime, changed);
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(ControlPageTest, ACheckBoxClearedSendsZeroAndTheListsHoldTheirItems) {
    patch.Tone(1).Data()[19] = 1;
    TFormControl& page = Open(1);
    EXPECT_TRUE(page.BendCtrlSwitch.Checked());
    Mark();
    Click(page.BendCtrlSwitch);
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(1, 0, 19, 0)});

    ASSERT_EQ(page.Dest2.Items().Count(), 19);
    EXPECT_EQ(page.Dest2.Items()[15], "pL1");
    EXPECT_EQ(page.Dest2.Items()[18], "L2R");
    ASSERT_EQ(page.PanCtrlSwitch.Items().Count(), 3);
    EXPECT_EQ(page.PanCtrlSwitch.Items()[2], "Key-On");
    ASSERT_EQ(page.Outputassign.Items().Count(), 4);
    EXPECT_EQ(page.Outputassign.Items()[3], "Output 2");
    EXPECT_EQ(page.VelRangeLow.Min(), 1);
    EXPECT_EQ(page.VelRangeUp.Min(), 1);
    EXPECT_EQ(page.Depth2.Min(), -63);
    EXPECT_EQ(page.Depth2.Max(), 63);
}

TEST_F(ControlPageTest, AKeyRangeFromAFileIsShownAsStoredUntilAKeyIsStepped) {
    patch.Tone(2).Data()[14] = 65;
    // The file holds a lower key above the upper one. Opening shows both keys as stored and writes
    // nothing back.
    patch.Tone(2).Data()[15] = 60;
    Mark();
    TFormControl& page = Open(2);
    EXPECT_EQ(page.KeyRangeLow.Code(), 65);
    EXPECT_EQ(page.KeyRangeUp.Code(), 60);
    EXPECT_EQ(patch.Tone(2).GetParam(14), 65);
    EXPECT_EQ(patch.Tone(2).GetParam(15), 60);
    EXPECT_EQ(page.UndoList().Count(), 0u);

    Mark();
    // One step down from 65 lands on the upper key, 60, not on 64.
    Click(page.KeyRangeLow.DownButton());
    EXPECT_EQ(page.KeyRangeLow.Code(), 60);
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(2, 0, 14, 60)});
}

TEST_F(ControlPageTest, TheLowerKeyHeldUpStopsAtTheUpperKeyAndStoresOnce) {
    patch.Tone(1).Data()[14] = 55;
    patch.Tone(1).Data()[15] = 60;
    TFormControl& page = Open(1);
    Mark();
    const auto arrow = page.KeyRangeLow.UpButton().ClientToScreen(
        {page.KeyRangeLow.UpButton().Width() / 2, page.KeyRangeLow.UpButton().Height() / 2});
    driver.Press(arrow);
    // Holding the arrow for 2000 repeats the step past the upper key. The value stops at 60, and
    // only one message and one undo entry follow, both from the release.
    Run(2000);
    driver.Release(arrow);
    EXPECT_EQ(page.KeyRangeLow.Code(), 60);
    EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(1, 0, 14, 60)});
    EXPECT_EQ(page.UndoList().Count(), 1u);
}

TEST_F(ControlPageTest, CaptionHelpContextAndSnapshot) {
    patch.SetName("Control", false);
    patch.Tone(4).Data()[13] = 100;
    patch.Tone(4).Data()[15] = 96;
    patch.Tone(4).Data()[16] = 1;
    // Controller 1's dest 1 is set to item 2, which the page shows as "Cut".
    patch.Tone(4).Data()[21] = 2;
    patch.Tone(4).Data()[22] = 90;
    patch.Tone(4).Data()[126] = 110;
    TFormControl& page = Open(4);
    EXPECT_EQ(page.Caption(), "Control [Control] [Tone 4] [Loc : " + model::ElemPath(patch) + "]");
    EXPECT_EQ(page.HelpContext, 3);
    EXPECT_EQ(page.Width(), page.PanelBtn.Width() + 16);
    EXPECT_EQ(page.Dest1.Text(), "Cut");
    EXPECT_FALSE(SavePagePng(page, "control_page.png").empty());
}

} // namespace
} // namespace editors::test
