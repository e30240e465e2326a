// Blood pools on the snow: placed under a body, they spread to full size.
#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider_state.h"

namespace {

constexpr int kBodyBone = 14;
constexpr float kTiltReach = 20.0f;
constexpr float kStartGrowth = 0.1f;
constexpr float kGrowthAlive = 0.01f;
constexpr float kGrowthDead = 0.004f;

}  // namespace

void PlaceDeathBloodPool() {
    auto& g = G();
    g.bloodPoolIndex = static_cast<GameState::Integer>(g.bloodPoolIndex + 1);
    if (g.bloodPoolIndex > 10) g.bloodPoolIndex = 0;
    Mesh& pool = g.bloodPoolMesh(g.bloodPoolIndex);
    pool.SetTexture(EngineGlobals::GetTexture("bloodpool"));
    Vector p = g.riderModel.GetBonePosition(kBodyBone, EngineGlobals::Vector(0, 0, 0));
    pool.SetPosition(p.x, g.terrain.GetHeight(p.x, p.z) + 1, p.z);
    pool.SetScale(0.1f, 1, 0.1f);
    float alongZ = g.terrain.GetSlopeAngle(g.riderX, g.riderZ + kTiltReach, g.riderX, g.riderZ - kTiltReach);
    float alongX = g.terrain.GetSlopeAngle(g.riderX - kTiltReach, g.riderZ, g.riderX + kTiltReach, g.riderZ);
    pool.SetRotation(alongZ, 0, alongX);
    g.bloodPoolGrowth(g.bloodPoolIndex) = kStartGrowth;
}

// Splats (growth -1) and finished pools keep their size. Pools spread more
// slowly while the rider lies dead.
void GrowBloodPools() {
    auto& g = G();
    float rate = g.currentAnim == "Dead" ? kGrowthDead : kGrowthAlive;
    for (int i = 0; i <= 10; ++i) {
        float& growth = g.bloodPoolGrowth(i);
        if (growth > 0 && growth < 1) {
            growth += g.TimeElapsed * rate;
            g.bloodPoolMesh(i).SetScale(10 * growth, 1, 10 * growth);
        }
    }
}
