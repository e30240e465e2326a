#include "loaders/hmi_heightmap.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "file_bytes.h"

namespace eng {

namespace {

uint32_t LittleEndian32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

constexpr size_t kHeaderSize = 16;

}  // namespace

bool ReadHmiHeightMap(const std::string& path, HeightMapData* out, std::string* error) {
    std::vector<unsigned char> bytes;
    const FileRead read = ReadFileBytes(path, &bytes);
    if (read == FileRead::kCannotOpen) {
        *error = "cannot be opened";
        return false;
    }
    if (read == FileRead::kCannotRead) {
        *error = "cannot be read";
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
    uint64_t samples = static_cast<uint64_t>(width) * depth;
    uint64_t expected = kHeaderSize + samples * 4;
    if (bytes.size() != expected) {
        *error = "the file is " + std::to_string(bytes.size()) + " bytes, but a " + std::to_string(width) + " x " +
                 std::to_string(depth) + " grid needs " + std::to_string(expected);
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
        out->heights[i] = value;
    }
    return true;
}

}  // namespace eng
