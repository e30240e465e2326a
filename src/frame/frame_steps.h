// The steps of one frame of a run, in order. The loop walks this table, so
// the order and the conditions are written down in one place.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

// The steps by number, in the table's order. Tests and benchmarks name a step
// by these, never by its bare number.
enum FrameStepNumber : int {
    kStepUpdateMouseLook = 1,
    kStepUpdateCameraZoom,
    kStepAimRiderBones,
    kStepCheckRenderModeKeys,
    kStepPollControls,
    kStepUpdateRiderRotation,
    kStepUpdateWeaponSwitch,
    kStepCollideWithObjects,
    kStepUpdateBoardPhysics,
    kStepCheckIcePlatforms,
    kStepUpdateRiderAnimation,
    kStepEnemies,  // AssignModelSets, UpdateEnemies, PlaceEnemies
    kStepScoreTricksAndKills,
    kStepPlaceRiderAndCamera,
    kStepLeave,  // no procedure: the run ends here once the pause menu's Quit was chosen
    kStepUpdateRidingSounds,
    kStepUpdateMusic,
    kStepUpdatePlume,
    kStepUpdateBoardSpray,
    kStepUpdatePuffs,
    kStepUpdateSnowfall,
    kStepSelectFloodlights,
    kStepUpdateBlowerSource,
    kStepClearScreen,
    kStepRenderWorld,
    kStepUpdateShooting,
    kStepPlayerGunFlash,
    kStepEnemyGunFlash,
    kStepDrawHud,
    kStepShowFrame,  // Engine.RenderToScreen
    kStepSaveScreenshot,
    kStepRunPhotoMode,
    kStepTimeElapsed,
    kStepCenterMouse,
    kStepProcessWindowMessages,
    kStepRunPauseMenu,
};

struct FrameStep {
    int number;  // a FrameStepNumber
    const char* name;
    bool (*when)();  // nullptr: always
    void (*run)();
};

// The step with no procedure: the rest of the frame is skipped when the run
// has been left there.
constexpr int kLeaveStep = kStepLeave;

using FrameStepTable = std::array<FrameStep, kStepRunPauseMenu>;
// The table RunGameLoop uses; tests may replace procedures to watch the order.
FrameStepTable& FrameSteps();
const FrameStepTable& DefaultFrameSteps();
// The default table's step of that number.
const FrameStep& DefaultFrameStep(FrameStepNumber number);

// What Frostrike adds to a frame of a run, beside the 36 steps: each runs
// right after the step it names (whether or not that step's condition
// held), under its own condition, in the order of this table.
struct FrameAddition {
    FrameStepNumber afterStep;
    const char* name;
    bool (*when)();  // nullptr: always
    void (*run)();
};
using FrameAdditionTable = std::vector<FrameAddition>;
// The table the frame uses; tests may empty it or swap procedures in.
FrameAdditionTable& FrameAdditions();
const FrameAdditionTable& DefaultFrameAdditions();
// Runs the additions that follow that step.
void RunFrameAdditionsAfter(int step);

// What the loop does as a run begins: the wind and the blower sound, the
// music when there is any, the HUD slid in.
void BeginRunLoop();
// True once the pause menu has ended the run.
bool RunLeft();
// One frame of the run: every step of FrameSteps() in order, each through
// `runStep(index, step)` (the leave check excepted). Returns false when the
// frame left the run.
template <class RunStep>
bool RunFrameSteps(RunStep&& runStep) {
    const FrameStepTable& steps = FrameSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        const FrameStep& step = steps[i];
        if (step.number == kStepLeave) {
            if (RunLeft()) return false;
            continue;
        }
        runStep(i, step);
        RunFrameAdditionsAfter(step.number);
    }
    return !RunLeft();
}
// One frame: each step whose condition holds. False when the frame left the run.
bool RunFrame();
