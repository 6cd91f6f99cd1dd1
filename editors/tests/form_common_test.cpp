// The patch common page: the name box (12 bytes in one message on every key release,
// 7-bit characters only, undone as one group), the tempo in two bytes, its table through a
// user's changes with the bytes the instrument receives, one undo list per notebook page, the
// structure types and their diagrams.

#include "editors/form_common.h"
#include "editors/tests/page_fixture.h"
#include "model/print/print_routines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pw = platform::win;

namespace editors::test {
namespace {

class CommonPageTest : public PageTest {
protected:
    TFormCommon& Open() {
        TFormCommon& page = OpenCommonPage(patch, *owner);
        testsupport::PumpUntilIdle();
        return page;
    }
    // The data set of bytes of the common block: address 03 00 00 offset.
    static Bytes CommonBytes(std::uint8_t offset, const Bytes& data) {
        return DataSet(0x00, offset, data);
    }
    static Bytes NameBytes(const std::string& name) {
        Bytes bytes(name.begin(), name.end());
        bytes.resize(12, ' ');
        return bytes;
    }
    void ShowNotebookPage(TFormCommon& page, int index) {
        const platform::forms::TRect tab = page.TabbedNotebook1.TabRect(index);
        Click(page.TabbedNotebook1, {(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
        ASSERT_EQ(page.TabbedNotebook1.PageIndex(), index);
    }
    void Type(platform::forms::TControl& box, const std::string& keys) {
        Click(box);
        for (char key : keys)
            driver.TypeKey('A' + (std::toupper(key) - 'A'), QString(QChar(key)));
    }
};

TEST_F(CommonPageTest, TypingANameSendsItsTwelveBytesAsOneMessagePerKey) {
    patch.SetName("", false);
    TFormCommon& page = Open();
    ShowNotebookPage(page, 0);
    Mark();
    Type(page.EditName, "Pad");
    const std::vector<Bytes> sent = Sent();
    EXPECT_EQ(sent,
              (std::vector<Bytes>{CommonBytes(0, NameBytes("P")), CommonBytes(0, NameBytes("Pa")),
                                  CommonBytes(0, NameBytes("Pad"))}));
    EXPECT_EQ(patch.GetName(), "Pad");
    EXPECT_EQ(page.UndoList().Count(), 36u);

    // A key that types a character outside 7-bit is refused; its release sends the
    // name as it stands.
    Mark();
    driver.TypeKey('E', QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(page.EditName.Text(), "Pad");
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(0, NameBytes("Pad"))});
    EXPECT_EQ(patch.GetName(), "Pad");
}

// A name read from a file may hold 7-bit bytes that no key types (DEL, a control character):
// they show in the box and go back as they were with the next key; only a byte that no data
// byte can carry (80H and above) is left out.
TEST_F(CommonPageTest, ANamesSevenBitBytesStayWithTheNextKeyAndOnlyHighBytesAreLeftOut) {
    const std::string stored = "Pa\x7F"
                               "d\x05"
                               "\xC9";
    for (std::size_t i = 0; i < 12; ++i)
        patch.Common->Data()[i] = i < stored.size() ? static_cast<std::uint8_t>(stored[i]) : ' ';
    state.CurrentPatch = &patch; // in the edit buffer: activation sends nothing
    TFormCommon& page = Open();
    ShowNotebookPage(page, 0);
    EXPECT_EQ(page.EditName.Text(), "Pa\x7F"
                                    "d\x05");

    Click(page.EditName);
    Mark();
    driver.TypeKey(pw::VK_SHIFT);
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(0, NameBytes("Pa\x7F"
                                                                  "d\x05"))});
}

TEST_F(CommonPageTest, UndoOfANameTakesBackItsTwelveBytesInOneMessage) {
    patch.SetName("", false);
    TFormCommon& page = Open();
    ShowNotebookPage(page, 0);
    Type(page.EditName, "Pad");
    const auto modifiedTime = patch.ModifiedTime;
    clock.Advance(60000);

    Mark();
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(0, NameBytes("Pa"))});
    EXPECT_EQ(page.UndoList().Count(), 24u);
    EXPECT_EQ(page.EditName.Text(), "Pa");
    EXPECT_EQ(patch.GetName(), "Pa");
    EXPECT_EQ(patch.ModifiedTime, modifiedTime);
}

