#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/picture.h"

namespace eng {

std::vector<uint8_t> encodePng(const Picture& picture);
std::optional<Picture> decodePng(const std::vector<uint8_t>& bytes);

}  // namespace eng
