// The level's other models: sizes and facings the game relies on.
#include "model_fixture.h"

namespace {

using PropsTest = ModelTest;

// Measures vertex positions as stored, with no bone or pose applied. A group of -1 takes them all;
// an index that matches no group leaves the box inside out.
Box Bounds(const eng::ModelData& m, int group = -1) {
    Box b;
    for (size_t g = 0; g < m.groups.size(); ++g) {
        if (group >= 0 && static_cast<int>(g) != group) continue;
        for (const eng::Vertex& v : m.groups[g].vertices) b.Add(v.position);
    }
    return b;
}

TEST_F(PropsTest, EveryModelLoadsThroughTheEngine) {
    for (const char* file : {"FRSEnemy.x", "head.x", "leftarm.x", "rightarm.x", "leftleg.x", "rightleg.x", "pistol.x",
                             "uzi.x", "FRSflag.x"}) {
        Actor a = Actor::Create();
        a.LoadXFile(file);
        EXPECT_TRUE(a.Exists()) << file;
    }
    Scene scene;
    for (const char* file : {"pinetree.x", "light1.x", "light2.x", "snowmake.x", "XZplane.x", "snowdome.x"}) {
        Mesh m = scene.CreateMesh("");
        m.LoadXFile(file);
        EXPECT_TRUE(m.Exists()) << file;
    }
}

TEST_F(PropsTest, SizesAndFacings) {
    Box pine = Bounds(*Read("pinetree.x"));
    EXPECT_NEAR(pine.hi.y, 20, 2);
    Box pole = Bounds(*Read("light1.x")), lamp = Bounds(*Read("light2.x"));
    // In model units the pole must reach 250 / 20 = 12.5, give or take 15 / 20 = 0.75.
    EXPECT_NEAR(pole.hi.y * 20, 250, 15) << "the lamp stands 250 up at the game's scale";
    EXPECT_GT(lamp.lo.y, 11);
    Box cannon = Bounds(*Read("snowmake.x"));
    // The cannon must reach further ahead of its origin than behind it: with lo.z at -1, hi.z has
    // to pass 1.2.
    EXPECT_GT(cannon.hi.z, -cannon.lo.z + 0.2f) << "the nozzle points along +z";
    Box plane = Bounds(*Read("XZplane.x"));
    EXPECT_NEAR(plane.lo.x, -0.5f, 1e-5);
    EXPECT_NEAR(plane.hi.z, 0.5f, 1e-5);
    EXPECT_NEAR(plane.hi.y - plane.lo.y, 0, 1e-6);
    auto dome = Read("snowdome.x");
    // The position is also the direction from the origin to the vertex, so a negative dot product
    // means that the normal points back inwards.
    for (const eng::Vertex& v : dome->groups[0].vertices)
        EXPECT_LT(eng::Dot(v.normal, v.position), 0) << "seen from inside";
}

TEST_F(PropsTest, BannerHangsBetweenPostsNinetyApartAndWavesInALoop) {
    auto banner = Read("FRSflag.x");
    ASSERT_EQ(banner->groups.size(), 2u);
    Box left, right;
    // Group 0 holds both posts. The sign of x sorts each vertex into its post's box, and the
    // middles at -45 and 45 make the distance of ninety.
    for (const eng::Vertex& v : banner->groups[0].vertices) (v.position.x < 0 ? left : right).Add(v.position);
    EXPECT_NEAR((left.lo.x + left.hi.x) / 2, -45, 0.01f);
    EXPECT_NEAR((right.lo.x + right.hi.x) / 2, 45, 0.01f);
    ASSERT_EQ(banner->animations.size(), 1u);
    const eng::Animation& wave = banner->animations[0];
    EXPECT_EQ(wave.frameCount, 1000);
    // Frame 999.999 lies just before the end of the 1000 frames, so comparing it with frame 0
    // tests the seam of the loop. Frame 500 guards against a banner that joins perfectly because
    // it never moves.
    Posed start = PoseOf(*banner, wave.name, 0), end = PoseOf(*banner, wave.name, 999.999f), mid = PoseOf(*banner, wave.name, 500);
    float join = 0, moved = 0;
    for (size_t b = 0; b < start.bones.size(); ++b) {
        join = std::max(join, eng::Length(start.bones[b].TransformPoint({0, 0, 0}) - end.bones[b].TransformPoint({0, 0, 0})));
        moved = std::max(moved, eng::Length(start.bones[b].TransformPoint({0, 0, 0}) - mid.bones[b].TransformPoint({0, 0, 0})));
    }
    EXPECT_LT(join, 0.01f);
    EXPECT_GT(moved, 2.0f);
}

}  // namespace
