#pragma once
// Scene objects, their transforms and components, and the weak handles that
// refer to them. A parent owns its children; a scene owns its root.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/block_recycler.h"
#include "platform/math.h"
#include "platform/refusals.h"

namespace eng {

class Object;
class Component;
class Scene;
class RefRemap;

// Every live object holds one slot of the registry; a handle names a slot
// and the generation it saw. Releasing a slot bumps its generation, so old
// handles read empty even after the slot is reused.
struct RegistrySlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
namespace detail {
// The registry's slots, made with the first object and never freed. Read
// inline by every handle: the game follows thousands of handles a frame.
inline std::vector<RegistrySlot>* registrySlots = nullptr;
}  // namespace detail

// Following an empty handle is a fault of the code that followed it: it is
// logged as a refusal, naming what was followed, and the program stops.
[[noreturn]] void abortOnEmptyHandle(const char* what);

// A weak reference to an object. It reads as empty once the object is
// destroyed: the registry slot's generation no longer matches.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(Object* object);  // NOLINT: a handle is made from a pointer freely
    // A handle that saw an object was made after the registry was.
    Object* get() const {
        if (generation_ == 0) return nullptr;
        const std::vector<RegistrySlot>& slots = *detail::registrySlots;
        if (index_ >= slots.size()) return nullptr;
        const RegistrySlot& s = slots[index_];
        return s.generation == generation_ ? s.object : nullptr;
    }
    Object* operator->() const;  // asserts that the object is alive
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& other) const { return get() == other.get(); }
    bool operator==(const Object* other) const { return get() == other; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A weak reference to a component of type T; empty once its object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT
    T* get() const { return object_.get() ? component_ : nullptr; }
    T* operator->() const;
    explicit operator bool() const { return get() != nullptr; }
    Object* object() const { return object_.get(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    ObjectRef object_;
    T* component_ = nullptr;
    template <class U>
    friend class Ref;
};

// The base of every behaviour attached to an object. Lifecycle, driven by the
// scene: awake() once when the scene begins (or when instantiated into a
// running scene), start() once before the first update while the object is
// active in the hierarchy, then update(dt) each frame and fixedUpdate(dt)
// each physics step while active in the hierarchy.
class Component {
public:
    virtual ~Component() = default;
    // Components come and go by the hundred each week: their storage is reused.
    static void* operator new(size_t size) { return takeBlock(size); }
    static void operator delete(void* block, size_t size) noexcept { giveBlock(block, size); }
    Object& gameObject() const { return *object_; }
    Object* gameObjectPtr() const { return object_; }

    virtual void awake() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void fixedUpdate(float /*dt*/) {}
    virtual void onDestroy() {}

    // Deep copy used by instantiate; references are fixed by remapReferences.
    virtual std::unique_ptr<Component> clone() const = 0;
    // Points the copy's references into the copied tree; a component with
    // object or component fields overrides it and remaps each one.
    virtual void remapReferences(const RefRemap& /*remap*/) {}

    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }
    uint64_t order() const { return order_; }

private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    uint64_t order_ = 0;  // declaration order in the scene
};

// Gives a component its clone() from its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Maps objects of a template to their copies during instantiate.
class RefRemap {
public:
    void reserve(size_t pairs) { pairs_.reserve(pairs); }
    void add(const Object* from, Object* to) { pairs_.push_back({from, to}); }
    // The copy of `o` if it lies inside the copied tree, else `o` itself.
    Object* map(Object* o) const;
    void remap(ObjectRef& ref) const { ref = map(ref.get()); }
    template <class T>
    void remap(Ref<T>& ref) const;

private:
    struct Pair {
        const Object* from;
        Object* to;
    };
    // Made for every item placed: its storage is reused.
    RecycledVector<Pair> pairs_;
};

class Object {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Objects come and go by the hundred each week: their storage is reused.
    static void* operator new(size_t size) { return takeBlock(size); }
    static void operator delete(void* block, size_t size) noexcept { giveBlock(block, size); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Object* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t index) const;
    const RecycledVector<std::unique_ptr<Object>>& children() const { return children_; }
    int siblingIndex() const;
    Object* findChild(const std::string& name) const;  // direct child by name
    bool isAncestorOf(const Object* other) const;

    // Makes a new child at the end of the children.
    Object* addChild(std::string name);
    // Moves this object under `parent` as its last child (or at `index`). With
    // keepWorldPosition the world position is kept; otherwise the local one.
    // A null parent means the scene's root. Roots cannot move, and nothing
    // moves under itself or into a destroyed tree. Components that arrive in a
    // scene this way are registered with it.
    void setParent(Object* parent, bool keepWorldPosition = true, int index = -1);

    // Transform. Positions in world units; rotation in degrees about z.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) { localScale_ = s; }
    Vec2 worldScale() const;

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren() const;  // this object first, then depth first
    const RecycledVector<std::unique_ptr<Component>>& components() const { return components_; }

    // The scene this object belongs to, or null for templates and detached trees.
    Scene* scene() const;
    // Set on roots only: scene roots and template roots.
    void setOwningScene(Scene* scene) { scene_ = scene; }

    // "A/B/C" from the scene root (the root itself is not named).
    std::string path() const;

    // Used by destroy(): marks the whole subtree dead so that handles read empty.
    void markDestroyed();
    // Changes of what this object holds, counted here and in every object
    // above it: a child added, moved or destroyed anywhere under it, and
    // markChanged() of it or of an object under it. A view of a subtree
    // redraws when the count has moved since it last drew.
    uint64_t changeCount() const { return changes_; }
    // Counts a change the tree cannot see (a PC's parts swapped) for the
    // views of this object and of those above it.
    void markChanged();
    bool isDestroyed() const { return destroyed_; }

    uint32_t registryIndex() const { return registryIndex_; }
    uint32_t registryGeneration() const { return registryGeneration_; }

private:
    const char* parentRefusal(const Object* parent) const;
    struct Placement {
        Vec3 position;
        Vec2 scale;
    };
    Placement worldPlacement() const;
    void attachComponent(std::unique_ptr<Component> c);
    std::unique_ptr<Object> detach();
    friend std::unique_ptr<Object> cloneTree(const Object& source, RefRemap& remap);
    friend Object* adoptCopy(const Object& templ, Object* parent);
    friend Object* instantiate(const Object& templ, Object* parent, Vec3 worldPosition);
    friend Object* instantiateInside(const Object& templ, Object* parent);
    friend void destroy(Object* object);

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    uint64_t changes_ = 0;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    RecycledVector<std::unique_ptr<Object>> children_;
    RecycledVector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    uint32_t registryIndex_ = 0;
    uint32_t registryGeneration_ = 0;
};

// Deep-copies a template under `parent` at `worldPosition`, with no rotation.
// References inside the template point to the copy. In a running scene the
// copy's components get awake() at once and start() before their first update.
// With no parent (or a destroyed one) nothing is made and the result is null.
Object* instantiate(const Object& templ, Object* parent, Vec3 worldPosition);
// The same at the template's own local position under `parent`.
Object* instantiateInside(const Object& templ, Object* parent);

// Detaches the object from its parent at once; handles to it and its subtree
// read empty from now on. The memory is released at the end of the frame, so a
// handler that destroys its own object may still return safely.
void destroy(Object* object);

// Frees what destroy() detached; called by the engine after every frame and by
// tests. Never call it while a component's code is on the stack.
void collectDestroyed();

// Counts the changes that may let a waiting component start: an object
// switched on, an object moved, a component added. While it stands still a
// scene need not look for components to start.
uint64_t activationCount();

// Shows or hides an object, a window or a control; a handle that reads empty
// is left alone, since what is gone shows nothing either way.
inline void setShown(const ObjectRef& o, bool shown) {
    if (Object* object = o.get()) object->setActive(shown);
}
template <class T>
void setShown(const Ref<T>& component, bool shown) {
    setShown(ObjectRef(component.object()), shown);
}

// A controller's peer of type T on the same object, found once (at awake)
// and kept as a field. A peer the controller cannot work without is
// required: its absence is the scene's fault, refused with both names.
template <class T>
T* requiredPeer(const Component& self, const char* selfName, const char* peerName) {
    T* peer = self.gameObject().getComponent<T>();
    if (!peer)
        refuse(std::string(selfName) + "::awake",
               std::string("no ") + peerName + " beside it on \"" + self.gameObject().name() + "\"");
    return peer;
}

// ---- template bodies (kept in the header because they are templates) ----

template <class T>
Ref<T>::Ref(T* component) : object_(component ? component->gameObjectPtr() : nullptr), component_(component) {}

template <class T>
T* Ref<T>::operator->() const {
    T* c = get();
    if (!c) abortOnEmptyHandle(typeid(T).name());
    return c;
}

template <class T>
void RefRemap::remap(Ref<T>& ref) const {
    T* c = ref.get();
    if (!c) return;
    Object* mapped = map(c->gameObjectPtr());
    if (mapped == c->gameObjectPtr()) return;
    // The copy's components are in the same order as the original's.
    const auto& from = c->gameObject().components();
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == c) {
            ref = Ref<T>(static_cast<T*>(mapped->components()[i].get()));
            return;
        }
    }
}

template <class T, class... Args>
T* Object::addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attachComponent(std::move(c));
    return raw;
}

template <class T>
T* Object::getComponent() const {
    // Nearly every lookup names a component's own class, which is one
    // comparison; a dynamic_cast that fails compares class names, and a
    // lookup walks past many components that are not the one it wants.
    if constexpr (std::is_base_of_v<Component, T>)
        for (const auto& c : components_) {
            Component* component = c.get();
            if (&typeid(*component) == &typeid(T)) return static_cast<T*>(component);
        }
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Object::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
        if (auto* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
}

}  // namespace eng
