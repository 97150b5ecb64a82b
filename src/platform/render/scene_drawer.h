#pragma once
// The drawing walk shared by the window, screenshots and headless pictures:
// first the world's sprites in hierarchy order, then the UI controls in
// hierarchy order, then what floats above everything (an open drop-down list,
// a text field's caret).

#include "platform/render/painter.h"
#include "platform/scene.h"
#include "platform/tap.h"

namespace eng {

struct DrawOptions {
    // The blinking caret of a focused text field is drawn only in its "on" phase.
    bool caretVisible = true;
};

void drawScene(const Scene& scene, const Camera& camera, Painter& painter, const DrawOptions& options = {});

// Where a sprite lands on the canvas (before rotation), from its object's
// world position, scale and the sprite's pivot.
Rect spriteCanvasRect(const Object& object, const SpriteRenderer& renderer, const Camera& camera);

// The caret's top on the canvas for a text field whose label shows `text`.
Vec2 caretPosition(Painter& painter, const TextField& field);

// The style a label is drawn with; `dim` for labels on a disabled button.
TextStyle labelStyle(const Label& label, bool dim);

}  // namespace eng
