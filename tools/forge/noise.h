// Seeded randomness and procedural noise. Everything is a pure function of
// its seed, so every run of the generator paints the same pixels.
#pragma once

#include <cstdint>

namespace forge {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next();
    float Uniform() { return float(Next() >> 40) / float(1 << 24); }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }  // inclusive
    float Gauss();

private:
    uint64_t state_;
};

uint32_t Hash(int x, int y, int z, uint32_t seed);

// Gradient noise in about [-1, 1]. A period > 0 makes it tile with that period.
float Noise2(float x, float y, uint32_t seed, int period = 0);
float Noise3(float x, float y, float z, uint32_t seed);
// Sums of octaves, in about [-1, 1].
float Fbm2(float x, float y, uint32_t seed, int octaves, int period = 0);
float Fbm3(float x, float y, float z, uint32_t seed, int octaves);
// Distance to the nearest and second-nearest cell point (cell size 1).
void Worley2(float x, float y, uint32_t seed, int period, float* f1, float* f2);

}  // namespace forge
