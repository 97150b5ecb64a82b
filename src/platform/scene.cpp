#include "platform/scene.h"

#include <algorithm>

#include "platform/physics.h"

namespace eng {

namespace {

bool isLive(const Component* c) { return !c->gameObject().isDestroyed(); }

bool runsNow(const Component* c) {
    return c->hasStarted() && isLive(c) && c->gameObject().activeInHierarchy();
}

void collectByName(const Object& o, const std::string& name, std::vector<Object*>& out) {
    for (const auto& ch : o.children()) {
        if (ch->name() == name) out.push_back(ch.get());
        collectByName(*ch, name, out);
    }
}

void visitActive(Object& o, const std::function<void(Object&)>& fn) {
    // By index: a visitor that changes the tree must not break the walk.
    for (size_t i = 0; i < o.childCount(); ++i) {
        Object* ch = o.child(i);
        if (!ch->activeSelf()) continue;
        fn(*ch);
        visitActive(*ch, fn);
    }
}

}  // namespace

Scene::Scene(int index) : index_(index), root_(std::make_unique<Object>("Root")) { root_->setOwningScene(this); }

Scene::~Scene() {
    scheduler_.stopAll();
    std::vector<Component*> all;
    collectComponents(*root_, all, false);
    root_->markDestroyed();
    for (Component* c : all) c->onDestroy();
    root_.reset();
    // Objects destroyed in the last frame may still hold bodies of this
    // scene's physics world: free them while it exists.
    collectDestroyed();
    physics_.reset();
}

Object* Scene::create(std::string name, Object* parent) {
    Object* p = parent ? parent : root_.get();
    return p->addChild(std::move(name));
}

void Scene::registerComponent(Component* c) {
    if (c->order_ != 0) return;
    c->order_ = ++nextOrder_;
    pendingStarts_.push_back({ObjectRef(c->gameObjectPtr()), c});
    if (begun_ && !c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
}

void Scene::registerSubtree(Object& top) {
    // The list's storage is kept for the next call: every item made in a week
    // comes through here. An awake() that makes objects nests a call, which
    // then finds the spare taken and uses a list of its own.
    std::vector<Component*> fresh = std::move(spareComponentList_);
    fresh.clear();
    collectComponents(top, fresh, false);
    std::erase_if(fresh, [](const Component* c) { return c->order_ != 0; });
    for (Component* c : fresh) {
        c->order_ = ++nextOrder_;
        pendingStarts_.push_back({ObjectRef(c->gameObjectPtr()), c});
    }
    if (begun_)
        for (Component* c : fresh) {
            if (c->awoken_ || !isLive(c)) continue;
            c->awoken_ = true;
            c->awake();
        }
    if (fresh.capacity() > spareComponentList_.capacity()) spareComponentList_ = std::move(fresh);
}

void Scene::begin() {
    if (begun_) return;
    // Set first: a component made by an awake() is awoken as it is added.
    begun_ = true;
    std::vector<Component*> all;
    collectComponents(*root_, all, false);
    std::stable_sort(all.begin(), all.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    for (Component* c : all) {
        if (c->awoken_ || !isLive(c)) continue;
        c->awoken_ = true;
        c->awake();
    }
    runPendingStarts();
}

void Scene::runPendingStarts() {
    // Most waiting components sit on objects that stay hidden for a long
    // time; nothing can start until something is switched on, moved or added.
    if (!begun_ || activationCount() == startsCheckedAt_) return;
    // Entries are appended in declaration order and keep it; a start() that
    // activates an object or makes one is served by the next pass.
    bool startedAny = true;
    while (startedAny && !pendingStarts_.empty()) {
        startedAny = false;
        std::vector<PendingStart> batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        std::vector<PendingStart> waiting;
        for (const PendingStart& p : batch) {
            Object* o = p.object.get();
            if (!o || p.component->started_) continue;
            if (o->scene() != this || !p.component->awoken_ || !o->activeInHierarchy()) {
                waiting.push_back(p);
                continue;
            }
            p.component->started_ = true;
            p.component->start();
            startedAny = true;
        }
        waiting.insert(waiting.end(), pendingStarts_.begin(), pendingStarts_.end());
        pendingStarts_ = std::move(waiting);
    }
    startsCheckedAt_ = activationCount();
}

void Scene::update(float dt) {
    runPendingStarts();
    std::vector<Component*> active;
    collectComponents(*root_, active, true);
    for (Component* c : active)
        if (runsNow(c)) c->update(dt);
}

void Scene::fixedUpdate(float dt) {
    std::vector<Component*> active;
    collectComponents(*root_, active, true);
    for (Component* c : active)
        if (runsNow(c)) c->fixedUpdate(dt);
    if (physics_) physics_->step(dt);
}

Object* Scene::find(const std::string& path) const {
    if (path.empty()) return nullptr;
    if (path.find('/') == std::string::npos) {
        std::vector<Object*> all = findAll(path);
        return all.size() == 1 ? all.front() : nullptr;
    }
    Object* at = root_.get();
    size_t from = 0;
    while (at) {
        const size_t slash = path.find('/', from);
        const std::string step = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (step.empty()) return nullptr;
        at = at->findChild(step);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}

std::vector<Object*> Scene::findAll(const std::string& name) const {
    std::vector<Object*> out;
    collectByName(*root_, name, out);
    return out;
}

void Scene::setPhysics(std::unique_ptr<PhysicsWorld> p) { physics_ = std::move(p); }

void Scene::forEachActive(const std::function<void(Object&)>& fn) const { visitActive(*root_, fn); }

void Scene::collectComponents(Object& o, std::vector<Component*>& out, bool activeOnly) const {
    if (activeOnly && !o.activeSelf()) return;
    for (const auto& c : o.components()) out.push_back(c.get());
    for (const auto& ch : o.children()) collectComponents(*ch, out, activeOnly);
}

}  // namespace eng
