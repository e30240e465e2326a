// Bad landings: the board pitched too far, turned across the travel
// direction, or still grabbed when it touches the snow.
#include <cmath>

#include "state/game_state.h"
#include "world/world.h"
#include "rider/rider_state.h"

namespace {

constexpr float kPitchCrashLoss = 0.25f;
constexpr float kCrashLoss = 0.15f;

void Crash(const char* anim, float loss) {
    auto& g = G();
    StartRiderAnim(anim);
    HarmRider(loss, HarmCause::kLanding);
    g.sndImpact.Play();
    g.wipedOut = true;
}

const char* CrashBySpeed() { return std::fabs(G().speed) > 0.25f ? "WipeoutMajor" : "WipeoutMinor"; }

}  // namespace

bool JudgeLanding() {
    auto& g = G();
    if (g.airborne) return false;
    float pitch = std::fabs(g.flipAngle);
    if (pitch > 60.0f && pitch < 300.0f && !g.wipedOut) {
        Crash("WipeoutMajor", kPitchCrashLoss);
        return true;
    }
    if (std::fabs(g.turnchar - g.ang) > 1.5f && !g.wipedOut) {
        Crash(CrashBySpeed(), kCrashLoss);
        return true;
    }
    if (g.grabbing) {
        Crash(CrashBySpeed(), kCrashLoss);
        g.grabbing = false;
        return true;
    }
    return false;
}
