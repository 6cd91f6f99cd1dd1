/*
 * Tests that the application's help requests reach registered viewers through the help manager.
 * RecordingViewer registers on construction, writes each request it is given into shown as a
 * string, and releases itself by its id when it goes, unless a shutdown came first. The tests
 * cover which viewer gets a request, how F1 picks a control's context, how the selector chooses
 * among several viewers for a keyword, and how viewers are released and shut down.
 */
#include "platform/forms/help_manager.h"

#include "platform/forms/ext_ctrls.h"
#include "platform/forms/std_ctrls.h"

#include "platform/forms/tests/forms_test_support.h"

#include <string>
#include <vector>

namespace platform::forms::test {
namespace {

// A viewer that writes down what it is asked to show. It understands what names its own
// file (every file when it has none) and releases itself when it goes.
class RecordingViewer : public IExtendedHelpViewer {
public:
    explicit RecordingViewer(std::string name, std::string file = "",
                             THelpManager& manager = HelpManager())
        : name_(std::move(name)), file_(std::move(file)) {
        // manager_ starts null and is handed to RegisterViewer. The tests rely on it being set
        // there, since File() reads the help file through it.
        manager.RegisterViewer(*this, manager_);
    }
    ~RecordingViewer() override {
        // Release runs only while manager_ is set. ShutDown clears it, so a viewer that outlives
        // its manager makes no call into it.
        if (manager_) manager_->Release(id_);
    }

    std::string GetViewerName() override { return name_; }
    int UnderstandsKeyword(const std::string&) override { return Mine() ? 1 : 0; }
    // One string per viewer, prefixed with its name. The selector is offered these strings and
    // ShowHelp gets the chosen one, so "Tone" is recorded as "keyword Recording: Tone".
    std::vector<std::string> GetHelpStrings(const std::string& HelpString) override {
        return {name_ + ": " + HelpString};
    }
    bool CanShowTableOfContents() override { return Mine(); }
    void ShowTableOfContents() override { shown.push_back("contents " + File()); }
    void ShowHelp(const std::string& HelpString) override {
        shown.push_back("keyword " + HelpString);
    }
    void NotifyID(int ViewerID) override { id_ = ViewerID; }
    void ShutDown() override {
        shown.push_back("shut down");
        manager_ = nullptr;
    }
    bool UnderstandsTopic(const std::string&) override { return Mine(); }
    void DisplayTopic(const std::string& Topic) override {
        shown.push_back("topic " + Topic + " " + File());
    }
    // A context is taken only when the file asked for is the one the manager currently names.
    bool UnderstandsContext(int, const std::string& HelpFileName) override {
        return Mine() && HelpFileName == File();
    }
    void DisplayHelpContext(int ContextID, const std::string& HelpFileName) override {
        shown.push_back("context " + std::to_string(ContextID) + " " + HelpFileName);
    }

    int Id() const { return id_; }
    std::vector<std::string> shown;

private:
    std::string File() { return manager_ ? manager_->GetHelpFile() : "?"; }
    // Handles a request only while the manager names a non-empty file, and, when file_ is set,
    // only that file. For example, "Other.chm" refuses a request for Quintaron.chm.
    bool Mine() { return !File().empty() && (file_.empty() || File() == file_); }

