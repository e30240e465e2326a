/*
 * Checks the state machine that picks the rider's animation and, with it, jumps, landings, grabs,
 * crashes and death. A test puts the rider into a named state at a chosen frame with PlayAt, sets
 * controls, height and speeds in G(), calls UpdateRiderAnimation once per frame and reads
 * currentAnim and the side effects. The state changes on the rounded animation frame, on what is
 * held, or on contact with the ground. Trick names, kill marks and spin totals live in the shared
 * state, and the tests follow when a take-off, a landing or a crash resets them.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/math3d.h"
#include "engine/world.h"
#include "state/numbers.h"
#include "rider/rider.h"
#include "riding_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Starts each test on the ground at speed 0.3, fast enough to keep riding and to make a crash a
// major one. ModelAnim reads what the model really plays, which can differ from currentAnim, as it
// does for a dead rider.
class RiderStates : public RidingWorld {
protected:
    void SetUp() override {
        RidingWorld::SetUp();
        StandRiderAt(400, 400);
        G().speed = 0.3f;
    }
    std::string ModelAnim() const { return G().riderModel.GetAnimationName(); }
    float ModelFrame() const { return G().riderModel.GetCurrentFrame(); }
};

TEST_F(RiderStates, TransitionsEndOnceTheFrameRoundsPastThirteen) {
    auto& g = G();
    // Halves round to the even number, so 13.5 becomes 14 and passes the end while 12.5 becomes 12
    // and does not. Only a rounded frame above 13 ends the transition.
    PlayAt("Jumping", 13.5f);  // rounds to 14
    g.airborne = true;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Airborne");
    EXPECT_EQ(ModelAnim(), "Airborne");
    EXPECT_EQ(ModelFrame(), 0.0f);

    PlayAt("Jumping", 12.5f);  // rounds to 12
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Jumping");
    EXPECT_EQ(g.animFrame, 12);

    PlayAt("Jumping", 13.4f);  // frame 13 itself is not past the end
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Jumping");
}

TEST_F(RiderStates, TransitionTable) {
    auto& g = G();
    // Frame 20 is past the end of every short transition, so each row shows where a finished
    // animation leads. The speed matters for the two main states: 0.1 sends MainGoing to idle, and
    // 0.2 is enough to leave MainIdle.
    struct Case {
        const char* from;
        float speed;
        const char* to;
    } cases[] = {
        {"HunchedToAirborne", 0.3f, "Airborne"}, {"GoingToAirborne", 0.3f, "Airborne"},
        {"MainGoing", 0.1f, "GoingToIdle"},      {"MainGoing", 0.3f, "MainGoing"},
        {"MainIdle", 0.2f, "IdleToGoing"},       {"GoingToIdle", 0.3f, "MainIdle"},
        {"Landing", 0.3f, "MainGoing"},          {"IdleToGoing", 0.3f, "MainGoing"},
        {"AirborneToGoing", 0.3f, "MainGoing"},  {"GoingToHunched", 0.3f, "MainHunched"},
        {"TurnLeft1", 0.3f, "TurningLeft"},      {"TurnLeft2", 0.3f, "MainGoing"},
        {"TurnRight1", 0.3f, "TurningRight"},    {"TurnRight2", 0.3f, "MainGoing"},
        {"HunchedLeft1", 0.3f, "HunchingLeft"},  {"HunchedLeft2", 0.3f, "MainHunched"},
        {"HunchedRight1", 0.3f, "HunchingRight"}, {"HunchedRight2", 0.3f, "MainHunched"},
        {"Trick-Method1", 0.3f, "Trick-Method2"}, {"Trick-Tailgrab1", 0.3f, "Trick-Tailgrab2"},
    };
    for (const Case& c : cases) {
        StandRiderAt(400, 400);
        g.airborne = false;
        g.speed = c.speed;
        // With no turn control held, a finished lead-in still enters the full turn. Letting go
        // earlier leads to the way out instead, as a later test shows.
        g.leftHeld = g.rightHeld = g.jumpHeld = g.speedHeld = false;
        // A grab in its second stage moves on to the third once its control is let go, so the two
        // trick rows need theirs held.
        g.methodHeld = g.tailHeld = true;  // the grabs are still held
        PlayAt(c.from, 20);
        UpdateRiderAnimation();
        EXPECT_EQ(g.currentAnim, c.to) << "from " << c.from;
        g.methodHeld = g.tailHeld = false;
    }
    // The third grab stage lands back in the air.
    g.airborne = true;
    g.grabbing = true;
    PlayAt("Trick-Crail3", 20);
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Airborne");
    EXPECT_FALSE(g.grabbing);
}

TEST_F(RiderStates, HoldingJumpCrouchesAndLettingGoNearTheGroundJumps) {
    auto& g = G();
    PlayAt("MainGoing", 2);
    g.jumpHeld = true;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "GoingToHunched");

    // The fast downward speed must be dropped, not added to: the jump leaves at 3.5, where a plain
    // sum would give -26.5 and no jump at all.
    g.vertSpeed = -30;  // a long ride over level ground
    g.trickName1 = "Crail";
    g.killAnnounce = true;
    g.landingTime = 5;
    PlayAt("MainHunched", 2);
    g.jumpHeld = false;
    // Just under 25 above the ground still counts as near enough to push off.
    g.riderY = g.groundHeight + 24.9f;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Jumping");
    EXPECT_FLOAT_EQ(g.vertSpeed, 3.5f);
    EXPECT_EQ(g.trickName1, "");
    EXPECT_FALSE(g.killAnnounce);
    EXPECT_EQ(g.landingTime, 0.0f);
    EXPECT_THAT(SoundsPlayed(), ElementsAre("sndJump"));

    // Rising already: the impulse adds on.
    PlayAt("HunchingLeft", 2);
    // An upward speed is kept and 3.5 is added, which makes 4.5.
    g.vertSpeed = 1.0f;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Jumping");
    EXPECT_FLOAT_EQ(g.vertSpeed, 4.5f);
}

TEST_F(RiderStates, LettingGoHighAboveTheGroundOnlyRollsOff) {
    auto& g = G();
    PlayAt("MainHunched", 2);
    g.jumpHeld = false;
    g.airborne = true;
    // At 40 above the ground there is nothing to push off from, so the speed stays as it is and no
    // jump sound plays. The old trick name is cleared all the same, since a new flight begins.
    g.riderY = g.groundHeight + 40;
    g.vertSpeed = 0.2f;
    g.trickName1 = "Crail";
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "HunchedToAirborne");
    EXPECT_FLOAT_EQ(g.vertSpeed, 0.2f);
    EXPECT_EQ(g.trickName1, "");
    EXPECT_THAT(SoundsPlayed(), IsEmpty());
}

TEST_F(RiderStates, RisingWhileCrouchedTakesOffButKeepsAKillAnnouncement) {
    auto& g = G();
    PlayAt("MainHunched", 2);
    g.jumpHeld = true;
    // The terrain itself throws the rider up while jump is still held. This clears the names but
    // leaves killAnnounce set, where a real jump clears that too.
    g.airborne = true;
    g.vertSpeed = 1.0f;
    g.killAnnounce = true;
    g.killName = "Kill";
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "HunchedToAirborne");
    EXPECT_TRUE(g.killAnnounce);
    EXPECT_EQ(g.killName, "");
}

TEST_F(RiderStates, AJumpFromIceWorksAtAnyHeight) {
    auto& g = G();
    PlayAt("MainHunched", 2);
    g.jumpHeld = false;
    g.onIce = true;
    // Height is measured from the terrain, which can lie far below a platform, so onIce has to
    // stand in for being near the ground.
    g.riderY = g.groundHeight + 300;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Jumping");
}

TEST_F(RiderStates, LandingJudgement) {
    auto& g = G();
    // A landing passes with a pitch up to 60, or from -300 down, which is the same position one
    // turn earlier: -299 fails just as 61 does. The board may be 1.5 off the travel direction but
    // not 1.6, on either side. A bad pitch costs 0.25 and is major even at speed 0.1; the other
    // faults cost 0.15 and are minor at 0.2 or slower.
    struct Case {
        const char* what;
        float flipAngle, turnOff, speed;
        bool grabbing;
        const char* anim;
        float healthLoss;
    } cases[] = {
        {"level and straight", 0, 0, 0.3f, false, "AirborneToGoing", 0},
        {"pitched exactly 60", 60, 0, 0.3f, false, "AirborneToGoing", 0},
        {"pitched exactly -300", -300, 0, 0.3f, false, "AirborneToGoing", 0},
        {"pitched 61", 61, 0, 0.3f, false, "WipeoutMajor", 0.25f},
        {"pitched -299", -299, 0, 0.1f, false, "WipeoutMajor", 0.25f},
        {"turned across, fast", 0, 1.6f, 0.3f, false, "WipeoutMajor", 0.15f},
        {"turned across, slow", 0, -1.6f, 0.2f, false, "WipeoutMinor", 0.15f},
        {"turned 1.5", 0, 1.5f, 0.3f, false, "AirborneToGoing", 0},
        {"grab still held", 0, 0, 0.3f, true, "WipeoutMajor", 0.15f},
        {"grab still held, slow", 0, 0, -0.1f, true, "WipeoutMinor", 0.15f},
    };
    for (const Case& c : cases) {
        StandRiderAt(400, 400);
        g.health = 1;
        g.wipedOut = false;
        g.flipAngle = c.flipAngle;
        // A travel direction other than zero makes sure that the difference between turnchar and
        // ang is judged, not turnchar alone.
        g.ang = 1;
        g.turnchar = 1 + c.turnOff;
        g.speed = c.speed;
        g.grabbing = c.grabbing;
        g.trickScored = true;
        PlayAt("Airborne", 3);
        // The result is dropped so that sounds from earlier cases do not count in the check below.
        SoundsPlayed();
        UpdateRiderAnimation();
        EXPECT_EQ(g.currentAnim, c.anim) << c.what;
        EXPECT_NEAR(g.health, 1 - c.healthLoss, 1e-6) << c.what;
        bool crashed = c.healthLoss > 0;
        EXPECT_EQ(g.wipedOut, crashed) << c.what;
        EXPECT_FALSE(g.grabbing) << c.what;
        // A crash is not scored; a clean landing is marked for scoring.
        EXPECT_EQ(g.trickScored, crashed) << c.what;
        if (crashed) {
            EXPECT_THAT(SoundsPlayed(), ElementsAre("sndImpact")) << c.what;
        }
    }
}

TEST_F(RiderStates, ACleanLandingMarksTheFlightAndAKillMadeInIt) {
    auto& g = G();
    eng::SetScriptClock(50000);
    // By frame 9 of the third stage the grab counts as over, so the landing is clean although
    // grabbing is still set on entry.
    PlayAt("Trick-Crail3", 9);  // the hands have let go
    g.grabbing = true;
    g.killName = "Headshot";
    g.killScored = true;
    g.trickScored = true;
    g.vertSpeed = -4;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "AirborneToGoing");
    EXPECT_FALSE(g.grabbing);
    EXPECT_FALSE(g.trickScored);
    EXPECT_FALSE(g.killScored);
    EXPECT_TRUE(g.killAnnounce);
    // The trick text is sent to its starting place off to the left, and both times are stamped
    // with the current clock, so the announcements begin with the landing.
    EXPECT_EQ(g.trickTextX, -1000.0f);
    EXPECT_FLOAT_EQ(g.landingTime, 50000.0f);
    EXPECT_FLOAT_EQ(g.killAnnounceTime, 50000.0f);

    // A hard landing.
    PlayAt("Airborne", 3);
    // Coming down at 4 was a soft landing; 5.5 plays the heavy animation and the impact sound but
    // still counts as no crash.
    g.vertSpeed = -5.5f;
    SoundsPlayed();
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Landing");
    EXPECT_THAT(SoundsPlayed(), ElementsAre("sndImpact"));
}

TEST_F(RiderStates, TakeOffWhileRidingStartsAFreshFlight) {
    auto& g = G();
    // A plain ride, a full turn, the way out of a turn and the start of a crouch must all take
    // off, and each must clear what the last flight collected.
    for (const char* from : {"MainGoing", "TurningLeft", "TurnRight2", "GoingToHunched"}) {
        PlayAt(from, 3);
        g.airborne = true;
        g.vertSpeed = 0.6f;
        g.trickName1 = "Method";
        g.killName = "Kill";
        g.spinTotal = 4;
        g.grabBonus = 9;
        g.leftHeld = g.rightHeld = g.jumpHeld = false;
        UpdateRiderAnimation();
        EXPECT_EQ(g.currentAnim, "GoingToAirborne") << from;
        EXPECT_EQ(g.trickName1, "") << from;
        EXPECT_EQ(g.killName, "") << from;
        EXPECT_EQ(g.spinTotal, 0.0f) << from;
        EXPECT_EQ(g.grabBonus, 0.0f) << from;
    }
    // Barely rising: no take-off.
    PlayAt("MainGoing", 3);
    g.jumpHeld = false;
    // The rider is still marked airborne here, so the upward speed alone decides: 0.6 took off,
    // 0.5 does not. Small bumps therefore do not interrupt the ride.
    g.vertSpeed = 0.5f;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "MainGoing");
}

TEST_F(RiderStates, LettingGoOfATurnLeadInMirrorsItsFrame) {
    auto& g = G();
    PlayAt("MainGoing", 3);
    g.leftHeld = true;
    g.rightHeld = true;  // left wins
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "TurnLeft1");

    // The way out starts at 13 minus the frame reached, so the body returns from where it is
    // without a jump: 5 gives 8, and 10 gives 3 further down. From the full turn the way out
    // starts at 0.
    PlayAt("TurnLeft1", 5);
    g.leftHeld = false;
    g.rightHeld = false;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "TurnLeft2");
    EXPECT_FLOAT_EQ(ModelFrame(), 8.0f);

    PlayAt("TurningRight", 3);
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "TurnRight2");
    EXPECT_FLOAT_EQ(ModelFrame(), 0.0f);

    PlayAt("HunchedRight1", 10);
    // Jump stays held so that the rider remains crouched and only the turn ends; otherwise letting
    // go would make him jump.
    g.jumpHeld = true;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "HunchedRight2");
    EXPECT_FLOAT_EQ(ModelFrame(), 3.0f);

    PlayAt("MainHunched", 3);
    g.rightHeld = true;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "HunchedRight1");
}

TEST_F(RiderStates, GrabsStartInTheAirAndTheirNamesAreKeptWhenLetGo) {
    auto& g = G();
    g.airborne = true;
    g.riderY = g.groundHeight + 100;
    g.vertSpeed = -1;
    PlayAt("Airborne", 3);
    g.crailHeld = true;
    // Both controls are down in the same frame, and the grab checked last replaces the earlier
    // choice.
    g.nuclearHeld = true;  // the later grab in the list wins
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Trick-Nuclear1");
    EXPECT_TRUE(g.grabbing);

    g.crailHeld = false;
    PlayAt("Trick-Nuclear2", 3);
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Trick-Nuclear2");  // still held
    // The name is stored when the grab is let go, not when it starts. The rider still counts as
    // grabbing until frame 8 of the third stage, so landing before that would be a crash.
    g.nuclearHeld = false;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Trick-Nuclear3");
    EXPECT_EQ(g.trickName1, "Nuclear");
    EXPECT_TRUE(g.grabbing);

    PlayAt("Trick-Nuclear3", 8);  // the hands leave the board
    UpdateRiderAnimation();
    EXPECT_FALSE(g.grabbing);

    // Two more grabs: the latest overwrites the second name.
    for (const char* grab : {"Trick-IndyNosebone2", "Trick-Iguana2"}) {
        PlayAt(grab, 3);
        UpdateRiderAnimation();
    }
    EXPECT_EQ(g.trickName1, "Nuclear");
    EXPECT_EQ(g.trickName2, "Iguana");
}

TEST_F(RiderStates, TheCrashSequenceGetsUpUnlessHealthHasRunOut) {
    auto& g = G();
    g.wipedOut = true;
    g.health = 0.5f;
    const char* expected[] = {"WipeoutExtension", "WipeoutGetup1", "WipeoutGetup2", "MainIdle"};
    PlayAt("Collision", 27);
    // Crash animations run longer than the short transitions: they end at a rounded frame of 27,
    // so 26.4 must change nothing. Each pass builds on the state reached by the one before, which
    // is why a mismatch stops the test.
    for (const char* next : expected) {
        g.riderModel.SetCurrentFrame(26.4f);  // rounds to 26: not yet
        std::string before = g.currentAnim;
        UpdateRiderAnimation();
        ASSERT_EQ(g.currentAnim, before);
        g.riderModel.SetCurrentFrame(27);
        UpdateRiderAnimation();
        ASSERT_EQ(g.currentAnim, next);
    }
    EXPECT_FALSE(g.wipedOut);

    // While wiped out nothing of the flight survives.
    g.wipedOut = true;
    PlayAt("WipeoutMinor", 3);
    g.trickName1 = "Crail";
    g.killName = "Kill";
    g.spinTotal = 7;
    g.killAnnounce = true;
    UpdateRiderAnimation();
    EXPECT_EQ(g.trickName1, "");
    EXPECT_EQ(g.killName, "");
    EXPECT_EQ(g.spinTotal, 0.0f);
    EXPECT_FALSE(g.killAnnounce);
}

TEST_F(RiderStates, RunningOutOfHealthCrashesAtOnceAndDiesAfterTheExtension) {
    auto& g = G();
    eng::SetScriptClock(40000);
    PlayAt("Airborne", 3);
    g.airborne = true;
    g.riderY = g.groundHeight + 50;
    g.speed = 0.3f;
    // Health at or below zero crashes the rider right where he is, without waiting for him to
    // land. The way to death then leads through the extension, where the sequence above went on to
    // getting up.
    g.health = -0.1f;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "WipeoutMajor");
    EXPECT_TRUE(g.wipedOut);

    g.riderModel.SetCurrentFrame(27);
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "WipeoutExtension");
    g.riderModel.SetCurrentFrame(27);
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Dead");
    EXPECT_EQ(ModelAnim(), "WipeoutExtension");  // the body lies as it fell
    EXPECT_FLOAT_EQ(g.deathTime, 40000.0f);
    EXPECT_EQ(g.bloodPoolIndex, 0);  // a crash leaves no blood
    // The pool slots run from 0 to 10 inclusive, and none may have started to grow.
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(g.bloodPoolGrowth(i), 0.0f);

    // Dead is final.
    g.riderModel.SetCurrentFrame(30);
    g.speedHeld = g.jumpHeld = true;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "Dead");

    // Slow riders fall the minor way.
    PlayAt("MainGoing", 3);
    // Health is still below zero, so the crash comes again, and speed 0.2 picks the minor fall
    // where 0.3 picked the major one.
    g.airborne = false;
    g.wipedOut = false;
    g.speed = 0.2f;
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "WipeoutMinor");
}

TEST_F(RiderStates, ABulletDeathSpreadsABloodPoolUnderTheBody) {
    SlopeTerrain(10);
    auto& g = G();
    StandRiderAt(400, 400);
    // The pool is placed from a bone of the model, so the model itself has to stand at the rider's
    // position before the death.
    g.riderModel.SetPosition(g.riderX, g.riderY, g.riderZ);
    g.killedByShot = true;
    g.health = 0;
    g.wipedOut = true;
    g.bloodPoolIndex = 10;  // the next pool wraps round to 0
    PlayAt("WipeoutExtension", 27);
    UpdateRiderAnimation();
    ASSERT_EQ(g.currentAnim, "Dead");
    EXPECT_EQ(g.bloodPoolIndex, 0);
    EXPECT_FLOAT_EQ(g.bloodPoolGrowth(0), 0.1f);

    const eng::MeshObject& pool = eng::TheWorld().meshes.Get(g.bloodPoolMesh(0).handle(), "test");
    ASSERT_FALSE(pool.looks.empty());
    EXPECT_EQ(pool.looks[0].texture, EngineGlobals::GetTexture("bloodpool"));
    Vector body = g.riderModel.GetBonePosition(14, Vector{0, 0, 0});
    EXPECT_NEAR(pool.transform.position.x, body.x, 1e-3);
    EXPECT_NEAR(pool.transform.position.z, body.z, 1e-3);
    // The height is sampled under the body, not under the rider's own position, because on a slope
    // the two differ. One unit up keeps the pool from being hidden in the snow.
    EXPECT_NEAR(pool.transform.position.y, g.terrain.GetHeight(body.x, body.z) + 1, 1e-3);
    // The pool starts small and flat. From here on PlaceRiderAndCamera widens it as its growth
    // value rises.
    EXPECT_FLOAT_EQ(pool.transform.scale.x, 0.1f);
    EXPECT_FLOAT_EQ(pool.transform.scale.y, 1.0f);
    // Level along z, tilted along x with the 10-degree slope.
    EXPECT_NEAR(pool.transform.rotation.x, 0.0f, 1e-5);
    EXPECT_NEAR(pool.transform.rotation.z, 10 * eng::kPi / 180, 1e-4);
}

TEST_F(RiderStates, ASlowBulletHitWithSpeedHeldEndsIdleToPushOffAgain) {
    auto& g = G();
    g.speed = 0.1f;
    g.speedHeld = true;
    PlayAt("BulletHit", 27);
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "MainIdle");
    // The hit ends in MainIdle with the speed untouched. The push of 0.05 comes only with the next
    // update, which starts the struggle and brings 0.1 to 0.15.
    EXPECT_FLOAT_EQ(g.speed, 0.1f);
    g.riderModel.SetCurrentFrame(2);
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "SpeedStruggle");
    EXPECT_FLOAT_EQ(g.speed, 0.15f);

    // Otherwise the rider rides on.
    g.speedHeld = false;
    PlayAt("BulletHit", 27);
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "MainGoing");
}

TEST_F(RiderStates, TheStruggleEndsIdleAndMayPushOffAgainInTheSameFrame) {
    auto& g = G();
    g.speed = 0.12f;
    g.speedHeld = true;
    PlayAt("SpeedStruggle", 27);
    // The finished struggle falls back to idle, and the idle check later in the same call starts
    // it again. The name alone would not show that; the new push from 0.12 to 0.17 does.
    UpdateRiderAnimation();
    EXPECT_EQ(g.currentAnim, "SpeedStruggle");
    EXPECT_FLOAT_EQ(g.speed, 0.17f);
}

TEST_F(RiderStates, UpperBodyAimsWithTheLook) {
    auto& g = G();
    g.lookYaw = 0.5f;
    g.lookPitch = 0.4f;
    g.mouseInvert = -1;
    // Aiming works on the model's bone controllers alone and needs no animation update.
    // Controllers 0 and 2 get the same value, so they bend together, while 1 is set on its own.
    AimRiderBones();
    EXPECT_FLOAT_EQ(g.riderModel.GetBoneController(1), 185.0f);
    EXPECT_FLOAT_EQ(g.riderModel.GetBoneController(0), 168.0f);
    EXPECT_FLOAT_EQ(g.riderModel.GetBoneController(2), 168.0f);
}

}  // namespace
