// What the game draws over a run to tell the player what is happening,
// read from the HUD frame's 2D draws.
#include <gmock/gmock.h>

#include "frame/game_state.h"
#include "frame/numbers.h"
#include "frame/procedures.h"
#include "rider/harm.h"
#include "screens/run_notices.h"
#include "screens_fixture.h"

namespace {

using ::testing::HasSubstr;

class RunNoticesTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        auto& g = G();
        g.inMenu = false;
        g.levelFile = "slope.lvl";
        g.hudSlide = 0;
        g.health = g.healthShown = 1;
        g.clockLastTime = TimeOfDay();
        g.trickTextX = 1024;
    }
    // A rider dead for `seconds` by the harm given.
    void Die(HarmCause cause, float seconds) {
        auto& g = G();
        g.health = 0.05f;
        HarmRider(0.1f, cause);
        g.currentAnim = "Dead";
        g.deathTime = TimeOfDay() - seconds;
    }
    // The message's text lines, as drawn.
    static std::string Cause(const std::vector<eng::Draw2D>& draws) { return CharactersAt(draws, 330); }
    static std::string NextStep(const std::vector<eng::Draw2D>& draws) { return CharactersAt(draws, 362); }
    static double Alpha(int32_t color) { return (static_cast<uint32_t>(color) >> 24) / 255.0; }
};

TEST_F(RunNoticesTest, ADeadRiderIsToldWhatDidItAndWhatToDoNext) {
    struct Case {
        HarmCause cause;
        const char* said;
    };
    for (Case c : {Case{HarmCause::kShot, "shotbyaguard"}, Case{HarmCause::kTree, "crashedintoatree"},
                   Case{HarmCause::kFence, "crashedintoafence"}, Case{HarmCause::kLanding, "abadlanding"},
                   Case{HarmCause::kNone, "outofhealth"}}) {
        ResetRun();
        if (c.cause == HarmCause::kNone) {
            G().health = 0;
            G().currentAnim = "Dead";
            G().deathTime = TimeOfDay() - 3;
        } else {
            Die(c.cause, 3);
        }
        std::vector<eng::Draw2D> draws = HudFrame();
        ASSERT_EQ(Pictures(draws, "WipedOut").size(), 1u);
        EXPECT_THAT(Cause(draws), ::testing::StartsWith(c.said));
        // Seven seconds are left of the ten before the pause menu opens.
        EXPECT_THAT(NextStep(draws), HasSubstr("esc:restartorquit"));
        EXPECT_THAT(NextStep(draws), ::testing::EndsWith("opensin7"));
    }
}

TEST_F(RunNoticesTest, TheMessageFadesInAndStaysUntilTheRunGoesOn) {
    auto& g = G();
    EXPECT_FALSE(Shows(HudFrame(), "WipedOut")) << "a living rider";
    Die(HarmCause::kTree, 0.3f);
    eng::Draw2D word = Pictures(HudFrame(), "WipedOut").at(0);
    EXPECT_NEAR(Alpha(word.colors[0]), 0.5, 0.02) << "half way up";
    // After the pause menu has opened once and the player resumed, Escape is the way on.
    g.deathTime = TimeOfDay() + 1000;
    std::vector<eng::Draw2D> draws = HudFrame();
    EXPECT_EQ(Alpha(Pictures(draws, "WipedOut").at(0).colors[0]), 1);
    EXPECT_EQ(NextStep(draws), "esc:thepausemenu,torestartorquit");
    // Not over the pause menu, nor once the run restarts.
    g.gamePaused = true;
    EXPECT_FALSE(Shows(HudFrame(), "WipedOut"));
    g.gamePaused = false;
    ResetRun();
    EXPECT_FALSE(Shows(HudFrame(), "WipedOut"));
    EXPECT_EQ(g.deathCause, 0);
}

}  // namespace
