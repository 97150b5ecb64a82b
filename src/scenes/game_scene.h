#pragma once
// Scene 1, the game. game_scene.cpp builds the frame of it (the manager
// object, the six places with their storages and slots, the bars, the
// message panels); each part of the game adds its own content through one
// build function, called in a fixed order so that controllers awake and start
// in the order the game needs.

#include "core/gm.h"
#include "platform/scene.h"

namespace bb {

// Layout of the portrait canvas (1080 x 2340 reference pixels).
namespace layout {
inline constexpr float kTopBarHeight = 220;
inline constexpr float kBottomBarTop = 2100;
inline constexpr float kBottomBarHeight = 240;
// The world view's centre on the canvas; world (0, 0) lands here.
inline constexpr float kWorldCenterX = 540;
inline constexpr float kWorldCenterY = 1160;
// A card window over the world view.
inline constexpr eng::Rect kWindowRect{40, 260, 1000, 1780};
}  // namespace layout

struct GameScene {
    eng::Scene& scene;
    eng::Object* manager = nullptr;  // carries gm and the other controllers
    gm* game = nullptr;
    eng::Object* world = nullptr;   // parent of the places' world objects
    eng::Object* canvas = nullptr;  // parent of every UI object
    eng::Object* topBar = nullptr;
    eng::Object* bottomBar = nullptr;
};

void buildGameScene(eng::Scene& scene);

// Content of each part of the game, in the order buildGameScene calls them.
void buildPcModelContent(GameScene& g);
// The part-swapping pages of the options window, right after the PC model's pages.
void buildSwappingContent(GameScene& g);
void buildTradingContent(GameScene& g);
void buildBenchmarkContent(GameScene& g);
void buildComputerContent(GameScene& g);
void buildPersistenceContent(GameScene& g);
// The in-game menu's save, back-to-menu and settings controls, inside `menu`.
void buildPersistenceMenuControls(GameScene& g, eng::Object* menu);

// Storage slots in a grid: `count` slots named Slot0..., `columns` wide,
// centred on `center`, spaced `spacing` world units apart. Positions are the
// slots'; an item stands at slot + (-0.25, -0.5).
eng::Object* makeStorage(eng::Object* parent, const std::string& name, int count, int columns, eng::Vec2 center,
                         eng::Vec2 spacing);

}  // namespace bb
