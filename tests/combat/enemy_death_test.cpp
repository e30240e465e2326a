// Dead enemies freeze when their fall has played and leave a blood pool.
#include <cmath>

#include "combat_fixture.h"
#include "enemies/model_sets.h"
#include "enemies/enemies.h"

namespace {

// Follows a shown enemy through UpdateEnemies once its health is gone: the fall plays out, the
// whole model set freezes, and a single blood pool is laid. Kill puts an enemy straight into its
// fall at running speed, SetSetFrame then picks the moment of the fall, and UpdateEnemies has to
// decide what that moment means. The set's setCorpse flag carries the decision from one frame to
// the next, and bloodPoolIndex holds the number of the pool mesh used last. SetUp pairs set 1 with
// record 1 and set 2 with record 2.
class EnemyDeathTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto& g = G();
        AddEnemy(1, 2000, 0, 2000);
        AddEnemy(2, 100, 0, 100);
        ShowInSet(1, 1);
        ShowInSet(2, 2);
        g.riderX = 3900;  // out of range and out of sight of nothing in particular
        g.riderZ = 3900;
        g.airborne = true;
        g.TimeElapsed = 0;  // no rolls
    }
    void Kill(int k, const char* anim) {
        auto& g = G();
        // Health belongs to the record, so it is reached through setEnemy; the animation name and
        // the actors belong to the set.
        g.enemyHealth(g.setEnemy(k)) = 0;
        g.enemyAnim(k) = anim;
        // Only the body and the head are started here; arms, legs and guns keep what they were
        // doing.
        for (Actor* a : {&g.enemyActor(k), &g.enemyHead(k)}) {
            a->SetAnimationByName(anim);
            a->SetAnimationSpeed(30);
        }
    }
};

TEST_F(EnemyDeathTest, ACorpseFreezesOnlyOnceItsDeathHasPlayed) {
    struct Case {
        const char* anim;
        float lastFrame;
    };
    for (Case c : {Case{"StandingHeadshot", 20}, Case{"StandingFallDead", 30}, Case{"StandingSlumpDead", 50}}) {
        auto& g = G();
        // The previous case left the flag set, which would make this fall look finished from the
        // start.
        g.setCorpse(1) = false;
        Kill(1, c.anim);
        // The last frame itself still counts as falling: a headshot at frame 20 runs on, at 20.5
        // it is over.
        SetSetFrame(1, c.lastFrame);
        UpdateEnemies();
        EXPECT_FALSE(g.setCorpse(1)) << c.anim << " is still falling";
        EXPECT_FLOAT_EQ(ActorState(g.enemyHead(1)).speed, 30);
        SetSetFrame(1, c.lastFrame + 0.5f);
        UpdateEnemies();
        EXPECT_TRUE(g.setCorpse(1)) << c.anim;
        // Frozen means a speed of 0.0001, not 0, and it must also reach the parts that Kill did
        // not start.
        ForEachSetActor(1, [](Actor& a) { EXPECT_FLOAT_EQ(ActorState(a).speed, 0.0001f); });
    }
}

TEST_F(EnemyDeathTest, PoolsTakeTheMeshesInTurnStartingFromOne) {
    auto& g = G();
    g.bloodPoolIndex = 0;  // as at program start
    Kill(1, "StandingFallDead");
    SetSetFrame(1, 31);
    UpdateEnemies();
    // The index moves on before it is used, so 0 becomes 1 and mesh 0 stays untouched.
    EXPECT_EQ(g.bloodPoolIndex, 1);
    EXPECT_FLOAT_EQ(g.bloodPoolGrowth(1), 0.1f);
    EXPECT_FLOAT_EQ(g.bloodPoolGrowth(0), 0);

    // A corpse already lying is frozen again every frame but gets no second pool.
    SetSetAnimationSpeed(1, 30);
    UpdateEnemies();
    EXPECT_EQ(g.bloodPoolIndex, 1);
    EXPECT_FLOAT_EQ(ActorState(g.enemyActor(1)).speed, 0.0001f);

    g.bloodPoolIndex = 10;
    Kill(2, "StandingHeadshot");
    // Frame 21 is just past the headshot's last frame, 20, so one update is enough to lay the
    // pool.
    SetSetFrame(2, 21);
    UpdateEnemies();
    EXPECT_EQ(g.bloodPoolIndex, 0) << "after mesh 10 comes mesh 0";
}

