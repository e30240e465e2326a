// The sound set-up at start-up, a new effects volume from the sound screen,
// and gunshots that restart rather than overlap.
#include <filesystem>
#include <string>
#include <vector>

#include "effects_fixture.h"
#include "state/file_listing.h"
#include "rider/rider.h"
#include "screens/option_screens.h"
#include "sound_files.h"
#include "world/asset_stages.h"

namespace {

// Runs the start-up sequence before each test and keeps the sound calls it made in `setup`, so a
// test can check them without loading again.
class SoundCatalogueTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        WriteEffectFiles(dataFolder);
        std::filesystem::create_directories(dataFolder + "NoMusic");
        // This folder is empty, so no music is loaded unless a test points the listing elsewhere.
        Listings().musicFiles.SetPath(dataFolder + "NoMusic");
        auto& g = G();
        g.effectsVolume = -1200;
        g.musicVolume = -800;
        g.cameraX = 100;
        g.cameraY = 200;
        g.cameraZ = 300;
        // Drops whatever the base fixture caused, so that `setup` begins with the engine's own
        // start.
        eng::TakeSoundCalls();
        StartSoundEngine();
        LoadSoundEffects();
        setup = eng::TakeSoundCalls();
    }
    void TearDown() override {
        // The listing must stop naming this test's folder before the base class tears down.
        Listings().musicFiles.SetPath("");
        EffectsTest::TearDown();
    }
    // The calls made to one sound, in order, as "Operation arg".
    std::vector<std::string> CallsTo(const std::string& label) const {
        std::vector<std::string> out;
        for (const eng::SoundCall& c : setup) {
            if (c.object != label) continue;
            std::string line = c.operation;
            // The path is cut down to start at "SFX", because the data folder in front of it is
            // not part of the expectation. A text without "SFX" would make substr throw, so this
            // helper suits effect files but not a loaded music track.
            if (!c.text.empty()) line += " " + c.text.substr(c.text.find("SFX"));
            // The cast drops any fraction, so a volume of -1200.6 would also read as -1200.
            for (double a : c.args) line += " " + std::to_string(static_cast<long>(a));
            out.push_back(line);
        }
        return out;
    }
    std::vector<eng::SoundCall> setup;
};

using Lines = std::vector<std::string>;

TEST_F(SoundCatalogueTest, EverySoundIsLoadedInCatalogueOrderWithItsVolumeLoopingAndPitch) {
    std::vector<std::string> order;
    for (const eng::SoundCall& c : setup)
        if (c.operation == "Load" && c.object != "music") order.push_back(c.object);
    EXPECT_EQ(order, (Lines{"sndBlower", "sndBoard(0)", "sndBoard(1)", "sndImpact", "sndJump", "sndWind", "sndPistol",
                            "sndUzi", "sndCockGun", "sndExplode", "sndMetalClank", "sndLightOut", "sndHitHard",
                            "sndEnemyPistol", "sndEnemyPistolLow", "sndAddPoint", "sndMenuSelect", "sndMenuMove"}));
    const struct {
        const char* label;
        Lines calls;
    } cases[] = {
        {"sndBoard(0)", {"Load SFX\\boarding.wav", "SetVolume -4200", "SetLooping 1"}},
        {"sndBoard(1)", {"Load SFX\\iceboard.wav", "SetVolume -4200", "SetLooping 1"}},
        {"sndImpact", {"Load SFX\\bimpact.wav", "SetVolume -1200"}},
        {"sndWind", {"Load SFX\\wind.wav", "SetVolume -2700", "SetLooping 1"}},
        {"sndPistol", {"Load SFX\\1pistol.wav", "SetVolume -1200"}},
        {"sndUzi", {"Load SFX\\1uzi.wav", "SetFrequency 12000", "SetVolume -1200"}},
        {"sndExplode", {"Load SFX\\explode.wav", "SetVolume -1200", "SetVelocity 0 0 0"}},
        {"sndEnemyPistol", {"Load SFX\\1pistol.wav", "SetVolume -1200", "SetVelocity 0 0 0"}},
        {"sndEnemyPistolLow", {"Load SFX\\1pistol.wav", "SetFrequency 12000", "SetVolume -1200", "SetVelocity 0 0 0"}},
        {"sndAddPoint", {"Load SFX\\addpoint.wav", "SetVolume -1200", "SetLooping 1"}},
        {"sndMenuSelect", {"Load SFX\\scratch1.wav", "SetVolume -2200"}},
        {"sndMenuMove", {"Load SFX\\scratch2.wav", "SetVolume -1200"}},
        {"sndBlower",
         {"Load SFX\\snowblow.wav", "SetVolume -1200", "SetVelocity 0 0 0", "SetPosition 0 0 0", "SetLooping 1"}},
    };
    // Whole call lists are compared, so an extra, missing or reordered call fails too. The volumes
    // are offsets from the effects volume of -1200: 3000 lower for the board loops, 1500 for the
    // wind, 1000 for the menu selection.
    for (const auto& c : cases) EXPECT_EQ(CallsTo(c.label), c.calls) << c.label;
    auto& g = G();
    // These sounds share one file but must stay separate objects, or restarting or retuning one
    // would change the other.
    EXPECT_FALSE(g.sndPistol.handle() == g.sndEnemyPistol.handle());
    EXPECT_FALSE(g.sndEnemyPistol.handle() == g.sndEnemyPistolLow.handle());
    EXPECT_EQ(LastArgs(setup, "listener", "SetListenerFactor"), (std::vector<double>{2}));
    auto listener = LastArgs(setup, "listener", "SetPosition");
    ASSERT_EQ(listener.size(), 3u);
    EXPECT_NEAR(listener[2], 3, 1e-5);
    EXPECT_TRUE(CallsTo("music").empty()) << "no music file, no track";
}

