#pragma once
// What every scene test checks at its end besides its own assertions: the
// game, wired right, had the engine refuse nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/refusals.h"

namespace bb {

// Fails the running test when the engine refused anything since `before`
// (an eng::refusalCount()), naming what was refused.
inline void expectNoRefusalsSince(uint64_t before) {
    const uint64_t refused = eng::refusalCount() - before;
    if (refused == 0) return;
    const std::vector<std::string> latest = eng::latestRefusals();
    const size_t shown = std::min<size_t>(latest.size(), refused);
    std::string lines;
    for (size_t i = latest.size() - shown; i < latest.size(); ++i) lines += "\n  " + latest[i];
    ADD_FAILURE() << "the engine refused " << refused << " call(s) of the game:" << lines;
}

}  // namespace bb
