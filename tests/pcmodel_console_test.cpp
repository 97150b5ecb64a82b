// End to end through the headless console: a new game played as a player
// would, with taps on the world's items and the window's controls, on the
// game's own catalogue.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/console.h"
#include "pcmodel/catalogue_store.h"
#include "pcmodel/spec_texts.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "records/menu_params.h"
#include "scenes/scenes.h"

namespace bb {
namespace {

class PcModel_Console : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine& engine = eng::Engine::get();
        engine.reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "bb-pcs-console-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine.setDataFolder(std::make_unique<eng::DataFolder>(dir_));
        engine.random().setSeed(11);
        registerScenes();
    }
    void TearDown() override {
        eng::Engine::get().reset();
        menuParams() = MenuParams{};
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // The answer of one command, which must not be an error.
    eng::Json run(const std::string& line) {
        const std::string answer = console_.execute(line);
        EXPECT_NE(answer.rfind("error: ", 0), 0u) << line << " -> " << answer;
        return answer.rfind("error: ", 0) == 0 ? eng::Json() : eng::Json::parse(answer);
    }
    std::string error(const std::string& line) { return console_.execute(line); }
    std::string label(const std::string& path) { return run("get " + path)["label"].get<std::string>(); }
    bool active(const std::string& path) { return run("get " + path)["active"].get<bool>(); }
    void startGame(const std::string& params) {
        run("set-menu loadAction=0 saveName=e2e " + params);
        run("open-scene 1");
    }
    // The name of the item in a slot (Pc or Monitor).
    std::string itemPath(const std::string& slot) {
        const eng::Json children = run("get " + slot)["children"];
        return children.empty() ? std::string() : slot + "/" + children[0].get<std::string>();
    }
    const Database& db() const { return catalogue(); }

    std::filesystem::path dir_;
    Console console_{eng::Engine::get()};
};

constexpr const char* kShed = "World/ShedObj/ShedStorage/Slot";
constexpr const char* kDumpster = "World/DumpsterObj/DumpsterStorage/Slot";

TEST_F(PcModel_Console, TheStartingGiftIsInspectedAndMovedOntoTheDesk) {
    startGame("difficulty=1 startingYear=1995");
    eng::Json s = run("state");
    EXPECT_EQ(s["year"], 1995);
    EXPECT_GE(s["month"].get<int>(), 1);
    EXPECT_LE(s["month"].get<int>(), 11);
    EXPECT_LE(s["week"].get<int>(), 3);
    EXPECT_EQ(s["nextWeekShown"], false);
    EXPECT_EQ(s["billsToPay"], 0.0f);
    ASSERT_EQ(s["shed"][0]["type"], 0);
    ASSERT_EQ(s["shed"][1]["type"], 1);
    EXPECT_EQ(s["desk"].size(), 2u);
    const eng::Json pc = s["shed"][0];
    const eng::Json monitor = s["shed"][1];

    run("tap EnableShedButton");
    const std::string pcPath = itemPath(std::string(kShed) + "0");
    EXPECT_TRUE(run("get " + pcPath)["tappable"].get<bool>());
    run("tap " + pcPath);
    EXPECT_TRUE(active("PcOptionsWindow"));
    EXPECT_EQ(label("CpuText"), cpuText(db().GetPcCpu(pc["pcCpu"])));
    EXPECT_EQ(label("RamText"), ramText(db().GetPcRam(pc["pcRam"])));
    EXPECT_EQ(label("GpuText"), gpuText(db().GetPcGpu(pc["pcGpu"])));
    EXPECT_EQ(label("HddText"), hddText(db().GetPcHdd(pc["pcHdd"])));
    EXPECT_TRUE(active("PcOptionsMoveButtons"));
    EXPECT_FALSE(active("PcSwapPartsButton"));
    run("tap MovePc5Button");
    EXPECT_FALSE(active("PcOptionsWindow"));

    run("tap " + itemPath(std::string(kShed) + "1"));
    EXPECT_EQ(label("MonitorSpecsText"), screenText(db().GetPcMonitor(monitor["pcMonitor"])->screen));
    EXPECT_EQ(error("tap MoveMonitor4Button"), "error: MoveMonitor4Button is not interactable");
    run("tap MoveMonitor5Button");

    s = run("state");
    eng::Json expected = pc;
    expected["pcMonitor"] = monitor["pcMonitor"];
    EXPECT_EQ(s["desk"][0], nullptr);
    EXPECT_EQ(s["desk"][1], expected);
    EXPECT_EQ(s["shed"][0], nullptr);
    EXPECT_EQ(s["shed"][1], nullptr);

    // The hall refuses while no event is open, on the info panel.
    run("tap EnableRoomButton");
    run("tap World/RoomObj/DeskPosition1/Pc");
    run("tap MovePc6Button");
    EXPECT_TRUE(active("InfoPanel"));
    EXPECT_EQ(label("InfoText"), "There is no currently open event\n(events happen every 2 weeks)");
    EXPECT_TRUE(active("PcOptionsWindow"));
    run("tap CloseInfoPanelButton");
    run("tap CloseWindowButton");
    EXPECT_FALSE(active("PcOptionsWindow"));
}

TEST_F(PcModel_Console, WeeksPassWithTheButtonsWaitAndTheDumpsterRefills) {
    startGame("difficulty=3 startingYear=1998");
    eng::Json s = run("state");
    EXPECT_EQ(s["shed"][0], nullptr) << "no gift at difficulty 3";
    int month = s["month"], week = s["week"];
    EXPECT_EQ(error("tap NextWeekButton").rfind("error: ", 0), 0u) << "the button waits its month's length";
    for (int press = 0; press < 6; ++press) {
        run("advance 60");
        EXPECT_TRUE(active("NextWeekButton"));
        run("tap NextWeekButton");
        s = run("state");
        week += 1;
        if (week > 4) {
            week = 1;
            month += 1;
        }
        EXPECT_EQ(s["week"], week);
        EXPECT_EQ(s["month"], month);
        EXPECT_EQ(s["nextWeekShown"], false);
        EXPECT_EQ(label("WeekText"), "Week " + std::to_string(week) + "/4");
        EXPECT_EQ(s["event"]["open"], week == 1 || week == 3);
    }
}

TEST_F(PcModel_Console, ASandboxYearFillsTheDumpsterWithItemsToTake) {
    startGame("difficulty=3 startingYear=2003 sbm=52");
    eng::Json s = run("state");
    const int startMonth = s["month"], startWeek = s["week"];
    int taken = 0;
    for (int press = 0; press < 48; ++press) {
        ASSERT_TRUE(active("NextWeekButton")) << "a sandbox game never waits";
        run("tap NextWeekButton");
        s = run("state");
        for (int i = 0; i < 10 && taken < 3; ++i) {
            if (s["dumpster"][i] == nullptr) continue;
            const eng::Json record = s["dumpster"][i];
            run("tap EnableDumpsterButton");
            run("tap " + itemPath(kDumpster + std::to_string(i)));
            run(record["type"] == 0 ? "tap MovePc0Button" : "tap MoveMonitor0Button");
            s = run("state");
            EXPECT_EQ(s["shed"][taken], record);
            EXPECT_EQ(s["dumpster"][i], nullptr);
            ++taken;
        }
    }
    EXPECT_EQ(s["year"], 2004);
    EXPECT_EQ(s["month"], startMonth);
    EXPECT_EQ(s["week"], startWeek);
    EXPECT_EQ(label("YearMonthText").rfind("2004 ", 0), 0u);
    EXPECT_EQ(taken, 3) << "a year of refills offers more than three items";
    // What was taken out stays through the refills.
    run("tap NextWeekButton");
    EXPECT_NE(run("state")["shed"][2], nullptr);
}

}  // namespace
}  // namespace bb
