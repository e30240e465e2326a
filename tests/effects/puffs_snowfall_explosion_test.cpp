// Impact puffs, the falling-snow domes and the explosion's frames.
#include <cmath>

#include "effects_fixture.h"
#include "state/numbers.h"
#include "effects/effects.h"
#include "world/impact_marks.h"

namespace {

using EffectsStepTest = EffectsTest;

// Updates until the puff is free again; returns the number of updates.
int LifetimeOf(int j) {
    int frames = 0;
    // A puff is free once its opacity has run out. The cap of 1000 ends the loop if that never
    // happens, so the caller's count check fails instead of the test hanging.
    while (G().puffOpacity(j) > 0 && frames < 1000) {
        UpdatePuffs();
        ++frames;
    }
    return frames;
}

TEST_F(EffectsStepTest, ASnowPuffLastsThirtyFourFramesGrowingTowardsNineteen) {
    auto& g = G();
    int j = PlacePuff({500, 0, 500}, 1, 1, 2, false);
    ASSERT_EQ(j, 0);
    EXPECT_EQ(LifetimeOf(j), 34);
    // Each frame closes a tenth of the gap to 19, so the first gap of 18 shrinks by a factor of
    // 0.9 a frame. 0.9^34 is about 0.028, which leaves the puff at about 18.5.
    EXPECT_NEAR(g.puffSize(j), 1 + 18 * (1 - std::pow(0.9, 34)), 1e-3);
    float size = g.puffSize(j);
    UpdatePuffs();
    EXPECT_FLOAT_EQ(g.puffSize(j), size) << "a free puff is left alone";
    EXPECT_FLOAT_EQ(Scale(g.puffMesh(j)).x, size);
}

TEST_F(EffectsStepTest, PuffsOnIceAndBloodPuffsFadeFaster) {
    auto& g = G();
    int ice = PlacePuff({500, 0, 500}, 0.2f, 1, 2, false);
    // The puff starts at 0.2 instead of 1. At 0.03 a frame, the rate that also fits 34 frames from
    // 1, it is gone on the seventh update.
    EXPECT_EQ(LifetimeOf(ice), 7);
    int blood = PlacePuff({500, 0, 500}, 1, 1, 2, true);
    UpdatePuffs();
    EXPECT_FLOAT_EQ(g.puffOpacity(blood), 0.94f);
    uint32_t color = static_cast<uint32_t>(MeshState(g.puffMesh(blood)).looks.at(0).color);
    EXPECT_EQ((color >> 16) & 0xFF, 102u) << "dark red";
    EXPECT_EQ(color & 0xFFFF, 0u);
    // The extra 1 counts the update made above. At 0.06 a frame, 16 updates leave 0.04 and the
    // 17th ends it.
    EXPECT_EQ(LifetimeOf(blood) + 1, 17);
}

TEST_F(EffectsStepTest, WhileAllTenPuffsAreBusyAFurtherImpactShowsNone) {
    auto& g = G();
    for (int j = 0; j <= 9; ++j) EXPECT_EQ(PlacePuff({100.0f * j, 0, 0}, 1, 1, 2, false), j);
    EXPECT_EQ(PlacePuff({0, 0, 0}, 1, 1, 2, false), -1);
    EXPECT_EQ(PuffsInUse(), 10);
    // All ten were placed with opacity 1, so they run out together on update 34.
    for (int frame = 0; frame < 34; ++frame) UpdatePuffs();
    EXPECT_EQ(PuffsInUse(), 0);
    EXPECT_EQ(PlacePuff({0, 0, 0}, 1, 1, 2, false), 0) << "free again, lowest first";
    (void)g;
}

class SnowfallTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        auto& g = G();
        for (int i = 0; i <= 4; ++i) g.snowDomeMesh(i) = g.scene.CreateMesh("dome");
        // The domes stand 100 apart on x, the farthest about 400 from the camera, so none restarts
        // until a test moves one out.
        for (int i = 0; i <= 4; ++i) PutDome(i, 100.0f * i, 50, 0, 30);
        g.snowDomeNewest = 4;
        g.cameraX = 0;
        g.cameraY = 10;
        g.cameraZ = 0;
        g.ang = 0.7f;
    }
    static void PutDome(int i, float x, float y, float z, float scale) {
        auto& g = G();
        g.snowDomeX(i) = x;
        g.snowDomeY(i) = y;
        g.snowDomeZ(i) = z;
        g.snowDomeScale(i) = scale;
    }
};

