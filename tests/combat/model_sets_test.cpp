// Which records the two model sets show, and where the shown enemies stand.
#include <cmath>

#include "combat_fixture.h"
#include "enemies/enemies.h"
#include "state/numbers.h"

namespace {

// The camera at (1000, 1000) looking along +x: the aim point is (1850, 1000).
class ModelSetsTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto& g = G();
        // The aim point lies 850 ahead of the camera, 1000 + 850 = 1850, and AddAtAimDistance
        // counts on that x.
        g.cameraX = 1000;
        g.cameraZ = 1000;
    }
    // A record at a distance from the aim point, straight across the view.
    void AddAtAimDistance(int e, float distance) { AddEnemy(e, 1850, 0, 1000 + distance); }
};

TEST_F(ModelSetsTest, TheTwoNearestRecordsTakeTheSets) {
    auto& g = G();
    AddAtAimDistance(1, 400);
    AddAtAimDistance(2, 100);
    AddAtAimDistance(3, 200);
    // Distances 400, 100 and 200 put record 2 first and record 3 second, so record 1 is left
    // without a set.
    AssignModelSets();
    EXPECT_EQ(g.setEnemy(1), 2);
    EXPECT_EQ(g.setEnemy(2), 3);
    EXPECT_EQ(g.aimedEnemy(1), 2);
    EXPECT_EQ(g.aimedEnemy(2), 3);
    // The distance is stored even for a record that gets no set.
    EXPECT_FLOAT_EQ(g.enemies(1).aimDistance, 400);
}

TEST_F(ModelSetsTest, TiesGoToTheLowerRecordNumber) {
    auto& g = G();
    AddAtAimDistance(1, 300);
    // Record 2 lies on the other side of the aim point, so all three are 300 away and only their
    // numbers can decide.
    AddEnemy(2, 1850, 0, 1000 - 300);
    AddAtAimDistance(3, 300);
    AssignModelSets();
    EXPECT_EQ(g.setEnemy(1), 1);
    EXPECT_EQ(g.setEnemy(2), 2);
}

TEST_F(ModelSetsTest, ARecordInSetTwoStaysThereAndTheNearestWaitsAFrame) {
    auto& g = G();
    AddAtAimDistance(1, 500);
    AddAtAimDistance(2, 50);
    AddAtAimDistance(3, 900);
    ShowInSet(1, 1);
    ShowInSet(2, 2);
    // Record 3 moves from 900 to 70 away, which makes the order 2 (50), 3 (70), 1 (500).
    g.enemies(3).startZ = 1070;  // record 3 becomes the second nearest

    // Set 1 should get record 2, but set 2 still shows it, so set 1 keeps record 1 for this call
    // while set 2 goes over to record 3. By the second call record 2 is free and set 1 takes it.
    AssignModelSets();
    EXPECT_EQ(g.setEnemy(1), 1) << "the sets never swap";
    EXPECT_EQ(g.setEnemy(2), 3);
    AssignModelSets();
    EXPECT_EQ(g.setEnemy(1), 2);
    EXPECT_EQ(g.setEnemy(2), 3);
}

TEST_F(ModelSetsTest, ALivingRecordEntersIdleWithANewFace) {
    auto& g = G();
    AddAtAimDistance(1, 10);
    AddAtAimDistance(2, 20);
    // A firing animation left in the set must not carry over to the record that enters it.
    g.enemyAnim(1) = "StandingFiring";
    AssignModelSets();
    EXPECT_EQ(g.enemyAnim(1), "StandingMainIdle");
    EXPECT_FALSE(g.setCorpse(1));
    eng::ActorObject& body = ActorState(g.enemyActor(1));
    EXPECT_FLOAT_EQ(body.speed, 30);
    // The body's second look is the face. Only the range is checked, which relies on the face
    // textures having consecutive numbers.
    int face = body.looks[1].texture;
    EXPECT_GE(face, EngineGlobals::GetTexture("face1"));
    EXPECT_LE(face, EngineGlobals::GetTexture("face9"));
    // Body and guns at the record, hit zones 20 below.
    EXPECT_FLOAT_EQ(ActorState(g.enemyGun(3)).transform.position.y, 0);
    EXPECT_FLOAT_EQ(ActorState(g.enemyHead(1)).transform.position.y, -20);
    // The z is 1000 + 10, the record's own: only the height of the hit zones is shifted.
    EXPECT_FLOAT_EQ(ActorState(g.enemyHead(1)).transform.position.z, 1010);
}

