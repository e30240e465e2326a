// The sound effects, synthesised. Each recipe returns raw samples; the
// levelling step (sound_levels.cpp) sets the peak, and for loops folds the
// extra tail the recipe made into the head.
#include "catalogue.h"
#include "synth.h"
#include "designer/pi.h"

namespace forge {

namespace {

using Samples = std::vector<float>;

Samples Blank(float seconds, int rate) { return Samples(size_t(seconds * rate)); }

Samples SnowBlower(int rate) {
    Samples s = Blank(3.2f, rate);
    WhiteNoise noise(1);
    Biquad roar = LowPass(900, float(rate)), body = BandPass(320, float(rate), 0.8f), hiss = HighPass(3000, float(rate));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate, n = noise();
        float blade = 0.8f + 0.2f * std::sin(kTau * 23 * t);  // the fan's beat
        float hum = 0.25f * std::sin(kTau * 98 * t) + 0.12f * std::sin(kTau * 196 * t) + 0.06f * std::sin(kTau * 294 * t);
        s[i] = (roar(n) * 0.9f + body(n) * 1.2f) * blade + hiss(n) * 0.12f + hum * 0.4f;
    }
    return s;
}

// Grains of snow crunching under the edge, over a filtered hush.
Samples BoardOnSnow(int rate) {
    Samples s = Blank(2.2f, rate);
    WhiteNoise noise(2);
    Rng rng(3);
    Biquad hush = BandPass(1100, float(rate), 0.6f), low = LowPass(400, float(rate));
    float grain = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate, n = noise();
        float level = 0.7f + 0.3f * Wander(t, 5, 4);
        if (rng.Uniform() < 0.004f) grain = rng.Range(0.3f, 1.0f);
        grain *= 0.995f;
        s[i] = hush(n) * level * 1.4f + low(n) * 0.4f + n * grain * 0.15f;
    }
    return s;
}

// Ice: a harder, brighter hiss with a thin ringing scrape.
Samples BoardOnIce(int rate) {
    Samples s = Blank(2.2f, rate);
    WhiteNoise noise(5);
    Biquad hiss = HighPass(2500, float(rate)), sheen = BandPass(5200, float(rate), 2.0f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate, n = noise();
        phase += (2100 + 60 * Wander(t, 3, 6)) / rate;
        float scrape = std::sin(kTau * phase) * (0.12f + 0.08f * Wander(t, 7, 7));
        s[i] = hiss(n) * 0.6f + sheen(n) * 1.0f + scrape;
    }
    return s;
}

Samples BodyImpact(int rate) {
    Samples s = Blank(0.7f, rate);
    WhiteNoise noise(8);
    Biquad thud = LowPass(600, float(rate)), crunch = BandPass(2200, float(rate), 0.9f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate, n = noise();
        phase += (40 + 70 * std::exp(-t / 0.05f)) / rate;
        s[i] = std::sin(kTau * phase) * Env(t, 0.002f, 0.14f) + thud(n) * Env(t, 0.001f, 0.07f) * 1.5f +
               crunch(n) * Env(t, 0.004f, 0.2f) * 0.8f;
    }
    return s;
}

Samples Jump(int rate) {
    Samples s = Blank(0.5f, rate);
    WhiteNoise noise(9);
    Biquad click = HighPass(1500, float(rate)), thud = LowPass(250, float(rate));
    Biquad whoosh;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate, n = noise();
        whoosh.Set(Biquad::Kind::kBandPass, 400 + 2400 * (t / 0.5f), 1.2f, float(rate));
        float swell = std::sin(designer::kRoundedPi * Clamp01(t / 0.45f));
        s[i] = click(n) * Env(t, 0.0005f, 0.006f) + thud(n) * Env(t, 0.001f, 0.05f) * 2.5f + whoosh(n) * swell * 0.9f;
    }
    return s;
}

