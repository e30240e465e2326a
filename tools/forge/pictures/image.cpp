/*
 * Composites, samples, blurs, dilates and resizes straight-alpha float pictures, and measures
 * distances to simple shapes. A shape's signed distance becomes coverage from 0 to 1, coverage
 * scales the colour's alpha, and Over lays the result on the pixel already there, so call order is
 * stacking order. BlurImage and the box filter in Resize weight colours by alpha before averaging
 * and divide it out afterwards, which stops clear pixels from tinting their neighbours.
 */
#include "image.h"

namespace forge {

Rgba Over(Rgba dst, Rgba src) {
    float a = src.a + dst.a * (1 - src.a);
    // Two clear pixels would otherwise divide by zero below. The result is clear black, so any
    // colour a clear dst held is lost.
    if (a <= 1e-6f) return {0, 0, 0, 0};
    auto ch = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    // Half-opaque white over opaque black gives a = 0.5 + 1 * 0.5 = 1 and each channel (1 * 0.5 +
    // 0) / 1 = 0.5.
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), a};
}

float Mask::Sample(float x, float y) const {
    x = std::clamp(x, 0.0f, float(w - 1));
    y = std::clamp(y, 0.0f, float(h - 1));
    int x0 = int(x), y0 = int(y);
    // On the last column x1 stays equal to x0, so the neighbour read never leaves the mask. The
    // mask must have at least one pixel.
    int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    float fx = x - x0, fy = y - y0;
    return Lerp(Lerp(at(x0, y0), at(x1, y0), fx), Lerp(at(x0, y1), at(x1, y1), fx), fy);
}

// Whole coordinates mean pixel centres here: Sample(3, 3) returns pixel (3, 3) unblended. Paint
// and Layer count centres at + 0.5, so a caller holding such coordinates subtracts 0.5 first, as
// Resize does.
Rgba Image::Sample(float x, float y) const {
    x = std::clamp(x, 0.0f, float(w - 1));
    y = std::clamp(y, 0.0f, float(h - 1));
    int x0 = int(x), y0 = int(y);
    int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    float fx = x - x0, fy = y - y0;
    return Mix(Mix(at(x0, y0), at(x1, y0), fx), Mix(at(x0, y1), at(x1, y1), fx), fy);
}

void Image::Paint(const std::function<Rgba(float, float)>& colour) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) at(x, y) = colour(x + 0.5f, y + 0.5f);
}

void Image::Layer(const std::function<Rgba(float, float)>& colour,
                  const std::function<float(float, float)>& coverage) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float c = coverage(x + 0.5f, y + 0.5f);
            // Skipping here also spares the call to colour, which therefore runs only where
            // something is visible.
            if (c <= 0) continue;
            Rgba s = colour(x + 0.5f, y + 0.5f);
            s.a *= Clamp01(c);
            at(x, y) = Over(at(x, y), s);
        }
}

void Image::Shape(const std::function<float(float, float)>& sdf,
                  const std::function<Rgba(float, float)>& colour) {
    Layer(colour, [&](float x, float y) { return Coverage(sdf(x, y)); });
}

void Image::ShapeIn(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf,
                    const std::function<Rgba(float, float)>& colour) {
    // Rounded outwards and clipped to the picture; a box wholly outside leaves an empty range. The
    // box must include the soft edge, which reaches half a pixel beyond the shape.
    int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    int ix1 = std::min(w, int(std::ceil(x1)) + 1), iy1 = std::min(h, int(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            float c = Coverage(sdf(x + 0.5f, y + 0.5f));
            if (c <= 0) continue;
            Rgba s = colour(x + 0.5f, y + 0.5f);
            s.a *= c;
            at(x, y) = Over(at(x, y), s);
        }
}

void Image::Stroke(float ax, float ay, float bx, float by, float radius, Rgba colour) {
    // Coverage falls to zero half a pixel outside the radius, so one extra pixel keeps the faded
    // rim inside the box.
    float m = radius + 1;
    ShapeIn(std::min(ax, bx) - m, std::min(ay, by) - m, std::max(ax, bx) + m, std::max(ay, by) + m,
            [=](float x, float y) { return SdSegment(x, y, ax, ay, bx, by, radius); }, colour);
}

void Image::Draw(const Image& src, int ox, int oy, float opacity) {
    for (int y = 0; y < src.h; ++y) {
        int ty = y + oy;
        if (ty < 0 || ty >= h) continue;
        for (int x = 0; x < src.w; ++x) {
            int tx = x + ox;
            if (tx < 0 || tx >= w) continue;
            Rgba s = src.at(x, y);
            s.a *= opacity;
            if (s.a > 0) at(tx, ty) = Over(at(tx, ty), s);
        }
    }
}

Mask Image::Alpha() const {
    Mask m(w, h);
    for (size_t i = 0; i < px.size(); ++i) m.v[i] = px[i].a;
    return m;
}

float SdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float SdBox(float x, float y, float cx, float cy, float hw, float hh, float round) {
    // The box is shrunk by the corner radius here and grown back by the final subtraction, which
    // rounds the corners without changing the size. At the centre of a 58 x 58 half-size box with
    // round 8, both are -50 and the result is -58.
    float dx = std::fabs(x - cx) - hw + round, dy = std::fabs(y - cy) - hh + round;
    float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(dx, dy), 0.0f) - round;
}

