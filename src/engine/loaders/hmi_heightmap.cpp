#include "loaders/hmi_heightmap.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

#include "file_bytes.h"

namespace eng {

namespace {

uint32_t LittleEndian32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

constexpr size_t kHeaderSize = 16;
// A grid of at most 2^26 samples (8192 x 8192, a 256 MB file): far more than
// any course needs, and a size a reader can hold.
constexpr uint64_t kMostSamples = uint64_t{1} << 26;
// Samples are scaled by the level's height scale (20): beyond this the
// ground lies where no rider, camera or float position can follow.
constexpr float kHighestSample = 100000;

}  // namespace

bool ReadHmiHeightMap(const std::string& path, HeightMapData* out, std::string* error) {
    std::vector<unsigned char> bytes;
    const size_t limit = kHeaderSize + kMostSamples * 4;
    const FileRead read = ReadFileBytes(path, &bytes, limit);
    if (read != FileRead::kRead) {
        *error = FileReadProblem(read, path, limit);
        return false;
    }
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), "HMI1", 4) != 0) {
        *error = "not an HMI1 height map";
        return false;
    }
    uint32_t width = LittleEndian32(&bytes[4]);
    uint32_t depth = LittleEndian32(&bytes[8]);
    if (LittleEndian32(&bytes[12]) != 0) {
        *error = "the reserved header word is not 0";
        return false;
    }
    if (width < 2 || depth < 2) {
        *error = "a grid of " + std::to_string(width) + " x " + std::to_string(depth) + " samples (at least 2 x 2)";
        return false;
    }
    // Both sides are below 2^32, so their product fits 64 bits; the bytes it
    // needs are compared with what the file holds before anything is made.
    const uint64_t samples = static_cast<uint64_t>(width) * depth;
    const uint64_t held = (bytes.size() - kHeaderSize) / 4;
    if (samples > kMostSamples || samples != held || (bytes.size() - kHeaderSize) % 4 != 0) {
        *error = "the file is " + std::to_string(bytes.size()) + " bytes, but a " + std::to_string(width) + " x " +
                 std::to_string(depth) + " grid needs " +
                 (samples > kMostSamples ? "more than the " + std::to_string(kMostSamples) + " samples a map may have"
                                         : std::to_string(kHeaderSize + samples * 4));
        return false;
    }
    out->width = static_cast<int>(width);
    out->depth = static_cast<int>(depth);
    out->heights.resize(samples);
    for (uint64_t i = 0; i < samples; ++i) {
        uint32_t raw = LittleEndian32(&bytes[kHeaderSize + i * 4]);
        float value;
        std::memcpy(&value, &raw, 4);
        if (!std::isfinite(value)) {
            *error = "sample " + std::to_string(i % width) + ", " + std::to_string(i / width) + " is not a number";
            return false;
        }
        if (std::fabs(value) > kHighestSample) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%g", static_cast<double>(value));
            *error = "sample " + std::to_string(i % width) + ", " + std::to_string(i / width) + " is " + shown +
                     ", beyond the " + std::to_string(static_cast<int>(kHighestSample)) + " a height may be";
            return false;
        }
        out->heights[i] = value;
    }
    return true;
}

}  // namespace eng
