#include "scenes/game_scene.h"

#include "pcmodel/catalogue_store.h"
#include "platform/engine.h"
#include "scenes/art/places.h"
#include "scenes/control_sounds.h"
#include "scenes/scene_kit.h"

namespace bb {

namespace {

using kit::palette::bar;

struct Place {
    const char* title;
    eng::ObjectRef gm::*panel;
    eng::ObjectRef gm::*obj;
    void (gm::*enable)();
    const char* buttonName;
};

const Place kPlaces[] = {
    {"Room", &gm::roomPanel, &gm::roomObj, &gm::enableRoom, "EnableRoomButton"},
    {"Shed", &gm::shedPanel, &gm::shedObj, &gm::enableShed, "EnableShedButton"},
    {"Dumpster", &gm::dumpsterPanel, &gm::dumpsterObj, &gm::enableDumpster, "EnableDumpsterButton"},
    {"Shop", &gm::pcShopPanel, &gm::pcShopObj, &gm::enablePcShop, "EnablePcShopButton"},
    {"Outside", &gm::outsidePanel, &gm::outsideObj, &gm::enableOutside, "EnableOutsideButton"},
    {"Events", &gm::benchmarkPanel, &gm::benchmarkObj, &gm::enableBenchmark, "EnableBenchmarkButton"},
};

// Object names follow the game manager's fields: roomPanel -> RoomPanel.
std::string fieldName(const char* prefix, const char* suffix) { return std::string(prefix) + suffix; }

void buildPlaces(GameScene& g) {
    gm& game = *g.game;
    const char* prefixes[] = {"Room", "Shed", "Dumpster", "PcShop", "Outside", "Benchmark"};
    eng::PicturePtr (*backgrounds[])() = {art::roomBackground,    art::shedBackground,
                                          art::alleyBackground,   art::pcShopBackground,
                                          art::outsideBackground, art::benchmarkHallBackground};
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        eng::Object* obj = kit::worldObject(g.world, fieldName(prefixes[i], "Obj"));
        // The background is the first child so that everything in the place stands in front of it.
        kit::worldSprite(obj, "Background", {}, backgrounds[i](), art::kPixelScale);
        game.*(kPlaces[i].obj) = obj;
        eng::Object* panel = kit::group(g.canvas, fieldName(prefixes[i], "Panel"),
                                        {0, layout::kTopBarHeight, eng::kCanvasWidth,
                                         layout::kBottomBarTop - layout::kTopBarHeight});
        game.*(kPlaces[i].panel) = panel;
    }
    game.shedStorage = makeStorage(game.shedObj.get(), "ShedStorage", 12, 3, {0.25f, 0.7f}, {3.55f, 3.6f});
    game.dumpsterStorage =
        makeStorage(game.dumpsterObj.get(), "DumpsterStorage", 10, 3, {0.25f, 0.2f}, {3.55f, 3.3f});
    game.pcShopStorage = makeStorage(game.pcShopObj.get(), "PcShopStorage", 6, 3, {0.25f, 3.54f}, {3.55f, 3.92f});
    game.pcShopCounterStorage =
        makeStorage(game.pcShopObj.get(), "PcShopCounterStorage", 4, 2, {0.25f, -4.82f}, {4.2f, 3.84f});
    game.benchmarkStorage =
        makeStorage(game.benchmarkObj.get(), "BenchmarkStorage", 6, 3, {0.25f, 0.22f}, {3.55f, 4.64f});
}

void buildTopBar(GameScene& g) {
    g.topBar = kit::panel(g.canvas, "TopBar", {0, 0, eng::kCanvasWidth, layout::kTopBarHeight}, bar)
                   ->gameObjectPtr();
    kit::label(g.topBar, "MoneyCaption", {30, 20, 300, 50}, "Money", 30)->color = kit::palette::dimText;
    g.game->moneyText = kit::label(g.topBar, "MoneyText", {30, 70, 420, 80}, "0.0", 60);
}

void buildBottomBar(GameScene& g) {
    g.bottomBar = kit::panel(g.canvas, "BottomBar",
                             {0, layout::kBottomBarTop, eng::kCanvasWidth, layout::kBottomBarHeight}, bar)
                      ->gameObjectPtr();
    float w = eng::kCanvasWidth / std::size(kPlaces);
    gm* game = g.game;
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        auto enable = kPlaces[i].enable;
        auto* b = kit::button(g.bottomBar, kPlaces[i].buttonName, {i * w + 6, 30, w - 12, 160}, kPlaces[i].title,
                              [game, enable] {
                                  game->disableAll();
                                  (game->*enable)();
                              });
        // Six places share the bar: the captions must fit on one line.
        b->gameObject().findChild("Text")->getComponent<eng::Label>()->fontSize = 30;
    }
}

