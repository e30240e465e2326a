// Raised ice platforms carry the rider at 3 units above their flat top.
#include "state/game_state.h"
#include "rider/rider.h"

namespace {
constexpr float kIceRideHeight = 3.0f;
}

// A rider dropping onto a platform is caught only once it has fallen below
// the top; while "Jumping" plays the platform lets the rider rise off it.
// Overlapping platforms: the last one in the list decides.
void CheckIcePlatforms() {
    auto& g = G();
    g.onIce = false;
    for (int i = 1; i <= g.iceCount; ++i) {
        bool inside = g.iceMinX(i) < g.riderX && g.riderX < g.iceMaxX(i) && g.iceMinZ(i) < g.riderZ &&
                      g.riderZ < g.iceMaxZ(i);
        if (!inside) continue;
        if (g.riderY < g.iceTop(i)) g.airborne = false;
        if (g.groundHeight < g.iceTop(i) && !g.airborne) {
            g.onIce = true;
            if (g.currentAnim != "Jumping") {
                g.airborne = false;
                g.riderY = g.iceTop(i) + kIceRideHeight;
            }
        }
    }
}
