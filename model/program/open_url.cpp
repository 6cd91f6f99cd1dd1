/*
 * Hands a link to the installed user interface, answering 0 when none is installed.
 */
#include "model/program/open_url.h"

#include "model/program/ui_services.h"

namespace model {

std::intptr_t OpenUrl(const std::string& url) {
    TUiServices* services = UiServices();
    return services ? services->OpenUrl(url) : 0;
}

} // namespace model
