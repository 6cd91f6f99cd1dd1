// The system MIDI and preview pages: one byte a change at its system address, radio pairs on a
// byte of neither value, undo and revert sending the whole system.

#include "editors/form_sys_midi.h"
#include "editors/form_sys_preview.h"
#include "editors/tests/system_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace editors::test {
namespace {

class MidiPageTest : public SystemTest {
protected:
    TFormSysMidi& Open() { return OpenPage<TFormSysMidi>(); }
};

// The name set before opening shows first in the caption, followed by the page kind and the
// element path of the system.
TEST_F(MidiPageTest, ShowsTheMidiSettings) {
    system.SetName("Studio", false);
    TFormSysMidi& page = Open();
    EXPECT_EQ(page.Caption(), "Studio [Midi] [Loc : " + model::ElemPath(system) + "]");
    EXPECT_EQ(page.HelpContext, 59);
    EXPECT_TRUE(page.Midi.Checked());
    EXPECT_EQ(page.AfterTouchSource.ItemIndex(), 2);
    EXPECT_EQ(page.PatchRecchannel.Code(), 1);
    EXPECT_TRUE(system.MidiWindow.Open);
    SavePagePng(page, "midi.png");
}

// The five data sets come in the order of the actions, one per control at its own address: 0x1D is
// 29, 0x0C is 12, 0x19 is 25, 0x1C is 28 and 0x0E is 14.
TEST_F(MidiPageTest, EachControlSendsItsOneByte) {
    TFormSysMidi& page = Open();
    // The receive channel is entered as 16 but goes out as 0x0F, because the record keeps it one
    // lower than shown. The table further down checks the same case (16 stored as 15).
    Enter(page.PatchRecchannel, 16);
    Click(page.Internal);
    Click(page.Hold1);
    Enter(page.CtrlChannel, 5);
    // Setting the index alone does not run the change handler, so the test calls OnChange itself,
    // as a pick by the user would.
    page.HoldSource.SetItemIndex(3); // "Soft"
    page.HoldSource.OnChange(&page.HoldSource);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x1D, {0x0F}), DataSet(0x0C, {0x00}),
                                          DataSet(0x19, {0x00}), DataSet(0x1C, {0x05}),
                                          DataSet(0x0E, {0x03})}));
}

TEST_F(MidiPageTest, ARadioPairOnAByteOfNeitherValueChecksNeitherAndStoresNothing) {
    // Byte 16 holds the volume source pair. The table below gives SourceVolumeExp the value 1 from
    // a zero record, and 2 matches neither button, so both must stay unchecked.
    system.Common->Data()[16] = 2;
    TFormSysMidi& page = Open();
    EXPECT_FALSE(page.SourceVolume.Checked());
    EXPECT_FALSE(page.SourceVolumeExp.Checked());
    // Refreshing the view while the byte is odd must neither write a value back nor push an undo
    // step.
    page.Updateview();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(system.Common->GetParam(16), 2);
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

// A user's hand on the page: a list stepped by its arrow key, the checked button of a pair
// clicked again, a switch the record holds as 2 (shown off) clicked on, and undo taking back
// the last change.
TEST_F(MidiPageTest, TheUsersInputSendsWhatTheControlShows) {
    system.Common->Data()[14] = 2; // "Sostenuto"
    system.Common->Data()[30] = 1; // "Panel + Midi"
    system.Common->Data()[22] = 2; // no switch value
    TFormSysMidi& page = Open();
    EXPECT_FALSE(page.CtrlChange.Checked());
    EXPECT_TRUE(page.PanelMidi.Checked());

    // VK_DOWN steps the focused list one item on, from index 2 to 3. Only that change sends byte
    // 14.
    page.HoldSource.SetFocus();
    driver.TypeKey(platform::win::VK_DOWN);
    EXPECT_EQ(page.HoldSource.Text(), "Soft");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x0E, {0x03})}));

    // Clicking a radio button that is already checked is no change. Nothing goes out, and the undo
    // list still holds only the hold source step.
    Mark();
    Click(page.PanelMidi);
    EXPECT_TRUE(page.PanelMidi.Checked());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.UndoList().Count(), 1);

    // CtrlChange showed off while byte 22 held 2, so the click sends 1 to 0x16 (22). Panel then
    // moves byte 30 from 1 to 0.
    Click(page.CtrlChange);
    Click(page.Panel);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x16, {0x01}), DataSet(0x1E, {0x00})}));
    EXPECT_FALSE(page.PanelMidi.Checked());

    Mark();
    // Undo takes back only the Panel click. Byte 30 returns to 1 and PanelMidi is checked again,
    // while byte 22 keeps the 1 the click gave it.
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x1E, {0x01})}));
    EXPECT_TRUE(page.PanelMidi.Checked());
    EXPECT_FALSE(page.Panel.Checked());
    EXPECT_EQ(system.Common->GetParam(22), 1);
}

