#include "race/finish_line.h"

#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"

namespace {

// A frame moves the rider at most some 60 units; a longer step is a return
// to the course putting it elsewhere, which crosses no line.
constexpr float kLongestStep = 200;

}  // namespace

bool RacingToTheFinish() { return G().finishCount > 0 && !G().raceFinished; }
bool RaceFinished() { return G().raceFinished; }

float RunClockSeconds() { return G().clockMinutes * 60 + G().clockSeconds; }

float RunClockStillToCount() {
    const auto& g = G();
    return g.health > 0 && !g.gamePaused ? TimeOfDay() - g.clockLastTime : 0;
}

void CrossFinishLine() {
    auto& g = G();
    const float fromX = g.raceLastX, fromZ = g.raceLastZ;
    g.raceLastX = g.riderX;
    g.raceLastZ = g.riderZ;
    const float alongX = std::cos(g.finishHeading), alongZ = std::sin(g.finishHeading);
    // Distances past the line along the gate's heading, at the frame's start and end.
    const float before = (fromX - g.finishX) * alongX + (fromZ - g.finishZ) * alongZ;
    const float after = (g.riderX - g.finishX) * alongX + (g.riderZ - g.finishZ) * alongZ;
    if (!(before < 0 && after >= 0)) return;
    if (std::hypot(g.riderX - fromX, g.riderZ - fromZ) > kLongestStep) return;
    const float part = before / (before - after);
    const float atX = fromX + part * (g.riderX - fromX), atZ = fromZ + part * (g.riderZ - fromZ);
    // Right of the gate's centre, seen going down, along (sin, -cos).
    const float across = (atX - g.finishX) * std::sin(g.finishHeading) - (atZ - g.finishZ) * std::cos(g.finishHeading);
    if (std::fabs(across) > g.finishWidth / 2) return;

    // The clock has counted up to the frame before; this frame's motion took
    // the time the HUD is about to add, of which the crossing took `part`.
    const float now = TimeOfDay();
    const double crossed = RunClockSeconds() + part * RunClockStillToCount();
    const float time = static_cast<float>(std::nearbyint(crossed * 100) / 100);
    g.finishTime = time;
    g.clockMinutes = static_cast<float>(Int(time / 60));
    g.clockSeconds = time - g.clockMinutes * 60;
    g.raceFinished = true;
    g.finishTimeOfDay = now;
    g.finishHealth = g.health;
}

void LetGoAfterFinish() {
    auto& g = G();
    for (bool* held : {&g.jumpHeld, &g.speedHeld, &g.leftHeld, &g.rightHeld, &g.crailHeld, &g.indyHeld, &g.methodHeld,
                       &g.iguanaHeld, &g.nuclearHeld, &g.tailHeld, &g.fireHeld, &g.switchHeld})
        *held = false;
}
