#pragma once
// Rectangles of pixels and the few questions the painters ask of them, in
// the inner loops of every frame: kept inline.

#include <algorithm>
#include <optional>

namespace eng {

// A rectangle of pixels (of an output, or of a picture).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// From its corners; a reversed pair gives an empty one.
inline PixelRect pixelRect(int x0, int y0, int x1, int y1) {
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

inline PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return pixelRect(std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.x + a.w, b.x + b.w),
                     std::min(a.y + a.h, b.y + b.h));
}

// Whether the two share a pixel: the question most rectangles answer no to.
inline bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h && !a.empty() && !b.empty();
}

inline bool holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The smallest rectangle holding both; an empty one adds nothing.
inline PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return pixelRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x + a.w, b.x + b.w),
                     std::max(a.y + a.h, b.y + b.h));
}

inline PixelRect clipped(const PixelRect& r, const std::optional<PixelRect>& clip) {
    return clip ? intersection(r, *clip) : r;
}

}  // namespace eng
