// The control screen: key names, key capture, sensitivity, inversion, cancel.
#include <gmock/gmock.h>

#include "state/game_state.h"
#include "screens/screens.h"
#include "screens/option_screens.h"
#include "screens_fixture.h"

namespace {

// Plays scripted key presses into the control screen, then checks what was drawn and what is left
// in the global game state. Each ControlOptionsTest schedules its keys and its looks at a frame by
// frame number first; Run then prepares the screen and runs the menu until Accept (item 15) or
// Cancel (item 16) is confirmed. Items are reached by counting presses: 1 is the sensitivity, 2
// the inversion, 3 to 14 the keys, and Up from 1 wraps to 16. One press too many or too few
// therefore lands on another item.
constexpr int kEscape = 1, kEnter = 28, kUp = 200, kDown = 208, kLeft = 203, kRight = 205;

// KeyName takes its input from keyNameCode and leaves its result in keyNameText, so a case sets
// one field and reads the other. Code 0 gives the mark of a key being set, and a code without a
// name of its own becomes "key" plus its number, as 157 gives key157.
TEST(KeyNames, NamedKeysUnnamedCodesAndTheKeyBeingSet) {
    struct Case {
        int code;
        const char* name;
    } cases[] = {{0, "-set-"},   {1, "key1"},     {2, "1"},       {11, "0"},      {14, "backsp"},
                 {28, "enter"},  {42, "lshift"},  {43, "\\"},     {57, "space"},  {71, "num7"},
                 {78, "+"},      {83, "num."},    {87, "f11"},    {88, "f12"},    {157, "key157"},
                 {181, "num/"},  {200, "up"},     {209, "pagedn"}, {211, "delete"}, {255, "key255"}};
    for (const Case& c : cases) {
        G().keyNameCode = static_cast<int16_t>(c.code);
        KeyName();
        EXPECT_EQ(G().keyNameText, c.name) << c.code;
    }
}

class ControlOptionsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        auto& g = G();
        // 0.003 is the value drawn as +0, so a single Right shows +1. The pitch must not be zero,
        // because a zero looks the same after a change of sign.
        g.mouseSensitivity = 0.003f;
        g.mouseInvert = 1;
        g.lookPitch = -0.2f;
        g.keyJump = 57;
    }
    // Keys and looks must be scheduled before this call, since RunMenu returns only once the
    // screen has been left.
    void Run() {
        PrepareControlOptions();
        RunMenu();
    }
    // The text drawn from the jump row's key name start.
    static std::string JumpKeyName(const std::vector<eng::Draw2D>& draws) { return CharactersAt(draws, 270, 225, 320); }
    static std::string Sensitivity(const std::vector<eng::Draw2D>& draws) { return CharactersAt(draws, 170, 310, 350); }
};

TEST_F(ControlOptionsTest, EscapeIsIgnoredWhileAKeyIsCaptured) {
    auto& g = G();
    // Down twice to the jump row (item 3), Enter, then Escape, then A.
    Press(kDown, 15, 1);
    Press(kDown, 22, 1);
    Press(kEnter, 30, 3);
    std::vector<eng::Draw2D> waiting, beforeCapture;
    // Frame 29 is the last before Enter at 30, so the row still shows the old key; frame 50 lies
    // after Escape at 40 and before the new key at 55.
    At(29, [&] { beforeCapture = eng::LastFrame().draws; });
    Press(kEscape, 40, 2);
    At(50, [&] { waiting = eng::LastFrame().draws; });
    Press(30, 55, 2);  // a
    // Then down to cancel?  No: to accept, item 15 (12 downs from 3).
    int frame = 64;
    // The twelve presses start at frame 64 and end at 130, six frames apart, and Enter follows at
    // 140.
    for (int i = 0; i < 12; ++i, frame += 6) Press(kDown, frame, 1);
    Press(kEnter, frame + 4, 1);
    Run();
    EXPECT_EQ(g.menuChoice, 15);
    EXPECT_EQ(JumpKeyName(beforeCapture), "space");
    EXPECT_EQ(JumpKeyName(waiting), "-set-") << "Escape did not end the capture";
    EXPECT_EQ(g.keyJump, 30);
    int lines = 0;
    for (const eng::Draw2D& d : waiting)
        if (d.kind == eng::Draw2D::Kind::kLine && d.colors[0] == Rgba(0, 1, 0, 0.3f)) ++lines;
    EXPECT_EQ(lines, 2) << "the crosshair fades while a key is awaited";
    EXPECT_TRUE(Shows(waiting, "credits"));
}

TEST_F(ControlOptionsTest, TheKeysThatStartedTheCaptureAreNotTakenAsTheNewKey) {
    auto& g = G();
    Press(kDown, 15, 1);
    Press(kDown, 22, 1);
    // Enter stays down for three frames while the capture begins. If it were taken as the new key,
    // keyJump would end as 28 instead of 205.
    Press(kEnter, 30, 3);
    Press(kRight, 45, 2);  // an arrow is a key like any other
    int frame = 55;
    for (int i = 0; i < 12; ++i, frame += 6) Press(kDown, frame, 1);
    Press(kEnter, frame + 4, 1);
    Run();
    EXPECT_EQ(g.keyJump, kRight);
}

