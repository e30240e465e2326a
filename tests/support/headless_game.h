// The headless game fixture: the game started as the program starts it
// (OpenGame), headless and scripted, over a throw-away data folder of the
// test's own that holds the screenshot, sound and level folders and the
// wind and blower sounds, for tests that run the frame spine in-process.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

class HeadlessGame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Each frame shown calls this (after the picture, before the clock moves).
    void OnEachFrame(std::function<void()> hook);
    std::string dataFolder;
};

// A short (0.1 s) silent 16-bit mono WAV.
void WriteSilentWav(const std::string& path);

namespace support {
// A fresh folder named after the running test and `kind`, ending in '/'.
std::string FolderForThisTest(const std::string& kind);
// What every fixture's TearDown does: no frame hook, a fresh engine, the
// folder gone.
void EndGameTest(const std::string& dataFolder);
}  // namespace support
