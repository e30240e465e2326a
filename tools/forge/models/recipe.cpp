/*
 * Builds the joint list and turns poses of it into model space. AddJoint refuses a parent that is
 * not yet in the list, and PoseToWorld relies on that order to finish in one forward pass.
 */
#include "recipe.h"

#include <stdexcept>

namespace forge::models {

int Recipe::AddJoint(const std::string& name, int parent, V3 offset) {
    if (parent >= static_cast<int>(joints.size())) throw std::logic_error("joint parent after child: " + name);
    joints.push_back({name, parent, offset});
    return static_cast<int>(joints.size()) - 1;
}

// Returns the first match if names repeat, and throws rather than returning a marker.
int Recipe::Find(const std::string& jointName) const {
    for (size_t i = 0; i < joints.size(); ++i)
        if (joints[i].name == jointName) return static_cast<int>(i);
    throw std::logic_error("no joint " + jointName);
}

// Summing offsets up to the root is enough because the bind pose has no rotations.
V3 Recipe::BindPosition(int joint) const {
    V3 p;
    for (int j = joint; j >= 0; j = joints[static_cast<size_t>(j)].parent) p = p + joints[static_cast<size_t>(j)].offset;
    return p;
}

Pose Recipe::BindPose() const {
    Pose p(joints.size());
    for (size_t i = 0; i < joints.size(); ++i) p[i].t = joints[i].offset;
    return p;
}

void PoseToWorld(const Recipe& r, const Pose& pose, std::vector<V3>* pos, std::vector<Q>* rot) {
    size_t n = r.joints.size();
    pos->assign(n, V3{});
    rot->assign(n, Q{});
    for (size_t i = 0; i < n; ++i) {
        int parent = r.joints[i].parent;
        if (parent < 0) {
            (*pos)[i] = pose[i].t;
            (*rot)[i] = pose[i].r;
        } else {
            // The parent's entry is already final here. Normalising at each joint stops rounding
            // errors from growing down the chain.
            size_t p = static_cast<size_t>(parent);
            (*pos)[i] = (*pos)[p] + Rotate((*rot)[p], pose[i].t);
            (*rot)[i] = QNorm((*rot)[p] * pose[i].r);
        }
    }
}

}  // namespace forge::models
