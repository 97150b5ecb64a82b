#include "trading/pc_shop.h"

namespace bb {

// Stock, valuation and buying are the shop's own work, still to come.
void pcShop::clearStorage() {}
void pcShop::restockStorage() {}
void pcShop::refreshStorage(int /*location*/) {}
void pcShop::chooseBuyItem(eng::Object* /*itemToBuy*/, eng::Object* /*buyObj*/) {}
void pcShop::buyItem() {}

}  // namespace bb
