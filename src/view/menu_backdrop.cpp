// The world behind the menus: the camera circles the seated rider and a
// faint picture lies over the whole screen, stronger toward the right.
#include "state/game_state.h"
#include "effects/effects.h"
#include "view/world_drawing.h"

namespace {

constexpr float kOrbitStep = 0.002f;
constexpr float kOrbitDistance = 25.0f;
constexpr float kOrbitHeight = 12.0f;

struct OverlayTile {
    const char* texture;
    float x1, y1, x2, y2;
    float topLeft, topRight, bottomLeft, bottomRight;
};

// The quarters of one 1024x1024 picture; the lower ones reach below the screen.
constexpr OverlayTile kOverlay[] = {
    {"reset1", 0, 0, 512, 512, 0.2f, 0.2f, 0.3f, 0.3f},
    {"reset2", 512, 0, 1024, 512, 0.2f, 0.7f, 0.3f, 0.7f},
    {"reset3", 0, 512, 512, 1024, 0.3f, 0.3f, 0.2f, 0.2f},
    {"reset4", 512, 512, 1024, 1024, 0.3f, 0.7f, 0.2f, 0.7f},
};

int32_t White(float alpha) { return EngineGlobals::RGBA(1, 1, 1, alpha); }

void DrawOverlay() {
    auto& g = G();
    g.screen2D.BeginDrawing();
    g.screen2D.SetAnchor(ScreenAnchor::kLeft);
    float s = CoverScale();
    for (const OverlayTile& t : kOverlay) {
        g.screen2D.DrawTexture(EngineGlobals::GetTexture(t.texture), t.x1 * s, t.y1 * s, t.x2 * s, t.y2 * s,
                               White(t.topLeft),
                               White(t.topRight), White(t.bottomLeft), White(t.bottomRight), 0, 0, 1, 1);
    }
    g.screen2D.EndDrawing();
}

}  // namespace

// The menu plume is moved twice per picture.
void DrawMenuBackdrop() {
    auto& g = G();
    g.orbitAngle += kOrbitStep;
    g.camera.OrbitTarget(g.riderModel.GetTargetObject(), g.orbitAngle, kOrbitDistance, kOrbitHeight);
    UpdatePlume();
    DrawSky();
    g.terrain.Render();
    g.riderModel.Render();
    g.iceMesh.Render();
    g.scene.RenderAllMeshes();
    for (int k = 1; k <= g.bannerCount; ++k) g.bannerActor(k).Render();
    UpdatePlume();
    DrawPlume();
    DrawOverlay();
}
