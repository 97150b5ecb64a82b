#pragma once
// The paddle-ball game of the game launcher. The player's paddle moves while
// an up or down control is held, the computer's paddle follows the ball, and
// a ball that reaches the wall behind a paddle is a point for the other side.
// The first side to 10 points ends the match; a win pays 10.
//
// Positions are local to the field, the common parent of the ball and the
// paddles, with its centre at the origin. The computer's paddle ("AI")
// guards "WallLeft", the player's ("Player") guards "WallRight".

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class MiniGame01Script : public eng::Cloneable<MiniGame01Script> {
public:
    // The ball carries a dynamic RigidBody and MiniGame01Ball.
    eng::ObjectRef ball;
    eng::ObjectRef ai;
    eng::ObjectRef player;
    eng::Ref<eng::Button> startButton;
    eng::Ref<eng::Button> resetButton;
    // The player paddle's speed in field units per second.
    float playerInput = 0;
    int scorePlayer = 0;
    int scoreAi = 0;
    eng::Ref<eng::Label> scoreText;
    // The speed of a serve on each axis, in world units per second.
    float ballSpeed = 50;

    // The paddles move between these local heights.
    static constexpr float kPaddleLimit = 1.7f;
    // Where a computer paddle found beyond a limit is put back.
    static constexpr float kAiReturnHeight = 1.69f;
    // The share of the height difference to the ball the computer's paddle closes per physics step.
    static constexpr float kAiFollowRate = 0.06f;
    static constexpr float kPlayerSpeed = 2.5f;
    static constexpr int kPointsToWin = 10;
    static constexpr float kReward = 10;

    // Each physics step while the game is shown: the computer's paddle, then the player's.
    void fixedUpdate(float dt) override;

    void startGame();
    void stopGame();
    void playerMoveUp();
    void playerMoveDown();
    void playerMoveRelease();
    void updateScore();
    // 0: the player scored; 1: the computer scored; anything else nothing.
    void ballScore(int whoScored);
    void giveReward();
    void gameOver();
    void aiFollowBall();

    void remapReferences(const eng::RefRemap& r) override;

private:
    void movePlayer(float dt);
    void serve(eng::Vec2 velocity);
    void endMatch();
    void setBallVelocity(eng::Vec2 velocity);
    float ballHeight() const;
};

}  // namespace bb