// Every parameter of the page, each from a record of zeros: the user's choice on its control,
// what the control then shows (a stepped field's text after its leading blank), and the one byte
// sent to the parameter's own address.
TEST_F(MidiPageTest, EveryControlSendsItsChoiceToItsOwnParameter) {
    // Zeroing bytes 12 to 30 gives each switch an off state to click on and each list and field a
    // start that its case changes, so every case sends exactly one byte.
    for (int p = 12; p <= 30; ++p)
        system.Common->Data()[p] = 0;
    TFormSysMidi& page = Open();
    // Runs the change handler by hand after setting the index, since setting it alone fires
    // nothing.
    const auto choose = [](platform::forms::TComboBox& list, int index) {
        list.SetItemIndex(index);
        list.OnChange(&list);
    };
    // One control's case: its name, used for the trace and as the key into the shown map, the
    // action, the address its byte goes to, and the byte expected there.
    struct Case {
        const char* control;
        std::function<std::string()> act; // returns what the control shows afterwards
        std::uint16_t parameter;
        std::uint8_t stored;
    };
    // Each returns its action on a control, which gives what the control shows afterwards.
    const auto clicked = [this](auto& box) {
        // The action keeps the control by reference. The page outlives the loop, so each case acts
        // on the live control.
        return [this, &box] {
            Click(box);
            return box.Caption();
        };
    };
    const auto chosen = [&choose](platform::forms::TComboBox& list, int index) {
        return [&choose, &list, index] {
            choose(list, index);
            return list.Text();
        };
    };
    const auto entered = [this](auto& field, int value) {
        return [this, &field, value] {
            Enter(field, value);
            // CodeToText gives the field's text with its leading blank. For example, 16 shows as "
            // Off" on CtrlChannel but as " 16" on PatchRecchannel.
            return field.CodeToText();
        };
    };
    // PatchRecchannel is the only case whose stored byte differs from the value entered: 16 goes
    // as 15.
    const Case cases[] = {
        {"Midi", clicked(page.Midi), 12, 1},
        {"TapSource", chosen(page.TapSource, 4), 13, 4},
        {"HoldSource", chosen(page.HoldSource, 3), 14, 3},
        {"PeakSource", chosen(page.PeakSource, 2), 15, 2},
        {"SourceVolumeExp", clicked(page.SourceVolumeExp), 16, 1},
        {"AfterTouchSource", chosen(page.AfterTouchSource, 1), 17, 1},
        {"SysCtrlSource1", entered(page.SysCtrlSource1, 97), 18, 97},
        {"SysCtrlSource2", entered(page.SysCtrlSource2, 96), 19, 96},
        {"PrgChange", clicked(page.PrgChange), 20, 1},
        {"BankSel", clicked(page.BankSel), 21, 1},
        {"CtrlChange", clicked(page.CtrlChange), 22, 1},
        {"Modulation", clicked(page.Modulation), 23, 1},
        {"Volume", clicked(page.Volume), 24, 1},
        {"Hold1", clicked(page.Hold1), 25, 1},
        {"Bender", clicked(page.Bender), 26, 1},
        {"Aftertouch", clicked(page.Aftertouch), 27, 1},
        {"CtrlChannel", entered(page.CtrlChannel, 16), 28, 16},
        {"PatchRecchannel", entered(page.PatchRecchannel, 16), 29, 15},
        {"PanelMidi", clicked(page.PanelMidi), 30, 1},
    };
    // The expected texts are looked up by control name. A case whose name is missing here makes
    // at() throw instead of passing silently.
    const std::map<std::string, std::string> shown = {
        {"Midi", "Midi"},
        {"TapSource", "Hold-2"},
        {"HoldSource", "Soft"},
        {"PeakSource", "Sostenuto"},
        {"SourceVolumeExp", "Volume + Exp"},
        {"AfterTouchSource", "Poly-After"},
        {"SysCtrlSource1", " AfterTouch"},
        {"SysCtrlSource2", " Bender"},
        {"PrgChange", "Receive Prg Change"},
        {"BankSel", "Receive Bank Sel"},
        {"CtrlChange", "Receive Ctrl Change"},
        {"Modulation", "Receive Modulation"},
        {"Volume", "Receive Volume"},
        {"Hold1", "Receive Hold-1"},
        {"Bender", "Receive Bender"},
        {"Aftertouch", "Receive Aftertouch"},
        {"CtrlChannel", " Off"},
        {"PatchRecchannel", " 16"},
        {"PanelMidi", "Panel + Midi"},
    };
    // Mark before each action lets Sent() return only that case's message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Mark();
        EXPECT_EQ(c.act(), shown.at(c.control));
        EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(c.parameter, {c.stored})}));
        EXPECT_EQ(system.Common->GetParam(c.parameter), c.stored);
    }
    // There are nineteen cases, and each leaves exactly one undo step.
    EXPECT_EQ(page.UndoList().Count(), 19);
    // What the record holds now comes back on a fresh page.
    page.Updateview();
    EXPECT_TRUE(page.Midi.Checked() && page.SourceVolumeExp.Checked() && page.PanelMidi.Checked());
    // The stored 15 reads back as 16, so the shift by one holds both ways.
    EXPECT_EQ(page.PatchRecchannel.Code(), 16);
}

