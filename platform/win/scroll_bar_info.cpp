/*
 * Keeps horizontal and vertical scroll positions in each window's WindowData, indexed by SB_HORZ
 * or SB_VERT. It reports the system's scroll-bar information as unavailable: GetScrollBarInfo
 * clears the structure, marks it invisible and off screen, and fails.
 */
#include "platform/win/scroll_bar_info.h"

#include "platform/win/window_data.h"

namespace platform::win {

int GetScrollPos(HWND wnd, int bar) {
    const WindowData* w = WindowOf(wnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    return w->scrollPos[bar];
}

int SetScrollPos(HWND wnd, int bar, int pos) {
    WindowData* w = WindowOf(wnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    const int before = w->scrollPos[bar];
    w->scrollPos[bar] = pos;
    return before;
}

bool IsScrollBarInfoAvailable() {
    return false;
}

bool GetScrollBarInfo(HWND, std::int32_t, SCROLLBARINFO* info) {
    if (info) {
        *info = SCROLLBARINFO{};
        info->rgstate[0] = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    }
    return false;
}

} // namespace platform::win
