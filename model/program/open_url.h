#pragma once
// The program's web links: an address, or a file, opened by the desktop's default handler.

#include <cstdint>
#include <string>

namespace model {

// Opens url with the desktop's default handler and gives the desktop's answer: above 32 when
// the handler was started, 32 or less when it was not, 0 without a user interface.
std::intptr_t OpenUrl(const std::string& url);

} // namespace model
