// Whole runs through the frame loop with scripted keys, 30 frames a second.
#include <gmock/gmock.h>

#include "frame/frame_steps.h"
#include "frame/frame.h"
#include "riding_fixture.h"

namespace {

constexpr int kJumpKey = 57;
constexpr int kSpeedKey = 42;
constexpr int kCrailKey = 46;

// Only the riding steps and the frame's own duties run: collisions, enemies,
// shots, sounds and effects stay out of these scenes.
void KeepRidingStepsOnly() {
    // The table is shared, so it is first reset to the defaults, which undoes whatever an earlier
    // test replaced.
    FrameStepTable& steps = FrameSteps();
    steps = DefaultFrameSteps();
    for (FrameStep& step : steps) {
        switch (step.number) {
            case kStepUpdateMouseLook: case kStepUpdateCameraZoom: case kStepAimRiderBones:
            case kStepCheckRenderModeKeys: case kStepPollControls: case kStepUpdateRiderRotation:
            case kStepUpdateBoardPhysics: case kStepCheckIcePlatforms: case kStepUpdateRiderAnimation:
            case kStepScoreTricksAndKills: case kStepPlaceRiderAndCamera: case kStepLeave: case kStepClearScreen:
            case kStepRenderWorld: case kStepShowFrame: case kStepTimeElapsed: case kStepCenterMouse:
            case kStepProcessWindowMessages:
                break;
            default:
                // The step keeps its place in the table and does nothing, so the order of the
                // others is unchanged.
                step.run = [] {};
        }
    }
}

class RidingScenario : public RidingWorld {
protected:
    void SetUp() override {
        RidingWorld::SetUp();
        KeepRidingStepsOnly();
        auto& g = G();
        g.keyJump = kJumpKey;
        g.keySpeed = kSpeedKey;
        g.keyLeft = 30;
        g.keyRight = 32;
        g.keyCrail = kCrailKey;
        // The actions these scenes don't use share one key code that no script here presses.
        g.keyScreenshot = g.keySong = g.keyIndy = g.keyMethod = g.keyIguana = g.keyNuclear = g.keyTail = 200;
        // About 33.3 ms a frame, matching the fixture's 30 Hz animations.
        eng::SetScriptFrameMs(1000.0 / 30);
        eng::SetScriptClock(36000);
        StandRiderAt(100, 500);
        // Set after StandRiderAt, which would put the vertical speed back to 0.
        g.vertSpeed = -5;
        g.speed = 0.3f;
    }
    // Runs frames; `each` sees the frame number just shown and may press keys.
    void Ride(int frames, const std::function<void(int)>& each) {
        // The hook counts frames, lets the test press keys, then records the current animation, so
        // history gets one entry per frame and entry i belongs to frame i + 1. Setting menuChoice
        // to 3 on the last frame makes RunGameLoop return.
        int shown = 0;
        OnFrame([&] {
            ++shown;
            each(shown);
            history.push_back(G().currentAnim);
            if (shown >= frames) G().menuChoice = 3;
        });
        RunGameLoop();
    }
    void OnFrame(std::function<void()> hook) { eng::SetFrameHook(std::move(hook)); }
    // Sees just the animation that was current when the hook ran; one that started and ended
    // between two frames would be missed.
    bool Went(const std::string& anim) const {
        return std::find(history.begin(), history.end(), anim) != history.end();
    }
    std::vector<std::string> history;
};

TEST_F(RidingScenario, CrouchJumpAndLandCleanly) {
    auto& g = G();
    float highest = 0;
    Ride(90, [&](int frame) {
        // The key is down after frames 1 to 19 and let go at frame 20. Holding it brings the
        // crouch and releasing it the jump.
        eng::ScriptKey(kJumpKey, frame < 20);  // crouch, then let go to jump
        // Measured from the ground under the rider at that moment, so the 2 units of ride height
        // are included.
        highest = std::max(highest, g.riderY - g.groundHeight);
    });
    EXPECT_TRUE(Went("GoingToHunched"));
    EXPECT_TRUE(Went("MainHunched"));
    EXPECT_TRUE(Went("Jumping"));
    EXPECT_TRUE(Went("Airborne"));
    EXPECT_TRUE(Went("AirborneToGoing"));
    EXPECT_FALSE(Went("WipeoutMajor") || Went("WipeoutMinor"));
    // The rise is 3.5 * 3.5 / (2 * 0.2) = 30.6, so a limit of 25 leaves room for the effect of
    // whole-frame steps.
    EXPECT_GT(highest, 25.0f);  // 3.5 up, 0.2 gravity: about 30 above the ride height
    EXPECT_FALSE(g.airborne);
    EXPECT_EQ(g.trickScore, 0);  // a straight jump
    EXPECT_TRUE(g.trickScored);
    EXPECT_EQ(g.currentAnim, "MainGoing");
}

TEST_F(RidingScenario, LandingWithAGrabHeldCrashesThenTheRiderGetsUpAndPushesOff) {
    auto& g = G();
    Ride(260, [&](int frame) {
        eng::ScriptKey(kJumpKey, frame < 20);
        // Down after frames 37 to 69. The grab has to start in the air and outlast the landing, or
        // there would be no crash to test.
        eng::ScriptKey(kCrailKey, frame > 36 && frame < 70);  // still grabbing at touchdown
        // Pressed from frame 151 on, to make the rider push off once he is up again.
        eng::ScriptKey(kSpeedKey, frame > 150);
    });
    EXPECT_TRUE(Went("Trick-Crail1"));
    EXPECT_TRUE(Went("Trick-Crail2"));
    // Either kind of crash will do; the scene doesn't fix which one the landing speed leads to.
    EXPECT_TRUE(Went("WipeoutMinor") || Went("WipeoutMajor"));
    EXPECT_NEAR(g.health, 0.85f, 1e-6);
    EXPECT_TRUE(Went("WipeoutExtension"));
    EXPECT_TRUE(Went("WipeoutGetup1"));
    EXPECT_TRUE(Went("WipeoutGetup2"));
    EXPECT_TRUE(Went("MainIdle"));
    EXPECT_TRUE(Went("SpeedStruggle"));
    EXPECT_FALSE(g.wipedOut);
    EXPECT_EQ(g.trickScore, 0);  // a crashed flight scores nothing
    // On failure, prints the animation of each frame, numbered from 1 like the frame numbers in
    // the script above.
    if (::testing::Test::HasFailure())
        for (size_t i = 0; i < history.size(); ++i) printf("%zu %s\n", i + 1, history[i].c_str());
}

}  // namespace
