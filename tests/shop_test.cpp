// The PC shop in the real game scene: valuation, the counter's sale, buying
// from the stock, the restock's draws and the revaluation while the shop is
// shown.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui.h"
#include "world_catalogues.h"

namespace bb {
namespace {

using namespace tradingworld;

// Stands for unlimited money. Adding or subtracting a finite price leaves infinity unchanged, so
// it can be compared exactly after a sale or a purchase.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Puts items straight into the shop's slots and presses the real tags and buttons. Placing an item
// does not revalue anything by itself: a test either calls refreshStorage for the row or lets the
// engine advance with the shop shown.
class Shop : public TradingWorld {
protected:
    eng::Object* counterSlot(size_t i) const { return slot(game->pcShopCounterStorage, i); }
    eng::Object* stockSlot(size_t i) const { return slot(game->pcShopStorage, i); }
    eng::Object* onCounter(const PcData& record, size_t i = 0) const { return place(record, counterSlot(i)); }
    // A stock item as the restock leaves it: with its price tag shown.
    eng::Object* inStock(const PcData& record, size_t i) const {
        eng::Object* item = place(record, stockSlot(i));
        priceTag(item)->setActive(true);
        return item;
    }
    // PCs and monitors each hold their own tag. Whatever has no PcScript is taken for a monitor,
    // so an item with neither script would end in a null dereference.
    static eng::Object* priceTag(eng::Object* item) {
        if (auto* pc = item->getComponent<PcScript>()) return pc->buyItemObj.get();
        return item->getComponent<MonitorScript>()->buyItemObj.get();
    }
    // Relies on the price label being the first child of the tag.
    static std::string priceText(eng::Object* item) {
        return priceTag(item)->child(0)->getComponent<eng::Label>()->text;
    }
    bool sellButtonShown() const { return game->pcShopSellButton->gameObject().activeSelf(); }
    // The player taps the item's price tag, then the window's buy button.
    void tapBuy(eng::Object* item) const {
        // The tap has to come first: it selects the item and opens the options window, and the buy
        // button takes no item of its own. PCs and monitors have separate button groups, so the
        // group must match the item's kind.
        priceTag(item)->getComponent<eng::Tappable>()->tap();
        const eng::ObjectRef& group =
            item->getComponent<PcScript>() ? game->pcOptionsBuyButtons : game->monitorOptionsBuyButtons;
        group->findChild("BuyItemButton")->getComponent<eng::Button>()->click();
    }
};

// ---- valuation ----

struct ValueCase {
    const char* what;
    PcData record;
    float value;
};

// The value of a part is its price divided by its age in years plus one. The case worth 90 is new
// and counts in full, while the nine-year-old one is divided by 10 and gives 20. The full PC adds
// up to 249, with nothing for the full-height drive.
TEST_F(Shop, ValuesEachPartByItsAgeAndLeavesFullHeightBaysOut) {
    PcParts full;
    full.cpu = ids::kCpu;
    full.ram = ids::kRam;
    full.gpu = ids::kGpu;
    full.hdd = ids::kHdd;
    full.drive35 = ids::kDrive35;
    full.drive525 = ids::kDrive525;
    full.drive525fh = ids::kDrive525fh;
    full.monitor = ids::kMonitor30;
    PcParts onlyFullHeight;
    onlyFullHeight.drive525fh = ids::kDrive525fh;
    PcParts old;
    old.pcCase = ids::kCaseOld;
    const ValueCase cases[] = {
        {"a case first sold this year counts in full", pcRecord(PcParts{}), 90},
        {"a case first sold 9 years ago counts a tenth", pcRecord(old), 20},
        {"case, monitor, drives and parts; not the full-height drive", pcRecord(full),
         90 + 30 + 12 + 18 + 30 + 15 + 9 + 45},
        {"a full-height drive adds nothing", pcRecord(onlyFullHeight), 90},
        {"a monitor alone", monitorRecord(ids::kMonitor60), 60},
    };
    for (const ValueCase& c : cases) {
        eng::Object* item = onCounter(c.record);
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_FLOAT_EQ(shop->itemValue(*item), c.value) << c.what;
        // Frees the first counter slot, which the next case uses again.
        eng::destroy(item);
    }
}

// The value is worked out from the calendar at the time of the call, so the same PC drops without
// being touched: 90 / 2 = 45 one year on, 90 / 10 = 9 after nine years.
TEST_F(Shop, EveryNewYearLowersTheValue) {
    eng::Object* pc = onCounter(pcRecord(PcParts{}));
    calendar->year = 2001;
    EXPECT_FLOAT_EQ(shop->itemValue(*pc), 45);
    calendar->year = 2009;
    EXPECT_FLOAT_EQ(shop->itemValue(*pc), 9);
}

// Values of 60 and 30 give offers of 40 and 20, together 60. The items stand in slots 0 and 2, so
// the empty slot between them must not end the sum.
TEST_F(Shop, CounterOffersTwoThirdsAndShowsTheSellButton) {
    onCounter(monitorRecord(ids::kMonitor60), 0);
    onCounter(monitorRecord(ids::kMonitor30), 2);
    shop->refreshStorage(pcShop::kCounter);
    EXPECT_FLOAT_EQ(shop->counterTotalValue, 60);
    EXPECT_TRUE(sellButtonShown());
    EXPECT_EQ(game->pcShopSellText->text, "Sell items for 60.0");
}

TEST_F(Shop, AnEmptyCounterOffersNothingAndHidesTheButton) {
    onCounter(monitorRecord(ids::kMonitor60));
    shop->refreshStorage(pcShop::kCounter);
    // Makes sure the button was visible first, so that finding it hidden below shows a change and
    // not just the starting state.
    ASSERT_TRUE(sellButtonShown());
    shop->clearCounter();
    shop->refreshStorage(pcShop::kCounter);
    EXPECT_EQ(shop->counterTotalValue, 0);
    EXPECT_FALSE(sellButtonShown());
}

// Values of 40 and 90 times 1.25 give 50 and 112.5. Empty slots keep a 0, so the index of a price
// is also the index of its slot.
TEST_F(Shop, StockAsksAQuarterMoreAndKeepsAnEntryPerSlot) {
    eng::Object* monitor = inStock(monitorRecord(ids::kMonitor40), 1);
    eng::Object* pc = inStock(pcRecord(PcParts{}), 3);
    shop->refreshStorage(pcShop::kStock);
    EXPECT_EQ(shop->storageItemValue, (std::vector<float>{0, 50, 0, 112.5f, 0, 0}));
    EXPECT_EQ(priceText(monitor), "50.0");
    EXPECT_EQ(priceText(pc), "112.5");
}

// The hall passes on plain values, without the counter's two thirds or the stock's extra quarter.
// The three old entries are replaced, and empty slots get none: items in slots 1 and 5 give a list
// of two.
TEST_F(Shop, TheHallsValuesGoToTheEvents) {
    place(pcRecord(PcParts{}), slot(game->benchmarkStorage, 1));
    place(monitorRecord(ids::kMonitor30), slot(game->benchmarkStorage, 5));
    events->pcPrices = {1, 2, 3};
    shop->refreshStorage(pcShop::kHall);
    EXPECT_EQ(events->pcPrices, (std::vector<float>{90, 30}));
}

// The counter holds an item worth 60, so a total still at 0 and a price list still empty show that
// no row was valued at all.
TEST_F(Shop, OtherRowNumbersDoNothing) {
    onCounter(monitorRecord(ids::kMonitor60));
    for (int location : {-1, 3, 7}) shop->refreshStorage(location);
    EXPECT_EQ(shop->counterTotalValue, 0);
    EXPECT_TRUE(shop->storageItemValue.empty());
}

// ---- revaluation while the shop is shown ----

TEST_F(Shop, RevaluesAtEveryPhysicsStepOnlyWhileTheShopIsShown) {
    // With another room shown, half a second of steps must leave the total at its starting 0,
    // although an item is waiting on the counter.
    showOnly(&gm::enableRoom);
    onCounter(monitorRecord(ids::kMonitor60));
    eng::Engine::get().advance(0.5);
    EXPECT_EQ(shop->counterTotalValue, 0);
    showOnly(&gm::enablePcShop);
    eng::Engine::get().advance(0.05);  // at least one physics step
    EXPECT_FLOAT_EQ(shop->counterTotalValue, 40);
    onCounter(monitorRecord(ids::kMonitor30), 1);
    eng::Engine::get().advance(0.05);
    EXPECT_FLOAT_EQ(shop->counterTotalValue, 60);
}

// A step at which nothing the values come from has moved recomputes
// nothing: a value planted in the shop stays until the counter, the stock
// or the year changes.
TEST_F(Shop, AStepWithNothingMovedRevaluesNothing) {
    showOnly(&gm::enablePcShop);
    onCounter(monitorRecord(ids::kMonitor60));
    eng::Object* monitor = inStock(monitorRecord(ids::kMonitor40), 1);
    eng::Engine::get().advance(0.05);
    ASSERT_FLOAT_EQ(shop->counterTotalValue, 40);
    ASSERT_EQ(priceText(monitor), "50.0");

    // No real offer adds up to -1, so the planted total is easily told from a recomputed one. The
    // label text below serves the same purpose for the stock.
    shop->counterTotalValue = -1;
    priceTag(monitor)->child(0)->getComponent<eng::Label>()->text = "planted";
    eng::Engine::get().advance(0.5);
    EXPECT_EQ(shop->counterTotalValue, -1) << "nothing moved";
    EXPECT_EQ(priceText(monitor), "planted") << "nothing moved";

    // A change on the counter alone also renews the stock's price text, so the two rows are
    // revalued together.
    onCounter(monitorRecord(ids::kMonitor30), 1);
    eng::Engine::get().advance(0.05);
    EXPECT_FLOAT_EQ(shop->counterTotalValue, 60) << "an item arrived on the counter";
    EXPECT_EQ(priceText(monitor), "50.0");

    shop->counterTotalValue = -1;
    // One year halves both values, to 30 and 15, and two thirds of these are 20 and 10.
    calendar->year += 1;
    eng::Engine::get().advance(0.05);
    EXPECT_FLOAT_EQ(shop->counterTotalValue, 20 + 10) << "a new year";

    shop->counterTotalValue = -1;
    // The total was planted again just before, so its return to 30 shows that a loss from the
    // stock also revalues the counter. The price list keeps its six entries, the emptied slot
    // falling to 0.
    eng::destroy(monitor);
    eng::Engine::get().advance(0.05);
    EXPECT_FLOAT_EQ(shop->counterTotalValue, 30) << "an item left the stock";
    EXPECT_EQ(shop->storageItemValue, (std::vector<float>{0, 0, 0, 0, 0, 0}));
}

// The counter's offers are drawn again when what they show has changed: an
// item on the counter, a new year; not at every frame between.
TEST_F(Shop, TheCounterOffersAreRedrawnWhenTheCounterOrTheYearChanges) {
    showOnly(&gm::enablePcShop);
    onCounter(monitorRecord(ids::kMonitor60));
    eng::Engine::get().advance(0.05);
    auto* offer = find("CounterOffer0")->getComponent<eng::Label>();
    ASSERT_EQ(offer->text, "Offer 40.0");

    // Overwrites the label to detect a redraw: the text survives for as long as nothing writes the
    // offer again.
    offer->text = "planted";
    eng::Engine::get().advance(0.5);
    EXPECT_EQ(offer->text, "planted") << "nothing changed";

    calendar->year += 1;
    eng::Engine::get().advance(0.05);
    EXPECT_EQ(offer->text, "Offer 20.0") << "a new year";

    offer->text = "planted";
    // The new item goes into the second slot, yet the first offer is rewritten as well. Its own
    // value of 30 is halved by the year that has passed, and two thirds of 15 give the 10.0 shown.
    onCounter(monitorRecord(ids::kMonitor30), 1);
    eng::Engine::get().advance(0.05);
    EXPECT_EQ(offer->text, "Offer 20.0") << "an item arrived";
    EXPECT_EQ(find("CounterOffer1")->getComponent<eng::Label>()->text, "Offer 10.0");
}

// ---- selling ----

struct SaleCase {
    const char* what;
    std::vector<int> monitors;
    bool sold;
};

TEST_F(Shop, SellsWhenTheAverageOfferIsAtLeast25) {
    const SaleCase cases[] = {
        {"one item offered 20", {ids::kMonitor30}, false},
        {"offers of 40 and 20: average 30", {ids::kMonitor60, ids::kMonitor30}, true},
        {"an offer of exactly 25", {ids::kMonitor37_5}, true},
        {"offers of 25 and 20", {ids::kMonitor37_5, ids::kMonitor30}, false},
    };
    for (const SaleCase& c : cases) {
        // A refused case leaves its items on the counter and its message on the screen, so both
        // are reset before the next one.
        shop->clearCounter();
        game->infoPanel->setActive(false);
        game->money = 10;
        for (size_t i = 0; i < c.monitors.size(); ++i) onCounter(monitorRecord(c.monitors[i]), i);
        shop->refreshStorage(pcShop::kCounter);
        // Read before the sale, because the sale empties the counter this total describes.
        const float offer = shop->counterTotalValue;
        shop->sellItems();
        if (c.sold) {
            EXPECT_FLOAT_EQ(game->money, 10 + offer) << c.what;
            EXPECT_EQ(itemsIn(game->pcShopCounterStorage), 0u) << c.what;
            EXPECT_EQ(infoShown(), "") << c.what;
            EXPECT_EQ(game->moneyText->text, gm::moneyLabelText(game->money)) << c.what;
        } else {
            EXPECT_EQ(game->money, 10) << c.what;
            EXPECT_EQ(itemsIn(game->pcShopCounterStorage), c.monitors.size()) << c.what;
            EXPECT_EQ(infoShown(), "You want me to buy this rubbish?!") << c.what;
        }
    }
}

// Infinity plus the offer of 40 is still infinity, and the item leaves the counter as in an
// ordinary sale.
TEST_F(Shop, SellingKeepsUnlimitedMoneyUnlimited) {
    game->money = kInfinity;
    onCounter(monitorRecord(ids::kMonitor60));
    shop->refreshStorage(pcShop::kCounter);
    shop->sellItems();
    EXPECT_EQ(game->money, kInfinity);
    EXPECT_EQ(itemsIn(game->pcShopCounterStorage), 0u);
}

TEST_F(Shop, TheSellButtonSellsTheCounter) {
    showOnly(&gm::enablePcShop);
    onCounter(monitorRecord(ids::kMonitor60));
    // Takes the place of a direct refreshStorage call: with the shop shown, a physics step values
    // the counter before the button is pressed.
    eng::Engine::get().advance(0.05);
    game->money = 0;
    game->pcShopSellButton->click();
    EXPECT_FLOAT_EQ(game->money, 40);
    EXPECT_EQ(itemsIn(game->pcShopCounterStorage), 0u);
}

// ---- buying ----

TEST_F(Shop, TappingAPriceTagOpensTheWindowWithTheBuyButtons) {
    eng::Object* pc = inStock(pcRecord(PcParts{}), 0);
    priceTag(pc)->getComponent<eng::Tappable>()->tap();
    EXPECT_TRUE(game->_pcOptionsWindow->activeSelf());
    EXPECT_EQ(pcs->selectedPc.get(), pc);
    EXPECT_TRUE(game->pcOptionsBuyButtons->activeSelf());
    EXPECT_FALSE(game->pcOptionsMoveButtons->activeSelf());
}

struct BuyCase {
    const char* what;
    float money;
    bool bought;
    float moneyAfter;
};

// The monitor is worth 40 and costs 50. Having exactly 50 is enough and leaves 0, while 49.9 is
// refused and stays untouched. Infinity minus 50 is still infinity.
TEST_F(Shop, BuysOntoTheCounterWhenTheMoneyReaches) {
    const BuyCase cases[] = {
        {"exactly the asking price", 50, true, 0},
        {"unlimited money", kInfinity, true, kInfinity},
        {"a little less", 49.9f, false, 49.9f},
    };
    for (const BuyCase& c : cases) {
        // The monitor bought in one case lies on the counter and a refused one stays in the stock,
        // so both rows are emptied to give each case the same start.
        shop->clearStorage();
        shop->clearCounter();
        game->infoPanel->setActive(false);
        eng::Object* monitor = inStock(monitorRecord(ids::kMonitor40), 2);
        shop->refreshStorage(pcShop::kStock);
        game->money = c.money;
        tapBuy(monitor);
        EXPECT_EQ(game->money, c.moneyAfter) << c.what;
        if (c.bought) {
            // The very same object moves from the stock to the counter, so later checks can go on
            // using the pointer. Its tag is hidden because it is no longer for sale.
            EXPECT_EQ(itemIn(counterSlot(0)), monitor) << c.what;
            EXPECT_FALSE(priceTag(monitor)->activeSelf()) << c.what;
            EXPECT_FALSE(game->_pcOptionsWindow->activeSelf()) << c.what;
            EXPECT_FALSE(pcs->selectedMonitor) << c.what;
            EXPECT_EQ(infoShown(), "") << c.what;
        } else {
            EXPECT_EQ(itemIn(stockSlot(2)), monitor) << c.what;
            EXPECT_EQ(infoShown(), "You don't have enough money to afford this item") << c.what;
        }
    }
}

// The price paid is 90 * 1.25 = 112.5, but the counter offers only 90 * 2 / 3 = 60 for the same
// PC, so buying and selling straight back loses 52.5.
TEST_F(Shop, ABoughtPcStandsOnTheCounterAndCountsInTheOffer) {
    eng::Object* pc = inStock(pcRecord(PcParts{}), 0);
    shop->refreshStorage(pcShop::kStock);
    game->money = 200;
    tapBuy(pc);
    EXPECT_FLOAT_EQ(game->money, 200 - 112.5f);
    EXPECT_EQ(itemIn(counterSlot(0)), pc);
    shop->refreshStorage(pcShop::kCounter);
    EXPECT_FLOAT_EQ(shop->counterTotalValue, 60);
}

// Only slot 3 is taken and slots 0 to 2 are free, yet the shop calls the counter full: the last
// slot decides, not the number of items. The money of 100 would cover the price of 50, so the
// refusal cannot come from that.
TEST_F(Shop, RefusesWhileTheCountersLastSlotIsTaken) {
    onCounter(monitorRecord(ids::kMonitor30), 3);
    eng::Object* monitor = inStock(monitorRecord(ids::kMonitor40), 0);
    shop->refreshStorage(pcShop::kStock);
    game->money = 100;
    tapBuy(monitor);
    EXPECT_EQ(infoShown(), "Counter is full, move some items and try again");
    EXPECT_EQ(game->money, 100);
    EXPECT_EQ(itemIn(stockSlot(0)), monitor);
    EXPECT_TRUE(priceTag(monitor)->activeSelf());
}

TEST_F(Shop, ACounterFilledWhileTheShopWasHiddenStillRefuses) {
    // Filled from another room: no revaluation has seen it yet.
    showOnly(&gm::enableRoom);
    for (size_t i = 0; i < 4; ++i) onCounter(monitorRecord(ids::kMonitor30), i);
    eng::Object* monitor = inStock(monitorRecord(ids::kMonitor40), 0);
    // Values the stock only. The counter has not been valued since it was filled, so the refusal
    // has to come from the slots themselves and not from a remembered state.
    shop->refreshStorage(pcShop::kStock);
    game->money = 100;
    tapBuy(monitor);
    EXPECT_EQ(infoShown(), "Counter is full, move some items and try again");
    EXPECT_EQ(game->money, 100);
    EXPECT_EQ(itemIn(stockSlot(0)), monitor);
}

// The tap selects the monitor while it is still for sale, then the stock is cleared behind the
// open window. With 100 in hand for a price of 50, money is not what stops the purchase.
TEST_F(Shop, AnItemNoLongerInTheStockIsNotBought) {
    eng::Object* monitor = inStock(monitorRecord(ids::kMonitor40), 0);
    shop->refreshStorage(pcShop::kStock);
    priceTag(monitor)->getComponent<eng::Tappable>()->tap();
    shop->clearStorage();
    game->money = 100;
    // Called directly, so the purchase is tried even though the item has left the stock.
    shop->buyItem();
    EXPECT_EQ(game->money, 100);
    EXPECT_EQ(itemsIn(game->pcShopCounterStorage), 0u);
}

// ---- restock ----

TEST(Shop_Restock, EachDrawsPairPicksByItsNumbers) {
    struct PickCase {
        int a, b;
        bool any, pc;
        int minAge, maxAge;
    };
    // The first number picks the kind: below 50 a monitor, from 50 on a PC. The second decides
    // whether anything comes and how old it is: up to 70 nothing, 71 to 75 an item of 3 to 7
    // years, from 76 on one of 0 to 3 years. The cases sit on both sides of these limits.
    const PickCase cases[] = {
        {99, 70, false, false, 0, 0}, {0, 0, false, false, 0, 0},  {49, 71, true, false, 3, 7},
        {50, 75, true, true, 3, 7},   {50, 76, true, true, 0, 3},   {49, 99, true, false, 0, 3},
    };
    for (const PickCase& c : cases) {
        const auto pick = pcShop::restockPick(c.a, c.b);
        ASSERT_EQ(pick.has_value(), c.any) << c.a << " " << c.b;
        if (!pick) continue;
        EXPECT_EQ(pick->pc, c.pc) << c.a << " " << c.b;
        EXPECT_EQ(pick->minAgeYears, c.minAge) << c.a << " " << c.b;
        EXPECT_EQ(pick->maxAgeYears, c.maxAge) << c.a << " " << c.b;
    }
}

TEST(Shop_Restock, TheOddsOverAllPairs) {
    // Every pair of numbers once: 2900 of the 10000 add an item, 2400 young
    // and 500 older, PCs and monitors equally often.
    int young = 0, older = 0, pcsDrawn = 0;
    // Of the 100 second numbers, 24 give a young item and 5 an older one. Each meets all 100 first
    // numbers, which makes 2400 and 500, and half of the 2900 are PCs, 1450.
    for (int a = 0; a < 100; ++a)
        for (int b = 0; b < 100; ++b)
            if (auto pick = pcShop::restockPick(a, b)) {
                (pick->minAgeYears == 0 ? young : older) += 1;
                pcsDrawn += pick->pc ? 1 : 0;
            }
    EXPECT_EQ(young, 2400);
    EXPECT_EQ(older, 500);
    EXPECT_EQ(pcsDrawn, 1450);
}

// In 2000 the catalogue has one case and one monitor for each age window, so
// each item costs exactly one draw of its own and the shelf can be foreseen.
class Shop_RestockSeeded : public Shop, public ::testing::WithParamInterface<uint64_t> {
protected:
    // Runs the whole scene on the seed given as parameter, so each seed foretells a different
    // shelf.
    uint64_t seed() const override { return GetParam(); }
};

TEST_P(Shop_RestockSeeded, FillsTheFirstFreeSlotsAsTheDrawsSay) {
    shop->clearStorage();
    // A copy of the game's generator in its present state. Drawing from it foretells the numbers
    // the restock will get without using them up, so the copy must be made before restockStorage
    // runs.
    eng::Random foresight = random();
    std::vector<PcData> expected;
    // Mirrors the restock's order of draws: six attempts with two numbers each, and a third number
    // only when an attempt gives an item. One draw too many or too few would shift all the numbers
    // after it.
    for (int i = 0; i < 6; ++i) {
        const int a = foresight.intRange(0, 100);
        const int b = foresight.intRange(0, 100);
        const auto pick = pcShop::restockPick(a, b);
        if (!pick) continue;
        foresight.intRange(0, 1);  // the only fitting case or monitor
        const bool young = pick->minAgeYears == 0;
        PcParts parts;
        parts.pcCase = young ? ids::kCaseRecent : ids::kCaseOlder;
        expected.push_back(pick->pc ? pcRecord(parts)
                                    : monitorRecord(young ? ids::kMonitorRecent : ids::kMonitorOlder));
    }
    // The loop above drew from the copy only, so the game's count is still the one the copy
    // started with. Both differences therefore count from the same point: 12 draws plus one for
    // each item.
    const uint64_t before = random().drawCount();
    shop->restockStorage();
    EXPECT_EQ(random().drawCount() - before, foresight.drawCount() - before);
    for (size_t i = 0; i < 6; ++i) {
        eng::Object* item = itemIn(stockSlot(i));
        // Attempts that give nothing leave no gap. If only the first and third succeed, the items
        // stand in slots 0 and 1, and the other slots stay empty.
        if (i >= expected.size()) {
            EXPECT_EQ(item, nullptr) << i;
            continue;
        }
        ASSERT_NE(item, nullptr) << i;
        const PcData& want = expected[i];
        // Type 0 marks a PC record and the others here are monitors, so the script to look for and
        // the ID to compare depend on it.
        if (want.type == 0) {
            ASSERT_NE(item->getComponent<PcScript>(), nullptr) << i;
            EXPECT_EQ(item->getComponent<PcScript>()->pcCase->ID, want.pcCase) << i;
        } else {
            ASSERT_NE(item->getComponent<MonitorScript>(), nullptr) << i;
            EXPECT_EQ(item->getComponent<MonitorScript>()->pcMonitor->ID, want.pcMonitor) << i;
        }
        EXPECT_TRUE(priceTag(item)->activeSelf()) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Shop_RestockSeeded, ::testing::Values(1, 2, 3, 5, 8, 13, 21, 34));

// The old monitors stand in the first and the last slot, so a restock that only filled free slots,
// or cleared just part of the row, would leave one behind.
TEST_F(Shop, TheCalendarRenewsTheStockInWeeksTwoAndFour) {
    inStock(monitorRecord(ids::kMonitor40), 0);
    inStock(monitorRecord(ids::kMonitor40), 5);
    calendar->week = 1;  // the next press is week 2
    // Repeated because the draws vary: an attempt gives nothing 71 times in 100, so about one
    // restock in eight leaves all six slots empty. Setting the week back to 1 makes the next press
    // land on week 2 again.
    for (int tries = 0; tries < 20; ++tries) {
        calendar->nextWeek();
        calendar->week = 1;
        // The old items are gone, whatever the new draws gave.
        bool oldLeft = false;
        for (const auto& s : game->pcShopStorage->children())
            if (auto* item = itemIn(s.get()))
                if (auto* m = item->getComponent<MonitorScript>()) oldLeft |= m->pcMonitor->ID == ids::kMonitor40;
        EXPECT_FALSE(oldLeft);
        // And the prices follow the new stock at once.
        ASSERT_EQ(shop->storageItemValue.size(), 6u);
        // A price of 0 must go with an empty slot and any other price with a filled one. No engine
        // step or refreshStorage call comes between, so nextWeek itself has to bring the price
        // list up to date.
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(shop->storageItemValue[i] == 0, itemIn(stockSlot(i)) == nullptr) << i;
    }
}

}  // namespace
}  // namespace bb