TEST_F(ModelSetsTest, ADeadRecordEntersLyingFrozenAtTheEndOfItsFall) {
    auto& g = G();
    AddAtAimDistance(1, 10);
    AddAtAimDistance(2, 20);
    // The record is dead before it gets a set, so there is no fall to watch and the corpse must
    // appear as already lying.
    g.enemyHealth(1) = 0;
    AssignModelSets();
    EXPECT_EQ(g.enemyAnim(1), "StandingFallDead");
    EXPECT_TRUE(g.setCorpse(1));
    for (Actor* a : {&g.enemyActor(1), &g.enemyGun(1), &g.enemyGun(3), &g.enemyHead(1), &g.enemyLeftLeg(1)}) {
        eng::ActorObject& s = ActorState(*a);
        EXPECT_FLOAT_EQ(s.speed, 0.0001f);
        // An actor with no animation has no frame worth comparing, but its speed must be frozen
        // all the same.
        if (s.animation >= 0) {
            // Frame 32 is past 30, the frame up to which this animation counts as still falling.
            EXPECT_FLOAT_EQ(s.frame, 32);
        }
    }
    EXPECT_EQ(g.bloodPoolIndex, 0) << "no new pool for a corpse shown again";
}

TEST_F(ModelSetsTest, AOneEnemyLevelShowsItOnceAndTheOtherSetStaysOutOfPlay) {
    auto& g = G();
    AddAtAimDistance(1, 10);
    g.setEnemy(2) = 0;  // no record yet, as at program start
    AssignModelSets();
    EXPECT_EQ(g.setEnemy(1), 1);
    // Both sets name record 1, so setEnemy alone does not tell whether a set is in play; the
    // invisible material is what marks the spare one.
    EXPECT_EQ(g.setEnemy(2), 1);
    int invisible = EngineGlobals::GetMaterial("invisible");
    EXPECT_EQ(ActorState(g.enemyActor(2)).looks[0].material, invisible);
    // Guns k and k + 2 go with set k, so gun 4 is the second gun of set 2.
    EXPECT_EQ(ActorState(g.enemyGun(4)).looks[0].material, invisible);
    EXPECT_NE(ActorState(g.enemyActor(1)).looks[0].material, invisible);

    // The twin never fires: an enemy that would fire every frame fires from set 1 only.
    g.riderX = 1850;
    // The rider is 5 units from the enemy at z 1010, so distance is no reason for holding fire.
    g.riderZ = 1015;
    g.enemyBurst(1) = 0;
    // Any firing by set 2 would show as a change of this 5.
    g.enemyBurst(2) = 5;
    // The last shot lies 1000 seconds back once the clock is set, so no pause between shots is
    // still running.
    g.enemyShotTime = 0;
    SetClock(1000);
    UpdateEnemies();
    EXPECT_EQ(g.enemyBurst(2), 5);

    // A level with more records later gives set 2 a record of its own and shows it again.
    AddAtAimDistance(2, 30);
    AssignModelSets();
    EXPECT_EQ(g.setEnemy(2), 2);
    EXPECT_EQ(ActorState(g.enemyActor(2)).looks[0].material, EngineGlobals::GetMaterial("master"));
}

