// The frozen camera on a course: F11 stops the run, the arrows fly a free
// camera, right Shift hands the run back exactly where it stopped.
#include <cmath>

#include <gmock/gmock.h>

#include "course_play.h"

namespace {

constexpr int kF11 = 87, kRightShift = 54, kUp = 200, kPageDown = 209;

TEST(PhotoMode, TheRunFreezesTheCameraFliesAndTheRunGoesOnWhereItStopped) {
    Script s;
    s.Frames(5).Dump("riderX riderZ cameraX cameraY cameraZ lookYaw enemyAnim");
    s.Key(kF11, true).Frames(1).Key(kF11, false);
    s.Dump("riderX riderZ photoCamX photoCamY photoCamZ photoYaw");
    s.Key(kUp, true).Frames(100).Key(kUp, false);
    s.Dump("riderX riderZ photoCamX photoCamY photoCamZ photoYaw").Add("draws");
    s.Key(kPageDown, true).Frames(400).Key(kPageDown, false).Dump("photoCamY riderX");
    s.Key(kRightShift, true).Frames(1).Key(kRightShift, false).Dump("riderX riderZ");
    s.Frames(3).Dump("riderX riderZ");

    CoursePlay play = PlayCourse("bluebird.lvl", 3, s);
    ASSERT_EQ(play.lines.size(), 8u) << play.run.out;
    const Json& run = play.lines[1];
    const Json& entered = play.lines[2];
    const Json& flown = play.lines[3];
    // The free camera starts at the chase camera, looking the way the view did.
    EXPECT_FLOAT_EQ(entered["photoCamX"].get<double>(), run["cameraX"].get<double>());
    EXPECT_FLOAT_EQ(entered["photoCamY"].get<double>(), run["cameraY"].get<double>());
    EXPECT_FLOAT_EQ(entered["photoYaw"].get<double>(), 3.14159 / 2 + run["lookYaw"].get<double>());
    EXPECT_EQ(entered["riderX"], run["riderX"]);
    // 100 frames of Up: 1.01 + 1.02 + ... + 2.00 units along the view.
    double flownX = flown["photoCamX"].get<double>() - entered["photoCamX"].get<double>();
    double flownZ = flown["photoCamZ"].get<double>() - entered["photoCamZ"].get<double>();
    EXPECT_NEAR(std::hypot(flownX, flownZ), 150.5, 0.01);
    EXPECT_NEAR(std::atan2(flownZ, flownX), flown["photoYaw"].get<double>(), 1e-4);
    EXPECT_EQ(flown["riderX"], run["riderX"]) << "the rider stands frozen";
    EXPECT_EQ(flown["riderZ"], run["riderZ"]);
    std::vector<std::string> pictures;
    for (const Json& d : play.lines[4]["draws"]) pictures.push_back(d["tex"]);
    EXPECT_THAT(pictures, ::testing::ElementsAre("credits")) << "the frozen scene shows no HUD";
    // Sinking stops above the snow, which lies far below the camera's start here.
    const Json& sunk = play.lines[5];
    EXPECT_LT(sunk["photoCamY"].get<double>(), flown["photoCamY"].get<double>());
    EXPECT_EQ(sunk["riderX"], run["riderX"]);

    // Back in the run the rider rides on from where it stood.
    double leftX = play.lines[6]["riderX"].get<double>(), leftZ = play.lines[6]["riderZ"].get<double>();
    double step = std::hypot(leftX - run["riderX"].get<double>(), leftZ - run["riderZ"].get<double>());
    EXPECT_GT(step, 0.1);
    EXPECT_LT(step, 15) << "one frame of riding, not a jump";
    EXPECT_NE(play.lines[7]["riderZ"], play.lines[6]["riderZ"]);
}

}  // namespace
