// The glTF model reader with the game's extras (texture slots, bone numbers,
// named animations, controllers, part models): a refusal with a reason, or a
// model whose every index points at something that exists and that can be
// posed.
#include <cmath>

#include "loaders/gltf_model.h"
#include "support.h"

namespace {

// Checks the indices before any pose is computed, so a bad bone or controller number is reported
// under its own message and not as a crash inside ComputeBonePose.
void CheckModel(const eng::ModelData& model) {
    const int bones = static_cast<int>(model.bones.size());
    for (const eng::MeshGroup& group : model.groups) {
        fuzz::Require(group.indices.size() % 3 == 0, "a group's indices are not whole triangles");
        for (uint32_t index : group.indices)
            fuzz::Require(index < group.vertices.size(), "a triangle names a vertex the group does not have");
    }
    // A parent of -1 marks a bone without one. Otherwise the parent must have a lower number: bone
    // 3 may hang from 0, 1 or 2, but not from itself or bone 4. That rules out cycles and lets one
    // pass in order meet each parent before its children.
    for (int b = 0; b < bones; ++b)
        fuzz::Require(model.bones[b].parent < b && model.bones[b].parent >= -1, "a bone's parent does not come first");
    for (const eng::Animation& animation : model.animations) {
        fuzz::Require(animation.channels.size() <= static_cast<size_t>(bones), "an animation has more channels than bones");
        fuzz::Require(std::isfinite(animation.frameCount) && std::isfinite(animation.fps),
                      "an animation's length or pace is not finite");
    }
    for (const eng::BoneController& controller : model.controllers)
        fuzz::Require(controller.bone >= 0 && controller.bone < bones, "a controller names a bone that does not exist");

    // One value for each controller, in the same order as the model's list.
    std::vector<float> controllerValues(model.controllers.size(), 10.0f);
    std::vector<eng::Mat4> pose;
    // Starts at -1 so that a model without animations is still posed once. The frame is chosen
    // without indexing the list in that case; a real animation is posed halfway, at frame 15 for a
    // frameCount of 30.
    for (int animation = -1; animation < static_cast<int>(model.animations.size()); ++animation) {
        float frame = animation < 0 ? 0 : model.animations[animation].frameCount / 2;
        eng::ComputeBonePose(model, animation, frame, controllerValues, &pose);
        fuzz::Require(pose.size() == model.bones.size(), "a pose without a matrix for every bone");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::WriteInput("model.x", data, size);
    std::string error;
    std::shared_ptr<eng::ModelData> model = eng::ReadGltfModel(path, &error);
    if (!model) {
        // Refusing a file is a valid outcome, but only with a reason; the return also keeps the
        // null model away from CheckModel.
        fuzz::Require(!error.empty(), "a refused model without a reason");
        return 0;
    }
    CheckModel(*model);
    return 0;
}
