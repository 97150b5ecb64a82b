#include "platform/app_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

extern char** environ;

namespace eng {

namespace {

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
        return p == (t >= 'A' && t <= 'Z' ? char(t - 'A' + 'a') : t);
    });
}

bool isControlCharacter(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

bool hasControlCharacter(const std::string& text) { return std::any_of(text.begin(), text.end(), isControlCharacter); }

// One line on the terminal: a line break or escape sequence inside a logged
// text (an address, a file name) must not break or restyle the log.
std::string printable(std::string line) {
    std::replace_if(line.begin(), line.end(), isControlCharacter, '?');
    return line;
}

struct LogState {
    std::mutex mutex;
    bool capture = false;
    std::vector<std::string> lines;
};

LogState& logState() {
    static LogState state;
    return state;
}

}  // namespace

// Only web addresses reach the browser: a file: or other scheme could make
// the desktop open or run something local.
bool isWebAddress(const std::string& url) {
    return (startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://")) &&
           !hasControlCharacter(url);
}

std::string DesktopAppServices::versionText() const { return BEIGEBOX_VERSION; }

// The address goes to xdg-open as one argument, with no shell in between, and
// the game does not wait for the browser.
void DesktopAppServices::openUrl(const std::string& url) {
    openedUrls.push_back(url);
    reapFinishedLaunchers();
    if (!launchBrowser) return;
    if (!isWebAddress(url)) {
        debugLog("Not opening \"" + url + "\": only http and https addresses are opened");
        return;
    }
#ifdef __EMSCRIPTEN__
    // Never reached in the browser, whose app services open a tab instead.
    debugLog("Couldn't open " + url + ": no programs start here");
#else
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        debugLog("Couldn't start xdg-open for " + url);
        return;
    }
    launcherPids_.push_back(pid);
#endif
}

// xdg-open hands the address to the browser and exits soon; waiting for it
// here, without blocking, keeps finished launchers from lingering as zombies.
void DesktopAppServices::reapFinishedLaunchers() {
    std::erase_if(launcherPids_, [](int pid) {
        int status = 0;
        pid_t result = ::waitpid(pid, &status, WNOHANG);
        return result == pid || result < 0;
    });
}

void debugLog(const std::string& line) {
    LogState& state = logState();
    std::lock_guard lock(state.mutex);
    std::fputs(printable(line).c_str(), stderr);
    std::fputc('\n', stderr);
    if (state.capture) state.lines.push_back(line);
}

std::vector<std::string>& capturedLog() { return logState().lines; }

// Turning capture on starts from an empty log, so a test sees only its own lines.
void setLogCapture(bool on) {
    LogState& state = logState();
    std::lock_guard lock(state.mutex);
    state.capture = on;
    if (on) state.lines.clear();
}

}  // namespace eng
