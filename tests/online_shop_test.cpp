// The online shop in the real game scene: the week's eight stock lists and
// their slots, prices with the vintage surcharge, the sold mark, the bands
// shown by year, the pictures composed from the parts' sprites, the detail
// window and the order.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "world_catalogues.h"
#include "pcmodel/spec_texts.h"

namespace bb {
namespace {

using computerworld::ComputerWorld;
using computerworld::monitorRecord;
using computerworld::pcRecord;
namespace ids = computerworld::ids;

// The tests use this one number both for the grid's slots and for the entries of a stock list, so
// a list is checked against it with ASSERT before being read by slot.
constexpr size_t kSlots = 6;

// Tests put a stock in place, by drawing one or by assigning a list by hand, then choose a band,
// open a listing by slot number and order it. Results are read back from the scene's own labels,
// buttons and pictures as well as from the shop's fields, so a stale grid shows up even when the
// lists are right.
class OnlineShop : public ComputerWorld {
protected:
    // Slots are reached by child position: child 0 of a slot holds the pictures and child 1
    // carries the price label. Reordering these children in the scene breaks the helpers below.
    eng::Object* slot(size_t i) const { return onlineShop->Listings->child(i); }
    eng::Button* slotButton(size_t i) const { return slot(i)->getComponent<eng::Button>(); }
    std::string slotPrice(size_t i) const { return slot(i)->child(1)->getComponent<eng::Label>()->text; }
    size_t slotPictures(size_t i) const { return slot(i)->child(0)->childCount(); }
    // The window's content is positional as well: child 0 holds the pictures, child 1 the
    // specification and child 2 the price.
    eng::Object* windowContent() const { return onlineShop->ListingWindow->child(0); }
    std::string windowText(size_t child) const {
        return windowContent()->child(child)->getComponent<eng::Label>()->text;
    }
    bool windowShown() const { return onlineShop->ListingWindow->activeSelf(); }
    // A stock list of six records of one kind.
    PcDataList listOf(const PcData& r) const {
        PcDataList list;
        // Six separate records with equal values. If the slots shared one pointer, selling one of
        // them would mark all six.
        for (size_t i = 0; i < kSlots; ++i) list.push_back(std::make_shared<PcData>(r));
        return list;
    }
    // Category 0 is PCs and 1 is monitors; the sub-category runs from 0 for new through used and
    // old to 3 for vintage. The redraw comes last, so the grid shows both choices and any list the
    // test has just assigned.
    void show(int category, int sub) {
        onlineShop->setProductCategory(category);
        onlineShop->setProductSubCategory(sub);
        onlineShop->updateListingView();
    }
    // At the year the fixture starts in, these parts still cost their full price, 240 together,
    // which is where the 240 in the tests below comes from.
    PcData newPc() const { return pcRecord(db(), ids::kCaseNew, ids::kPartNew); }
    // Opens the shop's page as a player would and draws a frame.
    void showPage() const {
        find("OpenComputerPanelButton")->getComponent<eng::Button>()->click();
        find("OpenInternetBrowserButton")->getComponent<eng::Button>()->click();
        find("OpenWebsite0Button")->getComponent<eng::Button>()->click();
        // The closing frame lets work tied to the page being shown run before a test looks at the
        // stock or the grid.
        frame();
    }
    void hidePage() const { find("CloseComputerPanelButton")->getComponent<eng::Button>()->click(); }
    // What every slot shows: its price and the pictures' sprites in order.
    std::vector<std::string> slotsShown() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < kSlots; ++i) {
            std::string s = slotPrice(i) + (slotButton(i)->isInteractable() ? " open:" : " closed:");
            for (const auto& picture : slot(i)->child(0)->children()) {
                const auto* image = picture->getComponent<eng::Image>();
                const eng::Rect r = picture->getComponent<eng::RectTransform>()->rect;
                // The picture's address stands for its identity, so two of these texts are equal
                // only when the same pictures lie in the same order in the same places. Addresses
                // change between runs, so compare texts taken within one test only. The
                // coordinates carry six decimals; a smaller difference goes unseen.
                s += " " + std::to_string(reinterpret_cast<uintptr_t>(image->sprite.picture.get())) + "@" +
                     std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
                     std::to_string(r.h);
            }
            out.push_back(s);
        }
        return out;
    }
};

// ---- the stock ----

