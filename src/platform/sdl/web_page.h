#pragma once
// What the game asks of the web page it runs in (index.html and its script
// beigebox_page.js). Natively none of these is called; the web build's front
// end and app services call them.

#include <functional>
#include <string>

#include "platform/app_services.h"

namespace eng {

// The app services of a browser tab: a link opens in a new tab, and the
// game cannot quit (closing the tab is the player's).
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

namespace web {

// The browser calls the frame loop at the display's rate; while the game
// rests it calls nothing, and `wake` (an input, a due timer, a console
// command, the tab shown again) starts it again.
void runFrameLoop(void (*frame)(void* self), void* self);
void pauseFrameLoop();
void resumeFrameLoop();
// Calls resumeFrameLoop after `seconds`, unless the loop was resumed meanwhile.
void wakeAfter(double seconds);
// Called when the tab is hidden (true) or shown (false).
void onHiddenChanged(std::function<void(bool hidden)> changed);
// The page's promise window.beigebox.ready resolves.
void announceReady();

}  // namespace web

}  // namespace eng
