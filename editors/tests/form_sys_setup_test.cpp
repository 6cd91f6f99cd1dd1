// The system setup page: the panel mode with the General MIDI off message, the patch and the
// performance by name list, bank select numbers as two bytes in one message, one undo list per
// notebook page, transpose and octave shift kept in 7 bits, and groups without a name list.

#include "editors/form_sys_setup.h"
#include "editors/names_window.h"
#include "editors/tests/system_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

namespace editors::test {
namespace {

// The General MIDI off message. It is expected before each panel mode change, before that change's
// undo, and once for each mode step a revert takes back.
const Bytes GeneralMidiOff{0xF0, 0x7E, 0x7F, 0x09, 0x02, 0xF7};

// A names window with short lists, each entry named by its list; its chooser answers what the
// test tells it to.
class ListNames final : public TNamesWindow {
public:
    // Lists 37 and 57 to 62 each get eight entries named "L<list> <n>", so a shown name tells its
    // list and entry. For example, "L61 4" is entry 4 of list 61.
    ListNames() {
        for (int list : {37, 57, 58, 59, 60, 61, 62})
            for (int n = 0; n < 8; ++n)
                lists_[list].Add("L" + std::to_string(list) + " " + std::to_string(n));
    }
    // Any other list type gets the shared empty list, which the page shows as no name.
    const platform::core::TStringList& List(int type) const override {
        const auto found = lists_.find(type);
        return found != lists_.end() ? found->second : empty_;
    }
    // Records the list type the page asked for. An answer of −1 stands for a cancelled chooser,
    // which gives back the number the page passed in.
    int Choose(int type, int chosen) override {
        shownType = type;
        return answer >= 0 ? answer : chosen;
    }
    // Entry n of list is named name, as two entries of one name are.
    void Rename(int list, int n, std::string name) { lists_[list].SetStrings(n, std::move(name)); }

    // With −1, Choose returns the number it was given.
    int answer = -1;
    // Stays −1 until Choose is called, so a test can tell the chooser was never offered.
    int shownType = -1;

private:
    std::map<int, platform::core::TStringList> lists_;
    platform::core::TStringList empty_;
};

class SetupPageTest : public SystemTest {
protected:
    // The names window is set for the fixture's lifetime and cleared in the destructor, so nothing
    // reaches this member once it is gone.
    SetupPageTest() { SetNamesWindow(&names); }
    ~SetupPageTest() override { SetNamesWindow(nullptr); }

    TFormSysSetup& Open() { return OpenPage<TFormSysSetup>(); }
    // Picks a list item with the mouse. The click drops the list down, and the target row lies
    // below the closed box (its height plus 1), one ItemHeight per item and 6 pixels into the row.
    // ASSERT_TRUE ends only this helper if the list fails to drop.
    void Pick(platform::forms::TComboBox& list, int item) {
        Click(list);
        ASSERT_TRUE(list.DroppedDown());
        const platform::forms::TPoint row =
            list.ClientToScreen({20, list.Height() + 1 + item * list.ItemHeight + 6});
        driver.MoveTo(row);
        driver.Click(row);
    }
    // Pumping messages lets the notebook's page change reach the form, so the undo and revert
    // buttons follow the page shown.
    void Turn(TFormSysSetup& page, int pageIndex) {
        page.Tabbed.SetPageIndex(pageIndex);
        testsupport::PumpUntilIdle();
    }

