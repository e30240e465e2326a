// The generated models against the generated pictures: each part of a model
// samples the part of its picture that was painted for it (green boughs on
// the pine's cards, steel on the floodlight pole, no see-through grille on
// the snow machine's legs, gloves and boots where the hands and feet are).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "generated_folder.h"
#include "loaders/gltf_model.h"
#include "texture_registry.h"

namespace {

// Measures which colours a model's triangles pick up from its picture. Model and Picture load both
// from the fresh folder, which must already have been generated. Sample then walks the triangles
// of one group that a test's predicate selects by position or bone, and tallies the colours found
// there into this struct. The tests compare those tallies with thresholds, after asserting that
// the count is above zero so that an empty selection cannot pass.
struct Samples {
    int count = 0, black = 0, white = 0, greener = 0, bright = 0, dark = 0;
    double luminance = 0, redness = 0;
    double MeanLuminance() const { return count ? luminance / count : 0; }
};

// A failed load is recorded but does not stop the test, so the result can be null and needs an
// ASSERT_TRUE before it is dereferenced.
std::shared_ptr<eng::ModelData> Model(const char* file) {
    std::string error;
    auto m = eng::ReadGltfModel((forge_test::FreshFolder() / file).string(), &error);
    EXPECT_TRUE(m) << file << ": " << error;
    return m;
}

eng::TextureData Picture(const char* file) {
    eng::TextureData p;
    std::string error;
    EXPECT_TRUE(eng::DecodePicture((forge_test::FreshFolder() / file).string(), &p, &error)) << file << ": " << error;
    // Sample computes byte offsets from width and height, which holds only with four bytes per
    // pixel.
    EXPECT_EQ(p.rgba.size(), size_t(p.width) * p.height * 4) << file;
    return p;
}

// Samples the picture inside every triangle of a group that `pick` accepts,
// at seven points (corners pulled in, edge middles, centre), repeating uv.
Samples Sample(const eng::ModelData& m, int group, const eng::TextureData& pic,
               const std::function<bool(const eng::Vertex&, const eng::Vertex&, const eng::Vertex&)>& pick) {
    Samples s;
    const eng::MeshGroup& g = m.groups.at(static_cast<size_t>(group));
    // Each row sums to 1 with no weight below 0.1, so the points stay off the triangle's edges,
    // where a neighbouring painted region could bleed in.
    const float weights[7][3] = {{0.8f, 0.1f, 0.1f}, {0.1f, 0.8f, 0.1f}, {0.1f, 0.1f, 0.8f}, {0.45f, 0.45f, 0.1f},
                                 {0.1f, 0.45f, 0.45f}, {0.45f, 0.1f, 0.45f}, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f}};
    for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const eng::Vertex* v[3] = {&g.vertices[g.indices[t]], &g.vertices[g.indices[t + 1]], &g.vertices[g.indices[t + 2]]};
        if (!pick(*v[0], *v[1], *v[2])) continue;
        for (const auto& w : weights) {
            float u = w[0] * v[0]->u + w[1] * v[1]->u + w[2] * v[2]->u;
            float vv = w[0] * v[0]->v + w[1] * v[1]->v + w[2] * v[2]->v;
            // Keeps the fractional part, as a repeating texture does: 1.25 becomes 0.25 and -0.25
            // becomes 0.75.
            u -= std::floor(u);
            vv -= std::floor(vv);
            // A tiny negative coordinate can round to exactly 1.0 after the wrap, which would
            // index one pixel past the edge without the clamp.
            int x = std::min(pic.width - 1, int(u * pic.width)), y = std::min(pic.height - 1, int(vv * pic.height));
            const uint8_t* p = &pic.rgba[(size_t(y) * pic.width + x) * 4];
            ++s.count;
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++s.black;
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++s.white;
            // Compares green with red alone, so black, white and grey never count as greener.
            if (p[1] > p[0]) ++s.greener;
            double luminance = (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) / 255.0;
            if (luminance > 0.9) ++s.bright;
            if (luminance < 0.45) ++s.dark;
            s.luminance += luminance;
            // Red above the mean of green and blue: (200, 50, 50) adds about 0.59, any grey adds
            // 0, and bluish or greenish pixels subtract.
            s.redness += (p[0] - 0.5 * (p[1] + p[2])) / 255.0;
        }
    }
    return s;
}

float Radius(const eng::Vertex& v) { return std::hypot(v.position.x, v.position.z); }
// Looks at the first bone slot only and needs more than half the weight, so a vertex split evenly
// between two bones is bound to neither.
bool BoundTo(const eng::Vertex& v, std::initializer_list<int> bones) {
    for (int b : bones)
        if (v.weights[0] > 0.5f && v.bones[0] == b) return true;
    return false;
}

