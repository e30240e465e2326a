// The guards shoot back: the rider held within 33.3 units of a guard, where
// every shot hits, until the guard has raised its gun and fired.
#include <numbers>

#include <gmock/gmock.h>

#include "course_play.h"

namespace {

constexpr const char* kCourse = "bluebird.lvl";
constexpr int kSeed = 3;
constexpr double kClose = 25;
constexpr int kWatchFrames = 150;

struct GunCase {
    const char* name;
    int weapon;     // of the guard
    double damage;  // to the rider's health of 1.0
    const char* sound;
};

void PrintTo(const GunCase& c, std::ostream* os) { *os << c.name; }

class EnemyFire : public ::testing::TestWithParam<GunCase> {};

TEST_P(EnemyFire, EveryCloseShotHitsTheRiderWithTheGunsDamage) {
    const GunCase& c = GetParam();
    CourseTables tables = ReadCourse(kCourse, kSeed);
    int e = 0;
    for (int i = 1; i <= tables.Count("enemyCount") && e == 0; ++i)
        if (tables.At("enemyWeapon", i) == c.weapon) e = i;
    ASSERT_GT(e, 0) << "the course has no guard with that gun";

    RiderSpot spot = SpotFacing(tables.Enemy(e), kClose, std::numbers::pi / 2);
    Script s;
    s.Add("sounds");
    for (int i = 0; i < kWatchFrames; ++i) {
        HoldRider(s, spot);
        s.Frames(1).Dump("health currentAnim setEnemy enemyAnim puffIsBlood wipedOut");
    }
    s.Add("sounds");
    CoursePlay play = PlayCourse(kCourse, kSeed, s);

    auto health = play.Series("health");
    auto anim = play.Series("currentAnim");
    ASSERT_EQ(health.size(), static_cast<size_t>(kWatchFrames));
    size_t hit = 0;
    while (hit < health.size() && health[hit].second.get<double>() == 1.0) ++hit;
    ASSERT_LT(hit, health.size()) << "guard " << e << " never hit the rider";
    const Json& at = play.lines[1 + 1 + hit];  // the start line, the first sounds line
    EXPECT_NEAR(health[hit].second.get<double>(), 1.0 - c.damage, 1e-6);
    EXPECT_EQ(anim[hit].second, "BulletHit");
    int k = at["setEnemy"][0] == e ? 0 : 1;
    EXPECT_EQ(at["setEnemy"][k], e);
    EXPECT_EQ(at["enemyAnim"][k], "StandingFiring");
    EXPECT_THAT(at["puffIsBlood"], ::testing::Contains(true)) << "a blood puff at the rider";
    // Before the hit the guard only raised its gun and aimed.
    for (size_t i = 0; i < hit; ++i) EXPECT_NE(anim[i].second, "BulletHit");

    bool gunHeard = false, hitHeard = false;
    for (const Json& call : play.lines.back()["sounds"]) {
        if (call["op"] != "Play") continue;
        if (call["object"] == c.sound) gunHeard = true;
        if (call["object"] == "sndHitHard") hitHeard = true;
    }
    EXPECT_TRUE(gunHeard) << c.sound;
    EXPECT_TRUE(hitHeard);
}

INSTANTIATE_TEST_SUITE_P(Guards, EnemyFire,
                         ::testing::Values(GunCase{"Pistol", 0, 0.2, "sndEnemyPistol"},
                                           GunCase{"Uzi", 1, 0.12, "sndEnemyPistolLow"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
