// End to end through the headless console: the benchmark hall tells the
// player where its event stands. With no event, what comes next and when,
// and no live start button; with one open, the prize of each place and when
// it closes; after the run, the player's place on the board.

#include <string>

#include "benchmark/benchmark_events.h"
#include "calendar/time_system.h"
#include "console_game_test.h"
#include "pcmodel/spec_texts.h"

namespace bb {
namespace {

class Hall_Console : public ConsoleGameTest {
protected:
    Hall_Console() : ConsoleGameTest(3, "bb-hall-console") {}
    // A sandbox game whose gift wins the first event it enters.
    void startSandbox() {
        run("set-menu loadAction=0 saveName=hall difficulty=2 startingYear=1995 sbm=52 im=on");
        run("open-scene 1");
        run("tap EnableBenchmarkButton");
    }
    bool startIsLive() { return get("StartEventButton")["button"]["interactable"].get<bool>(); }
    std::string board(int line) { return label(line < 0 ? "BoardTitle" : "BoardPlace" + std::to_string(line)); }
    static std::string nameOf(WeeklyEvent kind) {
        const std::string d = benchmarkEvents::descriptionOf(int(kind));
        return d.substr(0, d.find('\n'));
    }
};

TEST_F(Hall_Console, WithNoEventTheBoardSaysWhatComesNextAndStartIsNotLive) {
    startSandbox();
    const eng::Json s = run("state");
    ASSERT_EQ(s["week"], 1);
    ASSERT_FALSE(s["event"]["open"].get<bool>());
    const WeeklyEvent next = timeSystem::weeklyEventOf(3, s["month"]);
    EXPECT_EQ(board(-1), "No event open");
    EXPECT_EQ(board(0), "Next: " + nameOf(next));
    EXPECT_EQ(board(1), "Opens in week 3");
    EXPECT_EQ(board(2), "1st place pays " + fixedText(benchmarkEvents::prizeOf(int(next)), 1));
    EXPECT_EQ(label("HallStatusText"), "No event this week. The next one opens in week 3.");
    EXPECT_EQ(label("EventText"), "");
    EXPECT_FALSE(startIsLive());
    EXPECT_EQ(label(pathOf("StartEventButton") + "/Text"), "No event open");
    EXPECT_EQ(error("tap StartEventButton").rfind("error: ", 0), 0u);
}

TEST_F(Hall_Console, AnOpenEventShowsThePrizeOfEachPlaceAndWhenItCloses) {
    startSandbox();
    run("tap NextWeekButton");
    run("tap NextWeekButton");
    const eng::Json s = run("state");
    ASSERT_TRUE(s["event"]["open"].get<bool>());
    const float prize = s["event"]["prize"];
    EXPECT_EQ(board(-1), "Prizes");
    const char* const places[] = {"1st place   ", "2nd place   ", "3rd place   "};
    const float shares[] = {1, 0.5f, 0.25f};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(board(i), places[i] + fixedText(prize * shares[i], 1)) << i;
    EXPECT_EQ(label("HallStatusText"), "Closes at the end of week 3. Enter a PC without its monitor.");
    EXPECT_EQ(label("EventText"), s["event"]["text"].get<std::string>());
    EXPECT_TRUE(startIsLive());
    EXPECT_EQ(label(pathOf("StartEventButton") + "/Text"), "Start benchmark");
}

TEST_F(Hall_Console, TheRunPutsThePlayersPlaceOnTheBoardUntilTheHallIsCleared) {
    startSandbox();
    run("tap NextWeekButton");
    run("tap NextWeekButton");
    run("tap EnableShedButton");
    run("tap World/ShedObj/ShedStorage/Slot0/Pc");
    run("tap MovePc6Button");
    run("tap EnableBenchmarkButton");
    const float prize = run("state")["event"]["prize"];
    run("tap StartEventButton");
    ASSERT_EQ(label("InfoText"), "You won 1st place!\nyour reward is " + fixedText(prize, 1));
    EXPECT_EQ(board(-1), "Your place: 1st of 6");
    EXPECT_EQ(board(0), "1st place   " + fixedText(prize, 1) + "   < You");
    EXPECT_EQ(board(1), "2nd place   " + fixedText(prize / 2, 1));
    EXPECT_EQ(label("HallStatusText"), "Finished. The next event opens next month, in week 1.");
    EXPECT_FALSE(startIsLive());
    EXPECT_EQ(label(pathOf("StartEventButton") + "/Text"), "Event finished");
    run("tap CloseInfoPanelButton");

    // Week 4 clears the hall; the player's entry stays on its table.
    const int month = run("state")["month"];
    run("tap NextWeekButton");
    EXPECT_EQ(board(-1), "No event open");
    EXPECT_EQ(board(0), "Next: " + nameOf(timeSystem::weeklyEventOf(1, month % 12 + 1)));
    EXPECT_EQ(board(1), "Opens next month, in week 1");
    EXPECT_NE(run("state")["hall"][5], nullptr);
    EXPECT_EQ(label("EntryCaption"), "Your entry");
}

}  // namespace
}  // namespace bb
