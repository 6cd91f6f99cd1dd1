/*
 * Tests the Windows message layer built over Qt: mouse, keyboard and activation input is driven
 * through the fixture's input object, and each test checks the message sequences windows receive
 * for capture, hit testing, focus, hooks, cursors, monitors and the keyboard-layout functions.
 * Each WindowTest-based test creates windows with Create and may install a handler lambda that is
 * called with each window message and returns whether it answered it. It then drives input and
 * reads back the messages recorded per window with Got, filtered by message id and kept in arrival
 * order. Forget clears the record so later counts cover only what follows, and PumpUntilIdle and
 * the manual clock let queued and timed messages be dispatched deterministically.
 */
#include "platform/core/message_loop.h"
#include "platform/win/hooks.h"
#include "platform/win/host_widget.h"
#include "platform/win/input_translator.h"
#include "platform/win/keyboard_layout.h"

#include "platform/win/tests/win_test_support.h"
#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform::win::test {
namespace {

// Parameterised over a bool: true makes window A take the capture on its own press and false
// leaves it off, so one body checks both routings of the release.
class CaptureTest : public WindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CaptureTest, TheReleaseGoesToTheCaptureWindowOrToTheWindowUnderTheCursor) {
    const bool capture = GetParam();
    HWND a = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    HWND b = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(200, 0, 100, 100));
    // A takes the capture on its press only in the capture run. In both runs A drops the capture
    // on its button-up, which the capture run checks through GetCapture and WM_CAPTURECHANGED.
    // Returning false lets each message go on.
    handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (capture && h == a && msg == WM_LBUTTONDOWN) SetCapture(a);
        if (h == a && msg == WM_LBUTTONUP) ReleaseCapture();
        return false;
    };
    // Press inside A at (50,50), drag to (250,40) inside B and release there; the only difference
    // between the runs is the capture.
    input.Press({50, 50});
    input.MoveTo({250, 40});
    input.Release({250, 40});

    const std::vector<UINT> mouse{WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP};
    auto atA = Got(a, mouse);
    auto atB = Got(b, mouse);
    if (capture) {
        ASSERT_EQ(atA.size(), 3u);
        EXPECT_EQ(atA[1].msg, WM_MOUSEMOVE);
        // With the capture, the move and the release stay in A's client coordinates even outside
        // it; A sits at the screen origin, so (250,40) comes through unchanged.
        EXPECT_EQ(LParamToPoint(atA[1].lParam), (TPoint{250, 40})); // outside A, A's coordinates
        EXPECT_EQ(atA[1].wParam & MK_LBUTTON, MK_LBUTTON);
        EXPECT_EQ(atA[2].msg, WM_LBUTTONUP);
        EXPECT_TRUE(atB.empty());
        EXPECT_EQ(GetCapture(), NullHWnd);
        EXPECT_EQ(Got(a, {WM_CAPTURECHANGED}).size(), 1u);
    } else {
        // Without the capture A gets only its press. The move and the release go to B, and the
        // release carries B's client point: 250 minus B's left edge 200 gives (50,40).
        ASSERT_EQ(atA.size(), 1u);
        ASSERT_EQ(atB.size(), 2u);
        EXPECT_EQ(atB[1].msg, WM_LBUTTONUP);
        EXPECT_EQ(LParamToPoint(atB[1].lParam), (TPoint{50, 40}));
    }
}

// The name generator turns the bool into suffixes, so each instance reports as WithCapture or
// WithoutCapture.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutCapture, CaptureTest, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "WithCapture" : "WithoutCapture");
                         });

using MouseTest = WindowTest;

// Qt gives the moves of a held button and its release to the widget that got the press, and
// drops them once that widget is gone (a bar that leaves its dock site mid-drag for a window of
// its own); the capture window takes them all the same. The events come to the top-level
// window's QWindow, as the window system delivers them.
TEST_F(MouseTest, TheCaptureKeepsTheHeldButtonsMovesAndReleaseWhenThePressedWindowGoes) {
    HWND top = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 200, 200));
    HWND child = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(10, 10, 50, 50), top);
    // The child's press hands the capture to the top window and destroys the child while the press
    // is still being handled, so the pressed widget vanishes mid-gesture. The top window drops the
    // capture on the release.
    handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (h == child && msg == WM_LBUTTONDOWN) {
            SetCapture(top);
            DestroyWindow(child);
        }
        if (h == top && msg == WM_LBUTTONUP) ReleaseCapture();
        return false;
    };
    // QPointer clears itself when the widget is deleted, which lets the test prove that the
    // pressed widget is gone and not only its window handle.
    QPointer<QWidget> pressed = HostWidgetOf(child);
    QWindow* window = HostWidgetOf(top)->windowHandle();
    ASSERT_NE(window, nullptr);
    // Each event goes straight to the top-level QWindow with equal local, scene and global points.
    // The queue is then pumped so the resulting messages are dispatched before the next event.
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, at, at, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
        PumpUntilIdle();
    };
    send(QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton, Qt::LeftButton);
    // The press at (30,30) lands in the child, which spans 10..60, and the child's handler
    // destroys it synchronously.
    ASSERT_FALSE(IsWindow(child));
    // As the running program's event loop does soon after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(pressed.isNull()) << "the pressed window's widget is still there";
    // Only the held LeftButton is reported. (150,120) lies outside where the child was, so only
    // the capture can route the move to top.
    send(QEvent::MouseMove, {150, 120}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {150, 120}, Qt::LeftButton, Qt::NoButton);

    // Both messages must arrive at top in top's coordinates, which equal the screen's because top
    // sits at the origin.
    auto got = Got(top, {WM_MOUSEMOVE, WM_LBUTTONUP});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].msg, WM_MOUSEMOVE);
    EXPECT_EQ(LParamToPoint(got[0].lParam), (TPoint{150, 120}));
    EXPECT_EQ(got[1].msg, WM_LBUTTONUP);
    EXPECT_EQ(GetCapture(), NullHWnd);
    // Nothing of Qt's grab outlives the capture: the next window under the pointer gets it.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(MouseTest, HitTestAndSetCursorComeBeforeEachMouseMessage) {
    HWND top = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    HWND child = Create(WS_CHILD | WS_VISIBLE | WS_BORDER, gdi::Bounds(10, 10, 50, 50), top);
    // Creating the windows produces messages of its own; clearing the record leaves only those
    // caused by the move.
    Forget();
    input.MoveTo({30, 30});
    auto got = Got(child, {WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE});
    // The bound is at least three because the move may cause more than one hit test; what matters
    // is that the last two are WM_SETCURSOR and then WM_MOUSEMOVE.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[got.size() - 2].msg, WM_SETCURSOR);
    // WM_SETCURSOR packs the hit-test code in the low word of lParam and the triggering message in
    // the high word. The cast keeps the value unsigned before it is split.
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(got[got.size() - 2].lParam)), HTCLIENT);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(got[got.size() - 2].lParam)), WM_MOUSEMOVE);
    EXPECT_EQ(got.back().msg, WM_MOUSEMOVE);
    // Screen (30,30) minus the child's origin (10,10) is (20,20), and the one-pixel WS_BORDER
    // moves the client origin in by one more, giving (19,19).
    EXPECT_EQ(LParamToPoint(got.back().lParam), (TPoint{19, 19}));

    // On the border: the non-client message, with the hit code and the screen point.
    Forget();
    // x = 10 is the child's left edge, on its border, so the press is a non-client one carrying
    // HTBORDER in wParam and the screen point, not a client point, in lParam.
    input.Press({10, 30});
    auto nc = Got(child, {WM_NCLBUTTONDOWN, WM_LBUTTONDOWN});
    // Only the non-client press is delivered; no WM_LBUTTONDOWN comes with it.
    ASSERT_EQ(nc.size(), 1u);
    EXPECT_EQ(nc[0].msg, WM_NCLBUTTONDOWN);
    EXPECT_EQ(nc[0].wParam, static_cast<WPARAM>(HTBORDER));
    EXPECT_EQ(LParamToPoint(nc[0].lParam), (TPoint{10, 30}));
    input.Release({10, 30});
}

