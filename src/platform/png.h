#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/picture.h"

namespace eng {

// 8-bit RGBA; row 0 of the picture is the top row of the image. Encoding an
// empty picture gives no bytes; decoding anything that is not a readable PNG
// gives nullopt.
std::vector<uint8_t> encodePng(const Picture& picture);
std::optional<Picture> decodePng(const std::vector<uint8_t>& bytes);

}  // namespace eng