TEST_F(CommonPageTest, TempoOneHundredTwentyGoesAsBytesSevenAndEightInOneMessage) {
    patch.Common->Data()[44] = 7;
    patch.Common->Data()[45] = 7;
    TFormCommon& page = Open();
    ShowNotebookPage(page, 0);
    EXPECT_EQ(page.DefaultTempo.Code(), 119);
    Mark();
    Click(page.DefaultTempo.UpButton());
    EXPECT_EQ(page.DefaultTempo.Code(), 120);
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(44, {0x07, 0x08})});
    EXPECT_EQ(patch.Common->GetParam(44), 7);
    EXPECT_EQ(patch.Common->GetParam(45), 8);

    // Bytes no tempo has: the field shows them, and what it stores stays in its range.
    patch.Common->Data()[44] = 0x7F;
    patch.Common->Data()[45] = 0x7F;
    page.Updateview();
    Mark();
    Click(page.DefaultTempo.DownButton());
    for (const Bytes& message : Sent())
        for (std::size_t i = 1; i + 1 < message.size(); ++i)
            EXPECT_LT(message[i], 0x80) << i;
    EXPECT_LE(patch.Common->GetParam(44) * 16 + patch.Common->GetParam(45), 250);
}

TEST_F(CommonPageTest, UserChangesSendTheirBytesToTheCommonBlock) {
    patch.Common->Data()[47] = 64;
    patch.Common->Data()[50] = 11;
    patch.Common->Data()[65] = 3;
    TFormCommon& page = Open();

    struct Change {
        const char* what;
        int notebookPage;
        std::function<void()> act;
        Bytes expected;
    };
    const Change changes[] = {
        {"patch level dragged to 100", 0, [&] { DragSlider(page.PatchLevel, 100); },
         CommonBytes(46, {100})},
        {"pan clicked one step left", 0,
         [&] {
             Click(page.ClickPan, {4, 4});
         },
         CommonBytes(47, {63})},
        {"octave shift stepped down", 0, [&] { Click(page.OctaveShift.DownButton()); },
         CommonBytes(65, {2})},
        {"stretch tune 2", 0, [&] { Click(page.Stretch3); }, CommonBytes(66, {2})},
        {"voice priority loudest", 0, [&] { Click(page.VoiceLoudest); }, CommonBytes(67, {1})},
        {"booster 3 and 4 at +12", 0, [&] { Click(page.Booster343); }, CommonBytes(71, {2})},
        {"structure of tones 1 and 2 stepped up", 0, [&] { Click(page.Successivo); },
         CommonBytes(68, {1})},
        {"bender down stepped to -12", 1, [&] { Click(page.BenderDown.DownButton()); },
         CommonBytes(50, {12})},
        {"key assign solo", 1, [&] { Click(page.KeyAssModeSolo); }, CommonBytes(51, {1})},
        {"portamento switch on", 1, [&] { Click(page.PortSwitch); }, CommonBytes(53, {1})},
        {"EFX control peak", 1, [&] { Click(page.EfxCtrlPeak); }, CommonBytes(60, {2})},
        {"control 3 hold", 1, [&] { Click(page.Ctrl3Hold); }, CommonBytes(63, {1})},
        {"clock source sequencer", 1, [&] { Click(page.RadioSequencer); }, CommonBytes(72, {1})},
        {"patch ctrl source 3 stepped to Sys-Ctrl 1", 1,
         [&] {
             page.PatchCtrlSource3.SetFocus();
             driver.TypeKey(pw::VK_DOWN);
         },
         CommonBytes(59, {1})},
    };
    for (const Change& change : changes) {
        if (page.TabbedNotebook1.PageIndex() != change.notebookPage)
            ShowNotebookPage(page, change.notebookPage);
        Mark();
        change.act();
        EXPECT_EQ(Sent(), std::vector<Bytes>{change.expected}) << change.what;
    }
    EXPECT_EQ(page.BenderDown.Code(), -12);
    EXPECT_EQ(page.ClickPan.Value(), -1);
}