TEST_F(OnlineShop, EveryListHasOneEntryPerSlotInItsBand) {
    onlineShop->generateNewPcDatas();
    ASSERT_EQ(onlineShop->Listings->childCount(), kSlots);
    struct Band {
        const PcDataList* list;
        // Compared with pcCase in the first loop and with pcMonitor in the second.
        std::set<int> cases;  // or monitors
    };
    // The vintage band allows two cases because its range, 13 to 25 in the next test, overlaps the
    // old band's 10 to 15: a case in the overlap can turn up in both lists.
    const Band pcs[] = {{&onlineShop->pcDataNew, {ids::kCaseNew}},
                        {&onlineShop->pcDataUsed, {ids::kCaseUsed}},
                        {&onlineShop->pcDataOld, {ids::kCaseOld}},
                        {&onlineShop->pcDataVintage, {ids::kCaseOld, ids::kCaseVintage}}};
    for (const Band& b : pcs) {
        ASSERT_EQ(b.list->size(), kSlots);
        for (const PcDataPtr& r : *b.list) {
            // This has to stop the test, as the lines after it read through the pointer.
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->type, 0);
            EXPECT_TRUE(b.cases.count(r->pcCase)) << r->pcCase;
            EXPECT_NE(r->pcCpu, -1) << "no part is ever missing in the shop";
            EXPECT_EQ(r->pcMonitor, -1);
        }
    }
    const Band monitors[] = {{&onlineShop->monitorDataNew, {ids::kMonitorNew}},
                             {&onlineShop->monitorDataUsed, {ids::kMonitorUsed}},
                             {&onlineShop->monitorDataVintage, {ids::kMonitorVintage}}};
    for (const Band& b : monitors) {
        ASSERT_EQ(b.list->size(), kSlots);
        for (const PcDataPtr& r : *b.list) {
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->type, 1);
            EXPECT_TRUE(b.cases.count(r->pcMonitor));
        }
    }
    // No monitor of 1990 to 1995: the band keeps one empty entry per slot.
    ASSERT_EQ(onlineShop->monitorDataOld.size(), kSlots);
    for (const PcDataPtr& r : onlineShop->monitorDataOld) EXPECT_EQ(r, nullptr);
}

TEST_F(OnlineShop, TheStockIsDrawnSlotBySlotInTheListsOrder) {
    random().setSeed(21);
    onlineShop->generateNewPcDatas();
    // Setting the same seed again rewinds the generator, so the calls below get the numbers the
    // shop got. They match only if the shop takes one record for each of the eight lists before
    // going to the next slot; filling a whole list first would hand the numbers out differently.
    random().setSeed(21);
    for (size_t i = 0; i < kSlots; ++i) {
        // The order of these calls is part of the test. Elements of a braced list are evaluated
        // from left to right, which the arguments of an ordinary function call are not, so the
        // draws happen as written.
        const PcDataPtr expected[] = {pcs->randomPcData(0, 5, 0),     pcs->randomPcData(5, 10, 0),
                                      pcs->randomPcData(10, 15, 0),   pcs->randomPcData(13, 25, 0),
                                      pcs->randomMonitorData(0, 5),   pcs->randomMonitorData(5, 10),
                                      pcs->randomMonitorData(10, 15), pcs->randomMonitorData(13, 25)};
        const PcDataList* lists[] = {&onlineShop->pcDataNew,      &onlineShop->pcDataUsed,        &onlineShop->pcDataOld,
                                     &onlineShop->pcDataVintage,  &onlineShop->monitorDataNew,    &onlineShop->monitorDataUsed,
                                     &onlineShop->monitorDataOld, &onlineShop->monitorDataVintage};
        for (size_t k = 0; k < 8; ++k) {
            const PcDataPtr& got = (*lists[k])[i];
            // Emptiness is compared first, because a band without products gives null on both
            // sides and must not be read through. The records are then compared by value, being
            // separate objects.
            ASSERT_EQ(got == nullptr, expected[k] == nullptr) << "slot " << i << " list " << k;
            if (got) {
                EXPECT_EQ(*got, *expected[k]) << "slot " << i << " list " << k;
            }
        }
    }
}

