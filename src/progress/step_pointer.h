#pragma once
// Points at the control that leads to the next first step: a gold frame
// around the nearest of its controls that a tap could reach now. The frame
// takes no taps.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class ProgressTracker;
struct FirstStep;

class StepPointer : public eng::Cloneable<StepPointer> {
public:
    eng::Ref<ProgressTracker> tracker;
    // The frame's four edges: top, bottom, left, right.
    std::array<eng::ObjectRef, 4> edges;
    eng::ObjectRef frame;
    // The scene's windows, each a backdrop over the whole canvas, in the
    // order they are drawn: the frame is drawn over them all.
    std::vector<eng::ObjectRef> windows;

    void update(float dt) override;
    // The control pointed at, empty when none.
    const std::string& pointedAt() const { return pointedAt_; }

    void remapReferences(const eng::RefRemap& r) override;

private:
    eng::Object* reachableTarget(const std::vector<const char*>& names);
    // Whether the topmost window shown lies over `target`: the frame would
    // shine over its dimmed backdrop.
    bool underAWindow(const eng::Object& target) const;
    void place(const eng::Rect& r);
    // The controls of each name, found once: the scene's controls stay.
    std::map<std::string, std::vector<eng::ObjectRef>> found_;
    std::string pointedAt_;
    eng::Rect placedAt_{};
    // What a finger would reach changes as windows open and close; looking
    // for it walks the scene, so it is looked for a few times a second, and
    // at once when the next step changes.
    static constexpr float kLookEvery = 0.2f;
    float sinceLook_ = kLookEvery;
    const FirstStep* lookedFor_ = nullptr;
    eng::ObjectRef target_;
};

}  // namespace bb
