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

TEST_F(MidiPageTest, EachControlSendsItsOneByte) {
    TFormSysMidi& page = Open();
    Enter(page.PatchRecchannel, 16);
    Click(page.Internal);
    Click(page.Hold1);
    Enter(page.CtrlChannel, 5);
    page.HoldSource.SetItemIndex(3); // "Soft"
    page.HoldSource.OnChange(&page.HoldSource);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x1D, {0x0F}), DataSet(0x0C, {0x00}),
                                          DataSet(0x19, {0x00}), DataSet(0x1C, {0x05}),
                                          DataSet(0x0E, {0x03})}));
}

TEST_F(MidiPageTest, ARadioPairOnAByteOfNeitherValueChecksNeitherAndStoresNothing) {
    system.Common->Data()[16] = 2;
    TFormSysMidi& page = Open();
    EXPECT_FALSE(page.SourceVolume.Checked());
    EXPECT_FALSE(page.SourceVolumeExp.Checked());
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

    page.HoldSource.SetFocus();
    driver.TypeKey(platform::win::VK_DOWN);
    EXPECT_EQ(page.HoldSource.Text(), "Soft");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x0E, {0x03})}));

    Mark();
    Click(page.PanelMidi);
    EXPECT_TRUE(page.PanelMidi.Checked());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.UndoList().Count(), 1);

    Click(page.CtrlChange);
    Click(page.Panel);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x16, {0x01}), DataSet(0x1E, {0x00})}));
    EXPECT_FALSE(page.PanelMidi.Checked());

    Mark();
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
    for (int p = 12; p <= 30; ++p)
        system.Common->Data()[p] = 0;
    TFormSysMidi& page = Open();
    const auto choose = [](platform::forms::TComboBox& list, int index) {
        list.SetItemIndex(index);
        list.OnChange(&list);
    };
    struct Case {
        const char* control;
        std::function<std::string()> act; // returns what the control shows afterwards
        std::uint16_t parameter;
        std::uint8_t stored;
    };
    const Case cases[] = {
        {"Midi",
         [&] {
             Click(page.Midi);
             return page.Midi.Caption();
         },
         12, 1},
        {"TapSource",
         [&] {
             choose(page.TapSource, 4);
             return page.TapSource.Text();
         },
         13, 4},
        {"HoldSource",
         [&] {
             choose(page.HoldSource, 3);
             return page.HoldSource.Text();
         },
         14, 3},
        {"PeakSource",
         [&] {
             choose(page.PeakSource, 2);
             return page.PeakSource.Text();
         },
         15, 2},
        {"SourceVolumeExp",
         [&] {
             Click(page.SourceVolumeExp);
             return page.SourceVolumeExp.Caption();
         },
         16, 1},
        {"AfterTouchSource",
         [&] {
             choose(page.AfterTouchSource, 1);
             return page.AfterTouchSource.Text();
         },
         17, 1},
        {"SysCtrlSource1",
         [&] {
             Enter(page.SysCtrlSource1, 97);
             return page.SysCtrlSource1.CodeToText();
         },
         18, 97},
        {"SysCtrlSource2",
         [&] {
             Enter(page.SysCtrlSource2, 96);
             return page.SysCtrlSource2.CodeToText();
         },
         19, 96},
        {"PrgChange",
         [&] {
             Click(page.PrgChange);
             return page.PrgChange.Caption();
         },
         20, 1},
        {"BankSel",
         [&] {
             Click(page.BankSel);
             return page.BankSel.Caption();
         },
         21, 1},
        {"CtrlChange",
         [&] {
             Click(page.CtrlChange);
             return page.CtrlChange.Caption();
         },
         22, 1},
        {"Modulation",
         [&] {
             Click(page.Modulation);
             return page.Modulation.Caption();
         },
         23, 1},
        {"Volume",
         [&] {
             Click(page.Volume);
             return page.Volume.Caption();
         },
         24, 1},
        {"Hold1",
         [&] {
             Click(page.Hold1);
             return page.Hold1.Caption();
         },
         25, 1},
        {"Bender",
         [&] {
             Click(page.Bender);
             return page.Bender.Caption();
         },
         26, 1},
        {"Aftertouch",
         [&] {
             Click(page.Aftertouch);
             return page.Aftertouch.Caption();
         },
         27, 1},
        {"CtrlChannel",
         [&] {
             Enter(page.CtrlChannel, 16);
             return page.CtrlChannel.CodeToText();
         },
         28, 16},
        {"PatchRecchannel",
         [&] {
             Enter(page.PatchRecchannel, 16);
             return page.PatchRecchannel.CodeToText();
         },
         29, 15},
        {"PanelMidi",
         [&] {
             Click(page.PanelMidi);
             return page.PanelMidi.Caption();
         },
         30, 1},
    };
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Mark();
        EXPECT_EQ(c.act(), shown.at(c.control));
        EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(c.parameter, {c.stored})}));
        EXPECT_EQ(system.Common->GetParam(c.parameter), c.stored);
    }
    EXPECT_EQ(page.UndoList().Count(), 19);
    // What the record holds now comes back on a fresh page.
    page.Updateview();
    EXPECT_TRUE(page.Midi.Checked() && page.SourceVolumeExp.Checked() && page.PanelMidi.Checked());
    EXPECT_EQ(page.PatchRecchannel.Code(), 16);
}

