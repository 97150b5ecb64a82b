/*
 * Finds what a tap on the canvas reaches. One walk over the active objects tests each both as a UI
 * rectangle and as a world hit box projected through the camera, and the last hit of each kind is
 * kept. A UI hit wins over a world hit, even when the world object comes later in the walk.
 */
#include "platform/tap.h"

#include "platform/scene.h"
#include "platform/ui.h"

namespace eng {

namespace {

bool catchesUiTap(const Object& o, Vec2 point) {
    const auto* rt = o.getComponent<RectTransform>();
    if (!rt || !rt->canvasRect().contains(point)) return false;
    // A control catches the tap whether or not it is interactable; a panel does so only while
    // blocksTaps is set.
    if (isUiControl(o)) return true;
    const auto* panel = o.getComponent<Panel>();
    return panel && panel->blocksTaps;
}

bool catchesWorldTap(const Object& o, const Camera& camera, Vec2 point) {
    const auto* t = o.getComponent<Tappable>();
    if (!t) return false;
    const Vec3 centre = o.worldPosition() + Vec3{t->offset.x, t->offset.y, 0};
    const Vec2 c = camera.worldToCanvas(centre);
    // The box is sized in pixels: at 100 pixels per unit, a size of 1 by 0.5 becomes 100 by 50
    // around `c`.
    const float w = t->size.x * camera.pixelsPerUnit, h = t->size.y * camera.pixelsPerUnit;
    return Rect{c.x - w / 2, c.y - h / 2, w, h}.contains(point);
}

}  // namespace

Vec2 Camera::worldToCanvas(Vec3 w) const {
    // With the default camera, world (1, 2) lands at (640, 970).
    return {canvasCenter.x + (w.x - position.x) * pixelsPerUnit, canvasCenter.y - (w.y - position.y) * pixelsPerUnit};
}

Vec2 Camera::canvasToWorld(Vec2 c) const {
    // A zero scale has no inverse, so each point maps to the camera's position instead of dividing
    // by zero.
    if (pixelsPerUnit == 0) return position;
    return {position.x + (c.x - canvasCenter.x) / pixelsPerUnit, position.y - (c.y - canvasCenter.y) / pixelsPerUnit};
}

bool isUiControl(const Object& o) {
    return o.getComponent<Button>() || o.getComponent<Slider>() || o.getComponent<Toggle>() ||
           o.getComponent<Dropdown>() || o.getComponent<TextField>();
}

std::optional<TapTarget> hitTest(const Scene& scene, const Camera& camera, Vec2 canvasPoint) {
    // Drawn in hierarchy order, so the last hit in that order is on top.
    Object* ui = nullptr;
    Object* world = nullptr;
    scene.forEachActive([&](Object& o) {
        if (catchesUiTap(o, canvasPoint)) ui = &o;
        if (catchesWorldTap(o, camera, canvasPoint)) world = &o;
    });
    if (ui) return TapTarget{ui, true};
    if (world) return TapTarget{world, false};
    return std::nullopt;
}

}  // namespace eng
