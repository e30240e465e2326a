// The board's movement over the terrain: gravity, ground contact, the lift
// of a rising slope, ground steering and speed.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"

namespace {

constexpr float kSampleReach = 10.0f;
constexpr float kMoveFactor = 30.0f;
constexpr float kGravity = 0.2f;
constexpr float kRideHeight = 2.0f;
constexpr float kInclineLift = 0.2f;
constexpr float kGroundTurn = 20.0f;
constexpr float kIceTurn = 7.0f;
constexpr float kSlopeAccel = 0.00009f;
constexpr float kFriction = 0.0002f;
constexpr float kBackwardRecovery = 0.001f;
constexpr float kTopSpeed = 0.4f;
constexpr float kCrashBrake = 0.01f;

}  // namespace

void UpdateBoardPhysics() {
    auto& g = G();
    // The slope is measured along the board at the place it was before the move.
    g.slopeFrontX = g.riderX + kSampleReach * std::cos(g.turnchar);
    g.slopeFrontZ = g.riderZ + kSampleReach * std::sin(g.turnchar);
    g.slopeBackX = g.riderX - kSampleReach * std::cos(g.turnchar);
    g.slopeBackZ = g.riderZ - kSampleReach * std::sin(g.turnchar);

    g.riderX += g.TimeElapsed * std::cos(g.ang) * g.speed * kMoveFactor;
    g.riderZ += g.TimeElapsed * std::sin(g.ang) * g.speed * kMoveFactor;

    g.Slope = MathLib::RadToDeg(g.terrain.GetSlope(g.slopeBackX, g.slopeBackZ, g.slopeFrontX, g.slopeFrontZ));
    g.groundHeight = g.terrain.GetHeight(g.riderX, g.riderZ);
    if (g.onIce) g.Slope = 0;

    g.airborne = true;
    g.vertSpeed -= g.TimeElapsed * kGravity;
    g.riderY += g.vertSpeed;
    // Touching the ground does not reset vertSpeed: a jump from level
    // ground starts afresh from the impulse instead.
    if (g.riderY <= g.groundHeight + kRideHeight) {
        g.riderY = g.groundHeight + kRideHeight;
        g.airborne = false;
    }
    // Climbing gives the rider an upward speed that carries it past the crest.
    if (g.Slope > 0 && !g.airborne && g.speed > 0) g.vertSpeed = g.Slope * kInclineLift * g.speed;

    if (g.onIce) {
        g.turnchar += g.turnRate * kIceTurn;
    } else if (!g.airborne) {
        g.turnchar += g.turnRate * kGroundTurn;
    }

    if (!g.airborne && !g.onIce) {
        g.speed -= g.TimeElapsed * g.Slope * kSlopeAccel;
        if (g.speed >= 0) {
            g.speed -= g.TimeElapsed * kFriction;
        } else {
            g.speed += g.TimeElapsed * kBackwardRecovery;
        }
    }
    if (g.speed > kTopSpeed) g.speed = kTopSpeed;
    if (g.wipedOut) g.speed -= static_cast<float>(Sgn(g.speed)) * kCrashBrake;
}
