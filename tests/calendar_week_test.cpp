// The calendar in the real game scene: the start of a new or saved game,
// the weekly and monthly sequences, the next-week wait, the year
// achievements, the dumpster's refill and the starting gift.

#include <gtest/gtest.h>

#include <algorithm>

#include "achievements/achievement_ids.h"
#include "persistence/save_names.h"
#include "world_catalogues.h"

namespace bb {
namespace {

using pcmodelworld::PcModelWorld;

// Calls the static rule directly, so it needs no scene. Weeks 2 and 4 close whatever the month.
TEST(Calendar_Events, WeeksOneAndThreeOpenByTheMonthsParity) {
    // Through a whole year: odd months have the frames-per-second and potato
    // events, even months the ultimate-PC and price-for-performance ones.
    for (int month = 1; month <= 12; ++month) {
        const bool odd = month % 2 == 1;
        EXPECT_EQ(timeSystem::weeklyEventOf(1, month), odd ? WeeklyEvent::HighEnd : WeeklyEvent::BestPc) << month;
        EXPECT_EQ(timeSystem::weeklyEventOf(3, month), odd ? WeeklyEvent::LowEnd : WeeklyEvent::PriceForPerf);
        EXPECT_EQ(timeSystem::weeklyEventOf(2, month), WeeklyEvent::Close);
        EXPECT_EQ(timeSystem::weeklyEventOf(4, month), WeeklyEvent::Close);
    }
}

TEST(Calendar_Labels, WeekText) {
    EXPECT_EQ(timeSystem::weekLabelText(2), "Week 2/4");
    EXPECT_EQ(timeSystem::weekLabelText(4), "Week 4/4");
}

// A game whose date the test sets; no menu ran.
class Calendar_Weeks : public PcModelWorld {
protected:
    // Writes the fields only. Labels, events and the wait still belong to the old date until
    // nextWeek() runs.
    void setDate(int year, int month, int week) {
        calendar->year = year;
        calendar->month = month;
        calendar->week = week;
    }
    bool buttonShown() const { return calendar->nextWeekButton->activeSelf(); }
    std::string yearMonth() const { return calendar->yearMonthText->text; }
    std::string weekLabel() const { return calendar->weekText->text; }
    // Tests that expect reports call this first, and so does the sandbox test, where a missing
    // report must not be due to a signed-out player.
    void signIn() const { service().signedIn = true; }
};

TEST_F(Calendar_Weeks, ThroughTheEndOfAYear) {
    // Into the small catalogue's last year, whose parts can fill the hall.
    setDate(1995, 12, 4);
    // One press turns over all three counters: week 4 becomes 1, December becomes January and the
    // year goes up.
    calendar->nextWeek();
    EXPECT_EQ(calendar->year, 1996);
    EXPECT_EQ(calendar->month, 1);
    EXPECT_EQ(calendar->week, 1);
    EXPECT_EQ(yearMonth(), "1996 January");
    EXPECT_EQ(weekLabel(), "Week 1/4");
    EXPECT_TRUE(events->isEventOpen) << "January's first week opens the frames-per-second event";
    // The new year's temperature offset is drawn, so the test checks its range, -5 to 4, and that
    // it is a whole number.
    const float offset = game->sibling<climateSystem>()->yearTemp;
    EXPECT_GE(offset, -5);
    EXPECT_LE(offset, 4);
    EXPECT_EQ(offset, float(int(offset)));
}

TEST_F(Calendar_Weeks, AYearOfPressesOpensAndClosesTheEvents) {
    setDate(1995, 1, 1);
    std::vector<bool> open;
    // Twelve months of four weeks make 48 presses, which lead back to the same week and month one
    // year later.
    for (int press = 0; press < 48; ++press) {
        calendar->nextWeek();
        open.push_back(events->isEventOpen);
        EXPECT_EQ(events->isEventOpen, calendar->week == 1 || calendar->week == 3);
    }
    EXPECT_EQ(calendar->year, 1996);
    EXPECT_EQ(calendar->month, 1);
    EXPECT_EQ(calendar->week, 1);
    // Two open weeks in each of twelve months.
    EXPECT_EQ(std::count(open.begin(), open.end(), true), 24);
}

TEST_F(Calendar_Weeks, TheButtonHidesForTheMonthsLength) {
    // Five seconds in place of the scene's own length, so the test can stop just before and just
    // after the end of the wait.
    calendar->monthlenght = 5;
    setDate(1995, 3, 2);
    calendar->nextWeek();
    EXPECT_FALSE(buttonShown());
    eng::Engine::get().advance(4.9);
    EXPECT_FALSE(buttonShown());
    eng::Engine::get().advance(0.2);
    EXPECT_TRUE(buttonShown());

    // A week that begins a month starts the wait twice: the player sees one.
    setDate(1995, 3, 4);
    calendar->nextWeek();
    eng::Engine::get().advance(4.9);
    EXPECT_FALSE(buttonShown());
    // That makes 5.1 seconds in all. The two waits run side by side; one after the other, they
    // would keep the button hidden for ten.
    eng::Engine::get().advance(0.2);
    EXPECT_TRUE(buttonShown());
}

// Goes through the scene's button, to show that it is wired to the same step the other tests call
// directly.
TEST_F(Calendar_Weeks, TheButtonIsTheHandler) {
    setDate(1995, 5, 1);
    find("NextWeekButton")->getComponent<eng::Button>()->click();
    EXPECT_EQ(calendar->week, 2);
    EXPECT_EQ(weekLabel(), "Week 2/4");
    EXPECT_FALSE(buttonShown());
}

TEST_F(Calendar_Weeks, CreatorAchievementAtTheChangeIntoJune2000Only) {
    signIn();
    setDate(2000, 4, 4);
    // The first press enters May and the fifth June; the last ends in December, week 4. The list
    // must hold one entry, so neither the later months nor the other weeks of June report it
    // again.
    for (int press = 0; press < 4 * 8; ++press) calendar->nextWeek();  // into May, June, ... December
    EXPECT_EQ(reported(), std::vector<std::string>{AchievementIds::achievement_creator_is_here});
}

// At a month change, every year mark already reached is reported: 2012 gives 2005 and 2010 but not
// 2015. The same ids are sent again for each later case, so nothing filters out repeats.
TEST_F(Calendar_Weeks, YearAchievementsAddUpAtEveryMonthChange) {
    signIn();
    struct Case {
        int year;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {2004, {}},
        {2005, {AchievementIds::achievement_year_2005}},
        {2012, {AchievementIds::achievement_year_2005, AchievementIds::achievement_year_2010}},
        {2021,
         {AchievementIds::achievement_year_2005, AchievementIds::achievement_year_2010,
          AchievementIds::achievement_year_2015, AchievementIds::achievement_year_2020}},
    };
    for (const Case& c : cases) {
        // The service keeps adding to its list, so it is emptied for each case.
        service().progressReports.clear();
        setDate(c.year, 3, 3);
        calendar->nextWeek();  // week 4: no month change
        EXPECT_TRUE(reported().empty());
        calendar->nextWeek();  // into April
        EXPECT_EQ(reported(), c.ids) << c.year;
        for (const auto& r : service().progressReports) EXPECT_EQ(r.value, 100);
    }
    // The change into January 2005 already counts.
    service().progressReports.clear();
    setDate(2004, 12, 4);
    calendar->nextWeek();
    EXPECT_EQ(reported(), std::vector<std::string>{AchievementIds::achievement_year_2005});
}

TEST_F(Calendar_Weeks, WeeksOfEvenMonthsAndTheClosingWeeks) {
    setDate(1995, 1, 4);
    calendar->nextWeek();  // February, week 1: the ultimate-PC event
    EXPECT_TRUE(events->isEventOpen);
    calendar->nextWeek();
    EXPECT_FALSE(events->isEventOpen);
    calendar->nextWeek();  // week 3 of February: price for performance
    EXPECT_TRUE(events->isEventOpen);
    calendar->nextWeek();
    EXPECT_FALSE(events->isEventOpen);
}

// ---- the dumpster ----

using Calendar_Dumpster = Calendar_Weeks;

TEST_F(Calendar_Dumpster, EveryRefreshEmptiesTheDumpsterAndRollsOncePerSlot) {
    // In 2030 nothing of the small catalogue is 3 to 15 years old, so the
    // generators find nothing and draw nothing: only the rolls remain.
    setDate(2030, 5, 1);
    eng::Object* dumpster = game->dumpsterStorage.get();
    for (size_t i = 0; i < dumpster->childCount(); ++i) pcs->randomPc(1, 30, 45);
    // The last slot must be taken, or the emptiness checked below would prove nothing about the
    // first refresh.
    ASSERT_EQ(itemIn(dumpster->child(dumpster->childCount() - 1)) != nullptr, true);
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        // The game and the oracle start from the same seed, so their draws run in step.
        random().setSeed(seed);
        calendar->updateDumpster();
        // Replays the refill rule: each slot rolls 0 to 99, and from 50 up it rolls once more.
        // With draws of 30, 70 and 12, the first slot uses one number and the second uses two. A
        // change in the number or order of rolls in updateDumpster() must be made here too.
        eng::Random oracle(seed);
        for (size_t i = 0; i < dumpster->childCount(); ++i)
            if (oracle.intRange(0, 100) >= 50) oracle.intRange(0, 100);
        EXPECT_EQ(random().drawCount(), oracle.drawCount()) << "seed " << seed;
        for (const auto& s : dumpster->children()) EXPECT_EQ(s->childCount(), 0u);
    }
}

TEST_F(Calendar_Dumpster, OldMachinesTurnUpAtTheDrawnRates) {
    // In 2000 the small catalogue has parts for every window of the refill.
    setDate(2000, 5, 1);
    eng::Object* dumpster = game->dumpsterStorage.get();
    // A fixed seed makes the measured rates the same on each run, so the tolerance below cannot
    // fail by chance.
    random().setSeed(99);
    int monitors = 0, machines = 0, draws = 0;
    for (int i = 0; i < 2000; ++i) {
        calendar->updateDumpster();
        // One roll per slot is the base of both rates, whether or not the slot's roll produced an
        // item.
        draws += int(dumpster->childCount());
        size_t items = 0;
        for (const auto& s : dumpster->children()) {
            items += s->childCount();
            if (!s->childCount()) continue;
            const eng::Object* item = s->child(0);
            if (const auto* pc = item->getComponent<PcScript>()) {
                ++machines;
                // A PC's age is taken from its case, 3 to 15 years: in 2000 that means cases of
                // 1985 to 1997. Monitors start at 5 years.
                const int age = 2000 - pc->pcCase->yearAvailable;
                EXPECT_GE(age, 3);
                EXPECT_LE(age, 15);
            } else if (const auto* m = item->getComponent<MonitorScript>()) {
                ++monitors;
                const int age = 2000 - m->pcMonitor->yearAvailable;
                EXPECT_GE(age, 5);
                EXPECT_LE(age, 15);
            }
        }
        // Items take the lowest free slots.
        for (size_t k = 0; k < dumpster->childCount(); ++k)
            EXPECT_EQ(dumpster->child(k)->childCount(), k < items ? 1u : 0u);
        // Collects what the refresh destroyed, so that old items do not pile up over 2000 rounds.
        eng::collectDestroyed();
    }
    // Per roll: a monitor 4.75 in 100, a PC 4.75 in 100.
    EXPECT_NEAR(monitors / double(draws), 0.0475, 0.005);
    // The tolerance accepts rates from 4.25 to 5.25 in 100.
    EXPECT_NEAR(machines / double(draws), 0.0475, 0.005);
}

TEST_F(Calendar_Dumpster, AnItemMovedOutBeforeTheRefreshStays) {
    pcs->randomMonitor(1, 0, 10);
    eng::Object* m = itemIn(slot(game->dumpsterStorage, 0));
    pcs->openWindow(m, 1, 0);
    // Must come before the refresh, which empties the dumpster of whatever is still in it.
    pcs->moveMonitor(0);
    calendar->updateDumpster();
    // Compares the object itself: the monitor was moved to the shed, not replaced by an equal one.
    EXPECT_EQ(itemIn(slot(game->shedStorage, 0)), m);
}

// ---- a new game ----

struct NewGame {
    int difficulty;
    // 52 makes a sandbox game, 0 an ordinary one.
    int sbm;
};

class Calendar_NewGame : public PcModelWorld, public ::testing::WithParamInterface<NewGame> {
protected:
    // Fills in what the menu hands to the scene. A loadAction of 0 starts a new game, where the
    // saved-game test below uses 1.
    void prepareMenu(MenuParams& p) override {
        p = MenuParams{};
        p.loadAction = 0;
        p.saveName = "test";
        p.startingYear = 1995;
        p.difficulty = GetParam().difficulty;
        p.sbm = GetParam().sbm;
    }
};

// The date is drawn, so only its range is checked: a game starts neither in December nor in the
// fourth week of a month.
TEST_P(Calendar_NewGame, StartsOnADrawnDateWithItsGift) {
    EXPECT_EQ(calendar->year, 1995);
    EXPECT_GE(calendar->month, 1);
    EXPECT_LE(calendar->month, 11);
    EXPECT_GE(calendar->week, 1);
    EXPECT_LE(calendar->week, 3);
    EXPECT_EQ(game->billsText->text, "0.0");
    EXPECT_EQ(calendar->weekText->text, timeSystem::weekLabelText(calendar->week));
    // Months count from 1 but the names from 0, hence the minus one.
    EXPECT_EQ(calendar->yearMonthText->text, "1995 " + calendar->monthNames[size_t(calendar->month - 1)]);
    const bool sandbox = GetParam().sbm == 52;
    // An ordinary game begins with the wait already running; a sandbox has none and shows the
    // button at once.
    EXPECT_EQ(calendar->nextWeekButton->activeSelf(), sandbox);

    eng::Object* first = itemIn(slot(game->shedStorage, 0));
    eng::Object* second = itemIn(slot(game->shedStorage, 1));
    // The hardest difficulty gives nothing, in a sandbox too, so the checks on the gift are
    // skipped.
    if (GetParam().difficulty == 3) {
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
        return;
    }
    // With a start in 1995, difficulty 1 gives a case of 1989 to 1993, and difficulty 2 an older
    // one of 1983 to 1989.
    const int maxAge = GetParam().difficulty == 1 ? 6 : 12;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto* pc = first->getComponent<PcScript>();
    ASSERT_NE(pc, nullptr);
    EXPECT_TRUE(pc->pcCpu && pc->pcRam && pc->pcGpu && pc->pcHdd) << "a gift is complete";
    const int caseAge = 1995 - pc->pcCase->yearAvailable;
    EXPECT_GE(caseAge, GetParam().difficulty == 1 ? 2 : 6);
    EXPECT_LE(caseAge, maxAge);
    ASSERT_NE(second->getComponent<MonitorScript>(), nullptr);
}

TEST_P(Calendar_NewGame, SandboxKeepsTheButtonAndSkipsTheMonthlyRules) {
    calendar->nextWeek();
    EXPECT_EQ(calendar->nextWeekButton->activeSelf(), GetParam().sbm == 52);
    // 61 seconds outlast the wait at the scene's own month length, so now the button shows in both
    // kinds of game.
    eng::Engine::get().advance(61);
    EXPECT_TRUE(calendar->nextWeekButton->activeSelf());
}

// Difficulties 1 and 3 run both as ordinary and as sandbox games, so a gift that depended on the
// sandbox flag would show up.
INSTANTIATE_TEST_SUITE_P(ByDifficulty, Calendar_NewGame,
                         ::testing::Values(NewGame{1, 0}, NewGame{2, 0}, NewGame{3, 0}, NewGame{1, 52},
                                           NewGame{3, 52}));

class Calendar_Sandbox : public Calendar_Weeks {
protected:
    void prepareMenu(MenuParams& p) override {
        p = MenuParams{};
        p.loadAction = 0;
        p.startingYear = 2009;
        p.difficulty = 2;
        p.sbm = 52;
    }
};

// Twelve presses from the end of 2009 reach March 2010, week 4, across three month changes. An
// ordinary game would by then have reported the marks of 2005 and 2010 and raised the bills.
TEST_F(Calendar_Sandbox, NoAchievementsAndNoWait) {
    signIn();
    setDate(2009, 12, 4);
    for (int press = 0; press < 12; ++press) {
        calendar->nextWeek();
        EXPECT_TRUE(buttonShown());
    }
    EXPECT_TRUE(reported().empty());
    EXPECT_EQ(calendar->billsToPay, 0);
    EXPECT_EQ(calendar->year, 2010);
}

class Calendar_HelloAtStart : public Calendar_Weeks {
protected:
    // Signs the player in before the scene starts, because the report under test is made during
    // the start. The pump lets the pending sign-in finish; its result is not needed here.
    void prepareMenu(MenuParams& p) override {
        p = MenuParams{};
        p.loadAction = 0;
        p.startingYear = 2000;
        eng::Engine::get().games().authenticate([](bool) {});
        eng::Engine::get().games().pump();
    }
};

TEST_F(Calendar_HelloAtStart, TheSceneStartReportsHello) {
    // The whole list is compared, so the start must report this once and nothing else.
    EXPECT_EQ(reported(), std::vector<std::string>{AchievementIds::achievement_hello});
}

}  // namespace
}  // namespace bb

