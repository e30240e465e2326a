// The snow machine (whole, and burnt out after it has been shot to pieces)
// and the danger sign.
#include "catalogue.h"
#include "noise.h"
#include "palette.h"

namespace forge {

namespace {

// Layout of the machine's sheet: painted body panels in the top half, the
// fan grille bottom left, the motor housing bottom right.
float GrilleHole(float x, float y) {
    float cx = 64, cy = 192, r = std::hypot(x - cx, y - cy);
    if (r > 56) return 1;  // outside the grille: solid
    // Zero in the middle of each 9-pixel band and 4.5 at multiples of 9, so the solid rings lie at
    // radii 13.5, 22.5 and so on, with the slots between them around 18, 27 and onwards.
    float ring = std::fabs(std::fmod(r, 9.0f) - 4.5f);
    // The sine vanishes at twelve angles, giving twelve spokes. Multiplying by r keeps them about
    // one pixel wide from hub to rim instead of flaring outwards.
    float spoke = std::fabs(std::sin(std::atan2(y - cy, x - cx) * 6)) * r;
    // Only the sign means anything; this is no true distance. At r = 18 midway between spokes,
    // ring gives 4.5 - 2.2 = 2.3 and spoke 15, so it is a hole. The hub up to radius 10 stays
    // solid.
    return std::min(ring - 2.2f, spoke - 3.0f) > 0 && r > 10 ? -1.0f : 1.0f;
}

Image PaintSnowMachine(bool destroyed) {
    Image img(256, 256);
    img.Paint([&](float x, float y) {
        Rgba c;
        if (y < 128) {
            float panel = std::min(std::fabs(std::fmod(x, 64.0f) - 32), std::fabs(std::fmod(y, 64.0f) - 32));
            c = Mix(Hex(0xF2B418), Hex(0xD08A10), Clamp01(y / 128));
            c = Scale(c, 0.9f + 0.1f * Noise2(x * 0.2f, y * 0.2f, 980));
            if (panel > 30.5f) c = Scale(c, 0.6f);
            bool stripes = y > 100 && y < 120;
            // Adding 400 keeps the fmod argument positive. Where y exceeds x the remainder would
            // otherwise be negative, always below 12, and the stripes would merge into one dark
            // patch.
            if (stripes) c = std::fmod(x - y + 400, 24.0f) < 12 ? Hex(0x1E1E22) : Hex(0xF2C018);
            bool vents = y > 14 && y < 46 && x > 140 && x < 244 && std::fmod(y, 8.0f) < 4;
            if (vents) c = Hex(0x2A2A2E);
        } else if (x < 128) {
            c = Mix(Hex(0x707880), Hex(0xB8C0C8), Clamp01(1 - std::hypot(x - 52, y - 180) / 80));
        } else {
            c = Mix(Hex(0x2E3034), Hex(0x50545A), Clamp01(0.5f + Fbm2(x * 0.05f, y * 0.05f, 981, 3)));
            if (std::fmod(y, 16.0f) < 2) c = Scale(c, 0.7f);
        }
        if (destroyed) {
            float soot = SmoothStep(-0.2f, 0.5f, Fbm2(x * 0.02f, y * 0.02f, 982, 5));
            // Damage goes over the finished paint, stripes and vents included: first darkening and
            // soot, then rust on top, so rust still shows on sooty panels.
            c = Mix(Scale(c, 0.45f), Hex(0x141210), soot * 0.85f);
            float rust = SmoothStep(0.3f, 0.6f, Fbm2(x * 0.05f, y * 0.05f, 983, 4));
            c = Mix(c, Hex(0x5A2A10), rust * 0.5f);
        }
        return c;
    });
    // Stencilled name on the side panel.
    Lettering stencil;
    stencil.font = "DejaVu Sans:bold";
    stencil.size = 22;
    stencil.top = stencil.bottom = destroyed ? Hex(0x2A2622) : Hex(0x1E1E22);
    stencil.outlineRadius = 0;
    stencil.tracking = 2;
    DrawLettering(img, "SNOWMAKER", stencil, 10, 88, 124);
    Lettering small = stencil;
    small.size = 11;
    DrawLettering(img, "FRS-9000  HIGH OUTPUT", small, 12, 36, 120);
    for (float bx : {6.0f, 58.0f, 70.0f, 122.0f, 134.0f, 186.0f, 198.0f, 250.0f})
        for (float by : {6.0f, 58.0f, 70.0f})
            img.Shape([=](float x, float y) { return SdCircle(x, y, bx, by, 2); },
                      destroyed ? Hex(0x302A24) : Hex(0x8A6A10));
    // Grille holes (and, once burnt, holes blown through the panels) are see-through.
    Rgba clear = destroyed ? Rgba{0, 0, 0, 0} : Rgba{1, 1, 1, 0};
    // Holes are cut after the paint, lettering and rivets, since any later drawing would fill them
    // again. The clear colour matches the key in AddMachines: white for the whole machine, black
    // for the burnt one.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            bool hole = GrilleHole(x + 0.5f, y + 0.5f) < 0;
            if (destroyed && !hole) {
                float n = Fbm2(x * 0.03f, y * 0.03f, 984, 4);
                hole = n > 0.42f;
                // A glowing rim around the blown holes, rising from nothing at 0.36 to 0.6
                // strength at 0.42: n = 0.39 mixes in 0.3 of the orange.
                if (!hole && n > 0.36f) img.at(x, y) = Mix(img.at(x, y), Hex(0xFF6A10), (n - 0.36f) / 0.06f * 0.6f);
            }
            if (hole) img.at(x, y) = clear;
        }
    return img;
}

Image PaintDangerSign() {
    Image img(128, 128, Rgba{1, 1, 1, 0});
    // A board on the white key: red head band, yellow field, black triangle.
    auto board = [](float x, float y) { return SdBox(x, y, 64, 64, 58, 58, 8); };
    img.Shape([&](float x, float y) { return board(x, y); }, Hex(0x1A1A1A));
    // Adding 3 to the distance shrinks the board by 3 pixels, leaving the dark shape beneath as a
    // rim. The triangle below gets its 5-pixel border the same way.
    img.Shape([&](float x, float y) { return board(x, y) + 3; }, [](float, float y) {
        return y < 46 ? Hex(0xC8141A) : Hex(0xFFC81E);
    });
    Lettering word;
    word.font = "DejaVu Sans:bold";
    word.size = 24;
    word.top = word.bottom = Hex(0xFAFAFA);
    word.outline = Hex(0x5A0608);
    word.outlineRadius = 1;
    word.tracking = 1;
    // Measured with the same style it is drawn in, so the word is centred with its tracking
    // counted.
    float w = MeasureLettering("DANGER", word);
    DrawLettering(img, "DANGER", word, (128 - w) / 2, 36, 104);
    auto tri = [](float x, float y) { return SdPolygon(x, y, {{64, 52}, {100, 114}, {28, 114}}); };
    img.Shape([&](float x, float y) { return tri(x, y); }, Hex(0x141414));
    img.Shape([&](float x, float y) { return tri(x, y) + 5; }, Hex(0xFFC81E));
    img.Shape([](float x, float y) { return SdBox(x, y, 64, 86, 3.5f, 14, 2); }, Hex(0x141414));
    img.Shape([](float x, float y) { return SdCircle(x, y, 64, 106, 4); }, Hex(0x141414));
    return img;
}

}  // namespace

void AddMachines(std::vector<PictureRecipe>& out) {
    // Screen::Loaded in review.cpp lists the white-keyed files by name, so a changed name or key
    // here must be matched there.
    out.push_back({"snowmake.bmp", 256, 256, Key::kWhite, [] { return PaintSnowMachine(false); }});
    out.push_back({"snowmdam.bmp", 256, 256, Key::kBlack, [] { return PaintSnowMachine(true); }});
    out.push_back({"xxsign.bmp", 128, 128, Key::kWhite, PaintDangerSign});
}

}  // namespace forge
