/*
 * Settles on one folder for the files the game writes and builds paths under it. ChooseUserFolder
 * stores its choice in a function-local static that the path functions read back, so a path asked
 * for before it has run may differ from a later one.
 */
#include "state/user_files.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/context.h"
#include "state/game_state.h"
#include "state/program_options.h"

namespace fs = std::filesystem;

namespace {

std::string& ChosenFolder() {
    static std::string folder;
    return folder;
}

std::string AsFolder(std::string path) {
    // An empty path would become "/", the root, so XdgUserFolder tests for an empty home before
    // calling this.
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or relative HOME falls through to the password entry.
    if (home != nullptr && home[0] == '/') return home;
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') return entry->pw_dir;
    return "";
}

bool CanWriteIn(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }

}  // namespace

std::string XdgUserFolder() {
    // A relative XDG_DATA_HOME is to be ignored, as an unset one.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return AsFolder(AsFolder(dataHome) + "frostrike");
    std::string home = HomeFolder();
    if (home.empty()) return "";
    return AsFolder(AsFolder(home) + ".local/share/frostrike");
}

void ChooseUserFolder() {
    const std::string& data = G().dataPath;
    std::error_code error;
    // With the error_code overload a failed lookup gives false instead of throwing, so it ends in
    // Fatal too.
    if (!fs::is_directory(eng::ResolvePath(data), error))
        eng::Fatal("the data folder " + data + " does not exist; give one with --data DIR");
    if (!ProgramOptions().userFolder.empty()) {
        ChosenFolder() = ProgramOptions().userFolder;
    } else if (CanWriteIn(eng::ResolvePath(data))) {
        // Stored unresolved, exactly as dataPath, so the string comparison in
        // UserFolderIsDataFolder holds.
        ChosenFolder() = data;
    } else {
        ChosenFolder() = XdgUserFolder();
        if (ChosenFolder().empty())
            eng::Fatal("the data folder " + data +
                       " cannot be written and there is no home folder for the player's files; "
                       "set XDG_DATA_HOME or give --user-dir DIR");
    }
}

std::string UserFolder() { return ChosenFolder().empty() ? G().dataPath : ChosenFolder(); }

bool UserFolderIsDataFolder() { return UserFolder() == G().dataPath; }

std::string UserFilePath(const std::string& name) { return UserFolder() + name; }

std::string WritableUserFilePath(const std::string& name) {
    std::string path = UserFilePath(name);
    fs::path folder = fs::path(eng::ResolvePath(path)).parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::is_directory(folder, error)) {
        // Makes missing parents too. A failure only warns and the path is still returned, so the
        // caller's own write can fail.
        fs::create_directories(folder, error);
        if (error) eng::Warn("cannot make the folder " + folder.string() + ": " + error.message());
    }
    return path;
}
