// Nine enemy faces: one knitted balaclava design in nine colourings, each
// with its own eyes, brows and marks so the enemies can be told apart.
#include "catalogue.h"
#include "noise.h"

namespace forge {

namespace {

// The colours are packed as 0xRRGGBB for Hex. The flags add layers on top of the common face.
struct FaceLook {
    unsigned wool, stripe, skin, iris;
    bool goggles, scar, visor;
};

// A row's position is its face number less one. AddFaces counts to nine separately, so a new row
// needs that loop and the array size changed too.
const FaceLook kLooks[9] = {
    {0x2A2C30, 0x8A1A1A, 0xE0B090, 0x3A6AA0, false, false, false},
    {0xE8EAEC, 0x3A4A5A, 0xC89070, 0x4A3020, false, true, false},
    {0x3A4A2A, 0x1E2418, 0xD8A888, 0x5A7A3A, true, false, false},
    {0x6A1A1A, 0x1A1A1A, 0x8A5A3A, 0x2A1A10, false, false, false},
    {0x1E2A4A, 0xE0E4EA, 0xF0C8A8, 0x6AA0D0, false, false, true},
    {0x5A5E64, 0xFF8A1F, 0xB87858, 0x3A2A1A, true, true, false},
    {0x2A1E3A, 0x8A6AC8, 0xE4B898, 0x208A60, false, false, false},
    {0x7A6A4A, 0x3A2E1E, 0xA86848, 0x4A4A4A, false, true, true},
    {0x101214, 0x2A8AC8, 0xD0A080, 0x8A5A2A, true, false, false},
};

// n must be 1 to 9, as it indexes kLooks unchecked. It also picks the stitch noise and the brows.
// Layers are painted from back to front, so their order decides what covers what.
Image PaintFace(int n) {
    const FaceLook& look = kLooks[n - 1];
    Image img(128, 128);
    img.Paint([&](float x, float y) {
        // Knit: vertical ribs with a slight stitch texture.
        float rib = 0.85f + 0.15f * std::fabs(std::sin(x * 0.8f));
        float stitch = Noise2(x * 0.9f, y * 1.8f, 1100 + n) * 0.08f;
        Rgba c = Scale(Hex(look.wool), rib + stitch);
        // Two stripe bands, at y 14 to 22 and 108 to 116, keep the ribs but drop the stitch noise.
        if (std::fabs(y - 18) < 4 || std::fabs(y - 112) < 4) c = Scale(Hex(look.stripe), rib);
        return c;
    });
    // The eye opening shows skin, the mouth opening a darker hollow.
    auto eyes = [](float x, float y) { return SdBox(x, y, 64, 52, 40, 11, 9); };
    // Subtracting 2 from the distance grows the shape by 2 pixels. Painted first, it remains
    // visible as a dark rim around the skin.
    img.Shape([&](float x, float y) { return eyes(x, y) - 2; }, Scale(Hex(look.wool), 0.6f));
    img.Shape(eyes, [&](float x, float y) { return Scale(Hex(look.skin), 0.9f + 0.1f * Noise2(x * 0.2f, y * 0.2f, 1110)); });
    for (float ex : {46.0f, 82.0f}) {
        img.Shape([=](float x, float y) { return SdEllipse(x, y, ex, 53, 9, 5.5f); }, Hex(0xF4F2EE));
        img.Shape([=](float x, float y) { return SdCircle(x, y, ex + 1, 53, 4.2f); }, Hex(look.iris));
        img.Shape([=](float x, float y) { return SdCircle(x, y, ex + 1, 53, 2); }, Hex(0x0A0A0A));
        img.Shape([=](float x, float y) { return SdCircle(x, y, ex + 2.5f, 51.5f, 0.9f); }, Hex(0xFFFFFF));
        // Brows set the expression: angry slants, a few level.
        float slant = (n % 3 == 0) ? 0 : (ex < 64 ? 2.5f : -2.5f);
        // As y grows downward, a positive slant lowers the right end. The left brow runs from 41.5
        // to 46.5 and the right one from 46.5 to 41.5, so both dip toward the nose.
        img.Stroke(ex - 9, 44 - slant, ex + 9, 44 + slant, 1.6f, Scale(Hex(look.skin), 0.35f));
    }
    // Goggles come after the eyes and brows because the lenses have to cover them.
    if (look.goggles) {
        auto lens = [](float x, float y) { return std::min(SdBox(x, y, 46, 53, 15, 10, 5), SdBox(x, y, 82, 53, 15, 10, 5)); };
        img.Shape([&](float x, float y) { return lens(x, y) - 2.5f; }, Hex(0x1A1A1E));
        img.Shape(lens, [](float x, float y) { return Mix(Hex(0xFFB040), Hex(0x7A2A10), Clamp01((y - 43) / 20 + x / 400)); });
    }
    if (look.visor) img.Shape([](float x, float y) { return SdBox(x, y, 64, 30, 50, 6, 3); }, Hex(0x2A2E34));
    auto mouth = [](float x, float y) { return SdEllipse(x, y, 64, 88, 16, 7); };
    img.Shape([&](float x, float y) { return mouth(x, y) - 2; }, Scale(Hex(look.wool), 0.6f));
    // The shade goes from skin at y = 82 to the dark hollow at y = 92.
    img.Shape(mouth, [&](float, float y) { return Mix(Scale(Hex(look.skin), 0.7f), Hex(0x3A1A1A), Clamp01((y - 82) / 10)); });
    if (look.scar) img.Stroke(86, 62, 96, 78, 1.2f, Hex(0x9A4A3A));
    return img;
}

}  // namespace

// The lambda copies n, since the stored recipe outlives the loop variable.
void AddFaces(std::vector<PictureRecipe>& out) {
    for (int n = 1; n <= 9; ++n)
        out.push_back({"Faces/face" + std::to_string(n) + ".jpg", 128, 128, Key::kNone, [n] { return PaintFace(n); }});
}

}  // namespace forge
