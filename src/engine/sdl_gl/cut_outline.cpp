#include "cut_outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "math3d.h"

namespace eng::sdlgl {
namespace {

constexpr size_t kMostCorners = 8;

float Turn(CutPoint o, CutPoint a, CutPoint b) { return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u); }

// Counter-clockwise hull (monotone chain), collinear points dropped.
std::vector<CutPoint> HullOf(std::vector<CutPoint> points) {
    std::sort(points.begin(), points.end(),
              [](CutPoint a, CutPoint b) { return a.u < b.u || (a.u == b.u && a.v < b.v); });
    if (points.size() < 3) return {};
    std::vector<CutPoint> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

// Fewer corners, never less area: an edge goes by carrying its two
// neighbours on until they meet, the edge that adds least area first.
std::vector<CutPoint> Simplified(std::vector<CutPoint> o) {
    while (o.size() > kMostCorners) {
        const size_t n = o.size();
        size_t best = n;
        float bestAdded = 0;
        CutPoint bestMeet;
        for (size_t i = 0; i < n; ++i) {
            const CutPoint p0 = o[(i + n - 1) % n], a = o[i], b = o[(i + 1) % n], p1 = o[(i + 2) % n];
            const CutPoint d0{a.u - p0.u, a.v - p0.v}, d1{b.u - p1.u, b.v - p1.v};
            const float denominator = d0.u * d1.v - d0.v * d1.u;
            if (std::fabs(denominator) < 1e-12f) continue;
            const float t = ((b.u - a.u) * d1.v - (b.v - a.v) * d1.u) / denominator;
            if (t <= 0) continue;  // the neighbours part: this edge stays
            const CutPoint meet{a.u + d0.u * t, a.v + d0.v * t};
            const float added = std::fabs(Turn(a, meet, b));
            if (best == n || added < bestAdded) {
                best = i;
                bestAdded = added;
                bestMeet = meet;
            }
        }
        if (best == n) break;
        o[best] = bestMeet;
        o.erase(o.begin() + static_cast<std::ptrdiff_t>((best + 1) % n));
    }
    return o;
}

// The part of a convex outline inside the unit square.
std::vector<CutPoint> InUnitSquare(std::vector<CutPoint> o) {
    const CutPoint box[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t e = 0; e < 4 && !o.empty(); ++e) {
        const CutPoint a = box[e], b = box[(e + 1) % 4];
        std::vector<CutPoint> kept;
        for (size_t i = 0; i < o.size(); ++i) {
            const CutPoint p = o[i], q = o[(i + 1) % o.size()];
            const float dp = Turn(a, b, p), dq = Turn(a, b, q);
            if (dp >= 0) kept.push_back(p);
            if ((dp >= 0) != (dq >= 0)) {
                const float t = dp / (dp - dq);
                kept.push_back({p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t});
            }
        }
        o = std::move(kept);
    }
    return o.size() >= 3 ? o : std::vector<CutPoint>{};
}

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

CutOutlines MakeCutOutlines(const uint8_t* rgba, int width, int height, float reference) {
    CutOutlines out;
    out.reference = reference;
    out.width = width;
    out.height = height;
    if (rgba == nullptr || !PowerOfTwo(width) || !PowerOfTwo(height)) return out;
    // A texel can be drawn where bilinear sampling gives it weight: within a
    // texel of its centre, each way. A sample reaches the reference only
    // if a texel it weighs does; so does a blend of two levels. A little
    // below the reference, for the rounding of a sampler working in eight bits.
    const float threshold = reference - 2.0f / 255.0f;
    std::vector<float> level(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < level.size(); ++i) level[i] = rgba[i * 4 + 3] / 255.0f;
    int w = width, h = height;
    std::vector<CutPoint> hull;
    for (;;) {
        std::vector<CutPoint> points = hull;
        for (int y = 0; y < h; ++y) {
            const float* row = &level[static_cast<size_t>(y) * static_cast<size_t>(w)];
            int first = -1, last = -1;
            for (int x = 0; x < w; ++x)
                if (row[x] >= threshold) {
                    if (first < 0) first = x;
                    last = x;
                }
            if (first < 0) continue;
            const float u0 = (first - 0.5f) / w, u1 = (last + 1.5f) / w;
            const float v0 = (y - 0.5f) / h, v1 = (y + 1.5f) / h;
            // The picture repeats: what reaches past an edge shows at the other.
            for (float du : {-1.0f, 0.0f, 1.0f})
                for (float dv : {-1.0f, 0.0f, 1.0f}) {
                    if (u1 + du < 0 || u0 + du > 1 || v1 + dv < 0 || v0 + dv > 1) continue;
                    for (float u : {u0 + du, u1 + du})
                        for (float v : {v0 + dv, v1 + dv}) points.push_back({u, v});
                }
        }
        hull = HullOf(std::move(points));
        out.byCoarsest.push_back(InUnitSquare(Simplified(hull)));
        if (w == 1 && h == 1) break;
        // The next level: each texel the mean of the 2x2 above it.
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<float> next(static_cast<size_t>(nw) * static_cast<size_t>(nh));
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                auto at = [&](int xx, int yy) { return level[static_cast<size_t>(yy) * static_cast<size_t>(w) + static_cast<size_t>(xx)]; };
                next[static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)] =
                    (at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1)) / 4;
            }
        level = std::move(next);
        w = nw;
        h = nh;
    }
    return out;
}

int CoarsestLevel(int textureWidth, int textureHeight, float width, float height, float distance, float cosine,
                  float fovDegrees, int pixelRows) {
    constexpr int kEvery = 1 << 20;
    if (width <= 0 || height <= 0 || cosine <= 1e-4f || pixelRows <= 0 || fovDegrees <= 0 || fovDegrees >= 180)
        return kEvery;
    // A world unit square on at distance d covers f / d pixels (more off the
    // view's axis); tilted, its narrower way shrinks by the cosine.
    const float f = static_cast<float>(pixelRows) / (2 * std::tan(fovDegrees * eng::kPi / 360));
    const float texelsPerUnit = std::max(static_cast<float>(textureWidth) / width, static_cast<float>(textureHeight) / height);
    const float texelsPerPixel = texelsPerUnit * std::max(distance, 1e-3f) / (f * cosine);
    // Half a level for a sampler that estimates roughly, one for the level
    // blended with the one chosen.
    const float lod = std::log2(std::max(texelsPerPixel, 1e-6f)) + 0.5f;
    return lod < 0 ? 1 : static_cast<int>(std::floor(lod)) + 1;
}

}  // namespace eng::sdlgl
