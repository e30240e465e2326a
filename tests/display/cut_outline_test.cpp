// A cut billboard draws what the whole one did: every point where the
// display's sampling (bilinear, repeating, through the mip chain down to a
// level) can pass an alpha test at 128 lies inside the outline for that
// level, and the outline is much smaller than the square for a sparse
// picture; the level a billboard is seen at never errs finer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math3d.h"
#include "sdl_gl/cut_outline.h"

namespace {

using eng::sdlgl::CoarsestLevel;
using eng::sdlgl::CutPoint;
using eng::sdlgl::MakeCutOutlines;

struct Picture {
    int width, height;
    std::vector<uint8_t> rgba;
};

// A picture of one opaque disc (alpha 255 inside, 0 outside) on a transparent ground.
Picture Disc(int width, int height, float cx, float cy, float radius) {
    Picture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The distance across the picture's repeat, so a disc over an edge shows at the other.
            float dx = std::fabs(x + 0.5f - cx), dy = std::fabs(y + 0.5f - cy);
            dx = std::min(dx, width - dx);
            dy = std::min(dy, height - dy);
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * width + x) * 4];
            px[0] = 200, px[1] = 180, px[2] = 160;
            px[3] = std::hypot(dx, dy) <= radius ? 255 : 0;
        }
    return p;
}

// The alpha of each level, worked out as the display's mip chain is: 2x2 means.
std::vector<std::vector<float>> Levels(const Picture& p) {
    std::vector<std::vector<float>> levels(1);
    for (size_t i = 0; i < p.rgba.size() / 4; ++i) levels[0].push_back(p.rgba[i * 4 + 3] / 255.0f);
    for (int w = p.width, h = p.height; w > 1 || h > 1;) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        const std::vector<float>& up = levels.back();
        std::vector<float> down;
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                float sum = 0;
                for (int yy : {2 * y, std::min(2 * y + 1, h - 1)})
                    for (int xx : {2 * x, std::min(2 * x + 1, w - 1)}) sum += up[static_cast<size_t>(yy) * w + xx];
                down.push_back(sum / 4);
            }
        levels.push_back(down);
        w = nw, h = nh;
    }
    return levels;
}

float Sample(const std::vector<float>& level, int w, int h, float u, float v) {
    const float x = u * w - 0.5f, y = v * h - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = x - x0, ty = y - y0;
    auto at = [&](int xx, int yy) { return level[static_cast<size_t>(((yy % h) + h) % h) * w + ((xx % w) + w) % w]; };
    const float top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    const float bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

bool Inside(const std::vector<CutPoint>& outline, float u, float v) {
    for (size_t i = 0; i < outline.size(); ++i) {
        const CutPoint a = outline[i], b = outline[(i + 1) % outline.size()];
        if ((b.u - a.u) * (v - a.v) - (b.v - a.v) * (u - a.u) < -1e-6f) return false;
    }
    return !outline.empty();
}

float Area(const std::vector<CutPoint>& o) {
    float twice = 0;
    for (size_t i = 0; i < o.size(); ++i) twice += o[i].u * o[(i + 1) % o.size()].v - o[(i + 1) % o.size()].u * o[i].v;
    return twice / 2;
}

TEST(CutOutline, HoldsEverySampleThatPassesTheTestAtEveryLevel) {
    struct Case {
        const char* what;
        Picture picture;
        bool tight;  // one piece: the outline hugs it (one over the corners shows in all four)
    };
    const Case cases[] = {
        {"a disc in the middle", Disc(64, 64, 30, 36, 9), true},
        {"a disc over the right and bottom edges", Disc(64, 32, 62, 31, 6), false},
        {"a wide picture with a speck", Disc(128, 32, 20, 10, 1.5f), true},
    };
    for (const Case& c : cases) {
        const auto cut = MakeCutOutlines(c.picture.rgba.data(), c.picture.width, c.picture.height, 128 / 255.0f);
        const auto levels = Levels(c.picture);
        ASSERT_EQ(cut.byCoarsest.size(), levels.size()) << c.what;
        for (size_t coarsest = 0; coarsest < levels.size(); ++coarsest) {
            int missed = 0;
            for (int j = 0; j <= 256; ++j)
                for (int i = 0; i <= 256; ++i) {
                    const float u = i / 256.0f, v = j / 256.0f;
                    bool drawn = false;
                    int w = c.picture.width, h = c.picture.height;
                    for (size_t k = 0; k <= coarsest && !drawn; ++k) {
                        drawn = Sample(levels[k], w, h, u, v) * 255 + 0.001f >= 128;
                        w = std::max(1, w / 2), h = std::max(1, h / 2);
                    }
                    if (drawn && !Inside(cut.byCoarsest[coarsest], u, v)) ++missed;
                }
            EXPECT_EQ(missed, 0) << c.what << ", sampled down to level " << coarsest;
        }
        if (c.tight) {
            EXPECT_LT(Area(cut.byCoarsest[0]), 0.2f) << c.what << ": the finest outline hugs what is painted";
        }
    }
}

TEST(CutOutline, NothingToCutForPicturesItCannotVouchFor) {
    Picture odd = Disc(48, 32, 20, 16, 5);  // 48 is no power of two
    EXPECT_TRUE(MakeCutOutlines(odd.rgba.data(), odd.width, odd.height, 128 / 255.0f).byCoarsest.empty());
    Picture clear = Disc(32, 32, 16, 16, 0);  // nothing drawn anywhere
    const auto cut = MakeCutOutlines(clear.rgba.data(), clear.width, clear.height, 128 / 255.0f);
    ASSERT_FALSE(cut.byCoarsest.empty());
    for (const auto& outline : cut.byCoarsest) EXPECT_TRUE(outline.empty());
}

TEST(CutOutline, TheLevelSeenErrsCoarser) {
    // 256 texels over 100 units at a distance where 100 units are 256 pixels: one texel a pixel.
    const float f = 768 / (2 * std::tan(70 * eng::kPi / 360));
    const float oneToOne = 100 * f / 256;
    EXPECT_GE(CoarsestLevel(256, 256, 100, 100, oneToOne, 1, 70, 768), 1);
    // Eight times as far: level 3 is sampled, and the one blended with it.
    EXPECT_GE(CoarsestLevel(256, 256, 100, 100, oneToOne * 8, 1, 70, 768), 4);
    // Tilted to a quarter of its height: two levels coarser still.
    EXPECT_GE(CoarsestLevel(256, 256, 100, 100, oneToOne * 8, 0.25f, 70, 768), 6);
    // Edge on, or a view without a size: every level.
    EXPECT_GE(CoarsestLevel(256, 256, 100, 100, oneToOne, 0, 70, 768), 8);
    EXPECT_GE(CoarsestLevel(256, 256, 100, 100, oneToOne, 1, 70, 0), 8);
}

}  // namespace
