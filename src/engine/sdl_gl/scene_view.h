// The camera and projection one group of 3D renders is drawn with, and the
// frustum test the terrain chunks are culled by.
//
// The world is left-handed like the picture (the camera looks along +z of its
// own space, +x right, +y up); the field of view is vertical over the
// picture (1024x768, or wider with the same height), the same view
// World::ScreenRay and Terrain::PickAtScreen use, so a picked point is where
// it was drawn.
#pragma once

#include <array>

#include "math3d.h"

namespace eng {
class World;
}

namespace eng::sdlgl {

struct Plane {
    float a = 0, b = 0, c = 0, d = 0;  // a x + b y + c z + d >= 0 inside
};

struct SceneView {
    Mat4 view;      // world to camera
    Mat4 clip;      // world to OpenGL clip space (depth -w..w)
    Vector eye{0, 0, 0};
    Vector forward{0, 0, 1};
    float farPlane = 10000;
    std::array<Plane, 6> planes{};

    // Whether any part of the box may be seen.
    bool SeesBox(Vector lo, Vector hi) const;
};

// The world's camera with a field of view (degrees, vertical) and far plane.
SceneView MakeSceneView(const World& world, float fovDegrees, float farPlane);

}  // namespace eng::sdlgl
