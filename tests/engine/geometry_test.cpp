// Transforms and the quads the level builds its trees, fences and ice from.
#include <cmath>

#include "engine_fixture.h"
#include "math3d.h"

namespace {

struct Box {
    Vector lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
};

Box Bounds(const Mesh& mesh) {
    std::vector<Vector> corners;
    eng::TheWorld().MeshTriangles(eng::TheWorld().meshes.Get(mesh.handle(), "test"), &corners);
    Box b;
    for (Vector c : corners) {
        b.lo = {std::min(b.lo.x, c.x), std::min(b.lo.y, c.y), std::min(b.lo.z, c.z)};
        b.hi = {std::max(b.hi.x, c.x), std::max(b.hi.y, c.y), std::max(b.hi.z, c.z)};
    }
    return b;
}

// The corners of a mesh's first group with their texture coordinates.
const eng::MeshGroup& Group(const Mesh& mesh, int g) {
    return eng::TheWorld().meshes.Get(mesh.handle(), "test").model->groups.at(g);
}

using GeometryTest = EngineTest;

TEST_F(GeometryTest, FlatPineOfSizeTwoIs360WideAnd180TallFrom10BelowItsY) {
    // A flat pine at (500, 200, 300) with s = 2: two crossed walls.
    const float x = 500, y = 200, z = 300, s = 2;
    Mesh tree = scene_.CreateMesh();
    tree.AddWall(0, x - 90 * s, z, x + 90 * s, z, 90 * s, y - 10, 1, 1);
    tree.AddWall(0, x, z - 90 * s, x, z + 90 * s, 90 * s, y - 10, 1, 1);
    Box b = Bounds(tree);
    EXPECT_FLOAT_EQ(b.hi.x - b.lo.x, 360);
    EXPECT_FLOAT_EQ(b.hi.z - b.lo.z, 360);
    EXPECT_FLOAT_EQ(b.lo.y, 190);
    EXPECT_FLOAT_EQ(b.hi.y - b.lo.y, 180);
    EXPECT_EQ(eng::TheWorld().meshes.Get(tree.handle(), "test").model->TriangleCount(), 4);
}

TEST_F(GeometryTest, HighWoodenFenceSpans46To126And56To136) {
    // The level lowers both ends of a high fence by 4 and adds 80 on top.
    Vector end1{0, 50 - 4, 0}, end2{100, 60 - 4, 0};
    const float h = 80;
    Mesh fence = scene_.CreateMesh();
    fence.AddQuad(0, end1, {end1.x, end1.y + h, end1.z}, end2, {end2.x, end2.y + h, end2.z}, 3, -1);
    const eng::MeshGroup& g = Group(fence, 0);
    float lo1 = 1e9f, hi1 = -1e9f, lo2 = 1e9f, hi2 = -1e9f;
    for (const eng::Vertex& v : g.vertices) {
        if (v.position.x == 0) lo1 = std::min(lo1, v.position.y), hi1 = std::max(hi1, v.position.y);
        if (v.position.x == 100) lo2 = std::min(lo2, v.position.y), hi2 = std::max(hi2, v.position.y);
    }
    EXPECT_FLOAT_EQ(lo1, 46);
    EXPECT_FLOAT_EQ(hi1, 126);
    EXPECT_FLOAT_EQ(lo2, 56);
    EXPECT_FLOAT_EQ(hi2, 136);
    // u runs 0..3 along the fence; v from 0 at the bottom to -1 at the top.
    for (const eng::Vertex& v : g.vertices) {
        EXPECT_FLOAT_EQ(v.u, v.position.x == 0 ? 0 : 3);
        bool top = v.position.y == 126 || v.position.y == 136;
        EXPECT_FLOAT_EQ(v.v, top ? -1 : 0);
    }
}

TEST_F(GeometryTest, WallShowsItsPictureUprightWithPositiveRepeats) {
    Mesh wall = scene_.CreateMesh();
    wall.AddWall(0, 0, 0, 10, 0, 5, 0, 2, 1);
    for (const eng::Vertex& v : Group(wall, 0).vertices) {
        EXPECT_FLOAT_EQ(v.v, v.position.y == 5 ? 0 : 1);  // v 0 is the picture's top row
        EXPECT_FLOAT_EQ(v.u, v.position.x == 0 ? 0 : 2);
    }
}

TEST_F(GeometryTest, IceFloorCoversItsRectangleAndRepeatsAlongX) {
    Mesh ice = scene_.CreateMesh();
    ice.AddFloor(0, 0, 100, 2000, 600, 45, (0 - 2000) / 1000.0f, (100 - 600) / 1000.0f);
    Box b = Bounds(ice);
    EXPECT_VEC_NEAR(b.lo, 0, 45, 100, 1e-4);
    EXPECT_VEC_NEAR(b.hi, 2000, 45, 600, 1e-4);
    float minU = 0;
    for (const eng::Vertex& v : Group(ice, 0).vertices) {
        minU = std::min(minU, v.u);
        EXPECT_FLOAT_EQ(v.normal.y, 1);
    }
    EXPECT_FLOAT_EQ(minU, -2);  // twice along x, as the value -2
}

TEST_F(GeometryTest, RotationOrderIsRollThenPitchThenYaw) {
    // A point one unit along +z of the object, for several placements.
    struct Case {
        Vector rotation, scale, position, expected;
    } cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}},
        {{0, eng::kPi / 2, 0}, {1, 1, 1}, {0, 0, 0}, {1, 0, 0}},   // yaw takes +z to +x
        {{eng::kPi / 2, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, -1, 0}},  // pitch dips +z
        {{eng::kPi / 2, eng::kPi / 2, 0}, {1, 1, 1}, {0, 0, 0}, {0, -1, 0}},
        {{0, eng::kPi / 2, 0}, {2, 3, 4}, {10, 20, 30}, {14, 20, 30}},
    };
    for (const Case& c : cases) {
        eng::Transform t;
        t.rotation = c.rotation;
        t.scale = c.scale;
        t.position = c.position;
        EXPECT_VEC_NEAR(t.Matrix().TransformPoint({0, 0, 1}), c.expected.x, c.expected.y, c.expected.z, 1e-5);
    }
    // Pitch is applied before yaw: +y tipped towards +z, then turned to +x.
    eng::Transform t;
    t.rotation = {eng::kPi / 2, eng::kPi / 2, 0};
    EXPECT_VEC_NEAR(t.Matrix().TransformPoint({0, 1, 0}), 1, 0, 0, 1e-5);
    // Roll is applied before pitch: +x rolled up to +y, then tipped to +z.
    t.rotation = {eng::kPi / 2, 0, eng::kPi / 2};
    EXPECT_VEC_NEAR(t.Matrix().TransformPoint({1, 0, 0}), 0, 0, 1, 1e-5);
}

