// The pad as the engine reads it: dead zones, bindings to keys and mouse
// buttons, a binding changed under a held button, the right stick's look,
// and which device was used last.
#include "engine_fixture.h"

namespace {

// Each test starts a running engine and keeps one whole pad reading in pad_. A test changes a
// field and sends the full reading again, so whatever it left alone stays as it was.
class PadInputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine();
    }
    InputDevice input_;
    eng::PadReading pad_ = Connected();

    static eng::PadReading Connected() {
        eng::PadReading r;
        r.connected = true;
        return r;
    }
    // Other buttons set earlier stay held, because the kept reading is sent whole.
    void Hold(PadInput button, bool down) {
        pad_.buttons[static_cast<size_t>(button)] = down;
        eng::ScriptPad(pad_);
    }
    static bool Held(const eng::PadState& pad, PadInput input) { return pad.held[static_cast<size_t>(input)]; }
};

// Negative X is left and negative Y is up. The cases place the stick's limit between 8000 and 9000
// and the trigger's between 10000 and 11000.
TEST_F(PadInputTest, SticksAndTriggersCountPastTheirDeadZones) {
    const struct {
        int leftX, leftY, leftTrigger;
        bool left, right, up, down, trigger;
    } cases[] = {
        {0, 0, 0, false, false, false, false, false},
        {-8000, 8000, 10000, false, false, false, false, false},   // inside: a resting stick drifts
        {-9000, 9000, 11000, true, false, false, true, true},
        {32767, -32768, 32767, false, true, true, false, true},
    };
    for (const auto& c : cases) {
        eng::PadReading r = Connected();
        r.leftX = c.leftX;
        r.leftY = c.leftY;
        r.leftTrigger = c.leftTrigger;
        eng::PadState s = eng::PadStateFrom(r);
        EXPECT_EQ(Held(s, PadInput::kStickLeft), c.left) << c.leftX;
        EXPECT_EQ(Held(s, PadInput::kStickRight), c.right) << c.leftX;
        EXPECT_EQ(Held(s, PadInput::kStickUp), c.up) << c.leftY;
        EXPECT_EQ(Held(s, PadInput::kStickDown), c.down) << c.leftY;
        EXPECT_EQ(Held(s, PadInput::kLeftTrigger), c.trigger) << c.leftTrigger;
    }
    // The dead zone is taken for each axis on its own: full tilt in Y does not let the 6000 in X
    // through. Full tilt comes out as 1, not as the raw number.
    eng::PadReading look = Connected();
    look.rightX = 6000;  // inside the look's dead zone
    look.rightY = 32767;
    EXPECT_EQ(eng::PadStateFrom(look).lookX, 0);
    EXPECT_FLOAT_EQ(eng::PadStateFrom(look).lookY, 1);
    EXPECT_FALSE(eng::PadStateFrom(eng::PadReading{}).connected);
}

TEST_F(PadInputTest, ABoundButtonHoldsItsKeyOrMouseButtonAndPressesItOnce) {
    input_.BindPad(PadInput::kA, 57);
    input_.BindPad(PadInput::kRightTrigger, kPadFireButton);
    Hold(PadInput::kA, true);
    // The bound key shows up both as held and as a press, so game code reading the keyboard needs
    // no path of its own for the pad.
    EXPECT_TRUE(input_.IsKeyDown(57));
    EXPECT_EQ(input_.GetKeyPress(), 57);
    EXPECT_EQ(input_.GetKeyPress(), 0) << "one press for one push";
    Hold(PadInput::kA, false);
    EXPECT_FALSE(input_.IsKeyDown(57));

    pad_.rightTrigger = 32767;
    eng::ScriptPad(pad_);
    EXPECT_TRUE(input_.GetMouseState().button1);
    pad_.rightTrigger = 0;
    eng::ScriptPad(pad_);
    EXPECT_FALSE(input_.GetMouseState().button1);

    Hold(PadInput::kB, true);  // bound to nothing
    for (int code = 1; code < 256; ++code) EXPECT_FALSE(input_.IsKeyDown(code)) << code;

    // Two controls on one button both act, as two on one key do.
    input_.BindPad(PadInput::kY, {57, 44, 57, 0});
    // The list names 57 twice beside 44; one push holds both keys.
    Hold(PadInput::kY, true);
    EXPECT_TRUE(input_.IsKeyDown(57));
    EXPECT_TRUE(input_.IsKeyDown(44));
    Hold(PadInput::kY, false);
    EXPECT_FALSE(input_.IsKeyDown(44));
}

TEST_F(PadInputTest, AButtonHeldWhileItsBindingChangesWaitsToBeLetGo) {
    // A confirms a menu as Enter; the run that starts makes A the jump.
    input_.BindPad(PadInput::kA, 28);
    Hold(PadInput::kA, true);
    ASSERT_TRUE(input_.IsKeyDown(28));
    input_.BindPad(PadInput::kA, 57);
    // The push that chose the menu entry must not also make the rider jump, so the rebinding ends
    // the old key at once without starting the new one.
    EXPECT_FALSE(input_.IsKeyDown(28)) << "the old key goes up";
    EXPECT_FALSE(input_.IsKeyDown(57)) << "the new one waits";
    // Letting go ends the wait, and the next push goes through the new binding.
    Hold(PadInput::kA, false);
    Hold(PadInput::kA, true);
    EXPECT_TRUE(input_.IsKeyDown(57));
}

TEST_F(PadInputTest, TheRightStickMovesAsTheMouseAtTheLookSpeed) {
    input_.SetPadLook(900);
    pad_.rightX = 32767;
    pad_.rightY = -32767;
    eng::ScriptPad(pad_);
    // Thirty frames of 1/30 second at 900 a second give 30 a frame, 900 in all. The tolerance of 1
    // leaves room for fractions.
    for (int frame = 0; frame < 30; ++frame) eng::ScriptPadLook(1.0 / 30);
    MouseState m = input_.GetMouseState();
    EXPECT_NEAR(m.dx, 900, 1) << "a second at full tilt";
    EXPECT_NEAR(m.dy, -900, 1);
    eng::ScriptPadLook(5);  // a stall is no long look
    // Five seconds at 900 would be 4500. The limit of 90 means one call may count for a tenth of a
    // second at most. The read above already took the first 900.
    EXPECT_LE(input_.GetMouseState().dx, 90);
    input_.SetPadLook(0);
    eng::ScriptPadLook(0.05);
    // The stick is still fully tilted; the look speed of 0 alone keeps it from moving anything.
    EXPECT_EQ(input_.GetMouseState().dx, 0);
}

TEST_F(PadInputTest, TheDeviceUsedLastIsThePadOnceAButtonGoesDownTillAKeyDoes) {
    EXPECT_FALSE(input_.PadUsedLast());
    Hold(PadInput::kX, true);
    EXPECT_TRUE(input_.PadUsedLast());
    EXPECT_TRUE(input_.PadConnected());
    eng::ScriptKey(30, true);
    EXPECT_FALSE(input_.PadUsedLast());
    // The key was the last thing pressed, so a button coming up must not hand the lead back to the
    // pad.
    Hold(PadInput::kX, false);
    EXPECT_FALSE(input_.PadUsedLast()) << "letting go is no use";
    EXPECT_STREQ(PadInputName(PadInput::kLeftShoulder), "LB");
    EXPECT_STREQ(PadInputName(PadInput::kStickLeft), "Left stick left");
}

}  // namespace
