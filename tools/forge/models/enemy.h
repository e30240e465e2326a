// The guard "FRSEnemy.x" and the models that share its skeleton and
// animations: the five hit zones and the two guns. The guard faces +z.
#pragma once

#include "recipe.h"

namespace forge::models {

namespace enemy {
enum Joint {
    kRoot = 0, kPelvis = 1, kSpine = 2, kChest = 3, kNeck = 4, kHead = 5, kLeftUpperArm = 6,
    kLeftForearm = 7, kLeftHand = 8, kHips = 9, kRightUpperArm = 10, kRightForearm = 11,
    kLeftThigh = 12, kRightHand = 13, kLeftShin = 14, kLeftFoot = 15, kRightThigh = 16,
    kRightShin = 17, kRightFoot = 18, kGun = 19, kHeadTop = 20, kLeftToes = 21, kRightToes = 22,
    kJointCount = 23
};
constexpr V3 kPistolMuzzle{0, 2, 10};  // in the gun joint's frame
constexpr V3 kUziMuzzle{0, 5, 13};
constexpr float kGripZ = 1.4f;
constexpr float kScale = 0.45f;       // the game's scale of these models
constexpr float kZoneDrop = 20.0f;    // the game puts the hit zones this far below the body
constexpr V3 kArmBindBend{0, 0, -1};
constexpr V3 kLegBindBend{0, 0, 1};
enum class Limb { kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg };
// The joints whose geometry makes up a limb of the body.
std::vector<int> LimbJoints(Limb limb);
}  // namespace enemy

void BuildEnemySkeleton(Recipe& r);
void BuildEnemyClips(Recipe& r);
// Adds a limb's geometry (or the rest of the body for none) to a part.
void AddEnemyLimb(Recipe& r, Part& part, enemy::Limb limb);
void AddEnemyTorso(Recipe& r, Part& body);
void AddEnemyFace(Recipe& r, Part& face);

Recipe MakeEnemy();
Recipe MakeHeadZone();
Recipe MakeLeftArmZone();
Recipe MakeRightArmZone();
Recipe MakeLeftLegZone();
Recipe MakeRightLegZone();
Recipe MakeEnemyPistol();
Recipe MakeEnemyUzi();

}  // namespace forge::models
