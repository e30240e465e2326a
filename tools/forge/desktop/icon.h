// The game's icon: one list of shapes on a 256-unit tile, painted into PNGs
// of any size and written out as the same SVG, so every size shows one picture.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "image.h"

namespace forge {

struct IconShape {
    enum class Kind { kTile, kPolygon, kStroke, kRing };
    Kind kind = Kind::kTile;
    std::vector<std::pair<float, float>> points;  // polygon corners, or the stroke's two ends
    float cx = 0, cy = 0;                         // tile and ring centre
    float size = 0;                               // tile half side, ring radius, stroke radius
    float round = 0;                              // tile corner radius, ring line width
    unsigned colour = 0;                          // 0xRRGGBB
};

constexpr float kIconUnits = 256;

// The first shape is the tile; every other shape is cut to it (the strokes
// and rings are drawn inside it, so only polygons need cutting).
std::vector<IconShape> IconShapes();
Image PaintIcon(int pixels);
std::string IconSvg();

}  // namespace forge
