/*
 * Hooks the messages taken from queues for the recorder's lifetime, records the exit code of each
 * WM_QUIT, and passes every message to the next hook.
 */
#include "testsupport/win/quit_recorder.h"

namespace testsupport {

namespace pw = platform::win;

QuitRecorder::QuitRecorder() {
    hook_ = pw::SetWindowsHookEx(pw::WH_GETMESSAGE, [this](int code, pw::WPARAM w, pw::LPARAM l) {
        const auto* msg = reinterpret_cast<const pw::MSG*>(l);
        if (code == pw::HC_ACTION && msg->message == pw::WM_QUIT) exitCodes_.push_back(msg->wParam);
        return pw::CallNextHookEx(hook_, code, w, l);
    });
}

QuitRecorder::~QuitRecorder() {
    pw::UnhookWindowsHookEx(hook_);
}

} // namespace testsupport
