// End to end through the headless console: the ledger over a played year of
// a normal game. Every change of the money is booked to its source, the
// sums are the money's changes to the last decimal, and the week's chart
// follows the money; and a seeded world goes the same way whether the
// progress screens are opened along the way or not.

#include <cmath>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console_game_test.h"
#include "pcmodel/spec_texts.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "progress/progress_tracker.h"
#include "trading/pc_shop.h"

namespace bb {
namespace {

// Plays scripted weeks through the console and keeps books of its own beside the game's ledger.
// playWeek() calls the helpers for selling, buying, gambling, ordering and paying, and each of
// them reads the money before and after its taps and adds the difference to expected or to sales.
// The tests then hold these sums against the tracker's record. Two further tests use the same
// means to follow single items through a save and a load, and to compare the whole state of two
// runs from one seed.
constexpr const char* kDumpster = "World/DumpsterObj/DumpsterStorage/Slot";
constexpr const char* kShed = "World/ShedObj/ShedStorage/Slot";
constexpr const char* kStock = "World/PcShopObj/PcShopStorage/Slot";
constexpr const char* kCounter = "World/PcShopObj/PcShopCounterStorage";
constexpr const char* kMoveButtons = "Canvas/PcOptionsWindow/PcPage/PcOptionsMoveButtons/";

class ProgressLedger_Console : public ConsoleGameTest {
protected:
    ProgressLedger_Console() : ConsoleGameTest(17, "bb-progress-ledger") {}

    bool shown(const std::string& path) { return get(path)["activeInHierarchy"].get<bool>(); }
    float money() { return run("state")["money"].get<float>(); }
    void closeMessages() {
        for (const char* panel : {"Info", "Warning"})
            if (shown(std::string(panel) + "Panel")) run("tap Close" + std::string(panel) + "PanelButton");
    }
    // Runs the taps and books what they did to the money under `source`.
    void act(MoneySource source, const std::vector<std::string>& taps) {
        // The difference is taken in double, so it is not rounded back to single precision and the
        // test can compare sums exactly. Taps that change nothing add 0, so a refused purchase
        // needs no special case. All taps of one call must belong to the same source, as only
        // their total is seen.
        const double before = money();
        for (const std::string& t : taps) run("tap " + t);
        expected[source] += double(money()) - before;
        // A message left open would be in the way of the next tap. It is closed after the money
        // has been read.
        closeMessages();
    }
    // The one object of that name on the given page.
    std::string onPage(const std::string& name, const std::string& page) {
        // The same button name exists on more than one page, such as BuyItemButton on the PC's
        // page and the monitor's. The first path that contains the page wins. If none does, the
        // bare name is returned and the tap goes by that.
        for (const auto& path : run("find " + name))
            if (path.get<std::string>().find(page) != std::string::npos) return path.get<std::string>();
        return name;
    }

