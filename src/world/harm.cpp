/*
 * Subtracts losses from the rider's health and records the latest harm in the shared game state,
 * keeping the cause of death apart from it.
 */
#include "world/harm.h"

#include "state/numbers.h"

namespace {

void Remember(float loss, HarmCause cause, bool directed, float fromX, float fromZ) {
    auto& g = G();
    // From health 10, a loss of 15 leaves -5 and sets the death's cause; a further harm finds no
    // health left and keeps that cause.
    bool hadHealth = g.health > 0;
    g.health -= loss;
    g.harmCause = static_cast<GameState::Integer>(cause);
    g.harmAmount = loss;
    g.harmTime = TimeOfDay();
    g.harmDirected = directed;
    g.harmFromX = fromX;
    g.harmFromZ = fromZ;
    if (hadHealth && g.health <= 0) g.deathCause = g.harmCause;
}

}  // namespace

void HarmRider(float loss, HarmCause cause) {
    auto& g = G();
    Remember(loss, cause, false, g.riderX, g.riderZ);
}

void HarmRiderFrom(float loss, HarmCause cause, float fromX, float fromZ) {
    Remember(loss, cause, true, fromX, fromZ);
}

void ForgetHarm() {
    auto& g = G();
    g.harmCause = g.deathCause = static_cast<GameState::Integer>(HarmCause::kNone);
    g.harmAmount = 0;
    g.harmTime = 0;
    g.harmDirected = false;
    g.harmFromX = g.harmFromZ = 0;
}
