// The frame table's steps gathered by the subsystem that owns them, so a
// slower frame points at its group.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "frame/frame_steps.h"

namespace bench {

// The name is only a view, so its text must outlive the group; the groups below use string
// literals. The steps are matched against each table entry's number, not its position, so the
// order within a group does not matter.
struct StepGroup {
    std::string_view name;
    std::vector<int> steps;  // FrameStepNumbers
};

// Built on the first call and shared by reference afterwards. The benchmark adds a step's time
// once for each time its number is listed, so a number repeated within a group would count double,
// and one left out of every group shows in no group's figure.
inline const std::vector<StepGroup>& StepGroups() {
    static const std::vector<StepGroup> groups{
        {"input",
         {kStepUpdateMouseLook, kStepUpdateCameraZoom, kStepCheckRenderModeKeys, kStepPollControls,
          kStepUpdateWeaponSwitch}},
        {"physics",
         {kStepUpdateRiderRotation, kStepCollideWithObjects, kStepUpdateBoardPhysics, kStepCheckIcePlatforms,
          kStepPlaceRiderAndCamera}},
        {"animation", {kStepAimRiderBones, kStepUpdateRiderAnimation}},
        {"enemies", {kStepEnemies}},
        {"scoring", {kStepScoreTricksAndKills}},
        {"sound", {kStepUpdateRidingSounds, kStepUpdateMusic}},
        {"effects",
         {kStepUpdatePlume, kStepUpdateBoardSpray, kStepUpdatePuffs, kStepUpdateSnowfall, kStepSelectFloodlights,
          kStepUpdateBlowerSource}},
        {"drawing", {kStepClearScreen, kStepRenderWorld, kStepPlayerGunFlash, kStepEnemyGunFlash, kStepShowFrame}},
        {"shooting", {kStepUpdateShooting}},
        {"hud", {kStepDrawHud}},
        {"other",
         {kStepSaveScreenshot, kStepRunPhotoMode, kStepTimeElapsed, kStepCenterMouse, kStepProcessWindowMessages,
          kStepRunPauseMenu}},
    };
    return groups;
}

}  // namespace bench
