// A tiny software rasteriser: flat-shaded triangles with a depth buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forge::models {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb background);
    // Screen-space corners (x, y in pixels, z smaller is nearer).
    void Triangle(const float a[3], const float b[3], const float c[3], Rgb color);
    void Text(int x, int y, const std::string& text, Rgb color);
    void Blit(const Canvas& cell, int x, int y);
    bool SavePng(const std::string& path) const;
    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_, h_;
    std::vector<float> rgb_;
    std::vector<float> depth_;
};

}  // namespace forge::models
