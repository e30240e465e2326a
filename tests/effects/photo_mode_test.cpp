// The photo mode: flying the free camera, its height limit, the keys of the
// mode, the frozen scene's drawing, and the run taking up its pace again.
#include <cmath>
#include <filesystem>
#include <functional>

#include "effects_fixture.h"
#include "enemies/model_sets.h"
#include "state/numbers.h"
#include "view/view.h"
#include "world/impact_marks.h"
#include "frame/frame.h"

namespace {

// Keyboard scan codes. The digit keys 1 and 2 used below have the codes 2 and 3, and Escape has 1.
constexpr int kUp = 200, kDown = 208, kLeft = 203, kPageUp = 201, kPageDown = 209, kRightShift = 54;

// RunPhotoMode runs its own frame loop and returns only when the mode is left, so a test cannot
// step it from outside. Visit feeds it the keys through a callback after each frame and lets the
// test look at what was shown.
class PhotoModeTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        auto& g = G();
        g.riderX = 1000;
        g.riderY = 0;
        g.riderZ = 1000;
        g.riderModel.SetPosition(g.riderX, g.riderY, g.riderZ);
        g.ang = 0;
        g.cameraDistance = 40;
        g.cameraX = 960;
        g.cameraY = 30;
        g.cameraZ = 1000;
        g.lookYaw = 0;  // the free camera looks along +z
        g.drawDistance = 1500;
        g.keyScreenshot = 88;  // F12
        // Fixed frames of 20 ms make the mouse turns and animation steps below predictable.
        eng::SetScriptFrameMs(20);
        AddEnemy(1, 1100, 0, 1000);
        ShowInSet(1, 1);
        AddEnemy(2, 1200, 0, 1000);
        ShowInSet(2, 2);
    }
    void TearDown() override {
        // Key states are kept by the engine, not by the fixture, so whatever a test still holds is
        // released here.
        for (int code : {kUp, kDown, kLeft, kPageUp, kPageDown, kRightShift, 1, 2, 3, 88}) eng::ScriptKey(code, false);
        EffectsTest::TearDown();
    }

    // Runs a visit of `frames` frames. `before(n)` sets the input of frame n;
    // `shown(n)` looks at frame n once it is on the screen.
    void Visit(int frames, std::function<void(int)> before, std::function<void(int)> shown = nullptr) {
        int n = 0;
        // The callback runs after a frame is shown, so frame 1 needs its input before the loop
        // begins.
        before(1);
        OnEachFrame([&] {
            ++n;
            if (shown) shown(n);
            if (n >= frames) {
                // Pressed once the last wanted frame is on the screen, so the mode ends without
                // showing another.
                eng::ScriptKey(kRightShift, true);
            } else {
                before(n + 1);
            }
        });
        RunPhotoMode();
        // The callback holds references to locals of Visit and must not outlive it.
        OnEachFrame(nullptr);
        // Left down, the key would end the next visit early.
        eng::ScriptKey(kRightShift, false);
        framesShown = n;
    }
    static void Hold(int code, bool down) { eng::ScriptKey(code, down); }
    int framesShown = 0;
};

TEST_F(PhotoModeTest, TheFreeCameraStartsAtTheChaseCameraAndLeavesWithRightShift) {
    auto& g = G();
    g.lookYaw = 0.3f;
    g.lookPitch = 0.2f;
    g.mouseInvert = -1;
    Visit(3, [](int) {});
    EXPECT_EQ(framesShown, 3);
    EXPECT_FLOAT_EQ(g.photoCamX, 1000 - 40);
    EXPECT_FLOAT_EQ(g.photoCamY, 30);
    EXPECT_FLOAT_EQ(g.photoCamZ, 1000);
    // A look yaw of 0 is a quarter turn for the free camera, and the mouseInvert of -1 turns the
    // pitch of 0.2 into -0.2.
    EXPECT_FLOAT_EQ(g.photoYaw, kRoundedPi / 2 + 0.3f);
    EXPECT_FLOAT_EQ(g.photoPitch, -0.2f);
    Vector eye = g.camera.GetPosition();
    EXPECT_FLOAT_EQ(eye.x, 960);
    EXPECT_FLOAT_EQ(eye.z, 1000);
}

TEST_F(PhotoModeTest, AHundredFramesOfUpAfterAReleasedFrameFlyAboutOneHundredFiftyUnits) {
    auto& g = G();
    // The released frame 1 sets the speed to 1; each held frame then adds 0.01 before it moves the
    // camera.
    Visit(101, [](int n) { Hold(kUp, n >= 2); });
    // 1.01 + 1.02 + ... + 2.00
    EXPECT_NEAR(g.photoCamZ - 1000, 150.5f, 0.05f);
    // Looking along +z, the flight leaves x alone up to the rounding of pi.
    EXPECT_NEAR(g.photoCamX, 960, 0.01f);
}

