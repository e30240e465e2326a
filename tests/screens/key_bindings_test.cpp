// Keys that do two jobs: Control Options marks them, and accepting them is
// allowed but said.
#include <gmock/gmock.h>

#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/screens.h"
#include "screens/key_bindings.h"
#include "screens/menu_hints.h"
#include "screens/menu_text.h"
#include "screens/option_screens.h"
#include "screens_fixture.h"

namespace {

using ::testing::HasSubstr;

constexpr int kEnter = 28, kUp = 200;
constexpr int kInPlace = 14;

class KeyBindingsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        auto& g = G();
        g.keyJump = 57, g.keySpeed = 42, g.keyLeft = 203, g.keyRight = 205, g.keyCrail = 44, g.keyIndy = 45;
        g.keyMethod = 46, g.keyIguana = 47, g.keyNuclear = 48, g.keyTail = 49, g.keyScreenshot = 88, g.keySong = 25;
    }
    // The rows (their y) that carry the mark, in a frame of the screen; the
    // screen is then left through `closing`.
    std::vector<float> MarkedRows(int closing, std::vector<eng::Draw2D>* frame = nullptr) {
        std::vector<eng::Draw2D> shown;
        At(kInPlace + 4, [&shown] { shown = eng::LastFrame().draws; });
        At(kInPlace + 5, [closing] { G().menuChoice = static_cast<GameState::Integer>(closing); });
        Press(kEnter, kInPlace + 6, 2);
        PrepareControlOptions();
        RunMenu();
        std::vector<float> rows;
        for (const eng::Draw2D& d : Pictures(shown, "HUD!")) rows.push_back(d.y1);
        if (frame) *frame = shown;
        return rows;
    }
};

TEST_F(KeyBindingsTest, EveryControlWhoseKeyDoesAnotherJobIsMarked) {
    auto& g = G();
    EXPECT_TRUE(MarkedRows(16).empty()) << "the standard keys do one job each";
    EXPECT_EQ(SharedKeysText(), "");

    StartCounting();
    g.keySpeed = 57;  // space: jump and speed
    g.keySong = 15;   // tab: next song and the help
    std::vector<float> rows = MarkedRows(16);
    EXPECT_THAT(rows, ::testing::UnorderedElementsAre(270, 295, 420));
    EXPECT_EQ(SharedKeysText(), "space: jump and speed  \u00b7  tab: next song and how to play");

    // A key being given is not yet shared.
    g.keySpeed = 0;
    EXPECT_FALSE(ControlKeyShared(&GameState::keyJump));
    EXPECT_FALSE(ControlKeyShared(&GameState::keySpeed));
}

TEST_F(KeyBindingsTest, AcceptingSharedKeysIsAllowedAndSaid) {
    auto& g = G();
    g.keyIndy = 46;  // c: indy nose and method
    MarkedRows(15);
    EXPECT_EQ(g.menuChoice, 15) << "accepted";
    EXPECT_EQ(g.keyIndy, 46);
    // The next screen's foot says it for a while.
    g.menuScreen = "Main";
    EXPECT_THAT(MenuHintText(), HasSubstr("c: indy nose and method"));
    g.menuNoticeTime = TimeOfDay() - 7;
    EXPECT_THAT(MenuHintText(), ::testing::Not(HasSubstr("indy")));

    // Back (cancel) says nothing.
    StartCounting();
    g.menuNoticeText.clear();
    MarkedRows(16);
    EXPECT_EQ(g.menuNoticeText, "");
}

TEST_F(KeyBindingsTest, TheHintOnASharedKeyNamesWhatElseItDoes) {
    auto& g = G();
    g.keyTail = 14;  // backspace: tailgrab and back to the course
    g.menuScreen = "ControlOptions";
    g.menuItemCount = 16;
    g.menuChoice = 12;  // Tail
    EXPECT_EQ(MenuHintText(), "! this key does two jobs: backsp: tailgrab and back to the course");
    g.menuChoice = 15;  // Accept
    EXPECT_EQ(MenuHintText(), "accept keeps the keys marked ! that do two jobs");
}

TEST_F(KeyBindingsTest, ALongNoteBreaksIntoLinesThatFitTheFoot) {
    auto& g = G();
    g.menuNoticeText = "shared keys kept: space: jump and speed  \u00b7  tab: crail and how to play  \u00b7  x: y";
    g.menuNoticeTime = TimeOfDay();
    std::vector<std::string> lines = MenuHintLines();
    ASSERT_GE(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_LE(MenuWordsWidth(line), 1008 - kHintLeft - 10) << line;
}

}  // namespace
