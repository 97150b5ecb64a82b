#pragma once
// Parcels from the online shop on their way to the shed.

#include <memory>
#include <vector>

#include "platform/object.h"
#include "records/save_script.h"

namespace bb {

class postDelivery : public eng::Cloneable<postDelivery> {
public:
    // The parcels in order of ordering, and the weeks each has left (entry i
    // belongs to parcel i). The save record holds these very two lists: a
    // save takes them, a load hands the record's lists over.
    std::shared_ptr<PcDataList> packages = std::make_shared<PcDataList>();
    std::shared_ptr<std::vector<int>> packageDeliveryTime = std::make_shared<std::vector<int>>();

    // One week passes for every parcel; the calendar calls it at every new week.
    void progressByOneWeek();
};

}  // namespace bb
