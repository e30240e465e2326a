// The board's spray: which restarts show, the crash clouds, the start
// opacity above 1, and the rates per frame beside the rates per
// TimeElapsed.
#include <cmath>

#include "effects_fixture.h"
#include "effects/effects.h"

namespace {

class SprayTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        auto& g = G();
        // The ground is 100 high at x 1000, which matches riderY. A height that changes with x
        // shows whether a particle takes it from its own position or from the rider's.
        BuildTerrain([](float x, float) { return x * 0.1f; });  // rising along +x
        g.riderX = 1000;
        g.riderY = 100;
        g.riderZ = 1000;
        g.riderModel.SetPosition(g.riderX, g.riderY, g.riderZ);
        g.ang = 0.5f;
        g.turnchar = 0.5f;
    }
    // Every particle restarts once within 21 frames.
    void RunAllRestarts() {
        for (int frame = 0; frame < 21; ++frame) UpdateBoardSpray();
    }
    int VisibleCount() const {
        int n = 0;
        for (int i = 0; i <= 19; ++i) n += G().sprayVisible(i);
        return n;
    }
};

// One state of the ride, and whether particles restarted in it are visible.
struct RideCase {
    const char* name;
    float turnRate, speed;
    bool onIce, airborne, wipedOut;
    bool visible;
};

TEST_F(SprayTest, OnlyACarveOnSnowOrACrashAtSpeedThrowsVisibleSpray) {
    // Both speed limits are exclusive: 0.15 for a carve and 0.07 for a crash. Being airborne hides
    // the spray of a carve but not of a crash, while ice hides both.
    const RideCase cases[] = {
        {"carving on snow", 0.01f, 1.0f, false, false, false, true},
        {"riding straight", 0, 1.0f, false, false, false, false},
        {"standing still", 0.01f, 0, false, false, false, false},
        {"turning at 0.15 exactly", 0.01f, 0.15f, false, false, false, false},
        {"airborne", 0.01f, 1.0f, false, true, false, false},
        {"carving on ice", 0.01f, 1.0f, true, false, false, false},
        {"crashing at speed", 0, 0.5f, false, false, true, true},
        {"crashing in the air", 0, 0.5f, false, true, true, true},
        {"crashing at 0.07", 0, 0.07f, false, false, true, false},
        {"crashing on ice", 0, 0.5f, true, false, true, false},
    };
    auto& g = G();
    for (const RideCase& c : cases) {
        g.turnRate = c.turnRate;
        g.speed = c.speed;
        g.onIce = c.onIce;
        g.airborne = c.airborne;
        g.wipedOut = c.wipedOut;
        // A full round restarts all 20 particles, so nothing of the previous case's visibility is
        // left to be counted.
        RunAllRestarts();
        EXPECT_EQ(VisibleCount(), c.visible ? 20 : 0) << c.name;
    }
}

TEST_F(SprayTest, AParticleStartedRidingStraightStaysHiddenWhenTheTurnBegins) {
    auto& g = G();
    g.speed = 1;
    g.turnRate = 0;
    RunAllRestarts();
    g.turnRate = 0.02f;
    UpdateBoardSpray();  // a frame without a restart: 20 particles, 21 frames each
    UpdateBoardSpray();
    // Of the two updates, one falls on the round's frame without a restart and the other restarts
    // a single particle, so just that one took in the new turn rate.
    int newest = g.sprayNewest;
    EXPECT_TRUE(g.sprayVisible(newest));
    EXPECT_EQ(VisibleCount(), 1) << "the others keep the visibility of their own start";
}

TEST_F(SprayTest, ACrashThrowsLargeCloudsAroundTheRiderLyingOnTheSnow) {
    auto& g = G();
    g.wipedOut = true;
    g.speed = 0.5f;
    RunAllRestarts();
    for (int i = 0; i <= 19; ++i) {
        EXPECT_TRUE(g.sprayVisible(i));
        EXPECT_GE(g.sprayAge(i), 0);
    }
    // The particle restarted in the last call has not moved yet.
    int n = g.sprayNewest;
    EXPECT_FLOAT_EQ(g.spraySize(n), 5);
    EXPECT_GE(g.sprayX(n), g.riderX);
    // A crash places the cloud up to 10 units from the rider along the heading, which bounds x and
    // z by the cosine and sine of `ang`.
    EXPECT_LE(g.sprayX(n), g.riderX + 10 * std::cos(g.ang));
    EXPECT_GE(g.sprayZ(n), g.riderZ);
    EXPECT_LE(g.sprayZ(n), g.riderZ + 10 * std::sin(g.ang));
    EXPECT_NEAR(g.sprayY(n), g.sprayX(n) * 0.1f, 1e-3) << "on the ground, not at the origin's height";
    // The cloud drifts along the heading at ten times the rider's speed, here 5 in total.
    EXPECT_FLOAT_EQ(g.sprayVelX(n), std::cos(g.ang) * 0.5f * 10);
    EXPECT_FLOAT_EQ(Scale(g.sprayMesh(n)).x, 5);
}

