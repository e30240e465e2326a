// Enemy waking, state changes, firing and where the shots land.
#include <cmath>
#include <string>

#include "combat_fixture.h"
#include "enemies/difficulty.h"
#include "state/numbers.h"
#include "enemies/enemies.h"
#include "world/harm.h"

namespace {

// Record 1 in set 1 at (2000, 0, 2000) on flat snow; set 2 shows a dead
// record far away so that it stays quiet.
class EnemyBehaviourTest : public CombatTest {
protected:
    // Record 2 is turned into a corpse after it is shown, and the rider is placed last because his
    // height is read from the terrain the base fixture builds. At z 2020 he stands 20 units from
    // the guard, close enough for a shot to be a certain hit.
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
        PlaceRider(2000, 2020);
    }
    // Sets the rider's fields and his model together, with the height taken from the terrain as it
    // is now. A test that calls BuildTerrain must place the rider afterwards, or he keeps the old
    // height.
    void PlaceRider(float x, float z) {
        auto& g = G();
        g.riderX = x;
        g.riderZ = z;
        g.riderY = g.terrain.GetHeight(x, z);
        g.riderModel.SetPosition(x, g.riderY, z);
    }
    // One enemy frame; true when set 1 fired.
    bool EnemyFrame(double time) {
        SetClock(time);
        // A shot is seen by the change in enemyShotTime, which both sets share. The result speaks
        // for set 1 only while set 2 stays quiet, and the clock must differ from the stored time
        // or a shot would go unnoticed.
        float before = G().enemyShotTime;
        UpdateEnemies();
        return G().enemyShotTime != before;
    }
    // State name and actor animation are set as a pair, so the guard's record and its model agree.
    // Tests call this before each frame because a shot or a roll takes the guard out of aiming.
    void Aim(int k) {
        G().enemyAnim(k) = "StandingAiming";
        G().enemyActor(k).SetAnimationByName("StandingAiming");
    }
};

TEST_F(EnemyBehaviourTest, AnIdleEnemyWakesOnlyWithinRange) {
    struct Case {
        float distance;
        const char* state;
    };
    // The range is strict: at 1099.9 units the guard wakes, at exactly 1100 he sleeps on. The idle
    // state is put back for each case because the first one leaves him awake.
    for (Case c : {Case{1099.9f, "StandingIdleToAiming"}, Case{1100, "StandingMainIdle"}}) {
        auto& g = G();
        g.enemyAnim(1) = "StandingMainIdle";
        PlaceRider(2000 + c.distance, 2000);
        EnemyFrame(1000);
        EXPECT_EQ(g.enemyAnim(1), c.state) << c.distance;
    }
}

TEST_F(EnemyBehaviourTest, StatesEndAfterTheirLastFrame) {
    struct Case {
        const char* state;
        float lastFrame;
    };
    for (Case c : {Case{"StandingIdleToAiming", 14}, Case{"StandingFiring", 14}, Case{"StandingLeftRoll", 30},
                   Case{"StandingRightRoll", 30}, Case{"StandingShotLeftArm", 23}, Case{"StandingShotRightArm", 23},
                   Case{"StandingShotLeftLeg", 26}, Case{"StandingShotRightLeg", 26}}) {
        auto& g = G();
        // No roll and no fresh shot can follow the change within the frame.
        g.TimeElapsed = 0;
        // With the rider in the air an aiming guard takes no fresh shot, so a state that ends in
        // aiming cannot run on into firing before it is checked.
        g.airborne = true;
        PlaceRider(3900, 3900);
        g.enemyAnim(1) = c.state;
        g.enemyActor(1).SetAnimationByName(c.state);
        // The frame is set by hand, so the clock can stand at 1000 for both calls. The last frame
        // still belongs to the state: StandingFiring holds at 14 and has ended at 14.5.
        SetSetFrame(1, c.lastFrame);
        EnemyFrame(1000);
        EXPECT_EQ(g.enemyAnim(1), c.state) << "at frame " << c.lastFrame;
        SetSetFrame(1, c.lastFrame + 0.5f);
        EnemyFrame(1000);
        // Checks that the state was left, not which one follows it.
        bool moved = g.enemyAnim(1) != c.state;
        EXPECT_TRUE(moved) << c.state << " after frame " << c.lastFrame;
    }
}

