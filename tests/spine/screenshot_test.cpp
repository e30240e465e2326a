#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "frame/game_state.h"
#include "frame/procedures.h"
#include "headless_game.h"

namespace fs = std::filesystem;

namespace {

using Screenshots = HeadlessGame;

TEST_F(Screenshots, FilesAreNumberedWithTwoDigitsAtLeast) {
    struct Case {
        int counter;
        const char* file;
    };
    for (Case c : {Case{0, "ScreenShot00.bmp"}, {9, "ScreenShot09.bmp"}, {10, "ScreenShot10.bmp"},
                   {100, "ScreenShot100.bmp"}}) {
        G().screenshotCounter = static_cast<int16_t>(c.counter);
        G().screenshotRequested = true;
        SaveScreenshot();
        EXPECT_TRUE(fs::exists(dataFolder + "Screenshots/" + c.file)) << c.file;
        EXPECT_EQ(G().screenshotCounter, c.counter + 1);
    }
}

TEST_F(Screenshots, EveryHeldFrameWritesTheNextFile) {
    for (int frame = 0; frame < 3; ++frame) {
        G().TimeElapsed = 0.4f;
        G().screenshotRequested = true;
        G().engine.RenderToScreen();
        SaveScreenshot();
        EXPECT_EQ(G().TimeElapsed, 1.0f);  // the file write is a pause in the rhythm
    }
    for (const char* file : {"ScreenShot00.bmp", "ScreenShot01.bmp", "ScreenShot02.bmp"}) {
        EXPECT_TRUE(fs::exists(dataFolder + "Screenshots/" + file)) << file;
    }
    EXPECT_FALSE(fs::exists(dataFolder + "Screenshots/ScreenShot03.bmp"));
}

TEST_F(Screenshots, ThePictureIsA1024By768TwentyFourBitBmp) {
    G().screenshotRequested = true;
    G().engine.RenderToScreen();
    SaveScreenshot();
    std::ifstream f(dataFolder + "Screenshots/ScreenShot00.bmp", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), {});
    ASSERT_GE(bytes.size(), 54u);
    auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(u32(18), 1024u);
    EXPECT_EQ(u32(22), 768u);
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(bytes.size(), 54u + 1024u * 768u * 3u);
    EXPECT_EQ(u32(2), bytes.size());
}

TEST_F(Screenshots, NothingIsWrittenWhenNoneIsRequested) {
    G().screenshotRequested = false;
    SaveScreenshot();
    EXPECT_TRUE(fs::is_empty(dataFolder + "Screenshots"));
    EXPECT_EQ(G().screenshotCounter, 0);
}

}  // namespace
