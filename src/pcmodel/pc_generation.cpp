// Random records and the objects of the world: every random part of the game
// is drawn here, by the calendar year, an age window and each part's rarity.

#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/weighted_draw.h"
#include "platform/engine.h"

namespace bb {

namespace {

// Draws random PCs and monitors, either as PcData records or directly as objects in a storage
// slot, and rebuilds objects from records. The calendar year and an age window select the weighted
// draws, whose results are positions in the catalogue lists. Records hold part IDs with -1 for
// none, while spawned PCs hold pointers to the catalogue's definitions. Spawning copies the case's
// template into a slot first, because the bays to fill belong to that new copy. The spawning
// methods leave the object they made in TempGO.
eng::Random& rng() { return eng::Engine::get().random(); }

// A definition drawn from the eligible ones, or null for a missing ticket or
// an empty list (the part is then left out).
template <class Def>
const Def* drawPart(const WeightedDraw& draw, const std::vector<Def>& defs, eng::Random& random = rng()) {
    const std::optional<int> entry = draw.draw(random);
    // kMissing is a marker and not a list position, so it has to be caught before the value is
    // used as an index. The draw must come from the same list as defs, since only the position is
    // carried over.
    if (!entry || *entry == WeightedDraw::kMissing) return nullptr;
    return &defs[size_t(*entry)];
}

template <class Def>
int idOrNone(const Def* def) {
    return def ? def->ID : -1;
}

// One draw per bay, in bay order; bays beyond the record's array are ignored.
template <size_t N>
void drawRecordDrives(std::array<int, N>& entries, size_t bayCount, const WeightedDraw& draw,
                      const std::vector<PcDrive>& drives, eng::Random& random) {
    // A bay for which nothing is drawn keeps the -1 that drawPcData put there beforehand.
    for (size_t i = 0; i < bayCount && i < N; ++i) {
        const std::optional<int> entry = draw.draw(random);
        if (entry) entries[i] = drives[size_t(*entry)].ID;
    }
}

void makeDrive(const PcDrive* drive, const eng::ObjectRef& bay) {
    if (drive && drive->Prefab && bay) eng::instantiateInside(*drive->Prefab, bay.get());
}

void drawBayDrives(const std::vector<eng::ObjectRef>& bays, const WeightedDraw& draw,
                   const std::vector<PcDrive>& drives) {
    for (const eng::ObjectRef& bay : bays) {
        // The draw comes before makeDrive looks at the bay, so a null bay still uses up its draw.
        const std::optional<int> entry = draw.draw(rng());
        if (entry) makeDrive(&drives[size_t(*entry)], bay);
    }
}

template <size_t N>
void spawnRecordDrives(const std::array<int, N>& entries, const std::vector<eng::ObjectRef>& bays,
                       const Database& db) {
    // Entry i belongs to bay i, so an empty entry leaves its own bay empty and does not shift
    // later drives forward. With entries {5, -1, 7} and two bays, bay 0 gets drive 5, bay 1 stays
    // empty and the 7 is dropped. An ID the catalogue lacks also leaves its bay empty.
    for (size_t i = 0; i < N && i < bays.size(); ++i)
        if (entries[i] != -1) makeDrive(db.GetPcDrive(entries[i]), bays[i]);
}

void showPriceTag(const eng::ObjectRef& tag) {
    if (tag) tag->setActive(true);
}

}  // namespace

// The calendar sits beside this controller; found once, not at every draw
// (the manager object carries many controllers to look through).
int PcManager::currentYear() {
    const timeSystem* calendar = calendar_.get();
    // The cached calendar counts only while it belongs to this controller's own object; otherwise
    // it is looked up again. Without a calendar the year is 0.
    if (!calendar || calendar_.object() != gameObjectPtr()) {
        calendar_ = gameObject().getComponent<timeSystem>();
        calendar = calendar_.get();
    }
    return calendar ? calendar->year : 0;
}

// Fills the record with one random PC and returns false when there is no catalogue or no case can
// be drawn. A missing case fails the whole record, while any other missing part is just stored as
// -1. In the latter failure the record has already been reset, so the caller must discard it.
bool PcManager::drawPcData(PcData& record, int minAgeYears, int maxAgeYears, int missingTickets) {
    const Database* db = gm::database;
    if (!db) return false;
    const int year = currentYear();
    record = PcData{};
    // The bays need an explicit -1 because 0 is a valid catalogue ID.
    record.pcDrive35.fill(-1);
    record.pcDrive525.fill(-1);
    record.pcDrive525fh.fill(-1);

    const PcDraws& draws = draws_.pcPartsByAge(*db, year, minAgeYears, maxAgeYears, missingTickets);
    // The order of draws is case, 3.5-inch, 5.25-inch and full-height drives, then processor,
    // memory, graphics card and hard disk. Reordering them changes which PC a given random
    // sequence produces; randomPc follows the same order.
    eng::Random& random = rng();
    const PcCase* pcCase = drawPart(draws.cases, db->PcCases, random);
    if (!pcCase) return false;
    record.pcCase = pcCase->ID;

    // The case's template tells how many bays of each kind there are, so no object has to be made
    // for a record. A case without a template or script keeps all its bays at -1.
    if (const PcScript* bays = pcCase->Prefab ? pcCase->Prefab->getComponent<PcScript>() : nullptr) {
        const DriveDraws& drives = draws.drives;
        drawRecordDrives(record.pcDrive35, bays->Drives35Pivot.size(), drives.drives35, db->PcDrives, random);
        drawRecordDrives(record.pcDrive525, bays->Drives525Pivot.size(), drives.drives525, db->PcDrives, random);
        drawRecordDrives(record.pcDrive525fh, bays->Drives525fhPivot.size(), drives.drives525fh, db->PcDrives,
                         random);
    }

    record.pcCpu = idOrNone(drawPart(draws.cpus, db->PcCpus, random));
    record.pcRam = idOrNone(drawPart(draws.rams, db->PcRams, random));
    record.pcGpu = idOrNone(drawPart(draws.gpus, db->PcGpus, random));
    record.pcHdd = idOrNone(drawPart(draws.hdds, db->PcHdds, random));
    return true;
}

bool PcManager::drawMonitorData(PcData& record, int minAgeYears, int maxAgeYears) {
    const Database* db = gm::database;
    if (!db) return false;
    const PcMonitor* monitor = drawPart(draws_.byAge(db->PcMonitors, currentYear(), minAgeYears, maxAgeYears), db->PcMonitors);
    if (!monitor) return false;
    // Reset only after a successful draw, which also clears whatever a reused record held before.
    record = PcData{};
    record.type = 1;
    record.pcMonitor = monitor->ID;
    return true;
}

PcDataPtr PcManager::randomPcData(int minAgeYears, int maxAgeYears, std::optional<int> chanceOfMissingParts) {
    PcDataPtr record;
    redrawPcData(record, minAgeYears, maxAgeYears, chanceOfMissingParts.value_or(0));
    return record;
}

PcDataPtr PcManager::randomMonitorData(int minAgeYears, int maxAgeYears) {
    PcDataPtr record;
    redrawMonitorData(record, minAgeYears, maxAgeYears);
    return record;
}

void PcManager::redrawPcData(PcDataPtr& record, int minAgeYears, int maxAgeYears, int missingTickets) {
    // A failed draw turns the pointer null, so callers get either a complete record or none, never
    // a half-filled one.
    if (!drawPcData(ownRecord(record), minAgeYears, maxAgeYears, missingTickets)) record = nullptr;
}

void PcManager::redrawMonitorData(PcDataPtr& record, int minAgeYears, int maxAgeYears) {
    if (!drawMonitorData(ownRecord(record), minAgeYears, maxAgeYears)) record = nullptr;
}

eng::Object* PcManager::spawnStorage(int location) const {
    if (!gm::m) return nullptr;
    switch (location) {
        case 0: return gm::m->shedStorage.get();
        case 1: return gm::m->dumpsterStorage.get();
        case 2: return gm::m->pcShopStorage.get();
        case 3: return gm::m->benchmarkStorage.get();
        default: return nullptr;
    }
}

eng::Object* PcManager::firstFreeSlot(const eng::Object* storage) {
    if (!storage) return nullptr;
    // A slot is a direct child of the storage and counts as free when it has no children, so the
    // lowest free position is filled first.
    for (const auto& slot : storage->children())
        if (slot->childCount() == 0) return slot.get();
    return nullptr;
}

void PcManager::randomPc(int location, int minAgeYears, int maxAgeYears) {
    const Database* db = gm::database;
    eng::Object* slot = firstFreeSlot(spawnStorage(location));
    // The slot is settled before anything is drawn, so a full storage costs a PC no draws.
    if (!db || !slot) return;
    const int year = currentYear();
    const PcDraws& draws = draws_.pcPartsByAge(*db, year, minAgeYears, maxAgeYears, 0);
    const PcCase* pcCase = drawPart(draws.cases, db->PcCases);
    if (!pcCase || !pcCase->Prefab) return;
    // A new PC has no monitor: its case alone is centred on the slot.
    const eng::Vec3 offset{-pcCase->picturePosition.x, kPcSlotOffset.y, 0};
    // With picturePosition.x at 0.5 the root goes 0.5 to the left of the slot, which brings the
    // middle of the case picture onto the slot's x.
    eng::Object* pc = eng::instantiate(*pcCase->Prefab, slot, slot->worldPosition() + offset);
    TempGO = pc;
    auto* script = pc->getComponent<PcScript>();
    if (!script) return;
    if (location == 2) showPriceTag(script->buyItemObj);

    drawBayDrives(script->Drives35Pivot, draws.drives.drives35, db->PcDrives);
    drawBayDrives(script->Drives525Pivot, draws.drives.drives525, db->PcDrives);
    drawBayDrives(script->Drives525fhPivot, draws.drives.drives525fh, db->PcDrives);

    // These point into the catalogue's lists, with null for no part, so the lists must stay in
    // place as long as the PC exists.
    script->pcCpu = drawPart(draws.cpus, db->PcCpus);
    script->pcRam = drawPart(draws.rams, db->PcRams);
    script->pcGpu = drawPart(draws.gpus, db->PcGpus);
    script->pcHdd = drawPart(draws.hdds, db->PcHdds);
}

void PcManager::randomMonitor(int location, int minAgeYears, int maxAgeYears) {
    const Database* db = gm::database;
    // Random monitors go only to locations 0 to 2; the benchmark storage, location 3, is turned
    // away here.
    eng::Object* storage = location <= 2 ? spawnStorage(location) : nullptr;
    if (!db || !storage) return;
    // The monitor is drawn before the free slot is looked for, so a full
    // storage still costs its draw.
    const PcMonitor* monitor = drawPart(draws_.byAge(db->PcMonitors, currentYear(), minAgeYears, maxAgeYears), db->PcMonitors);
    if (!monitor) return;
    eng::Object* slot = firstFreeSlot(storage);
    if (!slot || !monitor->Prefab) return;
    eng::Object* made = eng::instantiate(*monitor->Prefab, slot, slot->worldPosition() + kMonitorSlotOffset);
    TempGO = made;
    if (location == 2)
        if (auto* script = made->getComponent<MonitorScript>()) showPriceTag(script->buyItemObj);
}

void PcManager::spawnFromPcData(const PcData& pcData, eng::Object* spawnLocation, bool isDesk) {
    // Cleared before any check, so a null TempGO afterwards means that nothing was made.
    TempGO = nullptr;
    const Database* db = gm::database;
    if (!db || !spawnLocation) return;
    if (pcData.type == 1) {
        const PcMonitor* monitor = db->GetPcMonitor(pcData.pcMonitor);
        if (monitor && monitor->Prefab)
            TempGO = eng::instantiate(*monitor->Prefab, spawnLocation,
                                      spawnLocation->worldPosition() + kMonitorSlotOffset);
        return;
    }
    if (pcData.type != 0) return;
    const PcCase* pcCase = db->GetPcCase(pcData.pcCase);
    if (!pcCase || !pcCase->Prefab) return;
    const eng::Vec3 offset =
        isDesk ? eng::Vec3{pcCase->offsetOnDesk.x, pcCase->offsetOnDesk.y, 0} : kPcSlotOffset;
    eng::Object* pc = eng::instantiate(*pcCase->Prefab, spawnLocation, spawnLocation->worldPosition() + offset);
    TempGO = pc;
    auto* script = pc->getComponent<PcScript>();
    if (!script) return;
    // The bays and monitor go in before the final position is set, since slotOffsetOf is given the
    // PC as it then stands.
    fillBays(*script, pcData);
    // Whether a monitor came with it is known only now.
    if (!isDesk) pc->setWorldPosition(spawnLocation->worldPosition() + slotOffsetOf(*pc));
    // -1 skips the lookup and leaves the field as the template has it; an ID that is not in the
    // catalogue sets it to null.
    if (pcData.pcCpu != -1) script->pcCpu = db->GetPcCpu(pcData.pcCpu);
    if (pcData.pcRam != -1) script->pcRam = db->GetPcRam(pcData.pcRam);
    if (pcData.pcGpu != -1) script->pcGpu = db->GetPcGpu(pcData.pcGpu);
    if (pcData.pcHdd != -1) script->pcHdd = db->GetPcHdd(pcData.pcHdd);
}

void PcManager::fillBays(PcScript& pc, const PcData& record) {
    // Uses the catalogue unchecked, so the caller must have made sure it exists, as
    // spawnFromPcData does.
    const Database& db = *gm::database;
    if (record.pcMonitor != -1 && pc.MonitorPivot) {
        const PcMonitor* monitor = db.GetPcMonitor(record.pcMonitor);
        if (monitor && monitor->Prefab) eng::instantiateInside(*monitor->Prefab, pc.MonitorPivot.get());
    }
    spawnRecordDrives(record.pcDrive35, pc.Drives35Pivot, db);
    spawnRecordDrives(record.pcDrive525, pc.Drives525Pivot, db);
    spawnRecordDrives(record.pcDrive525fh, pc.Drives525fhPivot, db);
}

}  // namespace bb
