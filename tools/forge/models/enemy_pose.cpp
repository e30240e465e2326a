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

const Recipe& Skeleton() {
    static Recipe r = [] {
        Recipe s;
        BuildEnemySkeleton(s);
        return s;
    }();
    return r;
}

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
    PoseBuilder pa(Skeleton()), pb(Skeleton());
    SolveTrunk(pa, a);
    SolveTrunk(pb, b);
    o.right = LerpReach(a.right, b.right, t, pa, pb, kSpaces);
    o.left = LerpReach(a.left, b.left, t, pa, pb, kSpaces);
    o.leftFoot = LerpReach(a.leftFoot, b.leftFoot, t, pa, pb, kSpaces);
    o.rightFoot = LerpReach(a.rightFoot, b.rightFoot, t, pa, pb, kSpaces);
    return o;
}

Pose SolveEnemy(const Recipe& r, const EnemyPose& p) {
    PoseBuilder b(r);
    SolveTrunk(b, p);
    b.Reach(kLeftThigh, kLeftShin, kLeftFoot, ReachTarget(b, p.leftFoot, kSpaces), p.leftFoot.bend, kLegBindBend);
    b.SetWorld(kLeftFoot, Euler(p.leftFootR));
    b.Reach(kRightThigh, kRightShin, kRightFoot, ReachTarget(b, p.rightFoot, kSpaces), p.rightFoot.bend, kLegBindBend);
    b.SetWorld(kRightFoot, Euler(p.rightFootR));
    b.Reach(kRightUpperArm, kRightForearm, kRightHand, ReachTarget(b, p.right, kSpaces), p.right.bend, kArmBindBend);
    SetHand(b, kRightForearm, kRightHand, p.right);
    b.Reach(kLeftUpperArm, kLeftForearm, kLeftHand, ReachTarget(b, p.left, kSpaces), p.left.bend, kArmBindBend);
    SetHand(b, kLeftForearm, kLeftHand, p.left);
    return b.Finish();
}

}  // namespace forge::models
