// End to end through the headless console: what a player hears. Every
// control clicks; a sale rings, a purchase beeps, a refusal buzzes, a win
// cheers, the paddle-ball game bounces and scores. The operations stay
// silent when no control calls them.

#include <string>
#include <vector>

#include "console_game_test.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "trading/pc_shop.h"

namespace bb {
namespace {

using Clips = std::vector<std::string>;

class Sounds_Console : public ConsoleGameTest {
protected:
    Sounds_Console() : ConsoleGameTest(3, "bb-sounds-console") {}
    // A sandbox game with unlimited money, seeded so that the shed's gift
    // sells (its offer is 49.4) and the dumpster's monitor does not (12).
    void startSandbox() {
        run("set-menu loadAction=0 saveName=ears difficulty=2 startingYear=1995 sbm=52 im=on");
        run("open-scene 1");
        run("advance 0.1");
    }
    // The clips played since the last look, by name.
    Clips heard() {
        auto& plays = dynamic_cast<eng::RecordingAudio&>(eng::Engine::get().audio()).plays;
        Clips names;
        for (const auto& p : plays) names.push_back(p.clip);
        plays.clear();
        return names;
    }
    Clips tap(const std::string& path) {
        heard();
        run("tap " + path);
        return heard();
    }
    void toCounter(const std::string& place, const std::string& item, const std::string& move) {
        run("tap Enable" + place + "Button");
        run("tap " + item);
        run("tap " + move);
        run("tap EnablePcShopButton");
        run("advance 0.1");
    }
};

const Clips kClick{"click"};

TEST_F(Sounds_Console, EveryControlClicksAsItIsTouched) {
    startSandbox();
    const char* const taps[] = {"EnableShedButton",         "EnableDumpsterButton",     "EnablePcShopButton",
                                "EnableOutsideButton",      "EnableBenchmarkButton",    "EnableRoomButton",
                                "OpenMailPanelButton",      "CloseMailPanelButton",     "OpenGameMenuPanelButton",
                                "OpenSettingsWindowButton", "CloseSettingsWindowButton", "CloseGameMenuPanelButton",
                                "OpenComputerPanelButton",  "OpenGameBrowserButton",    "OpenGame0Button",
                                "OpenMoneyGambleButton",    "CloseComputerPanelButton", "NextWeekButton"};
    for (const char* control : taps) EXPECT_EQ(tap(control), kClick) << control;

    // A held control sounds as it is pressed, not again as it is let go.
    run("tap OpenComputerPanelButton");
    run("tap OpenGameBrowserButton");
    run("tap OpenGame0Button");
    heard();
    run("hold PlayerMoveUpButton");
    EXPECT_EQ(heard(), kClick);
    run("release PlayerMoveUpButton");
    EXPECT_EQ(heard(), Clips{});
}

TEST_F(Sounds_Console, ABackdropThatClosesItsWindowClicksLikeItsCloseButton) {
    startSandbox();
    const std::vector<std::pair<std::vector<std::string>, std::string>> windows = {
        {{"OpenMailPanelButton"}, "MailPanel"},
        {{"OpenComputerPanelButton", "OpenWebsite0Button", "Listing0"}, "ListingWindow"},
        {{"CloseComputerPanelButton", "OpenGameMenuPanelButton", "OpenSettingsWindowButton"}, "SettingsWindow"}};
    for (const auto& [opening, window] : windows) {
        for (const std::string& control : opening) {
            run("tap " + control);
            run("advance 0.1");
        }
        EXPECT_EQ(tap(window), kClick) << window;
        EXPECT_FALSE(get(window)["activeInHierarchy"].get<bool>()) << window;
    }
    // A message waits for its OK: a tap beside it is refused, and silent.
    run("tap SaveButton");
    heard();
    EXPECT_EQ(error("tap InfoPanel"), "error: InfoPanel is neither a control nor tappable");
    EXPECT_EQ(heard(), Clips{});
}

TEST_F(Sounds_Console, TheCounterRingsASaleAndBuzzesAtRubbish) {
    startSandbox();
    toCounter("Shed", "World/ShedObj/ShedStorage/Slot0/Pc", "MovePc3Button");
    ASSERT_GT(run("state")["counterTotalValue"].get<float>(), 25);
    EXPECT_EQ(tap("PcShopSellButton"), (Clips{"click", "sell"}));

    toCounter("Dumpster", "World/DumpsterObj/DumpsterStorage/Slot0/Monitor", "MoveMonitor3Button");
    ASSERT_LT(run("state")["counterTotalValue"].get<float>(), 25);
    EXPECT_EQ(tap("PcShopSellButton"), (Clips{"click", "error"}));
    EXPECT_EQ(label("InfoText"), "You want me to buy this rubbish?!");
}

TEST_F(Sounds_Console, APurchaseBeepsAndOneThatCannotBePaidBuzzes) {
    startSandbox();
    run("tap EnablePcShopButton");
    run("advance 0.1");
    EXPECT_EQ(tap("World/PcShopObj/PcShopStorage/Slot0/Pc/BuyItemObj"), kClick);
    EXPECT_EQ(tap("Canvas/PcOptionsWindow/PcPage/PcOptionsBuyButtons/BuyItemButton"), (Clips{"click", "buy"}));

    // A normal game that starts in debt.
    run("set-menu loadAction=0 saveName=poor difficulty=3 startingYear=1995 sbm=0");
    run("open-scene 1");
    run("tap EnablePcShopButton");
    run("advance 0.1");
    ASSERT_LT(run("state")["money"].get<float>(), 0);
    // The first item of the stock, a PC or a monitor, each with its own buy page.
    const std::string item = itemPath("World/PcShopObj/PcShopStorage/Slot0");
    const bool pc = item.ends_with("/Pc");
    run("tap " + item + "/BuyItemObj");
    EXPECT_EQ(tap(pc ? "Canvas/PcOptionsWindow/PcPage/PcOptionsBuyButtons/BuyItemButton"
                     : "Canvas/PcOptionsWindow/MonitorPage/MonitorOptionsBuyButtons/BuyItemButton"),
              (Clips{"click", "error"}));
    EXPECT_EQ(label("InfoText"), "You don't have enough money to afford this item");
}

TEST_F(Sounds_Console, AMoveOrAPaymentThatCannotBeMadeBuzzes) {
    startSandbox();
    run("tap OpenMailPanelButton");
    EXPECT_EQ(tap("PayBillsButton"), (Clips{"click", "error"})) << "nothing is due";
    run("tap CloseMailPanelButton");

    // The gift goes to the counter, then back to the shed: a move that is made only clicks.
    toCounter("Shed", "World/ShedObj/ShedStorage/Slot0/Pc", "MovePc3Button");
    run("tap World/PcShopObj/PcShopCounterStorage/Slot0/Pc");
    EXPECT_EQ(tap("MovePc0Button"), kClick);
}

TEST_F(Sounds_Console, TheHallBuzzesAtAMissingEntryAndCheersAWin) {
    startSandbox();
    run("tap NextWeekButton");
    run("tap NextWeekButton");
    ASSERT_TRUE(run("state")["event"]["open"].get<bool>());
    run("tap EnableBenchmarkButton");
    EXPECT_EQ(tap("StartEventButton"), (Clips{"click", "error"}));
    EXPECT_EQ(label("InfoText"), "Move one of the PCs into the event to begin the benchmark");
    run("tap CloseInfoPanelButton");

    run("tap EnableShedButton");
    run("tap World/ShedObj/ShedStorage/Slot0/Pc");
    run("tap MovePc6Button");
    run("tap EnableBenchmarkButton");
    EXPECT_EQ(tap("StartEventButton"), (Clips{"click", "win"}));
    EXPECT_EQ(label("InfoText").rfind("You won 1st place!", 0), 0u) << label("InfoText");
}

TEST_F(Sounds_Console, ThePaddleBallGameBouncesAndScores) {
    startSandbox();
    run("tap OpenComputerPanelButton");
    run("tap OpenGameBrowserButton");
    run("tap OpenGame0Button");
    run("tap StartButton");
    heard();
    run("advance 12");
    const Clips clips = heard();
    const auto count = [&clips](const std::string& name) { return std::count(clips.begin(), clips.end(), name); };
    EXPECT_GT(count("bounce"), 0);
    EXPECT_GT(count("score"), 0) << "the player who does not move loses points";
    EXPECT_EQ(count("bounce") + count("score"), long(clips.size()));
}

TEST_F(Sounds_Console, TheOperationsThemselvesAreSilent) {
    startSandbox();
    toCounter("Shed", "World/ShedObj/ShedStorage/Slot0/Pc", "MovePc3Button");
    heard();
    auto* shop = eng::Engine::get().scene()->find("GameManager")->getComponent<pcShop>();
    shop->sellItems();
    EXPECT_EQ(run("state")["counter"][0], nullptr) << "sold";
    EXPECT_EQ(heard(), Clips{});
}

}  // namespace
}  // namespace bb
