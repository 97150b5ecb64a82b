// The PC model and the calendar in the game scene: their controllers on the
// manager object, the desk, the date and bills labels with the next-week
// button, and the options window with its pages.

#include "achievements/achievements_manager.h"
#include "benchmark/benchmark_events.h"
#include "calendar/climate_system.h"
#include "calendar/time_system.h"
#include "pcmodel/pc_manager.h"
#include "scenes/art/places.h"
#include "scenes/art/scenery.h"
#include "scenes/control_sounds.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"
#include "trading/pc_shop.h"
#include "trading/post_delivery.h"

namespace bb {

namespace {

using kit::palette::dimText;

// Window layout: a card over the upper part of the world view, so that the
// desk's PCs stay in sight under the backdrop.
constexpr eng::Rect kOptionsCardRect{30, layout::kTopBarHeight + 16, 1020, 1000};
constexpr float kPageWidth = 1020;
constexpr float kInset = 40;
constexpr float kButtonHeight = 120;
constexpr float kButtonGap = 16;
constexpr float kButtonsTop = 410;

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

// The desk stands low in the room, behind the rug, so that the options
// window above leaves both PCs and their monitors in sight.
void buildDesk(GameScene& g, PcManager& pcs) {
    eng::Object* room = g.game->roomObj.get();
    constexpr float kDeskCentreY = -5.72f;  // 44 pixels at the backgrounds' scale: 1.76 units tall
    constexpr float kSurfaceY = kDeskCentreY + 0.88f;
    kit::worldSprite(room, "Desk", {0, kDeskCentreY, 0}, art::deskPicture(), art::kPixelScale);
    pcs.pcPivot = {kit::worldObject(room, "DeskPosition0", {-2.6f, kSurfaceY, 0}),
                   kit::worldObject(room, "DeskPosition1", {2.6f, kSurfaceY, 0})};
}

// ---- the top bar: date, bills and the next-week button ----

void buildCalendarBar(GameScene& g, timeSystem& calendar) {
    calendar.yearMonthText = kit::label(g.topBar, "YearMonthText", {460, 10, 440, 60}, "", 42);
    calendar.weekText = kit::label(g.topBar, "WeekText", {460, 76, 440, 56}, "", 38);
    const float row = layout::kTopBarSecondRow;
    kit::label(g.topBar, "BillsCaption", {460, row, 100, 68}, "Bills", 36)->color = dimText;
    g.game->billsText = kit::label(g.topBar, "BillsText", {562, row, 200, 68}, "0.0", 38);
}

// The week's action at the bottom right of the place bar: the next-week
// button, and while it waits a countdown in its place.
void buildWeekAction(GameScene& g, timeSystem& calendar) {
    const eng::Rect cell = g.weekActionRect;
    auto* plate = kit::panel(g.bottomBar, "NextWeekCountdown", cell, kit::palette::card);
    calendar.nextWeekCountdown = plate->gameObjectPtr();
    calendar.nextWeekCountdownText = kit::label(plate->gameObjectPtr(), "NextWeekCountdownText",
                                                {12, 0, cell.w - 24, cell.h}, "", 40, eng::Align::Center);
    plate->gameObject().setActive(false);
    timeSystem* c = &calendar;
    calendar.nextWeekButton =
        kit::button(g.bottomBar, "NextWeekButton", cell, "Next week", [c] { c->nextWeek(); }, kit::palette::good)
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
eng::Object* moveGroup(gm& game, eng::Object* page, const std::string& name, float top, const std::string& handler,
                       std::initializer_list<MoveButton> buttons, std::function<void(int)> move) {
    const int rows = int((buttons.size() + 2) / 3);
    eng::Object* group = kit::group(page, name, {0, top, kPageWidth, rows * (kButtonHeight + kButtonGap)});
    int i = 0;
    for (const MoveButton& b : buttons) {
        const int location = b.location;
        auto* button = kit::button(group, handler + std::to_string(location) + "Button", gridCell(i++, 0), b.caption,
                                   [move, location] { move(location); });
        // A move closes the window; one that cannot be made leaves it open.
        eng::Object* window = page->parent();
        sounds::bindOutcome(*button, game, sounds::changesOrRefused([window] { return window->activeSelf(); }, ""));
    }
    return group;
}

// The buy button's caption is kept in `caption`, the shop's field for the price it names.
eng::Object* buyGroup(gm& game, eng::Object* page, const std::string& name, float top, pcShop* shop,
                      eng::Ref<eng::Label>& caption) {
    eng::Object* group = kit::group(page, name, {0, top, kPageWidth, kButtonHeight});
    const kit::CaptionedButton made = kit::captionedButton(group, "BuyItemButton", {kInset + 280, 0, 380, kButtonHeight},
                                                           "Buy", [shop] { shop->buyItem(); }, kit::palette::good);
    eng::Button* buy = made.button;
    caption = made.caption;
    gm* g = &game;
    sounds::bindOutcome(*buy, game, sounds::changesOrRefused(
                                        [g] { return sounds::itemsIn(g->pcShopStorage); }, sounds::kBuy));
    return group;
}

// A page's children: 0 its specification window, 1 its move group (whose
// children 0 and 1 are the desk positions' buttons), 2 its buy group, then
// the rest; the title comes last so that it keeps out of that order.
eng::Object* page(eng::Object* window, const std::string& name) {
    return kit::group(window, name, kOptionsCardRect);
}

void pageTitle(eng::Object* page, const std::string& title) {
    kit::label(page, "Title", {kInset, 30, 700, 80}, title, 52)->bold = true;
}

// Child 0, the card under the pages, with the window's close control.
void buildCommonPart(eng::Object* window, PcManager* pcs) {
    eng::Object* common = kit::panel(window, "OptionsCommon", kOptionsCardRect, kit::palette::card)->gameObjectPtr();
    kit::closeButton({window, common}, "CloseWindowButton", [pcs] { pcs->closeWindow(); });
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
    eng::Object* p = page(window, "PcPage");
    eng::Object* specs = kit::group(p, "PcSpecsWindow", {kInset, 120, kPageWidth - 2 * kInset, 272});
    const char* lines[] = {"CpuText", "RamText", "GpuText", "HddText"};
    for (int i = 0; i < 4; ++i) kit::label(specs, lines[i], {0, i * 68.0f, kPageWidth - 2 * kInset, 64}, "", 42);
    game.pcSpecsWindow = specs;

    auto move = [pcs](int location) { pcs->movePc(location); };
    game.pcOptionsMoveButtons = moveGroup(game, p, "PcOptionsMoveButtons", kButtonsTop, "MovePc",
                                          {{4, "Desk 1"},
                                           {5, "Desk 2"},
                                           {1, "Free desk"},
                                           {0, "Shed"},
                                           {2, "Dumpster"},
                                           {3, "Counter"},
                                           {6, "Hall"}},
                                          move);
    game.pcOptionsBuyButtons = buyGroup(game, p, "PcOptionsBuyButtons", kButtonsTop, shop, shop->pcBuyCaption);

    const float swapTop = kButtonsTop + 3 * (kButtonHeight + kButtonGap);
    const float half = (kPageWidth - 2 * kInset - kButtonGap) / 2;
    auto* parts = kit::button(p, "PcSwapPartsButton", {kInset, swapTop, half, kButtonHeight}, "Swap parts");
    auto* drives =
        kit::button(p, "PcSwapDrivesButton", {kInset + half + kButtonGap, swapTop, half, kButtonHeight}, "Swap drives");
    bindSwapButton(parts, window, 3);
    bindSwapButton(drives, window, 4);
    game.pcSwapPartsButton = parts->gameObjectPtr();
    game.pcSwapDrivesButton = drives->gameObjectPtr();
    pageTitle(p, "PC");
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
    eng::Object* p = page(window, "MonitorPage");
    eng::Object* specs = kit::group(p, "MonitorSpecsWindow", {kInset, 120, kPageWidth - 2 * kInset, 272});
    const eng::Rect picture{0, 0, 300, 272};
    kit::image(specs, "MonitorImage", picture);
    kit::label(specs, "MonitorSpecsText", {320, 0, kPageWidth - 2 * kInset - 320, 272}, "", 36);
    game.monitorSpecsWindow = specs;
    game.monitorOverlays = buildOverlays(specs, picture);

    auto move = [pcs](int location) { pcs->moveMonitor(location); };
    game.monitorOptionsMoveButtons = moveGroup(game, p, "MonitorOptionsMoveButtons", kButtonsTop, "MoveMonitor",
                                               {{4, "On PC 1"},
                                                {5, "On PC 2"},
                                                {1, "On a desk PC"},
                                                {0, "Shed"},
                                                {2, "Dumpster"},
                                                {3, "Counter"}},
                                               move);
    game.monitorOptionsBuyButtons =
        buyGroup(game, p, "MonitorOptionsBuyButtons", kButtonsTop, shop, shop->monitorBuyCaption);

    // What a working PC under the monitor offers is added by the computer's content.
    eng::Object* actions =
        kit::panel(p, "MonitorActionsView", {kInset, 700, kPageWidth - 2 * kInset, 260}, kit::palette::bar)
            ->gameObjectPtr();
    kit::label(actions, "Title", {30, 10, 600, 70}, "This monitor's PC works", 36)->color = dimText;
    game.monitorActionsView = actions;
    pageTitle(p, "Monitor");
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
    // The backdrop is the window itself: its children are the pages the game turns.
    eng::Object* window = kit::backdrop(g.canvas, "PcOptionsWindow");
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
    buildWeekAction(g, *c.calendar);
    buildOptionsWindow(g, c);
}

}  // namespace bb
