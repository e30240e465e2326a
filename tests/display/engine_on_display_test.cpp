// The engine front end on the real display: what the game draws through
// Screen2D and Text2D is what its screenshot holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "context.h"
#include "engine.h"
#include "support/engine_setup.h"

namespace {

// Draws one frame through the engine front end, saves it as a bitmap and checks the pixels read
// back from disk. The test configures the engine, draws a quad, a line and a text, renders, then
// takes the screenshot before releasing the engine. ReadBmp loads the whole file and takes only
// the size from its header; Bmp::At then finds pixels in the raw bytes. The size checks must come
// before At, which does no bounds check.
struct Bmp {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    // (x, y) from the top left; the file keeps the bottom row first.
    std::array<int, 3> At(int x, int y) const {
        // Pixels start after 54 header bytes, three per pixel in blue, green, red order, with no
        // row padding: 1024 * 3 = 3072 is already a multiple of 4. At(200, 150) in a 768-high
        // picture reads row 617, so byte 1896078.
        const size_t at = 54 + (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return {bytes[at + 2], bytes[at + 1], bytes[at]};
    }
};

Bmp ReadBmp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    Bmp bmp;
    bmp.bytes.assign(std::istreambuf_iterator<char>(in), {});
    // A missing or truncated file keeps width and height at 0, so the test stops at its width
    // check.
    if (bmp.bytes.size() < 54) return bmp;
    const auto le32 = [&](size_t at) {
        // Lowest byte first: 00 04 00 00 gives 4 << 8 = 1024.
        return static_cast<int>(bmp.bytes[at] | bmp.bytes[at + 1] << 8 | bmp.bytes[at + 2] << 16 | bmp.bytes[at + 3] << 24);
    };
    bmp.width = le32(18);
    bmp.height = le32(22);
    return bmp;
}

TEST(EngineOnTheDisplay, AScreenshotHoldsTheQuadLineAndTextThatWereDrawn) {
    // The process id keeps runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("frostrike_display_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    support::ConfigureEngineOnly(folder.string() + "/", {.backend = eng::BackendKind::kSdlGl, .windowed = true});

    Engine engine;
    Screen2D screen;
    Text2D text;
    engine.InitFullscreen(1024, 768);
    text.CreateFont({.name = "Loading", .face = "OCR A Extended", .size = 20});
    engine.Clear();
    screen.BeginDrawing();
    screen.DrawTexture(0, 100, 100, 300, 200, EngineGlobals::RGBA(1, 0, 0, 1), -2, -2, -2);
    screen.DrawLine(0, 400, 1024, 400, EngineGlobals::RGBA(0, 0, 1, 1));
    screen.EndDrawing();
    text.BeginText();
    text.DrawText("LOADING", 570, 720, EngineGlobals::RGBA(0, 1, 0, 1), "loading");
    text.EndText();
    engine.RenderToScreen();
    const std::filesystem::path shot = folder / "shot.bmp";
    engine.SaveScreenshot(shot.string());
    engine.ProcessMessages();
    EXPECT_FALSE(engine.QuitRequested());
    engine.Release();

    const Bmp bmp = ReadBmp(shot);
    ASSERT_EQ(bmp.width, 1024);
    ASSERT_EQ(bmp.height, 768);
    ASSERT_EQ(bmp.bytes.size(), 54u + 1024u * 768u * 3u);
    using Rgb = std::array<int, 3>;
    EXPECT_EQ(bmp.At(200, 150), (Rgb{255, 0, 0}));
    EXPECT_EQ(bmp.At(99, 150), (Rgb{0, 0, 0}));
    EXPECT_EQ(bmp.At(512, 400), (Rgb{0, 0, 255}));
    EXPECT_EQ(bmp.At(512, 300), (Rgb{0, 0, 0}));
    int green = 0, elsewhere = 0;
    for (int y = 600; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const Rgb c = bmp.At(x, y);
            // Only the text is green, so a green pixel outside its corner means misplaced letters.
            if (c[1] > 100) (x >= 570 && y >= 720 ? green : elsewhere) += 1;
        }
    }
    EXPECT_GT(green, 100);
    EXPECT_EQ(elsewhere, 0);

    eng::ResetForTests();
    std::filesystem::remove_all(folder);
}

}  // namespace
