// The WAV readers: the length the engine's clock gives a sound, and (once
// the audio device's reader is in) the samples it plays.
#include <cmath>

#include "audio.h"
#include "support.h"
#if __has_include("openal/wave_file.h")
#include "openal/wave_file.h"
#define FROSTRIKE_FUZZ_WAVE_SAMPLES 1
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::WriteInput("sound.wav", data, size);
    int32_t rate = 0;
    double seconds = eng::WaveDurationSeconds(path, &rate);
    fuzz::Require(seconds == -1 || (std::isfinite(seconds) && seconds >= 0), "a sound length that is not a length");
#ifdef FROSTRIKE_FUZZ_WAVE_SAMPLES
    eng::openal::WaveData wave;
    std::string error;
    if (eng::openal::ReadWave(path, &wave, &error)) {
        fuzz::Require(wave.channels >= 1 && wave.channels <= 2 && (wave.bits == 8 || wave.bits == 16) && wave.rate > 0,
                      "an accepted sound with an impossible format");
        fuzz::Require(wave.samples.size() % static_cast<size_t>(wave.channels * wave.bits / 8) == 0,
                      "an accepted sound ends in part of a frame");
    } else {
        fuzz::Require(!error.empty(), "a refused sound without a reason");
    }
#endif
    return 0;
}