    ListNames names;
};

TEST_F(SetupPageTest, ShowsTheSetupOnThreeNotebookPages) {
    system.SetName("Studio", false);
    TFormSysSetup& page = Open();
    EXPECT_EQ(page.Caption(), "Studio [Setup] [Loc : " + model::ElemPath(system) + "]");
    EXPECT_EQ(page.HelpContext, 61);
    // The fixed size the form opens at.
    EXPECT_EQ(page.Width(), 493);
    EXPECT_EQ(page.Height(), 348);
    EXPECT_EQ(page.Tabbed.PageCount(), 3);
    EXPECT_EQ(page.Tabbed.PageIndex(), 0);
    EXPECT_TRUE(system.SetupWindow.Open);
    // The defaults: patch mode, group User, patch 1.
    EXPECT_TRUE(page.Patch.Checked());
    EXPECT_EQ(page.PatchGroup.ItemIndex(), 0);
    // Patch 1 of group User is entry 0 of list 61.
    EXPECT_EQ(page.PatchName.Text(), "L61 0");
    EXPECT_TRUE(page.PatchGroup.Enabled());
    EXPECT_FALSE(page.PerfGroup.Enabled());
    EXPECT_FALSE(page.BtnUndo.Enabled());
    SavePagePng(page, "setup_page1.png");
    Turn(page, 1);
    SavePagePng(page, "setup_page2.png");
    Turn(page, 2);
    SavePagePng(page, "setup_page3.png");
}

TEST_F(SetupPageTest, ChoosingGmLeavesGeneralMidiThenSendsTheModeAndDisablesTheChoosers) {
    TFormSysSetup& page = Open();
    // The mode byte at 0 takes 2 for GM, 0 for Performance and, as the revert test shows, 1 for
    // Patch. Each mode change goes after the General MIDI off message.
    Click(page.GM);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{GeneralMidiOff, DataSet(0x00, {0x02})}));
    for (platform::forms::TControl* control : std::initializer_list<platform::forms::TControl*>{
             &page.PatchName, &page.PatchGroup, &page.ButPatch, &page.PerfName, &page.PerfGroup,
             &page.ButPerf})
        EXPECT_FALSE(control->Enabled());

    Click(page.Performance);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{GeneralMidiOff, DataSet(0x00, {0x02}), GeneralMidiOff,
                                          DataSet(0x00, {0x00})}));
    EXPECT_TRUE(page.PerfGroup.Enabled());
    EXPECT_FALSE(page.PatchGroup.Enabled());

    // Undo of a panel mode leaves General MIDI first too.
    Mark();
    // Undo returns the mode from Performance to GM, again after the off message.
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{GeneralMidiOff, DataSet(0x00, {0x02})}));
}

TEST_F(SetupPageTest, ABankSelectNumberGoesAsItsTwoBytesInOneMessage) {
    TFormSysSetup& page = Open();
    Turn(page, 2);
    Click(*page.BankButton[2]); // SpeedButton4: bank group 3
    EXPECT_EQ(page.BankButton[2]->Name, "SpeedButton4");
    EXPECT_EQ(page.BankGroup(), 3);
    EXPECT_TRUE(Sent().empty());
    // A bank number goes as two 7-bit bytes, high then low. For example, 300 = 2×128 + 44 gives
    // 0x02, 0x2C, and 16383, the largest, gives 0x7F, 0x7F. Group 3's pair sits at 68 and 69.
    Enter(page.BankSel, 300);
    Enter(page.BankSel, 16383);
    EXPECT_EQ(Sent(),
              (std::vector<Bytes>{DataSet(0x44, {0x02, 0x2C}), DataSet(0x44, {0x7F, 0x7F})}));
    EXPECT_EQ(system.Common->GetParam(68), 0x7F);
    EXPECT_EQ(system.Common->GetParam(69), 0x7F);

    // Another group shows its own bytes and stores nothing.
    Mark();
    // Switching groups only reads that group's own pair, zeros here, and sends nothing.
    Click(*page.BankButton[0]);
    EXPECT_EQ(page.BankSel.Code(), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SetupPageTest, APatchGroupGoesAsTwoBytesThenTheNamedPatchAsFourAndUndoesInTwoSteps) {
    // Bytes 2 to 5 hold the patch group pair and the patch number pair. Here the group is {0, 1},
    // shown as User, and the number is 4.
    const std::uint8_t patch4[] = {0, 1, 0, 4};
    system.Common->SetParams(2, patch4);
    TFormSysSetup& page = Open();
    EXPECT_EQ(page.PatchNumber(), 4);
    EXPECT_EQ(page.PatchName.Text(), "L61 4");
    // Picking a group sends its pair first, then all four bytes with the patch number kept. The
    // name now comes from the group's list, 37.
    Pick(page.PatchGroup, 2); // "Preset A"
    EXPECT_EQ(page.PatchName.Text(), "L37 4");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x02, {0x00, 0x03}),
                                          DataSet(0x02, {0x00, 0x03, 0x00, 0x04})}));
    Mark();
    // The pick made two steps. The first undo resends the four bytes as they stood after the group
    // change, and the second sends the old pair {0, 1}, which empties the list.
    Click(page.BtnUndo);
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x02, {0x00, 0x03, 0x00, 0x04}),
                                          DataSet(0x02, {0x00, 0x01})}));
    EXPECT_EQ(page.PatchGroup.ItemIndex(), 0);
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(SetupPageTest, APatchChosenByNameGoesWithItsGroup) {
    TFormSysSetup& page = Open();
    // The patch number goes as 16s and units after the group pair: 130 = 8×16 + 2 gives 0x08,
    // 0x02.
    names.answer = 130;
    // The group goes as the record holds it (the defaults' id 0 shows as "User").
    Click(page.ButPatch);
    EXPECT_EQ(names.shownType, 61);
    // The list holds 8 names: a number past them shows none, but is the patch chosen.
    EXPECT_EQ(page.PatchName.Text(), "");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x02, {0x00, 0x00, 0x08, 0x02})}));
}

