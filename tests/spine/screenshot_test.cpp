/*
 * Checks SaveScreenshot on the headless game: file numbering, the layout of the BMP, the optional
 * PNG copy, the on-screen notice and a save that fails. Tests set screenshotRequested, render a
 * frame where the picture or timing matters, call SaveScreenshot, and then inspect the fixture's
 * folder and the counter. The notice is read from the last rendered frame, so those tests render
 * again after saving.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "state/game_state.h"
#include "view/view.h"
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
        // Setting the counter directly reaches the step from two digits to three without writing a
        // hundred files.
        G().screenshotCounter = static_cast<int16_t>(c.counter);
        G().screenshotRequested = true;
        SaveScreenshot();
        EXPECT_TRUE(fs::exists(dataFolder + "Screenshots/" + c.file)) << c.file;
        EXPECT_EQ(G().screenshotCounter, c.counter + 1);
    }
}

TEST_F(Screenshots, EveryHeldFrameWritesTheNextFile) {
    for (int frame = 0; frame < 3; ++frame) {
        // Starting from 0.4 makes the 1.0 expected after the save a real change and not a leftover
        // value.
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
    // A BMP starts with a 14-byte file header and a 40-byte info header; the check keeps the byte
    // reads below within bounds.
    ASSERT_GE(bytes.size(), 54u);
    // BMP integers are little-endian: 1024 is stored as the bytes 0, 4, 0, 0.
    auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(u32(18), 1024u);
    EXPECT_EQ(u32(22), 768u);
    EXPECT_EQ(bytes[28], 24);
    // A row of 1024 pixels takes 3072 bytes, already a multiple of four, so there is no row
    // padding: 54 + 2359296 = 2359350 bytes.
    EXPECT_EQ(bytes.size(), 54u + 1024u * 768u * 3u);
    EXPECT_EQ(u32(2), bytes.size());
}

// What a PNG file says of itself: its signature, then the header chunk's
// width, height, bit depth and colour type.
struct PngHeader {
    bool signature = false;
    uint32_t width = 0, height = 0;
    // Colour type 0 is a valid PNG value, greyscale, so -1 marks a header that was not read.
    int depth = 0, colourType = -1;
};

PngHeader ReadPngHeader(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), {});
    PngHeader h;
    // The signature takes 8 bytes and the whole IHDR chunk 25. A shorter or absent file returns
    // the defaults, with signature false, instead of being read out of bounds.
    if (b.size() < 33) return h;
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    h.signature = std::equal(signature, signature + 8, b.begin()) && std::string(b.begin() + 12, b.begin() + 16) == "IHDR";
    // PNG integers are big-endian. The top byte is widened to unsigned first, because shifting it
    // by 24 as an int could reach the sign bit.
    auto be32 = [&](size_t at) { return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | b[at + 2] << 8 | b[at + 3]; };
    h.width = be32(16);
    h.height = be32(20);
    h.depth = b[24];
    h.colourType = b[25];
    return h;
}

TEST_F(Screenshots, WithPngScreenshotsOnAPngCopyGoesBesideTheBmpAndTheNoticeNamesBoth) {
    struct Case {
        int png;
        const char* notice;
    };
    // The order of the cases matters: the counter runs on between them, so the save without PNG
    // takes 00 and the save with it takes 01.
    for (Case c : {Case{0, "Screenshot saved: ScreenShot00.bmp"},
                   Case{1, "Screenshot saved: ScreenShot01.bmp, ScreenShot01.png"}}) {
        G().pngScreenshots = static_cast<GameState::Integer>(c.png);
        G().screenshotRequested = true;
        G().engine.RenderToScreen();
        SaveScreenshot();
        G().engine.RenderToScreen();
        EXPECT_EQ(eng::LastFrame().notice, c.notice);
    }
    EXPECT_FALSE(fs::exists(dataFolder + "Screenshots/ScreenShot00.png")) << "PNG copies are off by default";
    PngHeader png = ReadPngHeader(dataFolder + "Screenshots/ScreenShot01.png");
    EXPECT_TRUE(png.signature);
    EXPECT_EQ(png.width, 1024u);
    EXPECT_EQ(png.height, 768u);
    EXPECT_EQ(png.depth, 8);
    EXPECT_EQ(png.colourType, 2) << "RGB";
}

TEST_F(Screenshots, TheNoticeGoesAfterAFewSecondsAndNeverClaimsAFailedPicture) {
    G().screenshotRequested = true;
    SaveScreenshot();
    eng::SetScriptFrameMs(1000);
    // At 1000 ms a frame, the notice must still show on the third frame after the save and be gone
    // on the fourth.
    for (int second = 0; second < 3; ++second) G().engine.RenderToScreen();
    EXPECT_EQ(eng::LastFrame().notice, "Screenshot saved: ScreenShot00.bmp");
    G().engine.RenderToScreen();
    EXPECT_EQ(eng::LastFrame().notice, "") << "three seconds on";

    // A file where the folder should be: nothing is saved, nothing claimed.
    fs::remove_all(dataFolder + "Screenshots");
    // A plain file under the folder's name makes it impossible to create a picture inside it.
    std::ofstream(dataFolder + "Screenshots") << "not a folder";
    ::testing::internal::CaptureStderr();
    SaveScreenshot();
    std::string warnings = ::testing::internal::GetCapturedStderr();
    G().engine.RenderToScreen();
    EXPECT_EQ(eng::LastFrame().notice, "");
    EXPECT_NE(warnings.find("no screenshot taken"), std::string::npos) << warnings;
}

TEST_F(Screenshots, NothingIsWrittenWhenNoneIsRequested) {
    G().screenshotRequested = false;
    SaveScreenshot();
    EXPECT_TRUE(fs::is_empty(dataFolder + "Screenshots"));
    EXPECT_EQ(G().screenshotCounter, 0);
}

}  // namespace
