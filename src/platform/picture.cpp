/*
 * Stores RGBA pixels row by row from the top and draws on them in plain integer arithmetic. A
 * picture can be given a painting instead of pixels; it then knows its size but holds an empty
 * vector until something needs the pixels. Methods that reach into their own pixels_ directly
 * therefore call paintIfPending first. Drawing clips to the picture before touching memory, and
 * fillRect, line and blit share one blending rule.
 */
#include "platform/picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// Source over destination, in 8-bit channels with rounding.
Rgba blend(Rgba dst, Rgba src) {
    // Settles the cases with nothing to mix. Past the next test sa is at least 1, so outA below
    // can never be zero.
    if (src.a == 255 || dst.a == 0) return src.a == 0 ? dst : src;
    if (src.a == 0) return dst;
    const int sa = src.a;
    if (dst.a == 255) {
        // The general rule below with an opaque destination: the same bytes,
        // with the division by a constant the compiler turns into a multiply.
        auto over = [&](int s, int d) { return static_cast<uint8_t>((s * sa + d * (255 - sa) + 127) / 255); };
        return {over(src.r, dst.r), over(src.g, dst.g), over(src.b, dst.b), 255};
    }
    const int da = (dst.a * (255 - sa) + 127) / 255;
    const int outA = sa + da;
    // Weights each colour by its share of the final alpha. Source 200 over 100, both at alpha 128:
    // da is 64, outA 192, result 167.
    auto channel = [&](int s, int d) { return static_cast<uint8_t>((s * sa + d * da + outA / 2) / outA); };
    return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), static_cast<uint8_t>(outA)};
}

// Copies one colour over a run of pixels, moved as whole 32-bit words so that
// the compiler can store several at once.
void fillPixels(Rgba* first, Rgba* last, Rgba c) {
    static_assert(sizeof(Rgba) == sizeof(uint32_t));
    uint32_t word;
    std::memcpy(&word, &c, sizeof word);
    for (; first < last; ++first) std::memcpy(static_cast<void*>(first), &word, sizeof word);
}

// The end of [start, start + length) cut at `limit`, without overflow.
int clipEnd(int start, int length, int limit) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(start) + length, limit));
}

}  // namespace

Picture::Picture(int width, int height, Rgba fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(size_t(width_) * size_t(height_)) {
    if (!(fill == Rgba{})) fillPixels(pixels_.data(), pixels_.data() + pixels_.size(), fill);
}

Picture::Picture(int width, int height, Painting painting)
    : width_(std::max(0, width)), height_(std::max(0, height)), pending_(std::move(painting)) {}

void Picture::paintNow() const {
    Painting painting = std::move(pending_);
    // A moved-from function may still test as set, so it is emptied explicitly. This happens
    // before the painting runs, so reading this picture from inside it cannot start it again.
    pending_ = nullptr;
    Picture canvas(width_, height_);
    painting(canvas);
    pixels_ = std::move(canvas.pixels());
}

void Picture::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels()[size_t(y) * width_ + x] = c;
}

void Picture::fillRect(int x, int y, int w, int h, Rgba c) {
    if (c.a == 0) return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = clipEnd(x, w, width_), y1 = clipEnd(y, h, height_);
    if (x0 >= x1) return;
    paintIfPending();
    for (int py = y0; py < y1; ++py) {
        Rgba* row = pixels_.data() + size_t(py) * size_t(width_);
        // Pixel art is mostly opaque rectangles: those are plain copies.
        if (c.a == 255) {
            fillPixels(row + x0, row + x1, c);
            continue;
        }
        for (int px = x0; px < x1; ++px) row[px] = blend(row[px], c);
    }
}

// Bresenham's line, both ends included. dy is held negative and err tells which axis is due: (0,0)
// to (3,1) draws (0,0), (1,0), (2,1), (3,1). Points outside are skipped one at a time, so the loop
// still walks the full length.
void Picture::line(int x0, int y0, int x1, int y1, Rgba c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    paintIfPending();
    for (;;) {
        if (x0 >= 0 && y0 >= 0 && x0 < width_ && y0 < height_) {
            Rgba& d = pixels_[size_t(y0) * width_ + x0];
            d = blend(d, c);
        }
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Picture::blit(const Picture& src, int x, int y) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = clipEnd(x, src.width_, width_), y1 = clipEnd(y, src.height_, height_);
    paintIfPending();
    const std::vector<Rgba>& from = src.pixels();
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            Rgba& d = pixels_[size_t(py) * width_ + px];
            d = blend(d, from[size_t(py - y) * src.width_ + (px - x)]);
        }
}

Picture Picture::crop(int x, int y, int w, int h) const {
    Picture out(w, h);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = clipEnd(x, out.width_, width_), y1 = clipEnd(y, out.height_, height_);
    paintIfPending();
    // The x test matters because std::copy must not get an end before its start. Cropping 5 wide
    // at x -2 from a wider picture fills columns 2 to 4 and leaves 0 and 1 transparent.
    for (int py = y0; py < y1 && x0 < x1; ++py) {
        const Rgba* from = pixels_.data() + size_t(py) * size_t(width_);
        std::copy(from + x0, from + x1, out.pixels_.data() + size_t(py - y) * size_t(out.width_) + (x0 - x));
    }
    return out;
}

// A width of 32 pixels at 100 per unit measures 0.32. Asking for the size leaves a pending
// painting undone.
Vec2 Sprite::worldSize() const {
    if (!picture || pixelsPerUnit <= 0) return {0, 0};
    return {picture->width() / pixelsPerUnit, picture->height() / pixelsPerUnit};
}

}  // namespace eng
