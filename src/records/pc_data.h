#pragma once
// The compact description of one PC or monitor by catalogue IDs.

#include <array>
#include <memory>

namespace bb {

struct PcData {
    int type = 0;  // 0 a PC, 1 a monitor on its own, -1 no item
    int pcCase = -1;
    int pcCpu = -1;
    int pcRam = -1;
    int pcGpu = -1;
    int pcHdd = -1;
    // A new record's drive entries are 0, not -1: every producer of a PC record
    // sets them to -1 first.
    std::array<int, 6> pcDrive525{};
    std::array<int, 6> pcDrive525fh{};
    std::array<int, 4> pcDrive35{};
    int pcMonitor = -1;

    bool operator==(const PcData&) const = default;
};

// The record of a place that holds nothing.
inline PcData emptyPlace() {
    PcData d;
    d.type = -1;
    d.pcDrive525.fill(-1);
    d.pcDrive525fh.fill(-1);
    d.pcDrive35.fill(-1);
    return d;
}

// Records are shared by reference: the online shop marks its listed record
// sold and the save holds the parcel controller's very records.
using PcDataPtr = std::shared_ptr<PcData>;

// The record itself when nothing else holds it, else a new one in its place,
// so whoever holds the old record keeps it as it was. Lists of records are
// filled anew every week and at every save and load: writing over the
// records costs far less than freeing and making each again.
inline PcData& ownRecord(PcDataPtr& record) {
    if (!record || record.use_count() != 1) record = std::make_shared<PcData>();
    return *record;
}

}  // namespace bb
