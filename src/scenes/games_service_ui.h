#pragma once
// The main menu's corner for the games service: the achievements manager of
// the menu (the one that signs in) and its two states, signed in (the
// achievements and leaderboard screens and a sign-out button) and signed out
// (a sign-in button).

#include "platform/math.h"

namespace eng {
class Object;
}

namespace bb {

class AchievementsManager;

// Where the controls go by default: a band low on the menu's canvas.
inline constexpr eng::Rect kGamesServiceArea{40, 1880, 1000, 330};

// Puts the manager on `controller` (the menu's controller object) with
// sceneID 0, so it signs in when the menu starts, and builds SignedInObj and
// SignedOutObj inside `area` of `canvas`. Returns the manager, which the
// menu uses for the play-time score and the sandbox achievement.
AchievementsManager* buildGamesServiceMenuControls(eng::Object* canvas, eng::Object* controller,
                                                   eng::Rect area = kGamesServiceArea);

}  // namespace bb
