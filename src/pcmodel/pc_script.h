#pragma once
// The components on the root of every PC, monitor and drive object in the
// world. The templates built from the catalogue carry them.
//
// Layout of a PC object: child 0 holds the case's pictures; child 2 the
// 5.25-inch bays, child 3 the 3.5-inch bays, child 4 the full-height bays
// (bay i of a kind is child i of its holder, listed in the same order by the
// three arrays); MonitorPivot is a direct child; the price tag (BuyItemObj)
// has a label with the price as its child 0.

#include <vector>

#include "pcmodel/database.h"
#include "platform/object.h"

namespace bb {

class PcScript : public eng::Cloneable<PcScript> {
public:
    const PcCase* pcCase = nullptr;
    eng::ObjectRef MonitorPivot;
    std::vector<eng::ObjectRef> Drives35Pivot;
    std::vector<eng::ObjectRef> Drives525Pivot;
    std::vector<eng::ObjectRef> Drives525fhPivot;
    const PcCpu* pcCpu = nullptr;
    const PcRam* pcRam = nullptr;
    const PcGpu* pcGpu = nullptr;
    const PcHdd* pcHdd = nullptr;
    eng::ObjectRef buyItemObj;
    bool interactable = true;
    bool noButtons = false;

    // A tap on a PC in the shop's stock is a tap on its price tag: the
    // stock is only ever bought, never moved.
    void ClickedOnPc();
    void ClickedOnBuy();
    void onDestroy() override;
    void remapReferences(const eng::RefRemap& r) override;
};

class MonitorScript : public eng::Cloneable<MonitorScript> {
public:
    const PcMonitor* pcMonitor = nullptr;
    const PcScreen* pcScreen = nullptr;
    eng::ObjectRef buyItemObj;
    bool interactable = true;
    bool noButtons = false;

    // As for a PC: in the shop's stock a tap buys.
    void ClickedOnMonitor();
    void ClickedOnBuy();
    void onDestroy() override;
    void remapReferences(const eng::RefRemap& r) override { r.remap(buyItemObj); }
};

// Hides the price tag of a PC or monitor object; anything else is left alone.
void hidePriceTag(eng::Object& item);

class DriveScript : public eng::Cloneable<DriveScript> {
public:
    const PcDrive* pcDrive = nullptr;
};

}  // namespace bb
