/*
 * Runs Box2D for a scene and keeps engine bodies and scene objects in agreement. RigidBody
 * components register with the scene's world when they awake; their engine bodies are made later,
 * by the first step that finds them missing. A step copies transforms into bodies, advances the
 * engine in sub-steps, writes dynamic positions back, then tells receivers which contacts began.
 * The synced position and rotation kept in a RigidBody separate movement by the game from movement
 * by the engine.
 */
#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/scene.h"

namespace eng {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// The engine refuses to move a body more than b2_maxTranslation in one step;
// sub-steps keep well inside it.
constexpr float kLongestSubstepMove = 0.5f * b2_maxTranslation;

// Adds up the local angles, in degrees, from the object to its root. The sum is not wrapped: 350
// under a parent at 20 gives 370.
float worldRotation(const Object& o) {
    float degrees = 0;
    for (const Object* at = &o; at; at = at->parent()) degrees += at->localRotation();
    return degrees;
}

b2Body* bodyOf(void* body) { return static_cast<b2Body*>(body); }

b2BodyType engineType(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_staticBody;
}

RigidBody* ownerOf(b2Fixture* fixture) {
    return reinterpret_cast<RigidBody*>(fixture->GetBody()->GetUserData().pointer);
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener {
    struct Contact {
        ObjectRef a, b;
    };

    b2World world{b2Vec2(0, 0)};
    // Contacts begun during the engine's step, told to the game after it:
    // inside the step the world is locked and nothing may move.
    std::vector<Contact> begun;

    Impl() { world.SetContactListener(this); }

    void BeginContact(b2Contact* contact) override {
        RigidBody* a = ownerOf(contact->GetFixtureA());
        RigidBody* b = ownerOf(contact->GetFixtureB());
        // Contacts are per pair of fixtures, so two objects with several boxes can be queued more
        // than once. Box2D pairs bodies only if at least one is dynamic: a kinematic paddle
        // meeting a static wall reports nothing.
        if (a && b) begun.push_back({a->gameObjectPtr(), b->gameObjectPtr()});
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Bodies that outlive their world must not reach back into it.
    for (RigidBody* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    if (!scene.physics()) scene.setPhysics(std::make_unique<PhysicsWorld>());
    return *scene.physics();
}

void PhysicsWorld::add(RigidBody* body) {
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}

void PhysicsWorld::remove(RigidBody* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
    // Box2D forbids destroying a body inside its step, so this must not run from BeginContact. The
    // pointer is null for a component that has not been stepped yet.
    if (body->body_) impl_->world.DestroyBody(bodyOf(body->body_));
    body->body_ = nullptr;
}

namespace {

// Builds the engine body of a component from its object as it is now.
b2Body* makeBody(b2World& world, RigidBody& rb, float& thinnestSide) {
    Object& o = rb.gameObject();
    const Vec3 p = o.worldPosition();
    b2BodyDef def;
    def.type = engineType(rb.bodyType);
    def.position.Set(p.x, p.y);
    def.angle = worldRotation(o) * kDegreesToRadians;
    // Nothing sleeps: a still ball must notice the moment it is served.
    def.allowSleep = false;
    // Contacts cannot turn a body, so its angle comes from the object alone and writeBackMotion
    // has only a position to return.
    def.fixedRotation = true;
    def.enabled = o.activeInHierarchy();
    if (rb.bodyType == BodyType::Dynamic) def.linearVelocity.Set(rb.velocity().x, rb.velocity().y);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    b2Body* body = world.CreateBody(&def);

    thinnestSide = 0;
    const Vec2 scale = o.worldScale();
    for (const auto& c : o.components()) {
        const auto* box = dynamic_cast<const BoxCollider*>(c.get());
        if (!box) continue;
        // SetAsBox wants half extents, and a mirrored scale must not make them negative: size 2 at
        // scale -3 gives 3. The offset keeps its sign, so mirroring moves the box to the other
        // side.
        const float hx = std::fabs(box->size.x * scale.x) / 2, hy = std::fabs(box->size.y * scale.y) / 2;
        // Written as negations so that NaN is dropped along with zero. A body left with no boxes
        // has a thinnestSide of 0, which substepsFor skips.
        if (!(hx > 0) || !(hy > 0)) continue;
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy, b2Vec2(box->offset.x * scale.x, box->offset.y * scale.y), 0);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = box->isTrigger;
        fixture.density = 1;
        fixture.friction = 0;
        fixture.restitution = 0;
        body->CreateFixture(&fixture);
        const float side = 2 * std::min(hx, hy);
        thinnestSide = thinnestSide > 0 ? std::min(thinnestSide, side) : side;
    }
    return body;
}

}  // namespace

// Makes missing bodies and moves every body to where its object now is.
void PhysicsWorld::syncBodies() {
    for (RigidBody* rb : bodies_) {
        Object& o = rb->gameObject();
        if (o.isDestroyed()) continue;
        if (!rb->body_) {
            rb->body_ = makeBody(impl_->world, *rb, rb->thinnestSide_);
            const Vec3 p = o.worldPosition();
            rb->syncedPosition_ = {p.x, p.y};
            rb->syncedRotation_ = worldRotation(o);
        }
        b2Body* body = bodyOf(rb->body_);
        const bool active = o.activeInHierarchy();
        if (body->IsEnabled() != active) body->SetEnabled(active);
        if (!active) continue;
        const Vec3 p = o.worldPosition();
        const float rotation = worldRotation(o);
        // Skipping unmoved objects leaves the engine's own position alone; setting it again would
        // carry the transform's rounding into the body.
        if (Vec2{p.x, p.y} == rb->syncedPosition_ && rotation == rb->syncedRotation_) continue;
        body->SetTransform(b2Vec2(p.x, p.y), rotation * kDegreesToRadians);
        rb->syncedPosition_ = {p.x, p.y};
        rb->syncedRotation_ = rotation;
    }
}

void PhysicsWorld::writeBackMotion() {
    for (RigidBody* rb : bodies_) {
        if (!rb->body_ || rb->bodyType != BodyType::Dynamic) continue;
        b2Body* body = bodyOf(rb->body_);
        if (!body->IsEnabled()) continue;
        const b2Vec2 p = body->GetPosition();
        if (Vec2{p.x, p.y} == rb->syncedPosition_) continue;
        Object& o = rb->gameObject();
        o.setWorldPosition({p.x, p.y, o.worldPosition().z});
        // What the transform reads back, so that rounding alone never counts
        // as the game having moved the object.
        const Vec3 now = o.worldPosition();
        rb->syncedPosition_ = {now.x, now.y};
    }
}

void PhysicsWorld::deliverContacts() {
    // Takes the queue away first, so the loop below runs over a list no callback can add to. The
    // clear gives the moved-from vector a definite empty state.
    std::vector<Impl::Contact> begun = std::move(impl_->begun);
    impl_->begun.clear();
    auto tell = [](const ObjectRef& self, const ObjectRef& other) {
        Object* o = self.get();
        if (!o || !other) return;
        std::vector<ContactReceiver*> receivers;
        for (const auto& c : o->components())
            if (auto* r = dynamic_cast<ContactReceiver*>(c.get())) receivers.push_back(r);
        // A receiver may destroy either object: each call checks both again.
        for (ContactReceiver* r : receivers)
            if (self && other) r->onContactBegin(*other.get());
    };
    for (const Impl::Contact& c : begun) {
        tell(c.a, c.b);
        tell(c.b, c.a);
    }
}

// Divides the longest move by the longest allowed sub-step. At speed 50 and dt 0.02 the move is 1;
// a thinnest side of 0.5 allows 0.25 per sub-step, so 4 are taken.
int PhysicsWorld::substepsFor(float dt) const {
    float fastest = 0, thinnest = 0;
    for (const RigidBody* rb : bodies_) {
        if (!rb->body_ || !bodyOf(rb->body_)->IsEnabled()) continue;
        if (rb->thinnestSide_ > 0) thinnest = thinnest > 0 ? std::min(thinnest, rb->thinnestSide_) : rb->thinnestSide_;
        if (rb->bodyType != BodyType::Dynamic) continue;
        const b2Vec2 v = bodyOf(rb->body_)->GetLinearVelocity();
        fastest = std::max(fastest, v.Length());
    }
    const float move = fastest * dt;
    if (!(move > 0)) return 1;
    const float longest = thinnest > 0 ? std::min(thinnest / 2, kLongestSubstepMove) : kLongestSubstepMove;
    const float needed = std::ceil(move / longest);
    // The limit is tested as a float, before the cast, because a huge or infinite count would not
    // fit an int.
    return needed >= kMaxSubsteps ? kMaxSubsteps : std::max(1, static_cast<int>(needed));
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0)) return;
    syncBodies();
    const int n = substepsFor(dt);
    lastSubsteps_ = n;
    const float h = dt / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // Receivers called by the previous sub-step may have moved, made or switched off objects;
        // the engine has to see that before it goes on.
        if (i > 0) syncBodies();
        impl_->world.Step(h, kVelocityIterations, kPositionIterations);
        // A step of no time only updates the contacts: what began touching
        // where the bodies now stand is told now, not a sub-step late.
        impl_->world.Step(0, kVelocityIterations, kPositionIterations);
        writeBackMotion();
        deliverContacts();
    }
}

// ---- RigidBody ----

RigidBody::RigidBody(const RigidBody& other)
    : Cloneable<RigidBody>(other), bodyType(other.bodyType), velocity_(other.velocity()) {}

RigidBody::~RigidBody() {
    if (world_) world_->remove(this);
}

// Collisions change a dynamic body's velocity inside the engine, so the engine's value is the
// current one; velocity_ serves until a body exists and for the other types.
Vec2 RigidBody::velocity() const {
    if (!body_ || bodyType != BodyType::Dynamic) return velocity_;
    const b2Vec2 v = bodyOf(body_)->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_ && bodyType == BodyType::Dynamic) bodyOf(body_)->SetLinearVelocity(b2Vec2(v.x, v.y));
}

// Only registers. The body is made at the next step, so colliders added between now and then still
// count.
void RigidBody::awake() {
    Scene* scene = gameObject().scene();
    if (!scene) return;
    world_ = &PhysicsWorld::of(*scene);
    world_->add(this);
}

void RigidBody::onDestroy() {
    if (world_) world_->remove(this);
    // With this cleared, the destructor does not remove the component a second time.
    world_ = nullptr;
}

}  // namespace eng
