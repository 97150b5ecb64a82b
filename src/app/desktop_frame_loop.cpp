// The window's frame loop on a desktop: it sleeps until input arrives or
// the next frame or routine is due, and returns when the window closes.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/boot.h"
#include "app/window_front_end.h"
#include "app/window_front_end_core.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/window_renderer.h"

namespace bb {

namespace {

// SDL can only poll the dummy and offscreen drivers; this long a plain sleep
// stands in for a wait on their events.
constexpr double kMaxBlindSleepSeconds = 0.25;

}  // namespace

int WindowFrontEnd::run() {
    startPlaying();
    while (!quit_) {
        if (!needsFrames()) waitIdle();
        pumpEvents();
        if (quit_) break;
        if (!waitForNextFrame()) continue;
        runDueFrames();
        runScriptCommand();
        drawIfChanged();
        startSoundOnceThePictureIsUp();
        if (engine_.app().quitRequested) quit_ = true;
    }
    return 0;
}

// Sleeps until input arrives or something is due.
void WindowFrontEnd::waitIdle() {
    const double wait = secondsUntilSomethingIsDue();
    if (wait <= 0) return;
    // Those drivers bring no input anyway, so plain sleep is as good and costs nothing.
    if (!canWaitForEvents_) {
        SDL_Delay(Uint32(std::ceil(std::min(wait, kMaxBlindSleepSeconds) * 1000)));
        return;
    }
    SDL_WaitEventTimeout(nullptr, int(std::ceil(wait * 1000)));
}

// With vsync the present already waits; without it (some virtual displays)
// this keeps the window at the game's frame rate instead of spinning.
bool WindowFrontEnd::waitForNextFrame() {
    double due = anchor_ + engine_.time() + eng::kFrameSeconds - realSeconds();
    // A picture that must be drawn anew (the first one, after a resize) is drawn at once.
    if (due <= 0 || acted_ || forceDraw_) return true;
    if (!needsFrames()) return true;
    SDL_WaitEventTimeout(nullptr, std::max(1, int(due * 1000)));
    return realSeconds() >= anchor_ + engine_.time() + eng::kFrameSeconds;
}

std::unique_ptr<eng::AudioDevice> WindowFrontEnd::makeSound() {
    return std::make_unique<eng::SdlAudioDevice>(eng::SdlAudioDevice::kQuietSecondsBeforeRest, false);
}

SDL_Renderer* WindowFrontEnd::makeRenderer() { return eng::createWindowRenderer(window_); }

bool WindowFrontEnd::outputKeepsItsPixels() const { return false; }

// A desktop's window has no strips that a finger cannot use.
eng::ScreenInsets WindowFrontEnd::screenInsets() const { return {}; }

// The window's renderer follows the window's size by itself.
void WindowFrontEnd::fitRendererToWindow() {}

void WindowFrontEnd::presentFrame() { SDL_RenderPresent(renderer_); }

// SDL's text input: on a phone, its keyboard.
void WindowFrontEnd::showKeyboard(const eng::TextField* field) {
    if (field)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

int runWindow(const AppOptions& options, const std::function<bool()>& bootGame) {
    int status = 1;
    {
        WindowFrontEnd window(options);
        if (window.open(bootGame)) status = window.run();
    }
    closeGame();
    return status;
}

}  // namespace bb
