/*
 * Builds simple solids as triangles with normals, texture coordinates and joint bindings, and
 * adjusts finished parts. The shape functions append to a part and count their indices from the
 * vertices already there, so several shapes can share one part. Boxes are made of quads and quads
 * of single triangles, while tubes and ellipsoids write shared vertex grids. ShiftPart and
 * InflatePart move every vertex the part holds at that moment, so it matters when they are called.
 */
#include "shapes.h"

#include <cmath>
#include <map>

namespace forge::models {

void AddTriangle(Part& part, const Vert& a, const Vert& b, const Vert& c) {
    uint32_t first = static_cast<uint32_t>(part.verts.size());
    part.verts.push_back(a);
    part.verts.push_back(b);
    part.verts.push_back(c);
    part.indices.insert(part.indices.end(), {first, first + 1, first + 2});
}

namespace {
Vert MakeVert(V3 p, V3 n, float u, float v, int joint) {
    Vert out;
    out.p = p;
    out.n = Norm(n);
    out.u = u;
    out.v = v;
    out.joint = joint;
    return out;
}
float Mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void AddTube(Part& part, int joint, V3 a, V3 b, float ra, float rb, int sides, UvRect uv, V3 side, float flat) {
    V3 axis = Norm(b - a);
    V3 s = Norm(side - axis * Dot(side, axis));
    // A side parallel to the axis leaves nothing after the projection. The y axis then stands in
    // for it, or the x axis when the tube itself runs nearly along y, so that the cross product
    // can't vanish.
    if (Len(s) < 1e-4f) s = Norm(Cross(axis, std::fabs(axis.y) < 0.9f ? V3{0, 1, 0} : V3{1, 0, 0}));
    V3 t = Cross(axis, s);
    uint32_t base = static_cast<uint32_t>(part.verts.size());
    // Two rings with smooth normals, then the caps.
    for (int ring = 0; ring < 2; ++ring) {
        V3 c = ring ? b : a;
        float r = ring ? rb : ra;
        // One vertex more than there are sides: the last repeats the first position but carries
        // u1, so the texture closes without running backwards over the final side.
        for (int i = 0; i <= sides; ++i) {
            float ang = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
            V3 dir = s * std::cos(ang) + t * (std::sin(ang) * flat);
            // On a flattened section the normal divides by flat where the position multiplies by
            // it, and the axis term tilts it on a cone. This needs a nonzero flat and two distinct
            // ends.
            V3 n = s * std::cos(ang) + t * (std::sin(ang) / flat) + axis * ((ra - rb) / Len(b - a));
            part.verts.push_back(MakeVert(c + dir * r, n, Mix(uv.u0, uv.u1, static_cast<float>(i) / static_cast<float>(sides)),
                                          ring ? uv.v1 : uv.v0, joint));
        }
    }
    uint32_t row = static_cast<uint32_t>(sides + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(sides); ++i) {
        uint32_t a0 = base + i, a1 = base + i + 1, b0 = base + row + i, b1 = base + row + i + 1;
        part.indices.insert(part.indices.end(), {a0, a1, b0, a1, b1, b0});
    }
    for (int cap = 0; cap < 2; ++cap) {
        V3 c = cap ? b : a;
        float r = cap ? rb : ra;
        V3 n = cap ? axis : -axis;
        // The caps get their own vertices, as their normals run along the axis and would otherwise
        // smooth the rim.
        uint32_t centre = static_cast<uint32_t>(part.verts.size());
        part.verts.push_back(MakeVert(c, n, (uv.u0 + uv.u1) / 2, cap ? uv.v1 : uv.v0, joint));
        for (int i = 0; i < sides; ++i) {
            float ang = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
            V3 dir = s * std::cos(ang) + t * (std::sin(ang) * flat);
            part.verts.push_back(MakeVert(c + dir * r, n, Mix(uv.u0, uv.u1, 0.5f + 0.5f * std::cos(ang)),
                                          Mix(uv.v0, uv.v1, 0.5f + 0.5f * std::sin(ang)), joint));
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(sides); ++i) {
            // The cap ring has no repeated vertex, so the last triangle wraps to the first. The
            // cap at a faces the other way and swaps its winding.
            uint32_t p0 = centre + 1 + i, p1 = centre + 1 + (i + 1) % static_cast<uint32_t>(sides);
            if (cap)
                part.indices.insert(part.indices.end(), {centre, p0, p1});
            else
                part.indices.insert(part.indices.end(), {centre, p1, p0});
        }
    }
}

void AddEllipsoid(Part& part, int joint, V3 centre, V3 radii, int segments, int rings, UvRect uv, Q turn, int joint2) {
    uint32_t base = static_cast<uint32_t>(part.verts.size());
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 top
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            V3 unit{std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th)};
            V3 p = Mul(unit, radii);
            // Dividing by the radii, not multiplying, keeps the normal square to a stretched
            // surface; no radius may be zero.
            V3 n{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z};
            Vert v = MakeVert(centre + Rotate(turn, p), Rotate(turn, n),
                              Mix(uv.u0, uv.u1, static_cast<float>(s) / static_cast<float>(segments)),
                              Mix(uv.v0, uv.v1, static_cast<float>(r) / static_cast<float>(rings)), joint);
            // With a second joint the whole shape is shared half and half, so it bridges the bend
            // between the two.
            if (joint2 >= 0) {
                v.joint2 = joint2;
                v.w2 = 0.5f;
            }
            part.verts.push_back(v);
        }
    }
    uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
            // At each pole a row of the grid shrinks to a point, so one triangle of each cell
            // there is left out. With 8 segments and 4 rings, 48 triangles remain of 64.
            if (r > 0) part.indices.insert(part.indices.end(), {a, c, b});
            if (r + 1 < static_cast<uint32_t>(rings)) part.indices.insert(part.indices.end(), {b, c, d});
        }
}

