/*
 * Keeps one caret per thread: creating one replaces any earlier caret, and every other call works
 * only while its owning window still exists. A hide count starts at one, so a new caret stays
 * hidden until one ShowCaret.
 */
#include "platform/win/caret.h"

#include "platform/core/window_handle.h"

namespace platform::win {

namespace {

struct CaretState {
    HWND owner = NullHWnd;
    TPoint pos{};
    int width = 0;
    int height = 0;
    // Each HideCaret adds one and each ShowCaret removes one; ShowCaret fails at zero, so the
    // count never goes negative.
    int hidden = 1;
};

CaretState& Caret() {
    static thread_local CaretState state;
    return state;
}

bool Owned(HWND wnd) {
    CaretState& c = Caret();
    // An owner destroyed without DestroyCaret resets the state, so later calls fail until the next
    // CreateCaret.
    if (c.owner != NullHWnd && !core::IsWindow(c.owner)) c = CaretState{};
    return c.owner != NullHWnd && c.owner == wnd;
}

} // namespace

BOOL CreateCaret(HWND wnd, int width, int height) {
    if (wnd == NullHWnd || !core::IsWindow(wnd)) return false;
    Caret() = CaretState{wnd, {0, 0}, width, height, 1};
    return true;
}

BOOL DestroyCaret(HWND wnd) {
    if (!Owned(wnd)) return false;
    Caret() = CaretState{};
    return true;
}

BOOL SetCaretPos(int x, int y) {
    if (!Owned(Caret().owner)) return false;
    Caret().pos = {x, y};
    return true;
}

BOOL GetCaretPos(TPoint* point) {
    if (point == nullptr || !Owned(Caret().owner)) return false;
    *point = Caret().pos;
    return true;
}

BOOL HideCaret(HWND wnd) {
    // A null window stands for the current owner.
    if (wnd == NullHWnd) wnd = Caret().owner;
    if (!Owned(wnd)) return false;
    ++Caret().hidden;
    return true;
}

BOOL ShowCaret(HWND wnd) {
    if (wnd == NullHWnd) wnd = Caret().owner;
    if (!Owned(wnd) || Caret().hidden == 0) return false;
    --Caret().hidden;
    return true;
}

BOOL IsCaretShown() {
    return Owned(Caret().owner) && Caret().hidden == 0;
}

HWND GetCaretOwner() {
    return Owned(Caret().owner) ? Caret().owner : NullHWnd;
}

} // namespace platform::win
