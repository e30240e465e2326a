/*
 * Installs the built game under a prefix and runs it there through the shell, handing back exit
 * status and captured output. Commands pass through one runner that sends both streams to
 * temporary files, reads them back and deletes them. A run as a player writes its script to a
 * file, builds a command line with a bare environment and, under root, drops to an unprivileged
 * user first. Temporary names carry the process id, so test processes running side by side stay
 * apart.
 */
#include "installed_game.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Serves as both user and group id, in MakePlayerFolder and RunAsPlayer alike: the two must agree
// or the player could not write in its own folder.
constexpr unsigned kNobody = 65534;

bool RunningAsRoot() { return geteuid() == 0; }

}  // namespace

const char* const kScreenshotThenExit =
    "frames 60\n"
    "key 88 down   # F12, the screenshot key\n"
    "frames 1\n"
    "key 88 up\n"
    "frames 2\n"
    "key 208 down  # Down to Exit\n"
    "frames 3\n"
    "key 208 up\n"
    "frames 10\n"
    "key 28 down   # Enter\n"
    "frames 3\n"
    "key 28 up\n"
    "frames 60\n";

// A file that can't be opened reads as an empty string, not as an error.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

CommandRun RunCommand(const std::string& command) {
    static int counter = 0;
    fs::path base = fs::temp_directory_path() /
                    ("frostrike-install-run-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::string out = base.string() + ".out", err = base.string() + ".err";
    int raw = std::system((command + " > " + Quoted(out) + " 2> " + Quoted(err)).c_str());
    CommandRun run;
    // A command ended by a signal has no exit code and is reported as -1, as is a shell that could
    // not be started.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    fs::remove(out);
    fs::remove(err);
    return run;
}

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(fs::temp_directory_path() / ("frostrike-" + name + "-" + std::to_string(getpid()))) {
    // Write permission comes back first, since entries can't be deleted from a read-only
    // directory.
    SetTreeWritable(path_, true);
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
}

ScratchFolder::~ScratchFolder() {
    SetTreeWritable(path_, true);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string InstallInto(const fs::path& prefix) {
    CommandRun run = RunCommand(std::string(FROSTRIKE_CMAKE) + " --install " + Quoted(FROSTRIKE_BUILD_DIR) +
                                " --prefix " + Quoted(prefix.string()));
    return run.status == 0 ? "" : run.out + run.err;
}

void SetTreeWritable(const fs::path& root, bool writable) {
    std::error_code ec;
    if (!fs::exists(root, ec)) return;
    auto set = [&](const fs::path& p) {
        if (writable) {
            fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
        } else {
            fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove, ec);
        }
    };
    set(root);
    // Symlinks are skipped because changing permissions follows them and would reach files outside
    // the tree.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_symlink()) set(it->path());
}

void MakePlayerFolder(const fs::path& folder) {
    fs::create_directories(folder);
    if (RunningAsRoot() && chown(folder.c_str(), kNobody, kNobody) != 0) std::perror(folder.c_str());
}

CommandRun RunAsPlayer(const Install& install, const std::string& script,
                       const std::vector<std::pair<std::string, std::string>>& environment,
                       const std::string& extraArguments) {
    static int counter = 0;
    fs::path scriptFile = fs::temp_directory_path() / ("frostrike-install-script-" + std::to_string(getpid()) + "-" +
                                                       std::to_string(counter++));
    std::ofstream(scriptFile) << script;
    // The script must be readable by others, as the player may run under another user id.
    fs::permissions(scriptFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
                                    fs::perms::group_read);
    std::string command = "env -i PATH=/usr/bin:/bin";
    for (const auto& [name, value] : environment) command += " " + name + "=" + Quoted(value);
    if (RunningAsRoot())
        command += " setpriv --reuid=" + std::to_string(kNobody) + " --regid=" + std::to_string(kNobody) +
                   " --clear-groups";
    command += " " + Quoted(install.program().string()) + " --headless --seed 1 --script " +
               Quoted(scriptFile.string()) + " " + extraArguments;
    CommandRun run = RunCommand(command);
    fs::remove(scriptFile);
    return run;
}

std::map<std::string, std::pair<uintmax_t, long long>> FilesUnder(const fs::path& folder) {
    std::map<std::string, std::pair<uintmax_t, long long>> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        long long stamp = e.last_write_time().time_since_epoch().count();
        // Directories are listed too, with size 0; their times reveal entries added or removed.
        files[fs::relative(e.path(), folder).string()] = {e.is_regular_file() ? e.file_size() : 0, stamp};
    }
    return files;
}
