/*
 * Checks the camera that follows the rider, the pose given to the rider model, the view after a
 * death and the spreading of blood pools. UpdateCameraZoom turns wheel movement into
 * cameraDistance, and PlaceRiderAndCamera uses that distance and the rider's angles to place model
 * and camera once a frame. When currentAnim is "Dead", the same call circles the body instead and,
 * after a wait, opens the pause menu through a replaceable hook. The results are read partly from
 * G() and partly from the engine's own world objects.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/math3d.h"
#include "engine/world.h"
#include "rider/rider.h"
#include "screens/screens.h"
#include "rider/death_view.h"
#include "riding_fixture.h"
#include "frame/frame.h"
#include "state/numbers.h"

namespace {

// Replaces the death view's pause menu with a counter, so a test can see how often it opens
// without running it. The lambda captures this fixture, so TearDown has to put RunPauseMenu back
// before the fixture is gone.
class ChaseCamera : public RidingWorld {
protected:
    void SetUp() override {
        RidingWorld::SetUp();
        StandRiderAt(400, 400);
        pauseMenus = 0;
        DeathViewPauseMenu() = [this] { ++pauseMenus; };
    }
    void TearDown() override {
        DeathViewPauseMenu() = RunPauseMenu;
        RidingWorld::TearDown();
    }
    int pauseMenus = 0;
};

TEST_F(ChaseCamera, AWheelStepZoomsByTwoThenOneAndClampsEveryChange) {
    auto& g = G();
    g.cameraDistance = 30;
    g.prevMouseWheel = 0;
    g.mouseWheel = 120;  // forward: pulls the camera in
    UpdateCameraZoom();
    EXPECT_FLOAT_EQ(g.cameraDistance, 28);
    // The wheel movement is the difference between the two fields. Making them equal means no new
    // step, so the zoom coasts on: 30, 28, 27, then it stops.
    g.prevMouseWheel = g.mouseWheel;
    UpdateCameraZoom();
    EXPECT_FLOAT_EQ(g.cameraDistance, 27);
    UpdateCameraZoom();
    EXPECT_FLOAT_EQ(g.cameraDistance, 27);
    EXPECT_EQ(g.zoomSpeed, 0.0f);

    // Backward steps push it out, never past 80.
    for (int i = 0; i < 60; ++i) {
        g.prevMouseWheel = g.mouseWheel;
        g.mouseWheel -= 120;
        UpdateCameraZoom();
        ASSERT_LE(g.cameraDistance, 80.0f);
    }
    EXPECT_FLOAT_EQ(g.cameraDistance, 80);
    for (int i = 0; i < 60; ++i) {
        g.prevMouseWheel = g.mouseWheel;
        g.mouseWheel += 120;
        UpdateCameraZoom();
        ASSERT_GE(g.cameraDistance, 20.0f);
    }
    EXPECT_FLOAT_EQ(g.cameraDistance, 20);
}

TEST_F(ChaseCamera, ANewStepWhileMovingSetsTheZoomBackToThree) {
    auto& g = G();
    g.cameraDistance = 50;
    // The step replaces the old speed with 3 instead of adding to it. One unit is lost before the
    // move, so the distance goes from 50 to 52 and the speed is left at 2.
    g.zoomSpeed = 1.0f;  // still moving out
    g.prevMouseWheel = 0;
    g.mouseWheel = -120;
    UpdateCameraZoom();
    EXPECT_FLOAT_EQ(g.zoomSpeed, 2.0f);
    EXPECT_FLOAT_EQ(g.cameraDistance, 52);
}

TEST_F(ChaseCamera, TheCameraTrailsTheTravelDirectionAndLooksAlongTheMouseLook) {
    auto& g = G();
    g.cameraDistance = 80;
    g.ang = 0.5f;
    g.turnchar = 2.0f;  // the board spinning in the air does not move the camera
    g.lookYaw = 0.2f;
    g.lookPitch = 0.3f;
    g.mouseInvert = -1;
    g.riderY = 50;
    PlaceRiderAndCamera();
    EXPECT_FLOAT_EQ(g.cameraY, 92.0f);  // 80 / 2.5 + 10 above the rider
    EXPECT_NEAR(g.cameraX, 400 - 80 * std::cos(0.5f), 1e-3);
    EXPECT_NEAR(g.cameraZ, 400 - 80 * std::sin(0.5f), 1e-3);
    Vector eye = g.camera.GetPosition();
    Vector look = g.camera.GetLookAt();
    EXPECT_NEAR(eye.x, g.cameraX, 1e-3);
    // The yaw is ang + lookYaw = 0.7. The horizontal part is not shortened by the pitch, so the
    // vector is longer than 1, about 1.04, and must be divided by its length to match a look-at
    // point one unit from the eye.
    float ux = std::cos(0.7f), uy = -std::sin(0.3f), uz = std::sin(0.7f);
    float n = std::sqrt(ux * ux + uy * uy + uz * uz);
    EXPECT_NEAR(look.x - eye.x, ux / n, 1e-4);
    EXPECT_NEAR(look.y - eye.y, uy / n, 1e-4);
    EXPECT_NEAR(look.z - eye.z, uz / n, 1e-4);
}

TEST_F(ChaseCamera, TheModelSinksAndLeansIntoACarve) {
    auto& g = G();
    g.speed = 0.4f;
    // At speed 0.4 this is the full turn rate to the right, so the sink of 1.6 and the lean of 16
    // degrees are those of the hardest carve at that speed.
    g.turnRate = -0.002f;
    g.turnchar = kRoundedPi / 2;
    g.flipAngle = 100;
    PlaceRiderAndCamera();
    const eng::ActorObject& rider = eng::TheWorld().actors.Get(g.riderModel.handle(), "test");
    EXPECT_NEAR(rider.transform.position.y, g.riderY - 1.6f, 1e-4);
    EXPECT_NEAR(rider.transform.rotation.y, eng::kPi, 1e-4);  // 270 - 90 degrees
    EXPECT_NEAR(rider.transform.rotation.z, 16 * eng::kPi / 180, 1e-4);
    EXPECT_FLOAT_EQ(g.riderModel.GetBoneController(4), -9.0f);
}

TEST_F(ChaseCamera, DeadTheCameraCirclesTheBodyAndThePauseMenuOpensOnceAfterTenSeconds) {
    auto& g = G();
    g.currentAnim = "Dead";
    g.deathTime = 1000;
    g.orbitAngle = 0;
    g.riderModel.SetPosition(400, 2, 400);
    double clock = 1000;
    for (int frame = 0; frame < 600; ++frame) {  // 20 seconds at 30 frames a second
        eng::SetScriptClock(clock);
        PlaceRiderAndCamera();
        // Frame 290 is about 9.7 seconds after the death, just short of the ten-second wait.
        if (frame == 290) {
            EXPECT_EQ(pauseMenus, 0) << "before ten seconds";
        }
        clock += 1.0 / 30;
    }
    EXPECT_EQ(pauseMenus, 1);
    // Opening the menu moves deathTime far beyond the clock, which ends near 1020. That keeps the
    // menu from opening again in the remaining frames.
    EXPECT_GT(g.deathTime, 2000.0f);
    EXPECT_NEAR(g.orbitAngle, 600 * 0.02f, 1e-3);

    // The orbit: 35 out along the angle, 25 up, looking at the body.
    Vector eye = g.camera.GetPosition();
    EXPECT_NEAR(eye.x, 400 + 35 * std::cos(g.orbitAngle), 1e-2);
    EXPECT_NEAR(eye.y, 27, 1e-3);
    EXPECT_NEAR(eye.z, 400 + 35 * std::sin(g.orbitAngle), 1e-2);
    // The listener rides with it.
    const eng::SoundListenerState& ear = eng::TheWorld().listener;
    EXPECT_NEAR(ear.position.x, eye.x * 0.01f, 1e-4);
    EXPECT_NEAR(ear.position.y, eye.y * 0.01f, 1e-4);
    // The listener's front is taken from the camera matrix with x and z negated but y unchanged,
    // and its position is the camera's scaled by 0.01.
    Matrix4 m = g.camera.GetMatrix();
    EXPECT_NEAR(ear.front.x, -m.At(3, 1), 1e-5);
    EXPECT_NEAR(ear.front.y, m.At(3, 2), 1e-5);
    EXPECT_NEAR(ear.front.z, -m.At(3, 3), 1e-5);
    EXPECT_NEAR(ear.top.y, m.At(2, 2), 1e-5);
}

TEST_F(ChaseCamera, BloodPoolsSpreadFasterWhileTheRiderLives) {
    auto& g = G();
    // Only growth values between 0 and 1 spread. A living rider's pool gains 0.01 a frame and the
    // mesh is scaled to ten times the growth, so 0.11 shows as 1.1.
    g.bloodPoolGrowth(3) = 0.1f;
    g.bloodPoolGrowth(4) = -1;  // a splat does not spread
    g.bloodPoolGrowth(5) = 1;   // full size
    PlaceRiderAndCamera();
    EXPECT_NEAR(g.bloodPoolGrowth(3), 0.11f, 1e-6);
    const eng::MeshObject& pool = eng::TheWorld().meshes.Get(g.bloodPoolMesh(3).handle(), "test");
    EXPECT_NEAR(pool.transform.scale.x, 1.1f, 1e-5);
    EXPECT_NEAR(pool.transform.scale.z, 1.1f, 1e-5);
    EXPECT_EQ(g.bloodPoolGrowth(4), -1.0f);
    EXPECT_EQ(g.bloodPoolGrowth(5), 1.0f);

    // Under a dead rider a new pool takes 225 frames to reach full size.
    g.currentAnim = "Dead";
    // A death time far in the future keeps the pause menu closed during this long loop. From 0.1
    // to 1 in 225 frames is 0.004 a frame, against 0.01 while the rider lives.
    g.deathTime = 1e9f;
    g.bloodPoolGrowth(3) = 0.1f;
    int frames = 0;
    while (g.bloodPoolGrowth(3) < 1 && frames < 1000) {
        PlaceRiderAndCamera();
        ++frames;
    }
    EXPECT_NEAR(frames, 225, 1);
    EXPECT_NEAR(pool.transform.scale.x, 10.0f, 0.05f);
}

}  // namespace
