// Three banners along the course: our team's, and two sponsor-style logos
// of an invented energy drink. Black around a banner is see-through, which
// gives the pennants their cut ends.
#include "catalogue.h"
#include "noise.h"
#include "palette.h"

namespace forge {

namespace {

// Paints the cloth first and the two lines of lettering over it; a later call draws on top of an
// earlier one.
Image PaintTeamBanner() {
    Image img(256, 128);
    auto cloth = [](float x, float y) {
        // A swallow-tailed flag.
        return SdPolygon(x, y, {{2, 4}, {254, 4}, {226, 64}, {254, 124}, {2, 124}});
    };
    img.Shape(cloth, [](float x, float y) {
        Rgba c = Mix(Hex(0x0E2A5A), Hex(0x1E5AA8), Clamp01(x / 256));
        // The stripe's centre runs from y 38.4 at the left edge to 89.6 at the right, and the
        // colour changes within 6 units above or below it.
        if (std::fabs(y - 64 - (x - 128) * 0.2f) < 6) c = Hex(kOrange);
        // Scaling comes after the stripe is chosen, so the folds shade cloth and stripe alike.
        // Brightness swings between 0.84 and 1, about once every 79 pixels.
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
    // Corners are offsets from (cx, cy) multiplied by s. At cy 60 and s 1.4 the bolt spans y 23.6
    // to 96.4.
    return SdPolygon(x, y, {{cx + 6 * s, cy - 26 * s}, {cx - 12 * s, cy + 4 * s}, {cx - 1 * s, cy + 4 * s},
                            {cx - 7 * s, cy + 26 * s}, {cx + 12 * s, cy - 6 * s}, {cx + 1 * s, cy - 6 * s}});
}

// One layout serves both logos: false gives dark cloth with two stacked words, true gives pale
// cloth with large initials and a tag line.
Image PaintSponsorBanner(bool second) {
    Image img(256, 128);
    auto cloth = [](float x, float y) { return SdBox(x, y, 128, 64, 124, 58, 10); };
    Rgba bg = second ? Hex(0xF2F4F6) : Hex(0x101418);
    img.Shape(cloth, [&](float x, float y) {
        Rgba c = Scale(bg, 0.94f + 0.06f * Noise2(x * 0.05f, y * 0.05f, 1200));
        // The band covers y 95 to 105 and replaces the mottled colour outright, so it stays an
        // even green.
        if (!second && std::fabs(y - 100) < 5) c = Hex(0x7AE020);
        return c;
    });
    Rgba volt = second ? Hex(0x2A7A10) : Hex(0x9AF030);
    // Taking 2 off the signed distance grows the bolt by about two pixels all round. This rim has
    // to come before the plain bolt, which would otherwise be hidden under it.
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
        // Equal top and bottom colours turn the lettering's gradient into a flat fill.
        tag.top = tag.bottom = Hex(0x202428);
        tag.outline = Hex(0xFFFFFF);
        DrawLettering(img, "KOLD VOLT ENERGY", tag, 82, 102, 160);
    } else {
        DrawLettering(img, "KOLD", word, 78, 54, 160);
        DrawLettering(img, "VOLT", word, 96, 90, 150);
    }
    return img;
}

}  // namespace

void AddBanners(std::vector<PictureRecipe>& out) {
    // The sizes repeat those the painters allocate, so change both together. Painters are stored
    // here, not run; the sponsor entries use lambdas to fix the flag.
    out.push_back({"Banners/frs.bmp", 256, 128, Key::kBlack, PaintTeamBanner});
    out.push_back({"Banners/kvlogo.bmp", 256, 128, Key::kBlack, [] { return PaintSponsorBanner(false); }});
    out.push_back({"Banners/kvlogo2.bmp", 256, 128, Key::kBlack, [] { return PaintSponsorBanner(true); }});
}

}  // namespace forge
