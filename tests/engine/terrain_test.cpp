// Terrain heights, inclines, segment tests and screen picks on a 3 x 3 grid.
#include <cmath>

#include "engine_fixture.h"
#include "math3d.h"

namespace {

// Samples (x along, z down), before scaling:
//   z=0:  0  1  2
//   z=1:  0  2  4
//   z=2:  0  0  0
class TerrainTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteFile("Maps/tiny.hmi", "grid");
        eng::SetHeightMapLoader([](const std::string& path, eng::HeightMapData* out, std::string* error) {
            if (path.find("tiny.hmi") == std::string::npos) {
                *error = "not the fixture";
                return false;
            }
            out->width = 3;
            out->depth = 3;
            out->heights = {0, 1, 2, 0, 2, 4, 0, 0, 0};
            return true;
        });
        terrain_ = Terrain::Create();
        terrain_.LoadHeightMap("Maps\\tiny.hmi");
        terrain_.SetScale(10, 5, 10);  // 10 units per step, heights x 5
    }
    void TearDown() override {
        eng::SetHeightMapLoader(nullptr);
        EngineTest::TearDown();
    }
    Terrain terrain_;
};

TEST_F(TerrainTest, HeightIsExactOnTheTwoTrianglesOfEachCell) {
    struct Case {
        float x, z, height;
    } cases[] = {
        {0, 0, 0},    {10, 0, 5},  {20, 10, 20}, {10, 10, 10},  // samples times 5
        {5, 0, 2.5f},                                          // along an edge
        {7.5f, 2.5f, 5},       // fx >= fz: 0 + .75 (5 - 0) + .25 (10 - 5)
        {2.5f, 7.5f, 2.5f},    // fx <  fz: 0 + .75 (0 - 0) + .25 (10 - 0)
        {5, 5, 5},             // on the diagonal both triangles agree
        {15, 15, 5},           // second cell row: h00 10, h10 20, h01 0, h11 0 -> 10 + .5(20-10) + .5(0-20)
        {-50, 0, 0},  {30, 10, 20}, {10, 99, 0},  // outside: the nearest edge point
    };
    for (const Case& c : cases) EXPECT_NEAR(terrain_.GetHeight(c.x, c.z), c.height, 1e-4) << c.x << ", " << c.z;
}

TEST_F(TerrainTest, InclineIsTheArcTangentOfRiseOverRun) {
    // From (0, 0) up to (10, 0): rise 5 over 10.
    EXPECT_NEAR(terrain_.GetSlope(0, 0, 10, 0), std::atan(0.5f), 1e-6);
    EXPECT_NEAR(terrain_.GetSlope(10, 0, 0, 0), -std::atan(0.5f), 1e-6) << "downhill is negative";
    EXPECT_NEAR(terrain_.GetSlopeAngle(10, 10, 10, 20), std::atan(-10.0f / 10.0f), 1e-6);
    EXPECT_FLOAT_EQ(terrain_.GetSlope(5, 5, 5, 5), 0) << "no run, no incline";
}

TEST_F(TerrainTest, CollideFindsTheFirstGroundCrossing) {
    // Straight down onto the middle sample.
    CollisionResult r = terrain_.Collide({10, 100, 10}, {10, -100, 10});
    ASSERT_TRUE(r.IsCollision());
    EXPECT_VEC_NEAR(r.GetImpactPoint(), 10, 10, 10, 1e-3);
    // A level line at height 7 along z = 10 from x = 0 rises into the ground
    // where h(x, 10) = x (first cell, 0..10) reaches 7.
    r = terrain_.Collide({0.5f, 7, 10}, {19, 7, 10});
    ASSERT_TRUE(r.IsCollision());
    EXPECT_VEC_NEAR(r.GetImpactPoint(), 7, 7, 10, 1e-3);
    r = terrain_.Collide({19, 30, 10}, {0, 30, 10});
    EXPECT_FALSE(r.IsCollision()) << "a line above every sample";
    // A sight line over the ridge is blocked, one beside it is not.
    // Along x = 10 the ground rises from 5 at z = 0 to 10 at z = 10.
    r = terrain_.Collide({10, 7, -5}, {10, 7, 15});
    ASSERT_TRUE(r.IsCollision());
    EXPECT_VEC_NEAR(r.GetImpactPoint(), 10, 7, 4, 1e-3);
    EXPECT_FALSE(terrain_.Collide({-5, 5, 25}, {25, 5, 25}).IsCollision()) << "outside the grid";
}

