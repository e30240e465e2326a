/*
 * Checks how scripted keyboard and mouse input ends up in the shared state. PollControls maps the
 * configured keys to held flags, UpdateMouseLook reads movement, buttons and wheel, and
 * CheckRenderModeKeys switches the scene's render mode. Scripted keys and buttons stay down until
 * they are released, so each test releases what it no longer wants.
 */
#include <gmock/gmock.h>

#include "engine/world.h"
#include "rider/rider.h"
#include "riding_fixture.h"

namespace {

class Controls : public RidingWorld {};

TEST_F(Controls, EachHeldFlagFollowsItsKeyAndOneKeyMaySetTwoControls) {
    auto& g = G();
    g.keyJump = 57;
    g.keySpeed = 42;
    g.keyLeft = 30;
    g.keyRight = 32;
    g.keyScreenshot = 88;
    g.keySong = 49;
    g.keyCrail = 2;
    g.keyIndy = 3;
    g.keyMethod = 4;
    g.keyIguana = 5;
    g.keyNuclear = 6;
    g.keyTail = 2;  // shares the Crail key

    eng::ScriptKey(2, true);
    eng::ScriptKey(57, true);
    PollControls();
    EXPECT_TRUE(g.crailHeld);
    EXPECT_TRUE(g.tailHeld);
    EXPECT_TRUE(g.jumpHeld);
    EXPECT_FALSE(g.speedHeld || g.leftHeld || g.rightHeld || g.screenshotRequested || g.nextSongHeld ||
                 g.indyHeld || g.methodHeld || g.iguanaHeld || g.nuclearHeld);

    // The flags follow the keys on each poll and do not latch, so one release clears both controls
    // that share key 2.
    eng::ScriptKey(2, false);
    eng::ScriptKey(57, false);
    eng::ScriptKey(88, true);
    PollControls();
    EXPECT_FALSE(g.crailHeld || g.tailHeld || g.jumpHeld);
    EXPECT_TRUE(g.screenshotRequested);
}

TEST_F(Controls, MouseTurnsTheLookAnglesUpToTheirLimits) {
    auto& g = G();
    g.mouseSensitivity = 0.005f;
    g.lookYaw = 0;
    g.lookPitch = 0;

    eng::ScriptMouseMove(-160, 0);  // left raises the yaw: 160 units is the whole range
    UpdateMouseLook();
    EXPECT_NEAR(g.lookYaw, 0.8f, 1e-6);

    // The yaw is already at its limit and stays there; the pitch would move by 500 * 0.005 = 2.5
    // and is cut to 0.7.
    eng::ScriptMouseMove(-50, -500);
    UpdateMouseLook();
    EXPECT_FLOAT_EQ(g.lookYaw, 0.8f);
    EXPECT_FLOAT_EQ(g.lookPitch, 0.7f);

    // The 20 units give 0.1 straight off the limit. If the excess of the last move had been
    // stored, the look would seem stuck until it was used up.
    eng::ScriptMouseMove(20, 20);  // moving back moves at once
    UpdateMouseLook();
    EXPECT_NEAR(g.lookYaw, 0.7f, 1e-6);
    EXPECT_NEAR(g.lookPitch, 0.6f, 1e-6);

    eng::ScriptMouseMove(1000, 1000);
    UpdateMouseLook();
    EXPECT_FLOAT_EQ(g.lookYaw, -0.8f);
    EXPECT_FLOAT_EQ(g.lookPitch, -0.7f);
}

TEST_F(Controls, LookTurnsWithTheFrameTimeFactor) {
    auto& g = G();
    g.mouseSensitivity = 0.002f;
    g.lookYaw = 0;
    g.TimeElapsed = 2.0f;
    // 50 * 0.002 * 2.0 = 0.2, negative because moving right lowers the yaw.
    eng::ScriptMouseMove(50, 0);
    UpdateMouseLook();
    EXPECT_NEAR(g.lookYaw, -0.2f, 1e-6);
}

TEST_F(Controls, MouseButtonsAndWheelAreReadWithThePreviousWheel) {
    auto& g = G();
    eng::ScriptWheel(120);
    eng::ScriptButton(1, true);
    UpdateMouseLook();
    EXPECT_TRUE(g.fireHeld);
    EXPECT_FALSE(g.switchHeld);
    EXPECT_EQ(g.mouseWheel, 120);
    EXPECT_EQ(g.prevMouseWheel, 0);

    eng::ScriptButton(1, false);
    eng::ScriptButton(2, true);
    // No wheel event came in between, yet the previous value moves up to 120. The next zoom update
    // therefore sees no difference and one step is not counted twice.
    UpdateMouseLook();
    EXPECT_FALSE(g.fireHeld);
    EXPECT_TRUE(g.switchHeld);
    EXPECT_EQ(g.prevMouseWheel, 120);
}

TEST_F(Controls, RenderModeKeysWithF5AppliedLast) {
    struct Case {
        std::vector<int> keys;
        int mode;
    } cases[] = {{{61}, 2}, {{62}, 1}, {{63}, 3}, {{61, 63}, 3}, {{61, 62}, 1}};
    for (const Case& c : cases) {
        G().scene.SetRenderMode(3);
        for (int k : c.keys) eng::ScriptKey(k, true);
        CheckRenderModeKeys();
        EXPECT_EQ(eng::TheWorld().scene.renderMode, c.mode);
        // A key left down would take part in the next case.
        for (int k : c.keys) eng::ScriptKey(k, false);
    }
}

}  // namespace
