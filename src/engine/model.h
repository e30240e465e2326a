// The engine's own geometry: what a model file (or a test fixture) turns
// into. A model is groups of triangles, optionally skinned to a skeleton with
// named animations; the rider's model also has part models (alternative
// sub-meshes per part, such as the weapon in the hand) and bone controllers.
//
// Positions of vertices are in model space in the bind pose. A skinned vertex
// follows up to four bones by weight; a vertex whose weights are all zero
// stays where the model places it.
//
// Animation frames: an animation is `frameCount` frames long and its frame
// runs over [0, frameCount), wrapping round at the end. Keys are given per
// bone at frame numbers; between keys translation and scale are interpolated
// linearly and rotation spherically; before the first key the first holds,
// after the last key the last holds. An animation plays at
// speed * framesPerSpeedSecond frames per second of the engine clock, where
// speed comes from SetAnimationSpeed: level and enemy models are authored
// with framesPerSpeedSecond 1 (speed 30 = 30 frames a second), the rider's
// model with its own rate so that speed 1 plays it as authored.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "math3d.h"

namespace eng {

struct Vertex {
    Vector position{0, 0, 0};
    Vector normal{0, 1, 0};
    float u = 0, v = 0;
    std::array<uint8_t, 4> bones{};
    std::array<float, 4> weights{};  // all zero: not skinned
};

struct MeshGroup {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    int texture = 0;
    int material = 0;
    int32_t color = -1;  // packed ARGB, -1 opaque white
    // Part models: shown only while part `part` shows variant `variant`;
    // part -1 is always shown.
    int part = -1;
    int variant = 0;
    // The texture slot SetTexture/SetMaterial/SetColor (..., n) address: -1
    // is the group's own number; a file whose material is split over several
    // groups (by part models) gives them all the material's slot.
    int slot = -1;
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

struct Bone {
    std::string name;
    int parent = -1;  // a parent always comes before its children
    // Bind pose, relative to the parent.
    Vector translation{0, 0, 0};
    Quat rotation{};
    Vector scale{1, 1, 1};
    Mat4 inverseBind = Mat4::Identity();  // filled by ModelData::Finalize
};

struct BoneKey {
    float frame = 0;
    Vector translation{0, 0, 0};
    Quat rotation{};
    Vector scale{1, 1, 1};
};

// One bone's keys. Most bones only turn: a translation or scale that is the
// same in every key is kept once (ModelData::Finalize), which roughly halves
// the keys' memory and poses exactly as the full keys would.
struct BoneChannel {
    std::vector<float> frames;  // sorted once finalized
    std::vector<Quat> rotations;
    // One a key, or a single one that every key has.
    std::vector<Vector> translations, scales;

    bool empty() const { return frames.empty(); }
    size_t size() const { return frames.size(); }
    BoneKey Key(size_t i) const {
        return {frames[i], translations[translations.size() == 1 ? 0 : i], rotations[i],
                scales[scales.size() == 1 ? 0 : i]};
    }
    void Add(const BoneKey& key);
    // Sorts by frame (keys of one frame keep their order) and keeps a
    // translation or scale shared by every key once.
    void Finalize();
};

struct Animation {
    std::string name;
    float frameCount = 1;
    float framesPerSpeedSecond = 1;
    float fps = 30;  // the file's own pace; a ModelActor plays speed * fps frames a second
    std::vector<BoneChannel> channels;  // per bone; empty = bind pose
};

// A controller value v (degrees) turns `bone` by v - rest degrees about
// `axis` (in the bone's own frame) on top of its animated rotation; the
// model shows its authored pose at the rest value (the rider's gun arm is
// authored raised, at the value the game holds it at).
struct BoneController {
    int bone = 0;
    Vector axis{0, 0, 1};
    float rest = 0;
    float degreesPerUnit = 1;  // the turn is (v - rest) * degreesPerUnit degrees
};

struct ModelData {
    std::string file;  // where it came from, for messages
    std::vector<MeshGroup> groups;
    std::vector<Bone> bones;
    std::vector<Animation> animations;
    std::vector<BoneController> controllers;  // by controller index
    std::vector<int> partVariants;            // variants per part

    // Building (tests and file loaders).
    int AddGroup(const std::string& name, int texture = 0);
    // Adds a triangle to a group; returns its first vertex index.
    uint32_t AddTriangle(int group, const Vertex& a, const Vertex& b, const Vertex& c);
    int AddBone(const std::string& name, int parent, Vector translation, Quat rotation = {});
    int AddAnimation(const std::string& name, float frameCount, float framesPerSpeedSecond = 1);
    void AddKey(int animation, int bone, const BoneKey& key);
    void SetController(int index, int bone, Vector axis, float rest = 0, float degreesPerUnit = 1);
    void SetPart(int group, int part, int variant);
    // Computes the inverse bind matrices and sorts keys; call after building.
    void Finalize();

    int FindAnimation(std::string_view name) const;  // ignores case; -1 when absent
    int TriangleCount() const;
};

// Model-space matrix of every bone for an animation at a frame (animation -1:
// the bind pose), with controller values in degrees.
void ComputeBonePose(const ModelData& model, int animation, float frame,
                     const std::vector<float>& controllerValues, std::vector<Mat4>* boneMatrices);
// Position of a vertex in model space in that pose.
Vector SkinnedPosition(const Vertex& v, const std::vector<Mat4>& skinMatrices);
// boneMatrices * inverseBind, per bone.
std::vector<Mat4> SkinMatrices(const ModelData& model, const std::vector<Mat4>& boneMatrices);

// Height samples of a terrain: width along x, depth along z, row by row
// (heights[x + z * width]), in units before Terrain::SetScale.
struct HeightMapData {
    int width = 0, depth = 0;
    std::vector<float> heights;
};

// File loaders plug in here (glTF models, .hmi height maps). They get the
// resolved path and return nullptr / false with a reason on failure.
using ModelLoader =
    std::function<std::shared_ptr<ModelData>(const std::string& path, std::string* error)>;
using HeightMapLoader =
    std::function<bool(const std::string& path, HeightMapData* out, std::string* error)>;
void SetModelLoader(ModelLoader loader);
ModelLoader CurrentModelLoader();
void SetHeightMapLoader(HeightMapLoader loader);
// Loads through the registered loader; ends the program naming the file
// (and the operation) when the file is missing, unreadable or no loader is set.
// Every load of a file unchanged since it was read shares the one model:
// whoever changes it changes a copy of its own.
std::shared_ptr<const ModelData> LoadModelFile(const std::string& gamePath, const char* operation);
HeightMapData LoadHeightMapFile(const std::string& gamePath, const char* operation);

}  // namespace eng
