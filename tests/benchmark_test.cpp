// The benchmark events in the real game scene: the four kinds and their
// rivals, the score, the ranking with ties, the prizes and messages, and the
// achievements of normal and sandbox games.

#include <gtest/gtest.h>

#include <algorithm>

#include "achievements/achievement_ids.h"
#include "platform/ui.h"
#include "world_catalogues.h"

namespace bb {
namespace {

using namespace tradingworld;

// The hall's slots 0 to 4 belong to the rivals and the one after them to the player. The lists of
// scores and values keep the same order, with the player last.
constexpr size_t kPlayerSlot = 5;

// There are two ways to a result: rank() hands finished scores straight to the judging, while the
// tests of starting put a PC into the hall and let the event compute the scores itself.
class Benchmark : public TradingWorld {
protected:
    eng::Object* hallSlot(size_t i) const { return slot(game->benchmarkStorage, i); }
    // The slot is meant for one PC, so a test that enters several destroys the earlier one first.
    eng::Object* enter(const PcParts& parts) const { return place(pcRecord(parts), hallSlot(kPlayerSlot)); }
    // A PC with a processor and memory: it takes part.
    static PcParts working(int cpu = ids::kCpu) {
        // The graphics card is left out on purpose: a PC takes part without one.
        PcParts p;
        p.cpu = cpu;
        p.ram = ids::kRam;
        return p;
    }
    // A game may report other achievements as well, such as those for money. Keeping just these
    // two lets the tests compare the whole list.
    std::vector<std::string> benchmarkReports() const {
        std::vector<std::string> list;
        for (const auto& id : reported())
            if (id == AchievementIds::achievement_win_a_benchmark || id == AchievementIds::achievement_lose_a_benchmark)
                list.push_back(id);
        return list;
    }
    // The scores and values of a run, the player's last, then the ranking.
    void rank(std::vector<float> scores, std::vector<float> values) const {
        // Both lists need one value for each PC, in the same order. The kind of event and its
        // prize come from the last opener, so one has to be called before this.
        events->pcPerformances = std::move(scores);
        events->pcPrices = std::move(values);
        events->determineWinner();
    }
    void openAsTheCalendarDoes(void (benchmarkEvents::*opener)()) const {
        (events->*opener)();
        // The opener fills the hall but the tests set this flag themselves, and startEvent refuses
        // to run while it is false.
        events->isEventOpen = true;
    }
};

// ---- the score ----

TEST_F(Benchmark, TheScoreAddsSpeedTimesCoresMemoryAndGraphicsMemory) {
    struct ScoreCase {
        const char* what;
        PcParts parts;
        float base;
    };
    PcParts withGpu = working();
    withGpu.gpu = ids::kGpu;
    PcParts noCpu;
    noCpu.ram = ids::kRam;
    noCpu.gpu = ids::kGpu;
    // The base is speed times cores plus both memories: 100 * 2 + 16 = 216, with graphics memory
    // 216 + 8 = 224, and 1000 * 4 + 16 = 4016. Without a processor the product is zero and 16 + 8
    // = 24 remains.
    const ScoreCase cases[] = {
        {"100 MHz, 2 cores, 16 MB, no graphics card", working(), 216},
        {"with 8 MB of graphics memory", withGpu, 224},
        {"no processor", noCpu, 24},
        {"a bare case", PcParts{}, 0},
        {"1000 MHz, 4 cores", working(ids::kCpuFast), 4016},
    };
    for (const ScoreCase& c : cases) {
        eng::Object* pc = enter(c.parts);
        // A copy of the generator, taken before the call, draws the same number the score will
        // draw and leaves the real one untouched. This works only while the random part is the
        // first thing drawn in the calculation.
        eng::Random foresight = random();
        const float score = events->pcPerformanceCalc(pc);
        EXPECT_EQ(score, c.base + float(foresight.intRange(-10, 10))) << c.what;
        EXPECT_GE(score, c.base - 10) << c.what;
        // The upper end of the range is not included, so the most that can be added is 9.
        EXPECT_LE(score, c.base + 9) << c.what;
        // Frees the player's slot for the next case.
        eng::destroy(pc);
    }
}

// ---- ranking ----

TEST(Benchmark_Ranking, ThePlaceIsOneMoreThanTheRivalsNotBeaten) {
    struct RankCase {
        const char* what;
        int eventType;
        std::vector<float> scores, values;
        int place;
    };
    const std::vector<float> rivals{100, 200, 300, 400, 500};
    // Puts the player's score behind those of the five rivals, where placeOf expects it.
    auto with = [&](float player) {
        std::vector<float> s = rivals;
        s.push_back(player);
        return s;
    };
    // With all values zero, only the scores decide.
    const std::vector<float> free(6, 0);
    // A score of 250 beats 100 and 200, which leaves three rivals and so place 4. A score of 300
    // also gets place 4, because the equal rival counts as not beaten. In the price case the
    // player's 50 loses to 90 and ties with 50, so two are not beaten and the place is 3. Without
    // scores there is no player to place, and the result is 0.
    const RankCase cases[] = {
        {"most powerful: beats all", 0, with(600), free, 1},
        {"most powerful: beats none", 0, with(50), free, 6},
        {"most powerful: beats two", 0, with(250), free, 4},
        {"most powerful: a tie does not beat", 0, with(300), free, 4},
        {"least powerful: the weakest wins", 1, with(50), free, 1},
        {"least powerful: the strongest is last", 1, with(600), free, 6},
        {"least powerful: a tie does not beat", 1, with(100), free, 2},
        // Score less value: 100-10=90, 200-150=50, 300-290=10, 400-500=-100, 500-600=-100; player 300-250=50.
        {"price for performance", 2, with(300), {10, 150, 290, 500, 600, 250}, 3},
        // Score plus value: 110, 350, 590, 900, 1100; player 50+560=610.
        {"ultimate", 3, with(50), {10, 150, 290, 500, 600, 560}, 3},
        {"ultimate: a tie does not beat", 3, with(10), {10, 150, 290, 500, 600, 100}, 6},
        {"an unknown kind beats nobody", 7, with(600), free, 6},
        {"alone in the hall", 0, {5}, {0}, 1},
        {"nothing scored", 0, {}, {}, 0},
    };
    for (const RankCase& c : cases)
        EXPECT_EQ(benchmarkEvents::placeOf(c.eventType, c.scores, c.values), c.place) << c.what;
}

// ---- prizes and messages ----

TEST_F(Benchmark, PrizesPerPlaceAndEvent) {
    struct PrizeCase {
        void (benchmarkEvents::*opener)();
        const char* first;
        const char* second;
        const char* third;
        float prize;
    };
    // The three texts are the whole prize, half of it and a quarter, always with one decimal: 30
    // gives 30.0, 15.0 and 7.5.
    const PrizeCase cases[] = {
        {&benchmarkEvents::highEndEventRefresh, "100.0", "50.0", "25.0", 100},
        {&benchmarkEvents::lowEndEventRefresh, "30.0", "15.0", "7.5", 30},
        {&benchmarkEvents::priceForPerfEventRefresh, "60.0", "30.0", "15.0", 60},
        {&benchmarkEvents::bestPcEventRefresh, "150.0", "75.0", "37.5", 150},
    };
    for (const PrizeCase& c : cases) {
        (events->*c.opener)();
        EXPECT_EQ(events->prize, c.prize);
        const bool low = events->eventType == 1;  // the potato event: the lower score wins
        // The player's score lies between the two kinds of rival: 0 between -1 and 500 where the
        // lower score wins, 1000 between 10 and 2000 elsewhere.
        const float winning = low ? 0.0f : 1000.0f;
        const char* const amounts[] = {c.first, c.second, c.third};
        const char* const ordinals[] = {"1st", "2nd", "3rd"};
        for (int place = 1; place <= 3; ++place) {
            // `place - 1` rivals out of reach, the others beaten.
            std::vector<float> scores;
            // For place 2 in a normal event this gives 2000, 10, 10, 10, 10 and then the player's
            // 1000: one rival is not beaten, so the place is 2.
            for (int r = 0; r < 5; ++r) scores.push_back(r < place - 1 ? (low ? -1.0f : 2000.0f) : (low ? 500.0f : 10.0f));
            scores.push_back(winning);
            // Set anew for each place, so that the check below sees one prize and not a sum.
            game->money = 10;
            // Zero values reduce the two kinds that count the price to the score alone, so the
            // same scores serve all four.
            rank(scores, std::vector<float>(6, 0));
            EXPECT_EQ(infoShown(), std::string("You won ") + ordinals[place - 1] + " place!\nyour reward is " +
                                       amounts[place - 1])
                << events->eventType << " " << place;
            // The share comes from the program itself; it is the written amounts in the message
            // above that fix it to a half and a quarter.
            EXPECT_FLOAT_EQ(game->money, 10 + c.prize * benchmarkEvents::prizeShare(place)) << place;
            EXPECT_EQ(game->moneyText->text, gm::moneyLabelText(game->money));
        }
    }
}

TEST_F(Benchmark, LosingPaysNothingAndTellsTheSpotOutOf6) {
    events->highEndEventRefresh();
    game->money = 10;
    // 250 beats 100 and 200 and leaves three rivals ahead, hence spot 4. The 5 further down beats
    // nobody, hence spot 6.
    rank({100, 200, 300, 400, 500, 250}, std::vector<float>(6, 0));
    EXPECT_EQ(infoShown(), "You lost!\nyour spot: 4/6");
    EXPECT_EQ(game->money, 10);
    rank({100, 200, 300, 400, 500, 5}, std::vector<float>(6, 0));
    EXPECT_EQ(infoShown(), "You lost!\nyour spot: 6/6");
    EXPECT_EQ(game->money, 10);
}

TEST(Benchmark_Messages, Texts) {
    EXPECT_EQ(benchmarkEvents::resultText(1, 150), "You won 1st place!\nyour reward is 150.0");
    EXPECT_EQ(benchmarkEvents::resultText(3, 30), "You won 3rd place!\nyour reward is 7.5");
    EXPECT_EQ(benchmarkEvents::resultText(5, 100), "You lost!\nyour spot: 5/6");
    // Place 0 is what the ranking gives when nothing was scored, and it has no message.
    EXPECT_EQ(benchmarkEvents::resultText(0, 100), "");
}

// ---- achievements ----

struct AchievementCase {
    const char* what;
    bool sandbox;
    float playerScore;
    std::vector<std::string> reports;
};

TEST_F(Benchmark, WinAndLoseAchievementsInNormalGamesOnly) {
    const std::string win = AchievementIds::achievement_win_a_benchmark;
    const std::string lose = AchievementIds::achievement_lose_a_benchmark;
    // Against rivals of 100 to 500, a score of 1000 is first, 450 second, 250 fourth and 1 last.
    // Only the first and the sixth place report anything, and only outside sandbox games.
    const AchievementCase cases[] = {
        {"first place", false, 1000, {win}},
        {"last place", false, 1, {lose}},
        {"fourth place", false, 250, {}},
        {"second place", false, 450, {}},
        {"first place in a sandbox game", true, 1000, {}},
        {"last place in a sandbox game", true, 1, {}},
    };
    for (const AchievementCase& c : cases) {
        // The reports pile up over the cases, so without this a case would also see those of the
        // ones before it.
        service().progressReports.clear();
        // This field tells the two kinds of game apart here: 52 for the sandbox cases, 0 for the
        // normal ones.
        game->saveScript->sbm = c.sandbox ? 52 : 0;
        events->highEndEventRefresh();
        game->money = 0;
        rank({100, 200, 300, 400, 500, c.playerScore}, std::vector<float>(6, 0));
        EXPECT_EQ(benchmarkReports(), c.reports) << c.what;
        if (c.playerScore == 1000) {
            EXPECT_FLOAT_EQ(game->money, 100) << c.what;  // the sandbox's prize is paid all the same
        }
    }
}

TEST_F(Benchmark, LastPlaceOfAHallWithFewRivalsIsNoLoss) {
    // Two rivals only: third and last place still wins a share.
    events->highEndEventRefresh();
    game->money = 0;
    // The player is last of three, but place 3 still pays a quarter of 100. Being last does not
    // make a loss by itself; the place has to be a losing one.
    rank({100, 200, 5}, {0, 0, 0});
    EXPECT_EQ(infoShown(), "You won 3rd place!\nyour reward is 25.0");
    EXPECT_TRUE(benchmarkReports().empty());
}

// ---- opening and clearing ----

TEST_F(Benchmark, EachOpenerFillsTheHallWithItsRivals) {
    struct OpenCase {
        void (benchmarkEvents::*opener)();
        int type;
        const char* text;
        std::vector<int> rivalCases;  // the cases the kind's age window admits in 2000
    };
    const OpenCase cases[] = {
        {&benchmarkEvents::highEndEventRefresh, 0, "Frames per second benchmark\nMost powerful PCs win!",
         {ids::kCaseRecent}},
        {&benchmarkEvents::lowEndEventRefresh, 1, "Potato benchmark\nLeast powerful PCs win!", {ids::kCaseOlder}},
        {&benchmarkEvents::priceForPerfEventRefresh, 2,
         "Price for performance benchmark\nCheapest and most powerful PCs win!", {ids::kCaseRecent, ids::kCaseOlder}},
        {&benchmarkEvents::bestPcEventRefresh, 3, "Ultimate PC benchmark\nMost expensive and most powerful PCs win!",
         {ids::kCaseRecent}},
    };
    // Entered once before the loop: the same PC must outlast all four openings.
    eng::ObjectRef entry = enter(working());
    for (const OpenCase& c : cases) {
        // Leftovers of an earlier run, which the opener has to remove. Otherwise old scores would
        // be ranked along with the new ones.
        events->pcPrices = {1};
        events->pcPerformances = {2};
        (events->*c.opener)();
        EXPECT_EQ(events->eventType, c.type);
        EXPECT_EQ(events->eventText->text, c.text);
        EXPECT_TRUE(events->pcPrices.empty());
        EXPECT_TRUE(events->pcPerformances.empty());
        for (size_t i = 0; i < kPlayerSlot; ++i) {
            eng::Object* rival = itemIn(hallSlot(i));
            // Stops the test here, because the lines below would follow a null pointer.
            ASSERT_NE(rival, nullptr) << c.type << " slot " << i;
            auto* script = rival->getComponent<PcScript>();
            ASSERT_NE(script, nullptr);
            EXPECT_TRUE(script->noButtons);
            // The hall is not cleared between the openings, so a rival left from the kind before
            // could have a case this kind does not admit.
            EXPECT_NE(std::find(c.rivalCases.begin(), c.rivalCases.end(), script->pcCase->ID), c.rivalCases.end())
                << c.type;
        }
        // The opener replaces the rivals only. The player's PC stays where it is and keeps its
        // buttons.
        EXPECT_EQ(itemIn(hallSlot(kPlayerSlot)), entry.get());
        EXPECT_FALSE(entry->getComponent<PcScript>()->noButtons);
    }
}

TEST_F(Benchmark, ClearingRemovesTheRivalsAndKeepsTheEntry) {
    eng::ObjectRef entry = enter(working());
    events->bestPcEventRefresh();
    // This kind of reference reads as empty once its object is destroyed, which a plain pointer
    // would not, so it can show that the rival is really gone.
    eng::ObjectRef rival = itemIn(hallSlot(0));
    events->clearCurrentEvent();
    EXPECT_FALSE(rival);
    for (size_t i = 0; i < kPlayerSlot; ++i) EXPECT_EQ(itemIn(hallSlot(i)), nullptr);
    EXPECT_EQ(itemIn(hallSlot(kPlayerSlot)), entry.get());
    EXPECT_EQ(events->eventText->text, "");
}

TEST_F(Benchmark, ARivalShowsItsSpecificationsWithoutButtons) {
    events->highEndEventRefresh();
    eng::Object* rival = itemIn(hallSlot(2));
    rival->getComponent<eng::Tappable>()->tap();
    EXPECT_TRUE(game->_pcOptionsWindow->activeSelf());
    EXPECT_EQ(pcs->selectedPc.get(), rival);
    // A rival can be looked at, but neither moved nor bought.
    for (const eng::ObjectRef* group : {&game->pcOptionsMoveButtons, &game->pcOptionsBuyButtons})
        EXPECT_FALSE((*group)->activeSelf());
}

TEST_F(Benchmark, TheCalendarOpensAndClosesEvents) {
    // Set to the week before the event, so that the calendar's own step into February opens it.
    calendar->month = 1;
    calendar->week = 4;
    calendar->nextWeek();  // February, week 1
    EXPECT_TRUE(events->isEventOpen);
    EXPECT_EQ(events->eventType, 3);
    EXPECT_NE(itemIn(hallSlot(0)), nullptr);
    // The week after an event closes it and empties the hall.
    calendar->nextWeek();  // week 2
    EXPECT_FALSE(events->isEventOpen);
    EXPECT_EQ(itemIn(hallSlot(0)), nullptr);
    calendar->nextWeek();  // week 3 of an even month
    EXPECT_TRUE(events->isEventOpen);
    EXPECT_EQ(events->eventType, 2);
}

// ---- starting ----

TEST_F(Benchmark, StartingRefusesUntilAWorkingPcIsEntered) {
    // The refusals are tried in order: first a closed event, then an empty player's slot, then a
    // PC that lacks a part.
    events->startEvent();
    EXPECT_EQ(infoShown(), "The event is closed, return later");

    openAsTheCalendarDoes(&benchmarkEvents::highEndEventRefresh);
    events->startEvent();
    EXPECT_EQ(infoShown(), "Move one of the PCs into the event to begin the benchmark");
    // A refusal does not use up the event; the player can still enter a PC and start again.
    EXPECT_TRUE(events->isEventOpen);

    PcParts noMemory;
    noMemory.cpu = ids::kCpu;
    eng::Object* pc = enter(noMemory);
    events->startEvent();
    EXPECT_EQ(infoShown(), "Your PC isn't in functional condition");
    EXPECT_FALSE(events->playerPcClassified);
    EXPECT_TRUE(events->isEventOpen);
    // The first PC has to leave the slot before the second can be entered.
    eng::destroy(pc);

    PcParts noCpu;
    noCpu.ram = ids::kRam;
    enter(noCpu);
    events->startEvent();
    EXPECT_EQ(infoShown(), "Your PC isn't in functional condition");
}

TEST_F(Benchmark, AWinningRunPaysOnceAndClosesTheEvent) {
    openAsTheCalendarDoes(&benchmarkEvents::highEndEventRefresh);
    enter(working(ids::kCpuFast));  // about 4016 against bare cases of -10 to 9
    game->money = 5;
    // The player taps the button in the hall, shown for a frame.
    game->disableAll();
    // The button is pressed as a player would press it, so the hall has to be the panel shown and
    // a frame has to pass first.
    game->enableBenchmark();
    frame();
    find("StartEventButton")->getComponent<eng::Button>()->click();
    EXPECT_TRUE(events->playerPcClassified);
    EXPECT_EQ(infoShown(), "You won 1st place!\nyour reward is 100.0");
    EXPECT_FLOAT_EQ(game->money, 105);
    EXPECT_FALSE(events->isEventOpen);
    // Five rivals and the player. The player's values come last, so the price checked below is
    // that of the entered PC: 90 + 30 + 15 = 135.
    ASSERT_EQ(events->pcPerformances.size(), 6u);
    ASSERT_EQ(events->pcPrices.size(), 6u);
    EXPECT_FLOAT_EQ(events->pcPrices.back(), 90 + 30 + 15);
    EXPECT_EQ(benchmarkReports(), std::vector<std::string>{AchievementIds::achievement_win_a_benchmark});

    // Hides the message of the win, so that the next text read comes from the second start.
    game->infoPanel->setActive(false);
    events->startEvent();
    EXPECT_EQ(infoShown(), "The event is closed, return later");
    // The event closed itself when it paid, so starting it again adds nothing to the 105.
    EXPECT_FLOAT_EQ(game->money, 105);
}

TEST_F(Benchmark, ThePotatoEventIsWonByTheWeakest) {
    openAsTheCalendarDoes(&benchmarkEvents::lowEndEventRefresh);
    // No graphics card, yet it takes part; far stronger than the bare rivals, so last.
    enter(working());
    // The PC scores between 206 and 225 and the bare rivals between -10 and 9. The lowest score
    // wins here, so the player beats none of the five.
    events->startEvent();
    EXPECT_EQ(infoShown(), "You lost!\nyour spot: 6/6");
    EXPECT_EQ(benchmarkReports(), std::vector<std::string>{AchievementIds::achievement_lose_a_benchmark});
}

}  // namespace
}  // namespace bb

