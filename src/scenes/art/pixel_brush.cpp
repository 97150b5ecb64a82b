/*
 * Paints shapes, textures and lettering straight into a Picture the caller passes in, mostly as
 * runs of fillRect. The colour helpers return new colours with channels held to 0..255, and the
 * materials use them to vary one base colour. That variation comes from hashNoise, fed with
 * positions or indices and a seed, so equal arguments give equal pixels. Nothing is kept between
 * calls. Painting order matters within the material functions, since base fills go down first and
 * joints, highlights or grain are laid over them.
 */
#include "scenes/art/pixel_brush.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bb::art {

namespace {

// Rounds before clamping, so 254.6 becomes 255 and a negative or oversized result stops at the
// limit instead of wrapping in the cast to uint8_t.
uint8_t clampChannel(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Rows of three bits, top to bottom; '1' is ink.
const char* glyph(char c) {
    // Each string holds exactly 15 characters, because pixelText reads all 15 without checking the
    // length. A character not listed, such as a space or a lowercase letter, comes back blank but
    // still takes up its place in the text.
    switch (c) {
        case 'A': return "010101111101101";
        case 'B': return "110101110101110";
        case 'C': return "011100100100011";
        case 'D': return "110101101101110";
        case 'E': return "111100110100111";
        case 'F': return "111100110100100";
        case 'G': return "011100101101011";
        case 'H': return "101101111101101";
        case 'I': return "111010010010111";
        case 'J': return "001001001101010";
        case 'K': return "101101110101101";
        case 'L': return "100100100100111";
        case 'M': return "101111111101101";
        case 'N': return "110101101101101";
        case 'O': return "010101101101010";
        case 'P': return "110101110100100";
        case 'Q': return "010101101110011";
        case 'R': return "110101110101101";
        case 'S': return "011100010001110";
        case 'T': return "111010010010010";
        case 'U': return "101101101101111";
        case 'V': return "101101101101010";
        case 'W': return "101101111111101";
        case 'X': return "101101010101101";
        case 'Y': return "101101010010010";
        case 'Z': return "111001010100111";
        case '0': return "111101101101111";
        case '1': return "010110010010111";
        case '2': return "110001010100111";
        case '3': return "110001010001110";
        case '4': return "101101111001001";
        case '5': return "111100110001110";
        case '6': return "011100111101111";
        case '7': return "111001010010010";
        case '8': return "111101111101111";
        case '9': return "111101111001110";
        case '$': return "011110010011110";
        case '!': return "010010010000010";
        case '.': return "000000000000010";
        case ':': return "000010000010000";
        case '-': return "000000111000000";
        case '%': return "101001010100101";
        default: return "000000000000000";
    }
}

}  // namespace

// A t of 0 gives a and 1 gives b, with alpha blended like the colours: 100 and 200 at 0.25 give
// 125. A t outside that range extrapolates until the clamp stops it.
Rgba mix(Rgba a, Rgba b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return clampChannel(x + (float(y) - float(x)) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Channels clamp one by one, so strong brightening shifts the hue: 200 and 100 at 1.6 become 255
// and 160.
Rgba shade(Rgba c, float f) { return {clampChannel(c.r * f), clampChannel(c.g * f), clampChannel(c.b * f), c.a}; }

Rgba alpha(Rgba c, uint8_t a) { return {c.r, c.g, c.b, a}; }

uint32_t hashNoise(uint32_t x, uint32_t y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so the large products are well defined and
    // repeatable. The shifts below fold high bits into the low ones, which callers read through %
    // or a mask.
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

void outline(Picture& p, int x, int y, int w, int h, Rgba c) {
    p.fillRect(x, y, w, 1, c);
    p.fillRect(x, y + h - 1, w, 1, c);
    // The sides skip the first and last row, so with w and h of at least 2 no corner is painted
    // twice.
    p.fillRect(x, y + 1, 1, h - 2, c);
    p.fillRect(x + w - 1, y + 1, 1, h - 2, c);
}

void ellipse(Picture& p, int cx, int cy, int rx, int ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    for (int dy = -ry; dy <= ry; ++dy) {
        // Solves the ellipse equation for the half width of this row. With rx 10 and ry 5, dy 3
        // gives t = 1 - 9/25 = 0.64, a root of 0.8 and a half width of 8, so the row is 17 pixels
        // wide. The shape spans 2 * ry + 1 rows, centre row included.
        float t = 1.0f - float(dy * dy) / float(ry * ry);
        int half = int(std::lround(rx * std::sqrt(std::max(0.0f, t))));
        p.fillRect(cx - half, cy + dy, 2 * half + 1, 1, c);
    }
}

void disc(Picture& p, int cx, int cy, int r, Rgba c) { ellipse(p, cx, cy, r, r, c); }

void bandedGradient(Picture& p, int x, int y, int w, int h, Rgba top, Rgba bottom, int bands) {
    bands = std::max(1, bands);
    for (int row = 0; row < h; ++row) {
        // With h 40 and 4 bands each band is 10 rows. Row 9 gives t 0.9, so band 0, and being past
        // 0.8 it alternates with the colour of band 1.
        float t = float(row) * bands / float(h);
        int band = std::min(bands - 1, int(t));
        // Dividing by bands - 1 makes the last band exactly `bottom`; a single band would divide
        // by zero, so it takes `top`. In the last band `next` equals `here`, which leaves its
        // final rows flat.
        Rgba here = mix(top, bottom, bands == 1 ? 0 : float(band) / float(bands - 1));
        Rgba next = mix(top, bottom, bands == 1 ? 0 : float(std::min(bands - 1, band + 1)) / float(bands - 1));
        bool edge = t - float(band) > 0.8f;
        for (int col = 0; col < w; ++col) p.set(x + col, y + row, edge && ((col + row) % 2 == 0) ? next : here);
    }
}

void speckle(Picture& p, int x, int y, int w, int h, Rgba c, float density, uint32_t seed) {
    // The density becomes a threshold for the low 16 bits of the hash: 0.05 gives 3276 of 65536
    // values. Hashing picture coordinates means two passes over one area need different seeds, or
    // they pick the same pixels.
    uint32_t limit = uint32_t(std::clamp(density, 0.0f, 1.0f) * 65535);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if ((hashNoise(uint32_t(x + col), uint32_t(y + row), seed) & 0xFFFF) < limit) p.fillRect(x + col, y + row, 1, 1, c);
}

void bricks(Picture& p, int x, int y, int w, int h, Rgba brick, Rgba mortar, int bw, int bh, uint32_t seed) {
    p.fillRect(x, y, w, h, mortar);
    // Both bw and bh must be positive, or these loops never advance. Bricks are one pixel short in
    // each direction, so the mortar filled in first shows through as joints.
    for (int row = 0; row * bh < h; ++row) {
        int offset = (row % 2) ? bw / 2 : 0;
        // Odd rows start half a brick to the left and are cut at the edge. With bw 14 the first
        // brick starts at -7, so columns 0 to 5 are painted and column 6 stays mortar.
        for (int bx = -offset; bx < w; bx += bw) {
            float f = 0.86f + float(hashNoise(uint32_t(bx + 1000), uint32_t(row), seed) % 100) / 400.0f;
            int x0 = std::max(bx, 0), x1 = std::min(bx + bw - 1, w);
            int hh = std::min(bh - 1, h - row * bh);
            if (x1 <= x0 || hh <= 0) continue;
            Rgba c = shade(brick, f);
            p.fillRect(x + x0, y + row * bh, x1 - x0, hh, c);
            p.fillRect(x + x0, y + row * bh, x1 - x0, 1, shade(c, 1.12f));
        }
    }
}

void planks(Picture& p, int x, int y, int w, int h, Rgba wood, int board, bool vertical, uint32_t seed) {
    int span = vertical ? w : h;
    // The board size must be positive for the loop to end. The last board is cut to what remains:
    // a span of 50 with boards of 14 ends in one 8 wide.
    for (int i = 0; i * board < span; ++i) {
        float f = 0.88f + float(hashNoise(uint32_t(i), 7, seed) % 100) / 450.0f;
        Rgba c = shade(wood, f);
        int a = i * board, len = std::min(board, span - a);
        if (vertical) {
            p.fillRect(x + a, y, len, h, c);
            p.fillRect(x + a, y, 1, h, shade(c, 0.7f));
            // About one step in five gets a grain mark. Swapping the hash arguments for its
            // position separates that choice from the chance test, and max keeps the modulus
            // positive on narrow boards.
            for (int g = 0; g < h; g += 3)
                if (hashNoise(uint32_t(i), uint32_t(g), seed) % 5 == 0) p.fillRect(x + a + 2 + int(hashNoise(g, i, seed) % std::max(1, len - 3)), y + g, 1, 3, shade(c, 0.85f));
        } else {
            p.fillRect(x, y + a, w, len, c);
            p.fillRect(x, y + a, w, 1, shade(c, 0.7f));
            int seam = int(hashNoise(uint32_t(i), 3, seed) % uint32_t(std::max(1, w)));
            p.fillRect(x + seam, y + a, 1, len, shade(c, 0.75f));
            // Grain stays between the dark top line and the board's last row: a 14 pixel board
            // takes it on rows 1 to 12.
            for (int g = 0; g < w; g += 4)
                if (hashNoise(uint32_t(g), uint32_t(i), seed) % 6 == 0) p.fillRect(x + g, y + a + 1 + int(hashNoise(i, g, seed) % std::max(1, len - 2)), 3, 1, shade(c, 0.86f));
        }
    }
}

void checker(Picture& p, int x, int y, int w, int h, Rgba a, Rgba b, int cell) {
    cell = std::max(1, cell);
    for (int row = 0; row < h; row += cell)
        for (int col = 0; col < w; col += cell)
            p.fillRect(x + col, y + row, std::min(cell, w - col), std::min(cell, h - row), ((row / cell + col / cell) % 2) ? b : a);
}

// A character advances 4 pixels and the last one drops its gap, so "PC SHOP" at scale 4 is (7 * 4
// - 1) * 4 = 108. Empty text would otherwise give a negative width.
int pixelTextWidth(const std::string& text, int scale) { return text.empty() ? 0 : (int(text.size()) * 4 - 1) * scale; }

void pixelText(Picture& p, int x, int y, const std::string& text, Rgba c, int scale) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char* g = glyph(text[i]);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (g[row * 3 + col] == '1') p.fillRect(x + (int(i) * 4 + col) * scale, y + row * scale, scale, scale, c);
    }
}

}  // namespace bb::art