TEST_F(GeometryTest, SlopeTiltLiftsTheSideTheGroundRisesTo) {
    // A positive angle about z lifts +x; a positive angle about x lifts -z.
    eng::Transform t;
    t.rotation = {0, 0, 0.3f};
    EXPECT_GT(t.Matrix().TransformPoint({1, 0, 0}).y, 0);
    t.rotation = {0.3f, 0, 0};
    EXPECT_GT(t.Matrix().TransformPoint({0, 0, -1}).y, 0);
}

TEST_F(GeometryTest, SegmentHitsMeshWhereItIsPlacedNow) {
    Mesh wall = scene_.CreateMesh();
    wall.AddWall(0, -10, 0, 10, 0, 20, 0, 1, 1);  // in the plane z = 0
    Vector impact;
    ASSERT_TRUE(wall.CollideSegment({0, 5, -10}, {0, 5, 10}, 3, &impact));
    EXPECT_VEC_NEAR(impact, 0, 5, 0, 1e-4);
    EXPECT_TRUE(wall.CollideSegment({0, 5, 10}, {0, 5, -10}, 1)) << "the back face counts too";
    EXPECT_FALSE(wall.CollideSegment({0, 25, -10}, {0, 25, 10}, 3)) << "above the wall";
    EXPECT_FALSE(wall.CollideSegment({0, 5, -10}, {0, 5, -1}, 3)) << "stops short";

    wall.SetPosition(100, 0, 0);
    EXPECT_FALSE(wall.CollideSegment({0, 5, -10}, {0, 5, 10}, 3));
    EXPECT_TRUE(wall.CollideSegment({100, 5, -10}, {100, 5, 10}, 3));
    wall.SetRotation(0, eng::kPi / 2, 0);  // now in the plane x = 100
    ASSERT_TRUE(wall.CollideSegment({90, 5, 5}, {110, 5, 5}, 3, &impact));
    EXPECT_VEC_NEAR(impact, 100, 5, 5, 1e-3);

    wall.EnableCollision(false);
    EXPECT_FALSE(wall.CollideSegment({90, 5, 5}, {110, 5, 5}, 3));
}

