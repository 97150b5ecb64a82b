// The dumpster's weekly refill and a new game's starting gift: operations of
// the calendar that place their items with the PC controller's generators.

#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "platform/engine.h"

namespace bb {

namespace {

constexpr int kDumpsterLocation = 1;
constexpr int kShedLocation = 0;

}  // namespace

std::optional<timeSystem::DumpsterPc> timeSystem::dumpsterPcOf(int b) {
    if (b >= 98) return DumpsterPc{{3, 5}, 50};
    if (b >= 91) return DumpsterPc{{5, 10}, 35};
    if (b >= 81) return DumpsterPc{{10, 15}, 15};
    return std::nullopt;
}

std::optional<AgeWindow> timeSystem::dumpsterMonitorAgesOf(int b) {
    if (b >= 91) return AgeWindow{5, 10};
    if (b >= 81) return AgeWindow{10, 15};
    return std::nullopt;
}

std::optional<AgeWindow> timeSystem::startingGiftAgesOf(int difficulty) {
    switch (difficulty) {
        case 1: return AgeWindow{2, 6};
        case 2: return AgeWindow{6, 12};
        default: return std::nullopt;
    }
}

void timeSystem::updateDumpster() {
    PcManager* pcs = pcManager();
    eng::Object* dumpster = gm::m ? gm::m->dumpsterStorage.get() : nullptr;
    if (!pcs || !dumpster) return;
    // Destroying detaches at once, so the cleared slots are free again for
    // this same refill.
    for (const auto& slot : dumpster->children())
        while (slot->childCount() > 0) eng::destroy(slot->child(0));

    auto& random = eng::Engine::get().random();
    for (size_t draw = 0; draw < dumpster->childCount(); ++draw) {
        const int a = random.intRange(0, 100);
        if (a < 50) continue;
        const int b = random.intRange(0, 100);
        if (a < 75) {
            if (const auto ages = dumpsterMonitorAgesOf(b))
                pcs->randomMonitor(kDumpsterLocation, ages->minAgeYears, ages->maxAgeYears);
            continue;
        }
        const auto pick = dumpsterPcOf(b);
        if (!pick) continue;
        // The record is drawn whether or not a slot is left for it.
        if (PcDataPtr record = pcs->randomPcData(pick->ages.minAgeYears, pick->ages.maxAgeYears,
                                                 pick->chanceOfMissingParts))
            if (eng::Object* slot = PcManager::firstFreeSlot(dumpster)) pcs->spawnFromPcData(*record, slot, false);
    }
}

void timeSystem::giveStartingGift() {
    PcManager* pcs = pcManager();
    if (!pcs || !gm::m) return;
    const auto ages = startingGiftAgesOf(gm::m->saveScript->difficulty);
    if (!ages) return;
    pcs->randomPc(kShedLocation, ages->minAgeYears, ages->maxAgeYears);
    pcs->randomMonitor(kShedLocation, ages->minAgeYears, ages->maxAgeYears);
}

}  // namespace bb
