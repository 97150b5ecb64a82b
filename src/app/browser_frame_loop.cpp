// The window's frame loop in a browser tab: the browser calls one frame at
// each of its animation frames and nothing while the game rests; the page
// lives on after main() returns, and with it the front end.

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/boot.h"
#include "app/window_front_end.h"
#include "app/window_front_end_core.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/window_renderer.h"
#include "platform/web/canvas_pixels.h"
#include "platform/web/frame_loop.h"
#include "platform/web/fuller_font.h"
#include "platform/web/page_hooks.h"
#include "platform/web/page_keyboard.h"
#include "platform/web/safe_area.h"
#include "platform/web/web_audio.h"

namespace bb {

namespace {

// The page's one game, for its console.
WindowFrontEnd* pageFrontEnd = nullptr;

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

void WindowFrontEnd::runInBrowser() {
    startPlaying();
    SDL_SetEventFilter(
        [](void*, SDL_Event*) {
            eng::web::resumeFrameLoop();
            return 1;
        },
        nullptr);
    eng::web::onHiddenChanged([this](bool hidden) { tabHidden(hidden); });
    // The page's fonts have the common characters only: the first text that
    // needs another brings the whole fonts, and the picture is drawn again.
    fonts_->onFullerFontWanted([this] {
        eng::web::askForFullerFont([this](const std::string& regularPath) {
            fonts_->useFullerFont(regularPath);
            forceDraw_ = true;
            eng::web::resumeFrameLoop();
        });
    });
    eng::web::runFrameLoop(&WindowFrontEnd::browserFrame, this);
    // The menu's first picture is drawn at once, in the task that started
    // the game, as a bare SDL page draws its own: the browser shows it as
    // soon as this task ends rather than after waiting for an animation
    // frame, which a slow phone gives late. The frames go on from the next.
    browserFrame();
}

void WindowFrontEnd::browserFrame(void* self) { static_cast<WindowFrontEnd*>(self)->browserFrame(); }

// One animation frame of the browser: the game's frames that are due, the
// picture if it changed, and a rest when nothing will change by itself.
void WindowFrontEnd::browserFrame() {
    // In the animation frame after the first picture's: the browser shows a
    // picture only once its frame has returned, and opening the sound output
    // takes it a while.
    startSoundOnceThePictureIsUp();
    prepareTheGameOnceTheSoundIsUp();
    pumpEvents();
    const double due = anchor_ + engine_.time() + eng::kFrameSeconds - realSeconds();
    if (due <= 0 || acted_ || forceDraw_) {
        runDueFrames();
        drawIfChanged();
    }
    if (!announcedReady_ && !forceDraw_ && engine_.scene()) {
        announcedReady_ = true;
        eng::web::callPageHook(eng::web::PageHook::Ready);
    }
    if (!needsFrames()) restInBrowser();
}

// The browser has one thread: what the game scene needs and the menu does
// not (the catalogue read and painted, above all) is made in an animation
// frame of its own once the menu's first picture and the sound output are
// up, while the player reads the menu, rather than after the tap on Start.
void WindowFrontEnd::prepareTheGameOnceTheSoundIsUp() {
    if (!soundStarted_ || framesToPrepareTheGame_ == 0) return;
    if (--framesToPrepareTheGame_ == 0) prepareTheGameScene();
}

// No frame is asked of the browser until an input, a console command or
// something is due.
void WindowFrontEnd::restInBrowser() {
    const double wait = secondsUntilSomethingIsDue();
    if (wait <= 0) return;
    eng::web::pauseFrameLoop();
    eng::web::wakeAfter(wait);
}

// A hidden tab pauses the game: game time stands still until it is shown
// again, and nothing is caught up then.
void WindowFrontEnd::tabHidden(bool hidden) {
    if (hidden) {
        router_.pointerCancel();
        eng::web::pauseFrameLoop();
        return;
    }
    anchor_ = realSeconds() - engine_.time();
    forceDraw_ = true;
    eng::web::resumeFrameLoop();
}

std::string WindowFrontEnd::command(const std::string& line) {
    std::string answer = console_->execute(line);
    keepRouterOnScene();
    anchor_ = realSeconds() - engine_.time();
    acted_ = true;
    eng::web::resumeFrameLoop();
    return answer;
}

// Without WebGL, SDL's software drawing would fill only the canvas's size in
// CSS pixels, in its top-left corner.
std::unique_ptr<eng::AudioDevice> WindowFrontEnd::makeSound() { return std::make_unique<eng::web::WebAudioDevice>(); }

SDL_Renderer* WindowFrontEnd::makeRenderer() {
    SDL_Renderer* renderer = eng::createWindowRenderer(window_);
    if (!renderer || !isSoftware(renderer)) return renderer;
    SDL_DestroyRenderer(renderer);
    return rendererOverCanvasPixels();
}

// Bytes R, G, B, A in memory, as the canvas's pixels are.
SDL_Renderer* WindowFrontEnd::rendererOverCanvasPixels() {
    const eng::web::PixelSize size = eng::web::canvasPixelSize();
    canvasPixels_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.width), std::max(1, size.height), 32,
                                                   SDL_PIXELFORMAT_RGBA32);
    return canvasPixels_ ? SDL_CreateSoftwareRenderer(canvasPixels_) : nullptr;
}

