// Files that are not files: a link to /dev/zero, a FIFO nobody writes to, a
// folder, or a file far larger than its kind can be. Every reader refuses
// them at once, naming the file: a data file or a level ends the program
// with the reason, the player's own preferences fall back on the defaults
// and are written whole at the next save.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gmock/gmock.h>

#include "engine/context.h"
#include "state/game_state.h"
#include "screens/screens.h"
#include "world/world.h"
#include "frame/script.h"
#include "scratch_data.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace {

// What can stand where a file should be.
enum class Stand { kZeroLink, kFifo, kFolder, kHuge };

// Words for the failure trace only; no expectation compares them.
const char* Named(Stand stand) {
    switch (stand) {
        case Stand::kZeroLink: return "a link to /dev/zero";
        case Stand::kFifo: return "a FIFO";
        case Stand::kFolder: return "a folder";
        case Stand::kHuge: return "a file of 5 GB";
    }
    return "";
}

// Pieces of regular expressions, hence the escaped brackets. The size limit is left open as
// digits, so one pattern serves every kind of file.
const char* Refusal(Stand stand) {
    switch (stand) {
        case Stand::kZeroLink: return "is not a regular file \\(a device\\)";
        case Stand::kFifo: return "is not a regular file \\(a FIFO\\)";
        case Stand::kFolder: return "is a folder, not a file";
        case Stand::kHuge: return "is larger than the [0-9]+ bytes it may have";
    }
    return "";
}

// Whatever holds the name is removed first, since neither a link nor a FIFO can be made over an
// existing entry. A failed ASSERT here leaves only this function, not the test that called it.
void PutInPlace(ScratchData& data, const std::string& relative, Stand stand) {
    data.Remove(relative);
    const std::string path = data.Folder() + relative;
    switch (stand) {
        case Stand::kZeroLink: fs::create_symlink("/dev/zero", path); break;
        case Stand::kFifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
        case Stand::kFolder: fs::create_directories(path); break;
        case Stand::kHuge:  // all holes: it takes no room on the disk
            std::ofstream(path, std::ios::binary).put('1');
            // One byte is written, then the size is set to 5 * 2^30 = 5368709120 bytes. The wide
            // type matters, because 5 << 30 overflows a 32-bit int. The stream above is a
            // temporary, already closed by now.
            fs::resize_file(path, uintmax_t{5} << 30);
            break;
    }
}

const Stand kStands[] = {Stand::kZeroLink, Stand::kFifo, Stand::kFolder, Stand::kHuge};

TEST(OutsideFiles, ADataFileThatIsNoFileEndsTheProgramNamingIt) {
    // Each file is tried as each stand, so the program is started 5 * 4 = 20 times. The second
    // name is what the message must show, without the folders.
    const struct {
        const char* file;
        const char* shown;
    } files[] = {
        {"SFX/jump.wav", "jump.wav"},
        {"pinetree.x", "pinetree.x"},
        {"snowtex.jpg", "snowtex.jpg"},
        {"Maps/menuledge.hmi", "menuledge.hmi"},
        {"Levels/MainMenu/MainMenu.lvl", "MainMenu.lvl"},
    };
    for (const auto& f : files) {
        for (Stand stand : kStands) {
            SCOPED_TRACE(std::string(f.file) + " as " + Named(stand));
            // A fresh folder for each case: the stand replaces a file the game needs, and a
            // leftover one could end the next start under the wrong name.
            ScratchData data("outside-data");
            PutInPlace(data, f.file, stand);
            EXPECT_EXIT(StartGameOver(data.Folder()), ::testing::ExitedWithCode(1),
                        std::string(f.shown) + ".*" + Refusal(stand));
        }
    }
}

TEST(OutsideFiles, ALevelThatIsNoFileEndsTheProgramNamingIt) {
    ScratchData data("outside-level");
    // The game starts on whole data, so the only thing left to refuse is the level.
    StartGameOver(data.Folder());
    for (Stand stand : kStands) {
        SCOPED_TRACE(Named(stand));
        PutInPlace(data, "Levels/odd.lvl", stand);
        G().levelFile = "odd.lvl";
        // The reason follows the file name directly, with no line number: the file is refused for
        // what it is, not for its text.
        EXPECT_EXIT(LoadLevel(), ::testing::ExitedWithCode(1), std::string(R"(Levels.odd\.lvl: )") + Refusal(stand));
    }
}

