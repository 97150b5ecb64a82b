/*
 * Puts an achievements manager on the menu's controller object and builds one group of buttons for
 * each sign-in state, both in the same area of the canvas. The manager comes first because the
 * buttons' callbacks capture its pointer, so it must live as long as they do. It is then handed
 * both groups, and the signed-in one is hidden at once so that the two do not overlap.
 */
#include "scenes/games_service_ui.h"

#include "achievements/achievements_manager.h"
#include "scenes/scene_kit.h"

namespace bb {

namespace {

constexpr int kMenuScene = 0;
constexpr float kCaptionHeight = 70;
constexpr float kButtonHeight = 150;
constexpr float kGap = 20;

// A state's group with its caption; `prefix` names both ("SignedIn": SignedInObj, SignedInText).
eng::Object* stateGroup(eng::Object* parent, const std::string& prefix, eng::Rect area, const std::string& caption) {
    eng::Object* group = kit::group(parent, prefix + "Obj", area);
    kit::label(group, prefix + "Text", {0, 0, area.w, kCaptionHeight}, caption, 36, eng::Align::Center)->color =
        kit::palette::dimText;
    return group;
}

eng::Object* buildSignedIn(eng::Object* canvas, eng::Rect area, AchievementsManager* manager) {
    eng::Object* group = stateGroup(canvas, "SignedIn", area, "Games service: signed in");
    const float top = kCaptionHeight + kGap;
    // Three equal columns with two gaps: the default area, 1000 wide, gives 320 a button, at x 0,
    // 340 and 680.
    const float w = (area.w - 2 * kGap) / 3;
    kit::button(group, "ShowAchievementsUIButton", {0, top, w, kButtonHeight}, "Achievements",
                [manager] { manager->ShowAchievementsUI(); });
    kit::button(group, "ShowLeaderboardUIButton", {w + kGap, top, w, kButtonHeight}, "Leaderboard",
                [manager] { manager->ShowLeaderboardUI(); });
    kit::button(group, "SignOutOfGamesServiceButton", {2 * (w + kGap), top, w, kButtonHeight}, "Sign out",
                [manager] { manager->SignOutOfGamesService(); }, kit::palette::danger);
    return group;
}

eng::Object* buildSignedOut(eng::Object* canvas, eng::Rect area, AchievementsManager* manager) {
    eng::Object* group = stateGroup(canvas, "SignedOut", area, "Games service: not signed in");
    // The same column width as in the signed-in group, so the single button lands exactly where
    // the middle one of the three would be.
    const float w = (area.w - 2 * kGap) / 3;
    kit::button(group, "SignInToGamesServiceButton", {w + kGap, kCaptionHeight + kGap, w, kButtonHeight}, "Sign in",
                [manager] { manager->SignInAtPlayersRequest(); }, kit::palette::good);
    return group;
}

}  // namespace

AchievementsManager* buildGamesServiceMenuControls(eng::Object* canvas, eng::Object* controller, eng::Rect area) {
    auto* manager = controller->addComponent<AchievementsManager>();
    manager->sceneID = kMenuScene;
    manager->signedInObj = buildSignedIn(canvas, area, manager);
    manager->signedOutObj = buildSignedOut(canvas, area, manager);
    // Until the service answers the player counts as signed out.
    manager->signedInObj->setActive(false);
    return manager;
}

}  // namespace bb
