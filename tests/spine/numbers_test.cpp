/*
 * Pins down the numeric helpers: rounding into 16-bit and 32-bit range, floor, sign, seeded random
 * numbers and the time of day. Most tests call the helpers directly, while the clock test uses the
 * headless fixture because its scripted time moves on as frames are rendered.
 */
#include <gtest/gtest.h>

#include "engine/context.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "headless_game.h"

namespace {

TEST(Numbers, WholeNumbersRoundHalvesToEven) {
    struct Case {
        double in;
        int out;
    };
    for (Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2},
                   {2.5001, 3}, {-2.5001, -3}, {32767.4, 32767}, {-32768.4, -32768}}) {
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
        EXPECT_EQ(CLng(c.in), c.out) << c.in;
    }
    // The tie lies between 2147483646 and 2147483647; the even one wins, so the result still fits
    // 32 bits.
    EXPECT_EQ(CLng(2147483646.5), 2147483646);
}

TEST(Numbers, IntIsFloorAndSgnHasThreeValues) {
    EXPECT_EQ(Int(2.9), 2);
    EXPECT_EQ(Int(-0.5), -1);
    EXPECT_EQ(Int(-2.0), -2);
    EXPECT_EQ(Sgn(-0.1), -1);
    EXPECT_EQ(Sgn(0.0), 0);
    EXPECT_EQ(Sgn(7.0), 1);
}

TEST(NumbersDeathTest, OverflowEndsTheProgramWithAMessage) {
    // A tie whose even neighbour is 32768, one past the 16-bit maximum.
    EXPECT_EXIT(CInt(32767.5), ::testing::ExitedWithCode(1), "overflow");
    EXPECT_EXIT(CInt(-40000), ::testing::ExitedWithCode(1), "overflow");
    EXPECT_EXIT(CLng(3e9), ::testing::ExitedWithCode(1), "overflow");
}

TEST(Numbers, RndIsSeededAndStaysBelowOne) {
    SeedRnd(42);
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i) first.push_back(Rnd());
    SeedRnd(42);
    for (int i = 0; i < 1000; ++i) {
        float r = Rnd();
        EXPECT_EQ(r, first[static_cast<size_t>(i)]);
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 1.0f);
    }
    double sum = 0;
    for (float r : first) sum += r;
    EXPECT_NEAR(sum / 1000, 0.5, 0.05);
}

using Clock = HeadlessGame;

TEST_F(Clock, TimeOfDayKeepsCountingPastMidnight) {
    // Half a second before midnight at 86400; two frames of 1000 ms must give 86401.5, not wrap to
    // 1.5.
    eng::SetScriptClock(86399.5);
    eng::SetScriptFrameMs(1000);
    float before = TimeOfDay();
    G().engine.RenderToScreen();
    G().engine.RenderToScreen();
    EXPECT_FLOAT_EQ(before, 86399.5f);
    EXPECT_FLOAT_EQ(TimeOfDay(), 86401.5f);
}

}  // namespace
