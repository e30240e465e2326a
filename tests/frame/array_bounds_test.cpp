/*
 * Checks that the state record's arrays accept both ends of their bounds and that one step outside
 * ends the process with code 1. The lower bound differs by array: 0 is an element of enemyHealth
 * but out of range for enemyActor and trees.
 */
#include <gtest/gtest.h>

#include "state/game_state.h"

namespace {

class ArrayBoundsTest : public ::testing::Test {
protected:
    // The tests share one record through G(), and the zero checks on neighbouring elements rely on
    // this reset.
    void SetUp() override { ResetGameStateForTests(); }
};

TEST_F(ArrayBoundsTest, BothEndsOfTheDeclaredBoundsAreElements) {
    GameState& g = G();
    g.enemyHealth(0) = 1;
    g.enemyHealth(50) = 2;
    g.trees(1).x = 3.5f;
    g.trees(800).x = 4.5f;
    g.menuItemConfirms(20) = true;
    EXPECT_EQ(g.enemyHealth(0), 1);
    EXPECT_EQ(g.enemyHealth(50), 2);
    EXPECT_EQ(g.trees(1).x, 3.5f);
    EXPECT_EQ(g.trees(800).x, 4.5f);
    EXPECT_TRUE(g.menuItemConfirms(20));
    // The two ends are separate elements, not aliases of each other.
    EXPECT_EQ(g.enemyHealth(49), 0);
    EXPECT_EQ(g.trees(2).x, 0.0f);
}

using ArrayBoundsDeathTest = ArrayBoundsTest;

TEST_F(ArrayBoundsDeathTest, IndexJustOutsideEndsTheProgramNamingArrayAndIndex) {
    GameState& g = G();
    // The statement runs in a child process, so its exit does not end the test run.
    EXPECT_EXIT(g.enemyHealth(51) = 1, ::testing::ExitedWithCode(1), "index 51 .*enemyHealth");
    EXPECT_EXIT(g.enemyHealth(-1) = 1, ::testing::ExitedWithCode(1), "index -1 .*enemyHealth");
    EXPECT_EXIT((void)g.treeMesh(801), ::testing::ExitedWithCode(1), "index 801 .*treeMesh");
    EXPECT_EXIT((void)g.enemyActor(0), ::testing::ExitedWithCode(1), "index 0 .*enemyActor");
    const GameState& read = g;
    EXPECT_EXIT((void)read.trees(0).x, ::testing::ExitedWithCode(1), "index 0 .*trees");
}

}  // namespace
