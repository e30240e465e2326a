// The rider's pose description: the trunk by offsets and turns, hands and
// feet by where they reach. Solved into joint rotations by two-joint reach.
#pragma once

#include "posing.h"
#include "rider.h"

namespace forge::models {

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
