#include "platform/object.h"

#include <algorithm>
#include <cstdlib>

#include "platform/refusals.h"
#include "platform/scene.h"

namespace eng {

namespace {

struct Registry {
    std::vector<RegistrySlot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<std::unique_ptr<Object>> destroyed;  // detached, waiting for the end of the frame
};

// Never freed: objects owned by function-local statics (the engine's scene)
// may be destroyed after any other static at exit.
Registry* makeRegistry() {
    auto* r = new Registry;
    detail::registrySlots = &r->slots;
    return r;
}

Registry& registry() {
    static Registry* r = makeRegistry();
    return *r;
}

void acquireSlot(Object* o, uint32_t& index, uint32_t& generation) {
    Registry& r = registry();
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = o;
    generation = r.slots[index].generation;
}

void releaseSlot(const Object* o, uint32_t index, uint32_t generation) {
    Registry& r = registry();
    if (index >= r.slots.size()) return;
    RegistrySlot& s = r.slots[index];
    if (s.object != o || s.generation != generation) return;
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 is what an empty handle holds
    r.freeSlots.push_back(index);
}

uint64_t activations = 0;

size_t subtreeSize(const Object& o) {
    size_t n = 1;
    for (const auto& ch : o.children()) n += subtreeSize(*ch);
    return n;
}

void remapSubtree(Object& o, const RefRemap& remap) {
    for (const auto& c : o.components()) c->remapReferences(remap);
    for (const auto& ch : o.children()) remapSubtree(*ch, remap);
}

// By index: a hook that adds to the dead tree must not break the walk.
void notifyDestroyed(Object& o) {
    for (size_t i = 0; i < o.components().size(); ++i) o.components()[i]->onDestroy();
    for (size_t i = 0; i < o.childCount(); ++i) notifyDestroyed(*o.child(i));
}

}  // namespace

// ---- handles ----

ObjectRef::ObjectRef(Object* object) {
    if (!object || object->isDestroyed()) return;
    index_ = object->registryIndex();
    generation_ = object->registryGeneration();
}

void abortOnEmptyHandle(const char* what) {
    refuse("a handle's ->", std::string("followed to ") + what +
                                " that is gone; a handle that may outlive its object is tested before it is followed");
    std::abort();
}

Object* ObjectRef::operator->() const {
    Object* o = get();
    if (!o) abortOnEmptyHandle("an object");
    return o;
}

Object* RefRemap::map(Object* o) const {
    for (const Pair& p : pairs_)
        if (p.from == o) return p.to;
    return o;
}

// ---- object ----

Object::Object(std::string name) : name_(std::move(name)) {
    acquireSlot(this, registryIndex_, registryGeneration_);
}

// A destroyed object let go of its slot when it was marked.
Object::~Object() {
    if (!destroyed_) releaseSlot(this, registryIndex_, registryGeneration_);
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active && !active_) ++activations;
    active_ = active;
}

uint64_t activationCount() { return activations; }

Object* Object::child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

int Object::siblingIndex() const {
    if (!parent_) return -1;
    const auto& sibs = parent_->children_;
    for (size_t i = 0; i < sibs.size(); ++i)
        if (sibs[i].get() == this) return static_cast<int>(i);
    return -1;
}

Object* Object::findChild(const std::string& name) const {
    for (const auto& ch : children_)
        if (ch->name_ == name) return ch.get();
    return nullptr;
}

