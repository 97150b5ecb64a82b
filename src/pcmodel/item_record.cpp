/*
 * Turns a live object of the world into a plain record of part IDs, read from the definitions its
 * scripts point at. describeItem tries the PC script first and the monitor script second, and the
 * helpers above it turn an absent definition or an empty bay into -1. The object itself is only
 * read.
 */
#include "pcmodel/item_record.h"

#include "pcmodel/pc_script.h"

namespace bb {

namespace {

template <class Def>
int idOf(const Def* def) {
    return def ? def->ID : -1;
}

int monitorIdOf(const eng::Object& monitor) {
    const auto* script = monitor.getComponent<MonitorScript>();
    return script ? idOf(script->pcMonitor) : -1;
}

// The drive in each bay, in bay order; an empty bay reads as no drive.
template <size_t N>
void describeBays(std::array<int, N>& entries, const std::vector<eng::ObjectRef>& bays) {
    // The shorter of the two lengths rules: with N = 6 and two bays, entries 2 to 5 keep the -1
    // that describeItem filled in beforehand.
    for (size_t i = 0; i < N && i < bays.size(); ++i) {
        const eng::Object* bay = bays[i].get();
        const auto* drive = bay && bay->childCount() > 0 ? bay->child(0)->getComponent<DriveScript>() : nullptr;
        entries[i] = drive ? idOf(drive->pcDrive) : -1;
    }
}

}  // namespace

PcData describeItem(const eng::Object& item) {
    PcData record;
    record.pcDrive525.fill(-1);
    record.pcDrive525fh.fill(-1);
    record.pcDrive35.fill(-1);
    if (const auto* pc = item.getComponent<PcScript>()) {
        record.type = 0;
        record.pcCase = idOf(pc->pcCase);
        record.pcCpu = idOf(pc->pcCpu);
        record.pcRam = idOf(pc->pcRam);
        record.pcGpu = idOf(pc->pcGpu);
        record.pcHdd = idOf(pc->pcHdd);
        if (pc->MonitorPivot && pc->MonitorPivot->childCount() > 0)
            record.pcMonitor = monitorIdOf(*pc->MonitorPivot->child(0));
        describeBays(record.pcDrive525, pc->Drives525Pivot);
        describeBays(record.pcDrive35, pc->Drives35Pivot);
        describeBays(record.pcDrive525fh, pc->Drives525fhPivot);
    } else if (item.getComponent<MonitorScript>()) {
        record.type = 1;
        record.pcMonitor = monitorIdOf(item);
    }
    return record;
}

}  // namespace bb
