/*
 * Supplies seeded random numbers and lattice noise. Hash turns a cell's coordinates and a seed
 * into bits; the gradient functions use them to pick a slope at each corner and blend the corners,
 * while Worley2 uses them to place one point in each cell. The Fbm functions sum rescaled octaves
 * of the gradient noise. Apart from the generator's own state, the one thing kept between calls is
 * a constant table of directions.
 */
#include "noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace forge {

uint64_t Rng::Next() {
    // The state moves by an odd step, so it passes through all 64-bit values before repeating; the
    // lines below only scramble the copy that is returned.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::Gauss() {
    // The floor keeps the logarithm finite when Uniform gives 0. Each call uses up two draws.
    float u = std::max(1e-7f, Uniform()), v = Uniform();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2 * std::numbers::pi_v<float> * v);
}

uint32_t Hash(int x, int y, int z, uint32_t seed) {
    // Unsigned arithmetic wraps, so negative coordinates are fine. Mixing between the coordinates
    // makes their order count: (1, 2) and (2, 1) hash differently.
    uint32_t h = seed * 0x27D4EB2Du;
    h ^= uint32_t(x) * 0x85EBCA6Bu;
    h = (h ^ (h >> 15)) * 0xC2B2AE35u;
    h ^= uint32_t(y) * 0x9E3779B1u;
    h = (h ^ (h >> 13)) * 0x85EBCA6Bu;
    h ^= uint32_t(z) * 0xC2B2AE3Du;
    h = (h ^ (h >> 16)) * 0x27D4EB2Fu;
    return h ^ (h >> 15);
}

namespace {

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The 65536 gradient directions a 16-bit hash picks, worked out once: a
// cosine and a sine per corner were most of the painting time.
struct Direction {
    float cos, sin;
};

// A named function, not a lambda: the compiler tried a lambda's 65536 turns
// as a constant expression first, which cost two seconds of every build.
std::vector<Direction> DirectionTable() {
    std::vector<Direction> t(65536);
    for (uint32_t i = 0; i < 65536; ++i) {
        float a = float(i) / 65536.0f * 2 * std::numbers::pi_v<float>;
        t[i] = {std::cos(a), std::sin(a)};
    }
    return t;
}

const std::vector<Direction>& Directions() {
    static const std::vector<Direction> table = DirectionTable();
    return table;
}

float Grad2(uint32_t h, float x, float y) {
    const Direction& d = Directions()[h & 0xFFFF];
    return d.cos * x + d.sin * y;
}

float Grad3(uint32_t h, float x, float y, float z) {
    switch (h % 12) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x + z;
        case 5: return -x + z;
        case 6: return x - z;
        case 7: return -x - z;
        case 8: return y + z;
        case 9: return -y + z;
        case 10: return y - z;
        default: return -y - z;
    }
}

int Wrap(int i, int period) {
    // A period of zero or less means no tiling. The remainder of a negative number is negative: -1
    // with period 4 gives -1, moved up to 3.
    if (period <= 0) return i;
    i %= period;
    return i < 0 ? i + period : i;
}

}  // namespace

float Noise2(float x, float y, uint32_t seed, int period) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // The far corner's cell is the near one's next, wrapped without a division.
    int x0 = Wrap(xi, period), y0 = Wrap(yi, period);
    int x1 = period > 0 && x0 + 1 == period ? 0 : x0 + 1;
    int y1 = period > 0 && y0 + 1 == period ? 0 : y0 + 1;
    // The hash takes the wrapped cell but the offsets come from the unwrapped position, so slopes
    // repeat across the seam while distances stay right.
    auto g = [&](int cx, int cy, int dx, int dy) { return Grad2(Hash(cx, cy, 0, seed), fx - dx, fy - dy); };
    float u = Fade(fx), v = Fade(fy);
    float g00 = g(x0, y0, 0, 0), g10 = g(x1, y0, 1, 0), g01 = g(x0, y1, 0, 1), g11 = g(x1, y1, 1, 1);
    float a = g00 + (g10 - g00) * u;
    float b = g01 + (g11 - g01) * u;
    // Unit slopes reach at most about 0.71 at the middle of a cell, which 1.4 brings to about 1.
    return (a + (b - a) * v) * 1.4f;
}

float Noise3(float x, float y, float z, uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y)), zi = int(std::floor(z));
    float fx = x - xi, fy = y - yi, fz = z - zi;
    auto g = [&](int dx, int dy, int dz) {
        return Grad3(Hash(xi + dx, yi + dy, zi + dz, seed), fx - dx, fy - dy, fz - dz);
    };
    float u = Fade(fx), v = Fade(fy), w = Fade(fz);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    float x00 = lerp(g(0, 0, 0), g(1, 0, 0), u), x10 = lerp(g(0, 1, 0), g(1, 1, 0), u);
    float x01 = lerp(g(0, 0, 1), g(1, 0, 1), u), x11 = lerp(g(0, 1, 1), g(1, 1, 1), u);
    return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w) * 0.9f;
}

float Fbm2(float x, float y, uint32_t seed, int octaves, int period) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Noise2(x, y, seed + uint32_t(i) * 101u, period);
        norm += amp;
        x *= 2;
        y *= 2;
        // The period doubles along with the coordinates, so every octave still repeats over the
        // caller's original period.
        if (period > 0) period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

float Fbm3(float x, float y, float z, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Noise3(x, y, z, seed + uint32_t(i) * 101u);
        norm += amp;
        // Not exactly 2, so the octaves' lattice points, where this noise is zero, do not fall on
        // top of each other. There is no period here to preserve.
        x *= 2.03f;
        y *= 2.03f;
        z *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

void Worley2(float x, float y, uint32_t seed, int period, float* f1, float* f2) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    // Larger than any distance within the 3 by 3 cells searched, which stays below 2.9.
    float d1 = 9, d2 = 9;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int cx = xi + dx, cy = yi + dy;
            uint32_t h = Hash(Wrap(cx, period), Wrap(cy, period), 7, seed);
            // The low half of the hash places the point across the cell and the high half down it.
            // The unwrapped cell is used, so points over the seam lie beside the sample and not a
            // period away.
            float px = cx + float(h & 0xFFFF) / 65536.0f, py = cy + float(h >> 16) / 65536.0f;
            float d = std::hypot(px - x, py - y);
            if (d < d1) {
                d2 = d1;
                d1 = d;
            } else if (d < d2) {
                d2 = d;
            }
        }
    *f1 = d1;
    *f2 = d2;
}

}  // namespace forge
