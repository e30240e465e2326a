// Sound calls are recorded under the sound's label, and sounds end on the
// engine clock after their length.
#include "engine_fixture.h"

namespace {

// A mono 16-bit WAV of `seconds` at `rate`.
std::string Wave(double seconds, uint32_t rate) {
    // Each sample takes two bytes: 0.5 seconds at 8000 is 4000 samples, 8000 bytes.
    uint32_t dataBytes = static_cast<uint32_t>(seconds * rate) * 2;
    // These copy the number's bytes as they lie in memory, which gives the low byte first that WAV
    // needs on a little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for the
    // data header make 36, plus the samples.
    std::string w = "RIFF" + u32(36 + dataBytes) + "WAVE";
    // In order: chunk size, PCM, one channel, rate, bytes a second, bytes a sample, bits a sample.
    w += "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    w += "data" + u32(dataBytes) + std::string(dataBytes, '\0');
    return w;
}

// Every test finds a half-second sound on disk and an empty record. The take at the end of SetUp
// drops whatever was recorded before it, so that tests can compare exact lists.
class SoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteFile("SFX/jump.wav", Wave(0.5, 8000));
        sounds_.Init();
        eng::TakeSoundCalls();
    }
    SoundEngine sounds_;
};

TEST_F(SoundTest, EveryCallIsRecordedWithItsLabelAndArguments) {
    Sound2D jump;
    jump.Load("SFX\\jump.wav", "sndJump");
    jump.SetVolume(-1200);
    jump.SetPan(300);
    jump.SetFrequency(22050);
    jump.SetPlayPosition(0);
    jump.Play();
    jump.Stop();
    Sound3D blower;
    blower.Load("SFX\\jump.wav", "sndBlower");
    blower.SetPosition(1.5f, 2, -3);
    // The flag is recorded as the number 1.
    blower.SetLooping(true);
    // Fetching the listener leaves no record of its own; only what is then called on it does.
    SoundListener listener = sounds_.GetListener();
    listener.SetOrientation({-1, 0, 0}, {0, 1, 0});
    std::vector<eng::SoundCall> calls = eng::TakeSoundCalls();
    struct Expected {
        std::string object, operation;
        std::vector<double> args;
    } expected[] = {
        {"sndJump", "Load", {}},          {"sndJump", "SetVolume", {-1200}}, {"sndJump", "SetPan", {300}},
        {"sndJump", "SetFrequency", {22050}}, {"sndJump", "SetPlayPosition", {0}}, {"sndJump", "Play", {}},
        {"sndJump", "Stop", {}},          {"sndBlower", "Load", {}},         {"sndBlower", "SetPosition", {1.5, 2, -3}},
        {"sndBlower", "SetLooping", {1}}, {"listener", "SetOrientation", {-1, 0, 0, 0, 1, 0}},
    };
    // The loop below indexes both lists, so a wrong count has to stop the test here.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].object, expected[i].object) << i;
        EXPECT_EQ(calls[i].operation, expected[i].operation) << i;
        EXPECT_EQ(calls[i].args, expected[i].args) << i;
    }
    EXPECT_EQ(calls[0].text, "SFX\\jump.wav");
    EXPECT_TRUE(eng::TakeSoundCalls().empty()) << "a take empties the record";
}

TEST_F(SoundTest, AGameThatRecordsNoSoundsKeepsNoCallsAndStillPlays) {
    StartEngine();
    // Starts from the current settings so that only the recording changes.
    eng::Config config = eng::GetConfig();
    config.recordSounds = false;
    eng::Configure(config);
    eng::SetScriptFrameMs(200);
    Sound2D jump;
    jump.Load("SFX\\jump.wav", "sndJump");
    jump.Play();
    sounds_.GetListener().SetPosition(1, 2, 3);
    EXPECT_TRUE(jump.IsPlaying());
    EXPECT_TRUE(eng::TakeSoundCalls().empty());
    // Three frames of 200 ms make 0.6 seconds, past the sound's 0.5.
    for (int i = 0; i < 3; ++i) engine_.RenderToScreen();
    EXPECT_FALSE(jump.IsPlaying()) << "the sound still ends after its length";
    // Recorded again, calls are kept from then on.
    config.recordSounds = true;
    eng::Configure(config);
    jump.Play();
    std::vector<eng::SoundCall> calls = eng::TakeSoundCalls();
    // Only the new Play is there: calls made while recording was off are not brought back.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].object, "sndJump");
    EXPECT_EQ(calls[0].operation, "Play");
}

