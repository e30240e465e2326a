/*
 * Loads a whole RIFF WAVE file and walks its chunks, taking the format from "fmt " and the samples
 * from the first "data" chunk, where it stops. The format has to come first because it decides how
 * many bytes make a whole frame. When reading fails, `error` has the reason, but `out` may already
 * hold format fields, so callers should go by the return value.
 */
#include "wave_file.h"

#include <cstring>

#include "file_bytes.h"

namespace eng {
namespace {

// A sound effect is held whole in memory: six minutes of CD sound is plenty.
constexpr size_t kMostWaveBytes = size_t{64} << 20;

// Starts at the last byte, the highest in little-endian order: 0x44 0xAC becomes 0xAC44, or 44100.
// Four bytes are the most that fit.
uint32_t Le(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

bool ReadWave(const std::string& path, WaveData* out, std::string* error) {
    std::vector<uint8_t> file;
    const FileRead read = ReadFileBytes(path, &file, kMostWaveBytes);
    if (read != FileRead::kRead) {
        *error = FileReadProblem(read, path, kMostWaveBytes);
        return false;
    }
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        *error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    // A chunk header takes 8 bytes, so a shorter tail ends the walk and `available` below cannot
    // wrap around.
    while (at + 8 <= file.size()) {
        const uint8_t* chunk = file.data() + at;
        const size_t size = Le(chunk + 4, 4);
        const size_t body = at + 8;
        const size_t available = file.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Both the stated size and the bytes really present must cover the 16 that are read
            // below.
            if (size < 16 || available < 16) {
                *error = "its format chunk is too short";
                return false;
            }
            const uint8_t* f = file.data() + body;
            uint32_t format = Le(f, 2);
            // If the chunk is too short for a sub-format, the code stays 0xFFFE and is refused as
            // not PCM.
            if (format == 0xFFFE && size >= 40 && available >= 40) format = Le(f + 24, 2);  // extensible: the sub-format
            if (format != 1) {
                *error = "its samples are not PCM (format " + std::to_string(format) + ")";
                return false;
            }
            out->channels = static_cast<int>(Le(f + 2, 2));
            out->rate = static_cast<int>(Le(f + 4, 4));
            out->bits = static_cast<int>(Le(f + 14, 2));
            if (out->channels < 1 || out->channels > 2) {
                *error = std::to_string(out->channels) + " channels (mono or stereo only)";
                return false;
            }
            if (out->bits != 8 && out->bits != 16) {
                *error = std::to_string(out->bits) + "-bit samples (8 or 16 only)";
                return false;
            }
            // A stored rate too large for an int turns negative and falls to the lower bound.
            if (out->rate < 1 || out->rate > 384000) {
                *error = "an impossible sample rate " + std::to_string(out->rate);
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                *error = "its samples come before their format";
                return false;
            }
            if (size > available) {
                *error = "its samples are cut short (" + std::to_string(available) + " of " + std::to_string(size) +
                         " bytes)";
                return false;
            }
            // Never zero after the checks above: 16-bit stereo gives 2 * 16 / 8 = 4 bytes, 8-bit
            // mono gives 1.
            const size_t frame = static_cast<size_t>(out->channels * out->bits / 8);
            if (size < frame) {
                *error = "it holds no samples (an empty data chunk)";
                return false;
            }
            // Drops a partial frame at the end: 1003 bytes in frames of 4 leave 1000.
            out->samples.assign(file.begin() + static_cast<std::ptrdiff_t>(body),
                                file.begin() + static_cast<std::ptrdiff_t>(body + size - size % frame));
            return true;
        }
        // Chunks start at even offsets, and the padding byte is not part of the size. A 5-byte
        // chunk at 12 has its body at 20, and the next chunk is at 26.
        at = body + size + (size & 1);
    }
    *error = haveFormat ? "it has no samples (no data chunk)" : "it has no format chunk";
    return false;
}

}  // namespace eng
