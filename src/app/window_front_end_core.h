#pragma once
// The window's front end, as its two frame loops share it: the desktop's
// (desktop_frame_loop.cpp), which waits for input or the next frame itself,
// and the browser's (browser_frame_loop.cpp), which returns to the page at
// every animation frame. Each build holds one of them.

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/console.h"
#include "app/options.h"
#include "platform/engine.h"
#include "platform/render/frame_signature.h"
#include "platform/render/input_router.h"
#include "platform/sdl/fonts.h"
#include "platform/audio.h"
#include "platform/sdl/safe_area_fit.h"
#include "platform/sdl/sdl_painter.h"

namespace bb {

class ScreenshotScreen;

class WindowFrontEnd {
public:
    explicit WindowFrontEnd(const AppOptions& options) : options_(options) {}
    ~WindowFrontEnd();
    bool open(const std::function<bool()>& bootGame);
    // The desktop's frame loop: returns when the window closes.
    int run();
    // The browser's frame loop instead of run(): returns at once, and the
    // front end lives on with the page.
    void runInBrowser();
    // A console command from the page, between frames.
    std::string command(const std::string& line);
    // The page's text box for the phone's keyboard: its whole text changed
    // (the field's text as kept is the answer), or its Enter, Done or close
    // ended the edit.
    std::string keyboardTyped(const std::string& text);
    void keyboardDone();
    // The input the browser has queued, at once: a touch on a text field
    // opens the phone's keyboard within the touch itself, as phones require.
    void takeInputNow();
    // The page's safe area changed while the screen kept its size.
    void safeAreaChanged();

private:
    static double realSeconds();
    // Each frame loop's renderer: the window's own, or in a browser without
    // WebGL a software one over pixels of the canvas's full size, put on the
    // canvas at each present and made again when the canvas changes size.
    SDL_Renderer* makeRenderer();
    // Each frame loop's sound: SDL's, or in a browser the page's Web Audio.
    std::unique_ptr<eng::AudioDevice> makeSound();
    // Whether the window's output keeps its pixels after a present: a
    // desktop's GPU output does not, the page's canvas is asked to.
    bool outputKeepsItsPixels() const;
    void fitRendererToWindow();
    void presentFrame();
    SDL_Renderer* rendererOverCanvasPixels();
    // Each frame loop's strips at the screen's edges that a finger cannot
    // use, in the renderer's pixels: none on a desktop, a phone's status bar
    // and home indicator in a browser.
    eng::ScreenInsets screenInsets() const;
    void initialSize(int& w, int& h) const;
    void updateLayout();
    void startPlaying();
    bool needsFrames() const;
    double secondsUntilSomethingIsDue() const;
    void waitIdle();
    void pumpEvents();
    void handleEvent(const SDL_Event& e);
    void handlePointer(int phase, float windowX, float windowY);
    void handleKey(const SDL_KeyboardEvent& key);
    void toggleFullscreen();
    void syncTextInput();
    // Each frame loop's keyboard: SDL's text input, and the page's in the browser.
    void showKeyboard(const eng::TextField* field);
    eng::Rect windowRectOf(const eng::TextField& field) const;
    void keepRouterOnScene();
    bool waitForNextFrame();
    void runDueFrames();
    long long restingFrames(long long frames) const;
    void runScriptCommand();
    void drawIfChanged();
    void startSoundOnceThePictureIsUp();
    bool caretOn() const;
    static void browserFrame(void* self);
    void browserFrame();
    void restInBrowser();
    void tabHidden(bool hidden);
    void prepareTheGameOnceTheSoundIsUp();

    const AppOptions& options_;
    eng::Engine& engine_ = eng::Engine::get();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* canvasPixels_ = nullptr;  // in a browser without WebGL
    std::shared_ptr<eng::Fonts> fonts_;
    std::unique_ptr<eng::SdlPainter> painter_;
    ScreenshotScreen* screen_ = nullptr;  // owned by the engine
    eng::AudioDevice* sound_ = nullptr;  // owned by the engine
    eng::InputRouter router_;
    eng::SignaturePainter signaturePainter_;
    eng::ObjectRef routedSceneRoot_;
    std::unique_ptr<Console> console_;
    std::ifstream script_;
    bool scriptRunning_ = false;
    bool canWaitForEvents_ = true;

    int drawableW_ = 0, drawableH_ = 0;
    bool quit_ = false;
    bool forceDraw_ = true;
    bool pictureUp_ = false;
    bool soundStarted_ = false;
    bool acted_ = false;  // input that may change the game arrived since the last frame
    bool touchActive_ = false;
    SDL_FingerID finger_ = 0;
    double anchor_ = 0;  // the real time at which game time was zero
    uint64_t lastSignature_ = 0;
    uint64_t lastChangeFrame_ = 0;
    // The frames last run were a wake from rest with no input: a routine's
    // deadline (the countdown's second) woke the game.
    bool wokeFromRest_ = false;
    bool announcedReady_ = false;  // in the browser
    bool keyboardUp_ = false;
    eng::Ref<eng::TextField> keyboardField_;
    int framesToPrepareTheGame_ = 2;  // in the browser
};

}  // namespace bb
