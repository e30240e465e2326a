// An install of the game into a temporary prefix, and runs of the installed
// program as an ordinary player (as nobody when the tests run as root, who
// could write anywhere).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct CommandRun {
    int status = -1;
    std::string out, err;
};

// Runs a shell command, capturing both outputs.
CommandRun RunCommand(const std::string& command);
std::string ReadText(const std::filesystem::path& file);
std::string Quoted(const std::string& text);

// A fresh folder under the temporary folder, removed by the destructor.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Install {
    std::filesystem::path prefix;
    std::filesystem::path program() const { return prefix / "games" / "frostrike"; }
    std::filesystem::path data() const { return prefix / "share" / "games" / "frostrike"; }
};

// cmake --install of the build into prefix; "" on success, else the output.
std::string InstallInto(const std::filesystem::path& prefix);
// Takes or gives back write permission on a whole tree.
void SetTreeWritable(const std::filesystem::path& root, bool writable);

// A folder the player may write in.
void MakePlayerFolder(const std::filesystem::path& folder);

// The installed program, headless, driven by the script, in an environment
// holding only PATH and the given variables.
CommandRun RunAsPlayer(const Install& install, const std::string& script,
                       const std::vector<std::pair<std::string, std::string>>& environment,
                       const std::string& extraArguments = "");

// Every file under a folder with its size and modification time.
std::map<std::string, std::pair<uintmax_t, long long>> FilesUnder(const std::filesystem::path& folder);

// The script that waits for the main menu, takes a screenshot there, then
// chooses Exit, which saves the preferences and quits.
extern const char* const kScreenshotThenExit;
