/*
 * Checks how one frame of riding changes the rider's turning, speed, pitch and height. The tests
 * write the shared state returned by G() directly, call UpdateRiderRotation, UpdateBoardPhysics or
 * CheckIcePlatforms, and read the same state back. Angles, rates and flags carry over from call to
 * call, so a loop stands for consecutive frames and a test with several parts resets the fields it
 * depends on. In the ice test with both steps, the physics moves the rider first and the platform
 * check then puts him back on top.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/math3d.h"
#include "rider/rider.h"
#include "riding_fixture.h"
#include "state/numbers.h"

namespace {

class BoardPhysics : public RidingWorld {
protected:
    void SetUp() override {
        RidingWorld::SetUp();
        StandRiderAt(400, 400);
    }
};

// Seventeen steps of 0.0002 give 0.0034, still under the limit, so the first loop sees pure growth
// and the five further frames show the clamp.
TEST_F(BoardPhysics, SteeringGrowsByTwoTenThousandthsAFrameUpToItsLimit) {
    auto& g = G();
    g.speed = 0.1f;
    g.leftHeld = true;
    // Limit at speed 0.1: (0.8 - 0.1) * 0.005 = 0.0035, reached after 17.5 frames.
    for (int frame = 1; frame <= 17; ++frame) {
        UpdateRiderRotation();
        ASSERT_NEAR(g.turnRate, 0.0002f * frame, 1e-6) << "frame " << frame;
    }
    for (int frame = 0; frame < 5; ++frame) UpdateRiderRotation();
    EXPECT_NEAR(g.turnRate, 0.0035f, 1e-7);

    g.leftHeld = false;
    g.rightHeld = true;
    g.speed = 0.4f;  // the limit tightens with speed: 0.002
    // From 0.0035 to -0.002 is 0.0055, at most 28 steps of 0.0002, so 40 frames leave room to
    // settle at the limit on the other side.
    for (int frame = 0; frame < 40; ++frame) UpdateRiderRotation();
    EXPECT_NEAR(g.turnRate, -0.002f, 1e-7);
}

TEST_F(BoardPhysics, LetGoSteeringDecaysAndSnapsToZero) {
    auto& g = G();
    // The rate falls by 0.0002 a frame: 0.0007, 0.0005, 0.0003, 0.0001. Another full step would
    // overshoot to -0.0001, and without the snap the board would keep twitching around zero.
    g.turnRate = 0.0007f;
    UpdateRiderRotation();
    EXPECT_NEAR(g.turnRate, 0.0005f, 1e-7);
    UpdateRiderRotation();
    UpdateRiderRotation();
    EXPECT_NEAR(g.turnRate, 0.0001f, 1e-7);
    UpdateRiderRotation();  // inside the dead zone with no control held
    EXPECT_EQ(g.turnRate, 0.0f);
}

TEST_F(BoardPhysics, OnTheGroundTheTravelDirectionLagsTheBoardMoreAtSpeed) {
    auto& g = G();
    for (float speed : {0.1f, 0.4f}) {
        g.speed = speed;
        g.ang = 0;
        g.turnchar = 1.0f;
        UpdateRiderRotation();
        // With a gap of exactly 1 between turnchar and ang, the new ang is the share of the gap
        // closed in one frame: 0.6 at speed 0.1, 0.3 at speed 0.4.
        EXPECT_NEAR(g.ang, 0.7f - speed, 1e-6);
    }
    // In a crash the board swings back instead.
    g.wipedOut = true;
    g.ang = 0;
    g.turnchar = 1.0f;
    UpdateRiderRotation();
    EXPECT_NEAR(g.turnchar, 0.8f, 1e-6);
    EXPECT_EQ(g.ang, 0.0f);
}

TEST_F(BoardPhysics, InTheAirOnlyTheBoardSpinsAndTheSpinIsCounted) {
    auto& g = G();
    g.airborne = true;
    // No turn control is held, so 0.002 loses one decay step of 0.0002 before use. The spin is
    // then 0.0018 * 50 = 0.09, which takes turnchar to 0.59 and goes into spinTotal as well, while
    // ang keeps its exact value.
    g.turnRate = 0.002f;
    g.speed = 0.1f;
    g.ang = 0.5f;
    g.turnchar = 0.5f;
    g.spinTotal = 0;
    UpdateRiderRotation();
    // The rate decays first (0.0018), then spins the board by 50 times it.
    EXPECT_NEAR(g.turnchar, 0.5f + 0.0018f * 50, 1e-5);
    EXPECT_NEAR(g.spinTotal, 0.0018f * 50, 1e-5);
    EXPECT_EQ(g.ang, 0.5f);
}

TEST_F(BoardPhysics, HeadingWrapsKeepTheBoardAngleOnTheGroundAndRestartInTheAir) {
    auto& g = G();
    const float T = 2 * kRoundedPi;
    // On the ground both angles shift together so that their difference survives: 6.40 and 6.35
    // become 0.05 and 0, and -0.05 and 0.02 become T - 0.07 and T. In the air only turnchar
    // restarts, at 0 or T, and ang is left alone.
    struct Case {
        bool airborne;
        float turnchar, ang;
        float wantTurnchar, wantAng;
    } cases[] = {
        {false, 6.40f, 6.35f, 0.05f, 0.0f},  // past a full turn: the difference stays
        {false, -0.05f, 0.02f, -0.07f + T, T},
        {true, 6.40f, 1.0f, 0.0f, 1.0f},  // in the air the excess is dropped
        {true, -0.05f, 1.0f, T, 1.0f},
        {false, 6.0f, 5.9f, 6.0f, 5.9f},  // 6.0 * 57.3 = 343.8 is no full turn
    };
    for (const Case& c : cases) {
        g.airborne = c.airborne;
        g.turnRate = 0;
        g.speed = 0.7f;  // on the ground ang then does not follow the board this frame
        g.turnchar = c.turnchar;
        g.ang = c.ang;
        UpdateRiderRotation();
        EXPECT_NEAR(g.turnchar, c.wantTurnchar, 1e-5) << c.turnchar << " airborne " << c.airborne;
        EXPECT_NEAR(g.ang, c.wantAng, 1e-5) << c.turnchar << " airborne " << c.airborne;
    }
}

// One frame adds a tenth of an uphill slope (20 gives 2.0) but only a twentieth of a downhill one
// (-20 gives -1.0).
TEST_F(BoardPhysics, BoardPitchFollowsTheGroundHalfAsFarDownhill) {
    auto& g = G();
    g.flipAngle = 0;
    g.Slope = 20;
    UpdateRiderRotation();
    EXPECT_NEAR(g.flipAngle, 2.0f, 1e-5);
    g.flipAngle = 0;
    g.Slope = -20;
    UpdateRiderRotation();
    EXPECT_NEAR(g.flipAngle, -1.0f, 1e-5);
    // A full loop restarts near level.
    g.airborne = true;
    // With no flip rate, nothing but the restart can move the angle. It goes to exactly -60, where
    // taking a full turn off 301 would leave -59.
    g.flipRate = 0;
    g.flipAngle = 301;
    UpdateRiderRotation();
    EXPECT_FLOAT_EQ(g.flipAngle, -60.0f);
}

// A control held since take-off must be seen released in the air before pressing it counts as a
// flip; otherwise every jump would turn into one.
TEST_F(BoardPhysics, AFlipNeedsTheControlPressedAgainInTheAir) {
    auto& g = G();
    g.airborne = true;
    g.jumpHeld = true;  // held since take-off
    g.jumpReleasedInAir = false;
    UpdateRiderRotation();
    EXPECT_EQ(g.flipRate, 0.0f);
    EXPECT_EQ(g.flipTotal, 0.0f);

    g.jumpHeld = false;
    UpdateRiderRotation();
    EXPECT_TRUE(g.jumpReleasedInAir);
    g.jumpHeld = true;
    UpdateRiderRotation();
    // +1.2, turned by 1.2 * 1.2, then decays by 0.3.
    EXPECT_NEAR(g.flipTotal, 1.44f, 1e-5);
    EXPECT_NEAR(g.flipRate, 0.9f, 1e-5);
    // Each held frame nets 1.2 - 0.3 = 0.9, so the rate gets to 4.5 within the first few calls and
    // the rest show that it stays there.
    for (int i = 0; i < 20; ++i) UpdateRiderRotation();
    EXPECT_FLOAT_EQ(g.flipRate, 4.5f);  // the limit
    EXPECT_GT(g.flipTotal, 0.0f);       // a back flip

    // The speed control flips forward.
    g.jumpHeld = false;
    g.speedHeld = true;
    // Setting the release flag by hand skips the frame that would record it. Back flips count
    // positive in flipTotal and forward flips negative.
    g.speedReleasedInAir = true;
    g.flipRate = 0;
    g.flipTotal = 0;
    UpdateRiderRotation();
    EXPECT_LT(g.flipTotal, 0.0f);

    // Touching down forgets the releases.
    g.airborne = false;
    UpdateRiderRotation();
    EXPECT_FALSE(g.jumpReleasedInAir);
    EXPECT_FALSE(g.speedReleasedInAir);
}

TEST_F(BoardPhysics, ViewPointsLieAheadOfTheCameraAlongTheLook) {
    auto& g = G();
    g.cameraX = 100;
    g.cameraZ = 200;
    // Equal ang and turnchar leave no gap to close, so ang stays 0.3 and the look direction is 0.3
    // - 0.3 = 0, straight along +x. The far point then lies 500 ahead of the camera, half the draw
    // distance, and the near point 200 ahead.
    g.ang = 0.3f;
    g.turnchar = 0.3f;
    g.lookYaw = -0.3f;
    g.drawDistance = 1000;
    UpdateRiderRotation();
    EXPECT_NEAR(g.viewFarX, 600, 1e-3);
    EXPECT_NEAR(g.viewFarZ, 200, 1e-3);
    EXPECT_NEAR(g.viewNearX, 300, 1e-3);
    EXPECT_NEAR(g.viewNearZ, 200, 1e-3);
}

TEST_F(BoardPhysics, OnLevelSnowSpeedSettlesIntoATinyOscillationAroundZero) {
    auto& g = G();
    g.speed = 0.01f;
    int frames = 0;
    while (g.speed >= 0 && frames < 1000) {
        float before = g.speed;
        UpdateBoardPhysics();
        if (g.speed >= 0) {
            ASSERT_NEAR(before - g.speed, 0.0002f, 1e-6);
        }
        ++frames;
    }
    // 0.01 / 0.0002 is 50 frames to reach zero and one more to pass it; the slack of 1 covers
    // float rounding.
    EXPECT_NEAR(frames, 51, 1);
    float below = g.speed;
    UpdateBoardPhysics();
    EXPECT_NEAR(g.speed - below, 0.001f, 1e-6);
    int signChanges = 0;
    bool wasNegative = g.speed < 0;
    // Below zero a frame adds 0.001, which then takes about five frames of 0.0002 to wear off. The
    // speed therefore stays under 0.0011 and crosses zero twice in each such cycle, well over 20
    // times in 200 frames.
    for (int i = 0; i < 200; ++i) {
        UpdateBoardPhysics();
        ASSERT_LT(std::fabs(g.speed), 0.0011f);
        if ((g.speed < 0) != wasNegative) ++signChanges, wasNegative = g.speed < 0;
    }
    EXPECT_GT(signChanges, 20);
}

TEST_F(BoardPhysics, SpeedNeverPassesTopSpeedInTheAirOrOnIce) {
    auto& g = G();
    struct Case {
        bool air, ice;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        // Standing the rider up again undoes the lift of 100 from the airborne case, so the ice
        // case starts from the ground.
        StandRiderAt(400, 400);
        if (c.air) g.riderY += 100;
        g.onIce = c.ice;
        g.speed = 0.6f;
        UpdateBoardPhysics();
        EXPECT_FLOAT_EQ(g.speed, 0.4f);
    }
}

TEST_F(BoardPhysics, ATwentyDegreeRiseAtTopSpeedLiftsByOnePointSix) {
    SlopeTerrain(20);
    auto& g = G();
    StandRiderAt(300, 400);
    g.speed = 0.4f;
    for (int i = 0; i < 5; ++i) {
        UpdateBoardPhysics();
        ASSERT_FALSE(g.airborne);
        EXPECT_NEAR(g.Slope, 20.0f, 1e-3);
        EXPECT_NEAR(g.vertSpeed, 1.6f, 1e-4);
        // The physics step changes the speed itself, so it is put back to let the next pass start
        // at top speed too.
        g.speed = 0.4f;
    }
}

TEST_F(BoardPhysics, TheRiderTakesOffAtACrestAndFallsUnderGravity) {
    // A 20-degree ramp up to x = 400, level beyond.
    float rise = std::tan(20 * eng::kPi / 180);
    // Both pieces have the height 400 * rise at x = 400, so the ground bends there without a step
    // and the take-off comes from the crest alone.
    ShapeTerrain([rise](float x, float) { return x <= 400 ? x * rise : 400 * rise; });
    auto& g = G();
    StandRiderAt(380, 400);
    g.speed = 0.4f;
    std::vector<float> flight;
    for (int i = 0; i < 40; ++i) {
        UpdateBoardPhysics();
        g.speed = 0.4f;
        if (g.airborne) flight.push_back(g.vertSpeed);
    }
    // Gravity is read from differences between neighbouring airborne frames, so too short a flight
    // must stop the test instead of passing with an empty loop.
    ASSERT_GE(flight.size(), 3u);
    for (size_t i = 1; i < flight.size(); ++i) EXPECT_NEAR(flight[i - 1] - flight[i], 0.2f, 1e-5);
    // The rider never ends below the ground.
    EXPECT_GE(g.riderY, g.groundHeight + 2 - 1e-4);
}

TEST_F(BoardPhysics, DownhillSpeedsUpAndUphillSlowsDown) {
    auto& g = G();
    SlopeTerrain(-10);  // falling along +x
    StandRiderAt(300, 400);
    g.vertSpeed = -10;  // pressed onto the snow after a long ride
    g.speed = 0.2f;
    UpdateBoardPhysics();
    ASSERT_FALSE(g.airborne);
    // The slope gives 10 * 0.00009 = 0.0009 and the usual friction takes 0.0002, so 0.2 becomes
    // 0.2007.
    EXPECT_NEAR(g.speed, 0.2f + 10 * 0.00009f - 0.0002f, 1e-5);
}

TEST_F(BoardPhysics, AGroundCrashBrakesAndTheBoardTurnsAtTwentyTimesTheRate) {
    auto& g = G();
    g.speed = 0.3f;
    g.wipedOut = true;
    g.turnRate = 0.001f;
    UpdateBoardPhysics();
    // The crash brake of 0.01 comes on top of the normal friction of 0.0002, leaving 0.2898.
    EXPECT_NEAR(g.speed, 0.3f - 0.0002f - 0.01f, 1e-6);
    EXPECT_NEAR(g.turnchar, 0.02f, 1e-6);
}

// Puts one platform with its top at 20 under the rider, who starts on it at the riding height of
// top + 3. Platform numbers start at 1, so iceCount is also the last number in use.
class IcePlatforms : public RidingWorld {
protected:
    void SetUp() override {
        RidingWorld::SetUp();
        auto& g = G();
        g.iceCount = 1;
        g.icePlatforms(1).minX = 300;
        g.icePlatforms(1).maxX = 700;
        g.icePlatforms(1).minZ = 300;
        g.icePlatforms(1).maxZ = 500;
        g.icePlatforms(1).top = 20;
        StandRiderAt(400, 400);
        g.riderY = 23;
        g.onIce = true;
    }
};

TEST_F(IcePlatforms, IceKeepsSpeedOnASlopeAndSteersAtSevenTwentieths) {
    SlopeTerrain(-15);
    auto& g = G();
    g.icePlatforms(1).top = 200;
    g.riderY = 203;
    g.speed = 0.25f;
    g.turnRate = 0.001f;
    g.vertSpeed = -10;  // after a long ride: the platform catches the rider every frame
    // Each pass lets the physics pull the rider down and the platform check lift him back to 200 +
    // 3. On snow this slope would change the speed, so an unchanged 0.25 shows that ice ignores
    // it. Steering adds 0.001 * 7 a frame, against 20 times the rate in the ground crash above.
    for (int i = 0; i < 10; ++i) {
        UpdateBoardPhysics();
        CheckIcePlatforms();
        ASSERT_TRUE(g.onIce);
        ASSERT_FLOAT_EQ(g.riderY, 203.0f);
    }
    EXPECT_FLOAT_EQ(g.speed, 0.25f);
    EXPECT_NEAR(g.turnchar, 10 * 0.007f, 1e-5);
    EXPECT_EQ(g.Slope, 0.0f);
}

TEST_F(IcePlatforms, AFallingRiderIsCaughtOnlyBelowTheTop) {
    auto& g = G();
    g.onIce = false;
    g.airborne = true;
    // At 21 the rider is still above the top of 20 and keeps falling. At 19.5 he is below it, so
    // he is lifted to 23 and is no longer airborne.
    g.riderY = 21;
    CheckIcePlatforms();
    EXPECT_FALSE(g.onIce);
    EXPECT_TRUE(g.airborne);
    g.riderY = 19.5f;
    CheckIcePlatforms();
    EXPECT_TRUE(g.onIce);
    EXPECT_FALSE(g.airborne);
    EXPECT_FLOAT_EQ(g.riderY, 23.0f);
}

TEST_F(IcePlatforms, ATopBelowTheTerrainNeverCarries) {
    FlatTerrain(30);
    auto& g = G();
    StandRiderAt(400, 400);
    // 10 is below the platform top of 20, so the rider would be caught if the terrain at 30 did
    // not cover the platform.
    g.riderY = 10;
    CheckIcePlatforms();
    EXPECT_FALSE(g.onIce);
    EXPECT_FLOAT_EQ(g.riderY, 10.0f);
}

TEST_F(IcePlatforms, EdgesAreOutsideAndTheLastOverlappingPlatformDecides) {
    auto& g = G();
    // SetUp left onIce true, so the check has to clear it: a position equal to minX is already off
    // the platform.
    g.riderX = 300;  // on the edge
    CheckIcePlatforms();
    EXPECT_FALSE(g.onIce);

    g.riderX = 400;
    g.iceCount = 2;
    g.icePlatforms(2).minX = 350;
    g.icePlatforms(2).maxX = 450;
    g.icePlatforms(2).minZ = 350;
    g.icePlatforms(2).maxZ = 450;
    // The second platform gives 25 + 3 = 28, where the first would give 23, so the height tells
    // which one decided.
    g.icePlatforms(2).top = 25;
    g.riderY = 22;  // below both tops
    CheckIcePlatforms();
    EXPECT_TRUE(g.onIce);
    EXPECT_FLOAT_EQ(g.riderY, 28.0f);
}

TEST_F(IcePlatforms, WhileJumpingThePlatformLetsTheRiderRise) {
    auto& g = G();
    g.currentAnim = "Jumping";
    g.airborne = false;
    // 26 is 3 above the riding height. Pulling the rider back to 23 here would cancel the jump in
    // its first frames, so he keeps his height while onIce stays set.
    g.riderY = 26;
    CheckIcePlatforms();
    EXPECT_TRUE(g.onIce);
    EXPECT_FLOAT_EQ(g.riderY, 26.0f);
}

}  // namespace
