/*
 * Blends two guard poses and turns a pose into joint rotations. SolveEnemy sets the trunk first
 * and the limbs after it, because a reach starts from where the shoulder or hip has ended up and
 * its target may be given in chest or hips space. LerpEnemy hands the same trunk step to the blend
 * of the reaches.
 */
#include "enemy_pose.h"

#include "posing.h"

namespace forge::models {
using namespace enemy;

namespace {

void SolveTrunk(PoseBuilder& b, const EnemyPose& p) {
    b.SetOffset(kPelvis, p.pelvisT);
    b.SetLocal(kPelvis, Euler(p.pelvisR));
    b.SetLocal(kSpine, Euler(p.spineR));
    b.SetLocal(kChest, Euler(p.chestR));
    b.SetLocal(kNeck, Euler(p.neckR));
    b.SetLocal(kHead, Euler(p.headR));
}

constexpr SpaceJoints kSpaces{-1, kChest, -1, kPelvis};  // kModel, kChest, (no board), kHips

}  // namespace

EnemyPose LerpEnemy(const EnemyPose& a, const EnemyPose& b, float t) {
    EnemyPose o = a;
    o.pelvisT = Lerp(a.pelvisT, b.pelvisT, t);
    o.pelvisR = Lerp(a.pelvisR, b.pelvisR, t);
    o.spineR = Lerp(a.spineR, b.spineR, t);
    o.chestR = Lerp(a.chestR, b.chestR, t);
    o.neckR = Lerp(a.neckR, b.neckR, t);
    o.headR = Lerp(a.headR, b.headR, t);
    o.leftFootR = Lerp(a.leftFootR, b.leftFootR, t);
    o.rightFootR = Lerp(a.rightFootR, b.rightFootR, t);
    ReachBlend reach(SkeletonOf<BuildEnemySkeleton>(), a, b, t, kSpaces, SolveTrunk);
    o.right = reach(a.right, b.right);
    o.left = reach(a.left, b.left);
    o.leftFoot = reach(a.leftFoot, b.leftFoot);
    o.rightFoot = reach(a.rightFoot, b.rightFoot);
    return o;
}

Pose SolveEnemy(const Recipe& r, const EnemyPose& p) {
    PoseBuilder b(r);
    SolveTrunk(b, p);
    ReachLimb(b, kLeftThigh, kLeftShin, kLeftFoot, p.leftFoot, kSpaces, kLegBindBend);
    // A foot's turn has to come after its leg: SetWorld works it out against the shin's present
    // rotation, and solving the leg later would swing the foot along.
    b.SetWorld(kLeftFoot, Euler(p.leftFootR));
    ReachLimb(b, kRightThigh, kRightShin, kRightFoot, p.rightFoot, kSpaces, kLegBindBend);
    b.SetWorld(kRightFoot, Euler(p.rightFootR));
    ReachArm(b, kRightUpperArm, kRightForearm, kRightHand, p.right, kSpaces, kArmBindBend);
    ReachArm(b, kLeftUpperArm, kLeftForearm, kLeftHand, p.left, kSpaces, kArmBindBend);
    return b.Finish();
}

}  // namespace forge::models
