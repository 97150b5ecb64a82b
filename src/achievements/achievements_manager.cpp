/*
 * Passes the game's achievement and leaderboard calls on to the engine's games service. In the
 * menu scene start() activates the service and signs in; both ways of signing in end in
 * afterSignIn, which asks for the achievement list and refreshes the signed-in and signed-out
 * objects. That loaded list is what IsAchievementUnlocked reads, and GetAchievement consults it to
 * decide whether the onUnlocked listeners are called.
 */
#include "achievements/achievements_manager.h"

#include <cmath>
#include <limits>

#include "platform/engine.h"

namespace bb {

namespace {

constexpr int kMenuScene = 0;
constexpr double kUnlocked = 100;

eng::GamesService& service() { return eng::Engine::get().games(); }

// A score as the service takes it: the fraction dropped. Values beyond the
// service's range stop at its ends, and a score that is not a number is none.
std::optional<long long> wholeScore(float value) {
    if (std::isnan(value)) return std::nullopt;
    const double t = std::trunc(double(value));
    // The largest long long has no exact double and rounds up to 2^63, so the test below must be
    // >=: casting 2^63 itself would overflow.
    constexpr double kMax = double(std::numeric_limits<long long>::max());
    if (t >= kMax) return std::numeric_limits<long long>::max();
    if (t <= -kMax) return std::numeric_limits<long long>::min();
    return static_cast<long long>(t);
}

}  // namespace

void AchievementsManager::start() {
    if (sceneID != kMenuScene) return;
    service().activate(true);
    SignInToGamesService();
}

// The handlers hold a weak handle: the service may answer after the scene
// that asked has gone, and then there is nothing left to refresh.
void AchievementsManager::afterSignIn(eng::Ref<AchievementsManager> self) {
    if (!self) return;
    // The list may arrive later still, so the handle is tested again inside this handler.
    service().loadAchievements([self](std::vector<eng::AchievementState> list) {
        if (self) self->AchievementsList = std::move(list);
    });
    self->checkIfSignedIn();
}

void AchievementsManager::SignInToGamesService() {
    eng::Ref<AchievementsManager> self(this);
    service().authenticate([self](bool) { afterSignIn(self); });
    // Shows the present state at once; afterSignIn refreshes it when the service answers.
    checkIfSignedIn();
}

void AchievementsManager::SignInAtPlayersRequest() {
    eng::Ref<AchievementsManager> self(this);
    service().requestSignIn([self](bool) { afterSignIn(self); });
    checkIfSignedIn();
}

void AchievementsManager::SignOutOfGamesService() {
    service().signOut();
    checkIfSignedIn();
}

void AchievementsManager::checkIfSignedIn() {
    const bool signedIn = service().isSignedIn();
    eng::setShown(signedInObj, signedIn);
    eng::setShown(signedOutObj, !signedIn);
}

void AchievementsManager::GetAchievement(const std::string& achievementID, std::optional<double> progress) {
    if (!service().isSignedIn()) return;
    const double reported = progress.value_or(kUnlocked);
    // A report of 50 reaches the service but no listener; a missing progress counts as 100.
    const bool unlocks = reported >= kUnlocked && !IsAchievementUnlocked(achievementID);
    service().reportProgress(achievementID, reported, [](bool) {});
    if (!unlocks) return;
    // Iterates over a copy, so a listener may add or remove listeners without invalidating the
    // loop.
    const auto listeners = onUnlocked;
    for (const auto& listener : listeners)
        if (listener) listener(achievementID);
}

void AchievementsManager::UpdateLeaderboard(const std::string& leaderboardID, float value) {
    if (!service().isSignedIn()) return;
    if (auto score = wholeScore(value)) service().reportScore(*score, leaderboardID, [](bool) {});
}

// Until a list has been loaded, the answer is false for every identifier.
bool AchievementsManager::IsAchievementUnlocked(const std::string& ID) const {
    if (!AchievementsList) return false;
    bool unlocked = false;
    for (const auto& entry : *AchievementsList)
        if (entry.id == ID && entry.completed) unlocked = true;
    return unlocked;
}

void AchievementsManager::ShowAchievementsUI() {
    if (service().isSignedIn()) service().showAchievementsUI();
}

void AchievementsManager::ShowLeaderboardUI() {
    if (service().isSignedIn()) service().showLeaderboardUI();
}

}  // namespace bb
