#pragma once
// The PC record that describes an item of the world, as a save stores it: a
// PC with its parts, drives and the monitor on it, or a monitor alone.

#include "platform/object.h"
#include "records/pc_data.h"

namespace bb {

// Every ID starts at -1. A PC gives type 0 and its parts; a monitor type 1
// and its ID; anything else keeps type 0 with nothing in it.
PcData describeItem(const eng::Object& item);

}  // namespace bb
