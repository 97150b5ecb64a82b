#include "trading/online_pc_shop.h"

namespace bb {

// The stock lists and their pricing are the online shop's own work, still to come.
void OnlinePcShop::generateNewPcDatas() {}

}  // namespace bb
