/*
 * Poses a skeleton joint by joint and bends two-bone limbs so that their ends meet a target.
 * PoseBuilder keeps the local pose and, beside it, the model-space position and rotation of the
 * joints; a setter changes one local value and refreshes from that joint on. Parents therefore
 * have to be set before what hangs on them, or a limb already solved is carried off its target.
 * LerpReach mixes the goals of two poses whose trunks are solved.
 */
#include "posing.h"

#include <algorithm>
#include <cmath>

namespace forge::models {

PoseBuilder::PoseBuilder(const Recipe& r) : r_(r), pose_(r.BindPose()) {
    PoseToWorld(r_, pose_, &pos_, &rot_);
}

void PoseBuilder::Refresh(int joint) {
    // Recomputes this joint and everything after it (children come later).
    for (size_t i = static_cast<size_t>(joint); i < r_.joints.size(); ++i) {
        int parent = r_.joints[i].parent;
        if (parent < 0) {
            pos_[i] = pose_[i].t;
            rot_[i] = pose_[i].r;
        } else {
            size_t p = static_cast<size_t>(parent);
            pos_[i] = pos_[p] + Rotate(rot_[p], pose_[i].t);
            rot_[i] = QNorm(rot_[p] * pose_[i].r);
        }
    }
}

void PoseBuilder::SetWorld(int joint, Q world) {
    int parent = r_.joints[static_cast<size_t>(joint)].parent;
    Q parentRot = parent >= 0 ? rot_[static_cast<size_t>(parent)] : Q{};
    SetLocal(joint, QNorm(Conj(parentRot) * world));
}

void PoseBuilder::SetLocal(int joint, Q local) {
    pose_[static_cast<size_t>(joint)].r = local;
    Refresh(joint);
}

void PoseBuilder::SetOffset(int joint, V3 offset) {
    pose_[static_cast<size_t>(joint)].t = offset;
    Refresh(joint);
}

V3 PoseBuilder::Position(int joint) const { return pos_[static_cast<size_t>(joint)]; }
Q PoseBuilder::World(int joint) const { return rot_[static_cast<size_t>(joint)]; }

V3 PoseBuilder::Reach(int upper, int lower, int end, V3 target, V3 bend, V3 bindBend) {
    V3 s = Position(upper);
    float a = Len(r_.joints[static_cast<size_t>(lower)].offset);
    float b = Len(r_.joints[static_cast<size_t>(end)].offset);
    V3 toT = target - s;
    // Keeps the triangle possible: with bones of 8 and 7, d stays between 1.01 and 14.99, so a
    // hand sent to a target 20 away stops at 14.99 on the line to it.
    float d = std::clamp(Len(toT), std::fabs(a - b) + 0.01f, a + b - 0.01f);
    V3 u = Norm(toT);
    V3 n = Norm(Cross(bend, u));
    // When bend lies along the limb the cross product vanishes and gives no hinge, so the z axis
    // stands in for bend.
    if (Len(n) < 1e-4f) n = Norm(Cross(V3{0, 0, 1}, u));
    V3 v = Cross(u, n);
    // Law of cosines at the upper joint. For a = 8, b = 6 and d = 10 the cosine is 128 / 160 = 0.8
    // and the sine 0.6, which puts the elbow 6.4 along the line and 4.8 out towards bend.
    float cosA = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
    float sinA = std::sqrt(1 - cosA * cosA);
    V3 elbow = s + (u * cosA + v * sinA) * a;
    V3 hand = s + u * d;
    // The bind limb is straight; its hinge follows the bind bend direction.
    V3 bindDir = Norm(r_.joints[static_cast<size_t>(lower)].offset);
    V3 bindN = Norm(Cross(bindBend, bindDir));
    SetWorld(upper, FrameRotation(bindDir, bindN, Norm(elbow - s), n));
    V3 bindDir2 = Norm(r_.joints[static_cast<size_t>(end)].offset);
    SetWorld(lower, FrameRotation(bindDir2, bindN, Norm(hand - elbow), n));
    return n;
}

Pose PoseBuilder::Finish() { return pose_; }

V3 ReachTarget(const PoseBuilder& b, const Reach& g, const SpaceJoints& joints) {
    int frame = joints[static_cast<size_t>(g.space)];
    if (frame < 0) return g.target;
    return b.Position(frame) + Rotate(b.World(frame), g.target);
}

Reach LerpReach(const Reach& a, const Reach& b, float t, const PoseBuilder& pa, const PoseBuilder& pb,
                const SpaceJoints& joints) {
    Reach out = a;
    if (a.space == b.space) {
        out.target = Lerp(a.target, b.target, t);
    } else {
        // Targets in different spaces can't be mixed as they are, so each is first taken to model
        // space through its own pose.
        out.space = Space::kModel;
        out.target = Lerp(ReachTarget(pa, a, joints), ReachTarget(pb, b, joints), t);
    }
    out.bend = Lerp(a.bend, b.bend, t);
    bool aDir = Len(a.dir) > 0, bDir = Len(b.dir) > 0;
    // A zero dir means that the hand follows the forearm and can't be averaged, so the choice
    // flips at t = 0.5.
    out.dir = aDir && bDir ? Norm(Lerp(a.dir, b.dir, t)) : (t < 0.5f ? a.dir : b.dir);
    out.up = Norm(Lerp(a.up, b.up, t));
    return out;
}

void SetHand(PoseBuilder& b, int forearm, int hand, const Reach& g) {
    V3 d = Len(g.dir) > 0 ? g.dir : Norm(b.Position(hand) - b.Position(forearm));
    b.SetWorld(hand, FrameRotation({0, 0, 1}, {0, 1, 0}, d, g.up));
}

void ReachLimb(PoseBuilder& b, int upper, int lower, int end, const Reach& g, const SpaceJoints& joints,
               V3 bindBend) {
    b.Reach(upper, lower, end, ReachTarget(b, g, joints), g.bend, bindBend);
}

void ReachArm(PoseBuilder& b, int upper, int forearm, int hand, const Reach& g, const SpaceJoints& joints,
              V3 bindBend) {
    ReachLimb(b, upper, forearm, hand, g, joints, bindBend);
    SetHand(b, forearm, hand, g);
}

}  // namespace forge::models
