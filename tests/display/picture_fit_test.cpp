#include "sdl_gl/picture_target.h"

#include <gtest/gtest.h>

namespace {

using eng::sdlgl::FitPicture;
using eng::sdlgl::ViewRect;

TEST(FitPicture, KeepsTheAspectWithCentredBars) {
    const struct {
        int windowWidth, windowHeight;
        ViewRect expected;
    } cases[] = {
        {1024, 768, {0, 0, 1024, 768}},     // exact fit
        {1920, 1080, {240, 0, 1440, 1080}}, // wide screen: bars left and right
        {1280, 1024, {0, 32, 1280, 960}},   // 5:4: bars above and below
        {800, 600, {0, 0, 800, 600}},       // smaller, same aspect
        {2560, 1080, {560, 0, 1440, 1080}}, // ultra-wide
        {1025, 768, {0, 0, 1024, 768}},     // one spare column: no bar wider than the rounding
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitPicture(1024, 768, c.windowWidth, c.windowHeight), c.expected)
            << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(FitPicture, AnEmptyWindowShowsNothing) {
    EXPECT_EQ(FitPicture(1024, 768, 0, 768), ViewRect{});
    EXPECT_EQ(FitPicture(1024, 768, 1024, 0), ViewRect{});
}

}  // namespace