TEST_F(CommonPageTest, EachNotebookPageKeepsItsOwnUndoList) {
    patch.SetName("Lead", false);
    patch.Common->Data()[46] = 90;
    patch.Common->Data()[57] = 10;
    TFormCommon& page = Open();
    EXPECT_EQ(page.TabbedNotebook1.PageIndex(), 1); // it opens on "Page 2"

    ShowNotebookPage(page, 0);
    DragSlider(page.PatchLevel, 100);
    Type(page.EditName, "s");
    EXPECT_EQ(page.PageUndoList(0).Count(), 13u);

    ShowNotebookPage(page, 1);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    DragSlider(page.PortTime, 40);
    DragSlider(page.PortTime, 50);
    EXPECT_TRUE(page.BtnRevert.Enabled());

    Mark();
    Click(page.BtnRevert);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 84u); // the whole block, 73 data bytes
    EXPECT_EQ(sent[0][9 + 57], 10);
    EXPECT_EQ(sent[0][9 + 46], 100);
    EXPECT_EQ(patch.GetName(), "Leads");
    EXPECT_FALSE(page.BtnUndo.Enabled());

    ShowNotebookPage(page, 0);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    EXPECT_EQ(page.PageUndoList(0).Count(), 13u);

    // A wholesale change of the patch forgets both lists.
    patch.SetDefaults();
    EXPECT_EQ(page.PageUndoList(0).Count(), 0u);
    EXPECT_EQ(page.PageUndoList(1).Count(), 0u);
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(CommonPageTest, BytesOutsideAButtonGroupShowNoneAndAreLeftAlone) {
    patch.Common->Data()[60] = 3; // no EFX control button stands for 3
    patch.Common->Data()[66] = 7; // nor a stretch tune button for 7
    patch.Common->Data()[51] = 2; // nor a key assign button for 2
    patch.Common->Data()[52] = 2; // a switch byte no box holds
    state.CurrentPatch = &patch;  // in the edit buffer: activation sends nothing
    Mark();
    TFormCommon& page = Open();
    page.Updateview();
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(page.EfxCtrlOff.Checked() || page.EfxCtrlHold.Checked() ||
                 page.EfxCtrlPeak.Checked());
    EXPECT_FALSE(page.Stretch1.Down() || page.Stretch2.Down() || page.Stretch3.Down() ||
                 page.Stretch4.Down());
    EXPECT_FALSE(page.KeyAssModePoly.Checked() || page.KeyAssModeSolo.Checked());
    EXPECT_EQ(patch.Common->GetParam(60), 3);
    EXPECT_EQ(patch.Common->GetParam(66), 7);
    EXPECT_EQ(patch.Common->GetParam(51), 2);
    EXPECT_EQ(patch.Common->GetParam(52), 2);
    EXPECT_EQ(page.UndoList().Count(), 0u);

    // A user's pick stores as usual.
    Click(page.EfxCtrlHold);
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(60, {1})});
}

// "Page 2": the port type and the port start each stand in a panel of their own, one under the
// other, with their buttons side by side; no control of the page covers another, so a user
// reaches each button where it shows.
TEST_F(CommonPageTest, PageTwoHoldsThePortGroupsInPanelsOfTheirOwnAndCoversNothing) {
    TFormCommon& page = Open();
    ASSERT_EQ(page.TabbedNotebook1.PageIndex(), 1);
    using platform::forms::TRect;
    const struct {
        platform::forms::TPanel& panel;
        platform::forms::TGroupBox& group;
        platform::forms::TRadioButton& first;
        platform::forms::TRadioButton& second;
    } ports[] = {{page.Panel22, page.GroupBox5, page.PortTypeRAte, page.PortTypeTime},
                 {page.Panel13, page.GroupBox2, page.PortStartPitch, page.PortStartNote}};
    for (const auto& port : ports) {
        SCOPED_TRACE(port.group.Caption());
        EXPECT_EQ(port.panel.Height(), 47);
        EXPECT_EQ(port.group.Parent(), &port.panel);
        EXPECT_EQ(port.group.Top(), 3);
        EXPECT_EQ(port.group.Height(), 35);
        EXPECT_EQ(port.first.Left(), 8);
        EXPECT_EQ(port.first.Top(), 14);
        EXPECT_EQ(port.second.Left(), 56);
        EXPECT_EQ(port.second.Top(), 14);
    }
    EXPECT_EQ(page.Panel13.Top(), 62);
    EXPECT_LT(page.Panel22.Top() + page.Panel22.Height(), page.Panel13.Top() + 1);
    EXPECT_TRUE(page.PanelCS.Visible());

    const platform::forms::TTabPage& onPage = page.Page2;
    const TRect client = onPage.ClientRect();
    for (int i = 0; i < onPage.ControlCount(); ++i) {
        const TRect a = onPage.Controls(i)->BoundsRect();
        EXPECT_TRUE(a.Left >= client.Left && a.Top >= client.Top && a.Right <= client.Right &&
                    a.Bottom <= client.Bottom)
            << i;
        for (int j = i + 1; j < onPage.ControlCount(); ++j) {
            const TRect b = onPage.Controls(j)->BoundsRect();
            const bool apart =
                a.Right <= b.Left || b.Right <= a.Left || a.Bottom <= b.Top || b.Bottom <= a.Top;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }

    // Each button answers a user's click with its byte.
    state.CurrentPatch = &patch;
    Mark();
    Click(page.PortTypeTime);
    Click(page.PortStartNote);
    Click(page.PortTypeRAte);
    Click(page.PortStartPitch);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{CommonBytes(55, {1}), CommonBytes(56, {1}),
                                          CommonBytes(55, {0}), CommonBytes(56, {0})}));
}

