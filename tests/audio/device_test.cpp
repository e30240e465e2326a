// The machine's own sound device. On a machine without a sound card or
// sound server OpenAL Soft would not fall back by itself; the engine picks
// the silent driver, and a device that still cannot open leaves the game
// running without sound.
#include <gtest/gtest.h>

#include "audio.h"
#include "context.h"
#include "engine.h"
#include "support/engine_setup.h"

namespace {

TEST(SoundDevice, OpensOnAnyMachineOrLeavesTheGameSilentButRunning) {
    support::ConfigureEngineOnly("", {.backend = eng::BackendKind::kSdlGl});
    SoundEngine sounds;
    sounds.Init();  // never ends the program
    if (eng::Audio() != nullptr) {
        EXPECT_NE(eng::Audio()->Name().find("OpenAL"), std::string::npos);
    }
    MusicPlayer music;
    EXPECT_EQ(music.GetState(), MusicPlayer::kStopped);
    SoundListener listener = sounds.GetListener();
    listener.SetOrientation({0, 0, 0}, {0, 0, 0});  // degenerate, but harmless
    eng::ResetForTests();
}

TEST(SoundDevice, NoDeviceAtAllIsAWarningNotTheEnd) {
    support::ConfigureEngineOnly("", {.backend = eng::BackendKind::kSdlGl});
    eng::SetAudioOutputFactory([](std::string* error) -> std::unique_ptr<eng::AudioOutput> {
        *error = "no card";
        return nullptr;
    });
    SoundEngine sounds;
    sounds.Init();
    EXPECT_EQ(eng::Audio(), nullptr);
    eng::SetAudioOutputFactory(eng::MakeOpenAlOutput);
    eng::ResetForTests();
}

}  // namespace