// The page's WebGL canvas is made to preserve its drawing (see
// cmake/web.cmake), so the countdown's second draws its digits and nothing
// else; the canvas of the software renderer keeps its pixels anyway.
bool WindowFrontEnd::outputKeepsItsPixels() const { return true; }

void WindowFrontEnd::fitRendererToWindow() {
    if (!canvasPixels_) return;
    const eng::web::PixelSize size = eng::web::canvasPixelSize();
    if (size.width == canvasPixels_->w && size.height == canvasPixels_->h) return;
    // The painter's textures belong to the renderer they were made by.
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(canvasPixels_);
    renderer_ = rendererOverCanvasPixels();
    painter_ = std::make_unique<eng::SdlPainter>(renderer_, *fonts_, outputKeepsItsPixels());
}

// The canvas covers the whole screen; the page tells its safe area in CSS
// pixels, which the canvas has at the device's pixel ratio. Read at each
// change of the screen's size and whenever the page sees the safe area change.
eng::ScreenInsets WindowFrontEnd::screenInsets() const {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const double ratio = windowW > 0 ? double(drawableW_) / double(windowW) : 1;
    const eng::web::SafeAreaInsets css = eng::web::safeAreaInsets();
    const auto pixels = [ratio](double side) { return int(std::lround(std::max(0.0, side) * ratio)); };
    return {pixels(css.top), pixels(css.right), pixels(css.bottom), pixels(css.left)};
}

void WindowFrontEnd::presentFrame() {
    SDL_RenderPresent(renderer_);
    if (canvasPixels_)
        eng::web::showPixels(static_cast<const uint8_t*>(canvasPixels_->pixels), canvasPixels_->w, canvasPixels_->h,
                             canvasPixels_->pitch);
}

std::string WindowFrontEnd::keyboardTyped(const std::string& text) {
    keepRouterOnScene();
    router_.replaceText(text);
    acted_ = true;
    eng::web::resumeFrameLoop();
    const eng::TextField* field = router_.focusedField();
    return field ? field->text() : text;
}

void WindowFrontEnd::keyboardDone() {
    keepRouterOnScene();
    router_.enter();
    syncTextInput();
    acted_ = true;
    eng::web::resumeFrameLoop();
}

void WindowFrontEnd::takeInputNow() { pumpEvents(); }

void WindowFrontEnd::safeAreaChanged() {
    updateLayout();
    eng::web::resumeFrameLoop();
}

// SDL's text input for a keyboard of the computer's that types into the
// canvas, and the page's text box for the phone's.
void WindowFrontEnd::showKeyboard(const eng::TextField* field) {
    if (!field) {
        SDL_StopTextInput();
        eng::web::closeKeyboard();
        return;
    }
    SDL_StartTextInput();
    const auto kind = field->keyboard == eng::TextField::Keyboard::Digits ? eng::web::KeyboardKind::Digits
                                                                           : eng::web::KeyboardKind::Text;
    eng::web::openKeyboard(kind, field->text(), windowRectOf(*field));
}

// A page that lacks a hook would leave its side of the game undone in
// silence (ready never resolving, saves never stored): the game does not
// start on it.
int runWindow(const AppOptions& options, const std::function<bool()>& bootGame) {
    if (const std::string missing = eng::web::missingPageHook(); !missing.empty())
        eng::web::stopTheGame("the page does not give the game its hook Module." + missing);
    static const AppOptions pageOptions = options;
    auto* window = new WindowFrontEnd(pageOptions);
    if (!window->open(bootGame)) return 1;
    pageFrontEnd = window;
    window->runInBrowser();
    return 0;
}

}  // namespace bb

// window.beigebox.command(line) of the page: the console's one-line answer,
// kept until the next command.
extern "C" EMSCRIPTEN_KEEPALIVE const char* beigebox_command(const char* line) {
    static std::string answer;
    answer = bb::pageFrontEnd ? bb::pageFrontEnd->command(line ? line : "") : "error: the game has not started";
    return answer.c_str();
}

// The page's text box for the phone's keyboard: its whole text, answered
// with the field's text as kept (within the field's limit).
extern "C" EMSCRIPTEN_KEEPALIVE const char* beigebox_keyboard_text(const char* text) {
    static std::string kept;
    kept = bb::pageFrontEnd ? bb::pageFrontEnd->keyboardTyped(text ? text : "") : "";
    return kept.c_str();
}

// The keyboard's Enter or Done, or the text box left: the edit ends.
extern "C" EMSCRIPTEN_KEEPALIVE void beigebox_keyboard_done() {
    if (bb::pageFrontEnd) bb::pageFrontEnd->keyboardDone();
}

// The page's safe area changed (the screen's size did not): the canvas is
// fitted into it again.
extern "C" EMSCRIPTEN_KEEPALIVE void beigebox_safe_area_changed() {
    if (bb::pageFrontEnd) bb::pageFrontEnd->safeAreaChanged();
}

// At the end of a touch or a click, so that a field it focused opens the
// keyboard within the gesture.
extern "C" EMSCRIPTEN_KEEPALIVE void beigebox_take_input() {
    if (bb::pageFrontEnd) bb::pageFrontEnd->takeInputNow();
}