bool Object::isAncestorOf(const Object* other) const {
    for (const Object* o = other ? other->parent_ : nullptr; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void Object::markChanged() {
    for (Object* o = this; o; o = o->parent_) ++o->changes_;
}

Object* Object::addChild(std::string name) {
    auto child = std::make_unique<Object>(std::move(name));
    child->parent_ = this;
    children_.push_back(std::move(child));
    markChanged();
    return children_.back().get();
}

std::unique_ptr<Object> Object::detach() {
    if (!parent_) return nullptr;
    parent_->markChanged();
    auto& sibs = parent_->children_;
    auto it = std::find_if(sibs.begin(), sibs.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Object> self = std::move(*it);
    sibs.erase(it);
    parent_ = nullptr;
    return self;
}

// Why `parent` cannot take this object, or null when it can. A parentless
// object is owned by whoever made it (a scene, a template library), so it
// cannot be moved; nor can an object go under itself.
const char* Object::parentRefusal(const Object* parent) const {
    if (destroyed_) return "is destroyed";
    if (!parent) return "is in no scene and was given no parent";
    if (!parent_) return "has no parent: a scene's root or a template belongs to whoever made it";
    if (parent == this) return "cannot go under itself";
    if (isAncestorOf(parent)) return "cannot go under an object inside it";
    if (parent->destroyed_) return "cannot go under a destroyed object";
    return nullptr;
}

void Object::setParent(Object* parent, bool keepWorldPosition, int index) {
    Scene* oldScene = scene();
    if (!parent && oldScene) parent = &oldScene->root();
    if (const char* why = parentRefusal(parent)) {
        refuse("Object::setParent", "\"" + name_ + "\" " + why);
        return;
    }

    const Vec3 world = worldPosition();
    std::unique_ptr<Object> self = detach();
    auto& sibs = parent->children_;
    const size_t at = index < 0 ? sibs.size() : std::min(static_cast<size_t>(index), sibs.size());
    sibs.insert(sibs.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    parent_ = parent;
    parent->markChanged();
    ++activations;
    if (keepWorldPosition) setWorldPosition(world);

    Scene* newScene = scene();
    if (newScene && newScene != oldScene) newScene->registerSubtree(*this);
}

// Position and scale in one walk up the tree: asking for each on its own
// would walk the rest of the tree again at every level.
Object::Placement Object::worldPlacement() const {
    if (!parent_) return {localPosition_, localScale_};
    const Placement up = parent_->worldPlacement();
    const Vec3 p = up.position;
    const Vec2 s = up.scale;
    return {{p.x + s.x * localPosition_.x, p.y + s.y * localPosition_.y, p.z + localPosition_.z},
            {s.x * localScale_.x, s.y * localScale_.y}};
}

Vec3 Object::worldPosition() const { return worldPlacement().position; }

void Object::setWorldPosition(Vec3 w) {
    if (!parent_) {
        localPosition_ = w;
        return;
    }
    const Placement up = parent_->worldPlacement();
    const Vec3 p = up.position;
    const Vec2 s = up.scale;
    // Under a zero scale every local point lands on the parent: keep the old one.
    localPosition_.x = s.x != 0 ? (w.x - p.x) / s.x : localPosition_.x;
    localPosition_.y = s.y != 0 ? (w.y - p.y) / s.y : localPosition_.y;
    localPosition_.z = w.z - p.z;
}

Vec2 Object::worldScale() const { return worldPlacement().scale; }

Scene* Object::scene() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

std::string Object::path() const {
    std::vector<const Object*> chain;
    for (const Object* o = this; o; o = o->parent_) chain.push_back(o);
    // The scene's root is invisible and not part of any path.
    if (chain.size() > 1 && chain.back()->scene_) chain.pop_back();
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

void Object::markDestroyed() {
    destroyed_ = true;
    releaseSlot(this, registryIndex_, registryGeneration_);
    for (const auto& ch : children_) ch->markDestroyed();
}

void Object::attachComponent(std::unique_ptr<Component> c) {
    // A clone arrives with its original's lifecycle state: it starts afresh.
    c->object_ = this;
    c->awoken_ = false;
    c->started_ = false;
    c->order_ = 0;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    ++activations;
    if (Scene* s = scene()) s->registerComponent(raw);
}

// ---- templates and destruction ----

std::unique_ptr<Object> cloneTree(const Object& source, RefRemap& remap) {
    auto copy = std::make_unique<Object>(source.name_);
    copy->active_ = source.active_;
    copy->localPosition_ = source.localPosition_;
    copy->localRotation_ = source.localRotation_;
    copy->localScale_ = source.localScale_;
    remap.add(&source, copy.get());
    copy->components_.reserve(source.components_.size());
    for (const auto& c : source.components_) copy->attachComponent(c->clone());
    copy->children_.reserve(source.children_.size());
    for (const auto& ch : source.children_) {
        auto childCopy = cloneTree(*ch, remap);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

// The copy of a template as the last child of `parent`, unrotated, at the
// template's local position and not yet known to the scene.
Object* adoptCopy(const Object& templ, Object* parent) {
    RefRemap remap;
    remap.reserve(subtreeSize(templ));
    std::unique_ptr<Object> copy = cloneTree(templ, remap);
    remapSubtree(*copy, remap);

    Object* raw = copy.get();
    copy->localRotation_ = 0;
    copy->parent_ = parent;
    parent->children_.push_back(std::move(copy));
    parent->markChanged();
    return raw;
}

namespace {

// A copy needs a live parent to belong to; says so when it has none.
bool refusedCopy(const char* where, const Object& templ, const Object* parent) {
    if (parent && !parent->isDestroyed()) return false;
    refuse(where, "no copy of \"" + templ.name() + "\" is made " +
                      (parent ? "under a destroyed object" : "without a parent"));
    return true;
}

}  // namespace

Object* instantiate(const Object& templ, Object* parent, Vec3 worldPosition) {
    if (refusedCopy("instantiate", templ, parent)) return nullptr;
    Object* raw = adoptCopy(templ, parent);
    raw->setWorldPosition(worldPosition);
    if (Scene* s = raw->scene()) s->registerSubtree(*raw);
    return raw;
}

Object* instantiateInside(const Object& templ, Object* parent) {
    if (refusedCopy("instantiateInside", templ, parent)) return nullptr;
    Object* raw = adoptCopy(templ, parent);
    if (Scene* s = raw->scene()) s->registerSubtree(*raw);
    return raw;
}

void destroy(Object* object) {
    if (!object || object->destroyed_) return;
    std::unique_ptr<Object> owned = object->detach();
    object->markDestroyed();
    notifyDestroyed(*object);
    // A parentless object (a template root) stays with its owner, dead.
    if (owned) registry().destroyed.push_back(std::move(owned));
}

void collectDestroyed() {
    Registry& r = registry();
    while (!r.destroyed.empty()) {
        auto batch = std::move(r.destroyed);
        r.destroyed.clear();
        batch.clear();
    }
}

}  // namespace eng
