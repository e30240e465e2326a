// The frame record and the sound-call record reuse their storage: a frame
// recorded over the entries of earlier frames holds only its own values, a
// frame like the one before it allocates nothing, and the sound record keeps
// the latest calls in order without growing past its limit.
#include <string>

#include "alloc_counter.h"
#include "bmp_file.h"
#include "engine_fixture.h"

namespace {

// Starts an engine with a picture, a font and a mesh, so that each test can record full frames at
// once. The long names make a string that is wrongly rebuilt show up as an allocation.
class RecordReuseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine();
        // One row of four pixels at three bytes each, matching the 4 by 1 size given below.
        std::vector<uint8_t> bgr(4 * 3, 200);
        std::filesystem::create_directories(folder_ / "Textures");
        ASSERT_TRUE(eng::WriteBmp24((folder_ / "Textures/wide.bmp").string(), 4, 1, bgr));
        // Names past the length a string keeps without a buffer of its own.
        texture_ = factory_.LoadTexture("Textures\\wide.bmp", "a picture with a long name");
        text_.CreateFont({.name = "the overlay's font", .face = "DejaVu Sans", .size = 12});
        mesh_ = scene_.CreateMesh("a mesh with a rather long name");
    }

    // A frame of every kind of draw and render, with numbers that depend on `n`.
    void BusyFrame(int n) {
        // Each call leaves four 2D entries (picture, line, circle, text) and two renders (the
        // mesh, then all meshes). The tests find them by these positions, so a draw added or moved
        // here shifts their indices.
        float f = static_cast<float>(n);
        engine_.Clear();
        mesh_.Render();
        scene_.RenderAllMeshes();
        screen_.BeginDrawing();
        screen_.DrawTexture(texture_, f, 2, 3, 4, -1, -2, -2, -2, 0.25f, 0.5f, 0.75f, 1);
        screen_.DrawLine(f, 1, 2, 3, 5, 6);
        screen_.DrawCircle(f, 7, 3, 12, 9, true);
        screen_.EndDrawing();
        text_.BeginText();
        // The index wraps round the four lines, so frame 2 shows the third and frame 5 the second.
        text_.DrawText(lines_[static_cast<size_t>(n) % lines_.size()], f, 8, 10, font_);
        text_.EndText();
        listener_.SetOrientation({f, 0, 1}, {0, 1, 0});
        engine_.RenderToScreen();
    }

    // Built before any frame, so the frames themselves make no text.
    const std::vector<std::string> lines_{"a line of text longer than fifteen 0", "a line of text longer than fifteen 1",
                                          "a line of text longer than fifteen 2", "another line, longer still than that"};
    const std::string font_ = "the overlay's font";
    TextureFactory factory_;
    Screen2D screen_;
    Text2D text_;
    SoundListener listener_;
    Mesh mesh_;
    int texture_ = 0;
};

TEST_F(RecordReuseTest, AFrameOverRecycledEntriesHoldsOnlyItsOwnValues) {
    BusyFrame(1);
    BusyFrame(2);
    // The third frame reuses the first frame's entries, in a different order of kinds.
    screen_.BeginDrawing();
    // The line lands in entry 0, where the busy frames had the picture, and the picture call lands
    // in entry 1, where they had the line. A texture name or uv left over from before would
    // therefore show.
    screen_.DrawLine(1, 2, 3, 4, 5);
    screen_.DrawTexture(0, 0, 0, 1, 1, 3, -2, -2, -2);
    screen_.EndDrawing();
    text_.BeginText();
    text_.DrawText("hi", 4, 5, 6, "the overlay's font");
    text_.EndText();
    Atmosphere sky;
    sky.Render();
    engine_.RenderToScreen();

    const eng::FrameRecord& last = eng::LastFrame();
    // Only RenderToScreen calls are counted: two busy frames and this one make 3.
    EXPECT_EQ(last.frame, 3);
    EXPECT_FALSE(last.cleared) << "the frame was not cleared";
    EXPECT_TRUE(last.views.empty());
    ASSERT_EQ(last.renders.size(), 1u);
    EXPECT_EQ(last.renders[0].kind, eng::Draw3D::Kind::kSky);
    EXPECT_EQ(last.renders[0].name, "sky");
    EXPECT_EQ(last.renders[0].object, eng::Handle{}) << "the sky is no object";
    ASSERT_EQ(last.draws.size(), 3u);

    const eng::Draw2D& line = last.draws[0];
    EXPECT_EQ(line.kind, eng::Draw2D::Kind::kLine);
    EXPECT_EQ(line.texture, "");
    EXPECT_EQ(line.textureIndex, 0);
    EXPECT_EQ(line.text, "");
    // The single colour 5 given to the line is spread over all four colours.
    EXPECT_EQ(line.colors, (std::array<int32_t, 4>{5, 5, 5, 5}));
    // These are the values of a draw that gives no uv of its own, not the 0.25 to 1 of the picture
    // that was here.
    EXPECT_EQ(line.uv, (std::array<float, 4>{0, 0, 1, 1}));
    EXPECT_EQ(line.radius, 0);
    EXPECT_EQ(line.segments, 0);
    EXPECT_FALSE(line.filled);

    const eng::Draw2D& untextured = last.draws[1];
    EXPECT_EQ(untextured.kind, eng::Draw2D::Kind::kTexture);
    EXPECT_EQ(untextured.texture, "") << "texture 0 names no picture";
    EXPECT_EQ(untextured.uv, (std::array<float, 4>{0, 0, 1, 1}));
    EXPECT_FALSE(untextured.filled);

    // Entry 2 was the filled circle in the busy frames, so its segments must be back at 0. For
    // text the texture field carries the font's name.
    const eng::Draw2D& text = last.draws[2];
    EXPECT_EQ(text.kind, eng::Draw2D::Kind::kText);
    EXPECT_EQ(text.text, "hi");
    EXPECT_EQ(text.texture, "the overlay's font");
    EXPECT_EQ(text.segments, 0);

    // Showing a frame hands its record over to LastFrame and leaves an empty one for the next.
    EXPECT_TRUE(eng::CurrentFrame().draws.empty());
    EXPECT_TRUE(eng::CurrentFrame().renders.empty());
}