TEST_F(MouseTest, ASecondPressInTimeIsADoubleClick) {
    HWND wnd = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    input.Click({20, 20});
    // The second click comes one millisecond inside the double-click time and one pixel away, and
    // becomes WM_LBUTTONDBLCLK in place of its button-down.
    clock.Advance(GetDoubleClickTime() - 1);
    input.Click({21, 21});
    // The third click comes one millisecond past that time after the second, so it starts over as
    // a plain WM_LBUTTONDOWN.
    clock.Advance(GetDoubleClickTime() + 1);
    input.Click({21, 21});
    auto presses = Got(wnd, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[0].msg, WM_LBUTTONDOWN);
    EXPECT_EQ(presses[1].msg, WM_LBUTTONDBLCLK);
    EXPECT_EQ(presses[2].msg, WM_LBUTTONDOWN);
}

TEST_F(MouseTest, TheWheelGoesToTheFocusWindowInNotchesOf120) {
    HWND top = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    HWND child = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(0, 0, 50, 50), top);
    SetFocus(child);
    // The wheel turns at (80,80), outside the focused child's 50x50 area, yet the message goes to
    // the focus window; -120 is one notch in the negative direction.
    input.Wheel({80, 80}, -120);
    auto wheel = Got(child, {WM_MOUSEWHEEL});
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), -120);
    // Unhandled, it goes on to the parent.
    EXPECT_EQ(Got(top, {WM_MOUSEWHEEL}).size(), 1u);
}

TEST_F(MouseTest, LeavingATrackedWindowPostsMouseLeaveOnce) {
    HWND a = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(100, 0, 100, 100));
    // The pointer starts inside A, so the tracking request is made while A is under it.
    input.MoveTo({50, 50});
    TRACKMOUSEEVENT track{TME_LEAVE, a, 0};
    ASSERT_TRUE(TrackMouseEvent(&track));
    // A move that stays inside A posts nothing.
    input.MoveTo({60, 50});
    EXPECT_TRUE(Got(a, {WM_MOUSELEAVE}).empty());
    // The first move into the second window posts WM_MOUSELEAVE and ends the tracking. Coming back
    // to A and leaving again posts nothing more because nothing re-armed it, so exactly one
    // arrives.
    input.MoveTo({150, 50});
    input.MoveTo({50, 50});
    input.MoveTo({150, 50});
    EXPECT_EQ(Got(a, {WM_MOUSELEAVE}).size(), 1u);
}

TEST_F(MouseTest, TheRightButtonMakesAContextMenuMessageThatClimbsToTheParent) {
    HWND top = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    HWND child = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(10, 10, 50, 50), top);
    // The right click lands in the child. With no handler answering WM_CONTEXTMENU, it reaches top
    // with the child's handle in wParam and the screen point in lParam.
    input.Click({20, 30}, Qt::RightButton);
    auto menu = Got(top, {WM_CONTEXTMENU});
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].wParam, static_cast<WPARAM>(child));
    EXPECT_EQ(LParamToPoint(menu[0].lParam), (TPoint{20, 30}));
}

using KeyboardTest = WindowTest;

TEST_F(KeyboardTest, KeysReachTheFocusWindowWithTheirCharactersInWindows1252) {
    HWND top = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    HWND edit = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(0, 0, 50, 20), top);
    SetFocus(edit);
    // Key_A with text "a" gives WM_KEYDOWN with the virtual key 'A', then WM_CHAR 'a', then
    // WM_KEYUP whose lParam carries KF_UP.
    input.Key(Qt::Key_A, "a");
    // The record holds four messages in all, so é arrives only as a WM_CHAR, carrying 0xE9, its
    // Windows-1252 code.
    input.Key(Qt::Key_Eacute, QString::fromUtf8("\xC3\xA9"));
    auto got = Got(edit, {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].msg, WM_KEYDOWN);
    EXPECT_EQ(got[0].wParam, WPARAM{'A'});
    EXPECT_EQ(got[1].msg, WM_CHAR);
    EXPECT_EQ(got[1].wParam, WPARAM{'a'});
    EXPECT_EQ(got[2].msg, WM_KEYUP);
    EXPECT_EQ(got[2].lParam & KF_UP, KF_UP);
    EXPECT_EQ(got[3].msg, WM_CHAR);
    EXPECT_EQ(got[3].wParam, WPARAM{0xE9});
}

