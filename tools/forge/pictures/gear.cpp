// What the rider and the enemies wear and carry: the board graphic, the
// rider's clothing sheet, the two guns and the enemies' winter camouflage.
// The clothing sheets are laid out in quarters that the models map onto:
// chartex3 — jacket top left, trousers top right, helmet/goggles/skin
// bottom left, gloves and boots bottom right; enemytex — camouflage
// fabric left half, webbing, belts and boots right half.
#include "catalogue.h"
#include "noise.h"
#include "palette.h"
#include "designer/pi.h"

namespace forge {

namespace {

Image PaintBoard() {
    Image img(128, 256);
    img.Paint([](float x, float y) {
        Rgba c = Mix(Hex(0x101E3A), Hex(0x1E4A8A), Clamp01(y / 256));
        // A flame-like sweep of orange rising up the board.
        float sweep = std::sin(y * 0.045f + std::sin(x * 0.05f) * 1.5f) * 30 + 64;
        float band = Coverage(std::fabs(x - sweep) - 14 - 8 * Noise2(y * 0.03f, 0, 990));
        c = Mix(c, Mix(Hex(0xFF5A10), Hex(0xFFC040), Clamp01(1 - std::fabs(x - sweep) / 16)), band);
        // Ice-blue pin stripes down both edges.
        float stripe = std::max(Coverage(std::fabs(x - 8) - 1.5f), Coverage(std::fabs(x - 120) - 1.5f));
        return Mix(c, Hex(kIce), stripe);
    });
    Lettering number = AnnouncementLettering();
    number.size = 58;
    number.top = Hex(0xFFFFFF);
    number.bottom = Hex(0xBFE6FF);
    number.outline = Hex(kNavy);
    number.outlineRadius = 3;
    float w = MeasureLettering("72", number);
    DrawLettering(img, "72", number, (128 - w) / 2, 150, 112);
    Lettering brand = MenuLettering();
    brand.size = 14;
    brand.tracking = 3;
    float bw = MeasureLettering("FROSTRIKE", brand);
    DrawLettering(img, "FROSTRIKE", brand, (128 - bw) / 2, 226, 116);
    return img;
}

// Quilted fabric with seams every `quilt` pixels and a little sheen.
Rgba Fabric(float x, float y, Rgba base, float quilt, uint32_t seed) {
    float seam = std::min(std::fabs(std::fmod(y, quilt) - quilt / 2), 99.0f);
    float puff = 0.85f + 0.15f * std::sin(std::fmod(y, quilt) / quilt * designer::kRoundedPi);
    Rgba c = Scale(base, puff * (0.95f + 0.05f * Noise2(x * 0.4f, y * 0.4f, seed)));
    if (seam > quilt / 2 - 1) c = Scale(c, 0.7f);
    return c;
}

Image PaintRiderClothes() {
    Image img(512, 512);
    img.Paint([](float x, float y) {
        if (y < 256 && x < 256) {
            // Jacket: red with a white chest band and a zip down the middle.
            Rgba c = Fabric(x, y, Hex(0xC8201E), 32, 1001);
            if (y > 90 && y < 130) c = Fabric(x, y, Hex(0xEDEFF2), 40, 1002);
            if (std::fabs(x - 128) < 2) c = Hex(0x2A2A2E);
            if (y > 200) c = Mix(c, Hex(0x1A1A22), 0.6f);  // cuffs and hem
            return c;
        }
        if (y < 256) {
            // Trousers: dark navy with a reflective stripe.
            Rgba c = Fabric(x, y, Hex(0x1C2A4A), 48, 1003);
            if (std::fabs(x - 384) < 6) c = Hex(0xBFE6FF);
            return c;
        }
        if (x < 256) {
            float u = x, v = y - 256;
            // Helmet shell top, goggles band, then skin for the chin.
            if (v < 110) return Mix(Hex(0xF2F4F8), Hex(0xA8B0BC), Clamp01(v / 110));
            if (v < 170) {
                float lens = std::fabs(v - 140) < 22 ? 1.0f : 0.0f;
                Rgba strap = Hex(0x1E1E24);
                Rgba glass = Mix(Hex(0xFF9A20), Hex(0x7A2AC8), Clamp01((u + v) / 300));
                return Mix(strap, glass, lens * (std::fabs(std::fmod(u, 128.0f) - 64) < 56 ? 1.0f : 0.0f));
            }
            return Mix(Hex(0xE8B896), Hex(0xC89070), Clamp01((v - 170) / 86 + Noise2(u * 0.1f, v * 0.1f, 1004) * 0.2f));
        }
        // Gloves (black) above, boots (grey with orange laces) below.
        float v = y - 256;
        if (v < 128) return Fabric(x, y, Hex(0x22242A), 16, 1005);
        Rgba c = Mix(Hex(0x4A4E56), Hex(0x2A2C30), Clamp01((v - 128) / 128));
        if (std::fmod(v, 12.0f) < 3 && std::fabs(x - 384) < 30) c = Hex(kOrange);
        return c;
    });
    return img;
}

// Gunmetal: dark blued steel, a little worn at the edges.
Rgba Gunmetal(float x, float y, uint32_t seed) {
    float n = Noise2(x * 0.5f, y * 0.05f, seed) * 0.06f + Noise2(x * 0.2f, y * 0.2f, seed + 1) * 0.05f;
    return Scale(Hex(0x3A4048), 1.0f + n);
}

Image PaintUzi() {
    Image img(128, 64);
    img.Paint([](float x, float y) {
        Rgba c = Gunmetal(x, y, 1010);
        if (y > 40) c = Mix(Hex(0x1E1E20), Hex(0x2A2A2E), Noise2(x * 0.6f, y * 0.6f, 1011) * 0.5f + 0.5f);  // grip
        if (y < 8 && std::fmod(x, 6.0f) < 2) c = Scale(c, 0.6f);  // cooling slots
        return c;
    });
    for (float bx : {20.0f, 108.0f})
        img.Shape([=](float x, float y) { return SdCircle(x, y, bx, 24, 3); }, Hex(0x8A9098));
    return img;
}

Image PaintPistol() {
    Image img(128, 128);
    img.Paint([](float x, float y) {
        Rgba c = Gunmetal(x, y, 1020);
        if (y > 64) {
            // Grip panels: chequered dark polymer.
            bool chk = (int(x / 3) + int(y / 3)) % 2;
            c = Scale(chk ? Hex(0x1C1C1E) : Hex(0x2C2C30), 1.0f + 0.15f * Noise2(x * 0.2f, y * 0.2f, 1021));
        }
        if (y < 64 && std::fabs(std::fmod(x, 8.0f) - 4) < 1 && x > 90) c = Scale(c, 0.55f);  // slide serrations
        return c;
    });
    return img;
}

Image PaintEnemyClothes() {
    Image img(512, 256);
    img.Paint([](float x, float y) {
        if (x < 256) {
            // Winter camouflage: white ground, grey and slate blotches.
            float a = Fbm2(x / 38, y / 38, 1030, 4), b = Fbm2(x / 24, y / 24, 1031, 4);
            Rgba c = Hex(0xE6EAEE);
            if (a > 0.12f) c = Hex(0x9AA2AA);
            if (b > 0.22f) c = Hex(0x5A6470);
            if (a < -0.3f) c = Hex(0xC4CAD0);
            return Scale(c, 0.92f + 0.08f * Noise2(x * 0.8f, y * 0.8f, 1032));
        }
        float u = x - 256;
        if (y < 128) {
            // Webbing and belts: olive straps on dark grey.
            Rgba c = Hex(0x3A3E44);
            if (std::fmod(y, 32.0f) < 12) c = Mix(Hex(0x4E5438), Hex(0x5E6644), Noise2(u * 0.3f, y * 0.3f, 1033) * 0.5f + 0.5f);
            if (std::fmod(u, 64.0f) < 4) c = Hex(0x8A8E92);  // buckles
            return c;
        }
        // Boots and gloves.
        Rgba c = Mix(Hex(0x26282C), Hex(0x3A3C40), Clamp01((y - 128) / 128));
        if (std::fmod(y, 10.0f) < 2) c = Scale(c, 0.7f);
        return c;
    });
    return img;
}

}  // namespace

void AddGear(std::vector<PictureRecipe>& out) {
    out.push_back({"Boards/x72.bmp", 128, 256, Key::kNone, PaintBoard});
    out.push_back({"chartex3.bmp", 512, 512, Key::kNone, PaintRiderClothes});
    out.push_back({"uzi.bmp", 128, 64, Key::kNone, PaintUzi});
    out.push_back({"pistol.bmp", 128, 128, Key::kNone, PaintPistol});
    out.push_back({"enemytex.bmp", 512, 256, Key::kNone, PaintEnemyClothes});
}

}  // namespace forge
