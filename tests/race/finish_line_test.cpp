// Crossing the finish line: the clock stops at the moment the rider passed
// between the posts going down, worked out within the frame, and stays there.
#include <cmath>
#include <functional>

#include "engine/context.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/screens.h"
#include "world/world.h"
#include "race/finish_line.h"
#include "world_fixture.h"

namespace {

constexpr float kDown = 1.5707963f;  // the gate is crossed going down +z

struct Crossing {
    const char* what;
    float fromX, fromZ, toX, toZ;
    std::function<void()> arrange;
    bool finishes;
    float time;  // the stopped clock
    friend void PrintTo(const Crossing& c, std::ostream* os) { *os << c.what; }
};

class FinishLineTest : public WorldTest, public ::testing::WithParamInterface<Crossing> {
protected:
    // A gate 400 wide at z = 1000 across a course running down +z; the clock
    // at 1:02.50 when the frame began, 0.04 s ago.
    void SetUp() override {
        WorldTest::SetUp();
        auto& g = G();
        g.finishCount = 1;
        g.finishX = 500, g.finishZ = 1000, g.finishHeading = kDown, g.finishWidth = 400;
        g.health = 1;
        eng::SetScriptClock(50000);
        g.clockMinutes = 1;
        g.clockSeconds = 2.5f;
        g.clockLastTime = TimeOfDay() - 0.04f;
    }
};

TEST_P(FinishLineTest, StopsTheClockOnlyForADownhillPassBetweenThePosts) {
    const Crossing& c = GetParam();
    auto& g = G();
    g.raceLastX = c.fromX, g.raceLastZ = c.fromZ;
    g.riderX = c.toX, g.riderZ = c.toZ;
    if (c.arrange) c.arrange();
    ASSERT_TRUE(RacingToTheFinish());
    CrossFinishLine();
    EXPECT_EQ(g.raceFinished, c.finishes);
    EXPECT_FLOAT_EQ(g.raceLastX, c.toX) << "the next frame starts where this one ended";
    if (!c.finishes) return;
    EXPECT_FLOAT_EQ(g.finishTime, c.time);
    EXPECT_FLOAT_EQ(RunClockSeconds(), c.time) << "the clock shows the time of the crossing";
    EXPECT_FALSE(RacingToTheFinish());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishLineTest,
    ::testing::Values(
        // A quarter of the frame's way to the line: a quarter of its 0.04 s.
        Crossing{"straight down the middle", 500, 990, 500, 1030, nullptr, true, 62.51f},
        Crossing{"on the line at the frame's end", 500, 960, 500, 1000, nullptr, true, 62.54f},
        Crossing{"aslant near a post", 640, 980, 700, 1020, nullptr, true, 62.52f},
        Crossing{"outside the left post", 250, 990, 250, 1030, nullptr, false, 0},
        Crossing{"outside the right post", 720, 990, 760, 1030, nullptr, false, 0},
        Crossing{"going up through the gate", 500, 1030, 500, 990, nullptr, false, 0},
        Crossing{"wholly before the line", 500, 900, 500, 990, nullptr, false, 0},
        Crossing{"wholly past the line", 500, 1001, 500, 1040, nullptr, false, 0},
        Crossing{"put back on the course past it", 500, 400, 500, 1100, nullptr, false, 0},
        Crossing{"paused, no time passes", 500, 990, 500, 1030, [] { G().gamePaused = true; }, true, 62.5f},
        Crossing{"in the second minute's first frame", 500, 990, 500, 1030,
                 [] { G().clockMinutes = 2, G().clockSeconds = 0; }, true, 120.01f}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

class FinishedRunTest : public WorldTest {};

TEST_F(FinishedRunTest, AfterTheFinishTheClockStandsAndTheHandsAreOff) {
    LoadEverything();
    LoadLevelText("Gate.lvl", LevelText("< FINISH >\n1\n100,0,400,1.5707963,300\n"));
    auto& g = G();
    ResetRun();
    EXPECT_FLOAT_EQ(g.raceLastZ, g.startZ) << "a run's first motion starts at the start";
    g.raceFinished = true;
    g.finishTime = 12.34f;
    g.clockSeconds = 12.34f;
    g.clockLastTime = TimeOfDay() - 0.5f;
    DrawHud();
    EXPECT_FLOAT_EQ(g.clockSeconds, 12.34f) << "the clock does not count past the finish";
    g.jumpHeld = g.leftHeld = g.fireHeld = g.tailHeld = true;
    LetGoAfterFinish();
    EXPECT_FALSE(g.jumpHeld || g.leftHeld || g.fireHeld || g.tailHeld);
    // A new run races again.
    ResetRun();
    EXPECT_FALSE(g.raceFinished);
    EXPECT_TRUE(RacingToTheFinish());
}

}  // namespace
