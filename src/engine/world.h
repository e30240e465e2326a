// The CPU-side world: every engine object's state, owned by the engine. The
// public classes of engine.h are thin handles into it; backends read it to
// draw, tests read it to check what the game asked for.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "context.h"
#include "math3d.h"
#include "model.h"
#include "slot_table.h"

namespace eng {

// Per-object copy of a group's look (textures and colours are set per object,
// the triangles are shared between duplicates).
struct GroupLook {
    int texture = 0;
    int material = 0;
    int32_t color = -1;
};

struct MeshObject {
    std::string name;
    std::shared_ptr<const ModelData> model;  // never null; shared by duplicates until changed
    std::vector<GroupLook> looks;            // one per group of the model
    Transform transform;
    MeshTransparency transparency;
    bool collision = true;
    // A billboard is a width x height quad whose bottom edge centre sits at
    // the mesh position (BillboardDesc).
    bool billboard = false;
    BillboardFacing billboardFacing = BillboardFacing::kCamera;
    float billboardWidth = 0, billboardHeight = 0;
    BillboardMirror billboardMirror;
    std::string file;  // model file, if loaded from one
};

struct ActorObject {
    bool riderModel = false;  // a ModelActor
    std::string name;
    std::string file;
    std::shared_ptr<const ModelData> model;
    std::vector<GroupLook> looks;
    Transform transform;
    int animation = -1;  // index into model->animations, -1 bind pose
    float frame = 0;
    float speed = 1;
    std::vector<float> controllers;  // degrees, by controller index
    std::vector<int> partVariant;    // shown variant per part
    // Below 1 the model is seen through: only its nearest surface is drawn,
    // blended over what is behind it at this opacity.
    float opacity = 1;
};

struct TerrainObject {
    std::string file;
    HeightMapData map;
    Vector scale{1, 1, 1};  // x and z: world units per grid step; y: height factor
    int texture = 0, material = 0;
    float textureScaleU = 1, textureScaleV = 1;
};

struct SoundObject {
    bool positional = false;
    std::string label, file;
    bool playing = false, looping = false;
    int32_t volume = 0, frequency = 0, pan = 0;
    int32_t baseFrequency = 0;    // of the file, 0 when unknown
    double durationSeconds = -1;  // at the base frequency; < 0 unknown
    double startedAt = 0;         // engine clock at Play
    double startOffset = 0;       // seconds into the sound at Play
    Vector position{0, 0, 0}, velocity{0, 0, 0};
};

struct CameraState {
    Vector position{0, 0, 0};
    Vector right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

struct MaterialState {
    std::string name;
    Color4 ambient{1, 1, 1, 1}, diffuse{1, 1, 1, 1}, emissive{0, 0, 0, 1};
};

struct LightState {
    LightDescription light;
    bool enabled = false;
};

struct AtmosphereState {
    std::array<int, 6> skyBox{};  // front, back, left, right, up, down
    float skyBoxSize = 0;
    bool skyBoxEnabled = false;
    bool fogEnabled = false;
    float fogStart = 0, fogEnd = 0, fogDensity = 0;
    int fogMode = 0, fogType = 0;
    Color4 fogColor;
};

struct SceneState {
    Color4 ambient{0, 0, 0, 1};
    int renderMode = 3;
    // The view: a vertical field of view over the picture, which is
    // pictureWidth x 768 (1024 unless the wide picture is on).
    float fovDegrees = 60;
    int pictureWidth = 1024;
    float farPlane = 10000;
    float nearPlane = 1;
};

struct FontState {
    std::string name, face;
    int size = 0;
    bool bold = false, italic = false;
};

// Singletons that the game can release.
enum class Single {
    kEngine, kScene, kCamera, kAtmosphere, kTextureFactory, kMaterialFactory, kLightEngine,
    kScreen2D, kText2D, kInputDevice, kSoundEngine, kMusicPlayer, kCount
};

struct MusicState {
    std::string file;
    std::string title, artist;  // from the track's tags
    bool loaded = false;
    int state = 0;  // MusicPlayer::State
    int32_t volume = 0;
    double durationSeconds = -1;
    double startedAt = 0, playedBefore = 0;
};

struct SoundListenerState {
    Vector position{0, 0, 0}, front{0, 0, 1}, top{0, 1, 0}, velocity{0, 0, 0};
    float factor = 1;
};

class World {
public:
    SlotTable<MeshObject> meshes{"mesh"};
    SlotTable<ActorObject> actors{"actor"};
    SlotTable<TerrainObject> terrains{"terrain"};
    SlotTable<SoundObject> sounds{"sound"};

    CameraState camera;
    SceneState scene;
    AtmosphereState atmosphere;
    std::vector<MaterialState> materials;  // index - 1
    std::vector<LightState> lights;        // index - 1
    std::vector<FontState> fonts;
    MusicState music;
    SoundListenerState listener;
    bool soundEngineStarted = false;

    bool drawing2D = false, drawingText = false;
    ScreenAnchor anchor = ScreenAnchor::kCentre;  // of the 2D draws being recorded
    int64_t trianglesThisFrame = 0, trianglesLastFrame = 0;

    std::array<bool, static_cast<size_t>(Single::kCount)> released{};
    // Ends the program if the single object was released.
    void CheckSingle(Single which, const char* operation) const;
    void Release(Single which) { released[static_cast<size_t>(which)] = true; }  // again: no effect

    // The view of the current camera (column-vector matrices). The world is
    // left-handed like the picture: the camera looks along +z of its own
    // space with +x to the right and +y up; depth maps to [0, 1].
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    // The ray through a pixel of the 1024x768 picture (origin, unit direction).
    // With the wide picture the pixel is one of the 1024x768 box in its
    // middle, as 2D draws are; the vertical field of view is the same, so
    // the ray does not depend on the picture's width.
    void ScreenRay(float x, float y, Vector* origin, Vector* direction) const;

    // Model-space bone matrices of an actor in its current pose.
    std::vector<Mat4> ActorPose(const ActorObject& actor) const;
    // World-space triangles the segment tests and pickers see. A billboard's
    // quad faces the current camera.
    void MeshTriangles(const MeshObject& mesh, std::vector<Vector>* corners) const;
    void ActorTriangles(const ActorObject& actor, std::vector<Vector>* corners) const;
    // The four world corners of a billboard: bottom-left, bottom-right,
    // top-left, top-right, as the camera sees them.
    std::array<Vector, 4> BillboardCorners(const MeshObject& mesh) const;
    // Whether a group of an actor shows in its current part choice.
    static bool GroupShown(const ActorObject& actor, const MeshGroup& group);

    void Clear();
};

// Inline: every object operation asks for the world first.
inline World& TheWorld() {
    static World world;
    return world;
}

// Lower-case texture/material/font lookups.
int FindTexture(std::string_view name);
int FindMaterial(const std::string& name);
int FindFont(const std::string& name);

}  // namespace eng
