#include "pcmodel/database.h"

#include <algorithm>

extern const unsigned char kCatalogueJson[];
extern const std::size_t kCatalogueJsonSize;

namespace bb {

namespace {

// Beyond this many slots per definition (plus a few) the IDs are too spread
// for a table of every ID between the lowest and the highest.
constexpr long long kSlotsPerDefinition = 4;
constexpr long long kSpareSlots = 64;

// The first definition with the ID, in array order, so that of two entries
// with one ID the lower index wins.
template <class Def>
const Def* walkForId(const std::vector<Def>& defs, int ID) {
    for (const Def& def : defs)
        if (def.ID == ID) return &def;
    return nullptr;
}

template <class Def>
const Def* findById(const std::vector<Def>& defs, const IdIndex& index, int ID) {
    const std::optional<int> at = index.find(defs, ID);
    if (!at) return walkForId(defs, ID);
    return *at < 0 ? nullptr : &defs[size_t(*at)];
}

}  // namespace

template <class Def>
void IdIndex::build(const std::vector<Def>& defs) {
    *this = IdIndex{};
    list_ = defs.data();
    length_ = defs.size();
    if (defs.empty()) {
        built_ = true;
        return;
    }
    long long lowest = defs[0].ID, highest = defs[0].ID;
    for (const Def& def : defs) {
        lowest = std::min<long long>(lowest, def.ID);
        highest = std::max<long long>(highest, def.ID);
    }
    if (highest - lowest >= kSlotsPerDefinition * (long long)defs.size() + kSpareSlots) return;
    lowest_ = lowest;
    positions_.assign(size_t(highest - lowest + 1), -1);
    // Backwards, so that of two definitions with one ID the first one stays.
    for (size_t i = defs.size(); i-- > 0;) positions_[size_t(defs[i].ID - lowest)] = int(i);
    built_ = true;
}

template <class Def>
std::optional<int> IdIndex::find(const std::vector<Def>& defs, int ID) const {
    if (!built_ || defs.data() != list_ || defs.size() != length_) return std::nullopt;
    const long long slot = (long long)ID - lowest_;
    if (slot < 0 || slot >= (long long)positions_.size()) return -1;
    return positions_[size_t(slot)];
}

void Database::indexById() {
    caseIndex_.build(PcCases);
    monitorIndex_.build(PcMonitors);
    driveIndex_.build(PcDrives);
    cpuIndex_.build(PcCpus);
    ramIndex_.build(PcRams);
    gpuIndex_.build(PcGpus);
    hddIndex_.build(PcHdds);
}

namespace {

template <class Def>
int latestYear(const std::vector<Def>& defs, int year) {
    for (const Def& d : defs) year = std::max(year, d.yearAvailable);
    return year;
}

}  // namespace

int Database::lastYearAvailable() const {
    int year = 0;
    year = latestYear(PcCases, year);
    year = latestYear(PcMonitors, year);
    year = latestYear(PcDrives, year);
    year = latestYear(PcCpus, year);
    year = latestYear(PcRams, year);
    year = latestYear(PcGpus, year);
    return latestYear(PcHdds, year);
}

const PcCase* Database::GetPcCase(int ID) const { return findById(PcCases, caseIndex_, ID); }
const PcMonitor* Database::GetPcMonitor(int ID) const { return findById(PcMonitors, monitorIndex_, ID); }
const PcDrive* Database::GetPcDrive(int ID) const { return findById(PcDrives, driveIndex_, ID); }
const PcCpu* Database::GetPcCpu(int ID) const { return findById(PcCpus, cpuIndex_, ID); }
const PcRam* Database::GetPcRam(int ID) const { return findById(PcRams, ramIndex_, ID); }
const PcGpu* Database::GetPcGpu(int ID) const { return findById(PcGpus, gpuIndex_, ID); }
const PcHdd* Database::GetPcHdd(int ID) const { return findById(PcHdds, hddIndex_, ID); }

BayKind bayKindOf(int driveType) {
    switch (driveType) {
        case 0:
        case 2:
            return BayKind::Drive35;
        case 1:
        case 3:
            return BayKind::Drive525;
        case 4:
        case 5:
            return BayKind::Drive525fh;
        default:
            return BayKind::None;
    }
}

float valueInYear(float startingPrice, int yearAvailable, int year) {
    // Wide arithmetic: a year read from an edited catalogue may be anything.
    const long long years = std::max(1LL, static_cast<long long>(year) - yearAvailable + 1);
    return startingPrice / static_cast<float>(years);
}

std::string embeddedCatalogueJson() {
    return std::string(reinterpret_cast<const char*>(kCatalogueJson), kCatalogueJsonSize);
}

}  // namespace bb
