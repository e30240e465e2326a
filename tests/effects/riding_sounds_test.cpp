// The board loop, the grab tick and the listener, read from the recorded
// sound calls.
#include <cmath>
#include <optional>

#include "effects_fixture.h"
#include "state/numbers.h"
#include "rider/rider.h"

namespace {

class RidingSoundsTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        auto& g = G();
        g.effectsVolume = -1200;
        g.boardSurface = 0;
        g.speed = 0;
        g.turnRate = 0;
        g.currentAnim = "MainGoing";
    }
    // Calls left over from set-up or an earlier update are drained first, so the result holds just
    // what this one update sent.
    std::vector<eng::SoundCall> Frame() {
        eng::TakeSoundCalls();
        UpdateRidingSounds();
        return eng::TakeSoundCalls();
    }
};

TEST_F(RidingSoundsTest, TheBoardPlaysFromExactlyPointFifteenButIsShapedOnlyAboveIt) {
    auto& g = G();
    g.speed = 0.15f;
    // The loop starts at exactly 0.15, but volume and pitch wait for a speed above it, so neither
    // is sent here.
    auto calls = Frame();
    EXPECT_TRUE(Has(calls, "sndBoard0", "Play"));
    EXPECT_FALSE(Has(calls, "sndBoard0", "Stop"));
    EXPECT_FALSE(Has(calls, "sndBoard0", "SetVolume"));
    EXPECT_FALSE(Has(calls, "sndBoard0", "SetFrequency"));

    g.speed = -0.16f;  // riding backwards counts too
    calls = Frame();
    EXPECT_TRUE(Has(calls, "sndBoard0", "Play"));
    EXPECT_EQ(LastArgs(calls, "sndBoard0", "SetFrequency"), (std::vector<double>{9600}));

    g.speed = 0.149f;
    calls = Frame();
    EXPECT_TRUE(Has(calls, "sndBoard0", "Stop"));
    EXPECT_FALSE(Has(calls, "sndBoard0", "Play"));
}

TEST_F(RidingSoundsTest, ARiderStandingStillHearsNoBoard) {
    auto& g = G();
    g.speed = 1;
    Frame();
    // Without a loop playing first, the checks below would pass even if nothing were stopped.
    ASSERT_TRUE(g.sndBoard(0).IsPlaying());
    g.speed = 0;
    g.turnRate = 0.01f;
    auto calls = Frame();
    EXPECT_FALSE(g.sndBoard(0).IsPlaying());
    EXPECT_FALSE(g.sndBoard(1).IsPlaying());
    EXPECT_FALSE(Has(calls, "sndBoard0", "SetVolume"));
}

TEST_F(RidingSoundsTest, RidingFromSnowOntoIceSwapsTheLoopsInTheSameFrame) {
    auto& g = G();
    g.speed = 1;
    Frame();
    g.onIce = true;
    // The surface switch has to come before the shaping within the update, or the ice loop would
    // start with a frame of stale volume.
    auto calls = Frame();
    EXPECT_TRUE(Has(calls, "sndBoard0", "Stop"));
    EXPECT_TRUE(Has(calls, "sndBoard1", "Play"));
    EXPECT_TRUE(Has(calls, "sndBoard1", "SetVolume")) << "the ice loop is shaped at once";
    EXPECT_EQ(g.boardSurface, 1);
    EXPECT_FALSE(g.sndBoard(0).IsPlaying());
    EXPECT_TRUE(g.sndBoard(1).IsPlaying());
    g.onIce = false;
    calls = Frame();
    EXPECT_TRUE(Has(calls, "sndBoard1", "Stop"));
    EXPECT_EQ(g.boardSurface, 0);
    EXPECT_TRUE(g.sndBoard(0).IsPlaying());
}

// One state of the ride with the volume and pan it should send. `airFade` is the fade as it stands
// after the update, and a value above zero also makes the rider airborne.
struct ShapeCase {
    const char* name;
    float effectsVolume, turnRate, airFade;
    std::optional<double> volume;  // none: no volume sent
    double pan;
};

TEST_F(RidingSoundsTest, CarvingIsLouderAndPannedAndNothingAtOrBelowSilenceIsSent) {
    // The expected volumes of a carve fit 750000 x |turnRate| + 2 x effectsVolume - 2000 - fade,
    // capped at 0. At effects volume 0 this rate just reaches the cap. A rate of 0.001 at -1200
    // gives 750 - 2400 - 2000 = -3650. The quiet carve gives -9925, and a fade of 100 takes it
    // below -10000, where no volume is sent.
    const float threshold = 2000.0f / 750000.0f;
    const ShapeCase cases[] = {
        {"full volume at the carve threshold", 0, threshold * 1.001f, 0, 0.0, static_cast<double>(CLng(threshold * 1.001f * 500000))},
        {"louder than full is full", -1200, 0.01f, 0, 0.0, 5000},
        {"a gentle carve", -1200, 0.001f, 0, 750 - 1200 - 3200, 500},
        {"a gentle carve to the left", -1200, -0.001f, 0, 750 - 1200 - 3200, -500},
        {"carving, faded in the air", -1200, 0.001f, 1000, 750 - 1200 - 3200 - 1000, 500},
        {"a quiet carve just above silence", -4000, 0.0001f, 0, 75 - 4000 - 6000, 50},
        {"a quiet carve faded to silence", -4000, 0.0001f, 100, std::nullopt, 50},
        {"straight", -1200, 0, 0, -3200, 0},
        {"turning, but long in the air", -1200, 0.001f, 2000, -1200 - 2000 - 2000, 0},
    };
    auto& g = G();
    g.speed = 0.5f;
    for (const ShapeCase& c : cases) {
        g.effectsVolume = c.effectsVolume;
        g.turnRate = c.turnRate;
        g.airborne = c.airFade > 0;
        // The update adds its 100 before it shapes the sound, so the case that expects a fade of
        // 1000 has to begin at 900.
        g.boardAirFade = c.airFade - (g.airborne ? 100 : 0);  // this frame adds 100
        auto calls = Frame();
        auto volume = LastArgs(calls, "sndBoard0", "SetVolume");
        if (c.volume) {
            ASSERT_EQ(volume.size(), 1u) << c.name;
            EXPECT_NEAR(volume[0], *c.volume, 1) << c.name;
        } else {
            EXPECT_TRUE(volume.empty()) << c.name;
        }
        // Pan is 500000 x turnRate with its sign kept, so 0.001 gives 500. It is sent even when
        // the volume is withheld, and it is 0 once the fade is as long as 2000.
        EXPECT_EQ(LastArgs(calls, "sndBoard0", "SetPan"), (std::vector<double>{c.pan})) << c.name;
    }
}

