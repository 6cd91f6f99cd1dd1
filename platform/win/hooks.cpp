/*
 * Runs the hook chains and the queue filter that each taken message passes through.
 * EnsureWindowSystem installs FilterMessage, the paint-message source and the send hook once.
 * FilterMessage then sends typed keys to the focus of the moment and mouse messages to the
 * capture, runs the mouse, keyboard and get-message chains, keeps the synchronous key state, and
 * posts a key-down's queued characters right behind it. PostTypedKey and QueueKeyCharacters record
 * what the filter later matches, in the two queues of one shared HookState. Hooks run newest
 * first, and each reaches older ones only through CallNextHookEx.
 */
#include "platform/win/hooks.h"

#include "platform/gdi/setting_change.h"

#include "platform/win/input_internal.h"
#include "platform/win/input_state.h"
#include "platform/win/window_data.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

namespace platform::win {

namespace {

struct Hook {
    // Comes from HookState::next, which starts at 1 and only grows, so a handle is not reused
    // within a run.
    HHOOK handle{};
    HOOKPROC proc;
};

// Characters a key-down will make, waiting for that key-down to be taken; system chooses
// WM_SYSCHAR over WM_CHAR.
struct PendingCharacters {
    HWND wnd{};
    int virtualKey = 0;
    std::string characters;
    bool system = false;
};

// A key message posted as the key arrived, not yet taken from the queue.
struct TypedKey {
    HWND wnd{};
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct HookState {
    std::map<int, std::vector<Hook>> chains; // newest first
    std::uintptr_t next = 1;
    std::deque<PendingCharacters> characters;
    std::deque<TypedKey> typed;
};

HookState& Hooks() {
    static HookState state;
    return state;
}

// Calls only the hook at index; the rest of the chain runs only if that hook calls CallNextHookEx.
// An index past the end, as after the last hook, gives 0.
LRESULT CallChainFrom(int kind, std::size_t index, int code, WPARAM wParam, LPARAM lParam) {
    auto& chain = Hooks().chains[kind];
    if (index >= chain.size()) return 0;
    HOOKPROC proc = chain[index].proc; // the hook may unhook itself while it runs
    return proc ? proc(code, wParam, lParam) : 0;
}

LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam) {
    return CallChainFrom(kind, 0, code, wParam, lParam);
}

// These ranges rely on the platform numbering the client and the non-client mouse messages
// consecutively.
bool IsClientMouse(UINT m) {
    return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK;
}
bool IsNonClientMouse(UINT m) {
    return m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK;
}
bool IsKey(UINT m) {
    return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP;
}

// Entries for destroyed windows are purged first; then the first entry for this window and key is
// removed and returned.
std::optional<PendingCharacters> TakeCharacters(HWND wnd, int virtualKey) {
    auto& pending = Hooks().characters;
    std::erase_if(pending, [](const PendingCharacters& p) { return !IsWindow(p.wnd); });
    auto it = std::find_if(pending.begin(), pending.end(), [&](const PendingCharacters& p) {
        return p.wnd == wnd && p.virtualKey == virtualKey;
    });
    if (it == pending.end()) return std::nullopt;
    PendingCharacters found = std::move(*it);
    pending.erase(it);
    return found;
}

// A press and a double click both count as down, in either area; FilterMessage calls this even for
// a message a hook swallows, so the key state still follows the buttons.
void TrackButtons(UINT m) {
    switch (m) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        SetSyncKey(VK_LBUTTON, true);
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        SetSyncKey(VK_LBUTTON, false);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
        SetSyncKey(VK_RBUTTON, true);
        break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        SetSyncKey(VK_RBUTTON, false);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
        SetSyncKey(VK_MBUTTON, true);
        break;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP:
        SetSyncKey(VK_MBUTTON, false);
        break;
    default:
        break;
    }
}

// With the mouse captured every mouse message goes to the capture window as a client message,
// decided as the message is taken: the capture may have changed since the event arrived.
void RouteToCapture(MSG& msg, TPoint screen) {
    HWND capture = GetCapture();
    if (!WindowOf(capture)) return;
    // A client message already addressed to the capture keeps its own coordinates and wParam.
    if (msg.hwnd == capture && IsClientMouse(msg.message)) return;
    // The non-client message becomes its client counterpart; its wParam, still a hit-test code, is
    // replaced with key flags in FilterMessage.
    if (IsNonClientMouse(msg.message)) msg.message += NonClientMouseOffset;
    TPoint p = screen;
    ScreenToClient(capture, &p);
    msg.hwnd = capture;
    msg.lParam = PointToLParam(p);
}

// A typed key goes to the keyboard's focus as of the moment the program takes it, as on the
// platform: keys typed ahead of a Tab that is still queued reach the control the Tab moves to,
// not the one it leaves. With no focus, the active window takes them as system keys.
void RouteToFocus(MSG& msg) {
    auto& typed = Hooks().typed;
    std::erase_if(typed, [](const TypedKey& k) { return !IsWindow(k.wnd); });
    const auto it = std::find_if(typed.begin(), typed.end(), [&](const TypedKey& k) {
        return k.wnd == msg.hwnd && k.message == msg.message && k.wParam == msg.wParam &&
               k.lParam == msg.lParam;
    });
    // Only a message recorded by PostTypedKey, matched on all four fields, is rerouted; a message
    // posted any other way goes where it was sent.
    if (it == typed.end()) return;
    typed.erase(it);
    const HWND focus = GetFocus();
    const HWND target = WindowOf(focus) ? focus : GetActiveWindow();
    if (!WindowOf(target)) return;
    if (IsKey(msg.message)) {
        const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        // With no focus every key counts as a system key, so the active window gets WM_SYSKEYDOWN
        // and WM_SYSKEYUP.
        const bool system =
            (msg.lParam & KF_ALTDOWN) != 0 || msg.wParam == VK_F10 || !WindowOf(focus);
        if (down) {
            auto& pending = Hooks().characters;
            const auto chars = std::find_if(pending.begin(), pending.end(), [&](const auto& p) {
                return p.wnd == msg.hwnd && p.virtualKey == static_cast<int>(msg.wParam);
            });
            if (chars != pending.end()) {
                // The key-down's characters move with it and take its system flag, so
                // FilterMessage finds them under the rerouted window.
                chars->wnd = target;
                chars->system = system;
            }
        }
        msg.message =
            down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    }
    msg.hwnd = target;
}

// Returns false when a mouse or keyboard hook swallows the message; the caller then drops it.
bool FilterMessage(MSG& msg) {
    RouteToFocus(msg);
    const UINT original = msg.message;
    if (IsClientMouse(original) || IsNonClientMouse(original)) {
        TPoint screen = LParamToPoint(msg.lParam);
        if (IsClientMouse(original)) ClientToScreen(msg.hwnd, &screen);
        RouteToCapture(msg, screen);
        MOUSEHOOKSTRUCT info{
            screen, msg.hwnd,
            static_cast<UINT>(IsNonClientMouse(msg.message) ? msg.wParam : HTCLIENT), 0};
        // A nonzero answer from the mouse chain swallows the message, with the button state still
        // updated.
        if (CallHooks(WH_MOUSE, HC_ACTION, msg.message, reinterpret_cast<LPARAM>(&info)) != 0) {
            TrackButtons(msg.message);
            return false;
        }
        TrackButtons(msg.message);
        if (IsClientMouse(msg.message) && !IsClientMouse(original)) msg.wParam = MouseKeyFlags();
    } else if (IsKey(original)) {
        // A swallowed key-down also drops its queued characters, so nothing is typed for it.
        if (CallHooks(WH_KEYBOARD, HC_ACTION, msg.wParam, msg.lParam) != 0) {
            if (original == WM_KEYDOWN || original == WM_SYSKEYDOWN)
                TakeCharacters(msg.hwnd, static_cast<int>(msg.wParam));
            SetSyncKey(static_cast<int>(msg.wParam),
                       original == WM_KEYDOWN || original == WM_SYSKEYDOWN);
            return false;
        }
    }
    // Taken before the get-message hook, which may change msg: characters and WM_KEYF1 are posted
    // only when it left the message and the window as they were.
    const HWND keyWindow = msg.hwnd;
    const WPARAM keyCode = msg.wParam;
    CallHooks(WH_GETMESSAGE, HC_ACTION, core::PM_REMOVE, reinterpret_cast<LPARAM>(&msg));
    if (IsKey(original)) {
        const bool down = original == WM_KEYDOWN || original == WM_SYSKEYDOWN;
        SetSyncKey(static_cast<int>(keyCode), down);
        if (down) {
            auto pending = TakeCharacters(keyWindow, static_cast<int>(keyCode));
            if (pending && msg.message == original && msg.hwnd == keyWindow) {
                const UINT charMessage = pending->system ? WM_SYSCHAR : WM_CHAR;
                const auto& text = pending->characters;
                // PostMessageAhead puts each character at the front, so the characters are posted
                // last first: for "ab", 'b' goes ahead, then 'a', and the queue reads a, b.
                for (auto it = text.rbegin(); it != text.rend(); ++it)
                    core::PostMessageAhead(keyWindow, charMessage, static_cast<std::uint8_t>(*it),
                                           msg.lParam);
            }
            // F1 without Ctrl asks for help: WM_KEYF1 goes to the front, ahead of any characters
            // just posted.
            if (original == WM_KEYDOWN && keyCode == static_cast<WPARAM>(VK_F1) &&
                msg.message == original && msg.hwnd == keyWindow && GetKeyState(VK_CONTROL) >= 0)
                core::PostMessageAhead(keyWindow, WM_KEYF1, 0, 0);
        }
    }
    return true;
}

// A hook may send the message elsewhere by changing info.hwnd, which goes back to the caller
// through wnd.
void CallWindowProcHooks(HWND& wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Skipped when no hook is installed, so sending costs nothing then.
    if (Hooks().chains[WH_CALLWNDPROC].empty()) return;
    CWPSTRUCT info{lParam, wParam, msg, wnd};
    CallHooks(WH_CALLWNDPROC, HC_ACTION, 1, reinterpret_cast<LPARAM>(&info));
    wnd = info.hwnd;
}

} // namespace

