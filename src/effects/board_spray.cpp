// The snow thrown up by the board: twenty billboards restarted in turn, one
// nearly every frame. Whether a particle shows is decided when it restarts,
// so a particle started while riding straight stays hidden all its life.
//
// A hard carve starts a particle with an opacity above 1. The value is kept
// as it is and fades from there; the engine draws any opacity of 1 or more
// fully opaque, so a strong carve's spray stays solid for a few frames
// before it thins out.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "effects/effects.h"

namespace {

constexpr int kParticles = 20;
constexpr int kBoardBone = 6;

// Riding: off the board's edge, thrown out of the turn.
void StartFromBoard(int i) {
    auto& g = G();
    g.spraySize(i) = 1.5f;
    g.sprayAlpha(i) = std::fabs(g.turnRate * g.speed * 800);
    g.sprayOrigin = g.riderModel.GetBonePosition(kBoardBone, EngineGlobals::Vector(0, 10, 25));
    float a = g.turnchar - g.turnRate * 75;
    g.sprayVelX(i) = std::cos(a) * g.speed * g.TimeElapsed * 20;
    g.sprayVelZ(i) = std::sin(a) * g.speed * g.TimeElapsed * 20;
    g.sprayVisible(i) = g.speed > 0.15f && g.turnRate != 0 && !g.onIce && !g.airborne;
}

// Crashing: big clouds around the tumbling rider.
void StartCrashCloud(int i) {
    auto& g = G();
    g.spraySize(i) = 5;
    g.sprayAlpha(i) = Rnd();
    float r1 = Rnd();
    float r2 = Rnd();
    float r3 = Rnd();
    g.sprayOrigin = EngineGlobals::Vector(g.riderX + r1 * std::cos(g.ang) * 10, g.riderY + r2 * 10,
                                          g.riderZ + r3 * std::sin(g.ang) * 10);
    g.sprayVelX(i) = std::cos(g.ang) * g.speed * 10;
    g.sprayVelZ(i) = std::sin(g.ang) * g.speed * 10;
    g.sprayVisible(i) = g.speed > 0.07f && !g.onIce;
}

void RestartParticle(int i) {
    auto& g = G();
    if (g.wipedOut) {
        StartCrashCloud(i);
    } else {
        StartFromBoard(i);
    }
    g.sprayAge(i) = 0;
    g.sprayNewest = static_cast<GameState::Integer>(i);
    // The spray lies on the snow whatever height it was thrown from.
    g.sprayX(i) = g.sprayOrigin.x;
    g.sprayZ(i) = g.sprayOrigin.z;
    g.sprayY(i) = g.terrain.GetHeight(g.sprayX(i), g.sprayZ(i));
    Mesh& mesh = g.sprayMesh(i);
    mesh.SetPosition(g.sprayX(i), g.sprayY(i), g.sprayZ(i));
    bool leftRight = Int(2 * Rnd()) == 1;
    bool upsideDown = Int(2 * Rnd()) == 1;
    mesh.SetBillboardMirror({.leftRight = leftRight, .upsideDown = upsideDown});
    mesh.SetScale(g.spraySize(i), g.spraySize(i), 1);
    mesh.SetColor(EngineGlobals::RGBA(1, 1, 1, g.sprayAlpha(i)), -1);
}

}  // namespace

// Age, growth and fading go per frame; the drift goes per unit of
// TimeElapsed. Both belong to the look of the spray.
void UpdateBoardSpray() {
    auto& g = G();
    const float t = g.TimeElapsed;
    for (int i = 0; i < kParticles; ++i) {
        g.sprayAge(i) += 1;
        g.spraySize(i) += g.speed * 0.5f;
        if (g.sprayAlpha(i) > 0.05f) g.sprayAlpha(i) -= 0.04f;
        // The same amount comes off both components, whatever their signs.
        g.sprayVelX(i) -= t * 0.04f;
        g.sprayVelZ(i) -= t * 0.04f;
        g.sprayX(i) += g.sprayVelX(i) * t;
        g.sprayZ(i) += g.sprayVelZ(i) * t;
        g.sprayY(i) = g.terrain.GetHeight(g.sprayX(i), g.sprayZ(i));
        Mesh& mesh = g.sprayMesh(i);
        mesh.SetPosition(g.sprayX(i), g.sprayY(i), g.sprayZ(i));
        mesh.SetScale(g.spraySize(i), g.spraySize(i), 1);
        mesh.SetColor(EngineGlobals::RGBA(0.95f, 0.95f, 1.0f, g.sprayAlpha(i)), -1);
        if (g.sprayAge(i) > g.sprayLifetime) RestartParticle(i);
    }
}
