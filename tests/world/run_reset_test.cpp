// ResetRun: a fresh attempt at the same level, without reloading it.
#include <cmath>

#include "state/game_state.h"
#include "world/world.h"
#include "world_fixture.h"

namespace {

class RunResetTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadEverything();
        // The body holds two sections, each a tag, a count and that many records. LevelText adds
        // the start record 100,200,300,0.5, which the tests below expect the rider to return to.
        LoadLevelText("Run.lvl", LevelText("< SNOWMACHINES >\n2\n0,0,0,0\n10,0,0,90\n"
                                           "< FLOODLIGHTS >\n2\n0,0,0,0\n5,0,5,0\n"));
    }
};

TEST_F(RunResetTest, ShotMachinesAndLampsAreWholeAgain) {
    auto& g = G();
    int destroyed = EngineGlobals::GetTexture("snowmachinedestroyed");
    g.snowMachines(1).mesh.SetTexture(destroyed);
    // 15 is damage enough for the reset to put the whole machine's picture back. At 14, as on the
    // second machine, it does not.
    g.snowMachines(1).damage = 15;
    g.snowMachines(2).mesh.SetTexture(destroyed);
    g.snowMachines(2).damage = 14;  // not yet in pieces: keeps its look
    g.plumeKind(4) = "smoke";
    g.floodlights(2).lampMesh.SetMaterial(EngineGlobals::GetMaterial("master"));
    g.floodlights(2).out = true;
    ResetRun();
    EXPECT_EQ(MeshOf(g.snowMachines(1).mesh).looks[0].texture, EngineGlobals::GetTexture("snowmachinetex"));
    // The picture stays although the damage goes back to 0, so the reset must look at the damage
    // before it clears it.
    EXPECT_EQ(MeshOf(g.snowMachines(2).mesh).looks[0].texture, destroyed);
    EXPECT_EQ(g.snowMachines(1).damage, 0);
    EXPECT_EQ(g.snowMachines(2).damage, 0);
    EXPECT_EQ(g.plumeKind(4), "snow");
    EXPECT_EQ(MeshOf(g.floodlights(2).lampMesh).looks[0].material, EngineGlobals::GetMaterial("fullbright"));
    EXPECT_FALSE(g.floodlights(2).out);
}

TEST_F(RunResetTest, EnemiesComeBackAndTheirTracesVanish) {
    auto& g = G();
    // Health below zero and health of exactly zero must both come back to full.
    g.enemyHealth(3) = -4;
    g.enemyHealth(50) = 0;
    g.setCorpse(2) = true;
    g.enemyActor(2).SetAnimationByName("Wave");
    g.bloodPoolMesh(4).SetPosition(10, 20, 30);
    g.bulletHoleMesh(20).SetPosition(1, 2, 3);
    ResetRun();
    // All 50 places are filled with 15, although this level has no section for enemies.
    for (int e = 1; e <= 50; ++e) EXPECT_EQ(g.enemyHealth(e), 15) << e;
    EXPECT_FALSE(g.setCorpse(2));
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(g.enemyActor(k).GetAnimationName(), "StandingIdle");
        // The guns checked are numbers 3 and 4, two above the actor and head of the same pass.
        EXPECT_EQ(g.enemyGun(k + 2).GetAnimationName(), "StandingIdle");
        EXPECT_EQ(g.enemyHead(k).GetAnimationName(), "StandingIdle");
    }
    // The pool and the hole were moved away from the origin above. One coordinate of each is
    // enough to show that they went back.
    EXPECT_FLOAT_EQ(g.bloodPoolMesh(4).GetPosition().z, 0);
    EXPECT_FLOAT_EQ(g.bulletHoleMesh(20).GetPosition().x, 0);
}

