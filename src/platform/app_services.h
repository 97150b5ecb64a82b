#pragma once
// What the app offers the game beyond the scene: version, quitting, links,
// the debug log.

#include <string>
#include <vector>

namespace eng {

class AppServices {
public:
    virtual ~AppServices() = default;
    virtual std::string versionText() const = 0;
    virtual void quit() = 0;
    // Whether quitting means anything where the game runs (not in a browser tab).
    virtual bool canQuit() const { return true; }
    // Opens the address in the system's browser (never through a shell).
    virtual void openUrl(const std::string& url) = 0;
    bool quitRequested = false;
};

// The standard implementation: version from the build, xdg-open for links.
class DesktopAppServices : public AppServices {
public:
    std::string versionText() const override;
    void quit() override { quitRequested = true; }
    void openUrl(const std::string& url) override;
    std::vector<std::string> openedUrls;  // also kept for the console and tests
    // Off in tests and headless runs: the address is only recorded. Only
    // http:// and https:// addresses are ever handed to the browser.
    bool launchBrowser = true;

private:
    void reapFinishedLaunchers();
    std::vector<int> launcherPids_;  // xdg-open processes not yet waited for
};

// An http:// or https:// address without control characters: the only kind
// ever handed to a browser.
bool isWebAddress(const std::string& url);

// The debug log: one line to standard error. Tests can capture it.
void debugLog(const std::string& line);
std::vector<std::string>& capturedLog();  // lines kept while capture is on
void setLogCapture(bool on);

}  // namespace eng
