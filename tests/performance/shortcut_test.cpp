// The engine's shortcuts for speed: segment tests turned away by a bounding
// box must agree with the exact test against every triangle, in any pose and
// placement; a model file read once serves later loads without sharing the
// model, and a file changed on disk is read again.
#include <cmath>
#include <random>

#include "engine_fixture.h"
#include "math3d.h"
#include "object_checks.h"
#include "texture_registry.h"

namespace {

constexpr float kDeg = eng::kPi / 180;

// Two bones; the arm bends 120 degrees over ten frames. One triangle follows
// the root, one the arm, one is shared half and half, one is not skinned.
std::shared_ptr<eng::ModelData> BendingModel() {
    auto m = std::make_shared<eng::ModelData>();
    m->AddBone("root", -1, {0, 0, 0});
    m->AddBone("arm", 0, {0, 10, 0});
    int bend = m->AddAnimation("Bend", 20, 30);
    m->AddKey(bend, 1, {0, {0, 10, 0}, eng::QuatFromAxisAngle({0, 0, 1}, 0), {1, 1, 1}});
    m->AddKey(bend, 1, {10, {0, 10, 0}, eng::QuatFromAxisAngle({0, 0, 1}, 120 * kDeg), {1, 1, 1}});
    m->SetController(0, 1, {1, 0, 0});
    int body = m->AddGroup("body");
    m->AddTriangle(body, Skinned(-2, 0, 0, 0), Skinned(2, 0, 0, 0), Skinned(0, 6, 1, 0));
    m->AddTriangle(body, Skinned(-1, 14, 0, 1), Skinned(1, 14, 0, 1), Skinned(0, 20, 2, 1));
    eng::Vertex shared = V(3, 10, -1);
    shared.bones = {0, 1, 0, 0};
    shared.weights = {0.5f, 0.5f, 0, 0};
    m->AddTriangle(body, shared, Skinned(5, 12, 0, 1), Skinned(4, 8, 0, 0));
    m->AddTriangle(body, V(-22, -15, 12), V(-12, -15, 12), V(-17, -5, 18));
    m->Finalize();
    return m;
}

class ShortcutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteFile("Models/bend.x", "fixture");
        eng::SetModelLoader([this](const std::string&, std::string*) {
            ++reads_;
            return BendingModel();
        });
    }
    void TearDown() override {
        eng::SetModelLoader(nullptr);
        EngineTest::TearDown();
    }
    int reads_ = 0;
};

// The slow way: every triangle of the pose as it stands.
bool ExactActorHit(const ActorBase& actor, Vector a, Vector b, Vector* impact) {
    std::vector<Vector> corners;
    eng::TheWorld().ActorTriangles(eng::TheWorld().actors.Get(actor.handle(), "test"), &corners);
    return eng::NearestHit(corners, a, b, impact);
}

TEST_F(ShortcutTest, ActorSegmentTestsAgreeWithEveryTriangleInEveryPose) {
    ModelActor actor = ModelActor::Create();
    actor.LoadModel("Models\\bend.x");
    actor.SetAnimationByName("Bend");
    actor.SetAnimationSpeed(0);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> near(-25, 25);
    int hits = 0, tests = 0;
    struct Pose {
        float frame, controller, x, z, turn, scale;
    };
    const Pose poses[] = {{0, 0, 0, 0, 0, 1}, {4, 30, 0, 0, 0, 1}, {10, -45, 100, -50, 1.2f, 1},
                          {7, 90, -3000, 2000, -2.5f, 2.5f}, {10, 0, 40000, 40000, 0.3f, 1}};
    for (const Pose& p : poses) {
        actor.SetCurrentFrame(p.frame);
        actor.SetBoneController(0, p.controller);
        actor.SetPosition(p.x, 0, p.z);
        actor.SetRotation(0, p.turn, 0);
        actor.SetScale(p.scale, p.scale, p.scale);
        for (int i = 0; i < 3000; ++i) {
            Vector a{p.x + near(random), near(random), p.z + near(random)};
            Vector b{p.x + near(random), near(random), p.z + near(random)};
            if (i % 3 == 0) b = {a.x + near(random) * 0.1f, a.y + near(random) * 0.1f, a.z};  // short ones
            Vector fast{}, slow{};
            bool exact = ExactActorHit(actor, a, b, &slow);
            ASSERT_EQ(actor.CollideSegment(a, b, 1, &fast), exact) << "pose at frame " << p.frame << ", test " << i;
            if (exact) {
                EXPECT_FLOAT_EQ(fast.x, slow.x);
                EXPECT_FLOAT_EQ(fast.y, slow.y);
                ++hits;
            }
            ++tests;
        }
    }
    EXPECT_GT(hits, 100) << "of " << tests << ": the segments must hit often enough to mean something";
}

// The bounds kept from the test before belong to one placement: two actors of
// one model tested in turn, and an actor moved or scaled between two tests of
// the same segment, each get the answer of their own placement.
TEST_F(ShortcutTest, SegmentTestsInTurnFollowEachActorsOwnPlacement) {
    ModelActor here = ModelActor::Create(), there = ModelActor::Create();
    here.LoadModel("Models\\bend.x");
    there.LoadModel("Models\\bend.x");
    there.SetPosition(500, 0, 0);
    const Vector a{0, 3, -10}, b{0, 3, 10};        // through the body of the one at the origin
    const Vector c{500, 3, -10}, d{500, 3, 10};    // the same line through the one at x 500
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(here.CollideSegment(a, b, 1));
        EXPECT_FALSE(there.CollideSegment(a, b, 1));
        EXPECT_TRUE(there.CollideSegment(c, d, 1));
        EXPECT_FALSE(here.CollideSegment(c, d, 1));
    }
    here.SetPosition(500, 0, 0);
    EXPECT_FALSE(here.CollideSegment(a, b, 1)) << "moved away from the segment";
    EXPECT_TRUE(here.CollideSegment(c, d, 1));
    // Shrunk to a tenth, the body no longer reaches a line 3 above its feet...
    here.SetScale(0.1f, 0.1f, 0.1f);
    EXPECT_FALSE(here.CollideSegment(c, d, 1));
    // ...and grown tenfold it reaches one 40 above.
    here.SetScale(10, 10, 10);
    EXPECT_TRUE(here.CollideSegment({500, 40, -10}, {500, 40, 10}, 1));
}