// At TimeElapsed 20 the per-frame chance of a fresh shot is certain; only
// the roll chance (8%) can take the enemy out of aiming first.
TEST_F(EnemyBehaviourTest, AimingEnemiesFireAtAnyDistanceButNotAtARiderInTheAir) {
    auto& g = G();
    g.TimeElapsed = 20;
    PlaceRider(2000, 3900);  // 1900 away: beyond the waking range
    int shots = 0;
    // The clock moves a whole second per round, so each shot gets a new time and EnemyFrame can
    // see it.
    for (int i = 0; i < 50; ++i) {
        Aim(1);
        shots += EnemyFrame(1000 + i);
    }
    // With 8% of the rounds lost to rolls, about 46 of the 50 should fire; 35 leaves room for
    // chance.
    EXPECT_GT(shots, 35);

    g.airborne = true;
    shots = 0;
    for (int i = 0; i < 50; ++i) {
        Aim(1);
        shots += EnemyFrame(2000 + i);
    }
    EXPECT_EQ(shots, 0);
}

TEST_F(EnemyBehaviourTest, TheTerrainBlocksTheLineOfSight) {
    auto& g = G();
    // A ridge 500 high and 200 wide stands between the guard at x 2000 and the rider at x 3000.
    BuildTerrain([](float x, float) { return x > 2400 && x < 2600 ? 500.0f : 0.0f; });
    g.TimeElapsed = 20;
    PlaceRider(3000, 2000);
    // The rider is 1000 away, inside the 1100 a burst reaches, so the ridge alone holds back both
    // the fresh shots and this waiting burst. A blocked shot uses up none of the burst: the count
    // is still 5 after 20 frames.
    g.enemyBurst(1) = 5;
    g.enemies(1).weapon = 1;
    int shots = 0;
    for (int i = 0; i < 20; ++i) {
        Aim(1);
        shots += EnemyFrame(1000 + i);
    }
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(g.enemyBurst(1), 5);
}

TEST_F(EnemyBehaviourTest, ARunningBurstGoesOnWhateverTheStateAndAfterDeath) {
    struct Case {
        const char* state;
        int health;
        bool airborne;
    };
    for (Case c : {Case{"StandingLeftRoll", 15, false}, Case{"StandingShotLeftArm", 9, false},
                   Case{"StandingFallDead", 0, false}, Case{"StandingAiming", 15, true}}) {
        auto& g = G();
        g.TimeElapsed = 1;
        g.enemies(1).weapon = 1;
        g.enemyHealth(1) = static_cast<GameState::Integer>(c.health);
        g.enemyAnim(1) = c.state;
        g.enemyActor(1).SetAnimationByName(c.state);
        g.airborne = c.airborne;
        // Three shots are left and the last one fell at 999. At 999.05 the uzi's 0.07 s have not
        // passed; 999.08, 999.16 and 999.24 are each 0.08 s after the shot before, so the count
        // goes 3, 2, 1, 0.
        g.enemyBurst(1) = 3;
        g.enemyShotTime = 999;
        PlaceRider(2000, 2500);
        EXPECT_FALSE(EnemyFrame(999.05)) << "not before the uzi's interval";
        EXPECT_TRUE(EnemyFrame(999.08)) << c.state;
        EXPECT_EQ(g.enemyBurst(1), 2);
        // A burst shot puts the guard into the firing state whatever he was doing, even from the
        // fall of the dead.
        EXPECT_EQ(g.enemyAnim(1), "StandingFiring");
        EXPECT_TRUE(EnemyFrame(999.16));
        EXPECT_TRUE(EnemyFrame(999.24));
        EXPECT_EQ(g.enemyBurst(1), 0);
        // Back to the case's own state, from which no fresh shot can start: three are not aiming,
        // and in the fourth the rider is in the air. At 999.32 the interval has passed again, so
        // the empty count is what stops the fire.
        g.enemyAnim(1) = c.state;
        EXPECT_FALSE(EnemyFrame(999.32)) << "the burst has run out";
    }
}

