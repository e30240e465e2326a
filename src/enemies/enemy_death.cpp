// Enemy death and corpses.
#include <string>

#include "enemies/enemy_rules.h"
#include "enemies/model_sets.h"
#include "state/game_state.h"

namespace {

// The frame after which each death animation has played through; 0 for the
// states that are not deaths.
float LastFrameOfDeath(const std::string& anim) {
    if (anim == "StandingHeadshot") return 20;
    if (anim == "StandingFallDead") return 30;
    if (anim == "StandingSlumpDead") return 50;
    return 0;
}

void LayBloodPool(int k) {
    auto& g = G();
    int e = g.setEnemy(k);
    g.bloodPoolIndex += 1;
    if (g.bloodPoolIndex > 10) g.bloodPoolIndex = 0;
    Mesh& pool = g.bloodPoolMesh(g.bloodPoolIndex);
    pool.SetTexture(EngineGlobals::GetTexture("bloodpool"));
    pool.SetScale(0.1f, 1, 0.1f);
    float x = g.enemies(e).startX, z = g.enemies(e).startZ;
    float ground = g.terrain.GetHeight(x, z);
    Vector b = g.enemyActor(k).GetBonePosition(9, EngineGlobals::Vector(0, 0, 0));
    if (g.enemies(e).startY - 10 <= ground) {
        pool.SetRotation(g.terrain.GetSlopeAngle(x, z + 20, x, z - 20), 0,
                         g.terrain.GetSlopeAngle(x - 20, z, x + 20, z));
        pool.SetPosition(b.x, g.terrain.GetHeight(b.x, b.z) + 1, b.z);
    } else {
        // Standing high above the terrain (on an ice platform): the pool lies
        // flat under the body instead of on the snow far below.
        pool.SetRotation(0, 0, 0);
        pool.SetPosition(b.x, b.y - 3.5f, b.z);
    }
    g.bloodPoolGrowth(g.bloodPoolIndex) = 0.1f;
}

}  // namespace

void ApplyDeathRules(int k) {
    auto& g = G();
    int e = g.setEnemy(k);
    float last = LastFrameOfDeath(g.enemyAnim(k));
    if (g.enemyHealth(e) <= 0 && last > 0 && g.enemyActor(k).GetCurrentFrame() > last) {
        FreezeSet(k);
        if (!g.setCorpse(k)) {
            g.setCorpse(k) = true;
            LayBloodPool(k);
        }
    }
    if (g.enemyAnim(k) == "StandingAiming" && g.enemyHealth(e) <= 0) StartSetAnimation(k, "StandingFallDead");
}
