/*
 * Keeps a frame around a control that leads to the next undone step. On each update it asks the
 * tracker for the step, and at intervals hit-tests the step's controls to choose a target. Between
 * those looks it only checks cheaply that the target is still active and not covered, then moves
 * the frame to its present rectangle.
 */
#include "progress/step_pointer.h"

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/tap.h"
#include "progress/progress_tracker.h"

namespace bb {

namespace {

// Thickness of an edge, and below it the clear space between edge and control.
constexpr float kEdge = 8;
constexpr float kAround = 6;

bool sameRect(const eng::Rect& a, const eng::Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

void StepPointer::update(float dt) {
    const FirstStep* next = tracker && !tracker->record.stepsPutAway ? tracker->nextStep() : nullptr;
    sinceLook_ += dt;
    if (next != lookedFor_ || sinceLook_ >= kLookEvery) {
        lookedFor_ = next;
        sinceLook_ = 0;
        target_ = next ? reachableTarget(next->pointsAt) : nullptr;
    }
    // Only this local pointer is cleared below; target_ stays, so the frame can return as soon as
    // the window closes.
    eng::Object* target = target_.get();
    // A window opened since the last look hides the frame at once.
    if (target && (!target->activeInHierarchy() || underAWindow(*target))) target = nullptr;
    pointedAt_ = target ? target->name() : std::string();
    if (frame && frame->activeSelf() != (target != nullptr)) frame->setActive(target != nullptr);
    // The RectTransform needs no test, as reachableTarget() returns only objects that have one.
    if (target) place(target->getComponent<eng::RectTransform>()->canvasRect());
}

// The first of the controls that is shown and that a finger on its middle
// would reach, not a window lying over it.
eng::Object* StepPointer::reachableTarget(const std::vector<const char*>& names) {
    eng::Engine& engine = eng::Engine::get();
    eng::Scene* scene = engine.scene();
    if (!scene) return nullptr;
    for (const char* name : names) {
        auto known = found_.find(name);
        if (known == found_.end()) {
            std::vector<eng::ObjectRef> refs;
            for (eng::Object* o : scene->findAll(name)) refs.push_back(o);
            // An empty result is stored as well, so a name is searched for in the scene once.
            known = found_.emplace(name, std::move(refs)).first;
        }
        for (const eng::ObjectRef& ref : known->second) {
            eng::Object* o = ref.get();
            const auto* rt = o ? o->getComponent<eng::RectTransform>() : nullptr;
            if (!rt || !o->activeInHierarchy()) continue;
            const eng::Rect r = rt->canvasRect();
            // The hit must be the control itself; a child that takes the tap does not count.
            const auto hit = eng::hitTest(*scene, engine.camera(), {r.x + r.w / 2, r.y + r.h / 2});
            if (hit && hit->object == o) return o;
        }
    }
    return nullptr;
}

bool StepPointer::underAWindow(const eng::Object& target) const {
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        const eng::Object* window = w->get();
        if (!window || !window->activeInHierarchy()) continue;
        // A target inside the topmost active window is not covered by it; windows further down are
        // not asked.
        for (const eng::Object* o = &target; o; o = o->parent())
            if (o == window) return false;
        return true;
    }
    return false;
}

void StepPointer::place(const eng::Rect& r) {
    if (sameRect(r, placedAt_)) return;
    placedAt_ = r;
    // For a control at x 100, 50 wide, the frame starts at 86 and is 78 wide: its inner borders
    // lie at 94 and 156, 6 away on both sides.
    const float x = r.x - kAround - kEdge, y = r.y - kAround - kEdge;
    const float w = r.w + 2 * (kAround + kEdge), h = r.h + 2 * (kAround + kEdge);
    const eng::Rect rects[4] = {{x, y, w, kEdge}, {x, y + h - kEdge, w, kEdge}, {x, y, kEdge, h}, {x + w - kEdge, y, kEdge, h}};
    for (size_t i = 0; i < edges.size(); ++i)
        if (edges[i])
            if (auto* rt = edges[i]->getComponent<eng::RectTransform>()) rt->rect = rects[i];
}

void StepPointer::remapReferences(const eng::RefRemap& r) {
    r.remap(tracker);
    r.remap(frame);
    for (auto& e : edges) r.remap(e);
    for (auto& w : windows) r.remap(w);
}

}  // namespace bb