TEST_F(EnemyDeathTest, APoolOnTheSlopeLiesOneAboveTheSnowUnderTheBody) {
    auto& g = G();
    // The two axes rise at different rates, so a pool tilted about the wrong axis would not match.
    BuildTerrain([](float x, float z) { return x * 0.5f + z * 0.25f; });
    // The record is lifted to the snow, 1000 + 500 = 1500, and shown again so that the body lies
    // near the ground.
    g.enemies(1).startY = g.terrain.GetHeight(2000, 2000);
    ShowInSet(1, 1);
    Kill(1, "StandingFallDead");
    SetSetFrame(1, 31);
    UpdateEnemies();
    eng::MeshObject& pool = MeshState(g.bloodPoolMesh(g.bloodPoolIndex));
    Vector b = g.enemyActor(1).GetBonePosition(9, {0, 0, 0});
    EXPECT_FLOAT_EQ(pool.transform.position.x, b.x);
    EXPECT_NEAR(pool.transform.position.y, g.terrain.GetHeight(b.x, b.z) + 1, 1e-3);
    EXPECT_FLOAT_EQ(pool.transform.rotation.x, g.terrain.GetSlopeAngle(2000, 2020, 2000, 1980));
    EXPECT_FLOAT_EQ(pool.transform.rotation.z, g.terrain.GetSlopeAngle(1980, 2000, 2020, 2000));
    // Without this, a terrain that came out flat would let both angle checks pass with zeros.
    EXPECT_NE(pool.transform.rotation.x, 0);
    EXPECT_FLOAT_EQ(pool.transform.scale.x, 0.1f);
    EXPECT_EQ(pool.looks[0].texture, EngineGlobals::GetTexture("bloodpool"));
}

TEST_F(EnemyDeathTest, APoolHighAboveTheSnowLiesFlatUnderTheBody) {
    auto& g = G();
    g.enemies(1).startY = 50;  // standing on a high ice platform
    ShowInSet(1, 1);
    Kill(1, "StandingSlumpDead");
    SetSetFrame(1, 51);
    UpdateEnemies();
    eng::MeshObject& pool = MeshState(g.bloodPoolMesh(g.bloodPoolIndex));
    Vector b = g.enemyActor(1).GetBonePosition(9, {0, 0, 0});
    EXPECT_FLOAT_EQ(pool.transform.position.y, b.y - 3.5f);
    // Bone 9 is 27 above the model's origin, which gives 73.5; the fixed number checks the height
    // without asking the actor.
    EXPECT_FLOAT_EQ(pool.transform.position.y, 50 + 27 - 3.5f);
    EXPECT_FLOAT_EQ(pool.transform.rotation.x, 0);
    EXPECT_FLOAT_EQ(pool.transform.rotation.z, 0);
}

TEST_F(EnemyDeathTest, HealthGoneWhileAimingFallsInTheSameFrame) {
    auto& g = G();
    g.enemyHealth(1) = 0;
    g.enemyAnim(1) = "StandingAiming";
    UpdateEnemies();
    EXPECT_EQ(g.enemyAnim(1), "StandingFallDead");
    EXPECT_EQ(ActorState(g.enemyActor(1)).model->animations[ActorState(g.enemyActor(1)).animation].name,
              "StandingFallDead");
    // The arm stands for the parts other than the body: they must be running too, not just
    // renamed.
    EXPECT_FLOAT_EQ(ActorState(g.enemyRightArm(1)).speed, 30);
}

}  // namespace
