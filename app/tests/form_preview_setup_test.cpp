// The preview set-up dialog: opened by Settings > Preview, it shows and writes the four preview
// settings; "Test" auditions what it shows, a MIDI file through the instrument with the ports
// closed, and leaves the settings as they were however the press ends.

#include "app/form_preview_setup.h"
#include "app/tests/main_window_fixture.h"
#include "model/files/data_folders.h"
#include "model/preview/midi_file_player.h"
#include "platform/core/ini_file.h"
#include "platform/forms/dialogs.h"
#include "platform/win/input_state.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace app::test {

namespace {

namespace pc = platform::core;
namespace pw = platform::win;
using Bytes = std::vector<std::uint8_t>;

// A message box takes the mouse from whatever held it, as a modal box does.
class ModalDialogs : public RecordingDialogs {
public:
    // The base records the message; releasing any mouse capture first means that a Test press that
    // raises an error box loses the mouse, and its later release never reaches the button.
    model::TModalResult MessageDlg(const std::string& text, model::TMsgDlgType type,
                                   model::TMsgDlgButtons buttons) override {
        // Release only when some window holds the capture; the default handle means none does.
        if (pw::GetCapture() != pw::HWND{}) pw::ReleaseCapture();
        return RecordingDialogs::MessageDlg(text, type, buttons);
    }
};

// A snapshot of the four preview fields of the configuration. The defaulted == lets EXPECT_EQ
// compare snapshots field by field, and PrintTo gives gtest a readable form when one fails.
struct TPreviewSettings {
    bool SingleNote;
    std::string MidiFile;
    int PreviewNote;
    int PreviewVelocity;
    bool operator==(const TPreviewSettings&) const = default;
    friend void PrintTo(const TPreviewSettings& s, std::ostream* os) {
        *os << "{single " << s.SingleNote << ", \"" << s.MidiFile << "\", note " << s.PreviewNote
            << ", velocity " << s.PreviewVelocity << "}";
    }
};

// Each test drives the real Settings > Preview menu item and reads back both the shared
// configuration and what the preview instrument received.
class FormPreviewSetupTest : public WithPreview<MainWindowTest> {
protected:
    // A known file name lets a test tell whether the dialog wrote MidiFile. The OnDevs hook
    // records each opening and closing of the MIDI devices, in order, in devs.
    FormPreviewSetupTest() {
        state.Config.MidiFile = "Before.Mid";
        state.Midi.OnDevs = [this](bool open) { devs.push_back(open ? "open" : "close"); };
    }
    // The hook captures this, so it is cleared before the fixture goes away.
    ~FormPreviewSetupTest() override { state.Midi.OnDevs = nullptr; }

    // This reads the configuration, not the controls, so it shows only what the dialog has written
    // back.
    TPreviewSettings Settings() const {
        const model::TConfig& c = state.Config;
        return {c.SingleNote, c.MidiFile, c.PreviewNote, c.PreviewVelocity};
    }
    // One note at 200 ms, released at 700 ms, 1 ms a tick.
    std::string SongFile() {
        const Bytes file = {'M',  'T',  'h',  'd',  0,    0,    0,    6,    0,    0,    0,    1,
                            0x01, 0xF4, 'M',  'T',  'r',  'k',  0,    0,    0,    13,   0x81, 0x48,
                            0x90, 0x3C, 0x50, 0x83, 0x74, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
        // The file is written as binary into the test's folder. The full path is returned so tests
        // can compare it with what Browse puts in MidiName.
        const auto path = folder / "Song.Mid";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()),
                   static_cast<std::streamsize>(file.size()));
        return path.string();
    }
    // The driver presses at screen points, so the centre of the Test button is converted from its
    // client coordinates.
    forms::TPoint TestButton() const {
        const forms::TControl& test = setup.BitBtn1;
        return test.ClientToScreen({test.Width() / 2, test.Height() / 2});
    }
    // Settings > Preview; the steps run inside the dialog at 100 ms, 200 ms... after it opens,
    // and Cancel after the last.
    void WithDialog(std::vector<std::function<void()>> steps, bool cancel = true) {
        // Steps are queued before the menu click because the click opens the dialog and returns
        // only once it closes. For example, three steps run at 100, 200 and 300 ms, and Cancel
        // runs at 400.
        pc::Millis at = 100;
        for (auto& step : steps) {
            After(at, std::move(step));
            at += 100;
        }
        // With cancel false, the last step must close the dialog itself, as the OK test does with
        // BitBtn2.
        if (cancel) After(at, [this] { Click(setup.BitBtn3); });
        main.SetPreviewItem.Click();
    }
    // Running 5 ms first lets queued output reach the instrument. The list it returns is
    // cumulative, not drained, as the right-button test shows.
    std::vector<Bytes> Received() {
        Run(5);
        return instrument().Received();
    }