// F1 asks once for help on the window with the keys, which nobody answering passes up to its
// parent; Ctrl+F1 asks for nothing.
TEST_F(KeyboardTest, F1AsksForHelpOnTheFocusWindowAndTheRequestClimbsToItsParent) {
    HWND top = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    HWND edit = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(0, 0, 50, 20), top);
    SetFocus(edit);
    std::vector<std::pair<HWND, HWND>> asked; // the window asked, the window the help is on
    // The call-window-procedure hook sees each sent WM_HELP with the window it is sent to and,
    // through HELPINFO, the window the help is about.
    HHOOK hook = SetWindowsHookEx(WH_CALLWNDPROC, [&](int, WPARAM, LPARAM l) -> LRESULT {
        auto* info = reinterpret_cast<CWPSTRUCT*>(l);
        if (info->message == WM_HELP)
            asked.emplace_back(info->hwnd, reinterpret_cast<HELPINFO*>(info->lParam)->hItemHandle);
        return 0;
    });
    // Plain F1 sends WM_HELP to edit; left unanswered, it is sent on to top with hItemHandle still
    // naming edit.
    input.Key(Qt::Key_F1);
    // Holding Ctrl around the second F1 must add nothing to the list.
    input.KeyDown(Qt::Key_Control);
    input.Key(Qt::Key_F1);
    input.KeyUp(Qt::Key_Control);
    // The hook captures the local vector by reference, so it is removed before the check and
    // before the vector goes out of scope.
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(asked, (std::vector<std::pair<HWND, HWND>>{{edit, edit}, {top, edit}}));
}

// The test driver's keys by virtual-key code reach the window as those very codes: the tests
// above this layer name keys as the program does.
TEST_F(KeyboardTest, TheDriversVirtualKeysArriveAsTheCodesTheyName) {
    HWND wnd = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    SetFocus(wnd);
    // Covers editing, navigation, function, letter, digit, numpad and modifier keys; VK_NUMPAD0 +
    // 7 is numpad 7.
    const int keys[] = {VK_RETURN, VK_ESCAPE, VK_TAB,   VK_BACK, VK_DELETE, VK_INSERT,
                        VK_HOME,   VK_END,    VK_LEFT,  VK_UP,   VK_RIGHT,  VK_DOWN,
                        VK_PRIOR,  VK_NEXT,   VK_SPACE, VK_APPS, VK_F1,     VK_F4,
                        'A',       'Z',       '0',      '9',     VK_ADD,    VK_NUMPAD0 + 7,
                        VK_SHIFT,  VK_CONTROL};
    for (int key : keys) {
        // Clearing before each key lets the check demand exactly the down and the up of that one
        // key.
        Forget();
        input.TypeKey(key);
        auto got = Got(wnd, {WM_KEYDOWN, WM_KEYUP});
        // Streaming the code into the failure message names the key that broke.
        ASSERT_EQ(got.size(), 2u) << key;
        EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(key)) << key;
        EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(key)) << key;
    }
    // A modifier held by its code is down for the key typed under it.
    Forget();
    bool ctrlSeen = false;
    // The handler samples GetKeyState while the 'C' down is handled; a negative value means the
    // down bit is set.
    handler = [&](HWND h, UINT msg, WPARAM w, LPARAM, LRESULT&) {
        if (h == wnd && msg == WM_KEYDOWN && w == 'C') ctrlSeen = GetKeyState(VK_CONTROL) < 0;
        return false;
    };
    input.HoldKey(VK_CONTROL);
    input.TypeKey('C');
    input.ReleaseKey(VK_CONTROL);
    EXPECT_TRUE(ctrlSeen);
    // After the release the state is non-negative again, so the held Ctrl does not leak into later
    // input.
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(KeyboardTest, AKeyDownHandlerCanTakeItsPendingCharacterFromTheQueue) {
    HWND wnd = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    SetFocus(wnd);
    std::vector<WPARAM> taken;
    // On WM_KEYDOWN the handler takes the WM_CHAR already queued for this key with PM_REMOVE, then
    // returns true to answer the down itself.
    handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (h != wnd || msg != WM_KEYDOWN) return false;
        MSG pending;
        if (core::PeekMessage(pending, wnd, WM_CHAR, WM_CHAR, core::PM_REMOVE))
            taken.push_back(pending.wParam);
        return true;
    };
    input.Key(Qt::Key_X, "x");
    EXPECT_EQ(taken, std::vector<WPARAM>{'x'});
    // Because the character was taken from the queue, the window never receives it as a message.
    EXPECT_TRUE(Got(wnd, {WM_CHAR}).empty());
}

TEST_F(KeyboardTest, AltMakesSystemKeysAndTheKeyStateFollowsTheMessages) {
    HWND wnd = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    SetFocus(wnd);
    bool altDownSeen = false;
    // GetKeyState is sampled while the Alt+F down is handled, proving that the state changes in
    // step with the messages.
    handler = [&](HWND h, UINT msg, WPARAM w, LPARAM, LRESULT&) {
        if (h == wnd && msg == WM_SYSKEYDOWN && w == 'F') altDownSeen = GetKeyState(VK_MENU) < 0;
        return false;
    };
    input.KeyDown(Qt::Key_Alt);
    input.Key(Qt::Key_F, "f");
    input.KeyUp(Qt::Key_Alt);
    // The five recorded messages begin with the Alt down, then F's WM_SYSKEYDOWN flagged with
    // KF_ALTDOWN, then its WM_SYSCHAR; with Alt held no plain key message is counted.
    auto got = Got(wnd, {WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_KEYDOWN, WM_CHAR});
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].wParam, WPARAM{VK_MENU});
    EXPECT_EQ(got[1].msg, WM_SYSKEYDOWN);
    EXPECT_EQ(got[1].lParam & KF_ALTDOWN, KF_ALTDOWN);
    EXPECT_EQ(got[2].msg, WM_SYSCHAR);
    EXPECT_TRUE(altDownSeen);
    // After Alt is released, both the message-synchronised state and the asynchronous state report
    // the key up.
    EXPECT_GE(GetKeyState(VK_MENU), 0);
    EXPECT_GE(GetAsyncKeyState(VK_MENU), 0);

    Forget();
    // F10 alone, with no Alt, still comes as WM_SYSKEYDOWN and never as WM_KEYDOWN.
    input.Key(Qt::Key_F10);
    auto f10 = Got(wnd, {WM_SYSKEYDOWN, WM_KEYDOWN});
    ASSERT_EQ(f10.size(), 1u);
    EXPECT_EQ(f10[0].msg, WM_SYSKEYDOWN);
}

