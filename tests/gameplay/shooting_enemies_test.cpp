// Shooting the guards of a generated course: the rider stands on the course
// about 820 units short of a guard, so the point the game aims its model sets
// at lies on the guard, and the crosshair is put on a body part.
#include <gmock/gmock.h>

#include "course_play.h"

namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Eq;

constexpr const char* kCourse = "bluebird.lvl";
constexpr int kSeed = 3;
constexpr double kStandoff = 820;  // with the camera 30 behind: the aim point 850 ahead lands on the guard
constexpr double kHeadHeight = 25;   // above a guard's feet, through the helmet
constexpr double kChestHeight = 17;  // through the chest, which both arms' zones cover
constexpr int kSettleFrames = 4;

class ShootingEnemies : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tables_ = new CourseTables(ReadCourse(kCourse, kSeed)); }
    static void TearDownTestSuite() { delete tables_; }

    // The spot on the course before guard e, facing it.
    RiderSpot SpotBefore(int e) const {
        Point guard = tables_->Enemy(e);
        Point node = tables_->PathNode(tables_->PathNodeAbout(guard, kStandoff));
        return SpotFacing(guard, kStandoff, HeadingFrom(node, guard));
    }

    // The pitch that puts the crosshair `height` above guard e's feet, read
    // from a run held at `spot` through the same frames as `prefix`.
    double PitchAt(const Script& prefix, int e, double height) const {
        Script s = prefix;
        s.Dump("cameraX cameraY cameraZ enemyStartY(" + std::to_string(e) + ") setEnemy");
        CoursePlay look = PlayCourse(kCourse, kSeed, s);
        const Json& at = look.lines.back();
        EXPECT_THAT(at["setEnemy"], Contains(e)) << "guard " << e << " is not shown by a model set";
        Point camera{at["cameraX"].get<double>(), at["cameraY"].get<double>(), at["cameraZ"].get<double>()};
        Point target = tables_->Enemy(e);
        target.y = at["enemyStartY(" + std::to_string(e) + ")"].get<double>() + height;
        return PitchToward(camera, target);
    }

    // One press of the fire button held for the coming frame.
    static void FireOnce(Script& s, const RiderSpot& spot) {
        HoldRider(s, spot);
        s.Fire(true).Frames(1).Fire(false);
    }

    static std::string Guard(const char* field, int e) { return std::string(field) + "(" + std::to_string(e) + ")"; }

    static CourseTables* tables_;
};

CourseTables* ShootingEnemies::tables_ = nullptr;

TEST_F(ShootingEnemies, AnUziRoundInTheHeadKillsWithAHeadshotLabelAndScore) {
    const int e = 3;
    RiderSpot spot = SpotBefore(e);
    Script s;
    HoldRiderFor(s, spot, kSettleFrames);
    spot.pitch = PitchAt(s, e, kHeadHeight);
    FireOnce(s, spot);
    s.Dump(Guard("enemyHealth", e) + " enemyAnim setEnemy killName killAnnounce killScore currentWeapon weaponClip(1)");
    HoldRider(s, spot);
    s.Frames(1).Dump("killScore");

    CoursePlay play = PlayCourse(kCourse, kSeed, s);
    ASSERT_EQ(play.lines.size(), 3u) << play.run.out;
    const Json& shot = play.lines[1];
    EXPECT_EQ(shot["currentWeapon"], 1);
    EXPECT_EQ(shot["weaponClip(1)"], 31);
    EXPECT_EQ(shot[Guard("enemyHealth", e)], 0) << "15 less the uzi's 3 times 5";
    int k = shot["setEnemy"][0] == e ? 0 : 1;
    EXPECT_EQ(shot["enemyAnim"][k], "StandingHeadshot");
    EXPECT_EQ(shot["killName"], "Headshot");
    EXPECT_EQ(shot["killAnnounce"], true);
    EXPECT_EQ(shot["killScore"], 0) << "a kill on the ground is scored in the next frame";
    EXPECT_EQ(play.lines[2]["killScore"], 400);
}

// On a 21:9 screen with the wide picture the scene is wider, not moved: the
// crosshair stands in the middle of the 1820-wide picture and the round
// still goes where it points.
TEST_F(ShootingEnemies, OnAWidePictureTheRoundStillGoesWhereTheCrosshairIs) {
    const int e = 3;
    RiderSpot spot = SpotBefore(e);
    Script s;
    HoldRiderFor(s, spot, kSettleFrames);
    spot.pitch = PitchAt(s, e, kHeadHeight);
    HoldRider(s, spot);
    s.Frames(1).Add("draws");
    FireOnce(s, spot);
    s.Dump(Guard("enemyHealth", e) + " killName");

    const std::string wide = "wide-picture = on\nfullscreen = off\nwindow-width = 2560\nwindow-height = 1080\n";
    CoursePlay play = PlayCourse(kCourse, kSeed, s, wide);
    ASSERT_EQ(play.lines.size(), 3u) << play.run.out;
    int crosshairs = 0;
    for (const Json& d : play.lines[1]["draws"]) {
        if (d.value("tex", "") != "crosshair") continue;
        ++crosshairs;
        EXPECT_EQ((d["x1"].get<double>() + d["x2"].get<double>()) / 2, 1820 / 2) << d;
        EXPECT_EQ((d["y1"].get<double>() + d["y2"].get<double>()) / 2, 768 / 2) << d;
    }
    EXPECT_EQ(crosshairs, 1);
    EXPECT_EQ(play.lines[2][Guard("enemyHealth", e)], 0);
    EXPECT_EQ(play.lines[2]["killName"], "Headshot");
}

