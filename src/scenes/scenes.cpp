/*
 * Passes the engine the functions that build scenes 0 and 1, menu and game respectively.
 */
#include "scenes/scenes.h"

#include "platform/engine.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"

namespace bb {

void registerScenes() {
    auto& engine = eng::Engine::get();
    engine.registerScene(0, buildMenuScene);
    engine.registerScene(1, buildGameScene);
}

}  // namespace bb
