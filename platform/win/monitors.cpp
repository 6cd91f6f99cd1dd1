/*
 * Answers the Windows monitor queries from one list of monitor rectangles: the list given to
 * SetMonitors or, while that is empty, a list rebuilt from Qt's screens on each call with the
 * primary screen first. A handle is a list position plus one, so GetMonitorInfo indexes back into
 * the same list and flags handle 1 as primary. The point, rectangle and window lookups take a
 * containing or most-overlapping monitor. When none qualifies, they share Fallback, which applies
 * the MONITOR_DEFAULTTO flags with a nearest-monitor search.
 */
#include "platform/win/monitors.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/objects.h"
#include "platform/win/window.h"

#include <QGuiApplication>
#include <QScreen>

#include <climits>

namespace platform::win {

namespace {

// Function-local static holding the list SetMonitors installs; while it is empty, Monitors asks Qt
// instead.
std::vector<Monitor>& Fixed() {
    static std::vector<Monitor> monitors;
    return monitors;
}

TRect FromQt(const QRect& r) {
    return gdi::Bounds(r.x(), r.y(), r.width(), r.height());
}

// Monitors are numbered from 1 in the list's order.
HMONITOR HandleOf(std::size_t index) {
    // Adding one keeps every handle apart from NullMonitor, whose value is zero.
    return static_cast<HMONITOR>(index + 1);
}

// Right and Bottom are exclusive here: with Left 0 and Right 100, X 100 gives dx 1, X -5 gives dx
// 5, and X 0 to 99 gives 0.
long long DistanceSquared(const TRect& r, TPoint p) {
    long long dx = p.X < r.Left ? r.Left - p.X : (p.X >= r.Right ? p.X - r.Right + 1 : 0);
    long long dy = p.Y < r.Top ? r.Top - p.Y : (p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0);
    return dx * dx + dy * dy;
}

// An empty list gives NullMonitor whatever the flags; any flag but the two tested means nearest,
// with a tie going to the earlier monitor.
HMONITOR Fallback(DWORD flags, TPoint p) {
    auto monitors = Monitors();
    if (monitors.empty() || flags == MONITOR_DEFAULTTONULL) return NullMonitor;
    if (flags == MONITOR_DEFAULTTOPRIMARY) return HandleOf(0);
    std::size_t best = 0;
    long long bestDistance = LLONG_MAX;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        long long d = DistanceSquared(monitors[i].bounds, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return HandleOf(best);
}

} // namespace

void SetMonitors(std::vector<Monitor> monitors) {
    Fixed() = std::move(monitors);
}

std::vector<Monitor> Monitors() {
    if (!Fixed().empty()) return Fixed();
    std::vector<Monitor> monitors;
    // Qt's screen calls need a QGuiApplication, so a non-GUI Qt application, or none at all, gets
    // an empty list.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return monitors;
    // The primary screen goes first so that handle 1 and MONITORINFOF_PRIMARY name it.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        monitors.push_back({FromQt(primary->geometry()), FromQt(primary->availableGeometry())});
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            monitors.push_back({FromQt(screen->geometry()), FromQt(screen->availableGeometry())});
    }
    return monitors;
}

HMONITOR MonitorFromPoint(TPoint point, DWORD flags) {
    auto monitors = Monitors();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (gdi::PtInRect(monitors[i].bounds, point)) return HandleOf(i);
    }
    return Fallback(flags, point);
}

HMONITOR MonitorFromRect(const TRect& rect, DWORD flags) {
    auto monitors = Monitors();
    std::size_t best = 0;
    long long bestArea = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        TRect overlap;
        if (gdi::IntersectRect(overlap, monitors[i].bounds, rect)) {
            // The product is formed in long long so two large int sides cannot overflow; the
            // strict comparison keeps the earlier monitor on a tie.
            long long area = static_cast<long long>(overlap.Width()) * overlap.Height();
            if (area > bestArea) {
                bestArea = area;
                best = i;
            }
        }
    }
    if (bestArea > 0) return HandleOf(best);
    // Without any overlap the rectangle's centre decides: {0,0,100,50} falls back from the point
    // (50,25).
    return Fallback(flags, {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
}

HMONITOR MonitorFromWindow(HWND wnd, DWORD flags) {
    TRect r;
    if (!GetWindowRect(wnd, &r)) return Fallback(flags, {});
    return MonitorFromRect(r, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
    auto monitors = Monitors();
    auto index = static_cast<std::size_t>(monitor);
    // Handle 0 and handles past the current list's end are refused.
    if (!info || index == 0 || index > monitors.size()) return false;
    info->rcMonitor = monitors[index - 1].bounds;
    info->rcWork = monitors[index - 1].workArea;
    info->dwFlags = index == 1 ? DWORD{MONITORINFOF_PRIMARY} : DWORD{0};
    return true;
}

BOOL SystemParametersInfo(UINT action, UINT param, void* data, UINT) {
    // Every action fails on a null data pointer; the last parameter is never read.
    if (!data) return false;
    // The system's default: three lines per notch.
    if (action == SPI_GETWHEELSCROLLLINES) {
        *static_cast<UINT*>(data) = 3;
        return true;
    }
    if (action == SPI_GETNONCLIENTMETRICS) {
        // A palette's title is written in the interface face, bold, at the desktop's 8 points.
        auto& metrics = *static_cast<NONCLIENTMETRICS*>(data);
        // A caller that sized the structure otherwise gets nothing, as from the desktop.
        if (param != sizeof(NONCLIENTMETRICS) || metrics.cbSize != sizeof(NONCLIENTMETRICS))
            return false;
        metrics.iSmCaptionWidth = gdi::GetSystemMetrics(gdi::SM_CXSMSIZE);
        metrics.iSmCaptionHeight = gdi::GetSystemMetrics(gdi::SM_CYSMSIZE);
        // Both fonts copy the stock GUI font; only the caption's copy is made bold.
        gdi::GetObject(gdi::GetStockObject(gdi::DEFAULT_GUI_FONT), sizeof(gdi::LOGFONT),
                       &metrics.lfSmCaptionFont);
        metrics.lfSmCaptionFont.lfWeight = gdi::FW_BOLD;
        gdi::GetObject(gdi::GetStockObject(gdi::DEFAULT_GUI_FONT), sizeof(gdi::LOGFONT),
                       &metrics.lfStatusFont);
        return true;
    }
    if (action != SPI_GETWORKAREA) return false;
    auto monitors = Monitors();
    if (monitors.empty()) return false;
    *static_cast<TRect*>(data) = monitors.front().workArea;
    return true;
}

} // namespace platform::win
