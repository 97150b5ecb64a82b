#pragma once
// The phone platform's games service: sign-in, achievements, leaderboards and
// their own screens. Completion handlers run later, on the game thread
// (the engine pumps them each frame).

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct AchievementState {
    std::string id;
    bool completed = false;
    double percentCompleted = 0;
};

class GamesService {
public:
    virtual ~GamesService() = default;
    // Makes this service the platform's provider of achievements and
    // leaderboards; with `debugLog` it writes what it does to the debug log.
    virtual void activate(bool /*debugLog*/) {}
    virtual void authenticate(std::function<void(bool success)> done) = 0;
    // A sign-in the player asked for (a sign-in button), as against the one
    // made by itself at start: a service that remembers a sign-out lifts it.
    virtual void requestSignIn(std::function<void(bool success)> done) { authenticate(std::move(done)); }
    virtual bool isSignedIn() const = 0;
    virtual void signOut() = 0;
    virtual void loadAchievements(std::function<void(std::vector<AchievementState>)> done) = 0;
    virtual void reportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool)> done) = 0;
    virtual void reportScore(long long score, const std::string& leaderboardId,
                             std::function<void(bool)> done) = 0;
    virtual void showAchievementsUI() = 0;
    virtual void showLeaderboardUI() = 0;
    // Runs handlers whose answer has arrived; called once per frame.
    virtual void pump() = 0;
    // True while an answer is still to come; the window keeps drawing frames
    // until it has arrived instead of sleeping through it.
    virtual bool hasPendingAnswers() const = 0;
};

// For tests: answers when pump() is called, with the sign-in result chosen.
class FakeGamesService : public GamesService {
public:
    bool signInResult = true;
    bool signedIn = false;
    std::vector<AchievementState> achievements;
    struct Report {
        std::string id;
        double value;
    };
    std::vector<Report> progressReports, scoreReports;
    int achievementsShown = 0, leaderboardShown = 0;

    void authenticate(std::function<void(bool)> done) override;
    bool isSignedIn() const override { return signedIn; }
    void signOut() override { signedIn = false; }
    void loadAchievements(std::function<void(std::vector<AchievementState>)> done) override;
    void reportProgress(const std::string& id, double progress, std::function<void(bool)> done) override;
    void reportScore(long long score, const std::string& board, std::function<void(bool)> done) override;
    void showAchievementsUI() override { ++achievementsShown; }
    void showLeaderboardUI() override { ++leaderboardShown; }
    void pump() override;
    bool hasPendingAnswers() const override { return !pending_.empty(); }

private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace eng
