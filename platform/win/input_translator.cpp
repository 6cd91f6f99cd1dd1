/*
 * Turns the Qt events that reach host widgets into the platform's window messages and posts them.
 * TranslateQtEvent switches on the event type. Mouse buttons and moves go through TranslateMouse,
 * which picks the capture window, or else the window and hit code under the point. It sends
 * WM_SETCURSOR, may run the mouse-activation exchange, pairs double clicks through one shared
 * last-press record, and posts a client or non-client message. Wheel events go to the focus
 * window, the active window or the window under the point. Keys are mapped by VirtualKeyFromQt and
 * posted by TranslateKey. Activation, state, leave and close events become activation calls or
 * system commands.
 */
#include "platform/win/input_translator.h"

#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/gdi/colors.h"
#include "platform/win/host_widget.h"
#include "platform/win/input_internal.h"
#include "platform/win/input_state.h"
#include "platform/win/window_data.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdlib>

namespace platform::win {

namespace {

// The one press kept for pairing with the next one; valid is false while no press waits for a
// partner.
struct LastClick {
    HWND wnd{};
    int button = 0;
    core::Millis time = 0;
    TPoint point;
    bool valid = false;
};

// A function-local static, so every window shares one record: a press on another window or with
// another button replaces it.
LastClick& Last() {
    static LastClick last;
    return last;
}

// Any button other than left and right gives the middle button's messages.
UINT ButtonMessage(int button, bool down) {
    switch (button) {
    case VK_LBUTTON:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case VK_RBUTTON:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
}

// Returns 0 for buttons beyond the three, and TranslateQtEvent takes such presses without posting
// anything.
int ButtonKey(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return VK_LBUTTON;
    case Qt::RightButton:
        return VK_RBUTTON;
    case Qt::MiddleButton:
        return VK_MBUTTON;
    default:
        return 0;
    }
}

// Read when the message is posted. By then TranslateMouse has already recorded the button with
// SetAsyncKey.
WPARAM AsyncMouseFlags() {
    WPARAM flags = 0;
    if (GetAsyncKeyState(VK_LBUTTON) < 0) flags |= MK_LBUTTON;
    if (GetAsyncKeyState(VK_RBUTTON) < 0) flags |= MK_RBUTTON;
    if (GetAsyncKeyState(VK_MBUTTON) < 0) flags |= MK_MBUTTON;
    if (GetAsyncKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
    if (GetAsyncKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
    return flags;
}

// Every press updates the record, even on classes without CS_DBLCLKS. The distance allowed is half
// the system metric on each axis: with SM_CXDOUBLECLK at 5, the integer half is 2, so a second
// press 2 pixels away pairs and one 3 pixels away does not.
bool IsDoubleClick(HWND target, int button, TPoint p) {
    auto& last = Last();
    const core::Millis now = core::CurrentClock().Now();
    auto* w = WindowOf(target);
    const bool dbl =
        w && (w->classStyle & CS_DBLCLKS) && last.valid && last.wnd == target &&
        last.button == button && now - last.time <= GetDoubleClickTime() &&
        std::abs(p.X - last.point.X) <= gdi::GetSystemMetrics(gdi::SM_CXDOUBLECLK) / 2 &&
        std::abs(p.Y - last.point.Y) <= gdi::GetSystemMetrics(gdi::SM_CYDOUBLECLK) / 2;
    // A third press starts a new pair.
    last = dbl ? LastClick{} : LastClick{target, button, now, p, true};
    return dbl;
}

// True when the press is to be eaten.
bool MouseActivate(HWND target, int hit, UINT msg) {
    // Only a press under an inactive top-level window asks WM_MOUSEACTIVATE; one on the active
    // window goes straight through.
    HWND top = GetAncestor(target, GA_ROOT);
    if (top == GetActiveWindow()) return false;
    auto* t = WindowOf(top);
    // Sent to the window that was clicked, with the top-level window in wParam and the hit code
    // and mouse message in lParam.
    LRESULT answer = core::SendMessage(target, WM_MOUSEACTIVATE, static_cast<WPARAM>(top),
                                       MAKELPARAM(hit, static_cast<int>(msg)));
    // The two answers that eat the press.
    constexpr LRESULT MA_ACTIVATEANDEAT = 2, MA_NOACTIVATEANDEAT = 4;
    // Activation needs an answer that asks for it, a top-level window of ours (t non-null), and no
    // WS_EX_NOACTIVATE.
    if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && t &&
        !(t->exStyle & WS_EX_NOACTIVATE))
        ActivateFromSystem(top, WA_CLICKACTIVE);
    return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

// The cursor position and the button state are recorded first, so the handlers of every message
// sent below already see them.
void TranslateMouse(TPoint p, int button, bool down, bool move) {
    NoteCursorPos(p);
    if (button) SetAsyncKey(button, down);
    HWND capture = GetCapture();
    HWND target{};
    int hit = HTCLIENT;
    const UINT clientMsg = move ? WM_MOUSEMOVE : ButtonMessage(button, down);
    // While a window of ours has the capture, it gets every mouse message as a client message,
    // without WM_SETCURSOR or activation.
    if (WindowOf(capture)) {
        target = capture;
    } else {
        target = WindowAndHitFromPoint(p, &hit);
        NoteHoverWindow(target);
        // A point over no window of ours posts nothing.
        if (!WindowOf(target)) return;
        // A disabled window takes no input: its top-level window is told of the mouse with the
        // hit code HTERROR, which shows the arrow and which only a mouse hook acts on (a window
        // under a modeless dialog that disables it may still let some of its parts take the
        // mouse, a double click included).
        if (HWND root = GetAncestor(target, GA_ROOT); !IsWindowEnabled(root)) {
            core::SendMessage(root, WM_SETCURSOR, static_cast<WPARAM>(root),
                              MAKELPARAM(HTERROR, static_cast<int>(clientMsg)));
            // The WM_SETCURSOR handler may destroy the window.
            if (!IsWindow(root)) return;
            UINT msg = clientMsg;
            // The double-click message sits two above the matching down message, so WM_LBUTTONDOWN
            // becomes WM_LBUTTONDBLCLK.
            if (down && !move && IsDoubleClick(root, button, p)) msg += 2;
            // Subtracting NonClientMouseOffset gives the non-client form of the message, which
            // carries a screen point.
            core::PostMessage(root, msg - NonClientMouseOffset,
                              static_cast<WPARAM>(static_cast<LPARAM>(HTERROR)), PointToLParam(p));
            return;
        }
        core::SendMessage(target, WM_SETCURSOR, static_cast<WPARAM>(target),
                          MAKELPARAM(hit, static_cast<int>(clientMsg)));
        // Each sent message may have destroyed the target, so it is checked again after each one.
        if (!IsWindow(target)) return;
        if (down && !move) NoteUserPress();
        // An eating answer from WM_MOUSEACTIVATE drops the press, and no double-click pairing is
        // recorded for it.
        if (down && !move && MouseActivate(target, hit, clientMsg)) return;
        if (!IsWindow(target)) return;
    }
    UINT msg = clientMsg;
    if (down && !move && IsDoubleClick(target, button, p)) msg += 2; // the double-click message
    // Client messages carry client coordinates and the key flags; non-client ones carry the hit
    // code and the screen point.
    if (hit == HTCLIENT) {
        TPoint c = p;
        ScreenToClient(target, &c);
        core::PostMessage(target, msg, AsyncMouseFlags(), PointToLParam(c));
    } else {
        core::PostMessage(target, msg - NonClientMouseOffset, static_cast<WPARAM>(hit),
                          PointToLParam(p));
    }
}

// Only the vertical delta arrives here. wParam holds the key flags in its low word and the delta
// in its high word.
void TranslateWheel(TPoint p, int delta) {
    NoteCursorPos(p);
    HWND target = GetFocus();
    if (!WindowOf(target)) target = GetActiveWindow();
    if (!WindowOf(target)) target = WindowFromPoint(p);
    // A zero delta is dropped only after the cursor position has been noted.
    if (!WindowOf(target) || delta == 0) return;
    core::PostMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(AsyncMouseFlags()), delta),
                      PointToLParam(p));
}

// Keys that get KF_EXTENDED in the lParam flags.
bool IsExtendedKey(int vk) {
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_APPS:
        return true;
    default:
        return false;
    }
}

// The generic code the messages carry for a sided modifier.
int MessageKey(int vk) {
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

// vk 0 posts only WM_CHAR. Any other key posts a key message and, on a press, queues its
// characters as well.
void TranslateKey(int vk, bool down, bool repeat, const std::string& characters) {
    HWND focus = GetFocus();
    HWND target = WindowOf(focus) ? focus : GetActiveWindow();
    if (vk == 0) {
        // A key the platform has no code for still types its characters.
        if (down && WindowOf(target)) {
            // Each byte of the converted text becomes one WM_CHAR with a repeat count of 1, and no
            // key-down or key-up goes with it.
            for (char c : characters)
                PostTypedKey(target, WM_CHAR, static_cast<std::uint8_t>(c), 1);
        }
        return;
    }
    // The sided code, such as VK_LSHIFT, is recorded before being folded into the generic code the
    // message carries. It is recorded even when no window of ours takes the key, so later modifier
    // reads stay right.
    SetAsyncKey(vk, down);
    const int code = MessageKey(vk);
    if (!WindowOf(target)) return;
    // Alt counts as held on its own press as well.
    const bool alt = GetAsyncKeyState(VK_MENU) < 0 || code == VK_MENU;
    const bool ctrl = GetAsyncKeyState(VK_CONTROL) < 0;
    // Alt without Ctrl, F10, and any key that falls back to the active window because no window of
    // ours has focus all post system-key messages.
    const bool system = (alt && !ctrl) || code == VK_F10 || !WindowOf(focus);
    // The low bits hold a repeat count of 1; the KF_ flags are added to it.
    LPARAM flags = 1;
    if (IsExtendedKey(vk)) flags |= KF_EXTENDED;
    if (alt && !ctrl) flags |= KF_ALTDOWN;
    // A release always carries the previous-state flag.
    if (repeat || !down) flags |= KF_REPEAT;
    if (!down) flags |= KF_UP;
    const UINT msg =
        down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostTypedKey(target, msg, static_cast<WPARAM>(code), flags);
    if (down) QueueKeyCharacters(target, code, characters, system);
}

// Returns an empty string for keys with no text. Otherwise Qt's text goes through UTF-8 to the
// narrow encoding that core::Utf8ToAnsi gives.
std::string CharactersOf(const QKeyEvent& e) {
    QString text = e.text();
    if (text.isEmpty()) return {};
    QByteArray utf8 = text.toUtf8();
    return core::Utf8ToAnsi(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Returns NullHWnd for a handle that is not one of our windows.
HWND TopLevelOf(HWND wnd) {
    return WindowOf(wnd) ? GetAncestor(wnd, GA_ROOT) : NullHWnd;
}

// Only top-level windows follow the widget. SetWindowPos is called only when the rectangles
// differ, so a move the window itself made does not go round again.
void FollowWindowManager(HWND host, const QWidget& widget) {
    auto* w = WindowOf(host);
    if (!w || w->IsChild()) return;
    QRect g = widget.geometry();
    TRect r = gdi::Bounds(g.x(), g.y(), g.width(), g.height());
    if (r != w->rect)
        SetWindowPos(host, NullHWnd, r.Left, r.Top, r.Width(), r.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// Keypad keys are looked at first. Any other keypad key, such as keypad Enter, falls through to
// the main table and gets its VK_RETURN.
int VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VK_DECIMAL;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        default:
            break;
        }
    }
    // Letters and digits map to their ASCII codes, so Key_C gives 'C' and Key_7 gives '7'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    // F1 to F24 are consecutive in both numberings, so Key_F5 gives VK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Clear:
        return VK_CLEAR;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    // Qt names no side for a modifier: Shift, Control and Alt take the left codes, and AltGr takes
    // the right Alt.
    case Qt::Key_Shift:
        return VK_LSHIFT;
    case Qt::Key_Control:
        return VK_LCONTROL;
    case Qt::Key_Alt:
        return VK_LMENU;
    case Qt::Key_AltGr:
        return VK_RMENU;
    case Qt::Key_Meta:
        return VK_LWIN;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_Help:
        return VK_HELP;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    // The shifted digits of the US layout.
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    // Reached only without the keypad modifier; the keypad asterisk returned VK_MULTIPLY above.
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        // 0 sends the key down TranslateKey's characters-only path.
        return 0;
    }
}

// A true result means the host widget's own handling is skipped.
bool TranslateQtEvent(HWND host, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // our own double-click rule decides
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        const int button = ButtonKey(e->button());
        // Unknown buttons are still taken, so Qt does nothing with them.
        if (button == 0) return true;
        QPoint g = e->globalPosition().toPoint();
        // Both press and Qt's double-click event count as a press.
        TranslateMouse({g.x(), g.y()}, button, event->type() != QEvent::MouseButtonRelease, false);
        return true;
    }
    case QEvent::MouseMove: {
        QPoint g = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        TranslateMouse({g.x(), g.y()}, 0, false, true);
        return true;
    }
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        QPoint g = e->globalPosition().toPoint();
        // Qt counts eighths of a degree: 120 a notch, as the platform does.
        TranslateWheel({g.x(), g.y()}, e->angleDelta().y());
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        // Each event converts its text at once, so the characters travel with the key that typed
        // them.
        TranslateKey(VirtualKeyFromQt(e->key(), e->modifiers()), event->type() == QEvent::KeyPress,
                     e->isAutoRepeat(), CharactersOf(*e));
        return true;
    }
    case QEvent::ShortcutOverride:
        // Every key is ours: Qt's shortcuts must not take any.
        event->accept();
        return true;
    // Only a top-level window that ManagedByDesktop reports, and that lacks WS_EX_NOACTIVATE, is
    // activated this way.
    case QEvent::WindowActivate:
        if (auto* w = WindowOf(TopLevelOf(host));
            w && !(w->exStyle & WS_EX_NOACTIVATE) && w->ManagedByDesktop())
            ActivateFromSystem(w->handle, WA_ACTIVE);
        return true;
    case QEvent::WindowDeactivate:
        // Switching between two of our windows shows up as the other one's activation; only
        // losing the application's activation is handled here. A window the program had already
        // taken the activation from (a dialog going, whatever had it next) tells of nothing lost.
        if (!QApplication::activeWindow() && GetActiveWindow() == TopLevelOf(host))
            ActivateFromSystem(NullHWnd, WA_INACTIVE);
        return true;
    case QEvent::WindowStateChange:
        // The window manager minimized, maximized or restored the window: the program hears it
        // as the system command the caption buttons give.
        if (auto* w = WindowOf(host); w && w->host && !w->IsChild()) {
            const Qt::WindowStates state = w->host->windowState();
            const bool minimized = state.testFlag(Qt::WindowMinimized);
            const bool maximized = state.testFlag(Qt::WindowMaximized);
            // A change is sent only when the minimized flag changed, or when the maximized flag
            // changed while not minimized. Restoring from maximized sees maximized go from true to
            // false and sends SC_RESTORE; coming back from minimized sends SC_RESTORE unless the
            // window is maximized.
            if (minimized != w->minimized || (!minimized && maximized != w->maximized)) {
                core::SendMessage(host, WM_SYSCOMMAND,
                                  minimized   ? SC_MINIMIZE
                                  : maximized ? SC_MAXIMIZE
                                              : SC_RESTORE,
                                  0);
            }
        }
        // False lets Qt go on with its own handling of the state change.
        return false;
    case QEvent::Leave:
        // Leaving a top-level host clears the hover window; leaving a child's widget does not.
        if (auto* w = WindowOf(host); w && !w->IsChild()) NoteHoverWindow(NullHWnd);
        return true;
    case QEvent::Close:
        // Qt is kept from closing the widget; the program decides through the SC_CLOSE it receives
        // later.
        event->ignore();
        core::PostMessage(host, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case QEvent::ContextMenu:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Enter:
        // The platform makes WM_CONTEXTMENU from the right button and the menu key itself;
        // focus is our own bookkeeping.
        return true;
    // Every other event is left to Qt.
    default:
        return false;
    }
}

// Geometry changes the window manager makes to a top-level window reach the window.
void FollowHostGeometry(HWND host, const QWidget& widget) {
    // Only top-level windows are moved; see FollowWindowManager.
    FollowWindowManager(host, widget);
}

} // namespace platform::win
