#include "achievements/achievements_manager.h"

#include "platform/engine.h"

namespace bb {

void AchievementsManager::GetAchievement(const std::string& achievementID, std::optional<double> progress) {
    auto& service = eng::Engine::get().games();
    if (!service.isSignedIn()) return;
    service.reportProgress(achievementID, progress.value_or(100), [](bool) {});
}

}  // namespace bb
