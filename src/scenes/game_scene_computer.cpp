// The in-game computer on the room's desk: its desktop with a taskbar of
// three apps (the web browser, the game launcher and the money gamble, each
// built in a file of its own), and the ways it opens.

#include <functional>
#include <string>
#include <utility>

#include "pcmodel/pc_manager.h"
#include "platform/tap.h"
#include "scenes/art/computer_art.h"
#include "scenes/art/places.h"
#include "scenes/art/scenery.h"
#include "scenes/game_scene_computer.h"

namespace bb {

namespace computer {

namespace {
constexpr eng::Color kTitleBarColor = eng::Color::rgb(24, 40, 110);
}  // namespace

eng::Label* textLine(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& text, float size,
                     eng::Color color, eng::Align align) {
    eng::Label* l = kit::label(parent, name, rect, text, size, align);
    l->color = color;
    return l;
}

void Desktop::showApp(eng::Object* app) const {
    for (eng::Object* a : apps) {
        if (a == app) continue;
        if (launcher && a == launcher->gameObjectPtr()) launcher->closeEverything();
        a->setActive(false);
    }
    if (app) app->setActive(true);
}

void Desktop::setShown(bool shown) const {
    panel->setActive(shown);
    world->setActive(shown);
    if (shownOrHidden)
        for (const auto& listener : *shownOrHidden) listener();
}

eng::Object* appWindow(Computer& c, const std::string& name, const std::string& title) {
    eng::Object* window = kit::group(c.desktop.panel, name, appRect());
    window->setActive(false);
    c.desktop.apps.push_back(window);
    eng::Object* bar =
        kit::panel(window, "TitleBar", {0, 0, appRect().w, kTitleBarHeight}, kTitleBarColor)->gameObjectPtr();
    kit::label(bar, "Title", {30, 0, 500, kTitleBarHeight}, title, 48)->bold = true;
    return window;
}

void addHomeButton(eng::Object* window, std::function<void()> onHome) {
    kit::button(window->child(0), "OpenHomePageButton", {540, 10, 220, 120}, "Home", std::move(onHome));
}

void addCloseButton(eng::Object* window, const std::string& name) {
    GameBrowser* launcher = window->getComponent<GameBrowser>();
    kit::button(
        window->child(0), name, {780, 10, 240, 120}, "Close",
        [window, launcher] {
            if (launcher) launcher->closeEverything();
            window->setActive(false);
        },
        kit::palette::close);
}

eng::Object* page(eng::Object* parent, const std::string& name, eng::Color color) {
    eng::Panel* p = kit::panel(parent, name, {0, 0, pageRect().w, pageRect().h}, color);
    p->rounded = false;
    return p->gameObjectPtr();
}


}  // namespace computer

namespace {

using computer::computerRect;
using computer::Desktop;
using computer::kTaskbarHeight;

void buildTaskbar(const Desktop& d) {
    eng::Panel* bar = kit::panel(
        d.panel, "Taskbar", {0, computerRect().h - kTaskbarHeight, computerRect().w, kTaskbarHeight}, kit::palette::bar);
    bar->rounded = false;
    eng::Object* b = bar->gameObjectPtr();
    // Right after the wallpaper, under the apps: a window an app opens (a
    // listing, a gamble's result) lays its backdrop over the taskbar too.
    b->setParent(d.panel, false, 1);
    GameBrowser* launcher = d.launcher;
    eng::Object* web = d.apps[0];
    eng::Object* games = d.apps[1];
    eng::Object* gamble = d.apps[2];
    kit::button(b, "OpenInternetBrowserButton", {20, 20, 240, 130}, "Web", [d, web] { d.showApp(web); });
    kit::button(b, "OpenGameBrowserButton", {275, 20, 240, 130}, "Games", [d, games, launcher] {
        d.showApp(games);
        launcher->openHomePage();
    });
    kit::button(b, "OpenMoneyGambleButton", {530, 20, 240, 130}, "Gamble", [d, gamble] { d.showApp(gamble); });
    kit::button(
        b, "CloseComputerPanelButton", {820, 20, 240, 130}, "Close", [d] { d.setShown(false); }, kit::palette::close);
}

// The player's own computer stands in the middle of the desk; tapping it, or
// the room's button, opens its desktop. A monitor on a working PC offers it
// too, from wherever the PC stands.
void buildOpeners(GameScene& g, const Desktop& d) {
    auto open = [d] { d.setShown(true); };
    gm* game = g.game;
    PcManager* pcs = g.manager->getComponent<PcManager>();
    if (eng::Object* actions = game->monitorActionsView.get())
        kit::button(actions, "UseThisPcButton", {30, 100, 500, 130}, "Use this PC", [d, game, pcs] {
            if (pcs) pcs->closeWindow();
            game->disableAll();
            game->enableRoom();
            d.setShown(true);
        });
    eng::Object* room = g.game->roomPanel.get();
    eng::Object* button =
        kit::button(room, "OpenComputerPanelButton", layout::fromArtCorner({300, 40, 320, 130}), "Computer", open)
            ->gameObjectPtr();
    // Under the desktop, which covers the room's controls while it is open.
    button->setParent(room, false, d.panel->siblingIndex());
    // On the desk's top, a little behind its front edge (the desk's top edge
    // is at -4.84, its surface the picture's first rows).
    const float standsAt = -4.96f;
    const eng::Vec2 size{44 * art::kPixelScale / 100.0f, 40 * art::kPixelScale / 100.0f};
    eng::Object* pc = kit::worldSprite(g.game->roomObj.get(), "InGameComputer", {0, standsAt + size.y / 2, 0},
                                       art::inGameComputerPicture(), art::kPixelScale);
    auto* tap = pc->addComponent<eng::Tappable>();
    tap->size = size;
    tap->onTap = [open, game](eng::Object&) {
        game->playSound(0);
        open();
    };
}

}  // namespace

void buildComputerContent(GameScene& g) {
    computer::Computer c{g, {}, nullptr};
    c.desktop.shownOrHidden = g.computerShownOrHidden;
    eng::Panel* desktop =
        kit::panel(g.game->roomPanel.get(), "ComputerPanel", computerRect(), eng::Color::rgb(0, 100, 110));
    desktop->rounded = false;
    c.desktop.panel = desktop->gameObjectPtr();
    kit::image(c.desktop.panel, "Wallpaper", {0, 0, computerRect().w, computerRect().h},
               eng::Sprite{art::desktopWallpaperPicture()})
        ->preserveAspect = false;
    c.desktop.world = kit::worldObject(g.game->roomObj.get(), "ComputerWorld");
    computer::buildBrowser(c);
    computer::buildLauncher(c);
    computer::buildGamble(c);
    buildTaskbar(c.desktop);
    buildOpeners(g, c.desktop);
    // Opened the first time, the desktop shows the web browser's home page.
    c.desktop.showApp(c.desktop.apps[0]);
    c.desktop.setShown(false);
}

}  // namespace bb
