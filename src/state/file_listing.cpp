/*
 * Reads a folder into a sorted list of bare names, keeping files or folders that match a pattern.
 * SetPath and Refresh rebuild the list from disk, while List and ListCount look only at what was
 * read then, so a later change on disk shows after the next Refresh.
 */
#include "state/file_listing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/context.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    // std::tolower is undefined for a negative char, which a byte of a non-ASCII name can be,
    // hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Only the patterns the game uses: "*" and "*.ext".
bool Matches(const std::string& name, const std::string& pattern) {
    if (pattern == "*") return true;
    if (pattern.size() > 1 && pattern[0] == '*') {
        std::string tail = Lower(pattern.substr(1));
        std::string lower = Lower(name);
        // "*.mp3" matches "Song.MP3" but not a file named just ".mp3", since the name must be
        // longer than the tail.
        return lower.size() > tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
    }
    return Lower(name) == Lower(pattern);
}

}  // namespace

void FileListing::SetPath(const std::string& folder) {
    path_ = folder;
    Refresh();
}

void FileListing::Refresh() {
    entries_.clear();
    if (path_.empty()) return;
    std::error_code ec;
    const std::string folder = eng::ResolvePath(path_);
    fs::directory_iterator it(folder, ec);
    // A folder that is gone lists nothing; one that is there but cannot be
    // read (no permission, a link that loops) says why its files are missing.
    if (ec) {
        if (kind_ == Kind::kFiles && ec != std::errc::no_such_file_or_directory)
            eng::Warn("the folder " + folder + " cannot be read (" + ec.message() + "); none of its files are listed");
        return;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        // Kept apart from ec: an entry whose type cannot be read counts as neither kind and is
        // skipped, and the loop goes on.
        std::error_code typeError;
        bool isFolder = entry.is_directory(typeError);
        bool isFile = entry.is_regular_file(typeError);
        std::string name = entry.path().filename().string();
        if (kind_ == Kind::kFolders ? !isFolder : !isFile) continue;
        if (kind_ == Kind::kFolders && name.starts_with('.')) continue;  // hidden folders
        if (!Matches(name, pattern_)) continue;
        entries_.push_back(name);
    }
    std::sort(entries_.begin(), entries_.end(), [](const std::string& a, const std::string& b) {
        std::string la = Lower(a), lb = Lower(b);
        // Names that differ only in case fall back to byte order, so "A.mp3" comes before "a.mp3"
        // whatever order the disk gives.
        return la != lb ? la < lb : a < b;
    });
}

std::string FileListing::List(int i) const {
    if (i < 0 || i >= ListCount()) return "";
    return entries_[static_cast<size_t>(i)];
}

FolderListings& Listings() {
    static FolderListings listings;
    return listings;
}

std::string FilesystemRoot() { return "/"; }
