// The difficulty setting: Normal is the game's own numbers exactly, Easy
// halves the guards' damage and slows their fire, Hard raises both.
#include <cmath>

#include "combat_fixture.h"
#include "enemies/difficulty.h"
#include "frame/numbers.h"
#include "frame/procedures.h"

namespace {

// A pistol guard (record 1, set 1) at (2000, 0, 2000) aiming at a rider 20
// units off, so every shot hits; set 2 shows a corpse far away.
class DifficultyTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto& g = G();
        AddEnemy(1, 2000, 0, 2000, 0);
        AddEnemy(2, 100, 0, 100, 0);
        ShowInSet(1, 1);
        ShowInSet(2, 2);
        g.enemyHealth(2) = 0;
        g.enemyAnim(2) = "StandingFallDead";
        g.setCorpse(2) = true;
        g.riderX = 2000;
        g.riderZ = 2020;
        g.riderY = 0;
        g.riderModel.SetPosition(2000, 0, 2020);
    }
    // The health one burst shot of `weapon` takes.
    float LossOfAShot(int weapon) {
        auto& g = G();
        g.health = 1;
        g.wipedOut = false;
        g.enemyWeapon(1) = static_cast<GameState::Integer>(weapon);
        g.enemyBurst(1) = 1;
        g.enemyShotTime = 0;
        SetClock(1000);
        UpdateEnemies();
        return 1 - g.health;
    }
    // Fresh shots an aiming guard fires in `frames` frames at 30 a second.
    int FreshShots(int frames) {
        auto& g = G();
        SeedRnd(11);
        g.TimeElapsed = 1;
        int shots = 0;
        for (int i = 0; i < frames; ++i) {
            g.enemyBurst(1) = 0;
            g.enemyAnim(1) = "StandingAiming";
            g.enemyActor(1).SetAnimationByName("StandingAiming");
            float before = g.enemyShotTime;
            SetClock(2000 + i / 30.0);
            UpdateEnemies();
            shots += g.enemyShotTime != before ? 1 : 0;
        }
        return shots;
    }
    // Whether the second shot of an uzi burst is due `after` seconds on.
    bool BurstShotDueAfter(float after) {
        auto& g = G();
        g.enemyWeapon(1) = 1;
        g.enemyBurst(1) = 2;
        g.enemyShotTime = 3000;
        g.enemyAnim(1) = "StandingLeftRoll";  // no fresh shot can come in between
        g.enemyActor(1).SetAnimationByName("StandingLeftRoll");
        SetClock(3000 + after);
        UpdateEnemies();
        return g.enemyShotTime != 3000;
    }
};

TEST_F(DifficultyTest, NormalIsTheStandardAndLeavesEveryNumberAsItWas) {
    auto& g = G();
    EXPECT_EQ(g.difficulty, kNormal) << "the standard value of the setting";
    // Exactly the weapon's damage times 0.04: pistol 0.2, uzi 0.12.
    EXPECT_EQ(LossOfAShot(0), 1 - (1 - g.weaponDamage(0) * 0.04f));
    EXPECT_EQ(LossOfAShot(1), 1 - (1 - g.weaponDamage(1) * 0.04f));
    EXPECT_EQ(GuardDifficulty().freshShotOdds, 20);
    EXPECT_EQ(GuardDifficulty().damage, 1);
    EXPECT_EQ(GuardDifficulty().burstInterval, 1);
    // The uzi's burst keeps its 0.07 s.
    EXPECT_FALSE(BurstShotDueAfter(0.06f));
    EXPECT_TRUE(BurstShotDueAfter(0.08f));
    // About one fresh shot in 20 frames.
    int shots = FreshShots(3000);
    EXPECT_NEAR(shots, 3000 / 20.0, 30);
}

TEST_F(DifficultyTest, EasyHalvesTheDamageAndSlowsTheFireAndHardRaisesBoth) {
    auto& g = G();
    float normalLoss = LossOfAShot(0);
    int normalShots = FreshShots(3000);
    g.difficulty = kEasy;
    EXPECT_FLOAT_EQ(LossOfAShot(0), normalLoss / 2);
    EXPECT_LT(FreshShots(3000), normalShots * 0.8);
    EXPECT_FALSE(BurstShotDueAfter(0.09f)) << "bursts slower";
    g.difficulty = kHard;
    EXPECT_FLOAT_EQ(LossOfAShot(0), normalLoss * 1.5f);
    EXPECT_GT(FreshShots(3000), normalShots * 1.25);
    EXPECT_TRUE(BurstShotDueAfter(0.06f)) << "bursts quicker";
    // A value the file could not hold plays normal.
    g.difficulty = 7;
    EXPECT_EQ(LossOfAShot(0), normalLoss);
}

}  // namespace
