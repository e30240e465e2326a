// The guard's skeleton and body: winter camouflage, a helmet, a balaclava face.
#include "enemy.h"
#include "shapes.h"

namespace forge::models {
using namespace enemy;

namespace {
// Regions of the "enemytex" picture (documented in docs/formats.md).
constexpr UvRect kJacket{0, 0, 0.5f, 0.5f};
// The numbers are left u, top v, right u and bottom v, as fractions of the picture.
constexpr UvRect kTrousers{0, 0.5f, 0.5f, 1};
// Overlaps the lower half of the jacket region and the upper half of the trousers region, so
// painting there changes the helmet too.
constexpr UvRect kHelmet{0, 0.25f, 0.5f, 0.75f};
constexpr UvRect kGear{0.5f, 0, 1, 0.5f};
constexpr UvRect kBoots{0.5f, 0.5f, 1, 1};
// The gloves share the boots' region, so a change to one shows on both.
constexpr UvRect kGloves = kBoots;
}  // namespace

// Root, pelvis, spine, chest, hips and gun belong to no limb and appear in none of these lists.
std::vector<int> enemy::LimbJoints(Limb limb) {
    switch (limb) {
        case Limb::kHead: return {kNeck, kHead, kHeadTop};
        case Limb::kLeftArm: return {kLeftUpperArm, kLeftForearm, kLeftHand};
        case Limb::kRightArm: return {kRightUpperArm, kRightForearm, kRightHand};
        case Limb::kLeftLeg: return {kLeftThigh, kLeftShin, kLeftFoot, kLeftToes};
        case Limb::kRightLeg: return {kRightThigh, kRightShin, kRightFoot, kRightToes};
    }
    // Reached only by a value outside the enum, which gets an empty list.
    return {};
}

// Joints are numbered in the order they are added, so this order must match the Joint enum:
// parents here and the geometry below use those numbers. Each parent is added before its children.
// Offsets are relative to the parent: the left hand ends at x = 7 and y = 29 + 3 + 7 + 7.5 - 10 -
// 9.5 = 27.
void BuildEnemySkeleton(Recipe& r) {
    r.AddJoint("root", -1, {0, 0, 0});                    // 0
    r.AddJoint("pelvis", kRoot, {0, 29, 0});              // 1
    r.AddJoint("spine", kPelvis, {0, 3, 0});              // 2
    r.AddJoint("chest", kSpine, {0, 7, 0});               // 3
    r.AddJoint("neck", kChest, {0, 9, 0});                // 4
    r.AddJoint("head", kNeck, {0, 2.5f, 0});              // 5
    r.AddJoint("left_upper_arm", kChest, {7, 7.5f, 0});   // 6
    r.AddJoint("left_forearm", kLeftUpperArm, {0, -10, 0});  // 7
    r.AddJoint("left_hand", kLeftForearm, {0, -9.5f, 0});    // 8
    // Lies exactly on the pelvis, with no offset of its own.
    r.AddJoint("hips", kPelvis, {0, 0, 0});               // 9
    r.AddJoint("right_upper_arm", kChest, {-7, 7.5f, 0}); // 10
    r.AddJoint("right_forearm", kRightUpperArm, {0, -10, 0});  // 11
    // The guard faces +z, so his left side is +x. The right-hand joints use the same offsets with
    // x negated.
    r.AddJoint("left_thigh", kPelvis, {3.3f, -1.3f, 0});  // 12
    r.AddJoint("right_hand", kRightForearm, {0, -9.5f, 0});    // 13
    r.AddJoint("left_shin", kLeftThigh, {0, -12.5f, 0});  // 14
    r.AddJoint("left_foot", kLeftShin, {0, -12, 0});      // 15
    r.AddJoint("right_thigh", kPelvis, {-3.3f, -1.3f, 0});  // 16
    r.AddJoint("right_shin", kRightThigh, {0, -12.5f, 0});  // 17
    r.AddJoint("right_foot", kRightShin, {0, -12, 0});      // 18
    r.AddJoint("gun", kRightHand, {0, 0, 1.0f});          // 19: barrel along +z
    r.AddJoint("head_top", kHead, {0, 7.5f, 0});          // 20
    r.AddJoint("left_toes", kLeftFoot, {0, -2.6f, 4.5f}); // 21
    r.AddJoint("right_toes", kRightFoot, {0, -2.6f, 4.5f});  // 22
}

// Places shapes around the joints' bind positions, so the skeleton must be built first. Each shape
// is tied to the joint it should move with.
void AddEnemyLimb(Recipe& r, Part& p, Limb limb) {
    auto at = [&](int j) { return r.BindPosition(j); };
    switch (limb) {
        case Limb::kHead: {
            V3 h = at(kHead);
            // Runs from 1.5 below the neck joint to 1 above the head joint, so its ends sink into
            // the neighbouring shapes and leave no gap there.
            AddTube(p, kNeck, at(kNeck) + V3{0, -1.5f, 0}, h + V3{0, 1, 0}, 2.6f, 2.4f, 8, kJacket);
            // Helmet over the balaclava, open at the face.
            AddEllipsoid(p, kHead, h + V3{0, 5.6f, -0.4f}, {4.6f, 3.4f, 4.9f}, 10, 5, kHelmet);
            // A band 0.8 high around the helmet, wider at the sides than the helmet's own 4.6,
            // which gives it a rim.
            AddTube(p, kHead, h + V3{0, 4.3f, -0.4f}, h + V3{0, 5.1f, -0.4f}, 4.9f, 4.9f, 12, kHelmet, {0, 0, 1}, 0.95f);
            break;
        }
        case Limb::kLeftArm:
        case Limb::kRightArm: {
            // Both arms share this code and only the joint numbers differ. The offsets have no x
            // part, so they fit either side unchanged; an x offset would need its sign turned for
            // one arm.
            bool left = limb == Limb::kLeftArm;
            int u = left ? kLeftUpperArm : kRightUpperArm, f = left ? kLeftForearm : kRightForearm,
                h = left ? kLeftHand : kRightHand;
            AddEllipsoid(p, u, at(u), {3.3f, 3.3f, 3.3f}, 8, 5, kJacket);
            AddTube(p, u, at(u), at(f), 2.9f, 2.5f, 8, kJacket);
            // The ball has the radius of both tubes where they meet, 2.5, and so fills the elbow
            // when the arm bends.
            AddEllipsoid(p, f, at(f), {2.5f, 2.5f, 2.5f}, 8, 4, kJacket);
            AddTube(p, f, at(f), at(h) + V3{0, 0.6f, 0}, 2.5f, 2.2f, 8, kJacket);
            AddTube(p, h, at(h) + V3{0, 0, -0.5f}, at(h) + V3{0, 0, 1.0f}, 2.3f, 2.1f, 8, kGloves);
            // The fist's centre is 2.4 ahead of the hand joint, which equals the gun joint's
            // offset of 1.0 plus kGripZ, 1.4. Moving one of these means checking the others.
            AddEllipsoid(p, h, at(h) + V3{0, -0.2f, 2.4f}, {1.8f, 2.0f, 2.2f}, 8, 5, kGloves);
            break;
        }
        case Limb::kLeftLeg:
        case Limb::kRightLeg: {
            bool left = limb == Limb::kLeftLeg;
            int t = left ? kLeftThigh : kRightThigh, s = left ? kLeftShin : kRightShin, f = left ? kLeftFoot : kRightFoot;
            // Starts 1.5 above the thigh joint, inside the pelvis ellipsoid, to hide the join at
            // the hip.
            AddTube(p, t, at(t) + V3{0, 1.5f, 0}, at(s), 3.9f, 3.2f, 8, kTrousers);
            // Closes the knee as the ball at the elbow does, with the radius 3.2 of both tubes.
            AddEllipsoid(p, s, at(s), {3.2f, 3.2f, 3.2f}, 8, 4, kTrousers);
            AddTube(p, s, at(s), at(f) + V3{0, 1.0f, 0}, 3.2f, 2.9f, 8, kTrousers);
            AddTube(p, f, at(f) + V3{0, -0.5f, 0}, at(f) + V3{0, 3.0f, 0}, 3.0f, 3.0f, 8, kBoots);
            AddBox(p, f, at(f) + V3{0, -1.7f, 2.0f}, {2.5f, 1.5f, 4.6f}, kBoots);
            break;
        }
    }
}

// Adds only shapes tied to the pelvis, spine and chest, the joints left over from the limbs. Like
// the limbs, it reads bind positions and needs the finished skeleton.
void AddEnemyTorso(Recipe& r, Part& p) {
    V3 pelvis = r.BindPosition(kPelvis), spine = r.BindPosition(kSpine), chest = r.BindPosition(kChest),
       neck = r.BindPosition(kNeck);
    AddEllipsoid(p, kPelvis, pelvis + V3{0, -0.5f, 0}, {7.4f, 4.6f, 5.0f}, 10, 6, kTrousers);
    // Ends 1 above the chest joint, where the next tube begins, so the two overlap and the waist
    // stays closed when the body bends.
    AddTube(p, kSpine, spine + V3{0, -2.5f, 0}, chest + V3{0, 1, 0}, 7.4f, 7.6f, 10, kJacket, {1, 0, 0}, 0.7f);
    AddTube(p, kChest, chest, neck + V3{0, -1.0f, 0}, 7.8f, 8.6f, 10, kJacket, {1, 0, 0}, 0.68f);
    AddEllipsoid(p, kChest, neck + V3{0, -1.6f, 0}, {8.8f, 2.6f, 5.0f}, 10, 5, kJacket);  // shoulders
    // Belt with pouches and a chest rig.
    AddTube(p, kPelvis, pelvis + V3{0, 1.2f, 0}, pelvis + V3{0, 3.0f, 0}, 7.7f, 7.7f, 10, kGear, {1, 0, 0}, 0.72f);
    AddBox(p, kPelvis, pelvis + V3{-4.2f, 1.8f, 5.0f}, {1.4f, 1.4f, 0.9f}, kGear);
    AddBox(p, kPelvis, pelvis + V3{4.2f, 1.8f, 5.0f}, {1.4f, 1.4f, 0.9f}, kGear);
    // With the guard facing +z, the rig at 5.3 is on his front and the pack at -5.6 on his back.
    AddBox(p, kChest, chest + V3{0, 3.0f, 5.3f}, {5.0f, 3.0f, 1.0f}, kGear);
    AddBox(p, kChest, chest + V3{0, 4.0f, -5.6f}, {4.6f, 5.0f, 1.6f}, kGear);  // pack
}

void AddEnemyFace(Recipe& r, Part& face) {
    // The balaclava head: the face picture wraps round with its middle to the
    // front, u running right to left round the head so that it reads the
    // right way round from the front.
    AddEllipsoid(face, kHead, r.BindPosition(kHead) + V3{0, 3.6f, 0.2f}, {3.9f, 4.6f, 4.2f}, 12, 8, {1, 0, 0, 1},
                 AxisAngle({0, 1, 0}, kPi));
}

}  // namespace forge::models
