/*
 * Turns two pairs of directions into the quaternion that carries one onto the other. FrameRotation
 * squares each pair into an orthonormal basis, multiplies the second basis by the transpose of the
 * first, and hands that matrix to FromMatrix, which reads off the normalised quaternion.
 */
#include "vec.h"

namespace forge::models {

Q FromMatrix(const float m[3][3]) {
    Q q;
    float trace = m[0][0] + m[1][1] + m[2][2];
    // Each branch divides by four times the component it takes from the diagonal, so the branches
    // pick one that is not near zero. A half turn about x has diagonal 1, -1, -1 and trace -1: s
    // is 4, x is 1 and w is 0.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q.w = 0.25f * s;
        q.x = (m[2][1] - m[1][2]) / s;
        q.y = (m[0][2] - m[2][0]) / s;
        q.z = (m[1][0] - m[0][1]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
        q.w = (m[2][1] - m[1][2]) / s;
        q.x = 0.25f * s;
        q.y = (m[0][1] + m[1][0]) / s;
        q.z = (m[0][2] + m[2][0]) / s;
    } else if (m[1][1] > m[2][2]) {
        float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
        q.w = (m[0][2] - m[2][0]) / s;
        q.x = (m[0][1] + m[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (m[1][2] + m[2][1]) / s;
    } else {
        float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
        q.w = (m[1][0] - m[0][1]) / s;
        q.x = (m[0][2] + m[2][0]) / s;
        q.y = (m[1][2] + m[2][1]) / s;
        q.z = 0.25f * s;
    }
    return QNorm(q);
}

namespace {
void Basis(V3 d, V3 n, V3 out[3]) {
    d = Norm(d);
    n = Norm(n - d * Dot(n, d));
    if (Len(n) < 1e-6f) {  // n parallel to d: any perpendicular will do
        // The y axis serves unless d nearly lies along it, where the cross product would shrink
        // towards zero.
        V3 t = std::fabs(d.y) < 0.9f ? V3{0, 1, 0} : V3{1, 0, 0};
        n = Norm(Cross(t, d));
    }
    out[0] = d;
    out[1] = n;
    out[2] = Cross(d, n);
}
}  // namespace

Q FrameRotation(V3 d0, V3 n0, V3 d1, V3 n1) {
    V3 a[3], b[3];
    Basis(d0, n0, a);
    Basis(d1, n1, b);
    // R = B * A^T
    float m[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            float s = 0;
            for (int k = 0; k < 3; ++k) {
                float bk[3] = {b[k].x, b[k].y, b[k].z};
                float ak[3] = {a[k].x, a[k].y, a[k].z};
                s += bk[r] * ak[c];
            }
            m[r][c] = s;
        }
    return FromMatrix(m);
}

}  // namespace forge::models
