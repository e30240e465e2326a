/*
 * Checks which sound files the engine takes and what it says about the ones it refuses. Each file
 * is built in memory, written to the temporary folder, read and removed again. The first two tests
 * call the wave reader directly; the last goes through Sound2D::Load, once without a device and
 * once with one, and compares the two outcomes as text.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "audio.h"
#include "context.h"
#include "engine.h"
#include "openal/openal_output.h"
#include "support/engine_setup.h"
#include "wave_file.h"
#include "wave_fixture.h"

namespace {

using audio_test::WaveBytes;

// The process id in the name keeps test programs running side by side from overwriting each
// other's files.
std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("frostrike_wave_" + std::to_string(::getpid()) + "_" + name)).string();
}

TEST(WaveFile, PcmFilesOfEachSizeAndLayoutAreRead) {
    const struct {
        const char* name;
        int channels, bits, rate;
        size_t bytes;
        // Puts an odd-sized chunk between the format and the samples, so the reader has to step
        // over it and its padding byte to find the data.
        bool extraChunk;
    } cases[] = {
        {"8-bit mono", 1, 8, 11025, 11025, false},
        {"16-bit stereo", 2, 16, 44100, 44100 * 4 / 2, false},
        {"16-bit mono after another chunk", 1, 16, 22050, 2205 * 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempFile("ok.wav");
        audio_test::Write(path, WaveBytes(c.channels, c.bits, c.rate, std::vector<uint8_t>(c.bytes, 128), 1, c.extraChunk));
        eng::WaveData wave;
        std::string error;
        ASSERT_TRUE(eng::ReadWave(path, &wave, &error)) << error;
        EXPECT_EQ(wave.channels, c.channels);
        EXPECT_EQ(wave.bits, c.bits);
        EXPECT_EQ(wave.rate, c.rate);
        EXPECT_EQ(wave.samples.size(), c.bytes);
        // Bytes divided by the frame size and then by the rate: the stereo case has 88200 bytes in
        // frames of 4, which is 22050 frames or 0.5 s at 44100.
        EXPECT_NEAR(wave.Seconds(), static_cast<double>(c.bytes) / (c.channels * c.bits / 8) / c.rate, 1e-9);
        std::filesystem::remove(path);
    }
}

TEST(WaveFile, BrokenFilesAreRefusedWithTheReason) {
    std::vector<uint8_t> cut = WaveBytes(1, 16, 8000, std::vector<uint8_t>(800, 0));
    // The header is left alone: it still announces 800 bytes of samples while only 700 follow.
    cut.resize(cut.size() - 100);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"not a wave", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 0}, "not a RIFF WAVE"},
        {"compressed", WaveBytes(1, 4, 8000, std::vector<uint8_t>(100, 0), 2), "not PCM"},
        {"24-bit", WaveBytes(1, 24, 8000, std::vector<uint8_t>(300, 0)), "24-bit"},
        {"six channels", WaveBytes(6, 16, 8000, std::vector<uint8_t>(1200, 0)), "6 channels"},
        {"cut short", cut, "cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempFile("bad.wav");
        audio_test::Write(path, c.bytes);
        eng::WaveData wave;
        std::string error;
        EXPECT_FALSE(eng::ReadWave(path, &wave, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        std::filesystem::remove(path);
    }
    eng::WaveData wave;
    std::string error;
    EXPECT_FALSE(eng::ReadWave(TempFile("missing.wav"), &wave, &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos);
}

// A sound the game loads is judged by the engine before any device sees
// it: a data folder that starts silent starts with sound, and the other way
// round, and the message is the same.
TEST(WaveFile, ASoundIsAcceptedOrRefusedAlikeWithAndWithoutADevice) {
    // Takes the file by value, so the good original stays intact for the next case, and overwrites
    // four bytes at the offset, lowest first: 1600 becomes 40 06 00 00 in hex.
    auto patched = [](std::vector<uint8_t> bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        return bytes;
    };
    const std::vector<uint8_t> good = WaveBytes(1, 16, 8000, std::vector<uint8_t>(800, 0));
    // Byte offsets in the plain layout WaveBytes makes: 12 bytes of RIFF header, 8 of chunk
    // header, then format and channels at 2 bytes each put the rate at 24. The format chunk ends
    // at 36, and the four letters of "data" put its size at 40. With the extra chunk the second
    // offset would not hold.
    const size_t rateAt = 24, dataSizeAt = 40;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;  // "" for a sound both ways accept
    } cases[] = {
        {"16-bit mono", good, ""},
        {"24-bit samples", WaveBytes(1, 24, 8000, std::vector<uint8_t>(300, 0)), "24-bit"},
        {"float samples", WaveBytes(1, 32, 8000, std::vector<uint8_t>(400, 0), 3), "not PCM"},
        {"eight channels", WaveBytes(8, 16, 8000, std::vector<uint8_t>(1600, 0)), "8 channels"},
        {"no samples", WaveBytes(1, 16, 8000, {}), "no samples"},
        {"a data size twice the data", patched(good, dataSizeAt, 1600), "cut short"},
        {"an absurd rate", patched(good, rateAt, 100000000), "sample rate"},
        {"no rate", patched(good, rateAt, 0), "sample rate"},
    };
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("frostrike_wave_judge_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        audio_test::Write((folder / "judged.wav").string(), c.bytes);
        std::string outcome[2];
        for (int device = 0; device < 2; ++device) {
            support::ConfigureEngineOnly(folder.string() + "/",
                                         {.backend = device ? eng::BackendKind::kSdlGl : eng::BackendKind::kHeadless});
            eng::SetAudioOutputFactory(device ? [](std::string* error) -> std::unique_ptr<eng::AudioOutput> {
                return eng::openal::OpenAlOutput::OpenLoopback(44100, error);
            } : eng::MakeOpenAlOutput);
            SoundEngine sounds;
            sounds.Init();
            // Without this check both passes could run silently and agree without having compared
            // anything.
            ASSERT_EQ(eng::Audio() != nullptr, device == 1);
            // Makes a refused sound throw instead of ending the program, so one run can go through
            // the whole table and keep each message. It is switched off again after the load.
            eng::SetFatalThrows(true);
            Sound2D sound;
            try {
                sound.Load("judged.wav", "sndJudged");
                outcome[device] = "loaded";
            } catch (const eng::FatalError& refused) {
                outcome[device] = refused.what();
            }
            eng::SetFatalThrows(false);
            eng::ResetForTests();
        }
        // Later tests in the same program should not inherit the loopback factory of the last
        // pass.
        eng::SetAudioOutputFactory(eng::MakeOpenAlOutput);
        EXPECT_EQ(outcome[0], outcome[1]) << "without a device, then with one";
        if (*c.reason == 0) {
            EXPECT_EQ(outcome[0], "loaded");
        } else {
            EXPECT_NE(outcome[0].find(c.reason), std::string::npos) << outcome[0];
            EXPECT_NE(outcome[0].find("judged.wav"), std::string::npos) << outcome[0];
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
