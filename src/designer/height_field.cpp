#include "height_field.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pi.h"
#include "steady_math.h"

namespace designer {

float HeightField::HeightAt(float x, float z) const {
    // In double, as the game reads the map: on a bank's sheer cells a float
    // fraction is off by more than an object's footing allows.
    double gx = std::clamp(double(x) / kCellSize, 0.0, double(width - 1));
    double gz = std::clamp(double(z) / kCellSize, 0.0, double(depth - 1));
    int i = std::min(int(gx), width - 2);
    int j = std::min(int(gz), depth - 2);
    double fx = gx - i, fz = gz - j;
    double h00 = at(i, j), h11 = at(i + 1, j + 1);
    // The diagonal runs from (i, j) to (i + 1, j + 1).
    if (fx >= fz) return float(h00 + (at(i + 1, j) - h00) * fx + (h11 - at(i + 1, j)) * fz);
    return float(h00 + (h11 - at(i, j + 1)) * fx + (at(i, j + 1) - h00) * fz);
}

float HeightField::SlopeDegrees(float x1, float z1, float x2, float z2) const {
    float run = Hypot(x2 - x1, z2 - z1);
    if (run <= 0) return 0;
    return Atan2(HeightAt(x2, z2) - HeightAt(x1, z1), run) * kDegreesPerRadian;
}

std::vector<uint8_t> EncodeHmi(const HeightField& field) {
    std::vector<uint8_t> out(16 + field.heights.size() * 4);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int b = 0; b < 4; ++b) out[at + b] = uint8_t(v >> (8 * b));
    };
    std::memcpy(out.data(), "HMI1", 4);
    put32(4, uint32_t(field.width));
    put32(8, uint32_t(field.depth));
    put32(12, 0);
    for (size_t k = 0; k < field.heights.size(); ++k) {
        float sample = field.heights[k] / kHeightScale;
        uint32_t bits;
        std::memcpy(&bits, &sample, 4);
        put32(16 + 4 * k, bits);
    }
    return out;
}

}  // namespace designer
