// Effect pictures: the snow puff, muzzle flashes, falling flakes, the
// bullet's snow burst, blood and the bullet hole in ice.
#include "catalogue.h"
#include "noise.h"

namespace forge {

namespace {

Image PaintPuff() {
    Image img(256, 256);
    img.Paint([](float x, float y) {
        // Distances are scaled so that r is 1 at 120 pixels from the centre, 8 pixels short of the
        // sides.
        float r = std::hypot(x - 128, y - 128) / 120;
        float n = Fbm2(x / 40, y / 40, 901, 5);
        // Noise is added to r before the fade, so the rim comes out ragged instead of round. In
        // the middle of a side r is 128 / 120 = 1.07, which leaves nothing visible there unless n
        // drops below about -0.19. The second factor varies the density inside.
        float a = Clamp01((1 - SmoothStep(0.2f, 1.0f, r + n * 0.35f)) * (0.75f + n * 0.4f));
        Rgba c = Mix(Hex(0xFFFFFF), Hex(0xD4E2F0), Clamp01((y - 60) / 200));
        c.a = a;
        return c;
    });
    return img;
}

// A star of flame tongues around a white-hot core; the side view is a cone.
Image PaintFlash(bool side) {
    Image img(128, 128);
    img.Paint([&](float x, float y) {
        float dx = x - 64, dy = y - 64;
        if (side) {
            // Flame bursting rightward from the muzzle at the left.
            dx = x - 16;
            // The cone's half height is 10 pixels at the muzzle and grows by 0.35 per pixel, so
            // 100 pixels out it is 45.
            float spread = 10 + dx * 0.35f;
            float r = std::hypot(std::max(0.0f, dx) / 110, dy / std::max(4.0f, spread));
            float flick = Fbm2(x / 12, y / 12, 912, 3) * 0.25f;
            // The flame is solid up to r + flick = 0.2 and gone at 1.2. The SmoothStep cuts it off
            // behind the muzzle, between x = 10 and x = 20.
            float a = Clamp01(1.2f - r - flick) * SmoothStep(-6, 4, dx);
            Rgba c = Mix(Hex(0xFFFFF0), Hex(0xFF7A10), SmoothStep(0.1f, 0.8f, r));
            c.a = a;
            return c;
        }
        float r = std::hypot(dx, dy) / 60;
        float ang = std::atan2(dy, dx);
        // The cosine of 2.5 times the angle peaks every 72 degrees, which gives five tongues. The
        // sixth power narrows them: before noise a tongue reaches 1.0 (60 pixels) and the gap
        // between two only 0.55 (33 pixels).
        float rays = 0.55f + 0.45f * std::pow(std::fabs(std::cos(ang * 2.5f)), 6.0f) +
                     0.2f * Noise2(ang * 3, 0.5f, 913);
        float a = Clamp01(1.0f - r / rays);
        a = std::pow(a, 0.8f);
        // Dividing by rays makes the colour follow the same star outline as the alpha, so the tips
        // turn orange rather than a plain circle.
        Rgba c = Mix(Hex(0xFFFFF4), Hex(0xFF6A00), SmoothStep(0.05f, 0.7f, r / rays));
        c.a = a;
        return c;
    });
    return img;
}

// Flakes for the dome around the camera: many small soft dots.
Image PaintSnowDome() {
    Image img(256, 256);
    // With a constant seed the flakes depend on the order of the draws. An extra draw anywhere in
    // the loop moves the flakes that follow it.
    Rng rng(920);
    for (int i = 0; i < 420; ++i) {
        float x = rng.Range(0, 256), y = rng.Range(0, 256);
        // The power favours small flakes: a draw of 0.5 gives a radius of about 1.0, well below
        // the largest, 2.8.
        float r = 0.6f + 2.2f * std::pow(rng.Uniform(), 2.5f);
        float a = rng.Range(0.55f, 1.0f);
        img.ShapeIn(x - r - 2, y - r - 2, x + r + 2, y + r + 2,
                    [=](float px, float py) { return SdCircle(px, py, x, y, r); },
                    [=](float px, float py) {
                        float k = Clamp01(1 - std::hypot(px - x, py - y) / (r + 0.8f));
                        return Rgba{1, 1, 1, a * (0.4f + 0.6f * k)};
                    });
    }
    return img;
}

// Snow kicked up by a bullet: a burst fanning upward from the hit point at
// the bottom centre.
Image PaintSnowHit() {
    Image img(64, 128);
    Rng rng(930);
    for (int i = 0; i < 140; ++i) {
        // t is the height in the burst, 0 at the hit point and 1 at the top. The power below 1
        // shifts clumps upward, so a draw of 0.5 lands at 0.62.
        float t = std::pow(rng.Uniform(), 0.7f);
        // The sideways scatter widens with height, from a factor of 3 at y = 124 to 14 at y = 14,
        // and this makes the fan. Clumps also shrink to half size and lose 60% of their opacity on
        // the way up.
        float y = 124 - t * 110, x = 32 + rng.Gauss() * (3 + t * 11);
        float r = rng.Range(2, 6) * (1 - t * 0.5f);
        img.ShapeIn(x - r - 2, y - r - 2, x + r + 2, y + r + 2,
                    [=](float px, float py) { return SdCircle(px, py, x, y, r); },
                    [=](float px, float py) {
                        float k = Clamp01(1 - std::hypot(px - x, py - y) / (r + 1));
                        return Rgba{0.95f, 0.97f, 1.0f, (0.3f + 0.5f * k) * (1 - t * 0.6f)};
                    });
    }
    return img;
}

Image PaintBloodPool() {
    Image img(128, 128);
    img.Paint([](float x, float y) {
        float ang = std::atan2(y - 64, x - 64);
        float r = std::hypot(x - 64, y - 64) / 56;
        // Noise is read along a circle, through the cosine and sine, instead of by the angle
        // itself. The outline therefore meets itself where atan2 jumps from pi to -pi.
        float edge = 0.78f + 0.14f * Noise2(std::cos(ang) * 2 + 5, std::sin(ang) * 2 + 5, 940) +
                     0.08f * Noise2(std::cos(ang) * 6 + 9, std::sin(ang) * 6, 941);
        // Multiplying by 56 turns the relative distance back into pixels, which keeps the edge
        // about as sharp as in the other pictures.
        float a = Coverage((r - edge) * 56);
        float gloss = std::exp(-std::pow(std::hypot(x - 50, y - 48) / 14, 2.0f));
        Rgba c = Mix(Hex(0x5A0306), Hex(0x8E0A0E), Clamp01(1 - r));
        c = Mix(c, Hex(0xE07070), gloss * 0.5f);
        c.a = a * 0.95f;
        return c;
    });
    return img;
}

Image PaintBloodSplat() {
    Image img(128, 128);
    Rng rng(950);
    img.Shape([](float x, float y) { return SdCircle(x, y, 64, 64, 22 + 6 * Noise2(x / 9, y / 9, 951)); }, Hex(0x7A0508));
    for (int i = 0; i < 60; ++i) {
        float ang = rng.Range(0, 6.2832f), dist = 18 + 40 * std::pow(rng.Uniform(), 0.8f);
        float x = 64 + std::cos(ang) * dist, y = 64 + std::sin(ang) * dist;
        // Drops get smaller with distance: the factor is 0.92 at 18 pixels from the centre and
        // 0.29 at 58.
        float r = rng.Range(1, 5) * (1.2f - dist / 64);
        img.ShapeIn(x - 12, y - 12, x + 12, y + 12,
                    [=](float px, float py) {
                        // Each drop is a stroke along its own ray, starting two radii nearer the
                        // centre, so it looks flung outward.
                        return SdSegment(px, py, 64 + std::cos(ang) * (dist - r * 2), 64 + std::sin(ang) * (dist - r * 2), x, y, r);
                    },
                    Mix(Hex(0x6A0406), Hex(0xA01014), rng.Uniform()));
    }
    return img;
}

Image PaintIceHole() {
    Image img(128, 128);
    Rng rng(960);
    // Radial cracks, then the crushed white ring and the dark hole.
    for (int i = 0; i < 11; ++i) {
        float ang = rng.Range(0, 6.2832f), len = rng.Range(30, 60);
        float x = 64, y = 64;
        for (int seg = 0; seg < 5; ++seg) {
            // The jitter is applied to the crack's first direction, not to the previous segment's,
            // so a crack zigzags but cannot curl back.
            float a = ang + rng.Range(-0.3f, 0.3f);
            float nx = x + std::cos(a) * len / 5, ny = y + std::sin(a) * len / 5;
            img.Stroke(x, y, nx, ny, 1.2f - seg * 0.15f, Hex(0xF4FAFF, 0.9f));
            x = nx;
            y = ny;
        }
    }
    img.Shape([](float x, float y) { return SdCircle(x, y, 64, 64, 14 + 3 * Noise2(x / 5, y / 5, 961)); },
              [](float x, float y) { return Rgba{0.93f, 0.97f, 1.0f, Clamp01(1 - std::hypot(x - 64, y - 64) / 20) + 0.35f}; });
    img.Shape([](float x, float y) { return SdCircle(x, y, 64, 64, 5.5f); },
              [](float x, float y) { return Mix(Hex(0x0A1A2A), Hex(0x3A5A78), std::hypot(x - 64, y - 64) / 6); });
    return img;
}

}  // namespace

// The sizes repeat those each painter gives its Image, so change both together. The flashes are
// wrapped in lambdas because PaintFlash needs an argument, while the other painters take none.
void AddEffects(std::vector<PictureRecipe>& out) {
    out.push_back({"poof1.dds", 256, 256, Key::kBlack, PaintPuff});
    out.push_back({"gunflsh.dds", 128, 128, Key::kBlack, [] { return PaintFlash(false); }});
    out.push_back({"gunflsh2.dds", 128, 128, Key::kBlack, [] { return PaintFlash(true); }});
    out.push_back({"snowdome.dds", 256, 256, Key::kBlack, PaintSnowDome});
    out.push_back({"snowhit2.dds", 64, 128, Key::kBlack, PaintSnowHit});
    out.push_back({"bludpool.dds", 128, 128, Key::kBlack, PaintBloodPool});
    out.push_back({"bloodhit.dds", 128, 128, Key::kBlack, PaintBloodSplat});
    out.push_back({"iceshot.dds", 128, 128, Key::kBlack, PaintIceHole});
}

}  // namespace forge