// A stock drawn over last week's is the stock a fresh draw gives; the record
// of the listing last opened stays as it was.
TEST_F(OnlineShop, ANewWeeksStockIsTheSameAsOneDrawnFromNothing) {
    random().setSeed(21);
    onlineShop->generateNewPcDatas();
    onlineShop->openListing(2);
    const PcDataPtr opened = onlineShop->selectedProduct;
    ASSERT_NE(opened, nullptr);
    // A copy of the values, taken because the pointer alone could not tell whether the next draw
    // had written into the same record.
    const PcData openedBefore = *opened;

    random().setSeed(34);
    onlineShop->generateNewPcDatas();
    // These point at the shop's own lists, so the same array reads the second stock here and the
    // third one after the clearing below.
    const PcDataList* lists[] = {&onlineShop->pcDataNew,      &onlineShop->pcDataUsed,        &onlineShop->pcDataOld,
                                 &onlineShop->pcDataVintage,  &onlineShop->monitorDataNew,    &onlineShop->monitorDataUsed,
                                 &onlineShop->monitorDataOld, &onlineShop->monitorDataVintage};
    // The records are kept by value, since the lists are about to be cleared and drawn again. An
    // empty optional stands for a null entry, so that an empty slot can be compared too.
    std::vector<std::vector<std::optional<PcData>>> drawnOver;
    for (const PcDataList* list : lists) {
        drawnOver.emplace_back();
        for (const PcDataPtr& r : *list) drawnOver.back().push_back(r ? std::optional<PcData>(*r) : std::nullopt);
    }
    EXPECT_EQ(*opened, openedBefore);
    // The list must hold another object in the opened slot. Reusing the record would change the
    // selected product while it is still referred to.
    EXPECT_NE(onlineShop->pcDataNew[2], opened);

    onlineShop->clearPcDatas();
    // The seed of the second draw again, this time with nothing in the lists. Any record left over
    // from the first stock, or any number drawn more or less because of it, would make the two
    // results differ.
    random().setSeed(34);
    onlineShop->generateNewPcDatas();
    for (size_t k = 0; k < 8; ++k) {
        ASSERT_EQ(lists[k]->size(), kSlots);
        for (size_t i = 0; i < kSlots; ++i) {
            const PcDataPtr& fresh = (*lists[k])[i];
            ASSERT_EQ(fresh == nullptr, !drawnOver[k][i].has_value()) << "list " << k << " slot " << i;
            if (fresh) {
                EXPECT_EQ(*fresh, *drawnOver[k][i]) << "list " << k << " slot " << i;
            }
        }
    }
}

TEST_F(OnlineShop, ABandWithNothingShowsEmptySlotsThatCannotBeOpened) {
    onlineShop->generateNewPcDatas();
    // Monitors of the old band, where the draw leaves a null entry in each slot.
    show(1, 2);
    for (size_t i = 0; i < kSlots; ++i) {
        EXPECT_FALSE(slotButton(i)->isInteractable()) << i;
        EXPECT_EQ(slotPrice(i), "");
        EXPECT_EQ(slotPictures(i), 0u);
    }
    // The disabled button is not the only guard: called directly on a null entry, openListing must
    // leave the window closed and select nothing.
    onlineShop->openListing(0);
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(onlineShop->selectedProduct, nullptr);
}

TEST_F(OnlineShop, ThePageStartsWithAStockWhenFirstShown) {
    EXPECT_TRUE(onlineShop->pcDataNew.empty()) << "nothing before the page is shown";
    showPage();
    EXPECT_EQ(onlineShop->pcDataNew.size(), kSlots);
    // No band was chosen here, so this also shows that the page begins with the new PCs.
    EXPECT_EQ(slotPrice(0), fixedText(onlineShop->getProductPrice(*onlineShop->pcDataNew[0]), 1));
    // The vintage button is expected from 2005 on and not in 2004, as the next test checks, so the
    // fixture's starting year must not be moved before 2005.
    EXPECT_TRUE(onlineShop->subCategoryButtons[3]->activeSelf());
}

TEST_F(OnlineShop, TheBandsShownFollowTheYear) {
    struct Case {
        int year;
        bool old, vintage;
    };
    // The years stand on both sides of each change: 1999 and 2000 for the old band, 2004 and 2005
    // for the vintage one. 2030 checks that neither closes again.
    for (const Case& c : {Case{1999, false, false}, Case{2000, true, false}, Case{2004, true, false},
                          Case{2005, true, true}, Case{2030, true, true}}) {
        // The year is set directly and no week passes, so the buttons have to be updated by hand.
        calendar->year = c.year;
        onlineShop->updateSubcategoryButtons();
        EXPECT_TRUE(onlineShop->subCategoryButtons[0]->activeSelf()) << c.year;
        EXPECT_TRUE(onlineShop->subCategoryButtons[1]->activeSelf()) << c.year;
        EXPECT_EQ(onlineShop->subCategoryButtons[2]->activeSelf(), c.old) << c.year;
        EXPECT_EQ(onlineShop->subCategoryButtons[3]->activeSelf(), c.vintage) << c.year;
    }
}

