#include "scenes/game_scene.h"

#include <cstdint>
#include <utility>

#include "pcmodel/catalogue_store.h"
#include "platform/drawn_from.h"
#include "platform/engine.h"
#include "scenes/art/places.h"
#include "scenes/control_sounds.h"
#include "scenes/scene_kit.h"

namespace bb {

namespace {

using kit::palette::bar;

// One row per place. The pointers to gm's members let a single loop fill the fields and a single
// callback form call the right enable method.
struct Place {
    const char* title;
    eng::ObjectRef gm::*panel;
    eng::ObjectRef gm::*obj;
    void (gm::*enable)();
    const char* buttonName;
};

// One name for each place wherever the game names it: the bar, the title and
// the options window's move buttons.
const Place kPlaces[] = {
    {"Room", &gm::roomPanel, &gm::roomObj, &gm::enableRoom, "EnableRoomButton"},
    {"Shed", &gm::shedPanel, &gm::shedObj, &gm::enableShed, "EnableShedButton"},
    {"Dumpster", &gm::dumpsterPanel, &gm::dumpsterObj, &gm::enableDumpster, "EnableDumpsterButton"},
    {"Shop", &gm::pcShopPanel, &gm::pcShopObj, &gm::enablePcShop, "EnablePcShopButton"},
    {"Outside", &gm::outsidePanel, &gm::outsideObj, &gm::enableOutside, "EnableOutsideButton"},
    {"Hall", &gm::benchmarkPanel, &gm::benchmarkObj, &gm::enableBenchmark, "EnableBenchmarkButton"},
};

// The current place's button is a light plate with its name in bold over a
// bar; the others are plain buttons. Shape and weight tell as much as colour.
constexpr eng::Color kCurrentPlate = eng::Color::rgb(246, 240, 226);
constexpr eng::Color kCurrentText = eng::Color::rgb(28, 30, 38);

// Marks the place that is shown, whoever showed it, in the bar and in the title.
class PlaceMarks : public eng::Cloneable<PlaceMarks> {
public:
    struct Entry {
        eng::ObjectRef place;
        eng::Ref<eng::Button> button;
        eng::Ref<eng::Label> caption;
        eng::ObjectRef mark;
        std::string title;
    };
    std::vector<Entry> entries;
    eng::Ref<eng::Label> titleText;

    void update(float) override {
        if (drawn_.changed(shownPlaces())) refresh();
    }
    void start() override { refresh(); }
    void refresh() {
        for (Entry& e : entries) {
            const bool current = e.place && e.place->activeSelf();
            if (current && titleText) titleText->text = e.title;
            if (e.button) e.button->color = current ? kCurrentPlate : kit::palette::button;
            if (e.caption) {
                e.caption->bold = current;
                e.caption->color = current ? kCurrentText : kit::palette::text;
            }
            if (e.mark) e.mark->setActive(current);
        }
    }
    void remapReferences(const eng::RefRemap& r) override {
        r.remap(titleText);
        for (Entry& e : entries) {
            r.remap(e.place);
            r.remap(e.button);
            r.remap(e.caption);
            r.remap(e.mark);
        }
    }

private:
    // One bit for each place that is shown, in the bar's order.
    uint32_t shownPlaces() const {
        uint32_t shown = 0;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].place && entries[i].place->activeSelf()) shown |= 1u << i;
        return shown;
    }
    eng::DrawnFrom<uint32_t> drawn_;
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
        eng::Object* panel = kit::group(g.canvas, fieldName(prefixes[i], "Panel"), layout::viewRect());
        game.*(kPlaces[i].panel) = panel;
    }
    game.shedStorage = makeStorage(game.shedObj.get(), "ShedStorage", 12, 3, {0.25f, 0.7f}, {3.55f, 3.6f});
    game.dumpsterStorage =
        makeStorage(game.dumpsterObj.get(), "DumpsterStorage", 10, 3, {0.25f, 0.2f}, {3.55f, 3.3f});
    game.pcShopStorage = makeStorage(game.pcShopObj.get(), "PcShopStorage", 6, 3, {0.25f, 3.54f}, {3.55f, 3.92f});
    game.pcShopCounterStorage =
        makeStorage(game.pcShopObj.get(), "PcShopCounterStorage", 4, 2, {0.25f, -4.7f}, {4.2f, 3.6f});
    game.benchmarkStorage =
        makeStorage(game.benchmarkObj.get(), "BenchmarkStorage", 6, 3, {0.25f, 0.22f}, {3.55f, 4.64f});
}