TEST_F(KeyboardTest, TheKeyTableGivesThePlatformsCodes) {
    struct Case {
        int qt;
        Qt::KeyboardModifiers modifiers;
        int vk;
    };
    // Each case pairs a Qt key and its modifiers with the expected code. The keypad modifier turns
    // Key_7 into numpad 7, F12 is VK_F1 plus 11, Return and Enter share VK_RETURN, Alt maps to the
    // left-hand VK_LMENU, Backtab maps to VK_TAB, and an unknown key gives 0.
    const Case cases[] = {
        {Qt::Key_Q, {}, 'Q'},
        {Qt::Key_7, {}, '7'},
        {Qt::Key_7, Qt::KeypadModifier, VK_NUMPAD0 + 7},
        {Qt::Key_F12, {}, VK_F1 + 11},
        {Qt::Key_Escape, {}, VK_ESCAPE},
        {Qt::Key_Return, {}, VK_RETURN},
        {Qt::Key_Enter, {}, VK_RETURN},
        {Qt::Key_PageDown, {}, VK_NEXT},
        {Qt::Key_Menu, {}, VK_APPS},
        {Qt::Key_Alt, {}, VK_LMENU},
        {Qt::Key_Minus, {}, VK_OEM_MINUS},
        {Qt::Key_Backtab, {}, VK_TAB},
        {Qt::Key_unknown, {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyFromQt(c.qt, c.modifiers), c.vk) << c.qt;
}

using HookTest = WindowTest;

TEST_F(HookTest, AKeyboardHookSwallowsAKeyBeforeTheFocusWindowSeesIt) {
    HWND wnd = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    SetFocus(wnd);
    std::vector<WPARAM> hooked;
    // hook starts null because the lambda captures it by reference for CallNextHookEx; the
    // assignment stores the real handle before any key is typed.
    HHOOK hook = NullHook;
    hook = SetWindowsHookEx(WH_KEYBOARD, [&](int code, WPARAM w, LPARAM l) -> LRESULT {
        hooked.push_back(w);
        // Returning non-zero for an HC_ACTION with 'S' swallows it. Both the down and the up of
        // the first S carry 'S', so neither reaches the window and no character is made from it.
        if (code == HC_ACTION && w == 'S') return 1;
        return CallNextHookEx(hook, code, w, l);
    });
    input.Key(Qt::Key_S, "s");
    input.Key(Qt::Key_T, "t");
    UnhookWindowsHookEx(hook);
    // After unhooking the same key passes through, so the window's record ends with the 'S' down
    // and the 's' character.
    input.Key(Qt::Key_S, "s");

    auto got = Got(wnd, {WM_KEYDOWN, WM_CHAR});
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].wParam, WPARAM{'T'});
    EXPECT_EQ(got[1].wParam, WPARAM{'t'});
    EXPECT_EQ(got[2].wParam, WPARAM{'S'});
    EXPECT_EQ(got[3].wParam, WPARAM{'s'});
    // The hook saw the first S's down and up and T's down and up; the S typed after unhooking is
    // absent.
    EXPECT_EQ(hooked, (std::vector<WPARAM>{'S', 'S', 'T', 'T'}));
}

