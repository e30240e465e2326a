// The four point lights of the floodlights follow the working floodlights
// nearest the view point.
#include <cmath>

#include "state/game_state.h"
#include "effects/effects.h"

namespace {

constexpr int kFirstLight = 2;
constexpr int kLastLight = 5;
// Floodlights farther than this get no light.
constexpr float kLightReach = 10000;

// The working floodlight nearest the view that has no light yet; 0 (an
// entry of zeros) when none is left.
int NearestFreeFloodlight() {
    auto& g = G();
    int chosen = 0;
    float best = kLightReach;
    for (int k = 1; k <= g.floodlightCount; ++k) {
        // Strictly nearer: of two at the same distance the lower number wins.
        if (!g.floodlightTaken(k) && !g.floodlightOut(k) && g.floodlightDistance(k) < best) {
            best = g.floodlightDistance(k);
            chosen = k;
        }
    }
    return chosen;
}

}  // namespace

void SelectFloodlights() {
    auto& g = G();
    for (int k = 1; k <= g.floodlightCount; ++k) {
        g.floodlightDistance(k) = MathLib::Distance2D(g.floodlightX(k), g.floodlightZ(k), g.viewNearX, g.viewNearZ);
        g.floodlightTaken(k) = false;
    }
    for (int s = kFirstLight; s <= kLastLight; ++s) {
        int c = NearestFreeFloodlight();
        // The light stands where the lamp shines: 200 ahead of the pole along
        // its facing, 100 above its base.
        g.floodlightLight.position =
            EngineGlobals::Vector(g.floodlightX(c) + 200 * std::cos(g.floodlightAngle(c)), g.floodlightY(c) + 100,
                                  g.floodlightZ(c) + 200 * std::sin(g.floodlightAngle(c)));
        g.lightEngine.SetLight(s, g.floodlightLight);
        g.floodlightTaken(c) = true;
    }
}