TEST_F(RunResetTest, TheRiderStartsAgainAtTheLevelsStartWithFullGunsAndNoPoints) {
    auto& g = G();
    g.riderX = 999;
    g.speed = -0.2f;
    g.currentAnim = "Dead";
    g.wipedOut = g.killedByShot = true;
    g.mouseInvert = -1;
    // The camera's height is worked out from this distance: 50 / 2.5 = 20, plus the start's height
    // of 200, plus 10, gives 230.
    g.cameraDistance = 50;
    g.weaponClip(1) = 3;
    g.weaponReserve(0) = 0;
    // Weapon 0 is in hand before the reset, so the checks show the switch back to weapon 1 in both
    // the state and the rider's model. Both weapons get a full clip and reserve: 32 and 128 for
    // weapon 1, 12 and 96 for weapon 0.
    g.currentWeapon = 0;
    g.health = 0.1f;
    g.healthShown = 0.1f;
    g.trickScore = 4000;
    g.killScoreShown = 800;
    g.lastTrickName1 = "Crail";
    g.clockMinutes = 3;
    ResetRun();
    EXPECT_FLOAT_EQ(g.riderX, 100);
    EXPECT_FLOAT_EQ(g.riderY, 200);
    EXPECT_FLOAT_EQ(g.riderZ, 300);
    EXPECT_FLOAT_EQ(g.ang, 0.5f);
    EXPECT_FLOAT_EQ(g.turnchar, 0.5f);
    EXPECT_FLOAT_EQ(g.speed, 0.3f);
    EXPECT_EQ(g.currentAnim, "MainGoing");
    EXPECT_EQ(g.riderModel.GetAnimationName(), "MainGoing");
    EXPECT_FALSE(g.wipedOut || g.killedByShot);
    EXPECT_FLOAT_EQ(g.lookPitch, 0.2f);
    EXPECT_FLOAT_EQ(g.lookYaw, -0.15f);
    EXPECT_FLOAT_EQ(g.cameraY, 50 / 2.5f + 200 + 10);
    EXPECT_EQ(g.currentWeapon, 1);
    EXPECT_EQ(g.riderModel.GetPartModel(1), 1);
    EXPECT_EQ(g.weaponClip(1), 32);
    EXPECT_EQ(g.weaponReserve(1), 128);
    EXPECT_EQ(g.weaponReserve(0), 96);
    EXPECT_EQ(g.weaponClip(0), 12);
    EXPECT_FLOAT_EQ(g.health, 1.0f);
    EXPECT_FLOAT_EQ(g.healthShown, 0.1f);  // the bar grows back on its own
    EXPECT_EQ(g.trickScore, 0);
    // Unlike the health bar, the shown score drops to its new value at once.
    EXPECT_EQ(g.killScoreShown, 0);
    EXPECT_EQ(g.lastTrickName1, "");
    EXPECT_FLOAT_EQ(g.clockMinutes, 0);
}

TEST_F(RunResetTest, TheSnowDomesStandInARowThroughTheStart) {
    auto& g = G();
    // Neither value matches what the reset sets, so the turn checked below shows when it was
    // taken: 2.0 + 0.25 gives -2.25, while the values after the reset, 0.5 and -0.15, would give
    // -0.35.
    g.ang = 2.0f;
    g.lookYaw = 0.25f;
    ResetRun();
    for (int i = 0; i <= 4; ++i) {
        // Dome 2 stands on the start itself and the others 220 apart along the level's heading of
        // 0.5. Dome 0 lies 440 behind, at about x = -286 and z = 89.
        EXPECT_NEAR(g.snowDomeX(i), 100 + std::cos(0.5f) * 220 * (i - 2), 1e-3);
        EXPECT_NEAR(g.snowDomeZ(i), 300 + std::sin(0.5f) * 220 * (i - 2), 1e-3);
        EXPECT_FLOAT_EQ(g.snowDomeY(i), 220);
        // Turned by the heading before the rider's reset.
        EXPECT_FLOAT_EQ(MeshOf(g.snowDomeMesh(i)).transform.rotation.y, -2.25f);
    }
}

}  // namespace