TEST_F(SprayTest, AHardCarveStartsAboveFullOpacityWhichDrawsOpaqueUntilItFadesBelowOne) {
    auto& g = G();
    g.speed = 1;
    g.turnRate = 0.01f;  // |0.01 x 1 x 800| = 8
    RunAllRestarts();
    int n = g.sprayNewest;
    EXPECT_FLOAT_EQ(g.sprayAlpha(n), 8) << "kept unclamped";
    EXPECT_EQ(Opacity(g.sprayMesh(n)), 255);
    for (int frame = 0; frame < 5; ++frame) UpdateBoardSpray();
    // Five frames take 5 x 0.04 = 0.2 off, and 7.8 is still far above 1, so the mesh stays opaque.
    EXPECT_NEAR(g.sprayAlpha(n), 8 - 5 * 0.04f, 1e-4);
    EXPECT_EQ(Opacity(g.sprayMesh(n)), 255);

    // A gentle turn starts translucent, fainter the slower the board goes.
    g.turnRate = 0.001f;
    g.speed = 0.5f;
    RunAllRestarts();
    // Another particle is the newest by now, so the index has to be read again. 0.001 x 0.5 x 800
    // = 0.4, drawn as 0.4 x 255 = 102.
    n = g.sprayNewest;
    EXPECT_NEAR(g.sprayAlpha(n), 0.4f, 1e-5);
    EXPECT_EQ(Opacity(g.sprayMesh(n)), 102);
}

TEST_F(SprayTest, AgeGrowthAndFadeGoByFramesTheDriftByTimeElapsed) {
    auto& g = G();
    g.speed = 0.4f;
    // With a value other than 1, a step counted by frames differs from one scaled by time: the age
    // still rises by 1, but the drift doubles.
    g.TimeElapsed = 2;
    // Particle 0 starts at age 0, far from a restart.
    g.sprayVelX(0) = 1;
    g.sprayVelZ(0) = -1;
    g.sprayX(0) = 500;
    g.sprayZ(0) = 500;
    g.sprayAlpha(0) = 0.5f;
    g.spraySize(0) = 1;
    g.sprayAge(0) = 0;
    UpdateBoardSpray();
    EXPECT_FLOAT_EQ(g.sprayAge(0), 1);
    EXPECT_FLOAT_EQ(g.spraySize(0), 1.2f);
    EXPECT_FLOAT_EQ(g.sprayAlpha(0), 0.46f);
    EXPECT_FLOAT_EQ(g.sprayVelX(0), 1 - 0.08f);
    EXPECT_FLOAT_EQ(g.sprayVelZ(0), -1 - 0.08f) << "the same amount off both, whatever the sign";
    // The velocity is reduced before the move, so x gains 0.92 x 2 = 1.84 and not 2.
    EXPECT_FLOAT_EQ(g.sprayX(0), 500 + 0.92f * 2);
    EXPECT_FLOAT_EQ(g.sprayZ(0), 500 - 1.08f * 2);
    EXPECT_NEAR(g.sprayY(0), g.sprayX(0) * 0.1f, 1e-3);
    // A faint particle stops fading.
    g.sprayAlpha(0) = 0.05f;
    // Another fade step of 0.04 would have left 0.01.
    UpdateBoardSpray();
    EXPECT_FLOAT_EQ(g.sprayAlpha(0), 0.05f);
}

TEST_F(SprayTest, EachParticleLivesTwentyOneFramesAndTheNewestIsTheOneRestartedLast) {
    auto& g = G();
    g.speed = 1;
    g.turnRate = 0.01f;
    int restartsOf7 = 0;
    for (int frame = 1; frame <= 63; ++frame) {
        UpdateBoardSpray();
        if (g.sprayAge(7) == 0) {
            ++restartsOf7;
            EXPECT_EQ(g.sprayNewest, 7);
            // Particle 7 restarts on frames 14, 35 and 56, which fits a starting age of 7 that
            // reaches 21 after 14 updates. The 63 frames cover three full rounds, hence three
            // restarts.
            EXPECT_EQ((frame - 14) % 21, 0) << "frame " << frame;
        }
    }
    EXPECT_EQ(restartsOf7, 3);
}

}  // namespace
