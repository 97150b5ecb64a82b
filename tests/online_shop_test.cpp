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

#include "computer_test_world.h"
#include "pcmodel/spec_texts.h"

namespace bb {
namespace {

using computerworld::ComputerWorld;
using computerworld::monitorRecord;
using computerworld::pcRecord;
namespace ids = computerworld::ids;

// Drives the shop component inside a built scene and reads the results back from labels, buttons,
// money and parcels. Stock comes either from the shop's own random draw or from records a test
// puts straight into a list. A category and a sub-category choose the list, updateListingView
// fills the grid from it, openListing makes one record the selectedProduct, and orderProduct
// charges for that record, posts a copy and marks it sold. Records are held by shared pointer, so
// many tests turn on whether two records are the same object or merely equal. A second fixture
// alters the templates to test how pictures are composed.
constexpr size_t kSlots = 6;

// The accessors rely on the scene's child order. In a slot, child 0 holds the pictures and child 1
// the price label. In the window's content, child 0 holds the picture, child 1 the specification
// and child 2 the price. Reordering those children in the scene breaks these helpers, not the
// shop.
class OnlineShop : public ComputerWorld {
protected:
    eng::Object* slot(size_t i) const { return shop->Listings->child(i); }
    eng::Button* slotButton(size_t i) const { return slot(i)->getComponent<eng::Button>(); }
    std::string slotPrice(size_t i) const { return slot(i)->child(1)->getComponent<eng::Label>()->text; }
    size_t slotPictures(size_t i) const { return slot(i)->child(0)->childCount(); }
    eng::Object* windowContent() const { return shop->ListingWindow->child(0); }
    std::string windowText(size_t child) const {
        return windowContent()->child(child)->getComponent<eng::Label>()->text;
    }
    bool windowShown() const { return shop->ListingWindow->activeSelf(); }
    // A stock list of six records of one kind.
    PcDataList listOf(const PcData& r) const {
        PcDataList list;
        // Each slot gets its own copy, so the six records are equal in value but differ as
        // objects. A test can then tell whether the shop acts on the opened record or on one that
        // merely looks like it.
        for (size_t i = 0; i < kSlots; ++i) list.push_back(std::make_shared<PcData>(r));
        return list;
    }
    // Category 0 is PCs and 1 is monitors; sub-categories 0 to 3 run from new through used and old
    // to vintage. The view is refreshed last, after both choices are set, so that the grid shows
    // the list they select together.
    void show(int category, int sub) {
        shop->setProductCategory(category);
        shop->setProductSubCategory(sub);
        shop->updateListingView();
    }
    PcData newPc() const { return pcRecord(db(), ids::kCaseNew, ids::kPartNew); }
    // Opens the shop's page as a player would and draws a frame.
    void showPage() const {
        // The clicks follow the path through the interface: the computer panel, then the browser,
        // then the site. The frame at the end gives the page a chance to do its work on being
        // shown, which the tests of the first stock and of the hidden week depend on.
        find("OpenComputerPanelButton")->getComponent<eng::Button>()->click();
        find("OpenInternetBrowserButton")->getComponent<eng::Button>()->click();
        find("OpenWebsite0Button")->getComponent<eng::Button>()->click();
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
                // The picture's address stands for its identity. It differs from run to run, so
                // these strings can be compared with each other within one test but not with fixed
                // text.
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
    shop->generateNewPcDatas();
    ASSERT_EQ(shop->Listings->childCount(), kSlots);
    // The case or monitor found in a record shows which band it was drawn for, so a band is
    // checked by the set of ids it may hold.
    struct Band {
        const PcDataList* list;
        std::set<int> cases;  // or monitors
    };
    // The vintage list accepts two cases because the age ranges overlap: old is drawn with 10 to
    // 15 and vintage with 13 to 25, as the next test spells out, so the old case can turn up in
    // both.
    const Band pcs[] = {{&shop->pcDataNew, {ids::kCaseNew}},
                        {&shop->pcDataUsed, {ids::kCaseUsed}},
                        {&shop->pcDataOld, {ids::kCaseOld}},
                        {&shop->pcDataVintage, {ids::kCaseOld, ids::kCaseVintage}}};
    for (const Band& b : pcs) {
        ASSERT_EQ(b.list->size(), kSlots);
        for (const PcDataPtr& r : *b.list) {
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->type, 0);
            EXPECT_TRUE(b.cases.count(r->pcCase)) << r->pcCase;
            EXPECT_NE(r->pcCpu, -1) << "no part is ever missing in the shop";
            EXPECT_EQ(r->pcMonitor, -1);
        }
    }
    const Band monitors[] = {{&shop->monitorDataNew, {ids::kMonitorNew}},
                             {&shop->monitorDataUsed, {ids::kMonitorUsed}},
                             {&shop->monitorDataVintage, {ids::kMonitorVintage}}};
    for (const Band& b : monitors) {
        ASSERT_EQ(b.list->size(), kSlots);
        for (const PcDataPtr& r : *b.list) {
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->type, 1);
            EXPECT_TRUE(b.cases.count(r->pcMonitor));
        }
    }
    // No monitor of 1990 to 1995: the band keeps one empty entry per slot.
    ASSERT_EQ(shop->monitorDataOld.size(), kSlots);
    for (const PcDataPtr& r : shop->monitorDataOld) EXPECT_EQ(r, nullptr);
}

// Replays the draw by hand from the same seed. Equal results require the shop to consume random
// numbers in the same sequence, so swapping two lists, or filling one whole list before the next,
// would fail here.
TEST_F(OnlineShop, TheStockIsDrawnSlotBySlotInTheListsOrder) {
    random().setSeed(21);
    shop->generateNewPcDatas();
    random().setSeed(21);
    for (size_t i = 0; i < kSlots; ++i) {
        // The initialisers of a braced list are evaluated from left to right, so these eight calls
        // draw in the order written. Passing them as function arguments would not guarantee that.
        const PcDataPtr expected[] = {pcs->randomPcData(0, 5, 0),     pcs->randomPcData(5, 10, 0),
                                      pcs->randomPcData(10, 15, 0),   pcs->randomPcData(13, 25, 0),
                                      pcs->randomMonitorData(0, 5),   pcs->randomMonitorData(5, 10),
                                      pcs->randomMonitorData(10, 15), pcs->randomMonitorData(13, 25)};
        const PcDataList* lists[] = {&shop->pcDataNew,      &shop->pcDataUsed,        &shop->pcDataOld,
                                     &shop->pcDataVintage,  &shop->monitorDataNew,    &shop->monitorDataUsed,
                                     &shop->monitorDataOld, &shop->monitorDataVintage};
        for (size_t k = 0; k < 8; ++k) {
            const PcDataPtr& got = (*lists[k])[i];
            // Emptiness is compared first and stops the test on a mismatch, so the dereference
            // below never meets a null on one side only.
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
    shop->generateNewPcDatas();
    // No category has been chosen yet, so this opens the third record of the new PCs, as the
    // comparison with pcDataNew[2] further down confirms.
    shop->openListing(2);
    const PcDataPtr opened = shop->selectedProduct;
    ASSERT_NE(opened, nullptr);
    const PcData openedBefore = *opened;

    random().setSeed(34);
    shop->generateNewPcDatas();
    const PcDataList* lists[] = {&shop->pcDataNew,      &shop->pcDataUsed,        &shop->pcDataOld,
                                 &shop->pcDataVintage,  &shop->monitorDataNew,    &shop->monitorDataUsed,
                                 &shop->monitorDataOld, &shop->monitorDataVintage};
    // The values are copied out, with an empty optional for a null entry, because the lists are
    // cleared and refilled below and could not serve as the earlier result themselves.
    std::vector<std::vector<std::optional<PcData>>> drawnOver;
    for (const PcDataList* list : lists) {
        drawnOver.emplace_back();
        for (const PcDataPtr& r : *list) drawnOver.back().push_back(r ? std::optional<PcData>(*r) : std::nullopt);
    }
    // The shop may not write the new week into the record still held by the selection: its
    // contents must be unchanged, and slot 2 must hold a different object.
    EXPECT_EQ(*opened, openedBefore);
    EXPECT_NE(shop->pcDataNew[2], opened);

    // Clearing first and reseeding with 34 gives the reference draw. Any value left over from the
    // stock of seed 21 would show up as a difference between the two.
    shop->clearPcDatas();
    random().setSeed(34);
    shop->generateNewPcDatas();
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
    shop->generateNewPcDatas();
    // Monitors of the third band: the list has six entries and all are null, so the view must
    // handle null records rather than a short list.
    show(1, 2);
    for (size_t i = 0; i < kSlots; ++i) {
        EXPECT_FALSE(slotButton(i)->isInteractable()) << i;
        EXPECT_EQ(slotPrice(i), "");
        EXPECT_EQ(slotPictures(i), 0u);
    }
    // openListing is called directly, past the disabled button, so it has to refuse the null
    // record by itself.
    shop->openListing(0);
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(shop->selectedProduct, nullptr);
}

TEST_F(OnlineShop, ThePageStartsWithAStockWhenFirstShown) {
    EXPECT_TRUE(shop->pcDataNew.empty()) << "nothing before the page is shown";
    showPage();
    EXPECT_EQ(shop->pcDataNew.size(), kSlots);
    // The price is formatted with one decimal. The surcharge argument is left at its default of
    // false, which suits the new band shown first.
    EXPECT_EQ(slotPrice(0), fixedText(shop->getProductPrice(*shop->pcDataNew[0]), 1));
    EXPECT_TRUE(shop->subCategoryButtons[3]->activeSelf());
}

TEST_F(OnlineShop, TheBandsShownFollowTheYear) {
    struct Case {
        int year;
        bool old, vintage;
    };
    // The years sit on both sides of each limit: 1999 and 2000 for the old band, 2004 and 2005 for
    // the vintage band. 2030 checks that neither band disappears again later.
    for (const Case& c : {Case{1999, false, false}, Case{2000, true, false}, Case{2004, true, false},
                          Case{2005, true, true}, Case{2030, true, true}}) {
        calendar->year = c.year;
        // The year is set directly, without a week passing, so the buttons have to be refreshed by
        // hand before they are read.
        shop->updateSubcategoryButtons();
        EXPECT_TRUE(shop->subCategoryButtons[0]->activeSelf()) << c.year;
        EXPECT_TRUE(shop->subCategoryButtons[1]->activeSelf()) << c.year;
        EXPECT_EQ(shop->subCategoryButtons[2]->activeSelf(), c.old) << c.year;
        EXPECT_EQ(shop->subCategoryButtons[3]->activeSelf(), c.vintage) << c.year;
    }
}

// ---- prices ----

TEST_F(OnlineShop, APcCostsItsFivePartsAndTheVintageSurcharge) {
    const PcData fresh = newPc();
    // Case, three parts and the fifth together make 240, the figure that the ordering tests below
    // use as the price of a new PC.
    EXPECT_FLOAT_EQ(shop->getProductPrice(fresh), 100 + 30 + 20 + 40 + 50) << "the drives add nothing";
    EXPECT_FLOAT_EQ(shop->getProductPrice(fresh, false), 240);

    // A case of 1984 with parts of 1990, in three years.
    const PcData old = pcRecord(db(), ids::kCaseVintage, ids::kPartOld);
    struct Case {
        int year;
        float surcharge;
    };
    // Each part costs its base price divided by its age plus one, so in 2000 the case gives 40 /
    // 17 and the parts of 1990 give 45 / 11 together, about 6.44. The three surcharges fit 10 for
    // each year after 2000: 5 years give 50 and 20 years give 200.
    for (const Case& c : {Case{2000, 0}, Case{2005, 50}, Case{2020, 200}}) {
        calendar->year = c.year;
        float parts = 0;
        parts += 40.0f / float(c.year - 1984 + 1);
        parts += 20.0f / float(c.year - 1990 + 1);
        parts += 10.0f / float(c.year - 1990 + 1);
        parts += 5.0f / float(c.year - 1990 + 1);
        parts += 10.0f / float(c.year - 1990 + 1);
        EXPECT_FLOAT_EQ(shop->getProductPrice(old), parts) << c.year;
        EXPECT_FLOAT_EQ(shop->getProductPrice(old, true), parts + c.surcharge) << c.year;
    }
}

TEST_F(OnlineShop, MonitorsAndSoldRecords) {
    // The divisor is the age plus one, so four years give five, and a base price of 50 comes out
    // as 10.
    EXPECT_FLOAT_EQ(shop->getProductPrice(monitorRecord(ids::kMonitorNew)), 10) << "four years old: a fifth";
    PcData sold = newPc();
    // Type -1 is the sold mark. It alone brings the price to zero, although the parts are still in
    // the record.
    sold.type = -1;
    EXPECT_EQ(shop->getProductPrice(sold), 0);
    // A missing part adds nothing.
    PcData partial = newPc();
    // The graphics card accounts for 40 of the 240, which leaves 200. The index -1 must be skipped
    // and not looked up.
    partial.pcGpu = -1;
    EXPECT_FLOAT_EQ(shop->getProductPrice(partial), 200);
}

TEST_F(OnlineShop, OnlyTheVeryRecordBoughtIsMarkedSold) {
    // Six equal records: if the purchase were matched by value, the wrong slot or several slots
    // would be marked.
    shop->pcDataNew = listOf(newPc());
    shop->updateListingView();
    shop->openListing(1);
    ASSERT_EQ(shop->selectedProduct, shop->pcDataNew[1]);
    // Called without an order, so neither money nor post is involved. The grid is not refreshed by
    // the test afterwards, so the slots read below show that this call redraws them too.
    shop->removeBoughtProduct();
    for (size_t i = 0; i < kSlots; ++i) {
        EXPECT_EQ(shop->pcDataNew[i]->type, i == 1 ? -1 : 0) << i;
        EXPECT_EQ(slotButton(i)->isInteractable(), i != 1);
        EXPECT_EQ(slotPrice(i), i == 1 ? "Sold" : "240.0");
    }
    EXPECT_EQ(slotPictures(1), 0u);
    EXPECT_EQ(shop->pcDataNew[1]->pcCase, ids::kCaseNew) << "the sold record keeps its parts";
}

// ---- the listing window ----

TEST_F(OnlineShop, TheWindowTellsTheSpecificationAndPrice) {
    PcData slow = pcRecord(db(), ids::kCaseUsed, ids::kPartUsed);
    // Part index -1 leaves the case empty, which brings out the NONE texts; for graphics the text
    // also allows for an integrated chip.
    PcData bare = pcRecord(db(), ids::kCaseUsed, -1);
    // Three records for six slots: refreshing the grid must cope with a list shorter than the
    // number of slots.
    shop->pcDataUsed = {std::make_shared<PcData>(newPc()), std::make_shared<PcData>(slow),
                        std::make_shared<PcData>(bare)};
    show(0, 1);
    shop->openListing(0);
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(windowText(1), "Specification:\nCPU: 3400Mhz, 2 core(s)\nRAM: 512MB\nGPU: 256MB\nHDD: 200000MB");
    EXPECT_EQ(windowText(2), "240.0");
    // The window is opened again without being closed, so the texts must be replaced and not
    // appended to.
    shop->openListing(1);
    EXPECT_EQ(windowText(1), "Specification:\nCPU: 4.77Mhz, 1 core(s)\nRAM: 0.64MB\nGPU: 8MB\nHDD: 4000MB");
    shop->openListing(2);
    EXPECT_EQ(windowText(1), "Specification:\nCPU: NONE\nRAM: NONE\nGPU: NONE/INTEGRATED\nHDD: NONE");
    EXPECT_EQ(shop->selectedProduct, shop->pcDataUsed[2]);
    EXPECT_EQ(shop->selectedProductSubCat, 1);

    shop->monitorDataNew = listOf(monitorRecord(ids::kMonitorNew));
    show(1, 0);
    shop->openListing(4);
    EXPECT_EQ(windowText(1), "Specification:\nResolution: 1024x768\nRefresh rate: 75Hz");
    EXPECT_EQ(windowText(2), "10.0");
    // The PCs opened before left pictures of their own in the window. A count of one shows that
    // they were removed before the monitor was drawn.
    EXPECT_EQ(windowContent()->child(0)->childCount(), 1u) << "one picture, drawn afresh";
}

TEST_F(OnlineShop, AVintageProductCostsTheSameInTheGridTheWindowAndTheOrder) {
    const PcData old = pcRecord(db(), ids::kCaseVintage, ids::kPartOld);
    shop->pcDataVintage = listOf(old);
    show(0, 3);
    // The surcharge is asked for explicitly here, while the shop has to add it by itself in the
    // vintage band. Had one of the three places left it out, the player would see one price and
    // pay another.
    const float price = shop->getProductPrice(old, true);
    EXPECT_EQ(slotPrice(2), fixedText(price, 1));
    shop->openListing(2);
    EXPECT_EQ(windowText(2), fixedText(price, 1));
    setMoney(1000);
    shop->orderProduct();
    EXPECT_FLOAT_EQ(game->money, 1000 - price);
}

// ---- ordering ----

TEST_F(OnlineShop, ExactlyEnoughMoneyBuysAndLeavesNothing) {
    shop->pcDataNew = listOf(newPc());
    show(0, 0);
    shop->openListing(3);
    // The limit is inclusive: 240 against a price of 240 must pass, so the check may refuse only
    // when the money is less than the price.
    setMoney(240);
    shop->orderProduct();
    EXPECT_EQ(game->money, 0);
    EXPECT_EQ(game->moneyText->text, "0.0");
    EXPECT_EQ(infoShown(), "Thank you for purchasing, expect it delivered shortly!");
    EXPECT_FALSE(windowShown());
    ASSERT_EQ(post->packages->size(), 1u);
    const PcDataPtr& parcel = (*post->packages)[0];
    // The listing gets type -1 after the purchase. If the parcel shared that record, the delivered
    // PC would carry the sold mark too; the comparison with newPc() below shows that it does not.
    EXPECT_NE(parcel, shop->pcDataNew[3]) << "the parcel holds a copy";
    EXPECT_EQ(*parcel, newPc());
    // The delivery times are a list beside the packages, matched by index, so entry 0 belongs to
    // the parcel just checked.
    const int weeks = (*post->packageDeliveryTime)[0];
    EXPECT_GE(weeks, 1);
    EXPECT_LE(weeks, 3);
    EXPECT_EQ(shop->pcDataNew[3]->type, -1);
    EXPECT_EQ(slotPrice(3), "Sold");
    EXPECT_FALSE(slotButton(3)->isInteractable());
}

TEST_F(OnlineShop, TooLittleMoneyBuysNothing) {
    shop->pcDataNew = listOf(newPc());
    show(0, 0);
    shop->openListing(0);
    // A tenth below the price is refused, and the refusal leaves money, window, parcels and
    // listing untouched.
    setMoney(239.9f);
    shop->orderProduct();
    EXPECT_EQ(infoShown(), "You don't have enough money to buy this product");
    EXPECT_FLOAT_EQ(game->money, 239.9f);
    EXPECT_TRUE(windowShown());
    EXPECT_TRUE(post->packages->empty());
    EXPECT_EQ(shop->pcDataNew[0]->type, 0);
}

TEST_F(OnlineShop, OrderingBeforeAnyListingWasOpenedIsRefused) {
    setMoney(1000);
    // Nothing has been opened, so selectedProduct is null. The order must handle that before
    // reading a price, and it gives the same message as for a sold product.
    shop->orderProduct();
    EXPECT_EQ(infoShown(), "This product is already sold");
    EXPECT_EQ(game->money, 1000);
    EXPECT_TRUE(post->packages->empty());
}

TEST_F(OnlineShop, ASoldProductCannotBeOrderedAgain) {
    shop->pcDataNew = listOf(newPc());
    show(0, 0);
    shop->openListing(0);
    setMoney(1000);
    shop->orderProduct();
    // The thank-you message is put away first, so that the text read next must come from the
    // second order.
    hideInfo();
    shop->orderProduct();
    EXPECT_EQ(infoShown(), "This product is already sold");
    // Charged once: 1000 - 240 = 760.
    EXPECT_EQ(game->money, 760);
    EXPECT_EQ(post->packages->size(), 1u);
}

TEST_F(OnlineShop, UnlimitedMoneyStaysUnlimited) {
    shop->pcDataNew = listOf(newPc());
    show(0, 0);
    shop->openListing(0);
    setMoney(std::numeric_limits<float>::infinity());
    shop->orderProduct();
    // Infinity minus a finite price is still infinity, so the ordinary subtraction needs no
    // special case for unlimited money.
    EXPECT_TRUE(std::isinf(game->money));
    EXPECT_EQ(post->packages->size(), 1u);
}

TEST_F(OnlineShop, ParcelsTakeOneToThreeWeeks) {
    setMoney(std::numeric_limits<float>::infinity());
    std::set<int> seen;
    for (int order = 0; order < 60; ++order) {
        // A fresh list for each order, since the slot bought in an earlier round would be marked
        // sold and refused.
        shop->pcDataNew = listOf(newPc());
        show(0, 0);
        shop->openListing(order % int(kSlots));
        shop->orderProduct();
    }
    ASSERT_EQ(post->packageDeliveryTime->size(), 60u);
    for (int weeks : *post->packageDeliveryTime) {
        EXPECT_GE(weeks, 1);
        EXPECT_LE(weeks, 3);
        seen.insert(weeks);
    }
    // Sixty orders make it very unlikely that one of the three values is missed if they are drawn
    // evenly. Both ends of the range must occur, which catches a bound that is off by one.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(OnlineShop, TheNextWeekBringsNewProductsInEverySlot) {
    showPage();
    shop->openListing(0);
    setMoney(1000);
    shop->orderProduct();
    ASSERT_EQ(slotPrice(0), "Sold");
    // The page is visible, so the new week has to reach the grid at once, without a refresh by the
    // test. Slot 0, sold a moment ago, must be open again as well.
    calendar->nextWeek();
    for (size_t i = 0; i < kSlots; ++i) {
        EXPECT_TRUE(slotButton(i)->isInteractable()) << i;
        EXPECT_EQ(slotPrice(i), fixedText(shop->getProductPrice(*shop->pcDataNew[i]), 1));
        EXPECT_GT(slotPictures(i), 0u);
    }
    // The selection keeps its own share of the old record, which therefore outlives its place in
    // the list and still counts as sold.
    EXPECT_EQ(shop->selectedProduct->type, -1) << "the last opened record is still referred to";
}

// The pictures of a week that passed while the page was hidden are composed
// when the page is shown again, exactly as if they had been drawn at once.
TEST_F(OnlineShop, AWeekPassedWhileThePageWasHiddenShowsWhenThePageIsOpened) {
    showPage();
    shop->openListing(0);
    setMoney(1000);
    shop->orderProduct();
    hidePage();
    // Slot 1 is used because slot 0 has just been sold and has no pictures. The reference turns
    // false once its object is destroyed, so it shows when the old grid is really taken down.
    const eng::ObjectRef oldPicture = slot(1)->child(0)->child(0);
    calendar->nextWeek();
    EXPECT_TRUE(oldPicture) << "nothing is composed for a hidden page";
    EXPECT_EQ(slotPrice(0), "Sold");

    showPage();
    EXPECT_FALSE(oldPicture);
    const std::vector<std::string> shown = slotsShown();
    // A second, immediate refresh serves as the reference: the deferred drawing must give the same
    // prices, button states, sprites and rectangles.
    shop->updateListingView();
    EXPECT_EQ(shown, slotsShown());
    for (size_t i = 0; i < kSlots; ++i) {
        EXPECT_TRUE(slotButton(i)->isInteractable()) << i;
        EXPECT_EQ(slotPrice(i), fixedText(shop->getProductPrice(*shop->pcDataNew[i]), 1));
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
            // Templates are matched by address with the Prefab of the database entry, so the
            // change reaches the very object the shop reads its sprites from.
            if (t.get() == d.PcCases[ids::kCaseNew].Prefab) {
                eng::Object* hidden = t->child(0)->addChild("Sticker");
                hidden->addComponent<eng::SpriteRenderer>()->sprite = d.PcCases[ids::kCaseNew].Sprite;
                hidden->setActive(false);
            }
            if (t.get() == d.PcMonitors[ids::kMonitorNew].Prefab) {
                // A new child goes to the end, behind "Canvas", which is where the drawing of a
                // monitor has to stop.
                eng::Object* stand = t->addChild("Stand");
                stand->addComponent<eng::SpriteRenderer>()->sprite = d.PcMonitors[ids::kMonitorNew].Sprite;
            }
        }
    }
    eng::Object* container() {
        eng::Object* c = find("OnlineShop")->addChild("TestPicture");
        c->addComponent<eng::RectTransform>()->rect = {0, 0, 400, 300};
        // The two scale factors differ, so a mix-up of x and y, or a scale left out, changes the
        // expected numbers.
        c->setLocalScale({2, 3});
        return c;
    }
};

TEST_F(OnlineShop_Pictures, APcIsItsActiveCaseSpritesThenItsDrivesByBayKind) {
    const PcCase& pcCase = *db().GetPcCase(ids::kCaseOld);  // a full-height and a 3.5-inch bay
    const PcData r = pcRecord(db(), ids::kCaseOld, ids::kPartOld);
    eng::Object* parent = container();
    shop->spritesToImages(r, parent);
    const auto* script = pcCase.Prefab->getComponent<PcScript>();
    const eng::Object* caseSprite = pcCase.Prefab->child(0)->child(0);
    const eng::Object* fhBay = script->Drives525fhPivot[0].get();
    const eng::Object* bay35 = script->Drives35Pivot[0].get();
    // sprites and localPositions run in parallel: the case comes first, then the full-height
    // drive, then the 3.5-inch drive. This is also the order of the children, so later pictures
    // belong to the drives in the bays.
    ASSERT_EQ(shop->sprites.size(), 3u);
    EXPECT_EQ(shop->sprites[0].picture, pcCase.Sprite.picture);
    EXPECT_EQ(shop->sprites[1].picture, db().GetPcDrive(ids::kDrive525fh)->Sprite.picture);
    EXPECT_EQ(shop->sprites[2].picture, db().GetPcDrive(ids::kDrive35)->Sprite.picture);
    // A drive takes the position of its bay's pivot in the case, with the depth dropped.
    EXPECT_EQ(shop->localPositions[1], (eng::Vec2{fhBay->localPosition().x, fhBay->localPosition().y}));
    EXPECT_EQ(shop->localPositions[2], (eng::Vec2{bay35->localPosition().x, bay35->localPosition().y}));

    ASSERT_EQ(parent->childCount(), 3u);
    const eng::Vec3 p0 = caseSprite->localPosition();
    const eng::Object* picture = parent->child(0);
    // Scene units become pixels at 100 to one, times the parent's scale, and y is first lowered by
    // 0.75. A sprite at (0.5, 1.75) would therefore land at x = 0.5 * 2 * 100 = 100 and y = 1 * 3
    // * 100 = 300.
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
    // 200 and 150 are the middle of the 400 by 300 container. Local y grows upwards while the
    // rectangle's y grows downwards, hence the plus for x and the minus for y.
    EXPECT_NEAR(rect.x + rect.w / 2, 200 + picture->localPosition().x, 1e-3);
    EXPECT_NEAR(rect.y + rect.h / 2, 150 - picture->localPosition().y, 1e-3);
}

TEST_F(OnlineShop_Pictures, AnInactiveChildOfTheCaseGroupIsNotDrawn) {
    shop->spritesToImages(newPc(), container());
    // Case, one 5.25-inch drive, one 3.5-inch drive: not the hidden sticker.
    ASSERT_EQ(shop->sprites.size(), 3u);
    EXPECT_EQ(shop->sprites[1].picture, db().GetPcDrive(ids::kDrive525)->Sprite.picture);
}

TEST_F(OnlineShop_Pictures, ACaseWithoutFullHeightBaysDrawsNoneWhateverTheRecordHolds) {
    PcData r = newPc();
    // The record claims full-height drives for a case that has no such bays. The bays of the case
    // decide what is drawn, so the count stays at three.
    r.pcDrive525fh.fill(ids::kDrive525fh);
    shop->spritesToImages(r, container());
    EXPECT_EQ(shop->sprites.size(), 3u);
    for (const eng::Sprite& s : shop->sprites) EXPECT_NE(s.picture, db().GetPcDrive(ids::kDrive525fh)->Sprite.picture);
    // An empty bay draws nothing either.
    r.pcDrive35[0] = -1;
    // The second call gives two sprites, not five: the list is rebuilt on each call and does not
    // grow.
    shop->spritesToImages(r, container());
    EXPECT_EQ(shop->sprites.size(), 2u);
}

TEST_F(OnlineShop_Pictures, AMonitorIsDrawnUpToItsCanvas) {
    const PcMonitor& monitor = *db().GetPcMonitor(ids::kMonitorNew);
    // These two checks guard the setup: without a stand placed after "Canvas", the count of one
    // below would prove nothing.
    ASSERT_EQ(monitor.Prefab->child(1)->name(), "Canvas");
    ASSERT_EQ(monitor.Prefab->child(monitor.Prefab->childCount() - 1)->name(), "Stand");
    eng::Object* parent = container();
    shop->spritesToImages(monitorRecord(ids::kMonitorNew), parent);
    ASSERT_EQ(shop->sprites.size(), 1u);
    EXPECT_EQ(shop->sprites[0].picture, monitor.Sprite.picture);
    EXPECT_EQ(parent->childCount(), 1u);
    // The type -1 gives no sprites, and the monitor's sprite from the call before must be gone, so
    // the list is emptied even when there is nothing to draw.
    shop->spritesToImages(PcData{-1}, parent);
    EXPECT_TRUE(shop->sprites.empty()) << "a record of no item has no picture";
}

}  // namespace
}  // namespace bb
