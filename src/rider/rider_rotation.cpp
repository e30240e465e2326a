// The rider's steering, the board's heading, spins and flips, and the view
// points ahead of the camera.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"

namespace {

constexpr float kSteerAccel = 0.0004f;
constexpr float kSteerDecay = 0.0002f;
constexpr float kSteerDeadZone = 0.0002f;
constexpr float kAirSpin = 50.0f;
constexpr float kFlipAccel = 1.2f;
constexpr float kFlipTurn = 1.2f;
constexpr float kFlipDeadZone = 0.25f;
constexpr float kFlipDecay = 0.3f;
constexpr float kFlipRateLimit = 4.5f;

float Sign(float x) { return static_cast<float>(Sgn(x)); }

void PlaceViewPoints() {
    auto& g = G();
    float a = g.lookYaw + g.ang;
    g.viewFarX = g.cameraX + 0.5f * g.drawDistance * std::cos(a);
    g.viewFarZ = g.cameraZ + 0.5f * g.drawDistance * std::sin(a);
    g.viewNearX = g.cameraX + 0.2f * g.drawDistance * std::cos(a);
    g.viewNearZ = g.cameraZ + 0.2f * g.drawDistance * std::sin(a);
}

void Steer() {
    auto& g = G();
    if (g.leftHeld) g.turnRate += g.TimeElapsed * kSteerAccel;
    if (g.rightHeld) g.turnRate -= g.TimeElapsed * kSteerAccel;
    if (std::fabs(g.turnRate) < kSteerDeadZone && !g.leftHeld && !g.rightHeld) g.turnRate = 0;
    if (g.turnRate > 0) g.turnRate -= g.TimeElapsed * kSteerDecay;
    if (g.turnRate < 0) g.turnRate += g.TimeElapsed * kSteerDecay;
    float limit = (0.8f - g.speed) * 0.005f;
    if (std::fabs(g.turnRate) > limit) g.turnRate = Sign(g.turnRate) * limit;
}

// In the air only the board turns: the rider flies on in the take-off
// direction. On the ground the travel direction follows the board, more
// slowly the faster the rider goes; in a crash the board swings back instead.
void TurnBoard() {
    auto& g = G();
    if (g.airborne) {
        float spin = g.turnRate * g.TimeElapsed * kAirSpin;
        g.turnchar += spin;
        g.spinTotal += spin;
    } else if (!g.wipedOut) {
        g.ang += (g.turnchar - g.ang) * (0.7f - g.speed);
    } else {
        g.turnchar += (g.ang - g.turnchar) * 0.2f;
    }
}

// On the ground the wrap keeps the board's angle to the travel direction;
// in the air an over-rotation past a full turn restarts at 0.
void WrapHeading() {
    auto& g = G();
    const float fullTurn = 2 * kRoundedPi;
    if (g.turnchar * 57.3f > 360.0f) {
        if (!g.airborne) {
            g.turnchar = g.turnchar - g.ang;
            g.ang = 0;
        } else {
            g.turnchar = 0;
        }
    } else if (g.turnchar < 0) {
        if (!g.airborne) {
            g.turnchar = g.turnchar - g.ang + fullTurn;
            g.ang = fullTurn;
        } else {
            g.turnchar = fullTurn;
        }
    }
}

// Downhill the board tilts only half as far as the ground.
void PitchWithGround() {
    auto& g = G();
    if (g.airborne) return;
    if (g.Slope >= 0 && g.Slope != g.flipAngle) {
        g.flipAngle += (g.Slope - g.flipAngle) * 0.1f;
    } else if (g.Slope < 0 && g.Slope != g.flipAngle) {
        g.flipAngle += (g.Slope / 2 - g.flipAngle) * 0.1f;
    }
}

// A control held since take-off does not flip; it must be let go and
// pressed again in the air.
void Flip() {
    auto& g = G();
    if (!g.airborne) {
        g.jumpReleasedInAir = false;
        g.speedReleasedInAir = false;
        return;
    }
    if (!g.jumpHeld) g.jumpReleasedInAir = true;
    if (!g.speedHeld) g.speedReleasedInAir = true;
    if (g.jumpHeld && g.jumpReleasedInAir) g.flipRate += g.TimeElapsed * kFlipAccel;
    if (g.speedHeld && g.speedReleasedInAir) g.flipRate -= g.TimeElapsed * kFlipAccel;
    if (std::fabs(g.flipRate) < kFlipDeadZone) g.flipRate = 0;
    float turn = g.flipRate * g.TimeElapsed * kFlipTurn;
    g.flipAngle += turn;
    g.flipTotal += turn;
    g.flipRate -= Sign(g.flipRate) * g.TimeElapsed * kFlipDecay;
    if (std::fabs(g.flipRate) > kFlipRateLimit) g.flipRate = Sign(g.flipRate) * kFlipRateLimit;
}

}  // namespace

void UpdateRiderRotation() {
    auto& g = G();
    PlaceViewPoints();
    Steer();
    TurnBoard();
    WrapHeading();
    PitchWithGround();
    // A full loop restarts near level, in the air and on the ground.
    if (std::fabs(g.flipAngle) > 300.0f) g.flipAngle = -60.0f * Sign(g.flipAngle);
    Flip();
}
