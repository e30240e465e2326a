// What a shot hits: the enemies' hit zones with their damage, reactions and
// kill labels, then the first thing of the world along the line.
#include <cmath>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "rider/rider.h"

namespace {

// The shot runs along +x at height 50 through z = 1000; record 1 stands at
// x = 600 so that its hit zones (20 below it) sit on the line.
class ShootingTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto& g = G();
        g.cameraX = 100;
        g.cameraY = 50;
        g.cameraZ = 1000;
        // The engine's camera sees the snow at (650, 0, 1000) in the screen centre.
        g.camera.SetPositionAndTarget(100, 50, 1000, 650, 0, 1000);
        AddEnemy(1, 600, 70, 1000);
        ShowInSet(1, 1);
        // Record 2 starts at z = 3000, far off the line, so the shot reaches record 1 alone until
        // a test moves the other.
        AddEnemy(2, 3000, 70, 3000);
        ShowInSet(2, 2);
        // Shots are fired from time 1000 on, so a last kill at -100 keeps the three-second double
        // kill out of a test's first kill.
        g.lastKillTime = -100;
        g.killScored = true;
    }
    // Moves every zone of set k off the line except the ones named.
    void OnlyZones(int k, std::vector<Actor*> onLine) {
        auto& g = G();
        for (Actor* zone : {&g.enemyHead(k), &g.enemyLeftArm(k), &g.enemyRightArm(k), &g.enemyRightLeg(k),
                            &g.enemyLeftLeg(k)}) {
            // Zones are told apart by address, so the caller must pass the members of g for this
            // same set. A zone not passed goes to height 5000, far above the line, and an empty
            // list clears them all.
            bool keep = false;
            for (Actor* a : onLine) keep |= a == zone;
            if (!keep) zone->SetPosition(0, 5000, 0);
        }
    }
    // Fires one round in one frame. The clip is refilled so that no reload gets in the way, and
    // with the last shot at 0 and the trigger not armed it is the elapsed time that lets the gun
    // fire. Callers pass times of 1000 or more.
    void Shoot(int weapon, double time) {
        auto& g = G();
        g.currentWeapon = static_cast<GameState::Integer>(weapon);
        g.weaponClip(weapon) = 10;
        g.fireHeld = true;
        g.triggerArmed = false;
        g.lastShotTime = 0;
        SetClock(time);
        UpdateShooting();
        g.fireHeld = false;
    }
};

struct ZoneCase {
    const char* name;
    int weapon;
    int zone;  // 0 head, 1 left arm, 2 right arm, 3 right leg, 4 left leg
    int shots;
    int expectedHealth;
    std::vector<std::string> expectedAnims;  // any of these
    std::string expectedLabel;
};

class ZoneHits : public ShootingTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneHits, DamageReactionAndLabelFollowTheZone) {
    const ZoneCase& c = GetParam();
    auto& g = G();
    Actor* zones[] = {&g.enemyHead(1), &g.enemyLeftArm(1), &g.enemyRightArm(1), &g.enemyRightLeg(1),
                      &g.enemyLeftLeg(1)};
    OnlyZones(1, {zones[c.zone]});
    for (int s = 0; s < c.shots; ++s) Shoot(c.weapon, 1000 + s);
    EXPECT_EQ(g.enemyHealth(1), c.expectedHealth);
    bool animOk = false;
    for (const std::string& a : c.expectedAnims) animOk |= g.enemyAnim(1) == a;
    EXPECT_TRUE(animOk) << g.enemyAnim(1);
    // The stored name and the animation the actor plays are two pieces of state; this catches a
    // change to one without the other.
    EXPECT_EQ(ActorState(g.enemyActor(1)).model->animations[ActorState(g.enemyActor(1)).animation].name,
              g.enemyAnim(1));
    EXPECT_FLOAT_EQ(ActorState(g.enemyHead(1)).speed, 30);
    EXPECT_EQ(g.killName, c.expectedLabel);
}

const std::vector<std::string> kDeaths = {"StandingFallDead", "StandingSlumpDead"};

