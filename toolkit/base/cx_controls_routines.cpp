/*
 * Mostly stateless helpers over the window system for controls: handle and window ancestry checks,
 * screen and input queries, character tests and text cleanup. The one shared state is the popup
 * owner resolver, which cxSetPopupOwnerWindowResolver replaces and cxGetPopupOwnerWindow consults,
 * passing the window through unchanged while none is set.
 */
#include "toolkit/base/cx_controls_routines.h"

#include "platform/core/date_time.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/win/input_state.h"
#include "platform/win/keyboard_layout.h"
#include "platform/win/monitors.h"
#include "platform/win/window.h"

#include <array>

namespace toolkit::base {

namespace pw = platform::win;

bool cxCanAllocateHandle(platform::forms::TWinControl* Control) {
    // A control can get a handle if it already has one. Otherwise it must not be under
    // destruction, and either some ancestor can get one or the control is a form.
    if (Control->HandleAllocated()) return true;
    if (Control->ComponentState() & platform::core::csDestroying) return false;
    if (Control->Parent() && cxCanAllocateHandle(Control->Parent())) return true;
    return dynamic_cast<platform::forms::TCustomForm*>(Control) != nullptr;
}

TRect cxGetWorkAreaFromPoint(TPoint P) {
    pw::MONITORINFO Info;
    const pw::HMONITOR Monitor = pw::MonitorFromPoint(P, pw::MONITOR_DEFAULTTONEAREST);
    // Without monitor info, the primary work area from the system settings is used.
    if (Monitor != pw::NullMonitor && pw::GetMonitorInfo(Monitor, &Info)) return Info.rcWork;
    TRect Result;
    pw::SystemParametersInfo(pw::SPI_GETWORKAREA, 0, &Result, 0);
    return Result;
}

TPoint cxGetCursorPos() {
    TPoint Result;
    // A failed query gives (-1, -1).
    if (!pw::GetCursorPos(&Result)) Result = {-1, -1};
    return Result;
}

pw::UINT cxGetDoubleClickTime() {
    return pw::GetDoubleClickTime();
}

char cxGetCharFromKeyCode(std::uint16_t Key) {
    std::array<std::uint8_t, 256> KeyState{};
    pw::GetKeyboardState(KeyState.data());
    std::uint16_t Chars[2] = {};
    const int Count =
        pw::ToAscii(Key, pw::MapVirtualKey(Key, pw::MAPVK_VK_TO_VSC), KeyState.data(), Chars, 0);
    // ToAscii returns 1 for a single character; no translation, a dead key or two characters give
    // '\0'.
    return Count == 1 ? static_cast<char>(Chars[0]) : '\0';
}

bool cxIsCtrlPressed() {
    return pw::GetAsyncKeyState(pw::VK_CONTROL) < 0;
}

bool cxHasChildWindowStyle(pw::HWND Wnd) {
    return (pw::GetWindowLong(Wnd, pw::GWL_STYLE) & pw::WS_CHILD) != 0;
}

bool cxIsWindowOrChild(pw::HWND Parent, pw::HWND Wnd) {
    if (Parent == pw::NullHWnd) return false;
    return Wnd == Parent || pw::IsChild(Parent, Wnd);
}

void cxMapWindowPoint(pw::HWND From, pw::HWND To, TPoint& P) {
    pw::MapWindowPoints(From, To, &P, 1);
}

void cxMapWindowRect(pw::HWND From, pw::HWND To, TRect& R) {
    TPoint Corners[2] = {R.TopLeft(), R.BottomRight()};
    pw::MapWindowPoints(From, To, Corners, 2);
    R = {Corners[0].X, Corners[0].Y, Corners[1].X, Corners[1].Y};
}

bool cxIsNumericChar(char Ch, int Kind) {
    if (Ch == '+' || Ch == '-' || (Ch >= '0' && Ch <= '9')) return true;
    // Kind 0 accepts signs and digits, 1 also the locale's decimal separator, and 2 also an
    // exponent letter.
    if ((Kind == 1 || Kind == 2) && Ch == platform::core::FormatSettings().DecimalSeparator)
        return true;
    return Kind == 2 && (Ch == 'e' || Ch == 'E');
}

bool cxIsTextChar(char Ch) {
    // Control characters below space are excluded; bytes from 128 up count as text.
    return static_cast<unsigned char>(Ch) >= 32;
}

std::string cxRemoveAccelChars(std::string_view S, bool AppendUnderscore) {
    std::string Result;
    Result.reserve(S.size());
    for (std::size_t I = 0; I < S.size(); ++I) {
        // "&&" yields "&", "&F" yields "F", and a trailing "&" becomes "_" only with
        // AppendUnderscore: "Save &As&" gives "Save As_".
        if (S[I] != '&') {
            Result += S[I];
        } else if (I + 1 < S.size()) {
            Result += S[++I];
        } else if (AppendUnderscore) {
            Result += '_';
        }
    }
    return Result;
}

pw::WPARAM cxShiftStateToKeys(unsigned Shift) {
    namespace pf = platform::forms;
    pw::WPARAM Result = 0;
    // Only these five flags are carried over; any other bit in Shift is dropped.
    if (Shift & pf::ssShift) Result |= pw::MK_SHIFT;
    if (Shift & pf::ssCtrl) Result |= pw::MK_CONTROL;
    if (Shift & pf::ssLeft) Result |= pw::MK_LBUTTON;
    if (Shift & pf::ssRight) Result |= pw::MK_RBUTTON;
    if (Shift & pf::ssMiddle) Result |= pw::MK_MBUTTON;
    return Result;
}

namespace {
TcxPopupOwnerWindowResolver& PopupOwnerWindowResolver() {
    // Built on first use, and empty until a resolver is set.
    static TcxPopupOwnerWindowResolver Resolver;
    return Resolver;
}
} // namespace

void cxSetPopupOwnerWindowResolver(TcxPopupOwnerWindowResolver Resolver) {
    PopupOwnerWindowResolver() = std::move(Resolver);
}

pw::HWND cxGetPopupOwnerWindow(pw::HWND Wnd) {
    const TcxPopupOwnerWindowResolver& Resolver = PopupOwnerWindowResolver();
    // An empty resolver makes the window its own popup owner.
    return Resolver ? Resolver(Wnd) : Wnd;
}

} // namespace toolkit::base
