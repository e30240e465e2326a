// The gunfire lights 6 and 7.
#include <cmath>

#include "combat_fixture.h"
#include "effects/effects.h"

namespace {

// Checks the two lights that UpdateMuzzleFlashLights switches by comparing the clock with the time
// of the last shot: 6 for the rider, 7 for the enemies. SetUp puts both enemies 500 beyond the
// rider in z and both shot times well in the past, so a test lights a lamp by setting a shot time
// and a clock just after it, then calling the update.
class MuzzleLightsTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto& g = G();
        AddEnemy(1, 2000, 0, 2500);
        AddEnemy(2, 2200, 0, 2500);
        ShowInSet(1, 1);
        ShowInSet(2, 2);
        g.riderX = 2000;
        g.riderY = 10;
        g.riderZ = 2000;
        g.turnchar = 0;
        g.playerShotTime = -100;
        g.enemyShotTime = -100;
    }
};

TEST_F(MuzzleLightsTest, TheRidersLightShinesInTheFrameOfAShot) {
    auto& g = G();
    g.playerShotTime = 1000;
    // The light is on 5 ms after the shot and off again at 20 ms.
    SetClock(1000.005);
    UpdateMuzzleFlashLights();
    EXPECT_TRUE(g.lightEngine.IsLightEnabled(6));
    LightDescription light = g.lightEngine.GetLight(6);
    // With turnchar 0 the light sits 10 further along x and 15 above the rider: 2010 and 10 + 15 =
    // 25.
    EXPECT_FLOAT_EQ(light.position.x, 2010);
    EXPECT_FLOAT_EQ(light.position.y, 25);
    SetClock(1000.02);
    UpdateMuzzleFlashLights();
    EXPECT_FALSE(g.lightEngine.IsLightEnabled(6));
}

TEST_F(MuzzleLightsTest, AnEnemysLightShinesOnlyOnTheDarkestLevelsFromBeyondTheRider) {
    struct Case {
        float lightLevel;
        float riderZ;
        bool lit;
    };
    // The level 0.4 is still dark enough, 0.41 is not. In the last case the rider at z 2600 has
    // passed the enemies at 2500, so even 0.3 gives no light.
    for (Case c : {Case{0.4f, 2000, true}, Case{0.41f, 2000, false}, Case{0.3f, 2600, false}}) {
        auto& g = G();
        // Switched off by hand so that the lit case cannot carry over into the next one.
        g.lightEngine.EnableLight(7, false);
        g.lightLevel = c.lightLevel;
        g.riderZ = c.riderZ;
        g.enemyAnim(1) = "StandingAiming";
        // Only set 2 is firing, so the light belongs at its x of 2200, not at 2000.
        g.enemyAnim(2) = "StandingFiring";
        g.enemyShotTime = 1000;
        SetClock(1000.005);
        UpdateMuzzleFlashLights();
        EXPECT_EQ(g.lightEngine.IsLightEnabled(7), c.lit) << c.lightLevel << " " << c.riderZ;
        if (c.lit) {
            EXPECT_FLOAT_EQ(g.lightEngine.GetLight(7).position.x, 2200) << "the firing set's gun";
        }
    }
    // Once the shot's moment has passed, the light goes out.
    auto& g = G();
    g.lightLevel = 0.3f;
    g.riderZ = 2000;
    SetClock(1000.005);
    UpdateMuzzleFlashLights();
    ASSERT_TRUE(g.lightEngine.IsLightEnabled(7));
    SetClock(1000.02);
    UpdateMuzzleFlashLights();
    EXPECT_FALSE(g.lightEngine.IsLightEnabled(7));
}

}  // namespace
