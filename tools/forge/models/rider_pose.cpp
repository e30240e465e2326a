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

V3 ToModel(const PoseBuilder& b, const Reach& g) {
    int frame = g.space == Space::kChest ? kChest : g.space == Space::kBoard ? kBoard : g.space == Space::kHips ? kHips : -1;
    if (frame < 0) return g.target;
    return b.Position(frame) + Rotate(b.World(frame), g.target);
}

Reach LerpReach(const Reach& a, const Reach& b, float t, const PoseBuilder* pa, const PoseBuilder* pb) {
    Reach out = a;
    if (a.space == b.space) {
        out.target = Lerp(a.target, b.target, t);
    } else {
        out.space = Space::kModel;
        out.target = Lerp(ToModel(*pa, a), ToModel(*pb, b), t);
    }
    out.bend = Lerp(a.bend, b.bend, t);
    bool aDir = Len(a.dir) > 0, bDir = Len(b.dir) > 0;
    out.dir = aDir && bDir ? Norm(Lerp(a.dir, b.dir, t)) : (t < 0.5f ? a.dir : b.dir);
    out.up = Norm(Lerp(a.up, b.up, t));
    return out;
}

const Recipe& Skeleton() {
    static Recipe r = [] {
        Recipe s;
        BuildRiderSkeleton(s);
        return s;
    }();
    return r;
}

void SetHand(PoseBuilder& b, int forearm, int hand, const Reach& g) {
    V3 d = Len(g.dir) > 0 ? g.dir : Norm(b.Position(hand) - b.Position(forearm));
    b.SetWorld(hand, FrameRotation({0, 0, 1}, {0, 1, 0}, d, g.up));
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
    o.right = LerpReach(a.right, b.right, t, &pa, &pb);
    o.left = LerpReach(a.left, b.left, t, &pa, &pb);
    o.frontFoot = LerpReach(a.frontFoot, b.frontFoot, t, &pa, &pb);
    o.rearFoot = LerpReach(a.rearFoot, b.rearFoot, t, &pa, &pb);
    return o;
}

Pose SolveRider(const Recipe& r, const RiderPose& p) {
    PoseBuilder b(r);
    SolveTrunk(b, p);
    Q board = b.World(kBoard);
    b.Reach(kFrontThigh, kFrontShin, kFrontFoot, ToModel(b, p.frontFoot), p.frontFoot.bend, kLegBindBend);
    b.SetWorld(kFrontFoot, board);
    b.Reach(kRearThigh, kRearShin, kRearFoot, ToModel(b, p.rearFoot), p.rearFoot.bend, kLegBindBend);
    b.SetWorld(kRearFoot, board * Euler(p.rearFootR));
    b.Reach(kRightUpperArm, kRightForearm, kRightHand, ToModel(b, p.right), p.right.bend, kArmBindBend);
    SetHand(b, kRightForearm, kRightHand, p.right);
    b.Reach(kLeftUpperArm, kLeftForearm, kLeftHand, ToModel(b, p.left), p.left.bend, kArmBindBend);
    SetHand(b, kLeftForearm, kLeftHand, p.left);
    return b.Finish();
}

}  // namespace forge::models
