#pragma once
// The engine's refusals. A call that cannot be carried out (an object moved
// under itself, a scene that does not exist, a copy with nowhere to go, a
// controller without a peer it needs) leaves everything as it was, says
// what was refused and where in the debug log, and is counted. A game that
// is wired right refuses nothing, so the scene tests fail on any refusal.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes "Refused in WHERE: WHAT" to the debug log and counts it. `where`
// names the call (`Object::setParent`), `what` the case and, where there is
// one, the way to mend it.
void refuse(const std::string& where, const std::string& what);
// Refusals since the program started; a test compares it before and after.
uint64_t refusalCount();
// The log lines of the latest refusals, oldest first (at most 32).
std::vector<std::string> latestRefusals();

}  // namespace eng
