// Putting everything a run changes back to its start, without reloading the level.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "world/world.h"
#include "world/harm.h"
#include "world/weapon_rules.h"

namespace {

void ResetSnowDomes() {
    auto& g = G();
    // A row through the start point along the start heading, 220 apart.
    float facing = -g.ang - g.lookYaw;
    for (int i = 0; i <= 4; ++i) {
        g.snowDomeX(i) = g.startX + std::cos(g.startHeading) * 220 * (i - 2);
        g.snowDomeY(i) = g.startY + 20;
        g.snowDomeZ(i) = g.startZ + std::sin(g.startHeading) * 220 * (i - 2);
        g.snowDomeScale(i) = 30;
        g.snowDomeMesh(i).SetRotation(Rnd() * kRoundedPi, facing, 0);
    }
}

void RepairLevelObjects() {
    auto& g = G();
    int whole = EngineGlobals::GetTexture("snowmachinetex");
    for (int k = 1; k <= g.snowMachineCount; ++k) {
        if (g.snowMachines(k).damage >= 15) g.snowMachines(k).mesh.SetTexture(whole);
        g.snowMachines(k).damage = 0;
    }
    for (int i = 0; i <= 9; ++i) g.plumeKind(i) = "snow";
    int lit = EngineGlobals::GetMaterial("fullbright");
    for (int k = 1; k <= g.floodlightCount; ++k) {
        g.floodlights(k).lampMesh.SetMaterial(lit);
        g.floodlights(k).out = false;
    }
}

void ReviveEnemies() {
    auto& g = G();
    for (int k = 1; k <= 2; ++k) {
        Actor* parts[] = {&g.enemyActor(k),    &g.enemyGun(k),     &g.enemyGun(k + 2), &g.enemyRightLeg(k),
                          &g.enemyLeftLeg(k),  &g.enemyRightArm(k), &g.enemyLeftArm(k), &g.enemyHead(k)};
        for (Actor* part : parts) part->SetAnimationByName("StandingIdle");
        g.setCorpse(k) = false;
    }
    for (int e = 1; e <= 50; ++e) g.enemyHealth(e) = 15;
    // Pools and holes are moved out of sight rather than hidden.
    for (int i = 0; i <= 10; ++i) g.bloodPoolMesh(i).SetPosition(0, 0, 0);
    for (int i = 0; i <= 20; ++i) g.bulletHoleMesh(i).SetPosition(0, 0, 0);
}

void ResetRider() {
    auto& g = G();
    g.currentAnim = "MainGoing";
    g.riderModel.SetAnimationByName("MainGoing");
    g.riderX = g.startX;
    g.riderY = g.startY;
    g.riderZ = g.startZ;
    g.ang = g.startHeading;
    g.turnchar = g.startHeading;
    g.killedByShot = false;
    g.wipedOut = false;
    g.speed = 0.3f;
    g.lookPitch = g.mouseInvert * -0.2f;
    g.lookYaw = -0.15f;
    g.flipAngle = 0;
    g.landingTime = 0;
    // The first frame tests the rider against the slope's objects before
    // the board has measured the slope: it measures where the rider stands,
    // not where the last run ended.
    g.slopeFrontX = g.slopeBackX = g.riderX;
    g.slopeFrontZ = g.slopeBackZ = g.riderZ;
    g.Slope = 0;
    g.cameraY = g.cameraDistance / 2.5f + g.riderY + 10;
}

void ResetWeaponsAndPoints() {
    auto& g = G();
    FillWeapons();
    g.health = 1.0f;
    g.currentWeapon = 1;  // the uzi
    g.riderModel.SetPartModel(1, g.currentWeapon);
    g.trickScore = g.killScore = 0;
    g.trickScoreShown = g.killScoreShown = 0;
    g.lastTrickName1.clear();
    g.lastTrickName2.clear();
}

// The names a run keeps changing (animations, tricks, the HUD's text) get
// room for any of them once, so the run frames allocate nothing for them.
void KeepRoomInRunNames() {
    constexpr size_t kRoom = 64;
    auto& g = G();
    for (std::string* name : {&g.currentAnim, &g.trickName1, &g.trickName2, &g.lastTrickName1, &g.lastTrickName2,
                              &g.killName, &g.hudText})
        name->reserve(kRoom);
    for (int k = 1; k <= 2; ++k) g.enemyAnim(k).reserve(kRoom);
    for (int i = 0; i <= 9; ++i) g.plumeKind(i).reserve(kRoom);
}

// A level with a finish gate: the new run has not reached it, and its
// first frame's motion starts from the start point.
void ResetFinish() {
    auto& g = G();
    g.runSerial += 1;
    g.raceFinished = false;
    g.resultsShown = false;
    g.finishTime = 0;
    g.raceLastX = g.startX;
    g.raceLastZ = g.startZ;
}

}  // namespace

void ResetRun() {
    auto& g = G();
    g.clockLastTime = TimeOfDay();
    g.clockSeconds = 0;
    g.clockMinutes = 0;
    ResetSnowDomes();
    RepairLevelObjects();
    ReviveEnemies();
    ResetRider();
    ResetWeaponsAndPoints();
    ForgetHarm();
    KeepRoomInRunNames();
    ResetFinish();
}
