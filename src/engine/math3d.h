// Small vector and matrix helpers of the CPU-side world.
//
// Matrices here are column-vector matrices (p' = M * p, translation in the
// last column), unlike the row layout Camera::GetMatrix hands to the game.
#pragma once

#include <cmath>
#include <numbers>

#include "engine.h"

// Vector is the game's type (global), so its operators live beside it.
inline Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector operator*(Vector a, float s) { return {a.x * s, a.y * s, a.z * s}; }

namespace eng {

// The one π of the program: every folder above the engine takes it from here.
inline constexpr float kPi = std::numbers::pi_v<float>;

inline float Dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector Cross(Vector a, Vector b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vector a) { return std::sqrt(Dot(a, a)); }
inline Vector Normalized(Vector a) {
    float len = Length(a);
    return len > 0 ? a * (1.0f / len) : Vector{0, 0, 0};
}

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};
Quat QuatFromAxisAngle(Vector axis, float radians);
Quat QuatMultiply(Quat a, Quat b);  // the rotation b first, then a
Quat QuatSlerp(Quat a, Quat b, float t);
Quat QuatNormalized(Quat q);

struct Mat4 {
    float m[4][4];  // m[row][col]
    static Mat4 Identity();
    static Mat4 Translation(Vector t);
    static Mat4 Scale(Vector s);
    static Mat4 RotationX(float radians);
    static Mat4 RotationY(float radians);
    static Mat4 RotationZ(float radians);
    static Mat4 FromQuat(Quat q);
    // Translation * rotation * scale.
    static Mat4 FromTRS(Vector t, Quat r, Vector s);
    Vector TransformPoint(Vector p) const;
    Vector TransformDirection(Vector d) const;
};
Mat4 operator*(const Mat4& a, const Mat4& b);
Mat4 Inverse(const Mat4& m);  // general inverse; identity if singular

// Placement of an object: position, rotation in radians about x, y, z, scale.
// The rotation order is roll, pitch, yaw: a point of the object is scaled,
// turned about z, then about x, then about y, then moved to the position:
//   world = T(position) * Ry(y) * Rx(x) * Rz(z) * S(scale) * local.
// Each R is the plain right-hand-rule rotation matrix: Ry(a) takes +z towards
// +x (x' = x cos a + z sin a, z' = -x sin a + z cos a), Rx(a) takes +y
// towards +z, Rz(a) takes +x towards +y. So a heading yaw keeps the object
// upright, and a tilt by GetSlopeAngle lifts the side the ground rises to.
struct Transform {
    Vector position{0, 0, 0};
    Vector rotation{0, 0, 0};
    Vector scale{1, 1, 1};
    Mat4 Matrix() const;
};

// Exact segment-triangle test (both faces). Returns true with the segment
// parameter t in [0, 1] of the crossing.
bool SegmentHitsTriangle(Vector start, Vector end, Vector a, Vector b, Vector c, float* t);

}  // namespace eng
