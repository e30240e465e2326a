/*
 * Holds the icon as a list of shapes in 256-unit coordinates and turns that list into pixels or
 * SVG text. PaintIcon measures the signed distance to each shape and hands it to the image, while
 * IconSvg prints one element per shape. Both rely on the tile being first, since the rest is
 * clipped against it: PaintIcon combines distances, IconSvg cuts the polygons' corners. List order
 * is drawing order, so a later shape covers an earlier one.
 */
#include "icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace forge {

namespace {

using Kind = IconShape::Kind;

IconShape Of(Kind kind) {
    IconShape s;
    s.kind = kind;
    return s;
}

IconShape Polygon(std::vector<std::pair<float, float>> points, unsigned colour) {
    IconShape s = Of(Kind::kPolygon);
    s.points = std::move(points);
    s.colour = colour;
    return s;
}

// Distance in tile units, negative inside.
float Distance(const IconShape& s, float x, float y) {
    switch (s.kind) {
        case Kind::kTile: return SdBox(x, y, s.cx, s.cy, s.size, s.size, s.round);
        case Kind::kPolygon: return SdPolygon(x, y, s.points);
        case Kind::kStroke:
            // Reads both ends unchecked, so a stroke needs its two points before it is painted or
            // written.
            return SdSegment(x, y, s.points[0].first, s.points[0].second, s.points[1].first, s.points[1].second,
                             s.size);
        // The absolute value turns a filled disc into a band around its edge: with radius 30 and
        // width 7, a point 32 from the centre gives 2 - 3.5 = -1.5, inside the line.
        case Kind::kRing: return std::fabs(SdCircle(x, y, s.cx, s.cy, s.size)) - s.round / 2;
    }
    return 1e30f;
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Colour(unsigned rgb) {
    // Exactly room for the #, six digits and the terminator; the mask below keeps a larger value
    // from needing more.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFF);
    return text;
}

using Points = std::vector<std::pair<float, float>>;

// The tile's outline, its rounded corners in short straight pieces.
Points TileOutline(const IconShape& tile) {
    constexpr int kPiecesPerCorner = 16;
    const float inner = tile.size - tile.round;
    const std::pair<float, float> centres[4] = {
        {tile.cx + inner, tile.cy + inner}, {tile.cx - inner, tile.cy + inner},
        {tile.cx - inner, tile.cy - inner}, {tile.cx + inner, tile.cy - inner}};
    Points outline;
    for (int corner = 0; corner < 4; ++corner)
        for (int k = 0; k <= kPiecesPerCorner; ++k) {
            // Corner 1 at k = 8 gives 1.5 quarter turns, 135 degrees, so the centres must stay
            // listed in this turning order. Both ends of each arc are included, and the tile's
            // straight sides arise between one corner's last point and the next one's first.
            float a = (corner + float(k) / kPiecesPerCorner) * std::numbers::pi_v<float> / 2;
            outline.push_back({centres[corner].first + tile.round * std::cos(a),
                               centres[corner].second + tile.round * std::sin(a)});
        }
    return outline;
}

// A polygon cut to the convex tile, so the SVG needs no clip path (which
// not every icon renderer draws).
Points CutToTile(const Points& polygon, const IconShape& tile) {
    const Points outline = TileOutline(tile);
    auto side = [](std::pair<float, float> a, std::pair<float, float> b, std::pair<float, float> p) {
        return (b.first - a.first) * (p.second - a.second) - (b.second - a.second) * (p.first - a.first);
    };
    Points kept = polygon;
    // Trims the polygon against one outline edge at a time, keeping the part on the tile's side.
    // This works because the tile is convex; a polygon wholly outside becomes empty and ends the
    // loop.
    for (size_t i = 0; i < outline.size() && !kept.empty(); ++i) {
        auto a = outline[i], b = outline[(i + 1) % outline.size()];
        // The tile's centre decides which sign means inside, so the outline's winding does not
        // matter.
        const float inward = side(a, b, {tile.cx, tile.cy}) > 0 ? 1.0f : -1.0f;
        Points next;
        for (size_t j = 0; j < kept.size(); ++j) {
            auto p = kept[j], q = kept[(j + 1) % kept.size()];
            float sp = side(a, b, p) * inward, sq = side(a, b, q) * inward;
            if (sp >= 0) next.push_back(p);
            if ((sp >= 0) != (sq >= 0)) {
                // The signs differ here, so the divisor cannot be zero: sp = 30 and sq = -10 put
                // the crossing 0.75 of the way to q.
                float t = sp / (sp - sq);
                next.push_back({p.first + (q.first - p.first) * t, p.second + (q.second - p.second) * t});
            }
        }
        kept = std::move(next);
    }
    return kept;
}

// The tile's element is left open without a fill for IconSvg to finish; the other kinds return
// complete elements. A stroke's size is a radius and is doubled for the width, while a ring's
// round is already the full width.
std::string SvgElement(const IconShape& s) {
    switch (s.kind) {
        case Kind::kTile:
            return "<rect x=\"" + Number(s.cx - s.size) + "\" y=\"" + Number(s.cy - s.size) + "\" width=\"" +
                   Number(2 * s.size) + "\" height=\"" + Number(2 * s.size) + "\" rx=\"" + Number(s.round) + "\"";
        case Kind::kPolygon: {
            std::string points;
            for (const auto& [x, y] : s.points) points += (points.empty() ? "" : " ") + Number(x) + "," + Number(y);
            return "<polygon points=\"" + points + "\" fill=\"" + Colour(s.colour) + "\"/>";
        }
        case Kind::kStroke:
            return "<line x1=\"" + Number(s.points[0].first) + "\" y1=\"" + Number(s.points[0].second) + "\" x2=\"" +
                   Number(s.points[1].first) + "\" y2=\"" + Number(s.points[1].second) + "\" stroke=\"" +
                   Colour(s.colour) + "\" stroke-width=\"" + Number(2 * s.size) + "\" stroke-linecap=\"round\"/>";
        case Kind::kRing:
            return "<circle cx=\"" + Number(s.cx) + "\" cy=\"" + Number(s.cy) + "\" r=\"" + Number(s.size) +
                   "\" fill=\"none\" stroke=\"" + Colour(s.colour) + "\" stroke-width=\"" + Number(s.round) + "\"/>";
    }
    return "";
}

}  // namespace

// A night-blue tile, a snowy peak over a slope, a red board carving across
// it and an orange sight over the summit.
std::vector<IconShape> IconShapes() {
    std::vector<IconShape> shapes;
    IconShape tile = Of(Kind::kTile);
    tile.cx = tile.cy = 128;
    tile.size = 116;
    tile.round = 44;
    tile.colour = 0x1b355f;
    shapes.push_back(tile);
    shapes.push_back(Polygon({{0, 214}, {92, 92}, {124, 132}, {168, 66}, {256, 196}, {256, 256}, {0, 256}}, 0xe9f2fb));
    shapes.push_back(Polygon({{168, 66}, {256, 196}, {256, 210}, {192, 214}, {178, 150}}, 0xb4cbe6));
    shapes.push_back(Polygon({{0, 236}, {256, 188}, {256, 256}, {0, 256}}, 0xffffff));
    IconShape board = Of(Kind::kStroke);
    board.points = {{64, 196}, {178, 164}};
    board.size = 10;
    board.colour = 0xd8332b;
    shapes.push_back(board);
    IconShape sight = Of(Kind::kRing);
    sight.cx = 168;
    sight.cy = 74;
    sight.size = 30;
    sight.round = 7;
    sight.colour = 0xff8c1a;
    shapes.push_back(sight);
    for (auto [dx, dy] : std::vector<std::pair<float, float>>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        IconShape tick = Of(Kind::kStroke);
        // The tick pointing right runs from x = 188 to 210 and so crosses the ring, whose radius
        // ends at 198.
        tick.points = {{168 + dx * 20, 74 + dy * 20}, {168 + dx * 42, 74 + dy * 42}};
        tick.size = 3.5f;
        tick.colour = 0xff8c1a;
        shapes.push_back(tick);
    }
    return shapes;
}

Image PaintIcon(int pixels) {
    const std::vector<IconShape> shapes = IconShapes();
    const IconShape& tile = shapes.front();
    const float scale = pixels / kIconUnits;
    Image img(pixels, pixels);
    for (const IconShape& s : shapes) {
        // Compares addresses, so the loop has to run over references, not copies.
        bool cut = &s != &tile;
        img.Shape(
            [&](float x, float y) {
                float u = x / scale, v = y / scale;
                float d = Distance(s, u, v);
                // The larger of two distances describes the overlap of both shapes, which cuts
                // this one to the tile.
                if (cut) d = std::max(d, Distance(tile, u, v));
                // Back to pixels, the unit of the coordinates passed in.
                return d * scale;
            },
            Hex(s.colour));
    }
    return img;
}

std::string IconSvg() {
    std::vector<IconShape> shapes = IconShapes();
    // Starts at 1 because the tile itself is not cut.
    for (size_t i = 1; i < shapes.size(); ++i)
        if (shapes[i].kind == Kind::kPolygon) shapes[i].points = CutToTile(shapes[i].points, shapes.front());
    const std::string size = Number(kIconUnits);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size + "\" viewBox=\"0 0 " +
           size + " " + size + "\">\n";
    svg += "  " + SvgElement(shapes.front()) + " fill=\"" + Colour(shapes.front().colour) + "\"/>\n";
    for (size_t i = 1; i < shapes.size(); ++i) svg += "  " + SvgElement(shapes[i]) + "\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace forge
