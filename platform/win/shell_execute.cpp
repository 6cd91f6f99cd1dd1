/*
 * Opens a target through the opener that SetShellOpen installed or, when none is set, through
 * QDesktopServices after QUrl::fromUserInput turns the text into a URL. Success maps to
 * ShellExecuteStarted; failure or an empty target maps to SE_ERR_NOASSOC.
 */
#include "platform/win/shell_execute.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace platform::win {

namespace {

bool DesktopOpen(const std::string& target) {
    return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(target)));
}

TShellOpen& Opener() {
    static TShellOpen opener;
    return opener;
}

} // namespace

std::intptr_t ShellExecuteOpen(const std::string& target) {
    if (target.empty()) return SE_ERR_NOASSOC;
    const bool started = Opener() ? Opener()(target) : DesktopOpen(target);
    return started ? ShellExecuteStarted : SE_ERR_NOASSOC;
}

void SetShellOpen(TShellOpen open) {
    Opener() = std::move(open);
}

} // namespace platform::win
