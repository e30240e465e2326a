// Numbers a script command cannot hold are refused with the line, never
// converted into something undefined.
#include <gmock/gmock.h>

#include "frame/script.h"

using ::testing::HasSubstr;

namespace {

TEST(ScriptInput, NumbersOutOfTheirCommandsRangeAreRefusedNamingTheLine) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"frames 2555555555555555555555555555555555555555", "frames needs a whole number"},
        {"frames 2147483648", "frames needs a whole number"},
        {"mouse 1e30 0", "mouse needs two whole numbers"},
        {"wheel -2147483649", "wheel needs one whole number"},
        {"cursor 10", "cursor needs two numbers"},
        {"cursor 10 nan", "cursor needs two numbers"},
        {"clock nan", "clock needs one number"},
        {"frame-ms inf", "frame-ms needs one number"},
        {"set enemyHealth(99999999999) 1", "enemyHealth"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error = ParseScriptText(std::string("frames 1\n") + c.line + "\n", "odd.script");
        EXPECT_THAT(error, HasSubstr("odd.script line 2"));
        EXPECT_THAT(error, HasSubstr(c.error));
    }
    // The outermost values that still fit are accepted: both ends of the int range, and for the
    // seed 2^53 - 1, up to which a double holds every whole number exactly.
    EXPECT_EQ(ParseScriptText("seed 9007199254740991\nframes 2147483647\nmouse -2147483648 5\n", "fine.script"), "");
}

}  // namespace
