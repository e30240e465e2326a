// The guard, its hit zones and its guns: one skeleton, one set of animations.
#include "enemy.h"
#include "guns.h"
#include "shapes.h"

namespace forge::models {
using namespace enemy;

namespace {

Recipe Base() {
    Recipe r;
    BuildEnemySkeleton(r);
    BuildEnemyClips(r);
    return r;
}

// A hit zone: the limb a little larger, everything raised so that the game's
// placement 20 units below the body (at the body's scale) puts it on the limb.
Recipe Zone(Limb limb) {
    Recipe r = Base();
    r.materials = {{"zone", {1, 0, 1, 0.3f}}};
    Part p{"zone", 0, {}, {}};
    AddEnemyLimb(r, p, limb);
    if (limb == Limb::kLeftArm || limb == Limb::kRightArm) {
        // The arm's zone takes its side of the chest, so a shot in the body counts.
        float side = limb == Limb::kLeftArm ? 1.0f : -1.0f;
        V3 chest = r.BindPosition(kChest), spine = r.BindPosition(kSpine);
        AddBox(p, kChest, chest + V3{3.9f * side, 3.0f, 0}, {3.9f, 6.5f, 5.0f}, {});
        AddBox(p, kSpine, spine + V3{3.9f * side, 1.5f, 0}, {3.9f, 4.5f, 4.5f}, {});
    }
    if (limb == Limb::kHead) AddEnemyFace(r, p);
    InflatePart(p, 1.2f);
    const V3 lift{0, kZoneDrop / kScale, 0};
    ShiftPart(p, lift);
    r.joints[kRoot].offset = r.joints[kRoot].offset + lift;
    for (Clip& c : r.clips)
        for (Pose& pose : c.keys) pose[kRoot].t = pose[kRoot].t + lift;
    r.parts = {p};
    return r;
}

Recipe Gun(bool uzi) {
    Recipe r = Base();
    r.materials = {{uzi ? "uzi" : "pistol", {0.2f, 0.2f, 0.22f, 1}}};
    Part p{uzi ? "uzi" : "pistol", 0, {}, {}};
    V3 grip = r.BindPosition(kGun);
    if (uzi)
        AddUzi(p, kGun, grip, kUziMuzzle, kGripZ);
    else
        AddPistol(p, kGun, grip, kPistolMuzzle, kGripZ);
    r.parts = {p};
    return r;
}

}  // namespace

Recipe MakeEnemy() {
    Recipe r = Base();
    r.materials = {{"enemytex", {0.85f, 0.88f, 0.9f, 1}}, {"face", {0.3f, 0.3f, 0.32f, 1}}};
    Part body{"body", 0, {}, {}};
    Part face{"face", 1, {}, {}};
    AddEnemyTorso(r, body);
    for (Limb l : {Limb::kHead, Limb::kLeftArm, Limb::kRightArm, Limb::kLeftLeg, Limb::kRightLeg})
        AddEnemyLimb(r, body, l);
    AddEnemyFace(r, face);
    r.parts = {body, face};
    return r;
}

Recipe MakeHeadZone() { return Zone(Limb::kHead); }
Recipe MakeLeftArmZone() { return Zone(Limb::kLeftArm); }
Recipe MakeRightArmZone() { return Zone(Limb::kRightArm); }
Recipe MakeLeftLegZone() { return Zone(Limb::kLeftLeg); }
Recipe MakeRightLegZone() { return Zone(Limb::kRightLeg); }
Recipe MakeEnemyPistol() { return Gun(false); }
Recipe MakeEnemyUzi() { return Gun(true); }

}  // namespace forge::models
