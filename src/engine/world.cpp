/*
 * Turns the state of the world into geometry: view and projection matrices, rays through screen
 * points, and world-space triangles of meshes and actors. Everything is worked out from the
 * current camera, scene and objects at the time of the call, so a result goes stale once they
 * change. An actor's triangles go from its bone pose through skinning to its world transform,
 * leaving out the groups its part choice hides.
 */
#include "world.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kScreenWidth = 1024, kScreenHeight = 768;

// There is no default label, so a compiler can warn when a new value of Single lacks a name here.
const char* SingleName(Single which) {
    switch (which) {
        case Single::kEngine: return "engine";
        case Single::kScene: return "scene";
        case Single::kCamera: return "camera";
        case Single::kAtmosphere: return "atmosphere";
        case Single::kTextureFactory: return "texture factory";
        case Single::kMaterialFactory: return "material factory";
        case Single::kLightEngine: return "light engine";
        case Single::kScreen2D: return "2D screen";
        case Single::kText2D: return "2D text";
        case Single::kInputDevice: return "input device";
        case Single::kSoundEngine: return "sound engine";
        case Single::kMusicPlayer: return "music player";
        case Single::kCount: break;
    }
    return "object";
}
}  // namespace

void World::CheckSingle(Single which, const char* operation) const {
    // `which` must be a real object: kCount would index one past the end of the array.
    if (released[static_cast<size_t>(which)])
        Fatal(std::string(operation) + ": the " + SingleName(which) + " was released");
}

Mat4 World::ViewMatrix() const {
    const CameraState& c = camera;
    Mat4 v = Mat4::Identity();
    const Vector axes[3] = {c.right, c.up, c.forward};
    for (int r = 0; r < 3; ++r) {
        v.m[r][0] = axes[r].x;
        v.m[r][1] = axes[r].y;
        v.m[r][2] = axes[r].z;
        // Moves the camera to the origin, measured along its own axes. From (0, 0, -10) looking
        // along +z, the world origin gets depth 10. This holds only while the three axes are unit
        // length and at right angles.
        v.m[r][3] = -Dot(axes[r], c.position);
    }
    return v;
}

Mat4 World::ProjectionMatrix() const {
    // Dividing by 360 halves the angle as it converts to radians: 60 degrees gives 1 / tan(30°),
    // about 1.73.
    float f = 1.0f / std::tan(scene.fovDegrees * kPi / 360.0f);
    float aspect = static_cast<float>(scene.pictureWidth) / kScreenHeight;
    // A far plane at or before the near one is moved to one unit behind it, which keeps fa - n
    // from being zero.
    float n = scene.nearPlane, fa = scene.farPlane > n ? scene.farPlane : n + 1;
    Mat4 p{};
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    p.m[2][2] = fa / (fa - n);
    p.m[2][3] = -n * fa / (fa - n);
    // Puts the view depth into w. After the division by w, the near plane lands on 0 and the far
    // plane on 1.
    p.m[3][2] = 1;
    return p;
}

void World::ScreenRay(float x, float y, Vector* origin, Vector* direction) const {
    float tanHalf = std::tan(scene.fovDegrees * kPi / 360.0f);
    float nx = 2.0f * x / kScreenWidth - 1.0f;
    // Flipped because screen y runs downwards: y = 0 gives 1, y = 768 gives -1.
    float ny = 1.0f - 2.0f * y / kScreenHeight;
    float cx = nx * tanHalf * (kScreenWidth / kScreenHeight);
    float cy = ny * tanHalf;
    *origin = camera.position;
    *direction = Normalized(camera.right * cx + camera.up * cy + camera.forward);
}

std::vector<Mat4> World::ActorPose(const ActorObject& actor) const {
    std::vector<Mat4> pose;
    ComputeBonePose(*actor.model, actor.animation, actor.frame, actor.controllers, &pose);
    return pose;
}

bool World::GroupShown(const ActorObject& actor, const MeshGroup& group) {
    // A negative part belongs to no choice and is always shown. A part beyond the actor's list
    // counts as showing variant 0.
    if (group.part < 0) return true;
    int shown = static_cast<size_t>(group.part) < actor.partVariant.size()
                    ? actor.partVariant[static_cast<size_t>(group.part)]
                    : 0;
    return shown == group.variant;
}

std::array<Vector, 4> World::BillboardCorners(const MeshObject& mesh) const {
    const Transform& t = mesh.transform;
    float halfWidth = mesh.billboardWidth * t.scale.x * 0.5f;
    float height = mesh.billboardHeight * t.scale.y;
    Vector right, up;
    if (mesh.billboardFacing == BillboardFacing::kUpright) {
        // Turned about y only: square to the line from the camera, upright.
        Vector toCamera = camera.position - t.position;
        toCamera.y = 0;
        // With the camera straight above or below there is no sideways direction left, so the
        // reverse of its view direction is used, flattened in turn.
        if (Length(toCamera) < 1e-6f) toCamera = camera.forward * -1.0f;
        toCamera.y = 0;
        Vector f = Normalized(toCamera);
        // Looking straight down leaves that empty as well, so a fixed direction keeps the quad
        // from collapsing.
        if (Length(f) == 0) f = {0, 0, -1};
        right = Normalized(Cross(Vector{0, 1, 0}, f)) * -1.0f;  // camera's right as seen facing it
        up = {0, 1, 0};
    } else {
        right = camera.right;
        up = camera.up;
    }
    // The position is the middle of the bottom edge, hence half the width to each side but the
    // full height upwards.
    Vector base = t.position;
    return {base - right * halfWidth, base + right * halfWidth, base - right * halfWidth + up * height,
            base + right * halfWidth + up * height};
}

void World::MeshTriangles(const MeshObject& mesh, std::vector<Vector>* out) const {
    out->clear();
    if (mesh.billboard) {
        std::array<Vector, 4> c = BillboardCorners(mesh);
        // Two triangles that share the diagonal from bottom-right to top-left.
        out->insert(out->end(), {c[0], c[1], c[2], c[2], c[1], c[3]});
        return;
    }
    Mat4 world = mesh.transform.Matrix();
    for (const MeshGroup& g : mesh.model->groups)
        for (uint32_t index : g.indices) out->push_back(world.TransformPoint(g.vertices[index].position));
}

void World::ActorTriangles(const ActorObject& actor, std::vector<Vector>* out) const {
    out->clear();
    std::vector<Mat4> skin = SkinMatrices(*actor.model, ActorPose(actor));
    Mat4 world = actor.transform.Matrix();
    // Each vertex is skinned once, however many triangles share it.
    static std::vector<Vector> placed;
    for (const MeshGroup& g : actor.model->groups) {
        if (!GroupShown(actor, g)) continue;
        // Keeps its memory between groups and calls. The buffer is shared by all callers, so two
        // threads must not run this at once.
        placed.clear();
        // Skinning comes first because the bones work in model space; the world transform is
        // applied to its result.
        for (const Vertex& v : g.vertices) placed.push_back(world.TransformPoint(SkinnedPosition(v, skin)));
        for (uint32_t index : g.indices) out->push_back(placed[index]);
    }
}

// Also resets the released flags, so released single objects can be used again. Pictures are held
// outside the world and stay.
void World::Clear() { *this = World(); }

}  // namespace eng
