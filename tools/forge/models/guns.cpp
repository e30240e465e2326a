/*
 * Builds two guns from boxes and tubes in a joint's frame and lays one side view over each. Both
 * builders note the vertex count before adding anything, and ProjectSide at the end maps just the
 * vertices from there on, so a new shape has to go in before that call.
 */
#include "guns.h"

#include <algorithm>

#include "shapes.h"

namespace forge::models {
namespace {

// Side-view texture: u along the barrel, v from the top down.
void ProjectSide(Part& part, size_t first) {
    float zmin = 1e9f, zmax = -1e9f, ymin = 1e9f, ymax = -1e9f;
    for (size_t i = first; i < part.verts.size(); ++i) {
        zmin = std::min(zmin, part.verts[i].p.z);
        zmax = std::max(zmax, part.verts[i].p.z);
        ymin = std::min(ymin, part.verts[i].p.y);
        ymax = std::max(ymax, part.verts[i].p.y);
    }
    // u and v are shares of the gun's own extent: with z from -4 to 12, a vertex at z = 0 gets u =
    // 4 / 16 = 0.25. Any shape that makes the gun longer or taller therefore shifts the texture on
    // all the others.
    for (size_t i = first; i < part.verts.size(); ++i) {
        part.verts[i].u = (part.verts[i].p.z - zmin) / (zmax - zmin);
        part.verts[i].v = (ymax - part.verts[i].p.y) / (ymax - ymin);
    }
}

}  // namespace

void AddPistol(Part& part, int joint, V3 o, V3 m, float gripZ) {
    size_t first = part.verts.size();
    float bx = m.x, by = m.y;
    float back = gripZ - 2.2f;
    // Boxes take a centre and half sizes. With back at -2.1 and the front end at 10, the centre is
    // 3.95 and the half length 6.05.
    AddBox(part, joint, o + V3{bx, by + 0.2f, (m.z - 0.5f + back) / 2}, {0.75f, 0.95f, (m.z - 0.5f - back) / 2}, {});
    AddTube(part, joint, o + V3{bx, by, m.z - 0.7f}, o + V3{bx, by, m.z}, 0.5f, 0.45f, 8, {});
    AddBox(part, joint, o + V3{bx, by - 1.2f, gripZ + 1.3f}, {0.45f, 0.35f, 1.3f}, {});  // trigger guard
    AddBox(part, joint, o + V3{bx, by - 2.7f, gripZ - 0.3f}, {0.68f, 2.2f, 1.0f}, {},
           AxisAngle({1, 0, 0}, Rad(-12)));
    AddBox(part, joint, o + V3{bx, by + 1.25f, m.z - 1.0f}, {0.15f, 0.2f, 0.3f}, {});  // front sight
    ProjectSide(part, first);
}

void AddUzi(Part& part, int joint, V3 o, V3 m, float gripZ) {
    size_t first = part.verts.size();
    float bx = m.x, by = m.y;
    float back = gripZ - 3.0f, front = m.z - 1.6f;
    AddBox(part, joint, o + V3{bx, by + 0.1f, (front + back) / 2}, {0.95f, 1.35f, (front - back) / 2}, {});
    AddTube(part, joint, o + V3{bx, by, front - 0.2f}, o + V3{bx, by, m.z}, 0.55f, 0.5f, 8, {});
    // The top follows the muzzle's height while the bottom is fixed from the joint, so a higher
    // muzzle makes a longer grip.
    float top = by - 1.1f, bottom = -3.8f;
    AddBox(part, joint, o + V3{bx, (top + bottom) / 2, gripZ}, {0.7f, (top - bottom) / 2, 0.85f}, {});  // grip and magazine
    AddBox(part, joint, o + V3{bx, by - 1.5f, gripZ + 2.0f}, {0.45f, 0.35f, 1.2f}, {});                // trigger guard
    AddBox(part, joint, o + V3{bx, by + 0.4f, back - 1.6f}, {0.35f, 0.45f, 1.6f}, {});                 // folded stock
    AddBox(part, joint, o + V3{bx, by + 1.7f, front - 0.6f}, {0.2f, 0.35f, 0.35f}, {});                // sight
    AddBox(part, joint, o + V3{bx, by - 1.3f, front - 1.8f}, {0.6f, 0.3f, 1.8f}, {});                  // fore grip
    ProjectSide(part, first);
}

}  // namespace forge::models
