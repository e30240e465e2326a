// The menu's bitmap-font writer: list text and key-name text.
#include <gmock/gmock.h>

#include "state/game_state.h"
#include "screens/menu_text.h"
#include "screens_fixture.h"

namespace {

// Letters are lowered, the accented UTF-8 letters here lose their accents, and round, curly and
// angle brackets become square. The result can be longer than the input, as @ becomes "at".
TEST(ListText, LowersAndReplacesWhatTheFontLacks) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Rock & Roll (Live)", "rock + roll [live]"},
        {"Hip_Hop & Rap", "hip-hop + rap"},
        {"<Best> {Of} ~2000~", "[best] [of] -2000-"},
        {"Caf\xC3\xA9 Ni\xC3\xB1o \xC3\x8B", "cafe nino e"},
        {"me@home #1 $5", "meathome *1 s5"},
        {"Canyon", "canyon"},
    };
    for (const Case& c : cases) EXPECT_EQ(ListText(c.text), c.shown) << c.text;
}

class MenuTextTest : public ScreensTest {
protected:
    // Draws with the screen in place and returns the 2D draws.
    std::vector<eng::Draw2D> Drawn(void (*draw)(const std::string&, float, float), const std::string& text) {
        auto& g = G();
        // At -700 the slide shift is 0, so drawn positions follow directly from the 91 and 250
        // passed in.
        g.menuSlide = -700;
        g.engine.Clear();
        g.screen2D.BeginDrawing();
        draw(text, 91, 250);
        g.screen2D.EndDrawing();
        g.engine.RenderToScreen();
        return eng::LastFrame().draws;
    }
    static std::vector<float> Lefts(const std::vector<eng::Draw2D>& draws) {
        std::vector<float> x;
        for (const eng::Draw2D& d : draws) x.push_back(d.x1);
        return x;
    }
};

TEST_F(MenuTextTest, ListTextAdvancesByCharacterAndSkipsSpaces) {
    auto draws = Drawn(DrawListText, "Mi 7.x");
    EXPECT_THAT(Names(draws), ::testing::ElementsAre("HUDm", "HUDi", "HUD7", "HUD.", "HUDx"));
    // m 17, i 6, space 11 (not drawn), 7 17, . 6
    EXPECT_THAT(Lefts(draws), ::testing::ElementsAre(91, 108, 125, 142, 148));
    // The m picture is 16 wide while the position advances by 17, which leaves a pixel before the
    // next letter.
    EXPECT_FLOAT_EQ(draws[0].x2, 91 + 16);
    EXPECT_FLOAT_EQ(draws[0].y2, 266);
}

// The width is tested after a character is drawn: 34 a's make 374, so a 35th still appears and
// brings it to 385, which ends the text.
TEST_F(MenuTextTest, ListTextIsCutAfterTheCharacterThatPasses375Pixels) {
    auto draws = Drawn(DrawListText, std::string(40, 'm'));
    // 17 x 22 = 374 is not past 375, so the 23rd m is still drawn.
    ASSERT_EQ(draws.size(), 23u);
    EXPECT_FLOAT_EQ(draws.back().x1, 91 + 374);
    draws = Drawn(DrawListText, std::string(40, 'a'));
    EXPECT_EQ(draws.size(), 35u);  // 11 x 34 = 374
}

TEST_F(MenuTextTest, ListTextSlidesWithTheScreen) {
    auto& g = G();
    // Drawn() would set the slide to -700, so this test draws by itself. At -100 the shift is 600
    // to the left.
    g.menuSlide = -100;
    g.engine.Clear();
    g.screen2D.BeginDrawing();
    DrawListText("a", 91, 250);
    g.screen2D.EndDrawing();
    g.engine.RenderToScreen();
    EXPECT_FLOAT_EQ(eng::LastFrame().draws.at(0).x1, 91 - 600);
}

// Key names use their own widths, so a change to the list text's full stop, 6 wide there, must not
// reach this writer.
TEST_F(MenuTextTest, KeyNameTextDrawsEveryCharacterWithoutALimit) {
    auto draws = Drawn(DrawKeyNameText, "num.");
    EXPECT_THAT(Names(draws), ::testing::ElementsAre("HUDn", "HUDu", "HUDm", "HUD."));
    EXPECT_THAT(Lefts(draws), ::testing::ElementsAre(91, 102, 113, 130));  // "." is 11 here
    draws = Drawn(DrawKeyNameText, std::string(40, 'w'));
    EXPECT_EQ(draws.size(), 40u);
}

TEST_F(MenuTextTest, CharactersWithoutAPictureLeaveTheirGap) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. The two bytes of ü leave a single gap of 11: 91 + 11 + 11 = 113.
    auto draws = Drawn(DrawListText, "a\xC3\xBC" "b");  // no picture for ü
    EXPECT_THAT(Names(draws), ::testing::ElementsAre("HUDa", "HUDb"));
    EXPECT_THAT(Lefts(draws), ::testing::ElementsAre(91, 113));
}

}  // namespace
