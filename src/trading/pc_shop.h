#pragma once
// The PC shop: the counter where the player sells, the stock the player buys
// from, and their valuation.

#include "platform/object.h"

namespace bb {

class pcShop : public eng::Cloneable<pcShop> {
public:
    // Destroys the item of every stock slot.
    void clearStorage();
    // Draws new random items into the stock.
    void restockStorage();
    // Recomputes the values of one row: 0 the counter, 1 the stock, 2 the benchmark hall.
    void refreshStorage(int location);
    // The player tapped the price tag `buyObj` of the stock item `itemToBuy`.
    void chooseBuyItem(eng::Object* itemToBuy, eng::Object* buyObj);
    // Handler of the buy buttons of the options window.
    void buyItem();
};

}  // namespace bb