    // The same form the menu item shows, so the steps can reach its controls while it is open.
    TFormPreviewSetup& setup = MakeForm<TFormPreviewSetup>();
    std::vector<std::string> devs;
};

TEST_F(FormPreviewSetupTest, TestPlaysTheMidiFileWithThePortsClosedAndChangesNoSetting) {
    const TPreviewSettings before = Settings();
    const std::string song = SongFile();
    // The preview services play through the dialog's own media player.
    EXPECT_EQ(services.MediaPlayer(), &setup.MediaPlayer());
    std::vector<Bytes> duringPress;
    std::vector<std::string> devsDuringPress;
    // These start opposite to the expected values, so a step that never ran fails the checks
    // below.
    bool noteEnabled = true, midiEnabled = false;
    // Input given inside the dialog is taken by its loop once the step has returned.
    WithDialog({[&] { Click(setup.RadioMidi); },
                [&] {
                    // The name is typed only after Midi File is chosen; the panel states read next
                    // show that choice.
                    setup.MidiName.SetText(song);
                    noteEnabled = setup.PanelNote.Enabled();
                    midiEnabled = setup.PanelMidi.Enabled();
                    EXPECT_TRUE(testsupport::SaveWindowPng(
                        setup.Handle(), (folder / "preview_setup.png").string()));
                    // The press comes at 200 ms. The two empty steps keep the button held, so the
                    // step after them reads the state while it is still down.
                    driver.Press(TestButton());
                },
                [] {}, [] {},
                [&] {
                    // This is captured before the release, so it shows only what played and which
                    // device changes happened during the press.
                    duringPress = instrument().Received();
                    devsDuringPress = devs;
                    driver.Release(TestButton());
                }});

    EXPECT_FALSE(noteEnabled);
    EXPECT_TRUE(midiEnabled);
    EXPECT_EQ(duringPress, (std::vector<Bytes>{{0x90, 0x3C, 0x50}}));
    // While the file plays, the devices are closed; the release reopens them, giving the
    // close/open pair below.
    EXPECT_EQ(devsDuringPress, (std::vector<std::string>{"close"}));
    EXPECT_EQ(devs, (std::vector<std::string>{"close", "open"}));
    EXPECT_TRUE(state.Midi.Online());
    // The release leaves the player closed and the MIDI output online again.
    EXPECT_FALSE(setup.MediaPlayer().IsOpen());
    // The note still held was let go at the release.
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 0x3C, 0x50}, {0x80, 0x3C, 0x00}}));
    // The settings are unchanged even though the dialog switched to Midi File and a new name was
    // typed, because Test restores them and the dialog is then cancelled.
    EXPECT_EQ(Settings(), before);
    EXPECT_FALSE(setup.Testing());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FormPreviewSetupTest, TestPlaysTheNoteTheDialogShowsAndStopsItAtTheRelease) {
    const TPreviewSettings before = Settings();
    std::vector<TPreviewSettings> duringPress;
    WithDialog({[&] {
                    // Only the controls change here, not the configuration.
                    setup.Note.SetCode(50);
                    setup.Velocity.SetValue(30);
                    driver.Press(TestButton());
                },
                [&] {
                    // While Test is held, the configuration holds what the dialog shows (note 50,
                    // velocity 30) with Single Note still chosen. The release puts back the
                    // snapshot taken before.
                    duringPress.push_back(Settings());
                    driver.Release(TestButton());
                }});
    EXPECT_EQ(duringPress, (std::vector<TPreviewSettings>{{true, "Before.Mid", 50, 30}}));
    // The note-on and the note-off both carry note 50 from the control, and the note-on carries
    // velocity 30.
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 50, 30}, {0x80, 50, 0}}));
    EXPECT_EQ(Settings(), before);
}

