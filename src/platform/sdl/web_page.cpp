#include "platform/sdl/web_page.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

namespace eng {

namespace {

std::function<void(bool)>& hiddenListener() {
    static std::function<void(bool)> listener;
    return listener;
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (hiddenListener()) hiddenListener()(event->hidden != 0);
    return 0;
}

// The wake timer of the newest rest; an older one that fires finds another number.
long& wakeTimer() {
    static long timer = 0;
    return timer;
}

}  // namespace

std::string WebAppServices::versionText() const { return BEIGEBOX_VERSION; }

void WebAppServices::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        debugLog("Not opening \"" + url + "\": only http and https addresses are opened");
        return;
    }
    // noopener: the new tab gets no hold on the game's page.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

namespace web {

void runFrameLoop(void (*frame)(void* self), void* self) {
    emscripten_set_visibilitychange_callback(nullptr, 0, &visibilityChanged);
    // 0 frames per second: the browser's own animation frames.
    emscripten_set_main_loop_arg(frame, self, 0, 0);
}

void pauseFrameLoop() { emscripten_pause_main_loop(); }

void resumeFrameLoop() {
    if (wakeTimer()) emscripten_clear_timeout(wakeTimer());
    wakeTimer() = 0;
    emscripten_resume_main_loop();
}

void wakeAfter(double seconds) {
    if (wakeTimer()) emscripten_clear_timeout(wakeTimer());
    wakeTimer() = emscripten_set_timeout([](void*) {
        wakeTimer() = 0;
        emscripten_resume_main_loop();
    }, seconds * 1000, nullptr);
}

void onHiddenChanged(std::function<void(bool)> changed) { hiddenListener() = std::move(changed); }

void announceReady() {
    EM_ASM({ if (Module.beigeboxReady) Module.beigeboxReady(); });
}

}  // namespace web

}  // namespace eng

#endif
