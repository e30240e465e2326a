// The heads-up display, read from the frame's 2D draws.
#include <gmock/gmock.h>

#include "engine/world.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"
#include "screens_fixture.h"

namespace {

using ::testing::ElementsAre;

// The tests set values in the shared game state, draw frames with HudFrame, and check both the 2D
// draws it returns and what the drawing wrote back into the state, such as the counters, the text
// positions and the running clock. A frame moves time on by a 30th of a second, so timed checks
// count frames, and some move the script clock directly to skip a long wait. Start times such as
// landingTime are set to the present so that an effect begins with the next frame. The fixture's
// own helper reads the clock's characters back as text.
class HudTest : public RunHudTest {
protected:
    // The clock as drawn: minutes, seconds and hundredths.
    std::string Clock(const std::vector<eng::Draw2D>& draws) { return CharactersAt(draws, 7, 100, 240); }
};

// The first value sits a hundredth below the minute: 59.99 must read 00:59:99 without rounding up,
// while exactly 60 carries into clockMinutes and leaves the seconds at zero.
TEST_F(HudTest, ClockShowsMinutesSecondsAndHundredthsAndTurnsOverAtSixty) {
    auto& g = G();
    g.clockSeconds = 59.99f;
    auto draws = HudFrame();
    EXPECT_EQ(Clock(draws), "00:59:99");
    std::vector<float> xs;
    // A character's picture is named HUD plus the character itself, so a four-letter name in the
    // clock's row and width picks out its digits and colons.
    for (const eng::Draw2D& d : draws)
        if (d.y1 == 7 && d.x1 > 100 && d.x1 < 240 && d.texture.size() == 4) xs.push_back(d.x1);
    // Sorting makes the check independent of the order in which the characters were drawn.
    std::sort(xs.begin(), xs.end());
    // Characters stand 16 apart, but the one after a colon moves up by 10: the first colon is at
    // 153 and the next digit at 153 + 16 - 10 = 159.
    EXPECT_THAT(xs, ElementsAre(121, 137, 153, 159, 175, 191, 197, 213)) << "each colon overlapped by 10";

    g.clockSeconds = 60;
    EXPECT_EQ(Clock(HudFrame()), "01:00:00");
    EXPECT_EQ(g.clockMinutes, 1);
    // Minutes are stored apart from the seconds, so the minute carried above has to be replaced as
    // well: 3 and 7.53 read 03:07:53.
    g.clockSeconds = 7.53f;
    g.clockMinutes = 3;
    g.clockLastTime = TimeOfDay();
    EXPECT_EQ(Clock(HudFrame()), "03:07:53");
}

TEST_F(HudTest, ClockRunsOnlyWhileTheRiderLivesAndThePauseMenuIsClosed) {
    auto& g = G();
    HudFrame();  // each frame lasts a 30th of a second
    float before = g.clockSeconds;
    HudFrame();
    EXPECT_NEAR(g.clockSeconds - before, 1 / 30.0, 0.01);

    // Thirty frames make a full second. The equality shows that the clock stood still, and the
    // frame after closing the menu must add one 30th, not the 31 that would result if the last
    // time had not kept up during the pause.
    g.gamePaused = true;
    before = g.clockSeconds;
    for (int i = 0; i < 30; ++i) HudFrame();
    EXPECT_EQ(g.clockSeconds, before);
    g.gamePaused = false;
    HudFrame();
    EXPECT_NEAR(g.clockSeconds - before, 1 / 30.0, 0.01) << "time paused is not counted afterwards";

    // Death stops the clock at once, within the same frame, and takes the crosshair away too.
    g.health = 0;
    before = g.clockSeconds;
    auto draws = HudFrame();
    EXPECT_EQ(g.clockSeconds, before);
    EXPECT_FALSE(Shows(draws, "crosshair"));
}

// The shown counter moves by 4 x TimeElapsed, rounded to a whole number, and stops on the real
// score. At 1 it goes 0, 4, 8, 10; at 2 the step is 8; at 0.1 the step is 0.4, which rounds to 0,
// so the counter stands still.
TEST_F(HudTest, PointsCountTowardTheRealOnesAndShowTenTimesThem) {
    auto& g = G();
    struct Case {
        float timeElapsed;
        int from, to;
        std::vector<int> shown;
    } cases[] = {
        {1, 0, 10, {4, 8, 10, 10}},      // settles on the points, no overshoot
        {2, 0, 20, {8, 16, 20}},         // 15 frames a second: 8 a frame
        {1, 30, 21, {26, 22, 21, 21}},   // down as well
        {0.1f, 0, 10, {0, 0}},           // above 240 frames a second the step rounds to nothing
    };
    for (const Case& c : cases) {
        g.TimeElapsed = c.timeElapsed;
        g.trickScoreShown = static_cast<int16_t>(c.from);
        g.trickScore = static_cast<int16_t>(c.to);
        std::vector<int> shown;
        // The number of expected values decides how many frames are drawn, so a repeated last
        // value checks that the counter stays put after arriving.
        for (size_t i = 0; i < c.shown.size(); ++i) {
            HudFrame();
            shown.push_back(g.trickScoreShown);
        }
        EXPECT_EQ(shown, c.shown) << c.from << " to " << c.to << " at " << c.timeElapsed;
    }
    g.TimeElapsed = 1;
    // Setting the shown and the real score alike keeps the counters still, so the digits can be
    // compared exactly. 123 is drawn tenfold and padded to six characters, as 001230.
    g.trickScore = g.trickScoreShown = 123;
    g.killScore = g.killScoreShown = 7;
    auto draws = HudFrame();
    EXPECT_EQ(CharactersAt(draws, 7, 340, 440), "001230");
    EXPECT_EQ(CharactersAt(draws, 27, 340, 440), "000070");
    // Character n, counted from 1, starts at 16 x n + 335. The 1 is the third character of 001230,
    // so it stands at 383.
    EXPECT_EQ(Pictures(draws, "HUD1")[0].x1, 16 * 3 + 335);
}


// The scores are 16-bit, so a plain step could leave their range: from 32764 a step of 4 gives
// 32768, and from -32765 it gives -32769. The counter has to compare before it stores, or it would
// wrap round and never arrive.
TEST_F(HudTest, CountersCatchUpWithScoresAtTheTopOfTheirRange) {
    auto& g = G();
    struct Case {
        const char* what;
        float timeElapsed;
        int from, to;
    } cases[] = {
        {"the last few points", 1, 32760, 32767},
        {"a step past the top", 1, 32765, 32767},
        {"a long frame", 40, 32000, 32767},
        {"down to the bottom", 1, -32765, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.TimeElapsed = c.timeElapsed;
        g.trickScoreShown = g.killScoreShown = static_cast<int16_t>(c.from);
        g.trickScore = g.killScore = static_cast<int16_t>(c.to);
        // Five frames are just enough for the long frame: its step is 4 x 40 = 160, and the
        // distance of 767 takes four full steps and a shortened fifth.
        for (int frame = 0; frame < 5; ++frame) HudFrame();
        EXPECT_EQ(g.trickScoreShown, c.to);
        EXPECT_EQ(g.killScoreShown, c.to);
    }
}

// Follows the scores from the gain to the picture: the gains must stop at 32767 instead of
// wrapping, and the counters must then reach that value.
TEST_F(HudTest, ALandingAndAKillNearTheTopScoreAndAreCountedUpToIt) {
    auto& g = G();
    g.TimeElapsed = 1;
    g.trickScore = g.trickScoreShown = 32700;
    g.killScore = g.killScoreShown = 32600;
    // A kill in the air, then a landing with a 720 and two grabs: a combo
    // that triples both gains, far past the top.
    g.killName = "Headshot";
    // Marking the trick as already scored leaves just the kill for the first call. Both marks are
    // cleared before the second call, so that trick and kill are scored together as a combo.
    g.trickScored = true;
    g.killScored = false;
    ScoreTricksAndKills();
    // The spin is in radians: two full turns are about 12.57, so 12.6 is just enough for a 720.
    g.spinTotal = 12.6f;
    g.flipTotal = 0;
    g.trickName1 = "Crail";
    g.trickName2 = "Method";
    g.grabBonus = 90;
    g.trickScored = false;
    g.killScored = false;
    g.killName = "Kill";
    ScoreTricksAndKills();
    EXPECT_EQ(g.trickScore, 32767);
    EXPECT_EQ(g.killScore, 32767);
    // At 4 points a frame the kill counter needs 42 frames for its 167 points and the trick
    // counter 17 for its 67, so 60 frames bring both to the end.
    for (int frame = 0; frame < 60; ++frame) HudFrame();
    EXPECT_EQ(g.trickScoreShown, 32767);
    EXPECT_EQ(g.killScoreShown, 32767);
    auto draws = HudFrame();
    EXPECT_EQ(CharactersAt(draws, 7, 340, 440), "327670");
    EXPECT_EQ(CharactersAt(draws, 27, 340, 440), "327670");
}
// The left edge is 1024 - 256 x health and the texture starts at 1 - health, so both move together
// and the picture keeps its scale. At 0.5 the bar starts at 896 with the texture's right half; at
// 0 it is still drawn, with no width.
TEST_F(HudTest, HealthBarIsCutFromTheLeftNotSqueezed) {
    auto& g = G();
    struct Case {
        float health;
        float x1, u1;
    } cases[] = {{1, 768, 0}, {0.5f, 896, 0.5f}, {0, 1024, 1}};
    for (const Case& c : cases) {
        // The shown health follows the real one gradually, so both are set to keep the bar still
        // during the frame.
        g.health = g.healthShown = c.health;
        auto bar = Pictures(HudFrame(), "HUDhealthbar");
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_FLOAT_EQ(bar[0].x1, c.x1) << c.health;
        EXPECT_FLOAT_EQ(bar[0].x2, 1024);
        EXPECT_FLOAT_EQ(bar[0].uv[0], c.u1);
        EXPECT_FLOAT_EQ(bar[0].uv[2], 1);
    }
    // At 0 health the shown bar shrinks by 0.005 a frame.
    g.health = 0;
    g.healthShown = 0.5f;
    HudFrame();
    EXPECT_FLOAT_EQ(g.healthShown, 0.495f);
}

TEST_F(HudTest, BarsSlideAwayWithTheHudAndTheTopBarIsMirrored) {
    auto& g = G();
    auto draws = HudFrame();
    auto top = Pictures(draws, "HUDtopback");
    ASSERT_EQ(top.size(), 2u);
    // The right half of the top bar uses the same picture with its texture running from 1 to 0,
    // which mirrors it.
    EXPECT_FLOAT_EQ(top[1].x1, 512);
    EXPECT_FLOAT_EQ(top[1].uv[0], 1);
    EXPECT_FLOAT_EQ(top[1].uv[2], 0);
    // One slide value moves the bars in opposite directions: -64 lifts the top bar by 64 and
    // lowers the bottom one, taking the weapon picture from 742 to 806.
    g.hudSlide = -64;
    draws = HudFrame();
    EXPECT_FLOAT_EQ(Pictures(draws, "HUDtopback")[0].y1, -64);
    EXPECT_FLOAT_EQ(Pictures(draws, "HUDbottomback")[0].y1, 768);
    EXPECT_FLOAT_EQ(Pictures(draws, "HUDgun1")[0].y1, 742 + 64);
}

TEST_F(HudTest, WeaponShowsClipReserveAndATickPerCartridge) {
    auto& g = G();
    g.currentWeapon = 0;
    g.weaponClip(0) = 11;
    g.weaponReserve(0) = 96;
    g.playerShotTime = TimeOfDay();  // the twelfth cartridge was just fired
    auto draws = HudFrame();
    EXPECT_TRUE(Shows(draws, "HUDgun0"));
    // Clip and reserve are read as one run of characters: 11, then the reserve padded to three
    // digits as 096.
    EXPECT_EQ(CharactersAt(draws, 747, 40, 160), "11096");
    std::vector<float> grey, orange;
    for (const eng::Draw2D& d : draws) {
        // The HUD draws other lines as well, such as the one on the course map near x 980, so the
        // range keeps just the cartridge ticks.
        if (d.kind != eng::Draw2D::Kind::kLine || d.x1 < 150 || d.x1 > 300) continue;
        if (d.colors[0] == Rgba(1, 0.5f, 0, 1)) {
            orange.push_back(d.x1);
            EXPECT_FLOAT_EQ(d.y1, 754);
        } else {
            EXPECT_EQ(d.colors[0], Rgba(0.5f, 0.5f, 0.5f, 1));
            EXPECT_EQ(d.colors[1], Rgba(0.8f, 0.8f, 0.8f, 1));
            grey.push_back(d.x1);
        }
    }
    EXPECT_EQ(grey.size(), 11u);
    EXPECT_FLOAT_EQ(grey.front(), 154);
    // Tick n stands at 5 x n + 149. Eleven grey ones run from 154 to 204, and the cartridge just
    // fired takes the twelfth place at 209.
    EXPECT_THAT(orange, ElementsAre(5 * 12 + 149));
    for (int i = 0; i < 2; ++i) HudFrame();  // 0.067 s later the orange tick is gone
    draws = HudFrame();
    for (const eng::Draw2D& d : draws) EXPECT_NE(d.colors[0], Rgba(1, 0.5f, 0, 1));
}

// World positions are scaled and shifted onto the map: x 1000 becomes 1000 x 0.0072 + 980 = 987.2,
// and z 2000 becomes 2000 x 0.007 + 460 = 474.
TEST_F(HudTest, CourseMapShowsTheRiderAndWhereTheCameraLooks) {
    LoadLevelText("slope.lvl", LevelText(""));
    auto& g = G();
    g.riderX = 1000;
    g.riderZ = 2000;
    g.viewNearX = 1100;
    g.viewNearZ = 2000;
    auto draws = HudFrame();
    EXPECT_TRUE(Shows(draws, "scrmap"));
    bool circle = false, line = false;
    for (const eng::Draw2D& d : draws) {
        if (d.kind == eng::Draw2D::Kind::kCircle) {
            circle = true;
            EXPECT_FLOAT_EQ(d.x1, 1000 * 0.0072f + 980);
            EXPECT_FLOAT_EQ(d.y1, 2000 * 0.007f + 460);
            EXPECT_EQ(d.segments, 12);
            EXPECT_EQ(d.colors[0], Rgba(0, 1, 0, 1));
        }
        // The view line ends at the rider, so its second point tells it from the other lines. The
        // exact comparison works because both sides come from the same float arithmetic.
        if (d.kind == eng::Draw2D::Kind::kLine && d.x2 == 1000 * 0.0072f + 980) {
            line = true;
            EXPECT_FLOAT_EQ(d.x1, 1100 * 0.0072f + 980);
        }
    }
    EXPECT_TRUE(circle);
    EXPECT_TRUE(line);
    g.inMenu = true;
    draws = HudFrame();
    EXPECT_FALSE(Shows(draws, "scrmap"));
    EXPECT_FALSE(Shows(draws, "crosshair"));
}

// Each word's offset is the width of the words before it: Crail takes 195, To takes 60, and Method
// brings the total to 430. The centred start is (1024 - 430) / 2 = 297, where the words already
// stand, so they don't move during the frame.
TEST_F(HudTest, CrailToMethodIsLaidOutAndCentred) {
    auto& g = G();
    g.trickName1 = "Crail";
    g.trickName2 = "Method";
    g.landingTime = TimeOfDay();
    g.trickTextX = 297;
    auto draws = HudFrame();
    EXPECT_EQ(g.trickTextWidth, 430);
    EXPECT_EQ(g.grab1WordOffset, 0);
    EXPECT_EQ(g.toWordOffset, 195);
    EXPECT_EQ(g.grab2WordOffset, 255);
    EXPECT_FLOAT_EQ(g.trickTextX, 297);
    auto crail = Pictures(draws, "Crail"), to = Pictures(draws, "To"), method = Pictures(draws, "Method");
    ASSERT_EQ(crail.size(), 1u);
    ASSERT_EQ(to.size(), 1u);
    ASSERT_EQ(method.size(), 1u);
    EXPECT_FLOAT_EQ(crail[0].x1, 297);
    // The pictures are wider than the room their words take, so they overlap: Crail's reaches 553
    // although To starts at 492.
    EXPECT_FLOAT_EQ(crail[0].x2, 297 + 256);
    EXPECT_FLOAT_EQ(to[0].x1, 297 + 195);
    EXPECT_FLOAT_EQ(to[0].x2, 297 + 195 + 64);
    EXPECT_FLOAT_EQ(method[0].x1, 297 + 255);
    EXPECT_FLOAT_EQ(crail[0].y1, 614.4f);
    EXPECT_FLOAT_EQ(crail[0].y2, 646.4f);
}

// A spin of 7 radians is just over one turn, hence 360. The words use blurred pictures while they
// move and sharp ones once they stand still.
TEST_F(HudTest, TrickWordsSlideInBlurredHoldAndSlideOut) {
    auto& g = G();
    g.spinTotal = 7;
    g.flipTotal = 200;  // a 360 Backflip: 105 + 215 wide
    g.landingTime = TimeOfDay();
    g.trickTextX = -1000;
    auto draws = HudFrame();
    EXPECT_FLOAT_EQ(g.trickTextX, -900);
    EXPECT_TRUE(Shows(draws, "blur360"));
    EXPECT_FLOAT_EQ(Pictures(draws, "blurBackflip")[0].x1, -900 + 105);
    float centre = (1024 - 320) * 0.5f;
    int frames = 1;
    // The comparison can be exact because the position is set to the centre once passed: 14 steps
    // lead from -1000 to 400, beyond 352, and the fifteenth frame puts it at 352. The limit of 100
    // ends the loop if that never happens.
    while (g.trickTextX != centre && frames < 100) {
        draws = HudFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 15) << "14 steps of 100 pass the middle, the next frame holds it there";
    EXPECT_TRUE(Shows(draws, "360"));
    EXPECT_TRUE(Shows(draws, "Backflip"));
    // The hold lasts 320 x 0.006 + 1 s after the landing, then the words leave.
    while (TimeOfDay() < g.landingTime + 320 * 0.006f + 1 + 0.05f) HudFrame();
    HudFrame();
    EXPECT_GT(g.trickTextX, centre);
}

// A combo needs the landing and the kill to fall together, so both get the same time and both
// words start at their centres, 297 and 459.5.
TEST_F(HudTest, AKillAtTheSameLandingShowsComboAndHoldsBothLonger) {
    auto& g = G();
    g.trickName1 = "Crail";
    g.trickName2 = "Method";
    g.landingTime = static_cast<float>(Int(TimeOfDay())) + 0.1f;
    eng::SetScriptClock(g.landingTime);
    // The script clock was just moved, so the clock's last time is set again to match it.
    g.clockLastTime = TimeOfDay();
    g.trickTextX = 297;
    g.killName = "Kill";
    g.killAnnounce = true;
    g.killAnnounceTime = g.landingTime;
    g.killTextWidth = 105;
    g.killTextX = (1024 - 105) * 0.5f;
    g.comboBrightening = true;
    g.comboAlpha = 0.5f;
    auto draws = HudFrame();
    auto combo = Pictures(draws, "Combo");
    ASSERT_EQ(combo.size(), 1u);
    EXPECT_FLOAT_EQ(combo[0].x1, 256);
    EXPECT_FLOAT_EQ(combo[0].y2, 721);
    // One frame of brightening adds 0.2 to the alpha of 0.5.
    EXPECT_EQ(combo[0].colors[3], Rgba(1, 1, 1, 0.7f));
    // The extra hold grows with both widths: 535 x 0.003 = 1.605 s. Added to the kill's own 1.63
    // s, it covers the 2.5 s tested below.
    EXPECT_FLOAT_EQ(g.comboExtraTime, (430 + 105) * 0.003f);
    EXPECT_TRUE(Shows(draws, "SingleKill"));

    // Past the kill's own hold (105 x 0.006 + 1 s) both words still stand in the middle.
    eng::SetScriptClock(g.landingTime + 2.5f);
    draws = HudFrame();
    EXPECT_FLOAT_EQ(g.trickTextX, 297);
    EXPECT_FLOAT_EQ(g.killTextX, (1024 - 105) * 0.5f);
    EXPECT_TRUE(Shows(draws, "Combo"));
}

// The kill and the landing share a time here as well, but without a spin, flip or grab the trick
// text has no width, and that must rule out the combo and its extra hold. The start at 512 is the
// centre for a width of 0.
TEST_F(HudTest, ALandingWithoutATrickDrawsNoWordsAndNoCombo) {
    auto& g = G();
    g.landingTime = TimeOfDay();
    g.trickTextX = 512;
    g.killAnnounce = true;
    g.killName = "Kill";
    g.killAnnounceTime = g.landingTime;
    g.killTextWidth = 105;
    g.killTextX = (1024 - 105) * 0.5f;
    auto draws = HudFrame();
    EXPECT_EQ(g.trickTextWidth, 0);
    EXPECT_FALSE(Shows(draws, "Combo"));
    EXPECT_FLOAT_EQ(g.comboExtraTime, 0);
    for (const char* word : {"360", "Backflip", "To", "Crail"}) EXPECT_FALSE(Shows(draws, word));
}

TEST_F(HudTest, KillAnnouncementEndsAndClearsItself) {
    auto& g = G();
    g.killName = "Headshot";
    g.killAnnounce = true;
    g.killAnnounceTime = TimeOfDay();
    g.killTextX = -1000;
    auto draws = HudFrame();
    EXPECT_FLOAT_EQ(g.killTextWidth, 235);
    EXPECT_TRUE(Shows(draws, "blurHeadshot"));
    EXPECT_FLOAT_EQ(Pictures(draws, "blurHeadshot")[0].y1, 649.4f);
    // The end depends on the width: 1 + 235 x 0.04 = 10.4 s for this word. Moving the clock to
    // 10.5 s makes the next frame clear both the flag and the name.
    eng::SetScriptClock(g.killAnnounceTime + 1 + 235 * 0.04f + 0.1f);
    HudFrame();
    EXPECT_FALSE(g.killAnnounce);
    EXPECT_EQ(g.killName, "");
}

TEST_F(HudTest, CreditsOnlyInScreenshotsAndTheMainMenu) {
    auto& g = G();
    EXPECT_FALSE(Shows(HudFrame(), "credits"));
    g.screenshotRequested = true;
    EXPECT_TRUE(Shows(HudFrame(), "credits"));
    // The screenshot request is withdrawn first, so that the credits below come from the missing
    // level file alone.
    g.screenshotRequested = false;
    g.levelFile = "";
    auto credits = Pictures(HudFrame(), "credits");
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_FLOAT_EQ(credits[0].x1, 10);
    EXPECT_FLOAT_EQ(credits[0].y1, 700);
}

// Keeps the draw order, since the overlay tests find a line by its index. The HUD's own digits are
// pictures and are left out.
std::vector<eng::Draw2D> Texts(const std::vector<eng::Draw2D>& draws) {
    std::vector<eng::Draw2D> out;
    for (const eng::Draw2D& d : draws)
        if (d.kind == eng::Draw2D::Kind::kText) out.push_back(d);
    return out;
}

TEST_F(HudTest, F1HeldFlickersTheOverlayAndAShortPressTogglesIt) {
    auto& g = G();
    eng::ScriptKey(59, true);
    std::vector<bool> on;
    for (int i = 0; i < 4; ++i) {
        HudFrame();
        on.push_back(g.debugOverlay);
    }
    // While the key is held the overlay switches at each frame, so four frames end with it off.
    EXPECT_THAT(on, ElementsAre(true, false, true, false));
    eng::ScriptKey(59, false);
    // A frame with the key up separates the two presses. The single frame of the second press then
    // switches the overlay on, and it has to stay on after the key is released.
    HudFrame();
    eng::ScriptKey(59, true);
    auto draws = HudFrame();
    eng::ScriptKey(59, false);
    for (int i = 0; i < 3; ++i) draws = HudFrame();
    EXPECT_TRUE(g.debugOverlay);
    auto texts = Texts(draws);
    ASSERT_EQ(texts.size(), 9u);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_FLOAT_EQ(texts[i].x1, 3);
        EXPECT_FLOAT_EQ(texts[i].y1, 40 + 15 * static_cast<float>(i));
        EXPECT_EQ(texts[i].texture, "basic");
    }
}

// The slope is rounded down, 12.7 to 12 and -3.5 to -4, whereas the other numbers are rounded to
// two decimals with halves going to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38. These
// fractions are exact in binary, so they are true halves. Uphill and downhill differ by colour,
// red for positive and green for negative, with black for zero.
TEST_F(HudTest, DebugOverlayLinesRoundHalvesToEvenAndColourTheSlope) {
    auto& g = G();
    g.debugOverlay = true;
    g.airborne = true;
    g.currentAnim = "Jumping";
    g.enemyAnim(1) = "Aim";
    g.enemyAnim(2) = "Roll";
    g.ang = 0.125f;
    g.turnchar = -2.375f;
    struct Case {
        float slope, timeElapsed;
        std::string slopeText, timeText;
        int32_t colour;
    } cases[] = {
        {12.7f, 0.125f, "Slope = 12\xC2\xB0", "TimeElapsed = 0.12", Rgba(1, 0, 0, 0.8f)},
        {-3.5f, 0.375f, "Slope = -4\xC2\xB0", "TimeElapsed = 0.38", Rgba(0, 0.4f, 0, 0.8f)},
        {0, 1, "Slope = 0\xC2\xB0", "TimeElapsed = 1", Rgba(0, 0, 0, 0.8f)},
    };
    for (const Case& c : cases) {
        g.Slope = c.slope;
        g.TimeElapsed = c.timeElapsed;
        auto texts = Texts(HudFrame());
        ASSERT_EQ(texts.size(), 9u);
        EXPECT_EQ(texts[0].text, c.slopeText);
        EXPECT_EQ(texts[0].colors[0], c.colour);
        EXPECT_EQ(texts[1].text, c.timeText);
        EXPECT_EQ(texts[3].text, "airborne = True");
        EXPECT_EQ(texts[4].text, "currentAnim = Jumping");
        EXPECT_EQ(texts[5].text, "ang = 0.12");
        EXPECT_EQ(texts[6].text, "turnchar = -2.38");
        EXPECT_EQ(texts[7].text, "enemyAnim 1 = Aim");
        EXPECT_EQ(texts[8].text, "enemyAnim 2 = Roll");
        EXPECT_THAT(texts[2].text, ::testing::StartsWith("Triangles Per Second = "));
    }
}

// Fog starts switched on, so the second frame shows that drawing turns it off and that sky type 1
// doesn't bring it back, while type 0 does.
TEST_F(HudTest, FogIsOffWhileTheHudDrawsAndBackOnForFogLevels) {
    auto& g = G();
    g.skyType = 0;
    g.atmosphere.EnableFog(true);
    HudFrame();
    EXPECT_TRUE(eng::TheWorld().atmosphere.fogEnabled);
    g.skyType = 1;
    HudFrame();
    EXPECT_FALSE(eng::TheWorld().atmosphere.fogEnabled);
}

}  // namespace
