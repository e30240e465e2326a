#include <gtest/gtest.h>
TEST(Playthrough, Pending) {}