TEST_F(CommonPageTest, StructureTypesStepWithinZeroToNine) {
    patch.Common->Data()[70] = 8;
    TFormCommon& page = Open();
    ShowNotebookPage(page, 0);
    EXPECT_EQ(page.Label34.Caption(), "Type 9");
    Mark();
    Click(page.BitBtn2);
    EXPECT_EQ(page.StructureType(3), 9);
    EXPECT_EQ(page.Label34.Caption(), "Type 10");
    EXPECT_EQ(Sent(), std::vector<Bytes>{CommonBytes(70, {9})});

    Mark();
    Click(page.BitBtn2);
    EXPECT_EQ(page.StructureType(3), 9);
    EXPECT_EQ(page.Label34.Caption(), "Type 10");
    EXPECT_TRUE(Sent().empty());

    Click(page.Precedente); // tones 1 and 2 at type 0 stay there
    EXPECT_EQ(page.StructureType(1), 0);
    EXPECT_TRUE(Sent().empty());
}

// A structure type past the highest (from a file of elsewhere) is not stuck there: the
// previous-type buttons step it down by one each click, back into the types; the next-type
// buttons do nothing above the highest.
TEST_F(CommonPageTest, APreviousStructureStepsDownFromATypePastTheHighest) {
    patch.Common->Data()[68] = 11;
    patch.Common->Data()[70] = 10;
    TFormCommon& page = Open();
    ShowNotebookPage(page, 0);
    Mark();
    Click(page.Successivo);
    Click(page.BitBtn2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(patch.Common->GetParam(68), 11);

    Click(page.Precedente);
    Click(page.BitBtn1);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{CommonBytes(68, {10}), CommonBytes(70, {9})}));
    EXPECT_EQ(page.StructureType(1), 10);
    EXPECT_EQ(page.StructureType(3), 9);
    EXPECT_EQ(page.Label34.Caption(), "Type 10");
    Click(page.Precedente);
    EXPECT_EQ(patch.Common->GetParam(68), 9);
    EXPECT_EQ(page.UndoList().Count(), 3u);
}

