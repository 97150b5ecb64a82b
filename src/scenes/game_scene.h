#pragma once
// Scene 1, the game. game_scene.cpp builds the frame of it (the manager
// object, the six places with their storages and slots, the bars, the
// message panels); each part of the game adds its own content through one
// build function, called in a fixed order so that controllers awake and start
// in the order the game needs.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/gm.h"
#include "platform/scene.h"
#include "scenes/art/places.h"

namespace bb {

class ProgressTracker;

// Layout of the portrait canvas: 1080 pixels wide and as tall as the
// screen's shape makes it (eng::canvasHeight()). The top bar is for reading;
// the place bar and the week's action sit at the bottom, under the thumb.
namespace layout {
// The money, date, bills and thermometer, and the current place's name.
inline constexpr float kTopBarHeight = 240;
inline constexpr float kTopBarSecondRow = 160;
inline constexpr float kBottomBarHeight = 280;
inline float bottomBarTop() { return eng::canvasHeight() - kBottomBarHeight; }
// The world view between the bars; world (0, 0) lands in its middle.
inline eng::Rect viewRect() { return {0, kTopBarHeight, eng::kCanvasWidth, bottomBarTop() - kTopBarHeight}; }
// The world's (0, 0) on the canvas.
inline eng::Vec2 worldCenter() {
    const eng::Rect v = viewRect();
    return {v.x + v.w / 2, v.y + v.h / 2};
}
// The world is drawn at whole art pixels: four canvas pixels each where the
// view is tall enough for a place's background, three on a short (16:9) one.
inline float worldScale() {
    constexpr float kArtHeight = art::kBackgroundHeight * art::kPixelScale;
    return viewRect().h >= kArtHeight - 180 ? 1.0f : 0.75f;
}
inline float worldPixelsPerUnit() { return 100 * worldScale(); }
// Where the top edge of a place's background lands in the place's panel
// (negative where the bars hide its rim).
inline float artTop() { return (viewRect().h - art::kBackgroundHeight * art::kPixelScale * worldScale()) / 2; }
// A rectangle of a place's panel given where it stands on the background at
// four canvas pixels an art pixel (from the picture's top-left), so that it
// stays on the part of the picture it belongs to. Its size is kept: text
// and targets stay as large on a short screen.
inline eng::Rect onArt(eng::Rect r) {
    const float s = worldScale();
    const float cx = eng::kCanvasWidth / 2 + (r.x + r.w / 2 - eng::kCanvasWidth / 2) * s;
    const float cy = artTop() + (r.y + r.h / 2) * s;
    return {cx - r.w / 2, cy - r.h / 2, r.w, r.h};
}
// The part of a place's background that shows between the bars, in a
// place's panel: narrower than the view on a 16:9 phone, shorter than it on
// a 21:9 one. A place's controls keep within it.
inline eng::Rect artRect() {
    const eng::Rect v = viewRect();
    const float s = worldScale();
    const float w = art::kBackgroundWidth * art::kPixelScale * s;
    const float top = std::max(0.0f, artTop());
    const float bottom = std::min(v.h, artTop() + art::kBackgroundHeight * art::kPixelScale * s);
    return {(v.w - w) / 2, top, w, bottom - top};
}
// A rectangle given from the top-left corner of the background's shown part,
// at its own size: a corner's control stays in the picture's corner.
inline eng::Rect fromArtCorner(eng::Rect r) {
    const eng::Rect a = artRect();
    return {a.x + r.x, a.y + r.y, r.w, r.h};
}
// `w`, or less where the picture is too narrow for it and `inset` at each side.
inline float widthWithinArt(float w, float inset) { return std::min(w, artRect().w - 2 * inset); }
// A world point's place in a place's panel.
inline eng::Vec2 worldToPanel(eng::Vec2 world) {
    const eng::Vec2 c = worldCenter();
    const eng::Rect v = viewRect();
    return {c.x + world.x * worldPixelsPerUnit() - v.x, c.y - world.y * worldPixelsPerUnit() - v.y};
}
}  // namespace layout

struct GameScene {
    eng::Scene& scene;
    eng::Object* manager = nullptr;  // carries gm and the other controllers
    gm* game = nullptr;
    eng::Object* world = nullptr;   // parent of the places' world objects
    eng::Object* canvas = nullptr;  // parent of every UI object
    eng::Object* topBar = nullptr;
    eng::Label* placeTitle = nullptr;  // the top bar's name of the place shown
    eng::Object* bottomBar = nullptr;
    // The bottom bar's cell for the week's action (the next-week button and
    // its countdown), in the bar's coordinates.
    eng::Rect weekActionRect{};
    // Told in the very tap that shows or hides the computer's desktop, which
    // covers the whole screen under the top bar: what stands over the places
    // steps aside before the next tap, not a frame later.
    std::shared_ptr<std::vector<std::function<void()>>> computerShownOrHidden =
        std::make_shared<std::vector<std::function<void()>>>();
};

void buildGameScene(eng::Scene& scene);

// The manager's controller of type T, added the first time a builder asks.
template <class T>
T* controller(GameScene& g) {
    T* c = g.manager->getComponent<T>();
    return c ? c : g.manager->addComponent<T>();
}

// Content of each part of the game, in the order buildGameScene calls them.
void buildPcModelContent(GameScene& g);
// The part-swapping pages of the options window, right after the PC model's pages.
void buildSwappingContent(GameScene& g);
void buildTradingContent(GameScene& g);
void buildBenchmarkContent(GameScene& g);
// The place bar's badges, the thermometer's reading and the first game's hint card.
void buildHintsContent(GameScene& g);
// The parcel on the room's doormat and the panel it opens.
void buildParcelContent(GameScene& g);
// The in-game computer on the room's desk and its apps.
void buildComputerContent(GameScene& g);
void buildPersistenceContent(GameScene& g);
// The player's progress beside the game: the first steps, the toasts, and the
// watch over the game's controls. After every other control is made, before
// the clicks are bound.
void buildProgressContent(GameScene& g);
// The game manager's progress tracker, made by whichever needs it first.
ProgressTracker* progressTrackerOf(GameScene& g);
// The game menu's row of the progress screens (Goals, Book, Ledger) in `row`
// of `menu`, with their windows; needs the progress content made first.
void buildProgressMenuControls(GameScene& g, eng::Object* menu, eng::Rect row);
// The in-game menu's save, back-to-menu and settings controls, inside `menu`.
void buildPersistenceMenuControls(GameScene& g, eng::Object* menu);

// Storage slots in a grid: `count` slots named Slot0..., `columns` wide,
// centred on `center`, spaced `spacing` world units apart. Positions are the
// slots'; an item stands at slot + (-0.25, -0.5).
eng::Object* makeStorage(eng::Object* parent, const std::string& name, int count, int columns, eng::Vec2 center,
                         eng::Vec2 spacing);

}  // namespace bb
