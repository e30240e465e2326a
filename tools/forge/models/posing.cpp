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
    float d = std::clamp(Len(toT), std::fabs(a - b) + 0.01f, a + b - 0.01f);
    V3 u = Norm(toT);
    V3 n = Norm(Cross(bend, u));
    if (Len(n) < 1e-4f) n = Norm(Cross(V3{0, 0, 1}, u));
    V3 v = Cross(u, n);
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

}  // namespace forge::models
