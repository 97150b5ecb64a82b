// The paddle-ball game in the real game scene, on the fixed physics step: the
// computer's paddle, the player's bounds, bounces and their delay, points on
// the back walls and the serves, the end of a match at 10 and its reward, and
// whole matches on the physics.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "computer/mini_game01_ball.h"
#include "computer/mini_game01_script.h"
#include "world_catalogues.h"
#include "platform/physics.h"

namespace bb {
namespace {

using computerworld::ComputerWorld;

// Fifty steps a second. The distances expected below follow from it, such as 2.5 * 0.02 = 0.05 for
// the player's paddle.
constexpr float kStep = 0.02f;

// The tests drive the game in three ways: step runs the physics alone, touch hands a contact
// straight to the ball without moving it, and frame plays the game as a whole. Delays are passed
// by advancing the engine's time.
class Paddle : public ComputerWorld {
protected:
    void SetUp() override {
        // The base has to build the scene first, since the buttons and the field are looked up in
        // it.
        ComputerWorld::SetUp();
        for (const char* control : {"OpenComputerPanelButton", "OpenGameBrowserButton", "OpenGame0Button"})
            find(control)->getComponent<eng::Button>()->click();
        frame();  // the game's first start
        field = find("PaddleBallField");
        mg = field->getComponent<MiniGame01Script>();
        ball = mg->ball.get();
        ballScript = ball->getComponent<MiniGame01Ball>();
        body = ball->getComponent<eng::RigidBody>();
    }
    void step(int n = 1) const {
        for (int i = 0; i < n; ++i) eng::Engine::get().scene()->fixedUpdate(kStep);
    }
    eng::Object* object(const char* name) const { return field->findChild(name); }
    // Velocity and position stay as the test set them, so a change after this call comes from the
    // contact handler alone.
    void touch(const char* name) const { ballScript->onContactBegin(*object(name)); }
    float height(const eng::ObjectRef& o) const { return o->localPosition().y; }
    void setHeight(const eng::ObjectRef& o, float y) const {
        o->setLocalPosition({o->localPosition().x, y, o->localPosition().z});
    }
    std::string score() const { return mg->scoreText->text; }
    bool shown(const eng::Ref<eng::Button>& b) const { return b.object()->activeSelf(); }
    float s() const { return mg->ballSpeed; }

