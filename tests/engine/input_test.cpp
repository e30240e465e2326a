// Keyboard and mouse reads.
#include "engine_fixture.h"

namespace {

using InputTest = EngineTest;

TEST_F(InputTest, MouseMovementIsReturnedOnceThenZero) {
    InputDevice input;
    eng::ScriptMouseMove(5, -3);
    eng::ScriptMouseMove(2, 1);
    eng::ScriptButton(1, true);
    eng::ScriptWheel(120);
    MouseState m = input.GetMouseState();
    EXPECT_EQ(m.dx, 7);
    EXPECT_EQ(m.dy, -2);
    EXPECT_TRUE(m.button1);
    EXPECT_FALSE(m.button2);
    EXPECT_EQ(m.wheel, 120);
    m = input.GetMouseState();
    EXPECT_EQ(m.dx, 0);
    EXPECT_EQ(m.dy, 0);
    EXPECT_TRUE(m.button1) << "buttons are states, not movements";
    EXPECT_EQ(m.wheel, 120) << "the wheel is a running position";
}

TEST_F(InputTest, KeyPressesComeOutLowestCodeFirstWithoutLoss) {
    InputDevice input;
    EXPECT_EQ(input.GetKeyPress(), 0);
    eng::ScriptKey(200, true);
    eng::ScriptKey(28, true);
    eng::ScriptKey(1, true);
    eng::ScriptKey(1, false);  // Escape tapped and let go still counts
    EXPECT_EQ(input.GetKeyPress(), 1);
    EXPECT_EQ(input.GetKeyPress(), 28);
    EXPECT_EQ(input.GetKeyPress(), 200);
    EXPECT_EQ(input.GetKeyPress(), 0);
    // A key held down is not a new press.
    eng::ScriptKey(28, true);
    EXPECT_EQ(input.GetKeyPress(), 0);
    EXPECT_TRUE(input.IsKeyDown(28));
    EXPECT_FALSE(input.IsKeyDown(29));
    EXPECT_FALSE(input.IsKeyDown(-1));
    EXPECT_FALSE(input.IsKeyDown(300));
}

}  // namespace
