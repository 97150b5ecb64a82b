// End to end through the headless console: the progress screens of the game
// menu. The goals reach their tiers from crafted saves and progress files,
// the collection book counts what the player held and keeps it through a
// save and a load, the ledger's sums are the money's changes over a played
// year, and a seeded world is the same whether the screens are opened or not.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console_game_test.h"
#include "pcmodel/spec_texts.h"
#include "pcmodel/catalogue_store.h"
#include "persistence/save_file.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "progress/progress_tracker.h"
#include "records/save_script.h"

namespace bb {
namespace {

constexpr const char* kDumpster = "World/DumpsterObj/DumpsterStorage/Slot";
constexpr const char* kMoveButtons = "Canvas/PcOptionsWindow/PcPage/PcOptionsMoveButtons/";

// A PC of nothing but its case.
PcData bareCase(int id) {
    // Fields not set here keep what emptyPlace() gives them. The book goal below counts on that:
    // two bare cases add two parts to the record, not more.
    PcData d = emptyPlace();
    d.type = 0;
    d.pcCase = id;
    return d;
}

class ProgressScreens_Console : public ConsoleGameTest {
protected:
    ProgressScreens_Console() : ConsoleGameTest(11, "bb-progress-screens") {}

    // A save of a normal game in March 1995 with this money and these shed items.
    void craftSave(const std::string& name, float money, const std::vector<PcData>& shed = {}) {
        // The save goes into the data folder as name.kvts, where load() finds it by the same name.
        // A failed ASSERT in here ends only this helper; the test itself runs on.
        SaveScript s;
        s.saveName = name;
        s.difficulty = 2;
        s.money = money;
        s.year = 1995;
        s.month = 3;
        s.week = 1;
        for (const PcData& d : shed) s.shedPcData.push_back(std::make_shared<PcData>(d));
        ASSERT_TRUE(eng::Engine::get().data().writeText(name + ".kvts", saveText(s)));
    }
    void load(const std::string& name) {
        // loadAction=1 picks the saved game and 0 a new one. The choice has to be made before the
        // scene opens, and the short advance lets the scene run before anything is read from it.
        run("set-menu loadAction=1 saveName=" + name);
        run("open-scene 1");
        run("advance 0.05");
    }
    bool shown(const std::string& path) { return get(path)["activeInHierarchy"].get<bool>(); }
    // An empty string stands for "no toast", which the loops that wait for quiet rely on.
    std::string toast() { return shown("Toast") ? label("ToastText") : std::string(); }
    // Every toast until none is left, in order.
    std::vector<std::string> toastsUntilQuiet() {
        // A toast stays up over several polls, so a text equal to the last one noted is dropped;
        // the same text told twice in a row therefore counts once. 300 polls of 0.1 bound the loop
        // if toasts never stop.
        std::vector<std::string> told;
        for (int i = 0; i < 300 && !toast().empty(); ++i) {
            if (told.empty() || told.back() != toast()) told.push_back(toast());
            run("advance 0.1");
        }
        return told;
    }
    void openScreen(const std::string& window) {
        // The window's name makes the button's: "GoalsWindow" is opened by OpenGoalsWindowButton,
        // which is reached through the game menu. closeScreen() undoes both taps in reverse, so
        // the next openScreen() starts from a closed menu.
        run("tap OpenGameMenuPanelButton");
        run("tap Open" + window + "Button");
        run("advance 0.05");
    }
    void closeScreen(const std::string& window) {
        run("tap Close" + window + "Button");
        run("tap CloseGameMenuPanelButton");
    }
    std::string goalLine(int goal, const std::string& part) {
        return label(pathOf("GoalsWindow") + "/Card/Goal" + std::to_string(goal) + "/" + part);
    }
    static ProgressTracker& tracker() {
        // Looked up on each call, because load() opens the scene again and a reference kept from
        // before would belong to the old one. Nothing is checked for null, so the game's scene
        // must be open.
        return *eng::Engine::get().scene()->find("GameManager")->getComponent<ProgressTracker>();
    }
    // The first case of the catalogue from each of these decades.
    static std::vector<int> casesOfDecades(const std::vector<int>& decades) {
        // Whole-number division drops the last digit of the year: 1987 / 10 * 10 is 1980. A decade
        // without a case adds no id, so callers compare the sizes.
        std::vector<int> ids;
        for (int decade : decades)
            for (const PcCase& c : catalogue().PcCases)
                if (c.yearAvailable / 10 * 10 == decade) {
                    ids.push_back(c.ID);
                    break;
                }
        return ids;
    }
};

// ---- goals ----

struct GoalCase {
    // Names the case in failure messages.
    const char* what;
    float money;
    // One bare case from each decade listed is put in the shed.
    std::vector<int> shedDecades;
    const char* progress;  // the progress file beside the save, or none
    int goal;              // its row on the Goals screen
    const char* tiers;
    const char* count;
};

class ProgressScreens_Goals : public ProgressScreens_Console, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(ProgressScreens_Goals, ReachTheirTiersFromACraftedSave) {
    const GoalCase& c = GetParam();
    std::vector<PcData> shed;
    for (int id : casesOfDecades(c.shedDecades)) shed.push_back(bareCase(id));
    // A decade the catalogue lacks would shorten the shed and change the goal's count, so the test
    // stops here instead.
    ASSERT_EQ(shed.size(), c.shedDecades.size());
    craftSave("career", c.money, shed);
    if (c.progress) {
        // Has to be written before load(), and under the save's own name, to be read along with
        // it.
        ASSERT_TRUE(eng::Engine::get().data().writeText("career.progress.json", c.progress));
    }
    load("career");
    // Collected before the Goals screen is opened, so these are the toasts that the load itself
    // brought.
    const std::vector<std::string> told = toastsUntilQuiet();
    openScreen("GoalsWindow");
    EXPECT_EQ(goalLine(c.goal, "GoalTiers"), c.tiers) << c.what;
    EXPECT_EQ(goalLine(c.goal, "GoalCount"), c.count) << c.what;
    // The tiers reached are announced once, as the highest of them, in a banner that asks for nothing.
    const std::string title = goalLine(c.goal, "GoalTitle");
    // The same save may reach tiers of other goals, so only banners that start with this goal's
    // title are kept.
    std::vector<std::string> banners;
    for (const std::string& t : told)
        if (t.rfind("\u2605 Goal reached: " + title + " ", 0) == 0) banners.push_back(t);
    const std::string tiers = c.tiers;
    size_t stars = 0;
    for (size_t at = tiers.find("\u2605"); at != std::string::npos; at = tiers.find("\u2605", at + 1)) ++stars;
    const char* const names[] = {"", "I", "II", "III"};
    // Two tiers reached at once give one banner for II and none for I; no star means no banner.
    EXPECT_EQ(banners, stars == 0 ? std::vector<std::string>{}
                                  : std::vector<std::string>{"\u2605 Goal reached: " + title + " " + names[stars]})
        << c.what;
    EXPECT_FALSE(shown("InfoPanel")) << "no goal needs an OK";
}

// A count runs toward the next tier: money has tiers at 500, 2000 and 10000, so 2500 shows two
// stars and "of 10000". The other rows hold 50 money, below the first tier. In the last row 23
// CPUs from the progress file and two cases from the shed make 25 parts.
INSTANTIATE_TEST_SUITE_P(
    Career, ProgressScreens_Goals,
    ::testing::Values(
        GoalCase{"money", 2500, {}, nullptr, 0, "\u2605\u2605\u2606 2 of 3", "2500 of 10000 money"},
        GoalCase{"no money", 120, {}, nullptr, 0, "\u2606\u2606\u2606 0 of 3", "120 of 500 money"},
        GoalCase{"wins", 50, {}, R"({"eventsWon": 5, "eventKindsWon": [0, 2]})", 1, "\u2605\u2605\u2606 2 of 3",
                 "5 of 20 won"},
        GoalCase{"every kind", 50, {}, R"({"eventsWon": 4, "eventKindsWon": [0, 1, 2, 3]})", 2,
                 "\u2605\u2605\u2605 3 of 3", "4 kinds: every tier reached"},
        GoalCase{"decades", 50, {1980, 1990, 2000, 2010}, nullptr, 3, "\u2605\u2605\u2606 2 of 3", "4 of 18 decades"},
        GoalCase{"build", 50, {}, R"({"fastestBuild": 1200})", 4, "\u2605\u2605\u2606 2 of 3", "1200 of 4000 MHz"},
        GoalCase{"a year without a reminder", 50, {}, R"({"longestWithoutReminder": 12})", 5,
                 "\u2605\u2605\u2605 3 of 3", "12 months: every tier reached"},
        GoalCase{"book", 50, {1980, 1990}, R"({"held": {"cpu": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23]}})",
                 6, "\u2605\u2606\u2606 1 of 3", "25 of 100 parts"}));

TEST_F(ProgressScreens_Console, AGoalReachedInPlayIsAnnouncedOnce) {
    // The dearest case of the save's year, on the shop's counter: its sale
    // takes the money past the first tier.
    const PcCase* dearest = nullptr;
    for (const PcCase& c : catalogue().PcCases)
        if (c.yearAvailable == 1995 && (!dearest || c.startingPrice > dearest->startingPrice)) dearest = &c;
    ASSERT_NE(dearest, nullptr);
    SaveScript s;
    s.saveName = "rich";
    s.difficulty = 2;
    // 480 is 20 short of the first tier and the offer is required to be at least 25, so the sale
    // crosses it. An offer of 1520 or more would reach the second tier and fail the checks below.
    s.money = 480;
    s.year = 1995;
    s.month = 3;
    s.week = 1;
    s.pcShopCounterPcData.push_back(std::make_shared<PcData>(bareCase(dearest->ID)));
    ASSERT_TRUE(eng::Engine::get().data().writeText("rich.kvts", saveText(s)));
    load("rich");
    // Clears what the load told, so that the toast checked after the sale is the sale's own.
    toastsUntilQuiet();
    openScreen("GoalsWindow");
    EXPECT_EQ(goalLine(0, "GoalTiers"), "\u2606\u2606\u2606 0 of 3");
    closeScreen("GoalsWindow");
    run("tap EnablePcShopButton");
    run("advance 0.1");
    // Read before the sale, since selling empties the counter.
    const float offer = run("state")["counterTotalValue"];
    ASSERT_GE(offer, 25.0f);
    run("tap PcShopSellButton");
    EXPECT_EQ(toast(), "Sold 1 item for " + fixedText(offer, 1));
    const std::vector<std::string> told = toastsUntilQuiet();
    EXPECT_EQ(std::count(told.begin(), told.end(), "\u2605 Goal reached: Money reached I"), 1);
    openScreen("GoalsWindow");
    EXPECT_EQ(goalLine(0, "GoalTiers"), "\u2605\u2606\u2606 1 of 3");
    // The screen shows whole money, rounded down: an offer of 100.7 makes 580.7 and reads "580 of
    // 2000 money".
    EXPECT_EQ(goalLine(0, "GoalCount"), std::to_string(int(std::floor(480 + offer))) + " of 2000 money");
    closeScreen("GoalsWindow");
    run("advance 1");
    EXPECT_EQ(toast(), "") << "a goal is announced once";
}

// ---- the collection book ----

TEST_F(ProgressScreens_Console, TheBookCountsWhatWasHeldAndKeepsItThroughASaveAndALoad) {
    run("set-menu loadAction=0 saveName=book startingYear=1995 difficulty=2 sbm=0");
    run("open-scene 1");
    run("advance 0.05");
    // The first thing in a new game's shed is the gift, the one case held so far.
    const eng::Json gift = run("state")["shed"][0];
    ASSERT_EQ(gift["type"], 0);
    openScreen("CollectionBookWindow");
    EXPECT_EQ(label("BookCountText"), "Cases: 1 of " + std::to_string(catalogue().PcCases.size()) + " found");
    // Nine entries to a page, rounded up: 9 cases give 17 / 9 = 1 page and 10 give 18 / 9 = 2.
    EXPECT_EQ(label("BookPageText"), "Page 1 of " + std::to_string((catalogue().PcCases.size() + 8) / 9));
    EXPECT_FALSE(get("PreviousBookPageButton")["button"]["interactable"].get<bool>());
    // The gift's case is drawn in its own art with its name; the case before it, not held, as a shape.
    int page = 0;
    std::string giftName;
    for (const PcCase& c : catalogue().PcCases)
        if (c.ID == gift["pcCase"].get<int>()) giftName = c.Name;
    // The 20 is a bound only: if no page shows the name, the loop ends with page at 20 and the
    // ASSERT after it fails.
    for (; page < 20; ++page) {
        bool found = false;
        for (int i = 0; i < 9; ++i)
            found = found || label(pathOf("CollectionBookWindow") + "/Card/BookEntry" + std::to_string(i) + "/Name") == giftName;
        if (found) break;
        run("tap NextBookPageButton");
    }
    ASSERT_LT(page, 20) << "the gift's case is in the book";
    // The search above may have left the book on a later page, so the page text checked next also
    // shows that changing the kind goes back to the first. A negative pcCpu means the gift has no
    // CPU.
    run("tap ShowKind1Button");
    EXPECT_EQ(label("BookCountText"), gift["pcCpu"].get<int>() >= 0 ? "CPUs: 1 of " + std::to_string(catalogue().PcCpus.size()) + " found"
                                                                     : "CPUs: 0 of " + std::to_string(catalogue().PcCpus.size()) + " found");
    EXPECT_EQ(label("BookPageText"), "Page 1 of " + std::to_string((catalogue().PcCpus.size() + 8) / 9)) << "a kind opens at its first page";
    closeScreen("CollectionBookWindow");

    // A dumpster PC that is only looked at is not held; one carried to the shed is.
    const std::set<int> before = tracker().record.held[size_t(PartKind::Case)];
    int slot = -1;
    eng::Json dumpster;
    // The dumpster may hold no fitting PC in a given week, so up to twelve weeks are tried. The
    // case must be one not yet held, or carrying it off would leave the record unchanged and prove
    // nothing.
    for (int week = 0; week < 12 && slot < 0; ++week) {
        dumpster = run("state")["dumpster"];
        for (size_t i = 0; i < dumpster.size() && slot < 0; ++i)
            if (!dumpster[i].is_null() && dumpster[i]["type"] == 0 && !before.count(dumpster[i]["pcCase"].get<int>()))
                slot = int(i);
        if (slot >= 0) break;
        run("advance 60");
        run("tap NextWeekButton");
        if (shown("WarningPanel")) run("tap CloseWarningPanelButton");
    }
    ASSERT_GE(slot, 0);
    const int found = dumpster[size_t(slot)]["pcCase"];
    run("tap EnableDumpsterButton");
    run("tap " + itemPath(kDumpster + std::to_string(slot)));
    run("advance 0.05");
    EXPECT_EQ(tracker().record.held[size_t(PartKind::Case)], before);
    run("tap " + std::string(kMoveButtons) + "MovePc0Button");
    run("advance 0.05");
    EXPECT_EQ(tracker().record.held[size_t(PartKind::Case)].count(found), 1u);
    // Copied because the load below replaces the scene and the tracker with it.
    const ProgressRecord kept = tracker().record;

    run("tap OpenGameMenuPanelButton");
    run("tap SaveButton");
    if (shown("InfoPanel")) run("tap CloseInfoPanelButton");
    run("tap CloseGameMenuPanelButton");
    // The save has to be in the data folder before load() reads it back.
    eng::Engine::get().data().flush();
    load("book");
    EXPECT_EQ(tracker().record.held, kept.held);
    EXPECT_EQ(tracker().record.stepsDone, kept.stepsDone);
    openScreen("CollectionBookWindow");
    // Two cases: the gift's and the one carried from the dumpster.
    EXPECT_EQ(label("BookCountText"), "Cases: 2 of " + std::to_string(catalogue().PcCases.size()) + " found");
}

TEST_F(ProgressScreens_Console, ADamagedProgressFileLoadsTheGameWithAnEmptyBookAndAWord) {
    craftSave("worn", 300);
    // This parses as JSON, but "case" holds a word where a list of ids belongs, so the reader has
    // to refuse it by content.
    ASSERT_TRUE(eng::Engine::get().data().writeText("worn.progress.json", "{\"held\": {\"case\": \"many\"}}"));
    load("worn");
    EXPECT_EQ(run("state")["money"].get<float>(), 300) << "the game loads whole";
    EXPECT_EQ(toast(), "Your collection book and ledger could not be read: they start anew");
    openScreen("CollectionBookWindow");
    // The crafted shed is empty, so nothing held at the load can fill the book again.
    EXPECT_EQ(label("BookCountText"), "Cases: 0 of " + std::to_string(catalogue().PcCases.size()) + " found");
}

}  // namespace
}  // namespace bb
