#pragma once
// The paddle-ball game's ball: bounces off the walls and paddles it starts
// touching, and tells the game of a ball that reached a back wall.

#include <string>

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/routine.h"

namespace bb {

class MiniGame01Script;

class MiniGame01Ball : public eng::Cloneable<MiniGame01Ball>, public eng::ContactReceiver {
public:
    eng::Ref<MiniGame01Script> mg01;
    // The ball's own body, taken when the ball starts.
    eng::Ref<eng::RigidBody> rb;
    // False for a moment after each bounce, so that one touch bounces once.
    bool canBounceOff = true;

    static constexpr double kBounceDelay = 0.2;

    void start() override;
    void onContactBegin(eng::Object& other) override;

    void remapReferences(const eng::RefRemap& r) override {
        r.remap(mg01);
        r.remap(rb);
    }

private:
    eng::RigidBody* body();
    void bounce(bool vertical);
    bool headingInto(const std::string& wall);
    void turnBack();
    void startDelay(double time);
    static eng::Routine delay(eng::Ref<MiniGame01Ball> self, double time);
};

}  // namespace bb
