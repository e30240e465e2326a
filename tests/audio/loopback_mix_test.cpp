// Sounds and music through the engine's sound objects, mixed by OpenAL
// Soft's loopback device into memory: deterministic, faster than real time,
// no sound card.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "audio.h"
#include "context.h"
#include "engine.h"
#include "openal/openal_output.h"
#include "support/engine_setup.h"
#include "wave_fixture.h"

namespace {

constexpr int kRate = 44100;
eng::openal::OpenAlOutput* gMixer = nullptr;

std::unique_ptr<eng::AudioOutput> Loopback(std::string* error) {
    auto out = eng::openal::OpenAlOutput::OpenLoopback(kRate, error);
    gMixer = out.get();
    return out;
}

struct Levels {
    double left = 0, right = 0;  // root mean square, 0..1
};

class LoopbackMix : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("frostrike_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // A real device, not the recorder.
        support::ConfigureEngineOnly(folder_.string() + "/", {.backend = eng::BackendKind::kSdlGl});
        eng::SetAudioOutputFactory(Loopback);
        gMixer = nullptr;
        sounds_.Init();
        ASSERT_NE(gMixer, nullptr) << "no loopback device";
        ASSERT_EQ(eng::Audio(), gMixer);
        // Half a second of 440 Hz at half scale, mono.
        audio_test::Write((folder_ / "tone.wav").string(), audio_test::WaveBytes(1, 16, kRate, audio_test::Sine16(kRate, 0.5)));
    }

    void TearDown() override {
        eng::ResetForTests();
        eng::SetAudioOutputFactory(eng::MakeOpenAlOutput);
        gMixer = nullptr;
        std::filesystem::remove_all(folder_);
    }

    Levels Mix(double seconds) {
        const int frames = static_cast<int>(seconds * kRate);
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        gMixer->Render(out.data(), frames);
        Levels l;
        for (int i = 0; i < frames; ++i) {
            l.left += std::pow(out[static_cast<size_t>(2 * i)] / 32768.0, 2);
            l.right += std::pow(out[static_cast<size_t>(2 * i + 1)] / 32768.0, 2);
        }
        l.left = std::sqrt(l.left / frames);
        l.right = std::sqrt(l.right / frames);
        return l;
    }

    std::filesystem::path folder_;
    SoundEngine sounds_;
};

TEST_F(LoopbackMix, APlayedSoundIsHeardAndAStoppedOneIsSilent) {
    Sound2D tone;
    tone.Load("tone.wav", "sndTone");
    // The device dithers its output: silence is a few steps of noise at most.
    const Levels before = Mix(0.05);
    EXPECT_LT(before.left + before.right, 1e-3);
    tone.Play();
    EXPECT_TRUE(tone.IsPlaying());
    const Levels playing = Mix(0.1);
    EXPECT_GT(playing.left, 0.05);
    EXPECT_NEAR(playing.left, playing.right, 0.02) << "unpanned: the same on both sides";
    tone.Stop();
    Mix(0.02);  // the device may fade out over a few samples
    const Levels stopped = Mix(0.1);
    EXPECT_LT(stopped.left + stopped.right, 1e-3);
    EXPECT_FALSE(tone.IsPlaying());
    // Play resumes; the rest of the half second plays out and the sound ends.
    tone.Play();
    EXPECT_GT(Mix(0.1).left, 0.05);
    Mix(0.35);
    EXPECT_FALSE(tone.IsPlaying());
    EXPECT_LT(Mix(0.05).left, 1e-3);
}

