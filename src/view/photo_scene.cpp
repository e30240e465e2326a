// The frozen scene of the photo mode. It differs from a run's view: the
// culling reaches twice as far, blood shows whatever the option, the enemies'
// body parts are left out, the last explosion stays on show, and the spray
// and plume are ordered for the free camera.
#include "state/game_state.h"
#include "effects/effects.h"
#include "view/photo_scene.h"
#include "view/world_drawing.h"

namespace {

void DrawLevelObjects(float reach) {
    auto& g = G();
    DrawFloodlightsWithin(reach);
    for (int k = 1; k <= g.treeCount; ++k)
        if (MathLib::Distance2D(g.trees(k).x, g.trees(k).z, g.viewFarX, g.viewFarZ) < reach) g.treeMesh(k).Render();
    for (int k = 1; k <= g.snowMachineCount; ++k)
        if (MathLib::Distance2D(g.snowMachines(k).x, g.snowMachines(k).z, g.viewFarX, g.viewFarZ) < reach)
            g.snowMachines(k).mesh.Render();
}

void DrawPuffs() {
    auto& g = G();
    for (int j = 9; j >= 0; --j)
        if (g.puffOpacity(j) > 0) g.puffMesh(j).Render();
}

// Farthest first: when the newest particle lies farther from the free camera
// than the oldest one, the newest is drawn first.
void DrawSprayForFreeCamera() {
    auto& g = G();
    if (g.sprayNewest == 0) g.sprayNewest = 1;
    const int n = g.sprayNewest;
    auto distance = [&](int i) { return MathLib::Distance2D(g.sprayX(i), g.sprayZ(i), g.photoCamX, g.photoCamZ); };
    auto draw = [&](int k) {
        int i = k > 19 ? k - 20 : k;
        if (g.sprayVisible(i)) g.sprayMesh(i).Render();
    };
    if (distance(n) > distance(n - 1)) {
        for (int k = n; k <= n + 19; ++k) draw(k);
    } else {
        for (int k = n + 19; k >= n; --k) draw(k);
    }
}

void DrawSnowfall() {
    auto& g = G();
    if (!(g.fallingSnow && g.levelHasSnowfall)) return;
    for (int k = g.snowDomeNewest; k <= g.snowDomeNewest + 4; ++k) g.snowDomeMesh(k > 4 ? k - 5 : k).Render();
}

}  // namespace

void DrawFrozenScene() {
    auto& g = G();
    const float reach = 2 * g.drawDistance / 1.5f;
    if (g.skyType > 0) DrawSky();
    g.terrain.Render();
    g.iceMesh.Render();
    g.riderModel.Render();
    DrawEnemySets(EnemyBodyParts::kLeftOut);
    for (int i = 0; i <= 10; ++i) g.bloodPoolMesh(i).Render();
    for (int i = 0; i <= 20; ++i) g.bulletHoleMesh(i).Render();
    for (int k = 1; k <= g.bannerCount; ++k) g.bannerActor(k).Render();
    DrawLevelObjects(reach);
    DrawPuffs();
    DrawSprayForFreeCamera();
    SetPlumeViewDownwind(g.photoCamX, g.photoCamZ);
    g.fenceMesh.Render();
    DrawPlume();
    if (g.explosionFrame > 1) g.explosionMesh.Render();
    DrawPuffs();
    for (int k = 1; k <= g.dangerSignCount; ++k) g.dangerSignMesh(k).Render();
    DrawSnowfall();
    if (g.fireHeld) g.gunFlashMesh(0).Render();
    g.gunFlashMesh(2).Render();
    g.gunFlashMesh(3).Render();
}
