// The desktop's open action: what it hands the desktop's handler, and what it answers. A
// recording opener stands in for the desktop, so that no browser starts.

#include "platform/win/shell_execute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::win {
namespace {

class ShellExecuteTest : public ::testing::Test {
protected:
    ShellExecuteTest() {
        SetShellOpen([this](const std::string& target) {
            opened.push_back(target);
            return handled;
        });
    }
    ~ShellExecuteTest() override { SetShellOpen(nullptr); }

    std::vector<std::string> opened;
    bool handled = true;
};

TEST_F(ShellExecuteTest, HandsTheTargetToTheDesktopAndSaysWhetherItStarted) {
    const struct {
        const char* what;
        std::string target;
        bool handled;
        bool reachesDesktop;
        bool started;
    } cases[] = {
        {"a web address", "https://example.org/page", true, true, true},
        {"a file", "/tmp/notes.txt", true, true, true},
        {"nothing opens it", "unknown:thing", false, true, false},
        {"no target", "", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        handled = c.handled;
        const std::intptr_t answer = ShellExecuteOpen(c.target);
        EXPECT_EQ(answer > 32, c.started);
        if (!c.started) {
            EXPECT_EQ(answer, SE_ERR_NOASSOC);
        }
        EXPECT_EQ(opened, c.reachesDesktop ? std::vector<std::string>{c.target}
                                           : std::vector<std::string>{});
    }
}

} // namespace
} // namespace platform::win