TEST_F(SoundCatalogueTest, ANewEffectsVolumeReachesTheWindAtOnceAndLeavesTheMenuSounds) {
    auto& g = G();
    g.menuChoice = 4;  // accept
    g.effectsPercent = 50;
    g.musicPercent = 80;
    eng::TakeSoundCalls();
    ApplySoundOptions();
    auto calls = eng::TakeSoundCalls();
    EXPECT_FLOAT_EQ(g.effectsVolume, -2000);
    // The wind keeps its distance of 1500 below the effects volume: -2000 - 1500 = -3500.
    EXPECT_EQ(LastArgs(calls, "sndWind", "SetVolume"), (std::vector<double>{-3500}));
    for (const char* label : {"sndBlower", "sndImpact", "sndJump", "sndPistol", "sndUzi", "sndCockGun", "sndExplode",
                              "sndMetalClank", "sndLightOut", "sndHitHard", "sndEnemyPistol", "sndEnemyPistolLow",
                              "sndAddPoint"})
        EXPECT_EQ(LastArgs(calls, label, "SetVolume"), (std::vector<double>{-2000})) << label;
    // The board loops get their volume from UpdateRidingSounds while the rider moves, so none is
    // sent to them here.
    for (const char* label : {"sndMenuSelect", "sndMenuMove", "sndBoard(0)", "sndBoard(1)"})
        EXPECT_FALSE(Has(calls, label, "SetVolume")) << label;
}

TEST_F(SoundCatalogueTest, TwoPistolShotsRestartTheSoundAndAnEnemyShotIsHeardBesideIt) {
    auto& g = G();
    g.camera.SetPositionAndTarget(100, 50, 1000, 650, 0, 1000);
    // Without a wait between shots, the second one 0.05 s later can fire as well.
    g.weaponFireInterval(0) = 0;
    // Clip, trigger and last shot time are set again on each call, so a shot does not depend on
    // what the one before left behind.
    auto shoot = [&](double at) {
        SetClock(at);
        g.currentWeapon = 0;
        g.weaponClip(0) = 10;
        g.fireHeld = true;
        g.triggerArmed = false;
        g.lastShotTime = 0;
        UpdateShooting();
        g.fireHeld = false;
    };
    shoot(3000.0);
    shoot(3000.05);
    // The enemy's pistol, played from the start as the enemies fire.
    g.sndEnemyPistol.SetPlayPosition(0);
    g.sndEnemyPistol.Play();
    SetClock(3000.12);
    // A sound begun at 3000.00 would have ended at 3000.10. Still playing at 3000.12 means the
    // shot at 3000.05 began it afresh, to end at 3000.15, just before the last checks at 3000.16.
    EXPECT_TRUE(g.sndPistol.IsPlaying()) << "the second shot started the 0.1 s sound again";
    EXPECT_TRUE(g.sndEnemyPistol.IsPlaying());
    SetClock(3000.16);
    EXPECT_FALSE(g.sndPistol.IsPlaying());
    EXPECT_FALSE(g.sndEnemyPistol.IsPlaying());
}

TEST_F(SoundCatalogueTest, AMusicFolderWithTracksLoadsOneAtStartUpWithoutStartingIt) {
    std::filesystem::create_directories(dataFolder + "Music");
    WriteSilentMp3(dataFolder + "Music/one.mp3", 20);
    Listings().musicFiles.SetPath(dataFolder + "Music");
    // This is the second load of the test. The calls of the first were already taken in SetUp, so
    // the single music Load counted below belongs to this one.
    LoadSoundEffects();
    auto calls = eng::TakeSoundCalls();
    auto music = Calls(calls, "music", "Load");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NE(music[0].text.find("one.mp3"), std::string::npos);
    EXPECT_EQ(LastArgs(calls, "music", "SetVolume"), (std::vector<double>{-800}));
    EXPECT_FALSE(Has(calls, "music", "Play"));
    EXPECT_NE(G().music.GetState(), MusicPlayer::kPlaying);
}

}  // namespace
