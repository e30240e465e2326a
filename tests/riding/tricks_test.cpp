/*
 * Checks how landings and kills turn into points. A test describes a finished flight or a kill in
 * the shared state, clears the matching scored flag to mark it as pending, and calls
 * ScoreTricksAndKills, which adds the points and sets the flag again. Scores and the names of the
 * last grabs carry over between calls, so the order of the landings within a test matters.
 */
#include <gmock/gmock.h>

#include "rider/rider.h"
#include "riding_fixture.h"

namespace {

class TrickScoring : public RidingWorld {
protected:
    void SetUp() override {
        RidingWorld::SetUp();
        auto& g = G();
        g.trickScore = 0;
        g.killScore = 0;
        // True means that nothing is waiting to be scored, so a test starts without a pending
        // flight or kill.
        g.trickScored = true;
        g.killScored = true;
    }
    // A clean landing of a flight with the given totals and grabs.
    void Land(float spin, float flip, const char* grab1 = "", const char* grab2 = "", float hold = 0) {
        auto& g = G();
        g.spinTotal = spin;
        g.flipTotal = flip;
        g.trickName1 = grab1;
        g.trickName2 = grab2;
        g.grabBonus = hold;
        g.trickScored = false;
    }
    // Returns the points of this landing alone, so totals from earlier landings don't disturb the
    // check.
    int Gain(float spin, float flip, const char* grab1 = "", const char* grab2 = "", float hold = 0) {
        int before = G().trickScore;
        Land(spin, flip, grab1, grab2, hold);
        ScoreTricksAndKills();
        return G().trickScore - before;
    }
};

TEST_F(TrickScoring, SpinAndFlipBounds) {
    // The sign doesn't count: a spin of -5 earns 150 like 3.11. The paying ranges don't touch: 9.4
    // earns nothing, 9.42 earns 300. Spin and flip add up, so 9.42 with -400 gives 300 + 250 =
    // 550.
    struct Case {
        float spin, flip;
        int points;
    } cases[] = {
        {0, 0, 0},        {3.1f, 0, 0},     {3.11f, 0, 150},   {-5, 0, 150},   {9.4f, 0, 0},
        {9.42f, 0, 300},  {-15.6f, 0, 300}, {15.7f, 0, 0},     {15.8f, 0, 600}, {40, 0, 600},
        {0, 180, 0},      {0, 180.5f, 250}, {0, -181, 250},    {9.42f, -400, 550},
    };
    for (const Case& c : cases) {
        G().lastTrickName1 = "";
        G().lastTrickName2 = "";
        EXPECT_EQ(Gain(c.spin, c.flip), c.points) << "spin " << c.spin << " flip " << c.flip;
        EXPECT_TRUE(G().trickScored);
    }
}

TEST_F(TrickScoring, GrabsEarnAVarietyBonusOverThePreviousLanding) {
    auto& g = G();
    // Each expected value depends on the landing before it, so these lines can't be reordered.
    EXPECT_EQ(Gain(0, 0, "Crail"), 100);
    EXPECT_EQ(Gain(0, 0, "Crail"), 50);  // the same grab again
    EXPECT_EQ(g.lastTrickName1, "Crail");
    EXPECT_EQ(Gain(0, 0, "Method", "Crail"), 100 + 100);  // the second equals the last first grab
    EXPECT_EQ(Gain(0, 0, "Iguana", "Iguana"), 100 + 100);  // equal to this flight's first
    // The previous flight was Iguana twice, so both grabs are new and earn their full 100 and 200.
    EXPECT_EQ(Gain(0, 0, "Crail", "Tailgrab"), 100 + 200);
    EXPECT_EQ(g.lastTrickName2, "Tailgrab");
}

TEST_F(TrickScoring, HoldingAGrabScoresSixtyASecondRoundedHalfToEven) {
    auto& g = G();
    g.grabbing = true;
    g.grabBonus = 0;
    // Thirty calls stand for one second, so each adds 2 points of hold.
    for (int frame = 0; frame < 30; ++frame) ScoreTricksAndKills();
    EXPECT_FLOAT_EQ(g.grabBonus, 60);
    // Switched off so that the scoring calls below add no more hold points of their own.
    g.grabbing = false;
    EXPECT_EQ(Gain(0, 0, "", "", 60), 60);
    // Both 2.5 and 3.5 are exact in binary, so these are true ties, and each goes to the even
    // neighbour.
    EXPECT_EQ(Gain(0, 0, "", "", 2.5f), 2);
    EXPECT_EQ(Gain(0, 0, "", "", 3.5f), 4);
    // Scoring leaves the hold time for the next take-off to clear.
    EXPECT_FLOAT_EQ(g.grabBonus, 3.5f);
}

TEST_F(TrickScoring, AKillOnTheGroundScoresOnceUntripled) {
    auto& g = G();
    struct Case {
        const char* label;
        int points;
    } cases[] = {{"Kill", 200}, {"DoubleKill", 600}, {"Headshot", 400}};
    for (const Case& c : cases) {
        // killScore keeps growing from case to case, so the difference is compared.
        int before = g.killScore;
        g.killName = c.label;
        g.killScored = false;
        ScoreTricksAndKills();
        EXPECT_EQ(g.killScore - before, c.points) << c.label;
        EXPECT_TRUE(g.killScored);
        // With the flag set again, a second call must add nothing.
        ScoreTricksAndKills();
        EXPECT_EQ(g.killScore - before, c.points) << c.label;
    }
    EXPECT_EQ(g.trickScore, 0);
}

TEST_F(TrickScoring, AKillInTheAirMakesTheLandingACombo) {
    auto& g = G();
    // Differs from both grabs below, so they earn the full 100 and 200.
    g.lastTrickName1 = "Method";
    g.lastTrickName2 = "";
    Land(16.0f, 200, "Crail", "Nuclear", 33);
    g.killName = "Kill";
    g.killScored = false;
    ScoreTricksAndKills();
    // (600 + 250 + 100 + 200 + 33) x 3 and 200 x 3.
    EXPECT_EQ(g.trickScore, 1183 * 3);
    EXPECT_EQ(g.killScore, 600);
    EXPECT_TRUE(g.trickScored);
    EXPECT_TRUE(g.killScored);

    // A landing worth nothing still makes the combo: the kill earns 600 * 3 = 1800, while the
    // trick score stays put.
    Land(0, 0, "", "", 0);
    g.killName = "DoubleKill";
    g.killScored = false;
    ScoreTricksAndKills();
    EXPECT_EQ(g.trickScore, 1183 * 3);
    EXPECT_EQ(g.killScore, 600 + 1800);
}

TEST_F(TrickScoring, ScoresStopAtTheLargestSixteenBitValue) {
    auto& g = G();
    g.trickScore = 32600;
    // The flight is worth 600 + 250 + 100 + 200 + 50 = 1200, but just 167 fit below the limit.
    EXPECT_EQ(Gain(20, 200, "Crail", "Method", 50), 32767 - 32600);
    EXPECT_EQ(g.trickScore, 32767);
    EXPECT_EQ(Gain(20, 0), 0);

    // The limit also holds after tripling: 32000 + 1800 and 32500 + 1800 would both pass 32767.
    g.trickScore = 32000;
    Land(20, 0);
    g.killScore = 32500;
    g.killName = "DoubleKill";
    g.killScored = false;
    ScoreTricksAndKills();
    EXPECT_EQ(g.trickScore, 32767);
    EXPECT_EQ(g.killScore, 32767);
}

}  // namespace
