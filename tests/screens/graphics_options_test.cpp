// The graphics screen: the draw distance slider, the three switches, cancel.
#include <gmock/gmock.h>

#include "engine/world.h"
#include "state/game_state.h"
#include "screens/screens.h"
#include "screens/option_screens.h"
#include "screens_fixture.h"

namespace {

// Drives the graphics screen with scheduled keys and checks the drawn values, the game state and
// the sky box that follows the draw distance. Items 1 to 4 are blood, draw distance, snow and
// frame rate, 5 is Accept and 6 is Cancel. All keys are scheduled before RunMenu, which plays them
// and returns when one of the last two is confirmed.
constexpr int kEnter = 28, kUp = 200, kDown = 208, kLeft = 203, kRight = 205;
constexpr int kInteractive = 13;

class GraphicsOptionsTest : public ScreensTest {
protected:
    // Moves down to item n (from 1) from `frame`; returns the next free frame.
    int GoTo(int n, int frame) {
        // The count is relative to the item chosen now: n means n - 1 presses of Down, so GoTo(4)
        // from item 2 ends on item 5.
        for (int i = 1; i < n; ++i, frame += 6) Press(kDown, frame, 1);
        return frame;
    }
};

TEST_F(GraphicsOptionsTest, DrawDistanceStopsAtBothEndsAndShowsFourDigits) {
    auto& g = G();
    struct Case {
        float from;
        int key, frames;
        float to;
        std::string digits;
    } cases[] = {
        {8700, kRight, 10, 9000, "9000"},
        {1300, kLeft, 10, 1000, "1000"},
        {1000, kRight, 80, 9000, "9000"},  // one step a frame: 80 frames from end to end
    };
    for (const Case& c : cases) {
        g.drawDistance = c.from;
        // The frame count runs on from case to case, so the keys are placed relative to the
        // current tick and after the frames in which the screen slides in.
        int start = Tick() + kInteractive;
        int frame = GoTo(2, start + 1);
        KeyDown(c.key, frame);
        // At 100 a frame, ten frames from 8700 would reach 9700 and are held at 9000; ten down
        // from 1300 are held at 1000.
        KeyUp(c.key, frame + c.frames);
        std::vector<eng::Draw2D> shown;
        At(frame + c.frames + 1, [&] { shown = eng::LastFrame().draws; });
        Press(kEnter, GoTo(4, frame + c.frames + 8), 1);  // down to accept
        PrepareGraphicsOptions();
        RunMenu();
        EXPECT_EQ(g.menuChoice, 5);
        EXPECT_FLOAT_EQ(g.drawDistance, c.to) << c.from;
        EXPECT_EQ(CharactersAt(shown, 250, 300, 380), c.digits);
        // The sky box is four times the draw distance, so 9000 needs 36000.
        EXPECT_FLOAT_EQ(eng::TheWorld().atmosphere.skyBoxSize, c.to * 4);
    }
}

TEST_F(GraphicsOptionsTest, SwitchesToggleOncePerPressAndCancelPutsAllBack) {
    auto& g = G();
    g.drawDistance = 3000;
    g.bloodEffects = true;
    g.fallingSnow = true;
    g.showFrameRate = false;
    Press(kLeft, 15, 1);  // blood off
    Press(kDown, 25, 1);
    KeyDown(kRight, 36);  // five steps of 100
    KeyUp(kRight, 41);
    Press(kDown, 50, 1);
    Press(kRight, 62, 1);  // snow off
    Press(kDown, 72, 1);
    Press(kRight, 84, 1);  // frame rate on
    std::vector<eng::Draw2D> shown;
    bool counterShown = false;
    At(87, [&] {
        shown = eng::LastFrame().draws;
        counterShown = eng::LastFrame().showFrameRate;
    });
    Press(kDown, 90, 1);
    Press(kDown, 97, 1);
    Press(kEnter, 104, 1);  // cancel
    PrepareGraphicsOptions();
    RunMenu();

    EXPECT_EQ(g.menuChoice, 6);
    EXPECT_EQ(CharactersAt(shown, 250, 300, 380), "3500");
    // Must stop the test on a mismatch, because both entries are indexed below.
    ASSERT_EQ(Pictures(shown, "HUDdisabled").size(), 2u);
    EXPECT_FLOAT_EQ(Pictures(shown, "HUDdisabled")[0].y1, 200) << "blood";
    EXPECT_FLOAT_EQ(Pictures(shown, "HUDdisabled")[1].y1, 300) << "snow";
    EXPECT_FLOAT_EQ(Pictures(shown, "HUDenabled")[0].y1, 350) << "frame rate";
    EXPECT_TRUE(counterShown) << "the counter shows at once, in the menu too";

    EXPECT_FLOAT_EQ(g.drawDistance, 3000);
    EXPECT_TRUE(g.bloodEffects);
    EXPECT_TRUE(g.fallingSnow);
    EXPECT_FALSE(g.showFrameRate);
    // Cancel has to restore the derived sky box as well as the field: 3000 times 4 is 12000.
    EXPECT_FLOAT_EQ(eng::TheWorld().atmosphere.skyBoxSize, 12000);
}

TEST_F(GraphicsOptionsTest, AcceptKeepsTheChanges) {
    auto& g = G();
    g.bloodEffects = true;
    KeyDown(kRight, kInteractive + 2);
    KeyUp(kRight, kInteractive + 20);  // held: the switch changes every 0.2 s
    // Up from item 1 wraps to Cancel at 6, and the second Up reaches Accept at 5.
    Press(kUp, kInteractive + 24, 1);
    Press(kUp, kInteractive + 30, 1);
    Press(kEnter, kInteractive + 36, 1);
    PrepareGraphicsOptions();
    RunMenu();
    EXPECT_EQ(g.menuChoice, 5);
    // Held for 18 frames (0.6 s): switched at 0, 0.2, 0.4 s.
    EXPECT_FALSE(g.bloodEffects);
}

}  // namespace
