/*
 * Runs the hold of a frame scroll bar part on the window's timer. Press steps once, records the
 * window and part, and arms the timer with the first-repeat delay. Each Tick rearms the timer at
 * the repeat interval and steps only while the cursor, mapped through the site, is on the part.
 * Move records whether the pointer is over the part and repaints when that changes, which drives
 * the pushed-in arrow. End drops the hold and kills the timer.
 */
#include "platform/forms/frame_scroll_hold.h"

#include "platform/core/message_loop.h"
#include "platform/win/input_state.h"

namespace platform::forms {

namespace {

// The window's timer of the part held.
constexpr std::uintptr_t HoldTimer = 1;

} // namespace

void TFrameScrollHold::Press(core::HWND window, bool vertical, TScrollBarPart part) {
    site_.Step(vertical, part);
    window_ = window;
    held_ = THeld{vertical, part};
    core::SetTimer(window_, HoldTimer, FrameScrollFirstRepeat);
    site_.Repaint();
}

TScrollBarPart TFrameScrollHold::Pressed(bool vertical) const {
    const bool arrow = held_ && (held_->part == sbpLineUp || held_->part == sbpLineDown);
    return arrow && held_->vertical == vertical && held_->over ? held_->part : sbpNone;
}

bool TFrameScrollHold::Tick(core::WPARAM timer) {
    if (timer != HoldTimer) return false;
    if (!held_) {
        core::KillTimer(window_, HoldTimer);
        return true;
    }
    // Setting the same timer id again replaces the first, longer delay with the repeat interval
    // from the first tick on.
    core::SetTimer(window_, HoldTimer, FrameScrollRepeat);
    TPoint cursor;
    win::GetCursorPos(&cursor);
    // Away from the part pressed nothing scrolls; back on it, the repeating goes on.
    if (site_.Bar(held_->vertical).PartAt(site_.FromScreen(cursor)) == held_->part)
        site_.Step(held_->vertical, held_->part);
    return true;
}

void TFrameScrollHold::Move(TPoint screen) {
    if (!held_) return;
    const bool over = site_.Bar(held_->vertical).PartAt(site_.FromScreen(screen)) == held_->part;
    if (over == held_->over) return;
    held_->over = over;
    site_.Repaint();
}

void TFrameScrollHold::End() {
    if (!held_) return;
    held_.reset();
    core::KillTimer(window_, HoldTimer);
    site_.Repaint();
}

} // namespace platform::forms