TEST_F(MidiPageTest, TheGroupsListsAndLabelsCarryTheirTexts) {
    TFormSysMidi& page = Open();
    std::vector<std::string> captions;
    // Collects the captions of every label and group box, since either kind may carry the texts
    // checked below.
    for (int i = 0; i < page.ComponentCount(); ++i) {
        if (auto* label = dynamic_cast<platform::forms::TLabel*>(page.Components(i)))
            captions.push_back(label->Caption());
        if (auto* group = dynamic_cast<platform::forms::TGroupBox*>(page.Components(i)))
            captions.push_back(group->Caption());
    }
    for (const char* caption :
         {"Clock Source", "Volume Ctrl Source", "Rhythm Edit Source", "Tap Control Source",
          "Hold Control Source", "Peak Control Source", "Aftertouch Source", "System Ctrl Source 1",
          "System Ctrl Source 2", "Control Channel"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end()) << caption;
    const auto items = [](platform::forms::TComboBox& list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.Items().Count(); ++i)
            texts.push_back(list.Items()[i]);
        return texts;
    };
    // The trailing blank in "Off " is part of the item text and must match exactly.
    const std::vector<std::string> sources{"Off ", "Hold-1", "Sostenuto", "Soft", "Hold-2"};
    EXPECT_EQ(items(page.TapSource), sources);
    EXPECT_EQ(items(page.HoldSource), sources);
    EXPECT_EQ(items(page.PeakSource), sources);
    EXPECT_EQ(items(page.AfterTouchSource),
              (std::vector<std::string>{"CH-After", "Poly-After", "CH+Poly"}));
    EXPECT_EQ(page.Internal.Caption(), "Internal");
    EXPECT_EQ(page.SourceVolume.Caption(), "Volume");
    EXPECT_EQ(page.Panel.Caption(), "Panel");
    // The window's size follows its button panel: 16 wider than the panel, and 32 taller than the
    // panel's bottom edge.
    EXPECT_EQ(page.Width(), page.PanelBtn.Width() + 16);
    EXPECT_EQ(page.Height(), page.PanelBtn.Top() + page.PanelBtn.Height() + 32);
}

class PreviewPageTest : public SystemTest {
protected:
    TFormSysPreview& Open() { return OpenPage<TFormSysPreview>(); }
};

TEST_F(PreviewPageTest, ShowsTheFourSets) {
    system.SetName("Studio", false);
    TFormSysPreview& page = Open();
    EXPECT_EQ(page.Caption(), "Studio [Preview] [Loc : " + model::ElemPath(system) + "]");
    EXPECT_EQ(page.HelpContext, 60);
    EXPECT_TRUE(page.ModeSingle.Checked());
    // Key set 1 starts at 0x3C and velocity set 3 at 0x7F.
    EXPECT_EQ(page.KeySet[0]->Code(), 0x3C);
    EXPECT_EQ(page.VelSet[2]->Value(), 0x7F);
    EXPECT_EQ(page.VelSet[2]->Name, "Velset3");
    SavePagePng(page, "preview.png");
}

