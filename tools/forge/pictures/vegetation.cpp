// Trees: the branch sheet of the 3D pine, two bare trees and two flat pines
// as cut-outs on the black key.
#include "catalogue.h"
#include "noise.h"

namespace forge {

namespace {

// A pine frond: a twig with needles either side, drawn into img.
void Frond(Image& img, float x0, float y0, float angle, float length, float width, uint32_t seed) {
    Rng rng(seed);
    float ca = std::cos(angle), sa = std::sin(angle);
    float x1 = x0 + ca * length, y1 = y0 + sa * length;
    img.Stroke(x0, y0, x1, y1, 1.6f, Hex(0x4A3220));
    // One pair of needles per 1.6 pixels of twig: a length of 100 gives 62 pairs.
    int needles = int(length / 1.6f);
    for (int i = 0; i < needles; ++i) {
        float t = float(i) / needles;
        float bx = x0 + ca * length * t, by = y0 + sa * length * t;
        // Needles shorten towards the tip, down to about a quarter of the width. Halfway along a
        // frond of width 16 they reach 10 pixels before the random cut.
        float reach = width * (1 - t * 0.75f) * rng.Range(0.7f, 1.0f);
        for (float side : {-1.0f, 1.0f}) {
            // The 0.25 turns both sides the same way, so the needles of side -1 stand 0.45 to 0.85
            // radians off the twig and those of side 1 stand 0.95 to 1.35 off it.
            float na = angle + side * rng.Range(0.7f, 1.1f) + 0.25f;
            float ex = bx + std::cos(na) * reach, ey = by + std::sin(na) * reach;
            Rgba c = Mix(Hex(0x0F3A22), Hex(0x3F7A40), rng.Uniform());
            if (side < 0 && rng.Uniform() < 0.35f) c = Mix(c, Hex(0xF2F7FF), 0.8f);  // snow on the upper needles
            img.Stroke(bx, by, ex, ey, 0.7f, c);
        }
    }
}

Image PaintPineSheet() {
    Image img(512, 256);
    // Left half: a branch card of several fronds from one bough.
    Rng rng(801);
    img.Shape([](float x, float y) { return SdSegment(x, y, 6, 128, 250, 118, 3); }, Hex(0x3E2A1A));
    for (int i = 0; i < 14; ++i) {
        float t = 0.05f + i / 14.0f * 0.9f;
        // Follows the bough drawn above, from (6, 128) to (250, 118), so each frond is rooted on
        // it; a change to one line needs the other changed too.
        float bx = 6 + 244 * t, by = 128 - 10 * t;
        float side = (i % 2) ? -1.0f : 1.0f;
        Frond(img, bx, by, side * rng.Range(0.5f, 1.0f) - 0.05f, rng.Range(60, 100) * (1.1f - t * 0.5f), 16,
              810 + i);
    }
    // Drawn last and along the bough's own slope, 10 up over 244 across, so its needles cover the
    // bough and the roots of the other fronds.
    Frond(img, 6, 128, -0.04f, 250, 20, 830);
    // Right half: bark for the trunk, full and opaque.
    for (int y = 0; y < 256; ++y)
        for (int x = 256; x < 512; ++x) {
            float u = (x - 256) / 256.0f, v = y / 256.0f;
            // Ten noise cells across but two down stretch the ridges upright, and the absolute
            // value folds the noise into sharp creases at zero.
            float ridges = std::fabs(Noise2(u * 10, v * 2, 840, 10));
            float n = Fbm2(u * 8, v * 8, 841, 4, 8);
            Rgba c = Mix(Hex(0x2E1E12), Hex(0x7A5A3E), Clamp01(ridges * 1.2f + n * 0.3f));
            img.at(x, y) = c;
        }
    return img;
}

// Draws one tapering limb, then calls itself from the limb's end for thinner, shorter ones until
// depth or length runs out.
void Branch(Image& img, Rng& rng, float x, float y, float angle, float length, float width, int depth) {
    float ex = x + std::cos(angle) * length, ey = y + std::sin(angle) * length;
    float w0 = width, w1 = width * 0.65f;
    // The limb is up to width thick on either side of its centre line, so the box handed to
    // ShapeIn needs this margin or the edges would be cut off.
    float m = width + 2;
    img.ShapeIn(std::min(x, ex) - m, std::min(y, ey) - m, std::max(x, ex) + m, std::max(y, ey) + m, [=](float px, float py) {
        float d = SdSegment(px, py, x, y, ex, ey, 0);
        float t = Clamp01(((px - x) * (ex - x) + (py - y) * (ey - y)) / (length * length));
        return d - Lerp(w0, w1, t);
    }, [=](float px, float py) {
        // Snow lies on the upper side of each limb.
        float nx = -(ey - y) / length, ny = (ex - x) / length;
        // Rows count downwards, so a negative ny points up. Without the flip, limbs growing to the
        // right would carry their snow underneath.
        if (ny > 0) nx = -nx, ny = -ny;
        float side = (px - x) * nx + (py - y) * ny;
        Rgba bark = Mix(Hex(0x2A1C12), Hex(0x5A4230), Clamp01(0.5f + Noise2(px * 0.3f, py * 0.3f, 850)));
        return Mix(bark, Hex(0xF0F5FC), SmoothStep(0.1f, 0.6f, side / std::max(0.8f, w0)) * 0.85f);
    });
    if (depth == 0 || length < 4) return;
    // Started at depth 7, the first four levels fork in two and give 16 limbs at depth 3. Two or
    // three children each from there allow at most 16 * 27 = 432 twigs at depth 0.
    int kids = depth > 3 ? 2 : rng.Int(2, 3);
    for (int k = 0; k < kids; ++k) {
        float spread = rng.Range(0.25f, 0.6f) * (k % 2 ? -1.0f : 1.0f);
        Branch(img, rng, ex, ey, angle + spread + rng.Range(-0.15f, 0.15f), length * rng.Range(0.62f, 0.8f), w1 * 0.8f,
               depth - 1);
    }
}

Image PaintBareTree(int size, uint32_t seed) {
    Image img(size, size);
    Rng rng(seed);
    float s = size / 256.0f;
    // Minus a quarter turn is straight up. Lengths scale with the picture, but Branch stops at 4
    // real pixels, so the 512 tree can grow finer twigs than the 256 one.
    Branch(img, rng, size * 0.5f, size - 2.0f, -1.5708f + rng.Range(-0.08f, 0.08f), 70 * s, 6 * s, 7);
    return img;
}

Image PaintFlatPine(int size, uint32_t seed) {
    Image img(size, size);
    Rng rng(seed);
    float s = size / 256.0f, cx = size * 0.5f;
    img.Shape([=](float x, float y) { return SdBox(x, y, cx, 236 * s, 6 * s, 20 * s); }, Hex(0x3A2616));
    const int tiers = 6;
    for (int t = 0; t < tiers; ++t) {
        // Each tier is 70 tall but starts 32 below the last, so it is painted over the lower part
        // of the one above: 8 to 78, then 40 to 110.
        float top = (8 + t * 32) * s, bottom = top + 70 * s;
        float half = (24 + t * 17) * s;
        float jag = rng.Range(0, 10);
        img.Shape([=](float x, float y) {
            // Adding to the distance pulls the edge inwards, by 0 to 6 scaled pixels at the very
            // bottom and by nothing more than 8 above it.
            float d = SdPolygon(x, y, {{cx, top}, {cx + half, bottom}, {cx - half, bottom}});
            // A ragged lower edge of needle clumps.
            return d + Clamp01((y - (bottom - 8 * s)) / (8 * s)) * (3 * s) * (1 + std::sin(x * 0.5f / s + jag));
        }, [=](float x, float y) {
            float shade = Clamp01(0.6f + (cx - x) / (half * 2.5f));
            Rgba c = Mix(Hex(0x0B2A1A), Hex(0x2F6A3A), shade);
            float n = Noise2(x * 0.15f / s, y * 0.15f / s, seed + t);
            float snowLine = top + (bottom - top) * (0.35f + 0.2f * n);
            // The edges are given in falling order, so snow is full above the line and gone below
            // it. The slope term raises the line away from the trunk: 40 pixels out it lies 10
            // rows higher.
            float snow = SmoothStep(snowLine + 4 * s, snowLine - 4 * s, y + std::fabs(x - cx) * 0.25f);
            return Mix(c, Hex(0xEEF4FC), snow * 0.9f);
        });
    }
    return img;
}

}  // namespace

// Each size stands both in the recipe and in the painter; the two agree for every entry here and
// have to be changed together.
void AddVegetation(std::vector<PictureRecipe>& out) {
    out.push_back({"PineTex.dds", 512, 256, Key::kBlack, PaintPineSheet});
    out.push_back({"btree1.dds", 256, 256, Key::kBlack, [] { return PaintBareTree(256, 860); }});
    out.push_back({"btree2.dds", 512, 512, Key::kBlack, [] { return PaintBareTree(512, 861); }});
    out.push_back({"fltpine1.dds", 256, 256, Key::kBlack, [] { return PaintFlatPine(256, 870); }});
    out.push_back({"fltpine2.dds", 128, 128, Key::kBlack, [] { return PaintFlatPine(128, 871); }});
}

}  // namespace forge
