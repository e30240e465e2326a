// The HUD's bars and the small icons of the menus: bullets, arrows, folder
// and level icons, the list panel, the crosshair and the weapon icons.
#include <numbers>

#include "catalogue.h"
#include "noise.h"
#include "palette.h"

namespace forge {

// Defined in hud_characters.cpp, and the signature must match the one there. The declaration has
// to stay outside the unnamed namespace, or it would name a different function that is local to
// this file.
Image DrawHudCharacter(char c);

namespace {

// Dark glass with a bright rim line: the material of every HUD plate.
Rgba PlateColour(float x, float y, float top, float bottom, uint32_t seed) {
    // t runs from 0 at the top to 1 at the bottom and drives both colour and opacity. The lower
    // limit of 1 on the height prevents a division by zero for a flat plate.
    float t = Clamp01((y - top) / std::max(1.0f, bottom - top));
    Rgba c = Mix(Hex(0x1C3A63), Hex(0x08142A), t);
    float grain = Fbm2(x * 0.08f, y * 0.08f, seed, 3) * 0.04f;
    // Rows 0, 3, 6 and so on are 2% darker, a faint scan line pattern.
    float scan = (int(y) % 3 == 0) ? -0.02f : 0.0f;
    c = Scale(c, 1.0f + grain * 4 + scan);
    c.a = Lerp(0.86f, 0.72f, t);
    return c;
}

Image DrawTopBar() {
    Image img(512, 64);
    // The plate runs the full width (the right half of the screen is this
    // picture mirrored) and drops lower in the middle under the points.
    auto edge = [](float x) {
        // The lower edge lies at y = 46 on the left and eases down to 50 between x = 250 and 275.
        // Fill and rim both take it from this lambda, so they cannot drift apart.
        float base = 46;
        float dip = SmoothStep(250, 275, x) * 4;
        return base + dip;
    };
    // The distance is measured straight down rather than at right angles to the edge. That is
    // close enough here, because the dip falls only 4 pixels over 25.
    img.Shape([&](float x, float y) { return y - edge(x); },
              [&](float x, float y) { return PlateColour(x, y, 0, edge(x), 11); });
    // Rim lines: ice along the lower edge, a faint sheen along the top.
    img.Layer([](float, float) { return Hex(kCyan, 0.95f); },
              [&](float x, float y) { return Coverage(std::fabs(y - (edge(x) - 1.5f)) - 0.8f); });
    img.Layer([](float, float) { return Hex(0xFFFFFF, 0.18f); },
              [](float, float y) { return Coverage(std::fabs(y - 1.5f) - 0.6f); });
    // Slanted accents under the clock and the points.
    for (float x0 : {20.0f, 232.0f}) {
        // A parallelogram 28 pixels wide that leans 4 pixels to the left. Its foot at y = 44
        // touches the rim line, which begins at about 43.7.
        img.Shape([x0](float x, float y) {
            return SdPolygon(x, y, {{x0, 40}, {x0 + 28, 40}, {x0 + 24, 44}, {x0 - 4, 44}});
        }, Hex(kOrange, 0.9f));
    }
    return img;
}

Image DrawBottomBar() {
    Image img(256, 64);
    // The slanted right end moves from x = 226 at y = 34 to x = 247 at y = 64. The fill and the
    // sloping rim line share it.
    auto right = [](float y) { return 226 + (y - 34) * 0.7f; };
    img.Shape([&](float x, float y) {
        // Taking the larger of two distances keeps only the area inside both: below y = 34 and
        // left of the slant.
        float d = std::max(34 - y, x - right(y));
        // This box is wider than the picture, from x = -12 to 268, so it limits only the height.
        return std::max(d, SdBox(x, y, 128, 49, 140, 15, 0) );
    }, [](float x, float y) { return PlateColour(x, y, 34, 64, 12); });
    img.Layer([](float, float) { return Hex(kCyan, 0.95f); },
              [&](float x, float y) {
                  // The top line stops a pixel short of the slant, where the sloping line takes
                  // over.
                  float top = Coverage(std::fabs(y - 35.5f) - 0.8f) * (x < right(35.5f) - 1 ? 1.0f : 0.0f);
                  float slope = Coverage(std::fabs(x - (right(y) - 1.5f)) - 0.8f) * (y > 34 ? 1.0f : 0.0f);
                  return std::max(top, slope);
              });
    img.Shape([](float x, float y) { return SdPolygon(x, y, {{150, 38}, {196, 38}, {193, 41}, {147, 41}}); },
              Hex(kOrange, 0.9f));
    return img;
}

// The trough and the bar share one frame: x 34..250, y 8..22.
Image DrawHealthBack() {
    Image img(256, 64);
    // The pale frame covers x 33 to 251. The trough painted over it is 1.5 pixels smaller on each
    // side, which leaves the rim.
    img.Shape([](float x, float y) { return SdBox(x, y, 142, 15, 109, 8, 3); }, Hex(0xBFE6FF, 0.9f));
    img.Shape([](float x, float y) { return SdBox(x, y, 142, 15, 107.5f, 6.5f, 2); },
              [](float, float y) { return Mix(Hex(0x050A14), Hex(0x1A2436), Clamp01((y - 9) / 12)); });
    for (int i = 1; i < 9; ++i) {
        // The marks fall at x = 60, 84 and on to 228, the same 24 pixel grid from x = 36 that
        // DrawHealthBar uses for its gaps. Change the two together.
        float sx = 36 + i * 24.0f;
        img.Layer([](float, float) { return Hex(0x2E3C55); },
                  [sx](float x, float y) { return (y > 9 && y < 21) ? Coverage(std::fabs(x - sx) - 0.5f) : 0.0f; });
    }
    return img;
}

Image DrawHealthBar() {
    Image img(256, 64);
    // The bar fills x 36 to 248 and y 9.5 to 20.5, just inside the trough of DrawHealthBack, so
    // the trough's edge stays visible around it.
    img.Shape([](float x, float y) { return SdBox(x, y, 142, 15, 106, 5.5f, 1.5f); },
              [](float x, float y) {
                  float t = Clamp01((y - 9.5f) / 11);
                  Rgba c = Mix(Hex(0xFF9A7A), Hex(0xB00E0E), SmoothStep(0, 0.7f, t));
                  // The highlight starts at 35% white on the top edge and reaches zero exactly at
                  // t = 0.35, so no step shows where it ends.
                  if (t < 0.35f) c = Mix(c, Hex(0xFFFFFF), 0.35f * (1 - t / 0.35f));
                  // Segment gaps every 24 pixels read as an energy bar.
                  float seg = std::fmod(x - 36, 24.0f);
                  // A gap is the first 1.2 pixels of each segment, for example x = 60 to 61.2, and
                  // is darkened rather than cut out.
                  if (seg < 1.2f) c = Scale(c, 0.55f);
                  return c;
              });
    return img;
}

// Laid over the health bar's frame in pulses while little health is left:
// the frame glows red.
Image DrawHealthAlarm() {
    Image img(256, 64);
    // The absolute value turns the box into an outline, 1.2 pixels to either side of its edge. The
    // box has the same numbers as the frame in DrawHealthBack and must follow any change there.
    auto ring = [](float x, float y) { return std::fabs(SdBox(x, y, 142, 15, 109, 8, 3)) - 1.2f; };
    Mask glow(256, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) glow.at(x, y) = Coverage(ring(x + 0.5f, y + 0.5f) - 1.5f);
    // The blur has to come before the layer below, which reads the softened mask.
    BlurMask(glow, 2.5f);
    img.Layer([](float, float) { return Hex(0xFF2A10); }, [&glow](float x, float y) {
        // The gain makes up for what the blur thins out, and the clamp limits it before the final
        // 0.85. A blurred value of 0.5 becomes 0.8 and then 0.68, while 0.625 and above give the
        // full 0.85.
        return Clamp01(glow.Sample(x, y) * 1.6f) * 0.85f;
    });
    // A sharp ring goes over the glow so that the frame itself stays crisp.
    img.Shape(ring, Hex(0xFFB08A));
    return img;
}

Image DrawCrosshair() {
    Image img(16, 16);
    auto arms = [](float x, float y) {
        // Starting from a huge distance lets each min add one more part to the union. The arms end
        // 2.5 pixels from the centre, which leaves open space around the dot.
        float d = 1e9f;
        d = std::min(d, SdSegment(x, y, 8, 1.5f, 8, 5.5f, 0.75f));
        d = std::min(d, SdSegment(x, y, 8, 10.5f, 8, 14.5f, 0.75f));
        d = std::min(d, SdSegment(x, y, 1.5f, 8, 5.5f, 8, 0.75f));
        d = std::min(d, SdSegment(x, y, 10.5f, 8, 14.5f, 8, 0.75f));
        d = std::min(d, SdCircle(x, y, 8, 8, 0.9f));
        return d;
    };
    // The same shape grown by one pixel goes underneath as a dark outline. The small icons below
    // use this method too, and it works only if the outline is painted first.
    img.Shape([&](float x, float y) { return arms(x, y) - 1.0f; }, Hex(0x0B2A0B, 0.8f));
    img.Shape(arms, Hex(0xB8FF8C));
    return img;
}

Image DrawBullet() {
    Image img(16, 16);
    img.Shape([](float x, float y) { return SdEllipse(x, y, 8, 8, 6.5f, 5) - 0.3f; }, Hex(0x2A0E02, 0.95f));
    img.Shape([](float x, float y) { return SdEllipse(x, y, 8, 8, 5.5f, 4); },
              [](float x, float y) {
                  float t = Clamp01((y - 4) / 8);
                  Rgba c = Mix(Hex(0xFFE9A0), Hex(0xE8600C), t);
                  // The gloss is a smaller ellipse shifted up and to the left, blended in at 70%
                  // so the colour beneath still shows.
                  float gloss = Coverage(SdEllipse(x, y, 7, 6, 3, 1.5f));
                  return Mix(c, Hex(0xFFFFFF), gloss * 0.7f);
              });
    return img;
}

Image DrawArrow(bool right) {
    Image img(16, 16);
    auto tri = [right](float x, float y) {
        // The triangle is defined pointing right. Mirroring the coordinate moves its tip from x =
        // 13 to x = 3, so both arrows come from one set of points.
        if (!right) x = 16 - x;
        return SdPolygon(x, y, {{4, 2.5f}, {13, 8}, {4, 13.5f}});
    };
    img.Shape([&](float x, float y) { return tri(x, y) - 1.0f; }, Hex(kNavy, 0.95f));
    img.Shape(tri, [](float, float y) { return Mix(Hex(0xFFFFFF), Hex(kCyan), Clamp01((y - 3) / 10)); });
    return img;
}

Image DrawUpArrow() {
    Image img(16, 64);
    auto shape = [](float x, float y) {
        float head = SdPolygon(x, y, {{8, 2}, {14.5f, 16}, {1.5f, 16}});
        // The shaft starts at y = 15, one pixel inside the head that ends at 16, so the two join
        // without a seam.
        float shaft = SdBox(x, y, 8, 37, 2.5f, 22, 1);
        return std::min(head, shaft);
    };
    img.Shape([&](float x, float y) { return shape(x, y) - 1.0f; }, Hex(kNavy, 0.9f));
    img.Shape(shape, [](float, float y) {
        Rgba c = Mix(Hex(0xFFFFFF), Hex(kCyan), Clamp01(y / 64));
        // The head stays opaque. Below y = 16 the arrow fades, to 0.78 at y = 40 and about 0.6 at
        // the foot of the shaft.
        c.a = Lerp(1.0f, 0.55f, Clamp01((y - 16) / 48));
        return c;
    });
    return img;
}

Image DrawFolder(bool selected) {
    Image img(16, 16);
    auto body = [](float x, float y) {
        float tab = SdBox(x, y, 5, 4, 3, 1.5f, 1);
        float back = SdBox(x, y, 8, 8.5f, 6.5f, 4.5f, 1);
        return std::min(tab, back);
    };
    img.Shape([&](float x, float y) { return body(x, y) - 1.0f; }, Hex(0x1A0C02, 0.95f));
    Rgba top = selected ? Hex(0xFFF3A0) : Hex(0xE8B040);
    Rgba bottom = selected ? Hex(0xFFB020) : Hex(0x9A6418);
    img.Shape(body, [&](float, float y) { return Mix(top, bottom, Clamp01((y - 2) / 12)); });
    // Both states share the body and its outline. Only the selected folder gets the flap, and the
    // closed one has a light crease instead.
    if (selected) {
        // The open folder: a front flap tilted forward.
        auto flap = [](float x, float y) { return SdPolygon(x, y, {{3.5f, 8}, {15, 8}, {13, 13.5f}, {1.5f, 13.5f}}); };
        img.Shape(flap, [](float, float y) { return Mix(Hex(0xFFFFFF), Hex(0xFFD050), Clamp01((y - 8) / 6)); });
    } else {
        img.Layer([](float, float) { return Hex(0xFFE6A0, 0.7f); },
                  [](float x, float y) { return (x > 2 && x < 14) ? Coverage(std::fabs(y - 6.5f) - 0.5f) : 0.0f; });
    }
    return img;
}

Image DrawHexagon(bool selected) {
    Image img(16, 16);
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts one corner at the very top and one at the bottom, with
        // upright sides left and right.
        float a = std::numbers::pi_v<float> / 6 + i * std::numbers::pi_v<float> / 3;
        pts.push_back({8 + 6.5f * std::cos(a), 8 + 6.5f * std::sin(a)});
    }
    auto hex = [pts](float x, float y) { return SdPolygon(x, y, pts); };
    img.Shape([&](float x, float y) { return hex(x, y) - 1.0f; }, Hex(kNavy, 0.95f));
    if (selected) {
        img.Shape(hex, [](float, float y) { return Mix(Hex(0xFFF0B0), Hex(kOrange), Clamp01((y - 2) / 12)); });
        img.Shape([](float x, float y) { return SdCircle(x, y, 8, 8, 2); }, Hex(0xFFFFFF));
    } else {
        img.Shape(hex, [](float, float y) { return Mix(Hex(0xDFF3FF), Hex(0x3C8CD0), Clamp01((y - 2) / 12)); });
        // Adding to the distance shrinks the shape, so this dark core leaves a light border 2.2
        // pixels wide.
        img.Shape([&](float x, float y) { return hex(x, y) + 2.2f; }, Hex(0x143866));
    }
    return img;
}

// The list panel: nine rows of 19 pixels from row 5, a scroll track at the
// right; below row 186 it stays clear, where the sound screen's Accept and
// Back show through.
Image DrawExplorer() {
    Image img(512, 256);
    auto panel = [](float x, float y) { return SdBox(x, y, 236, 93.5f, 232, 91.5f, 6); };
    img.Shape([&](float x, float y) { return panel(x, y) - 1.5f; }, Hex(kCyan, 0.85f));
    img.Shape(panel, [](float x, float y) {
        Rgba c = PlateColour(x, y, 0, 186, 31);
        // Row n covers y from 4 + 19n to 23 + 19n, and the ninth ends at 175. The cast rounds
        // toward zero, so a y just above the list would also give row 0, hence the separate test
        // for y >= 4.
        int row = int((y - 4) / 19);
        if (y >= 4 && row < 9 && row % 2 == 1) c = Scale(c, 1.18f);
        // A flat opacity replaces the one from PlateColour, which would thin out toward the lower
        // rows.
        c.a = 0.8f;
        return c;
    });
    // Scroll track under the arrows.
    img.Shape([](float x, float y) { return SdBox(x, y, 434, 93, 9, 84, 4); }, Hex(0x050C18, 0.7f));
    img.Layer([](float, float) { return Hex(kCyan, 0.35f); },
              [](float x, float y) { return (y > 12 && y < 174) ? Coverage(std::fabs(x - 434) - 0.5f) : 0.0f; });
    return img;
}

// Weapon icons: pale metal silhouettes on the black key, in the top 26 rows
// (the bottom of the icon lies below the screen) and the left 44 columns
// (the round counter starts after them).
Image DrawGunIcon(bool uzi) {
    Image img(64, 32);
    auto raw = [uzi](float x, float y) {
        if (uzi) {
            float body = SdBox(x, y, 30, 9, 18, 4.5f, 1.5f);
            float barrel = SdBox(x, y, 53, 8, 6, 1.8f, 0.8f);
            float grip = SdPolygon(x, y, {{30, 12}, {37, 12}, {35, 24}, {29, 24}});
            float mag = SdPolygon(x, y, {{20, 12}, {25, 12}, {23, 27}, {18, 27}});
            float stock = SdPolygon(x, y, {{12, 6}, {3, 8}, {3, 14}, {12, 12}});
            // The smallest distance joins the parts into one silhouette, so the outline runs
            // around the whole gun and not around each part.
            return std::min({body, barrel, grip, mag, stock});
        }
        float slide = SdBox(x, y, 32, 8, 20, 4.5f, 1.5f);
        float grip = SdPolygon(x, y, {{14, 11}, {26, 11}, {23, 26}, {13, 26}});
        float guard = SdCircle(x, y, 28, 14, 4);
        // A negated circle is the outside of that circle. Combined with the guard by max, it
        // leaves a ring between radii 2.2 and 4.
        float guardHole = -SdCircle(x, y, 28, 14, 2.2f);
        return std::min({slide, grip, std::max(guard, guardHole)});
    };
    // The gun is drawn at a larger scale and squeezed to fit: the magazine's foot at y = 27 lands
    // at 1 + 27 * 0.9 = 25.3, within the 26 visible rows. Multiplying the result by 0.72 turns the
    // distance back into pixels; this is exact sideways and somewhat short vertically, where the
    // scale is 0.9.
    auto shape = [raw](float x, float y) { return raw((x - 2) / 0.72f, (y - 1) / 0.9f) * 0.72f; };
    img.Shape([&](float x, float y) { return shape(x, y) - 1.0f; }, Hex(0x2A3038));
    img.Shape(shape, [](float x, float y) {
        float t = Clamp01((y - 3) / 22);
        Rgba c = Mix(Hex(0xE6EEF5), Hex(0x6E7C8C), t);
        return Scale(c, 1.0f + Noise2(x * 0.5f, y * 0.5f, 5) * 0.05f);
    });
    return img;
}

}  // namespace

