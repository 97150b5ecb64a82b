#pragma once
// A GPU's renderer sends the drawings that follow one another with the same
// texture, blend and clip as one draw call, and every call costs: in software
// OpenGL about as much as copying a twentieth of the screen, whatever its
// size. A frame's drawings are put in an order that keeps them together,
// without changing a pixel: a drawing only moves past drawings it does not
// touch, and a clip the drawing's own geometry can carry is folded into it.

#include <cstdint>
#include <vector>

#include "platform/render/compositor.h"

namespace eng {

// Takes the clip into the drawing's geometry where that gives the same
// pixels: a fill keeps only its rectangles' parts inside the clip, and a
// texture copied 1:1 is copied only where it shows inside it. A clip that
// holds all the drawing touches is dropped; any other (a stretched or turned
// picture cut by it) stays. A drawing left with nothing to show is not shown.
void foldClip(Drawing& d);

// The order in which to draw `frame`, by indices, so that drawings of the
// same state (`states`, one per drawing) follow one another as often as they
// can: each drawing joins the last run of its state that comes after every
// earlier drawing it overlaps, or starts a new run at the end. Drawings that
// overlap keep their order, so every pixel gets the drawings it got before,
// in the same order.
std::vector<size_t> orderByState(const std::vector<Drawing>& frame, const std::vector<uint64_t>& states);

}  // namespace eng
