/*
 * Checks that help requests made through the application and the help manager reach HTML Help as
 * single HtmlHelpA calls, recorded by a RecordingLibrary in place of a viewer. The fixture names
 * QUINTARON.chm as the help file before each test, and Register installs a
 * TStoHtmlHelpRegistration whose factory hands out a library that writes into calls. Parameterised
 * cases pair each request with the one call expected. Other tests cover declined files, a missing
 * or incomplete help library, the viewer started from the system, shut-down, keyword selection and
 * the counting of registrations.
 */
#include "app/sto_html_help.h"

#include "app/tests/app_fixture.h"
#include "app/tests/recording_help_library.h"
#include "platform/core/folders.h"
#include "platform/forms/application.h"

#include <filesystem>
#include <fstream>

namespace app {
namespace {

namespace forms = platform::forms;
namespace win = platform::win;
using forms::Application;
using forms::HelpManager;
using test::Call;
using test::RecordingLibrary;
using win::HWND;
using win::NullHWnd;
using win::UINT;

// A bare file name is resolved into the program's folder, so expectations for QUINTARON.chm carry
// this prefix; a name that already has a folder is passed on unchanged.
const std::string Beside = platform::core::ProgramFolder() + "/";

class HtmlHelpTest : public test::AppTest {
protected:
    HtmlHelpTest() { Application().HelpFile = "QUINTARON.chm"; }
    // The registration ends first, while the help file is still named, and the process hook that
    // some tests set is removed, so no viewer, file or hook carries into the next test.
    ~HtmlHelpTest() override {
        registration_.reset();
        Application().HelpFile.clear();
        win::SetHelpProcessStart(nullptr);
    }
    // The factory captures this, so the library writes into calls; calls is declared before
    // registration_ and so outlives it.
    void Register() {
        registration_ = std::make_unique<TStoHtmlHelpRegistration>(
            [this] { return std::make_unique<RecordingLibrary>(calls); });
    }

