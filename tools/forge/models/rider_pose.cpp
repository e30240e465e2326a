#include "rider_pose.h"

#include "posing.h"

namespace forge::models {
using namespace rider;

namespace {

void SolveTrunk(PoseBuilder& b, const RiderPose& p) {
    b.SetOffset(kPivot, p.pivotT);
    b.SetLocal(kPivot, Euler(p.pivotR));
    b.SetOffset(kBoard, p.boardT);
    b.SetLocal(kBoard, Euler(p.boardR));
    b.SetOffset(kHips, p.hipsT);
    b.SetLocal(kHips, Euler(p.hipsR));
    b.SetLocal(kSpine, Euler(p.spineR));
    b.SetLocal(kChest, Euler(p.chestR));
    b.SetLocal(kNeck, Euler(p.neckR));
    b.SetLocal(kHead, Euler(p.headR));
}

constexpr SpaceJoints kSpaces{-1, kChest, kBoard, kHips};  // kModel, kChest, kBoard, kHips

const Recipe& Skeleton() {
    static Recipe r = [] {
        Recipe s;
        BuildRiderSkeleton(s);
        return s;
    }();
    return r;
}

}  // namespace

RiderPose LerpRider(const RiderPose& a, const RiderPose& b, float t) {
    RiderPose o = a;
    o.pivotT = Lerp(a.pivotT, b.pivotT, t);
    o.pivotR = Lerp(a.pivotR, b.pivotR, t);
    o.boardT = Lerp(a.boardT, b.boardT, t);
    o.boardR = Lerp(a.boardR, b.boardR, t);
    o.hipsT = Lerp(a.hipsT, b.hipsT, t);
    o.hipsR = Lerp(a.hipsR, b.hipsR, t);
    o.spineR = Lerp(a.spineR, b.spineR, t);
    o.chestR = Lerp(a.chestR, b.chestR, t);
    o.neckR = Lerp(a.neckR, b.neckR, t);
    o.headR = Lerp(a.headR, b.headR, t);
    o.rearFootR = Lerp(a.rearFootR, b.rearFootR, t);
    PoseBuilder pa(Skeleton()), pb(Skeleton());
    SolveTrunk(pa, a);
    SolveTrunk(pb, b);
    o.right = LerpReach(a.right, b.right, t, pa, pb, kSpaces);
    o.left = LerpReach(a.left, b.left, t, pa, pb, kSpaces);
    o.frontFoot = LerpReach(a.frontFoot, b.frontFoot, t, pa, pb, kSpaces);
    o.rearFoot = LerpReach(a.rearFoot, b.rearFoot, t, pa, pb, kSpaces);
    return o;
}

Pose SolveRider(const Recipe& r, const RiderPose& p) {
    PoseBuilder b(r);
    SolveTrunk(b, p);
    Q board = b.World(kBoard);
    b.Reach(kFrontThigh, kFrontShin, kFrontFoot, ReachTarget(b, p.frontFoot, kSpaces), p.frontFoot.bend, kLegBindBend);
    b.SetWorld(kFrontFoot, board);
    b.Reach(kRearThigh, kRearShin, kRearFoot, ReachTarget(b, p.rearFoot, kSpaces), p.rearFoot.bend, kLegBindBend);
    b.SetWorld(kRearFoot, board * Euler(p.rearFootR));
    b.Reach(kRightUpperArm, kRightForearm, kRightHand, ReachTarget(b, p.right, kSpaces), p.right.bend, kArmBindBend);
    SetHand(b, kRightForearm, kRightHand, p.right);
    b.Reach(kLeftUpperArm, kLeftForearm, kLeftHand, ReachTarget(b, p.left, kSpaces), p.left.bend, kArmBindBend);
    SetHand(b, kLeftForearm, kLeftHand, p.left);
    return b.Finish();
}

}  // namespace forge::models
