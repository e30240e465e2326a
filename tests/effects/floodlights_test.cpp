// The four floodlight lights go to the working floodlights nearest the view.
#include <cmath>

#include "effects_fixture.h"
#include "effects/effects.h"
#include "state/numbers.h"

namespace {

// The view stands at (1000, 1000), and lights 2 to 5 are the ones shared out. A light hangs 200
// along its floodlight's facing and 100 above it.
class FloodlightsTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        auto& g = G();
        g.viewNearX = 1000;
        g.viewNearZ = 1000;
        g.floodlightCount = 0;
    }
    // The facing is in radians here, not in degrees as for the snow machines.
    void AddFloodlight(int k, float x, float y, float z, float facing) {
        auto& g = G();
        g.floodlights(k).x = x;
        g.floodlights(k).y = y;
        g.floodlights(k).z = z;
        g.floodlights(k).angle = facing;
        if (g.floodlightCount < k) g.floodlightCount = static_cast<GameState::Integer>(k);
    }
    static Vector LightAt(int s) { return G().lightEngine.GetLight(s).position; }
    static void ExpectAt(int s, float x, float y, float z) {
        Vector p = LightAt(s);
        EXPECT_NEAR(p.x, x, 1e-3) << "light " << s;
        EXPECT_NEAR(p.y, y, 1e-3) << "light " << s;
        EXPECT_NEAR(p.z, z, 1e-3) << "light " << s;
    }
};

TEST_F(FloodlightsTest, WithTwoFloodlightsTheOtherTwoLightsStandAtTwoHundredOneHundredZero) {
    AddFloodlight(1, 1500, 10, 1000, 0);        // 500 away
    AddFloodlight(2, 1000, 20, 1200, kRoundedPi);  // 200 away, the nearer
    SelectFloodlights();
    // The sine is written out because a rounded pi does not give exactly 0.
    ExpectAt(2, 1000 - 200, 120, 1200 + 200 * std::sin(kRoundedPi));
    ExpectAt(3, 1500 + 200, 110, 1000);  // facing 0: 200 along +x
    ExpectAt(4, 200, 100, 0);
    ExpectAt(5, 200, 100, 0);
    EXPECT_FLOAT_EQ(G().floodlightDistance(1), 500);
    EXPECT_FLOAT_EQ(G().floodlightDistance(2), 200);
}

TEST_F(FloodlightsTest, AShotOutFloodlightGivesItsLightToTheNextWorkingOne) {
    auto& g = G();
    AddFloodlight(1, 1100, 0, 1000, 0);
    AddFloodlight(2, 1300, 0, 1000, 0);
    AddFloodlight(3, 1600, 0, 1000, 0);
    SelectFloodlights();
    ExpectAt(2, 1300, 100, 1000);
    // With floodlight 1 out, 2 and 3 move up one light each, and light 4, which had floodlight 3,
    // goes back to its resting place.
    g.floodlights(1).out = true;
    SelectFloodlights();
    ExpectAt(2, 1500, 100, 1000);
    ExpectAt(3, 1800, 100, 1000);
    ExpectAt(4, 200, 100, 0);
}

TEST_F(FloodlightsTest, OfTwoAtTheSameDistanceTheLowerNumberGetsTheLowerLight) {
    // All three are 300 from the view, so only their numbers decide: floodlight 1 takes light 2,
    // and so on to light 4.
    AddFloodlight(1, 1000, 0, 1300, 0);
    AddFloodlight(2, 700, 0, 1000, 0);
    AddFloodlight(3, 1300, 0, 1000, 0);
    SelectFloodlights();
    ExpectAt(2, 1200, 100, 1300);
    ExpectAt(3, 900, 100, 1000);
    ExpectAt(4, 1500, 100, 1000);
}

TEST_F(FloodlightsTest, FiveFloodlightsLeaveTheFarthestWithoutALightAndNoneBeyondTenThousand) {
    // Floodlight 1 stands at x 1500 and floodlight 5 at 1100, so the highest number is the nearest
    // and floodlight 1 goes without.
    for (int k = 1; k <= 5; ++k) AddFloodlight(k, 1000 + 100.0f * (6 - k), 0, 1000, 0);
    SelectFloodlights();
    ExpectAt(2, 1100 + 200, 100, 1000);
    ExpectAt(5, 1400 + 200, 100, 1000);
    auto& g = G();
    // Seen from here even the nearest floodlight, at x 1100, is 21100 away.
    g.viewNearX = -20000;
    SelectFloodlights();
    for (int s = 2; s <= 5; ++s) ExpectAt(s, 200, 100, 0);
}

}  // namespace
