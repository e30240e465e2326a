// One run on the loaded level: every subsystem's per-frame procedure in a
// fixed order, until the pause menu ends the run.
#include "frame/file_listing.h"
#include "frame/frame_steps.h"
#include "frame/game_state.h"
#include "frame/numbers.h"
#include "frame/procedures.h"
#include "frame/time_factor.h"

namespace {

constexpr int kKeyEscape = 1;
constexpr int kKeyF11 = 87;

bool Alive() { return G().currentAnim != "Dead"; }
bool NotReloading() { return !G().reloading; }
bool AliveAndNotReloading() { return Alive() && NotReloading(); }
bool HasEnemies() { return G().enemyCount > 0; }
bool HasSnowMachines() { return G().snowMachineCount > 0; }
bool HasMusic() { return MainWindow().musicFiles.ListCount() > 0; }
bool SnowFalls() { return G().fallingSnow && G().levelHasSnowfall; }
bool IsDark() { return G().lightLevel < 0.7f; }
bool PlayerFlashShows() { return TimeOfDay() < G().playerShotTime + 0.01f; }
bool EnemyFlashShows() { return TimeOfDay() < G().enemyShotTime + 0.05f; }
bool F11Down() { return G().inputDevice.IsKeyDown(kKeyF11); }
bool EscapeDown() { return G().inputDevice.IsKeyDown(kKeyEscape); }

void RunEnemies() {
    AssignModelSets();
    UpdateEnemies();
    PlaceEnemies();
}
void ClearScreen() { G().engine.Clear(false); }
void DrawPlayerFlash() { G().gunFlashMesh(G().playerFlashIndex).Render(); }
void DrawEnemyFlash() { G().gunFlashMesh(G().enemyFlashIndex).Render(); }
void ShowFrame() { G().engine.RenderToScreen(); }
void CenterMouse() { G().engine.CenterCursor(G().screenCenterX, G().screenCenterY); }
void ProcessWindowMessages() { G().engine.ProcessMessages(); }

constexpr FrameStepTable kSteps{{
    {1, "UpdateMouseLook", Alive, UpdateMouseLook},
    {2, "UpdateCameraZoom", nullptr, UpdateCameraZoom},
    {3, "AimRiderBones", NotReloading, AimRiderBones},
    {4, "CheckRenderModeKeys", nullptr, CheckRenderModeKeys},
    {5, "PollControls", nullptr, PollControls},
    {6, "UpdateRiderRotation", Alive, UpdateRiderRotation},
    {7, "UpdateWeaponSwitch", AliveAndNotReloading, UpdateWeaponSwitch},
    {8, "CollideWithObjects", nullptr, CollideWithObjects},
    {9, "UpdateBoardPhysics", Alive, UpdateBoardPhysics},
    {10, "CheckIcePlatforms", nullptr, CheckIcePlatforms},
    {11, "UpdateRiderAnimation", nullptr, UpdateRiderAnimation},
    {12, "AssignModelSets, UpdateEnemies, PlaceEnemies", HasEnemies, RunEnemies},
    {13, "ScoreTricksAndKills", nullptr, ScoreTricksAndKills},
    {14, "PlaceRiderAndCamera", nullptr, PlaceRiderAndCamera},
    {kLeaveStep, "leave when menuChoice is 3", nullptr, nullptr},
    {16, "UpdateRidingSounds", nullptr, UpdateRidingSounds},
    {17, "UpdateMusic", HasMusic, UpdateMusic},
    {18, "UpdatePlume", HasSnowMachines, UpdatePlume},
    {19, "UpdateBoardSpray", nullptr, UpdateBoardSpray},
    {20, "UpdatePuffs", nullptr, UpdatePuffs},
    {21, "UpdateSnowfall", SnowFalls, UpdateSnowfall},
    {22, "SelectFloodlights", IsDark, SelectFloodlights},
    {23, "UpdateBlowerSource", HasSnowMachines, UpdateBlowerSource},
    {24, "Engine.Clear", nullptr, ClearScreen},
    {25, "RenderWorld", nullptr, RenderWorld},
    {26, "UpdateShooting", nullptr, UpdateShooting},
    {27, "player gun flash", PlayerFlashShows, DrawPlayerFlash},
    {28, "enemy gun flash", EnemyFlashShows, DrawEnemyFlash},
    {29, "DrawHud", nullptr, DrawHud},
    {30, "Engine.RenderToScreen", nullptr, ShowFrame},
    {31, "SaveScreenshot", nullptr, SaveScreenshot},
    {32, "RunPhotoMode", F11Down, RunPhotoMode},
    {33, "TimeElapsed", nullptr, UpdateTimeElapsed},
    {34, "centre the mouse cursor", nullptr, CenterMouse},
    {35, "process window messages", nullptr, ProcessWindowMessages},
    {36, "RunPauseMenu", EscapeDown, RunPauseMenu},
}};

void StartRun() {
    auto& g = G();
    g.sndBlower.Play();
    g.sndWind.Play();
    if (g.musicVolume > -4000 && HasMusic()) g.music.Play();
    g.hudSlide = 0;
    g.menuChoice = 0;
}

}  // namespace

const FrameStepTable& DefaultFrameSteps() { return kSteps; }

FrameStepTable& FrameSteps() {
    static FrameStepTable steps = kSteps;
    return steps;
}

void RunGameLoop() {
    StartRun();
    do {
        for (const FrameStep& step : FrameSteps()) {
            if (step.number == kLeaveStep) {
                if (G().menuChoice == 3) return;
                continue;
            }
            if (step.when == nullptr || step.when()) step.run();
        }
    } while (G().menuChoice != 3);
}
