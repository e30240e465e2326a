// Trick and kill scoring. A clean landing scores the whole flight at once;
// a kill made in the same flight makes it a combo that triples both gains.
#include <algorithm>
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"

namespace {

constexpr float kGrabHoldPoints = 2.0f;  // per unit of TimeElapsed: 60 a second
// The score fields are 16 bits wide; a score that would pass the largest
// value stays there instead of ending the run (and one set below the
// smallest, by a script, stays at that).
constexpr double kTopScore = 32767;
constexpr double kBottomScore = -32768;

GameState::Integer StoreScore(double value) {
    double rounded = std::nearbyint(value);
    if (!(rounded <= kTopScore)) rounded = kTopScore;
    if (rounded < kBottomScore) rounded = kBottomScore;
    return static_cast<GameState::Integer>(rounded);
}

double SpinPoints(float spin) {
    float s = std::fabs(spin);
    double points = 0;
    if (s > 3.1f && s < 9.4f) points += 150;
    if (s > 9.4f && s < 15.7f) points += 300;
    if (s > 15.7f) points += 600;
    return points;
}

// A grab differing from the previous landing's grabs earns a variety bonus.
double GrabPoints() {
    auto& g = G();
    double points = 0;
    if (!g.trickName1.empty()) {
        if (g.trickName1 != g.lastTrickName1) points += 50;
        points += 50;
    }
    if (!g.trickName2.empty()) {
        if (g.trickName2 != g.lastTrickName2 && g.trickName2 != g.lastTrickName1 && g.trickName2 != g.trickName1)
            points += 100;
        points += 100;
    }
    return points;
}

void ScoreLanding() {
    auto& g = G();
    GameState::Integer before = g.trickScore;
    double elements = SpinPoints(g.spinTotal) + (std::fabs(g.flipTotal) > 180.0f ? 250 : 0) + GrabPoints();
    float withHold = static_cast<float>(std::min(g.trickScore + elements, kTopScore)) + g.grabBonus;
    g.trickScore = StoreScore(withHold);
    if (!g.killScored) g.trickScore = StoreScore(g.trickScore + 2.0 * (g.trickScore - before));
    g.lastTrickName1 = g.trickName1;
    g.lastTrickName2 = g.trickName2;
    // With a kill to score as well, the trick stays open until the kill is tripled.
    if (g.killScored) g.trickScored = true;
}

double KillPoints(const std::string& label) {
    if (label == "Kill") return 200;
    if (label == "DoubleKill") return 600;
    if (label == "Headshot") return 400;
    return 0;
}

void ScoreKill() {
    auto& g = G();
    GameState::Integer before = g.killScore;
    g.killScore = StoreScore(g.killScore + KillPoints(g.killName));
    if (!g.trickScored) {
        g.trickScored = true;
        g.killScore = StoreScore(g.killScore + 2.0 * (g.killScore - before));
    }
    g.killScored = true;
}

}  // namespace

void ScoreTricksAndKills() {
    auto& g = G();
    if (g.grabbing) g.grabBonus += kGrabHoldPoints * g.TimeElapsed;
    if (!g.trickScored) ScoreLanding();
    if (!g.killScored) ScoreKill();
}
