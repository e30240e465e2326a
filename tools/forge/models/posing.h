// Turning posed joint positions into joint rotations: a pose is built from
// the root down, each joint given a model-space rotation (relative to its
// bind pose, which has none) or placed by two-joint reach.
#pragma once

#include <array>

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

// Where a hand or a foot reaches, given in the model's space or in the frame
// of a joint of the trunk.
enum class Space { kModel, kChest, kBoard, kHips };

struct Reach {
    Reach() = default;
    Reach(V3 t, Space s = Space::kModel, V3 b = {1, 0, 0}, V3 d = {}, V3 u = {0, 1, 0})
        : target(t), space(s), bend(b), dir(d), up(u) {}
    V3 target;
    Space space = Space::kModel;
    V3 bend{1, 0, 0};  // where the elbow or knee points (model space)
    V3 dir;            // hand forward (model space); zero: along the forearm
    V3 up{0, 1, 0};    // hand up (model space)
};

// The joint whose frame each Space names (-1: the model's own), indexed by Space.
using SpaceJoints = std::array<int, 4>;

// A reach's target in model space, for the joints posed so far.
V3 ReachTarget(const PoseBuilder& b, const Reach& g, const SpaceJoints& joints);
// A reach part way (t) from a to b; pa and pb are the two poses' trunks, so
// that targets given in different spaces are blended in model space.
Reach LerpReach(const Reach& a, const Reach& b, float t, const PoseBuilder& pa, const PoseBuilder& pb,
                const SpaceJoints& joints);
// Turns the hand to the reach's direction (along the forearm when it has
// none) with its up as given.
void SetHand(PoseBuilder& b, int forearm, int hand, const Reach& g);

// A limb (upper, lower, end) bent to reach as `g` says from the joints posed
// so far; an arm's hand then turns as the reach says too.
void ReachLimb(PoseBuilder& b, int upper, int lower, int end, const Reach& g, const SpaceJoints& joints,
               V3 bindBend);
void ReachArm(PoseBuilder& b, int upper, int forearm, int hand, const Reach& g, const SpaceJoints& joints,
              V3 bindBend);

// A body's skeleton, built once by `Build` and kept for blending its poses.
template <void (*Build)(Recipe&)>
const Recipe& SkeletonOf() {
    static const Recipe r = [] {
        Recipe s;
        Build(s);
        return s;
    }();
    return r;
}

// Blends the reaches of two poses part way (t): each pose's trunk is solved
// on the skeleton first, so that a reach given in a trunk joint's frame in
// one pose and in another space in the other blends in model space.
class ReachBlend {
public:
    template <class BodyPose, class SolveTrunk>
    ReachBlend(const Recipe& skeleton, const BodyPose& a, const BodyPose& b, float t, const SpaceJoints& joints,
               SolveTrunk solveTrunk)
        : pa_(skeleton), pb_(skeleton), t_(t), joints_(joints) {
        solveTrunk(pa_, a);
        solveTrunk(pb_, b);
    }
    Reach operator()(const Reach& a, const Reach& b) const { return LerpReach(a, b, t_, pa_, pb_, joints_); }

private:
    PoseBuilder pa_, pb_;
    float t_;
    SpaceJoints joints_;
};

}  // namespace forge::models
