// The draws kept per year and age window, and the plain ticket list that the
// benchmarks measure them against: both must play the very same game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcmodel/catalogue_store.h"
#include "pcmodel/weighted_draw.h"
#include "scenes/game_scene.h"
#include "world_catalogues.h"
#include "scenes/state_dump.h"

namespace bb {
namespace {

// Each processor's ID equals its position in the list, so an entry index and an ID are the same
// number in these tests.
std::vector<PcCpu> cpus(std::initializer_list<std::pair<int, int>> yearAndRarity) {
    std::vector<PcCpu> out;
    for (auto [year, rarity] : yearAndRarity) {
        PcCpu c;
        c.ID = int(out.size());
        c.yearAvailable = year;
        c.rarity = rarity;
        out.push_back(c);
    }
    return out;
}

class PcModel_DrawCache : public ::testing::Test {
protected:
    // The draw method is global, and one of the tests switches it. Without this reset the choice
    // would leak into whatever test runs next.
    void TearDown() override { setDrawMethod(DrawMethod::CachedTotals); }
    // In 1995 these are 5, 2, -4 and -6 years old. A window starting at 0 therefore never admits
    // the last two, which are not on sale yet.
    const std::vector<PcCpu> defs = cpus({{1990, 3}, {1993, 5}, {1999, 2}, {2001, 4}});
};

TEST_F(PcModel_DrawCache, BuildsAWindowOnceAndDrawsAsAFreshList) {
    DrawCache cache;
    // Both calls must return the same object, which the test proves by address: the second finds
    // the kept draw instead of building another.
    const WeightedDraw& first = cache.byAge(defs, 1995, 0, 5, 2);
    const WeightedDraw& again = cache.byAge(defs, 1995, 0, 5, 2);
    EXPECT_EQ(&first, &again);
    // 1990 and 1993 fit, then the two missing tickets.
    ASSERT_EQ(first.tickets(), 3 + 5 + 2);
    const int expected[] = {0, 0, 0, 1, 1, 1, 1, 1, WeightedDraw::kMissing, WeightedDraw::kMissing};
    for (int t = 0; t < first.tickets(); ++t) EXPECT_EQ(first.entryAt(t), expected[t]) << t;
    // Another window, or other missing tickets, is another draw.
    EXPECT_EQ(cache.byAge(defs, 1995, 0, 5).tickets(), 8);
    // Only the 1993 processor, 2 years old, fits a window of 0 to 2 years, which leaves its 5
    // tickets.
    EXPECT_EQ(cache.byAge(defs, 1995, 0, 2).tickets(), 5);
}

// More windows in turn than the cache keeps at hand: each is still built
// once and found again with its own tickets, also after a new year.
TEST_F(PcModel_DrawCache, WindowsAskedForInTurnKeepTheirOwnTickets) {
    struct Window {
        int minAge, maxAge, missing, tickets;
    };
    // The last number is the expected total for 1995. For example 2 to 5 years with 1 missing
    // gives 3 + 5 + 1 = 9, while 0 to 1 year admits nothing and gives 0. Two windows share the
    // total 8 and must still be told apart.
    const Window windows[] = {{0, 5, 0, 8}, {0, 2, 0, 5}, {0, 5, 3, 11}, {3, 9, 0, 3},
                              {0, 1, 0, 0}, {2, 5, 1, 9},  {0, 9, 0, 8}};
    DrawCache cache;
    // Keeps addresses, so the cache must not move a draw it has handed out when further windows
    // are added.
    std::vector<const WeightedDraw*> first;
    for (const Window& w : windows) first.push_back(&cache.byAge(defs, 1995, w.minAge, w.maxAge, w.missing));
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(windows); ++i) {
            const Window& w = windows[i];
            const WeightedDraw& d = cache.byAge(defs, 1995, w.minAge, w.maxAge, w.missing);
            EXPECT_EQ(&d, first[i]) << "window " << i;
            EXPECT_EQ(d.tickets(), w.tickets) << "window " << i;
        }
    // In 2001 the processors are 11, 8, 2 and 0 years old, so only the last two fit.
    EXPECT_EQ(cache.byAge(defs, 2001, 0, 5).tickets(), 2 + 4);
    EXPECT_EQ(cache.byAge(defs, 1995, 0, 5).tickets(), 8);
}

// Goes back to 1995 after 2001, so a draw left over from the other year would show as a wrong
// total.
TEST_F(PcModel_DrawCache, ANewYearDrawsByItsOwnAges) {
    DrawCache cache;
    EXPECT_EQ(cache.byAge(defs, 1995, 0, 5).tickets(), 8);
    EXPECT_EQ(cache.byAge(defs, 2001, 0, 5).tickets(), 2 + 4);
    EXPECT_EQ(cache.byAge(defs, 1995, 0, 5).tickets(), 8);
}

// Three drives of different bay kinds, discontinued in 1994, 1995 and 1996, straddle the limit
// 2000 - 5 = 1995. The first just fails it and the second just passes. All were first made 10
// years earlier, which does not rule them out.
TEST_F(PcModel_DrawCache, APcDrawsEveryPartFromOneWindow) {
    Database db;
    const int types[] = {0, 1, 4};
    for (int i = 0; i < 3; ++i) {
        PcDrive drive;
        drive.ID = i;
        drive.Type = types[i];
        drive.yearAvailable = 1990;
        drive.yearDiscontinued = 1994 + i;
        drive.rarity = i + 1;
        db.PcDrives.push_back(drive);
    }
    PcCase pcCase;
    pcCase.yearAvailable = 1996;
    pcCase.rarity = 7;
    db.PcCases.push_back(pcCase);
    db.PcCpus = defs;
    DrawCache cache;
    const PcDraws& d = cache.pcPartsByAge(db, 2000, 0, 5, 2);
    EXPECT_EQ(&d, &cache.pcPartsByAge(db, 2000, 0, 5, 2));
    EXPECT_EQ(d.cases.tickets(), 7) << "a case has no missing tickets";
    EXPECT_EQ(d.drives.drives35.tickets(), 0) << "discontinued in 1994, before 1995";
    EXPECT_EQ(d.drives.drives525.tickets(), 2);
    EXPECT_EQ(d.drives.drives525fh.tickets(), 3);
    // Only 1999 fits, then the two missing tickets; a part with none in the
    // window is missing for sure.
    ASSERT_EQ(d.cpus.tickets(), 2 + 2);
    // Entry 2 is the position of the 1999 processor in `defs`. Its rarity of 2 gives it tickets 0
    // and 1.
    EXPECT_EQ(d.cpus.entryAt(1), 2);
    EXPECT_EQ(d.cpus.entryAt(2), WeightedDraw::kMissing);
    EXPECT_EQ(d.rams.tickets(), 2);
    EXPECT_EQ(d.rams.entryAt(0), WeightedDraw::kMissing);
    EXPECT_EQ(cache.pcPartsByAge(db, 2000, 0, 5, 0).cpus.tickets(), 2) << "other missing tickets, another draw";
}

// With 3 + 5 + 1 tickets the valid numbers run from 0 to 8. Tickets 0 to 2 are the first
// processor, 3 to 7 the second and 8 is missing. Number 9 lies past the end and reads as missing
// too.
TEST_F(PcModel_DrawCache, TheTicketListLaysOutEveryTicketAndBuildsAnew) {
    setDrawMethod(DrawMethod::TicketList);
    DrawCache cache;
    const WeightedDraw& list = cache.byAge(defs, 1995, 0, 5, 1);
    ASSERT_EQ(list.tickets(), 9);
    EXPECT_EQ(list.entryAt(2), 0);
    EXPECT_EQ(list.entryAt(3), 1);
    EXPECT_EQ(list.entryAt(8), WeightedDraw::kMissing);
    EXPECT_EQ(list.entryAt(9), WeightedDraw::kMissing);
    // `list` is not read after this call, so the test does not rely on that reference outliving
    // another request.
    EXPECT_EQ(cache.byAge(defs, 1995, 0, 2).tickets(), 5);
}

// The shipped catalogue in the real game scene, started on a date the test sets.
class PcModel_DrawMethods : public ::testing::Test {
protected:
    // Undoes the global state playWeeks() sets. The engine is reset before the catalogue is taken
    // away, so the scene does not outlast the data it was built from.
    void TearDown() override {
        setDrawMethod(DrawMethod::CachedTotals);
        eng::Engine::get().reset();
        menuParams() = MenuParams{};
        setCatalogue(nullptr);
    }

