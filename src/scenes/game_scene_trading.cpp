// The shop's counter and sell button, the bills' mail, the seasons (the
// thermometer, the tinted scenery of the outdoor places and December's
// decorations).

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/climate_system.h"
#include "calendar/time_system.h"
#include "pcmodel/spec_texts.h"
#include "platform/drawn_from.h"
#include "scenes/art/places.h"
#include "scenes/art/scenery.h"
#include "scenes/control_sounds.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"
#include "trading/pc_shop.h"

namespace bb {

namespace {

using kit::palette::dimText;

// ---- placing scenery by the pixels of the places' backgrounds ----

// A point of a background picture (pixels from its top-left) in world units:
// the picture is centred on world (0, 0) and drawn at art::kPixelScale.
eng::Vec3 backgroundPoint(float px, float py) {
    constexpr float kUnitsPerPixel = art::kPixelScale / 100.0f;
    return {(px - art::kBackgroundWidth / 2.0f) * kUnitsPerPixel, (art::kBackgroundHeight / 2.0f - py) * kUnitsPerPixel,
            0};
}

// The scenery of a place stands behind its items: before the first storage
// or desk object, or last when the place has none.
eng::Object* sceneryGroup(eng::Object* place) {
    eng::Object* scenery = kit::worldObject(place, "Scenery");
    static const char* const kItemHolders[] = {"ShedStorage", "DumpsterStorage", "PcShopStorage",
                                               "PcShopCounterStorage", "BenchmarkStorage", "Desk", "DeskPosition0"};
    for (size_t i = 0; i < place->childCount(); ++i) {
        const std::string& name = place->child(i)->name();
        for (const char* holder : kItemHolders) {
            if (name != holder) continue;
            scenery->setParent(place, false, int(i));
            return scenery;
        }
    }
    return scenery;
}

struct Seasons {
    climateSystem* climate;
    eng::Object* piece(eng::Object* group, const std::string& name, const eng::PicturePtr& picture, float px,
                       float py) const {
        return kit::worldSprite(group, name, backgroundPoint(px, py), picture, art::kPixelScale);
    }
    // Scenery whose colour follows the seasons.
    void tinted(eng::Object* group, const std::string& name, const eng::PicturePtr& picture, float px,
                float py) const {
        climate->objsEffectedByColor.push_back(piece(group, name, picture, px, py));
    }
    // A decoration of December; hidden until the climate first looks at the date.
    void decoration(eng::Object* group, const std::string& name, const eng::PicturePtr& picture, float px,
                    float py) const {
        eng::Object* o = piece(group, name, picture, px, py);
        o->setActive(false);
        climate->christmasObjs.push_back(o);
    }
    // A tree standing with its trunk's foot at ground level `groundPy`.
    void tree(eng::Object* group, const std::string& name, float px, float groundPy) const {
        constexpr float kTrunkHeight = 34, kCrownHeight = 52;
        piece(group, name + "Trunk", art::treeTrunkPicture(), px, groundPy - kTrunkHeight / 2);
        tinted(group, name + "Crown", art::treeCrownPicture(), px, groundPy - kTrunkHeight - kCrownHeight / 2 + 6);
    }
};

// A northern year: snowy blue in January, the thaw in March, fresh green in
// spring, golden summer, orange autumn and snow again by December.
ColorGradient seasonGradient() {
    auto c = [](int r, int g, int b) { return eng::Color::rgb(r, g, b); };
    return {{{0.00f, c(200, 220, 255)},
             {0.13f, c(206, 224, 255)},
             {0.22f, c(190, 214, 196)},
             {0.32f, c(140, 236, 128)},
             {0.45f, c(120, 224, 110)},
             {0.58f, c(240, 236, 140)},
             {0.68f, c(250, 210, 120)},
             {0.78f, c(255, 160, 76)},
             {0.88f, c(206, 170, 140)},
             {0.96f, c(206, 222, 255)},
             {1.00f, c(200, 220, 255)}}};
}

// Coldest at the end of January, warmest in the second half of July; 0.5 is
// freezing point, so spring thaws in late March and frost returns in November.
Curve seasonTemperature() {
    return {{{0.00f, 0.22f},
             {0.06f, 0.18f},
             {0.17f, 0.30f},
             {0.25f, 0.47f},
             {0.33f, 0.60f},
             {0.42f, 0.72f},
             {0.50f, 0.82f},
             {0.58f, 0.88f},
             {0.66f, 0.84f},
             {0.75f, 0.68f},
             {0.83f, 0.55f},
             {0.92f, 0.38f},
             {1.00f, 0.24f}}};
}

void buildOutsideScenery(GameScene& g, const Seasons& s) {
    eng::Object* group = sceneryGroup(g.game->outsideObj.get());
    constexpr float kGround = 330;
    s.tree(group, "TreeLeft", 4, kGround);
    s.tree(group, "TreeRight", 262, kGround);
    s.tinted(group, "Grass", art::grassPicture(), 135, kGround - 6);
    s.tinted(group, "BushLeft", art::bushPicture(), 44, kGround - 9);
    s.tinted(group, "BushRight", art::bushPicture(), 150, kGround - 9);
    s.decoration(group, "ChristmasLights", art::christmasLightsPicture(), 135, 188);
    s.decoration(group, "Snowman", art::snowmanPicture(), 180, kGround - 16);
}

// The alley behind the shop: a verge of grass along the bottom and weeds by the walls.
void buildAlleyScenery(GameScene& g, const Seasons& s) {
    eng::Object* group = sceneryGroup(g.game->dumpsterObj.get());
    s.tinted(group, "Verge", art::grassPicture(), 135, art::kBackgroundHeight - 10);
    s.tinted(group, "BushLeft", art::bushPicture(), 18, art::kBackgroundHeight - 24);
    s.tinted(group, "BushRight", art::bushPicture(), 252, art::kBackgroundHeight - 24);
}

// The tree outside the room's and the shed's windows changes with the seasons too.
void buildWindowViews(GameScene& g, const Seasons& s) {
    eng::Object* room = sceneryGroup(g.game->roomObj.get());
    s.tinted(room, "WindowTree", art::treeCrownPicture(), 76, 144);
    // The tree stands on the floor beside the plant; the lights run under
    // the ceiling, above the clock.
    s.decoration(room, "ChristmasTree", art::christmasTreePicture(), 62, 297);
    s.decoration(room, "ChristmasLights", art::christmasLightsPicture(), 135, 14);
    eng::Object* shed = sceneryGroup(g.game->shedObj.get());
    s.tinted(shed, "WindowBush", art::bushPicture(), 135, 41);
    eng::Object* shop = sceneryGroup(g.game->pcShopObj.get());
    s.decoration(shop, "ChristmasLights", art::christmasLightsPicture(), 135, 37);
}

// A thermometer from -40 to 40 degrees under the money; the player reads it,
// never moves it. Its reading and its fill's colour are the hints' content.
void buildThermometer(GameScene& g) {
    auto* slider = kit::slider(g.topBar, "ThermometerSlider", {20, layout::kTopBarSecondRow + 14, 230, 40},
                               climateSystem::kThermometerMin, climateSystem::kThermometerMax, 0);
    slider->interactable = false;
    slider->fillColor = kit::palette::danger;
    g.game->thermometerSlider = slider;
}

void buildSeasons(GameScene& g) {
    Seasons s{controller<climateSystem>(g)};
    s.climate->seasonColors = seasonGradient();
    s.climate->seasonTemp = seasonTemperature();
    buildThermometer(g);
    buildOutsideScenery(g, s);
    buildAlleyScenery(g, s);
    buildWindowViews(g, s);
}

// ---- the shop ----

constexpr eng::Color kPlate = eng::Color::rgb(24, 26, 32, 230);
// The sell button's place, under the counter's step, from the background's top edge.
constexpr eng::Rect kSellArtRect{140, 1712, 800, 120};

// Under each counter item, what the shop would pay for it; and in the sell
// button's place, while the counter is empty, a button that says so.
class CounterView : public eng::Cloneable<CounterView> {
public:
    eng::Ref<pcShop> shop;
    eng::ObjectRef counter;
    std::vector<eng::Ref<eng::Label>> offers;
    eng::Ref<eng::Button> sell;
    eng::ObjectRef emptyStandIn;

