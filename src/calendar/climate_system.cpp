#include "calendar/climate_system.h"

namespace bb {

// The seasons' colours, curve and thermometer arrive with the climate's own work.
void climateSystem::updateClimate() {}

}  // namespace bb
