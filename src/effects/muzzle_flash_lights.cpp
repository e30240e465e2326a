// The orange lights of gunfire: light 6 at the rider's gun in the frame of a
// shot, light 7 at a firing enemy's gun on the darkest levels when the enemy
// stands beyond the rider.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "effects/effects.h"

void UpdateMuzzleFlashLights() {
    auto& g = G();
    float now = TimeOfDay();
    if (now < g.playerShotTime + 0.01f) {
        g.effectLight.position = EngineGlobals::Vector(g.riderX + 10 * std::cos(g.turnchar), g.riderY + 15,
                                                       g.riderZ + 10 * std::sin(g.turnchar));
        g.lightEngine.SetLight(6, g.effectLight);
        g.lightEngine.EnableLight(6, true);
    } else {
        g.lightEngine.EnableLight(6, false);
    }

    if (!(now < g.enemyShotTime + 0.01f)) {
        g.lightEngine.EnableLight(7, false);
        return;
    }
    if (g.enemyCount < 1) return;
    int k = 0;
    if (g.enemyAnim(1) == "StandingFiring") k = 1;
    if (g.enemyAnim(2) == "StandingFiring") k = 2;
    if (k == 0) return;
    int e = g.setEnemy(k);
    if (e < 1 || e > g.enemyCount) return;
    if (g.riderZ < g.enemies(e).startZ && g.lightLevel <= 0.4f) {
        g.effectLight.position = g.enemyActor(k).GetBonePosition(13, EngineGlobals::Vector(0, 0, 0));
        g.lightEngine.SetLight(7, g.effectLight);
        g.lightEngine.EnableLight(7, true);
    }
}