    eng::Object* field = nullptr;
    MiniGame01Script* mg = nullptr;
    eng::Object* ball = nullptr;
    MiniGame01Ball* ballScript = nullptr;
    eng::RigidBody* body = nullptr;
};

TEST_F(Paddle, TheSceneSetsAFairField) {
    EXPECT_EQ(mg->ai->name(), "AI");
    EXPECT_EQ(mg->player->name(), "Player");
    EXPECT_LT(mg->ai->localPosition().x, 0) << "the computer guards the left wall";
    EXPECT_GT(mg->player->localPosition().x, 0);
    // A serve is slower, in the field's units, than the player's paddle.
    const float fieldSpeed = mg->ballSpeed / field->localScale().y;
    EXPECT_LT(fieldSpeed, MiniGame01Script::kPlayerSpeed);
    EXPECT_TRUE(shown(mg->startButton));
    EXPECT_FALSE(shown(mg->resetButton));
    EXPECT_EQ(score(), "0 - 0");
}

// ---- the paddles ----

TEST_F(Paddle, TheComputerClosesSixPercentOfTheGapEachStep) {
    struct Case {
        float paddle, ball, after;
    };
    // Within the limit the paddle goes to p - 0.06 * (p - b): from -1 with the ball at 0.5 that is
    // -1 + 0.09 = -0.91. Beyond 1.7 it no longer follows but goes back a fixed 0.06 towards the
    // middle, so 1.75 gives 1.69, where following a ball at 0 would have given 1.645.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f - 0.06f * 1.0f},
        {-1.0f, 0.5f, -1.0f - 0.06f * (-1.5f)},
        {1.7f, 2.0f, 1.7f - 0.06f * (1.7f - 2.0f)},  // on the limit it still follows
        {1.75f, 0.0f, 1.69f},
        {-1.75f, 0.0f, -1.69f},
    };
    for (const Case& c : cases) {
        setHeight(mg->ai, c.paddle);
        ball->setLocalPosition({0, c.ball, 0});
        mg->aiFollowBall();
        EXPECT_FLOAT_EQ(height(mg->ai), c.after) << c.paddle << " " << c.ball;
        EXPECT_FLOAT_EQ(mg->ai->localPosition().x, -3.0f);
    }
}

TEST_F(Paddle, TheComputerMovesEveryPhysicsStepWhileTheGameIsShown) {
    setHeight(mg->ai, 1.0f);
    step();
    // The ball has not been served and rests at height 0, so one step takes 6 percent of 1.
    EXPECT_FLOAT_EQ(height(mg->ai), 0.94f);
    find("CloseGameBrowserButton")->getComponent<eng::Button>()->click();
    step(5);
    EXPECT_FLOAT_EQ(height(mg->ai), 0.94f) << "a hidden game stands still";
}

TEST_F(Paddle, ThePlayersPaddleStopsOncePastItsLimit) {
    eng::Button* up = find("PlayerMoveUpButton")->getComponent<eng::Button>();
    eng::Button* down = find("PlayerMoveDownButton")->getComponent<eng::Button>();
    up->press();
    // Pressing stores a signed speed that stays until the release, and the physics steps do the
    // moving.
    EXPECT_EQ(mg->playerInput, 2.5f);
    step();
    EXPECT_FLOAT_EQ(height(mg->player), 0.05f) << "2.5 a second, one step of 0.02";
    step(40);
    const float top = height(mg->player);
    EXPECT_GT(top, 1.7f);
    // The limit is checked before the move, not after it: a paddle still at or below 1.7 takes one
    // full step of 0.05, so it can come to rest as high as 1.75.
    EXPECT_LE(top, 1.75f + 1e-5f);
    step(10);
    EXPECT_EQ(height(mg->player), top) << "held up, it stays beyond the limit";
    up->release();
    EXPECT_EQ(mg->playerInput, 0);
    down->press();
    EXPECT_EQ(mg->playerInput, -2.5f);
    step();
    // Beyond the limit only the outward direction is blocked. If both were, the paddle would be
    // stuck there.
    EXPECT_FLOAT_EQ(height(mg->player), top - 0.05f);
    step(200);
    EXPECT_LT(height(mg->player), -1.7f);
    EXPECT_GE(height(mg->player), -1.75f - 1e-5f);
    down->release();
}

// ---- bounces ----

TEST_F(Paddle, OneTouchBouncesOnce) {
    body->setVelocity({1, 2});
    touch("WallTop");
    // The top and bottom walls turn the vertical speed and the paddles the horizontal one; the
    // other part is kept.
    EXPECT_EQ(body->velocity(), (eng::Vec2{1, -2}));
    EXPECT_FALSE(ballScript->canBounceOff);
    touch("WallTop");
    touch("Player");
    EXPECT_EQ(body->velocity(), (eng::Vec2{1, -2})) << "within 0.2 seconds nothing bounces";
    eng::Engine::get().advance(0.15);
    EXPECT_FALSE(ballScript->canBounceOff);
    // 0.15 and 0.1 seconds make 0.25, past the delay of 0.2.
    eng::Engine::get().advance(0.1);
    EXPECT_TRUE(ballScript->canBounceOff);
    body->setVelocity({1, -2});
    touch("AI");
    EXPECT_EQ(body->velocity(), (eng::Vec2{-1, -2}));
    eng::Engine::get().advance(0.25);
    touch("WallBottom");
    EXPECT_EQ(body->velocity(), (eng::Vec2{-1, 2}));
}

TEST_F(Paddle, AWallMetRightAfterAPaddleStillTurnsTheBallBack) {
    body->setVelocity({1, 2});
    touch("Player");
    EXPECT_EQ(body->velocity(), (eng::Vec2{-1, 2}));
    touch("WallTop");
    // The delay does not hold for the top and bottom walls. They go by direction instead: a ball
    // still rising is turned by the top wall, and one already falling is left alone, so repeated
    // contacts cannot send it back into the wall.
    EXPECT_EQ(body->velocity(), (eng::Vec2{-1, -2})) << "the ball would otherwise leave the field for good";
    touch("WallTop");
    EXPECT_EQ(body->velocity(), (eng::Vec2{-1, -2})) << "a ball leaving the wall is not turned";
    touch("AI");
    EXPECT_EQ(body->velocity(), (eng::Vec2{-1, -2})) << "a paddle within the delay is passed";
}

TEST_F(Paddle, ABackWallScoresEvenRightAfterABounce) {
    body->setVelocity({1, 2});
    touch("WallTop");
    ASSERT_FALSE(ballScript->canBounceOff);
    // The left wall is behind the computer, so the point is the player's. The delay must not
    // swallow it, or the ball would go on behind the paddle.
    touch("WallLeft");
    EXPECT_EQ(mg->scorePlayer, 1);
    EXPECT_EQ(score(), "0 - 1");
}

// ---- points and serves ----

TEST_F(Paddle, APointServesTowardsTheSideThatLostIt) {
    mg->startGame();
    EXPECT_EQ(body->velocity(), (eng::Vec2{s(), s()})) << "the opening serve goes to the player";
    // Moved away from the middle, so that its return to the origin can be seen.
    ball->setLocalPosition({2.5f, 1.0f, 0});
    touch("WallRight");
    EXPECT_EQ(mg->scoreAi, 1);
    EXPECT_EQ(ball->localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(body->velocity(), (eng::Vec2{s(), s()}));
    EXPECT_EQ(score(), "1 - 0");
    touch("WallLeft");
    EXPECT_EQ(mg->scorePlayer, 1);
    EXPECT_EQ(body->velocity(), (eng::Vec2{-s(), -s()}));
    EXPECT_EQ(score(), "1 - 1");
    // Side 0 is the player and 1 the computer; another number must change neither the score nor
    // the text.
    mg->ballScore(2);
    EXPECT_EQ(score(), "1 - 1") << "nobody else scores";
    mg->scoreAi = 3;
    mg->scorePlayer = 7;
    mg->updateScore();
    EXPECT_EQ(score(), "3 - 7") << "the computer's points first";
}

TEST_F(Paddle, StartingAgainResetsTheMatch) {
    mg->startGame();
    EXPECT_FALSE(shown(mg->startButton));
    EXPECT_TRUE(shown(mg->resetButton));
    mg->ballScore(0);
    mg->ballScore(1);
    ball->setLocalPosition({1, 1, 0});
    mg->startGame();
    EXPECT_EQ(score(), "0 - 0");
    EXPECT_EQ(ball->localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(body->velocity(), (eng::Vec2{s(), s()}));
    // Resetting stops the ball and brings back the start button without serving; the next serve
    // waits for startGame.
    find("ResetButton")->getComponent<eng::Button>()->click();
    EXPECT_EQ(body->velocity(), (eng::Vec2{0, 0}));
    EXPECT_TRUE(shown(mg->startButton));
    EXPECT_FALSE(shown(mg->resetButton));
}

// ---- the end of a match ----

struct MatchEnd {
    // The side as ballScore takes it: 0 for the player, 1 for the computer.
    int whoScores;
    float money;
    const char* message;
    float moneyAfter;
};

class Paddle_MatchEnd : public Paddle, public ::testing::WithParamInterface<MatchEnd> {};

TEST_P(Paddle_MatchEnd, AtNineAllTheNextPointDecides) {
    const MatchEnd& c = GetParam();
    setMoney(c.money);
    mg->startGame();
    // Set after startGame, which would put both scores back to 0. One more point then makes 10 for
    // either side.
    mg->scoreAi = 9;
    mg->scorePlayer = 9;
    ball->setLocalPosition({1, 1, 0});
    mg->ballScore(c.whoScores);
    EXPECT_EQ(infoShown(), c.message);
    if (std::isinf(c.moneyAfter))
        EXPECT_TRUE(std::isinf(game->money) && game->money > 0);
    else
        EXPECT_EQ(game->money, c.moneyAfter);
    EXPECT_EQ(score(), "0 - 0");
    EXPECT_EQ(mg->scoreAi, 0);
    EXPECT_EQ(mg->scorePlayer, 0);
    EXPECT_EQ(ball->localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(body->velocity(), (eng::Vec2{0, 0}));
    EXPECT_FALSE(shown(mg->startButton)) << "the start button stays hidden";
    // With the start button hidden, the way to another match is the reset button, which shows it
    // again.
    EXPECT_TRUE(shown(mg->resetButton));
}

// A win adds 10 and a loss takes nothing. The reward is also added to a debt, -20 becoming -10,
// and leaves unlimited money unlimited.
INSTANTIATE_TEST_SUITE_P(Ends, Paddle_MatchEnd,
                         ::testing::Values(MatchEnd{0, 5, "You won 10!", 15}, MatchEnd{1, 5, "You lost!", 5},
                                           MatchEnd{0, -20, "You won 10!", -10},
                                           MatchEnd{0, std::numeric_limits<float>::infinity(), "You won 10!",
                                                    std::numeric_limits<float>::infinity()}));

TEST_F(Paddle, NinePointsDoNotEndAMatch) {
    mg->startGame();
    for (int i = 0; i < 9; ++i) mg->ballScore(0);
    EXPECT_EQ(score(), "0 - 9");
    EXPECT_EQ(infoShown(), "");
    mg->ballScore(0);
    EXPECT_EQ(infoShown(), "You won 10!");
}

// ---- whole matches on the physics ----

class Paddle_Match : public Paddle {
protected:
    // Runs frames until the match ends or the time is up, checking after
    // every frame that the ball is inside the field.
    void play(double seconds, bool tracking) {
        const eng::Object* wallTop = object("WallTop");
        const eng::Object* wallRight = object("WallRight");
        // The ball's centre may overlap the wall's middle by a tenth before this counts as leaving
        // the field. A failed check ends play but not the test that called it.
        const float maxY = wallTop->localPosition().y + 0.1f;
        const float maxX = wallRight->localPosition().x + 0.1f;
        const int frames = int(seconds * 60);
        for (int i = 0; i < frames && !matchOver(); ++i) {
            if (tracking) steer();
            frame();
            const eng::Vec3 p = ball->localPosition();
            ASSERT_LE(std::fabs(p.x), maxX) << "frame " << i;
            ASSERT_LE(std::fabs(p.y), maxY) << "frame " << i;
        }
    }
    // The end is read from the message, since the scores are already back at 0 by then. The
    // message has to stay up, and must not be there before the match starts.
    bool matchOver() const { return infoShown() == "You won 10!" || infoShown() == "You lost!"; }
    // A player who reads the ball: where a ball coming this way will meet the
    // paddle, folded between the walls; back to the middle otherwise.
    void steer() {
        const eng::Vec3 p = ball->localPosition();
        const eng::Vec2 v = body->velocity();
        float target = 0;
        if (v.x > 0) {
            // The ball's centre where it meets the paddle's face, and its highest point.
            const float face = mg->player->localPosition().x - 0.2f;
            const float reach = object("WallTop")->localPosition().y - 0.2f;
            // The ball flies at 45 degrees: a serve has equal speeds both ways and a bounce only
            // changes a sign. It therefore climbs or falls as far as it still has to travel
            // sideways, here as if there were no walls.
            float y = p.y + (face - p.x) * (v.y > 0 ? 1.0f : -1.0f);
            const float period = 4 * reach;
            // The straight path is folded back between the walls. With a reach of 2 the period is
            // 8: a height of 3 gives 5, past 4, so 8 - 5 = 3, and less the reach the target is 1,
            // one below the wall instead of one above. The remainder takes the sign of its input,
            // hence the correction for negative values.
            float z = std::fmod(y + reach, period);
            if (z < 0) z += period;
            target = (z > 2 * reach ? period - z : z) - reach;
        }
        const float gap = target - height(mg->player);
        // The dead zone is as wide as one step of the paddle, which keeps it from swinging around
        // the target.
        if (gap > 0.05f)
            mg->playerMoveUp();
        else if (gap < -0.05f)
            mg->playerMoveDown();
        else
            mg->playerMoveRelease();
    }
};

TEST_F(Paddle_Match, AnIdlePlayerLosesToTen) {
    find("StartButton")->getComponent<eng::Button>()->click();
    // Without steering the paddle stays in the middle, and two minutes of play must be enough for
    // the computer to get its ten points.
    play(120, false);
    EXPECT_EQ(infoShown(), "You lost!");
    EXPECT_EQ(score(), "0 - 0");
}

TEST_F(Paddle_Match, APlayerWhoReadsTheBallWinsTen) {
    setMoney(3);
    find("StartButton")->getComponent<eng::Button>()->click();
    play(600, true);
    EXPECT_EQ(infoShown(), "You won 10!");
    EXPECT_EQ(game->money, 13);
}

TEST_F(Paddle_Match, AFastBallNeverPassesAWallUnseen) {
    // Set before the start, as the serve takes its speed from here. At 50 a second the ball covers
    // a whole unit along each axis in one step of 0.02, so testing its position only at the ends
    // of a step could miss a wall.
    mg->ballSpeed = 50;
    find("StartButton")->getComponent<eng::Button>()->click();
    int points = 0, last = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        const eng::Vec3 p = ball->localPosition();
        ASSERT_LE(std::fabs(p.x), object("WallRight")->localPosition().x + 0.1f) << i;
        ASSERT_LE(std::fabs(p.y), object("WallTop")->localPosition().y + 0.1f) << i;
        const int now = mg->scoreAi + mg->scorePlayer;
        // This counts changes of the sum, including the drop to 0 when a match ends, and two
        // points within one frame as one. It proves that points are scored, not how many.
        if (now != last) ++points;
        last = now;
    }
    EXPECT_GT(points, 0) << "the back walls are reached and counted";
}

}  // namespace
}  // namespace bb