TEST_F(FormPreviewSetupTest, APressThatEndsWithoutItsReleasePutsTheSettingsBack) {
    const TPreviewSettings before = Settings();
    // A modal-style dialog provider is swapped in for this test only; the fixture's own provider
    // is restored once the dialog closes.
    ModalDialogs modal;
    model::SetDialogs(&modal);
    std::vector<TPreviewSettings> afterPress;
    std::vector<bool> testing;
    WithDialog({// An error box comes up during the press and takes the mouse.
                [&] { Click(setup.RadioMidi); },
                [&] {
                    setup.MidiName.SetText((folder / "Missing.Mid").string());
                    // Opening the missing file fails during the press; the error box takes the
                    // capture, so the press ends without its release.
                    driver.Press(TestButton());
                },
                [&] {
                    // By the next step the settings are already back and Testing is false,
                    // although the button has not yet been released.
                    afterPress.push_back(Settings());
                    testing.push_back(setup.Testing());
                    driver.Release(TestButton());
                },
                // Another program takes the focus while the note sounds.
                [&] { Click(setup.RadioSingle); },
                [&] {
                    // Only the note is changed, so the velocity stays at its configured 99; that
                    // is why the note-on heard is {0x90, 70, 99}.
                    setup.Note.SetCode(70);
                    driver.Press(TestButton());
                },
                [&] {
                    // Testing is true while the single note sounds and before focus leaves.
                    testing.push_back(setup.Testing());
                    // Losing the application's focus ends the press just as the missing release
                    // did.
                    driver.DeactivateApplication();
                },
                [&] {
                    afterPress.push_back(Settings());
                    testing.push_back(setup.Testing());
                    // Bringing the dialog back and releasing the button adds nothing: the note-off
                    // was already sent when focus was lost.
                    driver.ActivateWindow(setup.Handle());
                    driver.Release(TestButton());
                }});
    model::SetDialogs(&dialogs);

    EXPECT_EQ(modal.messages, (std::vector<std::string>{"Unable to Open Midi File. " +
                                                        (folder / "Missing.Mid").string() +
                                                        ": No such file or directory"}));
    EXPECT_EQ(afterPress, (std::vector<TPreviewSettings>{before, before}));
    // The values trace the three reads: false after the failed file press, true while the note is
    // held, and false after deactivation.
    EXPECT_EQ(testing, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Settings(), before);
    // Across both presses the devices are closed and reopened once.
    EXPECT_EQ(devs, (std::vector<std::string>{"close", "open"}));
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 70, 99}, {0x80, 70, 0}}));
}

