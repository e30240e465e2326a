// A shot against the world, first match only: the nearest snow machine,
// a lit floodlight on a dark level, a danger sign, an ice platform, or the snow.
#include <cmath>
#include <string>

#include "state/game_state.h"
#include "state/numbers.h"
#include "world/world.h"
#include "rider/shot.h"

namespace {

constexpr float kIceReach = 1000;
constexpr int kMachineWrecked = 15;

void Clank(float x, float y, float z) {
    auto& g = G();
    g.sndMetalClank.SetPosition(x * 0.01f, y * 0.01f, z * 0.01f);
    g.sndMetalClank.SetFrequency(static_cast<int32_t>(Int(Rnd() * 400 + 7800)));
    g.sndMetalClank.Play();
}

bool ShootSnowMachine(const ShotLine& shot, Vector end) {
    auto& g = G();
    int n = g.nearestSnowMachine;
    // Element 0 is the template every machine is copied from, never a machine.
    if (n < 1 || n > g.snowMachineCount) return false;
    if (!g.snowMachines(n).mesh.CollideSegment(shot.start, end, 3)) return false;
    Clank(g.plumeSourceX, g.plumeSourceY, g.plumeSourceZ);
    GameState::SnowMachine& machine = g.snowMachines(n);
    machine.damage = static_cast<GameState::Integer>(machine.damage + g.weaponDamage(g.currentWeapon));
    if (g.snowMachines(n).damage >= kMachineWrecked) {
        // A wrecked machine that is hit again blows up again.
        g.snowMachines(n).mesh.SetTexture(EngineGlobals::GetTexture("snowmachinedestroyed"));
        g.sndBlower.Stop();
        g.sndExplode.SetPosition(g.plumeSourceX * 0.01f, g.plumeSourceY * 0.01f, g.plumeSourceZ * 0.01f);
        g.sndExplode.Play();
        // The blast shows 60 units in front of the machine as seen from the camera, 40 up.
        g.explosionMesh.SetPosition(g.snowMachines(n).x - 60 * std::cos(shot.heading), g.snowMachines(n).y + 40,
                                    g.snowMachines(n).z - 60 * std::sin(shot.heading));
        g.explosionMesh.SetTexture(EngineGlobals::GetTexture("explosion1"));
        g.explosionFrameTime = TimeOfDay();
        g.explosionFrame = 1;
    }
    return true;
}

// Lamps glow only on dark levels; out lamps and lamps in daylight let the shot pass.
bool ShootFloodlight(const ShotLine& shot, Vector end) {
    auto& g = G();
    if (!IsDarkLevel(g.lightLevel)) return false;
    for (int k = 1; k <= g.floodlightCount; ++k) {
        if (g.floodlights(k).out || !g.floodlights(k).lampMesh.CollideSegment(shot.start, end, 3)) continue;
        g.floodlights(k).out = true;
        g.floodlights(k).lampMesh.SetMaterial(EngineGlobals::GetMaterial("master"));
        g.sndLightOut.SetPosition(g.floodlights(k).x * 0.01f, g.floodlights(k).y * 0.01f, g.floodlights(k).z * 0.01f);
        g.sndLightOut.Play();
        return true;
    }
    return false;
}

bool ShootDangerSign(const ShotLine& shot, Vector end) {
    auto& g = G();
    for (int k = 1; k <= g.dangerSignCount; ++k) {
        if (!g.dangerSignMesh(k).CollideSegment(shot.start, end, 3)) continue;
        Clank(g.dangerSigns(k).x, g.dangerSigns(k).y, g.dangerSigns(k).z);
        return true;
    }
    return false;
}

// Only a crossing of the ice top within the shot's reach counts; the line's
// crossing behind the camera, or beyond the reach, is not a hit.
bool ShootIce(const ShotLine& shot) {
    auto& g = G();
    Vector reachEnd = shot.PointAt(kIceReach);
    float rise = reachEnd.y - shot.start.y;
    for (int i = 1; i <= g.iceCount; ++i) {
        if (rise == 0) break;
        const GameState::IcePlatform& ice = g.icePlatforms(i);
        float along = (ice.top - shot.start.y) / rise;
        if (along < 0 || along > 1) continue;
        Vector p = MathLib::SegmentAtHeight(ice.top, shot.start, reachEnd);
        if (!(ice.minX < p.x && p.x < ice.maxX && ice.minZ < p.z && p.z < ice.maxZ)) continue;
        PlaceBulletHole(p.x, ice.top, p.z);
        PlacePuff(EngineGlobals::Vector(p.x, ice.top, p.z), 0.2f, 0.3f, 2, false);
        return true;
    }
    return false;
}

void ShootSnow() {
    auto& g = G();
    g.terrainPick = g.terrain.PickAtScreen(512, 384);
    PlacePuff(g.terrainPick.GetImpactPoint(), 1, 1, 2, false);
}

}  // namespace

void ShootWorld(const ShotLine& shot) {
    Vector end = shot.PointAt(kShotReach);
    if (ShootSnowMachine(shot, end)) return;
    if (ShootFloodlight(shot, end)) return;
    if (ShootDangerSign(shot, end)) return;
    if (ShootIce(shot)) return;
    ShootSnow();
}
