// Forest fills the shelves above the banks, thickest near the rims; a few
// small trees stand on the course itself, clear of the racing line.
#include <algorithm>
#include <cmath>

#include "course_placement.h"
#include "course_terrain.h"

namespace designer {
namespace {

int OutsideKind(LevelRng& rng) {
    float r = rng.Uniform();
    if (r < 0.35f) return kPine3D;
    if (r < 0.60f) return kFlatPine;
    if (r < 0.75f) return kSmallFlatPine;
    if (r < 0.87f) return kBigBareTree;
    return kBareTree;
}

bool NearBanner(const Placement& p, float z, float range) {
    for (const BannerRecord& b : p.level.banners)
        if (std::fabs(b.z - z) < range) return true;
    return false;
}

}  // namespace

void PlaceTrees(Placement& p) {
    const Course& c = p.course;
    int budget = std::min(p.recipe.insideTrees + p.recipe.outsideTrees, kMaxTrees);
    int inside = std::min(p.recipe.insideTrees, budget);
    for (int placed = 0, attempt = 0; placed < inside && attempt < inside * 30; ++attempt) {
        float z = p.rng.Range(c.zStart + 200, c.zFinish - 100);
        SectionKind kind = c.SectionAt(z).kind;
        if (kind != SectionKind::kCruise && kind != SectionKind::kFlat && kind != SectionKind::kRollers) continue;
        if (NearBanner(p, z, 160) || p.AfterLaunch(z)) continue;
        float w = c.HalfWidth(z);
        float lo = std::max(kRacingLineClearance + 30, p.recipe.insideTreesFrom * w), hi = w - 35;
        if (hi <= lo) continue;
        // One draw a statement: the order of two in one expression is the compiler's.
        float across = p.rng.Range(lo, hi);
        if (!p.rng.Chance(0.5f)) across = -across;
        float x = p.XAt(z, across);
        if (p.InsideIce(x, z, 30) || !p.taken.Free(x, z, 28)) continue;
        // Wide bare-tree billboards only where they cannot hang over the line.
        int treeKind = std::fabs(across) > 220 && p.rng.Chance(0.4f) ? kBareTree : kSmallFlatPine;
        p.level.trees.push_back({x, p.Ground(x, z), z, treeKind});
        p.taken.Take(x, z, 28);
        ++placed;
    }
    int outside = budget - int(p.level.trees.size());
    for (int placed = 0, attempt = 0; placed < outside && attempt < outside * 30; ++attempt) {
        float z = p.rng.Range(0, c.zFieldEnd);
        float bank = BankTopAcross(c, z);
        float t = p.rng.Uniform();
        float across = (bank + 25 + 950 * t * t) * (p.rng.Chance(0.5f) ? 1 : -1);
        float x = p.XAt(z, across);
        if (!p.OnField(x, z, 30) || p.InsideIce(x, z, 30) || !p.taken.Free(x, z, 30)) continue;
        p.level.trees.push_back({x, p.Ground(x, z), z, OutsideKind(p.rng)});
        p.taken.Take(x, z, 30);
        ++placed;
    }
}

}  // namespace designer
