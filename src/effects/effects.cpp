// Impact puffs, falling snow and the explosion's frames.
#include <string>

#include "state/game_state.h"
#include "state/numbers.h"
#include "effects/effects.h"

namespace {

constexpr int kPuffs = 10;
constexpr int kDomes = 5;
// A dome this far from the camera is seeded again near it.
constexpr float kDomeReach = 1100;
constexpr int kExplosionFrames = 15;
constexpr float kExplosionFrameSeconds = 0.08f;

void RestartDome(int i) {
    auto& g = G();
    // Halfway between the camera and the dome seeded last, so the domes
    // spread out around the path the camera takes.
    int n = g.snowDomeNewest;
    g.snowDomeX(i) = (g.snowDomeX(n) + g.cameraX) * 0.5f;
    g.snowDomeZ(i) = (g.snowDomeZ(n) + g.cameraZ) * 0.5f;
    g.snowDomeY(i) = (g.snowDomeY(n) + g.cameraY) * 0.5f;
    g.snowDomeMesh(i).SetRotation(Rnd() * kRoundedPi, -g.ang, 0);
    g.snowDomeScale(i) = 40;
    g.snowDomeNewest = static_cast<GameState::Integer>(i);
}

}  // namespace

// All three rates are per frame. A free puff (opacity 0 or less) waits for
// the next impact.
void UpdatePuffs() {
    auto& g = G();
    for (int j = 0; j < kPuffs; ++j) {
        if (!(g.puffOpacity(j) > 0)) continue;
        g.puffGrowth(j) *= 0.9f;
        g.puffSize(j) += g.puffGrowth(j);
        int32_t color;
        if (g.puffIsBlood(j)) {
            g.puffOpacity(j) -= 0.06f;
            color = EngineGlobals::RGBA(0.4f, 0, 0, g.puffOpacity(j));
        } else {
            g.puffOpacity(j) -= 0.03f;
            color = EngineGlobals::RGBA(1, 1, 1, g.puffOpacity(j));
        }
        g.puffMesh(j).SetColor(color, -1);
        g.puffMesh(j).SetScale(g.puffSize(j), g.puffSize(j), 1);
    }
}

// The domes sink and shrink slowly; one that falls behind is seeded again
// near the camera, and its new place reaches the mesh on the next call.
void UpdateSnowfall() {
    auto& g = G();
    const float t = g.TimeElapsed;
    for (int i = 0; i < kDomes; ++i) {
        g.snowDomeScale(i) -= t * 0.01f;
        g.snowDomeY(i) -= t * 2;
        float size = 10 * g.snowDomeScale(i);
        g.snowDomeMesh(i).SetScale(size, size, size);
        g.snowDomeMesh(i).SetPosition(g.snowDomeX(i), g.snowDomeY(i), g.snowDomeZ(i));
        float d = MathLib::Distance3D(EngineGlobals::Vector(g.cameraX, g.cameraY, g.cameraZ),
                                      EngineGlobals::Vector(g.snowDomeX(i), g.snowDomeY(i), g.snowDomeZ(i)));
        if (d > kDomeReach) RestartDome(i);
    }
}

// At most one frame a call: at a low frame rate the explosion plays slower.
void AnimateExplosion() {
    auto& g = G();
    float t = TimeOfDay();
    if (g.explosionFrame < kExplosionFrames && t > g.explosionFrameTime + kExplosionFrameSeconds) {
        g.explosionFrame = static_cast<GameState::Integer>(g.explosionFrame + 1);
        g.explosionMesh.SetTexture(EngineGlobals::GetTexture("explosion" + std::to_string(g.explosionFrame)), -1);
        g.explosionFrameTime = TimeOfDay();
    }
}