    // The offers follow the counter's items and the year they are valued in.
    void update(float) override {
        if (!shop || !counter) return;
        const bool sellShown = sell && sell->gameObject().activeSelf();
        if (drawn_.changed({counter->changeCount(), shop->currentYear(), sellShown})) refresh();
    }
    void refresh() {
        if (!shop || !counter) return;
        for (size_t i = 0; i < offers.size() && i < counter->childCount(); ++i) {
            eng::Label* offer = offers[i].get();
            const eng::Object& slot = *counter->child(i);
            if (!offer) continue;
            const bool held = slot.childCount() > 0;
            // The plate carries the label.
            offer->gameObject().parent()->setActive(held);
            if (held) offer->text = "Offer " + fixedText(shop->itemValue(*slot.child(0)) / 3 * 2, 1);
        }
        if (sell && emptyStandIn) emptyStandIn->setActive(!sell->gameObject().activeSelf());
    }
    void remapReferences(const eng::RefRemap& r) override {
        r.remap(shop);
        r.remap(counter);
        for (auto& o : offers) r.remap(o);
        r.remap(sell);
        r.remap(emptyStandIn);
    }

private:
    eng::DrawnFrom<std::tuple<uint64_t, int, bool>> drawn_;
};

// A line of text on a dark plate, readable over the shop's wall and wood.
eng::Label* platedLabel(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& text,
                        eng::Align align) {
    eng::Panel* plate = kit::panel(parent, name + "Plate", rect, kPlate);
    plate->blocksTaps = false;
    return kit::label(plate->gameObjectPtr(), name, {16, 0, rect.w - 32, rect.h}, text, 36, align);
}

// The stock's caption at the picture's left edge and the counter's at its
// right, each as wide as its words, so that the two stay apart and on the
// picture where the shop is drawn narrower. Their top edge stands on the
// picture under the lower shelf's price tags, which reach down to the
// background's row 896, whatever the scale the picture is drawn at.
void platedCaptions(eng::Object* panel) {
    constexpr float kStockWidth = 420, kCounterWidth = 320, kLeastGap = 40, kHeight = 56, kTop = 904;
    const eng::Rect art = layout::artRect();
    const float inset = std::min(40.0f, (art.w - kStockWidth - kCounterWidth - kLeastGap) / 2);
    const float y = layout::artTop() + kTop * layout::worldScale();
    platedLabel(panel, "StockCaption", {art.x + inset, y, kStockWidth, kHeight}, "\u25B2 Tap an item to buy",
                eng::Align::Left);
    platedLabel(panel, "CounterCaption", {art.x + art.w - inset - kCounterWidth, y, kCounterWidth, kHeight},
                "Your counter \u25BC", eng::Align::Right);
}

void buildCounterOffers(GameScene& g, CounterView* view) {
    eng::Object* panel = g.game->pcShopPanel.get();
    const eng::Object* counter = g.game->pcShopCounterStorage.get();
    for (size_t i = 0; i < counter->childCount(); ++i) {
        const eng::Object& slot = *counter->child(i);
        // Under the item's foot, which stands half a unit below its slot.
        const eng::Vec3 at = slot.localPosition();
        const eng::Vec2 foot = layout::worldToPanel({at.x, at.y - 0.5f});
        const eng::Rect rect{foot.x - 150, foot.y + 8, 300, 52};
        view->offers.push_back(platedLabel(panel, "CounterOffer" + std::to_string(i), rect, "", eng::Align::Center));
    }
}

void buildShop(GameScene& g) {
    pcShop* shop = controller<pcShop>(g);
    eng::Object* panel = g.game->pcShopPanel.get();
    // Between the stock's lower shelf and the counter.
    const eng::Rect sellRect = layout::onArt(kSellArtRect);
    platedCaptions(panel);
    auto* view = panel->addComponent<CounterView>();
    view->shop = shop;
    view->counter = g.game->pcShopCounterStorage;
    buildCounterOffers(g, view);

    // Under the sell button, so that its place never stands empty; on a
    // plate of its own, so that the dim words of a disabled button read.
    eng::Panel* plate = kit::panel(panel, "CounterEmptyPlate", sellRect, kit::palette::bar);
    auto* empty = kit::button(plate->gameObjectPtr(), "CounterEmptyButton", {0, 0, sellRect.w, sellRect.h},
                              "Counter is empty");
    empty->setInteractable(false);
    view->emptyStandIn = plate->gameObjectPtr();
    // The sell button's caption is the shop's own label, so it carries the field's name.
    eng::Object* sell = kit::uiObject(panel, "PcShopSellButton", sellRect);
    auto* button = sell->addComponent<eng::Button>();
    button->color = kit::palette::good;
    button->addOnClick([shop] { shop->sellItems(); });
    gm* game = g.game;
    sounds::bindOutcome(*button, *game, sounds::changesOrRefused(
                                            [game] { return sounds::itemsIn(game->pcShopCounterStorage); }, sounds::kSell));
    g.game->pcShopSellButton = button;
    g.game->pcShopSellText =
        kit::label(sell, "PcShopSellText", {12, 0, sellRect.w - 24, sellRect.h}, "", 44, eng::Align::Center);
    // Nothing on the counter yet: the first revaluation shows the button when there is.
    sell->setActive(false);
    view->sell = button;
    view->refresh();
}

// ---- the bills' mail ----

// Keeps the letter's amount the calendar's while the mail is open: a new
// month can raise the bills with the letter in hand.
class MailAmount : public eng::Cloneable<MailAmount> {
public:
    eng::Ref<eng::Label> amount;
    eng::Ref<timeSystem> calendar;
    void refresh() {
        if (amount && calendar) amount->text = fixedText(calendar->billsToPay, 1);
    }
    void update(float) override {
        if (calendar && drawn_.changed(calendar->billsToPay)) refresh();
    }
    void remapReferences(const eng::RefRemap& r) override {
        r.remap(amount);
        r.remap(calendar);
    }

private:
    eng::DrawnFrom<float> drawn_;
};

void buildMail(GameScene& g) {
    timeSystem* calendar = controller<timeSystem>(g);
    const kit::Window w = kit::window(g.canvas, "MailPanel", kit::centred(900, 800), "Mail");
    eng::Object* mail = w.shown;
    g.game->mailPanel = mail;
    kit::closeButton(w, "CloseMailPanelButton", [mail] { mail->setActive(false); });
    kit::label(w.card, "Letter", {60, 170, 780, 220},
               "Your monthly bills. Pay them in full before they reach 400, or what you keep in the shed, and "
               "on the desk, will be taken.",
               36);
    kit::label(w.card, "AmountCaption", {60, 410, 400, 90}, "Amount due", 40)->color = dimText;
    auto* view = w.card->addComponent<MailAmount>();
    view->calendar = calendar;
    view->amount = kit::label(w.card, "MailBillsText", {460, 410, 380, 90}, "0.0", 56, eng::Align::Right);
    auto* pay = kit::button(w.card, "PayBillsButton", {200, 590, 500, 150}, "Pay",
                            [calendar] { calendar->payBills(); }, kit::palette::good);
    sounds::bindOutcome(*pay, *g.game,
                        sounds::changesOrRefused([calendar] { return calendar->billsToPay; }, sounds::kBuy));
    kit::button(g.game->roomPanel.get(), "OpenMailPanelButton", layout::fromArtCorner({40, 40, 240, 130}), "Mail",
                [mail, view] {
        view->refresh();
        mail->setActive(true);
    });
}

}  // namespace

void buildTradingContent(GameScene& g) {
    buildShop(g);
    buildMail(g);
    buildSeasons(g);
}

}  // namespace bb
