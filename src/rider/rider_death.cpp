// The rider's death at the end of the crash, with no health left.
#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider_state.h"
#include "world/world.h"

// No animation starts: the body goes on lying in "WipeoutExtension".
void KillRider() {
    auto& g = G();
    g.deathTime = TimeOfDay();
    if (g.killedByShot) PlaceDeathBloodPool();
    g.currentAnim = "Dead";
}
