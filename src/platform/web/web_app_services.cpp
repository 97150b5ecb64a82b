#include "platform/web/web_app_services.h"

#include <emscripten.h>

namespace eng {

std::string WebAppServices::versionText() const { return BEIGEBOX_VERSION; }

void WebAppServices::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        debugLog("Not opening \"" + url + "\": only http and https addresses are opened");
        return;
    }
    // noopener: the new tab gets no hold on the game's page.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

}  // namespace eng
