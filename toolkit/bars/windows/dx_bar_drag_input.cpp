/*
 * Sets the drag session's mouse capture and thread hooks, and undoes both in Release, which the
 * destructor also runs. Hook wraps each handler so the hooks set before it answer first, and the
 * handler runs only if, afterwards, the session still lives, the code is HC_ACTION and Running
 * says yes.
 */
#include "toolkit/bars/windows/dx_bar_drag_input.h"

#include "platform/win/input_state.h"

namespace toolkit::bars {

namespace pw = platform::win;

TdxBarDragInput::~TdxBarDragInput() {
    *FAlive = false;
    Release();
}

void TdxBarDragInput::Capture(pw::HWND Wnd) {
    FCaptureWnd = Wnd;
    // A new capture lets Release give up the mouse again.
    FCaptureReleased = false;
    pw::SetCapture(Wnd);
}

bool TdxBarDragInput::HoldsMouse() const {
    return pw::GetCapture() == FCaptureWnd;
}

void TdxBarDragInput::Hook(int Kind, THandler Handler) {
    HookFirst(Kind, [this, Kind, Handler = std::move(Handler)](int Code, pw::WPARAM WParam,
                                                               pw::LPARAM LParam) {
        // Copied before CallNext, because the earlier hooks may free this session; the copy stays
        // readable when this does not.
        const std::shared_ptr<bool> Alive = FAlive;
        const pw::LRESULT Next = CallNext(Kind, Code, WParam, LParam);
        if (!*Alive || Code != pw::HC_ACTION || !FRunning()) return Next;
        return Handler(WParam, LParam, Next);
    });
}

void TdxBarDragInput::HookFirst(int Kind, pw::HOOKPROC Proc) {
    FHooks.emplace_back(Kind, pw::SetWindowsHookEx(Kind, std::move(Proc)));
}

pw::LRESULT TdxBarDragInput::CallNext(int Kind, int Code, pw::WPARAM WParam,
                                      pw::LPARAM LParam) const {
    // The first hook of Kind passes the message on; with none, it goes on from the null hook.
    for (const auto& [HookKind, Handle] : FHooks)
        if (HookKind == Kind) return pw::CallNextHookEx(Handle, Code, WParam, LParam);
    return pw::CallNextHookEx(pw::NullHook, Code, WParam, LParam);
}

void TdxBarDragInput::Release() {
    for (const auto& Hook : FHooks)
        if (Hook.second != pw::NullHook) pw::UnhookWindowsHookEx(Hook.second);
    FHooks.clear();
    // Once only: by the time the session goes, its window may hold the mouse for another.
    if (!FCaptureReleased && FCaptureWnd != pw::NullHWnd && HoldsMouse()) pw::ReleaseCapture();
    FCaptureReleased = true;
}

} // namespace toolkit::bars
