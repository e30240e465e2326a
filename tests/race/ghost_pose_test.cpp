// Where the ghost stands between the poses its replay keeps: the two poses
// about the clock blended, the heading the short way round, an animation's
// frames only within one stretch of it, and nothing past the best run's end.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math3d.h"
#include "race/ghost.h"

namespace {

constexpr float kStep = 1.0f / 15;

// A run going down +z at 300 a second, turning from just short of a half
// turn to just past it, its animation 2 wrapping from frame 19 to 1.
std::vector<GhostPose> BestRun() {
    return {{0, 100, 50, 0, 3.0f, 0, 4}, {kStep, 100, 50, 20, 3.2f, 2, 19}, {2 * kStep, 104, 48, 40, -3.0f, 2, 1},
            {3 * kStep, 104, 48, 60, -3.0f, 2, 3}};
}

struct Case {
    const char* what;
    float clock;
    bool shown;
    GhostPose expected;
};

class GhostPoseTest : public ::testing::TestWithParam<Case> {};

TEST_P(GhostPoseTest, ThePosesAboutTheClockBlended) {
    const Case& c = GetParam();
    GhostPose pose{};
    ASSERT_EQ(GhostPoseAt(BestRun(), c.clock, &pose), c.shown);
    if (!c.shown) return;
    const GhostPose& e = c.expected;
    EXPECT_NEAR(pose.x, e.x, 1e-3f);
    EXPECT_NEAR(pose.y, e.y, 1e-3f);
    EXPECT_NEAR(pose.z, e.z, 1e-3f);
    // The same heading whichever way round it is written.
    EXPECT_NEAR(std::remainder(pose.yaw - e.yaw, 2 * eng::kPi), 0, 1e-4f);
    EXPECT_EQ(pose.animation, e.animation);
    EXPECT_NEAR(pose.frame, e.frame, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GhostPoseTest,
    ::testing::Values(
        Case{"on the first pose", 0, true, {0, 100, 50, 0, 3.0f, 0, 4}},
        Case{"before the first, the first", -0.5f, true, {0, 100, 50, 0, 3.0f, 0, 4}},
        // A new animation shows its own frame from its first pose on.
        Case{"a quarter way, the animation as it was", kStep / 4, true, {0, 100, 50, 5, 3.05f, 0, 4}},
        // From 3.2 to -3.0 is 0.083 forward, not 6.2 back; frames 19 to 1
        // are the animation wrapping round, not a motion back through it.
        Case{"across the half turn the short way, a wrap unblended", 1.5f * kStep, true,
             {0, 102, 49, 30, 3.2416f, 2, 19}},
        Case{"within the animation, frames blended", 2.5f * kStep, true, {0, 104, 48, 50, -3.0f, 2, 2}},
        Case{"on the last pose", 3 * kStep, true, {0, 104, 48, 60, -3.0f, 2, 3}},
        Case{"past the last, gone", 3 * kStep + 0.01f, false, {}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(GhostPoseTest, NoPosesNoGhost) {
    GhostPose pose{};
    EXPECT_FALSE(GhostPoseAt({}, 0, &pose));
}

}  // namespace
