// Shooting the course's things: a snow machine shot to pieces, and a
// floodlight shot out on the night course.
#include <cmath>
#include <numbers>

#include <gmock/gmock.h>

#include "course_play.h"

namespace {

// The course tables and the plays share this seed, because the aim is worked out from the tables'
// positions and then used in a play.
constexpr int kSeed = 3;
constexpr double kUp = std::numbers::pi / 2;  // down the course
constexpr int kSettleFrames = 4;

// Plays the prefix by itself with one camera dump added and reads the last line. The script is
// copied, so the caller's stays as it was and can go on from the same frame once the pitch is
// known.
Point CameraAfter(const std::string& level, const Script& prefix) {
    Script s = prefix;
    s.Dump("cameraX cameraY cameraZ");
    CoursePlay look = PlayCourse(level, kSeed, s);
    const Json& at = look.lines.back();
    return {at["cameraX"].get<double>(), at["cameraY"].get<double>(), at["cameraZ"].get<double>()};
}

bool Played(const Json& sounds, const std::string& object, const std::string& op = "Play") {
    for (const Json& call : sounds)
        if (call["object"] == object && call["op"] == op) return true;
    return false;
}

TEST(SnowMachine, FiveUziRoundsBlowItUpAndItSmokesAfterwards) {
    const std::string course = "bluebird.lvl";
    CourseTables tables = ReadCourse(course, kSeed);
    // Must agree with the 2 written into the snowMachineDamage(2) fields below.
    const int n = 2;
    Point machine = tables.SnowMachine(n);
    RiderSpot spot = SpotFacing(machine, 150, kUp);
    Script s;
    HoldRiderFor(s, spot, kSettleFrames);
    Point barrel = machine;
    barrel.y += 42;  // the blower's barrel on its stand
    // At this point the script holds the settling frames alone, so the camera is read where it
    // will stand when the firing starts.
    spot.pitch = PitchToward(CameraAfter(course, s), barrel);
    // This sounds line comes before the firing; the one added after the loop is second in the
    // series, hence at(1) below.
    s.Add("sounds");
    // Held fire: an uzi round every third frame at 30 frames a second.
    s.Fire(true);
    // Thirteen frames hold five rounds, in frames 0, 3, 6, 9 and 12; at 3 damage a round that
    // makes 15.
    for (int i = 0; i < 13; ++i) {
        HoldRider(s, spot);
        s.Frames(1).Dump("nearestSnowMachine snowMachineDamage(2) explosionFrame weaponClip(1)");
    }
    s.Fire(false).Add("sounds");
    // Long enough for the blower's whole plume to have been blown anew.
    HoldRiderFor(s, spot, 80);
    s.Dump("plumeKind snowMachineDamage(2)");

    CoursePlay play = PlayCourse(course, kSeed, s);
    auto damage = play.Series("snowMachineDamage(2)");
    auto frame = play.Series("explosionFrame");
    // Thirteen dumps from the firing and one after the long wait.
    ASSERT_EQ(damage.size(), 14u) << play.run.out;
    std::vector<int> seen;
    for (size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(play.Series("nearestSnowMachine")[i].second, n);
        int d = damage[i].second.get<int>();
        // Keeps a value when it differs from the last one kept, so 3, 3, 3, 6 becomes 3, 6.
        if (seen.empty() || seen.back() != d) seen.push_back(d);
        // The machine explodes at the round that brings it to 15, not before.
        if (d < 15) {
            EXPECT_NE(frame[i].second, 1) << "frame " << damage[i].first;
        }
        // Picks the frame in which the damage reaches 15. The test for i == 0 comes first so that
        // damage[i - 1] is not read before the start.
        if (d == 15 && (i == 0 || damage[i - 1].second.get<int>() < 15)) {
            EXPECT_EQ(frame[i].second, 1);
        }
    }
    EXPECT_THAT(seen, ::testing::ElementsAre(3, 6, 9, 12, 15));
    EXPECT_EQ(play.Series("weaponClip(1)").back().second, 32 - 5);
    Json during = play.Series("sounds").at(1).second;
    EXPECT_TRUE(Played(during, "sndMetalClank"));
    EXPECT_TRUE(Played(during, "sndExplode"));
    EXPECT_TRUE(Played(during, "sndBlower", "Stop"));
    EXPECT_THAT(play.Last("plumeKind"), ::testing::Each(Json("smoke")));
}

TEST(Floodlight, AShotLampGoesOutAndItsLightMovesToAnotherFloodlight) {
    const std::string course = "nightshift.lvl";
    CourseTables tables = ReadCourse(course, kSeed);
    ASSERT_LT(tables.values["lightLevel"].get<double>(), 0.7);
    const int k = 5;
    Point pole = tables.Floodlight(k);
    // Far enough back that the lamps, 250 up, are within the look's reach.
    RiderSpot spot = SpotFacing(pole, 400, kUp);
    Script s;
    HoldRiderFor(s, spot, kSettleFrames);
    Point lamps = pole;
    lamps.y += 250;  // the crossbar carrying both lamps
    spot.pitch = PitchToward(CameraAfter(course, s), lamps);
    HoldRider(s, spot);
    s.Frames(1).Dump("floodlightTaken floodlightLight floodlightOut(5)").Add("sounds");
    HoldRider(s, spot);
    s.Fire(true).Frames(1).Fire(false).Dump("floodlightOut(5)").Add("sounds");
    HoldRider(s, spot);
    // The lamp counts as out in the frame of the shot itself, but who holds the lights is read one
    // frame later.
    s.Frames(1).Dump("floodlightTaken floodlightLight floodlightOut(5)");

    CoursePlay play = PlayCourse(course, kSeed, s);
    ASSERT_EQ(play.lines.size(), 6u) << play.run.out;
    const Json& before = play.lines[1];
    const Json& after = play.lines[5];
    EXPECT_EQ(before["floodlightOut(5)"], false);
    EXPECT_EQ(before["floodlightTaken"][k], true) << "the lamp in view had one of the four lights";
    EXPECT_EQ(play.lines[3]["floodlightOut(5)"], true);
    EXPECT_TRUE(Played(play.lines[4]["sounds"], "sndLightOut"));
    EXPECT_FALSE(Played(play.lines[2]["sounds"], "sndLightOut"));
    EXPECT_EQ(after["floodlightOut(5)"], true);
    EXPECT_EQ(after["floodlightTaken"][k], false);
    int lit = 0;
    for (const Json& taken : after["floodlightTaken"]) lit += taken.get<bool>();
    EXPECT_EQ(lit, 4) << "another floodlight took the light";
    EXPECT_NE(after["floodlightLight"]["position"], before["floodlightLight"]["position"]);
}

}  // namespace
