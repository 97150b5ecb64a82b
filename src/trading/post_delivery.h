#pragma once
// Parcels from the online shop on their way to the shed.

#include "platform/object.h"

namespace bb {

class postDelivery : public eng::Cloneable<postDelivery> {
public:
    // One week passes for every parcel; the calendar calls it at every new week.
    void progressByOneWeek();
};

}  // namespace bb
