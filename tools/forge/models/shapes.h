// Low-poly building blocks, each added to a part and bound to one joint.
// Texture coordinates are spread over a rectangle of the model's picture.
#pragma once

#include "recipe.h"

namespace forge::models {

struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// A closed tube from a to b with elliptic cross sections: radius ra at a and
// rb at b along `side`, flattened by `flat` across it. u runs round, v along.
void AddTube(Part& part, int joint, V3 a, V3 b, float ra, float rb, int sides, UvRect uv,
             V3 side = {1, 0, 0}, float flat = 1.0f);
// An ellipsoid with its axes turned by `turn`.
void AddEllipsoid(Part& part, int joint, V3 centre, V3 radii, int segments, int rings, UvRect uv, Q turn = {},
                  int joint2 = -1);
// A box with flat faces; every face takes the whole rectangle.
void AddBox(Part& part, int joint, V3 centre, V3 half, UvRect uv, Q turn = {});
// A quad a-b-c-d (counter-clockwise seen from the front) with corner uvs
// (u0,v0) at a, (u1,v0) at b, (u1,v1) at c, (u0,v1) at d; twoSided adds the back.
void AddQuad(Part& part, int joint, V3 a, V3 b, V3 c, V3 d, UvRect uv, bool twoSided);
// Appends a triangle by vertices.
void AddTriangle(Part& part, const Vert& a, const Vert& b, const Vert& c);

// Moves every vertex of the part by `by` (bind space).
void ShiftPart(Part& part, V3 by);
// Grows each vertex away from the centre of the vertices bound to the same joint.
void InflatePart(Part& part, float factor);

}  // namespace forge::models
