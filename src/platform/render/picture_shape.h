#pragma once
// How a picture's pixels split by their alpha, as rectangles of the picture.
// A software renderer copies solid pixels in bulk but blends see-through ones
// one by one, and a blended solid pixel comes out exactly as a copied one; so a
// mostly solid sprite drawn 1:1 is cheaper as a copy of its solid body, a blend
// of its edges, and nothing where it is clear.

#include <cstdint>
#include <vector>

#include "platform/render/pixel_rect.h"

namespace eng {

struct PictureShape {
    bool opaque = false;                // every pixel solid
    std::vector<PixelRect> solid;       // every pixel solid: copied
    std::vector<PixelRect> seeThrough;  // drawn blended; may hold solid and clear pixels too
    // Whether drawing it in parts is cheaper than one blend of the whole: each
    // part costs a call, which only pays when enough solid pixels leave the blend.
    bool split = false;
};

// The shape of a w x h picture of 32-bit pixels with alpha in the top byte.
// Solid and see-through rectangles do not overlap, and together they hold
// every pixel whose alpha is not zero.
PictureShape shapeOf(const uint32_t* argb, int w, int h);
// Only whether it is opaque (an opaque one is one solid rectangle), never
// split: for a renderer that draws no picture in parts.
PictureShape opacityOf(const uint32_t* argb, int w, int h);

}  // namespace eng
