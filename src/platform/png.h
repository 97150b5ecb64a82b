#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/picture.h"

namespace eng {

// The largest picture a decode makes. A larger one is refused from its
// header, before a pixel of it is decoded: a forged or huge header must not
// make the game allocate gigabytes or spend seconds.
struct PictureBound {
    int maxSide = 16384;
    long long maxPixels = 64LL * 1024 * 1024;
};

// 8-bit RGBA; row 0 of the picture is the top row of the image. Encoding an
// empty picture gives no bytes; decoding anything that is not a readable PNG
// within the bound gives nullopt.
std::vector<uint8_t> encodePng(const Picture& picture);
std::optional<Picture> decodePng(const std::vector<uint8_t>& bytes, PictureBound bound = {});

}  // namespace eng
