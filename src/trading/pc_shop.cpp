/*
 * Values the items on the shop's counter and shelves, and carries out the player's sales and
 * purchases. While the shop is visible, fixedUpdate recomputes both places after a change of
 * contents or year. The counter yields one total, two thirds of the items' value, which sellItems
 * pays out; the shelves yield storageItemValue, one asking price per slot, a quarter above value.
 * Choosing an item opens its window and names that price, and buyItem finds it again by slot index
 * before the item moves to the counter. The total and the price list are shared state, so a
 * refresh has to come before they are read.
 */
#include "trading/pc_shop.h"

#include <string>
#include <utility>

#include "benchmark/benchmark_events.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/pc_script.h"
#include "pcmodel/spec_texts.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace bb {

namespace {

constexpr const char* kRubbish = "You want me to buy this rubbish?!";
constexpr const char* kCounterFull = "Counter is full, move some items and try again";
constexpr const char* kNotEnoughMoney = "You don't have enough money to afford this item";
constexpr const char* kSellPrefix = "Sell items for ";
constexpr const char* kBuyPrefix = "Buy for ";
constexpr const char* kBuy = "Buy";

// One restock draw: two numbers from 0 to 99; the second picks the age (or
// nothing), the first whether it is a PC or a monitor.
constexpr int kDrawEnd = 100;
// Of the second number's 100 values, 76 to 99 (24 of them) give a newer item, 71 to 75 (5) an
// older one and the remaining 71 nothing.
constexpr int kNewItemFrom = 76;
constexpr int kOlderItemFrom = 71;
// First numbers 50 to 99 mean a PC and 0 to 49 a monitor, an even chance.
constexpr int kPcFrom = 50;

bool holdsItem(const eng::Object& slot) { return slot.childCount() > 0; }

// A slot's item is its first child, so call this only after holdsItem has said yes; callers
// dereference the result unchecked.
eng::Object* itemIn(const eng::Object& slot) { return slot.child(0); }

// A part that is not fitted is null and counts as 0, so totals can be added up without testing
// each part.
template <class Def>
float partValue(const Def* def, int year) {
    return def ? valueInYear(def->startingPrice, def->yearAvailable, year) : 0.0f;
}

// Null stands for a missing bay, an empty one, or an item without a DriveScript; partValue turns
// each into 0.
const PcDrive* driveIn(const eng::ObjectRef& bay) {
    const eng::Object* b = bay.get();
    if (!b || !holdsItem(*b)) return nullptr;
    const auto* drive = itemIn(*b)->getComponent<DriveScript>();
    return drive ? drive->pcDrive : nullptr;
}

// A monitor standing on a PC counts towards that PC's value, so the two are priced and sold as one
// item.
const PcMonitor* monitorOn(const PcScript& pc) {
    const eng::Object* pivot = pc.MonitorPivot.get();
    if (!pivot || !holdsItem(*pivot)) return nullptr;
    const auto* monitor = itemIn(*pivot)->getComponent<MonitorScript>();
    return monitor ? monitor->pcMonitor : nullptr;
}

// Added in this order, in single precision, so that every total is the one
// the player would get by adding the parts up in the window's order.
float pcValue(const PcScript& pc, int year) {
    float v = partValue(pc.pcCase, year);
    v += partValue(monitorOn(pc), year);
    for (const auto& bay : pc.Drives35Pivot) v += partValue(driveIn(bay), year);
    for (const auto& bay : pc.Drives525Pivot) v += partValue(driveIn(bay), year);
    v += partValue(pc.pcCpu, year);
    v += partValue(pc.pcRam, year);
    v += partValue(pc.pcGpu, year);
    v += partValue(pc.pcHdd, year);
    return v;
}

// The result points at a field inside the item's component, so it must not be kept beyond the
// item's life.
const eng::ObjectRef* priceTagOf(const eng::Object& item) {
    if (const auto* pc = item.getComponent<PcScript>()) return &pc->buyItemObj;
    if (const auto* monitor = item.getComponent<MonitorScript>()) return &monitor->buyItemObj;
    return nullptr;
}

// The text sits on child 0 of the tag object. An item without a tag, child or label is left alone.
void writePrice(const eng::Object& item, float price) {
    const eng::ObjectRef* tag = priceTagOf(item);
    eng::Object* label = tag && *tag ? (*tag)->child(0) : nullptr;
    if (auto* text = label ? label->getComponent<eng::Label>() : nullptr) text->text = fixedText(price, 1);
}

void destroyItems(const eng::ObjectRef& storage) {
    if (!storage) return;
    // Destroying detaches at once, so walk a copy of the slots' items.
    std::vector<eng::Object*> items;
    // Each slot gives up only its first child, the one that counts as its item.
    for (const auto& slot : storage->children())
        if (holdsItem(*slot)) items.push_back(itemIn(*slot));
    for (eng::Object* item : items) eng::destroy(item);
}

}  // namespace

