/*
 * Keeps the program's forms in a list ordered most recently active first, tracks the active form
 * and raises OnActiveFormChange whenever that form changes. SetActiveForm only accepts forms that
 * AddForm registered and RemoveForm has not yet taken off. It also holds the cursor for the whole
 * program, builds the hint font on first use, and reports the screen size from the first monitor.
 */
#include "platform/forms/screen.h"

#include "platform/forms/forms.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/objects.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/monitors.h"
#include "platform/win/window.h"

#include <algorithm>

namespace platform::forms {

// A single instance, built on the first call and kept until the program exits.
TScreen& Screen() {
    static TScreen screen;
    return screen;
}

TWinControl* TScreen::ActiveControl() const {
    return activeForm_ ? activeForm_->ActiveControl() : nullptr;
}

void TScreen::SetCursor(TCursor value) {
    cursor_ = value;
    // A cursor other than crDefault is set directly. For crDefault, the window under the pointer
    // is sent WM_SETCURSOR as if the mouse had moved over its client area, so it sets its own
    // cursor. With no window under the pointer, the arrow is used.
    if (value != crDefault) {
        win::SetCursor(win::ScreenCursor(value));
        return;
    }
    // Back to what the window under the pointer wants.
    win::TPoint p;
    win::GetCursorPos(&p);
    win::HWND wnd = win::WindowFromPoint(p);
    if (wnd != win::NullHWnd)
        core::SendMessage(wnd, win::WM_SETCURSOR, static_cast<win::WPARAM>(wnd),
                          win::MAKELPARAM(win::HTCLIENT, static_cast<int>(win::WM_MOUSEMOVE)));
    else
        win::SetCursor(win::ScreenCursor(crArrow));
}

TFont& TScreen::HintFont() {
    // Made at first use: the desktop's fonts are known once the program runs.
    if (!hintFont_) {
        hintFont_ = std::make_unique<TFont>();
        win::NONCLIENTMETRICS metrics;
        // If the query fails, the font keeps its default handle but still gets the tooltip text
        // colour.
        if (win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            hintFont_->SetHandle(gdi::CreateFontIndirect(metrics.lfStatusFont));
        hintFont_->SetColor(gdi::clInfoText);
    }
    return *hintFont_;
}

int TScreen::Width() const {
    auto monitors = win::Monitors();
    // The first monitor that Monitors reports; 1024 by 768 when it reports none.
    return monitors.empty() ? 1024 : monitors.front().bounds.Width();
}

int TScreen::Height() const {
    auto monitors = win::Monitors();
    return monitors.empty() ? 768 : monitors.front().bounds.Height();
}

void TScreen::AddForm(TCustomForm* form) {
    forms_.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
    // Removes every entry for form and does nothing when form is absent. Only removing the active
    // form clears it and notifies.
    std::erase(forms_, form);
    if (activeForm_ == form) {
        activeForm_ = nullptr;
        ActiveFormChanged();
    }
}

void TScreen::SetActiveForm(TCustomForm* form) {
    // A null form clears the active form and leaves the list as it is.
    if (form) {
        // A form already taken off the list is going: its window's last activation neither
        // brings it back nor makes it the active form.
        const auto at = std::find(forms_.begin(), forms_.end(), form);
        if (at == forms_.end()) return;
        forms_.erase(at);
        // Moving the form to the front keeps the order most recent first: [A, B, C] becomes [C, A,
        // B] when C is activated.
        forms_.insert(forms_.begin(), form);
    }
    // Activating the form that is already active reorders the list but raises no event.
    if (form == activeForm_) return;
    activeForm_ = form;
    ActiveFormChanged();
}

void TScreen::ActiveFormChanged() {
    if (OnActiveFormChange) OnActiveFormChange(this);
}

} // namespace platform::forms
