// Renders what the generator made, for looking at: per level an overview
// (shaded height map with every object marked, cut into strips side by side,
// the HUD map beside it) and the height profile along the racing line.
//   forge_level_preview <output folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "levels.h"

using namespace forge::levels;

namespace {

// A packed RGB picture, three bytes a pixel, row by row from the top. Every drawing call ends in
// Put, which drops pixels outside the picture, so callers can draw over an edge without clipping
// first.
struct Canvas {
    int w, h;
    std::vector<uint8_t> rgb;
    // One byte fills all three channels, so the background is a grey. The cast comes first so that
    // the whole product is worked out in size_t and not in int.
    Canvas(int w_, int h_, uint8_t fill = 30) : w(w_), h(h_), rgb(size_t(w_) * h_ * 3, fill) {}
    void Put(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
    }
    // Radius 0 sets a single pixel, radius 1 a plus of five, because the corners have 1 + 1 > 1.
    void Dot(int x, int y, int radius, uint8_t r, uint8_t g, uint8_t b) {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (dx * dx + dy * dy <= radius * radius) Put(x + dx, y + dy, r, g, b);
    }
    void Line(float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b) {
        int n = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int k = 0; k <= n; ++k) {
            float t = float(k) / n;
            Put(int(x0 + (x1 - x0) * t), int(y0 + (y1 - y0) * t), r, g, b);
        }
    }
    // Returns false when the PNG could not be written. The row stride is w * 3 since rows carry no
    // padding.
    bool Save(const std::filesystem::path& p) const {
        return stbi_write_png(p.string().c_str(), w, h, 3, rgb.data(), w * 3) != 0;
    }
};

// Field samples map to strips of kStripRows rows, laid left to right.
constexpr int kStripRows = 512;

// Turns world x and z into a canvas pixel, one field sample to a pixel, with 8 empty columns after
// each strip. With a strip width of 200, sample column 10 of row 600 falls in strip 1, at px = 208
// + 10 = 218 and py = 600 - 512 = 88.
struct StripMap {
    int stripWidth, strips;
    void ToPixel(float x, float z, int& px, int& py) const {
        float gx = x / kCellSize, gz = z / kCellSize;
        int s = int(gz) / kStripRows;
        px = s * (stripWidth + 8) + int(gx);
        py = int(gz) - s * kStripRows;
    }
};

void Overview(const GeneratedLevel& g, const std::filesystem::path& out) {
    const HeightField& f = g.field;
    // Rounded up so that a last, shorter strip still gets its place: 1200 rows give 1711 / 512 = 3
    // strips.
    int strips = (f.depth + kStripRows - 1) / kStripRows;
    StripMap m{f.width, strips};
    // The HUD map starts past the last strip and its gap, with 8 more columns between. It is drawn
    // at double size, hence twice its width in the canvas.
    int hudX = strips * (f.width + 8) + 8;
    Canvas c(hudX + kHudMapWidth * 2 + 8, std::min(f.depth, kStripRows));
    // The field must hold at least one height, as both searches are dereferenced at once.
    float lo = *std::min_element(f.heights.begin(), f.heights.end());
    float hi = *std::max_element(f.heights.begin(), f.heights.end());
    for (int j = 0; j < f.depth; ++j)
        for (int i = 0; i < f.width; ++i) {
            // Light from the upper left, plus a little height tint; steep (> 50) in blue.
            float x = i * kCellSize, z = j * kCellSize;
            // Slopes are taken between points 9 units to either side of the sample, across and
            // along the course. Shading uses their sign, the steep test only their size. Slopes of
            // 10 and 20 give 0.75 - 0.12 - 0.12 = 0.51.
            float sx = f.SlopeDegrees(x - 9, z, x + 9, z), sz = f.SlopeDegrees(x, z - 9, x, z + 9);
            float shade = std::clamp(0.75f - 0.012f * sx - 0.006f * sz, 0.1f, 1.0f);
            // The floor of 1 keeps a level field from dividing by zero.
            float tint = (f.at(i, j) - lo) / std::max(1.0f, hi - lo);
            int px, py;
            m.ToPixel(x, z, px, py);
            // Shade and tint factor are both at most 1, so the product fits a byte.
            uint8_t v = uint8_t(255 * shade * (0.75f + 0.25f * tint));
            bool steep = std::max(std::fabs(sx), std::fabs(sz)) > 50;
            c.Put(px, py, steep ? v / 2 : v, steep ? v / 2 : v, v);
        }
    // Takes world positions but a radius in pixels. Marks go over the shaded map and over earlier
    // marks, so the order of the loops below decides what stays visible; the start comes last and
    // lies on top.
    auto mark = [&](float x, float z, int r, uint8_t R, uint8_t G, uint8_t B) {
        int px, py;
        m.ToPixel(x, z, px, py);
        c.Dot(px, py, r, R, G, B);
    };
    const LevelFile& l = g.level;
    // Ice areas are filled by dots 9 units apart. This needs x1 <= x2 and z1 <= z2, or nothing is
    // drawn.
    for (const IceRecord& i : l.ice)
        for (float z = i.z1; z <= i.z2; z += 9)
            for (float x = i.x1; x <= i.x2; x += 9) mark(x, z, 0, 80, 230, 255);
    // Steps along the fence by tenths of its length, so a long fence shows as separate dots.
    for (const FenceRecord& fe : l.fences)
        for (float t = 0; t <= 1; t += 0.1f)
            mark(fe.x1 + (fe.x2 - fe.x1) * t, fe.z1 + (fe.z2 - fe.z1) * t, 0, fe.kind ? 140 : 255, fe.kind ? 80 : 140, 0);
    for (const PathNodeRecord& n : l.pathNodes) mark(n.x, n.z, 0, 255, 255, 0);
    for (const TreeRecord& t : l.trees) {
        static const uint8_t col[5][3] = {{0, 110, 30}, {30, 150, 40}, {90, 200, 60}, {120, 90, 50}, {90, 60, 30}};
        // The kind indexes the colour table directly and must be 0 to 4.
        mark(t.x, t.z, 1, col[t.kind][0], col[t.kind][1], col[t.kind][2]);
    }
    // An enemy with a nonzero weapon is magenta, the others red.
    for (const EnemyRecord& e : l.enemies) mark(e.x, e.z, 2, 255, 0, e.weapon ? 255 : 0);
    for (const FloodlightRecord& fl : l.floodlights) mark(fl.x, fl.z, 1, 255, 255, 180);
    for (const SnowMachineRecord& s : l.snowMachines) mark(s.x, s.z, 2, 0, 80, 255);
    for (const DangerSignRecord& d : l.dangerSigns) mark(d.x, d.z, 1, 255, 60, 0);
    for (const BannerRecord& b : l.banners) mark(b.x, b.z, 1, 255, 255, 255);
    mark(l.startX, l.startZ, 3, 0, 255, 0);
    if (g.hasHudMap)
        for (int y = 0; y < kHudMapHeight; ++y)
            for (int x = 0; x < kHudMapWidth; ++x) {
                // The HUD bytes run blue, green, red, alpha, so they are swapped for the canvas.
                // Pixels with zero alpha come out black.
                const uint8_t* p = &g.hud.bgra[(size_t(y) * kHudMapWidth + x) * 4];
                // d walks a 2 by 2 block: d % 2 is the column and d / 2 the row. HUD pixel (3, 5)
                // fills columns 6 and 7 from hudX, rows 10 and 11.
                for (int d = 0; d < 4; ++d)
                    c.Put(hudX + 2 * x + d % 2, 2 * y + d / 2, p[3] ? p[2] : 0, p[3] ? p[1] : 0, p[3] ? p[0] : 0);
            }
    c.Save(out);
}

