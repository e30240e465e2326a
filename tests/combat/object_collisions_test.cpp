// Running into what stands on the slope.
#include <cmath>

#include "combat_fixture.h"
#include "rider/rider.h"
#include "world/harm.h"
#include "frame/frame.h"

namespace {

// The rider at (2000, 0, 2000) heading along +x on flat snow.
class CollisionsTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        PlaceRider(2000, 0, 2000);
        G().speed = 0.5f;
    }
    // The slope points lie 10 ahead of and 10 behind the rider along +x, which is the heading for
    // ang 0. Position, slope points and model have to move together, or the checks would see the
    // rider in two places.
    void PlaceRider(float x, float y, float z) {
        auto& g = G();
        g.riderX = x;
        g.riderY = y;
        g.riderZ = z;
        g.ang = 0;
        g.slopeFrontX = x + 10;
        g.slopeFrontZ = z;
        g.slopeBackX = x - 10;
        g.slopeBackZ = z;
        g.riderModel.SetPosition(x, y, z);
    }
    void AddTree(int i, float x, float z, float y = 0) {
        auto& g = G();
        g.trees(i).x = x;
        g.trees(i).y = y;
        g.trees(i).z = z;
        // The count only grows here, so adding a tree under a used number moves that tree; a test
        // that wants no trees sets the count to 0.
        g.treeCount = static_cast<GameState::Integer>(std::max<int>(g.treeCount, i));
    }
};

TEST_F(CollisionsTest, ARiderHittingATreeCrashesAndIsThrownBack) {
    auto& g = G();
    AddTree(1, 2010, 2000);
    // A slope other than 0 is needed to show that the crash clears it.
    g.Slope = 20;
    CollideWithObjects();
    EXPECT_EQ(g.currentAnim, "Collision");
    EXPECT_EQ(g.riderModel.GetAnimationName(), "Collision");
    EXPECT_FLOAT_EQ(g.health, 0.9f);
    EXPECT_TRUE(g.wipedOut);
    // The rider leaves with a tenth of the speed, reversed: 0.5 becomes -0.05.
    EXPECT_FLOAT_EQ(g.speed, -0.05f);
    // The throw-back is 10 units against the heading, whatever the speed was.
    EXPECT_FLOAT_EQ(g.riderX, 1990);
    EXPECT_FLOAT_EQ(g.Slope, 0);
    EXPECT_EQ(Calls(eng::TakeSoundCalls(), "sndImpact", "Play").size(), 1u);
}

TEST_F(CollisionsTest, TheCrashThatLeavesNoHealthIsWhatKilledTheRider) {
    auto& g = G();
    // The crash costs 0.1, so 0.05 ends at -0.05 and this tree is the fatal one.
    g.health = 0.05f;
    AddTree(1, 2010, 2000);
    CollideWithObjects();
    EXPECT_EQ(g.deathCause, static_cast<int>(HarmCause::kTree));
    EXPECT_FALSE(g.harmDirected);
    // Harm after that is felt but changes nothing of the cause.
    g.treeCount = 0;
    g.wipedOut = false;
    g.dangerSigns(1).x = g.riderX + 5;
    g.dangerSigns(1).z = g.riderZ;
    g.dangerSigns(1).y = 0;
    g.dangerSignCount = 1;
    g.speed = 0.5f;
    CollideWithObjects();
    // Health goes on falling below zero, -0.05 - 0.1 = -0.15. harmCause follows the newest harm,
    // while deathCause keeps the one that was fatal.
    EXPECT_FLOAT_EQ(g.health, -0.15f);
    EXPECT_EQ(g.harmCause, static_cast<int>(HarmCause::kDangerSign));
    EXPECT_EQ(g.deathCause, static_cast<int>(HarmCause::kTree));
}

TEST_F(CollisionsTest, CreepingIntoATreeCostsNothingButStillStopsTheRider) {
    struct Case {
        float speed;
        float expectedSpeed;
        float expectedX;
    };
    // A speed of 0.1 is still too slow to do harm. Forward speeds are reversed to a tenth, a
    // standing rider is not moved at all, and one already sliding back keeps his speed but is
    // still pushed 10 units.
    for (Case c : {Case{0.1f, -0.01f, 1990}, Case{0.05f, -0.005f, 1990}, Case{0, 0, 2000}, Case{-0.05f, -0.05f, 1990}}) {
        auto& g = G();
        PlaceRider(2000, 0, 2000);
        AddTree(1, 2010, 2000);
        g.health = 1;
        g.wipedOut = false;
        g.speed = c.speed;
        CollideWithObjects();
        EXPECT_FLOAT_EQ(g.health, 1) << c.speed;
        EXPECT_FALSE(g.wipedOut) << c.speed;
        EXPECT_FLOAT_EQ(g.speed, c.expectedSpeed) << c.speed;
        EXPECT_FLOAT_EQ(g.riderX, c.expectedX) << c.speed;
    }
}

