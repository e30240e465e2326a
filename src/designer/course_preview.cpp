/*
 * Draws a course as a picture seen from above. RenderCoursePreview fits a Frame to the course,
 * then runs three passes over one Canvas: ground, marks, weather. Their order matters, because the
 * ground overwrites every pixel and the later passes blend over what they find. Colours stay
 * floats until ToPicture turns them into RGBA bytes, which EncodePictureDds reorders before
 * encoding.
 */
#include "course_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "course_terrain.h"
#include "steady_math.h"

namespace designer {
namespace {

struct Rgb {
    float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Times(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }

// How the course's light colours the snow: the tint of lit snow, of snow in
// shadow, and how much a grey haze hides.
struct Light {
    Rgb lit, shade;
    float haze;
};

// The sky type is tested before the light level, so sky types 0 and 2 keep their own tint on a
// dark level too. Only type 0 brings haze.
Light LightOf(const LevelFile& l) {
    if (l.skyType == 2) return {{0.36f, 0.42f, 0.62f}, {0.12f, 0.15f, 0.3f}, 0};
    if (l.skyType == 0) return {{0.93f, 0.94f, 0.96f}, {0.7f, 0.73f, 0.78f}, 0.45f};
    if (IsDarkLevel(l.lightLevel)) return {{1.0f, 0.8f, 0.62f}, {0.42f, 0.36f, 0.5f}, 0};
    return {{1.0f, 1.0f, 1.0f}, {0.58f, 0.68f, 0.86f}, 0};
}

// Where a world point falls in the picture: z runs left to right, x top to bottom.
struct Frame {
    // The two axes scale separately, so world shapes come out stretched. Dot and Line take their
    // radii in pixels, which keeps marks the same size on every course.
    float z0, zScale, x0, xScale;  // picture units per world unit
    float Px(float z) const { return (z - z0) * zScale; }
    float Py(float x) const { return (x - x0) * xScale; }
    float Z(float px) const { return z0 + px / zScale; }
    float X(float py) const { return x0 + py / xScale; }
};

class Canvas {
public:
    explicit Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h, Rgb{0, 0, 0}) {}
    // There is no bounds check here, so x and y must lie inside the picture. Blend checks first,
    // which lets marks run over the edge.
    Rgb& At(int x, int y) { return px_[size_t(y) * w_ + x]; }
    void Blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        At(x, y) = Mix(At(x, y), c, a);
    }
    void Dot(float x, float y, float radius, Rgb c, float a) {
        for (int yy = int(std::floor(y - radius)); yy <= int(y + radius); ++yy)
            for (int xx = int(std::floor(x - radius)); xx <= int(x + radius); ++xx) {
                // Distance is taken to the pixel's centre, and the last half pixel fades: with
                // radius 0.9 the colour is full up to 0.4 away and at half strength at 0.9, where
                // it is cut off.
                float d = Hypot(xx + 0.5f - x, yy + 0.5f - y);
                if (d <= radius) Blend(xx, yy, c, a * std::min(1.0f, radius + 0.5f - d));
            }
    }
    void Line(float x0, float y0, float x1, float y1, float radius, Rgb c, float a) {
        // Two steps per pixel along the longer axis leave no gaps: 10 pixels give 21 steps. The
        // added 1 keeps a line of no length from dividing by zero. Dots overlap, so an alpha below
        // 1 builds up along the line.
        int steps = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2) + 1;
        for (int k = 0; k <= steps; ++k) {
            float t = float(k) / float(steps);
            Dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, radius, c, a);
        }
    }
    Picture ToPicture() const {
        Picture p{w_, h_, std::vector<uint8_t>(size_t(w_) * h_ * 4)};
        for (size_t k = 0; k < px_.size(); ++k) {
            const Rgb& c = px_[k];
            p.rgba[k * 4 + 0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p.rgba[k * 4 + 1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p.rgba[k * 4 + 2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p.rgba[k * 4 + 3] = 255;
        }
        return p;
    }

private:
    int w_, h_;
    std::vector<Rgb> px_;
};

// The snow and the mountain, lit from the upper left of the picture.
void PaintGround(Canvas& c, const Frame& f, const Course& course, const HeightField& field, const Light& light) {
    constexpr float kStep = 24;
    for (int py = 0; py < kPreviewHeight; ++py)
        for (int px = 0; px < kPreviewWidth; ++px) {
            float z = f.Z(px + 0.5f), x = f.X(py + 0.5f);
            // These are height differences across 48 units, not slopes per unit, and the factor
            // below is scaled to that. Level ground gives 0 for both and so a facing of 0.62.
            float dz = field.HeightAt(x, z + kStep) - field.HeightAt(x, z - kStep);
            float dx = field.HeightAt(x + kStep, z) - field.HeightAt(x - kStep, z);
            // Facing the light (toward -x and -z) is bright, facing away dark.
            float facing = std::clamp(0.62f - 0.006f * (dx + 0.6f * dz), 0.0f, 1.0f);
            float across = std::fabs(course.Across(x, z));
            bool floor = across <= course.HalfWidth(z) && z > course.zStart - 120 && z < course.zRunOutEnd;
            bool shelf = across > BankTopAcross(course, z);
            Rgb snow = Mix(light.shade, light.lit, facing);
            if (floor) snow = Mix(snow, light.lit, 0.55f);
            if (shelf) snow = Times(snow, {0.9f, 0.92f, 0.95f});
            c.At(px, py) = snow;
        }
}

void PaintMarks(Canvas& c, const Frame& f, const Course& course, const LevelFile& l, const Light& light) {
    const Rgb tree{0.1f, 0.3f, 0.16f}, bare{0.35f, 0.26f, 0.18f}, ice{0.45f, 0.85f, 1.0f};
    const Rgb kicker{1.0f, 0.8f, 0.15f}, drop{1.0f, 0.45f, 0.12f}, gun{0.85f, 0.08f, 0.08f};
    const Rgb lamp{1.0f, 0.86f, 0.42f}, line{0.92f, 0.2f, 0.12f}, start{0.2f, 0.8f, 0.3f};
    // One step is one pixel's worth of world units, so the sheet fills without holes at any scale.
    for (const IceRecord& i : l.ice)
        for (float z = i.z1; z <= i.z2; z += 1 / f.zScale)
            for (float x = i.x1; x <= i.x2; x += 1 / f.xScale) c.Blend(int(f.Px(z)), int(f.Py(x)), ice, 0.85f);
    for (const TreeRecord& t : l.trees)
        c.Dot(f.Px(t.z), f.Py(t.x), 0.9f, t.kind == kBareTree || t.kind == kBigBareTree ? bare : tree, 0.9f);
    // Kicker lips and drop edges as bars across the floor.
    for (const Section& s : course.sections) {
        // Other kinds leave keyZ at 0, and a bar for them would be drawn there, before the start.
        if (s.kind != SectionKind::kKicker && s.kind != SectionKind::kDrop && s.kind != SectionKind::kStepDown) continue;
        float w = course.HalfWidth(s.keyZ) * 0.8f, cx = course.CentreX(s.keyZ);
        c.Line(f.Px(s.keyZ), f.Py(cx - w), f.Px(s.keyZ), f.Py(cx + w), 1.0f,
               s.kind == SectionKind::kKicker ? kicker : drop, 0.95f);
    }
    const auto& n = l.pathNodes;
    // Written as k + 1 < size because size() - 1 would wrap around on an empty list.
    for (size_t k = 0; k + 1 < n.size(); ++k)
        c.Line(f.Px(n[k].z), f.Py(n[k].x), f.Px(n[k + 1].z), f.Py(n[k + 1].x), 0.9f, line, 0.9f);
    for (const EnemyRecord& e : l.enemies) c.Dot(f.Px(e.z), f.Py(e.x), 1.6f, gun, 1);
    for (const FloodlightRecord& fl : l.floodlights) {
        // A wide faint glow goes under the small solid lamp. Only the light of sky type 2, with a
        // lit red of 0.36, falls below 0.5 and gets the stronger glow.
        c.Dot(f.Px(fl.z), f.Py(fl.x), 4.5f, lamp, light.lit.r < 0.5f ? 0.6f : 0.3f);
        c.Dot(f.Px(fl.z), f.Py(fl.x), 1.2f, lamp, 1);
    }
    // The start, and the finish as a chequered bar.
    float sw = course.HalfWidth(course.zStart), sx = course.CentreX(course.zStart);
    c.Line(f.Px(course.zStart), f.Py(sx - sw), f.Px(course.zStart), f.Py(sx + sw), 1.4f, start, 1);
    float fw = course.HalfWidth(course.zFinish), fx = course.CentreX(course.zFinish);
    // Squares are 40 units wide and the last is cut at the floor's edge. A half width of 260 gives
    // 520 / 40 = 13 squares, white at both ends.
    for (float a = -fw; a < fw; a += 40) {
        Rgb square = int((a + fw) / 40) % 2 ? Rgb{0.05f, 0.05f, 0.05f} : Rgb{1, 1, 1};
        c.Line(f.Px(course.zFinish), f.Py(fx + a), f.Px(course.zFinish), f.Py(fx + std::min(a + 40, fw)), 1.4f, square, 1);
    }
}

// Haze over a fog course, flakes over falling snow.
void PaintWeather(Canvas& c, const LevelFile& l, const Light& light) {
    const Rgb grey{0.8f, 0.82f, 0.86f};
    // The fixed seed puts the flakes in the same places on every rendering. It must not be 0,
    // since the shifts and xors below would then yield 0 forever.
    uint32_t h = 0x9E3779B9u;
    for (int py = 0; py < kPreviewHeight; ++py)
        for (int px = 0; px < kPreviewWidth; ++px) {
            if (light.haze > 0) c.At(px, py) = Mix(c.At(px, py), grey, light.haze);
            if (!l.snowfall) continue;
            h ^= h << 13, h ^= h >> 17, h ^= h << 5;
            // About one pixel in 61 becomes a flake. Haze was mixed in before, so it does not dull
            // the flakes.
            if (h % 61 == 0) c.At(px, py) = Mix(c.At(px, py), {1, 1, 1}, 0.8f);
        }
}

}  // namespace

Picture RenderCoursePreview(const Course& course, const HeightField& field, const LevelFile& level) {
    // The line's reach across the mountain decides the picture's span across.
    float low = 1e9f, high = -1e9f;
    // Sampling every 50 units is enough to find the outermost floor edges, as the margin added
    // below is far wider than a step.
    for (float z = course.zStart; z <= course.zRunOutEnd; z += 50) {
        low = std::min(low, course.CentreX(z) - course.HalfWidth(z));
        high = std::max(high, course.CentreX(z) + course.HalfWidth(z));
    }
    // The margin is 450 units a side. A reach under 1500 gets the minimum span of 2400, so a
    // narrow, straight course is not blown up to fill the height.
    float spanX = std::max(2400.0f, high - low + 900);
    float z0 = course.zStart - 300, z1 = course.zRunOutEnd + 100;
    // The span is centred on the middle of the reach, not on the map: edges at 1900 and 2700 give
    // a span of 2400 starting at x 1100.
    Frame f{z0, kPreviewWidth / (z1 - z0), (low + high) / 2 - spanX / 2, kPreviewHeight / spanX};
    Light light = LightOf(level);
    Canvas c(kPreviewWidth, kPreviewHeight);
    PaintGround(c, f, course, field, light);
    PaintMarks(c, f, course, level, light);
    PaintWeather(c, level, light);
    return c.ToPicture();
}

std::vector<uint8_t> EncodePictureDds(const Picture& picture) {
    std::vector<uint8_t> bgra = picture.rgba;
    // Red and blue trade places in a copy, so the caller's picture stays RGBA.
    for (size_t k = 0; k + 3 < bgra.size(); k += 4) std::swap(bgra[k], bgra[k + 2]);
    return EncodeDds(picture.width, picture.height, bgra);
}

}  // namespace designer
