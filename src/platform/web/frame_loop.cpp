#include "platform/web/frame_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace eng::web {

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

}  // namespace eng::web
