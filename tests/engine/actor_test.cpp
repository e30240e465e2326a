// Skinned models: animation clock, bone positions with controllers, part
// models and segment tests in the current pose.
#include <cmath>

#include "engine_fixture.h"

namespace {

constexpr float kDeg = eng::kPi / 180;

// Root bone at the origin, an arm bone 10 up that "Bend" turns about z from
// 0 to 90 degrees over frames 0..10. A body triangle rides on the arm 5
// above its joint; part 1 has a pistol (variant 0) and an uzi (variant 1).
std::shared_ptr<eng::ModelData> ArmModel(float framesPerSpeedSecond) {
    auto m = std::make_shared<eng::ModelData>();
    m->AddBone("root", -1, {0, 0, 0});
    m->AddBone("arm", 0, {0, 10, 0});
    int bend = m->AddAnimation("Bend", 20, framesPerSpeedSecond);
    m->AddKey(bend, 1, {0, {0, 10, 0}, eng::QuatFromAxisAngle({0, 0, 1}, 0), {1, 1, 1}});
    m->AddKey(bend, 1, {10, {0, 10, 0}, eng::QuatFromAxisAngle({0, 0, 1}, 90 * kDeg), {1, 1, 1}});
    m->AddAnimation("Still", 20, framesPerSpeedSecond);
    m->SetController(0, 1, {0, 0, 1});
    int body = m->AddGroup("body");
    m->AddTriangle(body, Skinned(-1, 14, 0, 1), Skinned(1, 14, 0, 1), Skinned(0, 16, 0, 1));
    int pistol = m->AddGroup("pistol");
    m->AddTriangle(pistol, V(19, 0, 0), V(21, 0, 0), V(20, 2, 0));
    m->SetPart(pistol, 1, 0);
    int uzi = m->AddGroup("uzi");
    m->AddTriangle(uzi, V(29, 0, 0), V(31, 0, 0), V(30, 2, 0));
    m->SetPart(uzi, 1, 1);
    m->Finalize();
    return m;
}

class ActorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteFile("Models/arm.x", "fixture");
        WriteFile("Models/rider.mdl", "fixture");
        eng::SetModelLoader([](const std::string& path, std::string*) {
            return ArmModel(path.find(".mdl") != std::string::npos ? 30 : 1);
        });
        actor_ = Actor::Create();
        actor_.LoadXFile("Models\\arm.x");
        rider_ = ModelActor::Create();
        rider_.LoadModel("Models\\rider.mdl");
    }
    void TearDown() override {
        eng::SetModelLoader(nullptr);
        EngineTest::TearDown();
    }
    Actor actor_;
    ModelActor rider_;
};

TEST_F(ActorTest, BonePositionFollowsTheAnimationFrame) {
    actor_.SetAnimationByName("bend");  // names ignore case
    EXPECT_EQ(actor_.GetAnimationName(), "Bend");
    EXPECT_VEC_NEAR(actor_.GetBonePosition(1, {0, 10, 0}), 0, 20, 0, 1e-4);
    actor_.SetCurrentFrame(5);
    EXPECT_VEC_NEAR(actor_.GetBonePosition(1, {0, 10, 0}), -10 * std::sin(45 * kDeg), 10 + 10 * std::cos(45 * kDeg),
                    0, 1e-4);
    actor_.SetCurrentFrame(15);  // past the last key the last holds
    EXPECT_VEC_NEAR(actor_.GetBonePosition(1, {0, 10, 0}), -10, 10, 0, 1e-4);
}

TEST_F(ActorTest, BonePositionIsPlacedWithTheActor) {
    actor_.SetAnimationByName("Still");
    actor_.SetPosition(100, 0, 50);
    actor_.SetRotation(0, 90 * kDeg, 0);
    actor_.SetScale(2, 2, 2);
    EXPECT_VEC_NEAR(actor_.GetBonePosition(1, {0, 0, 0}), 100, 20, 50, 1e-4);
    EXPECT_VEC_NEAR(actor_.GetBonePosition(1, {0, 0, 1}), 102, 20, 50, 1e-4);  // +z turned to +x, doubled
}

TEST_F(ActorTest, BoneControllerTurnsTheBoneOnTopOfTheAnimation) {
    rider_.SetAnimationByName("Still");
    rider_.SetBoneController(0, 90);
    EXPECT_FLOAT_EQ(rider_.GetBoneController(0), 90);
    EXPECT_VEC_NEAR(rider_.GetBonePosition(1, {0, 10, 0}), -10, 10, 0, 1e-4);
    rider_.SetAnimationByName("Bend");
    rider_.SetCurrentFrame(5);  // 45 from the animation plus 90 from the controller
    EXPECT_VEC_NEAR(rider_.GetBonePosition(1, {0, 10, 0}), -10 * std::sin(135 * kDeg),
                    10 + 10 * std::cos(135 * kDeg), 0, 1e-4);
}

TEST_F(ActorTest, FramesAdvanceWithTheFrameTimeAtEachPicture) {
    StartEngine();
    eng::SetScriptFrameMs(100);
    actor_.SetAnimationByName("Bend");
    actor_.SetAnimationSpeed(30);  // 30 frames a second: 3 frames per 100 ms picture
    rider_.SetAnimationByName("Bend");
    rider_.SetAnimationSpeed(0.5f);  // the rider's model plays 30 a second at speed 1
    engine_.RenderToScreen();
    EXPECT_NEAR(actor_.GetCurrentFrame(), 3, 1e-4);
    EXPECT_NEAR(rider_.GetCurrentFrame(), 1.5f, 1e-4);
    engine_.RenderToScreen();
    EXPECT_NEAR(actor_.GetCurrentFrame(), 6, 1e-4);
    // Past the end (20 frames) the animation wraps round.
    actor_.SetCurrentFrame(19);
    engine_.RenderToScreen();
    EXPECT_NEAR(actor_.GetCurrentFrame(), 2, 1e-4);
    // A frozen model stays where it is.
    actor_.SetAnimationSpeed(0);
    engine_.RenderToScreen();
    EXPECT_NEAR(actor_.GetCurrentFrame(), 2, 1e-4);
    // A new animation starts from its beginning.
    actor_.SetAnimationByName("Still");
    EXPECT_FLOAT_EQ(actor_.GetCurrentFrame(), 0);
}

