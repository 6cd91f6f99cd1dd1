#pragma once
// An arrow or the track of a frame scroll bar held down with the left button, as the platform's
// bars repeat: the part steps once on the press, again after FrameScrollFirstRepeat and then at
// every FrameScrollRepeat on the window's timer, while the pointer stays on the part pressed
// (the track stops once the thumb has come under the pointer); an arrow is drawn pushed in while
// the pointer is on it. The window that holds a part hands on its timer's ticks, the pointer's
// moves and the end of the hold (the button let go, the capture lost); where its bars lie and
// what a step does are its own.

#include "platform/core/window_handle.h"
#include "platform/forms/frame_scroll_bar.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace platform::forms {

// The delay before the first repeat and the interval of the others, in milliseconds.
inline constexpr std::uint32_t FrameScrollFirstRepeat = 400;
inline constexpr std::uint32_t FrameScrollRepeat = 60;

class TFrameScrollHold {
public:
    // What the hold asks of the window it works in.
    struct TSite {
        // The bar along one side as it stands now, in the coordinates FromScreen gives.
        std::function<TFrameScrollBar(bool vertical)> Bar;
        std::function<TPoint(TPoint screen)> FromScreen;
        // What a part does, on the press and at every repeat.
        std::function<void(bool vertical, TScrollBarPart part)> Step;
        // The held part's look may have changed.
        std::function<void()> Repaint;
    };

    explicit TFrameScrollHold(TSite site) : site_(std::move(site)) {}

    // A press on an arrow or the track of the bar along one side of window: one step, and the
    // part is held.
    void Press(core::HWND window, bool vertical, TScrollBarPart part);
    bool Held() const { return held_.has_value(); }
    // Which bar the part held is on; only while one is held.
    bool Vertical() const { return held_->vertical; }
    // The arrow of the bar along one side to draw pushed in; sbpNone for none.
    TScrollBarPart Pressed(bool vertical) const;
    // A WM_TIMER of the window: false when the timer is not the hold's.
    bool Tick(core::WPARAM timer);
    // The pointer moved to a screen point.
    void Move(TPoint screen);
    // Lets the part go; nothing while none is held.
    void End();

private:
    TSite site_;
    core::HWND window_ = core::NullHWnd;
    struct THeld {
        bool vertical = true;
        TScrollBarPart part = sbpNone;
        // The pointer is on the part held.
        bool over = true;
    };
    std::optional<THeld> held_;
};

} // namespace platform::forms
