#pragma once
// The picture of a PNG file a test run wrote (a screenshot): empty when the
// file is missing or not a readable PNG.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/png.h"

namespace testpng {

inline eng::Picture readPngFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = eng::decodePng(bytes);
    return picture ? *picture : eng::Picture();
}

}  // namespace testpng
