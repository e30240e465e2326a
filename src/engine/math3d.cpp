/*
 * Does the 3D arithmetic for placing objects: quaternions, 4x4 matrices, their products and
 * inverses, and a segment against triangle test. Matrices are indexed m[row][column] and act on
 * column vectors, so the right-hand factor of a product works first and a translation sits in the
 * last column. Quaternion products keep the same order, and FromQuat carries them over into
 * matrices. Angles are in radians. The functions share no state, so they may be called in any
 * order.
 */
#include "math3d.h"

#include <algorithm>
#include <utility>

namespace eng {

// The half angle goes into the quaternion because it acts twice when it rotates a vector. A
// quarter turn about y gives y = w = 0.7071.
Quat QuatFromAxisAngle(Vector axis, float radians) {
    Vector n = Normalized(axis);
    float s = std::sin(radians * 0.5f);
    return {n.x * s, n.y * s, n.z * s, std::cos(radians * 0.5f)};
}

// The Hamilton product: the result turns by b first, then by a.
Quat QuatMultiply(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// A zero quaternion has no direction to keep, so it yields the default Quat instead of a division
// by zero.
Quat QuatNormalized(Quat q) {
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len <= 0) return Quat{};
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// Expects unit quaternions, since their dot product is read as the cosine of the angle between
// them. Negating b is harmless because q and -q are the same rotation.
Quat QuatSlerp(Quat a, Quat b, float t) {
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosom < 0) {  // take the short way round
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // Plain linear weights stay in use for nearly equal inputs, where sinom approaches 0 and
    // rounding could push cosom above 1, outside the domain of acos.
    float k0 = 1 - t, k1 = t;
    if (cosom < 0.9995f) {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        k0 = std::sin((1 - t) * omega) / sinom;
        k1 = std::sin(t * omega) / sinom;
    }
    // The linear weights cut across the arc and leave the result slightly short, so it is brought
    // back to unit length.
    return QuatNormalized({a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1,
                           a.w * k0 + b.w * k1});
}

Mat4 Mat4::Identity() {
    Mat4 r{};
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
    return r;
}

Mat4 Mat4::Translation(Vector t) {
    Mat4 r = Identity();
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Mat4 Mat4::Scale(Vector s) {
    Mat4 r = Identity();
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Mat4 Mat4::RotationX(float a) {
    Mat4 r = Identity();
    float c = std::cos(a), s = std::sin(a);
    r.m[1][1] = c;
    r.m[1][2] = -s;
    r.m[2][1] = s;
    r.m[2][2] = c;
    return r;
}

// The sine signs are mirrored compared with X and Z because the turn runs from z towards x: a
// quarter turn takes +z to +x.
Mat4 Mat4::RotationY(float a) {
    Mat4 r = Identity();
    float c = std::cos(a), s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][2] = s;
    r.m[2][0] = -s;
    r.m[2][2] = c;
    return r;
}

Mat4 Mat4::RotationZ(float a) {
    Mat4 r = Identity();
    float c = std::cos(a), s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

// Needs a unit quaternion, otherwise the result is no pure rotation. With y = w = 0.7071, yy and
// wy are 0.5, so m[0][0] is 0 and m[0][2] is 1, as in RotationY of a quarter turn.
Mat4 Mat4::FromQuat(Quat q) {
    Mat4 r = Identity();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0][0] = 1 - 2 * (yy + zz);
    r.m[0][1] = 2 * (xy - wz);
    r.m[0][2] = 2 * (xz + wy);
    r.m[1][0] = 2 * (xy + wz);
    r.m[1][1] = 1 - 2 * (xx + zz);
    r.m[1][2] = 2 * (yz - wx);
    r.m[2][0] = 2 * (xz - wy);
    r.m[2][1] = 2 * (yz + wx);
    r.m[2][2] = 1 - 2 * (xx + yy);
    return r;
}

// Translation(t) * FromQuat(q) * Scale(s) without the multiplications by the
// zeros and ones of those matrices: what is left of each sum is one term,
// added to 0 as the full product adds it (so a -0 comes out as 0 there too).
Mat4 Mat4::FromTRS(Vector t, Quat q, Vector s) {
    Mat4 r = FromQuat(q);
    const float scale[3] = {s.x, s.y, s.z};
    // Column j takes scale[j], which scales along the object's own axes before the rotation.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = 0.0f + r.m[i][j] * scale[j];
    r.m[0][3] = 0.0f + t.x;
    r.m[1][3] = 0.0f + t.y;
    r.m[2][3] = 0.0f + t.z;
    return r;
}

// The bottom row is ignored and nothing is divided by w, so this suits placements, not perspective
// projections.
Vector Mat4::TransformPoint(Vector p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the last column, so moving an object does not change its directions; scale still
// changes their length.
Vector Mat4::TransformDirection(Vector d) const {
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z,
            m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

namespace {

// A placement: the bottom row is 0 0 0 1 and the last column finite.
bool IsPlacement(const Mat4& a) {
    // The last column must be finite because 0 times an infinity or NaN is NaN, a term the
    // shortcut would lose.
    return a.m[3][0] == 0 && a.m[3][1] == 0 && a.m[3][2] == 0 && a.m[3][3] == 1 && std::isfinite(a.m[0][3]) &&
           std::isfinite(a.m[1][3]) && std::isfinite(a.m[2][3]);
}

}  // namespace

Mat4 operator*(const Mat4& a, const Mat4& b) {
    // Nearly every product is of two placements. The terms their bottom rows
    // make zero are left out and the others summed in the same order, which
    // gives the full product's floats (the sums start at 0 and never hold -0,
    // so an added zero changes nothing).
    if (IsPlacement(a) && IsPlacement(b)) {
        Mat4 r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                float sum = 0;
                sum += a.m[i][0] * b.m[0][j];
                sum += a.m[i][1] * b.m[1][j];
                sum += a.m[i][2] * b.m[2][j];
                r.m[i][j] = sum;
            }
            float sum = 0;
            sum += a.m[i][0] * b.m[0][3];
            sum += a.m[i][1] * b.m[1][3];
            sum += a.m[i][2] * b.m[2][3];
            // The bottom row of b ends in 1, so this term needs no multiplication.
            sum += a.m[i][3];
            r.m[i][3] = sum;
        }
        r.m[3][0] = r.m[3][1] = r.m[3][2] = 0;
        r.m[3][3] = 1;
        return r;
    }
    Mat4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// A matrix with no usable pivot gives the identity, with no other sign of failure to the caller.
Mat4 Inverse(const Mat4& src) {
    // Gauss-Jordan with partial pivoting on a double copy.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = src.m[i][j];
            a[i][j + 4] = i == j ? 1 : 0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-12) return Mat4::Identity();
        // Whole rows of eight are swapped, so the right half records every step and ends as the
        // inverse.
        if (pivot != col)
            for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
        double inv = 1.0 / a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] *= inv;
        // Clearing the column above the pivot as well as below it makes back substitution
        // unnecessary.
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            // Copied first, because the loop below overwrites a[r][col] before it reaches the
            // right half.
            double f = a[r][col];
            if (f == 0) continue;
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[col][j];
        }
    }
    Mat4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = static_cast<float>(a[i][j + 4]);
    return r;
}

