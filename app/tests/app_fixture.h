#pragma once
// The application's windows are tested in the desktop world that the editor pages share.

#include "platform/forms/application.h"
#include "testsupport/desktop/desktop_fixture.h"

#include <exception>
#include <string>
#include <vector>

namespace app::test {

using AppTest = testsupport::DesktopTest;
using testsupport::RecordingDialogs;

// The messages of the errors that reach the application from now on, as the user would be told
// them; the caller clears Application().OnException when done.
inline void CollectReportedErrors(std::vector<std::string>& reported) {
    platform::forms::Application().OnException = [&reported](platform::core::TObject*,
                                                             const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& error) {
            reported.push_back(error.what());
        }
    };
}

} // namespace app::test
