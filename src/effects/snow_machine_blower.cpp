// The blower sound and the plume's emitter go to the snow machine nearest
// the view.
#include "state/game_state.h"
#include "effects/effects.h"

namespace {

// Machines farther than this are never the nearest.
constexpr float kBlowerReach = 10000;
constexpr float kEmitterHeight = 50;
constexpr float kDrift = 5;

int NearestSnowMachine() {
    auto& g = G();
    int nearest = 0;
    float best = kBlowerReach;
    for (int k = 1; k <= g.snowMachineCount; ++k) {
        const GameState::SnowMachine& machine = g.snowMachines(k);
        g.snowMachineDistance(k) = MathLib::Distance2D(machine.x, machine.z, g.viewNearX, g.viewNearZ);
        if (g.snowMachineDistance(k) < best) {
            best = g.snowMachineDistance(k);
            nearest = k;
        }
    }
    return nearest;
}

void MoveBlowerTo(int n) {
    auto& g = G();
    for (int i = 0; i <= 9; ++i) g.plumeKind(i) = "snow";
    // The menu's backdrop shows the plume but stays quiet.
    if (!g.inMenu) g.sndBlower.Play();
    g.nearestSnowMachine = static_cast<GameState::Integer>(n);
    g.plumeSourceX = g.snowMachines(n).x;
    g.plumeSourceZ = g.snowMachines(n).z;
    g.plumeSourceY = g.terrain.GetHeight(g.plumeSourceX, g.plumeSourceZ) + kEmitterHeight;
    g.sndBlower.SetPosition(g.plumeSourceX * 0.01f, g.plumeSourceY * 0.01f, g.plumeSourceZ * 0.01f);
}

// A machine blows along one of the four axes by its facing; any other facing
// keeps the drift the last machine gave.
void SetDriftFromFacing(float degrees) {
    auto& g = G();
    if (degrees == 0) {
        g.plumeDriftX = 0;
        g.plumeDriftZ = kDrift;
    } else if (degrees == 90) {
        g.plumeDriftX = kDrift;
        g.plumeDriftZ = 0;
    } else if (degrees == 180) {
        g.plumeDriftX = 0;
        g.plumeDriftZ = -kDrift;
    } else if (degrees == 270) {
        g.plumeDriftX = -kDrift;
        g.plumeDriftZ = 0;
    }
}

}  // namespace

void UpdateBlowerSource() {
    auto& g = G();
    int n = NearestSnowMachine();
    if (n != g.nearestSnowMachine) MoveBlowerTo(n);
    SetDriftFromFacing(g.snowMachines(n).angle);
}
