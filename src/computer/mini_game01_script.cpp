#include "computer/mini_game01_script.h"

#include <string>

#include "core/gm.h"
#include "platform/physics.h"

namespace bb {

namespace {

void setHeight(eng::Object& o, float y) {
    const eng::Vec3 p = o.localPosition();
    o.setLocalPosition({p.x, y, p.z});
}

}  // namespace

void MiniGame01Script::fixedUpdate(float dt) {
    aiFollowBall();
    movePlayer(dt);
}

void MiniGame01Script::aiFollowBall() {
    if (!ai || !ball) return;
    const float y = ai->localPosition().y;
    if (y >= -kPaddleLimit && y <= kPaddleLimit) {
        setHeight(*ai.get(), y - kAiFollowRate * (y - ballHeight()));
    } else {
        // Back inside at once, and not onto the limit itself, so that the
        // next step follows the ball again.
        const eng::Vec3 p = ai->localPosition();
        ai->setLocalPosition({p.x, y > kPaddleLimit ? kAiReturnHeight : -kAiReturnHeight, 0});
    }
}

// Both limits are tested before the move, so the paddle may end a step a
// little beyond one; it then only moves back towards the centre.
void MiniGame01Script::movePlayer(float dt) {
    if (!player) return;
    const float y = player->localPosition().y;
    const bool up = playerInput > 0 && y <= kPaddleLimit;
    const bool down = playerInput < 0 && y >= -kPaddleLimit;
    if (up || down) setHeight(*player.get(), y + playerInput * dt);
}

void MiniGame01Script::startGame() {
    stopGame();
    setBallVelocity({ballSpeed, ballSpeed});
    eng::setShown(startButton, false);
    eng::setShown(resetButton, true);
}

void MiniGame01Script::stopGame() {
    scorePlayer = 0;
    scoreAi = 0;
    updateScore();
    if (ball) ball->setLocalPosition({0, 0, 0});
    setBallVelocity({0, 0});
    eng::setShown(startButton, true);
    eng::setShown(resetButton, false);
}

void MiniGame01Script::playerMoveUp() { playerInput = kPlayerSpeed; }
void MiniGame01Script::playerMoveDown() { playerInput = -kPlayerSpeed; }
void MiniGame01Script::playerMoveRelease() { playerInput = 0; }

void MiniGame01Script::updateScore() {
    if (scoreText) scoreText->text = std::to_string(scoreAi) + " - " + std::to_string(scorePlayer);
}

// The serve goes towards the side that lost the point.
void MiniGame01Script::ballScore(int whoScored) {
    switch (whoScored) {
        case 1:
            scoreAi += 1;
            serve({ballSpeed, ballSpeed});
            if (scoreAi >= kPointsToWin) gameOver();
            break;
        case 0:
            scorePlayer += 1;
            serve({-ballSpeed, -ballSpeed});
            if (scorePlayer >= kPointsToWin) giveReward();
            break;
        default: break;
    }
}

void MiniGame01Script::serve(eng::Vec2 velocity) {
    if (ball) ball->setLocalPosition({0, 0, 0});
    setBallVelocity(velocity);
    updateScore();
}

void MiniGame01Script::giveReward() {
    if (gm::m) {
        gm::m->showInfo("You won 10!");
        gm::m->money += kReward;
        gm::m->updateMoneyValue();
    }
    endMatch();
}

void MiniGame01Script::gameOver() {
    if (gm::m) gm::m->showInfo("You lost!");
    endMatch();
}

// The ball waits at the centre with the score at 0 - 0 until a control starts
// or stops the game; the start button stays hidden.
void MiniGame01Script::endMatch() {
    if (ball) ball->setLocalPosition({0, 0, 0});
    setBallVelocity({0, 0});
    scorePlayer = 0;
    scoreAi = 0;
    updateScore();
}

void MiniGame01Script::setBallVelocity(eng::Vec2 velocity) {
    if (!ball) return;
    if (auto* body = ball->getComponent<eng::RigidBody>()) body->setVelocity(velocity);
}

float MiniGame01Script::ballHeight() const { return ball ? ball->localPosition().y : 0; }

void MiniGame01Script::remapReferences(const eng::RefRemap& r) {
    r.remap(ball);
    r.remap(ai);
    r.remap(player);
    r.remap(startButton);
    r.remap(resetButton);
    r.remap(scoreText);
}

}  // namespace bb
