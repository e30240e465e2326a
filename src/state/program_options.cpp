/*
 * Reads the command line into an Options value and settles the folders and paths in it.
 * ParseCommandLine goes through the arguments once and stores each choice, then checks the
 * combinations, and last works out the folders. ProgramOptions hands out one static Options, which
 * ParseCommandLine fills only if the caller passes its address.
 */
#include "state/program_options.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

#ifndef FROSTRIKE_VERSION
// Has to be a string literal, because the --version line joins it with the literals on either
// side.
#define FROSTRIKE_VERSION "unknown"
#endif

constexpr const char* kUsage =
    "usage: frostrike [--data DIR] [--user-dir DIR] [--windowed | --fullscreen] [--headless]\n"
    "                 [--script FILE] [--seed N] [--level FILE] [--replay FILE] [--help] [--version]\n"
    "\n"
    "  --data DIR      the data folder (default: Data beside the program, else\n"
    "                  ../share/games/frostrike from the program's folder)\n"
    "  --user-dir DIR  the folder for preferences, screenshots and the engine log\n"
    "                  (default: the data folder when it can be written, else\n"
    "                  $XDG_DATA_HOME/frostrike, or ~/.local/share/frostrike)\n"
    "  --windowed      a window this time, of the size it had last (1024x768 at first)\n"
    "  --fullscreen    full screen this time, whatever settings.txt says\n"
    "  --headless      no window, no sound device; needs --script\n"
    "  --script FILE   drive the game from a script of inputs and checks\n"
    "  --seed N        seed the random numbers (default: from the clock)\n"
    "  --level FILE    start straight on a level (relative to Data/Levels)\n"
    "  --replay FILE   watch a replay first (with --headless and no script,\n"
    "                  play it and end)\n"
    "  --help          show this text\n"
    "  --version       show the version\n";

// Follows the link to the running executable, which unlike argv[0] does not depend on how the
// program was started. If the link cannot be read, the working directory stands in.
std::string ProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path().string();
    return exe.parent_path().string();
}

// The trailing slash lets file names be appended directly. Dots are resolved in the text alone:
// "Data/../Saves" given in /home becomes "/home/Saves/", whether or not such a folder exists.
std::string AsFolder(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    std::string text = (ec ? fs::path(path) : absolute).lexically_normal().string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

// A build keeps Data beside the program; an installed game has the program in
// <prefix>/games and its data in <prefix>/share/games/frostrike.
std::string DefaultDataFolder() {
    std::string beside = ProgramFolder() + "/Data";
    std::string installed = ProgramFolder() + "/../share/games/frostrike";
    std::error_code ec;
    // The installed folder is chosen only when there is no Data beside the program and the
    // installed one exists. With neither, the path beside the program is returned all the same,
    // and its absence is not reported here.
    if (!fs::is_directory(beside, ec) && fs::is_directory(installed, ec)) return installed;
    return beside;
}

}  // namespace

Options& ProgramOptions() {
    static Options options;
    return options;
}

bool ParseCommandLine(int argc, char** argv, Options* options, int* exitCode) {
    *options = Options{};
    // Returns false for the caller to pass on, so that an error is a single return statement.
    auto fail = [&](const std::string& why) {
        std::cerr << "frostrike: " << why << "\n" << kUsage;
        *exitCode = 2;
        return false;
    };
    std::string data, user;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. At the end of the list it returns false and leaves *out alone.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        std::string text;
        // Acts at once: arguments after it are not looked at, while an error in an earlier one has
        // already ended the parse.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            *exitCode = 0;
            return false;
        } else if (arg == "--version") {
            std::cout << "frostrike " FROSTRIKE_VERSION "\n";
            *exitCode = 0;
            return false;
        } else if (arg == "--windowed") {
            options->windowed = true;
        } else if (arg == "--fullscreen") {
            options->fullscreen = true;
        } else if (arg == "--headless") {
            options->headless = true;
        } else if (arg == "--data") {
            if (!value(&data) || data.empty()) return fail("--data needs a folder");
        } else if (arg == "--user-dir") {
            if (!value(&user) || user.empty()) return fail("--user-dir needs a folder");
        } else if (arg == "--script") {
            if (!value(&options->scriptFile) || options->scriptFile.empty()) return fail("--script needs a file");
        } else if (arg == "--level") {
            if (!value(&options->level) || options->level.empty()) return fail("--level needs a level file");
        } else if (arg == "--replay") {
            if (!value(&options->replay) || options->replay.empty()) return fail("--replay needs a replay file");
        } else if (arg == "--seed") {
            if (!value(&text)) return fail("--seed needs a number");
            uint64_t seed = 0;
            // Parsing into an unsigned type refuses a minus sign, and a number above 64 bits sets
            // ec. For "12x" the parse stops at the x, and the comparison with the end of the text
            // turns it away.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || end != text.data() + text.size()) {
                return fail("--seed needs a whole number, not \"" + text + "\"");
            }
            options->seed = seed;
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    // Checked after the loop because the options may come in any order.
    if (options->headless && options->scriptFile.empty() && options->replay.empty())
        return fail("--headless needs --script FILE or --replay FILE");
    if (options->windowed && options->fullscreen) return fail("--windowed and --fullscreen cannot both be given");
    if (!options->replay.empty()) {
        std::error_code ec;
        // Made absolute so that the path no longer depends on the working directory; if that
        // fails, it stays as typed.
        fs::path absolute = fs::absolute(options->replay, ec);
        if (!ec) options->replay = absolute.lexically_normal().string();
    }
    options->dataFolder = AsFolder(data.empty() ? DefaultDataFolder() : data);
    if (!user.empty()) options->userFolder = AsFolder(user);
    return true;
}
