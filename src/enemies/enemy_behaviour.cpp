// Enemy waking, aiming, rolls, recovery from hits, firing and death, for the
// two enemies the model sets show. Each rule sees what the rules before it
// did in the same frame.
#include <string>

#include "enemies/enemy_rules.h"
#include "enemies/model_sets.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "enemies/enemies.h"

namespace {

constexpr float kWakeRange = 1100;

// Ends a state once the set's body has played past its last frame.
void EndStateAfter(int k, float lastFrame, const char* stateA, const char* stateB) {
    auto& g = G();
    if (g.enemyActor(k).GetCurrentFrame() > lastFrame && (g.enemyAnim(k) == stateA || g.enemyAnim(k) == stateB))
        StartSetAnimation(k, "StandingAiming");
}

void UpdateSet(int k) {
    auto& g = G();
    int e = g.setEnemy(k);
    ApplyDeathRules(k);

    if (g.enemyAnim(k) == "StandingMainIdle" &&
        MathLib::Distance2D(g.enemies(e).startX, g.enemies(e).startZ, g.riderX, g.riderZ) < kWakeRange)
        StartSetAnimation(k, "StandingIdleToAiming");
    EndStateAfter(k, 30, "StandingRightRoll", "StandingLeftRoll");
    EndStateAfter(k, 26, "StandingShotRightLeg", "StandingShotLeftLeg");
    EndStateAfter(k, 23, "StandingShotRightArm", "StandingShotLeftArm");
    EndStateAfter(k, 14, "StandingFiring", "StandingIdleToAiming");

    if (g.enemyAnim(k) == "StandingAiming" && g.enemyHealth(e) > 0 &&
        Int(Rnd() * 250 / (g.TimeElapsed + 0.01f)) == 0)
        StartSetAnimation(k, Int(2 * Rnd()) == 1 ? "StandingLeftRoll" : "StandingRightRoll");

    FireAtRider(k);
}

}  // namespace

void UpdateEnemies() {
    if (G().enemyCount < 1) return;
    for (int k = 1; k <= 2; ++k)
        if (!SetIsTwin(k)) UpdateSet(k);
}
