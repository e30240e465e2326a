/*
 * Paints triangles, text and copied pictures into a float colour buffer and saves it as an 8-bit
 * PNG. Triangles are sorted out per pixel by a depth buffer that starts at the farthest value, so
 * they may come in any order. Text and Blit write colour only and leave depth alone, so they
 * belong after the triangles they should cover.
 */
#include "raster.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

namespace forge::models {

Canvas::Canvas(int width, int height, Rgb bg) : w_(width), h_(height), rgb_(static_cast<size_t>(width * height * 3)),
                                                 depth_(static_cast<size_t>(width * height), FLT_MAX) {
    for (size_t i = 0; i < static_cast<size_t>(width * height); ++i) {
        rgb_[i * 3] = bg.r;
        rgb_[i * 3 + 1] = bg.g;
        rgb_[i * 3 + 2] = bg.b;
    }
}

void Canvas::Triangle(const float a[3], const float b[3], const float c[3], Rgb col) {
    float minx = std::floor(std::min({a[0], b[0], c[0]})), maxx = std::ceil(std::max({a[0], b[0], c[0]}));
    float miny = std::floor(std::min({a[1], b[1], c[1]})), maxy = std::ceil(std::max({a[1], b[1], c[1]}));
    // Clamping to the canvas leaves an empty range for a triangle wholly outside it.
    int x0 = std::max(0, static_cast<int>(minx)), x1 = std::min(w_ - 1, static_cast<int>(maxx));
    int y0 = std::max(0, static_cast<int>(miny)), y1 = std::min(h_ - 1, static_cast<int>(maxy));
    // Twice the signed area. Dividing by it with its sign makes the weights positive inside for
    // either winding, so nothing is culled; edge-on triangles are dropped before the division.
    float area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    if (std::fabs(area) < 1e-6f) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float w0 = ((b[0] - px) * (c[1] - py) - (b[1] - py) * (c[0] - px)) / area;
            float w1 = ((c[0] - px) * (a[1] - py) - (c[1] - py) * (a[0] - px)) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float z = w0 * a[2] + w1 * b[2] + w2 * c[2];
            size_t i = static_cast<size_t>(y * w_ + x);
            // On equal depth the triangle drawn first stays.
            if (z >= depth_[i]) continue;
            depth_[i] = z;
            rgb_[i * 3] = col.r;
            rgb_[i * 3 + 1] = col.g;
            rgb_[i * 3 + 2] = col.b;
        }
}

void Canvas::Text(int x, int y, const std::string& text, Rgb col) {
    // Shared by all calls, so two must not run at once. At 64 bytes a quad it holds 937 quads.
    static char buffer[60000];
    int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof(buffer));
    float* v = reinterpret_cast<float*>(buffer);
    for (int q = 0; q < quads; ++q) {
        // The first and third vertices (p[0], p[1] and p[8], p[9]) are opposite corners, enough to
        // fill the upright rectangle.
        float* p = v + q * 16;  // four vertices of x, y, z, colour
        int qx0 = x + static_cast<int>(p[0]), qy0 = y + static_cast<int>(p[1]);
        int qx1 = x + static_cast<int>(p[8]), qy1 = y + static_cast<int>(p[9]);
        for (int yy = qy0; yy < qy1; ++yy)
            for (int xx = qx0; xx < qx1; ++xx) {
                if (xx < 0 || yy < 0 || xx >= w_ || yy >= h_) continue;
                size_t i = static_cast<size_t>(yy * w_ + xx);
                rgb_[i * 3] = col.r;
                rgb_[i * 3 + 1] = col.g;
                rgb_[i * 3 + 2] = col.b;
            }
    }
}

// Pixels that fall outside this canvas are skipped, so a cell may overhang any edge.
void Canvas::Blit(const Canvas& cell, int x, int y) {
    for (int yy = 0; yy < cell.h_; ++yy)
        for (int xx = 0; xx < cell.w_; ++xx) {
            int tx = x + xx, ty = y + yy;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            for (int c = 0; c < 3; ++c)
                rgb_[static_cast<size_t>((ty * w_ + tx) * 3 + c)] = cell.rgb_[static_cast<size_t>((yy * cell.w_ + xx) * 3 + c)];
        }
}

bool Canvas::SavePng(const std::string& path) const {
    std::vector<uint8_t> bytes(rgb_.size());
    // Clamps before scaling and adds a half to round: 0.5 becomes 128.
    for (size_t i = 0; i < rgb_.size(); ++i)
        bytes[i] = static_cast<uint8_t>(std::clamp(rgb_[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    return stbi_write_png(path.c_str(), w_, h_, 3, bytes.data(), w_ * 3) != 0;
}

}  // namespace forge::models
