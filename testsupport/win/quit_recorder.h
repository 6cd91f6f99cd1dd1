#pragma once
// The exit codes of the program's quit (WM_QUIT) as the message loops take it from the queue,
// while the recorder lives: for tests of a loop that must end on the quit and pass it on to the
// loop outside, which takes it once more.

#include "platform/win/hooks.h"
#include "platform/win/messages.h"

#include <vector>

namespace testsupport {

class QuitRecorder {
public:
    QuitRecorder();
    ~QuitRecorder();
    QuitRecorder(const QuitRecorder&) = delete;
    QuitRecorder& operator=(const QuitRecorder&) = delete;

    // Each quit taken, in order.
    const std::vector<platform::win::WPARAM>& ExitCodes() const { return exitCodes_; }
    void Clear() { exitCodes_.clear(); }

private:
    platform::win::HHOOK hook_ = platform::win::NullHook;
    std::vector<platform::win::WPARAM> exitCodes_;
};

} // namespace testsupport
