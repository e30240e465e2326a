// The level list and the music listings: names only, sorted, any case of
// the extension, no hidden folders.
#include <filesystem>

#include "state/file_listing.h"
#include "world_fixture.h"

namespace {

// Creates real files and folders below the data folder, points a listing at them and compares the
// complete list of names. A listing is made from a kind and a pattern, then given its path, then
// read out through Entries, so that one comparison covers order, spelling and omissions.
class FileListingTest : public WorldTest {};

std::vector<std::string> Entries(const FileListing& listing) {
    std::vector<std::string> names;
    for (int i = 0; i < listing.ListCount(); ++i) names.push_back(listing.List(i));
    return names;
}

TEST_F(FileListingTest, LevelFilesAreListedByNameWhateverTheExtensionsCase) {
    // The bare name "lvl" has no dot, so *.lvl must not match it.
    for (const char* name : {"Canyon.LVL", "alpine.lvl", "Bowl.Lvl", "notes.txt", "lvl"}) WriteFile(std::string("Levels/") + name, "x");
    std::filesystem::create_directories(dataFolder + "Levels/Folder.lvl");
    WriteFile("Levels/MainMenu/MainMenu.lvl", "x");
    FileListing levels(FileListing::Kind::kFiles, "*.lvl");
    levels.SetPath(dataFolder + "Levels");
    EXPECT_EQ(Entries(levels), (std::vector<std::string>{"alpine.lvl", "Bowl.Lvl", "Canyon.LVL"}));
    // Three names take the indexes 0 to 2; index 3 is past the end and gives an empty string.
    EXPECT_EQ(levels.List(3), "");
}

TEST_F(FileListingTest, MusicFoldersLeaveOutHiddenOnesAndFilesAreMp3sOnly) {
    for (const char* name : {"Music/b.MP3", "Music/a.mp3", "Music/cover.jpg", "Music/Live/x.mp3"}) WriteFile(name, "x");
    std::filesystem::create_directories(dataFolder + "Music/.cache");
    std::filesystem::create_directories(dataFolder + "Music/Albums");
    FileListing folders(FileListing::Kind::kFolders, "*");
    folders.SetPath(dataFolder + "Music");
    EXPECT_EQ(Entries(folders), (std::vector<std::string>{"Albums", "Live"}));
    FileListing tracks(FileListing::Kind::kFiles, "*.mp3");
    tracks.SetPath(dataFolder + "Music");
    EXPECT_EQ(Entries(tracks), (std::vector<std::string>{"a.mp3", "b.MP3"}));
    // The same listing moves to a folder that does not exist, and the two names found before must
    // be gone.
    tracks.SetPath(dataFolder + "Gone");
    EXPECT_EQ(tracks.ListCount(), 0);
}

}  // namespace