TEST_F(ModelSetsTest, RecordsLeftOverFromAnotherLevelAreReplaced) {
    auto& g = G();
    AddAtAimDistance(1, 10);
    AddAtAimDistance(2, 20);
    g.setEnemy(1) = 7;  // a record number this level does not have
    // Set 2 already holds the nearest record, yet one call must settle both sets: the stale 7 is
    // not kept in set 1 while record 1 is in use elsewhere.
    g.setEnemy(2) = 1;
    AssignModelSets();
    EXPECT_EQ(g.setEnemy(1), 1);
    EXPECT_EQ(g.setEnemy(2), 2);
}

TEST_F(ModelSetsTest, WithNothingWithinReachTheNearestRecordIsShownAnyway) {
    auto& g = G();
    AddEnemy(1, 1850, 0, 1000 + 20000);
    AddEnemy(2, 1850, 0, 1000 + 15000);
    AssignModelSets();
    // At 15000 record 2 is the nearer one and takes set 1; record 1 at 20000 follows in set 2.
    EXPECT_EQ(g.setEnemy(1), 2);
    EXPECT_EQ(g.setEnemy(2), 1);
}

TEST_F(ModelSetsTest, ShownEnemiesTurnToTheRider) {
    struct Case {
        float riderDX, riderDZ;
        float expectedYaw;
    };
    // Yaw 0 faces +z and grows towards +x: a rider at (100, 100) from the enemy gives a quarter of
    // pi, one at (-100, -100) gives five quarters. An offset with no z part is left to the next
    // test.
    for (Case c : {Case{0, 100, 0}, Case{100, 100, kRoundedPi / 4}, Case{0, -100, kRoundedPi}, Case{-100, -100, 5 * kRoundedPi / 4}}) {
        auto& g = G();
        AddEnemy(1, 2000, 0, 2000);
        ShowInSet(1, 1);
        AddEnemy(2, 3000, 0, 3000);
        ShowInSet(2, 2);
        g.riderX = 2000 + c.riderDX;
        g.riderZ = 2000 + c.riderDZ;
        g.riderY = 0;
        // Enemy 2 is dead and has a yaw of 0.5 that no turning towards the rider would produce by
        // chance.
        g.enemyHealth(2) = 0;
        g.enemyAnim(2) = "StandingFallDead";
        ActorState(g.enemyActor(2)).transform.rotation = {0, 0.5f, 0};
        PlaceEnemies();
        EXPECT_NEAR(ActorState(g.enemyActor(1)).transform.rotation.y, c.expectedYaw, 1e-4);
        EXPECT_NEAR(ActorState(g.enemyHead(1)).transform.rotation.y, c.expectedYaw, 1e-4);
        EXPECT_FLOAT_EQ(ActorState(g.enemyActor(2)).transform.rotation.y, 0.5f) << "the dead are not turned";
    }
}

TEST_F(ModelSetsTest, ARiderStraightAcrossKeepsTheLastFacing) {
    auto& g = G();
    AddEnemy(1, 2000, 0, 2000);
    ShowInSet(1, 1);
    AddEnemy(2, 3000, 0, 3000);
    ShowInSet(2, 2);
    // enemyYaw is one value for both sets, so enemy 2 is put out of action to keep it from writing
    // a yaw of its own.
    g.enemyHealth(2) = 0;
    g.enemyYaw = 1.25f;
    g.riderX = 2100;
    // The rider shares the enemy's z, so the z difference is 0 and no new angle is taken from it.
    g.riderZ = 2000;
    g.riderY = 0;
    PlaceEnemies();
    EXPECT_FLOAT_EQ(g.enemyYaw, 1.25f);
}

