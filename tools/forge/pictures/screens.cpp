// The full-screen pictures: the loading picture, the course-return picture
// (also laid faintly over the main menu), the menu backdrop and the credits
// strip. Each is painted once at 1024 x 1024 and cut into its quarters.
#include <memory>
#include <mutex>
#include <numbers>

#include "catalogue.h"
#include "noise.h"
#include "palette.h"

namespace forge {

namespace {

// A ridge line across the picture: the y of the skyline at x. Few octaves
// keep the big peaks clean; detail comes from the shading.
float Ridge(float x, float base, float height, float scale, uint32_t seed, int octaves = 5) {
    float n = 0, amp = 1, freq = scale, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        float v = 1 - std::fabs(Noise2(x * freq, 0.5f + i * 3.1f, seed + i));  // ridged peaks
        n += v * v * amp;
        norm += amp;
        amp *= 0.45f;
        freq *= 2.2f;
    }
    return base - height * (n / norm);
}

// One mountain range: its skyline worked out once per column.
struct Range {
    std::vector<float> ridge, facing;
    float haze;
    uint32_t seed;
    Range(float base, float height, float scale, float haze_, uint32_t seed_) : haze(haze_), seed(seed_) {
        for (int x = 0; x < 1024; ++x) {
            ridge.push_back(Ridge(x + 0.5f, base, height, scale, seed));
            float a = Ridge(x - 4.5f, base, height, scale, seed, 3), b = Ridge(x + 5.5f, base, height, scale, seed, 3);
            facing.push_back(std::tanh((b - a) / 10 * 2.5f));  // > 0: the face turns toward the sun
        }
    }
    // Snow over rock: faces toward the sun (right) lit, the others in blue
    // shadow, rock in vertical gullies, fading into the haze with distance.
    Rgba Colour(float x, float y) const {
        float depth = y - ridge[size_t(std::clamp(int(x), 0, 1023))];
        // Lower down, a face belongs to the spur of a peak to one side:
        // wander sideways with depth to find whose slope it is.
        float drift = Fbm2(x * 0.012f, y * 0.012f, seed + 11, 3) * depth * 0.9f;
        int col = std::clamp(int(x + drift), 0, 1023);
        float face = facing[size_t(col)] * (1 - 0.5f * SmoothStep(0, 200, depth));
        float light = Clamp01(0.55f + 0.45f * (face + 0.35f * Fbm2(x * 0.02f, y * 0.01f, seed + 3, 3)));
        Rgba snow = Mix(Hex(0x8FA8CC), Hex(0xF6F9FF), light);
        float gully = Fbm2(x * 0.045f, y * 0.008f, seed + 7, 4);
        float rock = SmoothStep(0.25f, 0.45f, gully + depth * 0.0008f) * SmoothStep(8, 40, depth);
        Rgba stone = Mix(Hex(0x2C3852), Hex(0x5C6A86), light);
        Rgba c = Mix(snow, stone, rock * 0.8f);
        // Valley mist gathers at the foot of each range.
        return Mix(c, Hex(0xC4D4EA), std::max(haze, 0.6f * SmoothStep(40, 220, depth)));
    }
    float Cover(float x, float y) const { return Coverage(ridge[size_t(std::clamp(int(x), 0, 1023))] - y); }
};

Image PaintLoadingPicture() {
    Image img(1024, 1024);
    const Rgba skyTop = Hex(0x0B2250), skyMid = Hex(0x3D6FB0), horizon = Hex(0xF2D2C0);
    img.Paint([&](float x, float y) {
        float t = Clamp01(y / 470);
        Rgba c = t < 0.6f ? Mix(skyTop, skyMid, t / 0.6f) : Mix(skyMid, horizon, (t - 0.6f) / 0.4f);
        float sun = std::exp(-std::hypot(x - 770, y - 330) / 140);
        c = Mix(c, Hex(0xFFF1D8), sun * 0.8f);
        float cloud = Fbm2(x * 0.004f, y * 0.012f, 77, 5);
        c = Mix(c, Hex(0xF6EEF0), SmoothStep(0.1f, 0.5f, cloud) * 0.35f * Clamp01(1.3f - t));
        return c;
    });
    const Range ranges[] = {{440, 200, 0.0028f, 0.55f, 3}, {540, 190, 0.0042f, 0.28f, 5}, {660, 150, 0.006f, 0.08f, 8}};
    for (const Range& r : ranges)
        img.Layer([&](float x, float y) { return r.Colour(x, y); }, [&](float x, float y) { return r.Cover(x, y); });
    // The foreground slope sweeping down to the right, and its pines.
    auto slope = [](float x) { return 700 - x * 0.12f + 25 * std::sin(x * 0.008f); };
    img.Layer([](float x, float y) {
        float n = Fbm2(x * 0.01f, y * 0.03f, 91, 4);
        Rgba c = Mix(Hex(0xFFFFFF), Hex(0xB9CDE4), Clamp01(0.5f + n));
        return Scale(c, 1.0f - 0.15f * Clamp01((y - 700) / 300));
    }, [&](float x, float y) { return Coverage(slope(x) - y); });
    Rng rng(1234);
    for (int i = 0; i < 26; ++i) {
        float tx = rng.Range(-20, 520), s = rng.Range(0.6f, 1.3f);
        float ty = slope(tx) + 8;
        float hgt = 150 * s, wid = 42 * s;
        img.ShapeIn(tx - wid * 1.2f, ty - hgt - 2, tx + wid * 1.2f, ty + 20 * s, [=](float x, float y) {
            float d = SdBox(x, y, tx, ty - 8, 3 * s, 10 * s);
            for (int tier = 0; tier < 4; ++tier) {
                float top = ty - hgt + tier * hgt * 0.2f, bottom = ty - hgt * 0.35f + tier * hgt * 0.2f;
                float half = wid * (0.45f + tier * 0.18f);
                d = std::min(d, SdPolygon(x, y, {{tx, top}, {tx + half, bottom}, {tx - half, bottom}}));
            }
            return d;
        }, [=](float x, float y) {
            // Snow lies along the top of each tier, more on the sunny side.
            float tierPos = std::fmod((y - (ty - hgt)) / (hgt * 0.2f) + 10, 1.0f);
            float snow = SmoothStep(0.35f, 0.1f, tierPos) * (0.5f + 0.5f * Noise2(x * 0.3f, y * 0.3f, 17));
            Rgba needles = Mix(Hex(0x0B2622), Hex(0x1E4A3A), Clamp01((x - tx) / wid + 0.5f));
            return Mix(needles, Hex(0xEAF2FC), snow * 0.8f);
        });
    }
    // The title with a frosty glow.
    Lettering title = AnnouncementLettering();
    title.font = "DejaVu Sans:bold:oblique";
    title.size = 132;
    title.top = Hex(0xFFFFFF);
    title.bottom = Hex(0x7CCBFF);
    title.outline = Hex(kNavy);
    title.outlineRadius = 5;
    title.glow = Hex(0x9FDcFF, 0.55f);
    title.glowRadius = 12;
    title.tracking = 2;
    float w = MeasureLettering("FROSTRIKE", title);
    DrawLettering(img, "FROSTRIKE", title, (1024 - w) / 2, 200, 960);
    Lettering tag = MenuLettering();
    tag.size = 24;
    tag.tracking = 6;
    tag.outlineRadius = 2;
    tag.glowRadius = 3;
    float tw = MeasureLettering("RIDE FAST.  SHOOT FIRST.", tag);
    DrawLettering(img, "RIDE FAST.  SHOOT FIRST.", tag, (1024 - tw) / 2, 250);
    // A calm dark band where the loading message is written.
    img.Layer([](float, float) { return Hex(0x061226); },
              [](float x, float y) {
                  return 0.72f * SmoothStep(470, 620, x) * SmoothStep(696, 708, y) * (1 - SmoothStep(752, 764, y));
              });
    img.Layer([](float, float) { return Hex(kCyan, 0.8f); },
              [](float x, float y) { return SmoothStep(470, 620, x) * Coverage(std::fabs(y - 707) - 0.6f); });
    return img;
}

// Blowing snow over a frosted white: the picture the screen fades to while
// the rider is put back on the course.
Image PaintCourseReturnPicture() {
    Image img(1024, 1024);
    img.Paint([](float x, float y) {
        float r = std::hypot(x - 560, y - 380) / 720;
        Rgba c = Mix(Hex(0xFFFFFF), Hex(0x9EC4E6), SmoothStep(0.1f, 1.0f, r));
        float gust = Fbm2(x * 0.004f + y * 0.002f, y * 0.02f, 404, 5);
        c = Mix(c, Hex(0xFFFFFF), SmoothStep(0.0f, 0.5f, gust) * 0.5f);
        float frost = Fbm2(x * 0.03f, y * 0.03f, 405, 4);
        c = Mix(c, Hex(0xDCEBF8), SmoothStep(0.2f, 0.6f, frost) * 0.3f);
        return c;
    });
    // A big six-armed crystal on the right, where the menu shows it most.
    auto crystal = [](float x, float y) {
        float cx = 790, cy = 380, d = 1e9f;
        for (int arm = 0; arm < 6; ++arm) {
            float a = arm * std::numbers::pi_v<float> / 3, ca = std::cos(a), sa = std::sin(a);
            d = std::min(d, SdSegment(x, y, cx, cy, cx + ca * 230, cy + sa * 230, 7));
            for (float along : {80.0f, 140.0f, 190.0f}) {
                float bx = cx + ca * along, by = cy + sa * along, len = 70 - along * 0.25f;
                for (float side : {-1.0f, 1.0f}) {
                    float b = a + side * 0.9f;
                    d = std::min(d, SdSegment(x, y, bx, by, bx + std::cos(b) * len, by + std::sin(b) * len, 4.5f));
                }
            }
        }
        std::vector<std::pair<float, float>> hex;
        for (int i = 0; i < 6; ++i) hex.push_back({cx + 46 * std::cos(i * 1.0471976f), cy + 46 * std::sin(i * 1.0471976f)});
        return std::min(d, SdPolygon(x, y, hex));
    };
    img.ShapeIn(540, 130, 1024, 630, [&](float x, float y) { return crystal(x, y) - 5; }, Hex(0x8FBCE4, 0.18f));
    img.ShapeIn(540, 130, 1024, 630, crystal, [](float, float y) { return WithAlpha(Mix(Hex(0xFFFFFF), Hex(0xDCEEFC), Clamp01((y - 150) / 460)), 0.6f); });
    Rng rng(808);
    for (int i = 0; i < 900; ++i) {
        float fx = rng.Range(0, 1024), fy = rng.Range(0, 1024), r = rng.Range(0.6f, 2.6f);
        float len = rng.Range(4, 22);
        img.Stroke(fx, fy, fx + len, fy + len * 0.3f, r, Hex(0xFFFFFF, rng.Range(0.4f, 0.9f)));
    }
    return img;
}

// The menus' backdrop: the title top left and a dark glass panel behind the
// items; the rest stays clear so the live scene shows through.
Image PaintMenuBackdrop() {
    Image img(1024, 1024);
    // A letterbox shade along the top of the whole screen.
    img.Layer([](float, float) { return Hex(0x040A16); },
              [](float, float y) { return 0.55f * (1 - SmoothStep(0, 120, y)); });
    auto panel = [](float x, float y) {
        // Only three quarters exist: below row 512 the panel stays left of 512.
        return SdPolygon(x, y, {{-10, 148}, {668, 148}, {642, 430}, {511, 510}, {498, 574}, {-10, 574}});
    };
    img.Shape([&](float x, float y) { return panel(x, y) - 2; }, Hex(kCyan, 0.8f));
    img.Shape(panel, [](float x, float y) {
        Rgba c = Mix(Hex(0x0E2446), Hex(0x081428), Clamp01((y - 148) / 426));
        float frost = Fbm2(x * 0.02f, y * 0.02f, 61, 4);
        c = Mix(c, Hex(0x3A6A9A), SmoothStep(0.2f, 0.7f, frost) * 0.25f);
        c.a = Lerp(0.78f, 0.5f, SmoothStep(0, 660, x));
        return c;
    });
    // An orange accent bar along the panel's top.
    img.Shape([](float x, float y) { return SdPolygon(x, y, {{0, 140}, {300, 140}, {292, 147}, {0, 147}}); },
              Hex(kOrange));
    Lettering title = AnnouncementLettering();
    title.size = 74;
    title.top = Hex(0xFFFFFF);
    title.bottom = Hex(0x7CCBFF);
    title.outline = Hex(kNavy);
    title.outlineRadius = 3;
    title.glow = Hex(0x5CC8FF, 0.5f);
    title.glowRadius = 7;
    title.tracking = 2;
    DrawLettering(img, "FROSTRIKE", title, 30, 112, 600);
    Lettering sub = HudLabelLettering();
    sub.size = 15;
    sub.tracking = 5;
    DrawLettering(img, "EXTREME SNOWBOARDING WITH ATTITUDE", sub, 36, 134, 520);
    return img;
}

Image PaintCredits() {
    Image img(256, 64);
    img.Shape([](float x, float y) { return SdBox(x, y, 122, 32, 118, 27, 8); }, Hex(0x081428, 0.55f));
    Lettering name = AnnouncementLettering();
    name.size = 30;
    name.top = Hex(0xFFFFFF);
    name.bottom = Hex(0x7CCBFF);
    name.outline = Hex(kNavy);
    name.tracking = 1;
    DrawLettering(img, "FROSTRIKE", name, 14, 36, 220);
    Lettering line = MenuLettering();
    line.size = 11;
    line.tracking = 0.6f;
    DrawLettering(img, "a Quillmarsh game  -  forged, not found", line, 16, 52, 220);
    return img;
}

Image Quarter(const Image& whole, int qx, int qy) {
    Image q(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) q.at(x, y) = whole.at(qx * 512 + x, qy * 512 + y);
    return q;
}

// Each big picture is painted once and shared by its quarters, whichever
// worker asks first; the later quarters are marked to run late, so that
// usually the first has painted it by then.
std::function<Image()> QuarterOf(std::shared_ptr<std::once_flag> once, std::shared_ptr<Image> whole,
                                 Image (*paint)(), int qx, int qy) {
    return [=] {
        std::call_once(*once, [&] { *whole = paint(); });
        return Quarter(*whole, qx, qy);
    };
}

void AddQuartered(std::vector<PictureRecipe>& out, const std::string& prefix, const char* suffix, Key key,
                  Image (*paint)(), int count) {
    auto once = std::make_shared<std::once_flag>();
    auto whole = std::make_shared<Image>();
    for (int n = 1; n <= count; ++n)
        out.push_back({prefix + std::to_string(n) + suffix, 512, 512, key,
                       QuarterOf(once, whole, paint, (n - 1) % 2, (n - 1) / 2), n > 1});
}

}  // namespace

void AddScreens(std::vector<PictureRecipe>& out) {
    AddQuartered(out, "LoadScr/ScreenA", ".jpg", Key::kNone, PaintLoadingPicture, 4);
    AddQuartered(out, "ScrTex/wreset", ".jpg", Key::kNone, PaintCourseReturnPicture, 4);
    AddQuartered(out, "ScrTex/opt", ".dds", Key::kBlack, PaintMenuBackdrop, 3);
    out.push_back({"credits.dds", 256, 64, Key::kBlack, PaintCredits});
}

}  // namespace forge
