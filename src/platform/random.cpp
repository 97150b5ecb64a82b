#include "platform/random.h"

#include <algorithm>

namespace eng {

// The generator is xoshiro256** (Blackman and Vigna) with its state filled by
// splitmix64 from the seed: fixed arithmetic on 64-bit integers, so a seed
// gives the same draws on every machine and compiler.

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

void Random::setSeed(uint64_t seed) {
    uint64_t x = seed;
    for (uint64_t& s : s_) s = splitmix64(x);
    draws_ = 0;
}

unsigned __int128 Random::redrawBiased(unsigned __int128 m, uint64_t range) {
    const uint64_t threshold = (0 - range) % range;
    while (static_cast<uint64_t>(m) < threshold) m = static_cast<unsigned __int128>(next()) * range;
    return m;
}

float Random::floatRange(float a, float b) {
    ++draws_;
    // 53 random bits over 2^53 - 1 steps: 0 and 1 are both reachable.
    const double u = static_cast<double>(next() >> 11) / static_cast<double>((1ULL << 53) - 1);
    const double v = a + (static_cast<double>(b) - a) * u;
    const float lo = std::min(a, b), hi = std::max(a, b);
    return std::clamp(static_cast<float>(v), lo, hi);
}

}  // namespace eng