TEST_F(PhotoModeTest, AnArrowHeldFromTheFirstFrameStartsSlowAndAReleaseResetsItToOne) {
    auto& g = G();
    // Held from frame 1: 0.01 ... 0.10; released in frame 11; held again: 1.01 ... 1.10.
    Visit(21, [](int n) { Hold(kUp, n != 11); });
    // With no release before it, the speed climbs from 0, so the first ten frames cover only 0.55;
    // the ten after the release cover 10.55.
    EXPECT_NEAR(g.photoCamZ - 1000, 0.55f + 10.55f, 0.01f);
}

TEST_F(PhotoModeTest, SidewaysFlightIsOnePointFiveFiveRadiansOffTheView) {
    auto& g = G();
    // The key is down in frame 2 alone, so the camera makes a single step of 1.01.
    Visit(2, [](int n) { Hold(kLeft, n == 2); });
    // 1.55 is a little less than a quarter turn (1.571), so the sideways step also goes about 0.02
    // forward.
    float heading = kRoundedPi / 2 + 1.55f;
    EXPECT_NEAR(g.photoCamX - 960, 1.01f * std::cos(heading), 1e-4);
    EXPECT_NEAR(g.photoCamZ - 1000, 1.01f * std::sin(heading), 1e-4);
}

TEST_F(PhotoModeTest, PageDownStopsFiveAboveTheGroundUnderTheCamera) {
    auto& g = G();
    BuildTerrain([](float, float z) { return 10 + z * 0.01f; });  // 20 at the camera
    // At 1 a frame, the pace of Page Up below, forty frames would end at -10, but the ground of 20
    // plus 5 stops the camera at 25.
    Visit(40, [](int) { Hold(kPageDown, true); });
    EXPECT_NEAR(g.photoCamY, 25, 1e-3);
    // Released before the second visit, or both keys would be held at once.
    Hold(kPageDown, false);
    Visit(3, [](int) { Hold(kPageUp, true); });
    // Back at the chase camera's height (30), then up 1 a frame.
    EXPECT_NEAR(g.photoCamY, 33, 1e-3);
}

TEST_F(PhotoModeTest, TheMouseTurnsTheCameraByTheFrameDurationAndMovesTheCullingPoint) {
    auto& g = G();
    Visit(2, [](int n) {
        if (n == 2) eng::ScriptMouseMove(10, -5);
    });
    // The mouse's 10 takes 20 x 0.0005 x 10 = 0.1 off the yaw, and its -5 raises the pitch by 20 x
    // 0.0004 x 5 = 0.04.
    EXPECT_NEAR(g.photoYaw, kRoundedPi / 2 - 20 * 0.0005f * 10, 1e-5);
    EXPECT_NEAR(g.photoPitch, 20 * 0.0004f * 5, 1e-5);
    // Measured from the chase camera, which stays where the run left it.
    EXPECT_NEAR(g.viewFarX, 960 + 1500 * std::cos(g.photoYaw), 1e-2);
    EXPECT_NEAR(g.viewFarZ, 1000 + 1500 * std::sin(g.photoYaw), 1e-2);
}

TEST_F(PhotoModeTest, KeysOneAndTwoSetWireframeAndSolid) {
    // The key is released again in frame 2, so the render mode must outlast the press.
    Visit(2, [](int n) { Hold(2, n == 1); });
    EXPECT_EQ(eng::TheWorld().scene.renderMode, 2);
    Hold(2, false);
    Visit(2, [](int n) { Hold(3, n == 1); });
    EXPECT_EQ(eng::TheWorld().scene.renderMode, 3);
}