    std::string name_;
    std::string file_;
    IHelpManager* manager_ = nullptr;
    int id_ = 0;
};

class HelpManagerTest : public FormsTest {};

TEST_F(HelpManagerTest, TheApplicationsRequestsGoToTheViewerForItsHelpFile) {
    RecordingViewer viewer("Recording");
    Application().HelpFile = "Quintaron.chm";
    EXPECT_TRUE(Application().HelpContext(120));
    EXPECT_TRUE(Application().HelpCommand(HELP_CONTEXT, 20));
    EXPECT_TRUE(Application().HelpCommand(HELP_FINDER, 0));
    EXPECT_TRUE(Application().HelpKeyword("Tone"));
    EXPECT_TRUE(Application().HelpJump("intro"));
    // HELP_QUIT shows nothing, so the request reports false.
    EXPECT_FALSE(Application().HelpCommand(HELP_QUIT, 0));
    EXPECT_EQ(viewer.shown,
              (std::vector<std::string>{"context 120 Quintaron.chm", "context 20 Quintaron.chm",
                                        "contents Quintaron.chm", "keyword Recording: Tone",
                                        "topic intro Quintaron.chm"}));
    // Outside a request the manager names no file.
    EXPECT_EQ(HelpManager().GetHelpFile(), "");
    // With no help file, Mine() is false for every viewer, so no one takes context 5.
    Application().HelpFile.clear();
    EXPECT_FALSE(Application().HelpContext(5));
}

// F1 shows the topic of the control with the keys, else of its nearest parent with one, and
// only that one; with no topic up to the form, nothing shows.
TEST_F(HelpManagerTest, F1ShowsTheTopicOfTheFocusedControlOrItsNearestParent) {
    RecordingViewer viewer("Recording");
    Application().HelpFile = "Quintaron.chm";
    TForm& form = MakeForm();
    form.SetBounds(100, 100, 300, 200);
    TPanel& panel = form.Own<TPanel>();
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 200, 100);
    TEdit& edit = form.Own<TEdit>();
    edit.SetParent(&panel);
    edit.SetBounds(10, 10, 100, 21);
    form.Show();
    edit.SetFocus();
    ASSERT_TRUE(edit.Focused());
    struct Case {
        int form, panel, edit;
        std::vector<std::string> shown;
    };
    // The nearest non-zero context, searching from the edit outward, wins. In {7, 9, 0} the
    // panel's 9 is shown. With all three zero, nothing is shown.
    const Case cases[] = {
        {7, 0, 0, {"context 7 Quintaron.chm"}},
        {7, 9, 0, {"context 9 Quintaron.chm"}},
        {7, 9, 11, {"context 11 Quintaron.chm"}},
        {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        form.HelpContext = c.form;
        panel.HelpContext = c.panel;
        edit.HelpContext = c.edit;
        // Cleared before each press so that only this case's requests are compared.
        viewer.shown.clear();
        driver.TypeKey(win::VK_F1);
        Pump();
        EXPECT_EQ(viewer.shown, c.shown) << c.form << " " << c.panel << " " << c.edit;
    }
    Application().HelpFile.clear();
}

TEST_F(HelpManagerTest, TheFirstViewerThatCanHandleARequestGetsIt) {
    RecordingViewer other("Other", "Other.chm");
    RecordingViewer first("First");
    RecordingViewer second("Second");
    // Ids grow in registration order.
    EXPECT_GT(second.Id(), first.Id());
    Application().HelpFile = "Quintaron.chm";
    EXPECT_TRUE(Application().HelpContext(25));
    EXPECT_EQ(first.shown, (std::vector<std::string>{"context 25 Quintaron.chm"}));
    // other registered first but refuses this file, so the request passes on to first.
    EXPECT_TRUE(other.shown.empty());
    EXPECT_TRUE(second.shown.empty());
}

class PickLast : public IHelpSelector {
public:
    int SelectKeyword(const std::vector<std::string>& Keywords) override {
        offered = Keywords;
        // Picks the last string offered; with two viewers, index 1, so Second's.
        return static_cast<int>(Keywords.size()) - 1;
    }
    std::vector<std::string> offered;
};

TEST_F(HelpManagerTest, AKeywordSeveralViewersKnowGoesToTheSelectedOneOrTheFirst) {
    RecordingViewer first("First");
    RecordingViewer second("Second");
    Application().HelpFile = "Quintaron.chm";
    EXPECT_TRUE(Application().HelpKeyword("Tone"));
    PickLast selector;
    HelpManager().AssignHelpSelector(&selector);
    EXPECT_TRUE(Application().HelpKeyword("Wave"));
    // Unassigned before the local selector leaves scope, so the shared manager keeps no pointer to
    // it.
    HelpManager().AssignHelpSelector(nullptr);
    EXPECT_EQ(selector.offered, (std::vector<std::string>{"First: Wave", "Second: Wave"}));
    // Without a selector, the first of the two viewers that know the keyword gets it.
    EXPECT_EQ(first.shown, (std::vector<std::string>{"keyword First: Tone"}));
    EXPECT_EQ(second.shown, (std::vector<std::string>{"keyword Second: Wave"}));
}

TEST_F(HelpManagerTest, AReleasedViewerIsAskedNoMoreAndTheManagersEndShutsTheOthersDown) {
    // A manager of its own, so that ending it leaves the shared one untouched.
    auto manager = std::make_unique<THelpManager>();
    RecordingViewer stays("Stays", "", *manager);
    {
        RecordingViewer goes("Goes", "", *manager);
        EXPECT_EQ(manager->ViewerCount(), 2);
    }
    EXPECT_EQ(manager->ViewerCount(), 1);
    manager.reset();
    // Only stays is shut down; goes had already released itself, leaving one viewer.
    EXPECT_EQ(stays.shown, (std::vector<std::string>{"shut down"}));
}

} // namespace
} // namespace platform::forms::test
