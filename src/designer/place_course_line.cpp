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

// Room past a feature's end for the flight off it to come down.
constexpr float kLandingRoom = 450;
// The most the snow under a banner's two posts and middle may differ: the
// banner stands at the lowest of them and is 15 tall below its cloth.
constexpr float kMostBannerTilt = 14;
// How far along z a banner of a row may stand from the row's middle: the
// finish gate stands 50 past the finish row's.
constexpr float kMostRowSkew = 40;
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

void PlaceIceSheets(Placement& p) {
    std::vector<const Section*> stretches;
    for (const Section& s : p.course.sections)
        if (s.kind == SectionKind::kCruise && s.z1 - s.z0 > kLandingRoom + 400) stretches.push_back(&s);
    if (stretches.empty()) return;
    int left = std::min(p.recipe.iceSheets, kMaxIce - int(p.level.ice.size()) - p.recipe.enemyPerches);
    // Runs of two to four sheets with a strip of snow between them, where a
    // fallen rider can be put back, on stretches clear of every banner row.
    for (int attempt = 0; left > 0 && attempt < 200; ++attempt) {
        const Section& s = *stretches[p.rng.Next() % stretches.size()];
        int run = std::min(left, p.rng.Int(2, 4));
        float from = s.z0 + kLandingRoom, to = s.z1 - 150 - run * 190.0f;
        if (to <= from) continue;
        float z = p.rng.Range(from, to);
        bool clear = true;
        for (const BannerRecord& b : p.level.banners) clear = clear && (b.z < z - 200 || b.z > z + run * 190 + 200);
        for (const IceRecord& i : p.level.ice) clear = clear && (i.z2 < z - 150 || i.z1 > z + run * 190 + 150);
        if (!clear) continue;
        for (int k = 0; k < run; ++k, z += 190) {
            float z1 = z, z2 = z + p.rng.Range(90, 120);
            // The sheet lies flat a little above the line where it starts, so
            // its far end stands above the falling snow, a lip to ride off;
            // toward the floor's raised edges it sinks under the snow.
            float top = p.course.Line(z1) + 3;
            float lo = -1e9f, hi = 1e9f;
            for (float zz = z1; zz <= z2; zz += 10) {
                float w = p.course.HalfWidth(zz) * 0.6f;
                lo = std::max(lo, std::min(p.XAt(zz, -w), p.XAt(zz, w)));
                hi = std::min(hi, std::max(p.XAt(zz, -w), p.XAt(zz, w)));
            }
            p.level.ice.push_back({lo, z1, hi, z2, top});
            --left;
        }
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
        // their own with a gap between neighbours, so no two cloths meet as
        // they wave, out toward the floor's edges as long as both posts of a
        // banner reach the snow (where the floor curves up the row stops) and
        // the row, square to a course that swings, stays near its z.
        int side = int((room - 45) / kBannerSpacing);
        struct Hung { float x, y, z, ax, az, bx, bz; bool level; };
        std::vector<Hung> hung;
        for (int k = -side; k <= side; ++k) {
            float x = cx + k * kBannerSpacing * Cos(h), bz = z - k * kBannerSpacing * Sin(h);
            float ax = x + 45 * Cos(h), az = bz - 45 * Sin(h);
            float bx = x - 45 * Cos(h), bzz = bz + 45 * Sin(h);
            float g[3] = {p.Ground(x, bz), p.Ground(ax, az), p.Ground(bx, bzz)};
            float low = std::min({g[0], g[1], g[2]}), high = std::max({g[0], g[1], g[2]});
            bool level = high - low < kMostBannerTilt && std::fabs(bz - z) < kMostRowSkew;
            hung.push_back({x, low, bz, ax, az, bx, bzz, level});
        }
        int from = side, to = side;
        while (from > 0 && hung[from - 1].level) --from;
        while (to + 1 < int(hung.size()) && hung[to + 1].level) ++to;
        for (int k = from; k <= to; ++k) {
            const Hung& b = hung[k];
            p.level.banners.push_back({b.x, b.y, b.z, h * 180 / kPi, picture});
            p.taken.Take(b.ax, b.az, 12);
            p.taken.Take(b.bx, b.bz, 12);
        }
    };
    row(c.zStart + 80, kStartBanner);
    float span = c.zFinish - c.zStart;
    float previous = c.zStart;
    for (float q : {0.25f, 0.5f, 0.75f}) {
        float target = c.zStart + span * q, best = target, bestDist = 1e9f;
        for (const Section& s : c.sections) {
            if (s.kind != SectionKind::kCruise || s.z1 - s.z0 < 200) continue;
            float z = std::clamp(target, s.z0 + 80, s.z1 - 80);
            if (std::fabs(z - target) < bestDist) bestDist = std::fabs(z - target), best = z;
        }
        // Better still: on the ground well past the landing of the feature
        // before, where a rider who flew straight passes through the middle,
        // and where no rider is still finding the line after a flight: near
        // its share of the course if the features leave room there, else
        // farther, but always in order.
        float bestCost = 1e9f;
        auto search = [&](float leeway) {
            for (const Section& s : c.sections) {
                if (s.kind != SectionKind::kCruise) continue;
                for (float z = s.z0 + kLandingRoom; z <= s.z1 - 80; z += 10) {
                    if (std::fabs(z - target) > leeway * span || z < previous + 0.1f * span) continue;
                    float cost = StraightFlightMiss(c, z) + 0.01f * std::fabs(z - target) + 10 * p.LaunchReachLeft(z);
                    if (cost < bestCost) bestCost = cost, best = z;
                }
            }
        };
        search(kCheckpointLeeway);
        if (p.AfterLaunch(best)) search(2 * kCheckpointLeeway);
        row(best, kCheckpointBanner);
        previous = best;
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
