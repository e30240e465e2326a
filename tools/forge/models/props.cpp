// The static models of the level.
#include <cmath>

#include "props.h"
#include "shapes.h"

namespace forge::models {

Recipe MakePineTree() {
    // Picture "3Dpine": a bough cut out on black in the left half (base at the
    // left, tip at the right), bark in the right half.
    Recipe r;
    r.materials = {{"3Dpine", {0.15f, 0.4f, 0.2f, 1}, true}};
    Part p{"pine", 0, {}, {}};
    const UvRect bark{0.5f, 0, 1, 1}, bough{0, 0, 0.5f, 1};
    AddTube(p, 0, {0, -1, 0}, {0, 19.5f, 0}, 0.9f, 0.12f, 8, bark);
    const int layers = 8;
    for (int l = 0; l < layers; ++l) {
        float t = static_cast<float>(l) / (layers - 1);
        float h = 3.0f + 15.5f * t;
        float reach = 7.2f - 5.6f * t;
        float droop = 1.6f - 0.8f * t;
        int cards = 7 - l / 3;
        for (int c = 0; c < cards; ++c) {
            float a = 2 * kPi * (static_cast<float>(c) + 0.37f * static_cast<float>(l)) / static_cast<float>(cards);
            V3 out{std::cos(a), 0, std::sin(a)};
            V3 side{-out.z, 0, out.x};
            float w = 0.55f * reach + 0.6f;
            V3 base{out.x * 0.2f, h + 0.5f, out.z * 0.2f};
            V3 tip = out * reach + V3{0, h - droop, 0};
            // A slightly cupped card: base edge narrow, tip edge wide.
            AddQuad(p, 0, base - side * (w * 0.35f), tip - side * w, tip + side * w, base + side * (w * 0.35f),
                    bough, true);
        }
    }
    // The crown.
    for (int c = 0; c < 2; ++c) {
        float a = kPi * 0.5f * static_cast<float>(c);
        V3 side{std::cos(a) * 1.2f, 0, std::sin(a) * 1.2f};
        AddQuad(p, 0, V3{0, 17.5f, 0} - side, V3{0, 17.5f, 0} + side, V3{0, 21, 0} + side * 0.1f,
                V3{0, 21, 0} - side * 0.1f, bough, true);
    }
    r.parts = {p};
    return r;
}

namespace {
// Picture "floodlighttex": the lamp's glass in the top half, the steel of
// the pole and the lamp housings in the bottom half.
constexpr UvRect kLens{0, 0, 1, 0.5f};
constexpr UvRect kMetal{0, 0.5f, 1, 1};
constexpr UvRect kHousing = kMetal;
constexpr float kPoleTop = 12.5f;  // 250 units up at the game's scale of 20
}  // namespace

Recipe MakeFloodlightPole() {
    Recipe r;
    r.materials = {{"floodlighttex", {0.5f, 0.52f, 0.55f, 1}}};
    Part p{"pole", 0, {}, {}};
    AddBox(p, 0, {0, 0.05f, 0}, {0.35f, 0.1f, 0.35f}, kMetal);
    AddTube(p, 0, {0, 0, 0}, {0, kPoleTop - 0.1f, 0}, 0.14f, 0.09f, 8, kMetal);
    AddTube(p, 0, {0, 0.1f, 0}, {0, 1.2f, 0}, 0.2f, 0.15f, 8, kMetal);
    r.parts = {p};
    return r;
}

Recipe MakeFloodlightLamp() {
    // Two lamps on a crossbar at the top of the pole, shining along +z and a little down.
    Recipe r;
    r.materials = {{"floodlighttex", {1, 1, 0.9f, 1}}};
    Part p{"lamp", 0, {}, {}};
    AddTube(p, 0, {-0.75f, kPoleTop, 0}, {0.75f, kPoleTop, 0}, 0.07f, 0.07f, 6, kMetal);
    Q tilt = AxisAngle({1, 0, 0}, Rad(18));  // +z toward -y: aimed down the slope
    for (float x : {-0.45f, 0.45f}) {
        V3 c{x, kPoleTop + 0.28f, 0.05f};
        AddBox(p, 0, c, {0.32f, 0.26f, 0.2f}, kHousing, tilt);
        V3 f = Rotate(tilt, {0, 0, 0.205f});
        V3 a = Rotate(tilt, {-0.28f, 0.22f, 0}), b = Rotate(tilt, {0.28f, 0.22f, 0});
        // Lens on the front face, corners counter-clockwise seen from the front.
        AddQuad(p, 0, c + f - b, c + f - a, c + f + b, c + f + a, kLens, false);
        AddTube(p, 0, {x, kPoleTop, 0}, {x, kPoleTop + 0.12f, 0}, 0.05f, 0.05f, 6, kMetal);
    }
    r.parts = {p};
    return r;
}

Recipe MakeSnowMachine() {
    // Picture "snowmachinetex" (white is see-through): painted body panels in
    // the top half, the fan grille bottom left (a disc centred in its
    // quarter), dark motor metal for the stand and nozzle bottom right.
    Recipe r;
    r.materials = {{"snowmachinetex", {0.9f, 0.5f, 0.1f, 1}, true}};
    Part p{"snowmachine", 0, {}, {}};
    const UvRect body{0, 0, 1, 0.5f}, grille{0, 0.5f, 0.5f, 1}, stand{0.5f, 0.5f, 1, 1}, nozzle = stand;
    V3 centre{0, 1.7f, 0.35f};
    Q tilt = AxisAngle({1, 0, 0}, Rad(-20));  // the barrel points along +z, raised 20 degrees
    V3 axis = Rotate(tilt, {0, 0, 1});
    V3 back = centre - axis * 0.75f, front = centre + axis * 0.75f;
    AddTube(p, 0, back, front, 0.62f, 0.56f, 16, body);
    AddTube(p, 0, front, front + axis * 0.12f, 0.5f, 0.42f, 16, nozzle);
    AddTube(p, 0, front + axis * 0.12f, front + axis * 0.32f, 0.22f, 0.2f, 10, nozzle);
    // Fan grille at the back (a disc facing -axis) and a motor hub.
    AddTube(p, 0, back - axis * 0.02f, back, 0.6f, 0.6f, 16, grille);
    AddTube(p, 0, back - axis * 0.3f, back - axis * 0.02f, 0.2f, 0.25f, 10, nozzle);
    // Stand: a post on three legs, and a yoke under the barrel.
    AddTube(p, 0, {0, 0.6f, 0}, {0, centre.y - 0.5f, 0}, 0.09f, 0.09f, 8, stand);
    for (int i = 0; i < 3; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 3 + kPi / 2;
        AddTube(p, 0, {0, 0.7f, 0}, {std::cos(a) * 0.85f, 0, std::sin(a) * 0.85f}, 0.06f, 0.05f, 6, stand);
        AddBox(p, 0, {std::cos(a) * 0.85f, 0.03f, std::sin(a) * 0.85f}, {0.1f, 0.03f, 0.1f}, stand);
    }
    AddBox(p, 0, {0, centre.y - 0.55f, 0.15f}, {0.12f, 0.06f, 0.45f}, stand);
    AddBox(p, 0, {0, centre.y - 0.42f, 0.3f}, {0.25f, 0.12f, 0.2f}, body);
    r.parts = {p};
    return r;
}

Recipe MakeXZPlane() {
    Recipe r;
    r.materials = {{"decal", {1, 1, 1, 1}}};
    Part p{"plane", 0, {}, {}};
    AddQuad(p, 0, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 0, 1, 1}, false);
    // Texture: u along x, v along z.
    for (Vert& v : p.verts) {
        v.u = v.p.x + 0.5f;
        v.v = v.p.z + 0.5f;
    }
    r.parts = {p};
    return r;
}

