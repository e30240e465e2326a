/*
 * Turns a course into a height map by asking CourseDesignHeight for each grid point. Heights work
 * outward from the middle: a bowl-shaped floor, a curved bank foot, a straight wall, then climbing
 * mountain. From the floor's edge outward each zone starts at the height where the last one ended,
 * so the slope has no steps.
 */
#include "course_terrain.h"

#include <algorithm>
#include <cmath>

#include "level_rng.h"

namespace forge::levels {
namespace {

constexpr float kBowl = 15;  // the floor's edges stand this much above its middle
const float kWallTan = std::tan(kBankWallDegrees * 3.14159265f / 180);

float FloorEdge(const Course& c, float z) { return c.Base(z) + kBowl; }
float RimTop(const Course& c, float z) {
    // At least 130 above the floor's edge, so the wall, which starts 10 up, always has 120 or more
    // to climb.
    return std::max(c.Rim(z) + kBankHeight, FloorEdge(c, z) + 130);
}
float WallWidth(const Course& c, float z) { return (RimTop(c, z) - FloorEdge(c, z) - 10) / kWallTan; }

}  // namespace

float BankTopAcross(const Course& c, float z) { return c.HalfWidth(z) + kBankFoot + WallWidth(c, z); }

float CourseDesignHeight(const Course& c, float x, float z, uint32_t seed) {
    float across = c.Across(x, z);
    float a = std::fabs(across);
    float w = c.HalfWidth(z);
    if (a <= w) {
        float u = a / w;
        // The last factor fades the ripple to nothing at the floor's edge.
        float ripple = 2.5f * Fbm2(x / 160, z / 160, seed, 2) * (1 - u * u);
        return Lerp(c.Base(z), c.Line(z), Course::LineMask(across)) + kBowl * u * u + ripple;
    }
    float t = a - w;
    float edge = FloorEdge(c, z);
    if (t <= kBankFoot) return edge + 10 * (t / kBankFoot) * (t / kBankFoot);
    float wall = WallWidth(c, z);
    float top = RimTop(c, z);
    if (t <= kBankFoot + wall) return Lerp(edge + 10, top, (t - kBankFoot) / wall);
    // Above the wall the mountain keeps climbing, in hummocks that grow with distance.
    float beyond = t - kBankFoot - wall;
    float hills = 0.5f * (1 + Fbm2(x / 700, z / 700, seed + 17, 4));
    // Zero at the wall's top and 0.25 after 100 units, so the hummocks start without a jump.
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

}  // namespace forge::levels
