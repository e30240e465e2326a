// The game's own settings file: reading, the fallback for every bad line and
// file, lines of other versions kept, and the safe write.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "state/game_state.h"
#include "screens/game_settings.h"
#include "world_fixture.h"

namespace fs = std::filesystem;

namespace {

// Two settings on fields of the record that nothing else touches here.
std::vector<GameSetting> Table() {
    return {
        {"level-of-pain", "Level of pain", &GameState::effectsPercent, 1, {"easy", "normal", "hard"}},
        {"window-width", "Window width", &GameState::musicPercent, 1024, {}, 320, 16384, false},
    };
}

class GameSettingsTest : public WorldTest {
protected:
    // Puts the fields of the table back to their standards, reads the text and returns what went
    // to stderr, so an empty result means no warning. Without the reset, a value left by an
    // earlier read could pass for the fallback.
    std::string Read(const std::string& text, std::vector<std::string>* kept = nullptr) {
        for (const GameSetting& s : Table()) G().*s.field = s.standard;
        ::testing::internal::CaptureStderr();
        std::vector<std::string> lines = ReadGameSettingsText(Table(), text, "settings.txt");
        if (kept) *kept = lines;
        return ::testing::internal::GetCapturedStderr();
    }
    std::string FileText() {
        std::ifstream in(dataFolder + "settings.txt", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(GameSettingsTest, ReadingThenWritingKeepsEveryValueAndTheLinesOfOtherVersions) {
    std::vector<std::string> kept;
    // A comment, a blank line, odd case, extra spaces and a carriage return must all pass without
    // a warning. "HARD" is the third choice, so its index 2 is stored.
    EXPECT_EQ(Read("# mine\n\n  Level-Of-Pain =  HARD \r\nwindow-width=1920\nfrom-the-future = 7\n", &kept), "");
    EXPECT_EQ(G().effectsPercent, 2);
    EXPECT_EQ(G().musicPercent, 1920);
    // Known settings come out in the table's order and spelling, followed by the kept lines; the
    // "# mine" comment is not carried over.
    EXPECT_EQ(GameSettingsText(Table(), kept),
              "# Frostrike's own settings; preferences.txt holds the others.\n"
              "level-of-pain = hard\n"
              "window-width = 1920\n"
              "from-the-future = 7\n");
}

TEST_F(GameSettingsTest, AValueThatDoesNotReadKeepsTheStandardAndNamesTheLine) {
    struct Case {
        const char* line;
        const char* warning;
    } cases[] = {
        {"level-of-pain = brutal", "settings.txt line 1: level-of-pain \"brutal\" is not easy, normal or hard; using normal"},
        {"window-width = 100", "settings.txt line 1: window-width \"100\" is not a whole number from 320 to 16384; using 1024"},
        {"window-width = 99999999999", "is not a whole number from 320 to 16384"},
        {"window-width = 12.5", "\"12.5\" is not a whole number"},
        {"window-width =", "\"\" is not a whole number"},
        {"just words", "settings.txt line 1: \"just words\" is not \"name = value\"; ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_THAT(Read(c.line), ::testing::HasSubstr(c.warning));
        EXPECT_EQ(G().effectsPercent, 1);
        EXPECT_EQ(G().musicPercent, 1024);
    }
}

TEST_F(GameSettingsTest, AHugeValueIsShortenedInTheWarning) {
    std::string warning = Read("level-of-pain = " + std::string(100000, 'x'));
    // The dots directly before the closing quote show where the value was cut, and the size check
    // then bounds the whole warning although the value has 100000 characters.
    EXPECT_THAT(warning, ::testing::HasSubstr("xxx...\" is not easy"));
    EXPECT_LT(warning.size(), 400u);
}

TEST_F(GameSettingsTest, TheFileOfTheUserFolderIsReadAndWrittenWhole) {
    WriteFile("settings.txt", "from-the-future = 7\n");
    ReadGameSettings();
    WriteGameSettings();
    // The newline at the front of the pattern shows that the file no longer begins with this line,
    // so it was really written anew.
    EXPECT_THAT(FileText(), ::testing::HasSubstr("\nfrom-the-future = 7\n"));
    // The text goes to settings.txt.new first, and a finished write leaves no such file behind.
    EXPECT_FALSE(fs::exists(dataFolder + "settings.txt.new"));
}

TEST_F(GameSettingsTest, AFileThatIsNoSettingsFileIsLeftAloneWithAWarning) {
    fs::create_directories(dataFolder + "settings.txt");
    ::testing::internal::CaptureStderr();
    ReadGameSettings();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("settings.txt: is a folder, not a file"));
    fs::remove(dataFolder + "settings.txt");

    // 102400 bytes is above the limit, and as they form one long comment, nothing but the size can
    // bring up the warning.
    WriteFile("settings.txt", std::string(100 * 1024, '#'));
    ::testing::internal::CaptureStderr();
    ReadGameSettings();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("larger than 64 kB"));

    fs::remove(dataFolder + "settings.txt");
    ::testing::internal::CaptureStderr();
    ReadGameSettings();  // a first start: nothing to say
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(GameSettingsTest, AFailedWriteKeepsTheOldFile) {
    WriteFile("settings.txt", "from-the-future = 7\n");
    ReadGameSettings();
    // A folder where the new file would be written: the write cannot happen.
    fs::create_directories(dataFolder + "settings.txt.new");
    ::testing::internal::CaptureStderr();
    WriteGameSettings();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("settings.txt: cannot be written"));
    // The failure comes before settings.txt is touched, so the old text is there exactly, without
    // even the heading a good write puts on top.
    EXPECT_EQ(FileText(), "from-the-future = 7\n");
}

}  // namespace
