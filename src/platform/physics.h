#pragma once
// 2D physics for a scene's objects: bodies that move with a velocity, boxes
// that give them a shape, and a callback when one starts touching another.
// The scene steps its world after its components' fixedUpdate.
//
// World units are the scene's (about a metre each). There is no gravity: what
// moves, moves by the velocity the game gives it. The object's transform is
// where a body is: code that moves an object moves its body at the next step,
// and a dynamic body's motion is written back into its object after each step.

#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace eng {

class Scene;
class RigidBody;

// A component that wants to hear when its object starts touching another one.
// It is called after the physics has moved, so it may move objects, change
// velocities, make and destroy objects.
class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;
    virtual void onContactBegin(Object& other) = 0;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a scene, made when the scene has none.
    static PhysicsWorld& of(Scene& scene);

    // Advances the simulation by `dt` seconds of game time (0.02 per step).
    // A step is cut into equal sub-steps so that no body moves more than half
    // the thinnest box of the world in one of them: a fast body never passes
    // through a box without touching it.
    void step(float dt);
    // How many sub-steps the last step took.
    int lastSubsteps() const { return lastSubsteps_; }

    static constexpr int kMaxSubsteps = 64;

private:
    friend class RigidBody;
    struct Impl;
    void add(RigidBody* body);
    void remove(RigidBody* body);
    void syncBodies();
    void writeBackMotion();
    void deliverContacts();
    int substepsFor(float dt) const;

    std::unique_ptr<Impl> impl_;
    std::vector<RigidBody*> bodies_;
    int lastSubsteps_ = 0;
};

enum class BodyType {
    Static,     // never moves by itself (walls)
    Kinematic,  // moved by code through its object's transform (paddles)
    Dynamic,    // moves with its velocity (a ball)
};

// The body of an object in its scene's physics world. Its shape is the
// BoxColliders of the same object, as they are when the body is first
// stepped (in the object's units, times its world scale at that moment).
class RigidBody : public Cloneable<RigidBody> {
public:
    BodyType bodyType = BodyType::Dynamic;

    RigidBody() = default;
    // A copy (from a template) gets the settings and velocity, not the body.
    RigidBody(const RigidBody& other);
    RigidBody& operator=(const RigidBody&) = delete;
    ~RigidBody() override;

    // World units per second. Only a dynamic body moves by it.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);

    void awake() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    void* body_ = nullptr;  // the engine body; only physics.cpp knows its type
    Vec2 velocity_{};
    // Where the object was when its body last matched it.
    Vec2 syncedPosition_{};
    float syncedRotation_ = 0;
    float thinnestSide_ = 0;
};

// A box shape for the RigidBody of the same object, centred on the object
// plus `offset`. A trigger reports contacts but never pushes anything.
class BoxCollider : public Cloneable<BoxCollider> {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool isTrigger = false;
};

}  // namespace eng