TEST_F(HookTest, AMouseHookSeesEachPhysicalPressOnceEvenWhenPeekedFirst) {
    HWND wnd = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    std::vector<WPARAM> hooked;
    HHOOK hook = SetWindowsHookEx(WH_MOUSE, [&](int code, WPARAM w, LPARAM l) -> LRESULT {
        auto* info = reinterpret_cast<MOUSEHOOKSTRUCT*>(l);
        // Moves are skipped so only button messages are recorded; each must name wnd and the
        // screen point (30,40).
        if (code == HC_ACTION && w != WM_MOUSEMOVE) {
            hooked.push_back(w);
            EXPECT_EQ(info->hwnd, wnd);
            EXPECT_EQ(info->pt, (TPoint{30, 40}));
        }
        return 0;
    });
    handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (h == wnd && msg == WM_LBUTTONDOWN) {
            // Drag detection looks ahead without taking.
            MSG ahead;
            core::PeekMessage(ahead, NullHWnd, WM_MOUSEFIRST, WM_MOUSELAST, core::PM_NOREMOVE);
        }
        return false;
    };
    input.MoveTo({30, 40});
    input.Press({30, 40});
    input.Release({30, 40});
    UnhookWindowsHookEx(hook);
    // Each physical press and release appears once, despite the look-ahead peek made while the
    // press was handled.
    EXPECT_EQ(hooked, (std::vector<WPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(Got(wnd, {WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(HookTest, AMouseHookThatSwallowsKeepsTheClickFromTheWindow) {
    HWND wnd = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    HHOOK hook = SetWindowsHookEx(
        WH_MOUSE, [](int, WPARAM w, LPARAM) -> LRESULT { return w == WM_LBUTTONDOWN ? 1 : 0; });
    input.Click({10, 10});
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(Got(wnd, {WM_LBUTTONDOWN}).empty());
    EXPECT_EQ(Got(wnd, {WM_LBUTTONUP}).size(), 1u);
}

TEST_F(HookTest, APressOnADisabledWindowReachesTheMouseHookAsHtErrorOnItsTopWindow) {
    HWND top = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    HWND child = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(10, 10, 50, 50), top);
    // Disabling top also keeps the child inside it from getting the click, as the checks at the
    // end show.
    EnableWindow(top, 0);
    std::vector<std::pair<WPARAM, HWND>> hooked;
    std::vector<UINT> codes;
    HHOOK hook = SetWindowsHookEx(WH_MOUSE, [&](int code, WPARAM w, LPARAM l) -> LRESULT {
        auto* info = reinterpret_cast<MOUSEHOOKSTRUCT*>(l);
        // Non-client moves are skipped so that only the button messages are recorded.
        if (code == HC_ACTION && w != WM_NCMOUSEMOVE) {
            hooked.emplace_back(w, info->hwnd);
            codes.push_back(info->wHitTestCode);
            EXPECT_EQ(info->pt, (TPoint{30, 30}));
        }
        return 0;
    });
    Forget();
    input.Click({30, 30}, Qt::RightButton);
    UnhookWindowsHookEx(hook);
    // The right click on the disabled window's child comes to the hook as non-client button
    // messages addressed to top, each with hit code HTERROR.
    EXPECT_EQ(hooked, (std::vector<std::pair<WPARAM, HWND>>{{WM_NCRBUTTONDOWN, top},
                                                            {WM_NCRBUTTONUP, top}}));
    EXPECT_EQ(codes, (std::vector<UINT>{static_cast<UINT>(HTERROR), static_cast<UINT>(HTERROR)}));
    // Nothing else hears of it: no client press, no context menu.
    EXPECT_TRUE(Got(child, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}).empty());
    EXPECT_TRUE(Got(top, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}).empty());
}

TEST_F(HookTest, AGetMessageHookCanTurnASystemKeyIntoNothing) {
    HWND wnd = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    SetFocus(wnd);
    HHOOK hook = SetWindowsHookEx(WH_GETMESSAGE, [](int, WPARAM, LPARAM l) -> LRESULT {
        auto* msg = reinterpret_cast<MSG*>(l);
        // Rewriting the message to WM_NULL in the get-message hook makes the Alt+Space down do
        // nothing, so neither it nor its WM_SYSCHAR is delivered.
        if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_SPACE) msg->message = WM_NULL;
        return 0;
    });
    input.KeyDown(Qt::Key_Alt);
    input.Key(Qt::Key_Space, " ");
    input.Key(Qt::Key_Down);
    input.KeyUp(Qt::Key_Alt);
    UnhookWindowsHookEx(hook);
    auto got = Got(wnd, {WM_SYSKEYDOWN, WM_SYSCHAR});
    // Only the Alt down and the Down-arrow down remain; Down makes no character.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, WPARAM{VK_MENU});
    EXPECT_EQ(got[1].wParam, WPARAM{VK_DOWN});
}

TEST_F(HookTest, TheCallWindowProcedureHookSeesSentMessagesAndCanSwallowOne) {
    HWND wnd = Create(WS_POPUP, gdi::Bounds(0, 0, 100, 100));
    std::vector<UINT> seen;
    HHOOK hook = SetWindowsHookEx(WH_CALLWNDPROC, [&](int, WPARAM, LPARAM l) -> LRESULT {
        auto* info = reinterpret_cast<CWPSTRUCT*>(l);
        // Messages for other windows pass untouched, so the list holds only wnd's.
        if (info->hwnd != wnd) return 0;
        seen.push_back(info->message);
        if (info->message == WM_USER + 1) {
            // Swallowing: the window's procedure is replaced for exactly one call.
            auto old = std::make_shared<core::WNDPROC>();
            *old = core::SetWindowProc(
                wnd, [wnd = info->hwnd, old](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
                    // The replacement restores the saved procedure before answering 1, so the next
                    // message reaches the window's own procedure again.
                    core::SetWindowProc(wnd, *old);
                    return 1;
                });
        }
        return 0;
    });
    core::SendMessage(wnd, WM_USER, 0, 0);
    // The swallowed message returns the replacement's 1, and the window's own procedure never
    // records it.
    EXPECT_EQ(core::SendMessage(wnd, WM_USER + 1, 0, 0), 1);
    core::SendMessage(wnd, WM_USER + 2, 0, 0);
    // Posted messages are dispatched, not sent: the hook does not see them.
    core::PostMessage(wnd, WM_USER + 3, 0, 0);
    PumpUntilIdle();
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_USER + 2}));
    // The window's record holds WM_USER, WM_USER + 2 and the posted WM_USER + 3, so its second
    // entry is WM_USER + 2.
    auto got = Got(wnd, {WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3});
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].msg, WM_USER + 2);
}

TEST_F(HookTest, TheCallWindowProcedureHookMaySendAMessageToAnotherWindow) {
    HWND asked = Create(WS_POPUP, gdi::Bounds(0, 0, 100, 100));
    HWND instead = Create(WS_POPUP, gdi::Bounds(200, 0, 100, 100));
    HHOOK hook = SetWindowsHookEx(WH_CALLWNDPROC, [&](int, WPARAM, LPARAM l) -> LRESULT {
        auto* info = reinterpret_cast<CWPSTRUCT*>(l);
        // Rewriting hwnd in the CWPSTRUCT redirects the message: WM_USER + 1 with wParam 7 is
        // delivered to instead and never to asked.
        if (info->hwnd == asked && info->message == WM_USER + 1) info->hwnd = instead;
        return 0;
    });
    core::SendMessage(asked, WM_USER, 0, 0);
    core::SendMessage(asked, WM_USER + 1, 7, 0);
    UnhookWindowsHookEx(hook);
    auto atAsked = Got(asked, {WM_USER, WM_USER + 1});
    ASSERT_EQ(atAsked.size(), 1u);
    EXPECT_EQ(atAsked[0].msg, WM_USER);
    auto atInstead = Got(instead, {WM_USER, WM_USER + 1});
    ASSERT_EQ(atInstead.size(), 1u);
    EXPECT_EQ(atInstead[0].msg, WM_USER + 1);
    EXPECT_EQ(atInstead[0].wParam, 7u);
}

using ActivationTest = WindowTest;

