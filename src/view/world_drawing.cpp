// Drawing the 3D world of a run: sky, terrain, rider, enemies and level
// objects first, then the translucent effects, with distance culling.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "effects/effects.h"
#include "view/view.h"
#include "rider/rider.h"
#include "view/world_drawing.h"
#include "world/world.h"

namespace {

constexpr float kFieldOfView = 70.0f;
constexpr float kSkyReach = 7.0f;

void DrawLevelObjects(float cull) {
    auto& g = G();
    DrawFloodlightsWithin(cull);
    // A tree `cull` or more away along either axis is no nearer on the ground.
    const int last = table_scans::LastInside<decltype(g.trees)>(g.treeCount);
    const GameState::Tree* trees = table_scans::Item(g.trees, 1);
    const float farX = g.viewFarX, farZ = g.viewFarZ;
    for (int k = 1; k <= last; ++k) {
        float x = trees[k - 1].x, z = trees[k - 1].z;
        if (std::fabs(farX - x) >= cull || std::fabs(farZ - z) >= cull) continue;
        if (MathLib::Distance2D(x, z, farX, farZ) < cull) g.treeMesh(k).Render();
    }
    table_scans::ReadPast(g.trees, g.treeCount);
    for (int k = 1; k <= g.snowMachineCount; ++k)
        if (g.snowMachineDistance(k) < cull) g.snowMachines(k).mesh.Render();
}

// Ring pools are drawn newest first.
void DrawSpray() {
    auto& g = G();
    for (int k = g.sprayNewest; k <= g.sprayNewest + 19; ++k) {
        int i = k > 19 ? k - 20 : k;
        if (g.sprayVisible(i)) g.sprayMesh(i).Render();
    }
}

void DrawPuffs() {
    auto& g = G();
    for (int j = 9; j >= 0; --j)
        if (g.puffOpacity(j) > 0 && (!g.puffIsBlood(j) || g.bloodEffects)) g.puffMesh(j).Render();
}

void DrawSnowfall() {
    auto& g = G();
    if (!(g.fallingSnow && g.levelHasSnowfall)) return;
    for (int k = g.snowDomeNewest; k <= g.snowDomeNewest + 4; ++k) g.snowDomeMesh(k > 4 ? k - 5 : k).Render();
}

void DrawGameView() {
    auto& g = G();
    float cull = g.drawDistance / 1.5f;
    DrawSky();
    g.terrain.Render();
    g.riderModel.Render();
    DrawEnemySets(EnemyBodyParts::kDrawn);
    g.iceMesh.Render();
    if (g.bloodEffects)
        for (int i = 0; i <= 10; ++i) g.bloodPoolMesh(i).Render();
    for (int i = 0; i <= 20; ++i) g.bulletHoleMesh(i).Render();
    for (int k = 1; k <= g.bannerCount; ++k) g.bannerActor(k).Render();
    DrawLevelObjects(cull);
    DrawSpray();
    g.fenceMesh.Render();
    DrawPlume();
    if (TimeOfDay() < g.explosionFrameTime + 0.1f) g.explosionMesh.Render();
    for (int k = 1; k <= g.dangerSignCount; ++k) g.dangerSignMesh(k).Render();
    if (g.finishCount > 0) {
        g.finishPostMesh(1).Render();
        g.finishPostMesh(2).Render();
        g.finishBannerMesh.Render();
    }
    DrawPuffs();
    DrawSnowfall();
}

}  // namespace

void DrawFloodlightsWithin(float reach) {
    auto& g = G();
    for (int k = 1; k <= g.floodlightCount; ++k) {
        if (FloodlightDistance(k) < reach) {
            g.floodlights(k).poleMesh.Render();
            g.floodlights(k).lampMesh.Render();
        }
    }
}

void DrawEnemySets(EnemyBodyParts parts) {
    auto& g = G();
    if (g.enemyCount <= 0) return;
    for (int k = 1; k <= 2; ++k) {
        g.enemyActor(k).Render();
        // A set that shows no record yet (a level with one enemy leaves the
        // second set unassigned) holds the pistol.
        int e = g.setEnemy(k);
        bool uzi = e >= 1 && e <= g.enemyCount && g.enemies(e).weapon != 0;
        g.enemyGun(uzi ? k + 2 : k).Render();
        if (parts == EnemyBodyParts::kLeftOut) continue;
        g.enemyRightLeg(k).Render();
        g.enemyLeftLeg(k).Render();
        g.enemyRightArm(k).Render();
        g.enemyLeftArm(k).Render();
        g.enemyHead(k).Render();
    }
}

// The sky box is drawn with a far plane seven times the draw distance, the
// world with the far plane at the draw distance.
void DrawSky() {
    auto& g = G();
    g.scene.SetViewFrustum(kFieldOfView, g.drawDistance * kSkyReach);
    g.atmosphere.Render();
    g.scene.SetViewFrustum(kFieldOfView, g.drawDistance);
}

void RenderWorld() {
    if (G().inMenu) {
        DrawMenuBackdrop();
    } else {
        DrawGameView();
    }
}

// On levels bright enough to need no floodlight lights the distances are not
// kept up to date; they are then measured here from the same view point.
float CoverScale() { return static_cast<float>(G().engine.GetPictureWidth()) / 1024.0f; }

float FloodlightDistance(int k) {
    auto& g = G();
    if (IsDarkLevel(g.lightLevel)) return g.floodlightDistance(k);
    return MathLib::Distance2D(g.floodlights(k).x, g.floodlights(k).z, g.viewNearX, g.viewNearZ);
}