// Sound time moves with rendered frames, 200 ms each, and not with real time. After two frames the
// sound is at 0.4 of 0.5 seconds, and the third takes it past the end.
TEST_F(SoundTest, SoundEndsAfterItsLengthOnTheEngineClock) {
    StartEngine();
    eng::SetScriptFrameMs(200);
    Sound2D jump;
    jump.Load("SFX\\jump.wav", "sndJump");
    EXPECT_FALSE(jump.IsPlaying());
    jump.Play();
    EXPECT_TRUE(jump.IsPlaying());
    engine_.RenderToScreen();
    engine_.RenderToScreen();
    EXPECT_TRUE(jump.IsPlaying()) << "0.4 of 0.5 seconds";
    engine_.RenderToScreen();
    EXPECT_FALSE(jump.IsPlaying());
    // Played again after its end it starts from the top.
    jump.Play();
    engine_.RenderToScreen();
    EXPECT_TRUE(jump.IsPlaying());
    // Twice the frequency plays it twice as fast.
    jump.SetPlayPosition(0);
    // The file's rate is 8000, so at 16000 a frame covers 0.4 seconds of sound and the second
    // frame passes the end. Without the rewind, the 0.2 already played would end it on the first.
    jump.SetFrequency(16000);
    engine_.RenderToScreen();
    EXPECT_TRUE(jump.IsPlaying());
    engine_.RenderToScreen();
    EXPECT_FALSE(jump.IsPlaying());
    // A looping sound plays until stopped.
    jump.SetLooping(true);
    jump.Play();
    // Two seconds of clock, far more than the sound's length.
    for (int i = 0; i < 10; ++i) engine_.RenderToScreen();
    EXPECT_TRUE(jump.IsPlaying());
    jump.Stop();
    EXPECT_FALSE(jump.IsPlaying());
}

// A released sound is reported as destroyed, unlike one never loaded. A missing sound file ends
// the program, whereas missing music below is only refused.
TEST_F(SoundTest, ReleasedOrMissingSoundsAreErrors) {
    Sound3D hit;
    hit.Load("SFX\\jump.wav", "sndHitHard");
    hit.Release();
    EXPECT_FALSE(hit.Exists());
    EXPECT_EXIT(hit.Play(), ::testing::ExitedWithCode(1), "Sound3D.Play: the sound was destroyed");
    Sound2D gone;
    EXPECT_EXIT(gone.Load("SFX\\gone.wav", "sndGone"), ::testing::ExitedWithCode(1),
                "Sound2D.Load: the sound SFX.gone.wav is missing");
}

TEST_F(SoundTest, MissingOrUnplayableMusicIsRefusedWithAWarning) {
    MusicPlayer music;
    EXPECT_FALSE(music.Load("/nowhere/track.mp3"));
    EXPECT_EQ(music.GetState(), MusicPlayer::kStopped);
    music.Play();
    EXPECT_EQ(music.GetState(), MusicPlayer::kStopped) << "nothing loaded, nothing plays";
    // The name ends in mp3 and the file exists, so the refusal has to come from its contents.
    std::string notMp3 = WriteFile("Music/noise.mp3", std::string(64, 'x'));
    EXPECT_FALSE(music.Load(notMp3));
}

TEST_F(SoundTest, ReleasedMusicPlayerIsMadeAnewByTheNextLoad) {
    MusicPlayer music;
    music.Release();
    EXPECT_EXIT(music.Play(), ::testing::ExitedWithCode(1), "MusicPlayer.Play: the music player was released");
    // The load fails, but it still makes the player anew, so the calls after it no longer end the
    // program.
    EXPECT_FALSE(music.Load("/nowhere/track.mp3"));
    music.Stop();  // usable again
    EXPECT_EQ(music.GetState(), MusicPlayer::kStopped);
}

}  // namespace
