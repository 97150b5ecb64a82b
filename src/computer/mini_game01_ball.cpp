#include "computer/mini_game01_ball.h"

#include "computer/mini_game01_script.h"
#include "platform/scene.h"

namespace bb {

void MiniGame01Ball::start() { rb = gameObject().getComponent<eng::RigidBody>(); }

// A back wall always scores, even right after a bounce.
void MiniGame01Ball::onContactBegin(eng::Object& other) {
    const std::string& name = other.name();
    const bool wall = name == "WallTop" || name == "WallBottom";
    if (canBounceOff) {
        if (wall)
            bounce(true);
        else if (name == "Player" || name == "AI")
            bounce(false);
    } else if (wall && headingInto(name)) {
        // A ball that leaves a paddle close to a wall meets the wall within
        // the delay; it must not fly out of the field, never to come back.
        turnBack();
    }
    if (!mg01) return;
    if (name == "WallLeft")
        mg01->ballScore(0);
    else if (name == "WallRight")
        mg01->ballScore(1);
}

// A touch in the physics steps of the frame that first shows the ball comes
// before its start().
eng::RigidBody* MiniGame01Ball::body() {
    if (!rb) rb = gameObject().getComponent<eng::RigidBody>();
    return rb.get();
}

void MiniGame01Ball::bounce(bool vertical) {
    if (eng::RigidBody* b = body()) {
        const eng::Vec2 v = b->velocity();
        b->setVelocity(vertical ? eng::Vec2{v.x, -v.y} : eng::Vec2{-v.x, v.y});
    }
    startDelay(kBounceDelay);
}

bool MiniGame01Ball::headingInto(const std::string& wall) {
    eng::RigidBody* b = body();
    const float vy = b ? b->velocity().y : 0;
    return wall == "WallTop" ? vy > 0 : vy < 0;
}

void MiniGame01Ball::turnBack() {
    if (eng::RigidBody* b = body()) b->setVelocity({b->velocity().x, -b->velocity().y});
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