Samples Wind(int rate) {
    Samples s = Blank(6.2f, rate);
    WhiteNoise noise(10);
    Biquad rumble = LowPass(220, float(rate)), whistle;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate, n = noise();
        float gust = 0.6f + 0.4f * Wander(t, 0.5f, 11);
        whistle.Set(Biquad::Kind::kBandPass, 700 + 250 * Wander(t, 0.35f, 12), 6, float(rate));
        s[i] = rumble(n) * gust * 1.2f + whistle(n) * gust * gust * 1.6f;
    }
    return s;
}

// A gunshot: a sharp crack, the body of the blast, a low boom and a short
// slap back from the slope.
Samples Gunshot(int rate, float crackDecay, float bodyDecay, float boomHz, float length, uint64_t seed) {
    Samples s = Blank(length, rate);
    WhiteNoise noise(seed);
    float r = float(rate);
    Biquad crack = HighPass(900, r), body = LowPass(1800, r), tail = LowPass(700, r);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate, n = noise();
        phase += (boomHz * (1 + std::exp(-t / 0.02f))) / r;
        float echo = Env(t - 0.09f, 0.01f, 0.12f) * 0.25f;
        s[i] = crack(n) * Env(t, 0.0003f, crackDecay) * 1.6f + body(n) * Env(t, 0.001f, bodyDecay) * 1.2f +
               std::sin(kTau * phase) * Env(t, 0.001f, bodyDecay * 1.6f) * 0.8f + tail(n) * (Env(t, 0.005f, 0.25f) * 0.15f + echo);
    }
    return s;
}

Samples Pistol(int rate) { return Gunshot(rate, 0.012f, 0.06f, 60, 0.8f, 13); }

// Authored at the 12000 Hz the game plays it at, so it keeps its pitch.
Samples Uzi(int rate) {
    Samples s = Gunshot(rate, 0.007f, 0.035f, 85, 0.22f, 14);
    WhiteNoise noise(15);
    Biquad bolt = BandPass(2600, float(rate), 4);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        s[i] += bolt(noise()) * Env(t - 0.035f, 0.0005f, 0.006f) * 1.5f;
    }
    return s;
}

// A metallic click: a burst of noise ringing a few hard partials.
void AddClick(Samples& s, int rate, float at, float pitch, uint64_t seed) {
    WhiteNoise noise(seed);
    Biquad bp1 = BandPass(3100 * pitch, float(rate), 6), bp2 = BandPass(5600 * pitch, float(rate), 8);
    for (size_t i = size_t(at * rate); i < s.size(); ++i) {
        float t = float(i) / rate - at;
        if (t > 0.08f) break;
        float n = noise() * Env(t, 0.0003f, 0.004f);
        float ring = 0;
        for (float f : {2300.0f, 3700.0f, 5100.0f}) ring += std::sin(kTau * f * pitch * t) * Env(t, 0.0003f, 0.02f);
        s[i] += bp1(n) * 3 + bp2(n) * 2 + ring * 0.25f;
    }
}

Samples CockGun(int rate) {
    Samples s = Blank(0.5f, rate);
    WhiteNoise noise(16);
    Biquad slide = BandPass(2600, float(rate), 1.5f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        float slideEnv = (t > 0.05f && t < 0.22f) ? std::sin(designer::kRoundedPi * (t - 0.05f) / 0.17f) * 0.15f : 0.0f;
        s[i] = slide(noise()) * slideEnv;
    }
    AddClick(s, rate, 0.02f, 1.0f, 17);
    AddClick(s, rate, 0.25f, 0.8f, 18);
    return s;
}

Samples Explosion(int rate) {
    Samples s = Blank(2.6f, rate);
    WhiteNoise noise(19);
    Rng rng(20);
    float r = float(rate);
    Biquad boom = LowPass(320, r), crack = HighPass(1200, r), rumble = LowPass(120, r), crackle = BandPass(1800, r, 1.5f);
    float phase = 0, pop = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate, n = noise();
        phase += (38 + 30 * std::exp(-t / 0.1f)) / r;
        if (t < 1.4f && rng.Uniform() < 0.0025f * (1.4f - t)) pop = rng.Range(0.4f, 1.0f);
        pop *= 0.992f;
        s[i] = crack(n) * Env(t, 0.0005f, 0.025f) * 1.2f + boom(n) * Env(t, 0.003f, 0.55f) * 2.2f +
               std::sin(kTau * phase) * Env(t, 0.003f, 0.45f) * 0.9f + rumble(n) * Env(t, 0.05f, 0.9f) * 1.5f +
               crackle(n) * pop * 1.2f;
    }
    return s;
}

