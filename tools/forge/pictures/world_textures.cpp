// Ground and building materials: snow, ice, the two fences, the floodlight's
// metal and the wooden post.
#include "catalogue.h"
#include "noise.h"

namespace forge {

namespace {

// Wind-packed snow that tiles: soft drifts lit from one side, faint blue in
// the hollows and a scatter of sparkling crystals.
Image PaintSnow() {
    const int n = 512;
    Mask height(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Over 512 pixels u and v run from 0 to 8, matching the 8 passed to the first Fbm2. In
            // the second, u * 0.5 spans 4 and v * 1.5 spans 12, whole multiples of its 4. The
            // tiling rests on these matches, so change scale and last argument together.
            float u = x / 64.0f, v = y / 64.0f;
            height.at(x, y) = Fbm2(u, v, 501, 6, 8) + 0.3f * Fbm2(u * 0.5f, v * 1.5f, 502, 3, 4);
        }
    Image img(n, n);
    Rng rng(503);
    img.Paint([&](float fx, float fy) {
        int x = int(fx), y = int(fy);
        // Neighbours wrap round the edges so the light has no seam; adding n - 1 instead of
        // subtracting 1 keeps the index from going negative, so x = 0 reads column 511. The whole
        // height map must be done before this pass.
        float hx = height.at((x + 1) % n, y) - height.at((x + n - 1) % n, y);
        float hy = height.at(x, (y + 1) % n) - height.at(x, (y + n - 1) % n);
        // Flat snow gets 0.78. A rise of 0.05 across x lowers that by 0.05 * 0.7 * 3 = 0.105, and
        // a fall raises it by as much.
        float light = Clamp01(0.78f + (-hx * 0.7f - hy * 0.5f) * 3.0f);
        Rgba c = Mix(Hex(0xA9C4E0), Hex(0xFBFDFF), light);
        c = Mix(c, Hex(0xDDE8F4), 0.3f * SmoothStep(0.2f, -0.4f, height.at(x, y)));
        return c;
    });
    for (int i = 0; i < 1400; ++i) {
        int x = rng.Int(0, n - 1), y = rng.Int(0, n - 1);
        float b = rng.Range(0.5f, 1.0f);
        img.at(x, y) = Mix(img.at(x, y), Hex(0xFFFFFF), b);
        // The brightest crystals also spill onto their four neighbours, wrapping at the edges so
        // the tiling holds.
        if (b > 0.9f) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                img.at((x + dx + n) % n, (y + dy + n) % n) = Mix(img.at((x + dx + n) % n, (y + dy + n) % n), Hex(0xFFFFFF), 0.5f);
        }
    }
    return img;
}

// Clear blue ice, translucent, with white cracks and frosted patches that
// are more opaque.
Image PaintIce() {
    const int n = 512;
    Image img(n, n);
    img.Paint([](float x, float y) {
        float u = x / 128.0f, v = y / 128.0f;
        float f1, f2;
        Worley2(u, v, 601, 4, &f1, &f2);
        // f2 - f1 is the gap between the distances to the two nearest cell points. It falls to
        // zero on the border between cells, which draws the cracks as thin lines.
        float crack = 1 - SmoothStep(0.0f, 0.05f, f2 - f1);
        float fine;
        float g1, g2;
        Worley2(u * 3, v * 3, 602, 12, &g1, &g2);
        fine = 1 - SmoothStep(0.0f, 0.04f, g2 - g1);
        float frost = SmoothStep(0.1f, 0.6f, Fbm2(u * 2, v * 2, 603, 5, 8));
        float depth = 0.5f + 0.5f * Fbm2(u, v, 604, 4, 4);
        Rgba c = Mix(Hex(0x2D7FC0), Hex(0x8FD0F5), depth);
        // The strongest of the three whitens the ice, so crossing cracks and frost do not add up.
        // The alpha below does add them, and the clamp stops it at 1.
        c = Mix(c, Hex(0xEAF6FF), std::max(crack * 0.9f, std::max(fine * 0.45f, frost * 0.6f)));
        c.a = Clamp01(0.55f + crack * 0.4f + fine * 0.2f + frost * 0.3f);
        return c;
    });
    return img;
}

// Orange plastic safety netting: diamond mesh between a top and bottom cord.
Image PaintLowFence() {
    Image img(256, 64);
    img.Paint([](float x, float y) {
        float u = x / 16.0f, v = (y - 6) / 13.0f;
        // fmod keeps the sign of its input, so u - v = -0.25 would give -0.25 instead of 0.75;
        // adding 100 keeps it positive. The distance peaks at 0.5 on whole numbers, which is where
        // the strands run.
        float d1 = std::fabs(std::fmod(u + v + 100, 1.0f) - 0.5f), d2 = std::fabs(std::fmod(u - v + 100, 1.0f) - 0.5f);
        float strand = std::max(SmoothStep(0.40f, 0.46f, d1), SmoothStep(0.40f, 0.46f, d2));
        float cords = std::max(Coverage(std::fabs(y - 5) - 2.5f), Coverage(std::fabs(y - 58) - 2.5f));
        // Cuts off the mesh beyond the two cords, which span rows 2.5 to 7.5 and 55.5 to 60.5.
        float cover = (y > 3 && y < 61) ? std::max(strand, cords) : 0.0f;
        float shade = 0.85f + 0.15f * Noise2(x * 0.3f, y * 0.3f, 701);
        Rgba c = Scale(Mix(Hex(0xFF7A10), Hex(0xFFA040), strand * 0.3f), shade);
        c.a = cover;
        return c;
    });
    return img;
}

// Weathered planks with gaps between them, on two rails.
Image PaintWoodFence() {
    Image img(256, 128);
    // The noise changes far faster along x than along y, so the streaks run down the plank. The
    // rails pass their coordinates swapped to turn the grain lengthways.
    auto grain = [](float x, float y, uint32_t seed) {
        float g = Fbm2(x * 0.15f, y * 0.01f, seed, 4) + 0.3f * std::sin(x * 0.9f + Fbm2(x * 0.05f, y * 0.03f, seed + 1, 3) * 6);
        return Mix(Hex(0x5A3A1E), Hex(0x9A6E42), Clamp01(0.5f + g * 0.6f));
    };
    for (int p = 0; p < 8; ++p) {
        // Planks are 24 wide every 32, leaving gaps of 8. The last ends at 251 and the first
        // starts at 3, so the gap across the picture's side edges is 8 as well.
        float x0 = p * 32 + 3, x1 = x0 + 24;
        float top = 8 + (p % 3) * 3;
        img.Shape([=](float x, float y) { return SdPolygon(x, y, {{x0, top + 4}, {(x0 + x1) / 2, top}, {x1, top + 4}, {x1, 124}, {x0, 124}}); },
                  [=](float x, float y) {
                      Rgba c = grain(x, y, 710 + p);
                      float edge = std::min(x - x0, x1 - x);
                      c = Scale(c, 0.75f + 0.25f * SmoothStep(0, 3, edge));
                      float snow = SmoothStep(top + 5, top, y);
                      return Mix(c, Hex(0xF0F6FF), snow);
                  });
    }
    // Painted after the planks, so the rails lie in front of them.
    for (float ry : {36.0f, 92.0f})
        img.Shape([=](float x, float y) { return SdBox(x, y, 128, ry, 130, 6); },
                  [=](float x, float y) { return Scale(grain(y * 3, x, 720), 0.85f + 0.15f * SmoothStep(ry + 6, ry - 6, y)); });
    return img;
}

// Floodlight: the lamp's glass face in the top half, galvanised steel with
// bolts in the bottom half.
Image PaintFloodlight() {
    Image img(64, 128);
    img.Paint([](float x, float y) {
        if (y < 64) {
            float cell = std::min(std::fabs(std::fmod(x, 16.0f) - 8), std::fabs(std::fmod(y, 16.0f) - 8));
            // The corner of the 64 pixel face is about 45 from its centre, so the glass goes from
            // white in the middle to full warm tint in the corners.
            Rgba glass = Mix(Hex(0xFFFFFF), Hex(0xFFE9A8), std::hypot(x - 32, y - 32) / 45);
            Rgba frame = Hex(0x5A6068);
            return Mix(frame, glass, SmoothStep(5.0f, 6.0f, cell) * (x > 3 && x < 61 && y > 3 && y < 61 ? 1.0f : 0.0f));
        }
        float brushed = Noise2(x * 0.1f, y * 2.0f, 730) * 0.08f + Noise2(x * 0.5f, y * 0.5f, 731) * 0.05f;
        Rgba c = Scale(Hex(0x9AA4AE), 1.0f + brushed);
        float stain = SmoothStep(0.3f, 0.7f, Fbm2(x * 0.05f, y * 0.03f, 732, 3));
        return Mix(c, Hex(0x6A5A4A), stain * 0.3f);
    });
    // Bolts sit 8 pixels in from each corner of the steel half, and are drawn after the metal so
    // it does not cover them.
    for (float by : {72.0f, 120.0f})
        for (float bx : {8.0f, 56.0f})
            img.Shape([=](float x, float y) { return SdCircle(x, y, bx, by, 2.5f); },
                      [=](float x, float y) { return Mix(Hex(0xE0E6EC), Hex(0x4A5058), Clamp01((x - bx + y - by) / 5 + 0.5f)); });
    return img;
}

Image PaintWoodPost() {
    Image img(32, 128);
    img.Paint([](float x, float y) {
        // The sine draws upright grain lines about 10 pixels apart; the noise added to its phase
        // changes slowly down the post and bends them gently.
        float ring = std::sin(x * 0.6f + Fbm2(x * 0.1f, y * 0.02f, 740, 4) * 5);
        Rgba c = Mix(Hex(0x4E321A), Hex(0x8C6238), Clamp01(0.5f + ring * 0.35f + Noise2(x, y * 0.1f, 741) * 0.2f));
        // Darkens towards the sides so the flat strip looks round: 1 in the middle, about 0.89 at
        // x = 8 and 0.55 at x = 0.
        float round = 1 - std::pow(std::fabs(x - 16) / 16, 2.0f) * 0.45f;
        c = Scale(c, round);
        return Mix(c, Hex(0xF2F6FC), SmoothStep(6, 0, y));
    });
    return img;
}

}  // namespace

// Snow, floodlight and post fill their pictures edge to edge and take no key. The other three have
// gaps or alpha below 1.
void AddWorldTextures(std::vector<PictureRecipe>& out) {
    out.push_back({"snowtex.jpg", 512, 512, Key::kNone, PaintSnow});
    out.push_back({"IceAlpha.dds", 512, 512, Key::kBlack, PaintIce});
    out.push_back({"fencelow.dds", 256, 64, Key::kBlack, PaintLowFence});
    out.push_back({"woodfenc.bmp", 256, 128, Key::kBlack, PaintWoodFence});
    out.push_back({"light2.jpg", 64, 128, Key::kNone, PaintFloodlight});
    out.push_back({"woodpost.bmp", 32, 128, Key::kNone, PaintWoodPost});
}

}  // namespace forge