TEST_F(ShortcutTest, MeshSegmentTestsFollowTheMeshAndItsNewFaces) {
    StartEngine();
    Mesh mesh = scene_.CreateMesh("wall");
    mesh.AddWall(0, 0, 0, 10, 0, 10, 0, 1, 1);  // x 0..10, y 0..10 in the plane z = 0
    EXPECT_TRUE(mesh.CollideSegment({5, 5, -1}, {5, 5, 1}, 3));
    EXPECT_FALSE(mesh.CollideSegment({25, 5, -1}, {25, 5, 1}, 3));
    mesh.SetPosition(20, 0, 0);
    EXPECT_TRUE(mesh.CollideSegment({25, 5, -1}, {25, 5, 1}, 3));
    EXPECT_FALSE(mesh.CollideSegment({5, 5, -1}, {5, 5, 1}, 3));
    // A face added after a test is hit too.
    EXPECT_FALSE(mesh.CollideSegment({25, 20, 0}, {25, 30, 0}, 3));
    mesh.AddFloor(0, 0, -5, 10, 5, 25, 1, 1);
    EXPECT_TRUE(mesh.CollideSegment({25, 20, 0}, {25, 30, 0}, 3));
    mesh.SetScale(0.1f, 0.1f, 0.1f);
    EXPECT_FALSE(mesh.CollideSegment({25, 20, 0}, {25, 30, 0}, 3));
    EXPECT_TRUE(mesh.CollideSegment({20.5f, 0.5f, -1}, {20.5f, 0.5f, 1}, 3));
}

TEST_F(ShortcutTest, AModelFileIsReadOnceAndSharedUntilALoadChangesIt) {
    StartEngine();
    Actor first = Actor::Create();
    first.LoadXFile("Models\\bend.x");
    ModelActor second = ModelActor::Create();
    second.LoadModel("Models\\bend.x");
    Mesh one = scene_.CreateMesh("one"), other = scene_.CreateMesh("other");
    one.LoadXFile("Models\\bend.x");
    other.LoadXFile("Models\\bend.x");
    EXPECT_EQ(reads_, 1);
    const eng::ActorObject* plain = nullptr;
    const eng::ActorObject* model = nullptr;
    eng::TheWorld().actors.ForEach([&](eng::Handle, const eng::ActorObject& o) { (o.riderModel ? model : plain) = &o; });
    const eng::MeshObject* oneMesh = nullptr;
    const eng::MeshObject* otherMesh = nullptr;
    eng::TheWorld().meshes.ForEach([&](eng::Handle, const eng::MeshObject& o) { (o.name == "one" ? oneMesh : otherMesh) = &o; });
    ASSERT_TRUE(plain && model && oneMesh && otherMesh);
    EXPECT_EQ(plain->model.get(), oneMesh->model.get()) << "one model in memory for every load";
    EXPECT_EQ(oneMesh->model.get(), otherMesh->model.get());
    // The model actor plays at the file's pace, and the plain actor's model keeps its own.
    EXPECT_EQ(plain->model->animations[0].framesPerSpeedSecond, 30);
    EXPECT_EQ(model->model->animations[0].framesPerSpeedSecond, model->model->animations[0].fps);
    // A face added to one mesh is that mesh's alone.
    const size_t groups = plain->model->groups.size();
    one.AddWall(0, 0, 0, 10, 0, 10, 0, 1, 1);
    EXPECT_EQ(oneMesh->model->groups.size(), groups + 1);
    EXPECT_EQ(otherMesh->model->groups.size(), groups);
    EXPECT_EQ(plain->model->groups.size(), groups);

    // A file written again is read again.
    std::filesystem::last_write_time(folder_ / "Models/bend.x",
                                     std::filesystem::last_write_time(folder_ / "Models/bend.x") + std::chrono::seconds(5));
    Actor third = Actor::Create();
    third.LoadXFile("Models\\bend.x");
    EXPECT_EQ(reads_, 2);
}

}  // namespace

namespace {

eng::TextureData Picture(const std::string& name) {
    eng::TextureData picture;
    picture.name = name;
    picture.width = picture.height = 1;
    picture.rgba = {255, 255, 255, 255};
    return picture;
}

TEST_F(ShortcutTest, ATextureFoundBeforeIsFoundAgainWhereverItNowIs) {
    int front = eng::StoreTexture(Picture("Front"));
    eng::StoreTexture(Picture("Back"));
    EXPECT_EQ(EngineGlobals::GetTexture("front"), front);
    // After a reset the same names come back in another order.
    eng::ResetForTests();
    eng::StoreTexture(Picture("Back"));
    int again = eng::StoreTexture(Picture("FRONT"));
    EXPECT_NE(again, front);
    EXPECT_EQ(EngineGlobals::GetTexture("front"), again);
    eng::ResetForTests();
    EXPECT_EQ(EngineGlobals::GetTexture("front"), 0);
}

}  // namespace
