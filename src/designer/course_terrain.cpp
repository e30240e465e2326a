#include "course_terrain.h"

#include <algorithm>
#include <cmath>

#include "level_rng.h"
#include "pi.h"
#include "steady_math.h"

namespace designer {
namespace {

// The wall is a sheer step crowned by a lip standing above the shelf behind
// it: on the 18-unit height grid even a sheer step smears over a cell, and a
// board crossing it at a slant measures only part of the rise, so the rise
// is made tall enough to read steeper than the return angle from a shallow
// slant. Behind the lip the ground falls back to the shelf.
constexpr float kLip = 150;
// The step stands a cell beyond the foot, so the lamps and snow machines on
// the foot never share a grid cell with it.
constexpr float kStepAt = kBankFoot + kCellSize;
constexpr float kSheer = 1;      // width of the step
constexpr float kLipCrest = 19;  // a grid point always lands on the crest
constexpr float kLipBack = 18;   // the least width of the fall behind the lip
const float kWallTan = Tan(kBankWallDegrees * kPi / 180);

float FloorEdge(const Course& c, float z) { return c.Base(z) + c.bowlDepth; }
float RimTop(const Course& c, float z) {
    return std::max(c.Rim(z) + c.bankHeight, FloorEdge(c, z) + 130);
}
float WallWidth(const Course& c, float z) { return (RimTop(c, z) - FloorEdge(c, z) - 10) / kWallTan; }
// Across from the floor's edge to where the shelf starts behind the lip.
float BankEnd(const Course& c, float z) {
    return std::max(kBankFoot + WallWidth(c, z), kStepAt + kSheer + kLipCrest + kLipBack);
}

}  // namespace

float BankTopAcross(const Course& c, float z) { return c.HalfWidth(z) + BankEnd(c, z); }

float CourseDesignHeight(const Course& c, float x, float z, uint32_t seed) {
    float across = c.Across(x, z);
    float a = std::fabs(across);
    float w = c.HalfWidth(z);
    if (a <= w) {
        float u = a / w;
        float ripple = 2.5f * Fbm2(x / 160, z / 160, seed, 2) * (1 - u * u);
        return Lerp(c.Base(z), c.Line(z), Course::LineMask(across)) + c.bowlDepth * u * u + ripple;
    }
    float t = a - w;
    float edge = FloorEdge(c, z);
    if (t <= kBankFoot) return edge + 10 * (t / kBankFoot) * (t / kBankFoot);
    if (t <= kStepAt) return edge + 10 + 4 * (t - kBankFoot) / (kStepAt - kBankFoot);
    float top = RimTop(c, z);
    float end = BankEnd(c, z);
    if (t <= kStepAt + kSheer) return Lerp(edge + 14, top + kLip, (t - kStepAt) / kSheer);
    if (t <= kStepAt + kSheer + kLipCrest) return top + kLip;
    if (t <= end) return Lerp(top + kLip, top, (t - kStepAt - kSheer - kLipCrest) / (end - kStepAt - kSheer - kLipCrest));
    // Above the wall the mountain keeps climbing, in hummocks that grow with distance.
    float beyond = t - end;
    float hills = 0.5f * (1 + Fbm2(x / 700, z / 700, seed + 17, 4));
    float grow = std::min(1.0f, beyond / 400);
    return top + beyond * 0.18f + hills * 260 * grow + 30 * grow * Fbm2(x / 120, z / 120, seed + 31, 2);
}

HeightField BuildCourseTerrain(const Course& c, uint32_t seed) {
    int depth = int(std::lround(c.zFieldEnd / kCellSize)) + 1;
    HeightField f(kCourseFieldWidth, depth);
    for (int j = 0; j < depth; ++j)
        for (int i = 0; i < f.width; ++i) f.at(i, j) = CourseDesignHeight(c, i * kCellSize, j * kCellSize, seed);
    return f;
}

}  // namespace designer
