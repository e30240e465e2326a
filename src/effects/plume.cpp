// The snow machine's plume: ten billboards restarted in turn at the emitter.
// Snow drifts with the wind and falls in a parabola; a wrecked machine puffs
// dark smoke straight up instead.
#include "state/game_state.h"
#include "effects/effects.h"
#include "effects/plume.h"

namespace {

constexpr int kParticles = 10;
// A machine this damaged has been blown up and smokes.
constexpr int kWreckedDamage = 15;

void RestartParticle(int i) {
    auto& g = G();
    g.plumeSize(i) = 1;
    g.plumeAlpha(i) = 1;
    g.plumeX(i) = g.plumeSourceX;
    g.plumeY(i) = g.plumeSourceY;
    g.plumeZ(i) = g.plumeSourceZ;
    g.plumeAge(i) = 0;
    if (g.snowMachines(g.nearestSnowMachine).damage >= kWreckedDamage) g.plumeKind(i) = "smoke";
    g.plumeMesh(i).SetPosition(g.plumeX(i), g.plumeY(i), g.plumeZ(i));
    g.plumeMesh(i).SetScale(1, 1, 1);
    g.plumeNewest = static_cast<GameState::Integer>(i);
}

}  // namespace

void UpdatePlume() {
    auto& g = G();
    const float t = g.TimeElapsed;
    for (int i = 0; i < kParticles; ++i) {
        g.plumeAge(i) += t;
        int32_t color;
        if (g.plumeKind(i) == "snow") {
            // The flakes are not stopped by the ground.
            g.plumeX(i) += g.plumeDriftX * t;
            g.plumeZ(i) += g.plumeDriftZ * t;
            float fall = g.plumeAge(i) * 0.3f;
            g.plumeY(i) = g.plumeSourceY - fall * fall;
            g.plumeSize(i) += t * 0.15f;
            g.plumeAlpha(i) -= t * 0.022f;
            color = EngineGlobals::RGBA(0.9f, 0.95f, 1.0f, g.plumeAlpha(i));
        } else {
            g.plumeY(i) += t;
            g.plumeSize(i) += t * 0.03f;
            g.plumeAlpha(i) -= t * 0.022f;
            color = EngineGlobals::RGBA(0.1f, 0.1f, 0.1f, g.plumeAlpha(i));
        }
        Mesh& mesh = g.plumeMesh(i);
        mesh.SetColor(color, -1);
        mesh.SetPosition(g.plumeX(i), g.plumeY(i), g.plumeZ(i));
        mesh.SetScale(g.plumeSize(i), g.plumeSize(i), 1);
        if (g.plumeAge(i) > static_cast<float>(g.plumeLifetime)) RestartParticle(i);
    }
    SetPlumeViewDownwind(g.cameraX, g.cameraZ);
}

void SetPlumeViewDownwind(float cameraX, float cameraZ) {
    auto& g = G();
    bool alongX = g.plumeDriftX != 0;
    float drift = alongX ? g.plumeDriftX : g.plumeDriftZ;
    float view = alongX ? g.viewFarX : g.viewFarZ;
    float camera = alongX ? cameraX : cameraZ;
    g.plumeViewDownwind = drift > 0 ? view >= camera : view <= camera;
}

// Translucent particles are drawn back to front without sorting: looking
// downwind the oldest, most drifted particles are the farthest, so they go
// first; looking upwind the youngest go first.
void DrawPlume() {
    auto& g = G();
    const int n = g.plumeNewest;
    auto draw = [&](int k) { g.plumeMesh(k > 9 ? k - kParticles : k).Render(); };
    if (g.plumeViewDownwind) {
        for (int k = n + 9; k >= n; --k) draw(k);
    } else {
        for (int k = n; k <= n + 9; ++k) draw(k);
    }
}