TEST_F(ActivationTest, ShowingActivatesUnlessToldNotToAndFocusFollows) {
    HWND main = Create(WS_OVERLAPPEDWINDOW, gdi::Bounds(0, 0, 300, 200));
    HWND popup = Create(WS_POPUP, gdi::Bounds(10, 10, 50, 50), main);
    ShowWindow(main, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main);
    // Showing main activates it, and the recorded order is WM_ACTIVATEAPP with wParam 1,
    // WM_NCACTIVATE, WM_ACTIVATE with WA_ACTIVE, then WM_SETFOCUS. Focus then rests on main
    // itself.
    auto activate = Got(main, {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS});
    ASSERT_EQ(activate.size(), 4u);
    EXPECT_EQ(activate[0].wParam, WPARAM{1});
    EXPECT_EQ(activate[2].wParam, WA_ACTIVE);

    // SW_SHOWNA shows the owned popup without taking the activation, so popup gets no WM_ACTIVATE.
    ShowWindow(popup, SW_SHOWNA);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_TRUE(Got(popup, {WM_ACTIVATE}).empty());

    Forget();
    // Deactivating the application clears both the active window and the focus. Main hears
    // WA_INACTIVE and WM_ACTIVATEAPP 0, and the popup, though never active, is told of the
    // application's deactivation as well.
    input.DeactivateApplication();
    EXPECT_EQ(GetActiveWindow(), NullHWnd);
    EXPECT_EQ(GetFocus(), NullHWnd);
    EXPECT_EQ(Got(main, {WM_ACTIVATE}).front().wParam, WA_INACTIVE);
    auto app = Got(main, {WM_ACTIVATEAPP});
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(app[0].wParam, WPARAM{0});
    EXPECT_EQ(Got(popup, {WM_ACTIVATEAPP}).size(), 1u);

    input.ActivateWindow(main);
    EXPECT_EQ(GetActiveWindow(), main);
}

TEST_F(ActivationTest, TheFrameLooksActiveAfterAnActiveNcActivateUntilAnInactiveOne) {
    HWND main = Create(WS_OVERLAPPEDWINDOW, gdi::Bounds(0, 0, 300, 200));
    HWND dialog = Create(WS_OVERLAPPEDWINDOW, gdi::Bounds(20, 20, 100, 80), main);
    ShowWindow(main, SW_SHOW);
    EXPECT_TRUE(IsFrameActive(main));
    ShowWindow(dialog, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), dialog);
    // Activating the owned dialog leaves main's frame looking inactive.
    EXPECT_FALSE(IsFrameActive(main));
    // The owned window keeps its owner looking active, as a dialog that edits it does.
    core::SendMessage(main, WM_NCACTIVATE, 1, 0);
    EXPECT_TRUE(IsFrameActive(main));
    EXPECT_TRUE(IsFrameActive(dialog));
    // After the application deactivates, an inactive WM_NCACTIVATE sent by the program turns
    // main's frame inactive again.
    input.DeactivateApplication();
    core::SendMessage(main, WM_NCACTIVATE, 0, 0);
    EXPECT_FALSE(IsFrameActive(main));
}

TEST_F(ActivationTest, AClickOnAnInactiveWindowAsksWhetherToActivate) {
    HWND a = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    HWND menu = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(200, 0, 100, 100), a);
    SetActiveWindow(a);
    Forget();
    // Answering WM_MOUSEACTIVATE with MA_NOACTIVATE keeps the click from activating menu, while
    // the press itself is still delivered.
    handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& result) {
        if (h == menu && msg == WM_MOUSEACTIVATE) {
            result = MA_NOACTIVATE;
            return true;
        }
        return false;
    };
    input.Click({250, 50});
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(Got(menu, {WM_LBUTTONDOWN}).size(), 1u);
    // Without the handler the click activates menu, and its WM_ACTIVATE reports that a click
    // caused it.
    handler = nullptr;
    input.Click({250, 50});
    EXPECT_EQ(GetActiveWindow(), menu);
    auto activate = Got(menu, {WM_ACTIVATE});
    ASSERT_EQ(activate.size(), 1u);
    EXPECT_EQ(activate[0].wParam, WA_CLICKACTIVE);
}

// A control that takes the focus back to a sibling as it loses it to another top-level window
// (clicked, or activated by the program) leaves the activation and the focus together: the
// focused window is in the active one, and the control hears its loss once.
TEST_F(ActivationTest, AControlTakingTheFocusBackAsItLosesItKeepsFocusAndActivationTogether) {
    // Each pass makes fresh windows and destroys them at its end, so the second pass starts with
    // no leftovers.
    for (const bool ByClick : {true, false}) {
        SCOPED_TRACE(ByClick ? "a click" : "the program");
        HWND a = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
        HWND first = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(0, 0, 50, 20), a);
        HWND second = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(0, 30, 50, 20), a);
        HWND b = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, gdi::Bounds(200, 0, 100, 100));
        SetActiveWindow(a);
        SetFocus(first);
        ASSERT_EQ(GetFocus(), first);
        Forget();
        bool taken = false;
        // first takes the focus back into its sibling on its first WM_KILLFOCUS only; the flag
        // limits the takeback to once.
        handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT&) {
            if (h == first && msg == WM_KILLFOCUS && !taken) {
                taken = true;
                SetFocus(second);
            }
            return false;
        };
        // Either a click on b at (250,50) or a direct SetActiveWindow moves the activation away
        // from a.
        if (ByClick)
            input.Click({250, 50});
        else
            SetActiveWindow(b);
        PumpUntilIdle();
        handler = nullptr;
        EXPECT_NE(GetFocus(), NullHWnd);
        // Whatever wins, the focus must sit inside the active top-level window, meaning its root
        // ancestor is the active window.
        EXPECT_EQ(GetAncestor(GetFocus(), GA_ROOT), GetActiveWindow());
        // first is told of its loss once, even though the focus passes through second.
        EXPECT_EQ(Got(first, {WM_KILLFOCUS}).size(), 1u);
        DestroyWindow(b);
        DestroyWindow(a);
        PumpUntilIdle();
    }
}

