// The rider's guns: arming, the automatic reload, firing and the gun flash.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"
#include "rider/shot.h"

namespace {

// Only sets triggerArmed, which Fire clears. A trigger armed while the button is up stays armed,
// so the next press can fire in the same UpdateShooting call.
void ArmTrigger() {
    auto& g = G();
    int w = g.currentWeapon;
    // Holding the button fires at the gun's interval; letting go re-arms at
    // once, so tapping can fire faster than that.
    if (g.weaponClip(w) > 0 && !g.wipedOut && !g.reloading &&
        (!g.fireHeld || TimeOfDay() > g.lastShotTime + g.weaponFireInterval(w)))
        g.triggerArmed = true;
}

// An empty clip is refilled only from a full clip's worth of reserve; a
// smaller remainder is never loaded.
void Reload() {
    // The clip count tells the two halves of the sweep apart: empty means the arm is going down,
    // full means it is coming back up.
    auto& g = G();
    int w = g.currentWeapon;
    if (g.weaponClip(w) == 0 && g.weaponReserve(w) >= g.weaponClipSize(w) && !g.reloading) {
        g.reloading = true;
        g.armAngle = ArmAimAngle();
    }
    if (!g.reloading) return;
    if (g.weaponClip(w) == 0) {
        g.armAngle -= g.TimeElapsed * 5;
        g.riderModel.SetBoneController(0, g.armAngle);
    }
    if (g.weaponClip(w) == g.weaponClipSize(w)) {
        g.armAngle += g.TimeElapsed * 3;
        g.riderModel.SetBoneController(0, g.armAngle);
    }
    // Refilling here turns the sweep round, as the next call finds a full clip and raises the arm.
    // With a clip size of 10 and 25 in reserve, the clip gets 10 and 15 remain.
    if (g.armAngle < kArmOutOfView && g.weaponClip(w) == 0) {
        g.weaponClip(w) = g.weaponClipSize(w);
        g.weaponReserve(w) -= g.weaponClipSize(w);
        g.sndCockGun.Play();
    }
    // The aim is read afresh, so the arm stops where the player looks now, not where the reload
    // began.
    if (ArmAimAngle() < g.armAngle) g.reloading = false;
}

// The caller must have checked that the clip is not empty: the count is lowered here without a
// test.
void Fire() {
    auto& g = G();
    int w = g.currentWeapon;
    float now = TimeOfDay();
    g.playerShotTime = now;
    g.lastShotTime = now;
    g.triggerArmed = false;
    g.weaponClip(w) -= 1;

    ShotLine shot = AimedShot();
    ShootEnemies(shot);
    ShootWorld(shot);

    Sound2D& sound = w == 0 ? g.sndPistol : g.sndUzi;
    sound.SetPlayPosition(0);
    sound.Play();
}

void PlaceGunFlash() {
    auto& g = G();
    if (!(TimeOfDay() < g.playerShotTime + 0.01f)) return;
    g.playerFlashIndex = static_cast<GameState::Integer>(Int(2 * Rnd()));
    Vector offset = g.currentWeapon == 0 ? EngineGlobals::Vector(2, 2, 7) : EngineGlobals::Vector(2, 2, 10);
    Vector f = g.riderModel.GetBonePosition(25, offset);
    g.gunFlashX = f.x;
    g.gunFlashY = f.y;
    g.gunFlashZ = f.z;
    g.gunFlashMesh(0).SetPosition(f.x, f.y, f.z);
    g.gunFlashMesh(1).SetPosition(f.x, f.y, f.z);
}

}  // namespace

// A level look gives 180. Pitch 0.5 with mouseInvert 1 gives 195, and so does -0.5 with -1, so
// flipping both signs together leaves the arm still.
float ArmAimAngle() {
    auto& g = G();
    return g.lookPitch * 30 * g.mouseInvert + 180;
}

ShotLine AimedShot() {
    auto& g = G();
    ShotLine shot;
    shot.heading = g.ang + g.lookYaw;
    shot.start = EngineGlobals::Vector(g.cameraX, g.cameraY, g.cameraZ);
    shot.direction = EngineGlobals::Vector(std::cos(shot.heading), g.mouseInvert * std::sin(g.lookPitch),
                                           std::sin(shot.heading));
    return shot;
}

void UpdateShooting() {
    auto& g = G();
    ArmTrigger();
    Reload();
    // The clip is tested again because triggerArmed is shared by both guns and may still be set
    // after a change to an empty one.
    if (g.weaponClip(g.currentWeapon) > 0 && g.fireHeld && g.triggerArmed) Fire();
    PlaceGunFlash();
}
