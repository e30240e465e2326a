// One run on the loaded level: every subsystem's per-frame procedure in a
// fixed order, until the pause menu ends the run.
#include "frame/file_listing.h"
#include "frame/game_state.h"
#include "frame/numbers.h"
#include "frame/procedures.h"
#include "frame/time_factor.h"

namespace {

constexpr int kKeyEscape = 1;
constexpr int kKeyF11 = 87;

void StartRun() {
    auto& g = G();
    g.sndWind.Play();
    g.sndBlower.Play();
    if (g.musicVolume > -4000 && MainWindow().musicFiles.ListCount() > 0) g.music.Play();
    g.hudSlide = 0;
    g.menuChoice = 0;
}

// Steps 1 to 14: input, motion, collisions, enemies, scoring and camera.
void SimulateFrame() {
    auto& g = G();
    const bool dead = g.currentAnim == "Dead";
    if (!dead) UpdateMouseLook();
    UpdateCameraZoom();
    if (!g.reloading) AimRiderBones();
    CheckRenderModeKeys();
    PollControls();
    if (!dead) UpdateRiderRotation();
    if (!dead && !g.reloading) UpdateWeaponSwitch();
    CollideWithObjects();
    if (g.currentAnim != "Dead") UpdateBoardPhysics();
    CheckIcePlatforms();
    UpdateRiderAnimation();
    if (g.enemyCount > 0) {
        AssignModelSets();
        UpdateEnemies();
        PlaceEnemies();
    }
    ScoreTricksAndKills();
    PlaceRiderAndCamera();
}

// Steps 16 to 23: sounds and effects.
void UpdateSoundsAndEffects() {
    auto& g = G();
    UpdateRidingSounds();
    if (MainWindow().musicFiles.ListCount() > 0) UpdateMusic();
    if (g.snowMachineCount > 0) UpdatePlume();
    UpdateBoardSpray();
    UpdatePuffs();
    if (g.fallingSnow && g.levelHasSnowfall) UpdateSnowfall();
    if (g.lightLevel < 0.7f) SelectFloodlights();
    if (g.snowMachineCount > 0) UpdateBlowerSource();
}

// Steps 24 to 30: the picture.
void DrawFrame() {
    auto& g = G();
    g.engine.Clear(false);
    RenderWorld();
    UpdateShooting();
    if (TimeOfDay() < g.playerShotTime + 0.01f) g.gunFlashMesh(g.playerFlashIndex).Render();
    if (TimeOfDay() < g.enemyShotTime + 0.05f) g.gunFlashMesh(g.enemyFlashIndex).Render();
    DrawHud();
    g.engine.RenderToScreen();
}

}  // namespace

void RunGameLoop() {
    auto& g = G();
    StartRun();
    do {
        SimulateFrame();
        if (g.menuChoice == 3) return;
        UpdateSoundsAndEffects();
        DrawFrame();
        SaveScreenshot();
        if (g.inputDevice.IsKeyDown(kKeyF11)) RunPhotoMode();
        UpdateTimeElapsed();
        g.engine.CenterCursor(g.screenCenterX, g.screenCenterY);
        g.engine.ProcessMessages();
        if (g.inputDevice.IsKeyDown(kKeyEscape)) RunPauseMenu();
    } while (g.menuChoice != 3);
}