TEST_F(TerrainTest, TheMapsAreaEndsAtItsLastSamples) {
    for (auto [x, z] : {std::pair{0.0f, 0.0f}, {20.0f, 20.0f}, {10.0f, 5.0f}}) EXPECT_TRUE(terrain_.Contains(x, z)) << x << ", " << z;
    for (auto [x, z] : {std::pair{-0.1f, 5.0f}, {20.1f, 5.0f}, {5.0f, -1.0f}, {5.0f, 22000.0f}}) EXPECT_FALSE(terrain_.Contains(x, z)) << x << ", " << z;
    EXPECT_FALSE(terrain_.Contains(std::nanf(""), 5));
}

// A caller's arithmetic gone wrong (a frame of 1e30 ms) must not make the
// ground answer from outside its grid.
TEST_F(TerrainTest, PlacesThatAreNotNumbersAskForNoSampleOutsideTheGrid) {
    const float nan = std::nanf(""), inf = INFINITY;
    for (auto [x, z] : {std::pair{nan, 5.0f}, {5.0f, nan}, {nan, nan}, {inf, -inf}})
        EXPECT_TRUE(std::isfinite(terrain_.GetHeight(x, z))) << x << ", " << z;
    EXPECT_FALSE(terrain_.Collide({nan, 100, 10}, {10, -100, 10}).IsCollision());
    EXPECT_FALSE(terrain_.Collide({10, 100, 10}, {inf, -100, nan}).IsCollision());
}

TEST_F(TerrainTest, PickThroughTheScreenCentreHitsWhereTheCameraLooks) {
    Camera camera;
    camera.SetPositionAndTarget(0, 60, 0, 15, 5, 15);  // (15, 15) has height 5
    CollisionResult r = terrain_.PickAtScreen(512, 384);
    ASSERT_TRUE(r.IsCollision());
    EXPECT_VEC_NEAR(r.GetImpactPoint(), 15, 5, 15, 1e-2);
}

TEST_F(TerrainTest, PickOffCentreFollowsTheFieldOfView) {
    // Flat ground at 0 over the last row; camera looking straight along +z,
    // tilted down so the picture's top edge ray is known.
    Camera camera;
    scene_.SetViewFrustum(70, 5000);
    camera.SetPositionAndTarget(0, 10, 0, 0, 10 - std::tan(0.6f), 1);
    Vector origin, direction;
    eng::TheWorld().ScreenRay(512, 768, &origin, &direction);
    // The bottom edge is half the vertical field of view (35 degrees) below the centre.
    float below = std::atan2(-direction.y, std::hypot(direction.x, direction.z));
    EXPECT_NEAR(below, 0.6f + 35 * eng::kPi / 180, 1e-4);
    eng::TheWorld().ScreenRay(1024, 384, &origin, &direction);
    Vector right = eng::Normalized(Vector{direction.x, 0, direction.z});
    EXPECT_GT(right.x, 0) << "the right edge of the picture is towards +x when looking along +z";
}

TEST_F(TerrainTest, PickIntoTheSkyReportsNoCollision) {
    Camera camera;
    camera.SetPositionAndTarget(10, 100, 10, 10, 200, 11);
    EXPECT_FALSE(terrain_.PickAtScreen(512, 384).IsCollision());
}

TEST_F(TerrainTest, MissingHeightMapNamesTheFile) {
    Terrain other = Terrain::Create();
    EXPECT_EXIT(other.LoadHeightMap("Maps\\nowhere.hmi"), ::testing::ExitedWithCode(1),
                "Terrain.LoadHeightMap: the height map Maps.nowhere.hmi is missing");
}

TEST_F(TerrainTest, UnreadableHeightMapNamesTheFileAndTheReason) {
    WriteFile("Maps/broken.hmi", "x");
    Terrain other = Terrain::Create();
    EXPECT_EXIT(other.LoadHeightMap("Maps\\broken.hmi"), ::testing::ExitedWithCode(1),
                "the height map Maps.broken.hmi cannot be read: not the fixture");
}

}  // namespace
