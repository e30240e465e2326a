// Every animation of the rider, from a few key poses each.
#include <cmath>

#include "clip_maker.h"
#include "rider.h"
#include "rider_pose.h"

namespace forge::models {
using namespace rider;

namespace {

using Keys = std::vector<KeyPose<RiderPose>>;

// The gun hand aims ahead along -z, held in front of the leading shoulder.
Reach Aim(V3 target) { return {target, Space::kModel, {0.4f, -1, 0.2f}, {0, 0, -1}, {0, 1, 0}}; }
// The fourth field stays zero, where Aim gives {0, 0, -1}. The default bend sends the elbow toward
// +x, the heel side; poses that need another direction pass their own.
Reach Free(V3 target, V3 bend = {1, -0.3f, 0.4f}) { return {target, Space::kModel, bend, {}, {0, 1, 0}}; }
// The target is in the board's frame, so the hand follows boardT and boardR and a grab keeps its
// spot while the board lifts or tilts.
Reach OnBoard(V3 target, V3 bend = {0.6f, 1, 0}) { return {target, Space::kBoard, bend, {}, {-1, 0, 0}}; }

// Hunched, Airborne, Extended and, through Airborne, Grab start from this pose, so whatever they
// leave unset changes with it, such as headR in Airborne. The y turns from hips to head add up to
// -14 - 14 - 10 - 15 - 30 = -83 degrees, which brings a rider facing the toe edge round to look
// almost straight at the nose.
RiderPose Going() {
    RiderPose p;
    p.hipsT = {0.3f, 31.5f, 0.8f};
    p.hipsR = {0, -14, 7};
    p.spineR = {0, -14, 5};
    p.chestR = {0, -10, 0};
    p.neckR = {0, -15, 0};
    p.headR = {0, -30, -6};
    p.right = Aim({-6, 50, -26});
    p.left = Free({-1, 36, 15});
    return p;
}

// Stands 3 units taller than Going, and the y turns add up to only -60 degrees, so the rider looks
// less far round toward the nose.
RiderPose Idle() {
    RiderPose p;
    p.hipsT = {0.2f, 34.5f, 0.5f};
    p.hipsR = {0, -8, 2};
    p.spineR = {0, -6, 2};
    p.chestR = {0, -6, 0};
    p.neckR = {0, -12, 0};
    p.headR = {0, -28, 0};
    p.right = {{-5, 38, -13}, Space::kModel, {0.5f, -0.3f, 0.6f}, {0, -0.7f, -0.7f}, {-1, 0, 0}};
    p.left = Free({0, 37, 13});
    return p;
}

// Only the hips scale with side; spine and head step by fixed amounts, the head tilting against
// the lean. A side of 0 falls into the heel branches: the hips stay centred, yet spine, head and
// left hand still change. The right hand keeps the base's target.
RiderPose Carve(const RiderPose& base, float side, float depth) {
    // side < 0 leans to the toe edge (-x, the rider's left), side > 0 to the heel edge.
    RiderPose p = base;
    // From Going with side -1 and depth 0, the hips move from x 0.3, y 31.5 to x -4.7, y 29.5, and
    // their z turn grows from 7 to 21. Side 1 gives x 5.3 and a z turn of -5.
    p.hipsT = p.hipsT + V3{5.0f * side, -2.0f - depth, 0};
    p.hipsR.z += side < 0 ? 14.0f * -side : -12.0f * side;
    p.spineR.z += side < 0 ? 6.0f : -4.0f;
    p.headR.z += side < 0 ? -8.0f : 8.0f;
    if (side < 0)
        p.left = Free({-10, 20 - depth, 15}, {1, 0, 0.3f});  // trailing hand near the snow
    else
        p.left = Free({9, 30 - depth, 14}, {1, 0.2f, 0.5f});
    p.frontFoot.bend = {-1, 0, -0.25f};
    p.rearFoot.bend = {-1, 0, 0.25f};
    return p;
}

RiderPose Hunched() {
    RiderPose p = Going();
    // The hips sit 7 lower than in Going while the feet stay at their bindings, so the reach solve
    // folds the knees. Neck and head turn back about z against the forward lean of hips, spine and
    // chest.
    p.hipsT = {-0.5f, 24.5f, 1.0f};
    p.hipsR = {0, -14, 24};
    p.spineR = {0, -14, 10};
    p.chestR = {0, -8, 4};
    p.neckR = {0, -15, -14};
    p.headR = {0, -30, -10};
    p.right = Aim({-9, 41, -25});
    p.left = Free({-7, 21, 12}, {1, 0, 0.2f});
    return p;
}

// A positive swing lifts the gun hand and drops the left hand twice as far: 3 puts them at heights
// 54 and 43 instead of 51 and 49. The default 0 is the rest pose that the jumps, landings and
// grabs share.
RiderPose Airborne(float swing = 0) {
    RiderPose p = Going();
    p.hipsT = {0, 28.5f, 0.8f};
    p.hipsR = {0, -14, 10};
    p.spineR = {0, -12, 4};
    p.right = Aim({-6, 51 + swing, -25});
    p.left = Free({-1, 49 - 2 * swing, 19}, {1, -0.5f, 0.5f});
    return p;
}

RiderPose Extended() {  // the pop of a jump
    RiderPose p = Going();
    // 4 units above Going; with the feet still on the board this straightens the legs.
    p.hipsT = {0, 35.5f, 0.5f};
    p.hipsR = {0, -12, 4};
    p.left = Free({-2, 56, 17}, {1, -0.5f, 0.5f});
    p.right = Aim({-6, 53, -25});
    return p;
}

// Grabs: the hand on a point of the board (board frame: toe edge at -x, nose at -z).
RiderPose Grab(const std::string& which, float tweak) {
    // Each branch puts one hand on the board and leaves the other in model space, and a name that
    // matches none of the tests gets the last branch. A larger tweak deepens the grab, so two
    // calls with different values give the ends of the hold loop.
    RiderPose p = Airborne();
    // Crail and Method keep this height, 21.5 at tweak 0 and 19 at 2.5; the other branches set
    // their own hips.
    p.hipsT = {0, 21.5f - tweak, 1.0f};
    p.hipsR = {0, -14, 22};
    p.spineR = {0, -10, 12};
    p.neckR = {0, -15, -14};
    V3 edgeToe{-5.6f, 1.4f, 0}, edgeHeel{5.6f, 1.4f, 0};
    if (which == "Crail") {
        p.right = OnBoard(edgeToe + V3{0, 0, -19}, {0.5f, 1, 0});
        p.left = Free({0, 52 + tweak, 19}, {1, -0.5f, 0.5f});
        p.boardR = {-6 - tweak, 0, 0};
    } else if (which == "IndyNosebone") {
        p.right = OnBoard({-1.5f, 2.2f, -27}, {0.2f, 1, 0});
        p.left = Free({1, 53 + tweak, 18}, {1, -0.5f, 0.5f});
        p.hipsT = {0, 25.0f, 5.0f};
        p.boardR = {-20 - tweak, 0, 0};  // nose down, front leg long
        p.frontFoot.bend = {-0.3f, 0, -1};
    } else if (which == "Method") {
        p.right = OnBoard(edgeHeel + V3{0, 0, -6}, {0.3f, -0.2f, -1});
        p.left = Free({-3, 50 + tweak, 20}, {1, -0.5f, 0.5f});
        // Lifting and rolling the board carries the right hand along, since its target is on the
        // heel edge. At tweak 2.5 the lift is 6.5 and the roll 43 degrees.
        p.boardT = {3.0f, 4.0f + tweak, 0};
        p.boardR = {0, 0, 38 + 2 * tweak};  // heel edge up behind the rider
        p.hipsR = {0, -10, -6};
        p.spineR = {0, -10, -12};
        p.frontFoot.bend = {-1, 0.4f, -0.3f};
        p.rearFoot.bend = {-1, 0.4f, 0.3f};
    } else if (which == "Iguana") {
        p.left = OnBoard(edgeToe + V3{0, 0, 22}, {1, 1, 0.2f});
        p.right = Aim({-6, 49 + tweak, -25});
        p.boardR = {6 + tweak, 0, 0};
        p.hipsT = {0, 22.0f - tweak, 3.0f};
    } else if (which == "Nuclear") {
        // The left hand crosses to the heel edge ahead of the board's middle, so spine and chest
        // below turn further about y to bring the shoulder within reach.
        p.left = OnBoard(edgeHeel + V3{0, 0, -16}, {1, 1, 0});
        p.right = Aim({-6, 52 + tweak, -24});
        p.hipsT = {1.5f, 20.5f - tweak, -2.0f};
        p.spineR = {0, -24, 16};
        p.chestR = {0, -14, 8};
    } else {  // Tailgrab
        p.left = OnBoard({1.0f, 2.2f, 27.5f}, {1, 1, 0.3f});
        p.right = Aim({-6, 50 + tweak, -24});
        p.boardR = {10 + tweak, 0, 0};  // tail up
        p.hipsT = {0, 23.0f, -3.5f};
        p.rearFoot.bend = {-0.4f, 0, 1};
    }
    return p;
}

// Lying on the back in the snow, head toward +x, the board on its heel edge.
RiderPose Lying(float breath = 0) {
    RiderPose p;
    // Tipping the pivot lays down rider and board together, so hips and spine can stay near their
    // upright values. The hand targets are in model space and don't tip with it, which is why they
    // are given directly as low points out at +x.
    p.pivotR = {0, 8, -84};
    p.pivotT = {-3, 5.8f, 0};
    p.hipsT = {0, 26, 0};
    p.hipsR = {0, 0, -10};
    p.spineR = {0, 0, -4 - breath};
    p.chestR = {0, 0, -4};
    p.neckR = {0, -20, 10 + 2 * breath};
    p.headR = {0, -30, 0};
    p.right = Free({26, 3, -20}, {0, 1, -0.3f});
    p.left = Free({28, 3, 21}, {0, 1, 0.3f});
    p.frontFoot.bend = {-1, 0, -0.3f};
    p.rearFoot.bend = {-1, 0, 0.3f};
    return p;
}

RiderPose Squat() {  // back on the board after a fall, hands on the knees
    RiderPose p = Idle();
    p.hipsT = {1.5f, 19.0f, 0.5f};
    p.hipsR = {0, -8, 30};
    p.spineR = {0, -6, 14};
    p.neckR = {0, -10, -20};
    p.right = {{-9, 26, -10}, Space::kModel, {1, 0, -0.2f}, {0, -0.5f, -0.8f}, {-1, 0, 0}};
    p.left = Free({-9, 25, 10}, {1, 0, 0.2f});
    return p;
}

// As swing goes from 0 to 1, neck and head unwind from -30 degrees in total to 0 and the board
// tips by 3 degrees. The feet are bound to the board and swing with it, while both hands stay put
// beside the hips.
RiderPose Sitting(float swing) {
    RiderPose p;
    p.hipsT = {6.5f, 18.5f, 0.5f};
    p.hipsR = {0, -4, 6};
    p.spineR = {0, -4, 4};
    p.chestR = {0, 0, 0};
    p.neckR = {0, -10 + 10 * swing, -4};
    p.headR = {0, -20 + 20 * swing, 0};
    p.boardR = {3 * swing, 0, 0};
    p.frontFoot.bend = {-1, 0.5f, -0.2f};
    p.rearFoot.bend = {-1, 0.5f, 0.2f};
    p.right = {{8, 14, -15}, Space::kModel, {0.5f, 0.3f, -1}, {0, -1, 0}, {-1, 0, 0}};
    p.left = {{8, 14, 15}, Space::kModel, {0.5f, 0.3f, 1}, {0, -1, 0}, {-1, 0, 0}};
    return p;
}

// Appends clips to the recipe it refers to. Every sampled pose is solved against that same recipe,
// so the skeleton has to be in place before the first Add.
struct Maker {
    Recipe& r;
    void Add(const std::string& name, int frames, const Keys& keys) {
        r.clips.push_back(MakeClip<RiderPose>(
            name, frames, keys, LerpRider, [this](const RiderPose& p) { return SolveRider(r, p); }));
    }
    // A lead-in over frames 0 .. 13 that then holds, and its mirror in time.
    void Pair(const std::string& in, const std::string& out, const RiderPose& from, const RiderPose& to) {
        Add(in, 18, {{0, from}, {13, to}});
        // The mirror is built from the clip just pushed, so nothing may be added between these two
        // steps.
        r.clips.push_back(ReversedClip(r.clips.back(), out, 13, 18));
    }
    void Loop(const std::string& name, int frames, const RiderPose& a, const RiderPose& b) {
        // The same pose at both ends lets the clip repeat without a jump; with 30 frames, b falls
        // on frame 15.
        Add(name, frames, {{0, a}, {frames / 2.0f, b}, {static_cast<float>(frames), a}});
    }
};

}  // namespace

// Clips are stored in call order. The moves share their end poses, so one can follow another
// without a jump: IdleToGoing ends on the pose where MainGoing starts.
void BuildRiderClips(Recipe& r) {
    Maker m{r};
    RiderPose going = Going(), idle = Idle(), hunched = Hunched(), air = Airborne();
    RiderPose goingBob = going;
    goingBob.hipsT.y -= 0.8f;
    goingBob.headR.z -= 2;
    RiderPose idleBreath = idle;
    idleBreath.spineR.z += 2;
    idleBreath.headR.y += 8;
    RiderPose left = Carve(going, -1, 0), right = Carve(going, 1, 0);
    RiderPose hLeft = Carve(hunched, -1, 1.5f), hRight = Carve(hunched, 1, 1.5f);
    hLeft.right = hunched.right;
    hRight.right = hunched.right;

    // Riding.
    m.Loop("MainIdle", 40, idle, idleBreath);
    m.Loop("MainGoing", 30, going, goingBob);
    m.Add("IdleToGoing", 18, {{0, idle}, {13, going}});
    m.Add("GoingToIdle", 18, {{0, going}, {13, idle}});
    // Turning and crouching.
    m.Pair("TurnLeft1", "TurnLeft2", going, left);
    m.Pair("TurnRight1", "TurnRight2", going, right);
    RiderPose leftDeep = left, rightDeep = right;
    leftDeep.hipsT.y -= 1.0f;
    rightDeep.hipsT.y -= 1.0f;
    m.Loop("TurningLeft", 30, left, leftDeep);
    m.Loop("TurningRight", 30, right, rightDeep);
    m.Add("GoingToHunched", 18, {{0, going}, {13, hunched}});
    RiderPose hunchedBob = hunched;
    hunchedBob.hipsT.y -= 0.8f;
    m.Loop("MainHunched", 30, hunched, hunchedBob);
    m.Pair("HunchedLeft1", "HunchedLeft2", hunched, hLeft);
    m.Pair("HunchedRight1", "HunchedRight2", hunched, hRight);
    RiderPose hLeftDeep = hLeft, hRightDeep = hRight;
    hLeftDeep.hipsT.y -= 0.8f;
    hRightDeep.hipsT.y -= 0.8f;
    m.Loop("HunchingLeft", 30, hLeft, hLeftDeep);
    m.Loop("HunchingRight", 30, hRight, hRightDeep);
    // Air.
    m.Add("Jumping", 20, {{0, hunched}, {5, Extended()}, {13, air}});
    m.Add("HunchedToAirborne", 18, {{0, hunched}, {13, air}});
    // A weaker pop than in Jumping, with the hips at 33.5 instead of 35.5, for a take-off that
    // doesn't start from a crouch.
    RiderPose pop = Extended();
    pop.hipsT.y -= 2;
    m.Add("GoingToAirborne", 18, {{0, going}, {5, pop}, {13, air}});
    m.Loop("Airborne", 40, air, Airborne(3));
    RiderPose compressed = hunched;
    // The hips reach 21 at frame 4, well under the 28.5 of the air pose, and rise to 31.5 by frame
    // 13, so the legs take up the impact first.
    compressed.hipsT.y -= 3.5f;
    compressed.left = Free({-4, 30, 18}, {1, -0.3f, 0.4f});
    m.Add("Landing", 20, {{0, air}, {4, compressed}, {13, going}});
    RiderPose soft = going;
    // This gives 28.5, the same height as in the air, so the legs only begin to straighten after
    // frame 5.
    soft.hipsT.y -= 3;
    m.Add("AirborneToGoing", 18, {{0, air}, {5, soft}, {13, going}});
    // Grabs: reach, hold, let go.
    for (const char* g : {"Crail", "IndyNosebone", "Method", "Iguana", "Nuclear", "Tailgrab"}) {
        std::string name = std::string("Trick-") + g;
        // The hold loop starts and ends on the untweaked pose, which is also where the reach clip
        // ends and the release clip begins.
        RiderPose hold = Grab(g, 0), tweak = Grab(g, 2.5f);
        m.Add(name + "1", 18, {{0, air}, {13, hold}});
        m.Loop(name + "2", 30, hold, tweak);
        m.Add(name + "3", 18, {{0, hold}, {13, air}});
    }
    // Crashes.
    RiderPose lying = Lying();
    {
        // End over end about the body's middle, landing on the back.
        Keys k;
        k.push_back({0, going});
        for (int i = 1; i <= 3; ++i) {
            RiderPose t = hunched;
            // The keys are -120, -240 and -360 degrees at frames 9, 14 and 19. LerpRider blends
            // angles as plain numbers, so a full turn has to be written as -360, not 0.
            float ang = -120.0f * static_cast<float>(i);
            V3 centre{0, 22, 0};
            V3 p0{0, 0.6f, 0};
            // Rotate the pivot about the centre so the body turns about its middle.
            Q q = AxisAngle({1, 0, 0}, Rad(ang));
            t.pivotR = {ang, 0, 0};
            // For the first two keys the rotated arm adds 10.7 to the centre's height and the hop
            // adds 8, so the pivot is at 40.7. At the third the arm points down again and the hop
            // is 0, which returns it to 0.6.
            t.pivotT = centre + Rotate(q, p0 - centre) + V3{0, 8.0f * (i < 3), 0};
            t.left = Free({-6, 48, 18}, {1, -0.5f, 0.5f});
            k.push_back({4.0f + 5.0f * static_cast<float>(i), t});
        }
        k.push_back({26, lying});
        m.Add("WipeoutMajor", 36, k);
    }
    {
        RiderPose sit = Squat();
        sit.hipsT = {7, 9, 0.5f};
        sit.hipsR = {0, -6, -6};
        sit.spineR = {0, -4, 8};
        sit.left = Free({12, 8, 16}, {1, 0, 0.5f});
        sit.right = {{12, 8, -16}, Space::kModel, {1, 0, -0.5f}, {0, -1, 0}, {-1, 0, 0}};
        // One small rebound: the hips go from 9 to 12 and back between frames 6 and 14, before the
        // rider tips over onto the back.
        RiderPose bounce = sit;
        bounce.hipsT.y += 3;
        m.Add("WipeoutMinor", 32, {{0, going}, {6, sit}, {10, bounce}, {14, sit}, {26, lying}});
    }
    {
        RiderPose hit = going;
        hit.hipsT = {2, 30, 5};
        hit.hipsR = {12, -10, -10};
        hit.spineR = {16, -10, -10};
        hit.neckR = {20, -20, 0};
        hit.right = Free({-2, 58, -4}, {0.5f, -1, 0});
        hit.left = Free({2, 58, 20}, {1, -0.5f, 0.5f});
        // Halfway down: the roll is -50 degrees on the way to -84, and the pivot is higher than at
        // rest.
        RiderPose fall = lying;
        fall.pivotR = {0, 8, -50};
        fall.pivotT = {-1, 8, 0};
        m.Add("Collision", 30, {{0, going}, {3, hit}, {12, fall}, {26, lying}});
    }
    // Begins and ends lying still, so it can fill any wait between a wipeout and WipeoutGetup1.
    m.Add("WipeoutExtension", 30, {{0, lying}, {12, Lying(4)}, {26, lying}});
    {
        RiderPose sitUp = lying;
        sitUp.pivotR = {0, 4, -40};
        sitUp.pivotT = {-1, 3.5f, 0};
        sitUp.hipsR = {0, -4, 20};
        sitUp.spineR = {0, -4, 14};
        sitUp.right = Free({8, 14, -14}, {1, 0, -0.5f});
        sitUp.left = Free({8, 14, 14}, {1, 0, 0.5f});
        m.Add("WipeoutGetup1", 30, {{0, lying}, {12, sitUp}, {26, Squat()}});
    }
    // Carve with side 0 serves as a half-risen stance: the hips are at 34.5 - 2 - 4 = 28.5,
    // between the squat's 19 and idle's 34.5.
    m.Add("WipeoutGetup2", 30, {{0, Squat()}, {14, Carve(idle, 0, 4)}, {26, idle}});
    {
        RiderPose lift = idle, plant = idle, push = idle, back = idle;
        for (RiderPose* p : {&lift, &plant, &push, &back}) {
            p->hipsT = {-0.5f, 32.5f, -3.5f};
            p->hipsR = {0, -12, 10};
            // In model space the rear foot is free of the board. The first and last keys still
            // hold it in board space, so the blend has to bridge the two spaces.
            p->rearFoot.space = Space::kModel;
            p->rearFoot.bend = {-1, 0, 0.6f};
        }
        lift.rearFoot.target = {-3, 8, 14};
        plant.rearFoot.target = {-5, -3, 22};
        // Same height as the planted foot but 9 further back, so the foot slides along a level
        // line during the push.
        push.rearFoot.target = {-5, -3, 31};
        push.hipsT = {-1, 31, -5};
        back.rearFoot.target = {-3, 7, 13};
        idle.rearFoot.target = kRearBinding;
        m.Add("SpeedStruggle", 30, {{0, idle}, {5, lift}, {10, plant}, {17, push}, {22, back}, {26, idle}});
    }
    {
        RiderPose hit = going;
        hit.hipsT = {1.5f, 30, 2.5f};
        hit.spineR = {10, -6, -12};
        hit.chestR = {8, -4, -8};
        hit.neckR = {10, -10, 10};
        hit.right = Free({0, 56, -12}, {0.5f, -1, 0});
        hit.left = Free({4, 50, 19}, {1, -0.5f, 0.5f});
        m.Add("BulletHit", 30, {{0, going}, {3, hit}, {9, Carve(going, 1, 2)}, {26, going}});
    }
    // The main menu's seat.
    m.Loop("Sitting", 90, Sitting(0), Sitting(1));
}

// The order matters: the clips are solved on the joints that BuildRiderSkeleton adds.
Recipe MakeRider() {
    Recipe r;
    BuildRiderSkeleton(r);
    BuildRiderMeshes(r);
    BuildRiderClips(r);
    // About 1.91 degrees per unit, so an input of 30, one radian, turns the spine by 57.3 degrees.
    const float lookDegreesPerUnit = 180.0f / (kPi * 30.0f);  // the game feeds radians x 30
    r.controllers = {
        {kRightUpperArm, {0, 0, -1}, 180, 1.5f},          // 0 gun arm up/down
        {kSpine, {0, 1, 0}, 170, -lookDegreesPerUnit},    // 1 upper body turn
        {kChest, {1, 0, 0}, 160, -0.6f},                  // 2 shoulder line
        {kHead, {0, 1, 0}, 0, 1},                         // 3 head turn (spare)
        {kPivot, {1, 0, 0}, 0, -1.0f / 0.09f},            // 4 pitch with the board
    };
    return r;
}

}  // namespace forge::models
