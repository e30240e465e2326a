// Putting the rider back on the course behind a fade.
#include <cmath>
#include <vector>

#include "combat_fixture.h"
#include "frame/frame_steps.h"
#include "state/numbers.h"
#include "frame/frame.h"
#include "rider/rider.h"
#include "rider/course_return_request.h"

namespace {

// Covers ReturnToCourse, which sets the rider down at the nearest path node behind a fade, and the
// ways of getting there: leaving the map, and pressing Backspace. ReturnToCourse runs its own
// frames and comes back only when the fade is over, so what happens inside it is seen through the
// frame hook, which collects each frame. Each scripted frame takes 100 ms. Unless a test moves
// things, the rider starts 200 units from node 2, which is therefore the node expected.
class ReturnTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto& g = G();
        eng::SetScriptFrameMs(100);
        g.riderX = 1000;
        g.riderZ = 1000;
        AddNode(1, 3000, 3000, 0.25f);
        AddNode(2, 1200, 1000, 0.5f);
        OnEachFrame([this] { frames.push_back(eng::LastFrame()); });
    }
    // The node the return chose is the one the rider stands on.
    static void ExpectSetDownOn(int n) {
        EXPECT_FLOAT_EQ(G().riderX, G().pathNodes(n).x) << "node " << n;
        EXPECT_FLOAT_EQ(G().riderZ, G().pathNodes(n).z) << "node " << n;
    }
    void AddNode(int n, float x, float z, float heading) {
        auto& g = G();
        g.pathNodes(n).x = x;
        g.pathNodes(n).z = z;
        g.pathNodes(n).heading = heading;
        // The count never shrinks here, so calling this again with a used number moves that node.
        g.pathNodeCount = static_cast<GameState::Integer>(std::max<int>(g.pathNodeCount, n));
    }
    std::vector<eng::FrameRecord> frames;
};

TEST_F(ReturnTest, TheRiderIsSetDownAtTheNearestNodeReadyToRide) {
    auto& g = G();
    BuildTerrain([](float x, float) { return x * 0.1f; });
    // Every value set from here on differs from the one expected after the return, so a field that
    // is not reset will show.
    g.speed = -0.3f;
    g.wipedOut = true;
    g.flipAngle = 90;
    g.vertSpeed = 3;
    g.turnRate = 0.1f;
    g.jumpHeld = true;
    g.onIce = true;
    g.lookYaw = 1;
    g.currentAnim = "Collision";
    ReturnToCourse();
    ExpectSetDownOn(2);
    EXPECT_FLOAT_EQ(g.riderX, 1200);
    EXPECT_FLOAT_EQ(g.riderZ, 1000);
    // The snow at x 1200 is 120 high and the rider is set 2 above it.
    EXPECT_NEAR(g.riderY, 122, 1e-3);
    EXPECT_NEAR(g.groundHeight, 122, 1e-3);
    EXPECT_FALSE(g.onIce);
    EXPECT_FLOAT_EQ(g.speed, 0.25f);
    EXPECT_FALSE(g.wipedOut);
    EXPECT_FLOAT_EQ(g.flipAngle, 0);
    EXPECT_FLOAT_EQ(g.vertSpeed, 0);
    EXPECT_FLOAT_EQ(g.turnRate, 0);
    EXPECT_FALSE(g.jumpHeld);
    EXPECT_EQ(g.currentAnim, "MainGoing");
    EXPECT_EQ(g.riderModel.GetAnimationName(), "MainGoing");
    EXPECT_FLOAT_EQ(g.lookYaw, -0.15f);
    EXPECT_FLOAT_EQ(g.lookPitch, -0.2f);
    // A node's heading is turned into the rider's angle as a quarter turn minus the heading.
    EXPECT_FLOAT_EQ(g.ang, kRoundedPi / 2 - 0.5f);
    EXPECT_FLOAT_EQ(g.turnchar, kRoundedPi / 2 - 0.5f);
}

TEST_F(ReturnTest, HeadingsAreFoldedAndWrittenBackToTheNode) {
    struct Case {
        float heading;
        float used;
    };
    // A heading above a full turn loses one, 7.0 to about 0.717; 0.3 stays as it is; 2.0 is
    // mirrored to a full turn minus itself, about 4.283.
    for (Case c : {Case{7.0f, 7.0f - 2 * kRoundedPi}, Case{0.3f, 0.3f}, Case{2.0f, 2 * kRoundedPi - 2.0f}}) {
        auto& g = G();
        g.riderX = 1200;
        g.riderZ = 1000;
        g.pathNodes(2).heading = c.heading;
        ReturnToCourse();
        EXPECT_FLOAT_EQ(g.pathNodes(2).heading, c.used) << c.heading;
        EXPECT_FLOAT_EQ(g.ang, kRoundedPi / 2 - c.used) << c.heading;
    }
}