// Where the places' pictures are drawn narrower than the screen, the world
// is framed at their edges: what stands past them (a tree's crown) is cut
// there, as the screen's edge cuts it where the pictures fill the width.
// First on the canvas, so that every control and window lies over the frame.
void buildArtFrame(GameScene& g) {
    const float side = layout::artRect().x;
    if (side < 1) return;
    const eng::Rect view = layout::viewRect();
    // The canvas's own colour, as around the pictures.
    constexpr eng::Color kAround = eng::Color::rgb(36, 40, 52);
    for (const auto& [name, x] : {std::pair{"ArtFrameLeft", 0.0f}, std::pair{"ArtFrameRight", eng::kCanvasWidth - side}}) {
        eng::Panel* p = kit::panel(g.canvas, name, {x, view.y, side, view.h}, kAround);
        p->rounded = false;
        p->blocksTaps = false;
    }
}

// The bars come before the places' panels, so that what a place opens over
// its view (a window's backdrop) lies over the bars too.
void buildTopBar(GameScene& g) {
    g.topBar = kit::panel(g.canvas, "TopBar", {0, 0, eng::kCanvasWidth, layout::kTopBarHeight}, bar)
                   ->gameObjectPtr();
    g.topBar->getComponent<eng::Panel>()->rounded = false;
    kit::label(g.topBar, "MoneyCaption", {30, 10, 120, 50}, "Money", 36)->color = kit::palette::dimText;
    g.game->moneyText = kit::label(g.topBar, "MoneyText", {30, 62, 410, 76}, "0.0", 60);
    // Under the menu button, the name of the place the player is in.
    auto* plate = kit::panel(g.topBar, "PlaceTitle", {770, layout::kTopBarSecondRow - 4, 290, 76}, kit::palette::card);
    auto* title = kit::label(plate->gameObjectPtr(), "PlaceTitleText", {12, 0, 266, 76}, "", 44, eng::Align::Center);
    title->bold = true;
    title->color = kit::palette::accent;
    g.placeTitle = title;
}

// Places in two rows of three; the fourth column, across both rows, is the
// week's action.
constexpr int kBarColumns = 4;
constexpr float kBarGap = 12;
eng::Rect barCell(int column, int row, int rows = 1) {
    const float w = (eng::kCanvasWidth - (kBarColumns + 1) * kBarGap) / kBarColumns;
    const float h = (layout::kBottomBarHeight - 3 * kBarGap) / 2;
    return {kBarGap + column * (w + kBarGap), kBarGap + row * (h + kBarGap), w, rows * h + (rows - 1) * kBarGap};
}

PlaceMarks::Entry placeButton(GameScene& g, const Place& place, eng::Rect rect) {
    gm* game = g.game;
    auto enable = place.enable;
    const kit::CaptionedButton made =
        kit::captionedButton(g.bottomBar, place.buttonName, rect, place.title, [game, enable] {
            game->disableAll();
            (game->*enable)();
        });
    eng::Button* b = made.button;
    eng::Label* caption = made.caption;
    auto* mark = kit::panel(b->gameObjectPtr(), "CurrentMark", {rect.w / 2 - 50, rect.h - 26, 100, 10}, kCurrentText);
    mark->blocksTaps = false;
    return {game->*(place.obj), b, caption, mark->gameObjectPtr(), place.title};
}

