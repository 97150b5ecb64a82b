// What tells a player what to do next: the badges of the place bar (parcels
// waiting by the door, an event open in the hall, bills near the seizure
// line), the thermometer's reading, and the hint card of a first game.

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "benchmark/benchmark_events.h"
#include "calendar/climate_system.h"
#include "calendar/time_system.h"
#include "platform/drawn_from.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "records/menu_params.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"
#include "trading/post_delivery.h"

namespace bb {

namespace {

// A badge is a gold plate with dark words and an icon; its shape and its
// icon tell what it is, not its colour alone.
constexpr eng::Color kBadgePlate = kit::palette::accent;
constexpr eng::Color kBadgeInk = eng::Color::rgb(24, 26, 32);
constexpr eng::Color kWarningPlate = eng::Color::rgb(236, 98, 88);
constexpr float kBadgeHeight = 54;
// The stored preference that the first game's hints were read.
constexpr const char* kHintsReadKey = "hintsRead";

eng::Label* badge(eng::Object* button, const std::string& name, bool left, float width, eng::Color plate) {
    const eng::Rect b = button->getComponent<eng::RectTransform>()->rect;
    const eng::Rect rect{left ? -6 : b.w - width + 6, -14, width, kBadgeHeight};
    eng::Panel* p = kit::panel(button, name, rect, plate);
    p->blocksTaps = false;
    eng::Label* text = kit::label(p->gameObjectPtr(), name + "Text", {0, 0, width, kBadgeHeight}, "", 36,
                                  eng::Align::Center);
    text->bold = true;
    text->color = kBadgeInk;
    p->gameObjectPtr()->setActive(false);
    return text;
}

// Shows each badge while its reason holds.
class PlaceBadges : public eng::Cloneable<PlaceBadges> {
public:
    eng::Ref<postDelivery> post;
    eng::Ref<benchmarkEvents> events;
    eng::Ref<timeSystem> calendar;
    eng::Ref<eng::Label> parcels, event, bills;

    void update(float) override {
        if (drawn_.changed(reasons())) refresh();
    }
    void refresh() {
        const auto [arrived, eventOpen, billsHigh] = reasons();
        show(parcels, arrived > 0, "\u2709 " + std::to_string(arrived));
        show(event, eventOpen, "\u2605 Open");
        show(bills, billsHigh, "\u26A0 Bills");
    }
    void remapReferences(const eng::RefRemap& r) override {
        r.remap(post);
        r.remap(events);
        r.remap(calendar);
        r.remap(parcels);
        r.remap(event);
        r.remap(bills);
    }

private:
    // The parcels waiting, an open event, bills from the reminder on.
    std::tuple<int, bool, bool> reasons() const {
        return {post ? post->arrivedCount() : 0, events && events->isEventOpen,
                calendar && calendar->billsToPay >= timeSystem::kBillsReminderFrom};
    }
    eng::DrawnFrom<std::tuple<int, bool, bool>> drawn_;

