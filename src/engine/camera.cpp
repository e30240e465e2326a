// The camera. GetMatrix hands the game the camera's placement in rows
// numbered from 1: row 1 the right direction, row 2 the up direction, row 3
// the look direction, row 4 the position (with 0, 0, 0, 1 in column 4).
#include <cmath>

#include "engine.h"
#include "world.h"

using eng::TheWorld;

namespace eng {
namespace {

void LookFrom(Vector position, Vector target) {
    CameraState& c = TheWorld().camera;
    c.position = position;
    Vector forward = Normalized(target - position);
    // Position and target coincide, so there is no direction to take; the camera keeps the one it
    // had.
    if (Length(forward) == 0) forward = c.forward;
    Vector worldUp{0, 1, 0};
    Vector right = Cross(worldUp, forward);  // left-handed: looking along +z, +x is on the right
    // Looking straight up or down runs parallel to worldUp and leaves no cross product, so the z
    // axis stands in. The signs make right come out as +x both ways: for forward (0, 1, 0), up
    // becomes (0, 0, -1).
    if (Length(right) < 1e-6f) right = Cross(Vector{0, 0, forward.y > 0 ? -1.0f : 1.0f}, forward);
    right = Normalized(right);
    c.forward = forward;
    c.right = right;
    c.up = Normalized(Cross(forward, right));
}

}  // namespace
}  // namespace eng

void Camera::SetPositionAndTarget(float x, float y, float z, float tx, float ty, float tz) {
    TheWorld().CheckSingle(eng::Single::kCamera, "Camera.SetPositionAndTarget");
    eng::LookFrom({x, y, z}, {tx, ty, tz});
}

// The angle is in radians and the distance is measured on the ground plane: angle 0, distance 10
// and height 3 put the eye at x + 10, y + 3, about 10.44 from the actor.
void Camera::OrbitTarget(TargetObject target, float angle, float distance, float height) {
    TheWorld().CheckSingle(eng::Single::kCamera, "Camera.OrbitTarget");
    const eng::ActorObject& actor = TheWorld().actors.Get(target.actor, "Camera.OrbitTarget");
    Vector centre = actor.transform.position;
    Vector eye{centre.x + distance * std::cos(angle), centre.y + height, centre.z + distance * std::sin(angle)};
    eng::LookFrom(eye, centre);
}

Vector Camera::GetPosition() const {
    TheWorld().CheckSingle(eng::Single::kCamera, "Camera.GetPosition");
    return TheWorld().camera.position;
}

Vector Camera::GetLookAt() const {
    TheWorld().CheckSingle(eng::Single::kCamera, "Camera.GetLookAt");
    const eng::CameraState& c = TheWorld().camera;
    // A point one unit ahead of the camera, not the target it was given.
    return c.position + c.forward;
}

Matrix4 Camera::GetMatrix() const {
    TheWorld().CheckSingle(eng::Single::kCamera, "Camera.GetMatrix");
    const eng::CameraState& c = TheWorld().camera;
    Matrix4 m;
    const Vector rows[4] = {c.right, c.up, c.forward, c.position};
    for (int r = 0; r < 4; ++r) {
        // At counts from 1, hence r + 1.
        m.At(r + 1, 1) = rows[r].x;
        m.At(r + 1, 2) = rows[r].y;
        m.At(r + 1, 3) = rows[r].z;
        m.At(r + 1, 4) = r == 3 ? 1.0f : 0.0f;
    }
    return m;
}

void Camera::Release() { TheWorld().Release(eng::Single::kCamera); }
