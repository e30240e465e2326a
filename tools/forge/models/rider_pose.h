// The rider's pose description: the trunk by offsets and turns, hands and
// feet by where they reach. Solved into joint rotations by two-joint reach.
#pragma once

#include "recipe.h"
#include "rider.h"

namespace forge::models {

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

struct RiderPose {
    V3 pivotT{0, 0.6f, 0}, pivotR;  // the whole rider with the board (wipeouts only)
    V3 boardT, boardR;              // relative to the pivot
    V3 hipsT{0, 31, 0.5f}, hipsR;
    V3 spineR, chestR, neckR, headR;
    Reach right, left;  // right holds the gun
    Reach frontFoot{rider::kFrontBinding, Space::kBoard, {-1, 0, -0.3f}};
    Reach rearFoot{rider::kRearBinding, Space::kBoard, {-1, 0, 0.3f}};
    V3 rearFootR;  // the rear foot's turn relative to the board (a free foot)
};

RiderPose LerpRider(const RiderPose& a, const RiderPose& b, float t);
Pose SolveRider(const Recipe& r, const RiderPose& p);

}  // namespace forge::models
