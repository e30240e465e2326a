// The WAV reader, the one judge of a sound file with or without a device:
// a refusal with a reason, or a sound of a format the device can play,
// whole frames only, whose length the engine's clock can run on.
#include <cmath>

#include "support.h"
#include "wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::WriteInput("sound.wav", data, size);
    eng::WaveData wave;
    std::string error;
    if (!eng::ReadWave(path, &wave, &error)) {
        fuzz::Require(!error.empty(), "a refused sound without a reason");
        return 0;
    }
    fuzz::Require(wave.channels >= 1 && wave.channels <= 2 && (wave.bits == 8 || wave.bits == 16) && wave.rate > 0,
                  "an accepted sound with an impossible format");
    const size_t frame = static_cast<size_t>(wave.channels * wave.bits / 8);
    fuzz::Require(!wave.samples.empty() && wave.samples.size() % frame == 0,
                  "an accepted sound without samples or ending in part of a frame");
    const double seconds = wave.Seconds();
    fuzz::Require(std::isfinite(seconds) && seconds > 0, "an accepted sound whose length is not a length");
    return 0;
}
