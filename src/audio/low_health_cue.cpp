/*
 * Loads one looping sound, then compares each frame whether it should be heard with whether it is
 * playing, so Play and Stop run only on a change.
 */
#include "audio/low_health_cue.h"

#include <filesystem>

#include "engine/context.h"
#include "state/game_state.h"
#include "state/numbers.h"

namespace {
const char* const kFile = "SFX\\lowhealth.wav";
}  // namespace

void LoadLowHealthCue() {
    auto& g = G();
    std::error_code error;
    // Given the error code, a failed lookup counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(eng::ResolvePath(g.dataPath + kFile), error)) {
        eng::Warn(std::string(kFile) + ": not in the data folder; no warning sound for low health");
        return;
    }
    g.sndLowHealth.Load(g.dataPath + kFile, "sndLowHealth");
    g.sndLowHealth.SetVolume(CLng(g.effectsVolume));
    g.sndLowHealth.SetLooping(true);
}

bool HealthIsLow() {
    auto& g = G();
    return g.health > 0 && g.health < kLowHealth && g.currentAnim != "Dead";
}

void UpdateLowHealthCue() {
    auto& g = G();
    if (!g.sndLowHealth.Exists()) return;
    bool low = HealthIsLow() && !g.gamePaused;
    bool playing = g.sndLowHealth.IsPlaying();
    if (low && !playing) {
        g.sndLowHealth.Play();
    } else if (!low && playing) {
        g.sndLowHealth.Stop();
        // Rewound so that the next warning begins at the start of the sound.
        g.sndLowHealth.SetPlayPosition(0);
    }
}
