// The photo mode: the run stands frozen while the player flies a free camera
// around it, then carries on exactly where it stopped.
//
// The screenshot control is read in every frame of the mode, as in a run, so
// holding it photographs the frozen scene; the value the run left behind is
// not carried into the mode.
#include <array>
#include <cmath>

#include "enemies/enemies.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "view/view.h"
#include "view/photo_scene.h"

namespace {

constexpr int kKeyEscape = 1;
constexpr int kKey1 = 2;
constexpr int kKey2 = 3;
constexpr int kKeyRightShift = 54;
constexpr int kKeyUp = 200;
constexpr int kKeyPageUp = 201;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;
constexpr int kKeyPageDown = 209;
constexpr int kRenderWireframe = 2;
constexpr int kRenderSolid = 3;
constexpr int kRiderGunBone = 25;
// The camera never goes lower than this above the snow under it.
constexpr float kLowestAboveGround = 5;
// Sideways flight is 1.55 radians off the view, a little short of a right angle.
constexpr float kSideways = 1.55f;
// Enemy actors are held almost still rather than stopped.
constexpr float kHeld = 0.0001f;
constexpr float kEnemyPace = 30;

// The speeds of the four arrows, in units per frame, for one visit.
struct FlightSpeeds {
    float up = 0, down = 0, left = 0, right = 0;
};

void SetEnemySpeeds(float speed, bool skipCorpses) {
    auto& g = G();
    for (int k = 1; k <= 2; ++k) {
        if (skipCorpses && g.setCorpse(k)) continue;
        ForEachSetActor(k, [speed](Actor& a) {
            if (a.Exists()) a.SetAnimationSpeed(speed);
        });
    }
}

void Enter() {
    auto& g = G();
    g.engine.DisplayFrameRate(false);
    SetEnemySpeeds(kHeld, false);
    g.riderModel.SetAnimationSpeed(0);
    Vector muzzle = g.currentWeapon == 0 ? EngineGlobals::Vector(2, 2, 7) : EngineGlobals::Vector(2, 2, 10);
    Vector flash = g.riderModel.GetBonePosition(kRiderGunBone, muzzle);
    g.gunFlashX = flash.x;
    g.gunFlashY = flash.y;
    g.gunFlashZ = flash.z;
    g.gunFlashMesh(0).SetPosition(g.gunFlashX, g.gunFlashY, g.gunFlashZ);
    // The free camera starts where the chase camera stands.
    g.photoCamX = g.riderX - g.cameraDistance * std::cos(g.ang);
    g.photoCamY = g.cameraY;
    g.photoCamZ = g.riderZ - g.cameraDistance * std::sin(g.ang);
    g.photoYaw = kRoundedPi / 2 + g.lookYaw;
    g.photoPitch = g.mouseInvert * g.lookPitch;
}

void Look() {
    auto& g = G();
    MouseState mouse = g.inputDevice.GetMouseState();
    g.mouseDX = mouse.dx;
    g.mouseDY = mouse.dy;
    g.fireHeld = mouse.button1;
    g.switchHeld = mouse.button2;
    // The look speed follows the frame's duration.
    g.photoYaw -= g.engine.GetFrameDuration() * 0.0005f * static_cast<float>(g.mouseDX);
    g.photoPitch -= g.engine.GetFrameDuration() * 0.0004f * static_cast<float>(g.mouseDY);
    // Culling stays measured from the chase camera, which has not moved.
    g.viewFarX = g.cameraX + g.drawDistance * std::cos(g.photoYaw);
    g.viewFarZ = g.cameraZ + g.drawDistance * std::sin(g.photoYaw);
}

void Rise() {
    auto& g = G();
    if (g.inputDevice.IsKeyDown(kKeyPageDown)) g.photoCamY -= 1;
    if (g.inputDevice.IsKeyDown(kKeyPageUp)) g.photoCamY += 1;
    float lowest = g.terrain.GetHeight(g.photoCamX, g.photoCamZ) + kLowestAboveGround;
    if (lowest > g.photoCamY) g.photoCamY = lowest;
}

// A held arrow speeds up by 0.01 a frame; released, it is back at 1.
void FlyAlong(int key, float& speed, float heading, float sign) {
    auto& g = G();
    if (!g.inputDevice.IsKeyDown(key)) {
        speed = 1;
        return;
    }
    speed += 0.01f;
    g.photoCamX += sign * speed * std::cos(heading);
    g.photoCamZ += sign * speed * std::sin(heading);
}

void Fly(FlightSpeeds& speeds) {
    auto& g = G();
    FlyAlong(kKeyUp, speeds.up, g.photoYaw, 1);
    FlyAlong(kKeyDown, speeds.down, g.photoYaw, -1);
    FlyAlong(kKeyLeft, speeds.left, g.photoYaw + kSideways, 1);
    FlyAlong(kKeyRight, speeds.right, g.photoYaw + kSideways, -1);
}

bool ReadModeKeys() {
    auto& g = G();
    if (g.inputDevice.IsKeyDown(kKey1)) g.scene.SetRenderMode(kRenderWireframe);
    if (g.inputDevice.IsKeyDown(kKey2)) g.scene.SetRenderMode(kRenderSolid);
    if (g.inputDevice.IsKeyDown(kKeyEscape)) return false;
    g.screenshotRequested = g.inputDevice.IsKeyDown(g.keyScreenshot);
    return true;
}

void ShowFrame() {
    auto& g = G();
    g.engine.Clear();
    g.camera.SetPositionAndTarget(g.photoCamX, g.photoCamY, g.photoCamZ, g.photoCamX + std::cos(g.photoYaw),
                                  g.photoCamY + std::sin(g.photoPitch), g.photoCamZ + std::sin(g.photoYaw));
    DrawFrozenScene();
    g.screen2D.BeginDrawing();
    g.screen2D.SetAnchor(ScreenAnchor::kLeft);
    g.screen2D.DrawTexture(EngineGlobals::GetTexture("credits"), 10, 700, 266, 764, -1, -2, -2, -2, 0, 0, 1, 1);
    g.screen2D.EndDrawing();
    g.engine.RenderToScreen();
    // Also puts the frame-rate display back after the first frame.
    SaveScreenshot();
}

// A corpse keeps its last pose: only the living sets take up their pace again.
void Leave() {
    auto& g = G();
    g.riderModel.SetAnimationSpeed(1.0f);
    SetEnemySpeeds(kEnemyPace, true);
    g.engine.DisplayFrameRate(g.showFrameRate);
}

}  // namespace

PhotoModeEnd FlyPhotoMode() {
    auto& g = G();
    Enter();
    FlightSpeeds speeds;
    do {
        Look();
        Rise();
        Fly(speeds);
        if (!ReadModeKeys()) return PhotoModeEnd::kQuitGame;
        ShowFrame();
    } while (!g.inputDevice.IsKeyDown(kKeyRightShift));
    Leave();
    return PhotoModeEnd::kBackToRun;
}
