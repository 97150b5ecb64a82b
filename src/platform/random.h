#pragma once
// The engine's one random generator. Every rule of the game draws from it, so
// a seeded run is repeatable draw for draw.

#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    // a to b - 1; returns a when b <= a.
    int intRange(int a, int b);
    // a to b, both bounds included.
    float floatRange(float a, float b);
    // How many draws have been made since the last seed; lets tests count draws.
    uint64_t drawCount() const { return draws_; }

private:
    uint64_t next();
    uint64_t s_[4] = {};
    uint64_t draws_ = 0;
};

}  // namespace eng
