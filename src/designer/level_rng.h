// Seeded randomness and smooth noise for laying out levels: the same recipe
// always gives the same level.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace designer {

class LevelRng {
public:
    explicit LevelRng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Uniform() { return float(Next() >> 40) / float(1 << 24); }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }  // inclusive
    bool Chance(float p) { return Uniform() < p; }
    template <class T>
    void Shuffle(std::vector<T>& v) {
        for (size_t k = v.size(); k > 1; --k) std::swap(v[k - 1], v[Next() % k]);
    }

private:
    uint64_t state_;
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep01(float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

// Value noise in [-1, 1] on a unit lattice, and a sum of octaves of it.
float ValueNoise2(float x, float y, uint32_t seed);
float Fbm2(float x, float y, uint32_t seed, int octaves);

}  // namespace designer
