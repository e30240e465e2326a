// One presented frame: what it recorded, its clock and the screenshot.
#include <cmath>

#include "engine_fixture.h"

namespace {

using FrameTest = EngineTest;

// Drives single frames with a scripted clock and checks what each leaves behind: the record of
// draws and renders, the time, the frame rate, the triangle count and the screenshot. Drawing
// fills the current record; RenderToScreen moves it to the last one, runs the frame hook, then
// advances the clock. Misuse ends the process, so those cases run as death tests.
TEST_F(FrameTest, RenderToScreenMovesTheRecordAndRunsTheHookBeforeTheClock) {
    StartEngine();
    eng::SetScriptClock(1000);
    eng::SetScriptFrameMs(200);
    Mesh mesh = scene_.CreateMesh("rock");
    Screen2D screen;
    double clockSeenByHook = 0;
    int64_t frameSeenByHook = 0;
    size_t drawsSeenByHook = 0;
    // Runs inside RenderToScreen. It sees frame 1 with both draws already in the last record,
    // while the clock still reads 1000. The 50 ms set here replaces the 200 for this same frame,
    // so the time becomes 1000.05 and not 1000.2.
    eng::SetFrameHook([&] {
        clockSeenByHook = eng::TimeOfDay();
        frameSeenByHook = eng::FrameNumber();
        drawsSeenByHook = eng::LastFrame().draws.size();
        eng::SetScriptFrameMs(50);  // the script may change the length of the frame just shown
    });
    engine_.Clear();
    mesh.Render();
    scene_.RenderAllMeshes();
    screen.BeginDrawing();
    screen.DrawTexture(0, 1, 2, 3, 4, -1, -2, 5, -2);
    screen.DrawLine(0, 10, 1024, 10, 7);
    screen.EndDrawing();
    engine_.RenderToScreen();

    EXPECT_EQ(frameSeenByHook, 1);
    EXPECT_EQ(drawsSeenByHook, 2u);
    EXPECT_DOUBLE_EQ(clockSeenByHook, 1000) << "the clock moves after the hook";
    EXPECT_NEAR(eng::TimeOfDay(), 1000.05, 1e-9);
    EXPECT_FLOAT_EQ(engine_.GetTimeElapsed(), 50);
    EXPECT_FLOAT_EQ(engine_.GetFrameDuration(), 50);
    // 1000 / 50 = 20: the first frame sets the rate outright, with nothing earlier to smooth it
    // against.
    EXPECT_FLOAT_EQ(engine_.GetFrameRate(), 20);

    const eng::FrameRecord& last = eng::LastFrame();
    EXPECT_EQ(last.frame, 1);
    EXPECT_TRUE(last.cleared);
    ASSERT_EQ(last.renders.size(), 2u);
    EXPECT_EQ(last.renders[0].kind, eng::Draw3D::Kind::kMesh);
    EXPECT_EQ(last.renders[0].name, "rock");
    EXPECT_EQ(last.renders[1].kind, eng::Draw3D::Kind::kAllMeshes);
    ASSERT_EQ(last.draws.size(), 2u);
    EXPECT_EQ(last.draws[0].colors, (std::array<int32_t, 4>{-1, -1, 5, -1})) << "-2 repeats the first colour";
    EXPECT_EQ(last.draws[1].colors[1], 7);
    // The record was moved, not copied, so the next frame starts empty.
    EXPECT_TRUE(eng::CurrentFrame().draws.empty());
    EXPECT_FALSE(eng::CurrentFrame().cleared);
}

// Each new frame counts for a tenth. After 30 frames a second, a 100 ms frame is worth 10, giving
// 27 + 1 = 28.
TEST_F(FrameTest, FrameRateIsSmoothed) {
    StartEngine();
    eng::SetScriptFrameMs(1000.0 / 30);
    engine_.RenderToScreen();
    EXPECT_NEAR(engine_.GetFrameRate(), 30, 1e-3);
    eng::SetScriptFrameMs(100);
    engine_.RenderToScreen();
    EXPECT_NEAR(engine_.GetFrameRate(), 30 * 0.9 + 10 * 0.1, 1e-3);
}

TEST_F(FrameTest, TriangleCountIsThatOfTheLastFrame) {
    StartEngine();
    Mesh a = scene_.CreateMesh();
    // A wall is two triangles, so two walls make 4. The second frame renders nothing and must
    // count 0, not keep the old total.
    a.AddWall(0, 0, 0, 1, 0, 1, 0, 1, 1);
    a.AddWall(0, 0, 0, 1, 0, 1, 0, 1, 1);
    a.Render();
    engine_.RenderToScreen();
    EXPECT_EQ(scene_.GetTriangleCount(), 4);
    engine_.RenderToScreen();
    EXPECT_EQ(scene_.GetTriangleCount(), 0);
}

TEST_F(FrameTest, DrawingOutsideABlockEndsTheProgram) {
    Screen2D screen;
    Text2D text;
    // The statement runs in a child process, so its exit leaves this test and its engine state as
    // they were.
    EXPECT_EXIT(screen.DrawTexture(0, 0, 0, 1, 1, -1, -2, -2, -2), ::testing::ExitedWithCode(1),
                "Screen2D.DrawTexture: called outside BeginDrawing/EndDrawing");
    text.CreateFont({.name = "loading", .face = "Liberation Sans", .size = 12});
    EXPECT_EXIT(text.DrawText("hello", 0, 0, -1, "Loading"), ::testing::ExitedWithCode(1),
                "Text2D.DrawText: called outside BeginText/EndText");
    text.BeginText();
    text.DrawText("hello", 5, 6, -1, "LOADING");  // font names ignore case
    // Nothing has been presented, so the text is still in the current record.
    EXPECT_EQ(eng::CurrentFrame().draws.back().text, "hello");
    EXPECT_EXIT(text.DrawText("x", 0, 0, -1, "nofont"), ::testing::ExitedWithCode(1),
                "Text2D.DrawText: there is no font named \"nofont\"");
}

TEST_F(FrameTest, RenderingBeforeTheEngineStartsIsAnError) {
    EXPECT_EXIT(engine_.RenderToScreen(), ::testing::ExitedWithCode(1),
                "Engine.RenderToScreen: the engine is not started");
}

// Refreshing the keyboard runs the hook and moves the clock by one frame, 500 to 500.1, so a loop
// waiting for a key to be released can end under a script. The frame number stays 0, as no picture
// was shown.
TEST_F(FrameTest, RefreshKeyboardIsAFrameForTheScriptButNotAPicture) {
    StartEngine();
    InputDevice input;
    int hookCalls = 0;
    eng::SetFrameHook([&] {
        ++hookCalls;
        eng::ScriptKey(28, false);  // the script lets go of Enter
    });
    eng::ScriptKey(28, true);
    eng::SetScriptClock(500);
    eng::SetScriptFrameMs(100);
    EXPECT_TRUE(input.IsKeyDown(28));
    input.RefreshKeyboard();
    EXPECT_EQ(hookCalls, 1);
    EXPECT_FALSE(input.IsKeyDown(28));
    EXPECT_EQ(eng::FrameNumber(), 0);
    EXPECT_NEAR(eng::TimeOfDay(), 500.1, 1e-9);
}

TEST_F(FrameTest, ScriptedClockStartsAtNoonAndKeepsCountingPastMidnight) {
    StartEngine();
    // Noon is 12 * 3600 seconds.
    EXPECT_DOUBLE_EQ(eng::TimeOfDay(), 43200);
    eng::SetScriptClock(86399.9);
    eng::SetScriptFrameMs(200);
    engine_.RenderToScreen();
    // 86399.9 + 0.2 passes the 86400 seconds of a day without wrapping to 0.1, so differences
    // between two times stay positive.
    EXPECT_NEAR(eng::TimeOfDay(), 86400.1, 1e-6);
}

TEST_F(FrameTest, ScreenshotIsA1024By768TwentyFourBitBmp) {
    StartEngine();
    std::filesystem::create_directories(folder_ / "Screenshots");
    engine_.RenderToScreen();
    // The backslash must act as a folder separator, and the path is taken from the data folder.
    engine_.SaveScreenshot("Screenshots\\ScreenShot00.bmp");
    std::ifstream in(folder_ / "Screenshots" / "ScreenShot00.bmp", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 54 bytes of headers, 14 + 40, then three bytes a pixel. A row is 3072 bytes, already a
    // multiple of 4, so the format adds no padding.
    ASSERT_EQ(bytes.size(), 54u + 1024 * 768 * 3);
    // BMP header numbers are stored lowest byte first, whatever the machine's own order.
    auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(le32(2), bytes.size());
    EXPECT_EQ(le32(10), 54u);
    EXPECT_EQ(le32(14), 40u);
    EXPECT_EQ(le32(18), 1024u);
    // A positive height means the rows are stored from the bottom up.
    EXPECT_EQ(le32(22), 768u);
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(le32(30), 0u);
}

TEST_F(FrameTest, ScreenshotIntoAMissingFolderMakesIt) {
    StartEngine();
    engine_.RenderToScreen();
    engine_.SaveScreenshot("Nowhere\\ScreenShot00.bmp");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "Nowhere" / "ScreenShot00.bmp"));
}

TEST_F(FrameTest, LeftOpenDrawingBlockIsClosedAtThePicture) {
    StartEngine();
    Screen2D screen;
    screen.BeginDrawing();
    engine_.RenderToScreen();
    // RenderToScreen ended the block that BeginDrawing opened, so a line drawn in the next frame
    // without a new block is an error.
    EXPECT_EXIT(screen.DrawLine(0, 0, 1, 1, -1), ::testing::ExitedWithCode(1), "outside BeginDrawing");
}

}  // namespace

namespace {

TEST_F(FrameTest, HandingTheScriptBackToTheDevicesKeepsTheClockGoing) {
    eng::SetScriptClock(1000);
    // Changes a copy of the present settings, so only the scripted flag differs.
    eng::Config config = eng::GetConfig();
    config.scripted = false;
    eng::Configure(config);
    // The clock now runs in real time but goes on from the scripted 1000 instead of jumping to the
    // machine's time of day. The second of leeway covers the time between the calls.
    double now = eng::TimeOfDay();
    EXPECT_GE(now, 1000);
    EXPECT_LT(now, 1001);
}

}  // namespace
