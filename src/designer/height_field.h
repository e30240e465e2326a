// A terrain height map in world units: sample (i, j) stands at x = 18 i,
// z = 18 j, and each cell is two triangles split from (i, j) to (i+1, j+1),
// the way the game's terrain answers heights.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace designer {

constexpr float kCellSize = 18.0f;     // world units between samples
constexpr float kHeightScale = 20.0f;  // world height of one sample unit

struct HeightField {
    int width = 0, depth = 0;    // samples along x and z
    std::vector<float> heights;  // world units, row by row along x

    HeightField() = default;
    HeightField(int w, int d) : width(w), depth(d), heights(size_t(w) * d, 0.0f) {}
    float& at(int i, int j) { return heights[size_t(j) * width + i]; }
    float at(int i, int j) const { return heights[size_t(j) * width + i]; }
    float SizeX() const { return (width - 1) * kCellSize; }
    float SizeZ() const { return (depth - 1) * kCellSize; }

    // Height on the triangles, clamped to the field's edge outside it.
    float HeightAt(float x, float z) const;
    // Incline in degrees going from point 1 to point 2, positive uphill.
    float SlopeDegrees(float x1, float z1, float x2, float z2) const;
};

// The ".hmi" file: "HMI1", width, depth, 0, then float samples (height / 20).
std::vector<uint8_t> EncodeHmi(const HeightField& field);

}  // namespace designer