// The methods that use these peers test them for null first, so a missing one turns off its own
// feature and leaves the others working.
void pcShop::awake() {
    calendar_ = eng::requiredPeer<timeSystem>(*this, "pcShop", "timeSystem");
    pcs_ = eng::requiredPeer<PcManager>(*this, "pcShop", "PcManager");
    events_ = eng::requiredPeer<benchmarkEvents>(*this, "pcShop", "benchmarkEvents");
}

void pcShop::remapReferences(const eng::RefRemap& r) {
    r.remap(itemToBuy);
    r.remap(itemPriceObj);
    r.remap(pcBuyCaption);
    r.remap(monitorBuyCaption);
    r.remap(calendar_);
    r.remap(pcs_);
    r.remap(events_);
}

void pcShop::start() {
    const auto missing = [](const char* what) { eng::refuse("pcShop::start", std::string("no ") + what); };
    // The table below reads through gm::m, so nothing more can be checked without it. Otherwise
    // the loop reports each missing reference, not just the first.
    if (!gm::m) return missing("game manager");
    const std::pair<bool, const char*> needs[] = {
        {bool(gm::m->pcShopObj), "gm.pcShopObj: the shop is never revalued"},
        {bool(gm::m->pcShopCounterStorage), "gm.pcShopCounterStorage: nothing can be sold"},
        {bool(gm::m->pcShopStorage), "gm.pcShopStorage: nothing can be bought"},
        {bool(gm::m->benchmarkStorage), "gm.benchmarkStorage: the hall's PCs are worth nothing"},
        {bool(gm::m->pcShopSellButton), "gm.pcShopSellButton: the counter cannot be sold"},
        {bool(pcBuyCaption) && bool(monitorBuyCaption), "buy button caption: the price is not named"},
    };
    for (const auto& [present, what] : needs)
        if (!present) missing(what);
}

int pcShop::currentYear() const { return calendar_ ? calendar_->year : 0; }

// The plain value before any margin: the counter, the shelves and the hall start from this same
// figure. An item that is neither a PC nor a monitor is worth 0.
float pcShop::itemValue(const eng::Object& item) const {
    const int year = currentYear();
    if (const auto* pc = item.getComponent<PcScript>()) return pcValue(*pc, year);
    if (const auto* monitor = item.getComponent<MonitorScript>()) return partValue(monitor->pcMonitor, year);
    return 0;
}

void pcShop::fixedUpdate(float /*dt*/) {
    if (!gm::m || !gm::m->pcShopObj || !gm::m->pcShopObj->activeInHierarchy()) return;
    const eng::Object* counter = gm::m->pcShopCounterStorage.get();
    const eng::Object* stock = gm::m->pcShopStorage.get();
    // The two change counts and the year form the key of the last valuation. The year belongs in
    // it because values shift with it even when no item has moved.
    const Revalued now{counter ? counter->changeCount() : 0, stock ? stock->changeCount() : 0, currentYear()};
    if (lastRevalued_ == now) return;
    lastRevalued_ = now;
    refreshStorage(kCounter);
    refreshStorage(kStock);
}

void pcShop::refreshStorage(int location) {
    switch (location) {
        case kCounter: refreshCounter(); break;
        case kStock: refreshStock(); break;
        case kHall: refreshHall(); break;
        default: break;
    }
}

// The results are reset before the counter is looked up, so a missing counter reads as empty and
// the sell button is hidden.
void pcShop::refreshCounter() {
    counterTotalValue = 0;
    counterEmpty = true;
    counterFull = false;
    const eng::Object* counter = gm::m ? gm::m->pcShopCounterStorage.get() : nullptr;
    if (counter) {
        // With no slots this wraps round to a huge number, but the loop then makes no pass and it
        // is not used.
        const size_t last = counter->childCount() - 1;
        for (size_t i = 0; i < counter->childCount(); ++i) {
            const eng::Object& slot = *counter->child(i);
            if (!holdsItem(slot)) continue;
            counterEmpty = false;
            counterFull = i == last;
            const float v = itemValue(*itemIn(slot));
            // The shop offers two thirds of the value: an item worth 300 adds 200 to the total.
            counterTotalValue += v / 3 * 2;
        }
    }
    updateSellButton();
}

