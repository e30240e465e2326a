// The wide picture: its width from the window's shape, the 2D anchors that
// place the game's 1024-wide layout on it, the view that widens with it, the
// cursor and screenshots; and the window's full-screen switch, headless.
#include <fstream>

#include "engine_fixture.h"
#include "engine_state.h"

namespace {

// Draws known shapes with the engine running headless and compares the recorded positions with the
// picture's width. StartWith must come first, as it sets the window size, starts the engine and
// then chooses the wide or the usual picture. DrawnX then draws a frame with one anchor, renders
// it and reads the x positions back from eng::LastFrame. The other tests look at the projection,
// the screenshot's header and the window size in the same running engine.
class WidePictureTest : public EngineTest {
protected:
    // The headless "window" is the configured window size.
    void StartWith(int windowWidth, int windowHeight, bool wide) {
        // Starts from a copy of the present settings, so whatever else is configured stays. The
        // size has to be in place before StartEngine, because the headless window takes it from
        // there.
        eng::Config config = eng::GetConfig();
        config.windowWidth = windowWidth;
        config.windowHeight = windowHeight;
        config.windowed = true;
        eng::Configure(config);
        StartEngine();
        engine_.SetWidePicture(wide);
    }
    // x of each draw of a frame drawn with the anchor.
    std::vector<float> DrawnX(ScreenAnchor anchor) {
        Screen2D screen;
        Text2D text;
        text.CreateFont({.name = "basic", .face = "Sans", .size = 10});
        engine_.Clear();
        screen.BeginDrawing();
        // The anchor is set after BeginDrawing because each block begins centred again. The text
        // block below has its own anchor to set.
        screen.SetAnchor(anchor);
        screen.DrawTexture(0, 0, 0, 1024, 16, -1, -2, -2, -2);
        screen.DrawLine(512, 0, 512, 768, -1);
        screen.DrawCircle(100, 100, 5, 8, -1);
        screen.EndDrawing();
        text.BeginText();
        text.SetAnchor(anchor);
        text.DrawText("hi", 3, 3, -1, "basic");
        text.EndText();
        engine_.RenderToScreen();
        std::vector<float> x;
        for (const eng::Draw2D& d : eng::LastFrame().draws) {
            x.push_back(d.x1);
            // Circles and text give one x, textures and lines two. The six values are thus the
            // texture's x1 and x2, the line's x1 and x2, the circle's x and the text's x.
            if (d.kind != eng::Draw2D::Kind::kCircle && d.kind != eng::Draw2D::Kind::kText) x.push_back(d.x2);
        }
        return x;
    }
};

TEST(WidePictureWidth, FollowsTheWindowsShapeAtSevenHundredSixtyEightRows) {
    const struct {
        int width, height, picture;
    } cases[] = {
        {1024, 768, 1024},  {800, 600, 1024},   {1280, 720, 1365}, {1920, 1080, 1365}, {1920, 1200, 1229},
        {2560, 1080, 1820}, {3440, 1440, 1835}, {1280, 1024, 1024}, // narrower than 4:3: bars above and below
        {5120, 1440, 2048},                                          // 32:9: no wider than 2048
        {0, 768, 1024},     {1024, 0, 1024},
    };
    // The width is 768 * width / height, rounded to the nearest and held between 1024 and 2048.
    // 1920 x 1200 gives 1228.8, so 1229; 5120 x 1440 would give 2731 and stops at 2048. A side of
    // 0 gives 1024.
    for (const auto& c : cases)
        EXPECT_EQ(eng::WidePictureWidth(c.width, c.height), c.picture) << c.width << "x" << c.height;
}

TEST_F(WidePictureTest, AnchorsPlaceTheLayoutOnTheWidePicture) {
    StartWith(1920, 1080, true);
    ASSERT_EQ(engine_.GetPictureWidth(), 1365);
    // 341 columns are left over. Centred, the layout moves by half of them, 170.5, so the line at
    // 512 lands on 682.5; to the right it moves by all 341.
    const float extra = 1365 - 1024;
    EXPECT_EQ(DrawnX(ScreenAnchor::kCentre),
              (std::vector<float>{extra / 2, 1024 + extra / 2, 512 + extra / 2, 512 + extra / 2, 100 + extra / 2,
                                  3 + extra / 2}));
    EXPECT_EQ(DrawnX(ScreenAnchor::kLeft), (std::vector<float>{0, 1024, 512, 512, 100, 3}));
    EXPECT_EQ(DrawnX(ScreenAnchor::kRight),
              (std::vector<float>{extra, 1024 + extra, 512 + extra, 512 + extra, 100 + extra, 3 + extra}));
    // Stretching scales x by 1365 / 1024 instead of moving it: 0 stays, 1024 becomes 1365 and 512
    // becomes 682.5. The scale is not a round number, hence the comparison with a float's
    // tolerance.
    std::vector<float> stretched = DrawnX(ScreenAnchor::kStretch);
    EXPECT_FLOAT_EQ(stretched[0], 0);
    EXPECT_FLOAT_EQ(stretched[1], 1365);
    EXPECT_FLOAT_EQ(stretched[2], 1365.0f / 2);
    EXPECT_EQ(eng::LastFrame().pictureWidth, 1365);
}

TEST_F(WidePictureTest, EveryBlockStartsInTheMiddleAndTheUsualPictureIgnoresAnchors) {
    StartWith(1920, 1080, false);
    EXPECT_EQ(engine_.GetPictureWidth(), 1024);
    // At 1024 wide there are no columns to spare, so all four anchors give the layout's own
    // positions.
    for (ScreenAnchor a : {ScreenAnchor::kCentre, ScreenAnchor::kLeft, ScreenAnchor::kRight, ScreenAnchor::kStretch})
        EXPECT_EQ(DrawnX(a), (std::vector<float>{0, 1024, 512, 512, 100, 3}));

    engine_.SetWidePicture(true);
    Screen2D screen;
    screen.BeginDrawing();
    screen.SetAnchor(ScreenAnchor::kRight);
    screen.EndDrawing();
    // This block sets no anchor. Had kRight been carried over from the one before, the line would
    // land on 341 and not on 170.5.
    screen.BeginDrawing();
    screen.DrawLine(0, 0, 0, 10, -1);
    screen.EndDrawing();
    // Nothing has been rendered since the line was drawn, so it is still in the current frame.
    EXPECT_FLOAT_EQ(eng::CurrentFrame().draws.back().x1, (1365 - 1024) / 2.0f);
}

TEST_F(WidePictureTest, TheViewWidensWithTheSameVerticalFieldAndTheCentreStaysTheCentre) {
    StartWith(2560, 1080, false);
    scene_.SetViewFrustum(60, 1000);
    Camera camera;
    camera.SetPositionAndTarget(0, 0, 0, 0, 0, 10);
    Vector origin, narrowCentre, narrowTop, wideCentre, wideTop;
    eng::Mat4 narrow = eng::TheWorld().ProjectionMatrix();
    // Points are given in the 1024 x 768 layout at both widths, so (512, 384) is the middle before
    // and after the switch.
    eng::TheWorld().ScreenRay(512, 384, &origin, &narrowCentre);
    eng::TheWorld().ScreenRay(512, 0, &origin, &narrowTop);
    engine_.SetWidePicture(true);
    eng::Mat4 wide = eng::TheWorld().ProjectionMatrix();
    eng::TheWorld().ScreenRay(512, 384, &origin, &wideCentre);
    eng::TheWorld().ScreenRay(512, 0, &origin, &wideTop);
    EXPECT_FLOAT_EQ(wide.m[1][1], narrow.m[1][1]) << "the same vertical field of view";
    // The horizontal scale shrinks as the picture widens, here by 1024 / 1820; multiplying by 1820
    // / 1024 must give the narrow value back.
    EXPECT_NEAR(wide.m[0][0] * 1820 / 1024, narrow.m[0][0], 1e-5) << "a wider horizontal one";
    EXPECT_VEC_NEAR(wideCentre, narrowCentre.x, narrowCentre.y, narrowCentre.z, 1e-6);
    EXPECT_VEC_NEAR(wideTop, narrowTop.x, narrowTop.y, narrowTop.z, 1e-6);
}

TEST_F(WidePictureTest, AScreenshotIsThePictureAsShown) {
    StartWith(2560, 1080, true);
    engine_.Clear();
    engine_.RenderToScreen();
    std::string file = (folder_ / "Screenshots" / "wide.bmp").string();
    engine_.SaveScreenshot(file);
    std::ifstream in(file, std::ios::binary);
    // The first 26 bytes of a BMP reach just past its width, at byte 18, and its height, at byte
    // 22.
    std::vector<char> header(26);
    ASSERT_TRUE(in.read(header.data(), 26));
    auto le32 = [&](int at) {
        // Each char is made unsigned first, or a byte of 0x80 and above would spread its sign over
        // the higher bits. 1C 07 00 00 reads as 0x071C, which is 1820.
        return static_cast<int32_t>(static_cast<uint8_t>(header[at]) | static_cast<uint8_t>(header[at + 1]) << 8 |
                                    static_cast<uint8_t>(header[at + 2]) << 16 |
                                    static_cast<uint8_t>(header[at + 3]) << 24);
    };
    // The file has the picture's size, not the window's 2560 x 1080.
    EXPECT_EQ(le32(18), 1820);
    EXPECT_EQ(le32(22), 768);
}

TEST_F(WidePictureTest, FullScreenSwitchesAndTheWindowKeepsItsSize) {
    StartWith(1280, 800, false);
    EXPECT_FALSE(engine_.IsFullscreen()) << "configured windowed";
    int width = 0, height = 0;
    engine_.SetFullscreen(true);
    EXPECT_TRUE(engine_.IsFullscreen());
    engine_.GetWindowSize(&width, &height);
    // While the screen is full, the size reported is still that of the window to return to.
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 800);
    engine_.SetFullscreen(false);
    EXPECT_FALSE(engine_.IsFullscreen());
}

}  // namespace