TEST_F(MidiPageTest, TheGroupsListsAndLabelsCarryTheirTexts) {
    TFormSysMidi& page = Open();
    std::vector<std::string> captions;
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
    const std::vector<std::string> sources{"Off ", "Hold-1", "Sostenuto", "Soft", "Hold-2"};
    EXPECT_EQ(items(page.TapSource), sources);
    EXPECT_EQ(items(page.HoldSource), sources);
    EXPECT_EQ(items(page.PeakSource), sources);
    EXPECT_EQ(items(page.AfterTouchSource),
              (std::vector<std::string>{"CH-After", "Poly-After", "CH+Poly"}));
    EXPECT_EQ(page.Internal.Caption(), "Internal");
    EXPECT_EQ(page.SourceVolume.Caption(), "Volume");
    EXPECT_EQ(page.Panel.Caption(), "Panel");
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
    EXPECT_EQ(page.KeySet[0]->Code(), 0x3C);
    EXPECT_EQ(page.VelSet[2]->Value(), 0x7F);
    EXPECT_EQ(page.VelSet[2]->Name, "Velset3");
    SavePagePng(page, "preview.png");
}

TEST_F(PreviewPageTest, KeySetThreeGoesToItsAddressAndUndoTakesBackOnlyTheLastChange) {
    TFormSysPreview& page = Open();
    Enter(*page.KeySet[2], 72);
    Click(page.ModeChord);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x24, {72}), DataSet(0x1F, {0x01})}));
    Mark();
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x1F, {0x00})}));
    EXPECT_EQ(system.Common->GetParam(36), 72);
    Enter(*page.KeySet[2], 80);
    Mark();
    Click(page.BtnRevert);
    EXPECT_EQ(system.Common->GetParam(36), 0x43);
    ExpectWholeSystem(Sent());
}

TEST_F(PreviewPageTest, AValueLeftAsItWasSendsNothing) {
    TFormSysPreview& page = Open();
    Enter(*page.KeySet[0], 0x3C);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(PreviewPageTest, AVelocityDraggedByTheUserGoesToItsOwnByteAndMarksTheSystemModified) {
    TFormSysPreview& page = Open();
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
    EXPECT_EQ(key.TextBox().Text(), " E 4");
    Click(key.UpButton());
    EXPECT_EQ(key.Code(), 0x41);
    EXPECT_EQ(key.TextBox().Text(), " F 4");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{DataSet(0x22, {0x41})}));

    // At the ends the arrows go no further and nothing more is sent.
    system.Common->Data()[34] = 127;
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
    EXPECT_EQ(page.KeySet[0]->EditType(), controls::TEditType::Note);
    EXPECT_EQ(page.VelSet[0]->Min(), 0);
    EXPECT_EQ(page.VelSet[0]->Max(), 127);
}

TEST_F(PreviewPageTest, ClosingKeepsThePlaceWhereTheNextOpeningPutsThePage) {
    TFormSysPreview& page = Open();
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
    model::TSystem other{nullptr};
    other.SetName("Other", false);
    other.Common->Data()[32] = 0x30;
    TFormSysPreview& page = Open();
    page.SetBounds(0, 0, page.Width(), page.Height());
    EXPECT_EQ(state.CurrentSystem, &system);
    TFormSysPreview& second = OpenSystemPage<TFormSysPreview>(other, *owner);
    testsupport::PumpUntilIdle();
    second.SetBounds(0, page.Height() + 4, second.Width(), second.Height());
    EXPECT_EQ(state.CurrentSystem, &other);
    Mark();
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
    state.Midi.SetOnline(false);
    DragSlider(*page.VelSet[0], 90);
    Click(page.KeySet[0]->DownButton());
    EXPECT_EQ(system.Common->GetParam(33), 90);
    EXPECT_EQ(system.Common->GetParam(32), 0x3B);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    Click(page.BtnRevert);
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
    page.SetBounds(page.Left(), page.Top(), width + 200, height + 150);
    EXPECT_EQ(page.Width(), width);
    EXPECT_EQ(page.Height(), height);
}

} // namespace
} // namespace editors::test