TEST_F(ShootingEnemies, ChestRoundsWoundThenKillAndTheCorpseLiesInItsBlood) {
    const int e = 3;
    RiderSpot spot = SpotBefore(e);
    Script s;
    HoldRiderFor(s, spot, kSettleFrames);
    spot.pitch = PitchAt(s, e, kChestHeight);
    s.Dump("bloodPoolIndex");
    FireOnce(s, spot);
    s.Dump(Guard("enemyHealth", e) + " enemyAnim setEnemy killName");
    HoldRiderFor(s, spot, 3);
    FireOnce(s, spot);
    s.Dump(Guard("enemyHealth", e) + " enemyAnim setEnemy killName killAnnounce");
    HoldRider(s, spot);
    s.Frames(1).Dump("killScore");
    // The slowest death animation has played through after 50 frames at 30 a second.
    HoldRiderFor(s, spot, 60);
    s.Dump("enemyAnim setEnemy setCorpse bloodPoolIndex bloodPoolGrowth " + Guard("enemyHealth", e));

    CoursePlay play = PlayCourse(kCourse, kSeed, s);
    ASSERT_EQ(play.lines.size(), 6u) << play.run.out;
    const Json& wounded = play.lines[2];
    int k = wounded["setEnemy"][0] == e ? 0 : 1;
    // Both arms' zones take the round: 15 less 2 times 3, twice; the right arm is tested last.
    EXPECT_EQ(wounded[Guard("enemyHealth", e)], 3);
    EXPECT_EQ(wounded["enemyAnim"][k], "StandingShotRightArm");
    EXPECT_EQ(wounded["killName"], "");

    const Json& killed = play.lines[3];
    EXPECT_EQ(killed["setEnemy"][k], e);
    EXPECT_LT(killed[Guard("enemyHealth", e)].get<int>(), 1);
    EXPECT_THAT(killed["enemyAnim"][k], AnyOf(Eq("StandingFallDead"), Eq("StandingSlumpDead")));
    EXPECT_EQ(killed["killName"], "Kill");
    EXPECT_EQ(killed["killAnnounce"], true);
    EXPECT_EQ(play.lines[4]["killScore"], 200);

    const Json& later = play.lines[5];
    EXPECT_EQ(later["setEnemy"][k], e);
    EXPECT_EQ(later["setCorpse"][k], true);
    int pool = later["bloodPoolIndex"].get<int>();
    // From this far the crosshair meets the snow well beyond the guard, so no
    // splat is laid: the one new pool is the corpse's, and it spreads.
    EXPECT_EQ(pool, (play.lines[1]["bloodPoolIndex"].get<int>() + 1) % 11);
    EXPECT_GT(later["bloodPoolGrowth"][pool].get<double>(), 0.1);
}

TEST_F(ShootingEnemies, ASecondKillWithinThreeSecondsIsADoubleKill) {
    const int first = 3, second = 4;
    RiderSpot spot = SpotBefore(first);
    Script s;
    HoldRiderFor(s, spot, kSettleFrames);
    spot.pitch = PitchAt(s, first, kHeadHeight);
    FireOnce(s, spot);
    s.Dump("killName killScore");
    // Turn on the spot to the next guard down the course and let the model sets follow the view.
    RiderSpot turned = spot;
    Point camera{spot.x, 0, spot.z};
    turned.heading = HeadingFrom(camera, tables_->Enemy(second));
    turned.pitch = -0.2;
    HoldRiderFor(s, turned, 6);
    turned.pitch = PitchAt(s, second, kHeadHeight);
    FireOnce(s, turned);
    s.Dump("killName lastKillTime enemyAnim setEnemy " + Guard("enemyHealth", second));
    HoldRider(s, turned);
    s.Frames(1).Dump("killScore");

    CoursePlay play = PlayCourse(kCourse, kSeed, s);
    ASSERT_EQ(play.lines.size(), 4u) << play.run.out;
    EXPECT_EQ(play.lines[1]["killName"], "Headshot");
    const Json& again = play.lines[2];
    EXPECT_EQ(again[Guard("enemyHealth", second)], 0);
    EXPECT_EQ(again["killName"], "DoubleKill");
    EXPECT_EQ(play.lines[3]["killScore"], 400 + 600);
}

}  // namespace