// The program putting the focus into a field of another window while the window losing the
// activation takes the focus back into itself (as its control loses the focus, or as it hears of
// its deactivation): the focus and the activation end up in the same window.
TEST_F(ActivationTest, FocusingAFieldOfAnotherWindowThatIsRefusedKeepsFocusAndActivationTogether) {
    for (const bool OnDeactivation : {false, true}) {
        SCOPED_TRACE(OnDeactivation ? "taken back on its deactivation"
                                    : "taken back as it loses it");
        HWND a = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
        HWND first = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(0, 0, 50, 20), a);
        HWND second = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(0, 30, 50, 20), a);
        HWND b = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, gdi::Bounds(200, 0, 100, 100));
        HWND field = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(0, 0, 50, 20), b);
        SetActiveWindow(a);
        SetFocus(first);
        ASSERT_EQ(GetFocus(), first);
        Forget();
        bool taken = false;
        handler = [&](HWND h, UINT msg, WPARAM w, LPARAM, LRESULT&) {
            // In one run a takes the focus back when it hears WA_INACTIVE; in the other, first
            // takes it back on its WM_KILLFOCUS.
            const bool Losing = OnDeactivation ? h == a && msg == WM_ACTIVATE && w == WA_INACTIVE
                                               : h == first && msg == WM_KILLFOCUS;
            if (Losing && !taken) {
                taken = true;
                SetFocus(second);
            }
            return false;
        };
        // Focusing b's field from the program is what starts a's loss of the activation.
        SetFocus(field);
        PumpUntilIdle();
        handler = nullptr;
        EXPECT_NE(GetFocus(), NullHWnd);
        EXPECT_EQ(GetAncestor(GetFocus(), GA_ROOT), GetActiveWindow());
        DestroyWindow(b);
        DestroyWindow(a);
        PumpUntilIdle();
    }
}

TEST_F(ActivationTest, TimersOfRealWindowsArriveAsWmTimerOnTheManualClock) {
    HWND wnd = Create(WS_POPUP, gdi::Bounds(0, 0, 10, 10));
    // Timer id 7 fires every 50 ms. Running the manual clock for 120 ms crosses 50 and 100, giving
    // exactly two WM_TIMER messages, each carrying id 7.
    core::SetTimer(wnd, 7, 50);
    core::RunFor(clock, 120);
    auto ticks = Got(wnd, {WM_TIMER});
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].wParam, WPARAM{7});
}

using ScreenTest = WindowTest;

TEST_F(ScreenTest, TheMonitorOfAPointAndItsWorkArea) {
    MONITORINFO info;
    // Two monitors are checked. The primary spans (0,0)-(1024,768) with a work area that stops at
    // 740. The second lies to its right at (1024,0)-(2048,768) and has no primary flag.
    ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint({1500, 100}, MONITOR_DEFAULTTONULL), &info));
    EXPECT_EQ(info.rcMonitor, (TRect{1024, 0, 2048, 768}));
    EXPECT_EQ(info.dwFlags, DWORD{0});
    // (5000,100) lies past both monitors, so MONITOR_DEFAULTTONULL gives none; (-50,300) lies left
    // of the primary, and MONITOR_DEFAULTTONEAREST picks the primary.
    EXPECT_EQ(MonitorFromPoint({5000, 100}, MONITOR_DEFAULTTONULL), NullMonitor);
    ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint({-50, 300}, MONITOR_DEFAULTTONEAREST), &info));
    EXPECT_EQ(info.rcWork, (TRect{0, 0, 1024, 740}));
    EXPECT_EQ(info.dwFlags, DWORD{MONITORINFOF_PRIMARY});
    TRect work;
    // SPI_GETWORKAREA reports the primary monitor's work area.
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work, (TRect{0, 0, 1024, 740}));
}

TEST(SystemParametersTest, OneWheelNotchScrollsThreeLines) {
    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 3u);
    // With no buffer to write into, the query fails.
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, nullptr, 0));
}

} // namespace
} // namespace platform::win::test

namespace platform::win::test {
namespace {

using CursorTest = WindowTest;

TEST_F(CursorTest, TheDefaultSetCursorShowsTheClassCursorInTheClientAreaAndSizeCursorsOnTheFrame) {
    WNDCLASS cls;
    // The class uses DefWindowProc, so the default WM_SETCURSOR answers with the class cursor.
    cls.lpfnWndProc = DefWindowProc;
    cls.hCursor = LoadCursor(IDC_IBEAM);
    cls.lpszClassName = "IBeamWindow";
    RegisterClass(cls);
    HWND top = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 200, 200));
    HWND edit = CreateWindowEx(0, "IBeamWindow", "", WS_CHILD | WS_VISIBLE | WS_THICKFRAME, 10, 10,
                               100, 100, top);
    // (50,50) is inside edit's client area, so the class's I-beam shows.
    input.MoveTo({50, 50});
    EXPECT_EQ(GetCursor(), LoadCursor(IDC_IBEAM));
    // x = 10 is on edit's left sizing frame, so the horizontal sizing cursor shows.
    input.MoveTo({10, 50});
    EXPECT_EQ(GetCursor(), LoadCursor(IDC_SIZEWE));
    DestroyWindow(edit);
}

TEST_F(CursorTest, TheScreenCursorTableMapsNumbersToCursors) {
    // The table's shown entries: -21 gives the hand cursor, and 2100 gives the arrow until it is
    // replaced.
    EXPECT_EQ(ScreenCursor(-21), LoadCursor(IDC_HAND));
    EXPECT_EQ(ScreenCursor(2100), LoadCursor(IDC_ARROW));
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // A transparent 32x32 image with hot spot (3,4) makes a cursor whose hot spot survives the
    // trip back to a QCursor.
    HCURSOR own = CreateCursorFromImage(image, 3, 4);
    SetScreenCursor(2100, own);
    EXPECT_EQ(ScreenCursor(2100), own);
    EXPECT_EQ(QtCursorOf(own).hotSpot(), QPoint(3, 4));
    // The arrow is put back before own is destroyed, so the table holds no destroyed cursor for
    // later tests.
    SetScreenCursor(2100, LoadCursor(IDC_ARROW));
    DestroyCursor(own);
}

using CancelModeTest = WindowTest;