// ---- prices ----

TEST_F(OnlineShop, APcCostsItsFivePartsAndTheVintageSurcharge) {
    const PcData fresh = newPc();
    EXPECT_FLOAT_EQ(onlineShop->getProductPrice(fresh), 100 + 30 + 20 + 40 + 50) << "the drives add nothing";
    // The second argument asks for the vintage surcharge. Left out, it gives the same price as
    // false, here and for the old record below.
    EXPECT_FLOAT_EQ(onlineShop->getProductPrice(fresh, false), 240);

    // A case of 1984 with parts of 1990, in three years.
    const PcData old = pcRecord(db(), ids::kCaseVintage, ids::kPartOld);
    struct Case {
        int year;
        float surcharge;
    };
    // The expected surcharges lie on one line, 10 for each year after 2000: nothing in 2000, 5
    // times 10 in 2005 and 20 times 10 in 2020.
    for (const Case& c : {Case{2000, 0}, Case{2005, 50}, Case{2020, 200}}) {
        calendar->year = c.year;
        float parts = 0;
        // A part costs its new price divided by the years since its release plus one, so in its
        // first year it is divided by 1 and not by 0. In 2005 the case gives 40 / 22, about 1.82,
        // and the four parts 45 / 16, about 2.81: together 4.63, or 54.63 with the surcharge.
        parts += 40.0f / float(c.year - 1984 + 1);
        parts += 20.0f / float(c.year - 1990 + 1);
        parts += 10.0f / float(c.year - 1990 + 1);
        parts += 5.0f / float(c.year - 1990 + 1);
        parts += 10.0f / float(c.year - 1990 + 1);
        EXPECT_FLOAT_EQ(onlineShop->getProductPrice(old), parts) << c.year;
        EXPECT_FLOAT_EQ(onlineShop->getProductPrice(old, true), parts + c.surcharge) << c.year;
    }
}

TEST_F(OnlineShop, MonitorsAndSoldRecords) {
    // Four years since release make the divisor 5, so a price of 10 means 50 when new.
    EXPECT_FLOAT_EQ(onlineShop->getProductPrice(monitorRecord(ids::kMonitorNew)), 10) << "four years old: a fifth";
    PcData sold = newPc();
    // Type -1 is the sold mark. The parts are all still in the record, so the price of 0 has to
    // come from the type and not from the sum.
    sold.type = -1;
    EXPECT_EQ(onlineShop->getProductPrice(sold), 0);
    // A missing part adds nothing.
    PcData partial = newPc();
    // The graphics part is the 40 in the sum of 240, which leaves 200. An id of -1 must be skipped
    // rather than looked up as a part.
    partial.pcGpu = -1;
    EXPECT_FLOAT_EQ(onlineShop->getProductPrice(partial), 200);
}

TEST_F(OnlineShop, OnlyTheVeryRecordBoughtIsMarkedSold) {
    // All six records have equal values, so the bought one can be told apart only by its identity.
    // A search by value would mark the wrong slot or several of them.
    onlineShop->pcDataNew = listOf(newPc());
    onlineShop->updateListingView();
    onlineShop->openListing(1);
    // removeBoughtProduct works on the selected product, so the test stops if the opening chose
    // another record.
    ASSERT_EQ(onlineShop->selectedProduct, onlineShop->pcDataNew[1]);
    onlineShop->removeBoughtProduct();
    for (size_t i = 0; i < kSlots; ++i) {
        EXPECT_EQ(onlineShop->pcDataNew[i]->type, i == 1 ? -1 : 0) << i;
        EXPECT_EQ(slotButton(i)->isInteractable(), i != 1);
        EXPECT_EQ(slotPrice(i), i == 1 ? "Sold" : "240.0");
    }
    EXPECT_EQ(slotPictures(1), 0u);
    EXPECT_EQ(onlineShop->pcDataNew[1]->pcCase, ids::kCaseNew) << "the sold record keeps its parts";
}

// ---- the listing window ----

