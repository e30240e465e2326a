// Changing guns: the arm sweeps down out of view, the other gun comes into
// the hand, and the arm comes back up to the aim.
#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"
#include "rider/shot.h"

namespace {
constexpr float kSwitchPause = 0.5f;
}  // namespace

void UpdateWeaponSwitch() {
    auto& g = G();
    int w = g.currentWeapon;
    bool heldGunEmpty = g.weaponClip(w) == 0 && g.weaponReserve(w) == 0;
    if (((heldGunEmpty && g.fireHeld) || g.switchHeld) && g.weaponReserve(0) + g.weaponReserve(1) > 0 &&
        !g.weaponSwitching && TimeOfDay() > g.lastSwitchTime + kSwitchPause) {
        g.weaponSwitching = true;
        g.armAngle = ArmAimAngle();
    }
    if (!g.weaponSwitching) return;

    if (!g.weaponRaising) {
        g.armAngle -= g.TimeElapsed * 5;
        g.riderModel.SetBoneController(0, g.armAngle);
    }
    if (g.weaponRaising) {
        g.armAngle += g.TimeElapsed * 3;
        g.riderModel.SetBoneController(0, g.armAngle);
    }
    if (g.armAngle < kArmOutOfView && !g.weaponRaising) {
        g.sndCockGun.Play();
        g.weaponRaising = true;
        g.currentWeapon = static_cast<GameState::Integer>(1 - g.currentWeapon);
        g.lastSwitchTime = TimeOfDay();
        g.riderModel.SetPartModel(1, g.currentWeapon);
    }
    if (ArmAimAngle() < g.armAngle) {
        g.weaponSwitching = false;
        g.weaponRaising = false;
    }
}
