// What the program's user interface does for the data model beyond its windows: a web link goes
// to the desktop's open action.

#include "app/app_services.h"
#include "app/tests/app_fixture.h"
#include "model/program/open_url.h"
#include "platform/win/shell_execute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

class AppServicesTest : public test::AppTest {
protected:
    AppServicesTest() {
        model::SetUiServices(&services);
        platform::win::SetShellOpen([this](const std::string& target) {
            opened.push_back(target);
            return handled;
        });
    }
    ~AppServicesTest() override {
        platform::win::SetShellOpen(nullptr);
        model::SetUiServices(nullptr);
    }

    TAppServices services{state.Midi};
    std::vector<std::string> opened;
    bool handled = true;
};

TEST_F(AppServicesTest, AWebLinkReachesTheDesktopsOpenAction) {
    EXPECT_GT(model::OpenUrl("https://example.org/help"), 32);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/help"});

    handled = false;
    EXPECT_LE(model::OpenUrl("/tmp/missing.pdf"), 32);
    EXPECT_EQ(opened.back(), "/tmp/missing.pdf");
}

} // namespace
} // namespace app
