#include "app/window_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "app/boot.h"
#include "app/window_front_end_core.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render/control_look.h"
#include "platform/render/frame_signature.h"
#include "platform/render/input_router.h"
#include "platform/render/scene_drawer.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_screen.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/window_renderer.h"
#include "platform/threads.h"

namespace bb {
namespace {

// Game time follows real time, but never catches up more than this at once:
// longer gaps (a suspended laptop) are dropped, not replayed.
constexpr double kMaxCatchUpSeconds = 120;
// While frames are running, a slow frame may be followed by a few quick ones;
// beyond this the game slows down rather than spiralling.
constexpr int kMaxFramesPerDraw = 8;
// Frames keep going this long after the picture last changed, so an animation
// that pauses for a frame is not mistaken for rest.
constexpr uint64_t kSettleFrames = 20;
constexpr double kCaretBlinkSeconds = 0.53;
constexpr double kMaxIdleWaitSeconds = 3600;

// Whether the body of an active object passes `test`.
template <class Test>
bool anyActiveBody(const eng::Scene& scene, Test test) {
    bool found = false;
    scene.forEachActive([&](eng::Object& o) {
        if (found) return;
        const auto* body = o.getComponent<eng::RigidBody>();
        found = body && test(*body);
    });
    return found;
}

// A body in motion moves its object at every physics step.
bool somethingMoves(const eng::Scene& scene) {
    return anyActiveBody(scene, [](const eng::RigidBody& body) {
        return body.bodyType == eng::BodyType::Dynamic && !(body.velocity() == eng::Vec2{0, 0});
    });
}

// A body the physics or a step's work may move (the paddle-ball game's ball
// and paddles): while one is active, every physics step counts.
bool somethingMovable(const eng::Scene& scene) {
    return anyActiveBody(scene, [](const eng::RigidBody& body) { return body.bodyType != eng::BodyType::Static; });
}

}  // namespace

// The window's screen, for screenshots: a frame is read by drawing the scene
// offscreen at the size the canvas has in the window, on a surface made for
// that one reading. A player takes few screenshots; a surface kept for them
// would sit in memory through the whole game.
class ScreenshotScreen : public eng::Screen {
public:
    ScreenshotScreen(int width, int height, std::shared_ptr<eng::Fonts> fonts)
        : width_(width), height_(height), fonts_(std::move(fonts)) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    eng::Picture readFrame() override { return eng::OffscreenScreen(width_, height_, fonts_).readFrame(); }
    void resize(int width, int height) {
        width_ = std::max(1, width);
        height_ = std::max(1, height);
    }

private:
    int width_, height_;
    std::shared_ptr<eng::Fonts> fonts_;
};

double WindowFrontEnd::realSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

WindowFrontEnd::~WindowFrontEnd() {
    console_.reset();
    engine_.closeScene();
    // The engine outlives the window: its screen and sound must not hold SDL
    // objects past SDL_Quit.
    engine_.setScreen(std::make_unique<eng::BlankScreen>(screen_ ? screen_->width() : 1, screen_ ? screen_->height() : 1));
    engine_.setAudio(std::make_unique<eng::RecordingAudio>());
    painter_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvasPixels_) SDL_FreeSurface(canvasPixels_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WindowFrontEnd::initialSize(int& w, int& h) const {
    w = options_.sizeGiven() ? options_.width : kDefaultWindowWidth;
    h = options_.sizeGiven() ? options_.height : kDefaultWindowHeight;
    SDL_Rect usable;
    if (options_.sizeGiven() || SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    // A desktop shorter than the window gets the same portrait shape, smaller.
    float fit = std::min(1.0f, std::min(usable.w * 0.95f / w, usable.h * 0.95f / h));
    w = std::max(1, int(w * fit));
    h = std::max(1, int(h * fit));
}

bool WindowFrontEnd::open(const std::function<bool()>& bootGame) {
    // The game's start (reading its catalogue, above all) needs no window, and
    // the video system's start (the display's connection and modes) touches
    // nothing of the game: each gets a core of its own. The game's objects are
    // only touched here again once its start is over.
    std::future<bool> booted = std::async(eng::kHasThreads ? std::launch::async : std::launch::deferred, bootGame);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    const bool videoStarted = SDL_Init(SDL_INIT_VIDEO) == 0;
    const std::string videoError = videoStarted ? std::string() : SDL_GetError();
    if (!booted.get()) return false;
    if (!videoStarted) {
        std::cerr << "beigebox: cannot open a window: " << videoError << "\n";
        return false;
    }
    int w, h;
    initialSize(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Beigebox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        std::cerr << "beigebox: cannot open a window: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 200);
    renderer_ = makeRenderer();
    if (!renderer_) {
        std::cerr << "beigebox: cannot draw in the window: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_StopTextInput();
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    canWaitForEvents_ = driver != "dummy" && driver != "offscreen";
    fonts_ = std::make_shared<eng::Fonts>(eng::findFontFile(options_.fontPath));
    painter_ = std::make_unique<eng::SdlPainter>(renderer_, *fonts_, outputKeepsItsPixels());
    auto screen = std::make_unique<ScreenshotScreen>(kDefaultWindowWidth, kDefaultWindowHeight, fonts_);
    screen_ = screen.get();
    engine_.setScreen(std::move(screen));
    std::unique_ptr<eng::AudioDevice> sound = makeSound();
    sound_ = sound.get();
    engine_.setAudio(std::move(sound));
    updateLayout();
    if (!options_.scriptPath.empty()) {
        script_.open(options_.scriptPath);
        if (!script_) {
            std::cerr << "beigebox: cannot read the script " << options_.scriptPath << "\n";
            return false;
        }
        scriptRunning_ = true;
    }
    return true;
}

// Screenshots are taken at the size the canvas has in the window, without the
// letterbox bars and the strips beyond the safe area.
void WindowFrontEnd::updateLayout() {
    SDL_GetRendererOutputSize(renderer_, &drawableW_, &drawableH_);
    const eng::ScreenInsets insets = screenInsets();
    // The scenes are laid out for the safe area's first shape; a later resize
    // of a desktop window letterboxes them.
    if (!engine_.scene())
        eng::setCanvasHeight(eng::canvasHeightFor(eng::safeWidth(drawableW_, insets), eng::safeHeight(drawableH_, insets)));
    const eng::SafeAreaFit placed = eng::fitInsideSafeArea(drawableW_, drawableH_, insets);
    const eng::CanvasFit& fit = placed.fit;
    painter_->setFit(fit);
    eng::setCanvasMargins(placed.margins);
    screen_->resize(int(std::lround(eng::kCanvasWidth * fit.scale)), int(std::lround(eng::canvasHeight() * fit.scale)));
    forceDraw_ = true;
}

// Something will change without new input: frames must keep coming.
bool WindowFrontEnd::needsFrames() const {
    if (acted_ || forceDraw_ || scriptRunning_ || router_.isBusy()) return true;
    if (engine_.games().hasPendingAnswers()) return true;
    if (engine_.frameCount() < lastChangeFrame_ + kSettleFrames) return true;
    eng::Scene* scene = engine_.scene();
    if (!scene) return false;
    return scene->scheduler().hasWorkBefore(engine_.time() + eng::kFrameSeconds) || somethingMoves(*scene);
}

// The main menu, the console and the clock, once the window is open.
void WindowFrontEnd::startPlaying() {
    openMainMenu();
    console_ = std::make_unique<Console>(engine_);
    anchor_ = realSeconds() - engine_.time();
}

// Until the next routine's deadline (in real time); a sound output left
// running keeps waking the machine while it rests, so it is closed in time.
double WindowFrontEnd::secondsUntilSomethingIsDue() const {
    double wait = kMaxIdleWaitSeconds;
    if (eng::Scene* scene = engine_.scene()) {
        const double deadline = scene->scheduler().nextDeadline();
        if (std::isfinite(deadline)) wait = std::min(wait, anchor_ + deadline - realSeconds());
    }
    if (const double restAgain = engine_.audio().rest(); restAgain > 0) wait = std::min(wait, restAgain);
    return wait;
}

void WindowFrontEnd::runDueFrames() {
    double behind = realSeconds() - anchor_ - engine_.time();
    if (behind > kMaxCatchUpSeconds) {
        anchor_ += behind - kMaxCatchUpSeconds;
        behind = kMaxCatchUpSeconds;
    }
    long long frames = std::max(0LL, (long long)std::floor(behind / eng::kFrameSeconds + 1e-9));
    bool wasIdle = frames > kMaxFramesPerDraw && !router_.isBusy() &&
                   engine_.frameCount() >= lastChangeFrame_ + kSettleFrames;
    if (!wasIdle && frames > kMaxFramesPerDraw) {
        anchor_ += double(frames - kMaxFramesPerDraw) * eng::kFrameSeconds;
        frames = kMaxFramesPerDraw;
    }
    if (frames == 0 && acted_) {
        // Input acts within the next frame; the clock is ahead by less than one.
        frames = 1;
        anchor_ -= eng::kFrameSeconds;
    }
    wokeFromRest_ = wasIdle && !acted_;
    if (wasIdle) {
        const long long resting = restingFrames(frames);
        engine_.skipFrames(uint64_t(resting));
        frames -= resting;
    }
    acted_ = false;
    for (long long i = 0; i < frames && !engine_.app().quitRequested; ++i) {
        engine_.runFrame();
        keepRouterOnScene();
    }
}

// Of the frames a wake from rest catches up on, how many change nothing but
// the clock: with no input and nothing that moves, a frame's work (the shop's
// totals, the mail's amount, the paddle field's view) only recomputes what the
// state already shows. The frames from the one before the next routine's
// deadline on, and always the last, run as usual.
long long WindowFrontEnd::restingFrames(long long frames) const {
    eng::Scene* scene = engine_.scene();
    if (frames <= 1 || acted_ || engine_.games().hasPendingAnswers()) return 0;
    if (scene) {
        const eng::Scheduler& scheduler = scene->scheduler();
        if (scheduler.hasWorkBefore(engine_.time()) || somethingMovable(*scene)) return 0;
        const double deadline = scheduler.nextDeadline();
        if (std::isfinite(deadline)) {
            const long long untilDue = (long long)std::ceil(deadline / eng::kFrameSeconds) - 2 -
                                       (long long)engine_.frameCount();
            frames = std::min(frames, std::max(1LL, untilDue + 1));
        }
    }
    return frames - 1;
}

void WindowFrontEnd::runScriptCommand() {
    if (!scriptRunning_) return;
    std::string line;
    if (!std::getline(script_, line)) {
        scriptRunning_ = false;
        return;
    }
    std::string answer = console_->execute(line);
    if (!answer.empty()) std::cout << answer << std::endl;
    if (console_->finished()) quit_ = true;
    keepRouterOnScene();
    // A command may have advanced game time by itself; real time follows it from here.
    anchor_ = realSeconds() - engine_.time();
    acted_ = true;
}

bool WindowFrontEnd::caretOn() const {
    return std::fmod(realSeconds(), 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
}

void WindowFrontEnd::drawIfChanged() {
    eng::Scene* scene = engine_.scene();
    eng::DrawOptions options{caretOn()};
    uint64_t signature = scene ? signaturePainter_.signature(*scene, engine_.camera(), options) : 0;
    if (signature == lastSignature_ && !forceDraw_) return;
    lastSignature_ = signature;
    // What a routine changed on waking the game from rest starts no animation:
    // the game animates only through routines and moving bodies, which keep
    // frames coming by themselves. Settling after it ran twenty frames of the
    // whole game for each second of the countdown.
    lastChangeFrame_ = wokeFromRest_ ? engine_.frameCount() - std::min(engine_.frameCount(), kSettleFrames)
                                     : engine_.frameCount();
    wokeFromRest_ = false;
    forceDraw_ = false;
    painter_->clear(eng::look::palette::backdrop);
    if (scene)
        eng::drawScene(*scene, engine_.camera(), *painter_, options);
    else
        painter_->fillRect(eng::drawnArea(), eng::look::palette::canvas);
    presentFrame();
    painter_->endFrame();
    pictureUp_ = true;
}

// The sound output opens once the first picture is up: the menu sounds only
// on a tap, and a sound played before would open it itself. Where no thread
// made the clips meanwhile, they are made then too, ready for the first tap.
void WindowFrontEnd::startSoundOnceThePictureIsUp() {
    if (!pictureUp_ || soundStarted_) return;
    soundStarted_ = true;
    sound_->start();
    eng::synthesizeClips();
}

void WindowFrontEnd::keepRouterOnScene() {
    eng::Scene* scene = engine_.scene();
    eng::Object* root = scene ? &scene->root() : nullptr;
    if (routedSceneRoot_.get() == root) return;
    router_.reset();
    routedSceneRoot_ = root;
    syncTextInput();
    forceDraw_ = true;
}

void WindowFrontEnd::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    syncTextInput();
}

void WindowFrontEnd::handleEvent(const SDL_Event& e) {
    enum { kDown, kMove, kUp };
    keepRouterOnScene();
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                fitRendererToWindow();
                updateLayout();
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) forceDraw_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) router_.pointerCancel();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            handlePointer(e.type == SDL_MOUSEBUTTONDOWN ? kDown : kUp, float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            handlePointer(kMove, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger plays; a second one touching down meanwhile is ignored.
            if (e.type == SDL_FINGERDOWN && touchActive_) break;
            if (e.type != SDL_FINGERDOWN && (!touchActive_ || e.tfinger.fingerId != finger_)) break;
            int ww, wh;
            SDL_GetWindowSize(window_, &ww, &wh);
            int phase = e.type == SDL_FINGERDOWN ? kDown : e.type == SDL_FINGERUP ? kUp : kMove;
            touchActive_ = phase != kUp;
            finger_ = e.tfinger.fingerId;
            handlePointer(phase, e.tfinger.x * float(ww), e.tfinger.y * float(wh));
            break;
        }
        case SDL_TEXTINPUT:
            router_.typeText(e.text.text);
            acted_ = true;
            break;
        case SDL_KEYDOWN: handleKey(e.key); break;
        default: break;
    }
}

// Window points to canvas pixels, through the high-DPI drawable and the letterbox.
void WindowFrontEnd::handlePointer(int phase, float x, float y) {
    enum { kDown, kMove, kUp };
    eng::Scene* scene = engine_.scene();
    if (!scene) return;
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? float(drawableW_) / float(ww) : 1, sy = wh > 0 ? float(drawableH_) / float(wh) : 1;
    eng::Vec2 canvas = painter_->fit().toCanvas({x * sx, y * sy});
    if (phase == kDown) router_.pointerDown(*scene, engine_.camera(), canvas);
    if (phase == kMove) router_.pointerMove(*scene, engine_.camera(), canvas);
    if (phase == kUp) router_.pointerUp(*scene, engine_.camera(), canvas);
    acted_ = true;
}

void WindowFrontEnd::handleKey(const SDL_KeyboardEvent& key) {
    SDL_Keycode k = key.keysym.sym;
    bool alt = key.keysym.mod & KMOD_ALT, ctrl = key.keysym.mod & KMOD_CTRL;
    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
        toggleFullscreen();
        return;
    }
    if (!router_.focusedField()) return;
    if (k == SDLK_BACKSPACE) router_.backspace();
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE) router_.enter();
    if (ctrl && k == SDLK_v && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string line = text ? text : "";
        SDL_free(text);
        line = line.substr(0, line.find_first_of("\r\n"));
        router_.typeText(line);
    }
    acted_ = true;
}

void WindowFrontEnd::toggleFullscreen() {
    bool isFull = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateLayout();
}

// The on-screen keyboard (on a phone) is up exactly while a field has focus,
// and it is the one of that field.
void WindowFrontEnd::syncTextInput() {
    eng::TextField* field = router_.focusedField();
    if (field ? keyboardUp_ && field == keyboardField_.get() : !keyboardUp_) return;
    keyboardUp_ = field != nullptr;
    keyboardField_ = field;
    showKeyboard(field);
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    canWaitForEvents_ = driver != "dummy" && driver != "offscreen";
}

// A field's place in the window's points, through the letterbox and the high-DPI drawable.
eng::Rect WindowFrontEnd::windowRectOf(const eng::TextField& field) const {
    const auto* transform = field.gameObject().getComponent<eng::RectTransform>();
    const eng::Rect canvas = transform ? transform->canvasRect() : eng::Rect{};
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float points = ww > 0 ? float(ww) / float(drawableW_) : 1;
    const eng::CanvasFit& fit = painter_->fit();
    return {(canvas.x * fit.scale + fit.offsetX) * points, (canvas.y * fit.scale + fit.offsetY) * points,
            canvas.w * fit.scale * points, canvas.h * fit.scale * points};
}

}  // namespace bb