// The enemy starts with 15 health. The pistol takes 25 at the head, 10 at an arm and 5 at a leg,
// the uzi 15 at the head and 3 at a leg. Two pistol arm hits give 15 - 10 - 10 = -5: health is not
// held at zero.
INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneHits,
    ::testing::Values(ZoneCase{"UziHeadKills", 1, 0, 1, 0, {"StandingHeadshot"}, "Headshot"},
                      ZoneCase{"PistolHeadKills", 0, 0, 1, -10, {"StandingHeadshot"}, "Headshot"},
                      ZoneCase{"OnePistolArmHitWounds", 0, 1, 1, 5, {"StandingShotLeftArm"}, ""},
                      ZoneCase{"TwoPistolArmHitsKill", 0, 2, 2, -5, kDeaths, "Kill"},
                      ZoneCase{"UziLegHitWounds", 1, 3, 1, 12, {"StandingShotRightLeg"}, ""},
                      ZoneCase{"PistolLeftLegWounds", 0, 4, 1, 10, {"StandingShotLeftLeg"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShootingTest, ALaterZoneOverridesAnEarlierOnesReaction) {
    auto& g = G();
    g.enemyHealth(1) = 8;
    OnlyZones(1, {&g.enemyLeftArm(1), &g.enemyRightLeg(1)});
    Shoot(0, 1000);  // arm: 8 - 10 kills; the leg then takes 5 more
    EXPECT_EQ(g.enemyHealth(1), -7);
    // The arm leaves the health at -2, so the leg hit must end in a death again and not in its own
    // wound animation, StandingShotRightLeg.
    EXPECT_TRUE(g.enemyAnim(1) == "StandingFallDead" || g.enemyAnim(1) == "StandingSlumpDead");
    EXPECT_EQ(g.killName, "Kill");
}

TEST_F(ShootingTest, OneShotThroughTwoZonesOfOneEnemyIsOneKill) {
    auto& g = G();
    OnlyZones(1, {&g.enemyHead(1), &g.enemyLeftArm(1)});
    // The head hit gives 15 - 15 = 0, a kill, and the arm is hit at the same clock time. With no
    // time since the last kill, a second zone taken for a new victim would make this a double
    // kill.
    Shoot(1, 1000);
    EXPECT_EQ(g.killName, "Kill") << "the later zone relabels the kill, it does not double it";
}

TEST_F(ShootingTest, KillsOnTheGroundAreAnnouncedAtOnce) {
    auto& g = G();
    OnlyZones(1, {&g.enemyHead(1)});
    Shoot(1, 1000);
    EXPECT_TRUE(g.killAnnounce);
    EXPECT_FALSE(g.killScored);
    EXPECT_FLOAT_EQ(g.killAnnounceTime, 1000);
    EXPECT_FLOAT_EQ(g.killTextX, -1000);
}

TEST_F(ShootingTest, KillsInTheAirWaitForTheLanding) {
    auto& g = G();
    g.airborne = true;
    OnlyZones(1, {&g.enemyHead(1)});
    Shoot(1, 1000);
    EXPECT_EQ(g.killName, "Headshot");
    EXPECT_FALSE(g.killAnnounce);
    // Still the true from SetUp: in the air the label and the time of the kill are set at once,
    // while killAnnounce and killScored stay as they were.
    EXPECT_TRUE(g.killScored);
    EXPECT_FLOAT_EQ(g.lastKillTime, 1000);
}

TEST_F(ShootingTest, ASecondKillWithinThreeSecondsIsADoubleKillEvenBeforeTheFirstIsScored) {
    struct Case {
        double sincePrevious;
        const char* expected;
    };
    for (Case c : {Case{2.9, "DoubleKill"}, Case{3.1, "Headshot"}}) {
        auto& g = G();
        g.enemyHealth(1) = 15;
        g.killName = "Kill";
        g.killScored = false;
        // Puts the previous kill at 997.1 or 996.9, on either side of the limit at 997. The margin
        // of 0.1 is far wider than a float's rounding near 1000.
        g.lastKillTime = static_cast<float>(1000 - c.sincePrevious);
        OnlyZones(1, {&g.enemyHead(1)});
        Shoot(1, 1000);
        EXPECT_EQ(g.killName, c.expected) << c.sincePrevious;
    }
}

TEST_F(ShootingTest, TwoEnemiesKilledByOneShotMakeADoubleKill) {
    auto& g = G();
    AddEnemy(2, 900, 70, 1000);
    ShowInSet(2, 2);
    OnlyZones(1, {&g.enemyHead(1)});
    OnlyZones(2, {&g.enemyHead(2)});
    Shoot(1, 1000);
    EXPECT_EQ(g.enemyHealth(1), 0);
    EXPECT_EQ(g.enemyHealth(2), 0);
    EXPECT_EQ(g.killName, "DoubleKill");
}

TEST_F(ShootingTest, DeadEnemiesAndTwinSetsAreNotShotAgain) {
    auto& g = G();
    g.enemyHealth(1) = 0;
    g.enemyAnim(1) = "StandingFallDead";
    // No zone has been moved off the line here, so it is the enemy's being dead that stops the
    // shot; a hit would push the health below zero.
    Shoot(1, 1000);
    EXPECT_EQ(g.enemyHealth(1), 0);
    EXPECT_EQ(g.enemyAnim(1), "StandingFallDead");

    g.enemyHealth(1) = 15;
    ShowInSet(2, 1);  // set 2 twins record 1
    // Health is kept by record and zones by set, and OnlyZones narrows set 1 alone. Set 2 still
    // stands for the same record, so counting both heads would give 15 - 15 - 15 = -15.
    OnlyZones(1, {&g.enemyHead(1)});
    Shoot(1, 1001);
    EXPECT_EQ(g.enemyHealth(1), 0) << "one head hit, not two";
}

TEST_F(ShootingTest, AHitSplatsBloodOnTheSnowBehindTheEnemyAndStillPuffsTheSnow) {
    auto& g = G();
    // From 10 the index must wrap to 0 before the splat is placed, since the splat is looked for
    // in mesh 0. Bullet holes go the other way round: they use the current slot and then step on.
    g.bloodPoolIndex = 10;
    OnlyZones(1, {&g.enemyLeftArm(1)});
    Shoot(0, 1000);
    ASSERT_EQ(g.bloodPoolIndex, 0);
    eng::MeshObject& splat = MeshState(g.bloodPoolMesh(0));
    EXPECT_EQ(splat.looks[0].texture, EngineGlobals::GetTexture("bloodsplat"));
    EXPECT_NEAR(splat.transform.position.x, 650, 0.5);
    // 50 from the enemy: (1.5 - 50 * 0.0075) * 10.
    EXPECT_NEAR(splat.transform.scale.x, 11.25, 0.05);
    EXPECT_NEAR(splat.transform.scale.z, 11.25, 0.05);
    EXPECT_FLOAT_EQ(g.bloodPoolGrowth(0), -1);
    auto calls = eng::TakeSoundCalls();
    ASSERT_EQ(Calls(calls, "sndHitHard", "Play").size(), 1u);
    auto at = Calls(calls, "sndHitHard", "SetPosition");
    ASSERT_FALSE(at.empty());
    // Sounds are placed at a hundredth of the world's scale: the enemy at (600, 70) is heard at
    // (6, 0.7).
    EXPECT_NEAR(at.back().args[0], 6.0, 1e-4);
    EXPECT_NEAR(at.back().args[1], 0.7, 1e-4);
    // The world tests still run: a snow puff where the crosshair meets the snow.
    EXPECT_NEAR(MeshState(g.puffMesh(0)).transform.position.x, 650, 0.5);
    EXPECT_FLOAT_EQ(g.puffOpacity(0), 1);
    EXPECT_FALSE(g.puffIsBlood(0));
}

TEST_F(ShootingTest, NoSplatFarFromTheEnemy) {
    auto& g = G();
    // Now the snow is met at x = 1000, 400 behind the enemy. The splat's size falls to nothing at
    // 200, and here it would be 1.5 - 400 * 0.0075 = -1.5.
    g.camera.SetPositionAndTarget(100, 50, 1000, 1000, 0, 1000);
    OnlyZones(1, {&g.enemyLeftArm(1)});
    Shoot(0, 1000);
    EXPECT_EQ(g.bloodPoolIndex, 0);
    EXPECT_FLOAT_EQ(g.bloodPoolGrowth(0), 0);
}

class WorldShotTest : public ShootingTest {
protected:
    void SetUp() override {
        ShootingTest::SetUp();
        OnlyZones(1, {});
        auto& g = G();
        g.enemyActor(1).SetPosition(0, 5000, 0);
    }
};

TEST_F(WorldShotTest, ASnowMachineBlowsUpAtFifteenDamage) {
    struct Case {
        int weapon, shotsToExplode;
    };
    // Either gun has to add up to 15: three pistol hits of 5 or five uzi hits of 3.
    for (Case c : {Case{0, 3}, Case{1, 5}}) {
        auto& g = G();
        g.snowMachineCount = 1;
        g.nearestSnowMachine = 1;
        g.snowMachines(1).damage = 0;
        g.snowMachines(1).mesh = SquareMesh(800, 50, 1000);
        g.snowMachines(1).x = 800;
        g.snowMachines(1).y = 0;
        g.snowMachines(1).z = 1000;
        g.explosionFrame = 15;
        eng::TakeSoundCalls();
        for (int s = 1; s <= c.shotsToExplode; ++s) {
            Shoot(c.weapon, 1000 + s);
            auto calls = eng::TakeSoundCalls();
            auto clanks = Calls(calls, "sndMetalClank", "SetFrequency");
            ASSERT_EQ(clanks.size(), 1u);
            EXPECT_GE(clanks[0].args[0], 7800);
            EXPECT_LT(clanks[0].args[0], 8200);
            bool exploded = !Calls(calls, "sndExplode", "Play").empty();
            EXPECT_EQ(exploded, s == c.shotsToExplode) << "weapon " << c.weapon << " shot " << s;
            if (exploded) {
                EXPECT_EQ(Calls(calls, "sndBlower", "Stop").size(), 1u);
            }
        }
        EXPECT_EQ(g.snowMachines(1).damage, 15);
        EXPECT_EQ(MeshState(g.snowMachines(1).mesh).looks[0].texture,
                  EngineGlobals::GetTexture("snowmachinedestroyed"));
        EXPECT_EQ(g.explosionFrame, 1);
        Vector blast = MeshState(g.explosionMesh).transform.position;
        // The blast sits 60 nearer the camera than the machine at x = 800, and 40 above its y of
        // 0.
        EXPECT_FLOAT_EQ(blast.x, 740);
        EXPECT_FLOAT_EQ(blast.y, 40);
        EXPECT_NEAR(blast.z, 1000, 1e-3);
        EXPECT_EQ(PuffsInUse(), 0) << "the machine took the shots, not the snow";

        // A wrecked machine hit again blows up again.
        g.explosionFrame = 15;
        Shoot(c.weapon, 1100);
        EXPECT_EQ(g.explosionFrame, 1);
    }
}

TEST_F(WorldShotTest, ALevelWithoutSnowMachinesNeverHitsTheTemplate) {
    auto& g = G();
    g.snowMachineCount = 0;
    // Index 0 is the template, whose mesh stands right in the line, so a nearest index of 0 must
    // be taken as no machine at all. The one puff at the end shows that the shot went on to the
    // snow.
    g.nearestSnowMachine = 0;
    g.snowMachines(0).mesh = SquareMesh(800, 50, 1000);
    Shoot(0, 1000);
    EXPECT_EQ(g.snowMachines(0).damage, 0);
    EXPECT_TRUE(Calls(eng::TakeSoundCalls(), "sndMetalClank", "Play").empty());
    EXPECT_EQ(PuffsInUse(), 1);
}

TEST_F(WorldShotTest, FloodlightsGoOutOnlyOnDarkLevels) {
    struct Case {
        float lightLevel;
        bool alreadyOut;
        bool goesOut;
    };
    // The limit is strict: 0.69 lets the lamp go out and 0.7 does not. In the third case the level
    // is dark enough but the lamp is out already, so no second sound may play.
    for (Case c : {Case{0.69f, false, true}, Case{0.7f, false, false}, Case{0.3f, true, false}}) {
        auto& g = G();
        g.puffOpacity.Fill(0);
        g.lightLevel = c.lightLevel;
        g.floodlightCount = 1;
        g.floodlights(1).out = c.alreadyOut;
        g.floodlights(1).lampMesh = SquareMesh(800, 50, 1000);
        g.floodlights(1).x = 800;
        eng::TakeSoundCalls();
        Shoot(0, 1000);
        EXPECT_EQ(g.floodlights(1).out, c.alreadyOut || c.goesOut) << c.lightLevel;
        auto calls = eng::TakeSoundCalls();
        EXPECT_EQ(Calls(calls, "sndLightOut", "Play").size(), c.goesOut ? 1u : 0u) << c.lightLevel;
        if (c.goesOut) {
            EXPECT_EQ(MeshState(g.floodlights(1).lampMesh).looks[0].material, EngineGlobals::GetMaterial("master"));
        }
        EXPECT_EQ(PuffsInUse(), c.goesOut ? 0 : 1) << "a lamp that lets the shot pass leaves it to the snow";
        g.floodlights(1).out = false;
    }
}

TEST_F(WorldShotTest, DangerSignsClankAtTheSign) {
    auto& g = G();
    g.dangerSignCount = 2;
    g.dangerSignMesh(1) = SquareMesh(800, 5000, 1000);
    g.dangerSignMesh(2) = SquareMesh(800, 50, 1000);
    g.dangerSigns(2).x = 800;
    g.dangerSigns(2).y = 40;
    g.dangerSigns(2).z = 1000;
    Shoot(0, 1000);
    auto calls = eng::TakeSoundCalls();
    ASSERT_EQ(Calls(calls, "sndMetalClank", "Play").size(), 1u);
    auto at = Calls(calls, "sndMetalClank", "SetPosition");
    // The clank comes from the sign's own position, height 40 / 100 = 0.4, not from the point the
    // shot met at height 50.
    EXPECT_NEAR(at.back().args[0], 8, 1e-4);
    EXPECT_NEAR(at.back().args[1], 0.4, 1e-4);
    EXPECT_EQ(PuffsInUse(), 0);
}

TEST_F(WorldShotTest, IceTakesABulletHoleWhereTheShotCrossesItsTop) {
    auto& g = G();
    g.iceCount = 1;
    g.icePlatforms(1).minX = 300;
    g.icePlatforms(1).maxX = 700;
    g.icePlatforms(1).minZ = 900;
    g.icePlatforms(1).maxZ = 1100;
    g.icePlatforms(1).top = 20;
    g.lookPitch = std::asin(-0.075f);  // falls 30 in 400
    g.bulletHoleIndex = 20;
    Shoot(0, 1000);
    Vector hole = MeshState(g.bulletHoleMesh(20)).transform.position;
    // From height 50 down to 20 at 0.075 a unit is 400 units, so x = 100 + 400 = 500. The
    // tolerance of 0.1 holds only while the forward step is not shortened by the cosine of the
    // pitch, which would give about 498.9.
    EXPECT_NEAR(hole.x, 500, 0.1);
    EXPECT_FLOAT_EQ(hole.y, 21);
    EXPECT_NEAR(hole.z, 1000, 0.1);
    Vector size = MeshState(g.bulletHoleMesh(20)).transform.scale;
    EXPECT_GE(size.x, 2);
    EXPECT_LT(size.x, 6);
    EXPECT_FLOAT_EQ(size.y, 0);
    EXPECT_EQ(g.bulletHoleIndex, 0);
    EXPECT_FLOAT_EQ(g.puffOpacity(0), 0.2f);
    EXPECT_FLOAT_EQ(g.puffSize(0), 0.3f);
    EXPECT_FLOAT_EQ(MeshState(g.puffMesh(0)).transform.position.y, 20);
    EXPECT_EQ(PuffsInUse(), 1);
}

TEST_F(WorldShotTest, IceBehindTheCameraIsNotHit) {
    auto& g = G();
    g.iceCount = 1;
    // The line carried backwards crosses the top at x = 100 - 400 = -300, inside this platform, so
    // it is the direction of the crossing that has to rule it out.
    g.icePlatforms(1).minX = -500;
    g.icePlatforms(1).maxX = -100;
    g.icePlatforms(1).minZ = 900;
    g.icePlatforms(1).maxZ = 1100;
    g.icePlatforms(1).top = 20;
    g.lookPitch = std::asin(0.075f);  // rising: the line met the ice top 400 behind
    Shoot(0, 1000);
    EXPECT_EQ(g.bulletHoleIndex, 0);
    EXPECT_FLOAT_EQ(MeshState(g.bulletHoleMesh(0)).transform.position.y, 0);
}

TEST_F(WorldShotTest, WithEveryPuffBusyTheSnowShowsNone) {
    auto& g = G();
    // An opacity above zero marks a puff as in use. One taken for this shot would jump to 1, as in
    // the blood test above, so ten values of 0.5 show that none was reused.
    for (int j = 0; j <= 9; ++j) g.puffOpacity(j) = 0.5f;
    Shoot(0, 1000);
    for (int j = 0; j <= 9; ++j) EXPECT_FLOAT_EQ(g.puffOpacity(j), 0.5f);
}

}  // namespace
