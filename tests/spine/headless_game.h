// A headless engine over a throw-away data folder, for tests that run the
// frame spine in-process.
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

// A short silent 16-bit mono WAV.
void WriteSilentWav(const std::string& path);