TEST_F(PhotoModeTest, EscapeInsideTheModeEndsTheProgram) {
    // The statement runs in a child process, so its end does not stop the other tests. Code 0
    // tells the exit by Escape from the 3 that would follow if the mode returned.
    EXPECT_EXIT(
        {
            Hold(1, true);
            RunPhotoMode();
            std::exit(3);  // never reached
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PhotoModeTest, EveryFrameShowsTheCreditsPictureInTheLowerLeftCorner) {
    int withCredits = 0;
    Visit(4, [](int) {}, [&](int) {
        for (const eng::Draw2D& d : eng::LastFrame().draws)
            if (d.texture == "credits" && d.x1 == 10 && d.y1 == 700 && d.x2 == 266 && d.y2 == 764) ++withCredits;
    });
    EXPECT_EQ(withCredits, 4);
}

TEST_F(PhotoModeTest, HoldingFireShowsTheRiderGunFlashAtTheMuzzleOfTheWeaponInHand) {
    auto& g = G();
    g.currentWeapon = 1;
    std::vector<bool> flash;
    // The button is down in frame 2 alone; the first function sets it before each frame, the
    // second notes whether the flash was drawn.
    Visit(3, [](int n) { eng::ScriptButton(1, n == 2); },
          [&](int) { flash.push_back(Rendered(eng::LastFrame(), g.gunFlashMesh(0))); });
    eng::ScriptButton(1, false);
    EXPECT_EQ(flash, (std::vector<bool>{false, true, false}));
    // The pose is frozen, so the muzzle read after the visit is where it was in frame 2.
    Vector muzzle = g.riderModel.GetBonePosition(25, {2, 2, 10});
    EXPECT_FLOAT_EQ(Position(g.gunFlashMesh(0)).x, muzzle.x);
    EXPECT_FLOAT_EQ(Position(g.gunFlashMesh(0)).y, muzzle.y);
    EXPECT_FLOAT_EQ(Position(g.gunFlashMesh(0)).z, muzzle.z);
    EXPECT_FLOAT_EQ(g.gunFlashX, muzzle.x);
}

TEST_F(PhotoModeTest, TheSceneStandsStillAndAfterwardsTheLivingEnemiesAnimateAtThirtyAgain) {
    auto& g = G();
    StartSetAnimation(1, "StandingMainIdle");
    g.riderModel.SetAnimationByName("MainGoing");
    g.setCorpse(2) = true;
    float enemyFrame = g.enemyActor(1).GetCurrentFrame();
    float riderFrame = g.riderModel.GetCurrentFrame();
    std::vector<float> speedsInside;
    Visit(30, [](int) {}, [&](int) { speedsInside.push_back(ActorState(g.enemyHead(1)).speed); });
    // At 0.0001 frames a second the 0.6 s of the visit moves the animation by 0.00006 of a frame,
    // far inside the tolerance.
    EXPECT_NEAR(g.enemyActor(1).GetCurrentFrame(), enemyFrame, 0.01f);
    EXPECT_FLOAT_EQ(g.riderModel.GetCurrentFrame(), riderFrame);
    EXPECT_FLOAT_EQ(speedsInside.front(), 0.0001f);
    for (Actor* a : {&g.enemyActor(1), &g.enemyGun(1), &g.enemyGun(3), &g.enemyRightLeg(1), &g.enemyLeftLeg(1),
                     &g.enemyRightArm(1), &g.enemyLeftArm(1), &g.enemyHead(1)})
        EXPECT_FLOAT_EQ(ActorState(*a).speed, 30);
    EXPECT_FLOAT_EQ(ActorState(g.enemyActor(2)).speed, 0.0001f) << "a corpse keeps its last pose";
    EXPECT_FLOAT_EQ(ActorState(g.enemyHead(2)).speed, 0.0001f);
    EXPECT_FLOAT_EQ(ActorState(g.riderModel).speed, 1);
    g.engine.RenderToScreen();
    // 0.02 s x 30 = 0.6 of a frame, so 0.3 leaves a margin.
    EXPECT_GT(g.enemyActor(1).GetCurrentFrame(), enemyFrame + 0.3f) << "20 ms at 30 frames a second";
}

TEST_F(PhotoModeTest, TheFrameRateDisplayIsOffForTheFirstFrameOnlyWhenTheOptionIsOn) {
    auto& g = G();
    g.showFrameRate = true;
    std::vector<bool> shown;
    Visit(3, [](int) {}, [&](int) { shown.push_back(eng::LastFrame().showFrameRate); });
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true}));
    g.showFrameRate = false;
    shown.clear();
    Visit(2, [](int) {}, [&](int) { shown.push_back(eng::LastFrame().showFrameRate); });
    EXPECT_EQ(shown, (std::vector<bool>{false, false}));
}

TEST_F(PhotoModeTest, TheScreenshotControlWorksInsideTheModeAndARequestFromTheRunIsNotCarriedIn) {
    auto& g = G();
    g.screenshotRequested = true;  // the run frame in which F11 went down
    Visit(4, [](int n) { Hold(88, n == 3); });
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder + "Screenshots")) {
        (void)entry;
        ++pictures;
    }
    // A request carried in from the run would add a second picture to the one asked for in frame
    // 3.
    EXPECT_EQ(pictures, 1);
    EXPECT_FALSE(g.screenshotRequested);
}

