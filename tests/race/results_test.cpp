// A finished run's results: the figures, the total, the records it beat, and
// the course after it.
#include <gmock/gmock.h>

#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "race/records.h"
#include "race/results.h"
#include "world_fixture.h"

namespace {

// Scores finished runs through the shared game state: each test sets fields of G() by hand, calls
// the rule under test and reads the answer back from a return value or from the same state.
// TakeResults works out the figures, marks the records beaten and sets resultsShown, which
// ResultsDue then heeds. The first run must find no better record waiting, so the records are
// reloaded once the base fixture has set up and again after it has torn down.
class ResultsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ReloadRecords();
    }
    void TearDown() override {
        WorldTest::TearDown();
        ReloadRecords();
    }
};

TEST_F(ResultsTest, TheTotalIsThePointsAsShownPlusTheTimeAndHealthBonuses) {
    auto& g = G();
    g.levelFile = "bluebird.lvl";
    g.finishTime = 64.21f;
    g.finishHealth = 0.8f;
    g.trickScore = 123;
    g.killScore = 45;
    g.enemyCount = 3;
    // Enemies count from 1. Healths of 15, 0 and 4 leave two above zero.
    g.enemyHealth(1) = 15, g.enemyHealth(2) = 0, g.enemyHealth(3) = 4;
    TakeResults();
    EXPECT_EQ(g.resultTricks, 1230);
    EXPECT_EQ(g.resultKills, 450);
    EXPECT_EQ(g.resultHealthPercent, 80);
    EXPECT_EQ(g.resultEnemiesLeft, 2);
    EXPECT_EQ(g.resultTimeBonus, 9344);  // 600000 / 64.21
    EXPECT_EQ(g.resultHealthBonus, 1600);
    // The sum is 12624. The enemies left add nothing to it.
    EXPECT_EQ(g.resultTotal, 1230 + 450 + 9344 + 1600);
    EXPECT_TRUE(g.newRecordTime && g.newRecordTotal && g.newRecordTricks && g.newRecordKills);
    EXPECT_TRUE(g.resultsShown);
    // The same run again beats nothing.
    TakeResults();
    // Equal figures are no record: a run must be strictly better.
    EXPECT_FALSE(g.newRecordTime || g.newRecordTotal || g.newRecordTricks || g.newRecordKills);
    const CourseRecords* r = Records().Find("bluebird.lvl", DifficultyName(RaceDifficulty()));
    ASSERT_NE(r, nullptr);
    // 64.21f widened to double misses 64.21 by far more than EXPECT_DOUBLE_EQ allows, so the raw
    // float cannot be what is stored.
    EXPECT_DOUBLE_EQ(r->time.value, 64.21);
    EXPECT_DOUBLE_EQ(r->total.value, g.resultTotal);
}

TEST_F(ResultsTest, BonusesOfTheFormula) {
    EXPECT_EQ(TimeBonus(60), 10000);
    EXPECT_EQ(TimeBonus(100), 6000);
    // No time gives no bonus, instead of a division by zero.
    EXPECT_EQ(TimeBonus(0), 0);
    EXPECT_EQ(HealthBonus(1), 2000);
    // The bonus does not go through whole percents: 25 or 26 percent would give 500 or 520.
    EXPECT_EQ(HealthBonus(0.255f), 510);
    EXPECT_EQ(HealthBonus(-0.3f), 0);
    EXPECT_STREQ(DifficultyName(RaceDifficulty()), "normal");
}

TEST_F(ResultsTest, TheNextCourseFollowsTheLevelListAndComesRound) {
    // Written out of order and with one ending in capitals: the list must sort the names and match
    // the ending in either case.
    for (const char* name : {"b.lvl", "a.lvl", "c.LVL"}) WriteFile(std::string("Levels/") + name, "x");
    Listings().levelFiles.SetPath(dataFolder + "Levels");
    EXPECT_EQ(NextCourse("a.lvl"), "b.lvl");
    EXPECT_EQ(NextCourse("b.lvl"), "c.LVL");
    EXPECT_EQ(NextCourse("c.LVL"), "a.lvl");
    EXPECT_EQ(NextCourse("Elsewhere\\x.lvl"), "a.lvl") << "a course not in the list goes on to the first";
    EXPECT_EQ(CourseName("c.LVL"), "c");
    EXPECT_EQ(CourseName("Elsewhere\\x.lvl"), "x");
    Listings().levelFiles.SetPath(dataFolder + "Nowhere");
    EXPECT_EQ(NextCourse("a.lvl"), "");
}

TEST_F(ResultsTest, TheResultsComeOnceTheRiderHasRiddenOnAMomentOrStands) {
    auto& g = G();
    EXPECT_FALSE(ResultsDue()) << "not before the finish";
    g.raceFinished = true;
    g.finishTimeOfDay = TimeOfDay();
    g.speed = 0.5f;
    EXPECT_FALSE(ResultsDue());
    g.finishTimeOfDay = TimeOfDay() - 1.6f;
    EXPECT_TRUE(ResultsDue());
    g.finishTimeOfDay = TimeOfDay();
    // The clock is back at the finish, so only the standstill can make the results due.
    g.speed = 0;
    EXPECT_TRUE(ResultsDue()) << "a rider at a stand";
    g.resultsShown = true;
    EXPECT_FALSE(ResultsDue()) << "once a run";
}

}  // namespace