TEST_F(EnemyBehaviourTest, ABurstStopsAtTheEdgeOfItsRange) {
    auto& g = G();
    g.enemies(1).weapon = 1;
    // Rolling rules out a fresh shot, so only the burst could fire. At exactly 1100 it holds, the
    // same strict limit as for waking, and keeps its three shots.
    g.enemyAnim(1) = "StandingLeftRoll";
    g.enemyBurst(1) = 3;
    PlaceRider(2000 + 1100, 2000);
    EXPECT_FALSE(EnemyFrame(1000));
    EXPECT_EQ(g.enemyBurst(1), 3);
}

TEST_F(EnemyBehaviourTest, AFreshVolleyOfAnUziIsAtMostEightShotsAndAPistolNeverBursts) {
    auto& g = G();
    g.TimeElapsed = 20;
    // A wiped out rider takes no damage, so the many shots at 20 units leave his health alone.
    g.wipedOut = true;
    for (int weapon : {0, 1}) {
        g.enemies(1).weapon = static_cast<GameState::Integer>(weapon);
        for (int i = 0; i < 40; ++i) {
            g.enemyBurst(1) = 0;
            Aim(1);
            // The clock starts again at 1000 for the second weapon, so the shot time is cleared
            // rather than left ahead of it.
            g.enemyShotTime = 0;
            // A round lost to a roll has no volley to check. Otherwise the count read below is
            // what remains after this frame's shot.
            if (!EnemyFrame(1000 + i)) continue;
            if (weapon == 0) {
                EXPECT_EQ(g.enemyBurst(1), 0);
            }
            EXPECT_GE(g.enemyBurst(1), 0);
            EXPECT_LE(g.enemyBurst(1), 6);
        }
    }
}

TEST_F(EnemyBehaviourTest, EachShotSoundsFromTheEnemyAndFlashesAtItsGun) {
    for (int weapon : {0, 1}) {
        auto& g = G();
        g.enemies(1).weapon = static_cast<GameState::Integer>(weapon);
        g.enemyBurst(1) = 2;
        g.enemyShotTime = 0;
        g.enemyAnim(1) = "StandingAiming";
        // Empties the recorded calls, so that those read after the frame belong to this shot
        // alone.
        eng::TakeSoundCalls();
        ASSERT_TRUE(EnemyFrame(1000 + weapon));
        std::string sound = weapon == 0 ? "sndEnemyPistol" : "sndEnemyPistolLow";
        std::string other = weapon == 0 ? "sndEnemyPistolLow" : "sndEnemyPistol";
        auto calls = eng::TakeSoundCalls();
        ASSERT_EQ(Calls(calls, sound, "Play").size(), 1u);
        EXPECT_TRUE(Calls(calls, other, "Play").empty());
        EXPECT_EQ(Calls(calls, sound, "SetPlayPosition")[0].args[0], 0);
        // Sounds are placed in hundredths of the world's units: the guard's x of 2000 becomes 20.
        EXPECT_NEAR(Calls(calls, sound, "SetPosition")[0].args[0], 20, 1e-4);
        // Bone 19 of the fixture body is 57 up; the pistol's muzzle 2 up and 10 ahead, the uzi's 5 and 13.
        Vector expected = weapon == 0 ? Vector{2000, 59, 2010} : Vector{2000, 62, 2013};
        // Both guard flashes are moved to the muzzle, whichever of the two enemyFlashIndex then
        // names.
        for (int flash : {2, 3}) {
            const Vector at = MeshState(g.gunFlashMesh(flash)).transform.position;
            EXPECT_NEAR(at.x, expected.x, 1e-3) << "flash " << flash;
            EXPECT_NEAR(at.y, expected.y, 1e-3) << "flash " << flash;
            EXPECT_NEAR(at.z, expected.z, 1e-3) << "flash " << flash;
        }
        EXPECT_TRUE(g.enemyFlashIndex == 2 || g.enemyFlashIndex == 3);
        EXPECT_FLOAT_EQ(g.enemyShotTime, static_cast<float>(1000 + weapon));
    }
}