TEST_F(SetupPageTest, PerformanceGroupsTakeTheUserAndCardListsInFileOrder) {
    // Mode byte 0 and performance byte 5 mean Performance mode, group 0, entry 5, named from list
    // 60.
    const std::uint8_t performanceMode[] = {0, 5};
    system.Common->SetParams(0, performanceMode);
    TFormSysSetup& page = Open();
    EXPECT_EQ(page.PerfName.Text(), "L60 5");
    // The performance byte carries the group in steps of 32. Card (group 1) with entry 5 goes as
    // 32 + 5 = 37, named from list 59.
    Pick(page.PerfGroup, 1); // "Card"
    EXPECT_EQ(page.PerfName.Text(), "L59 5");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x01, {32 + 5})}));
    const struct {
        int group;
        int list;
    } cases[] = {{0, 60}, {1, 59}, {2, 57}, {3, 58}, {-1, 0}, {4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TFormSysSetup::ListCodePerf(c.group), c.list) << c.group;
}

TEST_F(SetupPageTest, AnExpansionGroupWithNoBoardStaysOnThePreviousGroupAndStoresNothing) {
    // Only board A is configured, so no board stands behind Expansion B.
    state.Config.ExpA = 5;
    TFormSysSetup& page = Open();
    Pick(page.PatchGroup, 7); // "Expansion B": no board
    EXPECT_EQ(page.PatchGroup.ItemIndex(), 0);
    EXPECT_TRUE(Sent().empty());
    // The refused pick makes no undo step either.
    EXPECT_EQ(page.UndoList().Count(), 0u);
}

TEST_F(SetupPageTest, ListsOutsideTheKnownBoardsAndCardsGiveNoEntry) {
    // The lists for groups 6 and 10 depend on the configured board and card. An unknown or zero
    // board or card, or a group outside 0 to 10, gives 0.
    const struct {
        std::int32_t board;
        std::int32_t card;
        int group;
        int list;
    } cases[] = {{5, 3, 6, 12}, {17, 8, 6, 36}, {5, 3, 10, 46}, {40, 3, 6, 0},
                 {5, 9, 10, 0}, {5, 0, 10, 0},  {0, 3, 6, 0},   {5, 3, -1, 0},
                 {5, 3, 11, 0}, {5, 3, 0, 61},  {5, 3, 1, 62},  {5, 3, 5, 40}};
    for (const auto& c : cases) {
        state.Config.ExpA = c.board;
        state.Config.PCMCard = c.card;
        EXPECT_EQ(TFormSysSetup::ListCode(c.group), c.list)
            << "board " << c.board << ", card " << c.card << ", group " << c.group;
    }
}