namespace bb {
namespace {

using tradingworld::TradingWorld;

// The round-price catalogue's parts end in 2000.
class Benchmark_BeyondTheCatalogue : public TradingWorld {
protected:
    size_t rivals() const {
        size_t n = 0;
        // Stops one short of the end, because the last slot is the player's.
        for (size_t i = 0; i + 1 < game->benchmarkStorage->childCount(); ++i)
            n += game->benchmarkStorage->child(i)->childCount();
        return n;
    }
    // Goes through the calendar's own step from week 4 of January to week 1 of February, a week in
    // which an event is due. The year is the only thing that differs between the two tests using
    // it.
    void toWeekOne(int year) const {
        calendar->year = year;
        calendar->month = 1;
        calendar->week = 4;
        calendar->nextWeek();
        // Removes destroyed objects for good, so that the count of the slots' children does not
        // depend on them.
        eng::collectDestroyed();
    }
};

TEST_F(Benchmark_BeyondTheCatalogue, AnEventWithoutAllItsRivalsDoesNotOpen) {
    // The test needs a year after the last one with parts. If the catalogue grew, 2010 might no
    // longer lie beyond it.
    ASSERT_EQ(db().lastYearAvailable(), 2000);
    toWeekOne(2010);
    ASSERT_EQ(calendar->week, 1);
    EXPECT_EQ(rivals(), 0u);
    EXPECT_FALSE(events->isEventOpen) << "any working PC would win the whole prize";
    // The title stays empty as well, so the hall does not announce an event that cannot be
    // started.
    EXPECT_EQ(events->eventText->text, "");
    events->startEvent();
    EXPECT_EQ(infoShown(), "The event is closed, return later");
}

TEST_F(Benchmark_BeyondTheCatalogue, WithinTheCatalogueTheEventOpensWithItsRivals) {
    // The last year with parts still fills all the rivals' slots. Together with the test above,
    // this shows that the year is what kept the event closed.
    toWeekOne(2000);
    EXPECT_EQ(rivals(), game->benchmarkStorage->childCount() - 1);
    EXPECT_TRUE(events->isEventOpen);
}

}  // namespace
}  // namespace bb
