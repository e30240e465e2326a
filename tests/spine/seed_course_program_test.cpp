// A course made from a seed in the running game, as a player makes it: from
// the level list, typed, designed, written and ridden; a second program run
// makes the same files byte for byte, and the next visit lists the course.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>

#include "program_runner.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEnter = 28, kDown = 208, kRight = 205, kNewCourse = 49;

std::string Tap(int key, int hold = 2, int after = 8) {
    std::ostringstream s;
    s << "key " << key << " down\nframes " << hold << "\nkey " << key << " up\nframes " << after << "\n";
    return s.str();
}

// From the main menu into level select.
std::string IntoLevelSelect() { return "frames 150\n" + Tap(kEnter, 3, 48); }

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Program, ACourseMadeFromASeedComesOutTheSameInASecondRunAndIsListed) {
    const fs::path base = fs::temp_directory_path() / ("frostrike-seed-runs-" + std::to_string(getpid()));
    fs::remove_all(base);
    // N, then "ice 7" (i c e space 7), a grade harder, Enter; a few seconds of the run.
    std::string make = IntoLevelSelect() + Tap(kNewCourse, 2, 10);
    for (int key : {23, 46, 18, 57, 8}) make += Tap(key, 1, 3);
    make += Tap(kRight) + Tap(kEnter, 3, 150) + "dump inMenu courseSeed courseGrade levelFile\nquit\n";
    std::string firstLevel;
    for (const char* run : {"first", "second"}) {
        GameRun game = RunProgram(FROSTRIKE_BIN, FROSTRIKE_DATA, make, "--seed 3 --user-dir " + (base / run).string());
        ASSERT_EQ(game.status, 0) << game.err;
        auto lines = JsonLines(game.out);
        ASSERT_EQ(lines.size(), 1u) << game.out;
        EXPECT_EQ(lines[0]["inMenu"], false) << "the course is being ridden";
        EXPECT_EQ(lines[0]["courseSeed"], "ice 7");
        EXPECT_EQ(lines[0]["courseGrade"], 4);
        std::string level = lines[0]["levelFile"];
        EXPECT_EQ(fs::path(level).parent_path(), base / run / "Levels");
        if (firstLevel.empty()) firstLevel = fs::path(level).filename().string();
        EXPECT_EQ(fs::path(level).filename(), firstLevel);
    }
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(base / "first")) {
        fs::path relative = fs::relative(entry.path(), base / "first");
        if (!entry.is_regular_file() || (*relative.begin() != "Levels" && *relative.begin() != "Maps")) continue;
        ++files;
        EXPECT_EQ(Slurp(entry.path()), Slurp(base / "second" / relative)) << relative << " differs between the runs";
    }
    EXPECT_EQ(files, 4) << "the level, its height map, HUD map and preview";

    // The next visit to level select lists it after the shipped courses:
    // Down past every row stops on it.
    std::string look = IntoLevelSelect();
    for (int k = 0; k < 20; ++k) look += Tap(kDown);
    look += "dump listSelection\n" + Tap(kEnter, 3, 150) + "dump levelFile inMenu\nquit\n";
    GameRun again = RunProgram(FROSTRIKE_BIN, FROSTRIKE_DATA, look, "--user-dir " + (base / "first").string());
    ASSERT_EQ(again.status, 0) << again.err;
    auto lines = JsonLines(again.out);
    ASSERT_EQ(lines.size(), 2u) << again.out;
    int shipped = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(FROSTRIKE_DATA) / "Levels"))
        shipped += entry.path().extension() == ".lvl";
    EXPECT_EQ(lines[0]["listSelection"], shipped) << "the last row, after the shipped courses";
    EXPECT_EQ(fs::path(std::string(lines[1]["levelFile"])).filename(), firstLevel);
    EXPECT_EQ(lines[1]["inMenu"], false);
    fs::remove_all(base);
}

}  // namespace
