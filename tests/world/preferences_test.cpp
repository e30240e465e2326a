// The preferences file: its exact format, the round trip, the safe write and
// the fallback for every kind of bad file.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "state/file_listing.h"
#include "state/game_state.h"
#include "screens/screens.h"
#include "screens/preferences_file.h"
#include "world_fixture.h"

namespace fs = std::filesystem;

namespace {

class PreferencesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A saved music folder that does not exist is replaced by the default when the file is
        // read, so both folders must be there first. The comma in the second name puts the quoting
        // to the test.
        fs::create_directories(dataFolder + "Music");
        fs::create_directories(dataFolder + "My, Songs");
    }
    std::string FileText() {
        // Binary mode keeps CR LF as it stands in the file, so the comparisons cover the line ends
        // too. A file that cannot be opened gives an empty string.
        std::ifstream in(dataFolder + "preferences.txt", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Reads the file and returns what was warned.
    std::string Read() {
        ::testing::internal::CaptureStderr();
        ReadPreferences();
        return ::testing::internal::GetCapturedStderr();
    }
    // Writes with the music listing where the read left it, as LoadAssets does.
    void Write() {
        // WritePreferences saves the folder this listing points at, so a test that skips this step
        // would not save the folder just read.
        Listings().musicFiles.SetPath(G().savedMusicFolder);
        WritePreferences();
    }
};

// The whole second line without its line end: mouse sensitivity, mouse invert, then twelve key
// codes from jump (57) to next song (25). Callers add CR LF or LF themselves.
const char* const kDefaultControls = "0.003,1,57,42,203,205,44,45,46,47,48,49,88,25";

TEST_F(PreferencesTest, ReadingThenWritingGivesTheSameThreeLines) {
    // The text is spelled just as the writer spells it, so the file can be compared byte for byte
    // after the round trip. The last line holds blood effects, draw distance, falling snow and
    // frame rate, in that order.
    std::string file = "-1200,-2000,\"" + dataFolder + "My, Songs\"\r\n"
                       "0.004,-1,57,42,203,205,44,45,46,47,48,49,88,25\r\n"
                       "#TRUE#,3000,#FALSE#,#TRUE#\r\n";
    WriteFile("preferences.txt", file);
    EXPECT_EQ(Read(), "");
    auto& g = G();
    EXPECT_EQ(g.savedMusicFolder, dataFolder + "My, Songs");  // the comma stays inside the quotes
    EXPECT_FLOAT_EQ(g.mouseSensitivity, 0.004f);
    EXPECT_EQ(g.mouseInvert, -1);
    EXPECT_EQ(g.keyJump, 57);
    EXPECT_EQ(g.keyCrail, 44);
    EXPECT_EQ(g.keyTail, 49);
    EXPECT_EQ(g.keyScreenshot, 88);
    EXPECT_EQ(g.keySong, 25);
    EXPECT_TRUE(g.bloodEffects);
    EXPECT_FALSE(g.fallingSnow);
    EXPECT_TRUE(g.showFrameRate);
    Write();
    EXPECT_EQ(FileText(), file);
}

TEST_F(PreferencesTest, WritingUsesTheFileOrderAndCrLf) {
    auto& g = G();
    // The defaults must come before the changes below, or they would overwrite them.
    SetDefaultPreferences();
    g.effectsVolume = -40;
    g.musicVolume = -4000;
    // Key codes that differ from the defaults show that each lands in its own place: 17 replaces
    // 42 as the second key and 30 replaces 47 as the eighth.
    g.keySpeed = 17;
    g.keyIguana = 30;
    g.drawDistance = 9000;
    g.bloodEffects = false;
    Listings().musicFiles.SetPath(dataFolder + "Music");
    WritePreferences();
    EXPECT_EQ(FileText(), "-40,-4000,\"" + dataFolder + "Music\"\r\n"
                          "0.003,1,57,17,203,205,44,45,46,30,48,49,88,25\r\n"
                          "#FALSE#,9000,#TRUE#,#FALSE#\r\n");
}

TEST_F(PreferencesTest, NumbersReadInEveryDecimalSpelling) {
    // Spellings with no leading zero, an exponent in either case, a plus sign or trailing zeros
    // must all be read without a warning.
    const std::pair<const char*, float> cases[] = {{"0.003", 0.003f}, {".003", 0.003f}, {"3E-03", 0.003f},
                                                   {"3e-3", 0.003f},  {"+0.005", 0.005f}, {"0.0020", 0.002f}};
    for (const auto& [text, expected] : cases) {
        WriteFile("preferences.txt", "-1200,-2000,\"" + dataFolder + "Music\"\r\n" + text +
                                         ",1,57,42,203,205,44,45,46,47,48,49,88,25\r\n#TRUE#,3000,#TRUE#,#FALSE#\r\n");
        EXPECT_EQ(Read(), "") << text;
        EXPECT_FLOAT_EQ(G().mouseSensitivity, expected) << text;
    }
}

TEST_F(PreferencesTest, LineFeedOnlyAndAMissingLastLineEndAreRead) {
    // The volumes and draw distance differ from the defaults, so a silent fallback would fail the
    // checks below.
    WriteFile("preferences.txt", "-800,-1600,\"" + dataFolder + "Music\"\n" + kDefaultControls + "\n#TRUE#,2500,#TRUE#,#TRUE#");
    EXPECT_EQ(Read(), "");
    EXPECT_FLOAT_EQ(G().effectsVolume, -800);
    EXPECT_FLOAT_EQ(G().drawDistance, 2500);
    EXPECT_TRUE(G().showFrameRate);
}

TEST_F(PreferencesTest, AMissingFileGivesTheDefaultsAndAWarning) {
    // No preferences.txt has been written here, so every value checked below comes from the
    // defaults.
    std::string warned = Read();
    EXPECT_NE(warned.find("preferences.txt: missing"), std::string::npos) << warned;
    auto& g = G();
    EXPECT_FLOAT_EQ(g.effectsVolume, -1200);
    EXPECT_EQ(g.musicVolume, -2000);
    EXPECT_EQ(g.savedMusicFolder, dataFolder + "Music");
    EXPECT_FLOAT_EQ(g.mouseSensitivity, 0.003f);
    EXPECT_EQ(g.keySong, 25);
    EXPECT_FLOAT_EQ(g.drawDistance, 3000);
    // The next save writes a complete file.
    Write();
    EXPECT_EQ(FileText(), "-1200,-2000,\"" + dataFolder + "Music\"\r\n" + kDefaultControls +
                              "\r\n#TRUE#,3000,#TRUE#,#FALSE#\r\n");
}

// One faulty file: its second and third lines in full, and a plain piece of the warning it must
// bring. The first line is the same for every case and good.
struct BadFile {
    const char* what;
    std::string line2;
    std::string line3;
    const char* warning;
};

TEST_F(PreferencesTest, EachBadValueFallsBackAloneWithAWarningNamingIt) {
    // Each case spoils a single line. In "too few values" the third line stops after 4000, so
    // falling snow and the frame rate have no value, while the two values before them still count.
    const BadFile cases[] = {
        {"a word", "0.003,1,jump,42,203,205,44,45,46,47,48,49,88,25", "#TRUE#,3000,#TRUE#,#FALSE#",
         "preferences.txt line 2: the jump key \"jump\" is not a key code from 1 to 255; using 57"},
        {"out of range", "0.003,1,57,42,203,205,44,45,46,47,48,49,88,999", "#TRUE#,3000,#TRUE#,#FALSE#",
         "the next-song key \"999\" is not a key code"},
        {"an invert of 0", "0.003,0,57,42,203,205,44,45,46,47,48,49,88,25", "#TRUE#,3000,#TRUE#,#FALSE#",
         "the mouse invert \"0\" is not 1 or -1; using 1"},
        {"a bad Boolean", kDefaultControls, "#TRUE#,3000,yes,#FALSE#", "line 3: the falling snow \"yes\" is not"},
        {"too few values", kDefaultControls, "#FALSE#,4000", "line 3: the falling snow is missing; using #TRUE#"},
        {"a far draw distance", kDefaultControls, "#TRUE#,90000,#TRUE#,#FALSE#", "the draw distance \"90000\""},
    };
    for (const BadFile& c : cases) {
        // The effects volume of -1000 is not the default of -1200, so the check below can tell a
        // kept value from a fallback.
        WriteFile("preferences.txt", "-1000,-2000,\"" + dataFolder + "Music\"\r\n" + c.line2 + "\r\n" + c.line3 + "\r\n");
        std::string warned = Read();
        EXPECT_NE(warned.find(c.warning), std::string::npos) << c.what << ": " << warned;
        EXPECT_FLOAT_EQ(G().effectsVolume, -1000) << c.what;  // the good values are kept
        EXPECT_EQ(G().keyJump, 57) << c.what;
        EXPECT_EQ(G().keySong, 25) << c.what;
        // The short line keeps its own 4000. In the other cases 3000 is either what the file says
        // or, for the refused 90000, the default.
        EXPECT_FLOAT_EQ(G().drawDistance, std::string(c.what) == "too few values" ? 4000 : 3000) << c.what;
        EXPECT_TRUE(G().fallingSnow) << c.what;
    }
}

TEST_F(PreferencesTest, MissingLinesAndAGoneMusicFolderFallBack) {
    // The file has a single line, so the second and third are missing as a whole and each gets one
    // warning, not one per value. On the first line only the folder is bad, and both volumes
    // before it are kept.
    WriteFile("preferences.txt", "-800,-2400,\"/no/such/folder\"\r\n");
    std::string warned = Read();
    EXPECT_NE(warned.find("line 1: the music folder \"/no/such/folder\" does not exist; using " + dataFolder + "Music"),
              std::string::npos)
        << warned;
    EXPECT_NE(warned.find("line 2 (controls) is missing"), std::string::npos) << warned;
    EXPECT_NE(warned.find("line 3 (graphics) is missing"), std::string::npos) << warned;
    EXPECT_FLOAT_EQ(G().effectsVolume, -800);
    EXPECT_EQ(G().savedMusicFolder, dataFolder + "Music");
    EXPECT_EQ(G().keyLeft, 203);
    EXPECT_TRUE(G().bloodEffects);
    Write();
    EXPECT_EQ(FileText(), "-800,-2400,\"" + dataFolder + "Music\"\r\n" + kDefaultControls +
                              "\r\n#TRUE#,3000,#TRUE#,#FALSE#\r\n");

    // An empty file is told apart from a missing one: the warning names the first line, not the
    // file.
    WriteFile("preferences.txt", "");
    warned = Read();
    EXPECT_NE(warned.find("line 1 (sound) is missing"), std::string::npos) << warned;
}

TEST_F(PreferencesTest, AFolderWithADoubleQuoteKeepsTheFolderBefore) {
    WriteFile("preferences.txt", "-1200,-2000,\"" + dataFolder + "My, Songs\"\r\n" + kDefaultControls +
                                     "\r\n#TRUE#,3000,#TRUE#,#FALSE#\r\n");
    // This read makes "My, Songs" the folder in force, the one that must still be in the file
    // after the refused change.
    Read();
    // The file puts the folder between double quotes, so a quote inside the name would end the
    // value early.
    fs::create_directories(dataFolder + "Say \"hi\"");
    Listings().musicFiles.SetPath(dataFolder + "Say \"hi\"");
    ::testing::internal::CaptureStderr();
    WritePreferences();
    std::string warned = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find("cannot be saved"), std::string::npos) << warned;
    // Only the first line is compared, up to its CR LF, since that is where the folder stands.
    EXPECT_EQ(FileText().substr(0, FileText().find("\r\n")), "-1200,-2000,\"" + dataFolder + "My, Songs\"");
}

TEST_F(PreferencesTest, AFailedWriteLeavesTheOldFileWhole) {
    // The text is no valid preferences file, but it is never read here. It only has to be easy to
    // recognise after the failed write.
    WriteFile("preferences.txt", "old file");
    // The temporary file cannot be made where a folder of its name stands.
    fs::create_directories(dataFolder + "preferences.txt.new");
    SetDefaultPreferences();
    ::testing::internal::CaptureStderr();
    WritePreferences();
    std::string warned = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find("preferences.txt"), std::string::npos) << warned;
    EXPECT_EQ(FileText(), "old file");
    // With the folder gone the same call succeeds. It must then replace the old text and leave no
    // temporary file behind.
    fs::remove(dataFolder + "preferences.txt.new");
    WritePreferences();
    EXPECT_NE(FileText(), "old file");
    EXPECT_FALSE(fs::exists(dataFolder + "preferences.txt.new"));
}

}  // namespace