    // The state after each of a year and a half of presses, and the draws made.
    std::vector<std::string> playWeeks(DrawMethod method) {
        // Everything below is rebuilt on each call, from catalogue to seed and date, so that two
        // runs differ in the draw method alone.
        setDrawMethod(method);
        std::string error;
        auto db = loadCatalogue(embeddedCatalogueJson(), "catalogue.json", error);
        EXPECT_TRUE(db) << error;
        // Must come before the move below, after which `db` no longer holds the catalogue.
        buildTemplatesAndSprites(*db);
        setCatalogue(std::move(db));
        auto& engine = eng::Engine::get();
        engine.reset();
        engine.setDataFolder(std::make_unique<eng::DataFolder>(data_.path()));
        // Seeded after the reset and before the scene loads, so any draws made while the scene is
        // built are repeated and counted as well.
        engine.random().setSeed(21);
        menuParams() = MenuParams{};
        engine.registerScene(1, buildGameScene);
        engine.loadScene(1);
        auto* calendar = gm::m->sibling<timeSystem>();
        // Starting late in the year makes the 72 presses cross into new years, where the kept
        // draws have to give way to those of another year.
        calendar->year = 1998;
        calendar->month = 11;
        calendar->week = 1;
        std::vector<std::string> states;
        for (int press = 0; press < 72; ++press) {
            calendar->nextWeek();
            // Clears away what the press destroyed, so the state written next holds only living
            // objects.
            eng::collectDestroyed();
            states.push_back(gameStateJson(*engine.scene()).dump());
        }
        // The draw count goes in as a last, 73rd entry. Two runs that show equal states but
        // consume the generator differently still compare as different.
        states.push_back("draws " + std::to_string(engine.random().drawCount()));
        return states;
    }

    testworld::TempDataFolder data_;
};

// Stops at the first differing press, since every later state would probably differ as a
// consequence. The final check guards against a world that never changes, in which the comparison
// would prove nothing.
TEST_F(PcModel_DrawMethods, TheTicketListPlaysTheSameWeeks) {
    const std::vector<std::string> kept = playWeeks(DrawMethod::CachedTotals);
    const std::vector<std::string> plain = playWeeks(DrawMethod::TicketList);
    ASSERT_EQ(kept.size(), plain.size());
    for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], plain[i]) << "after press " << i + 1;
    EXPECT_NE(kept.front(), kept[40]) << "the weeks changed the world";
}

}  // namespace
}  // namespace bb
