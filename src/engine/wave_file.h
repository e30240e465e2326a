// RIFF WAVE files with PCM samples: 8-bit (unsigned) or 16-bit (signed,
// little-endian), mono or stereo, any rate. The one judge of a sound file:
// the engine's clock takes its length from here and a sound device plays
// its samples, so a file is accepted or refused alike with or without one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct WaveData {
    int channels = 0, bits = 0, rate = 0;
    std::vector<uint8_t> samples;  // whole frames only
    double Seconds() const {
        const size_t frame = static_cast<size_t>(channels * bits / 8);
        return frame > 0 && rate > 0 ? static_cast<double>(samples.size() / frame) / rate : 0;
    }
};

// False with the reason when the file is not such a sound (or holds no
// samples at all).
bool ReadWave(const std::string& path, WaveData* out, std::string* error);

}  // namespace eng