TEST_F(CollisionsTest, TwoTreesInReachPushTheRiderBackTwice) {
    auto& g = G();
    AddTree(1, 2010, 2000);
    // The first push puts the rider at 1990, 2 from this tree, so the second check starts from the
    // moved position and pushes him on to 1980.
    AddTree(2, 1988, 2000);  // still within reach after the first push
    CollideWithObjects();
    EXPECT_FLOAT_EQ(g.riderX, 1980);
    EXPECT_FLOAT_EQ(g.health, 0.9f) << "the second push comes at a tenth of the speed";
}

TEST_F(CollisionsTest, RidersHighEnoughClearEachKindOfObject) {
    struct Case {
        const char* kind;
        float clearance;
    };
    // The clearance itself is enough to pass, half a unit less is not. Objects stand at a height
    // of 100, so a tree is struck at 399.5 and cleared at 400.
    for (Case c : {Case{"tree", 300}, Case{"floodlight", 250}, Case{"sign", 55}, Case{"banner", 55}}) {
        for (float above : {c.clearance - 0.5f, c.clearance}) {
            // Every round starts from an empty state so that the previous object is gone. The
            // model and the sound go with it and must be loaded again, since SetUp runs only once
            // per test.
            ResetGameStateForTests();
            auto& g = G();
            g.riderModel = ModelActor::Create();
            g.riderModel.LoadModel("rider.x");
            WriteSilentWav(dataFolder + "SFX/imp.wav");
            g.sndImpact.Load(g.dataPath + "SFX\\imp.wav", "sndImpact");
            g.health = 1;
            PlaceRider(2000, 100 + above, 2000);
            g.speed = 0.5f;
            std::string kind = c.kind;
            if (kind == "tree") {
                AddTree(1, 2010, 2000, 100);
            } else if (kind == "floodlight") {
                g.floodlightCount = 1;
                g.floodlights(1).x = 2005;
                g.floodlights(1).y = 100;
                g.floodlights(1).z = 2000;
            } else if (kind == "sign") {
                g.dangerSignCount = 1;
                g.dangerSigns(1).x = 2005;
                g.dangerSigns(1).y = 100;
                g.dangerSigns(1).z = 2000;
            } else {
                g.bannerCount = 1;
                g.banners(1).y = 100;
                // End A is far away, so a strike can only come from end B, 3 units from the rider.
                g.banners(1).endAX = 3000;
                g.banners(1).endAZ = 3000;
                g.banners(1).endBX = 2003;
                g.banners(1).endBZ = 2000;
            }
            CollideWithObjects();
            bool struck = g.wipedOut;
            EXPECT_EQ(struck, above < c.clearance) << c.kind << " at " << above;
        }
    }
}

TEST_F(CollisionsTest, SnowMachinesStrikeTheBoardsLine) {
    auto& g = G();
    g.snowMachineCount = 1;
    // The mesh is at x 2005, between the rider at 2000 and the front slope point at 2010.
    g.snowMachines(1).mesh = SquareMesh(2005, 20, 2000);
    CollideWithObjects();
    EXPECT_TRUE(g.wipedOut);
    EXPECT_FLOAT_EQ(g.riderX, 1990);
}

struct FenceCase {
    const char* name;
    int kind;
    float riderY;
    float x1, z1, x2, z2;  // the fence's ends, on the snow
    bool struck;
};

// Runs the one test below once for each FenceCase, each with a fresh fixture.
class Fences : public CollisionsTest, public ::testing::WithParamInterface<FenceCase> {};

// Touching the model is not enough; the rider must also be between the fence's ends. The last two
// cases differ only in x2: with the rider at x 2000, an end at 2000.1 is a miss and one at 2002 a
// hit. Their z of 2004.9 is just inside the model's half width of 5.
TEST_P(Fences, StrikeBetweenTheirEndsAtTheirHeight) {
    const FenceCase& c = GetParam();
    auto& g = G();
    g.fenceCount = 1;
    g.fences(1).kind = static_cast<GameState::Integer>(c.kind);
    g.fences(1).x1 = c.x1;
    g.fences(1).z1 = c.z1;
    g.fences(1).x2 = c.x2;
    g.fences(1).z2 = c.z2;
    PlaceRider(2000, c.riderY, 2000);
    CollideWithObjects();
    EXPECT_EQ(g.wipedOut, c.struck);
}

