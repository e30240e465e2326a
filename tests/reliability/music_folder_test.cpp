// Music folders hold odd things: files named ".mp3" that are not MP3s,
// sub-folders, folders that go away while the player browses them. None of
// them ends the game.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/context.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "frame/frame.h"
#include "world/world.h"
#include "scratch_data.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// Points file listings at awkward music folders and checks how many names they hold and what they
// write to standard error. This function makes the text of a three-line preferences file with the
// music folder quoted on the first line, which is how the first test gets its folder into a
// started game before running the game loop. The other tests use listings of their own, where
// SetPath or Refresh reads the folder and ListCount and List give what was found.
std::string Preferences(const std::string& musicFolder) {
    return "-1200,0,\"" + musicFolder +
           "\"\r\n0.003,1,57,42,203,205,44,45,46,47,48,49,88,25\r\n#TRUE#,3000,#TRUE#,#FALSE#\r\n";
}

TEST(MusicFolder, FilesNamedMp3ThatAreNotMp3sDoNotEndTheGame) {
    ScratchData data("music-fake");
    const std::string music = data.Folder() + "FakeMusic/";
    fs::create_directories(music + "Sub.mp3");  // a folder with the pattern's name
    std::ofstream(music + "notes.mp3") << "these are not the songs you are looking for";
    std::ofstream(music + "empty.mp3");
    data.Replace("preferences.txt", Preferences(music));
    ::testing::internal::CaptureStderr();
    StartGameOver(data.Folder());
    std::string warnings = ::testing::internal::GetCapturedStderr();
    // The two files count although neither holds music, since a listing goes by name. Sub.mp3 fits
    // the pattern but is a folder, so it is left out.
    EXPECT_EQ(Listings().musicFiles.ListCount(), 2);
    EXPECT_THAT(warnings, HasSubstr(".mp3"));
    // A run with the next-song control held goes through the list again and again.
    auto& g = G();
    g.levelFile = "bluebird.lvl";
    g.inMenu = false;
    ResetRun();
    LoadLevel();
    int frames = 0;
    struct Done {};
    eng::SetFrameHook([&] {
        // Down for ten frames, then up for ten: frames 0 to 9 press, 10 to 19 release. That makes
        // ten full presses in 200 frames, for a list of two files.
        eng::ScriptKey(g.keySong, frames % 20 < 10);
        // The exception is the way out of RunGameLoop once enough frames have run.
        if (++frames > 200) throw Done{};
    });
    EXPECT_THROW(RunGameLoop(), Done);
    // The hook holds references to this test's locals, so it must be gone before they are.
    eng::SetFrameHook(nullptr);
}

TEST(MusicFolder, AListedFolderThatGoesAwayListsNothing) {
    ScratchData data("music-gone");
    const std::string music = data.Folder() + "Going/";
    fs::create_directories(music + "Inner");
    std::ofstream(music + "a.mp3") << "x";
    FileListing files(FileListing::Kind::kFiles, "*.mp3"), folders(FileListing::Kind::kFolders, "*");
    files.SetPath(music);
    folders.SetPath(music);
    // Both listings must hold something first, or the zeros below would prove nothing.
    ASSERT_EQ(files.ListCount(), 1);
    ASSERT_GE(folders.ListCount(), 1);
    fs::remove_all(music);
    files.Refresh();
    folders.Refresh();
    EXPECT_EQ(files.ListCount(), 0);
    // Asking an empty list for an entry gives an empty name.
    EXPECT_EQ(files.List(0), "");
    // Here the folder is already gone when the path is set; above it went between two reads.
    folders.SetPath(music + "Inner");
    EXPECT_EQ(folders.ListCount(), 0);
}

TEST(MusicFolder, AFileWhereAFolderIsExpectedListsNothing) {
    ScratchData data("music-file");
    std::ofstream(data.Folder() + "plain") << "x";
    FileListing folders(FileListing::Kind::kFolders, "*");
    folders.SetPath(data.Folder() + "plain");
    EXPECT_EQ(folders.ListCount(), 0);
}

// The warnings of listing `folder`'s MP3 files, and how many were listed.
std::pair<std::string, int> ListMusic(const std::string& folder) {
    FileListing files(FileListing::Kind::kFiles, "*.mp3");
    ::testing::internal::CaptureStderr();
    files.SetPath(folder);
    // Braces evaluate from left to right, so the capture ends before the count is read.
    return {::testing::internal::GetCapturedStderr(), files.ListCount()};
}

TEST(MusicFolder, AFolderThatCannotBeReadListsNoMusicAndSaysWhy) {
    ScratchData data("music-unreadable");
    const std::string loop = data.Folder() + "Loop";
    // A link to itself cannot be resolved by any user, so this case needs no change of user.
    fs::create_symlink(loop, loop);
    auto [warning, count] = ListMusic(loop);
    EXPECT_EQ(count, 0);
    EXPECT_THAT(warning, HasSubstr("the folder " + loop + " cannot be read (Too many levels of symbolic links)"));

    const std::string locked = data.Folder() + "Locked/";
    fs::create_directories(locked);
    std::ofstream(locked + "song.mp3") << "x";
    chmod(locked.c_str(), 0);
    // The superuser reads any folder: the player's view is taken by a child
    // that is nobody.
    pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user is no longer the superuser, the process may not
        // change its group. Status 3 keeps a failed switch apart from a failed listing.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        auto [lockedWarning, lockedCount] = ListMusic(locked);
        bool said = lockedWarning.find("cannot be read (Permission denied); none of its files are listed") !=
                    std::string::npos;
        // The exit status carries the verdict, because a failed expectation in the child would not
        // reach the parent. _exit also skips destructors, so the child leaves the scratch folder
        // to the parent.
        _exit(lockedCount == 0 && said ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The rights come back before the first ASSERT, which could leave the test with the folder
    // still locked.
    chmod(locked.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 3) << "cannot become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a locked folder listed music, or listed none without saying why";

    auto [goneWarning, goneCount] = ListMusic(data.Folder() + "Gone");
    EXPECT_EQ(goneCount, 0);
    EXPECT_EQ(goneWarning, "") << "a folder that is gone lists nothing, quietly";
}

}  // namespace