    static void show(const eng::Ref<eng::Label>& label, bool shown, const std::string& text) {
        if (!label) return;
        label->gameObject().parent()->setActive(shown);
        if (shown) label->text = text;
    }
};

eng::Object* barButton(GameScene& g, const char* name) {
    eng::Object* o = g.bottomBar->findChild(name);
    if (!o) eng::debugLog(std::string("The place bar has no ") + name + "; its badge is left out");
    return o;
}

void buildBadges(GameScene& g) {
    auto* view = g.bottomBar->addComponent<PlaceBadges>();
    view->post = g.manager->getComponent<postDelivery>();
    view->events = g.manager->getComponent<benchmarkEvents>();
    view->calendar = g.manager->getComponent<timeSystem>();
    if (eng::Object* room = barButton(g, "EnableRoomButton")) {
        // Side by side on the room's button without touching, a two-digit count of parcels beside the bills.
        view->parcels = badge(room, "ParcelsBadge", false, 110, kBadgePlate);
        view->bills = badge(room, "BillsBadge", true, 150, kWarningPlate);
    }
    if (eng::Object* hall = barButton(g, "EnableBenchmarkButton"))
        view->event = badge(hall, "EventBadge", false, 170, kBadgePlate);
    view->refresh();
}

// ---- the thermometer ----

// Cold blue through the thaw's pale teal and summer's yellow to the heat's red.
eng::Color thermometerFill(float degrees) {
    struct Stop {
        float at;
        eng::Color color;
    };
    static const Stop stops[] = {{-20, eng::Color::rgb(80, 140, 230)},
                                 {0, eng::Color::rgb(130, 206, 230)},
                                 {15, eng::Color::rgb(236, 200, 90)},
                                 {30, eng::Color::rgb(222, 84, 62)}};
    if (degrees <= stops[0].at) return stops[0].color;
    for (size_t i = 1; i < std::size(stops); ++i) {
        if (degrees > stops[i].at) continue;
        const float t = (degrees - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
        const eng::Color a = stops[i - 1].color, b = stops[i].color;
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
    }
    return stops[std::size(stops) - 1].color;
}

// The reading beside the thermometer, whole degrees with the unit, and the
// fill's colour from cold to warm.
class ThermometerReading : public eng::Cloneable<ThermometerReading> {
public:
    eng::Ref<climateSystem> climate;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Label> reading;

    void update(float) override {
        if (climate && drawn_.changed(climate->temperature)) refresh();
    }
    void refresh() {
        if (!climate || !slider || !reading) return;
        const float t = climate->temperature;
        const long whole = std::lround(t);
        reading->text = (whole < 0 ? "\u2212" : "") + std::to_string(std::labs(whole)) + " \u00B0C";
        slider->fillColor = thermometerFill(t);
    }
    void remapReferences(const eng::RefRemap& r) override {
        r.remap(climate);
        r.remap(slider);
        r.remap(reading);
    }

private:
    eng::DrawnFrom<float> drawn_;
};

void buildThermometerReading(GameScene& g) {
    eng::Slider* slider = g.game->thermometerSlider.get();
    if (!slider) return;
    const eng::Rect s = slider->gameObject().getComponent<eng::RectTransform>()->rect;
    auto* view = g.topBar->addComponent<ThermometerReading>();
    view->climate = g.manager->getComponent<climateSystem>();
    view->slider = slider;
    view->reading =
        kit::label(g.topBar, "ThermometerText", {s.x + s.w + 12, s.y - 14, 170, 68}, "", 38, eng::Align::Left);
    view->reading->bold = true;
    ThermometerReading* v = view;
    slider->onValueChanged.push_back([v](float) { v->refresh(); });
    view->refresh();
}

// ---- the first game's hint card ----

// Shown in the room of a new game until the player has read it once; it
// covers only the room's wall, over the desk's computer, so every place and
// item stays in reach. Where the room is drawn narrower, each hint takes two
// lines of a narrower card.
void buildHintCard(GameScene& g) {
    // The widest hint's one line at 36 px fits this wide a label.
    constexpr float kOneLineHints = 860;
    // The top of the computer on the desk, in world units.
    constexpr float kDeskComputerTop = -3.3f;
    eng::Object* room = g.game->roomPanel.get();
    const float w = layout::widthWithinArt(940, 20);
    const float padding = w >= kOneLineHints + 80 ? 40 : 32;
    const float hintHeight = w - 2 * padding >= kOneLineHints ? 72 : 88;
    const float h = 100 + 3 * (hintHeight + 4) + 142;
    const eng::Rect wide = layout::onArt({70, 700, 940, 470});
    const float lowest = layout::worldToPanel({0, kDeskComputerTop}).y - 16 - h;
    const eng::Rect rect{(eng::kCanvasWidth - w) / 2, std::min(wide.y + (wide.h - h) / 2, lowest), w, h};
    eng::Panel* card = kit::panel(room, "HintCard", rect, kit::palette::card);
    card->blocksTaps = false;
    eng::Object* c = card->gameObjectPtr();
    const float textWidth = rect.w - 2 * padding;
    kit::label(c, "Title", {padding, 20, textWidth, 70}, "Welcome to your business!", 44, eng::Align::Left)->bold = true;
    // Hard starts without a gift: its first PC comes from the dumpster.
    const bool gift = timeSystem::startingGiftAgesOf(menuParams().difficulty).has_value();
    const char* const hints[] = {gift ? "\u2192 Your first PC is a gift: it waits in the Shed."
                                      : "\u2192 No gift this time: find a PC in the Dumpster.",
                                 "\u2192 Tap a PC or a monitor to see it and move it.",
                                 "\u2192 Parcels you order wait by the door here."};
    for (int i = 0; i < 3; ++i)
        kit::label(c, "Hint" + std::to_string(i), {padding, 100 + i * (hintHeight + 4), textWidth, hintHeight}, hints[i],
                   36);
    kit::button(c, "CloseHintCardButton", {rect.w - padding - 300, rect.h - 150, 300, 120}, "Got it", [c] {
        c->setActive(false);
        eng::Engine::get().prefs().setFloat(kHintsReadKey, 1);
    });
    const bool firstGame = menuParams().loadAction == 0 && eng::Engine::get().prefs().getFloat(kHintsReadKey) == 0;
    c->setActive(firstGame);
}

}  // namespace

void buildHintsContent(GameScene& g) {
    buildBadges(g);
    buildThermometerReading(g);
    buildHintCard(g);
}

}  // namespace bb