// The rider stands at (2000, 2000); its model is two upright squares, 10 wide, 40 high.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Fences,
    ::testing::Values(FenceCase{"LowFenceOnTheGround", 0, 0, 2000, 1900, 2000, 2050, true},
                      FenceCase{"LowFenceJumpedOver", 0, 100, 2000, 1900, 2000, 2050, false},
                      FenceCase{"HighFenceCannotBeJumped", 1, 100, 2000, 1900, 2000, 2050, true},
                      // The fence's end reaches into the rider's model, but the rider is past it.
                      FenceCase{"TouchedJustPastItsEnd", 0, 0, 1900, 2004.9f, 2000.1f, 2004.9f, false},
                      FenceCase{"TouchedJustBeforeItsEnd", 0, 0, 1900, 2004.9f, 2002, 2004.9f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Enemy 1 stands exactly where the rider does, so they touch without any movement. Enemy 2 is far
// off and only fills the other set.
class EnemyCollisionsTest : public CollisionsTest {
protected:
    void SetUp() override {
        CollisionsTest::SetUp();
        AddEnemy(1, 2000, 0, 2000);
        AddEnemy(2, 100, 0, 100);
        ShowInSet(1, 1);
        ShowInSet(2, 2);
    }
};

TEST_F(EnemyCollisionsTest, RunningIntoAnEnemyKnocksItDeadAtAnySpeed) {
    struct Case {
        float speed;
        const char* riderAnim;
    };
    // The speed picks the rider's fall, major at 0.3 and minor at 0.05, but the cost is 0.15
    // either way. Unlike with a tree, even 0.05 does harm.
    for (Case c : {Case{0.3f, "WipeoutMajor"}, Case{0.05f, "WipeoutMinor"}}) {
        auto& g = G();
        // The first case killed the enemy, so he has to be brought back for the second.
        g.enemyHealth(1) = 15;
        g.enemyAnim(1) = "StandingAiming";
        g.health = 1;
        g.wipedOut = false;
        g.speed = c.speed;
        PlaceRider(2000, 0, 2000);
        CollideWithObjects();
        EXPECT_EQ(g.currentAnim, c.riderAnim);
        EXPECT_FLOAT_EQ(g.health, 0.85f);
        EXPECT_TRUE(g.wipedOut);
        EXPECT_EQ(g.enemyHealth(1), 0);
        EXPECT_EQ(g.enemyAnim(1), "StandingHeadshot");
        EXPECT_FLOAT_EQ(ActorState(g.enemyLeftArm(1)).speed, 30);
        EXPECT_FLOAT_EQ(g.speed, c.speed) << "no throw-back";
        EXPECT_FLOAT_EQ(g.riderX, 2000);
    }
}

TEST_F(EnemyCollisionsTest, AWipedOutRiderPassesThroughWithoutKilling) {
    auto& g = G();
    // The rider is still touching the enemy; only this flag keeps both of them from being harmed.
    g.wipedOut = true;
    CollideWithObjects();
    EXPECT_EQ(g.enemyHealth(1), 15);
    EXPECT_FLOAT_EQ(g.health, 1);
}

TEST_F(EnemyCollisionsTest, AFrozenCorpseBumpsTheRiderUpEveryFrameItTouches) {
    auto& g = G();
    g.enemyHealth(1) = 0;
    // It takes the corpse flag as well as zero health: the body must have finished falling before
    // it can act as a bump.
    g.setCorpse(1) = true;
    for (int frame = 0; frame < 3; ++frame) {
        // Cleared each time, so that the 4 is a new bump and not the one from the frame before.
        g.vertSpeed = 0;
        CollideWithObjects();
        EXPECT_FLOAT_EQ(g.vertSpeed, 4);
    }
    EXPECT_FALSE(g.wipedOut);
    EXPECT_FLOAT_EQ(g.health, 1);
}

TEST_F(EnemyCollisionsTest, NoEnemiesOnTheLevelMeansNoneToHit) {
    auto& g = G();
    // The sets still name their records and the model still stands on the rider, so the count
    // alone must rule out a hit.
    g.enemyCount = 0;
    CollideWithObjects();
    EXPECT_FALSE(g.wipedOut);
}

TEST_F(CollisionsTest, TooSteepGroundReturnsTheRiderOnlyWhenTheLevelHasPathNodes) {
    auto& g = G();
    // A return runs frames of its own and fades by the clock, so each frame has to take some time.
    // The frame number also tells whether a return took place.
    eng::SetScriptFrameMs(100);
    g.Slope = 60;
    int64_t before = eng::FrameNumber();
    CollideWithObjects();
    EXPECT_EQ(eng::FrameNumber(), before);
    EXPECT_FLOAT_EQ(g.riderX, 2000);

    g.pathNodeCount = 1;
    g.pathNodes(1).x = 500;
    g.pathNodes(1).z = 600;
    g.pathNodes(1).heading = 0.5f;
    struct Case {
        bool airborne, onIce;
    };
    // In the air or on ice the steepness of the ground does not matter, even with a node to go to.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        g.airborne = c.airborne;
        g.onIce = c.onIce;
        g.Slope = 60;
        CollideWithObjects();
        EXPECT_FLOAT_EQ(g.riderX, 2000);
    }
    g.airborne = false;
    g.onIce = false;
    // Set again before each call, so that a slope cleared by an earlier one cannot be the reason
    // for staying put.
    g.Slope = 60;
    CollideWithObjects();
    EXPECT_GT(eng::FrameNumber(), before);
    EXPECT_FLOAT_EQ(g.riderX, 500);
    EXPECT_FLOAT_EQ(g.riderZ, 600);
}

}  // namespace
