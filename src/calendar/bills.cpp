// The monthly bills: operations of the calendar, which owns billsToPay.

#include "calendar/time_system.h"

namespace bb {

// The monthly raise, the reminders and the seizure arrive with the bills' own work.
void timeSystem::updateBills() {}

// Paying in full from the mail panel arrives with the bills' own work.
void timeSystem::payBills() {}

}  // namespace bb
