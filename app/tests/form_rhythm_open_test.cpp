// The rhythm window as the librarian opens it: a child of the main window whose page drags run
// on the main window's drag information and send the target rhythm set whole, once; its note
// pages send the whole rhythm set on Revert, Revert All and Paste.

#include "app/sto_html_help.h"
#include "app/tests/element_window_fixture.h"
#include "app/tests/recording_help_library.h"
#include "editors/form_rhy_main.h"
#include "editors/form_rhy_pitch.h"
#include "editors/form_rhythm.h"
#include "model/elements/rhythm.h"
#include "model/preview/preview.h"
#include "platform/win/messages.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace app::test {

namespace {

namespace pw = platform::win;

// The save dialog gives one file and keeps what it was asked.
class SavingDialogs : public RecordingDialogs {
public:
    // The one file name handed back on every save dialog; this dialog never refuses.
    explicit SavingDialogs(std::string file) : file_(std::move(file)) {}
    // Records the request as it arrived, before the file name is written into it, so a test can
    // check the title the caller asked with; it then fills in the fixed file and reports
    // acceptance.
    bool SaveDialog(model::TFileDialogRequest& request) override {
        requests.push_back(request);
        request.FileName = file_;
        return true;
    }
    std::vector<model::TFileDialogRequest> requests;

private:
    std::string file_;
};

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty vector.
std::vector<char> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fixture for rhythm windows, built on the element window fixture's library, window, drag, click
// and clock helpers.
class RhythmWindowOpenTest : public ElementWindowOpenTest {
protected:
    // A rhythm set goes as one paced data set a key: the clock runs long enough for them all.
    std::size_t DataSets() { return ElementWindowOpenTest::DataSets(); }

