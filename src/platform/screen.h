#pragma once
// The screen the game is drawn on, and reading its current frame.

#include "platform/picture.h"

namespace eng {

class Screen {
public:
    virtual ~Screen() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The frame as last drawn (headless: drawn now from the current scene).
    virtual Picture readFrame() = 0;
};

// A screen with nothing to draw on: frames read as opaque black. Used by tests
// that need only the geometry.
class BlankScreen : public Screen {
public:
    BlankScreen(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    Picture readFrame() override { return Picture(w_, h_, Rgba{0, 0, 0, 255}); }

private:
    int w_, h_;
};

}  // namespace eng
