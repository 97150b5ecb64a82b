#pragma once
// Small painting tools for the pixel art drawn at start-up: shapes, gradients
// in bands, materials (bricks, planks, tiles) and a tiny font for signs. All of
// it is deterministic, so every start draws the same pictures.

#include <cstdint>
#include <string>

#include "platform/picture.h"

namespace bb::art {

using eng::Picture;
using eng::Rgba;

Rgba mix(Rgba a, Rgba b, float t);
Rgba shade(Rgba c, float factor);  // < 1 darker, > 1 lighter; alpha kept
Rgba alpha(Rgba c, uint8_t a);

void outline(Picture& p, int x, int y, int w, int h, Rgba c);
void disc(Picture& p, int cx, int cy, int r, Rgba c);
void ellipse(Picture& p, int cx, int cy, int rx, int ry, Rgba c);
// Top to bottom in `bands` flat steps, with a checker of the two colours
// where one band meets the next.
void bandedGradient(Picture& p, int x, int y, int w, int h, Rgba top, Rgba bottom, int bands);
// Scattered single pixels; `density` is the share of pixels touched.
void speckle(Picture& p, int x, int y, int w, int h, Rgba c, float density, uint32_t seed);
void bricks(Picture& p, int x, int y, int w, int h, Rgba brick, Rgba mortar, int brickW, int brickH, uint32_t seed);
// Boards with grain; vertical boards for walls, horizontal for floors.
void planks(Picture& p, int x, int y, int w, int h, Rgba wood, int boardSize, bool vertical, uint32_t seed);
void checker(Picture& p, int x, int y, int w, int h, Rgba a, Rgba b, int cell);
// Capital letters, digits and a few signs, 3 x 5 pixels each, `scale` times.
void pixelText(Picture& p, int x, int y, const std::string& text, Rgba c, int scale = 1);
int pixelTextWidth(const std::string& text, int scale = 1);

// A deterministic small hash, for art that must look random yet repeat.
uint32_t hashNoise(uint32_t x, uint32_t y, uint32_t seed);

}  // namespace bb::art
