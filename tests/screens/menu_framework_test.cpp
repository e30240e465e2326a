// The menu framework: sliding in and out, moving between items, confirming,
// the crosshair and the credits line, screenshots in menus.
#include <filesystem>

#include <gmock/gmock.h>

#include "state/game_state.h"
#include "screens_fixture.h"

namespace {

using ::testing::ElementsAre;

constexpr int kEnter = 28, kUp = 200, kDown = 208;

// Each entry is an item's x, its y and whether Enter on it closes the screen. Items are numbered
// from 1 in this order, so an expected 5 means the one at (88, 515).
std::vector<std::array<int, 3>> MainItems() {
    return {{38, 215, 1}, {63, 265, 1}, {38, 415, 1}, {63, 465, 1}, {88, 515, 1}};
}

// A screen slides in for 12 frames at 30 frames a second.
constexpr int kFirstInteractiveFrame = 13;

// Tests schedule keys and callbacks by frame number first and then call RunScreen, which plays
// them and returns the chosen item.
class MenuFrameworkTest : public ScreensTest {
protected:
    // Records menuSlide after every frame shown.
    void WatchSlide() {
        // Callbacks for frames that never come do not run, so slides.size() is also the number of
        // frames the screen lasted, up to 399.
        for (int f = 1; f < 400; ++f) At(f, [this] { slides.push_back(G().menuSlide); });
    }
    std::vector<float> slides;
};

// Selection starts on item 1 of 5. Up from 1 wraps to 5 and the Down after it wraps back to 1;
// five Downs go 2, 3, 4, 5, 1.
TEST_F(MenuFrameworkTest, SelectionWrapsBothWays) {
    struct Case {
        std::vector<int> keys;  // pressed one after another, 0.2 s apart
        int chosen;
    } cases[] = {
        {{kUp}, 5},
        {{kUp, kDown}, 1},
        {{kDown, kDown, kDown, kDown, kDown}, 1},
        {{kDown, kDown}, 3},
    };
    for (const Case& c : cases) {
        // Frame numbers run on from one case to the next, so Tick() shifts the presses to the
        // screen about to open.
        int frame = kFirstInteractiveFrame + 2 + Tick();
        for (int key : c.keys) {
            Press(key, frame, 1);
            frame += 6;
        }
        Press(kEnter, frame, 1);
        EXPECT_EQ(RunScreen("Main", MainItems()), c.chosen);
    }
}

// Both directions wrap from item 1 onto itself; a selection that left the range would show as
// another result.
TEST_F(MenuFrameworkTest, AScreenWithOneItemStaysOnIt) {
    Press(kDown, kFirstInteractiveFrame + 2, 1);
    Press(kUp, kFirstInteractiveFrame + 8, 1);
    Press(kEnter, kFirstInteractiveFrame + 14, 1);
    EXPECT_EQ(RunScreen("Main", {{38, 215, 1}}), 1);
}

// Ending on 2 tells the outcomes apart: Up alone would give 5, and both or neither would give 1.
TEST_F(MenuFrameworkTest, DownAndUpInTheSameFrameMoveOnlyDown) {
    Press(kDown, kFirstInteractiveFrame + 2, 1);
    Press(kUp, kFirstInteractiveFrame + 2, 1);
    Press(kEnter, kFirstInteractiveFrame + 8, 1);
    EXPECT_EQ(RunScreen("Main", MainItems()), 2);
}

TEST_F(MenuFrameworkTest, HeldDownMovesAboutEverySixthOfASecond) {
    // Twenty items keep six steps from wrapping, so the chosen number minus 1 is the number of
    // moves.
    std::vector<std::array<int, 3>> items(20, {38, 215, 1});
    KeyDown(kDown, kFirstInteractiveFrame);
    KeyUp(kDown, kFirstInteractiveFrame + 30);  // a second
    Press(kEnter, kFirstInteractiveFrame + 35, 1);
    // 0.15 s is four and a half frames: the fifth frame after each step steps again.
    EXPECT_EQ(RunScreen("Main", items), 1 + 6);
    int moves = 0;
    for (const std::string& call : soundCalls) moves += call == "sndMenuMove Play";
    EXPECT_EQ(moves, 6);
}

// The third value 0 marks items 1 to 4 as settings. Enter is held on item 1 from frame 13; had
// that closed the screen, it would have slid out by about frame 25, and the callback at frame 44
// would not run, leaving closedAt 0. Up then wraps from 1 to 6, where Enter does close it.
TEST_F(MenuFrameworkTest, EnterOnASettingDoesNotCloseTheScreen) {
    auto& g = G();
    g.drawDistance = 3000;
    std::vector<std::array<int, 3>> items{{38, 215, 0}, {63, 265, 0}, {88, 315, 0},
                                          {113, 365, 0}, {38, 546, 1}, {197, 546, 1}};
    int closedAt = 0;
    KeyDown(kEnter, kFirstInteractiveFrame);
    KeyUp(kEnter, kFirstInteractiveFrame + 20);
    Press(kUp, kFirstInteractiveFrame + 25, 1);
    Press(kEnter, kFirstInteractiveFrame + 30, 1);
    At(kFirstInteractiveFrame + 31, [&] { closedAt = Tick(); });
    EXPECT_EQ(RunScreen("GraphicsOptions", items), 6);
    EXPECT_EQ(closedAt, kFirstInteractiveFrame + 31) << "the screen was still open after Enter on a setting";
}

// Each frame moves menuSlide by 60: it is -60 after the first and -660 after the eleventh, and the
// twelfth stops at -700 instead of -720.
TEST_F(MenuFrameworkTest, SlidesTakeTwelveFramesEachWayAtThirtyFramesASecond) {
    WatchSlide();
    Press(kEnter, kFirstInteractiveFrame + 3, 1);
    RunScreen("Main", MainItems());
    // This must be an ASSERT: with fewer frames, the indexes below and end() - 12 would reach
    // outside the vector.
    ASSERT_GE(slides.size(), 12u);
    EXPECT_FLOAT_EQ(slides[0], -60);
    EXPECT_NEAR(slides[10], -660, 0.01);
    EXPECT_FLOAT_EQ(slides[11], -700) << "the twelfth frame shows the screen in place";
    // Interactive frames up to the one Enter was seen in, then the slide out.
    std::vector<float> out(slides.end() - 12, slides.end());
    // From -700 the way out passes -640 and, after eleven frames, -40; the twelfth reaches 20,
    // past 0.
    EXPECT_NEAR(out[0], -640, 0.01);
    EXPECT_LE(out[10], 0);
    EXPECT_GT(out[11], 0);
    EXPECT_EQ(slides.size(), 12u + 4u + 12u);
}

// The frames vector counts from 0: [0] to [11] are the slide in, [12] to [15] the interactive
// frames, and [16] is the first of the slide out.
TEST_F(MenuFrameworkTest, HudIsDrawnOnlyWhileSlidingAndTheCrosshairOnlyAfterward) {
    Press(kEnter, kFirstInteractiveFrame + 3, 1);
    RunScreen("Main", MainItems());
    ASSERT_EQ(frames.size(), 28u);
    auto crosshair = [](const std::vector<eng::Draw2D>& draws) {
        int lines = 0;
        for (const eng::Draw2D& d : draws)
            if (d.kind == eng::Draw2D::Kind::kLine && d.colors[0] == Rgba(0, 1, 0, 0.8f)) ++lines;
        return lines;
    };
    EXPECT_TRUE(Shows(frames[0], "HUDtopback"));
    EXPECT_EQ(crosshair(frames[0]), 0);
    for (int f = 12; f < 16; ++f) {
        EXPECT_FALSE(Shows(frames[f], "HUDtopback")) << f;
        EXPECT_EQ(crosshair(frames[f]), 2) << f;
        EXPECT_TRUE(Shows(frames[f], "credits")) << "the main menu's world shows the credits";
    }
    EXPECT_TRUE(Shows(frames[16], "HUDtopback"));
    EXPECT_EQ(crosshair(frames[16]), 2) << "the crosshair leaves with the screen";
    EXPECT_EQ(Pictures(frames[16], "credits").size(), 1u) << "only the HUD's credits while sliding out";
}

// From (0, 0) the first eased step reaches (10.64, 60.2). Each further frame leaves 72 % of the
// gap, so after 21 frames about 0.2 of the 215 pixels remain, within the tolerance of 1.
TEST_F(MenuFrameworkTest, CrosshairEasesToTheItemThenDriftsOffTheTopLeft) {
    auto& g = G();
    g.menuCursorX = 0;
    g.menuCursorY = 0;
    std::vector<std::pair<float, float>> cursor;
    for (int f = 1; f < 60; ++f) At(f, [&] { cursor.push_back({g.menuCursorX, g.menuCursorY}); });
    Press(kEnter, kFirstInteractiveFrame + 20, 1);
    RunScreen("Main", MainItems());
    // The first interactive frame moves 28 % of the way to (38, 215).
    EXPECT_NEAR(cursor[12].first, 38 * 0.28f, 0.01);
    EXPECT_NEAR(cursor[12].second, 215 * 0.28f, 0.01);
    EXPECT_NEAR(cursor[32].second, 215, 1);
    EXPECT_LT(g.menuCursorX, 0);
    EXPECT_LT(g.menuCursorY, 0);
}

// The key is down for frames 18, 19 and 20, which gives three files numbered from 00 and no
// fourth.
TEST_F(MenuFrameworkTest, ScreenshotKeyWritesAPictureEveryFrameOnceTheGateIsOpen) {
    auto& g = G();
    g.keyScreenshot = 88;
    KeyDown(88, kFirstInteractiveFrame + 5);
    KeyUp(88, kFirstInteractiveFrame + 8);
    Press(kEnter, kFirstInteractiveFrame + 12, 1);
    RunScreen("Main", MainItems());
    for (const char* file : {"ScreenShot00.bmp", "ScreenShot01.bmp", "ScreenShot02.bmp"})
        EXPECT_TRUE(std::filesystem::exists(dataFolder + "Screenshots/" + file)) << file;
    EXPECT_FALSE(std::filesystem::exists(dataFolder + "Screenshots/ScreenShot03.bmp"));
    EXPECT_FALSE(g.screenshotRequested);
}

TEST_F(MenuFrameworkTest, ConfirmingPlaysTheSelectSoundAndNamesTheScreenLeft) {
    auto& g = G();
    Press(kEnter, kFirstInteractiveFrame + 2, 1);
    RunScreen("Main", MainItems());
    EXPECT_EQ(g.prevMenuScreen, "Main");
    EXPECT_EQ(g.menuScreen, "Main");
    EXPECT_THAT(soundCalls, ::testing::Contains("sndMenuSelect Play"));
}

// An item is drawn at its x minus (700 + menuSlide). In place that shift is 0; on the first frame
// menuSlide is -60 and the shift is 640.
TEST_F(MenuFrameworkTest, MainMenuPictureAndBulletsSlideWithTheScreen) {
    Press(kEnter, kFirstInteractiveFrame + 2, 1);
    RunScreen("Main", MainItems());
    const auto& inPlace = frames[12];
    EXPECT_THAT(Names(inPlace), ::testing::IsSupersetOf({"opt1", "opt2", "opt3", "HUDselectlevel", "HUDexit",
                                                         "HUDsoundoptions", "HUDcontroloptions",
                                                         "HUDgraphicsoptions"}));
    EXPECT_EQ(Pictures(inPlace, "HUDliloval").size(), 5u);
    EXPECT_FLOAT_EQ(Pictures(inPlace, "HUDexit")[0].x1, 75);
    EXPECT_FLOAT_EQ(Pictures(frames[0], "HUDexit")[0].x1, 75 - 640) << "60 pixels in from 700 to the left";
}

}  // namespace
