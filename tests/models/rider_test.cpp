// The rider's model against what the game reads from it.
#include <cmath>

#include "model_fixture.h"

namespace {

// The gun flash test scales its hand-posed vertices by this same factor, so they can be compared
// with the positions the actor reports.
constexpr float kScale = 0.3f;

// An animation and the range its frame count must lie in, both ends included.
struct Named {
    const char* name;
    int minFrames, maxFrames;
};

// Transitions end after frame 13 and hold; crashes after frame 26.
const Named kTransitions[] = {
    {"IdleToGoing", 16, 24},       {"GoingToIdle", 16, 24},       {"TurnLeft1", 16, 24},
    {"TurnLeft2", 16, 24},         {"TurnRight1", 16, 24},        {"TurnRight2", 16, 24},
    {"GoingToHunched", 16, 24},    {"HunchedLeft1", 16, 24},      {"HunchedLeft2", 16, 24},
    {"HunchedRight1", 16, 24},     {"HunchedRight2", 16, 24},     {"Jumping", 16, 24},
    {"HunchedToAirborne", 16, 24}, {"GoingToAirborne", 16, 24},   {"Landing", 16, 24},
    {"AirborneToGoing", 16, 24},   {"Trick-Crail1", 16, 24},      {"Trick-Crail3", 16, 24},
    {"Trick-IndyNosebone1", 16, 24}, {"Trick-IndyNosebone3", 16, 24}, {"Trick-Method1", 16, 24},
    {"Trick-Method3", 16, 24},     {"Trick-Iguana1", 16, 24},     {"Trick-Iguana3", 16, 24},
    {"Trick-Nuclear1", 16, 24},    {"Trick-Nuclear3", 16, 24},    {"Trick-Tailgrab1", 16, 24},
    {"Trick-Tailgrab3", 16, 24},
    {"WipeoutMajor", 28, 40},      {"WipeoutMinor", 28, 40},      {"Collision", 28, 40},
    {"WipeoutExtension", 28, 40},  {"WipeoutGetup1", 28, 40},     {"WipeoutGetup2", 28, 40},
    {"SpeedStruggle", 28, 40},     {"BulletHit", 28, 40},
};
// Animations whose last moment must meet their first. Each must also have more than 14 frames.
const char* kLoops[] = {"MainIdle", "MainGoing", "TurningLeft", "TurningRight", "MainHunched", "HunchingLeft",
                        "HunchingRight", "Airborne", "Trick-Crail2", "Trick-IndyNosebone2", "Trick-Method2",
                        "Trick-Iguana2", "Trick-Nuclear2", "Trick-Tailgrab2", "Sitting"};

// Where a state's animation ends, the next state's begins (no pop at the change).
const std::pair<const char*, const char*> kChanges[] = {
    {"IdleToGoing", "MainGoing"},       {"GoingToIdle", "MainIdle"},       {"TurnLeft1", "TurningLeft"},
    {"TurnLeft2", "MainGoing"},         {"TurnRight1", "TurningRight"},    {"TurnRight2", "MainGoing"},
    {"GoingToHunched", "MainHunched"},  {"HunchedLeft1", "HunchingLeft"},  {"HunchedLeft2", "MainHunched"},
    {"HunchedRight1", "HunchingRight"}, {"HunchedRight2", "MainHunched"},  {"Jumping", "Airborne"},
    {"HunchedToAirborne", "Airborne"},  {"GoingToAirborne", "Airborne"},   {"Landing", "MainGoing"},
    {"AirborneToGoing", "MainGoing"},   {"Trick-Crail1", "Trick-Crail2"},  {"Trick-Crail3", "Airborne"},
    {"Trick-Method1", "Trick-Method2"}, {"Trick-Tailgrab3", "Airborne"},   {"WipeoutMajor", "WipeoutExtension"},
    {"WipeoutMinor", "WipeoutExtension"}, {"Collision", "WipeoutExtension"}, {"WipeoutExtension", "WipeoutGetup1"},
    {"WipeoutGetup1", "WipeoutGetup2"}, {"WipeoutGetup2", "MainIdle"},     {"SpeedStruggle", "MainIdle"},
    {"BulletHit", "MainGoing"},         {"MainIdle", "IdleToGoing"},       {"MainGoing", "GoingToHunched"},
};

// Gives the largest distance between the origins of the same bone in two poses, in model units. A
// bone that only turns about its own origin shows up just through the bones that hang from it.
// Both poses must come from the same model, as b is indexed by a's bone count.
float Differ(const Posed& a, const Posed& b) {
    float worst = 0;
    for (size_t i = 0; i < a.bones.size(); ++i) {
        Vector pa = a.bones[i].TransformPoint({0, 0, 0}), pb = b.bones[i].TransformPoint({0, 0, 0});
        worst = std::max(worst, eng::Length(pa - pb));
    }
    return worst;
}

// Holds the rider twice: model_ is read directly, for posing by hand with PoseOf, and rider_ is
// the same file loaded through the engine. Tests compare what the actor reports with what the
// model data gives, or check one of them alone.
class RiderTest : public ModelTest {
protected:
    // The base set-up has to come first: it resets the engine and tells it the folder from which
    // LoadModel takes the file.
    void SetUp() override {
        ModelTest::SetUp();
        model_ = Read("FRSChar.mdl");
        rider_ = ModelActor::Create();
        rider_.LoadModel("FRSChar.mdl");
        rider_.SetScale(kScale, kScale, kScale);
        rider_.SetAnimationByName("MainGoing");
        // At speed 0 the animation does not advance by itself, so the pose depends on the frame
        // and controllers a test sets.
        rider_.SetAnimationSpeed(0);
    }
    // A missing animation gives -1, which is below every minimum asked for here, so a wrong name
    // fails the length checks instead of indexing the list.
    float Frames(const char* name) const {
        int a = model_->FindAnimation(name);
        return a < 0 ? -1 : model_->animations[static_cast<size_t>(a)].frameCount;
    }
    std::shared_ptr<eng::ModelData> model_;
    ModelActor rider_;
};

TEST_F(RiderTest, EveryStateHasItsAnimationWithALengthTheStateMachineCanEnd) {
    for (const Named& n : kTransitions) {
        float frames = Frames(n.name);
        EXPECT_GE(frames, n.minFrames) << n.name;
        EXPECT_LE(frames, n.maxFrames) << n.name;
    }
    for (const char* loop : kLoops) EXPECT_GT(Frames(loop), 14) << loop;
    EXPECT_GE(model_->bones.size(), 26u);
}

TEST_F(RiderTest, LoopsJoinAndChangesOfStateDoNotPop) {
    for (const char* loop : kLoops) {
        float end = Frames(loop);
        // Sampling 0.001 before the end gives the last moment of the loop, which has to lie within
        // 0.05 of its first frame for every bone.
        EXPECT_LT(Differ(PoseOf(*model_, loop, 0), PoseOf(*model_, loop, end - 0.001f)), 0.05f) << loop;
    }
    // The state machine changes at frame 14 (or a little later at low frame rates).
    for (auto [from, to] : kChanges) {
        // rfind with position 0 can match only at the start, so it asks whether the name begins
        // with "Wipeout". Changes into or out of a wipeout, and those from the three other long
        // animations, are sampled at frame 27, the rest at 14: Collision to WipeoutExtension uses
        // 27, TurnLeft1 to TurningLeft uses 14.
        float at = std::string(to).rfind("Wipeout", 0) == 0 || std::string(from).rfind("Wipeout", 0) == 0 ||
                           std::string(from) == "Collision" || std::string(from) == "SpeedStruggle" ||
                           std::string(from) == "BulletHit"
                       ? 27.0f
                       : 14.0f;
        if (std::string(from).rfind("Main", 0) == 0) at = 0;  // a loop may hand over at any frame: check its start
        // The limit is in unscaled model units, as PoseOf knows nothing of kScale: 1.5 here is
        // 0.45 on the rider at scale 0.3.
        EXPECT_LT(Differ(PoseOf(*model_, from, at), PoseOf(*model_, to, 0)), 1.5f) << from << " -> " << to;
    }
}

// Frame f of the lead-out must equal frame 13 - f of the lead-in, so frame 4 is held against frame
// 9. Frames after 13 are left out because the pose only holds there.
TEST_F(RiderTest, LeadOutsMirrorTheirLeadInsInTime) {
    for (auto [in, out] : {std::pair{"TurnLeft1", "TurnLeft2"}, std::pair{"TurnRight1", "TurnRight2"},
                           std::pair{"HunchedLeft1", "HunchedLeft2"}, std::pair{"HunchedRight1", "HunchedRight2"}})
        for (int f = 0; f <= 13; ++f)
            EXPECT_LT(Differ(PoseOf(*model_, out, static_cast<float>(f)), PoseOf(*model_, in, static_cast<float>(13 - f))),
                      0.01f)
                << out << " frame " << f;
}

// Checks the offsets from bone 25 against the gun's real vertices: the flash point comes from the
// engine, the vertices from a pose worked out separately at the same frame.
TEST_F(RiderTest, GunFlashOffsetsLandAtTheMuzzles) {
    struct Gun {
        int variant;
        Vector offset;
    } guns[] = {{0, {2, 2, 7}}, {1, {2, 2, 10}}};
    for (float frame : {0.0f, 7.0f, 15.0f}) {
        rider_.SetCurrentFrame(frame);
        for (const Gun& g : guns) {
            rider_.SetPartModel(1, g.variant);
            Vector flash = rider_.GetBonePosition(25, g.offset);
            Vector origin = rider_.GetBonePosition(25, {0, 0, 0});
            // One unit along the bone's z gives the barrel's direction; normalizing takes out the
            // rider's scale, so dot products with it are true distances.
            Vector along = eng::Normalized(rider_.GetBonePosition(25, {0, 0, 1}) - origin);
            Posed pose = PoseOf(*model_, "MainGoing", frame);
            // The rider is never moved or turned in this test, so scaling alone places its
            // vertices in the world. Group 2 + variant relies on the group order that the gun part
            // test fixes: 2 is the pistol, 3 the uzi.
            std::vector<Vector> gun = WorldVertices(*model_, pose, eng::Mat4::Scale({kScale, kScale, kScale}), 2 + g.variant);
            ASSERT_FALSE(gun.empty());
            float front = -1e9f, nearest = 1e9f;
            for (Vector v : gun) {
                front = std::max(front, eng::Dot(v - origin, along));
                nearest = std::min(nearest, eng::Length(v - flash));
            }
            // The first check places the flash lengthwise, level with the foremost vertex. A point
            // far to the side of the barrel would still pass it, so the second asks for a vertex
            // close by.
            EXPECT_NEAR(eng::Dot(flash - origin, along), front, 0.15f) << "variant " << g.variant;
            EXPECT_LT(nearest, 0.25f) << "variant " << g.variant;
        }
    }
}

TEST_F(RiderTest, GunPointsAheadAndTheArmControllerRaisesAndDropsIt) {
    // The rider travels along its model's -z; the gun points that way.
    Vector origin = rider_.GetBonePosition(25, {0, 0, 0});
    // Ten units at scale 0.3 span 3, so a z below -2.5 lets the gun point at most about 34 degrees
    // away from straight ahead.
    Vector along = rider_.GetBonePosition(25, {0, 0, 10}) - origin;
    EXPECT_LT(along.z, -2.5f);
    // The same point near the muzzle is read at three settings of controller 0. From 180, going up
    // 21 must raise it by more than 1, and going down 40 must lower it by more than 4.
    rider_.SetBoneController(0, 201);
    float up = rider_.GetBonePosition(25, {2, 2, 10}).y;
    rider_.SetBoneController(0, 180);
    float level = rider_.GetBonePosition(25, {2, 2, 10}).y;
    rider_.SetBoneController(0, 140);
    float down = rider_.GetBonePosition(25, {2, 2, 10}).y;
    EXPECT_GT(up, level + 1);
    EXPECT_LT(down, level - 4);
    EXPECT_LT(down, rider_.GetBonePosition(14, {0, 0, 0}).y);  // below the chest: out of the camera's view
}

TEST_F(RiderTest, ControllerFourPitchesTheWholeRiderWithTheBoard) {
    Vector centre = rider_.GetBonePosition(0, {0, 0, 0});
    Vector nose = rider_.GetBonePosition(2, {0, 0, 0}), head = rider_.GetBonePosition(24, {0, 0, 0});
    // The controller takes the angle times -0.09, so 90 degrees becomes -8.1. A quarter turn
    // changes distance ahead into height: a nose 7 in front of the centre, at z -7, must end up 7
    // above it.
    rider_.SetBoneController(4, 90 * -0.09f);  // flipAngle 90: nose straight up
    Vector noseUp = rider_.GetBonePosition(2, {0, 0, 0});
    EXPECT_NEAR(noseUp.y - centre.y, -(nose.z - centre.z), 0.05f);
    rider_.SetBoneController(4, -16.2f);  // flipAngle 180: end over end
    Vector noseOver = rider_.GetBonePosition(2, {0, 0, 0}), headOver = rider_.GetBonePosition(24, {0, 0, 0});
    // A half turn about the centre reverses both the height and the forward offset, so each must
    // come back with its sign changed.
    EXPECT_NEAR(noseOver.z - centre.z, -(nose.z - centre.z), 0.05f);
    EXPECT_NEAR(noseOver.y - centre.y, -(nose.y - centre.y), 0.05f);
    EXPECT_NEAR(headOver.y - centre.y, -(head.y - centre.y), 0.05f);
    EXPECT_LT(headOver.y, centre.y - 15);
}

TEST_F(RiderTest, BoardSitsOnTheOriginAndEveryBoneIsAPointOfTheBody) {
    Posed pose = PoseOf(*model_, "MainGoing", 0);
    // The identity matrix leaves the vertices in model units, so the limits in this test are not
    // scaled by kScale. Group 1 is the board, whose lowest point must lie at height 0.
    std::vector<Vector> board = WorldVertices(*model_, pose, eng::Mat4::Identity(), 1);
    EXPECT_NEAR(BoxOf(board).lo.y, 0, 0.05f);
    std::vector<Vector> body = WorldVertices(*model_, pose, eng::Mat4::Identity());
    // Covers bones 0 to 25, the range that holds the bone numbers used in these tests. A bone
    // whose origin has no vertex within 6 units would sit away from the body.
    for (size_t b = 0; b < 26; ++b) {
        Vector p = pose.bones[b].TransformPoint({0, 0, 0});
        float nearest = 1e9f;
        for (Vector v : body) nearest = std::min(nearest, eng::Length(v - p));
        EXPECT_LT(nearest, 6.0f) << "bone " << b;
    }
    // The spray starts behind the board's tail (the nose points along -z).
    Vector tail = pose.bones[6].TransformPoint({0, 0, 0}), spray = pose.bones[6].TransformPoint({0, 10, 25});
    // The spray offset is 25 along z in the tail bone's own frame; asking for only 20 in model
    // space leaves room for the bone to be tilted.
    EXPECT_GT(tail.z, 25);
    EXPECT_GT(spray.z, tail.z + 20);
}

TEST_F(RiderTest, TheGunPartShowsThePistolTheUziOrNothing) {
    // An assertion that stops the test is needed here, because the next line reads entry 1.
    ASSERT_GE(model_->partVariants.size(), 2u);
    EXPECT_EQ(model_->partVariants[1], 3);
    EXPECT_EQ(model_->groups[2].part, 1);
    EXPECT_EQ(model_->groups[2].variant, 0);
    EXPECT_EQ(model_->groups[3].part, 1);
    EXPECT_EQ(model_->groups[3].variant, 1);
    const char* slots[] = {"chartex", "board2", "pistol", "uzi"};
    // The position of each name matters as well as its presence, since other tests pick the board
    // and the guns by group number.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(model_->groups[static_cast<size_t>(i)].name, slots[i]);
}

}  // namespace