// Height along the racing line at true scale, 3 units a pixel both ways, in
// rows of 6000 units with the row's fall taken out, so kickers and drops
// show as a rider meets them.
void Profile(const GeneratedLevel& g, const std::filesystem::path& out) {
    const auto& nodes = g.level.pathNodes;
    // A line needs two nodes; with fewer, no profile picture is written.
    if (nodes.size() < 2) return;
    constexpr float kUnitsPerPixel = 3;
    std::vector<float> h;
    for (size_t k = 0; k + 1 < nodes.size(); ++k) {
        float dx = nodes[k + 1].x - nodes[k].x, dz = nodes[k + 1].z - nodes[k].z;
        // Each segment leaves out its end node, because the next one starts there and would repeat
        // it. A segment of 30 units gives 10 samples, at 0 to 27. One under 3 units gives none, so
        // the divisions by n never meet a zero.
        int n = int(std::hypot(dx, dz) / kUnitsPerPixel);
        for (int s = 0; s < n; ++s)
            h.push_back(g.field.HeightAt(nodes[k].x + dx * s / n, nodes[k].z + dz * s / n));
    }
    const int rowLen = 2000, rowH = 160;
    int rows = int(h.size() + rowLen - 1) / rowLen;
    Canvas c(rowLen, rows * rowH, 255);
    for (int r = 0; r < rows; ++r) {
        int a = r * rowLen, b = std::min(int(h.size()), a + rowLen);
        // Mean height change per sample between the row's two ends. Taking it out puts both ends
        // at the middle of the row. The floor of 1 covers a row with a single sample.
        float fall = (h[b - 1] - h[a]) / std::max(1, b - 1 - a);
        for (int k = a; k < b; ++k) {
            float rel = (h[k] - h[a] - fall * (k - a)) / kUnitsPerPixel;
            // Pixel rows count downwards, so height is subtracted: 20 pixels above the trend in
            // row 0 gives y = 80 - 20 = 60.
            int y = int(r * rowH + rowH / 2 - rel);
            // The fill starts no higher than the row's own top, so a tall peak does not paint over
            // the row above.
            for (int yy = std::max(y, r * rowH); yy < r * rowH + rowH; ++yy) c.Put(k - a, yy, 200, 215, 235);
            c.Put(k - a, y, 0, 0, 0);
        }
        for (int x = 0; x < rowLen; ++x) c.Put(x, r * rowH, 120, 120, 120);
    }
    c.Save(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir = argc > 1 ? argv[1] : "level_previews";
    std::filesystem::create_directories(outDir);
    // The returned vector lives until the loop ends, so g stays valid throughout the body.
    for (const GeneratedLevel& g : GenerateLevels()) {
        Overview(g, outDir / (g.level.mapName + "_overview.png"));
        Profile(g, outDir / (g.level.mapName + "_profile.png"));
        std::printf("%-22s trees %zu ice %zu fences %zu lights %zu machines %zu signs %zu enemies %zu nodes %zu banners %zu\n",
                    g.file.c_str(), g.level.trees.size(), g.level.ice.size(), g.level.fences.size(),
                    g.level.floodlights.size(), g.level.snowMachines.size(), g.level.dangerSigns.size(),
                    g.level.enemies.size(), g.level.pathNodes.size(), g.level.banners.size());
    }
    return 0;
}
