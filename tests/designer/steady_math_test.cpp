// The designer's own trigonometry: as close to the true values as the C
// library's, over the angles and slopes courses use, and with the signs and
// quadrants the C library gives.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "designer/steady_math.h"

namespace {

using namespace designer;

TEST(SteadyMath, SineAndCosineMatchTheTrueValuesOverManyTurns) {
    // About 111 turns each way, so the handling of large angles is tested too. The odd step keeps
    // the samples from falling on the same points of each turn.
    for (double x = -700; x <= 700; x += 0.0137) {
        EXPECT_NEAR(SteadySin(x), std::sin(x), 4e-15) << x;
        EXPECT_NEAR(SteadyCos(x), std::cos(x), 4e-15) << x;
    }
    EXPECT_EQ(SteadySin(0.0), 0.0);
    EXPECT_EQ(SteadyCos(0.0), 1.0);
    EXPECT_TRUE(std::isnan(SteadySin(INFINITY)));
}

TEST(SteadyMath, ArcTangentMatchesInEveryQuadrant) {
    for (double t = -50; t <= 50; t += 0.00731) EXPECT_NEAR(SteadyAtan(t), std::atan(t), 2e-16 * 8) << t;
    EXPECT_NEAR(SteadyAtan(1e300), std::atan(1e300), 1e-15);
    EXPECT_EQ(SteadyAtan(0.0), 0.0);
    // Stops at 3.1, short of pi, where the result jumps between pi and -pi and the last bit of y
    // would decide the sign.
    for (double a = -3.1; a <= 3.1; a += 0.013)
        for (double r : {1e-3, 1.0, 5000.0}) {
            double y = r * std::sin(a), x = r * std::cos(a);
            EXPECT_NEAR(SteadyAtan2(y, x), std::atan2(y, x), 4e-15) << y << ", " << x;
        }
    struct Case { double y, x, expected; };
    // On the axes and at the origin y / x is zero, infinite or undefined, so the quotient alone
    // cannot give these answers.
    for (Case c : {Case{0, 1, 0}, Case{1, 0, std::numbers::pi / 2}, Case{-1, 0, -std::numbers::pi / 2}, Case{0, -1, std::numbers::pi}, Case{0, 0, 0}})
        EXPECT_NEAR(SteadyAtan2(c.y, c.x), c.expected, 1e-15) << c.y << ", " << c.x;
}

TEST(SteadyMath, FloatHelpersRoundTheDoubleResultOnce) {
    for (float x = -40; x < 40; x += 0.37f) {
        EXPECT_EQ(Sin(x), float(SteadySin(x)));
        // The argument stays within 1.2, clear of the pole at pi / 2.
        EXPECT_NEAR(Tan(x * 0.03f), std::tan(x * 0.03f), 1e-6f * (1 + std::fabs(std::tan(x * 0.03f))));
        EXPECT_NEAR(Hypot(x, 3 * x + 1), std::hypot(x, 3 * x + 1), 1e-6f * std::hypot(x, 3 * x + 1));
    }
}

}  // namespace