// As in the other lists, width and height must agree with the Image each painter creates. Painters
// with two variants are wrapped in lambdas that fix the choice.
void AddHudPictures(std::vector<PictureRecipe>& out) {
    out.push_back({"reticle2.dds", 16, 16, Key::kBlack, DrawCrosshair});
    out.push_back({"ScrTex/liloval.dds", 16, 16, Key::kBlack, DrawBullet});
    out.push_back({"ScrTex/soundexp.dds", 512, 256, Key::kBlack, DrawExplorer});
    out.push_back({"ScrTex/larrow.dds", 16, 16, Key::kBlack, [] { return DrawArrow(false); }});
    out.push_back({"ScrTex/rarrow.dds", 16, 16, Key::kBlack, [] { return DrawArrow(true); }});
    out.push_back({"ScrTex/folder.dds", 16, 16, Key::kBlack, [] { return DrawFolder(false); }});
    out.push_back({"ScrTex/folder2.dds", 16, 16, Key::kBlack, [] { return DrawFolder(true); }});
    out.push_back({"ScrTex/hexagon.dds", 16, 16, Key::kBlack, [] { return DrawHexagon(false); }});
    out.push_back({"ScrTex/hexagon2.dds", 16, 16, Key::kBlack, [] { return DrawHexagon(true); }});
    out.push_back({"ScrTex/uparrow.dds", 16, 64, Key::kBlack, DrawUpArrow});
    out.push_back({"ScrTex/HUDtopb.dds", 512, 64, Key::kBlack, DrawTopBar});
    out.push_back({"ScrTex/HUDbottm.dds", 256, 64, Key::kBlack, DrawBottomBar});
    out.push_back({"ScrTex/HUDhbar.dds", 256, 64, Key::kBlack, DrawHealthBar});
    out.push_back({"ScrTex/HUDhbarb.dds", 256, 64, Key::kBlack, DrawHealthBack});
    out.push_back({"ScrTex/HUDhalrm.dds", 256, 64, Key::kBlack, DrawHealthAlarm});
    out.push_back({"ScrTex/HUDslash.dds", 16, 16, Key::kBlack, [] {
                       Image slash = DrawHudCharacter('/');
                       Image centred(16, 16);
                       // DrawHudCharacter centres the slash in a step of 11 pixels, around x =
                       // 5.5. Moving it 3 pixels right brings it to about the middle of the 16
                       // pixel picture.
                       centred.Draw(slash, 3, 0);
                       return centred;
                   }});
    out.push_back({"ScrTex/HUDuzi.bmp", 64, 32, Key::kBlack, [] { return DrawGunIcon(true); }});
    out.push_back({"ScrTex/HUDpistl.bmp", 64, 32, Key::kBlack, [] { return DrawGunIcon(false); }});
}

}  // namespace forge
