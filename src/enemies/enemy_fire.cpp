// An enemy firing at the rider: the line of sight, the two reasons to fire
// (a fresh shot while aiming, or the rest of an uzi burst), the shot's sound
// and flash, and where it lands.
#include <cmath>

#include "enemies/difficulty.h"
#include "enemies/enemy_rules.h"
#include "enemies/model_sets.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "world/world.h"

namespace {

constexpr float kBurstRange = 1100;

// Only the terrain blocks the view; trees, fences and the rest do not.
bool RiderInSight(int e) {
    auto& g = G();
    CollisionResult r = g.terrain.Collide(
        EngineGlobals::Vector(g.enemies(e).startX, g.enemies(e).startY + 40, g.enemies(e).startZ),
        EngineGlobals::Vector(g.riderX, g.riderY + 25, g.riderZ));
    return !r.IsCollision();
}

void PlayGunSound(int e) {
    auto& g = G();
    Sound3D& sound = g.enemies(e).weapon == 0 ? g.sndEnemyPistol : g.sndEnemyPistolLow;
    sound.SetPosition(g.enemies(e).startX * 0.01f, g.enemies(e).startY * 0.01f, g.enemies(e).startZ * 0.01f);
    sound.SetPlayPosition(0);
    sound.Play();
}

void ShowMuzzleFlash(int k, int e) {
    auto& g = G();
    Vector shift = g.enemies(e).weapon == 0 ? EngineGlobals::Vector(0, 2, 10) : EngineGlobals::Vector(0, 5, 13);
    Vector p = g.enemyActor(k).GetBonePosition(19, shift);
    g.gunFlashMesh(2).SetPosition(p.x, p.y, p.z);
    g.gunFlashMesh(3).SetPosition(p.x, p.y, p.z);
}

void HitRider(int e) {
    auto& g = G();
    float loss = g.weaponDamage(g.enemies(e).weapon) * 0.04f * GuardDifficulty().damage;
    HarmRiderFrom(loss, HarmCause::kShot, g.enemies(e).startX, g.enemies(e).startZ);
    if (g.health <= 0) g.killedByShot = true;
    g.currentAnim = "BulletHit";
    g.riderModel.SetAnimationByName(g.currentAnim);
    for (int j = 0; j <= 9; ++j) {
        if (g.puffOpacity(j) > 0) continue;
        int bone = static_cast<int>(Int(Rnd() * 26));
        PlacePuff(g.riderModel.GetBonePosition(bone, EngineGlobals::Vector(0, 0, 0)), 1, 1, 0.8f, true);
        break;
    }
    g.sndHitHard.SetPosition(g.riderX * 0.01f, g.riderY * 0.01f, g.riderZ * 0.01f);
    g.sndHitHard.SetPlayPosition(0);
    g.sndHitHard.Play();
}

// A miss lands in a patch ahead of the rider, on an ice platform if one is there.
void MissRider() {
    auto& g = G();
    float r1 = Rnd(), r2 = Rnd(), r3 = Rnd(), r4 = Rnd();
    g.missX = g.riderX + 120 * r2 * std::cos(g.turnchar + 0.5f * r1);
    g.missZ = g.riderZ + 120 * r4 * std::sin(g.turnchar + 0.5f * r3);
    int j = IcePlatformAt(g.missX, g.missZ);
    if (j != 0) {
        PlaceBulletHole(g.missX, g.icePlatforms(j).top, g.missZ);
        PlacePuff(EngineGlobals::Vector(g.missX, g.icePlatforms(j).top, g.missZ), 0.3f, 0.3f, 2, false);
    } else {
        PlacePuff(EngineGlobals::Vector(g.missX, g.terrain.GetHeight(g.missX, g.missZ), g.missZ), 1, 1, 2, false);
    }
}

}  // namespace

void FireAtRider(int k) {
    auto& g = G();
    int e = g.setEnemy(k);
    if (!RiderInSight(e)) return;

    float t = TimeOfDay();
    const DifficultyScale& scale = GuardDifficulty();
    bool chance = Int(Rnd() * scale.freshShotOdds / (g.TimeElapsed + 0.01f)) == 0;
    float due = g.weaponFireInterval(g.enemies(e).weapon) * scale.burstInterval + g.enemyShotTime;
    float d = MathLib::Distance2D(g.enemies(e).startX, g.enemies(e).startZ, g.riderX, g.riderZ);
    // A fresh shot needs an aiming, living enemy and a rider on the ground;
    // the rest of a burst needs only its interval and the range.
    bool fresh = g.enemyAnim(k) == "StandingAiming" && g.enemyHealth(e) > 0 && !g.airborne && chance;
    bool burst = g.enemyBurst(k) > 0 && t > due && d < kBurstRange;
    if (!fresh && !burst) return;

    if (g.enemyBurst(k) <= 0 && g.enemies(e).weapon == 1)
        g.enemyBurst(k) = static_cast<GameState::Integer>(Int(Rnd() * 8));
    if (g.enemyBurst(k) > 0) g.enemyBurst(k) -= 1;
    StartSetAnimation(k, "StandingFiring");
    PlayGunSound(e);
    g.enemyShotTime = TimeOfDay();
    g.enemyFlashIndex = static_cast<GameState::Integer>(Int(2 * Rnd()) + 2);
    ShowMuzzleFlash(k, e);

    d = MathLib::Distance2D(g.enemies(e).startX, g.enemies(e).startZ, g.riderX, g.riderZ);
    if (Int(Rnd() * d * 0.03f) == 0 && !g.wipedOut) HitRider(e);
    else MissRider();
}
