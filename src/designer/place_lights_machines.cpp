// Floodlights and snow machines stand at the foot of the banks, just off the course.
#include <algorithm>
#include <cmath>

#include "course_placement.h"
#include "steady_math.h"

namespace designer {

void PlaceFloodlights(Placement& p) {
    if (!p.recipe.floodlights) return;
    const Course& c = p.course;
    float span = c.zRunOutEnd - c.zStart;
    float step = std::max(620.0f, span / (kMaxFloodlights - 2));
    int side = -1;
    for (float z = c.zStart + 100; z < c.zRunOutEnd; z += step, side = -side) {
        float x = p.XAt(z, side * (c.HalfWidth(z) + 14));
        // Each lamp looks at the course a little way downhill, where its light falls.
        float tz = z + 180, tx = c.CentreX(tz);
        p.level.floodlights.push_back({x, p.Ground(x, z), z, Atan2(tz - z, tx - x)});
        p.taken.Take(x, z, 16);
    }
}

void PlaceSnowMachines(Placement& p) {
    const Course& c = p.course;
    int n = std::min(p.recipe.snowMachines, kMaxSnowMachines);
    float span = c.zFinish - c.zStart - 600;
    for (int k = 0; k < n; ++k) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            float z = c.zStart + 400 + span * (k + p.rng.Range(0.2f, 0.8f)) / n;
            SectionKind kind = c.SectionAt(z).kind;
            if (kind == SectionKind::kDrop || kind == SectionKind::kStepDown) continue;
            int side = p.rng.Chance(0.5f) ? 1 : -1;
            float x = p.XAt(z, side * (c.HalfWidth(z) + 20));
            if (!p.taken.Free(x, z, 40)) continue;
            // Only the four square facings steer the plume; these blow it over the course.
            float angle = side < 0 ? 90 : 270;
            p.level.snowMachines.push_back({x, p.Ground(x, z), z, angle});
            p.taken.Take(x, z, 40);
            break;
        }
    }
}

}  // namespace designer
