/*
 * Builds the tickets that random draws pick from and keeps finished sets for reuse. Definitions
 * are filtered by age and added in catalogue order under their catalogue index, with missing
 * tickets last. In the running-totals form entries_ and totals_ grow in step and the totals
 * strictly rise, which the binary search of holderOf depends on.
 */
#include "pcmodel/weighted_draw.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace bb {

namespace {

// Each WeightedDraw reads this once, when it is constructed, so a later change of method does not
// convert draws that already exist.
DrawMethod& method() {
    static DrawMethod m = DrawMethod::CachedTotals;
    return m;
}

}  // namespace

void setDrawMethod(DrawMethod m) { method() = m; }
DrawMethod drawMethod() { return method(); }

// Rarities 3 and 2 give totals 3 and 5, so tickets 0 to 2 draw the first entry and 3 and 4 the
// second. Near the cap only what fits is added: with room for 5, a rarity of 10 adds 5.
void WeightedDraw::add(int entry, int rarity) {
    if (rarity <= 0) return;
    const int room = std::numeric_limits<int>::max() - tickets();
    if (room <= 0) return;
    const int count = std::min(rarity, room);
    if (ticketList_) {
        for (int i = 0; i < count; ++i) tickets_.push_back(entry);
        return;
    }
    entries_.push_back(entry);
    totals_.push_back(tickets() + count);
}

void WeightedDraw::addMissing(int count) { add(kMissing, count); }

void WeightedDraw::reserve(size_t entries) {
    // The plain form would need the sum of the rarities, which the number of entries does not
    // tell.
    if (ticketList_) return;
    entries_.reserve(entries);
    totals_.reserve(entries);
}

int WeightedDraw::entryAt(int ticket) const {
    // holderOf checks no range and would read past the arrays of an empty draw, so outside tickets
    // are stopped here.
    if (ticket < 0 || ticket >= tickets()) return kMissing;
    return holderOf(ticket);
}

DriveDraws drawDrivesByAge(const std::vector<PcDrive>& drives, int year, int minAgeYears, int maxAgeYears) {
    DriveDraws draws;
    for (WeightedDraw* kind : {&draws.drives35, &draws.drives525, &draws.drives525fh}) kind->reserve(drives.size());
    for (size_t i = 0; i < drives.size(); ++i) {
        const PcDrive& drive = drives[i];
        if (!isDriveEligible(drive, year, minAgeYears, maxAgeYears)) continue;
        // The stored index i counts through the whole drive catalogue, not within one bay kind.
        switch (bayKindOf(drive.Type)) {
            case BayKind::Drive35: draws.drives35.add(int(i), drive.rarity); break;
            case BayKind::Drive525: draws.drives525.add(int(i), drive.rarity); break;
            case BayKind::Drive525fh: draws.drives525fh.add(int(i), drive.rarity); break;
            case BayKind::None: break;
        }
    }
    return draws;
}

size_t DrawCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>{}(k.defs);
    for (int v : {k.year, k.minAge, k.maxAge, k.missing}) h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

PcDraws drawPcPartsByAge(const Database& db, int year, int minAgeYears, int maxAgeYears, int missingTickets) {
    PcDraws draws;
    draws.cases = drawByAge(db.PcCases, year, minAgeYears, maxAgeYears);
    draws.drives = drawDrivesByAge(db.PcDrives, year, minAgeYears, maxAgeYears);
    draws.cpus = drawByAge(db.PcCpus, year, minAgeYears, maxAgeYears);
    draws.rams = drawByAge(db.PcRams, year, minAgeYears, maxAgeYears);
    draws.gpus = drawByAge(db.PcGpus, year, minAgeYears, maxAgeYears);
    draws.hdds = drawByAge(db.PcHdds, year, minAgeYears, maxAgeYears);
    // Added after the parts, so they take the last tickets. With 10 part tickets and 5 missing
    // ones, tickets 10 to 14 draw no part, one chance in three. Cases and drives get none.
    for (WeightedDraw* inside : {&draws.cpus, &draws.rams, &draws.gpus, &draws.hdds}) inside->addMissing(missingTickets);
    return draws;
}

const PcDraws& DrawCache::pcPartsByAge(const Database& db, int year, int minAgeYears, int maxAgeYears,
                                      int missingTickets) {
    // The key holds the catalogue's address, not its contents, so a catalogue edited within the
    // year would still get its old tickets.
    auto [draws, made] = slot(pcs_, scratchPc_, {&db, year, minAgeYears, maxAgeYears, missingTickets});
    if (made) *draws = drawPcPartsByAge(db, year, minAgeYears, maxAgeYears, missingTickets);
    return *draws;
}

// Both maps share year_, so both must be emptied together. Clearing also resets their recent
// lists, whose pointers lead into the erased entries.
void DrawCache::forgetOtherYears(int year) {
    if (year == year_) return;
    year_ = year;
    draws_.clear();
    pcs_.clear();
}

}  // namespace bb