void pcShop::updateSellButton() {
    if (!gm::m) return;
    eng::Object* button = gm::m->pcShopSellButton ? gm::m->pcShopSellButton->gameObjectPtr() : nullptr;
    // The button's visibility follows counterEmpty alone, so refreshCounter has to finish its walk
    // before this is called.
    if (counterEmpty) {
        eng::setShown(button, false);
        return;
    }
    if (gm::m->pcShopSellText) gm::m->pcShopSellText->text = kSellPrefix + fixedText(counterTotalValue, 1);
    eng::setShown(button, true);
}

void pcShop::refreshStock() {
    storageItemValue.clear();
    const eng::Object* stock = gm::m ? gm::m->pcShopStorage.get() : nullptr;
    if (!stock) return;
    for (const auto& slot : stock->children()) {
        if (!holdsItem(*slot)) {
            // The 0 holds the place of an empty slot, so that entry i stays the price of slot i;
            // askingPrice, buyItem and writePriceTags all rely on that.
            storageItemValue.push_back(0);
            continue;
        }
        const float v = itemValue(*itemIn(*slot));
        // The asking price is a quarter above the value: 200 becomes 250.
        storageItemValue.push_back(v + v * 0.25f);
    }
    writePriceTags();
}

// refreshStock calls this only after finding the game manager and the stock, which is why neither
// is tested here.
void pcShop::writePriceTags() {
    const eng::Object* stock = gm::m->pcShopStorage.get();
    for (size_t i = 0; i < storageItemValue.size() && i < stock->childCount(); ++i) {
        const eng::Object& slot = *stock->child(i);
        if (holdsItem(slot)) writePrice(*itemIn(slot), storageItemValue[i]);
    }
}

// Unlike the stock list, pcPrices gets no entry for an empty slot: with items in slots 0 and 2 it
// holds two prices. It is cleared even if the hall is missing, so no old prices remain.
void pcShop::refreshHall() {
    benchmarkEvents* events = events_.get();
    if (!events) return;
    events->pcPrices.clear();
    const eng::Object* hall = gm::m ? gm::m->benchmarkStorage.get() : nullptr;
    if (!hall) return;
    for (const auto& slot : hall->children())
        if (holdsItem(*slot)) events->pcPrices.push_back(itemValue(*itemIn(*slot)));
}

void pcShop::clearCounter() {
    if (gm::m) destroyItems(gm::m->pcShopCounterStorage);
}

void pcShop::clearStorage() {
    if (gm::m) destroyItems(gm::m->pcShopStorage);
}

// The higher threshold is tested first, since a number that passes it passes the lower one too.
// For example, a = 60, b = 80 gives a PC aged 0 to 3, a = 10, b = 73 a monitor aged 3 to 7, and b
// = 50 gives nothing.
std::optional<pcShop::RestockPick> pcShop::restockPick(int a, int b) {
    const bool pc = a >= kPcFrom;
    if (b >= kNewItemFrom) return RestockPick{pc, 0, 3};
    if (b >= kOlderItemFrom) return RestockPick{pc, 3, 7};
    return std::nullopt;
}

void pcShop::restockStorage() {
    PcManager* pcs = pcs_.get();
    if (!gm::m || !gm::m->pcShopStorage || !pcs) return;
    auto& random = eng::Engine::get().random();
    // One draw is made per slot, full or not, and the number is fixed before items are added. As
    // 29 of 100 draws give an item, ten slots bring about three on average.
    const size_t draws = gm::m->pcShopStorage->childCount();
    for (size_t i = 0; i < draws; ++i) {
        const int a = random.intRange(0, kDrawEnd);
        const int b = random.intRange(0, kDrawEnd);
        const auto pick = restockPick(a, b);
        if (!pick) continue;
        // The item takes the first free slot, not the slot of the draw.
        if (pick->pc)
            pcs->randomPc(kStockSpawn, pick->minAgeYears, pick->maxAgeYears);
        else
            pcs->randomMonitor(kStockSpawn, pick->minAgeYears, pick->maxAgeYears);
    }
}

