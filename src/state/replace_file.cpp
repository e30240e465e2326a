/*
 * Writes the content to a neighbouring file, forces it to the disk, and renames it over the target
 * once each step has worked.
 */
#include "state/replace_file.h"

#include <cstdio>
#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

bool ReplaceFile(const std::string& path, const std::string& content, std::string* problem) {
    // A folder in the file's place may hold the player's things: it stays.
    std::error_code error;
    if (fs::is_directory(path, error)) {
        *problem = "is a folder, not a file; the settings are not saved";
        return false;
    }
    // In the same folder, so that the rename stays within one file system.
    std::string temporary = path + ".new";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        *problem = "cannot be written";
        return false;
    }
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // The call stands before && so that it runs even after an earlier failure; the same order
    // below makes sure the file is closed.
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (written) fs::rename(temporary, path, error);
    if (!written || error) {
        fs::remove(temporary, error);
        *problem = "could not be written in full (the disk may be full); the previous file is kept";
        return false;
    }
    return true;
}