// The flag is set before installing, so a call made during installation returns at once.
void EnsureWindowSystem() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    core::SetMessageFilter(FilterMessage);
    core::SetMessageSource([](MSG& msg, HWND wnd, UINT first, UINT last, UINT) {
        return MakePaintMessage(msg, wnd, first, last);
    });
    core::SetSendMessageHook(CallWindowProcHooks);
    gdi::SetSettingChangeBroadcast(BroadcastSettingChangeToWindows);
}

bool PostTypedKey(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!core::PostMessage(wnd, message, wParam, lParam)) return false;
    Hooks().typed.push_back({wnd, message, wParam, lParam});
    return true;
}

void QueueKeyCharacters(HWND wnd, int virtualKey, std::string characters, bool system) {
    if (characters.empty()) return;
    Hooks().characters.push_back({wnd, virtualKey, std::move(characters), system});
}

WPARAM MouseKeyFlags() {
    WPARAM flags = 0;
    if (GetKeyState(VK_LBUTTON) < 0) flags |= MK_LBUTTON;
    if (GetKeyState(VK_RBUTTON) < 0) flags |= MK_RBUTTON;
    if (GetKeyState(VK_MBUTTON) < 0) flags |= MK_MBUTTON;
    if (GetKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
    return flags;
}

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc) {
    // Only these four kinds have chains that the filter or the send hook runs; any other kind is
    // refused.
    if (kind != WH_KEYBOARD && kind != WH_GETMESSAGE && kind != WH_CALLWNDPROC && kind != WH_MOUSE)
        return NullHook;
    EnsureWindowSystem();
    auto& state = Hooks();
    HHOOK handle{state.next++};
    auto& chain = state.chains[kind];
    // Inserted at the front, so the newest hook is the one CallHooks reaches first.
    chain.insert(chain.begin(), Hook{handle, std::move(proc)});
    return handle;
}

// Searches every chain and removes the first one holding the handle; an unknown handle gives
// FALSE.
BOOL UnhookWindowsHookEx(HHOOK hook) {
    for (auto& [kind, chain] : Hooks().chains) {
        if (std::erase_if(chain, [&](const Hook& h) { return h.handle == hook; }) > 0) return true;
    }
    return false;
}

// Finds where hook sits and calls the one after it; a hook that is last, or a handle no chain
// holds, gives 0.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    for (auto& [kind, chain] : Hooks().chains) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (chain[i].handle == hook) return CallChainFrom(kind, i + 1, code, wParam, lParam);
        }
    }
    return 0;
}

} // namespace platform::win
