// Pictures as floating-point RGBA with straight (not premultiplied) alpha,
// plus the signed-distance shape helpers every recipe paints with.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace forge {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba Rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
// A colour written as 0xRRGGBB.
inline Rgba Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Rgba Scale(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
// src laid over dst, both with straight alpha.
Rgba Over(Rgba dst, Rgba src);

// One channel of coverage or height, 0..1 (heights may leave that range).
struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;
    Mask() = default;
    Mask(int w_, int h_, float fill = 0) : w(w_), h(h_), v(size_t(w_) * h_, fill) {}
    float& at(int x, int y) { return v[size_t(y) * w + x]; }
    float at(int x, int y) const { return v[size_t(y) * w + x]; }
    float Sample(float x, float y) const;  // bilinear, clamped at the edges
};

class Image {
public:
    int w = 0, h = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int w_, int h_, Rgba fill = {}) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
    Rgba& at(int x, int y) { return px[size_t(y) * w + x]; }
    const Rgba& at(int x, int y) const { return px[size_t(y) * w + x]; }
    Rgba Sample(float x, float y) const;  // bilinear, clamped

    // Sets every pixel from a function of its centre (x + 0.5, y + 0.5).
    void Paint(const std::function<Rgba(float x, float y)>& colour);
    // Lays a colour over every pixel where coverage > 0.
    void Layer(const std::function<Rgba(float x, float y)>& colour,
               const std::function<float(float x, float y)>& coverage);
    // Lays a shape given by its signed distance (pixels, negative inside)
    // with an antialiased edge.
    void Shape(const std::function<float(float x, float y)>& sdf,
               const std::function<Rgba(float x, float y)>& colour);
    void Shape(const std::function<float(float x, float y)>& sdf, Rgba colour) {
        Shape(sdf, [colour](float, float) { return colour; });
    }
    // The same, looking only at pixels inside the box (x0, y0)-(x1, y1):
    // for the many small strokes of needles, twigs and flakes.
    void ShapeIn(float x0, float y0, float x1, float y1, const std::function<float(float x, float y)>& sdf,
                 const std::function<Rgba(float x, float y)>& colour);
    void ShapeIn(float x0, float y0, float x1, float y1, const std::function<float(float x, float y)>& sdf, Rgba colour) {
        ShapeIn(x0, y0, x1, y1, sdf, [colour](float, float) { return colour; });
    }
    // A round-capped stroke from (ax, ay) to (bx, by).
    void Stroke(float ax, float ay, float bx, float by, float radius, Rgba colour);
    // Lays another picture over this one with its top-left corner at (x, y).
    void Draw(const Image& src, int x, int y, float opacity = 1.0f);
    Mask Alpha() const;
};

inline float Coverage(float sdf) { return Clamp01(0.5f - sdf); }

// Signed distances (negative inside).
float SdCircle(float x, float y, float cx, float cy, float r);
float SdBox(float x, float y, float cx, float cy, float hw, float hh, float round = 0);
float SdSegment(float x, float y, float ax, float ay, float bx, float by, float radius);
float SdPolygon(float x, float y, const std::vector<std::pair<float, float>>& pts);
float SdEllipse(float x, float y, float cx, float cy, float rx, float ry);

void BlurMask(Mask& m, float radius);           // separable gaussian
void BlurImage(Image& img, float radius);       // alpha-weighted gaussian
Mask DilateMask(const Mask& m, float radius);  // circular maximum
Image Resize(const Image& src, int w, int h);   // box filter down, bilinear up

}  // namespace forge
