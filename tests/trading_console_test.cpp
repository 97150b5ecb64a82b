// End to end through the headless console, on the game's own catalogue: the
// shop's counter and stock, the bills from reminder to seizure and paying,
// a year of seasons, and a benchmark event entered and run.


#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "console_game_test.h"
#include "pcmodel/spec_texts.h"

namespace bb {
namespace {

// Plays the game by tapping the buttons a player would, and compares the labels with the JSON that
// the state command gives. That JSON is a snapshot, so it is asked for again after the commands
// that change something. These constants are the beginnings of slot paths, completed with a slot
// number. What turns up in the stock, the dumpster or the event hall is not fixed by the tests, so
// they go on week by week until something suitable is there, or check whichever outcome came
// about.
constexpr const char* kShed = "World/ShedObj/ShedStorage/Slot";
constexpr const char* kDumpster = "World/DumpsterObj/DumpsterStorage/Slot";
constexpr const char* kStock = "World/PcShopObj/PcShopStorage/Slot";
constexpr const char* kHall = "World/BenchmarkObj/BenchmarkStorage/Slot";

class Trading_Console : public ConsoleGameTest {
protected:
    Trading_Console() : ConsoleGameTest(5, "bb-trading-console") {}
    bool active(const std::string& path) { return get(path)["active"].get<bool>(); }
    void startGame(const std::string& params) {
        run("set-menu loadAction=0 saveName=e2e " + params);
        run("open-scene 1");
    }
    // The one object of that name on the given page of the options window.
    std::string onPage(const std::string& name, const std::string& page) {
        // The same button name can occur on several pages, so the paths found are searched for the
        // page's name. With no match the bare name is returned, and the command that uses it has
        // to deal with it.
        for (const auto& path : run("find " + name))
            if (path.get<std::string>().find(page) != std::string::npos) return path.get<std::string>();
        return name;
    }
    // A week on: in a normal game after the button's wait.
    eng::Json nextWeek() {
        if (!active("NextWeekButton")) run("advance 60");
        run("tap NextWeekButton");
        return run("state");
    }
    static float money(const eng::Json& state) {
        // JSON has no number for infinity, so unlimited money comes as a string and is turned back
        // into a float here.
        return state["money"].is_string() ? INFINITY : state["money"].get<float>();
    }
};

TEST_F(Trading_Console, TheShopBuysTheCounterAndSellsFromItsStock) {
    startGame("difficulty=1 startingYear=2000 sbm=52");
    eng::Json s = run("state");
    // Type 0 is a PC and type 1 a monitor, throughout these tests. The move buttons are named by
    // type as well, with a number for the place: 0 the shed, 3 the shop's counter, 6 the benchmark
    // hall.
    ASSERT_EQ(s["shed"][0]["type"], 0) << "the starting gift";
    const eng::Json gift = s["shed"][0];

    // The gift goes onto the counter, and the shop values it while shown.
    run("tap EnableShedButton");
    run("tap " + itemPath(std::string(kShed) + "0"));
    run("tap MovePc3Button");
    run("tap EnablePcShopButton");
    // The counter is valued as time passes with the shop in view, so a step is needed before its
    // total is read.
    run("advance 0.1");
    s = run("state");
    EXPECT_EQ(s["counter"][0], gift);
    const float offer = s["counterTotalValue"];
    ASSERT_GT(offer, 0);
    EXPECT_TRUE(active("PcShopSellButton"));
    EXPECT_EQ(label("PcShopSellText"), "Sell items for " + fixedText(offer, 1));

    const float before = money(s);
    run("tap PcShopSellButton");
    s = run("state");
    // The shop refuses a total below 25: at 24.9 the item stays and no money moves, while at 25
    // the whole offer is paid. The gift's worth is not fixed here, so both outcomes are covered.
    if (offer >= 25) {
        EXPECT_FLOAT_EQ(money(s), before + offer);
        EXPECT_EQ(s["counter"][0], nullptr);
        run("advance 0.1");
        EXPECT_FALSE(active("PcShopSellButton"));
    } else {
        EXPECT_EQ(label("InfoText"), "You want me to buy this rubbish?!");
        EXPECT_EQ(s["counter"][0], gift);
        run("tap CloseInfoPanelButton");
    }

    // Weeks go by until the stock offers something the player can afford.
    int slot = -1;
    // Looks through the six stock slots and takes the first filled one whose price is within the
    // player's money. A week passes just if none was found, up to 40 of them.
    for (int week = 0; week < 40 && slot < 0; ++week) {
        for (int i = 0; i < 6 && slot < 0; ++i) {
            const float price = s["storageItemValue"][i];
            if (s["stock"][i] != nullptr && price <= money(s)) slot = i;
        }
        if (slot < 0) s = nextWeek();
    }
    ASSERT_GE(slot, 0);
    run("advance 0.1");
    s = run("state");
    const eng::Json item = s["stock"][slot];
    const float price = s["storageItemValue"][slot];
    const float cash = money(s);
    const std::string itemAt = itemPath(std::string(kStock) + std::to_string(slot));
    EXPECT_EQ(label(itemAt + "/BuyItemObj/PriceText"), fixedText(price, 1));
    run("tap " + itemAt + "/BuyItemObj");
    // The kind of item decides which page of the options window opens, and so which of the buttons
    // named BuyItemButton has to be tapped.
    const bool isPc = item["type"] == 0;
    EXPECT_TRUE(active(isPc ? "PcOptionsBuyButtons" : "MonitorOptionsBuyButtons"));
    run("tap " + onPage("BuyItemButton", isPc ? "PcPage" : "MonitorPage"));
    s = run("state");
    EXPECT_FLOAT_EQ(money(s), cash - price);
    EXPECT_EQ(s["stock"][slot], nullptr);
    // The bought item goes to the shop's counter. Its slot is left open, so the whole counter is
    // searched for an equal record.
    EXPECT_NE(std::find(s["counter"].begin(), s["counter"].end(), item), s["counter"].end());
    EXPECT_FALSE(active("PcOptionsWindow"));
}

// Taking an item off the counter and pressing Sell in the same frame (as a
// script through the console or the page can) sells only what is left.
TEST_F(Trading_Console, ASalePaysForWhatStandsOnTheCounterAtThatMoment) {
    startGame("difficulty=1 startingYear=2000 sbm=0");
    eng::Json s = run("state");
    ASSERT_EQ(s["shed"][0]["type"], 0) << "the starting gift";
    ASSERT_EQ(s["shed"][1]["type"], 1) << "and its monitor";
    const float cash = money(s);
    // What the shop offers for the monitor alone, then for both.
    auto toCounter = [this](const std::string& slot, const char* move) {
        run("tap EnableShedButton");
        run("tap " + itemPath(slot));
        run(std::string("tap ") + move);
        run("tap EnablePcShopButton");
        run("advance 0.1");
        return run("state")["counterTotalValue"].get<float>();
    };
    // The monitor goes first and takes the counter's slot 0, so the PC lands in slot 1, which the
    // path further down relies on.
    const float alone = toCounter(std::string(kShed) + "1", "MoveMonitor3Button");
    const float both = toCounter(std::string(kShed) + "0", "MovePc3Button");
    // If the PC added nothing to the total, the test could not tell which of the two amounts had
    // been paid.
    ASSERT_GT(both, alone);

    // The PC goes back to the shed, and Sell is pressed before the next step.
    run("tap World/PcShopObj/PcShopCounterStorage/Slot1/Pc");
    run("tap MovePc0Button");
    // No time passes between the move and this tap, so the total worked out last still includes
    // the PC. The sale has to value the counter afresh to arrive at the monitor's price alone.
    run("tap PcShopSellButton");
    s = run("state");
    EXPECT_EQ(s["shed"][0]["type"], 0) << "the PC was taken off";
    EXPECT_EQ(s["counter"][1], nullptr);
    // The limit of 25 also applies to what is left, so the monitor alone may be refused even if
    // both together would have been bought.
    if (alone < 25) {
        EXPECT_EQ(label("InfoText"), "You want me to buy this rubbish?!");
        EXPECT_EQ(money(s), cash) << "nothing is paid for";
        EXPECT_EQ(s["counter"][0]["type"], 1) << "the monitor stays";
    } else {
        EXPECT_EQ(money(s), cash + alone) << "only the monitor is paid for";
        EXPECT_EQ(s["counter"][0], nullptr);
    }
}

TEST_F(Trading_Console, UnpaidBillsRemindAndThenTakeTheShed) {
    startGame("difficulty=3 startingYear=2000");
    // Something to lose: a find from the dumpster goes into the shed.
    eng::Json s = run("state");
    int found = -1;
    for (int week = 0; week < 4 && found < 0; ++week) {
        for (int i = 0; i < 10 && found < 0; ++i)
            if (s["dumpster"][i] != nullptr) found = i;
        if (found < 0) s = nextWeek();
    }
    ASSERT_GE(found, 0);
    // The search may have taken some weeks. No bill may have come yet, so that the rise from
    // nothing to the reminder is seen in full.
    ASSERT_EQ(s["billsToPay"], 0.0f) << "found before the first bills";
    run("tap EnableDumpsterButton");
    run("tap " + itemPath(kDumpster + std::to_string(found)));
    run(s["dumpster"][found]["type"] == 0 ? "tap MovePc0Button" : "tap MoveMonitor0Button");
    ASSERT_NE(run("state")["shed"][0], nullptr);

    bool reminded = false, seized = false;
    float last = 0;
    for (int week = 0; week < 40 && !seized; ++week) {
        s = nextWeek();
        const float bills = s["billsToPay"];
        EXPECT_EQ(label("BillsText"), fixedText(bills, 1));
        // A warning is examined just when the amount has changed since the week before. It is then
        // closed, so that it cannot be taken for a later week's warning.
        if (bills != last && active("WarningPanel")) {
            const std::string warning = label("WarningText");
            // The amount tells the two warnings apart. From 250 up to, but not including, 400 it
            // is the reminder; the other case is the seizure, which has already set the bills to
            // 0. One possession is named because the find was the one thing in the shed.
            if (bills >= 250) {
                EXPECT_EQ(warning, "This is an urgent reminder to pay your bills") << bills;
                EXPECT_LT(bills, 400);
                reminded = true;
            } else {
                EXPECT_EQ(bills, 0);
                EXPECT_EQ(warning, "Due to not paying your bills, your 1 possessions have been taken");
                EXPECT_EQ(s["shed"][0], nullptr);
                seized = true;
            }
            run("tap CloseWarningPanelButton");
        }
        last = bills;
    }
    EXPECT_TRUE(reminded);
    EXPECT_TRUE(seized);
}

TEST_F(Trading_Console, BillsArePaidFromTheMail) {
    startGame("difficulty=1 startingYear=2000");
    eng::Json s = run("state");
    while (s["billsToPay"].get<float>() == 0) s = nextWeek();
    const float bills = s["billsToPay"], cash = money(s);
    // The payment below can go through just if the money covers the bills, so the test stops here
    // if it does not.
    ASSERT_GE(cash, bills) << "a first month's bills at the easiest start";
    run("tap OpenMailPanelButton");
    EXPECT_TRUE(active("MailPanel"));
    // The panel fills its amount as time passes, so it gets a short step before the label is read.
    run("advance 0.05");
    EXPECT_EQ(label("MailBillsText"), fixedText(bills, 1));
    run("tap PayBillsButton");
    s = run("state");
    EXPECT_EQ(s["billsToPay"], 0.0f);
    EXPECT_FLOAT_EQ(money(s), cash - bills);
    EXPECT_FALSE(active("MailPanel"));
    EXPECT_EQ(label("BillsText"), "0.0");
    EXPECT_EQ(label("MoneyText"), fixedText(cash - bills, 1));
}

TEST_F(Trading_Console, TheSeasonsTurnThroughAYear) {
    startGame("difficulty=2 startingYear=2001 sbm=52");
    eng::Json s;
    // Thirteen entries let the months 1 to 12 be used as indexes directly, with entry 0 left
    // unused.
    std::vector<float> colours(13, -1);  // the grass's green by month
    for (int week = 0; week < 48; ++week) {
        s = nextWeek();
        const int month = s["month"];
        const float temperature = s["temperature"];
        // The slider ends at 40 degrees either way: at -45 it stands at -40, while the temperature
        // in the state is not cut off.
        EXPECT_FLOAT_EQ(run("get ThermometerSlider")["slider"]["value"].get<float>(),
                        std::clamp(temperature, -40.0f, 40.0f));
        EXPECT_EQ(active("World/RoomObj/Scenery/ChristmasTree"), month == 12) << month;
        EXPECT_EQ(active("World/OutsideObj/Scenery/Snowman"), month == 12) << month;
        const eng::Json colour = run("get World/OutsideObj/Scenery/Grass")["color"];
        // Above zero the grass is more green than blue, and below zero it has the bluish white of
        // snow. Later weeks of a month overwrite earlier ones, so the month's last week counts.
        colours[size_t(month)] = colour[1].get<float>() - colour[2].get<float>();  // green over blue
        if (month == 1) {
            EXPECT_LT(temperature, 0);
        }
        if (month == 7) {
            EXPECT_GT(temperature, 0);
        }
    }
    EXPECT_LT(colours[1], 0) << "a snowy January";
    EXPECT_GT(colours[5], 0) << "a green May";
}

TEST_F(Trading_Console, ABenchmarkEventIsEnteredAndRun) {
    startGame("difficulty=1 startingYear=2000 sbm=52");
    eng::Json s = run("state");
    ASSERT_EQ(s["shed"][0]["type"], 0);
    while (!s["event"]["open"].get<bool>()) s = nextWeek();
    run("tap EnableBenchmarkButton");
    EXPECT_EQ(label("EventText"), s["event"]["text"].get<std::string>());
    EXPECT_FALSE(s["event"]["text"].get<std::string>().empty());
    // The rivals fill slots 0 to 4 of the hall, which leaves slot 5 for the player's PC.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s["hall"][i]["type"], 0) << "rival " << i;

    // A rival shows its specifications without buttons.
    run("tap " + itemPath(std::string(kHall) + "0"));
    EXPECT_TRUE(active("PcOptionsWindow"));
    EXPECT_FALSE(active("PcOptionsMoveButtons"));
    EXPECT_FALSE(active("PcOptionsBuyButtons"));
    run("tap CloseWindowButton");

    // Started too early on purpose: without a PC of the player's the event must ask for one and
    // stay open.
    run("tap StartEventButton");
    EXPECT_EQ(label("InfoText"), "Move one of the PCs into the event to begin the benchmark");
    run("tap CloseInfoPanelButton");

    const eng::Json gift = s["shed"][0];
    run("tap EnableShedButton");
    run("tap " + itemPath(std::string(kShed) + "0"));
    run("tap MovePc6Button");
    s = run("state");
    EXPECT_EQ(s["hall"][5], gift);

    // Money and prize are read before the start, since running the event closes it and may pay
    // out.
    const float cash = money(s);
    const float prize = s["event"]["prize"];
    run("tap EnableBenchmarkButton");
    run("tap StartEventButton");
    s = run("state");
    const std::string result = label("InfoText");
    // A PC needs at least a CPU and RAM to take part, and -1 means that the part is missing.
    // Otherwise the event refuses it and stays open, and the rest of the test does not apply.
    const bool working = gift["pcCpu"] != -1 && gift["pcRam"] != -1;
    if (!working) {
        EXPECT_EQ(result, "Your PC isn't in functional condition");
        EXPECT_TRUE(s["event"]["open"].get<bool>());
        return;
    }
    EXPECT_FALSE(s["event"]["open"].get<bool>());
    const char* const places[] = {"1st", "2nd", "3rd"};
    float won = 0;
    // Finds the place from the message itself. The first place gets the whole prize, the second
    // half and the third a quarter: a prize of 200 gives 200, 100 or 50. If no text matches, won
    // stays 0 and the message must be that of a loss.
    for (int p = 0; p < 3; ++p)
        if (result == std::string("You won ") + places[p] + " place!\nyour reward is " +
                          fixedText(prize * (p == 0 ? 1 : p == 1 ? 0.5f : 0.25f), 1))
            won = prize * (p == 0 ? 1 : p == 1 ? 0.5f : 0.25f);
    if (won == 0) {
        EXPECT_EQ(result.rfind("You lost!\nyour spot: ", 0), 0u) << result;
    }
    EXPECT_FLOAT_EQ(money(s), cash + won);

    // The event can be run once: its button says so.
    run("tap CloseInfoPanelButton");
    EXPECT_EQ(label(pathOf("StartEventButton") + "/Text"), "Event finished");
    run("tap StartEventButton");
    EXPECT_EQ(label("InfoText"), "The event is closed, return later");
    // The second press must not pay the reward again, so the money still holds a single win at
    // most.
    EXPECT_FLOAT_EQ(money(run("state")), cash + won);
}

}  // namespace
}  // namespace bb
