// End to end through the headless console: the benchmark hall tells the
// player where its event stands. With no event, what comes next and when,
// and a start button waiting in grey that tells a tap the event is closed;
// with one open, the prize of each place and when it closes and a gold start
// button; after the run, the player's place on the board.

#include <string>

#include "benchmark/benchmark_events.h"
#include "calendar/time_system.h"
#include "console_game_test.h"
#include "pcmodel/spec_texts.h"
#include "scenes/scene_kit.h"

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
    // Gold while the event can be run, grey while it waits; live in both.
    bool startIsGold() {
        const eng::Json b = get("StartEventButton");
        EXPECT_TRUE(b["button"]["interactable"].get<bool>()) << "the button always answers a tap";
        const eng::Color gold = kit::palette::accent, grey = kit::palette::close;
        const eng::Json face = b["color"];
        EXPECT_TRUE(face == eng::Json({gold.r, gold.g, gold.b, gold.a}) || face == eng::Json({grey.r, grey.g, grey.b, grey.a}))
            << face;
        return face == eng::Json({gold.r, gold.g, gold.b, gold.a});
    }
    // A tap on the waiting button: the rule's refusal, and nothing else.
    void expectClosedOnTap() {
        const eng::Json before = run("state");
        run("tap StartEventButton");
        EXPECT_TRUE(get("InfoPanel")["active"].get<bool>());
        EXPECT_EQ(label("InfoText"), "The event is closed, return later");
        const eng::Json after = run("state");
        EXPECT_EQ(after["money"], before["money"]);
        EXPECT_EQ(after["hall"], before["hall"]);
        EXPECT_EQ(after["event"], before["event"]);
        run("tap CloseInfoPanelButton");
    }
    std::string board(int line) { return label(line < 0 ? "BoardTitle" : "BoardPlace" + std::to_string(line)); }
    static std::string nameOf(WeeklyEvent kind) {
        const std::string d = benchmarkEvents::descriptionOf(int(kind));
        return d.substr(0, d.find('\n'));
    }
};

TEST_F(Hall_Console, WithNoEventTheBoardSaysWhatComesNextAndStartSaysTheEventIsClosed) {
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
    EXPECT_FALSE(startIsGold());
    EXPECT_EQ(label(pathOf("StartEventButton") + "/Text"), "No event open");
    expectClosedOnTap();
    EXPECT_EQ(label(pathOf("StartEventButton") + "/Text"), "No event open");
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
    EXPECT_TRUE(startIsGold());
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
    EXPECT_FALSE(startIsGold());
    EXPECT_EQ(label(pathOf("StartEventButton") + "/Text"), "Event finished");
    run("tap CloseInfoPanelButton");
    // The event runs once.
    expectClosedOnTap();
    EXPECT_EQ(board(-1), "Your place: 1st of 6");

    // Week 4 clears the hall; the player's entry stays on its table.
    const int month = run("state")["month"];
    run("tap NextWeekButton");
    EXPECT_EQ(board(-1), "No event open");
    EXPECT_EQ(board(0), "Next: " + nameOf(timeSystem::weeklyEventOf(1, month % 12 + 1)));
    EXPECT_EQ(board(1), "Opens next month, in week 1");
    EXPECT_NE(run("state")["hall"][5], nullptr);
    EXPECT_EQ(label("EntryCaption"), "Your entry");
}

// Beyond the catalogue's years only the events whose rivals can still be
// made open (the potato event's come from the 1980s); the board tells which.
TEST_F(Hall_Console, BeyondTheCataloguesYearsTheBoardSaysWhetherTheNextEventWillOpen) {
    run("set-menu loadAction=0 saveName=late difficulty=2 startingYear=2170 sbm=52 im=on");
    run("open-scene 1");
    run("tap EnableBenchmarkButton");
    int told = 0, refused = 0;
    for (int press = 0; press < 10; ++press) {
        const eng::Json before = run("state");
        if (!before["event"]["open"].get<bool>()) {
            const bool opens = board(1) != "Will not open";
            if (opens) {
                EXPECT_EQ(board(1).rfind("Opens ", 0), 0u) << board(1);
            } else {
                EXPECT_EQ(board(2), "No rivals are made for it");
                EXPECT_EQ(label("HallStatusText"), "No event this week, and the next one will not open.");
                ++refused;
            }
            // The week that brings the announced event.
            for (int week = 0; week < 2; ++week) {
                run("advance 60");
                run("tap NextWeekButton");
                const eng::Json s = run("state");
                if (s["week"] == 1 || s["week"] == 3) {
                    EXPECT_EQ(s["event"]["open"].get<bool>(), opens)
                        << board(0) << " in week " << s["week"] << " of month " << s["month"];
                    break;
                }
            }
            ++told;
            continue;
        }
        run("advance 60");
        run("tap NextWeekButton");
    }
    EXPECT_GE(told, 4);
    EXPECT_GE(refused, 2) << "the frames-per-second, ultimate and price-for-performance events find no rivals";
    EXPECT_LT(refused, told) << "the potato event still opens";
}

}  // namespace
}  // namespace bb