// A point is scaled, turned about z, x and y in that order, then moved. With scale 2, a quarter
// turn about y and position (10, 0, 0), the point (0, 0, 1) becomes (0, 0, 2), (2, 0, 0), then
// (12, 0, 0).
Mat4 Transform::Matrix() const {
    return Mat4::Translation(position) * Mat4::RotationY(rotation.y) * Mat4::RotationX(rotation.x) *
           Mat4::RotationZ(rotation.z) * Mat4::Scale(scale);
}

// Hits count from either side of the triangle. tOut may be null and is written only on a hit, as
// the fraction of the way from start to end.
bool SegmentHitsTriangle(Vector start, Vector end, Vector a, Vector b, Vector c, float* tOut) {
    // Moller-Trumbore in double precision: level coordinates reach thousands
    // of units, where float round-off would miss edge hits.
    double dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
    double e1x = b.x - a.x, e1y = b.y - a.y, e1z = b.z - a.z;
    double e2x = c.x - a.x, e2y = c.y - a.y, e2z = c.z - a.z;
    double px = dy * e2z - dz * e2y, py = dz * e2x - dx * e2z, pz = dx * e2y - dy * e2x;
    double det = e1x * px + e1y * py + e1z * pz;
    // The determinant grows with the square of the edges and with the segment's length, so the
    // limit does too. A segment of zero length gives 0 <= 0 and is rejected before the division.
    double scale = std::fabs(e1x) + std::fabs(e1y) + std::fabs(e1z) + std::fabs(e2x) +
                   std::fabs(e2y) + std::fabs(e2z);
    if (std::fabs(det) <= 1e-12 * scale * scale * (std::fabs(dx) + std::fabs(dy) + std::fabs(dz)))
        return false;  // parallel to the triangle's plane (or a degenerate triangle)
    double inv = 1.0 / det;
    double sx = start.x - a.x, sy = start.y - a.y, sz = start.z - a.z;
    double u = (sx * px + sy * py + sz * pz) * inv;
    // The small margin keeps a hit on an edge shared by two triangles from slipping between them.
    const double eps = 1e-9;
    if (u < -eps || u > 1 + eps) return false;
    double qx = sy * e1z - sz * e1y, qy = sz * e1x - sx * e1z, qz = sx * e1y - sy * e1x;
    double v = (dx * qx + dy * qy + dz * qz) * inv;
    if (v < -eps || u + v > 1 + eps) return false;
    // For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) and a segment from (0.25, 0.25, 2) to (0.25,
    // 0.25, -2), det is 4, u and v are 0.25 and t is 2 / 4 = 0.5.
    double t = (e2x * qx + e2y * qy + e2z * qz) * inv;
    if (t < -eps || t > 1 + eps) return false;
    // The margin admits t slightly outside 0 to 1, so it is clamped to keep the hit on the
    // segment.
    if (tOut) *tOut = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return true;
}

}  // namespace eng
