#pragma once
// Parcels from the online shop on their way to the shed. Each new week brings
// every parcel one week nearer; an arrived parcel shows on the parcel object
// by the room's door and is unpacked into the shed, first ordered first.

#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"
#include "records/save_script.h"

namespace bb {

class postDelivery : public eng::Cloneable<postDelivery> {
public:
    // The parcels in order of ordering, and the weeks each has left (entry i
    // belongs to parcel i; below 1 it has arrived). The save record holds
    // these very two lists: a save takes them, a load hands the record's
    // lists over.
    std::shared_ptr<PcDataList> packages = std::make_shared<PcDataList>();
    std::shared_ptr<std::vector<int>> packageDeliveryTime = std::make_shared<std::vector<int>>();
    // Where an unpacked item is made before it moves to the shed.
    eng::ObjectRef tempSpawn;
    // Shown while at least one parcel has arrived.
    eng::ObjectRef packageObj;
    eng::Ref<eng::Label> packageText;

    // Second start-up phase: a loaded game adopts the saved parcels.
    void start() override;

    void newPackageDelivery(PcDataPtr pcData, int deliveryTimeInWeeks);
    // One week passes for every parcel; the calendar calls it at every new week.
    void progressByOneWeek();
    void updatePackages();
    // Opens the parcel panel on the next arrived parcel; nothing when none has arrived.
    void openPackageUI();
    // Unpacks the next arrived parcel into the shed; nothing when none has arrived.
    void unpackPackage();

    // The first parcel, in order of ordering, that has arrived; -1 when none.
    int nextArrivedPackage() const;
    int arrivedCount() const;

    void remapReferences(const eng::RefRemap& r) override {
        r.remap(tempSpawn);
        r.remap(packageObj);
        r.remap(packageText);
    }

private:
    size_t pairedCount() const;
};

}  // namespace bb