TEST_F(CancelModeTest, LosingTheApplicationsActivationCancelsTheModeOfTheCaptureWindow) {
    HWND main = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    SetCapture(main);
    // Deactivating the application sends WM_CANCELMODE once to the window holding the capture, and
    // no capture remains afterwards.
    input.DeactivateApplication();
    EXPECT_EQ(Got(main, {WM_CANCELMODE}).size(), 1u);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

TEST(KeyboardLayoutTest, CharactersOfKeysFollowShiftCapsLockAndCtrl) {
    std::uint8_t state[256] = {};
    std::uint16_t c = 0;
    struct Case {
        UINT vk;
        bool shift, caps, ctrl;
        int count;
        std::uint16_t ch;
    };
    // Shift and Caps Lock each flip a letter's case and cancel each other out. Shift+2 gives '@',
    // Ctrl+A gives control character 1, and F1 writes no character, so its count is 0.
    const Case cases[] = {
        {'A', false, false, false, 1, 'a'},          {'A', true, false, false, 1, 'A'},
        {'A', false, true, false, 1, 'A'},           {'A', true, true, false, 1, 'a'},
        {'2', true, false, false, 1, '@'},           {'A', false, false, true, 1, 1},
        {VK_OEM_MINUS, false, false, false, 1, '-'}, {VK_F1, false, false, false, 0, 0},
    };
    for (const auto& k : cases) {
        // Shift and Ctrl count as down through the high bit 0x80; Caps Lock counts as on through
        // the toggle bit 0x01.
        state[VK_SHIFT] = k.shift ? 0x80 : 0;
        state[VK_CAPITAL] = k.caps ? 0x01 : 0;
        state[VK_CONTROL] = k.ctrl ? 0x80 : 0;
        // c is reset so that a case writing nothing cannot pass on the previous character.
        c = 0;
        // ToAscii returns the number of characters it wrote; the scan code is first looked up from
        // the virtual key.
        EXPECT_EQ(ToAscii(k.vk, MapVirtualKey(k.vk, MAPVK_VK_TO_VSC), state, &c, 0), k.count)
            << k.vk;
        if (k.count) {
            EXPECT_EQ(c, k.ch) << k.vk;
        }
    }
    // Virtual key to scan code and back gives 'Q' again.
    EXPECT_EQ(MapVirtualKey(MapVirtualKey('Q', MAPVK_VK_TO_VSC), MAPVK_VSC_TO_VK), UINT{'Q'});
}

TEST(KeyboardLayoutTest, VkKeyScanGivesTheKeyAndTheShiftThatMakeACharacter) {
    struct Case {
        char ch;
        int result;
    };
    // The low byte is the virtual key and 0x100 asks for Shift: 'a' needs A alone, 'A' needs
    // Shift+A, '%' needs Shift+5 and '?' needs Shift+VK_OEM_2. A character no key makes, here
    // 0x01, gives -1.
    for (const Case& c : {Case{'a', 'A'}, Case{'A', 0x100 | 'A'}, Case{'5', '5'},
                          Case{'%', 0x100 | '5'}, Case{'-', VK_OEM_MINUS},
                          Case{'?', 0x100 | VK_OEM_2}, Case{' ', VK_SPACE}, Case{'\x01', -1}})
        EXPECT_EQ(VkKeyScan(c.ch), c.result) << c.ch;
}

} // namespace
} // namespace platform::win::test

namespace platform::win::test {
namespace {

TEST_F(ActivationTest, ClosingTheActiveWindowActivatesItsOwner) {
    HWND main = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, gdi::Bounds(0, 0, 300, 200));
    // The dialog is owned by main and has a modal frame; focusing its edit makes the dialog the
    // active window.
    HWND dialog = Create(WS_CAPTION | WS_SYSMENU | WS_VISIBLE, gdi::Bounds(20, 20, 100, 80), main,
                         WS_EX_DLGMODALFRAME);
    HWND edit = Create(WS_CHILD | WS_VISIBLE, gdi::Bounds(0, 0, 50, 20), dialog);
    SetFocus(edit);
    EXPECT_EQ(GetActiveWindow(), dialog);
    Forget();
    // Posting SC_CLOSE and pumping lets the default close handling destroy the dialog.
    core::PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpUntilIdle();
    EXPECT_FALSE(core::IsWindow(dialog));
    // The activation passes to the owner and the focus to main itself. The application stays
    // active throughout, so main gets no WM_ACTIVATEAPP, and edit hears of its focus loss once.
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_EQ(Got(main, {WM_ACTIVATEAPP}).size(), 0u);
    EXPECT_EQ(Got(edit, {WM_KILLFOCUS}).size(), 1u);
}

} // namespace
} // namespace platform::win::test

namespace platform::win::test {
namespace {

TEST_F(MouseTest, CaptureTakenWhileLaterInputWaitsInTheQueueStillGetsThatInput) {
    HWND a = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 100, 100));
    HWND b = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(200, 0, 100, 100));
    // A takes the capture only while handling its press, which happens after the move and the
    // release are already queued.
    handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (h == a && msg == WM_LBUTTONDOWN) SetCapture(a);
        return false;
    };
    // Events go to TranslateQtEvent with no target window and nothing pumped in between, so all
    // three wait in the queue as input.
    auto send = [](QEvent::Type type, QPointF p, Qt::MouseButtons buttons) {
        QMouseEvent e(type, p, p, p, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        TranslateQtEvent(NullHWnd, &e);
    };
    // All three arrive before the press is dispatched.
    send(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    send(QEvent::MouseMove, {250, 50}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {250, 50}, Qt::NoButton);
    // Pumping now dispatches the press, and the capture it takes must still route the queued move
    // and release to A.
    PumpUntilIdle();
    auto atA = Got(a, {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP});
    ASSERT_EQ(atA.size(), 3u);
    // The release keeps its point in A's coordinates, (250,50), since A sits at the screen origin.
    EXPECT_EQ(LParamToPoint(atA[2].lParam), (TPoint{250, 50}));
    EXPECT_TRUE(Got(b, {WM_MOUSEMOVE, WM_LBUTTONUP}).empty());
    // No handler here drops the capture on button-up, so the test releases it itself.
    ReleaseCapture();
}

} // namespace
} // namespace platform::win::test