TEST_F(FormPreviewSetupTest, OkWritesTheControlsAndSavesTheSettingsFileCancelKeepsThem) {
    const TPreviewSettings before = Settings();
    WithDialog({[&] {
        // On opening, the controls mirror the configuration: Single Note, note 64 shown as " E 4",
        // velocity 99, and the fixture's file name.
        EXPECT_TRUE(setup.RadioSingle.Checked());
        EXPECT_TRUE(setup.PanelNote.Enabled());
        EXPECT_FALSE(setup.PanelMidi.Enabled());
        EXPECT_EQ(setup.Note.Code(), 64);
        EXPECT_EQ(setup.Note.TextBox().Text(), " E 4");
        EXPECT_EQ(setup.Velocity.Value(), 99);
        EXPECT_EQ(setup.MidiName.Text(), "Before.Mid");
        setup.Note.SetCode(72);
        Click(setup.RadioMidi);
    }});
    // Cancel discards the note and radio changes made above.
    EXPECT_EQ(Settings(), before);

    WithDialog({[&] {
                    // The reopened dialog shows 64 again, so the 72 typed before Cancel was not
                    // kept.
                    EXPECT_EQ(setup.Note.Code(), 64);
                    setup.Note.SetCode(72);
                    setup.Velocity.SetValue(127);
                    setup.MidiName.SetText("After.Mid");
                    Click(setup.RadioMidi);
                },
                [&] { Click(setup.BitBtn2); }},
               false);
    EXPECT_EQ(setup.ModalResult(), forms::mrOk);
    // Midi File chosen means SingleNote is false; every field takes its control's value.
    EXPECT_EQ(Settings(), (TPreviewSettings{false, "After.Mid", 72, 127}));
    // OK also saves the values to the settings file on disk, with Single Note stored as 0 or 1.
    const pc::TIniFile ini(model::SettingsFileName);
    EXPECT_EQ(ini.ReadInteger("Preview", "Single Note", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Preview", "Note", -1), 72);
    EXPECT_EQ(ini.ReadInteger("Preview", "Velocity", -1), 127);
    EXPECT_EQ(ini.ReadString("Preview", "Midifile", ""), "After.Mid");
    EXPECT_EQ(setup.Caption(), "Preview Setup");
    EXPECT_EQ(setup.HelpContext, 19);
}

TEST_F(FormPreviewSetupTest, BrowseStartsInTheFilesFolderOrTheDataFolder) {
    const std::string song = SongFile();
    forms::TDialogScript script;
    // Answers are used in order: the first Browse picks the song, and the second is answered with
    // an empty name, which leaves the text unchanged.
    script.AnswerFile("Select Midi File", song);
    script.AnswerFile("Select Midi File", "");
    std::string chosen;
    WithDialog({[&] {
                    // An empty name makes the first Browse start in the default data folder.
                    setup.MidiName.SetText("");
                    Click(setup.RadioMidi);
                },
                [&] { Click(setup.Cercabtn); },
                [&] {
                    chosen = setup.MidiName.Text();
                    // The second Browse starts in the chosen file's folder, with its bare name
                    // pre-filled.
                    Click(setup.Cercabtn);
                }});
    EXPECT_EQ(chosen, song);
    EXPECT_EQ(setup.MidiName.Text(), song);
    ASSERT_EQ(script.Asked().size(), 2u);
    const forms::TDialogQuestion& first = script.Asked()[0];
    EXPECT_EQ(first.Kind, forms::TDialogKind::Open);
    EXPECT_EQ(first.InitialDir, model::GetDefaultDataFolder());
    EXPECT_EQ(first.Filter, "Mid file|*.Mid");
    EXPECT_EQ(first.DefaultExt, "Mid");
    EXPECT_EQ(script.Asked()[1].InitialDir, folder.string());
    EXPECT_EQ(script.Asked()[1].Text, "Song.Mid");
    EXPECT_TRUE(script.Mismatches().empty());
}

TEST_F(FormPreviewSetupTest, BrowseTakesOnlyAFileThatExists) {
    forms::TDialogScript script;
    // Neither answer names an existing file, so both are refused and the text keeps "Before.Mid".
    script.AnswerFile("Select Midi File", (folder / "Missing.Mid").string());
    script.AnswerFile("Select Midi File", (folder / "NoFolder" / "Song.Mid").string());
    std::vector<std::string> shown;
    WithDialog({[&] {
                    setup.MidiName.SetText("Before.Mid");
                    Click(setup.RadioMidi);
                },
                [&] { Click(setup.Cercabtn); },
                [&] {
                    shown.push_back(setup.MidiName.Text());
                    Click(setup.Cercabtn);
                },
                [&] { shown.push_back(setup.MidiName.Text()); }});
    EXPECT_EQ(shown, (std::vector<std::string>{"Before.Mid", "Before.Mid"}));
    EXPECT_EQ(script.Asked().size(), 2u);
    EXPECT_TRUE(script.Mismatches().empty());
}

TEST_F(FormPreviewSetupTest, TestHeldWithTheMiddleButtonPlaysAndPutsTheSettingsBack) {
    const TPreviewSettings before = Settings();
    std::vector<TPreviewSettings> duringPress, afterRelease;
    std::vector<bool> testing;
    WithDialog({[&] {
                    setup.Note.SetCode(50);
                    setup.Velocity.SetValue(30);
                    // The middle button tests like the left one: the shown values play and the
                    // settings are restored at the release.
                    driver.Press(TestButton(), Qt::MiddleButton);
                },
                [&] {
                    duringPress.push_back(Settings());
                    testing.push_back(setup.Testing());
                    driver.Release(TestButton(), Qt::MiddleButton);
                },
                [&] {
                    afterRelease.push_back(Settings());
                    testing.push_back(setup.Testing());
                }});
    EXPECT_EQ(duringPress, (std::vector<TPreviewSettings>{{true, "Before.Mid", 50, 30}}));
    EXPECT_EQ(afterRelease, (std::vector<TPreviewSettings>{before}));
    // Testing is true while the middle button is held and false once it is released.
    EXPECT_EQ(testing, (std::vector<bool>{true, false}));
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 50, 30}, {0x80, 50, 0}}));
    EXPECT_EQ(Settings(), before);
}

