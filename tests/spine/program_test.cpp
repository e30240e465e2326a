// The real program, headless, driven by scripts over the generated data folder.
#include <sys/wait.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>

#include "program_runner.h"

using ::testing::HasSubstr;

namespace {

GameRun RunGame(const std::string& script, const std::string& extraArgs = "") {
    return RunProgram(FROSTRIKE_BIN, FROSTRIKE_DATA, script, extraArgs);
}

std::vector<nlohmann::json> Lines(const std::string& out) { return JsonLines(out); }

TEST(Program, PrintsTheDumpsItWasAskedFor) {
    GameRun run = RunGame(
        "frames 40\n"
        "dump menuScreen inMenu levelFile menuItemCount menuItemX(1) hudSlide\n"
        "set riderX 12.25\n"
        "dump riderX\n"
        "quit\n",
        "--seed 5");
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["menuScreen"], "Main");
    EXPECT_EQ(lines[0]["inMenu"], true);
    EXPECT_EQ(lines[0]["levelFile"], "");
    EXPECT_EQ(lines[0]["menuItemCount"], 5);
    EXPECT_EQ(lines[0]["menuItemX(1)"], 38);
    EXPECT_EQ(lines[0]["hudSlide"], -64);
    EXPECT_EQ(lines[1]["riderX"], 12.25);
    // No frames command stands between the two dumps, so both must report the same frame: set
    // takes effect without a frame having to pass.
    EXPECT_EQ(lines[1]["frame"], lines[0]["frame"]);
}

TEST(Program, TheSameScriptAndSeedGiveTheSameOutput) {
    // The key is pressed and released across several frames before state, draws and sounds are
    // printed, so a difference between the runs in input handling, drawing or audio would show up
    // in the compared text.
    const char* script =
        "frames 2\n"
        "key 208 down\n"
        "frames 4\n"
        "key 208 up\n"
        "frames 3\n"
        "dump TimeElapsed menuCursorX menuCursorY menuChoice\n"
        "draws\n"
        "sounds\n";
    GameRun first = RunGame(script, "--seed 11");
    GameRun second = RunGame(script, "--seed 11");
    ASSERT_EQ(first.status, 0) << first.err;
    // Two empty outputs would also compare equal and prove nothing.
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
}

TEST(Program, ABadScriptLineEndsTheProgramNamingTheLine) {
    GameRun run = RunGame("frames 1\nfly away\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("line 2: unknown command \"fly\""));
    EXPECT_EQ(run.out, "");
}

// A line that reads well but leads the game somewhere it cannot go ends the
// program later; the message still names the line that led there. A frame
// far longer than any real one is no such place: the game rides it out.
TEST(Program, AFailureAfterAScriptLineNamesTheLine) {
    const struct {
        const char* script;
        const char* level;
        int status;
        // A regular expression, because the script's temp path differs from run to run and ".*"
        // has to stand in for it. Empty means that standard error is not checked.
        const char* named;
    } cases[] = {
        {"frames 2\nset currentWeapon 7\nframes 60\nquit\n", "", 1,
         "(after script .* line 2: set currentWeapon 7, during line 3: frames 60)"},
        {"frames 30\nset currentWeapon -1\nframes 60\nquit\n", "--level bluebird.lvl", 1,
         "(after script .* line 2: set currentWeapon -1, during line 3: frames 60)"},
        {"frames 30\nframe-ms 1e30\nframes 300\nframe-ms 33\nframes 100\nquit\n", "--level widowmaker.lvl", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        GameRun run = RunGame(c.script, c.level);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (*c.named) {
            EXPECT_THAT(run.err, ::testing::ContainsRegex(c.named));
        }
    }
}

// The wheel's running position stops at the ends of its range.
TEST(Program, WheelTurnsBeyondTheRangeOfItsPositionStopAtItsEnd) {
    // The second upward turn would overflow 32 bits, so the position must stay at 2147483647. From
    // there the first downward turn gives -1, the second would give -2147483649 and must stop at
    // -2147483648, and the third pushes against that end.
    GameRun run = RunGame("frames 30\nwheel 2147483647\nframes 2\nwheel 2147483647\nframes 2\ndump mouseWheel\n"
                          "wheel -2147483648\nwheel -2147483648\nwheel -2147483648\nframes 2\ndump mouseWheel\nquit\n",
                          "--level bluebird.lvl");
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["mouseWheel"], 2147483647);
    // The minus sign is applied after the literal is read, and 2147483648 alone is one past the
    // int maximum, hence the wider type.
    EXPECT_EQ(lines[1]["mouseWheel"], -2147483648LL);
}

// The player's pictures of one session are still there after the next.
TEST(Program, ASecondSessionKeepsTheFirstSessionsScreenshots) {
    // The folder is shared by both sessions through --user-dir, and the process id keeps it apart
    // from other test processes.
    const std::string user = std::filesystem::temp_directory_path() / ("frostrike-screens-" + std::to_string(getpid()));
    std::filesystem::remove_all(user);
    const std::string shots = user + "/Screenshots/";
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // F12 held for one frame in the first session, two in the second.
    GameRun first = RunGame("frames 30\nkey 88 down\nframes 1\nkey 88 up\nframes 2\nquit\n",
                            "--level bluebird.lvl --user-dir " + user);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string firstPicture = read(shots + "ScreenShot00.bmp");
    // A file that cannot be opened reads as an empty string, so this also proves that the picture
    // exists before it is copied and compared.
    ASSERT_FALSE(firstPicture.empty());
    // This leaves a gap from 01 to 06. The second session must go on after the highest number
    // present, not fill the gap or start over: with 00 and 07 on disk, its two held frames become
    // 08 and 09.
    std::filesystem::copy_file(shots + "ScreenShot00.bmp", shots + "ScreenShot07.bmp");  // one of the player's own
    GameRun second = RunGame("frames 40\nkey 88 down\nframes 2\nkey 88 up\nframes 2\nquit\n",
                             "--level bluebird.lvl --user-dir " + user);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(read(shots + "ScreenShot00.bmp"), firstPicture) << "the first session's picture was written over";
    EXPECT_EQ(read(shots + "ScreenShot07.bmp"), firstPicture);
    EXPECT_FALSE(std::filesystem::exists(shots + "ScreenShot01.bmp")) << "numbered from 00 again";
    EXPECT_TRUE(std::filesystem::exists(shots + "ScreenShot08.bmp"));
    EXPECT_TRUE(std::filesystem::exists(shots + "ScreenShot09.bmp"));
    std::filesystem::remove_all(user);
}

TEST(Program, HeadlessNeedsAScript) {
    int raw = std::system((std::string(FROSTRIKE_BIN) + " --headless > /dev/null 2>&1").c_str());
    // std::system returns a wait status, not an exit code, so the code has to be extracted. A
    // command line the program cannot use ends with 2, while asking for help counts as success.
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    raw = std::system((std::string(FROSTRIKE_BIN) + " --no-such-option > /dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    raw = std::system((std::string(FROSTRIKE_BIN) + " --help > /dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 0);
}

TEST(Program, AMissingDataFolderIsAClearError) {
    // RunProgram has already put --data with the normal folder on the command line. This second
    // --data comes after it, and the error is expected to name the later folder, so the last one
    // given must win.
    GameRun run = RunGame("frames 1\n", "--data /nonexistent/frostrike-data");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("/nonexistent/frostrike-data"));
}

}  // namespace
