// The mouse in the menus: pointing selects, a click does what Enter does, a
// click on a value's arrow changes it, the wheel scrolls the lists; the
// cursor shows in the menus and hides in a run. The keys are the menu's
// tests' own and work as before.
#include <gmock/gmock.h>

#include "engine/context.h"
#include "state/file_listing.h"
#include "frame/frame_steps.h"
#include "state/game_state.h"
#include "rider/rider.h"
#include "screens/screens.h"
#include "screens/menu_mouse.h"
#include "screens/option_screens.h"
#include "screens_fixture.h"

namespace {

using ::testing::Contains;

constexpr int kDown = 208, kEnter = 28;
// A screen is in place from its 13th frame.
constexpr int kInPlace = 14;

std::vector<std::array<int, 3>> MainItems() {
    return {{38, 215, 1}, {63, 265, 1}, {38, 415, 1}, {63, 465, 1}, {88, 515, 1}};
}

class MenuMouseTest : public ScreensTest {
protected:
    void PointAt(float x, float y, int frame) {
        At(frame, [x, y] { eng::ScriptCursor(x, y); });
    }
    void Click(float x, float y, int frame, int hold = 3) {
        At(frame, [x, y] {
            eng::ScriptCursor(x, y);
            eng::ScriptButton(1, true);
        });
        At(frame + hold, [] { eng::ScriptButton(1, false); });
    }
};

TEST_F(MenuMouseTest, PointingAtAnItemSelectsItAndTheCrosshairEasesThere) {
    auto& g = G();
    float cursorY = 0;
    PointAt(120, 462, kInPlace + 2);  // over "Control Options"
    At(kInPlace + 30, [&] { cursorY = g.menuCursorY; });
    Press(kEnter, kInPlace + 32, 1);
    EXPECT_EQ(RunScreen("Main", MainItems()), 4);
    EXPECT_NEAR(cursorY, 465, 1);
    EXPECT_THAT(soundCalls, Contains("sndMenuMove Play"));
}

TEST_F(MenuMouseTest, ARestingPointerTakesNothingFromTheKeys) {
    // The pointer rests on Exit from before the screen opens; the keys choose.
    eng::ScriptCursor(100, 262);
    Press(kDown, kInPlace + 2, 1);
    Press(kDown, kInPlace + 8, 1);
    Press(kEnter, kInPlace + 14, 1);
    EXPECT_EQ(RunScreen("Main", MainItems()), 3);
}

TEST_F(MenuMouseTest, AClickOnAnItemDoesWhatEnterDoesAndOnNothingDoesNothing) {
    Click(600, 600, kInPlace + 2);  // on the snow beside the menu
    Click(90, 260, kInPlace + 10);  // on "Exit"
    EXPECT_EQ(RunScreen("Main", MainItems()), 2);
    EXPECT_LT(Tick(), kInPlace + 30);
}

TEST_F(MenuMouseTest, AClickShorterThanAFrameStillCounts) {
    Click(110, 410, kInPlace + 2, 0);  // down and up again before the menu looks
    EXPECT_EQ(RunScreen("Main", MainItems()), 3);
}

TEST_F(MenuMouseTest, ShotsFiredInARunAreNoClicksInTheMenu) {
    eng::ScriptCursor(90, 260);  // resting on Exit
    eng::ScriptButton(1, true);  // fired in the run
    eng::ScriptButton(1, false);
    Press(kEnter, kInPlace + 4, 1);
    EXPECT_EQ(RunScreen("Main", MainItems()), 1);
}

TEST_F(MenuMouseTest, ItemsOnOneLineEndWhereTheNextBegins) {
    auto& g = G();
    PrepareControlOptions();
    EXPECT_EQ(MenuItemAt(200, 330), 5);   // Left
    EXPECT_EQ(MenuItemAt(330, 330), 6);   // Right, on the same line
    EXPECT_EQ(MenuItemAt(200, 308), 4);   // Speed, the line above
    EXPECT_EQ(MenuItemAt(100, 545), 15);  // Accept
    EXPECT_EQ(MenuItemAt(220, 545), 16);  // Back
    EXPECT_EQ(MenuItemAt(800, 330), 0);
    g.menuScreen = "";
}

TEST_F(MenuMouseTest, AClickOnAValuesArrowChangesItAsItsKeyWould) {
    auto& g = G();
    // Graphics Options: a short click on the blood switch's right arrow.
    g.bloodEffects = true;
    PrepareGraphicsOptions();
    Click(380, 208, kInPlace + 2, 2);
    At(kInPlace + 20, [] { G().menuChoice = 5; });  // accept
    Press(kEnter, kInPlace + 22, 1);
    RunMenu();
    EXPECT_FALSE(g.bloodEffects) << "switched once";
    // Sound Options: the effects' right arrow held down raises the volume step by step.
    StartCounting();
    g.menuSlide = 0;
    PrepareSoundOptions();
    int start = g.effectsPercent = 50;
    Click(375, 178, kInPlace + 2, 10);
    At(kInPlace + 20, [] { G().menuChoice = 5; });  // cancel keeps the stored volume
    Press(kEnter, kInPlace + 22, 1);
    RunMenu();
    EXPECT_GE(g.effectsPercent, start + 8);
    EXPECT_LE(g.effectsPercent, start + 10);
}

class LevelListMouseTest : public MenuMouseTest {
protected:
    void SetUp() override {
        MenuMouseTest::SetUp();
        for (char c = 'a'; c <= 'l'; ++c) WriteFile(std::string("Levels/") + c + "course.lvl", "x");
        Listings().levelFiles.SetPath(dataFolder + "Levels");
        auto& g = G();
        g.listSelection = -1;
        g.listTop = -1;
        g.listActive = true;
    }
};

TEST_F(LevelListMouseTest, TheWheelScrollsThePointerPicksARowAndAClickRidesIt) {
    auto& g = G();
    int topAfterWheel = 99;
    At(kInPlace + 2, [] { eng::ScriptWheel(-3 * 120); });  // three notches toward you
    At(kInPlace + 4, [&] { topAfterWheel = g.listTop; });
    // The row at y 269 is the second shown: listTop + 1.
    Click(150, 272, kInPlace + 6, 3);
    EXPECT_EQ(RunScreen("SelectLevel", {{38, 235, 1}}), 1);
    EXPECT_EQ(topAfterWheel, 2);
    EXPECT_EQ(g.levelFile, "dcourse.lvl");
}

TEST_F(LevelListMouseTest, TheWheelStopsAtTheEndsOfTheList) {
    auto& g = G();
    int top = 0;
    At(kInPlace + 2, [] { eng::ScriptWheel(-50 * 120); });
    At(kInPlace + 4, [&] { top = g.listTop; });
    At(kInPlace + 5, [] { eng::ScriptWheel(99 * 120); });
    At(kInPlace + 7, [&] { g.listSelection = -1; });
    Press(kEnter, kInPlace + 9, 3);
    RunScreen("SelectLevel", {{38, 235, 1}});
    EXPECT_EQ(top, 12 - 9);  // the last nine of rows -1 .. 11 shown
    EXPECT_EQ(g.listTop, -1);
    EXPECT_EQ(g.levelFile, "") << "the first row goes back";
}

TEST_F(MenuMouseTest, TheCursorShowsInTheMenusAndHidesInARun) {
    auto& g = G();
    bool shownInMenu = false;
    At(kInPlace + 2, [&] { shownInMenu = g.engine.IsCursorShown(); });
    Press(kEnter, kInPlace + 4, 1);
    RunScreen("Main", MainItems());
    EXPECT_TRUE(shownInMenu);
    BeginRunLoop();
    EXPECT_FALSE(g.engine.IsCursorShown());
}

TEST_F(MenuMouseTest, TheWheelScrolledInAMenuDoesNotMoveTheRunsCamera) {
    auto& g = G();
    g.mouseWheel = 0;
    Press(kEnter, kInPlace + 4, 1);
    At(kInPlace + 2, [] { eng::ScriptWheel(5 * 120); });
    RunScreen("Main", MainItems());
    BeginRunLoop();
    float zoom = g.cameraDistance;
    UpdateMouseLook();
    UpdateCameraZoom();
    EXPECT_EQ(g.mouseWheel, g.prevMouseWheel);
    EXPECT_EQ(g.cameraDistance, zoom);
}

}  // namespace