TEST_F(PhotoModeTest, TheFrozenSceneShowsBloodAndTheLastExplosionButNoEnemyBodyParts) {
    auto& g = G();
    g.bloodEffects = false;
    g.explosionFrame = 15;
    g.explosionFrameTime = 0;  // long over
    int j = PlacePuff({1000, 0, 1000}, 1, 1, 2, true);
    eng::FrameRecord frame;
    Visit(1, [](int) {}, [&](int) { frame = eng::LastFrame(); });
    EXPECT_TRUE(Rendered(frame, g.bloodPoolMesh(0)));
    EXPECT_TRUE(Rendered(frame, g.explosionMesh));
    EXPECT_TRUE(Rendered(frame, g.puffMesh(j))) << "blood puffs whatever the option";
    EXPECT_TRUE(Rendered(frame, g.enemyActor(1)));
    EXPECT_TRUE(Rendered(frame, g.enemyGun(1)));
    EXPECT_FALSE(Rendered(frame, g.enemyHead(1)));
    EXPECT_FALSE(Rendered(frame, g.enemyLeftLeg(2)));
    EXPECT_TRUE(Rendered(frame, g.gunFlashMesh(2)));
    EXPECT_TRUE(Rendered(frame, g.gunFlashMesh(3)));
}

TEST_F(PhotoModeTest, TheFrozenSceneCullsAtTwiceTheRunDistanceAndShowsTheSkyOnlyWithASkyBox) {
    auto& g = G();
    // The culling point: the chase camera (960, 1000) plus 1500 along +z.
    g.treeCount = 2;
    // Each tree gets its own mesh, because Rendered tells them apart by handle.
    for (int k = 1; k <= 2; ++k) g.treeMesh(k) = g.scene.CreateMesh("tree");
    g.trees(1).x = 960;
    g.trees(1).z = 2500 + 1900;  // beyond a run's 1000, inside 2000
    // This one is 2100 from the culling point at z 2500, past the limit of 2000.
    g.trees(2).x = 960;
    g.trees(2).z = 2500 + 2100;
    auto sky = [](const eng::FrameRecord& f) {
        for (const eng::Draw3D& d : f.renders)
            if (d.kind == eng::Draw3D::Kind::kSky) return true;
        return false;
    };
    eng::FrameRecord frame;
    g.skyType = 0;
    Visit(1, [](int) {}, [&](int) { frame = eng::LastFrame(); });
    EXPECT_TRUE(Rendered(frame, g.treeMesh(1)));
    EXPECT_FALSE(Rendered(frame, g.treeMesh(2)));
    EXPECT_FALSE(sky(frame));
    g.skyType = 1;
    Visit(1, [](int) {}, [&](int) { frame = eng::LastFrame(); });
    EXPECT_TRUE(sky(frame));
}

TEST_F(PhotoModeTest, TheSprayIsOrderedFarthestFirstForTheFreeCamera) {
    auto& g = G();
    for (int i = 0; i <= 19; ++i) {
        g.sprayVisible(i) = true;
        g.sprayX(i) = 960;
        g.sprayZ(i) = 1000 + 10.0f * i;
    }
    g.sprayNewest = 0;  // taken as 1
    std::vector<int> order;
    auto spray = [&](int i) -> const Mesh& { return g.sprayMesh(i); };
    Visit(1, [](int) {}, [&](int) {
        order = DrawnOf(0, 19, spray, eng::LastFrame());
    });
    EXPECT_EQ(g.sprayNewest, 1);
    // Particle 1 is farther from the free camera (at z 1000) than particle 0.
    std::vector<int> expected;
    // The twenty particles form a ring: from the newest, 1, up to 19, and then 20 - 20 = 0.
    for (int k = 1; k <= 20; ++k) expected.push_back(k > 19 ? k - 20 : k);
    EXPECT_EQ(order, expected);

    for (int i = 0; i <= 19; ++i) g.sprayZ(i) = 1000 + 10.0f * (19 - i);
    g.sprayNewest = 5;
    Visit(1, [](int) {}, [&](int) {
        order = DrawnOf(0, 19, spray, eng::LastFrame());
    });
    expected.clear();
    // Now particle 5 (z 1140) is nearer than particle 4 (z 1150), and the ring runs the other way:
    // 24 to 20 stand for 4 to 0, then come 19 down to 5, the newest last.
    for (int k = 24; k >= 5; --k) expected.push_back(k > 19 ? k - 20 : k);
    EXPECT_EQ(order, expected);
}

}  // namespace