TEST_F(FormPreviewSetupTest, TheControlsCarryTheirLabelsAndTheVelocityRunsFrom0To127) {
    // The captions keep their leading and trailing spaces as the dialog shows them.
    EXPECT_EQ(setup.GroupPlay.Caption(), "Play");
    EXPECT_EQ(setup.RadioSingle.Caption(), " Single Note");
    EXPECT_EQ(setup.RadioMidi.Caption(), " Midi File");
    EXPECT_EQ(setup.LabelNote.Caption(), "Note");
    EXPECT_EQ(setup.LabelVelocity.Caption(), " Velocity ");
    EXPECT_EQ(setup.LabelMidi.Caption(), "Midi Filename");
    EXPECT_EQ(setup.Cercabtn.Caption(), "Browse");
    EXPECT_EQ(setup.BitBtn1.Caption(), "Test");
    EXPECT_EQ(setup.Velocity.Min(), 0);
    EXPECT_EQ(setup.Velocity.Max(), 127);
}

TEST_F(FormPreviewSetupTest, BrowseFromANameWithoutAFolderStartsInTheDataFolderWithThatName) {
    forms::TDialogScript script;
    script.AnswerFile("Select Midi File", "");
    std::string shown;
    WithDialog({[&] {
                    // A bare name with no folder opens Browse in the default data folder with that
                    // name pre-filled. The empty answer then leaves the text as it was.
                    setup.MidiName.SetText("Noname.Mid");
                    Click(setup.RadioMidi);
                },
                [&] { Click(setup.Cercabtn); }, [&] { shown = setup.MidiName.Text(); }});
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].InitialDir, model::GetDefaultDataFolder());
    EXPECT_EQ(script.Asked()[0].Text, "Noname.Mid");
    EXPECT_EQ(shown, "Noname.Mid");
    EXPECT_TRUE(script.Mismatches().empty());
}

