#pragma once
// The games service that runs on the device itself: the player's achievement
// progress and leaderboard scores are kept in a file of the data folder, and
// the service draws its own achievements and leaderboard screens over the
// current scene. It answers like a service on the network would: later, on
// the game thread, when the engine pumps it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/games_service.h"
#include "platform/json_records.h"

namespace eng {

class Object;
class Scene;

// What the game registered with the service: each item's identifier (issued
// by the service) and the texts its screens show.
struct AchievementDefinition {
    std::string id;
    std::string name;
    std::string description;
};
struct LeaderboardDefinition {
    std::string id;
    std::string name;
    std::string unit;  // written after a score: "minutes"
};

class LocalGamesService : public GamesService {
public:
    // The player's file in the data folder.
    static constexpr const char* kFileName = "games_service.json";
    // Seconds of game time a sign-in takes to complete.
    static constexpr double kSignInDelay = 0.5;
    // Names of the objects of the service's screens.
    static constexpr const char* kScreenName = "GamesServiceScreen";
    static constexpr const char* kCloseButtonName = "CloseGamesServiceScreenButton";

    // `clock` gives the game time in seconds; by default the engine's.
    explicit LocalGamesService(std::function<double()> clock = {});

    void activate(bool debugLog) override;
    // Succeeds unless the player's file says the player is signed out.
    void authenticate(std::function<void(bool)> done) override;
    // Lifts a remembered sign-out, then signs in.
    void requestSignIn(std::function<void(bool)> done) override;
    bool isSignedIn() const override { return signedIn_; }
    // Also remembered in the file: the next automatic sign-in fails until the
    // player asks to sign in again.
    void signOut() override;
    // Every registered achievement with the player's progress.
    void loadAchievements(std::function<void(std::vector<AchievementState>)> done) override;
    // Keeps the highest progress reported; 100 or more is completed for good.
    // Refused (answer false) while signed out or for an unregistered identifier.
    void reportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) override;
    // Keeps the player's best (highest) score of each leaderboard.
    void reportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void showAchievementsUI() override;
    void showLeaderboardUI() override;
    void pump() override;
    bool hasPendingAnswers() const override { return !pending_.empty(); }

    // The setting that keeps the player signed out, as stored in the file.
    bool signInAllowed();
    void setSignInAllowed(bool allowed);

    // The player's stored progress (0 when none) and best score (none: -1).
    double progressOf(const std::string& achievementId);
    long long bestScoreOf(const std::string& leaderboardId);

    static const std::vector<AchievementDefinition>& achievements();
    static const std::vector<LeaderboardDefinition>& leaderboards();

    // What the player's file holds.
    struct Profile {
        bool signInAllowed = true;
        std::map<std::string, double> progress;
        std::map<std::string, long long> bestScores;
    };
    // The profile of a player's file's text; nothing when it is not an object.
    static std::optional<Profile> readProfileText(const std::string& text);
    // Takes in another profile's progress and scores where they are higher
    // than the stored ones (a backup brought back); the sign-in setting stays.
    static void adoptHigherProgress(const Profile& other);

private:
    struct Answer {
        double due;
        std::function<void()> deliver;
    };

    double now() const;
    // The file is read each time, so a data folder changed by the app or a
    // test is the one used; its text is parsed only when it changed. An
    // unreadable file is moved aside.
    Profile load() const;
    void keepUnreadableFile() const;
    void save(const Profile& profile) const;
    void answer(double delay, std::function<void()> deliver);
    void log(const std::string& line) const;
    // Replaces any screen of the service that is open in the scene.
    Object* openScreen(Scene& scene, const std::string& title);

    std::function<double()> clock_;
    bool signedIn_ = false;
    bool debugLog_ = false;
    std::vector<Answer> pending_;
    // The file's text as last read or written, and what it holds.
    struct Read {
        std::string text;
        Profile profile;
    };
    mutable std::optional<Read> read_;
};

}  // namespace eng