Recipe MakeSnowDome() {
    // Two shells of flakes seen from inside; the picture repeats round them.
    Recipe r;
    r.materials = {{"snowdome", {1, 1, 1, 0.6f}, true}};
    Part p{"snowdome", 0, {}, {}};
    AddEllipsoid(p, 0, {0, 0, 0}, {1, 1, 1}, 16, 10, {0, 0, 4, 3});
    AddEllipsoid(p, 0, {0, 0, 0}, {0.75f, 0.75f, 0.75f}, 12, 8, {0.5f, 0.3f, 3.5f, 2.3f});
    for (Vert& v : p.verts) v.n = -v.n;
    for (size_t t = 0; t + 2 < p.indices.size(); t += 3) std::swap(p.indices[t + 1], p.indices[t + 2]);
    r.parts = {p};
    return r;
}

Recipe MakeFinishPost() {
    // Picture "finishpost": red and white bands, u round the pole, v down it.
    Recipe r;
    r.materials = {{"finishpost", {0.85f, 0.15f, 0.1f, 1}}};
    Part p{"post", 0, {}, {}};
    using finish::kPostHeight;
    AddTube(p, 0, {0, -6, 0}, {0, kPostHeight, 0}, 2.2f, 1.8f, 12, {0, 0, 1, 1});
    AddEllipsoid(p, 0, {0, kPostHeight + 1, 0}, {2.6f, 2.2f, 2.6f}, 10, 5, {0, 0, 1, 0.1f});
    // A collar where the banner hangs, and a foot block in the snow.
    AddTube(p, 0, {0, finish::kBannerBottom - 2, 0}, {0, finish::kBannerTop + 2, 0}, 2.6f, 2.6f, 12, {0, 0.9f, 1, 1});
    AddBox(p, 0, {0, 0, 0}, {4, 3, 4}, {0, 0.9f, 1, 1});
    r.parts = {p};
    return r;
}

}  // namespace forge::models
