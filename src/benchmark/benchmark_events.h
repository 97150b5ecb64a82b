#pragma once
// The benchmark competitions of the hall, opened and closed by the calendar.

#include "platform/object.h"

namespace bb {

class benchmarkEvents : public eng::Cloneable<benchmarkEvents> {
public:
    // An event is open and has not been run yet.
    bool isEventOpen = false;

    // Prepare an event of kind 0, 1, 2, 3 with its rivals in the hall.
    void highEndEventRefresh();
    void lowEndEventRefresh();
    void priceForPerfEventRefresh();
    void bestPcEventRefresh();
    // Removes the rivals and the event's data; the player's entry stays.
    void clearCurrentEvent();
};

}  // namespace bb