TEST_F(ModelSetsTest, ARollSlidesHalfAUnitAFrameAndTheRecordKeepsItsPlace) {
    auto& g = G();
    BuildTerrain([](float x, float) { return x * 0.1f; });
    AddEnemy(1, 2000, 200, 2000);
    AddEnemy(2, 3000, 300, 3000);
    ShowInSet(1, 1);
    ShowInSet(2, 2);
    g.enemyHealth(2) = 0;
    g.riderX = 2000;
    g.riderZ = 2100;  // straight ahead in +z: yaw 0
    g.enemyAnim(1) = "StandingLeftRoll";
    PlaceEnemies();
    // The slide goes at a right angle to the facing: with yaw 0, z grows by 0.5 to 2000.5 and x
    // stays at about 2000.
    float x = 2000 + 0.5f * std::cos(kRoundedPi / 2), z = 2000 + 0.5f * std::sin(kRoundedPi / 2);
    EXPECT_FLOAT_EQ(g.enemies(1).startX, x);
    EXPECT_FLOAT_EQ(g.enemies(1).startZ, z);
    // The height follows the snow at the new place, 2 above it: about 200 + 2 = 202.
    EXPECT_NEAR(g.enemies(1).startY, x * 0.1f + 2, 1e-3);
    EXPECT_FLOAT_EQ(ActorState(g.enemyActor(1)).transform.position.z, z);
    g.enemyAnim(1) = "StandingRightRoll";
    PlaceEnemies();
    PlaceEnemies();
    // One step left and two steps right add up to 2000 + 0.5 - 0.5 - 0.5 = 1999.5.
    EXPECT_NEAR(g.enemies(1).startZ, 2000 - 0.5f, 1e-3);

    // Leaving the set and coming back keeps the rolled position.
    g.cameraX = 2150;
    // The aim point is now (3000, 3000): records 2 and 3 are 0 and 100 away, record 1 more than
    // 1400.
    g.cameraZ = 3000;  // aim at record 2's side
    AddEnemy(3, 3000, 0, 3100);
    g.enemyCount = 3;
    // Two calls are needed, because record 2 has to leave set 2 before set 1 can take it and let
    // go of record 1.
    AssignModelSets();
    AssignModelSets();
    // If record 1 had never left its set, the last check would prove nothing about coming back.
    ASSERT_NE(g.setEnemy(1), 1);
    ASSERT_NE(g.setEnemy(2), 1);
    g.cameraX = 1150;
    g.cameraZ = 2000;
    AssignModelSets();
    EXPECT_NEAR(g.enemies(1).startZ, 2000 - 0.5f, 1e-3);
}

TEST_F(ModelSetsTest, AnEnemyOverIceStandsThreeAboveItsTop) {
    auto& g = G();
    g.iceCount = 2;
    g.icePlatforms(1).minX = 1900;
    g.icePlatforms(1).maxX = 2100;
    g.icePlatforms(1).minZ = 1900;
    g.icePlatforms(1).maxZ = 2100;
    g.icePlatforms(1).top = 30;
    g.icePlatforms(2).minX = 0;  // a platform somewhere else
    g.icePlatforms(2).maxX = 10;
    g.icePlatforms(2).minZ = 0;
    g.icePlatforms(2).maxZ = 10;
    // The higher top makes a mix-up visible: taking this platform by mistake would put an enemy at
    // 83.
    g.icePlatforms(2).top = 80;
    AddEnemy(1, 2000, 0, 2000);
    AddEnemy(2, 2050, 40, 2000);  // already above the top
    ShowInSet(1, 1);
    ShowInSet(2, 2);
    g.riderX = 2000;
    g.riderZ = 2500;
    PlaceEnemies();
    // The enemy is lifted from 0 to the top plus three, 30 + 3, and the record itself is changed,
    // not just the model.
    EXPECT_FLOAT_EQ(g.enemies(1).startY, 33);
    EXPECT_FLOAT_EQ(ActorState(g.enemyActor(1)).transform.position.y, 33);
    // The leg is a hit zone and so stays 20 below the body: 33 - 20 = 13.
    EXPECT_FLOAT_EQ(ActorState(g.enemyRightLeg(1)).transform.position.y, 13);
    // At 40 the second enemy is already higher than 33 and must not be pulled down to it.
    EXPECT_FLOAT_EQ(g.enemies(2).startY, 40);
}

}  // namespace