TEST(OutsideFiles, PreferencesThatAreNoFileGiveTheDefaultsAndAreWrittenWholeAtTheNextSave) {
    for (Stand stand : kStands) {
        SCOPED_TRACE(Named(stand));
        ScratchData data("outside-preferences");
        StartGameOver(data.Folder());
        // Put in place only after the start, so the warning captured below comes from this one
        // read.
        PutInPlace(data, "preferences.txt", stand);
        // Any value but the default would do. If the read left the setting alone, 30 would still
        // be there instead of 57.
        G().keyJump = 30;
        ::testing::internal::CaptureStderr();
        ReadPreferences();
        std::string warning = ::testing::internal::GetCapturedStderr();
        // MatchesRegex must match the whole text, so nothing may follow the note about the
        // defaults.
        EXPECT_THAT(warning, MatchesRegex(std::string(".*preferences.txt: ") + Refusal(stand) +
                                          "; using the default settings\n"));
        EXPECT_EQ(G().keyJump, 57);
        ::testing::internal::CaptureStderr();
        WritePreferences();
        warning = ::testing::internal::GetCapturedStderr();
        if (stand == Stand::kFolder) {
            // Nothing takes the folder's place: the player may keep things in it.
            EXPECT_THAT(warning, HasSubstr("preferences.txt: is a folder, not a file; the settings are not saved"));
            EXPECT_TRUE(fs::is_directory(data.Folder() + "preferences.txt"));
        } else {
            EXPECT_EQ(warning, "");
            // Three filled lines, each ended by CR LF, and nothing after them. This also shows
            // that the link, the FIFO or the huge file has given way to a regular one.
            EXPECT_THAT(data.Read("preferences.txt"), MatchesRegex("[^\r\n]+\r\n[^\r\n]+\r\n[^\r\n]+\r\n"));
            // Saving must replace the link itself and leave its target alone.
            EXPECT_TRUE(fs::exists("/dev/zero")) << "the save took the device away";
        }
    }
}

TEST(OutsideFiles, APreferencesValueIsQuotedShortInItsWarning) {
    ScratchData data("outside-long-value");
    StartGameOver(data.Folder());
    // The key has 10000 digits and the folder name 5000 letters. Quoted in full they would make
    // over 15000 characters of warnings, while the limit below is 1000 for all of them together.
    const std::string longKey(10000, '7');
    data.Replace("preferences.txt", "-400,-800,\"" + std::string(5000, 'm') + "\"\r\n0.003,1," + longKey +
                                        ",42,203,205,44,45,46,47,48,49,88,25\r\n#TRUE#,3000,#TRUE#,#FALSE#\r\n");
    ::testing::internal::CaptureStderr();
    ReadPreferences();
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    // The start of the value must still be shown, so that the player can find it in the file.
    EXPECT_THAT(warnings, HasSubstr("the jump key \"7777777777"));
    EXPECT_THAT(warnings, HasSubstr("the music folder \"mmmmmmmmmm"));
    EXPECT_LT(warnings.size(), 1000u) << warnings.substr(0, 300);
}

TEST(OutsideFiles, AScriptThatIsNoFileIsRefusedNamingIt) {
    ScratchData data("outside-script");
    for (Stand stand : {Stand::kZeroLink, Stand::kFifo, Stand::kFolder}) {
        SCOPED_TRACE(Named(stand));
        // The script is named by its full path and read without starting the game, so the refusal
        // comes from LoadScript alone.
        PutInPlace(data, "odd.script", stand);
        EXPECT_EXIT(LoadScript(data.Folder() + "odd.script"), ::testing::ExitedWithCode(1),
                    std::string(R"(script .*odd\.script: )") + Refusal(stand));
    }
}

}  // namespace
