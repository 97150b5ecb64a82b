#pragma once
// Tapping: the topmost active UI control under the point, else the topmost
// tappable world object.

#include <functional>
#include <optional>

#include "platform/math.h"
#include "platform/object.h"

namespace eng {

class Scene;

// A world object that reacts to a tap; the hit box is centred on the object's
// world position plus `offset`, `size` in world units. The handler gets the
// tapped object, so a template's handler stays right in every copy (it must
// not capture pointers into the template).
class Tappable : public Cloneable<Tappable> {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    std::function<void(Object& self)> onTap;
    void tap() {
        if (onTap) onTap(gameObject());
    }
};

// How world units land on the canvas: 100 pixels per unit, the camera's
// world point at `canvasCenter`, y up in the world and down on the canvas.
struct Camera {
    Vec2 position{0, 0};
    Vec2 canvasCenter{540, 1170};
    float pixelsPerUnit = 100;
    Vec2 worldToCanvas(Vec3 w) const;
    Vec2 canvasToWorld(Vec2 c) const;
};

struct TapTarget {
    Object* object = nullptr;
    bool isUi = false;  // a UI control (or a blocking panel) rather than a world object
};

// What a tap at `canvasPoint` reaches, or nothing. A blocking panel under the
// point stops the search (the target is then that panel, which does nothing).
std::optional<TapTarget> hitTest(const Scene& scene, const Camera& camera, Vec2 canvasPoint);

// Whether the object carries a control a tap acts on (button, slider, toggle,
// drop-down, text field).
bool isUiControl(const Object& o);

}  // namespace eng
