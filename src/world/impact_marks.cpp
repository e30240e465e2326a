#include "effects/impact_marks.h"

#include "state/game_state.h"
#include "state/numbers.h"

int PlacePuff(Vector at, float opacity, float size, float growth, bool blood) {
    auto& g = G();
    for (int j = 0; j <= 9; ++j) {
        if (g.puffOpacity(j) > 0) continue;
        g.puffMesh(j).SetPosition(at.x, at.y, at.z);
        g.puffOpacity(j) = opacity;
        g.puffSize(j) = size;
        g.puffGrowth(j) = growth;
        g.puffIsBlood(j) = blood;
        return j;
    }
    return -1;
}

void PlaceBulletHole(float x, float iceTop, float z) {
    auto& g = G();
    Mesh& hole = g.bulletHoleMesh(g.bulletHoleIndex);
    hole.SetPosition(x, iceTop + 1, z);
    hole.SetRotation(0, Rnd() * 360, 0);
    float sx = 4 * Rnd() + 2;
    float sz = 4 * Rnd() + 2;
    hole.SetScale(sx, 0, sz);
    g.bulletHoleIndex += 1;
    if (g.bulletHoleIndex > 20) g.bulletHoleIndex = 0;
}

int IcePlatformAt(float x, float z) {
    auto& g = G();
    for (int j = 1; j <= g.iceCount; ++j)
        if (g.iceMinX(j) < x && x < g.iceMaxX(j) && g.iceMinZ(j) < z && z < g.iceMaxZ(j)) return j;
    return 0;
}