void AddQuad(Part& part, int joint, V3 a, V3 b, V3 c, V3 d, UvRect uv, bool twoSided) {
    V3 n = Norm(Cross(b - a, d - a));
    Vert va = MakeVert(a, n, uv.u0, uv.v0, joint), vb = MakeVert(b, n, uv.u1, uv.v0, joint),
         vc = MakeVert(c, n, uv.u1, uv.v1, joint), vd = MakeVert(d, n, uv.u0, uv.v1, joint);
    AddTriangle(part, va, vb, vc);
    AddTriangle(part, va, vc, vd);
    if (twoSided) {
        // The back gets its own vertices with flipped normals and reversed winding, so it is lit
        // from its own side.
        for (Vert* v : {&va, &vb, &vc, &vd}) v->n = -n;
        AddTriangle(part, va, vc, vb);
        AddTriangle(part, va, vd, vc);
    }
}

void AddBox(Part& part, int joint, V3 centre, V3 half, UvRect uv, Q turn) {
    const V3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float h[3] = {half.x, half.y, half.z};
    for (int f = 0; f < 6; ++f) {
        int k = f / 2;
        float sign = (f % 2) ? -1.0f : 1.0f;
        V3 n = axes[k] * sign;
        V3 u = axes[(k + 1) % 3] * h[(k + 1) % 3];
        V3 v = axes[(k + 2) % 3] * h[(k + 2) % 3];
        // Flipping u along with the normal keeps u cross v pointing outward, which AddQuad relies
        // on for normal and winding. For f = 3 the normal is -y, u is -z and v is +x.
        if (sign < 0) u = -u;
        V3 c = n * h[k];
        auto P = [&](V3 p) { return centre + Rotate(turn, p); };
        AddQuad(part, joint, P(c - u - v), P(c + u - v), P(c + u + v), P(c - u + v), uv, false);
    }
}

void ShiftPart(Part& part, V3 by) {
    for (Vert& v : part.verts) v.p = v.p + by;
}

// Scales the vertices of each joint about their own average, so a limb thickens in place instead
// of drifting from the part's middle. The sums must be complete before the first vertex moves.
// Grouping goes by the first joint only, and normals stay as they are.
void InflatePart(Part& part, float factor) {
    std::map<int, std::pair<V3, int>> sums;
    for (const Vert& v : part.verts) {
        auto& s = sums[v.joint];
        s.first = s.first + v.p;
        s.second++;
    }
    for (Vert& v : part.verts) {
        auto& s = sums[v.joint];
        V3 c = s.first * (1.0f / static_cast<float>(s.second));
        v.p = c + (v.p - c) * factor;
    }
}

}  // namespace forge::models
