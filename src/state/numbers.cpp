/*
 * Rounds and range-checks numbers, and draws random ones from two static generators that share no
 * state. Rnd and NewSeed advance the same generator, so an extra call to either shifts what both
 * give afterwards.
 */
#include "state/numbers.h"

#include <cmath>
#include <random>
#include <string>

#include "engine/context.h"

namespace {

std::mt19937_64& Generator() {
    // Made on first use with seed 0, so without a SeedRnd call the sequence is the same in each
    // run.
    static std::mt19937_64 generator(0);
    return generator;
}

std::mt19937_64& MusicGenerator() {
    static std::mt19937_64 generator(0);
    return generator;
}

// The default floating-point rounding mode is to nearest, ties to even.
double RoundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace

int16_t CInt(double value) {
    double r = RoundHalfEven(value);
    // Negated so that NaN, which fails both comparisons, is refused too. The test follows the
    // rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and is fatal.
    if (!(r >= -32768.0 && r <= 32767.0)) {
        eng::Fatal("overflow: " + std::to_string(value) + " does not fit a 16-bit Integer");
    }
    return static_cast<int16_t>(r);
}

int32_t CLng(double value) {
    double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        eng::Fatal("overflow: " + std::to_string(value) + " does not fit a 32-bit Long");
    }
    return static_cast<int32_t>(r);
}

double Int(double x) { return std::floor(x); }

int Sgn(double x) { return (x > 0) - (x < 0); }

float Rnd() {
    // 24 random bits give every float in [0, 1) on an even grid and never 1.0.
    uint64_t bits = Generator()() >> 40;
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

void SeedRnd(uint64_t seed) { Generator().seed(seed); }

uint64_t NewSeed() { return Generator()(); }

float MusicRnd() { return static_cast<float>(MusicGenerator()() >> 40) * (1.0f / 16777216.0f); }

void SeedMusicRnd(uint64_t seed) { MusicGenerator().seed(seed); }

float TimeOfDay() { return static_cast<float>(eng::TimeOfDay()); }
