// A shot against the two shown enemies: each of the five hit zones the line
// touches does the gun's damage times the zone's factor and gives the enemy
// its reaction, or its death and the kill label.
#include <string>

#include "enemies/enemies.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/shot.h"

namespace {

constexpr float kDoubleKillWindow = 3;

struct HitZone {
    Actor& (*actor)(int k);
    int damageFactor;
    const char* reaction;  // when the enemy survives
};

Actor& Head(int k) { return G().enemyHead(k); }
Actor& LeftArm(int k) { return G().enemyLeftArm(k); }
Actor& RightArm(int k) { return G().enemyRightArm(k); }
Actor& RightLeg(int k) { return G().enemyRightLeg(k); }
Actor& LeftLeg(int k) { return G().enemyLeftLeg(k); }

const HitZone kZones[] = {
    {Head, 5, "StandingHeadshot"},
    {LeftArm, 2, "StandingShotLeftArm"},
    {RightArm, 2, "StandingShotRightArm"},
    {RightLeg, 1, "StandingShotRightLeg"},
    {LeftLeg, 1, "StandingShotLeftLeg"},
};

// `earlierKillTime` is the last kill before this enemy's: a shot whose line
// crosses two zones of one falling enemy relabels that one kill, it does not
// make it a double kill.
void LabelKill(const char* label, float earlierKillTime) {
    auto& g = G();
    float now = TimeOfDay();
    g.killName = label;
    g.killTextX = -1000;
    if (now < earlierKillTime + kDoubleKillWindow) g.killName = "DoubleKill";
    g.lastKillTime = now;
    // A kill made in the air is announced at the landing.
    if (!g.airborne) {
        g.killAnnounceTime = now;
        g.killAnnounce = true;
        g.killScored = false;
    }
}

// A splat of blood on the snow behind the enemy, where the crosshair meets it.
void SplatBehind(int e) {
    auto& g = G();
    g.terrainPick = g.terrain.PickAtScreen(512, 384);
    Vector p = g.terrainPick.GetImpactPoint();
    float d = MathLib::Distance2D(p.x, p.z, g.enemies(e).startX, g.enemies(e).startZ);
    if (d < 200) {
        g.bloodPoolIndex += 1;
        if (g.bloodPoolIndex > 10) g.bloodPoolIndex = 0;
        Mesh& splat = g.bloodPoolMesh(g.bloodPoolIndex);
        splat.SetTexture(EngineGlobals::GetTexture("bloodsplat"));
        splat.SetPosition(p.x, p.y, p.z);
        float size = (1.5f - d * 0.0075f) * 10;
        splat.SetScale(size, 1, size);
        splat.SetRotation(g.terrain.GetSlopeAngle(p.x, p.z + 10, p.x, p.z - 10), 0,
                          g.terrain.GetSlopeAngle(p.x - 10, p.z, p.x + 10, p.z));
        g.bloodPoolGrowth(g.bloodPoolIndex) = -1;
    }
    g.sndHitHard.SetPosition(g.enemies(e).startX * 0.01f, g.enemies(e).startY * 0.01f, g.enemies(e).startZ * 0.01f);
    g.sndHitHard.SetPlayPosition(0);
    g.sndHitHard.Play();
}

void ShootSet(int k, Vector start, Vector end) {
    auto& g = G();
    int e = g.setEnemy(k);
    int damage = g.weaponDamage(g.currentWeapon);
    float earlierKillTime = g.lastKillTime;
    // Every zone is tested, and a later hit overrides an earlier one's
    // reaction and label.
    for (const HitZone& zone : kZones) {
        if (!zone.actor(k).CollideSegment(start, end, 3)) continue;
        g.enemyHealth(e) = static_cast<GameState::Integer>(g.enemyHealth(e) - damage * zone.damageFactor);
        g.enemyHitThisShot = true;
        std::string anim;
        if (zone.damageFactor == 5) {
            anim = zone.reaction;
            LabelKill("Headshot", earlierKillTime);
        } else if (g.enemyHealth(e) < 1) {
            anim = Int(2 * Rnd()) == 1 ? "StandingSlumpDead" : "StandingFallDead";
            LabelKill("Kill", earlierKillTime);
        } else {
            anim = zone.reaction;
        }
        StartSetAnimation(k, anim);
    }
    if (g.enemyHitThisShot) {
        SplatBehind(e);
        g.enemyHitThisShot = false;
    }
}

}  // namespace

void ShootEnemies(const ShotLine& shot) {
    auto& g = G();
    if (g.enemyCount < 1) return;
    Vector end = shot.PointAt(kShotReach);
    for (int k = 1; k <= 2; ++k) {
        if (SetIsTwin(k) || g.enemyHealth(g.setEnemy(k)) <= 0) continue;
        ShootSet(k, shot.start, end);
    }
}
