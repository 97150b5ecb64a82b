#pragma once
// The game's gateway to the games service: achievement reports. Every report
// is skipped while the player is not signed in.

#include <optional>
#include <string>

#include "platform/object.h"

namespace bb {

class AchievementsManager : public eng::Cloneable<AchievementsManager> {
public:
    // Reports progress towards one achievement, in percent; 100 unlocks it.
    void GetAchievement(const std::string& achievementID, std::optional<double> progress = std::nullopt);
};

}  // namespace bb