TEST(ModelPictures, PineCardsShowBoughsAndTheTrunkBark) {
    auto pine = Model("pinetree.x");
    eng::TextureData pic = Picture("PineTex.dds");
    ASSERT_TRUE(pine);
    // The trunk is the tube round the y axis; the cards reach out from it.
    Samples trunk = Sample(*pine, 0, pic, [](auto& a, auto& b, auto& c) {
        return Radius(a) < 1 && Radius(b) < 1 && Radius(c) < 1;
    });
    // One far corner is enough for a card, while the trunk needs all three corners near. Triangles
    // lying wholly between 1 and 1.2 fall in neither group.
    Samples cards = Sample(*pine, 0, pic, [](auto& a, auto& b, auto& c) {
        return Radius(a) > 1.2f || Radius(b) > 1.2f || Radius(c) > 1.2f;
    });
    ASSERT_GT(trunk.count, 0);
    ASSERT_GT(cards.count, 0);
    EXPECT_EQ(trunk.black, 0) << "the bark is solid, nothing cut out";
    EXPECT_LT(trunk.greener, trunk.count / 10) << "the trunk shows bark, not needles";
    EXPECT_GT(cards.black, cards.count / 5) << "the cards are cut out round the bough";
    // Cut-out samples are black and so never greener; they are taken out of the total to judge the
    // needles against visible pixels only. With 700 samples and 200 black, more than 250 must be
    // greener.
    int opaque = cards.count - cards.black;
    EXPECT_GT(cards.greener, opaque / 2) << "the cards show green needles, not bark";
}

TEST(ModelPictures, FloodlightPoleShowsSteelNotTheLampFace) {
    auto pole = Model("light1.x");
    eng::TextureData pic = Picture("light2.jpg");
    ASSERT_TRUE(pole);
    Samples steel = Sample(*pole, 0, pic, [](auto&, auto&, auto&) { return true; });
    ASSERT_GT(steel.count, 0);
    // The lamp's face is a dark frame with bright bulbs; the steel is a light grey.
    EXPECT_LT(steel.bright + steel.dark, steel.count / 10);
}

TEST(ModelPictures, SnowMachineStandHasNoSeeThroughHoles) {
    auto machine = Model("snowmake.x");
    eng::TextureData pic = Picture("snowmake.bmp");  // pure white is see-through
    ASSERT_TRUE(machine);
    // A triangle reaching above 0.6 at any corner is left out, so the grille cannot add its white
    // to the legs.
    Samples legs = Sample(*machine, 0, pic, [](auto& a, auto& b, auto& c) {
        return a.position.y < 0.6f && b.position.y < 0.6f && c.position.y < 0.6f;
    });
    ASSERT_GT(legs.count, 0);
    EXPECT_EQ(legs.white, 0);
}

TEST(ModelPictures, ClothingRegionsLandOnTheirBodyParts) {
    struct Case {
        const char* model;
        const char* picture;
        std::initializer_list<int> bones;
        const char* what;
        // Both limits are exclusive, so a minimum of 0 still rejects a region that is entirely
        // black.
        double minLuminance, maxLuminance;
    } cases[] = {
        // Rider: 18/21 hands, 7/10 feet; guard: 8/13 hands, 15/18 feet, 14/17 shins.
        {"FRSChar.mdl", "chartex3.bmp", {18, 21}, "rider's gloves", 0, 0.25},
        {"FRSChar.mdl", "chartex3.bmp", {7, 10}, "rider's boots", 0.08, 0.45},
        {"FRSEnemy.x", "enemytex.bmp", {14, 17}, "guard's camouflage trousers", 0.5, 1},
        {"FRSEnemy.x", "enemytex.bmp", {15, 18}, "guard's boots", 0, 0.3},
    };
    for (const Case& c : cases) {
        auto m = Model(c.model);
        eng::TextureData pic = Picture(c.picture);
        ASSERT_TRUE(m);
        // The corners may be bound to different bones of the list, but a triangle with one corner
        // on another bone is skipped.
        Samples s = Sample(*m, 0, pic, [&](auto& a, auto& b, auto& d) {
            return BoundTo(a, c.bones) && BoundTo(b, c.bones) && BoundTo(d, c.bones);
        });
        // Also protects the division by count in the redness check below.
        ASSERT_GT(s.count, 0) << c.what;
        EXPECT_GT(s.MeanLuminance(), c.minLuminance) << c.what;
        EXPECT_LT(s.MeanLuminance(), c.maxLuminance) << c.what;
        EXPECT_LT(s.redness / s.count, 0.1) << c.what << " are not jacket red";
    }
    auto rider = Model("FRSChar.mdl");
    Samples jacket = Sample(*rider, 0, Picture("chartex3.bmp"), [](auto& a, auto& b, auto& c) {
        return BoundTo(a, {12}) && BoundTo(b, {12}) && BoundTo(c, {12});
    });
    ASSERT_GT(jacket.count, 0);
    // The limit is twice the 0.1 that the other clothing must stay under, which keeps the two
    // results clearly apart.
    EXPECT_GT(jacket.redness / jacket.count, 0.2) << "the rider's chest wears the red jacket";
}

}  // namespace
