// The two model sets and where the enemies stand: every frame the two
// records nearest the point the player looks at take the sets; the shown
// enemies turn to the rider, slide sideways while rolling and stand on ice.
//
// A set that finds no record within reach still has to show one of this
// level's records, or it would go on showing a record number left over from
// another level (or none at all at program start). Such a set takes the
// nearest record at any distance that the other set does not show; on a level
// with a single enemy, set 2 then shows the same record as set 1 and is kept
// hidden and out of play as its twin.
#include <cmath>
#include <limits>
#include <string>

#include "enemies/model_sets.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "enemies/enemies.h"

namespace {

constexpr float kAimReach = 850;
constexpr float kSearchStart = 10000;
constexpr float kRollStep = 0.5f;
constexpr float kQuarterTurn = kRoundedPi / 2;

bool IsLevelRecord(int e) { return e >= 1 && e <= G().enemyCount; }

// The nearest record closer than `limit`, skipping `excluded`; 0 if none.
int NearestRecord(int excluded, float limit) {
    auto& g = G();
    int found = 0;
    g.bestAimDistance = limit;
    for (int e = 1; e <= g.enemyCount; ++e) {
        if (e != excluded && g.enemies(e).aimDistance < g.bestAimDistance) {
            g.bestAimDistance = g.enemies(e).aimDistance;
            found = e;
        }
    }
    return found;
}

int NearestRecordAnywhere(int excluded) {
    int e = NearestRecord(excluded, kSearchStart);
    return e != 0 ? e : NearestRecord(excluded, std::numeric_limits<float>::infinity());
}

void ShowRecordInSet(int k, int e) {
    auto& g = G();
    PlaceSetAtRecord(k, e);
    if (g.enemyHealth(e) < 1) {
        // A dead record comes back lying where its fall ended; its pool was laid when it died.
        g.enemyAnim(k) = "StandingFallDead";
        ForEachSetActor(k, [&](Actor& a) {
            a.SetAnimationByName(g.enemyAnim(k));
            a.SetCurrentFrame(32);
            a.SetAnimationSpeed(0.0001f);
        });
        g.setCorpse(k) = true;
    } else {
        StartSetAnimation(k, "StandingMainIdle");
        g.setCorpse(k) = false;
        int face = static_cast<int>(Int(Rnd() * 9)) + 1;
        g.enemyActor(k).SetTexture(EngineGlobals::GetTexture("face" + std::to_string(face)), 1);
    }
    g.setEnemy(k) = static_cast<GameState::Integer>(e);
}

// A twin set is drawn with the invisible material; a set with its own
// record wears the normal one on its body and guns (the hit zones are never seen).
void ApplyTwinLook() {
    int invisible = EngineGlobals::GetMaterial("invisible");
    int master = EngineGlobals::GetMaterial("master");
    bool twin = SetIsTwin(2);
    int n = 0;
    ForEachSetActor(2, [&](Actor& a) {
        if (twin) a.SetMaterial(invisible);
        else if (n < 3) a.SetMaterial(master);
        ++n;
    });
}

void FaceRider(int k) {
    auto& g = G();
    int e = g.setEnemy(k);
    Vector v = MathLib::VNormalize(MathLib::VSubtract(EngineGlobals::Vector(g.riderX, g.riderY, g.riderZ),
                                                      EngineGlobals::Vector(g.enemies(e).startX, g.enemies(e).startY,
                                                                            g.enemies(e).startZ)));
    if (v.z > 0) g.enemyYaw = std::atan(v.x / v.z);
    if (v.z < 0) g.enemyYaw = std::atan(v.x / v.z) + kRoundedPi;
    ForEachSetActor(k, [&](Actor& a) { a.SetRotation(0, g.enemyYaw, 0); });
}

// The roll slides a fixed distance per frame, whatever the frame time.
void RollSideways(int k) {
    auto& g = G();
    int e = g.setEnemy(k);
    float side;
    if (g.enemyAnim(k) == "StandingLeftRoll") side = 1;
    else if (g.enemyAnim(k) == "StandingRightRoll") side = -1;
    else return;
    g.enemies(e).startX += side * kRollStep * std::cos(g.enemyYaw + kQuarterTurn);
    g.enemies(e).startZ += side * kRollStep * std::sin(g.enemyYaw + kQuarterTurn);
    g.enemies(e).startY = g.terrain.GetHeight(g.enemies(e).startX, g.enemies(e).startZ) + 2;
    PlaceSetAtRecord(k, e);
}

void StandOnIce(int k) {
    auto& g = G();
    int e = g.setEnemy(k);
    for (int j = 1; j <= g.iceCount; ++j) {
        const GameState::IcePlatform& ice = g.icePlatforms(j);
        float x = g.enemies(e).startX, z = g.enemies(e).startZ;
        if (ice.minX < x && x < ice.maxX && ice.minZ < z && z < ice.maxZ && g.enemies(e).startY < ice.top &&
            g.terrain.GetHeight(x, z) < ice.top) {
            g.enemies(e).startY = ice.top + 3;
            PlaceSetAtRecord(k, e);
        }
    }
}

}  // namespace

void AssignModelSets() {
    auto& g = G();
    if (g.enemyCount < 1) return;
    float a = g.ang + g.lookYaw;
    float aimX = g.cameraX + kAimReach * std::cos(a);
    float aimZ = g.cameraZ + kAimReach * std::sin(a);
    for (int e = 1; e <= g.enemyCount; ++e)
        g.enemies(e).aimDistance = MathLib::Distance2D(aimX, aimZ, g.enemies(e).startX, g.enemies(e).startZ);

    bool changed = false;
    g.aimedEnemy(1) = static_cast<GameState::Integer>(NearestRecordAnywhere(0));
    int first = g.aimedEnemy(1);
    if (first != g.setEnemy(1) && first != g.setEnemy(2)) {
        ShowRecordInSet(1, first);
        changed = true;
    }

    int second = NearestRecordAnywhere(first);
    if (second != 0) {
        g.aimedEnemy(2) = static_cast<GameState::Integer>(second);
        if (second != g.setEnemy(1) && second != g.setEnemy(2)) {
            ShowRecordInSet(2, second);
            changed = true;
        }
    }

    // Either set may still hold a record number this level does not have.
    for (int k = 1; k <= 2; ++k) {
        if (IsLevelRecord(g.setEnemy(k))) continue;
        int other = g.setEnemy(3 - k);
        int e = NearestRecordAnywhere(IsLevelRecord(other) ? other : 0);
        ShowRecordInSet(k, e != 0 ? e : other);
        changed = true;
    }
    if (changed) ApplyTwinLook();
}

void PlaceEnemies() {
    auto& g = G();
    if (g.enemyCount < 1) return;
    for (int k = 1; k <= 2; ++k) {
        if (SetIsTwin(k)) continue;
        if (g.enemyHealth(g.setEnemy(k)) > 0) FaceRider(k);
        RollSideways(k);
        StandOnIce(k);
    }
}
