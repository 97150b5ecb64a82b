/*
 * Plays the game with no window. The script, if one is named, is opened first, so an unreadable
 * one ends the run with status 1 before any device is replaced. Then the shared engine gets an
 * offscreen screen and recording audio, the main menu opens, and the console reads commands until
 * it finishes.
 */
#include "app/headless_front_end.h"

#include <fstream>
#include <iostream>

#include "app/boot.h"
#include "app/console.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_screen.h"
#include "platform/ui.h"

namespace bb {
namespace {

void setUpHeadlessDevices(const AppOptions& options) {
    auto& engine = eng::Engine::get();
    int width = options.sizeGiven() ? options.width : kDefaultScreenWidth;
    int height = options.sizeGiven() ? options.height : kDefaultScreenHeight;
    auto fonts = std::make_shared<eng::Fonts>(eng::findFontFile(options.fontPath));
    // Comes before the main menu opens, because scenes are laid out for the canvas height in
    // force.
    eng::setCanvasHeight(eng::canvasHeightFor(width, height));
    engine.setScreen(std::make_unique<eng::OffscreenScreen>(width, height, std::move(fonts)));
    engine.setAudio(std::make_unique<eng::RecordingAudio>());
}

}  // namespace

int runHeadless(const AppOptions& options) {
    std::ifstream script;
    if (!options.scriptPath.empty()) {
        script.open(options.scriptPath);
        if (!script) {
            std::cerr << "beigebox: cannot read the script " << options.scriptPath << "\n";
            return 1;
        }
    }
    setUpHeadlessDevices(options);
    openMainMenu();
    Console console(eng::Engine::get());
    console.run(options.scriptPath.empty() ? std::cin : script, std::cout);
    eng::Engine::get().closeScene();
    return 0;
}

}  // namespace bb
