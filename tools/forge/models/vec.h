// Small vector, quaternion and matrix helpers for building models.
#pragma once

#include <cmath>
#include <numbers>

namespace forge::models {

// The standard library's π, the same float as the game's: the forge sees no
// folder of the game's but the course designer.
constexpr float kPi = std::numbers::pi_v<float>;
inline float Rad(float degrees) { return degrees * kPi / 180.0f; }

struct V3 {
    float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator-(V3 a) { return {-a.x, -a.y, -a.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline V3 operator*(float s, V3 a) { return a * s; }
inline float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Len(V3 a) { return std::sqrt(Dot(a, a)); }
inline V3 Norm(V3 a) {
    float l = Len(a);
    return l > 1e-8f ? a * (1.0f / l) : V3{0, 0, 0};
}
inline V3 Lerp(V3 a, V3 b, float t) { return a + (b - a) * t; }
inline V3 Mul(V3 a, V3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

struct Q {
    float x = 0, y = 0, z = 0, w = 1;
};
inline Q operator*(Q a, Q b) {  // b first, then a
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Q Conj(Q q) { return {-q.x, -q.y, -q.z, q.w}; }
inline Q QNorm(Q q) {
    float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}
inline Q AxisAngle(V3 axis, float radians) {
    V3 a = Norm(axis);
    float s = std::sin(radians / 2);
    return {a.x * s, a.y * s, a.z * s, std::cos(radians / 2)};
}
inline V3 Rotate(Q q, V3 v) {
    V3 u{q.x, q.y, q.z};
    V3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}
// A turn given in degrees about x (pitch), y (yaw) and z (roll): a point is
// rolled first, then pitched, then turned, as the engine places objects.
inline Q Euler(V3 degrees) {
    return AxisAngle({0, 1, 0}, Rad(degrees.y)) * AxisAngle({1, 0, 0}, Rad(degrees.x)) *
           AxisAngle({0, 0, 1}, Rad(degrees.z));
}
inline float QDot(Q a, Q b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline Q Nlerp(Q a, Q b, float t) {
    if (QDot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return QNorm({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

// The rotation taking the orthonormal frame (d0, n0, d0 x n0) to (d1, n1, d1 x n1);
// n0 and n1 are made perpendicular to d0 and d1 first.
Q FrameRotation(V3 d0, V3 n0, V3 d1, V3 n1);
Q FromMatrix(const float m[3][3]);  // m[row][col], columns are the images of x, y, z

}  // namespace forge::models