TEST_F(SetupPageTest, AnUnknownBoardShowsNoGroupNoNameKeepsTheBytesAndOffersNoChoice) {
    state.Config.ExpA = 5;
    // The group pair {2, 9} names board 9, which is not configured. The patch number is {0, 3}.
    const std::uint8_t unknownBoard[] = {2, 9, 0, 3};
    system.Common->SetParams(2, unknownBoard);
    // 0x85 is 133 = 4×32 + 5, which puts it in group 4, and ListCodePerf gives 0 for that group.
    const std::uint8_t farPerformance = 0x85; // from a file: beyond the four groups
    system.Common->Data()[1] = farPerformance;
    system.Common->Data()[0] = 0;
    // In the edit buffer already: the byte no message may carry is not sent on activation.
    state.CurrentSystem = &system;
    TFormSysSetup& page = Open();
    EXPECT_EQ(page.PatchGroup.ItemIndex(), -1);
    EXPECT_EQ(page.PatchName.Text(), "");
    EXPECT_EQ(page.PerfGroup.ItemIndex(), -1);
    EXPECT_EQ(page.PerfName.Text(), "");
    // With no group shown, neither chooser opens. names.shownType stays −1 through both clicks,
    // and the odd bytes stay as loaded.
    Click(page.ButPerf);
    // Mode 1 is patch mode, refreshed in so that the patch chooser is the one clicked next.
    system.Common->Data()[0] = 1;
    page.Updateview();
    Click(page.ButPatch);
    EXPECT_EQ(names.shownType, -1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(system.Common->GetParam(1), farPerformance);
    EXPECT_EQ(system.Common->GetParam(3), 9);
    EXPECT_EQ(page.UndoList().Count(), 0u);
}

TEST_F(SetupPageTest, TransposeAndOctaveShiftAreSevenBitAndReadBackAsWritten) {
    TFormSysSetup& page = Open();
    Turn(page, 2);
    const struct {
        controls::TMyEdit* edit;
        std::size_t parameter;
        int value;
        std::uint8_t byte;
    } cases[] = {{&page.TransposeValue, 44, -5, 0}, {&page.TransposeValue, 44, 6, 11},
                 {&page.TransposeValue, 44, -1, 4}, {&page.TransposeValue, 44, 0, 5},
                 {&page.OctaveShift, 45, -3, 0},    {&page.OctaveShift, 45, 3, 6},
                 {&page.OctaveShift, 45, -1, 2},    {&page.OctaveShift, 45, 0, 3}};
    // Each signed value is stored with an offset so the byte stays at 0 or above. Transpose adds 5
    // (−1 gives 4) and octave shift adds 3 (−3 gives 0). The refreshed field must read the same
    // signed value back.
    for (const auto& c : cases) {
        Enter(*c.edit, c.value);
        EXPECT_EQ(system.Common->GetParam(c.parameter), c.byte) << c.value;
        page.Updateview();
        EXPECT_EQ(c.edit->Code(), c.value);
    }
    EXPECT_EQ(page.TransposeValue.GetMinCode(), -5);
    EXPECT_EQ(page.TransposeValue.GetMaxCode(), 6);
    EXPECT_EQ(page.OctaveShift.GetMinCode(), -3);
    EXPECT_EQ(page.OctaveShift.GetMaxCode(), 3);
    // Every byte between a message's first and last must stay below 0x80.
    for (const Bytes& message : Sent())
        for (std::size_t i = 1; i + 1 < message.size(); ++i)
            EXPECT_LT(message[i], 0x80);
}

TEST_F(SetupPageTest, ARadioPairOnAByteOfNeitherValueChecksNeitherAndStoresNothing) {
    // Byte 51 is pedal 1's polarity and byte 0 the panel mode. The values 2 and 3 match no button
    // of their groups.
    system.Common->Data()[51] = 2;
    system.Common->Data()[0] = 3;
    TFormSysSetup& page = Open();
    EXPECT_FALSE(page.Pedal1Std.Checked());
    EXPECT_FALSE(page.Pedal1Rev.Checked());
    EXPECT_FALSE(page.Performance.Checked());
    EXPECT_FALSE(page.Patch.Checked());
    EXPECT_FALSE(page.GM.Checked());
    page.Updateview();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(system.Common->GetParam(51), 2);
    EXPECT_EQ(system.Common->GetParam(0), 3);
    // After the refresh, the lists of the first two notebook pages hold no step.
    EXPECT_EQ(page.PageUndoList(0).Count() + page.PageUndoList(1).Count(), 0u);
    Turn(page, 1);
    Click(page.Pedal1Rev);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x33, {0x01})}));
}

TEST_F(SetupPageTest, AChangeOnOnePageIsUndoneOnlyFromThatPage) {
    TFormSysSetup& page = Open();
    Turn(page, 1);
    Enter(page.Pedal1, 20);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    Turn(page, 0);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_FALSE(page.BtnRevert.Enabled());
    Mark();
    // Calling the handler past the disabled button shows undo works only on the page shown. Page
    // 0's list is empty, so nothing is sent and byte 49 keeps 20.
    page.BtnUndoClick(&page.BtnUndo);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(system.Common->GetParam(49), 20);
    Turn(page, 1);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    EXPECT_TRUE(page.BtnRevert.Enabled());
    Click(page.BtnUndo);
    // Back on page 1, the step is undone and byte 49 returns to 0.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x31, {0x00})}));
}