TEST_F(LoopbackMix, PanAndVolumeShapeTheMix) {
    Sound2D tone;
    tone.Load("tone.wav", "sndTone");
    tone.SetLooping(true);
    tone.Play();
    const Levels centre = Mix(0.1);
    tone.SetPan(-3000);  // the right side 30 dB down
    Mix(0.02);
    const Levels left = Mix(0.1);
    EXPECT_GT(left.left, 3 * left.right);
    tone.SetPan(10000);
    Mix(0.02);
    const Levels right = Mix(0.1);
    EXPECT_GT(right.right, 20 * right.left);
    tone.SetPan(0);
    tone.SetVolume(-2000);  // a tenth of the amplitude
    Mix(0.02);
    const Levels quiet = Mix(0.1);
    EXPECT_NEAR(quiet.left / centre.left, 0.1, 0.02);
    tone.SetVolume(-10000);
    Mix(0.02);
    EXPECT_LT(Mix(0.1).left, 1e-3);
}

TEST_F(LoopbackMix, FrequencyChangesTheLengthAndALoopRunsOnWhenPlayedAgain) {
    Sound2D tone;
    tone.Load("tone.wav", "sndTone");
    tone.SetFrequency(2 * kRate);  // twice as fast: a quarter second
    tone.Play();
    Mix(0.2);
    EXPECT_TRUE(tone.IsPlaying());
    Mix(0.1);
    EXPECT_FALSE(tone.IsPlaying());

    tone.SetFrequency(0);  // the file's own rate
    tone.SetLooping(true);
    tone.SetPlayPosition(0);
    tone.Play();
    Mix(0.3);
    tone.Play();  // runs on, no restart
    Mix(0.3);
    EXPECT_TRUE(tone.IsPlaying()) << "0.6 s into a 0.5 s loop";
    EXPECT_GT(Mix(0.1).left, 0.05);
}

TEST_F(LoopbackMix, APositionalSoundComesFromItsSideOfTheListener) {
    Sound3D blower;
    blower.Load("tone.wav", "sndBlower");
    blower.SetLooping(true);
    SoundListener listener = sounds_.GetListener();
    listener.SetListenerFactor(2.0f);
    listener.SetPosition(0, 0, 0);
    // Looking along +z (the game hands the front pointing back), with the
    // zero top vector the chase camera gives when it looks level.
    listener.SetOrientation({0, 0, -1}, {0, 0, 0});
    const struct {
        Vector at;
        bool rightLouder;
    } places[] = {{{3, 0, 0}, true}, {{-3, 0, 0}, false}};
    blower.Play();
    for (const auto& p : places) {
        blower.SetPosition(p.at.x, p.at.y, p.at.z);
        Mix(0.02);
        const Levels l = Mix(0.1);
        EXPECT_GT(l.left + l.right, 0.01);
        if (p.rightLouder) EXPECT_GT(l.right, 1.5 * l.left) << p.at.x;
        else EXPECT_GT(l.left, 1.5 * l.right) << p.at.x;
    }
    // Farther away is quieter.
    blower.SetPosition(0, 0, 1);
    Mix(0.02);
    const Levels near = Mix(0.1);
    blower.SetPosition(0, 0, 20);
    Mix(0.02);
    const Levels far = Mix(0.1);
    EXPECT_LT(far.left, near.left / 5);
}

