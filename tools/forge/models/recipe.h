// A model as the generator builds it: a skeleton whose bind pose has no
// rotations, rigid or two-joint skinned triangle parts, animations sampled
// from solved poses, and the extras the game needs (bone controllers, part
// models). WriteGlb turns it into the file the engine reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vec.h"

namespace forge::models {

struct Joint {
    std::string name;
    int parent = -1;  // always a lower index
    V3 offset;        // bind position relative to the parent
};

struct Vert {
    V3 p, n;
    float u = 0, v = 0;
    int joint = 0;
    int joint2 = -1;  // a second joint, weighted w2
    float w2 = 0;
};

struct Part {
    std::string name;
    int material = 0;
    std::vector<Vert> verts;
    std::vector<uint32_t> indices;
};

struct Material {
    std::string name;
    float color[4] = {0.8f, 0.8f, 0.8f, 1};  // a default for viewers only
    bool alphaMask = false;
};

struct JointPose {
    V3 t;  // relative to the parent
    Q r;
};
using Pose = std::vector<JointPose>;

struct Clip {
    std::string name;
    int frames = 1;     // length in frames; the frame runs 0 .. frames and wraps
    float fps = 30;
    std::vector<int> keyFrames;  // ascending, from 0 up to frames
    std::vector<Pose> keys;      // one pose per key frame
};

struct Controller {
    int joint = 0;
    V3 axis{1, 0, 0};
    float rest = 0;
    float degreesPerUnit = 1;
};

struct PartModel {
    std::string name;
    std::vector<std::vector<int>> variants;  // part indices shown per variant
};

struct Recipe {
    std::vector<Joint> joints;  // empty: a static model
    std::vector<Material> materials;
    std::vector<Part> parts;
    std::vector<Clip> clips;
    std::vector<Controller> controllers;
    std::vector<PartModel> partModels;

    int AddJoint(const std::string& name, int parent, V3 offset);
    int Find(const std::string& jointName) const;
    V3 BindPosition(int joint) const;  // in model space
    Pose BindPose() const;
};

// Model-space position and rotation of every joint in a pose.
void PoseToWorld(const Recipe& r, const Pose& pose, std::vector<V3>* pos, std::vector<Q>* rot);

// Writes the model as a GLB; false with a reason on failure.
bool WriteGlb(const Recipe& recipe, const std::string& path, std::string* error);

}  // namespace forge::models