// Shown again, the page starts from what the system holds on every notebook page, not only on the
// one shown.
TEST_F(SetupPageTest, ShownAgainItForgetsTheChangesOfEveryNotebookPage) {
    TFormSysSetup& page = Open();
    Turn(page, 1);
    Enter(page.Pedal1, 20);
    Turn(page, 2);
    Enter(page.AftSens, 50);
    Turn(page, 0);
    page.Hide();
    // Showing the page again empties every notebook page's undo list. The entered values stay
    // stored in the system.
    page.Show();
    testsupport::PumpUntilIdle();
    for (int pageIndex : {0, 1, 2}) {
        Turn(page, pageIndex);
        EXPECT_FALSE(page.BtnUndo.Enabled()) << "notebook page " << pageIndex + 1;
        EXPECT_FALSE(page.BtnRevert.Enabled()) << "notebook page " << pageIndex + 1;
    }
    Mark();
    // With the list empty, undo sends nothing, and bytes 48 and 49 keep 50 and 20.
    Click(page.BtnUndo);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(system.Common->GetParam(49), 20);
    EXPECT_EQ(system.Common->GetParam(48), 50);
}

TEST_F(SetupPageTest, RevertOfThreeChangesOnPageThreeSendsTheWholeSystemOnce) {
    TFormSysSetup& page = Open();
    Turn(page, 2);
    // Three steps on page three: the switch at 40 and two entries at 48. The revert takes all of
    // them back at once.
    Click(page.TrPrgChange);
    Enter(page.AftSens, 50);
    Enter(page.AftSens, 70);
    Mark();
    Click(page.BtnRevert);
    EXPECT_EQ(system.Common->GetParam(40), 0);
    EXPECT_EQ(system.Common->GetParam(48), 0);
    ExpectWholeSystem(Sent());
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(SetupPageTest, EverySwitchFieldListAndPolaritySendsItsOwnParameter) {
    // Zeroing these switch bytes makes each click below turn its switch on.
    for (std::size_t switchByte : {7, 8, 9, 10, 11, 41, 43})
        system.Common->Data()[switchByte] = 0;
    TFormSysSetup& page = Open();
    Click(page.ScaleTuneSwitch);
    Click(page.EfxSwitch);
    Click(page.ChorusSwitch);
    Click(page.ReverbSwitch);
    Click(page.PatchRemain);
    Enter(page.MasterTune, 70);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(7, {1}), DataSet(8, {1}), DataSet(9, {1}),
                                          DataSet(10, {1}), DataSet(11, {1}), DataSet(6, {70})}));

    Turn(page, 1);
    Mark();
    Enter(page.Pedal1, 30);
    Enter(page.Pedal2, 31);
    Enter(page.C1Assign, 32);
    Enter(page.C2Assign, 33);
    // The picks send the output lists to 50, 53, 56, 58 and 59. The reverse buttons send polarity
    // to 54 and 60.
    Pick(page.Pedal1Output, 2);
    Pick(page.Pedal2Output, 3);
    Pick(page.C1output, 1);
    Pick(page.C2Output, 2);
    Pick(page.HoldPedalOutput, 3);
    Click(page.Pedal2Rev);
    Click(page.HoldPedalRev);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(49, {30}), DataSet(52, {31}), DataSet(55, {32}),
                                          DataSet(57, {33}), DataSet(50, {2}), DataSet(53, {3}),
                                          DataSet(56, {1}), DataSet(58, {2}), DataSet(59, {3}),
                                          DataSet(54, {1}), DataSet(60, {1})}));
    Mark();
    Click(page.Pedal2Std);
    EXPECT_EQ(Sent(), std::vector<Bytes>{DataSet(54, {0})});

    Turn(page, 2);
    Mark();
    Click(page.TrBankSel);
    Click(page.TransposeSwitch);
    Enter(page.PatchTrCh, 17);
    Enter(page.KeybVel, 100);
    Pick(page.KeybSens, 2);
    // The bank group button sends nothing. BankSelSwitch then sends group 7's switch at 79.
    Click(*page.BankButton[6]);
    Click(page.BankSelSwitch);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(41, {1}), DataSet(43, {1}), DataSet(42, {17}),
                                          DataSet(46, {100}), DataSet(47, {2}), DataSet(79, {1})}));
}

