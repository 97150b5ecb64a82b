#pragma once
// The page's canvas as plain pixels, for a browser that gives no WebGL:
// SDL's own software drawing there fills a picture of the canvas's size in
// CSS pixels, a corner of a canvas of the screen's real pixels. The game
// draws its frames at the canvas's full size itself and puts them on it.

#include <cstdint>

namespace eng::web {

struct PixelSize {
    int width = 0, height = 0;
};

// The canvas's size in pixels (its CSS size at the device pixel ratio).
PixelSize canvasPixelSize();

// Puts `rgba` (bytes R, G, B, A, rows `pitch` bytes apart) on the canvas.
void showPixels(const uint8_t* rgba, int width, int height, int pitch);

}  // namespace eng::web
