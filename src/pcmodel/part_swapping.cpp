// Swapping between the two PCs on the desk: PC 1 stands on desk position 0,
// PC 2 on desk position 1. The parts window exchanges the processor, memory,
// graphics card or hard disk; the drives windows exchange the drives of one
// chosen bay of each PC, for one kind of bay at a time.
//
// Each drives window has six entries, one per bay: the entry carries a label
// with the drive's name, its child 0 an image of the drive, its child 1 the
// select button whose child 0 is the button's label.

#include <string>
#include <utility>
#include <vector>

#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/spec_texts.h"
#include "platform/picture.h"
#include "platform/ui.h"

namespace bb {

namespace {

constexpr int kEntriesPerWindow = 6;
constexpr int kFullHeightKind = -1;
constexpr int k525Kind = 0;
constexpr int k35Kind = 1;
constexpr const char* kNeedTwoPcs = "Desk must have 2 PCs to swap parts";

bool isBayKind(int kind) { return kind == kFullHeightKind || kind == k525Kind || kind == k35Kind; }

// One PC's selection field for a kind of bay; null for a value that is no kind.
int* selectionOf(int kind, int& fullHeight, int& drive525, int& drive35) {
    switch (kind) {
        case kFullHeightKind: return &fullHeight;
        case k525Kind: return &drive525;
        case k35Kind: return &drive35;
        default: return nullptr;
    }
}

PcScript* scriptOf(eng::Object* pc) { return pc ? pc->getComponent<PcScript>() : nullptr; }

const std::vector<eng::ObjectRef>& baysOf(const PcScript& pc, int kind) {
    if (kind == kFullHeightKind) return pc.Drives525fhPivot;
    if (kind == k525Kind) return pc.Drives525Pivot;
    return pc.Drives35Pivot;
}

// The drive object in a bay, or null for an empty bay. Items read from an
// old or damaged save can leave a bay empty.
eng::Object* driveIn(const eng::ObjectRef& bay) { return bay && bay->childCount() > 0 ? bay->child(0) : nullptr; }

eng::Object* childOf(const eng::ObjectRef& o, size_t index) {
    return o && index < o->childCount() ? o->child(index) : nullptr;
}

void setLabelText(eng::Object* o, const std::string& text) {
    if (auto* label = o ? o->getComponent<eng::Label>() : nullptr) label->text = text;
}

void tell(const std::string& text) {
    if (gm::m) gm::m->showInfo(text);
}

std::string cpuSwapText(const PcCpu* cpu) {
    if (!cpu) return "CPU: NONE";
    return "CPU: " + fixedText(cpu->speed, 0) + "MHz, " + std::to_string(cpu->cores) + " Core(s)";
}
std::string ramSwapText(const PcRam* ram) { return ram ? "RAM: " + fixedText(ram->amount, 1) + "MB" : "RAM: NONE"; }
std::string gpuSwapText(const PcGpu* gpu) {
    return gpu ? "GPU: " + fixedText(gpu->memoryAmount, 1) + "MB" : "GPU: NONE/INTEGRATED";
}
std::string hddSwapText(const PcHdd* hdd) {
    return hdd ? "HDD: " + fixedText(hdd->capacity, 0) + "MB" : "HDD: NONE";
}

// Shows one bay's drive in a drives-window entry, or an empty bay.
void showDriveInEntry(eng::Object& entry, const eng::Object* drive) {
    const auto* script = drive ? drive->getComponent<DriveScript>() : nullptr;
    setLabelText(&entry, script && script->pcDrive ? script->pcDrive->Name : "(empty bay)");
    eng::Object* imageObject = entry.childCount() > 0 ? entry.child(0) : nullptr;
    auto* image = imageObject ? imageObject->getComponent<eng::Image>() : nullptr;
    if (!image) return;
    const eng::Object* picture = drive && drive->childCount() > 0 ? drive->child(0) : nullptr;
    const auto* renderer = picture ? picture->getComponent<eng::SpriteRenderer>() : nullptr;
    image->sprite = renderer ? renderer->sprite : eng::Sprite{};
    image->color = renderer ? renderer->color : eng::colors::clear;
}

void showSelectButton(eng::Object& entry, bool selected) {
    eng::Object* buttonObject = entry.childCount() > 1 ? entry.child(1) : nullptr;
    if (!buttonObject) return;
    if (auto* button = buttonObject->getComponent<eng::Button>()) button->setInteractable(!selected);
    setLabelText(buttonObject->childCount() > 0 ? buttonObject->child(0) : nullptr, selected ? ">Selected<" : "Select");
}

// One PC's drives window for a kind of bay; a missing PC shows no entries.
void fillDrivesWindow(const eng::ObjectRef& window, const PcScript* pc, int kind, int selection) {
    const std::vector<eng::ObjectRef>* bays = pc ? &baysOf(*pc, kind) : nullptr;
    for (int i = 0; i < kEntriesPerWindow; ++i) {
        eng::Object* entry = childOf(window, size_t(i));
        if (!entry) continue;
        const bool shown = bays && size_t(i) < bays->size();
        entry->setActive(shown);
        if (shown) showDriveInEntry(*entry, driveIn((*bays)[size_t(i)]));
        showSelectButton(*entry, i == selection);
    }
}

// The drive (or nothing) moves into the bay and stands at the bay's position.
void putInBay(eng::Object* drive, eng::Object* bay) {
    if (!drive) return;
    drive->setParent(bay);
    drive->setWorldPosition(bay->worldPosition());
}

}  // namespace

void PcManager::swapParts(int partToSwap) {
    PcScript* pc1 = scriptOf(deskPc(0));
    PcScript* pc2 = scriptOf(deskPc(1));
    if (!pc1 || !pc2) return tell(kNeedTwoPcs);
    switch (partToSwap) {
        case 0: std::swap(pc1->pcCpu, pc2->pcCpu); break;
        case 1: std::swap(pc1->pcRam, pc2->pcRam); break;
        case 2: std::swap(pc1->pcGpu, pc2->pcGpu); break;
        case 3: std::swap(pc1->pcHdd, pc2->pcHdd); break;
        default: return;
    }
    pc1->gameObject().markChanged();
    pc2->gameObject().markChanged();
    updatePcSpecs();
    updateSwapPartsSpecs();
    static const char* const kSwapped[] = {"Cpu swapped", "Ram swapped", "Gpu swapped", "Hdd swapped"};
    tell(kSwapped[partToSwap]);
}

void PcManager::updateSwapPartsSpecs() {
    if (!gm::m) return;
    const eng::ObjectRef& window = gm::m->pcSwapPartsSpecWindow;
    const PcScript* pc1 = scriptOf(deskPc(0));
    const PcScript* pc2 = scriptOf(deskPc(1));
    if (!pc1 || !pc2) {
        const char* lines[] = {"", "NOT ENOUGH PCs ON THE DESK", "", ""};
        for (size_t i = 0; i < 4; ++i) setLabelText(childOf(window, i), lines[i]);
        return;
    }
    auto joined = [](const std::string& a, const std::string& b) { return a + " <-> " + b; };
    setLabelText(childOf(window, 0), joined(cpuSwapText(pc1->pcCpu), cpuSwapText(pc2->pcCpu)));
    setLabelText(childOf(window, 1), joined(ramSwapText(pc1->pcRam), ramSwapText(pc2->pcRam)));
    setLabelText(childOf(window, 2), joined(gpuSwapText(pc1->pcGpu), gpuSwapText(pc2->pcGpu)));
    setLabelText(childOf(window, 3), joined(hddSwapText(pc1->pcHdd), hddSwapText(pc2->pcHdd)));
}

void PcManager::swapDrives() {
    if (!isBayKind(selected525or35)) {
        updateSwapDrives();
        return tell("Drives swapped");
    }
    PcScript* pc1 = scriptOf(deskPc(0));
    PcScript* pc2 = scriptOf(deskPc(1));
    // The desk can change under an open window (a seizure at a new week).
    if (!pc1 || !pc2) {
        updateSwapDrives();
        return tell(kNeedTwoPcs);
    }
    const int kind = selected525or35;
    const int pick1 = *selectionOf(kind, selected525fhdrive1, selected525drive1, selected35drive1);
    const int pick2 = *selectionOf(kind, selected525fhdrive2, selected525drive2, selected35drive2);
    const auto& bays1 = baysOf(*pc1, kind);
    const auto& bays2 = baysOf(*pc2, kind);
    if (pick1 < 0 || pick2 < 0 || size_t(pick1) >= bays1.size() || size_t(pick2) >= bays2.size()) return;
    eng::Object* bay1 = bays1[size_t(pick1)].get();
    eng::Object* bay2 = bays2[size_t(pick2)].get();
    if (!bay1 || !bay2) return;
    eng::Object* a = driveIn(bay1);
    eng::Object* b = driveIn(bay2);
    putInBay(a, bay2);
    putInBay(b, bay1);
    updateSwapDrives();
    tell("Drives swapped");
}

void PcManager::select525or35(const eng::Slider& slider) {
    selected525or35 = int(slider.value());
    updateSwapDrives();
}

void PcManager::selectDrive1(int drive) {
    if (int* pick = selectionOf(selected525or35, selected525fhdrive1, selected525drive1, selected35drive1)) *pick = drive;
    updateSwapDrives();
}

void PcManager::selectDrive2(int drive) {
    if (int* pick = selectionOf(selected525or35, selected525fhdrive2, selected525drive2, selected35drive2)) *pick = drive;
    updateSwapDrives();
}

void PcManager::updateSwapDrives() {
    if (!gm::m || !isBayKind(selected525or35)) return;
    const int kind = selected525or35;
    const int pick1 = *selectionOf(kind, selected525fhdrive1, selected525drive1, selected35drive1);
    const int pick2 = *selectionOf(kind, selected525fhdrive2, selected525drive2, selected35drive2);
    fillDrivesWindow(gm::m->pcSwapDrives1Window, scriptOf(deskPc(0)), kind, pick1);
    fillDrivesWindow(gm::m->pcSwapDrives2Window, scriptOf(deskPc(1)), kind, pick2);
}

}  // namespace bb