// Struck metal: inharmonic partials, each dying at its own rate. Authored
// at 8000 Hz, around which the game varies its pitch.
Samples MetalClank(int rate) {
    Samples s = Blank(0.9f, rate);
    WhiteNoise noise(21);
    const float freqs[] = {520, 1231, 1874, 2713, 3342};
    const float decays[] = {0.45f, 0.3f, 0.18f, 0.11f, 0.07f};
    const float amps[] = {0.8f, 0.6f, 0.5f, 0.35f, 0.25f};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        float v = noise() * Env(t, 0.0002f, 0.004f) * 0.6f;
        for (int k = 0; k < 5; ++k) v += std::sin(kTau * freqs[k] * t) * Env(t, 0.0005f, decays[k]) * amps[k];
        s[i] = v;
    }
    return s;
}

// A lamp bursting: the pop, an electric fizz dying away, glass tinkling down.
Samples LightOut(int rate) {
    Samples s = Blank(1.3f, rate);
    WhiteNoise noise(22);
    Rng rng(23);
    float r = float(rate);
    Biquad pop = LowPass(500, r), fizz = BandPass(4200, r, 1.2f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate, n = noise();
        float buzz = std::sin(kTau * 100 * t) > 0.2f ? 1.0f : 0.3f;
        s[i] = pop(n) * Env(t, 0.0005f, 0.03f) * 3 + std::sin(kTau * 120 * t) * Env(t, 0.001f, 0.05f) * 0.6f +
               fizz(n) * buzz * Env(t - 0.01f, 0.005f, 0.15f) * 1.3f;
    }
    for (int k = 0; k < 28; ++k) {
        float at = 0.02f + 0.7f * std::pow(rng.Uniform(), 1.5f), f = rng.Range(2800, 7000), d = rng.Range(0.03f, 0.12f);
        float amp = rng.Range(0.1f, 0.35f);
        for (size_t i = size_t(at * rate); i < s.size(); ++i) {
            float t = float(i) / rate - at;
            if (t > d * 6) break;
            s[i] += std::sin(kTau * f * t) * Env(t, 0.0003f, d) * amp;
        }
    }
    return s;
}

Samples HitHard(int rate) {
    Samples s = Blank(0.35f, rate);
    WhiteNoise noise(24);
    Biquad snap = HighPass(1500, float(rate));
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        phase += (90 + 90 * std::exp(-t / 0.01f)) / rate;
        s[i] = snap(noise()) * Env(t, 0.0002f, 0.006f) * 2 + std::sin(kTau * phase) * Env(t, 0.0005f, 0.05f) +
               std::sin(kTau * 1800 * t) * Env(t, 0.0005f, 0.03f) * 0.25f;
    }
    return s;
}

// Twenty ticks a second; the extra tail is one exact repeat of the head.
Samples ScoreTick(int rate) {
    Samples s = Blank(0.6f, rate);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate, local = std::fmod(t, 0.05f);
        s[i] = (std::sin(kTau * 1760 * local) + 0.4f * std::sin(kTau * 3520 * local)) * Env(local, 0.0008f, 0.008f);
    }
    return s;
}

