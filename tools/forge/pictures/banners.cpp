// Three banners along the course: our team's, and two sponsor-style logos
// of an invented energy drink. Black around a banner is see-through, which
// gives the pennants their cut ends. And the finish gate: its banner, which
// the game repeats across the course, and the stripes of its posts.
#include <numbers>

#include "catalogue.h"
#include "noise.h"
#include "palette.h"

namespace forge {

namespace {

Image PaintTeamBanner() {
    Image img(256, 128);
    auto cloth = [](float x, float y) {
        // A swallow-tailed flag.
        return SdPolygon(x, y, {{2, 4}, {254, 4}, {226, 64}, {254, 124}, {2, 124}});
    };
    img.Shape(cloth, [](float x, float y) {
        Rgba c = Mix(Hex(0x0E2A5A), Hex(0x1E5AA8), Clamp01(x / 256));
        if (std::fabs(y - 64 - (x - 128) * 0.2f) < 6) c = Hex(kOrange);
        return Scale(c, 0.92f + 0.08f * std::sin(x * 0.08f));
    });
    Lettering name = AnnouncementLettering();
    name.size = 40;
    name.top = Hex(0xFFFFFF);
    name.bottom = Hex(0xBFE6FF);
    name.outline = Hex(kNavy);
    name.outlineRadius = 2.5f;
    DrawLettering(img, "FROSTRIKE", name, 12, 56, 210);
    Lettering team = HudLabelLettering();
    team.size = 15;
    team.tracking = 4;
    DrawLettering(img, "RIDE TEAM", team, 60, 108, 140);
    return img;
}

// The bolt of the invented "Kold Volt" drink.
float Bolt(float x, float y, float cx, float cy, float s) {
    return SdPolygon(x, y, {{cx + 6 * s, cy - 26 * s}, {cx - 12 * s, cy + 4 * s}, {cx - 1 * s, cy + 4 * s},
                            {cx - 7 * s, cy + 26 * s}, {cx + 12 * s, cy - 6 * s}, {cx + 1 * s, cy - 6 * s}});
}

Image PaintSponsorBanner(bool second) {
    Image img(256, 128);
    auto cloth = [](float x, float y) { return SdBox(x, y, 128, 64, 124, 58, 10); };
    Rgba bg = second ? Hex(0xF2F4F6) : Hex(0x101418);
    img.Shape(cloth, [&](float x, float y) {
        Rgba c = Scale(bg, 0.94f + 0.06f * Noise2(x * 0.05f, y * 0.05f, 1200));
        if (!second && std::fabs(y - 100) < 5) c = Hex(0x7AE020);
        return c;
    });
    Rgba volt = second ? Hex(0x2A7A10) : Hex(0x9AF030);
    img.Shape([](float x, float y) { return Bolt(x, y, 40, 60, 1.4f) - 2; }, second ? Hex(0x101418) : Hex(0xFFFFFF));
    img.Shape([](float x, float y) { return Bolt(x, y, 40, 60, 1.4f); }, volt);
    Lettering word = AnnouncementLettering();
    word.size = second ? 44 : 36;
    word.top = second ? Hex(0x2A7A10) : Hex(0xE8FFB0);
    word.bottom = second ? Hex(0x144A08) : Hex(0x7AE020);
    word.outline = second ? Hex(0xFFFFFF) : Hex(0x0A0E06);
    word.outlineRadius = 2;
    if (second) {
        DrawLettering(img, "KV", word, 80, 74, 150);
        Lettering tag = MenuLettering();
        tag.size = 14;
        tag.top = tag.bottom = Hex(0x202428);
        tag.outline = Hex(0xFFFFFF);
        DrawLettering(img, "KOLD VOLT ENERGY", tag, 82, 102, 160);
    } else {
        DrawLettering(img, "KOLD", word, 78, 54, 160);
        DrawLettering(img, "VOLT", word, 96, 90, 150);
    }
    return img;
}

// One tile of the finish banner: FINISH between two chequered bands, so a
// row of tiles reads as a finish line from far up the course.
Image PaintFinishBanner() {
    Image img(256, 64);
    img.Paint([](float x, float y) {
        bool band = y < 10 || y >= 54;
        if (band) {
            int cx = static_cast<int>(x) / 8, cy = static_cast<int>(y < 10 ? y : y - 54) / 5;
            return ((cx + cy) % 2 == 0) ? Hex(0x0C0C0E) : Hex(0xF4F6F8);
        }
        Rgba c = Mix(Hex(0xE8261C), Hex(0xB0120C), Clamp01((y - 10) / 44));
        return Scale(c, 0.95f + 0.05f * Noise2(x * 0.07f, y * 0.07f, 1300));
    });
    Lettering word = AnnouncementLettering();
    word.size = 34;
    word.top = Hex(0xFFFFFF);
    word.bottom = Hex(0xFFE6C8);
    word.outline = Hex(0x3A0604);
    word.outlineRadius = 2;
    word.tracking = 3;
    float width = MeasureLettering("FINISH", word);
    DrawLettering(img, "FINISH", word, std::max(4.0f, (256 - width) / 2), 45, 244);
    return img;
}

// The posts: red and white bands round a white pole, u round, v down.
Image PaintFinishPost() {
    Image img(32, 128);
    img.Paint([](float x, float y) {
        bool red = static_cast<int>((y + x * 0.25f) / 16) % 2 == 0;
        Rgba c = red ? Hex(0xD81E16) : Hex(0xF2F4F6);
        return Scale(c, 0.9f + 0.1f * std::sin(x / 32 * 2 * std::numbers::pi_v<float>));
    });
    return img;
}

}  // namespace

void AddBanners(std::vector<PictureRecipe>& out) {
    out.push_back({"Banners/frs.bmp", 256, 128, Key::kBlack, PaintTeamBanner});
    out.push_back({"Banners/kvlogo.bmp", 256, 128, Key::kBlack, [] { return PaintSponsorBanner(false); }});
    out.push_back({"Banners/kvlogo2.bmp", 256, 128, Key::kBlack, [] { return PaintSponsorBanner(true); }});
    out.push_back({"Banners/finish.bmp", 256, 64, Key::kNone, PaintFinishBanner});
    out.push_back({"Banners/finishpost.bmp", 32, 128, Key::kNone, PaintFinishPost});
}

}  // namespace forge
