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

// A PC record for a draw b, or null: most draws find nothing.
PcDataPtr dumpsterPcFor(PcManager& pcs, int b) {
    if (b >= 98) return pcs.randomPcData(3, 5, 50);
    if (b >= 91) return pcs.randomPcData(5, 10, 35);
    if (b >= 81) return pcs.randomPcData(10, 15, 15);
    return nullptr;
}

void drawDumpsterMonitor(PcManager& pcs, int b) {
    if (b >= 91)
        pcs.randomMonitor(kDumpsterLocation, 5, 10);
    else if (b >= 81)
        pcs.randomMonitor(kDumpsterLocation, 10, 15);
}

}  // namespace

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
            drawDumpsterMonitor(*pcs, b);
            continue;
        }
        // The record is drawn whether or not a slot is left for it.
        if (PcDataPtr record = dumpsterPcFor(*pcs, b))
            if (eng::Object* slot = PcManager::firstFreeSlot(dumpster)) pcs->spawnFromPcData(*record, slot, false);
    }
}

void timeSystem::giveStartingGift() {
    PcManager* pcs = pcManager();
    if (!pcs || !gm::m) return;
    switch (gm::m->saveScript->difficulty) {
        case 1:
            pcs->randomPc(kShedLocation, 2, 6);
            pcs->randomMonitor(kShedLocation, 2, 6);
            break;
        case 2:
            pcs->randomPc(kShedLocation, 6, 12);
            pcs->randomMonitor(kShedLocation, 6, 12);
            break;
        default: break;
    }
}

}  // namespace bb
