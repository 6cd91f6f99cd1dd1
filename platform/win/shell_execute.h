#pragma once
// The platform's "open" action on a document: a web address goes to the desktop's browser, a
// file to the program the desktop opens its kind with. The handler runs on its own and is never
// waited for. Tests put a recording opener in place, so that no browser starts.

#include <cstdint>
#include <functional>
#include <string>

namespace platform::win {

// What the open action answers when the desktop has no handler for the target; any answer above
// 32 says the handler was started.
inline constexpr std::intptr_t SE_ERR_NOASSOC = 31;
inline constexpr std::intptr_t ShellExecuteStarted = 42;

// Opens target (a web address, or a file by its path) with the desktop's default handler.
std::intptr_t ShellExecuteOpen(const std::string& target);

// Hands target to the desktop's handler; true when one took it.
using TShellOpen = std::function<bool(const std::string& target)>;
// Tests: put a recording opener in place; nullptr restores the desktop's.
void SetShellOpen(TShellOpen open);

} // namespace platform::win
