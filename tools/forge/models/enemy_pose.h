// The guard's pose description, solved like the rider's.
#pragma once

#include "enemy.h"
#include "rider_pose.h"

namespace forge::models {

struct EnemyPose {
    V3 pelvisT{0, 28, 0}, pelvisR;
    V3 spineR, chestR, neckR, headR;
    Reach right, left;  // right holds the gun
    Reach leftFoot{{3.6f, 3.2f, 2}, Space::kModel, {0, 0, 1}};
    Reach rightFoot{{-3.6f, 3.2f, -2}, Space::kModel, {0, 0, 1}};
    V3 leftFootR, rightFootR;  // model-space turns of the feet
};

EnemyPose LerpEnemy(const EnemyPose& a, const EnemyPose& b, float t);
Pose SolveEnemy(const Recipe& r, const EnemyPose& p);

}  // namespace forge::models