TEST_F(EnemyBehaviourTest, EveryShotWithinThirtyThreeUnitsHitsARiderStillStanding) {
    struct Case {
        int weapon;
        float loss;
    };
    for (Case c : {Case{0, 0.2f}, Case{1, 0.12f}}) {
        auto& g = G();
        g.health = 1;
        g.enemies(1).weapon = static_cast<GameState::Integer>(c.weapon);
        // Frees the puffs of the case before, so that five hits leave exactly five in use.
        g.puffOpacity.Fill(0);
        PlaceRider(2000, 2033);
        for (int i = 0; i < 5; ++i) {
            // A burst of one with the shot time at 0 fires without depending on the odds of a
            // fresh shot.
            g.enemyBurst(1) = 1;
            g.enemyShotTime = 0;
            // The last hit left BulletHit here; without the reset the check below would pass even
            // if this shot did nothing.
            g.currentAnim = "MainGoing";
            eng::TakeSoundCalls();
            ASSERT_TRUE(EnemyFrame(1000 + i));
            EXPECT_EQ(g.currentAnim, "BulletHit");
            EXPECT_EQ(g.riderModel.GetAnimationName(), "BulletHit");
            auto calls = eng::TakeSoundCalls();
            EXPECT_EQ(Calls(calls, "sndHitHard", "Play").size(), 1u);
            // The hit sounds at the rider: his z of 2033 in hundredths is 20.33.
            EXPECT_NEAR(Calls(calls, "sndHitHard", "SetPosition")[0].args[2], 20.33, 1e-4);
        }
        // Five pistol hits cost 5 * 0.2, the whole of the health, and five of the uzi leave 0.4.
        // The tolerance takes up the rounding of repeated subtraction.
        EXPECT_NEAR(g.health, 1 - 5 * c.loss, 1e-5);
        EXPECT_FALSE(g.killedByShot);
        // Each hit left a blood puff at one of the rider's bones.
        EXPECT_EQ(PuffsInUse(), 5);
        EXPECT_TRUE(g.puffIsBlood(0));
        EXPECT_FLOAT_EQ(g.puffGrowth(0), 0.8f);
        float y = MeshState(g.puffMesh(0)).transform.position.y;
        EXPECT_GE(y, 0);
        EXPECT_LE(y, 37.5f);
    }
    // The hit that leaves no health marks the rider as shot dead.
    auto& g = G();
    // Less than the uzi's 0.12, so this one hit is enough. harmAmount below still holds the full
    // 0.12, not the 0.1 that was left to lose.
    g.health = 0.1f;
    g.enemyBurst(1) = 1;
    g.enemyShotTime = 0;
    ASSERT_TRUE(EnemyFrame(1100));
    EXPECT_TRUE(g.killedByShot);
    // It is remembered as what did it, coming from the guard.
    EXPECT_EQ(g.deathCause, static_cast<int>(HarmCause::kShot));
    EXPECT_TRUE(g.harmDirected);
    EXPECT_EQ(g.harmFromX, 2000);
    EXPECT_EQ(g.harmFromZ, 2000);
    EXPECT_FLOAT_EQ(g.harmAmount, 0.12f);  // the uzi of the last case
}

TEST_F(EnemyBehaviourTest, AWipedOutRiderIsNeverHitAndTheShotsLandBesideHim) {
    auto& g = G();
    g.wipedOut = true;
    g.turnchar = 0.3f;
    PlaceRider(2000, 2010);
    for (int i = 0; i < 8; ++i) {
        // With the puffs freed before each shot, the new one is found in slot 0.
        g.puffOpacity.Fill(0);
        g.enemyBurst(1) = 1;
        g.enemyShotTime = 0;
        ASSERT_TRUE(EnemyFrame(1000 + i));
        EXPECT_FLOAT_EQ(g.health, 1);
        // A miss lands at most 120 to either side along two axes, so the farthest point is the
        // corner of that square, about 169.7 units from the rider.
        EXPECT_LE(std::hypot(g.missX - g.riderX, g.missZ - g.riderZ), 120 * std::sqrt(2.0f));
        Vector puff = MeshState(g.puffMesh(0)).transform.position;
        EXPECT_FLOAT_EQ(puff.x, g.missX);
        EXPECT_FLOAT_EQ(puff.z, g.missZ);
        EXPECT_FLOAT_EQ(g.puffOpacity(0), 1);
        EXPECT_FALSE(g.puffIsBlood(0));
    }
}

