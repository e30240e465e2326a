/*
 * Places marks by moving meshes from fixed pools in the shared game state. A puff needs a free
 * slot and is dropped when there is none, while bullet holes and blood pools go round in a ring,
 * each new one taking over the oldest mesh.
 */
#include "world/impact_marks.h"

#include "state/game_state.h"
#include "state/numbers.h"

namespace {

constexpr int kBodyBone = 14;
constexpr float kTiltReach = 20.0f;
constexpr float kPoolStartGrowth = 0.1f;

}  // namespace

int PlacePuff(Vector at, float opacity, float size, float growth, bool blood) {
    auto& g = G();
    for (int j = 0; j <= 9; ++j) {
        if (g.puffOpacity(j) > 0) continue;
        g.puffMesh(j).SetPosition(at.x, at.y, at.z);
        g.puffOpacity(j) = opacity;
        g.puffSize(j) = size;
        g.puffGrowth(j) = growth;
        g.puffIsBlood(j) = blood;
        return j;
    }
    return -1;
}

void PlaceBulletHole(float x, float iceTop, float z) {
    auto& g = G();
    Mesh& hole = g.bulletHoleMesh(g.bulletHoleIndex);
    hole.SetPosition(x, iceTop + 1, z);
    hole.SetRotation(0, Rnd() * 360, 0);
    float sx = 4 * Rnd() + 2;
    float sz = 4 * Rnd() + 2;
    hole.SetScale(sx, 0, sz);
    g.bulletHoleIndex += 1;
    // Slots 0 to 20 are used in turn, so the 22nd hole moves the mesh of the first.
    if (g.bulletHoleIndex > 20) g.bulletHoleIndex = 0;
}

int IcePlatformAt(float x, float z) {
    auto& g = G();
    for (int j = 1; j <= g.iceCount; ++j) {
        const GameState::IcePlatform& ice = g.icePlatforms(j);
        if (ice.minX < x && x < ice.maxX && ice.minZ < z && z < ice.maxZ) return j;
    }
    return 0;
}

void PlaceDeathBloodPool() {
    auto& g = G();
    // Advanced before use, unlike the bullet holes' index, so afterwards it still names the pool
    // just placed.
    g.bloodPoolIndex = static_cast<GameState::Integer>(g.bloodPoolIndex + 1);
    if (g.bloodPoolIndex > 10) g.bloodPoolIndex = 0;
    Mesh& pool = g.bloodPoolMesh(g.bloodPoolIndex);
    pool.SetTexture(EngineGlobals::GetTexture("bloodpool"));
    Vector p = g.riderModel.GetBonePosition(kBodyBone, EngineGlobals::Vector(0, 0, 0));
    pool.SetPosition(p.x, g.terrain.GetHeight(p.x, p.z) + 1, p.z);
    pool.SetScale(0.1f, 1, 0.1f);
    // The slope is measured around the rider's position, between points 40 apart on each axis,
    // although the pool itself lies under the body bone.
    float alongZ = g.terrain.GetSlopeAngle(g.riderX, g.riderZ + kTiltReach, g.riderX, g.riderZ - kTiltReach);
    float alongX = g.terrain.GetSlopeAngle(g.riderX - kTiltReach, g.riderZ, g.riderX + kTiltReach, g.riderZ);
    pool.SetRotation(alongZ, 0, alongX);
    g.bloodPoolGrowth(g.bloodPoolIndex) = kPoolStartGrowth;
}