float SdSegment(float x, float y, float ax, float ay, float bx, float by, float radius) {
    float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
    float len2 = vx * vx + vy * vy;
    // A segment of no length keeps t at 0 and becomes a round dot at (ax, ay).
    float t = len2 > 0 ? Clamp01((px * vx + py * vy) / len2) : 0;
    return std::hypot(px - vx * t, py - vy * t) - radius;
}

float SdPolygon(float x, float y, const std::vector<std::pair<float, float>>& v) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
        float wx = x - v[i].first, wy = y - v[i].second;
        float len2 = ex * ex + ey * ey;
        float t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0;
        d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
        // Counts edges crossing the point's row, upward or downward, on one side of it; an odd
        // count means inside. Pairing >= with < makes a shared corner count once, and either
        // winding order works.
        bool c1 = y >= v[i].second, c2 = y < v[j].second, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return inside ? -d : d;
}

float SdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Scaled circle distance: close enough for the small eccentricities used.
    float k = std::min(rx, ry);
    // Distance in radii, scaled back by the shorter one. With radii 20 and 10, a point 2 pixels
    // past the long tip measures (1.1 - 1) * 10 = 1, so the edge is softer there.
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * k;
}

namespace {

std::vector<float> GaussKernel(float radius) {
    // The radius serves as sigma and the kernel stops at 2.5 times it: radius 2 gives r = 5 and 11
    // weights.
    int r = std::max(1, int(std::ceil(radius * 2.5f)));
    float sigma = std::max(0.3f, radius);
    std::vector<float> k(size_t(2 * r + 1));
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += k[size_t(i + r)] = std::exp(-0.5f * i * i / (sigma * sigma));
    for (float& f : k) f /= sum;
    return k;
}

template <typename T, typename Get, typename Set>
void Separable(int w, int h, const std::vector<float>& k, Get get, Set set, T zero) {
    int r = int(k.size() / 2);
    // The horizontal pass finishes in tmp before anything is set, because the blurs read and write
    // the same picture.
    std::vector<T> tmp(size_t(w) * h, zero);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            T acc = zero;
            for (int i = -r; i <= r; ++i) acc = acc + get(std::clamp(x + i, 0, w - 1), y) * k[size_t(i + r)];
            tmp[size_t(y) * w + x] = acc;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            T acc = zero;
            for (int i = -r; i <= r; ++i) acc = acc + tmp[size_t(std::clamp(y + i, 0, h - 1)) * w + x] * k[size_t(i + r)];
            set(x, y, acc);
        }
}

struct P4 {
    float r, g, b, a;
    P4 operator+(const P4& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    P4 operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
};

}  // namespace

void BlurMask(Mask& m, float radius) {
    if (radius <= 0) return;
    auto k = GaussKernel(radius);
    Separable<float>(m.w, m.h, k, [&](int x, int y) { return m.at(x, y); },
                     [&](int x, int y, float v) { m.at(x, y) = v; }, 0.0f);
}

void BlurImage(Image& img, float radius) {
    if (radius <= 0) return;
    auto k = GaussKernel(radius);
    Separable<P4>(
        img.w, img.h, k,
        [&](int x, int y) {
            const Rgba& c = img.at(x, y);
            return P4{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        },
        [&](int x, int y, P4 p) {
            img.at(x, y) = p.a > 1e-6f ? Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : Rgba{0, 0, 0, 0};
        },
        P4{0, 0, 0, 0});
}

Mask DilateMask(const Mask& m, float radius) {
    Mask out(m.w, m.h);
    int r = int(std::ceil(radius));
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= m.w || sy >= m.h) continue;
                    // Full weight up to radius - 0.5, none from radius + 0.5. With radius 2, a
                    // neighbour 2 pixels away counts half.
                    float fall = Clamp01(radius + 0.5f - std::hypot(float(dx), float(dy)));
                    best = std::max(best, m.at(sx, sy) * fall);
                }
            out.at(x, y) = best;
        }
    return out;
}

Image Resize(const Image& src, int w, int h) {
    Image out(w, h);
    float sx = float(src.w) / w, sy = float(src.h) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (sx <= 1 && sy <= 1) {
                // Maps centre to centre. Doubling a width of 2, output 1 reads (1.5 * 0.5) - 0.5 =
                // 0.25.
                out.at(x, y) = src.Sample((x + 0.5f) * sx - 0.5f, (y + 0.5f) * sy - 0.5f);
                continue;
            }
            // Shrinking 10 columns to 4, output 1 averages columns 2 to 4. The + 1 guarantees a
            // source pixel on an axis that is being enlarged while the other shrinks.
            int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
            int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
            P4 acc{0, 0, 0, 0};
            int n = 0;
            for (int yy = y0; yy < y1 && yy < src.h; ++yy)
                for (int xx = x0; xx < x1 && xx < src.w; ++xx, ++n) {
                    const Rgba& c = src.at(xx, yy);
                    acc = acc + P4{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
                }
            if (n == 0 || acc.a <= 1e-6f) continue;
            // Colour is divided by the summed alpha but alpha by the pixel count, so clear pixels
            // thin the result without darkening it.
            out.at(x, y) = {acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a / n};
        }
    return out;
}

}  // namespace forge
