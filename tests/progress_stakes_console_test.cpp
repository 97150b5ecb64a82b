// End to end through the headless console: the stakes told before a tap and
// the results told after one. The counter says when the shop will refuse
// and why, marks what was bought this week and asks before selling it; a
// game's first gamble asks once; a button that can only fail looks flat;
// the money label counts to its new value; a parcel unpacked and an
// achievement unlocked are told.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "achievements/achievement_ids.h"
#include "achievements/achievements_manager.h"
#include "console_game_test.h"
#include "pcmodel/catalogue_store.h"
#include "pcmodel/spec_texts.h"
#include "persistence/save_file.h"
#include "platform/engine.h"
#include "platform/games_service.h"
#include "platform/scene.h"
#include "progress/progress_tracker.h"
#include "records/save_script.h"
#include "scenes/scene_kit.h"

namespace bb {
namespace {

constexpr const char* kStock = "World/PcShopObj/PcShopStorage/Slot";

// Lists the channels in the order r, g, b, a, to compare with the "color" that get() returns.
eng::Json colorJson(eng::Color c) { return eng::Json::array({c.r, c.g, c.b, c.a}); }

PcData bareCase(int id) {
    // Type 0 is what the tests below take as a PC; the parts not set keep what emptyPlace() gives.
    PcData d = emptyPlace();
    d.type = 0;
    d.pcCase = id;
    return d;
}

class ProgressStakes_Console : public ConsoleGameTest {
protected:
    ProgressStakes_Console() : ConsoleGameTest(13, "bb-progress-stakes") {}

