// The name fetch from the main window's names command, against the simulated instrument: 20
// paced steps of 16 requests, a missing card skipped, the question of a silent user step and its
// Retry, what is not a name ignored, the file it writes and the names window reading it again,
// a press on Cancel that waits while the requests go out, and closed ports; the requests' bytes,
// a name with a wrong checksum, the watch starting again with each name, a save while hidden and
// a write that fails.

#include "app/form_names.h"
#include "app/form_update_names.h"
#include "app/sto_html_help.h"
#include "app/tests/main_window_fixture.h"
#include "app/tests/recording_help_library.h"
#include "model/files/name_lists.h"
#include "model/sysex/address_map.h"
#include "platform/forms/application.h"
#include "testsupport/win/input_driver.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace app::test {

namespace {

using testsupport::Bytes;
using testsupport::SimFaults;
using testsupport::SimInstrument;

// The device byte the simulated instrument answers with, and the one every request carries at byte
// 2 under the fixture's configuration; the test with device id 1 sets 0x00 instead.
constexpr std::uint8_t Device = 0x10;

// The instrument's name of element n (0-based) of a memory, 12 bytes.
std::string NameIn(const char* prefix, int n) {
    // The number is 1-based and resize pads with spaces to the instrument's 12 bytes, so
    // NameIn("UPerf ", 0) is "UPerf 1" followed by five spaces; a longer text would be cut to 12.
    std::string name = prefix + std::to_string(n + 1);
    name.resize(12, ' ');
    return name;
}

// The name's characters as raw bytes, without a terminator, as they stand in the instrument's
// memory.
Bytes NameBytes(const std::string& name) {
    return {name.begin(), name.end()};
}

// Elements of one memory lie ElementStep apart from its base, so element 3 is base plus three
// steps; the faults and the hand-made data sets address single names this way.
std::uint32_t Element(std::uint32_t base, int n) {
    return base + static_cast<std::uint32_t>(n) * model::ElementStep;
}

// The message boxes' questions written down; each is answered by the next of the test's
// answers, after the test's action for it.
class ScriptedDialogs : public RecordingDialogs {
public:
    // The box is recorded first, then the test's hook runs while the question stands, so it can
    // read the fetch's state or change the instrument's faults before the answer is returned.
    model::TModalResult MessageDlg(const std::string& text, model::TMsgDlgType type,
                                   model::TMsgDlgButtons buttons) override {
        RecordingDialogs::MessageDlg(text, type, buttons);
        if (onQuestion) onQuestion();
        return answer;
    }
    // Left empty, no action runs and only the answer is given.
    std::function<void()> onQuestion;
};

// Every message box goes to scripted, both ports open on the simulated instrument, and the user
// and card memories hold names with different prefixes, so a list can be told by where its names
// came from.
class FormUpdateNamesTest : public MainWindowTest {
protected:
    FormUpdateNamesTest() {
        // Undone in the destructor, because scripted dies with the fixture.
        model::SetDialogs(&scripted);
        state.Config.InPort = 0;
        state.Config.OutPort = 0;
        // The configuration's ports are set before Create.
        state.Midi.Create();
        // Each performance and patch of both memories gets its own name, e.g. user performance 0
        // is "UPerf 1" and card patch 127 is "CPatch 128".
        for (int n = 0; n < model::PerformancesPerMemory; ++n) {
            instrument().Write(Element(model::PerformanceUserBase, n),
                               NameBytes(NameIn("UPerf ", n)));
            instrument().Write(Element(model::PerformanceCardBase, n),
                               NameBytes(NameIn("CPerf ", n)));
        }
        for (int n = 0; n < model::PatchesPerMemory; ++n) {
            instrument().Write(Element(model::PatchUserBase, n), NameBytes(NameIn("UPatch ", n)));
            instrument().Write(Element(model::PatchCardBase, n), NameBytes(NameIn("CPatch ", n)));
        }
    }
    // Clears the dialogs so no later code reaches this fixture's ScriptedDialogs once it is gone.
    ~FormUpdateNamesTest() override { model::SetDialogs(nullptr); }

    // The names command, as the user gives it; the steps run while the fetch stands.
    void FetchNames() { main.SetPatchAndPerf.Click(); }

