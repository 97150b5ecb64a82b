// The physics of the platform on a scene of its own: bodies that move by
// their velocity, boxes that tell whom they started touching, sub-steps for
// fast bodies, bodies that follow their object's transform and active flag.

#include "platform/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"

namespace eng {
namespace {

constexpr int kScene = 41;
constexpr float kStep = 0.02f;

// Writes down whom its object started touching.
class Recorder : public Cloneable<Recorder>, public ContactReceiver {
public:
    std::vector<std::string>* seen = nullptr;
    std::function<void(Object&)> then;
    void onContactBegin(Object& other) override {
        if (seen) seen->push_back(other.name());
        if (then) then(other);
    }
};

class Physics : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::get().reset();
        Engine::get().registerScene(kScene, [this](Scene& s) { build(s); });
        Engine::get().loadScene(kScene);
        scene = Engine::get().scene();
    }
    void TearDown() override { Engine::get().reset(); }

    Object* box(Scene& s, const std::string& name, Vec2 at, Vec2 size, BodyType type, bool trigger) {
        Object* o = s.create(name);
        o->setLocalPosition({at.x, at.y, 0});
        o->addComponent<RigidBody>()->bodyType = type;
        auto* c = o->addComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    // A ball of 0.2 in a corridor: a thin wall across its way at x 3.
    virtual void build(Scene& s) {
        ball = box(s, "Ball", {0, 0}, {0.2f, 0.2f}, BodyType::Dynamic, false);
        auto* r = ball->addComponent<Recorder>();
        r->seen = &seen;
        recorder = r;
        wall = box(s, "Wall", {3, 0}, {0.05f, 4}, BodyType::Static, true);
    }
    void step(int n = 1) const {
        for (int i = 0; i < n; ++i) scene->fixedUpdate(kStep);
    }
    RigidBody* body() const { return ball->getComponent<RigidBody>(); }

    Scene* scene = nullptr;
    Object* ball = nullptr;
    Object* wall = nullptr;
    Recorder* recorder = nullptr;
    std::vector<std::string> seen;
};

TEST_F(Physics, ABodyMovesByItsVelocityAndKeepsItExactly) {
    body()->setVelocity({4, -0.5f});
    step(10);
    EXPECT_NEAR(ball->worldPosition().x, 4 * 0.2f, 1e-5);
    EXPECT_NEAR(ball->worldPosition().y, -0.5f * 0.2f, 1e-5);
    step(40);
    EXPECT_EQ(seen, std::vector<std::string>{"Wall"});
    EXPECT_EQ(body()->velocity(), (Vec2{4, -0.5f})) << "a trigger never changes a velocity";
}

TEST_F(Physics, ATouchIsToldOnceUntilTheBodiesPartAndMeetAgain) {
    body()->setVelocity({4, 0});
    step(50);
    EXPECT_EQ(seen.size(), 1u);
    body()->setVelocity({-4, 0});
    step(50);
    EXPECT_EQ(seen.size(), 2u) << "crossing back is a new touch";
}

TEST_F(Physics, AFastBodyStillMeetsAThinBox) {
    // 60 units a second: 1.2 units a step against a wall 0.05 thick.
    body()->setVelocity({60, 0});
    step(5);
    EXPECT_EQ(seen, std::vector<std::string>{"Wall"});
    EXPECT_GT(scene->physics()->lastSubsteps(), 1);
    EXPECT_LE(scene->physics()->lastSubsteps(), PhysicsWorld::kMaxSubsteps);
    body()->setVelocity({0, 0});
    step();
    EXPECT_EQ(scene->physics()->lastSubsteps(), 1);
}

TEST_F(Physics, TheTouchIsToldWhereItBegins) {
    // The ball's edge reaches the wall's when its centre is at 2.875 (a
    // little before: the engine's shapes have a skin of 0.01). It is told
    // within the sub-step of 0.025 in which it happens, not a step later.
    body()->setVelocity({5, 0});
    for (int i = 0; i < 40 && seen.empty(); ++i) step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_GE(ball->worldPosition().x, 2.85f);
    EXPECT_LE(ball->worldPosition().x, 2.875f + 0.025f + 1e-4f);
}

TEST_F(Physics, MovingAnObjectMovesItsBody) {
    step();
    ball->setLocalPosition({3, 0, 0});
    step();
    EXPECT_EQ(seen, std::vector<std::string>{"Wall"});
    EXPECT_EQ(ball->worldPosition().x, 3) << "a still body stays where it was put";
}

TEST_F(Physics, AReceiverMayMoveAndStopTheBody) {
    recorder->then = [this](Object&) {
        ball->setLocalPosition({0, 0, 0});
        body()->setVelocity({0, 0});
    };
    body()->setVelocity({10, 0});
    step(30);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(ball->worldPosition(), (Vec3{0, 0, 0}));
}

TEST_F(Physics, AReceiverMayDestroyWhatItTouched) {
    recorder->then = [](Object& other) { destroy(&other); };
    body()->setVelocity({10, 0});
    step(30);
    collectDestroyed();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(scene->find("Wall"), nullptr);
    step(5);
}

TEST_F(Physics, AnInactiveObjectNeitherMovesNorTouches) {
    body()->setVelocity({10, 0});
    ball->setActive(false);
    step(30);
    EXPECT_EQ(ball->worldPosition().x, 0);
    EXPECT_TRUE(seen.empty());
    ball->setActive(true);
    step(30);
    EXPECT_EQ(seen, std::vector<std::string>{"Wall"});
}

TEST_F(Physics, ShapesFollowTheWorldScale) {
    // Under a parent scaled 2, the wall is 0.1 thick and stands at x 6.
    Object* holder = scene->create("Holder");
    holder->setLocalScale({2, 2});
    wall->setParent(holder, false);
    body()->setVelocity({5, 0});
    for (int i = 0; i < 100 && seen.empty(); ++i) step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_GE(ball->worldPosition().x, 5.82f);
    EXPECT_LE(ball->worldPosition().x, 5.85f + 0.05f + 1e-4f);
}

TEST_F(Physics, TheSceneStepsItsWorldEveryPhysicsStep) {
    body()->setVelocity({1, 0});
    Engine::get().advance(1.0);
    EXPECT_NEAR(ball->worldPosition().x, 1.0f, 1e-4) << "fifty steps of 0.02";
}

}  // namespace
}  // namespace eng