TEST_F(GeometryTest, SegmentReportsTheNearestOfSeveralHits) {
    Mesh walls = scene_.CreateMesh();
    walls.AddWall(0, -10, 5, 10, 5, 20, 0, 1, 1);
    walls.AddWall(0, -10, 2, 10, 2, 20, 0, 1, 1);
    Vector impact;
    ASSERT_TRUE(walls.CollideSegment({0, 5, -10}, {0, 5, 10}, 3, &impact));
    EXPECT_NEAR(impact.z, 2, 1e-4);
    ASSERT_TRUE(walls.CollideSegment({0, 5, 10}, {0, 5, -10}, 3, &impact));
    EXPECT_NEAR(impact.z, 5, 1e-4);
}

TEST_F(GeometryTest, DuplicateBuildsItsOwnGeometry) {
    Mesh empty = scene_.CreateMesh();
    Mesh a = empty.Duplicate();
    Mesh b = empty.Duplicate();
    a.AddWall(0, 0, 0, 10, 0, 10, 0, 1, 1);
    EXPECT_TRUE(a.CollideSegment({5, 5, -1}, {5, 5, 1}, 3));
    EXPECT_FALSE(b.CollideSegment({5, 5, -1}, {5, 5, 1}, 3));
    EXPECT_FALSE(empty.CollideSegment({5, 5, -1}, {5, 5, 1}, 3));
}

TEST_F(GeometryTest, BillboardsFaceTheCamera) {
    Camera camera;
    Mesh full = scene_.CreateBillboard({.width = 10, .height = 20, .facing = BillboardFacing::kCamera});
    Mesh upright = scene_.CreateBillboard({.width = 10, .height = 20, .facing = BillboardFacing::kUpright});
    // Camera up and to the side (+x), looking down at the billboards.
    camera.SetPositionAndTarget(100, 100, 0, 0, 0, 0);
    auto& world = eng::TheWorld();
    auto cornersFull = world.BillboardCorners(world.meshes.Get(full.handle(), "test"));
    auto cornersUp = world.BillboardCorners(world.meshes.Get(upright.handle(), "test"));
    Vector view = eng::Normalized(Vector{-100, -100, 0});
    // Facing the camera: the quad is square to the view direction.
    EXPECT_NEAR(eng::Dot(cornersFull[1] - cornersFull[0], view), 0, 1e-4);
    EXPECT_NEAR(eng::Dot(cornersFull[2] - cornersFull[0], view), 0, 1e-4);
    EXPECT_NEAR(eng::Length(cornersFull[2] - cornersFull[0]), 20, 1e-4);
    // Upright: it stays upright, turned to face the camera across the ground.
    EXPECT_VEC_NEAR(cornersUp[2] - cornersUp[0], 0, 20, 0, 1e-4);
    EXPECT_NEAR((cornersUp[1] - cornersUp[0]).x, 0, 1e-4);
    EXPECT_NEAR(std::fabs((cornersUp[1] - cornersUp[0]).z), 10, 1e-4);
    // The bottom edge's centre is the billboard's position.
    Vector mid = (cornersUp[0] + cornersUp[1]) * 0.5f;
    EXPECT_VEC_NEAR(mid, 0, 0, 0, 1e-4);
    // Scale widens and heightens it.
    upright.SetScale(2, 3, 1);
    cornersUp = world.BillboardCorners(world.meshes.Get(upright.handle(), "test"));
    EXPECT_NEAR(eng::Length(cornersUp[1] - cornersUp[0]), 20, 1e-4);
    EXPECT_NEAR(eng::Length(cornersUp[2] - cornersUp[0]), 60, 1e-4);
}

}  // namespace
