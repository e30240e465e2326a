// The snow machine's plume: lifetimes, the restart ring, the fall, smoke from
// a wrecked machine and the draw order by the view along the drift.
#include <algorithm>
#include <map>
#include <vector>

#include "effects_fixture.h"
#include "effects/effects.h"

namespace {

// The emitter and the drift are set by hand here, so the plume runs without a snow machine; a test
// that needs one calls UpdateBlowerSource, which overwrites them.
class PlumeTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        auto& g = G();
        g.plumeSourceX = 500;
        g.plumeSourceY = 50;  // 50 above the flat snow
        g.plumeSourceZ = 500;
        g.plumeDriftX = 0;
        g.plumeDriftZ = 5;
    }
    int SmokeCount() const {
        int n = 0;
        for (int i = 0; i <= 9; ++i) n += G().plumeKind(i) == "smoke";
        return n;
    }
};

TEST_F(PlumeTest, ParticlesLiveFortySixFramesAndRestartInFallingOrderAboutEveryFiveFrames) {
    auto& g = G();
    std::map<int, std::vector<int>> restarts;  // particle -> frames
    // Long enough for at least two restarts of each particle; particle 9, the first, restarts in
    // frames 1, 47, 93 and 139.
    for (int frame = 1; frame <= 140; ++frame) {
        UpdatePlume();
        for (int i = 0; i <= 9; ++i)
            if (g.plumeAge(i) == 0) restarts[i].push_back(frame);
    }
    for (int i = 0; i <= 9; ++i) {
        ASSERT_GE(restarts[i].size(), 2u) << "particle " << i;
        // Particle i begins at age 5 x i and restarts on reaching 46: particle 9, at 45, in frame
        // 1, and particle 0 in frame 46.
        EXPECT_EQ(restarts[i][0], 46 - 5 * i) << "particle " << i << " starts at age " << 5 * i;
        EXPECT_EQ(restarts[i][1] - restarts[i][0], 46) << "particle " << i;
    }
    // The newest is always the one restarted last.
    EXPECT_EQ(g.plumeNewest, 9) << "particle 9 restarted last, at frame 139";
}

TEST_F(PlumeTest, SnowFallsAboutOneHundredEightyTwoBelowTheEmitterAndDriftsWithTheWind) {
    auto& g = G();
    UpdatePlume();  // particle 9 restarts at the emitter
    float lowest = 1e9f;
    Vector last{};
    // Ages 1 to 45, the whole fall before the next restart.
    for (int frame = 1; frame <= 45; ++frame) {
        UpdatePlume();
        Vector p = Position(g.plumeMesh(9));
        lowest = std::min(lowest, p.y);
        last = p;
    }
    EXPECT_NEAR(50 - lowest, 182.25f, 0.01f) << "age 45: 50 - (45 x 0.3)^2";
    EXPECT_NEAR(last.z, 500 + 45 * 5, 0.01f);
    EXPECT_FLOAT_EQ(last.x, 500);
    EXPECT_LT(lowest, 0) << "the flakes are not stopped by the ground";
    // The 46th update since the restart ends the particle's life, so it begins again at age 0.
    UpdatePlume();
    EXPECT_EQ(g.plumeNewest, 9);
    EXPECT_FLOAT_EQ(Position(g.plumeMesh(9)).y, 50) << "back at the emitter";
    EXPECT_FLOAT_EQ(Scale(g.plumeMesh(9)).x, 1);
}

