// The full-screen pictures: the loading picture, the course-return picture
// (also laid faintly over the main menu), the menu backdrop and the credits
// strip. Each is painted once at 1024 x 1024 and cut into its quarters.
#include <memory>
#include <mutex>

#include "catalogue.h"
#include "noise.h"
#include "palette.h"

namespace forge {

namespace {

// A ridge line across the picture: the y of the skyline at x.
float Ridge(float x, float base, float height, float scale, uint32_t seed) {
    // Sums six octaves, each half as strong and 2.1 times as fine as the last. Dividing by the
    // summed weights keeps the skyline between base - height and base while the noise stays within
    // [-1, 1]; the farthest loading ridge then lies between y 200 and 430.
    float n = 0, amp = 1, freq = scale, norm = 0;
    for (int i = 0; i < 6; ++i) {
        // Folding the noise at zero turns each crossing into a sharp crest of value 1; squaring
        // then narrows the crests and flattens the valleys.
        float v = 1 - std::fabs(Noise2(x * freq, 0.5f + i * 3.1f, seed + i));  // ridged peaks
        n += v * v * amp;
        norm += amp;
        amp *= 0.5f;
        freq *= 2.1f;
    }
    return base - height * (n / norm);
}

// Snow-covered rock under a skyline, lit from the upper left, fading into
// the haze with distance (haze 0 near, 1 gone).
Rgba MountainColour(float x, float y, float ridge, float haze, Rgba hazeColour, uint32_t seed) {
    // Depth grows downwards from the skyline, and the noise below is sampled with it, so the
    // streaks follow the ridge's outline.
    float depth = y - ridge;
    float streak = Fbm2(x * 0.018f + depth * 0.012f, depth * 0.035f, seed, 5);
    // The depth term bares more rock lower down: at depth 200 it adds 0.32, which outweighs the
    // 0.12 offset that keeps the summits mostly white.
    float rock = SmoothStep(0.05f, 0.35f, streak + depth * 0.0016f - 0.12f);
    float light = 0.5f + 0.5f * Fbm2(x * 0.006f - depth * 0.004f, depth * 0.01f, seed + 9, 3);
    Rgba snow = Mix(Hex(0x9DB6D6), Hex(0xF4F8FF), SmoothStep(0.25f, 0.75f, light));
    Rgba stone = Mix(Hex(0x2A3550), Hex(0x55627E), light);
    Rgba c = Mix(snow, stone, rock * 0.85f);
    c = Scale(c, 1.0f - 0.25f * SmoothStep(0, 400, depth));
    // Haze is mixed in last so that it also washes out the shading.
    return Mix(c, hazeColour, haze);
}

// Painted from back to front: sky, three ridges, slope, pines, title, then the message band.
// Moving a step changes what hides what.
Image PaintLoadingPicture() {
    Image img(1024, 1024);
    const Rgba skyTop = Hex(0x0B2250), skyMid = Hex(0x3D6FB0), horizon = Hex(0xF2D2C0);
    img.Paint([&](float x, float y) {
        float t = Clamp01(y / 470);
        // Two gradients share skyMid at t = 0.6, which is y 282, so there is no visible seam.
        // Below y 470 the colour stays at horizon.
        Rgba c = t < 0.6f ? Mix(skyTop, skyMid, t / 0.6f) : Mix(skyMid, horizon, (t - 0.6f) / 0.4f);
        float sun = std::exp(-std::hypot(x - 770, y - 330) / 140);
        c = Mix(c, Hex(0xFFF1D8), sun * 0.8f);
        float cloud = Fbm2(x * 0.004f, y * 0.012f, 77, 5);
        // Clouds keep full strength down to t = 0.3, about y 141, then thin to 0.3 of it at the
        // horizon.
        c = Mix(c, Hex(0xF6EEF0), SmoothStep(0.1f, 0.5f, cloud) * 0.35f * Clamp01(1.3f - t));
        return c;
    });
    struct Layer {
        float base, height, scale, haze;
        uint32_t seed;
    };
    // Listed from farthest to nearest: the base drops down the picture and the haze thins, and
    // each ridge covers the foot of the one before.
    const Layer layers[] = {{430, 230, 0.0045f, 0.55f, 3}, {520, 200, 0.006f, 0.3f, 5}, {640, 170, 0.008f, 0.1f, 8}};
    for (const Layer& l : layers) {
        // Colour and coverage call Ridge with the same arguments; if they differed, the shading
        // would no longer follow the cut edge.
        img.Layer([&](float x, float y) {
            return MountainColour(x, y, Ridge(x, l.base, l.height, l.scale, l.seed), l.haze,
                                  Hex(0xC9D6EA), l.seed);
        }, [&](float x, float y) { return Coverage(Ridge(x, l.base, l.height, l.scale, l.seed) - y); });
    }
    // The foreground slope sweeping down to the right, and its pines.
    auto slope = [](float x) { return 700 - x * 0.12f + 25 * std::sin(x * 0.008f); };
    img.Layer([](float x, float y) {
        float n = Fbm2(x * 0.01f, y * 0.03f, 91, 4);
        Rgba c = Mix(Hex(0xFFFFFF), Hex(0xB9CDE4), Clamp01(0.5f + n));
        return Scale(c, 1.0f - 0.15f * Clamp01((y - 700) / 300));
    }, [&](float x, float y) { return Coverage(slope(x) - y); });
    // A fixed seed plants the same pines on every run. Adding or reordering draws in the loop
    // moves all the later trees.
    Rng rng(1234);
    for (int i = 0; i < 26; ++i) {
        float tx = rng.Range(-20, 520), s = rng.Range(0.6f, 1.3f);
        float ty = slope(tx) + 8;
        float hgt = 150 * s, wid = 42 * s;
        // The box limits the area painted for each tree. The widest tier reaches 0.99 of wid to
        // either side, so 1.2 leaves room for its soft edge.
        img.ShapeIn(tx - wid * 1.2f, ty - hgt - 2, tx + wid * 1.2f, ty + 20 * s, [=](float x, float y) {
            float d = SdBox(x, y, tx, ty - 8, 3 * s, 10 * s);
            // Each tier is 0.65 of the height tall but starts only 0.2 below the last, so they
            // overlap; taking the smallest distance merges them with the trunk.
            for (int tier = 0; tier < 4; ++tier) {
                float top = ty - hgt + tier * hgt * 0.2f, bottom = ty - hgt * 0.35f + tier * hgt * 0.2f;
                float half = wid * (0.45f + tier * 0.18f);
                d = std::min(d, SdPolygon(x, y, {{tx, top}, {tx + half, bottom}, {tx - half, bottom}}));
            }
            return d;
        }, [=](float x, float y) {
            float snow = Noise2(x * 0.2f, y * 0.3f, 17) > 0.35f ? 0.6f : 0.0f;
            // Snow patches favour the left, the lit side: the weight is 1 at the left edge, 0.6 at
            // the trunk and 0 at the right edge.
            return Mix(Hex(0x0E2A2A), Hex(0xE8F0FA), snow * Clamp01((tx - x) / wid + 0.6f));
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
    // Measured once the style is complete, because size and tracking affect the width that
    // centring relies on.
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
                  // The three ramps multiply, so the band is clear left of x 470 and outside y 696
                  // to 764, and reaches 0.72 only where all of them are full.
                  return 0.72f * SmoothStep(470, 620, x) * SmoothStep(696, 708, y) * (1 - SmoothStep(752, 764, y));
              });
    // A hairline along the band's top edge, using the same left-hand ramp so both fade in
    // together.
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
        // The noise varies five times faster down than across, which stretches it into flat
        // streaks; the small y term in the first coordinate tilts them.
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
            // Arms stand 60 degrees apart, and the hexagon below uses the same step, so its
            // corners lie on the arms.
            float a = arm * 3.14159265f / 3, ca = std::cos(a), sa = std::sin(a);
            d = std::min(d, SdSegment(x, y, cx, cy, cx + ca * 230, cy + sa * 230, 7));
            for (float along : {80.0f, 140.0f, 190.0f}) {
                // Twigs shorten towards the tip: 50 long at 80 along the arm, 35 at 140 and 22.5
                // at 190.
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
    // The pale blue halo is the crystal grown by 6, drawn first so that the crystal covers its
    // middle.
    img.Shape([&](float x, float y) { return crystal(x, y) - 6; }, Hex(0x6FA8D8, 0.35f));
    img.Shape(crystal, [](float, float y) { return Mix(Hex(0xFFFFFF), Hex(0xCFE6FA), Clamp01((y - 150) / 460)); });
    Rng rng(808);
    for (int i = 0; i < 900; ++i) {
        // Separate declarations fix the order of the draws. Keep at most one draw inside the
        // Stroke call, since C++ leaves the order of argument evaluation open and the flakes could
        // differ between compilers.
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
        // The left corners lie at x -10, outside the picture, so the cyan rim shows only on the
        // other sides.
        return SdPolygon(x, y, {{-10, 148}, {668, 148}, {628, 574}, {-10, 574}});
    };
    img.Shape([&](float x, float y) { return panel(x, y) - 2; }, Hex(kCyan, 0.8f));
    img.Shape(panel, [](float x, float y) {
        Rgba c = Mix(Hex(0x0E2446), Hex(0x081428), Clamp01((y - 148) / 426));
        float frost = Fbm2(x * 0.02f, y * 0.02f, 61, 4);
        c = Mix(c, Hex(0x3A6A9A), SmoothStep(0.2f, 0.7f, frost) * 0.25f);
        // Set after the mixes, which would otherwise blend alpha as well. The glass thins from
        // 0.78 at the left to 0.5 by x 660.
        c.a = Lerp(0.78f, 0.5f, SmoothStep(0, 660, x));
        return c;
    });
    // Accent bars: orange along the panel's top, thin ice lines between the
    // groups of items.
    img.Shape([](float x, float y) { return SdPolygon(x, y, {{0, 140}, {300, 140}, {292, 147}, {0, 147}}); },
              Hex(kOrange));
    // Each line fades out between x 360 and 560, so the cut at 560 falls where it is already
    // invisible.
    for (float ly : {378.0f, 522.0f})
        img.Layer([](float, float) { return Hex(kCyan, 0.4f); },
                  [ly](float x, float y) { return x > 24 && x < 560 ? Coverage(std::fabs(y - ly) - 0.5f) * (1 - SmoothStep(360, 560, x)) : 0.0f; });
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
    // Centre and half-sizes put the plate at x 4 to 240 and y 5 to 59, inside the 256 x 64 strip.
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

// Copies one 512 x 512 tile: qx 1, qy 0 takes columns 512 to 1023 of the upper half. The whole
// must be 1024 square.
Image Quarter(const Image& whole, int qx, int qy) {
    Image q(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) q.at(x, y) = whole.at(qx * 512 + x, qy * 512 + y);
    return q;
}

// Each big picture is painted once and shared by its quarters, whichever
// worker asks first.
std::function<Image()> QuarterOf(std::shared_ptr<std::once_flag> once, std::shared_ptr<Image> whole,
                                 Image (*paint)(), int qx, int qy) {
    // Captures by value, so each closure holds a share of the flag and the picture, and both live
    // as long as any closure does.
    return [=] {
        // Other callers wait here until the painting is done, and afterwards the picture is only
        // read. If paint throws, the flag stays unset and the next caller tries again.
        std::call_once(*once, [&] { *whole = paint(); });
        return Quarter(*whole, qx, qy);
    };
}

// Makes a new flag and picture for each call; sharing one flag between two pictures would leave
// the second unpainted.
void AddQuartered(std::vector<PictureRecipe>& out, const std::string& prefix, const char* suffix, Key key,
                  Image (*paint)(), int count) {
    auto once = std::make_shared<std::once_flag>();
    auto whole = std::make_shared<Image>();
    // Tiles are numbered from 1 in reading order: 1 is top left, 2 top right, 3 bottom left, 4
    // bottom right. A count above 4 would read past the bottom of the picture.
    for (int n = 1; n <= count; ++n)
        out.push_back({prefix + std::to_string(n) + suffix, 512, 512, key,
                       QuarterOf(once, whole, paint, (n - 1) % 2, (n - 1) / 2)});
}

}  // namespace

// Only registers recipes; painting waits until one is run. The menu backdrop registers three
// tiles, leaving out the bottom right one, and the credits strip is small enough to go in whole.
void AddScreens(std::vector<PictureRecipe>& out) {
    AddQuartered(out, "LoadScr/ScreenA", ".jpg", Key::kNone, PaintLoadingPicture, 4);
    AddQuartered(out, "ScrTex/wreset", ".jpg", Key::kNone, PaintCourseReturnPicture, 4);
    AddQuartered(out, "ScrTex/opt", ".dds", Key::kBlack, PaintMenuBackdrop, 3);
    out.push_back({"credits.dds", 256, 64, Key::kBlack, PaintCredits});
}

}  // namespace forge
