/*
 * Keeps one process-wide registry, guarded by a mutex, that maps each handle to a replaceable
 * window procedure, and routes messages to those procedures. SendMessage runs the send hook first
 * and may be redirected to another live window before DeliverMessage looks up the procedure.
 * DeliverMessage keeps a stack of the deliveries in progress, beside a stack of the components
 * each was marked for. When a delivery returns, posts held back for a frame at or beyond the
 * remaining depth are posted in the order they were asked.
 */
#include "platform/core/window_handle.h"

#include "platform/core/component.h"
#include "platform/core/message_loop.h"
#include "platform/core/no_destructor.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::core {

namespace {

struct Registry {
    std::mutex mutex;
    // Each procedure sits behind its own shared pointer, so a caller that copied the pointer keeps
    // running the procedure it found even after SetWindowProc installs another.
    std::unordered_map<HWND, std::shared_ptr<const WNDPROC>> procs;
    // Handles are never reused, so a stale handle can never reach a newer window.
    std::uintptr_t next = 1;
    // SendMessage copies the hook under the lock and calls it outside the lock, so the hook may
    // use the registry functions itself.
    std::function<void(HWND&, UINT, WPARAM, LPARAM)> sendHook;
};

Registry& TheRegistry() {
    static NoDestructor<Registry> registry;
    return *registry;
}

std::shared_ptr<const WNDPROC> ProcOf(HWND wnd) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.procs.find(wnd);
    // The copy is taken under the lock; the caller runs the procedure after the lock is released.
    return it == r.procs.end() ? nullptr : it->second;
}

} // namespace

HWND RegisterWindowHandle(WNDPROC proc) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Counting starts at 1, so NullHWnd never names a window: the first registration gets 1, the
    // next 2.
    HWND wnd{r.next++};
    r.procs.emplace(wnd, std::make_shared<const WNDPROC>(std::move(proc)));
    return wnd;
}

void UnregisterWindowHandle(HWND wnd) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.procs.erase(wnd);
}

bool IsWindow(HWND wnd) {
    return ProcOf(wnd) != nullptr;
}

std::vector<HWND> WindowHandles() {
    std::vector<HWND> handles;
    {
        auto& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        handles.reserve(r.procs.size());
        for (const auto& entry : r.procs)
            handles.push_back(entry.first);
    }
    // The map gives no order; handles are handed out increasing, so sorting by value puts the
    // oldest first.
    std::sort(handles.begin(), handles.end());
    return handles;
}

WNDPROC SetWindowProc(HWND wnd, WNDPROC proc) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.procs.find(wnd);
    if (it == r.procs.end()) return {};
    // A delivery already holding the old pointer keeps the old procedure alive until it returns.
    WNDPROC previous = *it->second;
    it->second = std::make_shared<const WNDPROC>(std::move(proc));
    return previous;
}

LRESULT CallWindowProc(const WNDPROC& proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(wnd, msg, wParam, lParam) : 0;
}

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::function<void(HWND&, UINT, WPARAM, LPARAM)> hook;
    {
        auto& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        hook = r.sendHook;
    }
    // The hook runs only for a live window.
    if (hook && IsWindow(wnd)) {
        HWND target = wnd;
        hook(target, msg, wParam, lParam);
        // A redirect counts only when the new handle is live; otherwise the message goes to the
        // window first asked.
        if (IsWindow(target)) wnd = target;
    }
    return DeliverMessage(wnd, msg, wParam, lParam);
}

namespace {

std::vector<HWND>& Delivering() {
    static std::vector<HWND> windows;
    return windows;
}

// Beside each delivery, the components it was marked for with their owners; compared by
// address only, as some may be gone.
std::vector<std::vector<const TComponent*>>& DeliveredForList() {
    static std::vector<std::vector<const TComponent*>> components;
    return components;
}

struct HeldPost {
    std::size_t frame;
    MSG msg;
};

std::vector<HeldPost>& HeldBack() {
    static std::vector<HeldPost> held;
    return held;
}

} // namespace

LRESULT DeliverMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // This copy keeps the procedure alive for the whole call, even if the window is unregistered
    // or subclassed inside it.
    auto proc = ProcOf(wnd);
    if (!proc) return 0;
    Delivering().push_back(wnd);
    DeliveredForList().emplace_back();
    struct Leave {
        // Runs on a normal return and on an exception, so both stacks stay in step with the calls.
        ~Leave() {
            Delivering().pop_back();
            DeliveredForList().pop_back();
            auto& held = HeldBack();
            if (held.empty()) return;
            // Take deliveries at frames 0 and 1. When the inner one returns, open becomes 1: a
            // post held for frame 1 becomes due, while one held for frame 0 waits.
            const std::size_t open = Delivering().size();
            const auto due = std::stable_partition(
                held.begin(), held.end(), [open](const HeldPost& p) { return p.frame < open; });
            // Due posts are copied out and erased before posting, so HeldBack may change while
            // they are posted.
            const std::vector<HeldPost> posts(due, held.end());
            held.erase(due, held.end());
            for (const HeldPost& p : posts)
                PostMessage(p.msg.hwnd, p.msg.message, p.msg.wParam, p.msg.lParam);
        }
    } leave;
    return CallWindowProc(*proc, wnd, msg, wParam, lParam);
}

const std::vector<HWND>& WindowsBeingDelivered() {
    return Delivering();
}

void PostMessageAfterDelivery(std::size_t frame, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // At or past the current depth no delivery is running, so the message is posted at once.
    if (frame >= Delivering().size())
        PostMessage(wnd, msg, wParam, lParam);
    else
        HeldBack().push_back({frame, {wnd, msg, wParam, lParam}});
}

void DeliveringFor(const TComponent& component) {
    if (DeliveredForList().empty()) return;
    auto& marked = DeliveredForList().back();
    // The whole owner chain is marked, so DeliveredFor answers true for the component and for
    // every owner above it.
    for (const TComponent* c = &component; c != nullptr; c = c->Owner())
        marked.push_back(c);
}

bool DeliveredFor(std::size_t frame, const TComponent* component) {
    const auto& list = DeliveredForList();
    return frame < list.size() &&
           std::find(list[frame].begin(), list[frame].end(), component) != list[frame].end();
}

void SetSendMessageHook(std::function<void(HWND&, UINT, WPARAM, LPARAM)> hook) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.sendHook = std::move(hook);
}

HWND AllocateHWnd(TWndMethod method) {
    return RegisterWindowHandle([method = std::move(method)](HWND, UINT msg, WPARAM w, LPARAM l) {
        // Result starts at 0, so an empty method answers 0.
        TMessage m{msg, w, l, 0};
        if (method) method(m);
        return m.Result;
    });
}

void DeallocateHWnd(HWND wnd) {
    UnregisterWindowHandle(wnd);
}

} // namespace platform::core