TEST_F(ReturnTest, ReturningToAMirroredNodeAgainAlternatesItsHeading) {
    auto& g = G();
    g.pathNodes(2).heading = 2.0f;
    std::vector<float> angs;
    for (int i = 0; i < 3; ++i) {
        // Back to 10 units from node 2, so that each round picks the same node.
        g.riderX = 1190;
        g.riderZ = 1000;
        ReturnToCourse();
        angs.push_back(g.ang);
    }
    // The mirrored heading is stored in the node, so the next return mirrors it back: 2.0 becomes
    // 4.283, then 2.0, then 4.283 again.
    EXPECT_FLOAT_EQ(angs[0], kRoundedPi / 2 - (2 * kRoundedPi - 2.0f));
    // Two subtractions in single precision need not give exactly 2.0 again, hence the tolerance.
    EXPECT_NEAR(angs[1], kRoundedPi / 2 - 2.0f, 1e-5);
    EXPECT_NEAR(angs[2], angs[0], 1e-5);
}

TEST_F(ReturnTest, TiesGoToTheLowerNodeAndAFarRiderStillFindsOne) {
    auto& g = G();
    // Both nodes are 200 from the rider at x 1000, one on either side.
    AddNode(1, 800, 1000, 0);
    AddNode(2, 1200, 1000, 0);
    ReturnToCourse();
    EXPECT_FLOAT_EQ(g.riderX, 800);

    // Every node is more than 10000 away: the nearest one is used anyway.
    AddNode(1, 39000, 1000, 0);
    // The distances are now 38000 and 24000, so node 2 wins although it is far out.
    AddNode(2, 25000, 1000, 0);
    g.riderX = 1000;
    ReturnToCourse();
    EXPECT_FLOAT_EQ(g.riderX, 25000);
    ExpectSetDownOn(2);
}

TEST_F(ReturnTest, ANodeOnAnIcePlatformPutsTheRiderOnTheIce) {
    auto& g = G();
    // The platform covers node 2 at (1200, 1000), so its top counts there instead of the snow.
    g.iceCount = 1;
    g.icePlatforms(1).minX = 1100;
    g.icePlatforms(1).maxX = 1300;
    g.icePlatforms(1).minZ = 900;
    g.icePlatforms(1).maxZ = 1100;
    g.icePlatforms(1).top = 40;
    g.airborne = true;
    ReturnToCourse();
    EXPECT_TRUE(g.onIce);
    EXPECT_FALSE(g.airborne);
    // On ice the rider is set 25 above the top, 40 + 25, against 2 above the snow elsewhere.
    EXPECT_FLOAT_EQ(g.riderY, 65);
}

TEST_F(ReturnTest, TheSceneFadesToThePictureAndBackInHalfASecondEach) {
    SetClock(1000);
    ReturnToCourse();
    // A frame every 0.1 s: five frames in, five frames out.
    ASSERT_EQ(frames.size(), 10u);
    // The top byte of the colour is its alpha.
    auto alphaOf = [](const eng::Draw2D& d) { return static_cast<uint32_t>(d.colors[0]) >> 24; };
    std::vector<uint32_t> alphas;
    for (const eng::FrameRecord& f : frames) {
        std::vector<const eng::Draw2D*> pictures;
        for (const eng::Draw2D& d : f.draws)
            if (d.texture.rfind("reset", 0) == 0) pictures.push_back(&d);
        // The picture is drawn as four tiles: the second begins at x 512 and the last ends at y
        // 1024.
        ASSERT_EQ(pictures.size(), 4u);
        EXPECT_EQ(pictures[0]->texture, "reset1");
        EXPECT_FLOAT_EQ(pictures[1]->x1, 512);
        EXPECT_FLOAT_EQ(pictures[3]->y2, 1024);
        alphas.push_back(alphaOf(*pictures[0]));
    }
    // Each frame is a fifth of the half second, so alpha moves by 255 / 5 = 51. The sixth frame is
    // fully covered, and the fade ends before a second 0 is drawn.
    std::vector<uint32_t> expected = {0, 51, 102, 153, 204, 255, 204, 153, 102, 51};
    EXPECT_EQ(alphas, expected);
    EXPECT_TRUE(frames[0].cleared);
}

