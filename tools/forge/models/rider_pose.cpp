/*
 * Blends two rider poses and turns one pose into joint rotations. Both paths place the trunk with
 * the same SolveTrunk, because a hand or foot target may be given relative to a joint the trunk
 * moves. The limbs are solved after it, each reaching from the joints already placed.
 */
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
    // Trunk fields blend as plain numbers, but the two poses may give a limb's target in different
    // spaces, so the reach blend also gets both poses, the skeleton and the trunk solver.
    ReachBlend reach(SkeletonOf<BuildRiderSkeleton>(), a, b, t, kSpaces, SolveTrunk);
    o.right = reach(a.right, b.right);
    o.left = reach(a.left, b.left);
    o.frontFoot = reach(a.frontFoot, b.frontFoot);
    o.rearFoot = reach(a.rearFoot, b.rearFoot);
    return o;
}

Pose SolveRider(const Recipe& r, const RiderPose& p) {
    PoseBuilder b(r);
    SolveTrunk(b, p);
    Q board = b.World(kBoard);
    ReachLimb(b, kFrontThigh, kFrontShin, kFrontFoot, p.frontFoot, kSpaces, kLegBindBend);
    // The foot takes the board's world turn, whatever angle the shin ended at, so it stays flat on
    // the board.
    b.SetWorld(kFrontFoot, board);
    ReachLimb(b, kRearThigh, kRearShin, kRearFoot, p.rearFoot, kSpaces, kLegBindBend);
    b.SetWorld(kRearFoot, board * Euler(p.rearFootR));
    ReachArm(b, kRightUpperArm, kRightForearm, kRightHand, p.right, kSpaces, kArmBindBend);
    ReachArm(b, kLeftUpperArm, kLeftForearm, kLeftHand, p.left, kSpaces, kArmBindBend);
    return b.Finish();
}

}  // namespace forge::models
