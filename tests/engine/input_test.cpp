// Keyboard and mouse reads.
#include "engine_fixture.h"

namespace {

using InputTest = EngineTest;

// Movements add up until they are read: 5 + 2 is 7 and -3 + 1 is -2. Reading takes them, so a
// second read without new movement gives 0.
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

// Presses wait until they are read, and 0 means none is left. The keys go down as 200, 28, 1 and
// come out as 1, 28, 200.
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
    // Key 28 was never let go, so the repeated down changes nothing.
    EXPECT_EQ(input.GetKeyPress(), 0);
    EXPECT_TRUE(input.IsKeyDown(28));
    EXPECT_FALSE(input.IsKeyDown(29));
    // Codes below and above the key range answer false like a key that is up.
    EXPECT_FALSE(input.IsKeyDown(-1));
    EXPECT_FALSE(input.IsKeyDown(300));
}

TEST_F(InputTest, ThePointerStandsOnAPicturePixelAndEveryPressIsCounted) {
    InputDevice input;
    EXPECT_FALSE(input.GetCursorPosition().inPicture) << "not seen yet";
    eng::ScriptCursor(512, 383.5f);
    CursorPosition at = input.GetCursorPosition();
    EXPECT_TRUE(at.inPicture);
    EXPECT_EQ(at.x, 512);
    EXPECT_EQ(at.y, 383.5f);
    // The picture's right edge is exclusive: x = 1024 is already outside.
    eng::ScriptCursor(1024, 10);
    EXPECT_FALSE(input.GetCursorPosition().inPicture);
    eng::ScriptCursor(-1, 10);
    EXPECT_FALSE(input.GetCursorPosition().inPicture);
    // A press let go before anyone looked still counts; holding is one press.
    int32_t before = input.GetMouseState().button1Presses;
    // The sequence is down, up, down, down. The last down finds the button already held, so the
    // count grows by 2 and not 3. It is compared with an earlier reading because it is a running
    // count.
    eng::ScriptButton(1, true);
    eng::ScriptButton(1, false);
    eng::ScriptButton(1, true);
    eng::ScriptButton(1, true);
    MouseState m = input.GetMouseState();
    EXPECT_EQ(m.button1Presses, before + 2);
    EXPECT_TRUE(m.button1);
}

TEST_F(InputTest, TheCursorIsShownOrHiddenThroughTheEngine) {
    Engine engine;
    engine.ShowCursor(true);
    EXPECT_TRUE(engine.IsCursorShown());
    engine.ShowCursor(false);
    EXPECT_FALSE(engine.IsCursorShown());
}

}  // namespace
