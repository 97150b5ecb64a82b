#pragma once
// What the app offers the game beyond the scene: version, quitting, links,
// the debug log.

#include <cstdint>
#include <functional>
#include <optional>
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
    // Whether the player can be handed a file and pick one of their own (a
    // browser's download and file picker); natively the command line does it.
    virtual bool canExchangeFiles() const { return false; }
    // Hands the file to the player: a download, or a phone's share sheet.
    virtual void offerFile(const std::string& /*name*/, const std::vector<uint8_t>& /*bytes*/) {}
    // Asks the player for a file; `picked` gets its name and bytes later, on
    // the game thread, and is never called when the player picks none.
    using FilePicked = std::function<void(const std::string& name, std::vector<uint8_t> bytes)>;
    virtual void pickFile(FilePicked /*picked*/) {}
    // Whether the place that keeps the data folder may clear it on its own (a
    // browser under storage pressure); nothing when it cannot be told.
    virtual std::optional<bool> savesKept() const { return std::nullopt; }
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
