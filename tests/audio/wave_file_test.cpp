#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "openal/wave_file.h"
#include "wave_fixture.h"

namespace {

using audio_test::WaveBytes;

std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("frostrike_wave_" + std::to_string(::getpid()) + "_" + name)).string();
}

TEST(WaveFile, PcmFilesOfEachSizeAndLayoutAreRead) {
    const struct {
        const char* name;
        int channels, bits, rate;
        size_t bytes;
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
        eng::openal::WaveData wave;
        std::string error;
        ASSERT_TRUE(eng::openal::ReadWave(path, &wave, &error)) << error;
        EXPECT_EQ(wave.channels, c.channels);
        EXPECT_EQ(wave.bits, c.bits);
        EXPECT_EQ(wave.rate, c.rate);
        EXPECT_EQ(wave.samples.size(), c.bytes);
        EXPECT_NEAR(wave.Seconds(), static_cast<double>(c.bytes) / (c.channels * c.bits / 8) / c.rate, 1e-9);
        std::filesystem::remove(path);
    }
}

TEST(WaveFile, BrokenFilesAreRefusedWithTheReason) {
    std::vector<uint8_t> cut = WaveBytes(1, 16, 8000, std::vector<uint8_t>(800, 0));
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
        eng::openal::WaveData wave;
        std::string error;
        EXPECT_FALSE(eng::openal::ReadWave(path, &wave, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        std::filesystem::remove(path);
    }
    eng::openal::WaveData wave;
    std::string error;
    EXPECT_FALSE(eng::openal::ReadWave(TempFile("missing.wav"), &wave, &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos);
}

}  // namespace
