// Moving items between the places by re-parenting their objects: a PC
// carries its monitor and drives with it. Every refusal leaves the item
// where it was and the window open, with the reason on the info panel.

#include "benchmark/benchmark_events.h"
#include "core/gm.h"
#include "pcmodel/pc_manager.h"

namespace bb {

namespace {

// Turns a place number from the move controls into a parent object and a world offset, then hands
// both to one placing helper. A PC move acts on the selected PC and a monitor move on the selected
// monitor, so the options window has to have set that selection first. Both look for a free place
// before touching the item, and close the window, which clears the selection, only after a
// completed move. Taking a monitor off a PC that stands in a slot also shifts that PC.
constexpr const char* kNoOpenEvent = "There is no currently open event\n(events happen every 2 weeks)";
constexpr const char* kRemoveMonitor = "Remove monitor to participate in the event";

// Only the shop's stock shows price tags, and no move leads into it.
void placeAt(eng::Object* item, eng::Object* place, eng::Vec3 offset) {
    hidePriceTag(*item);
    item->setParent(place, true);
    // Set after the parent changes, so the item ends at the place's world position plus the
    // offset, wherever it stood before.
    item->setWorldPosition(place->worldPosition() + offset);
}

void showInfo(const char* text) {
    if (gm::m) gm::m->showInfo(text);
}

bool hasMonitor(const eng::Object* pc) {
    const auto* script = pc->getComponent<PcScript>();
    return script && script->MonitorPivot && script->MonitorPivot->childCount() > 0;
}

// The PC whose monitor pivot holds the monitor, or null.
eng::Object* pcCarrying(const eng::Object& monitor) {
    // The PC is two levels up, pivot then root. Comparing the pivot with the script's own rules
    // out a monitor that stands in a storage slot.
    eng::Object* pivot = monitor.parent();
    eng::Object* pc = pivot ? pivot->parent() : nullptr;
    const auto* script = pc ? pc->getComponent<PcScript>() : nullptr;
    return script && script->MonitorPivot.get() == pivot ? pc : nullptr;
}

}  // namespace

eng::Vec3 PcManager::slotOffsetOf(const eng::Object& pc) {
    const auto* script = pc.getComponent<PcScript>();
    if (!script || !script->pcCase || hasMonitor(&pc)) return kPcSlotOffset;
    // Cancels the picture's own shift from the root: a case drawn at x = -0.4 gets an offset of
    // +0.4, which puts the picture at the slot's x.
    return {-script->pcCase->picturePosition.x, kPcSlotOffset.y, 0};
}

bool PcManager::isDeskPosition(const eng::Object* place) const {
    for (const eng::ObjectRef& position : pcPivot)
        if (position.get() == place) return true;
    return false;
}

// A PC in a slot whose monitor was taken off stands as a PC alone does.
void PcManager::standAloneInSlot(eng::Object& pc) const {
    eng::Object* place = pc.parent();
    // The offset depends on whether the pivot is empty, so this must run after the monitor has
    // left. Desk positions are skipped because a PC there stands by its case's desk offset.
    if (place && !isDeskPosition(place)) pc.setWorldPosition(place->worldPosition() + slotOffsetOf(pc));
}

eng::Object* PcManager::moveStorage(int location) const {
    if (!gm::m) return nullptr;
    switch (location) {
        case 0: return gm::m->shedStorage.get();
        case 2: return gm::m->dumpsterStorage.get();
        case 3: return gm::m->pcShopCounterStorage.get();
        default: return nullptr;
    }
}

eng::Object* PcManager::firstFreeDeskPosition() const {
    for (size_t k = 0; k < pcPivot.size(); ++k)
        if (pcPivot[k] && !deskPc(k)) return pcPivot[k].get();
    return nullptr;
}

eng::Object* PcManager::firstDeskMonitorPivot() const {
    for (size_t k = 0; k < pcPivot.size(); ++k) {
        eng::Object* pc = deskPc(k);
        const auto* script = pc ? pc->getComponent<PcScript>() : nullptr;
        // PCs that already carry a monitor are passed over, so a monitor on the first desk PC
        // moves on to the next bare one.
        if (script && script->MonitorPivot && script->MonitorPivot->childCount() == 0)
            return script->MonitorPivot.get();
    }
    return nullptr;
}

void PcManager::placeOnDesk(eng::Object* pc, eng::Object* position) const {
    const auto* script = pc->getComponent<PcScript>();
    const eng::Vec2 offset = script && script->pcCase ? script->pcCase->offsetOnDesk : eng::Vec2{};
    placeAt(pc, position, {offset.x, offset.y, 0});
}

void PcManager::locationIsFull() { showInfo("The choosen location is full"); }

void PcManager::movePc(int location) {
    eng::Object* pc = selectedPc.get();
    if (!pc) return;
    switch (location) {
        case 0:
        case 2:
        case 3: {
            eng::Object* slot = firstFreeSlot(moveStorage(location));
            if (!slot) return locationIsFull();
            placeAt(pc, slot, slotOffsetOf(*pc));
            break;
        }
        case 1: {
            eng::Object* position = firstFreeDeskPosition();
            if (!position) return locationIsFull();
            placeOnDesk(pc, position);
            break;
        }
        case 4:
        case 5: {
            const size_t k = size_t(location - 4);
            // A PC already on the requested position counts as occupying it, so that move is
            // refused as full.
            if (k >= pcPivot.size() || !pcPivot[k] || deskPc(k)) return locationIsFull();
            placeOnDesk(pc, pcPivot[k].get());
            break;
        }
        case 6: {
            eng::Object* hall = gm::m ? gm::m->benchmarkStorage.get() : nullptr;
            if (!hall || hall->childCount() == 0) return;
            // The player's entry is the hall's last child.
            eng::Object* entry = hall->child(hall->childCount() - 1);
            if (entry->childCount() > 0) return locationIsFull();
            const auto* events = gm::m->sibling<benchmarkEvents>();
            if (!events || !events->isEventOpen) return showInfo(kNoOpenEvent);
            if (hasMonitor(pc)) return showInfo(kRemoveMonitor);
            placeAt(pc, entry, slotOffsetOf(*pc));
            break;
        }
        default: return;
    }
    closeWindow();
}

void PcManager::moveMonitor(int location) {
    eng::Object* monitor = selectedMonitor.get();
    if (!monitor) return;
    // Looked up before the move, because re-parenting cuts the monitor's link to its PC.
    eng::Object* carrier = pcCarrying(*monitor);
    switch (location) {
        case 0:
        case 2:
        case 3: {
            eng::Object* slot = firstFreeSlot(moveStorage(location));
            if (!slot) return locationIsFull();
            placeAt(monitor, slot, kMonitorSlotOffset);
            break;
        }
        case 1: {
            eng::Object* pivot = firstDeskMonitorPivot();
            if (!pivot) return locationIsFull();
            placeAt(monitor, pivot, {});
            break;
        }
        case 4:
        case 5: {
            eng::Object* pc = deskPc(size_t(location - 4));
            // An empty desk position ends the move without a message; a PC that already has a
            // monitor, even this one, reports a full location.
            if (!pc) return;
            const auto* script = pc->getComponent<PcScript>();
            if (!script || !script->MonitorPivot || hasMonitor(pc)) return locationIsFull();
            placeAt(monitor, script->MonitorPivot.get(), {});
            break;
        }
        default: return;
    }
    if (carrier) standAloneInSlot(*carrier);
    closeWindow();
}

}  // namespace bb
