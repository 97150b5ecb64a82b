#pragma once
// The physics world of a scene, stepped after the scene's fixedUpdate.

namespace eng {

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    // Advances the simulation by `dt` seconds of game time (0.02 per step).
    virtual void step(float dt) = 0;
};

}  // namespace eng
