// Gunmen stand beside the course, spread along it so that only a few are in
// waking range (1100 units) of the rider at once. Some stand at the edge of
// the floor, some up on the banks' shelves, some on raised ice perches.
#include <algorithm>
#include <cmath>

#include "course_placement.h"
#include "course_terrain.h"

namespace designer {
namespace {

constexpr float kNearest = 215, kFarthest = 880;  // from the centre line
constexpr float kPerchHalf = 36;

bool PlacePerch(Placement& p, float z, int side, int weapon) {
    const Course& c = p.course;
    float w = c.HalfWidth(z);
    float across = w >= 270 ? w - 60 : BankTopAcross(c, z) + 70;
    across = std::clamp(across, kNearest, kFarthest);
    float x = p.XAt(z, side * across);
    if (!p.OnField(x, z, 60) || !p.taken.Free(x, z, kPerchHalf * 1.5f)) return false;
    float high = -1e9f;
    for (float dz : {-kPerchHalf, 0.0f, kPerchHalf})
        for (float dx : {-kPerchHalf, 0.0f, kPerchHalf}) high = std::max(high, p.Ground(x + dx, z + dz));
    float top = high + p.rng.Range(18, 34);
    p.level.ice.push_back({x - kPerchHalf, z - kPerchHalf, x + kPerchHalf, z + kPerchHalf, top});
    // The game lowers an enemy's height by 3 and stands it 3 above the ice.
    p.level.enemies.push_back({x, top + 6, z, weapon});
    p.taken.Take(x, z, kPerchHalf * 1.5f);
    return true;
}

bool PlaceStanding(Placement& p, float z, int side, int weapon) {
    const Course& c = p.course;
    float w = c.HalfWidth(z);
    float across;
    if (w >= 270 && p.rng.Chance(0.35f)) {
        across = p.rng.Range(kNearest, w - 45);
    } else {
        float bank = BankTopAcross(c, z);
        across = p.rng.Range(std::max(kNearest, bank + 35), std::min(kFarthest, bank + 260));
    }
    float x = p.XAt(z, side * across);
    if (!p.OnField(x, z, 40) || p.InsideIce(x, z, 10) || !p.taken.Free(x, z, 30)) return false;
    // Stored 3 lower by the game, so it stands 2 above the snow like a rolled enemy.
    p.level.enemies.push_back({x, p.Ground(x, z) + 5, z, weapon});
    p.taken.Take(x, z, 30);
    return true;
}

}  // namespace

void PlaceEnemies(Placement& p) {
    const Course& c = p.course;
    int n = std::min(p.recipe.enemies, kMaxEnemies);
    int perches = std::min(p.recipe.enemyPerches, n);
    float first = c.zStart + 900, last = c.zFinish - 150;
    int side = p.rng.Chance(0.5f) ? 1 : -1;
    for (int k = 0; k < n; ++k) {
        // Both weapons always appear: alternate the first two, then draw.
        int weapon = k < 2 ? k : (p.rng.Chance(p.recipe.uziShare) ? kUzi : kPistol);
        bool perch = perches > 0 && k % std::max(1, n / std::max(1, perches)) == 1;
        for (int attempt = 0; attempt < 40; ++attempt) {
            float z = first + (last - first) * (k + 0.5f) / n + p.rng.Range(-90, 90);
            if (p.rng.Chance(0.3f)) side = -side;
            bool placed = perch ? PlacePerch(p, z, side, weapon) : PlaceStanding(p, z, side, weapon);
            if (placed) {
                if (perch) --perches;
                break;
            }
        }
        side = -side;
    }
}

}  // namespace designer