// A record scratch: a short chord on the platter dragged back and forth.
Samples Scratch(int rate, float length, int strokes, uint64_t seed) {
    const float sourceSeconds = 1.0f;
    std::vector<float> source(size_t(sourceSeconds * rate));
    WhiteNoise noise(seed);
    Biquad formant = BandPass(1100, float(rate), 1.2f);
    for (size_t i = 0; i < source.size(); ++i) {
        float t = float(i) / rate;
        float chord = Saw(220 * t) + Saw(277.2f * t) * 0.8f + Saw(329.6f * t) * 0.6f;
        source[i] = formant(chord * 0.5f + noise() * 0.3f);
    }
    Samples s = Blank(length, rate);
    Biquad hiss = HighPass(3000, float(rate));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate, u = t / length;
        // Position on the record: strokes of a hand pushing and pulling.
        float pos = 0.35f + 0.18f * std::sin(kTau * strokes * 0.5f * u) * (1 - 0.3f * u);
        float speed = std::fabs(std::cos(kTau * strokes * 0.5f * u));
        float at = pos * rate;
        size_t k = size_t(at);
        float frac = at - float(k);
        float v = source[k] * (1 - frac) + source[std::min(k + 1, source.size() - 1)] * frac;
        s[i] = v * (0.3f + 0.7f * speed) + hiss(noise()) * speed * 0.08f;
    }
    return s;
}

// The low-health warning: a slow heartbeat, lub and dub, then a rest, so a
// loop of it beats about seventy times a minute. Not one of the game's
// other sounds, and low enough to sit under gunfire and wind.
Samples Heartbeat(int rate) {
    // One beat of the heart loops every 0.86 s. The levelling folds the last
    // fifth of a second over the head to join the loop, so the sound runs on
    // that far into the next beat, whose lub then lies over this one's.
    constexpr float kLoop = 0.86f, kFold = 0.2f;
    Samples s = Blank(kLoop + kFold, rate);
    WhiteNoise noise(31);
    Biquad body = LowPass(180, float(rate));
    const struct {
        float at, pitch, loudness;
    } beats[] = {{0.02f, 58, 1.0f}, {0.30f, 52, 0.7f}, {kLoop + 0.02f, 58, 1.0f}};
    for (const auto& beat : beats) {
        float phase = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            float t = float(i) / rate - beat.at;
            if (t < 0 || t > 0.35f) continue;
            phase += (beat.pitch + 30 * std::exp(-t / 0.03f)) / rate;
            float envelope = Env(t, 0.008f, 0.07f) * beat.loudness;
            s[i] += (std::sin(kTau * phase) + 0.35f * body(noise())) * envelope;
        }
    }
    return s;
}

}  // namespace

void AddSounds(std::vector<SoundRecipe>& out) {
    out.push_back({"SFX/snowblow.wav", 22050, true, 0.7f, SnowBlower});
    out.push_back({"SFX/boarding.wav", 22050, true, 0.6f, BoardOnSnow});
    out.push_back({"SFX/iceboard.wav", 22050, true, 0.55f, BoardOnIce});
    out.push_back({"SFX/bimpact.wav", 22050, false, 0.9f, BodyImpact});
    out.push_back({"SFX/jump.wav", 22050, false, 0.7f, Jump});
    out.push_back({"SFX/wind.wav", 22050, true, 0.6f, Wind});
    out.push_back({"SFX/1pistol.wav", 22050, false, 0.95f, Pistol});
    out.push_back({"SFX/1uzi.wav", 12000, false, 0.9f, Uzi});
    out.push_back({"SFX/cockgun.wav", 22050, false, 0.7f, CockGun});
    out.push_back({"SFX/explode.wav", 22050, false, 0.95f, Explosion});
    out.push_back({"SFX/mclank.wav", 8000, false, 0.8f, MetalClank});
    out.push_back({"SFX/lightout.wav", 22050, false, 0.85f, LightOut});
    out.push_back({"SFX/hithard.wav", 22050, false, 0.9f, HitHard});
    out.push_back({"SFX/addpoint.wav", 22050, true, 0.45f, ScoreTick});
    out.push_back({"SFX/lowhealth.wav", 22050, true, 0.6f, Heartbeat});
    out.push_back({"SFX/scratch1.wav", 22050, false, 0.8f, [](int rate) { return Scratch(rate, 0.42f, 3, 25); }});
    out.push_back({"SFX/scratch2.wav", 22050, false, 0.7f, [](int rate) { return Scratch(rate, 0.16f, 1, 26); }});
}

}  // namespace forge
