// The day and night sky boxes. Every face is painted from the direction
// each pixel looks in, so the six faces meet without seams: front looks
// along +z, back -z, right +x, left -x, up +y, down -y, each seen from
// inside the box with up (or, for the up and down faces, +z / -z) at the top.
#include <array>

#include "catalogue.h"
#include "noise.h"

namespace forge {

namespace {

struct Dir {
    float x, y, z;
};

Dir Normalise(Dir d) {
    float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return {d.x / l, d.y / l, d.z / l};
}

// The direction through pixel (u, v) in [-1, 1] of a face.
Dir FaceDirection(int face, float u, float v) {
    switch (face) {
        case 0: return Normalise({u, -1, v});    // down
        case 1: return Normalise({-1, -v, u});   // left
        case 2: return Normalise({u, 1, -v});    // up
        case 3: return Normalise({1, -v, -u});   // right
        case 4: return Normalise({u, -v, 1});    // front
        default: return Normalise({-u, -v, -1}); // back
    }
}

Rgba DaySky(Dir d) {
    float e = d.y;
    Rgba zenith = Hex(0x1F5FB8), mid = Hex(0x6FA8E0), horizon = Hex(0xDCEAF6);
    Rgba c = e > 0.25f ? Mix(mid, zenith, SmoothStep(0.25f, 1.0f, e)) : Mix(horizon, mid, SmoothStep(-0.02f, 0.25f, e));
    Dir sun = Normalise({0.45f, 0.42f, 0.78f});
    float cosSun = d.x * sun.x + d.y * sun.y + d.z * sun.z;
    c = Mix(c, Hex(0xFFF6E0), std::pow(Clamp01(cosSun), 60.0f) * 0.8f);
    if (cosSun > 0.9993f) c = Hex(0xFFFFF4);
    if (e > -0.05f) {
        // Clouds on a dome: projected to a plane above so they flatten near the horizon.
        float k = 1.0f / std::max(0.08f, e + 0.1f);
        float cx = d.x * k, cz = d.z * k;
        float n = Fbm3(cx * 0.9f, cz * 0.9f, 0.3f, 2024, 6);
        float cover = SmoothStep(0.0f, 0.45f, n) * SmoothStep(-0.05f, 0.15f, e);
        Rgba cloud = Mix(Hex(0xFFFFFF), Hex(0xB8C6D8), SmoothStep(0.2f, 0.7f, Fbm3(cx * 2.1f, cz * 2.1f, 9, 2025, 3) + 0.3f));
        c = Mix(c, cloud, cover * 0.85f);
    }
    if (e < 0) {
        // Below the horizon: far snowfields in haze.
        Rgba snow = Mix(Hex(0xE8EEF6), Hex(0x9FB2C8), SmoothStep(0, 0.6f, -e));
        c = Mix(c, snow, SmoothStep(0.0f, 0.04f, -e));
    }
    return c;
}

Rgba NightSky(Dir d) {
    float e = d.y;
    Rgba zenith = Hex(0x02040C), mid = Hex(0x08142C), horizon = Hex(0x1C2C48);
    Rgba c = e > 0.2f ? Mix(mid, zenith, SmoothStep(0.2f, 1.0f, e)) : Mix(horizon, mid, SmoothStep(-0.02f, 0.2f, e));
    // A faint band of the galaxy across the sky.
    float band = std::exp(-std::pow((d.x * 0.6f + d.y * 0.3f - d.z * 0.74f) / 0.22f, 2.0f));
    float dust = Fbm3(d.x * 5, d.y * 5, d.z * 5, 707, 5);
    c = Mix(c, Hex(0x3A4A70), band * SmoothStep(-0.2f, 0.5f, dust) * 0.45f * SmoothStep(-0.05f, 0.2f, e));
    // A soft aurora low in the north.
    float aur = std::exp(-std::pow((e - 0.22f) / 0.1f, 2.0f)) * SmoothStep(0.0f, 0.6f, -d.z);
    float curtain = 0.5f + 0.5f * std::sin(d.x * 18 + Fbm3(d.x * 3, e * 3, d.z * 3, 708, 3) * 6);
    c = Mix(c, Hex(0x2FE0A0), aur * curtain * 0.35f);
    Dir moon = Normalise({-0.5f, 0.35f, 0.8f});
    float cosMoon = d.x * moon.x + d.y * moon.y + d.z * moon.z;
    c = Mix(c, Hex(0x9FB4D8), std::pow(Clamp01(cosMoon), 400.0f) * 0.6f);
    if (cosMoon > 0.99965f) {
        float crater = Fbm3(d.x * 300, d.y * 300, d.z * 300, 709, 3);
        c = Mix(Hex(0xF2F0E6), Hex(0xB8B6AE), SmoothStep(0.0f, 0.5f, crater));
    }
    if (e < 0) c = Mix(c, Hex(0x0C1424), SmoothStep(0.0f, 0.05f, -e));
    return c;
}

struct Star {
    Dir d;
    float brightness, size;
    Rgba tint;
};

const std::vector<Star>& Stars() {
    static const std::vector<Star> stars = [] {
        std::vector<Star> s;
        Rng rng(99);
        for (int i = 0; i < 2600; ++i) {
            Dir d = Normalise({rng.Gauss(), rng.Gauss(), rng.Gauss()});
            if (d.y < -0.02f) continue;
            float b = std::pow(rng.Uniform(), 3.0f);
            Rgba tint = Mix(Hex(0xCFE0FF), Hex(0xFFE6C0), rng.Uniform());
            s.push_back({d, 0.25f + 0.75f * b, 0.5f + 1.2f * b, tint});
        }
        return s;
    }();
    return stars;
}

Image PaintFace(int face, bool night) {
    const int n = 512;
    Image img(n, n);
    img.Paint([&](float x, float y) {
        Dir d = FaceDirection(face, x / n * 2 - 1, y / n * 2 - 1);
        return night ? NightSky(d) : DaySky(d);
    });
    if (night) {
        // Stars as small discs around their projection on this face; a star
        // near an edge lands on both faces at matching places.
        for (const Star& s : Stars()) {
            // Where the star falls on this face's plane.
            Dir d = s.d;
            float u, v, w;
            switch (face) {
                case 0: w = -d.y; u = d.x / w; v = d.z / w; break;
                case 1: w = -d.x; u = d.z / w; v = -d.y / w; break;
                case 2: w = d.y; u = d.x / w; v = -d.z / w; break;
                case 3: w = d.x; u = -d.z / w; v = -d.y / w; break;
                case 4: w = d.z; u = d.x / w; v = -d.y / w; break;
                default: w = -d.z; u = -d.x / w; v = -d.y / w; break;
            }
            if (w <= 0 || std::fabs(u) > 1.02f || std::fabs(v) > 1.02f) continue;
            float sx = (u + 1) * 0.5f * n, sy = (v + 1) * 0.5f * n;
            float fade = SmoothStep(-0.02f, 0.12f, d.y);
            int r = int(std::ceil(s.size + 1));
            for (int y = int(sy) - r; y <= int(sy) + r; ++y)
                for (int x = int(sx) - r; x <= int(sx) + r; ++x) {
                    if (x < 0 || y < 0 || x >= n || y >= n) continue;
                    float dist = std::hypot(x + 0.5f - sx, y + 0.5f - sy);
                    float a = Clamp01(1.2f - dist / s.size) * s.brightness * fade;
                    if (a > 0) img.at(x, y) = Over(img.at(x, y), WithAlpha(s.tint, a));
                }
        }
    }
    return img;
}

}  // namespace

void AddSkies(std::vector<PictureRecipe>& out) {
    static const char* kSuffix[] = {"dn", "lf", "up", "rt", "ft", "bk"};
    for (int night = 0; night <= 1; ++night)
        for (int face = 0; face < 6; ++face)
            out.push_back({std::string("skies/frs") + (night ? "nig" : "day") + kSuffix[face] + ".jpg", 512, 512,
                           Key::kNone, [face, night] { return PaintFace(face, night != 0); }});
}

}  // namespace forge