TEST_F(RidingSoundsTest, PitchFollowsSpeedAndDropsInATurn) {
    auto& g = G();
    g.speed = 0.3f;
    auto calls = Frame();
    // The pitch is 60000 x |speed|, so 0.3 gives 18000. The left turn of 0.01 below takes 1000
    // off.
    EXPECT_EQ(LastArgs(calls, "sndBoard0", "SetFrequency"), (std::vector<double>{18000}));
    g.turnRate = -0.01f;
    calls = Frame();
    EXPECT_EQ(LastArgs(calls, "sndBoard0", "SetFrequency"), (std::vector<double>{17000}));
}

TEST_F(RidingSoundsTest, InTheAirTheLoopFadesByAHundredAUnitAndStopsSeventyDecibelsDown) {
    auto& g = G();
    g.speed = 1;
    g.turnRate = 0.001f;
    g.airborne = true;
    g.TimeElapsed = 1;
    for (int frame = 1; frame <= 10; ++frame) Frame();
    EXPECT_FLOAT_EQ(g.boardAirFade, 1000);
    // A hundred frames would add up to 10000, but the fade stops growing at 5800, where -1200 -
    // 5800 is -7000. Landing clears it in a single update.
    for (int frame = 11; frame <= 100; ++frame) Frame();
    EXPECT_FLOAT_EQ(g.boardAirFade, 5800) << "effectsVolume - fade reached -7000";
    g.airborne = false;
    Frame();
    EXPECT_FLOAT_EQ(g.boardAirFade, 0);
}

TEST_F(RidingSoundsTest, TheGrabTickIsSilentInTheFirstStageAndPlaysThroughTheHold) {
    const struct {
        bool grabbing;
        const char* anim;
        bool plays;
    } cases[] = {
        {true, "Grab1", false}, {true, "Grab2", true}, {true, "Grab3", true}, {false, "Grab2", false},
        {false, "MainGoing", false},
    };
    auto& g = G();
    for (const auto& c : cases) {
        // The flag and the animation must both agree: "Grab2" without `grabbing` is silent. Each
        // silent frame sends a Stop, whether or not the tick was playing.
        g.grabbing = c.grabbing;
        g.currentAnim = c.anim;
        auto calls = Frame();
        EXPECT_EQ(Has(calls, "sndAddPoint", "Play"), c.plays) << c.anim;
        EXPECT_EQ(Has(calls, "sndAddPoint", "Stop"), !c.plays) << c.anim;
    }
}

TEST_F(RidingSoundsTest, TheListenerStandsAtTheCameraFacingTheView) {
    auto& g = G();
    g.cameraX = 1000;
    g.cameraY = 250;
    g.cameraZ = -300;
    g.ang = 0.5f;
    g.lookYaw = 0.25f;
    g.lookPitch = 0.3f;
    g.mouseInvert = -1;
    g.speed = 2;
    auto calls = Frame();
    auto p = LastArgs(calls, "listener", "SetPosition");
    ASSERT_EQ(p.size(), 3u);
    // The listener works in hundredths of the world's units, so 1000, 250 and -300 become 10, 2.5
    // and -3.
    EXPECT_NEAR(p[0], 10, 1e-5);
    EXPECT_NEAR(p[1], 2.5, 1e-5);
    EXPECT_NEAR(p[2], -3, 1e-5);
    auto o = LastArgs(calls, "listener", "SetOrientation");
    ASSERT_EQ(o.size(), 6u);
    // The view direction adds the look yaw to the heading, 0.5 + 0.25 = 0.75. The velocity below
    // goes by the heading alone, at five times the speed.
    EXPECT_FLOAT_EQ(o[0], -std::cos(0.75f));
    EXPECT_FLOAT_EQ(o[1], 0);
    EXPECT_FLOAT_EQ(o[2], -std::sin(0.75f));
    EXPECT_FLOAT_EQ(o[4], -std::sin(0.3f));
    auto v = LastArgs(calls, "listener", "SetVelocity");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[0], 10 * std::cos(0.5f));
    EXPECT_FLOAT_EQ(v[2], 10 * std::sin(0.5f));
}

}  // namespace
