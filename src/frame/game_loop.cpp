// One run on the loaded level: every subsystem's per-frame procedure in a
// fixed order, until the pause menu ends the run.
#include "audio/audio.h"
#include "rider/rider.h"
#include "screens/screens.h"
#include "state/file_listing.h"
#include "frame/frame_steps.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "effects/effects.h"
#include "enemies/enemies.h"
#include "frame/frame.h"
#include "view/view.h"
#include "state/time_factor.h"
#include "race/run_replay.h"
#include "race/race.h"
#include "world/world.h"

namespace {

// A frame is driven by two tables: one lists the numbered steps with an optional condition and a
// procedure, the other hangs extra calls on the end of a step. BeginRunLoop starts the sounds and
// clears what the last run left behind, then RunGameLoop repeats RunFrame until it returns false.
// Steps and conditions take no arguments and share the one state record, so a step sees whatever
// the steps before it have written. The tables come in two forms, constant defaults and a
// changeable copy of each that lives until the program ends.
constexpr int kKeyEscape = 1;
constexpr int kKeyF11 = 87;

bool Alive() { return G().currentAnim != "Dead"; }
bool NotReloading() { return !G().reloading; }
bool AliveAndNotReloading() { return Alive() && NotReloading(); }
bool HasEnemies() { return G().enemyCount > 0; }
bool HasSnowMachines() { return G().snowMachineCount > 0; }
bool HasMusic() { return Listings().musicFiles.ListCount() > 0; }
bool SnowFalls() { return G().fallingSnow && G().levelHasSnowfall; }
bool IsDark() { return IsDarkLevel(G().lightLevel); }
// The clock is in seconds and the comparison is strict: a player shot stamped 100.00 flashes while
// the clock is below 100.01, an enemy shot at the same moment while it is below 100.05.
bool PlayerFlashShows() { return TimeOfDay() < G().playerShotTime + 0.01f; }
bool EnemyFlashShows() { return TimeOfDay() < G().enemyShotTime + 0.05f; }
bool F11Down() { return G().inputDevice.IsKeyDown(kKeyF11); }
bool EscapeDown() { return G().inputDevice.IsKeyDown(kKeyEscape); }

// The three calls share one step number, so the single HasEnemies condition covers them all and
// nothing can be hung between them.
void RunEnemies() {
    AssignModelSets();
    UpdateEnemies();
    PlaceEnemies();
}
void ClearScreen() { G().engine.Clear(); }
void DrawPlayerFlash() { G().gunFlashMesh(G().playerFlashIndex).Render(); }
void DrawEnemyFlash() { G().gunFlashMesh(G().enemyFlashIndex).Render(); }
void ShowFrame() { G().engine.RenderToScreen(); }
void CenterMouse() { G().engine.CenterCursor(G().screenCenterX, G().screenCenterY); }
void ProcessWindowMessages() { G().engine.ProcessMessages(); }

// A null condition means the step runs in every frame that reaches it. The leave row has no
// procedure, so it must not reach the callback in RunFrame, which calls run without testing it.
// Clearing comes before the world, the gun flashes and the HUD are drawn over it, and showing the
// frame comes after them. The pause menu is the last row and the leave row the fifteenth, so the
// leave row is next reached in the following frame, ahead of its sounds and drawing.
constexpr FrameStepTable kSteps{{
    {kStepUpdateMouseLook, "UpdateMouseLook", Alive, UpdateMouseLook},
    {kStepUpdateCameraZoom, "UpdateCameraZoom", nullptr, UpdateCameraZoom},
    {kStepAimRiderBones, "AimRiderBones", NotReloading, AimRiderBones},
    {kStepCheckRenderModeKeys, "CheckRenderModeKeys", nullptr, CheckRenderModeKeys},
    {kStepPollControls, "PollControls", nullptr, PollControls},
    {kStepUpdateRiderRotation, "UpdateRiderRotation", Alive, UpdateRiderRotation},
    {kStepUpdateWeaponSwitch, "UpdateWeaponSwitch", AliveAndNotReloading, UpdateWeaponSwitch},
    {kStepCollideWithObjects, "CollideWithObjects", nullptr, CollideWithObjects},
    {kStepUpdateBoardPhysics, "UpdateBoardPhysics", Alive, UpdateBoardPhysics},
    {kStepCheckIcePlatforms, "CheckIcePlatforms", nullptr, CheckIcePlatforms},
    {kStepUpdateRiderAnimation, "UpdateRiderAnimation", nullptr, UpdateRiderAnimation},
    {kStepEnemies, "AssignModelSets, UpdateEnemies, PlaceEnemies", HasEnemies, RunEnemies},
    {kStepScoreTricksAndKills, "ScoreTricksAndKills", nullptr, ScoreTricksAndKills},
    {kStepPlaceRiderAndCamera, "PlaceRiderAndCamera", nullptr, PlaceRiderAndCamera},
    {kStepLeave, "leave when Quit was chosen in the pause menu", nullptr, nullptr},
    {kStepUpdateRidingSounds, "UpdateRidingSounds", nullptr, UpdateRidingSounds},
    {kStepUpdateMusic, "UpdateMusic", HasMusic, UpdateMusic},
    {kStepUpdatePlume, "UpdatePlume", HasSnowMachines, UpdatePlume},
    {kStepUpdateBoardSpray, "UpdateBoardSpray", nullptr, UpdateBoardSpray},
    {kStepUpdatePuffs, "UpdatePuffs", nullptr, UpdatePuffs},
    {kStepUpdateSnowfall, "UpdateSnowfall", SnowFalls, UpdateSnowfall},
    {kStepSelectFloodlights, "SelectFloodlights", IsDark, SelectFloodlights},
    {kStepUpdateBlowerSource, "UpdateBlowerSource", HasSnowMachines, UpdateBlowerSource},
    {kStepClearScreen, "Engine.Clear", nullptr, ClearScreen},
    {kStepRenderWorld, "RenderWorld", nullptr, RenderWorld},
    {kStepUpdateShooting, "UpdateShooting", nullptr, UpdateShooting},
    {kStepPlayerGunFlash, "player gun flash", PlayerFlashShows, DrawPlayerFlash},
    {kStepEnemyGunFlash, "enemy gun flash", EnemyFlashShows, DrawEnemyFlash},
    {kStepDrawHud, "DrawHud", nullptr, DrawHud},
    {kStepShowFrame, "Engine.RenderToScreen", nullptr, ShowFrame},
    {kStepSaveScreenshot, "SaveScreenshot", nullptr, SaveScreenshot},
    {kStepRunPhotoMode, "RunPhotoMode", F11Down, RunPhotoMode},
    {kStepTimeElapsed, "TimeElapsed", nullptr, UpdateTimeElapsed},
    {kStepCenterMouse, "centre the mouse cursor", nullptr, CenterMouse},
    {kStepProcessWindowMessages, "process window messages", nullptr, ProcessWindowMessages},
    {kStepRunPauseMenu, "RunPauseMenu", EscapeDown, RunPauseMenu},
}};

// A step's number is its place in the table, counted from 1.
constexpr bool NumberedInOrder() {
    // The row at index 0 must carry number 1, the row at index 1 number 2, and so on; a gap, a
    // duplicate or a swapped pair gives false.
    for (size_t i = 0; i < kSteps.size(); ++i) {
        if (kSteps[i].number != static_cast<int>(i) + 1) return false;
    }
    return true;
}
// DefaultFrameStep turns a number straight into an index, so a row moved without renumbering would
// hand out the wrong step. This stops the build instead.
static_assert(NumberedInOrder(), "the frame steps are numbered in table order");

// Rows for the same step run in table order, while the order between rows of different steps has
// no effect. A condition is asked just before its own row would run, so it sees what the earlier
// rows of that step changed.
const FrameAdditionTable kAdditions{
    // The condition reads the key, so it is asked once every frame.
    {kStepPollControls, "ReturnToCourse on Backspace", CourseReturnRequested, ReturnToCourse},
    {kStepUpdateRiderAnimation, "WatchForStuckRider", nullptr, WatchForStuckRider},
    {kStepPollControls, "LetGoAfterFinish", RaceFinished, LetGoAfterFinish},
    {kStepCheckIcePlatforms, "CrossFinishLine", RacingToTheFinish, CrossFinishLine},
    {kStepUpdateRidingSounds, "UpdateLowHealthCue", nullptr, UpdateLowHealthCue},
    // Over the world as it is drawn, seen through, before the HUD.
    {kStepRenderWorld, "DrawGhost", nullptr, DrawGhost},
    {kStepDrawHud, "DrawReplayMark", ReplayWatched, DrawReplayMark},
    {kStepRunPauseMenu, "RunHowToPlayOverRun", HelpKeyPressed, RunHowToPlayOverRun},
    {kStepRunPauseMenu, "EndPlayback", PlaybackOver, EndPlayback},
    {kStepRunPauseMenu, "RunResults", ResultsDue, RunResults},
    {kStepRunPauseMenu, "KeepQuitRun", RecordedRunLeft, KeepQuitRun},
    // Last of all: a run the frame began anew (Restart, Retry) starts its recording.
    {kStepRunPauseMenu, "NoteRunStart", nullptr, NoteRunStart},
};

}  // namespace

