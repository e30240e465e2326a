// The sound effects: 16-bit PCM at the rate the game plays them, of a
// sensible length, never clipped, not silent, and loops that join smoothly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "generated_folder.h"

using namespace forge_test;

namespace {

struct Case {
    const char* file;
    int rate;
    bool loops;
    float minSeconds, maxSeconds;
};

const Case kSounds[] = {
    {"snowblow.wav", 22050, true, 1.0f, 8},  {"boarding.wav", 22050, true, 1.0f, 8},
    {"iceboard.wav", 22050, true, 1.0f, 8},  {"bimpact.wav", 22050, false, 0.2f, 1.5f},
    {"jump.wav", 22050, false, 0.2f, 1.0f},  {"wind.wav", 22050, true, 2.0f, 10},
    {"1pistol.wav", 22050, false, 0.3f, 1.5f},
    // Played at 12000 Hz and about 8000 Hz, so authored at those rates.
    {"1uzi.wav", 12000, false, 0.1f, 0.5f},  {"mclank.wav", 8000, false, 0.3f, 1.5f},
    {"cockgun.wav", 22050, false, 0.2f, 1.0f}, {"explode.wav", 22050, false, 1.0f, 4},
    {"lightout.wav", 22050, false, 0.4f, 2},  {"hithard.wav", 22050, false, 0.1f, 0.8f},
    {"addpoint.wav", 22050, true, 0.1f, 1},   {"scratch1.wav", 22050, false, 0.2f, 1},
    {"scratch2.wav", 22050, false, 0.08f, 0.5f},
    // The game's own: the low-health heartbeat.
    {"lowhealth.wav", 22050, true, 0.5f, 2},
};

}  // namespace

TEST(Sounds, EachIsPcmAtItsRateAndLength) {
    for (const Case& c : kSounds) {
        Wave w = ReadWave(FreshFolder() / "SFX" / c.file);
        EXPECT_TRUE(w.pcm16) << c.file;
        EXPECT_EQ(w.channels, 1) << c.file;
        EXPECT_EQ(w.rate, c.rate) << c.file;
        float seconds = float(w.samples.size()) / float(std::max(1, w.rate));
        EXPECT_GE(seconds, c.minSeconds) << c.file;
        EXPECT_LE(seconds, c.maxSeconds) << c.file;
    }
}

TEST(Sounds, PeaksAreLoudButNeverClipped) {
    for (const Case& c : kSounds) {
        Wave w = ReadWave(FreshFolder() / "SFX" / c.file);
        ASSERT_FALSE(w.samples.empty()) << c.file;
        float peak = 0;
        size_t atRail = 0;
        for (float s : w.samples) {
            peak = std::max(peak, std::fabs(s));
            if (std::fabs(s) > 0.999f) ++atRail;
        }
        EXPECT_LE(peak, 0.97f) << c.file;
        EXPECT_GE(peak, 0.3f) << c.file << " is too quiet";
        EXPECT_EQ(atRail, 0u) << c.file;
    }
}

TEST(Sounds, LoopsRunFromTheirEndIntoTheirStartWithoutAClick) {
    for (const Case& c : kSounds) {
        if (!c.loops) continue;
        Wave w = ReadWave(FreshFolder() / "SFX" / c.file);
        ASSERT_GT(w.samples.size(), 100u) << c.file;
        std::vector<float> steps;
        for (size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::fabs(w.samples[i] - w.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        float typical = steps[steps.size() * 99 / 100];
        float seam = std::fabs(w.samples.front() - w.samples.back());
        EXPECT_LE(seam, typical) << c.file << " clicks where it loops";
    }
}

TEST(Sounds, OneShotsStartAndEndAtRest) {
    for (const Case& c : kSounds) {
        if (c.loops) continue;
        Wave w = ReadWave(FreshFolder() / "SFX" / c.file);
        ASSERT_FALSE(w.samples.empty()) << c.file;
        EXPECT_LT(std::fabs(w.samples.front()), 0.02f) << c.file;
        EXPECT_LT(std::fabs(w.samples.back()), 0.02f) << c.file;
    }
}

TEST(Sounds, TheLowHealthCueIsAHeartbeatUnlikeEveryOtherSound) {
    Wave w = ReadWave(FreshFolder() / "SFX" / "lowhealth.wav");
    ASSERT_EQ(w.rate, 22050);
    // Loudness in hundredths of a second: two beats a loop, lub and a softer
    // dub, each rising out of near silence.
    const size_t window = static_cast<size_t>(w.rate) / 100;
    std::vector<float> level;
    for (size_t at = 0; at + window <= w.samples.size(); at += window) {
        float sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += w.samples[i] * w.samples[i];
        level.push_back(std::sqrt(sum / float(window)));
    }
    const float loudest = *std::max_element(level.begin(), level.end());
    std::vector<size_t> beats;
    bool quiet = true;
    for (size_t k = 0; k < level.size(); ++k) {
        if (quiet && level[k] > 0.2f * loudest) beats.push_back(k), quiet = false;
        if (level[k] < 0.06f * loudest) quiet = true;
    }
    ASSERT_EQ(beats.size(), 2u);
    EXPECT_GT(beats[1] - beats[0], 15u) << "beats at least 0.15 s apart";
    // The lub is the louder, and strikes at once (the loop's join leaves it whole).
    auto peakFrom = [&](size_t k) { return *std::max_element(level.begin() + long(k), level.begin() + long(k + 10)); };
    EXPECT_GT(peakFrom(beats[0]), peakFrom(beats[1]));
    EXPECT_GT(level[beats[0]], 0.6f * loudest) << "a lub that swells slowly was folded into the loop's join";
    // A low thud, not a hiss: few crossings of zero a second.
    size_t crossings = 0;
    for (size_t i = 1; i < w.samples.size(); ++i) crossings += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
    EXPECT_LT(float(crossings) / (float(w.samples.size()) / float(w.rate)), 400.0f);
    // None of the other effects is the same sound.
    for (const Case& c : kSounds) {
        if (std::string(c.file) == "lowhealth.wav") continue;
        EXPECT_NE(ReadWave(FreshFolder() / "SFX" / c.file).samples, w.samples) << c.file;
    }
}
