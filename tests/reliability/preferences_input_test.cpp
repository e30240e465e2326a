// A preferences file that is missing, short, garbled or names a vanished
// folder: the defaults for what cannot be read, a warning naming the file
// (and the line), and a complete file at the next save. A save that cannot
// be finished (a full disk) leaves the old file whole.
#include <filesystem>
#include <regex>

#include <gmock/gmock.h>

#include "engine/context.h"
#include "state/game_state.h"
#include "screens/screens.h"
#include "screens/preferences_file.h"
#include "scratch_data.h"
#include "support/game_boot.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using namespace std::string_literals;  // literals that hold a NUL keep it, and no more

namespace {

class PreferencesInput : public ::testing::Test {
protected:
    void SetUp() override {
        support::OpenGameOver(data_.Folder());
        fs::create_directories(data_.Folder() + "MyMusic");
    }
    // The warnings of one read.
    std::string Read() {
        ::testing::internal::CaptureStderr();
        ReadPreferences();
        return ::testing::internal::GetCapturedStderr();
    }
    std::string Path() const { return data_.Folder() + "preferences.txt"; }
    ScratchData data_{"preferences"};
};

const char* const kGood =
    "-1200,-2000,\"MyMusic\"\r\n0.003,1,57,42,203,205,44,45,46,47,48,49,88,25\r\n#TRUE#,3000,#TRUE#,#FALSE#\r\n";

struct BadPreferences {
    const char* what;
    std::string text;
    const char* warning;  // what the warning must hold
};

TEST_F(PreferencesInput, BadFilesGiveDefaultsAWarningAndAWholeFileAtTheNextSave) {
    const BadPreferences cases[] = {
        {"an empty file", "", "preferences.txt: line 1 (sound) is missing"},
        {"only the first line", "-400,-800,\"MyMusic\"\r\n", "preferences.txt: line 2 (controls) is missing"},
        {"a short line", "-400\r\n0.003,1\r\n#TRUE#\r\n", "preferences.txt line 2: the jump key is missing"},
        {"garbage bytes", "\x01\xff\xfe garbage \x00 more"s + "\r\n",
         "preferences.txt line 1: the effects volume"},
        {"a vanished music folder", "-400,-800,\"/nonexistent/frostrike-music\"\r\n0.003,1,57,42,203,205,44,45,46,47,48,49,88,25\r\n#TRUE#,3000,#TRUE#,#FALSE#\r\n",
         "preferences.txt line 1: the music folder \"/nonexistent/frostrike-music\" does not exist"},
        {"a music folder name holding a NUL", "-400,-800,\"MyMusic\0/x\"\r\n"s + "0.003,1,57,42,203,205,44,45,46,47,48,49,88,25\r\n#TRUE#,3000,#TRUE#,#FALSE#\r\n",
         "preferences.txt line 1: the music folder"},
        {"a key out of range", "-400,-800,\"MyMusic\"\r\n0.003,1,57,42,203,205,44,45,46,47,48,49,88,999\r\n#TRUE#,3000,#TRUE#,#FALSE#\r\n",
         "preferences.txt line 2: the next-song key \"999\" is not a key code"},
        {"a key beyond any whole number type", "-400,-800,\"MyMusic\"\r\n0.003,1,2e43,42,203,205,44,45,46,47,48,49,88,25\r\n#TRUE#,3000,#TRUE#,#FALSE#\r\n",
         "preferences.txt line 2: the jump key \"2e43\" is not a key code"},
        {"a word for a flag", "-400,-800,\"MyMusic\"\r\n0.003,1,57,42,203,205,44,45,46,47,48,49,88,25\r\nmaybe,3000,#TRUE#,#FALSE#\r\n",
         "preferences.txt line 3: the blood effects \"maybe\""},
    };
    for (const BadPreferences& bad : cases) {
        SCOPED_TRACE(bad.what);
        data_.Replace("preferences.txt", bad.text);
        EXPECT_THAT(Read(), HasSubstr(bad.warning));
        WritePreferences();
        std::string written = data_.Read("preferences.txt");
        EXPECT_THAT(written, MatchesRegex("[^\r\n]+\r\n[^\r\n]+\r\n[^\r\n]+\r\n")) << written;
        EXPECT_EQ(Read(), "") << "the rewritten file reads back with warnings:\n" << written;
    }
}

TEST_F(PreferencesInput, AMissingFileGivesTheDefaultsAndIsWrittenWhole) {
    data_.Remove("preferences.txt");
    EXPECT_THAT(Read(), HasSubstr("preferences.txt: missing or unreadable; using the default settings"));
    EXPECT_EQ(G().keyJump, 57);
    EXPECT_EQ(G().drawDistance, 3000);
    WritePreferences();
    EXPECT_EQ(Read(), "");
    EXPECT_EQ(G().keyJump, 57);
}

TEST_F(PreferencesInput, AFullDiskDuringASaveLeavesTheOldFileWhole) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    data_.Replace("preferences.txt", kGood);
    EXPECT_EQ(Read(), "");
    G().keyJump = 30;  // a change that cannot be saved
    // Whatever the game writes on its way to the new file lands on a full disk.
    for (const char* beside : {"preferences.txt.new", "preferences.txt.tmp", "preferences.txt~"})
        fs::create_symlink("/dev/full", data_.Folder() + beside);
    ::testing::internal::CaptureStderr();
    WritePreferences();
    std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(warning, HasSubstr("preferences.txt"));
    EXPECT_THAT(warning, HasSubstr("previous file is kept"));
    EXPECT_EQ(data_.Read("preferences.txt"), kGood);
    EXPECT_TRUE(fs::exists("/dev/full")) << "the save took the device away";
}

}  // namespace