    // What a player does in a week: carry the dumpster's PCs to the counter
    // and sell them, buy from the shop now and then, gamble now and then,
    // order once, pay the bills when the money allows.
    void playWeek(int week, bool openScreens) {
        // The order of the steps is the same in every week, as both the sums and the comparison of
        // two runs rest on the script being repeatable.
        run("tap EnableDumpsterButton");
        const eng::Json dumpster = run("state")["dumpster"];
        for (size_t i = 0; i < dumpster.size(); ++i) {
            // The null test comes first because an empty slot has no type. sounds() comes last, as
            // it asks the console for the state again and is needed only for a PC. With four items
            // on the counter no more are carried there.
            if (dumpster[i].is_null() || dumpster[i]["type"] != 0 || sounds() >= 4) continue;
            run("tap " + itemPath(kDumpster + std::to_string(i)));
            run("tap " + std::string(kMoveButtons) + "MovePc3Button");
        }
        run("tap EnablePcShopButton");
        run("advance 0.1");
        if (run("state")["counter"][0].is_object()) sell();
        // Counted from week 0, a purchase falls on weeks 2, 7, 12 and so on, a gamble on weeks 3,
        // 9, 15 and so on, and the one order on week 4. In a year of 48 weeks that makes ten tries
        // to buy and eight gambles.
        if (week % 5 == 2) buyFromStock();
        if (week % 6 == 3) gamble();
        if (week == 4) order();
        const eng::Json s = run("state");
        // The bills are left alone until the money covers them in full, so the tap is made only
        // when it can succeed.
        if (s["billsToPay"].get<float>() > 0 && s["money"].get<float>() >= s["billsToPay"].get<float>()) {
            run("tap EnableRoomButton");
            run("tap OpenMailPanelButton");
            act(MoneySource::Bills, {"PayBillsButton"});
            if (shown("MailPanel")) run("tap CloseMailPanelButton");
        }
        // The screens are opened after the week's trading and before the week ends, so anything
        // they changed would show in the state taken afterwards.
        if (openScreens) lookAtEveryScreen();
        run("advance 60");
        run("tap NextWeekButton");
        run("advance 0.05");
        closeMessages();
    }
    // Sells the counter; what the shop offered for the items bought from
    // its stock is expected as shop sales, the rest as dumpster sales.
    void sell() {
        // The offers must be worked out before the tap, while the items still lie on the counter.
        const auto& shop = *eng::Engine::get().scene()->find("GameManager")->getComponent<pcShop>();
        double boughtOffer = 0;
        // An item counts as bought if the very same object was noted by buyFromStock(). The shop
        // offers two thirds of the value: an item worth 90 adds 60.
        for (const auto& slot : eng::Engine::get().scene()->find(kCounter)->children())
            if (slot->childCount() > 0 && std::find(bought.begin(), bought.end(), slot->child(0)) != bought.end())
                boughtOffer += double(shop.itemValue(*slot->child(0)) / 3 * 2);
        const double before = money();
        run("tap PcShopSellButton");
        // Unchanged money means that the shop refused the counter. The items were not sold, so
        // neither sum may grow.
        if (money() == before) return;
        sales += double(money()) - before;
        shopSales += boughtOffer;
        closeMessages();
    }
    // Counts the filled slots of the counter. playWeek() uses it to stop carrying PCs there.
    int sounds() {
        int n = 0;
        // The state is kept while its counter is walked: the loop would
        // otherwise walk a part of a value already gone.
        const eng::Json state = run("state");
        for (const auto& slot : state["counter"]) n += slot.is_null() ? 0 : 1;
        return n;
    }
    // Buys at most one item, the first in the stock that the money covers, and does nothing if
    // there is none.
    void buyFromStock() {
        const eng::Json s = run("state");
        for (size_t i = 0; i < s["stock"].size(); ++i) {
            // storageItemValue runs parallel to stock, so the same index gives the price of the
            // slot's item.
            if (s["stock"][i].is_null() || s["storageItemValue"][i].get<float>() > s["money"].get<float>()) continue;
            const bool isPc = s["stock"][i]["type"] == 0;
            const std::string item = itemPath(kStock + std::to_string(i));
            // The object is looked up before the purchase, while its path in the stock still leads
            // to it. The reference is what sell() later recognises it by.
            bought.push_back(eng::Engine::get().scene()->find(item));
            run("tap " + item + "/BuyItemObj");
            act(MoneySource::ShopBuys, {onPage("BuyItemButton", isPc ? "PcPage" : "MonitorPage")});
            if (shown("PcOptionsWindow")) run("tap CloseWindowButton");
            return;
        }
    }
    void gamble() {
        run("tap EnableRoomButton");
        run("tap OpenComputerPanelButton");
        run("tap OpenMoneyGambleButton");
        run("advance 0.05");
        std::vector<std::string> taps = {"PlayGambleButton"};
        // The first tap either plays at once or only asks for a confirmation. In the second case
        // it books 0 and the confirming tap books the result, so the sum is right both ways.
        act(MoneySource::Gamble, taps);
        if (shown("ConfirmGamblePanel")) act(MoneySource::Gamble, {"ConfirmGambleButton"});
        run("tap CloseRewardPanelButton");
        run("tap CloseMoneyGambleButton");
        run("tap CloseComputerPanelButton");
    }
    void order() {
        run("tap EnableRoomButton");
        run("tap OpenComputerPanelButton");
        // The browser may be closed, or open on another page from the last visit. First it is
        // opened, and if the website's button is still not there, the home page is called up.
        if (!shown("OpenWebsite0Button")) run("tap OpenInternetBrowserButton");
        if (!shown("OpenWebsite0Button")) run("tap " + onPage("OpenHomePageButton", "InternetBrowser"));
        run("tap OpenWebsite0Button");
        run("advance 0.05");
        run("tap Listing0");
        act(MoneySource::OnlineShop, {"OrderProductButton"});
        if (shown("ListingWindow")) run("tap CloseListingWindowButton");
        run("tap CloseComputerPanelButton");
    }
    // Opens the progress screens and leaves the game as it found it: each window and the menu are
    // closed again, and nothing is bought, sold or moved.
    void lookAtEveryScreen() {
        for (const char* window : {"GoalsWindow", "CollectionBookWindow", "LedgerWindow"}) {
            run("tap OpenGameMenuPanelButton");
            run(std::string("tap Open") + window + "Button");
            run("advance 0.05");
            if (std::string(window) == "CollectionBookWindow") {
                run("tap ShowKind6Button");
                run("tap NextBookPageButton");
            }
            // The button for the month before can be pressed only when there is one to go back to,
            // so it is asked first.
            if (std::string(window) == "LedgerWindow" && get("PreviousLedgerMonthButton")["button"]["interactable"].get<bool>())
                run("tap PreviousLedgerMonthButton");
            run(std::string("tap Close") + window + "Button");
            run("tap CloseGameMenuPanelButton");
        }
        if (shown("FirstStepsCard")) {
            // Two taps open the list and close it again, so it ends in the state it had.
            run("tap ToggleFirstStepsListButton");
            run("tap ToggleFirstStepsListButton");
        }
    }
    // Looked up on every call, so it is the tracker of the scene that is open now, also after a
    // game has been loaded.
    static ProgressTracker& tracker() {
        return *eng::Engine::get().scene()->find("GameManager")->getComponent<ProgressTracker>();
    }