TEST_F(OnlineShop, TheWindowTellsTheSpecificationAndPrice) {
    PcData slow = pcRecord(db(), ids::kCaseUsed, ids::kPartUsed);
    PcData bare = pcRecord(db(), ids::kCaseUsed, -1);
    // This list is shorter than the grid, so only listings 0 to 2 may be opened.
    onlineShop->pcDataUsed = {std::make_shared<PcData>(newPc()), std::make_shared<PcData>(slow),
                        std::make_shared<PcData>(bare)};
    show(0, 1);
    onlineShop->openListing(0);
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(windowText(1), "Specification:\nCPU: 3400Mhz, 2 core(s)\nRAM: 512MB\nGPU: 256MB\nHDD: 200000MB");
    EXPECT_EQ(windowText(2), "240.0");
    onlineShop->openListing(1);
    // Fractions appear only where the value has them: 4.77 and 0.64 here, but plain 3400 and 512
    // above.
    EXPECT_EQ(windowText(1), "Specification:\nCPU: 4.77Mhz, 1 core(s)\nRAM: 0.64MB\nGPU: 8MB\nHDD: 4000MB");
    onlineShop->openListing(2);
    // With every part id at -1 each line still appears. The graphics line has its own wording, as
    // a PC may do without a separate card.
    EXPECT_EQ(windowText(1), "Specification:\nCPU: NONE\nRAM: NONE\nGPU: NONE/INTEGRATED\nHDD: NONE");
    EXPECT_EQ(onlineShop->selectedProduct, onlineShop->pcDataUsed[2]);
    // The band is remembered along with the record when a listing is opened; 1 is the used band
    // chosen by show.
    EXPECT_EQ(onlineShop->selectedProductSubCat, 1);

    onlineShop->monitorDataNew = listOf(monitorRecord(ids::kMonitorNew));
    show(1, 0);
    onlineShop->openListing(4);
    EXPECT_EQ(windowText(1), "Specification:\nResolution: 1024x768\nRefresh rate: 75Hz");
    EXPECT_EQ(windowText(2), "10.0");
    // Three PCs were shown in the same window before, and no frame has run since. Their pictures
    // must therefore have left the holder by the time openListing returns, or the count would be
    // above the monitor's single sprite.
    EXPECT_EQ(windowContent()->child(0)->childCount(), 1u) << "one picture, drawn afresh";
}

TEST_F(OnlineShop, AVintageProductCostsTheSameInTheGridTheWindowAndTheOrder) {
    const PcData old = pcRecord(db(), ids::kCaseVintage, ids::kPartOld);
    onlineShop->pcDataVintage = listOf(old);
    show(0, 3);
    // One expected price for three places that each have to ask for the surcharge. If the order
    // left it out, the player would pay less than the grid and the window showed.
    const float price = onlineShop->getProductPrice(old, true);
    EXPECT_EQ(slotPrice(2), fixedText(price, 1));
    onlineShop->openListing(2);
    EXPECT_EQ(windowText(2), fixedText(price, 1));
    setMoney(1000);
    onlineShop->orderProduct();
    EXPECT_FLOAT_EQ(game->money, 1000 - price);
}

// ---- ordering ----

TEST_F(OnlineShop, ExactlyEnoughMoneyBuysAndLeavesNothing) {
    onlineShop->pcDataNew = listOf(newPc());
    show(0, 0);
    onlineShop->openListing(3);
    // Exactly the price: the order must accept money equal to it, not just money above it. 240 is
    // exact in a float, so the remainder can be compared with 0 without a tolerance.
    setMoney(240);
    onlineShop->orderProduct();
    EXPECT_EQ(game->money, 0);
    EXPECT_EQ(game->moneyText->text, "0.0");
    EXPECT_EQ(infoShown(), "Thank you for purchasing, expect it delivered shortly!");
    EXPECT_FALSE(windowShown());
    ASSERT_EQ(parcels->packages->size(), 1u);
    const PcDataPtr& parcel = (*parcels->packages)[0];
    // The sale sets the shop's record to type -1. A shared record would travel to the player
    // marked as sold, and the comparison with a fresh PC on the next line would fail.
    EXPECT_NE(parcel, onlineShop->pcDataNew[3]) << "the parcel holds a copy";
    EXPECT_EQ(*parcel, newPc());
    // The parcels and their delivery times are two lists matched by index, so an order has to add
    // to both.
    const int weeks = (*parcels->packageDeliveryTime)[0];
    EXPECT_GE(weeks, 1);
    EXPECT_LE(weeks, 3);
    EXPECT_EQ(onlineShop->pcDataNew[3]->type, -1);
    EXPECT_EQ(slotPrice(3), "Sold");
    EXPECT_FALSE(slotButton(3)->isInteractable());
}