TEST_F(LoopbackMix, AnMp3TrackPlaysToItsEndAndReportsIt) {
    const std::string wav = (folder_ / "song.wav").string(), mp3 = (folder_ / "song.mp3").string();
    audio_test::Write(wav, audio_test::WaveBytes(1, 16, kRate, audio_test::Sine16(kRate, 1.0, 330)));
    ASSERT_EQ(std::system(("lame --quiet -b 64 '" + wav + "' '" + mp3 + "'").c_str()), 0) << "lame makes the track";
    MusicPlayer music;
    ASSERT_TRUE(music.Load("song.mp3"));
    music.SetVolume(0);
    music.Play();
    EXPECT_EQ(music.GetState(), MusicPlayer::kPlaying);
    double heard = 0, mixed = 0;
    int pausedState = -1;
    double pausedLevel = 1;
    // Mixed in small steps so the decoding thread keeps ahead.
    while (music.GetState() != MusicPlayer::kEnded && mixed < 5) {
        if (mixed >= 0.3 && pausedState < 0) {
            music.Pause();
            pausedState = music.GetState();
            Mix(0.02);
            pausedLevel = Mix(0.1).left;
            music.Play();
        }
        const Levels l = Mix(0.02);
        mixed += 0.02;
        if (l.left > 0.05) heard += 0.02;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(music.GetState(), MusicPlayer::kEnded);
    EXPECT_GT(heard, 0.8) << "about a second of the track is heard";
    EXPECT_LT(mixed, 2.0);
    EXPECT_EQ(pausedState, MusicPlayer::kPaused);
    EXPECT_LT(pausedLevel, 1e-3);
    // Played again it starts from the top.
    music.Play();
    EXPECT_EQ(music.GetState(), MusicPlayer::kPlaying);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GT(Mix(0.1).left, 0.05);
    music.Stop();
    EXPECT_EQ(music.GetState(), MusicPlayer::kStopped);
}

TEST_F(LoopbackMix, AFileThatIsNoSoundEndsTheProgramNamingIt) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    audio_test::Write((folder_ / "noise.wav").string(), {'n', 'o', 'i', 's', 'e'});
    Sound2D bad;
    EXPECT_DEATH(bad.Load("noise.wav", "sndBad"), "noise.wav.*not a RIFF WAVE");
    audio_test::Write((folder_ / "noise.mp3").string(), std::vector<uint8_t>(64, 0));
    MusicPlayer music;
    EXPECT_FALSE(music.Load("noise.mp3"));
}

// A music track is judged by the engine's decoder before any device sees
// it: what plays silently on the engine's clock plays on a device, and what
// a device refuses is refused without one, with the same warning.
TEST(MusicTrack, IsAcceptedOrRefusedAlikeWithAndWithoutADevice) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("frostrike_music_judge_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string wav = (folder / "tone.wav").string();
    audio_test::Write(wav, audio_test::WaveBytes(1, 16, 22050, audio_test::Sine16(22050, 0.3, 330)));
    ASSERT_EQ(std::system(("lame --quiet -b 32 '" + wav + "' '" + (folder / "good.mp3").string() + "'").c_str()), 0);
    audio_test::Write((folder / "zeros.mp3").string(), std::vector<uint8_t>(4096, 0));
    ASSERT_EQ(mkfifo((folder / "fifo.mp3").c_str(), 0600), 0);  // nobody ever writes to it
    const struct {
        const char* file;
        const char* warning;  // "" for a track both ways play
    } cases[] = {
        {"good.mp3", ""},
        {"zeros.mp3", "zeros.mp3 cannot be played: not a playable MP3 file"},
        {"fifo.mp3", "fifo.mp3 cannot be played: is not a regular file (a FIFO)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        bool loaded[2];
        std::string warned[2];
        for (int device = 0; device < 2; ++device) {
            support::ConfigureEngineOnly(folder.string() + "/",
                                         {.backend = device ? eng::BackendKind::kSdlGl : eng::BackendKind::kHeadless});
            eng::SetAudioOutputFactory(device ? Loopback : eng::MakeOpenAlOutput);
            SoundEngine sounds;
            sounds.Init();
            ASSERT_EQ(eng::Audio() != nullptr, device == 1);
            MusicPlayer music;
            ::testing::internal::CaptureStderr();
            loaded[device] = music.Load(c.file);
            warned[device] = ::testing::internal::GetCapturedStderr();
            eng::ResetForTests();
        }
        eng::SetAudioOutputFactory(eng::MakeOpenAlOutput);
        EXPECT_EQ(loaded[0], loaded[1]) << "without a device, then with one";
        EXPECT_EQ(warned[0], warned[1]);
        EXPECT_EQ(loaded[0], *c.warning == 0);
        if (*c.warning != 0) {
            EXPECT_NE(warned[0].find(c.warning), std::string::npos) << warned[0];
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
