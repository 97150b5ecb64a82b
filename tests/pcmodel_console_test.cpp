// End to end through the headless console: a new game played as a player
// would, with taps on the world's items and the window's controls, on the
// game's own catalogue.


#include <filesystem>
#include <memory>
#include <string>

#include "console_game_test.h"
#include "pcmodel/catalogue_store.h"
#include "pcmodel/spec_texts.h"

namespace bb {
namespace {

// The helpers send text commands and read the JSON replies, so these tests reach the game through
// its console, apart from the catalogue used to work out expected texts.
class PcModel_Console : public ConsoleGameTest {
protected:
    PcModel_Console() : ConsoleGameTest(11, "bb-pcs-console") {}
    bool active(const std::string& path) { return get(path)["active"].get<bool>(); }
    // The menu parameters have to be set before the scene is opened, as the new game starts from
    // them.
    void startGame(const std::string& params) {
        run("set-menu loadAction=0 saveName=e2e " + params);
        run("open-scene 1");
    }
    const Database& db() const { return catalogue(); }
};

// Prefixes of scene paths; the slot's index is appended, so "0" gives the first slot of the shed.
constexpr const char* kShed = "World/ShedObj/ShedStorage/Slot";
constexpr const char* kDumpster = "World/DumpsterObj/DumpsterStorage/Slot";

TEST_F(PcModel_Console, TheStartingGiftIsInspectedAndMovedOntoTheDesk) {
    startGame("difficulty=1 startingYear=1995");
    eng::Json s = run("state");
    EXPECT_EQ(s["year"], 1995);
    // The month and week are not given to startGame, so only their bounds can be checked.
    EXPECT_GE(s["month"].get<int>(), 1);
    EXPECT_LE(s["month"].get<int>(), 11);
    EXPECT_LE(s["week"].get<int>(), 3);
    EXPECT_EQ(s["nextWeekShown"], false);
    EXPECT_EQ(s["billsToPay"], 0.0f);
    ASSERT_EQ(s["shed"][0]["type"], 0);
    ASSERT_EQ(s["shed"][1]["type"], 1);
    EXPECT_EQ(s["desk"].size(), 2u);
    // Both records are copied out here because s is replaced by a later state, and they are needed
    // for the comparison after the moves.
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
    // In the shed a computer can be moved, but its parts cannot be swapped.
    EXPECT_FALSE(active("PcSwapPartsButton"));
    // Button 5 leads to the second desk place, desk[1] in the state, and button 4 to desk[0].
    run("tap MovePc5Button");
    EXPECT_FALSE(active("PcOptionsWindow"));

    run("tap " + itemPath(std::string(kShed) + "1"));
    EXPECT_EQ(label("MonitorSpecsText"), screenText(db().GetPcMonitor(monitor["pcMonitor"])->screen));
    // The first desk place holds no computer, so a monitor cannot be put there; the second has
    // just received one.
    EXPECT_EQ(error("tap MoveMonitor4Button"), "error: MoveMonitor4Button is not interactable");
    run("tap MoveMonitor5Button");

    s = run("state");
    // On the desk the monitor stops being a record of its own: its id goes into the computer's
    // pcMonitor field, and the rest of that record must stay as it was.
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
    // The refusal leaves the options window open beneath the message, so both are closed in turn.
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
    // A find at position 0 tests that the reply starts with "error: ", whatever text follows.
    EXPECT_EQ(error("tap NextWeekButton").rfind("error: ", 0), 0u) << "the button waits its month's length";
    // Six presses are more than the four weeks of a month, so the step from week 4 to week 1 is
    // crossed at least once.
    for (int press = 0; press < 6; ++press) {
        // Each press hides the button again, so time has to be advanced before every one of them.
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
        // An event is open in weeks 1 and 3, every second week.
        EXPECT_EQ(s["event"]["open"], week == 1 || week == 3);
    }
}

TEST_F(PcModel_Console, ASandboxYearFillsTheDumpsterWithItemsToTake) {
    startGame("difficulty=3 startingYear=2003 sbm=52");
    eng::Json s = run("state");
    const int startMonth = s["month"], startWeek = s["week"];
    int taken = 0;
    // 12 months of 4 weeks make 48 presses, exactly one year, so the month and week end where they
    // began and only the year moves on.
    for (int press = 0; press < 48; ++press) {
        ASSERT_TRUE(active("NextWeekButton")) << "a sandbox game never waits";
        run("tap NextWeekButton");
        s = run("state");
        for (int i = 0; i < 10 && taken < 3; ++i) {
            if (s["dumpster"][i] == nullptr) continue;
            // Copied before the tap, because s is read anew after the move and the slot is then
            // empty.
            const eng::Json record = s["dumpster"][i];
            run("tap EnableDumpsterButton");
            run("tap " + itemPath(kDumpster + std::to_string(i)));
            // Computers and monitors have separate windows with their own buttons; button 0 sends
            // either to the shed.
            run(record["type"] == 0 ? "tap MovePc0Button" : "tap MoveMonitor0Button");
            s = run("state");
            // The shed starts empty at this difficulty, so the items land in slots 0, 1 and 2 in
            // the order taken.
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
