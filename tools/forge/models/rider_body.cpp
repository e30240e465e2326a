// The rider's skeleton, body, board and guns.
#include <cmath>

#include "guns.h"
#include "rider.h"
#include "shapes.h"

namespace forge::models {
using namespace rider;

namespace {
// Regions of the "chartex" picture (documented in docs/formats.md).
constexpr UvRect kJacket{0, 0, 0.5f, 0.5f};
constexpr UvRect kTrousers{0.5f, 0, 1, 0.5f};
// The three rectangles in this half are kept 0.01 apart in v, and the preview's colour lookup
// splits them inside those gaps.
constexpr UvRect kHelmet{0, 0.5f, 0.5f, 0.71f};
constexpr UvRect kGoggles{0, 0.72f, 0.5f, 0.83f};
constexpr UvRect kSkin{0, 0.84f, 0.5f, 1};
constexpr UvRect kGloves{0.5f, 0.5f, 1, 0.75f};
constexpr UvRect kBoots{0.5f, 0.75f, 1, 1};

V3 LegDir(V3 hip, V3 ankle) { return Norm(ankle - hip); }
}  // namespace

// Joint numbers come from the order of the AddJoint calls, which must match the enum in rider.h;
// the returned numbers are not checked. Each offset is relative to the parent, and a parent has to
// be added before its children.
void BuildRiderSkeleton(Recipe& r) {
    const V3 hips{0, 36, 0};  // from the pivot at (0, 0.6, 0)
    const V3 frontHip{0, -2, -5}, rearHip{0, -2, 5};
    // Straight bind legs from the hip joints to the bindings.
    V3 pivot{0, 0.6f, 0};
    // Model-space hips and ankles. The front hip is at (0, 34.6, -5) and its ankle at (0, 4.7,
    // -10), so that leg is about 30.3 long: roughly 15.8 of thigh and 14.5 of shin.
    V3 fh = pivot + hips + frontHip, rh = pivot + hips + rearHip;
    // The board joint has no offset from the pivot, so the bindings, given in the board's frame,
    // can be added to the pivot directly.
    V3 fa = pivot + kFrontBinding, ra = pivot + kRearBinding;
    V3 fd = LegDir(fh, fa), rd = LegDir(rh, ra);
    float fl = Len(fa - fh), rl = Len(ra - rh);
    const float thigh = 0.52f;  // share of the leg above the knee

    r.AddJoint("pivot", -1, pivot);                             // 0
    r.AddJoint("board", kPivot, {0, 0, 0});                      // 1
    r.AddJoint("board_nose", kBoard, {0, 0.6f, -kBoardHalfLength + 1});  // 2
    r.AddJoint("hips", kPivot, hips);                            // 3
    r.AddJoint("front_thigh", kHips, frontHip);                  // 4
    // The shin and foot offsets lie on one line and their shares add up to the whole leg, so the
    // bind foot lands exactly on its binding. Moving the hips or a binding changes the leg length
    // with it.
    r.AddJoint("front_shin", kFrontThigh, fd * (fl * thigh));    // 5
    r.AddJoint("board_tail", kBoard, {0, 0.6f, kBoardHalfLength - 1});   // 6
    r.AddJoint("front_foot", kFrontShin, fd * (fl * (1 - thigh)));  // 7
    r.AddJoint("rear_thigh", kHips, rearHip);                    // 8
    r.AddJoint("rear_shin", kRearThigh, rd * (rl * thigh));      // 9
    r.AddJoint("rear_foot", kRearShin, rd * (rl * (1 - thigh))); // 10
    r.AddJoint("spine", kHips, {0, 3, 0});                       // 11
    r.AddJoint("chest", kSpine, {0, 9, 0});                      // 12
    r.AddJoint("neck", kChest, {0, 12, 0});                      // 13
    r.AddJoint("torso", kChest, {-1, 4, 0});                     // 14
    r.AddJoint("head", kNeck, {0, 3, 0});                        // 15
    // The arms hang straight down in the bind pose, 13 to the elbow and 12 more to the wrist. The
    // right one is on the -z side, toward the nose.
    r.AddJoint("left_upper_arm", kChest, {0, 10, 8.5f});         // 16
    r.AddJoint("left_forearm", kLeftUpperArm, {0, -13, 0});      // 17
    r.AddJoint("left_hand", kLeftForearm, {0, -12, 0});          // 18
    r.AddJoint("right_upper_arm", kChest, {0, 10, -8.5f});       // 19
    r.AddJoint("right_forearm", kRightUpperArm, {0, -13, 0});    // 20
    r.AddJoint("right_hand", kRightForearm, {0, -12, 0});        // 21
    r.AddJoint("front_toes", kFrontFoot, {-5, -2.5f, 0});        // 22
    r.AddJoint("rear_toes", kRearFoot, {-5, -2.5f, 0});          // 23
    r.AddJoint("head_top", kHead, {0, 10, 0});                   // 24
    r.AddJoint("gun", kRightHand, {-2, 0, 2.3f});                // 25: the grip; barrel along +z
}

namespace {

// Works out a half width and a height for each of 25 stations, then joins neighbours into top,
// base and side faces and closes both ends. Everything is bound to the board joint alone, so the
// board stays rigid.
void AddBoard(Recipe& r, Part& p) {
    // A strip of stations along the board: sidecut, rounded ends, raised nose and tail.
    const int stations = 24;
    const float half = kBoardHalfLength, thick = 1.2f;
    std::vector<float> zs, ws, ys;
    for (int i = 0; i <= stations; ++i) {
        float t = static_cast<float>(i) / stations;  // 0 nose .. 1 tail
        float z = -half + 2 * half * t;
        float e = std::fabs(z) / half;  // 0 centre .. 1 tip
        float w = 5.2f + 0.6f * e * e;  // sidecut: narrow waist
        float lift = 0;
        // Only the outer fifth at each end rises. The square makes the bend start flat: at e =
        // 0.9, k is 0.5 and the lift 0.7, reaching 2.8 at the tip.
        if (e > 0.8f) {
            float k = (e - 0.8f) / 0.2f;
            lift = 2.8f * k * k;
            // At the very tip the factor is the root of 0.15, leaving a half width of about 2.2.
            // The ends therefore never close to a point, which is why they need caps.
            w *= std::sqrt(std::max(0.0f, 1 - std::pow(k, 3.0f) * 0.85f));  // rounded tips
        }
        zs.push_back(z);
        ws.push_back(w);
        ys.push_back(lift);
    }
    V3 pivot = r.BindPosition(kPivot);
    auto vert = [&](V3 pos, V3 n, float u, float v) {
        Vert out;
        out.p = pos;
        out.n = Norm(n);
        out.u = u;
        out.v = v;
        out.joint = kBoard;
        return out;
    };
    (void)pivot;
    for (int i = 0; i < stations; ++i) {
        // Both v values come from the station number, so the picture runs on without a seam from
        // one segment to the next.
        float v0 = static_cast<float>(i) / stations, v1 = static_cast<float>(i + 1) / stations;
        V3 a0{-ws[i], ys[i], zs[i]}, b0{ws[i], ys[i], zs[i]};
        V3 a1{-ws[i + 1], ys[i + 1], zs[i + 1]}, b1{ws[i + 1], ys[i + 1], zs[i + 1]};
        V3 up{0, 1, 0}, dn{0, -1, 0};
        V3 t{0, thick, 0};
        // Top and base show the picture with the nose at v = 0, each the right
        // way round from its own side: u runs from the heel edge (+x) on the
        // top and from the toe edge (-x) on the base.
        AddTriangle(p, vert(a0 + t, up, 1, v0), vert(a1 + t, up, 1, v1), vert(b0 + t, up, 0, v0));
        // The second half of the quad, sharing the diagonal from a1 to b0. The base triangles
        // below run the other way round so that they face down.
        AddTriangle(p, vert(b0 + t, up, 0, v0), vert(a1 + t, up, 1, v1), vert(b1 + t, up, 0, v1));
        AddTriangle(p, vert(a0, dn, 0, v0), vert(b0, dn, 1, v0), vert(a1, dn, 0, v1));
        AddTriangle(p, vert(b0, dn, 1, v0), vert(b1, dn, 1, v1), vert(a1, dn, 0, v1));
        // Edges.
        V3 ln{-1, 0, 0}, rn{1, 0, 0};
        // The sides borrow a strip 0.02 wide from the picture's border, and their u at the lower
        // edge equals that of the base there: 0 at -x and 1 at +x. Their normals point straight
        // sideways and ignore the slight curve of the outline.
        AddTriangle(p, vert(a0, ln, 0, v0), vert(a1, ln, 0, v1), vert(a0 + t, ln, 0.02f, v0));
        AddTriangle(p, vert(a0 + t, ln, 0.02f, v0), vert(a1, ln, 0, v1), vert(a1 + t, ln, 0.02f, v1));
        AddTriangle(p, vert(b0, rn, 1, v0), vert(b0 + t, rn, 0.98f, v0), vert(b1, rn, 1, v1));
        AddTriangle(p, vert(b0 + t, rn, 0.98f, v0), vert(b1 + t, rn, 0.98f, v1), vert(b1, rn, 1, v1));
    }
    // End caps.
    for (int end = 0; end < 2; ++end) {
        int i = end ? stations : 0;
        V3 n{0, 0, end ? 1.0f : -1.0f};
        V3 a{-ws[i], ys[i], zs[i]}, b{ws[i], ys[i], zs[i]}, t{0, thick, 0};
        float v = end ? 1.0f : 0.0f;
        // The two caps face opposite ways, so the corner order is reversed between them; with one
        // order for both, one cap would face inward.
        if (end) {
            AddTriangle(p, vert(a, n, 0, v), vert(b, n, 1, v), vert(a + t, n, 0, v));
            AddTriangle(p, vert(b, n, 1, v), vert(b + t, n, 1, v), vert(a + t, n, 0, v));
        } else {
            AddTriangle(p, vert(a, n, 0, v), vert(a + t, n, 0, v), vert(b, n, 1, v));
            AddTriangle(p, vert(b, n, 1, v), vert(a + t, n, 0, v), vert(b + t, n, 1, v));
        }
    }
}

// Builds the leg from rigid pieces, each following one joint. They overlap at the joints so that
// bending opens no gap.
void AddLeg(Recipe& r, Part& body, int thigh, int shin, int foot, int toes) {
    V3 h = r.BindPosition(thigh), k = r.BindPosition(shin), a = r.BindPosition(foot);
    V3 dir = Norm(a - h);
    // One direction serves from hip to ankle because the bind leg is straight. The tube runs 1.5
    // past the hip and 1 past the knee, into the neighbouring pieces.
    AddTube(body, thigh, h - dir * 1.5f, k + dir * 1.0f, 4.0f, 3.3f, 8, kTrousers, {1, 0, 0});
    // Centred on the shin joint itself, so it turns in place and fills the bend of the knee.
    AddEllipsoid(body, shin, k, {3.4f, 3.4f, 3.4f}, 8, 5, kTrousers);
    // Ends 1.5 above the ankle, inside the boot shaft, which reaches up to 3.5.
    AddTube(body, shin, k, a + V3{0, 1.5f, 0}, 3.3f, 3.4f, 8, kTrousers, {1, 0, 0});
    // Boot with its binding plate; the foot joint keeps the board's frame.
    AddTube(body, foot, a + V3{0, -1.0f, 0}, a + V3{0, 3.5f, 0}, 3.3f, 3.2f, 8, kBoots);
    // Shifted toward -x, where the toes point; the highback stands on the opposite, heel side.
    AddBox(body, foot, a + V3{-1.3f, -1.7f, 0}, {5.0f, 1.9f, 3.1f}, kBoots);
    AddBox(body, foot, a + V3{-0.5f, -3.1f, 0}, {5.6f, 0.45f, 3.7f}, kBoots);
    AddBox(body, foot, a + V3{3.6f, 1.2f, 0}, {0.6f, 3.4f, 3.0f}, kBoots);  // highback
    (void)toes;
}

// Same scheme as the legs: balls at the shoulder and elbow cover the bends between rigid tubes.
void AddArm(Recipe& r, Part& body, int upper, int fore, int hand) {
    V3 s = r.BindPosition(upper), e = r.BindPosition(fore), w = r.BindPosition(hand);
    AddEllipsoid(body, upper, s, {3.6f, 3.6f, 3.8f}, 8, 5, kJacket);
    AddTube(body, upper, s, e, 3.1f, 2.7f, 8, kJacket, {1, 0, 0});
    AddEllipsoid(body, fore, e, {2.7f, 2.7f, 2.7f}, 8, 4, kJacket);
    AddTube(body, fore, e, w + V3{0, 0.5f, 0}, 2.7f, 2.4f, 8, kJacket, {1, 0, 0});
    // Glove: cuff and fist, the fist along the hand joint's +z.
    AddTube(body, hand, w + V3{0, 0, -0.6f}, w + V3{0, 0, 1.0f}, 2.5f, 2.3f, 8, kGloves, {1, 0, 0});
    // The fist is offset along model +z, which is also the hand joint's own +z because the bind
    // pose has no rotations. A pose that aims that axis therefore aims the fist.
    AddEllipsoid(body, hand, w + V3{0, -0.2f, 2.4f}, {1.9f, 2.1f, 2.3f}, 8, 5, kGloves);
}

}  // namespace

// Needs the skeleton in place first, since each piece is positioned from the bind positions of its
// joints. The material order matters as well: the parts below refer to materials by number, 0 for
// the body up to 3 for the uzi.
void BuildRiderMeshes(Recipe& r) {
    r.materials = {{"chartex", {0.85f, 0.3f, 0.15f, 1}}, {"board2", {0.2f, 0.4f, 0.8f, 1}},
                   {"pistol", {0.2f, 0.2f, 0.22f, 1}}, {"uzi", {0.15f, 0.15f, 0.17f, 1}}};
    Part body{"body", 0, {}, {}};
    Part board{"board", 1, {}, {}};

    AddBoard(r, board);
    AddLeg(r, body, kFrontThigh, kFrontShin, kFrontFoot, kFrontToes);
    AddLeg(r, body, kRearThigh, kRearShin, kRearFoot, kRearToes);

    V3 hips = r.BindPosition(kHips), spine = r.BindPosition(kSpine), chest = r.BindPosition(kChest),
       neck = r.BindPosition(kNeck), head = r.BindPosition(kHead);
    // Seat and jacket; the body is wide along z (shoulder to shoulder) and thin along x.
    AddEllipsoid(body, kHips, hips + V3{0.3f, -1.0f, 0}, {5.6f, 5.0f, 8.6f}, 10, 6, kTrousers);
    // Reaches 1 above the chest joint, into the next tube, so the jacket stays closed when the
    // chest turns against the spine.
    AddTube(body, kSpine, spine + V3{0, -3.0f, 0}, chest + V3{0, 1, 0}, 8.6f, 8.4f, 10, kJacket, {0, 0, 1}, 0.68f);
    AddTube(body, kChest, chest, neck + V3{0, -1.5f, 0}, 8.6f, 9.6f, 10, kJacket, {0, 0, 1}, 0.66f);
    AddEllipsoid(body, kChest, neck + V3{0.2f, -1.6f, 0}, {5.8f, 2.6f, 9.4f}, 10, 5, kJacket);  // shoulders
    AddEllipsoid(body, kChest, chest + V3{4.3f, 6.0f, 0}, {2.6f, 4.6f, 6.0f}, 8, 5, kJacket);   // small backpack
    AddTube(body, kNeck, neck + V3{0, -1, 0}, head + V3{0, 1.5f, 0}, 3.0f, 2.6f, 8, kJacket);    // collar
    // Head: face, helmet dome, goggles.
    AddEllipsoid(body, kHead, head + V3{-0.4f, 4.6f, 0}, {4.5f, 5.3f, 4.3f}, 10, 7, kSkin);
    {
        // The full ellipsoid goes into a scratch part first, so that only the triangles worth
        // keeping are copied to the body.
        Part dome{"", 0, {}, {}};
        AddEllipsoid(dome, kHead, head + V3{0.3f, 5.6f, 0}, {5.5f, 5.7f, 5.2f}, 12, 8, kHelmet);
        // Keep the upper part (a helmet open at the face).
        for (size_t t = 0; t + 2 < dome.indices.size(); t += 3) {
            float lowest = 1e9f;
            float front = 1e9f;
            for (int k = 0; k < 3; ++k) {
                const Vert& v = dome.verts[dome.indices[t + static_cast<size_t>(k)]];
                lowest = std::min(lowest, v.p.y);
                front = std::min(front, v.p.x);
            }
            // The rider faces -x, so a triangle reaching more than 2.5 in front of the head joint
            // counts as being at the face and must lie wholly above 6.4; the rest need only clear
            // 2.4. One whose lowest corner is 4 above the joint is kept at the back and dropped at
            // the front. Triangles are kept or dropped whole, so the rim follows their edges.
            float cut = head.y + (front < head.x - 2.5f ? 6.4f : 2.4f);
            if (lowest < cut) continue;
            AddTriangle(body, dome.verts[dome.indices[t]], dome.verts[dome.indices[t + 1]],
                        dome.verts[dome.indices[t + 2]]);
        }
    }
    // Sits at 5.4, just under the 6.4 rim of the helmet's front opening; the strap is centred at
    // the same height.
    AddBox(body, kHead, head + V3{-4.2f, 5.4f, 0}, {1.0f, 1.3f, 3.7f}, kGoggles);
    AddTube(body, kHead, head + V3{-0.2f, 5.4f, 0} + V3{0, -1.0f, 0}, head + V3{-0.2f, 5.4f, 0} + V3{0, 1.0f, 0},
            5.0f, 5.0f, 12, kGoggles, {0, 0, 1}, 0.95f);  // strap
    AddArm(r, body, kLeftUpperArm, kLeftForearm, kLeftHand);
    AddArm(r, body, kRightUpperArm, kRightForearm, kRightHand);

    Part pistol{"pistol", 2, {}, {}};
    Part uzi{"uzi", 3, {}, {}};
    // Both guns are built on the same grip and follow the same joint, so they overlap in the
    // model; the variants of the "gun" part model choose which one shows.
    V3 grip = r.BindPosition(kGun);
    AddPistol(pistol, kGun, grip, kPistolMuzzle);
    AddUzi(uzi, kGun, grip, kUziMuzzle);

    // The order is part of the contract: the variants below name parts by their place in this
    // list, 0 and 1 for the rider and board, 2 for the pistol and 3 for the uzi. The empty variant
    // shows no gun.
    r.parts = {body, board, pistol, uzi};
    // Part 0 is the rider with the board; part 1 the gun: pistol, uzi or none.
    r.partModels = {{"rider", {{0, 1}}}, {"gun", {{2}, {3}, {}}}};
}

}  // namespace forge::models
