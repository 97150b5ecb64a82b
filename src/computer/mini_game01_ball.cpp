#include "computer/mini_game01_ball.h"

#include "computer/mini_game01_script.h"
#include "platform/scene.h"

namespace bb {

void MiniGame01Ball::start() { rb = gameObject().getComponent<eng::RigidBody>(); }

// A back wall always scores, even right after a bounce.
void MiniGame01Ball::onContactBegin(eng::Object& other) {
    const std::string& name = other.name();
    if (canBounceOff) {
        if (name == "WallTop" || name == "WallBottom")
            bounce(true);
        else if (name == "Player" || name == "AI")
            bounce(false);
    }
    if (!mg01) return;
    if (name == "WallLeft")
        mg01->ballScore(0);
    else if (name == "WallRight")
        mg01->ballScore(1);
}

void MiniGame01Ball::bounce(bool vertical) {
    // A touch in the physics steps of the frame that first shows the ball
    // comes before its start().
    eng::RigidBody* body = rb ? rb.get() : gameObject().getComponent<eng::RigidBody>();
    if (body) {
        const eng::Vec2 v = body->velocity();
        body->setVelocity(vertical ? eng::Vec2{v.x, -v.y} : eng::Vec2{-v.x, v.y});
    }
    startDelay(kBounceDelay);
}

void MiniGame01Ball::startDelay(double time) {
    if (eng::Scene* scene = gameObject().scene()) scene->startRoutine(delay(this, time));
}

eng::Routine MiniGame01Ball::delay(eng::Ref<MiniGame01Ball> self, double time) {
    self->canBounceOff = false;
    co_await eng::waitSeconds(time);
    if (self) self->canBounceOff = true;
}

}  // namespace bb