void buildGameMenu(GameScene& g) {
    gm* game = g.game;
    auto* open = kit::button(g.topBar, "OpenGameMenuPanelButton", {900, 40, 150, 140}, "Menu");
    eng::Object* menu = kit::panel(g.canvas, "GameMenuPanel", {140, 500, 800, 1100})->gameObjectPtr();
    menu->setActive(false);
    game->gameMenuPanel = menu;
    open->addOnClick([menu] { menu->setActive(true); });
    kit::label(menu, "Title", {40, 30, 720, 90}, "Menu", 56, eng::Align::Center);
    buildPersistenceMenuControls(g, menu);
    kit::button(menu, "SaveScreenshotButton", {100, 860, 600, 130}, "Screenshot", [game] { game->saveScreenshot(); });
    kit::button(menu, "CloseGameMenuPanelButton", {100, 140, 600, 130}, "Back to game",
                [menu] { menu->setActive(false); });
}

// The message panels come last so they lie over every window.
eng::Ref<eng::Label> messagePanel(GameScene& g, const std::string& prefix, eng::ObjectRef& panelField,
                                  eng::Color accent) {
    eng::Object* panel = kit::panel(g.canvas, prefix + "Panel", {90, 820, 900, 700})->gameObjectPtr();
    kit::panel(panel, "Stripe", {0, 0, 900, 16}, accent)->blocksTaps = false;
    panel->setActive(false);
    panelField = panel;
    auto* text = kit::label(panel, prefix + "Text", {50, 50, 800, 440}, "", 44, eng::Align::Center);
    kit::button(panel, "Close" + prefix + "PanelButton", {250, 530, 400, 130}, "OK",
                [panel] { panel->setActive(false); });
    return text;
}

void showRoomOnly(gm& game) {
    game.disableAll();
    game.enableRoom();
}

}  // namespace

eng::Object* makeStorage(eng::Object* parent, const std::string& name, int count, int columns, eng::Vec2 center,
                         eng::Vec2 spacing) {
    eng::Object* storage = kit::worldObject(parent, name);
    int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        int row = i / columns, col = i % columns;
        int inRow = std::min(columns, count - row * columns);
        float x = center.x + (col - (inRow - 1) / 2.0f) * spacing.x;
        float y = center.y + ((rows - 1) / 2.0f - row) * spacing.y;
        kit::worldObject(storage, "Slot" + std::to_string(i), {x, y, 0});
    }
    return storage;
}

void buildGameScene(eng::Scene& scene) {
    GameScene g{scene};
    g.manager = scene.create("GameManager");
    g.game = g.manager->addComponent<gm>();
    g.game->_database = &catalogue();
    g.game->audioSource = g.manager->addComponent<eng::AudioSource>();
    g.game->soundClips = eng::synthesizeClips();
    g.world = scene.create("World");
    g.canvas = kit::uiObject(&scene.root(), "Canvas", {0, 0, eng::kCanvasWidth, eng::kCanvasHeight});

    buildPlaces(g);
    buildTopBar(g);
    buildBottomBar(g);
    buildPcModelContent(g);
    buildSwappingContent(g);
    buildTradingContent(g);
    buildBenchmarkContent(g);
    buildComputerContent(g);
    buildPersistenceContent(g);
    buildGameMenu(g);
    g.game->warningText = messagePanel(g, "Warning", g.game->warningPanel, kit::palette::accent);
    g.game->infoText = messagePanel(g, "Info", g.game->infoPanel, kit::palette::button);
    // Last, so that every control's click comes before its own handlers.
    sounds::bindClicks(*g.canvas, *g.game);
    showRoomOnly(*g.game);
}

}  // namespace bb
