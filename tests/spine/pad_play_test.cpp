// A game pad plays the game: the real program, headless, driven once by the
// keyboard and mouse and once by a script's pad doing the same, through the
// menus to a course, riding, jumping, grabbing, shooting, switching weapon,
// pausing and resuming. A pad button acts as the bound key does, so the two
// sessions must come out the same, field for field.
#include <regex>
#include <string>

#include <gmock/gmock.h>

#include "program_runner.h"

namespace {

// One session, with each input written as "<keyboard>|<pad>".
constexpr const char* kSession = R"(
frames 40
dump menuScreen
key 28 down|pad a down
frames 2
key 28 up|pad a up
frames 40
dump menuScreen listSelection
key 208 down|pad down down
frames 3
key 208 up|pad down up
frames 10
key 28 down|pad a down
frames 2
key 28 up|pad a up
frames 120
dump levelFile inMenu riderX riderZ speed
key 42 down|pad rb down
frames 40
key 42 up|pad rb up
dump riderX riderZ speed
key 203 down|pad-axis leftx -32767
frames 20
key 203 up|pad-axis leftx 0
key 205 down|pad right down
frames 10
key 205 up|pad right up
dump riderX riderZ turnRate turnchar
key 57 down|pad a down
frames 12
key 44 down|pad x down
key 57 up|pad a up
frames 20
dump airborne currentAnim trickName1 riderY
key 44 up|pad x up
frames 40
button 1 down|pad-axis rt 32767
frames 15
button 1 up|pad-axis rt 0
frames 2
dump weaponClip(1) currentWeapon
button 2 down|pad-axis lt 32767
frames 3
button 2 up|pad-axis lt 0
frames 30
dump currentWeapon
key 1 down|pad start down
frames 2
key 1 up|pad start up
frames 30
dump gamePaused menuScreen menuChoice
key 28 down|pad a down
frames 2
key 28 up|pad a up
frames 30
dump gamePaused riderX riderZ health trickScore clockSeconds
quit
)";

std::string Session(bool pad) {
    std::string out;
    std::regex either("^(.*)\\|(.*)$");
    std::string line;
    for (size_t at = 0, end; at < std::string(kSession).size(); at = end + 1) {
        end = std::string(kSession).find('\n', at);
        if (end == std::string::npos) end = std::string(kSession).size();
        line = std::string(kSession).substr(at, end - at);
        std::smatch m;
        out += (std::regex_match(line, m, either) ? (pad ? m[2].str() : m[1].str()) : line) + "\n";
    }
    return out;
}

TEST(PadPlay, APadPlaysTheMenusAndACourseExactlyAsTheKeysItIsBoundToDo) {
    GameRun keys = RunProgram(FROSTRIKE_BIN, FROSTRIKE_DATA, Session(false), "--seed 5");
    GameRun pad = RunProgram(FROSTRIKE_BIN, FROSTRIKE_DATA, Session(true), "--seed 5");
    ASSERT_EQ(keys.status, 0) << keys.err;
    ASSERT_EQ(pad.status, 0) << pad.err;
    std::vector<nlohmann::json> byKeys = JsonLines(keys.out), byPad = JsonLines(pad.out);
    ASSERT_EQ(byKeys.size(), 10u);
    EXPECT_EQ(byPad, byKeys);

    // And the session did play: a course was chosen and ridden, the rider
    // jumped, a shot was fired, the weapon changed, the pause menu came and went.
    EXPECT_EQ(byPad[1]["menuScreen"], "SelectLevel");
    EXPECT_NE(byPad[2]["levelFile"], "");
    EXPECT_EQ(byPad[2]["inMenu"], false);
    EXPECT_NE(byPad[3]["riderZ"], byPad[2]["riderZ"]) << "down the course";
    EXPECT_LT(byPad[6]["weaponClip(1)"].get<int>(), 32) << "fired";
    EXPECT_NE(byPad[7]["currentWeapon"], byPad[6]["currentWeapon"]) << "changed weapon";
    EXPECT_EQ(byPad[8]["gamePaused"], true);
    EXPECT_EQ(byPad[8]["menuScreen"], "Pause");
    EXPECT_EQ(byPad[9]["gamePaused"], false) << "resumed";
}

TEST(PadPlay, TheRightStickLooksAroundAsTheMouseDoes) {
    std::string start = Session(true);
    start = start.substr(0, start.find("dump levelFile"));
    GameRun run = RunProgram(FROSTRIKE_BIN, FROSTRIKE_DATA,
                             start + "dump lookYaw lookPitch\npad-axis rightx 32767\npad-axis righty 32767\nframes 15\n"
                                     "pad-axis rightx 0\npad-axis righty 0\nframes 5\ndump lookYaw lookPitch\n"
                                     "frames 10\ndump lookYaw lookPitch\nquit\n",
                             "--seed 5");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<nlohmann::json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[3]["lookYaw"], lines[2]["lookYaw"]) << "looked to the side";
    EXPECT_NE(lines[3]["lookPitch"], lines[2]["lookPitch"]) << "and down";
    EXPECT_EQ(lines[4]["lookYaw"], lines[3]["lookYaw"]) << "a stick let go looks no further";
}

TEST(PadPlay, ABadPadLineNamesItsLine) {
    GameRun run = RunProgram(FROSTRIKE_BIN, FROSTRIKE_DATA, "frames 1\npad z down\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, ::testing::HasSubstr("line 2"));
    EXPECT_THAT(run.err, ::testing::HasSubstr("pad needs a button"));
    run = RunProgram(FROSTRIKE_BIN, FROSTRIKE_DATA, "frames 1\npad-axis leftx 40000\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, ::testing::HasSubstr("-32768..32767"));
}

}  // namespace