TEST_F(SetupPageTest, WithThePortsClosedChangesAreStoredAndUndoableButNothingIsSent) {
    TFormSysSetup& page = Open();
    // Offline, the mode and bank bytes are still stored, and each notebook page keeps its own
    // steps: one on page 0 and two on page 2. One undo on page 2 clears both bank bytes at 65 and
    // 66.
    state.Midi.SetOnline(false);
    Click(page.GM);
    Turn(page, 2);
    Click(*page.BankButton[1]);
    Enter(page.BankSel, 300);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(system.Common->GetParam(0), 2);
    EXPECT_EQ(system.Common->GetParam(65), 2);
    EXPECT_EQ(system.Common->GetParam(66), 0x2C);
    EXPECT_EQ(page.PageUndoList(0).Count(), 1u);
    EXPECT_EQ(page.PageUndoList(2).Count(), 2u);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    Click(page.BtnUndo);
    EXPECT_EQ(system.Common->GetParam(65), 0);
    EXPECT_EQ(system.Common->GetParam(66), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SetupPageTest, AChangeMarksTheSystemModifiedAndItsUndoDoesNot) {
    system.Common->Data()[8] = 0;
    TFormSysSetup& page = Open();
    // The clock moves a minute before each action so a new stamp differs from the old. Undo leaves
    // the change's stamp in place.
    const auto opened = system.ModifiedTime;
    clock.Advance(60000);
    Click(page.EfxSwitch);
    const auto changed = system.ModifiedTime;
    EXPECT_NE(changed, opened);
    clock.Advance(60000);
    Click(page.BtnUndo);
    EXPECT_EQ(system.Common->GetParam(8), 0);
    EXPECT_EQ(system.ModifiedTime, changed);
}

TEST_F(SetupPageTest, RevertLeavesGeneralMidiForEveryPanelModeItTakesBack) {
    system.Common->Data()[8] = 0;
    TFormSysSetup& page = Open();
    // Two mode steps are on the list, so the revert sends one General MIDI off for each before the
    // whole system. The mode returns to 1, Patch.
    Click(page.GM);
    Click(page.Performance);
    Click(page.EfxSwitch);
    Mark();
    Click(page.BtnRevert);
    const std::vector<Bytes> sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], GeneralMidiOff);
    EXPECT_EQ(sent[1], GeneralMidiOff);
    ExpectWholeSystem({sent.begin() + 2, sent.end()});
    EXPECT_EQ(system.Common->GetParam(0), 1);
    EXPECT_EQ(system.Common->GetParam(8), 0);
    EXPECT_TRUE(page.Patch.Checked());
}

TEST_F(SetupPageTest, APerformanceChosenByNameGoesWithItsGroupAndTheSameNameStoresNothing) {
    // Performance byte 32 + 2 means the Card group, entry 2, named from list 59.
    const std::uint8_t performanceMode[] = {0, 32 + 2};
    system.Common->SetParams(0, performanceMode);
    TFormSysSetup& page = Open();
    EXPECT_EQ(page.PerfName.Text(), "L59 2");
    names.answer = 6;
    Click(page.ButPerf);
    EXPECT_EQ(names.shownType, 59);
    EXPECT_EQ(page.PerfName.Text(), "L59 6");
    EXPECT_EQ(Sent(), std::vector<Bytes>{DataSet(1, {32 + 6})});
    // Cancelled: the chooser gives back the number it was given.
    Mark();
    // With −1 the chooser gives back the current number, 6. Nothing changes, and the list keeps
    // only the first choice.
    names.answer = -1;
    Click(page.ButPerf);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.PageUndoList(0).Count(), 1u);
}