const FrameStepTable& DefaultFrameSteps() { return kSteps; }

FrameStepTable& FrameSteps() {
    // Copied from the defaults on the first call; later calls return the same object, so a change
    // made through the reference lasts.
    static FrameStepTable steps = kSteps;
    return steps;
}

const FrameAdditionTable& DefaultFrameAdditions() { return kAdditions; }

FrameAdditionTable& FrameAdditions() {
    static FrameAdditionTable additions = kAdditions;
    return additions;
}

void RunFrameAdditionsAfter(int step) {
    for (const FrameAddition& addition : FrameAdditions()) {
        // Additions to other steps are skipped before their condition is asked, which matters for
        // conditions that read a key.
        if (addition.afterStep == step && (addition.when == nullptr || addition.when())) addition.run();
    }
}

// The number must lie between 1 and the table's size; step 1 is the row at index 0.
const FrameStep& DefaultFrameStep(FrameStepNumber number) { return kSteps[static_cast<size_t>(number - 1)]; }

void BeginRunLoop() {
    auto& g = G();
    g.sndBlower.Play();
    g.sndWind.Play();
    // A volume of -4000 or below counts as music switched off: neither the track nor the song
    // announcement starts.
    if (g.musicVolume > -4000 && HasMusic()) {
        g.music.Play();
        AnnounceSong();
    }
    g.hudSlide = 0;
    // RunLeft compares this field with the Quit choice, so a Quit left from the previous run would
    // still read as leaving.
    g.menuChoice = 0;
    EndMenuMouse();
    UsePad(PadUse::kRiding);
    NoteRunStart();
}

bool RunLeft() { return G().menuChoice == kPauseQuit; }

bool RunFrame() {
    return RunFrameSteps([](size_t, const FrameStep& step) {
        if (step.when == nullptr || step.when()) step.run();
    });
}

void RunGameLoop() {
    BeginRunLoop();
    while (RunFrame()) {
    }
}