// Key and velocity sets sit in pairs from byte 32. Key set n is at 32 + 2(n−1) and velocity set n
// at 33 + 2(n−1), so key set 3 goes to 0x24 (36), key set 2 to 0x22 (34) and velocity set 4 to
// 0x27 (39).
TEST_F(PreviewPageTest, KeySetThreeGoesToItsAddressAndUndoTakesBackOnlyTheLastChange) {
    TFormSysPreview& page = Open();
    Enter(*page.KeySet[2], 72);
    Click(page.ModeChord);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x24, {72}), DataSet(0x1F, {0x01})}));
    Mark();
    // Undo takes back only the mode change, so key set 3 keeps 72.
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x1F, {0x00})}));
    EXPECT_EQ(system.Common->GetParam(36), 72);
    Enter(*page.KeySet[2], 80);
    Mark();
    // Revert takes back every step, the later 80 included, and restores the 0x43 key set 3 held
    // when the page opened. It sends the whole system once, not one byte per step.
    Click(page.BtnRevert);
    EXPECT_EQ(system.Common->GetParam(36), 0x43);
    ExpectWholeSystem(Sent());
}

TEST_F(PreviewPageTest, AValueLeftAsItWasSendsNothing) {
    TFormSysPreview& page = Open();
    // Entering the value already held is no change: nothing is sent and no undo step is made.
    Enter(*page.KeySet[0], 0x3C);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(PreviewPageTest, AVelocityDraggedByTheUserGoesToItsOwnByteAndMarksTheSystemModified) {
    TFormSysPreview& page = Open();
    // Clearing the stamp lets the test see the drag's modification as a non-zero date.
    system.ModifiedDate = 0;
    system.ModifiedTime = 0;
    DragSlider(*page.VelSet[3], 100);
    EXPECT_EQ(page.VelSet[3]->Value(), 100);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x27, {100})}));
    EXPECT_EQ(system.Common->GetParam(39), 100);
    EXPECT_NE(system.ModifiedDate, 0);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    EXPECT_TRUE(page.BtnRevert.Enabled());
}

TEST_F(PreviewPageTest, AKeyStepsByItsArrowsAsANoteNameWithinTheKeysOfMidi) {
    TFormSysPreview& page = Open();
    // A field's text begins with a blank before the note name.
    controls::TMyEdit& key = *page.KeySet[1];
    // The up arrow steps one note, from E 4 to F 4. That sets code 0x41 and sends it to byte 34.
    EXPECT_EQ(key.TextBox().Text(), " E 4");
    Click(key.UpButton());
    EXPECT_EQ(key.Code(), 0x41);
    EXPECT_EQ(key.TextBox().Text(), " F 4");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x22, {0x41})}));

    // At the ends the arrows go no further and nothing more is sent.
    system.Common->Data()[34] = 127;
    // The fields show 127 as G 9 and 0 as C −1. At those ends the arrows leave the code unchanged
    // and send nothing.
    system.Common->Data()[36] = 0;
    page.Updateview();
    EXPECT_EQ(key.TextBox().Text(), " G 9");
    EXPECT_EQ(page.KeySet[2]->TextBox().Text(), " C -1");
    Mark();
    Click(key.UpButton());
    Click(page.KeySet[2]->DownButton());
    EXPECT_EQ(key.Code(), 127);
    EXPECT_EQ(page.KeySet[2]->Code(), 0);
    EXPECT_TRUE(Sent().empty());
}

// Single after Chord sends 0 back to 0x1F (31). The revert finds byte 31 as it opened, still sends
// the whole system, and leaves both buttons disabled.
TEST_F(PreviewPageTest, SingleAfterChordSendsZeroAndRevertLeavesNothingToUndo) {
    TFormSysPreview& page = Open();
    Click(page.ModeChord);
    Click(page.ModeSingle);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x1F, {0x01}), DataSet(0x1F, {0x00})}));
    EXPECT_TRUE(page.ModeSingle.Checked());
    EXPECT_FALSE(page.ModeChord.Checked());
    Mark();
    Click(page.BtnRevert);
    EXPECT_EQ(system.Common->GetParam(31), 0);
    ExpectWholeSystem(Sent());
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_FALSE(page.BtnRevert.Enabled());
}

