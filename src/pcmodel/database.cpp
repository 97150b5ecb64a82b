#include "pcmodel/database.h"

#include <algorithm>

extern const unsigned char kCatalogueJson[];
extern const std::size_t kCatalogueJsonSize;

namespace bb {

namespace {

// The first definition with the ID, in array order, so that of two entries
// with one ID the lower index wins.
template <class Def>
const Def* findById(const std::vector<Def>& defs, int ID) {
    for (const Def& def : defs)
        if (def.ID == ID) return &def;
    return nullptr;
}

}  // namespace

const PcCase* Database::GetPcCase(int ID) const { return findById(PcCases, ID); }
const PcMonitor* Database::GetPcMonitor(int ID) const { return findById(PcMonitors, ID); }
const PcDrive* Database::GetPcDrive(int ID) const { return findById(PcDrives, ID); }
const PcCpu* Database::GetPcCpu(int ID) const { return findById(PcCpus, ID); }
const PcRam* Database::GetPcRam(int ID) const { return findById(PcRams, ID); }
const PcGpu* Database::GetPcGpu(int ID) const { return findById(PcGpus, ID); }
const PcHdd* Database::GetPcHdd(int ID) const { return findById(PcHdds, ID); }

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
