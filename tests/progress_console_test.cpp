// End to end through the headless console: the progress beside the game.
// The first game's steps tick as they are done, at each difficulty; the
// toasts tell what a tap came to and take no tap; the progress file beside
// the save comes back with the game, and a damaged one costs only itself.

#include <cmath>
#include <string>
#include <vector>

#include "console_game_test.h"
#include "pcmodel/spec_texts.h"
#include "platform/data_folder.h"
#include "platform/engine.h"

namespace bb {
namespace {

constexpr const char* kShed = "World/ShedObj/ShedStorage/Slot";
constexpr const char* kDumpster = "World/DumpsterObj/DumpsterStorage/Slot";
constexpr const char* kMoveButtons = "Canvas/PcOptionsWindow/PcPage/PcOptionsMoveButtons/";

class Progress_Console : public ConsoleGameTest {
protected:
    Progress_Console() : ConsoleGameTest(7, "bb-progress-console") {}
    void startGame(const std::string& params) {
        run("set-menu loadAction=0 saveName=steps startingYear=1995 " + params);
        run("open-scene 1");
        run("advance 0.05");
    }
    bool shown(const std::string& path) { return get(path)["activeInHierarchy"].get<bool>(); }
    // The list's line of a step, found by its words.
    std::string stepLine(const std::string& words) {
        for (int i = 0; i < 9; ++i) {
            const std::string line = label("Step" + std::to_string(i));
            if (line.find(words) != std::string::npos) return line;
        }
        return {};
    }
    bool ticked(const std::string& words) { return stepLine(words).rfind("\u2713 ", 0) == 0; }
    std::string header() { return label(pathOf("ToggleFirstStepsListButton") + "/Text"); }
    std::string toast() { return shown("Toast") ? label("ToastText") : std::string(); }
    // Lets the toast on screen go.
    void waitOutToasts() {
        for (int i = 0; i < 8 && !toast().empty(); ++i) run("advance 2.6");
    }
    void nextWeek() {
        for (const char* panel : {"Info", "Warning"})
            if (shown(std::string(panel) + "Panel")) run("tap Close" + std::string(panel) + "PanelButton");
        if (!get("NextWeekButton")["active"].get<bool>()) run("advance 60");
        run("tap NextWeekButton");
        run("advance 0.05");
    }
    // The first dumpster slot with a PC, over as many weeks as it takes.
    int dumpsterPc() {
        for (int week = 0; week < 12; ++week) {
            const eng::Json dumpster = run("state")["dumpster"];
            for (size_t i = 0; i < dumpster.size(); ++i)
                if (!dumpster[i].is_null() && dumpster[i]["type"] == 0) return int(i);
            nextWeek();
        }
        return -1;
    }
};

// Difficulty 1 Easy, 2 Normal (both with the gift in the shed), 3 Hard (none).
class Progress_FirstSteps : public Progress_Console, public ::testing::WithParamInterface<int> {};

TEST_P(Progress_FirstSteps, EachStepTicksAsItIsDoneAndTheNextIsPointedAt) {
    const int difficulty = GetParam();
    const bool gift = difficulty != 3;
    startGame("difficulty=" + std::to_string(difficulty) + " sbm=0");
    run("tap CloseHintCardButton");
    const std::string total = gift ? "/9" : "/8";
    ASSERT_TRUE(shown("FirstStepsCard"));
    EXPECT_EQ(header(), "First steps 0" + total + " \u25BE\n\u2192 " + (gift ? "Your gift" : "The Dumpster"));
    EXPECT_FALSE(shown("FirstStepsList"));
    run("tap ToggleFirstStepsListButton");
    EXPECT_TRUE(shown("FirstStepsList"));
    EXPECT_EQ(label("Step0"), gift ? "\u2192 See your gift PC in the Shed" : "\u2192 Look in the Dumpster for free PCs");
    run("advance 0.05");
    EXPECT_EQ(label("StepPointer"), "");
    EXPECT_TRUE(shown("StepPointer"));

    int done = 0;
    if (gift) {
        run("tap EnableShedButton");
        run("advance 0.05");
        EXPECT_TRUE(ticked("gift PC"));
        EXPECT_EQ(toast(), "\u2713 See your gift PC in the Shed");
        ++done;
    }
    run("tap EnableDumpsterButton");
    run("advance 0.05");
    EXPECT_TRUE(ticked("Dumpster"));
    ++done;
    EXPECT_EQ(header(), "First steps " + std::to_string(done) + total + " \u25B4\n\u2192 Tap a PC");
    EXPECT_FALSE(ticked("inspect"));

    const int slot = dumpsterPc();
    ASSERT_GE(slot, 0);
    const bool weekPassed = ticked("Next week");
    run("tap " + itemPath(kDumpster + std::to_string(slot)));
    run("advance 0.05");
    EXPECT_TRUE(ticked("inspect"));
    run("tap " + std::string(kMoveButtons) + "MovePc3Button");
    run("advance 0.05");
    EXPECT_TRUE(ticked("counter"));
    run("tap EnablePcShopButton");
    run("advance 0.1");
    waitOutToasts();
    const float offer = run("state")["counterTotalValue"];
    run("tap PcShopSellButton");
    if (offer >= 25) {
        // The sale is told at once, the step it ticks right after.
        EXPECT_EQ(toast(), "Sold 1 item for " + fixedText(offer, 1));
        run("advance 2.6");
        EXPECT_TRUE(ticked("Sell"));
        EXPECT_EQ(toast(), "\u2713 Sell it at the counter");
    } else {
        EXPECT_FALSE(ticked("Sell")) << "a refused sale sold nothing";
        run("tap CloseInfoPanelButton");
    }
    if (!weekPassed) {
        EXPECT_FALSE(ticked("Next week"));
        nextWeek();
    }
    EXPECT_TRUE(ticked("Next week"));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Progress_FirstSteps, ::testing::Values(1, 2, 3));

TEST_F(Progress_Console, TheOnlineShopTheEventAndTheBillsTickTheirSteps) {
    startGame("difficulty=1 sbm=0");
    run("tap CloseHintCardButton");
    // The online shop first, while the money lasts.
    run("tap OpenComputerPanelButton");
    run("advance 0.05");
    EXPECT_FALSE(shown("FirstStepsCard")) << "the desktop fills the screen";
    run("tap OpenWebsite0Button");
    run("advance 0.05");
    run("tap Listing0");
    const float before = run("state")["money"];
    run("tap OrderProductButton");
    const eng::Json parcels = run("state")["parcels"];
    if (!parcels.empty()) {
        EXPECT_TRUE(ticked("online shop"));
        const int weeks = parcels.back()["weeks"];
        run("advance 3");
        EXPECT_EQ(toast(), "Ordered: the parcel comes in " + std::to_string(weeks) + (weeks == 1 ? " week" : " weeks"));
    } else {
        EXPECT_EQ(run("state")["money"].get<float>(), before);
        EXPECT_FALSE(ticked("online shop"));
    }
    if (shown("InfoPanel")) run("tap CloseInfoPanelButton");
    if (shown("ListingWindow")) run("tap CloseListingWindowButton");
    run("tap CloseComputerPanelButton");
    run("advance 0.05");
    EXPECT_TRUE(shown("FirstStepsCard"));

    // On to the first open event, and the gift into the hall.
    for (int week = 0; week < 4 && !run("state")["event"]["open"].get<bool>(); ++week) nextWeek();
    ASSERT_TRUE(run("state")["event"]["open"].get<bool>());
    run("tap EnableShedButton");
    run("tap " + itemPath(std::string(kShed) + "0"));
    waitOutToasts();
    run("tap " + std::string(kMoveButtons) + "MovePc6Button");
    EXPECT_EQ(toast(), "Moved to Hall");
    EXPECT_FALSE(ticked("benchmark"));
    run("tap EnableBenchmarkButton");
    run("tap StartEventButton");
    run("advance 0.05");
    EXPECT_TRUE(ticked("benchmark"));
    run("tap CloseInfoPanelButton");

    // The bills of the month, paid from the mail.
    for (int week = 0; week < 5 && run("state")["billsToPay"].get<float>() <= 0; ++week) {
        nextWeek();
        if (shown("WarningPanel")) run("tap CloseWarningPanelButton");
    }
    const float bills = run("state")["billsToPay"];
    ASSERT_GT(bills, 0);
    run("tap EnableRoomButton");
    run("tap OpenMailPanelButton");
    waitOutToasts();
    run("tap PayBillsButton");
    run("advance 0.05");
    if (run("state")["billsToPay"].get<float>() == 0) {
        EXPECT_TRUE(ticked("bills"));
    } else {
        EXPECT_FALSE(ticked("bills")) << "not enough money to pay";
    }
}

TEST_F(Progress_Console, ToastsTakeNoTapAndGoByThemselves) {
    startGame("difficulty=2 sbm=0");
    run("tap CloseHintCardButton");
    run("tap EnableShedButton");
    run("advance 0.05");
    ASSERT_EQ(toast(), "\u2713 See your gift PC in the Shed");
    // What lies under the toast is in reach while it shows: the shed's gift.
    run("tap " + itemPath(std::string(kShed) + "0"));
    run("advance 0.05");
    run("tap " + std::string(kMoveButtons) + "MovePc3Button");
    run("advance 0.05");
    EXPECT_EQ(toast(), "\u2713 See your gift PC in the Shed") << "one at a time";
    run("advance 2.5");
    EXPECT_EQ(toast(), "\u2713 Tap a PC to inspect it");
    run("advance 2.5");
    EXPECT_EQ(toast(), "Moved to Counter");
    run("advance 2.5");
    EXPECT_EQ(toast(), "\u2713 Put a PC on the shop's counter");
    run("advance 2.5");
    EXPECT_EQ(toast(), "");
    EXPECT_FALSE(shown("Toast"));
}

TEST_F(Progress_Console, TheProgressFileComesBackWithTheSaveAndADamagedOneCostsOnlyItself) {
    startGame("difficulty=2 sbm=0");
    run("tap CloseHintCardButton");
    run("tap EnableShedButton");
    run("advance 0.05");
    run("tap EnableDumpsterButton");
    run("advance 0.05");
    run("tap OpenGameMenuPanelButton");
    run("tap SaveButton");
    eng::Engine::get().data().flush();
    ASSERT_TRUE(std::filesystem::exists(dir_ / "steps.progress.json"));

    run("set-menu loadAction=1 saveName=steps");
    run("open-scene 1");
    run("advance 0.05");
    EXPECT_EQ(header(), "First steps 2/9 \u25BE\n\u2192 Tap a PC");
    EXPECT_EQ(toast(), "");

    ASSERT_TRUE(eng::Engine::get().data().writeText("steps.progress.json", "{\"stepsDone\": 7}"));
    run("set-menu loadAction=1 saveName=steps");
    run("open-scene 1");
    run("advance 0.05");
    EXPECT_EQ(run("state")["saveName"], "steps") << "the game itself loads";
    EXPECT_EQ(header(), "First steps 0/9 \u25BE\n\u2192 Your gift");
    EXPECT_EQ(toast(), "Your collection book and ledger could not be read: they start anew");
}

}  // namespace
}  // namespace bb
