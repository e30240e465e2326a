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
        const GameState::IcePlatform& ice = g.icePlatforms(i);
        bool inside = ice.minX < g.riderX && g.riderX < ice.maxX && ice.minZ < g.riderZ && g.riderZ < ice.maxZ;
        if (!inside) continue;
        if (g.riderY < ice.top) g.airborne = false;
        if (g.groundHeight < ice.top && !g.airborne) {
            g.onIce = true;
            if (g.currentAnim != "Jumping") {
                g.airborne = false;
                g.riderY = ice.top + kIceRideHeight;
            }
        }
    }
}
