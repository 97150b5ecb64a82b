#pragma once
// Painting the catalogue's pixel art. Pictures are made at 100 picture pixels
// per world unit, with every art pixel a square of kArtPixel picture pixels,
// so they stay crisp at the world's scale. The catalogue's positions in world
// units (monitor pivots, picture positions) are made for this scale by
// tools/make_catalogue.py; the two change together.

#include "pcmodel/database.h"
#include "platform/picture.h"

namespace bb {

inline constexpr int kArtPixel = 4;
inline constexpr float kPicturePixelsPerUnit = 100;
inline constexpr float kUnitsPerArtPixel = kArtPixel / kPicturePixelsPerUnit;

// The picture of an art description, each art pixel kArtPixel wide. Its
// pixels are painted when first read.
eng::PicturePtr paintArt(const Art& art);
// A sprite of the picture, pivot in its middle.
eng::Sprite spriteOf(eng::PicturePtr picture);
// The size of an art description in world units.
eng::Vec2 artWorldSize(const Art& art);

// The screen glass of a monitor: its part of the monitor's picture with the
// sheen of its kind (a curved tube catches more light than a flat panel).
// Painted when first read, as paintArt's pictures.
eng::PicturePtr paintGlass(const Art& monitorArt, const ArtRect& glass, int screenType);

// Small icons for the parts that have no object of their own, drawn from
// their kind code (Type) with a touch of colour that varies with the ID.
Art cpuIcon(const PcCpu& cpu);
Art ramIcon(const PcRam& ram);
Art gpuIcon(const PcGpu& gpu);
Art hddIcon(const PcHdd& hdd);

// The price tag of items for sale, and the soft shadow under a case.
Art priceTagArt();
Art shadowArt(int widthArtPixels);

}  // namespace bb
