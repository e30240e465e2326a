// The rider "FRSChar.mdl": a snowboarder riding goofy (right foot forward)
// on a board whose nose points along -z, chest toward -x (the toe edge).
// The model's origin is the underside of the board's centre.
#pragma once

#include "recipe.h"

namespace forge::models {

namespace rider {
// Joint numbers the game relies on (see docs/formats.md).
enum Joint {
    kPivot = 0, kBoard = 1, kNose = 2, kHips = 3, kFrontThigh = 4, kFrontShin = 5, kTail = 6,
    kFrontFoot = 7, kRearThigh = 8, kRearShin = 9, kRearFoot = 10, kSpine = 11, kChest = 12,
    kNeck = 13, kTorso = 14, kHead = 15, kLeftUpperArm = 16, kLeftForearm = 17, kLeftHand = 18,
    kRightUpperArm = 19, kRightForearm = 20, kRightHand = 21, kFrontToes = 22, kRearToes = 23,
    kHeadTop = 24, kGun = 25, kJointCount = 26
};
constexpr float kBoardHalfLength = 30;
constexpr V3 kFrontBinding{0, 4.1f, -10};  // ankle, in the board joint's frame
constexpr V3 kRearBinding{0, 4.1f, 10};
constexpr V3 kArmBindBend{1, 0, 0};
constexpr V3 kLegBindBend{-1, 0, 0};
constexpr V3 kPistolMuzzle{2, 2, 7};   // in the gun joint's frame
constexpr V3 kUziMuzzle{2, 2, 10};
}  // namespace rider

void BuildRiderSkeleton(Recipe& r);
void BuildRiderMeshes(Recipe& r);
void BuildRiderClips(Recipe& r);
Recipe MakeRider();

}  // namespace forge::models
