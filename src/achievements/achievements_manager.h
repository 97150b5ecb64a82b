#pragma once
// The game's only gateway to the games service: signs the player in (in the
// main menu only), shows whether the player is signed in, reports
// achievement progress and the play-time score, answers whether an
// achievement is unlocked and opens the service's own screens. Every report
// is silently dropped while the player is not signed in, so the game plays
// the same with or without the service.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/games_service.h"
#include "platform/object.h"

namespace bb {

class AchievementsManager : public eng::Cloneable<AchievementsManager> {
public:
    // Shown while the player is signed in, and while not; either may be absent.
    eng::ObjectRef signedInObj;
    eng::ObjectRef signedOutObj;
    // As last loaded from the service; none until a sign-in of this manager
    // has completed.
    std::optional<std::vector<eng::AchievementState>> AchievementsList;
    // 0 in the main menu, which is the only scene that signs in.
    int sceneID = 1;

    // Second start-up phase: the main menu makes the service the provider and signs in.
    void start() override;

    void SignInToGamesService();
    // The sign-in button: a sign-in the player asked for, which lifts a
    // sign-out the service remembers.
    void SignInAtPlayersRequest();
    void SignOutOfGamesService();
    void checkIfSignedIn();
    // Progress towards one achievement in percent; 100 unlocks it. Without a
    // progress the achievement is reported as unlocked.
    void GetAchievement(const std::string& achievementID, std::optional<double> progress = std::nullopt);
    // Called with the achievement's identifier whenever a report unlocks one
    // that was not unlocked before, so that the player can be told.
    std::vector<std::function<void(const std::string& achievementID)>> onUnlocked;
    // The score is reported as a whole number, the fraction dropped.
    void UpdateLeaderboard(const std::string& leaderboardID, float value);
    bool IsAchievementUnlocked(const std::string& ID) const;
    void ShowAchievementsUI();
    void ShowLeaderboardUI();

    void remapReferences(const eng::RefRemap& r) override {
        r.remap(signedInObj);
        r.remap(signedOutObj);
    }

private:
    // What a sign-in does when the service answers, whatever the answer.
    static void afterSignIn(eng::Ref<AchievementsManager> self);
};

}  // namespace bb
