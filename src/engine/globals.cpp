// EngineGlobals and MathLib: names, colours and vector arithmetic.
#include <algorithm>
#include <cmath>

#include "engine.h"
#include "math3d.h"
#include "world.h"

namespace {

uint32_t Channel(float c) {
    if (!(c > 0)) return 0;  // also NaN
    if (c >= 1) return 255;
    return static_cast<uint32_t>(std::lround(c * 255.0f));
}
}  // namespace

int EngineGlobals::GetTexture(std::string_view name) { return eng::FindTexture(name); }
int EngineGlobals::GetMaterial(const std::string& name) { return eng::FindMaterial(name); }

// A colour is packed as bytes A, R, G, B from the high byte down, each
// channel 0..1 clamped and rounded to 0..255: opaque white is 0xFFFFFFFF = -1,
// opaque black 0xFF000000.
int32_t EngineGlobals::RGBA(float r, float g, float b, float a) {
    uint32_t packed = Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
    return static_cast<int32_t>(packed);
}

::Vector EngineGlobals::NormalizedVector(float x, float y, float z) { return eng::Normalized({x, y, z}); }

float MathLib::DegToRad(float degrees) { return degrees * eng::kPi / 180.0f; }
float MathLib::RadToDeg(float radians) { return radians * 180.0f / eng::kPi; }
float MathLib::Distance2D(float x1, float z1, float x2, float z2) { return std::hypot(x2 - x1, z2 - z1); }
float MathLib::Distance3D(Vector a, Vector b) { return eng::Length(b - a); }
Vector MathLib::VSubtract(Vector a, Vector b) { return a - b; }
Vector MathLib::VNormalize(Vector v) { return eng::Normalized(v); }

// A level line never reaches another height: its point is then taken a
// billion segment lengths along the line, so no bounds test near the
// level accepts it.
Vector MathLib::SegmentAtHeight(float height, Vector start, Vector end) {
    float dy = end.y - start.y;
    if (dy == 0) {
        Vector far = start + (end - start) * 1e9f;
        return {far.x, height, far.z};
    }
    float t = (height - start.y) / dy;
    Vector p = start + (end - start) * t;
    p.y = height;
    return p;
}
