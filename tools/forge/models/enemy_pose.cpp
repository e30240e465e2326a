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

V3 ToModel(const PoseBuilder& b, const Reach& g) {
    int frame = g.space == Space::kChest ? kChest : g.space == Space::kHips ? kPelvis : -1;
    if (frame < 0) return g.target;
    return b.Position(frame) + Rotate(b.World(frame), g.target);
}

Reach LerpReach(const Reach& a, const Reach& b, float t, const PoseBuilder& pa, const PoseBuilder& pb) {
    Reach out = a;
    if (a.space == b.space) {
        out.target = Lerp(a.target, b.target, t);
    } else {
        out.space = Space::kModel;
        out.target = Lerp(ToModel(pa, a), ToModel(pb, b), t);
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
        BuildEnemySkeleton(s);
        return s;
    }();
    return r;
}

void SetHand(PoseBuilder& b, int forearm, int hand, const Reach& g) {
    V3 d = Len(g.dir) > 0 ? g.dir : Norm(b.Position(hand) - b.Position(forearm));
    b.SetWorld(hand, FrameRotation({0, 0, 1}, {0, 1, 0}, d, g.up));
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
    o.right = LerpReach(a.right, b.right, t, pa, pb);
    o.left = LerpReach(a.left, b.left, t, pa, pb);
    o.leftFoot = LerpReach(a.leftFoot, b.leftFoot, t, pa, pb);
    o.rightFoot = LerpReach(a.rightFoot, b.rightFoot, t, pa, pb);
    return o;
}

Pose SolveEnemy(const Recipe& r, const EnemyPose& p) {
    PoseBuilder b(r);
    SolveTrunk(b, p);
    b.Reach(kLeftThigh, kLeftShin, kLeftFoot, ToModel(b, p.leftFoot), p.leftFoot.bend, kLegBindBend);
    b.SetWorld(kLeftFoot, Euler(p.leftFootR));
    b.Reach(kRightThigh, kRightShin, kRightFoot, ToModel(b, p.rightFoot), p.rightFoot.bend, kLegBindBend);
    b.SetWorld(kRightFoot, Euler(p.rightFootR));
    b.Reach(kRightUpperArm, kRightForearm, kRightHand, ToModel(b, p.right), p.right.bend, kArmBindBend);
    SetHand(b, kRightForearm, kRightHand, p.right);
    b.Reach(kLeftUpperArm, kLeftForearm, kLeftHand, ToModel(b, p.left), p.left.bend, kArmBindBend);
    SetHand(b, kLeftForearm, kLeftHand, p.left);
    return b.Finish();
}

}  // namespace forge::models