TEST_F(ReturnTest, TheWorldIsFrozenDuringTheFadeAndMovesAgainAfter) {
    auto& g = G();
    g.bannerActor(0) = Actor::Create();
    g.bannerActor(0).LoadXFile("gun.x");
    g.bannerActor(3) = Actor::Create();
    g.bannerActor(3).LoadXFile("gun.x");
    std::vector<float> riderSpeeds, enemySpeeds;
    // The speeds have to be read during the frames, because they are back to normal by the time
    // ReturnToCourse returns.
    OnEachFrame([&] {
        riderSpeeds.push_back(ActorState(g.riderModel).speed);
        enemySpeeds.push_back(ActorState(g.enemyHead(2)).speed);
    });
    ReturnToCourse();
    ASSERT_FALSE(riderSpeeds.empty());
    // The rider is stopped with a true 0, the enemies with the same 0.0001 that a frozen corpse
    // has.
    for (float s : riderSpeeds) EXPECT_FLOAT_EQ(s, 0);
    for (float s : enemySpeeds) EXPECT_FLOAT_EQ(s, 0.0001f);
    EXPECT_FLOAT_EQ(ActorState(g.riderModel).speed, 1);
    EXPECT_FLOAT_EQ(ActorState(g.enemyActor(1)).speed, 30);
    EXPECT_FLOAT_EQ(ActorState(g.enemyHead(2)).speed, 30);
    for (int i : {0, 3}) {
        float s = ActorState(g.bannerActor(i)).speed;
        // A banner's restored speed is not one fixed number, so only its range is checked.
        EXPECT_GE(s, 700);
        EXPECT_LT(s, 1200);
    }
}