TEST_F(ControlOptionsTest, SensitivityStepsAndStopsAtPlusAndMinusTwo) {
    auto& g = G();
    std::vector<std::string> shown;
    // Right four times, 0.27 s apart, then Left seven times.
    int frame = 15;
    for (int i = 0; i < 4; ++i, frame += 8) {
        Press(kRight, frame, 1);
        At(frame + 2, [&] { shown.push_back(Sensitivity(eng::LastFrame().draws)); });
    }
    for (int i = 0; i < 7; ++i, frame += 8) {
        Press(kLeft, frame, 1);
        At(frame + 2, [&] { shown.push_back(Sensitivity(eng::LastFrame().draws)); });
    }
    Press(kUp, frame, 1);  // 1 -> 16, cancel
    Press(kUp, frame + 8, 1);  // 16 -> 15, accept
    Press(kEnter, frame + 16, 1);
    Run();
    EXPECT_EQ(g.menuChoice, 15);
    // The two surplus Rights at +2 are not stored up, or the first Left would still show +2. Four
    // Lefts lead from +2 to -2 and the last three change nothing.
    EXPECT_THAT(shown, ::testing::ElementsAre("+1", "+2", "+2", "+2", "+1", "+0", "-1", "-2", "-2", "-2", "-2"));
    EXPECT_FLOAT_EQ(g.mouseSensitivity, 0.001f);
}

TEST_F(ControlOptionsTest, InvertSwitchedTwiceGivesTheLookItsOldSign) {
    auto& g = G();
    std::vector<std::string> states;
    Press(kDown, 15, 1);
    Press(kRight, 25, 1);
    At(27, [&] { states.push_back(Shows(eng::LastFrame().draws, "HUDenabled") ? "on" : "off"); });
    Press(kLeft, 35, 1);
    At(37, [&] { states.push_back(Shows(eng::LastFrame().draws, "HUDenabled") ? "on" : "off"); });
    Press(kUp, 45, 1);
    Press(kUp, 52, 1);  // 2 -> 1 -> 16
    Press(kUp, 59, 1);  // -> 15
    Press(kEnter, 66, 1);
    Run();
    EXPECT_EQ(g.menuChoice, 15);
    EXPECT_THAT(states, ::testing::ElementsAre("on", "off"));
    EXPECT_EQ(g.mouseInvert, 1);
    // Each switch of the inversion negates the pitch, so two of them go from -0.2 to 0.2 and back.
    EXPECT_FLOAT_EQ(g.lookPitch, -0.2f);
}

TEST_F(ControlOptionsTest, CancelRestoresEveryKeyAndTheMouse) {
    auto& g = G();
    const int16_t keys[12] = {57, 42, 203, 205, 44, 48, 45, 46, 47, 49, 25, 88};
    // Index i here belongs to menu item i + 3: keyRight at index 3 is item 6 and keyScreenshot at
    // index 11 is item 14.
    int16_t* fields[12] = {&g.keyJump,   &g.keySpeed,  &g.keyLeft, &g.keyRight, &g.keyCrail, &g.keyNuclear,
                           &g.keyIndy,   &g.keyMethod, &g.keyIguana, &g.keyTail, &g.keySong,  &g.keyScreenshot};
    for (int i = 0; i < 12; ++i) *fields[i] = keys[i];
    Press(kRight, 15, 1);  // sensitivity +1
    Press(kDown, 25, 1);
    Press(kRight, 35, 1);  // inverted
    // Rebind the right key (item 6) and the screenshot key (item 14).
    int frame = 45;
    for (int i = 0; i < 4; ++i, frame += 7) Press(kDown, frame, 1);
    Press(kEnter, frame, 3);
    Press(19, frame + 12, 2);  // r
    frame += 22;
    for (int i = 0; i < 8; ++i, frame += 7) Press(kDown, frame, 1);
    Press(kEnter, frame, 3);
    Press(20, frame + 12, 2);  // t
    frame += 22;
    Press(kDown, frame, 1);
    Press(kDown, frame + 7, 1);  // 16, cancel
    std::vector<eng::Draw2D> changed;
    // Looks while item 16 is chosen but not yet confirmed, which proves that both new keys had
    // been set before Cancel undid them.
    At(frame + 9, [&] { changed = eng::LastFrame().draws; });
    Press(kEnter, frame + 14, 1);
    Run();
    EXPECT_EQ(g.menuChoice, 16);
    EXPECT_EQ(CharactersAt(changed, 320, 515, 600), "r") << "the right key's row";
    EXPECT_EQ(CharactersAt(changed, 445, 225, 320), "t") << "the screenshot key's row";
    for (int i = 0; i < 12; ++i) EXPECT_EQ(*fields[i], keys[i]) << i;
    EXPECT_FLOAT_EQ(g.mouseSensitivity, 0.003f);
    EXPECT_EQ(g.mouseInvert, 1);
    EXPECT_FLOAT_EQ(g.lookPitch, -0.2f);
}

TEST_F(ControlOptionsTest, TwoControlsMayShareAKey) {
    auto& g = G();
    g.keySpeed = 42;
    Press(kDown, 15, 1);
    Press(kDown, 22, 1);
    Press(kEnter, 30, 3);
    // 42 is already bound to speed. Jump must take it without speed being cleared or given the old
    // jump key.
    Press(42, 45, 2);  // the speed key, for jumping too
    int frame = 55;
    for (int i = 0; i < 12; ++i, frame += 6) Press(kDown, frame, 1);
    Press(kEnter, frame + 4, 1);
    Run();
    EXPECT_EQ(g.keyJump, 42);
    EXPECT_EQ(g.keySpeed, 42);
}

}  // namespace
