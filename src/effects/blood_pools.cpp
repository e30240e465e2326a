// Blood pools on the snow (placed by PlaceDeathBloodPool) spread to full size.
#include "effects/effects.h"
#include "state/game_state.h"
#include "state/numbers.h"

namespace {

constexpr float kGrowthAlive = 0.01f;
constexpr float kGrowthDead = 0.004f;

}  // namespace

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
