// The player's progress beside the game: the first steps' card and the
// frame that points at the next step's control, the toasts that tell what a
// tap came to, and the watch over the game's controls that feeds the
// progress record. Every watched control keeps its own handlers as they are:
// the watch looks before and after them.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "benchmark/benchmark_events.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/spec_texts.h"
#include "persistence/save_load_man.h"
#include "platform/scene.h"
#include "achievements/achievements_manager.h"
#include "progress/confirm_card.h"
#include "progress/counter_stakes.h"
#include "progress/failing_buttons.h"
#include "progress/first_steps_card.h"
#include "progress/money_counter.h"
#include "progress/progress_tracker.h"
#include "progress/step_pointer.h"
#include "progress/toasts.h"
#include "scenes/control_sounds.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"
#include "trading/online_pc_shop.h"
#include "trading/pc_shop.h"
#include "trading/post_delivery.h"

namespace bb {

namespace {

// Narrow enough to stand beside the room's two buttons on every phone.
constexpr float kCardWidth = 170;
constexpr float kHeaderHeight = 120;
constexpr float kLineHeight = 64;
// The list is built once with this many labels and is 9 * 64 + 32 = 608 tall, so a longer set of
// steps needs this number raised here.
constexpr size_t kMostSteps = 9;
// The open list starts below the room's buttons, which stand under the top bar.
constexpr float kListTop = 172;
constexpr eng::Color kToastPlate = eng::Color::rgb(246, 240, 226);
// A step done: a pale green that reads on the card, with its tick.
constexpr eng::Color kDoneText = eng::Color::rgb(150, 210, 160);

// Runs `before`, the button's own handlers, then `after`; a handler that
// needs what `before` saw takes it from its capture.
void watch(eng::Button& button, std::function<void()> before, std::function<void()> after) {
    // The old handlers move into one new handler, so a button can be watched more than once: the
    // later watch wraps the earlier one, its `before` running first and its `after` last.
    auto handlers = std::move(button.onClick);
    button.onClick = {[handlers, before, after] {
        if (before) before();
        // An empty std::function throws when it is called, hence the test before each call.
        for (const auto& handler : handlers)
            if (handler) handler();
        if (after) after();
    }};
}

// Every button of that name in the scene.
std::vector<eng::Button*> buttonsNamed(GameScene& g, const std::string& name) {
    // Comes back empty when the scene has no such button, so a watch over a missing control simply
    // does nothing. Only buttons that exist at the time of the call are found.
    std::vector<eng::Button*> found;
    for (eng::Object* o : g.scene.findAll(name))
        if (auto* b = o->getComponent<eng::Button>()) found.push_back(b);
    return found;
}

// A button whose money change belongs to `source`; `after` runs once it is booked.
void watchMoney(GameScene& g, ProgressTracker* tracker, const std::string& name, MoneySource source,
                std::function<void()> before = {}, std::function<void()> after = {}) {
    // A change of money since the last settling is booked as Other before the button acts, so that
    // `source` gets the button's own change alone. With 100 last settled, 120 at the tap and 90
    // after it, +20 goes to Other and -30 to `source`.
    for (eng::Button* b : buttonsNamed(g, name))
        watch(
            *b,
            [tracker, before] {
                tracker->settleMoney(MoneySource::Other);
                if (before) before();
            },
            [tracker, source, after] {
                // Booked before `after` runs, so that a toast or a step told there finds the money
                // already settled.
                tracker->settleMoney(source);
                if (after) after();
            });
}

// The item of each slot of a storage, in slot order; empty for an empty slot.
std::vector<eng::ObjectRef> slotItems(const eng::ObjectRef& storage) {
    // Empty slots keep their place as null, so an index here is also the slot's index; the buy
    // watch relies on that to pair items with the shop's prices. Only a slot's first child counts
    // as its item.
    std::vector<eng::ObjectRef> items;
    if (storage)
        for (const auto& slot : storage->children()) items.push_back(slot->childCount() > 0 ? slot->child(0) : nullptr);
    return items;
}

void watchSelling(GameScene& g, ProgressTracker* tracker) {
    gm* game = g.game;
    auto* shop = g.manager->getComponent<pcShop>();
    // The looks before and after the tap are separate closures, so what one sees reaches the other
    // through shared cells that live as long as the handlers do.
    auto items = std::make_shared<int>(0);
    auto offer = std::make_shared<float>(0);
    // Each item's offer as the tap finds it books the sale by the items' origins.
    auto offers = std::make_shared<ProgressTracker::CounterOffers>();
    for (eng::Button* sell : buttonsNamed(g, "PcShopSellButton"))
        watch(
            *sell,
            [game, shop, tracker, items, offer, offers] {
                // What the money did before this tap must not be taken for part of the sale. The
                // count, the total and the offers are read here too, while the items still stand
                // on the counter.
                tracker->settleMoney(MoneySource::Other);
                *items = sounds::itemsIn(game->pcShopCounterStorage);
                *offer = shop->counterTotalValue;
                *offers = tracker->counterOffers(*shop);
            },
            [game, tracker, items, offer, offers] {
                // Uses the offers kept from before the tap, since a sale has taken the items off
                // the counter by now.
                tracker->settleSale(*offers);
                // The number sold is the drop in the count: 3 before and 0 after gives 3, and a
                // sale that was refused gives 0.
                tracker->afterSale(*items - sounds::itemsIn(game->pcShopCounterStorage), *offer);
            });
    // What each stock item asks, as the tap finds it: a buy is known by the
    // item that comes onto the counter, also where money is unlimited.
    auto asking = std::make_shared<std::vector<std::pair<eng::ObjectRef, float>>>();
    // The PC page and the monitor page both have a button of this name, so this one call watches
    // both, and they share the `asking` list.
    watchMoney(
        g, tracker, "BuyItemButton", MoneySource::ShopBuys,
        [game, shop, tracker, asking] {
            tracker->sweepOrigins();
            // Without the clearing, an item bought by an earlier tap and still on the counter
            // would match its old entry and be noted as bought again.
            asking->clear();
            const std::vector<eng::ObjectRef> stock = slotItems(game->pcShopStorage);
            // Stops at the shorter of the two lists: a slot with no price beside it cannot be
            // noted. Empty slots are passed over.
            for (size_t i = 0; i < stock.size() && i < shop->storageItemValue.size(); ++i)
                if (stock[i]) asking->push_back({stock[i], shop->storageItemValue[i]});
        },
        [game, tracker, asking] {
            bool bought = false;
            // A bought item is the same object, moved from a stock slot to a counter slot, so
            // comparing references is enough. Items that were on the counter before the tap are
            // not in `asking`, and a refused buy leaves its item in the stock; neither matches.
            for (const eng::ObjectRef& item : slotItems(game->pcShopCounterStorage))
                for (const auto& [stockItem, price] : *asking)
                    if (item && item == stockItem) {
                        tracker->origins.noteBought(item.get(), price, tracker->weekNow());
                        bought = true;
                    }
            // Told after the loops, so that one tap gives one toast.
            if (bought) tracker->tell("Bought: it waits on the shop's counter");
        });
}

void watchParcels(GameScene& g, ProgressTracker* tracker) {
    auto* post = g.manager->getComponent<postDelivery>();
    // Shared by the order button and the unpack button; this is sound because each of them takes a
    // fresh count before its own handlers run.
    auto parcels = std::make_shared<size_t>(0);
    auto count = [post] { return post->packages->size(); };
    watchMoney(
        g, tracker, "OrderProductButton", MoneySource::OnlineShop, [parcels, count] { *parcels = count(); },
        [post, tracker, parcels, count] {
            // An order that was refused adds no parcel, so the count has not grown and nothing is
            // told. The test for an empty list guards the back() below.
            if (count() <= *parcels || post->packageDeliveryTime->empty()) return;
            // The parcel just ordered is taken to be the last entry, so this depends on new
            // delivery times being added at the end.
            const int weeks = post->packageDeliveryTime->back();
            tracker->tell("Ordered: the parcel comes in " + std::to_string(weeks) + (weeks == 1 ? " week" : " weeks"));
            tracker->tickStep("order");
        });
    // A plain watch without a money source: the sign of success here is a parcel fewer, not a
    // change of money.
    for (eng::Button* b : buttonsNamed(g, "UnpackPackageButton"))
        watch(
            *b,
            [tracker, parcels, count] {
                tracker->sweepOrigins();
                *parcels = count();
            },
            [tracker, parcels, count] {
                // From 2 parcels to 1 means one was unpacked; still 2 means that the tap was
                // refused, and neither the record nor the player is told anything.
                if (count() >= *parcels) return;
                tracker->afterUnpack();
                tracker->tell("Parcel unpacked: it waits in the Shed");
            });
}

void watchBillsAndEvents(GameScene& g, ProgressTracker* tracker) {
    auto* calendar = g.manager->getComponent<timeSystem>();
    auto* events = g.manager->getComponent<benchmarkEvents>();
    auto bills = std::make_shared<float>(0);
    watchMoney(
        g, tracker, "PayBillsButton", MoneySource::Bills, [calendar, bills] { *bills = calendar->billsToPay; },
        [calendar, tracker, bills] {
            // Counts as a payment only when something was due before and nothing is due now. With
            // 120.5 due and too little money the bill stays, and the tap passes in silence.
            if (*bills <= 0 || calendar->billsToPay > 0) return;
            // The amount comes from before the tap, because the calendar's own field no longer
            // holds it once the bill is paid.
            tracker->tell("Bills paid: " + fixedText(*bills, 1));
            tracker->tickStep("bills");
        });
    // Whether an event was open, and of which type, is kept from before the tap, since running the
    // event closes it.
    auto wasOpen = std::make_shared<bool>(false);
    auto kind = std::make_shared<int>(0);
    gm* game = g.game;
    watchMoney(
        g, tracker, "StartEventButton", MoneySource::Prizes,
        [events, wasOpen, kind] {
            *wasOpen = events->isEventOpen;
            *kind = events->eventType;
        },
        [events, game, tracker, wasOpen, kind] {
            // An event has been run only if it was open before the tap and is closed after it;
            // other taps on the button are ignored.
            if (!*wasOpen || events->isEventOpen) return;
            // The win is read off the message on the screen, by comparing it with the text for
            // result 1 and this prize. A handler that changes or replaces that message before this
            // point would make a win count as a loss.
            const bool won = game->infoText && game->infoText->text == benchmarkEvents::resultText(1, events->prize);
            tracker->afterEventRun(won, *kind);
        });
    watchMoney(g, tracker, "PlayGambleButton", MoneySource::Gamble);
}

// "Moved to the Shed": the caption of the move button names the place.
void watchMoves(GameScene& g, ProgressTracker* tracker) {
    auto* pcs = g.manager->getComponent<PcManager>();
    // Runs over all the places of both kinds, though monitors have no button for place 6: the
    // search for it comes back empty and the inner loop is skipped.
    for (int place = 0; place <= 6; ++place)
        for (const char* kind : {"MovePc", "MoveMonitor"}) {
            const bool isPc = std::string(kind) == "MovePc";
            // The name must match the one moveGroup gives its buttons, such as MovePc4Button; a
            // change on one side alone would silently end the watch.
            for (eng::Button* b : buttonsNamed(g, kind + std::to_string(place) + "Button")) {
                const eng::Object* captionObj = b->gameObject().findChild("Text");
                const auto* caption = captionObj ? captionObj->getComponent<eng::Label>() : nullptr;
                // Read once while the scene is built, so the toast keeps this wording even if the
                // caption changes later.
                const std::string where = caption ? caption->text : std::string();
                // The item and its parent are kept from before the tap, because a move closes the
                // window and the selection cannot be counted on afterwards.
                auto item = std::make_shared<eng::ObjectRef>();
                auto from = std::make_shared<eng::ObjectRef>();
                watch(
                    *b,
                    [pcs, tracker, isPc, item, from] {
                        tracker->sweepOrigins();
                        *item = isPc ? pcs->selectedPc : pcs->selectedMonitor;
                        *from = *item ? (*item)->parent() : nullptr;
                    },
                    [tracker, item, from, where] {
                        // A new parent is the proof of a move. If the item still hangs where it
                        // did, the move was refused and no toast appears.
                        if (*item && (*item)->parent() != from->get()) tracker->tell("Moved to " + where);
                    });
            }
        }
    // These need no look beforehand: afterSwap runs after every tap on them.
    for (const char* name : {"SwapParts0Button", "SwapParts1Button", "SwapParts2Button", "SwapParts3Button",
                             "SwapDrivesButton"})
        for (eng::Button* b : buttonsNamed(g, name)) watch(*b, {}, [tracker] { tracker->afterSwap(); });
}

void watchSaves(GameScene& g, ProgressTracker* tracker) {
    // The progress goes to file together with the game's save and under the name the save manager
    // passes on, so the two stay paired.
    if (auto* saves = g.manager->getComponent<SaveLoadMan>())
        saves->onSaved.push_back([tracker](const std::string& name) { tracker->writeFile(name); });
}

void buildFirstStepsCard(GameScene& g, ProgressTracker* tracker) {
    const eng::Rect view = layout::viewRect();
    // At the top right of the place's picture, where it is drawn narrower than the screen too.
    const eng::Rect art = layout::artRect();
    // The right edge keeps 12 from the picture's right edge: for a picture from 0 to 1080 the card
    // starts at 1080 - 170 - 12 = 898.
    const eng::Rect rect{art.x + art.w - kCardWidth - 12, view.y + 12, kCardWidth, kHeaderHeight};
    // The view stays awake on a holder of its own while the card is hidden.
    eng::Object* holder = kit::group(g.canvas, "FirstSteps", rect);
    // Over the places, under every window.
    if (eng::Object* last = g.game->benchmarkPanel.get()) holder->setParent(g.canvas, false, last->siblingIndex() + 1);
    eng::Panel* cardPanel = kit::panel(holder, "FirstStepsCard", {0, 0, rect.w, rect.h}, kit::palette::card);
    // The card's plate lets taps through; the toggle button that fills it takes its own.
    cardPanel->blocksTaps = false;
    eng::Object* card = cardPanel->gameObjectPtr();
    auto* view_ = holder->addComponent<FirstStepsCard>();
    view_->tracker = tracker;
    view_->card = card;
    view_->doneText = kDoneText;
    view_->toDoText = kit::palette::text;
    const kit::CaptionedButton toggle = kit::captionedButton(
        card, "ToggleFirstStepsListButton", {0, 0, kCardWidth, kHeaderHeight}, "", [view_] { view_->toggleList(); });
    view_->header = toggle.caption;
    view_->header->fontSize = 36;
    const float listWidth = art.w - 32;
    // Placed relative to the narrow card, so its left is negative while the right edges line up.
    // With a picture 1080 wide the list is 1048 wide and starts at 170 - 1048 = -878 from the
    // card, which is 20 from the picture's left.
    eng::Panel* list = kit::panel(card, "FirstStepsList",
                                  {kCardWidth - listWidth, kListTop, listWidth, kMostSteps * kLineHeight + 32},
                                  kit::palette::card);
    list->blocksTaps = false;
    view_->list = list->gameObjectPtr();
    for (size_t i = 0; i < kMostSteps; ++i)
        view_->lines.push_back(kit::label(list->gameObjectPtr(), "Step" + std::to_string(i),
                                          {32, 16 + float(i) * kLineHeight, listWidth - 64, kLineHeight}, "", 36));
    view_->list->setActive(false);
    // The card and the list start hidden separately: showing the card later does not unfold the
    // list.
    card->setActive(false);
    view_->computerPanel = g.game->roomPanel ? g.game->roomPanel->findChild("ComputerPanel") : nullptr;
    // The card listens for the computer being shown or hidden, which saves it from checking for
    // itself.
    g.computerShownOrHidden->push_back([view_] { view_->followComputer(); });
}

// Every window of the scene, in the order they are drawn: a backdrop
// (kit::backdrop) covers the whole canvas.
void collectWindows(eng::Object& o, std::vector<eng::ObjectRef>& windows) {
    // A window is known by a panel whose rectangle equals the canvas exactly; one even slightly
    // smaller is not collected. A parent is added before its children, which gives the drawing
    // order.
    const auto* rt = o.getComponent<eng::RectTransform>();
    if (rt && o.getComponent<eng::Panel>() &&
        rt->canvasRect() == eng::Rect{0, 0, eng::kCanvasWidth, eng::canvasHeight()})
        windows.push_back(&o);
    // Goes on into windows already found, since a window can hold another, as the gamble question
    // lies inside its app.
    for (const auto& child : o.children()) collectWindows(*child, windows);
}

void buildStepPointer(GameScene& g, ProgressTracker* tracker) {
    eng::Object* holder = kit::group(g.canvas, "StepPointerHolder", {0, 0, eng::kCanvasWidth, eng::canvasHeight()});
    // The frame is a child so that it can be hidden while the component on the holder stays active
    // and can show it again.
    eng::Object* frame = kit::group(holder, "StepPointer", {0, 0, eng::kCanvasWidth, eng::canvasHeight()});
    auto* pointer = holder->addComponent<StepPointer>();
    pointer->tracker = tracker;
    pointer->frame = frame;
    // Collected once, at this moment: a window added to the canvas later is not in the list. The
    // confirm cards must therefore be built before this runs.
    for (const auto& child : g.canvas->children())
        if (child.get() != holder) collectWindows(*child, pointer->windows);
    // The order is fixed, as an edge is later known by its index: 0 top, 1 bottom, 2 left, 3
    // right.
    const char* names[] = {"Top", "Bottom", "Left", "Right"};
    for (size_t i = 0; i < 4; ++i) {
        eng::Panel* edge = kit::panel(frame, std::string("StepPointer") + names[i], {}, kit::palette::accent);
        // The frame lies around a control the player is meant to tap, so its edges must not catch
        // the tap.
        edge->blocksTaps = false;
        edge->rounded = false;
        pointer->edges[i] = edge->gameObjectPtr();
    }
    frame->setActive(false);
}

// The toasts lie over everything, at the top of the place, clear of the
// room's buttons and of any window's card, and take no tap.
void buildToasts(GameScene& g, ProgressTracker* tracker) {
    // Made last among the canvas's children in this content, which puts the toasts above the
    // windows and the step frame.
    eng::Object* area = kit::group(g.canvas, "ToastArea", {0, 0, eng::kCanvasWidth, eng::canvasHeight()});
    auto* toasts = area->addComponent<Toasts>();
    const eng::Rect art = layout::artRect();
    const eng::Rect rect{art.x + 40, layout::kTopBarHeight + 150, art.w - 80, 110};
    toasts->home = rect;
    toasts->viewTop = layout::kTopBarHeight;
    toasts->viewBottom = layout::bottomBarTop();
    toasts->canvasBottom = eng::canvasHeight();
    for (const auto& child : g.canvas->children())
        if (child.get() != area) collectWindows(*child, toasts->windows);
    eng::Panel* plate = kit::panel(area, "Toast", rect, kToastPlate);
    plate->blocksTaps = false;
    toasts->plate = plate->gameObjectPtr();
    toasts->text = kit::label(plate->gameObjectPtr(), "ToastText", {24, 0, rect.w - 48, rect.h}, "", 38,
                              eng::Align::Center);
    toasts->text->color = kit::palette::darkText;
    toasts->text->bold = true;
    toasts->plate->setActive(false);
    // The watches reach the toasts through the tracker, so they could be set up earlier: they tell
    // something on a tap, by which time this is set.
    tracker->toasts = toasts;
}

// A question over `parent`'s screen, with its yes and no.
ConfirmCard* confirmCard(eng::Object* parent, const std::string& name, const std::string& title,
                         const std::string& yes) {
    const kit::Window w = kit::window(parent, name, kit::centred(920, 820), title);
    auto* card = w.shown->addComponent<ConfirmCard>();
    card->shown = w.shown;
    card->text = kit::label(w.card, name + "Text", {kit::kCardInset, 170, 920 - 2 * kit::kCardInset, 400}, "", 42, eng::Align::Center);
    // Closing the card is the same as answering no.
    kit::closeButton(w, "Close" + name + "Button", [card] { card->no(); }, true, "Not now");
    // Cuts the last five letters off the name, so the name must end in "Panel": ConfirmSellPanel
    // gives ConfirmSellButton. The button stands at x (920 - 500) / 2 = 210 and ends 50 above the
    // card's lower edge.
    kit::button(w.card, name.substr(0, name.size() - 5) + "Button", {(920 - 500) / 2.0f, 820 - 200, 500, 150}, yes,
                [card] { card->yes(); }, kit::palette::good);
    return card;
}

CounterStakes* buildCounterStakes(GameScene& g, ProgressTracker* tracker) {
    eng::Object* panel = g.game->pcShopPanel.get();
    auto* stakes = panel->addComponent<CounterStakes>();
    stakes->tracker = tracker;
    stakes->shop = g.manager->getComponent<pcShop>();
    stakes->counter = g.game->pcShopCounterStorage;
    // The sell button, its text and the counter's storage are used directly, so the shop's panel
    // must be complete before this is called.
    stakes->sell = g.game->pcShopSellButton;
    stakes->sellText = g.game->pcShopSellText;
    stakes->sellFace = kit::palette::good;
    stakes->sellWords = kit::palette::text;
    stakes->failingFace = kit::palette::failing;
    stakes->failingWords = kit::palette::dimText;
    const eng::Rect sell = g.game->pcShopSellButton->gameObject().getComponent<eng::RectTransform>()->rect;
    // The note takes its place from the sell button: 124 above it and 112 tall, which leaves a gap
    // of 12 between them.
    eng::Panel* plate = kit::panel(panel, "CounterNote", {sell.x, sell.y - 124, sell.w, 112}, kit::palette::bar);
    plate->blocksTaps = false;
    stakes->notePlate = plate->gameObjectPtr();
    stakes->note = kit::label(plate->gameObjectPtr(), "CounterNoteText", {20, 0, sell.w - 40, 112}, "", 36,
                              eng::Align::Center);
    plate->gameObjectPtr()->setActive(false);
    const eng::Object* counter = g.game->pcShopCounterStorage.get();
    for (size_t i = 0; i < counter->childCount(); ++i) {
        const eng::Vec3 at = counter->child(i)->localPosition();
        // The slot stands in world units and the mark in panel pixels, so the point is converted;
        // half a unit down from the slot's centre is where the mark is measured from.
        const eng::Vec2 foot = layout::worldToPanel({at.x, at.y - 0.5f});
        eng::Panel* mark = kit::panel(panel, "BoughtMark" + std::to_string(i), {foot.x - 160, foot.y + 66, 320, 52},
                                      kit::palette::accent);
        mark->blocksTaps = false;
        eng::Label* words = kit::label(mark->gameObjectPtr(), "BoughtMarkText", {8, 0, 304, 52}, "Bought this week", 36,
                                       eng::Align::Center);
        words->color = kit::palette::darkText;
        words->bold = true;
        mark->gameObjectPtr()->setActive(false);
        // Marks are added in slot order, hidden ones included, so that marks[i] belongs to counter
        // slot i.
        stakes->marks.push_back(mark->gameObjectPtr());
    }
    return stakes;
}

// A sale of what was bought this week asks first: the shop pays for it far
// less than it took.
void askBeforeSellingWhatWasBought(GameScene& g, CounterStakes* stakes) {
    ConfirmCard* card = confirmCard(g.canvas, "ConfirmSellPanel", "Sell it back?", "Sell");
    auto* shop = g.manager->getComponent<pcShop>();
    askFirst(*g.game->pcShopSellButton.get(), card, [stakes, shop] {
        const int n = stakes->boughtOnCounter();
        // An empty text means there is nothing to ask and the sale goes ahead. That is also the
        // answer when the shop will refuse the sale anyway, as a question before a refusal would
        // be pointless.
        if (n == 0 || stakes->willRefuse()) return std::string();
        // For one item bought at 50 with an offer of 20 this reads "An item you bought this week
        // for 50.0 is on the counter" and then offers 20.0; for two it starts "2 items" and uses
        // "are".
        return (n == 1 ? std::string("An item") : std::to_string(n) + " items") + " you bought this week for " +
               fixedText(stakes->boughtPrice(), 1) + " " + (n == 1 ? "is" : "are") +
               " on the counter. The shop offers " + fixedText(shop->counterTotalValue, 1) +
               " for the whole counter.";
    });
}

// The first play of a game says what one play can cost, once.
void askBeforeTheFirstGamble(GameScene& g, ProgressTracker* tracker) {
    eng::Object* app = g.scene.find("Canvas/RoomPanel/ComputerPanel/MoneyGamble");
    const std::vector<eng::Button*> buttons = buttonsNamed(g, "PlayGambleButton");
    // Without the app or its button there is nothing to guard, and the game goes on without the
    // question.
    if (!app || buttons.empty()) return;
    ConfirmCard* card = confirmCard(app, "ConfirmGamblePanel", "One play", "Play");
    askFirst(
        *buttons.front(), card,
        [tracker] {
            if (tracker->record.gambleAsked) return std::string();
            return std::string("One play can win up to 9999, and lose up to 999 of your money, at any balance, "
                               "also below 0.");
        },
        [tracker] { tracker->record.gambleAsked = true; });
}

// A buy from the shop's stock fails with the counter's last slot taken or
// too little money for the chosen item's asking price.
bool buyFails(const gm& game, const pcShop& shop, const PcManager& pcs, bool isPc) {
    const eng::Object* item = (isPc ? pcs.selectedPc : pcs.selectedMonitor).get();
    const eng::Object* counter = game.pcShopCounterStorage.get();
    // Only the last slot decides: while it is free the counter counts as having room, whatever the
    // other slots hold.
    if (counter && counter->childCount() > 0 && counter->child(counter->childCount() - 1)->childCount() > 0) return true;
    const eng::Object* stock = game.pcShopStorage.get();
    // Finds the chosen item's slot, because the price is stored by slot index. Money equal to the
    // price is enough: 100 against 100 does not fail, 99 does.
    for (size_t i = 0; stock && item && i < stock->childCount() && i < shop.storageItemValue.size(); ++i)
        if (stock->child(i)->childCount() > 0 && stock->child(i)->child(0) == item)
            return !(game.money >= shop.storageItemValue[i]);
    // With nothing chosen, or an item that is not in the stock, no failure is shown.
    return false;
}

bool orderFails(const gm& game) {
    const OnlinePcShop* online = game.onlinePcShop.get();
    if (!online) return false;
    const PcDataPtr& product = online->selectedProduct;
    // With no product chosen, or one of type -1, there is nothing to order, so the button looks
    // failing before any price is asked for.
    if (!product || product->type == -1) return true;
    // The price depends on the subcategory as well as the product, so the vintage flag must be
    // passed here for the look to agree with the price.
    return !(game.money >= online->getProductPrice(*product, online->selectedProductSubCat == OnlinePcShop::kVintage));
}

void watchTradeFailures(GameScene& g, FailingButtons* looks) {
    gm* game = g.game;
    auto* shop = g.manager->getComponent<pcShop>();
    auto* pcs = g.manager->getComponent<PcManager>();
    for (eng::Object* o : g.scene.findAll("BuyItemButton")) {
        // Both buy buttons share one name, so the group around the button tells whether the
        // selected PC or the selected monitor is the item to check.
        const bool isPc = o->parent() && o->parent()->name() == "PcOptionsBuyButtons";
        looks->watch(o->getComponent<eng::Button>(), [game, shop, pcs, isPc] { return buyFails(*game, *shop, *pcs, isPc); });
    }
    for (eng::Button* order : buttonsNamed(g, "OrderProductButton")) looks->watch(order, [game] { return orderFails(*game); });
}

void watchFailures(GameScene& g) {
    auto* looks = g.canvas->addComponent<FailingButtons>();
    looks->failingFace = kit::palette::failing;
    looks->failingWords = kit::palette::dimText;
    auto* calendar = g.manager->getComponent<timeSystem>();
    gm* game = g.game;
    // Paying works only with something due and enough money for all of it. With 0 due the button
    // looks failing too, however much money there is.
    for (eng::Button* pay : buttonsNamed(g, "PayBillsButton"))
        looks->watch(pay, [calendar, game] { return !(game->money >= calendar->billsToPay && calendar->billsToPay > 0); });
    // The hall's start button takes its face from the hall's board alone
    // (grey while no event is open): two painters would take turns at it.
    watchTradeFailures(g, looks);
}

void watchAchievements(GameScene& g, ProgressTracker* tracker) {
    if (auto* achievements = g.manager->getComponent<AchievementsManager>())
        achievements->onUnlocked.push_back([tracker](const std::string& id) { tracker->afterAchievement(id); });
}

void buildMoneyCounter(GameScene& g) {
    auto* counter = g.topBar->addComponent<MoneyCounter>();
    counter->moneyText = g.game->moneyText;
}

}  // namespace

ProgressTracker* progressTrackerOf(GameScene& g) {
    // Whichever content asks first creates the tracker and later callers get the same one, so the
    // record is not split between two.
    if (auto* tracker = g.manager->getComponent<ProgressTracker>()) return tracker;
    return g.manager->addComponent<ProgressTracker>();
}

// Runs after the content it observes: the watches find buttons by name and take components off the
// manager, and what does not exist yet is either missed or dereferenced as null.
void buildProgressContent(GameScene& g) {
    auto* tracker = progressTrackerOf(g);
    // Built before the sale question, which asks it what was bought and whether the shop will
    // refuse.
    CounterStakes* stakes = buildCounterStakes(g, tracker);
    watchSelling(g, tracker);
    watchParcels(g, tracker);
    watchBillsAndEvents(g, tracker);
    watchMoves(g, tracker);
    watchSaves(g, tracker);
    watchAchievements(g, tracker);
    watchFailures(g);
    buildMoneyCounter(g);
    // Over the watches, so that a question comes before anything is booked.
    askBeforeSellingWhatWasBought(g, stakes);
    askBeforeTheFirstGamble(g, tracker);
    buildFirstStepsCard(g, tracker);
    // Comes after the two questions so that their windows are among those it collects; the toasts
    // follow for the same reason and to lie on top.
    buildStepPointer(g, tracker);
    buildToasts(g, tracker);
}

}  // namespace bb
