#pragma once
// Pixel pictures (RGBA, 8 bits a channel) and sprites made of them. The art is
// drawn by code at start-up, so pictures are built with the small painting
// helpers here rather than loaded from files.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace eng {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba, Rgba) = default;
};

// A picture is used by one thread at a time (the game's).
class Picture {
public:
    // Paints onto a transparent picture of the promised size.
    using Painting = std::function<void(Picture&)>;

    Picture() = default;
    Picture(int width, int height, Rgba fill = {});
    // A picture whose size is known now and whose pixels are painted the first
    // time anything reads or changes them: most of the catalogue's pictures
    // are never shown in a game, and their pixels would be most of its memory.
    Picture(int width, int height, Painting painting);
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const { return pixels()[size_t(y) * width_ + x]; }
    void set(int x, int y, Rgba c);  // ignores points outside
    // Filled rectangle, clipped; alpha-blended over what is there.
    void fillRect(int x, int y, int w, int h, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    // Copies `src` with its top-left at (x, y), alpha-blended, clipped.
    void blit(const Picture& src, int x, int y);
    // The w x h rectangle at (x, y); parts outside read transparent.
    Picture crop(int x, int y, int w, int h) const;
    const std::vector<Rgba>& pixels() const {
        paintIfPending();
        return pixels_;
    }
    std::vector<Rgba>& pixels() {
        paintIfPending();
        return pixels_;
    }
    // False while a painting given at construction still waits to be done.
    bool isPainted() const { return !pending_; }

private:
    void paintIfPending() const {
        if (pending_) paintNow();
    }
    void paintNow() const;

    int width_ = 0, height_ = 0;
    // Both filled in by paintNow(), from a const picture too: the pixels it
    // gives are the ones it promised from the start.
    mutable std::vector<Rgba> pixels_;
    mutable Painting pending_;
};
using PicturePtr = std::shared_ptr<const Picture>;

struct Sprite {
    PicturePtr picture;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // fraction of the picture, from its bottom-left
    // Size in world units.
    Vec2 worldSize() const;
    explicit operator bool() const { return picture != nullptr; }
};

// Draws a sprite at its object's world position, tinted by `color`. Drawn in
// hierarchy order; `order` breaks ties between siblings only when set.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    Sprite sprite;
    Color color = colors::white;
    // Whole-number factor for crisp pixel art; world size is multiplied by it.
    int pixelScale = 1;
};

}  // namespace eng
