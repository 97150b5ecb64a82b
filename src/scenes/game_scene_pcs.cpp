// The PC model and the calendar in the game scene: their controllers on the
// manager object, the desk, the date and bills labels with the next-week
// button, and the options window with its pages.

#include <memory>

#include "achievements/achievements_manager.h"
#include "benchmark/benchmark_events.h"
#include "calendar/climate_system.h"
#include "calendar/time_system.h"
#include "pcmodel/pc_manager.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"
#include "trading/pc_shop.h"
#include "trading/post_delivery.h"

namespace bb {

namespace {

using kit::palette::dimText;

// Window layout: a sheet over the lower part of the world view, so that the
// tapped item stays in sight above it.
constexpr eng::Rect kOptionsWindowRect{30, 900, 1020, 1180};
constexpr float kPageWidth = 1020;
constexpr float kInset = 40;
constexpr float kButtonHeight = 130;
constexpr float kButtonGap = 20;

struct Controllers {
    PcManager* pcs = nullptr;
    timeSystem* calendar = nullptr;
};

// Their order on the manager object is the order of their start-up: the
// calendar reads what the game manager has set up, and the climate starts
// from the calendar's date.
Controllers addControllers(GameScene& g) {
    Controllers c;
    c.pcs = g.manager->addComponent<PcManager>();
    c.calendar = g.manager->addComponent<timeSystem>();
    g.manager->addComponent<climateSystem>();
    g.manager->addComponent<pcShop>();
    g.manager->addComponent<benchmarkEvents>();
    g.manager->addComponent<postDelivery>();
    g.manager->addComponent<AchievementsManager>();
    c.calendar->monthNames = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};
    return c;
}

// ---- the room's desk ----

eng::PicturePtr deskPicture() {
    auto p = std::make_shared<eng::Picture>(260, 44);
    const eng::Rgba top{150, 104, 62, 255}, edge{112, 76, 44, 255}, leg{88, 60, 36, 255};
    p->fillRect(0, 0, 260, 8, top);
    p->fillRect(0, 8, 260, 4, edge);
    p->fillRect(8, 12, 10, 32, leg);
    p->fillRect(242, 12, 10, 32, leg);
    p->fillRect(118, 12, 24, 18, edge);  // the drawer between the two places
    return p;
}

void buildDesk(GameScene& g, PcManager& pcs) {
    eng::Object* room = g.game->roomObj.get();
    constexpr int kScale = 4;  // 260 x 44 pixels drawn at 4: 10.4 x 1.76 world units
    kit::worldSprite(room, "Desk", {0, -3.2f, 0}, deskPicture(), kScale);
    // The desk's surface is at y -2.4: a PC stands there by its case's desk offset.
    pcs.pcPivot = {kit::worldObject(room, "DeskPosition0", {-2.5f, -2.4f, 0}),
                   kit::worldObject(room, "DeskPosition1", {2.5f, -2.4f, 0})};
}

// ---- the top bar: date, bills and the next-week button ----

void buildCalendarBar(GameScene& g, timeSystem& calendar) {
    calendar.yearMonthText = kit::label(g.topBar, "YearMonthText", {450, 16, 440, 64}, "", 42);
    calendar.weekText = kit::label(g.topBar, "WeekText", {450, 86, 230, 56}, "", 36);
    kit::label(g.topBar, "BillsCaption", {450, 148, 100, 56}, "Bills", 30)->color = dimText;
    g.game->billsText = kit::label(g.topBar, "BillsText", {550, 148, 140, 56}, "0.0", 36);
    timeSystem* c = &calendar;
    calendar.nextWeekButton = kit::button(g.topBar, "NextWeekButton", {700, 86, 190, 124}, "Next week",
                                          [c] { c->nextWeek(); }, kit::palette::good)
                                  ->gameObjectPtr();
}

// ---- the options window ----

// Buttons in rows of three, in the given order.
eng::Rect gridCell(int index, float top) {
    constexpr int kColumns = 3;
    const float w = (kPageWidth - 2 * kInset - (kColumns - 1) * kButtonGap) / kColumns;
    const int row = index / kColumns, col = index % kColumns;
    return {kInset + col * (w + kButtonGap), top + row * (kButtonHeight + kButtonGap), w, kButtonHeight};
}

struct MoveButton {
    int location;
    const char* caption;
};

// Children 0 and 1 of a move group are the buttons of desk positions 0 and 1:
// the window enables them by whether the position can take the item.
eng::Object* moveGroup(eng::Object* page, const std::string& name, float top, const std::string& handler,
                       std::initializer_list<MoveButton> buttons, std::function<void(int)> move) {
    const int rows = int((buttons.size() + 2) / 3);
    eng::Object* group = kit::group(page, name, {0, top, kPageWidth, rows * (kButtonHeight + kButtonGap)});
    int i = 0;
    for (const MoveButton& b : buttons) {
        const int location = b.location;
        kit::button(group, handler + std::to_string(location) + "Button", gridCell(i++, 0), b.caption,
                    [move, location] { move(location); });
    }
    return group;
}

eng::Object* buyGroup(eng::Object* page, const std::string& name, float top, pcShop* shop) {
    eng::Object* group = kit::group(page, name, {0, top, kPageWidth, kButtonHeight});
    kit::button(group, "BuyItemButton", {kInset + 280, 0, 380, kButtonHeight}, "Buy",
                [shop] { shop->buyItem(); }, kit::palette::good);
    return group;
}

eng::Object* page(eng::Object* window, const std::string& name, const std::string& title) {
    eng::Object* p = kit::group(window, name, {0, 0, kOptionsWindowRect.w, kOptionsWindowRect.h});
    kit::label(p, "Title", {kInset, 30, 700, 80}, title, 52)->bold = true;
    return p;
}

void buildCommonPart(eng::Object* window, PcManager* pcs) {
    eng::Object* common = kit::group(window, "OptionsCommon", {0, 0, kOptionsWindowRect.w, kOptionsWindowRect.h});
    kit::button(common, "CloseWindowButton", {kPageWidth - kInset - 220, 24, 220, kButtonHeight}, "Close",
                [pcs] { pcs->closeWindow(); }, kit::palette::danger);
}

// The part-swapping pages are added after these by their own content, as
// children 3 (parts) and 4 (drives) of the window.
void bindSwapButton(eng::Button* button, eng::Object* window, size_t swapPage) {
    button->addOnClick([window, swapPage] {
        if (swapPage >= window->childCount()) return;
        for (size_t i = 1; i < window->childCount(); ++i) window->child(i)->setActive(i == swapPage);
    });
}

void buildPcPage(GameScene& g, eng::Object* window, PcManager* pcs, pcShop* shop) {
    gm& game = *g.game;
    eng::Object* p = page(window, "PcPage", "PC");
    eng::Object* specs = kit::group(p, "PcSpecsWindow", {kInset, 130, kPageWidth - 2 * kInset, 320});
    const char* lines[] = {"CpuText", "RamText", "GpuText", "HddText"};
    for (int i = 0; i < 4; ++i) kit::label(specs, lines[i], {0, i * 80.0f, kPageWidth - 2 * kInset, 76}, "", 42);
    game.pcSpecsWindow = specs;

    auto move = [pcs](int location) { pcs->movePc(location); };
    game.pcOptionsMoveButtons = moveGroup(p, "PcOptionsMoveButtons", 480, "MovePc",
                                          {{4, "Desk 1"},
                                           {5, "Desk 2"},
                                           {1, "Desk"},
                                           {0, "Shed"},
                                           {2, "Dumpster"},
                                           {3, "Counter"},
                                           {6, "Benchmark"}},
                                          move);
    game.pcOptionsBuyButtons = buyGroup(p, "PcOptionsBuyButtons", 480, shop);

    const float swapTop = 480 + 3 * (kButtonHeight + kButtonGap);
    const float half = (kPageWidth - 2 * kInset - kButtonGap) / 2;
    auto* parts = kit::button(p, "PcSwapPartsButton", {kInset, swapTop, half, kButtonHeight}, "Swap parts");
    auto* drives =
        kit::button(p, "PcSwapDrivesButton", {kInset + half + kButtonGap, swapTop, half, kButtonHeight}, "Swap drives");
    bindSwapButton(parts, window, 3);
    bindSwapButton(drives, window, 4);
    game.pcSwapPartsButton = parts->gameObjectPtr();
    game.pcSwapDrivesButton = drives->gameObjectPtr();
}

// Badges over the monitor's picture, one per class of resolution.
eng::Object* buildOverlays(eng::Object* specs, eng::Rect picture) {
    eng::Object* overlays = kit::group(specs, "MonitorOverlays", picture);
    const char* names[] = {"Vga", "Svga", "Xga", "Sxga"};
    const char* texts[] = {"VGA 640", "SVGA 800", "XGA 1024", "SXGA 1280"};
    for (int i = 0; i < 4; ++i) {
        eng::Object* o =
            kit::panel(overlays, std::string(names[i]) + "Overlay", {0, picture.h - 70, picture.w, 70}, kit::palette::bar)
                ->gameObjectPtr();
        o->getComponent<eng::Panel>()->blocksTaps = false;
        kit::label(o, "Text", {0, 0, picture.w, 70}, texts[i], 36, eng::Align::Center);
    }
    return overlays;
}

void buildMonitorPage(GameScene& g, eng::Object* window, PcManager* pcs, pcShop* shop) {
    gm& game = *g.game;
    eng::Object* p = page(window, "MonitorPage", "Monitor");
    eng::Object* specs = kit::group(p, "MonitorSpecsWindow", {kInset, 130, kPageWidth - 2 * kInset, 320});
    const eng::Rect picture{0, 0, 360, 320};
    kit::image(specs, "MonitorImage", picture);
    kit::label(specs, "MonitorSpecsText", {390, 0, 550, 320}, "", 40);
    game.monitorSpecsWindow = specs;
    game.monitorOverlays = buildOverlays(specs, picture);

    auto move = [pcs](int location) { pcs->moveMonitor(location); };
    game.monitorOptionsMoveButtons = moveGroup(p, "MonitorOptionsMoveButtons", 480, "MoveMonitor",
                                               {{4, "On PC 1"},
                                                {5, "On PC 2"},
                                                {1, "On a desk PC"},
                                                {0, "Shed"},
                                                {2, "Dumpster"},
                                                {3, "Counter"}},
                                               move);
    game.monitorOptionsBuyButtons = buyGroup(p, "MonitorOptionsBuyButtons", 480, shop);

    // What a working PC under the monitor offers is added by the computer's content.
    eng::Object* actions =
        kit::panel(p, "MonitorActionsView", {kInset, 800, kPageWidth - 2 * kInset, 300}, kit::palette::bar)
            ->gameObjectPtr();
    kit::label(actions, "Title", {30, 10, 600, 70}, "This monitor's PC works", 36)->color = dimText;
    game.monitorActionsView = actions;
}

// As a closed window looks; the window's own close does the same in play.
void hideUntilOpened(gm& game, eng::Object* window) {
    window->setActive(false);
    for (size_t i = 1; i < window->childCount(); ++i) window->child(i)->setActive(false);
    for (auto* o : {&game.monitorActionsView, &game.pcSpecsWindow, &game.pcOptionsMoveButtons,
                    &game.pcOptionsBuyButtons, &game.monitorOptionsMoveButtons, &game.monitorOptionsBuyButtons,
                    &game.pcSwapPartsButton, &game.pcSwapDrivesButton})
        (*o)->setActive(false);
}

void buildOptionsWindow(GameScene& g, const Controllers& c) {
    eng::Object* window = kit::panel(g.canvas, "PcOptionsWindow", kOptionsWindowRect)->gameObjectPtr();
    pcShop* shop = g.manager->getComponent<pcShop>();
    buildCommonPart(window, c.pcs);
    buildPcPage(g, window, c.pcs, shop);
    buildMonitorPage(g, window, c.pcs, shop);
    g.game->_pcOptionsWindow = window;
    c.pcs->pcOptionsWindow = window;
    hideUntilOpened(*g.game, window);
}

}  // namespace

void buildPcModelContent(GameScene& g) {
    const Controllers c = addControllers(g);
    buildDesk(g, *c.pcs);
    buildCalendarBar(g, *c.calendar);
    buildOptionsWindow(g, c);
}

}  // namespace bb
