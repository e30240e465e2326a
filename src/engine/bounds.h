// Axis-aligned boxes round models, for turning away what cannot matter (a
// segment that passes an object by, an object out of view). A skinned vertex
// is a weighted mean of its bones' carryings of it, so it stays inside the
// box of the boxes of each bone's vertices carried by that bone.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "math3d.h"

namespace eng {

struct ModelData;

struct Box {
    Vector low{0, 0, 0}, high{0, 0, 0};
    bool empty = true;
    void Add(Vector p) {
        if (empty) {
            low = high = p;
            empty = false;
            return;
        }
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    void Add(const Box& b) {
        if (b.empty) return;
        Add(b.low);
        Add(b.high);
    }
    // The box of this box carried by an affine matrix: its centre carried,
    // its half extents through the matrix's absolute values.
    void AddCarried(const Box& b, const Mat4& m) {
        if (b.empty) return;
        Vector centre = (b.low + b.high) * 0.5f, half = (b.high - b.low) * 0.5f;
        Vector c = m.TransformPoint(centre);
        Vector reach{std::fabs(m.m[0][0]) * half.x + std::fabs(m.m[0][1]) * half.y + std::fabs(m.m[0][2]) * half.z,
                     std::fabs(m.m[1][0]) * half.x + std::fabs(m.m[1][1]) * half.y + std::fabs(m.m[1][2]) * half.z,
                     std::fabs(m.m[2][0]) * half.x + std::fabs(m.m[2][1]) * half.y + std::fabs(m.m[2][2]) * half.z};
        Add(c - reach);
        Add(c + reach);
    }
};

// Where a model's vertices are as built: all of them, those each bone moves
// (by bone index), and those no bone moves.
struct ModelBounds {
    Box all;
    std::vector<Box> perBone;
    Box unskinned;
};

ModelBounds MeasureModelBounds(const ModelData& model);

}  // namespace eng