void pcShop::sellItems() {
    if (!gm::m || !gm::m->pcShopCounterStorage) return;
    // The shop pays for what stands on the counter now, as a purchase takes
    // the price of the moment: an item taken off since the last physics step
    // must not be paid for and kept.
    refreshStorage(0);
    int count = 0;
    for (const auto& slot : gm::m->pcShopCounterStorage->children())
        if (holdsItem(*slot)) ++count;
    // An empty counter has nothing to sell.
    if (count == 0) return;
    // The test is on the average of the offers, after the cut to two thirds, so a dear item can
    // carry a cheap one: offers of 90 and 10 count as 50 each. The return above rules out a
    // division by zero.
    if (counterTotalValue / float(count) < kLeastAverageOffer) {
        gm::m->showInfo(kRubbish);
        return;
    }
    // The total is paid out before the items are destroyed, and it is the one refreshed at the top
    // of this method.
    gm::m->money += counterTotalValue;
    gm::m->updateMoneyValue();
    clearCounter();
}

void pcShop::chooseBuyItem(eng::Object* ItemToBuy, eng::Object* buyObj) {
    // Stored before the null test, so that choosing nothing also clears an earlier choice; buyItem
    // then matches no slot.
    itemToBuy = ItemToBuy;
    itemPriceObj = buyObj;
    PcManager* pcs = pcs_.get();
    if (!ItemToBuy || !pcs) return;
    const bool isPc = ItemToBuy->getComponent<PcScript>() != nullptr;
    pcs->openWindow(ItemToBuy, isPc ? 0 : 1, 1);
    showAskingPrice(*ItemToBuy, isPc);
}

// The buy button names the price the purchase takes, as it is this moment.
void pcShop::showAskingPrice(const eng::Object& item, bool isPc) {
    eng::Label* label = (isPc ? pcBuyCaption : monitorBuyCaption).get();
    if (!label) return;
    // Brings storageItemValue up to date, as askingPrice only reads it. buyItem charges from the
    // same list.
    refreshStock();
    const std::optional<float> price = askingPrice(item);
    // An item that is not on the shelves has no price, and the button then shows the bare word.
    label->text = price ? kBuyPrefix + fixedText(*price, 1) : kBuy;
}

std::optional<float> pcShop::askingPrice(const eng::Object& item) const {
    const eng::Object* stock = gm::m ? gm::m->pcShopStorage.get() : nullptr;
    if (!stock) return std::nullopt;
    for (size_t i = 0; i < stock->childCount() && i < storageItemValue.size(); ++i) {
        const eng::Object& slot = *stock->child(i);
        // Compared by address, so two equal machines on the shelves are told apart.
        if (holdsItem(slot) && itemIn(slot) == &item) return storageItemValue[i];
    }
    return std::nullopt;
}

void pcShop::buyItem() {
    if (!gm::m || !gm::m->pcShopStorage) return;
    // The counter may have been filled while the shop was not shown and not
    // revalued: look at it as it is now, so that the price is never taken
    // for an item that cannot reach the counter.
    refreshCounter();
    if (counterFull) {
        gm::m->showInfo(kCounterFull);
        return;
    }
    const eng::Object* stock = gm::m->pcShopStorage.get();
    for (size_t i = 0; i < stock->childCount(); ++i) {
        const eng::Object& slot = *stock->child(i);
        // Finds the slot that holds the chosen object itself. If it has left the shelves, no slot
        // matches and nothing is charged.
        if (!holdsItem(slot) || itemToBuy.get() != itemIn(slot) || i >= storageItemValue.size()) continue;
        const float price = storageItemValue[i];
        // Money equal to the price is enough and leaves the player with 0.
        if (gm::m->money >= price) {
            buy(*itemIn(slot), price);
        } else {
            gm::m->showInfo(kNotEnoughMoney);
        }
        // Ends the walk at the match, because buy may have moved the item out of the slots being
        // walked.
        return;
    }
}

// Expects the caller to have checked the money and the room on the counter; it checks neither.
void pcShop::buy(eng::Object& item, float price) {
    gm::m->money -= price;
    gm::m->updateMoneyValue();
    eng::setShown(itemPriceObj.get(), false);
    PcManager* pcs = pcs_.get();
    if (!pcs) return;
    if (item.getComponent<PcScript>()) {
        // The move calls take no item, so the selection has to be set before them.
        pcs->selectedPc = &item;
        pcs->movePc(kCounterMove);
    } else if (item.getComponent<MonitorScript>()) {
        pcs->selectedMonitor = &item;
        pcs->moveMonitor(kCounterMove);
    }
    // Closes the window that chooseBuyItem opened, once the item has been handed over.
    pcs->closeWindow();
}

}  // namespace bb
