#pragma once
// The engine's random generator. Every rule of the game draws from one of
// them, so a seeded run is repeatable draw for draw.

#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    // a to b - 1; returns a when b <= a. Inline: the part draws call it
    // hundreds of times a week, and a call costs as much as the draw.
    int intRange(int a, int b) {
        ++draws_;
        if (b <= a) return a;
        // Multiply-and-reject: the high word of x * range is uniform once the
        // low words that would favour some results are thrown back.
        const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        unsigned __int128 m = static_cast<unsigned __int128>(next()) * range;
        if (static_cast<uint64_t>(m) < range) m = redrawBiased(m, range);
        return static_cast<int>(a + static_cast<int64_t>(m >> 64));
    }
    // a to b, both bounds included.
    float floatRange(float a, float b);
    // How many draws have been made since the last seed; lets tests count draws.
    uint64_t drawCount() const { return draws_; }

private:
    // One step of the generator (see random.cpp).
    uint64_t next() {
        const uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    // The rare products whose low word might favour some results.
    unsigned __int128 redrawBiased(unsigned __int128 m, uint64_t range);
    uint64_t s_[4] = {};
    uint64_t draws_ = 0;
};

}  // namespace eng