TEST_F(OnlineShop, TooLittleMoneyBuysNothing) {
    onlineShop->pcDataNew = listOf(newPc());
    show(0, 0);
    onlineShop->openListing(0);
    // A tenth short of 240. The refusal has to come before any change: money, parcels and stock
    // stay as they are, and the window stays open.
    setMoney(239.9f);
    onlineShop->orderProduct();
    EXPECT_EQ(infoShown(), "You don't have enough money to buy this product");
    EXPECT_FLOAT_EQ(game->money, 239.9f);
    EXPECT_TRUE(windowShown());
    EXPECT_TRUE(parcels->packages->empty());
    EXPECT_EQ(onlineShop->pcDataNew[0]->type, 0);
}

TEST_F(OnlineShop, OrderingBeforeAnyListingWasOpenedIsRefused) {
    setMoney(1000);
    // Nothing is selected yet, so the order meets a null product. It is refused with the same
    // message as a sold one, and the money is there to show that price is not the reason.
    onlineShop->orderProduct();
    EXPECT_EQ(infoShown(), "This product is already sold");
    EXPECT_EQ(game->money, 1000);
    EXPECT_TRUE(parcels->packages->empty());
}

TEST_F(OnlineShop, ASoldProductCannotBeOrderedAgain) {
    onlineShop->pcDataNew = listOf(newPc());
    show(0, 0);
    onlineShop->openListing(0);
    setMoney(1000);
    onlineShop->orderProduct();
    hideInfo();
    // The first order closed the window but left its record selected, now with type -1. That mark
    // is what refuses the second order, and 1000 - 240 = 760 shows that it was charged once.
    onlineShop->orderProduct();
    EXPECT_EQ(infoShown(), "This product is already sold");
    EXPECT_EQ(game->money, 760);
    EXPECT_EQ(parcels->packages->size(), 1u);
}

TEST_F(OnlineShop, UnlimitedMoneyStaysUnlimited) {
    onlineShop->pcDataNew = listOf(newPc());
    show(0, 0);
    onlineShop->openListing(0);
    // Infinity is enough for any price and is still infinity after 240 is taken away, so no
    // special case is needed to keep it.
    setMoney(std::numeric_limits<float>::infinity());
    onlineShop->orderProduct();
    EXPECT_TRUE(std::isinf(game->money));
    EXPECT_EQ(parcels->packages->size(), 1u);
}

