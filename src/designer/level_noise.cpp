/*
 * Repeatable smooth noise without stored state: hashed lattice corners are blended across each
 * cell, and octaves of that are summed.
 */
#include "level_rng.h"

namespace designer {
namespace {

float Lattice(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return float(h & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
}

}  // namespace

float ValueNoise2(float x, float y, uint32_t seed) {
    // Floor, not truncation, keeps the fraction in 0 to 1 for negative coordinates too.
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = SmoothStep01(x - ix), fy = SmoothStep01(y - iy);
    float a = Lerp(Lattice(ix, iy, seed), Lattice(ix + 1, iy, seed), fx);
    float b = Lerp(Lattice(ix, iy + 1, seed), Lattice(ix + 1, iy + 1, seed), fx);
    return Lerp(a, b, fy);
}

float Fbm2(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise2(x, y, seed + uint32_t(o) * 7919u);
        norm += amp;
        amp *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
    }
    // Dividing by the summed weights (0.75 for two octaves) keeps the single-octave range;
    // `octaves` must be at least 1.
    return sum / norm;
}

}  // namespace designer
