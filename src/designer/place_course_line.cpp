// What stands on or across the racing line: ice ledges over drops, the path
// nodes a fallen rider is put back on, and the start, checkpoint and finish banners.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "course_placement.h"
#include "pi.h"
#include "steady_math.h"

namespace designer {
namespace {

constexpr float kNodeSpacing = 150;
// Centre to centre of neighbouring banners in a row: the posts stand 90
// apart, and the waving cloth reaches about 45 either side.
constexpr float kBannerSpacing = 125;

// The heading a path node carries: 0 down +z, positive toward +x. The game
// turns it into the travel direction pi/2 - heading.
float NodeHeading(const Course& c, float z) { return Atan(c.CentreDrift(z)); }

// The board cannot be steered in the air, and over rollers or off a kicker at
// top speed a rider flies up to two seconds: 720 units.
constexpr float kLongestFlight = 720;
// Room past a feature's end for the flight off it to come down.
constexpr float kLandingRoom = 450;
// How far a checkpoint may move from its share of the course, as a part of it.
constexpr float kCheckpointLeeway = 0.1f;

// How far from the middle of the course at z a rider passes who flew
// straight down the line from any point of the last flight's length.
float StraightFlightMiss(const Course& c, float z) {
    float worst = 0;
    for (float back = 50; back <= kLongestFlight; back += 50) {
        float from = z - back;
        float x = c.CentreX(from) + c.CentreDrift(from) * back;
        worst = std::max(worst, std::fabs(x - c.CentreX(z)));
    }
    return worst;
}

}  // namespace

void PlaceIceLedges(Placement& p) {
    for (const Section& s : p.course.sections) {
        if (!s.iceLedge) continue;
        // A sheet of ice from the shelf out over the drop: riders can slide
        // off its end, or jump from it for the biggest air on the course.
        float z1 = s.keyZ - 70, z2 = s.keyZ + 60;
        float cx = p.course.CentreX(s.keyZ);
        float top = p.course.Line(z1) + 4;
        p.level.ice.push_back({cx - 80, z1, cx + 80, z2, top});
    }
}

void PlacePathNodesAndStart(Placement& p) {
    const Course& c = p.course;
    auto usable = [&](float z) {
        float x = c.CentreX(z);
        if (p.InsideIce(x, z, 10)) return false;
        // Keep nodes off kicker ramps: a rider put back there would be thrown
        // at once. Knuckles and drop faces are steep, but ridden downhill.
        float rise = Atan((c.Line(z + 10) - c.Line(z - 10)) / 20) * 180 / kPi;
        bool ramp = c.Line(z) - c.Base(z) > 0.5f && rise > 0;
        return !ramp && rise > -47;
    };
    // Nodes go on usable ground only, 100 to 185 apart along z, as evenly
    // spaced as the ledges and ramps allow: the cheapest chain by how far
    // each gap strays from the ideal spacing.
    const int first = int(c.zStart), last = int(c.zRunOutEnd - 60), n = last - first + 1;
    std::vector<double> cost(n, 1e30);
    std::vector<int> from(n, -1);
    cost[0] = 0;
    for (int k = 1; k < n; ++k) {
        if (!usable(float(first + k))) continue;
        for (int g = 100; g <= 185 && g <= k; ++g) {
            double v = cost[k - g] + double(g - kNodeSpacing) * (g - kNodeSpacing);
            if (v < cost[k]) cost[k] = v, from[k] = k - g;
        }
    }
    int end = -1;
    for (int k = n - 1; k >= std::max(0, n - 186) && end < 0; --k)
        if (cost[k] < 1e29) end = k;
    if (end < 0) throw std::runtime_error("course " + p.recipe.name + " has a stretch no path node can cover");
    std::vector<int> chain;
    for (int k = end; k > 0; k = from[k]) chain.push_back(k);
    chain.push_back(0);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        float z = float(first + *it);
        p.level.pathNodes.push_back({c.CentreX(z), z, NodeHeading(c, z)});
    }
    float sx = c.CentreX(c.zStart);
    p.level.startX = sx;
    p.level.startZ = c.zStart;
    p.level.startY = p.Ground(sx, c.zStart) + 2;
    p.level.startHeading = kPi / 2 - NodeHeading(c, c.zStart);
}

void PlaceBanners(Placement& p) {
    const Course& c = p.course;
    auto row = [&](float z, int picture) {
        float h = NodeHeading(c, z);
        float cx = c.CentreX(z);
        float room = c.HalfWidth(z) - 25;
        // One banner hangs straight over the line, the others each on posts of
        // their own with a gap between neighbours, so no two cloths meet as they wave.
        int side = int((room - 45) / kBannerSpacing);
        for (int k = -side; k <= side; ++k) {
            float x = cx + k * kBannerSpacing * Cos(h), bz = z - k * kBannerSpacing * Sin(h);
            float ax = x + 45 * Cos(h), az = bz - 45 * Sin(h);
            float bx = x - 45 * Cos(h), bzz = bz + 45 * Sin(h);
            float y = std::min({p.Ground(x, bz), p.Ground(ax, az), p.Ground(bx, bzz)});
            p.level.banners.push_back({x, y, bz, h * 180 / kPi, picture});
            p.taken.Take(ax, az, 12);
            p.taken.Take(bx, bzz, 12);
        }
    };
    row(c.zStart + 80, kStartBanner);
    float span = c.zFinish - c.zStart;
    for (float q : {0.25f, 0.5f, 0.75f}) {
        float target = c.zStart + span * q, best = target, bestDist = 1e9f;
        for (const Section& s : c.sections) {
            if (s.kind != SectionKind::kCruise || s.z1 - s.z0 < 200) continue;
            float z = std::clamp(target, s.z0 + 80, s.z1 - 80);
            if (std::fabs(z - target) < bestDist) bestDist = std::fabs(z - target), best = z;
        }
        // Better still: on the ground well past the landing of the feature
        // before, where a rider who flew straight passes through the middle.
        float bestMiss = 1e9f;
        for (const Section& s : c.sections) {
            if (s.kind != SectionKind::kCruise) continue;
            for (float z = s.z0 + kLandingRoom; z <= s.z1 - 80; z += 10) {
                if (std::fabs(z - target) > kCheckpointLeeway * span) continue;
                float miss = StraightFlightMiss(c, z) + 0.01f * std::fabs(z - target);
                if (miss < bestMiss) bestMiss = miss, best = z;
            }
        }
        row(best, kCheckpointBanner);
    }
    row(c.zFinish, kFinishBanner);
}

void PlaceDangerSigns(Placement& p) {
    for (const Section& s : p.course.sections) {
        if (s.kind != SectionKind::kDrop && s.kind != SectionKind::kStepDown) continue;
        for (float z : {s.keyZ - 140, s.keyZ - 60}) {
            if (int(p.level.dangerSigns.size()) + 2 > kMaxDangerSigns) return;
            if (s.kind == SectionKind::kStepDown && z < s.keyZ - 100) continue;
            for (int side : {-1, 1}) {
                float x = p.XAt(z, side * (p.course.HalfWidth(z) - 40));
                p.level.dangerSigns.push_back({x, p.Ground(x, z), z});
                p.taken.Take(x, z, 14);
            }
        }
    }
}

}  // namespace designer
