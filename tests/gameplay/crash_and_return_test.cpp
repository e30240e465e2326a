// Riding into the course's things and off the course: a tree stops the rider,
// and a bank too steep to ride hands the rider back to the nearest path node.
#include <cmath>
#include <numbers>

#include <gmock/gmock.h>

#include "course_play.h"

namespace {

// The same course and seed go to ReadCourse and PlayCourse, so the tables describe the things the
// rider will meet.
constexpr const char* kCourse = "bluebird.lvl";
constexpr int kSeed = 3;
// The heading toward larger z: its cosine is 0 and its sine 1.
constexpr double kUp = std::numbers::pi / 2;

// Unlike HoldRider this gives the rider a speed and is written once, so the game moves it freely
// from the next frame on.
void LaunchRider(Script& s, double x, double z, double heading, double speed) {
    s.Set("riderX", x).Set("riderZ", z).Set("riderY", -100000).Set("vertSpeed", 0);
    s.Set("ang", heading).Set("turnchar", heading).Set("turnRate", 0).Set("speed", speed).Set("Slope", 0);
}

TEST(Crash, ATreeInTheWayWipesTheRiderOutAndThrowsItBack) {
    CourseTables tables = ReadCourse(kCourse, kSeed);
    // A tree standing alone, so that only it can be struck.
    int tree = 0;
    // Takes the first tree whose nearest neighbour is more than 80 units away. The tree number
    // doubles as the stop condition, and a 0 left at the end means there was none.
    for (int i = 1; i <= tables.Count("treeCount") && tree == 0; ++i) {
        double nearest = 1e30;
        for (int j = 1; j <= tables.Count("treeCount"); ++j)
            if (j != i) nearest = std::min(nearest, GroundDistance(tables.Tree(i), tables.Tree(j)));
        if (nearest > 80) tree = i;
    }
    ASSERT_GT(tree, 0);
    Point t = tables.Tree(tree);
    Script s;
    LaunchRider(s, t.x, t.z - 40, kUp, 0.3);
    for (int i = 0; i < 12; ++i) s.Frames(1).Dump("riderX riderZ speed currentAnim health wipedOut");

    CoursePlay play = PlayCourse(kCourse, kSeed, s);
    auto anim = play.Series("currentAnim");
    auto z = play.Series("riderZ");
    ASSERT_EQ(anim.size(), 12u) << play.run.out;
    size_t crash = 0;
    while (crash < anim.size() && anim[crash].second != "Collision") ++crash;
    ASSERT_LT(crash, anim.size()) << "the rider rode through tree " << tree;
    // The next check reads the frame before the crash, so the crash can't be allowed in the first
    // dumped frame.
    ASSERT_GT(crash, 0u);
    EXPECT_LT(z[crash].second.get<double>(), z[crash - 1].second.get<double>()) << "thrown back up the slope";
    EXPECT_LT(play.Series("speed")[crash].second.get<double>(), 0);
    EXPECT_EQ(play.Series("wipedOut")[crash].second, true);
    // One strike takes 0.1 from a full health of 1. The same value in the last frame shows that
    // the rider, thrown back, wasn't hit again.
    EXPECT_NEAR(play.Series("health")[crash].second.get<double>(), 0.9, 1e-6);
    EXPECT_NEAR(play.Series("health").back().second.get<double>(), 0.9, 1e-6) << "struck once";
    for (const auto& [frame, at] : z) EXPECT_LT(at.get<double>(), t.z) << "never past the tree, frame " << frame;
}

TEST(ReturnToCourse, RidingUpTheBankPutsTheRiderBackOnTheNearestNode) {
    CourseTables tables = ReadCourse(kCourse, kSeed);
    const int start = 20;
    Point node = tables.PathNode(start);
    Script s;
    // Straight across the course at full speed, into the bank wall beside it.
    LaunchRider(s, node.x, node.z, 0, 0.4);
    for (int i = 0; i < 80; ++i) s.Frames(1).Dump("riderX riderZ ang speed Slope returnStartTime pathNodeHeading");

    CoursePlay play = PlayCourse(kCourse, kSeed, s);
    auto back = play.Series("returnStartTime");
    ASSERT_EQ(back.size(), 80u) << play.run.out;
    // The start time stays 0 until a return begins, so the first other value marks the frame in
    // which the rider was moved.
    size_t ret = 0;
    while (ret < back.size() && back[ret].second.get<double>() == 0) ++ret;
    ASSERT_LT(ret, back.size()) << "the rider was never returned";
    ASSERT_GT(ret, 0u);
    const Json& away = play.lines[1 + ret - 1];
    const Json& home = play.lines[1 + ret];
    EXPECT_GT(away["Slope"].get<double>(), 50) << "returned only from ground too steep to ride";
    Point where{away["riderX"].get<double>(), 0, away["riderZ"].get<double>()};
    EXPECT_GT(GroundDistance(where, node), 200) << "the rider had left the course";
    // The node is worked out from the last position before the jump, since afterwards the rider
    // already stands on it.
    int n = tables.NearestPathNode(where);
    EXPECT_NEAR(home["riderX"].get<double>(), tables.At("pathNodeX", n), 1e-3);
    EXPECT_NEAR(home["riderZ"].get<double>(), tables.At("pathNodeZ", n), 1e-3);
    double h = home["pathNodeHeading"][n - 1].get<double>();
    // A node's heading is measured from the z axis, so 0 means facing 1.570795. The rounded
    // 3.14159 is needed: kUp would be about 0.0000013 off, more than this comparison allows at
    // that size.
    EXPECT_FLOAT_EQ(home["ang"].get<double>(), 3.14159 / 2 - h) << "facing along node " << n;
    // The rider is held at the node through the two fades, then rides on at 0.25.
    auto x = play.Series("riderX");
    auto speed = play.Series("speed");
    // Exact equality works as the test for being held, because an unmoved rider dumps the same
    // number each frame; the first different x ends the hold.
    size_t rides = ret;
    while (rides < x.size() && x[rides].second == home["riderX"]) ++rides;
    ASSERT_LT(rides, x.size()) << "still frozen at the node";
    // Two fades of half a second make 30 frames, and the limit of 25 leaves some room.
    EXPECT_GE(rides - ret, 25u) << "two half-second fades at 30 frames a second";
    EXPECT_NEAR(speed[rides - 1].second.get<double>(), 0.25, 1e-6);
}

TEST(ReturnToCourse, TheFadeCoversTheJumpWithTheFourResetPictures) {
    CourseTables tables = ReadCourse(kCourse, kSeed);
    Point node = tables.PathNode(20);
    Script s;
    LaunchRider(s, node.x, node.z, 0, 0.4);
    // Each frame asks for a dump and a draw list, so the loop below picks lines by content and not
    // by position.
    for (int i = 0; i < 60; ++i) s.Frames(1).Dump("returnStartTime").Add("draws");
    CoursePlay play = PlayCourse(kCourse, kSeed, s);
    int fadeFrames = 0;
    for (const Json& line : play.lines) {
        if (!line.contains("draws")) continue;
        std::vector<std::string> pictures;
        // Draws without a texture name are passed over. A frame counts as part of the fade once
        // reset1 is drawn, and then all four pictures must be there.
        for (const Json& d : line["draws"])
            if (d.contains("tex") && d["tex"].is_string()) pictures.push_back(d["tex"]);
        if (std::find(pictures.begin(), pictures.end(), "reset1") == pictures.end()) continue;
        ++fadeFrames;
        EXPECT_THAT(pictures, ::testing::IsSupersetOf({"reset1", "reset2", "reset3", "reset4"}));
    }
    EXPECT_GE(fadeFrames, 25);
}

}  // namespace