namespace bb {
namespace {

// A saved game of May 1999, week 1, with a monitor left in the dumpster.
class Calendar_SavedGame : public pcmodelworld::PcModelWorld {
protected:
    // Writes a save file for the scene to load. The name in the parameters must match the one the
    // file is written under, or the load would not find it.
    void prepareMenu(MenuParams& p) override {
        p = MenuParams{};
        p.loadAction = 1;
        p.saveName = "kept";
        // The record of a lone monitor: -1 stands for each part it lacks, and pcMonitor is the ID
        // looked for after the load.
        const std::string monitor =
            R"({"type":1,"pcCase":-1,"pcCpu":-1,"pcRam":-1,"pcGpu":-1,"pcHdd":-1,"pcDrive525":[-1,-1,-1,-1,-1,-1],)"
            R"("pcDrive525fh":[-1,-1,-1,-1,-1,-1],"pcDrive35":[-1,-1,-1,-1],"pcMonitor":1})";
        const std::string save = R"({"saveName":"kept","difficulty":2,"money":50,"billsToPay":12.5,"year":1999,)"
                                 R"("month":5,"week":1,"yearTemp":2,"deskPcData":[],"shedPcData":[],"dumpsterPcData":[)" +
                                 monitor + R"(],"pcShopCounterPcData":[],"sbm":0})";
        ASSERT_TRUE(eng::Engine::get().data().writeText(saveFileName("kept"), save));
    }
};

TEST_F(Calendar_SavedGame, ContinuesOnItsDateWithItsDumpsterAndNoEvent) {
    EXPECT_EQ(calendar->year, 1999);
    EXPECT_EQ(calendar->month, 5);
    EXPECT_EQ(calendar->week, 1);
    // The debt is as saved: loading the first week of a month does not count as a new month and
    // adds no raise. 12.5 is exact in a float, so plain equality works.
    EXPECT_EQ(calendar->billsToPay, 12.5f);
    EXPECT_EQ(game->billsText->text, "12.5");
    EXPECT_EQ(calendar->yearMonthText->text, "1999 May");
    EXPECT_EQ(calendar->weekText->text, "Week 1/4");
    // Week 1 of May would open an event if it were reached by nextWeek().
    EXPECT_FALSE(events->isEventOpen) << "a saved game starts with no event open";
    EXPECT_FALSE(calendar->nextWeekButton->activeSelf());
    eng::Object* kept = itemIn(slot(game->dumpsterStorage, 0));
    ASSERT_NE(kept, nullptr) << "the dumpster is not refreshed at a load";
    EXPECT_EQ(kept->getComponent<MonitorScript>()->pcMonitor->ID, 1);
    // The save held one item, so a refill at the load would show up as an extra item in these
    // slots.
    for (size_t i = 1; i < game->dumpsterStorage->childCount(); ++i)
        EXPECT_EQ(slot(game->dumpsterStorage, i)->childCount(), 0u);
}

}  // namespace
}  // namespace bb