TEST_F(ActorTest, SegmentTestUsesTheCurrentPose) {
    rider_.SetAnimationByName("Still");
    // The body triangle sits around (0, 15) in the plane z = 0.
    EXPECT_TRUE(rider_.CollideSegment({0, 15, -5}, {0, 15, 5}, 1));
    EXPECT_FALSE(rider_.CollideSegment({-5, 10, -5}, {-5, 10, 5}, 1));
    rider_.SetBoneController(0, 90);  // the arm swings it round to (-5, 10)
    EXPECT_FALSE(rider_.CollideSegment({0, 15, -5}, {0, 15, 5}, 1));
    Vector impact;
    ASSERT_TRUE(rider_.CollideSegment({-5, 10, -5}, {-5, 10, 5}, 3, &impact));
    EXPECT_VEC_NEAR(impact, -5, 10, 0, 1e-4);
    // Placement counts too.
    rider_.SetPosition(0, 0, 100);
    EXPECT_FALSE(rider_.CollideSegment({-5, 10, -5}, {-5, 10, 5}, 3));
    EXPECT_TRUE(rider_.CollideSegment({-5, 10, 95}, {-5, 10, 105}, 3));
}

TEST_F(ActorTest, PartModelChoosesWhichWeaponShowsAndCanBeHit) {
    struct Case {
        int variant;
        bool pistol, uzi;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const Case& c : cases) {
        rider_.SetPartModel(1, c.variant);
        EXPECT_EQ(rider_.GetPartModel(1), c.variant);
        EXPECT_EQ(rider_.CollideSegment({20, 1, -1}, {20, 1, 1}, 3), c.pistol) << c.variant;
        EXPECT_EQ(rider_.CollideSegment({30, 1, -1}, {30, 1, 1}, 3), c.uzi) << c.variant;
    }
}

TEST_F(ActorTest, DuplicateKeepsItsOwnPlacementAndFrame) {
    actor_.SetAnimationByName("Bend");
    Actor copy = actor_.Duplicate("banner1");
    copy.SetCurrentFrame(5);
    copy.SetPosition(0, 0, 40);
    EXPECT_FLOAT_EQ(actor_.GetCurrentFrame(), 0);
    EXPECT_VEC_NEAR(actor_.GetBonePosition(1, {0, 0, 0}), 0, 10, 0, 1e-4);
    EXPECT_VEC_NEAR(copy.GetBonePosition(1, {0, 0, 0}), 0, 10, 40, 1e-4);
}

TEST_F(ActorTest, BrokenRequestsNameTheModel) {
    EXPECT_EXIT(actor_.SetAnimationByName("Moonwalk"), ::testing::ExitedWithCode(1),
                "Actor.SetAnimationByName: actor .Models.arm.x. has no animation \"Moonwalk\"");
    EXPECT_EXIT(actor_.GetBonePosition(2, {0, 0, 0}), ::testing::ExitedWithCode(1),
                "Actor.GetBonePosition: actor .Models.arm.x. has no bone 2 .it has 2.");
    EXPECT_EXIT(rider_.SetBoneController(7, 1), ::testing::ExitedWithCode(1),
                "ModelActor.SetBoneController: model .Models.rider.mdl. has no bone controller 7");
    Actor missing = Actor::Create();
    EXPECT_EXIT(missing.LoadXFile("Models\\gone.x"), ::testing::ExitedWithCode(1),
                "Actor.LoadXFile: the model Models.gone.x is missing");
}

TEST_F(ActorTest, NoLoaderIsAClearError) {
    eng::SetModelLoader(nullptr);
    Actor another = Actor::Create();
    EXPECT_EXIT(another.LoadXFile("Models\\arm.x"), ::testing::ExitedWithCode(1),
                "Actor.LoadXFile: no model loader can read Models.arm.x");
}

}  // namespace

#include "math3d.h"
#include "texture_registry.h"

namespace {

TEST_F(ActorTest, TextureSlotCoversEveryGroupOfTheSlot) {
    // The arm model's uzi group is given the pistol's slot (1): one call dresses both.
    auto model = ArmModel(1);
    model->groups[2].slot = 1;
    eng::SetModelLoader([model](const std::string&, std::string*) { return model; });
    WriteFile("Models/slots.x", "fixture");
    Actor a = Actor::Create();
    a.LoadXFile("Models\\slots.x");
    eng::TextureData picture;
    picture.name = "uzi";
    int uzi = eng::StoreTexture(picture);
    a.SetTexture(uzi, 1);
    const auto& looks = eng::TheWorld().actors.Get(a.handle(), "test").looks;
    EXPECT_EQ(looks[0].texture, 0);
    EXPECT_EQ(looks[1].texture, uzi);
    EXPECT_EQ(looks[2].texture, uzi);
    EXPECT_EXIT(a.SetTexture(uzi, 2), ::testing::ExitedWithCode(1), "Actor.SetTexture: actor .Models.slots.x. has no group 2");
}

}  // namespace
