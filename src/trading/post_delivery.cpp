#include "trading/post_delivery.h"

namespace bb {

// The parcels and their countdown are the delivery's own work, still to come.
void postDelivery::progressByOneWeek() {}

}  // namespace bb
