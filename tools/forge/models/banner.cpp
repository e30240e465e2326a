// The banner: cloth between two posts, waving in one seamless cycle.
#include <cmath>

#include "props.h"
#include "shapes.h"

namespace forge::models {
using namespace banner;

namespace {
constexpr int kColumns = 11;  // cloth joints across
constexpr float kClothHalf = 43, kClothBottom = 14, kClothTop = 54;
float ColumnX(int k) { return -kClothHalf + 2 * kClothHalf * static_cast<float>(k) / (kColumns - 1); }
}  // namespace

Recipe MakeBanner() {
    Recipe r;
    r.materials = {{"woodpost", {0.5f, 0.35f, 0.2f, 1}}, {"banner", {0.9f, 0.2f, 0.2f, 1}, true}};
    r.AddJoint("root", -1, {0, 0, 0});
    for (int k = 0; k < kColumns; ++k) r.AddJoint("cloth" + std::to_string(k), 0, {ColumnX(k), 0, 0});

    Part posts{"posts", 0, {}, {}};
    for (float x : {-kPostX, kPostX}) {
        // v from the top (snow on the cut end) down to the foot.
        AddTube(posts, 0, {x, 58, 0}, {x, -4, 0}, 1.7f, 2.0f, 10, {0, 0, 1, 1});
        AddEllipsoid(posts, 0, {x, 58.5f, 0}, {2.2f, 1.6f, 2.2f}, 8, 4, {0, 0, 1, 0.1f});
    }
    Part cloth{"cloth", 1, {}, {}};
    const int cols = 30, rows = 6;
    auto vert = [&](int i, int j, bool back) {
        float u = static_cast<float>(i) / cols, v = static_cast<float>(j) / rows;
        float x = -kClothHalf + 2 * kClothHalf * u;
        Vert out;
        // The back layer lies a hair behind the front so that each side shows
        // its own, unmirrored layer (the display draws both sides of a face).
        out.p = {x, kClothTop - (kClothTop - kClothBottom) * v, back ? -0.08f : 0.0f};
        out.n = {0, 0, back ? -1.0f : 1.0f};
        out.u = back ? u : 1 - u;  // reads the right way round from either side
        out.v = v;
        float c = u * (kColumns - 1);
        int k = std::min(kColumns - 2, static_cast<int>(c));
        out.joint = 1 + k;
        out.joint2 = 2 + k;
        out.w2 = c - static_cast<float>(k);
        return out;
    };
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            AddTriangle(cloth, vert(i, j, false), vert(i, j + 1, false), vert(i + 1, j, false));
            AddTriangle(cloth, vert(i + 1, j, false), vert(i, j + 1, false), vert(i + 1, j + 1, false));
            AddTriangle(cloth, vert(i, j, true), vert(i + 1, j, true), vert(i, j + 1, true));
            AddTriangle(cloth, vert(i + 1, j, true), vert(i + 1, j + 1, true), vert(i, j + 1, true));
        }
    r.parts = {posts, cloth};

    // A wave running along the cloth, pinned at the posts; 41 keys over the cycle.
    Clip wave;
    wave.name = "Wave";
    wave.frames = kWaveFrames;
    wave.fps = static_cast<float>(kWaveFrames);
    const int step = 25;
    for (int f = 0; f <= kWaveFrames; f += step) {
        float phase = 2 * kPi * static_cast<float>(f) / kWaveFrames;
        Pose p = r.BindPose();
        for (int k = 0; k < kColumns; ++k) {
            float x = ColumnX(k);
            float s = (x + kClothHalf) / (2 * kClothHalf);
            float pin = std::sin(kPi * s);
            float kx = 2.4f * 2 * kPi / (2 * kClothHalf);
            float z = 3.2f * pin * std::sin(phase - kx * x);
            float slope = 3.2f * (kPi / (2 * kClothHalf) * std::cos(kPi * s) * std::sin(phase - kx * x) -
                                  pin * kx * std::cos(phase - kx * x));
            p[static_cast<size_t>(1 + k)].t = {x, 0.6f * pin * std::sin(2 * phase - kx * x), z};
            p[static_cast<size_t>(1 + k)].r = AxisAngle({0, 1, 0}, -std::atan(slope));
        }
        wave.keyFrames.push_back(f);
        wave.keys.push_back(p);
    }
    r.clips = {wave};
    return r;
}

}  // namespace forge::models
