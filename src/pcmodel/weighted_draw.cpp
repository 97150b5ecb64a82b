#include "pcmodel/weighted_draw.h"

#include <algorithm>
#include <limits>

namespace bb {

void WeightedDraw::add(int entry, int rarity) {
    if (rarity <= 0) return;
    const int room = std::numeric_limits<int>::max() - tickets();
    if (room <= 0) return;
    entries_.push_back(entry);
    totals_.push_back(tickets() + std::min(rarity, room));
}

void WeightedDraw::addMissing(int count) { add(kMissing, count); }

int WeightedDraw::entryAt(int ticket) const {
    const auto it = std::upper_bound(totals_.begin(), totals_.end(), ticket);
    if (ticket < 0 || it == totals_.end()) return kMissing;
    return entries_[size_t(it - totals_.begin())];
}

std::optional<int> WeightedDraw::draw(eng::Random& random) const {
    if (empty()) return std::nullopt;
    return entryAt(random.intRange(0, tickets()));
}

DriveDraws drawDrivesByAge(const std::vector<PcDrive>& drives, int year, int minAgeYears, int maxAgeYears) {
    DriveDraws draws;
    for (size_t i = 0; i < drives.size(); ++i) {
        const PcDrive& drive = drives[i];
        if (!isDriveEligible(drive, year, minAgeYears, maxAgeYears)) continue;
        switch (bayKindOf(drive.Type)) {
            case BayKind::Drive35: draws.drives35.add(int(i), drive.rarity); break;
            case BayKind::Drive525: draws.drives525.add(int(i), drive.rarity); break;
            case BayKind::Drive525fh: draws.drives525fh.add(int(i), drive.rarity); break;
            case BayKind::None: break;
        }
    }
    return draws;
}

}  // namespace bb