    // What the script's own taps did to the money, by source. A source that was never used reads
    // as 0, which is what the ledger must show for it too.
    std::map<MoneySource, double> expected;
    // The counter's sales, and the offers in them for what was bought at the shop.
    double sales = 0, shopSales = 0;
    // Everything bought from the stock, kept by object so that an item is known again wherever it
    // lies later.
    std::vector<eng::ObjectRef> bought;
};

TEST_F(ProgressLedger_Console, TheSumsAreTheMoneysChangesOverAPlayedYear) {
    run("set-menu loadAction=0 saveName=ledger startingYear=1996 difficulty=1 sbm=0");
    run("open-scene 1");
    run("advance 0.05");
    run("tap CloseHintCardButton");
    const double start = money();
    constexpr int kWeeks = 48;
    // Begins with the money at the start, so 48 weeks give 49 values. The record's chart must hold
    // that first value too.
    std::vector<double> weekEnds{start};
    for (int week = 0; week < kWeeks; ++week) {
        playWeek(week, false);
        weekEnds.push_back(money());
    }
    const ProgressRecord& r = tracker().record;
    std::map<MoneySource, double> booked;
    double total = 0;
    for (const LedgerMonth& m : r.months)
        for (int s = 0; s < kMoneySourceCount; ++s) {
            // Adds up each source over all months, and total over all sources. The script knows
            // nothing of months, so only the sums over the whole year can be compared with its
            // own.
            booked[MoneySource(s)] += m.sums[size_t(s)];
            total += m.sums[size_t(s)];
        }
    // Compared without tolerance: one change that was missed, booked twice or rounded would make
    // the sums differ.
    EXPECT_EQ(total, double(money()) - start) << "every change is booked";
    for (int s = 0; s < kMoneySourceCount; ++s) {
        const MoneySource source = MoneySource(s);
        // The two kinds of counter sales are left out here, since one sale can hold both. They are
        // checked below, first together against the money and then apart by the offers.
        if (source == MoneySource::DumpsterSales || source == MoneySource::ShopSales) continue;
        EXPECT_EQ(booked[source], expected[source]) << moneySourceName(source);
    }
    EXPECT_EQ(booked[MoneySource::DumpsterSales] + booked[MoneySource::ShopSales], sales) << "the counter's sales";
    // The larger share of a sale takes the single precision's last digits.
    EXPECT_NEAR(booked[MoneySource::ShopSales], shopSales, 0.01) << "what was bought at the shop and sold back";
    EXPECT_NE(booked[MoneySource::ShopSales], 0.0) << "the year sold back something bought";
    EXPECT_GT(booked[MoneySource::DumpsterSales], booked[MoneySource::ShopSales]) << "and mostly what it found";
    EXPECT_EQ(booked[MoneySource::Other], 0.0) << "nothing went unexplained";
    EXPECT_NE(booked[MoneySource::Gamble], 0.0) << "and gambled";
    EXPECT_EQ(r.weeklyMoney, weekEnds) << "the chart is the money at every week's end";
    // A month has four weeks: 48 weeks fill twelve months, and the last tap on the next week opens
    // the thirteenth.
    EXPECT_EQ(r.months.size(), 13u) << "twelve months from the first, and the first week of the next";

    // The ledger's newest month on the screen is the record's.
    run("tap OpenGameMenuPanelButton");
    run("tap OpenLedgerWindowButton");
    run("advance 0.05");
    double net = 0;
    for (double sum : r.months.back().sums) net += sum;
    // The digits are made from the absolute value and the sign is put in front. A net of -12.34
    // reads "Net -12.3", while 0.04 comes out as "0.0" and gets no sign at all.
    const std::string digits = fixedText(float(std::fabs(net)), 1);
    EXPECT_EQ(label("LedgerNetText"), "Net " + (digits == "0.0" ? digits : (net > 0 ? "+" : "-") + digits));
    EXPECT_EQ(label("LedgerWeeksText"), std::to_string(kWeeks) + " weeks");
}

// The gift and a find of the dumpster on the counter, saved and loaded: the
// sale books each by where it came from. A game saved before origins were
// kept sells the same counter as shop sales.
TEST_F(ProgressLedger_Console, ASaleBooksEachItemByWhereItCameFromAlsoAfterALoad) {
    // The seed is set before the game starts, so that the dumpster is filled the same way in each
    // run of the test.
    eng::Engine::get().random().setSeed(5);
    run("set-menu loadAction=0 saveName=origins startingYear=1996 difficulty=2 sbm=0");
    run("open-scene 1");
    run("advance 0.05");
    run("tap CloseHintCardButton");
    run("tap EnableShedButton");
    run("tap " + itemPath(std::string(kShed) + "0"));
    // The gift goes to the counter first and so takes slot 0, and the find from the dumpster takes
    // slot 1. The checks of the file and the offers below depend on this order.
    run("tap " + std::string(kMoveButtons) + "MovePc3Button");
    int found = -1;
    for (int week = 0; week < 12 && found < 0; ++week) {
        const eng::Json dumpster = run("state")["dumpster"];
        for (size_t i = 0; i < dumpster.size() && found < 0; ++i)
            if (!dumpster[i].is_null() && dumpster[i]["type"] == 0) found = int(i);
        // Leaves before another week is passed, so the PC still lies in the slot that was noted.
        if (found >= 0) break;
        run("advance 60");
        run("tap NextWeekButton");
        run("advance 0.05");
        closeMessages();
    }
    ASSERT_GE(found, 0) << "the dumpster had a PC";
    run("tap EnableDumpsterButton");
    run("tap " + itemPath(kDumpster + std::to_string(found)));
    run("tap " + std::string(kMoveButtons) + "MovePc3Button");
    run("tap OpenGameMenuPanelButton");
    run("tap SaveButton");
    closeMessages();
    eng::Engine::get().data().flush();
    const std::optional<std::string> file = eng::Engine::get().data().readText("origins.progress.json");
    ASSERT_TRUE(file);
    // Each entry names the place, the slot, whether it is a monitor, and the origin. Whole entries
    // are compared, so an item with the right origin in the wrong slot does not pass.
    const eng::Json origins = eng::Json::parse(*file)["origins"];
    EXPECT_TRUE(std::find(origins.begin(), origins.end(),
                          eng::Json({{"place", "counter"}, {"at", 0}, {"monitor", false}, {"origin", "gift"}})) !=
                origins.end())
        << origins.dump();
    EXPECT_TRUE(std::find(origins.begin(), origins.end(),
                          eng::Json({{"place", "counter"}, {"at", 1}, {"monitor", false}, {"origin", "dumpster"}})) !=
                origins.end())
        << origins.dump();

    // Both rounds load the same save, and the sale of the first is never saved, so the same two
    // items stand on the counter again. The round without origins must come second, as it removes
    // the file that the first one needs.
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "origins kept" : "a save from before origins were kept");
        if (!kept) {
            ASSERT_TRUE(eng::Engine::get().data().remove("origins.progress.json"));
        }
        run("set-menu loadAction=1 saveName=origins");
        run("open-scene 1");
        run("tap EnablePcShopButton");
        run("advance 0.1");
        const auto& shop = *eng::Engine::get().scene()->find("GameManager")->getComponent<pcShop>();
        const eng::Object& counter = *eng::Engine::get().scene()->find(kCounter);
        // Both slots must be filled before their items are used below.
        ASSERT_TRUE(counter.child(0)->childCount() > 0 && counter.child(1)->childCount() > 0);
        const double gift = double(shop.itemValue(*counter.child(0)->child(0)) / 3 * 2);
        const double find = double(shop.itemValue(*counter.child(1)->child(0)) / 3 * 2);
        // This must be a copy: the sale changes the record in place, and a reference would show
        // the new sums on both sides. The month may hold earlier bookings, so only the difference
        // belongs to this sale.
        const LedgerMonth before = tracker().record.months.back();
        const double money0 = money();
        run("tap PcShopSellButton");
        const double sold = double(money()) - money0;
        ASSERT_GT(sold, 0) << "the shop bought the counter";
        const LedgerMonth& after = tracker().record.months.back();
        const double dumpsterSales = after.sums[size_t(MoneySource::DumpsterSales)] -
                                     before.sums[size_t(MoneySource::DumpsterSales)];
        const double shopSales =
            after.sums[size_t(MoneySource::ShopSales)] - before.sums[size_t(MoneySource::ShopSales)];
        // The two parts must add up to the money exactly. The split between them is checked with a
        // small tolerance, as it is compared with offers worked out here.
        EXPECT_EQ(dumpsterSales + shopSales, sold);
        if (kept) {
            EXPECT_NEAR(dumpsterSales, find, 0.001);
            EXPECT_NEAR(shopSales, gift, 0.001) << "the gift is no find of the dumpster";
        } else {
            EXPECT_EQ(dumpsterSales, 0.0);
            EXPECT_EQ(shopSales, sold) << "what is of unknown origin sells as shop sales";
        }
    }
}

TEST_F(ProgressLedger_Console, ASeededWorldIsTheSameWithTheScreensOpenedOrNot) {
    std::vector<std::string> plain, looked;
    for (bool openScreens : {false, true}) {
        std::vector<std::string>& states = openScreens ? looked : plain;
        // Both rounds start from the same seed. If a screen drew even one random number, what the
        // world brings in later weeks would differ between the two lists.
        eng::Engine::get().random().setSeed(29);
        run("set-menu loadAction=0 saveName=same startingYear=1996 difficulty=2 sbm=0");
        run("open-scene 1");
        run("advance 0.05");
        if (shown("HintCard")) run("tap CloseHintCardButton");
        for (int week = 0; week < 10; ++week) {
            playWeek(week, openScreens);
            // The whole state is kept as text after each week, so a difference in any field shows,
            // and the first week that differs tells when the runs parted.
            states.push_back(run("state").dump());
        }
    }
    // The lengths must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(plain.size(), looked.size());
    for (size_t week = 0; week < plain.size(); ++week) EXPECT_EQ(plain[week], looked[week]) << "week " << week;
}

}  // namespace
}  // namespace bb