TEST_F(EnemyBehaviourTest, MissesOnIceLeaveBulletHolesEvenWithEveryPuffBusy) {
    auto& g = G();
    g.iceCount = 1;
    // The platform reaches past the farthest miss: from the rider at (2000, 2010) a shot strays at
    // most about 170 units, which stays within 1700 to 2300 both ways.
    g.icePlatforms(1).minX = 1700;
    g.icePlatforms(1).maxX = 2300;
    g.icePlatforms(1).minZ = 1700;
    g.icePlatforms(1).maxZ = 2300;
    g.icePlatforms(1).top = 40;
    g.wipedOut = true;
    PlaceRider(2000, 2010);
    // The last hole: the shot uses hole 20 and the index wraps round to 0.
    g.bulletHoleIndex = 20;
    g.enemyBurst(1) = 1;
    g.enemyShotTime = 0;
    ASSERT_TRUE(EnemyFrame(1000));
    EXPECT_EQ(g.bulletHoleIndex, 0);
    Vector hole = MeshState(g.bulletHoleMesh(20)).transform.position;
    EXPECT_FLOAT_EQ(hole.x, g.missX);
    // The hole lies one unit above the ice's top of 40, while the puff sits at the top itself and
    // is fainter than on snow, 0.3 against 1.
    EXPECT_FLOAT_EQ(hole.y, 41);
    EXPECT_FLOAT_EQ(g.puffOpacity(0), 0.3f);
    EXPECT_FLOAT_EQ(MeshState(g.puffMesh(0)).transform.position.y, 40);

    // An opacity above 0 marks a puff as busy. With all ten taken the shot still makes its hole,
    // moving the index from 0 to 1, and takes over none of the puffs.
    for (int j = 0; j <= 9; ++j) g.puffOpacity(j) = 0.5f;
    g.enemyBurst(1) = 1;
    g.enemyShotTime = 0;
    ASSERT_TRUE(EnemyFrame(1001));
    EXPECT_EQ(g.bulletHoleIndex, 1);
    for (int j = 0; j <= 9; ++j) EXPECT_FLOAT_EQ(g.puffOpacity(j), 0.5f);

    // A hit with every puff busy still costs health.
    g.wipedOut = false;
    g.enemyBurst(1) = 1;
    g.enemyShotTime = 0;
    ASSERT_TRUE(EnemyFrame(1002));
    EXPECT_FLOAT_EQ(g.health, 0.8f);
}

TEST_F(EnemyBehaviourTest, TwoEnemiesCanFireInTheSameFrame) {
    auto& g = G();
    // Brings record 2 back as a living uzi guard, 50 units beside the first, in place of the
    // corpse from SetUp.
    AddEnemy(2, 2050, 0, 2000, 1);
    ShowInSet(2, 2);
    g.enemyHealth(2) = 15;
    g.enemies(1).weapon = 0;
    g.enemyBurst(1) = 1;
    g.enemyBurst(2) = 2;
    // Set 1 is handled first and stamps the shared shot time with 1000, so set 2's burst finds no
    // time passed and keeps its two shots.
    g.enemyShotTime = 0;
    SetClock(1000);
    eng::TakeSoundCalls();
    UpdateEnemies();
    auto calls = eng::TakeSoundCalls();
    EXPECT_EQ(Calls(calls, "sndEnemyPistol", "Play").size(), 1u);
    EXPECT_EQ(Calls(calls, "sndEnemyPistolLow", "Play").size(), 0u)
        << "the second set's burst waits for the interval after the first set's shot";
    EXPECT_EQ(g.enemyBurst(2), 2);

    g.enemyBurst(1) = 1;
    g.enemyShotTime = 0;
    // A fresh shot, unlike a burst shot, does not wait for the interval, so an aiming set 2 can
    // fire right after set 1. The loop is there because a roll may come first in a given frame.
    g.enemyAnim(2) = "StandingAiming";
    g.TimeElapsed = 20;
    bool both = false;
    for (int i = 0; i < 40 && !both; ++i) {
        g.enemyBurst(1) = 1;
        g.enemyShotTime = 0;
        g.enemyAnim(2) = "StandingAiming";
        SetClock(1001 + i);
        eng::TakeSoundCalls();
        UpdateEnemies();
        calls = eng::TakeSoundCalls();
        both = Calls(calls, "sndEnemyPistol", "Play").size() == 1 && Calls(calls, "sndEnemyPistolLow", "Play").size() == 1;
    }
    EXPECT_TRUE(both);
}