    // Each HtmlHelpA call in order; an index keyword shows in the file column after a '|', with
    // data 0.
    std::vector<Call> calls;

private:
    std::unique_ptr<TStoHtmlHelpRegistration> registration_;
};

// name becomes the suffix of the generated test name; file is compared after the Beside prefix.
struct RequestCase {
    const char* name;
    std::function<bool()> request;
    std::string file; // after the folder beside the program
    UINT command;
    std::uintptr_t data;
};

class HtmlHelpRequestTest : public HtmlHelpTest,
                            public ::testing::WithParamInterface<RequestCase> {};

// The main window is made before Register, and each request must return true and give exactly one
// call owned by that window.
TEST_P(HtmlHelpRequestTest, ReachesHtmlHelpWithTheMainWindowAndTheFileBesideTheProgram) {
    const RequestCase& c = GetParam();
    const HWND main = MakeMainWindow().Handle();
    Register();
    EXPECT_TRUE(c.request());
    EXPECT_EQ(calls, (std::vector<Call>{{main, Beside + c.file, c.command, c.data}}));
}

// Worked cases: "  Tone: Wave " is trimmed to "Tone: Wave"; "intro" becomes "intro.htm" while
// "Page.HTML" and "tone.htm" keep their names; "notes.txt" gets ".htm" added; and the file given
// to ShowContextHelp, Other.CHM, is used instead of the application's help file.
INSTANTIATE_TEST_SUITE_P(
    Requests, HtmlHelpRequestTest,
    ::testing::Values(
        RequestCase{"HelpIndexContext", [] { return Application().HelpContext(20); },
                    "QUINTARON.chm", win::HH_HELP_CONTEXT, 20},
        RequestCase{"LibraryContext",
                    [] { return Application().HelpCommand(forms::HELP_CONTEXT, 23); },
                    "QUINTARON.chm", win::HH_HELP_CONTEXT, 23},
        RequestCase{"Contents", [] { return Application().HelpShowTableOfContents(); },
                    "QUINTARON.chm", win::HH_DISPLAY_TOC, 0},
        RequestCase{"KeywordTrimmed", [] { return Application().HelpKeyword("  Tone: Wave "); },
                    "QUINTARON.chm|Tone: Wave", win::HH_DISPLAY_INDEX, 0},
        RequestCase{"TopicGetsTheDefaultExtension", [] { return Application().HelpJump("intro"); },
                    "QUINTARON.chm::/intro.htm", win::HH_DISPLAY_TOPIC, 0},
        RequestCase{"TopicInCapitalHtml", [] { return Application().HelpJump("Page.HTML"); },
                    "QUINTARON.chm::/Page.HTML", win::HH_DISPLAY_TOPIC, 0},
        RequestCase{"TopicInHtm", [] { return Application().HelpJump("tone.htm"); },
                    "QUINTARON.chm::/tone.htm", win::HH_DISPLAY_TOPIC, 0},
        RequestCase{"TopicOfAnotherKind", [] { return Application().HelpJump("notes.txt"); },
                    "QUINTARON.chm::/notes.txt.htm", win::HH_DISPLAY_TOPIC, 0},
        RequestCase{"TheManagersFileFirst",
                    [] { return HelpManager().ShowContextHelp(25, "Other.CHM"); }, "Other.CHM",
                    win::HH_HELP_CONTEXT, 25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HtmlHelpTest, OnlyAChmFileIsHandledAndOneWithAFolderStaysWhereItIs) {
    Register();
    for (const char* other : {"QUINTARON.hlp", "QUINTARON", "/opt/q.chm/QUINTARON"}) {
        Application().HelpFile = other;
        EXPECT_FALSE(Application().HelpContext(20)) << other;
        EXPECT_FALSE(Application().HelpJump("intro")) << other;
        EXPECT_FALSE(Application().HelpShowTableOfContents()) << other;
        EXPECT_FALSE(Application().HelpKeyword("Tone")) << other;
    }
    EXPECT_TRUE(calls.empty());
    Application().HelpFile = "/opt/q/Quintaron.Chm";
    EXPECT_TRUE(Application().HelpContext(13));
    EXPECT_EQ(calls, (std::vector<Call>{{NullHWnd, "/opt/q/Quintaron.Chm", 15, 13}}));
}

// Loading from an empty folder finds no help program; requests are still reported as handled,
// nothing is started, and after ShutDown the manager holds no viewer.
TEST_F(HtmlHelpTest, WithoutAHelpViewerRequestsAreTakenAndNothingIsShown) {
    std::vector<std::string> started;
    win::SetHelpProcessStart([&](const std::string& program, const std::vector<std::string>&) {
        started.push_back(program);
        return true;
    });
    const testsupport::TempFolder empty("html_help_none");
    TStoHtmlHelpRegistration registration(
        [&] { return win::THtmlHelpLibrary::Load(empty.Path()); });
    EXPECT_TRUE(Application().HelpContext(20));
    EXPECT_TRUE(Application().HelpJump("intro"));
    EXPECT_TRUE(Application().HelpShowTableOfContents());
    EXPECT_TRUE(Application().HelpKeyword("Tone"));
    HtmlHelpViewer()->ShutDown();
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(HelpManager().ViewerCount(), 0);
}

// An executable named xchm in the searched folder is started, once, with the resolved help file as
// its only argument; the context number is not among the arguments.
TEST_F(HtmlHelpTest, HelpIndexStartsTheViewerFoundOnTheSystemWithTheHelpFile) {
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    win::SetHelpProcessStart(
        [&](const std::string& program, const std::vector<std::string>& arguments) {
            started.emplace_back(program, arguments);
            return true;
        });
    const testsupport::TempFolder bin("html_help_bin");
    // The script is made executable for its owner before the folder is searched.
    std::ofstream(bin.PathOf("xchm")) << "#!/bin/sh\n";
    std::filesystem::permissions(bin.PathOf("xchm"), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    TStoHtmlHelpRegistration registration([&] { return win::THtmlHelpLibrary::Load(bin.Path()); });
    EXPECT_TRUE(Application().HelpContext(20));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, bin.PathOf("xchm"));
    EXPECT_EQ(started[0].second, (std::vector<std::string>{Beside + "QUINTARON.chm"}));
}

// A manager of its own is used, not the application's. Ending it shuts the viewer down, which
// sends one HH_CLOSE_ALL with no owner and no file even though a main window exists; freeing the
// viewer afterwards sends nothing more.
TEST_F(HtmlHelpTest, TheManagersEndClosesAllHelpWithoutWindowOrFile) {
    auto manager = std::make_unique<forms::THelpManager>();
    std::vector<Call> own;
    auto viewer = std::make_unique<TStoHtmlHelpViewer>(std::make_unique<RecordingLibrary>(own));
    viewer->Register(*manager);
    MakeMainWindow();
    // The manager's end is the viewer's shut-down; the main window is not the owner of it.
    manager.reset();
    EXPECT_EQ(own, (std::vector<Call>{{NullHWnd, "(none)", win::HH_CLOSE_ALL, 0}}));
    viewer.reset();
    EXPECT_EQ(own.size(), 1u);
}

// Help strings carry the prefix "StoHtmlHelp: "; SelectKeyword gives the index of the first entry
// with exactly that prefix, so "StoHtmlHelp" without the colon and "StoHtmlHelpX: Tone" both give
// -1.
TEST_F(HtmlHelpTest, TheViewersOwnHelpStringIsSelected) {
    Register();
    TStoHtmlHelpViewer& viewer = *HtmlHelpViewer();
    EXPECT_EQ(viewer.GetViewerName(), "StoHtmlHelp");
    EXPECT_EQ(viewer.GetHelpStrings("Tone"), (std::vector<std::string>{"StoHtmlHelp: Tone"}));
    EXPECT_EQ(viewer.SelectKeyword({"Other: Tone", "StoHtmlHelp: Tone", "StoHtmlHelp: Wave"}), 1);
    EXPECT_EQ(viewer.SelectKeyword({"Other: Tone", "StoHtmlHelp", "StoHtmlHelpX: Tone"}), -1);
}

// The WinHelp tester declines every .hlp request and offers no strings, path or default file.
// Registrations are counted: a second one neither replaces the viewer nor adds one, and ending it
// leaves the first viewer serving requests through the recording library.
TEST_F(HtmlHelpTest, TheOlderFormatIsDeclinedAndRegistrationsAreCounted) {
    Register();
    auto* tester = HelpManager().WinHelpTester();
    ASSERT_NE(tester, nullptr);
    EXPECT_FALSE(tester->CanShowALink("Tone", "QUINTARON.hlp"));
    EXPECT_FALSE(tester->CanShowTopic("intro", "QUINTARON.hlp"));
    EXPECT_FALSE(tester->CanShowContext(20, "QUINTARON.hlp"));
    EXPECT_TRUE(tester->GetHelpStrings("Tone").empty());
    EXPECT_EQ(tester->GetHelpPath(), "");
    EXPECT_EQ(tester->GetDefaultHelpFile(), "");

    TStoHtmlHelpViewer* first = HtmlHelpViewer();
    ASSERT_NE(first, nullptr);
    {
        TStoHtmlHelpRegistration second([] { return nullptr; });
        EXPECT_EQ(HtmlHelpViewer(), first);
        EXPECT_EQ(HelpManager().ViewerCount(), 1);
    }
    EXPECT_EQ(HtmlHelpViewer(), first);
    EXPECT_TRUE(Application().HelpContext(20));
    EXPECT_EQ(calls.size(), 1u);
}

// When the only registration ends, the viewer is unregistered and freed together with the WinHelp
// tester, and later requests are declined without reaching the library.
TEST_F(HtmlHelpTest, TheLastRegistrationsEndUnregistersAndFreesTheViewer) {
    {
        TStoHtmlHelpRegistration registration(
            [this] { return std::make_unique<RecordingLibrary>(calls); });
        EXPECT_NE(HtmlHelpViewer(), nullptr);
        EXPECT_EQ(HelpManager().ViewerCount(), 1);
    }
    EXPECT_EQ(HtmlHelpViewer(), nullptr);
    EXPECT_EQ(HelpManager().ViewerCount(), 0);
    EXPECT_EQ(HelpManager().WinHelpTester(), nullptr);
    EXPECT_FALSE(Application().HelpContext(20));
    EXPECT_TRUE(calls.empty());
}

// A help library that loaded but does not have the function.
class LibraryWithoutTheFunction : public win::THtmlHelpLibrary {
public:
    LibraryWithoutTheFunction() : THtmlHelpLibrary("without") {}
    // Answers every name with an empty function, so HtmlHelpA is never found.
    win::THtmlHelpA GetProcAddress(const std::string&) const override { return {}; }
};

// An empty HtmlHelpA makes requests succeed without any call; ShutDown then removes the viewer
// from the manager.
TEST_F(HtmlHelpTest, AHelpLibraryWithoutItsFunctionTakesRequestsAndShowsNothing) {
    MakeMainWindow();
    TStoHtmlHelpRegistration registration(
        [] { return std::make_unique<LibraryWithoutTheFunction>(); });
    EXPECT_TRUE(Application().HelpContext(20));
    EXPECT_TRUE(Application().HelpJump("intro"));
    EXPECT_TRUE(Application().HelpShowTableOfContents());
    EXPECT_TRUE(Application().HelpKeyword("Tone"));
    HtmlHelpViewer()->ShutDown();
    EXPECT_EQ(HelpManager().ViewerCount(), 0);
}

// Keywords go to the viewer directly: an unprefixed one is trimmed and looked up whole, while
// "StoHtmlHelp:" is removed once, leaving "Pitch: Coarse" with its inner colon. A topic ending in
// .htm or .html in any case keeps its name, but notes.htm.txt ends otherwise and gets .htm added.
TEST_F(HtmlHelpTest, AKeywordWithoutAViewerNameIsLookedUpWholeAndATopicInAnyCaseOfHtmKeepsIt) {
    const HWND main = MakeMainWindow().Handle();
    Register();
    TStoHtmlHelpViewer& viewer = *HtmlHelpViewer();
    viewer.ShowHelp("  Wave Group ");
    viewer.ShowHelp("StoHtmlHelp:Pitch: Coarse");
    viewer.DisplayTopic("Page.Htm");
    viewer.DisplayTopic("page.hTmL");
    viewer.DisplayTopic("notes.htm.txt");
    const std::string file = Beside + "QUINTARON.chm";
    EXPECT_EQ(calls, (std::vector<Call>{
                         {main, file + "|Wave Group", win::HH_DISPLAY_INDEX, 0},
                         {main, file + "|Pitch: Coarse", win::HH_DISPLAY_INDEX, 0},
                         {main, file + "::/Page.Htm", win::HH_DISPLAY_TOPIC, 0},
                         {main, file + "::/page.hTmL", win::HH_DISPLAY_TOPIC, 0},
                         {main, file + "::/notes.htm.txt.htm", win::HH_DISPLAY_TOPIC, 0},
                     }));
}

} // namespace
} // namespace app
