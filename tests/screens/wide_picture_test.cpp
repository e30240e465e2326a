// The HUD and the menus on a wide picture (2560x1080: 1820 x 768): the top bar
// spans the width, what belongs to an edge keeps to it, the announcements
// cross the whole width, and the menus stay in the 1024-wide box in the middle
// with their panel reaching the left edge.
#include <gmock/gmock.h>

#include "engine/context.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/screens.h"
#include "screens/option_screens.h"
#include "screens_fixture.h"

namespace {

// 768 * 2560 / 1080 is 1820 in whole units. That leaves 796 beyond the 1024-wide box, 398 on each
// side.
constexpr float kWidth = 1820, kExtra = kWidth - 1024, kMargin = kExtra / 2;

class WidePictureHudTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        LoadLevelText("slope.lvl", LevelText(""));
        // Starts from the current settings, so that only the window size changes.
        eng::Config config = eng::GetConfig();
        config.windowWidth = 2560;
        config.windowHeight = 1080;
        eng::Configure(config);
        auto& g = G();
        g.engine.SetWidePicture(true);
        // The positions below are worked out from this width. If it differs, the failed assertion
        // in SetUp keeps the test body from running.
        ASSERT_EQ(g.engine.GetPictureWidth(), kWidth);
        g.inMenu = false;
        g.levelFile = "slope.lvl";
        g.hudSlide = 0;
        g.health = g.healthShown = 1;
        g.clockLastTime = TimeOfDay();
        g.trickTextX = 1024;
        g.TimeElapsed = 1;
    }
    // Uses EXPECT because an ASSERT cannot return from a function with a result. A missing picture
    // yields an empty draw, so the caller goes on and reports its other checks too.
    static eng::Draw2D Only(const std::vector<eng::Draw2D>& draws, const std::string& name) {
        std::vector<eng::Draw2D> found = Pictures(draws, name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? eng::Draw2D{} : found[0];
    }
};

TEST_F(WidePictureHudTest, TheTopBarSpansTheWidthAndEachPartKeepsToItsEdge) {
    auto draws = HudFrame();
    auto top = Pictures(draws, "HUDtopback");
    // Two halves of 512 with a stretched piece between them: 0 to 512, 512 to 1308 and 1308 to
    // 1820.
    ASSERT_EQ(top.size(), 3u);
    EXPECT_FLOAT_EQ(top[0].x1, 0);
    EXPECT_FLOAT_EQ(top[0].x2, 512);
    EXPECT_FLOAT_EQ(top[1].x1, 512) << "the middle drawn out between the halves";
    EXPECT_FLOAT_EQ(top[1].x2, kWidth - 512);
    EXPECT_FLOAT_EQ(top[2].x1, kWidth - 512);
    EXPECT_FLOAT_EQ(top[2].x2, kWidth);
    EXPECT_FLOAT_EQ(top[2].uv[0], 1) << "the right half is still the mirrored one";

    // Parts at the left keep their x, those in the middle move by the margin and those at the
    // right by the whole extra width: HUDpackages goes from 510 to 908, HUDhealth from 730 to
    // 1526.
    struct Case {
        const char* picture;
        float x1;
    } cases[] = {
        {"HUDtime", 70},                        {"HUDtricks", 280},
        {"HUDbottomback", 0},                   {"HUDgun1", 3},
        {"HUDpackages", 510 + kMargin},         {"HUDhealth", 730 + kExtra},
        {"HUDhealthbar", 768 + kExtra},         {"scrmap", 980 + kExtra},
        {"crosshair", kWidth / 2 - 8},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Only(draws, c.picture).x1, c.x1) << c.picture;
    EXPECT_FLOAT_EQ(Only(draws, "HUDhealthbar").x2, kWidth) << "the health bar ends at the right edge";
    EXPECT_EQ(CharactersAt(draws, 7, 100, 240), "00:00:00") << "the clock stays at the left";
}

TEST_F(WidePictureHudTest, AnnouncementsComeFromBeyondTheLeftEdgeAndHoldInTheMiddle) {
    auto& g = G();
    g.trickName1 = "Crail";  // 195 wide for centring
    g.landingTime = TimeOfDay();
    g.trickTextX = -1100;  // one step of 100 before the start
    auto draws = HudFrame();
    ASSERT_FLOAT_EQ(g.trickTextX, -1000);
    EXPECT_FLOAT_EQ(Only(draws, "blurCrail").x1, -1000) << "as far beyond the left edge as on a 1024-wide picture";

    // trickTextX stays in terms of a 1024-wide picture: it is 414.5 here and is drawn at 812.5,
    // which is 398 further right. At -1000 above, nothing was added, so the shift depends on where
    // the text is. The moving text uses the blurred picture, the held one the sharp picture.
    g.trickTextX = (1024 - 195) * 0.5f;
    draws = HudFrame();
    EXPECT_FLOAT_EQ(Only(draws, "Crail").x1, (kWidth - 195) / 2) << "held in the middle of the picture";
}

TEST_F(WidePictureHudTest, MenusStayInTheMiddleBoxAndTheirPanelReachesTheLeftEdge) {
    auto& g = G();
    g.menuSlide = -700;  // in place
    g.engine.Clear();
    DrawGraphicsOptions();
    g.engine.RenderToScreen();
    const auto& draws = eng::LastFrame().draws;
    EXPECT_FLOAT_EQ(Pictures(draws, "HUDbloodeffects")[0].x1, 50 + kMargin);
    auto opt1 = Pictures(draws, "opt1");
    // One draw is the strip stretched from 0 to 398, the other the panel itself, starting at 398.
    ASSERT_EQ(opt1.size(), 2u);
    EXPECT_FLOAT_EQ(opt1[0].x1, 0) << "the panel's first column drawn out to the edge";
    EXPECT_FLOAT_EQ(opt1[0].x2, kMargin);
    EXPECT_FLOAT_EQ(opt1[1].x1, kMargin);
    auto opt2 = Pictures(draws, "opt2");
    ASSERT_EQ(opt2.size(), 2u);
    // The strip runs from 1422 to 1820. Starting at 511/512 of the picture repeats its last column
    // across the whole strip.
    EXPECT_FLOAT_EQ(opt2[0].x1, 1024 + kMargin) << "the top's shade drawn on from the box's right edge";
    EXPECT_FLOAT_EQ(opt2[0].x2, kWidth);
    EXPECT_FLOAT_EQ(opt2[0].uv[0], 1 - 1.0f / 512) << "from the picture's last column";

    // Slid away to the left, the panel leaves nothing drawn out behind it,
    // and the shade on the right slides with the picture.
    g.menuSlide = 0;
    g.engine.Clear();
    DrawGraphicsOptions();
    g.engine.RenderToScreen();
    EXPECT_EQ(Pictures(eng::LastFrame().draws, "opt1").size(), 1u);
    opt2 = Pictures(eng::LastFrame().draws, "opt2");
    ASSERT_EQ(opt2.size(), 2u);
    // Both ends move left by the same 700, giving 722 to 1120, so the strip keeps its width of
    // 398.
    EXPECT_FLOAT_EQ(opt2[0].x1, 1024 - 700 + kMargin);
    EXPECT_FLOAT_EQ(opt2[0].x2, 1024 - 700 + kExtra);
}

}  // namespace