    SaveScript save(float money) {
        // The common start: May 1996 with nothing on the counter until a test adds to it. The year
        // has to agree with the 1996 that caseWorth() reckons with.
        SaveScript s;
        s.saveName = "stakes";
        s.difficulty = 2;
        s.money = money;
        s.year = 1996;
        s.month = 5;
        s.week = 1;
        return s;
    }
    void load(const SaveScript& s) {
        // Writes the file before the menu names it. A second load() in the same test overwrites
        // the first save, which the loops below use to start afresh.
        ASSERT_TRUE(eng::Engine::get().data().writeText(s.saveName + ".kvts", saveText(s)));
        run("set-menu loadAction=1 saveName=" + s.saveName);
        run("open-scene 1");
        run("advance 0.05");
    }
    bool shown(const std::string& path) { return get(path)["activeInHierarchy"].get<bool>(); }
    std::string toast() { return shown("Toast") ? label("ToastText") : std::string(); }
    void quiet() {
        // Each step is long enough to move past toasts quickly, and the 20 steps bound the wait if
        // they never stop.
        for (int i = 0; i < 20 && !toast().empty(); ++i) run("advance 2.6");
    }
    // Read from the game's state, not from the label, because the label shows values in between
    // while it counts.
    float money() { return run("state")["money"].get<float>(); }
    // The case of that year whose value in 1996 is nearest `value`.
    static int caseWorth(float value) {
        // Stays -1 if no case qualifies. The result is the nearest case, not an exact match, so
        // the tests check the real offer before they build on it.
        int best = -1;
        float gap = INFINITY;
        for (const PcCase& c : catalogue().PcCases) {
            // Cases from after 1996 are left out; one from 1997 would also make the divisor below
            // zero.
            if (c.yearAvailable > 1996) continue;
            // The starting price is divided by the years since the case came out plus one: 100
            // from 1995 is worth 100 / 2 = 50, and 100 from 1996 is worth 100.
            const float v = c.startingPrice / float(1996 - c.yearAvailable + 1);
            if (std::fabs(v - value) < gap) {
                gap = std::fabs(v - value);
                best = c.ID;
            }
        }
        return best;
    }
    // Buys the item of a stock slot through its price tag and the window's buy button.
    void buy(int slot, bool isPc) {
        // Tapping the tag opens the options window. Buy buttons can be found on more than one
        // page, so the one whose path names the right page is tapped; isPc must match the item in
        // the slot.
        run("tap " + itemPath(kStock + std::to_string(slot)) + "/BuyItemObj");
        for (const auto& path : run("find BuyItemButton"))
            if (path.get<std::string>().find(isPc ? "PcPage" : "MonitorPage") != std::string::npos)
                run("tap " + path.get<std::string>());
    }
    void openShop() {
        run("tap EnablePcShopButton");
        run("advance 0.1");
    }
};

TEST_F(ProgressStakes_Console, TheCounterSaysWhenTheShopWillRefuseAndWhy) {
    struct Case {
        float worth;
        bool refused;
    };
    // The two worths lie on either side of the 25 below which the shop refuses. The ASSERT on the
    // offer makes sure the case found really falls on the side meant.
    for (const Case c : {Case{20, true}, Case{120, false}}) {
        SCOPED_TRACE(c.worth);
        SaveScript s = save(50);
        s.pcShopCounterPcData.push_back(std::make_shared<PcData>(bareCase(caseWorth(c.worth))));
        load(s);
        openShop();
        const float offer = run("state")["counterTotalValue"];
        ASSERT_EQ(offer < 25, c.refused) << offer;
        // Taken before the tap, so the colour compared is the one the player sees beforehand.
        const eng::Json sell = get("PcShopSellButton");
        if (c.refused) {
            EXPECT_TRUE(shown("CounterNote"));
            EXPECT_EQ(label("CounterNoteText"),
                      "The shop will refuse: it offers " + fixedText(offer, 1) + " an item on average, under 25");
            EXPECT_EQ(sell["color"], colorJson(kit::palette::failing)) << "a sale that can only fail looks so";
            EXPECT_EQ(get("PcShopSellText")["color"], colorJson(kit::palette::dimText));
            // The flat look does not disable the button: the tap still goes through and brings the
            // refusal.
            run("tap PcShopSellButton");
            EXPECT_EQ(label("InfoText"), "You want me to buy this rubbish?!") << "the tap still says why, as the game does";
            run("tap CloseInfoPanelButton");
        } else {
            EXPECT_FALSE(shown("CounterNote"));
            EXPECT_EQ(sell["color"], colorJson(kit::palette::good));
        }
    }
}

TEST_F(ProgressStakes_Console, WhatWasBoughtThisWeekIsMarkedAndItsSaleAsksFirst) {
    load(save(20000));
    openShop();
    // Empties the toasts, so that the one checked after buying is the purchase's.
    quiet();
    const eng::Json s = run("state");
    // An empty stock slot is null; the first filled one is taken, whatever it holds.
    int slot = -1;
    for (size_t i = 0; i < s["stock"].size() && slot < 0; ++i)
        if (!s["stock"][i].is_null()) slot = int(i);
    ASSERT_GE(slot, 0) << "the shop has stock";
    // Price and type come from the state read before buying, since the purchase takes the item out
    // of the slot.
    const float price = s["storageItemValue"][size_t(slot)];
    const bool isPc = s["stock"][size_t(slot)]["type"] == 0;
    buy(slot, isPc);
    EXPECT_EQ(toast(), "Bought: it waits on the shop's counter");
    run("advance 0.1");
    EXPECT_TRUE(shown("BoughtMark0"));
    EXPECT_EQ(label(pathOf("BoughtMark0") + "/BoughtMarkText"), "Bought this week");
    // The counter started empty, so the purchase lies in its first place and the second has
    // nothing to mark.
    EXPECT_FALSE(shown("BoughtMark1"));
    const float offer = run("state")["counterTotalValue"];
    const float before = money();
    // Under 25 the counter would announce a refusal instead, and neither the note nor the question
    // below would come.
    ASSERT_GE(offer, 25) << "the shop buys what it sold back";
    EXPECT_EQ(label("CounterNoteText"), "1 item bought this week for " + fixedText(price, 1) + " is in the offer");
    run("tap PcShopSellButton");
    ASSERT_TRUE(shown("ConfirmSellPanel"));
    EXPECT_EQ(label("ConfirmSellPanelText"), "An item you bought this week for " + fixedText(price, 1) +
                                                 " is on the counter. The shop offers " + fixedText(offer, 1) +
                                                 " for the whole counter.");
    EXPECT_EQ(money(), before) << "nothing is sold before the answer";
    run("tap CloseConfirmSellPanelButton");
    EXPECT_FALSE(shown("ConfirmSellPanel"));
    EXPECT_EQ(money(), before);
    // The item is still on the counter after "not now", so the second tap asks about the same
    // sale.
    EXPECT_TRUE(run("state")["counter"][0].is_object());
    run("tap PcShopSellButton");
    run("tap ConfirmSellButton");
    // Offer and money are both floats and the sum is made the same way as the sale's, so an exact
    // comparison is used.
    EXPECT_EQ(money(), before + offer);
    EXPECT_TRUE(run("state")["counter"][0].is_null());
    // A week on, what was bought stays on the counter, as this week's buy no longer.
    const eng::Json again = run("state");
    int next = -1;
    for (size_t i = 0; i < again["stock"].size() && next < 0; ++i)
        if (!again["stock"][i].is_null()) next = int(i);
    ASSERT_GE(next, 0) << "the shop has more stock";
    buy(next, again["stock"][size_t(next)]["type"] == 0);
    run("advance 0.1");
    ASSERT_TRUE(shown("BoughtMark0"));
    run("advance 60");
    run("tap NextWeekButton");
    run("advance 0.1");
    // Turning the week may raise a warning, which has to be closed before the shop is used again.
    if (shown("WarningPanel")) run("tap CloseWarningPanelButton");
    ASSERT_TRUE(run("state")["counter"][0].is_object());
    EXPECT_FALSE(shown("BoughtMark0"));
    // The note may still show for another reason, such as a refusal, so only the word "bought" is
    // ruled out. Its text is read only if it is shown.
    EXPECT_FALSE(shown("CounterNote") && label("CounterNoteText").find("bought") != std::string::npos);
    const float weekOn = money();
    const float weekOnOffer = run("state")["counterTotalValue"];
    run("tap PcShopSellButton");
    EXPECT_FALSE(shown("ConfirmSellPanel"));
    // The offer may have dropped below 25 in a week. The shop then refuses, so the money is
    // compared only when a sale is due.
    if (weekOnOffer >= 25) {
        EXPECT_EQ(money(), weekOn + weekOnOffer);
    }
}

TEST_F(ProgressStakes_Console, WhatWasBoughtThisWeekIsStillMarkedAfterALoadUntilTheWeekTurns) {
    load(save(20000));
    openShop();
    quiet();
    const eng::Json s = run("state");
    int slot = -1;
    for (size_t i = 0; i < s["stock"].size() && slot < 0; ++i)
        if (!s["stock"][i].is_null()) slot = int(i);
    ASSERT_GE(slot, 0) << "the shop has stock";
    const float price = s["storageItemValue"][size_t(slot)];
    buy(slot, s["stock"][size_t(slot)]["type"] == 0);
    run("advance 0.1");
    ASSERT_TRUE(shown("BoughtMark0"));
    // Saves through the game menu and opens the saved game again, ending in the shop, where the
    // marks are.
    auto saveAndLoad = [this] {
        run("tap OpenGameMenuPanelButton");
        run("tap SaveButton");
        if (shown("InfoPanel")) run("tap CloseInfoPanelButton");
        eng::Engine::get().data().flush();
        // load() would not do here: it writes the crafted save first, which would replace the game
        // just played.
        run("set-menu loadAction=1 saveName=stakes");
        run("open-scene 1");
        openShop();
    };
    saveAndLoad();
    EXPECT_TRUE(shown("BoughtMark0")) << "the mark comes back with the game";
    // The price was noted before the save, so this shows that what was paid comes back along with
    // the mark.
    EXPECT_EQ(label("CounterNoteText"), "1 item bought this week for " + fixedText(price, 1) + " is in the offer");
    const float offer = run("state")["counterTotalValue"];
    ASSERT_GE(offer, 25);
    run("tap PcShopSellButton");
    ASSERT_TRUE(shown("ConfirmSellPanel")) << "and the question before selling it back";
    EXPECT_EQ(label("ConfirmSellPanelText"), "An item you bought this week for " + fixedText(price, 1) +
                                                 " is on the counter. The shop offers " + fixedText(offer, 1) +
                                                 " for the whole counter.");
    run("tap CloseConfirmSellPanelButton");

    // A week on the mark is gone, and stays gone over a load.
    run("advance 60");
    run("tap NextWeekButton");
    run("advance 0.1");
    if (shown("WarningPanel")) run("tap CloseWarningPanelButton");
    EXPECT_FALSE(shown("BoughtMark0"));
    // A second round trip, now after the week has turned, shows that loading does not mark the old
    // purchase again.
    saveAndLoad();
    // Without the item on the counter a missing mark would prove nothing.
    ASSERT_TRUE(run("state")["counter"][0].is_object());
    EXPECT_FALSE(shown("BoughtMark0"));
    const float before = money();
    const float weekOnOffer = run("state")["counterTotalValue"];
    run("tap PcShopSellButton");
    EXPECT_FALSE(shown("ConfirmSellPanel"));
    EXPECT_EQ(money(), before + weekOnOffer);
}

TEST_F(ProgressStakes_Console, AGamesFirstGambleAsksOnce) {
    load(save(5000));
    // Opens the computer first and then the gamble on it; used both before the save and after the
    // load.
    auto openApp = [this] {
        run("tap OpenComputerPanelButton");
        run("tap OpenMoneyGambleButton");
        run("advance 0.05");
    };
    openApp();
    run("tap PlayGambleButton");
    ASSERT_TRUE(shown("ConfirmGamblePanel"));
    EXPECT_EQ(label("ConfirmGamblePanelText"),
              "One play can win up to 9999, and lose up to 999 of your money, at any balance, also below 0.");
    run("tap CloseConfirmGamblePanelButton");
    // Closing the question must neither play nor count as the answer, so the next tap is expected
    // to ask again.
    EXPECT_EQ(money(), 5000) << "not now plays nothing";
    EXPECT_FALSE(shown("RewardPanel"));
    run("tap PlayGambleButton");
    ASSERT_TRUE(shown("ConfirmGamblePanel")) << "asked again until answered";
    run("tap ConfirmGambleButton");
    EXPECT_TRUE(shown("RewardPanel"));
    // The result of a play is not fixed here, so the test asks only that the money changed, by a
    // win or a loss.
    EXPECT_NE(money(), 5000);
    run("tap CloseRewardPanelButton");
    // The first play moved the money by an unknown amount, so the second is measured from here.
    const float after = money();
    run("tap PlayGambleButton");
    EXPECT_FALSE(shown("ConfirmGamblePanel")) << "once a game";
    EXPECT_NE(money(), after);
    run("tap CloseRewardPanelButton");
    // The gamble and then the computer are closed, so that the game menu's button can be tapped.
    run("tap CloseMoneyGambleButton");
    run("tap CloseComputerPanelButton");

    // The answer is kept with the game.
    run("tap OpenGameMenuPanelButton");
    run("tap SaveButton");
    if (shown("InfoPanel")) run("tap CloseInfoPanelButton");
    eng::Engine::get().data().flush();
    // Opened by hand, since load() would write a fresh save over the one that holds the answer.
    run("set-menu loadAction=1 saveName=stakes");
    run("open-scene 1");
    run("advance 0.05");
    openApp();
    run("tap PlayGambleButton");
    EXPECT_FALSE(shown("ConfirmGamblePanel"));
    // The reward panel shows that the tap played at once, not merely that no question came.
    EXPECT_TRUE(shown("RewardPanel"));
}

TEST_F(ProgressStakes_Console, PayingBillsTheMoneyCannotCoverLooksFlat) {
    // With 100 money, bills of 300 cannot be paid and bills of 50 can, so the button is expected
    // in the failing colour first and the good one second.
    for (const float bills : {300.0f, 50.0f}) {
        SaveScript s = save(100);
        s.billsToPay = bills;
        load(s);
        run("tap OpenMailPanelButton");
        run("advance 0.05");
        EXPECT_EQ(get("PayBillsButton")["color"],
                  colorJson(bills > 100 ? kit::palette::failing : kit::palette::good)) << bills;
    }
}

TEST_F(ProgressStakes_Console, ABuyOrAnOrderTheMoneyCannotCoverLooksFlat) {
    // Too little for anything on offer, then plenty. The 100 in the checks below only tells these
    // two runs apart; it is not a price.
    for (const float cash : {5.0f, 50000.0f}) {
        SCOPED_TRACE(cash);
        load(save(cash));
        openShop();
        const eng::Json s = run("state");
        int slot = -1;
        for (size_t i = 0; i < s["stock"].size() && slot < 0; ++i)
            if (!s["stock"][i].is_null()) slot = int(i);
        ASSERT_GE(slot, 0);
        const bool isPc = s["stock"][size_t(slot)]["type"] == 0;
        run("tap " + itemPath(kStock + std::to_string(slot)) + "/BuyItemObj");
        run("advance 0.05");
        // The full path is needed because the buy button has the same name on the PC page and the
        // monitor page.
        const std::string buy = std::string("Canvas/PcOptionsWindow/") +
                                (isPc ? "PcPage/PcOptionsBuyButtons" : "MonitorPage/MonitorOptionsBuyButtons") +
                                "/BuyItemButton";
        // Both sides are true or false, so one line checks both runs: the failing colour with 5
        // money and some other colour with 50000.
        EXPECT_EQ(get(buy)["color"] == colorJson(kit::palette::failing), cash < 100);
        // The options window is closed and the room shown before the computer there can be opened.
        run("tap CloseWindowButton");
        run("tap EnableRoomButton");
        run("tap OpenComputerPanelButton");
        run("tap OpenWebsite0Button");
        run("advance 0.05");
        run("tap Listing0");
        run("advance 0.05");
        EXPECT_EQ(get("OrderProductButton")["color"] == colorJson(kit::palette::failing), cash < 100);
        // Tapped in both runs, but only the run without the money has its message checked.
        run("tap OrderProductButton");
        if (cash < 100) {
            EXPECT_EQ(label("InfoText"), "You don't have enough money to buy this product") << "and still says why";
        }
    }
}

TEST_F(ProgressStakes_Console, TheMoneyLabelCountsToItsNewValue) {
    SaveScript s = save(100);
    // A case worth about 300 makes the step large, so that a value halfway through the count is
    // clearly apart from both ends.
    s.pcShopCounterPcData.push_back(std::make_shared<PcData>(bareCase(caseWorth(300))));
    load(s);
    openShop();
    const float offer = run("state")["counterTotalValue"];
    ASSERT_GE(offer, 25);
    run("tap PcShopSellButton");
    // Checked before any time passes. The counting begins with the next advance, so the label goes
    // from the final value back to one in between and then up again.
    EXPECT_EQ(label("MoneyText"), fixedText(100 + offer, 1)) << "the game writes the new value at once";
    run("advance 0.1");
    const float counted = std::stof(label("MoneyText"));
    // With an offer of 300 the label has to read strictly between 100 and 400 here.
    EXPECT_GT(counted, 100);
    EXPECT_LT(counted, 100 + offer) << "and the label counts up to it";
    // By 0.6 after the sale in all, the count must have ended on the exact value.
    run("advance 0.5");
    EXPECT_EQ(label("MoneyText"), fixedText(100 + offer, 1));
}

TEST_F(ProgressStakes_Console, AParcelUnpackedIsTold) {
    run("set-menu loadAction=0 saveName=parcel startingYear=1996 difficulty=2 sbm=52 im=on");
    run("open-scene 1");
    run("advance 0.05");
    run("tap OpenComputerPanelButton");
    run("tap OpenWebsite0Button");
    run("advance 0.05");
    run("tap Listing0");
    run("tap OrderProductButton");
    // The wait is read from the game, since it can differ from order to order; it sets both the
    // wording of the toast and the number of weeks to play.
    const int weeks = run("state")["parcels"][0]["weeks"];
    EXPECT_EQ(toast(), "Ordered: the parcel comes in " + std::to_string(weeks) + (weeks == 1 ? " week" : " weeks"));
    if (shown("InfoPanel")) run("tap CloseInfoPanelButton");
    if (shown("ListingWindow")) run("tap CloseListingWindowButton");
    run("tap CloseComputerPanelButton");
    // Turns exactly as many weeks as the parcel needs, closing any panel that would cover the next
    // tap.
    for (int week = 0; week < weeks; ++week) {
        run("tap NextWeekButton");
        if (shown("InfoPanel")) run("tap CloseInfoPanelButton");
    }
    // Clears what the weeks told, so the toast after unpacking is the one compared.
    quiet();
    run("tap PackageObj");
    run("tap UnpackPackageButton");
    EXPECT_EQ(toast(), "Parcel unpacked: it waits in the Shed");
    // What came in it is kept as the online shop's, the gift beside it as the gift.
    const eng::Scene& scene = *eng::Engine::get().scene();
    const ProgressTracker& tracker = *scene.find("GameManager")->getComponent<ProgressTracker>();
    // Walks the shed's slots in order and skips the empty ones. The tracker is asked with the item
    // object itself, the slot's first child.
    std::vector<ItemOrigin> inShed;
    for (const auto& slot : scene.find("World/ShedObj/ShedStorage")->children())
        if (slot->childCount() > 0) inShed.push_back(tracker.origins.originOf(slot->child(0)));
    // Order and number both count: the two gifts fill the earlier slots and the unpacked item
    // comes after them.
    EXPECT_EQ(inShed, (std::vector<ItemOrigin>{ItemOrigin::Gift, ItemOrigin::Gift, ItemOrigin::Parcel}));
}

TEST_F(ProgressStakes_Console, AnAchievementUnlockedIsToldOnce) {
    load(save(100));
    quiet();
    // The cast is not checked, so the engine has to be running with the fake service. Its
    // signed-in flag is set before anything is reported.
    auto& service = static_cast<eng::FakeGamesService&>(eng::Engine::get().games());
    service.signedIn = true;
    auto* achievements = eng::Engine::get().scene()->find("GameManager")->getComponent<AchievementsManager>();
    // By the service's identifier, as the game reports it; told by the name registered for it.
    achievements->GetAchievement(AchievementIds::achievement_tax_evasion_gone_wrong, 100);
    EXPECT_EQ(toast(), "\u2605 Achievement unlocked: Tax evasion gone wrong");
    // The first toast has to be gone, or the repeated report below could not be seen to tell
    // nothing.
    quiet();
    achievements->GetAchievement(AchievementIds::achievement_tax_evasion_gone_wrong, 100);
    EXPECT_EQ(toast(), "");
    // A report of 100 unlocks an achievement; 40 is only part of the way, so no toast is due.
    achievements->GetAchievement(AchievementIds::achievement_win_a_benchmark, 40);
    EXPECT_EQ(toast(), "") << "progress short of unlocking is not told";
}

}  // namespace
}  // namespace bb
