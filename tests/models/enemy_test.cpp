// The guard, its hit zones and its guns against what the game reads from them.
#include <cmath>

#include "model_fixture.h"

namespace {

// The body, the zones and the actor must share this scale, or their world positions could not be
// compared.
constexpr float kScale = 0.45f;

// An animation's name and the fewest frames it may have.
struct Length {
    const char* name;
    int minFrames;
};
// The behaviour changes state after these frames (strictly greater).
const Length kAnimations[] = {
    {"StandingMainIdle", 15},    {"StandingIdle", 15},          {"StandingIdleToAiming", 15},
    {"StandingAiming", 15},      {"StandingFiring", 15},        {"StandingLeftRoll", 31},
    {"StandingRightRoll", 31},   {"StandingShotLeftArm", 24},   {"StandingShotRightArm", 24},
    {"StandingShotLeftLeg", 27}, {"StandingShotRightLeg", 27},  {"StandingHeadshot", 21},
    {"StandingFallDead", 33},    {"StandingSlumpDead", 51},
};

// One hit-zone model and the bones of the body whose vertices it has to enclose.
struct Zone {
    const char* file;
    std::vector<int> bones;  // the body's limb
};
const Zone kZones[] = {
    {"head.x", {4, 5, 20}},
    {"leftarm.x", {6, 7, 8}},
    {"rightarm.x", {10, 11, 13}},
    {"leftleg.x", {12, 14, 15, 21}},
    {"rightleg.x", {16, 17, 18, 22}},
};

// The largest distance between the origins of bones with the same index. Only joint positions
// count, so a bone that merely turns about its own origin adds nothing. Both poses must come from
// the same skeleton, since b is indexed by the bone count of a.
float Differ(const Posed& a, const Posed& b) {
    float worst = 0;
    for (size_t i = 0; i < a.bones.size(); ++i)
        worst = std::max(worst, eng::Length(a.bones[i].TransformPoint({0, 0, 0}) - b.bones[i].TransformPoint({0, 0, 0})));
    return worst;
}

// Builds the world matrix from position, yaw and the common scale, for comparing vertices of
// separate models in one space.
eng::Mat4 Placed(float x, float y, float z, float yaw) {
    eng::Transform t;
    t.position = {x, y, z};
    t.rotation = {0, yaw, 0};
    t.scale = {kScale, kScale, kScale};
    return t.Matrix();
}

class EnemyTest : public ModelTest {
protected:
    // The base fixture is set up first, before the body is read through it.
    void SetUp() override {
        ModelTest::SetUp();
        body_ = Read("FRSEnemy.x");
    }
    std::shared_ptr<eng::ModelData> body_;
};

TEST_F(EnemyTest, EveryAnimationIsLongEnoughForItsState) {
    for (const Length& l : kAnimations) {
        int a = body_->FindAnimation(l.name);
        // A missing animation gives a negative index; the fatal check stops the test before the
        // cast would turn it into a huge one.
        ASSERT_GE(a, 0) << l.name;
        EXPECT_GE(body_->animations[static_cast<size_t>(a)].frameCount, l.minFrames) << l.name;
    }
    // The order of the groups matters as well as their names, because they are compared by index.
    const char* slots[] = {"enemytex", "face"};
    for (int i = 0; i < 2; ++i) EXPECT_EQ(body_->groups[static_cast<size_t>(i)].name, slots[i]);
}

TEST_F(EnemyTest, LoopsJoinAndReactionsEndInTheAim) {
    for (const char* loop : {"StandingMainIdle", "StandingIdle", "StandingAiming"}) {
        // The end is sampled a thousandth of a frame early, so the check compares two different
        // moments even if the end frame itself should wrap to 0.
        float end = body_->animations[static_cast<size_t>(body_->FindAnimation(loop))].frameCount;
        EXPECT_LT(Differ(PoseOf(*body_, loop, 0), PoseOf(*body_, loop, end - 0.001f)), 0.05f) << loop;
    }
    // Each reaction has to finish close to this first aiming frame, so that the change back to
    // aiming shows no jump. The end frames below are the same numbers as in kAnimations, the point
    // where the state may change.
    Posed aim = PoseOf(*body_, "StandingAiming", 0);
    for (auto [name, end] : {std::pair{"StandingIdleToAiming", 15}, std::pair{"StandingFiring", 15},
                             std::pair{"StandingLeftRoll", 31}, std::pair{"StandingRightRoll", 31},
                             std::pair{"StandingShotLeftArm", 24}, std::pair{"StandingShotRightArm", 24},
                             std::pair{"StandingShotLeftLeg", 27}, std::pair{"StandingShotRightLeg", 27}})
        EXPECT_LT(Differ(PoseOf(*body_, name, static_cast<float>(end)), aim), 0.5f) << name;
    // A corpse shown again is frozen at frame 32: the fall is over by frame 30.
    EXPECT_LT(Differ(PoseOf(*body_, "StandingFallDead", 30), PoseOf(*body_, "StandingFallDead", 32)), 0.05f);
    // Bone 5 is the head. In the aiming pose it stands above 35 in these model units (hips over
    // 20, head at least 15 higher), so below 10 means that the body has come down.
    Vector head = PoseOf(*body_, "StandingFallDead", 32).bones[5].TransformPoint({0, 0, 0});
    EXPECT_LT(head.y, 10) << "lying in the snow";
}

TEST_F(EnemyTest, HitZonesPlacedTwentyBelowCoverTheirLimbsInEveryAnimation) {
    // Body and zone share x, z and yaw and differ only in height, 50 against 30. The zone models
    // must make up for those 20 units themselves.
    eng::Mat4 body = Placed(100, 50, -30, 0.7f), zone = Placed(100, 30, -30, 0.7f);
    for (const Zone& z : kZones) {
        std::shared_ptr<eng::ModelData> zoneModel = Read(z.file);
        ASSERT_TRUE(zoneModel);
        for (const eng::Animation& a : body_->animations) {
            // Samples every third frame. The zone is posed with its own animation of the same name
            // at the same frame, so both models must move in step.
            for (float f = 0; f <= a.frameCount; f += 3) {
                Box limb = BoxOf(WorldVertices(*body_, PoseOf(*body_, a.name, f), body, -1, z.bones));
                Box cover = BoxOf(WorldVertices(*zoneModel, PoseOf(*zoneModel, a.name, f), zone));
                EXPECT_TRUE(cover.Contains(limb)) << z.file << " in " << a.name << " frame " << f;
            }
        }
    }
}

TEST_F(EnemyTest, GunsStayInTheHandAndFlashAtTheirMuzzles) {
    // A gun model and the offset of its muzzle flash, measured from bone 19 in that bone's axes.
    struct Gun {
        const char* file;
        Vector offset;
    } guns[] = {{"pistol.x", {0, 2, 10}}, {"uzi.x", {0, 5, 13}}};
    Actor enemy = Actor::Create();
    enemy.LoadXFile("FRSEnemy.x");
    enemy.SetScale(kScale, kScale, kScale);
    enemy.SetPosition(10, 5, 20);
    // Must repeat the actor's position, scale and zero yaw: vertices go through this matrix while
    // bone positions come from the actor, and the two are compared below.
    eng::Mat4 place = Placed(10, 5, 20, 0);
    for (const Gun& g : guns) {
        std::shared_ptr<eng::ModelData> gun = Read(g.file);
        for (const char* anim : {"StandingAiming", "StandingFiring", "StandingLeftRoll", "StandingSlumpDead"}) {
            enemy.SetAnimationByName(anim);
            // With speed 0 the pose depends only on the frame set in the loop below.
            enemy.SetAnimationSpeed(0);
            for (float f : {0.0f, 5.0f, 12.0f, 20.0f}) {
                enemy.SetCurrentFrame(f);
                std::vector<Vector> gunPoints = WorldVertices(*gun, PoseOf(*gun, anim, f), place);
                std::vector<Vector> hand = WorldVertices(*body_, PoseOf(*body_, anim, f), place, 0, {13});
                // Some of the gun's faces pass through the glove (the reader keeps triangles as vertex triples).
                Box glove = BoxOf(hand);
                int held = 0;
                // Takes the centre of each triangle and counts it when it lies strictly inside the
                // glove's box; four such triangles are enough to say the gun is held.
                for (size_t t = 0; t + 2 < gunPoints.size(); t += 3) {
                    Vector a = (gunPoints[t] + gunPoints[t + 1] + gunPoints[t + 2]) * (1.0f / 3);
                    held += a.x > glove.lo.x && a.y > glove.lo.y && a.z > glove.lo.z && a.x < glove.hi.x &&
                            a.y < glove.hi.y && a.z < glove.hi.z;
                }
                EXPECT_GE(held, 4) << g.file << " leaves the hand in " << anim << " frame " << f;
                // The muzzle checks below apply to the aiming pose alone; the other animations
                // only have to keep the gun in the hand.
                if (std::string(anim) != "StandingAiming") continue;
                Vector flash = enemy.GetBonePosition(19, g.offset);
                Vector origin = enemy.GetBonePosition(19, {0, 0, 0});
                // The direction of the bone's z axis in the world. Normalizing removes the scale,
                // so the dot products below are plain distances along the barrel.
                Vector along = eng::Normalized(enemy.GetBonePosition(19, {0, 0, 1}) - origin);
                float front = -1e9f, nearest = 1e9f;
                for (Vector v : gunPoints) {
                    front = std::max(front, eng::Dot(v - origin, along));
                    nearest = std::min(nearest, eng::Length(v - flash));
                }
                // The flash must lie as far forward as the gun's foremost vertex. That alone would
                // allow a point off to the side, so the next check also wants a vertex within 0.35
                // of it.
                EXPECT_NEAR(eng::Dot(flash - origin, along), front, 0.2f) << g.file;
                EXPECT_LT(nearest, 0.35f) << g.file;
                // The actor has zero yaw, so its facing is world +z; a z part above 0.9 keeps the
                // barrel within about 26 degrees of it.
                EXPECT_GT(along.z, 0.9f) << "aims along the guard's facing, +z";
            }
        }
    }
}

TEST_F(EnemyTest, TheBloodPoolAndMuzzleLightBonesAreTheHipsAndTheGunHand) {
    Posed aim = PoseOf(*body_, "StandingAiming", 0);
    Vector hips = aim.bones[9].TransformPoint({0, 0, 0}), head = aim.bones[5].TransformPoint({0, 0, 0});
    Vector hand = aim.bones[13].TransformPoint({0, 0, 0}), gun = aim.bones[19].TransformPoint({0, 0, 0});
    EXPECT_GT(hips.y, 20);
    EXPECT_LT(hips.y, head.y - 15);
    // Bones 13 and 19 lie almost together, so the glove around one and the muzzle offset from the
    // other describe the same hand.
    EXPECT_LT(eng::Length(hand - gun), 3);
    EXPECT_GT(hand.z, 10) << "held out in front";
}

}  // namespace
