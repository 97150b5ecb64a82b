#pragma once
// Where the canvas lands on a screen whose edges have parts a finger cannot
// use (a phone's status bar, camera cut-out and home indicator): laid out and
// letterboxed inside the rest, the safe area, while the picture goes on over
// the strips at those edges (ui.h, CanvasMargins).

#include "platform/sdl/sdl_painter.h"
#include "platform/ui.h"

namespace eng {

// The strips at the output's edges outside its safe area, in output pixels.
struct ScreenInsets {
    int top = 0, right = 0, bottom = 0, left = 0;
};

struct SafeAreaFit {
    CanvasFit fit;
    // The output beyond the canvas at each edge that has an inset, in canvas
    // pixels; a letterbox bar at an edge without one stays a bar.
    CanvasMargins margins;
};

// The safe area's size in output pixels, whose shape the scenes are laid out for.
int safeWidth(int outputWidth, const ScreenInsets& insets);
int safeHeight(int outputHeight, const ScreenInsets& insets);

// The canvas of the current height letterboxed into the safe area of an output of `w` x `h`.
SafeAreaFit fitInsideSafeArea(int w, int h, const ScreenInsets& insets);

}  // namespace eng