    // A library holding the rhythm set "Rock", and the set's window at (500, 0).
    editors::TFormRhythm& OpenRock() {
        // A library with a single rhythm entry named "Rock"; element 0 is that entry, cast to its
        // rhythm type.
        TFormLibrary& library = OpenLibrary({{model::etRhythm, "Rock"}});
        auto& rock = static_cast<model::TRhythm&>(library.Library().Elem(0));
        return OpenWindow<editors::TFormRhythm>(rock, 500, 0);
    }
    // Opens one note page on the window's rhythm set, sharing the main window's clipboard; the
    // pump lets the page finish showing and activating before the test clicks it.
    template <class Page> Page& OpenNotePage(editors::TFormRhythm& window) {
        auto& page = editors::OpenRhythmNotePage<Page>(window.Rhythm(), main.Clipboard(), window);
        testsupport::PumpUntilIdle();
        return page;
    }
};

TEST_F(RhythmWindowOpenTest, APageDragBetweenTwoRhythmWindowsSendsTheTargetOnce) {
    TFormLibrary& library = OpenLibrary({{model::etRhythm, "Rock"}, {model::etRhythm, "Jazz"}});
    auto& rock = static_cast<model::TRhythm&>(library.Library().Elem(0));
    auto& jazz = static_cast<model::TRhythm&>(library.Library().Elem(1));
    // Writes each note's own key number into byte 27 of its data, so after the drag every note of
    // Jazz can be checked against the same key of Rock.
    for (int key = model::FirstRhythmKey; key <= model::LastRhythmKey; ++key)
        rock.Note(key).Data()[27] = static_cast<std::uint8_t>(key);
    auto& from = OpenWindow<editors::TFormRhythm>(rock, 500, 0);
    // The second window stands 220 pixels below the first, so the two drag controls do not
    // overlap.
    auto& to = OpenWindow<editors::TFormRhythm>(jazz, 500, 220);
    EXPECT_EQ(&from.Rhythm(), &rock);
    // The drag starts from the front window, with its activation already handled.
    from.View().BringToFront();
    testsupport::PumpUntilIdle();
    // Counting starts here, so the data sets sent while opening and activating are left out.
    const std::size_t before = DataSets();
    // Advances the clock 1000 ms so the paced sends from opening are through before the drag is
    // counted.
    Run(1000);

    // Drags from the point 20, 12 of the source's control to the same point of the target's.
    Drag(from.RhyTVF.ClientToScreen({20, 12}), to.RhyTVF.ClientToScreen({20, 12}));
    EXPECT_TRUE(accepted);
    for (int key = model::FirstRhythmKey; key <= model::LastRhythmKey; ++key)
        EXPECT_EQ(jazz.Note(key).GetParam(27), key) << key;
    // The target goes whole and once: exactly BlockCount data sets, not one per key.
    EXPECT_EQ(DataSets() - before, static_cast<std::size_t>(model::TRhythm::BlockCount));
    // The target becomes the current rhythm set, and the shared drag flag is down again.
    EXPECT_EQ(state.CurrentRhythm, &jazz);
    EXPECT_FALSE(state.DragRunning);
}

TEST_F(RhythmWindowOpenTest, PasteAndRevertAllSendTheWholeRhythmSetOnce) {
    auto& window = OpenRock();
    model::TRhythm& rock = window.Rhythm();
    auto& page = OpenNotePage<editors::TFormRhyMain>(window);
    // The tone switch acts on the page's selected note; the assertion shows that note is 35 when
    // the page opens, its parameter 0 going from 0 to 1.
    Click(page.ToneSwitch);
    ASSERT_EQ(rock.Note(35).GetParam(0), 1);

    std::size_t before = DataSets();
    // Revert All takes the change back and sends the whole set, so the count and the restored 0
    // are checked together.
    Click(page.BtnReverAll);
    EXPECT_EQ(DataSets() - before, static_cast<std::size_t>(model::TRhythm::BlockCount));
    EXPECT_EQ(rock.Note(35).GetParam(0), 0);

    // Copy sends nothing, so counting begins after it; the paste then sends the set once.
    Click(page.CopyBtn);
    before = DataSets();
    Click(page.PasteBtn);
    EXPECT_EQ(DataSets() - before, static_cast<std::size_t>(model::TRhythm::BlockCount));
}

// Revert takes back the selected note's changes only and sends the whole rhythm set once.
TEST_F(RhythmWindowOpenTest, RevertOfTheSelectedNoteSendsTheWholeRhythmSetOnce) {
    auto& window = OpenRock();
    model::TRhythm& rock = window.Rhythm();
    auto& page = OpenNotePage<editors::TFormRhyMain>(window);
    // Note 35 is changed first, so the test can show afterwards that reverting note 40 leaves it
    // alone.
    Click(page.ToneSwitch);
    driver.Click(page.KeySelector.ClientToScreen({35, 45})); // the white key E: note 40
    testsupport::PumpUntilIdle();
    ASSERT_EQ(page.SelectedKey(), 40);
    // With key 40 selected, parameters 0 and 10 of note 40 are both switched on.
    Click(page.ToneSwitch);
    Click(page.Hold1Ctrlswitch);
    ASSERT_EQ(rock.Note(40).GetParam(0), 1);
    ASSERT_EQ(rock.Note(40).GetParam(10), 1);

    const std::size_t before = DataSets();
    // Revert undoes both changes of the selected note but still sends every block of the set.
    Click(page.BtnRevert);
    EXPECT_EQ(DataSets() - before, static_cast<std::size_t>(model::TRhythm::BlockCount));
    EXPECT_EQ(rock.Note(40).GetParam(0), 0);
    EXPECT_EQ(rock.Note(40).GetParam(10), 0);
    // The page redraws from the reverted note, and Revert greys out once the note has nothing left
    // to revert.
    EXPECT_FALSE(page.ToneSwitch.Checked());
    EXPECT_FALSE(page.BtnRevert.Enabled());
    // The change to note 35 survives: revert works per note.
    EXPECT_EQ(rock.Note(35).GetParam(0), 1);
}

TEST_F(RhythmWindowOpenTest, ThePreviewSoundsTheKeyOfTheActiveNotePage) {
    auto& window = OpenRock();
    // Kept before any page opens, to compare once another window is active.
    const int configured = model::PreviewKey();
    auto& page = OpenNotePage<editors::TFormRhyMain>(window);
    driver.Click(page.KeySelector.ClientToScreen({35, 45})); // the white key E: note 40
    testsupport::PumpUntilIdle();
    // The note page must be the active child for its selected key to set the preview key.
    ASSERT_EQ(main.ActiveMDIChild(), &page);
    EXPECT_EQ(model::PreviewKey(), page.SelectedKey());
    EXPECT_EQ(model::PreviewKey(), 40);

    // Another window active: the configured note again.
    window.View().BringToFront();
    // The pump lets the activation handler run before the preview key is read.
    testsupport::PumpUntilIdle();
    EXPECT_EQ(model::PreviewKey(), configured);
}

// The user holds the preview on a pitch page whose key selector shows its first C, with the
// rhythm set sent to the edit buffer: the note of that key sounds on the rhythm channel.
TEST_F(RhythmWindowOpenTest, ThePreviewOnAPitchPagePlaysItsKeyOnTheRhythmChannel) {
    // Single-note preview with note 64 and velocity 99 configured; the result shows the key's note
    // replaces 64 while the velocity 99 is kept.
    state.Config.SingleNote = true;
    state.Config.PreviewNote = 64;
    state.Config.PreviewVelocity = 99;
    // Routes each application message through the main window's preview handler, as the running
    // program does; it is cleared after the gesture so later tests do not preview.
    forms::Application().OnMessage = [this](platform::core::MSG& msg, bool& handled) {
        main.Preview(msg, handled);
    };
    auto& window = OpenRock();
    model::TRhythm& rock = window.Rhythm();
    auto& page = OpenNotePage<editors::TFormRhyPitch>(window);
    // Clicks the middle of the first key, using the key selector's own geometry rather than fixed
    // pixels.
    driver.Click(page.KeySelector.ClientToScreen(
        {page.KeySelector.KeyX(0) + page.KeySelector.KeyWidth() / 2, 45}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(main.ActiveMDIChild(), &page);
    ASSERT_EQ(page.KeySelector.KeySelected(), 0);
    // Called only to run the clock until the sends from opening are through; its count is dropped.
    DataSets();
    ASSERT_EQ(state.CurrentRhythm, &rock);
    ASSERT_EQ(state.PreviewChannel, 10);

    // Only messages that arrive after this point are counted.
    const std::size_t before = instrument().Received().size();
    // A point 10 pixels in from the page's right edge, at y 70.
    const forms::TPoint point = page.ClientToScreen({page.ClientWidth() - 10, 70});
    // Shift and the right button are held for 5 ms and then released; from this one hold exactly
    // two messages must reach the instrument.
    driver.HoldKey(pw::VK_SHIFT);
    driver.Press(point, Qt::RightButton);
    Run(5);
    driver.Release(point, Qt::RightButton);
    driver.ReleaseKey(pw::VK_SHIFT);
    Run(5);
    forms::Application().OnMessage = nullptr;

    const auto received = instrument().Received();
    ASSERT_EQ(received.size(), before + 2);
    // A note-on on channel 10 (status 0x99), with note 36 for the first C key and the configured
    // velocity 99.
    EXPECT_EQ(received[before], (std::vector<std::uint8_t>{0x99, 36, 99}));
    // The matching note-off (status 0x89) for the same note, with velocity 0.
    EXPECT_EQ(received[before + 1], (std::vector<std::uint8_t>{0x89, 36, 0}));
}

TEST_F(RhythmWindowOpenTest, TheToolbarsSendAndNewEachSendTheWholeRhythmSetOnce) {
    auto& window = OpenRock();
    model::TRhythm& rock = window.Rhythm();
    std::size_t before = DataSets();
    // This toolbar button sends the set whole and makes it the current rhythm set.
    Click(window.SpeedButton3);
    EXPECT_EQ(DataSets() - before, static_cast<std::size_t>(model::TRhythm::BlockCount));
    EXPECT_EQ(state.CurrentRhythm, &rock);

    // A marked byte in note 50, so New can be seen to reset the data.
    rock.Note(50).Data()[27] = 99;
    before = DataSets();
    // New both resets the set and sends it, with one count covering both.
    Click(window.SpeedNuovo);
    EXPECT_EQ(DataSets() - before, static_cast<std::size_t>(model::TRhythm::BlockCount));
    EXPECT_NE(rock.Note(50).GetParam(27), 99);
}

TEST_F(RhythmWindowOpenTest, ActivatingTheWindowSendsItsRhythmSetUnlessItIsTheCurrentOne) {
    TFormLibrary& library = OpenLibrary({{model::etRhythm, "Rock"}, {model::etRhythm, "Jazz"}});
    auto& rock = static_cast<model::TRhythm&>(library.Library().Elem(0));
    auto& jazz = static_cast<model::TRhythm&>(library.Library().Elem(1));
    auto& first = OpenWindow<editors::TFormRhythm>(rock, 500, 0);
    // Opening Jazz last makes it the current rhythm set.
    OpenWindow<editors::TFormRhythm>(jazz, 500, 220);
    std::size_t before = DataSets();
    ASSERT_EQ(state.CurrentRhythm, &jazz);

    // A click on the name label activates the first window, which sends Rock because Jazz was
    // current.
    Click(first.LabelName);
    EXPECT_EQ(main.ActiveMDIChild(), &first);
    EXPECT_EQ(DataSets() - before, static_cast<std::size_t>(model::TRhythm::BlockCount));
    EXPECT_EQ(state.CurrentRhythm, &rock);

    // Back from the library window, the rhythm set is still the current one.
    library.View().BringToFront();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(main.ActiveMDIChild(), &library);
    before = DataSets();
    // Rock is still current after the library window's turn, so reactivating its window sends
    // nothing.
    first.View().BringToFront();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(main.ActiveMDIChild(), &first);
    EXPECT_EQ(DataSets() - before, 0u);
}

// A key release that changes nothing still counts as a change of the rhythm set.
TEST_F(RhythmWindowOpenTest, AnyKeyReleaseInTheNameBoxLeavesTheLibraryUnsaved) {
    TFormLibrary& library = OpenLibrary({{model::etRhythm, "Rock"}});
    auto& rock = static_cast<model::TRhythm&>(library.Library().Elem(0));
    auto& window = OpenWindow<editors::TFormRhythm>(rock, 500, 0);
    // The name box takes the focus, so the next key goes to it.
    Click(window.EditName);
    // The library is marked saved, so any later change shows up as unsaved.
    library.Library().Saved = true;
    // Date and time are added together into one stamp, so a later moment always compares greater.
    const double stamped = rock.ModifiedDate + rock.ModifiedTime;
    // One minute passes, so a fresh stamp must be later than the one kept.
    Run(60000);
    // A lone Shift press and release types no character, yet it still marks the set as changed.
    driver.TypeKey(platform::win::VK_SHIFT);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(library.Library().Saved);
    EXPECT_GT(rock.ModifiedDate + rock.ModifiedTime, stamped);
    EXPECT_EQ(rock.GetName(), "Rock");
}

TEST_F(RhythmWindowOpenTest, TheHelpButtonAsksTheRhythmWindowsTopic) {
    auto& window = OpenRock();
    const std::vector<std::uintptr_t> contexts =
        HelpContextsAsked([&] { Click(window.SpeedHelp); });
    // Exactly one topic is asked, with context 48.
    EXPECT_EQ(contexts, (std::vector<std::uintptr_t>{48}));
}

TEST_F(RhythmWindowOpenTest, SaveAsAsksForAFileAndSaveThenWritesStraightToIt) {
    auto& window = OpenRock();
    model::TRhythm& rock = window.Rhythm();
    const std::filesystem::path file = folder / "Rock.Syx";
    SavingDialogs saving(file.string());
    // The fixture's dialogs are replaced until the second save is done, then put back.
    model::SetDialogs(&saving);
    // This button asks for a file through the save dialog and writes to it.
    Click(window.SpeedButton1);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(saving.requests.size(), 1u);
    EXPECT_EQ(saving.requests[0].Title, "Save SysEx");
    // The set takes the chosen file as its own and is marked saved.
    EXPECT_EQ(rock.FileName, file.string());
    EXPECT_TRUE(rock.Saved);
    // Kept to compare with the second save, which must differ in content but not in size.
    const std::vector<char> first = FileBytes(file);
    EXPECT_FALSE(first.empty());

    // Flips the lowest bit of byte 27 of note 60, so the content changes while the size cannot.
    rock.Note(60).Data()[27] = static_cast<std::uint8_t>(rock.Note(60).GetParam(27) ^ 1);
    // Save writes straight to the set's file: the dialog's request count stays at one.
    Click(window.SpeedSalva);
    testsupport::PumpUntilIdle();
    model::SetDialogs(&dialogs);
    EXPECT_EQ(saving.requests.size(), 1u);
    const std::vector<char> second = FileBytes(file);
    EXPECT_EQ(second.size(), first.size());
    EXPECT_NE(second, first);
}

TEST_F(RhythmWindowOpenTest, ReceiveReadsTheRhythmSetBackFromTheEditBuffer) {
    auto& window = OpenRock();
    model::TRhythm& rock = window.Rhythm();
    for (int key = model::FirstRhythmKey; key <= model::LastRhythmKey; ++key)
        rock.Note(key).Data()[27] = static_cast<std::uint8_t>(key);
    Click(window.SpeedButton3);
    // Runs the clock until the sent blocks are through.
    DataSets();
    for (int key = model::FirstRhythmKey; key <= model::LastRhythmKey; ++key)
        rock.Note(key).Data()[27] = 0;
    rock.SetName("Changed", false);

    // This button asks the edit buffer for the set; the 20 s of clock give the answer time to
    // arrive.
    Click(window.SpeedButton2);
    testsupport::PumpUntilIdle();
    Run(20000);
    testsupport::PumpUntilIdle();
    for (int key = model::FirstRhythmKey; key <= model::LastRhythmKey; ++key)
        EXPECT_EQ(rock.Note(key).GetParam(27), key) << key;
    // The name comes back from the edit buffer too.
    EXPECT_EQ(rock.GetName(), "Rock");
}

} // namespace
} // namespace app::test
