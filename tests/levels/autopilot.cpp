#include "autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/math3d.h"
#include "state/game_state.h"

namespace {

constexpr float kTwoPi = 2 * eng::kPi;
// The rider steers for the point of the line through the path nodes this far
// further down the course: aiming at a node close ahead makes it weave.
constexpr float kLookAhead = 250;
// The board is asked to close its heading error over about this many frames.
constexpr float kFramesToTurn = 8;
// Half the turn rate the steering gains in a frame with a control held.
constexpr float kRateBand = 0.0001f;
// Below this speed a rider standing in the snow pushes off, unless facing up
// a climb such as the run-out's, which would only roll it back.
constexpr float kPushOffBelow = 0.2f;
constexpr float kSteepestPushOff = 5;

float Wrapped(float a) { return std::remainder(a, kTwoPi); }

}  // namespace

float PathLineX(float z) {
    const auto& g = G();
    const int n = g.pathNodeCount;
    if (n < 1) return g.riderX;
    if (z <= g.pathNodes(1).z) return g.pathNodes(1).x;
    for (int k = 2; k <= n; ++k) {
        if (z > g.pathNodes(k).z) continue;
        float z0 = g.pathNodes(k - 1).z, z1 = g.pathNodes(k).z;
        float t = z1 > z0 ? (z - z0) / (z1 - z0) : 1;
        return g.pathNodes(k - 1).x + t * (g.pathNodes(k).x - g.pathNodes(k - 1).x);
    }
    return g.pathNodes(n).x;
}

Autopilot::Autopilot() : keyLeft_(G().keyLeft), keyRight_(G().keyRight), keySpeed_(G().keySpeed) {}

void Autopilot::Hold(int code, bool down) { eng::ScriptKey(code, down); }

void Autopilot::LetGo() {
    Hold(keyLeft_, false);
    Hold(keyRight_, false);
    Hold(keySpeed_, false);
}

void Autopilot::Steer() {
    const auto& g = G();
    const float aimZ = g.riderZ + kLookAhead;
    while (next_ < g.pathNodeCount && g.pathNodes(next_).z < aimZ) ++next_;

    // On the snow the board's facing steers the travel direction; in the air
    // the board only spins, so it is kept along the flight for the landing.
    float error, turnPerRate;
    if (g.airborne) {
        error = Wrapped(g.ang - g.turnchar);
        turnPerRate = 50;
    } else {
        float aim = std::atan2(aimZ - g.riderZ, PathLineX(aimZ) - g.riderX);
        error = Wrapped(aim - g.turnchar);
        turnPerRate = g.onIce ? 7 : 20;
    }
    float limit = (0.8f - g.speed) * 0.005f;
    float wanted = std::clamp(error / (turnPerRate * kFramesToTurn), -limit, limit);
    // Left raises the turn rate, right lowers it; neither lets it decay.
    Hold(keyLeft_, g.turnRate < wanted - kRateBand);
    Hold(keyRight_, g.turnRate > wanted + kRateBand);
    // Pressed on the ground only: a press in the air would start a front flip.
    Hold(keySpeed_, !g.airborne && g.speed < kPushOffBelow && g.Slope < kSteepestPushOff && g.currentAnim == "MainIdle");
}