// Two patches or performances of one name are still two: the one chosen is the one stored.
TEST_F(SetupPageTest, AnotherEntryOfTheSameNameIsStored) {
    // Mode 1, performance byte 5, patch group {0, 1} and patch number {0, 3}. The renames make
    // entry 6 of list 61 and entry 7 of list 60 duplicates of the current names.
    const std::uint8_t patchMode[] = {1, 5, 0, 1, 0, 3};
    system.Common->SetParams(0, patchMode);
    names.Rename(61, 6, "L61 3");
    names.Rename(60, 7, "L60 5");
    TFormSysSetup& page = Open();
    names.answer = 6;
    // Entry 6 shows the same name as entry 3, yet 6 is the number stored and sent.
    Click(page.ButPatch);
    EXPECT_EQ(page.PatchName.Text(), "L61 3");
    EXPECT_EQ(system.Common->GetParam(5), 6);
    EXPECT_EQ(Sent(), std::vector<Bytes>{DataSet(0x02, {0x00, 0x01, 0x00, 0x06})});

    Mark();
    // The mode change is marked away, so Sent() holds only the performance choice. Byte 1 goes
    // from 5 to 7 though both entries read "L60 5".
    Click(page.Performance);
    Mark();
    names.answer = 7;
    Click(page.ButPerf);
    EXPECT_EQ(page.PerfName.Text(), "L60 5");
    EXPECT_EQ(system.Common->GetParam(1), 7);
    EXPECT_EQ(Sent(), std::vector<Bytes>{DataSet(0x01, {0x07})});
}

TEST_F(SetupPageTest, ClosingKeepsThePlaceOfTheWindowAndClearsItsOpenFlag) {
    TFormSysSetup& page = Open();
    page.SetBounds(70, 40, page.Width(), page.Height());
    Click(page.Btnclose);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(system.SetupWindow.Open);
    EXPECT_EQ(system.SetupWindow.Left, 70);
    EXPECT_EQ(system.SetupWindow.Top, 40);
    TFormSysSetup& again = Open();
    EXPECT_EQ(again.Left(), 70);
    EXPECT_EQ(again.Top(), 40);
}

TEST_F(SetupPageTest, AnExpansionBoardAndAPcmCardGoAsTheirTypeAndIdAndShowAgainAsTheirGroups) {
    // Board 5 in slot B and card 3 make Expansion B (item 7) and PCM (item 10) available.
    state.Config.ExpB = 5;
    state.Config.PCMCard = 3;
    TFormSysSetup& page = Open();
    Pick(page.PatchGroup, 7); // "Expansion B": board 5
    EXPECT_EQ(page.PatchGroup.ItemIndex(), 7);
    Pick(page.PatchGroup, 10); // "PCM": card 3
    EXPECT_EQ(page.PatchGroup.ItemIndex(), 10);
    // Neither list holds a name here: the name shown empties, and the patch goes with its group.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x02, {0x02, 0x05}),
                                          DataSet(0x02, {0x02, 0x05, 0x00, 0x00}),
                                          DataSet(0x02, {0x01, 0x03})}));
    EXPECT_EQ(page.PatchName.Text(), "");

    const std::uint8_t board[] = {2, 5};
    system.Common->SetParams(2, board);
    // Refreshing from the record shows the group again: {2, 5} as item 7, then {1, 3} as item 10.
    page.Updateview();
    EXPECT_EQ(page.PatchGroup.ItemIndex(), 7);
    const std::uint8_t card[] = {1, 3};
    system.Common->SetParams(2, card);
    page.Updateview();
    EXPECT_EQ(page.PatchGroup.ItemIndex(), 10);
}

TEST_F(SetupPageTest, TheSevenBankGroupButtonsAreCaptionedWithTheirGroupAndOneIsDownAtATime) {
    TFormSysSetup& page = Open();
    Turn(page, 2);
    // Index 2 is named SpeedButton4 and index 3 SpeedButton3. Array order, caption and tag go by
    // group, not by name.
    const char* const names[] = {"SpeedButton1", "SpeedButton2", "SpeedButton4", "SpeedButton3",
                                 "SpeedButton5", "SpeedButton6", "SpeedButton7"};
    for (int group = 1; group <= 7; ++group) {
        auto& button = *page.BankButton[static_cast<std::size_t>(group - 1)];
        EXPECT_EQ(button.Caption(), std::to_string(group));
        EXPECT_EQ(button.Tag, group);
        EXPECT_EQ(button.Name, names[group - 1]);
    }
    EXPECT_TRUE(page.BankButton[0]->Down());
    // Each click puts its own button down and every other button up, and no group change sends a
    // message.
    for (const int group : {5, 2, 7}) {
        Click(*page.BankButton[static_cast<std::size_t>(group - 1)]);
        EXPECT_EQ(page.BankGroup(), group);
        for (int other = 1; other <= 7; ++other)
            EXPECT_EQ(page.BankButton[static_cast<std::size_t>(other - 1)]->Down(), other == group)
                << "group " << group << ", button " << other;
    }
    EXPECT_TRUE(Sent().empty());
}

} // namespace
} // namespace editors::test
