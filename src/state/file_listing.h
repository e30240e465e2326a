// The game's three folder listings: the level files of the data folder, the
// folders of the music browser and the MP3 files of the chosen music folder.
#pragma once

#include <string>
#include <vector>

class FileListing {
public:
    enum class Kind { kFiles, kFolders };
    FileListing(Kind kind, std::string pattern) : kind_(kind), pattern_(std::move(pattern)) {}

    // Points the listing at a folder and reads it. A folder that is missing or
    // unreadable lists nothing (the player may have removed their music).
    void SetPath(const std::string& folder);
    const std::string& Path() const { return path_; }
    void Refresh();
    int ListCount() const { return static_cast<int>(entries_.size()); }
    // The i-th entry (from 0), a bare name; "" outside the list.
    std::string List(int i) const;

private:
    Kind kind_;
    std::string pattern_;  // "*.lvl", "*.mp3", matched without regard to case
    std::string path_;
    std::vector<std::string> entries_;
};

// Pointed at their folders at start-up; the music browser moves the music ones.
struct FolderListings {
    FileListing levelFiles{FileListing::Kind::kFiles, "*.lvl"};
    FileListing musicDir{FileListing::Kind::kFolders, "*"};
    FileListing musicFiles{FileListing::Kind::kFiles, "*.mp3"};
};

// The one set the game keeps.
FolderListings& Listings();

// The root of the file system the program lives on.
std::string FilesystemRoot();