TEST_F(OnlineShop, ParcelsTakeOneToThreeWeeks) {
    setMoney(std::numeric_limits<float>::infinity());
    std::set<int> seen;
    // The list is made anew for each order, as a bought record cannot be ordered again; the slot
    // moves on with the count. If the three delivery times are equally likely, the chance that 60
    // orders miss one of them is below one in a billion.
    for (int order = 0; order < 60; ++order) {
        onlineShop->pcDataNew = listOf(newPc());
        show(0, 0);
        onlineShop->openListing(order % int(kSlots));
        onlineShop->orderProduct();
    }
    ASSERT_EQ(parcels->packageDeliveryTime->size(), 60u);
    for (int weeks : *parcels->packageDeliveryTime) {
        EXPECT_GE(weeks, 1);
        EXPECT_LE(weeks, 3);
        seen.insert(weeks);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(OnlineShop, TheNextWeekBringsNewProductsInEverySlot) {
    showPage();
    onlineShop->openListing(0);
    setMoney(1000);
    onlineShop->orderProduct();
    ASSERT_EQ(slotPrice(0), "Sold");
    // The page is still open here, so the new stock must reach the grid at once, without a call to
    // updateListingView. The next test covers the hidden page.
    calendar->nextWeek();
    for (size_t i = 0; i < kSlots; ++i) {
        EXPECT_TRUE(slotButton(i)->isInteractable()) << i;
        EXPECT_EQ(slotPrice(i), fixedText(onlineShop->getProductPrice(*onlineShop->pcDataNew[i]), 1));
        EXPECT_GT(slotPictures(i), 0u);
    }
    // The list has let go of last week's record but the selection has not. It keeps the sold mark,
    // so it cannot be taken for one of the new products.
    EXPECT_EQ(onlineShop->selectedProduct->type, -1) << "the last opened record is still referred to";
}

// The pictures of a week that passed while the page was hidden are composed
// when the page is shown again, exactly as if they had been drawn at once.
TEST_F(OnlineShop, AWeekPassedWhileThePageWasHiddenShowsWhenThePageIsOpened) {
    showPage();
    onlineShop->openListing(0);
    setMoney(1000);
    onlineShop->orderProduct();
    hidePage();
    // This reference turns false once the picture is destroyed, which makes it a probe for whether
    // the grid was composed again. Slot 1 is used because slot 0 has just been sold and has no
    // picture.
    const eng::ObjectRef oldPicture = slot(1)->child(0)->child(0);
    calendar->nextWeek();
    EXPECT_TRUE(oldPicture) << "nothing is composed for a hidden page";
    // The stock behind the label is already new; the price text waits for the page just as the
    // pictures do.
    EXPECT_EQ(slotPrice(0), "Sold");

    showPage();
    EXPECT_FALSE(oldPicture);
    const std::vector<std::string> shown = slotsShown();
    // A second redraw of the same stock must change nothing, so the late composition gives what a
    // direct one does.
    onlineShop->updateListingView();
    EXPECT_EQ(shown, slotsShown());
    for (size_t i = 0; i < kSlots; ++i) {
        EXPECT_TRUE(slotButton(i)->isInteractable()) << i;
        EXPECT_EQ(slotPrice(i), fixedText(onlineShop->getProductPrice(*onlineShop->pcDataNew[i]), 1));
        EXPECT_GT(slotPictures(i), 0u);
    }
}

// ---- pictures ----

// The templates get an inactive picture in the new case's group, and a stand
// after the first monitor's "Canvas".
class OnlineShop_Pictures : public OnlineShop {
protected:
    void changeTemplates(Database& d) override {
        for (auto& t : d.templates) {
            // The template is found by its address, which has to be the one the catalogue entry
            // points to; the object is then changed in place.
            if (t.get() == d.PcCases[ids::kCaseNew].Prefab) {
                eng::Object* hidden = t->child(0)->addChild("Sticker");
                // The sticker borrows the case's own sprite, so if it were drawn it would simply
                // be one entry more, and the counts of three below would become four.
                hidden->addComponent<eng::SpriteRenderer>()->sprite = d.PcCases[ids::kCaseNew].Sprite;
                hidden->setActive(false);
            }
            if (t.get() == d.PcMonitors[ids::kMonitorNew].Prefab) {
                // Added last, the stand comes after the canvas among the children, where the
                // drawing of a monitor is expected to have stopped.
                eng::Object* stand = t->addChild("Stand");
                stand->addComponent<eng::SpriteRenderer>()->sprite = d.PcMonitors[ids::kMonitorNew].Sprite;
            }
        }
    }
    eng::Object* container() {
        eng::Object* c = find("OnlineShop")->addChild("TestPicture");
        c->addComponent<eng::RectTransform>()->rect = {0, 0, 400, 300};
        // The two scales differ so that mixing up the axes, or leaving the scale out, changes the
        // expected numbers.
        c->setLocalScale({2, 3});
        return c;
    }
};

TEST_F(OnlineShop_Pictures, APcIsItsActiveCaseSpritesThenItsDrivesByBayKind) {
    const PcCase& pcCase = *db().GetPcCase(ids::kCaseOld);  // a full-height and a 3.5-inch bay
    const PcData r = pcRecord(db(), ids::kCaseOld, ids::kPartOld);
    eng::Object* parent = container();
    // This fills two lists matched by index, sprites and localPositions, and adds one image to the
    // parent for each entry. The case comes first, so the drives are added after it.
    onlineShop->spritesToImages(r, parent);
    const auto* script = pcCase.Prefab->getComponent<PcScript>();
    const eng::Object* caseSprite = pcCase.Prefab->child(0)->child(0);
    const eng::Object* fhBay = script->Drives525fhPivot[0].get();
    const eng::Object* bay35 = script->Drives35Pivot[0].get();
    ASSERT_EQ(onlineShop->sprites.size(), 3u);
    EXPECT_EQ(onlineShop->sprites[0].picture, pcCase.Sprite.picture);
    EXPECT_EQ(onlineShop->sprites[1].picture, db().GetPcDrive(ids::kDrive525fh)->Sprite.picture);
    EXPECT_EQ(onlineShop->sprites[2].picture, db().GetPcDrive(ids::kDrive35)->Sprite.picture);
    // A drive has no place of its own in the picture: it takes the local position of the bay's
    // pivot, without the depth.
    EXPECT_EQ(onlineShop->localPositions[1], (eng::Vec2{fhBay->localPosition().x, fhBay->localPosition().y}));
    EXPECT_EQ(onlineShop->localPositions[2], (eng::Vec2{bay35->localPosition().x, bay35->localPosition().y}));

    ASSERT_EQ(parent->childCount(), 3u);
    const eng::Vec3 p0 = caseSprite->localPosition();
    const eng::Object* picture = parent->child(0);
    // Scene units become pixels at 100 to the unit after the parent's scale, and the height is
    // first lowered by 0.75. A sprite at (0.1, 0.95) would land at 0.1 * 2 * 100 = 20 and (0.95 -
    // 0.75) * 3 * 100 = 60.
    EXPECT_FLOAT_EQ(picture->localPosition().x, p0.x * 2 * 100);
    EXPECT_FLOAT_EQ(picture->localPosition().y, (p0.y - 0.75f) * 3 * 100);
    EXPECT_EQ(picture->localScale(), (eng::Vec2{2, 3}));
    const auto* image = picture->getComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite.picture, pcCase.Sprite.picture);
    // Drawn at its native size times its scale, centred on its position.
    const eng::Rect rect = picture->getComponent<eng::RectTransform>()->rect;
    EXPECT_FLOAT_EQ(rect.w, float(pcCase.Sprite.picture->width()) * 2);
    EXPECT_FLOAT_EQ(rect.h, float(pcCase.Sprite.picture->height()) * 3);
    // The container's middle is (200, 150). Positions grow upwards but rectangles downwards, hence
    // the minus on the second line: a picture at (20, 60) is centred on (220, 90).
    EXPECT_NEAR(rect.x + rect.w / 2, 200 + picture->localPosition().x, 1e-3);
    EXPECT_NEAR(rect.y + rect.h / 2, 150 - picture->localPosition().y, 1e-3);
}

TEST_F(OnlineShop_Pictures, AnInactiveChildOfTheCaseGroupIsNotDrawn) {
    onlineShop->spritesToImages(newPc(), container());
    // Case, one 5.25-inch drive, one 3.5-inch drive: not the hidden sticker.
    ASSERT_EQ(onlineShop->sprites.size(), 3u);
    EXPECT_EQ(onlineShop->sprites[1].picture, db().GetPcDrive(ids::kDrive525)->Sprite.picture);
}

TEST_F(OnlineShop_Pictures, ACaseWithoutFullHeightBaysDrawsNoneWhateverTheRecordHolds) {
    PcData r = newPc();
    // Every full-height entry of the record is filled, yet this case has no pivot for such a
    // drive. The case's bays decide what is drawn, and the entries beyond them are ignored.
    r.pcDrive525fh.fill(ids::kDrive525fh);
    onlineShop->spritesToImages(r, container());
    EXPECT_EQ(onlineShop->sprites.size(), 3u);
    for (const eng::Sprite& s : onlineShop->sprites) EXPECT_NE(s.picture, db().GetPcDrive(ids::kDrive525fh)->Sprite.picture);
    // An empty bay draws nothing either.
    r.pcDrive35[0] = -1;
    // The count falls from 3 to 2 and not up to 5, so each call has to begin with an empty sprite
    // list.
    onlineShop->spritesToImages(r, container());
    EXPECT_EQ(onlineShop->sprites.size(), 2u);
}

TEST_F(OnlineShop_Pictures, AMonitorIsDrawnUpToItsCanvas) {
    const PcMonitor& monitor = *db().GetPcMonitor(ids::kMonitorNew);
    // These two checks pin down the order of the children. With the stand before the canvas, the
    // test would no longer show where the drawing stops.
    ASSERT_EQ(monitor.Prefab->child(1)->name(), "Canvas");
    ASSERT_EQ(monitor.Prefab->child(monitor.Prefab->childCount() - 1)->name(), "Stand");
    eng::Object* parent = container();
    onlineShop->spritesToImages(monitorRecord(ids::kMonitorNew), parent);
    ASSERT_EQ(onlineShop->sprites.size(), 1u);
    EXPECT_EQ(onlineShop->sprites[0].picture, monitor.Sprite.picture);
    EXPECT_EQ(parent->childCount(), 1u);
    // The sprites of the monitor drawn just before must go even though this record adds none.
    onlineShop->spritesToImages(PcData{-1}, parent);
    EXPECT_TRUE(onlineShop->sprites.empty()) << "a record of no item has no picture";
}

}  // namespace
}  // namespace bb
