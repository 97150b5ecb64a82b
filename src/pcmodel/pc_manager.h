#pragma once
// The PC controller: draws random PCs and monitors from the catalogue, builds
// their objects in the world, opens the options window on a tapped item and
// moves items between the places.
//
// Places by number, as the move controls pass them: 0 shed, 1 desk (first
// free position), 2 dumpster, 3 shop counter, 4 desk position 0, 5 desk
// position 1, 6 the player's entry in the benchmark hall. The random
// spawners number their storages 0 shed, 1 dumpster, 2 shop stock,
// 3 benchmark hall.

#include <optional>
#include <vector>

#include "pcmodel/pc_script.h"
#include "pcmodel/weighted_draw.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "records/pc_data.h"

namespace bb {

class timeSystem;

class PcManager : public eng::Cloneable<PcManager> {
public:
    eng::ObjectRef pcOptionsWindow;
    eng::ObjectRef selectedPc;
    eng::ObjectRef selectedMonitor;
    int selected525drive1 = 0;
    int selected525drive2 = 0;
    int selected525fhdrive1 = 0;
    int selected525fhdrive2 = 0;
    int selected35drive1 = 0;
    int selected35drive2 = 0;
    int selected525or35 = 0;
    std::vector<eng::ObjectRef> pcPivot;

    // Where an item stands relative to its storage slot: a PC with a monitor
    // on it, with the two centred on the slot; a monitor on its own.
    static constexpr eng::Vec3 kPcSlotOffset{-0.25f, -0.5f, 0};
    static constexpr eng::Vec3 kMonitorSlotOffset{0, -0.5f, 0};
    // Where a PC stands relative to its storage slot: what it shows centred
    // on the slot, the case and the monitor on it together, or the case
    // alone (a tower is drawn left of its root, leaving room for a monitor
    // beside it, and alone it would stand off its place).
    static eng::Vec3 slotOffsetOf(const eng::Object& pc);

    // ---- random records ----
    // A random PC record of parts minAgeYears to maxAgeYears old, or null when
    // no case fits. chanceOfMissingParts N >= 1 adds N missing tickets to the
    // processor, memory, graphics card and hard disk draws.
    PcDataPtr randomPcData(int minAgeYears, int maxAgeYears, std::optional<int> chanceOfMissingParts = std::nullopt);
    // A random monitor record (type 1), or null when no monitor fits.
    PcDataPtr randomMonitorData(int minAgeYears, int maxAgeYears);
    // The same draws into `record`, which becomes null when nothing fits. Its
    // storage is reused when nothing else refers to it.
    void redrawPcData(PcDataPtr& record, int minAgeYears, int maxAgeYears, int missingTickets);
    void redrawMonitorData(PcDataPtr& record, int minAgeYears, int maxAgeYears);

    // ---- objects in the world ----
    // One complete random PC into the first free slot of a spawn storage.
    void randomPc(int location, int minAgeYears, int maxAgeYears);
    // One random monitor into the first free slot of a spawn storage (0 to 2).
    void randomMonitor(int location, int minAgeYears, int maxAgeYears);
    // Builds the item of a record at a slot or, with isDesk, a desk position.
    void spawnFromPcData(const PcData& pcData, eng::Object* spawnLocation, bool isDesk);

    // ---- the options window ----
    // objectType 0 a PC, 1 a monitor; buttonConfig 0 the move group, 1 the buy
    // group, anything else or absent no buttons.
    void openWindow(eng::Object* GO, int objectType, std::optional<int> buttonConfig = std::nullopt);
    void closeWindow();
    // Called as a PC or monitor object is destroyed: the window that shows a
    // destroyed item closes, since its buttons would act on nothing.
    void itemDestroyed();
    void updatePcSpecs();
    void updateMonitorSpecs();

    // ---- moving ----
    void movePc(int location);
    void moveMonitor(int location);
    void locationIsFull();

    // ---- swapping between the PCs of desk positions 0 and 1 ----
    // partToSwap 0 processor, 1 memory, 2 graphics card, 3 hard disk.
    void swapParts(int partToSwap);
    void updateSwapPartsSpecs();
    // Exchanges the drives of the two selected bays of the current bay kind.
    void swapDrives();
    // The bay kind from the slider: -1 full height, 0 5.25-inch, 1 3.5-inch.
    void select525or35(const eng::Slider& slider);
    void selectDrive1(int drive);
    void selectDrive2(int drive);
    void updateSwapDrives();

    // The first slot of a storage with no item in it, or null.
    static eng::Object* firstFreeSlot(const eng::Object* storage);
    // The PC on desk position k, or null.
    eng::Object* deskPc(size_t k) const;

private:
    eng::Object* spawnStorage(int location) const;
    eng::Object* moveStorage(int location) const;
    eng::Object* firstFreeDeskPosition() const;
    bool isDeskPosition(const eng::Object* place) const;
    void standAloneInSlot(eng::Object& pc) const;
    eng::Object* firstDeskMonitorPivot() const;
    void placeOnDesk(eng::Object* pc, eng::Object* position) const;
    void fillBays(PcScript& pc, const PcData& record);
    void setDeskButtons(int page, bool forPc);
    void showButtonGroup(int objectType, std::optional<int> buttonConfig);
    void openPcPage(eng::Object* pc, std::optional<int> buttonConfig);
    void openMonitorPage(eng::Object* monitor, std::optional<int> buttonConfig);

    int currentYear();
    // False, with the record left unspecified, when nothing fits.
    bool drawPcData(PcData& record, int minAgeYears, int maxAgeYears, int missingTickets);
    bool drawMonitorData(PcData& record, int minAgeYears, int maxAgeYears);

    eng::ObjectRef TempGO;
    // The item the window was opened for, while it is open.
    eng::ObjectRef windowItem_;
    bool windowShowsItem_ = false;
    eng::Ref<timeSystem> calendar_;
    // The tickets of this year's age windows, built at each window's first draw.
    DrawCache draws_;
};

}  // namespace bb