TEST_F(RecordReuseTest, TheFrameBeforeStaysAsItWasShown) {
    BusyFrame(1);
    BusyFrame(2);
    const eng::FrameRecord& last = eng::LastFrame();
    ASSERT_EQ(last.draws.size(), 4u);
    EXPECT_EQ(last.draws[0].texture, "a picture with a long name");
    // The x of the picture is the frame's number, so 2 proves that this is the second frame and
    // not the first.
    EXPECT_EQ(last.draws[0].x1, 2);
    EXPECT_EQ(last.draws[0].uv, (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(last.draws[3].text, "a line of text longer than fifteen 2");
    EXPECT_EQ(last.draws[3].texture, "the overlay's font");
    ASSERT_EQ(last.renders.size(), 2u);
    EXPECT_EQ(last.renders[0].name, "a mesh with a rather long name");
    EXPECT_EQ(last.renders[0].object, mesh_.handle());
    EXPECT_EQ(last.renders[1].name, "all meshes");
}

TEST_F(RecordReuseTest, AFrameLikeTheOnesBeforeAllocatesNothing) {
    // These frames let the storage grow to its working size before counting begins. The fourth
    // line of text first appears at n = 3, inside the counted part, but has 36 characters like the
    // others; a longer one could need a bigger buffer and fail the test.
    for (int n = 0; n < 3; ++n) BusyFrame(n);
    uint64_t before = bench::AllocationCount();
    for (int n = 3; n < 50; ++n) BusyFrame(n);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
}

TEST_F(RecordReuseTest, TheSoundRecordKeepsTheLatestCallsInOrder) {
    // Empties the record, so calls made during set-up do not count towards the limit.
    eng::TakeSoundCalls();
    const size_t extra = 5;
    for (size_t i = 0; i < eng::kSoundRecordLimit + extra; ++i)
        eng::RecordSound("sndNumber", "SetVolume", {static_cast<double>(i)});
    eng::RecordSound("music", "Load", {}, "Music\\a song with a long name.mp3");
    std::vector<eng::SoundCall> calls = eng::TakeSoundCalls();
    ASSERT_EQ(calls.size(), eng::kSoundRecordLimit);
    // With the Load call there are limit + 6 calls, so the six oldest, numbered 0 to 5, are gone
    // and number 6 comes first.
    EXPECT_EQ(calls[0].args, std::vector<double>{static_cast<double>(extra + 1)}) << "the oldest calls are dropped";
    // The last SetVolume stands just before the Load call and carries the highest number, limit +
    // 4.
    EXPECT_EQ(calls[calls.size() - 2].args, std::vector<double>{static_cast<double>(eng::kSoundRecordLimit + extra - 1)});
    EXPECT_EQ(calls.back().object, "music");
    EXPECT_EQ(calls.back().operation, "Load");
    EXPECT_TRUE(calls.back().args.empty());
    EXPECT_EQ(calls.back().text, "Music\\a song with a long name.mp3");
    EXPECT_TRUE(eng::TakeSoundCalls().empty()) << "a take empties the record";

    // This form passes a whole call at once. All six numbers must arrive, and the empty text must
    // not show the song name recorded earlier.
    eng::RecordSound({"listener", "SetOrientation", {1, 2, 3, 4, 5, 6}, ""});
    calls = eng::TakeSoundCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(calls[0].text, "");
}

TEST_F(RecordReuseTest, RecordingSoundsAllocatesNothingOnceTheRecordIsInUse) {
    // A sound's label is named in the record as it loads.
    eng::RecordSound("sndBoard(0)", "Load", {}, "SFX\\boarding.wav");
    // Counting starts only after the label has been recorded once, so the storage made for a new
    // name stays out of the result.
    uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 1000; ++i) {
        eng::RecordSound("sndBoard(0)", "SetFrequency", {static_cast<double>(i)});
        listener_.SetPosition(1, 2, 3);
        listener_.SetOrientation({1, 0, 0}, {0, 1, 0});
    }
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
}

}  // namespace
