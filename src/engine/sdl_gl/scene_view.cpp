/*
 * Builds the camera's world-to-clip matrix and takes the six frustum planes from it, so boxes can
 * be tested in world space without transforming them. MakeSceneView must fill the SceneView first:
 * SeesBox only reads the planes, and their initial zeros reject nothing.
 */
#include "scene_view.h"

#include <cmath>

#include "world.h"

namespace eng::sdlgl {
namespace {

// Clip space keeps -w <= x <= w, so row 3 plus or minus another row gives a plane that is
// non-negative inside.
Plane Combine(const Mat4& m, int row, float sign) {
    Plane p{m.m[3][0] + sign * m.m[row][0], m.m[3][1] + sign * m.m[row][1], m.m[3][2] + sign * m.m[row][2],
            m.m[3][3] + sign * m.m[row][3]};
    float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    if (length > 0) p = {p.a / length, p.b / length, p.c / length, p.d / length};
    return p;
}

}  // namespace

SceneView MakeSceneView(const World& world, float fovDegrees, float farPlane) {
    SceneView v;
    v.view = world.ViewMatrix();
    v.eye = world.camera.position;
    v.forward = world.camera.forward;
    const float nearPlane = world.scene.nearPlane;
    // Keeps the divisor farPlane - nearPlane above zero; the negated test also catches NaN.
    if (!(farPlane > nearPlane)) farPlane = nearPlane + 1;
    v.farPlane = farPlane;
    // The depth range of OpenGL (-w..w); x and y as World::ProjectionMatrix.
    const float f = 1.0f / std::tan(fovDegrees * eng::kPi / 360.0f);
    Mat4 projection{};
    const float aspect = static_cast<float>(world.scene.pictureWidth) / 768.0f;
    projection.m[0][0] = f / aspect;
    projection.m[1][1] = f;
    projection.m[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    projection.m[2][3] = -2.0f * nearPlane * farPlane / (farPlane - nearPlane);
    projection.m[3][2] = 1;
    v.clip = projection * v.view;
    v.planes = {Combine(v.clip, 0, 1), Combine(v.clip, 0, -1), Combine(v.clip, 1, 1),
                Combine(v.clip, 1, -1), Combine(v.clip, 2, 1), Combine(v.clip, 2, -1)};
    return v;
}

bool SceneView::SeesBox(Vector lo, Vector hi) const {
    for (const Plane& p : planes) {
        // The corner farthest along the plane's normal.
        float x = p.a >= 0 ? hi.x : lo.x, y = p.b >= 0 ? hi.y : lo.y, z = p.c >= 0 ? hi.z : lo.z;
        // If even this corner is outside one plane, the whole box is. A box outside near a frustum
        // edge may still pass.
        if (p.a * x + p.b * y + p.c * z + p.d < 0) return false;
    }
    return true;
}

}  // namespace eng::sdlgl
