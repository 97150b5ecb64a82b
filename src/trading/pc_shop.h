#pragma once
// The PC shop: the counter where the player offers items and sells them all
// at once, the stock of items the shop sells one at a time, their valuation
// in the current year, and the restock the calendar asks for twice a month.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class PcManager;
class benchmarkEvents;
class timeSystem;

class pcShop : public eng::Cloneable<pcShop> {
public:
    // What the shop offers for the whole counter: two thirds of each item's value.
    float counterTotalValue = 0;
    // The asking price of each stock slot, in slot order: 1.25 times the
    // item's value, 0 for an empty slot, so entry i always belongs to slot i.
    std::vector<float> storageItemValue;

    // The least average offer per counter item at which the shop buys.
    static constexpr float kLeastAverageOffer = 25;
    // Rows of refreshStorage.
    static constexpr int kCounter = 0;
    static constexpr int kStock = 1;
    static constexpr int kHall = 2;
    // Where the spawners and the moves put shop items.
    static constexpr int kStockSpawn = 2;
    static constexpr int kCounterMove = 3;

    // Finds the calendar, the PC manager and the events beside it.
    void awake() override;
    // Says once what of the scene it works on is missing; the calls that
    // would need it then do nothing.
    void start() override;
    // While the shop room is shown, the counter and the stock are revalued
    // at every physics step; a step at which neither they nor the year have
    // changed since the last revaluation has nothing to revalue.
    void fixedUpdate(float dt) override;

    // Recomputes the values of one row: 0 the counter, 1 the stock, 2 the
    // benchmark hall (into the events' pcPrices); other numbers do nothing.
    void refreshStorage(int location);
    // Destroy the item of every counter slot, or of every stock slot; the
    // slots are free at once.
    void clearCounter();
    void clearStorage();
    // One draw per stock slot; each adds a PC or a monitor with a chance of 29 in 100.
    void restockStorage();
    // What one restock draw of two numbers from 0 to 99 adds: nothing, or a PC
    // (a of 50 or more) or a monitor of 0 to 3 years (b of 76 or more) or of 3
    // to 7 years (b from 71 to 75).
    struct RestockPick {
        bool pc;
        int minAgeYears, maxAgeYears;
    };
    static std::optional<RestockPick> restockPick(int a, int b);
    // The sell button: buys the whole counter unless the average offer is below 25.
    void sellItems();
    // The player tapped the price tag `buyObj` of the stock item `itemToBuy`:
    // opens the options window on it with the buy buttons.
    void chooseBuyItem(eng::Object* itemToBuy, eng::Object* buyObj);
    // The buy buttons of the options window: buys the chosen item onto the counter.
    void buyItem();

    // An item's value in the current year: a PC's case, the monitor on it,
    // its 3.5-inch and 5.25-inch drives and its four parts (full-height bays
    // add nothing); a lone monitor's own value; 0 for anything else.
    float itemValue(const eng::Object& item) const;
    // The year the values are taken in: the calendar's.
    int currentYear() const;

    // The captions of the options window's buy buttons, on the PC's page and
    // the monitor's: they name the price a purchase takes.
    eng::Ref<eng::Label> pcBuyCaption;
    eng::Ref<eng::Label> monitorBuyCaption;

    void remapReferences(const eng::RefRemap& r) override;

private:
    void refreshCounter();
    void refreshStock();
    void refreshHall();
    void updateSellButton();
    void writePriceTags();
    void buy(eng::Object& item, float price);
    void showAskingPrice(const eng::Object& item, bool isPc);
    // The asking price of an item of the stock, or none for any other item.
    std::optional<float> askingPrice(const eng::Object& item) const;

    // What the last revaluation of a physics step saw: the counter's and the
    // stock's change counts and the year.
    struct Revalued {
        uint64_t counter, stock;
        int year;
        bool operator==(const Revalued&) const = default;
    };
    std::optional<Revalued> lastRevalued_;

    bool counterEmpty = true;
    // The counter's last slot holds an item, whatever the other slots hold.
    bool counterFull = false;
    eng::ObjectRef itemToBuy;
    eng::ObjectRef itemPriceObj;
    eng::Ref<timeSystem> calendar_;
    eng::Ref<PcManager> pcs_;
    eng::Ref<benchmarkEvents> events_;
};

}  // namespace bb