    // Copied into a vector so a whole list can be compared with EXPECT_EQ and printed on failure.
    std::vector<std::string> List(model::TUserCardList which) const {
        const auto& list = fetch.Names().List(which);
        return {list.begin(), list.end()};
    }
    static std::vector<std::string> Names(const char* prefix, int count) {
        std::vector<std::string> names;
        for (int n = 0; n < count; ++n)
            names.push_back(NameIn(prefix, n));
        return names;
    }
    // Read in binary so the "\r\n" line ends stay as written; a file that cannot be opened reads
    // as an empty string.
    std::string UserCardFile() const {
        std::ifstream in(std::filesystem::path(model::NameListPath(model::UserCardFileName)),
                         std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Data requests the instrument received.
    int Requests() {
        // Byte 4 is the command byte of the request layout checked below. The size guard skips
        // three-byte channel messages such as the stray notes.
        int count = 0;
        for (const Bytes& m : instrument().Received())
            if (m.size() > 4 && m[4] == SimInstrument::DataRequest) ++count;
        return count;
    }
    // The name file the fetch writes when there is no card.
    static std::string NoCardFile() {
        // Four sections, each opened by the same marker line: the user performance names, the user
        // patch names, then two empty sections, as the card lists are empty when there is no card.
        std::string text = "\xC7\r\n";
        for (const std::string& name : Names("UPerf ", model::PerformancesPerMemory))
            text += name + "\r\n";
        text += "\xC7\r\n";
        for (const std::string& name : Names("UPatch ", model::PatchesPerMemory))
            text += name + "\r\n";
        return text + "\xC7\r\n\xC7\r\n";
    }

    // Declared before the forms, so it is built before them.
    ScriptedDialogs scripted;
    // The name-list files a first run finds, for the names window to read.
    bool installed = model::InstallNamesFile();
    TFormNames& names = MakeForm<TFormNames>();
    TFormUpdateNames& fetch = MakeForm<TFormUpdateNames>();
};

TEST_F(FormUpdateNamesTest, WithoutACardTheFetchRunsAllStepsAndKeepsTheCardListsEmpty) {
    // The same data set with byte 3, which is 0x6A in the fetch's requests, changed. The checksum
    // covers only bytes from index 5 onward, so it still matches.
    Bytes otherModel =
        SimInstrument::MakeDataSet(Device, model::PerformanceUserBase, NameBytes(NameIn("X", 0)));
    otherModel[3] = 0x16;
    const struct {
        const char* name;
        bool strayEvents;
        // A message that comes in mid-fetch, during the user performances.
        Bytes midFetch;
    } cases[] = {
        {"no card", false, {}},
        {"a note, a controller and a note off ahead of every reply", true, {}},
        {"a data set of the instrument too short to hold a name", false,
         SimInstrument::MakeDataSet(Device, model::PerformanceUserBase, NameBytes("Short"))},
        {"a data set of another model", false, otherModel},
        {"another maker's message", false, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}},
        {"a short message", false, {0x90, 0x3C, 0x40}},
    };
    // Every case runs a whole fetch on the same fixture. The messages are cleared and the request
    // count is taken first, so each check covers one run only.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimFaults faults;
        faults.NoCard = true;
        faults.StrayEvents = c.strayEvents;
        instrument().SetFaults(faults);
        scripted.messages.clear();
        const int requestsBefore = Requests();
        std::string label;
        int gauge = -1;
        // At 3500 ms the two silent card steps, 3200 ms in all, are over and the user performances
        // are coming in. The gauge then stands at 10, which is 32 of 320.
        After(3500, [&] {
            label = fetch.Label1.Caption();
            gauge = fetch.Gauge1.Progress();
            EXPECT_TRUE(
                testsupport::SaveWindowPng(fetch.Handle(), (folder / "update_names.png").string()));
            // Sent in the middle of a step. The checks below show the fetch ignores it: the lists,
            // the count and the file come out as in the plain case.
            if (!c.midFetch.empty()) instrument().Transmit(c.midFetch);
        });
        FetchNames();

        EXPECT_FALSE(fetch.Visible());
        // The run got as far as the last step.
        EXPECT_EQ(fetch.Step(), TFormUpdateNames::StepCount - 1);
        EXPECT_EQ(fetch.MessageCount(), TFormUpdateNames::NameCount);
        // 20 steps of 16 requests each: 32 + 32 + 128 + 128 elements.
        EXPECT_EQ(Requests() - requestsBefore, 320);
        EXPECT_TRUE(scripted.messages.empty());
        // Two card steps of 1600 ms each, then the user performances.
        EXPECT_EQ(label, "Now Receving User Performance Names");
        EXPECT_EQ(gauge, 10);
        EXPECT_TRUE(List(model::TUserCardList::CardPerformances).empty());
        EXPECT_TRUE(List(model::TUserCardList::CardPatches).empty());
        EXPECT_EQ(List(model::TUserCardList::UserPerformances),
                  Names("UPerf ", model::PerformancesPerMemory));
        EXPECT_EQ(List(model::TUserCardList::UserPatches),
                  Names("UPatch ", model::PatchesPerMemory));
        EXPECT_EQ(UserCardFile(), NoCardFile());
        // The names window read the file again: the user lists follow the shipped ones.
        EXPECT_EQ(names.List(59).Count(), 0);
        EXPECT_EQ(editors::NameOf(60, 31), NameIn("UPerf ", 31));
        EXPECT_EQ(editors::NameOf(61, 0), NameIn("UPatch ", 0));
        EXPECT_EQ(names.List(62).Count(), 0);
        // The default handler has the input again.
        ASSERT_NE(state.Midi.Input(), nullptr);
        EXPECT_TRUE(static_cast<bool>(state.Midi.Input()->OnMidiInput));
    }
}

// The first 10 names arrive, then the step falls silent. The hook clears the faults before Retry
// is answered, so the repeated step is fully answered.
TEST_F(FormUpdateNamesTest, RetryAfterTenNamesOfAUserStepHoldsEachNameOnce) {
    SimFaults faults;
    faults.NoCard = true;
    // The user performances 11 to 16 do not answer the first time.
    for (int n = 10; n < 16; ++n)
        faults.Unanswered.insert(Element(model::PerformanceUserBase, n));
    instrument().SetFaults(faults);
    int inStep = -1;
    bool inputTaken = false;
    scripted.answer = model::mrRetry;
    scripted.onQuestion = [&] {
        // At the question the list already holds the 10 names received. After the Retry it still
        // holds 128 names with no repeats, as the checks below show.
        inStep =
            static_cast<int>(fetch.Names().List(model::TUserCardList::UserPerformances).Count());
        // True when the input has no handler while the question stands.
        inputTaken = !state.Midi.Input()->OnMidiInput;
        SimFaults answering;
        answering.NoCard = true;
        instrument().SetFaults(answering);
    };
    FetchNames();

    EXPECT_EQ(scripted.messages, std::vector<std::string>{"The Instrument Is Not Responding."});
    EXPECT_EQ(inStep, 10);
    EXPECT_TRUE(inputTaken);
    EXPECT_EQ(List(model::TUserCardList::UserPerformances),
              Names("UPerf ", model::PerformancesPerMemory));
    EXPECT_EQ(fetch.MessageCount(), TFormUpdateNames::NameCount);
    EXPECT_EQ(UserCardFile(), NoCardFile());
}

// The gauge shows the names received before the last one, in percent of all 320: a half goes
// to the even percent.
TEST_F(FormUpdateNamesTest, TheGaugeRoundsAHalfToTheEvenPercent) {
    // The gauge is the names received minus one, over 320. For example, first silent element 9
    // means 32 card places plus 9 user names, 41 received, so 40/320 = 12.5, shown as 12.
    const struct {
        int firstUnanswered; // of the user performances, 0-based; the rest of its step is silent
        int gauge;
    } cases[] = {
        {9, 12},  // 40 of 320: 12.5
        {25, 18}, // 56 of 320: 17.5
        {10, 13}, // 41 of 320: 12.8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstUnanswered);
        SimFaults faults;
        faults.NoCard = true;
        // The silent run ends at the next multiple of 16, the end of that request step: 9 gives 9
        // to 15, and 25 gives 25 to 31.
        for (int n = c.firstUnanswered; n < (c.firstUnanswered / 16 + 1) * 16; ++n)
            faults.Unanswered.insert(Element(model::PerformanceUserBase, n));
        instrument().SetFaults(faults);
        int gauge = -1;
        scripted.answer = model::mrOk;
        // The gauge is read while the question stands, before the answer ends the fetch.
        scripted.onQuestion = [&] { gauge = fetch.Gauge1.Progress(); };
        FetchNames();
        EXPECT_EQ(gauge, c.gauge);
    }
}

// Nothing answers at all. The two card steps pass in silence without a question, and the first
// user step asks it. That gives Step 2 and 3 × 16 = 48 requests.
TEST_F(FormUpdateNamesTest, OKOnTheQuestionEndsTheFetchAndGivesTheInputBack) {
    SimFaults faults;
    faults.Silent = true;
    instrument().SetFaults(faults);
    scripted.answer = model::mrOk;
    FetchNames();
    EXPECT_EQ(scripted.messages, std::vector<std::string>{"The Instrument Is Not Responding."});
    EXPECT_FALSE(fetch.Visible());
    EXPECT_EQ(fetch.Step(), 2);
    EXPECT_EQ(Requests(), 48);
    EXPECT_TRUE(static_cast<bool>(state.Midi.Input()->OnMidiInput));
    // The file is left as the fetch found it.
    EXPECT_EQ(UserCardFile(), model::EmptyUserCardText());
}

// Card performances 6 to 16 stay silent. The card step keeps their places, blank, and goes on,
// with no question asked.
TEST_F(FormUpdateNamesTest, ACardStepThatFallsSilentPartWayKeepsItsPlacesWithBlankNames) {
    SimFaults faults;
    for (int n = 5; n < 16; ++n)
        faults.Unanswered.insert(Element(model::PerformanceCardBase, n));
    instrument().SetFaults(faults);
    FetchNames();

    // Five names, then blanks of 12 spaces up to place 16, then the names from the second card
    // step.
    std::vector<std::string> expected = Names("CPerf ", 5);
    expected.resize(16, std::string(12, ' '));
    for (int n = 16; n < model::PerformancesPerMemory; ++n)
        expected.push_back(NameIn("CPerf ", n));
    EXPECT_EQ(List(model::TUserCardList::CardPerformances), expected);
    EXPECT_EQ(List(model::TUserCardList::CardPatches), Names("CPatch ", model::PatchesPerMemory));
    EXPECT_TRUE(scripted.messages.empty());
    // List 59 holds the card performances.
    EXPECT_EQ(editors::NameOf(59, 16), NameIn("CPerf ", 16));
}

TEST_F(FormUpdateNamesTest, APressOnCancelWaitingWhileTheRequestsGoOutStopsTheFetch) {
    // The first step is answered at once; the second step's 800 ms of requests start when its
    // last name has come, at 800 ms. Meanwhile its 16 names come, and the user presses Cancel.
    SimFaults faults;
    // The second step's names are held back, then sent by hand at 900 ms, while the requests are
    // still going out.
    for (int n = 16; n < model::PerformancesPerMemory; ++n)
        faults.Unanswered.insert(Element(model::PerformanceCardBase, n));
    instrument().SetFaults(faults);
    After(900, [&] {
        for (int n = 16; n < model::PerformancesPerMemory; ++n)
            instrument().Transmit(SimInstrument::MakeDataSet(
                Device, Element(model::PerformanceCardBase, n), NameBytes(NameIn("CPerf ", n))));
    });
    After(1000, [&] {
        // With dispatch held, the press at 1000 ms stands while the fetch keeps going. It is let
        // go only after FetchNames has returned.
        driver.HoldDispatch = true;
        driver.Press(fetch.cancelBtn.ClientToScreen({10, 10}));
    });
    FetchNames();
    driver.HoldDispatch = false;
    driver.Release(fetch.cancelBtn.ClientToScreen({10, 10}));
    Run(100);

    EXPECT_FALSE(fetch.Visible());
    EXPECT_EQ(fetch.Step(), 2);
    EXPECT_EQ(List(model::TUserCardList::CardPerformances),
              Names("CPerf ", model::PerformancesPerMemory));
    // The third step sent nothing.
    EXPECT_EQ(Requests(), 32);
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_TRUE(static_cast<bool>(state.Midi.Input()->OnMidiInput));
}

// With no ports open, nothing is sent and no step starts. The window waits until Cancel at 5000
// ms, with its label still at its first text.
TEST_F(FormUpdateNamesTest, WithThePortsClosedNothingIsSentAndTheWindowStaysUntilCancel) {
    state.Midi.CloseDevs();
    state.Midi.SetOnline(false);
    bool shown = false;
    After(5000, [&] {
        shown = fetch.Visible();
        Click(fetch.cancelBtn);
    });
    FetchNames();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(fetch.Visible());
    EXPECT_EQ(fetch.ModalResult(), forms::mrCancel);
    EXPECT_TRUE(instrument().Received().empty());
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_EQ(fetch.Label1.Caption(), "Receiving");
}

TEST_F(FormUpdateNamesTest, TheWindowIsUpdatingNamesWithItsOwnHelpAndEachRowSaysWhatItFetches) {
    EXPECT_EQ(fetch.Caption(), "Updating names");
    EXPECT_EQ(fetch.HelpContext, 32);
    EXPECT_FALSE(fetch.Timer1.Enabled());
    // The step watch is 800 ms and stays off until a fetch runs.
    EXPECT_EQ(fetch.Timer1.Interval(), 800u);
    // The label as the user reads it, every tenth of a second while the fetch runs.
    std::vector<std::string> shown;
    // Sampled every 100 ms for up to 40 s, keeping only changes. The 20 steps show just four
    // labels, one for each memory, in step order.
    for (int at = 0; at < 40000; at += 100)
        After(at, [&] {
            if (!fetch.Visible()) return;
            const std::string text = fetch.Label1.Caption();
            if (shown.empty() || shown.back() != text) shown.push_back(text);
        });
    FetchNames();
    EXPECT_EQ(shown, (std::vector<std::string>{"Now Receving Data Card Performance Names",
                                               "Now Receving User Performance Names",
                                               "Now Receving Data Card Patch Names",
                                               "Now Receving User Patch Names"}));
}

TEST_F(FormUpdateNamesTest, EachStepAsksForTheTwelveNameBytesOfItsSixteenElementsInOrder) {
    FetchNames();
    std::vector<Bytes> requests;
    for (const Bytes& m : instrument().Received())
        if (m.size() > 4 && m[4] == SimInstrument::DataRequest) requests.push_back(m);
    const struct {
        std::uint32_t base;
        int count;
    } rows[] = {{0x20000000, 32}, {0x10000000, 32}, {0x21000000, 128}, {0x11000000, 128}};
    std::vector<Bytes> expected;
    for (const auto& row : rows)
        for (int n = 0; n < row.count; ++n) {
            // Elements are 1 << 16 apart, so element 2 of the first row is 0x20020000.
            const std::uint32_t address = row.base + (static_cast<std::uint32_t>(n) << 16);
            // The header, the command 0x11 (the DataRequest byte counted above), four address
            // bytes, then a size of 0x0C, the 12 name bytes.
            Bytes m{0xF0,
                    0x41,
                    Device,
                    0x6A,
                    0x11,
                    static_cast<std::uint8_t>(address >> 24),
                    static_cast<std::uint8_t>(address >> 16 & 0xFF),
                    static_cast<std::uint8_t>(address >> 8 & 0xFF),
                    static_cast<std::uint8_t>(address & 0xFF),
                    0x00,
                    0x00,
                    0x00,
                    0x0C};
            // The sum runs over the address and size bytes. The checksum makes sum plus checksum a
            // multiple of 128: for 0x20000000 the sum is 0x20 + 0x0C = 44, giving 84. The outer %
            // 128 turns 128 into 0.
            int sum = 0;
            for (std::size_t i = 5; i < m.size(); ++i)
                sum += m[i];
            m.push_back(static_cast<std::uint8_t>((128 - sum % 128) % 128));
            m.push_back(0xF7);
            expected.push_back(m);
        }
    EXPECT_EQ(requests, expected);
}

TEST_F(FormUpdateNamesTest, ANameWhoseChecksumIsWrongIsTakenAsItCame) {
    SimFaults faults;
    // The listed replies get a wrong checksum. The fetch still counts and keeps every name as it
    // came, and asks no question.
    faults.CorruptReplies = {1, 40, 320};
    instrument().SetFaults(faults);
    FetchNames();
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_EQ(fetch.MessageCount(), TFormUpdateNames::NameCount);
    EXPECT_EQ(List(model::TUserCardList::CardPerformances),
              Names("CPerf ", model::PerformancesPerMemory));
    EXPECT_EQ(List(model::TUserCardList::UserPerformances),
              Names("UPerf ", model::PerformancesPerMemory));
    EXPECT_EQ(List(model::TUserCardList::UserPatches), Names("UPatch ", model::PatchesPerMemory));
}

// Any gap between names shorter than the 800 ms watch keeps the step going, because each name
// starts the watch again.
TEST_F(FormUpdateNamesTest, TheWatchOnAUserStepStartsAgainWithEveryName) {
    // The user performances 1 to 16 do not answer their requests: their names come one by one,
    // 600 ms apart, after the step's requests have gone out (two silent card steps of 1600 ms,
    // then 800 ms of requests). No gap reaches the 800 ms of the watch.
    SimFaults faults;
    faults.NoCard = true;
    for (int n = 0; n < 16; ++n)
        faults.Unanswered.insert(Element(model::PerformanceUserBase, n));
    instrument().SetFaults(faults);
    // Two silent card steps of 1600 ms, plus the step's 800 ms of requests, end at 4000 ms. So the
    // names come at 4100, 4700 and onward, 600 ms apart.
    for (int n = 0; n < 16; ++n)
        After(4100 + n * 600, [this, n] {
            instrument().Transmit(SimInstrument::MakeDataSet(
                Device, Element(model::PerformanceUserBase, n), NameBytes(NameIn("UPerf ", n))));
        });
    FetchNames();
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_EQ(List(model::TUserCardList::UserPerformances),
              Names("UPerf ", model::PerformancesPerMemory));
    EXPECT_EQ(fetch.MessageCount(), TFormUpdateNames::NameCount);
}

TEST_F(FormUpdateNamesTest, AfterTheLastNameNothingMoreIsAskedAndTheInputStaysWithTheDefault) {
    SimFaults faults;
    faults.NoCard = true;
    instrument().SetFaults(faults);
    FetchNames();
    const std::size_t received = instrument().Received().size();
    // Five more seconds prove the finished fetch sends nothing more, asks nothing, and leaves the
    // watch off.
    Run(5000);
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_EQ(instrument().Received().size(), received);
    EXPECT_FALSE(fetch.Visible());
    EXPECT_FALSE(fetch.Timer1.Enabled());
    EXPECT_TRUE(static_cast<bool>(state.Midi.Input()->OnMidiInput));
}

TEST_F(FormUpdateNamesTest, SavingWhileHiddenWritesTheListsAndGivesTheInputBackToTheDefault) {
    // A bank transfer of the data model takes the input away and saves the lists at its end.
    state.Midi.Input()->OnMidiInput = nullptr;
    ASSERT_FALSE(fetch.Visible());
    fetch.Save();
    EXPECT_FALSE(fetch.Visible());
    EXPECT_TRUE(static_cast<bool>(state.Midi.Input()->OnMidiInput));
    // With no fetch run, the file written is the empty lists' text.
    EXPECT_EQ(UserCardFile(), model::EmptyUserCardText());
}

TEST_F(FormUpdateNamesTest, AFailedWriteAtTheEndSaysSoClosesTheWindowAndGivesTheInputBack) {
    const std::filesystem::path file(model::NameListPath(model::UserCardFileName));
    std::filesystem::remove(file);
    // A directory now stands at the file's path, so the write at the end cannot open it.
    std::filesystem::create_directories(file / "in the way");
    std::vector<std::string> told;
    CollectReportedErrors(told);
    SimFaults faults;
    faults.NoCard = true;
    instrument().SetFaults(faults);
    bool stillShown = false;
    // The window must already be gone long before this. The Cancel only keeps a failed run from
    // waiting forever.
    After(60000, [&] {
        stillShown = fetch.Visible();
        if (stillShown) Click(fetch.cancelBtn);
    });
    FetchNames();
    Run(2000);
    forms::Application().OnException = nullptr;
    EXPECT_FALSE(stillShown);
    EXPECT_FALSE(fetch.Visible());
    ASSERT_EQ(told.size(), 1u);
    // rfind from position 0 checks that the reported text starts with the message.
    EXPECT_EQ(told[0].rfind("Unable to Write UserCard.Txt", 0), 0u) << told[0];
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_TRUE(static_cast<bool>(state.Midi.Input()->OnMidiInput));
}

TEST_F(FormUpdateNamesTest, AnotherDeviceIdIsAskedWithItsOwnDeviceByte) {
    // Device id 1 makes every request carry 0x00 at byte 2, the byte the instrument is set to
    // answer to. A request with any other byte is counted in others.
    state.Config.DeviceID = 1;
    instrument().SetDeviceByte(0x00);
    SimFaults faults;
    faults.NoCard = true;
    instrument().SetFaults(faults);
    FetchNames();
    int requests = 0;
    int others = 0;
    for (const Bytes& m : instrument().Received())
        if (m.size() > 4 && m[4] == SimInstrument::DataRequest) {
            ++requests;
            others += m[2] == 0x00 ? 0 : 1;
        }
    EXPECT_EQ(requests, 320);
    EXPECT_EQ(others, 0);
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_EQ(List(model::TUserCardList::UserPatches), Names("UPatch ", model::PatchesPerMemory));
    EXPECT_EQ(UserCardFile(), NoCardFile());
}

TEST_F(FormUpdateNamesTest, WithThePortsClosedTheInputHasNoHandlerUntilTheWindowCloses) {
    state.Midi.CloseDevs();
    state.Midi.SetOnline(false);
    ASSERT_NE(state.Midi.Input(), nullptr);
    // The default handler is put in first, so its absence during the fetch can be told apart from
    // one that was never there.
    state.Midi.InstallDefaultMidiInput();
    ASSERT_TRUE(static_cast<bool>(state.Midi.Input()->OnMidiInput));
    bool handled = true;
    After(1000, [&] {
        handled = static_cast<bool>(state.Midi.Input()->OnMidiInput);
        Click(fetch.cancelBtn);
    });
    FetchNames();
    EXPECT_FALSE(handled);
    EXPECT_TRUE(static_cast<bool>(state.Midi.Input()->OnMidiInput));
}

// Nothing answers. Cancel at 1000 ms comes during the first step's wait, so only its 16 requests
// go out, and ten more seconds add none.
TEST_F(FormUpdateNamesTest, CancelWhileAStepWaitsEndsTheFetchAndNothingFollows) {
    SimFaults faults;
    faults.Silent = true;
    instrument().SetFaults(faults);
    After(1000, [&] { Click(fetch.cancelBtn); });
    FetchNames();
    const int requests = Requests();
    Run(10000);
    EXPECT_FALSE(fetch.Visible());
    EXPECT_EQ(requests, 16);
    EXPECT_EQ(Requests(), 16);
    // The fetch never left the first step.
    EXPECT_EQ(fetch.Step(), 0);
    EXPECT_FALSE(fetch.Timer1.Enabled());
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_TRUE(static_cast<bool>(state.Midi.Input()->OnMidiInput));
    EXPECT_EQ(UserCardFile(), model::EmptyUserCardText());
}

TEST_F(FormUpdateNamesTest, F1WhileTheFetchWaitsAsksForItsTopic) {
    state.Midi.CloseDevs();
    state.Midi.SetOnline(false);
    // With the ports closed the window just waits, so F1 reaches it while the fetch stands.
    const std::vector<std::uintptr_t> contexts = HelpContextsAsked([&] {
        After(1000, [&] {
            // The keys are in the window.
            EXPECT_EQ(platform::win::GetActiveWindow(), fetch.Handle());
            EXPECT_EQ(platform::win::GetFocus(), fetch.cancelBtn.Handle());
            driver.TypeKey(platform::win::VK_F1);
            Run(10);
            Click(fetch.cancelBtn);
        });
        FetchNames();
    });
    // The topic asked is the window's own HelpContext, 32, asked once.
    EXPECT_EQ(contexts, std::vector<std::uintptr_t>{32});
}

} // namespace

} // namespace app::test
