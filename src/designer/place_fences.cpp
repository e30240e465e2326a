// Low orange fences line the course where riders bunch up (start, finish,
// kickers); high wooden fences guard the edges of drops and close the run-out.
#include <algorithm>
#include <cmath>

#include "course_placement.h"
#include "steady_math.h"

namespace designer {
namespace {

constexpr float kFenceStep = 90;  // fence pieces are short so they follow the ground

void EdgeFence(Placement& p, float z0, float z1, int kind) {
    const Course& c = p.course;
    z0 = std::max(z0, 0.0f);
    for (int side : {-1, 1}) {
        for (float z = z0; z < z1 - 20; z += kFenceStep) {
            if (int(p.level.fences.size()) >= kMaxFences) return;
            float za = z, zb = std::min(z + kFenceStep, z1);
            float xa = p.XAt(za, side * (c.HalfWidth(za) - 10)), xb = p.XAt(zb, side * (c.HalfWidth(zb) - 10));
            float len = Hypot(xb - xa, zb - za);
            p.level.fences.push_back(
                {xa, p.Ground(xa, za), za, xb, p.Ground(xb, zb), zb, std::max(1.0f, std::round(len / 45)), kind});
        }
    }
}

}  // namespace

void PlaceFences(Placement& p) {
    const Course& c = p.course;
    EdgeFence(p, c.zStart - 120, c.zStart + 520, kLowOrangeFence);
    for (const Section& s : c.sections) {
        if (s.kind == SectionKind::kKicker) EdgeFence(p, s.z0, s.z1, kLowOrangeFence);
        if (s.kind == SectionKind::kDrop || s.kind == SectionKind::kStepDown)
            EdgeFence(p, s.keyZ - 160, s.z1, kHighWoodFence);
    }
    EdgeFence(p, c.zFinish - 450, c.zRunOutEnd, kLowOrangeFence);
    // Across the top of the run-out, where the valley ends, past the last path node.
    float z = c.zRunOutEnd + 20;
    float w = c.HalfWidth(z) - 10;
    for (float a = -w; a < w - 1 && int(p.level.fences.size()) < kMaxFences; a += kFenceStep) {
        float b = std::min(a + kFenceStep, w);
        float xa = p.XAt(z, a), xb = p.XAt(z, b);
        p.level.fences.push_back({xa, p.Ground(xa, z), z, xb, p.Ground(xb, z), z, std::max(1.0f, std::round((b - a) / 45)), kHighWoodFence});
    }
}

}  // namespace designer