TEST_F(FormPreviewSetupTest,
       TestHeldWithTheRightButtonEndsAtItsReleaseAndPlaysAgainAtTheNextPress) {
    const TPreviewSettings before = Settings();
    std::vector<TPreviewSettings> afterRelease;
    std::vector<bool> testing;
    std::vector<std::vector<Bytes>> heardAtRelease;
    WithDialog({[&] {
                    setup.Note.SetCode(50);
                    setup.Velocity.SetValue(30);
                    driver.Press(TestButton(), Qt::RightButton);
                },
                [&] { driver.Release(TestButton(), Qt::RightButton); },
                [&] {
                    afterRelease.push_back(Settings());
                    testing.push_back(setup.Testing());
                    // After the first release the instrument has heard that press's note-on and
                    // note-off. The final list holds both pairs because Received does not clear
                    // it.
                    heardAtRelease.push_back(Received());
                    driver.Press(TestButton(), Qt::RightButton);
                },
                [&] { driver.Release(TestButton(), Qt::RightButton); },
                [&] {
                    afterRelease.push_back(Settings());
                    testing.push_back(setup.Testing());
                }});
    EXPECT_EQ(afterRelease, (std::vector<TPreviewSettings>{before, before}));
    // Each read follows a release, so testing is false both times.
    EXPECT_EQ(testing, (std::vector<bool>{false, false}));
    EXPECT_EQ(heardAtRelease, (std::vector<std::vector<Bytes>>{{{0x90, 50, 30}, {0x80, 50, 0}}}));
    // One note for each press, one note-off for each release.
    EXPECT_EQ(Received(),
              (std::vector<Bytes>{{0x90, 50, 30}, {0x80, 50, 0}, {0x90, 50, 30}, {0x80, 50, 0}}));
    EXPECT_EQ(Settings(), before);
}

// Shift held with the right button is the program's own preview gesture everywhere but the
// library and bank grids, the Test button included: the stored note plays and stops, and the
// button neither tests nor touches the settings.
TEST_F(FormPreviewSetupTest, TestHeldWithTheRightButtonAndShiftPlaysTheStoredNote) {
    const TPreviewSettings before = Settings();
    std::vector<TPreviewSettings> duringPress;
    std::vector<bool> testing;
    WithDialog({[&] {
                    setup.Note.SetCode(50);
                    setup.Velocity.SetValue(30);
                    // Shift is down before the press, so the press is the program's own preview
                    // gesture rather than Test.
                    driver.HoldKey(pw::VK_SHIFT);
                    driver.Press(TestButton(), Qt::RightButton);
                },
                [&] {
                    duringPress.push_back(Settings());
                    testing.push_back(setup.Testing());
                    driver.Release(TestButton(), Qt::RightButton);
                    driver.ReleaseKey(pw::VK_SHIFT);
                },
                [&] { testing.push_back(setup.Testing()); }});
    // The settings are untouched during the gesture, so what plays is the stored note 64 at
    // velocity 99, not the 50 and 30 in the controls.
    EXPECT_EQ(duringPress, std::vector<TPreviewSettings>{before});
    EXPECT_EQ(testing, (std::vector<bool>{false, false}));
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 64, 99}, {0x80, 64, 0}}));
    EXPECT_EQ(Settings(), before);
}

// Shift pressed only once Test is held: the release still belongs to the button.
TEST_F(FormPreviewSetupTest, ShiftPressedWhileTestIsHeldLeavesTheReleaseToTest) {
    const TPreviewSettings before = Settings();
    WithDialog({[&] {
                    setup.Note.SetCode(50);
                    setup.Velocity.SetValue(30);
                    driver.Press(TestButton(), Qt::RightButton);
                    // Shift arrives only after Test already holds the press, so the controls' 50
                    // and 30 play, and the release ends the test.
                    driver.HoldKey(pw::VK_SHIFT);
                },
                [&] {
                    driver.Release(TestButton(), Qt::RightButton);
                    driver.ReleaseKey(pw::VK_SHIFT);
                }});
    EXPECT_FALSE(setup.Testing());
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 50, 30}, {0x80, 50, 0}}));
    EXPECT_EQ(Settings(), before);
}

} // namespace

} // namespace app::test