TEST_F(PreviewPageTest, TheLabelsNameEachSetAndTheWindowFitsItsButtonPanel) {
    TFormSysPreview& page = Open();
    std::vector<std::string> captions;
    for (int i = 0; i < page.ComponentCount(); ++i) {
        if (auto* label = dynamic_cast<platform::forms::TLabel*>(page.Components(i)))
            captions.push_back(label->Caption());
        if (auto* group = dynamic_cast<platform::forms::TGroupBox*>(page.Components(i)))
            captions.push_back(group->Caption());
    }
    for (const char* caption : {"Preview Sound Mode", "Preview Key Set 1", "Preview Key Set 4",
                                "Preview Velocity Set 1", "Preview Velocity Set 4"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end()) << caption;
    EXPECT_EQ(page.ModeSingle.Caption(), "Single");
    EXPECT_EQ(page.ModeChord.Caption(), "Chord");
    EXPECT_EQ(page.Btnclose.Caption(), "&Close");
    EXPECT_EQ(page.BtnRevert.Caption(), "&Revert");
    EXPECT_EQ(page.BtnUndo.Caption(), "&Undo");
    EXPECT_EQ(page.Width(), page.PanelBtn.Width() + 16);
    EXPECT_EQ(page.Height(), page.PanelBtn.Top() + page.PanelBtn.Height() + 32);
    // Key sets are note fields and velocities run 0 to 127, the same ranges that bound the arrows
    // above.
    EXPECT_EQ(page.KeySet[0]->EditType(), controls::TEditType::Note);
    EXPECT_EQ(page.VelSet[0]->Min(), 0);
    EXPECT_EQ(page.VelSet[0]->Max(), 127);
}

TEST_F(PreviewPageTest, ClosingKeepsThePlaceWhereTheNextOpeningPutsThePage) {
    TFormSysPreview& page = Open();
    // Closing must store this place on the system's window record and clear its window pointer, so
    // the next Open puts the new page there.
    page.SetBounds(37, 21, page.Width(), page.Height());
    Click(page.Btnclose);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(system.PreviewWindow.Open);
    EXPECT_EQ(system.PreviewWindow.Window, nullptr);
    EXPECT_EQ(system.PreviewWindow.Left, 37);
    EXPECT_EQ(system.PreviewWindow.Top, 21);
    TFormSysPreview& again = Open();
    EXPECT_TRUE(system.PreviewWindow.Open);
    EXPECT_EQ(again.Left(), 37);
    EXPECT_EQ(again.Top(), 21);
}

// Coming to the front sends the page's system to the edit buffer, unless it is the one there.
TEST_F(PreviewPageTest, ActivatingThePageSendsItsSystemWhenAnotherIsInTheEditBuffer) {
    // A second system outside the fixture. Its page opens on the same owner and takes the edit
    // buffer from the first.
    model::TSystem other{nullptr};
    other.SetName("Other", false);
    other.Common->Data()[32] = 0x30;
    TFormSysPreview& page = Open();
    // The first page sits at the top and the second just below it, so a click on the first page's
    // button panel lands on that page alone.
    page.SetBounds(0, 0, page.Width(), page.Height());
    EXPECT_EQ(state.CurrentSystem, &system);
    TFormSysPreview& second = OpenSystemPage<TFormSysPreview>(other, *owner);
    testsupport::PumpUntilIdle();
    second.SetBounds(0, page.Height() + 4, second.Width(), second.Height());
    // Opening the second page made its system the current one.
    EXPECT_EQ(state.CurrentSystem, &other);
    Mark();
    // Bringing the first page to the front sends its whole system and makes it current. The second
    // click finds it current already and sends nothing.
    Click(page.PanelBtn);
    EXPECT_EQ(state.CurrentSystem, &system);
    ExpectWholeSystem(Sent());
    Mark();
    Click(page.PanelBtn);
    EXPECT_TRUE(Sent().empty());
}

// With the ports closed a change is kept and can be undone; nothing reaches the instrument.
TEST_F(PreviewPageTest, WithThePortsClosedAChangeIsKeptAndRevertedWithoutSending) {
    TFormSysPreview& page = Open();
    // Offline, the page still stores and records each change. Nothing is sent, and no message box
    // appears either, as the empty dialog list shows.
    state.Midi.SetOnline(false);
    DragSlider(*page.VelSet[0], 90);
    // The down arrow steps key set 1 from 0x3C to 0x3B.
    Click(page.KeySet[0]->DownButton());
    EXPECT_EQ(system.Common->GetParam(33), 90);
    EXPECT_EQ(system.Common->GetParam(32), 0x3B);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    Click(page.BtnRevert);
    // Revert restores the values held at opening, 0x7F and 0x3C, with nothing sent.
    EXPECT_EQ(system.Common->GetParam(33), 0x7F);
    EXPECT_EQ(system.Common->GetParam(32), 0x3C);
    EXPECT_EQ(page.VelSet[0]->Value(), 0x7F);
    EXPECT_EQ(page.KeySet[0]->Code(), 0x3C);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PreviewPageTest, TheWindowKeepsTheSizeOfItsButtonPanel) {
    TFormSysPreview& page = Open();
    const int width = page.Width();
    const int height = page.Height();
    // Asking for a larger window leaves both sides at the size the button panel sets.
    page.SetBounds(page.Left(), page.Top(), width + 200, height + 150);
    EXPECT_EQ(page.Width(), width);
    EXPECT_EQ(page.Height(), height);
}

} // namespace
} // namespace editors::test
