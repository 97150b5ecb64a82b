#pragma once
// The weighted choice behind every random part of the game. Each eligible
// definition holds `rarity` tickets and the draw picks one ticket uniformly,
// as if the tickets were laid out in catalogue order in one long list, with
// any missing tickets at its end. Only the running totals are kept: the
// drawn ticket is found by binary search, so a rarity of thousands costs no
// more than a rarity of one.

#include <cstdint>
#include <optional>
#include <vector>

#include "pcmodel/database.h"
#include "platform/random.h"

namespace bb {

class WeightedDraw {
public:
    // What a missing ticket draws.
    static constexpr int kMissing = -1;

    // Appends `rarity` tickets for entry `entry` (its index in the catalogue
    // array). Nothing for a rarity of 0 or less. The total is capped at the
    // largest ticket number a draw can reach.
    void add(int entry, int rarity);
    // Appends tickets that draw kMissing; nothing for 0 or less.
    void addMissing(int tickets);

    int tickets() const { return totals_.empty() ? 0 : totals_.back(); }
    bool empty() const { return tickets() == 0; }
    // The entry that holds ticket t (0 <= t < tickets()), or kMissing.
    int entryAt(int ticket) const;
    // One draw over (0, tickets()). Nothing is drawn and nullopt is returned
    // when there are no tickets.
    std::optional<int> draw(eng::Random& random) const;

private:
    std::vector<int> entries_;
    std::vector<int> totals_;  // tickets up to and including entries_[i]
};

// The age rules of the random choices, with age = year - yearAvailable.
inline bool isEligibleByAge(int yearAvailable, int year, int minAgeYears, int maxAgeYears) {
    const int age = year - yearAvailable;
    return minAgeYears <= age && age <= maxAgeYears;
}
// A drive qualifies when it was still made at some time within the window:
// old enough, and not discontinued before its far end.
inline bool isDriveEligible(const PcDrive& drive, int year, int minAgeYears, int maxAgeYears) {
    return year - drive.yearAvailable >= minAgeYears && drive.yearDiscontinued >= year - maxAgeYears;
}

// The tickets of every definition of `defs` that fits the age window.
template <class Def>
WeightedDraw drawByAge(const std::vector<Def>& defs, int year, int minAgeYears, int maxAgeYears) {
    WeightedDraw draw;
    for (size_t i = 0; i < defs.size(); ++i)
        if (isEligibleByAge(defs[i].yearAvailable, year, minAgeYears, maxAgeYears))
            draw.add(int(i), defs[i].rarity);
    return draw;
}

// The eligible drives sorted into one draw per bay kind.
struct DriveDraws {
    WeightedDraw drives35, drives525, drives525fh;
};
DriveDraws drawDrivesByAge(const std::vector<PcDrive>& drives, int year, int minAgeYears, int maxAgeYears);

}  // namespace bb