TEST_F(PlumeTest, AWreckedMachineSmokesParticleByParticleUntilAnotherMachineIsNearest) {
    auto& g = G();
    AddSnowMachine(1, 500, 500, 0);
    AddSnowMachine(2, 3000, 3000, 90);
    g.viewNearX = 520;
    g.viewNearZ = 520;
    g.inMenu = false;
    UpdateBlowerSource();
    ASSERT_EQ(g.nearestSnowMachine, 1);
    // The damage is set after the emitter is placed, and the particles take it up as they restart.
    g.snowMachines(1).damage = 15;

    UpdatePlume();
    // Particle 9 starts at age 45 and so restarts in the first update; the other nine are still
    // snow.
    EXPECT_EQ(SmokeCount(), 1) << "only the particle that restarted";
    EXPECT_EQ(g.plumeKind(9), "smoke");
    // Frame 46 brings the restart of particle 0, the last one still snowing.
    for (int frame = 2; frame <= 46; ++frame) UpdatePlume();
    EXPECT_EQ(SmokeCount(), 10) << "within one particle lifetime";

    // Smoke rises straight up, dark.
    float y = g.plumeY(0);
    float x = g.plumeX(0);
    UpdatePlume();
    EXPECT_FLOAT_EQ(g.plumeY(0), y + 1);
    EXPECT_FLOAT_EQ(g.plumeX(0), x);
    uint32_t color = static_cast<uint32_t>(MeshState(g.plumeMesh(0)).looks.at(0).color);
    EXPECT_LT(color & 0xFF, 0x20u) << "dark";

    g.viewNearX = 3000;
    g.viewNearZ = 2990;
    // The move to another machine clears the smoke at once, without waiting for restarts: no
    // UpdatePlume runs before the count.
    UpdateBlowerSource();
    EXPECT_EQ(g.nearestSnowMachine, 2);
    EXPECT_EQ(SmokeCount(), 0);
    EXPECT_FLOAT_EQ(g.plumeSourceX, 3000);
    EXPECT_FLOAT_EQ(g.plumeSourceY, 50);
}

// The view looks from the camera to the viewFar point. In the rows looking across, both have the
// same z, and that tie counts as downwind for either sign of the drift.
struct ViewCase {
    const char* name;
    float driftX, driftZ;
    float cameraX, cameraZ, viewFarX, viewFarZ;
    bool downwind;
};

TEST_F(PlumeTest, TheViewIsDownwindWhenItLooksTheWayTheDriftChosenGoes) {
    const ViewCase cases[] = {
        {"+z drift, looking +z", 0, 5, 0, 0, 0, 100, true},
        {"+z drift, looking -z", 0, 5, 0, 0, 0, -100, false},
        {"+z drift, looking across", 0, 5, 0, 0, 100, 0, true},
        {"-z drift, looking -z", 0, -5, 0, 0, 0, -100, true},
        {"-z drift, looking across", 0, -5, 0, 0, 100, 0, true},
        {"-z drift, looking +z", 0, -5, 0, 0, 0, 100, false},
        {"+x drift, looking +x", 5, 0, 0, 0, 100, 0, true},
        {"+x drift, looking -x", 5, 0, 0, 0, -100, 0, false},
        {"-x drift, looking -x", -5, 0, 50, 0, -100, 0, true},
        {"-x drift, looking +x", -5, 0, 50, 0, 100, 0, false},
    };
    auto& g = G();
    for (const ViewCase& c : cases) {
        g.plumeDriftX = c.driftX;
        g.plumeDriftZ = c.driftZ;
        g.cameraX = c.cameraX;
        g.cameraZ = c.cameraZ;
        g.viewFarX = c.viewFarX;
        g.viewFarZ = c.viewFarZ;
        // The flag is worked out anew in each update, so the cases do not depend on each other.
        UpdatePlume();
        EXPECT_EQ(g.plumeViewDownwind, c.downwind) << c.name;
    }
}

TEST_F(PlumeTest, DownwindTheOldestParticlesAreDrawnFirstUpwindTheYoungest) {
    auto& g = G();
    auto plume = [&](int i) -> const Mesh& { return g.plumeMesh(i); };
    // Particles restart in falling order, so after 3 the next youngest is 4, and so on round the
    // ring to 2, the oldest.
    g.plumeNewest = 3;
    // The flag is set by hand, since no UpdatePlume runs here to work it out.
    g.plumeViewDownwind = true;
    // DrawnOf reads the frame being built, so meshes left from an earlier drawing must go first.
    eng::CurrentFrame().renders.clear();
    DrawPlume();
    EXPECT_EQ(DrawnOf(0, 9, plume), (std::vector<int>{2, 1, 0, 9, 8, 7, 6, 5, 4, 3}));
    g.plumeViewDownwind = false;
    eng::CurrentFrame().renders.clear();
    DrawPlume();
    EXPECT_EQ(DrawnOf(0, 9, plume), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 0, 1, 2}));
}

}  // namespace
