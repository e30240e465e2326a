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
        if (!g.floodlights(k).taken && !g.floodlights(k).out && g.floodlightDistance(k) < best) {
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
        GameState::Floodlight& light = g.floodlights(k);
        g.floodlightDistance(k) = MathLib::Distance2D(light.x, light.z, g.viewNearX, g.viewNearZ);
        light.taken = false;
    }
    for (int s = kFirstLight; s <= kLastLight; ++s) {
        int c = NearestFreeFloodlight();
        // The light stands where the lamp shines: 200 ahead of the pole along
        // its facing, 100 above its base.
        GameState::Floodlight& light = g.floodlights(c);
        g.floodlightLight.position = EngineGlobals::Vector(light.x + 200 * std::cos(light.angle), light.y + 100,
                                                           light.z + 200 * std::sin(light.angle));
        g.lightEngine.SetLight(s, g.floodlightLight);
        light.taken = true;
    }
}
