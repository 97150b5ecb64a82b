#pragma once
// The online shop of the in-game computer: the week's stock of PCs and monitors.

#include "platform/object.h"

namespace bb {

class OnlinePcShop : public eng::Cloneable<OnlinePcShop> {
public:
    // Replaces the whole stock; the calendar calls it at every new week.
    void generateNewPcDatas();
};

}  // namespace bb
