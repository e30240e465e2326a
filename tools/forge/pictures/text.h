// Lettering from the system's fonts: fontconfig finds the face, FreeType
// draws the glyphs, and the styling (fill gradient, outline, glow) is ours.
#pragma once

#include <string>

#include "image.h"

namespace forge {

// The font file fontconfig picks for a pattern such as "DejaVu Sans:bold".
// Fails when fontconfig offers nothing, or only a face of another family
// than the one asked for (a silent substitute would change every label).
std::string FindFontFile(const std::string& pattern);

struct TextMask {
    Mask mask;            // coverage; the pen starts at x = pad
    int baseline = 0;     // row of the baseline inside the mask
    float inkLeft = 0;    // first and last covered columns
    float inkRight = 0;
    float inkTop = 0;     // first and last covered rows
    float inkBottom = 0;
};

TextMask RenderText(const std::string& fontPattern, float pixelSize, const std::string& text,
                    float tracking = 0, int pad = 6);

struct Lettering {
    std::string font = "DejaVu Sans:bold";
    float size = 13;
    Rgba top = Hex(0xFFFFFF), bottom = Hex(0xBFE6FF);  // fill gradient over the ink height
    Rgba outline = Hex(0x0A1A33);
    float outlineRadius = 1.0f;
    Rgba glow = Hex(0x000000, 0.0f);
    float glowRadius = 0;
    float tracking = 0;
    float stretch = 1.0f;  // horizontal scale of the glyphs
    float slant = 0;       // extra shear, pixels per pixel of height above the baseline
    Rgba highlight = Hex(0xFFFFFF, 0.0f);  // a gloss over the upper half of the fill
};

struct PlacedText {
    float left = 0, right = 0, top = 0, bottom = 0;  // ink box in the picture, outline included
};

// Draws text with its pen start at x and its baseline at baseline. With
// maxWidth > 0 the glyphs are narrowed until the ink fits that width.
PlacedText DrawLettering(Image& img, const std::string& text, const Lettering& style, float x, float baseline,
                         float maxWidth = 0);
// The ink width the text would take (outline included) without narrowing.
float MeasureLettering(const std::string& text, const Lettering& style);

}  // namespace forge