TEST_F(SnowfallTest, DomesSinkAndShrinkByTimeElapsed) {
    auto& g = G();
    g.TimeElapsed = 2;
    UpdateSnowfall();
    // A dome sinks 2 and shrinks 0.01 for each unit of time, so two units take 50 to 46 and 30 to
    // 29.98. The mesh is drawn at ten times the dome's scale.
    EXPECT_FLOAT_EQ(g.snowDomeY(1), 46);
    EXPECT_FLOAT_EQ(g.snowDomeScale(1), 29.98f);
    EXPECT_FLOAT_EQ(Scale(g.snowDomeMesh(1)).y, 299.8f);
    EXPECT_FLOAT_EQ(Position(g.snowDomeMesh(1)).y, 46);
    EXPECT_EQ(g.snowDomeNewest, 4) << "none was far enough to restart";
}

TEST_F(SnowfallTest, ADomeBeyondElevenHundredRestartsHalfwayToTheNewestDomeAtSizeForty) {
    auto& g = G();
    PutDome(2, 1200, 10, 0, 30);
    PutDome(3, 1099, 11, 0, 30);  // not beyond the reach
    UpdateSnowfall();
    // Dome 4 had not sunk yet when dome 2 was seeded beside it.
    EXPECT_FLOAT_EQ(g.snowDomeX(2), (400 + 0) * 0.5f);
    EXPECT_FLOAT_EQ(g.snowDomeY(2), (50 + 10) * 0.5f);
    EXPECT_FLOAT_EQ(g.snowDomeZ(2), 0);
    EXPECT_FLOAT_EQ(g.snowDomeScale(2), 40);
    EXPECT_EQ(g.snowDomeNewest, 2);
    EXPECT_FLOAT_EQ(MeshState(g.snowDomeMesh(2)).transform.rotation.y, -0.7f);
    EXPECT_FLOAT_EQ(Position(g.snowDomeMesh(2)).x, 1200) << "the mesh follows on the next call";
    EXPECT_FLOAT_EQ(g.snowDomeX(3), 1099);
    UpdateSnowfall();
    EXPECT_FLOAT_EQ(Position(g.snowDomeMesh(2)).x, 200);
    EXPECT_FLOAT_EQ(Scale(g.snowDomeMesh(2)).x, 10 * 39.99f);
}

TEST_F(SnowfallTest, TheNewestDomeItselfRestartsHalfwayToTheCamera) {
    auto& g = G();
    // With no newer dome to lean on, its own old position is averaged with the camera's: 3000 and
    // 0 give 1500, 1000 and 0 give 500.
    PutDome(4, 3000, 10, 1000, 30);
    UpdateSnowfall();
    EXPECT_FLOAT_EQ(g.snowDomeX(4), 1500);
    EXPECT_FLOAT_EQ(g.snowDomeZ(4), 500);
    EXPECT_EQ(g.snowDomeNewest, 4);
}

TEST_F(EffectsStepTest, TheExplosionAdvancesAtMostOneFrameACallEveryEightyMilliseconds) {
    auto& g = G();
    auto ExplosionTexture = [&] { return MeshState(g.explosionMesh).looks.at(0).texture; };
    SetClock(2000);
    g.explosionFrame = 1;
    g.explosionFrameTime = TimeOfDay();
    SetClock(2000.05);
    AnimateExplosion();
    EXPECT_EQ(g.explosionFrame, 1);
    SetClock(2000.09);
    AnimateExplosion();
    EXPECT_EQ(g.explosionFrame, 2);
    EXPECT_EQ(ExplosionTexture(), EngineGlobals::GetTexture("explosion2"));
    EXPECT_FLOAT_EQ(g.explosionFrameTime, TimeOfDay());
    // A long frame still moves it by one.
    SetClock(2005);
    AnimateExplosion();
    EXPECT_EQ(g.explosionFrame, 3);
    // Seventeen calls 0.1 s apart, each past the 80 ms wait, would carry frame 3 to 20, but the
    // count holds at 15.
    for (int n = 4; n <= 20; ++n) {
        SetClock(2005 + 0.1 * (n - 3));
        AnimateExplosion();
    }
    EXPECT_EQ(g.explosionFrame, 15);
    EXPECT_EQ(ExplosionTexture(), EngineGlobals::GetTexture("explosion15"));
}

}  // namespace
