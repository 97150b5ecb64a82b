#include "platform/sdl/safe_area_fit.h"

#include <algorithm>

namespace eng {

int safeWidth(int outputWidth, const ScreenInsets& insets) {
    return std::max(1, outputWidth - std::max(0, insets.left) - std::max(0, insets.right));
}

int safeHeight(int outputHeight, const ScreenInsets& insets) {
    return std::max(1, outputHeight - std::max(0, insets.top) - std::max(0, insets.bottom));
}

SafeAreaFit fitInsideSafeArea(int w, int h, const ScreenInsets& insets) {
    SafeAreaFit made;
    CanvasFit& fit = made.fit;
    fit = CanvasFit::letterbox(safeWidth(w, insets), safeHeight(h, insets));
    fit.offsetX += float(std::max(0, insets.left));
    fit.offsetY += float(std::max(0, insets.top));
    // What lies beyond the canvas at each edge, in output pixels.
    const float top = fit.offsetY, left = fit.offsetX;
    const float right = float(w) - fit.offsetX - kCanvasWidth * fit.scale;
    const float bottom = float(h) - fit.offsetY - canvasHeight() * fit.scale;
    // At an edge with an inset, over the inset and any letterbox bar between
    // it and the canvas (a safe area of another shape than the scenes were
    // laid out for): a top bar just reaches further up.
    const auto margin = [&fit](int inset, float beyond) { return inset > 0 ? beyond / fit.scale : 0.0f; };
    made.margins = {margin(insets.top, top), margin(insets.right, right), margin(insets.bottom, bottom),
                    margin(insets.left, left)};
    return made;
}

}  // namespace eng