TEST_F(CommonPageTest, TheDiagramDrawsTheTonesChainOnAqua) {
    TFormCommon& page = Open();
    ShowNotebookPage(page, 0);
    platform::gdi::TCanvas& canvas = page.Image12.Canvas();
    const int w = page.Image12.Width();
    const int h = page.Image12.Height();
    EXPECT_EQ(canvas.Pixel(1, 1), platform::gdi::clAqua);
    // The frames of both tone rows.
    EXPECT_EQ(canvas.Pixel(w / 2, 8), platform::gdi::clBlack);
    EXPECT_EQ(canvas.Pixel(w / 2, h - 25), platform::gdi::clBlack);
    // Type 0: the chain's line runs across each row at T + 8, between the boxes "TVF" and "TVA"
    // (the last box at L + W - 21 = w - 25).
    EXPECT_EQ(canvas.Pixel(w - 30, 16), platform::gdi::clBlack);
    EXPECT_EQ(canvas.Pixel(w - 30, h - 25 + 8), platform::gdi::clBlack);
    EXPECT_EQ(canvas.Pixel(w - 30, 30), platform::gdi::clAqua);
    EXPECT_EQ(canvas.Pixel(w - 25, 16), platform::gdi::clBlack); // the box's left side

    // Type 2 has the booster box "B" between the rows, at L + 52 and T2 - 10; type 0 has none.
    const int between = h - 25 - 10;
    bool inkBetween = false;
    for (int x = 0; x < w; ++x)
        inkBetween |= canvas.Pixel(x, between) == platform::gdi::clBlack;
    EXPECT_FALSE(inkBetween);
    Click(page.Successivo);
    Click(page.Successivo);
    EXPECT_EQ(page.StructureType(1), 2);
    for (int x = 0; x < w; ++x)
        inkBetween |= canvas.Pixel(x, between) == platform::gdi::clBlack;
    EXPECT_TRUE(inkBetween);
}

// The rows of a text as the smallest size of the small face draws it, '#' for ink.
using Glyphs = std::vector<std::string>;

// Whether the picture holds the glyphs, black on aqua, with aqua around them.
bool Shows(platform::gdi::TCanvas& canvas, int w, int h, const Glyphs& glyphs) {
    const int rows = static_cast<int>(glyphs.size());
    const int columns = static_cast<int>(glyphs[0].size());
    for (int top = 1; top + rows < h; ++top)
        for (int left = 1; left + columns < w; ++left) {
            bool same = true;
            for (int y = -1; y <= rows && same; ++y)
                for (int x = -1; x <= columns && same; ++x) {
                    const bool ink =
                        y >= 0 && y < rows && x >= 0 && x < columns &&
                        glyphs[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
                    same = canvas.Pixel(left + x, top + y) ==
                           (ink ? platform::gdi::clBlack : platform::gdi::clAqua);
                }
            if (same) return true;
        }
    return false;
}

// The block captions are written in the small face's smallest size, whose letters are pixel
// glyphs a user can read.
TEST_F(CommonPageTest, TheDiagramsBlockCaptionsAreReadableLetters) {
    TFormCommon& page = Open();
    ShowNotebookPage(page, 0);
    platform::gdi::TCanvas& canvas = page.Image12.Canvas();
    const int w = page.Image12.Width();
    const int h = page.Image12.Height();
    const struct {
        const char* caption;
        Glyphs glyphs;
    } cases[] = {
        {"WG", {"#.#..##", "#.#.#..", "###.#.#", "###.#.#", "#.#..##"}},
        {"TVF", {"###.#.#.###", ".#..#.#.#..", ".#..#.#.##.", ".#..#.#.#..", ".#...#..#.."}},
        {"TVA", {"###.#.#..#.", ".#..#.#.#.#", ".#..#.#.###", ".#..#.#.#.#", ".#...#..#.#"}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Shows(canvas, w, h, c.glyphs)) << c.caption;
}

TEST_F(CommonPageTest, CaptionHelpContextOpeningAndSnapshots) {
    patch.SetName("Warm Pad", false);
    patch.Common->Data()[68] = 5;
    patch.Common->Data()[70] = 8;
    patch.Common->Data()[69] = 1;
    patch.Common->Data()[58] = 3;
    TFormCommon& page = Open();
    EXPECT_EQ(page.Caption(), "Warm Pad [Common] [Loc : " + model::ElemPath(patch) + "]");
    EXPECT_EQ(page.HelpContext, 2);
    EXPECT_EQ(page.Height(), page.PanelBtn.Top() + page.PanelBtn.Height() + 32);
    EXPECT_TRUE(patch.Common->CommonWindow.Open);
    EXPECT_EQ(&OpenCommonPage(patch, *owner), &page);
    EXPECT_EQ(page.EditName.Text(), "Warm Pad");
    EXPECT_EQ(page.Label12.Caption(), "Type 6");

    EXPECT_FALSE(SavePagePng(page, "common_page_2.png").empty());
    ShowNotebookPage(page, 0);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(SavePagePng(page, "common_page_1.png").empty());
}

} // namespace
} // namespace editors::test
