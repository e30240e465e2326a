// Every animation of the guard.
#include "clip_maker.h"
#include "enemy_pose.h"

namespace forge::models {
using namespace enemy;

namespace {

using Keys = std::vector<KeyPose<EnemyPose>>;

// Base pose for the clips with the raised gun. Both hand targets are in model space, so they hold
// still when the trunk turns, and sway moves the two by the same x, which keeps the hands equally
// far apart.
EnemyPose Aim(float sway = 0) {
    EnemyPose p;
    p.pelvisT = {0, 27.6f, -0.5f};
    p.pelvisR = {0, 6, 0};
    p.spineR = {4, 4, 0};
    p.chestR = {2, -6, 0};
    p.neckR = {6, -4, 0};
    p.headR = {4, 0, 0};
    p.right = {{-1.5f + sway, 44.5f, 21}, Space::kModel, {-1, -0.6f, 0}, {0, 0, 1}, {0, 1, 0}};
    p.left = {{-0.6f + sway, 42.6f, 19.6f}, Space::kModel, {1, -1, 0}, {-0.5f, 0.3f, 0.8f}, {-0.3f, 1, 0}};
    p.leftFoot.target = {4, 3.2f, 4};
    p.rightFoot.target = {-4, 3.2f, -3.5f};
    p.leftFootR = {0, 8, 0};
    p.rightFootR = {0, -20, 0};
    return p;
}

// look runs from -1 to 1 in the clips: the head yaws 30 degrees per unit while the hips shift only
// 0.3. breath goes on both spine and chest, so 2.5 pitches the upper body by 5 degrees in all.
EnemyPose Idle(float look = 0, float breath = 0) {
    EnemyPose p;
    p.pelvisT = {0.3f * look, 28.4f, 0};
    p.spineR = {breath, 0, 0};
    p.chestR = {breath, 0, 0};
    p.headR = {-3, 30 * look, 0};
    p.right = {{-6.2f, 31.5f, 7}, Space::kModel, {-0.5f, 0, -1}, {0.1f, -0.7f, 0.7f}, {-1, 0, 0}};
    p.left = {{7.6f, 30.5f, 1}, Space::kModel, {0.3f, 0, -1}, {}, {1, 0, 0}};
    return p;
}

// End pose of two death clips, and blended into their falls. Every target is in model space, so
// the hands and feet don't follow the pelvis: if its offset or tilt changes, they have to be
// placed anew.
EnemyPose LyingBack() {
    EnemyPose p;
    p.pelvisT = {0, 4.2f, -9};
    p.pelvisR = {-90, 8, 0};
    p.spineR = {-4, 0, 0};
    p.neckR = {-10, 10, 0};
    p.headR = {-10, 25, 0};
    p.right = {{-14, 3, -26}, Space::kModel, {-1, 0.3f, 0.4f}, {}, {0, 1, 0}};
    p.left = {{15, 3, -22}, Space::kModel, {1, 0.3f, 0.4f}, {}, {0, 1, 0}};
    p.leftFoot = {{6, 2.5f, 14}, Space::kModel, {0, 1, 0.3f}};
    p.rightFoot = {{-4, 2.5f, 15}, Space::kModel, {0, 1, 0.3f}};
    p.leftFootR = {-80, 10, 0};
    p.rightFootR = {-80, -10, 0};
    return p;
}

EnemyPose LyingFront() {
    EnemyPose p;
    p.pelvisT = {0, 4.5f, 9};
    p.pelvisR = {90, -6, 0};
    p.spineR = {4, 0, 0};
    p.neckR = {-20, 30, 0};
    p.headR = {-10, 30, 0};
    p.right = {{-10, 2.5f, 30}, Space::kModel, {-1, 0.3f, -0.3f}, {}, {0, 1, 0}};
    p.left = {{12, 2.5f, 22}, Space::kModel, {1, 0.5f, 0}, {}, {0, 1, 0}};
    p.leftFoot = {{4, 2.0f, -15}, Space::kModel, {0, -1, 0.3f}};
    p.rightFoot = {{-4, 2.0f, -14}, Space::kModel, {0, -1, 0.3f}};
    p.leftFootR = {100, 0, 0};
    p.rightFootR = {100, 0, 0};
    return p;
}

// A sideways roll step: dir -1 rolls to the guard's left (+x), +1 to its right.
EnemyPose RollStep(float turn, float dir) {
    EnemyPose p = Aim();
    p.pelvisR = {20, 0, -turn * dir};
    // Strictly between 0 and 360 degrees the body is tucked, with the pelvis at 27.6 - 17.5 =
    // 10.1. At exactly 0 or 360 it would stand at 27.6, so a caller who wants the tuck at either
    // end passes 0.01 or 359.99.
    float low = (turn > 0 && turn < 360) ? 1.0f : 0.0f;
    p.pelvisT = {0, 27.6f - 17.5f * low, 0};
    p.spineR = {30 * low, 0, 0};
    p.chestR = {20 * low, 0, 0};
    p.neckR = {20 * low, 0, 0};
    // Hands in chest space and feet in hips space go round with the body. The foot turns are set
    // in model space by SolveEnemy and inherit nothing, so they need a copy of the pelvis angles.
    p.right = {{-2, 2, 9}, Space::kChest, {-1, -0.5f, 0}, {}, {0, 1, 0}};
    p.left = {{2, 1, 8}, Space::kChest, {1, -0.5f, 0}, {}, {0, 1, 0}};
    p.leftFoot = {{3.5f, -6, 9}, Space::kHips, {0, 0.3f, 1}};
    p.rightFoot = {{-3.5f, -6, 9}, Space::kHips, {0, 0.3f, 1}};
    p.leftFootR = p.pelvisR;
    p.rightFootR = p.pelvisR;
    return p;
}

// Holds the recipe by reference, and SolveEnemy reads its joints, so the skeleton must be built
// before the first Add. Clips land in r.clips in call order, which WriteGlb keeps.
struct Maker {
    Recipe& r;
    void Add(const std::string& name, int frames, const Keys& keys) {
        r.clips.push_back(MakeClip<EnemyPose>(name, frames, keys, LerpEnemy,
                                              [this](const EnemyPose& p) { return SolveEnemy(r, p); }));
    }
};

}  // namespace

void BuildEnemyClips(Recipe& r) {
    Maker m{r};
    EnemyPose aim = Aim(), idle = Idle();
    // Each key is a frame number and a pose; the first and last poses are equal so that the clip
    // can loop without a jump.
    m.Add("StandingMainIdle", 60, {{0, idle}, {30, Idle(0, 2.5f)}, {60, idle}});
    m.Add("StandingIdle", 80, {{0, idle}, {20, Idle(-1)}, {40, idle}, {60, Idle(1)}, {80, idle}});
    EnemyPose raise = Aim();
    raise.right.target = raise.right.target + V3{-1, -4, -4};
    m.Add("StandingIdleToAiming", 20, {{0, idle}, {7, raise}, {13, aim}});
    m.Add("StandingAiming", 40, {{0, aim}, {20, Aim(0.6f)}, {40, aim}});
    {
        EnemyPose kick = aim;
        kick.right.target = kick.right.target + V3{0, 2.5f, -3};
        // A rise of 0.45 for each unit forward turns the gun hand up by about 24 degrees. The kick
        // peaks at frame 2 and takes 8 more to fade.
        kick.right.dir = Norm({0, 0.45f, 1});
        kick.left.target = kick.left.target + V3{0, 2.0f, -3};
        kick.chestR.x -= 5;
        kick.headR.x -= 6;
        m.Add("StandingFiring", 20, {{0, aim}, {2, kick}, {10, aim}});
    }
    for (int side = 0; side < 2; ++side) {
        float dir = side == 0 ? -1.0f : 1.0f;  // LeftRoll first
        Keys k = {{0, aim}, {4, RollStep(0.01f, dir)}};
        // Quarter turns 5 frames apart: 90, 180, 270 and 359.99 degrees at frames 9, 14, 19 and
        // 24.
        for (int i = 1; i <= 4; ++i) k.push_back({4.0f + 5.0f * static_cast<float>(i), RollStep(90.0f * static_cast<float>(i) - (i == 4 ? 0.01f : 0), dir)});
        EnemyPose end = aim;
        // A full turn leaves the pelvis facing as in the plain aim, but LerpEnemy blends angles as
        // numbers: from 359.99 to 360 it has 0.01 degrees to go, whereas ending at 0 would unwind
        // the whole roll.
        end.pelvisR.z = -360 * dir;
        k.push_back({30, end});
        // Keep the angles continuous, then wrap the last pose to the plain aim.
        m.Add(side == 0 ? "StandingLeftRoll" : "StandingRightRoll", 36, k);
    }
    {
        EnemyPose hitL = aim, hitR = aim;
        hitL.left = {{16, 40, -4}, Space::kModel, {1, -0.5f, 0}, {}, {0, 1, 0}};
        hitL.chestR = {-4, 24, 8};
        hitL.headR = {-8, 20, 6};
        hitR.right = {{-10, 54, 8}, Space::kModel, {-1, -0.5f, 0}, {0, 0.8f, 0.3f}, {0, 0, -1}};
        hitR.left = {{-4, 36, 14}, Space::kModel, {1, -1, 0}, {}, {0, 1, 0}};
        hitR.chestR = {-4, -26, -8};
        hitR.headR = {-8, -20, -6};
        // Two equal keys hold the hit pose from frame 3 to 10; the guard then takes 12 frames to
        // get back to its aim.
        m.Add("StandingShotLeftArm", 28, {{0, aim}, {3, hitL}, {10, hitL}, {22, aim}});
        m.Add("StandingShotRightArm", 28, {{0, aim}, {3, hitR}, {10, hitR}, {22, aim}});
    }
    for (int side = 0; side < 2; ++side) {
        bool left = side == 0;
        EnemyPose kneel = aim;
        kneel.pelvisT = {0, 17.5f, -2.5f};
        kneel.pelvisR = {0, left ? 14.0f : -8.0f, left ? 6.0f : -6.0f};
        kneel.spineR = {14, 0, 0};
        // These are references, so the assignments below write straight into kneel's own feet, and
        // the same lines serve either side.
        Reach& hurt = left ? kneel.leftFoot : kneel.rightFoot;
        Reach& good = left ? kneel.rightFoot : kneel.leftFoot;
        hurt = {{left ? 4.0f : -4.0f, 3.0f, -10}, Space::kModel, {0, -0.6f, 1}};  // knee in the snow
        good = {{left ? -4.0f : 4.0f, 3.2f, 7}, Space::kModel, {0, 0, 1}};
        (left ? kneel.leftFootR : kneel.rightFootR) = {60, 0, 0};
        kneel.left = {{left ? 6.0f : -1.0f, 18, left ? 5.0f : 18.0f}, Space::kModel, {1, 0, -0.3f}, {}, {0, 1, 0}};
        m.Add(left ? "StandingShotLeftLeg" : "StandingShotRightLeg", 30, {{0, aim}, {5, kneel}, {13, kneel}, {25, aim}});
    }
    EnemyPose lying = LyingBack();
    {
        EnemyPose snap = aim;
        snap.neckR = {-35, 0, 0};
        snap.headR = {-30, 0, 0};
        snap.chestR = {-14, 0, 0};
        snap.right = {{-6, 52, 10}, Space::kModel, {-1, -0.5f, 0}, {0, 0.9f, 0.2f}, {0, 0, -1}};
        snap.left = {{9, 50, 6}, Space::kModel, {1, -0.5f, 0}, {}, {0, 1, 0}};
        EnemyPose buckle = LerpEnemy(snap, lying, 0.45f);
        // At 45% of the way to lying the pelvis would be at 27.6 - 0.45 * 23.4, about 17.1. The
        // added 6 keeps the hips up at about 23 while the trunk already falls back.
        buckle.pelvisT.y += 6;
        m.Add("StandingHeadshot", 26, {{0, aim}, {2, snap}, {10, buckle}, {20, lying}});
    }
    {
        EnemyPose stagger = aim;
        stagger.pelvisT = {0, 27, -2};
        stagger.chestR = {-14, 10, 0};
        stagger.neckR = {-10, 0, 0};
        stagger.right.target = stagger.right.target + V3{-2, 6, -8};
        stagger.left = {{10, 44, 6}, Space::kModel, {1, -0.5f, 0}, {}, {0, 1, 0}};
        EnemyPose sit = LerpEnemy(stagger, lying, 0.55f);
        sit.pelvisT.y = 11;
        m.Add("StandingFallDead", 36, {{0, aim}, {6, stagger}, {18, sit}, {29, lying}});
    }
    {
        EnemyPose droop = aim;
        droop.right = {{-5, 30, 9}, Space::kModel, {-1, 0, -0.3f}, {0, -0.8f, 0.5f}, {-1, 0, 0}};
        droop.left = {{6, 31, 5}, Space::kModel, {1, 0, -0.3f}, {}, {0, 1, 0}};
        droop.chestR = {20, 0, 0};
        droop.neckR = {25, 0, 0};
        droop.pelvisT.y = 26;
        EnemyPose knees = droop;
        knees.pelvisT = {0, 15, -4};
        knees.pelvisR = {6, 0, 0};
        knees.spineR = {18, 0, 0};
        knees.leftFoot = {{4, 3.0f, -15}, Space::kModel, {0, -0.6f, 1}};
        knees.rightFoot = {{-4, 3.0f, -15}, Space::kModel, {0, -0.6f, 1}};
        knees.leftFootR = {70, 0, 0};
        knees.rightFootR = {70, 0, 0};
        knees.right = {{-6, 12, 6}, Space::kModel, {-1, 0, -0.3f}, {0, -1, 0.2f}, {-1, 0, 0}};
        knees.left = {{6, 12, 5}, Space::kModel, {1, 0, -0.3f}, {}, {0, 1, 0}};
        // Halfway between kneeling and lying the pelvis is pitched 48 degrees. Its height is set
        // after the blend, to 12 instead of the halfway 9.75.
        EnemyPose tip = LerpEnemy(knees, LyingFront(), 0.5f);
        tip.pelvisT.y = 12;
        m.Add("StandingSlumpDead", 56, {{0, aim}, {10, droop}, {24, knees}, {34, knees}, {42, tip}, {50, LyingFront()}});
    }
}

}  // namespace forge::models
