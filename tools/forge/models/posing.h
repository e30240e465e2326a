// Turning posed joint positions into joint rotations: a pose is built from
// the root down, each joint given a model-space rotation (relative to its
// bind pose, which has none) or placed by two-joint reach.
#pragma once

#include "recipe.h"

namespace forge::models {

class PoseBuilder {
public:
    explicit PoseBuilder(const Recipe& r);
    // Sets a joint's model-space rotation; its parent must be set already.
    void SetWorld(int joint, Q world);
    // Sets a joint's rotation relative to its parent.
    void SetLocal(int joint, Q local);
    // Moves a joint from its bind offset (relative to the parent's frame).
    void SetOffset(int joint, V3 offsetInParent);
    V3 Position(int joint) const;  // model space, of joints set so far (and their ancestors)
    Q World(int joint) const;
    // Bends a two-joint limb (upper, lower, end) so that `end` lands on the
    // target (or as near as the limb reaches) with the middle joint pushed
    // toward `bend`. Returns the hinge axis used.
    V3 Reach(int upper, int lower, int end, V3 target, V3 bend, V3 bindBend);
    const Pose& Result() const { return pose_; }
    // Joints never set keep their bind offset and follow their parent.
    Pose Finish();

private:
    void Refresh(int joint);
    const Recipe& r_;
    Pose pose_;
    std::vector<V3> pos_;
    std::vector<Q> rot_;
};

}  // namespace forge::models
