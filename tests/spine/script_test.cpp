/*
 * Checks the script parser by itself, with no game running. ParseScriptText returns an empty
 * string for a script it accepts and otherwise a message naming the script and the line, so one
 * test expects silence and the other pairs faulty scripts with part of their message.
 */
#include <gmock/gmock.h>

#include "frame/script.h"

namespace {

using ::testing::HasSubstr;

TEST(ScriptParser, AcceptsEveryCommand) {
    // The clock and seed lines must come before the first frames line. A # inside quotes belongs
    // to the value, so the level name stays whole. Index 50 is accepted here, while 51 is refused
    // in the next test.
    const char* text =
        "# a comment line\n"
        "clock 3600\n"
        "seed 7\n"
        "frame-ms 16.5\n"
        "key 28 down   # Enter\n"
        "mouse -5 3\n"
        "button 1 down\n"
        "wheel -120\n"
        "cursor 512 383.5\n"
        "frames 2\n"
        "set riderX 12.5\n"
        "set levelFile \"My Level #2.lvl\"\n"
        "set enemyHealth(3) 4\n"
        "dump riderX enemyHealth enemyHealth(50) currentAnim\n"
        "draws\n"
        "sounds\n"
        "key 28 up\n"
        "quit\n";
    EXPECT_EQ(ParseScriptText(text, "ok.txt"), "");
}

TEST(ScriptParser, ErrorsNameTheScriptAndTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (Case c : {
             Case{"frames 1\njump\n", "ok.txt line 2: unknown command \"jump\""},
             {"dump noSuchField\n", "line 1"},
             {"dump noSuchField\n", "noSuchField"},
             {"set enemyHealth(51) 1\n", "line 1"},
             {"set riderX\n", "set needs a field and a value"},
             {"key 300 down\n", "key code"},
             {"key 28 sideways\n", "down or up"},
             {"button 3 down\n", "button needs 1 or 2"},
             {"frames 0\n", "at least 1"},
             {"frames 1.5\n", "whole number"},
             {"frames 1\nclock 100\n", "line 2: clock is allowed only before the first frame"},
             {"frames 1\nseed 3\n", "line 2: seed"},
             {"set levelFile \"open\n", "unterminated string"},
             {"draws now\n", "takes no arguments"},
         }) {
        EXPECT_THAT(ParseScriptText(c.text, "ok.txt"), HasSubstr(c.message)) << c.text;
    }
}

}  // namespace