void buildBottomBar(GameScene& g) {
    g.bottomBar = kit::panel(g.canvas, "BottomBar",
                             {0, layout::bottomBarTop(), eng::kCanvasWidth, layout::kBottomBarHeight}, bar)
                      ->gameObjectPtr();
    g.bottomBar->getComponent<eng::Panel>()->rounded = false;
    g.weekActionRect = barCell(3, 0, 2);
}

void buildPlaceButtons(GameScene& g) {
    auto* marks = g.bottomBar->addComponent<PlaceMarks>();
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        marks->entries.push_back(placeButton(g, kPlaces[i], barCell(int(i % 3), int(i / 3))));
        // Marked at once, not a frame later.
        marks->entries.back().button->addOnClick([marks] { marks->refresh(); });
    }
    marks->titleText = g.placeTitle;
}

void buildGameMenu(GameScene& g) {
    gm* game = g.game;
    auto* open = kit::button(g.topBar, "OpenGameMenuPanelButton", {910, 14, 150, 130}, "Menu");
    const kit::Window w = kit::window(g.canvas, "GameMenuPanel", kit::centred(800, 1120), "Menu");
    eng::Object* menu = w.shown;
    game->gameMenuPanel = menu;
    open->addOnClick([menu] { menu->setActive(true); });
    kit::closeButton(w, "CloseGameMenuPanelButton", [menu] { menu->setActive(false); });
    buildPersistenceMenuControls(g, w.card);
    kit::button(w.card, "SaveScreenshotButton", {100, 780, 600, 130}, "Screenshot", [game] { game->saveScreenshot(); });
    buildProgressMenuControls(g, w.card, {100, 950, 600, 130});
}

// The message panels come last so they lie over every window.
eng::Ref<eng::Label> messagePanel(GameScene& g, const std::string& prefix, const std::string& title,
                                  eng::ObjectRef& panelField, eng::Color accent) {
    kit::Message m = kit::message(g.canvas, prefix + "Panel", title, prefix + "Text", "Close" + prefix + "PanelButton",
                                  accent);
    panelField = m.window.shown;
    return m.text;
}

void showRoomOnly(gm& game) {
    game.disableAll();
    game.enableRoom();
}

}  // namespace

// Fills row by row from the top left, with the grid as a whole centred on `center`. A count of 0
// gives a storage without slots; columns must be at least 1, since it is a divisor.
eng::Object* makeStorage(eng::Object* parent, const std::string& name, int count, int columns, eng::Vec2 center,
                         eng::Vec2 spacing) {
    eng::Object* storage = kit::worldObject(parent, name);
    int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        int row = i / columns, col = i % columns;
        // A short last row is centred by itself. With 10 slots in 3 columns, Slot9 is alone in row
        // 3, so inRow is 1 and its x is center.x.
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
    g.canvas = kit::uiObject(&scene.root(), "Canvas", {0, 0, eng::kCanvasWidth, eng::canvasHeight()});
    eng::Camera& camera = eng::Engine::get().camera();
    camera.canvasCenter = layout::worldCenter();
    camera.pixelsPerUnit = layout::worldPixelsPerUnit();

    buildArtFrame(g);
    buildTopBar(g);
    buildBottomBar(g);
    buildPlaces(g);
    buildPlaceButtons(g);
    buildPcModelContent(g);
    buildSwappingContent(g);
    buildTradingContent(g);
    buildBenchmarkContent(g);
    // Before the computer, whose desktop covers the room's hint card.
    buildHintsContent(g);
    buildParcelContent(g);
    buildComputerContent(g);
    buildPersistenceContent(g);
    buildGameMenu(g);
    g.game->warningText = messagePanel(g, "Warning", "Warning", g.game->warningPanel, kit::palette::danger);
    g.game->infoText = messagePanel(g, "Info", "Notice", g.game->infoPanel, kit::palette::accent);
    buildProgressContent(g);
    // Last, so that every control's click comes before its own handlers.
    sounds::bindClicks(*g.canvas, *g.game);
    showRoomOnly(*g.game);
}

}  // namespace bb
