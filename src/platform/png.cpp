#include "platform/png.h"

#include <png.h>
#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <new>

namespace eng {

static_assert(sizeof(Rgba) == 4, "pictures are handed to the codecs as packed RGBA bytes");

namespace {

// Screenshots are taken while the game waits, so speed beats size: zlib's
// fastest levels shrink flat pixel art almost as well as the slow ones.
constexpr int kCompressionLevel = 1;

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void appendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void flushNothing(png_structp) {}

// libpng reports errors with longjmp; this function keeps no object with a
// destructor between setjmp and the library calls, so the jump is safe.
bool encodeInto(const Picture& picture, png_bytep* rows, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendToBuffer, flushNothing);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool hasPngSignature(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= sizeof(kPngSignature) && std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) == 0;
}

}  // namespace

// Rows go from the top of the picture down, as PNG stores them.
std::vector<uint8_t> encodePng(const Picture& picture) {
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    auto* pixels = reinterpret_cast<png_bytep>(const_cast<Rgba*>(picture.pixels().data()));
    std::vector<png_bytep> rows(size_t(picture.height()));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = pixels + y * size_t(picture.width()) * 4;
    std::vector<uint8_t> out;
    if (!encodeInto(picture, rows.data(), out)) return {};
    return out;
}

std::optional<Picture> decodePng(const std::vector<uint8_t>& bytes, PictureBound bound) {
    if (!hasPngSignature(bytes) || bytes.size() > size_t(INT_MAX)) return std::nullopt;
    const auto* data = bytes.data();
    const int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return std::nullopt;
    if (width <= 0 || height <= 0 || width > bound.maxSide || height > bound.maxSide ||
        static_cast<long long>(width) * height > bound.maxPixels) {
        return std::nullopt;
    }
    stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!decoded) return std::nullopt;
    Picture picture(width, height);
    std::memcpy(picture.pixels().data(), decoded, size_t(width) * size_t(height) * 4);
    stbi_image_free(decoded);
    return picture;
}

}  // namespace eng
