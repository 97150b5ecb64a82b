#pragma once
// The seasons: the colour of the world, the temperature and the thermometer,
// from the calendar's month and week and the year's temperature offset.

#include "platform/object.h"

namespace bb {

class climateSystem : public eng::Cloneable<climateSystem> {
public:
    float temperature = 0;
    // The year's offset, a whole number from -5 to 4; the calendar draws a new
    // one at every new year.
    float yearTemp = 0;

    // Recomputes the season's look from the calendar's current month and week.
    void updateClimate();
};

}  // namespace bb
