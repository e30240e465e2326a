// The blower and the plume's emitter at the nearest snow machine.
#include "effects_fixture.h"
#include "effects/effects.h"

namespace {

// The ground rises 0.05 per unit of x, so it lies at 50 under machine 1 (x 1000) and at 150 under
// machines 2 and 3 (x 3000).
class BlowerTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        BuildTerrain([](float x, float) { return x * 0.05f; });
        AddSnowMachine(1, 1000, 1000, 0);
        AddSnowMachine(2, 3000, 1000, 90);
        AddSnowMachine(3, 3000, 3000, 45);
        auto& g = G();
        // Machines are numbered from 1, so with 0 here the first update of a test finds a new
        // nearest machine.
        g.nearestSnowMachine = 0;
        g.inMenu = false;
    }
    std::vector<eng::SoundCall> Near(float x, float z) {
        auto& g = G();
        g.viewNearX = x;
        g.viewNearZ = z;
        // Drops the calls made before, so that the returned list holds those of this one update.
        eng::TakeSoundCalls();
        UpdateBlowerSource();
        return eng::TakeSoundCalls();
    }
};

TEST_F(BlowerTest, TheBlowerStartsAtTheNearestMachineFiftyAboveTheGround) {
    auto& g = G();
    auto calls = Near(1100, 1000);
    EXPECT_EQ(g.nearestSnowMachine, 1);
    EXPECT_FLOAT_EQ(g.snowMachineDistance(1), 100);
    EXPECT_FLOAT_EQ(g.snowMachineDistance(2), 1900);
    EXPECT_TRUE(Has(calls, "sndBlower", "Play"));
    EXPECT_FLOAT_EQ(g.plumeSourceY, 50 + 50);
    auto at = LastArgs(calls, "sndBlower", "SetPosition");
    ASSERT_EQ(at.size(), 3u);
    // A hundredth of the emitter's 1000, 100 and 1000.
    EXPECT_FLOAT_EQ(at[0], 10);
    EXPECT_FLOAT_EQ(at[1], 1);
    EXPECT_FLOAT_EQ(at[2], 10);

    // A change of machine clears the smoke, so a mark that survives shows that this update left
    // the particles alone.
    g.plumeKind(4) = "smoke";
    calls = Near(1050, 1000);
    EXPECT_FALSE(Has(calls, "sndBlower", "Play")) << "the same machine is not started again";
    EXPECT_FALSE(Has(calls, "sndBlower", "SetPosition"));
    EXPECT_EQ(g.plumeKind(4), "smoke");
}

TEST_F(BlowerTest, InTheMenuThePlumeMovesButTheBlowerStaysQuiet) {
    auto& g = G();
    g.inMenu = true;
    auto calls = Near(2900, 1000);
    EXPECT_EQ(g.nearestSnowMachine, 2);
    EXPECT_FLOAT_EQ(g.plumeSourceX, 3000);
    EXPECT_FALSE(Has(calls, "sndBlower", "Play"));
    EXPECT_TRUE(Has(calls, "sndBlower", "SetPosition"));
}

TEST_F(BlowerTest, OfTwoMachinesAtTheSameDistanceTheFirstIsTheNearest) {
    auto& g = G();
    Near(2000, 1000);  // 1000 from machines 1 and 2
    EXPECT_EQ(g.nearestSnowMachine, 1);
}

TEST_F(BlowerTest, TheDriftFollowsTheFourAxesAndAnyOtherFacingKeepsTheLastOne) {
    // The rows run in order and lean on each other: 45 follows 270 and keeps -5, 0, while 359
    // follows 0 and keeps 0, 5.
    const struct {
        float facing;
        float driftX, driftZ;
    } cases[] = {{0, 0, 5}, {90, 5, 0}, {180, 0, -5}, {270, -5, 0}, {45, -5, 0}, {0, 0, 5}, {359, 0, 5}};
    auto& g = G();
    for (const auto& c : cases) {
        // From the second row on only the angle changes and machine 1 stays nearest, so the drift
        // has to be read again at each update.
        g.snowMachines(1).angle = c.facing;
        Near(1000, 1000);
        EXPECT_FLOAT_EQ(g.plumeDriftX, c.driftX) << c.facing;
        EXPECT_FLOAT_EQ(g.plumeDriftZ, c.driftZ) << c.facing;
    }
    // A machine facing 45 degrees, become nearest, keeps the drift the last gave.
    g.snowMachines(1).angle = 270;
    Near(1000, 1000);
    // Machine 3 is 100 away here and machine 2 is 1900.
    Near(3000, 2900);
    EXPECT_EQ(g.nearestSnowMachine, 3);
    EXPECT_FLOAT_EQ(g.plumeDriftX, -5);
    EXPECT_FLOAT_EQ(g.plumeDriftZ, 0);
}

}  // namespace
