// Building blocks for synthesised sound: noise, filters, oscillators and
// envelopes. All state is explicit, so a sound is a pure function of its
// seed.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "noise.h"

namespace forge {

inline constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Maps a draw u to 2u - 1, so 0.25 becomes -0.5. Each object owns its generator, and equal seeds
// replay equal noise.
class WhiteNoise {
public:
    explicit WhiteNoise(uint64_t seed) : rng_(seed) {}
    float operator()() { return rng_.Uniform() * 2 - 1; }

private:
    Rng rng_;
};

// RBJ cookbook biquad.
class Biquad {
public:
    enum class Kind { kLowPass, kHighPass, kBandPass };
    Biquad() = default;
    Biquad(Kind kind, float freq, float q, float rate) { Set(kind, freq, q, rate); }
    // Replaces the coefficients but keeps the sample history, so a sweep can call this in the
    // middle of a sound without restarting the filter.
    void Set(Kind kind, float freq, float q, float rate) {
        // The upper limit holds w to 0.9 pi at most, where sin(w) is still positive; q must be
        // above zero because alpha divides by it.
        freq = std::clamp(freq, 10.0f, rate * 0.45f);
        float w = kTau * freq / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        float a0 = 1 + alpha;
        switch (kind) {
            case Kind::kLowPass:
                b0_ = (1 - cw) / 2 / a0; b1_ = (1 - cw) / a0; b2_ = b0_;
                break;
            case Kind::kHighPass:
                b0_ = (1 + cw) / 2 / a0; b1_ = -(1 + cw) / a0; b2_ = b0_;
                break;
            case Kind::kBandPass:
                b0_ = alpha / a0; b1_ = 0; b2_ = -alpha / a0;
                break;
        }
        // Dividing by a0 here leaves the output's own factor at 1, so the per-sample step needs no
        // division.
        a1_ = -2 * cw / a0;
        a2_ = (1 - alpha) / a0;
    }
    float operator()(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // Older samples move first; storing x before the shift would put it in both slots.
        x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
        return y;
    }

private:
    // These defaults pass the input through unchanged until Set is called.
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline Biquad LowPass(float f, float rate, float q = 0.707f) { return Biquad(Biquad::Kind::kLowPass, f, q, rate); }
inline Biquad HighPass(float f, float rate, float q = 0.707f) { return Biquad(Biquad::Kind::kHighPass, f, q, rate); }
inline Biquad BandPass(float f, float rate, float q = 1.0f) { return Biquad(Biquad::Kind::kBandPass, f, q, rate); }

// Exponential decay after a short linear attack.
inline float Env(float t, float attack, float decay) {
    if (t < 0) return 0;
    // Both branches meet at 1 when t equals attack. With attack 0 this line is skipped for every t
    // from 0 up, so nothing divides by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Slowly wandering value in about [-1, 1], smooth at rate `hz`.
inline float Wander(float t, float hz, uint32_t seed) { return Noise2(t * hz, 0.37f, seed); }

inline float Saw(float phase) { return 2 * (phase - std::floor(phase)) - 1; }
inline float Square(float phase, float duty = 0.5f) { return (phase - std::floor(phase)) < duty ? 1.0f : -1.0f; }
// Phase counts cycles, not radians: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
inline float Tri(float phase) { return 1 - 4 * std::fabs(phase - std::floor(phase + 0.5f)); }

}  // namespace forge