// The difficulty setting: Normal is the game's own numbers exactly, Easy
// halves the guards' damage and slows their fire, Hard raises both. The
// rider stands 20 units from the pistol guard, so every shot hits.
class DifficultyTest : public EnemyBehaviourTest {
protected:
    // The health one burst shot of `weapon` takes.
    float LossOfAShot(int weapon) {
        // Health starts at 1, so what is missing afterwards is the damage of one shot. The burst
        // of one makes the shot certain, and wipedOut is cleared because a wiped out rider is not
        // hit.
        auto& g = G();
        g.health = 1;
        g.wipedOut = false;
        g.enemies(1).weapon = static_cast<GameState::Integer>(weapon);
        g.enemyBurst(1) = 1;
        g.enemyShotTime = 0;
        SetClock(1000);
        UpdateEnemies();
        return 1 - g.health;
    }
    // Fresh shots an aiming guard fires in `frames` frames at 30 a second.
    int FreshShots(int frames) {
        auto& g = G();
        // The same seed for each call makes the counts at different difficulties comparable.
        SeedRnd(11);
        g.TimeElapsed = 1;
        int shots = 0;
        for (int i = 0; i < frames; ++i) {
            // Without this the rest of a volley would be counted along with the fresh shots.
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
        // The guard keeps the uzi afterwards, so a later helper that needs another weapon must set
        // it, as LossOfAShot does.
        auto& g = G();
        g.enemies(1).weapon = 1;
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
    // Written as 1 - (1 - x) so that it rounds as the health does when the damage is taken from 1;
    // a plain x could miss the exact comparison by a last digit.
    EXPECT_EQ(LossOfAShot(1), 1 - (1 - g.weaponDamage(1) * 0.04f));
    // The odds are one in 20 a frame at TimeElapsed 1, which is why a TimeElapsed of 20 makes a
    // shot certain elsewhere. The other two are factors, so 1 changes nothing.
    EXPECT_EQ(GuardDifficulty().freshShotOdds, 20);
    EXPECT_EQ(GuardDifficulty().damage, 1);
    EXPECT_EQ(GuardDifficulty().burstInterval, 1);
    // The uzi's burst keeps its 0.07 s.
    EXPECT_FALSE(BurstShotDueAfter(0.06f));
    EXPECT_TRUE(BurstShotDueAfter(0.08f));
    // About one fresh shot in 20 frames.
    int shots = FreshShots(3000);
    // 150 shots are expected, and 120 to 180 pass.
    EXPECT_NEAR(shots, 3000 / 20.0, 30);
}

TEST_F(DifficultyTest, EasyHalvesTheDamageAndSlowsTheFireAndHardRaisesBoth) {
    auto& g = G();
    // The normal figures are taken first, while the setting still has its standard value.
    float normalLoss = LossOfAShot(0);
    int normalShots = FreshShots(3000);
    g.difficulty = kEasy;
    EXPECT_FLOAT_EQ(LossOfAShot(0), normalLoss / 2);
    EXPECT_LT(FreshShots(3000), normalShots * 0.8);
    // Due on Normal, where 0.08 s is enough, but not on Easy.
    EXPECT_FALSE(BurstShotDueAfter(0.09f)) << "bursts slower";
    g.difficulty = kHard;
    // For the pistol, 0.2 becomes 0.3 on Hard, against 0.1 on Easy.
    EXPECT_FLOAT_EQ(LossOfAShot(0), normalLoss * 1.5f);
    EXPECT_GT(FreshShots(3000), normalShots * 1.25);
    EXPECT_TRUE(BurstShotDueAfter(0.06f)) << "bursts quicker";
    // A value the file could not hold plays normal.
    g.difficulty = 7;
    EXPECT_EQ(LossOfAShot(0), normalLoss);
}

}  // namespace
