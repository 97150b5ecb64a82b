#pragma once
// The app services of a browser tab: a link opens in a new tab, and the
// game cannot quit (closing the tab is the player's).

#include <string>

#include "platform/app_services.h"

namespace eng {

class WebAppServices : public AppServices {
public:
    std::string versionText() const override;
    void quit() override {}
    bool canQuit() const override { return false; }
    void openUrl(const std::string& url) override;
};

}  // namespace eng
