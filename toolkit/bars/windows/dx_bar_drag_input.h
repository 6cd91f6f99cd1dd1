#pragma once
// The mouse capture and the thread hooks through which a drag of the bars (a toolbar, an item,
// a menu off its detach strip) takes its input as it comes from the queue, so that no loop of
// its own waits for it and a test drives it with plain input. It belongs to its session and
// goes with it: a hook that passed a message on to the hooks set before it, which may end and
// free the session, touches nothing of it afterwards.

#include "platform/win/hooks.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace toolkit::bars {

class TdxBarDragInput {
public:
    // What the session does with a message of a hook's kind; Next is what the hooks set before
    // it answered, and the handler's answer goes back in its place.
    using THandler = std::function<platform::win::LRESULT(
        platform::win::WPARAM, platform::win::LPARAM, platform::win::LRESULT Next)>;

    // Running: the session has not ended; asked only while the session lives.
    explicit TdxBarDragInput(std::function<bool()> Running) : FRunning(std::move(Running)) {}
    ~TdxBarDragInput();
    TdxBarDragInput(const TdxBarDragInput&) = delete;
    TdxBarDragInput& operator=(const TdxBarDragInput&) = delete;

    // Wnd holds the mouse for the session.
    void Capture(platform::win::HWND Wnd);
    platform::win::HWND CaptureWnd() const { return FCaptureWnd; }
    // The session's window still holds the mouse.
    bool HoldsMouse() const;
    // A hook of Kind whose Handler sees each message the hook acts on after the hooks set
    // before it have, while the session runs.
    void Hook(int Kind, THandler Handler);
    // A hook of Kind that sees each message first and passes it on itself (CallNext), for a
    // session that keeps messages from the hooks set before it.
    void HookFirst(int Kind, platform::win::HOOKPROC Proc);
    platform::win::LRESULT CallNext(int Kind, int Code, platform::win::WPARAM WParam,
                                    platform::win::LPARAM LParam) const;
    // The hooks go, and the mouse where the session's window still holds it.
    void Release();

private:
    std::function<bool()> FRunning;
    platform::win::HWND FCaptureWnd{};
    bool FCaptureReleased = false;
    std::vector<std::pair<int, platform::win::HHOOK>> FHooks;
    // False once the input goes with its session.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

} // namespace toolkit::bars
