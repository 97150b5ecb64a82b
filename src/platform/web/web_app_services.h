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
    // A download (a phone's share sheet where it has one), the file picker,
    // and the storage manager's word on the site's storage (web_files.cpp).
    bool canExchangeFiles() const override;
    void offerFile(const std::string& name, const std::vector<uint8_t>& bytes) override;
    void pickFile(FilePicked picked) override;
    std::optional<bool> savesKept() const override;
};

}  // namespace eng
