#include "platform/games_service.h"

#include <utility>

namespace eng {

// Each call only queues its answer; pump() delivers it, as a real service
// answers on a later frame.

void FakeGamesService::authenticate(std::function<void(bool)> done) {
    pending_.push_back([this, done = std::move(done)] {
        signedIn = signInResult;
        if (done) done(signedIn);
    });
}

void FakeGamesService::loadAchievements(std::function<void(std::vector<AchievementState>)> done) {
    pending_.push_back([this, done = std::move(done)] {
        if (done) done(achievements);
    });
}

void FakeGamesService::reportProgress(const std::string& id, double progress, std::function<void(bool)> done) {
    bool accepted = signedIn;
    if (accepted) progressReports.push_back({id, progress});
    pending_.push_back([accepted, done = std::move(done)] {
        if (done) done(accepted);
    });
}

void FakeGamesService::reportScore(long long score, const std::string& board, std::function<void(bool)> done) {
    bool accepted = signedIn;
    if (accepted) scoreReports.push_back({board, double(score)});
    pending_.push_back([accepted, done = std::move(done)] {
        if (done) done(accepted);
    });
}

// Answers what was asked before this pump; a handler that asks again is
// answered at the next pump, like a service that takes a frame to reply.
void FakeGamesService::pump() {
    std::vector<std::function<void()>> answers;
    answers.swap(pending_);
    for (auto& answer : answers) answer();
}

}  // namespace eng