// Beyond the height map (0 to 4000 here) the ground runs on flat: a rider
// out there is brought back, to the nearest node that lies on the map.
TEST_F(ReturnTest, ARiderWhoLeavesTheMapIsBroughtBackToTheNearestNodeOnIt) {
    auto& g = G();
    AddNode(3, 4600, 1000, 0);  // nearest, but off the map
    const struct {
        const char* what;
        float x, z;
        const char* anim;
        bool returned;
    } cases[] = {
        {"past the far edge", 4500, 1000, "MainGoing", true},
        {"before the near edge", -30, 2500, "Collision", true},
        {"far out", 22000, 1000, "MainGoing", true},
        {"on the map", 3990, 1000, "MainGoing", false},
        {"dead off the map", 4500, 1000, "Dead", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frames.clear();
        g.riderX = c.x;
        g.riderZ = c.z;
        g.currentAnim = c.anim;
        // Steep ground also brings the rider back, so the slope is cleared to leave the map's edge
        // as the only reason.
        g.Slope = 0;
        CollideWithObjects();
        if (c.returned) {
            // From (4500, 1000) node 1 is 2500 away and node 2 about 3300. From (-30, 2500) node 2
            // is nearer, about 1940 against 3070.
            ExpectSetDownOn(c.x < 0 ? 2 : 1);
            EXPECT_TRUE(g.terrain.Contains(g.riderX, g.riderZ));
            EXPECT_EQ(g.currentAnim, "MainGoing");
            EXPECT_EQ(frames.size(), 10u) << "the return's fade";
        } else {
            EXPECT_FLOAT_EQ(g.riderX, c.x);
            EXPECT_TRUE(frames.empty());
        }
    }
    // A level whose nodes all lie off the map has nowhere to bring him.
    g.pathNodeCount = 0;
    AddNode(1, 4600, 1000, 0);
    g.riderX = 4500;
    g.currentAnim = "MainGoing";
    frames.clear();
    CollideWithObjects();
    EXPECT_FLOAT_EQ(g.riderX, 4500);
    EXPECT_TRUE(frames.empty());
}

TEST_F(ReturnTest, AClockThatStandsStillDoesNotHoldTheGameForEver) {
    // With no time passing, a fade that waited for the clock alone would never end; the call must
    // still come back with the rider moved.
    eng::SetScriptFrameMs(0);
    ReturnToCourse();
    EXPECT_FLOAT_EQ(G().riderX, 1200);
}

// The way back from being stuck: Backspace returns the rider to the course
// the way leaving it does, and a rider pinned against an object is offered it.
class CourseReturnRequestTest : public ReturnTest {
protected:
    static constexpr int kBackspace = 14;
    // The frame's additions after the controls are read, as the run has them.
    void AfterControls() { RunFrameAdditionsAfter(kStepPollControls); }
    // Node 2 is the only one at x 1200, so the x alone shows a return. Tests put the rider back to
    // 1000 before asking again.
    bool Returned() const { return G().riderX == 1200; }
};

TEST_F(CourseReturnRequestTest, BackspaceReturnsTheRiderOncePerPressWithTheFadesAndTheirTime) {
    auto& g = G();
    g.wipedOut = true;  // pinned and crashing over and over
    g.currentAnim = "Collision";
    g.clockSeconds = 10;
    // The clock's last reading is now, so the time added to the 10 seconds is only what passes
    // from here on.
    g.clockLastTime = TimeOfDay();
    AfterControls();
    EXPECT_FALSE(Returned()) << "no key, no return";
    eng::ScriptKey(kBackspace, true);
    AfterControls();
    EXPECT_TRUE(Returned());
    EXPECT_EQ(g.currentAnim, "MainGoing");
    EXPECT_FALSE(g.wipedOut);
    // The return's own fades, over the HUD, whose clock runs on through them.
    bool faded = false;
    for (const eng::FrameRecord& f : frames)
        for (const eng::Draw2D& d : f.draws) faded = faded || d.texture == "reset1";
    EXPECT_TRUE(faded);
    // Ten frames of 0.1 s add about one second; 10.9 leaves room for rounding.
    EXPECT_GT(g.clockSeconds, 10.9f);
    // Held, it asks no more.
    g.riderX = 1000;
    AfterControls();
    EXPECT_FALSE(Returned());
    eng::ScriptKey(kBackspace, false);
    // The release must be seen by a frame of its own, or the next press would look like the same
    // one still held.
    AfterControls();
    eng::ScriptKey(kBackspace, true);
    AfterControls();
    EXPECT_TRUE(Returned()) << "pressed again";
}

TEST_F(CourseReturnRequestTest, NotForTheDeadTheFlyingOrALevelWithoutPathNodes) {
    auto& g = G();
    struct Case {
        const char* what;
        void (*arrange)();
    };
    for (Case c : {Case{"dead", [] { G().currentAnim = "Dead"; }}, Case{"in the air", [] { G().airborne = true; }},
                   Case{"no path nodes", [] { G().pathNodeCount = 0; }}}) {
        // All conditions are made good first, so that the one the case arranges is the only reason
        // for a refusal.
        g.currentAnim = "MainGoing";
        g.airborne = false;
        g.pathNodeCount = 1;
        g.riderX = 1000;
        c.arrange();
        eng::ScriptKey(kBackspace, true);
        EXPECT_FALSE(CourseReturnRequested()) << c.what;
        eng::ScriptKey(kBackspace, false);
        // Asking once with the key up lets the next round's press count as new; otherwise it could
        // be refused merely for being held.
        CourseReturnRequested();
    }
}

TEST_F(CourseReturnRequestTest, ARiderPinnedAgainstAnObjectWhilePushingOnIsOfferedTheWayBack) {
    auto& g = G();
    double clock = 1000;
    // Plays one frame at 30 per second. A strike is noted before the watch runs, as the watch
    // judges the frame by it, and an x left at 1000 means the rider has not moved.
    auto frame = [&](bool pushing, bool struck, float x = 1000) {
        eng::SetScriptClock(clock);
        g.speedHeld = pushing;
        g.riderX = x;
        if (struck) NoteObjectStruck();
        WatchForStuckRider();
        clock += 1.0 / 30;
    };
    // 85 frames are 2.83 seconds. Only every third frame has a strike, so the contact may have
    // gaps without starting the wait over.
    for (int i = 0; i < 85; ++i) frame(true, i % 3 == 0);  // not quite three seconds
    EXPECT_FALSE(CourseReturnOffered());
    // Ten more make 95 frames, 3.17 seconds, which is past the limit.
    for (int i = 0; i < 10; ++i) frame(true, i % 3 == 0);
    EXPECT_TRUE(CourseReturnOffered());
    // Riding away ends it, and so does letting go of the speed control.
    frame(true, true, 1100);
    EXPECT_FALSE(CourseReturnOffered());
    // One second of pushing, then 70 frames without it, with a strike in every frame: being struck
    // is not enough by itself.
    for (int i = 0; i < 100; ++i) frame(i < 30, true, 1100);
    EXPECT_FALSE(CourseReturnOffered()) << "not pushing for over a second";
    // Standing still without anything in the way is no reason.
    for (int i = 0; i < 120; ++i) frame(true, false, 1100);
    EXPECT_FALSE(CourseReturnOffered());
}

}  // namespace
