#include <gtest/gtest.h>

#include <vector>

#include "pcmodel/weighted_draw.h"
#include "platform/random.h"

namespace bb {
namespace {

// The plain form of the draw: every eligible definition appended `rarity`
// times in catalogue order, missing tickets at the end, one entry drawn.
struct TicketList {
    std::vector<int> tickets;
    void add(int entry, int rarity) {
        for (int i = 0; i < rarity; ++i) tickets.push_back(entry);
    }
    int draw(eng::Random& r) const { return tickets[size_t(r.intRange(0, int(tickets.size())))]; }
};

std::vector<PcCpu> cpusOfYears(eng::Random& maker, int count) {
    std::vector<PcCpu> cpus(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        cpus[size_t(i)].ID = i;
        cpus[size_t(i)].yearAvailable = 1980 + maker.intRange(0, 30);
        cpus[size_t(i)].rarity = maker.intRange(-2, 40);  // some never drawn
    }
    return cpus;
}

TEST(PcModel_WeightedDraw, MatchesATicketListForEverySeedAndWindow) {
    eng::Random maker(99);
    const std::vector<PcCpu> cpus = cpusOfYears(maker, 40);
    struct Window {
        int year, minAge, maxAge, missing;
    };
    const Window windows[] = {{1995, 0, 5, 0}, {2000, 3, 5, 50}, {2005, 10, 15, 15},
                              {2010, 5, 10, 35}, {1990, -2, 10, 1}, {2001, 0, 0, 0}};
    int compared = 0;
    for (const Window& w : windows) {
        TicketList list;
        for (size_t i = 0; i < cpus.size(); ++i)
            if (isEligibleByAge(cpus[i].yearAvailable, w.year, w.minAge, w.maxAge)) list.add(int(i), cpus[i].rarity);
        list.add(WeightedDraw::kMissing, w.missing);
        WeightedDraw draw = drawByAge(cpus, w.year, w.minAge, w.maxAge);
        draw.addMissing(w.missing);
        ASSERT_EQ(draw.tickets(), int(list.tickets.size()));
        if (list.tickets.empty()) continue;
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            eng::Random a(seed), b(seed);
            for (int n = 0; n < 5; ++n) {
                ASSERT_EQ(draw.draw(b), list.draw(a)) << "seed " << seed << " year " << w.year;
                ++compared;
            }
            EXPECT_EQ(a.drawCount(), b.drawCount());
        }
        for (int t = 0; t < draw.tickets(); ++t) ASSERT_EQ(draw.entryAt(t), list.tickets[size_t(t)]);
    }
    EXPECT_EQ(compared, 6 * 300 * 5);  // no window was left without tickets
}

TEST(PcModel_WeightedDraw, NothingToDrawFromMakesNoDraw) {
    WeightedDraw draw;
    draw.add(0, 0);
    draw.add(1, -3);
    draw.addMissing(0);
    eng::Random r(5);
    EXPECT_TRUE(draw.empty());
    EXPECT_EQ(draw.draw(r), std::nullopt);
    EXPECT_EQ(r.drawCount(), 0u);
}

TEST(PcModel_WeightedDraw, MissingTicketsComeAfterTheParts) {
    // One processor of rarity 3 and one missing ticket: tickets 0 to 2 are the
    // processor, ticket 3 is missing, a quarter of the draws.
    WeightedDraw draw;
    draw.add(0, 3);
    draw.addMissing(1);
    EXPECT_EQ(draw.entryAt(2), 0);
    EXPECT_EQ(draw.entryAt(3), WeightedDraw::kMissing);
    eng::Random r(11);
    int missing = 0;
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) missing += draw.draw(r) == WeightedDraw::kMissing;
    EXPECT_NEAR(missing / double(kDraws), 0.25, 0.01);
}

TEST(PcModel_WeightedDraw, AgeWindowIncludesBothBounds) {
    // In 1995 a window of 0 to 5 years admits 1990 to 1995.
    for (int y : {1989, 1990, 1995, 1996})
        EXPECT_EQ(isEligibleByAge(y, 1995, 0, 5), y >= 1990 && y <= 1995) << y;
}

TEST(PcModel_WeightedDraw, DrivesStillMadeWithinTheWindowQualify) {
    PcDrive drive;
    drive.yearAvailable = 1980;
    drive.yearDiscontinued = 1988;
    EXPECT_TRUE(isDriveEligible(drive, 1995, 7, 10));
    EXPECT_FALSE(isDriveEligible(drive, 1995, 0, 6));
    // No upper bound on the age: a drive first made long ago still counts.
    EXPECT_TRUE(isDriveEligible(drive, 1990, 2, 5));
    EXPECT_FALSE(isDriveEligible(drive, 1981, 2, 5));  // too young
}

TEST(PcModel_WeightedDraw, DrivesAreSortedByBayKind) {
    std::vector<PcDrive> drives(6);
    const int types[] = {0, 1, 2, 3, 4, 6};
    for (int i = 0; i < 6; ++i) {
        drives[size_t(i)].ID = i;
        drives[size_t(i)].Type = types[i];
        drives[size_t(i)].yearAvailable = 1990;
        drives[size_t(i)].yearDiscontinued = 2000;
        drives[size_t(i)].rarity = i + 1;
    }
    const DriveDraws d = drawDrivesByAge(drives, 1995, 0, 10);
    EXPECT_EQ(d.drives35.tickets(), 1 + 3);      // types 0 and 2
    EXPECT_EQ(d.drives525.tickets(), 2 + 4);     // types 1 and 3
    EXPECT_EQ(d.drives525fh.tickets(), 5);       // type 4; type 6 goes nowhere
    EXPECT_EQ(d.drives35.entryAt(1), 2);
}

}  // namespace
}  // namespace bb
