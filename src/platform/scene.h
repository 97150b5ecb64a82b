#pragma once
// A scene: the tree of objects of one screen of the game, its routines and
// its component lifecycle.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/routine.h"

namespace eng {

class PhysicsWorld;

class Scene {
public:
    explicit Scene(int index);
    ~Scene();
    Scene(const Scene&) = delete;

    int index() const { return index_; }
    // The invisible root; the scene's top-level objects are its children.
    Object& root() { return *root_; }
    const Object& root() const { return *root_; }
    // Makes an object under `parent` (the root when null).
    Object* create(std::string name, Object* parent = nullptr);

    // First phase: awake() of every component in declaration order; second
    // phase: start() of every component of an active object, same order.
    void begin();
    bool hasBegun() const { return begun_; }

    // One frame of `dt` seconds: deferred starts, then update(dt).
    void update(float dt);
    // One physics step: fixedUpdate(dt) of active components, then physics.
    void fixedUpdate(float dt);
    // Starts components whose objects became active since the last call.
    void runPendingStarts();

    // Components added to objects of this scene call this (awake in a running scene).
    void registerComponent(Component* c);
    // Registers every component of a subtree that has just joined the scene
    // (instantiated or moved in), all of them before the first awake().
    void registerSubtree(Object& top);

    void startRoutine(Routine routine) { scheduler_.start(std::move(routine)); }
    Scheduler& scheduler() { return scheduler_; }

    // A path of names joined by '/' from the root, or a bare name unique in
    // the scene. Null when there is no such object or the name is ambiguous.
    Object* find(const std::string& path) const;
    std::vector<Object*> findAll(const std::string& name) const;
    // The first component of type T anywhere in the scene (depth first).
    template <class T>
    T* findComponent() const {
        return root_->getComponentInChildren<T>();
    }

    PhysicsWorld* physics() const { return physics_.get(); }
    void setPhysics(std::unique_ptr<PhysicsWorld> p);

    // Objects active in the hierarchy, in hierarchy order (parents before
    // children, earlier siblings first); the root itself is not visited.
    void forEachActive(const std::function<void(Object&)>& fn) const;

private:
    void collectComponents(Object& o, std::vector<Component*>& out, bool activeOnly) const;

    int index_;
    std::unique_ptr<Object> root_;
    Scheduler scheduler_;
    std::unique_ptr<PhysicsWorld> physics_;
    bool begun_ = false;
    uint64_t nextOrder_ = 0;
    // Registered components not yet started, in declaration order; the
    // handle tells when their object has gone.
    struct PendingStart {
        ObjectRef object;
        Component* component;
    };
    std::vector<PendingStart> pendingStarts_;
    // The storage of registerSubtree's list between calls.
    std::vector<Component*> spareComponentList_;
    // activationCount() when the waiting components were last looked through.
    uint64_t startsCheckedAt_ = ~uint64_t(0);
};

}  // namespace eng
